// Symbolic congruence objects.
#include "engine/symobjects/SymGCongruence.h"

#include "engine/graph/StepChoice.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymConstructionClasses.h"

namespace {

// Builds the vertices that state two segments are congruent, and supplies the edges, steps and
// copies they need. NewSymCongruence picks the form: three points when the segments share an end,
// four otherwise. The two classes hand their step requests to common templates, and copying
// replicates both segments before a new vertex is built over them.
gpoint* OtherEnd(const gsegment& s, const gpoint* o) { return s.start.Get() == o ? s.end.Get() : s.start.Get(); }

SCGObject LinkDistance(gobject* end, gobject* vertex)
{
    // A link, not a distance the user gave: it takes no part in the variables.
    return SCGObject(new SymDistance(end, vertex, false));
}

// A template lets both vertex classes share this code while k keeps its concrete type for
// GetContext and G. The out and make arguments pass through unchanged.
template <class Vertex>
bool EndpointStep(const Vertex& k, std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2,
                  gobject* anchor, gobject* length)
{
    return step_choice::Make<SymConstructCongruenceEndpoint>(out, make, k.GetContext(), l1, l2, anchor, length,
                                                             step_choice::G(&k));
}

template <class Vertex>
bool MidpointStep(const Vertex& k, std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b)
{
    return step_choice::Make<SymConstructCongruenceMidpoint>(out, make, k.GetContext(), a, b, step_choice::G(&k));
}

// The copies of both segments; false when one is not copied.
bool CopySegments(const RefHandle<gsegment>* segments, gob_list& copy, gsegment*& first, gsegment*& second)
{
    // Both segments are replicated before either result is tested, so the second is attempted even
    // when the first gives null.
    first = static_cast<gsegment*>(segments[0]->ReplicateInto(copy));
    second = static_cast<gsegment*>(segments[1]->ReplicateInto(copy));
    return first != nullptr && second != nullptr;
}

}  // namespace

// The base receives the shared point, then the far ends in segment order: AO and OB with o = O
// give O, A, B. OtherEnd reads the arguments because the segments member is not filled until the
// body runs. It also expects o to be an end of both segments; for any other point it would return
// the start.
SymGCongruence3::SymGCongruence3(SolvingContext* context, gsegment* first, gsegment* second, gpoint* o)
    : gcongruence3(o, OtherEnd(*first, o), OtherEnd(*second, o)), SymGCongruence(context)
{
    segments[0] = RefHandle<gsegment>(first);
    segments[1] = RefHandle<gsegment>(second);
}

void SymGCongruence3::PropagateSelection()
{
    // The flag is only ever set here; nothing in this method clears it when a segment loses its
    // selection.
    if (segments[0]->IsSelectedOrByEnds() && segments[1]->IsSelectedOrByEnds())
        SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

SCGObject SymGCongruence3::NewLinkDistance(gobject* end) { return LinkDistance(end, this); }

SCGObject SymGCongruence3::NewLinkIncidence(gobject* end) { return SCGObject(new SymIncidence(end, this)); }

bool SymGCongruence3::MakeEndpointStep(std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2,
                                       gobject* anchor, gobject* length) const
{
    return EndpointStep(*this, out, make, l1, l2, anchor, length);
}

bool SymGCongruence3::MakeMidpointStep(std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b) const
{
    return MidpointStep(*this, out, make, a, b);
}

SCGObject SymGCongruence3::NewCopy(gob_list& copy) const
{
    gsegment *first = nullptr, *second = nullptr;
    if (!CopySegments(segments, copy, first, second))
        return SCGObject();
    // The shared point is looked up on the copied segments, so the new vertex refers to their end
    // and not to the original's.
    gpoint* o = first->CommonEndpoint(*second);
    // Copies that share no end give an empty handle; there is no fall back to the four-point form.
    return o != nullptr ? SCGObject(new SymGCongruence3(GetContext(), first, second, o)) : SCGObject();
}

// The segments are held by the numeric base here, unlike in the three-point class, which keeps its
// own array.
SymGCongruence4::SymGCongruence4(SolvingContext* context, gsegment* first, gsegment* second)
    : gcongruence4(first, second), SymGCongruence(context)
{
}

SCGObject SymGCongruence4::NewLinkDistance(gobject* end) { return LinkDistance(end, this); }

SCGObject SymGCongruence4::NewCopy(gob_list& copy) const
{
    gsegment *first = nullptr, *second = nullptr;
    if (!CopySegments(segments, copy, first, second))
        return SCGObject();
    // The form is kept as it is: the copies are not tested for a common end.
    return SCGObject(new SymGCongruence4(GetContext(), first, second));
}

bool SymGCongruence4::MakeEndpointStep(std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2,
                                       gobject* anchor, gobject* length) const
{
    return EndpointStep(*this, out, make, l1, l2, anchor, length);
}

bool SymGCongruence4::MakeMidpointStep(std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b) const
{
    return MidpointStep(*this, out, make, a, b);
}

SCGObject NewSymCongruence(SolvingContext* context, gsegment* first, gsegment* second)
{
    // This test must come first, because the next step calls through first and dereferences
    // second.
    if (first == nullptr || second == nullptr)
        return SCGObject();
    // For AB and CB the common end is B, so the vertex is built over B, A and C.
    if (gpoint* o = first->CommonEndpoint(*second))
        return SCGObject(new SymGCongruence3(context, first, second, o));
    return SCGObject(new SymGCongruence4(context, first, second));
}
