/*
 * Keeps three things in step for each symbolic edge: its exact expression, its plain number and
 * the variables bound to it. A bind step consolidates the expression, keeps the handle the engine
 * returns and pushes the measured number into it; later pushes and refreshes go through that
 * handle. Without a handle a push does nothing and a refresh reads the expression's own number.
 * Scalar edges hold one handle, vector edges one per component, with a common factor when only the
 * ratio of the components counts. The last routines give exact unit directions for incidences and
 * distances, with the zero vector standing for no direction.
 */
#include "engine/graph/SymbolicEdges.h"

#include <cmath>

#include "engine/graph/SymBasicGeomObj.h"
#include "symbolic/nodes/SymScalarFunctional.h"

namespace {

constexpr double kScaleThreshold = 1e-8;
constexpr double kTwoPi = 2.0 * SCReal::Pi;

// A null handle counts as not constant, so an edge without an expression reports no value.
bool IsConstantExpression(const SymScalar& e) { return !e.IsNull() && e->IsConstant(); }

// The vector scaled to length 1 in its own representation (a polar vector
// stays polar).
SymVector Normalised(const SymVector& v)
{
    // Normalize changes the representation in place, so it runs on a clone and v stays as it was.
    std::unique_ptr<SymBaseVector> representation = v.GetRepresentation().Clone();
    representation->Normalize();
    return SymVector::ConstructAdopt(std::move(representation));
}

SymVector ZeroVector() { return SymVector(SymScalar::ConstructInt(0), SymScalar::ConstructInt(0)); }

}  // namespace

// ---- QuantitativeSymEdge ------------------------------------------------------------

void QuantitativeSymEdge::RegisterValueNode(VariableEngine& engine)
{
    if (ValueExpression().GetTypeId() == NodeType::FunctionDefinition)
        engine.RegisterFunctionDefinition(ValueExpression());
}

void QuantitativeSymEdge::BindValueVariables(VariableEngine& engine)
{
    // The consolidated expression is stored before binding, because BindExpression is handed
    // ValueExpression() read afresh. Storing goes through SetSymbolicValue, so an angle keeps its
    // flags.
    SymScalar e = ValueExpression();
    engine.ConsolidateExpression(e);
    SetSymbolicValue(e);
    if (gexpression* vertex = engine.BindExpression(ValueExpression())) {
        // The handle must be set before the push, which does nothing while bound is empty. When
        // the engine returns null, the old handle stays and nothing is pushed.
        bound = SCGObject(vertex);
        PushValueToVariable();
    }
}

void QuantitativeSymEdge::PushValueToVariable()
{
    if (bound.Get())
        VariableEngine::SetBoundValue(bound.Get(), MeasureValue());
}

void QuantitativeSymEdge::RefreshNumericValue()
{
    // An unbound edge takes its number from re-evaluating its own expression; a bound one takes
    // what the engine holds, in the units of the raw expression.
    if (!bound.Get()) {
        SymScalar e = ValueExpression();
        e.ReevaluateNumeric();
        SetNumericValue(e.GetValue());
    } else {
        SetNumericValue(VariableEngine::GetBoundValue(bound.Get()));
    }
}

void QuantitativeSymEdge::ReinsertBoundVariable(VariableEngine& engine)
{
    if (bound.Get())
        engine.ReplanFrom(bound.Get());
}

void QuantitativeSymEdge::ApplyToValue(SymScalarFunctional& f)
{
    SymScalar e = ValueExpression();
    f.Visit(e);
    SetSymbolicValue(e);
}

// ---- distance and radius ------------------------------------------------------------

SymDistance::SymDistance(gobject* a, gobject* b, const SymScalar& expression, SCReal numeric, bool isSymbolic)
    : QuantitativeEdgeOf<gdistance>(a, b, numeric), symbolic(isSymbolic)
{
    value_expression = expression;
}

SymDistance::SymDistance(gobject* a, gobject* b, bool isSymbolic)
    : SymDistance(a, b, SymScalar::ConstructInt(0), SCReal(0.0), isSymbolic)
{
}

// Both halves must agree: a numeric value is there and the expression is constant. A distance
// given as a variable therefore has no value here, even when its number is known.
bool SymDistance::HasValue() const { return gdistance::HasValue() && IsConstantExpression(value_expression); }

void SymDistance::ApplyPlacementTransform(const transform& t)
{
    // The scaled measure goes to the expression's number, the edge and the bound variable, so that
    // the three agree: a measured 3 under scale 2 stores 6 in each. The expression's form is
    // unchanged.
    const SCReal m = Measure() * t.GetScale();
    value_expression.SetCachedValue(m);
    SetValue(m);
    if (bound.Get())
        VariableEngine::SetBoundValue(bound.Get(), m);
}

