// The facade's adding operations: figure objects and constraints.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/facade/FacadeChecks.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/EquationAnalyser.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCongruence.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurveTangent.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymGRelationPoints.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Name kinds of the object name generator.
enum ObjectNameKind { NoName = 0, VectorName = 1, PointName = 2, LineName = 3, CircleName = 4, ConicName = 5 };

// A polygon whose place follows from its corners: its step only marks it
// defined once they are. The exact polygon object is not built yet; its
// area and perimeter are measured from the exact corners (see
// FigureEngineMeasure.cpp).
class FigurePolygon : public gcurvilinear_polygon {
    class Step : public construction {
    public:
        // The step keeps its polygon through a handle, so the target stays reachable for as long
        // as the step exists.
        explicit Step(gobject* polygon) : target_(polygon) {}
        void Compute() override
        {
            // No coordinates are computed here, because the corners already carry the shape. Both
            // flags are set together, one for the shape and one for the plan, so that the polygon
            // counts as defined and as known.
            target_->SetShapeFlag(ShapeFlag::defined, true);
            target_->SetFlag(PlanFlag::known, true);
        }
        void ResetTargetState() override { target_->SetEquations(0); }
        SCGObject GetTarget() const override { return target_; }

    private:
        SCGObject target_;
    };

public:
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override
    {
        // A step is built only when the caller asks for one and gives a place for it. Otherwise
        // the call merely answers that the polygon has a construction, which is true whatever its
        // corners are. The const_cast is needed because the step changes the flags of the polygon
        // it was asked from.
        if (make && out)
            *out = std::make_unique<Step>(const_cast<FigurePolygon*>(this));
        return true;
    }
    // The image polygon on the images of the corners.
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override
    {
        // The empty polygon passed in is the object that becomes the image, so the image is again
        // a FigurePolygon with the same marking step and the same removal rule.
        return MakeImageFromCorners(engine, t, handler, SCGObject(new FigurePolygon()));
    }
    // A polygon goes with any of its corners.
    bool PropagateRemovalMark() override
    {
        if (Has(PlanFlag::removal_mark))
            return false;
        // Both ends of each piece are asked, so a corner shared by two neighbouring pieces may be
        // looked at twice. The first end that passes its mark on ends the search, and a polygon
        // that was marked before reports false.
        for (const SCGObject& piece : pieces.Items()) {
            const auto* s = static_cast<const gpolygon_segment*>(piece.Get());
            if (TakeRemovalMarkFrom({s->start.Get(), s->end.Get()}))
                return true;
        }
        return false;
    }
};

SymScalar Variable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// The equation's two sides as one expression in the analyser's X and Y
// (the user types x and y).
bool EquationInXY(const EquationAnalyser& analyser, const SymScalar& equation, SymScalar& out)
{
    // Only an equality or a finite expression is let through, and the null test comes first
    // because the other tests look into the scalar. On refusal the output stays untouched.
    if (equation.IsNull() || (!IsFiniteScalar(equation) && equation.GetTypeId() != NodeType::Equal))
        return false;
    SymScalar e = analyser.ToZeroForm(equation);
    // The zero form still holds the letters the user typed. They are replaced by the analyser's
    // own X and Y, since its tests for lines, circles and conics look for those. Other letters,
    // such as the r in x^2+y^2=r^2, stay as variables for the figure to bind later.
    e = e.SubstituteVariable(Variable(u"x"), analyser.GetX(), true);
    e = e.SubstituteVariable(Variable(u"y"), analyser.GetY(), true);
    e.MakeUnique();
    out = e;
    return true;
}

// Runs read(analyser, zeroForm) over the equation as one expression in X
// and Y; false for what does not read, an exception included.
template <class Read>
bool ReadEquation(const SymScalar& equation, SymScalar& zeroForm, SolvingContext* context, Read read)
{
    // The analyser lives only for this one reading, while the zero form is handed to the caller,
    // who passes it on to the equation edge. The zero form may already be filled when the result
    // is false, so it is meaningful only after true.
    const EquationAnalyser analyser(context);
    try {
        // The order matters: read sees the zero form only once EquationInXY has filled it, and is
        // skipped when that fails.
        return EquationInXY(analyser, equation, zeroForm) && read(analyser, zeroForm);
    } catch (...) {
        return false;
    }
}

bool ReadLine(const SymScalar& equation, SymLine& line, SymScalar& zeroForm)
{
    return ReadEquation(equation, zeroForm, nullptr,
                        [&](const EquationAnalyser& a, const SymScalar& e) { return a.AsLine(e, line); });
}

// The circle's squared radius from its coefficients' current values.
double SquaredRadius(const SymCircle& circle)
{
    // For x^2+y^2+Dx+Ey+F=0 the centre is (-D/2, -E/2) and the squared radius is cx^2+cy^2-F. With
    // D=-2, E=4, F=-4 the centre is (1, -2) and the result is 1+4+4=9, a radius of 3. The result
    // can be zero or negative, which the callers use to recognise circles without real extent.
    const double cx = -circle.GetCoefficientD().GetValue().value / 2,
                 cy = -circle.GetCoefficientE().GetValue().value / 2;
    return cx * cx + cy * cy - circle.GetCoefficientF().GetValue().value;
}

bool HasVariableCoefficient(const SymCircle& circle)
{
    return circle.GetCoefficientD().ContainsNodeType(NodeType::Variable) ||
           circle.GetCoefficientE().ContainsNodeType(NodeType::Variable) ||
           circle.GetCoefficientF().ContainsNodeType(NodeType::Variable);
}

// A circle must also have real points: a positive squared radius. Where a
// coefficient holds a variable, its value may still be a placeholder that
// the figure measures once the equation is bound (a new generic equation has
// all its coefficients at 0), so the caller checks the bound circle instead.
bool ReadCircle(const SymScalar& equation, SymCircle& circle, SymScalar& zeroForm)
{
    return ReadEquation(equation, zeroForm, nullptr, [&](const EquationAnalyser& a, const SymScalar& e) {
        if (!a.AsCircle(e, circle))
            return false;
        // For x^2+y^2=-4 the coefficient F is 4, the squared radius is -4 and the equation is
        // refused; x^2+y^2=0 gives 0 and is refused too. For x^2+y^2=r^2 the coefficient F
        // contains r, so the reading succeeds whatever r is now.
        return HasVariableCoefficient(circle) || SquaredRadius(circle) > 0.0;
    });
}

