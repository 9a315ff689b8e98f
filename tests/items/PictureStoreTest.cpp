// The picture store and picture items: keys, rotated copies, the data kept
// for saving, picture elements from outside (never a path opened, sizes
// capped), and the mask through undo.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include <wx/log.h>
#include <wx/mstream.h>

#include "DocumentOperations.h"
#include "items/vxImageManager.h"
#include "items/vxPicture.h"
#include "toolkit/Base64.h"

namespace {

namespace fs = std::filesystem;

// A picture of one colour without alpha or mask. Tests tell such pictures apart by size or colour.
wxImage Filled(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

// The bytes come from the caller's generator, so one seed gives the same picture again. The colour
// bytes are drawn first, then one alpha byte per pixel if alpha is wanted.
wxImage RandomImage(std::mt19937& rng, int width, int height, bool alpha)
{
    wxImage image(width, height);
    unsigned char* rgb = image.GetData();
    for (int i = 0; i < width * height * 3; ++i)
        rgb[i] = static_cast<unsigned char>(rng());
    if (alpha) {
        image.InitAlpha();
        unsigned char* a = image.GetAlpha();
        for (int i = 0; i < width * height; ++i)
            a[i] = static_cast<unsigned char>(rng());
    }
    return image;
}

// What a renderer shows: each pixel's colour and its opacity after alpha
// and mask.
std::vector<unsigned char> Drawn(const wxImage& image)
{
    // Four bytes per pixel: red, green, blue, opacity. Index 3 is therefore the opacity of the
    // first pixel, which some tests read directly.
    std::vector<unsigned char> out;
    const int n = image.GetWidth() * image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = rgb + 3 * i;
        // A wxImage mask is a colour and not a plane, so a pixel that happens to have that colour
        // is masked as well. The mask wins over alpha; with neither, the pixel counts as opaque,
        // 255.
        const bool masked = image.HasMask() && p[0] == image.GetMaskRed() && p[1] == image.GetMaskGreen() &&
                            p[2] == image.GetMaskBlue();
        out.insert(out.end(), {p[0], p[1], p[2], static_cast<unsigned char>(masked ? 0 : alpha ? alpha[i] : 255)});
    }
    return out;
}

std::string Base64Of(const std::string& bytes)
{
    return Base64EncodeBytes(bytes.data(), static_cast<long>(bytes.size())).ToStdString();
}

// Needs the PNG handler that the fixture's SetUp registers; without it SaveFile writes nothing and
// the result is empty.
std::string PngBytes(const wxImage& image)
{
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    // CopyTo writes into memory the caller provides, so the string gets its full size first.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The counter part of a key.
std::string Serial(const wxString& key) { return key.AfterLast(':').ToStdString(); }

// The store is one instance for the whole program. Releasing it before and after a test makes the
// running number start at 0 and keeps pictures of one test out of the next.
class PictureStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list of image handlers belongs to the toolkit and outlives a test, so the handler is
        // added once and not again for each test. The toolkit takes ownership of it.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        vxImageManager::ReleaseInstance();
    }
    void TearDown() override { vxImageManager::ReleaseInstance(); }
    vxImageManager& store() { return vxImageManager::GetInstance(); }
};

