// Mechanics measures.
#include "items/vxMechanicsMeasures.h"

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxLine.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "items/vxAngle.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxPoint.h"
#include "items/vxVectorCoefficient.h"

namespace {

// Gives a default SCGObject when the parent has expired, which is why callers test Get() for null
// before they ask the model.
SCGObject ParentObject(const vxAttachedItem& item, int index)
{
    const vxItemShared parent = item.GetParent(index).lock();
    return parent ? parent->GetEngineObject() : SCGObject();
}

SCReal NumberOf(SymScalar s)
{
    // A null scalar counts as 0. Any other is re-evaluated before it is read, so the number
    // follows the figure as it stands now and not as it stood when the expression was built.
    if (s.IsNull())
        return SCReal(0.0);
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue();
}

// The value of one quantity: a scalar, or a vector of two components.
vxValue ComponentsValue(const std::vector<SymScalar>& c, std::size_t first, bool vector)
{
    // The caller must have checked the length: a vector reads c[first] and c[first + 1], so first
    // = 2 needs four entries.
    if (vector)
        return vxValue::ConstructExpression(MechanicsVector(c[first], c[first + 1]), 0);
    return vxValue::ConstructExpression(SymExpression(c[first]), 0);
}

// Wraps plain numbers as scalars so that real mode can go through ComponentsValue just as the
// exact answers do.
std::vector<SymScalar> RealScalars(const std::vector<SCReal>& numbers)
{
    std::vector<SymScalar> out;
    for (SCReal x : numbers)
        out.push_back(SymScalar::ConstructReal(x));
    return out;
}

} // namespace

bool IsParentPoint(const vxAttachedItem& item)
{
    const vxItemShared parent = item.GetParent(0).lock();
    return parent && dynamic_cast<const vxPoint*>(parent.get()) != nullptr;
}

bool SetParentHighlight(const vxAttachedItem& item, bool flag)
{
    const vxItemShared parent = item.GetParent(0).lock();
    if (!parent)
        return false;
    // The old flag is read before it is overwritten, so a caller can pass the answer back in later
    // to restore it. An answer of false does not tell a clear flag from a missing parent.
    const bool previous = parent->forceShown;
    parent->forceShown = flag;
    return previous;
}

// ---- shared part ----

std::vector<SCReal> vxMechanicsResultItem::RealComponents(std::size_t count) const
{
    // The answer has count entries on every path, so callers index it without a check. No stored
    // model, a refusal by AskModel or an answer of another length all leave the zeros in place.
    std::vector<SCReal> numbers(count, SCReal(0.0));
    const std::shared_ptr<MechanicsSystem> system = system_.lock();
    std::vector<SymScalar> exact;
    if (!system || !AskModel(*system, exact) || exact.size() != count)
        return numbers;
    for (std::size_t i = 0; i < count; ++i)
        numbers[i] = NumberOf(exact[i]);
    return numbers;
}

bool vxMechanicsResultItem::TakeRealModel(vxDoc& doc, bool holdsValue)
{
    // Changes nothing unless the item is in real mode, its stored model has expired and it already
    // holds a value. An item without a value must go through the full update instead.
    if (!LacksRealModel() || !holdsValue)
        return false;
    const std::shared_ptr<MechanicsSystem> system = doc.GetMechanicsSystem();
    if (!system)
        return false;
    // Only the weak reference is set; the held value stays as it was. Later calls of
    // RealComponents find the model through it.
    system_ = system;
    return true;
}

// ---- one-result measures ----

vxMechanicsMeasure::vxMechanicsMeasure(const ManagerShared& manager, const HandlerShared& handler,
                                       const vxResultSettings& settings, int valueMode, const vxValue* initial)
    : vxMechanicsResultItem(valueMode), vxItemSymbolicResult(handler, manager, settings, initial)
{
}

void vxMechanicsMeasure::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    // Added on top of what vxItem sets, so these measures also offer the number of decimal digits.
    added |= vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
}

