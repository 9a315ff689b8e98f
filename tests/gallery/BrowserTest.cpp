// The gallery browser on a display: its panels laid out and painted as the
// user sees them, its navigation over a real local gallery and over the
// project's own stand-in of the online library on 127.0.0.1, clicked and
// run modally through wxUIActionSimulator.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "BrowserTestSupport.h"
#include "dialogs/DialogTestSupport.h"
#include "view/core/vxAppHooks.h"
#include "view/core/vxFrameHooks.h"
#include "items/vxAttachedItem.h"
#include "view/core/vxGalleryDialogs.h"
#include "view/FigureViewSupport.h"
#include <cmath>

using namespace browsertest;

namespace {

// The stream reads the string's own bytes, which is enough because decoding ends before the
// function returns. The PNG image handler must be registered by then.
wxBitmap PictureOf(const std::string& png)
{
    wxMemoryInputStream in(png.data(), png.size());
    return wxBitmap(wxImage(in, wxBITMAP_TYPE_PNG));
}

// A page with two categories passes a second id, so that its records differ in more than their
// names.
std::unique_ptr<vxRepositoryCategory> Category(const wxString& name, int numFigures, int localId = 1)
{
    auto category = std::make_unique<vxRepositoryCategory>();
    category->name = name;
    category->numFigures = numFigures;
    category->localId = localId;
    return category;
}

// Every figure made here has the local id 1, so these records suit tests that show panels
// directly, not tests that look figures up.
std::unique_ptr<vxRepositoryFigure> Figure(const wxString& name, const wxBitmap& picture)
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = name;
    figure->image = picture;
    figure->localId = 1;
    return figure;
}

TEST(BrowserPanels, BreadcrumbsCutLongNamesAndLinkOnlyWhatLeadsBack)
{
    GallerySetup gallery;
    Browser browser(nullptr, false, false);
    browser.Show();
    browser.LayOutAll();
    auto& trail = *browser.GetTopPanel()->breadcrumbs;
    // A name of 13 characters is shown whole. One of 14 is cut to its first ten and three dots,
    // which is 13 again. GetLabelText removes mnemonic marks, so the ampersand comes back only if
    // the label holds it doubled.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"ABCDEFGHIJKLM", "ABCDEFGHIJKLM"}, {"ABCDEFGHIJKLMN", "ABCDEFGHIJ..."}, {"Q&A", "Q&A"}};
    for (const auto& c : cases) {
        trail.AddBreadcrumb(c.name, Browser::kLinkBack, 5, -1);
        EXPECT_EQ(trail.GetLinks().back()->GetLabelText(), c.shown);
        // Each case starts from an empty trail, so the last link is always the one just added.
        trail.RemoveLastBreadcrumb();
    }
    EXPECT_EQ(trail.GetCount(), 0u);
    EXPECT_EQ(trail.GetSize(), wxSize(0, 0));

    // The last link is where the user already is, so it becomes inactive although it was added as
    // a link back.
    trail.AddBreadcrumb("Home", Browser::kLinkBack, 0, 0);
    EXPECT_TRUE(trail.GetSeparators().empty());
    EXPECT_EQ(trail.GetLinks()[0]->kind, Browser::kLinkInactive);
    // A second breadcrumb brings a separator and makes the first one live and underlined. Removing
    // it must undo all three changes.
    trail.AddBreadcrumb("Triangles", Browser::kLinkBack, 4, -1);
    ASSERT_EQ(trail.GetSeparators().size(), 1u);
    EXPECT_EQ(trail.GetSeparators()[0]->GetLabel(), ">");
    EXPECT_TRUE(trail.GetLinks()[0]->GetFont().GetUnderlined());
    EXPECT_EQ(trail.GetLinks()[0]->kind, Browser::kLinkBack);
    EXPECT_FALSE(trail.GetLinks()[1]->GetFont().GetUnderlined());
    trail.RemoveLastBreadcrumb();
    EXPECT_TRUE(trail.GetSeparators().empty());
    EXPECT_FALSE(trail.GetLinks()[0]->GetFont().GetUnderlined());
    EXPECT_EQ(trail.GetLinks()[0]->kind, Browser::kLinkInactive);
    // Clicking the one link left does nothing.
    const std::size_t pages = browser.GetMainPanel()->GetPageCount();
    User user;
    // The strip is laid out again so that the link is at its final place when the simulated mouse
    // goes there.
    browser.GetTopPanel()->LayOut();
    user.Click(trail.GetLinks()[0]);
    EXPECT_EQ(trail.GetCount(), 1u);
    EXPECT_EQ(browser.GetMainPanel()->GetPageCount(), pages);
}

