// A segment whose direction is the user's variable t points at t, whatever t
// becomes; every exact result shown beside it is the drawn quantity at the
// variables' present values, after each typed value, after undo and redo,
// and in the saved file and the figure opened from it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>
#include <thread>

#include <wx/app.h>

#include "DocOpsTestSupport.h"
#include "FileTextSupport.h"
#include "engine/symgeom/SymVector.h"
#include "document/vxKindVisitor.h"
#include "fileformat/vxDocIO.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "engine/graph/Vertices.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "TestSeed.h"

namespace {

using filetext::FileText;
using filetext::Open;
using ops::History;

vxValue Real(double x) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0); }
vxValue Pair(double x, double y)
{
    return vxValue::ConstructExpression(
        SymExpression(SymPoint(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)))), 0);
}

s_point Position(const vxItemShared& point)
{
    s_point p;
    point->GetPosition(p);
    return p;
}

// The result once complete: the symbolic update is run and the worker's
// outcomes taken from the queue, for at most a minute.
vxResult Completed(vxDoc& doc, const vxItemShared& item)
{
    doc.UpdateSymbolicResults(false);
    vxResult r;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        item->GetResult(r);
        if (r.status == vxResultComplete)
            return r;
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    item->GetResult(r);
    return r;
}

// Form 0 of the result as numbers at the variables.
std::vector<double> ValuesAt(vxDoc& doc, const vxResult& r) { return exact::ValuesAt(doc, r.GetLatestValue()); }

std::string Text(const vxResult& r)
{
    const std::u16string t = r.GetLatestValue().GetExpression(0).ToText(15);
    return std::string(t.begin(), t.end());
}

