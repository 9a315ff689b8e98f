// The export settings through the figure file: settings edited in each
// dialog, saved, reopened and shown again; the file sections as they were
// written before; and Cancel leaving the settings as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <wx/ffile.h>

#include "ExportDialogTestSupport.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "view/export/vxAppletGeneratorDialogs.h"
#include "view/export/vxHtmlExportDialog.h"

namespace {

// Everything a settings object holds that a user sees or a file keeps.
std::string Describe(const vxExportSettings& s)
{
    // Everything goes into one string so that a single EXPECT_EQ compares whole settings and
    // prints both sides readably. The base class part comes first; the two casts below then add
    // what only the applet or only the HTML settings hold. A new field that should survive saving
    // has to be added here, or the tests will not notice its loss.
    std::string text = "name=" + std::string(s.name.utf8_str()) + " path=" +
                       std::string(s.outputDirectory.GetFullPath().utf8_str()) + "\n";
    // An input with key r, label radius, type 2 and hidden becomes "r:radius,2,0".
    for (const AppletIOMap* table : {&s.inputs, &s.outputs})
        for (const auto& [key, e] : *table)
            text += std::string(ToWxString(key).utf8_str()) + ":" + std::string(ToWxString(e.label).utf8_str()) +
                    "," + std::to_string(e.uiType) + "," + std::to_string(e.shown) + "\n";
    if (const auto* a = dynamic_cast<const vxAppletSettings*>(&s))
        text += "auto=" + std::to_string(a->autoScale) + " size=" + std::to_string(a->width) + "x" +
                std::to_string(a->height) + " title=" + std::string(a->title.utf8_str()) +
                " header=" + std::string(a->header.utf8_str()) + " footer=" + std::string(a->footer.utf8_str()) +
                " css=" + std::string(a->styleSheet.GetFullPath().utf8_str()) + "\n";
    if (const auto* h = dynamic_cast<const vxHtmlSettings*>(&s)) {
        text += "title=" + std::string(h->title.utf8_str()) + " header=" + std::string(h->header.utf8_str()) +
                " footer=" + std::string(h->footer.utf8_str()) + " forms=";
        // One digit per form, in the table's order and without its name: a form switched off
        // changes a single digit, a form missing from the table shortens the string.
        for (const auto& [form, on] : h->outputForms)
            text += on ? "1" : "0";
        text += "\n";
    }
    return text;
}

// A figure with variables a and b fixing a point, t driving a point on a
// circle, a plain variable r, a function f and a result h.
void BuildFigure(vxDoc& doc)
{
    // The names matter as much as the shapes: the edits in Kinds address rows such as "a.Label",
    // "t.UI Type" and "h.Show in Export", so a variable renamed here must be renamed there too.
    const vxItemShared p = AddPoint(doc, 1, 2);
    // Fixing one point by both variables is what the row "a, b.Draggable" in the lua edit refers
    // to.
    FixCoordinates(doc, p, u"(a, b)");
    const vxItemShared centre = AddPoint(doc, 5, 0), rim = AddPoint(doc, 7, 0);
    const vxItemShared circle = AddCircleThrough(doc, centre, rim);
    PlaceProportional(doc, circle, AddPoint(doc, 5, 2), u"t");
    const vxItemShared q = AddPoint(doc, 0, 6), s = AddPoint(doc, 3, 6);
    AddVariableDistance(doc, q, s, u"r");
    // f occurs only in this expression, as a call; the javascript edit sets its row to a multiline
    // text box.
    AddVariableDistance(doc, centre, q, u"f(2)+1");
    AddNamedDistance(doc, rim, s, u"h");
}

using Edit = std::function<void(vxExportDialog&)>;

// One dialog kind over a settings object of the document.
struct Kind {
    // Also the stem of the folders the round trip creates, such as java_1, and the trace text. It
    // must therefore be unique in the list and usable as a file name.
    const char* name;
    // Chooses between the document's two settings objects, in SettingsOf as well as in RunOnCopy.
    bool html;
    // The settings pointer has the base type but must point to the class that html announces,
    // because the HTML entry casts it down without a check.
    std::function<std::unique_ptr<vxExportDialog>(vxDrawView*, vxExportSettings*)> make;
    Edit edit;
};

std::vector<Kind> Kinds(const wxString& folder)
{
    // Both lambdas capture by value because the edits run after this function has returned. The
    // name row is a parameter since the widget dialog calls it "Widget Name" and the others that
    // use this helper call it "Applet Name".
    auto common = [folder](const char* nameRow, const char* name) {
        return [=](vxExportDialog& d) {
            d.GetGrid().SetPropertyValueString("Output Directory", folder);
            d.GetGrid().SetPropertyValueString(nameRow, name);
        };
    };
    return {
        {"java", false,
         [](vxDrawView* v, vxExportSettings* s) {
             return std::make_unique<vxJavaAppletGeneratorDialog>(nullptr, v, s, "Java Applet Generator");
         },
         [common](vxExportDialog& d) {
             common("Applet Name", "java applet")(d);
             d.GetGrid().SetPropertyValueString("r.UI Type", "Text Box");
             // Angle brackets, ampersand and quotes have a meaning in XML, so this label only
             // comes back whole if writing and reading agree on the escapes.
             d.GetGrid().SetPropertyValueString("a.Label", "side <a> & \"b\"");
         }},
        {"mathematica", false,
         [](vxDrawView* v, vxExportSettings* s) {
             return std::make_unique<vxMathematicaAppletGeneratorDialog>(nullptr, v, s);
         },
         [](vxExportDialog& d) {
             // Neither folder nor name is set for this kind, and its OK must be accepted all the
             // same.
             d.GetGrid().SetPropertyValue("h.Show in Export", false);
             d.GetGrid().SetPropertyValueString("t.Label", "time");
             // Taken after the edits and while the dialog is still up, so the picture shows the
             // changed rows.
             SaveDialogScreenshot(d, "mathematica_applet_dialog");
         }},
        {"javascript", false,
         [](vxDrawView* v, vxExportSettings* s) {
             return std::make_unique<vxJavaScriptGeneratorDialog>(nullptr, v, s, "JavaScript Applet Generator");
         },
         [common](vxExportDialog& d) {
             common("Applet Name", "page")(d);
             d.GetGrid().SetPropertyValueString("t.UI Type", "Draggable");
             d.GetGrid().SetPropertyValueString("f.UI Type", "Multiline Text Box");
             // The row receives a backslash and an n as two characters, not a line break.
             d.GetGrid().SetPropertyValueString("Webpage Header Text", "Top\\nline two");
             // Differs from the default of 350, so a width lost on the way through the file shows
             // up in the comparison.
             d.GetGrid().SetPropertyValue("Width", 640);
         }},
        {"lua", false,
         [](vxDrawView* v, vxExportSettings* s) {
             return std::make_unique<vxLuaGeneratorDialog>(nullptr, v, s, "Lua App Generator");
         },
         [common](vxExportDialog& d) {
             common("Applet Name", "app")(d);
             d.GetGrid().SetPropertyValue("a, b.Draggable", false);
             // The default is true, so only a stored value can bring false back.
             d.GetGrid().SetPropertyValue("Auto-scale", false);
         }},
        {"widget", false,
         [](vxDrawView* v, vxExportSettings* s) {
             return std::make_unique<vxWidgetGeneratorDialog>(nullptr, v, s, "OS X Dashboard Widget Generator");
         },
         [common](vxExportDialog& d) {
             common("Widget Name", "widget")(d);
             d.GetGrid().SetPropertyValueString("Widget Footer Text", "bye");
             d.GetGrid().SetPropertyValueString("r.Label", "radius");
         }},
        {"html", true,
         [](vxDrawView* v, vxExportSettings* s) {
             // The cast holds because RunOnCopy passes its HTML copy whenever html is set, and the
             // random test does the same.
             return std::make_unique<vxHtmlExportDialog>(nullptr, v, static_cast<vxHtmlSettings*>(s));
         },
         [folder](vxExportDialog& d) {
             d.GetGrid().SetPropertyValueString("Output Directory", folder);
             d.GetGrid().SetPropertyValueString("File Name", "report");
             d.GetGrid().SetPropertyValueString("Webpage Header Text", "Kopf\\nzweite Zeile \u00e9");
             d.GetGrid().SetPropertyValue("Display Mupad input", false);
         }},
    };
}

// The settings of the document the kind edits.
vxExportSettings& SettingsOf(vxDoc& doc, const Kind& kind)
{
    // The cast gives both branches one type, so the result is a reference to the document's own
    // object and not a temporary.
    return kind.html ? static_cast<vxExportSettings&>(doc.GetHtmlSettings()) : doc.GetAppletSettings();
}

// As an export command runs a dialog: on a copy, assigned back after OK.
int RunOnCopy(FigureView& view, const Kind& kind, const Edit& edit, bool ok)
{
    // Both objects are copied although a kind uses just one of them. They are declared before the
    // dialog so that they outlive it, as the dialog works through a pointer to one of them.
    vxAppletSettings applet = view.Doc().GetAppletSettings();
    vxHtmlSettings html = view.Doc().GetHtmlSettings();
    vxExportSettings* copy = kind.html ? static_cast<vxExportSettings*>(&html) : &applet;
    std::unique_ptr<vxExportDialog> dialog = kind.make(&view.View(), copy);
    int result = wxID_NONE;
    // The lambda plays the user: it edits the rows, and what it returns becomes the result of
    // ShowModal. PressOk yields wxID_NONE when the dialog refuses the OK, so a refused edit
    // reaches the caller as something other than wxID_OK.
    wxTEST_DIALOG(result = dialog->ShowModal(), ExpectDialog<vxExportDialog>([&](vxExportDialog& d) {
                      edit(d);
                      return ok ? PressOk(d) : wxID_CANCEL;
                  }));
    // The assignment goes through the concrete objects. Assigning through the base class pointer
    // would carry over only the base part and drop fields such as the width or the output forms.
    if (result == wxID_OK) {
        if (kind.html)
            view.Doc().GetHtmlSettings() = html;
        else
            view.Doc().GetAppletSettings() = applet;
    }
    return result;
}

// The rows a dialog of the kind shows for the document, without changing it.
std::vector<std::string> RowsShown(FigureView& view, const Kind& kind)
{
    std::vector<std::string> rows;
    // The rows are read inside the callback, while the dialog and its grid exist. Passing false
    // ends the dialog with Cancel, so nothing is assigned back to the document.
    RunOnCopy(view, kind, [&](vxExportDialog& d) { rows = GridRows(d.GetGrid()); }, false);
    return rows;
}

std::string FileBytes(const wxString& path)
{
    std::string bytes;
    // Binary mode keeps line endings as they are on disk, which the byte comparison needs.
    wxFFile file(path, "rb");
    wxFileOffset length = file.Length();
    bytes.resize(static_cast<std::size_t>(length));
    // An empty file skips the read and gives an empty string.
    if (length > 0)
        file.Read(bytes.data(), bytes.size());
    return bytes;
}

std::u16string FileText(vxDoc& doc)
{
    std::u16string text;
    // Writes to memory with no file name involved. For a new vxDoc this gives a complete figure
    // text whose settings the tests below can cut out or replace.
    vxFigureSnapshotIO().WriteFile(doc, text);
    return text;
}

// The part of the text from the applet settings to the end of the HTML settings.
std::u16string SettingsSections(const std::u16string& text)
{
    const std::size_t begin = text.find(u"<applet_settings");
    // The HTML element has two forms. With entries inside it ends in its closing tag, whose 16
    // characters are added to the position; without entries it closes itself, and the 2 characters
    // of "/>" are added instead.
    std::size_t end = text.find(u"</html_settings>");
    if (end != std::u16string::npos)
        end += 16;
    else if ((end = text.find(u"/>", text.find(u"<html_settings"))) != std::u16string::npos)
        end += 2;
    // A missing section gives an empty string. That includes a missing HTML element: the search
    // for "/>" then starts at npos and finds nothing.
    return begin == std::u16string::npos || end == std::u16string::npos ? std::u16string()
                                                                        : text.substr(begin, end - begin);
}

// GoogleTest prints a std::string as readable text, so the comparisons convert to it before they
// can fail.
std::string Utf8(const std::u16string& text) { return std::string(ToWxString(text).utf8_str()); }

} // namespace

