// Math layout objects: the typeset form of a formula as a tree of text
// leaves, rows, fractions, scripts, roots, fences, big operators and grids.
// Nodes and names build trees bottom-up; the trees are measured and drawn
// through the current display (MathDisplaySystem.h) and written as linear
// text, presentation MathML and TeX.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbolic/core/RefCountObject.h"

class MUIObjectHandle;
class MUIString;

// A box: offsets relative to the origin the parent hands down, absolute
// position, size, and the axis (distance from the top to the line on which
// neighbouring boxes align). Device units.
struct MUIMetrics {
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t axis = 0;
};

// Kind numbers (GetKind); callers test them. 12 is not used.
struct MUIKind {
    enum Value : std::int32_t {
        Object = 0,
        String = 1,
        Sqrt = 2,
        Divide = 3,
        Superscript = 4,
        Subscript = 5,
        Parentheses = 6,
        Array = 7,
        Row = 8,
        Abs = 9,
        Summation = 10,
        Integration = 11,
        Piecewise = 13,
    };
};

// Base of the layout objects.
//
// Ownership: objects are reference counted and held only through handles
// (MUIObjectHandle); subtrees are shared freely between trees and never
// copied. After construction an object changes only in its metrics (written
// by Measure, Position and Draw), a row's cached extent and a grid's cells.
//
// Cursor positions: a string has one per character boundary, every other
// object that is not a row the two positions 0 (before) and 1 (after).
//
// Thread contract: no locks; a tree and its handles belong to one thread
// (layouts are built, measured and written on the interface thread).
class MUIObject : public RefCountObject {
public:
    MUIObject() = default;
    MUIObject(const MUIObject&) = delete;
    MUIObject& operator=(const MUIObject&) = delete;
    ~MUIObject() override = default;

    virtual std::int32_t GetKind() const;                          // 0
    // The layout of everything before (Head) or after (Tail) a position.
    virtual MUIObjectHandle Head(std::int32_t position) const;
    virtual MUIObjectHandle Tail(std::int32_t position) const;

    // Sets the own offsets to 0, measures the children and sets size, axis
    // and the children's offsets.
    virtual void Measure(std::int32_t level);
    // Stores absolute coordinates and the level (from the parent's origin)
    // without drawing.
    virtual void Position(std::int32_t level, std::int32_t x, std::int32_t y);
    // Draws through the current display and stores absolute coordinates.
    virtual void Draw(std::int32_t level, std::int32_t x, std::int32_t y);

    // This followed (preceded) by a string, or by another object.
    virtual MUIObjectHandle AppendString(const MUIString& string) const;
    virtual MUIObjectHandle PrependString(const MUIString& string) const;
    virtual MUIObjectHandle AppendObject(const MUIObjectHandle& object) const;
    virtual MUIObjectHandle PrependObject(const MUIObjectHandle& object) const;
    // A string gets "(" and ")" in its text; any other object is fenced.
    virtual MUIObjectHandle Parenthesize() const;

    // The highest cursor position.
    virtual std::int32_t GetExtent() const;                        // 1
    // This followed by another layout: never a nested row, never two
    // adjacent strings; an empty operand gives the other one itself.
    virtual MUIObjectHandle Concatenate(const MUIObjectHandle& other) const;

    // Own expression syntax (read back by the parser), presentation MathML,
    // TeX. The base and the generic bases write nothing.
    virtual std::u16string ToLinearText() const;
    virtual std::u16string ToPresentationMathML() const;
    virtual std::u16string ToTeX() const;

    // True only for the empty string.
    virtual bool IsEmpty() const;

    // --- metrics ---
    MUIMetrics& Metrics() noexcept { return metrics_; }
    const MUIMetrics& Metrics() const noexcept { return metrics_; }
    std::int32_t GetLevel() const noexcept { return level_; }

    // A new handle on this object.
    MUIObjectHandle Self() const;

protected:
    // Position's and Draw's shared first step: the absolute origin (x', y')
    // from the parent's origin and the own offsets, stored with the level.
    void StorePosition(std::int32_t level, std::int32_t& x, std::int32_t& y);

    std::int32_t level_ = 0;
    MUIMetrics metrics_;
};

// A handle to a layout object; never null: a default handle, or one made
// from a null pointer, holds a new empty string.
class MUIObjectHandle : public RefHandle<MUIObject> {
public:
    MUIObjectHandle();
    // Takes a reference to the object (null gives an empty string).
    explicit MUIObjectHandle(MUIObject* object);
    template <class U>
    MUIObjectHandle(const RefHandle<U>& other) : MUIObjectHandle(static_cast<MUIObject*>(other.Get())) {}

    MUIObjectHandle Concatenate(const MUIObjectHandle& other) const { return Get()->Concatenate(other); }
    // Replaces this handle by its concatenation with other.
    void AppendInPlace(const MUIObjectHandle& other) { *this = Concatenate(other); }
    MUIObjectHandle Head(std::int32_t n) const { return Get()->Head(n); }
    MUIObjectHandle Tail(std::int32_t n) const { return Get()->Tail(n); }
    // The layout between two cursor positions of the same object.
    MUIObjectHandle Extract(std::int32_t from, std::int32_t to) const { return Tail(from).Head(to - from); }
    // The last k positions.
    MUIObjectHandle Last(std::int32_t k) const { return Tail(Get()->GetExtent() - k); }
};

// A handle to a new string holding a copy of the text.
MUIObjectHandle MUIStringHandleFromText(std::u16string_view text);
// A handle to a new empty string: the placeholder of every empty slot.
MUIObjectHandle MUIStringHandleEmpty();

// Abstract bases of the objects with one, two and three children. A child is
// never missing: every slot starts as an empty string.
class MUIUnaryObject : public MUIObject {
public:
    explicit MUIUnaryObject(const MUIObjectHandle& child) : child_(child) {}
    const MUIObjectHandle& Child() const noexcept { return child_; }
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;

protected:
    MUIObjectHandle child_;
};

class MUIBinaryObject : public MUIObject {
public:
    MUIBinaryObject(const MUIObjectHandle& first, const MUIObjectHandle& second) : first_(first), second_(second) {}
    const MUIObjectHandle& First() const noexcept { return first_; }
    const MUIObjectHandle& Second() const noexcept { return second_; }
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;

protected:
    MUIObjectHandle first_;
    MUIObjectHandle second_;
};

class MUITernaryObject : public MUIObject {
public:
    MUITernaryObject(const MUIObjectHandle& first, const MUIObjectHandle& second, const MUIObjectHandle& third)
        : first_(first), second_(second), third_(third) {}
    const MUIObjectHandle& First() const noexcept { return first_; }
    const MUIObjectHandle& Second() const noexcept { return second_; }
    const MUIObjectHandle& Third() const noexcept { return third_; }
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;

protected:
    MUIObjectHandle first_;
    MUIObjectHandle second_;
    MUIObjectHandle third_;
};
