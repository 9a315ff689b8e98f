// Symbolic functions: values that can be applied to an argument expression.
// A function defined by a body in one variable (f(x) = x^2 + 1), a named
// function without a known body (a generic function, shown with a default
// shape until the user defines it), or the derivative of another function.
// Functions are shared through SymFunction handles; FunctionApplication
// nodes apply them and FunctionDefinition nodes define them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/SCReal.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymScalar.h"

class SCReadFile;
class SCWriteFile;
class SymBaseFunction;
class SymFunctionLookupMap;

// Counted handle of a shared function, possibly empty. Copies share the
// function; the last release deletes it.
//
// Thread contract: like expression nodes, a function and its handles belong
// to one thread at a time and cross threads only in binary form.
class SymFunction {
public:
    SymFunction() noexcept = default;
    // Takes a reference to the function (null gives the empty handle).
    explicit SymFunction(SymBaseFunction* function) noexcept;
    SymFunction(const SymFunction& other) noexcept;
    SymFunction(SymFunction&& other) noexcept;
    SymFunction& operator=(const SymFunction& other) noexcept;
    SymFunction& operator=(SymFunction&& other) noexcept;
    ~SymFunction();

    SymBaseFunction* Get() const noexcept { return function_; }
    SymBaseFunction* operator->() const noexcept { return function_; }
    bool IsNull() const noexcept { return function_ == nullptr; }

    // The held function's content MathML; empty for the empty handle.
    std::u16string ToContentMathML() const;

    // Binary form: int32 kind (0 for the empty handle), then the function's
    // fields.
    void Write(SCWriteFile& file) const;
    // Kind 0 reads as the empty handle; 1, 3 and 4 make a function of that
    // kind that reads its fields; any other kind fails the read.
    void Read(SCReadFile& file);

private:
    void Release() noexcept;

    SymBaseFunction* function_ = nullptr;
};

// Base of the function family. Kinds: 1 body, 3 generic, 4 derivative.
// Three-way comparisons answer 0 equal, 1 this after, 2 this before.
class SymBaseFunction {
public:
    static constexpr int BodyKind = 1;
    static constexpr int GenericKind = 3;
    static constexpr int DerivativeKind = 4;

    SymBaseFunction() = default;
    SymBaseFunction(const SymBaseFunction&) = delete;
    SymBaseFunction& operator=(const SymBaseFunction&) = delete;
    virtual ~SymBaseFunction() = default;

    // --- reference count (used by SymFunction) ---
    void AddReference() noexcept { ++refCount_; }
    // Deletes the function when this was the last reference.
    void ReleaseReference() noexcept
    {
        if (refCount_ < 2)
            delete this;
        else
            --refCount_;
    }
    std::int32_t GetRefCount() const noexcept { return refCount_; }

    // Replaces the shared expressions the function holds by private copies.
    virtual void MakeUnique() = 0;
    // A new function of the same kind (see each class for what it shares).
    virtual SymFunction Clone() const = 0;
    virtual void Read(SCReadFile& file) = 0;
    virtual void Write(SCWriteFile& file) const = 0;
    virtual int GetKind() const = 0;
    // The function applied to the argument.
    virtual SymScalar ApplyToArgument(const SymScalar& argument) const = 0;
    // The numeric value at x.
    virtual SCReal EvaluateAt(SCReal x) const = 0;
    // The derivative function.
    virtual SymFunction Derivative() const = 0;
    // Empty name by default.
    virtual SCName GetName() const;
    // Identifier for program text; the name's text by default.
    virtual std::u16string GetCodeName() const;
    // By kind (a lower kind comes first); the classes refine equal kinds.
    virtual int Compare(const SymBaseFunction& other) const;
    // The function this one currently stands for; itself by default.
    virtual SymFunction GetDefinition() const;
    virtual std::int32_t GetDefinitionCount() const;  // 0
    // Generic functions take the definition and return 1; others ignore it
    // and return 0.
    virtual int SetDefinition(const SymFunction& definition);
    virtual std::u16string ToText() const;            // empty
    // The name as an empty element.
    virtual std::u16string ToContentMathML() const;
    // The name's text.
    virtual std::u16string GetDisplayName() const;

    // The map's instance of this function: a generic function gives the
    // function stored under its name, or stores itself and gives itself; a
    // derivative gives the derivative of its consolidated function; others
    // give themselves. Defined by the algebra library
    // (symbolic/algebra/SymScalarLookupMap.cpp); the nodes never call it.
    SymFunction Consolidate(SymFunctionLookupMap& map) const;

protected:
    // A handle on this function.
    SymFunction Self() const { return SymFunction(const_cast<SymBaseFunction*>(this)); }

private:
    std::int32_t refCount_ = 0;
};

// A function given by a body expression in one argument variable.
class SymFunctionBody : public SymBaseFunction {
public:
    // The integer 0 as body and argument.
    SymFunctionBody();
    SymFunctionBody(const SymScalar& body, const SymScalar& argument);
    static SymFunction ConstructParts(const SymScalar& body, const SymScalar& argument)
    {
        return SymFunction(new SymFunctionBody(body, argument));
    }

    const SymScalar& GetBody() const noexcept { return body_; }
    const SymScalar& GetArgument() const noexcept { return argument_; }

    // The argument, then the body.
    void MakeUnique() override;
    // Shares body and argument.
    SymFunction Clone() const override;
    // Body, then argument.
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    int GetKind() const override { return BodyKind; }
    // The body with the argument variable replaced by the argument.
    SymScalar ApplyToArgument(const SymScalar& argument) const override;
    // The body's value with the argument variable taken as x.
    SCReal EvaluateAt(SCReal x) const override;
    // A new body function whose body is the simplified derivative of this
    // body by the argument variable.
    SymFunction Derivative() const override;
    // Same kind: canonical order of the bodies.
    int Compare(const SymBaseFunction& other) const override;
    // The body's own text with 15 digits.
    std::u16string ToText() const override;

private:
    SymScalar body_;
    SymScalar argument_;
};

