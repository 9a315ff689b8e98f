// The variable manager: fresh parameters, intermediate variables, the gauge
// and the start of a pass.
#include "engine/symconstruct/FigureVariableManager.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymBaseVector.h"
#include "symbolic/algebra/NameGenerator.h"
#include "symbolic/algebra/NameSpace.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// Compared with the absolute distance between a free point and the anchor in PlaceFreePoint. Below
// it the offset is too short to give a dependable direction, so the point gets its own coordinates
// instead of a distance and an angle.
constexpr double kCoincidence = 1e-8;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Only variable nodes take a binding.
bool IsVariable(const SymScalar& x) { return x.GetTypeId() == NodeType::Variable; }

}  // namespace

// The reference angle starts as the constant 0 and counts for nothing until hasReferenceAngle_ is
// set. Each enumerator before GeneratorCount needs its generator here, since Reset and the loop
// below dereference them all. The generator's address is also the key by which Reset clears its
// names, so a generator must not be replaced once its name space is pushed.
FigureVariableManager::FigureVariableManager(NameSpaceArray* names, constraint_engine* engine)
    : names_(names), referenceAngle_(Int(0)), engine_(engine)
{
    generators_[U] = std::make_unique<SubscriptNameGenerator>(u"u", names);
    generators_[V] = std::make_unique<SubscriptNameGenerator>(u"v", names);
    generators_[Theta] = std::make_unique<SubscriptNameGenerator>(u"\u03B8", names);
    generators_[D] = std::make_unique<SubscriptNameGenerator>(u"d", names);
    generators_[R] = std::make_unique<SubscriptNameGenerator>(u"r", names);
    generators_[C] = std::make_unique<SubscriptNameGenerator>(u"c", names);
    generators_[Phi] = std::make_unique<SubscriptNameGenerator>(u"\u03C6", names);
    generators_[Symbol] = std::make_unique<SymbolsThenSubscriptsNameGenerator>(u"x\u03BE", u'x', names);
    // Each generator records its names in a space of its own, so that Reset
    // can give exactly those back.
    if (names != nullptr)
        for (const auto& generator : generators_)
            names->Push(std::make_unique<SimpleNameSpace>(generator.get()));
}

// The body runs before the members are destroyed, so the generators whose addresses Reset passes
// to the name spaces still exist. The name-space array must also still be alive here.
FigureVariableManager::~FigureVariableManager() { Reset(); }

// ---------------------------------------------------------------------------
// Fresh parameters

SymScalar FigureVariableManager::Fresh(Generator g, SCReal value)
{
    // Every fresh name is drawn through this method, so setting the flag here is enough for Reset
    // to give the name back.
    added_ = true;
    return SymScalar::ConstructVariable(generators_[g]->NewName(), value);
}

SymPoint FigureVariableManager::NewPointVariables(const s_vector& point)
{
    SymScalar x = Fresh(U, point.x);
    SymScalar y = Fresh(V, point.y);
    return SymPoint(x, y);
}

SymScalar FigureVariableManager::NewAngle(SCReal value)
{
    SymScalar angle = Fresh(Theta, value);
    // Only angles made by this method can become the reference angle or enter angleVariables_.
    // IntermediateAngle draws from the same generator but goes straight to Fresh, so its names
    // share the numbering and stay out of the gauge.
    if (!hasReferenceAngle_) {
        hasReferenceAngle_ = true;
        referenceAngle_ = angle;
    }
    angleVariables_.AppendCopy(angle);
    return angle;
}

SymScalar FigureVariableManager::NewDistance(SCReal value) { return Fresh(D, value); }

SymScalar FigureVariableManager::NewRadius(SCReal value)
{
    SymScalar radius = Fresh(R, value);
    radius->SetSignCode(SignCode::Positive);
    return radius;
}

SymScalar FigureVariableManager::NewCurveParameter(SCReal value) { return Fresh(Phi, value); }

SymScalar FigureVariableManager::NewVariable(SCReal value) { return Fresh(Symbol, value); }

SymEllipse FigureVariableManager::NewConicVariables(SolvingContext* context, const s_ellipse& conic)
{
    // Drawing names is adding: without the flag a pass of conics alone
    // would never be reset.
    SymScalar a = Fresh(Phi, conic.a);
    // All six names come from one generator, so they are drawn in separate statements: C++ leaves
    // the order of function arguments open, and drawing them inside the call could give the
    // coefficients different names from build to build.
    SymScalar b = Fresh(Phi, conic.b);
    SymScalar h = Fresh(Phi, conic.c);
    SymScalar g = Fresh(Phi, conic.d);
    SymScalar f = Fresh(Phi, conic.e);
    SymScalar c = Fresh(Phi, conic.f);
    return SymEllipse::ConstructCoefficients(context, a, b, h, g, f, c);
}

