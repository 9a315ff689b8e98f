// Requests a script or a socket client may send: null handles, handles of
// the wrong kind or of another facade, counts, drags, positions and values
// that are not finite, an equation that is no circle. Each gets its failure
// answer and leaves the graph as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// What a request could change: the objects, their names, shapes, marks and
// life states, and the user's variable.
std::string Snapshot(const FigureEngine& f)
{
    // One record per object, in the order of Items(), with colons between fields and a semicolon
    // at the end. Comparing two such strings therefore also shows an added, removed or reordered
    // object, and a failed comparison prints both texts, so the differing record can be found by
    // eye.
    std::string out;
    for (const SCGObject& o : f.objects.Items()) {
        // Both forms are read from whatever kind the object is, so points, lines, circles and
        // constraints share one record layout and no branch on the type is needed.
        const s_point p = o->as_point();
        const s_line l = o->as_line();
        // The address goes in first, so an object deleted and rebuilt at another address shows up
        // even if its name, type and position are the same. std::to_string writes a double with
        // six decimals: a point at (3, 0) gives "3.000000,0.000000", and a shift of 1e-9 from
        // there leaves the text as it is. A NaN becomes text too, so it compares equal to itself
        // here, unlike the number.
        out += std::to_string(reinterpret_cast<std::uintptr_t>(o.Get())) + ":" + std::to_string(o->GetTypeId()) + ":" +
               Utf8(o->GetName()) + ":" + std::to_string(p.x.value) + "," + std::to_string(p.y.value) + "," +
               std::to_string(l.constant.value) + ":" + std::to_string(o->shape_flags) + ":" +
               std::to_string(static_cast<int>(o->life_state)) + ";";
    }
    // Stays default-constructed unless the lookup succeeds. With no variable named a, the "a="
    // part is left out altogether, so losing the variable changes the text just as a new value
    // would.
    SymScalar a;
    if (f.variableEngine.FindVariableByText(u"a", &a))
        out += "a=" + std::to_string(a.GetValue().value);
    // A request that opens a trial and returns without closing it is caught here, even if the
    // objects themselves look the same.
    out += f.trial_active ? " trial" : "";
    return out;
}

