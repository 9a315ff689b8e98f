// The settings dialog of the HTML page export: where the page goes, its
// title, header and footer, which results it shows and in which output forms.
#pragma once

#include "view/export/vxExportDialog.h"

class vxHtmlExportDialog : public vxExportDialog {
public:
    vxHtmlExportDialog(wxWindow* parent, vxDrawView* view, vxHtmlSettings* settings);
    static wxString Title() { return wxGetTranslation("Html Export"); }
    wxString GetDialogTitle() override { return Title(); }
    wxString GetConfigName() override { return "HtmlDialog"; }
    int ShowModal() override;
    bool Validate() override;
    void BuildSettingsPage() override;
    virtual void BuildOutputFormsPage();

    wxString GetOutputDirectory() const;
    // The file name typed, folder dropped, "html" added when it has no
    // extension.
    wxString GetFileName() const;
    wxString GetPageTitle() const;
    wxString GetPageHeader() const;
    wxString GetPageFooter() const;
    wxString GetOutputFilePath() const;
    wxFileName GetOutputFile() const;

    // The caption (and name) of a form's row.
    static wxString FormRowCaption(const std::u16string& form);

private:
    vxHtmlSettings* HtmlSettings() const { return static_cast<vxHtmlSettings*>(settings); }
};
