/*
 * Builds a modal rich-text editor partly from XML resources and partly in code, and routes its
 * tools, shortcuts and symbol buttons to one rich-text control. Creation builds the controls
 * first; content is then loaded as XML and later read back the same way. Tool presses,
 * accelerators and symbol buttons meet in one command handler that tells them apart by resource
 * id, while update events run the other way and copy the state at the selection into the tools.
 * The control pointer stays null until the controls are built, and the handlers test it before
 * acting.
 */
#include "dialogs/vxTextEditor.h"

#include <algorithm>

#include <wx/aui/auibar.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "document/vxDisplayProperties.h"
#include "toolkit/wxXmlResourceEx.h"
#include "view/core/SymbolCharacterTable.h"

namespace {

// The kind handed to vxDisplayProperties when the editor asks for its initial font and colour.
constexpr int kTextKind = 6;
// Bounds of the text read in: a text item's content is small; more than
// this, or deeper, is no text of ours.
constexpr size_t kMaxContentLength = 4 * 1024 * 1024;
constexpr int kMaxContentDepth = 64;

// The size box is read-only and offers just these entries, so a size such as 11 cannot be picked
// in it.
const char* const kSizes[] = {"6", "8", "9", "10", "12", "14", "18", "24", "36", "48", "72"};

// One colour record for the whole run, so custom colours survive.
wxColourData& ColourData()
{
    // Built on the first call and kept until the program ends, so every editor opened later sees
    // the same record.
    static wxColourData data;
    return data;
}

// The deepest element nesting of the XML text (a scan of its tags, before
// any parser recurses into it).
int NestingDepth(const wxString& xml)
{
    int depth = 0, deepest = 0;
    for (size_t i = 0; i + 1 < xml.length(); ++i) {
        if (xml[i] != '<')
            continue;
        const wxUniChar next = xml[i + 1];
        if (next == '/') {
            --depth;
            continue;
        }
        // Declarations and comments open no element and leave the depth alone.
        if (next == '?' || next == '!')
            continue;
        const size_t close = xml.find('>', i);
        // A tag that never closes ends the scan; the depth found so far is the answer.
        if (close == wxString::npos)
            break;
        // A tag ending in "/>" closes itself and adds no level.
        if (xml[close - 1] != '/')
            deepest = std::max(deepest, ++depth);
        i = close;
    }
    return deepest;
}

// The picture of a formatting tool: its letter or a few strokes.
wxBitmap ToolPicture(const wxString& name)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetTextForeground(*wxBLACK);
    wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    // The font is captured by reference, so a change to bold, italic or underlined made just
    // before the call shows in the letter.
    auto letter = [&](const wxString& text) {
        dc.SetFont(font);
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, (16 - extent.x) / 2, (16 - extent.y) / 2);
    };
    // Draws four strokes at heights 3, 6, 9 and 12. Every second one is short (8 instead of 12)
    // unless align is 3. A short stroke starts at 2 for left, at (16 - 8) / 2 = 4 for centred and
    // at 14 - 8 = 6 for right, where it ends level with the long ones.
    auto lines = [&](int align) {
        for (int row = 0; row < 4; ++row) {
            const int width = row % 2 == 0 || align == 3 ? 12 : 8;
            const int left = align == 1 ? (16 - width) / 2 : align == 2 ? 14 - width : 2;
            dc.DrawLine(left, 3 + row * 3, left + width, 3 + row * 3);
        }
    };
    if (name == "TE_BOLD")
        font.MakeBold(), letter("B");
    else if (name == "TE_ITALICS")
        font.MakeItalic(), letter("I");
    else if (name == "TE_UNDERLINED")
        font.MakeUnderlined(), letter("U");
    else if (name == "TE_ALIGN_LEFT")
        lines(0);
    else if (name == "TE_ALIGN_CENTER")
        lines(1);
    else if (name == "TE_ALIGN_RIGHT")
        lines(2);
    else if (name == "TE_ALIGN_FULL")
        lines(3);
    else if (name == "TE_LIST_BULLETED") {
        dc.SetBrush(*wxBLACK_BRUSH);
        for (int row = 0; row < 3; ++row) {
            dc.DrawCircle(3, 3 + row * 5, 1);
            dc.DrawLine(6, 3 + row * 5, 14, 3 + row * 5);
        }
    } else if (name == "TE_TEXT_COLOR") {
        letter("A");
        dc.SetBrush(*wxRED_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(2, 13, 12, 3);
    }
    // The bitmap has to be released from the device context before others use it; a bitmap still
    // selected into one cannot be relied on elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The resource names of the tools whose pictures are drawn here. Each needs a matching branch in
// ToolPicture, or its tool gets a blank picture.
const char* const kDrawnTools[] = {"TE_BOLD",        "TE_ITALICS",      "TE_UNDERLINED",  "TE_ALIGN_LEFT",
                                   "TE_ALIGN_CENTER", "TE_ALIGN_RIGHT", "TE_ALIGN_FULL", "TE_LIST_BULLETED",
                                   "TE_TEXT_COLOR"};

// The program's loader may make tool bars as AUI tool bars: both kinds
// take the controls and the pictures.
void AddBoxes(wxWindow* bar, wxComboBox* face, wxComboBox* size)
{
    if (auto* plain = dynamic_cast<wxToolBar*>(bar)) {
        plain->AddControl(face);
        plain->AddControl(size);
        // Realize lays the bar out again; controls added after the bar was loaded take their place
        // only then.
        plain->Realize();
    } else if (auto* aui = dynamic_cast<wxAuiToolBar*>(bar)) {
        aui->AddControl(face);
        aui->AddControl(size);
        aui->Realize();
    }
}

// Replaces the pictures of the listed tools, finding each by the id its resource name maps to,
// then realizes the bar once after the last change.
void DrawTools(wxWindow* bar)
{
    for (const char* name : kDrawnTools) {
        const int id = wxXmlResource::GetXRCID(name);
        if (auto* plain = dynamic_cast<wxToolBar*>(bar))
            plain->SetToolNormalBitmap(id, ToolPicture(name));
        else if (auto* aui = dynamic_cast<wxAuiToolBar*>(bar))
            aui->SetToolBitmap(id, ToolPicture(name));
    }
    if (auto* plain = dynamic_cast<wxToolBar*>(bar))
        plain->Realize();
    else if (auto* aui = dynamic_cast<wxAuiToolBar*>(bar))
        aui->Realize();
}

// A null object fails both casts, so a bar that could not be loaded answers false as well.
bool IsToolBar(wxObject* object) { return dynamic_cast<wxToolBar*>(object) || dynamic_cast<wxAuiToolBar*>(object); }

}  // namespace