TEST(BrowserPanels, BreadcrumbsBeyondTheWidthLimitWrapAndStayCentredInTheStrip)
{
    GallerySetup gallery;
    Browser browser(nullptr, false, false);
    browser.Show();
    browser.LayOutAll();
    auto& trail = *browser.GetTopPanel()->breadcrumbs;
    trail.AddBreadcrumb("Home", Browser::kLinkBack, 0, 0);
    browser.GetTopPanel()->LayOut();
    // The height with a single breadcrumb is the measure for noticing a second line.
    const int oneLine = trail.GetSize().y;
    // The loop stops at the first wrap. Its bound of 12 makes a trail that never wraps fail the
    // checks below instead of running forever.
    for (int i = 0; i < 12 && trail.GetSize().y == oneLine; ++i)
        trail.AddBreadcrumb(wxString::Format("Category %d", i), Browser::kLinkBack, i + 1, -1);
    browser.GetTopPanel()->LayOut();
    const wxRect go = browser.GetTopPanel()->go->GetRect();
    // The trail is centred in the window and must not reach the button on its left, so it may take
    // twice the distance from that button to the middle. With a client width of 800 and a button
    // ending at 250, that is (400 - 250) * 2 = 300.
    const int limit = (browser.GetClientSize().x / 2 - go.x - go.width) * 2;
    EXPECT_GT(trail.GetSize().y, oneLine) << "no second line within " << limit;
    EXPECT_GT(trail.GetLinks().back()->GetPosition().y, 0);
    // The link that wrapped starts its line at the left edge of the trail.
    EXPECT_EQ(trail.GetLinks().back()->GetPosition().x, 0);
    EXPECT_LE(trail.GetSize().x, limit + 5);
    // The strip is 60 high, so a trail of height 40 sits at 10. The division drops a remainder, as
    // the layout must too.
    EXPECT_EQ(trail.GetPosition().y, (60 - trail.GetSize().y) / 2);
    SaveDialogPicture(browser, "browser_breadcrumbs");
}

TEST(BrowserPanels, CategoryCaptionsCountFiguresOnlyWhenKnownAndWrapWhenWide)
{
    GallerySetup gallery;
    Browser browser(nullptr, false, false);
    browser.Show();
    const struct {
        // A negative count means that the number is unknown, and the caption leaves it out. Zero
        // is a known number and is shown.
        int numFigures;
        const char* caption;
    } cases[] = {{-1, "Conics"}, {-2, "Conics"}, {0, "Conics (0)"}, {3, "Conics (3)"}};
    for (const auto& c : cases) {
        vxCategoryList categories;
        categories.push_back(Category("Conics", c.numFigures));
        vxFigureList none;
        browser.GetMainPanel()->ShowPage(categories, none, true);
        EXPECT_EQ(browser.GetMainPanel()->TopPage()[0]->GetCaption()->GetLabelText(), c.caption);
        // The page is removed so that the next case finds its own panel on top.
        browser.GetMainPanel()->PopPage(true);
    }
    vxCategoryList categories;
    categories.push_back(Category("Short", -1));
    categories.push_back(Category("Circles and the lines that touch them, cut them or miss them", -1, 2));
    vxFigureList none;
    browser.GetMainPanel()->ShowPage(categories, none, false);
    const auto& page = browser.GetMainPanel()->TopPage();
    ASSERT_EQ(page.size(), 2u);
    // The wrap is a line break put into the label itself. It keeps the caption within 250 pixels
    // and makes the panel taller than its one-line neighbour.
    EXPECT_TRUE(page[1]->GetCaption()->GetLabel().Contains("\n"));
    EXPECT_LE(page[1]->GetCaption()->GetSize().x, 250);
    EXPECT_GT(page[1]->GetSize().y, page[0]->GetSize().y);
}

