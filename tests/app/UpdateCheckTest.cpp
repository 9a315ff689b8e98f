// The update check against a scripted transport (no socket): when it asks,
// what it asks, what the user is shown, and that a download is kept only
// when its digest matches, in a private folder, and is never run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/testing.h>

#include "AppTestSupport.h"
#include "app/vxUpdateChecker.h"
#include "toolkit/Md5.h"
#include "toolkit/SettingsStore.h"

namespace {

// Answers from its fields instead of a network. Each address is recorded before the outcome is
// decided, so a request that fails still counts as asked. The same list and the same answers
// switch serve both kinds of request.
class ScriptedTransport : public vxUpdateTransport {
public:
    std::vector<std::string> asked;
    bool answers = true;
    std::string reply;
    std::string file;
    std::size_t chunk = 700;
    // Called after each chunk of a download.
    std::function<void()> afterChunk;

    bool Get(const std::string& address, std::size_t cap, std::string& body) override
    {
        asked.push_back(address);
        // A reply over the cap is refused whole and the caller's body is left as it was; nothing
        // is cut to fit.
        if (!answers || reply.size() > cap)
            return false;
        body = reply;
        return true;
    }
    bool Stream(const std::string& address, const std::function<bool(const char*, std::size_t)>& sink) override
    {
        asked.push_back(address);
        if (!answers)
            return false;
        // The last piece may be shorter: 2500 bytes at 700 a time start at 0, 700, 1400 and 2100,
        // and the last one carries 400.
        for (std::size_t at = 0; at < file.size(); at += chunk) {
            // A sink that returns false ends the stream, but the result is still true, since the
            // transport itself did not fail. The caller has to remember on its own that it
            // stopped. The afterChunk hook does not run for the refused piece.
            if (!sink(file.data() + at, std::min(chunk, file.size() - at)))
                return true;
            if (afterChunk)
                afterChunk();
        }
        return true;
    }
};

// Keeps the caption and text of the message box it answers.
class SeeMessage : public wxExpectModal<wxMessageDialog> {
public:
    // The text is written through a reference, so the string must outlive the expectation. The
    // answer is kept here as well because OnInvoked has to return it itself.
    SeeMessage(int answer, wxString& seen) : wxExpectModal<wxMessageDialog>(answer), m_answer(answer), m_seen(seen) {}

protected:
    // Runs in place of showing the dialog. It is const, yet may write to the string, because the
    // member is a reference to something outside the object.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen = dialog->GetCaption() + "|" + dialog->GetMessage();
        return m_answer;
    }

private:
    int m_answer;
    wxString& m_seen;
};

// The values are put in without XML escaping, so an address passed here must not hold an ampersand
// or a double quote. By default the hash is empty and the size 0, which is enough for tests that
// never download.
std::string Reply(int result, const std::string& url = "https://updates.example/files/setup.bin",
                  const std::string& hash = "", long size = 0)
{
    return "<?xml version=\"1.0\"?><vxupdate_result result=\"" + std::to_string(result) + "\" url=\"" + url +
           "\" hash=\"" + hash + "\" size=\"" + std::to_string(size) + "\"/>";
}

