/*
 * Turns expressions and their variables into a constraint graph and supplies the steps that bring
 * their values into agreement. BindExpression creates an expression vertex and a dependency edge
 * to each variable it mentions; the GetConstruction methods then decide whether the expression is
 * re-evaluated or a variable is solved from the number it should reach. Edge directions, set when
 * an expression is resolved, keep that expression from determining further variables in the same
 * plan. When planning stalls, ResolveStuck fixes surplus variables, and Solve offers their values
 * to the assignment handler before it updates again. Clear keeps the old vertices so that
 * variables made later can take up their former values.
 */
#include "engine/graph/VariableEngine.h"

#include <cmath>

#include "numeric/RootFinder.h"
#include "symbolic/algebra/ConsolidationFunctionals.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/RVVariable.h"
#include "numeric/SCFunction.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

constexpr double kMatchTolerance = 1e-8;
constexpr double kSlopeBound = 1e7;
// The numeric root search of a non-linear expression.
constexpr double kSearchLow = 0.0, kSearchHigh = 100.0, kSearchTolerance = 0.0001, kSearchGrowth = 100.0;
constexpr int kSearchWidenings = 3;
constexpr int kRootFound = 2;

RVVariable* PlainVariable(const SymScalar& s)
{
    return s.GetTypeId() == NodeType::Variable ? static_cast<RVVariable*>(s.GetNode()) : nullptr;
}

variable_expression_dependency* AsDependency(const gobject* e)
{
    // Only dependency edges join the vertices of this graph.
    return const_cast<variable_expression_dependency*>(dynamic_cast<const variable_expression_dependency*>(e));
}

bool IsLinearDependency(const SymScalar& expression, const SymScalar& variable)
{
    // The set must hold one entry, the variable itself. If the variable also sits inside another
    // entry, the dependency is not linear, whatever the degree test would say.
    OrderedSymScalarSet containing;
    expression.CollectPolynomialVariablesContaining(containing, variable);
    return containing.GetCount() == 1 && containing.ItemAt(0)->Equals(variable) &&
           expression.IsOfDegreeIn(variable, 1);
}

// x -> f(x) - target, with the variable set to x.
class ShiftedFunction : public SCFunction {
public:
    ShiftedFunction(const SymScalar& f, const SymScalar& x, SCReal target) : f_(f), x_(x), target_(target) {}
    // A root of this function is a solution of f(x) = target: with f = x * x and target 9, x = 2
    // gives -5 and x = 3 gives 0.
    SCReal Evaluate(SCReal x) override { return f_.EvaluateAt(x_, x) - target_; }
    std::unique_ptr<SCFunction> Clone() const override { return std::make_unique<ShiftedFunction>(*this); }

private:
    SymScalar f_, x_;
    SCReal target_;
};

}  // namespace

// ---- vertices ---------------------------------------------------------------------

gSymScalar::gSymScalar(const SymScalar& expression)
    : value(expression), numeric_value(expression.GetValue()), stored_expression(SymScalar::ConstructInt(0))
{
    SetShapeFlag(ShapeFlag::defined, true);
}

void gSymScalar::SetNumericValue(SCReal v)
{
    value.SetNumericValue(v);
    numeric_value = v;
}

gexpression::gexpression(const SymScalar& expression) : gSymScalar(expression) {}

void gexpression::SetNumericValue(SCReal v)
{
    // The number goes into the expression's cache and becomes the target for solving. Reevaluate
    // later refreshes the cache but leaves numeric_value alone, so the target survives a change of
    // the variables.
    value.SetCachedValue(v);
    numeric_value = v;
}

void gexpression::Reevaluate() { value.ReevaluateNumeric(); }

