// Pictures named by a figure: only files inside the figure's own folder are
// read (relative or absolute names, links and ".." resolved first); anything
// else is refused with a message and the document stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/image.h>
#include <wx/log.h>

#include "DocOpsTestSupport.h"
#include "operations/vxDocPictures.h"
#include "items/vxPicture.h"
#include "toolkit/Base64.h"

namespace {

namespace fs = std::filesystem;

// Has wxImage write a real BMP to a temporary file and reads the bytes back, so the test can use
// one buffer both as file content and as the expected picture data. The process id in the name
// keeps test processes running side by side apart.
std::string BmpBytes(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 200, 30);
    const fs::path temp = fs::temp_directory_path() / ("pl-bmp-" + std::to_string(::getpid()) + ".bmp");
    image.SaveFile(temp.string(), wxBITMAP_TYPE_BMP);
    std::ifstream in(temp, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(temp);
    return bytes;
}

// Creates missing parent folders first, so nested paths need no setup. The temporary stream closes
// at the end of its statement, so the file is complete on return.
void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(Pictures, OnlyFilesInsideTheFiguresFolderAreRead)
{
    const fs::path root = fs::temp_directory_path() / ("pl-pictures-" + std::to_string(::getpid()));
    // Leftovers under the same name would make create_symlink below throw, because the link would
    // already exist.
    fs::remove_all(root);
    const fs::path folder = root / "figures", outside = root / "private";
    const std::string bmp = BmpBytes(4, 3);
    Write(folder / "pic.bmp", bmp);
    Write(folder / "sub" / "deep.bmp", bmp);
    Write(folder / "notes.txt", "no image here");
    Write(outside / "secret.bmp", bmp);
    // "figuresx" begins with "figures", so a plain string prefix test would wrongly count this
    // file as inside the folder.
    Write(root / "figuresx" / "near.bmp", bmp);
    fs::create_symlink(outside / "secret.bmp", folder / "link.bmp");

    vxDoc doc;
    const std::size_t before = doc.GetItemSet()->drawOrder.Items().size();
    wxLogNull quiet;
    // No figure file yet: no folder to read from.
    EXPECT_TRUE(doc.AddPictureFromFile((folder / "pic.bmp").string()).expired());
    // Only the path matters here: figure.fig itself is never written.
    doc.SetFilename((folder / "figure.fig").string());

    struct Case {
        std::string name;
        bool read;
        // Text the error must contain; empty skips that check, as for notes.txt, which lies inside
        // the folder but holds no image.
        const char* reason;
    };
    const Case cases[] = {
        {"pic.bmp", true, ""},
        {"sub/deep.bmp", true, ""},
        {(folder / "pic.bmp").string(), true, ""},
        {"sub/../pic.bmp", true, ""},
        {(outside / "secret.bmp").string(), false, "outside"},
        {"../private/secret.bmp", false, "outside"},
        {"../figuresx/near.bmp", false, "outside"},
        {"link.bmp", false, "outside"},
        {"missing.bmp", false, "cannot be found"},
        {"sub", false, "cannot be found"},
        {"notes.txt", false, ""},
    };
    std::size_t added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = std::dynamic_pointer_cast<vxPicture>(doc.AddPictureFromFile(c.name).lock());
        EXPECT_EQ(picture != nullptr, c.read);
        if (picture) {
            ++added;
            EXPECT_EQ(picture->GetImageData(), Base64EncodeBytes(bmp.data(), static_cast<long>(bmp.size())));
            EXPECT_EQ(picture->GetImage()->GetSize(), wxSize(4, 3));
        }
        wxString resolved, error;
        // AddPictureFromFile hands back only an expired pointer on refusal, so the message is
        // obtained by asking the resolver directly.
        if (!c.read && *c.reason) {
            EXPECT_FALSE(vxResolvePictureFile(doc.GetFigurePath(), c.name, resolved, error));
            EXPECT_NE(error.Find(c.reason), wxNOT_FOUND) << error;
        }
        // Repeated files count again: pic.bmp is read under three names and deep.bmp once, so the
        // total ends at before + 4.
        EXPECT_EQ(doc.GetItemSet()->drawOrder.Items().size(), before + added);
    }
    EXPECT_TRUE(doc.AddPictureFromData("not an image").expired());
    EXPECT_FALSE(doc.AddPictureFromData(bmp).expired());
    fs::remove_all(root);
}

} // namespace
