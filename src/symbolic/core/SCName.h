// Names of variables, engine parameters and measured quantities: plain and
// subscripted names, derivative names and numbered members of a family, with
// their text for every output target and their binary form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AbstractName;
class MUIObjectHandle;

// Value handle of one name. It always holds a name (the default is an empty
// StringName) and owns it alone: copying clones the name. A moved-from SCName
// may only be assigned or destroyed. A plain value, safe to use on any thread
// that owns it.
class SCName {
public:
    // An empty StringName.
    SCName();
    explicit SCName(std::unique_ptr<AbstractName> name);
    SCName(const SCName& other);
    SCName(SCName&& other) noexcept;
    SCName& operator=(const SCName& other);
    SCName& operator=(SCName&& other) noexcept;
    ~SCName();

    // A SubscriptName when SplitSubscriptText splits the text, else a StringName.
    static SCName ConstructText(std::u16string_view text);
    static SCName ConstructSubscript(std::u16string_view name, std::u16string_view subscript);
    static SCName ConstructFromAbstractName(std::unique_ptr<AbstractName> name);

    const AbstractName& Get() const noexcept { return *name_; }
    AbstractName& Get() noexcept { return *name_; }
    const AbstractName* operator->() const noexcept { return name_.get(); }
    AbstractName* operator->() noexcept { return name_.get(); }

    std::u16string GetText() const;
    // The part placed inside a content MathML "ci" element, escaped for XML.
    std::u16string ToMathMLText() const;
    SCName CreatePrimed() const;
    // The typeset layout: a text, a subscript or a derivative fraction.
    // Defined with the layout objects (symbolic/layout/NameLayout.cpp); a
    // program that calls it links pl_symlayout. The core itself never does.
    MUIObjectHandle CreateLayout() const;
    // 0 equal, 1 this after, 2 this before (a total order).
    int Compare(const SCName& other) const;
    bool Equals(const SCName& other) const { return Compare(other) == 0; }

    // Binary expression format: int32 kind, then the kind's fields (strings as
    // int32 count plus 16-bit units, nested names recursively, int32 index).
    // Writer needs WriteInt32(std::int32_t) and WriteString(std::u16string_view).
    template <class Writer>
    void Write(Writer& writer) const;
    // Reader needs ReadInt32() and ReadString() (returning a std::u16string).
    // An unknown kind reads as a StringName. Returns false, leaving an empty
    // StringName, when names nest deeper than MaxReadDepth.
    template <class Reader>
    bool Read(Reader& reader);

    static constexpr int MaxReadDepth = 64;

private:
    template <class Reader>
    static std::unique_ptr<AbstractName> ReadName(Reader& reader, int depth);

    std::unique_ptr<AbstractName> name_;
};

// Splits "x[12]" into "x" and "12" (text after "]" dropped), or else "x_12"
// into "x" and "12" at the first "_", so that the own syntax of a subscripted
// name reads back as the same name. Fails (leaving the outputs alone) for an
// empty name or subscript: "x[]", "[1]", "_1", "x_" stay plain names.
bool SplitSubscriptText(std::u16string_view text, std::u16string& name, std::u16string& subscript);

// The name text as a reader sees it in plain text (window titles, lists,
// table headers): a subscript written in subscript characters, "z[1]" and
// "z_1" as "z₁", as the figure typesets it. A subscript with a character
// that has no subscript form, and a text that is no subscripted name, stay
// as they are.
std::u16string NameDisplayText(std::u16string_view text);

// Base of the kinds of names. Every operation returns a new object or text;
// only RenameVariable and the read path change a name.
class AbstractName {
public:
    static constexpr std::int32_t StringKind = 0;
    static constexpr std::int32_t SubscriptKind = 1;
    static constexpr std::int32_t DerivativeKind = 2;
    static constexpr std::int32_t SecondDerivativeKind = 3;
    static constexpr std::int32_t IndexedKind = 4;

    virtual ~AbstractName() = default;