// Shape of the curve a generic function shows until it is defined: shape
// number 2 is the wave, anything else the bump; the bounds are the region
// the curve is drawn for.
struct GenericShapeSettings {
    std::int32_t shapeNumber = 0;
    SCReal xLow = -6.0;
    SCReal xHigh = 6.0;
    SCReal yLow = 0.0;
    SCReal yHigh = 5.0;
};

// A named function. Until the user defines it, its definition is a default
// shape; SetDefinition replaces it and counts the definitions made.
class SymGenericFunction : public SymBaseFunction {
public:
    // Empty name, no definition.
    SymGenericFunction() = default;
    SymGenericFunction(const SCName& name, const SymFunction& definition, bool defined);
    static SymFunction ConstructNamed(const SCName& name, const SymFunction& definition, bool defined)
    {
        return SymFunction(new SymGenericFunction(name, definition, defined));
    }

    bool IsDefined() const noexcept { return defined_; }
    const GenericShapeSettings& GetShapeSettings() const noexcept { return shape_; }
    void SetShapeSettings(const GenericShapeSettings& shape) { shape_ = shape; }

    // Forwarded to the definition.
    void MakeUnique() override;
    // Same name, definition and defined flag; fresh shape settings and count.
    SymFunction Clone() const override;
    // Name, definition (kind and fields), int32 defined flag (1 or 0).
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    int GetKind() const override { return GenericKind; }
    // An application node of this function to the argument.
    SymScalar ApplyToArgument(const SymScalar& argument) const override;
    // The definition's value; indeterminate without a definition.
    SCReal EvaluateAt(SCReal x) const override;
    // A new derivative function of this function.
    SymFunction Derivative() const override;
    SCName GetName() const override { return name_; }
    // Same kind: the order of the names.
    int Compare(const SymBaseFunction& other) const override;
    SymFunction GetDefinition() const override { return definition_; }
    std::int32_t GetDefinitionCount() const override { return definitionCount_; }
    // Takes the definition, counts it and sets the defined flag; returns 1.
    // A definition that applies this function itself (by name, also through
    // derivatives) would make every evaluation and derivative recurse without
    // end: it is refused, nothing changes, and the result is 0.
    int SetDefinition(const SymFunction& definition) override;
    std::u16string ToText() const override;
    // "<fn><ci>" name "</ci></fn>".
    std::u16string ToContentMathML() const override;
    std::u16string GetElementName() const { return u"fn"; }

private:
    SCName name_;
    SymFunction definition_;
    bool defined_ = false;
    std::int32_t definitionCount_ = 0;
    GenericShapeSettings shape_;
};

// The derivative of another function. It caches the derivative of that
// function's definition and renews the cache when the function has been
// redefined since (its definition count changed).
class SymDerivativeFunction : public SymBaseFunction {
public:
    // No function; used by the reader.
    SymDerivativeFunction() = default;
    // Holds f and caches the derivative of f's definition.
    static SymFunction ConstructOf(const SymFunction& f);

    const SymFunction& GetFunction() const noexcept { return function_; }

    // Forwarded to the differentiated function.
    void MakeUnique() override;
    // A new derivative of the same function.
    SymFunction Clone() const override;
    // The differentiated function; the cache is renewed on first use.
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    int GetKind() const override { return DerivativeKind; }
    // An application node of this function to the argument.
    SymScalar ApplyToArgument(const SymScalar& argument) const override;
    // The value of the cached derivative; indeterminate when there is none.
    SCReal EvaluateAt(SCReal x) const override;
    SymFunction Derivative() const override;
    // The function's name followed by "'".
    SCName GetName() const override;
    // "D_" followed by the function's code name.
    std::u16string GetCodeName() const override;
    // Same kind: the order of the differentiated functions.
    int Compare(const SymBaseFunction& other) const override;
    // The cached derivative, renewed first when stale.
    SymFunction GetDefinition() const override;
    // The count stored with the cache (renewed first when stale).
    std::int32_t GetDefinitionCount() const override;
    std::u16string ToText() const override { return {}; }
    // "apply" around the empty "diff" element and the function's MathML.
    std::u16string ToContentMathML() const override;
    // "D(" + the function's display name + ")".
    std::u16string GetDisplayName() const override;
    std::u16string GetElementName() const { return u"diff"; }

private:
    // No cache made yet (after reading): the next use makes it.
    static constexpr std::int32_t kUnsetCacheStamp = -2;

    void RenewCache() const;

    SymFunction function_;
    mutable SymFunction cache_;
    mutable std::int32_t cacheStamp_ = 0;
};

// Sets the shape settings of the generic function that the node applies
// (nothing for any other node).
void SetGenericShapeSettings(const SymScalar& node, const GenericShapeSettings& settings);

// Default shapes of a generic function called name, for the index n and the
// bounds of the region shown: a body in the variable "X" with parameter
// variables named by the function's name with one-letter subscripts.
SymFunction MakeDefaultBumpShape(std::u16string_view name, int n, SCReal xLow, SCReal xHigh, SCReal yLow,
                                 SCReal yHigh);
SymFunction MakeDefaultWaveShape(std::u16string_view name, int n, SCReal xLow, SCReal xHigh, SCReal yLow,
                                 SCReal yHigh);

// True when the expression applies the function of that name, or a
// derivative of it, anywhere (inside intermediate-variable definitions too).
bool AppliesFunctionNamed(const SymScalar& expression, const SCName& name);
