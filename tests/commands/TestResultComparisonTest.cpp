// The comparison of a recomputed result with the stored one, and the lines
// it logs, on results built here (no figure, no display).
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "commands/vxTestSuite.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxPoint.h"
#include "symbolic/parser/AlgebraParser.h"
#include "toolkit/ToolkitTestSupport.h"

namespace {

using vxTestSuite::TestSuiteVisitor;

SymScalar Parsed(const char16_t* text) { return AlgebraParser().Parse(text, false).AsSymScalar(); }

vxResult ScalarResult(const char16_t* text, std::int32_t status = vxResultComplete)
{
    return vxResult::ConstructValue(vxValue::ConstructExpression(SymExpression(Parsed(text)), 0), status);
}

// Vector and point results share this builder because both print alike: the pair 1 and 2 gives
// "(1,2)" either way. With equal coordinates and status, the type of Pair alone tells the two
// results apart, which the vector against point case relies on.
template <class Pair>
vxResult PairResult(const char16_t* x, const char16_t* y, std::int32_t status = vxResultComplete)
{
    return vxResult::ConstructValue(vxValue::ConstructExpression(SymExpression(Pair(Parsed(x), Parsed(y))), 0),
                                    status);
}

vxResult VectorResult(const char16_t* x, const char16_t* y) { return PairResult<SymVector>(x, y); }
vxResult PointResult(const char16_t* x, const char16_t* y) { return PairResult<SymPoint>(x, y); }

// The cases pin the order of the checks. Status comes first, so two None results agree although
// they hold 1 and 2, and a status mismatch returns status names as the old and new texts. Then the
// expression types are compared, then the values, x before y: (1,2) against (0,3) is reported for
// x, with both pairs given whole. Points share the "Vector expression" wording.
TEST(TestResultComparison, ResultsAgreeOrSayWhyNot)
{
    const struct {
        const char* what;
        vxResult stored, current;
        bool agree;
        const char* error;
        const char* oldText;
        // Stays empty where the current result has no expression: "a value gone" expects "1" as
        // the old text and nothing as the new one.
        const char* newText;
    } cases[] = {
        {"two None results, whatever their values", ScalarResult(u"1", vxResultNone),
         ScalarResult(u"2", vxResultNone), true, "", "", ""},
        {"Complete against Partial", ScalarResult(u"1"), ScalarResult(u"1", vxResultPartial), false,
         "Status mismatch", "Complete", "Partial"},
        {"Pending against Complete", ScalarResult(u"1", vxResultPending), ScalarResult(u"1"), false,
         "Status mismatch", "Pending", "Complete"},
        {"equal scalars written differently", ScalarResult(u"sqrt(8)"), ScalarResult(u"2*sqrt(2)"), true, "", "",
         ""},
        {"different scalars", ScalarResult(u"sqrt(2)"), ScalarResult(u"1.4142"), false,
         "Scalar expression mismatch", "(2)^(1/2)", "1.4142"},
        {"scalar against point", ScalarResult(u"5"), PointResult(u"1", u"2"), false, "Expression type mismatch",
         "5", "(1,2)"},
        {"point against scalar", PointResult(u"1", u"2"), ScalarResult(u"5"), false, "Expression type mismatch",
         "(1,2)", "5"},
        {"vector against point", VectorResult(u"1", u"2"), PointResult(u"1", u"2"), false,
         "Expression type mismatch", "(1,2)", "(1,2)"},
        {"equal vectors written differently", VectorResult(u"1/2", u"2"), VectorResult(u"2/4", u"1+1"), true, "",
         "", ""},
        {"vectors differing in y", VectorResult(u"1", u"2"), VectorResult(u"1", u"3"), false,
         "Vector expression y mismatch", "(1,2)", "(1,3)"},
        {"points differing in x and y", PointResult(u"1", u"2"), PointResult(u"0", u"3"), false,
         "Vector expression x mismatch", "(1,2)", "(0,3)"},
        {"a value gone", ScalarResult(u"1"), vxResult::ConstructStatus(vxResultComplete), false,
         "Expression type mismatch", "1", ""},
        {"no value on either side", vxResult::ConstructStatus(vxResultComplete),
         vxResult::ConstructStatus(vxResultComplete), true, "", "", ""},
    };
    for (const auto& c : cases) {
        wxString error, oldText, newText;
        // The table lists stored before current, but the call takes current first. Swapping the
        // arguments would exchange the old and new texts, so that "Complete against Partial" would
        // come back as old "Partial".
        EXPECT_EQ(TestSuiteVisitor::CompareResults(c.current, c.stored, error, oldText, newText), c.agree) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // After an agreement the two texts are not looked at, so callers should not take this test
        // as a promise about what they hold then.
        if (!c.agree) {
            EXPECT_EQ(oldText, c.oldText) << c.what;
            EXPECT_EQ(newText, c.newText) << c.what;
        }
    }
}

TEST(TestResultComparison, StatusNames)
{
    // The index is the status number, so the order here must follow the numeric values of the
    // statuses. 4 and -1 lie just outside the range on either side and give an empty name.
    const char* const names[] = {"None", "Pending", "Partial", "Complete", ""};
    for (int status = 0; status < 5; ++status)
        EXPECT_EQ(TestSuiteVisitor::StatusName(status), names[status]);
    EXPECT_EQ(TestSuiteVisitor::StatusName(-1), "");
}

TEST(TestResultComparison, EquationResultsSplitIntoHalvesThatBothCarryTheStatus)
{
    vxResult x, y;
    TestSuiteVisitor::SplitEquationResult(PointResult(u"x", u"4"), x, y);
    EXPECT_EQ(x.status, vxResultComplete);
    EXPECT_EQ(y.status, vxResultComplete);
    EXPECT_EQ(x.GetLatestValue().GetExpression(0).ToText(6), u"x");
    EXPECT_EQ(y.GetLatestValue().GetExpression(0).ToText(6), u"4");
    // A changed y alone is caught by the Y half.
    vxResult x2, y2;
    TestSuiteVisitor::SplitEquationResult(PointResult(u"x", u"5"), x2, y2);
    wxString error, oldText, newText;
    EXPECT_TRUE(TestSuiteVisitor::CompareResults(x2, x, error, oldText, newText));
    EXPECT_FALSE(TestSuiteVisitor::CompareResults(y2, y, error, oldText, newText));
    // The halves are scalars, so the changed 5 against 4 is named as a scalar mismatch and not as
    // the y mismatch that two whole pairs would give.
    EXPECT_EQ(error, "Scalar expression mismatch");
    // A scalar result keeps the whole value in X; Y holds none.
    TestSuiteVisitor::SplitEquationResult(ScalarResult(u"7"), x, y);
    EXPECT_EQ(x.GetLatestValue().GetExpression(0).ToText(6), u"7");
    // x and y are reused from the first split, where y held 4. Finding no expression now shows
    // that the split overwrites an earlier half and does not just leave it alone.
    EXPECT_FALSE(y.GetLatestValue().HasExpression());
}

// The log lines after the date and time.
std::vector<std::string> Messages(const std::string& log)
{
    std::vector<std::string> messages;
    std::istringstream lines(log);
    // getline takes off the newline but leaves the carriage return, so the pattern has to ask for
    // it. One blank after the time belongs to the stamp; the tabs that follow stay in the message.
    const std::regex stamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (.*)\r$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, stamp)) << line;
        // A failed match leaves the match empty, so the raw line is kept and turns up in the
        // comparison of the whole log.
        messages.push_back(match.size() > 1 ? match[1].str() : line);
    }
    return messages;
}

