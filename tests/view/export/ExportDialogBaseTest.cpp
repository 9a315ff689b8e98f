// The dialog base and the applet dialogs: which pages a figure gets, how the
// rows start from the stored settings and go back into them after OK, the
// remembered folders, and the checks before anything would be written.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "ExportDialogTestSupport.h"
#include "view/export/vxAppletGeneratorDialogs.h"

namespace {

// Compares complete rows, so "a.UI Type=Text Box" checks path and value together.
bool Contains(const std::vector<std::string>& rows, const std::string& row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// A figure with one variable a (a distance) and one symbolic measurement.
struct OneVariableFigure {
    // A triangle with corners (0, 0), (3, 0) and (0, 4). The side from p to q is fixed to the
    // variable a and gives the input; the side from q to r is measured under the name h and gives
    // the output.
    explicit OneVariableFigure(FigureView& view)
    {
        vxDoc& doc = view.Doc();
        p = AddPoint(doc, 0, 0);
        q = AddPoint(doc, 3, 0);
        r = AddPoint(doc, 0, 4);
        AddVariableDistance(doc, p, q, u"a");
        measure = AddNamedDistance(doc, q, r, u"h");
    }
    vxItemShared p, q, r, measure;
};

// Returns the name of the figure's single result, whether it is filed as a measurement or as an
// expression, or an empty string if there is none.
std::string OnlyOutputName(vxDoc& doc)
{
    vxDoc::ResultMap measurements, expressions;
    doc.GetCompleteMeasurementsAndExpressions(measurements, expressions);
    // EXPECT is used because a gtest ASSERT returns without a value and can't stand in a function
    // that returns a string. The code below therefore has to cope with two empty maps.
    EXPECT_EQ(measurements.size() + expressions.size(), 1u);
    const auto& map = measurements.empty() ? expressions : measurements;
    return map.empty() ? std::string() : std::string(ToWxString(map.begin()->first).utf8_str());
}

} // namespace

// A result not offered for export (a real-valued one) makes no Outputs page.
TEST(ExportDialogBase, AFigureWithoutVariablesOrExportableResultsHasNeitherPage)
{
    ConfigScope config;
    FigureView view;
    // The last argument makes this a result that isn't offered for export. The figure thus has a
    // result but nothing to put on an Outputs page.
    AddNamedDistance(view.Doc(), AddPoint(view.Doc(), 1, 1), AddPoint(view.Doc(), 2, 3), u"n", false);
    // Proves that the result exists, so that the missing page below is due to the kind of result
    // and not to an empty figure.
    EXPECT_EQ(OnlyOutputName(view.Doc()), "n");
    vxAppletSettings settings;
    vxJavaAppletGeneratorDialog java(nullptr, &view.View(), &settings, "Java Applet Generator");
    RunDialog<vxJavaAppletGeneratorDialog>(java, [](vxJavaAppletGeneratorDialog& d) {
        EXPECT_EQ(TopCaptions(d.GetGrid()),
                  (std::vector<std::string>{"[Applet Settings]", "Output Directory", "Applet Name"}));
        return wxID_CANCEL;
    });
    // This dialog takes no title argument and brings its own. It also has no settings rows, so for
    // this figure its grid is completely empty.
    vxMathematicaAppletGeneratorDialog mathematica(nullptr, &view.View(), &settings);
    EXPECT_EQ(mathematica.GetTitle(), "Mathematica Applet Generator");
    RunDialog<vxMathematicaAppletGeneratorDialog>(mathematica, [](vxMathematicaAppletGeneratorDialog& d) {
        EXPECT_TRUE(TopCaptions(d.GetGrid()).empty());
        return wxID_CANCEL;
    });
}

TEST(ExportDialogBase, VariablesAndExportableResultsGetTheirPagesFromTheStoredEntries)
{
    ConfigScope config;
    FigureView view;
    OneVariableFigure figure(view);
    const std::string output = OnlyOutputName(view.Doc());
    ASSERT_FALSE(output.empty());
    vxAppletSettings settings;
    // Label, kind and visibility all differ from what a fresh row would have, so each row check
    // below proves that the stored entry was read.
    settings.SetInput(vxAppletIOEntry(u"a", u"side", 2, false));
    settings.SetOutput(vxAppletIOEntry(ToU16String(wxString::FromUTF8(output)), u"height", 0, false));
    vxJavaAppletGeneratorDialog dialog(nullptr, &view.View(), &settings, "Java Applet Generator");
    RunDialog<vxJavaAppletGeneratorDialog>(dialog, [&](vxJavaAppletGeneratorDialog& d) {
        const std::vector<std::string> rows = GridRows(d.GetGrid());
        EXPECT_TRUE(Contains(rows, "[Inputs]"));
        EXPECT_TRUE(Contains(rows, "a.Show in Export=False"));
        EXPECT_TRUE(Contains(rows, "a.Label=side"));
        EXPECT_TRUE(Contains(rows, "a.UI Type=Text Box"));
        EXPECT_TRUE(Contains(rows, "[Outputs]"));
        // The rows of an output start with its name, which is taken from the document here instead
        // of being written out a second time.
        EXPECT_TRUE(Contains(rows, output + ".Label=height"));
        EXPECT_TRUE(Contains(rows, output + ".Show in Export=False"));
        SaveDialogScreenshot(d, "java_applet_dialog");
        return wxID_CANCEL;
    });
}

// Java and Mathematica offer no "Draggable": a stored 4 shows as Slider and
// comes back as 1; any caption but "Slider" stores 2.
TEST(ExportDialogBase, ThePlainInputsPageStoresSliderOrTextBox)
{
    // One round: the kind stored beforehand, the caption it must show, an optional choice, and the
    // kind expected after OK.
    struct Case {
        const char* dialog;
        int stored;
        const char* choose;  // null: leave as shown
        const char* shown;
        int expected;
    };
    // Trace of the fourth case: a stored 2 shows as Text Box, Slider is chosen, and OK stores 1.
    // In the last case a stored 0 shows as Slider, so OK without any choice turns it into 1.
    const Case cases[] = {
        {"java", 4, nullptr, "Slider", 1},      {"mathematica", 4, nullptr, "Slider", 1},
        {"java", 1, "Text Box", "Slider", 2},   {"mathematica", 2, "Slider", "Text Box", 1},
        {"java", 0, nullptr, "Slider", 1},
    };
    ConfigScope config;
    FigureView view;
    OneVariableFigure figure(view);
    for (const Case& c : cases) {
        // Two dialogs run through the same checks; the trace says which case a failure belongs to.
        SCOPED_TRACE(std::string(c.dialog) + " stored " + std::to_string(c.stored));
        vxAppletSettings settings;
        settings.name = "t";
        // The Java dialog refuses OK without a folder, and then nothing would be stored to
        // compare.
        settings.outputDirectory = wxFileName(wxFileName::GetTempDir(), "");
        settings.SetInput(vxAppletIOEntry(u"a", u"A", c.stored, true));
        // Takes the common base class, so the same steps serve both dialogs.
        auto edit = [&](vxExportDialog& d) {
            EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("a.UI Type"), c.shown);
            if (c.choose != nullptr)
                d.GetGrid().SetPropertyValueString("a.UI Type", c.choose);
            return PressOk(d);
        };
        int result;
        // The conversion to std::string matters: comparing two const char* with == would compare
        // addresses, not text.
        if (std::string(c.dialog) == "java") {
            vxJavaAppletGeneratorDialog d(nullptr, &view.View(), &settings, "Java");
            result = RunDialog<vxJavaAppletGeneratorDialog>(d, edit);
        } else {
            vxMathematicaAppletGeneratorDialog d(nullptr, &view.View(), &settings);
            result = RunDialog<vxMathematicaAppletGeneratorDialog>(d, edit);
        }
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(settings.inputs.at(u"a").uiType, c.expected);
        // Changing the kind must leave the label alone.
        EXPECT_EQ(settings.inputs.at(u"a").label, u"A");
    }
}

