// MathML and TeX of symbolic values: the presentation half from the layout,
// the content half from the nodes, the character tables on the way out.
#include "symbolic/layout/MathCharacterTables.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/layout/NodeLayoutSupport.h"

void SymExpressionObject::FillMathMLEntityTable() { FillMathMLEntityTableOnce(); }
void SymExpressionObject::FillTexCommandTable() { FillTexCommandTableOnce(); }

std::u16string SymExpressionObject::ToMathMLEntities(std::u16string_view text) { return ToMathMLEntityText(text); }
std::u16string SymExpressionObject::ToTexCommands(std::u16string_view text) { return ToTexCommandText(text); }

// "<math>", the presentation MathML and/or the content MathML (with the
// definitions of intermediate variables), both halves in a "semantics"
// element with the content in an "annotation-xml" element, "</math>".
std::u16string SymExpressionObject::ToMathML(bool presentation, bool content, const LayoutOptions& options) const {
    std::u16string result;
    if (presentation) {
        result += ToMathMLEntities(CreateLayout(options)->ToPresentationMathML());
    }
    if (content) {
        const ContentMathMLOptions contentOptions{options.digitCount, options.writeVariableValues, false};
        if (presentation) {
            result += u"<annotation-xml encoding='MathML-Content'>";
        }
        result += ToMathMLEntities(AppendDefinitionsMathML(ToContentMathML(contentOptions), contentOptions));
        if (presentation) {
            result += u"</annotation-xml>";
        }
    }
    if (presentation && content) {
        result = WrapInElement(u"semantics", result);
    }
    return WrapInElement(u"math", result);
}

// The layout's TeX, then wrapped: 0 in "math" tags, 1 in "$", 2 in "$$",
// any other value not at all.
std::u16string SymExpressionObject::ToTeX(const LayoutOptions& options, std::int32_t wrapping) const {
    std::u16string result = ToTexCommands(CreateLayout(options)->ToTeX());
    // "$$" around nothing would open display math instead of closing an
    // empty formula: an empty group keeps the text compilable.
    if (result.empty() && (wrapping == 1 || wrapping == 2)) {
        result = u"{}";
    }
    switch (wrapping) {
    case 0:
        return WrapInElement(u"math", result);
    case 1:
        return u"$" + result + u"$";
    case 2:
        return u"$$" + result + u"$$";
    default:
        return result;
    }
}
