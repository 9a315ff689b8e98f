// Equation and vector coefficient items against the real engine: the values
// they show, the equations they display, their edges, and property checks of
// exact against numeric results on random curves and vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "TestSeed.h"
#include "ValueItemTestSupport.h"
#include "document/vxDisplayDefaults.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/ConicVertices.h"
#include "numeric/LinePlacement.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

SCGObject O(const vxItemShared& item) { return item->GetEngineObject(); }

// The two components of a value holding a vector, numerically.
bool Components(const vxValue& value, double& x, double& y)
{
    // The expression is kept in a local because v points at the object inside it and is read until
    // the end of the function.
    const SymExpression e = value.GetExpression(0);
    const auto* v = dynamic_cast<const SymVector*>(e.GetObject());
    // On false x and y keep what they held before, so callers assert the result first; otherwise
    // they would compare numbers from an earlier call.
    if (v == nullptr)
        return false;
    SymScalar sx = v->GetX(), sy = v->GetComponent(1);
    // Both components are made unique before they are recalculated: ReevaluateNumeric changes the
    // scalar in place, and these came out of the item's own value.
    sx.MakeUnique();
    sy.MakeUnique();
    sx.ReevaluateNumeric();
    sy.ReevaluateNumeric();
    x = sx.GetValue().value;
    y = sy.GetValue().value;
    return true;
}

TEST(VectorCoefficientItems, ValuesOfTheThreeKinds)
{
    ValueFigure f;
    // The expected components follow from these two points: 4 - 1 = 3 and 6 - 2 = 4.
    const auto start = f.Point(1, 2), end = f.Point(4, 6);
    const auto vector = f.Vector(start, end);
    double x = 0, y = 0;

    // Real mode: end minus start of the drawn vector.
    const auto real = f.Measure<vxVectorCoefficientMeasure>(vector, 1);
    vxResult r;
    real->GetResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_DOUBLE_EQ(x, 3.0);
    EXPECT_DOUBLE_EQ(y, 4.0);
    EXPECT_EQ(real->GetTypeName(), "Coefficient measure");
    // The measure accepts the engine object of the vector itself, not that of a point the vector
    // is built on.
    EXPECT_TRUE(real->IsVectorEngineObject(O(vector)));
    EXPECT_FALSE(real->IsVectorEngineObject(O(start)));

    // Symbolic mode: the engine's exact components.
    const auto exact = f.Measure<vxVectorCoefficientMeasure>(vector, 0);
    // In symbolic mode the update has to be asked for first, and the result is then waited for,
    // whereas the real measure above is read at once.
    ASSERT_TRUE(exact->UpdateSymbolicCoefficients(f.f));
    r = f.WaitForResult(*exact);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_NEAR(x, 3.0, 1e-12);
    EXPECT_NEAR(y, 4.0, 1e-12);

    // The constraint shows the value it was made with until the edge is
    // attached again.
    bool ok = false;
    // The edge carries (3, 4), in agreement with the points, while the constraint below is made
    // with (7, 8). The differing numbers show which of the two a result was taken from.
    const SCGObject edge =
        f.f.AddVectorDifference(O(start), O(end), SymScalar::ConstructInt(3), SymScalar::ConstructInt(4), ok);
    ASSERT_TRUE(ok);
    vxVectorCoefficientConstraint constraint(
        edge, vector,
        vxValue::ConstructExpression(SymExpression(SymVector(SymScalar::ConstructInt(7), SymScalar::ConstructInt(8))), 0));
    constraint.GetResult(r);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 8.0);
    EXPECT_EQ(constraint.GetValueText(), u"(7,8)");
    // Attaching the same edge again is what replaces the initial (7, 8) by the edge's (3, 4).
    EXPECT_TRUE(constraint.AttachEngineObject(edge));
    constraint.GetResult(r);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 4.0);
    // Another kind of object is refused but reported as taken.
    EXPECT_TRUE(constraint.AttachEngineObject(O(start)));
    // The true returned for the point therefore does not mean that it was stored; the constraint
    // still holds the edge.
    EXPECT_EQ(constraint.GetEngineObject().Get(), edge.Get());
    EXPECT_EQ(constraint.GetConstraintClass(), 2);

    // The annotation has no value.
    const vxVectorCoefficientAnnotation annotation(vector, MUIStringHandleFromText(u"(a, b)"));
    EXPECT_FALSE(annotation.IsValueItem());
    SymExpression none;
    annotation.GetValueExpression(none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(annotation.GetValueText(), u"(a, b)");
    EXPECT_EQ(annotation.GetDisplayKind(), 25);

    // A measurement of something that is no vector shows (0, 0).
    const auto odd = f.Measure<vxVectorCoefficientMeasure>(start, 1);
    // The point has a position of (1, 2), so the zeros show that its coordinates are not taken for
    // components. GetVector gives null for the same item.
    odd->GetResult(r);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(odd->GetVector(), nullptr);
    std::uint64_t added = 0, kept = 0;
    exact->GetDisplayPropertyMasks(added, kept);
    // The item adds the decimal digits property to its display and keeps no bit of the line group.
    EXPECT_TRUE(added & vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit));
    EXPECT_EQ(kept & vxDisplayProperties::kLineGroup, 0u);
}

