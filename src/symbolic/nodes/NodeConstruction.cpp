#include "symbolic/nodes/NodeConstruction.h"

#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SinRValue.h"
#include "symbolic/nodes/SumRValue.h"

RValue* MakeSumNode(const SymScalar& a, const SymScalar& b, bool flatten)
{
    auto* node = new SumRValue(a, b);
    if (flatten)
        node->Flatten();
    return node;
}

RValue* MakeProductNode(const SymScalar& a, const SymScalar& b, bool flatten)
{
    auto* node = new ProductRValue(a, b);
    if (flatten)
        node->Flatten();
    return node;
}

RValue* MakePowerNode(const SymScalar& base, const SymScalar& exponent) { return new PowerRValue(base, exponent); }

RValue* MakeFunctionNode(int typeId, const SymScalar& operand, bool degrees)
{
    switch (typeId) {
    case NodeType::Sin:
        return new SinRValue(operand, degrees);
    default:
        // The other elementary functions join here with their classes.
        return nullptr;
    }
}

RValue* MakeATan2Node(const SymScalar&, const SymScalar&) { return nullptr; }