bool ReadConic(const SymScalar& equation, SymEllipse& conic, SymScalar& zeroForm, SolvingContext* context)
{
    return ReadEquation(equation, zeroForm, context,
                        [&](const EquationAnalyser& a, const SymScalar& e) { return a.AsConic(e, conic); });
}

}  // namespace

// ---- common patterns ----------------------------------------------------------------

SCGObject FigureEngine::Adopt(gobject* object, int nameKind, bool autoName, bool insert)
{
    // The handle is taken before anything else, so the new object has an owner while it is named
    // and offered to the figure. It is returned even if the figure does not take the object, so a
    // caller that needs to know must test it with IsLive, as AddCongruence does.
    SCGObject handle(object);
    if (autoName && nameKind != NoName)
        object->name = objectNameGenerator.NewNameOfKind(nameKind);
    // The trial is reverted before the new object goes in, so that the object is added to the
    // figure itself and not on top of a trial state. The other adding paths keep the same order.
    RevertTrial();
    if (insert)
        InsertObject(object);
    else
        AddObject(object);
    return handle;
}

// Every edge whose value may hold variables goes through here. The order is fixed: bind the
// variables, bring their values up to date, let the edge take those values, and only then test the
// value and offer the edge to the planner. A check before the binding would judge placeholder
// values. The handle comes back non-null even when ok is false, so the caller has to look at ok.
SCGObject FigureEngine::AdoptValueEdge(gobject* e, bool& ok)
{
    SCGObject handle(e);
    // A stale variable engine is rebuilt before the edge binds to it, otherwise the edge would be
    // tied to an outdated set of variables.
    if (variableEngineStale)
        RebuildVariableEngine();
    e->BindValueVariables(variableEngine);
    variablesChanged = true;
    UpdateVariables(false);
    e->UpdateFromVariables();
    RevertTrial();
    // Bound to the figure's variables the value may have become one the
    // edge does not take, which it would not show.
    ok = HoldsValueExpression(handle) && AddObject(e);
    // The flag is raised again because UpdateVariables and AddObject ran since it was first set,
    // and the new edge must still count as a change of the variables afterwards.
    variablesChanged = true;
    return handle;
}

// True means that the edge's number agrees with its exact expression, or that there is nothing to
// compare: no object, no quantitative edge, another type than distance or radius, a distance that
// is not symbolic, or no expression. In those cases value is left alone. Otherwise value receives
// the fresh number even if the answer is then false.
bool FigureEngine::HoldsValueExpression(const SCGObject& object, SCReal* value) const
{
    // Only lengths refuse numbers (an angle or a direction keeps its own
    // reduced form, a count its whole part).
    const auto* q = dynamic_cast<const QuantitativeSymEdge*>(object.Get());
    if (object.Get() == nullptr || q == nullptr ||
        (object->GetTypeId() != GType::Distance && object->GetTypeId() != GType::Radius))
        return true;
    if (const auto* d = dynamic_cast<const SymDistance*>(object.Get()); d != nullptr && !d->symbolic)
        return true;
    SymScalar e = q->ValueExpression();
    if (e.IsNull())
        return true;
    // The expression is evaluated anew, since its stored number may date from before the variables
    // were bound or last changed.
    e.ReevaluateNumeric();
    const SCReal x = e.GetValue();
    if (value != nullptr)
        *value = x;
    if (x.kind != SCReal::Finite || !std::isfinite(x.value) || !object->TakesValue(x))
        return false;
    // No measure of a length is below zero (but for the gap between two
    // circles, which a distance edge may state; to the engine a point is a
    // circle too, of radius 0).
    const auto* ends = static_cast<const edge*>(object.Get());
    const auto circle = [](const gobject* o) {
        return o != nullptr && (o->GetShapeKind() == GType::Circle || o->GetShapeKind() == GType::BasicCircle);
    };
    // A distance of -2 is therefore accepted when both ends have a circle shape and refused
    // between a point and a line. A radius edge needs the same two circle ends to pass, so a
    // negative radius is refused when it has only one.
    if (x.value < 0.0 && !(circle(ends->end1) && circle(ends->end2)))
        return false;
    // The number the edge holds must match the expression within a tolerance that is relative for
    // large values and absolute for small ones: 1e-9 at 0.5, and 1e-6 at 1000.
    const SCReal held = static_cast<const edge*>(object.Get())->GetConstraintValue();
    return held.kind == SCReal::Finite && std::fabs(held.value - x.value) <= 1e-9 * std::max(1.0, std::fabs(x.value));
}

// This is the short path for edges without variables, such as incidences, tangencies and fixed
// angles: nothing needs binding, so the edge goes straight to the planner. As with AdoptValueEdge,
// the handle is returned whether or not the edge was taken.
SCGObject FigureEngine::AdoptPlainEdge(gobject* e, bool& ok)
{
    SCGObject handle(e);
    RevertTrial();
    ok = AddObject(e);
    return handle;
}

// ---- figure objects ----------------------------------------------------------------

SCGObject FigureEngine::AddPointAt(const SymVector& position, bool autoName)
{
    // The point-adding overloads that take numbers or scalars end up here, so this one test guards
    // them all against coordinates without a finite value.
    if (!IsFiniteScalar(position.GetX()) || !IsFiniteScalar(position.GetY()))
        return SCGObject();
    RevertTrial();
    return Adopt(new SymGPoint(GetSymbolicContext(), position), PointName, autoName);
}

