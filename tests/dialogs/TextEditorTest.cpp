// The rich-text editor: the face and size boxes, the symbol buttons typed
// as keys, content going in and out unchanged, and text that cannot be read
// opening as empty text while the item keeps its own.
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>

#include "DialogTestSupport.h"
#include "dialogs/vxTextEditor.h"
#include "document/vxDisplayProperties.h"
#include "drawing/images/vxImageDialogs.h"

namespace {

struct Editor {
    vxTextEditor editor;
    Editor()
    {
        editor.Create(nullptr, wxID_ANY, "Edit Text", wxDefaultPosition, wxDefaultSize,
                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox", 300, 120);
    }
    wxRichTextCtrl& Text() { return *editor.GetTextControl(); }
    int SizeAt(long position)
    {
        wxRichTextAttr style;
        return Text().GetStyle(position, style) ? style.GetFontSize() : -1;
    }
    void Choose(wxComboBox* box, const wxString& value)
    {
        box->SetValue(value);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetString(value);
        event.SetEventObject(box);
        box->ProcessWindowEvent(event);
    }
};

}  // namespace

TEST(TextEditor, StartsInTheTextKindsDefaultFontAndColour)
{
    Editor e;
    ASSERT_NE(e.editor.GetTextControl(), nullptr);
    const vxDisplayProperties defaults;
    const wxRichTextAttr& basic = e.Text().GetBasicStyle();
    EXPECT_EQ(basic.GetFontFaceName(), defaults.GetTextFont(6).GetFaceName());
    EXPECT_EQ(basic.GetFontSize(), defaults.GetTextFont(6).GetPointSize());
    EXPECT_EQ(basic.GetTextColour(), defaults.GetTextColour(6));
    EXPECT_EQ(e.editor.GetSizeBox()->GetValue(), wxString::Format("%d", defaults.GetTextFont(6).GetPointSize()));
    EXPECT_GT(e.editor.GetFaceBox()->GetCount(), 0u);
    EXPECT_EQ(e.editor.GetSizeBox()->GetCount(), 11u);
}

TEST(TextEditor, FaceAndSizeBoxesChangeTheSelection)
{
    Editor e;
    e.Text().WriteText("abcdef");
    const wxString face = e.editor.GetFaceBox()->GetString(0);
    // Nothing selected: a size changes nothing.
    e.Text().SelectNone();
    const int before = e.SizeAt(1);
    e.Choose(e.editor.GetSizeBox(), "36");
    EXPECT_EQ(e.SizeAt(1), before);
    // A size on a selection.
    e.Text().SetSelection(0, 3);
    e.Choose(e.editor.GetSizeBox(), "24");
    EXPECT_EQ(e.SizeAt(1), 24);
    EXPECT_EQ(e.SizeAt(4), before);
    // A face with the size box empty gives 8-point text.
    e.Text().SetSelection(3, 6);
    e.editor.GetSizeBox()->SetSelection(wxNOT_FOUND);
    ASSERT_TRUE(e.editor.GetSizeBox()->GetStringSelection().empty());
    e.Choose(e.editor.GetFaceBox(), face);
    EXPECT_EQ(e.SizeAt(4), 8);
    wxRichTextAttr style;
    ASSERT_TRUE(e.Text().GetStyle(4, style));
    EXPECT_EQ(style.GetFontFaceName(), face);
    // Each is one undo step.
    e.Text().Undo();
    EXPECT_EQ(e.SizeAt(4), before);
}

TEST(TextEditor, ASymbolButtonTypesOneCharacterAtTheCaretUndoneLikeTyping)
{
    Editor e;
    e.editor.Show();
    User::Settle(4);
    e.Text().WriteText("abc");
    e.Text().SetInsertionPoint(2);
    e.Text().SetFocus();
    User user;
    user.Click(e.editor.FindWindow(wxXmlResource::GetXRCID("SYMBOL_LC_ALPHA")));
    User::Settle(4);
    EXPECT_EQ(e.Text().GetValue(), wxString::FromUTF8("ab\xce\xb1" "c"));
    SaveDialogPicture(e.editor, "text_editor");
    e.Text().Undo();
    User::Settle(2);
    EXPECT_EQ(e.Text().GetValue(), "abc");
    // The keys go on into the text after the symbol: a space types no
    // second symbol, and the letters after it are kept.
    user.Click(e.editor.FindWindow(wxXmlResource::GetXRCID("SYMBOL_LC_ALPHA")));
    User::Settle(4);
    EXPECT_EQ(wxWindow::FindFocus(), &e.Text());
    user.simulator.Text(" end");
    User::Settle(4);
    EXPECT_EQ(e.Text().GetValue(), wxString::FromUTF8("ab\xce\xb1 endc"));
    SaveDialogPicture(e.editor, "text_editor_typed_on");
    e.editor.Hide();
}

TEST(TextEditor, LoadedContentComesBackUnchanged)
{
    Editor first;
    first.Text().WriteText("Plain ");
    first.Text().BeginBold();
    first.Text().WriteText("bold");
    first.Text().EndBold();
    first.Text().Newline();
    first.Text().WriteText(wxString::FromUTF8("\xce\xb1 + \xce\xb2"));
    const wxString content = first.editor.GetContent();
    ASSERT_TRUE(content.Contains("<richtext")) << content;
    Editor second;
    const wxRichTextAttr base = first.Text().GetBasicStyle();
    EXPECT_TRUE(second.editor.LoadContent(content, base));
    EXPECT_EQ(second.editor.GetContent(), content);
    EXPECT_EQ(second.editor.GetSizeBox()->GetValue(), wxString::Format("%d", base.GetFontSize()));
    EXPECT_EQ(second.editor.GetFaceBox()->GetValue(), base.GetFontFaceName());
}

// Text that cannot be read: the editor opens empty with a message, and OK
// without a new text leaves the item's text as it was.
TEST(TextEditor, UnreadableTextOpensEmptyAndLeavesTheItem)
{
    wxString deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<paragraphlayout>";
    const wxString huge = "<?xml version=\"1.0\"?><richtext><paragraphlayout><paragraph><text>" +
                          wxString('x', 6 * 1024 * 1024) + "</text></paragraph></paragraphlayout></richtext>";
    const struct {
        const char* what;
        wxString text;
    } cases[] = {
        {"malformed", "<richtext><paragraph><text>unclosed"},
        {"deeply nested", "<?xml version=\"1.0\"?><richtext>" + deep},
        {"megabytes long", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Editor e;
            MessageBoxes boxes;
            EXPECT_FALSE(e.editor.LoadContent(c.text, wxRichTextAttr()));
            EXPECT_TRUE(e.Text().IsEmpty());
            EXPECT_EQ(boxes.shown.size(), 1u);
        }
        MessageBoxes boxes;
        User user;
        DriveModal<vxTextEditor> drive({[&](vxTextEditor& d) { user.Click(ButtonOf(d, wxID_OK)); }});
        wxString edited = "untouched";
        const auto& run = GetImageDialogs().runTextEditor;
        ASSERT_TRUE(run);
        EXPECT_FALSE(run(wxRect2DDouble(0, 0, 100, 50), wxRect(0, 0, 100, 50), *wxNORMAL_FONT, *wxBLACK, c.text,
                         edited));
        EXPECT_TRUE(drive.Done());
    }
}
