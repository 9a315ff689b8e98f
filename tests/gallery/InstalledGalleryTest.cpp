// The gallery the build installs beside the program, opened as a user's
// first use opens it.
#include <gtest/gtest.h>

#include <wx/dataobj.h>

#include "GalleryTestSupport.h"
#include "fileformat/vxDocIO.h"
#include "toolkit/Md5.h"

using namespace gallerytest;

// Opens the gallery the way a first use does, then walks it top down: top-level categories, the
// figures listed in each, and every figure fetched again by its id to compare the full record with
// its listing.
TEST(InstalledGalleryTest, ItsFiguresListAndCarryImportableData)
{
    EXPECT_EQ(Sqlite3(PL_INSTALLED_GALLERY, "PRAGMA integrity_check; PRAGMA user_version;"), "ok\n1\n");
    TempFolder folder;
    vxGalleryFiles files;
    files.installed = PL_INSTALLED_GALLERY;
    // Nothing exists at this path yet, so opening has to make the user's copy.
    files.user = wxString::FromUTF8(folder.File("FigureGallery.db"));
    MessageRecorder recorder;
    vxLocalFigureRepository repository(false, files);
    ASSERT_TRUE(repository.IsOpen());
    vxCategoryList categories;
    ASSERT_TRUE(repository.GetSubcategories(categories, 0));
    ASSERT_FALSE(categories.empty());
    int figures = 0;
    for (const auto& category : categories) {
        vxFigureList list;
        ASSERT_TRUE(repository.GetFigures(list, static_cast<std::uint32_t>(category->localId)));
        EXPECT_FALSE(list.empty()) << category->name;
        for (const auto& listed : list) {
            ++figures;
            EXPECT_TRUE(listed->image.IsOk()) << listed->name;
            std::unique_ptr<vxRepositoryFigure> figure;
            ASSERT_TRUE(repository.GetFigureWithId(figure, static_cast<std::uint32_t>(listed->localId)));
            ASSERT_NE(figure->figureData, nullptr) << listed->name;
            const void* bytes = figure->figureData->GetData();
            const std::size_t size = figure->figureData->GetSize();
            EXPECT_TRUE(vxDocIO::IsFigureText(bytes, size)) << listed->name;
            // The hash column must be the MD5, in hex, of the figure data exactly as fetched.
            Md5Digest digest;
            digest.Update(bytes, size);
            EXPECT_EQ(digest.FinishHex(), listed->hashCode) << listed->name;
            // A listing carries the thumbnail, a fetch by id the larger picture.
            EXPECT_GT(figure->image.GetWidth(), listed->image.GetWidth()) << listed->name;
        }
    }
    EXPECT_GE(figures, 3);
    EXPECT_TRUE(recorder.texts.empty());
}
