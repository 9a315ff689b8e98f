// Turning a constraint into the measurement of the same quantity and back,
// relaxing the constraints the user picks to settle a conflict, and turning
// a measurement between real and symbolic. Each replaces the item: the old
// one is removed with the selection's remover and the new one is made by
// the quantity's adding operation, in one undo step.
//
// A replacement whose new item cannot be made leaves its step uncommitted:
// the removal then counts as an unrecorded change, and the document goes
// back to its last recorded state, so the old item returns exactly (name,
// style, placement, result settings) and nothing is recorded.
#include <functional>

#include <wx/intl.h>

#include "operations/vxDocOperationSteps.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxLine.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymScalarList.h"

using namespace vxDocSteps;

namespace {

vxItemWeak Parent(vxItem& item, int index)
{
    auto* attached = dynamic_cast<vxAttachedItem*>(&item);
    return attached != nullptr ? attached->GetParent(index) : vxItemWeak();
}

// The single selected item is removed with what hangs on it.
void RemoveAlone(vxDoc& doc, const vxItemShared& item)
{
    doc.ClearSelection();
    item->SetSelected(true);
    doc.SelectionChanged();
    doc.RemoveSelection();
}

// The variable's name, or empty when the scalar is no single variable.
std::u16string VariableName(const SymScalar& s)
{
    return s.GetTypeId() == NodeType::Variable ? s.ToLinearText() : std::u16string();
}

// The output name a measurement made from a constraint takes: the variable
// of a scalar value, or the common stem (with the rest of the subscript) of
// a vector's coordinates named ..x and ..y.
SCName NameFromValue(const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    if (e.GetKind() == SymExpressionKind::Scalar)
        return SCName::ConstructText(VariableName(e.AsSymScalar()));
    const auto* vector = dynamic_cast<const SymVector*>(e.GetObject());
    if (vector == nullptr)
        return SCName();
    std::u16string xStem, xSub, yStem, ySub;
    const std::u16string x = VariableName(vector->GetX()), y = VariableName(vector->GetY());
    if (x.empty() || y.empty() || !SplitSubscriptText(x, xStem, xSub) || !SplitSubscriptText(y, yStem, ySub))
        return SCName();
    if (xStem != yStem || xSub.empty() || ySub.empty() || xSub.back() != u'x' || ySub.back() != u'y' ||
        xSub.substr(0, xSub.size() - 1) != ySub.substr(0, ySub.size() - 1))
        return SCName();
    const std::u16string rest = xSub.substr(0, xSub.size() - 1);
    return rest.empty() ? SCName::ConstructText(xStem) : SCName::ConstructSubscript(xStem, rest);
}

// Whether a variable of the name is still used by an engine object.
bool IsVariableInUse(FigureEngine& engine, const SCName& name)
{
    OrderedSymScalarList used;
    engine.CollectVariables(used);
    for (const SymScalar* v : used)
        if (v->ToLinearText() == name.GetText())
            return true;
    return false;
}

// A fresh variable of the name kind, wrapped in the default angle form.
vxValue FreshScalar(FigureEngine& engine, int kind)
{
    const SymScalar v = SymScalar::ConstructVariable(engine.NewObjectName(kind, true), SCReal(0.0));
    return vxValue::ConstructExpression(SymExpression(v), GetDefaultAngleMode());
}

// Two fresh variables named together (coordinates, vector coefficients).
vxValue FreshPair(FigureEngine& engine, int kind, bool point)
{
    std::vector<SCName> names;
    engine.NewObjectNames(kind, names);
    if (names.size() < 2)
        return vxValue();
    const SymScalar x = SymScalar::ConstructVariable(names[0], SCReal(0.0));
    const SymScalar y = SymScalar::ConstructVariable(names[1], SCReal(0.0));
    if (point)
        return vxValue::ConstructExpression(SymExpression(SymPoint(x, y)), 0);
    return vxValue::ConstructExpression(SymExpression(SymVector(x, y)), 0);
}

// ---- the angle constraint operation the measurement conversion needs and
// the document does not provide yet ----

vxItemWeak AddAngleConstraintItem(vxDoc& doc, const ktAngleQuadrant& quadrant, const vxItemWeak& a,
                                  const vxItemWeak& b, const vxValue& value)
{
    vxValue marked = value;
    marked.SetIsAngle(true);
    const SymExpression e = marked.GetExpression(0);
    if (e.GetKind() != SymExpressionKind::Scalar)
        return vxItemWeak();
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!GoesOn(doc, {a, b}, Selection(a, b, vxSelectionType::IsTwoLines),
                [&](const std::vector<vxItemShared>& l) {
                    return vxDoc::FindEquivalentAngleVisitor(&doc, quadrant, l[0]->GetEngineObject(),
                                                             l[1]->GetEngineObject());
                },
                found, locked))
        return found;
    const auto* first = dynamic_cast<vxLine*>(locked[0].get());
    const auto* second = dynamic_cast<vxLine*>(locked[1].get());
    if (first == nullptr || second == nullptr)
        return vxItemWeak();
    return AddRelation(doc, "Add Angle Constraint", [&]() -> vxItemShared {
        int side1 = 0, side2 = 0;
        quadrant.GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), side1, side2);
        doc.SetDegreeVariableRange(e.AsSymScalar());
        const SCGObject edge = doc.AddAngle(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(),
                                            e.AsSymScalar(), side1, side2, false);
        if (edge.Get() == nullptr)
            return nullptr;
        return std::make_shared<vxAngleConstraint>(quadrant, edge, a, b, marked);
    });
}

} // namespace

