// A figure of the online library (the project's own stand-in server on
// 127.0.0.1) opened as a new document, and hostile figures refused: names
// that try to leave the temporary folder, the XML fuzzers' kept inputs as
// figure files, a reply past the size cap. Each refusal shows a message and
// leaves no document, the recent files as they were and nothing behind in
// a scratch temporary folder.
#include <filesystem>

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "BrowserTestSupport.h"
#include "fileformat/vxDocIO.h"
#include "gallery/GalleryTempFolder.h"
#include "view/FigureViewSupport.h"
#include "view/ViewTestSupport.h"

using namespace browsertest;
namespace fs = std::filesystem;

namespace {

// A compressed figure file of a triangle, as the program saves one.
std::string TriangleFile()
{
    FigureView source;
    vxDoc& doc = source.Doc();
    // These three points are what the import test counts in the opened document.
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 4, 0), c = AddPoint(doc, 1, 3);
    doc.AddLineSegment(a, b);
    doc.AddLineSegment(b, c);
    wxMemoryOutputStream out;
    EXPECT_TRUE(vxDocIO::SaveDocument(doc, out, true));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Packs any bytes as a zlib stream, so that they get past decompression and reach the XML reader.
std::string Compressed(const std::string& bytes)
{
    wxMemoryOutputStream out;
    {
        // The inner block matters: the zlib stream writes its last bytes when it is destroyed, and
        // reading the buffer before that would give a cut stream.
        wxZlibOutputStream zlib(out, -1, wxZLIB_ZLIB);
        zlib.Write(bytes.data(), bytes.size());
    }
    std::string packed(out.GetLength(), '\0');
    out.CopyTo(packed.data(), packed.size());
    return packed;
}

// The name goes into the XML unescaped, so a case can send raw characters; picture and figure data
// travel as Base64.
std::string DetailReply(const std::string& name, const std::string& data)
{
    return "<figureDetail><name>" + name + "</name><header>H</header><footer>F</footer><imageData>" +
           remotetest::Base64(gallerytest::Png(30, 20)) + "</imageData><figureData>" + remotetest::Base64(data) +
           "</figureData></figureDetail>";
}

// The online library's figure 12 opened and imported in a browser of the
// main frame's kind; the imported document, or null.
struct OnlineImport {
    explicit OnlineImport(remotetest::Server& server) : gallery(server.Port())
    {
        // The template registers itself with the document manager, which then owns and deletes it.
        // Without it the manager could not create a document for the .qv file.
        new wxDocTemplate(harness.manager, "Figure", "*.qv", "", "qv", "vxDoc", "vxDrawView", CLASSINFO(vxDoc),
                          CLASSINFO(vxDrawView));
        // Two known entries make an added, removed or reordered recent file visible.
        harness.manager->GetFileHistory()->AddFileToHistory("/home/user/first.qv");
        harness.manager->GetFileHistory()->AddFileToHistory("/home/user/second.qv");
    }
    // Returns the newest document only if the manager holds more than before, and null otherwise.
    // When the figure cannot be opened, nothing is imported, and imported and code keep their
    // starting values.
    vxDoc* Run()
    {
        const std::size_t before = harness.manager->GetDocumentsVector().size();
        {
            Browser browser(nullptr, false, true);
            browser.SetOnlineLibraryMode();
            browser.Show();
            if (browser.OpenFigure(-1, 12)) {
                Idle();
                imported = browser.ImportFigure();
                code = browser.GetReturnCode();
            }
        }
        // The browser is gone by now, so what its closing left pending is handled before the
        // documents are counted.
        ViewHarness::Settle();
        const auto docs = harness.manager->GetDocumentsVector();
        return docs.size() > before ? dynamic_cast<vxDoc*>(docs.back()) : nullptr;
    }
    std::vector<wxString> History() const
    {
        std::vector<wxString> files;
        for (std::size_t i = 0; i < harness.manager->GetFileHistory()->GetCount(); ++i)
            files.push_back(harness.manager->GetFileHistory()->GetHistoryFile(i));
        return files;
    }

