// The HTML message box: its page, its buttons and what ends it, driven as a
// user does; a link leaves only for web addresses and only when clicked.
#include <wx/html/htmlwin.h>

#include "DialogTestSupport.h"
#include "dialogs/vxCustomDialog.h"
#include "toolkit/BrowserLauncher.h"

namespace {

// Looks at direct children only, so a button placed inside a nested panel would not be counted.
// The cast also accepts classes derived from wxButton.
int ButtonCount(wxWindow& dialog)
{
    int count = 0;
    for (wxWindow* child : dialog.GetChildren())
        if (dynamic_cast<wxButton*>(child) != nullptr)
            ++count;
    return count;
}

// Addresses the dialog hands to the browser while it lives.
struct Launched {
    // The launcher captures this object's address, so the object must stay where it was built; a
    // copy's addresses would go on landing in the original.
    Launched()
    {
        SetBrowserLauncher([this](const wxString& address) { addresses.push_back(address); });
    }
    // Takes the launcher away before the list dies; otherwise a later link would append to a
    // destroyed vector.
    ~Launched() { SetBrowserLauncher(nullptr); }
    std::vector<wxString> addresses;
};

}  // namespace

TEST(CustomDialogTest, PageWrapsAMessageUnlessItHasABody)
{
    // The page text can be read straight after construction, with no modal loop. The percent sign
    // shows that the message is not used as a format string on its way into the page.
    vxCustomDialog plain(nullptr, "T", "<p>hello 100%</p>", "OK", "", false, true);
    const wxString wrapped = plain.PageText();
    EXPECT_TRUE(wrapped.StartsWith("<body bgcolor=\"#")) << wrapped;
    EXPECT_TRUE(wrapped.EndsWith("<p>hello 100%</p></body>")) << wrapped;
    const wxString own = "<html><body text=\"red\">mine</body></html>";
    vxCustomDialog body(nullptr, "T", own, "OK", "", false, true);
    EXPECT_EQ(body.PageText(), own);
}

TEST(CustomDialogTest, ButtonsFollowTheLabelsAndTheCloseBoxCancels)
{
    struct Case {
        const char* second;
        bool cancel;
        int buttons;
    };
    // The expected count is one, plus one for a non-empty second label, plus one for cancel: "No"
    // with cancel gives 3.
    for (const Case c : {Case{"", false, 1}, Case{"", true, 2}, Case{"No", false, 2}, Case{"No", true, 3}}) {
        SCOPED_TRACE(std::string(c.second) + (c.cancel ? "+cancel" : ""));
        vxCustomDialog dialog(nullptr, "Question", "Plain text", "Yes", c.second, c.cancel, false);
        int count = 0;
        // The driver must exist before ShowModal blocks, since its timer is what acts on the
        // dialog and ends it.
        DriveModal<vxCustomDialog> drive({[&](vxCustomDialog& d) {
            count = ButtonCount(d);
            // Exactly one of the two may be true: the second button is found, or its label is
            // empty.
            EXPECT_NE(d.FindWindow(vxCustomDialog::kSecondButtonId) != nullptr, std::string(c.second).empty());
            d.Close();
        }});
        // Closing gives the same result in all four cases, including those without a cancel
        // button.
        EXPECT_EQ(dialog.ShowModal(), 5101);
        EXPECT_EQ(count, c.buttons);
    }
}

TEST(CustomDialogTest, ClickedButtonsEndItWithTheirIdentifiers)
{
    User user;
    for (const int id : {5430, 5431}) {
        vxCustomDialog dialog(nullptr, "Question", "<p>Retry?</p>", "Yes", "No", true, true);
        DriveModal<vxCustomDialog> drive({[&](vxCustomDialog& d) {
            // One picture is enough, and it is taken before the click because the click ends the
            // dialog.
            if (id == 5431)
                SaveDialogPicture(d, "custom_dialog_buttons");
            user.Click(ButtonOf(d, id));
        }});
        EXPECT_EQ(dialog.ShowModal(), id);
    }
}

TEST(CustomDialogTest, ClickedWebLinksOpenInTheBrowserAndOthersNot)
{
    User user;
    // Shared by all three dialogs, so the count after the loop also proves that the file and
    // javascript addresses added nothing.
    Launched launched;
    for (const char* address : {"https://library.example/browse", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        const wxString page = wxString::Format(
            "<body><font size=\"+4\"><a href=\"%s\">LINKLINKLINK</a></font><p>%s</p></body>", address,
            ConnectionAdviceText());
        vxCustomDialog dialog(nullptr, "Links", page, "Close", "", false, true);
        bool stayed = false;
        DriveModal<vxCustomDialog> drive({[&](vxCustomDialog& d) {
                                              auto* html = dynamic_cast<wxHtmlWindow*>(d.FindWindow("htmlWindow"));
                                              ASSERT_NE(html, nullptr);
                                              if (std::string(address).rfind("https", 0) == 0)
                                                  SaveDialogPicture(d, "custom_dialog_link");
                                              // A fixed point near the page's top left corner; the
                                              // enlarged font and long link text make the link
                                              // cover it.
                                              const wxPoint link = html->GetScreenPosition() + wxPoint(30, 14);
                                              user.simulator.MouseMove(link);
                                              User::Settle(2);
                                              user.simulator.MouseClick();
                                              User::Settle(4);
                                              // The page was set from a string, so the opened page
                                              // stays empty unless the view itself navigates to
                                              // the link.
                                              EXPECT_EQ(html->GetOpenedPage(), wxString());
                                          },
                                          [&](vxCustomDialog& d) {
                                              // This step runs only if the dialog is still shown
                                              // and modal at a later tick, so stayed remains false
                                              // when the link click ended it.
                                              stayed = d.IsShown();
                                              user.Click(ButtonOf(d, vxCustomDialog::kFirstButtonId));
                                          }});
        EXPECT_EQ(dialog.ShowModal(), vxCustomDialog::kFirstButtonId);
        EXPECT_TRUE(stayed) << "a link click left the dialog";
    }
    ASSERT_EQ(launched.addresses.size(), 1u);
    EXPECT_EQ(launched.addresses[0], "https://library.example/browse");
}

TEST(CustomDialogTest, TheViewTakesTheLaidOutPageHeight)
{
    wxString tall;
    // Taller than the view's first size, smaller than the test screen.
    for (int i = 0; i < 14; ++i)
        tall << "<p>Line " << i << "</p>";
    vxCustomDialog shortDialog(nullptr, "T", "<p>one line</p>", "OK", "", false, true);
    vxCustomDialog tallDialog(nullptr, "T", tall, "OK", "", false, true);
    int shortHeight = 0;
    int tallHeight = 0;
    DriveModal<vxCustomDialog> driveShort({[&](vxCustomDialog& d) {
        shortHeight = d.FindWindow("htmlWindow")->GetSize().y;
        d.EndModal(5430);
    }});
    shortDialog.ShowModal();
    // Started only after the short dialog has closed: the driver picks any shown modal dialog of
    // this class and would otherwise act on the short one.
    DriveModal<vxCustomDialog> driveTall({[&](vxCustomDialog& d) {
        tallHeight = d.FindWindow("htmlWindow")->GetSize().y;
        EXPECT_GE(d.GetSize().y, tallHeight);
        SaveDialogPicture(d, "custom_dialog_tall");
        d.EndModal(5430);
    }});
    tallDialog.ShowModal();
    EXPECT_GT(tallHeight, 160);
    // Compares the two views so that a fixed height for both fails: a one-line view of 40 pixels
    // needs a tall one above 200.
    EXPECT_GT(tallHeight, 5 * shortHeight);
}