// The window must exist before the controls are built, since they become its children. Centring
// comes last because the sizer sets the final size while building.
bool vxTextEditor::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style, const wxString& name, int textWidth, int textHeight)
{
    if (!wxDialogEx::Create(parent, id, title, pos, size, style, name))
        return false;
    BuildControls(textWidth, textHeight);
    CentreOnParent();
    return true;
}

// Answers false, with the control pointers still null, if the dialog resources cannot be loaded.
// The tool bars and the symbol notebook may each be absent; they are then left out of the layout.
bool vxTextEditor::BuildControls(int textWidth, int textHeight)
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (!LoadDialogResources())
        return false;
    wxObject* first = loader->LoadObject(this, "TEXT_EDIT_TOOLBAR", "wxToolBar");
    toolBar1_ = IsToolBar(first) ? static_cast<wxWindow*>(dynamic_cast<wxWindow*>(first)) : nullptr;
    // The boxes are made as children of the bar, as a tool bar requires of the controls added to
    // it.
    faceBox_ = new wxComboBox(toolBar1_ != nullptr ? toolBar1_ : this, XRCID("TE_TEXT_FONT"), wxString(),
                              wxDefaultPosition, wxSize(160, -1), 0, nullptr, wxCB_READONLY, wxDefaultValidator,
                              "comboBox");
    wxArrayString sizes;
    for (const char* s : kSizes)
        sizes.Add(s);
    sizeBox_ = new wxComboBox(toolBar1_ != nullptr ? toolBar1_ : this, XRCID("TE_TEXT_SIZE"), wxString(),
                              wxDefaultPosition, wxSize(80, -1), sizes, wxCB_READONLY, wxDefaultValidator,
                              "comboBox");
    // The boxes go in before the widths are compared below, so that the bar's best size includes
    // them.
    if (toolBar1_ != nullptr)
        AddBoxes(toolBar1_, faceBox_, sizeBox_);
    wxObject* second = loader->LoadObject(this, "TEXT_EDIT_TOOLBAR2", "wxToolBar");
    toolBar2_ = IsToolBar(second) ? dynamic_cast<wxWindow*>(second) : nullptr;
    if (toolBar2_ != nullptr)
        DrawTools(toolBar2_);
    if (toolBar1_ != nullptr && toolBar2_ != nullptr) {
        // Both bars equally wide.
        wxWindow* narrow = toolBar1_->GetBestSize().x < toolBar2_->GetBestSize().x ? toolBar1_ : toolBar2_;
        wxWindow* wide = narrow == toolBar1_ ? toolBar2_ : toolBar1_;
        narrow->SetMinSize(wide->GetBestSize());
    }

    // The requested text size has a floor of 40 each way: 10 by 300 becomes 40 by 300.
    text_ = new wxRichTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                               wxSize(std::max(40, textWidth), std::max(40, textHeight)),
                               wxVSCROLL | wxHSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS, wxDefaultValidator, "text");
    // The handler list is shared by the whole program and owns its entries, so the XML handler is
    // added once. Loading and saving content both look it up by type.
    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    symbols_ = loader->LoadPanel(this, "SYMBOL_NOTEBOOK");

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* bar : {toolBar1_, toolBar2_})
        if (bar != nullptr)
            sizer->Add(bar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    sizer->Add(text_, 1, wxEXPAND | wxALL, 4);
    if (symbols_ != nullptr)
        sizer->Add(symbols_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);

    // The face list is filled before ApplyInitialStyle, because a read-only box accepts only a
    // value that is among its entries.
    wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    faces.Sort();
    for (const wxString& face : faces)
        faceBox_->Append(face);
    ApplyInitialStyle();

    // Tool presses and accelerators arrive as menu events, the symbol notebook's as button events.
    // OK and Cancel pass through the same handler, which must skip what it does not know so that
    // the dialog can still close.
    Bind(wxEVT_MENU, &vxTextEditor::OnCommand, this);
    Bind(wxEVT_BUTTON, &vxTextEditor::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &vxTextEditor::OnUpdate, this);
    faceBox_->Bind(wxEVT_COMBOBOX, &vxTextEditor::OnFaceChosen, this);
    sizeBox_->Bind(wxEVT_COMBOBOX, &vxTextEditor::OnSizeChosen, this);
    const struct {
        int key;
        const char* command;
    } shortcuts[] = {{'C', "TE_COPY"}, {'V', "TE_PASTE"},   {'X', "TE_CUT"},       {'Y', "TE_REDO"},
                     {'Z', "TE_UNDO"}, {'B', "TE_BOLD"}, {'I', "TE_ITALICS"}, {'U', "TE_UNDERLINED"}};
    std::vector<wxAcceleratorEntry> entries;
    // Each shortcut carries the id of its tool, so Ctrl+B and the bold tool run the same branch of
    // OnCommand.
    for (const auto& s : shortcuts)
        entries.emplace_back(wxACCEL_CTRL, s.key, wxXmlResource::GetXRCID(s.command));
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    text_->SetFocus();
    return true;
}

