// The facade's small worked examples, one table per group of operations:
// names and re-solving; adding objects; adding constraints; measurements;
// variables and dragging; and the angle quadrant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/SymbolicEdges.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// Checks the figure engine on small figures whose answers can be worked out by hand. The engine
// tests follow one path: make a FigureEngine, add points and curves, add constraints with an ok
// flag, and call ResolveConstraints, which answers 0 on success. Positions and measurements are
// then read, so the constraints have placed the objects first. Names and variables live in the
// engine, and a new engine starts them afresh. Some tests also collect the engine's reports in a
// record. The AngleQuadrant tests use bare lines with no engine.
SymScalar Parsed(const char16_t* text)
{
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar();
}

// Joins count names with single spaces. The restart flag goes with the first request alone,
// because passing it each time would give the first name again: restart with count 2 must read "a
// b", not "a a".
std::string Names(FigureEngine& f, int kind, bool restart, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? " " : "") + Utf8(f.NewObjectName(kind, restart && i == 0).GetText());
    return out;
}

// ---- names, removal and re-solving ---------------------------------------------------

TEST(FacadeNamesAndResolving, NameSequencesByKind)
{
    // Where a kind has plain letters, its row runs one name past them to reach the subscripts:
    // kind 0 has eight letters, so its ninth name is a[0]. Kind 3 has no plain letter and starts
    // at m[0]. Kinds 5, 26 and -1 answer an empty name.
    struct Case {
        int kind;
        int count;
        const char* names;
    } cases[] = {
        {1, 8, "\u03b8 \u03c6 \u03c8 \u03c9 \u03b1 \u03b2 \u03b3 \u03b8[0]"},
        {0, 9, "a b c d e f g h a[0]"},
        {2, 6, "r s t u v r[0]"},
        {3, 2, "m[0] m[1]"},
        {9, 3, "t s t[0]"},
        {11, 2, "n n[0]"},
        {16, 2, "\u03c9 \u03c9[0]"},
        {5, 1, ""},
        {26, 1, ""},
        {-1, 1, ""},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps the position reached by one kind from affecting the next
        // row.
        FigureEngine f;
        EXPECT_EQ(Names(f, c.kind, false, c.count), c.names) << "kind " << c.kind;
    }
    // Restarting starts the order again; names in use are skipped.
    FigureEngine f;
    EXPECT_EQ(Names(f, 0, true, 2), "a b");
    // The a handed out just before was not put to use, so a restart offers it again: asking for a
    // name does not reserve it.
    EXPECT_EQ(Names(f, 0, true, 1), "a");
    bool ok = false;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
    // Here a becomes the variable of a distance, and that use takes it out of the sequence, so the
    // restart below begins with b.
    f.AddDistance(A, B, NamedVariable(SCName::ConstructText(u"a"), 1.0), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Names(f, 0, true, 1), "b");
}

TEST(FacadeNamesAndResolving, NameTuples)
{
    FigureEngine f;
    // One engine serves all rows. Kind 4 stands twice with the same result, because a tuple that
    // was handed out but not used is offered again. Kind 3 makes no tuple and leaves the list as
    // it was passed in.
    struct Case {
        int kind;
        const char* names;
    } cases[] = {{4, "x[0] y[0]"}, {4, "x[0] y[0]"}, {6, "A[0] B[0] C[0]"}, {10, "m[0] b[0]"},
                 {21, "F[0] G[0]"}, {3, "untouched"}};
    for (const Case& c : cases) {
        // The list starts with one entry to show whether it is replaced or appended to: a tuple
        // must come back without the word untouched.
        std::vector<SCName> names{SCName::ConstructText(u"untouched")};
        f.NewObjectNames(c.kind, names);
        std::string text;
        for (const SCName& n : names)
            text += (text.empty() ? "" : " ") + Utf8(n.GetText());
        EXPECT_EQ(text, c.names) << "kind " << c.kind;
    }
    // A variable y[0] in use moves the tuple on.
    bool ok = false;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
    f.AddDistance(A, B, NamedVariable(SCName::ConstructText(u"y[0]"), 1.0), ok);
    std::vector<SCName> names;
    f.NewObjectNames(4, names);
    // Only y[0] is taken and x[0] is still free, yet both names move to index 1, because the names
    // of a tuple share one index.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Utf8(names[0].GetText() + u" " + names[1].GetText()), "x[1] y[1]");
}

