// The regression suite runner inside the running application: suites and
// figures in temporary folders, figures made and saved by the program, the
// log read back line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include <wx/filefn.h>

#include "../app/AppTestSupport.h"
#include "view/core/vxAppHooks.h"
#include "view/core/vxFrameHooks.h"
#include "commands/vxCommandParser.h"
#include "commands/vxScriptRegistration.h"
#include "commands/vxTestSuite.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "items/vxCircle.h"
#include "items/vxLineSegment.h"
#include "symbolic/layout/MUIObject.h"
#include "toolkit/WxText.h"

namespace {

namespace fs = std::filesystem;
using vxTestSuite::TestSuiteRunner;

// The measurement kinds of the fixture figures, one figure each.
enum class Kind { None, Distance, Angle, Area, Radius, Coordinate, Direction, Perimeter, Equation, Expression, Vector };

// A light handle, passed by value, that owns neither pointer; both must outlive it. Its methods
// put an object into the engine, or take one already there, and wrap it in a document item,
// handing back a shared pointer to that item.
struct Figure {
    vxDoc* doc;
    FigureEngine* engine;
    vxItemShared Point(double x, double y) { return doc->AddPointItem(engine->AddPoint(x, y)).lock(); }
    vxItemShared Segment(const vxItemShared& a, const vxItemShared& b)
    {
        // The engine's segment and the document's item are both made between opening the undo step
        // and committing it. In Add the engine object comes in as an argument and so exists before
        // the step opens.
        vxDocUndo undo(doc, "Add Line Segment");
        const vxItemShared item =
            doc->AddLineSegmentItem(engine->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {}).lock();
        undo.Commit();
        return item;
    }
    template <class Item>
    vxItemShared Add(const char* label, const SCGObject& object)
    {
        vxDocUndo undo(doc, label);
        const vxItemShared item = doc->AddItem(std::make_shared<Item>(object));
        undo.Commit();
        return item;
    }
};

// The measurement of the kind on a small figure.
void Measure(Figure f, Kind kind)
{
    // As drawn, A and B are 5 apart (3-4-5 triangle). The 7 that a later test plants as a stored
    // distance therefore differs from the figure.
    const vxItemShared A = f.Point(0, 0), B = f.Point(3, 4), C = f.Point(-2, 1);
    vxItemShared circle;
    // These are the kinds whose cases below use circle; for the others it stays null. A new kind
    // that measures the circle must be added here too, or its case passes a null item.
    if (kind == Kind::Area || kind == Kind::Radius || kind == Kind::Perimeter || kind == Kind::Equation)
        circle = f.Add<vxCircle>("Add Circle", f.engine->AddCircle(A->GetEngineObject(), B->GetEngineObject()));
    switch (kind) {
    case Kind::None:
        break;
    case Kind::Distance:
        f.doc->AddDistanceMeasure(A, B, 0, nullptr, nullptr, true);
        break;
    case Kind::Angle:
        // Both segments start at A, which makes it the corner of the angle. They are built as
        // function arguments, so C++ leaves open which of the two is added to the figure first.
        f.doc->AddAngleMeasure(ktAngleQuadrant(), f.Segment(A, B), f.Segment(A, C), 0, nullptr, nullptr, true);
        break;
    case Kind::Area:
        f.doc->AddAreaMeasure(circle, 0, nullptr, nullptr, true);
        break;
    case Kind::Radius:
        f.doc->AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, true);
        break;
    case Kind::Coordinate:
        f.doc->AddCoordinateMeasure(B, 0, nullptr, nullptr, true);
        break;
    case Kind::Direction:
        f.doc->AddDirectionMeasure(f.Segment(A, B), 1, 0, nullptr, nullptr, true);
        break;
    case Kind::Perimeter:
        f.doc->AddPerimeterMeasure(circle, 0, nullptr, nullptr, true);
        break;
    case Kind::Equation:
        f.doc->AddEquationMeasure(circle, 0, 0, nullptr, nullptr, true);
        break;
    case Kind::Expression:
        f.doc->AddExpression(s_point(5, 8), MUIStringHandleFromText(u"2/3+1"), 0, nullptr, nullptr, nullptr);
        break;
    case Kind::Vector:
        f.doc->AddCoefficientMeasure(
            f.Add<vxVector>("Add Vector", f.engine->AddVector(A->GetEngineObject(), B->GetEngineObject())), 0,
            nullptr, nullptr, true);
        break;
    }
}