SCGObject SymDistance::NewLike(gobject* a, gobject* b) const
{
    // The new edge takes over expression, number and symbolic flag but not the binding; it starts
    // with an empty handle.
    return SCGObject(new SymDistance(a, b, value_expression, gdistance::value, symbolic));
}

void SymDistance::SetNumericValue(SCReal x)
{
    // A value the edge refuses leaves the expression's number as it was.
    SetValue(x);
    if (SCRealEqual(gdistance::value, x))
        value_expression.SetCachedValue(x);
}

SymRadius::SymRadius(gobject* circle, const SymScalar& expression, SCReal numeric)
    : QuantitativeEdgeOf<gradius>(circle, numeric)
{
    value_expression = expression;
}

bool SymRadius::HasValue() const { return gradius::HasValue() && IsConstantExpression(value_expression); }

void SymRadius::ApplyPlacementTransform(const transform& t)
{
    const SCReal m = MeasureRadius() * t.GetScale();
    value_expression.SetCachedValue(m);
    SetValue(m);
    if (bound.Get())
        VariableEngine::SetBoundValue(bound.Get(), m);
}

void SymRadius::SetNumericValue(SCReal x)
{
    // A value the edge refuses leaves the expression's number as it was.
    SetValue(x);
    if (SCRealEqual(gradius::value, x))
        value_expression.SetCachedValue(x);
}

// ---- angle --------------------------------------------------------------------------

SymAngle::SymAngle(gobject* a, gobject* b, const FlaggedSymScalar& angle)
    : QuantitativeEdgeOf<gangle>(a, b, angle.NumericAngle()), flagged(angle)
{
}

SymAngle::SymAngle(gobject* a, gobject* b, const FlaggedSymScalar& angle, int sign1, int sign2)
    : QuantitativeEdgeOf<gangle>(a, b, angle.NumericAngle(), sign1, sign2), flagged(angle)
{
}

void SymAngle::SetNumericValue(SCReal x)
{
    // x is in the units of the raw expression, not in radians. With the Degrees flag, 90 is cached
    // as 90 while the numeric edge receives pi/2 from NumericAngle.
    SymScalar e = flagged.GetValue();
    e.SetCachedValue(x);
    flagged = FlaggedSymScalar(e, flagged.GetFlags());
    gangle::SetValue(flagged.NumericAngle());
}

SCReal SymAngle::MeasureValue() const
{
    // Undoes the flags in the reverse order of their application: supplement first, while the
    // measure is still in radians, then degrees. With both flags a measured pi/3 becomes 2pi/3 and
    // then 120, the raw value that converts back to pi/3.
    SCReal m = MeasureAngle();
    if (flagged.GetFlags() & FlaggedSymScalar::Supplement)
        m = SCReal(SCReal::Pi) - m;
    if (flagged.GetFlags() & FlaggedSymScalar::Degrees)
        m = m * SCReal(180.0 / SCReal::Pi);
    return m;
}

void SymAngle::ApplyToValue(SymScalarFunctional& f)
{
    SymScalar e = flagged.GetValue();
    f.Visit(e);
    SetSymbolicValue(e);
}

SCGObject SymAngle::NewLike(gobject* a, gobject* b) const { return SCGObject(new SymAngle(a, b, flagged)); }

SymScalar SymAngle::OrientedValue(const gobject* vertex) const
{
    // Starts from the converted angle, so flags are already applied. The two ends see opposite
    // senses: with no quadrant bits set, a value of pi/3 is pi/3 from end2, but -pi/3 and so 5pi/3
    // from the other line.
    SymScalar a = GetSymbolicValue();
    if (quadrant & gangle::same_sense)
        a = SymAdd(a, SymPi());
    bool e = (quadrant & gangle::orientation) != 0;
    if (vertex == end2)
        e = !e;
    if (!e)
        a = SymNegate(a);
    const SymScalar twoPi = SymMultiply(SymScalar::ConstructInt(2), SymPi());
    // Each turn moves the value by 2pi: a handful of turns reach [0, 2pi].
    constexpr int kMaxTurns = 8;
    // The number only decides how many turns are needed; the turns are added to the exact
    // expression. The bound on the count ends the loop for huge values.
    for (int i = 0; i < kMaxTurns && a.GetValue() < SCReal(0.0); ++i)
        a = SymAdd(a, twoPi);
    for (int i = 0; i < kMaxTurns && a.GetValue() > SCReal(kTwoPi); ++i)
        a = SymSubtract(a, twoPi);
    return a;
}