TEST_F(PictureStore, KeysAreTheTimeOfDayAndARunningNumberThatOnlyStoredPicturesAdvance)
{
    const wxString first = store().AddImage(Filled(2, 2, 1, 2, 3));
    // Three ways to fail: an invalid image, empty data and a file that does not exist. Each gives
    // an empty key and uses up no number, which is why the second stored picture below gets
    // 00000001 and not 00000004.
    EXPECT_TRUE(store().AddImage(wxImage()).empty());
    EXPECT_TRUE(store().AddImageFromData("", "x").empty());
    EXPECT_TRUE(store().AddImageFromFile("/nonexistent/picture.png").empty());
    const wxString second = store().AddImage(Filled(3, 1, 1, 2, 3));
    const wxString third = store().AddImageFromData(Base64Of(PngBytes(Filled(1, 1, 9, 9, 9))), "named");
    // Three fields of two decimal digits, then eight lowercase hexadecimal digits. Serial relies
    // on the number standing after the last colon.
    const std::regex form("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]:[0-9a-f]{8}");
    for (const wxString& key : {first, second, third})
        EXPECT_TRUE(std::regex_match(key.ToStdString(), form)) << key;
    EXPECT_EQ(Serial(first), "00000000");
    EXPECT_EQ(Serial(second), "00000001");
    EXPECT_EQ(Serial(third), "00000002");
    EXPECT_EQ(store().GetName(third), "named");
    EXPECT_TRUE(store().GetName(first).empty());
    EXPECT_FALSE(store().Contains(""));
    // A key of the right form that was not handed out is as unknown as a word.
    EXPECT_FALSE(store().Contains("00:00:00:ffffffff"));
    EXPECT_FALSE(store().GetImage("unknown"));
    EXPECT_TRUE(store().GetData("unknown").empty());
    // A new store counts from 0 again.
    vxImageManager::ReleaseInstance();
    EXPECT_FALSE(store().Contains(first));
    EXPECT_EQ(Serial(store().AddImage(Filled(1, 1, 0, 0, 0))), "00000000");
}

TEST_F(PictureStore, OneRotatedCopyIsKeptPerPictureUntilAnotherAngleIsAskedFor)
{
    // The sides differ, 6 by 2, so that a quarter turn shows in the size.
    const wxString key = store().AddImage(Filled(6, 2, 200, 0, 0));
    // Angle 0 makes no copy: it gives the stored picture itself.
    EXPECT_EQ(store().GetRotatedImage(key, 0), store().GetImage(key));
    EXPECT_FALSE(store().GetRotatedImage("unknown", 90));

    // 90 then 90: one rotation. 90, 45, 90: three.
    const auto a = store().GetRotatedImage(key, 90);
    EXPECT_EQ(store().GetRotatedImage(key, 90), a);
    // The copy at 45 degrees takes the place of the one at 90, so asking for 90 again has to
    // rotate anew and gives an object other than a.
    const auto b = store().GetRotatedImage(key, 45);
    const auto c = store().GetRotatedImage(key, 90);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    // A quarter turn stands the picture up; the stored one got an alpha plane.
    EXPECT_NEAR(c->GetWidth(), 2, 1);
    EXPECT_NEAR(c->GetHeight(), 6, 1);
    EXPECT_TRUE(store().GetImage(key)->HasAlpha());
}

TEST_F(PictureStore, TheDataOfAFilePictureIsTheFilesBytesAsTheBase64ToolEncodesThem)
{
    // The process id in the name keeps test programs that run at the same time from sharing the
    // file.
    const fs::path file = fs::temp_directory_path() / ("pl-store-" + std::to_string(::getpid()) + ".png");
    std::mt19937 rng(5);
    ASSERT_TRUE(RandomImage(rng, 7, 5, true).SaveFile(file.string(), wxBITMAP_TYPE_PNG));
    const wxString key = store().AddImageFromFile(file.string());
    ASSERT_FALSE(key.empty());
    std::string tool;
    // -w0 turns off the tool's line breaks, so its output can be compared with the store's text as
    // one string.
    if (FILE* pipe = ::popen(("base64 -w0 '" + file.string() + "'").c_str(), "r")) {
        char buffer[4096];
        // Reads blocks of up to 4096 bytes until one comes back empty, so the length of the output
        // need not be known.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            tool.append(buffer, n);
        ::pclose(pipe);
    }
    // If the tool could not be run the text is empty, and the test stops here instead of comparing
    // with nothing.
    ASSERT_FALSE(tool.empty());
    EXPECT_EQ(store().GetData(key), tool);
    EXPECT_EQ(store().GetName(key), file.string());
    EXPECT_EQ(store().GetImage(key)->GetSize(), wxSize(7, 5));
    fs::remove(file);
}