TEST(FacadeNamesAndResolving, HandlerCallsAndReentry)
{
    FigureEngine f;
    FacadeRecord record;
    // The handler gets the engine as well as the record, so it can ask for a resolution from
    // within a callback; its answer is read from resolvedInside.
    f.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(record, &f));
    // Unchanged engine: a forced update reports a rebuild, a plain one nothing.
    f.UpdateVariables(true);
    EXPECT_EQ(record.variableCodes, std::vector<int>{2});
    record.variableCodes.clear();
    f.UpdateVariables(false);
    EXPECT_TRUE(record.variableCodes.empty());
    // A resolution asked for from inside the handler during one answers 0.
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.0);
    bool ok = false;
    f.AddDistance(A, B, NamedVariable(SCName::ConstructText(u"a"), 3.0), ok);
    // -1 is not an expected answer, so a 0 found afterwards must have been written by the handler
    // during the call below.
    record.resolvedInside = -1;
    EXPECT_EQ(f.ResolveConstraints(), 0);
    EXPECT_EQ(record.resolvedInside, 0);
    // The flag must be down again once the outer resolution returns, even though a nested call
    // came in while it was set.
    EXPECT_FALSE(f.resolving);
}

TEST(FacadeNamesAndResolving, RemovalFreesNamesAndNotifiesOnce)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
    EXPECT_EQ(Utf8(B->GetName()), "B");
    // A segment to an unnamed point keeps A: a point whose last segment
    // goes is removed with it.
    f.AddSegment(A, f.AddPoint(-1.0, 0.0, false));
    // This is the second segment, after the one to the unnamed point, and so it is L1. The unnamed
    // point uses up no letter, which is why later points can be B and C.
    const SCGObject s = f.AddSegment(A, B);
    EXPECT_EQ(Utf8(s->GetName()), "L1");
    // B goes with its segment; the names come back for the next objects.
    EXPECT_TRUE(f.RemoveObject(B, &r.notifier, true));
    ASSERT_FALSE(r.record.notified.empty());
    // The object asked for is reported first. Its segment must be reported exactly once, although
    // it is tied to both B and A.
    EXPECT_EQ(r.record.notified.front(), u"B");
    EXPECT_EQ(std::count(r.record.notified.begin(), r.record.notified.end(), u"L1"), 1);
    EXPECT_FALSE(f.IsLive(s));
    EXPECT_TRUE(f.IsLive(A));
    const SCGObject B2 = f.AddPoint(2.0, 2.0), C = f.AddPoint(0.0, 1.0);
    // The freed B is given out before the new letter C, so the two names joined read BC.
    EXPECT_EQ(Utf8(B2->GetName() + C->GetName()), "BC");
    EXPECT_EQ(Utf8(f.AddSegment(A, B2)->GetName()), "L1");
    const SCGObject t = f.AddSegment(A, C);
    // Edges between two objects only.
    bool ok = false;
    const SCGObject d = f.AddDistance(A, C, Num(1.0), ok);
    ASSERT_TRUE(ok);
    // The distance is an edge between A and C and goes. The segment t joins the same points but is
    // a figure object of its own, so it stays.
    EXPECT_TRUE(f.RemoveEdgesBetween(A, C, &r.notifier));
    EXPECT_FALSE(f.IsLive(d));
    EXPECT_TRUE(f.IsLive(A) && f.IsLive(C) && f.IsLive(t));
    // Marked objects with what depends on them; A keeps its other segment.
    f.MarkObject(C);
    // C alone is marked, and t is taken along because it ends at C. The resolution at the end
    // checks that the engine still solves after all the removals.
    f.RemoveMarkedObjects(&r.notifier, true);
    EXPECT_FALSE(f.IsLive(C));
    EXPECT_FALSE(f.IsLive(t));
    EXPECT_TRUE(f.IsLive(A) && f.IsLive(B2));
    EXPECT_EQ(f.ResolveConstraints(), 0);
}

// ---- adding figure objects -----------------------------------------------------------

