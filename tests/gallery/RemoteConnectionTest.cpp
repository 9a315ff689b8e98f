// The gallery's HTTP connection against the project's own server on
// 127.0.0.1: connect retries, whole replies, form posts and GETs as a peer
// sees them, settings that are missing or unsafe, TLS verification, and
// replies that are broken, slow, huge or hostile.
#include <chrono>

#include <wx/gauge.h>

#include "RemoteGalleryTestSupport.h"
#include "gallery/vxRemoteFigureRepository.h"
#include "gallery/vxRepositoryHTTPConnection.h"

using namespace remotetest;

namespace {

// A connection that counts its attempts and answers the retry question from
// a script (No once the script is used up).
class ScriptedConnection : public vxRepositoryHTTPConnection {
public:
    explicit ScriptedConnection(std::vector<bool> answers = {}) : m_answers(std::move(answers)) { onlineLibrary = true; }
    // Counts, then hands on to the real Connect, so sockets are still opened and every try made by
    // ConnectToGallery shows in attempts.
    bool Connect(const wxString& host, std::uint16_t port) override
    {
        ++attempts;
        return vxRepositoryHTTPConnection::Connect(host, port);
    }
    // The bounds check runs first, so an exhausted script answers No without raising questions.
    // The counter is therefore the number of scripted answers used: {true, false} gives Yes, then
    // No, and ends at 2; a third question would still leave it at 2.
    bool AskRetry() override { return questions < m_answers.size() && m_answers[questions++]; }

    int attempts = 0;
    std::size_t questions = 0;

private:
    std::vector<bool> m_answers;
};

std::string Text(const wxString& text) { return text.utf8_string(); }

}  // namespace

TEST(RepositoryHTTPConnectionTest, ClosedPortGivesFiveAttemptsThenTheQuestionAndYesFiveMore)
{
    Settings settings(ClosedPort());
    settings.Set("Gallery.RetryPause", "40");
    ScriptedConnection connection({true, false});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(connection.ConnectToGallery());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Five tries, the scripted Yes, five more tries, then the scripted No ends it: 5 + 5 attempts
    // and 2 questions.
    EXPECT_EQ(connection.attempts, 10);
    EXPECT_EQ(connection.questions, 2u);
    // A pause after every failed attempt, the fifth of each series included.
    EXPECT_GE(elapsed, std::chrono::milliseconds(10 * 40));
    EXPECT_FALSE(connection.IsConnected());
}

TEST(RepositoryHTTPConnectionTest, DefaultsAreFiveAttemptsOneSecondApart)
{
    EXPECT_EQ(wxHTTPEx::kConnectAttempts, 5);
    EXPECT_EQ(wxHTTPEx::kRetryPause, std::chrono::milliseconds(1000));
    EXPECT_EQ(wxHTTPEx::kConnectTimeLimit, std::chrono::milliseconds(4000));
}

TEST(RepositoryHTTPConnectionTest, LongRepliesAreReadWholeWithOrWithoutTheirLength)
{
    Server server;
    Settings settings(server.Port());
    std::string body;
    // Grows the body to 7000 bytes or more. Each line holds a two-byte character, so the byte
    // count is larger than the character count: a length taken in characters, or a chunk decoded
    // on its own when its edge splits such a character, would spoil the comparison below.
    for (int i = 0; body.size() < 7000; ++i)
        body += "line " + std::to_string(i) + " \xcf\x80\n";
    server.File("long.txt", body);
    for (const bool length : {true, false}) {
        SCOPED_TRACE(length ? "with a length" : "without a length");
        server.Replies("[{\"match\": \"mode=test\", \"file\": \"long.txt\", \"length\": " +
                       std::string(length ? "true" : "false") + "}]");
        ScriptedConnection connection;
        connection.SetContentType("text/xml");
        ASSERT_TRUE(connection.ConnectToGallery());
        // ReadResponse appends to the string it is given, so text already there has to survive in
        // front of the body.
        wxString reply = "kept:";
        connection.ReadResponse(reply, "/drafthallAccess.php?mode=test", nullptr);
        EXPECT_EQ(connection.GetError(), wxPROTO_NOERR) << Text(connection.GetErrorText());
        EXPECT_EQ(Text(reply), "kept:" + body);
        EXPECT_EQ(connection.attempts, 1);
    }
}

