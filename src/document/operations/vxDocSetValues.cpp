// Typed values of constraints and parameters: each item keeps its identity
// while its engine object takes the new value in place, in one step under
// the operation's label. A value the figure cannot satisfy is kept with its
// step (undo brings the old one back) and reported the way constraint
// additions report theirs: the operation answers false and the document
// holds the report for the view's conflict resolution.
#include <optional>

#include <wx/intl.h>

#include "toolkit/WxText.h"

#include "document/operations/vxDocConstraintAddition.h"
#include "document/operations/vxExpressionUtilities.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/symgeom/SymVector.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxFunction.h"
#include "items/vxPointProportional.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "document/vxLine.h"
#include "items/vxVectorCoefficient.h"

namespace {

// Compares printed forms, not meaning: two scalars equal in value but printed differently count as
// different. A null on either side gives false, so a null is never taken for an unchanged value.
bool SameText(const SymScalar& a, const SymScalar& b)
{
    return !a.IsNull() && !b.IsNull() && a.ToLinearText(15) == b.ToLinearText(15);
}

// The scalar of a value expression; false for other shapes.
bool ScalarOf(const SymExpression& expression, SymScalar& out)
{
    if (expression.GetKind() != SymExpressionKind::Scalar)
        return false;
    out = expression.AsSymScalar();
    return !out.IsNull();
}

SymScalar ScalarOfValue(const vxValue& value)
{
    SymScalar s;
    ScalarOf(value.GetExpression(0), s);
    return s;
}

// The common run of a value setter: one step and hold (as a constraint
// addition, so an unsolvable value leaves its report), the item still in the
// document with an engine object, change(item) answering whether it changed
// the figure. False when nothing changed or the re-solve after the change
// found the figure unsolvable.
template <class Change>
bool SetValue(vxDoc& doc, const char* label, const vxItemWeak& item, bool refresh, Change change)
{
    bool changed = false;
    const int solvesBefore = doc.GetNumericUpdateCount();
    {
        // The inner block sets the scope's lifetime: its destructor runs at the closing brace,
        // before the solve count and the failure flag are read below. Read inside the block, they
        // would miss a solve made as the scope ends.
        vxDocConstraintAddition scope(&doc, label);
        const vxItemShared locked = item.lock();
        // Locking proves that the item lives, not that it is in this document, so membership is
        // tested separately. The last two tests let the change functions use the engine object and
        // GetFigureEngine() without null checks.
        if (locked && doc.GetItemShared(locked.get()) != nullptr && locked->GetEngineObject().Get() != nullptr &&
            doc.GetFigureEngine() != nullptr) {
            changed = change(*locked);
            if (changed) {
                doc.Modify(true);
                scope.CommitAddedItem(locked);
            }
        }
    }
    // The count tells whether a solve ran since the start. With 7 before and 7 after, a failure
    // left by an earlier solve is ignored and the answer is true. With 7 before, 8 after and the
    // last solve failed, the answer is false, although the new value has been committed.
    const bool unsolved = changed && doc.GetNumericUpdateCount() != solvesBefore && doc.DidLastSolveFail();
    if (refresh)
        doc.UpdateAllViews();
    return changed && !unsolved;
}

// A value edge of the item's family takes the scalar in place; after(edge,
// value) runs once the item has read it back.
template <class Item, class After>
bool SetScalarEdge(vxDoc& doc, const char* label, const vxItemWeak& item, const SymExpression& value, bool refresh,
                   After after)
{
    return SetValue(doc, label, item, refresh, [&](vxItem& it) {
        auto* constraint = dynamic_cast<Item*>(&it);
        SymScalar v;
        // Item is the class the caller expects. An item of another class gives a null cast and is
        // refused here, as is a value that is no scalar, before the engine is touched.
        if (constraint == nullptr || !ScalarOf(value, v))
            return false;
        const SCGObject edge = it.GetEngineObject();
        const vxValue old = constraint->GetValue();
        // Typing the value already held answers false, so no step is committed. An old value
        // without an expression is refused too.
        if (!old.HasExpression() || SameText(ScalarOfValue(old), v))
            return false;
        if (!doc.GetFigureEngine()->SetConstraintValue(edge, v))
            return false;
        // The edge is the same object as before; attaching it again makes the item read the new
        // value from it. This follows the engine's acceptance, so a refusal leaves the item as it
        // was.
        it.AttachEngineObject(edge);
        doc.MarkSymbolicUpdatePending();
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
        if (constraint == nullptr || !SplitVectorExpression(value, x, y))
            return false;
        const SCGObject edge = it.GetEngineObject();
        if (!SplitVectorExpression(constraint->GetValue().GetExpression(0), oldX, oldY))
            return false;
        // Unchanged means that both components match: from (1, 2) to (1, 3) the x texts agree, the
        // y texts differ, and the pair goes on to the engine, which takes both components in one
        // call.
        if (SameText(oldX, x) && SameText(oldY, y))
            return false;
        if (!doc.GetFigureEngine()->SetVectorConstraintValue(edge, SymVector(x, y)))
            return false;
        it.AttachEngineObject(edge);
        doc.MarkSymbolicUpdatePending();
        // The item is passed on instead of the edge, because SetCoordinateConstraintValue has to
        // ask it for its point.
        after(*constraint);
        return true;
    });
}

} // namespace