TEST_F(PictureStore, DataThatIsNoPictureStillMakesAnEntryWithAnImageNotValid)
{
    // This text is proper Base64 whose bytes are not a picture, so it decodes but does not load.
    // The entry keeps the text, and a document that holds it can give the same data out again.
    const std::string text = Base64Of("these bytes are no picture");
    const wxString key = store().AddImageFromData(text, "odd");
    ASSERT_TRUE(store().Contains(key));
    ASSERT_TRUE(store().GetImage(key));
    EXPECT_FALSE(store().GetImage(key)->IsOk());
    EXPECT_EQ(store().GetData(key), text);
    // An image that is not valid cannot be rotated, so the stored one comes back for a non-zero
    // angle as well, and a mask colour is refused.
    EXPECT_EQ(store().GetRotatedImage(key, 30), store().GetImage(key));
    EXPECT_FALSE(store().SetMaskColour(key, *wxRED));
    // Nothing decodes from text outside the alphabet.
    EXPECT_TRUE(store().AddImageFromData("@@@@ ####", "x").empty());
}

TEST_F(PictureStore, RandomPicturesRoundTripThroughTheirDataPixelForPixel)
{
    // A new seed is drawn for each run and printed, so a failure can be repeated by putting the
    // printed number here.
    const unsigned seed = std::random_device()();
    std::printf("picture round trip seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int i = 0; i < 24; ++i) {
        // Sides run from 1 to 512: the remainder is 0 to 511, and the added 1 rules out an empty
        // picture.
        const int width = 1 + static_cast<int>(rng() % 512), height = 1 + static_cast<int>(rng() % 512);
        const bool alpha = rng() % 2 == 0;
        SCOPED_TRACE(testing::Message() << "seed " << seed << " picture " << i << " " << width << "x" << height
                                        << (alpha ? " alpha" : ""));
        const wxImage image = RandomImage(rng, width, height, alpha);
        const wxString key = store().AddImage(image);
        // The data of the first entry is fed back in, so the second entry has been through both
        // encoding and decoding. A format that loses detail would fail the comparison below.
        const wxString copy = store().AddImageFromData(store().GetData(key), wxString());
        ASSERT_NE(key, copy);
        // The first entry is checked too: storing a picture and asking for its data must leave its
        // pixels alone.
        for (const wxString& k : {key, copy}) {
            const auto stored = store().GetImage(k);
            ASSERT_TRUE(stored && stored->IsOk());
            ASSERT_EQ(stored->GetSize(), image.GetSize());
            // An alpha plane must neither get lost nor appear on a picture that had none.
            ASSERT_EQ(stored->HasAlpha(), alpha);
            ASSERT_EQ(Drawn(*stored), Drawn(image));
        }
    }
}

TEST_F(PictureStore, AMaskOnOneItemShowsOnEveryItemWithTheKey)
{
    vxPicture first, second;
    ASSERT_TRUE(first.SetImageFromImage(Filled(3, 3, 10, 20, 30)));
    // The items share nothing but the key. The mask sits on the stored image, so setting or
    // clearing it through one item shows on the other.
    second.SetKey(first.GetKey());
    EXPECT_TRUE(first.SetMaskColour(wxColour(10, 20, 30)));
    ASSERT_TRUE(second.GetImage()->HasMask());
    // The mask colour is the fill colour, so the first pixel, like the rest, turns fully
    // transparent.
    EXPECT_EQ(Drawn(*second.GetImage())[3], 0);
    EXPECT_EQ(second.GetElement(false).mask, wxColour(10, 20, 30));
    ASSERT_TRUE(store().ClearMask(second.GetKey()));
    EXPECT_FALSE(first.GetImage()->HasMask());
    // A file that is no picture leaves the item without a key.
    EXPECT_FALSE(first.SetImageFromFile("/nonexistent.png"));
    EXPECT_TRUE(first.GetKey().empty());
    EXPECT_FALSE(first.GetImage());
}

