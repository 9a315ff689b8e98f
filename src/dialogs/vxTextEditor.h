#pragma once

// The rich-text editor of a text item: a rich-text control with two tool
// bars (edit commands, face and size, bold, italic, underline, alignment,
// bullets, colour) and a notebook of symbol buttons. Its content goes in
// and out as the rich-text control's XML. Made on the stack, built by
// Create, run modally. GUI thread only.

#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include "toolkit/wxDialogEx.h"

class wxComboBox;
class wxNotebook;
class wxRichTextCtrl;
class wxWindow;

class vxTextEditor : public wxDialogEx {
public:
    vxTextEditor() = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name, int textWidth, int textHeight);
    // The rich-text XML into the control with the base style. Text that
    // cannot be read (malformed, nested too deeply, too long) leaves the
    // control empty and answers false.
    bool LoadContent(const wxString& xml, const wxRichTextAttr& baseStyle);
    wxString GetContent() const;

    wxRichTextCtrl* GetTextControl() const { return text_; }
    wxComboBox* GetFaceBox() const { return faceBox_; }
    wxComboBox* GetSizeBox() const { return sizeBox_; }

    // The commands of the tool bars, the keyboard shortcuts and the symbol
    // buttons.
    void OnCommand(wxCommandEvent& event);
    void OnUpdate(wxUpdateUIEvent& event);
    void OnFaceChosen(wxCommandEvent& event);
    void OnSizeChosen(wxCommandEvent& event);

private:
    bool BuildControls(int textWidth, int textHeight);
    void ApplyInitialStyle();
    bool SelectionStyle(wxRichTextAttr& style) const;
    wxRichTextRange SelectionRange() const;
    void ToggleBullets();
    void ChooseColour();
    bool InsertSymbol(int id);

    wxWindow* toolBar1_ = nullptr;
    wxWindow* toolBar2_ = nullptr;
    wxWindow* symbols_ = nullptr;
    wxRichTextCtrl* text_ = nullptr;
    wxComboBox* faceBox_ = nullptr;
    wxComboBox* sizeBox_ = nullptr;
};