// Every open uses a new view in its own scope, so only the file can carry settings from one step
// to the next.
TEST(ExportSettingsFile, SettingsEditedInEachDialogComeBackThroughTheFigureFile)
{
    ConfigScope config;
    TempFolder folder;
    for (const Kind& kind : Kinds(folder.path)) {
        SCOPED_TRACE(kind.name);
        // The same file name in two folders, so that the document's name
        // written into the file is the same.
        wxFileName::Mkdir(folder / kind.name + "_1");
        // The slash binds tighter than the plus: for the java kind this is java inside the
        // temporary folder with "_2" appended.
        wxFileName::Mkdir(folder / kind.name + "_2");
        const wxString first = folder / kind.name + "_1/figure.qv";
        const wxString second = folder / kind.name + "_2/figure.qv";
        std::string edited;
        std::vector<std::string> shown;
        wxString error;
        {
            FigureView source;
            BuildFigure(source.Doc());
            ASSERT_EQ(RunOnCopy(source, kind, kind.edit, true), wxID_OK);
            // Taken from the document after the copy was assigned back, so it also covers whatever
            // the dialog filled in by itself.
            edited = Describe(SettingsOf(source.Doc(), kind));
            // Read from a second, cancelled dialog and not from the one just edited, so that both
            // sides of the later comparison come from a dialog opened on stored settings.
            shown = RowsShown(source, kind);
            ASSERT_TRUE(vxDocIO::SaveDocumentFile(source.Doc(), first, error)) << error;
        }
        // The dialog shows the reopened figure's settings as it showed them
        // before, and a second save writes the same bytes.
        {
            FigureView reopened;
            ASSERT_TRUE(reopened.Doc().OnOpenDocument(first));
            EXPECT_EQ(Describe(SettingsOf(reopened.Doc(), kind)), edited);
            EXPECT_EQ(RowsShown(reopened, kind), shown);
            ASSERT_TRUE(vxDocIO::SaveDocumentFile(reopened.Doc(), second, error)) << error;
        }
        {
            FigureView again;
            ASSERT_TRUE(again.Doc().OnOpenDocument(second));
            EXPECT_EQ(Describe(SettingsOf(again.Doc(), kind)), edited);
        }
        // The byte comparison is between the second and third save, both written from a document
        // that was itself opened from a file. The first save, written from the figure built in
        // memory, is compared through its settings and rows only.
        const std::string secondBytes = FileBytes(second);
        // The same path as first, which is overwritten here; it has been read for the last time by
        // now, and the file name stays figure.qv.
        const wxString third = folder / kind.name + "_1/figure.qv";
        {
            FigureView once;
            ASSERT_TRUE(once.Doc().OnOpenDocument(second));
            ASSERT_TRUE(vxDocIO::SaveDocumentFile(once.Doc(), third, error)) << error;
        }
        // EXPECT_TRUE on the comparison keeps a failure from printing two whole files.
        EXPECT_TRUE(FileBytes(third) == secondBytes) << "save, open and save again differ";
    }
}