TEST(BrowserPanels, ATallDetailPanelMakesRoomForTheScrollBar)
{
    GallerySetup gallery;
    Browser browser(nullptr, false, false);
    browser.Show();
    browser.LayOutAll();
    auto& main = *browser.GetMainPanel();
    // Without a scroll bar a detail panel takes the client width less 40. This is measured before
    // any page is shown.
    const int full = main.GetClientSize().x - 40;
    for (const int height : {50, 2000}) {
        main.ShowFigureDetail(Figure("Detail", PictureOf(gallerytest::Png(100, height))));
        main.LayOut();
        // The picture of height 50 fits and the one of 2000 does not. The tall one gives up
        // another 20 for the scroll bar: a client width of 700 gives 660 and then 640.
        EXPECT_EQ(main.TopPage()[0]->GetSize().x, height > main.GetSize().y ? full - 20 : full) << height;
        main.PopPage(true);
    }
}

TEST(BrowserPanels, EachThumbnailIsDrawnPixelForPixelInsideItsFrame)
{
    GallerySetup gallery;
    Browser browser(nullptr, false, false);
    browser.Show();
    browser.LayOutAll();
    vxFigureList figures;
    // The encoded pictures are kept because each is decoded a second time below, to compare with
    // what was drawn. One is wider than tall and the other taller than wide.
    const std::string pngs[] = {gallerytest::Png(120, 90, 30), gallerytest::Png(64, 100, 250)};
    for (const std::string& png : pngs)
        figures.push_back(Figure("Figure", PictureOf(png)));
    vxCategoryList none;
    browser.GetMainPanel()->ShowPage(none, figures, true);
    browser.GetMainPanel()->LayOut();
    const auto& page = browser.GetMainPanel()->TopPage();
    ASSERT_EQ(page.size(), 2u);
    for (std::size_t i = 0; i < page.size(); ++i) {
        // The page holds its panels by their base type, and only the figure panel has the painting
        // and picture position used here.
        auto* panel = dynamic_cast<Browser::FigureDisplayPanel*>(page[i]);
        ASSERT_NE(panel, nullptr);
        const wxSize size = panel->GetClientSize();
        // A new bitmap has undefined contents, so it is cleared to white first. The inner block
        // ends the memory DC, which releases the bitmap before it is converted to an image.
        wxBitmap surface(size);
        {
            wxMemoryDC dc(surface);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            panel->Paint(dc);
        }
        const wxImage drawn = surface.ConvertToImage();
        wxMemoryInputStream in(pngs[i].data(), pngs[i].size());
        const wxImage stored(in, wxBITMAP_TYPE_PNG);
        // The picture may sit anywhere in its frame, so each stored pixel (x, y) is looked up at
        // this offset in the drawing.
        const wxPoint at = panel->PicturePosition();
        // Counting the differences gives one failure per figure instead of one for every wrong
        // pixel.
        int differing = 0;
        for (int y = 0; y < stored.GetHeight(); ++y)
            for (int x = 0; x < stored.GetWidth(); ++x)
                differing += drawn.GetRed(at.x + x, at.y + y) != stored.GetRed(x, y) ||
                             drawn.GetGreen(at.x + x, at.y + y) != stored.GetGreen(x, y) ||
                             drawn.GetBlue(at.x + x, at.y + y) != stored.GetBlue(x, y);
        EXPECT_EQ(differing, 0) << "figure " << i;
        // The frame's grey lies just outside the picture area.
        EXPECT_EQ(drawn.GetRed(8, at.y), 100);
    }
}

