// Typed values of constraints and parameters: each item keeps its identity
// while its engine object takes the new value in place, in one step under
// the operation's label. A value the figure cannot be constructed with is
// refused and the figure stays as it was: kept, it would be saved with the
// coordinates of the last good solve and open as another figure.
#include <optional>

#include <wx/intl.h>

#include "toolkit/WxText.h"

#include "operations/vxDocOperationSteps.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/symgeom/SymVector.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxPointProportional.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "document/vxLine.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Compares written forms, not mathematical equality: two expressions of equal value that print
// differently count as different. A null on either side also counts as different, even null
// against null, so a setter with no readable old value goes on to try the new one.
bool SameText(const SymScalar& a, const SymScalar& b)
{
    return !a.IsNull() && !b.IsNull() && a.ToLinearText(15) == b.ToLinearText(15);
}

// The scalar of a value expression; false for other shapes.
bool ScalarOf(const SymExpression& expression, SymScalar& out)
{
    if (expression.GetKind() != SymExpressionKind::Scalar)
        return false;
    // A scalar expression can still carry a null scalar. That is reported as false too, so after a
    // true answer callers use out without testing it again.
    out = expression.AsSymScalar();
    return !out.IsNull();
}

// The answer of ScalarOf is dropped on purpose: a value of another shape simply leaves the default
// scalar, and the callers only compare the result or keep it as the old value.
SymScalar ScalarOfValue(const vxValue& value)
{
    SymScalar s;
    ScalarOf(value.GetExpression(0), s);
    return s;
}

// The common run of a value setter: one typed edit (refused, with nothing
// changed, when the figure cannot be constructed with the value), the item
// still in the document with an engine object, change(item) answering
// whether it changed the figure.
template <class Change>
bool SetValue(vxDoc& doc, const char* label, const vxItemWeak& item, bool refresh, Change change)
{
    // The lambda answers whether the edit stands. Each false return sets the message first, so a
    // refusal always carries its reason.
    const bool changed = doc.RunTypedEdit(wxGetTranslation(label), [&](std::u16string& message) {
        const vxItemShared locked = item.lock();
        // These tests are the precondition of every change callback: past them the item is alive,
        // belongs to this document and has an engine object, and the engine exists. The callbacks
        // therefore use both without testing again.
        if (!locked || doc.GetItemShared(locked.get()) == nullptr || locked->GetEngineObject().Get() == nullptr ||
            doc.GetFigureEngine() == nullptr) {
            message = u"The item is no longer part of the figure.";
            return false;
        }
        // A callback also answers false when the new value is written just like the present one,
        // so an unchanged value ends here as well and makes no step.
        if (!change(*locked)) {
            message = u"The item does not take this value.";
            return false;
        }
        return true;
    });
    // Kept in a figure that could not be solved before either: reported
    // unsolved, never as a success.
    const bool unsolved = changed && doc.DidLastSolveFail();
    if (unsolved)
        doc.SetLastEditMessage(u"The value is kept, but the figure still cannot be constructed.");
    // Runs after a refusal too, so views that showed the typed text go back to the value in force.
    if (refresh)
        doc.UpdateAllViews();
    // False does not always mean that nothing changed: a value kept in a figure that is still
    // unsolved also gives false, with the message set above.
    return changed && !unsolved;
}

// A value edge of the item's family takes the scalar in place; after(edge,
// value) runs once the item has read it back.
template <class Item, class After>
bool SetScalarEdge(vxDoc& doc, const char* label, const vxItemWeak& item, const SymExpression& value, bool refresh,
                   After after)
{
    // Everything that can refuse is tested before the engine is touched: the item's type, a scalar
    // value, an old value that exists and a text that differs.
    return SetValue(doc, label, item, refresh, [&](vxItem& it) {
        auto* constraint = dynamic_cast<Item*>(&it);
        SymScalar v;
        if (constraint == nullptr || !ScalarOf(value, v))
            return false;
        const SCGObject edge = it.GetEngineObject();
        const vxValue old = constraint->GetValue();
        if (!old.HasExpression() || SameText(ScalarOfValue(old), v))
            return false;
        if (!doc.GetFigureEngine()->SetConstraintValue(edge, v))
            return false;
        // Attaching the same edge again makes the item read the new value back; without it the
        // item would go on with the value it read before.
        it.AttachEngineObject(edge);
        doc.MarkSymbolicUpdatePending();
        // The hook runs only when the edge has taken the value, so a refusal has no side effects
        // from it.
        after(edge, v);
        return true;
    });
}

