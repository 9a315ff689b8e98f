// Name-keyed maps of the shared instances an engine keeps: one variable node
// per variable name, one function per function name. Consolidation makes
// every expression use these instances, and the engine's name spaces look
// names up in them.
#pragma once

#include <map>
#include <string>

#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalar.h"

// Text of an expression in the program's own syntax with 15 significant
// digits -> the first expression stored under that text. Entries are only
// added, never replaced or removed. One thread (the engine's).
class SymScalarLookupMap {
public:
    virtual ~SymScalarLookupMap() = default;

    // The expression's text, the key under which it is stored.
    static std::u16string KeyOf(const SymScalar& expression);

    // Stores the expression under its text; false, map unchanged, when the
    // text is already present.
    bool Add(const SymScalar& expression);
    // A copy of the stored expression and found = true; the integer 0 and
    // found = false when absent.
    SymScalar Find(const std::u16string& text, bool& found) const;
    bool Has(const std::u16string& text) const { return entries_.contains(text); }
    int GetCount() const noexcept { return static_cast<int>(entries_.size()); }

private:
    std::map<std::u16string, SymScalar> entries_;
};

// Function name text -> the engine's function of that name. Entries are
// only added. One thread (the engine's).
class SymFunctionLookupMap {
public:
    virtual ~SymFunctionLookupMap() = default;

    // SupplyDefaultBody, then stores the function under its name's text;
    // false, map unchanged, when the name is already present (the default
    // body has then still been given).
    bool Add(const SymFunction& function);
    // The stored function and found = true; the empty handle and false.
    SymFunction Find(const std::u16string& text, bool& found) const;
    bool Has(const std::u16string& text) const { return entries_.contains(text); }
    int GetCount() const noexcept { return static_cast<int>(entries_.size()); }

    // A generic function without a definition gets its default shape (the
    // wave for shape number 2, else the bump), indexed by the number of
    // functions already in the map, over its own shape bounds. Other
    // functions, and defined ones, are left alone.
    void SupplyDefaultBody(const SymFunction& function) const;

private:
    std::map<std::u16string, SymFunction> entries_;
};
