/*
 * Gives a few small widgets their run-time behaviour and offers two helpers for menus and cell
 * texts. The in-place editor is a dialog around one text field: the field queues Enter, Escape and
 * focus loss to the dialog, whose handlers end in Finish, and Finish closes the window and hands
 * the result to the callback. The field's active flag holds this forwarding back while the dialog
 * is being built. The picture button, the rich-text loader and the tabbed tool bar adjust what
 * their toolkit base class has set up, so they call the base or read its results first.
 */
#include "toolkit/SmallControls.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sizer.h>

#include "toolkit/WxText.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonEx, wxBitmapButton);

// The bitmap passed in becomes the off picture. Until SetOnBitmap is called, the on picture is
// whatever the base button reports as its pressed one, so both are read back after the base has
// been created.
bool wxBitmapButtonEx::Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                              const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    if (!wxBitmapButton::Create(parent, id, bitmap, pos, size, style, validator, name))
        return false;
    m_off = GetBitmapLabel();
    m_on = GetBitmapPressed();
    on = false;
    return true;
}

void wxBitmapButtonEx::SetOffBitmap(const wxBitmap& bitmap)
{
    // The getters return references to the members, so a caller may pass the button its own
    // picture; the copy is then skipped, but the button is still redrawn.
    if (&bitmap != &m_off)
        m_off = bitmap;
    Update();
}

void wxBitmapButtonEx::SetOnBitmap(const wxBitmap& bitmap)
{
    if (&bitmap != &m_on)
        m_on = bitmap;
    Update();
}

// Applies the on flag: with on true the label is m_on and the pressed picture m_off, otherwise the
// reverse. It replaces the toolkit's Update, which paints at once; here Refresh asks for a later
// repaint.
void wxBitmapButtonEx::Update()
{
    SetBitmapLabel(on ? m_on : m_off);
    SetBitmapPressed(on ? m_off : m_on);
    // The two pictures may differ in size, so the cached best size is dropped.
    InvalidateBestSize();
    Refresh(true);
}

wxBEGIN_EVENT_TABLE(wxOutBarItemEx, wxOutBarItem)
    EVT_ERASE_BACKGROUND(wxOutBarItemEx::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {
// An XPM picture of one pixel whose only colour is None, hence transparent. The base entry is
// built with it as its icon.
const char* const kTransparentPixel[] = {"1 1 1 1", "  c None", " "};
}

// Takes ownership of picture: it must come from new and the caller must not delete it.
// m_drawnPicture refers to the same bitmap.
wxOutBarItemEx::wxOutBarItemEx(wxOutBar* column, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               wxBitmap* picture, const wxString& label)
    : wxOutBarItem(column, id, pos, size, kTransparentPixel, label), m_picture(picture)
{
    m_drawnPicture = m_picture;
}

wxOutBarItemEx::~wxOutBarItemEx() { delete m_picture; }

// The event is not skipped, so no default erasing follows the drawing.
void wxOutBarItemEx::OnEraseBackground(wxEraseEvent&)
{
    Redraw(m_picture);
    CopyToWindow();
}

namespace {

// The attributes with their valid text colour given `alpha`; false when
// they hold none.
bool WithTextAlpha(wxRichTextAttr& attributes, unsigned char alpha)
{
    // Text without a colour of its own is left alone and goes on taking the inherited one.
    if (!attributes.HasTextColour() || !attributes.GetTextColour().IsOk())
        return false;
    const wxColour colour = attributes.GetTextColour();
    attributes.SetTextColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha));
    attributes.SetFlags(attributes.GetFlags() | wxTEXT_ATTR_TEXT_COLOUR);
    return true;
}

}  // namespace

// The base loads first, since there is nothing to recolour before that. Its result is returned
// unchanged, and the colours are adjusted whatever it was. Only paragraphs directly in the buffer
// and plain-text runs directly in them are visited.
bool wxRichTextXMLHandlerEx::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    const bool loaded = wxRichTextXMLHandler::DoLoadFile(buffer, stream);
    if (buffer == nullptr)
        return loaded;
    for (wxRichTextObject* child : buffer->GetChildren()) {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (paragraph == nullptr)
            continue;
        // GetAttributes is copied, changed and set back, and only when a colour was found.
        wxRichTextAttr attributes = paragraph->GetAttributes();
        if (WithTextAlpha(attributes, textAlpha))
            paragraph->SetAttributes(attributes);
        for (wxRichTextObject* run : paragraph->GetChildren()) {
            auto* text = wxDynamicCast(run, wxRichTextPlainText);
            if (text == nullptr)
                continue;
            wxRichTextAttr runAttributes = text->GetAttributes();
            if (WithTextAlpha(runAttributes, textAlpha))
                text->SetAttributes(runAttributes);
        }
    }
    return loaded;
}