// A coordinates or vector-difference edge takes the pair in place.
template <class Item, class After>
bool SetPairEdge(vxDoc& doc, const char* label, const vxItemWeak& item, const SymExpression& value, bool refresh,
                 After after)
{
    return SetValue(doc, label, item, refresh, [&](vxItem& it) {
        auto* constraint = dynamic_cast<Item*>(&it);
        SymScalar x, y, oldX, oldY;
        // The typed value must split into two scalars, and so must the present one below, since
        // both pairs are compared part by part.
        if (constraint == nullptr || !SplitVectorExpression(value, x, y))
            return false;
        const SCGObject edge = it.GetEngineObject();
        if (!SplitVectorExpression(constraint->GetValue().GetExpression(0), oldX, oldY))
            return false;
        // Only a pair with both parts unchanged is turned away: from (1, 2) to (1, 3) the first
        // part matches, the second does not, and the edit goes on.
        if (SameText(oldX, x) && SameText(oldY, y))
            return false;
        if (!doc.GetFigureEngine()->SetVectorConstraintValue(edge, SymVector(x, y)))
            return false;
        it.AttachEngineObject(edge);
        doc.MarkSymbolicUpdatePending();
        after(*constraint);
        return true;
    });
}

// The item's edge replaced by the one addNew makes: the old one goes first
// (two such edges on the same objects would over-constrain them), and when
// the engine refuses the new one addOld brings the old value back. The new
// edge keeps the old one's name, and a motor or release on the old edge
// moves to it. True when the new edge stands.
template <class AddNew, class AddOld>
bool ReplaceEdge(vxDoc& doc, vxItem& item, const SCGObject& edge, AddNew addNew, AddOld addOld)
{
    FigureEngine& engine = *doc.GetFigureEngine();
    // Read before the removal, so that whichever edge is made next can take it.
    const SCName name = edge->name;
    engine.RemoveObject(edge, nullptr, false);
    SCGObject made = addNew();
    // Remembers which edge was made, because from here on the new edge and the restored old one
    // are treated alike.
    const bool replaced = made.Get() != nullptr;
    if (!replaced)
        made = addOld();
    // Neither edge could be made: there is nothing to name or attach, so the item is left alone
    // and the caller reports a refusal.
    if (made.Get() == nullptr)
        return false;
    engine.SetObjectName(made, name);
    if (const std::shared_ptr<MechanicsSystem>& mechanics = doc.PeekMechanicsSystem()) {
        // Only a system already made can hold any.
        bool moved = false;
        for (const auto& member : mechanics->GetMechanicsObjects())
            if ((member->GetTypeId() == MechanicsObject::kMotor ||
                 member->GetTypeId() == MechanicsObject::kFreeConstraint) &&
                member->GetAttached().Get() == edge.Get()) {
                member->Reattach(made);
                moved = true;
            }
        // Told once after the loop, and only if something moved, rather than for each member.
        if (moved)
            mechanics->ParametersChanged();
    }
    // Needed after a restore as well: the old edge was removed, so even the old value now lives in
    // a different engine object, and the item must point to that one.
    doc.GetItemSet()->ReplaceEngineObject(doc.GetItemShared(&item), made);
    if (replaced)
        doc.MarkSymbolicUpdatePending();
    // False after a restore tells the caller that the new value was refused, although the item has
    // a working edge again.
    return replaced;
}

} // namespace

namespace vxDocSteps {

// No length is below zero: no figure could be constructed with it.
bool RefusesNegativeLength(vxDoc& doc, const SymExpression& value, bool refresh)
{
    SymScalar v;
    // True means refused, and the caller must stop. A typed -5 is finite and below zero and goes
    // on to the variable test; 0 or a value that is not finite is not stopped here.
    if (!ScalarOf(value, v) || !(v.GetValue().kind == SCReal::Finite && v.GetValue().value < 0.0))
        return false;
    OrderedSymScalarSet variables;
    v.CollectVariables(variables);
    // An expression with variables passes even if it is negative now: a - 10 with a = 3 gives -7,
    // but a may grow later. Only a fixed negative number is refused.
    if (variables.GetCount() != 0)
        return false;
    doc.SetLastEditMessage(ToU16String(wxGetTranslation("Input must be a positive value.")));
    if (refresh)
        doc.UpdateAllViews();
    return true;
}

} // namespace vxDocSteps