TEST(ExportDialogBase, OkStoresSwitchedOffOutputsAndKeepsEntriesOfDeletedVariables)
{
    ConfigScope config;
    FigureView view;
    OneVariableFigure figure(view);
    const wxString output = wxString::FromUTF8(OnlyOutputName(view.Doc()));
    vxAppletSettings settings;
    // No variable of the figure has this name. The plain inputs page keeps such an entry, whereas
    // OK in the JavaScript dialog empties the tables first.
    settings.SetInput(vxAppletIOEntry(u"gone", u"deleted variable", 1, true));
    // Neither a name nor a folder is set. This dialog has no rows for them, and its OK goes
    // through all the same.
    vxMathematicaAppletGeneratorDialog dialog(nullptr, &view.View(), &settings);
    EXPECT_EQ(RunDialog<vxMathematicaAppletGeneratorDialog>(dialog,
                                                      [&](vxMathematicaAppletGeneratorDialog& d) {
                                                          d.GetGrid().SetPropertyValue(
                                                              output + ".Show in Export", false);
                                                          d.GetGrid().SetPropertyValue("a.Label", "side a");
                                                          return PressOk(d);
                                                      }),
              wxID_OK);
    // A switched-off output is still stored, so the choice survives the next opening. Looking it
    // up with at() makes the test fail by exception if it was left out.
    const vxAppletIOEntry& out = settings.outputs.at(ToU16String(output));
    EXPECT_FALSE(out.shown);
    // Outputs have no choice of control; their kind is 0. The label was not edited and falls back
    // to the name of the result.
    EXPECT_EQ(out.uiType, 0);
    EXPECT_EQ(out.label, ToU16String(output));
    EXPECT_EQ(settings.inputs.at(u"a").label, u"side a");
    EXPECT_EQ(settings.inputs.at(u"gone").label, u"deleted variable");
}