// A gallery with two top-level categories (one holding a subcategory and a
// figure) and a top-level figure.
struct SmallGallery {
    SmallGallery()
    {
        // The gallery member is complete before this body runs, so its file is there to be filled.
        // The ids are kept because the tests navigate by them.
        triangles = AddCategory(gallery.file, "Triangles", 0, "/");
        circles = AddCategory(gallery.file, "Circles", 0, "/");
        centres = AddCategory(gallery.file, "Centres", triangles, "/Triangles/");
        // The parent is given by id, and 0 stands for the top level. The texts matter to the
        // search test: line is in this name, centres in this description, and Squares only in the
        // description of Pythagoras.
        euler = AddFigure(gallery.file, triangles, "Euler line", "The line through three centres", "Foot",
                          gallerytest::Png(40, 30), gallerytest::Png(300, 200), "data");
        AddFigure(gallery.file, 0, "Pythagoras", "Squares on the sides", "", gallerytest::Png(40, 30),
                  gallerytest::Png(300, 200), "data");
    }
    GallerySetup gallery;
    int triangles, circles, centres, euler;
};

Browser::RepositoryObjectDisplayPanel* PanelNamed(Browser& browser, const wxString& name)
{
    // Only the page on top is searched, and the first match is taken. A name that is not there
    // gives null, which callers must check before using the panel.
    for (auto* panel : browser.GetMainPanel()->TopPage())
        if (panel->GetRecord().name == name)
            return panel;
    return nullptr;
}

// A window the steps failed to close is closed, failing the test, rather
// than left waiting for a user.
void EndIfStillOpen(Browser& browser)
{
    // The click that should close the window gets time to take effect before the window is judged
    // to be still open. Ending the modal loop lets the waiting Run call return.
    User::Settle(4);
    if (browser.IsModal()) {
        ADD_FAILURE() << "the window is still open";
        browser.EndModal(wxID_ABORT);
    }
}

TEST(Browser, TheHomePageListsTheLocalCategoriesThenFiguresByName)
{
    SmallGallery g;
    Browser browser(nullptr, false, false);
    OpenAtHome(browser);
    // Triangles was added before Circles, so this is sorting and not the order of insertion.
    // Categories come first as a group: Pythagoras would otherwise stand between the two.
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Circles", "Triangles", "Pythagoras"}));
    EXPECT_EQ(browser.GetHistory().size(), 1u);
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetLinks()[0]->GetLabelText(), "Home");
    EXPECT_EQ(browser.GetTitle(), "Import a Figure");
    SaveDialogPicture(browser, "browser_categories");
    // The first id is that of the local gallery, and -1 says that there is no remote one.
    ASSERT_TRUE(browser.NavigateTo(g.triangles, -1));
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Centres", "Euler line"}));
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetCount(), 2u);
    ASSERT_TRUE(browser.OpenFigure(g.euler, -1));
    Idle();
    ASSERT_EQ(browser.GetMainPanel()->TopPage().size(), 1u);
    auto* detail = dynamic_cast<Browser::FigureDetailDisplayPanel*>(browser.GetMainPanel()->TopPage()[0]);
    ASSERT_NE(detail, nullptr);
    // The header of the detail page shows the description, not the name that the thumbnail had.
    EXPECT_EQ(detail->GetHeader()->GetLabelText(), "The line through three centres");
    EXPECT_EQ(browser.GetBottomPanel()->mainButton->GetLabel(), "Import");
    // The detail page repeats the category's history entry.
    ASSERT_EQ(browser.GetHistory().size(), 3u);
    // The three entries are home, the category and the category again, so the last entry still
    // tells which category a figure page belongs to.
    EXPECT_EQ(browser.GetHistory()[2].localId, g.triangles);
    SaveDialogPicture(browser, "browser_figure_page");
}

