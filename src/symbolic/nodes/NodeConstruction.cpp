#include "symbolic/nodes/NodeConstruction.h"

#include <algorithm>

#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

// The flattened sum or product of a and b, made with its list at once when
// one of them is a node of the kind with no nested node of the kind (every
// canonical one): the other operand, then that node's operands in their
// order, which is the list Flatten makes. The tail is noted canonical when
// that node is marked. Other pairs are flattened by Flatten.
template <class Node>
RValue* MakeFlattened(const SymScalar& a, const SymScalar& b, int kind)
{
    const bool aNested = a.GetTypeId() == kind;
    const bool bNested = b.GetTypeId() == kind;
    if (aNested != bNested) {
        const SymScalar& nested = aNested ? a : b;
        const NaryRValue::OperandList& inner = static_cast<const NaryRValue&>(*nested).Operands();
        if (std::none_of(inner.begin(), inner.end(), [kind](const SymScalar& x) { return x.GetTypeId() == kind; })) {
            NaryRValue::OperandList list;
            list.reserve(inner.size() + 1);
            list.push_back(aNested ? b : a);
            list.insert(list.end(), inner.begin(), inner.end());
            auto* node = new Node(std::move(list));
            if (nested->IsMarkedCanonical())
                node->MarkCanonicalTail();
            return node;
        }
    }
    auto* node = new Node(a, b);
    node->Flatten();
    return node;
}

}  // namespace

RValue* MakeSumNode(const SymScalar& a, const SymScalar& b, bool flatten)
{
    if (flatten)
        return MakeFlattened<SumRValue>(a, b, NodeType::Sum);
    return new SumRValue(a, b);
}

RValue* MakeProductNode(const SymScalar& a, const SymScalar& b, bool flatten)
{
    if (flatten)
        return MakeFlattened<ProductRValue>(a, b, NodeType::Product);
    return new ProductRValue(a, b);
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