TEST(ExportDialogBase, TheOutputFolderIsRememberedPerKindAndNeverOverridesAStoredOne)
{
    ConfigScope config;
    // The two kinds get different folders, so a dialog that read the other one's key would be
    // noticed.
    config.store->Write("/Settings/JavaDialog.OutputDir", "/remembered/java");
    config.store->Write("/Settings/MathematicaDialog.OutputDir", "/remembered/mathematica");
    FigureView view;
    struct Case {
        const char* stored;
        const char* shown;
    };
    // With an empty stored folder the remembered one is used, and it is shown with a closing
    // separator: "/remembered/java" becomes "/remembered/java/". A stored folder wins over the
    // remembered one.
    for (const Case& c : {Case{"", "/remembered/java/"}, Case{"/own/folder/", "/own/folder/"}}) {
        vxAppletSettings settings;
        settings.outputDirectory = wxFileName(c.stored, "");
        vxJavaAppletGeneratorDialog dialog(nullptr, &view.View(), &settings, "Java");
        RunDialog<vxJavaAppletGeneratorDialog>(dialog, [&](vxJavaAppletGeneratorDialog& d) {
            EXPECT_EQ(d.GetOutputDirectory(), c.shown);
            return wxID_CANCEL;
        });
    }
    // OK writes the folder without its trailing separator under the kind's key.
    TempFolder folder;
    vxAppletSettings settings;
    vxJavaAppletGeneratorDialog dialog(nullptr, &view.View(), &settings, "Java");
    RunDialog<vxJavaAppletGeneratorDialog>(dialog, [&](vxJavaAppletGeneratorDialog& d) {
        // Entered with a closing slash, so that the check on the remembered value shows it being
        // dropped.
        d.GetGrid().SetPropertyValueString("Output Directory", folder.path + "/");
        return PressOk(d);
    });
    EXPECT_EQ(config.store->Read("/Settings/JavaDialog.OutputDir", ""), folder.path);
    // OK in the Java dialog must leave the folder of the other kind as it was.
    EXPECT_EQ(config.store->Read("/Settings/MathematicaDialog.OutputDir", ""), "/remembered/mathematica");
    EXPECT_EQ(settings.outputDirectory.GetPath(), folder.path);
    // The folder has to be stored as a pure directory. If its last part were taken for a file
    // name, GetPath would return the parent.
    EXPECT_TRUE(settings.outputDirectory.GetFullName().empty());
}