TEST(Browser, TwoSearchesInARowLeaveOneSearchPageAndASearchFromACategoryStacksAnother)
{
    SmallGallery g;
    Browser browser(nullptr, false, false);
    OpenAtHome(browser);
    browser.RunSearch("line");
    Idle();
    browser.RunSearch("Squares");
    Idle();
    // The second search replaces the page, the breadcrumb and the history entry of the first, so
    // there are still two of each.
    EXPECT_EQ(browser.GetMainPanel()->GetPageCount(), 2u);
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetCount(), 2u);
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetLinks()[1]->GetLabelText(), "Squares");
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Pythagoras"}));
    ASSERT_EQ(browser.GetHistory().size(), 2u);
    EXPECT_TRUE(browser.GetHistory()[1].search);
    SaveDialogPicture(browser, "browser_search");
    ASSERT_TRUE(browser.NavigateTo(g.triangles, -1));
    browser.RunSearch("centres");
    Idle();
    // The stack is now home, the search for Squares, Triangles and the search for centres. The
    // last search lists only the figure, although a category is called Centres too.
    EXPECT_EQ(browser.GetMainPanel()->GetPageCount(), 4u);
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Euler line"}));
    // A search page that is not on top is rebuilt as a search.
    browser.GoBack();
    // The first step back leaves Triangles on top, and this one reaches the earlier search. It
    // must show the results for Squares, not those of the latest search.
    browser.GoBack();
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Pythagoras"}));
}

TEST(Browser, BackAtHomeChangesNothingAndBackFromACategorySelectsIt)
{
    SmallGallery g;
    Browser browser(nullptr, false, false);
    OpenAtHome(browser);
    // Going back with nothing to go back to counts as success and must not remove the home page.
    EXPECT_TRUE(browser.GoBack());
    EXPECT_EQ(browser.GetMainPanel()->GetPageCount(), 1u);
    EXPECT_EQ(browser.GetHistory().size(), 1u);
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetCount(), 1u);
    ASSERT_TRUE(browser.NavigateTo(g.triangles, -1));
    ASSERT_TRUE(browser.NavigateTo(g.centres, -1));
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetCount(), 3u);
    EXPECT_TRUE(browser.GoBack());
    // Going back selects the category just left, so the user can see where they were and open it
    // again with the main button.
    ASSERT_NE(browser.GetSelectedCategory(), nullptr);
    EXPECT_EQ(browser.GetSelectedCategory()->name, "Centres");
    EXPECT_TRUE(browser.GoBack());
    ASSERT_NE(browser.GetSelectedCategory(), nullptr);
    EXPECT_EQ(browser.GetSelectedCategory()->name, "Triangles");
    EXPECT_EQ(browser.GetMainPanel()->GetPageCount(), 1u);
    // A breadcrumb leads back over every page after it.
    ASSERT_TRUE(browser.NavigateTo(g.triangles, -1));
    ASSERT_TRUE(browser.NavigateTo(g.centres, -1));
    const auto* home = browser.GetTopPanel()->breadcrumbs->GetLinks()[0];
    // The handler is called with the link's own kind and ids, so this checks the navigation apart
    // from the mouse. Home is a live link here because two breadcrumbs follow it.
    browser.OnLinkClicked(home->kind, home->localId, home->remoteId);
    EXPECT_EQ(browser.GetMainPanel()->GetPageCount(), 1u);
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Circles", "Triangles", "Pythagoras"}));
}

TEST(Browser, AClickSelectsAPanelAndASecondClickDeselectsIt)
{
    SmallGallery g;
    Browser browser(nullptr, false, false);
    OpenAtHome(browser);
    // The window has to be settled before the panel's place on the screen is read, or the click
    // could miss it.
    User::Settle(4);
    auto* circles = PanelNamed(browser, "Circles");
    ASSERT_NE(circles, nullptr);
    User user;
    const wxRect r = circles->GetScreenRect();
    // Below the caption, on the folder picture.
    user.simulator.MouseMove(r.GetPosition() + wxSize(r.width / 2, r.height - 15));
    User::Settle(2);
    user.simulator.MouseClick();
    User::Settle(3);
    EXPECT_EQ(browser.GetSelectedPanel(), circles);
    // The selected category is the very record held by the panel, not an equal copy.
    EXPECT_EQ(browser.GetSelectedCategory(), circles->GetCategoryRecord());
    wxMilliSleep(700);  // not a double-click
    user.simulator.MouseClick();
    User::Settle(3);
    EXPECT_EQ(browser.GetSelectedPanel(), nullptr);
    // The main button opens a selected category.
    browser.SelectPanel(PanelNamed(browser, "Triangles"));
    user.Click(browser.GetBottomPanel()->mainButton);
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Centres", "Euler line"}));
}