// Asks for the results once, then lets the application run until no evaluation is under way and
// the document needs no further update. Both are checked, as either may still hold when the other
// has ended. After 600 rounds it returns without a failure, so a result that is too slow shows up
// later, in the caller's own checks.
void WaitForResults(vxDoc& doc)
{
    doc.UpdateResults(true);
    for (int i = 0; i < 600 && (RunningEvaluationCount() > 0 || doc.NeedsSymbolicUpdate()); ++i)
        Settle(1);
}

// Splits at newlines and keeps a carriage return at the end of a line, which the stamp pattern in
// Messages needs. A final newline adds no empty line, and an empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The log's messages (date and time taken off every line, which must carry them).
std::vector<std::string> Messages(const std::string& path)
{
    std::vector<std::string> messages;
    const std::regex stamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (.*)\r$)");
    for (const std::string& line : Lines(ReadBytes(path))) {
        // A line without a proper stamp is kept and marked, so that it breaks the comparison with
        // the expected messages. Example: "2026-01-01 00:00:00 old" with its carriage return
        // becomes "old"; without the carriage return it would be marked.
        std::smatch match;
        if (std::regex_match(line, match, stamp))
            messages.push_back(match[1].str());
        else
            messages.push_back("UNSTAMPED " + line);
    }
    return messages;
}