// ---- property: the exact components are the drawn ones ----

TEST(VectorCoefficientItemsProperty, ExactComponentsEqualTheDrawnVectorAfterDrags)
{
    const unsigned seed = TestSeed(61270u);
    // The seed is printed so that a failing run can be repeated with the same numbers.
    std::printf("vector coefficients seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ValueFigure f;
        const auto a = f.Point(uniform(-5, 5), uniform(-5, 5)), b = f.Point(uniform(-5, 5), uniform(-5, 5));
        // Sometimes the end hangs on a circle about the start.
        if (trial % 2 == 1) {
            // Trials 1, 3, 5 and 7 tie b to a circle centred on a. The constraints are resolved
            // before the vector is made, so it starts from a figure in which b already lies on the
            // circle.
            const auto rim = f.Point(uniform(-5, 5), uniform(-5, 5));
            const auto circle = f.Circle(a, rim);
            bool ok = false;
            f.f.AddIncidence(O(b), O(circle), ok);
            f.f.ResolveConstraints();
        }
        const auto vector = f.Vector(a, b);
        const auto exact = f.Measure<vxVectorCoefficientMeasure>(vector, 0);
        const auto real = f.Measure<vxVectorCoefficientMeasure>(vector, 1);
        for (int drag = 0; drag < 3; ++drag) {
            // Pass 0 checks the figure as built, pass 1 moves the start a and pass 2 the end b,
            // each by at most 1 in either direction.
            if (drag > 0) {
                f.Drag(drag == 1 ? a : b, uniform(-1, 1), uniform(-1, 1));
                // The exact result belongs to the position before the drag and must be marked
                // stale before the update below. The real measure needs no such step: it is simply
                // read again and has to show the new difference.
                exact->MarkStale();
            }
            ASSERT_TRUE(exact->UpdateSymbolicCoefficients(f.f));
            double ex = 0, ey = 0, rx = 0, ry = 0;
            ASSERT_TRUE(Components(f.WaitForResult(*exact).GetLatestValue(), ex, ey));
            vxResult r;
            real->GetResult(r);
            ASSERT_TRUE(Components(r.GetLatestValue(), rx, ry));
            // The engine's points are read after the drag and serve as the reference for the real
            // measure, which in turn is the reference for the exact one.
            const s_point pa = O(a)->as_point(), pb = O(b)->as_point();
            EXPECT_NEAR(rx, (pb.x - pa.x).value, 1e-12);
            // A dragged free point's exact place trails its drawn one by up to
            // about 1e-8 (the engine's, not the item's); the item adds nothing.
            EXPECT_NEAR(ex, rx, 1e-7 * (1 + std::abs(rx))) << "drag " << drag;
            // The tolerance grows with the component: for ry = 4 it is 1e-7 * 5 = 5e-7. The added
            // 1 keeps it from shrinking to nothing when a component is near zero.
            EXPECT_NEAR(ey, ry, 1e-7 * (1 + std::abs(ry)));
        }
    }
}

// ---- equations ----

SymScalar Parse(const char16_t* text) { return AlgebraParser().Parse(text, false).AsSymScalar(); }
vxValue ValueOf(const SymScalar& s) { return vxValue::ConstructExpression(SymExpression(s), 0); }
// Tests that compare this text treat two equations as equal when they are written alike, not when
// they are merely equivalent.
std::u16string TextOf(const vxValue& v) { return v.GetExpression(0).ToText(15); }

// The two sides of an equation; false for anything else.
bool Sides(const SymScalar& e, SymScalar& left, SymScalar& right)
{
    // The null test has to come first, since the type is asked of the scalar itself. When this
    // returns false, left and right are unchanged.
    if (e.IsNull() || e.GetTypeId() != NodeType::Equal)
        return false;
    left = e.GetNode()->GetFirstOperand();
    right = e.GetNode()->GetSecondOperand();
    return true;
}