    ViewHarness harness;
    GallerySetup gallery;
    bool imported = false;
    int code = 0;
};

// TMPDIR pointed for its life at a folder two levels inside a fresh one,
// so that a name climbing out of the gallery's folder would land inside.
struct ScratchTemp {
    ScratchTemp() : previous(getenv("TMPDIR") ? getenv("TMPDIR") : "")
    {
        fs::create_directories(Inner());
        // The folder is made first, so TMPDIR never points at a missing place.
        setenv("TMPDIR", Inner().c_str(), 1);
    }
    ~ScratchTemp()
    {
        // An empty string stands for a variable that was not set, so it is removed rather than set
        // to nothing.
        if (previous.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", previous.c_str(), 1);
    }
    // With the gallery's own folder inside t/u, the name "../../x" would land at t/x, still within
    // the fresh folder, where Left reports it.
    std::string Inner() const { return folder.Path() + "/t/u"; }
    // Everything in the fresh folder but the two levels.
    std::vector<std::string> Left() const
    {
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            if (entry.path() != fs::path(folder.Path()) / "t" && entry.path() != fs::path(Inner()))
                left.push_back(entry.path().string());
        return left;
    }
    // Destroyed after the destructor's body has run, so TMPDIR is restored before the folder is
    // removed.
    gallerytest::TempFolder folder;
    std::string previous;
};

TEST(OnlineImport, AFigureOfTheOnlineLibraryOpensAsANewModifiedUnsavedDocument)
{
    remotetest::Server server;
    server.File("detail.xml", DetailReply("Euler line", TriangleFile()));
    server.Replies("[{\"match\": \"figureData\", \"file\": \"detail.xml\"}]");
    // Must come before the import runs, since the temporary folder is looked up through TMPDIR.
    ScratchTemp scratch;
    OnlineImport online(server);
    const std::vector<wxString> history = online.History();
    Answers answers;
    vxDoc* doc = online.Run();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(online.imported);
    EXPECT_EQ(online.code, wxID_OK);
    // Just the figure's name, with no folder or extension of the temporary file.
    EXPECT_EQ(doc->GetFilename(), "Euler line");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->GetDocumentSaved());
    struct Count : vxItemVisitor {
        using vxItemVisitor::Visit;
        void Visit(vxPoint&, const vxItemWeak&) override { ++points; }
        int points = 0;
    } count;
    doc->WalkItems(count, 0);
    EXPECT_EQ(count.points, 3);
    EXPECT_EQ(online.History(), history);
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_TRUE(scratch.Left().empty());
}

// Every case gets its own server, scratch folder and document manager, so nothing one figure
// leaves can hide or cause a failure in the next.
TEST(OnlineImport, HostileFiguresAreRefusedWithAMessageAndLeaveNothingBehind)
{
    const std::string good = TriangleFile();
    struct Case {
        std::string what, name, data;
        // A kept input may well be a sound figure: it may open then.
        bool mayOpen = false;
    };
    // The first four carry sound data under a bad name and the last three a harmless name with bad
    // data, so each refusal has one cause.
    std::vector<Case> cases = {
        {"a name that climbs out", "../../x", good},
        {"an absolute path", "/tmp/pentaline-owned", good},
        {"control characters", "bell\x07line\x0a", good},
        {"ten thousand characters", std::string(10000, 'n'), good},
        {"not compressed", "Plain", "<vx/>"},
        {"compressed and cut", "Cut", good.substr(0, good.size() / 2)},
        {"no figure data", "Empty", ""},
    };
    // The inputs are compressed here because plain text would already be refused as not
    // compressed.
    for (const auto& entry : fs::directory_iterator(PL_XML_CORPUS))
        cases.push_back({"kept input " + entry.path().filename().string(), "Fuzz",
                         Compressed(remotetest::ReadBytes(entry.path())), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remotetest::Server server;
        server.File("detail.xml", DetailReply(c.name, c.data));
        server.Replies("[{\"match\": \"figureData\", \"file\": \"detail.xml\"}]");
        ScratchTemp scratch;
        OnlineImport online(server);
        const std::vector<wxString> history = online.History();
        Answers answers;
        const vxDoc* doc = online.Run();
        EXPECT_EQ(doc != nullptr, online.imported);
        if (!c.mayOpen)
            EXPECT_EQ(doc, nullptr);
        EXPECT_EQ(online.History(), history);
        // Holds both ways: a document opens without any message, and a refusal shows at least one.
        EXPECT_EQ(answers.shown.empty(), doc != nullptr) << "a message for each refusal";
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(scratch.Left().empty()) << scratch.Left().front();
        // This path lies outside the scratch folder, where Left would not see it.
        EXPECT_FALSE(fs::exists("/tmp/pentaline-owned"));
    }
}

TEST(OnlineImport, AReplyPastTheSizeCapIsAFailedFetch)
{
    remotetest::Server server;
    server.Replies("[{\"match\": \"figureData\", \"fill\": 100000000}]");
    ScratchTemp scratch;
    OnlineImport online(server);
    const std::vector<wxString> history = online.History();
    Answers answers;
    EXPECT_EQ(online.Run(), nullptr);
    EXPECT_TRUE(answers.Saw("Drafthall is unavailable"));
    // The state belongs to the class and not to one browser, so it can still be asked after the
    // browser that failed is gone.
    EXPECT_FALSE(Browser::IsRemoteReachable());
    EXPECT_EQ(online.History(), history);
    EXPECT_TRUE(scratch.Left().empty());
}

}  // namespace

namespace {

// A slash, a control character or a letter outside ASCII becomes one underscore each, and so does
// a leading dot; later dots stay. So "../../x" turns into "_._.._x". The Greek letter is two bytes
// but one character, hence a single underscore. An empty name becomes "figure".
TEST(GalleryTempFolder, NamesKeepOnlySafeCharactersAndNewFilesNeverReplaceOldOnes)
{
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"Euler line", "Euler line"}, {"../../x", "_._.._x"}, {"/etc/passwd", "_etc_passwd"},
        {".hidden", "_hidden"},       {"a\tb\x7f", "a_b_"},  {"", "figure"},
        {"Kreis \xcf\x80", "Kreis _"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(wxString::FromUTF8(c.name)), c.safe) << c.name;
    EXPECT_EQ(SafeFileName(wxString(10000, 'n')).length(), kMaxSafeNameLength);

    ScratchTemp scratch;
    wxString first, second, folder;
    {
        GalleryTempFolder temp;
        ASSERT_TRUE(temp.WriteNewFile("same", ".qv", "1", 1, first));
        // The same name again must yield another path, and the first file must still hold "1"
        // afterwards.
        ASSERT_TRUE(temp.WriteNewFile("same", ".qv", "2", 1, second));
        // Copied out because the folder object is gone when its removal is checked.
        folder = temp.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(remotetest::ReadBytes(first.utf8_string()), "1");
        // Exactly read, write and search for the owner, with nothing for group or others.
        EXPECT_EQ(fs::status(folder.utf8_string()).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_TRUE(first.StartsWith(wxString::FromUTF8(scratch.Inner())));
    }
    EXPECT_FALSE(fs::exists(folder.utf8_string()));
    EXPECT_TRUE(scratch.Left().empty());
}

}  // namespace