    // Plain text.
    virtual std::u16string GetText() const = 0;
    // Identifiers for the algebra systems; indexed selects x[1] (or the
    // system's indexed form) over a flat identifier such as x_1. Greek
    // letters go through the system's converter (not for Mathematica and
    // TI-Nspire). By default the plain text, converted.
    virtual std::u16string ToMapleText(bool indexed) const;
    virtual std::u16string ToMathematicaText(bool indexed) const;
    virtual std::u16string ToMuPADText(bool indexed) const;
    virtual std::u16string ToDeriveText(bool indexed) const;
    virtual std::u16string ToMaximaText(bool indexed) const;
    virtual std::u16string ToNspireText(bool indexed) const;
    // Identifier for Java, JavaScript and ActionScript.
    virtual std::u16string ToJavaText() const;
    // Identifier for C-like languages.
    virtual std::u16string ToCText() const;
    // Text in the program's own expression syntax; by default the plain text.
    virtual std::u16string ToSyntaxText() const;
    virtual std::int32_t GetKind() const = 0;
    virtual std::u16string ToMathMLText() const;
    // True only for a SubscriptName, which gives its two parts.
    virtual bool SplitSubscript(std::u16string& name, std::u16string& subscript) const;
    // New name with "'" appended; by default a StringName of the plain text.
    virtual std::unique_ptr<AbstractName> CreatePrimed() const;
    virtual std::unique_ptr<AbstractName> Clone() const = 0;
    // 0 equal, 1 this after, 2 this before: by kind, then by the fields.
    int Compare(const AbstractName& other) const;
    // Replaces parts equal to oldName by newName; true when something changed.
    virtual bool RenameVariable(const SCName& oldName, const SCName& newName);
    // Name of the derivative of this name by the variable; by default a
    // DerivativeName of a copy of this name.
    virtual std::unique_ptr<AbstractName> CreateDerivativeName(const SCName& variable) const;

protected:
    // Same-kind comparison of the fields (other has this kind).
    virtual int CompareSameKind(const AbstractName& other) const = 0;
};

class StringName : public AbstractName {
public:
    explicit StringName(std::u16string name = {}) : name_(std::move(name)) {}

    const std::u16string& GetName() const noexcept { return name_; }

    std::u16string GetText() const override { return name_; }
    std::int32_t GetKind() const override { return StringKind; }
    std::unique_ptr<AbstractName> Clone() const override;

protected:
    int CompareSameKind(const AbstractName& other) const override;

private:
    std::u16string name_;
};

class SubscriptName : public StringName {
public:
    SubscriptName(std::u16string name, std::u16string subscript)
        : StringName(std::move(name)), subscript_(std::move(subscript)) {}

    const std::u16string& GetSubscript() const noexcept { return subscript_; }

    std::u16string GetText() const override;
    std::u16string ToMapleText(bool indexed) const override;
    std::u16string ToMathematicaText(bool indexed) const override;
    std::u16string ToMuPADText(bool indexed) const override;
    std::u16string ToDeriveText(bool indexed) const override;
    std::u16string ToMaximaText(bool indexed) const override;
    std::u16string ToNspireText(bool indexed) const override;
    std::u16string ToJavaText() const override;
    std::u16string ToCText() const override;
    std::u16string ToSyntaxText() const override;
    std::int32_t GetKind() const override { return SubscriptKind; }
    std::u16string ToMathMLText() const override;
    bool SplitSubscript(std::u16string& name, std::u16string& subscript) const override;
    std::unique_ptr<AbstractName> CreatePrimed() const override;
    std::unique_ptr<AbstractName> Clone() const override;

protected:
    int CompareSameKind(const AbstractName& other) const override;

private:
    std::u16string subscript_;
};

// The first derivative of a function name by a variable name: "D_f_x".
class DerivativeName : public AbstractName {
public:
    DerivativeName(SCName function, SCName variable)
        : function_(std::move(function)), variable_(std::move(variable)) {}

    const SCName& GetFunction() const noexcept { return function_; }
    const SCName& GetVariable() const noexcept { return variable_; }

    std::u16string GetText() const override;
    std::int32_t GetKind() const override { return DerivativeKind; }
    std::unique_ptr<AbstractName> Clone() const override;
    bool RenameVariable(const SCName& oldName, const SCName& newName) override;
    std::unique_ptr<AbstractName> CreateDerivativeName(const SCName& variable) const override;

protected:
    int CompareSameKind(const AbstractName& other) const override;

private:
    SCName function_;
    SCName variable_;
};

// The second derivative of a function name by two variable names: "D2_f_x_y".
class SecondDerivativeName : public AbstractName {
public:
    SecondDerivativeName(SCName function, SCName first, SCName second)
        : function_(std::move(function)), first_(std::move(first)), second_(std::move(second)) {}