// The sections as the figure files written before hold them read back to the
// same settings and are written again byte for byte.
TEST(ExportSettingsFile, TheFileSectionsKeepTheirText)
{
    // The tab and line break in the header are character references because an XML parser turns
    // the bare characters in an attribute into spaces. Attribute order and the three leading tabs
    // count as well, since the text is compared exactly after rewriting.
    const std::u16string sections =
        u"<applet_settings applet_name=\"Triangle\" path=\"/home/user/applets/\" auto_scale=\"0\" width=\"640\" "
        u"height=\"350\" title=\"Page &amp; more\" header=\"Tab&#9;here&#10;next\" footer=\"\">\n"
        u"\t\t\t<applet_input name=\"a\" label=\"Side a\" ui_type=\"1\" shown=\"1\"/>\n"
        u"\t\t\t<applet_input name=\"b\" label=\"\" ui_type=\"4\" shown=\"0\"/>\n"
        u"\t\t\t<applet_output name=\"h\" label=\"Result &lt;h&gt;\" ui_type=\"0\" shown=\"1\"/>\n"
        u"</applet_settings>";
    // Here the header is stored in an encoded form, unlike the applet header above, and must read
    // back as the two-line text checked below. Maple and text are the two forms switched off, so
    // both values of the flag are covered.
    const std::u16string html =
        u"<html_settings name=\"\" path=\"/home/user/pages/report.html\" title=\"Page\" "
        u"header=\"S29wZgp6d2VpdGUgWmVpbGUgw6k=\" footer=\"\" Derive=\"1\" Maple=\"0\" MathML=\"1\" "
        u"Mathematica=\"1\" Maxima=\"1\" Mupad=\"1\" TI-Nspire=\"1\" text=\"0\">\n"
        u"\t\t\t<html_outputs name=\"r\" label=\"R\" ui_type=\"0\" shown=\"1\"/>\n"
        u"</html_settings>";
    // An untouched document supplies valid text around the sections; only the sections themselves
    // are exchanged.
    vxDoc doc;
    std::u16string text = FileText(doc);
    const std::u16string written = SettingsSections(text);
    // Stops here if nothing was found, since searching for an empty string would succeed at
    // position 0 and put the fixture at the start of the text.
    ASSERT_FALSE(written.empty());
    const std::size_t at = text.find(written);
    // Between the two elements the writer puts its banner; keep it.
    const std::size_t htmlAt = written.find(u"<html_settings");
    // Relies on the applet element of a new document having no entries: it closes itself, so the
    // first "/>" is its end, and what follows up to the HTML element is the banner.
    const std::u16string between = written.substr(0, htmlAt).substr(written.find(u"/>") + 2);
    const std::u16string fixture = sections + between + html;
    text.replace(at, written.size(), fixture);

    vxDoc reader;
    ASSERT_TRUE(vxDocIO::ReadText(reader, text));
    const vxAppletSettings& applet = reader.GetAppletSettings();
    EXPECT_EQ(applet.name, "Triangle");
    // The trailing slash in the file marks a folder, so GetPath gives the whole of it without that
    // slash. The HTML path ends in a file name instead, which is why GetFullName is checked there.
    EXPECT_EQ(applet.outputDirectory.GetPath(), "/home/user/applets");
    EXPECT_FALSE(applet.autoScale);
    EXPECT_EQ(applet.width, 640);
    EXPECT_EQ(applet.title, "Page & more");
    EXPECT_EQ(applet.header, "Tab\there\nnext");
    // The at() call throws for an absent key, so a lost entry fails the test instead of being
    // created by the lookup.
    EXPECT_FALSE(applet.inputs.at(u"b").shown);
    EXPECT_EQ(applet.inputs.at(u"b").uiType, 4);
    EXPECT_EQ(applet.outputs.at(u"h").label, u"Result <h>");
    const vxHtmlSettings& page = reader.GetHtmlSettings();
    EXPECT_EQ(page.outputDirectory.GetFullName(), "report.html");
    EXPECT_EQ(page.header, wxString::FromUTF8("Kopf\nzweite Zeile \xc3\xa9"));
    EXPECT_FALSE(page.outputForms.at(u"Maple"));
    EXPECT_FALSE(page.outputForms.at(u"text"));
    EXPECT_TRUE(page.outputForms.at(u"Mupad"));

    // Compares the banner, the escapes, the encoded header and the order of attributes and entries
    // in one go.
    EXPECT_EQ(Utf8(SettingsSections(FileText(reader))), Utf8(fixture));
}

