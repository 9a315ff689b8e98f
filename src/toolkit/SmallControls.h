#pragma once

// The program's small controls and text helpers: a bitmap button with an
// on/off state, the picture entry of the settings column, an in-place text
// editor, a tool bar with a tab strip, a rich-text loader giving loaded text
// one opacity, and the tidying of menus and shortening of cell texts.
// GUI thread only.

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/richtext/richtextxml.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "toolkit/wxOutbar.h"

class wxDC;
class wxMenu;
class wxNotebook;
class wxPanel;

// A bitmap button showing one picture while on and another while off; the
// pressed picture is the other state's. Callers set `on` and call Update.
class wxBitmapButtonEx : public wxBitmapButton {
public:
    wxBitmapButtonEx() = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBU_AUTODRAW,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxButtonNameStr);

    void SetOffBitmap(const wxBitmap& bitmap);
    void SetOnBitmap(const wxBitmap& bitmap);
    const wxBitmap& GetOffBitmap() const { return m_off; }
    const wxBitmap& GetOnBitmap() const { return m_on; }

    void Update() override;

    bool on = false;

private:
    wxBitmap m_on;
    wxBitmap m_off;

    wxDECLARE_DYNAMIC_CLASS(wxBitmapButtonEx);
};

// A settings-column entry drawing a picture (owned, may be null) instead of
// an icon.
class wxOutBarItemEx : public wxOutBarItem {
public:
    wxOutBarItemEx(wxOutBar* column, wxWindowID id, const wxPoint& pos, const wxSize& size, wxBitmap* picture,
                   const wxString& label);
    ~wxOutBarItemEx() override;

private:
    void OnEraseBackground(wxEraseEvent& event);

    wxBitmap* m_picture;

    wxDECLARE_EVENT_TABLE();
};

// Loads rich-text XML and gives every set text colour of the buffer's
// paragraphs and their plain-text runs the alpha `textAlpha`.
class wxRichTextXMLHandlerEx : public wxRichTextXMLHandler {
public:
    wxRichTextXMLHandlerEx() : wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML) {}

    unsigned char textAlpha = 255;

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
};

// A borderless editor over a label: Enter or a click elsewhere accepts (13),
// Escape cancels (27); the callback hears of it once.
class wxTextEditInPlace : public wxDialog {
public:
    class Callback {
    public:
        virtual ~Callback() = default;
        virtual void OnEditEnd(wxTextEditInPlace* editor, int keyCode) = 0;
    };

    class TextCtrlInPlace : public wxTextCtrl {
    public:
        TextCtrlInPlace(wxWindow* parent, const wxSize& size);
        bool active = false;

    private:
        void OnKeyDown(wxKeyEvent& event);
        void OnKillFocus(wxFocusEvent& event);
        void OnText(wxCommandEvent& event);
        wxDECLARE_EVENT_TABLE();
    };

    // `position` is where the text area's top-left corner appears, in screen
    // coordinates; `size` is the text area's size.
    wxTextEditInPlace(wxWindow* parent, const wxPoint& position, const wxSize& size, int maxWidth,
                      const wxFont& font, std::shared_ptr<Callback> callback);
    ~wxTextEditInPlace() override;

    wxString GetText() const;
    void SetText(const wxString& text);
    void FitToText();
    TextCtrlInPlace* GetTextCtrl() const { return m_text; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void Finish(int returnCode, int keyCode);

    TextCtrlInPlace* m_text = nullptr;
    std::shared_ptr<Callback> m_callback;
    int m_minWidth = 0;
    int m_maxWidth = 0;
    int m_margin = 0;

    wxDECLARE_EVENT_TABLE();
};

// A tool bar hosting a tab strip below its tools.
class wxTabbedToolBar : public wxToolBar {
public:
    wxTabbedToolBar() = default;
    wxNotebook* GetNotebook();

    wxPanel* panel = nullptr;
    wxNotebook* notebook = nullptr;
    int toolWidth = 0;
    int pageHeight = 0;

private:
    void OnSize(wxSizeEvent& event);

    wxDECLARE_DYNAMIC_CLASS(wxTabbedToolBar);
    wxDECLARE_EVENT_TABLE();
};

// Removes trailing separators and all but the first of adjacent ones.
void TidyMenuSeparators(wxMenu* menu);

// The text shortened with "..." to fit `maxWidth` pixels in the DC's font;
// lengths count 16-bit units.
wxString EllipsizeText(const wxString& text, wxDC* dc, int maxWidth);