// Counts differences, not lines: the "Old:" and "New:" lines that follow an error do not contain
// the word, so a difference logged on three lines counts once.
int ErrorLines(const std::vector<std::string>& messages)
{
    int count = 0;
    for (const std::string& m : messages)
        count += m.find("ERROR") != std::string::npos ? 1 : 0;
    return count;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The text of a figure file the program wrote uncompressed (UTF-16 with a
// byte order mark), and back.
std::u16string FigureText(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    std::u16string text;
    // Starts behind the two bytes of the byte order mark and takes the low byte first: 3C 00 gives
    // "<". The casts to unsigned char matter, since a low byte above 7F in a signed char would be
    // extended and fill the high byte with ones. An odd byte at the end is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

void WriteFigureText(const std::string& path, const std::u16string& text)
{
    // This mark announces low byte first, the order in which the loop below writes and FigureText
    // reads.
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    WriteBytes(path, bytes);
}

// Put in front of a stored value that is replaced as a whole. A value edited in place keeps
// whatever already stands before the edited part.
const std::u16string kMathMLDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

// The figure text with the stored value (the CDATA of the first symscalar
// after the element's start) changed by edit.
template <class Edit>
std::u16string ReplacedValue(std::u16string text, const std::u16string& element, Edit edit)
{
    // The three searches are chained: when the element is missing, the later ones start past the
    // end of the text and fail too. Testing end alone is thus enough before cutting the value out.
    const std::size_t at = text.find(element);
    const std::size_t start = text.find(u"<![CDATA[", at);
    const std::size_t end = text.find(u"]]>", start);
    // EXPECT with an early return instead of ASSERT, which works only in functions returning void.
    // On failure the test is marked failed and the caller gets the text unchanged.
    EXPECT_NE(at, std::u16string::npos);
    EXPECT_NE(end, std::u16string::npos);
    if (end == std::u16string::npos)
        return text;
    // 9 is the length of the CDATA opening. The edit gets a copy of what lies between the markers
    // and may change its length, as the replacement below goes by the old length.
    std::u16string value = text.substr(start + 9, end - start - 9);
    edit(value);
    return text.replace(start + 9, end - start - 9, value);
}

// Replaces the second element inside the MathML value's "vector".
void ReplaceSecondComponent(std::u16string& value, const std::u16string& component)
{
    // A failed ASSERT in here leaves just this helper, with the value untouched; the calling test
    // goes on with it.
    std::size_t at = value.find(u"<vector>");
    ASSERT_NE(at, std::u16string::npos);
    // Steps over the 8 characters of the opening tag, to where the first component begins.
    at += 8;
    // Past the first component: a balanced run of tags.
    int depth = 0;
    // The first component may be one element or a nest of them. For a number such as <cn>1</cn>
    // the depth goes to 1 at the opening tag and back to 0 at the closing one, and the loop ends
    // behind it. A self-closing tag leaves the depth at 0 and ends the loop at once. The depth
    // starts at 0, so the test has to come after the first tag.
    do {
        const std::size_t open = value.find(u'<', at);
        const std::size_t close = value.find(u'>', open);
        ASSERT_NE(close, std::u16string::npos);
        if (value[open + 1] == u'/')
            --depth;
        else if (value[close - 1] != u'/')
            ++depth;
        at = close + 1;
    } while (depth > 0);
    const std::size_t end = value.find(u"</vector>", at);
    ASSERT_NE(end, std::u16string::npos);
    // Everything between the first component and the closing tag goes, whatever its length, so the
    // new component must be complete in itself.
    value.replace(at, end - at, component);
}

// Starts the application anew for each test. The start leaves one document open, and tests build
// on that: one counts exactly one document at its end, another puts its measurement into the
// current document.
class SuiteRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.Start({"-s", "-x"});
        ASSERT_NE(wxDocManager::GetDocumentManager(), nullptr);
    }
    void TearDown() override
    {
        // A document still marked as modified would ask on closing whether to save it, and no user
        // is there to answer.
        for (wxDocument* doc : wxDocManager::GetDocumentManager()->GetDocumentsVector())
            doc->Modify(false);
        run.Stop();
    }

    // A new figure with the kind's measurement, saved (uncompressed) at the
    // path and closed.
    void MakeFigure(Kind kind, const std::string& path)
    {
        wxDocument* created = wxDocManager::GetDocumentManager()->CreateDocument(wxString(), wxDOC_NEW);
        auto* doc = dynamic_cast<vxDoc*>(created);
        // Catches two failures at once: no document was created, or it is of another type, as the
        // cast gives null for both.
        ASSERT_NE(doc, nullptr);
        Measure(Figure{doc, doc->GetFigureEngine()}, kind);
        // The file must hold finished results, since these are what a suite run later compares its
        // own with. Saved too early, the figure could lack them.
        WaitForResults(*doc);
        ASSERT_TRUE(doc->OnSaveDocument(path)) << path;
        doc->Modify(false);
        // In wxWidgets, deleting the last view deletes the document as well, so doc must not be
        // used after this. The modified mark is cleared beforehand to keep the closing from asking
        // about a save.
        doc->DeleteAllViews();
        Settle(2);
    }

    // Both arguments go into the XML as they are, so they must be well formed and escaped already.
    // The suite is named "s", hence the start line that the tests expect.
    std::string Suite(const std::string& attributes, const std::string& tests)
    {
        return "<?xml version=\"1.0\"?>\n<test_suite name=\"s\" " + attributes + ">\n" + tests + "</test_suite>\n";
    }

    AppRun run;
    TempFolder folder;
};

TEST(ScriptRegistration, TheTestMenuRunsSuitesAndTheApplicationMakesTheInterpreter)
{
    // Empty hooks go in first, so that what is found after the registration must have been put
    // there by it. The earlier hooks are kept to be put back.
    const vxTestSuiteRunner previousRunner = SetTestSuiteRunner({});
    const vxCommandInterpreterFactory previousFactory = SetCommandInterpreterFactory({});
    vxRegisterScriptsAndSuites();
    const std::unique_ptr<vxCommandInterpreter> interpreter = MakeCommandInterpreter();
    EXPECT_NE(dynamic_cast<vxCommandParser*>(interpreter.get()), nullptr);
    // The setter returns the hook it replaces, so one call both fetches the registered runner and
    // restores the earlier one. The check that it is set waits until both hooks are restored, so a
    // failure leaves nothing behind for other tests.
    const vxTestSuiteRunner installed = SetTestSuiteRunner(previousRunner);
    SetCommandInterpreterFactory(previousFactory);
    ASSERT_TRUE(installed);
    TempFolder folder;
    WriteBytes(folder.File("suite.xml"), "<test_suite name=\"menu\" logfile=\"log.txt\"/>");
    // Running a suite makes its folder the current one. The old folder is noted and set again, so
    // the process does not stay in the temporary one.
    const wxString start = wxGetCwd();
    installed(folder.File("suite.xml"));
    wxSetWorkingDirectory(start);
    EXPECT_NE(ReadBytes(folder.File("log.txt")).find("Test suite \"menu\" started"), std::string::npos);
}

TEST_F(SuiteRun, MissingSuiteReturnsFalse)
{
    TestSuiteRunner runner;
    EXPECT_FALSE(runner.Run(folder.File("absent.xml")));
    // A folder exists but is no suite file, so a test for mere existence would not be enough.
    EXPECT_FALSE(runner.Run(folder.Path()));
}

TEST_F(SuiteRun, OnlyWAndWriteReplaceTheLog)
{
    // The match is exact and in lower case; "W", "append", an empty mode and a missing one all add
    // to the log.
    const struct {
        const char* mode;  // null: no attribute
        bool replaces;
    } cases[] = {{"w", true}, {"write", true}, {"W", false}, {"append", false}, {"", false}, {nullptr, false}};
    const std::string suite = folder.File("suite.xml");
    for (const auto& c : cases) {
        const std::string log = folder.File("log.txt");
        // Written afresh in each round, in the log's own format with carriage return, so that
        // Messages reads it as "old". If it survives, it must stand before the start line.
        WriteBytes(log, "2026-01-01 00:00:00 old\r\n");
        const std::string mode = c.mode == nullptr ? "" : std::string("mode=\"") + c.mode + "\"";
        WriteBytes(suite, Suite("logfile=\"log.txt\" " + mode, ""));
        ASSERT_TRUE(vxTestSuite::Run(suite));
        std::vector<std::string> expected = {"Test suite \"s\" started", "Test suite ended"};
        if (!c.replaces)
            expected.insert(expected.begin(), "old");
        EXPECT_EQ(Messages(log), expected) << (c.mode ? c.mode : "(none)");
    }
}

TEST_F(SuiteRun, ASecondTestSuiteReopensTheLogWithItsOwnPathAndMode)
{
    WriteBytes(folder.File("two.txt"), "2026-01-01 00:00:00 kept\r\n");
    // The first suite's "w" must not carry over to the second, which has no mode: "kept" would be
    // lost. The first log must also get its end line before the second is opened. The root element
    // here is not a suite itself.
    WriteBytes(folder.File("suite.xml"), "<all>\n<test_suite name=\"one\" logfile=\"one.txt\" mode=\"w\"/>\n"
                                         "<test_suite name=\"two\" logfile=\"two.txt\"/>\n</all>\n");
    ASSERT_TRUE(vxTestSuite::Run(folder.File("suite.xml")));
    EXPECT_EQ(Messages(folder.File("one.txt")),
              (std::vector<std::string>{"Test suite \"one\" started", "Test suite ended"}));
    EXPECT_EQ(Messages(folder.File("two.txt")),
              (std::vector<std::string>{"kept", "Test suite \"two\" started", "Test suite ended"}));
}

TEST_F(SuiteRun, TimeoutsAreWholeNumbersOrSixty)
{
    // Digits alone count: a sign, a blank or a unit makes the text invalid, and 60 is used.
    // 4294967295 is the largest 32-bit value and is accepted; one more gives 60, where a wrapped
    // number would give 0.
    const struct {
        const char16_t* text;
        unsigned seconds;
    } cases[] = {{u"", 60},        {u"x", 60},          {u"5s", 60},         {u"-1", 60},          {u"+5", 60},
                 {u" 5", 60},      {u"0", 0},           {u"7", 7},           {u"4294967295", 4294967295u},
                 {u"4294967296", 60}, {u"99999999999999999999999", 60}};
    for (const auto& c : cases)
        EXPECT_EQ(TestSuiteRunner::ReadTimeout(c.text), c.seconds) << wxString(ToWxString(c.text));
    // A timeout of 0 still waits for 1, while 60 passes through unchanged.
    EXPECT_EQ(TestSuiteRunner::WaitLimit(0), 1u);
    EXPECT_EQ(TestSuiteRunner::WaitLimit(60), 60u);
}

TEST_F(SuiteRun, RelativeFilesAreTheSuitesAndItsFolderStaysCurrent)
{
    const fs::path suites = fs::path(folder.Path()) / "suites";
    fs::create_directories(suites / "figures");
    const fs::path elsewhere = fs::path(folder.Path()) / "elsewhere";
    fs::create_directories(elsewhere);
    MakeFigure(Kind::None, (suites / "figures" / "plain.xml").string());
    WriteBytes((suites / "suite.xml").string(),
               Suite("logfile=\"log.txt\" mode=\"w\"", "<test name=\"plain\" file=\"figures/plain.xml\"/>\n"));
    // The suite's path is relative to this folder, while the figure and the log are relative to
    // the suite's. Starting elsewhere keeps the two from being mixed up unnoticed.
    wxSetWorkingDirectory(elsewhere.string());
    ASSERT_TRUE(vxTestSuite::Run("../suites/./suite.xml"));
    // Paths are compared by their parts, without asking the disk, so a leftover "." or ".." would
    // make this fail.
    EXPECT_EQ(fs::path(wxGetCwd().ToStdString()), suites);
    // A figure without measurements logs only its test line.
    EXPECT_EQ(Messages((suites / "log.txt").string()),
              (std::vector<std::string>{"Test suite \"s\" started", "\tTest \"plain\" (figures/plain.xml)",
                                        "Test suite ended"}));
    // The test line has its tab right after the time's blank.
    EXPECT_TRUE(std::regex_search(ReadBytes((suites / "log.txt").string()),
                                  std::regex(R"(\d{2}:\d{2}:\d{2} \tTest "plain")")));
}

TEST_F(SuiteRun, OutdirWithAndWithoutFinalSeparatorGetsTheFigureByItsName)
{
    MakeFigure(Kind::None, folder.File("plain.xml"));
    for (const std::string outdir : {"out", "out2/"}) {
        fs::create_directories(folder.File(outdir));
        WriteBytes(folder.File("suite.xml"), Suite("logfile=\"log.txt\" outdir=\"" + outdir + "\"",
                                                   "<test name=\"plain\" file=\"plain.xml\" timeout=\"0\"/>\n"));
        ASSERT_TRUE(vxTestSuite::Run(folder.File("suite.xml")));
        const fs::path saved = fs::path(folder.File(outdir)) / "plain.xml";
        // If the separator were not supplied for "out", the two names would run together as
        // "outplain.xml" beside the folder, and nothing would be found here.
        EXPECT_TRUE(fs::is_regular_file(saved)) << outdir;
        EXPECT_EQ(Lines(ReadBytes(saved.string())).empty(), false);
    }
}

TEST_F(SuiteRun, BadSuitesAndTestFilesAreLoggedAndTheRunGoesOn)
{
    MakeFigure(Kind::None, folder.File("plain.xml"));
    WriteBytes(folder.File("notes.xml"), "these are no figure\n");
    WriteBytes(folder.File("other.xml"), "<?xml version=\"1.0\"?><something_else/>");
    // The good figure comes last, so its line in the log shows that the three before it did not
    // stop the run. Each of those leaves its test line and no error line.
    WriteBytes(folder.File("suite.xml"),
               Suite("logfile=\"log.txt\" mode=\"w\"",
                     "<test name=\"absent\" file=\"absent.xml\"/>\n<test name=\"notes\" file=\"notes.xml\"/>\n"
                     "<test name=\"other\" file=\"other.xml\"/>\n<test name=\"plain\" file=\"plain.xml\"/>\n"));
    ASSERT_TRUE(vxTestSuite::Run(folder.File("suite.xml")));
    EXPECT_EQ(Messages(folder.File("log.txt")),
              (std::vector<std::string>{"Test suite \"s\" started", "\tTest \"absent\" (absent.xml)",
                                        "\tTest \"notes\" (notes.xml)", "\tTest \"other\" (other.xml)",
                                        "\tTest \"plain\" (plain.xml)", "Test suite ended"}));
    // A cut suite runs what came before the cut.
    WriteBytes(folder.File("cut.xml"), "<test_suite name=\"cut\" logfile=\"cut.txt\">\n"
                                       "<test name=\"plain\" file=\"plain.xml\"/>\n<test name=\"la");
    ASSERT_TRUE(vxTestSuite::Run(folder.File("cut.xml")));
    // There is no end line, as the cut comes before the suite's closing tag. Run returns true all
    // the same.
    EXPECT_EQ(Messages(folder.File("cut.txt")),
              (std::vector<std::string>{"Test suite \"cut\" started", "\tTest \"plain\" (plain.xml)"}));
    // A document type declaration stops the suite before anything runs.
    WriteBytes(folder.File("doctype.xml"), "<!DOCTYPE test_suite [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                           "<test_suite name=\"&e;\" logfile=\"doctype.txt\"/>");
    // The return value does not tell that the suite was stopped; the absent log does, since a
    // suite that starts opens its log.
    EXPECT_TRUE(vxTestSuite::Run(folder.File("doctype.xml")));
    EXPECT_FALSE(fs::exists(folder.File("doctype.txt")));
    // No document was left open.
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u);
}

