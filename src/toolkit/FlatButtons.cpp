/*
 * Draws the flat buttons and the tool panel background, and turns mouse events into button states
 * and menu commands. A mouse event or a call such as Press changes m_state and then runs
 * RefreshNow, which has Redraw compose the whole button in m_offscreen and copies that to the
 * window. Until the first paint sets m_drawn, state changes are only recorded, and OnPaint shows
 * the latest one. The check and radio buttons replace the mouse handling and keep their own
 * checked flag beside m_state, but share the drawing and SendClick. The toolbar stands apart and
 * only keeps a filled bitmap of its own size.
 */
#include "toolkit/FlatButtons.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(awxButton, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(awxCheckButton, awxButton);
wxIMPLEMENT_DYNAMIC_CLASS(awxRadioButton, awxCheckButton);
wxIMPLEMENT_DYNAMIC_CLASS(awxToolbar, wxWindow);

// The check and radio buttons need no table of their own: these entries reach private forwarders
// that call the virtual On... methods.
wxBEGIN_EVENT_TABLE(awxButton, wxWindow)
    EVT_MOUSE_EVENTS(awxButton::HandleMouse)
    EVT_PAINT(awxButton::HandlePaint)
    EVT_SIZE(awxButton::HandleSize)
    EVT_ERASE_BACKGROUND(awxButton::HandleErase)
wxEND_EVENT_TABLE()

namespace {

const wxColour kEdgeFill(232, 232, 232);
const wxColour kEdgeWhite(255, 255, 255);
const wxColour kEdgeGrey(128, 128, 128);

// Where a picture of `picture` pixels sits centred in `room` (0 when wider).
int Centred(int room, int picture) { return picture > room ? 0 : (room - picture) >> 1; }

}  // namespace

awxButton::awxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, wxBitmap* normal,
                     wxBitmap* hover, wxBitmap* pressed, wxBitmap* disabled)
    : m_labelFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxString()),
      m_normalPicture(normal),
      m_hoverPicture(hover),
      m_pressedPicture(pressed),
      m_disabledPicture(disabled)
{
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    // The base was default-constructed, so the window itself comes into being here, and the
    // SetSize below depends on it.
    Create(parent, id, pos, size, 0, "panel");
    // A second wxBitmap object is made, not a second pointer to the first, because the destructor
    // deletes both members.
    if (m_disabledPicture == nullptr && m_normalPicture != nullptr)
        m_disabledPicture = new wxBitmap(*m_normalPicture);  // shares the normal picture's data
    if (size != wxDefaultSize) {
        m_width = size.x;
        m_height = size.y;
    }
    const wxSize picture = m_normalPicture != nullptr ? m_normalPicture->GetSize() : wxSize(0, 0);
    // Centres the picture: one 20 pixels wide on a 48 pixel button starts at (48 - 20) >> 1 = 14,
    // while one wider than the button starts at 0.
    m_pictureX = Centred(m_width, picture.x);
    m_pictureY = Centred(m_height, picture.y);
    // A size event raised by this call draws nothing, as m_drawn is still false; the off-screen
    // bitmap can therefore follow afterwards.
    SetSize(m_width, m_height);
    m_offscreen.Create(m_width, m_height);
}

awxButton::~awxButton()
{
    // Each picture is deleted through its own pointer, so the caller must pass separate heap
    // objects or null, never the same bitmap twice.
    delete m_normalPicture;
    delete m_hoverPicture;
    delete m_pressedPicture;
    delete m_disabledPicture;
}