TEST(ExportSettingsFile, AbsentSectionsGiveTheDefaultsAndOnlyZeroHidesAnEntry)
{
    vxDoc doc;
    std::u16string text = FileText(doc);
    const std::u16string sections = SettingsSections(text);
    ASSERT_FALSE(sections.empty());
    std::u16string without = text;
    // Removes both elements together with the banner between them, leaving the rest of the figure
    // text intact.
    without.erase(without.find(sections), sections.size());
    vxDoc reader;
    // Values that differ from the defaults of 350 and true, so a reader that reset the settings
    // would be noticed.
    reader.GetAppletSettings().width = 1;
    reader.GetAppletSettings().autoScale = false;
    ASSERT_TRUE(vxDocIO::ReadText(reader, without));
    EXPECT_EQ(reader.GetAppletSettings().width, 1) << "nothing read replaces the settings";
    // A document nobody has touched shows the defaults themselves, which the one above cannot.
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::ReadText(fresh, without));
    EXPECT_EQ(fresh.GetAppletSettings().width, 350);
    EXPECT_EQ(fresh.GetAppletSettings().height, 350);
    EXPECT_TRUE(fresh.GetAppletSettings().autoScale);

    struct Case {
        const char16_t* shown;
        bool expected;
    };
    // The flag is matched as text and not as a number: "00" would be zero if it were parsed, yet
    // the entry stays shown, as it does for an empty value and for "no".
    for (const Case& c : {Case{u"0", false}, Case{u"1", true}, Case{u"", true}, Case{u"no", true},
                          Case{u"00", true}}) {
        std::u16string entry = u"<applet_settings applet_name=\"x\"><applet_input name=\"a\" label=\"A\" "
                               u"ui_type=\"1\" shown=\"" +
                               std::u16string(c.shown) + u"\"/></applet_settings>";
        std::u16string one = text;
        // Replaces everything from the applet element up to the HTML element, banner included. It
        // works on a copy, so each case starts from the same text.
        one.replace(one.find(u"<applet_settings"), one.find(u"<html_settings") - one.find(u"<applet_settings"),
                    entry);
        // A new document per case, so that an entry read in an earlier case cannot satisfy the
        // check.
        vxDoc target;
        ASSERT_TRUE(vxDocIO::ReadText(target, one));
        // Asserted before the lookup below, which would throw for a missing entry.
        ASSERT_EQ(target.GetAppletSettings().inputs.count(u"a"), 1u) << Utf8(c.shown);
        EXPECT_EQ(target.GetAppletSettings().inputs.at(u"a").shown, c.expected) << Utf8(c.shown);
    }
}