TEST(FacadeAddingObjects, PolygonsCountsAndGaps)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(4.0, 0.0), C = f.AddPoint(0.0, 3.0);
    const SCGObject line = f.AddLine(Num(1.0), Num(1.0), Num(-9.0));
    // ok starts as true, so the false below must have been written by the refused call.
    bool ok = true;
    const std::size_t before = f.objects.Size();
    const SCGObject two = f.AddPolygon({A, B}, ok);
    EXPECT_FALSE(ok);
    // A refused polygon still comes back as an object, but one that is not in the engine. Callers
    // must look at ok or IsLive, since a null test would not notice the refusal.
    EXPECT_TRUE(two.Get() != nullptr);
    EXPECT_FALSE(f.IsLive(two));
    EXPECT_EQ(f.objects.Size(), before);
    // Of the five entries the line and the empty handle are passed over, which leaves the corners
    // A, B, C in order and so three pieces.
    const SCGObject three = f.AddPolygon({A, line, SCGObject(), B, C}, ok);
    ASSERT_TRUE(ok);
    const auto& pieces = static_cast<gcurvilinear_polygon*>(three.Get())->pieces.Items();
    ASSERT_EQ(pieces.size(), 3u);
    // The last piece has to close the outline, from the last corner C back to the first corner A.
    const auto* last = static_cast<const gpolygon_segment*>(pieces.back().Get());
    EXPECT_EQ(last->start.Get(), C.Get());
    EXPECT_EQ(last->end.Get(), A.Get());
    EXPECT_EQ(f.ResolveConstraints(), 0);
    // The corners form a 3-4-5 triangle: the area is 4 * 3 / 2 = 6 and the perimeter 4 + 3 + 5 =
    // 12.
    EXPECT_NEAR(f.MeasureAreaValue(three).value, 6.0, 1e-9);
    EXPECT_NEAR(f.MeasurePerimeterValue(three).value, 12.0, 1e-9);
    // Clockwise: the same positive area.
    const SCGObject cw = f.AddPolygon({A, C, B}, ok);
    EXPECT_EQ(f.ResolveConstraints(), 0);
    // In the order A, C, B the cross product is 0 * 0 - 3 * 4 = -12, half of which is -6, so the
    // measurement has to drop the sign.
    EXPECT_NEAR(f.MeasureAreaValue(cw).value, 6.0, 1e-9);

    // Counts: the floor, at least 3, at most 10,000; not-finite refused.
    struct Count {
        double value;
        bool ok;
        int n;
    } counts[] = {{2.5, true, 3}, {1.0, true, 3}, {7.9, true, 7}, {1e9, true, FigureEngine::kMaxCount},
                  {NAN, false, 0}, {INFINITY, false, 0}, {-INFINITY, false, 0}};
    // 2.5 floors to 2 and is raised to 3, 7.9 becomes 7, and 1e9 is cut to kMaxCount. For a
    // refused value n is left unchecked, so callers must not rely on it.
    for (const Count& c : counts) {
        int n = 0;
        EXPECT_EQ(FigureEngine::CurveCount(Num(c.value), n), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.value;
        }
    }
}

TEST(FacadeAddingObjects, ObjectsGetTheirKindsNames)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0), C = f.AddPoint(0.0, 2.0);
    // The objects are made while the table is filled, and a braced list is evaluated from left to
    // right, so the row order decides the names. Segments and lines share the letter L: the
    // segment takes L0 and the later line L1.
    struct Case {
        SCGObject object;
        const char* name;
        int type;
    } cases[] = {
        {f.AddSegment(A, B), "L0", GType::Segment},
        {f.AddVector(A, C), "r", GType::Vector},
        {f.AddCircle(A, C), "C0", GType::Circle},
        {f.AddLine(Num(0.0), Num(1.0), Num(-5.0)), "L1", GType::Line},
        {f.AddPoint(5.0, 5.0, false), "", GType::Point},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.object.Get() != nullptr) << c.name;
        EXPECT_EQ(Utf8(c.object->GetName()), c.name);
        EXPECT_EQ(c.object->GetTypeId(), c.type);
        EXPECT_TRUE(f.IsLive(c.object));
    }
    EXPECT_EQ(f.ResolveConstraints(), 0);
}

// ---- adding constraints --------------------------------------------------------------