bool gexpression::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // OpenEdges may report more edges than the array holds, which is why both loops also stop at
    // 64.
    const gobject* open[64];
    const int n = OpenEdges(open, 64);
    bool candidate = false;
    // An expression that is already resolved, or has at most one open equation, can be computed
    // straight away unless an edge below forbids it.
    if (resolved || open_equations <= 1) {
        candidate = true;
    } else if (!IsHeld()) {
        // Count the variables that this expression could still determine: not fixed, and with at
        // most one open equation. For x + y with both free and used nowhere else the count is 2,
        // so the expression does not qualify by this test.
        int count = 0;
        for (int i = 0; i < n && i < 64; ++i) {
            const auto* d = AsDependency(open[i]);
            gvariable* v = d ? AsVariable(d->GetOtherEnd(this)) : nullptr;
            if (v && !v->IsFixed() && v->open_equations <= 1)
                ++count;
        }
        candidate = count <= 1;
    }
    for (int i = 0; i < n && i < 64; ++i) {
        const auto* d = AsDependency(open[i]);
        if (!d)
            continue;
        // An edge directed at its variable vetoes the step at once, even if the expression
        // qualified above.
        if (!d->AllowsComputing(this))
            return false;
        // An edge directed at the expression makes it a candidate regardless of the count above.
        if (!d->IsSourceEnd(this))
            candidate = true;
    }
    auto* self = const_cast<gexpression*>(this);
    if (candidate) {
        // With no open equation there is nothing to evaluate, so the plan gets an empty step;
        // otherwise the step re-evaluates the expression.
        if (make && out) {
            if (open_equations == 0)
                *out = std::make_unique<null_construction>(self);
            else
                *out = std::make_unique<construct_gexpression>(self);
        }
        return true;
    }
    // A hold accounts for two open equations, the same two that are subtracted when it is
    // released. If just those two remain, the held number stands and an empty step suffices.
    if (open_equations == 2 && IsHeld()) {
        if (make && out)
            *out = std::make_unique<null_construction>(self);
        return true;
    }
    return false;
}

int gexpression::FreedomHint() const
{
    if (!IsHeld())
        return -1;
    // The hold is lifted only to ask whether a step would exist without it, and is put back before
    // returning so the plan state is unchanged.
    auto* self = const_cast<gexpression*>(this);
    self->SetHold(HoldFlag::held, false);
    const bool ok = GetConstruction(nullptr, false);
    self->SetHold(HoldFlag::held, true);
    return ok ? open_equations : -1;
}

void gexpression::EdgeResolved(gobject&, constraint_engine&, bool)
{
    resolved = true;
    // Edges not yet planned are turned towards the expression. Their variables then fail
    // AllowsComputing, so one expression does not determine a second variable.
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (e->IsActive() && !e->Has(PlanFlag::planned))
                if (auto* d = AsDependency(e.Get()))
                    d->direction = 1;
    // The hold ends here, and its two equations leave the count with it; changing one without the
    // other would upset the tests in GetConstruction.
    if (IsHeld()) {
        SetHold(HoldFlag::held, false);
        open_equations -= 2;
    }
}

void gexpression::ResetPlanState()
{
    gobject::ResetPlanState();
    resolved = false;
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (auto* d = AsDependency(e.Get()))
                d->ResetDirection();
}

gvariable::gvariable(const SymScalar& variable) : gSymScalar(variable)
{
    if (RVVariable* node = PlainVariable(variable))
        fixed = node->IsFixed();
}

void gvariable::SetFixed(bool flag)
{
    fixed = flag;
    if (RVVariable* node = PlainVariable(value))
        node->SetFixed(flag);
}

void gvariable::SetNumericValue(SCReal v)
{
    // A write to a fixed variable is dropped silently. Code that must change one, such as
    // ApplyVariables, lifts the mark first.
    if (!fixed)
        gSymScalar::SetNumericValue(v);
}

bool gvariable::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    auto* self = const_cast<gvariable*>(this);
    if (open_equations == 0) {
        if (make && out)
            *out = std::make_unique<null_variable_construction>(self);
        return true;
    }
    // One open equation determines one unknown; with more, the variable waits until the planner
    // has settled other edges.
    if (open_equations != 1 || fixed)
        return false;
    const gobject* open[1];
    if (OpenEdges(open, 1) < 1)
        return false;
    const auto* d = AsDependency(open[0]);
    if (!d || !d->AllowsComputing(this))
        return false;
    // The edge's second end is the expression that supplies the target, and its linear flag
    // selects the direct formula or the root search.
    if (make && out)
        *out = std::make_unique<construct_gvariable_from_expression>(self, AsExpression(d->end2), d->linear);
    return true;
}

