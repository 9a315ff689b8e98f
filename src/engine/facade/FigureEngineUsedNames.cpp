// What the figure's value expressions use: the variables and the declared
// functions of the marked objects, read without touching the expressions,
// for a copy of the selection that brings the variables it needs.
#include "engine/facade/FigureEngine.h"
#include "engine/graph/SymbolicEdges.h"
#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/nodes/TreeFunctionals.h"

namespace {

// Runs a reading functional over each expression handed over; the walk gets
// its own handle, so the object's expression is never replaced.
class FunctionalCollector : public ValueExpressionCollector {
public:
    explicit FunctionalCollector(SymScalarFunctional& functional) : functional_(functional) {}
    void Add(const SymScalar& expression) override
    {
        if (expression.IsNull())
            return;
        SymScalar walked = expression;
        functional_.Visit(walked);
    }

private:
    SymScalarFunctional& functional_;
};

} // namespace

void FigureEngine::VisitValueExpressions(ValueExpressionCollector& collector, bool all) const
{
    for (const SCGObject& o : objects.Items())
        if (o->IsActive() && (all || o->IsSelected()))
            o->VisitValueExpressions(collector);
}

void FigureEngine::CollectSelectedVariables(OrderedSymScalarList& list) const
{
    VarListFunctional collect(list);
    FunctionalCollector collector(collect);
    VisitValueExpressions(collector, false);
}

void FigureEngine::CollectSelectedFunctionNames(CEStringList& names) const
{
    FunctionNameListFunctional collect(names);
    FunctionalCollector collector(collect);
    VisitValueExpressions(collector, false);
}
