/*
 * Fills the property rows of the applet export dialogs, reads them back and, once name, folder and
 * overwrite question pass, writes them to the shared settings object. A row's translated caption
 * is also its lookup name, so building and reading must take it from the same source: the caption
 * functions here or GetSettingsRows, which the JavaScript family overrides to change texts and
 * drop rows. In that family the stored configuration is loaded before the rows are built, since
 * they take their first values from the settings, and Validate carries the edited values back.
 */
#include "view/export/vxAppletGeneratorDialogs.h"

#include <climits>

#include <wx/config.h>
#include <wx/filename.h>

#include "document/vxDoc.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxDraggableInputsPage.h"

namespace {

wxString AppletNameCaption() { return wxGetTranslation("Applet Name"); }
wxString AutoScaleCaption() { return wxGetTranslation("Auto-scale"); }
wxString WidthCaption() { return wxGetTranslation("Width"); }
wxString HeightCaption() { return wxGetTranslation("Height"); }
wxString StyleSheetCaption() { return wxGetTranslation("CSS file (optional)"); }

// The long-text rows hold line breaks as escape sequences; the settings hold
// real line feeds.
wxString Escaped(const wxString& text)
{
    wxString escaped;
    wxPropertyGrid::CreateEscapeSequences(escaped, text);
    return escaped;
}

wxString Expanded(const wxString& text)
{
    wxString expanded;
    wxPropertyGrid::ExpandEscapeSequences(expanded, text);
    return expanded;
}

// Row numbers arrive as long, which is 64 bits wide on some platforms. Values out of range stop at
// the nearest limit instead of wrapping, so 3000000000 becomes 2147483647.
std::int32_t ToInt32(long value)
{
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// The path of a file named `file` in `folder`; the name is taken as it is.
wxString PathInFolder(const wxString& folder, const wxString& file)
{
    // DirName treats the whole text as a folder, so its last part is not mistaken for a file name:
    // "/out" and "fig.java" give "/out/fig.java". With no folder the result is the bare file name,
    // a relative path.
    return folder.empty() ? file : wxFileName::DirName(folder).GetPathWithSep() + file;
}

// The name and folder checks shared by the Java dialog and the JavaScript
// family; true when both may be used.
bool CheckNameAndFolder(const wxString& name, const wxString& folder)
{
    // The name is tested first and the first failure ends the check, so the user sees one message
    // at a time.
    if (!IsUsableExportName(name)) {
        ShowExportError(wxGetTranslation("Please enter a name for the applet."));
        return false;
    }
    if (folder.empty()) {
        ShowExportError(wxGetTranslation("Please choose an output directory for the applet."));
        return false;
    }
    return true;
}

} // namespace

bool IsUsableExportName(const wxString& name)
{
    // An empty name ends here too, since the search then finds nothing.
    if (name.find_first_not_of(" \t") == wxString::npos)
        return false;
    // Two dots in a row are refused anywhere in the name: "a..b" fails while "a.b" passes.
    if (name.find("..") != wxString::npos)
        return false;
    for (const wxUniChar c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Takes the document's readable name without its last extension, so "plan.v2.txt" becomes
// "plan.v2". Without a document the result is empty.
wxString vxDrawView::GetDefaultExportName()
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return wxString();
    return wxFileName(wxString(), doc->GetUserReadableName()).GetName();
}

// ---- Java ----

vxJavaAppletGeneratorDialog::vxJavaAppletGeneratorDialog(wxWindow* parent, vxDrawView* view,
                                                         vxExportSettings* settings, const wxString& title)
    : vxExportDialog(parent, view, settings, title)
{
}

void vxJavaAppletGeneratorDialog::BuildSettingsPage()
{
    // The suggested name goes into the settings themselves, not just into the row, so it is there
    // before anything has been validated. A name already set is kept.
    if (settings->name.empty() && view != nullptr)
        settings->name = view->GetDefaultExportName();
    grid.Append(new wxPropertyCategory(wxGetTranslation("Applet Settings")));
    grid.Append(new wxDirProperty(OutputDirectoryCaption(), OutputDirectoryCaption(),
                                  settings->outputDirectory.GetFullPath()));
    grid.Append(new wxStringProperty(AppletNameCaption(), AppletNameCaption(), settings->name));
}

wxString vxJavaAppletGeneratorDialog::GetAppletName() const { return RowText(AppletNameCaption()); }

wxString vxJavaAppletGeneratorDialog::GetOutputDirectory() const { return RowText(OutputDirectoryCaption()); }

wxString vxJavaAppletGeneratorDialog::GetOutputFilePath() const
{
    return PathInFolder(GetOutputDirectory(), GetAppletName() + ".java");
}

bool vxJavaAppletGeneratorDialog::Validate()
{
    if (!CheckNameAndFolder(GetAppletName(), GetOutputDirectory()))
        return false;
    // Nothing is stored until the checks and the overwrite question are passed, so a refusal
    // leaves the settings as they were.
    const wxString path = GetOutputFilePath();
    if (wxFileExists(path) && !AskOverwriteExport(wxFileName(path).GetFullName()))
        return false;
    settings->name = GetAppletName();
    // The two-argument form with an empty file name keeps the last part of the path a folder;
    // wxFileName("/out/figs") alone would take "figs" as the file.
    settings->outputDirectory = wxFileName(GetOutputDirectory(), wxString());
    return true;
}

// ---- Mathematica ----

vxMathematicaAppletGeneratorDialog::vxMathematicaAppletGeneratorDialog(wxWindow* parent, vxDrawView* view,
                                                                       vxExportSettings* settings)
    : vxExportDialog(parent, view, settings, Title())
{
}

// ---- JavaScript, Lua, widget ----

vxJavaScriptGeneratorDialog::vxJavaScriptGeneratorDialog(wxWindow* parent, vxDrawView* view,
                                                         vxExportSettings* settings, const wxString& title)
    : vxExportDialog(parent, view, settings, title)
{
}

int vxJavaScriptGeneratorDialog::ShowModal()
{
    // LoadConfig has to come first: it can change settings that the page builders then read as
    // initial values. The lambda later turns the input rows into settings entries.
    LoadConfig();
    BuildSettingsPage();
    BuildDraggableInputsPage();
    BuildOutputsPage();
    return RunBuiltPages([this] { StoreDraggableInputsAndOutputs(); });
}

vxJavaScriptGeneratorDialog::SettingsRows vxJavaScriptGeneratorDialog::GetSettingsRows()
{
    // The values follow the member order of SettingsRows: dimensions, page, styleSheet, then the
    // captions of name, title, header and footer.
    return {true,
            true,
            true,
            AppletNameCaption(),
            wxGetTranslation("Webpage Title"),
            wxGetTranslation("Webpage Header Text"),
            wxGetTranslation("Webpage Footer Text")};
}

vxJavaScriptGeneratorDialog::SettingsRows vxLuaGeneratorDialog::GetSettingsRows()
{
    // Starts from the JavaScript rows and switches off size, page texts and style sheet. The name
    // caption stays, so GetAppletName still finds its row.
    SettingsRows rows = vxJavaScriptGeneratorDialog::GetSettingsRows();
    rows.dimensions = rows.page = rows.styleSheet = false;
    return rows;
}

vxJavaScriptGeneratorDialog::SettingsRows vxWidgetGeneratorDialog::GetSettingsRows()
{
    return {true,
            true,
            true,
            wxGetTranslation("Widget Name"),
            wxGetTranslation("Widget Title"),
            wxGetTranslation("Widget Header Text"),
            wxGetTranslation("Widget Footer Text")};
}

void vxJavaScriptGeneratorDialog::BuildSettingsPage()
{
    // When the settings object is not a vxAppletSettings the page stays empty; not even the
    // category is added.
    vxAppletSettings* applet = AppletSettings();
    if (applet == nullptr)
        return;
    if (applet->name.empty() && view != nullptr)
        applet->name = view->GetDefaultExportName();
    const SettingsRows rows = GetSettingsRows();
    grid.Append(new wxPropertyCategory(GetSettingsCategory()));
    grid.Append(new wxDirProperty(OutputDirectoryCaption(), OutputDirectoryCaption(),
                                  applet->outputDirectory.GetFullPath()));
    grid.Append(new wxStringProperty(rows.name, rows.name, applet->name));
    grid.Append(new wxBoolProperty(AutoScaleCaption(), AutoScaleCaption(), applet->autoScale));
    if (rows.dimensions) {
        grid.Append(new wxIntProperty(WidthCaption(), WidthCaption(), applet->width));
        grid.Append(new wxIntProperty(HeightCaption(), HeightCaption(), applet->height));
    }
    if (rows.page) {
        grid.Append(new wxStringProperty(rows.title, rows.title, applet->title));
        // A header of two lines, A and B, appears in the row as A\nB. GetPageHeader and
        // GetPageFooter undo this, so both directions have to stay paired.
        grid.Append(new wxLongStringProperty(rows.header, rows.header, Escaped(applet->header)));
        grid.Append(new wxLongStringProperty(rows.footer, rows.footer, Escaped(applet->footer)));
    }
    if (rows.styleSheet)
        grid.Append(new wxFileProperty(StyleSheetCaption(), StyleSheetCaption(), applet->styleSheet.GetFullPath()));
}

// The caption comes through the virtual GetSettingsRows, so the widget dialog reads its "Widget
// Name" row with this same code.
wxString vxJavaScriptGeneratorDialog::GetAppletName() { return RowText(GetSettingsRows().name); }

long vxJavaScriptGeneratorDialog::GetAppletWidth() { return RowInt(WidthCaption()); }

long vxJavaScriptGeneratorDialog::GetAppletHeight() { return RowInt(HeightCaption()); }

wxString vxJavaScriptGeneratorDialog::GetPageTitle() { return RowText(GetSettingsRows().title); }

wxString vxJavaScriptGeneratorDialog::GetPageHeader() { return Expanded(RowText(GetSettingsRows().header)); }

wxString vxJavaScriptGeneratorDialog::GetPageFooter() { return Expanded(RowText(GetSettingsRows().footer)); }

// Validate writes this result back to the settings, so handing out the stored width leaves it
// unchanged although there is no row to read.
long vxLuaGeneratorDialog::GetAppletWidth()
{
    const vxAppletSettings* applet = AppletSettings();
    return applet != nullptr ? applet->width : 0;
}

long vxLuaGeneratorDialog::GetAppletHeight()
{
    const vxAppletSettings* applet = AppletSettings();
    return applet != nullptr ? applet->height : 0;
}

bool vxJavaScriptGeneratorDialog::GetAutoScale() const { return RowBool(AutoScaleCaption()); }

wxString vxJavaScriptGeneratorDialog::GetOutputDirectory() const { return RowText(OutputDirectoryCaption()); }

wxString vxJavaScriptGeneratorDialog::GetStyleSheetPath() const { return RowText(StyleSheetCaption()); }

// The extension comes from a virtual call: the name "clock" ends as "clock.html", "clock.lua" or
// "clock.wdgt".
wxString vxJavaScriptGeneratorDialog::GetOutputFilePath()
{
    return PathInFolder(GetOutputDirectory(), GetAppletName() + GetDefaultExtension());
}

wxString vxJavaScriptGeneratorDialog::GetHtmlFilePath()
{
    return PathInFolder(GetOutputDirectory(), GetAppletName() + ".html");
}

bool vxJavaScriptGeneratorDialog::OutputExists() { return wxFileExists(GetOutputFilePath()); }

// wxFileExists answers false for a folder, so with the inherited test an existing widget would be
// replaced without a question.
bool vxWidgetGeneratorDialog::OutputExists() { return wxDirExists(GetOutputFilePath()); }

bool vxJavaScriptGeneratorDialog::Validate()
{
    if (!CheckNameAndFolder(GetAppletName(), GetOutputDirectory()))
        return false;
    if (OutputExists() && !AskOverwriteExport(wxFileName(GetOutputFilePath()).GetFullName()))
        return false;
    settings->name = GetAppletName();
    settings->outputDirectory = wxFileName(GetOutputDirectory(), wxString());
    // Name and folder are stored for any settings type; the values below need the derived type,
    // which is the same object seen through a cast.
    if (vxAppletSettings* applet = AppletSettings()) {
        applet->autoScale = GetAutoScale();
        applet->width = ToInt32(GetAppletWidth());
        applet->height = ToInt32(GetAppletHeight());
        applet->title = GetPageTitle();
        applet->header = GetPageHeader();
        applet->footer = GetPageFooter();
        // Unlike the output folder this path names a file, so the one-argument form is used, which
        // splits off the last part as the file name.
        applet->styleSheet = wxFileName(GetStyleSheetPath());
    }
    return true;
}

void vxJavaScriptGeneratorDialog::LoadConfig()
{
    vxExportDialog::LoadConfig();
    wxConfigBase* store = wxConfigBase::Get(false);
    vxAppletSettings* applet = AppletSettings();
    // The remembered style sheet fills in just when the settings bring none, so a path already
    // chosen wins. The store can be null because Get(false) does not create a configuration.
    if (store != nullptr && applet != nullptr && applet->styleSheet.GetFullPath().empty())
        applet->styleSheet = wxFileName(store->Read(ConfigKey(".CSSPath"), wxString()));
}

void vxJavaScriptGeneratorDialog::SaveConfig()
{
    vxExportDialog::SaveConfig();
    wxConfigBase* store = wxConfigBase::Get(false);
    // An empty path is written as well, so clearing the row also clears the remembered style
    // sheet.
    if (const vxAppletSettings* applet = AppletSettings(); store != nullptr && applet != nullptr)
        store->Write(ConfigKey(".CSSPath"), applet->styleSheet.GetFullPath());
}
