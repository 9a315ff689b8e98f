// The facade end to end: a triangle built, named, tied down by two sides and
// their angle, solved, measured exactly, over-constrained and relieved,
// given a new value, dragged and taken apart, through the facade alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "FacadeTestSupport.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// The value at the user's values and at the figure's free parameters moved
// by up to 1 % (trial > 0): an exact result holds whatever the gauge.
double At(const SymScalar& x, const std::vector<SymScalar>& vars, const std::vector<SCReal>& vals)
{
    return x.EvaluateAtMany(vars.data(), vals.data(), static_cast<int>(vars.size())).value;
}

// The expression's own variables, those named first coming first in the
// order of the names.
std::vector<SymScalar> VariablesOf(const std::vector<std::u16string>& first, const SymScalar& x)
{
    SymScalarList found;
    x.CollectVariablesDeep(found, false);
    std::vector<SymScalar> vars(first.size()), rest;
    for (const SymScalar* v : found) {
        const std::u16string text = v->ToLinearText();
        bool placed = false;
        for (std::size_t i = 0; i < first.size(); ++i)
            if (first[i] == text) {
                vars[i] = *v;
                placed = true;
            }
        if (!placed)
            rest.push_back(*v);
    }
    for (const SymScalar& v : vars)
        EXPECT_FALSE(v.IsNull()) << "a user's value is missing from the result";
    vars.insert(vars.end(), rest.begin(), rest.end());
    return vars;
}

