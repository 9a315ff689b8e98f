// Constraints and annotations that tie existing objects together:
// incidence, midpoint, perpendicular bisector, perpendicularity, tangency,
// angle bisector, proportional points, and equations imposed on curves.
// Each checks its items, answers an equivalent item already in the figure
// (shown), and otherwise adds the engine's constraint and its item in one
// constraint addition; a refused constraint records nothing.
#include <wx/log.h>

#include "operations/vxDocOperationSteps.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxLine.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxIncidence.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxPerpendicular.h"
#include "items/vxPoint.h"
#include "items/vxPointProportional.h"

using namespace vxDocSteps;

namespace {

// Curves a tangent is made to through a tangent point: function graphs,
// loci, envelopes and parametric curves.
bool IsCurve(const SCGObject& object)
{
    // 18 and 19 qualify, 20 and 21 do not, 22 to 26 do, and 27 is out again. AddTangency uses the
    // answer to choose the engine call and AddFunctionEquationConstraint to accept its graph, so a
    // type added here changes both.
    const int type = object->GetTypeId();
    return type == 18 || type == 19 || (type >= 22 && type <= 26);
}

// Matters only for the order of arguments in AddTangency, where the conic has to come second.
bool IsCentralConic(const SCGObject& object) { return object->GetTypeId() == GType::CentralConic; }

} // namespace

vxItemWeak vxDoc::AddIncidence(const vxItemWeak& a, const vxItemWeak& b)
{
    // The indexing below relies on Lock answering either all the items, in the order asked for, or
    // an empty list.
    const auto items = Lock({a, b});
    if (items.empty())
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject();
    // The search compares engine objects rather than items, and it runs before AddRelation so that
    // a repeated request opens no new step.
    FindEquivalentIncidenceVisitor search(this, oa, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Incidence", [&]() -> vxItemShared {
        // The arguments are engine objects here, so this picks the engine-level overload and does
        // not call the item-level function again.
        const SCGObject edge = AddIncidence(oa, ob);
        // A null item tells AddRelation that the engine refused.
        return edge.Get() ? std::make_shared<vxIncidence>(edge, GetItemLookup()) : nullptr;
    });
}

vxItemWeak vxDoc::AddMidpointConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& m)
{
    const auto items = Lock({a, b, m});
    if (items.empty())
        return vxItemWeak();
    // The locked items stay alive in items for the whole call, so these objects can be captured by
    // reference in the lambda below.
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject(),
                    om = items[2]->GetEngineObject();
    FindEquivalentMidpointConstraintVisitor search(this, oa, ob, om);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Midpoint Constraint", [&]() -> vxItemShared {
        // The search above and the engine take the three objects in the same order, the two outer
        // ones first and the one tied to them last.
        const SCGObject relation = GetFigureEngine()->AddMidpoint(oa, ob, om);
        return relation.Get() ? std::make_shared<vxMidpointConstraint>(relation, GetItemLookup()) : nullptr;
    });
}

vxItemWeak vxDoc::AddPerpendicularBisectorConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& l)
{
    const auto items = Lock({a, b, l});
    if (items.empty())
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject(),
                    ol = items[2]->GetEngineObject();
    FindEquivalentPerpendicularBisectorConstraintVisitor search(this, oa, ob, ol);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Perpendicular Bisector Constraint", [&]() -> vxItemShared {
        // The object tied to the other two goes last, as in the search. The edge returned is the
        // only sign of success, since this call has no separate flag.
        const SCGObject relation = GetFigureEngine()->AddPerpendicularBisector(oa, ob, ol);
        return relation.Get() ? std::make_shared<vxPerpendicularBisectorConstraint>(relation, GetItemLookup())
                              : nullptr;
    });
}