// Gives the empty editor the default text font and colour. LoadContent later puts its own base
// style in their place.
void vxTextEditor::ApplyInitialStyle()
{
    const vxDisplayProperties defaults;
    const wxFont font = defaults.GetTextFont(kTextKind);
    const wxColour colour = defaults.GetTextColour(kTextKind);
    faceBox_->SetValue(font.GetFaceName());
    sizeBox_->SetValue(wxString::Format("%d", font.GetPointSize()));
    text_->SetFont(font);
    wxRichTextAttr style;
    style.SetFont(font);
    style.SetTextColour(colour);
    text_->SetBasicStyle(style);
}

bool vxTextEditor::LoadContent(const wxString& xml, const wxRichTextAttr& baseStyle)
{
    if (text_ == nullptr)
        return false;
    text_->Clear();
    // The length is tested first, so text that is too long is not even scanned, and the parser
    // only sees text within both bounds.
    bool loaded = xml.length() <= kMaxContentLength && NestingDepth(xml) <= kMaxContentDepth;
    if (loaded) {
        wxStringInputStream input(xml);
        // Silences the parser's own log messages while it lives; a failure is reported once, by
        // the message box below.
        wxLogNull quiet;
        loaded = text_->GetBuffer().LoadFile(input, wxRICHTEXT_TYPE_XML);
    }
    if (!loaded) {
        // A load that failed midway can leave part of the text behind, so the control is cleared
        // again.
        text_->Clear();
        wxMessageBox(_("The text could not be read. The editor starts empty; the text item keeps its text unless "
                       "you enter a new one."),
                     _("Edit Text"), wxOK | wxICON_WARNING, this);
    }
    // Applied after success and failure alike, so that text typed into an emptied editor has the
    // base style too.
    text_->SetBasicStyle(baseStyle);
    if (baseStyle.HasFontFaceName())
        faceBox_->SetValue(baseStyle.GetFontFaceName());
    if (baseStyle.HasFontPointSize())
        sizeBox_->SetValue(wxString::Format("%d", baseStyle.GetFontSize()));
    // The load went to the buffer directly, past the control, so the layout has to be marked stale
    // before repainting.
    text_->Invalidate();
    text_->Refresh();
    return loaded;
}