// Every variable of the expression named name takes the value.
double ValueAt(SymScalar e, std::initializer_list<std::pair<const char16_t*, double>> values)
{
    // The scalar is made unique before anything is substituted, so the caller's expression keeps
    // its variables and can be evaluated again at other points.
    e.MakeUnique();
    for (const auto& [name, value] : values)
        e = e.SubstituteVariable(SymScalar::ConstructVariableText(name, SCReal(0.0)),
                                 SymScalar::ConstructReal(SCReal(value)), true);
    // Recalculation comes after all substitutions, so that the value reflects every one of them.
    // Variables not in the list stay in the expression and count with the number they hold.
    e.ReevaluateNumeric();
    return e.GetValue().value;
}

// The value of an implicit equation (or expression) at (X, Y): left minus
// right for an equation.
double Residual(const SymScalar& e, double x, double y)
{
    // For X^2+Y^2=25 the point (3, 4) gives 25 - 25 = 0, while (1, 1) gives 2 - 25 = -23. An
    // expression without an equals sign is taken as it is, which amounts to a right side of 0.
    SymScalar left, right;
    if (Sides(e, left, right))
        return ValueAt(left, {{u"X", x}, {u"Y", y}}) - ValueAt(right, {{u"X", x}, {u"Y", y}});
    return ValueAt(e, {{u"X", x}, {u"Y", y}});
}

TEST(EquationItems, DisplayedEquationsOfMeasurements)
{
    ValueFigure f;
    const auto circle = f.Circle(f.Point(1, 2), f.Point(4, 6));  // radius 5
    // An implicit result that is no equation is shown "... = 0"; one that is
    // an equation as it is.
    const SymScalar s = Parse(u"x^2+y^2-1");
    // The value is handed in ready made and is not the equation of this circle, so what is tested
    // is how a given value is displayed, not how it is calculated.
    const auto implicit = f.Measure<vxEquationMeasure>(circle, vxEquation::kImplicit, 0, ValueOf(s));
    EXPECT_EQ(TextOf(implicit->GetDisplayedEquation().GetLatestValue()),
              SymExpression(EqualRValue::ConstructSides(s, SymScalar::ConstructInt(0), false, true)).ToText(15));
    const SymScalar equation = Parse(u"x^2=1-y^2");
    const auto already = f.Measure<vxEquationMeasure>(circle, vxEquation::kImplicit, 0, ValueOf(equation));
    EXPECT_EQ(TextOf(already->GetDisplayedEquation().GetLatestValue()), TextOf(ValueOf(equation)));
    EXPECT_FALSE(already->IsUpdateNeeded());
    // The form decides this: the implicit measure can become a constraint, the parametric one
    // below cannot, although both measure the same circle.
    EXPECT_TRUE(implicit->CanConvertToConstraint());

    // A parametric measurement of the circle in real mode: X = x(theta),
    // Y = y(theta), and those are points of the circle.
    const auto parametric = f.Measure<vxEquationMeasure>(circle, vxEquation::kParametric, 1);
    EXPECT_FALSE(parametric->CanConvertToConstraint());
    // This measure was made without a value, so its real equation has to be calculated before the
    // displayed one is read.
    parametric->UpdateRealEquation(f.f);
    const SymExpression shown = parametric->GetDisplayedEquation().GetLatestValue().GetExpression(0);
    const auto* pair = dynamic_cast<const SymVector*>(shown.GetObject());
    ASSERT_NE(pair, nullptr);
    SymScalar xl, xr, yl, yr;
    ASSERT_TRUE(Sides(pair->GetX(), xl, xr));
    ASSERT_TRUE(Sides(pair->GetComponent(1), yl, yr));
    EXPECT_EQ(xl.ToLinearText(), u"X");
    EXPECT_EQ(yl.ToLinearText(), u"Y");
    SymExpression value;
    parametric->GetValueExpression(value);
    EXPECT_FALSE(value.IsEmpty());
    // The pair of equations is one value, a single vector, so there is nothing at index 1. The
    // call also has to empty the expression, which still holds the result of the call before.
    parametric->GetValueExpression(value, 1);
    EXPECT_TRUE(value.IsEmpty());

    // A component that already is an equation is left alone.
    const SymScalar given = Parse(u"X=3");
    // The first component is already an equation and the second is a bare expression, so the
    // decision must be taken for each component and not for the vector as a whole.
    const auto mixed = f.Measure<vxEquationMeasure>(circle, vxEquation::kParametric, 0,
                                                    vxValue::ConstructExpression(
                                                        SymExpression(SymVector(given, Parse(u"sin(t)"))), 0));
    const SymExpression both = mixed->GetDisplayedEquation().GetLatestValue().GetExpression(0);
    ASSERT_NE(dynamic_cast<const SymVector*>(both.GetObject()), nullptr);
    EXPECT_EQ(SymExpression(dynamic_cast<const SymVector*>(both.GetObject())->GetX()).ToText(15),
              SymExpression(given).ToText(15));

    // Changing only the output name rebuilds the displayed equation.
    vxResultSettings settings;
    // The current settings are read first so that the name is the only thing that differs when
    // they are written back.
    implicit->GetResultSettings(settings);
    settings.name = SCName::ConstructText(u"E7");
    implicit->SetResultSettings(settings);
    // Setting the name only flags the displayed equation as out of date; UpdateDisplayedEquation
    // rebuilds it and clears the flag.
    EXPECT_TRUE(implicit->IsUpdateNeeded());
    implicit->UpdateDisplayedEquation();
    EXPECT_FALSE(implicit->IsUpdateNeeded());
}

