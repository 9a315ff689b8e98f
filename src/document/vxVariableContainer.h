// The user's variables and function variables as the document keeps them
// beside the engine: what the user set for each name (value, flag, range and
// animation settings of a variable; the definition of a function) with a
// display style. The containers are applied to the engine, synchronised from
// it after each re-solve, and carried by files and undo snapshots.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/vxItem.h"
#include "numeric/SCReal.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymVariableArray.h"

class vxDoc;

// The engine's user functions by name, as the document fetches and hands
// them over.
using vxEngineFunctionArray = std::vector<std::pair<std::u16string, SymFunction>>;

class vxBaseVariable {
public:
    vxBaseVariable() = default;
    vxBaseVariable(const SCName& name, const SymScalar& value) : value(value), name(name) {}
    virtual ~vxBaseVariable() = default;

    // The value as a number in the style's number format (display kind 16).
    virtual std::u16string GetValueText() const;

    vxDisplayProperties style;
    SymScalar value;
    SCName name;
    bool stale = false;
};

class vxVariable : public vxBaseVariable {
public:
    vxVariable() = default;
    // Range 0 .. 2x for a value x above 0, 2x .. 0 below 0, 0 .. 1 at 0 and
    // for a value that is not finite.
    vxVariable(const SCName& name, const SymScalar& value, bool flag);

    std::u16string GetMinimumText() const;
    std::u16string GetMaximumText() const;
    // "+" when the flag is set, "-" otherwise.
    std::u16string GetFlagText() const { return flag ? u"+" : u"-"; }
    // The animation step: (maximum - minimum) / (divisor * 1000); 0 for a
    // divisor of 0 or less.
    double GetStep() const;

    SCReal minimum{0.0};
    SCReal maximum{1.0};
    std::int32_t animationMode = 0;
    std::int32_t stepsDivisor = 4;
    bool flag = false;
};

class vxFunctionVariable : public vxBaseVariable {
public:
    using vxBaseVariable::vxBaseVariable;

    // The definition applied to "X" as plain text; empty when the
    // definition is no function.
    std::u16string GetValueText() const override;
    // A function node becomes the definition as it is. Otherwise, with a
    // document, x is written as X, the engine's variables and functions are
    // taken in, and the definition becomes the function named by the
    // variable applied to X. False (nothing changed) without a document.
    bool SetDefinition(const SymScalar& expression, vxDoc* document);
    // The expression as the body, also when it is one application of a
    // function (g(x) = h(x) keeps applying h, so that it follows h and a
    // cycle through it shows).
    bool SetBody(const SymScalar& expression, vxDoc* document);
    // The definition's body at X; false when the definition is no function.
    bool GetBodyAtX(SymScalar& body) const;

    // The user's own definition (typed, or read from a figure): kept while
    // no object of the figure applies the function, since expressions may.
    bool defined = false;
};

class vxVariableBaseContainer {
public:
    virtual ~vxVariableBaseContainer() = default;
    virtual bool ApplyOne(const std::u16string& name) = 0;
    virtual void ApplyAll() = 0;
    virtual void SyncFromEngine() = 0;

    // The variables panel's own text for this container.
    std::u16string text;
    vxDoc* document = nullptr;
};

// The entries of a container by name (ordered by 16-bit code unit).
template <class Entry>
class vxNamedEntries : public vxVariableBaseContainer {
public:
    // The entry of the name; a shared empty entry, read-only, when there is
    // none. Never inserts.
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

    // Synchronises from the engine and drops the entries the engine no longer
    // has; the document is marked modified when anything changed. Nothing
    // without a document or before its engine exists (an absent engine would
    // drop every entry). True when anything changed.
    bool Refresh();

    std::map<std::u16string, Entry> entries;

protected:
    // Whether two entries differ in what the engine sets.
    virtual bool Differs(const Entry& before, const Entry& after) const = 0;
};

class vxVariableContainer : public vxNamedEntries<vxVariable> {
public:
    const vxVariable& GetVariable(const std::u16string& name) const { return Get(name); }
    bool LookupVariable(const std::u16string& name, vxVariable& out) const { return Lookup(name, out); }