TEST(FacadeAddingConstraints, ValuesEquationsAndChecks)
{
    FigureEngine f;
    // The segments start about 1.42 radians apart instead of 1.57, so the right angle below cannot
    // hold until the figure has been resolved.
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(2.0, 0.1), C = f.AddPoint(0.2, 2.0);
    const SCGObject AB = f.AddSegment(A, B), AC = f.AddSegment(A, C);
    bool ok = false;

    // 90 degrees is stored as π/2.
    const SCGObject angle = f.AddAngle(AB, AC, Num(90.0), ok, 0, 0, true);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(dynamic_cast<SymAngle*>(angle.Get())->GetSymbolicValue().GetValue().value, M_PI / 2, 1e-15);
    // These queries answer whether a constraint is missing. The angle exists now, so the first is
    // false; no distance has been added yet, so the second is true.
    EXPECT_FALSE(f.HasNoAngle(AB, AC));
    EXPECT_TRUE(f.HasNoDistanceLike(A, B));

    // A trial distance adds nothing; a second distance between the same
    // points cannot be added.
    const std::size_t before = f.objects.Size();
    EXPECT_TRUE(f.CanAddDistance(A, B));
    EXPECT_EQ(f.objects.Size(), before);
    const SCGObject d = f.AddDistance(A, B, Num(3.0), ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(f.CanAddDistance(A, B));
    EXPECT_FALSE(f.HasNoDistanceLike(A, B));
    // This form has no ok flag and shows the refusal by an empty handle.
    EXPECT_TRUE(f.AddDistance(A, B, Num(4.0)).Get() == nullptr);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 3.0, 1e-9);
    EXPECT_TRUE(f.SetConstraintValue(d, Num(5.0)));
    // The constraint holds its new value at once, before any resolution. The distance between the
    // points is measured after the next one.
    EXPECT_NEAR(static_cast<gdistance*>(d.Get())->value.value, 5.0, 1e-15);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 5.0, 1e-9);
    // Changing the length to 5 must leave the other constraint in force, so the right angle is
    // measured again.
    EXPECT_NEAR(f.MeasureAngleValue(AB, AC).value, M_PI / 2, 1e-9);

    // Incidences: two points never; the point always first.
    const SCGObject D = f.AddPoint(3.0, 3.0), E = f.AddPoint(4.0, 3.0);
    const SCGObject circle = f.AddCircle(D, E);
    EXPECT_TRUE(f.AddIncidence(A, B, ok).Get() == nullptr);
    EXPECT_FALSE(ok);
    const SCGObject on = f.AddIncidence(circle, C, ok);
    ASSERT_TRUE(ok);
    // The circle was passed first and C second, yet end1 is C: the call puts its arguments in
    // order.
    EXPECT_EQ(static_cast<edge*>(on.Get())->end1, C.Get());

    // Equations: a circle reads as a circle, a line does not.
    const struct {
        const char16_t* text;
        bool line, circle;
    } equations[] = {{u"x^2+y^2=4", false, true}, {u"x+y=1", true, false}, {u"(x-1)^2+y^2=9", false, true},
                     {u"x^2-y^2=1", false, false}, {u"x^2+y^2=-4", false, false}, {u"2*y=3", true, false},
                     {u"x*y=1", false, false}};
    // (x-1)^2+y^2=9 shows that a centre away from the origin is recognised, and 2*y=3 that a line
    // may lack x. x^2+y^2=-4 has equal square terms but would need a squared radius of -4, so it
    // is not a circle.
    for (const auto& e : equations) {
        EXPECT_EQ(FigureEngine::IsLineEquation(Parsed(e.text)), e.line) << Utf8(e.text);
        EXPECT_EQ(FigureEngine::IsCircleEquation(Parsed(e.text)), e.circle) << Utf8(e.text);
    }
    const std::size_t count = f.objects.Size();
    // A line's equation on a circle is refused before anything is added, as the unchanged object
    // count shows.
    EXPECT_TRUE(f.AddCircleEquation(circle, Parsed(u"x+y=1"), ok).Get() == nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.objects.Size(), count);
    EXPECT_TRUE(f.AddCircleEquation(circle, Parsed(u"x^2+y^2=4"), ok).Get() != nullptr);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(f.HasNoEquation(circle));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // D (3, 3) and E (4, 3) gave the circle radius 1; x^2+y^2=4 asks for 2, so the resolution has
    // to resize it.
    EXPECT_NEAR(circle->as_circle().radius.value, 2.0, 1e-9);
    EXPECT_NEAR(f.MeasureRadius(circle).GetValue().value, 2.0, 1e-9);
}

// A new generic equation (x^2 + y^2 + d x + e y + f = 0, its coefficients
// fresh names at 0, as the equation command makes it) is a circle once the
// figure gives the coefficients their values; it must not be refused for the
// placeholder zeros, nor move the circle.
TEST(FacadeAddingConstraints, AGenericCircleEquationTakesItsCoefficientsFromTheCircle)
{
    FigureEngine f;
    const SCGObject centre = f.AddPoint(1.0, 2.0), rim = f.AddPoint(4.0, 2.0);
    const SCGObject circle = f.AddCircle(centre, rim);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    std::vector<SCName> names;
    f.NewObjectNames(7, names);
    ASSERT_EQ(names.size(), 3u);
    std::vector<SymScalar> c;
    for (const SCName& n : names)
        c.push_back(NamedVariable(n, 0.0));
    const SymScalar x = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    const SymScalar y = SymScalar::ConstructVariableText(u"Y", SCReal(0.0));
    const SymScalar two = SymScalar::ConstructInt(2);
    // Builds x^2 + y^2 + c[0] x + c[1] y + c[2] as a tree, with the three names as true variables,
    // so that the engine can give them values later.
    const SymScalar left = SymAdd(SymAdd(SymAdd(SymAdd(SymPower(x, two), SymPower(y, two)), SymMultiply(c[0], x)),
                                         SymMultiply(c[1], y)),
                                  c[2]);
    const SymScalar equation(new EqualRValue(left, SymScalar::ConstructInt(0)), SCReal(0.0));
    // With all coefficients at 0 the squared radius is 0 as well. That must still count as a
    // circle, unlike the negative case in the table above.
    EXPECT_TRUE(FigureEngine::IsCircleEquation(equation));
    bool ok = false;
    ASSERT_TRUE(f.AddCircleEquation(circle, equation, ok).Get() != nullptr);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(circle->as_circle().center.x.value, 1.0, 1e-9);
    EXPECT_NEAR(circle->as_circle().center.y.value, 2.0, 1e-9);
    EXPECT_NEAR(circle->as_circle().radius.value, 3.0, 1e-9);
    // d = -2 cx, e = -2 cy, f = cx^2 + cy^2 - r^2.
    const double expected[] = {-2.0, -4.0, -4.0};
    for (int i = 0; i < 3; ++i) {
        SymScalar v;
        const std::u16string text = c[i].ToLinearText();
        // The values are read back from the engine by variable text, because the scalars in c were
        // built here with the value 0.
        ASSERT_TRUE(f.variableEngine.FindVariableByText(text, &v)) << Utf8(text);
        EXPECT_NEAR(v.GetValue().value, expected[i], 1e-9) << Utf8(text);
    }
}