bool vxDoc::SetDistanceConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    // Tested before SetScalarEdge starts its edit, so a refused length opens no step at all. The
    // radius setter does the same.
    if (vxDocSteps::RefusesNegativeLength(*this, value, refresh))
        return false;
    return SetScalarEdge<vxDistanceConstraint>(*this, "Set Distance Constraint Value", item, value, refresh,
                                               [](const SCGObject&, const SymScalar&) {});
}

bool vxDoc::SetCircleRadiusConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    if (vxDocSteps::RefusesNegativeLength(*this, value, refresh))
        return false;
    return SetScalarEdge<vxCircleRadiusConstraint>(*this, "Set Circle Radius Constraint Value", item, value,
                                                   refresh, [](const SCGObject&, const SymScalar&) {});
}

bool vxDoc::SetDirectionConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    const auto* direction = dynamic_cast<const vxDirection*>(item.lock().get());
    // Read before the edit, for the hook below. An item that is gone or of another type gives
    // false here and is refused later by the common run.
    const bool angle = direction != nullptr && direction->GetDirectionKind() == vxDirection::kDirection;
    return SetScalarEdge<vxDirectionConstraint>(*this, "Set Direction Constraint Value", item, value, refresh,
                                                [&](const SCGObject&, const SymScalar& v) {
                                                    // Only a direction given as an angle gets the degree
                                                    // range for its variables; for the other kinds the
                                                    // value is no angle.
                                                    if (angle)
                                                        SetDegreeVariableRange(v);
                                                });
}

bool vxDoc::SetPointProportionalValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetScalarEdge<vxPointProportional>(*this, "Set Point Proportional Value", item, value, refresh,
                                              [](const SCGObject&, const SymScalar&) {});
}

bool vxDoc::SetCoordinateConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetPairEdge<vxCoordinateConstraint>(*this, "Set Coordinate Constraint Value", item, value, refresh,
                                               [this](vxCoordinateConstraint& constraint) {
                                                   // Reached only after the engine took the new pair,
                                                   // so a refused value leaves the point's equation
                                                   // incidences as they were. A constraint without a
                                                   // point object has none to remove.
                                                   const SCGObject point = constraint.GetPointObject();
                                                   if (point.Get() != nullptr)
                                                       GetFigureEngine()->RemoveEquationIncidences(point, this);
                                               });
}

bool vxDoc::SetCoefficientValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetPairEdge<vxVectorCoefficientConstraint>(*this, "Set Coefficient Value", item, value, refresh,
                                                      [](vxVectorCoefficientConstraint&) {});
}

bool vxDoc::SetTransformValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetValue(*this, "Set Transform Value", item, refresh, [&](vxItem& it) {
        auto* transform = dynamic_cast<vxCentralTransform*>(&it);
        SymScalar v;
        const SCGObject object = it.GetEngineObject();
        // Only a rotation and a dilation are set through a single scalar here; other transforms
        // are refused before anything is touched.
        if (transform == nullptr || !ScalarOf(value, v) ||
            (object->GetTypeId() != GType::Rotation && object->GetTypeId() != GType::Dilation))
            return false;
        if (SameText(ScalarOfValue(transform->GetValue()), v))
            return false;
        MarkSymbolicUpdatePending();
        if (!GetFigureEngine()->SetTransformValue(object, v))
            return false;
        // The engine object stays the same one; attaching it again lets the item pick up the new
        // value.
        it.AttachEngineObject(object);
        return true;
    });
}