TEST(RepositoryHTTPConnectionTest, FormFieldsArePostedWholeAsTheFormType)
{
    Server server;
    Settings settings(server.Port());
    server.Replies(R"([{"match": "addFigure", "body": "InsertSucceeded"}])");
    ScriptedConnection connection;
    connection.onlineLibrary = false;
    settings.Set("FigureGallery.Scheme", "http");
    settings.Set("FigureGallery.Host", "127.0.0.1");
    settings.Set("FigureGallery.Port", std::to_string(server.Port()));
    connection.SetContentType("text/xml");
    ASSERT_TRUE(connection.ConnectToGallery());
    connection.UseFormContentType();
    connection.AddFormField("name", wxString::FromUTF8("a+b c\xcf\x80"));
    connection.AddFormField("figureData", "x/y=\n*-@_");
    EXPECT_EQ(Text(connection.ReadResponseText("/figureGallery/dbAdmin.php?action=addFigure&categoryId=-3")),
              "InsertSucceeded");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/figureGallery/dbAdmin.php?action=addFigure&categoryId=-3");
    // Traced by character: + becomes %2b, because a bare + would decode to a space in a form; the
    // space becomes %20, the two UTF-8 bytes of pi become %cf%80, / and = become %2f and %3d, and
    // the single line feed goes out as the pair %0D%0A. The characters *-@_ pass unchanged, and &
    // joins the fields in the order they were added.
    const std::string expected = "name=a%2bb%20c%cf%80&figureData=x%2fy%3d%0D%0A*-@_";
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(r.Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.Header("content-length"), std::to_string(expected.size()));
    EXPECT_FALSE(r.Has("expect"));
    EXPECT_FALSE(r.Has("authorization"));
}

// Nothing tells the connection which method to use: it follows from the form fields. Without an
// AddFormField call before the read the request is a GET with an empty body, and the content type
// set beforehand is sent all the same.
TEST(RepositoryHTTPConnectionTest, NoFieldsGiveAGetWithTheContentType)
{
    Server server;
    Settings settings(server.Port());
    server.Replies(R"([{"match": "", "body": "ok"}])");
    ScriptedConnection connection;
    connection.SetContentType("text/xml");
    ASSERT_TRUE(connection.ConnectToGallery());
    EXPECT_EQ(Text(connection.ReadResponseText("/drafthallAccess.php?mode=test")), "ok");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].Header("content-type"), "text/xml");
    EXPECT_EQ(requests[0].body, "");
}

// Settings that leave the server unknown or would send the requests in the
// clear beyond this computer: reported, and nothing is tried.
TEST(RepositoryHTTPConnectionTest, ServersNotSetUpOrUnsafeAreReportedWithoutAnAttempt)
{
    struct Case {
        const char* scheme;
        const char* host;
    };
    const Case cases[] = {{"", ""}, {"https", ""}, {"http", "example.org"}, {"http", "10.0.0.1"},
                          {"ftp", "127.0.0.1"}, {"https", "evil.org/x?y"}, {"https", "user@host"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + "://" + c.host);
        Settings settings;
        settings.Set("OnlineLibrary.Scheme", c.scheme);
        settings.Set("OnlineLibrary.Host", c.host);
        Messages messages;
        ScriptedConnection connection({true});
        EXPECT_FALSE(connection.ConnectToGallery());
        EXPECT_EQ(connection.attempts, 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.captions[0], "Message");
        EXPECT_TRUE(messages.texts[0].Contains("Drafthall")) << Text(messages.texts[0]);
    }
}