TEST(EquationItems, ConstraintsReadTheirEdges)
{
    // The line equation styles set below are static defaults that outlive a test, so they are
    // reset here and once more at the end.
    ResetKindDefaults();
    ValueFigure f;
    const auto line = f.Line(1, -1, 1);  // y = x + 1
    const auto circle = f.Circle(f.Point(0, 0), f.Point(3, 4));
    // With the foci at (-4, 0) and (4, 0), the point (5, 0) has distances 9 and 1, whose sum is 10
    // = 2a. So a^2 = 25 and b^2 = 25 - 16 = 9, matching the equation given to the conic's edge
    // below.
    const auto conic = f.Conic(f.Point(-4, 0), f.Point(4, 0), f.Point(5, 0), 0);
    bool ok = false;
    // This equation differs on purpose from the line as first drawn, y = x + 1. The checks with 2
    // * x + 1 further down would fail if the constraint showed the drawn line instead.
    const SCGObject lineEdge = f.f.AddLineEquation(O(line), Parse(u"y=2*x+1"), ok);
    ASSERT_TRUE(ok);
    const SCGObject circleEdge = f.f.AddCircleEquation(O(circle), Parse(u"x^2+y^2=25"), ok);
    ASSERT_TRUE(ok);
    const SCGObject conicEdge = f.f.AddConicEquation(O(conic), Parse(u"x^2/25+y^2/9=1"), ok);
    ASSERT_TRUE(ok);

    // The line follows the measures' line equation style, not the
    // constraints' own.
    vxDisplayProperties::SetDefaultLineEquationStyle(0, 3);
    // The two defaults are set to opposite styles and swapped later, so reading the wrong one
    // would show up both times: 3 must give the form solved for Y, and 4 the form with 0 on the
    // right.
    vxDisplayProperties::SetDefaultLineEquationStyle(1, 4);
    vxEquationConstraint slope(lineEdge, line);
    SymScalar left, right;
    vxResult r;
    slope.GetCurrentResult(r);
    ASSERT_TRUE(Sides(r.GetLatestValue().GetExpression(0).AsSymScalar(), left, right));
    EXPECT_EQ(left.ToLinearText(), u"Y");
    const std::u16string slopeText = slope.GetEquationText();
    EXPECT_EQ(slopeText, TextOf(r.GetLatestValue()));
    vxDisplayProperties::SetDefaultLineEquationStyle(0, 4);
    vxDisplayProperties::SetDefaultLineEquationStyle(1, 3);
    const vxEquationConstraint homogeneous(lineEdge, line);
    homogeneous.GetCurrentResult(r);
    ASSERT_TRUE(Sides(r.GetLatestValue().GetExpression(0).AsSymScalar(), left, right));
    EXPECT_EQ(right.ToLinearText(), u"0");
    EXPECT_NE(homogeneous.GetEquationText(), slopeText);
    // Either way the equation holds on the line's points.
    for (double x : {-2.0, 0.5, 3.0})
        EXPECT_NEAR(ValueAt(left, {{u"X", x}, {u"Y", 2 * x + 1}}), ValueAt(right, {{u"X", x}, {u"Y", 2 * x + 1}}),
                    1e-12);

    // Parametric forms: the line in t, the circle in theta.
    const vxEquationConstraint lineInT(lineEdge, line, vxEquation::kParametric);
    lineInT.GetCurrentResult(r);
    ASSERT_NE(dynamic_cast<const SymVector*>(r.GetLatestValue().GetExpression(0).GetObject()), nullptr);
    const vxEquationConstraint circleInTheta(circleEdge, circle, vxEquation::kParametric);
    circleInTheta.GetCurrentResult(r);
    const SymExpression inTheta = r.GetLatestValue().GetExpression(0);
    const auto* xy = dynamic_cast<const SymVector*>(inTheta.GetObject());
    ASSERT_NE(xy, nullptr);
    // Any angle must give a point of the circle, so one arbitrary value is put into both
    // components and checked against x^2 + y^2 = 25.
    const double x = ValueAt(xy->GetX(), {{u"\u03b8", 0.7}}), y = ValueAt(xy->GetComponent(1), {{u"\u03b8", 0.7}});
    EXPECT_NEAR(x * x + y * y, 25.0, 1e-9);

    // Implicit circle and conic; a conic edge in the parametric form is
    // kept but refused; other objects are refused and not kept.
    vxEquationConstraint implicitCircle(circleEdge, circle);
    // The constraint accepts its circle edge again, then refuses an empty object and a line that
    // is no edge. After both refusals it must still hold the circle edge.
    EXPECT_TRUE(implicitCircle.AttachEngineObject(circleEdge));
    EXPECT_FALSE(implicitCircle.AttachEngineObject(SCGObject()));
    EXPECT_FALSE(implicitCircle.AttachEngineObject(O(line)));
    EXPECT_EQ(implicitCircle.GetEngineObject().Get(), circleEdge.Get());
    vxEquationConstraint implicitConic(conicEdge, conic);
    implicitConic.GetCurrentResult(r);
    const SymScalar conicValue = r.GetLatestValue().GetExpression(0).AsSymScalar();
    for (const auto& [px, py] : {std::pair{5.0, 0.0}, std::pair{0.0, 3.0}, std::pair{3.0, 2.4}})
        EXPECT_NEAR(Residual(conicValue, px, py), 0.0, 1e-9) << px << " " << py;
    // The points above satisfy the equation, for example 9/25 + 5.76/9 = 0.36 + 0.64 = 1 at (3,
    // 2.4). This one is off the curve, 1/25 + 1/9 being about 0.15, and rules out an equation that
    // vanishes everywhere.
    EXPECT_GT(std::abs(Residual(conicValue, 1.0, 1.0)), 1e-3);
    // Shown as an equation.
    EXPECT_TRUE(IsEquationExpression(implicitConic.GetDisplayedEquation().GetLatestValue().GetExpression(0)));
    // The constraint starts on the circle's edge, where the parametric form works. Here a return
    // of false does not mean unchanged: the conic edge replaces the circle's, and the result is
    // still a vector afterwards.
    vxEquationConstraint parametricConic(circleEdge, circle, vxEquation::kParametric);
    EXPECT_FALSE(parametricConic.AttachEngineObject(conicEdge));
    EXPECT_EQ(parametricConic.GetEngineObject().Get(), conicEdge.Get());
    parametricConic.GetCurrentResult(r);
    EXPECT_NE(dynamic_cast<const SymVector*>(r.GetLatestValue().GetExpression(0).GetObject()), nullptr);

    // Curve kinds: a point has none.
    EXPECT_EQ(GetEquationCurveKind(*f.Point(1, 1)), 0);
    EXPECT_EQ(GetEquationCurveKind(*circle), 1);
    EXPECT_EQ(GetEquationCurveKind(*line), 2);
    EXPECT_EQ(GetEquationCurveKind(*conic), 3);
    // A line item without an engine object also has kind 0, so a caller can test for 0 alone
    // before asking for an equation.
    EXPECT_EQ(GetEquationCurveKind(*f.Keep(std::make_shared<vxLineInfinite>(SCGObject()))), 0);
    EXPECT_TRUE(implicitCircle.IsParentEngineObject(O(circle)));
    EXPECT_FALSE(implicitCircle.IsParentEngineObject(O(line)));
    ResetKindDefaults();
}