// Gives an empty string while the controls have not been built; otherwise the buffer is written as
// the same XML that LoadContent reads.
wxString vxTextEditor::GetContent() const
{
    if (text_ == nullptr)
        return wxString();
    wxString content;
    wxStringOutputStream output(&content);
    text_->GetBuffer().SaveFile(output, wxRICHTEXT_TYPE_XML);
    return content;
}

wxRichTextRange vxTextEditor::SelectionRange() const { return text_->GetSelectionRange(); }

// Reads a single position: the first character of a selection, or else the one before the caret.
// With the caret at 5 that is position 4; at 0 it stays 0. A selection of mixed styles is
// therefore judged by its start. False means no style was found.
bool vxTextEditor::SelectionStyle(wxRichTextAttr& style) const
{
    return text_->GetStyle(text_->HasSelection() ? text_->GetSelectionRange().GetStart()
                                                 : std::max(0L, text_->GetInsertionPoint() - 1),
                           style);
}

void vxTextEditor::OnCommand(wxCommandEvent& event)
{
    if (text_ == nullptr)
        return;
    const int id = event.GetId();
    // Resource ids are handed out at run time, so they are compared one by one and cannot be the
    // cases of a switch.
    auto is = [id](const char* name) { return id == wxXmlResource::GetXRCID(name); };
    if (is("TE_UNDO") || is("TE_REDO") || is("TE_PASTE")) {
        // Frozen so that a change touching much text is painted once, at the thaw.
        text_->Freeze();
        if (is("TE_UNDO"))
            text_->Undo();
        else if (is("TE_REDO"))
            text_->Redo();
        else
            text_->Paste();
        text_->Thaw();
    } else if (is("TE_COPY")) {
        text_->Copy();
    } else if (is("TE_CUT")) {
        text_->Cut();
    } else if (is("TE_TEXT_COLOR")) {
        ChooseColour();
    } else if (is("TE_BOLD")) {
        text_->ApplyBoldToSelection();
    } else if (is("TE_ITALICS")) {
        text_->ApplyItalicToSelection();
    } else if (is("TE_UNDERLINED")) {
        text_->ApplyUnderlineToSelection();
    } else if (is("TE_ALIGN_LEFT")) {
        text_->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_LEFT);
    } else if (is("TE_ALIGN_CENTER")) {
        text_->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE);
    } else if (is("TE_ALIGN_RIGHT")) {
        text_->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT);
    } else if (is("TE_ALIGN_FULL")) {
        text_->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_JUSTIFIED);
    } else if (is("TE_LIST_BULLETED")) {
        // Tried last, for ids that match no editing command. An id without a symbol is skipped on
        // to the dialog's own handling.
        ToggleBullets();
    } else if (!InsertSymbol(id)) {
        event.Skip();
    }
}

