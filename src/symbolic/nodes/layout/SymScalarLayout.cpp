// The layout of a whole expression: degree form, the list of definitions of
// intermediate variables, and the layout text; the definitions layout of a
// list; the same definitions in content MathML; the hook through which the
// algebra helps.
#include <atomic>

#include "symbolic/core/WideString.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/layout/ExpressionLayoutHook.h"
#include "symbolic/nodes/layout/NodeLayoutSupport.h"

namespace {

std::atomic<const ExpressionLayoutHook*> layoutHook{nullptr};

}  // namespace

void SetExpressionLayoutHook(const ExpressionLayoutHook* hook) noexcept {
    layoutHook.store(hook, std::memory_order_release);
}

const ExpressionLayoutHook* GetExpressionLayoutHook() noexcept {
    return layoutHook.load(std::memory_order_acquire);
}

MUIObjectHandle SymScalar::CreateLayout(const LayoutOptions& options) const {
    SymScalar copy = *this;
    const ExpressionLayoutHook* hook = GetExpressionLayoutHook();
    if (options.degreeForm && hook != nullptr && hook->radianTrigsToDegreeTrigs != nullptr) {
        copy = hook->radianTrigsToDegreeTrigs(copy);
    }
    if (options.withDefinitions) {
        return copy.CreateLayoutWithDefinitions(options);
    }
    return LayoutOf(copy, options);
}

namespace {

// Each intermediate variable of the expression once, as the algebra lists
// them; none when the algebra has not registered its list.
void ListIntermediateVariables(const SymScalar& expression, SymScalarList& variables) {
    const ExpressionLayoutHook* hook = GetExpressionLayoutHook();
    if (hook != nullptr && hook->listIntermediateVariables != nullptr) {
        hook->listIntermediateVariables(expression, variables);
    }
}

}  // namespace

// The expression above the definitions of its intermediate variables.
MUIObjectHandle SymScalar::CreateLayoutWithDefinitions(const LayoutOptions& options) const {
    SymScalarList variables;
    ListIntermediateVariables(*this, variables);
    if (variables.IsEmpty()) {
        return LayoutOf(*this, options);
    }
    RefHandle<MUIArray> grid = MUIArray::Construct(2, 1);
    grid->SetCell(0, 0, LayoutOf(*this, options));
    grid->SetCell(1, 0, variables.CreateDefinitionsLayout(options));
    return grid;
}

std::u16string SymScalar::LayoutText(const LayoutOptions& options) const {
    return CreateLayout(options)->ToLinearText();
}

std::u16string SymScalar::AppendDefinitionsMathML(const std::u16string& text,
                                                  const ContentMathMLOptions& options) const {
    SymScalarList variables;
    ListIntermediateVariables(*this, variables);
    if (variables.IsEmpty()) {
        return text;
    }
    std::u16string result = text;
    for (const SymScalar* element : variables) {
        if (element->GetTypeId() != NodeType::IntermediateVariable) {
            continue;
        }
        const auto& variable = static_cast<const RVIntermediateVariable&>(**element);
        result += MathMLApply(MathMLEmptyElement(u"eq") + variable.GetVariable()->ToContentMathML(options) +
                              variable.GetDefinition()->ToContentMathML(options));
    }
    return WrapInElement(u"list", result);
}

// One row per intermediate variable: the variable, "=", the definition.
MUIObjectHandle SymScalarList::CreateDefinitionsLayout(const LayoutOptions& options) const {
    if (IsEmpty()) {
        return MUIStringHandleEmpty();
    }
    RefHandle<MUIArray> grid = MUIArray::Construct(GetCount(), 1);
    std::int32_t row = 0;
    for (const SymScalar* element : *this) {
        if (element->GetTypeId() == NodeType::IntermediateVariable) {
            grid->SetCell(row, 0, static_cast<const RVIntermediateVariable&>(**element).CreateDefinitionLayout(options));
        } else {
            grid->SetCell(row, 0, LayoutOf(*element, options));
        }
        ++row;
    }
    return grid;
}

MUIObjectHandle SymExpressionObject::CreateLayout(const LayoutOptions& options) const {
    return AsSymScalar().CreateLayout(options);
}
