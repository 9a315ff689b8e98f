// The settings dialogs of the applet exports: Java applet, Mathematica
// applet, HTML5 page with JavaScript, Lua program and dashboard widget. The
// JavaScript family (JavaScript, Lua, widget) offers drag handles, draggable
// points and function inputs on its inputs page.
#pragma once

#include <vector>

#include "document/vxVariableContainer.h"
#include "symbolic/core/SCName.h"
#include "view/export/vxExportDialog.h"

class vxDragHandlePGProperty;
class vxInputFunctionPGProperty;

class vxJavaAppletGeneratorDialog : public vxExportDialog {
public:
    vxJavaAppletGeneratorDialog(wxWindow* parent, vxDrawView* view, vxExportSettings* settings,
                                const wxString& title);
    wxString GetDialogTitle() override { return wxGetTranslation("Java Applet Generator"); }
    wxString GetConfigName() override { return "JavaDialog"; }
    void BuildSettingsPage() override;
    bool Validate() override;

    wxString GetAppletName() const;
    wxString GetOutputDirectory() const;
    // The folder joined with the applet name and ".java".
    wxString GetOutputFilePath() const;
};

class vxMathematicaAppletGeneratorDialog : public vxExportDialog {
public:
    vxMathematicaAppletGeneratorDialog(wxWindow* parent, vxDrawView* view, vxExportSettings* settings);
    static wxString Title() { return wxGetTranslation("Mathematica Applet Generator"); }
    wxString GetDialogTitle() override { return Title(); }
    wxString GetConfigName() override { return "MathematicaDialog"; }
};

class vxJavaScriptGeneratorDialog : public vxExportDialog {
public:
    vxJavaScriptGeneratorDialog(wxWindow* parent, vxDrawView* view, vxExportSettings* settings,
                                const wxString& title);
    int ShowModal() override;
    bool Validate() override;
    wxString GetDialogTitle() override { return wxGetTranslation("JavaScript Applet Generator"); }
    wxString GetConfigName() override { return "JavaScriptDialog"; }
    void BuildSettingsPage() override;
    void LoadConfig() override;
    void SaveConfig() override;

    virtual wxString GetDefaultExtension() { return ".html"; }
    virtual wxString GetAppletName();
    virtual long GetAppletWidth();
    virtual long GetAppletHeight();
    virtual wxString GetPageTitle();
    virtual wxString GetPageHeader();
    virtual wxString GetPageFooter();

    bool GetAutoScale() const;
    wxString GetOutputDirectory() const;
    wxString GetStyleSheetPath() const;
    // The folder joined with the name and the kind's extension.
    wxString GetOutputFilePath();
    // The folder joined with the name and ".html", whatever the kind.
    wxString GetHtmlFilePath();

    // ---- the inputs page with drag handles, draggable points and functions ----
    void BuildDraggableInputsPage();
    // After OK: the tables emptied, then filled from the rows.
    void StoreDraggableInputsAndOutputs();
    vxAppletIOEntry MakeVariableEntry(const SymVariableArray& variables, int index);
    vxAppletIOEntry MakeFunctionEntry(const vxEngineFunctionArray& functions, int index);
    bool IsDraggableVariable(const SCName& name);

protected:
    // The settings category and the rows this kind shows.
    virtual wxString GetSettingsCategory() { return wxGetTranslation("Applet Settings"); }
    struct SettingsRows {
        bool dimensions, page, styleSheet;
        wxString name, title, header, footer;
    };
    virtual SettingsRows GetSettingsRows();
    // Whether the export would replace something already there.
    virtual bool OutputExists();
    vxAppletSettings* AppletSettings() const { return dynamic_cast<vxAppletSettings*>(settings); }

    std::vector<vxDragHandlePGProperty*> dragHandleRows;
    std::vector<vxInputVarPGProperty*> variableRows;
    std::vector<vxInputFunctionPGProperty*> functionRows;
};

class vxLuaGeneratorDialog : public vxJavaScriptGeneratorDialog {
public:
    using vxJavaScriptGeneratorDialog::vxJavaScriptGeneratorDialog;
    wxString GetDialogTitle() override { return wxGetTranslation("Lua App Generator"); }
    wxString GetConfigName() override { return "LuaDialog"; }
    wxString GetDefaultExtension() override { return ".lua"; }
    // No rows: the stored size.
    long GetAppletWidth() override;
    long GetAppletHeight() override;

protected:
    SettingsRows GetSettingsRows() override;
};

class vxWidgetGeneratorDialog : public vxJavaScriptGeneratorDialog {
public:
    using vxJavaScriptGeneratorDialog::vxJavaScriptGeneratorDialog;
    wxString GetDialogTitle() override { return wxGetTranslation("OS X Dashboard Widget Generator"); }
    wxString GetConfigName() override { return "WidgetDialog"; }
    wxString GetDefaultExtension() override { return ".wdgt"; }

protected:
    wxString GetSettingsCategory() override { return wxGetTranslation("Widget Settings"); }
    SettingsRows GetSettingsRows() override;
    // The widget is a bundle folder.
    bool OutputExists() override;
};

// Whether a name typed for an applet or widget can serve as its file name:
// not blank and no folder separators, "..", or control characters, so that
// nothing is written outside the chosen folder.
bool IsUsableExportName(const wxString& name);