// Equal as numbers, or as angles a whole number of turns apart.
bool Near(double a, double b, bool angle = false)
{
    const double d = angle ? std::remainder(a - b, 2 * M_PI) : a - b;
    return std::fabs(d) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// In the Variables pane: t locked and its value typed, one step.
bool TypeValue(vxDoc& doc, const std::u16string& name, double value)
{
    vxVariableContainer& variables = doc.GetVariables();
    variables.Refresh();
    if (variables.entries.count(name) == 0)
        return false;
    variables.entries[name].flag = true;
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    std::u16string message;
    return variables.SetValue(name, std::u16string(text, text + std::strlen(text)), message);
}

// The document's items of the kind, found by a walk of the figure.
template <class Kind>
std::vector<std::shared_ptr<Kind>> Walked(vxDoc& doc)
{
    std::vector<std::shared_ptr<Kind>> found;
    vxWalkKind<Kind>(doc, [&found](const vxItemWeak& self) {
        if (auto item = std::dynamic_pointer_cast<Kind>(self.lock()))
            found.push_back(item);
    });
    return found;
}

// The ends of a segment item's engine segment.
bool Ends(const vxItemShared& line, s_point& s, s_point& e)
{
    const auto* segment = dynamic_cast<const gsegment*>(line ? line->GetEngineObject().Get() : nullptr);
    if (segment == nullptr)
        return false;
    s = segment->start->as_point(), e = segment->end->as_point();
    return true;
}

// Every coordinate, direction and distance measurement of the document: its
// exact result at the variables against the drawn figure (positions of
// points, ends of segments).
void ExpectExactResultsDrawn(vxDoc& d, const std::string& when)
{
    SCOPED_TRACE(when);
    for (const auto& m : Walked<vxCoordinateMeasure>(d)) {
        const vxResult r = Completed(d, m);
        const std::vector<double> x = ValuesAt(d, r);
        const s_point p = Position(m->GetPointItem());
        ASSERT_EQ(x.size(), 2u) << Text(r);
        EXPECT_TRUE(Near(x[0], p.x.value) && Near(x[1], p.y.value))
            << Text(r) << " = (" << x[0] << ", " << x[1] << ") drawn at (" << p.x.value << ", " << p.y.value << ")";
    }
    for (const auto& m : Walked<vxDirectionMeasure>(d)) {
        const vxResult r = Completed(d, m);
        const std::vector<double> x = ValuesAt(d, r);
        s_point s, e;
        ASSERT_TRUE(Ends(m->GetParent(0).lock(), s, e));
        ASSERT_EQ(x.size(), 1u) << Text(r);
        const double drawn = std::atan2(e.y.value - s.y.value, e.x.value - s.x.value);
        EXPECT_TRUE(Near(x[0], drawn, true)) << Text(r) << " = " << x[0] << ", drawn " << drawn;
    }
    for (const auto& m : Walked<vxDistanceMeasure>(d)) {
        const vxResult r = Completed(d, m);
        const std::vector<double> x = ValuesAt(d, r);
        const s_point p = Position(m->GetParent(0).lock()), q = Position(m->GetParent(1).lock());
        ASSERT_EQ(x.size(), 1u) << Text(r);
        EXPECT_TRUE(Near(x[0], std::hypot(p.x.value - q.x.value, p.y.value - q.y.value))) << Text(r);
    }
}

// The circle about A held at the origin, of radius 2, C on it, D held at
// (4, 0), E the midpoint of C and D, and the segment A-C in direction t:
// the figure as the user builds it from the menus, with the exact
// coordinates of C and E and the direction of A-C measured.
struct CircleFigure {
    explicit CircleFigure(double cx, double cy)
    {
        A = ops::AddPoint(doc, 0.1, -0.1);
        B = ops::AddPoint(doc, 2.0, 0.2);
        circle = ops::AddCircle(doc, A, B);
        C = ops::AddPoint(doc, cx, cy);
        EXPECT_FALSE(doc.AddIncidence(C, circle).expired());
        D = ops::AddPoint(doc, 3.8, 0.3);
        // Construct > Midpoint: a point at the middle, tied to C and D.
        E = ops::AddPoint(doc, (cx + 3.8) / 2, (cy + 0.3) / 2);
        EXPECT_FALSE(doc.AddMidpointConstraint(C, D, E).expired());
        EXPECT_FALSE(doc.AddCoordinateConstraint(A, Pair(0, 0)).expired());
        radius = doc.AddCircleRadiusConstraint(circle, Real(2)).lock();
        EXPECT_TRUE(radius);
        EXPECT_FALSE(doc.AddCoordinateConstraint(D, Pair(4, 0)).expired());
        AC = ops::AddSegment(doc, A, C);
        EXPECT_FALSE(
            doc.AddDirectionConstraint(AC, vxDirection::kDirection, vxValue::ConstructFromText(u"t", 0)).expired());
        EXPECT_FALSE(doc.AddCoordinateMeasure(C, 0, nullptr, nullptr, false).expired());
        EXPECT_FALSE(doc.AddCoordinateMeasure(E, 0, nullptr, nullptr, false).expired());
        // The measured direction of C-E and length of E-D, which follow C.
        CE = ops::AddSegment(doc, C, E);
        EXPECT_FALSE(doc.AddDirectionMeasure(CE, vxDirection::kDirection, 0, nullptr, nullptr, false).expired());
        EXPECT_FALSE(doc.AddDistanceMeasure(E, D, 0, nullptr, nullptr, false).expired());
        EXPECT_EQ(Walked<vxDirectionMeasure>(doc).size(), 1u);
        EXPECT_EQ(Walked<vxDistanceMeasure>(doc).size(), 1u);
        EXPECT_EQ(Walked<vxCoordinateMeasure>(doc).size(), 2u);
    }

    // A-C (the measured segment) at direction t, end minus start, and every
    // exact result the drawn quantity. The items are looked up afresh: undo
    // and redo replace them.
    void Expect(double t, const std::string& when)
    {
        SymScalar engineT;
        ASSERT_TRUE(doc.GetFigureEngine()->variableEngine.FindVariableByText(u"t", &engineT));
        SCOPED_TRACE(when + ", t = " + std::to_string(t));
        EXPECT_EQ(engineT.GetValue().value, t);
        const auto stated = Walked<vxDirectionConstraint>(doc);
        ASSERT_EQ(stated.size(), 1u);
        s_point s, e;
        ASSERT_TRUE(Ends(stated[0]->GetParent(0).lock(), s, e));
        EXPECT_NEAR(e.x.value - s.x.value, 2 * std::cos(t), 1e-9);
        EXPECT_NEAR(e.y.value - s.y.value, 2 * std::sin(t), 1e-9);
        ExpectExactResultsDrawn(doc, "");
    }

    vxDoc doc;
    vxItemShared A, B, circle, C, D, E, radius, AC, CE;
};

// The value_is_valid flags in a file, in order.
std::vector<std::string> ValidFlags(const std::string& text)
{
    std::vector<std::string> out;
    const std::regex re(R"re(value_is_valid\s*=\s*"([01])")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

TEST(DirectionBranches, TypedDirectionsPutTheSegmentThereAndKeepExactResultsTrue)
{
    // C first drawn below the axis and at about 60 degrees: where it starts
    // decides which typed value a nearest-root choice would flip at.
    for (const auto& [cx, cy] : {std::pair{1.9, -0.4}, std::pair{1.0, 1.7}}) {
        SCOPED_TRACE("C drawn at (" + std::to_string(cx) + ", " + std::to_string(cy) + ")");
        CircleFigure f(cx, cy);
        const double values[] = {0.5, 3.0, 4.5, 6.1, -1.0, 1.2, 9.0, 3.0};
        for (const double t : values) {
            ASSERT_TRUE(TypeValue(f.doc, u"t", t));
            f.Expect(t, "typed");
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Saved: every result is valid and is the drawn quantity when the
        // file is opened.
        const std::string saved = FileText(f.doc);
        const std::vector<std::string> flags = ValidFlags(saved);
        EXPECT_EQ(flags, std::vector<std::string>(flags.size(), "1")) << saved;
        vxDoc opened;
        Open(opened, saved);
        ExpectExactResultsDrawn(opened, "opened");
        // The radius constraint deleted and brought back, then the typed
        // values undone and redone one by one.
        standin::SelectOnly(f.doc, {f.radius});
        f.doc.DeleteSelection();
        ASSERT_TRUE(History(f.doc).Undo()) << f.doc.GetLastRestoreError();
        f.Expect(3.0, "deleted and undone");
        for (int i = 1; i < 4; ++i) {
            ASSERT_TRUE(History(f.doc).Undo()) << f.doc.GetLastRestoreError();
            f.Expect(values[std::size(values) - 1 - i], "undone");
        }
        for (int i = 2; i >= 0; --i) {
            ASSERT_TRUE(History(f.doc).Redo()) << f.doc.GetLastRestoreError();
            f.Expect(values[std::size(values) - 1 - i], "redone");
        }
    }
}

// A slope states the line, not the way along it: C on the circle takes the
// root nearer its last place, and a typed slope that turns the line far
// enough takes the other root. The exact coordinates worked out before
// then hold for the root left behind; they are worked out again.
TEST(DirectionBranches, ExactResultsFollowTheRootAFigureTakesWhenATypedValueFlipsIt)
{
    vxDoc doc;
    const vxItemShared A = ops::AddPoint(doc, 0.1, -0.1), B = ops::AddPoint(doc, 2.0, 0.2);
    const vxItemShared circle = ops::AddCircle(doc, A, B), C = ops::AddPoint(doc, 1.4, 1.5);
    ASSERT_FALSE(doc.AddIncidence(C, circle).expired());
    ASSERT_FALSE(doc.AddCoordinateConstraint(A, Pair(0, 0)).expired());
    ASSERT_FALSE(doc.AddCircleRadiusConstraint(circle, Real(2)).expired());
    const vxItemShared AC = ops::AddSegment(doc, A, C);
    ASSERT_FALSE(doc.AddDirectionConstraint(AC, vxDirection::kSlope, vxValue::ConstructFromText(u"s", 0)).expired());
    ASSERT_FALSE(doc.AddCoordinateMeasure(C, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddDistanceMeasure(C, B, 0, nullptr, nullptr, false).expired());
    bool flipped = false;
    double last = 0;
    for (const double s : {1.0, -3.0, -0.2, 4.0, 0.3, -6.0, 1.0}) {
        SCOPED_TRACE("s = " + std::to_string(s));
        ASSERT_TRUE(TypeValue(doc, u"s", s));
        const s_point c = Position(C);
        EXPECT_NEAR(std::hypot(c.x.value, c.y.value), 2, 1e-9);
        EXPECT_NEAR(c.y.value, s * c.x.value, 1e-9);
        flipped = flipped || (last != 0 && c.x.value * last < 0);
        last = c.x.value;
        ExpectExactResultsDrawn(doc, "typed");
    }
    EXPECT_TRUE(flipped) << "some typed slope took the other root";
}

// Random figures: A held at the origin, then points each tied to an
// earlier one by a distance r_i and either a direction t_i of the segment
// between them or an angle a_i to the segment before, every value a
// variable of the user's; segments between other points measured for
// their direction and length, every point for its coordinates. The user
// types values across their whole range (past every quarter and half turn)
// in random order; after each, every stated direction is met and every
// exact result is the drawn quantity at the variables, and so again after
// undo and redo and in the figure opened from its file.
TEST(DirectionBranches, RandomFiguresKeepTheirExactResultsDrawnAsValuesAreTyped)
{
    const unsigned seed = TestSeed(14850u);
    std::printf("direction branches figures seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vxDoc doc;
        std::vector<vxItemShared> points = {ops::AddPoint(doc, 0.05, -0.05)};
        ASSERT_FALSE(doc.AddCoordinateConstraint(points[0], Pair(0, 0)).expired());
        std::vector<vxItemShared> segments;
        // Each variable with the range its values are typed from.
        std::vector<std::pair<std::u16string, std::pair<double, double>>> variables;
        struct Stated {
            std::u16string variable;
            vxItemShared segment;
        };
        std::vector<Stated> stated;
        const int count = 2 + static_cast<int>(rng() % 3);
        for (int i = 1; i <= count; ++i) {
            const vxItemShared from = points[rng() % points.size()];
            const s_point at = Position(from);
            const double angle = uniform(0, 2 * M_PI), length = uniform(1, 2.5);
            const vxItemShared p =
                ops::AddPoint(doc, at.x.value + length * std::cos(angle), at.y.value + length * std::sin(angle));
            const std::u16string n = std::u16string(1, static_cast<char16_t>(u'0' + i));
            const vxItemShared segment = ops::AddSegment(doc, from, p);
            ASSERT_FALSE(doc.AddDistanceConstraint(from, p, vxValue::ConstructFromText(u"r" + n, 0)).expired());
            variables.push_back({u"r" + n, {0.5, 3.0}});
            if (segments.empty() || rng() % 2 == 0) {
                ASSERT_FALSE(doc.AddDirectionConstraint(segment, vxDirection::kDirection,
                                                        vxValue::ConstructFromText(u"t" + n, 0))
                                 .expired());
                variables.push_back({u"t" + n, {-7.0, 13.0}});
                stated.push_back({u"t" + n, segment});
            } else {
                const ktAngleQuadrant quadrant(rng() % 2 == 0, rng() % 2 == 0);
                ASSERT_FALSE(doc.AddAngleConstraint(quadrant, segments[rng() % segments.size()], segment,
                                                    vxValue::ConstructFromText(u"a" + n, 0))
                                 .expired());
                variables.push_back({u"a" + n, {0.1, 2 * M_PI - 0.1}});
            }
            segments.push_back(segment);
            points.push_back(p);
        }
        for (const vxItemShared& p : points)
            EXPECT_FALSE(doc.AddCoordinateMeasure(p, 0, nullptr, nullptr, false).expired());
        for (int k = 0; k < 2; ++k) {
            const vxItemShared p = points[rng() % points.size()], q = points[rng() % points.size()];
            if (p == q)
                continue;
            const vxItemShared pq = ops::AddSegment(doc, p, q);
            doc.AddDirectionMeasure(pq, vxDirection::kDirection, 0, nullptr, nullptr, false);
            doc.AddDistanceMeasure(p, q, 0, nullptr, nullptr, false);
        }
        auto expectStatedMet = [&](vxDoc& d, const std::string& when) {
            SCOPED_TRACE(when);
            for (const auto& c : Walked<vxDirectionConstraint>(d)) {
                s_point s, e;
                ASSERT_TRUE(Ends(c->GetParent(0).lock(), s, e));
                vxResult r;
                c->GetResult(r);
                const std::vector<double> t = ValuesAt(d, r);
                ASSERT_EQ(t.size(), 1u);
                EXPECT_TRUE(Near(std::atan2(e.y.value - s.y.value, e.x.value - s.x.value), t[0], true))
                    << Text(r) << " = " << t[0];
            }
        };
        for (int step = 0; step < 10; ++step) {
            const auto& [name, range] = variables[rng() % variables.size()];
            const double value = uniform(range.first, range.second);
            SCOPED_TRACE("step " + std::to_string(step) + ": " + std::string(name.begin(), name.end()) + " = " +
                         std::to_string(value));
            // Every point is free but for its own ties: each value is one
            // the figure can take.
            ASSERT_TRUE(TypeValue(doc, name, value));
            expectStatedMet(doc, "typed");
            ExpectExactResultsDrawn(doc, "typed");
            if (::testing::Test::HasFatalFailure())
                return;
        }
        vxDoc opened;
        Open(opened, FileText(doc));
        expectStatedMet(opened, "opened");
        ExpectExactResultsDrawn(opened, "opened");
        for (int i = 0; i < 3 && History(doc).CanUndo(); ++i) {
            ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError();
            expectStatedMet(doc, "undone");
            ExpectExactResultsDrawn(doc, "undone");
        }
        for (int i = 0; i < 3 && History(doc).CanRedo(); ++i) {
            ASSERT_TRUE(History(doc).Redo()) << doc.GetLastRestoreError();
            expectStatedMet(doc, "redone");
            ExpectExactResultsDrawn(doc, "redone");
        }
    }
}

}  // namespace
