// The name-keyed maps of shared variables and functions, and the
// consolidation of a function with the map.
#include "symbolic/algebra/SymScalarLookupMap.h"

// ---------------------------------------------------------------------------
// SymScalarLookupMap

std::u16string SymScalarLookupMap::KeyOf(const SymScalar& expression)
{
    // Expressions that print alike share one key, so two numbers that differ only past the printed
    // digits count as the same entry and the first one stored wins.
    return expression.ToLinearText(kDefaultTextOptions);
}

bool SymScalarLookupMap::Add(const SymScalar& expression)
{
    return entries_.try_emplace(KeyOf(expression), expression).second;
}

SymScalar SymScalarLookupMap::Find(const std::u16string& text, bool& found) const
{
    const auto entry = entries_.find(text);
    found = entry != entries_.end();
    // The 0 returned on a miss can also be a stored value, so callers must test found and not the
    // result.
    return found ? entry->second : SymScalar::ConstructInt(0);
}

// ---------------------------------------------------------------------------
// SymFunctionLookupMap

bool SymFunctionLookupMap::Add(const SymFunction& function)
{
    // Runs before the insertion, so the count used as the shape index does not include this
    // function: the first one added to an empty map gets index 0, the next new name index 1.
    SupplyDefaultBody(function);
    return entries_.try_emplace(function->GetName().GetText(), function).second;
}

SymFunction SymFunctionLookupMap::Find(const std::u16string& text, bool& found) const
{
    const auto entry = entries_.find(text);
    found = entry != entries_.end();
    return found ? entry->second : SymFunction();
}

void SymFunctionLookupMap::SupplyDefaultBody(const SymFunction& function) const
{
    // The kind test is what makes the downcast below valid.
    if (function.IsNull() || function->GetKind() != SymBaseFunction::GenericKind)
        return;
    auto& generic = static_cast<SymGenericFunction&>(*function.Get());
    // An existing definition is never overwritten, so passing the same function again leaves its
    // body as it is.
    if (generic.IsDefined())
        return;
    const GenericShapeSettings shape = generic.GetShapeSettings();
    const std::u16string name = generic.GetName().GetText();
    const int n = GetCount();
    const SymFunction body = shape.shapeNumber == 2
                                 ? MakeDefaultWaveShape(name, n, shape.xLow, shape.xHigh, shape.yLow, shape.yHigh)
                                 : MakeDefaultBumpShape(name, n, shape.xLow, shape.xHigh, shape.yLow, shape.yHigh);
    generic.SetDefinition(body);
}

// ---------------------------------------------------------------------------
// SymBaseFunction::Consolidate (declared with the functions; the nodes never
// call it)

SymFunction SymBaseFunction::Consolidate(SymFunctionLookupMap& map) const
{
    switch (GetKind()) {
    case GenericKind: {
        bool found = false;
        SymFunction stored = map.Find(GetName().GetText(), found);
        // The name alone decides: a function with the same name but another body is replaced by
        // the stored one.
        if (found)
            return stored;
        const SymFunction self = Self();
        // Add may also give this function its default body before storing it.
        map.Add(self);
        return self;
    }
    case DerivativeKind: {
        const SymFunction& inner = static_cast<const SymDerivativeFunction&>(*this).GetFunction();
        if (inner.IsNull())
            return Self();
        // Recurses through nested derivatives. For f'' the inner f' is consolidated first, which
        // in turn looks up f; if the map holds another f, a new f' comes back and f'' is rebuilt
        // over it.
        const SymFunction consolidated = inner->Consolidate(map);
        // The same inner function: this derivative already differentiates it.
        if (consolidated.Get() == inner.Get())
            return Self();
        return SymDerivativeFunction::ConstructOf(consolidated);
    }
    // Other kinds are returned as they are and are not entered in the map.
    default:
        return Self();
    }
}
