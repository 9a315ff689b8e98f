/*
 * Runs the real modal page setup dialogs under a metric and an imperial locale and checks the data
 * they leave behind. ShowModal blocks, so each test arms a DialogCloser first; its timer fires
 * inside the dialog's event loop and answers the dialog, which lets ShowModal return. The locale
 * is set before the data and dialog are built, since UsesImperialUnits follows it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "toolkit/PageSetup.h"
#include "toolkit/SettingsStore.h"
#include "ToolkitTestSupport.h"

namespace {

// Closes the modal page setup dialog, whichever kind the toolkit shows, with
// OK or Cancel once it is on screen; counts the dialogs it closed.
class DialogCloser : public wxTimer {
public:
    explicit DialogCloser(bool ok) : m_ok(ok) {}

    // Restarts the tries but not m_closed, so one closer armed repeatedly keeps a running total.
    void Arm()
    {
        m_tries = 0;
        const char* delay = std::getenv("PL_TEST_DIALOG_DELAY_MS");
        StartOnce(delay != nullptr ? std::atoi(delay) : 300);
    }
    int Closed() const { return m_closed; }

    // Looks first for a modal wxDialog, then in GTK's own toplevel list, where a native dialog
    // appears without being a wxDialog.
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal()) {
                ++m_closed;
                dialog->EndModal(m_ok ? wxID_OK : wxID_CANCEL);
                return;
            }
        GtkDialog* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr && found == nullptr; item = item->next)
            if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
                found = GTK_DIALOG(item->data);
        // GTK hands over the list but not the windows in it, so freeing it leaves found usable.
        g_list_free(windows);
        if (found != nullptr) {
            ++m_closed;
            gtk_dialog_response(found, m_ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
        } else if (++m_tries < 100) {
            // Nothing was on screen yet. At most 99 retries follow, 100 ms apart, so the closer
            // gives up after about ten seconds.
            StartOnce(100);
        }
    }

private:
    bool m_ok;
    int m_tries = 0;
    int m_closed = 0;
};

// The paper is A4, and the inches differ slightly from the millimetres: 19 mm is 0.748 in, not
// 0.75. This shows whether a dialog kept the inches or recomputed them.
wxPageSetupDialogDataEx LetterWithMargins()
{
    wxPageSetupDialogDataEx data;
    data.SetPaperSize(wxPAPER_A4);
    data.SetMarginTopLeft(wxPoint(19, 25));
    data.SetMarginBottomRight(wxPoint(19, 25));
    data.SetInchValue(kMarginLeftInches, 0.75);
    data.SetInchValue(kMarginTopInches, 1.0);
    data.SetInchValue(kMarginRightInches, 0.75);
    data.SetInchValue(kMarginBottomInches, 1.0);
    return data;
}

}  // namespace

TEST(PageSetupDialogTest, TheMetricDialogOpensAndClosesOnATimer)
{
    if (!LocaleAvailable("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (tools/setup.sh makes it)";
    ScopedEnvironment locale("LC_ALL", std::string("de_DE.UTF-8"));
    ASSERT_FALSE(UsesImperialUnits());
    wxPageSetupDialogDataEx data = LetterWithMargins();
    wxPageSetupDialogEx dialog(nullptr, &data);
    DialogCloser ok(true);
    ok.Arm();
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(ok.Closed(), 1);
    const wxPageSetupDialogDataEx& result = dialog.GetPageSetupDialogDataEx();
    // Inches now come from the whole millimetres.
    const wxPoint topLeft = result.GetMarginTopLeft();
    // Compared with the millimetres read back, not with a fixed 19, so a margin adjusted by the
    // dialog still passes.
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginLeftInches), topLeft.x / 25.4);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginTopInches), topLeft.y / 25.4);
    EXPECT_EQ(result.GetPaperId(), wxPAPER_A4);

    DialogCloser cancel(false);
    cancel.Arm();
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(cancel.Closed(), 1);
}

TEST(PageSetupDialogTest, TheInchDialogOpensAgainAndKeepsUnchangedInches)
{
    if (!LocaleAvailable("en_US.UTF-8"))
        GTEST_SKIP() << "en_US.UTF-8 is not installed (tools/setup.sh makes it)";
    ScopedEnvironment locale("LC_ALL", std::string("en_US.UTF-8"));
    ASSERT_TRUE(UsesImperialUnits());
    wxPageSetupDialogDataEx data = LetterWithMargins();
    wxPageSetupDialogEx dialog(nullptr, &data);
    DialogCloser ok(true);
    for (int run = 1; run <= 2; ++run) {
        ok.Arm();
        ASSERT_EQ(dialog.ShowModal(), wxID_OK) << "run " << run;
        // The same closer serves both runs, so its total equals the run number.
        EXPECT_EQ(ok.Closed(), run);
    }
    const wxPageSetupDialogDataEx& result = dialog.GetPageSetupDialogDataEx();
    // Recomputing from 19 mm would give 0.748 here.
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginLeftInches), 0.75);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginTopInches), 1.0);
    EXPECT_EQ(result.GetMarginTopLeft(), wxPoint(19, 25));

    DialogCloser cancel(false);
    cancel.Arm();
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(cancel.Closed(), 1);
    EXPECT_DOUBLE_EQ(dialog.GetPageSetupDialogDataEx().GetInchValue(kMarginLeftInches), 0.75);
}
