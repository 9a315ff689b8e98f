// Texts and values typed for items: a label's text renames its object, any
// other item's text is read as its new value and handed to the setter of its
// kind; and the items that carry each kind of annotation.
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <wx/intl.h>

#include "operations/vxDocAnnotationParents.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxExpressionOrder.h"
#include "engine/graph/Edges.h"
#include "document/vxKindVisitor.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxFunctionEquation.h"
#include "items/vxExpression.h"
#include "items/vxLabel.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPerpendicular.h"
#include "items/vxPointProportional.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "items/vxVectorCoefficient.h"

// ---- annotation parents ----

namespace {

void AddParents(vxDoc::GetAnnotationParentsVisitor::ItemSet& set, const vxAttachedItem& item, int count)
{
    for (int i = 0; i < count; ++i)
        set.insert(item.GetParent(i));
}

} // namespace

void vxDoc::GetAnnotationParentsVisitor::Visit(vxAngleAnnotation& item, const vxItemWeak&)
{
    AddParents(sets[kAngle], item, 2);
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxArcDistanceAnnotation& item, const vxItemWeak&)
{
    sets[kArcLength].insert(item.GetArc());
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxCircleRadiusAnnotation& item, const vxItemWeak&)
{
    AddParents(sets[kRadius], item, 1);
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxCongruenceAnnotation& item, const vxItemWeak&)
{
    sets[kCongruence].insert(item.GetSecondObject());
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxCoordinateAnnotation& item, const vxItemWeak&)
{
    AddParents(sets[kCoordinate], item, 1);
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxDirectionAnnotation& item, const vxItemWeak&)
{
    AddParents(sets[kDirection], item, 1);
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxDistanceAnnotation& item, const vxItemWeak&)
{
    AddParents(sets[kDistance], item, 2);
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxParallelAnnotation& item, const vxItemWeak&)
{
    sets[kParallel].insert(item.GetSecondObject());
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxPerpendicularAnnotation& item, const vxItemWeak&)
{
    sets[kPerpendicular].insert(item.GetFirstObject());
    sets[kPerpendicular].insert(item.GetSecondObject());
}
void vxDoc::GetAnnotationParentsVisitor::Visit(vxVectorCoefficientAnnotation& item, const vxItemWeak&)
{
    AddParents(sets[kCoefficient], item, 1);
}

// ---- typed values ----

// Hands the value, marked as an angle or not and in radians, to the setter
// of the visited item's kind.
class vxDoc::SetItemValueVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    SetItemValueVisitor(vxDoc* doc, const vxValue& value, bool refresh, int part)
        : doc(doc), value(value), refresh(refresh), part(part)
    {
    }

    // The kinds whose setter takes the value's expression (radians), and
    // the mechanics inputs, whose setters take the value.