// ---- measurements --------------------------------------------------------------------

TEST(FacadeMeasurements, WorkedValues)
{
    FigureEngine f;
    const SCGObject P = f.AddPoint(1.0, 2.0), Q = f.AddPoint(4.0, 6.0);
    const SCGObject v = f.AddVector(P, Q);
    const SCGObject centre = f.AddPoint(10.0, 0.0), rim = f.AddPoint(13.0, 4.0), inside = f.AddPoint(11.0, 0.0);
    const SCGObject circle = f.AddCircle(centre, rim);
    const SCGObject line = f.AddLine(Num(0.0), Num(1.0), Num(-10.0));
    const SCGObject h = f.AddLine(Num(0.0), Num(1.0), Num(0.0)), vert = f.AddLine(Num(1.0), Num(0.0), Num(0.0));
    ASSERT_EQ(f.ResolveConstraints(), 0);

    SymScalar x, y;
    // The coordinates of a vector are its end minus its start: (4, 6) - (1, 2) = (3, 4).
    ASSERT_TRUE(f.MeasureCoordinates(v, x, y));
    EXPECT_NEAR(x.GetValue().value, 3.0, 1e-9);
    EXPECT_NEAR(y.GetValue().value, 4.0, 1e-9);

    // The distance to a circle is signed, the distance to the centre minus the radius. The radius
    // is 5, from (10, 0) to (13, 4), and inside lies 1 from the centre, which gives 1 - 5 = -4.
    // The line is y = 10, so P at height 2 is 8 away and Q at height 6 is 4 away. Pairs given in
    // both orders must agree.
    struct Distance {
        SCGObject a, b;
        double value;
    } distances[] = {
        {P, Q, 5.0}, {inside, circle, 1.0 - 5.0}, {circle, inside, 1.0 - 5.0}, {P, line, 8.0}, {line, P, 8.0},
        {Q, line, 4.0}, {circle, line, 0.0},
    };
    for (const Distance& d : distances) {
        EXPECT_NEAR(f.MeasureDistance(d.a, d.b).GetValue().value, d.value, 1e-9) << d.value;
        EXPECT_NEAR(f.MeasureDistanceValue(d.a, d.b).value, d.value, 1e-9) << d.value;
    }
    // Perpendicular lines: π/2 whatever the sides; 90 in degrees.
    for (int s1 : {1, -1})
        for (int s2 : {1, -1}) {
            // Reversing one side turns an angle into its supplement, and pi - pi/2 is pi/2 again,
            // so the four sign pairs must agree.
            EXPECT_NEAR(f.MeasureAngle(h, vert, s1, s2).GetValue().value, M_PI / 2, 1e-12);
            EXPECT_NEAR(f.MeasureAngle(h, vert, s1, s2, true).GetValue().value, 90.0, 1e-9);
        }
    EXPECT_NEAR(f.MeasureArea(circle).GetValue().value, 25.0 * M_PI, 1e-9);
    EXPECT_NEAR(f.MeasurePerimeter(circle).GetValue().value, 10.0 * M_PI, 1e-9);

    // An angle constraint of 3π/2 is reported as π/2.
    bool ok = false;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0), C = f.AddPoint(0.0, 1.0);
    const SCGObject AB = f.AddSegment(A, B), AC = f.AddSegment(A, C);
    f.AddAngle(AB, AC, SymMultiply(SymDivide(SymScalar::ConstructInt(3), SymScalar::ConstructInt(2)), SymPi()), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // 3π/2 one way round is 2π - 3π/2 = π/2 the other way, and the smaller angle is the one
    // reported.
    EXPECT_NEAR(f.MeasureAngle(AB, AC).GetValue().value, M_PI / 2, 1e-9);
}