TEST_F(PictureStore, APictureBoxTakesItsPicturesAspectAndFitsToItsProportions)
{
    struct Case {
        wxRect2DDouble box;
        wxSize image;  // (0, 0): no valid picture
        wxRect2DDouble fitted;
    };
    // The box keeps its top left corner and shrinks along one side. Picture 4x2 has ratio 2, so
    // 100x100 becomes 100 wide and 100 / 2 = 50 high; picture 2x4 has ratio 0.5, so the height
    // stays and the width becomes 100 * 0.5 = 50. A box that already has the ratio, a box without
    // width and an item without a valid picture stay as they are.
    const Case cases[] = {
        {{1, 2, 100, 100}, {4, 2}, {1, 2, 100, 50}},
        {{1, 2, 100, 100}, {2, 4}, {1, 2, 50, 100}},
        {{0, 0, 30, 10}, {3, 1}, {0, 0, 30, 10}},
        {{0, 0, 0, 10}, {3, 1}, {0, 0, 0, 10}},
        {{0, 0, 20, 10}, {0, 0}, {0, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.x << "x" << c.image.y << " in " << c.box.m_width << "x"
                                        << c.box.m_height);
        vxPicture picture(c.box);
        // Read before a picture is set, because data that is no picture must leave this ratio
        // untouched.
        const double ratio = picture.GetAspectRatio();
        if (c.image != wxSize(0, 0)) {
            ASSERT_TRUE(picture.SetImageFromImage(Filled(c.image.x, c.image.y, 5, 5, 5)));
            EXPECT_DOUBLE_EQ(picture.GetAspectRatio(), static_cast<double>(c.image.x) / c.image.y);
            EXPECT_EQ(picture.GetAspectMode(), vxResizeableBox::kAspectDraggedEdgeLeads);
        } else {
            // The result is true although no picture loads, since the store makes an entry for
            // data that decodes.
            EXPECT_TRUE(picture.SetImageFromData(Base64Of("no picture"), ""));
            EXPECT_EQ(picture.GetAspectRatio(), ratio);
        }
        picture.FitToImage();
        EXPECT_EQ(picture.GetStoredRect(), c.fitted);
    }
    vxPicture picture;
    EXPECT_EQ(picture.GetDisplayKind(), 22);
    EXPECT_EQ(picture.GetCategory(), 10);
    EXPECT_EQ(picture.GetTypeName(), "picture");
}

// Picture elements from a figure file or the clipboard: whatever they name,
// nothing outside is opened, and what the store makes is bounded.
TEST_F(PictureStore, PictureElementsFromOutsideNeverOpenAPathAndStayBounded)
{
    const fs::path scratch = fs::temp_directory_path() / ("pl-elements-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so the listing at the end
    // shows this test's files alone.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path existing = scratch / "existing.png";
    // White on purpose: the pictures made in place of a missing one are black, so pixels read from
    // this file would show up at once.
    ASSERT_TRUE(Filled(4, 4, 255, 255, 255).SaveFile(existing.string(), wxBITMAP_TYPE_PNG));
    std::ifstream in(existing, std::ios::binary);
    const std::string existingBytes((std::istreambuf_iterator<char>(in)), {});
    // 5 by 2, unlike the sizes the elements give, so the size of the picture shown tells where it
    // came from.
    const wxString known = store().AddImage(Filled(5, 2, 0, 128, 0));
    const std::string png = Base64Of(PngBytes(Filled(8, 8, 40, 50, 60)));

    struct Case {
        const char* name;
        vxPictureElement element;
        bool read;
        wxSize size;         // of the picture shown; (0, 0): none valid
        const char* problem; // part of the warning; "" for none
    };
    // Builds an element with no mask; data stays empty unless it is given.
    auto element = [](const wxString& key, const wxString& path, long w, long h, const std::string& data = "") {
        vxPictureElement e;
        e.key = key;
        e.path = path;
        e.sourceWidth = w;
        e.sourceHeight = h;
        e.data = data;
        return e;
    };
    const wxString path = existing.string();
    // The rows fix the order of precedence: a size that is not positive refuses the element even
    // when the key is known, then data wins over a known key, a known key wins over the stated
    // size, and otherwise a black picture of the stated size is made. One long side is cut alone,
    // so 100000 by 2 keeps its height of 2. When the area is too large both sides shrink: 16384 by
    // 4096 becomes 2048 by 512, still 4 to 1 and 1048576 pixels, as many as 1024 by 1024.
    const Case cases[] = {
        {"unknown key and path", element("01:02:03:00000099", "/no/such.png", 7, 3), true, {7, 3}, "black"},
        {"path to an existing file", element("01:02:03:00000099", path, 6, 2), true, {6, 2}, "black"},
        {"huge width", element("x", path, 100000, 2), true, {vxPicture::kMaxSourceSide, 2}, "black"},
        {"huge height", element("x", path, 3, 1L << 40), true, {3, vxPicture::kMaxSourceSide}, "black"},
        // Both sides at the cap would hold 768 MiB: the area is capped with
        // the proportions kept.
        {"huge both", element("x", path, 1L << 20, 1L << 20), true, {1024, 1024}, "black"},
        {"huge, long and thin", element("x", path, 16384, 4096), true, {2048, 512}, "black"},
        {"known key", element(known, path, 99, 99), true, {5, 2}, ""},
        {"no width", element(known, path, 0, 4), false, {0, 0}, ""},
        {"negative height", element("x", path, 4, -4), false, {0, 0}, ""},
        {"data", element("", path, 8, 8, "  " + png + "\n"), true, {8, 8}, ""},
        {"truncated data", element("", path, 8, 8, png.substr(0, png.size() / 2)), true, {0, 0}, "damaged"},
        {"invalid data", element("", path, 8, 8, "@@@@!!!!"), true, {0, 0}, "damaged"},
        {"data beside a known key", element(known, path, 8, 8, png), true, {8, 8}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxPicture picture;
        // A marker key. An element that is refused must leave the item as it was, so the key has
        // to be there still afterwards.
        picture.SetKey("before");
        wxString problem;
        EXPECT_EQ(picture.ReadElement(c.element, problem), c.read);
        if (!c.read) {
            EXPECT_EQ(picture.GetKey(), "before");
            continue;
        }
        const auto image = picture.GetImage();
        // An item may show nothing either by having no image or by having one that is not valid;
        // both count.
        if (c.size == wxSize(0, 0)) {
            EXPECT_TRUE(!image || !image->IsOk());
        } else {
            ASSERT_TRUE(image && image->IsOk());
            EXPECT_EQ(image->GetSize(), c.size);
        }
        if (*c.problem != '\0')
            EXPECT_NE(problem.Find(c.problem), wxNOT_FOUND) << problem;
        else
            EXPECT_TRUE(problem.empty()) << problem;
        // Made into a string first, because comparing two char pointers would compare addresses
        // and not the text.
        if (std::string(c.problem) == "black") {
            // Black, made here: not the file's picture.
            EXPECT_EQ(Drawn(*image)[0] + Drawn(*image)[1] + Drawn(*image)[2], 0);
            // The size and colour could agree by chance, so the data kept for saving is compared
            // with the file's bytes as well.
            EXPECT_NE(picture.GetImageData(), Base64Of(existingBytes));
        }
    }
    // The known key came back without a second entry.
    vxPicture again;
    wxString problem;
    ASSERT_TRUE(again.ReadElement(element(known, "", 5, 2), problem));
    EXPECT_EQ(again.GetKey(), known);

    // Nothing in the scratch folder was written or removed.
    std::set<std::string> names;
    // Comparing the whole set of names catches an added file as well as a missing one; the bytes
    // are compared after that, since a file can change and keep its name.
    for (const auto& entry : fs::directory_iterator(scratch))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"existing.png"});
    std::ifstream after(existing, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), existingBytes);
    fs::remove_all(scratch);
}

