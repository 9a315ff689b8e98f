#include "GtkPrintDriver.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

bool ChoosePrintToFile(wxPrintData& data, const std::string& path, int dpi)
{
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
            StartOnce(100);
        } else if (dialog != nullptr) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        }
    }
    bool answered = false;
    int tries = 0;
};

PrintDialogAnswer::PrintDialogAnswer() : timer_(std::make_unique<Timer>()) { timer_->StartOnce(300); }
PrintDialogAnswer::~PrintDialogAnswer() = default;
bool PrintDialogAnswer::Answered() const { return timer_->answered; }