variable_expression_dependency::variable_expression_dependency(gvariable* variable, gexpression* expression,
                                                               bool isLinear)
    : edge(variable, expression), linear(isLinear)
{
}

bool variable_expression_dependency::AllowsComputing(const gobject* p) const
{
    // Direction -1 lets the edge compute its variable, 1 its expression, and 0 either of them.
    if (direction == -1)
        return p == end1;
    if (direction == 1)
        return p == end2;
    return true;
}

bool variable_expression_dependency::IsSourceEnd(const gobject* p) const
{
    // The source is the opposite end from the one that may be computed; an undirected edge counts
    // both ends as sources.
    if (direction == -1)
        return p == end2;
    if (direction == 1)
        return p == end1;
    return true;
}

// ---- steps ------------------------------------------------------------------------

bool construct_gexpression::HasPriority() const { return target_->value.GetTypeId() != NodeType::Variable; }

void construct_gexpression::Compute() { target_->Reevaluate(); }

void construct_gvariable_from_expression::Compute()
{
    gvariable& v = *target_;
    gexpression& e = *expression_;
    if (v.IsFixed())
        return;
    const SCReal x0 = v.value.GetValue();
    const SCReal target = e.numeric_value;
    const SymScalar& f = e.value;
    // A value that already meets the target within 1e-8 is left alone, which avoids drift and
    // keeps the present root when there are several.
    if (std::fabs((f.EvaluateAt(v.value, x0) - target).value) < kMatchTolerance)
        return;
    SCReal x = x0;
    if (linear_) {
        // Two samples determine the line. For f = 2x + 3 and target 11, f0 is 3, the slope is 5 -
        // 3 = 2, and x becomes (11 - 3) / 2 = 4.
        const SCReal f0 = f.EvaluateAt(v.value, SCReal(0.0));
        const SCReal slope = f.EvaluateAt(v.value, SCReal(1.0)) - f0;
        // The variable keeps its value when a sample is not finite, a coefficient exceeds 1e7, or
        // the slope is too close to zero to divide by.
        if (!std::isfinite(f0.value) || !std::isfinite(slope.value) || std::fabs(f0.value) > kSlopeBound ||
            std::fabs(slope.value) > kSlopeBound || std::fabs(slope.value) < kMatchTolerance)
            return;
        x = (target - f0) / slope;
    } else {
        // The search starts on the range from 0 to 100 and does not use x0 as a guess. If no root
        // is found, x is still x0 and the variable stays where it was.
        ShiftedFunction g(f, v.value, target);
        UnknownDomainBisectionRootFinder finder(&g, SCReal(kSearchLow), SCReal(kSearchHigh),
                                                SCReal(kSearchTolerance), SCReal(kSearchTolerance),
                                                kSearchWidenings, SCReal(kSearchGrowth), 0);
        SCReal root;
        if (finder.FindRoot(root) == kRootFound)
            x = root;
    }
    // The variable must be written first, because the expression is then evaluated from it.
    v.SetNumericValue(x);
    e.Reevaluate();
}

// ---- engine -----------------------------------------------------------------------

VariableEngine::VariableEngine() : assignment_handler(std::make_unique<KeepValuesAssignmentHandler>()) {}

VariableEngine::~VariableEngine()
{
    Clear();
    // Clear has just moved the last graph into this list, so it needs a release of its own.
    previous_objects.ReleaseAll();
}

void VariableEngine::ConsolidateExpression(SymScalar& expression)
{
    // Definitions are visited before applications, and both passes share one function map.
    VariableConsolidationFunctional variables(scalars);
    variables.Visit(expression);
    FunctionDefinitionConsolidationFunctional definitions(functions);
    definitions.Visit(expression);
    FunctionConsolidationFunctional applications(functions);
    applications.Visit(expression);
}