TEST(RepositoryHTTPConnectionTest, PortFollowsTheSchemeUnlessSet)
{
    Settings settings;
    settings.Set("OnlineLibrary.Host", "gallery.example");
    vxGalleryServer server;
    wxString problem;
    ASSERT_TRUE(ReadGalleryServer(true, server, problem));
    EXPECT_TRUE(server.secure);
    EXPECT_EQ(server.port, 443);
    // The host changes along with the scheme, since plain http is accepted for this computer but
    // not beyond it; gallery.example over http would be refused and leave no port to check.
    settings.Set("OnlineLibrary.Host", "localhost");
    settings.Set("OnlineLibrary.Scheme", "http");
    ASSERT_TRUE(ReadGalleryServer(true, server, problem));
    EXPECT_FALSE(server.secure);
    EXPECT_EQ(server.port, 80);
    EXPECT_FALSE(ReadGalleryServer(false, server, problem)) << "the figure gallery has no server of its own";
}

TEST(RepositoryHTTPConnectionTest, TlsIsRefusedForAnUntrustedCertificateAndAcceptedWhenTrusted)
{
    Server server(true);
    server.Replies(R"([{"match": "mode=test", "body": "secure"}])");
    Settings settings(server.Port(), "https");
    {
        ScriptedConnection connection;
        // Connecting succeeds although the certificate is not trusted. The refusal comes with the
        // first read, as an empty text together with an error, so callers must look at GetError
        // and not rely on ConnectToGallery alone.
        ASSERT_TRUE(connection.ConnectToGallery());
        EXPECT_EQ(connection.ReadResponseText("/drafthallAccess.php?mode=test"), "");
        EXPECT_NE(connection.GetError(), wxPROTO_NOERR);
        EXPECT_TRUE(connection.GetErrorText().Contains("identity")) << Text(connection.GetErrorText());
    }
    EXPECT_TRUE(server.Requests().empty()) << "a request went to an unverified server";
    settings.Set("Gallery.TrustedAuthorities", server.Certificate());
    ScriptedConnection connection;
    ASSERT_TRUE(connection.ConnectToGallery());
    EXPECT_EQ(Text(connection.ReadResponseText("/drafthallAccess.php?mode=test")), "secure");
    ASSERT_EQ(server.Requests().size(), 1u);
    // The host name in the certificate must match too.
    settings.Set("OnlineLibrary.Host", "localhost");
    // localhost leads to the same server, whose certificate names just the address 127.0.0.1.
    // Trust in the authority is therefore not enough, and the request count must stay at the 1 of
    // the successful read.
    ScriptedConnection misnamed;
    ASSERT_TRUE(misnamed.ConnectToGallery());
    EXPECT_EQ(misnamed.ReadResponseText("/drafthallAccess.php?mode=test"), "");
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Each bad reply ends as a failure with no records, within the time limit
// (1 s here) and a little more.
TEST(RemoteFigureRepositoryTest, BadRepliesFailWithoutRecords)
{
    Server server;
    Settings settings(server.Port());
    settings.Set("Gallery.TimeLimit", "1000");
    const std::string good = CategoryReply(Png(2, 2));
    // Each bad copy differs from the good reply by a single byte inside the name, so nothing else
    // can be the cause of the failure. insert takes a count and a character here because a string
    // literal holding just a zero byte would count as having no length.
    std::string zero = good;
    zero.insert(zero.find("Triangles"), 1, '\0');
    std::string latin1 = good;
    latin1.insert(latin1.find("Triangles"), "\xe9");
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<category>";
    server.File("zero.xml", zero);
    server.File("latin1.xml", latin1);
    server.File("deep.xml", deep);
    server.File("good.xml", good);
    // Entity c stands for 8 times b, b for 10 times a, and a for 10 letters: 800 characters if
    // expanded. The amount is small, so the size limit cannot be what refuses it.
    const std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE categories [<!ENTITY a \"aaaaaaaaaa\">"
                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                               "<categories><category id=\"1\"><name>&c;</name></category></categories>";
    // The requests a case is served to (a category's picture is no figure's).
    enum { kCategories = 1, kFigure = 2, kFigureList = 4 };
    struct Case {
        const char* what;
        std::string rule;  // the reply's fields of the rule
        // Bits to be combined: the default 1 | 4 = 5 asks for categories and for figures, each
        // with a request of its own. Cases that name one bit hold data which belongs to that kind
        // of request.
        int asks = kCategories | kFigureList;
    };
    // 67108865 is 64 * 1024 * 1024 + 1, one byte over the limit; without a length the excess can
    // be noticed only while the body arrives. In the Base64 cases ! and @ lie outside the
    // alphabet, and QUJ has three characters where a group needs four. Rules that serve good.xml
    // leave the status, the redirect or the timing as the cause of the failure.
    const Case cases[] = {
        {"empty body", R"("body": "")"},
        {"404", R"("status": 404, "file": "good.xml")"},
        {"500", R"("status": 500, "file": "good.xml")"},
        {"redirect, not followed", R"("status": 302, "location": "/good", "file": "good.xml")"},
        {"zero byte", R"("file": "zero.xml")"},
        {"invalid UTF-8", R"("file": "latin1.xml")"},
        {"over 64 MiB with a length", R"("fill": 67108865)"},
        {"over 64 MiB without a length", R"("fill": 67108865, "length": false)"},
        {"trickling past the time limit", R"("file": "good.xml", "trickle": 6)"},
        {"malformed XML", R"("body": "<categories><category id=\"1\"><name>x</name>")"},
        {"no root element", R"("body": "just text")"},
        {"DOCTYPE with entities", R"("body": )" + Json(laughs)},
        {"nesting 100,000 deep", R"("file": "deep.xml")"},
        {"invalid Base64 picture", R"("body": "<categories><category id=\"1\"><image>@@@@</image></category></categories>")", kCategories},
        {"invalid Base64 thumbnail", R"("body": "<figures><figure id=\"1\"><thumbnail>@@@@</thumbnail></figure></figures>")", kFigureList},
        {"PNG of 100,000 x 100,000", R"("body": )" + Json(CategoryReply(DeclaredPng(100000, 100000))), kCategories},
        {"thumbnail of 100,000 x 100,000", R"("body": )" + Json(FigureListReply(DeclaredPng(100000, 100000))), kFigureList},
        {"invalid Base64 figure data",
         R"("body": "<figureDetail><name>x</name><figureData>QUJD!</figureData></figureDetail>")", kFigure},
        {"figure data cut short", R"("body": "<figureDetail><name>x</name><figureData>QUJ</figureData></figureDetail>")", kFigure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule for /good comes along in every case so that a client which did follow the
        // redirect would receive a good reply, and the calls below would succeed and expose it.
        server.Replies("[{\"match\": \"/good\", \"file\": \"good.xml\"}, {\"match\": \"mode=\", " + c.rule + "}]");
        vxRemoteFigureRepository repository;
        repository.enabled = true;
        Messages messages;
        const auto start = std::chrono::steady_clock::now();
        if (c.asks & kFigure) {
            std::unique_ptr<vxRepositoryFigure> figure;
            EXPECT_FALSE(repository.GetFigureWithId(figure, 12));
            EXPECT_EQ(figure, nullptr);
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], "Problem decoding");
        }
        if (c.asks & kCategories) {
            vxCategoryList list;
            EXPECT_FALSE(repository.GetSubcategories(list, 0));
            EXPECT_TRUE(list.empty());
        }
        if (c.asks & kFigureList) {
            // A figure list fails as well, and leaves the browser's list.
            vxFigureList figures;
            figures.push_back(std::make_unique<vxRepositoryFigure>());
            figures[0]->name = "Local";
            EXPECT_FALSE(repository.GetFigures(figures, 1));
            ASSERT_EQ(figures.size(), 1u);
            EXPECT_EQ(figures[0]->name, "Local");
        }
        // A case with both default bits makes two requests, each with its own 1 s limit, so the
        // trickling reply may take about 2 s; the bound leaves room beyond that.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    for (const auto& request : server.Requests())
        EXPECT_EQ(request.path.find("/good"), std::string::npos) << "a redirect was followed";
    // The same server with a good reply: the failures were the replies'.
    server.Replies(R"([{"match": "mode=", "file": "good.xml"}])");
    vxRemoteFigureRepository repository;
    repository.enabled = true;
    vxCategoryList list;
    EXPECT_TRUE(repository.GetSubcategories(list, 0));
    EXPECT_EQ(list.size(), 2u);
}