wxBEGIN_EVENT_TABLE(wxTextEditInPlace::TextCtrlInPlace, wxTextCtrl)
    EVT_KEY_DOWN(wxTextEditInPlace::TextCtrlInPlace::OnKeyDown)
    EVT_KILL_FOCUS(wxTextEditInPlace::TextCtrlInPlace::OnKillFocus)
    EVT_TEXT(wxID_ANY, wxTextEditInPlace::TextCtrlInPlace::OnText)
wxEND_EVENT_TABLE()

wxTextEditInPlace::TextCtrlInPlace::TextCtrlInPlace(wxWindow* parent, const wxSize& size)
    : wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, size, wxTE_PROCESS_ENTER, wxDefaultValidator,
                 "text")
{
}

// Enter and Escape go to the dialog as a queued copy, which the queue owns and deletes. The dialog
// therefore ends the edit after this handler has returned, and the field itself does not process
// the key.
void wxTextEditInPlace::TextCtrlInPlace::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (active && (key == WXK_RETURN || key == WXK_ESCAPE))
        GetParent()->GetEventHandler()->QueueEvent(event.Clone());
    else
        event.Skip();
}

void wxTextEditInPlace::TextCtrlInPlace::OnKillFocus(wxFocusEvent& event)
{
    if (active)
        GetParent()->GetEventHandler()->QueueEvent(event.Clone());
}

void wxTextEditInPlace::TextCtrlInPlace::OnText(wxCommandEvent&)
{
    // While the constructor runs active is false, so text events raised then do not resize a
    // half-built dialog.
    if (active)
        if (auto* editor = dynamic_cast<wxTextEditInPlace*>(GetParent()))
            editor->FitToText();
}

wxBEGIN_EVENT_TABLE(wxTextEditInPlace, wxDialog)
    EVT_KEY_DOWN(wxTextEditInPlace::OnKeyDown)
    EVT_KILL_FOCUS(wxTextEditInPlace::OnKillFocus)
wxEND_EVENT_TABLE()

wxTextEditInPlace::wxTextEditInPlace(wxWindow* parent, const wxPoint& position, const wxSize& size, int maxWidth,
                                     const wxFont& font, std::shared_ptr<Callback> callback)
    : wxDialog(parent, wxID_ANY, wxString(), position, wxDefaultSize, 0, "dialog")
{
    m_text = new TextCtrlInPlace(this, size);
    m_text->SetFont(font);
    m_text->SetClientSize(size);
    m_minWidth = size.x;
    // Keeps the upper limit from falling below the lower one: size.x 80 with maxWidth 50 gives 80
    // for both.
    m_maxWidth = std::max(maxWidth, size.x);
    // Measured after SetFont, because the width of "X" depends on the font; FitToText adds it as
    // spare room.
    m_margin = m_text->GetTextExtent("X").x;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_text, 0, 0, 0);
    SetSizerAndFit(sizer);
    const wxSize textFull = m_text->GetSize();
    const wxSize textClient = m_text->GetClientSize();
    SetClientSize(textFull);
    const wxSize full = GetSize();
    const wxSize client = GetClientSize();
    // Moves the dialog up and left by half of both borders, so that the text area and not the
    // frame lands on position. With position.x 200, a dialog 104 wide with client width 100 and a
    // field 100 wide with client width 94, x is 200 - 2 - 3 = 195.
    SetSize(position.x - (full.x - client.x) / 2 - (textFull.x - textClient.x) / 2,
            position.y - (full.y - client.y) / 2 - (textFull.y - textClient.y) / 2, full.x, full.y);
    // Focus events raised by SetFocus must not be forwarded as the end of the edit. The callback
    // is stored last for the same reason: nothing can be reported before construction is done.
    m_text->active = false;
    m_text->SetFocus();
    m_text->active = true;
    m_callback = std::move(callback);
}

wxTextEditInPlace::~wxTextEditInPlace()
{
    // An edit that has not been finished is dropped without calling the callback.
    m_callback.reset();
    // The text field is a child window and goes with the editor.
    m_text = nullptr;
}

wxString wxTextEditInPlace::GetText() const { return m_text != nullptr ? m_text->GetValue() : wxString(); }

void wxTextEditInPlace::SetText(const wxString& text)
{
    if (m_text == nullptr)
        return;
    m_text->SetValue(text);
    // With everything selected, the first typed character replaces the old text.
    m_text->SelectAll();
    FitToText();
}