TEST_F(PictureStore, AnElementSetsOrClearsTheStoredMask)
{
    vxPicture picture;
    ASSERT_TRUE(picture.SetImageFromImage(Filled(2, 2, 1, 1, 1)));
    // The element describes the item as it stands, so reading it back with another mask changes
    // the mask and leaves the picture.
    vxPictureElement element = picture.GetElement(false);
    element.mask = wxColour(1, 1, 1);
    wxString problem;
    ASSERT_TRUE(picture.ReadElement(element, problem));
    EXPECT_TRUE(picture.GetImage()->HasMask());
    // An element without a mask clears the stored one; it does not mean that the mask is left
    // alone.
    element.mask.reset();
    ASSERT_TRUE(picture.ReadElement(element, problem));
    EXPECT_FALSE(picture.GetImage()->HasMask());
}

// A masked, rotated picture through undo: the same pixels come back, and
// undoing the mask gives the unmasked pixels.
TEST_F(PictureStore, UndoBringsBackTheMaskedRotatedPixelsAndUndoingTheMaskTheUnmaskedOnes)
{
    const unsigned seed = std::random_device()();
    std::printf("picture mask undo seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
        vxDoc doc;
        wxImage image = RandomImage(rng, 1 + static_cast<int>(rng() % 40), 1 + static_cast<int>(rng() % 40),
                                    rng() % 2 == 0);
        // A few pixels of the mask colour.
        const wxColour mask(rng() % 256, rng() % 256, rng() % 256);
        // Random pixels will hardly have the mask colour by themselves. Five are painted with it;
        // places may repeat, but at least one such pixel is there, so that the mask has something
        // to hide.
        for (int i = 0; i < 5; ++i)
            image.SetRGB(static_cast<int>(rng() % image.GetWidth()), static_cast<int>(rng() % image.GetHeight()),
                         mask.Red(), mask.Green(), mask.Blue());
        // From -179 to 179 degrees: the remainder is 0 to 358. Angle 0, where no rotated copy is
        // made, can come up too.
        const int degrees = static_cast<int>(rng() % 359) - 179;
        {
            vxDocUndo undo(&doc, "Insert Picture");
            ASSERT_FALSE(doc.AddPictureFromImage(image).expired());
            undo.Commit();
        }
        // Looks the picture up anew on each call, because undo and redo take items out of the
        // document and put them back, and a pointer kept from before might not be the document's
        // item any more.
        auto pictureOf = [&doc] {
            for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
                if (auto picture = std::dynamic_pointer_cast<vxPicture>(item))
                    return picture;
            // A typed empty pointer, because both returns of the lambda must have the same type.
            return std::shared_ptr<vxPicture>();
        };
        // The unmasked pixels from a picture of its own; the item's picture
        // is first rotated with its mask on.
        const wxString reference = store().AddImage(image);
        const std::vector<unsigned char> unmasked = Drawn(*store().GetRotatedImage(reference, degrees));
        {
            vxDocUndo undo(&doc, "Set Mask Colour");
            ASSERT_TRUE(pictureOf()->SetMaskColour(mask));
            doc.Modify(true);
            undo.Commit();
        }
        // Taken before the first undo, as the pixels that both redos further down must bring back.
        const std::vector<unsigned char> masked = Drawn(*pictureOf()->GetRotatedImage(degrees));
        ASSERT_NE(masked, unmasked);
        ASSERT_TRUE(ops::History(doc).Undo());
        ASSERT_TRUE(pictureOf());
        // The rotated copy made with the mask on must not be served here; after the undo the
        // rotation has to come from the unmasked picture.
        EXPECT_EQ(Drawn(*pictureOf()->GetRotatedImage(degrees)), unmasked);
        EXPECT_EQ(Drawn(*pictureOf()->GetImage()), Drawn(image));
        ASSERT_TRUE(ops::History(doc).Redo());
        EXPECT_EQ(Drawn(*pictureOf()->GetRotatedImage(degrees)), masked);
        // The mask is on again after the redo, so the first undo takes off the mask and the second
        // takes out the picture. The two redos then run the same way forward: picture, then mask.
        ASSERT_TRUE(ops::History(doc).Undo());
        ASSERT_TRUE(ops::History(doc).Undo());
        EXPECT_FALSE(pictureOf());
        ASSERT_TRUE(ops::History(doc).Redo());
        ASSERT_TRUE(ops::History(doc).Redo());
        EXPECT_EQ(Drawn(*pictureOf()->GetRotatedImage(degrees)), masked);
    }
}