TEST(AppletDialogs, TheDefaultNameIsTheFiguresNameWithoutFolderOrExtension)
{
    ConfigScope config;
    FigureView view;
    vxDoc& doc = view.Doc();
    // The expected value is derived from the document's readable name, since the name of an
    // unsaved figure isn't fixed here. It must not be empty, or the comparison would prove little.
    const wxString unnamed = wxFileName(doc.GetUserReadableName()).GetName();
    EXPECT_FALSE(unnamed.empty());
    EXPECT_EQ(view.View().GetDefaultExportName(), unnamed);
    // With the title emptied, the name comes from the file: "/some/folder/triangle.qv" loses its
    // folder and its extension and gives "triangle".
    doc.SetTitle("");
    doc.SetFilename("/some/folder/triangle.qv");
    EXPECT_EQ(view.View().GetDefaultExportName(), "triangle");

    vxAppletSettings settings;
    vxJavaAppletGeneratorDialog java(nullptr, &view.View(), &settings, "Java");
    RunDialog<vxJavaAppletGeneratorDialog>(java, [](vxJavaAppletGeneratorDialog& d) {
        // The settings hold no name, so the dialog starts with the default export name.
        EXPECT_EQ(d.GetAppletName(), "triangle");
        return wxID_CANCEL;
    });
    vxAppletSettings named;
    // A name already in the settings takes precedence over the default "triangle".
    named.name = "kept";
    vxWidgetGeneratorDialog widget(nullptr, &view.View(), &named, "Widget");
    RunDialog<vxWidgetGeneratorDialog>(widget, [](vxWidgetGeneratorDialog& d) {
        EXPECT_EQ(d.GetAppletName(), "kept");
        // The widget dialog calls this row "Widget Name"; GetAppletName still returns its value.
        EXPECT_FALSE(HasRow(d.GetGrid(), "Applet Name"));
        return wxID_CANCEL;
    });
}

// Missing or unusable names and folders are refused with the name or folder
// message and the dialog stays open; a name that would leave the folder is
// refused like an empty one.
TEST(AppletDialogs, ANameOrFolderThatWouldFailKeepsTheDialogOpen)
{
    // When folder is false the directory row is emptied, so the name passes and the second check
    // is the one that fails.
    struct Case {
        const char* name;
        bool folder;
        const char* message;
    };
    const char* nameMessage = "Please enter a name for the applet.";
    // Besides the empty and the blank name these are separators of both styles, a control
    // character and "..", which has no separator but would still lead out of the folder. "fine"
    // passes the name check and fails on the folder.
    const Case cases[] = {
        {"", true, nameMessage},        {"   ", true, nameMessage},   {"../escape", true, nameMessage},
        {"sub/dir", true, nameMessage}, {"back\\slash", true, nameMessage}, {"tab\there", true, nameMessage},
        {"..", true, nameMessage},      {"fine", false, "Please choose an output directory for the applet."},
    };
    ConfigScope config;
    FigureView view;
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four dialogs must refuse alike, so every case runs through each of them.
        for (int kind = 0; kind < 4; ++kind) {
            vxAppletSettings settings;
            settings.name = "before";
            std::unique_ptr<vxExportDialog> dialog;
            // The widget dialog has a different caption for this row; with the wrong one the name
            // would never reach the grid.
            wxString nameRow = "Applet Name";
            switch (kind) {
            case 0: dialog = std::make_unique<vxJavaAppletGeneratorDialog>(nullptr, &view.View(), &settings, "J"); break;
            case 1: dialog = std::make_unique<vxJavaScriptGeneratorDialog>(nullptr, &view.View(), &settings, "S"); break;
            case 2: dialog = std::make_unique<vxLuaGeneratorDialog>(nullptr, &view.View(), &settings, "L"); break;
            default:
                dialog = std::make_unique<vxWidgetGeneratorDialog>(nullptr, &view.View(), &settings, "W");
                nameRow = "Widget Name";
            }
            std::vector<ShownMessage> shown;
            // Starts with a value that isn't expected at the end, so the check for wxID_CANCEL
            // passes only if the dialog really ran and returned.
            int result = wxID_NONE;
            // The message box opens inside PressOk, while the dialog is still modal. The
            // expectations therefore stand in the order dialog, then message.
            wxTEST_DIALOG(result = dialog->ShowModal(), ExpectDialog<vxExportDialog>([&](vxExportDialog& d) {
                              d.GetGrid().SetPropertyValueString(nameRow, wxString::FromUTF8(c.name));
                              d.GetGrid().SetPropertyValueString("Output Directory", c.folder ? folder.path : "");
                              // wxID_NONE means that OK didn't close the dialog. The callback then
                              // ends it with Cancel, as it would otherwise stay open.
                              EXPECT_EQ(PressOk(d), wxID_NONE);
                              return wxID_CANCEL;
                          }),
                          ExpectMessage(wxOK, &shown));
            EXPECT_EQ(result, wxID_CANCEL);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].message, c.message);
            EXPECT_EQ(shown[0].caption, "Export Error");
            // The refused name was in the grid but must not reach the settings, and no input may
            // have been stored either: the checks come before anything is written back.
            EXPECT_EQ(settings.name, "before");
            EXPECT_TRUE(settings.inputs.empty());
        }
    }
    // Spaces and dots inside a name are allowed; it is ".." as a whole that is refused, not the
    // dot.
    EXPECT_TRUE(IsUsableExportName("triangle 2"));
    EXPECT_TRUE(IsUsableExportName("a.b"));
}