bool vxDoc::SetAngleConstraintValue(const vxItemWeak& item, const SymExpression& value,
                                    const ktAngleQuadrant& quadrant, bool refresh)
{
    // There are two ways through. With the quadrant unchanged the edge takes the value in place;
    // with another quadrant the edge is replaced, since the direction signs it was made with no
    // longer fit.
    return SetValue(*this, "Set Angle Constraint Value", item, refresh, [&](vxItem& it) {
        auto* angle = dynamic_cast<vxAngleConstraint*>(&it);
        const SCGObject edge = it.GetEngineObject();
        if (angle == nullptr || edge->GetTypeId() != GType::Angle)
            return false;
        const SymScalar old = ScalarOfValue(angle->GetValue());
        // An empty value means keep the present one, which is how SetAngleConstraintQuadrant
        // changes the quadrant alone. A value that is given but is not a scalar is still refused.
        SymScalar v = old;
        if (!value.IsEmpty() && !ScalarOf(value, v))
            return false;
        const bool turned = quadrant != angle->GetQuadrant();
        // Another angle item of the same lines may already show this quadrant, and a second one
        // would repeat it.
        if (turned && HasEquivalentAngle(item, quadrant))
            return false;
        if (!turned && SameText(old, v))
            return false;
        FigureEngine& engine = *GetFigureEngine();
        // Done ahead of the branch, so both ways reach the engine with the range already set.
        SetDegreeVariableRange(v);
        if (!turned) {
            // The same angle: the edge takes the value in place.
            if (!engine.SetConstraintValue(edge, v))
                return false;
            it.AttachEngineObject(edge);
            MarkSymbolicUpdatePending();
            return true;
        }
        // Another quadrant needs another edge.
        const std::shared_ptr<vxLine> first = angle->GetParentLine(0), second = angle->GetParentLine(1);
        // Both lines are needed to make the new edge, so this is settled before ReplaceEdge
        // removes the old one.
        if (!first || !second)
            return false;
        auto add = [&](const ktAngleQuadrant& q, const SymScalar& value) {
            int s0 = 0, s1 = 0;
            // The signs come from where the lines lie now, so the same quadrant can give different
            // signs after the lines have moved. They are worked out anew for the new edge and for
            // the restored one.
            q.GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), s0, s1);
            bool ok = false;
            SCGObject made = engine.AddAngle(first->GetEngineObject(), second->GetEngineObject(), value, ok, s0, s1);
            // The engine can hand back an edge and still report failure. That edge is removed and
            // an empty object returned, because ReplaceEdge takes any object it gets as success
            // and would not bring the old value back.
            if (!ok && made.Get() != nullptr) {
                engine.RemoveObject(made, nullptr, false);
                made = SCGObject();
            }
            return made;
        };
        // Kept as a copy, so the restore can ask for the quadrant the item had when the edit
        // began.
        const ktAngleQuadrant was = angle->GetQuadrant();
        if (!ReplaceEdge(*this, it, edge, [&] { return add(quadrant, v); }, [&] { return add(was, old); }))
            return false;
        // Changed only once the new edge stands: after a restore the item must keep the quadrant
        // that its old value belongs to.
        angle->ChangeQuadrant(quadrant);
        return true;
    });
}

bool vxDoc::SetAngleConstraintQuadrant(const vxItemWeak& item, const ktAngleQuadrant& quadrant, bool refresh)
{
    // The empty expression stands for the present value, so only the quadrant can differ. Asking
    // for the quadrant already in force changes nothing and gives false.
    return SetAngleConstraintValue(item, SymExpression(), quadrant, refresh);
}

bool vxDoc::SetEquationConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetValue(*this, "Set Equation Constraint Value", item, refresh, [&](vxItem& it) {
        auto* equation = dynamic_cast<vxEquationConstraint*>(&it);
        SymScalar v;
        // Only the implicit form is edited here; an equation item in another form is refused.
        if (equation == nullptr || equation->GetForm() != vxEquation::kImplicit || !ScalarOf(value, v))
            return false;
        const vxItemShared curve = equation->GetParent(0).lock();
        // The kind is 1 for a circle, 2 for a line and 3 for a conic. A parent that is gone counts
        // as 0 and is refused by the range test below.
        const int kind = curve ? GetEquationCurveKind(*curve) : 0;
        if (kind < 1 || kind > 3 || curve->GetEngineObject().Get() == nullptr)
            return false;
        vxResult current;
        equation->GetCurrentResult(current);
        const SymScalar old = ScalarOfValue(current.GetLatestValue());
        if (SameText(old, v))
            return false;
        FigureEngine& engine = *GetFigureEngine();
        // The form is tested before ReplaceEdge runs, so an equation that does not suit the curve
        // never costs it the edge it has.
        const bool fits = kind == 1   ? FigureEngine::IsCircleEquation(v)
                          : kind == 2 ? FigureEngine::IsLineEquation(v)
                                      : engine.IsConicEquation(v);
        if (!fits)
            return false;
        const SCGObject object = curve->GetEngineObject();
        auto add = [&](const SymScalar& e) {
            // The old equation may have been unreadable. Then there is nothing to restore, and the
            // empty object tells ReplaceEdge so.
            if (e.IsNull())
                return SCGObject();
            bool ok = false;
            const SCGObject made = kind == 1   ? engine.AddCircleEquation(object, e, ok)
                                   : kind == 2 ? engine.AddLineEquation(object, e, ok, false)
                                               : engine.AddConicEquation(object, e, ok);
            return ok ? made : SCGObject();
        };
        return ReplaceEdge(*this, it, it.GetEngineObject(), [&] { return add(v); }, [&] { return add(old); });
    });
}