void vxMechanicsMeasure::GetResultAt(vxResult& out, int index) const
{
    // There is one result, so 0 and negative indices both mean it, while 1 and above give an empty
    // result.
    if (index <= 0)
        GetCurrentResult(out);
    else
        out = vxResult();
}

bool vxMechanicsMeasure::GetResultSettings(vxResultSettings& out) const
{
    // The settings are taken from a freshly built result. In real mode that means a query to the
    // model, and the settings are those CheckedSettings gives for the current value.
    vxResult r;
    GetCurrentResult(r);
    out = r.GetSettings();
    return true;
}

bool vxMechanicsMeasure::SetResultSettings(const vxResultSettings& settings)
{
    SetSymbolicSettings(settings);
    return true;
}

void vxMechanicsMeasure::GetCurrentResult(vxResult& out) const
{
    // Outside real mode the result is the one the symbolic evaluation holds, and the model is not
    // asked.
    if (valueMode_ != 1) {
        out = EvaluationResult();
        return;
    }
    // Real mode builds the result anew on each call, so it follows the figure without an update.
    // Without a model it still comes out as a complete result, with 0 or a zero vector as its
    // value.
    const bool vector = IsVectorResult();
    const std::vector<SymScalar> c = RealScalars(RealComponents(vector ? 2 : 1));
    out = vxResult::ConstructValue(ComponentsValue(c, 0, vector), vxResultComplete);
    out.name = GetOutputName();
    out.settings = CheckedSettings(out.latest);
}

bool vxMechanicsMeasure::NeedsSymbolicUpdate() const
{
    return vxItemSymbolicResult::NeedsSymbolicUpdate() || LacksRealModel();
}

bool vxMechanicsMeasure::UpdateSymbolicResult(vxDoc& doc)
{
    // The order matters: an item that only lacks its model takes it and stops there, which keeps
    // the saved value. The full update runs only when TakeRealModel answers false.
    return TakeRealModel(doc, HoldsValue()) || vxItemSymbolicResult::UpdateSymbolicResult(doc);
}

SCReal vxMechanicsMeasure::GetRealValue() const
{
    // The number comes from the stored model, which the code here sets only in real mode; a
    // symbolic measure therefore answers 0.
    return IsVectorResult() ? SCReal(0.0) : RealComponents(1)[0];
}

// The common source of both update paths. A false answer means that value was not written; in
// symbolic mode the held value may have been cleared on the way.
bool vxMechanicsMeasure::ValueFrom(const std::shared_ptr<MechanicsSystem>& system, vxValue& value)
{
    if (!system)
        return false;
    const bool vector = IsVectorResult();
    if (valueMode_ == 1) {
        // Must come before RealComponents, which reads the model from system_ and would otherwise
        // give zeros or ask the earlier model.
        system_ = system;
        value = ComponentsValue(RealScalars(RealComponents(vector ? 2 : 1)), 0, vector);
        // Real mode succeeds even when the model finds no answer; the value is then made of zeros.
        return true;
    }
    std::vector<SymScalar> exact;
    if (!AskModel(*system, exact) || exact.size() != (vector ? 2u : 1u)) {
        // The model has no answer (its objects are there, the mechanism
        // is not solvable): an earlier answer no longer holds either.
        if (!HasMissingParent())
            ReplaceValue(vxValue());
        // With a parent missing, the last value is kept; with the parents present, it has just
        // been replaced by an empty one.
        return false;
    }
    value = ComponentsValue(exact, 0, vector);
    return true;
}

bool vxMechanicsMeasure::UpdateMechanicsResult(const std::shared_ptr<MechanicsSystem>& system)
{
    // Runs the same computation as ComputeSymbolicValue, but with the model the caller passes in
    // instead of the one looked up in the document.
    return UpdateFrom([&](vxValue& value) { return ValueFrom(system, value); });
}

bool vxMechanicsMeasure::ComputeSymbolicValue(vxDoc& doc, vxValue& value)
{
    return ValueFrom(doc.GetMechanicsSystem(), value);
}

// ---- pin reaction ----