TEST(Browser, RunRefusesAnUnopenedLocalGalleryButTheOnlineLibraryNeedsNone)
{
    GallerySetup gallery;
    // The folder in this path does not exist, so the gallery cannot be opened.
    gallery.settings.Set("LocalGalleryFile", gallery.folder.File("missing/FigureGallery.db"));
    {
        gallerytest::MessageRecorder messages;
        Browser browser(nullptr, false, false);
        ASSERT_FALSE(browser.GetLocalRepository().IsOpen());
        EXPECT_FALSE(browser.Run());
        EXPECT_FALSE(browser.IsShown());
    }
    // The server has to be running before the second setup, which takes its port.
    remotetest::Server server;
    server.Replies("[{\"match\": \"categoryList\", \"body\": " +
                   remotetest::Json(remotetest::CategoryReply(gallerytest::Png(20, 16))) +
                   "}, {\"match\": \"figureList\", \"body\": " +
                   remotetest::Json(remotetest::FigureListReply(gallerytest::Png(20, 16))) + "}]");
    GallerySetup online(server.Port());
    // The local gallery is just as unusable as before. The run below can therefore show a page
    // only if the online mode does without it.
    online.settings.Set("LocalGalleryFile", gallery.folder.File("missing/FigureGallery.db"));
    Browser browser(nullptr, false, true);
    browser.SetOnlineLibraryMode();
    std::vector<wxString> names;
    // The steps have to be in place before Run, which does not return until the window closes. The
    // names are read inside the step, while the page is on show.
    DriveModal<Browser> hands({[&](Browser& b) {
        names = PageNames(b);
        SaveDialogPicture(b, "browser_online");
        User().Click(b.GetBottomPanel()->cancel);
        EndIfStillOpen(b);
    }});
    EXPECT_FALSE(browser.Run());
    // A refused run would return false just as a cancelled one does. This check proves that the
    // window really opened and the step ran.
    EXPECT_TRUE(hands.Done());
    EXPECT_EQ(browser.GetTitle(), "Import QV File");
    // The order is that of the local home page: categories by name, then figures by name.
    EXPECT_EQ(names, (std::vector<wxString>{"Conics", "Triangles", "Euler line", "Nine's circle"}));
}

TEST(Browser, AGalleryInUseOrDamagedIsRefusedWithItsOwnMessageBox)
{
    // Both expected messages contain the application's display name, so it is set to a known one.
    wxTheApp->SetAppDisplayName("Pentaline");
    for (const bool locked : {true, false}) {
        GallerySetup gallery;
        // The holder is declared outside the branch so that the lock lasts until the browser has
        // tried to open the file.
        std::unique_ptr<gallerytest::LockHolder> holder;
        if (locked) {
            // Another program keeps the file for longer than the gallery waits.
            holder = std::make_unique<gallerytest::LockHolder>(gallery.file, "BEGIN EXCLUSIVE;", 60,
                                                               gallery.folder.File("ready"));
            ASSERT_TRUE(holder->Locked());
        } else {
            // SQLite numbers its pages from 1, and the pages here are 4096 bytes long. With a root
            // page of 3, the bytes from 8192 up to 12288 are cleared. The first page with the file
            // header stays whole, so the file still looks like a database.
            const int root =
                std::stoi(gallerytest::Sqlite3(gallery.file, "SELECT rootpage FROM sqlite_schema WHERE name = 'figures';"));
            std::string bytes = gallerytest::ReadFile(gallery.file);
            std::fill_n(bytes.begin() + (root - 1) * 4096, 4096, '\0');
            gallerytest::WriteFile(gallery.file, bytes);
        }
        // The recorder of message boxes is set up before the browser, so that it sees whatever the
        // browser shows from its construction on.
        Answers answers;
        Browser browser(nullptr, false, false);
        EXPECT_FALSE(browser.Run()) << locked;
        EXPECT_FALSE(browser.IsShown()) << locked;
        // Exactly one box is allowed: a second, more general message after the specific one would
        // fail here.
        ASSERT_EQ(answers.shown.size(), 1u) << locked;
        EXPECT_EQ(answers.shown[0].caption, "Message");
        EXPECT_EQ(answers.shown[0].message,
                  locked ? "The Figure Gallery is in use by another copy of Pentaline. Please try again."
                         : "The Figure Gallery has been corrupted.  Please try re-installing Pentaline to fix this "
                           "problem.");
    }
}

