// The local gallery's listings, search, lookups and saves on galleries made
// by the schema script.
#include <gtest/gtest.h>

#include <wx/dataobj.h>

#include "GalleryTestSupport.h"

using namespace gallerytest;

namespace {

// Makes a figure ready to save with a 40 by 24 bitmap but no encoded picture bytes and no figure
// data; a test that needs those adds them. Every figure gets the same hash, so only name and
// category tell them apart. With no path given, the category is left to localParentId.
std::unique_ptr<vxRepositoryFigure> NewFigure(const wxString& name, const wxString& path = wxString())
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = name;
    figure->fullPath = path;
    figure->hashCode = "0123456789abcdef0123456789abcdef";
    wxImage picture(40, 24);
    picture.SetRGB(wxRect(0, 0, 40, 24), 10, 120, 200);
    figure->image = wxBitmap(picture);
    return figure;
}

// Gives each test a fresh gallery without rows. The folder must stay declared before the file,
// since members are initialised in that order and MakeGallery writes into the folder.
class LocalGalleryTest : public testing::Test {
protected:
    TempFolder folder;
    std::string file = MakeGallery(folder);
};

}  // namespace

// The rows get ids 1 to 7 in the order inserted, and the expected list follows that order after
// duplicates are dropped and clashing names marked.
TEST(LocalGalleryListTest, AFigureTwiceInACategoryIsListedOnce)
{
    TempFolder folder;
    const std::string file = MakeGallery(folder);
    RunSql(file, "INSERT INTO categories (name,parentId,fullPath) VALUES ('Triangles',0,'/');");
    InsertFigureRow(file, 1, "Medians", "aaaa", false);
    // Differs from the row before only in letter case, in name and hash alike, and still counts as
    // the same figure; row 2 stays and row 1 goes.
    InsertFigureRow(file, 1, "medians", "AAAA", false);
    InsertFigureRow(file, 1, "Circle", "bbbb", false);
    // Circle has the user's figure second and Square has it first, so the mark must follow the
    // userCreated flag and not the position.
    InsertFigureRow(file, 1, "Circle", "cccc", true);
    InsertFigureRow(file, 1, "Square", "dddd", true);
    InsertFigureRow(file, 1, "Square", "eeee", false);
    // Lies in another category and must not show up in the listing of category 1.
    InsertFigureRow(file, 2, "Elsewhere", "ffff", false);
    vxLocalFigureRepository repository(false, Files(file));
    ASSERT_TRUE(repository.IsOpen());
    vxFigureList list;
    ASSERT_TRUE(repository.GetFigures(list, 1));
    // Of equal name and hash only the last stays; of differing hashes the
    // user-created one is marked, wherever it stands.
    EXPECT_EQ(Names(list), (std::vector<wxString>{"medians", "Circle", "Circle (local)", "Square (local)", "Square"}));
    EXPECT_EQ(list[0]->localId, 2);
    EXPECT_TRUE(list[2]->userCreated);
    EXPECT_FALSE(list[1]->userCreated);
    EXPECT_TRUE(list[0]->image.IsOk());
    EXPECT_EQ(list[0]->image.GetWidth(), 8);
    // A listing leaves the figure data out; it takes GetFigureWithId to get it.
    EXPECT_EQ(list[0]->figureData, nullptr);
}