// ---- constraint to measurement ----

class vxDoc::AddEquivalentMeasurementVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    // The visitor is given the item it visits (its own reference).
    AddEquivalentMeasurementVisitor(vxDoc* doc, int type, const vxItemWeak& self)
        : doc_(doc), type_(type), self_(self)
    {
    }

    void Visit(vxAngleConstraint& c, const vxItemWeak&) override
    {
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddAngleMeasure(c.GetQuadrant(), Parent(c, 0), Parent(c, 1), type_, nullptr, &s, false);
        });
    }
    void Visit(vxCircleRadiusConstraint& c, const vxItemWeak&) override
    {
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddCircleRadiusMeasure(Parent(c, 0), type_, nullptr, &s, false);
        });
    }
    void Visit(vxCoordinateConstraint& c, const vxItemWeak&) override
    {
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddCoordinateMeasure(Parent(c, 0), type_, nullptr, &s, false);
        });
    }
    void Visit(vxDirectionConstraint& c, const vxItemWeak&) override
    {
        const int mode = c.GetDirectionKind() == vxDirection::kDirection ? 1 : 0;
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddDirectionMeasure(Parent(c, 0), mode, type_, nullptr, &s, false);
        });
    }
    void Visit(vxDistanceConstraint& c, const vxItemWeak&) override
    {
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddDistanceMeasure(Parent(c, 0), Parent(c, 1), type_, nullptr, &s, false);
        });
    }
    void Visit(vxEquationConstraint& c, const vxItemWeak&) override
    {
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddEquationMeasure(Parent(c, 0), c.GetEquationKind(), type_, nullptr, &s, false);
        });
    }
    void Visit(vxVectorCoefficientConstraint& c, const vxItemWeak&) override
    {
        Convert(c, [&](const vxResultSettings& s) {
            return doc_->AddCoefficientMeasure(Parent(c, 0), type_, nullptr, &s, false);
        });
    }

    bool IsConverted() const { return converted_; }

private:
    template <class Add>
    void Convert(vxItem& item, Add add)
    {
        const vxItemShared constraint = doc_ != nullptr ? self_.lock() : vxItemShared();
        if (!constraint || constraint.get() != &item)
            return;
        vxResult value;
        constraint->GetResult(value);
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        settings.name = NameFromValue(value.GetLatestValue());
        // The constraint's variable went with it: its name is the measurement's
        // own. A variable still used elsewhere keeps its name to itself.
        settings.keepRequestedName =
            !settings.name.GetText().empty() && !IsVariableInUse(*doc_->GetFigureEngine(), settings.name);
        settings.diagram = true;
        settings.showName = true;
        settings.SetShowInOutput(false);
        const vxItemShared made = add(settings).lock();
        if (!made)
            return;
        made->CopyStyleFrom(constraint);
        doc_->UpdateSymbolicResultOfItem(made, false);
        converted_ = true;
    }

    vxDoc* doc_;
    int type_;
    vxItemWeak self_;
    bool converted_ = false;
};