vxItemWeak vxDoc::AddPerpendicularConstraint(const vxItemWeak& a, const vxItemWeak& b)
{
    const auto items = Lock({a, b});
    // The emptiness test comes first, so the selection is judged only once both items are known to
    // exist.
    if (items.empty() || !Selection(a, b, vxSelectionType::IsTwoLines))
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject();
    FindEquivalentPerpendicularVisitor search(this, oa, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Perpendicular Constraint", [&]() -> vxItemShared {
        // The engine reports through both ok and the returned edge, and an item is made only when
        // both agree.
        bool ok = false;
        const SCGObject edge = GetFigureEngine()->AddPerpendicularConstraint(oa, ob, ok);
        // The item is built from the caller's handles a and b, where the incidence and midpoint
        // items are built from the edge and the item lookup.
        return ok && edge.Get() ? std::make_shared<vxPerpendicularConstraint>(edge, a, b) : nullptr;
    });
}

vxItemWeak vxDoc::AddPerpendicularAnnotation(const vxItemWeak& a, const vxItemWeak& b)
{
    const auto items = Lock({a, b});
    if (items.empty() || !Selection(a, b, vxSelectionType::IsTwoLines))
        return vxItemWeak();
    // This is the visitor AddPerpendicularConstraint uses, so whatever counts as a match there
    // also answers a request for an annotation.
    FindEquivalentPerpendicularVisitor search(this, items[0]->GetEngineObject(), items[1]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // No engine call is made: the annotation is an item over the two lines and imposes nothing on
    // them. The step therefore has no refusal of its own, unlike the constraint.
    return AddRelation(*this, "Add Perpendicular Annotation",
                   [&] { return std::make_shared<vxPerpendicularAnnotation>(a, b); });
}

vxItemWeak vxDoc::AddTangency(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& point)
{
    // The point is left out of the lock because it is optional; an empty handle there must not
    // stop the tangency.
    const auto items = Lock({a, b});
    if (items.empty() || !Selection(a, b, vxSelectionType::CanAddTangency))
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject();
    // Only the two objects are searched for. With a tangency already found between them, the point
    // passed in plays no part.
    FindEquivalentTangencyVisitor search(this, oa, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Tangency", [&]() -> vxItemShared {
        // A working copy, since the lambda may have to fill in a point of its own and the
        // parameter is const.
        vxItemWeak tangentPoint = point;
        SCGObject edge;
        // When both objects are curves the first one is treated as the curve and the second as its
        // tangent. With types 18 and 22, for example, the point goes on the 18 and the 22 is
        // passed as the other object.
        const bool curveFirst = IsCurve(oa);
        if (curveFirst || IsCurve(ob)) {
            // A curve touches its tangent at a point of its own: a new one at
            // the curve item's place when none was given, put on the curve
            // (the engine takes the tangent at the point's place on the curve;
            // a free point would leave the line touching elsewhere).
            const vxItemShared& curve = curveFirst ? items[0] : items[1];
            // Stays empty when the caller supplied a point, so the cleanup below is never handed
            // the caller's own point, only one created here.
            vxItemWeak made;
            // Expired covers both a point that was never given and one that has since left the
            // figure; either way a new one is made.
            if (tangentPoint.expired()) {
                made = AddPointAtPosition(curve->anchor, 0);
                // This is the item-level AddIncidence, so it does its own search and its own
                // relation inside the one being built. If it fails, the new point must go too, or
                // a refused tangency would leave a stray point behind.
                if (made.expired() || AddIncidence(made, curve).expired()) {
                    RemoveMadeObject(*this, made);
                    return nullptr;
                }
                tangentPoint = made;
            }
            // If the lock fails, edge stays null and the refusal below handles it along with an
            // engine refusal.
            const vxItemShared p = tangentPoint.lock();
            if (p)
                edge = GetFigureEngine()->AddCurveTangent(curve->GetEngineObject(), p->GetEngineObject(),
                                                          curveFirst ? ob : oa);
            if (edge.Get() == nullptr) {
                // The point was made only for this tangency, so it is withdrawn when the engine
                // refuses the tangent.
                RemoveMadeObject(*this, made);
                return nullptr;
            }
        } else {
            // A central conic is always the engine's second object.
            edge = IsCentralConic(oa) ? AddTangency(ob, oa) : AddTangency(oa, ob);
        }
        // Both branches end here. After the curve branch tangentPoint is the point on the curve;
        // after the other it is whatever the caller passed, possibly empty, and the engine call
        // did not use it.
        return edge.Get() ? std::make_shared<vxTangency>(edge, tangentPoint, GetItemLookup()) : nullptr;
    });
}

