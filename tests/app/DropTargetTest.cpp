// Files dropped on the main frame, delivered as the toolkit delivers them,
// and the program's stock pictures.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/artprov.h>
#include <wx/cmdproc.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "PanelTestSupport.h"
#include "app/vxArtProvider.h"
#include "app/vxDropTarget.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/facade/FigureEngine.h"
#include "fileformat/vxDocIO.h"
#include "items/UndoHarness.h"
#include "items/vxPicture.h"

namespace {

// Checks what dropped files do to the open figures, and which stock pictures the art provider
// answers with. The drop tests start the program through a fixture, write files into a temporary
// folder and pass their paths to a drop target built for that one call. The effect is then read
// back from the document manager: pictures, undo steps and open figures are counted before and
// after, and text dumps show whether a figure's content changed. The art provider test needs no
// fixture, but it starts the program too, since its last look-ups go through the toolkit.
int Pictures(vxDoc* doc)
{
    int count = 0;
    // CurrentFigure gives null when no figure is current, and such a figure counts as holding no
    // pictures.
    if (doc != nullptr && doc->GetItemSet() != nullptr)
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            count += dynamic_cast<vxPicture*>(item.get()) != nullptr;
    return count;
}

vxDoc* CurrentFigure()
{
    return dynamic_cast<vxDoc*>(wxDocManager::GetDocumentManager()->GetCurrentDocument());
}

std::size_t OpenFigures() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is dropped. Binary mode and the string's own length keep zero bytes and line ends
    // as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Shows every box as answered and counts them.
class CountedBoxes : public wxModalDialogHook {
public:
    CountedBoxes() { Register(); }
    ~CountedBoxes() override { Unregister(); }
    int shown = 0;

protected:
    // Any result other than wxID_NONE makes the toolkit skip showing the dialog and return that
    // result from ShowModal, so no box waits for a user.
    int Enter(wxDialog*) override { return ++shown, wxID_OK; }
    void Exit(wxDialog*) override {}
};

// The running program with its first figure; closing it asks nothing.
class DropTarget : public testing::Test {
protected:
    void SetUp() override
    {
        run.Start({});
        first = CurrentFigure();
        // A fatal failure here makes the test body be skipped, so the tests use first without
        // checking it again.
        ASSERT_NE(first, nullptr);
    }
    // Runs before the members are destroyed, so the changes are dropped while the program is still
    // up.
    void TearDown() override { ForgetChanges(); }

