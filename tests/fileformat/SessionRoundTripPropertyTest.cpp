// Random editing sessions through the document's operations: points,
// segments and circles drawn, constraints with typed values (good, refused
// and huge), variable values, function definitions (cycles among them), the
// page-boundary view setting, drags, deletions, undo and redo. After every
// step the figure saved, opened and saved again gives the same text (numbers
// the engine derives within 1e-12 relative, every other character the same);
// a refusal leaves the figure and the history as they were and says why; the
// history gives back the recorded snapshots; and a figure opened and redone
// a hundred times keeps its numbers (seed printed; PL_TEST_SEED replaces it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "../TestSeed.h"
#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxDistance.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"

namespace {

using Rng = std::mt19937;

constexpr int kPageBoundary = 12;

// A typed expression's stored tree keeps the numbers its parts last had,
// which a read works out with the functions it knows by then: compared
// without it (its value is compared as MathML).
std::string Comparable(const std::u16string& text)
{
    static const std::regex typedTree(R"re(<symscalar name="typed"[^>]*>[0-9a-f\s]*</symscalar>)re");
    return std::regex_replace(WithoutRequestIds(text), typedTree, "<typed/>");
}

// The same text but for decimal numbers within 1e-12 of each other,
// relative to their size.
::testing::AssertionResult SameButDerivedNumbers(const std::string& actual, const std::string& expected)
{
    const auto a = SplitNumbers(actual), e = SplitNumbers(expected);
    if (a.first != e.first || a.second.size() != e.second.size()) {
        std::size_t at = 0;
        while (at < a.first.size() && at < e.first.size() && a.first[at] == e.first[at])
            ++at;
        const std::size_t from = at > 200 ? at - 200 : 0;
        return ::testing::AssertionFailure() << "the texts differ at\n"
                                             << a.first.substr(from, 400) << "\n-- expected --\n"
                                             << e.first.substr(from, 400);
    }
    static const std::regex number(R"(-?[0-9]+\.[0-9]+(e-?[0-9]+)?)");
    std::size_t i = 0;
    for (auto it = std::sregex_iterator(expected.begin(), expected.end(), number); it != std::sregex_iterator();
         ++it, ++i)
        if (!(std::fabs(a.second[i] - e.second[i]) <= 1e-12 * std::max(1.0, std::fabs(e.second[i]))))
            return ::testing::AssertionFailure()
                   << "number " << i << ": " << a.second[i] << " was " << e.second[i] << " in\n"
                   << expected.substr(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, it->position() - 300)), 400);
    return ::testing::AssertionSuccess();
}

std::u16string FileText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes)) << Narrow(ToU16String(doc.GetSaveRefusal()));
    return Utf16(bytes);
}

template <class T>
std::shared_ptr<T> Any(vxDoc& doc, Rng& rng)
{
    const auto all = valuefig::ItemsOf<T>(doc);
    return all.empty() ? nullptr : all[rng() % all.size()];
}

struct Session {
    vxDoc doc;
    Rng& rng;
    bool refused = false;  // the last step was an input the figure refused
    std::string step;

    double Coordinate() { return std::uniform_real_distribution<double>(-8, 8)(rng); }
    // Every kind of input, refused ones among them, or only those the
    // figure takes (and constraints only between new points).
    bool everyInput = false;
    std::u16string TypedValue()
    {
        static const char16_t* kept[] = {u"3", u"5/2", u"r", u"0", u"1e200", u"1e308", u"2*r", u"sqrt(2)", u"1/0"};
        static const char16_t* lost[] = {u"-2", u"(1+x)^100000", u"f(1)+2"};
        if (everyInput && rng() % 4 == 0)
            return lost[rng() % 3];
        return kept[rng() % (sizeof kept / sizeof *kept)];
    }