void wxTextEditInPlace::FitToText()
{
    if (m_text == nullptr)
        return;
    // The text width plus the margin, held between the limits: with limits 60 and 100 and margin
    // 8, a text of 40 gives 60, one of 70 gives 78 and one of 110 gives 100.
    int width = m_text->GetTextExtent(m_text->GetValue()).x + m_margin;
    if (width < m_minWidth)
        width = m_minWidth;
    else if (width > m_maxWidth)
        width = m_maxWidth;
    const int height = m_text->GetClientSize().y;
    m_text->SetClientSize(width, height);
    SetClientSize(m_text->GetSize());
    // Resizing the dialog can run its sizer, which may resize the field, so the field's size is
    // set again.
    m_text->SetClientSize(width, height);
}

// A returnCode of 0 leaves the window open and only reports the key; any other value closes it
// first.
void wxTextEditInPlace::Finish(int returnCode, int keyCode)
{
    if (returnCode != 0) {
        SetReturnCode(returnCode);
        if (IsModal())
            EndModal(returnCode);
        else
            Hide();
    }
    // The callback is moved out before it is called. Hiding the window can cause a focus loss that
    // leads here again, and that second call then finds no callback. The local pointer keeps the
    // object alive during the call.
    if (std::shared_ptr<Callback> callback = std::move(m_callback))
        callback->OnEditEnd(this, keyCode);
}

void wxTextEditInPlace::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        Finish(wxID_CANCEL, key);
    } else if (key == WXK_RETURN) {
        Finish(wxID_OK, key);
    } else {
        event.Skip();
        Finish(0, key);
    }
}

// Reached by the dialog's own focus loss and by the copy the text field queues.
void wxTextEditInPlace::OnKillFocus(wxFocusEvent&) { Finish(wxID_OK, WXK_RETURN); }

wxIMPLEMENT_DYNAMIC_CLASS(wxTabbedToolBar, wxToolBar);

wxBEGIN_EVENT_TABLE(wxTabbedToolBar, wxToolBar)
    EVT_SIZE(wxTabbedToolBar::OnSize)
wxEND_EVENT_TABLE()

wxNotebook* wxTabbedToolBar::GetNotebook()
{
    // Created on first use; later calls return the same notebook. Both windows belong to the
    // window tree, the panel as a child of the tool bar and the notebook as a child of the panel.
    if (notebook == nullptr) {
        panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                            "panel");
        notebook = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM, "notebook");
        notebook->SetPageSize(wxSize(320, 54));
    }
    return notebook;
}

void wxTabbedToolBar::OnSize(wxSizeEvent& event)
{
    wxNotebook* book = GetNotebook();
    if (wxWindow* parent = GetParent()) {
        const wxSize parentSize = parent->GetSize();
        book->SetPageSize(wxSize(parentSize.x, pageHeight));
    }
    const wxSize bookSize = book->GetSize();
    // Read after the page size is set, so the tools are as tall as the notebook with its tabs.
    SetToolBitmapSize(wxSize(toolWidth, bookSize.y));
    for (wxWindow* child : book->GetChildren())
        child->Move(0, 0);
    event.Skip();
}

void TidyMenuSeparators(wxMenu* menu)
{
    if (menu == nullptr)
        return;
    // The count is tested first because the position of the last item, count - 1, would wrap
    // around in an empty menu.
    while (menu->GetMenuItemCount() > 0) {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (!last->IsSeparator())
            break;
        menu->Destroy(last);
    }
    bool previousSeparator = false;
    for (size_t i = 0; i < menu->GetMenuItemCount();) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        if (item->IsSeparator() && previousSeparator) {
            menu->Destroy(item);
            // The index stays, as the next item has moved into this place. The items A, -, -, B, -
            // first lose the last separator and here the second one, leaving A, -, B.
            continue;
        }
        previousSeparator = item->IsSeparator();
        ++i;
    }
}

wxString EllipsizeText(const wxString& text, wxDC* dc, int maxWidth)
{
    if (dc == nullptr)
        return wxString();
    if (dc->GetTextExtent(text).x <= maxWidth)
        return text;
    const wxString dots = "...";
    if (dc->GetTextExtent(dots).x > maxWidth)
        return wxString();
    // Tries the longest prefix first and stops at the first that fits. With 10 pixels a letter, 15
    // for the dots and maxWidth 50, "abcdef" fails at 75, 65 and 55 and returns "abc..." at 45.
    const std::u16string units = ToU16String(text);
    for (std::size_t n = units.size(); n >= 1; --n) {
        // A cut between the two halves of a surrogate pair would leave half a character.
        if (n < units.size() && units[n] >= 0xDC00 && units[n] <= 0xDFFF)
            continue;
        const wxString candidate = ToWxString(units.substr(0, n)) + dots;
        if (dc->GetTextExtent(candidate).x <= maxWidth)
            return candidate;
    }
    // Not even one character fits beside the dots, but the dots alone do, as checked above.
    return dots;
}
