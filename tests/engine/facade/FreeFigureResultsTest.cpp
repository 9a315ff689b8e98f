// Figures free to move as a whole: their lengths, angles and areas come out
// in the user's variables, with no trace of where the figure happens to sit,
// while coordinates keep the values of the drawing; and what a measurement
// item shows of a textbook figure stays near the textbook's closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "NamedFigureSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/symobjects/SymGNgon.h"
#include "symbolic/nodes/MorpherHook.h"
#include "symbolic/nodes/SymExpression.h"

namespace {

using Values = std::map<std::u16string, double>;

std::set<std::u16string> VariableNames(const SymScalar& x)
{
    SymScalarList found;
    x.CollectVariablesDeep(found, false);
    std::set<std::u16string> names;
    for (const SymScalar* v : found)
        names.insert(v->ToLinearText());
    return names;
}

std::string Joined(const std::set<std::u16string>& names)
{
    std::string s;
    for (const std::u16string& n : names)
        s += Utf8(n) + " ";
    return s;
}

double ValueAt(const SymScalar& x, const Values& values) { return ValueAtNames(x, values); }

bool Close(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance * std::fmax(1.0, std::fabs(b));
}

// What a measurement item shows: the background worker's five passes, at
// the limits and with the substitution of the items' default settings, for
// a result of the figure (its roots have values wherever it has one).
SymScalar Shown(const SymScalar& x)
{
    constexpr std::int32_t kComplexity = 15, kFullSubstitution = 256,
                           kRootsHaveValues = static_cast<std::int32_t>(SimplificationRequest::kRootsHaveValues);
    SymExpression e(x);
    for (int pass = 0; pass < 5; ++pass) {
        SymExpression unique = e;
        unique.GetObject()->MakeUnique();
        e = unique.SimplifyPass(5 * kComplexity, 35 * kComplexity, kFullSubstitution | kRootsHaveValues, pass);
    }
    return e.AsSymScalar();
}

SymScalar Var(const char16_t* name, double value) { return NamedVariable(SCName::ConstructText(name), value); }
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Sq(const SymScalar& x) { return SymPower(x, Int(2)); }
double Distance(const SCGObject& p, const SCGObject& q) { return PointDistance(p->as_point(), q->as_point()).value; }

// Twice Heron's area: sqrt((a+b+c)(-a+b+c)(a-b+c)(a+b-c)).
SymScalar TwiceHeron(const SymScalar& a, const SymScalar& b, const SymScalar& c)
{
    return SymDivide(SymSqrt(SymMultiply(SymMultiply(SymAdd(SymAdd(a, b), c), SymAdd(SymSubtract(b, a), c)),
                                         SymMultiply(SymAdd(SymSubtract(a, b), c), SymSubtract(SymAdd(a, b), c)))),
                     Int(2));
}

// A triangle with sides a = |BC|, b = |CA|, c = |AB| and nothing else
// holding it: free to move and turn.
struct FreeTriangle {
    FigureEngine f;
    SCGObject A = f.AddPoint(0.3, 0.2), B = f.AddPoint(4.1, 0.5), C = f.AddPoint(1.2, 2.9);
    FreeTriangle()
    {
        bool ok = false;
        f.AddDistance(B, C, Var(u"a", Distance(B, C)), ok);
        f.AddDistance(C, A, Var(u"b", Distance(C, A)), ok);
        f.AddDistance(A, B, Var(u"c", Distance(A, B)), ok);
    }
};

TEST(FacadeGauge, FreeTriangleResultsAreInItsSidesAloneWhileCoordinatesKeepTheDrawing)
{
    FreeTriangle t;
    FigureEngine& f = t.f;
    bool ok = false;
    const SCGObject polygon = f.AddPolygon({t.A, t.B, t.C}, ok);
    const SCGObject AB = f.AddSegment(t.A, t.B), AC = f.AddSegment(t.A, t.C);
    const SCGObject circumcircle = f.AddCircle(f.AddPoint(2.0, 1.0), f.AddPoint(2.0, 3.0));
    for (const SCGObject& p : {t.A, t.B, t.C})
        f.AddIncidence(p, circumcircle, ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);

    const SymScalar a = Var(u"a", 0), b = Var(u"b", 0), c = Var(u"c", 0);
    const SymScalar area = SymDivide(TwiceHeron(a, b, c), Int(2));
    const struct {
        const char* what;
        SymScalar measured, textbook;
    } rows[] = {
        {"area", f.MeasureArea(polygon), area},
        {"angle at A", f.MeasureAngle(AB, AC),
         SymACos(SymDivide(SymSubtract(SymAdd(Sq(b), Sq(c)), Sq(a)), SymMultiply(Int(2), SymMultiply(b, c))))},
        {"circumradius", f.MeasureRadius(circumcircle), SymDivide(SymMultiply(SymMultiply(a, b), c), SymMultiply(Int(4), area))},
    };
    std::mt19937 rng(TestSeed(9101u));
    std::uniform_real_distribution<double> side(3.0, 4.0);
    for (const auto& row : rows) {
        // The placement (u, v of the first point, the direction θ to the
        // second) used to stay in: 406 nodes for the area.
        EXPECT_EQ(VariableNames(row.measured), (std::set<std::u16string>{u"a", u"b", u"c"}))
            << row.what << ": " << Joined(VariableNames(row.measured));
        for (int i = 0; i < 5; ++i) {
            const Values at{{u"a", side(rng)}, {u"b", side(rng)}, {u"c", side(rng)}};
            EXPECT_TRUE(Close(ValueAt(row.measured, at), ValueAt(row.textbook, at))) << row.what;
        }
    }

    // A coordinate depends on where the figure sits: it keeps the drawing's
    // value and its placement, measured right after results that bound the
    // gauge, and again after a drag.
    for (int round = 0; round < 2; ++round) {
        for (const SCGObject& p : {t.A, t.B, t.C}) {
            f.MeasureArea(polygon);
            SymScalar x, y;
            ASSERT_TRUE(f.MeasureCoordinates(p, x, y));
            EXPECT_TRUE(Close(x.GetValue().value, p->as_point().x.value)) << round;
            EXPECT_TRUE(Close(y.GetValue().value, p->as_point().y.value)) << round;
        }
        f.MarkObject(t.C);
        f.DragSelection(SCReal(0.4), SCReal(-0.3));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        f.ClearMarks();
    }
}

// A free line is placed on its own, not from the first point: the distance
// of a free point from it depends on where both sit and keeps its value, as
// does the distance from a second free point drawn on the first.
TEST(FacadeGauge, ResultsThatDependOnThePlacementKeepTheirValues)
{
    FigureEngine f;
    const SCGObject P = f.AddPoint(1.5, 2.5), Q = f.AddPoint(1.5, 2.5), R = f.AddPoint(4.0, -1.0);
    const SCGObject line = f.AddLine(Num(0.6), Num(0.8), Num(-1.0));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const double drawnLine = std::fabs(0.6 * 1.5 + 0.8 * 2.5 - 1.0);
    EXPECT_TRUE(Close(f.MeasureDistance(P, line).GetValue().value, drawnLine));
    EXPECT_TRUE(Close(f.MeasureDistance(R, line).GetValue().value, std::fabs(0.6 * 4.0 - 0.8 - 1.0)));
    EXPECT_TRUE(Close(f.MeasureDistance(Q, R).GetValue().value, Distance(Q, R)));
    EXPECT_TRUE(Close(f.MeasureDistance(P, R).GetValue().value, Distance(P, R)));
    f.MarkObject(Q);
    f.DragSelection(SCReal(0.5), SCReal(0.25));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    f.ClearMarks();
    EXPECT_TRUE(Close(f.MeasureDistance(P, Q).GetValue().value, Distance(P, Q)));
    EXPECT_TRUE(Close(f.MeasureDistance(Q, line).GetValue().value,
                      std::fabs(0.6 * Q->as_point().x.value + 0.8 * Q->as_point().y.value - 1.0)));
}

// ---- textbook figures --------------------------------------------------------------------

struct Textbook {
    std::string what;
    SymScalar measured, closed;
    std::map<std::u16string, std::pair<double, double>> ranges;  // where the figure exists
};

void AddTriangleRows(std::vector<Textbook>& rows)
{
    const SymScalar a = Var(u"a", 0), b = Var(u"b", 0), c = Var(u"c", 0);
    const std::map<std::u16string, std::pair<double, double>> sides{{u"a", {3, 4}}, {u"b", {3, 4}}, {u"c", {3, 4}}};
    FreeTriangle t;
    FigureEngine& f = t.f;
    bool ok = false;
    const SCGObject polygon = f.AddPolygon({t.A, t.B, t.C}, ok);
    const SCGObject AB = f.AddSegment(t.A, t.B), AC = f.AddSegment(t.A, t.C), BC = f.AddSegment(t.B, t.C);
    const SCGObject outer = f.AddCircle(f.AddPoint(2.0, 1.0), f.AddPoint(2.0, 3.0));
    for (const SCGObject& p : {t.A, t.B, t.C})
        f.AddIncidence(p, outer, ok);
    const SCGObject inner = f.AddCircle(f.AddPoint(1.8, 1.1), f.AddPoint(1.8, 0.3));
    for (const SCGObject& s : {AB, AC, BC})
        f.AddTangency(s, inner, ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SymScalar area = SymDivide(TwiceHeron(a, b, c), Int(2));
    rows.push_back({"triangle abc: area", f.MeasureArea(polygon), area, sides});
    rows.push_back({"triangle abc: angle at A", f.MeasureAngle(AB, AC),
                    SymACos(SymDivide(SymSubtract(SymAdd(Sq(b), Sq(c)), Sq(a)), SymMultiply(Int(2), SymMultiply(b, c)))),
                    sides});
    rows.push_back({"triangle abc: circumradius", f.MeasureRadius(outer),
                    SymDivide(SymMultiply(SymMultiply(a, b), c), SymMultiply(Int(4), area)), sides});
    rows.push_back({"triangle abc: inradius", f.MeasureRadius(inner),
                    SymDivide(SymMultiply(Int(2), area), SymAdd(SymAdd(a, b), c)), sides});
}

std::vector<Textbook> TextbookFigures()
{
    std::vector<Textbook> rows;
    AddTriangleRows(rows);
    bool ok = false;
    {
        // A right triangle with legs a and b.
        FigureEngine f;
        const SCGObject A = f.AddPoint(0.1, 0.2), B = f.AddPoint(3.1, 0.3), C = f.AddPoint(0.0, 2.2);
        const SCGObject AB = f.AddSegment(A, B), AC = f.AddSegment(A, C), BC = f.AddSegment(B, C);
        f.AddDistance(A, B, Var(u"a", 3.0), ok);
        f.AddDistance(A, C, Var(u"b", 2.0), ok);
        f.AddPerpendicularConstraint(AB, AC, ok);
        const SCGObject polygon = f.AddPolygon({A, B, C}, ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const SymScalar a = Var(u"a", 0), b = Var(u"b", 0);
        const std::map<std::u16string, std::pair<double, double>> legs{{u"a", {1, 4}}, {u"b", {1, 4}}};
        rows.push_back({"right triangle: hypotenuse", f.MeasureDistance(B, C), SymSqrt(SymAdd(Sq(a), Sq(b))), legs});
        rows.push_back({"right triangle: area", f.MeasureArea(polygon), SymDivide(SymMultiply(a, b), Int(2)), legs});
        // Between BC and AB as directed: the outer angle at B.
        rows.push_back({"right triangle: angle BC, AB", f.MeasureAngle(BC, AB), SymSubtract(SymPi(), SymATan(SymDivide(b, a))),
                        legs});
    }
    {
        // The chord of a circle of radius r on a line at distance d from its centre.
        FigureEngine f;
        const SCGObject O = f.AddPoint(0.0, 0.0), circle = f.AddCircle(O, f.AddPoint(2.0, 0.1));
        f.AddRadius(circle, Var(u"r", 2.0), ok);
        const SCGObject P = f.AddPoint(1.0, 1.7), Q = f.AddPoint(1.1, -1.7);
        const SCGObject chord = f.AddSegment(P, Q);
        f.AddIncidence(P, circle, ok);
        f.AddIncidence(Q, circle, ok);
        f.AddDistance(O, chord, Var(u"d", 1.0), ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const SymScalar r = Var(u"r", 0), d = Var(u"d", 0);
        rows.push_back({"chord at distance d", f.MeasureDistance(P, Q), SymMultiply(Int(2), SymSqrt(SymSubtract(Sq(r), Sq(d)))),
                        {{u"r", {2, 3}}, {u"d", {0.2, 1.8}}}});
    }
    {
        // The outer common tangent of circles of radii r and s, centres d apart.
        FigureEngine f;
        const CommonTangentFigure figure(f);
        EXPECT_TRUE(figure.solved);
        const SCGObject T1 = figure.T1, T2 = figure.T2;
        const SymScalar r = Var(u"r", 0), s = Var(u"s", 0), d = Var(u"d", 0);
        rows.push_back({"common tangent of two circles", f.MeasureDistance(T1, T2),
                        SymSqrt(SymSubtract(Sq(d), Sq(SymSubtract(r, s)))),
                        {{u"r", {2, 2.5}}, {u"s", {0.5, 1}}, {u"d", {5, 6}}}});
    }
    for (int n : {3, 4, 5, 6, 8}) {
        // A regular n-gon whose first side is a.
        FigureEngine f;
        const SCGObject ngon = f.AddNgon(f.AddPoint(0.1, 0.2), f.AddPoint(1.1, 0.3), Int(n), ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const std::vector<gobject*> corners = static_cast<SymGNgon*>(ngon.Get())->CollectVertexPoints();
        f.AddDistance(SCGObject(corners[0]), SCGObject(corners[1]),
                      Var(u"a", PointDistance(corners[0]->as_point(), corners[1]->as_point()).value), ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const SymScalar a = Var(u"a", 0);
        const std::string name = "regular " + std::to_string(n) + "-gon of side a: ";
        rows.push_back({name + "area", f.MeasureArea(ngon),
                        SymDivide(SymMultiply(Int(n), Sq(a)), SymMultiply(Int(4), SymTan(SymDivide(SymPi(), Int(n)), false))),
                        {{u"a", {1, 3}}}});
        rows.push_back({name + "perimeter", f.MeasurePerimeter(ngon), SymMultiply(Int(n), a), {{u"a", {1, 3}}}});
    }
    {
        // A parallelogram with sides a and b at an angle α.
        FigureEngine f;
        const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.1), D = f.AddPoint(0.9, 2.0), C = f.AddPoint(3.9, 2.1);
        const SCGObject AB = f.AddSegment(A, B), AD = f.AddSegment(A, D), BC = f.AddSegment(B, C), DC = f.AddSegment(D, C);
        f.AddDistance(A, B, Var(u"a", Distance(A, B)), ok);
        f.AddDistance(A, D, Var(u"b", Distance(A, D)), ok);
        gangle drawn(AB.Get(), AD.Get(), SCReal(0.0));
        f.AddAngle(AB, AD, Var(u"α", drawn.MeasureAngle().value), ok);
        f.AddParallelConstraint(BC, AD, ok);
        f.AddParallelConstraint(DC, AB, ok);
        const SCGObject polygon = f.AddPolygon({A, B, C, D}, ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const SymScalar a = Var(u"a", 0), b = Var(u"b", 0), alpha = Var(u"α", 0);
        const std::map<std::u16string, std::pair<double, double>> sizes{{u"a", {2, 3}}, {u"b", {2, 3}}, {u"α", {1.0, 1.5}}};
        rows.push_back({"parallelogram: area", f.MeasureArea(polygon), SymMultiply(SymMultiply(a, b), SymSin(alpha, false)), sizes});
        rows.push_back({"parallelogram: long diagonal", f.MeasureDistance(A, C),
                        SymSqrt(SymAdd(SymAdd(Sq(a), Sq(b)), SymMultiply(Int(2), SymMultiply(SymMultiply(a, b), SymCos(alpha, false))))),
                        sizes});
    }
    {
        // An ellipse with semi-axes a and b: foci 2 sqrt(a^2 - b^2) apart,
        // through the end of the minor axis.
        FigureEngine f;
        const SCGObject F1 = f.AddPoint(-1.6, 0.0), F2 = f.AddPoint(1.6, 0.0), P = f.AddPoint(0.0, 1.2);
        const SymScalar a = Var(u"a", 2.0), b = Var(u"b", 1.2);
        f.AddDistance(F1, F2, SymMultiply(Int(2), SymSqrt(SymSubtract(Sq(a), Sq(b)))), ok);
        f.AddDistance(P, F1, a, ok);
        f.AddDistance(P, F2, a, ok);
        const SCGObject ellipse = f.AddCentralConic(F1, F2, P, 0);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        rows.push_back({"ellipse of semi-axes a, b: area", f.MeasureArea(ellipse), SymMultiply(SymPi(), SymMultiply(a, b)),
                        {{u"a", {2, 3}}, {u"b", {1, 1.9}}}});
    }
    {
        // A pinned hexagon: centre at the origin, first vertex at distance a
        // in the direction 0.
        FigureEngine f;
        const SCGObject O = f.AddPoint(0.0, 0.0), P = f.AddPoint(1.0, 0.0);
        f.AddCoordinates(O, Int(0), Int(0), ok);
        f.AddDistance(O, P, Var(u"a", 1.0), ok);
        f.AddDirection(f.AddSegment(O, P), Int(0), ok);
        const SCGObject hexagon = f.AddNgon(O, P, Int(6), ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
        const SymScalar a = Var(u"a", 0);
        rows.push_back({"pinned hexagon: area", f.MeasureArea(hexagon),
                        SymDivide(SymMultiply(Int(3), SymMultiply(SymSqrt(Int(3)), Sq(a))), Int(2)), {{u"a", {1, 3}}}});
        const std::vector<gobject*> corners = static_cast<SymGNgon*>(hexagon.Get())->CollectVertexPoints();
        SymScalar x, y;
        f.MeasureCoordinates(SCGObject(corners[1]), x, y);
        rows.push_back({"pinned hexagon: x of vertex 1", x, SymDivide(a, Int(2)), {{u"a", {1, 3}}}});
    }
    return rows;
}

TEST(ShownResults, TextbookFiguresShowAtMostFourTimesTheirClosedFormAndAgreeWithIt)
{
    const unsigned seed = TestSeed(9105u);
    std::printf("textbook figures seed %u\n%-40s %7s %6s %7s\n", seed, "figure: result", "raw", "shown", "closed");
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const Textbook& row : TextbookFigures()) {
        SCOPED_TRACE(row.what);
        const SymScalar shown = Shown(row.measured);
        std::printf("%-40s %7d %6d %7d\n", row.what.c_str(), row.measured.NodeCount(), shown.NodeCount(),
                    row.closed.NodeCount());
        EXPECT_LE(shown.NodeCount(), 4 * row.closed.NodeCount()) << Utf8(shown.ToLinearText());
        for (int i = 0; i < 8; ++i) {
            Values at;
            for (const auto& [name, range] : row.ranges)
                at[name] = range.first + (range.second - range.first) * unit(rng);
            const double expected = ValueAt(row.closed, at);
            EXPECT_TRUE(Close(ValueAt(shown, at), expected)) << Utf8(shown.ToLinearText()) << " at point " << i;
            EXPECT_TRUE(Close(ValueAt(row.measured, at), expected)) << "raw, at point " << i;
        }
    }
}

// ---- random free figures ---------------------------------------------------------------

// Random figures held by the user's sizes alone: each point after the
// first two is fixed by distances or by a distance and an angle from
// earlier ones, a circle of radius r about one point carries a point at a
// distance from another. Every distance, angle and area is free of the
// placement (the first point's coordinates and the reference angle) and
// is what the placed figure measures.
TEST(FacadeGauge, RandomFreeFiguresMeasureWithoutTheirPlacement)
{
    const unsigned seed = TestSeed(9101u);
    std::printf("free figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0), unit(0.0, 1.0);
    int measured = 0;
    for (int figure = 0; figure < 12; ++figure) {
        SCOPED_TRACE("figure " + std::to_string(figure));
        FigureEngine f;
        std::vector<SCGObject> points{f.AddPoint(coordinate(rng), coordinate(rng)), f.AddPoint(coordinate(rng), coordinate(rng))};
        std::vector<SCGObject> segments{f.AddSegment(points[0], points[1])};
        bool ok = false;
        auto size = [&](const SCGObject& a, const SCGObject& b) {
            return NamedVariable(f.NewObjectName(0, false), Distance(a, b));
        };
        f.AddDistance(points[0], points[1], size(points[0], points[1]), ok);
        const int more = 2 + static_cast<int>(rng() % 3);
        for (int k = 0; k < more; ++k) {
            const SCGObject p = f.AddPoint(coordinate(rng), coordinate(rng));
            const std::size_t i = rng() % points.size();
            std::size_t j = rng() % points.size();
            if (j == i)
                j = (i + 1) % points.size();
            const SCGObject far = f.AddSegment(points[i], p);
            f.AddDistance(points[i], p, size(points[i], p), ok);
            if (unit(rng) < 0.5) {
                f.AddDistance(points[j], p, size(points[j], p), ok);
            } else {
                const SCGObject arm = f.AddSegment(points[i], points[j]);
                gangle drawn(arm.Get(), far.Get(), SCReal(0.0));
                f.AddAngle(arm, far, NamedVariable(f.NewObjectName(1, false), drawn.MeasureAngle().value), ok);
                segments.push_back(arm);
            }
            points.push_back(p);
            segments.push_back(far);
        }
        // A circle about one point through a point at a distance from another.
        const SCGObject centre = points[rng() % points.size()], other = points[rng() % points.size()];
        const SCGObject rim = f.AddPoint(coordinate(rng), coordinate(rng));
        const SCGObject circle = f.AddCircle(centre, rim);
        f.AddRadius(circle, NamedVariable(f.NewObjectName(2, false), Distance(centre, rim)), ok);
        if (other.Get() != centre.Get())
            f.AddDistance(other, rim, size(other, rim), ok);
        const SCGObject polygon = f.AddPolygon({points[0], points[1], points[2]}, ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        if (f.pendingConstructions)
            continue;
        // The placement of this pass.
        SymPoint anchor;
        ASSERT_TRUE(f.GetVariableManager().GetAnchorPoint(anchor));
        std::set<std::u16string> placement{anchor.GetX().ToLinearText(), anchor.GetY().ToLinearText()};
        for (const SymScalar* reference : f.GetVariableManager().GetAngleVariables()) {
            placement.insert(reference->ToLinearText());
            break;
        }
        ASSERT_EQ(placement.size(), 3u);
        auto check = [&](const SymScalar& value, double numeric, const std::string& what) {
            EXPECT_TRUE(Close(value.GetValue().value, numeric)) << what << ": " << value.GetValue().value << " " << numeric;
            for (const std::u16string& name : VariableNames(value))
                EXPECT_EQ(placement.count(name), 0u) << what << " holds " << Utf8(name);
            ++measured;
        };
        points.push_back(rim);
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                check(f.MeasureDistance(points[i], points[j]), Distance(points[i], points[j]),
                      "distance " + std::to_string(i) + "-" + std::to_string(j));
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            const double numeric = f.MeasureAngleValue(segments[i], segments[i + 1], 1, 1, false).value;
            if (numeric > 1e-6 && numeric < M_PI - 1e-6)
                check(f.MeasureAngle(segments[i], segments[i + 1]), numeric, "angle " + std::to_string(i));
        }
        const double r = circle->as_circle().radius.value;
        check(f.MeasureRadius(circle), r, "radius");
        check(f.MeasureArea(circle), M_PI * r * r, "disc");
        const s_vector p0 = points[0]->as_point(), p1 = points[1]->as_point(), p2 = points[2]->as_point();
        check(f.MeasureArea(polygon),
              std::fabs(s_vector::Cross(s_vector::Difference(p1, p0), s_vector::Difference(p2, p0)).value) / 2, "area");
    }
    std::printf("%d measurements of free figures\n", measured);
    EXPECT_GE(measured, 100);
}

}  // namespace
