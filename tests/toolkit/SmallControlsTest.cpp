/*
 * Exercises the toolkit's small controls and text helpers against real wx windows, a memory device
 * context and in-memory streams. The in-place editor is driven by synthetic events passed to its
 * event handler and is judged by what a recording callback collects. The bitmap button is judged
 * by the centre pixel of its pictures, and the rich text reader by loading what the standard
 * writer has just saved. Windows are made with new and released through Destroy, their own or
 * their parent's, never with delete.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include "toolkit/SmallControls.h"
#include "WindowsTestSupport.h"

namespace {

// Flattens a menu into one string, so that a whole layout compares at once: item A, a separator
// and item B read "A-B".
wxString MenuText(wxMenu& menu)
{
    wxString text;
    for (wxMenuItem* item : menu.GetMenuItems())
        text += item->IsSeparator() ? wxString("-") : item->GetItemLabelText();
    return text;
}

TEST(TidyMenuSeparators, DropsTrailingAndDoubledSeparators)
{
    struct Case {
        const char* items;  // '-' a separator, a letter an item
        const char* tidied;
    };
    // A run of separators collapses to one, and a run at the end goes entirely, so "---" leaves an
    // empty menu. A leading separator stays when an item follows it, as "-A" shows.
    for (const Case& test : {Case{"A--B-", "A-B"}, Case{"---", ""}, Case{"-A", "-A"}, Case{"A-B", "A-B"},
                             Case{"A---B--C", "A-B-C"}}) {
        wxMenu menu;
        for (const char* c = test.items; *c != 0; ++c)
            if (*c == '-')
                menu.AppendSeparator();
            else
                menu.Append(wxID_ANY, wxString(*c));
        TidyMenuSeparators(&menu);
        EXPECT_EQ(MenuText(menu), test.tidied) << test.items;
    }
    // A null menu must be accepted. There is no result to compare, so returning normally is the
    // whole check.
    TidyMenuSeparators(nullptr);
}

TEST(EllipsizeText, ShortensToTheWidth)
{
    wxBitmap bitmap(10, 10);
    // A memory DC needs a bitmap selected before it can measure text; the bitmap's small size does
    // not limit the extents.
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    // Widths are measured, not written as numbers, because they change with the machine's font.
    const int dots = dc.GetTextExtent("...").x;
    EXPECT_EQ(EllipsizeText("fits", &dc, 1000), "fits");
    // One pixel less than the dots need gives an empty text; exactly their width gives the dots
    // alone.
    EXPECT_EQ(EllipsizeText("long text", &dc, dots - 1), "");
    EXPECT_EQ(EllipsizeText("W", &dc, dots), "...");
    EXPECT_EQ(EllipsizeText("text", nullptr, 1000), "");
    const wxString text = "A fairly long cell text";
    // The width comes from a real shortened form, so at least that many characters must fit. The
    // lower bound on the length keeps a needlessly short result, such as bare dots, from passing.
    const int width = dc.GetTextExtent("A fairly...").x;
    const wxString shortened = EllipsizeText(text, &dc, width);
    EXPECT_TRUE(shortened.EndsWith("..."));
    EXPECT_LE(dc.GetTextExtent(shortened).x, width);
    EXPECT_GE(shortened.length(), wxString("A fairly...").length());
}

// Keeps every code in a list, not just the last one, so that a second call would show up as an
// extra element.
class RecordingCallback : public wxTextEditInPlace::Callback {
public:
    void OnEditEnd(wxTextEditInPlace*, int keyCode) override { codes.push_back(keyCode); }
    std::vector<int> codes;
};

// Runs the window's key handling synchronously, without needing the real keyboard focus.
void SendKey(wxWindow* window, int key)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

TEST(TextEditInPlace, EndsOnceWithTheKeyAndFitsTheText)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Edit", wxPoint(0, 0), wxSize(400, 300));
    frame->Show();
    struct Ending {
        int key;  // 0: the focus is lost
        int code;
        int returned;
    };
    // Losing the focus counts as accepting the text: it reports the same 13 and wxID_OK as Return.
    // Only Escape cancels.
    for (const Ending& ending : {Ending{WXK_RETURN, 13, wxID_OK}, Ending{WXK_ESCAPE, 27, wxID_CANCEL},
                                 Ending{0, 13, wxID_OK}}) {
        auto callback = std::make_shared<RecordingCallback>();
        auto* editor = new wxTextEditInPlace(frame, wxPoint(50, 60), wxSize(40, 20), 150, *wxNORMAL_FONT, callback);
        editor->SetText("Label");
        editor->Show();
        Settle();
        EXPECT_EQ(editor->GetText(), "Label");
        // This pointer is used again after the edit has ended. That works because the editor is
        // then hidden, and is destroyed only at the end of the loop body.
        wxTextEditInPlace::TextCtrlInPlace* text = editor->GetTextCtrl();
        if (ending.key != 0) {
            SendKey(text, ending.key);
        } else {
            wxFocusEvent lost(wxEVT_KILL_FOCUS, text->GetId());
            lost.SetEventObject(text);
            text->GetEventHandler()->ProcessEvent(lost);
        }
        Settle();
        EXPECT_EQ(editor->GetReturnCode(), ending.returned);
        // A focus loss after the end finds no callback.
        wxFocusEvent late(wxEVT_KILL_FOCUS, text->GetId());
        text->GetEventHandler()->ProcessEvent(late);
        Settle();
        // Comparing with a one-element list checks the code and the number of calls together: the
        // late focus loss must have added nothing.
        EXPECT_EQ(callback->codes, std::vector<int>{ending.code}) << ending.key;
        EXPECT_FALSE(editor->IsShown());
        editor->Destroy();
    }

    auto* editor = new wxTextEditInPlace(frame, wxPoint(50, 60), wxSize(40, 20), 150, *wxNORMAL_FONT,
                                         std::make_shared<RecordingCallback>());
    // The field follows its text between the 40 pixels it was created with and the maximum of 150:
    // two hundred W's stop at 150, and an empty text falls back to 40.
    editor->SetText(wxString('W', 200));
    EXPECT_EQ(editor->GetTextCtrl()->GetClientSize().x, 150);
    editor->SetText("");
    EXPECT_EQ(editor->GetTextCtrl()->GetClientSize().x, 40);
    editor->Destroy();
    frame->Destroy();
    // Destroy only schedules a top-level window for deletion, so the event loop has to run once
    // more for the frame to go.
    Settle();
}

wxBitmap Filled(const wxColour& colour)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour CentreOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8));
}

TEST(BitmapButtonEx, OnAndOffSwapThePictures)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Toggle");
    auto* button = new wxBitmapButtonEx;
    ASSERT_TRUE(button->Create(frame, wxID_ANY, Filled(*wxRED)));
    EXPECT_FALSE(button->on);
    EXPECT_EQ(CentreOf(button->GetOffBitmap()), *wxRED);
    button->SetOnBitmap(Filled(*wxGREEN));
    // While the button is off, the pressed picture is the on picture. Once the flag is set and
    // Update has run, the two have changed places.
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxRED);
    EXPECT_EQ(CentreOf(button->GetBitmapPressed()), *wxGREEN);
    button->on = true;
    button->Update();
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxGREEN);
    EXPECT_EQ(CentreOf(button->GetBitmapPressed()), *wxRED);
    button->on = false;
    button->Update();
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxRED);
    // Finding the class by name shows that it is registered with wx's runtime type information.
    EXPECT_TRUE(wxClassInfo::FindClass("wxBitmapButtonEx") != nullptr);
    frame->Destroy();
}

TEST(RichTextXMLHandlerEx, LoadedTextColoursTakeTheAlpha)
{
    wxRichTextBuffer source;
    source.AddParagraph("plain");
    wxRichTextAttr red;
    red.SetTextColour(*wxRED);
    source.AddParagraph("red", &red);
    wxRichTextXMLHandler writer;
    wxStringOutputStream saved;
    ASSERT_TRUE(writer.SaveFile(&source, saved));

    wxRichTextXMLHandlerEx reader;
    reader.textAlpha = 128;
    wxRichTextBuffer loaded;
    wxStringInputStream input(saved.GetString());
    ASSERT_TRUE(reader.LoadFile(&loaded, input));
    // Counts the coloured places, so that the test cannot pass by finding no colour at all.
    int coloured = 0;
    for (wxRichTextObject* child : loaded.GetChildren()) {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        const bool isRed = paragraph->GetTextForRange(paragraph->GetRange()).StartsWith("red");
        // The plain paragraph must stay without a colour: the alpha changes colours that were
        // saved and adds none.
        EXPECT_EQ(paragraph->GetAttributes().HasTextColour(), isRed);
        // The colour may sit on a run as well as on its paragraph, so both are checked for the
        // alpha.
        for (wxRichTextObject* run : paragraph->GetChildren())
            if (run->GetAttributes().HasTextColour()) {
                ++coloured;
                EXPECT_EQ(run->GetAttributes().GetTextColour(), wxColour(255, 0, 0, 128));
            }
        if (paragraph->GetAttributes().HasTextColour()) {
            ++coloured;
            EXPECT_EQ(paragraph->GetAttributes().GetTextColour(), wxColour(255, 0, 0, 128));
        }
    }
    EXPECT_GE(coloured, 1);
}

TEST(TabbedToolBar, NotebookMadeOnDemand)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tabs");
    auto* bar = new wxTabbedToolBar;
    ASSERT_TRUE(bar->Create(frame, wxID_ANY));
    wxNotebook* book = bar->GetNotebook();
    ASSERT_NE(book, nullptr);
    // A second call must return the same notebook, not make another.
    EXPECT_EQ(bar->GetNotebook(), book);
    EXPECT_EQ(book->GetName(), "notebook");
    EXPECT_TRUE(book->HasFlag(wxNB_BOTTOM));
    frame->Destroy();
}

}  // namespace