SymLine FigureVariableManager::NewLineVariables(const s_line& line)
{
    added_ = true;
    // The polar normal built below has length 1, so the offset must be the constant that belongs
    // to a unit normal. For 3x + 4y + 10 = 0 that is normal (0.6, 0.8) with c = 2; keeping 10
    // would describe a different line.
    s_line unit = line;
    unit.Normalize();
    const SymScalar angle = NewAngle(s_vector::GetAngle(unit.normal));
    const SymVector normal = SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), angle));
    return SymLine(normal, Fresh(C, unit.constant));
}

void FigureVariableManager::GiveOwnCoordinates(gobject* point, const s_vector& at, SymPoint& result)
{
    result = NewPointVariables(at);
    AddPendingCoordinates(point, result);
    notifier_.CoordinatesIfInteresting(point, result);
}

void FigureVariableManager::PlaceFreePoint(gobject* point)
{
    point->SetFlag(PlanFlag::parameter_mark, true);
    const s_vector position = point->as_point();
    SymPoint result;
    // The first free point of a pass becomes the anchor even when it has no symbolic part. In that
    // case later points find no part to build on and take their own coordinates too.
    if (!hasAnchor_) {
        hasAnchor_ = true;
        anchor_ = SCGObject(point);
        GiveOwnCoordinates(point, position, result);
    } else {
        gobject* anchor = anchor_.Get();
        const SymBasicGeomObj* anchorPart = AsSymBasicGeomObj(anchor);
        if (anchorPart == nullptr || SCRealLess(PointDistance(position, anchor->as_point()), SCReal(kCoincidence))) {
            GiveOwnCoordinates(point, position, result);
        } else {
            const SymPoint anchorPoint = anchorPart->GetSymPoint();
            // Measured from the anchor's exact coordinates, evaluated, so that the sum below gives
            // back the drawn position. With the anchor at (1, 1) and the point at (4, 5) the
            // offset is (3, 4), so d = 5 and cos θ = 0.6, sin θ = 0.8, and 1 + 3 and 1 + 4 return
            // (4, 5).
            const s_vector offset = s_vector::Difference(position, anchorPoint.ToNumericVector());
            const SymScalar d = NewDistance(offset.Length());
            const SymScalar t = NewAngle(s_vector::GetAngle(offset));
            const SymVector polar = SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(d, t));
            result = SymPoint(SymVector::Sum(anchorPoint, polar));
            // The angle points from the anchor to the point, so the two must be passed in this
            // order; swapped, the recorded direction would be off by a half turn.
            AddPendingDirection(anchor, point, t);
            AddPendingDistance(anchor, point, d);
            if (notifier_.IsInteresting(t))
                notifier_.DirectionBetweenPoints(anchor, point, t);
            if (notifier_.IsInteresting(d))
                notifier_.Distance(anchor, point, d);
        }
    }
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(point))
        part->SetCenter(result);
}

// ---------------------------------------------------------------------------
// Intermediate variables

bool FigureVariableManager::NeedsIntermediate(const SymScalar& expression)
{
    return !(expression.IsZero() || expression.IsOne());
}

SymScalar FigureVariableManager::Intermediate(Generator g, const SymScalar& expression, std::int32_t flag)
{
    // An exact 0 or 1 returns here without drawing a name, so such a call neither advances the
    // numbering nor sets the added flag.
    if (!NeedsIntermediate(expression))
        return expression;
    // The variable and the node that wraps it both carry the expression's value, while the node
    // keeps the expression as its definition. An expression worth 1.414 thus becomes a single name
    // that still evaluates to 1.414.
    const SymScalar variable = Fresh(g, expression.GetValue());
    return SymScalar(new RVIntermediateVariable(variable, expression, flag), expression.GetValue());
}

SymScalar FigureVariableManager::IntermediateDistance(const SymScalar& expression, std::int32_t flag)
{
    return Intermediate(D, expression, flag);
}

SymScalar FigureVariableManager::IntermediateAngle(const SymScalar& expression, std::int32_t flag)
{
    return Intermediate(Theta, expression, flag);
}

SymScalar FigureVariableManager::IntermediatePhi(const SymScalar& expression, std::int32_t flag)
{
    return Intermediate(Phi, expression, flag);
}