TEST(AppletDialogs, AnExistingOutputIsAskedAboutByItsFileNameAndNoKeepsEverything)
{
    ConfigScope config;
    FigureView view;
    TempFolder folder;
    // The temporary wxFFile closes at the end of the statement, so the file is complete on disk
    // before a dialog looks for it.
    wxFFile(folder / "triangle.html", "w").Write("<html/>");
    // An ordinary file with the bundle's name, next to a real directory bundle.wdgt. The widget
    // dialog asks about the directory but not about this file.
    wxFFile(folder / "plain.wdgt", "w").Write("not a bundle");
    wxFileName::Mkdir(folder / "bundle.wdgt");

    struct Case {
        int kind;  // 1 JavaScript, 3 widget
        const char* name;
        bool asked;
        const char* file;
    };
    // Each kind has one name that leads to the question and one that doesn't. The file given is
    // the bare name the message must contain, without its folder.
    const Case cases[] = {{1, "triangle", true, "triangle.html"},
                          {3, "plain", false, ""},
                          {3, "bundle", true, "bundle.wdgt"},
                          {1, "other", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int answer : {wxNO, wxYES}) {
            // Where no question is asked there is nothing to answer, so one round is enough.
            if (!c.asked && answer == wxNO)
                continue;
            vxAppletSettings settings;
            settings.name = c.name;
            settings.title = "old title";
            settings.outputDirectory = wxFileName(folder.path, "");
            const vxAppletSettings before = settings;
            // The widget dialog derives from the JavaScript one, so one pointer and one expected
            // dialog type cover both.
            std::unique_ptr<vxJavaScriptGeneratorDialog> dialog;
            if (c.kind == 1)
                dialog = std::make_unique<vxJavaScriptGeneratorDialog>(nullptr, &view.View(), &settings, "S");
            else
                dialog = std::make_unique<vxWidgetGeneratorDialog>(nullptr, &view.View(), &settings, "W");
            std::vector<ShownMessage> shown;
            int pressed = wxID_NONE;
            auto run = [&](vxJavaScriptGeneratorDialog& d) {
                // The new title serves as a marker: whether it reaches the settings shows if OK
                // was carried out.
                d.GetGrid().SetPropertyValueString(c.kind == 1 ? "Webpage Title" : "Widget Title", "new title");
                // Kept outside the callback, because after a No the dialog is closed with Cancel
                // and its result no longer tells what OK did.
                pressed = PressOk(d);
                return pressed == wxID_OK ? wxID_OK : wxID_CANCEL;
            };
            if (c.asked) {
                // The question appears while PressOk runs, so it is expected after the dialog. The
                // answer given here is what the message box returns.
                wxTEST_DIALOG(dialog->ShowModal(), ExpectDialog<vxJavaScriptGeneratorDialog>(run),
                              ExpectMessage(answer, &shown));
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].message, wxString::Format("The file %s already exists.  Do you want to "
                                                             "overwrite it?",
                                                             c.file));
                EXPECT_EQ(shown[0].caption, "Export Warning");
                // Tested as a bit mask, since the style may carry an icon or other flags besides
                // the buttons.
                EXPECT_TRUE(shown[0].style & wxYES_NO);
            } else {
                // No message is expected in this branch, so an unwanted question would fail the
                // test.
                wxTEST_DIALOG(dialog->ShowModal(), ExpectDialog<vxJavaScriptGeneratorDialog>(run));
            }
            // For "triangle" answered with No this is false: the dialog stays open and the old
            // title remains. With Yes, or when nothing was asked, the new title is stored.
            const bool accepted = !c.asked || answer == wxYES;
            EXPECT_EQ(pressed, accepted ? wxID_OK : wxID_NONE);
            EXPECT_EQ(settings.title, accepted ? "new title" : "old title");
        }
    }
}