SymGPoint* FigureEngine::AddPointAt(const SymVector& position)
{
    const SCGObject point = AddPointAt(position, true);
    // Adopt returns a handle even for a refused object, so liveness decides between the point and
    // null. The raw pointer does not keep the point alive; after this call only the figure does.
    return IsLive(point) ? static_cast<SymGPoint*>(point.Get()) : nullptr;
}

SCGObject FigureEngine::AddPoint(const SymScalar& x, const SymScalar& y, bool autoName)
{
    return AddPointAt(SymPoint(x, y), autoName);
}

SCGObject FigureEngine::AddPoint(double x, double y, bool autoName)
{
    return AddPoint(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)), autoName);
}

SCGObject FigureEngine::AddSegment(const SCGObject& a, const SCGObject& b, bool autoName)
{
    SymGPoint *p = AsSymPoint(a.Get()), *q = AsSymPoint(b.Get());
    // The cast to a point tolerates what IsLive then rejects, and both ends must be different
    // points, since a segment from a point to itself has no direction. Vectors, circles and
    // parabolas below apply the same rule to their two points.
    if (!IsLive(a) || !IsLive(b) || !p || !q || p == q)
        return SCGObject();
    return Adopt(new SymGSegment(GetSymbolicContext(), p, q), LineName, autoName);
}

// The sides the n-gons make for themselves: unnamed, as their vertex points
// are the ones the user refers to.
SymGSegment* FigureEngine::AddSegment(SymGPoint* start, SymGPoint* end)
{
    // The points are wrapped in fresh handles so that the public overload can do all the checking.
    // Passing false keeps the name generator untouched, so the sides use up no line names.
    const SCGObject side = AddSegment(SCGObject(start), SCGObject(end), false);
    return IsLive(side) ? static_cast<SymGSegment*>(side.Get()) : nullptr;
}

SCGObject FigureEngine::AddVector(const SCGObject& a, const SCGObject& b, bool autoName)
{
    SymGPoint *p = AsSymPoint(a.Get()), *q = AsSymPoint(b.Get());
    if (!IsLive(a) || !IsLive(b) || !p || !q || p == q)
        return SCGObject();
    return Adopt(new SymGVector(GetSymbolicContext(), p, q), VectorName, autoName);
}

SCGObject FigureEngine::AddCircle(const SCGObject& centre, const SCGObject& rim, bool autoName)
{
    SymGPoint *c = AsSymPoint(centre.Get()), *r = AsSymPoint(rim.Get());
    if (!IsLive(centre) || !IsLive(rim) || !c || !r || c == r)
        return SCGObject();
    return Adopt(new SymGCircle(GetSymbolicContext(), c, r), CircleName, autoName);
}

SCGObject FigureEngine::AddCentralConic(const SCGObject& a, const SCGObject& b, const SCGObject& c, int kind,
                                        bool autoName)
{
    // A third point that coincides with one of the first two selects the parabola, which is built
    // from two points only. This happens before kind is looked at, so kind has no effect in that
    // case. The liveness checks are left to AddParabola.
    if (c.Get() == a.Get() || c.Get() == b.Get())
        return AddParabola(a, b, autoName);
    SymGPoint *p = AsSymPoint(a.Get()), *q = AsSymPoint(b.Get()), *r = AsSymPoint(c.Get());
    if (!IsLive(a) || !IsLive(b) || !IsLive(c) || !p || !q || !r || p == q || (kind != 0 && kind != 1))
        return SCGObject();
    return Adopt(new SymGCentralConic(GetSymbolicContext(), p, q, r, kind), ConicName, autoName);
}

SCGObject FigureEngine::AddParabola(const SCGObject& a, const SCGObject& b, bool autoName)
{
    SymGPoint *p = AsSymPoint(a.Get()), *q = AsSymPoint(b.Get());
    if (!IsLive(a) || !IsLive(b) || !p || !q || p == q)
        return SCGObject();
    return Adopt(new SymGCentralConic(GetSymbolicContext(), p, q), ConicName, autoName);
}

// Only segments and vectors can be made congruent, and both are read as gsegment. The objects must
// be two different ones. The result is null when the figure does not take the congruence, unlike
// the plain adders, which hand back whatever Adopt returns.
SCGObject FigureEngine::AddCongruence(const SCGObject& first, const SCGObject& second)
{
    auto segment = [&](const SCGObject& o) {
        const bool segment = IsLive(o) && (o->GetTypeId() == GType::Segment || o->GetTypeId() == GType::Vector);
        return segment ? static_cast<gsegment*>(o.Get()) : nullptr;
    };
    gsegment *s = segment(first), *t = segment(second);
    if (s == nullptr || t == nullptr || s == t)
        return SCGObject();
    const SCGObject congruence = NewSymCongruence(GetSymbolicContext(), s, t);
    const SCGObject handle = Adopt(congruence.Get(), NoName, false);
    return IsLive(handle) ? handle : SCGObject();
}

SCGObject FigureEngine::AddCurveTangent(const SCGObject& curve, const SCGObject& point, const SCGObject& line)
{
    if (!IsLive(curve) || !IsLive(point) || !IsLive(line) || !HasSymGCurvePart(curve->GetTypeId()) ||
        !IsPointObject(point.Get()) || !IsStraightObject(line.Get()))
        return SCGObject();
    // The last argument makes Adopt use InsertObject instead of AddObject, which is the only place
    // in these operations where that is asked for.
    return Adopt(new SymGCurveTangent(GetSymbolicContext(), curve.Get(), point.Get(), line.Get()), NoName, false,
                 true);
}

SCGObject FigureEngine::AddLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool autoName)
{
    // In ax+by+c=0 the pair (a, b) is the normal of the line. With both at practically zero, as in
    // 0x+0y+5=0, there is no direction left, so the line is refused. The test uses the current
    // numbers of a and b, even where they are expressions.
    if (!IsFiniteScalar(a) || !IsFiniteScalar(b) || !IsFiniteScalar(c) ||
        std::hypot(a.GetValue().value, b.GetValue().value) < 1e-12)
        return SCGObject();
    return Adopt(new SymGLine(GetSymbolicContext(), SymLine::ConstructABC(a, b, c, false)), LineName, autoName);
}

