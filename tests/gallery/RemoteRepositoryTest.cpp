// The online library's repository and reply parser: the records a reply
// gives, what the server receives (hashes, search text), the merge into the
// browser's list, and replies that are refused whole.
#include <filesystem>

#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/mstream.h>

#include "RemoteGalleryTestSupport.h"
#include "gallery/vxRemoteFigureRepository.h"
#include "gallery/vxRepositoryXMLParser.h"

using namespace remotetest;

namespace {

std::string Text(const wxString& text) { return text.utf8_string(); }

// Stands for a figure already in the browser's list. The hash decides whether the server is told
// of it, userCreated whether a reply figure of the same name may replace it.
std::unique_ptr<vxRepositoryFigure> Listed(const char* name, const std::string& hash, bool userCreated)
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = wxString::FromUTF8(name);
    figure->hashCode = hash;
    figure->userCreated = userCreated;
    figure->localId = 1;
    return figure;
}

std::string Bytes(const vxRepositoryFigure& figure)
{
    return std::string(reinterpret_cast<const char*>(figure.imageData.get()), figure.imageDataSize);
}

}  // namespace

TEST(RepositoryXMLParserTest, CategoryReplyGivesTwoCategoriesWithTheirSubcategoriesInOrder)
{
    vxRepositoryXMLParser parser;
    ASSERT_TRUE(parser.Parse(wxString::FromUTF8(CategoryReply(Png(3, 2))), vxRepositoryXMLParser::kCategoryReply));
    const auto& categories = parser.Categories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->remoteId, 7);
    EXPECT_EQ(categories[0]->numFigures, 3);
    EXPECT_EQ(categories[1]->numFigures, -1) << "a count that does not convert leaves the field";
    EXPECT_EQ(Text(categories[0]->name), "Triangles");
    EXPECT_EQ(Text(categories[1]->fullPath), "/Conics/");
    ASSERT_TRUE(categories[1]->image.IsOk());
    EXPECT_EQ(categories[1]->image.GetWidth(), 3);
    const char* names[2][2] = {{"Centres", "Circles"}, {"Ellipses", "Parabolas"}};
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(categories[c]->subcategories.size(), 2u);
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(Text(categories[c]->subcategories[s].name), names[c][s]);
            // The ids run on across the categories: c = 1 and s = 0 give 9 + 2 + 0 = 11, the id of
            // Ellipses.
            EXPECT_EQ(categories[c]->subcategories[s].id, 9 + 2 * c + s);
        }
    }
    EXPECT_TRUE(parser.Figures().empty());
}

TEST(RepositoryXMLParserTest, FigureListGivesOneFigurePerElementWithThumbnailBytes)
{
    vxRepositoryXMLParser parser;
    const std::string thumbnail = Png(4, 3);
    ASSERT_TRUE(parser.Parse(wxString::FromUTF8(FigureListReply(thumbnail)), vxRepositoryXMLParser::kFigureReply));
    const auto& figures = parser.Figures();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->remoteId, 12);
    EXPECT_EQ(figures[1]->remoteId, 13);
    EXPECT_EQ(Text(figures[0]->name), "Euler line");
    EXPECT_EQ(Text(figures[1]->name), "Nine's circle") << "U+0092 arrives as an apostrophe";
    EXPECT_EQ(Text(figures[1]->header), "Head 1");
    EXPECT_EQ(Text(figures[0]->fullPath), "/Triangles/Centres/");
    EXPECT_EQ(Text(figures[1]->hashCode), std::string(32, 'b'));
    // A figure keeps the PNG bytes as received beside the decoded bitmap. A list reply carries no
    // document, hence the null figureData below.
    EXPECT_EQ(Bytes(*figures[0]), thumbnail);
    ASSERT_TRUE(figures[0]->image.IsOk());
    EXPECT_EQ(figures[0]->image.GetWidth(), 4);
    EXPECT_EQ(figures[0]->figureData, nullptr);
}