vxItemWeak vxDoc::AddAngleBisectorConstraint(const vxItemWeak& first, const vxItemWeak& second,
                                             const vxItemWeak& bisector, const ktAngleQuadrant& quadrant)
{
    const auto items = Lock({first, second, bisector});
    if (items.empty())
        return vxItemWeak();
    // The first two items must be vxLine because their numeric lines are needed for the signs
    // below. The third is used only through its engine object, so its class is not checked.
    const auto l1 = std::dynamic_pointer_cast<vxLine>(items[0]), l2 = std::dynamic_pointer_cast<vxLine>(items[1]);
    if (!l1 || !l2)
        return vxItemWeak();
    const SCGObject o1 = l1->GetEngineObject(), o2 = l2->GetEngineObject(), ob = items[2]->GetEngineObject();
    // The quadrant is part of the search, since two crossing lines have more than one bisector and
    // the lines alone do not say which one is meant.
    FindEquivalentAngleBisectorConstraintVisitor search(this, o1, o2, quadrant, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Angle Bisector Constraint", [&]() -> vxItemShared {
        // The signs already take the lines' orientation into account.
        int s1 = 1, s2 = 1;
        // Both signs start at 1 and are filled in by reference from the lines as they lie now.
        // They must be worked out before the engine call, which receives the lines in the same
        // order, o1 with s1 and o2 with s2.
        quadrant.GetDirectionSigns(l1->GetNumericLine(), l2->GetNumericLine(), s1, s2);
        const SCGObject relation = GetFigureEngine()->AddAngleBisector(o1, o2, ob, s1, s2);
        return relation.Get() ? std::make_shared<vxAngleBisectorConstraint>(relation, GetItemLookup()) : nullptr;
    });
}

vxItemWeak vxDoc::AddPointProportionality(const vxItemWeak& object, const vxItemWeak& point, const vxValue& value)
{
    // The object comes first and the point second, so items[1] is the point; the engine calls
    // below take them the other way round.
    const auto items = Lock({object, point});
    const SymExpression expression = value.GetExpression(0);
    // The order of these tests matters: items[1] may be read only after the list is known not to
    // be empty. The scalar test is what allows AsSymScalar in the lambda.
    if (items.empty() || dynamic_cast<vxPoint*>(items[1].get()) == nullptr ||
        expression.GetKind() != SymExpressionKind::Scalar ||
        !Selection(object, point, vxSelectionType::CanAddPointProportional))
        return vxItemWeak();
    const SCGObject oo = items[0]->GetEngineObject(), op = items[1]->GetEngineObject();
    // The search is given the point and the object but not the value, so a request with a
    // different value for the same pair is compared on the pair alone.
    FindEquivalentPointProportionalVisitor search(this, op, oo);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Point Proportionality", [&]() -> vxItemShared {
        const SCGObject edge = AddPointProportional(op, oo, expression.AsSymScalar());
        // The item keeps the full value as given, while the engine received only its scalar.
        return edge.Get() ? std::make_shared<vxPointProportional>(edge, point, op, oo, value) : nullptr;
    });
}

// ---- equations imposed on curves ----

