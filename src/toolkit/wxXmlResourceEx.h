#pragma once

// The program's XML resource loader, with named handlers put in front of
// the toolkit's standard ones and switched on and off by name, and the
// program's handlers: flat tool-panel buttons, on/off bitmap buttons, AUI
// tool bars and dialogs on wxDialogEx. GUI thread only.

#include <map>
#include <set>

#include <wx/image.h>
#include <wx/xrc/xmlres.h>

class wxAuiToolBar;

class wxXmlResourceHandlerEx : public wxXmlResourceHandler {
public:
    // A disabled handler handles nothing, so the next handler in the list
    // (in the end the toolkit's standard one) builds the object.
    bool CanHandle(wxXmlNode* node) override { return enabled && CanHandleWhenEnabled(node); }

    bool enabled = true;

protected:
    virtual bool CanHandleWhenEnabled(wxXmlNode* node) = 0;
    // The button style names and the common window style names.
    void AddButtonStyles();
    // Builds a wxBitmapButtonEx for the current node.
    wxObject* CreateBitmapButtonEx();
};

class wxXmlResourceEx : public wxXmlResource {
public:
    explicit wxXmlResourceEx(int flags = wxXRC_USE_LOCALE, const wxString& domain = wxString())
        : wxXmlResource(flags, domain)
    {
    }

    // The loader, made and installed on the first call.
    static wxXmlResourceEx* Get();
    // Installs `loader` (also as the toolkit's resource object) and returns
    // the previous one, whose ownership passes to the caller.
    static wxXmlResourceEx* Set(wxXmlResourceEx* loader);

    // Puts the handler in front of every other (taking ownership) and stores
    // it under the name, replacing an entry of the same name.
    void AddNamedHandler(wxXmlResourceHandlerEx* handler, const wxString& name);
    wxXmlResourceHandlerEx* FindNamedHandler(const wxString& name) const;
    bool EnableHandler(const wxString& name);
    int DisableAllHandlers();

    // The "wxNotebook" resource of that name (nested ones too), or null.
    wxWindow* LoadNotebook(wxWindow* parent, const wxString& name);

    // Resources built into a library as UTF-8 XRC text, loaded under the
    // document name unless the probe resource is already known (once per
    // loader). False when the text cannot be read.
    bool LoadEmbedded(const char* xrcText, const wxString& probeResource, const wxString& documentName);

private:
    std::map<wxString, wxXmlResourceHandlerEx*> m_named;
};

// Flat buttons of the tool panels: drawing tools become awxRadioButton, the
// player and panel buttons wxBitmapButtonEx, all others awxButton.
class vxToolPanelButtonXmlHandler : public wxXmlResourceHandlerEx {
public:
    vxToolPanelButtonXmlHandler();
    wxObject* DoCreateResource() override;

protected:
    bool CanHandleWhenEnabled(wxXmlNode* node) override;

private:
    std::set<int> m_bitmapButtonIds;
    std::set<int> m_radioButtonIds;

    wxDECLARE_DYNAMIC_CLASS(vxToolPanelButtonXmlHandler);
};

// "wxToolBar" resources as AUI tool bars, with their "tool" and "separator"
// children. The style names take their AUI meanings.
class wxAuiToolbarXmlHandler : public wxXmlResourceHandlerEx {
public:
    wxAuiToolbarXmlHandler();
    wxObject* DoCreateResource() override;

protected:
    bool CanHandleWhenEnabled(wxXmlNode* node) override;

private:
    wxAuiToolBar* m_toolbar = nullptr;
    bool m_inside = false;

    wxDECLARE_DYNAMIC_CLASS(wxAuiToolbarXmlHandler);
};

class wxBitmapButtonExXmlHandler : public wxXmlResourceHandlerEx {
public:
    wxBitmapButtonExXmlHandler();
    wxObject* DoCreateResource() override { return CreateBitmapButtonEx(); }

protected:
    bool CanHandleWhenEnabled(wxXmlNode* node) override { return IsOfClass(node, "wxBitmapButton"); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxBitmapButtonExXmlHandler);
};

// "wxDialog" resources as wxDialogEx. "wxWS_EX_VALIDATE_RECURSIVELY" in the
// style sets the dialog's extra style.
class wxDialogExXmlHandler : public wxXmlResourceHandlerEx {
public:
    wxDialogExXmlHandler();
    wxObject* DoCreateResource() override;

protected:
    bool CanHandleWhenEnabled(wxXmlNode* node) override { return IsOfClass(node, "wxDialog"); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxDialogExXmlHandler);
};

// The grey form of a picture for disabled flat buttons: every pixel becomes
// grey (192 - v) / 2 + v with v its colour's length, capped at 255.
wxImage GreyedPicture(const wxImage& image);