bool vxDoc::SetDistanceConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetScalarEdge<vxDistanceConstraint>(*this, "Set Distance Constraint Value", item, value, refresh,
                                               [](const SCGObject&, const SymScalar&) {});
}

bool vxDoc::SetCircleRadiusConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    return SetScalarEdge<vxCircleRadiusConstraint>(*this, "Set Circle Radius Constraint Value", item, value,
                                                   refresh, [](const SCGObject&, const SymScalar&) {});
}

bool vxDoc::SetDirectionConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh)
{
    const auto* direction = dynamic_cast<const vxDirection*>(item.lock().get());
    const bool angle = direction != nullptr && direction->GetDirectionKind() == vxDirection::kDirection;
    return SetScalarEdge<vxDirectionConstraint>(*this, "Set Direction Constraint Value", item, value, refresh,
                                                [&](const SCGObject&, const SymScalar& v) {
                                                    // Reached after the engine has taken the value. The
                                                    // degree range suits a direction, which is an angle;
                                                    // a slope is skipped.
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
                                                   // Runs as the last step of SetPairEdge, so a refused
                                                   // or unchanged pair leaves the point's equation
                                                   // incidences in place. The constraint may have no
                                                   // point object, hence the test.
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
        // The item's class alone does not settle it: the engine object must also be a rotation or
        // a dilation.
        if (transform == nullptr || !ScalarOf(value, v) ||
            (object->GetTypeId() != GType::Rotation && object->GetTypeId() != GType::Dilation))
            return false;
        if (SameText(ScalarOfValue(transform->GetValue()), v))
            return false;
        MarkSymbolicUpdatePending();
        if (!GetFigureEngine()->SetTransformValue(object, v))
            return false;
        it.AttachEngineObject(object);
        return true;
    });
}