// ---- property: exact and numeric equations vanish on the drawn curve ----

// The item's result once simplified, or as handed to the simplification
// when that takes longer than a second (a conic's equation in the
// parameters of three free points does): every pass keeps the value exact.
vxResult WaitForValue(ValueFigure& f, const vxItem& item)
{
    vxResult r;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        // The call count is taken before the result is read. If the handler is called between the
        // two, the count has already moved past seen and the wait below does not miss it.
        const int seen = f.handler->Calls();
        item.GetResult(r);
        if (r.status == vxResultComplete)
            return r;
        // Pending events are processed here because no event loop runs in the test to deliver
        // them.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        f.handler->WaitBeyond(seen, std::chrono::seconds(1));
    }
    // After the time limit the latest result is returned whatever its status, so callers may use
    // its value but must not expect it to be complete or simplified.
    item.GetResult(r);
    return r;
}

// The exact value of e with the figure's variables at their current values
// and the given variables set.
double ExactAt(const SymScalar& e, std::initializer_list<std::pair<const char16_t*, double>> values)
{
    // Only the listed variables are replaced. Others, such as a and b of the random curves, count
    // with the numbers they hold at that moment.
    return ValueAt(e, values);
}

// One random curve with what the test needs to move and sample it. Empty handles mean that the
// variables a and b are changed instead of dragging, and lo and hi have a meaning only when
// parameter is set.
struct CurveCase {
    vxItemShared item;
    std::vector<vxItemShared> handles;  // what a drag moves
    const char16_t* parameter = nullptr;  // the curve's own parameter, when known
    double lo = 0, hi = 0;
};

