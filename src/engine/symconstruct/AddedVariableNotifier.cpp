// The added-variable notifiers: the manager's store and the watching filter.
#include "engine/symconstruct/AddedVariableNotifier.h"

#include "engine/graph/AnimationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "symbolic/nodes/RValue.h"

// The pair is passed on whole when one component passes, so the receiver can get an x or y that
// holds nothing it watches. With d watched, the pair (3, d) is reported although x is a plain
// number.
void AddedVariableNotifier::CoordinatesIfInteresting(gobject* point, const SymVector& coordinates)
{
    if (IsInteresting(coordinates.GetX()) || IsInteresting(coordinates.GetY()))
        Coordinates(point, coordinates);
}

void AddedVariableNotifier::DirectionBetweenPointsIfInteresting(gobject* a, gobject* b, const SymScalar& expression)
{
    if (IsInteresting(expression))
        DirectionBetweenPoints(a, b, expression);
}

// ---------------------------------------------------------------------------
// StoreAddedVariablesNotifier

void StoreAddedVariablesNotifier::Clear() { stored_.Clear(); }

void StoreAddedVariablesNotifier::Distance(gobject* a, gobject* b, const SymScalar& expression)
{
    // The edge takes the expression together with its numeric value at the time of the report; a
    // replay hands on only the expression.
    stored_.Append(new SymDistance(a, b, expression, expression.GetValue(), true));
}

void StoreAddedVariablesNotifier::DirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& expression)
{
    stored_.Append(new ::SymDirectionBetweenPoints(a, b, expression));
}

void StoreAddedVariablesNotifier::Radius(gobject* circle, const SymScalar& expression)
{
    // A radius concerns one object, which the replay reads back from end1.
    stored_.Append(new SymRadius(circle, expression, expression.GetValue()));
}

void StoreAddedVariablesNotifier::Coordinates(gobject* point, const SymVector& coordinates)
{
    stored_.Append(new SymCoordinates(point, coordinates));
}

void StoreAddedVariablesNotifier::Animation(gobject* point, gobject* curve, const SymScalar& parameter)
{
    stored_.Append(new SymAnimation(point, curve, parameter));
}

void StoreAddedVariablesNotifier::LineEquation(gobject* line, const SymScalar& expression)
{
    // The null test has to come first, since the type is read through the pointer.
    if (line == nullptr || (line->GetTypeId() != GType::Line && line->GetTypeId() != GType::Segment))
        return;
    const SymBasicGeomObj* part = line->AsSymBasicGeomObj();
    // An object without a symbolic part gets a default SymLine. The replay is unaffected, as it
    // reads only the line object and the equation.
    stored_.Append(new SymLineEquation(line, part != nullptr ? part->GetSymLine() : SymLine(), expression, false));
}

void StoreAddedVariablesNotifier::ReplayTo(AddedVariableNotifier& other) const
{
    // A handle per report keeps the edge alive while the other notifier runs,
    // even if it clears this store.
    const std::vector<SCGObject> reports = stored_.Items().Items();
    for (const SCGObject& handle : reports) {
        gobject* report = handle.Get();
        // Tested as each report's turn comes, so one that an earlier call of this replay marked
        // removed is skipped as well.
        if (report->IsRemoved())
            continue;
        // The unchecked cast holds because the store's methods append nothing but constraint
        // edges; keep it so when adding a kind of report, and give the new kind a case below, or
        // the default drops it silently.
        edge* e = static_cast<edge*>(report);
        switch (report->GetTypeId()) {
        case GType::Distance: {
            const SymScalar value = static_cast<const SymDistance*>(report)->ValueExpression();
            if (other.IsInteresting(value))
                other.Distance(e->end1, e->end2, value);
            break;
        }
        case GType::DirectionBetweenPoints: {
            const SymScalar value = static_cast<const ::SymDirectionBetweenPoints*>(report)->angle;
            if (other.IsInteresting(value))
                other.DirectionBetweenPoints(e->end1, e->end2, value);
            break;
        }
        case GType::Radius: {
            const SymScalar value = static_cast<const SymRadius*>(report)->ValueExpression();
            if (other.IsInteresting(value))
                other.Radius(e->end1, value);
            break;
        }
        case GType::Animation: {
            const SymScalar value = static_cast<const SymAnimation*>(report)->GetParameter();
            if (other.IsInteresting(value))
                other.Animation(e->end1, e->end2, value);
            break;
        }
        case GType::Coordinates:
            // No test here, because the callee asks about x and y itself.
            other.CoordinatesIfInteresting(e->end1, static_cast<const SymCoordinates*>(report)->value);
            break;
        case GType::LineEquation: {
            const SymScalar value = static_cast<const SymLineEquation*>(report)->equation;
            if (other.IsInteresting(value))
                other.LineEquation(e->end1, value);
            break;
        }
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// AddedVariableInExpressionNotifier

bool AddedVariableInExpressionNotifier::IsInteresting(const SymScalar& expression) const
{
    // Must precede the type query below. A pair with a null x can still be interesting through its
    // y.
    if (expression.IsNull())
        return false;
    // A lone variable is looked up directly, without building the two lists.
    if (expression.GetTypeId() == NodeType::Variable)
        return watched.ContainsEqual(expression);
    OrderedSymScalarList variables;
    expression.CollectVariables(variables);
    OrderedSymScalarList common;
    // With a and d watched, 2*d + b collects b and d, the common list holds d, and the answer is
    // true. A constant collects no variables, so it is not interesting.
    variables.Intersect(watched, common);
    return common.GetCount() > 0;
}
