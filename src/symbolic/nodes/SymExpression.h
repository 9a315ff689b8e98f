// Symbolic values: the common interface of scalar expressions, vectors and
// points (SymExpressionObject), and SymExpression, the owner of one value of
// any kind that documents store, that crosses threads and that goes on the
// clipboard as a buffer of the binary expression format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "symbolic/core/RefCountObject.h"
#include "symbolic/core/SCBufObject.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymVector3D.h"

class SCReadFile;
class SCWriteFile;
class SymExpression;
class MUIObjectHandle;
struct LayoutOptions;
struct SimplificationRequest;

// Kinds of symbolic values (GetKind, and the first field of the binary body).
struct SymExpressionKind {
    enum Value : std::int32_t { Empty = 0, Scalar = 1, Vector = 2, Point = 5 };
};

// Interface of the symbolic values. The scalar implementation lives with
// SymExpression; vectors and points implement it with the geometric values.
// The program-text, layout and morpher operations join this interface with
// the code generators, the math layout and the simplification strategies.
class SymExpressionObject {
public:
    virtual ~SymExpressionObject() = default;

    // --- output ---
    virtual std::u16string ToContentMathML(const ContentMathMLOptions& options) const = 0;
    virtual std::u16string ToMathematicaText() const = 0;
    virtual std::u16string ToMapleText() const = 0;
    virtual std::u16string ToMuPADText() const = 0;
    virtual std::u16string ToDeriveText() const = 0;
    virtual std::u16string ToMaximaText() const = 0;
    virtual std::u16string ToNspireText() const = 0;
    // The content MathML completed with the definitions of intermediate
    // variables; the base returns the text unchanged.
    virtual std::u16string AppendDefinitionsMathML(const std::u16string& text,
                                                   const ContentMathMLOptions& options) const;
    // Text in the own expression syntax.
    virtual std::u16string ToLinearText(int options) const = 0;
    // Typeset layout; the base lays out AsSymScalar (the scalar's own).
    virtual MUIObjectHandle CreateLayout(const LayoutOptions& options) const;

    // --- MathML and TeX export (symbolic/nodes/layout/ExpressionExport.cpp) ---
    // "<math>" with the presentation half, the content half, or both in a
    // "semantics" element; "<math></math>" with neither.
    std::u16string ToMathML(bool presentation, bool content, const LayoutOptions& options) const;
    // The layout's TeX; wrapping 0 "<math>" tags, 1 "$", 2 "$$", else none.
    std::u16string ToTeX(const LayoutOptions& options, std::int32_t wrapping) const;
    // Character tables of the export (built once, on first use).
    static void FillMathMLEntityTable();
    static void FillTexCommandTable();
    // Characters from U+0080 up as named references (MathML) or TeX commands.
    static std::u16string ToMathMLEntities(std::u16string_view text);
    static std::u16string ToTexCommands(std::u16string_view text);

    // --- kind and conversions ---
    virtual int GetKind() const = 0;
    // The value as a scalar; the base gives the integer 0.
    virtual SymScalar AsSymScalar() const;
    // The value as a 3D vector; the base (and the scalar) give (0, 0, 0).
    virtual SymVector3D AsSymVector3D() const;

    // --- algebra ---
    virtual SymExpression SimplifiedExpression() const = 0;
    // A copy with the variable replaced by the value, simplified.
    virtual SymExpression SubstitutedExpression(const SymScalar& variable, const SymScalar& value) const = 0;
    // The value's numbers in place of its expressions.
    virtual SymExpression NumericExpression() const = 0;
    // Recomputes cached numeric values; nothing in the base.
    virtual void ReevaluateNumeric();
    // Adds the value's variables and intermediate variables to the list.
    virtual void CollectVariables(OrderedSymScalarList& list) const = 0;
    // Heap copies whose trigonometric functions take degrees (respectively
    // radians); the base gives a plain copy.
    virtual std::unique_ptr<SymExpressionObject> ToDegreeTrigs() const;
    virtual std::unique_ptr<SymExpressionObject> ToRadianTrigs() const;
    // Heap copy simplified by the request's level of the staged passes; the
    // base gives a plain copy. May throw AlgebraException.
    virtual std::unique_ptr<SymExpressionObject> MorphSimplified(const SimplificationRequest& request) const;
    // Makes the value use the other expression's variable nodes.
    virtual void UseVariableInstance(const SymScalar& other) = 0;
    // Sets the serial id of every node of the value to 0 before a writing
    // pass; nothing in the base.
    virtual void ResetSerialIds();

    // --- copies ---
    virtual std::unique_ptr<SymExpressionObject> Clone() const = 0;
    // Replaces shared nodes by private copies.
    virtual void MakeUnique() = 0;

    // --- binary expression format (the fields after the kind) ---
    virtual void Write(SCWriteFile& file) const = 0;
    virtual void Read(SCReadFile& file) = 0;
};