#define PL_SETS(kind, angle, setter)                                                                   \
    void Visit(vx##kind&, const vxItemWeak& self) override                                             \
    {                                                                                                  \
        Take(angle, [&](const SymExpression& e) { return doc->setter(self, e, refresh); });            \
    }
#define PL_SETS_INPUT(kind, setter)                                                                    \
    void Visit(vx##kind&, const vxItemWeak& self) override                                             \
    {                                                                                                  \
        TakeValue(false, [&](const vxValue& v) { return doc->setter(self, v, refresh); });             \
    }
    PL_SETS(CircleRadiusConstraint, false, SetCircleRadiusConstraintValue)
    PL_SETS(CoordinateConstraint, false, SetCoordinateConstraintValue)
    PL_SETS(Dilation, false, SetTransformValue)
    PL_SETS(Rotation, true, SetTransformValue)
    PL_SETS(DistanceConstraint, false, SetDistanceConstraintValue)
    PL_SETS(PointProportional, false, SetPointProportionalValue)
    PL_SETS(VectorCoefficientConstraint, false, SetCoefficientValue)
    PL_SETS(EquationConstraint, false, SetEquationConstraintValue)
    PL_SETS(FunctionEquationConstraint, false, SetFunctionEquationConstraintValue)
    PL_SETS_INPUT(AppliedForce, SetAppliedForceValue)
    PL_SETS_INPUT(AppliedTorque, SetAppliedTorqueValue)
    PL_SETS_INPUT(Mass, SetMassValue)
    PL_SETS_INPUT(Moment, SetMomentValue)
#undef PL_SETS
#undef PL_SETS_INPUT
    void Visit(vxAngleConstraint& item, const vxItemWeak& self) override
    {
        Take(true, [&](const SymExpression& e) { return doc->SetAngleConstraintValue(self, e, item.GetQuadrant(), refresh); });
    }
    void Visit(vxDirectionConstraint& item, const vxItemWeak& self) override
    {
        Take(item.GetDirectionKind() == vxDirection::kDirection,
             [&](const SymExpression& e) { return doc->SetDirectionConstraintValue(self, e, refresh); });
    }
    void Visit(vxCurveApproximation& item, const vxItemWeak& self) override
    {
        TakeCount(item, [&](const vxValue& v) { return doc->SetCurveApproximationValue(self, v, refresh); });
    }
    void Visit(vxNgon& item, const vxItemWeak& self) override
    {
        TakeCount(item, [&](const vxValue& v) { return doc->SetNgonValue(self, v, refresh); });
    }
    void Visit(vxSpringDamperActuatorLinear& item, const vxItemWeak& self) override { TakePart(item, self); }
    void Visit(vxSpringDamperActuatorRotational& item, const vxItemWeak& self) override { TakePart(item, self); }
    // The part the selector names replaces its current value (1 the velocity,
    // else the acceleration); nothing when the item gives no current values.
    void Visit(vxVelocityAcceleration& item, const vxItemWeak& self) override
    {
        SymExpression velocity, acceleration;
        if (doc == nullptr || !item.GetVelocityAndAcceleration(velocity, acceleration))
            return;
        value.SetIsAngle(false);
        (part == 1 ? velocity : acceleration) = Bound(value.GetExpression(0));
        handled = true;
        changed = doc->SetVelocityAccelerationValues(self, vxValue::ConstructExpression(velocity, 0),
                                                     vxValue::ConstructExpression(acceleration, 0), true);
    }
    // The expression takes the value itself (no re-solve), in a step of
    // its own: a value the history did not record would be lost by the
    // next undo.
    void Visit(vxExpression& item, const vxItemWeak& self) override
    {
        if (doc == nullptr)
            return;
        handled = true;
        const SymExpression e = Bound(value.GetExpression(0));
        if (e.IsEmpty() || e.ToText(15) == item.GetExpression().GetExpression(0).ToText(15)) {
            doc->SetLastEditMessage(u"This changes nothing in the figure.");
            return;
        }
        // An expression that reads its own result, also through others, has
        // no value at all.
        if (ReadsOwnResult(item, e)) {
            doc->SetLastEditMessage(u"The expression " + item.GetOutputNameText() + u" cannot use its own result.");
            return;
        }
        vxDocUndo undo(doc, wxGetTranslation("Set Expression Value"));
        item.SetExpression(e);
        changed = true;
        doc->UpdateExpressionsInDependencyOrder(true);
        doc->Modify(true);
        undo.Commit();
        (void)self;
    }

    vxDoc* doc;
    vxValue value;
    bool refresh;
    int part;
    bool handled = false;
    bool changed = false;

private:
    // The user's functions applied as they are defined now, as a figure
    // read back applies them: a typed f(1) is never left to the parser's
    // stand-in shape for an unknown f.
    SymExpression Bound(const SymExpression& e) const { return doc->GetFunctions().WithDefinitions(e); }

    bool ReadsOwnResult(vxExpression& item, const SymExpression& value)
    {
        const std::map<std::u16string, std::set<std::u16string>> uses = ExpressionNameUses(*doc, &item);
        return vxReachesName(item.GetOutputNameText(), ExpressionVariableNames(value), [&](const std::u16string& name) {
            const auto it = uses.find(name);
            return it == uses.end() ? std::set<std::u16string>() : it->second;
        });
    }

    template <class Set>
    void Take(bool angle, Set set)
    {
        if (doc == nullptr)
            return;
        value.SetIsAngle(angle);
        handled = true;
        const SymExpression e = Bound(value.GetExpression(0));
        // Beyond the figure's range a number has no digits left for its
        // coordinates.
        if (e.GetKind() == SymExpressionKind::Scalar) {
            const double x = e.AsSymScalar().GetValue().value;
            // So does any number in it, in an equation too: the file could
            // not keep it.
            if (std::isinf(x) || (std::isfinite(x) && std::fabs(x) > kFigureNumericRange) ||
                HoldsNumberBeyondFigure(e.AsSymScalar())) {
                doc->SetLastEditMessage(u"The value is too large for the figure.");
                return;
            }
        }
        changed = set(e);
    }

    template <class Set>
    void TakeValue(bool angle, Set set)
    {
        if (doc == nullptr)
            return;
        value.SetIsAngle(angle);
        handled = true;
        changed = set(vxValue::ConstructExpression(Bound(value.GetExpression(0)), 0));
    }

    // One part of a spring-damper-actuator (1 the actuator's force, 2 the
    // damper's coefficient, 3 the spring's length) takes the scalar; the
    // others keep theirs.
    void TakePart(vxSpringDamperActuator& item, const vxItemWeak& self)
    {
        if (doc == nullptr)
            return;
        value.SetIsAngle(false);
        const SymExpression e = Bound(value.GetExpression(0));
        if (e.GetKind() != SymExpressionKind::Scalar)
            return;
        vxSpringDamperActuatorParameters record;
        item.GetParameters(record);
        const SymScalar v = e.AsSymScalar();
        if (part == vxSpringDamperActuator::kActuatorPart)
            record.SetActuator(v, record.actuatorDistance, record.actuatorVelocity, true);
        else if (part == vxSpringDamperActuator::kDamperPart)
            record.SetDamper(v, true);
        else if (part == vxSpringDamperActuator::kSpringPart)
            record.SetSpring(record.springConstant, v, true);
        else
            return;
        handled = true;
        changed = doc->SetSpringDamperActuatorValues(self, record, refresh);
    }

    // A count takes scalars only; a single variable starts at the count the
    // item has now.
    template <class Set>
    void TakeCount(vxPolyLineCollection& item, Set set)
    {
        if (doc == nullptr)
            return;
        value.SetIsAngle(false);
        const SymExpression e = Bound(value.GetExpression(0));
        if (e.GetKind() != SymExpressionKind::Scalar)
            return;
        handled = true;
        SymScalar count = e.AsSymScalar();
        const SymScalar current = item.GetCount();
        if (count.GetTypeId() == NodeType::Variable && !current.IsNull()) {
            vxVariable known;
            const std::u16string name = count.ToLinearText(15);
            if (doc->GetVariables().LookupVariable(name, known)) {
                doc->GetVariables().FindOrInsert(name).value = SymScalar::ConstructReal(current.GetValue());
                doc->GetVariables().ApplyOne(name);
            }
        }
        changed = set(vxValue::ConstructExpression(e, 0));
    }
};

bool vxDoc::SetItemValue(const vxItemWeak& item, const vxValue& value, int part, bool refresh)
{
    lastEditMessage_.clear();
    auto refuse = [this](const std::u16string& reason) {
        lastEditMessage_ = reason;
        return false;
    };
    if (!value.HasExpression())
        return refuse(u"The text is not a value.");
    SetItemValueVisitor visitor(this, value, refresh, part);
    const vxItemShared locked = item.lock();
    if (!locked)
        return refuse(u"The item is no longer part of the figure.");
    // A constraint tied to a measured result would follow the figure it
    // fixes; an expression cannot take a name standing for several scalars.
    if (locked->IsConstraint() && UsesResultName(value.GetExpression(0)))
        return refuse(u"A constraint cannot use a measured result.");
    if (vxIsKind<vxExpression>(locked) && UsesCompoundMeasurementName(value.GetExpression(0)))
        return refuse(u"An expression cannot use a result that stands for several numbers.");
    locked->Accept(visitor, locked);
    if (!visitor.handled && lastEditMessage_.empty())
        lastEditMessage_ = u"This item takes no typed value.";
    return visitor.handled;
}

// ---- typed texts ----

class vxDoc::SetItemTextVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    SetItemTextVisitor(vxDoc* doc, const std::u16string& text, bool flag) : doc(doc), text(text), flag(flag) {}

    // The label's text is its object's name. What the user types into a
    // label is one step, whatever the name becomes.
    void Visit(vxLabel& label, const vxItemWeak&) override
    {
        if (doc == nullptr)
            return;
        const SCGObject object = label.GetParentEngineObject();
        if (object.Get() == nullptr) {
            doc->SetLastEditMessage(u"The label belongs to no object.");
            return;
        }
        vxDocUndo undo(doc, wxGetTranslation("Edit Label"));
        result = doc->RenameObject(object, text, false);
        if (result)
            undo.Commit();
        if (flag)
            doc->UpdateAllViews();
    }
    // Every other item reads the text as its value.
    void Visit(vxItem&, const vxItemWeak& self) override
    {
        if (doc == nullptr)
            return;
        const vxValue value = vxValue::ConstructFromText(text, GetDefaultAngleMode());
        doc->SetItemValue(self, value, flag ? 1 : 0, true);
    }

    vxDoc* doc;
    std::u16string text;
    bool flag;
    bool result = false;
};

bool vxDoc::SetItemText(const vxItemWeak& item, const std::u16string& text, bool flag)
{
    SetItemTextVisitor visitor(this, text, flag);
    const vxItemShared locked = item.lock();
    if (!locked)
        return false;
    locked->Accept(visitor, locked);
    return visitor.result;
}
