// The save-to-gallery dialog on a real view and a real gallery: replacing,
// the submission to the project's own stand-in server on 127.0.0.1 (what
// arrives, in which order), the user's clipboard and selection left alone,
// typing into the running dialog; and a figure's whole road from the save
// dialog through the browser's search back into an empty document.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/mstream.h>
#include <set>
#include <sstream>
#include <wx/textctrl.h>

#include "BrowserTestSupport.h"
#include "PercentDecoding.h"
#include "items/UndoHarness.h"
#include "dialogs/DialogTestSupport.h"
#include "gallery/vxSaveFigureToDBDialog.h"
#include "document/vxResult.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/Base64.h"
#include "toolkit/WxText.h"
#include "view/ClipboardTestSupport.h"
#include "view/FigureViewSupport.h"
#include "view/core/vxGalleryDialogs.h"

using namespace browsertest;

namespace {

// A right triangle with its three sides measured.
struct MeasuredFigure {
    // The constructor waits for all three results before it paints, so a test that copies, saves
    // or dumps the figure works on finished values. With the corners at (0, 0), (3, 0) and (0, 4)
    // the sides measure 3, 5 and 4.
    MeasuredFigure()
    {
        vxDoc& doc = view.Doc();
        a = AddPoint(doc, 0, 0);
        b = AddPoint(doc, 3, 0);
        c = AddPoint(doc, 0, 4);
        doc.AddLineSegment(a, b);
        doc.AddLineSegment(b, c);
        doc.AddLineSegment(c, a);
        const vxResultSettings settings = vxResultSettings::ConstructDefault();
        // The distance comes back as a weak reference; locking it at once keeps a strong one for
        // the wait below.
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            measures.push_back(doc.AddDistanceMeasure(p, q, 0, nullptr, &settings, true).lock());
        for (const auto& m : measures)
            EXPECT_TRUE(WaitForResult(doc, m));
        view.Paint();
    }
    // Declared before the items, so it is built first and destroyed last: the shared pointers
    // below let go while the view and its document still stand.
    FigureView view;
    vxItemShared a, b, c;
    std::vector<vxItemShared> measures;
};

// Counts rows by exact name. The name goes into the SQL between single quotes as it is, so it must
// not contain one itself. stoi stops at the line end that follows the number in the output.
int FiguresNamed(const std::string& file, const std::string& name)
{
    return std::stoi(gallerytest::Sqlite3(file, "SELECT count(*) FROM figures WHERE name = '" + name + "';"));
}

// The dialog built, its fields filled as a user would fill them.
void Fill(vxSaveFigureToDBDialog& dialog, const wxString& name, const wxString& header, int categoryId)
{
    // A failed ASSERT leaves Fill alone, not the test that called it; the caller would go on with
    // its fields unfilled.
    ASSERT_TRUE(dialog.LoadControls());
    dialog.GetNameField()->SetValue(name);
    dialog.GetHeaderField()->SetValue(header);
    dialog.GetFooterField()->SetValue("Footer");
    // Tests whose gallery has no categories pass 0 here, the same number that stands for the top
    // level when a category is added.
    dialog.SelectCategory(categoryId);
}

// Runs the same two saves once with No and once with Yes. The headers "First" and "Second" tell
// afterwards which of the two figures is in the gallery.
TEST(SaveDialog, ReplacingAUserFigureOfTheSameNameAsksFirstAndLeavesOneFigure)
{
    GallerySetup gallery;
    const int category = AddCategory(gallery.file, "Mine", 0, "/");
    MeasuredFigure figure;
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        {
            // This recorder ends with the block, so the one made for the second save holds that
            // save's messages alone.
            Answers answers;
            vxSaveFigureToDBDialog dialog(&figure.view.View());
            Fill(dialog, "Triangle", "First", category);
            EXPECT_TRUE(dialog.Save());
            EXPECT_FALSE(answers.Saw("already exists"));
            ASSERT_FALSE(answers.shown.empty());
            EXPECT_EQ(answers.shown.back().message, "Figure successfully saved to local figure gallery");
            EXPECT_EQ(answers.shown.back().caption, "Pentaline");
        }
        // Kept with the line end of the query's output, since it is compared below with the raw
        // output of the same query.
        const std::string firstId =
            gallerytest::Sqlite3(gallery.file, "SELECT id FROM figures WHERE name = 'Triangle';");
        Answers answers(answer);
        vxSaveFigureToDBDialog dialog(&figure.view.View());
        Fill(dialog, "Triangle", "Second", category);
        // Refusing the replacement counts as not saved: Save returns false for No and true for
        // Yes.
        EXPECT_EQ(dialog.Save(), answer == wxID_YES);
        EXPECT_TRUE(answers.Saw("A Figure of that name already exists, replace it with this one?"));
        EXPECT_EQ(FiguresNamed(gallery.file, "Triangle"), 1);
        const std::string header =
            gallerytest::Sqlite3(gallery.file, "SELECT header FROM figures WHERE name = 'Triangle';");
        EXPECT_EQ(header, answer == wxID_YES ? "Second\n" : "First\n");
        // After No it must be the very same row, not an equal one written anew. After Yes the id
        // is left open.
        if (answer == wxID_NO)
            EXPECT_EQ(gallerytest::Sqlite3(gallery.file, "SELECT id FROM figures WHERE name = 'Triangle';"), firstId);
        // Without this the Yes round would find the No round's "Triangle" at its first save, and
        // the question would come where none is expected.
        gallerytest::RunSql(gallery.file, "DELETE FROM figures;");
    }
}