TEST(TestResultComparison, AMissingResultLogsTheErrorLineAloneAndDifferencesLogOldAndNew)
{
    TempFolder folder;
    vxTestSuite::TestSuiteRunner runner;
    runner.OpenLog(folder.File("log.txt"), false);
    FigureEngine engine;
    // The shared pointer has to live as long as the test, since the weak handle made from it does
    // not keep the item alive.
    const auto item = std::make_shared<vxPoint>(engine.AddPoint(0.0, 0.0));
    const vxItemWeak self = item;
    TestSuiteVisitor visitor(runner);
    wxString error, oldText, newText;
    // Nothing has been recorded yet, so this check fails for want of a stored result, and the log
    // call after it writes a single line without old and new texts.
    EXPECT_FALSE(visitor.Check(self, ScalarResult(u"1"), TestSuiteVisitor::Store::First, error, oldText, newText));
    visitor.LogError("Distance measure", error, oldText, newText);
    visitor.Record(self, ScalarResult(u"1"), TestSuiteVisitor::Store::First);
    // Emptied before the next check, so that a text found afterwards comes from that check and is
    // not left over from the last one.
    error.clear();
    EXPECT_FALSE(visitor.Check(self, ScalarResult(u"2"), TestSuiteVisitor::Store::First, error, oldText, newText));
    visitor.LogError("Distance measure", error, oldText, newText);
    // The second store is apart from the first.
    error.clear();
    EXPECT_FALSE(visitor.Check(self, ScalarResult(u"1"), TestSuiteVisitor::Store::Second, error, oldText, newText));
    EXPECT_EQ(error, "Missing result");
    // Switching the comparing off forgets what was kept.
    visitor.SetComparing(false);
    error.clear();
    EXPECT_FALSE(visitor.Check(self, ScalarResult(u"1"), TestSuiteVisitor::Store::First, error, oldText, newText));
    EXPECT_EQ(error, "Missing result");
    // Two calls of LogError give these four lines: one for the missing result, three for 1 against
    // 2. The two later checks fail as well but add nothing, so a check by itself does not write to
    // the log.
    const std::vector<std::string> expected = {"\t\tERROR: [Distance measure] Missing result",
                                               "\t\tERROR: [Distance measure] Scalar expression mismatch",
                                               "\t\t\tOld: 1", "\t\t\tNew: 2"};
    // The runner is still alive here, so the lines must have reached the file without waiting for
    // it to be destroyed.
    EXPECT_EQ(Messages(ReadBytes(folder.File("log.txt"))), expected);
}

} // namespace