    const SCName& GetFunction() const noexcept { return function_; }
    const SCName& GetFirstVariable() const noexcept { return first_; }
    const SCName& GetSecondVariable() const noexcept { return second_; }

    std::u16string GetText() const override;
    std::int32_t GetKind() const override { return SecondDerivativeKind; }
    std::unique_ptr<AbstractName> Clone() const override;
    bool RenameVariable(const SCName& oldName, const SCName& newName) override;

protected:
    int CompareSameKind(const AbstractName& other) const override;

private:
    SCName function_;
    SCName first_;
    SCName second_;
};

// Member number index of the family name: "x_3".
class IndexedName : public AbstractName {
public:
    IndexedName(SCName name, std::int32_t index) : name_(std::move(name)), index_(index) {}

    const SCName& GetName() const noexcept { return name_; }
    std::int32_t GetIndex() const noexcept { return index_; }

    std::u16string GetText() const override;
    std::int32_t GetKind() const override { return IndexedKind; }
    std::unique_ptr<AbstractName> Clone() const override;

protected:
    int CompareSameKind(const AbstractName& other) const override;

private:
    SCName name_;
    std::int32_t index_;
};

// ---------------------------------------------------------------------------

template <class Writer>
void SCName::Write(Writer& writer) const {
    const AbstractName& n = *name_;
    writer.WriteInt32(n.GetKind());
    switch (n.GetKind()) {
    case AbstractName::SubscriptKind: {
        const auto& s = static_cast<const SubscriptName&>(n);
        writer.WriteString(s.GetName());
        writer.WriteString(s.GetSubscript());
        break;
    }
    case AbstractName::DerivativeKind: {
        const auto& d = static_cast<const DerivativeName&>(n);
        d.GetFunction().Write(writer);
        d.GetVariable().Write(writer);
        break;
    }
    case AbstractName::SecondDerivativeKind: {
        const auto& d = static_cast<const SecondDerivativeName&>(n);
        d.GetFunction().Write(writer);
        d.GetFirstVariable().Write(writer);
        d.GetSecondVariable().Write(writer);
        break;
    }
    case AbstractName::IndexedKind: {
        const auto& i = static_cast<const IndexedName&>(n);
        i.GetName().Write(writer);
        writer.WriteInt32(i.GetIndex());
        break;
    }
    default:
        writer.WriteString(static_cast<const StringName&>(n).GetName());
        break;
    }
}

template <class Reader>
bool SCName::Read(Reader& reader) {
    std::unique_ptr<AbstractName> read = ReadName(reader, 0);
    if (!read) {
        name_ = std::make_unique<StringName>();
        return false;
    }
    name_ = std::move(read);
    return true;
}

template <class Reader>
std::unique_ptr<AbstractName> SCName::ReadName(Reader& reader, int depth) {
    if (depth > MaxReadDepth) {
        return nullptr;
    }
    // Nested names are read first, then wrapped; a failure anywhere fails all.
    auto readNested = [&reader, depth](SCName& out) {
        std::unique_ptr<AbstractName> nested = ReadName(reader, depth + 1);
        if (!nested) {
            return false;
        }
        out = SCName(std::move(nested));
        return true;
    };
    const std::int32_t kind = static_cast<std::int32_t>(reader.ReadInt32());
    switch (kind) {
    case AbstractName::SubscriptKind: {
        std::u16string name = reader.ReadString();
        std::u16string subscript = reader.ReadString();
        return std::make_unique<SubscriptName>(std::move(name), std::move(subscript));
    }
    case AbstractName::DerivativeKind: {
        SCName function;
        SCName variable;
        if (!readNested(function) || !readNested(variable)) {
            return nullptr;
        }
        return std::make_unique<DerivativeName>(std::move(function), std::move(variable));
    }
    case AbstractName::SecondDerivativeKind: {
        SCName function;
        SCName first;
        SCName second;
        if (!readNested(function) || !readNested(first) || !readNested(second)) {
            return nullptr;
        }
        return std::make_unique<SecondDerivativeName>(std::move(function), std::move(first), std::move(second));
    }
    case AbstractName::IndexedKind: {
        SCName name;
        if (!readNested(name)) {
            return nullptr;
        }
        const std::int32_t index = static_cast<std::int32_t>(reader.ReadInt32());
        return std::make_unique<IndexedName>(std::move(name), index);
    }
    default:
        // Kind 0 and unknown kinds read as a plain name.
        return std::make_unique<StringName>(reader.ReadString());
    }
}