// Covers both states of the submit box: enabled but unticked when the gallery is set up with a
// server's port, and disabled when it is set up without one.
TEST(SaveDialog, WithoutTheTickNothingIsSentAndWithoutAServerTheBoxIsOff)
{
    remotetest::Server server;
    // The server is ready to accept a figure, so a submission sent by mistake would show up in its
    // requests instead of getting lost.
    server.Replies("[{\"match\": \"dbAdmin\", \"body\": \"InsertSucceeded\"}]");
    MeasuredFigure figure;
    {
        GallerySetup gallery(server.Port());
        Answers answers;
        vxSaveFigureToDBDialog dialog(&figure.view.View());
        Fill(dialog, "Quiet", "", 0);
        EXPECT_TRUE(dialog.GetSubmitBox()->IsEnabled());
        EXPECT_FALSE(dialog.GetSubmitBox()->GetValue());
        EXPECT_TRUE(dialog.Save());
        EXPECT_TRUE(server.Requests().empty());
        EXPECT_EQ(FiguresNamed(gallery.file, "Quiet"), 1);
    }
    // The setup with the port ended with the block above, so the two never exist side by side. The
    // figure lives outside the block and serves both halves.
    GallerySetup unset;
    vxSaveFigureToDBDialog dialog(&figure.view.View());
    ASSERT_TRUE(dialog.LoadControls());
    EXPECT_FALSE(dialog.GetSubmitBox()->IsEnabled());
}