// ---- direction ----------------------------------------------------------------------

SymDirection::SymDirection(gobject* line, const FlaggedSymScalar& a, bool rev)
    : QuantitativeEdgeOf<gdirection>(line, s_vector(std::cos(a.NumericAngle().value), std::sin(a.NumericAngle().value)),
                                     rev),
      angle(a), slope(SymScalar::ConstructInt(0))
{
}

// In slope mode the angle is only a placeholder 0 without flags; readers and setters choose
// between the two by slope_mode.
SymDirection::SymDirection(gobject* line, const SymScalar& slopeExpression, const s_vector& d)
    : QuantitativeEdgeOf<gdirection>(line, d, false), angle(SymScalar::ConstructInt(0), 0), slope(slopeExpression),
      slope_mode(true)
{
}

void SymDirection::SetSymbolicValue(const SymScalar& e)
{
    if (slope_mode)
        slope = e;
    else
        angle = FlaggedSymScalar(e, angle.GetFlags());
}

void SymDirection::SetNumericValue(SCReal x)
{
    if (slope_mode) {
        slope.SetCachedValue(x);
        // An infinite slope of either sign is vertical. It needs its own case, since the division
        // below would give infinity over infinity.
        if (std::isinf(x.value)) {
            direction = s_vector(0.0, 1.0);
        } else {
            // Scales (1, x) to unit length: slope 0.75 has n = 1.25 and gives (0.8, 0.6).
            const double n = std::hypot(1.0, x.value);
            direction = s_vector(1.0 / n, x.value / n);
        }
        return;
    }
    SymScalar e = angle.GetValue();
    e.SetCachedValue(x);
    angle = FlaggedSymScalar(e, angle.GetFlags());
    // The direction of the converted angle: degree values are not radians.
    const double t = angle.NumericAngle().value;
    direction = s_vector(std::cos(t), std::sin(t));
}

SCReal SymDirection::MeasureValue() const
{
    if (slope_mode)
        return MeasureSlope();
    // Same inverse conversion as in SymAngle: supplement before degrees, so a plain measured pi/4
    // with the Degrees flag returns 45.
    SCReal m = MeasureAngle();
    if (angle.GetFlags() & FlaggedSymScalar::Supplement)
        m = SCReal(SCReal::Pi) - m;
    if (angle.GetFlags() & FlaggedSymScalar::Degrees)
        m = m * SCReal(180.0 / SCReal::Pi);
    return m;
}

void SymDirection::ApplyToValue(SymScalarFunctional& f)
{
    SymScalar e = ValueExpression();
    f.Visit(e);
    SetSymbolicValue(e);
}

// ---- count --------------------------------------------------------------------------

SymCount::SymCount(gobject* object, const SymScalar& expression, SCReal numeric)
    : QuantitativeEdgeOf<gcount>(object, numeric)
{
    value_expression = expression;
}

void SymCount::SetNumericValue(SCReal x)
{
    // An unusable or unbounded number is dropped before floor, leaving both the expression's
    // number and the edge as they were.
    if (!IsUsableConstraintValue(x) || !x.IsBoundedFinite())
        return;
    // Counts are whole: 7.9 gives 7 before the minimum is applied. The rounded number is cached
    // too, so the expression and the edge show the same count.
    double n = std::floor(x.value);
    if (n < gcount::MinimumCount)
        n = gcount::MinimumCount;
    value_expression.SetCachedValue(SCReal(n));
    SetValue(SCReal(n));
}

// ---- VectorSymEdge ------------------------------------------------------------------

void VectorSymEdge::Resize(int n)
{
    // A negative size becomes 0. All earlier bindings are dropped, and bound gets exactly count
    // entries, which the loops below rely on when indexing it.
    count = n > 0 ? n : 0;
    bound.assign(static_cast<std::size_t>(count), SCGObject());
}

void VectorSymEdge::ReleaseBindings()
{
    // Only the handles are cleared; the vector keeps its length, so indexing by component stays
    // valid.
    for (SCGObject& h : bound)
        h = SCGObject();
}

void VectorSymEdge::BindComponents(VariableEngine& engine)
{
    // The push waits until every component has been bound, because the scale factor prefers
    // unbound components and must know which ones those are.
    bool any = false;
    for (int i = 0; i < count; ++i) {
        SymScalar c = GetComponent(i);
        engine.ConsolidateExpression(c);
        if (gexpression* v = engine.BindExpression(c)) {
            bound[static_cast<std::size_t>(i)] = SCGObject(v);
            any = true;
        }
        // Stored even when nothing was bound, since consolidation may have changed the expression.
        SetComponent(i, c);
    }
    if (any)
        PushMeasuredComponents();
}