TEST(AppletDialogs, TheLuaDialogKeepsTheSizeAndEmptiesThePageTexts)
{
    ConfigScope config;
    FigureView view;
    TempFolder folder;
    vxAppletSettings settings;
    settings.name = "app";
    settings.outputDirectory = wxFileName(folder.path, "");
    // Neither value has a row in this dialog, so they can only survive if OK leaves them alone.
    settings.width = 500;
    settings.height = 260;
    settings.autoScale = true;
    // The page texts and the style sheet have no rows either, but unlike the size they must come
    // out empty, so they all start filled.
    settings.title = "Title";
    settings.header = "Head\nsecond";
    settings.footer = "Foot";
    settings.styleSheet = wxFileName("/styles/page.css");
    vxLuaGeneratorDialog dialog(nullptr, &view.View(), &settings, "Lua App Generator");
    EXPECT_EQ(RunDialog<vxLuaGeneratorDialog>(dialog,
                                        [](vxLuaGeneratorDialog& d) {
                                            EXPECT_EQ(TopCaptions(d.GetGrid()),
                                                      (std::vector<std::string>{"[Applet Settings]",
                                                                                "Output Directory", "Applet Name",
                                                                                "Auto-scale"}));
                                            // The one visible setting that is changed here; it
                                            // shows that OK did write the rows back and that the
                                            // unchanged size isn't due to a skipped step.
                                            d.GetGrid().SetPropertyValue("Auto-scale", false);
                                            SaveDialogScreenshot(d, "lua_app_dialog");
                                            return PressOk(d);
                                        }),
              wxID_OK);
    EXPECT_EQ(settings.width, 500);
    EXPECT_EQ(settings.height, 260);
    EXPECT_FALSE(settings.autoScale);
    EXPECT_TRUE(settings.title.empty());
    EXPECT_TRUE(settings.header.empty());
    EXPECT_TRUE(settings.footer.empty());
    EXPECT_TRUE(settings.styleSheet.GetFullPath().empty());
    // Its empty style sheet is what it remembers.
    EXPECT_EQ(config.store->Read("/Settings/LuaDialog.CSSPath", "unset"), "");
    EXPECT_EQ(config.store->Read("/Settings/LuaDialog.OutputDir", ""), folder.path);
}