// Owner of at most one symbolic value. No two SymExpressions own the same
// object: copying and assigning clone it (a scalar clone shares the nodes).
//
// Thread contract: an expression and the nodes it reaches belong to one
// thread. Values cross threads only as buffers (WriteToBuffer on one side,
// DuplicateBuffer, ReadFromBuffer on the other).
class SymExpression {
public:
    // Makes an empty value object of a kind when reading (vectors, points).
    using ObjectMaker = std::unique_ptr<SymExpressionObject> (*)();

    // The empty expression.
    SymExpression() = default;
    // Owns a clone of the object.
    explicit SymExpression(const SymExpressionObject& object);
    // Owns the object given (null gives the empty expression).
    explicit SymExpression(std::unique_ptr<SymExpressionObject> object);
    // A scalar value on the handle's node.
    explicit SymExpression(const SymScalar& scalar);
    SymExpression(const SymExpression& other);
    SymExpression(SymExpression&& other) noexcept = default;
    SymExpression& operator=(const SymExpression& other);
    SymExpression& operator=(SymExpression&& other) noexcept = default;
    ~SymExpression() = default;

    static SymExpression ConstructEmpty() { return SymExpression(); }
    static SymExpression ConstructObject(const SymExpressionObject& object) { return SymExpression(object); }
    static SymExpression ConstructCopy(const SymExpression& other) { return SymExpression(other); }
    // Stores a clone of the other's object (or nothing); self-assignment
    // leaves the expression unchanged.
    void Assign(const SymExpression& other);
    // Deletes the object; the expression is empty afterwards.
    void Clear() noexcept { object_.reset(); }

    bool IsEmpty() const noexcept { return object_ == nullptr; }
    // 0 when empty, else the object's kind.
    int GetKind() const;
    const SymExpressionObject* GetObject() const noexcept { return object_.get(); }
    SymExpressionObject* GetObject() noexcept { return object_.get(); }
    // The value as a scalar: the integer 0 when empty or not a scalar.
    SymScalar AsSymScalar() const;

    // The object's linear text; empty when there is no object.
    std::u16string ToText(int options) const;

    // --- operations of the expression parser ---
    // Each builds a new expression; when an operand is not a scalar the
    // result is a copy of the first operand.
    static SymExpression Add(const SymExpression& a, const SymExpression& b);
    static SymExpression Subtract(const SymExpression& a, const SymExpression& b);
    static SymExpression Multiply(const SymExpression& a, const SymExpression& b);
    static SymExpression Divide(const SymExpression& a, const SymExpression& b);
    static SymExpression Power(const SymExpression& a, const SymExpression& b);
    // SymNegate of a scalar; a copy otherwise.
    static SymExpression Negate(const SymExpression& a);
    // A scalar whose node is a new list holding the operand (a copy of a
    // non-scalar operand otherwise).
    static SymExpression MakeList(const SymExpression& a);
    // When both are scalars and the first one's node is a list, appends the
    // second scalar to that list node in place. The result is a copy of the
    // first operand.
    static SymExpression AppendToList(const SymExpression& list, const SymExpression& element);
    // The vector (a, b) of two scalars, made by the vector maker the
    // geometric values register with SymScalarList (empty until they do); a
    // copy of a when either is not a scalar.
    static SymExpression MakeVector(const SymExpression& a, const SymExpression& b);

    // The object's MorphSimplified; a copy of this expression when that
    // throws AlgebraException (cancellation passes through).
    SymExpression MorphSimplified(const SimplificationRequest& request) const;
    // One stage (pass 0 to 4) of the staged simplification with the two
    // inlining limits and the flags word (bit value 256: the full family;
    // low byte: assumptions). An algebra error gives an unchanged copy;
    // cancellation passes through.
    SymExpression SimplifyPass(std::int32_t limitA, std::int32_t limitB, std::int32_t flags,
                               std::int32_t pass) const;

    // --- binary expression format ---
    // A new buffer holding the value: int32 total size, int32 table size,
    // then the body. Null when the value does not fit the format's 32-bit
    // sizes.
    RefHandle<SCBufObject> WriteToBuffer() const;
    // The body: int32 kind, then the object's fields.
    void WriteBody(SCWriteFile& file) const;
    // Replaces the value by the body read; an unknown kind leaves it empty.
    void ReadBody(SCReadFile& file);
    // Replaces the value by the one held in the bytes. The total size field
    // must lie between 12 and length, and the table size must be one the
    // bytes can hold. Any error in the buffer leaves the expression empty
    // and returns false; nothing read is kept.
    bool ReadFromBuffer(const std::uint8_t* data, std::size_t length);
    bool ReadFromBuffer(const SCBufObject& buffer);

    // How vectors and points are read: the geometric values register the
    // maker of an empty value of their kind once, before any read (kinds
    // without a maker read as empty).
    static void RegisterKind(int kind, ObjectMaker maker);

private:
    std::unique_ptr<SymExpressionObject> object_;
};

// XML text helpers of the values' MathML: "<" name ">", "</" name ">", and a
// text between the two.
std::u16string OpenTag(std::u16string_view name);
std::u16string CloseTag(std::u16string_view name);
std::u16string WrapInElement(std::u16string_view name, std::u16string_view text);
