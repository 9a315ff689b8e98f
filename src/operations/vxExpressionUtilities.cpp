/*
 * Reads typed text into symbolic scalars and examines or rebuilds symbolic expressions. The three
 * text readers share ParseToScalar, add their own test on the result, and write the caller's
 * output only once every test has passed. Two functionals walk an expression tree, handling a node
 * before its operands and gathering their result in a member. The remaining helpers convert
 * between scalars and coordinate pairs, simplify a value, or fetch an item's engine object, and
 * they report failure through an empty or false result.
 */
#include "operations/vxExpressionUtilities.h"

#include <cmath>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"

#include "engine/graph/Edges.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// The scalar of a parsed text; false for errors and non-scalar results.
bool ParseToScalar(const wxString& text, int setting, SymScalar& scalar, bool simplify = false)
{
    AlgebraParser parser(setting != 0);
    const std::wstring wide = text.ToStdWstring();
    const std::u16string input(wide.begin(), wide.end());
    const SymExpression parsed = parser.Parse(input, simplify);
    if (parser.GetLastErrorCode() != 0 || parsed.IsEmpty() || parsed.GetKind() != 1)
        return false;
    // This may assign a null scalar and still return false, so callers pass a local and copy it
    // out only on success.
    scalar = parsed.AsSymScalar();
    return !scalar.IsNull();
}

} // namespace

bool ParseScalarText(const wxString& text, SymScalar& scalar, int setting)
{
    SymScalar parsed;
    if (!ParseToScalar(text, setting, parsed))
        return false;
    scalar = parsed;
    return true;
}

bool ParseNumberText(const wxString& text, SCReal& number)
{
    SymScalar parsed;
    // Simplified, so that a typed "-2" or "3/4" counts as the number it is.
    if (!ParseToScalar(text, 1, parsed, true) || !(*parsed).IsNumber())
        return false;
    number = parsed.GetValue();
    return true;
}

bool ParseVariableText(const wxString& text, SymScalar& scalar)
{
    SymScalar parsed;
    // The test is on the root node: "x" passes, while "2*x" is refused although it uses a single
    // variable.
    if (!ParseToScalar(text, 1, parsed) || (*parsed).GetTypeId() != NodeType::Variable)
        return false;
    scalar = parsed;
    return true;
}

namespace {
class NumberBeyondFigureFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override
    {
        // Once a number beyond the range is found, the rest of the tree is skipped.
        if (h.IsNull() || found)
            return;
        Apply(h);
        (*h).ApplyFunctionalToOperands(*this);
    }
    void Apply(SymScalar& h) override
    {
        // A part with a variable has no fixed value to test, but its operands are still visited:
        // in x + 10^10^10 the sum is passed over and the power is caught.
        if (!(*h).IsConstant())
            return;
        const SCReal x = h.GetValue();
        // Written as a negated <= so that a NaN, for which every ordered comparison is false, also
        // counts as beyond the range.
        found = found || x.kind != SCReal::Finite || !(std::fabs(x.value) <= kFigureNumericRange);
    }
    bool found = false;
};
}  // namespace

bool HoldsNumberBeyondFigure(const SymScalar& expression)
{
    if (expression.IsNull())
        return false;
    SymScalar copy = expression;
    // Must come before the walk, which reads the numeric value of each constant part.
    copy.ReevaluateNumeric();
    NumberBeyondFigureFunctional walk;
    walk.Visit(copy);
    return walk.found;
}

void GetVariableSetFunctional::Visit(SymScalar& h)
{
    if (h.IsNull())
        return;
    Apply(h);
    (*h).ApplyFunctionalToOperands(*this);
}

void GetVariableSetFunctional::Apply(SymScalar& h)
{
    // The cast gives access to the name; the type id keeps out any other node type that derives
    // from RVVariable.
    if (const auto* variable = dynamic_cast<const RVVariable*>(&*h); variable && (*h).GetTypeId() == NodeType::Variable)
        names_.insert(variable->GetName().GetText());
}

SCGObject GetWeakItemEngineObject(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    return shared ? shared->GetEngineObject() : SCGObject();
}

SymExpression MakePointExpression(const SymExpression& x, const SymExpression& y)
{
    if (x.GetKind() != SymExpressionKind::Scalar || y.GetKind() != SymExpressionKind::Scalar)
        return SymExpression();
    return SymExpression(SymPoint(x.AsSymScalar(), y.AsSymScalar()));
}

bool SplitVectorExpression(const SymExpression& expression, SymScalar& x, SymScalar& y)
{
    const int kind = expression.GetKind();
    // Points are accepted too, as their coordinates are read through SymVector. Both outputs are
    // written only after the cast has succeeded.
    if (kind != SymExpressionKind::Vector && kind != SymExpressionKind::Point)
        return false;
    const auto* vector = dynamic_cast<const SymVector*>(expression.GetObject());
    if (vector == nullptr)
        return false;
    x = vector->GetX();
    y = vector->GetY();
    return true;
}

SymScalar CanonicalForm(const SymScalar& value)
{
    if (value.IsNull())
        return value;
    try {
        return value.Simplify();
    } catch (const AlgebraException&) {
        return value;
    }
}