SCGObject FigureEngine::AddPolygon(const std::vector<SCGObject>& list, bool& ok)
{
    ok = false;
    std::vector<gobject*> corners;
    // Entries that are not live points are skipped without an error, so the count below is that of
    // the usable corners. A list of two points and a line leaves two corners and fails; a point
    // listed twice counts twice.
    for (const SCGObject& o : list)
        if (IsLive(o) && IsPointObject(o.Get()))
            corners.push_back(o.Get());
    auto* polygon = new FigurePolygon();
    SCGObject handle(polygon);
    // With too few corners the caller still gets a handle, to a polygon that has no pieces and is
    // not in the figure. Only ok tells this apart from success.
    if (corners.size() < 3)
        return handle;
    polygon->AddPiecesFromPoints(corners);
    RevertTrial();
    ok = AddObject(polygon);
    return handle;
}

SCGObject FigureEngine::AddEmptyPolygon() { return Adopt(new FigurePolygon(), NoName, false); }

SCGObject FigureEngine::AddMidpoint(const SCGObject& a, const SCGObject& b, const SCGObject& m)
{
    // The midpoint object relates three existing points, so m must be given and must differ from
    // both ends. No point is created here.
    if (!IsLive(a) || !IsLive(b) || !IsLive(m) || !IsPointObject(a.Get()) || !IsPointObject(b.Get()) ||
        !IsPointObject(m.Get()) || a.Get() == b.Get() || m.Get() == a.Get() || m.Get() == b.Get())
        return SCGObject();
    return Adopt(new SymGMidpoint(GetSymbolicContext(), a.Get(), b.Get(), m.Get()), NoName, false);
}

SCGObject FigureEngine::AddPerpendicularBisector(const SCGObject& a, const SCGObject& b, const SCGObject& l)
{
    // The line l is optional: a null handle passes, but a line that is given must be live and
    // straight. The angle bisector treats its line b in the same way.
    if (!IsLive(a) || !IsLive(b) || !IsPointObject(a.Get()) || !IsPointObject(b.Get()) || a.Get() == b.Get() ||
        (l.Get() != nullptr && (!IsLive(l) || !IsStraightObject(l.Get()))))
        return SCGObject();
    return Adopt(new SymGPerpendicularBisector(GetSymbolicContext(), a.Get(), b.Get(), l.Get()), NoName, false);
}

SCGObject FigureEngine::AddAngleBisector(const SCGObject& l1, const SCGObject& l2, const SCGObject& b, int side1,
                                         int side2)
{
    if (!IsLive(l1) || !IsLive(l2) || !IsStraightObject(l1.Get()) || !IsStraightObject(l2.Get()) ||
        l1.Get() == l2.Get() || (b.Get() != nullptr && (!IsLive(b) || !IsStraightObject(b.Get()))))
        return SCGObject();
    // The sides are reduced to their sign, with 0 counted as positive: (-3, 0) becomes (-1, 1).
    // This differs from AddAngle, where a 0 means that no sides were given.
    return Adopt(new SymGAngleBisector(GetSymbolicContext(), l1.Get(), l2.Get(), b.Get(), side1 < 0 ? -1 : 1,
                                       side2 < 0 ? -1 : 1),
                 NoName, false);
}

bool FigureEngine::CurveCount(const SymScalar& count, int& n)
{
    if (!IsFiniteScalar(count))
        return false;
    const double v = std::floor(count.GetValue().value);
    // The number is clamped before it is converted, because converting a double outside the range
    // of int is undefined. So 6.9 gives 6, 2.5 and -4 give 3, and anything above kMaxCount gives
    // kMaxCount. For a count that is not finite, n keeps its old value.
    n = v < 3.0 ? 3 : v > kMaxCount ? kMaxCount : static_cast<int>(v);
    return true;
}

// ---- constraints -------------------------------------------------------------------

SCGObject FigureEngine::AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get()) || a.Get() == b.Get() ||
        !IsFiniteScalar(value))
        return SCGObject();
    // The edge gets the exact expression together with its current number. AdoptValueEdge updates
    // that number after binding and refuses the edge if the two disagree or the length is negative
    // where it may not be.
    return AdoptValueEdge(new SymDistance(a.Get(), b.Get(), value, value.GetValue(), true), ok);
}

SCGObject FigureEngine::AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value)
{
    bool ok = false;
    const SCGObject e = AddDistance(a, b, value, ok);
    return ok ? e : SCGObject();
}

SCGObject FigureEngine::AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok, int side1,
                                 int side2, bool degrees)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsStraightObject(a.Get()) || !IsStraightObject(b.Get()) || a.Get() == b.Get() ||
        !IsFiniteScalar(value))
        return SCGObject();
    // The conversion comes first, so everything after it works in radians. The range of 0 to 2 pi
    // is given only when the whole value is a single variable; an expression such as 2a leaves the
    // range of a as it is.
    SymScalar v = degrees ? SymDegreesToRadians(value) : value;
    if (v.GetTypeId() == NodeType::Variable)
        v.SetVariableRange(SCReal(0.0), SCReal(2.0 * M_PI));
    // The sides are used only if both are given. One 0 is enough to choose the constructor without
    // sides, and otherwise only the signs count, so (-5, 2) becomes (-1, 1).
    gobject* e = side1 != 0 && side2 != 0
                     ? new SymAngle(a.Get(), b.Get(), FlaggedSymScalar(v, 0), side1 < 0 ? -1 : 1, side2 < 0 ? -1 : 1)
                     : new SymAngle(a.Get(), b.Get(), FlaggedSymScalar(v, 0));
    return AdoptValueEdge(e, ok);
}

SCGObject FigureEngine::AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, int side1, int side2,
                                 bool degrees)
{
    bool ok = false;
    SCGObject e = AddAngle(a, b, value, ok, side1, side2, degrees);
    return ok ? e : SCGObject();
}