void FigureVariableManager::IntermediateVector(SymVector& vector, std::int32_t flag)
{
    // Both components are read before SetXY replaces them, because the new nodes keep the old
    // expressions as their definitions.
    const SymScalar x = vector.GetX();
    const SymScalar y = vector.GetY();
    const SymScalar v1 = Fresh(U, x.GetValue());
    const SymScalar v2 = Fresh(V, y.GetValue());
    vector.SetXY(SymScalar(new RVIntermediateVariable(v1, x, flag), x.GetValue()),
                 SymScalar(new RVIntermediateVariable(v2, y, flag), y.GetValue()));
}

// ---------------------------------------------------------------------------
// Gauge

bool FigureVariableManager::GetAnchorPoint(SymPoint& point) const
{
    // The anchor may stand for the origin only while the figure can still be shifted as a whole;
    // one position constraint ends that. On false the output is left untouched.
    if (!hasAnchor_ || CountPositionConstraints() != 0)
        return false;
    const SymBasicGeomObj* part = AsSymBasicGeomObj(anchor_.Get());
    if (part == nullptr)
        return false;
    point = part->GetSymPoint();
    return true;
}

bool FigureVariableManager::GetReferenceAngle(SymScalar& angle) const
{
    if (!hasReferenceAngle_ || CountAxisConstraints() != 0)
        return false;
    angle = referenceAngle_;
    return true;
}

void FigureVariableManager::SetReferenceAngleFrom(const SymScalar& expression)
{
    SymScalarList variables;
    expression.CollectVariablesDeep(variables, false);
    SetReferenceAngleFrom(variables);
}

void FigureVariableManager::SetReferenceAngleFrom(const SymScalarList& variables)
{
    const auto holds = [&variables](const SymScalar& angle) {
        for (const SymScalar* v : variables)
            if (v->Equals(angle))
                return true;
        return false;
    };
    // Cleared before the search, so an expression without any fresh angle leaves the figure with
    // no reference angle.
    hasReferenceAngle_ = false;
    bool found = false;
    // The walk goes over the fresh angles, not over the given variables, so an angle listed twice
    // there still counts once. From θ1 and d0 the reference becomes θ1; from θ0 and θ1 there is
    // none.
    for (const SymScalar* entry : angleVariables_) {
        if (!holds(*entry))
            continue;
        if (found) {
            hasReferenceAngle_ = false;
            break;
        }
        found = true;
        hasReferenceAngle_ = true;
        referenceAngle_ = *entry;
    }
    BindGauge();
}

// Adds to the bindings already held and releases none of them, so bindings from an earlier
// measurement stay until ReleasePending runs.
void FigureVariableManager::BindGauge()
{
    // The counts scan the whole figure: once each per binding.
    const int positions = hasAnchor_ || hasReferenceAngle_ ? CountPositionConstraints() : 0;
    const SymBasicGeomObj* part = hasAnchor_ && positions == 0 ? AsSymBasicGeomObj(anchor_.Get()) : nullptr;
    if (part != nullptr) {
        const SymPoint anchor = part->GetSymPoint();
        // Only coordinates that are plain variables are bound. With an anchor (u, v) drawn at (3,
        // 2), both become 0, and a point at anchor + d (cos θ, sin θ) then reads as d (cos θ, sin
        // θ).
        for (const SymScalar& coordinate : {anchor.GetX(), anchor.GetY()})
            if (IsVariable(coordinate)) {
                SymScalar(coordinate).BindValueZero();
                bindings_.push_back({coordinate, SymScalar::ConstructInt(0)});
            }
    }
    // One position constraint stops the figure from shifting but can leave it free to turn about
    // that place, so the angle is still bound when the anchor no longer is. Two can fix the turn
    // as well, hence the limit. The axis count comes last because it scans the whole figure.
    if (hasReferenceAngle_ && positions < 2 && IsVariable(referenceAngle_) && CountAxisConstraints() == 0) {
        SymScalar angle = referenceAngle_;
        // Snapped from the variable's own value now, not the one it was made with.
        angle.SetCachedValue(angle->GetNumericValue());
        bindings_.push_back({angle, angle.SnapAngleToQuarterTurn()});
    }
}

void FigureVariableManager::ReleasePending()
{
    // Only BindGauge binds the gauge variables, and it keeps each binding.
    for (GaugeBinding& binding : bindings_)
        binding.variable.ReleaseBinding();
    bindings_.clear();
}