TEST(RepositoryXMLParserTest, FigureDetailGivesOneFigureWithPictureAndDocumentData)
{
    vxRepositoryXMLParser parser;
    const std::string picture = Png(5, 5);
    // The length is needed since the literal has a zero byte inside: 4 bytes, the 10 letters of
    // compressed and 1 more make 15. In Base64 that is 20 characters without padding.
    const std::string data("\x1f\x8b\x08\0compressed\xff", 15);
    ASSERT_TRUE(parser.Parse(wxString::FromUTF8(FigureDetailReply(picture, data)), vxRepositoryXMLParser::kFigureReply));
    ASSERT_EQ(parser.Figures().size(), 1u);
    const vxRepositoryFigure& figure = *parser.Figures()[0];
    EXPECT_EQ(Bytes(figure), picture);
    ASSERT_NE(figure.figureData, nullptr);
    ASSERT_EQ(figure.figureData->GetSize(), data.size()) << "no zero fill beyond the decoded bytes";
    EXPECT_EQ(std::string(static_cast<const char*>(figure.figureData->GetData()), data.size()), data);
}

// Callers own and delete what they were handed; a later reply without its
// root element must not write into those records (AddressSanitizer shows it).
TEST(RepositoryXMLParserTest, EveryParseStartsWithEmptyListsItOwns)
{
    vxRepositoryXMLParser parser;
    ASSERT_TRUE(parser.Parse(wxString::FromUTF8(FigureListReply(Png(1, 1))), vxRepositoryXMLParser::kFigureReply));
    { vxFigureList handedOver = std::move(parser.Figures()); }
    parser.Figures().clear();
    // Well-formed XML with an unknown root: the parse succeeds, but without a figure element there
    // is no record for the header, name and thumbnail, and they have to be dropped.
    EXPECT_TRUE(parser.Parse("<reply><header>new</header><name>n</name><thumbnail>AAAA</thumbnail></reply>",
                             vxRepositoryXMLParser::kFigureReply));
    EXPECT_TRUE(parser.Figures().empty());
    ASSERT_TRUE(parser.Parse(wxString::FromUTF8(CategoryReply(Png(1, 1))), vxRepositoryXMLParser::kCategoryReply));
    // The category element is complete and only the closing root tag is missing, so the error
    // comes after a whole record has been read.
    EXPECT_FALSE(parser.Parse("<categories><category id=\"5\"><name>x</name></category>", 0));
    EXPECT_TRUE(parser.Categories().empty()) << "records parsed before an error are not kept";
    // A picture that is not a PNG leaves an invalid bitmap and the reply
    // stands.
    ASSERT_TRUE(parser.Parse("<categories><category><image>" + Base64("GIF89a....") + "</image></category></categories>", 0));
    // The Base64 here is valid and only the picture is not. Base64 that does not decode is treated
    // more strictly and refuses the whole reply.
    ASSERT_EQ(parser.Categories().size(), 1u);
    EXPECT_FALSE(parser.Categories()[0]->image.IsOk());
}

TEST(RepositoryXMLParserTest, StrictBase64)
{
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    // Characters count in groups of four, each giving three bytes, less one for each = at the end:
    // QUJD is ABC, QUI= is AB, QQ== is A. White space is skipped. Refused are a group cut short
    // (QUJ), one lone character, whose 6 bits make no byte (Q===), anything after padding
    // (QQ==QUJD, QU=D), and characters outside the standard alphabet, including the - and _ of the
    // URL variant.
    const Case cases[] = {{"", true, ""},         {"QUJD", true, "ABC"},   {"QUI=", true, "AB"},
                          {"QQ==", true, "A"},    {"QU JD\n", true, "ABC"}, {"QUJ", false, ""},
                          {"Q===", false, ""},    {"QQ==QUJD", false, ""}, {"QU=D", false, ""},
                          {"QUJ!", false, ""},    {"QUJD-_", false, ""}};
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(DecodeStrictBase64(c.text, bytes), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.text;
        }
    }
}

// The inputs the fuzzer kept (and its seeds): no crash, and a refused reply
// leaves nothing behind.
TEST(RepositoryXMLParserTest, KeptFuzzInputsParseSafely)
{
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PL_REPLY_CORPUS)) {
        const std::string bytes = ReadBytes(entry.path());
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        Messages quiet;
        vxRepositoryXMLParser parser;
        // Both kinds go through one parser, so the second parse also has to clear what the first
        // one left.
        for (const int kind : {0, 1})
            if (!parser.Parse(text, kind)) {
                EXPECT_TRUE(parser.Categories().empty()) << entry.path();
                EXPECT_TRUE(parser.Figures().empty()) << entry.path();
            }
        ++replayed;
    }
    // Without a minimum the test would pass on an empty folder.
    EXPECT_GE(replayed, 4);
}