// The running application with the scripted transport, an HTML message
// shower that records titles, and a cache folder of its own.
struct UpdateScene {
    UpdateScene() : cache("XDG_CACHE_HOME", cacheFolder.Path())
    {
        run.Start({});
        // Both setters return what was installed before, and the destructor needs those values to
        // put things back.
        previousTransport = SetUpdateTransport(transport);
        // The lambda holds a pointer to this scene, so it must be replaced again before the scene
        // is gone. Title and body are joined with a bar so that one comparison covers both.
        previousShower = SetHtmlMessageShower([this](wxWindow*, const wxString& title, const wxString& html,
                                                     const wxString&, const wxString&) {
            htmlShown.push_back(title + "|" + html);
            return wxID_OK;
        });
    }
    // The transport and the shower are put back before the application is stopped, so nothing
    // global points into the scene once its members are destroyed.
    ~UpdateScene()
    {
        SetUpdateTransport(previousTransport);
        SetHtmlMessageShower(previousShower);
        run.Stop();
    }
    wxConfigBase& Store() { return *GetSettingsStore(true); }
    void SetServer(const wxString& address = "https://updates.example") { Store().Write("/Updates/server", address); }
    // The month is stored as wxDateTime counts it, from 0 for January to 11 for December.
    void StoreDate(const wxDateTime& date)
    {
        Store().Write("/Updates/Year", static_cast<long>(date.GetYear()));
        Store().Write("/Updates/Month", static_cast<long>(date.GetMonth()));
        Store().Write("/Updates/Day", static_cast<long>(date.GetDay()));
    }
    // The year alone stands for the whole date, which is why tests that want no stored date delete
    // just that entry.
    bool HasDate() { return Store().HasEntry("/Updates/Year"); }

    // The order of these members matters. The folder must exist before the environment variable is
    // set to its path, and both come before the application, so they are also still there when it
    // is destroyed.
    TempFolder cacheFolder;
    ScopedEnvironment cache;
    AppRun run;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<vxUpdateTransport> previousTransport;
    vxHtmlMessageShower previousShower;
    std::vector<wxString> htmlShown;
};

TEST(UpdateCheck, NothingIsAskedWithoutAServerOrAtStartUpWithDefaultSettings)
{
    UpdateScene s;
    EXPECT_TRUE(s.transport->asked.empty()) << "start-up asked nothing";
    EXPECT_FALSE(vxUpdateChecker::IsStartupCheckOn());
    vxUpdateChecker checker;
    // Even a forced query sends nothing without a server address. The flag for showing everything
    // turns that into an error, which goes through the HTML shower and not through a message box.
    EXPECT_FALSE(checker.Check(vxUpdateChecker::kShowAll | vxUpdateChecker::kQueryNow));
    EXPECT_TRUE(s.transport->asked.empty());
    ASSERT_EQ(s.htmlShown.size(), 1u);
    EXPECT_TRUE(s.htmlShown[0].StartsWith("Update Error|<p>Pentaline is unable to connect")) << s.htmlShown[0];
    // Only HTTPS, or plain HTTP to this machine.
    const struct {
        const char* server;
        bool asks;
    } addresses[] = {{"http://updates.example", false}, {"ftp://updates.example", false}, {"updates", false},
                     {"https://updates.example/", true},  {"http://127.0.0.1:8080", true}};
    for (const auto& a : addresses) {
        SCOPED_TRACE(a.server);
        s.SetServer(a.server);
        // An empty query address is how a server is refused. Only the address is built here, so
        // nothing is sent to the servers in the table.
        EXPECT_EQ(!vxUpdateChecker::QueryAddress().empty(), a.asks);
    }
}

TEST(UpdateCheck, TheQueryCarriesTheVersionThenThePlatformThenTheTestMarker)
{
    UpdateScene s;
    s.SetServer("https://updates.example/");
    // The stored server ends with a slash, yet the query has just one slash before its path.
    EXPECT_EQ(vxUpdateChecker::QueryAddress(),
              "https://updates.example/updates/checkForUpdates.php?major=3&minor=0&build=35&platform=1");
    s.Store().Write("/update_test", "1");
    EXPECT_EQ(vxUpdateChecker::QueryAddress(),
              "https://updates.example/updates/checkForUpdates.php?major=3&minor=0&build=35&platform=1&d=1");
}