// Whatever the user changes in the rows, Cancel leaves the settings as they
// were, also after an OK that was refused.
TEST(ExportSettingsFile, CancelAfterRandomEditsChangesNothing)
{
    ConfigScope config;
    TempFolder folder;
    FigureView view;
    BuildFigure(view.Doc());
    const unsigned seed = std::random_device{}();
    // The seed is printed and also traced. Putting the printed number in place of the random one
    // repeats the same sequence of draws.
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3; ++round)
        for (const Kind& kind : Kinds(folder.path)) {
            SCOPED_TRACE(kind.name);
            // Settings with nothing the dialog fills in before it shows.
            vxAppletSettings& applet = view.Doc().GetAppletSettings();
            applet.name = "named";
            applet.outputDirectory = wxFileName(folder.path, "");
            applet.styleSheet = wxFileName("/styles/s.css");
            applet.SetInput(vxAppletIOEntry(u"r", u"radius", 2, false));
            vxHtmlSettings& html = view.Doc().GetHtmlSettings();
            html.title = "titled";
            html.outputDirectory = wxFileName(folder.path, "page.html");
            // Taken after the fixed values are set and before the copies are made, so it describes
            // the copy and the document alike.
            const std::string before = Describe(SettingsOf(view.Doc(), kind));
            std::vector<ShownMessage> shown;
            vxAppletSettings appletCopy = applet;
            vxHtmlSettings htmlCopy = html;
            vxExportSettings* copy = kind.html ? static_cast<vxExportSettings*>(&htmlCopy) : &appletCopy;
            std::unique_ptr<vxExportDialog> dialog = kind.make(&view.View(), copy);
            // The second expectation is for the message box that may come up while PressOk runs
            // inside the first dialog.
            wxTEST_DIALOG(dialog->ShowModal(),
                          ExpectDialog<vxExportDialog>([&](vxExportDialog& d) {
                              wxPropertyGrid& grid = d.GetGrid();
                              for (wxPropertyGridIterator it = grid.GetIterator(); !it.AtEnd(); ++it) {
                                  wxPGProperty* row = *it;
                                  // Changes about half of the rows and passes over disabled ones,
                                  // which a user could not edit either.
                                  if (random() % 2 != 0 || row->HasFlag(wxPG_PROP_DISABLED))
                                      continue;
                                  const wxString type = row->GetValue().GetType();
                                  // Rows with choices come first because an enumeration keeps its
                                  // selection as a long, and the branch for longs would give it
                                  // numbers outside its list. That branch draws from -1000 to 999,
                                  // so negative sizes and zero occur. Strings look like "edit
                                  // 7\n42", with the backslash and n as two characters.
                                  if (row->GetChoices().IsOk() && row->GetChoices().GetCount() > 0)
                                      row->SetChoiceSelection(static_cast<int>(
                                          random() % row->GetChoices().GetCount()));
                                  else if (type == "bool")
                                      grid.SetPropertyValue(row, !row->GetValue().GetBool());
                                  else if (type == "long")
                                      grid.SetPropertyValue(row, static_cast<long>(random() % 2000) - 1000);
                                  else if (type == "string")
                                      grid.SetPropertyValue(row, wxString::Format("edit %u\\n%u",
                                                                                 unsigned(random() % 100),
                                                                                 unsigned(random() % 100)));
                              }
                              // An OK refused for an empty name, then Cancel.
                              const wxString nameRow = kind.html                  ? "File Name"
                                                       : HasRow(grid, "Widget Name") ? "Widget Name"
                                                                                     : "Applet Name";
                              // Not every kind has a name row; without one the refused OK is left
                              // out and the dialog is just cancelled.
                              if (HasRow(grid, nameRow)) {
                                  grid.SetPropertyValueString(nameRow, "");
                                  // The refusal comes after the random edits, so an OK that stored
                                  // some rows before it checked the name would be caught by the
                                  // comparison of the copy below.
                                  EXPECT_EQ(PressOk(d), wxID_NONE);
                              }
                              return wxID_CANCEL;
                          }),
                          ExpectMessage(wxOK, &shown, true));
            // The object the dialog was given must itself be unchanged, which is stricter than
            // RunOnCopy needs, as that discards its copy after Cancel.
            EXPECT_EQ(Describe(*copy), before);
            // Nothing here assigns the copy back, so a difference would mean that the dialog
            // changed the document directly through its view.
            EXPECT_EQ(Describe(SettingsOf(view.Doc(), kind)), before);
        }
}
