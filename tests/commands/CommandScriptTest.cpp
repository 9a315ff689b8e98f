// Command scripts: whole scripts through the console runner compared with
// their golden output, the engine commands with the engine looked at
// directly, the right triangle against the numeric geometry, the checked
// printf formats, and scripts from outside that must end without harm.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "commands/vxCommandHandlers.h"
#include "commands/vxCommandParser.h"
#include "commands/vxPrintFormat.h"
#include "engine/facade/FigureEngine.h"
#include "numeric/s_vector.h"
#include "symbolic/algebra/SimplifyExpressionComparison.h"

namespace {

// Has no slash at its end, so each use adds "/" before a file name.
const std::string kScripts = PL_SCRIPT_DIR;

// A file that can't be opened gives an empty string, not an error, so a missing golden file shows
// up as a mismatch against whatever the runner wrote. Binary mode keeps line ends as they are on
// disk.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunResult {
    std::string errors;  // standard error
    // Stays -1 when the pipe can't be opened or the command doesn't exit normally. The tests
    // expect 0, 1 or 2, so -1 can't pass for a result.
    int status = -1;
};

// The console runner on the scripts, its standard error captured.
RunResult RunScripts(const std::string& scripts)
{
    RunResult result;
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output is dropped. The other way round both would end in /dev/null. The scripts go
    // into the shell line as given, so callers quote each path themselves.
    const std::string command = std::string("'") + PL_RUNSCRIPT + "' " + scripts + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // The pipe is read to its end before pclose; closing it early could cut off a runner that is
    // still writing.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.errors.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(CommandScripts, ScriptsWriteTheirGoldenOutput)
{
    const struct {
        const char* scripts;  // run in order by one interpreter
        const char* golden;
        int status;
    } cases[] = {
        {"interpreter.xml", "interpreter.expected", 0},
        {"handlers.xml", "handlers.expected", 0},
        {"triangle.xml", "triangle.expected", 0},
        {"bad_input.xml", "bad_input.expected", 0},
        {"growth.xml", "growth.expected", 0},
        // A cut script fails, and leaves no engine to the next one.
        {"cut.xml after_cut.xml", "cut.expected", 1},
    };
    for (const auto& c : cases) {
        std::string paths;
        // Splits at white space, so "cut.xml after_cut.xml" becomes two quoted paths on one
        // command line and both scripts run in the same process.
        std::istringstream names(c.scripts);
        for (std::string name; names >> name;)
            paths += "'" + kScripts + "/" + name + "' ";
        RunResult run = RunScripts(paths);
        // The runner names the script it could not read by its full path.
        for (std::size_t at; (at = run.errors.find(kScripts + "/")) != std::string::npos;)
            run.errors.erase(at, kScripts.size() + 1);
        // The directory is stripped from the output first, so the golden files hold bare script
        // names and don't depend on where the sources lie.
        const std::string golden = kScripts + "/" + c.golden;
        EXPECT_EQ(run.status, c.status) << c.scripts;
        EXPECT_EQ(run.errors, ReadFile(golden)) << c.scripts;
        // On a mismatch the output is kept in the working directory, for example as
        // cut.expected.actual. The path is already stripped from it, so it can be compared with
        // the golden file directly.
        if (run.errors != ReadFile(golden))
            std::ofstream(std::string(c.golden) + ".actual", std::ios::binary) << run.errors;
    }
}

TEST(CommandScripts, RunnerRefusesMissingScriptsAndEmptyCommandLines)
{
    EXPECT_EQ(RunScripts("'" + kScripts + "/no such script.xml'").status, 1);
    // With no script at all the status is 2, distinct from the 1 for a script that can't be read.
    EXPECT_EQ(RunScripts("").status, 2);
}

// ---- the engine commands, with the engine looked at ----

class EngineCommands : public ::testing::Test {
protected:
    // The handlers work on this one parser through its pointer. An engine is pushed by hand
    // because the tests run single commands, with no NewDocument element around them to provide
    // one.
    EngineCommands()
    {
        for (auto& [name, handler] : MakeCommandHandlers(&parser))
            handlers[name] = handler;
        engine = parser.PushEngine();
    }

    // Drives a handler as a start tag would, without any XML text. Handlers are reused from call
    // to call, so Reset comes before each StartElement. An element name without a handler makes
    // at() throw, which fails the test instead of skipping the command.
    void Run(const std::u16string& element, const std::map<std::u16string, std::u16string>& attributes)
    {
        XmlAttributeMap map;
        for (const auto& [key, value] : attributes)
            map[key] = value;
        const auto& handler = handlers.at(element);
        handler->Reset();
        handler->StartElement(element, map);
    }

    int CountOfType(int type) const
    {
        int count = 0;
        engine->VisitObjects([&](const SCGObject& o) { count += o->GetTypeId() == type ? 1 : 0; });
        return count;
    }

    // The name must belong to an existing point, since the result is dereferenced at once.
    s_point PointAt(const std::u16string& name) const
    {
        return parser.FindObjectOfKind(name, GType::Point)->as_point();
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value: an unknown name
    // is reported, and the test goes on with a default SymScalar. Names are narrowed character by
    // character for the message, which suits ASCII names only.
    double Value(const std::u16string& name) const
    {
        SymScalar value;
        EXPECT_TRUE(parser.LookupNamedValue(name, value)) << std::string(name.begin(), name.end());
        return value.GetValue().value;
    }

    // Declared before the handlers, so it is destroyed after them and the pointer they were made
    // with outlives them.
    vxCommandParser parser;
    std::map<std::u16string, std::shared_ptr<vxXMLHandler>> handlers;
    // Borrowed from the parser; it has to be set again after each PopEngine and PushEngine.
    FigureEngine* engine = nullptr;
};

TEST_F(EngineCommands, PointsAreMadeAtWholeNumbersAndMovedToTheNumbersWritten)
{
    // Creation truncates toward zero: 2.7 becomes 2 and -1.2 becomes -1, where rounding down would
    // give -2.
    Run(u"Point", {{u"name", u"P"}, {u"x", u"2.7"}, {u"y", u"-1.2"}});
    ASSERT_EQ(CountOfType(GType::Point), 1);
    EXPECT_EQ(PointAt(u"P").x.value, 2.0);
    EXPECT_EQ(PointAt(u"P").y.value, -1.0);
    // The same command again finds P in use, so it moves that point, now to the unrounded
    // coordinates, and the count stays at 1.
    Run(u"Point", {{u"name", u"P"}, {u"x", u"2.7"}, {u"y", u"-1.2"}});
    EXPECT_EQ(CountOfType(GType::Point), 1);
    EXPECT_EQ(PointAt(u"P").x.value, 2.7);
    EXPECT_EQ(PointAt(u"P").y.value, -1.2);
    for (const char16_t* bad : {u"", u"x", u"1,5", u"nan", u"inf", u"1e400", u"0x10"})
        Run(u"Point", {{u"name", u"Q"}, {u"x", bad}, {u"y", u"0"}});
    Run(u"Point", {{u"x", u"1"}, {u"y", u"1"}});
    EXPECT_EQ(CountOfType(GType::Point), 1);
}

TEST_F(EngineCommands, ASegmentNameInUseAddsNothing)
{
    Run(u"Point", {{u"name", u"A"}, {u"x", u"0"}, {u"y", u"0"}});
    Run(u"Point", {{u"name", u"B"}, {u"x", u"1"}, {u"y", u"0"}});
    Run(u"Point", {{u"name", u"C"}, {u"x", u"0"}, {u"y", u"1"}});
    Run(u"Segment", {{u"name", u"s"}, {u"point1", u"A"}, {u"point2", u"B"}});
    Run(u"Segment", {{u"name", u"s"}, {u"point1", u"A"}, {u"point2", u"C"}});
    EXPECT_EQ(CountOfType(GType::Segment), 1);
    // A segment may not end at a segment, nor start without a name.
    Run(u"Segment", {{u"name", u"t"}, {u"point1", u"s"}, {u"point2", u"C"}});
    Run(u"Segment", {{u"point1", u"B"}, {u"point2", u"C"}});
    EXPECT_EQ(CountOfType(GType::Segment), 1);
    // The name t is still free after the refused attempt above, so this one succeeds.
    Run(u"Segment", {{u"name", u"t"}, {u"point1", u"B"}, {u"point2", u"C"}});
    EXPECT_EQ(CountOfType(GType::Segment), 2);
}

TEST_F(EngineCommands, MeasuringNeedsADestAndAPolygonTakesTheDestAsItsName)
{
    const std::array<std::array<const char16_t*, 3>, 3> points{
        {{u"A", u"0", u"0"}, {u"B", u"4", u"0"}, {u"C", u"4", u"3"}}};
    for (const auto& p : points)
        Run(u"Point", {{u"name", p[0]}, {u"x", p[1]}, {u"y", p[2]}});
    for (const auto& [name, from, to] : {std::array<const char16_t*, 3>{u"ab", u"A", u"B"},
                                         std::array<const char16_t*, 3>{u"bc", u"B", u"C"},
                                         std::array<const char16_t*, 3>{u"ca", u"C", u"A"}})
        Run(u"Segment", {{u"name", name}, {u"point1", from}, {u"point2", to}});
    for (const char16_t* side : {u"ab", u"bc", u"ca"})
        Run(u"SelectObject", {{u"name", side}});
    // Without a dest nothing is made, and the selection must survive: the next call uses it
    // without selecting the sides again.
    Run(u"MakePolygonFromSelection", {});
    EXPECT_EQ(CountOfType(GType::CurvilinearPolygon), 0);
    Run(u"MakePolygonFromSelection", {{u"dest", u"T"}});
    // Asserted, because the next line dereferences the object.
    ASSERT_NE(parser.FindObject(u"T").Get(), nullptr);
    EXPECT_EQ(parser.FindObject(u"T")->GetTypeId(), GType::CurvilinearPolygon);
    Run(u"MeasureArea", {{u"obj", u"T"}});
    SymScalar none;
    // The area measured without a dest must not be stored under the empty name either.
    EXPECT_FALSE(parser.LookupNamedValue(u"", none));
    Run(u"MeasureArea", {{u"obj", u"T"}, {u"dest", u"area"}});
    // Legs of 4 and 3 give 4 * 3 / 2 = 6, compared as symbolic values and not as doubles. The
    // lambda turns the lookup's out parameter into a value that can be passed on.
    EXPECT_TRUE(SimplifyExpressionComparison().Compare(
        [&] { SymScalar a; parser.LookupNamedValue(u"area", a); return a; }(), SymScalar::ConstructInt(6)));
}

// The right triangle of legs a and b, placed askew and solved by the
// engine: the hypotenuse measured is exactly sqrt(a^2 + b^2), and the solved
// points' numeric geometry agrees with every constraint.
TEST_F(EngineCommands, RightTrianglesAgreeWithTheNumericGeometry)
{
    // Fixed, so a failure can be repeated. The distribution's mapping is left to the standard
    // library, so another library may draw other legs from the same seed.
    const unsigned seed = 20261229;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> leg(1, 12), place(-50, 50);
    for (int trial = 0; trial < 6; ++trial) {
        // Each trial needs a fresh engine because the names repeat: in the old one, Point would
        // move the existing A, B and C, and Segment would add nothing.
        parser.PopEngine();
        engine = parser.PushEngine();
        const int a = leg(random), b = leg(random);
        auto text = [](int n) { std::string s = std::to_string(n); return std::u16string(s.begin(), s.end()); };
        // Braced lists are evaluated left to right, so x is drawn before y and the sequence is
        // well defined.
        for (const char16_t* name : {u"A", u"B", u"C"})
            Run(u"Point", {{u"name", name}, {u"x", text(place(random))}, {u"y", text(place(random))}});
        Run(u"Segment", {{u"name", u"ab"}, {u"point1", u"A"}, {u"point2", u"B"}});
        Run(u"Segment", {{u"name", u"ac"}, {u"point1", u"A"}, {u"point2", u"C"}});
        Run(u"Distance", {{u"obj1", u"A"}, {u"obj2", u"B"}, {u"value", text(a)}});
        Run(u"Distance", {{u"obj1", u"A"}, {u"obj2", u"C"}, {u"value", text(b)}});
        Run(u"PerpendicularConstraint", {{u"obj1", u"ab"}, {u"obj2", u"ac"}});
        Run(u"ResolveConstraints", {});
        // Measured only after solving; before that the distance from B to C is just what the
        // random places give.
        Run(u"MeasureDistance", {{u"obj1", u"B"}, {u"obj2", u"C"}, {u"dest", u"h"}});
        // Builds the expected hypotenuse with the commands themselves: legs 3 and 4 would give 9,
        // 16, 25 and then 5. The comparison stores 1 in "same" when the two expressions are equal.
        Run(u"Mult", {{u"src1", text(a)}, {u"src2", text(a)}, {u"dest", u"aa"}});
        Run(u"Mult", {{u"src1", text(b)}, {u"src2", text(b)}, {u"dest", u"bb"}});
        Run(u"Add", {{u"src1", u"aa"}, {u"src2", u"bb"}, {u"dest", u"cc"}});
        Run(u"Sqrt", {{u"src", u"cc"}, {u"dest", u"c"}});
        Run(u"SimplifyExpressionComparison", {{u"src1", u"h"}, {u"src2", u"c"}, {u"dest", u"same"}});
        SCOPED_TRACE("legs " + std::to_string(a) + " and " + std::to_string(b));
        EXPECT_EQ(Value(u"same"), 1.0);
        const s_point A = PointAt(u"A"), B = PointAt(u"B"), C = PointAt(u"C");
        const s_vector ab(B.x.value - A.x.value, B.y.value - A.y.value);
        const s_vector ac(C.x.value - A.x.value, C.y.value - A.y.value);
        // The solved coordinates are read as doubles here, hence the tolerance.
        EXPECT_NEAR(ab.Length().value, a, 1e-9);
        EXPECT_NEAR(ac.Length().value, b, 1e-9);
        EXPECT_NEAR(s_vector::Dot(ab, ac).value, 0.0, 1e-9);
        EXPECT_NEAR(Value(u"h"), PointDistance(B, C).value, 1e-9);
    }
}

// ---- the named-value table and numbers ----

TEST(CommandValues, NumbersAreReadInFullInTheCLocaleAndTruncatedTowardZero)
{
    vxCommandParser parser;
    const struct {
        const char* label;
        const char16_t* text;
        bool read;
        double value;
    } cases[] = {
        {"3", u"3", true, 3},           {"3.9", u"3.9", true, 3},       {"-3.9", u"-3.9", true, -3},
        {"+2", u"+2", true, 2},         {"1e3", u"1e3", true, 1000},    {"4e9", u"4e9", true, 4e9},
        {"-0.5", u"-0.5", true, 0},     {"empty", u"", false, 0},       {"3,5", u"3,5", false, 0},
        {"3x", u"3x", false, 0},        {"nan", u"nan", false, 0},      {"inf", u"inf", false, 0},
        {"1e999", u"1e999", false, 0},  {"hex", u"0x1p3", false, 0},    {"+-3", u"+-3", false, 0},
    };
    for (const auto& c : cases) {
        // 42 is a marker that no row expects: a refused text must leave the caller's value
        // untouched.
        SymScalar value = SymScalar::ConstructInt(42);
        EXPECT_EQ(parser.LookupValue(c.text, value), c.read) << c.label;
        EXPECT_EQ(value.GetValue().value, c.read ? c.value : 42.0) << c.label;
    }
    // Beyond int the integer stays exact: the double's own digits.
    SymScalar big;
    // Doubles of this size lie 2048 apart, so the text is read as 12345678901234567168 and the
    // fraction is already gone before truncation.
    ASSERT_TRUE(parser.LookupValue(u"12345678901234567890.7", big));
    EXPECT_EQ(big.ToLinearText(), u"12345678901234567168");
    // A name shadows the number it looks like.
    parser.SetNamedValue(u"2", SymScalar::ConstructInt(7));
    SymScalar shadowed;
    ASSERT_TRUE(parser.LookupValue(u"2", shadowed));
    EXPECT_EQ(shadowed.GetValue().value, 7.0);
}

// ---- the formats of "Print" ----

TEST(PrintFormat, OnlyOneFittingConversionIsApplied)
{
    auto real = [](double d) { vxPrintArgument a; a.type = vxPrintType::Real; a.real = d; return a; };
    auto integer = [](long long n) { vxPrintArgument a; a.type = vxPrintType::Integer; a.integer = n; return a; };
    // Sets no type, so it relies on a default argument being a text.
    auto text = [](const char* s) { vxPrintArgument a; a.text = s; return a; };
    // Where the line equals the format, the format was refused and comes back unchanged, so
    // "100%%" keeps both signs while "100%% %d" prints one. Refused are a conversion that doesn't
    // fit the argument, a second conversion, a star and a huge width. The tie 2.25 prints as 2.2
    // because it rounds to the even digit, and is then padded with zeros to five characters.
    const struct {
        const char* format;
        vxPrintArgument argument;
        const char* line;
    } cases[] = {
        {"x=%d", integer(3), "x=3"},
        {"x=%ld", integer(-4000000000LL), "x=-4000000000"},
        {"%05.1f|", real(2.25), "002.2|"},
        {"%e", real(1e300), "1.000000e+300"},
        {"%g", real(0.5), "0.5"},
        {"%-6s|", text("ab"), "ab    |"},
        {"%x", integer(255), "ff"},
        {"100%% %d", integer(7), "100% 7"},
        {"%s", real(1), "%s"},
        {"%d", real(1), "%d"},
        {"%f", integer(1), "%f"},
        {"%s%s", text("a"), "%s%s"},
        {"%d %d", integer(1), "%d %d"},
        {"%n", integer(1), "%n"},
        {"%p", integer(1), "%p"},
        {"%c", integer(65), "%c"},
        {"%*d", integer(1), "%*d"},
        {"%.*f", real(1), "%.*f"},
        {"%9999d", integer(1), "%9999d"},
        {"%", text("a"), "%"},
        {"no conversion", text("a"), "no conversion"},
        {"100%%", text("a"), "100%%"},
        {"%Lf", real(1.5), "1.500000"},
        {"%ls", text("wide"), "wide"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyPrintFormat(c.format, c.argument), c.line) << c.format;
}

TEST(PrintFormat, NumbersAreWrittenInTheCLocale)
{
    // Where a comma locale is installed, the process's locale must not leak.
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous != nullptr ? previous : "C";
    // If the locale isn't installed this returns null and changes nothing, and the check below
    // runs in the current locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    vxPrintArgument half;
    half.type = vxPrintType::Real;
    half.real = 0.5;
    EXPECT_EQ(ApplyPrintFormat("%.2f", half), "0.50");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// ---- scripts from outside ----

TEST(CommandScripts, DeepAndBadScriptsEndWithoutHarm)
{
    vxCommandParser parser;
    std::u16string deep = u"<s>";
    for (int i = 0; i < 1200; ++i)
        deep += u"<NewDocument>";
    // 1200 elements are opened and none is closed: the parse must fail, and the engines pushed on
    // the way must be gone afterwards.
    EXPECT_FALSE(parser.ParseString(deep));
    EXPECT_EQ(parser.EngineCount(), 0u);
    std::u16string nested = u"<s>";
    for (int i = 0; i < 200; ++i)
        nested += u"<NewDocument><Point name=\"A\" x=\"1\" y=\"2\"/>";
    for (int i = 0; i < 200; ++i)
        nested += u"</NewDocument>";
    nested += u"</s>";
    // 200 properly closed levels are accepted. Each makes its own point A, and the count of 0
    // shows that every level's engine was popped again.
    EXPECT_TRUE(parser.ParseString(nested));
    EXPECT_EQ(parser.EngineCount(), 0u);
    // The same parser takes each text in turn, so one failure must not disturb the next. The
    // DOCTYPE text is refused although it is well-formed XML, and the last one breaks off while a
    // document is still open.
    for (const char16_t* text : {u"", u"<", u"<!DOCTYPE s [<!ENTITY e \"x\">]><s/>", u"<s><Add src1=\"1\"",
                                 u"<NewDocument><Point name=\"A\" x=\"1\" y=\"1\"/>"}) {
        EXPECT_FALSE(parser.ParseString(text));
        EXPECT_EQ(parser.EngineCount(), 0u);
    }
}

} // namespace