SCGObject FigureEngine::AddRadius(const SCGObject& circle, const SymScalar& value, bool& ok)
{
    ok = false;
    if (!IsLive(circle) || !IsCircleObject(circle.Get()) || !IsFiniteScalar(value))
        return SCGObject();
    return AdoptValueEdge(new SymRadius(circle.Get(), value, value.GetValue()), ok);
}

SCGObject FigureEngine::AddDirection(const SCGObject& line, const SymScalar& value, bool& ok, bool degrees)
{
    ok = false;
    if (!IsLive(line) || !IsStraightObject(line.Get()) || !IsFiniteScalar(value))
        return SCGObject();
    SymScalar v = degrees ? SymDegreesToRadians(value) : value;
    if (v.GetTypeId() == NodeType::Variable)
        v.SetVariableRange(SCReal(0.0), SCReal(2.0 * M_PI));
    return AdoptValueEdge(new SymDirection(line.Get(), FlaggedSymScalar(v, 0), false), ok);
}

SCGObject FigureEngine::AddSlope(const SCGObject& line, const SymScalar& slope, bool& ok)
{
    ok = false;
    if (!IsLive(line) || !IsStraightObject(line.Get()) || !IsFiniteScalar(slope))
        return SCGObject();
    // The slope is also turned into a unit vector for the edge: s = 0.75 gives n = 1.25 and the
    // vector (0.8, 0.6). Its x part is always positive, so the vector points to the right. A
    // vertical line has no finite slope and cannot be stated here.
    const double s = slope.GetValue().value, n = std::hypot(1.0, s);
    return AdoptValueEdge(new SymDirection(line.Get(), slope, s_vector(SCReal(1.0 / n), SCReal(s / n))), ok);
}

SCGObject FigureEngine::AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y, bool& ok)
{
    ok = false;
    if (!IsLive(point) || !IsPointObject(point.Get()) || !IsFiniteScalar(x) || !IsFiniteScalar(y))
        return SCGObject();
    return AdoptValueEdge(new SymCoordinates(point.Get(), SymVector(x, y)), ok);
}

SCGObject FigureEngine::AddVectorDifference(const SCGObject& a, const SCGObject& b, const SymScalar& dx,
                                            const SymScalar& dy, bool& ok)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsPointObject(a.Get()) || !IsPointObject(b.Get()) || a.Get() == b.Get() ||
        !IsFiniteScalar(dx) || !IsFiniteScalar(dy))
        return SCGObject();
    return AdoptValueEdge(new SymVectorDifference(a.Get(), b.Get(), SymVector(dx, dy)), ok);
}

SCGObject FigureEngine::AddIncidence(const SCGObject& a, const SCGObject& b, bool& ok)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get()) || a.Get() == b.Get())
        return SCGObject();
    // The trial is reverted before the lookups below, so that they read the figure as it stands
    // after the revert.
    RevertTrial();
    // The arguments may come in either order. A line and a point are swapped by one call to
    // itself, which cannot repeat because b is then no point. Two points are refused, since they
    // have no incidence of this kind.
    if (IsPointObject(b.Get())) {
        if (IsPointObject(a.Get()))
            return SCGObject();
        // The point comes first.
        return AddIncidence(b, a, ok);
    }
    // An incidence that is already there, in either direction or as a point-on-curve edge, is not
    // added again. The caller then gets null with ok false, so a duplicate looks the same as a
    // refusal.
    if (b->IsIncidentTo(a.Get()) || a->IsIncidentTo(b.Get()) || FindEdgeOfKind(a.Get(), b.Get(), GKind::OnCurve))
        return SCGObject();
    // A circle's own centre lies on it only at radius 0: the edge would leave
    // the figure unsolvable, and every later change unsolved.
    if (a->FindEdgeOfType(b.Get(), GType::Concentric) != nullptr)
        return SCGObject();
    // Curves with an exact curve part take a point-on-curve edge; a locus
    // takes none from the point that traces it.
    if (TakesPointOnCurveEdge(*this, a.Get(), b.Get()))
        return AdoptPlainEdge(new gon_curve(a.Get(), b.Get()), ok);
    if (b->GetTypeId() == GTypeLocus::Locus)
        return SCGObject();
    return AdoptPlainEdge(new SymIncidence(a.Get(), b.Get()), ok);
}

SCGObject FigureEngine::AddTangency(const SCGObject& a, const SCGObject& b, bool& ok)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get()) || a.Get() == b.Get())
        return SCGObject();
    // The planner's conic tangent steps answer to the conic tangency edge
    // only: a plain tangency to a conic would leave the line unplaced.
    const int type = b->GetTypeId();
    // Only the second object's type is examined, so the conic has to be passed as b to get the
    // conic tangency edge.
    if (type == GType::Ellipse || type == GType::CentralConic)
        return AdoptPlainEdge(new gellipse_tangency(a.Get(), b.Get()), ok);
    return AdoptPlainEdge(new SymTangency(a.Get(), b.Get()), ok);
}

SCGObject FigureEngine::AddPerpendicularConstraint(const SCGObject& a, const SCGObject& b, bool& ok)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsStraightObject(a.Get()) || !IsStraightObject(b.Get()) || a.Get() == b.Get())
        return SCGObject();
    // The right angle is the exact expression pi/2 and not a rounded number, so symbolic results
    // built on it stay exact. It holds no variable, which is why the plain path is enough here and
    // for the 0 of the parallel constraint.
    const SymScalar right = SymDivide(SymPi(), SymScalar::ConstructInt(2));
    return AdoptPlainEdge(new SymAngle(a.Get(), b.Get(), FlaggedSymScalar(right, 0)), ok);
}

SCGObject FigureEngine::AddParallelConstraint(const SCGObject& a, const SCGObject& b, bool& ok)
{
    ok = false;
    if (!IsLive(a) || !IsLive(b) || !IsStraightObject(a.Get()) || !IsStraightObject(b.Get()) || a.Get() == b.Get())
        return SCGObject();
    return AdoptPlainEdge(new SymAngle(a.Get(), b.Get(), FlaggedSymScalar(SymScalar::ConstructInt(0), 0)), ok);
}