bool VectorSymEdge::ComputeScaleFactor(SCReal* factor) const
{
    *factor = SCReal(1.0);
    if (!IsHomogeneous())
        return false;
    // The first pass looks for an unbound component, whose number is fixed by its expression; the
    // second also accepts bound ones. For components (4, b) measured as (0.8, 0.6) the factor is 4
    // / 0.8 = 5, so b is pushed as 3.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) {
            if (pass == 0 && bound[static_cast<std::size_t>(i)].Get())
                continue;
            const SCReal s = GetComponent(i).GetValue();
            const SCReal m = MeasureComponent(i);
            // A near-zero measure has no usable reciprocal, and a near-zero expression value would
            // give a factor that wipes out every pushed number.
            if (std::fabs(m.value) < kScaleThreshold || std::fabs(s.value) < kScaleThreshold)
                continue;
            *factor = s * m.Reciprocal();
            return true;
        }
    return false;
}

void VectorSymEdge::PushMeasuredComponents()
{
    SCReal f;
    // Computed once before the first push, so all components are scaled by the same factor.
    const bool scaled = ComputeScaleFactor(&f);
    for (int i = 0; i < count; ++i)
        if (gobject* h = bound[static_cast<std::size_t>(i)].Get()) {
            SCReal m = MeasureComponent(i);
            if (scaled)
                m = m * f;
            VariableEngine::SetBoundValue(h, m);
        }
}

void VectorSymEdge::RefreshFromVariables()
{
    // Collects the full set first, because SetNumericComponents takes all components together;
    // unbound ones contribute their expression's number.
    std::vector<SCReal> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const gobject* h = bound[static_cast<std::size_t>(i)].Get();
        values[static_cast<std::size_t>(i)] = h ? VariableEngine::GetBoundValue(h) : GetComponent(i).GetValue();
    }
    SetNumericComponents(values);
}

void VectorSymEdge::ReplanBoundComponents(VariableEngine& engine)
{
    // Runs from last to first, the reverse of the order in which BindComponents binds.
    for (int i = count - 1; i >= 0; --i)
        if (gobject* h = bound[static_cast<std::size_t>(i)].Get())
            engine.ReplanFrom(h);
}

bool VectorSymEdge::AnyBound() const
{
    for (const SCGObject& h : bound)
        if (h.Get())
            return true;
    return false;
}

void VectorSymEdge::VisitComponents(ValueExpressionCollector& collector) const
{
    for (int i = 0; i < count; ++i)
        collector.Add(GetComponent(i));
}

void VectorSymEdge::ApplyToComponents(SymScalarFunctional& f)
{
    // Handles in bound are not touched, so a changed expression keeps its earlier binding until it
    // is bound again or released.
    for (int i = 0; i < count; ++i) {
        SymScalar c = GetComponent(i);
        f.Visit(c);
        SetComponent(i, c);
    }
}

// ---- constraint directions ----------------------------------------------------------

SymVector SymIncidence::NormalAt(const gobject* vertex) const
{
    // Only end1 has a normal here, and only when end2 is line-like; any other vertex gets the zero
    // vector.
    if (vertex != end1 || !end2 || !end2->IsLineLike())
        return ZeroVector();
    const SymBasicGeomObj* line = end2->AsSymBasicGeomObj();
    if (!line)
        return ZeroVector();
    return Normalised(line->GetSymLine().GetNormal());
}

SymVector SymDistance::DirectionAt(const gobject* vertex) const
{
    const gobject* other = GetOtherEnd(vertex);
    if (!vertex || !other)
        return ZeroVector();
    const SymBasicGeomObj* farPart = other->AsSymBasicGeomObj();
    if (!farPart)
        return ZeroVector();
    // The line's own normal is used with its stored sign, whichever side the vertex lies on, and
    // the vertex needs no symbolic part.
    if (other->IsLineLike())
        return Normalised(farPart->GetSymLine().GetNormal());
    const SymBasicGeomObj* nearPart = vertex->AsSymBasicGeomObj();
    // Points from the other end towards this one: near (3, 4) and far (0, 0) give (0.6, 0.8), and
    // asking from the other end reverses the sign.
    if (other->GetTypeId() == GType::Point && nearPart)
        return Normalised(SymVector::Difference(nearPart->GetSymPoint(), farPart->GetSymPoint()));
    return ZeroVector();
}