bool vxDoc::SetAngleConstraintValue(const vxItemWeak& item, const SymExpression& value,
                                    const ktAngleQuadrant& quadrant, bool refresh)
{
    return SetValue(*this, "Set Angle Constraint Value", item, refresh, [&](vxItem& it) {
        auto* angle = dynamic_cast<vxAngleConstraint*>(&it);
        const SCGObject edge = it.GetEngineObject();
        if (angle == nullptr || edge->GetTypeId() != GType::Angle)
            return false;
        const SymScalar old = ScalarOfValue(angle->GetValue());
        // v starts as the old value and an empty expression leaves it so: that is how
        // SetAngleConstraintQuadrant turns an angle while keeping its value. A non-empty value
        // that is no scalar is refused.
        SymScalar v = old;
        if (!value.IsEmpty() && !ScalarOf(value, v))
            return false;
        // Quadrant and value are judged apart. A new quadrant is refused when an equivalent angle
        // already exists there; the same quadrant with the same value is no change; a new quadrant
        // with the old value goes on.
        const bool turned = quadrant != angle->GetQuadrant();
        if (turned && HasEquivalentAngle(item, quadrant))
            return false;
        if (!turned && SameText(old, v))
            return false;
        FigureEngine& engine = *GetFigureEngine();
        SetDegreeVariableRange(v);
        if (!turned) {
            // The same angle: the edge takes the value in place.
            if (!engine.SetConstraintValue(edge, v))
                return false;
            it.AttachEngineObject(edge);
            MarkSymbolicUpdatePending();
            return true;
        }
        // Another quadrant needs another edge: the new one is made before the
        // old one goes, and the old one stays when the engine refuses it.
        const std::shared_ptr<vxLine> first = angle->GetParentLine(0), second = angle->GetParentLine(1);
        // Both lines are needed below, for their numeric directions and their engine objects, so
        // this test stands before the old edge is removed.
        if (!first || !second)
            return false;
        int s0 = 0, s1 = 0;
        quadrant.GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), s0, s1);
        // Read before the edge is removed, because the name passes to whichever edge replaces it,
        // the new one or the rebuilt old one.
        const SCName name = edge->name;
        // The old edge leaves the engine before AddAngle is asked for the new one, so a refusal
        // has to rebuild the old angle from the old value and quadrant. The local handle is still
        // needed for the comparison with the mechanics objects below.
        engine.RemoveObject(edge, nullptr, false);
        bool ok = false;
        SCGObject made = engine.AddAngle(first->GetEngineObject(), second->GetEngineObject(), v, ok, s0, s1);
        if (!ok || made.Get() == nullptr) {
            if (made.Get() != nullptr)
                engine.RemoveObject(made, nullptr, false);
            int o0 = 0, o1 = 0;
            // The item still has its former quadrant here, because ChangeQuadrant is called on
            // success alone.
            angle->GetQuadrant().GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), o0, o1);
            bool back = false;
            const SCGObject restored =
                engine.AddAngle(first->GetEngineObject(), second->GetEngineObject(), old, back, o0, o1);
            if (restored.Get() != nullptr) {
                engine.SetObjectName(restored, name);
                // The rebuilt edge is a new object, so the item must be pointed at it; it would
                // otherwise keep the removed one.
                GetItemSet()->ReplaceEngineObject(GetItemShared(&it), restored);
            }
            return false;
        }
        engine.SetObjectName(made, name);
        // A motor or release on the old edge works on the new one (only a
        // system already made can hold any).
        if (const std::shared_ptr<MechanicsSystem>& mechanics = PeekMechanicsSystem()) {
            bool moved = false;
            for (const auto& member : mechanics->GetMechanicsObjects())
                if ((member->GetTypeId() == MechanicsObject::kMotor ||
                     member->GetTypeId() == MechanicsObject::kFreeConstraint) &&
                    member->GetAttached().Get() == edge.Get()) {
                    member->Reattach(made);
                    moved = true;
                }
            // Sent once after the loop, however many members moved, and not at all when none did.
            if (moved)
                mechanics->ParametersChanged();
        }
        // The item stays the same object while its edge and then its quadrant are exchanged, so
        // weak pointers to it keep working.
        GetItemSet()->ReplaceEngineObject(GetItemShared(&it), made);
        angle->ChangeQuadrant(quadrant);
        MarkSymbolicUpdatePending();
        return true;
    });
}

bool vxDoc::SetAngleConstraintQuadrant(const vxItemWeak& item, const ktAngleQuadrant& quadrant, bool refresh)
{
    return SetAngleConstraintValue(item, SymExpression(), quadrant, refresh);
}

// ---- curve parameters ----