gexpression* VariableEngine::BindExpression(const SymScalar& expression)
{
    OrderedSymScalarSet variables;
    expression.CollectVariables(variables);
    // A constant expression leaves nothing to solve for, so no vertex is made.
    if (variables.GetCount() == 0)
        return nullptr;
    auto* e = new gexpression(expression);
    e->SetHold(HoldFlag::holdable, true);
    AddObject(e);
    for (std::int32_t i = variables.GetCount() - 1; i >= 0; --i) {
        const SymScalar& x = *variables.ItemAt(static_cast<std::size_t>(i));
        gvariable* v = FindOrAddVariable(x);
        AddObject(new variable_expression_dependency(v, e, IsLinearDependency(expression, x)));
    }
    return e;
}

gvariable* VariableEngine::FindOrAddVariable(const SymScalar& variable)
{
    // Variables are matched by node, not by name: equal variables on separate nodes would get
    // separate vertices. ConsolidateExpression should therefore run before binding.
    for (const SCGObject& o : objects.Items())
        if (gvariable* v = AsVariable(o.Get()); v && v->value.GetNode() == variable.GetNode())
            return v;
    SymScalar copy = variable;
    // Zero is taken as "no value yet". If x stood at 7 before Clear it starts at 7 again,
    // otherwise at 1. The old vertices are compared with Equals rather than by node.
    if (copy.GetValue() == SCReal(0.0)) {
        // A variable made anew starts from its value before the last Clear.
        SCReal start(1.0);
        for (const SCGObject& o : previous_objects.Items())
            if (gvariable* v = AsVariable(o.Get()); v && v->value.Equals(variable)) {
                start = v->value.GetValue();
                break;
            }
        copy.SetNumericValue(start);
    }
    auto* v = new gvariable(copy);
    AddObject(v, true);
    return v;
}

bool VariableEngine::FindVariableByText(const std::u16string& text, SymScalar* out) const
{
    for (const SCGObject& o : objects.Items())
        if (gvariable* v = AsVariable(o.Get()); v && v->value.ToLinearText() == text) {
            if (out)
                *out = v->value;
            return true;
        }
    return false;
}

SCReal VariableEngine::GetBoundValue(const gobject* vertex)
{
    return static_cast<const gSymScalar*>(vertex)->value.GetValue();
}

void VariableEngine::SetBoundValue(gobject* vertex, SCReal v) { static_cast<gSymScalar*>(vertex)->SetNumericValue(v); }

void VariableEngine::ReplanFrom(gobject* vertex)
{
    ReinsertAsHeld(vertex);
    graph_changed = 1;
}

void VariableEngine::RegisterFunctionDefinition(const SymScalar& definition)
{
    if (definition.GetTypeId() != NodeType::FunctionDefinition)
        return;
    const SymScalar head = static_cast<const FunctionDefinition&>(*definition).Head();
    if (head.GetTypeId() != NodeType::FunctionApplication)
        return;
    const SymFunction& f = static_cast<const FunctionApplication&>(*head).GetFunction();
    if (f.IsNull() || f->GetName().GetText().empty())
        return;
    // A function the engine does not know yet is added first: a definition
    // read before any use of it must still reach the uses that follow.
    bool found = false;
    SymFunction g = functions.Find(f->GetName().GetText(), found);
    if (!found) {
        functions.Add(f);
        g = functions.Find(f->GetName().GetText(), found);
    }
    // The known function object takes over the definition, so applications that share that object
    // see it. Nothing is needed when both are the same object.
    if (found && g.Get() != f.Get())
        g->SetDefinition(f->GetDefinition());
}

void VariableEngine::ExportVariables(const gob_list& list, SymVariableArray& out) const
{
    out = SymVariableArray();
    for (const SCGObject& o : list.Items())
        if (gvariable* v = AsVariable(o.Get())) {
            RVVariable* node = PlainVariable(v->value);
            out.Append(node ? node->GetName() : SCName(), v->value, v->fixed ? 1 : 0);
        }
}

bool VariableEngine::ApplyVariables(const SymVariableArray& variables)
{
    bool changed = false;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
        const SymScalar& x = variables.GetElement(i);
        for (const SCGObject& o : objects.Items()) {
            gvariable* v = AsVariable(o.Get());
            if (!v || v->value.GetNode() != x.GetNode())
                continue;
            const bool flag = variables.GetFlag(i) != 0;
            // The result reports changed fixed marks only; a new value under the same mark still
            // returns false.
            changed = changed || flag != v->fixed;
            // The mark comes off first, since SetNumericValue ignores fixed variables, and the
            // wanted mark is set after the value.
            v->SetFixed(false);
            v->SetNumericValue(x.GetValue());
            v->SetFixed(flag);
            break;
        }
    }
    // Done once after the loop, so each active expression sees all the new values together.
    ReevaluateExpressionVertices();
    return changed;
}