TEST_F(SuiteRun, AFailedResaveKeepsEveryStoredFigure)
{
    const std::vector<std::string> names = {"distance.xml", "radius.xml"};
    MakeFigure(Kind::Distance, folder.File(names[0]));
    MakeFigure(Kind::Radius, folder.File(names[1]));
    std::vector<std::string> before;
    for (const std::string& name : names)
        before.push_back(ReadBytes(folder.File(name)));
    // The output folder is the one holding the figures, so a successful save would write over
    // them. The log goes to /dev/null because it must open even while the folder is read-only and
    // files cannot grow.
    WriteBytes(folder.File("suite.xml"), Suite("logfile=\"/dev/null\" outdir=\"" + folder.Path() + "\"",
                                               "<test name=\"d\" file=\"distance.xml\" timeout=\"0\"/>\n"
                                               "<test name=\"r\" file=\"radius.xml\" timeout=\"0\"/>\n"));
    // Read-only, and (as root writes there all the same) no file may grow
    // past a few bytes: every save fails whoever runs the test.
    chmod(folder.Path().c_str(), 0555);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Lowers just the soft limit. The hard limit stays as it was, so the process can raise the
    // soft one again without special rights.
    const rlimit tiny{16, previous.rlim_max};
    // Writing past the limit raises this signal, which by default ends the process. Ignored, it
    // turns into an ordinary write error that the save has to handle. It must be set before the
    // limit takes hold.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    LogRecorder errors;
    // The result is kept and checked later. An ASSERT here could leave the test with the limit,
    // the signal and the folder's rights still changed.
    const bool ran = vxTestSuite::Run(folder.File("suite.xml"));
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
    chmod(folder.Path().c_str(), 0755);
    // Saves that fail do not make the run itself fail; they show up in the recorded messages
    // below.
    EXPECT_TRUE(ran);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadBytes(folder.File(names[i])), before[i]) << names[i];
    EXPECT_FALSE(errors.messages.empty());
    // No half-written temporary file may stay behind next to the figures.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SuiteRun, RecomputedFiguresOfEveryKindAgreeAndAChangedValueIsReported)
{
    // All kinds except None, which has no measurement to compare.
    const struct {
        Kind kind;
        const char* file;
    } figures[] = {{Kind::Distance, "distance.xml"},   {Kind::Angle, "angle.xml"},
                   {Kind::Area, "area.xml"},           {Kind::Radius, "radius.xml"},
                   {Kind::Coordinate, "coordinate.xml"}, {Kind::Direction, "direction.xml"},
                   {Kind::Perimeter, "perimeter.xml"}, {Kind::Equation, "equation.xml"},
                   {Kind::Expression, "expression.xml"}, {Kind::Vector, "vector.xml"}};
    std::string tests;
    for (const auto& f : figures) {
        MakeFigure(f.kind, folder.File(f.file));
        tests += std::string("<test name=\"") + f.file + "\" file=\"" + f.file + "\" timeout=\"20\"/>\n";
    }
    fs::create_directories(folder.File("out"));
    WriteBytes(folder.File("suite.xml"), Suite("logfile=\"log.txt\" mode=\"w\" outdir=\"out\"", tests));
    ASSERT_TRUE(vxTestSuite::Run(folder.File("suite.xml")));
    const std::vector<std::string> first = Messages(folder.File("log.txt"));
    EXPECT_EQ(ErrorLines(first), 0) << Joined(first);
    // Ten test lines plus the start and end lines make 12. The count also catches extra lines that
    // do not contain "ERROR".
    EXPECT_EQ(first.size(), std::size(figures) + 2) << Joined(first);

    // What the run saved runs again without a difference.
    WriteBytes(folder.File("out/suite.xml"), Suite("logfile=\"log.txt\" mode=\"w\"", tests));
    ASSERT_TRUE(vxTestSuite::Run(folder.File("out/suite.xml")));
    const std::vector<std::string> again = Messages(folder.File("out/log.txt"));
    EXPECT_EQ(ErrorLines(again), 0) << Joined(again);
    EXPECT_EQ(again.size(), std::size(figures) + 2) << Joined(again);

    // A stored value changed in a copy is the one difference reported.
    const std::u16string seven = u"<math><cn type = 'integer'>7</cn></math>";
    WriteFigureText(folder.File("changed.xml"),
                    ReplacedValue(FigureText(folder.File("distance.xml")), u"<distance_measure", [&](std::u16string&
                                                                                                         value) {
                        // Replaces the stored distance as a whole, so the declaration has to be
                        // supplied along with the number.
                        value = kMathMLDeclaration + seven;
                    }));
    // And one whose equation changed in its y half only.
    WriteFigureText(folder.File("changed_y.xml"),
                    ReplacedValue(FigureText(folder.File("equation.xml")), u"<equation_measure",
                                  [&](std::u16string& value) { ReplaceSecondComponent(value, u"<cn type = 'integer'>7</cn>"); }));
    WriteBytes(folder.File("changed.suite.xml"),
               Suite("logfile=\"changed.txt\" mode=\"w\"",
                     "<test name=\"d\" file=\"changed.xml\" timeout=\"20\"/>\n"
                     "<test name=\"e\" file=\"changed_y.xml\" timeout=\"20\"/>\n"));
    ASSERT_TRUE(vxTestSuite::Run(folder.File("changed.suite.xml")));
    const std::vector<std::string> changed = Messages(folder.File("changed.txt"));
    // Start line, then five lines for the distance figure's test (its test line at 1, error, old
    // and new at 2 to 4) and the equation's (test line at 5, the rest at 6 to 8), then the end
    // line at 9: ten in all.
    ASSERT_EQ(changed.size(), 10u) << Joined(changed);
    EXPECT_EQ(changed[2], "\t\tERROR: [Distance measure] Scalar expression mismatch") << Joined(changed);
    EXPECT_EQ(changed[3], "\t\t\tOld: 7");
    // A test for the beginning of the line only; the recomputed value itself is left open.
    EXPECT_EQ(changed[4].rfind("\t\t\tNew: ", 0), 0u) << changed[4];
    EXPECT_EQ(changed[6], "\t\tERROR: [Equation Y measure] Scalar expression mismatch") << Joined(changed);
    EXPECT_EQ(changed[7], "\t\t\tOld: 7");
    // Exactly two: the equation's x half was left alone and must not be reported.
    EXPECT_EQ(ErrorLines(changed), 2) << Joined(changed);
}

