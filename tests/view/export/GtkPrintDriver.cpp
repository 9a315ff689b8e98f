/*
 * Drives GTK's print dialog unattended. ChoosePrintToFile writes the printer, output and
 * resolution into the print data's GTK settings and also keeps the resolution in a file-wide
 * variable, from which a begin-print hook sets it again when an operation starts.
 * PrintDialogAnswer polls from a timer while the dialog's own loop runs, so it has to exist before
 * the dialog is shown.
 */
#include "GtkPrintDriver.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

namespace {

// The resolution the next print starts with, 0 for GTK's own.
int g_wantedDpi = 0;

// GTK's dialog builds fresh settings with its printer's resolution; the
// operation's settings are set back to the wanted one as printing begins,
// before the toolkit reads them for its printer context.
gboolean SetResolutionAsPrintingBegins(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count > 0 && g_wantedDpi > 0)
        if (auto* operation = GTK_PRINT_OPERATION(g_value_get_object(&values[0])))
            if (GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation))
                gtk_print_settings_set_resolution(settings, g_wantedDpi);
    // TRUE keeps the hook installed; FALSE would remove it after one print, and the static flag
    // below would stop it from being added again.
    return TRUE;
}

}  // namespace

bool ChoosePrintToFile(wxPrintData& data, const std::string& path, int dpi)
{
    static const bool hooked = [] {
        // The signal is registered when the class is initialised, so the class is referenced
        // first; otherwise the lookup could return 0 before any print operation exists.
        g_type_class_unref(g_type_class_ref(GTK_TYPE_PRINT_OPERATION));
        const guint signal = g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION);
        return signal != 0 &&
               g_signal_add_emission_hook(signal, 0, SetResolutionAsPrintingBegins, nullptr, nullptr) != 0;
    }();
    // Written on each call, so a call with dpi 0 clears a resolution left by an earlier one.
    g_wantedDpi = hooked ? dpi : 0;
    if (dpi > 0)
        data.SetQuality(dpi);
    data.SetPrinterName("Print to File");
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (native == nullptr || native->GetPrintConfig() == nullptr)
        return false;
    GtkPrintSettings* settings = native->GetPrintConfig();
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, ("file://" + path).c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    if (dpi > 0)
        gtk_print_settings_set_resolution(settings, dpi);
    return true;
}

class PrintDialogAnswer::Timer : public wxTimer {
public:
    void Notify() override
    {
        GList* windows = gtk_window_list_toplevels();
        GtkPrintUnixDialog* dialog = nullptr;
        for (GList* item = windows; item != nullptr; item = item->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
                dialog = GTK_PRINT_UNIX_DIALOG(item->data);
        g_list_free(windows);
        if (dialog != nullptr && gtk_print_unix_dialog_get_selected_printer(dialog) != nullptr) {
            answered = true;
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        } else if (++tries < 300) {
            // The first look comes after 300 ms and at most 299 more follow at 100 ms, about 30.2
            // seconds in all.
            StartOnce(100);
        } else if (dialog != nullptr) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        }
    }
    bool answered = false;
    int tries = 0;
};

PrintDialogAnswer::PrintDialogAnswer() : timer_(std::make_unique<Timer>()) { timer_->StartOnce(300); }
// Defaulted here, where Timer is complete, because unique_ptr needs the full type to delete it.
PrintDialogAnswer::~PrintDialogAnswer() = default;
bool PrintDialogAnswer::Answered() const { return timer_->answered; }