// ---- measurement to constraint ----

class vxDoc::AddEquivalentConstraintVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    AddEquivalentConstraintVisitor(vxDoc* doc, const vxItemWeak& self) : doc_(doc), self_(self) {}

    void Visit(vxAngleMeasure& m, const vxItemWeak&) override
    {
        Convert(m, [&](FigureEngine& f) {
            return AddAngleConstraintItem(*doc_, m.GetQuadrant(), Parent(m, 0), Parent(m, 1), FreshScalar(f, 1));
        });
    }
    void Visit(vxCircleRadiusMeasure& m, const vxItemWeak&) override
    {
        Convert(m, [&](FigureEngine& f) { return doc_->AddCircleRadiusConstraint(Parent(m, 0), FreshScalar(f, 2)); });
    }
    void Visit(vxCoordinateMeasure& m, const vxItemWeak&) override
    {
        Convert(m, [&](FigureEngine& f) {
            return doc_->AddCoordinateConstraint(Parent(m, 0), FreshPair(f, 4, true));
        });
    }
    void Visit(vxDirectionMeasure& m, const vxItemWeak&) override
    {
        const bool angle = m.GetDirectionKind() == vxDirection::kDirection;
        Convert(m, [&](FigureEngine& f) {
            return doc_->AddDirectionConstraint(Parent(m, 0), angle ? 1 : 0, FreshScalar(f, angle ? 1 : 3));
        });
    }
    void Visit(vxDistanceMeasure& m, const vxItemWeak&) override
    {
        Convert(m, [&](FigureEngine& f) {
            return doc_->AddDistanceConstraint(Parent(m, 0), Parent(m, 1), FreshScalar(f, 0));
        });
    }
    void Visit(vxEquationMeasure& m, const vxItemWeak&) override
    {
        Convert(m, [&](FigureEngine&) {
            const vxItemShared curve = Parent(m, 0).lock();
            const int curveKind = curve ? GetEquationCurveKind(*curve) : 0;
            const SymScalar generic = doc_->MakeGenericEquation(curveKind);
            if (generic.IsNull())
                return vxItemWeak();
            const vxValue value = vxValue::ConstructExpression(SymExpression(generic), GetDefaultAngleMode());
            return doc_->AddEquationConstraint(curve, m.GetEquationKind(), value);
        });
    }
    void Visit(vxVectorCoefficientMeasure& m, const vxItemWeak&) override
    {
        Convert(m, [&](FigureEngine& f) { return doc_->AddCoefficientConstraint(Parent(m, 0), FreshPair(f, 5, false)); });
    }

    vxItemWeak GetAddedConstraint() const { return added_; }

private:
    template <class Add>
    void Convert(vxItem& measurement, Add add)
    {
        if (doc_ == nullptr || doc_->GetFigureEngine() == nullptr)
            return;
        added_ = add(*doc_->GetFigureEngine());
        const vxItemShared old = self_.lock();
        if (const vxItemShared made = added_.lock(); made && old.get() == &measurement)
            made->CopyStyleFrom(old);
    }

    vxDoc* doc_;
    vxItemWeak self_;
    vxItemWeak added_;
};

bool vxDoc::ConvertConstraintToMeasurement(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared || !shared->CanConvertToMeasurement())
        return false;
    vxDocUndo undo(this, wxGetTranslation("Convert Constraint to Measurement"));
    vxDocResolveConstraints hold(this);
    RemoveAlone(*this, shared);
    AddEquivalentMeasurementVisitor visitor(this, 0, shared);
    shared->Accept(visitor, shared);
    if (visitor.IsConverted())
        undo.Commit();
    return visitor.IsConverted();
}

bool vxDoc::ConvertMeasurementToConstraint(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared || !shared->CanConvertToConstraint())
        return false;
    vxDocConstraintAddition addition(this, "Convert Measurement to Constraint");
    RemoveAlone(*this, shared);
    AddEquivalentConstraintVisitor visitor(this, shared);
    shared->Accept(visitor, shared);
    const vxItemWeak added = visitor.GetAddedConstraint();
    if (added.expired())
        return false;
    addition.CommitAddedItem(added);
    return true;
}

