#include "symbolic/nodes/NodeConstruction.h"

#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

RValue* MakeSumNode(const SymScalar& a, const SymScalar& b, bool flatten)
{
    auto* node = new SumRValue(a, b);
    if (flatten) {
        node->Flatten();
        // One term and a canonical sum: the flattened list is the term, then
        // the sum's terms in their order.
        const bool aSum = a.GetTypeId() == NodeType::Sum;
        const bool bSum = b.GetTypeId() == NodeType::Sum;
        if (aSum != bSum && (aSum ? a : b)->IsMarkedCanonical())
            node->MarkCanonicalTail();
    }
    return node;
}

RValue* MakeProductNode(const SymScalar& a, const SymScalar& b, bool flatten)
{
    auto* node = new ProductRValue(a, b);
    if (flatten) {
        node->Flatten();
        // One factor and a canonical product: the flattened list is the
        // factor, then the product's factors in their order.
        const bool aProduct = a.GetTypeId() == NodeType::Product;
        const bool bProduct = b.GetTypeId() == NodeType::Product;
        if (aProduct != bProduct && (aProduct ? a : b)->IsMarkedCanonical())
            node->MarkCanonicalTail();
    }
    return node;
}

RValue* MakePowerNode(const SymScalar& base, const SymScalar& exponent) { return new PowerRValue(base, exponent); }

RValue* MakeFunctionNode(int typeId, const SymScalar& operand, bool degrees)
{
    switch (typeId) {
    case NodeType::Log:
        return new LogRValue(operand);
    case NodeType::Exp:
        return new ExpRValue(operand);
    case NodeType::Sin:
        return new SinRValue(operand, degrees);
    case NodeType::Cos:
        return new CosRValue(operand, degrees);
    case NodeType::Tan:
        return new TanRValue(operand, degrees);
    case NodeType::Sinh:
        return new SinhRValue(operand);
    case NodeType::Cosh:
        return new CoshRValue(operand);
    case NodeType::Tanh:
        return new TanhRValue(operand);
    case NodeType::ASin:
        return new ASinRValue(operand);
    case NodeType::ACos:
        return new ACosRValue(operand);
    case NodeType::ATan:
        return new ATanRValue(operand);
    case NodeType::ASinh:
        return new ASinhRValue(operand);
    case NodeType::ACosh:
        return new ACoshRValue(operand);
    case NodeType::ATanh:
        return new ATanhRValue(operand);
    case NodeType::Fabs:
        return new FabsRValue(operand);
    case NodeType::Signum:
        return new SignumRValue(operand);
    default:
        return nullptr;
    }
}

RValue* MakeATan2Node(const SymScalar& y, const SymScalar& x) { return new ATan2RValue(y, x); }
