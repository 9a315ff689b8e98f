/*
 * Shows the HTML page settings as rows of a property grid and turns the edited rows back into
 * settings. ShowModal loads the remembered values, builds the pages from the settings object and
 * runs the dialog. The getters read rows by caption, so building and reading must use the same
 * caption functions. Validate checks the rows and writes the page fields and form flags, while the
 * output rows are stored by the callback given to RunBuiltPages.
 */
#include "view/export/vxHtmlExportDialog.h"

#include "document/vxDoc.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"

namespace {

wxString FileNameCaption() { return wxGetTranslation("File Name"); }
wxString TitleCaption() { return wxGetTranslation("Webpage Title"); }
wxString HeaderCaption() { return wxGetTranslation("Webpage Header Text"); }
wxString FooterCaption() { return wxGetTranslation("Webpage Footer Text"); }

} // namespace

// The title comes from a static function because the virtual GetDialogTitle would not reach this
// class while the base constructor runs.
vxHtmlExportDialog::vxHtmlExportDialog(wxWindow* parent, vxDrawView* view, vxHtmlSettings* settings)
    : vxExportDialog(parent, view, settings, Title())
{
}

wxString vxHtmlExportDialog::FormRowCaption(const std::u16string& form)
{
    return wxString::Format(wxGetTranslation("Display %s input"), ToWxString(form));
}

int vxHtmlExportDialog::ShowModal()
{
    // Loading comes first, since the rows copy their starting values from the settings when they
    // are built.
    LoadConfig();
    BuildSettingsPage();
    BuildOutputsPage();
    BuildOutputFormsPage();
    return RunBuiltPages([this] { StoreInputsAndOutputs(false); });
}

void vxHtmlExportDialog::BuildSettingsPage()
{
    vxHtmlSettings* html = HtmlSettings();
    if (html->title.empty() && view != nullptr)
        html->title = view->GetDefaultExportName();
    // Despite its name, outputDirectory holds the full path of the page: /out/page.html becomes
    // the folder row "/out" and the file row "page.html".
    const wxFileName location = html->outputDirectory;
    grid.Append(new wxPropertyCategory(wxGetTranslation("Html Export Settings")));
    grid.Append(new wxDirProperty(OutputDirectoryCaption(), OutputDirectoryCaption(),
                                  location.GetPath(wxPATH_GET_VOLUME)));
    grid.Append(new wxStringProperty(FileNameCaption(), FileNameCaption(), location.GetFullName()));
    grid.Append(new wxStringProperty(TitleCaption(), TitleCaption(), html->title));
    wxString header, footer;
    // Line breaks become visible escape sequences in the rows; GetPageHeader and GetPageFooter
    // expand them again.
    wxPropertyGrid::CreateEscapeSequences(header, html->header);
    wxPropertyGrid::CreateEscapeSequences(footer, html->footer);
    grid.Append(new wxLongStringProperty(HeaderCaption(), HeaderCaption(), header));
    grid.Append(new wxLongStringProperty(FooterCaption(), FooterCaption(), footer));
}

void vxHtmlExportDialog::BuildOutputFormsPage()
{
    grid.Append(new wxPropertyCategory(wxGetTranslation("Expression Output Forms")));
    const std::map<std::u16string, bool> forms = HtmlSettings()->outputForms;
    for (const auto& [form, on] : forms)
        grid.Append(new wxBoolProperty(FormRowCaption(form), FormRowCaption(form), on));
}

wxString vxHtmlExportDialog::GetOutputDirectory() const { return RowText(OutputDirectoryCaption()); }

wxString vxHtmlExportDialog::GetFileName() const
{
    // "sub/page" gives "page.html". An empty name gets no extension, so Validate can still
    // recognise it as empty.
    wxFileName file(RowText(FileNameCaption()));
    if (!file.GetName().empty() && !file.HasExt())
        file.SetExt("html");
    return file.GetFullName();
}

wxString vxHtmlExportDialog::GetPageTitle() const { return RowText(TitleCaption()); }

wxString vxHtmlExportDialog::GetPageHeader() const
{
    wxString header;
    wxPropertyGrid::ExpandEscapeSequences(header, RowText(HeaderCaption()));
    return header;
}

wxString vxHtmlExportDialog::GetPageFooter() const
{
    wxString footer;
    wxPropertyGrid::ExpandEscapeSequences(footer, RowText(FooterCaption()));
    return footer;
}

wxString vxHtmlExportDialog::GetOutputFilePath() const { return GetOutputFile().GetFullPath(); }

wxFileName vxHtmlExportDialog::GetOutputFile() const { return wxFileName(GetOutputDirectory(), GetFileName()); }

// The settings are written after the last check, so a missing field or a No to overwriting leaves
// them as they were.
bool vxHtmlExportDialog::Validate()
{
    if (GetFileName().empty()) {
        ShowExportError(wxGetTranslation("Please enter a filename for the webpage."));
        return false;
    }
    if (GetOutputDirectory().empty()) {
        ShowExportError(wxGetTranslation("Please choose an output directory for the webpage."));
        return false;
    }
    if (GetPageTitle().empty()) {
        ShowExportError(wxGetTranslation("Please enter a title for the webpage."));
        return false;
    }
    if (wxFileExists(GetOutputFilePath()) && !AskOverwriteExport(GetFileName()))
        return false;
    vxHtmlSettings* html = HtmlSettings();
    // Joins folder and file name again, the reverse of the split in BuildSettingsPage.
    html->outputDirectory = GetOutputFile();
    html->title = GetPageTitle();
    html->header = GetPageHeader();
    html->footer = GetPageFooter();
    for (auto& [form, on] : html->outputForms)
        on = RowBool(FormRowCaption(form));
    return true;
}
