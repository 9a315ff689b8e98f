// Consolidation of variables and functions by name.
#include "symbolic/algebra/ConsolidationFunctionals.h"

#include "symbolic/algebra/SymScalarLookupMap.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"

void VariableConsolidationFunctional::Apply(SymScalar& h)
{
    if (!h->IsVariableOrIntermediate())
        return;
    bool found = false;
    const SymScalar stored = map_.Find(SymScalarLookupMap::KeyOf(h), found);
    if (!found) {
        // The first instance met becomes the shared one, so h already holds the right node and
        // needs no replacement.
        map_.Add(h);
        return;
    }
    // The shared node learns a sign the incoming instance knows; a known
    // sign of its own is kept.
    if (stored->GetSignCode() == SignCode::Unknown && h->GetSignCode() != SignCode::Unknown)
        stored->SetSignCode(h->GetSignCode());
    // Rebinding comes last because the incoming node's sign code is read through h above. A sign
    // learned from a later instance also reaches the handles that were given the stored node
    // earlier.
    h = stored;
}

void FunctionDefinitionConsolidationFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::FunctionDefinition)
        return;
    const SymScalar head = static_cast<const FunctionDefinition&>(*h).Head();
    if (head.GetTypeId() != NodeType::FunctionApplication)
        return;
    const SymFunction& f = static_cast<const FunctionApplication&>(*head).GetFunction();
    if (f.IsNull())
        return;
    bool found = false;
    // Unlike the variable case, a name absent from the map is not added, and its definition is
    // handed to nothing.
    const SymFunction g = map_.Find(f->GetName().GetText(), found);
    if (found)
        g->SetDefinition(f->GetDefinition());
}

void FunctionConsolidationFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::FunctionApplication)
        return;
    // The node is changed through a reference and h keeps pointing to it, so other handles sharing
    // this application see the new function too.
    auto& application = static_cast<FunctionApplication&>(*h);
    const SymFunction& f = application.GetFunction();
    if (!f.IsNull())
        application.SetFunction(f->Consolidate(map_));
}