void VariableEngine::ReevaluateExpressionVertices()
{
    for (const SCGObject& o : objects.Items())
        if (gexpression* e = AsExpression(o.Get()); e && e->IsActive())
            e->Reevaluate();
}

void VariableEngine::ResetExpressionVertexValues()
{
    // The present value of each active expression becomes its new target, which drops earlier
    // measured targets.
    for (const SCGObject& o : objects.Items())
        if (gexpression* e = AsExpression(o.Get()); e && e->IsActive())
            e->numeric_value = e->value.GetValue();
}

int VariableEngine::Solve()
{
    // The engine's own fixes hold for one solve only; the user's stay.
    for (const SCGObject& o : fixed_by_engine.Items())
        if (gvariable* v = AsVariable(o.Get()))
            v->SetFixed(false);
    fixed_by_engine.ReleaseAll();
    int r = Update();
    if (!fixed_by_engine.Empty()) {
        SymVariableArray array;
        ExportVariables(fixed_by_engine, array);
        // The handler sees just the variables fixed by the engine. Its values are applied, and the
        // second update then plans with those variables fixed.
        assignment_handler->Assign(array);
        ApplyVariables(array);
        r = Update();
    }
    return r;
}

void VariableEngine::Clear()
{
    // One generation is kept: the vertices saved by the previous Clear go before the current ones
    // are copied.
    previous_objects.ReleaseAll();
    objects.CopyTo(previous_objects);
    // The fixed mark also sits on the variable's node, which can outlive this graph, so the
    // engine's own marks must be lifted before the vertices are dropped.
    for (const SCGObject& o : fixed_by_engine.Items())
        if (gvariable* v = AsVariable(o.Get()))
            v->SetFixed(false);
    constraint_engine::Clear();
    scalars = SymScalarLookupMap();
    functions = SymFunctionLookupMap();
    fixed_by_engine.ReleaseAll();
}

gobject* VariableEngine::ResolveStuck()
{
    // Start from the unplanned expression with the fewest open equations; on a tie the earlier one
    // in the list wins.
    gexpression* best = nullptr;
    for (const SCGObject& o : objects.Items()) {
        gexpression* e = AsExpression(o.Get());
        if (e && e->IsActive() && !e->Has(PlanFlag::planned) && (!best || e->open_equations < best->open_equations))
            best = e;
    }
    if (!best)
        return nullptr;
    if (best->IsHeld()) {
        best->SetHold(HoldFlag::held, false);
        best->open_equations -= 2;
    }
    // The first linear variable found is left free. If none is linear, the last candidate is.
    gvariable* chosen = nullptr;
    bool chosenLinear = false;
    std::vector<gvariable*> candidates;
    if (best->incident_edges)
        for (const SCGObject& edgeObject : best->incident_edges->Items()) {
            auto* d = AsDependency(edgeObject.Get());
            if (!d || !d->IsActive() || d->Has(PlanFlag::planned))
                continue;
            gvariable* v = AsVariable(d->end1);
            if (!v || v->IsFixed())
                continue;
            candidates.push_back(v);
            if (!chosenLinear) {
                chosen = v;
                chosenLinear = d->linear;
            }
        }
    // Fixing the rest leaves one unknown: in x + y = 5 with y fixed at 2, x comes out as 3. The
    // list lets the next Solve undo these marks.
    for (gvariable* v : candidates)
        if (v != chosen) {
            v->SetFixed(true);
            fixed_by_engine.Append(v);
        }
    SeedQueue(false);
    SCGObject front;
    if (queue.PopFront(&front)) {
        // The vertex has left the queue, so its queued mark must go too.
        front->SetFlag(PlanFlag::queued, false);
        return front.Get();
    }
    return nullptr;
}