// Only n-gons and curve approximations have a count, and the casts test for exactly these two. If
// an active count edge is found, it receives the new value and is returned, so the result need not
// be a new edge.
SCGObject FigureEngine::AddCountConstraint(const SCGObject& counted, const SymScalar& count, bool& ok)
{
    ok = false;
    if (!IsLive(counted) || !IsFiniteScalar(count) || (dynamic_cast<SymGNgon*>(counted.Get()) == nullptr &&
                                                         dynamic_cast<SymGCurveApproximation*>(counted.Get()) == nullptr))
        return SCGObject();
    ok = true;
    // An n-gon or approximation made here carries its count edge already:
    // that edge takes the count, so that no two counts pull at one object.
    if (const auto* edges = counted->IncidentEdges())
        for (const SCGObject& e : *edges)
            if (e->IsActive() && dynamic_cast<SymCount*>(e.Get()) != nullptr) {
                SetConstraintValue(e, count);
                return e;
            }
    bool added = false;
    return AdoptValueEdge(new SymCount(counted.Get(), count, count.GetValue()), added);
}

namespace {
// A parameter that is one variable runs over the range.
void SetParameterRange(const SymScalar& t, double low, double high)
{
    if (t.GetTypeId() == NodeType::Variable)
        t.SetVariableRange(SCReal(low), SCReal(high));
}
}  // namespace

SCGObject FigureEngine::AddProportionalPoint(const SCGObject& p, const SCGObject& a, const SCGObject& b,
                                             const SymScalar& t, bool& ok)
{
    ok = false;
    if (!IsLive(p) || !IsLive(a) || !IsLive(b) || !IsPointObject(p.Get()) || !IsPointObject(a.Get()) ||
        !IsPointObject(b.Get()) || p.Get() == a.Get() || p.Get() == b.Get() || a.Get() == b.Get() ||
        !IsFiniteScalar(t))
        return SCGObject();
    // The range from 0 to 1 takes the point from a to b, and it is set only when t is a single
    // variable. A number outside it, such as 1.5, passes through unchanged.
    SetParameterRange(t, 0.0, 1.0);
    return AdoptValueEdge(new SymGProportionalpoint(GetSymbolicContext(), a.Get(), b.Get(), p.Get(), t, t.GetValue()),
                          ok);
}

namespace {
// The curves a point can run along at a parameter: lines, circles, conics
// and the curves drawn from x(t), y(t) (function and polar graphs,
// parametric curves, loci and envelopes).
const SymGAbstractParametricCurve* AsParametricCurve(const gobject* curve)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(curve);
}

// Both the adding and the asking operation use this test, so they agree on which curves can carry
// a moving point.
bool AcceptsMovingPoint(const gobject* curve)
{
    return curve != nullptr && (curve->IsLineLike() || IsCircleObject(curve) || AsEllipse(curve) != nullptr ||
                                AsParametricCurve(curve) != nullptr);
}
}  // namespace

SCGObject FigureEngine::AddPointProportional(const SCGObject& point, const SCGObject& object, const SymScalar& t,
                                             bool& ok)
{
    ok = false;
    // A segment is handled as a proportional point between its two ends, which also brings the
    // rules of that method: the point may not be one of the ends. Liveness is tested first because
    // the type is read from the object. A vector is no Segment here and takes the animation edge
    // further down.
    if (IsLive(object) && object->GetTypeId() == GType::Segment) {
        const auto* s = static_cast<const gsegment*>(object.Get());
        return AddProportionalPoint(point, SCGObject(s->start.Get()), SCGObject(s->end.Get()), t, ok);
    }
    if (!IsLive(point) || !IsLive(object) || !IsPointObject(point.Get()) || !AcceptsMovingPoint(object.Get()) ||
        !IsFiniteScalar(t))
        return SCGObject();
    // A circle, ellipse or hyperbola runs once round; a curve drawn from
    // x(t), y(t) over its own parameter range (a graph's x range; a graph
    // drawn across the view has none); lines and parabolas over [0, 1].
    const auto* conic =
        object->GetTypeId() == GType::CentralConic ? static_cast<const gcentral_conic*>(object.Get()) : nullptr;
    double low = 0.0, high = 1.0;
    if (const SymGAbstractParametricCurve* curve = AsParametricCurve(object.Get())) {
        // A number at which the curve has no point (a pole of a graph, a
        // root of a negative number) would leave the point nowhere.
        if (t->IsConstant()) {
            // The test is made only for a constant t, since a variable can still move to a value
            // that has a point. On the graph of 1/x, for example, t = 0 gives no finite y and the
            // call is refused before any edge is made.
            const s_point at = curve->PointAt(t.GetValue());
            if (!IsFiniteReal(at.x) || !IsFiniteReal(at.y))
                return SCGObject();
        }
        // Equal start and end mean that the curve has no range of its own, and the default of 0 to
        // 1 is kept.
        if (curve->GetParameterStart() != curve->GetParameterEnd()) {
            low = curve->GetParameterStart().value;
            high = curve->GetParameterEnd().value;
        }
    } else if (IsCircleObject(object.Get()) || (conic != nullptr && !conic->IsParabola())) {
        high = 2.0 * M_PI;
    }
    SetParameterRange(t, low, high);
    return AdoptValueEdge(new SymAnimation(point.Get(), object.Get(), t), ok);
}

bool FigureEngine::CanAnimatePointOnCurve(const SCGObject& point, const SCGObject& curve)
{
    if (!IsLive(point) || !IsLive(curve) || !IsPointObject(point.Get()) || !AcceptsMovingPoint(curve.Get()))
        return false;
    // The trial edge exists only to be shown to the planner. Its parameter is 0 because the
    // question is whether such an edge fits, not where the point would be. It is never added and
    // goes away with its handle.
    const SCGObject trial(new SymAnimation(point.Get(), curve.Get(), SymScalar::ConstructInt(0)));
    return CanAdd(trial.Get());
}

bool FigureEngine::IsLineEquation(const SymScalar& equation)
{
    SymLine line;
    SymScalar e;
    return ReadLine(equation, line, e);
}