// A figure matches when any one of the words occurs in its name, header, footer or category name,
// and it is listed once however many words hit.
TEST(LocalGalleryListTest, SearchListsEachMatchOnceHighestIdFirst)
{
    TempFolder folder;
    const std::string file = MakeGallery(folder);
    RunSql(file, "INSERT INTO categories (name,parentId,fullPath) VALUES ('Circles',0,'/');");
    InsertFigureRow(file, 1, "Inscribed circle", "1", false);            // 1
    InsertFigureRow(file, 0, "Euler line", "2", false, Png(4, 4), "triangle centres");  // 2
    InsertFigureRow(file, 0, "Nine-point", "3", false, Png(4, 4), "", "about a triangle and a circle");  // 3
    InsertFigureRow(file, 0, "Square", "4", false);                      // 4
    InsertFigureRow(file, 1, "Arbelos", "5", false);                     // 5: by its category's name
    vxLocalFigureRepository repository(false, Files(file));
    struct Case {
        const char* text;
        std::vector<std::int32_t> ids;
    };
    // For "circle triangle", row 1 matches by name, 2 by header, 3 by footer and 5 by its category
    // Circles, while 4 has neither word. The underscore in "squ_re" stands for any one character,
    // so it finds Square. A trailing space adds an empty word that matches everything, yet a
    // wholly empty text finds nothing.
    const Case cases[] = {
        {"circle triangle", {5, 3, 2, 1}},
        {"CENTRES", {2}},  // only in a header
        {"square ", {5, 4, 3, 2, 1}},  // the empty last word matches every figure
        {"squ_re", {4}},
        {"nothing", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        vxFigureList list;
        // Finding nothing is still a success, so the result must be true for the cases without ids
        // too.
        ASSERT_TRUE(repository.Search(list, wxString::FromUTF8(c.text))) << c.text;
        std::vector<std::int32_t> ids;
        for (const auto& figure : list)
            ids.push_back(figure->localId);
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    vxFigureList list;
    repository.Search(list, "arbelos");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->localParentId, 1);
    EXPECT_TRUE(list[0]->image.IsOk());
}

// Saving with a path makes the categories that are missing, each parent before its child because
// the child's row needs the parent's id. A category's fullPath names only what lies above it, so
// Pedal holds "/Triangles/", while the figure's fullPath includes its own category.
TEST_F(LocalGalleryTest, APathOfNewCategoriesMakesThemOuterFirst)
{
    vxLocalFigureRepository repository(false, Files(file));
    auto figure = NewFigure("Pedal triangle", "/Triangles/Pedal/");
    ASSERT_TRUE(repository.addFigureToRepository(*figure, true));
    EXPECT_EQ(Sqlite3(file, "SELECT id,name,parentId,fullPath FROM categories ORDER BY id;"),
              "1|Triangles|0|/\n2|Pedal|1|/Triangles/\n");
    EXPECT_EQ(Sqlite3(file, "SELECT name,categoryId,fullPath,userCreated FROM figures;"),
              "Pedal triangle|2|/Triangles/Pedal/|1\n");
    // The stored thumbnail is a quarter, the small picture half of each side.
    vxFigureList list;
    ASSERT_TRUE(repository.GetFigures(list, 2));
    ASSERT_EQ(list.size(), 1u);
    // A quarter of 40 by 24 is 10 by 6.
    EXPECT_EQ(list[0]->image.GetSize(), wxSize(10, 6));
    EXPECT_EQ(Sqlite3(file, "SELECT length(smallImageData) > 0, hashCode FROM figures;"),
              "1|0123456789abcdef0123456789abcdef\n");
    vxCategoryList categories;
    ASSERT_TRUE(repository.GetSubcategories(categories, 1));
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->name, "Pedal");
    EXPECT_EQ(categories[0]->localId, 2);
    EXPECT_EQ(categories[0]->fullPath, "/Triangles/");
    // The listing does not count figures: it reports -1 although Pedal holds one.
    EXPECT_EQ(categories[0]->numFigures, -1);
    // This path ends without a slash, unlike the fullPath stored with the figure.
    EXPECT_EQ(repository.GetCategoryPath(2), "/Triangles/Pedal");
    EXPECT_EQ(repository.CategoryExists("/Triangles/Pedal"), 1);
    // The whole path is compared, so Pedal is not found at the top level although a category of
    // that name exists below Triangles.
    EXPECT_EQ(repository.CategoryExists("/Pedal"), 0);
}

// Covers a figure with neither path nor parent id set, one whose parent id has no row, and one
// that names id 0. All three are saved at the top level without a message.
TEST_F(LocalGalleryTest, AFigureWithoutCategoryGoesToTheTopLevel)
{
    vxLocalFigureRepository repository(false, Files(file));
    MessageRecorder recorder;
    auto none = NewFigure("No category");
    auto missing = NewFigure("Gone category");
    // The gallery has no categories at all, so this id leads nowhere.
    missing->localParentId = 77;
    auto root = NewFigure("Root by id");
    root->localParentId = 0;
    for (vxRepositoryFigure* figure : {none.get(), missing.get(), root.get()}) {
        ASSERT_TRUE(repository.addFigureToRepository(*figure, true)) << figure->name;
        // The save writes the path it settled on back into the caller's figure.
        EXPECT_EQ(figure->fullPath, "/");
    }
    EXPECT_TRUE(recorder.texts.empty());
    vxFigureList home;
    ASSERT_TRUE(repository.GetFigures(home, 0));
    EXPECT_EQ(Names(home), (std::vector<wxString>{"No category", "Gone category", "Root by id"}));
}

