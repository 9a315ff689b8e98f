/*
 * Links user variables to the expressions that depend on them, so that a value can travel either
 * way. Both vertex classes share a symbolic value and a plain number, and choose their own step
 * when the planner asks through GetConstruction. The dependency edge between them carries a
 * direction, which limits the end that may be computed, and a linear flag, which selects the
 * solving method. The engine binds expressions, exchanges variable values with its caller as
 * arrays and runs Solve; the assignment handler takes part only after variables had to be fixed.
 */
#pragma once
// The variable engine: a second constraint graph over the user's variables
// and the value expressions that mention them. Measured numbers arrive at
// expression vertices; the plan solves each for one of its variables and
// re-evaluates the others.
#include <memory>

#include "engine/graph/ConstraintEngine.h"
#include "symbolic/algebra/SymScalarLookupMap.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymVariableArray.h"

namespace GType {
// AsExpression and AsVariable cast on these ids alone, so no unrelated class may return them.
constexpr int Expression = 16, Variable = 80;
}

class gSymScalar : public gobject {
public:
    explicit gSymScalar(const SymScalar& expression);
    virtual void SetNumericValue(SCReal v);
    SCReal GetNumericValue() const { return numeric_value; }
    void SetStoredExpression(const SymScalar& s) { stored_expression = s; }
    SymScalar GetStoredExpression() const { return stored_expression; }
    SymScalar value;
    // For an expression this is the number it should reach, which can differ from what the
    // variables currently give; for a variable it mirrors the value.
    SCReal numeric_value;
    SymScalar stored_expression;
};

class gexpression : public gSymScalar {
public:
    explicit gexpression(const SymScalar& expression);
    int GetTypeId() const override { return GType::Expression; }
    void SetNumericValue(SCReal v) override;
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    int FreedomHint() const override;
    void EdgeResolved(gobject& e, constraint_engine& engine, bool apply) override;
    void ResetPlanState() override;
    // The cached numeric values of the expression from the current variables.
    void Reevaluate();
    // Set once an edge has resolved the expression in the current plan, and cleared by
    // ResetPlanState.
    bool resolved = false;
};

class gvariable : public gSymScalar {
public:
    explicit gvariable(const SymScalar& variable);
    int GetTypeId() const override { return GType::Variable; }
    bool IsFixed() const { return fixed; }
    // The mark travels with the variable's node.
    void SetFixed(bool flag);
    void SetNumericValue(SCReal v) override;
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // A copy of the mark on the variable's node. Change it through SetFixed, or the two will
    // disagree.
    bool fixed = false;
};

// The first end is the variable and the second the expression; the direction tests depend on that
// order.
class variable_expression_dependency : public edge {
public:
    variable_expression_dependency(gvariable* variable, gexpression* expression, bool linear);
    int GetTypeId() const override { return GType::Base; }
    int GetKindCode() const override { return GKind::Relation; }
    bool AllowsComputing(const gobject* p) const;
    bool IsSourceEnd(const gobject* p) const;
    void ResetDirection() { direction = initial_direction; }
    // Takes -1 towards the variable, 1 towards the expression, or 0 for undecided.
    std::int32_t direction = 0;
    // The direction that every new plan starts from; 0 leaves the choice to the planner.
    std::int32_t initial_direction = 0;
    bool linear = false;
};

class construct_gexpression : public construction {
public:
    explicit construct_gexpression(gexpression* target) : target_(target) {}
    // True unless the expression is a bare variable.
    bool HasPriority() const override;
    void Compute() override;
    SCGObject GetTarget() const override { return target_; }

private:
    RefHandle<gexpression> target_;
};

class construct_gvariable_from_expression : public construction {
public:
    construct_gvariable_from_expression(gvariable* target, gexpression* expression, bool linear)
        : target_(target), expression_(expression), linear_(linear)
    {
    }
    void Compute() override;
    SCGObject GetTarget() const override { return target_; }

private:
    RefHandle<gvariable> target_;
    RefHandle<gexpression> expression_;
    bool linear_;
};

// Stands in the plan for a variable with no open equations; it adds no computation, so the value
// stays.
class null_variable_construction : public construction {
public:
    explicit null_variable_construction(gvariable* target) : target_(target) {}
    SCGObject GetTarget() const override { return target_; }

private:
    RefHandle<gvariable> target_;
};

// Receives the variables the engine fixed to get a plan; may give them values.
class SCVariableAssignmentHandler {
public:
    virtual ~SCVariableAssignmentHandler() = default;
    // Changes to the array take effect, flags included: an entry whose flag is cleared is no
    // longer fixed in the second update.
    virtual void Assign(SymVariableArray& variables) = 0;
};

// Keeps every fixed variable at its current value: the user's values are
// never replaced by invented ones.
class KeepValuesAssignmentHandler : public SCVariableAssignmentHandler {
public:
    void Assign(SymVariableArray&) override {}
};

class VariableEngine : public constraint_engine {
public:
    VariableEngine();
    ~VariableEngine() override;

    void ConsolidateExpression(SymScalar& expression);
    // The expression vertex, or null when the expression mentions no variable.
    gexpression* BindExpression(const SymScalar& expression);
    gvariable* FindOrAddVariable(const SymScalar& variable);
    bool FindVariableByText(const std::u16string& text, SymScalar* out) const;
    static SCReal GetBoundValue(const gobject* vertex);
    static void SetBoundValue(gobject* vertex, SCReal v);
    void ReplanFrom(gobject* vertex);
    void RegisterFunctionDefinition(const SymScalar& definition);
    void ExportVariables(const gob_list& list, SymVariableArray& out) const;
    void ExportAllVariables(SymVariableArray& out) const { ExportVariables(objects, out); }
    // Returns whether a fixed mark changed, not whether a value did.
    bool ApplyVariables(const SymVariableArray& variables);
    void ReevaluateExpressionVertices();
    void ResetExpressionVertexValues();
    // Returns the result of the last update it ran.
    int Solve();
    void Clear();
    gobject* ResolveStuck() override;

    SymScalarLookupMap scalars;
    SymFunctionLookupMap functions;
    // Filled by ResolveStuck, and emptied by the next Solve or Clear.
    gob_list fixed_by_engine;
    // Must not be null, because Solve calls it without a test.
    std::unique_ptr<SCVariableAssignmentHandler> assignment_handler;
    // Consulted by FindOrAddVariable for starting values only; these vertices are not part of the
    // current plan.
    gob_list previous_objects;
};

inline gexpression* AsExpression(gobject* g)
{
    return g && g->GetTypeId() == GType::Expression ? static_cast<gexpression*>(g) : nullptr;
}
inline gvariable* AsVariable(gobject* g)
{
    return g && g->GetTypeId() == GType::Variable ? static_cast<gvariable*>(g) : nullptr;
}