void FigureVariableManager::FindAxisLines(int& count, gobject* lines[2]) const
{
    // At most two lines are written, which is all the caller's array holds; further axis equations
    // are ignored and entries from count on are left as they were.
    count = 0;
    if (engine_ == nullptr)
        return;
    for (const SCGObject& o : engine_->objects.Items()) {
        if (count >= 2)
            break;
        if (!o->IsActive() || o->GetTypeId() != GType::LineEquation)
            continue;
        const auto* equation = static_cast<const gline_equation*>(o.Get());
        if (equation->IsAxis())
            lines[count++] = equation->end1;
    }
}

bool FigureVariableManager::TouchesAxisLine(const gobject* e, int count, gobject* const lines[2])
{
    const edge* asEdge = AsEdge(e);
    if (count <= 0 || asEdge == nullptr)
        return false;
    for (int i = 0; i < count && i < 2; ++i)
        if (asEdge->end1 == lines[i] || asEdge->end2 == lines[i])
            return true;
    return false;
}

namespace {

// These relations say how far apart two objects lie. Between ordinary objects they survive any
// shift of the figure, but against an axis line they pin it: a point's distance from the x-axis
// fixes its height.
bool IsDistanceFamily(int type)
{
    return type == GType::Incidence || type == GType::Tangency || type == GType::Distance;
}

}  // namespace

// The axis lines are looked up once and handed to each test. The tests are plain function
// pointers, so a lambda passed here cannot capture anything.
int FigureVariableManager::CountLive(bool (*counts)(const gobject&, int, gobject* const*)) const
{
    if (engine_ == nullptr)
        return 0;
    gobject* lines[2] = {nullptr, nullptr};
    int axisCount = 0;
    FindAxisLines(axisCount, lines);
    int count = 0;
    for (const SCGObject& o : engine_->objects.Items())
        if (o->IsActive() && counts(*o, axisCount, lines))
            ++count;
    return count;
}

int FigureVariableManager::CountPositionConstraints() const
{
    return CountLive([](const gobject& o, int axisCount, gobject* const* lines) {
        switch (o.GetTypeId()) {
        case GType::Coordinates:
        case GType::CircleEquation:
        case 84:  // ellipse equation
        case 86:  // function equation
        case 87:  // parametric equations
            return true;
        case GType::LineEquation:
            // An axis equation by itself places nothing else in the figure. It has an effect
            // through the edges that touch its line, and the default case counts those.
            return !static_cast<const gline_equation&>(o).IsAxis();
        default:
            return IsDistanceFamily(o.GetTypeId()) && TouchesAxisLine(&o, axisCount, lines);
        }
    });
}

int FigureVariableManager::CountAxisConstraints() const
{
    return CountLive([](const gobject& o, int axisCount, gobject* const* lines) {
        const int type = o.GetTypeId();
        // An angle between two ordinary lines is kept when the whole figure turns, so it counts
        // only when one of its ends is an axis line.
        return type == GType::Direction || type == GType::VectorDifference ||
               (type == GType::Angle && TouchesAxisLine(&o, axisCount, lines));
    });
}

bool FigureVariableManager::HasAxisConstraint() const
{
    // This asks for distance-like edges on an axis line, not for the constraints
    // CountAxisConstraints counts: a figure whose only constraint is a Direction gives false here
    // and 1 there.
    return CountLive([](const gobject& o, int axisCount, gobject* const* lines) {
               return IsDistanceFamily(o.GetTypeId()) && TouchesAxisLine(&o, axisCount, lines);
           }) > 0;
}

// ---------------------------------------------------------------------------
// Passes

void FigureVariableManager::Reset()
{
    // Code that fills any of the state dropped below must also set the flag, or that state would
    // survive into the next pass.
    if (!added_)
        return;
    // The names of the last pass are given back with the counters, so that
    // the same figure is named alike pass after pass.
    for (const auto& generator : generators_) {
        // Names and counter go back together. After u0 to u2, a restarted counter alone would meet
        // names still in use, and freed names alone would leave the counter going on from u3.
        if (names_ != nullptr)
            names_->Clear(generator.get());
        generator->Reset();
    }
    known_.Clear();
    // Holds plain pointers that mirror the directions in known_, so the two must be emptied
    // together.
    directionEnds_.clear();
    added_ = false;
    ReleasePending();
    hasAnchor_ = false;
    // The old angle stays in referenceAngle_, so readers have to test this flag first.
    hasReferenceAngle_ = false;
    anchor_ = SCGObject();
    angleVariables_.DeleteAll();
    notifier_.Clear();
}