    // One step; answers whether it was an input that could be refused.
    bool Step()
    {
        refused = false;
        switch (rng() % 12) {
        case 0:
            step = "point";
            figsteps::Point(doc, Coordinate(), Coordinate());
            return false;
        case 1: {
            step = "segment";
            const auto a = Any<vxPoint>(doc, rng), b = Any<vxPoint>(doc, rng);
            if (a && b && a != b)
                figsteps::Segment(doc, a, b);
            return false;
        }
        case 2:
        {
            step = "circle";
            const double x = Coordinate(), y = Coordinate();
            doc.AddCircle(figsteps::Point(doc, x, y), figsteps::Point(doc, x + 1 + std::fabs(Coordinate()) / 4, y));
            return false;
        }
        case 3: {
            // Between any two points a constraint may over-determine the
            // figure; between two new ones it never does.
            vxItemShared a = Any<vxPoint>(doc, rng), b = Any<vxPoint>(doc, rng);
            if (!everyInput) {
                a = figsteps::Point(doc, Coordinate(), Coordinate());
                b = figsteps::Point(doc, Coordinate(), Coordinate());
            }
            const std::u16string value = TypedValue();
            step = "distance constraint " + Narrow(value);
            if (!a || !b || a == b)
                return false;
            const vxItemShared made = doc.AddDistanceConstraint(a, b, valuefig::Text(value.c_str())).lock();
            return false;
        }
        case 4: {
            const auto d = Any<vxDistanceConstraint>(doc, rng);
            const std::u16string value = TypedValue();
            step = "distance typed " + Narrow(value);
            if (!d)
                return false;
            doc.SetItemText(d, value, true);
            return true;
        }
        case 5: {
            const auto c = Any<vxCircleRadiusConstraint>(doc, rng);
            const std::u16string value = TypedValue();
            step = "radius typed " + Narrow(value);
            if (!c) {
                if (const auto circle = Any<vxCircle>(doc, rng))
                    doc.AddCircleRadiusConstraint(circle, valuefig::Text(u"r"));
                return false;
            }
            doc.SetItemText(c, value, true);
            return true;
        }
        case 6: {
            static const char16_t* values[] = {u"2", u"1/3", u"-4", u"1e308", u"1/0", u"3"};
            const std::u16string value = values[rng() % 6];
            step = "r set to " + Narrow(value);
            if (doc.GetVariables().entries.count(u"r") == 0)
                return false;
            std::u16string message;
            doc.GetVariables().SetValue(u"r", value, message);
            return true;
        }
        case 7: {
            static const char16_t* definitions[][2] = {
                {u"f", u"x^2+1"}, {u"f", u"f(x)"}, {u"f", u"f(f(x))"}, {u"g", u"h(x)"},
                {u"h", u"g(x)+1"}, {u"g", u"f(x)*2"}, {u"f", u"g(x)"},  {u"h", u"3*x"}};
            const auto& d = definitions[rng() % 8];
            step = Narrow(d[0]) + "(x) = " + Narrow(d[1]);
            std::u16string message;
            doc.GetFunctions().Define(d[0], d[1], message);
            return true;
        }
        case 8:
            step = "page boundaries";
            vxDisplayProperties::SetDefaultVisible(!vxDisplayProperties().GetVisible(kPageBoundary), kPageBoundary);
            return false;
        case 9: {
            const auto p = Any<vxPoint>(doc, rng);
            step = "drag";
            if (!p)
                return false;
            doc.ClearSelection();
            p->SetSelected(true);
            doc.SelectionChanged();
            const s_point from = p->GetPosition();
            const s_point to(from.x.value + Coordinate() / 8, from.y.value + Coordinate() / 8);
            doc.DragSelection(from, to, from, to);
            doc.DragSelectedItems();
            doc.ClearSelection();
            return false;
        }
        case 10: {
            const vxItemShared p = rng() % 2 == 0 ? vxItemShared(Any<vxPoint>(doc, rng)) : Any<vxLineSegment>(doc, rng);
            step = "delete";
            if (!p)
                return false;
            doc.ClearSelection();
            p->SetSelected(true);
            doc.SelectionChanged();
            doc.DeleteSelection();
            doc.ClearSelection();
            return false;
        }
        default:
            step = rng() % 2 == 0 ? "undo" : "redo";
            if (step == "undo" ? CommandHistory(doc).CanUndo() : CommandHistory(doc).CanRedo())
                step == "undo" ? CommandHistory(doc).Undo() : CommandHistory(doc).Redo();
            return false;
        }
    }
};

} // namespace

