// The binary expression reader on arbitrary bytes (clipboard data and
// figure files are outside input). A buffer either fails cleanly or reads
// into an expression that writes back into a buffer that reads again into
// the same bytes, and that prints when its printed form is small.
//
// Numeric evaluation and content MathML are left out (nested calculus
// values, and the exact powers a product's MathML simplifies, may
// legitimately take long), and so is printing when the tree, with its shared
// nodes counted each time they are met, is large: a few hundred bytes can
// describe a graph whose text is exponentially long.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "symbolic/core/SCBufObject.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NaryRValue.h"

namespace {

constexpr std::uint64_t kMaxPrintedNodes = 20000;

// Nodes met when the graph is walked as a tree, saturated at the cap.
std::uint64_t TreeSize(const RValue* node, std::unordered_map<const RValue*, std::uint64_t>& known)
{
    if (const auto found = known.find(node); found != known.end())
        return found->second;
    std::uint64_t size = 1;
    auto add = [&](const SymScalar& operand) {
        size = std::min(kMaxPrintedNodes + 1, size + TreeSize(operand.GetNode(), known));
    };
    if (const auto* fixed = dynamic_cast<const FixedArityRValue*>(node)) {
        for (const SymScalar& operand : fixed->Operands())
            add(operand);
    } else if (const auto* nary = dynamic_cast<const NaryRValue*>(node)) {
        for (const SymScalar& operand : nary->Operands())
            add(operand);
    }
    known[node] = size;
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SymExpression e;
    if (!e.ReadFromBuffer(data, size))
        return 0;
    if (e.GetKind() == SymExpressionKind::Scalar) {
        const SymScalar x = e.AsSymScalar();
        std::unordered_map<const RValue*, std::uint64_t> known;
        if (TreeSize(x.GetNode(), known) <= kMaxPrintedNodes) {
            (void)e.ToText(15);
            (void)x->ToMapleText(15);
        }
    }
    const RefHandle<SCBufObject> first = e.WriteToBuffer();
    if (!first)
        return 0;
    SymExpression again;
    if (!again.ReadFromBuffer(*first))
        std::abort();
    const RefHandle<SCBufObject> second = again.WriteToBuffer();
    if (!second || second->GetSize() != first->GetSize() ||
        std::memcmp(second->GetData(), first->GetData(), static_cast<std::size_t>(first->GetSize())) != 0)
        std::abort();
    return 0;
}