bool vxDoc::SetFunctionEquationConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetValue(*this, "Set Function Equation Constraint Value", item, refresh, [&](vxItem& it) {
        auto* equation = dynamic_cast<vxFunctionEquationConstraint*>(&it);
        // Stays null when the item is no function equation, its parent is gone or the parent is no
        // function, so one test covers all three.
        const auto graph = equation ? std::dynamic_pointer_cast<vxFunction>(equation->GetParent(0).lock()) : nullptr;
        if (!graph || graph->GetEngineObject().Get() == nullptr)
            return false;
        const int kind = equation->GetFunctionKind();
        if (kind < 0 || kind > 2)
            return false;
        const bool parametric = kind == 2;
        // The curve writes its independent variable as X (graphs) or T; the
        // facade reads the user's x and t.
        const SymScalar written = SymScalar::ConstructVariableText(kind == 0 ? u"X" : u"T", SCReal(0.0));
        const SymScalar typed = SymScalar::ConstructVariableText(kind == 0 ? u"x" : u"t", SCReal(0.0));
        vxResult current;
        equation->GetCurrentResult(current);
        const SymExpression was = current.GetLatestValue().GetExpression(0);
        SymScalar x, y, oldX, oldY;
        if (parametric) {
            if (!SplitVectorExpression(value, x, y) || !SplitVectorExpression(was, oldX, oldY))
                return false;
        } else {
            // The old equation must be readable as well as the new one: it is needed for the
            // comparison and for the restore if the engine refuses.
            if (!ScalarOf(value, x) || !ScalarOf(was, oldX))
                return false;
        }
        // Turns a stored equation into the user's variable. A graph stored as X^2 becomes x^2, so
        // typing x^2 again is recognised as no change.
        auto user = [&](const SymScalar& e) { return e.SubstituteVariable(written, typed, true); };
        const bool same = SameText(user(oldX), x) && (!parametric || SameText(user(oldY), y));
        if (same)
            return false;
        // Both the new and the old equation are in the user's variable: the
        // curve's own (already X or T) would leave the typed one free.
        FigureEngine& engine = *GetFigureEngine();
        const SCGObject curve = graph->GetEngineObject();
        // A graph has one expression and leaves b unused; a parametric curve needs both.
        auto add = [&](const SymScalar& a, const SymScalar& b) {
            bool ok = false;
            const SCGObject made = parametric ? engine.AddParametricEquations(curve, a, b, typed, ok)
                                              : engine.AddFunctionEquation(curve, a, typed, ok);
            return ok ? made : SCGObject();
        };
        return ReplaceEdge(
            *this, it, it.GetEngineObject(), [&] { return add(x, y); },
            [&] { return add(user(oldX), parametric ? user(oldY) : SymScalar()); });
    });
}

// ---- curve parameters ----

bool vxDoc::SetCurveT(const vxItemWeak& item, const std::u16string& text, bool refresh)
{
    vxDocUndo undo(this, wxGetTranslation("Set Curve T"));
    bool changed = false;
    {
        // The inner block ends this hold before FinishValueStep runs, so the step is finished with
        // the hold already released.
        vxDocResolveConstraints hold(this);
        const vxItemShared locked = item.lock();
        auto* locus = dynamic_cast<vxLocus*>(locked.get());
        SymScalar current, parameter;
        // The order matters: each test relies on the ones before it, and GetVariable and
        // ParseVariableText fill the two scalars that the last test compares.
        if (locus != nullptr && GetItemShared(locked.get()) != nullptr && locus->GetEngineObject().Get() != nullptr &&
            locus->GetTracedObject().Get() != nullptr && locus->GetVariable(current) && !current.IsNull() &&
            ParseVariableText(ToWxString(text), parameter) &&
            current.ToLinearText(15) != parameter.ToLinearText(15)) {
            // The domain ends are handed back as they are, so only the variable of the locus
            // changes.
            changed = GetFigureEngine()->SetFunctionDefinition(locus->GetEngineObject(), parameter,
                                                               locus->GetDomainStart(), locus->GetDomainEnd());
            if (changed)
                MarkSymbolicUpdatePending();
        }
    }
    return vxDocSteps::FinishValueStep(*this, undo, refresh, changed);
}

