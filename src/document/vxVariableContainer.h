// STAND-IN: the least of the document's variable and function containers
// that the document core needs until the real ones land: what the user set
// for each variable (value, flag, range) and each function variable
// (definition), kept beside the engine, synchronised from it after each
// re-solve and carried by the undo snapshots.
#pragma once

#include <map>
#include <string>

#include "document/vxItem.h"
#include "numeric/SCReal.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymVariableArray.h"

class vxDoc;

class vxBaseVariable {
public:
    vxBaseVariable() = default;
    vxBaseVariable(const SCName& name, const SymScalar& value) : value(value), name(name) {}
    virtual ~vxBaseVariable() = default;

    vxDisplayProperties style;
    SymScalar value;
    SCName name;
    bool stale = false;
};

class vxVariable : public vxBaseVariable {
public:
    vxVariable() = default;
    // Range 0 .. 2x for a value x above 0, 2x .. 0 below 0, 0 .. 1 at 0.
    vxVariable(const SCName& name, const SymScalar& value, bool flag);

    SCReal minimum{0.0};
    SCReal maximum{1.0};
    std::int32_t animationMode = 0;
    std::int32_t stepsDivisor = 4;
    bool flag = false;
};

class vxFunctionVariable : public vxBaseVariable {
public:
    using vxBaseVariable::vxBaseVariable;
};

// The entries of a container by name (ordered by code unit), with the
// container's text and its document.
template <class Entry>
class vxNamedEntries {
public:
    // The entry of the name; a shared empty entry when there is none.
    const Entry& Get(const std::u16string& name) const
    {
        static const Entry empty;
        const auto it = entries.find(name);
        return it == entries.end() ? empty : it->second;
    }
    bool Lookup(const std::u16string& name, Entry& out) const
    {
        const auto it = entries.find(name);
        if (it == entries.end())
            return false;
        out = it->second;
        return true;
    }
    Entry& FindOrInsert(const std::u16string& name) { return entries[name]; }

    std::u16string text;
    vxDoc* document = nullptr;
    std::map<std::u16string, Entry> entries;
};

class vxVariableContainer : public vxNamedEntries<vxVariable> {
public:
    const vxVariable& GetVariable(const std::u16string& name) const { return Get(name); }
    bool LookupVariable(const std::u16string& name, vxVariable& out) const { return Lookup(name, out); }
    // The engine's variables whose names have entries take the entries'
    // flags and values.
    void MergeInto(SymVariableArray& variables) const;
    // New engine variables get entries (range x/2 .. 2x, 2x .. x/2 or
    // 0 .. 1), known ones take the engine's value and flag, and entries the
    // engine no longer has go. Nothing without a document.
    void Refresh();
};

class vxFunctionContainer : public vxNamedEntries<vxFunctionVariable> {
public:
    const vxFunctionVariable& GetFunction(const std::u16string& name) const { return Get(name); }
    bool LookupFunction(const std::u16string& name, vxFunctionVariable& out) const { return Lookup(name, out); }
    // The engine's functions are not listed by the facade yet: the entries
    // stay as the user and the snapshots set them.
    void Refresh() {}
};
