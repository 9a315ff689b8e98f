// Text boxes, pictures, expressions and expression annotations through the
// figure XML: saved figures and snapshots read back to the same text, undo
// and redo give back the text of before, copies paste into empty and
// non-empty documents, and a picture element's path is never opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <unistd.h>

#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "FigureTestSupport.h"
#include "SameImage.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxExpression.h"
#include "items/vxPicture.h"
#include "items/vxText.h"
#include "symbolic/layout/LayoutOptions.h"
#include "toolkit/Base64.h"

namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::u16string& text, const std::u16string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A small picture with distinct pixels, as PNG in memory.
wxImage Colours()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            image.SetRGB(x, y, static_cast<unsigned char>(60 * x), static_cast<unsigned char>(80 * y), 200);
    return image;
}

// Pastes the document element's content into the document.
bool PasteElements(vxDoc& doc, const std::u16string& elements)
{
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx><document>" + elements + u"</document></vx>";
    std::string bytes;
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    wxString message;
    return vxDocIO::PasteBytes(doc, bytes.data(), bytes.size(), message, true);
}

MUIObjectHandle Layout(const SymScalar& value) { return value.CreateLayout(LayoutOptions()); }

// One of each kind beside a point, each added as the user's command does.
struct Figure {
    vxDoc doc;
    std::vector<std::pair<std::string, std::function<void()>>> steps;

    Figure()
    {
        steps = {
            {"point", [this] { Point(doc, 1, 2); }},
            {"text",
             [this] {
                 vxDocUndo undo(&doc, "Add Text");
                 auto text = std::dynamic_pointer_cast<vxText>(doc.AddText(wxRect2DDouble(10, 20, 120, 40)).lock());
                 ASSERT_TRUE(text);
                 text->SetText("A & B < C ]]> \"quoted\"");
                 undo.Commit();
             }},
            {"picture",
             [this] {
                 vxDocUndo undo(&doc, "Add Picture");
                 auto picture = std::dynamic_pointer_cast<vxPicture>(doc.AddPictureFromImage(Colours()).lock());
                 ASSERT_TRUE(picture);
                 picture->SetStoredRect(wxRect2DDouble(30, 40, 80, 60));
                 picture->SetMaskColour(wxColour(0, 80, 200));
                 undo.Commit();
             }},
            {"expression",
             [this] {
                 // Its value as evaluation gives it: reading it back evaluates
                 // again.
                 const SymScalar typed = SymAdd(SymDivide(Int(1), Int(3)), Int(5));
                 const vxValue value = vxValue::ConstructExpression(SymExpression(typed.Simplify()), 0);
                 ASSERT_FALSE(
                     doc.AddExpression(s_point(5, 6), MUIStringHandleFromText(u"1/3+5"), 0, &value, nullptr, nullptr)
                         .expired());
             }},
            {"annotation",
             [this] {
                 const SymScalar y = SymScalar::ConstructVariableText(u"y", SCReal(1.0));
                 ASSERT_FALSE(doc.AddAnnotationExpression(s_point(-3, 4.5), Layout(SymDivide(SymSqrt(y), Int(2)))).expired());
             }},
        };
    }
    void Build()
    {
        for (auto& [name, step] : steps)
            step();
    }
};

void ExpectSameText(const std::u16string& a, const std::u16string& b, const std::string& what)
{
    EXPECT_EQ(WithoutRequestIds(a), WithoutRequestIds(b)) << what;
}

} // namespace