namespace {

// A domain end typed for a curve; an explicit function's empty text is 0.
bool SetDomainEnd(vxDoc& doc, const char* label, const vxItemWeak& item, const std::u16string& text, bool refresh,
                  bool start)
{
    vxDocUndo undo(&doc, wxGetTranslation(label));
    bool changed = false;
    const vxItemShared locked = item.lock();
    if (auto* function = dynamic_cast<vxFunction*>(locked.get()); function && doc.GetItemShared(function)) {
        std::u16string typed = text;
        if (typed.empty() && dynamic_cast<vxCartesianFunction*>(function) != nullptr)
            typed = u"0";
        SCReal number(0.0);
        if (ParseNumberText(ToWxString(typed), number)) {
            const SCReal old = start ? function->GetDomainStart() : function->GetDomainEnd();
            // The kind is compared as well as the number, because a domain end need not be finite
            // and its value alone would not tell the two apart.
            if (!(old.kind == number.kind && old.value == number.value)) {
                if (start)
                    function->SetDomain(number, function->GetDomainEnd());
                else
                    function->SetDomain(function->GetDomainStart(), number);
                changed = true;
            }
        }
    }
    return vxDocSteps::FinishValueStep(doc, undo, refresh, changed);
}

} // namespace

bool vxDoc::SetCurveStart(const vxItemWeak& item, const std::u16string& text, bool refresh)
{
    return SetDomainEnd(*this, "Set Curve Start", item, text, refresh, true);
}

bool vxDoc::SetCurveEnd(const vxItemWeak& item, const std::u16string& text, bool refresh)
{
    return SetDomainEnd(*this, "Set Curve End", item, text, refresh, false);
}

bool vxDoc::SetCurveParameters(const vxItemWeak& item, const std::u16string& parameter, const std::u16string& start,
                               const std::u16string& end, bool refresh)
{
    // The three setters below open their own steps inside this one, and they get false for refresh
    // so that the views are updated once at the end.
    vxDocUndo undo(this, wxGetTranslation("Set Curve Parameters"));
    bool changed = SetCurveT(item, parameter, false);
    // The call stands before the || so that it runs even if an earlier part has already changed
    // something; the other way round it would be skipped.
    changed = SetCurveStart(item, start, false) || changed;
    changed = SetCurveEnd(item, end, false) || changed;
    // Leaves without a commit, as no part took a new value.
    if (!changed)
        return false;
    const vxItemShared locked = item.lock();
    auto* function = dynamic_cast<vxFunction*>(locked.get());
    if (function != nullptr) {
        const SCReal low = function->GetDomainStart(), high = function->GetDomainEnd();
        const SCGObject object = function->GetEngineObject();
        if (auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(object.Get())) {
            // The engine's curve gets its range first, and then the new domain is passed on to
            // what depends on it, with the handler receiving the notifications.
            curve->SetParameterRange(low, high);
            CurveDomainUpdatedNotificationHandler told(*this);
            GetFigureEngine()->PropagateCurveDomain(object, &told, SCGObject());
        }
        vxVariable known;
        // Only a variable already in the table is adjusted. Without this test FindOrInsert would
        // add an entry for any name typed here.
        if (!parameter.empty() && variables_.LookupVariable(parameter, known)) {
            vxVariable& entry = variables_.FindOrInsert(parameter);
            // The ends may be typed in either order, but the variable needs its minimum below its
            // maximum: start 5 and end 2 give a minimum of 2 and a maximum of 5.
            entry.minimum = low.value <= high.value ? low : high;
            entry.maximum = low.value <= high.value ? high : low;
            variables_.ApplyOne(parameter);
        }
    }
    if (refresh)
        UpdateAllViews();
    InvalidateCurveCaches();
    Modify(true);
    undo.Commit();
    return true;
}

bool vxDoc::EditFunction(const vxItemWeak& function, const SymExpression& first, const SymExpression& second,
                         const std::u16string& start, const std::u16string& end, bool refresh)
{
    // Domain and equation are set by separate calls, each with its own step, so one can be taken
    // while the other is refused.
    bool changed = SetCurveParameters(function, u"", start, end, refresh);
    vxItemWeak constraint;
    if (FindConstraintForFunction(function, constraint)) {
        const auto graph = std::dynamic_pointer_cast<vxFunction>(function.lock());
        const bool parametric = graph && graph->GetFunctionKind() == 2;
        // A parametric curve takes both expressions as a pair; a graph takes only the second, and
        // the first is ignored.
        const SymExpression value = parametric ? MakePointExpression(first, second) : second;
        // The setter comes first in the || so that it runs even when the domain has changed; the
        // result is true if either part did.
        changed = SetFunctionEquationConstraintValue(constraint, value, refresh) || changed;
    }
    return changed;
}