vxPinReactionMeasure::vxPinReactionMeasure(const ManagerShared& manager, const HandlerShared& handler,
                                           const vxResultSettings& settings, const vxItemWeak& point,
                                           const vxItemWeak& body, int valueMode, const vxValue* initial)
    : vxMechanicsMeasure(manager, handler, settings, valueMode, initial)
{
    // The indices are fixed by AskModel, which reads parent 0 as the point and parent 1 as the
    // body.
    SetParent(point, 0);
    SetParent(body, 1);
    SetBehavior(std::make_shared<vxPointBodyAttachment>());
}

wxString vxPinReactionMeasure::GetTypeName() const { return wxGetTranslation("pin force"); }

bool vxPinReactionMeasure::AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const
{
    const SCGObject point = ParentObject(*this, 0), body = ParentObject(*this, 1);
    if (point.Get() == nullptr || body.Get() == nullptr)
        return false;
    bool found = false;
    const SymPair force = system.PinReaction(point, body, found);
    if (!found)
        return false;
    // Two components, matching IsVectorResult, which is constantly true here; an answer of another
    // length would be discarded by the callers.
    out = {force[0], force[1]};
    return true;
}

// ---- reaction force ----

vxReactionForceMeasure::vxReactionForceMeasure(const ManagerShared& manager, const HandlerShared& handler,
                                               const vxResultSettings& settings, const vxItemWeak& constraint,
                                               int valueMode, const vxValue* initial)
    : vxMechanicsMeasure(manager, handler, settings, valueMode, initial)
{
    SetParent(constraint, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
}

wxString vxReactionForceMeasure::GetTypeName() const { return wxGetTranslation("reaction force"); }

bool vxReactionForceMeasure::IsVectorReaction() const
{
    const SCGObject edge = ParentObject(*this, 0);
    // Decides the length of the answer as well as its shape: AskModel branches on it and
    // IsVectorResult returns it, so the expected and delivered counts agree. A dimension or an
    // incidence gives one component, other constraints two.
    return edge.Get() != nullptr && !IsDimensionEdge(edge.Get()) && !::IsIncidence(edge.Get());
}

bool vxReactionForceMeasure::AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const
{
    const SCGObject edge = ParentObject(*this, 0);
    if (edge.Get() == nullptr)
        return false;
    // out is filled before found is looked at, so its contents count only when the answer is true.
    bool found = false;
    if (IsVectorReaction()) {
        const SymPair r = system.ReactionVector(edge, found);
        out = {r[0], r[1]};
    } else {
        out = {system.ReactionForce(edge, found)};
    }
    return found;
}

// ---- resultant acceleration ----

vxResultantAcceleration::vxResultantAcceleration(std::shared_ptr<FreeConstraint> free, const ManagerShared& manager,
                                                 const HandlerShared& handler, const vxResultSettings& settings,
                                                 const vxItemWeak& constraint, int valueMode, const vxValue* initial)
    : vxMechanicsMeasure(manager, handler, settings, valueMode, initial), free_(std::move(free))
{
    SetParent(constraint, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
}

// owner_ is kept apart from system_: it names the model that was given the free constraint, in
// either mode, while system_ only serves the real-mode numbers. free_ is still alive here, since
// members are destroyed after the body has run.
vxResultantAcceleration::~vxResultantAcceleration()
{
    // The release goes with the measurement, so no add and undo leaves one.
    if (const std::shared_ptr<MechanicsSystem> system = owner_.lock())
        system->RemoveMember(free_.get());
}

void vxResultantAcceleration::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    // Goes straight to vxItem and so leaves out the decimal digits bit that vxMechanicsMeasure
    // adds.
    vxItem::GetDisplayPropertyMasks(added, kept);
}

wxString vxResultantAcceleration::GetTypeName() const { return wxGetTranslation("resultant acceleration"); }

bool vxResultantAcceleration::IsVectorConstraint() const
{
    const vxItemShared parent = GetParent(0).lock();
    return parent && (dynamic_cast<const vxCoordinateConstraint*>(parent.get()) != nullptr ||
                      dynamic_cast<const vxVectorCoefficientConstraint*>(parent.get()) != nullptr);
}

bool vxResultantAcceleration::AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const
{
    // The parent check is needed besides the one on the attached object: with the parent gone
    // IsVectorConstraint answers false, and a vector constraint would be asked for as a single
    // scalar.
    if (!free_ || free_->GetAttached().Get() == nullptr || GetParent(0).expired())
        return false;
    bool found = false;
    if (IsVectorConstraint()) {
        const SymPair a = system.AccelerationVectorOf(*free_, found);
        out = {a[0], a[1]};
    } else {
        out = {system.AccelerationOf(*free_, found)};
    }
    return found;
}

// ---- velocity and acceleration ----

vxVelocityAccelerationMeasure::vxVelocityAccelerationMeasure(
    const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& velocitySettings,
    const vxResultSettings& accelerationSettings, const vxItemWeak& item, int valueMode,
    const vxValue* initialVelocity, const vxValue* initialAcceleration)
    : vxMechanicsResultItem(valueMode), vxItemSymbolicResult(handler, manager, velocitySettings, initialVelocity),
      acceleration_(handler, manager, accelerationSettings, initialAcceleration, *this)
{
    SetParent(item, 0);
    SetBehavior(std::make_shared<vxPointAttachment>());
    // Both results are computed together: one missing asks for both.
    const bool both = initialVelocity != nullptr && initialVelocity->HasExpression() &&
                      initialAcceleration != nullptr && initialAcceleration->HasExpression();
    if (!both) {
        // Both parts are marked even if one came with a value, because a single answer of the
        // model supplies the two and they must belong together.
        MarkStale();
        acceleration_.MarkStale();
    }
}

wxString vxVelocityAccelerationMeasure::GetTypeName() const { return wxGetTranslation("velocity / acceleration"); }

bool vxVelocityAccelerationMeasure::IsVectorQuantity() const
{
    // A parent that has gone makes this false, so the real-mode numbers then fall back to the
    // scalar layout of two zeros.
    const vxItemShared parent = GetParent(0).lock();
    return parent && (dynamic_cast<const vxCoordinateMeasure*>(parent.get()) != nullptr ||
                      dynamic_cast<const vxPoint*>(parent.get()) != nullptr);
}

bool vxVelocityAccelerationMeasure::AskModel(MechanicsSystem& system, std::vector<SymScalar>& out) const
{
    const vxItemShared parent = GetParent(0).lock();
    if (!parent)
        return false;
    vxItem* p = parent.get();
    SymScalar rate, second;
    bool found = false;
    if (IsVectorQuantity()) {
        const auto* coordinate = dynamic_cast<const vxCoordinateMeasure*>(p);
        // A coordinate measure is no point itself, so the motion asked for is that of the point it
        // measures; a point item gives its own object.
        const SCGObject point = coordinate != nullptr ? coordinate->GetPointObject() : p->GetEngineObject();
        if (point.Get() == nullptr)
            return false;
        SymPair v, a;
        if (!system.PointMotion(point, v, a))
            return false;
        // Velocity first, then acceleration: entries 0 and 1, then 2 and 3. RealResult and
        // ValuesFrom split the answer at this width.
        out = {v[0], v[1], a[0], a[1]};
        return true;
    }
    if (auto* distance = dynamic_cast<vxDistanceMeasure*>(p)) {
        // The two ends are the parents of the distance measure, not those of this item, whose
        // parent 0 is the distance itself.
        const SCGObject a = ParentObject(*distance, 0), b = ParentObject(*distance, 1);
        found = a.Get() != nullptr && b.Get() != nullptr && system.DistanceRate(a, b, rate, second);
    } else if (auto* angle = dynamic_cast<vxAngleMeasure*>(p)) {
        const SCGObject a = angle->GetParentLineObject(0), b = angle->GetParentLineObject(1);
        found = a.Get() != nullptr && b.Get() != nullptr && system.AngleRate(a, b, rate, second);
        // The model's angle is that of the lines' own directions; the
        // quadrant turns one arm or both, and turning one makes the
        // measured angle the supplement, whose rates change sign.
        int arm0 = 1, arm1 = 1;
        angle->GetQuadrant().GetSigns(s_line(), s_line(), arm0, arm1);
        // Signs of -1 and 1 have the product -1, so a rate of 2 is given as -2. With -1 and -1 the
        // product is 1 and both rates stay, since turning both arms leaves the angle as it was.
        if (found && arm0 * arm1 < 0) {
            rate = SymNegate(rate);
            second = SymNegate(second);
        }
    } else if (auto* direction = dynamic_cast<vxDirectionMeasure*>(p)) {
        const SCGObject line = direction->GetLineObject();
        found = line.Get() != nullptr && system.DirectionRate(line, rate, second);
    } else if (dynamic_cast<vxLine*>(p) != nullptr) {
        // A bare line is treated like a direction measure on it: the rates are those of its
        // direction.
        const SCGObject line = p->GetEngineObject();
        found = line.Get() != nullptr && system.DirectionRate(line, rate, second);
    }
    // Also reached with found still false when the parent is of a kind none of the branches knows.
    if (!found)
        return false;
    out = {rate, second};
    return true;
}

vxResult vxVelocityAccelerationMeasure::RealResult(int index) const
{
    const bool vector = IsVectorQuantity();
    const std::size_t width = vector ? 2 : 1;
    // The model is asked for both quantities even though one is shown. For a vector the width is
    // 2, so index 1 starts at entry 2 of four; for a scalar it starts at entry 1 of two.
    const std::vector<SymScalar> c = RealScalars(RealComponents(2 * width));
    vxResult r = vxResult::ConstructValue(ComponentsValue(c, index == 0 ? 0 : width, vector), vxResultComplete);
    if (index == 0) {
        r.name = GetOutputName();
        r.settings = CheckedSettings(r.latest);
    } else {
        // The acceleration uses its own name and settings; taking the item's would show it under
        // the velocity's label.
        r.name = acceleration_.GetOutputName();
        r.settings = acceleration_.CheckedSettings(r.latest);
    }
    return r;
}

void vxVelocityAccelerationMeasure::GetCurrentResult(vxResult& out) const
{
    out = valueMode_ == 1 ? RealResult(0) : EvaluationResult();
}

void vxVelocityAccelerationMeasure::GetCurrentResults(vxResult& velocity, vxResult& acceleration) const
{
    // In real mode each of the two results is built by its own query, so this call asks the model
    // twice.
    GetCurrentResult(velocity);
    if (valueMode_ == 1)
        acceleration = RealResult(1);
    else
        acceleration_.GetCurrentResult(acceleration);
}

void vxVelocityAccelerationMeasure::GetResultAt(vxResult& out, int index) const
{
    // An index above 1 gives an empty result, while a negative one counts as the velocity further
    // down.
    if (index > 1) {
        out = vxResult();
        return;
    }
    // Real mode asks the model afresh: only for the one asked for.
    if (valueMode_ == 1) {
        out = RealResult(index <= 0 ? 0 : 1);
        return;
    }
    vxResult velocity, acceleration;
    GetCurrentResults(velocity, acceleration);
    out = index <= 0 ? velocity : acceleration;
}

void vxVelocityAccelerationMeasure::GetRealValues(SCReal& velocity, SCReal& acceleration) const
{
    // Zeroed first, so a vector quantity leaves both at 0 rather than at whatever the caller had
    // in them.
    velocity = acceleration = SCReal(0.0);
    if (IsVectorQuantity())
        return;
    const std::vector<SCReal> n = RealComponents(2);
    velocity = n[0];
    acceleration = n[1];
}

bool vxVelocityAccelerationMeasure::SetResultSettings(const vxResultSettings& settings)
{
    // Sets both parts alike, whereas GetResultSettings reports the velocity's alone.
    // SetResultSettingsAt changes just one.
    SetSymbolicSettings(settings);
    acceleration_.SetSymbolicSettings(settings);
    return true;
}

bool vxVelocityAccelerationMeasure::GetResultSettingsAt(vxResultSettings& out, int index) const
{
    // Stricter than GetResultAt: a negative index is refused here, and out is left alone.
    if (index < 0 || index > 1)
        return false;
    vxResult r;
    GetResultAt(r, index);
    out = r.GetSettings();
    return true;
}

bool vxVelocityAccelerationMeasure::SetResultSettingsAt(const vxResultSettings& settings, int index)
{
    if (index == 0)
        SetSymbolicSettings(settings);
    else if (index == 1)
        acceleration_.SetSymbolicSettings(settings);
    else
        return false;
    return true;
}

bool vxVelocityAccelerationMeasure::NeedsRecompute() const
{
    // Either part is enough, because both values come from one answer and are renewed together.
    return vxItemSymbolicResult::NeedsRecompute() || acceleration_.NeedsRecompute();
}

bool vxVelocityAccelerationMeasure::ValuesFrom(const std::shared_ptr<MechanicsSystem>& system, vxValue& velocity,
                                               vxValue& acceleration)
{
    if (!system)
        return false;
    const bool vector = IsVectorQuantity();
    const std::size_t width = vector ? 2 : 1;
    std::vector<SymScalar> c;
    if (valueMode_ == 1) {
        // Stored before RealComponents reads it, as in the one-result measures. The length needs
        // no check on this branch, since RealComponents returns as many entries as asked for.
        system_ = system;
        c = RealScalars(RealComponents(2 * width));
    } else if (!AskModel(*system, c) || c.size() != 2 * width) {
        if (!HasMissingParent()) {
            // Both values are emptied together so that no old acceleration stays beside a missing
            // velocity. Passing false to Take replaces the value without starting an evaluation.
            // With a parent missing, both are kept.
            ReplaceValue(vxValue());
            acceleration_.Take(vxValue(), false);
        }
        return false;
    }
    // For a vector the velocity takes entries 0 and 1 and the acceleration 2 and 3; for a scalar
    // they take 0 and 1.
    velocity = ComponentsValue(c, 0, vector);
    acceleration = ComponentsValue(c, width, vector);
    return true;
}

bool vxVelocityAccelerationMeasure::NeedsSymbolicUpdate() const
{
    return vxItemSymbolicResult::NeedsSymbolicUpdate() || LacksRealModel();
}

bool vxVelocityAccelerationMeasure::UpdateSymbolicResult(vxDoc& doc)
{
    // As in the one-result measures, taking the model alone ends the update and both held values
    // stay.
    return TakeRealModel(doc, HoldsValue()) || vxItemSymbolicResult::UpdateSymbolicResult(doc);
}

bool vxVelocityAccelerationMeasure::UpdateMechanicsResult(const std::shared_ptr<MechanicsSystem>& system)
{
    // Read before UpdateFrom starts, so the acceleration is handled by the state both parts had at
    // the outset, whatever the update changes in the velocity's part.
    const bool recompute = NeedsRecompute();
    return UpdateFrom([&](vxValue& velocity) {
        vxValue acceleration;
        if (!ValuesFrom(system, velocity, acceleration))
            return false;
        // The velocity goes back through the lambda's parameter, but the acceleration has no such
        // way out and is handed over here, and only once both values exist.
        acceleration_.Take(acceleration, recompute);
        return true;
    });
}

bool vxVelocityAccelerationMeasure::ComputeSymbolicValue(vxDoc& doc, vxValue& value)
{
    vxValue acceleration;
    // Taken before the values are computed, for the same reason as in UpdateMechanicsResult.
    const bool recompute = NeedsRecompute();
    if (!ValuesFrom(doc.GetMechanicsSystem(), value, acceleration))
        return false;
    acceleration_.Take(acceleration, recompute);
    return true;
}

void vxVelocityAccelerationMeasure::Acceleration::Take(const vxValue& value, bool recompute)
{
    // recompute decides between a new evaluation of the value and a plain replacement of the held
    // one.
    if (recompute)
        StartEvaluation(value);
    else
        ReplaceValue(value);
}

// Refuses to compute on its own: the acceleration gets its value only through Take, driven by the
// owner's update.
bool vxVelocityAccelerationMeasure::Acceleration::ComputeSymbolicValue(vxDoc&, vxValue&) { return false; }