// A saved figure holds the picture's bytes and reads back to the same bytes;
// the snapshot form, without them, reads back in the same run by key.
TEST(TextElements, SavedFiguresAndSnapshotsReadBackToTheSameText)
{
    Figure f;
    f.Build();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    std::string saved;
    ASSERT_TRUE(vxDocIO::WriteFileText(f.doc, saved));
    const std::u16string file = Utf16(saved);
    for (const char16_t* element : {u"<text ", u"<picture ", u"<expression ", u"<expression_annotation ",
                                    u"<annotation name=\"unevaluated\"", u"<annotation name=\"expression\"",
                                    u"mask=\"0050c8\"", u"source_width=\"4\" source_height=\"3\""})
        EXPECT_EQ(Count(file, element), 1u) << Narrow(element);
    // The text's own "]]>" survives its CDATA section.
    vxDoc loaded;
    ASSERT_TRUE(vxDocIO::ReadText(loaded, file));
    std::string again;
    ASSERT_TRUE(vxDocIO::WriteFileText(loaded, again));
    // The store gives a new key to the bytes it decodes.
    const std::regex key(R"re(key="[^"]*")re");
    EXPECT_EQ(std::regex_replace(WithoutRequestIds(Utf16(again)), key, "key"),
              std::regex_replace(WithoutRequestIds(file), key, "key"));

    const auto texts = ItemsOf<vxText>(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "A & B < C ]]> \"quoted\"");
    EXPECT_EQ(texts[0]->GetStoredRect(), wxRect2DDouble(10, 20, 120, 40));
    const auto pictures = ItemsOf<vxPicture>(loaded), sources = ItemsOf<vxPicture>(f.doc);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0]->GetImage());
    wxImage original = Colours();
    EXPECT_TRUE(SameImage(*pictures[0]->GetImage(), original));
    EXPECT_EQ(pictures[0]->GetStoredRect(), wxRect2DDouble(30, 40, 80, 60));
    const auto expressions = ItemsOf<vxExpression>(loaded);
    ASSERT_EQ(expressions.size(), 1u);
    vxResult result;
    expressions[0]->GetCurrentResult(result);
    EXPECT_EQ(result.status, vxResultComplete);
    EXPECT_EQ(expressions[0]->GetText(), ItemsOf<vxExpression>(f.doc)[0]->GetText());
    EXPECT_EQ(expressions[0]->GetOutputNameText(), ItemsOf<vxExpression>(f.doc)[0]->GetOutputNameText());

    // Snapshot: no picture data, the same text after reading it back.
    const std::u16string snapshot = SnapshotText(f.doc);
    EXPECT_EQ(Count(snapshot, u"<![CDATA[iVBOR"), 0u);
    vxDoc restored;
    ASSERT_TRUE(vxDocIO::ReadText(restored, snapshot));
    ExpectSameText(SnapshotText(restored), snapshot, "snapshot");
    ASSERT_EQ(ItemsOf<vxPicture>(restored).size(), 1u);
    EXPECT_EQ(ItemsOf<vxPicture>(restored)[0]->GetKey(), sources[0]->GetKey());
}

// Every position of the history comes back with the snapshot text it had.
TEST(TextElements, EachAdditionUndoesAndRedoesToItsSnapshot)
{
    Figure f;
    ExpectStepsUndoAndRedoToTheirSnapshots(f.doc, f.steps);
}

TEST(TextElements, ACopyPastesIntoEmptyAndNonEmptyDocuments)
{
    Figure f;
    f.Build();
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));
    vxDoc empty;
    wxString message;
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(empty, data, message, true)) << message;
    EXPECT_EQ(WithoutCreationOrder(WithoutRequestIds(SnapshotText(empty))),
              WithoutCreationOrder(WithoutRequestIds(SnapshotText(f.doc))))
        << "paste into an empty document";

    vxDoc other;
    Point(other, 10, 10);
    const std::size_t before = other.GetItemSet()->priority.Items().size();
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(other, data, message, true)) << message;
    EXPECT_EQ(other.GetItemSet()->priority.Items().size(), before + f.doc.GetItemSet()->priority.Items().size());
    EXPECT_EQ(ItemsOf<vxText>(other).size(), 1u);
    EXPECT_EQ(ItemsOf<vxPicture>(other).size(), 1u);
    EXPECT_EQ(ItemsOf<vxExpression>(other).size(), 1u);
    ASSERT_TRUE(ItemsOf<vxPicture>(other)[0]->GetImage());
    wxImage original = Colours();
    EXPECT_TRUE(SameImage(*ItemsOf<vxPicture>(other)[0]->GetImage(), original));
}

// Picture elements without data find their picture by key in this run, or
// get a black one of the recorded size; data that is no Base64 image gives
// none.
TEST(TextElements, PicturesWithoutDataOrWithBadData)
{
    const wxString known = vxImageManager::GetInstance().AddImage(Colours());
    struct Case {
        const char* name;
        std::u16string element;
        int width, height;  // 0: no image
        bool original;
    };
    const std::u16string knownKey = ToU16String(known);
    for (const Case& c : {
             Case{"known key", u"<picture x=\"1\" y=\"2\" width=\"40\" height=\"30\" source_width=\"4\" "
                               u"source_height=\"3\" path=\"p.png\" key=\"" + knownKey + u"\"/>",
                  4, 3, true},
             Case{"key of another run",
                  u"<picture width=\"40\" height=\"30\" source_width=\"7\" source_height=\"5\" "
                  u"path=\"p.png\" key=\"01:02:03:0000ffff\"/>",
                  7, 5, false},
             Case{"bad Base64",
                  u"<picture width=\"40\" height=\"30\" source_width=\"7\" source_height=\"5\" "
                  u"key=\"x\"><![CDATA[!!not base64!!]]></picture>",
                  0, 0, false},
             Case{"Base64 of no image",
                  u"<picture width=\"40\" height=\"30\" source_width=\"7\" source_height=\"5\" "
                  u"key=\"x\"><![CDATA[aGVsbG8gd29ybGQ=]]></picture>",
                  0, 0, false},
             Case{"no source size", u"<picture width=\"40\" height=\"30\" key=\"" + knownKey + u"\"/>", 0, 0,
                  false},
         }) {
        vxDoc doc;
        ASSERT_TRUE(PasteElements(doc, c.element)) << c.name;
        const auto pictures = ItemsOf<vxPicture>(doc);
        ASSERT_EQ(pictures.size(), 1u) << c.name << ": the item is made whatever its image";
        const vxImageManager::ImageRef image = pictures[0]->GetImage();
        if (c.width == 0) {
            EXPECT_TRUE(!image || !image->IsOk()) << c.name;
            continue;
        }
        ASSERT_TRUE(image && image->IsOk()) << c.name;
        EXPECT_EQ(image->GetWidth(), c.width) << c.name;
        EXPECT_EQ(image->GetHeight(), c.height) << c.name;
        wxImage original = Colours();
        EXPECT_EQ(SameImage(*image, original), c.original) << c.name;
        if (!c.original) {
            EXPECT_EQ(image->GetRed(0, 0) | image->GetGreen(3, 2) | image->GetBlue(6, 4), 0) << c.name;
        }
    }
}