namespace {

void RunSessions(bool everyInput, unsigned defaultSeed = 20261230u)
{
    const unsigned seed = TestSeed(defaultSeed);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    Rng rng(seed);
    const bool pageShown = vxDisplayProperties().GetVisible(kPageBoundary);
    for (int session = 0; session < 4; ++session) {
        Session s{vxDoc(), rng};
        s.everyInput = everyInput;
        figsteps::Point(s.doc, 0, 0);
        std::vector<std::string> recorded;
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(valuefig::Settle(s.doc));
            const std::string before = Comparable(SnapshotText(s.doc));
            const int steps = CommandHistory(s.doc).GetCount(), at = CommandHistory(s.doc).GetCurrentIndex();
            s.doc.SetLastEditMessage(u"");
            const bool input = s.Step();
            const std::string where = "session " + std::to_string(session) + " step " + std::to_string(i) + ": " + s.step;
            ASSERT_TRUE(valuefig::Settle(s.doc)) << where;
            const std::string after = Comparable(SnapshotText(s.doc));
            if (input && CommandHistory(s.doc).GetCount() == steps && CommandHistory(s.doc).GetCurrentIndex() == at) {
                // Refused (or changing nothing): said why, nothing changed.
                EXPECT_FALSE(s.doc.GetLastEditMessage().empty()) << where << ": no reason given";
                EXPECT_TRUE(SameButDerivedNumbers(after, before)) << where << ": refused but changed";
            }
            // Save, open, save.
            const bool shown = vxDisplayProperties().GetVisible(kPageBoundary);
            const std::u16string saved = FileText(s.doc);
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, saved)) << where << ": " << Narrow(ToU16String(opened.GetReadRefusal()));
            ASSERT_TRUE(valuefig::Settle(opened)) << where;
            EXPECT_TRUE(SameButDerivedNumbers(Comparable(FileText(opened)), Comparable(saved))) << where;
            vxDisplayProperties::SetDefaultVisible(!shown, kPageBoundary);
            vxDoc reopened;
            ASSERT_TRUE(vxDocIO::ReadText(reopened, saved)) << where;
            EXPECT_EQ(vxDisplayProperties().GetVisible(kPageBoundary), shown) << where << ": page boundaries";
            recorded.resize(static_cast<std::size_t>(CommandHistory(s.doc).GetCurrentIndex() + 1));
            recorded.back() = after;
            if (::testing::Test::HasFailure())
                return;
        }
        // The history gives back what each step recorded.
        while (CommandHistory(s.doc).CanUndo()) {
            ASSERT_TRUE(CommandHistory(s.doc).Undo());
            ASSERT_TRUE(valuefig::Settle(s.doc));
            const std::size_t at = static_cast<std::size_t>(CommandHistory(s.doc).GetCurrentIndex());
            if (at < recorded.size() && !recorded[at].empty())
                EXPECT_TRUE(SameButDerivedNumbers(Comparable(SnapshotText(s.doc)), recorded[at])) << "undo to " << at;
        }
        while (CommandHistory(s.doc).CanRedo()) {
            ASSERT_TRUE(CommandHistory(s.doc).Redo());
            ASSERT_TRUE(valuefig::Settle(s.doc));
            const std::size_t at = static_cast<std::size_t>(CommandHistory(s.doc).GetCurrentIndex());
            if (at < recorded.size() && !recorded[at].empty())
                EXPECT_TRUE(SameButDerivedNumbers(Comparable(SnapshotText(s.doc)), recorded[at])) << "redo to " << at;
        }
        if (::testing::Test::HasFailure())
            return;

        // A hundred opens: the numbers stay within 1e-12 of the first save's.
        const std::string first = Comparable(FileText(s.doc));
        std::u16string text = FileText(s.doc);
        for (int cycle = 0; cycle < 100; ++cycle) {
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, text)) << "cycle " << cycle;
            ASSERT_TRUE(valuefig::Settle(opened));
            text = FileText(opened);
            ASSERT_TRUE(SameButDerivedNumbers(Comparable(text), first)) << "open " << cycle;
        }
    }
    vxDisplayProperties::SetDefaultVisible(pageShown, kPageBoundary);
}

} // namespace