TEST(UpdateCheck, AQueryIsDueAfterThirtyDaysOrWhenAskedFor)
{
    // The limit lies between 29 and 30 days: 29 is still too early and 30 is already due. The last
    // row has the same age as the second, so only its flags can make it ask.
    const struct {
        const char* what;
        int daysAgo;  // -1: no stored date
        int flags;
        bool asks;
    } cases[] = {
        {"first start", -1, vxUpdateChecker::kShowOffers, true},
        {"asked today", 0, vxUpdateChecker::kShowOffers, false},
        {"29 days", 29, vxUpdateChecker::kShowOffers, false},
        {"30 days", 30, vxUpdateChecker::kShowOffers, true},
        {"the Help command on the same day", 0, vxUpdateChecker::kShowAll | vxUpdateChecker::kQueryNow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each row starts with an empty list of addresses, so the count below
        // belongs to this one check.
        UpdateScene s;
        s.SetServer();
        s.Store().DeleteGroup("/Updates/Year");
        if (c.daysAgo >= 0)
            s.StoreDate(wxDateTime::Today() - wxDateSpan::Days(c.daysAgo));
        else
            s.Store().DeleteEntry("/Updates/Year");
        // Result 1 means up to date, which is announced only when everything is to be shown. That
        // leaves the Help row as the only one with a box to answer.
        s.transport->reply = Reply(1);
        vxUpdateChecker checker;
        wxString seen;
        // The dialog macro reports a failure when the expected box does not come, so it can wrap
        // only the row that shows one.
        if ((c.flags & vxUpdateChecker::kShowAll) != 0 && c.asks) {
            wxTEST_DIALOG(checker.Check(c.flags), SeeMessage(wxID_OK, seen));
        } else {
            checker.Check(c.flags);
        }
        EXPECT_EQ(s.transport->asked.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            // The date of the query and the version that made it are kept.
            long year = 0, month = -1, day = 0, build = 0;
            // Reading a missing entry leaves the variable unchanged, so the starting values are
            // ones that no stored date can have. The month starts at -1 because 0 is January.
            s.Store().Read("/Updates/Year", &year);
            s.Store().Read("/Updates/Month", &month);
            s.Store().Read("/Updates/Day", &day);
            s.Store().Read("/Updates/build", &build);
            const wxDateTime today = wxDateTime::Today();
            EXPECT_EQ(year, today.GetYear());
            EXPECT_EQ(month, static_cast<long>(today.GetMonth()));
            EXPECT_EQ(day, today.GetDay());
            EXPECT_EQ(build, 35);
        }
        EXPECT_TRUE(s.Store().GetPath().empty()) << "the store is back at its root";
    }
}

TEST(UpdateCheck, EachResultShowsItsOwnDialogOnlyWhenAskedFor)
{
    UpdateScene s;
    s.SetServer();
    // The ampersand is there on purpose: the HTML message must show it escaped, both in the link
    // and in its text.
    s.Store().Write("/Updates/product_page", "https://pentaline.example/buy?a=1&b=2");
    {
        // Up to date: nothing at start-up, the notice from the Help command.
        s.transport->reply = Reply(1);
        // A checker keeps the result it got, so each call that should really ask needs a new one.
        vxUpdateChecker quiet;
        EXPECT_FALSE(quiet.Check(vxUpdateChecker::kShowOffers | vxUpdateChecker::kQueryNow));
        vxUpdateChecker asked;
        wxString seen;
        wxTEST_DIALOG(EXPECT_FALSE(asked.Check(vxUpdateChecker::kShowAll | vxUpdateChecker::kQueryNow)),
                      SeeMessage(wxID_OK, seen));
        EXPECT_EQ(seen, "Up to Date|You are currently using the most recent version of Pentaline.");
    }
    for (const int answer : {wxID_YES, wxID_NO}) {
        s.transport->reply = Reply(2);
        vxUpdateChecker checker;
        wxString seen;
        bool wanted = false;
        // The result is assigned inside the macro because it is compared only after the box has
        // been answered.
        wxTEST_DIALOG(wanted = checker.Check(vxUpdateChecker::kShowOffers | vxUpdateChecker::kQueryNow),
                      SeeMessage(answer, seen));
        EXPECT_EQ(wanted, answer == wxID_YES);
        EXPECT_EQ(seen, "Update Available|There is a new update of Pentaline available.  Would you like to download "
                        "it now?");
        // The answer is kept: the quiet check of the same checker asks nothing.
        const std::size_t asked = s.transport->asked.size();
        // This is true after No as well as after Yes. A quiet check tells whether an update
        // exists, while the check with an offer returns what the user chose.
        EXPECT_TRUE(checker.Check(vxUpdateChecker::kQuiet));
        EXPECT_EQ(s.transport->asked.size(), asked);
    }
    s.transport->reply = Reply(5);
    vxUpdateChecker major;
    // A major upgrade is only announced: the check returns false, so a caller does not go on to a
    // download.
    EXPECT_FALSE(major.Check(vxUpdateChecker::kShowOffers | vxUpdateChecker::kQueryNow));
    ASSERT_EQ(s.htmlShown.size(), 1u);
    EXPECT_EQ(s.htmlShown[0], "Update Available|<p>There is a new major upgrade of Pentaline available.</p><p>Please "
                              "visit <a href=\"https://pentaline.example/buy?a=1&amp;b=2\">"
                              "https://pentaline.example/buy?a=1&amp;b=2</a> for details on pricing.</p>");
    // Other codes show nothing.
    s.transport->reply = Reply(7);
    vxUpdateChecker other;
    EXPECT_FALSE(other.Check(vxUpdateChecker::kShowAll | vxUpdateChecker::kQueryNow));
    // Still the one message from the major upgrade, although this check asked for everything to be
    // shown.
    EXPECT_EQ(s.htmlShown.size(), 1u);
}

TEST(UpdateCheck, BadRepliesGiveNoResultAndNoStoredDate)
{
    // Two kinds of failure are told apart. Result 0 means there was no acceptable document, and no
    // date is stored, so the query stays due. Result -1 means the XML was read but held no usable
    // number, and that query does count as made. The reply with an entity is refused whole,
    // although expanding it would have given result 2.
    const struct {
        const char* what;
        std::string reply;
        bool answers;
        int result;
        bool storesDate;
    } cases[] = {
        {"no reply", "", false, 0, false},
        {"not XML", "HTTP/1.1 200 OK garbage", true, 0, false},
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"2\">]><vxupdate_result result=\"&e;\"/>", true, 0,
         false},
        {"no result element", "<?xml version=\"1.0\"?><other/>", true, -1, true},
        {"a result that is no number", "<vxupdate_result result=\"two\" url=\"u\"/>", true, -1, true},
        {"the last element wins", "<r><vxupdate_result result=\"2\"/><vxupdate_result result=\"1\"/></r>", true, 1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateScene s;
        s.SetServer();
        s.Store().DeleteEntry("/Updates/Year");
        s.transport->reply = c.reply;
        s.transport->answers = c.answers;
        vxUpdateChecker checker;
        // No stored date makes the query due without forcing it. In the last row this also shows
        // which element counts: taking the first one, with result 2, would have returned true.
        EXPECT_FALSE(checker.Check(vxUpdateChecker::kQuiet));
        EXPECT_EQ(checker.result, c.result);
        EXPECT_EQ(s.HasDate(), c.storesDate);
        // The first check stored today's date, so the second must be forced. Two recorded
        // addresses then prove that -1 is not kept as an answer, unlike a real result.
        if (c.result == -1) {
            // The next check of the same checker asks again.
            checker.Check(vxUpdateChecker::kQuiet | vxUpdateChecker::kQueryNow);
            EXPECT_EQ(s.transport->asked.size(), 2u);
        }
    }
}

TEST(UpdateCheck, ADownloadIsKeptOnlyWhenItsDigestMatchesAndIsNeverRun)
{
    const std::string bytes(2500, 'x');
    const std::string digest = Md5HexOfText(wxString(bytes)).ToStdString();
    // The digest comparison is exact, so the same digest in capitals is refused with an error box.
    // A missing hash, a file of 2501 bytes where 2500 were announced, and a cancel all end without
    // any box.
    const struct {
        const char* what;
        std::string hash;
        std::string file;
        bool cancel;
        bool kept;
        const char* message;  // the box shown, empty for none
    } cases[] = {
        {"verified", digest, bytes, false, true, "Pentaline Update"},
        {"no hash", "", bytes, false, false, ""},
        {"upper-case hash", wxString(digest).Upper().ToStdString(), bytes, false, false, "Update Error"},
        {"more than announced", digest, bytes + "y", false, false, ""},
        {"cancelled", digest, bytes, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateScene s;
        s.SetServer();
        // The address tries to climb out of the folder. Only the part after the last slash is
        // used, the query is cut off and the space becomes an underscore, which gives
        // evil_name.sh. The announced size is that of the proper bytes in every row, also where
        // the file sent is longer.
        s.transport->reply =
            Reply(2, "https://updates.example/files/..%2F../evil name.sh?x=1", c.hash, static_cast<long>(bytes.size()));
        s.transport->file = c.file;
        // The hook runs between two chunks, so the press arrives in the middle of the download: at
        // the default chunk size, after 700 of the 2500 bytes.
        if (c.cancel)
            s.transport->afterChunk = [] {
                // The user presses Cancel on the progress dialog.
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* progress = dynamic_cast<wxProgressDialog*>(window)) {
                        // The event is handed straight to the dialog and handled before the call
                        // returns, so no real click is needed.
                        wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
                        progress->ProcessWindowEvent(press);
                    }
            };
        vxUpdateChecker checker;
        // Download works from the reply that this check keeps, so going on after a failure would
        // be pointless. The check is quiet, which leaves Download as the only source of a box.
        ASSERT_TRUE(checker.Check(vxUpdateChecker::kQuiet | vxUpdateChecker::kQueryNow));
        wxString seen;
        bool kept = false;
        if (*c.message != '\0') {
            wxTEST_DIALOG(kept = checker.Download(nullptr), SeeMessage(wxID_OK, seen));
        } else {
            kept = checker.Download(nullptr);
        }
        EXPECT_EQ(kept, c.kept);
        // In the rows without a box the string stays empty, and so does the expected beginning.
        EXPECT_TRUE(seen.StartsWith(c.message)) << seen;
        const std::filesystem::path folder = std::filesystem::path(s.cacheFolder.Path()) / "pentaline" / "updates";
        const std::filesystem::path file = folder / "evil_name.sh";
        EXPECT_EQ(std::filesystem::exists(file), c.kept);
        struct stat info {};
        // The folder must exist after a failed download too, as it is looked at in every row. The
        // mask drops the file type bits that st_mode also carries.
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        if (c.kept) {
            ASSERT_EQ(::stat(file.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u) << "not executable, not shared";
            // The message has to name the full path, since the user is left to open the file.
            EXPECT_TRUE(seen.Contains(wxString::FromUTF8(file.string())));
            EXPECT_NE(GetAppMainFrame(), nullptr) << "the frame stays open";
        }
        // Only files inside the private folder were ever made.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(s.cacheFolder.Path()))
            if (entry.is_regular_file()) {
                EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
            }
    }
}

TEST(UpdateCheck, SafeNamesKeepOnlyTheLastSegmentsPlainCharacters)
{
    // The last slash is looked for before the query is cut, so a slash inside the query counts:
    // x?y=/etc/passwd gives passwd. Leading dots are dropped, and a name with nothing left becomes
    // update.bin. Each accented letter is replaced by a single underscore.
    const struct {
        const char16_t* address;
        const char* name;
    } cases[] = {{u"https://a/b/setup-3.1.exe", "setup-3.1.exe"}, {u"https://a/b/../..", "update.bin"},
                 {u"https://a/b/.hidden", "hidden"},               {u"https://a/b/", "update.bin"},
                 {u"https://a/x?y=/etc/passwd", "passwd"},         {u"https://a/\u00e9t\u00e9.bin", "_t_.bin"}};
    for (const auto& c : cases)
        EXPECT_EQ(SafeDownloadName(c.address), c.name) << c.name;
}

}  // namespace

namespace {

// A server of the test's own on 127.0.0.1 at a port the system picks: a
// python3 script that ends by itself after a bounded time and is killed at
// teardown.
class LocalServer {
public:
    // Learns two numbers from one pipe: the first line is taken as the process id echoed by the
    // shell, the second as the port printed by the script. A failed start or read leaves them at
    // 0, which the test checks through the port.
    LocalServer()
    {
        // Binding to port 0 lets the system choose, and the real number is printed afterwards. The
        // print is flushed because output to a pipe is buffered, and the constructor would
        // otherwise wait for the line. Requests are served on a daemon thread, which does not keep
        // the process alive once the main thread's wait of 60 seconds is over.
        const char* script = R"(
import http.server, socketserver, sys, threading
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        if self.path == '/ok': self.reply(200, b'hello')
        elif self.path == '/big': self.reply(200, b'z' * 100000)
        elif self.path == '/moved':
            self.send_response(302); self.send_header('Location', '/ok'); self.send_header('Content-Length', '0'); self.end_headers()
        else: self.reply(404, b'no')
    def reply(self, code, body):
        self.send_response(code); self.send_header('Content-Length', str(len(body))); self.end_headers(); self.wfile.write(body)
s = socketserver.TCPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
threading.Timer(60, lambda: sys.exit(0)).start()
threading.Thread(target=s.serve_forever, daemon=True).start()
threading.Event().wait(60)
)";
        const std::string path = folder_.File("server.py");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before python opens it.
        std::ofstream(path) << script;
        // With exec, python takes the place of the background shell, so the echoed id is that of
        // python itself and the kill at teardown reaches it.
        pipe_ = ::popen(("exec python3 " + path + " & echo $!").c_str(), "r");
        char line[64] = {};
        if (pipe_ != nullptr && std::fgets(line, sizeof line, pipe_) != nullptr)
            pid_ = std::atoi(line);
        if (pipe_ != nullptr && std::fgets(line, sizeof line, pipe_) != nullptr)
            port_ = std::atoi(line);
    }
    ~LocalServer()
    {
        // The test for a positive id is essential: kill with 0 would signal the whole process
        // group, the test program included.
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        if (pipe_ != nullptr)
            ::pclose(pipe_);
    }
    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }

private:
    TempFolder folder_;
    FILE* pipe_ = nullptr;
    int pid_ = 0;
    int port_ = 0;
};