TEST(Browser, InPickModeADoubleClickOnAFigureDoesNothingAndTheButtonPicksTheCategoryShown)
{
    SmallGallery g;
    Browser browser(nullptr, true, false);
    std::size_t pagesAfterDoubleClick = 0;
    // The steps run one after another inside the modal window. The figure's panel can be looked up
    // only after the first step has opened its category.
    DriveModal<Browser> hands({[&](Browser& b) { b.NavigateTo(g.triangles, -1); },
                               [&](Browser& b) {
                                   User user;
                                   const wxRect r = PanelNamed(b, "Euler line")->GetScreenRect();
                                   user.simulator.MouseMove(r.GetPosition() + wxSize(r.width / 2, r.height - 20));
                                   User::Settle(2);
                                   user.simulator.MouseDblClick();
                                   User::Settle(4);
                                   // The count is taken while the window is open and compared
                                   // after it closes. Two pages are home and Triangles; an opened
                                   // figure would make three.
                                   pagesAfterDoubleClick = b.GetMainPanel()->GetPageCount();
                               },
                               [&](Browser& b) {
                                   // The double-click may have left it selected.
                                   auto* euler = PanelNamed(b, "Euler line");
                                   if (b.GetSelectedPanel() != euler)
                                       b.SelectPanel(euler);
                                   // The button is pressed with a figure selected, yet the choice
                                   // must be the category on show and not the figure.
                                   User().Click(b.GetBottomPanel()->mainButton);
                                   EndIfStillOpen(b);
                               }});
    EXPECT_TRUE(browser.Run());
    EXPECT_TRUE(hands.Done());
    EXPECT_EQ(pagesAfterDoubleClick, 2u);
    // The caller learns the picked category from the last history entry, which has to outlive the
    // modal run.
    EXPECT_EQ(browser.GetLastHistoryEntry().localId, g.triangles);
}

TEST(Browser, ACategoryIdPastTheSearchMarkersReloadsAsACategory)
{
    GallerySetup gallery;
    // The id is set explicitly, as ids handed out in order would not get this high in a test.
    const int big = AddCategory(gallery.file, "Large ids", 0, "/", 100001);
    AddFigure(gallery.file, big, "Deep figure", "", "", gallerytest::Png(20, 20), gallerytest::Png(60, 40), "x");
    Browser browser(nullptr, false, false);
    OpenAtHome(browser);
    ASSERT_TRUE(browser.NavigateTo(big, -1));
    EXPECT_FALSE(browser.GetLastHistoryEntry().search);
    // The reload rebuilds the page from the history entry alone. If the size of the id decided its
    // kind, this page would come back as a search instead of listing its figure.
    browser.ReloadCurrent();
    EXPECT_EQ(PageNames(browser), (std::vector<wxString>{"Deep figure"}));
    EXPECT_EQ(browser.GetTopPanel()->breadcrumbs->GetLinks().back()->GetLabelText(), "Large ids");
}

}  // namespace