void awxButton::Redraw()
{
    if (!m_offscreen.IsOk())
        return;
    // The bitmap stays selected into this DC until Redraw returns. Callers copy m_offscreen to the
    // window only after that, when it is free again.
    wxMemoryDC dc(m_offscreen);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    auto picture = [&dc](const wxBitmap* bitmap, int x, int y) {
        if (bitmap != nullptr && bitmap->IsOk())
            dc.DrawBitmap(*bitmap, x, y, false);
    };
    // Fills the face and draws a one pixel border. White at the top and left with grey at the
    // bottom and right looks raised; swapping the two looks sunken.
    auto edge = [&dc, this](bool raised) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kEdgeFill));
        dc.DrawRectangle(0, 0, m_width, m_height);
        const wxPen white(kEdgeWhite, 1, wxPENSTYLE_SOLID);
        const wxPen grey(kEdgeGrey, 1, wxPENSTYLE_SOLID);
        dc.SetPen(raised ? white : grey);
        dc.DrawLine(1, 0, m_width - 2, 0);
        dc.DrawLine(0, 1, 0, m_height - 2);
        if (raised) {
            dc.SetPen(grey);
            dc.DrawLine(0, m_height - 1, m_width - 1, m_height - 1);
            dc.DrawLine(m_width - 1, 0, m_width - 1, m_height - 1);
        } else {
            dc.SetPen(white);
            dc.DrawLine(1, m_height - 1, m_width - 2, m_height - 1);
            dc.DrawLine(m_width - 1, 1, m_width - 1, m_height - 2);
        }
    };
    int shift = 0;
    switch (m_state) {
    case kUp: picture(m_normalPicture, m_pictureX, m_pictureY); break;
    case kHover:
        if (m_hoverPicture != nullptr) {
            picture(m_hoverPicture, m_pictureX, m_pictureY);
        } else {
            edge(true);
            picture(m_normalPicture, m_pictureX, m_pictureY);
        }
        break;
    case kPressed:
        // The label moves one pixel right and down while pressed. The normal picture moves with it
        // when it stands in, but a pressed picture of its own is drawn unshifted.
        shift = 1;
        if (m_pressedPicture != nullptr) {
            picture(m_pressedPicture, m_pictureX, m_pictureY);
        } else {
            edge(false);
            picture(m_normalPicture, m_pictureX + 1, m_pictureY + 1);
        }
        break;
    default: picture(m_disabledPicture, m_pictureX, m_pictureY); break;
    }
    if (!m_label.empty()) {
        dc.SetFont(m_labelFont);
        const wxSize extent = dc.GetTextExtent(m_label);
        // Clamping to the button keeps the start from going negative: a label wider than the
        // button begins at the left edge and runs off the right.
        const int tw = std::min(extent.x, m_width);
        const int th = std::min(extent.y, m_height);
        const int cx = (m_width - tw) / 2;
        if (m_enabled) {
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(m_label, cx + shift + 1, m_height - th + shift);
        } else {
            // The grey text lies one pixel up and left of the white one, which gives the engraved
            // look of a disabled label. The white copy must come first, or it would cover the
            // grey.
            dc.SetTextForeground(kEdgeWhite);
            dc.DrawText(m_label, cx + 1, m_height - th);
            dc.SetTextForeground(kEdgeGrey);
            dc.DrawText(m_label, cx, m_height - th - 1);
        }
    }
}

void awxButton::RefreshNow()
{
    if (!m_drawn)
        return;
    ShowNow();
    // The window's next paint shows the same picture.
    Refresh(false);
}

void awxButton::ShowNow()
{
    if (!m_drawn)
        return;
    Redraw();
    wxClientDC dc(this);
    dc.DrawBitmap(m_offscreen, 0, 0, false);
}

void awxButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Redraw();
    // Only a paint sets this flag, and it opens the way for the direct drawing in ShowNow and
    // RefreshNow.
    m_drawn = true;
    dc.DrawBitmap(m_offscreen, 0, 0, false);
}

void awxButton::OnEraseBackground(wxEraseEvent& event)
{
    // Every paint begins with an erase: a refresh asked for here would paint
    // the button again and again, for as long as the program runs.
    ShowNow();
    event.Skip();
}

void awxButton::OnSize(wxSizeEvent& event)
{
    // The event's size is not taken over: m_width and m_height change only in the constructor and
    // in SetButtonText.
    RefreshNow();
    event.Skip();
}

bool awxButton::Inside(const wxMouseEvent& event) const { return event.GetX() < m_width && event.GetY() < m_height; }

// The command carries the button's id but names the parent as its event object. ProcessEvent runs
// the parent's handler before it returns, so callers set their new state first.
void awxButton::SendClick(int value)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    wxCommandEvent click(wxEVT_MENU, GetId());
    click.SetEventObject(parent);
    click.SetInt(value);
    parent->GetEventHandler()->ProcessEvent(click);
}

void awxButton::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_enabled)
        return;
    if (event.ButtonUp()) {
        // The state goes up before the click is sent, so a handler that disables the button saves
        // kUp as the state to come back to. A release outside also ends the press, without a
        // click.
        m_state = kUp;
        if (Inside(event))
            SendClick(0);
        RefreshNow();
    } else {
        PressOrHover(event);
    }
}

void awxButton::PressOrHover(const wxMouseEvent& event)
{
    if (event.ButtonDown()) {
        m_state = kPressed;
        RefreshNow();
    } else if (event.Entering()) {
        m_state = kHover;
        RefreshNow();
    } else if (event.Leaving()) {
        // Leaving gives up a press as well as a hover. Plain pointer movement matches no branch
        // and causes no redraw.
        if (m_state == kHover || m_state == kPressed) {
            m_state = kUp;
            RefreshNow();
        }
    }
}

bool awxButton::IsPressed() { return m_state == kPressed; }

// Returns whether anything changed, and sends no click. On a disabled button the press goes into
// m_savedState and shows once EnableButton restores it.
bool awxButton::Press()
{
    if (m_enabled && m_state != kPressed) {
        m_state = kPressed;
        RefreshNow();
        return true;
    }
    if (!m_enabled && m_savedState != kPressed) {
        m_savedState = kPressed;
        return true;
    }
    return false;
}

bool awxButton::Release()
{
    if (m_enabled && m_state == kPressed) {
        m_state = kUp;
        RefreshNow();
        return true;
    }
    if (!m_enabled && m_savedState == kPressed) {
        m_savedState = kUp;
        return true;
    }
    return false;
}