// A point of the drawn curve at u in [0, 1].
s_point DrawnPoint(const vxItemShared& item, double u, const CurveCase& c)
{
    const SCGObject o = O(item);
    const int type = o->GetTypeId();
    if (type == GType::Segment || type == GType::Line || type == GType::Vector) {
        s_line l = o->as_line();
        // The normal must have unit length, so that s below is a distance along the line.
        l.Normalize();
        const s_point foot = ProjectPointOntoLine(s_point(0.0, 0.0), l);
        // s runs from -6 to 6 and u = 0.5 gives the foot of the origin itself. A segment is
        // sampled on its whole line, beyond its ends too, because its equation is that of the
        // line.
        const double s = -6 + 12 * u;
        return s_point(foot.x.value + s * l.normal.y.value, foot.y.value - s * l.normal.x.value);
    }
    if (type == GType::Circle) {
        const s_circle k = o->as_circle();
        const double a = 2 * M_PI * u;
        return s_point(k.center.x.value + k.radius.value * std::cos(a), k.center.y.value + k.radius.value * std::sin(a));
    }
    const auto* curve = dynamic_cast<const gcurve*>(o.Get());
    if (type == GType::CentralConic) {
        int status = 0;
        // The conic is sampled for parameters from -2.5 to 2.5. The caller skips points whose
        // coordinates are not finite.
        return static_cast<const gellipse*>(curve)->GetEllipse().PointAt(SCReal(-2.5 + 5 * u), status);
    }
    return curve->PointAt(SCReal(c.lo + (c.hi - c.lo) * u));
}

// The equation's size near p: its change over a unit step each way.
double ScaleAt(const SymScalar& e, const s_point& p)
{
    // Multiplying an equation by a constant multiplies its residuals too, so the allowed error has
    // to follow. For X^2+Y^2=25 at (5, 0) the four neighbours give 11, -9, 1 and 1, hence a scale
    // of 11. It never falls below 1.
    double scale = 1.0;
    for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, std::pair{-1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{0.0, -1.0}})
        scale = std::max(scale, std::abs(Residual(e, p.x.value + dx, p.y.value + dy)));
    return scale;
}