TEST(UpdateTransport, OnlyAWholeReplyWithStatus200WithinTheCapIsTaken)
{
    LocalServer server;
    ASSERT_GT(server.Port(), 0);
    // Passing null takes out any replacement, so the calls below use the transport that really
    // opens connections. The previous one is held here until the end.
    std::shared_ptr<vxUpdateTransport> previous = SetUpdateTransport(nullptr);
    vxUpdateTransport& transport = GetUpdateTransport();
    std::string body;
    EXPECT_TRUE(transport.Get(server.Address("/ok"), 1024, body));
    EXPECT_EQ(body, "hello");
    EXPECT_FALSE(transport.Get(server.Address("/missing"), 1024, body)) << "404";
    // The redirect points to /ok, which would answer 200, so following it would turn this result
    // into true.
    EXPECT_FALSE(transport.Get(server.Address("/moved"), 1024, body)) << "redirects are not followed";
    EXPECT_FALSE(transport.Get(server.Address("/big"), 1024, body)) << "over the cap";
    std::string streamed;
    // Stream takes no cap, so the same 100000 bytes that Get refused come through. The sink
    // returns true each time to ask for more, and the pieces are joined in the order they arrive.
    EXPECT_TRUE(transport.Stream(server.Address("/big"), [&](const char* data, std::size_t n) {
        streamed.append(data, n);
        return true;
    }));
    EXPECT_EQ(streamed, std::string(100000, 'z'));
    // Nothing listens on a port the server left.
    EXPECT_FALSE(transport.Get("http://127.0.0.1:1/ok", 1024, body));
    SetUpdateTransport(previous);
}

}  // namespace