// The two categories get ids 1 and 2 in the order added, so parent id 2 means Ellipses, and the
// save works out the figure's path from that id.
TEST_F(LocalGalleryTest, AFigureGoesIntoTheCategoryItsParentIdNames)
{
    vxLocalFigureRepository repository(false, Files(file));
    ASSERT_TRUE(repository.addCategoryWithPath("/Conics"));
    ASSERT_TRUE(repository.addCategoryWithPath("/Conics/Ellipses"));
    auto figure = NewFigure("Foci");
    figure->localParentId = 2;
    ASSERT_TRUE(repository.addFigureToRepository(*figure, false));
    EXPECT_EQ(figure->fullPath, "/Conics/Ellipses/");
    // The second argument of the save ends up in userCreated, here 0.
    EXPECT_EQ(Sqlite3(file, "SELECT categoryId, userCreated FROM figures;"), "2|0\n");
    MessageRecorder recorder;
    // Adding a category needs its parent to exist already. Unlike saving a figure with a path, it
    // does not create the missing outer ones.
    EXPECT_FALSE(repository.addCategoryWithPath("/Missing/Child"));
    EXPECT_EQ(recorder.texts, std::vector<wxString>{"failure in addCategoryWithPath"});
}

// The five user figures get ids 1 to 5 in the order of the array, and xyz gets 6 as a figure that
// is not the user's. A result of 0 means not found.
TEST_F(LocalGalleryTest, FindFigureIdMatchesTheExactName)
{
    vxLocalFigureRepository repository(false, Files(file));
    for (const char* name : {"abc", "a_c", "50 percent", "50%", "Tri'angle"}) {
        auto figure = NewFigure(name);
        ASSERT_TRUE(repository.addFigureToRepository(*figure, true));
    }
    auto installed = NewFigure("xyz");
    ASSERT_TRUE(repository.addFigureToRepository(*installed, false));
    struct Case {
        const char* name;
        std::uint32_t id;
    };
    // Letter case is ignored, but % and _ are plain characters here, unlike in Search: "a_c" finds
    // 2 and not abc, and "50_percent" does not find "50 percent". The quote in "tri'angle" must
    // not upset the query. xyz gives 0 because the last argument asks for the user's figures.
    const Case cases[] = {{"a_c", 2}, {"A_C", 2}, {"abc", 1}, {"a%", 0}, {"50%", 4}, {"50_percent", 0},
                          {"tri'angle", 5}, {"%", 0}, {"xyz", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(repository.FindFigureId(c.name, 0, true), c.id) << c.name;
    EXPECT_EQ(repository.FindFigureId("xyz", 0, false), 6u);
    // abc lies at the top level, so looking in category 1 must not find it.
    EXPECT_EQ(repository.FindFigureId("abc", 1, true), 0u);
}

TEST_F(LocalGalleryTest, AFigureComesBackWithPictureAndData)
{
    vxLocalFigureRepository repository(false, Files(file));
    // The character reference is turned into the Greek letter on saving, both in the file and in
    // the caller's figure.
    auto figure = NewFigure("Tri&#x3c0;", "/Misc/");
    figure->header = "head &#x221e;";
    // Quotes and SQL in a text must be stored as plain text; the queries further down would fail
    // if the table were gone.
    figure->footer = "'; DROP TABLE figures; --";
    const std::string png = Png(30, 20);
    figure->imageData.reset(new unsigned char[png.size()]);
    std::copy(png.begin(), png.end(), figure->imageData.get());
    figure->imageDataSize = static_cast<std::int32_t>(png.size());
    figure->SetFigureData("<figure/>", 9);
    ASSERT_TRUE(repository.addFigureToRepository(*figure, true));
    EXPECT_EQ(figure->name, L"Tri\u03c0");
    std::unique_ptr<vxRepositoryFigure> fetched;
    ASSERT_TRUE(repository.GetFigureWithId(fetched, 1));
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->localId, 1);
    EXPECT_EQ(fetched->name, L"Tri\u03c0");
    EXPECT_EQ(fetched->header, L"head \u221e");
    EXPECT_EQ(fetched->footer, "'; DROP TABLE figures; --");
    // The size is that of the encoded 30 by 20 PNG, not of the 40 by 24 bitmap NewFigure set.
    EXPECT_EQ(fetched->image.GetSize(), wxSize(30, 20));
    ASSERT_NE(fetched->figureData, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(fetched->figureData->GetData()), fetched->figureData->GetSize()),
              "<figure/>");
    // sqlite3 sees the same UTF-8 text.
    EXPECT_EQ(Sqlite3(file, "SELECT hex(name) FROM figures;"), "547269CF80\n");
    // A figure without picture bytes or data stores neither, whatever the
    // save before it bound.
    auto bare = NewFigure("Bare");
    // The figure has a bitmap but no encoded bytes, so its imageData column must be NULL.
    ASSERT_TRUE(repository.addFigureToRepository(*bare, true));
    EXPECT_EQ(Sqlite3(file, "SELECT imageData IS NULL, clipboardData IS NULL FROM figures ORDER BY id;"),
              "0|0\n1|1\n");

    MessageRecorder recorder;
    std::unique_ptr<vxRepositoryFigure> none;
    // Only ids 1 and 2 exist. A failed fetch leaves the pointer null and reports once.
    EXPECT_FALSE(repository.GetFigureWithId(none, 9));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(recorder.texts, std::vector<wxString>{"failure in GetFigureWithId"});
    EXPECT_EQ(recorder.captions, std::vector<wxString>{"Message"});
    EXPECT_TRUE(repository.DeleteFigure(1));
    EXPECT_EQ(Sqlite3(file, "SELECT name FROM figures;"), "Bare\n");
}