// Sends one figure per case to the same server, the first accepted and the second answered with an
// empty body. The local save must succeed both times.
TEST(SaveDialog, ASubmissionSendsTheFieldsInOrderAndTheLocalSaveStaysWhateverTheReply)
{
    remotetest::Server server;
    MeasuredFigure figure;
    GallerySetup gallery(server.Port());
    const int category = AddCategory(gallery.file, "Triangles", 0, "/");
    const struct {
        const char* reply;
        const char* name;
        const char* message;
    } cases[] = {
        {"InsertSucceeded", "Kreis \xcf\x80 \xe2\x88\x9e", "Figure successfully submitted to the Figure Gallery"},
        {"", "Empty reply", "Submission to the Figure Gallery failed"},
    };
    // The server's list of requests grows over both cases, so this index points to the one that
    // belongs to the current case: 0, then 1.
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server.Replies("[{\"match\": \"dbAdmin\", \"body\": \"" + std::string(c.reply) + "\"}]");
        Answers answers;
        vxSaveFigureToDBDialog dialog(&figure.view.View());
        Fill(dialog, wxString::FromUTF8(c.name), "Head", category);
        dialog.GetSubmitBox()->SetValue(true);
        EXPECT_TRUE(dialog.Save());
        EXPECT_TRUE(answers.Saw(c.message));
        // The local save is reported last, after the outcome of the submission, and a failed
        // submission does not hold it back.
        EXPECT_EQ(answers.shown.back().message, "Figure successfully saved to local figure gallery");
        EXPECT_EQ(FiguresNamed(gallery.file, c.name), 1) << "saved as typed";
        const std::vector<remotetest::Request> requests = server.Requests();
        ASSERT_EQ(requests.size(), seen + 1);
        const remotetest::Request& r = requests[seen++];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/figureGallery/dbAdmin.php?action=addFigure&categoryId=" + std::to_string(category));
        std::vector<std::string> names;
        std::map<std::string, std::string> values;
        std::istringstream fields(r.body);
        // The body is split at the separators first and decoded field by field afterwards, so an
        // escaped & or = inside a value cannot break a field apart.
        for (std::string field; std::getline(fields, field, '&');) {
            const auto equals = field.find('=');
            names.push_back(field.substr(0, equals));
            // For a field without an equals sign find gives npos, and npos + 1 wraps to 0: the
            // whole field then becomes both name and value.
            values[names.back()] = PercentDecoded(field.substr(equals + 1));
        }
        // The order is checked on the vector because the map sorts its keys and would hide a
        // change of order.
        EXPECT_EQ(names, (std::vector<std::string>{"name", "footer", "header", "figureData", "imageData",
                                                   "smallImageData", "thumbnailImageData", "emfData", "epsData",
                                                   "clipboardData", "fullPath", "unreviewed"}));
        // seen has already moved on, so 1 means the first case. Its characters beyond ASCII are
        // sent as numeric references, the bytes cf 80 (U+03C0) as &#x3c0;, while the local gallery
        // keeps the name as typed.
        if (seen == 1)
            EXPECT_EQ(values["name"], "Kreis &#x3c0; &#x221e;");
        EXPECT_EQ(values["fullPath"], "/Triangles");
        EXPECT_EQ(values["unreviewed"], "1");
        // The pictures are PNGs of the three sizes, the figure a figure file.
        std::vector<wxSize> sizes;
        for (const char* key : {"imageData", "smallImageData", "thumbnailImageData"}) {
            // The value was percent-decoded once when the fields were split. The pictures get a
            // second pass, since a percent sign still left in the text would not be base64.
            const std::string png = PercentDecoded(values[key]);
            const wxString text = wxString::FromUTF8(png);
            std::vector<unsigned char> bytes(Base64DecodedSize(text.length()));
            // Goes into the decoder as the room in the buffer and is used afterwards as the length
            // of the PNG.
            std::size_t size = bytes.size();
            ASSERT_TRUE(Base64Decode(text, bytes.data(), &size)) << key;
            wxMemoryInputStream in(bytes.data(), size);
            const wxImage image(in, wxBITMAP_TYPE_PNG);
            ASSERT_TRUE(image.IsOk()) << key;
            sizes.push_back(image.GetSize());
        }
        EXPECT_LE(sizes[0].x, 688);
        EXPECT_LE(sizes[0].y, 585);
        // Integer division, so odd sizes round down: a picture 585 high has companions 292 and 146
        // high.
        EXPECT_EQ(sizes[1], wxSize(sizes[0].x / 2, sizes[0].y / 2));
        EXPECT_EQ(sizes[2], wxSize(sizes[0].x / 4, sizes[0].y / 4));
        // These must not be empty, but their content is not looked into. For emfData, header and
        // footer the test checks no more than the name and its place in the order.
        EXPECT_FALSE(values["figureData"].empty());
        EXPECT_FALSE(values["epsData"].empty());
        EXPECT_EQ(values["clipboardData"].empty(), false);
    }
}

// A gallery without categories gives an empty choice, and the figure is stored under category 0
// with the path "/". The browser then has to show it on its home page.
TEST(SaveDialog, WithoutLocalCategoriesTheFigureLandsOnTheHomePage)
{
    GallerySetup gallery;
    MeasuredFigure figure;
    Answers answers;
    vxSaveFigureToDBDialog dialog(&figure.view.View());
    Fill(dialog, "Homeless", "", 0);
    EXPECT_TRUE(dialog.GetCategoryIds().empty());
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(gallerytest::Sqlite3(gallery.file, "SELECT categoryId, fullPath FROM figures;"), "0|/\n");
    Browser browser(nullptr, false, false);
    OpenAtHome(browser);
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Homeless"}));
}