TEST(RemoteFigureRepositoryTest, SwitchedOffItSendsNothing)
{
    Server server;
    Settings settings(server.Port());
    server.Replies(R"([{"match": "", "body": "<figures><figure id=\"1\"/></figures>"}])");
    // enabled is left alone, and off is its initial state. Each call then returns true, since
    // being switched off is no error, and leaves its output as it was; the figure in the prepared
    // reply could show up if a request went out.
    vxRemoteFigureRepository repository;
    vxFigureList figures;
    figures.push_back(Listed("Circle", std::string(32, 'c'), false));
    vxCategoryList categories;
    std::unique_ptr<vxRepositoryFigure> figure;
    EXPECT_TRUE(repository.GetFigures(figures, 3));
    EXPECT_TRUE(repository.Search(figures, "x"));
    EXPECT_TRUE(repository.GetSubcategories(categories, 0));
    EXPECT_TRUE(repository.GetFigureWithId(figure, 1));
    EXPECT_TRUE(repository.TestConnection());
    EXPECT_EQ(figures.size(), 1u);
    EXPECT_TRUE(categories.empty());
    EXPECT_EQ(figure, nullptr);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(RemoteFigureRepositoryTest, RequestsAsTheServerReceivesThem)
{
    Server server;
    Settings settings(server.Port());
    server.Replies(R"([{"match": "mode=test", "body": "up"}, {"match": "", "body": "<figures></figures>"}])");
    vxRemoteFigureRepository repository;
    repository.enabled = true;
    EXPECT_TRUE(repository.TestConnection());

    const std::string a(32, 'a');
    const std::string b = "0123456789ABCDEFabcdef0123456789";
    vxFigureList figures;
    figures.push_back(Listed("One", a, false));
    figures.push_back(Listed("Two", b, true));
    // Neither this text nor the three letters below have the form of 32 hexadecimal digits, so
    // both are left out of the posted condition. The hashes are set between quotes there, and a
    // quote inside one would end its string early.
    figures.push_back(Listed("Odd", "\" OR 1=1 --", false));
    figures.push_back(Listed("Short", "abc", false));
    // 2 to the power of 32 minus 1, the largest id that 32 bits hold; the path must show it
    // unsigned and not as -1.
    EXPECT_TRUE(repository.GetFigures(figures, 4294967295u));
    const wxString search = wxString::FromUTF8("Kreis \xc3\xbc\xcf\x80 ?&=");
    EXPECT_TRUE(repository.Search(figures, search));
    EXPECT_EQ(figures.size(), 4u);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/drafthallAccess.php?mode=test");
    EXPECT_EQ(requests[0].Header("content-type"), "text/xml");

    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/drafthallAccess.php?mode=figureList&categoryId=4294967295");
    EXPECT_EQ(requests[1].Header("content-type"), "application/x-www-form-urlencoded");
    // One clause per accepted hash, in list order, with the user-created figure included: two of
    // the four listed hashes remain.
    EXPECT_EQ(PercentDecoded(requests[1].body),
              "hashes= AND  hashCode != \"" + a + "\" AND  hashCode != \"" + b + "\"");

    EXPECT_EQ(requests[2].method, "POST");
    const std::string prefix = "/drafthallSearch.php?q=";
    ASSERT_EQ(requests[2].path.rfind(prefix, 0), 0u);
    const std::string query = requests[2].path.substr(prefix.size());
    // Base64 may contain +, / and =, which have meanings of their own in a query, so they have to
    // be percent-coded on top. Decoding therefore takes two steps: percent signs first, then
    // Base64 to the UTF-8 bytes of the search text.
    EXPECT_EQ(query.find_first_of("+/="), std::string::npos) << query;
    EXPECT_EQ(PercentDecoded(query), Base64("Kreis \xc3\xbc\xcf\x80 ?&="));
    EXPECT_EQ(PercentDecoded(requests[2].body),
              "hashes= AND  A.hashCode != \"" + a + "\" AND  A.hashCode != \"" + b + "\"");
}