    AppRun run;
    TempFolder here;
    vxDoc* first = nullptr;
};

bool Drop(const std::vector<std::string>& paths, wxPoint at = wxPoint(60, 80))
{
    vxDropTarget target(wxDocManager::GetDocumentManager());
    wxArrayString files;
    for (const std::string& path : paths)
        files.Add(path);
    // The answer doesn't tell whether a file was used: the tests expect true for ignored and
    // unreadable files as well.
    const bool accepted = target.OnDropFiles(at.x, at.y, files);
    Settle(2);
    return accepted;
}

TEST_F(DropTarget, PicturesByExtensionFiguresOpenOthersAreIgnored)
{
    // Drop builds its own target, so this is the one check that the frame has a target installed.
    ASSERT_NE(run.Frame()->GetDropTarget(), nullptr);
    wxImage picture(10, 8);
    picture.SetRGB(wxRect(0, 0, 10, 8), 200, 30, 30);
    ASSERT_TRUE(picture.SaveFile(here.File("Shape.PNG"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(picture.SaveFile(here.File("photo.jpeg"), wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(picture.SaveFile(here.File("photo.JPG"), wxBITMAP_TYPE_JPEG));
    WriteBytes(here.File("notes.txt"), "not a figure\n");
    // The PNG signature is right but no image data follows, so the name and the first bytes pass
    // for a picture and only decoding fails.
    WriteBytes(here.File("broken.png"), "\x89PNG\r\n\x1a\n but no picture follows");
    // The first step also records the state before it.
    vxDocUndo(first, "set-up").Commit();

    struct Case {
        const char* file;
        // Also the number of undo steps the drop adds. The two photos hold the same JPEG image, so
        // the name's ending decides: .JPG is taken in capitals, .jpeg is not.
        int pictures;  // added to the current figure
    } cases[] = {{"Shape.PNG", 1}, {"photo.jpeg", 0}, {"photo.JPG", 1}, {"notes.txt", 0}, {"broken.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Read afresh for each file because pictures stay in the figure: Shape.PNG takes the count
        // from 0 to 1, photo.jpeg leaves it at 1 and photo.JPG makes it 2.
        const int before = Pictures(first);
        const std::size_t steps = first->GetCommandProcessor()->GetCommands().GetCount();
        const std::size_t figures = OpenFigures();
        EXPECT_TRUE(Drop({here.File(c.file)}));
        EXPECT_EQ(Pictures(first), before + c.pictures);
        EXPECT_EQ(first->GetCommandProcessor()->GetCommands().GetCount(), steps + c.pictures);
        EXPECT_EQ(OpenFigures(), figures);
        // After an ignored file the current command is still an earlier one, so its name would say
        // nothing about this drop.
        if (c.pictures > 0) {
            EXPECT_EQ(first->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Paste Image");
        }
    }
}

TEST_F(DropTarget, AFigureBeforeAPictureOpensFirstAndTakesThePicture)
{
    const vxItemShared a = first->AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    const vxItemShared b = first->AddPointAtPosition(s_point(2, 1), SCReal(0.0)).lock();
    ASSERT_TRUE(first->AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"d", 0)).lock());
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*first, here.File("figure.qv"), error)) << error;
    const std::string dump = CanonicalDump(*first);
    wxImage picture(6, 6);
    ASSERT_TRUE(picture.SaveFile(here.File("dot.png"), wxBITMAP_TYPE_PNG));

    const std::size_t figures = OpenFigures();
    // The order of the paths matters: the picture goes to the figure that is current when its turn
    // comes, which by then is the newly opened one.
    EXPECT_TRUE(Drop({here.File("figure.qv"), here.File("dot.png")}));
    ASSERT_EQ(OpenFigures(), figures + 1);
    vxDoc* opened = CurrentFigure();
    ASSERT_NE(opened, first);
    EXPECT_EQ(Pictures(opened), 1);
    EXPECT_EQ(Pictures(first), 0);
    // Without the picture the opened figure is the saved one.
    opened->GetCommandProcessor()->Undo();
    EXPECT_EQ(CanonicalDump(*opened), dump);
}

TEST_F(DropTarget, ACorruptOrHostileFigureOpensNothing)
{
    // The length 36 takes in the literal's 35 characters and its closing zero byte. The first two
    // bytes are a zlib header, so the failure comes from the data behind it.
    WriteBytes(here.File("corrupt.qv"), std::string("\x78\x9c garbage that inflates to nothing", 36));
    WriteBytes(here.File("secret.txt"), "secret");
    // The entity points to secret.txt and is used inside the root element, so a parser that
    // resolved it would read that file into the figure.
    WriteBytes(here.File("hostile.xml"),
               "<?xml version=\"1.0\"?><!DOCTYPE g [<!ENTITY e SYSTEM \"file://" + here.File("secret.txt") +
                   "\">]><geometry>&e;</geometry>");
    WriteBytes(here.File("truncated.xml"), "<?xml version=\"1.0\"?><geometry><point");
    for (const char* file : {"corrupt.qv", "hostile.xml", "truncated.xml"}) {
        SCOPED_TRACE(file);
        const std::size_t figures = OpenFigures();
        vxDoc* current = CurrentFigure();
        const std::string dump = CanonicalDump(*current);
        LogRecorder log;
        // Must exist before the drop, or an error box would wait for an answer. Being local to the
        // loop, it counts from zero for each file and unregisters at the end of the pass.
        CountedBoxes boxes;
        EXPECT_TRUE(Drop({here.File(file)}));
        EXPECT_EQ(OpenFigures(), figures);
        EXPECT_EQ(CurrentFigure(), current);
        EXPECT_EQ(CanonicalDump(*current), dump);
        // The format's error is told, by a box or the log.
        EXPECT_GE(boxes.shown + static_cast<int>(log.messages.size()), 1);
    }
}

// The provider's own answers, without the providers behind it.
class OwnArt : public vxArtProvider {
public:
    using vxArtProvider::CreateBitmap;
    using vxArtProvider::CreateIconBundle;
};

TEST(ArtProvider, StockPicturesComeFromTheResourcePictures)
{
    AppRun run;
    run.Start({});
    OwnArt art;
    for (const char* id : {"wxART_ADD_BOOKMARK", "wxART_DEL_BOOKMARK", "wxART_GO_BACK", "wxART_GO_DOWN",
                           "wxART_GO_FORWARD", "wxART_GO_TO_PARENT", "wxART_GO_UP", "wxART_HELP_SETTINGS",
                           "wxART_HELP_SIDE_PANEL", "wxART_PRINT"}) {
        SCOPED_TRACE(id);
        const char* picture = vxArtProvider::PictureFor(id);
        ASSERT_NE(picture, nullptr);
        // The size asked for is not followed: the picture is expected in its resource file's own
        // size, whatever that is.
        const wxBitmap made = art.CreateBitmap(id, wxART_TOOLBAR, wxSize(48, 48));
        ASSERT_TRUE(made.IsOk());
        wxImage expected;
        ASSERT_TRUE(expected.LoadFile(SourceResourceFolder() + "/" + picture, wxBITMAP_TYPE_PNG));
        const wxImage got = made.ConvertToImage();
        ASSERT_EQ(got.GetSize(), expected.GetSize());
        // Only fully opaque pixels are compared, since colours under partial transparency need not
        // survive the conversion to a bitmap and back.
        for (int y = 0; y < got.GetHeight(); ++y)
            for (int x = 0; x < got.GetWidth(); ++x)
                if (!expected.HasAlpha() || expected.GetAlpha(x, y) == 255) {
                    ASSERT_EQ(got.GetRed(x, y), expected.GetRed(x, y)) << x << "," << y;
                }
    }
    // Pushed first: the toolkit's own look-up finds these pictures.
    const wxBitmap back = wxArtProvider::GetBitmap(wxART_GO_BACK, wxART_TOOLBAR);
    ASSERT_TRUE(back.IsOk());
    EXPECT_EQ(back.GetSize(), wxSize(16, 16));
    // Anything else is left to the next provider.
    EXPECT_EQ(vxArtProvider::PictureFor(wxART_FILE_OPEN), nullptr);
    EXPECT_FALSE(art.CreateBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, wxDefaultSize).IsOk());
    // Identifiers are matched with their case, so a lower-case spelling finds nothing.
    EXPECT_FALSE(art.CreateBitmap("wxart_go_back", wxART_TOOLBAR, wxDefaultSize).IsOk());
    // Even for an identifier with a picture, the provider makes single bitmaps and no icon
    // bundles.
    EXPECT_TRUE(art.CreateIconBundle(wxART_GO_BACK, wxART_TOOLBAR).IsEmpty());
}

} // namespace