// The categories are added out of order on purpose. "Centres" would come first in a flat sorted
// list, but as a child it has to follow its parent.
TEST(SaveDialog, TheCategoriesAreAnIndentedTreeInNameOrder)
{
    GallerySetup gallery;
    const int t = AddCategory(gallery.file, "triangles", 0, "/");
    AddCategory(gallery.file, "Circles", 0, "/");
    AddCategory(gallery.file, "Centres", t, "/triangles/");
    MeasuredFigure figure;
    // Set before the controls are loaded, because the preselection is made from it. Fill is
    // avoided here: it picks a category itself and would cover up what is being checked.
    figure.view.Doc().galleryCategoryId = t;
    vxSaveFigureToDBDialog dialog(&figure.view.View());
    ASSERT_TRUE(dialog.LoadControls());
    wxChoice* choice = dialog.GetCategoryChoice();
    ASSERT_EQ(choice->GetCount(), 3u);
    // The indent is three spaces per level and starts at the top level, so a child of a top
    // category has six.
    EXPECT_EQ(choice->GetString(0), "   Circles");
    EXPECT_EQ(choice->GetString(1), "   triangles");
    EXPECT_EQ(choice->GetString(2), "      Centres");
    EXPECT_EQ(choice->GetSelection(), 1) << "the category chosen last";
}

TEST(SaveDialog, TheUsersClipboardAndSelectionAreAsBeforeTheSave)
{
    GallerySetup gallery;
    MeasuredFigure figure;
    vxDoc& doc = figure.view.Doc();
    SelectOnly(doc, {figure.b});
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject("the user's own text"));
    wxTheClipboard->Close();
    // Both are taken after the point is selected, so that whatever selecting does is not put down
    // to the save.
    const int steps = StepCount(doc);
    const std::string dump = CanonicalDump(doc);
    Answers answers;
    vxSaveFigureToDBDialog dialog(&figure.view.View());
    Fill(dialog, "Kept", "", 0);
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(FiguresNamed(gallery.file, "Kept"), 1);
    vxItemWeakList selection;
    doc.GetSelection(selection);
    ASSERT_EQ(selection.size(), 1u);
    // Compares the pointers: the selected item must be the same object as before, not a copy of
    // it.
    EXPECT_EQ(selection[0].lock(), figure.b);
    EXPECT_EQ(StepCount(doc), steps);
    EXPECT_EQ(CanonicalDump(doc), dump);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), "the user's own text");
    // The whole figure was stored, not the selected point alone.
    EXPECT_GT(std::stoi(gallerytest::Sqlite3(gallery.file, "SELECT length(clipboardData) FROM figures;")), 2000);
}

// The driver's steps run in order inside the modal loop of ShowAndSave. They have to be handed
// over before that call, which does not return until the last step cancels the dialog.
TEST(SaveDialog, EnterInTheNameLeavesTheDialogOpenAndASymbolGoesIntoTheFocusedField)
{
    GallerySetup gallery;
    MeasuredFigure figure;
    vxSaveFigureToDBDialog dialog(&figure.view.View());
    bool openAfterEnter = false;
    wxString header, name;
    DriveModal<vxSaveFigureToDBDialog> hands(
        {[&](vxSaveFigureToDBDialog& d) { User().Type(d.GetNameField(), "Named"); },
         [&](vxSaveFigureToDBDialog& d) {
             User user;
             user.Click(d.GetNameField());
             user.simulator.Char(WXK_RETURN);
             // Lets the key press be handled before the dialog is looked at; without it the dialog
             // would seem open even if Enter were about to close it.
             User::Settle(4);
             openAfterEnter = d.IsShown() && d.IsModal();
         },
         [&](vxSaveFigureToDBDialog& d) {
             User user;
             // The symbol buttons are clicked after a field, and the symbol must go to the field
             // focused last: the first to the header, the second to the name. The header was
             // empty, so it is compared in full.
             user.Click(d.GetHeaderField());
             user.Click(d.FindWindow(XRCID("SYMBOL_LC_ALPHA")));
             user.Click(d.GetNameField());
             user.Click(d.FindWindow(XRCID("SYMBOL_LC_BETA")));
             header = d.GetFigureHeader();
             name = d.GetFigureName();
             SaveDialogPicture(d, "save_dialog");
             user.Click(ButtonOf(d, wxID_CANCEL));
         }});
    // Cancel makes this false, and the gallery must stay empty although a name had been typed.
    EXPECT_FALSE(dialog.ShowAndSave());
    EXPECT_TRUE(hands.Done());
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(header, wxString::FromUTF8("\xce\xb1"));
    EXPECT_TRUE(name.StartsWith("Named")) << name;
    EXPECT_TRUE(name.EndsWith(wxString::FromUTF8("\xce\xb2"))) << name;
    EXPECT_EQ(std::stoi(gallerytest::Sqlite3(gallery.file, "SELECT count(*) FROM figures;")), 0);
}

