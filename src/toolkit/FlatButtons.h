#pragma once

// Owner-drawn flat picture buttons of the tool panels and their bar window.
// A button shows one of four pictures for its state (up, hover, pressed,
// disabled), draws its own edge where a state has no picture, and reports a
// click to its parent as a menu command. Everything is drawn into an
// off-screen picture first; paint and erase events both show it, since GTK
// sends erase events only to windows with the erase background style.
// GUI thread only.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

class awxRadioButton;

// The radio group of the tool panels, built above the toolkit.
class awxRadioButtonBox {
public:
    virtual ~awxRadioButtonBox() = default;
    virtual void AddButton(awxRadioButton* button) = 0;
    // Releases every button of the group.
    virtual void ReleaseAll() = 0;
    // Presses the button with the id and releases the others.
    virtual void Select(int id) = 0;
};

class awxButton : public wxWindow {
public:
    enum State { kUp = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

    awxButton() = default;
    // Takes ownership of the pictures (any may be null).
    awxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, wxBitmap* normal,
              wxBitmap* hover, wxBitmap* pressed, wxBitmap* disabled);
    ~awxButton() override;

    virtual void DisableButton();
    virtual void EnableButton();
    virtual bool IsPressed();
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent& event);
    virtual void OnMouseEvent(wxMouseEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    virtual bool Press();
    virtual bool Release();
    virtual void SetButtonText(const wxString& text);
    virtual void Redraw();

    // Enabling and disabling change only the button's own state: the window
    // stays enabled and ignores the mouse while disabled.
    bool Enable(bool enable = true) override;

    int GetState() const { return m_state; }
    bool IsButtonEnabled() const { return m_enabled; }
    wxPoint GetPicturePosition() const { return wxPoint(m_pictureX, m_pictureY); }
    wxSize GetButtonSize() const { return wxSize(m_width, m_height); }
    const wxBitmap* GetDisabledPicture() const { return m_disabledPicture; }

protected:
    void RefreshNow();
    // The picture drawn again and copied to the window at once, without
    // asking for another paint: what an erase or a size event does, since
    // the paint that follows them shows the picture anyway.
    void ShowNow();
    void SendClick(int value);
    // The plain button's reaction to a button press, entering and leaving.
    void PressOrHover(const wxMouseEvent& event);
    // Whether a pointer position lies on the button.
    bool Inside(const wxMouseEvent& event) const;

    int m_width = 32;
    int m_height = 32;
    int m_pictureX = 0;
    int m_pictureY = 0;
    bool m_enabled = true;
    int m_state = kUp;
    int m_savedState = kUp;
    wxBitmap m_offscreen;
    wxString m_label;
    wxFont m_labelFont;
    wxBitmap* m_normalPicture = nullptr;
    wxBitmap* m_hoverPicture = nullptr;
    wxBitmap* m_pressedPicture = nullptr;
    wxBitmap* m_disabledPicture = nullptr;
    bool m_drawn = false;

private:
    void HandlePaint(wxPaintEvent& event) { OnPaint(event); }
    void HandleErase(wxEraseEvent& event) { OnEraseBackground(event); }
    void HandleMouse(wxMouseEvent& event) { OnMouseEvent(event); }
    void HandleSize(wxSizeEvent& event) { OnSize(event); }

    wxDECLARE_DYNAMIC_CLASS(awxButton);
    wxDECLARE_EVENT_TABLE();
};

class awxCheckButton : public awxButton {
public:
    awxCheckButton() = default;
    awxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, wxBitmap* normal,
                   wxBitmap* hover, wxBitmap* pressed, wxBitmap* disabled)
        : awxButton(parent, id, pos, size, normal, hover, pressed, disabled)
    {
    }

    void OnMouseEvent(wxMouseEvent& event) override;
    bool Press() override;
    bool Release() override;

    bool checked = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(awxCheckButton);
};

class awxRadioButton : public awxCheckButton {
public:
    awxRadioButton() = default;
    awxRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, wxBitmap* normal,
                   wxBitmap* hover, wxBitmap* pressed, wxBitmap* disabled, awxRadioButtonBox* group);

    void OnMouseEvent(wxMouseEvent& event) override;

    awxRadioButtonBox* group = nullptr;  // not owned

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(awxRadioButton);
};

// The background window of a tool panel, filled with the button face colour.
class awxToolbar : public wxWindow {
public:
    awxToolbar() = default;
    virtual void RedrawBackground();

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    int m_width = 20;
    int m_height = 20;
    wxBitmap m_background;

    wxDECLARE_DYNAMIC_CLASS(awxToolbar);
    wxDECLARE_EVENT_TABLE();
};