namespace {

// The user is told why a typed equation was refused; the figure is left as
// it was.
void RefuseEquation(const wxString& reason) { wxLogWarning("%s", reason); }

wxString NotOfKind(int curveKind)
{
    // Codes 1 to 3 are the curve kinds AddEquationConstraint accepts.
    // AddFunctionEquationConstraint passes 0 to get the general wording.
    switch (curveKind) {
    case 1: return _("This is not the equation of a circle.");
    case 2: return _("This is not the equation of a line.");
    case 3: return _("This is not the equation of a conic.");
    default: return _("This is not an equation of this curve.");
    }
}

// The variable of the name as the symbolic core writes it.
SymScalar Named(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

} // namespace

// Failures come in two sorts: a selection or kind that does not fit returns quietly, while an
// equation that cannot be used is explained to the user. Both return an empty handle.
vxItemWeak vxDoc::AddEquationConstraint(const vxItemWeak& curve, int equationKind, const vxValue& value)
{
    const auto items = Lock({curve});
    if (items.empty() || equationKind != vxEquation::kImplicit ||
        !Selection(curve, vxSelectionType::CanAddEquationConstraint))
        return vxItemWeak();
    // Later code relies on this range: the engine call treats anything other than 1 or 2 as a
    // conic.
    const int curveKind = GetEquationCurveKind(*items[0]);
    if (curveKind < 1 || curveKind > 3)
        return vxItemWeak();
    const SymExpression expression = value.GetExpression(0);
    // Emptiness is tested before the kind so that unreadable text gets its own message instead of
    // being called the wrong sort of equation.
    if (expression.IsEmpty()) {
        RefuseEquation(_("The equation could not be read."));
        return vxItemWeak();
    }
    if (expression.GetKind() != SymExpressionKind::Scalar) {
        RefuseEquation(NotOfKind(curveKind));
        return vxItemWeak();
    }
    // Reached only for a scalar, which AsSymScalar needs. The check comes before the engine sees
    // the equation, so an oversized number is reported as such and not as a wrong kind.
    if (HoldsNumberBeyondFigure(expression.AsSymScalar())) {
        RefuseEquation(_("The equation holds a number too large for the figure."));
        return vxItemWeak();
    }
    const SCGObject object = items[0]->GetEngineObject();
    // The search is given the curve and the kind of equation, not the expression just typed.
    FindEquivalentEquationVisitor search(this, object, equationKind);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // The result is held rather than returned at once, so that the user is told of a refusal only
    // after AddRelation has finished.
    const vxItemWeak made = AddRelation(*this, "Add Equation Constraint", [&]() -> vxItemShared {
        FigureEngine& engine = *GetFigureEngine();
        const SymScalar equation = expression.AsSymScalar();
        bool ok = false;
        SCGObject edge;
        if (curveKind == 1)
            edge = engine.AddCircleEquation(object, equation, ok);
        else if (curveKind == 2)
            edge = engine.AddLineEquation(object, equation, ok, false);
        else
            edge = engine.AddConicEquation(object, equation, ok);
        // Returning before NoteContentsChanged keeps a refused equation from being noted as a
        // change.
        if (!ok || edge.Get() == nullptr)
            return nullptr;
        NoteContentsChanged();
        return std::make_shared<vxEquationConstraint>(edge, curve, vxEquation::kImplicit);
    });
    // By now the text has been read and is a scalar, so a failure is reported as an equation that
    // does not suit the curve. For curve kind 2 the user reads that it is not the equation of a
    // line.
    if (made.expired())
        RefuseEquation(NotOfKind(curveKind));
    return made;
}

// functionKind is 0 for Cartesian, 1 for polar and 2 for parametric. value is both input and
// output: it can come back rewritten in the curve's own variable, while the early returns leave it
// untouched.
vxItemWeak vxDoc::AddFunctionEquationConstraint(const vxItemWeak& function, vxValue& value, int functionKind)
{
    // An expired handle locks to null and the cast of null is null, so a missing item and an item
    // of another class are both caught by the next test.
    const auto graph = std::dynamic_pointer_cast<vxFunction>(function.lock());
    if (!graph || !graph->GetEngineObject().Get() || !IsCurve(graph->GetEngineObject()) || functionKind < 0 ||
        functionKind > 2)
        return vxItemWeak();
    const SymExpression expression = value.GetExpression(0);
    if (expression.IsEmpty()) {
        RefuseEquation(_("The equation could not be read."));
        return vxItemWeak();
    }
    // The kind must be the graph's own: a polar equation on a Cartesian
    // graph would rename the wrong variable and show the wrong form.
    const bool parametric = functionKind == 2;
    // Filled by SplitVectorExpression inside the next condition, and only for the parametric kind.
    // The scalar kinds never read them.
    SymScalar x, y;
    // A parametric curve needs an expression that splits into two components and the others need a
    // scalar, so a vector typed for kind 0 is refused, as is a scalar typed for kind 2.
    if (graph->GetFunctionKind() != functionKind ||
        (parametric ? !SplitVectorExpression(expression, x, y) : expression.GetKind() != SymExpressionKind::Scalar)) {
        RefuseEquation(NotOfKind(0));
        return vxItemWeak();
    }
    const SCGObject curve = graph->GetEngineObject();
    // The engine ties one equation to a curve: a second is refused.
    if (!GetFigureEngine()->HasNoEquation(curve)) {
        // Here an existing equation leads to a message, not to showing the existing item as the
        // other operations do.
        RefuseEquation(_("This curve already follows an equation."));
        return vxItemWeak();
    }
    SymScalar variable;
    graph->GetVariable(variable);
    // The curve writes its independent variable as X (graphs) or T.
    const SymScalar from = Named(functionKind == 0 ? u"x" : u"t"), to = Named(functionKind == 0 ? u"X" : u"T");
    // Declared outside the lambda because it is needed twice: the new item is built with it, and
    // the caller receives it afterwards.
    vxValue renamed;
    const vxItemWeak made = AddRelation(*this, "Add Function Equation Constraint", [&]() -> vxItemShared {
        FigureEngine& engine = *GetFigureEngine();
        bool ok = false;
        SCGObject edge;
        if (parametric) {
            // The two components, in the facade's order (x, y, parameter).
            edge = engine.AddParametricEquations(curve, x, y, variable, ok);
            // The engine was given x and y as typed; only this copy for the item and the caller is
            // renamed. A component t^2 becomes T^2 here.
            renamed = vxValue::ConstructExpression(SymExpression(SymVector(CanonicalForm(x.SubstituteVariable(from, to, true)),
                                                                           CanonicalForm(y.SubstituteVariable(from, to, true)))),
                                                   0);
        } else {
            // The facade takes the expression before the variable.
            const SymScalar f = expression.AsSymScalar();
            edge = engine.AddFunctionEquation(curve, f, variable, ok);
            // For a Cartesian graph x^2 turns into X^2; for a polar one 1+t turns into 1+T. The
            // engine call above still used the typed form.
            renamed = vxValue::ConstructExpression(SymExpression(CanonicalForm(f.SubstituteVariable(from, to, true))), 0);
        }
        if (!ok || edge.Get() == nullptr)
            return nullptr;
        NoteContentsChanged();
        // Cartesian and polar equations share the implicit form; only the parametric kind has its
        // own.
        const int form = parametric ? vxEquation::kParametric : vxEquation::kImplicit;
        // The range test at the top admits 0 to 2 only, so default stands for 2.
        switch (functionKind) {
        case 0: return std::make_shared<vxCartesianFunctionEquationConstraint>(edge, function, renamed, form);
        case 1: return std::make_shared<vxPolarFunctionEquationConstraint>(edge, function, renamed, form);
        default: return std::make_shared<vxParametricFunctionEquationConstraint>(edge, function, renamed, form);
        }
    });
    value = renamed;
    if (made.expired())
        RefuseEquation(NotOfKind(0));
    return made;
}
