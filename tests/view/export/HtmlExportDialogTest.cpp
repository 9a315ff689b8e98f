// The HTML page dialog: the file name, folder and title rows, their checks,
// and the output forms page.
#include <gtest/gtest.h>

#include <wx/ffile.h>

#include "ExportDialogTestSupport.h"
#include "view/export/vxHtmlExportDialog.h"

namespace {

// The dialog over the view's figure: rows edited by `edit`, then OK; the
// messages shown are answered with `answers` and kept in `shown`.
int RunHtml(FigureView& view, vxHtmlSettings& settings, std::function<void(vxHtmlExportDialog&)> edit,
            std::vector<ShownMessage>* shown = nullptr, std::vector<int> answers = {})
{
    vxHtmlExportDialog dialog(nullptr, &view.View(), &settings);
    EXPECT_EQ(dialog.GetTitle(), "Html Export");
    // Starts as neither OK nor Cancel, so a dialog that never ran cannot pass for an answered one.
    int result = wxID_NONE;
    auto run = [&](vxHtmlExportDialog& d) {
        edit(d);
        // OK once; refused, the user gives up with Cancel.
        return PressOk(d) == wxID_OK ? wxID_OK : wxID_CANCEL;
    };
    // wxTEST_DIALOG fails when an expected dialog does not appear, so a message is expected only
    // when an answer is given. Only answers[0] is used, which limits a run to one message.
    if (answers.empty()) {
        wxTEST_DIALOG(result = dialog.ShowModal(), ExpectDialog<vxHtmlExportDialog>(run));
    } else {
        wxTEST_DIALOG(result = dialog.ShowModal(), ExpectDialog<vxHtmlExportDialog>(run),
                      ExpectMessage(answers[0], shown));
    }
    return result;
}

} // namespace

// The edit callback checks the name and path while the dialog is still open, right after the rows
// change; the settings and the remembered folder are checked after OK.
TEST(HtmlExportDialog, TheFileNameRowGivesTheFileOfThePage)
{
    struct Case {
        const char* typed;
        const char* file;
    };
    // Folders typed with the name are dropped, since the directory row decides where the page
    // goes, and .html is added only where there is no extension: /some/where/else/report becomes
    // report.html, while ../up/notes.txt becomes notes.txt.
    const Case cases[] = {{"index", "index.html"},
                          {"page.htm", "page.htm"},
                          {"/some/where/else/report", "report.html"},
                          {"../up/notes.txt", "notes.txt"}};
    ConfigScope config;
    FigureView view;
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fresh for each case, so no file name carries over from the case before; the view and the
        // config are shared by all four.
        vxHtmlSettings settings;
        EXPECT_EQ(RunHtml(view, settings,
                          [&](vxHtmlExportDialog& d) {
                              d.GetGrid().SetPropertyValueString("Output Directory", folder.path);
                              d.GetGrid().SetPropertyValueString("File Name", c.typed);
                              EXPECT_EQ(d.GetFileName(), c.file);
                              EXPECT_EQ(d.GetOutputFilePath(), folder / c.file);
                          }),
                  wxID_OK);
        EXPECT_EQ(settings.outputDirectory.GetFullPath(), folder / c.file);
        EXPECT_EQ(config.store->Read("/Settings/HtmlDialog.OutputDir", ""), folder.path);
    }
}