TEST(AppletDialogs, TheJavaScriptRowsGoBackIntoTheSettingsAsEntered)
{
    ConfigScope config;
    // The settings hold no style sheet of their own, so this remembered one must appear in the row
    // and be stored by OK.
    config.store->Write("/Settings/JavaScriptDialog.CSSPath", "/remembered/style.css");
    FigureView view;
    TempFolder folder;
    vxAppletSettings settings;
    settings.name = "page";
    settings.header = "Line one\nLine two";
    vxJavaScriptGeneratorDialog dialog(nullptr, &view.View(), &settings, "JavaScript Applet Generator");
    EXPECT_EQ(RunDialog<vxJavaScriptGeneratorDialog>(dialog,
                                               [&](vxJavaScriptGeneratorDialog& d) {
                                                   wxPropertyGrid& grid = d.GetGrid();
                                                   EXPECT_EQ(TopCaptions(grid),
                                                             (std::vector<std::string>{
                                                                 "[Applet Settings]", "Output Directory",
                                                                 "Applet Name", "Auto-scale", "Width", "Height",
                                                                 "Webpage Title", "Webpage Header Text",
                                                                 "Webpage Footer Text", "CSS file (optional)"}));
                                                   EXPECT_EQ(d.GetStyleSheetPath(), "/remembered/style.css");
                                                   // The header is read back with a real line break,
                                                   // whatever form the grid uses to show it on one
                                                   // line.
                                                   EXPECT_EQ(d.GetPageHeader(), "Line one\nLine two");
                                                   grid.SetPropertyValueString("Output Directory", folder.path);
                                                   // Zero and a very large height are entered to show
                                                   // that the dialog takes both numbers as they are,
                                                   // without forcing them into a range.
                                                   grid.SetPropertyValue("Width", 0);
                                                   grid.SetPropertyValue("Height", 100000);
                                                   grid.SetPropertyValueString("Webpage Title", "T");
                                                   grid.SetPropertyValueString("Webpage Footer Text",
                                                                               "end\\nof page");
                                                   // Both paths follow the rows as they stand now: the
                                                   // folder was entered a moment ago and OK hasn't been
                                                   // pressed yet. For this dialog the output is the
                                                   // HTML page itself, so the two are equal.
                                                   EXPECT_EQ(d.GetOutputFilePath(), folder / "page.html");
                                                   EXPECT_EQ(d.GetHtmlFilePath(), folder / "page.html");
                                                   SaveDialogScreenshot(d, "javascript_applet_dialog");
                                                   return PressOk(d);
                                               }),
              wxID_OK);
    EXPECT_EQ(settings.width, 0);
    EXPECT_EQ(settings.height, 100000);
    EXPECT_EQ(settings.title, "T");
    EXPECT_EQ(settings.header, "Line one\nLine two");
    EXPECT_EQ(settings.footer, "end\nof page");
    // The remembered path has become a stored one, though nobody touched the row.
    EXPECT_EQ(settings.styleSheet.GetFullPath(), "/remembered/style.css");
    EXPECT_EQ(settings.outputDirectory.GetPath(), folder.path);
    EXPECT_EQ(config.store->Read("/Settings/JavaScriptDialog.CSSPath", ""), "/remembered/style.css");

    // Uses the settings the first dialog has just filled, so folder and name needn't be entered
    // again.
    vxWidgetGeneratorDialog widget(nullptr, &view.View(), &settings, "OS X Dashboard Widget Generator");
    RunDialog<vxWidgetGeneratorDialog>(widget, [&](vxWidgetGeneratorDialog& d) {
        EXPECT_EQ(TopCaptions(d.GetGrid()),
                  (std::vector<std::string>{"[Widget Settings]", "Output Directory", "Widget Name", "Auto-scale",
                                            "Width", "Height", "Widget Title", "Widget Header Text",
                                            "Widget Footer Text", "CSS file (optional)"}));
        // Here the two paths differ: the output is the bundle page.wdgt, while the HTML path
        // remains page.html in the same folder.
        EXPECT_EQ(d.GetOutputFilePath(), folder / "page.wdgt");
        EXPECT_EQ(d.GetHtmlFilePath(), folder / "page.html");
        SaveDialogScreenshot(d, "widget_dialog");
        return wxID_CANCEL;
    });
}