TEST(FacadeMeasurements, CurveEquationsWalksAndTransfers)
{
    FigureEngine f;
    const SCGObject P = f.AddPoint(1.0, 2.0), Q = f.AddPoint(4.0, 6.0), R = f.AddPoint(1.0, 5.0);
    const SCGObject s = f.AddSegment(P, Q), circle = f.AddCircle(P, R);
    bool ok = false;
    // The length is a named variable whose value 5 matches P and Q already, so the figure stays
    // put while its exact form can contain a.
    f.AddDistance(P, Q, NamedVariable(SCName::ConstructText(u"a"), 5.0), ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // Every point of the curve satisfies its equation, exact or numeric.
    for (bool symbolic : {true, false}) {
        SymScalar x, y, lineEquation, circleEquation;
        ASSERT_TRUE(f.ParametricCurveEquations(s, x, y, symbolic));
        ASSERT_TRUE(f.ImplicitCurveEquation(s, lineEquation, false, symbolic));
        const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
        for (double u : {0.0, 0.37, 2.0}) {
            // The exact or numeric curve is evaluated at parameter u and put into the numeric
            // line, where normal · p + constant must be 0.
            const double px = x.EvaluateAt(t, SCReal(u)).value, py = y.EvaluateAt(t, SCReal(u)).value;
            const s_line l = s->as_line();
            EXPECT_NEAR(l.normal.x.value * px + l.normal.y.value * py + l.constant.value, 0.0, 1e-9) << u;
        }
        EXPECT_NEAR(lineEquation.GetValue().value, 0.0, 1e-9);
        ASSERT_TRUE(f.ParametricCurveEquations(circle, x, y, symbolic));
        ASSERT_TRUE(f.ImplicitCurveEquation(circle, circleEquation, false, symbolic));
        // A point is not a curve, so it has no implicit equation and the call answers false.
        EXPECT_FALSE(f.ImplicitCurveEquation(P, circleEquation, false, symbolic));
    }
    // The user's variable among the figure's variables.
    OrderedSymScalarList variables;
    f.CollectVariables(variables);
    bool found = false;
    for (const SymScalar* v : variables)
        found = found || v->ToLinearText() == u"a";
    EXPECT_TRUE(found);
    // The parameters the exact pass added, handed on once.
    struct Count : AddedVariableNotifier {
        // One counter serves all the callbacks that hand something over, so the test shows that
        // something arrives but not of which kind.
        int n = 0;
        void Distance(gobject*, gobject*, const SymScalar&) override { ++n; }
        void DirectionBetweenPoints(gobject*, gobject*, const SymScalar&) override { ++n; }
        void Radius(gobject*, const SymScalar&) override { ++n; }
        void Coordinates(gobject*, const SymVector&) override { ++n; }
        bool IsInteresting(const SymScalar&) const override { return true; }
        void Animation(gobject*, gobject*, const SymScalar&) override { ++n; }
        void LineEquation(gobject*, const SymScalar&) override { ++n; }
    } first, second;
    f.TransferAddedVariables(first);
    // Transferring empties the engine's list, so a second receiver gets nothing; a caller has one
    // chance to take the parameters.
    f.TransferAddedVariables(second);
    EXPECT_GT(first.n, 0);
    EXPECT_EQ(second.n, 0);
}

TEST(FacadeAddingObjects, PolygonOfMarkedPointsAndVectorValues)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(2.0, 0.0), C = f.AddPoint(0.0, 2.0);
    bool ok = false;
    EXPECT_FALSE(f.CanMakePolygon(0));
    for (const SCGObject& p : {A, B, C})
        f.MarkObject(p);
    const std::size_t count = f.objects.Size();
    // Asking whether a polygon can be made is a trial: it answers true with three marked points
    // and must leave the object count as it was.
    EXPECT_TRUE(f.CanMakePolygon(0));
    EXPECT_EQ(f.objects.Size(), count);
    const SCGObject polygon = f.MakePolygon(ok, 0);
    ASSERT_TRUE(ok);
    f.ClearMarks();
    const SCGObject c = f.AddCoordinates(A, Num(1.0), Num(1.0));
    ASSERT_TRUE(c.Get() != nullptr);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // The expected area comes from the resolved points and not from the start, where it was 2,
    // because the coordinates move A to (1, 1). If B and C stay, all three lie on x + y = 2 and
    // the area is 0.
    EXPECT_NEAR(f.MeasureAreaValue(polygon).value, std::fabs(s_vector::Cross(s_vector::Difference(B->as_point(), A->as_point()),
                                                                              s_vector::Difference(C->as_point(), A->as_point())).value) / 2,
                1e-9);
    EXPECT_TRUE(f.SetVectorConstraintValue(c, SymVector(Num(-1.0), Num(3.0))));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(A->as_point().x.value, -1.0, 1e-12);
    EXPECT_NEAR(A->as_point().y.value, 3.0, 1e-12);
    // A polygon is not a vector constraint, so setting such a value on it is refused.
    EXPECT_FALSE(f.SetVectorConstraintValue(polygon, SymVector(Num(0.0), Num(0.0))));
}

// ---- variables and dragging ----------------------------------------------------------