TEST_F(LocalGalleryTest, AReplaceStoresTheNewFigureAndDeletesTheOld)
{
    vxLocalFigureRepository repository(false, Files(file));
    auto first = NewFigure("Lune", "/Circles/");
    ASSERT_TRUE(repository.addFigureToRepository(*first, true));
    auto second = NewFigure("Lune");
    // Category 1 is Circles, which the first save made from its path.
    second->localParentId = 1;
    second->header = "second";
    const std::uint32_t old = repository.FindFigureId("lune", 1, true);
    ASSERT_EQ(old, 1u);
    ASSERT_TRUE(repository.ReplaceFigure(*second, true, old));
    // The row now has id 2, so a replacement is an added row and not an update in place; an id
    // kept from before no longer finds the figure.
    EXPECT_EQ(Sqlite3(file, "SELECT id,name,header FROM figures;"), "2|Lune|second\n");
}

// Once switched off, the calls that return a success flag still report success but neither read
// nor write, so callers go on without error messages.
TEST_F(LocalGalleryTest, ASwitchedOffGalleryTouchesNothing)
{
    InsertFigureRow(file, 0, "Kept", "1", false);
    const std::string before = Dump(file);
    vxLocalFigureRepository repository(false, Files(file));
    repository.Disable();
    vxFigureList list;
    // Two equal figures would be merged by a normal listing. Both must remain, which shows that
    // the list passed in is left alone.
    list.push_back(NewFigure("Already listed"));
    list.push_back(NewFigure("Already listed"));
    EXPECT_TRUE(repository.GetFigures(list, 0));
    EXPECT_TRUE(repository.Search(list, "Kept"));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Already listed", "Already listed"}));
    vxCategoryList categories;
    EXPECT_TRUE(repository.GetSubcategories(categories, 0));
    EXPECT_TRUE(categories.empty());
    std::unique_ptr<vxRepositoryFigure> fetched;
    EXPECT_TRUE(repository.GetFigureWithId(fetched, 1));
    // The fetch returned true with no figure, so a caller has to check the pointer as well as the
    // result.
    EXPECT_EQ(fetched, nullptr);
    auto figure = NewFigure("New", "/A/");
    EXPECT_TRUE(repository.addFigureToRepository(*figure, true));
    EXPECT_TRUE(repository.addCategoryWithPath("/B"));
    EXPECT_TRUE(repository.DeleteFigure(1));
    // Any path counts as existing while the gallery is off, even one never created.
    EXPECT_EQ(repository.CategoryExists("/Z"), 1);
    // Comparing the whole dump catches a change in any table.
    EXPECT_EQ(Dump(file), before);

    // Switched off from the start, nothing is even opened.
    vxLocalFigureRepository off(true, Files(folder.File("absent.db")));
    // IsOpen is false here, yet listings still succeed; lookups by name or id give 0 and an empty
    // path.
    EXPECT_FALSE(off.IsOpen());
    EXPECT_TRUE(off.GetFigures(list, 0));
    EXPECT_EQ(off.FindFigureId("Kept", 0, false), 0u);
    EXPECT_EQ(off.GetCategoryPath(1), "");
}
