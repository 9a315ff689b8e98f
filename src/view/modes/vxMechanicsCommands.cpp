// The mechanics add commands of the drawing view: an applied force, an
// applied torque, a mass, a moment and a velocity with its acceleration on
// the one selected item, each starting from fresh variables of value 1 and
// opening the new quantity's value for typing.
#include <memory>
#include <vector>

#include <wx/event.h>
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxValue.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxPointProportional.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/core/vxDrawView.h"

namespace {

// The engine's name kinds of the mechanics quantities.
constexpr int kMassNames = 12, kMomentNames = 14, kLinearRateNames = 15, kAngularRateNames = 16,
              kVectorRateNames = 19, kForceNames = 21, kTorqueNames = 22;

vxValue AsValue(const SymExpression& e) { return vxValue::ConstructExpression(e, GetDefaultAngleMode()); }

vxValue FreshScalarValue(FigureEngine& engine, int kind)
{
    return AsValue(SymExpression(SymScalar::ConstructVariable(engine.NewObjectName(kind, true), SCReal(1.0))));
}

// The kind's next pair of names that are both free (the generator skips
// pairs in use), each a variable of value 1; empty when it has none.
vxValue FreshVectorValue(FigureEngine& engine, int kind)
{
    std::vector<SCName> names;
    engine.NewObjectNames(kind, names);
    if (names.size() < 2)
        return vxValue();
    return AsValue(SymExpression(SymVector(SymScalar::ConstructVariable(names[0], SCReal(1.0)),
                                           SymScalar::ConstructVariable(names[1], SCReal(1.0)))));
}

vxValue ZeroValue(bool vector)
{
    const SymScalar zero = SymScalar::ConstructInt(0);
    return AsValue(vector ? SymExpression(SymVector(zero, zero)) : SymExpression(zero));
}

// The velocity's shape for a target: 1 angular, 2 linear, 3 a vector, 0
// when the item takes no velocity.
int RateShape(const vxItemShared& item)
{
    vxItem* p = item.get();
    if (dynamic_cast<vxAngleConstraint*>(p) != nullptr)
        return 1;
    if (auto* direction = dynamic_cast<vxDirectionConstraint*>(p))
        return direction->IsAngleValue() ? 1 : 2;
    if (dynamic_cast<vxCircleRadiusConstraint*>(p) != nullptr || dynamic_cast<vxDistanceConstraint*>(p) != nullptr ||
        dynamic_cast<vxPointProportional*>(p) != nullptr)
        return 2;
    if (dynamic_cast<vxCoordinateConstraint*>(p) != nullptr || dynamic_cast<vxVectorCoefficientConstraint*>(p) != nullptr)
        return 3;
    return 0;
}

using AddQuantity = vxItemWeak (*)(vxDoc& doc, FigureEngine& engine, const vxItemWeak& target);

vxItemWeak AddForce(vxDoc& doc, FigureEngine& engine, const vxItemWeak& target)
{
    const vxValue force = FreshVectorValue(engine, kForceNames);
    return force.IsEmpty() ? vxItemWeak() : doc.AddAppliedForce(target, force);
}

vxItemWeak AddTorque(vxDoc& doc, FigureEngine& engine, const vxItemWeak& target)
{
    return doc.AddAppliedTorque(target, FreshScalarValue(engine, kTorqueNames));
}

vxItemWeak AddMass(vxDoc& doc, FigureEngine& engine, const vxItemWeak& target)
{
    // The mechanics model has no option that asks for the other mass names.
    return doc.AddMass(target, FreshScalarValue(engine, kMassNames));
}

vxItemWeak AddMoment(vxDoc& doc, FigureEngine& engine, const vxItemWeak& target)
{
    return doc.AddMoment(target, FreshScalarValue(engine, kMomentNames));
}

vxItemWeak AddRates(vxDoc& doc, FigureEngine& engine, const vxItemWeak& target)
{
    const int shape = RateShape(target.lock());
    if (shape == 0)
        return vxItemWeak();
    if (shape == 3) {
        const vxValue velocity = FreshVectorValue(engine, kVectorRateNames);
        return velocity.IsEmpty() ? vxItemWeak() : doc.AddVelocityAcceleration(target, velocity, ZeroValue(true));
    }
    const int kind = shape == 1 ? kAngularRateNames : kLinearRateNames;
    return doc.AddVelocityAcceleration(target, FreshScalarValue(engine, kind), ZeroValue(false));
}

// One command: the quantity on the single selected item in one step under
// the label. The step is committed as soon as the item is there, so that the
// item has its own entry also when no value edit opens; the edit holds the
// step and records item and typed value as one entry when it ends (Esc takes
// both back).
void RunMechanicsCommand(vxDrawView& view, const char* label, AddQuantity add)
{
    vxDoc* doc = view.GetDoc();
    if (doc == nullptr)
        return;
    FigureEngine* engine = doc->GetFigureEngine();
    if (engine == nullptr)
        return;
    const auto step = std::make_shared<vxDocUndo>(doc, label);
    const vxItemWeak target = doc->GetSingleSelection();
    if (target.expired())
        return;
    const vxItemWeak added = add(*doc, *engine, target);
    if (added.expired())
        return;
    step->Commit();
    view.EditNewValue(added, step, nullptr, nullptr, true);
    doc->UpdateSymbolicResults(false);
}

}  // namespace

void vxDrawView::OnMechanicsAppliedForce(wxCommandEvent&) { RunMechanicsCommand(*this, "Add Applied Force", AddForce); }
void vxDrawView::OnMechanicsAppliedTorque(wxCommandEvent&)
{
    RunMechanicsCommand(*this, "Add Applied Torque", AddTorque);
}
void vxDrawView::OnMechanicsMass(wxCommandEvent&) { RunMechanicsCommand(*this, "Add Mass", AddMass); }
void vxDrawView::OnMechanicsMoment(wxCommandEvent&) { RunMechanicsCommand(*this, "Add Moment", AddMoment); }
void vxDrawView::OnMechanicsVelocityAcceleration(wxCommandEvent&)
{
    RunMechanicsCommand(*this, "Add Velocity/Acceleration", AddRates);
}