TEST(FigureEngineEndToEnd, TriangleOfTwoSidesAndTheirAngle)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(2.9, 0.2), C = f.AddPoint(3.1, 3.8);
    ASSERT_TRUE(A.Get() && B.Get() && C.Get());
    EXPECT_EQ(Utf8(A->GetName() + B->GetName() + C->GetName()), "ABC");
    const SCGObject AB = f.AddSegment(A, B), BC = f.AddSegment(B, C);
    ASSERT_TRUE(AB.Get() && BC.Get());
    const SCName an = f.NewObjectName(0, true), tn = f.NewObjectName(1, true);
    EXPECT_EQ(Utf8(an.GetText()), "a");
    EXPECT_EQ(Utf8(tn.GetText()), "\u03b8");
    const SymScalar a = NamedVariable(an, 3.0), theta = NamedVariable(tn, M_PI / 2);
    const SCName bn = f.NewObjectName(0, false);
    const SymScalar b = NamedVariable(bn, 4.0);
    bool ok = false;
    const SCGObject dAB = f.AddDistance(A, B, a, ok);
    EXPECT_TRUE(ok);
    const SCGObject dBC = f.AddDistance(B, C, b, ok);
    EXPECT_TRUE(ok);
    const SCGObject angle = f.AddAngle(AB, BC, theta, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    SetUserValues(f, {{u"a", 3.0}, {u"b", 4.0}, {u"\u03b8", M_PI / 2}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject polygon = f.AddPolygon({A, B, C}, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);

    auto checkExact = [&](const char* when) {
        SCOPED_TRACE(when);
        const SymScalar area = f.MeasureArea(polygon);
        EXPECT_NEAR(area.GetValue().value, 6.0, 1e-9);
        EXPECT_NEAR(f.MeasureDistance(A, C).GetValue().value, 5.0, 1e-9);
        const SymScalar ab = f.MeasureDistance(A, B);
        EXPECT_EQ(Utf8(ab.ToLinearText()), "a");
        // a b sin θ / 2 at the user's values and whatever the placement.
        std::vector<SymScalar> vars = VariablesOf({u"a", u"b", u"\u03b8"}, area);
        std::vector<SCReal> vals;
        for (const SymScalar& v : vars)
            vals.push_back(v.GetValue());
        vals[0] = SCReal(3.0), vals[1] = SCReal(4.0), vals[2] = SCReal(M_PI / 2);
        const double values[][3] = {{3.0, 4.0, M_PI / 2}, {2.0, 5.0, 0.7}, {1.5, 2.5, 2.2}};
        for (int trial = 0; trial < 6; ++trial) {
            const double* u = values[trial % 3];
            vals[0] = SCReal(u[0]), vals[1] = SCReal(u[1]), vals[2] = SCReal(u[2]);
            for (std::size_t i = 3; i < vals.size(); ++i)
                vals[i] = SCReal(vars[i].GetValue().value * (1.0 + 0.01 * trial) + 0.1 * trial);
            EXPECT_NEAR(At(area, vars, vals), u[0] * u[1] * std::sin(u[2]) / 2, 1e-9) << trial;
        }
    };
    checkExact("solved");

    const SCGObject extra = f.AddDistance(A, C, Num(7.0), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f.ResolveConstraints(), 1);
    EXPECT_TRUE(f.RemoveObject(extra, &r.notifier, false));
    EXPECT_EQ(f.ResolveConstraints(), 0);
    checkExact("after the conflicting distance went");

    EXPECT_TRUE(f.SetConstraintValue(dAB, Num(6.0)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 6.0, 1e-9);
    EXPECT_NEAR(f.MeasureDistanceValue(A, C).value, std::sqrt(36.0 + 16.0), 1e-9);

    EXPECT_TRUE(f.MarkObject(C));
    const s_point before = C->as_point();
    EXPECT_TRUE(f.DragSelection(SCReal(0.05), SCReal(-0.03)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    f.ClearMarks();
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 6.0, 1e-9);
    EXPECT_NEAR(f.MeasureDistanceValue(B, C).value, 4.0, 1e-9);
    // C is the figure's free point: it stays where it was dragged.
    EXPECT_NEAR(C->as_point().x.value, before.x.value + 0.05, 1e-9);
    EXPECT_NEAR(C->as_point().y.value, before.y.value - 0.03, 1e-9);

    r.record.notified.clear();
    EXPECT_TRUE(f.RemoveObject(C, &r.notifier, true));
    std::vector<std::string> notified;
    for (const auto& n : r.record.notified)
        notified.push_back(Utf8(n));
    // C, its segment with the two incidences that tie the segment to its
    // ends, its distance, the angle at the segment and the polygon through
    // C, once each in list order.
    const std::vector<std::string> expected = {"C", "L1", "#39", "#39", "#41", "#50", "#9"};
    EXPECT_EQ(notified, expected);
    const SCGObject next = f.AddPoint(1.0, 1.0);
    EXPECT_EQ(Utf8(next->GetName()), "C");
    (void)dBC;
    (void)angle;
}

}  // namespace

namespace {

std::vector<const gobject*> ListOf(const FigureEngine& f)
{
    std::vector<const gobject*> list;
    f.VisitObjects([&](const SCGObject& o) { list.push_back(o.Get()); });
    return list;
}

}  // namespace

// Setting the whole object list in one go leaves it as moving each object
// to its place in turn does, for random orders of a figure's points, edges
// and lines; an order that misses, repeats or adds an object changes nothing.
TEST(FigureEngineObjectOrder, WholeOrderMatchesMovesOneByOne)
{
    FigureEngine byMoves, atOnce;
    for (FigureEngine* f : {&byMoves, &atOnce}) {
        std::vector<SCGObject> points;
        for (int i = 0; i < 12; ++i)
            points.push_back(f->AddPoint(0.5 * i, 0.3 * (i % 4)));
        for (int i = 0; i + 1 < 12; i += 2)
            f->AddSegment(points[i], points[i + 1]);
        f->AddCircle(points[0], points[3]);
    }
    const std::size_t n = ListOf(atOnce).size();
    ASSERT_EQ(n, ListOf(byMoves).size());
    // The two figures are built alike: an object is known by its first place.
    std::map<const gobject*, std::size_t> made;
    for (FigureEngine* f : {&byMoves, &atOnce}) {
        const std::vector<const gobject*> list = ListOf(*f);
        for (std::size_t i = 0; i < n; ++i)
            made[list[i]] = i;
    }
    ASSERT_GT(n, 20u);
    unsigned seed = 7;
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::size_t> permutation(n);
        for (std::size_t i = 0; i < n; ++i)
            permutation[i] = i;
        for (std::size_t i = n - 1; i > 0; --i) {
            seed = 1103515245u * seed + 12345u;
            std::swap(permutation[i], permutation[(seed >> 16) % (i + 1)]);
        }
        std::vector<SCGObject> moved;
        byMoves.VisitObjects([&](const SCGObject& o) { moved.push_back(o); });
        for (std::size_t rank = 0; rank < n; ++rank)
            ASSERT_TRUE(byMoves.SetObjectIndex(moved[permutation[rank]], static_cast<int>(rank)));
        const std::vector<const gobject*> before = ListOf(atOnce);
        std::vector<const gobject*> wanted(n);
        for (std::size_t rank = 0; rank < n; ++rank)
            wanted[rank] = before[permutation[rank]];
        ASSERT_TRUE(atOnce.SetObjectOrder(wanted));
        const std::vector<const gobject*> a = ListOf(atOnce), b = ListOf(byMoves);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(made.at(a[i]), made.at(b[i])) << "trial " << trial << ", place " << i;
    }
    const std::vector<const gobject*> kept = ListOf(atOnce);
    std::vector<const gobject*> repeated = kept;
    repeated[1] = repeated[0];
    std::vector<const gobject*> shorter(kept.begin() + 1, kept.end());
    std::vector<const gobject*> foreign = kept;
    foreign[2] = ListOf(byMoves)[2];
    for (const auto& bad : {repeated, shorter, foreign}) {
        EXPECT_FALSE(atOnce.SetObjectOrder(bad));
        EXPECT_EQ(ListOf(atOnce), kept);
    }
}