namespace {

s_point LabelAt(vxDoc& doc, const vxItemShared& point)
{
    // A point without a label gives a default position. The shared pointer is released before the
    // label is used, so the raw pointer relies on the document still owning the label.
    s_point at;
    if (auto* label = dynamic_cast<vxAttachedItem*>(doc.FindLabelForPoint(point).lock().get()))
        label->GetAttachmentPoint(at, false);
    return at;
}

TEST(Browser, ResettingLabelsMovesOnlyThoseOfPointsAtAnXNotSeenBefore)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared before = AddPoint(doc, 1, 1);
    v.Paint();
    // The visitor notes which points exist before the import. The reset later takes this list to
    // decide which labels to leave alone.
    vxPointVisitor previous;
    doc.WalkItems(previous, 0);
    ASSERT_EQ(previous.points.size(), 1u);
    // What an import brings: a point at an x already there and one at a new x.
    const vxItemShared sameX = AddPoint(doc, 1, 4), newX = AddPoint(doc, 3, 2);
    // All three labels go to a place far from their points, so that a label that was reset can be
    // told from one that was not.
    const s_point far(SCReal(40.0), SCReal(40.0));
    for (const auto& p : {before, sameX, newX})
        if (auto* label = dynamic_cast<vxAttachedItem*>(doc.FindLabelForPoint(p).lock().get()))
            label->SetAttachmentPoint(far, false);
    vxResetLabelLocationVisitor reset(&v.View(), previous.points);
    doc.WalkItems(reset, 0);
    // The second point is new, but its x of 1 equals that of the first. The comparison goes by x
    // alone, so its label stays at 40.
    for (const auto& p : {before, sameX})
        EXPECT_NEAR(LabelAt(doc, p).x.value, 40.0, 1e-9);
    const s_point moved = LabelAt(doc, newX);
    // The label's exact place is not fixed by this test, only that it is near the point at (3, 2).
    // Left at (40, 40), it would be about 53 away.
    EXPECT_LT(std::hypot(moved.x.value - 3, moved.y.value - 2), 3.0);
}

}  // namespace

namespace {

TEST(GalleryRegistration, TheViewAndTheMainFrameReachTheRealBrowserAndSaveDialog)
{
    const vxGalleryDialogs& dialogs = GetGalleryDialogs();
    // This one is asserted because the function is called below, and calling an empty one would
    // throw.
    ASSERT_TRUE(dialogs.makeBrowser);
    EXPECT_TRUE(dialogs.saveFigure);
    {
        GallerySetup gallery;
        const std::unique_ptr<vxGalleryBrowser> made = dialogs.makeBrowser(nullptr, false, false);
        // The factory returns the general interface. The cast shows that the object behind it is
        // the real browser.
        EXPECT_NE(dynamic_cast<Browser*>(made.get()), nullptr);
    }
    // The main frame's online library: no view, no local gallery, its own
    // title.
    remotetest::Server server;
    server.Replies("[{\"match\": \"categoryList\", \"body\": " +
                   remotetest::Json(remotetest::CategoryReply(gallerytest::Png(20, 16))) +
                   "}, {\"match\": \"figureList\", \"body\": \"<figures/>\"}]");
    GallerySetup online(server.Port());
    RunAppStartedHooks();
    // Setting a new import function returns the one in place before. Putting in an empty one and
    // then restoring it is how the test gets hold of the registered function. The start hooks have
    // to run first.
    const vxFigureFileImport import = SetFigureFileImport({});
    SetFigureFileImport(import);
    ASSERT_TRUE(import);
    wxString title;
    // Both values start out wrong, so a step that never ran cannot pass the checks at the end.
    bool local = true;
    DriveModal<Browser> hands({[&](Browser& b) {
        title = b.GetTitle();
        // The local gallery must be switched off, which is more than being closed. It is asked
        // inside the step because the browser belongs to the import call and is out of reach
        // afterwards.
        local = !b.GetLocalRepository().IsDisabled();
        User().Click(b.GetBottomPanel()->cancel);
        EndIfStillOpen(b);
    }});
    import();
    EXPECT_TRUE(hands.Done());
    EXPECT_EQ(title, "Import QV File");
    EXPECT_FALSE(local);
}

}  // namespace