// Mirrors the state at the selection or caret into the tools and the two boxes. Ids it does not
// know are skipped on.
void vxTextEditor::OnUpdate(wxUpdateUIEvent& event)
{
    if (text_ == nullptr) {
        event.Skip();
        return;
    }
    const int id = event.GetId();
    auto is = [id](const char* name) { return id == wxXmlResource::GetXRCID(name); };
    wxRichTextAttr style;
    if (is("TE_UNDO")) {
        event.Enable(text_->CanUndo());
    } else if (is("TE_REDO")) {
        event.Enable(text_->CanRedo());
    } else if (is("TE_PASTE")) {
        event.Enable(text_->CanPaste());
    } else if (is("TE_BOLD")) {
        event.Check(text_->IsSelectionBold());
    } else if (is("TE_ITALICS")) {
        event.Check(text_->IsSelectionItalics());
    } else if (is("TE_UNDERLINED")) {
        event.Check(text_->IsSelectionUnderlined());
    } else if (is("TE_ALIGN_LEFT")) {
        event.Check(text_->IsSelectionAligned(wxTEXT_ALIGNMENT_LEFT));
    } else if (is("TE_ALIGN_CENTER")) {
        event.Check(text_->IsSelectionAligned(wxTEXT_ALIGNMENT_CENTRE));
    } else if (is("TE_ALIGN_RIGHT")) {
        event.Check(text_->IsSelectionAligned(wxTEXT_ALIGNMENT_RIGHT));
    } else if (is("TE_ALIGN_FULL")) {
        event.Check(text_->IsSelectionAligned(wxTEXT_ALIGNMENT_JUSTIFIED));
    } else if (is("TE_LIST_BULLETED")) {
        event.Check(SelectionStyle(style) && style.HasBulletStyle() &&
                    style.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE);
    } else if (is("TE_TEXT_FONT")) {
        // While the box has the focus the user may be choosing in it, so its value is left alone.
        if (wxWindow::FindFocus() != faceBox_) {
            if (SelectionStyle(style) && style.HasFontFaceName())
                faceBox_->SetValue(style.GetFontFaceName());
            else
                faceBox_->SetValue(wxString());
        }
    } else if (is("TE_TEXT_SIZE")) {
        // Unlike the face box, this one keeps its last value when no usable size is found.
        if (wxWindow::FindFocus() != sizeBox_ && SelectionStyle(style) && style.HasFontPointSize() &&
            style.GetFontSize() > 0)
            sizeBox_->SetValue(wxString::Format("%d", style.GetFontSize()));
    } else {
        event.Skip();
    }
}

