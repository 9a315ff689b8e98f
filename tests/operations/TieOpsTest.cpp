// Angle bisectors, proportional points, equations imposed on curves and
// function graphs, parallel classes, parallel lines and the transformation
// tools through the document's operations: one step under each label, an
// existing relation answered, the tied figure checked with plain numeric
// geometry, typed equations that cannot be read or are not of the curve's
// kind refused with a message, and refused input leaving no step and the
// figure as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include <wx/log.h>

#include "DocOpsTestSupport.h"
#include "operations/vxItemManagers.h"
#include "document/vxDocItemRemover.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Vertices.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxPointProportional.h"
#include "items/vxTransform.h"
#include "numeric/LinePlacement.h"
#include "numeric/transform.h"

namespace {

using ops::History;
using standin::LastStepName;

// The text goes in as a user would type it, so cases can cover input that does not parse as well
// as input that does.
vxValue Typed(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

// Returns a copy of the point's position as it stands now. After an operation that may move the
// point, call it again instead of keeping an earlier result.
s_point At(const vxItemShared& point) { return point->GetEngineObject()->as_point(); }
// The cast gives null for an item that is no vxLine and the result is dereferenced unchecked, so
// pass segments or infinite lines, not points, circles or conics.
s_line LineOf(const vxItemShared& item) { return std::dynamic_pointer_cast<vxLine>(item)->GetNumericLine(); }
// The point's signed distance from the line.
double Off(const s_line& l, const s_point& p)
{
    // Dividing by the normal's length makes the result a true distance whatever scale the line
    // equation has. For y = 2 held as normal (0, 1) and constant -2, the point (0, 5) gives 3. The
    // sign depends on which way the normal points, and a zero normal has no meaningful result.
    return (l.normal.x.value * p.x.value + l.normal.y.value * p.y.value + l.constant.value) /
           std::hypot(l.normal.x.value, l.normal.y.value);
}
// The sine of the angle between two lines' normals: 0 for parallel lines.
double Sin(const s_line& a, const s_line& b)
{
    // This is the cross product of the normals over their lengths. Turning one normal round flips
    // the sign, so a caller that wants a threshold takes the absolute value, while a test against
    // 0 can use it as it is.
    return (a.normal.x.value * b.normal.y.value - a.normal.y.value * b.normal.x.value) /
           (std::hypot(a.normal.x.value, a.normal.y.value) * std::hypot(b.normal.x.value, b.normal.y.value));
}
// The cosine of the angle between the normals: 0 for perpendicular lines, and 1 or -1 for parallel
// ones depending on how the normals point. Comparing two of these angles therefore needs absolute
// values.
double Cos(const s_line& a, const s_line& b)
{
    return (a.normal.x.value * b.normal.x.value + a.normal.y.value * b.normal.y.value) /
           (std::hypot(a.normal.x.value, a.normal.y.value) * std::hypot(b.normal.x.value, b.normal.y.value));
}

using standin::Warnings;

// Points A (0, 0), B (4, 1), C (1, 3), D (-2, 5), E (6, 4), F (7, -1);
// segments AB, BC, CD, EF; the circle about A through C; the line y = 2;
// the conic with foci A and B through C.
struct Figure {
    // Declared before the items so that it is destroyed after them: members go in reverse order,
    // and the shared pointers below are released while the document still exists.
    vxDoc doc;
    vxItemShared a, b, c, d, e, f, ab, bc, cd, ef, circle, horizontal, conic;
    Figure()
    {
        a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 1), c = ops::AddPoint(doc, 1, 3);
        d = ops::AddPoint(doc, -2, 5), e = ops::AddPoint(doc, 6, 4), f = ops::AddPoint(doc, 7, -1);
        ab = standin::AddSegmentItem(doc, a, b), bc = standin::AddSegmentItem(doc, b, c);
        cd = standin::AddSegmentItem(doc, c, d), ef = standin::AddSegmentItem(doc, e, f);
        circle = ops::AddCircle(doc, a, c);
        // Normal (0, 1) with constant -2 reads 0 x + 1 y - 2 = 0, which is y = 2. The operation
        // answers a weak pointer, and locking it here keeps the item in a shared one.
        horizontal = doc.AddLineInfinite(s_line(s_vector(0, 1), -2), {}).lock();
        // The conic is built straight in the engine and then wrapped in an item, so this code
        // opens and commits the undo step itself.
        vxDocUndo undo(&doc, "Add Conic");
        // D and E are passed as the foci and F as the point on the curve. The conic's equation
        // check relies on this order when it reads the three points back.
        const SCGObject made = doc.GetFigureEngine()->AddCentralConic(d->GetEngineObject(), e->GetEngineObject(),
                                                                      f->GetEngineObject(), 0);
        conic = doc.AddItem(MakeConic(made));
        undo.Commit();
    }
    // Building the figure records steps of its own, so tests compare this count with one taken
    // after construction and never with a fixed number.
    int Steps() { return History(doc).GetCount(); }
    // The graph of y = 3 x.
    vxItemShared AddGraph()
    {
        // The kind and the range keep their defaults here. The first field is the variable and the
        // second the expression in it.
        vxDoc::FunctionRecord record;
        record.first = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
        // The expression is built from the same variable object stored in the first field, so the
        // graph's formula refers to the graph's own variable.
        record.second = SymMultiply(SymScalar::ConstructInt(3), record.first);
        return doc.AddFunction(record).lock();
    }
};

// Every case gets a fresh figure, so the order of the table does not matter. The operation runs
// twice on that figure: the first call must make the item and one step, the second must find that
// same item.
TEST(TieOperations, EachRecordsOneStepUnderItsLabelAndTiesTheFigure)
{
    struct Case {
        const char* label;
        // Takes the figure as a parameter and captures nothing, so the loop can call it again on
        // the same figure to test the repeated request.
        std::function<vxItemWeak(Figure&)> run;
        std::function<void(Figure&)> check;
    };
    const Case cases[] = {
        {"Add Point Proportionality",
         [](Figure& f) { return f.doc.AddPointProportionality(f.ab, f.d, Typed(u"1/4")); },
         [](Figure& f) {
             // A value of 1/4 weights the first end by 0.75 and the second by 0.25. With A at (0,
             // 0) and B at (4, 1) that is (1, 0.25). The ends are read after the operation, so the
             // check also holds if solving moved them.
             EXPECT_NEAR(At(f.d).x.value, 0.75 * At(f.a).x.value + 0.25 * At(f.b).x.value, 1e-9);
             EXPECT_NEAR(At(f.d).y.value, 0.75 * At(f.a).y.value + 0.25 * At(f.b).y.value, 1e-9);
         }},
        {"Add Equation Constraint",
         [](Figure& f) { return f.doc.AddEquationConstraint(f.horizontal, vxEquation::kImplicit, Typed(u"y=2*x+1")); },
         [](Figure& f) {
             // Two distinct points fix a line. Both lie on y = 2 x + 1, since 2 * 0 + 1 = 1 and 2
             // * (-3) + 1 = -5.
             EXPECT_NEAR(Off(LineOf(f.horizontal), s_point(0, 1)), 0, 1e-9);
             EXPECT_NEAR(Off(LineOf(f.horizontal), s_point(-3, -5)), 0, 1e-9);
         }},
        {"Add Equation Constraint",
         [](Figure& f) {
             return f.doc.AddEquationConstraint(f.circle, vxEquation::kImplicit, Typed(u"(x-1)^2+(y+2)^2=9"));
         },
         [](Figure& f) {
             // The equation gives the centre (1, -2) and the radius sqrt 9 = 3. The radius is
             // measured from the centre to the rim point, because that point may sit anywhere on
             // the circle.
             const auto* circle = dynamic_cast<vxCircle*>(f.circle.get());
             EXPECT_NEAR(circle->GetCenter().x.value, 1, 1e-9);
             EXPECT_NEAR(circle->GetCenter().y.value, -2, 1e-9);
             const s_point rim = circle->GetRadiusPoint();
             EXPECT_NEAR(std::hypot(rim.x.value - 1, rim.y.value + 2), 3, 1e-9);
         }},
        {"Add Equation Constraint",
         [](Figure& f) { return f.doc.AddEquationConstraint(f.conic, vxEquation::kImplicit, Typed(u"x^2/4+y^2=1")); },
         [](Figure& f) {
             // The ellipse's foci are (±sqrt 3, 0), its point on the curve on it.
             const double r = std::sqrt(3.0);
             // The half axes are 2 and 1, so the foci lie sqrt(4 - 1) from the centre. Which of D
             // and E ends up on the left is left open: the absolute value checks the distance and
             // the sum being 0 checks that they lie on opposite sides.
             EXPECT_NEAR(std::fabs(At(f.d).x.value), r, 1e-9);
             EXPECT_NEAR(At(f.d).x.value + At(f.e).x.value, 0, 1e-9);
             EXPECT_NEAR(At(f.d).y.value, 0, 1e-9);
             EXPECT_NEAR(At(f.e).y.value, 0, 1e-9);
             const s_point p = At(f.f);
             EXPECT_NEAR(p.x.value * p.x.value / 4 + p.y.value * p.y.value, 1, 1e-9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Figure f;
        // Taken after the figure is built, so the difference below counts the tested operation
        // alone.
        const int steps = f.Steps();
        const vxItemShared made = c.run(f).lock();
        // Stops here when nothing was made, since the lines below would otherwise judge a figure
        // that was never tied.
        ASSERT_TRUE(made);
        EXPECT_TRUE(standin::InDocument(f.doc, made));
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(LastStepName(f.doc), c.label);
        // A pending report would mean the new relation conflicted with the figure. The property
        // test below meets that situation and removes the reported item.
        EXPECT_FALSE(f.doc.TakeConstraintAddedReport());
        // Checked before the repeated call, so the geometry is the result of the first call alone.
        c.check(f);
        // Asked again: the same item, no step.
        EXPECT_EQ(c.run(f).lock(), made);
        EXPECT_EQ(f.Steps(), steps + 1);
    }
}

// Random pairs of lines and all four quadrants: the bisector passes through
// where the lines meet, makes equal angles with both, and runs along the
// sum of the quadrant's two arms; the two bisectors of one pair are
// perpendicular.
TEST(TieOperations, AngleBisectorsHalveTheAngleOfTheirQuadrant)
{
    // Printed below so that a failing run can be matched with the random figures it used.
    const unsigned seed = TestSeed(5603u);
    std::printf("angle bisector seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-5, 5);
    int checked = 0;
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vxDoc doc;
        std::vector<vxItemShared> p;
        for (int i = 0; i < 4; ++i)
            p.push_back(ops::AddPoint(doc, u(rng), u(rng)));
        const vxItemShared l1 = standin::AddSegmentItem(doc, p[0], p[1]), l2 = standin::AddSegmentItem(doc, p[2], p[3]);
        // A sine under 0.1 means less than about 6 degrees between the lines. Their crossing could
        // then lie far away, where a tolerance of 1e-9 no longer suits the rounding error. Skipped
        // trials are not counted.
        if (std::fabs(Sin(LineOf(l1), LineOf(l2))) < 0.1)
            continue;
        // The two flags run through all four combinations in four trials: (true, true), (false,
        // true), (true, false), (false, false). Eight trials meet each one twice, less those
        // skipped above.
        const ktAngleQuadrant quadrant(trial % 2 == 0, trial % 4 < 2);
        // Flipping one flag picks the neighbouring angle, whose bisector is the perpendicular one.
        // Flipping both picks the vertically opposite angle, which shares the bisector. For (true,
        // true) these are (false, true) and (false, false).
        const ktAngleQuadrant other(!quadrant.first, quadrant.second);
        std::vector<vxItemShared> bisectors;
        for (const ktAngleQuadrant& q : {quadrant, other}) {
            // A new free line for each quadrant, because the constraint puts this line in place
            // and one line could not follow both bisectors. It is added before the steps are
            // counted.
            const vxItemShared b = doc.AddLineInfinite(s_line(s_vector(u(rng), u(rng)), u(rng)), {}).lock();
            const int steps = History(doc).GetCount();
            const vxItemShared made = doc.AddAngleBisectorConstraint(l1, l2, b, q).lock();
            ASSERT_TRUE(made);
            EXPECT_TRUE(dynamic_cast<vxAngleBisectorConstraint*>(made.get()));
            EXPECT_EQ(History(doc).GetCount(), steps + 1);
            EXPECT_EQ(LastStepName(doc), "Add Angle Bisector Constraint");
            EXPECT_EQ(doc.AddAngleBisectorConstraint(l1, l2, b, q).lock(), made);
            // The vertically opposite angle has the same bisector.
            EXPECT_EQ(doc.AddAngleBisectorConstraint(l1, l2, b, ktAngleQuadrant(!q.first, !q.second)).lock(), made);
            EXPECT_EQ(History(doc).GetCount(), steps + 1);
            bisectors.push_back(b);
        }
        // Read after both constraints are in, so the comparison uses the lines as the solved
        // figure finally has them.
        const s_line a = LineOf(l1), c = LineOf(l2);
        int status = 0;
        const s_point x = IntersectLines(a, c, &status, s_vector(0, 0));
        // The crossing point is used below only if the intersection succeeded, which a status of 0
        // stands for.
        ASSERT_EQ(status, 0);
        for (std::size_t i = 0; i < 2; ++i) {
            const s_line line = LineOf(bisectors[i]);
            EXPECT_NEAR(Off(line, x), 0, 1e-9);
            // Both bisectors of the pair pass this test and the one above it. The check along the
            // arms below is what tells the wanted quadrant from its neighbour.
            EXPECT_NEAR(std::fabs(Cos(line, a)), std::fabs(Cos(line, c)), 1e-9);
            // Along the sum of the quadrant's two arms, as an angle
            // measurement of that quadrant draws them.
            s_vector d1, d2;
            (i == 0 ? quadrant : other).GetOrderedArms(a, c, d1, d2);
            // The sum of two arms of equal length halves the angle between them: (1, 0) and (0, 1)
            // give (1, 1). The sum is stored as a normal, so a cosine of 0 against the bisector's
            // normal means the bisector itself runs along the sum.
            const s_line along(s_vector(d1.x.value + d2.x.value, d1.y.value + d2.y.value), 0);
            EXPECT_NEAR(Cos(line, along), 0, 1e-9);
        }
        EXPECT_NEAR(Cos(LineOf(bisectors[0]), LineOf(bisectors[1])), 0, 1e-9);
        ++checked;
    }
    // Keeps the test from passing emptily when the random lines are too often near parallel: at
    // least five of the eight trials must have been checked.
    EXPECT_GE(checked, 5);
}

// The cases share one figure and run in turn, so each relies on the earlier ones having left it
// untouched. The full dump is compared after each case, which ties a change to the case that
// caused it.
TEST(TieOperations, RefusedInputChangesNothing)
{
    Figure f;
    // Added before the dump and the step count are taken, so the graph belongs to the state that
    // must survive.
    const vxItemShared graph = f.AddGraph();
    ASSERT_TRUE(graph);
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    // These two are named variables because a function equation can rewrite the value it is given,
    // as the renaming test below shows. Keeping the pair in a variable lets the end of this test
    // look at it again.
    vxValue pair = Typed(u"(1,2)");
    vxValue scalar = Typed(u"x^2");
    struct Case {
        const char* what;
        std::function<vxItemWeak()> run;
    };
    const Case cases[] = {
        {"bisector of a circle and a line",
         [&] { return f.doc.AddAngleBisectorConstraint(f.circle, f.ab, f.horizontal, ktAngleQuadrant(true, true)); }},
        {"bisector of a line with itself",
         [&] { return f.doc.AddAngleBisectorConstraint(f.ab, f.ab, f.horizontal, ktAngleQuadrant(true, true)); }},
        {"proportion given as a vector", [&] { return f.doc.AddPointProportionality(f.ab, f.d, Typed(u"(1,2)")); }},
        {"proportion without a value", [&] { return f.doc.AddPointProportionality(f.ab, f.d, vxValue()); }},
        {"proportion of a point on a point", [&] { return f.doc.AddPointProportionality(f.a, f.d, Typed(u"1/2")); }},
        {"proportion of a segment on a segment",
         [&] { return f.doc.AddPointProportionality(f.ab, f.cd, Typed(u"1/2")); }},
        {"equation of a point", [&] { return f.doc.AddEquationConstraint(f.a, 1, Typed(u"x=1")); }},
        {"equation of another kind", [&] { return f.doc.AddEquationConstraint(f.horizontal, 0, Typed(u"y=x")); }},
        {"equation constraint on a graph", [&] { return f.doc.AddEquationConstraint(graph, 1, Typed(u"y=x")); }},
        {"parallel circle", [&] { return f.doc.AddParallelConstraint(f.circle, f.ab, true); }},
        {"parallel line through a segment", [&] { return f.doc.AddParallelLine(f.ab, f.cd); }},
        {"parallel line to a circle", [&] { return f.doc.AddParallelLine(f.circle, f.d); }},
        {"function equation of a segment", [&] { return f.doc.AddFunctionEquationConstraint(f.ab, scalar, 0); }},
        {"graph given a vector", [&] { return f.doc.AddFunctionEquationConstraint(graph, pair, 0); }},
        {"graph given parametric equations", [&] { return f.doc.AddFunctionEquationConstraint(graph, pair, 2); }},
        {"function equation of an unknown kind", [&] { return f.doc.AddFunctionEquationConstraint(graph, scalar, 3); }},
        {"rotation by a vector", [&] { return f.doc.AddRotation({f.d}, f.a, Typed(u"(1,2)")); }},
        {"dilation by a vector", [&] { return f.doc.AddDilation({f.d}, f.a, Typed(u"(1,2)")); }},
    };
    // wxLogNull silences wxWidgets logging until it goes out of scope. The refusals here are
    // judged by their effect on the document, while the next test checks the messages.
    wxLogNull quiet;
    for (const Case& c : cases) {
        EXPECT_TRUE(c.run().expired()) << c.what;
        EXPECT_EQ(f.Steps(), steps) << c.what;
        // A step that was opened and left open by an early return would not appear in the history
        // count, so the open depth is checked separately.
        EXPECT_EQ(f.doc.GetUndoDepth(), 0) << c.what;
        EXPECT_EQ(CanonicalDump(f.doc), dump) << c.what;
    }
    // The refused function equations left the caller's value alone.
    EXPECT_EQ(pair.GetExpression(0).ToText(15), u"(1,2)");
}

// A typed equation that cannot be read, or is no equation of the curve's
// kind, is refused with a message saying why; the figure is left as it was
// and no step is recorded.
TEST(TieOperations, TypedEquationsThatDoNotFitAreRefusedWithAMessage)
{
    struct Case {
        const char* what;
        // Values below 3 index the array of curves in the loop. For 3 and 4, subtracting 3 gives
        // the kind passed to the function equation, 0 or 1.
        int curve;  // 0 line, 1 circle, 2 conic; the Cartesian graph's function equation: 3 Cartesian, 4 polar
        const char16_t* text;
        const char* message;
    };
    // Text that fails to parse gets the same message for every curve, while text that parses but
    // does not fit gets one that depends on the curve. For instance x^2+y^2=-4 parses, but a
    // circle would need a squared radius of -4.
    const Case cases[] = {
        {"unreadable line equation", 0, u"y=2*x+", "The equation could not be read."},
        {"circle equation for a line", 0, u"x^2+y^2=1", "This is not the equation of a line."},
        {"point for a line", 0, u"(1,2)", "This is not the equation of a line."},
        {"line equation for a circle", 1, u"x+y=1", "This is not the equation of a circle."},
        {"circle without real points", 1, u"x^2+y^2=-4", "This is not the equation of a circle."},
        {"unreadable circle equation", 1, u"x^2+(y", "The equation could not be read."},
        {"cubic for a conic", 2, u"x^3+y^2=1", "This is not the equation of a conic."},
        {"unreadable graph equation", 3, u"x^2+*", "The equation could not be read."},
        {"point for a graph", 3, u"(1,2)", "This is not an equation of this curve."},
        {"polar equation for a Cartesian graph", 4, u"2+cos(t)", "This is not an equation of this curve."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new figure for each case, so a change made by one cannot hide in the next one's dump.
        Figure f;
        const vxItemShared graph = f.AddGraph();
        ASSERT_TRUE(graph);
        const std::string dump = CanonicalDump(f.doc);
        const int steps = f.Steps();
        vxValue value = Typed(c.text);
        // Created just before the operation, so the single message expected below comes from this
        // call and not from building the figure.
        Warnings warnings;
        const vxItemShared curves[] = {f.horizontal, f.circle, f.conic};
        // A curve code of 4 calls the function equation with kind 1 on the Cartesian graph, so
        // readable text is still refused because the kind does not match the graph.
        const vxItemWeak made = c.curve < 3 ? f.doc.AddEquationConstraint(curves[c.curve], 1, value)
                                            : f.doc.AddFunctionEquationConstraint(graph, value, c.curve - 3);
        EXPECT_TRUE(made.expired());
        // An assertion and not an expectation, because the next line reads the first message and
        // must not do so from an empty list.
        ASSERT_EQ(warnings.texts.size(), 1u);
        EXPECT_EQ(warnings.texts[0], c.message);
        EXPECT_EQ(f.Steps(), steps);
        EXPECT_EQ(f.doc.GetUndoDepth(), 0);
        EXPECT_EQ(CanonicalDump(f.doc), dump);
    }
}

// A graph y = 3 x given x^2: the graph runs through (u, u^2) and the
// caller's value reads X^2; a second equation for it is refused. A polar
// graph and a parametric curve take their equations in T.
TEST(TieOperations, FunctionEquationsRenameTheVariableAndTieOneEquationPerCurve)
{
    vxDoc doc;
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    // Shared by the polar and the parametric record, which are separate functions that merely use
    // the same variable.
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    vxDoc::FunctionRecord cartesian;
    cartesian.first = x;
    cartesian.second = SymMultiply(SymScalar::ConstructInt(3), x);
    const vxItemShared graph = doc.AddFunction(cartesian).lock();
    vxDoc::FunctionRecord polar;
    // Kind 1 is the polar graph, here the constant radius 1 for t from 0 to 6. The kind must match
    // the one passed with its equation further down.
    polar.kind = 1;
    polar.first = t;
    polar.second = SymScalar::ConstructInt(1);
    polar.start = SCReal(0.0), polar.end = SCReal(6.0);
    const vxItemShared round = doc.AddFunction(polar).lock();
    vxDoc::FunctionRecord parametric;
    // Kind 2 is the parametric curve: the first field is the parameter, the second and third are
    // the coordinates. With t in both it starts as the line y = x, far from the ellipse imposed
    // later.
    parametric.kind = 2;
    parametric.first = t, parametric.second = t, parametric.third = t;
    // The range from -3 to 3 contains the parameters sampled at the end of the test: -1, 0.5 and
    // 2.5.
    parametric.start = SCReal(-3.0), parametric.end = SCReal(3.0);
    const vxItemShared curve = doc.AddFunction(parametric).lock();
    ASSERT_TRUE(graph && round && curve);

    // Counted once all three curves exist, so later comparisons count equations only.
    const int steps = History(doc).GetCount();
    vxValue value = Typed(u"x^2");
    const vxItemShared first = doc.AddFunctionEquationConstraint(graph, value, 0).lock();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dynamic_cast<vxCartesianFunctionEquationConstraint*>(first.get()));
    EXPECT_EQ(LastStepName(doc), "Add Function Equation Constraint");
    // The expected text is made by parsing X^2 and printing it in the same way, so the test does
    // not depend on how the printer writes a power.
    EXPECT_EQ(value.GetExpression(0).ToText(15), Typed(u"X^2").GetExpression(0).ToText(15));
    const auto* g = dynamic_cast<const gcurve*>(graph->GetEngineObject().Get());
    ASSERT_NE(g, nullptr);
    // Each point's y is compared with the square of its own x. At x = -1.5 that is 2.25, whereas
    // the original graph y = 3 x would give -4.5, so an equation without effect would be noticed.
    for (const double u : {-1.5, 0.25, 2.0}) {
        const s_point p = g->PointAt(SCReal(u));
        EXPECT_NEAR(p.y.value, p.x.value * p.x.value, 1e-9) << u;
    }
    // Not looked up, but the engine ties one equation to a graph: the same
    // call again is refused with a message, the graph left as it is.
    {
        const std::string dump = CanonicalDump(doc);
        Warnings warnings;
        // Deliberately different from the first equation: at x = 2 it would give 8, while the
        // graph must still give 4 after the refusal.
        vxValue again = Typed(u"x^3");
        EXPECT_TRUE(doc.AddFunctionEquationConstraint(graph, again, 0).expired());
        ASSERT_EQ(warnings.texts.size(), 1u);
        EXPECT_EQ(warnings.texts[0], "This curve already follows an equation.");
        EXPECT_EQ(CanonicalDump(doc), dump);
        EXPECT_EQ(History(doc).GetCount(), steps + 1);
        EXPECT_NEAR(g->PointAt(SCReal(2.0)).y.value, 4.0, 1e-9);
    }

    // The polar equation is renamed from t to T, just as the Cartesian one goes from x to X. The
    // rename happens in the caller's own value.
    vxValue radius = Typed(u"2+cos(t)");
    const vxItemShared onRound = doc.AddFunctionEquationConstraint(round, radius, 1).lock();
    ASSERT_TRUE(onRound);
    EXPECT_TRUE(dynamic_cast<vxPolarFunctionEquationConstraint*>(onRound.get()));
    EXPECT_EQ(radius.GetExpression(0).ToText(15), Typed(u"2+cos(T)").GetExpression(0).ToText(15));

    // Both coordinates travel in one expression, a pair, and the variable is renamed in both of
    // them.
    vxValue pair = Typed(u"(2*cos(t),sin(t))");
    const vxItemShared onCurve = doc.AddFunctionEquationConstraint(curve, pair, 2).lock();
    ASSERT_TRUE(onCurve);
    EXPECT_TRUE(dynamic_cast<vxParametricFunctionEquationConstraint*>(onCurve.get()));
    EXPECT_EQ(std::dynamic_pointer_cast<vxEquation>(onCurve)->GetForm(), vxEquation::kParametric);
    EXPECT_EQ(pair.GetExpression(0).ToText(15), Typed(u"(2*cos(T),sin(T))").GetExpression(0).ToText(15));
    const auto* c = dynamic_cast<const gcurve*>(curve->GetEngineObject().Get());
    ASSERT_NE(c, nullptr);
    // Both coordinates are compared with the parameter itself, so the speed along the curve is
    // tested and not just the shape of the ellipse. At 0.5 the point must be about (1.755, 0.479).
    for (const double u : {-1.0, 0.5, 2.5}) {
        const s_point p = c->PointAt(SCReal(u));
        EXPECT_NEAR(p.x.value, 2 * std::cos(u), 1e-9) << u;
        EXPECT_NEAR(p.y.value, std::sin(u), 1e-9) << u;
    }
    // Three accepted equations make three steps. The refused second equation for the graph adds
    // none.
    EXPECT_EQ(History(doc).GetCount(), steps + 3);
    EXPECT_FALSE(doc.TakeConstraintAddedReport());
}

// The line through D parallel to AB: one step, the new line answered, in a
// parallel class with AB; AB and CD then EF made parallel in one step join
// one class of three.
TEST(TieOperations, ParallelLinesAndClassesGoThroughTheParallelManager)
{
    Figure f;
    const int steps = f.Steps();
    const vxItemShared line = f.doc.AddParallelLine(f.ab, f.d).lock();
    ASSERT_TRUE(line);
    EXPECT_TRUE(dynamic_cast<vxLineInfinite*>(line.get()));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Parallel Line");
    // This line and the next settle the new line completely: distance 0 from D fixes where it
    // runs, sine 0 against AB fixes its direction.
    EXPECT_NEAR(Off(LineOf(line), At(f.d)), 0, 1e-9);
    EXPECT_NEAR(Sin(LineOf(line), LineOf(f.ab)), 0, 1e-9);
    // The document holds its managers by a common base, so the parallel manager is found by trying
    // the cast on each of them.
    vxParallelConstraintManager* manager = nullptr;
    for (const auto& m : f.doc.GetItemManagers())
        if (auto* parallel = dynamic_cast<vxParallelConstraintManager*>(m.get()))
            manager = parallel;
    ASSERT_NE(manager, nullptr);
    vxItemWeakList classes;
    ASSERT_TRUE(manager->GetClasses(&f.doc, classes));
    // AddParallelLine was the only operation so far that ties anything parallel in this figure, so
    // exactly one class must exist, holding AB and the new line.
    ASSERT_EQ(classes.size(), 1u);
    const auto cls = std::dynamic_pointer_cast<vxMultiConstraintBase>(classes[0].lock());
    ASSERT_TRUE(cls);
    // Membership is asked by engine object and not by document item.
    EXPECT_TRUE(cls->ContainsObject(f.ab->GetEngineObject()));
    EXPECT_TRUE(cls->ContainsObject(line->GetEngineObject()));

    // CD and EF join AB's class in one step: the first pair's class answered.
    const vxItemShared joined = f.doc.AddParallelConstraints(f.cd, f.ab, f.ef, false).lock();
    // Getting the same item back shows that the existing class was extended and not replaced by a
    // new one.
    EXPECT_EQ(joined, cls);
    EXPECT_EQ(f.Steps(), steps + 2);
    EXPECT_EQ(LastStepName(f.doc), "Add Parallel Constraint");
    for (const vxItemShared& member : {f.cd, f.ef})
        EXPECT_NEAR(Sin(LineOf(member), LineOf(f.ab)), 0, 1e-9);
    // Two lines of one class: nothing, no step.
    EXPECT_TRUE(f.doc.AddParallelConstraint(f.cd, f.ef, false).expired());
    // The count still stands at two: one step for the parallel line and one for the joint
    // constraint.
    EXPECT_EQ(f.Steps(), steps + 2);
}

// The tools' transformations: a rotation's angle is marked as an angle; a
// reflection in a mirror that already has one applies that one again,
// makes the images, and answers nothing new.
TEST(TieOperations, TransformationToolsMarkAnglesAndReuseMirrors)
{
    vxDoc doc;
    const vxItemShared c = ops::AddPoint(doc, 0, 0), p = ops::AddPoint(doc, 2, 1), q = ops::AddPoint(doc, -1, 3);
    const vxItemShared m1 = ops::AddPoint(doc, 5, 0), m2 = ops::AddPoint(doc, 5, 1);
    // The mirror runs through (5, 0) and (5, 1), the vertical line x = 5, which keeps the expected
    // reflection easy to work out by hand.
    const vxItemShared mirror = standin::AddSegmentItem(doc, m1, m2);
    // Runs one transformation inside its own undo step. The engine's marks are cleared before the
    // commit, and the hold lasts until the lambda returns. When the operation answers nothing, the
    // cast of an empty pointer gives null, which the repeated reflection below relies on.
    auto inStep = [&](const std::function<vxItemWeak()>& run) {
        vxDocUndo undo(&doc, "Transform");
        vxDocResolveConstraints hold(&doc);
        const vxItemWeak made = run();
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
        return std::dynamic_pointer_cast<vxTransform>(made.lock());
    };
    const auto rotation = inStep([&] { return doc.AddRotation({p}, c, Typed(u"1/2")); });
    ASSERT_TRUE(rotation);
    EXPECT_TRUE(dynamic_cast<vxRotation*>(rotation.get()));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxRotation>(rotation)->GetValue().GetIsAngle());
    const auto dilation = inStep([&] { return doc.AddDilation({p}, c, Typed(u"2")); });
    ASSERT_TRUE(dilation);
    // The factor of a dilation is a plain number, so it must not carry the angle mark that the
    // rotation's value has.
    EXPECT_FALSE(std::dynamic_pointer_cast<vxDilation>(dilation)->GetValue().GetIsAngle());
    // Each image where the numeric map puts p.
    for (const auto& made : {rotation, dilation}) {
        ASSERT_EQ(made->GetImages().size(), 1u);
        // The expected position comes from the engine's own numeric map, so one loop serves both
        // kinds. For the dilation by 2 about (0, 0), the point (2, 1) must land on (4, 2).
        const transform map = AsTransform(made->GetEngineObject().Get())->GetTransform();
        const s_point expected = TransformPoint(map, At(p));
        EXPECT_NEAR(At(made->GetImages()[0].item.lock()).x.value, expected.x.value, 1e-9);
        EXPECT_NEAR(At(made->GetImages()[0].item.lock()).y.value, expected.y.value, 1e-9);
    }

    const auto reflection = inStep([&] { return doc.AddReflection({p}, mirror); });
    ASSERT_TRUE(reflection);
    // Null here is the expected answer, not a failure: no new item was made. The effect shows in
    // the first reflection, which gains a second source and image.
    EXPECT_TRUE(inStep([&] { return doc.AddReflection({q}, mirror); }) == nullptr);
    ASSERT_EQ(reflection->GetImages().size(), 2u);
    // Sources and images correspond by index, so q at index 1 of the sources has its image at
    // index 1 of the images.
    EXPECT_EQ(reflection->GetSources()[1].item.lock(), q);
    const s_point image = At(reflection->GetImages()[1].item.lock());
    // Reflecting in x = 5 sends x to 10 - x and keeps y, so q at (-1, 3) goes to (11, 3).
    EXPECT_NEAR(image.x.value, 10 - At(q).x.value, 1e-9);
    EXPECT_NEAR(image.y.value, At(q).y.value, 1e-9);
    GetTransformConstraintsVisitor transforms;
    doc.WalkItems(transforms, 0);
    // One rotation, one dilation and one reflection. A second reflection made for the same mirror
    // would raise the count to four.
    EXPECT_EQ(transforms.items.size(), 3u);
}

} // namespace

namespace {

// ---- property: random ties hold in the solved figure ----

bool DefinedObject(const SCGObject& o) { return o.Get() != nullptr && o->IsDefined(); }

// Random figures of points, segments and free lines tied by parallel
// classes, parallel lines, angle bisectors and proportional points through
// the operations (a conflict relaxed as the conflict resolution does it).
// After every addition every such relation in the figure holds in plain
// numeric geometry of the solved positions.
TEST(TieOperationsProperty, EveryRelationHoldsAfterEveryAddition)
{
    const unsigned seed = TestSeed(5611u);
    std::printf("tie operations property seed %u\n", seed);
    // The main generator does nothing but hand out a seed for each trial. The trace shows that
    // seed, so a failing trial can be rebuilt without running the ones before it.
    std::mt19937 seeds(seed);
    int made = 0, relaxed = 0, checked = 0;
    for (int trial = 0; trial < 6; ++trial) {
        const unsigned trialSeed = seeds();
        SCOPED_TRACE("trial seed " + std::to_string(trialSeed));
        std::mt19937 rng(trialSeed);
        auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        vxDoc doc;
        // This test takes constraint reports itself, after every successful addition in the loop
        // below.
        doc.SetConstraintReportConsumer(true);
        std::vector<vxItemShared> points, lines;
        for (int i = 0; i < 8; ++i)
            points.push_back(ops::AddPoint(doc, u(-8, 8), u(-8, 8)));
        // Segment i joins points 2i and 2i + 1, so the four segments use the eight points once
        // each and start with no shared ends.
        for (int i = 0; i < 4; ++i)
            lines.push_back(standin::AddSegmentItem(doc, points[2 * i], points[2 * i + 1]));
        auto pick = [&](const std::vector<vxItemShared>& from) { return from[rng() % from.size()]; };
        // The kind of each attempted step is added before it runs, so a failure message lists the
        // whole sequence of the trial, including steps that were refused.
        std::string log;
        for (int step = 0; step < 8; ++step) {
            // Both picks may hit the same line. Lines made by earlier steps are in the list too,
            // so relations come to depend on one another as the trial goes on.
            vxItemShared a = pick(lines), b = pick(lines);
            vxItemWeak result;
            switch (rng() % 4) {
            case 0:
                log += "parallel; ";
                result = doc.AddParallelConstraint(a, b, rng() % 2 == 0);
                break;
            case 1: {
                log += "parallel line; ";
                result = doc.AddParallelLine(a, pick(points));
                if (const vxItemShared line = result.lock())
                    lines.push_back(line);
                break;
            }
            case 2: {
                log += "bisector; ";
                // Leaving early keeps the result empty, so the step counts as not made. A sine
                // under 0.2 is less than about 12 degrees, too narrow for a well placed crossing.
                if (a == b || std::fabs(Sin(LineOf(a), LineOf(b))) < 0.2)
                    break;
                const vxItemShared free = doc.AddLineInfinite(s_line(s_vector(u(-1, 1), u(-1, 1)), u(-3, 3)), {}).lock();
                result = doc.AddAngleBisectorConstraint(a, b, free, ktAngleQuadrant(rng() % 2 == 0, rng() % 2 == 0));
                // Added to the list even if the bisector was refused, since the line exists in the
                // document either way and later steps may use it.
                lines.push_back(free);
                break;
            }
            default: {
                log += "proportion; ";
                const vxItemShared p = pick(points);
                // Staying between 0.1 and 0.9 keeps the point clearly inside the segment, away
                // from the ends where it would coincide with another point.
                const double t = u(0.1, 0.9);
                result = doc.AddPointProportionality(a, p, vxValue::ConstructExpression(
                                                               SymExpression(SymScalar::ConstructReal(SCReal(t))), 0));
                break;
            }
            }
            // Refusal is a normal outcome for random picks, such as two lines already in one
            // class, so it is passed over and not treated as a failure.
            if (result.expired())
                continue;
            ++made;
            if (std::shared_ptr<vxDocConstraintAddedReport> report = doc.TakeConstraintAddedReport()) {
                {
                    // The inner block ends the hold as soon as the removal is done, before the
                    // next step touches the figure.
                    vxDocResolveConstraints hold(&doc);
                    doc.GetItemRemover()->RemoveItemAndObject(report->item, true);
                }
                ++relaxed;
                // No relations are checked after a removal. The next addition that goes through
                // without a report checks the entire figure again.
                continue;
            }
            // Goes through all items and not just the new one, because solving for a new relation
            // can move objects that older relations depend on.
            for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
                const std::string what = item->GetTypeName().ToStdString() + " after " + log;
                if (auto* cls = dynamic_cast<vxParallelConstraint*>(item.get())) {
                    std::vector<SCGObject> members;
                    cls->GetMemberItems(members, false);
                    // Comparing every member with the first is enough, since lines parallel to the
                    // same line are parallel to each other. The first compared with itself gives
                    // 0.
                    for (const SCGObject& m : members)
                        if (DefinedObject(m) && DefinedObject(members[0]))
                            EXPECT_NEAR(Sin(members[0]->as_line(), m->as_line()), 0, 1e-9) << what;
                    ++checked;
                } else if (auto* bisector = dynamic_cast<vxAngleBisectorConstraint*>(item.get())) {
                    const SCGObject o1 = bisector->GetFirstLine(), o2 = bisector->GetSecondLine(),
                                    ob = bisector->GetBisector();
                    // An undefined object has no position to test, so the relation is passed over
                    // and not counted.
                    if (!DefinedObject(o1) || !DefinedObject(o2) || !DefinedObject(ob))
                        continue;
                    const s_line l1 = o1->as_line(), l2 = o2->as_line(), lb = ob->as_line();
                    // The lines were well apart when the bisector was made, but a later parallel
                    // relation can bring them together. Near parallel there is no usable crossing
                    // point to test.
                    if (std::fabs(Sin(l1, l2)) < 1e-3)
                        continue;
                    int status = 0;
                    const s_point x = IntersectLines(l1, l2, &status, s_vector(0, 0));
                    s_vector d1, d2;
                    bisector->GetQuadrant().GetOrderedArms(l1, l2, d1, d2);
                    const s_line along(s_vector(d1.x.value + d2.x.value, d1.y.value + d2.y.value), 0);
                    // The tolerance grows with the crossing's distance from the origin, because
                    // rounding error does. At (3000, 4000) it is 5e-6; within distance 1 it stays
                    // at 1e-9.
                    EXPECT_NEAR(Off(lb, x), 0, 1e-9 * std::max(1.0, std::hypot(x.x.value, x.y.value))) << what;
                    EXPECT_NEAR(std::fabs(Cos(lb, l1)), std::fabs(Cos(lb, l2)), 1e-9) << what;
                    EXPECT_NEAR(Cos(lb, along), 0, 1e-9) << what;
                    ++checked;
                } else if (auto* proportional = dynamic_cast<vxPointProportional*>(item.get())) {
                    // Between the segment's ends as they were when it was made
                    // (the engine may turn a segment round after a solve).
                    const auto* edge = dynamic_cast<const gproportionalpoint*>(proportional->GetEngineObject().Get());
                    const SCGObject point = proportional->GetPointObject();
                    if (edge == nullptr || !DefinedObject(point) || !DefinedObject(proportional->GetBaseObject()))
                        continue;
                    // Parts 0 and 1 of the engine object are the ends and part 2 is the tied
                    // point. This confirms that layout before the ends are used below.
                    EXPECT_EQ(edge->parts[2].Get(), point.Get()) << what;
                    // The proportion is read back from the item and not remembered from the step
                    // that made it, so relations from earlier steps can be checked as well.
                    const double t = proportional->GetValue().GetExpression(0).AsSymScalar().GetValue().value;
                    const s_point s0 = edge->parts[0]->as_point(), s1 = edge->parts[1]->as_point();
                    const s_point p = point->as_point();
                    EXPECT_NEAR(p.x.value, (1 - t) * s0.x.value + t * s1.x.value, 1e-9) << what;
                    EXPECT_NEAR(p.y.value, (1 - t) * s0.y.value + t * s1.y.value, 1e-9) << what;
                    ++checked;
                }
            }
        }
    }
    std::printf("tie operations property: made %d, relaxed %d, relations checked %d\n", made, relaxed, checked);
    // A relation counts again after each later addition, so the total can exceed the 48 attempted
    // steps. The bound makes sure that refusals and removals did not leave the property nearly
    // untested.
    EXPECT_GT(checked, 30);
}

} // namespace