// A picture element naming a real local file reads nothing of it, pasted
// into an empty document or beside a figure.
TEST(TextElements, APicturesPathIsNeverOpened)
{
    const fs::path folder =
        fs::temp_directory_path() / ("pl-text-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    fs::create_directories(folder);
    const fs::path file = folder / "secret.png";
    wxImage secret = Colours();
    ASSERT_TRUE(secret.SaveFile(wxString(file.string()), wxBITMAP_TYPE_PNG));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());

    const std::u16string element = u"<picture width=\"40\" height=\"30\" source_width=\"4\" source_height=\"3\" "
                                   u"path=\"" + ToU16String(wxString(file.string())) +
                                   u"\" key=\"no such key\"/>";
    for (const bool withFigure : {false, true}) {
        vxDoc doc;
        if (withFigure)
            Point(doc, 1, 1);
        ASSERT_TRUE(PasteElements(doc, element)) << withFigure;
        const auto pictures = ItemsOf<vxPicture>(doc);
        ASSERT_EQ(pictures.size(), 1u);
        const vxImageManager::ImageRef image = pictures[0]->GetImage();
        ASSERT_TRUE(image && image->IsOk());
        EXPECT_FALSE(SameImage(*image, secret)) << "the file's picture was read";
        // Nor do the file's bytes reach the next save.
        std::string saved;
        ASSERT_TRUE(vxDocIO::WriteFileText(doc, saved));
        const std::u16string text = Utf16(saved);
        const std::size_t at = text.find(u"<![CDATA[", text.find(u"<picture "));
        ASSERT_NE(at, std::u16string::npos);
        const std::u16string data = text.substr(at + 9, text.find(u"]]>", at) - at - 9);
        const std::string written(data.begin(), data.end());
        EXPECT_EQ(written.find(Narrow(ToU16String(Base64EncodeBytes(bytes.data(), static_cast<long>(bytes.size()))))),
                  std::string::npos);
    }
    fs::remove_all(folder);
}

// An expression written while its result was pending takes the result the
// document still holds under its id; with an id it does not hold, no such
// value.
TEST(TextElements, APendingExpressionFindsItsStoredResult)
{
    vxDoc doc;
    Point(doc, 0, 0);
    const vxValue stored = vxValue::ConstructExpression(SymExpression(SymDivide(Int(7), Int(2))), 0);
    doc.GetBackgroundEvaluateHandler()->RequestChanged(-1, 1000);
    vxResultChangedEvent complete(vxResultChangedEvent::GetEventId(), 1000, vxResultComplete, stored.ToSerialized());
    doc.ProcessEvent(complete);
    ASSERT_EQ(doc.GetCompletedResult(1000).status, vxResultComplete);
    const std::u16string typed = u"<annotation name=\"unevaluated\"><![CDATA[<?xml version=\"1.0\"?><math><mrow>"
                                 u"<mn>1</mn><mo>/</mo><mn>3</mn></mrow></math>]]></annotation>";
    const std::string half = Narrow(SymDivide(Int(7), Int(2)).ToLinearText());
    for (const auto& [id, found] : {std::pair{u"1000", true}, std::pair{u"1001", false}, std::pair{u"x", false}}) {
        ASSERT_TRUE(PasteElements(doc, u"<expression x=\"1\" y=\"2\" value_is_valid=\"0\" value_id=\"" +
                                           std::u16string(id) + u"\">" + typed + u"</expression>"));
        const auto read = ItemsOf<vxExpression>(doc);
        ASSERT_FALSE(read.empty());
        vxResult result;
        read.back()->GetCurrentResult(result);
        const bool stored = result.status == vxResultComplete &&
                            Narrow(result.GetValue().GetExpression(0).AsSymScalar().ToLinearText()) == half;
        EXPECT_EQ(stored, found) << Narrow(id);
        EXPECT_EQ(Narrow(read.back()->GetText()).find("7"), std::string::npos) << Narrow(id);
        EXPECT_NE(Narrow(read.back()->GetText()).find("3"), std::string::npos) << Narrow(read.back()->GetText());
    }
}