TEST_F(PictureStore, UndoGivesAMovedPictureItsRectangleAspectAndAnchorBack)
{
    vxDoc doc;
    {
        vxDocUndo undo(&doc, "Insert Picture");
        ASSERT_FALSE(doc.AddPictureFromImage(Filled(8, 4, 1, 2, 3)).expired());
        undo.Commit();
    }
    // The picture is the document's sole item, so it stands at index 0. It is looked up on each
    // call since undo may put another object there.
    auto pictureOf = [&doc] { return std::dynamic_pointer_cast<vxPicture>(doc.GetItemSet()->priority.Items().at(0)); };
    {
        vxDocUndo undo(&doc, "Move Picture");
        // 30 by 15 keeps the 2 to 1 ratio of the 8 by 4 picture, so the aspect ratio can be
        // checked as 2.0 after the undo.
        pictureOf()->SetStoredRect(wxRect2DDouble(1.5, -2.25, 30, 15));
        pictureOf()->SetAnchor(s_point(0.75, -4.5));
        // With the right edge marked, the move in the next step drags that edge instead of
        // shifting the whole box.
        pictureOf()->SetEdgeFlags(vxResizeableBox::kRightEdge);
        doc.Modify(true);
        undo.Commit();
    }
    {
        vxDocUndo undo(&doc, "Resize Picture");
        // The edge follows the horizontal part alone: the width goes from 30 to 30 + 5 = 35, while
        // the 1 downwards changes neither position nor height. The resize also drops the anchor,
        // which the undo has to bring back.
        pictureOf()->MoveByInView(s_vector(5, 1), 1, false);
        doc.Modify(true);
        undo.Commit();
    }
    EXPECT_EQ(pictureOf()->GetStoredRect(), wxRect2DDouble(1.5, -2.25, 35, 15));
    EXPECT_FALSE(pictureOf()->GetPlacement().IsAnchored());
    ASSERT_TRUE(ops::History(doc).Undo());
    const auto back = pictureOf();
    EXPECT_EQ(back->GetStoredRect(), wxRect2DDouble(1.5, -2.25, 30, 15));
    EXPECT_EQ(back->GetEdgeFlags(), vxResizeableBox::kRightEdge);
    EXPECT_DOUBLE_EQ(back->GetAspectRatio(), 2.0);
    ASSERT_TRUE(back->GetPlacement().IsAnchored());
    // Compared exactly: 0.75 and -4.5 have exact binary forms, and undo must give back the stored
    // values, not computed ones.
    EXPECT_EQ(back->GetPlacement().GetAnchor().x.value, 0.75);
    EXPECT_EQ(back->GetPlacement().GetAnchor().y.value, -4.5);
    ASSERT_TRUE(ops::History(doc).Undo());
    // The second undo reaches the state right after the insertion: one unit per pixel at the
    // origin, and no anchor.
    EXPECT_EQ(pictureOf()->GetStoredRect(), wxRect2DDouble(0, 0, 8, 4));
    EXPECT_FALSE(pictureOf()->GetPlacement().IsAnchored());
}

} // namespace