TEST(FacadeDragging, NothingMarkedMovesNothing)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 1.0);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // The drag answers false because nothing moved, but it still leaves a trial active; the
    // resolution that follows must keep B exactly where it was, hence the comparison without a
    // tolerance.
    EXPECT_FALSE(f.DragSelection(SCReal(1.0), SCReal(1.0)));
    EXPECT_TRUE(f.trial_active);
    EXPECT_EQ(f.ResolveConstraints(), 0);
    EXPECT_EQ(B->as_point().x.value, 1.0);
    // A marked segment follows its marked ends.
    const SCGObject s = f.AddSegment(A, B);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    f.MarkObject(A);
    f.MarkObject(B);
    EXPECT_TRUE(f.DragSelection(SCReal(2.0), SCReal(0.0)));
    // Checked before the next resolution, so the drag itself must have moved the line. It now
    // passes through (2, 0), where normal.x * 2 + constant = 0. Only the two ends are marked, not
    // the segment.
    EXPECT_NEAR(s->as_line().constant.value, -(s->as_line().normal.x.value * 2.0), 1e-12);
    EXPECT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(A->as_point().x.value, 2.0, 1e-12);
    EXPECT_NEAR(B->as_point().x.value, 3.0, 1e-12);
}

TEST(FacadeDragging, LineKeepsItsOrientation)
{
    FigureEngine f;
    const SCGObject l = f.AddLine(Num(0.0), Num(1.0), Num(-1.0));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // The target has the normal (0, -1) and constant 3, which is the line y = 3 written the other
    // way round. The line keeps its upward normal, so the same position must be stored with the
    // constant -3.
    EXPECT_TRUE(f.MoveLineTo(l, s_line(s_vector(SCReal(0.0), SCReal(-1.0)), SCReal(3.0))));
    EXPECT_EQ(f.ResolveConstraints(), 0);
    EXPECT_GT(l->as_line().normal.y.value, 0.0);
    EXPECT_NEAR(l->as_line().constant.value, -3.0, 1e-12);
}

TEST(FacadeDragging, VariableValuesResolveAndReport)
{
    FigureEngine f;
    FacadeRecord record;
    f.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(record));
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(2.0, 0.0);
    bool ok = false;
    f.AddDistance(A, B, NamedVariable(SCName::ConstructText(u"a"), 2.0), ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // Cleared so that the codes checked below come from the value change and not from building the
    // figure.
    record.variableCodes.clear();
    SetUserValues(f, {{u"a", 7.0}});
    EXPECT_FALSE(record.variableCodes.empty());
    // A new value ends with code 1, whereas a forced update of an unchanged engine reports 2.
    EXPECT_EQ(record.variableCodes.back(), 1);
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 7.0, 1e-9);
}

// ---- the angle quadrant --------------------------------------------------------------

TEST(AngleQuadrant, TurnsAndSigns)
{
    auto line = [](double angle) { return s_line(s_vector(SCReal(std::cos(angle)), SCReal(std::sin(angle))), SCReal(0.0)); };
    // Equal normals count as a positive turn and opposite ones do not. Otherwise the turn is
    // positive when the second normal lies clockwise of the first, as from 1.0 to 0.5.
    struct Turn {
        double a, b;
        bool positive;
    } turns[] = {{0.3, 0.3, true}, {0.3, 0.3 + M_PI, false}, {1.0, 0.5, true}, {1.0, 1.5, false}};
    for (const Turn& t : turns)
        EXPECT_EQ(ktAngleQuadrant::IsPositiveTurn(line(t.a), line(t.b)), t.positive) << t.a << " " << t.b;

    // With a positive turn, r is -1 when the second flag is set and s is 1 when the first one is,
    // so the flags and signs are crossed. At b = pi the turn is not positive and both signs are
    // reversed: two set flags give (1, -1) instead of (-1, 1).
    struct Signs {
        bool first, second;
        double b;
        int r, s;
    } signs[] = {{true, true, 0.0, -1, 1}, {false, false, 0.0, 1, -1}, {true, false, 0.0, 1, 1},
                 {true, true, M_PI, 1, -1}, {false, true, -0.5, -1, -1}};
    for (const Signs& c : signs) {
        ktAngleQuadrant q(c.first, c.second);
        int r = 0, s = 0;
        q.GetDirectionSigns(line(0.0), line(c.b), r, s);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(s, c.s);
        // Set takes the signs back to the same flags.
        ktAngleQuadrant back;
        back.Set(line(0.0), line(c.b), r, s);
        EXPECT_EQ(back.first, c.first);
        EXPECT_EQ(back.second, c.second);
    }
    ktAngleQuadrant q;
    // Set looks at the signs alone, so 3 and -2 act like 1 and -1. That pair means two clear flags
    // for equal normals and two set flags for opposite ones.
    q.Set(line(0.0), line(0.0), 3, -2);
    EXPECT_FALSE(q.second);
    EXPECT_FALSE(q.first);
    q.Set(line(0.0), line(M_PI), 3, -2);
    EXPECT_TRUE(q.second);
    EXPECT_TRUE(q.first);
}

