// Measuring arcs and shapes through the document: one step under the label
// the shape names, the existing measurement answered with no step, refused
// items changing nothing, and the exact value agreeing with the numeric one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "DocOpsTestSupport.h"
#include "MechanicsTestSupport.h"
#include "items/vxArc.h"
#include "items/vxCurveMeasures.h"
#include "items/vxEquation.h"
#include "items/vxPolygon.h"
#include "symbolic/layout/MUIObject.h"
#include "TestSeed.h"
#include "engine/symobjects/SymGNgon.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymExpression.h"

namespace {

using ops::History;
using standin::LastStepName;

// Takes the scalar by value and detaches it with MakeUnique before the numbers are recomputed, so
// that reevaluating here leaves the expression the caller still holds alone. ExpectValue uses it
// to turn an exact form into a double.
double Number(SymScalar s)
{
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// A right triangle (0,0), (3,0), (0,4) as a polygon; the circle about the
// origin through (2,0) with points on it at 0 and 90 degrees and the arc
// between them; a square n-gon about (10,0) through (12,0); an ellipse with
// foci (0,0) and (3,0) through (0,4).
struct Figure {
    // Declared before the items because members are destroyed in reverse order: the item handles
    // are let go first and the document last.
    vxDoc doc;
    vxItemShared o, x3, y4, rim, top, triangle, circle, arc, ngon, conic;
    Figure()
    {
        o = ops::AddPoint(doc, 0, 0), x3 = ops::AddPoint(doc, 3, 0), y4 = ops::AddPoint(doc, 0, 4);
        // The document's own call wants engine objects rather than items and answers with a weak
        // handle. It is locked at once, so the fixture keeps the polygon alive for the tests.
        triangle = doc.AddPolygonFromVertices({o->GetEngineObject(), x3->GetEngineObject(), y4->GetEngineObject()}, {})
                       .lock();
        rim = ops::AddPoint(doc, 2, 0);
        circle = ops::AddCircle(doc, o, rim);
        top = ops::AddPoint(doc, 0, 2);
        FigureEngine& f = *doc.GetFigureEngine();
        {
            // The arc, the n-gon and the conic are built on the engine and wrapped in items by
            // hand, so each needs its own undo scope with a Commit. These steps, like those of the
            // points, land in the history before a test starts, which is why the tests compare
            // Steps() with a count taken after construction and not with zero.
            vxDocUndo undo(&doc, "Add Arc");
            bool ok = false;
            // The end point is tied to the circle before the arc is made from it. The point
            // already sits at (0,2), which is on the circle of radius 2, so the tie has nothing to
            // move.
            f.AddIncidence(top->GetEngineObject(), circle->GetEngineObject(), ok);
            const SCGObject a = f.AddArc(circle->GetEngineObject(), ok);
            // Index 0 gives the start of the arc and -1 its end, in the same order as rim and top
            // are handed to vxArc below. From 0 to 90 degrees at radius 2 the length is 2 * pi/2 =
            // pi, the value the arc case expects; the rest of the circle would give 3 pi.
            f.AddCurveApproximationPoint(rim->GetEngineObject(), a, 0);
            f.AddCurveApproximationPoint(top->GetEngineObject(), a, -1);
            arc = std::make_shared<vxArc>(a, circle, rim, top);
            doc.AddItem(arc);
            undo.Commit();
        }
        const vxItemShared centre = ops::AddPoint(doc, 10, 0), corner = ops::AddPoint(doc, 12, 0);
        {
            vxDocUndo undo(&doc, "Add N-gon");
            bool ok = false;
            const SCGObject n =
                f.AddNgon(centre->GetEngineObject(), corner->GetEngineObject(), SymScalar::ConstructInt(4), ok);
            ngon = std::make_shared<vxNgon>(n, SCGObject(), SymScalar::ConstructInt(4), vxItemWeak(), vxItemWeak());
            doc.AddItem(ngon);
            undo.Commit();
        }
        {
            vxDocUndo undo(&doc, "Add Conic");
            // The last argument chooses the kind of central conic: 0 gives the ellipse here, and
            // the hyperbola case further down passes 1.
            conic = MakeConic(f.AddCentralConic(o->GetEngineObject(), x3->GetEngineObject(),
                                                         y4->GetEngineObject(), 0));
            doc.AddItem(conic);
            undo.Commit();
        }
        // Comes after all the direct engine calls, so that the measurements start from a figure
        // whose constraints have been worked out together.
        f.ResolveConstraints();
    }
    int Steps() { return History(doc).GetCount(); }
};

// The measurement's exact value from the engine, its numeric value, and
// the value the figure's construction gives.
void ExpectValue(Figure& f, const vxItemShared& made, double expected, const char* what)
{
    // The ASSERT lines leave only this helper, not the calling test. They still keep the lines
    // after them from using a null item or an empty value.
    auto* value = dynamic_cast<vxValueItem*>(made.get());
    ASSERT_NE(value, nullptr) << what;
    // The tolerance is relative for values above 1 and absolute below: an area of 6 may be off by
    // 6e-9, while an expected 0.5 would still be allowed 1e-9.
    EXPECT_NEAR(value->ComputeRealValue().value, expected, 1e-9 * std::max(1.0, expected)) << what;
    vxValue exact;
    ASSERT_TRUE(value->MeasureSymbolic(*f.doc.GetFigureEngine(), exact)) << what;
    EXPECT_NEAR(Number(exact.GetExpression(0).AsSymScalar()), expected, 1e-9 * std::max(1.0, expected)) << what;
}

TEST(CurveMeasureOperations, EachShapeNamesItsStepAndTheValueIsExact)
{
    struct Case {
        const char* label;
        std::function<vxItemWeak(Figure&)> run;
        double value; // NAN: not compared
    };
    // The other values follow from the fixture. The triangle has sides 3, 4 and 5, so area 6 and
    // perimeter 12. The circle has radius 2, so its area pi * 2^2 and its circumference 2 * pi * 2
    // are both 4 pi. The square has corners 2 from its centre, so its side is 2 sqrt(2), its area
    // 8 and its perimeter 8 sqrt(2).
    const double pi = std::acos(-1.0);
    // The ellipse: foci 3 apart, 4 + 5 = 9 the sum of distances, so the
    // semi-axes 9/2 and sqrt(81/4 - 9/4) = sqrt(18).
    const Case cases[] = {
        {"Add Polygon Area Measure", [](Figure& f) { return f.doc.AddAreaMeasure(f.triangle, 0, nullptr, nullptr, false); }, 6.0},
        {"Add Circle Area Measure", [](Figure& f) { return f.doc.AddAreaMeasure(f.circle, 0, nullptr, nullptr, false); }, 4.0 * pi},
        {"Add Ngon Area Measure", [](Figure& f) { return f.doc.AddAreaMeasure(f.ngon, 0, nullptr, nullptr, false); }, 8.0},
        {"Add Conic Area Measure", [](Figure& f) { return f.doc.AddAreaMeasure(f.conic, 0, nullptr, nullptr, false); },
         pi * 4.5 * std::sqrt(18.0)},
        {"Add Polygon Perimeter Measure",
         [](Figure& f) { return f.doc.AddPerimeterMeasure(f.triangle, 0, nullptr, nullptr, false); }, 12.0},
        {"Add Circle Perimeter Measure",
         [](Figure& f) { return f.doc.AddPerimeterMeasure(f.circle, 0, nullptr, nullptr, false); }, 4.0 * pi},
        {"Add Ngon Perimeter Measure",
         [](Figure& f) { return f.doc.AddPerimeterMeasure(f.ngon, 0, nullptr, nullptr, false); }, 8.0 * std::sqrt(2.0)},
        {"Add Arc Distance Measure",
         [](Figure& f) { return f.doc.AddArcDistanceMeasure(f.arc, 0, nullptr, nullptr, false); }, pi},
        {"Add Arc Distance Measure", [](Figure& f) { return f.doc.AddArcDistanceAnnotation(f.arc, MUIStringHandleEmpty()); },
         NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new figure for each case, since a measurement that already exists is answered without
        // a step. In a shared figure the last case would get back the arc length made by the case
        // before it, and the step count would stay put.
        Figure f;
        const int steps = f.Steps();
        const vxItemShared made = c.run(f).lock();
        ASSERT_TRUE(made);
        EXPECT_TRUE(standin::InDocument(f.doc, made));
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(LastStepName(f.doc), c.label);
        // A depth of zero after the call shows that no undo scope was left open by it.
        EXPECT_EQ(f.doc.GetUndoDepth(), 0);
        // NaN has to be tested with isnan, as it compares unequal to everything, itself included.
        if (!std::isnan(c.value))
            ExpectValue(f, made, c.value, c.label);
    }
}

TEST(CurveMeasureOperations, AnExistingMeasurementIsAnsweredWithNoStep)
{
    Figure f;
    const vxItemWeak area = f.doc.AddAreaMeasure(f.circle, 0, nullptr, nullptr, false);
    // Made with type 1 and asked for again with type 0 below, while the area and the arc length go
    // from 0 to 1. The match must therefore rest on the item and the quantity, not on the type.
    const vxItemWeak perimeter = f.doc.AddPerimeterMeasure(f.triangle, 1, nullptr, nullptr, false);
    const vxItemWeak length = f.doc.AddArcDistanceMeasure(f.arc, 0, nullptr, nullptr, false);
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    struct Case {
        const char* what;
        vxItemWeak got, expected;
    };
    // The calls run while this array is being filled, in the order written, so by the time the
    // loop starts all the repeated requests have been made. One comparison of steps and dump after
    // the loop then covers them together.
    const Case cases[] = {
        {"area again, other type", f.doc.AddAreaMeasure(f.circle, 1, nullptr, nullptr, false), area},
        {"perimeter again", f.doc.AddPerimeterMeasure(f.triangle, 0, nullptr, nullptr, false), perimeter},
        {"arc length measured again", f.doc.AddArcDistanceMeasure(f.arc, 1, nullptr, nullptr, false), length},
        {"arc length annotated over the measure", f.doc.AddArcDistanceAnnotation(f.arc, MUIStringHandleEmpty()), length},
    };
    for (const Case& c : cases) {
        // Needed beside the comparison below: two expired handles both lock to null and would
        // count as equal.
        EXPECT_FALSE(c.got.expired()) << c.what;
        EXPECT_EQ(c.got.lock(), c.expected.lock()) << c.what;
    }
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(CanonicalDump(f.doc), dump);
    // An area is no perimeter: the circle's perimeter is a new item.
    EXPECT_NE(f.doc.AddPerimeterMeasure(f.circle, 0, nullptr, nullptr, false).lock(), area.lock());
}

TEST(CurveMeasureOperations, RefusedItemsChangeNothingAndRecordNoStep)
{
    Figure f;
    vxItemWeak expired;
    {
        // A second item over the same engine circle, released at the end of this block. The handle
        // left behind is expired although the engine circle itself lives on in the figure, so a
        // refusal has to come from the handle.
        const auto gone = std::make_shared<vxCircle>(f.circle->GetEngineObject());
        expired = gone;
    }
    // Of the right type but with a null engine object, and not added to the document. It tells a
    // check of the engine object apart from a check of the item's type, which the circle cases
    // cover.
    const vxItemShared engineless = std::make_shared<vxArc>(SCGObject(), f.circle, f.rim, f.top);
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    struct Case {
        const char* what;
        std::function<vxItemWeak()> run;
    };
    // Kept as lambdas so that each request runs inside the loop and a stray step is blamed on the
    // right case. Some refusals concern the pairing and not the item: the same conic has an area
    // in the first test but is given no perimeter, and the arc has a length but no area.
    const Case cases[] = {
        {"area of an expired circle", [&] { return f.doc.AddAreaMeasure(expired, 0, nullptr, nullptr, false); }},
        {"area of a point", [&] { return f.doc.AddAreaMeasure(f.o, 0, nullptr, nullptr, false); }},
        {"area of an arc", [&] { return f.doc.AddAreaMeasure(f.arc, 0, nullptr, nullptr, false); }},
        {"perimeter of a conic", [&] { return f.doc.AddPerimeterMeasure(f.conic, 0, nullptr, nullptr, false); }},
        {"perimeter of a point", [&] { return f.doc.AddPerimeterMeasure(f.o, 0, nullptr, nullptr, false); }},
        {"perimeter of an expired circle", [&] { return f.doc.AddPerimeterMeasure(expired, 0, nullptr, nullptr, false); }},
        {"arc length of a circle", [&] { return f.doc.AddArcDistanceMeasure(f.circle, 0, nullptr, nullptr, false); }},
        {"arc length of an engine-less arc",
         [&] { return f.doc.AddArcDistanceMeasure(engineless, 0, nullptr, nullptr, false); }},
        {"arc annotation of a circle", [&] { return f.doc.AddArcDistanceAnnotation(f.circle, MUIStringHandleEmpty()); }},
        {"arc annotation of an expired item", [&] { return f.doc.AddArcDistanceAnnotation(expired, MUIStringHandleEmpty()); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.run().expired()) << c.what;
        EXPECT_EQ(f.Steps(), steps) << c.what;
        EXPECT_EQ(f.doc.GetUndoDepth(), 0) << c.what;
    }
    EXPECT_EQ(CanonicalDump(f.doc), dump);
}

TEST(CurveMeasureOperations, EquationsOfCurvesAreMeasuredOnceAndPointsHaveNone)
{
    Figure f;
    // The hypotenuse of the triangle, added before the loop takes its first step count, so its own
    // step isn't mistaken for that of a measurement.
    const vxItemShared side = standin::AddSegmentItem(f.doc, f.x3, f.y4);
    struct Case {
        const char* what;
        vxItemShared curve;
    };
    const Case cases[] = {{"segment", side}, {"circle", f.circle}, {"conic", f.conic}};
    for (const Case& c : cases) {
        // Taken anew in each round, since every accepted curve leaves one more step behind.
        const int steps = f.Steps();
        const vxItemShared made =
            f.doc.AddEquationMeasure(c.curve, vxEquation::kImplicit, 0, nullptr, nullptr, false).lock();
        ASSERT_TRUE(made) << c.what;
        EXPECT_NE(dynamic_cast<vxEquationMeasure*>(made.get()), nullptr) << c.what;
        EXPECT_EQ(f.Steps(), steps + 1) << c.what;
        EXPECT_EQ(LastStepName(f.doc), "Add Equation Measure") << c.what;
        // Asked again, the same kind answers it with no step; another kind is new.
        const std::string dump = CanonicalDump(f.doc);
        // Only the type differs from the first request, 1 in place of 0, and the very same item
        // must come back.
        EXPECT_EQ(f.doc.AddEquationMeasure(c.curve, vxEquation::kImplicit, 1, nullptr, nullptr, false).lock(), made)
            << c.what;
        EXPECT_EQ(f.Steps(), steps + 1) << c.what;
        EXPECT_EQ(CanonicalDump(f.doc), dump) << c.what;
    }
    // A fresh baseline, because the loop above has added three measurements.
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    for (const vxItemShared& refused : {f.o, f.triangle, f.arc}) {
        EXPECT_TRUE(f.doc.AddEquationMeasure(refused, vxEquation::kImplicit, 0, nullptr, nullptr, false).expired())
            << refused->GetTypeName();
        EXPECT_EQ(f.Steps(), steps);
    }
    EXPECT_EQ(CanonicalDump(f.doc), dump);
}

// The undo snapshot carries area and perimeter measurements: written and
// read through the figure text.
TEST(CurveMeasureOperations, UndoAndRedoGiveTheDumpsBack)
{
    vxDoc doc;
    const vxItemShared o = ops::AddPoint(doc, 0, 0), rim = ops::AddPoint(doc, 2, 1);
    const vxItemShared circle = ops::AddCircle(doc, o, rim);
    const std::string before = CanonicalDump(doc);
    ASSERT_FALSE(doc.AddAreaMeasure(circle, 0, nullptr, nullptr, true).expired());
    ASSERT_FALSE(doc.AddPerimeterMeasure(circle, 1, nullptr, nullptr, false).expired());
    const std::string after = CanonicalDump(doc);
    // Two undos for two measurements, each of which is a step of its own. Both are then redone, so
    // the dumps compare the states at either end and not the one between them.
    History(doc).Undo();
    History(doc).Undo();
    EXPECT_EQ(CanonicalDump(doc), before);
    History(doc).Redo();
    History(doc).Redo();
    EXPECT_EQ(CanonicalDump(doc), after);
}

// Conics whose exact form comes from free points: the foci and the rim point
// free and five points tied on, or a parabola with four. Their exact
// equation is large; the background simplification must still finish (it
// ran for minutes) and give the equation the drawing shows: zero at every
// tied point and a fixed multiple of the numeric equation at random places.
TEST(CurveMeasureOperations, ExactEquationsOfConicsOnFreePointsArriveAndAgreeWithTheDrawing)
{
    struct Case {
        const char* what;
        std::function<vxItemShared(vxDoc&)> conic;
        // Starting places only. Tying a point on may move it or the conic, so the check at the end
        // reads the positions back from the items.
        std::vector<s_point> tied;
    };
    const Case cases[] = {
        {"ellipse through five points",
         [](vxDoc& d) {
             return d.AddCentralConic(ops::AddPoint(d, -1.5, 0.2), ops::AddPoint(d, 1.6, -0.1),
                                      ops::AddPoint(d, 0.1, 2.4), 0).lock();
         },
         {{3.1, 0.4}, {0.7, 2.3}, {-2.6, 1.2}, {-1.9, -1.7}, {1.3, -2.1}}},
        {"hyperbola through five points",
         [](vxDoc& d) {
             return d.AddCentralConic(ops::AddPoint(d, -3.5, 0.2), ops::AddPoint(d, 3.6, -0.1),
                                      ops::AddPoint(d, 1.1, 0.4), 1).lock();
         },
         {{3.1, 0.4}, {0.7, 2.3}, {-2.6, 1.2}, {-1.9, -1.7}, {1.3, -2.1}}},
        {"parabola through four points",
         [](vxDoc& d) { return d.AddParabola(ops::AddPoint(d, 0.3, -0.2), ops::AddPoint(d, 0.5, 1.1)).lock(); },
         {{-2.1, 3.3}, {2.4, 2.9}, {-0.8, 0.4}, {1.2, 0.7}}},
    };
    // The seed is printed so that the random places of a failing run can be produced again.
    const unsigned seed = TestSeed(5151);
    std::printf("conic equation seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> place(-4.0, 4.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        const vxItemShared conic = c.conic(doc);
        ASSERT_TRUE(conic);
        std::vector<vxItemShared> points;
        for (const s_point& p : c.tied) {
            points.push_back(ops::AddPoint(doc, p.x.value, p.y.value));
            ASSERT_FALSE(doc.AddIncidence(points.back(), conic).expired());
        }
        const vxItemShared measure =
            doc.AddEquationMeasure(conic, vxEquation::kImplicit, 0, nullptr, nullptr, false).lock();
        ASSERT_TRUE(measure);
        // The exact equation is simplified in the background, so the test has to wait for the
        // worker before it can read anything from the measurement.
        const vxResult r = mech::WaitForResult(doc, measure);
        ASSERT_EQ(r.status, vxResultComplete);
        // A result flagged as too big still counts as having arrived, which the status check above
        // has settled. The comparison with the drawing is left out for it.
        if (r.settings.tooBig)
            continue;
        const SymScalar exact = r.latest.GetExpression(0).AsSymScalar();
        ASSERT_FALSE(exact.IsNull());
        SymScalar numeric;
        ASSERT_TRUE(doc.GetFigureEngine()->ImplicitCurveEquation(conic->GetEngineObject(), numeric, false, false));
        // X and Y as each form names them; every other variable keeps the
        // drawing's value.
        auto at = [](const SymScalar& e, double x, double y) {
            SymScalarList found;
            e.CollectVariablesDeep(found, false);
            std::vector<SymScalar> variables;
            std::vector<SCReal> values;
            for (const SymScalar* v : found)
                if (v->ToLinearText() == u"X" || v->ToLinearText() == u"Y") {
                    variables.push_back(*v);
                    values.push_back(SCReal(v->ToLinearText() == u"X" ? x : y));
                }
            EXPECT_EQ(variables.size(), 2u);
            return e.EvaluateAtMany(variables.data(), values.data(), static_cast<int>(variables.size())).value;
        };
        // An implicit equation is fixed only up to a constant factor, so the two forms can't be
        // compared directly. The first place sets the factor and the other seven must repeat it:
        // if the exact form is twice the numeric one at the first place, it must be twice at the
        // rest.
        double ratio = std::nan("");
        for (int i = 0; i < 8; ++i) {
            const double x = place(rng), y = place(rng);
            const double n = at(numeric, x, y), e = at(exact, x, y);
            // Guards the division below. A place almost on the curve makes the numeric form nearly
            // zero, and the quotient would then be mostly rounding error.
            ASSERT_GT(std::fabs(n), 1e-6) << x << ", " << y;
            if (std::isnan(ratio))
                ratio = e / n;
            EXPECT_NEAR(e / n, ratio, 1e-7 * std::fabs(ratio)) << x << ", " << y;
        }
        for (const vxItemShared& p : points) {
            const s_point q = std::static_pointer_cast<vxPoint>(p)->GetPosition();
            // Dividing by the ratio brings the exact form to the scale of the numeric one, so the
            // tolerance means the same whatever factor the exact equation carries.
            EXPECT_NEAR(at(exact, q.x.value, q.y.value) / ratio, 0.0, 1e-7)
                << q.x.value << ", " << q.y.value;
        }
    }
}

} // namespace

namespace {

// The measured value at a's value a (every variable it holds is a).
double AtSide(const SymScalar& x, double a)
{
    SymScalarList found;
    x.CollectVariablesDeep(found, false);
    std::vector<SymScalar> variables;
    std::vector<SCReal> at;
    for (const SymScalar* v : found) {
        if (v->ToLinearText() != u"a")
            return std::nan("");
        variables.push_back(*v);
        at.push_back(SCReal(a));
    }
    return x.EvaluateAtMany(variables.data(), at.data(), static_cast<int>(variables.size())).value;
}

// What a measurement item shows: the background worker's five passes at the
// items' default limits and substitution.
SymScalar Shown(const SymScalar& x)
{
    SymExpression e(x);
    for (int pass = 0; pass < 5; ++pass) {
        SymExpression unique = e;
        unique.GetObject()->MakeUnique();
        e = unique.SimplifyPass(75, 525, 256, pass);
    }
    return e.AsSymScalar();
}

}  // namespace

// A regular hexagon made as a user makes it: the n-gon about a centre
// through its first vertex, that vertex pinned by its coordinates, and the
// side to the next vertex (or the first vertex's coordinates) given as a.
// Its area and perimeter measured through the document are 3 sqrt(3)/2 a^2
// and 6 a at every a, and what the items show stays within four times the
// size of those forms.
TEST(CurveMeasureOperations, APinnedHexagonOfSideAShowsItsTextbookAreaAndPerimeter)
{
    const unsigned seed = TestSeed(20261219u);
    std::printf("seed %u\n%-48s %6s %6s %6s\n", seed, "hexagon: result", "raw", "shown", "closed");
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> side(1.0, 3.0);
    const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.0));
    // This tree and the perimeter below serve only for their node counts, as the yardstick for
    // size. The expected numbers are computed in plain doubles further down, so the value 1.0
    // given to a doesn't enter the checks.
    const SymScalar area = SymDivide(SymMultiply(SymMultiply(SymScalar::ConstructInt(3), SymSqrt(SymScalar::ConstructInt(3))),
                                                 SymPower(a, SymScalar::ConstructInt(2))),
                                     SymScalar::ConstructInt(2));
    const SymScalar perimeter = SymMultiply(SymScalar::ConstructInt(6), a);
    struct Case {
        const char* what;
        const char16_t* vertex;  // the first vertex's coordinates
        // When false, the centre sits at the origin and the vertex at (a, 0), so a is the
        // circumradius. In a regular hexagon that equals the side, which lets all three cases
        // share the same closed forms: at a = 2 the area is 6 sqrt(3), about 10.39, and the
        // perimeter 12.
        bool sideToNext;         // else the centre is pinned at the origin
    };
    const Case cases[] = {
        {"vertex at (1, 2), side a", u"(1, 2)", true},
        {"vertex at the origin, side a", u"(0, 0)", true},
        {"centre at the origin, vertex (a, 0)", u"(a, 0)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        const vxItemShared centre = doc.AddPointAtPosition(s_point(0, 0), SCReal(0)).lock();
        const vxItemShared first = doc.AddPointAtPosition(s_point(1, 0), SCReal(0)).lock();
        const vxItemShared hexagon = doc.AddNgon(centre, first, SymScalar::ConstructInt(6), {}).lock();
        ASSERT_TRUE(hexagon);
        ASSERT_TRUE(doc.AddCoordinateConstraint(first, vxValue::ConstructFromText(c.vertex, 0)).lock());
        if (c.sideToNext) {
            const auto* ngon = static_cast<const SymGNgon*>(hexagon->GetEngineObject().Get());
            // Only the centre and the first vertex were added as points here, so the neighbour is
            // reached through the engine's n-gon. The distance constraint takes items, hence the
            // lookup from engine object to document item.
            const vxItemShared next = doc.FindItemForObject(SCGObject(ngon->CollectVertexPoints()[1]), true).lock();
            ASSERT_TRUE(next);
            ASSERT_TRUE(doc.AddDistanceConstraint(first, next, vxValue::ConstructFromText(u"a", 0)).lock());
        } else {
            ASSERT_TRUE(doc.AddCoordinateConstraint(centre, vxValue::ConstructFromText(u"(0, 0)", 0)).lock());
        }
        for (const bool ofArea : {true, false}) {
            const vxItemShared made = ofArea ? doc.AddAreaMeasure(hexagon, 0, nullptr, nullptr, false).lock()
                                             : doc.AddPerimeterMeasure(hexagon, 0, nullptr, nullptr, false).lock();
            ASSERT_TRUE(made);
            vxValue exact;
            // The cast to a reference throws if the item is no value item, so a wrong type ends
            // the test there without a separate null check.
            ASSERT_TRUE(dynamic_cast<vxValueItem&>(*made).MeasureSymbolic(*doc.GetFigureEngine(), exact));
            const SymScalar raw = exact.GetExpression(0).AsSymScalar(), shown = Shown(raw);
            const SymScalar& closed = ofArea ? area : perimeter;
            std::printf("%-48s %6d %6d %6d\n", (std::string(c.what) + (ofArea ? ": area" : ": perimeter")).c_str(),
                        raw.NodeCount(), shown.NodeCount(), closed.NodeCount());
            // Equal values alone wouldn't show that the simplification did its work; a sprawling
            // but correct form is caught by its size.
            EXPECT_LE(shown.NodeCount(), 4 * closed.NodeCount()) << wide_string_detail::ToUtf8(shown.ToLinearText());
            // The pinned directions of 0 fold where they are built and where
            // the placement's values are put in.
            const std::string rawText = wide_string_detail::ToUtf8(raw.ToLinearText());
            // Searched in the raw text, since the simplification could fold such terms itself and
            // hide that the engine had left them in.
            EXPECT_EQ(rawText.find("sin(0)"), std::string::npos);
            EXPECT_EQ(rawText.find("cos(0)"), std::string::npos);
            for (int i = 0; i < 6; ++i) {
                // Random sides test the result as a function of a, where a form that is right only
                // at the drawn size would fail.
                const double at = side(random);
                const double want = ofArea ? 1.5 * std::sqrt(3.0) * at * at : 6 * at;
                EXPECT_NEAR(AtSide(shown, at), want, 1e-9 * want) << wide_string_detail::ToUtf8(shown.ToLinearText()) << " at a = " << at;
                // Checking the raw form as well tells where a fault lies: if both fail the
                // engine's measurement is wrong, if only the shown one fails the simplification
                // changed the value.
                EXPECT_NEAR(AtSide(raw, at), want, 1e-9 * want) << "raw, at a = " << at;
            }
        }
    }
}