void vxDoc::RelaxItem(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return;
    vxDocUndo undo(this, wxGetTranslation("Relax item"));
    vxDocResolveConstraints hold(this);
    const bool convertible = shared->CanConvertToMeasurement();
    RemoveAlone(*this, shared);
    if (convertible) {
        AddEquivalentMeasurementVisitor visitor(this, 0, shared);
        shared->Accept(visitor, shared);
    }
    undo.Commit();
}

void vxDoc::RelaxItems(const vxItemWeakList& items)
{
    // Inside the open step of the conflicting addition: that step records
    // the relaxation, and the figure is solved once, when the hold ends.
    vxDocUndo undo(this, wxGetTranslation("Relax item"));
    vxDocResolveConstraints hold(this);
    for (const vxItemWeak& item : items)
        RelaxItem(item);
}

// ---- real and symbolic ----

class vxDoc::ConvertMeasurementVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    ConvertMeasurementVisitor(vxDoc* doc, const vxItemWeak& self) : doc_(doc), self_(self) {}

    void Visit(vxAngleMeasure& m, const vxItemWeak&) override
    {
        const ktAngleQuadrant q = m.GetQuadrant();
        Convert(m, false, [this, q, p0 = Parent(m, 0), p1 = Parent(m, 1)] {
            return doc_->AddAngleMeasure(q, p0, p1, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxArcDistanceMeasure& m, const vxItemWeak&) override
    {
        Convert(m, true, [this, arc = Parent(m, 0)] {
            return doc_->AddArcDistanceMeasure(arc, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxAreaMeasure& m, const vxItemWeak&) override
    {
        Convert(m, true, [this, p0 = Parent(m, 0)] { return doc_->AddAreaMeasure(p0, Type(), nullptr, &settings_, false); });
    }
    void Visit(vxPerimeterMeasure& m, const vxItemWeak&) override
    {
        Convert(m, true, [this, p0 = Parent(m, 0)] {
            return doc_->AddPerimeterMeasure(p0, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxCircleRadiusMeasure& m, const vxItemWeak&) override
    {
        Convert(m, false, [this, p0 = Parent(m, 0)] {
            return doc_->AddCircleRadiusMeasure(p0, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxCoordinateMeasure& m, const vxItemWeak&) override
    {
        Convert(m, false, [this, p0 = Parent(m, 0)] {
            return doc_->AddCoordinateMeasure(p0, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxDirectionMeasure& m, const vxItemWeak&) override
    {
        const int mode = m.GetDirectionKind() == vxDirection::kDirection ? 1 : 0;
        Convert(m, false, [this, mode, p0 = Parent(m, 0)] {
            return doc_->AddDirectionMeasure(p0, mode, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxDistanceMeasure& m, const vxItemWeak&) override
    {
        Convert(m, false, [this, p0 = Parent(m, 0), p1 = Parent(m, 1)] {
            return doc_->AddDistanceMeasure(p0, p1, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxEquationMeasure& m, const vxItemWeak&) override
    {
        const int form = m.GetEquationKind();
        Convert(m, false, [this, form, p0 = Parent(m, 0)] {
            return doc_->AddEquationMeasure(p0, form, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxVectorCoefficientMeasure& m, const vxItemWeak&) override
    {
        Convert(m, false, [this, p0 = Parent(m, 0)] {
            return doc_->AddCoefficientMeasure(p0, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxPinReactionMeasure& m, const vxItemWeak&) override
    {
        Convert(m, true, [this, p0 = Parent(m, 0), p1 = Parent(m, 1)] {
            return doc_->AddPinReactionMeasure(p0, p1, Type(), nullptr, &settings_, false);
        });
    }
    void Visit(vxReactionForceMeasure& m, const vxItemWeak&) override
    {
        Convert(m, true, [this, p0 = Parent(m, 0)] {
            return doc_->AddReactionForceMeasure(p0, Type(), nullptr, &settings_, false);
        });
    }
    // The new measurement makes its own release; the old one's is taken out
    // of the model first, also while something still holds the old
    // measurement (whose end would drop it only then).
    void Visit(vxResultantAcceleration& m, const vxItemWeak&) override
    {
        Convert(m, true, [this, old = m.GetFreeConstraint(), p0 = Parent(m, 0)] {
            if (const std::shared_ptr<MechanicsSystem> system = doc_->PeekMechanicsSystem())
                system->RemoveMember(old.get());
            return doc_->AddResultantAcceleration(p0, Type(), nullptr, &settings_, false);
        });
    }
    // The acceleration keeps its own settings and name.
    void Visit(vxVelocityAccelerationMeasure& m, const vxItemWeak&) override
    {
        vxResultSettings second;
        vxResult acceleration;
        m.GetResultSettingsAt(second, 1);
        m.GetResultAt(acceleration, 1);
        second.name = acceleration.name;
        second.keepRequestedName = true;
        Convert(m, true, [this, second, p0 = Parent(m, 0)] {
            return doc_->AddVelocityAccelerationMeasure(p0, Type(), nullptr, nullptr, &settings_, &second, false);
        });
    }

private:
    int Type() const { return real_ ? 1 : 0; }

    // Reads what the new measurement takes over; the replacement runs in
    // Run, once nothing holds the old measurement any more (a resultant
    // acceleration gives its release back only when it goes).
    template <class Add>
    void Convert(vxItem& old, bool symbolicAfterReal, Add add)
    {
        auto* result = dynamic_cast<vxItemSymbolicResult*>(&old);
        if (doc_ == nullptr || result == nullptr || self_.lock().get() != &old)
            return;
        real_ = result->GetMeasurementType() == 0;
        symbolicAfterReal_ = symbolicAfterReal;
        old.GetResultSettings(settings_);
        vxResult current;
        old.GetResult(current);
        settings_.name = current.name;
        settings_.keepRequestedName = true;
        style_ = old.GetDisplayProperties();
        if (auto* attached = dynamic_cast<vxAttachedItem*>(&old))
            placement_ = attached->GetBehavior();
        add_ = add;
    }

public:
    // Whether a visit found a measurement to convert.
    bool HasConversion() const { return static_cast<bool>(add_); }

    // The step: the old measurement alone removed, the new one made with
    // what was read, its style and placement given. Nothing made: the step
    // stays uncommitted and the old measurement comes back with the
    // recorded state.
    void Run()
    {
        undo_ = std::make_shared<vxDocUndo>(doc_, wxGetTranslation(real_ ? "Convert to Real" : "Convert to Symbolic"));
        if (const vxItemShared old = self_.lock())
            RemoveAlone(*doc_, old);
        const vxItemShared made = add_().lock();
        newItem_ = made;
        if (!made)
            return;
        if (auto* attached = dynamic_cast<vxAttachedItem*>(made.get())) {
            made->SetDisplayProperties(style_);
            if (placement_) {
                vxAttachedItemBehaviorShared behavior = attached->GetBehavior();
                if (behavior) {
                    behavior->CopySettingsFrom(placement_);
                    attached->SetBehavior(behavior);
                }
            }
        }
        if (!real_ || symbolicAfterReal_)
            doc_->UpdateSymbolicResultOfItem(made, false);
        undo_->Commit();
        doc_->UpdateAllViews();
    }

private:
    vxDoc* doc_;
    vxItemWeak self_;
    std::shared_ptr<vxDocUndo> undo_;
    vxItemWeak newItem_;
    bool real_ = false;
    vxResultSettings settings_;
    vxDisplayProperties style_;
    vxAttachedItemBehaviorShared placement_;
    bool symbolicAfterReal_ = false;
    std::function<vxItemWeak()> add_;
};

void vxDoc::ConvertMeasurement(const vxItemWeak& item)
{
    auto visitor = std::make_unique<ConvertMeasurementVisitor>(this, item);
    if (const vxItemShared shared = item.lock(); shared && (shared->CanConvertToReal() || shared->CanConvertToSymbolic()))
        shared->Accept(*visitor, shared);
    if (!visitor->HasConversion())
        return;
    visitor->Run();
    // Expressions that use the measurement's name follow the new one; the
    // step ends with the visitor, after this.
    UpdateExpressionsInDependencyOrder(true);
    visitor.reset();
}