TEST(RemoteFigureRepositoryTest, AnEmptyListStillSendsTheField)
{
    Server server;
    Settings settings(server.Port());
    server.Replies(R"([{"match": "", "body": "<figures></figures>"}])");
    vxRemoteFigureRepository repository;
    repository.enabled = true;
    vxFigureList figures;
    EXPECT_TRUE(repository.GetFigures(figures, 0));
    ASSERT_EQ(server.Requests().size(), 1u);
    // Even with no hash to send the field goes out, and since fields decide the method, this keeps
    // the request a POST.
    EXPECT_EQ(server.Requests()[0].body, "hashes=");
}

TEST(RemoteFigureRepositoryTest, ReplyFiguresMergeByNameIntoTheList)
{
    Server server;
    Settings settings(server.Port());
    // The double escape leaves the text &#x3c0; once the XML is parsed. Figures added at the end
    // have that decoded to pi afterwards; one that takes an existing place does not.
    server.Replies(R"([{"match": "figureList", "body": "<figures><figure id=\"10\"><name>Circle</name></figure><figure id=\"11\"><name>square</name><header>&amp;#x3c0;</header></figure><figure id=\"12\"><name>CIRCLE</name><header>&amp;#x3c0;</header></figure><figure id=\"13\"><name>New &amp;#x3c0;</name></figure></figures>"}])");
    vxRemoteFigureRepository repository;
    repository.enabled = true;
    wxFrame frame(nullptr, wxID_ANY, "gauge");
    auto* gauge = new wxGauge(&frame, wxID_ANY, 40);
    frame.Show();
    repository.requestGauge = gauge;
    vxFigureList figures;
    figures.push_back(Listed("Circle", std::string(32, '1'), false));
    figures.push_back(Listed("Square", std::string(32, '2'), true));
    ASSERT_TRUE(repository.GetFigures(figures, 5));
    // Traced by id: 10 replaces the installed Circle in place 0. 11 matches Square regardless of
    // case, but that one is user-created, so it stays, is renamed to Square (local), and 11 goes
    // to the end. 12 matches Circle again and takes place 0 from 10. 13 has a new name and is
    // added. The result is 12, Square (local), 11, 13.
    ASSERT_EQ(figures.size(), 4u);
    // The installed circle was replaced by the first reply circle, and that
    // one by the second.
    EXPECT_EQ(figures[0]->remoteId, 12);
    EXPECT_EQ(Text(figures[0]->header), "&#x3c0;") << "a figure that took a place keeps its texts";
    EXPECT_EQ(Text(figures[1]->name), "Square (local)");
    EXPECT_TRUE(figures[1]->userCreated);
    EXPECT_EQ(figures[2]->remoteId, 11);
    EXPECT_EQ(Text(figures[2]->header), "\xcf\x80");
    EXPECT_EQ(figures[3]->remoteId, 13);
    EXPECT_EQ(Text(figures[3]->name), "New \xcf\x80");
    EXPECT_EQ(gauge->GetValue(), 40) << "the gauge is full once the reply is read";
}

TEST(RemoteFigureRepositoryTest, CategoriesAndFiguresFromTheServer)
{
    Server server;
    Settings settings(server.Port());
    const std::string picture = Png(6, 4);
    const std::string data = "figure bytes";
    server.File("categories.xml", CategoryReply(Png(2, 2)));
    server.File("detail.xml", FigureDetailReply(picture, data));
    server.Replies(R"([{"match": "categoryList&categoryId=7", "file": "categories.xml"},
                       {"match": "figureId=12", "file": "detail.xml"},
                       {"match": "figureId=", "body": "<figures></figures>"}])");
    vxRemoteFigureRepository repository;
    repository.enabled = true;
    vxCategoryList categories;
    ASSERT_TRUE(repository.GetSubcategories(categories, 7));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1]->subcategories[1].id, 12);

    std::unique_ptr<vxRepositoryFigure> figure;
    ASSERT_TRUE(repository.GetFigureWithId(figure, 12));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(Text(figure->name), "Euler line");
    EXPECT_EQ(Bytes(*figure), picture);
    ASSERT_NE(figure->figureData, nullptr);
    EXPECT_EQ(figure->figureData->GetSize(), data.size());

    std::unique_ptr<vxRepositoryFigure> unknown;
    // A well-formed reply without a figure counts as a failure here, although GetFigures and
    // Search accept one: the caller asked for one figure and is left with null.
    EXPECT_FALSE(repository.GetFigureWithId(unknown, 99));
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(server.Requests()[2].path, "/drafthallAccess.php?mode=figureData&figureId=99");
}