TEST_F(SuiteRun, AFigureTheUserHasOpenIsLeftAsItIs)
{
    MakeFigure(Kind::Distance, folder.File("open.xml"));
    wxDocument* open = wxDocManager::GetDocumentManager()->CreateDocument(folder.File("open.xml"), wxDOC_SILENT);
    ASSERT_NE(open, nullptr);
    // Stands for unsaved work of the user, which the run must neither save nor discard.
    open->Modify(true);
    fs::create_directories(folder.File("out"));
    WriteBytes(folder.File("suite.xml"), Suite("logfile=\"log.txt\" mode=\"w\" outdir=\"out\"",
                                               "<test name=\"open\" file=\"open.xml\"/>\n"));
    ASSERT_TRUE(vxTestSuite::Run(folder.File("suite.xml")));
    const auto documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    EXPECT_NE(std::find(documents.begin(), documents.end(), open), documents.end());
    EXPECT_TRUE(open->IsModified());
    EXPECT_EQ(fs::path(open->GetFilename().ToStdString()), fs::path(folder.File("open.xml")));
    // No copy in the output folder shows that the run did not save the open figure there either.
    EXPECT_FALSE(fs::exists(folder.File("out/open.xml")));
}

TEST_F(SuiteRun, AnEquationWithoutAStoredResultLogsBothHalves)
{
    // Uses the document from the start directly. It was not loaded from a file, and no result is
    // recorded for the visitor.
    auto* doc = dynamic_cast<vxDoc*>(wxDocManager::GetDocumentManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    Measure(Figure{doc, doc->GetFigureEngine()}, Kind::Equation);
    WaitForResults(*doc);
    TestSuiteRunner runner;
    runner.OpenLog(folder.File("log.txt"), false);
    vxTestSuite::TestSuiteVisitor visitor(runner);
    // Comparing is switched on without a recording walk before it, so both halves of the equation
    // find nothing stored. The points and the circle in the figure add no lines of their own.
    visitor.SetComparing(true);
    doc->WalkItems(visitor, 0);
    EXPECT_EQ(Messages(folder.File("log.txt")),
              (std::vector<std::string>{"\t\tERROR: [Equation X measure] Missing result",
                                        "\t\tERROR: [Equation Y measure] Missing result"}));
}

} // namespace