    // Parses the text as the new value of the named variable and hands it to
    // the engine, as one step of the document. An unknown name, a text that
    // does not parse to a number, a value that is not finite, one the
    // figure cannot be constructed with and one that changes nothing (the
    // figure sets the value of a variable that is not locked) are refused
    // with the reason in message, and nothing changes.
    bool SetValue(const std::u16string& name, const std::u16string& text, std::u16string& message);

    // Hands the entry's value and flag to the engine; false without a
    // document or entry, and for a value that is not finite, which the
    // entry gives up for the engine's value.
    bool ApplyOne(const std::u16string& name) override;
    void ApplyAll() override;
    // New engine variables get entries (range from the engine's value:
    // x/2 .. 2x, 2x .. x/2, or 0 .. 1), known ones take the engine's value
    // and flag.
    void SyncFromEngine() override;
    // The engine's variables whose names have entries take the entries'
    // flags and values; the others stay as they are.
    void MergeInto(SymVariableArray& variables) const;
    // The entry of the name becomes `entry` and is handed to the engine
    // locked first, so that the figure follows its value even when it is
    // free, then with its own lock. False without such an entry.
    bool ApplyThroughLock(const std::u16string& name, const vxVariable& entry);

protected:
    bool Differs(const vxVariable& before, const vxVariable& after) const override;
};

// The free variable nodes of the expression (a scalar, or a point's or
// vector's coordinates) whose names are in `values` take those values.
void vxSetVariableValues(const SymExpression& expression, const std::map<std::u16string, SCReal>& values);

class vxFunctionContainer : public vxNamedEntries<vxFunctionVariable> {
public:
    const vxFunctionVariable& GetFunction(const std::u16string& name) const { return Get(name); }
    bool LookupFunction(const std::u16string& name, vxFunctionVariable& out) const { return Lookup(name, out); }

    // Hands the entry's definition to the engine; symbols new to the
    // function start at 0.7. False without a document, an entry or a
    // function definition.
    bool ApplyOne(const std::u16string& name) override;
    void ApplyAll() override;
    void SyncFromEngine() override;
    // Each engine function whose name has an entry with a function
    // definition takes that definition.
    void MergeInto(vxEngineFunctionArray& functions) const;
    // The typed value with every application of a function the user defined
    // applying that definition: a function the figure does not know yet
    // would otherwise start with a made-up shape.
    SymExpression WithDefinitions(const SymExpression& value) const;
    // The functions the user defined, by name, as values apply them: each
    // made from its body as a figure read back makes it, once per body (a
    // value typed and one read back are then the same value).
    std::map<std::u16string, SymFunction> DefinedFunctions() const;
    // Parses the text as the definition of the named function (in x or X),
    // stores it and hands it to the engine, as one step of the document. A
    // name that is no function name or is a variable's, a text that does not
    // parse, a definition that applies the function itself (also through
    // other functions), one the figure cannot be constructed with and one
    // that changes nothing are refused with the reason in message, and
    // nothing changes.
    bool Define(const std::u16string& name, const std::u16string& text, std::u16string& message);

protected:
    bool Differs(const vxFunctionVariable& before, const vxFunctionVariable& after) const override;

private:
    // By name: the body's text and the function made from it.
    mutable std::map<std::u16string, std::pair<std::u16string, SymFunction>> made_;
};

// Whether a walk from the start names along uses(name) (the names a name
// uses) reaches target: a definition or an expression that would use itself.
bool vxReachesName(const std::u16string& target, const std::set<std::u16string>& start,
                   const std::function<std::set<std::u16string>(const std::u16string&)>& uses);

// The value with every application of a function named in defined applying
// the function given there (the value itself when it applies none).
SymExpression vxApplyDefinedFunctions(const SymExpression& value, const std::map<std::u16string, SymFunction>& defined);
// The named functions the expression applies, by name.
std::map<std::u16string, SymFunction> vxAppliedFunctions(const SymScalar& expression);
// Whether an application in the value of a function named in defined holds
// another function than the one given there.
bool vxAppliesOtherFunctions(const SymExpression& value, const std::map<std::u16string, SymFunction>& defined);

// Range of a variable first seen in the engine with value x: x/2 .. 2x above
// 0, 2x .. x/2 below 0, 0 .. 1 at 0 and when x is not finite.
void vxEngineVariableRange(const SCReal& x, SCReal& minimum, SCReal& maximum);