// Each case gives the dialog one reason to show a message. A refused OK ends in Cancel through
// RunHtml, so the result, title and file name together show whether anything reached the settings.
TEST(HtmlExportDialog, MissingEntriesAreAskedForInOrderAndAnExistingPageBeforeItIsReplaced)
{
    ConfigScope config;
    FigureView view;
    TempFolder folder;
    // A folder remembered does not make a file name.
    config.store->Write("/Settings/HtmlDialog.OutputDir", folder.path);
    // The temporary wxFFile closes at the end of this statement, so page.html is on disk before
    // the first dialog opens.
    wxFFile(folder / "page.html", "w").Write("<html/>");
    struct Case {
        const char* name;
        // Null leaves the row at the remembered folder; an empty string clears it, which brings up
        // the directory message.
        const char* folder;
        const char* title;
        const char* message;
        const char* caption;
        int answer;
        bool accepted;
    };
    const Case cases[] = {
        {"", nullptr, "T", "Please enter a filename for the webpage.", "Export Error", wxOK, false},
        {"p", "", "T", "Please choose an output directory for the webpage.", "Export Error", wxOK, false},
        {"p", nullptr, "", "Please enter a title for the webpage.", "Export Error", wxOK, false},
        {"page", nullptr, "T", "The file page.html already exists.  Do you want to overwrite it?", "Export Warning",
         wxNO, false},
        {"page", nullptr, "T", "The file page.html already exists.  Do you want to overwrite it?", "Export Warning",
         wxYES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        vxHtmlSettings settings;
        // A marker: a refused dialog has to leave it alone, an accepted one replaces it with T.
        settings.title = "old";
        std::vector<ShownMessage> shown;
        const int result = RunHtml(
            view, settings,
            [&](vxHtmlExportDialog& d) {
                // These settings hold no directory yet, so the folder can only come from the
                // config entry written above.
                EXPECT_EQ(d.GetOutputDirectory(), folder.path);
                EXPECT_EQ(d.GetFileName(), "");
                d.GetGrid().SetPropertyValueString("File Name", c.name);
                if (c.folder != nullptr)
                    d.GetGrid().SetPropertyValueString("Output Directory", c.folder);
                d.GetGrid().SetPropertyValueString("Webpage Title", c.title);
            },
            &shown, {c.answer});
        // An assertion rather than an expectation, because shown[0] must not be read when no
        // message came.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_EQ(result, c.accepted ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(settings.title, c.accepted ? "T" : "old");
        // The settings started without a path, so the name stays empty after a refusal; accepted,
        // the typed "page" has become page.html.
        EXPECT_EQ(settings.outputDirectory.GetFullName(), c.accepted ? "page.html" : "");
    }
}

TEST(HtmlExportDialog, TheOutputFormsPageAndTheTexts)
{
    ConfigScope config;
    FigureView view;
    // With the document title empty, the page title is taken from the figure's file name:
    // /figures/triangle.qv gives "triangle".
    view.Doc().SetTitle("");
    view.Doc().SetFilename("/figures/triangle.qv");
    const vxItemShared p = AddPoint(view.Doc(), 0, 0), q = AddPoint(view.Doc(), 3, 0);
    // Of the two distances only h gets a row under [Outputs]; the variable one, a, is absent from
    // the captions, and settings.inputs stays empty.
    AddVariableDistance(view.Doc(), p, q, u"a");
    AddNamedDistance(view.Doc(), p, AddPoint(view.Doc(), 0, 4), u"h");
    TempFolder folder;
    vxHtmlSettings settings;
    // A path in the settings fills the file name row too, unlike a remembered folder; the dialog
    // opens with old.html.
    settings.outputDirectory = wxFileName(folder.path, "old.html");
    settings.header = "first\nsecond";
    EXPECT_EQ(RunHtml(view, settings,
                      [&](vxHtmlExportDialog& d) {
                          const std::vector<std::string> captions = TopCaptions(d.GetGrid());
                          EXPECT_EQ(captions, (std::vector<std::string>{
                                                  "[Html Export Settings]", "Output Directory", "File Name",
                                                  "Webpage Title", "Webpage Header Text", "Webpage Footer Text",
                                                  "[Outputs]", "h", "[Expression Output Forms]",
                                                  "Display Derive input", "Display Maple input",
                                                  "Display MathML input", "Display Mathematica input",
                                                  "Display Maxima input", "Display Mupad input",
                                                  "Display TI-Nspire input", "Display text input"}));
                          EXPECT_EQ(d.GetPageTitle(), "triangle");
                          EXPECT_EQ(d.GetFileName(), "old.html");
                          EXPECT_EQ(d.GetPageHeader(), "first\nsecond");
                          for (const std::string& caption : captions) {
                              // rfind with position 0 can match only at the start, so this picks
                              // the form rows and passes over the headings and text rows.
                              if (caption.rfind("Display ", 0) == 0) {
                                  // The test sets no output forms beforehand, so this pins that
                                  // they start switched on.
                                  EXPECT_TRUE(d.GetGrid().GetPropertyValueAsBool(wxString::FromUTF8(caption))) << caption;
                              }
                          }
                          d.GetGrid().SetPropertyValue("Display Maxima input", false);
                          // The dotted name reaches the "Show in Export" row nested under h, which
                          // is not among the top captions.
                          d.GetGrid().SetPropertyValue("h.Show in Export", false);
                          // The row receives a backslash and an n as two characters; the property
                          // turns them into the real line break expected in settings.footer below.
                          d.GetGrid().SetPropertyValueString("Webpage Footer Text", "bye\\nnow");
                          SaveDialogScreenshot(d, "html_export_dialog");
                      }),
              wxID_OK);
    for (const auto& [form, on] : settings.outputForms)
        EXPECT_EQ(on, form != u"Maxima") << std::string(ToWxString(form).utf8_str());
    EXPECT_EQ(settings.title, "triangle");
    EXPECT_EQ(settings.header, "first\nsecond");
    EXPECT_EQ(settings.footer, "bye\nnow");
    // Asserted first because at() throws when the key is missing.
    ASSERT_EQ(settings.outputs.count(u"h"), 1u);
    EXPECT_FALSE(settings.outputs.at(u"h").shown);
    EXPECT_TRUE(settings.inputs.empty());

    // Cancel keeps every flag.
    const std::map<std::u16string, bool> before = settings.outputForms;
    // A second dialog over the settings just accepted, where Maxima is off and the other forms are
    // on. The edits flip one flag each way, Derive to off and Maxima to on, so a change leaking
    // through Cancel would show in either direction.
    vxHtmlExportDialog dialog(nullptr, &view.View(), &settings);
    wxTEST_DIALOG(dialog.ShowModal(), ExpectDialog<vxHtmlExportDialog>([](vxHtmlExportDialog& d) {
                      d.GetGrid().SetPropertyValue("Display Derive input", false);
                      d.GetGrid().SetPropertyValue("Display Maxima input", true);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(settings.outputForms, before);
}
