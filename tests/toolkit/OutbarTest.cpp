/*
 * Builds settings dialogs with a column of entries beside a page area, then drives them by page
 * name, by mouse and by command events. PagesDialog fills the protected tables of wxOutbarDialog,
 * where an entry, its page and its title share one index, and the entry's window id is
 * kFirstEntryId plus that index. A click on an entry sends a choice event, after which the dialog
 * shows the matching page and headline. The last checks read pixels from the screen, so the dialog
 * must be shown, raised and painted before each capture.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>

#include "toolkit/SmallControls.h"
#include "toolkit/wxOutbar.h"
#include "WindowsTestSupport.h"

namespace {

// A 4 x 4 red icon, so the icon's place shows on screen.
const char* const kRedIcon[] = {"4 4 1 1", "r c #FF0000", "rrrr", "rrrr", "rrrr", "rrrr"};

// Counts the calls of Apply, so a test can see that the dialog passed the command on to the page.
class CountingPage : public wxOutbarPanel {
public:
    using wxOutbarPanel::wxOutbarPanel;
    void Apply() override { ++applied; }
    int applied = 0;
};

// Adds pages the way the settings dialog does.
class PagesDialog : public wxOutbarDialog {
public:
    PagesDialog(int flags) : wxOutbarDialog(nullptr, wxID_ANY, "Settings", wxSize(300, 60), flags) {}

    // With a picture the entry is a picture entry.
    bool AddPage(CountingPage* page, const wxString& label, const wxString& headline, wxBitmap* picture = nullptr)
    {
        // Checked before an entry is made, so a full dialog is left unchanged and no index runs
        // past the limit.
        if (m_pageCount >= kMaxPages)
            return false;
        wxOutBarItem* entry = nullptr;
        if (picture != nullptr)
            entry = new wxOutBarItemEx(m_column, kFirstEntryId + m_pageCount, wxDefaultPosition, wxDefaultSize,
                                       picture, label);
        else
            entry = new wxOutBarItem(m_column, kFirstEntryId + m_pageCount, wxDefaultPosition, wxDefaultSize,
                                     kRedIcon, label);
        m_column->AddItem(entry);
        // Hiding the page before is enough: after each call only the newest page is visible, and
        // it becomes the current one.
        if (m_pageCount > 0 && m_pages[m_pageCount - 1] != nullptr)
            m_pages[m_pageCount - 1]->Hide();
        m_pages[m_pageCount] = page;
        m_currentPage = m_pageCount;
        m_titles[m_pageCount] = headline.empty() ? label : headline;
        ++m_pageCount;
        return true;
    }
};

// A missing window and one that is no button both give an empty text, so the label comparison
// fails instead of following a null pointer.
wxString ButtonLabel(wxDialog* dialog, int id)
{
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    return button != nullptr ? button->GetLabel() : wxString();
}

TEST(OutbarDialog, ButtonFlagsChooseTheButtons)
{
    PagesDialog plain(0);
    EXPECT_EQ(ButtonLabel(&plain, wxID_OK), "OK");
    EXPECT_EQ(ButtonLabel(&plain, wxID_CANCEL), "Cancel");
    EXPECT_EQ(plain.FindWindow(wxID_APPLY), nullptr);
    EXPECT_EQ(plain.FindWindow(wxID_HELP), nullptr);
    PagesDialog full(3);
    EXPECT_EQ(ButtonLabel(&full, wxID_HELP), "Help");
    EXPECT_EQ(ButtonLabel(&full, wxID_APPLY), "Apply");
    EXPECT_EQ(ButtonLabel(&full, wxID_OK), "OK");
    EXPECT_EQ(ButtonLabel(&full, wxID_CANCEL), "Cancel");
    EXPECT_EQ(full.GetHeadline()->GetLabel(), "Headline");
}

TEST(OutbarDialog, EntriesSelectPagesAndPaintTheirState)
{
    // On the heap, because Destroy deletes the dialog itself later, along with its child windows.
    auto* dialog = new PagesDialog(1);
    CountingPage* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new CountingPage(dialog->GetPageArea());
        wxBitmap* picture = nullptr;
        if (i == 2) {
            wxImage blue(6, 6);
            blue.SetRGB(wxRect(0, 0, 6, 6), 0, 0, 255);
            picture = new wxBitmap(blue);
        }
        ASSERT_TRUE(dialog->AddPage(pages[i], wxString::Format("Page %d", i), i == 1 ? "" : "Title", picture));
    }
    // The column must be shorter than its three entries, 210 pixels together, or the later Scroll
    // would have nothing to move.
    ASSERT_LT(dialog->GetColumn()->GetClientSize().y, 210);
    EXPECT_EQ(dialog->GetColumn()->GetVirtualSize().y, 210);
    // Adding left page 2 as the current one, so this is a real change; the unknown name after it
    // must change nothing.
    dialog->SelectPageByName("Page 0");
    EXPECT_EQ(dialog->GetCurrentPage(), 0);
    dialog->SelectPageByName("No such page");
    EXPECT_EQ(dialog->GetCurrentPage(), 0);
    // A corner of the screen that the other window tests leave free.
    dialog->Move(1280 - dialog->GetSize().x - 10, 1024 - dialog->GetSize().y - 10);
    dialog->Show();
    Settle(10);

    int choices = 0;
    // Bound after the selections by name, so only the clicks are counted. Skip passes the event
    // on, so that counting does not swallow it.
    dialog->Bind(wxEVT_CHOICE, [&choices](wxCommandEvent& event) {
        ++choices;
        event.Skip();
    });
    auto* first = dynamic_cast<wxOutBarItem*>(dialog->FindWindow(6000));
    auto* second = dynamic_cast<wxOutBarItem*>(dialog->FindWindow(6001));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    SendMouse(first, wxEVT_LEFT_DOWN, 5, 5);  // already selected: nothing
    EXPECT_EQ(choices, 0);
    SendMouse(second, wxEVT_LEFT_DOWN, 5, 5);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(dialog->GetCurrentPage(), 1);
    // Page 1 was added with an empty headline, so AddPage stored its label as the title.
    EXPECT_EQ(dialog->GetHeadline()->GetLabel(), "Page 1");
    EXPECT_TRUE(second->selected);
    EXPECT_FALSE(first->selected);
    EXPECT_TRUE(pages[1]->IsShown());
    EXPECT_FALSE(pages[0]->IsShown());

    wxCommandEvent apply(wxEVT_BUTTON, wxID_APPLY);
    dialog->GetEventHandler()->ProcessEvent(apply);
    EXPECT_EQ(pages[1]->applied, 1);

    // On screen: the selected entry light blue, the others white, the icon at (28, 2).
    dialog->Raise();
    Settle(10);
    const wxImage screen = CaptureScreen();
    ASSERT_TRUE(screen.IsOk());
    EXPECT_EQ(ScreenPixel(screen, second, 3, 3), wxColour(169, 209, 255));
    EXPECT_EQ(ScreenPixel(screen, first, 3, 3), *wxWHITE);
    EXPECT_EQ(ScreenPixel(screen, first, 28, 2), *wxRED);
    // The 4 x 4 icon starts at (28, 2) and so ends at (31, 5); (32, 6) is the first pixel past its
    // corner.
    EXPECT_EQ(ScreenPixel(screen, first, 31, 5), *wxRED);
    EXPECT_EQ(ScreenPixel(screen, first, 32, 6), *wxWHITE);
    EXPECT_EQ(ScreenPixel(screen, second, 29, 3), *wxRED);
    // The picture entry, scrolled into view: its picture in the icon's place.
    dialog->GetColumn()->Scroll(0, 140);
    Settle(10);
    const wxImage scrolled = CaptureScreen();
    auto* pictured = dialog->FindWindow(6002);
    EXPECT_EQ(ScreenPixel(scrolled, pictured, 28, 2), *wxBLUE);
    // The picture is 6 x 6, two more than the icon, so its last pixel is 28 + 5 = 33 across and 2
    // + 5 = 7 down.
    EXPECT_EQ(ScreenPixel(scrolled, pictured, 33, 7), *wxBLUE);
    EXPECT_EQ(ScreenPixel(scrolled, pictured, 34, 8), *wxWHITE);
    EXPECT_EQ(ScreenPixel(scrolled, pictured, 3, 3), *wxWHITE);
    dialog->Destroy();
    Settle();
}

}  // namespace