bool FigureEngine::IsCircleEquation(const SymScalar& equation)
{
    SymCircle circle;
    SymScalar e;
    // A circle with variables in its coefficients counts as a circle equation here whatever their
    // values, so a true answer does not yet promise that AddCircleEquation will succeed.
    return ReadCircle(equation, circle, e);
}

SCGObject FigureEngine::AddLineEquation(const SCGObject& line, const SymScalar& equation, bool& ok, bool slopeForm)
{
    ok = false;
    SymLine l;
    SymScalar e;
    // The reading stands last in the condition, so the equation is analysed only for a suitable
    // line. It also fills l and e, which the edge below needs.
    if (!IsLive(line) || !IsStraightObject(line.Get()) || !ReadLine(equation, l, e))
        return SCGObject();
    const SCGObject edge = AdoptValueEdge(new SymLineEquation(line.Get(), l, e, false), ok);
    // The incidences that tie points to such a line go with the form.
    if (ok && slopeForm) {
        // Handles of edges that are no longer in the figure are dropped whenever a new one is
        // recorded, which keeps the list from growing with removed equations.
        slopeFormEquations_.erase(std::remove_if(slopeFormEquations_.begin(), slopeFormEquations_.end(),
                                                 [this](const SCGObject& e) { return !IsLive(e); }),
                                  slopeFormEquations_.end());
        slopeFormEquations_.push_back(edge);
    }
    return edge;
}

SCGObject FigureEngine::AddCircleEquation(const SCGObject& circle, const SymScalar& equation, bool& ok)
{
    ok = false;
    SymCircle c;
    SymScalar e;
    if (!IsLive(circle) || !IsCircleObject(circle.Get()) || !ReadCircle(equation, c, e))
        return SCGObject();
    auto* equationEdge = new SymCircleEquation(circle.Get(), c, e);
    // The raw pointer stays usable after this call because the returned handle owns the edge. It
    // is needed to read the circle with its variables bound, which the local c may not show.
    SCGObject made = AdoptValueEdge(equationEdge, ok);
    // With its variables bound the circle must be real: x^2+y^2=r^2 with r
    // at 0 is refused like x^2+y^2=-4.
    if (ok && !(SquaredRadius(equationEdge->symcircle) > 0.0)) {
        // The edge was already accepted by the planner, so it has to be taken out of the figure
        // again. The comparison is written as a negation so that a squared radius that is not a
        // number is refused as well.
        RemoveObject(made, nullptr, false);
        ok = false;
        return SCGObject();
    }
    return made;
}

bool FigureEngine::IsConicEquation(const SymScalar& equation)
{
    SymEllipse conic;
    SymScalar e;
    return ReadConic(equation, conic, e, GetSymbolicContext());
}

SCGObject FigureEngine::AddConicEquation(const SCGObject& conic, const SymScalar& equation, bool& ok)
{
    ok = false;
    // The object must be a central conic by its type and also offer the SymGBasicEllipse part,
    // whose kind and equation are used below. In any other case part is null and the call is
    // refused.
    auto* part = IsLive(conic) && conic->GetTypeId() == GType::CentralConic
                     ? dynamic_cast<SymGBasicEllipse*>(conic.Get())
                     : nullptr;
    SymEllipse read;
    SymScalar e;
    if (part == nullptr || !ReadConic(equation, read, e, GetSymbolicContext()))
        return SCGObject();
    // The conic stays of its kind (ellipse, hyperbola, parabola).
    read.SetConicType(part->GetConicType());
    const SCGObject edge = AdoptValueEdge(new SymEllipseEquation(conic.Get(), read, e), ok);
    // The conic takes over the new equation only after the edge was accepted, so a refused
    // equation leaves its exact form as it was.
    if (ok)
        part->SetSymEllipse(read);
    return edge;
}

bool FigureEngine::CanAddDistance(const SCGObject& a, const SCGObject& b)
{
    if (!IsLive(a) || !IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get()) || a.Get() == b.Get())
        return false;
    // As in CanAnimatePointOnCurve, the edge is a throwaway one. It is built without a value, so
    // the answer concerns the two objects and not a particular length.
    const SCGObject trial(new SymDistance(a.Get(), b.Get(), true));
    return CanAdd(trial.Get());
}

namespace {
bool NoEdgeOfKind(const FigureEngine& f, const SCGObject& a, const SCGObject* b, int kind)
{
    // An object that is not live gives false, so false from the methods below does not prove that
    // an edge exists. For kinds that belong to one object, b is null and the search is made with a
    // null second end.
    if (!f.IsLive(a) || (b != nullptr && !f.IsLive(*b)))
        return false;
    return f.FindEdgeOfKind(a.Get(), b != nullptr ? b->Get() : nullptr, kind) == nullptr;
}
}  // namespace

bool FigureEngine::HasNoDistanceLike(const SCGObject& a, const SCGObject& b) const
{
    return NoEdgeOfKind(*this, a, &b, GKind::DistanceFamily);
}
bool FigureEngine::HasNoAngle(const SCGObject& a, const SCGObject& b) const
{
    return NoEdgeOfKind(*this, a, &b, GKind::Angle);
}
bool FigureEngine::HasNoDirection(const SCGObject& a) const { return NoEdgeOfKind(*this, a, nullptr, GKind::Direction); }
bool FigureEngine::HasNoRadius(const SCGObject& a) const { return NoEdgeOfKind(*this, a, nullptr, GKind::Radius); }
bool FigureEngine::HasNoVectorDifference(const SCGObject& a, const SCGObject& b) const
{
    return NoEdgeOfKind(*this, a, &b, GKind::VectorDifference);
}
bool FigureEngine::HasNoCoordinates(const SCGObject& a) const
{
    return NoEdgeOfKind(*this, a, nullptr, GKind::Coordinates);
}
bool FigureEngine::HasNoEquation(const SCGObject& a) const { return NoEdgeOfKind(*this, a, nullptr, GKind::Equation); }