void vxTextEditor::OnFaceChosen(wxCommandEvent& event)
{
    if (text_ == nullptr)
        return;
    // A read-only box holds one of its sizes or nothing.
    long size = 0;
    const wxString shown = sizeBox_->GetStringSelection();
    // With nothing shown in the size box the new font gets size 8.
    if (shown.empty() || !shown.ToLong(&size, 10))
        size = 8;
    wxRichTextAttr current;
    if (SelectionStyle(current)) {
        const wxFont font(wxFontInfo(static_cast<int>(size))
                              .Family(wxFONTFAMILY_DEFAULT)
                              .Style(wxFONTSTYLE_NORMAL)
                              .Weight(wxFONTWEIGHT_NORMAL)
                              .Underlined(false)
                              .FaceName(event.GetString()));
        wxRichTextAttr style;
        // A whole font sets every font attribute, so choosing a face also applies the shown size
        // and makes the text upright, of normal weight and not underlined.
        style.SetFont(font);
        text_->SetStyleEx(SelectionRange(), style, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE);
        // Text typed next takes the new font as well.
        text_->SetDefaultStyle(style);
    }
    text_->SetFocus();
}

void vxTextEditor::OnSizeChosen(wxCommandEvent& event)
{
    if (text_ == nullptr)
        return;
    long size = 0;
    wxRichTextAttr current;
    // Needs a selection. Only the size is set in the style, so face, weight and slant stay as they
    // were.
    if (event.GetString().ToLong(&size, 10) && text_->HasSelection() && SelectionStyle(current)) {
        wxRichTextAttr style;
        style.SetFontSize(static_cast<int>(size));
        text_->SetStyleEx(SelectionRange(), style, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE);
    }
    text_->SetFocus();
}

void vxTextEditor::ChooseColour()
{
    wxRichTextAttr current;
    if (!SelectionStyle(current))
        return;
    ColourData().SetColour(current.GetTextColour());
    wxColourDialog dialog(this, &ColourData());
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog works on its own copy of the record, so the chosen and custom colours must be
    // copied back. After a cancel nothing is kept.
    ColourData() = dialog.GetColourData();
    wxRichTextAttr style;
    style.SetTextColour(ColourData().GetColour());
    text_->SetStyleEx(SelectionRange(), style, wxRICHTEXT_SETSTYLE_WITH_UNDO);
}

void vxTextEditor::ToggleBullets()
{
    wxRichTextAttr current;
    // If no style is found, current stays without a bullet style and the bullets are switched on.
    SelectionStyle(current);
    const bool none = !current.HasBulletStyle() || current.GetBulletStyle() == wxTEXT_ATTR_BULLET_STYLE_NONE;
    wxRichTextAttr style;
    style.SetBulletStyle(none ? wxTEXT_ATTR_BULLET_STYLE_STANDARD : wxTEXT_ATTR_BULLET_STYLE_NONE);
    if (none) {
        // Indents are in tenths of a millimetre: the bullet sits at 6 mm and the text 6 mm further
        // in.
        style.SetLeftIndent(60, 60);
        style.SetBulletName("standard/circle");
    }
    const wxRichTextRange range = text_->HasSelection()
                                      ? SelectionRange()
                                      : wxRichTextRange(text_->GetInsertionPoint(), text_->GetInsertionPoint());
    // The flag restricts the change to paragraph formatting, leaving the attributes of the
    // characters alone.
    text_->SetStyleEx(range, style, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
}

bool vxTextEditor::InsertSymbol(int id)
{
    // Zero means the id has no symbol; the caller then passes the event on.
    const char16_t symbol = SymbolCharacterTable::Get(id);
    if (symbol == 0)
        return false;
    // Typed, as if from the keyboard: inserted at the caret, undone alike.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_uniChar = static_cast<wxChar>(symbol);
    key.m_keyCode = 0;
    key.SetEventObject(text_);
    key.SetId(text_->GetId());
    // The queue takes ownership of the event, hence a heap copy of the local one. It is handled
    // only after this handler has returned, so the focus has already moved to the text by then.
    text_->GetEventHandler()->QueueEvent(key.Clone());
    // The keys typed next belong to the text, at the caret after the
    // symbol; left on the button, a space would press it again.
    text_->SetFocus();
    return true;
}
