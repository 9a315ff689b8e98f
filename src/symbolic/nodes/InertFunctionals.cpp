// Wrapping and unwrapping of inert marks.
#include "symbolic/nodes/InertFunctionals.h"

#include "symbolic/nodes/InertRValue.h"

namespace {

thread_local std::int32_t lastInertTag = 0;

bool IsInert(const SymScalar& h) { return h.GetTypeId() == NodeType::Inert; }

}  // namespace

std::int32_t NextInertTag() noexcept
{
    // Adding in unsigned arithmetic avoids signed overflow. The first tag of a thread is 1, which
    // keeps it apart from the default tag 0 of InertRValue.
    lastInertTag = static_cast<std::int32_t>(static_cast<std::uint32_t>(lastInertTag) + 1u);
    return lastInertTag;
}

void MakeInertFunctional::Apply(SymScalar& h)
{
    const int kind = h.GetTypeId();
    const bool wrap = (kind == NodeType::Power && !h->IsPolynomialComposite()) || kind == NodeType::Real ||
                      kind == NodeType::Fabs || kind == NodeType::Indeterminate;
    if (wrap)
        h = SymScalar(new InertRValue(h, tag_), h.GetValue());
}

void MakeInertFunctional::Visit(SymScalar& h)
{
    Apply(h);
    // This also stops at wrappers of other passes, so their contents are never marked.
    if (IsInert(h))
        return;
    const SymScalar keep = h;
    if (keep->IsPolynomialComposite())
        keep->ApplyFunctionalToOperands(*this);
}

void RemoveInertFunctional::Apply(SymScalar& h)
{
    if (IsInert(h) && static_cast<const InertRValue&>(*h).GetTag() == tag_)
        h = h->GetFirstOperand();
}

void RemoveInertFunctional::Visit(SymScalar& h)
{
    // No wrapper is entered, matching MakeInertFunctional::Visit: nothing below one can carry this
    // pass's tag from that walk.
    if (IsInert(h)) {
        Apply(h);
        return;
    }
    const SymScalar keep = h;
    if (keep->IsPolynomialComposite())
        keep->ApplyFunctionalToOperands(*this);
}