TEST(AngleQuadrant, OrderedArmsSweepTheChosenAngleAndOffsetsTurnBetweenBisectors)
{
    // Normal angle a gives the direction a - pi/2.
    auto line = [](double angle) { return s_line(s_vector(SCReal(std::cos(angle)), SCReal(std::sin(angle))), SCReal(0.0)); };
    auto direction = [](const s_vector& v) { return std::atan2(v.y.value, v.x.value); };
    // The angles lie on both sides of 0 and on both sides of a right angle, so that the arms have
    // to be swapped for some quadrants.
    for (double b : {0.4, 1.3, 2.0, -0.7, -2.5}) {
        const s_line A = line(M_PI / 2), B = line(b + M_PI / 2);  // directions 0 and b
        const ktAngleQuadrant both(true, true);
        EXPECT_EQ(both.GetOffsetAngle(A, B).value, 0.0);
        EXPECT_EQ(ktAngleQuadrant(false, false).GetOffsetAngle(A, B).value, M_PI);
        s_vector d1, d2;
        both.GetOrderedArms(A, B, d1, d2);
        // remainder brings the turn between the arms into -pi to pi before it is halved. For b =
        // 0.4 the arms point to 0 and 0.4 and the bisector to 0.2.
        const double bisector = direction(d1) + std::remainder(direction(d2) - direction(d1), 2 * M_PI) / 2;
        for (int k = 0; k < 4; ++k) {
            // Bit 0 of k is the first flag and bit 1 the second, so the four values cover the four
            // quadrants.
            const ktAngleQuadrant q((k & 1) != 0, (k & 2) != 0);
            s_vector e1, e2;
            q.GetOrderedArms(A, B, e1, e2);
            // Each arm is a line's direction, reversed where its flag is clear.
            const s_vector u = ktAngleQuadrant::LineDirection(A), v = ktAngleQuadrant::LineDirection(B);
            const s_vector a1 = q.first ? u : u.Negated(), a2 = q.second ? v : v.Negated();
            EXPECT_TRUE((s_vector::Equal(e1, a1) && s_vector::Equal(e2, a2)) ||
                        (s_vector::Equal(e1, a2) && s_vector::Equal(e2, a1)));
            // Counterclockwise from the first to the second, less than half a turn.
            const double sweep = std::remainder(direction(e2) - direction(e1), 2 * M_PI);
            // For b = 0.4 and k = 1 the second arm is reversed and points to about -2.74. The
            // ordered arms then start there and end at 0, a sweep of 2.74.
            EXPECT_GT(sweep, 0.0) << b << " " << k;
            // The start offset is the turn from the first quadrant's bisector to this one's.
            const double own = direction(e1) + sweep / 2;
            // In that example the own bisector is at -2.74 + 1.37 = -1.37, and minus 0.2 this is
            // -pi/2, the expected offset. The comparison ignores whole turns, so 3 pi/2 would pass
            // as well.
            EXPECT_NEAR(std::remainder(own - bisector - q.GetOffsetAngle(A, B).value, 2 * M_PI), 0.0, 1e-12)
                << b << " " << k;
        }
    }
}

// A vector difference from A to B of (2, -1) puts B at A + (2, -1), whichever
// of the two the planner places from the other, numerically and exactly.
TEST(WorkedExamples, AVectorDifferenceRunsFromItsFirstEndToItsSecond)
{
    for (const bool fixFirst : {true, false}) {
        FigureEngine f;
        // The points start with the difference (-3, 2), so the wanted (2, -1) cannot be there by
        // chance.
        const SCGObject a = f.AddPoint(1.0, 3.0), b = f.AddPoint(-2.0, 5.0);
        bool ok = false;
        const SCGObject d = f.AddVectorDifference(a, b, Num(2.0), Num(-1.0), ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(f.AddCoordinates(fixFirst ? a : b, Num(0.5), Num(0.25)).Get() != nullptr);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // Fixing a at (0.5, 0.25) must put b at (2.5, -0.75); fixing b there must put a at (-1.5,
        // 1.25).
        const s_point p = a->as_point(), q = b->as_point();
        EXPECT_NEAR(q.x.value - p.x.value, 2.0, 1e-12) << fixFirst;
        EXPECT_NEAR(q.y.value - p.y.value, -1.0, 1e-12) << fixFirst;
        EXPECT_TRUE(d->IsSatisfied(SCReal(1e-9)));
        // The exact positions agree.
        SymScalar ax, ay, bx, by;
        ASSERT_TRUE(f.MeasureCoordinates(a, ax, ay) && f.MeasureCoordinates(b, bx, by));
        EXPECT_NEAR(bx.GetValue().value - ax.GetValue().value, 2.0, 1e-12);
        EXPECT_NEAR(by.GetValue().value - ay.GetValue().value, -1.0, 1e-12);
    }
}

}  // namespace