void awxButton::DisableButton()
{
    // Without this guard a second call would save kDisabled over the state that EnableButton has
    // to restore.
    if (!m_enabled)
        return;
    m_savedState = m_state;
    m_enabled = false;
    m_state = kDisabled;
    RefreshNow();
}

void awxButton::EnableButton()
{
    if (m_enabled)
        return;
    m_state = m_savedState;
    m_enabled = true;
    RefreshNow();
}

bool awxButton::Enable(bool enable)
{
    if (enable)
        EnableButton();
    else
        DisableButton();
    return true;
}

void awxButton::SetButtonText(const wxString& text)
{
    m_label = text;
    // A memory DC needs a bitmap selected before it can measure text; one pixel is enough.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(m_labelFont);
    const int width = dc.GetTextExtent(text).x;
    if (width > m_width)
        m_width = width + 8;
    // The label gets a strip below the picture, so m_pictureY stays as it is. A 32 by 32 button
    // given a 50 pixel text becomes 58 wide (50 + 8) and 42 high (32 + 8 + 2).
    m_height += m_labelFont.GetPointSize() + 2;
    SetSize(m_width, m_height);
    const int pictureWidth = m_normalPicture != nullptr ? m_normalPicture->GetWidth() : 0;
    m_pictureX = Centred(m_width, pictureWidth);
    m_offscreen.Create(m_width, m_height);
    RefreshNow();
}

void awxCheckButton::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_enabled)
        return;
    if (event.ButtonDown()) {
        m_state = kPressed;
        RefreshNow();
    } else if (event.ButtonUp()) {
        // A release outside leaves both the check mark and the state as they were.
        if (!Inside(event))
            return;
        checked = !checked;
        // The pointer is still over the button here, so unchecking falls back to the hover look
        // rather than to kUp.
        m_state = checked ? kPressed : kHover;
        SendClick(checked ? 1 : 0);
        RefreshNow();
    } else if (event.Entering()) {
        // A checked button ignores entering and leaving, which keeps its pressed look.
        if (!checked) {
            m_state = kHover;
            RefreshNow();
        }
    } else if (event.Leaving()) {
        if (!checked && (m_state == kHover || m_state == kPressed)) {
            m_state = kUp;
            RefreshNow();
        }
    }
}

bool awxCheckButton::Press()
{
    // The flag follows only when the base reports a change. This also works while disabled, where
    // the base changes the saved state.
    if (!awxButton::Press())
        return false;
    checked = true;
    return true;
}

bool awxCheckButton::Release()
{
    if (!awxButton::Release())
        return false;
    checked = false;
    return true;
}

awxRadioButton::awxRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               wxBitmap* normal, wxBitmap* hover, wxBitmap* pressed, wxBitmap* disabled,
                               awxRadioButtonBox* radioGroup)
    : awxCheckButton(parent, id, pos, size, normal, hover, pressed, disabled), group(radioGroup)
{
    if (group != nullptr)
        group->AddButton(this);
}

void awxRadioButton::OnMouseEvent(wxMouseEvent& event)
{
    // A checked radio button ignores the mouse, so a second click can neither uncheck it nor send
    // another command.
    if (!m_enabled || checked)
        return;
    if (event.ButtonUp()) {
        if (!Inside(event))
            return;
        // The group is released before this button is marked; the other way round, ReleaseAll
        // would release this one too.
        if (group != nullptr)
            group->ReleaseAll();
        checked = true;
        m_state = kPressed;
        SendClick(0);
        RefreshNow();
    } else {
        PressOrHover(event);
    }
}

wxBEGIN_EVENT_TABLE(awxToolbar, wxWindow)
    EVT_PAINT(awxToolbar::OnPaint)
    EVT_SIZE(awxToolbar::OnSize)
    EVT_ERASE_BACKGROUND(awxToolbar::OnEraseBackground)
wxEND_EVENT_TABLE()

void awxToolbar::RedrawBackground()
{
    if (m_width <= 0 || m_height <= 0)
        return;
    // The bitmap is created again only when the size differs, so repeated paints and erases reuse
    // it.
    if (!m_background.IsOk() || m_background.GetSize() != wxSize(m_width, m_height))
        m_background.Create(m_width, m_height);
    wxMemoryDC dc(m_background);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
}

void awxToolbar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    m_width = client.x;
    m_height = client.y;
    RedrawBackground();
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0, false);
}

void awxToolbar::OnSize(wxSizeEvent& event)
{
    m_width = event.GetSize().x;
    m_height = event.GetSize().y;
    RedrawBackground();
}

// The event is not skipped, so no default erase follows; the bitmap drawn here is the background.
void awxToolbar::OnEraseBackground(wxEraseEvent&)
{
    const wxSize client = GetClientSize();
    m_width = client.x;
    m_height = client.y;
    RedrawBackground();
    if (m_background.IsOk()) {
        wxClientDC dc(this);
        dc.DrawBitmap(m_background, 0, 0, false);
    }
}