TEST(EquationItemsProperty, EquationsVanishOnTheDrawnCurvesAfterDrags)
{
    const unsigned seed = TestSeed(61260u);
    std::printf("curve equations seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // The counters show how many points were really compared, since some points and some
    // parametric checks are skipped.
    int checkedImplicit = 0, checkedParametric = 0;
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ValueFigure f;
        CurveCase c;
        auto point = [&] { return f.Point(uniform(-4, 4), uniform(-4, 4)); };
        const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(uniform(0.3, 2)));
        const SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(uniform(-2, 2)));
        // Twelve trials over six cases give every kind of curve two turns with different random
        // numbers.
        switch (trial % 6) {
        case 0: {
            const auto p = point(), q = point();
            c.item = f.Segment(p, q);
            c.handles = {p, q};
            break;
        }
        case 1: {
            const auto centre = point(), rim = point();
            c.item = f.Circle(centre, rim);
            c.handles = {centre, rim};
            break;
        }
        case 2: {
            const auto f1 = f.Point(-3, uniform(-1, 1)), f2 = f.Point(3, uniform(-1, 1));
            const auto through = f.Point(uniform(-1, 1), uniform(3, 4));
            // The kind is drawn at random as well, and kind 2 gets f1 as its third point in place
            // of through. Drags move only f1 and f2, as through is not among the handles.
            const int kind = static_cast<int>(rng() % 3);
            c.item = kind == 2 ? f.Conic(f1, f2, f1, 2) : f.Conic(f1, f2, through, kind);
            c.handles = {f1, f2};
            break;
        }
        case 3: {
            // A graph's variable is the abscissa X.
            const SymScalar x = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
            const SymScalar e = SymAdd(SymMultiply(a, SymPower(x, SymScalar::ConstructInt(2))), b);
            c.item = f.Keep(std::make_shared<vxCartesianFunction>(f.f.AddFunctionWithRange(e, x, SCReal(-3), SCReal(3)),
                                                                   SCReal(-3), SCReal(3)));
            c.parameter = u"X", c.lo = -3, c.hi = 3;
            break;
        }
        case 4: {
            // The curve is (a cos t + b, 2 sin t). The range ends at 6, a little short of 2 pi, so
            // the drawn ellipse does not quite close.
            const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
            const SymScalar x = SymAdd(SymMultiply(a, SymCos(t, false)), b), y = SymMultiply(SymScalar::ConstructInt(2), SymSin(t, false));
            c.item = f.Keep(std::make_shared<vxParametricCurve>(f.f.AddParametricCurve(x, y, t, SCReal(0), SCReal(6)),
                                                                 SCReal(0), SCReal(6)));
            c.parameter = u"t", c.lo = 0, c.hi = 6;
            break;
        }
        default: {
            const SymScalar s = SymScalar::ConstructVariableText(u"s", SCReal(0.5));
            // The traced point (s + b, a s^2) by its coordinates.
            const auto traced = f.Point(0.5, 0.5);
            bool ok = false;
            // The coordinates tie the point to s and must be in place before the locus is made
            // from it. With a = 2 and b = 1, s = 0.5 puts the point at (1.5, 0.5).
            f.f.AddCoordinates(O(traced), SymAdd(s, b), SymMultiply(a, SymPower(s, SymScalar::ConstructInt(2))), ok);
            ASSERT_TRUE(ok);
            c.item = f.Keep(std::make_shared<vxLocus>(f.f.AddLocus(O(traced), s, SCReal(-2), SCReal(2)), SCReal(-2),
                                                      SCReal(2)));
            c.parameter = u"s", c.lo = -2, c.hi = 2;
            break;
        }
        }
        ASSERT_TRUE(O(c.item).Get() != nullptr);
        // The constraints must be resolved without error before any equation is taken from the
        // figure.
        ASSERT_EQ(f.f.ResolveConstraints(), 0);
        const int kind = GetEquationCurveKind(*c.item);
        ASSERT_GT(kind, 0);
        // Curves of kind 4 need the function measure. Both sorts are returned through the base
        // type, so the checks below treat them alike.
        auto make = [&](int form, int mode) -> std::shared_ptr<vxEquationMeasure> {
            if (kind == 4)
                return f.Measure<vxFunctionEquationMeasure>(c.item, form, mode);
            return f.Measure<vxEquationMeasure>(c.item, form, mode);
        };
        // The measures are made once and kept through all drags, so the test also covers their
        // updating and not just their first calculation.
        const auto exact = make(vxEquation::kImplicit, 0), real = make(vxEquation::kImplicit, 1);
        const auto exactParametric = make(vxEquation::kParametric, 0);
        for (int drag = 0; drag < 3; ++drag) {
            SCOPED_TRACE("drag " + std::to_string(drag));
            if (drag > 0) {
                if (!c.handles.empty()) {
                    f.Drag(c.handles[rng() % c.handles.size()], uniform(-0.5, 0.5), uniform(-0.5, 0.5));
                } else {
                    // The curve's own variables move instead.
                    SymVariableArray values;
                    for (const char16_t* name : {u"a", u"b"}) {
                        SymScalar v;
                        if (!f.f.variableEngine.FindVariableByText(name, &v))
                            continue;
                        // Each variable moves by at most 0.2 from its current number, and the
                        // constraints are resolved after the new values are set, so that the curve
                        // follows before it is measured.
                        v.SetNumericValue(SCReal(v.GetValue().value + uniform(-0.2, 0.2)));
                        values.Append(SCName::ConstructText(name), v, 1);
                    }
                    ASSERT_TRUE(f.f.SetVariableValues(values));
                    f.f.ResolveConstraints();
                }
                // The exact results must be marked stale after the figure has changed and before
                // they are updated. The real measure is recalculated directly by
                // UpdateRealEquation.
                exact->MarkStale();
                exactParametric->MarkStale();
            }
            real->UpdateRealEquation(f.f);
            exact->UpdateSymbolicEquation(f.f);
            exactParametric->UpdateSymbolicEquation(f.f);
            const SymScalar e = WaitForValue(f, *exact).GetLatestValue().GetExpression(0).AsSymScalar();
            vxResult realResult;
            real->GetResult(realResult);
            const SymScalar n = realResult.GetLatestValue().GetExpression(0).AsSymScalar();
            ASSERT_FALSE(e.IsNull());
            ASSERT_FALSE(n.IsNull());
            // Shown as an equation.
            EXPECT_TRUE(IsEquationExpression(exact->GetDisplayedEquation().GetLatestValue().GetExpression(0)));
            // The samples sit in the middle of twenty equal steps, from u = 0.025 to 0.975, and so
            // avoid the ends of the curve.
            for (int i = 0; i < 20; ++i) {
                const s_point p = DrawnPoint(c.item, (i + 0.5) / 20.0, c);
                if (!std::isfinite(p.x.value) || !std::isfinite(p.y.value))
                    continue;
                EXPECT_LE(std::abs(Residual(e, p.x.value, p.y.value)), 1e-8 * ScaleAt(e, p)) << Text(p);
                EXPECT_LE(std::abs(Residual(n, p.x.value, p.y.value)), 1e-8 * ScaleAt(n, p)) << Text(p);
                ++checkedImplicit;
            }
            // The exact parametric equations give points of the drawn curve.
            const char16_t* t = c.parameter != nullptr ? c.parameter : (kind == 3 ? nullptr : u"t");
            // This happens only for a conic, kind 3 without a known parameter: its implicit
            // equations have been checked by now and the parametric check is passed over.
            if (t == nullptr)
                continue;
            const SymExpression pe = WaitForValue(f, *exactParametric).GetLatestValue().GetExpression(0);
            const auto* xy = dynamic_cast<const SymVector*>(pe.GetObject());
            ASSERT_NE(xy, nullptr);
            for (int i = 0; i < 5; ++i) {
                const double u = c.parameter != nullptr ? uniform(c.lo, c.hi) : uniform(-3, 3);
                const double x = ExactAt(xy->GetX(), {{t, u}}), y = ExactAt(xy->GetComponent(1), {{t, u}});
                const s_point p(x, y);
                const int type = O(c.item)->GetTypeId();
                if (type == GType::Segment) {
                    // The point's place along the line is not compared, as this test does not know
                    // which parameter value belongs to which point; it only has to lie on the
                    // line. The circle is treated in the same way through its radius.
                    s_line l = O(c.item)->as_line();
                    l.Normalize();
                    EXPECT_NEAR(LineEquationValue(p, l).value, 0.0, 1e-9 * (1 + std::abs(x) + std::abs(y)));
                } else if (type == GType::Circle) {
                    const s_circle k = O(c.item)->as_circle();
                    EXPECT_NEAR(std::hypot(x - k.center.x.value, y - k.center.y.value), k.radius.value,
                                1e-9 * (1 + k.radius.value));
                } else {
                    // Here the parameter is the curve's own, so the equations must give the very
                    // point the engine draws at u, not just some point of the curve.
                    const s_point d = dynamic_cast<const gcurve*>(O(c.item).Get())->PointAt(SCReal(u));
                    EXPECT_NEAR(x, d.x.value, 1e-9 * (1 + std::abs(x)));
                    EXPECT_NEAR(y, d.y.value, 1e-9 * (1 + std::abs(y)));
                }
                ++checkedParametric;
            }
        }
    }
    std::printf("curve equations: %d implicit and %d parametric points checked\n", checkedImplicit,
                checkedParametric);
    // At most 12 * 3 * 20 = 720 points can be counted. The lower bound makes the test fail if too
    // many are skipped for not being finite.
    EXPECT_GT(checkedImplicit, 400);
}

} // namespace