// One figure serves the whole table. The requests run in table order on the same engine, and each
// is expected to hand it on unchanged, so a new row may use the handles below as they were built
// but must undo whatever it sets up for itself.
TEST(FacadeBadInput, EachRequestFailsAndChangesNothing)
{
    // Two engines, so that a handle can be valid and of the right kind and still belong to the
    // wrong one.
    FigureEngine f, other;
    // A right triangle with its corner at A and legs of 3 and 4.
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.0), C = f.AddPoint(0.0, 4.0);
    // The circle has centre A and passes through C, so its radius is 4. B, at distance 3 from A,
    // lies inside it and not on it.
    const SCGObject s = f.AddSegment(A, B), t = f.AddSegment(A, C), circle = f.AddCircle(A, C);
    // The normal is (0, 1) and the constant -7: a horizontal line that misses the three points and
    // the circle.
    const SCGObject line = f.AddLine(Num(0.0), Num(1.0), Num(-7.0));
    // The out parameter shared by the calls that report success separately from the handle. The
    // lambdas below capture it by reference, so they read what the call they have just made left
    // in it.
    bool ok = false;
    // The value 3 is the distance A and B already have, so the constraint asks for no movement. It
    // also brings the variable a into the engine, which Snapshot and the last request look up, and
    // d serves below as a handle of the constraint kind.
    const SCGObject d = f.AddDistance(A, B, NamedVariable(SCName::ConstructText(u"a"), 3.0), ok);
    // ASSERT stops the test here, since the rows that use d would prove nothing without a real
    // constraint.
    ASSERT_TRUE(ok);
    // Zero is the answer for a solved figure. Solving before the first snapshot settles the
    // coordinates, so a later difference comes from a request and not from a solve still pending.
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // An ordinary point of the other engine. Where a point is wanted, ownership is all that is
    // wrong with it.
    const SCGObject foreign = other.AddPoint(1.0, 1.0);
    // A default-constructed handle holds no object, which is what the null lambda tests for.
    const SCGObject none;
    // Wrapped as symbolic scalars for the calls that take those. AddPoint takes plain numbers, so
    // its rows pass NAN and INFINITY directly.
    const SymScalar nan = Num(NAN), inf = Num(INFINITY);
    AlgebraParser parser;
    // This parses as a proper equation, but of a straight line, so the refusal has to come from
    // its form and not from a parse error.
    const SymScalar notCircle = parser.Parse(u"x+y=1", false).AsSymScalar();
    // A true circle of radius 2. It is put on a segment below, so that the target is the wrong
    // part and not the equation.
    const SymScalar circleEquation = parser.Parse(u"x^2+y^2=4", false).AsSymScalar();
    // The answer of calls that return just a handle.
    auto null = [](const SCGObject& o) { return o.Get() == nullptr; };
    // Calls with an ok flag must fail in both ways at once: a null handle with ok still true does
    // not pass, nor does a false ok with a live handle.
    auto failed = [&](const SCGObject& o) { return o.Get() == nullptr && !ok; };
    // Exact comparison is meant: a refused measurement answers plain zero, and a NaN result would
    // fail the test because NaN equals nothing.
    auto zero = [](const SymScalar& x) { return x.GetValue().value == 0.0; };

    // Each row pairs a label with a lambda that returns true when the engine gave its failure
    // answer. Building the table runs none of them; the loop below calls them one by one between
    // two snapshots. Rows that mark an object keep the result in r and clear the marks before
    // returning, or the mark would count as a change. Rows that end in a bare "return true" call
    // something whose answer is not tested, so they rest on the snapshot and on nothing being
    // thrown.
    const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
        {"segment from null", [&] { return null(f.AddSegment(none, B)); }},
        {"segment to a line", [&] { return null(f.AddSegment(A, line)); }},
        {"segment of one point", [&] { return null(f.AddSegment(A, A)); }},
        {"segment to another facade's point", [&] { return null(f.AddSegment(A, foreign)); }},
        {"vector to a circle", [&] { return null(f.AddVector(A, circle)); }},
        {"circle through a segment", [&] { return null(f.AddCircle(A, s)); }},
        {"point at NaN", [&] { return null(f.AddPoint(NAN, 0.0)); }},
        {"point at infinity", [&] { return null(f.AddPoint(0.0, INFINITY)); }},
        {"line without a normal", [&] { return null(f.AddLine(Num(0.0), Num(0.0), Num(1.0))); }},
        {"line with a NaN coefficient", [&] { return null(f.AddLine(nan, Num(1.0), Num(1.0))); }},
        {"midpoint of a line", [&] { return null(f.AddMidpoint(A, line, C)); }},
        {"distance from null", [&] { return failed(f.AddDistance(none, B, Num(1.0), ok)); }},
        {"distance of NaN", [&] { return failed(f.AddDistance(B, C, nan, ok)); }},
        {"distance to another facade", [&] { return failed(f.AddDistance(A, foreign, Num(1.0), ok)); }},
        {"distance to a constraint", [&] { return failed(f.AddDistance(A, d, Num(1.0), ok)); }},
        {"angle between points", [&] { return failed(f.AddAngle(A, B, Num(1.0), ok)); }},
        {"angle of infinity", [&] { return failed(f.AddAngle(s, t, inf, ok)); }},
        {"radius of a point", [&] { return failed(f.AddRadius(A, Num(1.0), ok)); }},
        {"direction of a circle", [&] { return failed(f.AddDirection(circle, Num(1.0), ok)); }},
        {"slope of NaN", [&] { return failed(f.AddSlope(s, nan, ok)); }},
        {"coordinates of a segment", [&] { return failed(f.AddCoordinates(s, Num(1.0), Num(2.0), ok)); }},
        {"coordinates at NaN", [&] { return failed(f.AddCoordinates(C, nan, Num(2.0), ok)); }},
        {"vector difference from null", [&] { return failed(f.AddVectorDifference(none, A, Num(1.0), Num(1.0), ok)); }},
        {"incidence of null", [&] { return failed(f.AddIncidence(none, s, ok)); }},
        {"incidence of two points", [&] { return failed(f.AddIncidence(B, C, ok)); }},
        {"incidence of a circle's centre", [&] { return failed(f.AddIncidence(A, circle, ok)); }},
        {"circle on its own centre", [&] { return failed(f.AddIncidence(circle, A, ok)); }},
        {"tangency to another facade", [&] { return failed(f.AddTangency(circle, foreign, ok)); }},
        {"perpendicular of points", [&] { return failed(f.AddPerpendicularConstraint(A, B, ok)); }},
        {"parallel of null", [&] { return failed(f.AddParallelConstraint(s, none, ok)); }},
        {"circle equation that is no circle", [&] { return failed(f.AddCircleEquation(circle, notCircle, ok)); }},
        {"circle equation of a segment", [&] { return failed(f.AddCircleEquation(s, circleEquation, ok)); }},
        {"line equation of nothing", [&] { return failed(f.AddLineEquation(line, SymScalar(), ok)); }},
        {"curve approximation of NaN points", [&] { return failed(f.AddCurveApproximation(circle, nan, B, C, ok)); }},
        {"curve approximation of infinitely many points", [&] { return failed(f.AddCurveApproximation(circle, inf, B, C, ok)); }},
        {"curve approximation of null", [&] { return failed(f.AddCurveApproximation(none, Num(4.0), B, C, ok)); }},
        {"curve approximation of a segment", [&] { return failed(f.AddCurveApproximation(s, Num(4.0), B, C, ok)); }},
        {"curve approximation of a point", [&] { return failed(f.AddCurveApproximation(A, Num(4.0), B, C, ok)); }},
        {"curve approximation from a line", [&] { return failed(f.AddCurveApproximation(circle, Num(4.0), line, C, ok)); }},
        {"curve approximation to null", [&] { return failed(f.AddCurveApproximation(circle, Num(4.0), B, none, ok)); }},
        {"curve approximation to another facade", [&] { return failed(f.AddCurveApproximation(circle, Num(4.0), B, foreign, ok)); }},
        {"restored approximation of a segment", [&] { return failed(f.AddCurveApproximationFrom(s, Num(4.0), {}, ok)); }},
        {"restored approximation of NaN points", [&] { return failed(f.AddCurveApproximationFrom(circle, nan, {}, ok)); }},
        {"arc of a segment", [&] { return failed(f.AddArc(s, ok)); }},
        {"arc of null", [&] { return failed(f.AddArc(none, ok)); }},
        {"approximation point of a circle", [&] { return null(f.AddCurveApproximationPoint(C, circle, 1)); }},
        {"approximation point of null", [&] { return null(f.AddCurveApproximationPoint(none, circle, 1)); }},
        {"n-gon of infinitely many sides", [&] { return failed(f.AddNgon(A, B, inf, ok)); }},
        {"n-gon about null", [&] { return failed(f.AddNgon(none, B, Num(5.0), ok)); }},
        {"n-gon about its own vertex", [&] { return failed(f.AddNgon(B, B, Num(5.0), ok)); }},
        {"n-gon about a segment", [&] { return failed(f.AddNgon(s, B, Num(5.0), ok)); }},
        {"n-gon of NaN sides", [&] { return failed(f.AddNgon(A, B, nan, ok)); }},
        {"n-gon point of a segment", [&] { return null(f.AddNgonPoint(C, s, 1)); }},
        {"n-gon side of a point", [&] { return null(f.AddNgonSide(A)); }},
        {"rotation about a segment", [&] { return null(f.AddRotation(s, Num(1.0))); }},
        {"rotation by NaN", [&] { return null(f.AddRotation(A, nan)); }},
        {"rotation about another facade's point", [&] { return null(f.AddRotation(foreign, Num(1.0))); }},
        {"dilation about null", [&] { return null(f.AddDilation(none, Num(2.0))); }},
        {"dilation by infinity", [&] { return null(f.AddDilation(A, inf)); }},
        {"reflection in a point", [&] { return null(f.AddReflection(A)); }},
        {"reflection in a circle", [&] { return null(f.AddReflection(circle)); }},
        {"translation by a segment", [&] { return null(f.AddTranslation(s)); }},
        {"translation by null", [&] { return null(f.AddTranslation(none)); }},
        {"image under a point", [&] { return !f.AddTransformImage(A, B, C); }},
        {"image under null", [&] { return !f.AddTransformImage(none, B, C); }},
        {"transformation by a segment", [&] { f.MarkObject(C); const bool r = !f.ApplyTransformation(s, nullptr); f.ClearMarks(); return r; }},
        {"polygon of nothing", [&] { return !f.AddPolygon({none, none, none, foreign}, ok).Get() || !ok; }},
        {"value of null", [&] { return !f.SetConstraintValue(none, Num(1.0)); }},
        {"value of a segment", [&] { return !f.SetConstraintValue(s, Num(1.0)); }},
        {"value of NaN", [&] { return !f.SetConstraintValue(d, nan); }},
        {"NaN drag", [&] { f.MarkObject(C); const bool r = !f.DragSelection(SCReal(NAN), SCReal(0.0)); f.ClearMarks(); return r; }},
        {"infinite drag", [&] { f.MarkObject(B); const bool r = !f.DragSelection(SCReal(0.0), SCReal(INFINITY)); f.ClearMarks(); return r; }},
        {"line moved to NaN", [&] { return !f.MoveLineTo(line, s_line(s_vector(SCReal(NAN), SCReal(1.0)), SCReal(0.0))); }},
        {"point moved as a line", [&] { return !f.MoveLineTo(A, s_line()); }},
        {"mark of null", [&] { return !f.MarkObject(none); }},
        {"mark of another facade's point", [&] { return !f.MarkObject(foreign); }},
        {"removal of null", [&] { return !f.RemoveObject(none, nullptr, true); }},
        {"removal of another facade's point", [&] { return !f.RemoveObject(foreign, nullptr, true); }},
        {"edges between null", [&] { return !f.RemoveEdgesBetween(none, A, nullptr); }},
        {"name of null", [&] { return !f.SetObjectName(none, SCName::ConstructText(u"Q")); }},
        {"index of null", [&] { return f.GetObjectIndex(none) == -1 && !f.SetObjectIndex(none, 0); }},
        {"distance check of null", [&] { return !f.CanAddDistance(none, A); }},
        {"angle check of null", [&] { return !f.HasNoAngle(none, s); }},
        {"distance measured to null", [&] { return zero(f.MeasureDistance(none, A)) && f.MeasureDistanceValue(A, none).value == 0.0; }},
        {"angle measured between points", [&] { return zero(f.MeasureAngle(A, B)) && f.MeasureAngleValue(A, B).value == 0.0; }},
        {"area of another facade's point", [&] { return zero(f.MeasureArea(foreign)); }},
        {"radius of a segment", [&] { return zero(f.MeasureRadius(s)); }},
        {"coordinates of null", [&] { SymScalar x, y; return !f.MeasureCoordinates(none, x, y); }},
        {"arc length of null", [&] { return zero(f.MeasureArcLength(none)) && f.MeasureArcLengthValue(none).value == 0.0; }},
        {"restored n-gon about null", [&] { return failed(f.AddNgonFrom(none, Num(5.0), {B, 1, 0, false}, ok)); }},
        {"restored n-gon of NaN sides", [&] { return failed(f.AddNgonFrom(A, nan, {B, 1, 0, false}, ok)); }},
        {"restored n-gon from another facade's vertex", [&] { return failed(f.AddNgonFrom(A, Num(5.0), {foreign, 1, 0, false}, ok)); }},
        {"count of a segment", [&] { return failed(f.AddCountConstraint(s, Num(4.0), ok)); }},
        {"proportional point at NaN", [&] { return failed(f.AddProportionalPoint(C, A, B, nan, ok)); }},
        {"proportional point of a segment", [&] { return failed(f.AddProportionalPoint(s, A, B, Num(0.5), ok)); }},
        {"point at a parameter of null", [&] { return failed(f.AddPointProportional(C, none, Num(0.5), ok)); }},
        {"point at infinity on a circle", [&] { return failed(f.AddPointProportional(B, circle, inf, ok)); }},
        {"animation check on another facade", [&] { return !f.CanAnimatePointOnCurve(foreign, circle); }},
        {"parametric equations of a circle", [&] { return failed(f.AddParametricEquations(circle, Num(1.0), Num(1.0), Num(1.0), ok)); }},
        {"function equation of null", [&] { return failed(f.AddFunctionEquation(none, Num(1.0), Num(1.0), ok)); }},
        {"transform value of a distance", [&] { return !f.SetTransformValue(d, Num(1.0)); }},
        {"function definition of a circle", [&] { return !f.SetFunctionDefinition(circle, Num(1.0), SCReal(0.0), SCReal(1.0)); }},
        {"equation incidences of null", [&] { return !f.RemoveEquationIncidences(none, nullptr); }},
        {"equation incidences of another facade's point", [&] { return !f.RemoveEquationIncidences(foreign, nullptr); }},
        {"domain of a point", [&] { f.PropagateCurveDomain(A, nullptr, none); return true; }},
        {"control points of null", [&] { return f.DraggableCurvePointCount(none) == 0; }},
        {"control point on a segment", [&] { return zero(f.AddCurveControlPoint(s, s_point(SCReal(1.0), SCReal(0.0)), {})); }},
        {"control point moved on null", [&] { return !f.MoveCurveControlPoint(none, Num(0.0), s_point(SCReal(1.0), SCReal(0.0))); }},
        {"functions that are no definitions", [&] { f.SetFunctions({SymScalar(), Num(1.0), nan}); return true; }},
        {"NaN variable value",
         [&] {
             SymScalar a;
             // Looked up by the name given to the distance above, so the request concerns a
             // variable the engine knows and its value is the one thing wrong.
             f.variableEngine.FindVariableByText(u"a", &a);
             SymScalar bad = a;
             // The NaN is set on the scalar directly, so it reaches SetVariableValues as the value
             // of an otherwise ordinary variable.
             bad.SetCachedValue(SCReal(NAN));
             SymVariableArray array;
             array.Append(SCName::ConstructText(u"a"), bad, 1);
             // Refusal is the answer false. The snapshot afterwards checks that the engine's own a
             // did not take the NaN.
             return !f.SetVariableValues(array);
         }},
    };
    for (const auto& [what, request] : requests) {
        // Taken afresh for each request, so a change is reported under the label of the request
        // that made it and not again for the rows after it.
        const std::string before = Snapshot(f);
        // Starts as false because a throwing request never reaches the assignment; such a row then
        // fails the check for its answer as well.
        bool answered = false;
        // An exception is recorded as a failure of this row, and the loop goes on to the next. The
        // label is streamed in because all rows share these same source lines.
        EXPECT_NO_THROW(answered = request()) << what;
        EXPECT_TRUE(answered) << what;
        // Compared even when the answer was wrong, which tells a request that was wrongly accepted
        // and altered the figure from one that just answered badly.
        EXPECT_EQ(Snapshot(f), before) << what;
    }
    // The figure is still whole.
    EXPECT_EQ(f.ResolveConstraints(), 0);
    // The solve just before would act on an equation that a refused request had left behind. The
    // distance held by d must still be 3 after it, here to 1e-9, which is finer than the six
    // decimals Snapshot compares.
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 3.0, 1e-9);
}

}  // namespace