std::string Utf8(const std::u16string& s) { return ToWxString(s).utf8_string(); }

// The values of the document's measurements, as exact text.
std::multiset<std::string> ExactValues(vxDoc& doc)
{
    vxDoc::ResultMap measurements, expressions;
    doc.GetMeasurementsAndExpressions(measurements, expressions);
    // A multiset makes the comparison independent of the order and names of the measurements, yet
    // still counts equal values separately.
    std::multiset<std::string> values;
    for (const auto& [name, result] : measurements)
        values.insert(Utf8(result.GetLatestValue().GetExpression(0).ToText(15)));
    return values;
}

// Follows a figure from one document through the gallery into another. The source view and its
// dialog are gone before the target is made, so the values can reach it through the gallery alone.
TEST(GalleryEndToEnd, ASavedFigureIsFoundByItsHeaderAndImportedWithItsExactValuesInOneStep)
{
    GallerySetup gallery;
    const int category = AddCategory(gallery.file, "Right triangles", 0, "/");
    std::multiset<std::string> original;
    {
        MeasuredFigure figure;
        original = ExactValues(figure.view.Doc());
        ASSERT_EQ(original.size(), 3u);
        Answers answers;
        vxSaveFigureToDBDialog dialog(&figure.view.View());
        Fill(dialog, "Three four five", "A right triangle with integral sides", category);
        EXPECT_TRUE(dialog.Save());
    }

    FigureView target;
    vxDoc& doc = target.Doc();
    target.Paint();
    std::size_t found = 0;
    DriveModal<Browser> hands({[&](Browser& b) {
                                   User().Type(b.GetTopPanel()->searchBox, "integral");
                                   User().Click(b.GetTopPanel()->go);
                               },
                               [&](Browser& b) {
                                   found = b.GetMainPanel()->TopPage().size();
                                   // Opens a figure if the search had exactly one hit. Otherwise
                                   // nothing is opened, and the check of found below tells why the
                                   // import is missing.
                                   if (found == 1)
                                       b.OpenFigure(b.GetMainPanel()->TopPage()[0]->GetRecord().localId, -1);
                               },
                               [&](Browser& b) { User().Click(b.GetBottomPanel()->mainButton); }});
    wxCommandEvent import(wxEVT_MENU);
    // Shows the browser modally, so the three steps above run inside this call and the import is
    // over when it returns.
    target.View().OnImportFigure(import);
    EXPECT_TRUE(hands.Done());
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(LastStep(doc), "Import Figure");
    EXPECT_EQ(doc.GetFilename(), "Three four five.qv");
    // The using line keeps the other Visit overloads visible, which the override for points would
    // otherwise hide.
    struct Collect : vxItemVisitor {
        using vxItemVisitor::Visit;
        void Visit(vxPoint&, const vxItemWeak&) override { ++points; }
        int points = 0;
    } collect;
    doc.WalkItems(collect, 0);
    EXPECT_EQ(collect.points, 3);
    doc.UpdateSymbolicResults(false);
    // Results arrive through pending events, so these are processed between looks. The loop gives
    // up after 3000 rounds of 5 ms, about 15 seconds, and the check after it then shows the
    // difference.
    for (int i = 0; i < 3000 && ExactValues(doc) != original; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    EXPECT_EQ(ExactValues(doc), original);
    doc.GetCommandProcessor()->Undo();
    // The visitor adds up over walks, so its count has to start from zero again.
    collect.points = 0;
    doc.WalkItems(collect, 0);
    EXPECT_EQ(collect.points, 0) << "one undo step takes the whole import back";
}

}  // namespace