// The value is taken as it is: angles and directions must already be in radians, as there is no
// conversion from degrees like that in AddAngle. All refusals happen before the trial is reverted,
// so a refused value changes nothing.
bool FigureEngine::SetConstraintValue(const SCGObject& e, const SymScalar& value)
{
    auto* q = dynamic_cast<QuantitativeSymEdge*>(e.Get());
    if (!IsLive(e) || q == nullptr || !IsFiniteScalar(value))
        return false;
    // A length the coordinates cannot hold is refused whole: the exact value
    // would otherwise leave its number behind.
    const int type = e->GetTypeId();
    if ((type == GType::Distance || type == GType::Radius) && !IsUsableConstraintValue(value.GetValue()))
        return false;
    RevertTrial();
    SymScalar copy = value;
    if (e->GetTypeId() == GType::Angle || e->GetTypeId() == GType::Direction) {
        if (copy.GetTypeId() == NodeType::Variable)
            copy.SetVariableRange(SCReal(0.0), SCReal(2.0 * M_PI));
    }
    // The old binding is released before the new value is stored, and the new binding is made
    // last, from the new expression. The exact value and its number are set together so that the
    // two stay in step.
    q->bound = SCGObject();
    q->SetSymbolicValue(copy);
    q->SetNumericValue(copy.GetValue());
    e->BindValueVariables(variableEngine);
    // The method does not solve the figure itself; it only records that the variables changed.
    // True therefore means that the value was stored, not that the figure can meet it.
    MarkVariablesChanged();
    return true;
}

// ---- accepted-only forms -------------------------------------------------------------

namespace {
// The edge add(ok) makes when the planner took it, else null.
template <class Add>
SCGObject Accepted(Add add)
{
    // The adders may return a handle to an edge that was not taken. This turns that case into
    // null, so users of the short forms need to test only the handle.
    bool ok = false;
    const SCGObject e = add(ok);
    return ok ? e : SCGObject();
}
}  // namespace

SCGObject FigureEngine::AddRadius(const SCGObject& circle, const SymScalar& value)
{
    // Passing ok selects the overload that does the work. Without it the call would choose this
    // same method again and never end.
    return Accepted([&](bool& ok) { return AddRadius(circle, value, ok); });
}
SCGObject FigureEngine::AddDirection(const SCGObject& line, const SymScalar& value)
{
    return Accepted([&](bool& ok) { return AddDirection(line, value, ok); });
}
SCGObject FigureEngine::AddSlope(const SCGObject& line, const SymScalar& slope)
{
    return Accepted([&](bool& ok) { return AddSlope(line, slope, ok); });
}
SCGObject FigureEngine::AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y)
{
    return Accepted([&](bool& ok) { return AddCoordinates(point, x, y, ok); });
}
SCGObject FigureEngine::AddVectorDifference(const SCGObject& a, const SCGObject& b, const SymScalar& dx,
                                            const SymScalar& dy)
{
    return Accepted([&](bool& ok) { return AddVectorDifference(a, b, dx, dy, ok); });
}
SCGObject FigureEngine::AddIncidence(const SCGObject& a, const SCGObject& b)
{
    return Accepted([&](bool& ok) { return AddIncidence(a, b, ok); });
}
SCGObject FigureEngine::AddTangency(const SCGObject& a, const SCGObject& b)
{
    return Accepted([&](bool& ok) { return AddTangency(a, b, ok); });
}
SCGObject FigureEngine::AddPointProportional(const SCGObject& point, const SCGObject& object, const SymScalar& t)
{
    return Accepted([&](bool& ok) { return AddPointProportional(point, object, t, ok); });
}

// ---- polygons from the marked objects ------------------------------------------------

namespace {
bool BuildMarkedPolygon(const gob_list& objects, gcurvilinear_polygon& polygon, int mode, bool create)
{
    // Mode 0 joins the marked points; every other mode builds from the marked curves, and mode 2
    // additionally sets the last flag of that builder. With create false the builder is used only
    // to ask whether a polygon is possible.
    return mode == 0 ? BuildFromPoints(objects, polygon, create) : BuildFromCurves(objects, polygon, create, mode == 2);
}
}  // namespace

SCGObject FigureEngine::MakePolygon(bool& ok, int mode)
{
    ok = false;
    auto* polygon = new FigurePolygon();
    SCGObject handle(polygon);
    // The handle owns the polygon from the start, so it is released on this early return. Here
    // failure gives null, whereas AddPolygon returns its unused polygon.
    if (!BuildMarkedPolygon(objects, *polygon, mode, true))
        return SCGObject();
    RevertTrial();
    ok = AddObject(polygon);
    return handle;
}

bool FigureEngine::CanMakePolygon(int mode)
{
    // The probe goes through the same builder as MakePolygon, so both follow the same rules for
    // the marked objects. It is never added to the figure.
    auto* probe = new FigurePolygon();
    const SCGObject handle(probe);
    return BuildMarkedPolygon(objects, *probe, mode, false);
}

bool FigureEngine::SetVectorConstraintValue(const SCGObject& e, const SymVector& value)
{
    if (!IsLive(e) || !IsFiniteScalar(value.GetX()) || !IsFiniteScalar(value.GetY()))
        return false;
    RevertTrial();
    // Coordinates and vector differences are the two edges with a pair of values. Each first lets
    // go of its old bindings, then takes the exact pair and its numbers together; the binding to
    // the new variables follows for both at the end.
    if (auto* c = dynamic_cast<SymCoordinates*>(e.Get())) {
        c->ReleaseBindings();
        c->value = value;
        c->SetNumericCoordinates(value.GetX().GetValue(), value.GetY().GetValue());
    } else if (auto* d = dynamic_cast<SymVectorDifference*>(e.Get())) {
        d->ReleaseBindings();
        d->value = value;
        d->SetNumericComponents({value.GetX().GetValue(), value.GetY().GetValue()});
    } else {
        return false;
    }
    e->BindValueVariables(variableEngine);
    MarkVariablesChanged();
    return true;
}