TEST(SessionRoundTrip, EveryStepSavesOpensAndSavesToTheSameFigureAndTheHistoryGivesItBack)
{
    RunSessions(false);
}

// Every input, on a session whose functions apply one nobody defined (g(x)
// = h(x)), which once opened with another made-up shape of h.
TEST(SessionRoundTrip, EveryInputOfASessionWithUndefinedFunctionsSavesOpensAndSavesToTheSameFigure)
{
    RunSessions(true, 19u);
}

// Every input, constraints between any points among them: one that
// over-determines the figure is taken back (no one resolves its conflict
// here), and so is a drag or a typed value that would leave a figure the
// solve cannot finish with a constraint that held no longer holding.
TEST(SessionRoundTrip, EveryInputOfAnySessionSavesOpensAndSavesToTheSameFigure)
{
    RunSessions(true);
}

// Every file a session saves, after every step: it opens, the opened figure
// saves to the very bytes it was opened from (every derived number and
// every stored tree included), and undo -> redo gives the saved bytes back.
TEST(SessionRoundTrip, EveryFileASessionSavesIsAFixedPointOfOpenAndSave)
{
    const unsigned seed = TestSeed(20270101u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    Rng rng(seed);
    const bool pageShown = vxDisplayProperties().GetVisible(kPageBoundary);
    int files = 0;
    for (int session = 0; session < 6; ++session) {
        Session s{vxDoc(), rng};
        s.everyInput = session % 2 == 1;
        figsteps::Point(s.doc, 0, 0);
        for (int i = 0; i < 30; ++i) {
            s.Step();
            const std::string where = "session " + std::to_string(session) + " step " + std::to_string(i) + ": " + s.step;
            ASSERT_TRUE(valuefig::Settle(s.doc)) << where;
            const std::u16string saved = FileText(s.doc);
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, saved)) << where << ": " << Narrow(ToU16String(opened.GetReadRefusal()));
            ASSERT_TRUE(valuefig::Settle(opened)) << where;
            const std::u16string again = FileText(opened);
            ++files;
            if (again != saved) {
                ADD_FAILURE() << where << ": open -> save changed the file";
                ExpectNearlySameText(again, saved, where, 0.0);
                return;
            }
            if (CommandHistory(s.doc).CanUndo()) {
                ASSERT_TRUE(CommandHistory(s.doc).Undo()) << where;
                ASSERT_TRUE(valuefig::Settle(s.doc)) << where;
                ASSERT_TRUE(CommandHistory(s.doc).Redo()) << where;
                ASSERT_TRUE(valuefig::Settle(s.doc)) << where;
                const std::u16string redone = FileText(s.doc);
                if (redone != saved) {
                    ADD_FAILURE() << where << ": undo -> redo changed the file";
                    ExpectNearlySameText(redone, saved, where, 0.0);
                    return;
                }
            }
        }
    }
    vxDisplayProperties::SetDefaultVisible(pageShown, kPageBoundary);
    EXPECT_GT(files, 100);
}
