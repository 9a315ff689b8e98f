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

class vxVariableContainer {
public:
    // The entry of the name; a shared empty variable when there is none.
    const vxVariable& GetVariable(const std::u16string& name) const;
    bool LookupVariable(const std::u16string& name, vxVariable& out) const;
    vxVariable& FindOrInsert(const std::u16string& name);
    // The engine's variables whose names have entries take the entries'
    // flags and values.
    void MergeInto(SymVariableArray& variables) const;
    // New engine variables get entries (range x/2 .. 2x, 2x .. x/2 or
    // 0 .. 1), known ones take the engine's value and flag, and entries the
    // engine no longer has go. Nothing without a document.
    void Refresh();

    std::u16string text;
    vxDoc* document = nullptr;
    std::map<std::u16string, vxVariable> entries;
};

class vxFunctionContainer {
public:
    const vxFunctionVariable& GetFunction(const std::u16string& name) const;
    bool LookupFunction(const std::u16string& name, vxFunctionVariable& out) const;
    vxFunctionVariable& FindOrInsert(const std::u16string& name);
    // The engine's functions are not listed by the facade yet: the entries
    // stay as the user and the snapshots set them.
    void Refresh() {}

    std::u16string text;
    vxDoc* document = nullptr;
    std::map<std::u16string, vxFunctionVariable> entries;
};