bool vxDoc::SetCurveT(const vxItemWeak& item, const std::u16string& text, bool refresh)
{
    vxDocUndo undo(this, wxGetTranslation("Set Curve T"));
    bool changed = false;
    {
        vxDocResolveConstraints hold(this);
        const vxItemShared locked = item.lock();
        auto* locus = dynamic_cast<vxLocus*>(locked.get());
        SymScalar current, parameter;
        // The tests run from left to right and each protects the next: locus is non-null before it
        // is used, and GetVariable fills current before its text is compared. Text that does not
        // parse as a variable, or that names the present one, changes nothing.
        if (locus != nullptr && GetItemShared(locked.get()) != nullptr && locus->GetEngineObject().Get() != nullptr &&
            locus->GetTracedObject().Get() != nullptr && locus->GetVariable(current) && !current.IsNull() &&
            ParseVariableText(ToWxString(text), parameter) &&
            current.ToLinearText(15) != parameter.ToLinearText(15)) {
            // Both domain ends are passed back as they are, so just the variable is replaced.
            changed = GetFigureEngine()->SetFunctionDefinition(locus->GetEngineObject(), parameter,
                                                               locus->GetDomainStart(), locus->GetDomainEnd());
            if (changed)
                MarkSymbolicUpdatePending();
        }
    }
    if (refresh)
        UpdateAllViews();
    if (changed) {
        Modify(true);
        undo.Commit();
    }
    return changed;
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
        // An explicit function over 2 to 5 whose start text is cleared gets "0" here and ends up
        // over 0 to 5. For other functions the empty text goes to ParseNumberText as it is.
        if (typed.empty() && dynamic_cast<vxCartesianFunction*>(function) != nullptr)
            typed = u"0";
        SCReal number(0.0);
        if (ParseNumberText(ToWxString(typed), number)) {
            const SCReal old = start ? function->GetDomainStart() : function->GetDomainEnd();
            if (!(old.kind == number.kind && old.value == number.value)) {
                // SetDomain takes both ends, so the other one is read from the function and passed
                // back. The two are not compared here: a start above the end is handed on as
                // typed.
                if (start)
                    function->SetDomain(number, function->GetDomainEnd());
                else
                    function->SetDomain(function->GetDomainStart(), number);
                changed = true;
            }
        }
    }
    if (refresh)
        doc.UpdateAllViews();
    if (changed) {
        doc.Modify(true);
        undo.Commit();
    }
    return changed;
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
    vxDocUndo undo(this, wxGetTranslation("Set Curve Parameters"));
    // Each setter opens its own step inside the one above and is told not to refresh, which leaves
    // a single update of the views for the end.
    bool changed = SetCurveT(item, parameter, false);
    // The call has to stand to the left of ||. With changed on the left, a changed parameter would
    // short-circuit the expression and the start would not be set.
    changed = SetCurveStart(item, start, false) || changed;
    changed = SetCurveEnd(item, end, false) || changed;
    // With nothing changed the outer step is left uncommitted and the views are not updated, even
    // if refresh is true.
    if (!changed)
        return false;
    const vxItemShared locked = item.lock();
    auto* function = dynamic_cast<vxFunction*>(locked.get());
    if (function != nullptr) {
        // The ends are read back from the function rather than from the texts, so an end whose
        // text did not parse counts with the value it kept.
        const SCReal low = function->GetDomainStart(), high = function->GetDomainEnd();
        const SCGObject object = function->GetEngineObject();
        if (auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(object.Get())) {
            curve->SetParameterRange(low, high);
            CurveDomainUpdatedNotificationHandler told(*this);
            GetFigureEngine()->PropagateCurveDomain(object, &told, SCGObject());
        }
        vxVariable known;
        // known just shows that the variable exists; its content is not used. Because the lookup
        // succeeded, FindOrInsert finds the entry and adds none.
        if (!parameter.empty() && variables_.LookupVariable(parameter, known)) {
            vxVariable& entry = variables_.FindOrInsert(parameter);
            // The variable's range is put in order even when the domain is not: start 5 and end 2
            // give minimum 2 and maximum 5.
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
