// Cursors and selections in a layout tree, and the per-kind operations that
// move a cursor with the arrow keys, find the cursor under a point, turn two
// cursors into a selection and give the caret's position. All of them read
// absolute coordinates, so the tree must have been measured and positioned.
//
// The operations dispatch on the object's kind (MUIKind); they are free
// functions over handles, since a cursor holds a handle to the object it is
// on.
#pragma once

#include <cstdint>

#include "symbolic/layout/MUIObject.h"

// Directions of movement.
struct MUIDirection {
    enum Value : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
};

// Results of MoveCursor.
struct MUIMoveResult {
    enum Value : std::int32_t { Moved = 0, AtEdge = 1, NotHere = 2 };
};

// An object of the tree and a position on it: a character boundary of a
// string, a row position, or 0 (before) and 1 (after) on any other object.
class MUICursor {
public:
    MUICursor() = default;
    MUICursor(const MUIObjectHandle& object, std::int32_t position) : object_(object), position_(position) {}

    const MUIObjectHandle& Object() const noexcept { return object_; }
    MUIObject* Get() const noexcept { return object_.Get(); }
    std::int32_t Position() const noexcept { return position_; }
    void SetPosition(std::int32_t position) noexcept { position_ = position; }
    // Same object and same position.
    bool operator==(const MUICursor& other) const noexcept
    {
        return object_.Get() == other.object_.Get() && position_ == other.position_;
    }

    // x of the position; top and bottom of the object.
    void GetCaret(std::int32_t& x, std::int32_t& top, std::int32_t& bottom) const;

private:
    MUIObjectHandle object_;
    std::int32_t position_ = 0;
};

// Positions start..end (start <= end) of one object.
class MUISelection {
public:
    MUISelection() = default;
    // The positions in either order.
    MUISelection(const MUIObjectHandle& object, std::int32_t a, std::int32_t b);

    const MUIObjectHandle& Object() const noexcept { return object_; }
    MUIObject* Get() const noexcept { return object_.Get(); }
    std::int32_t GetStart() const noexcept { return start_; }
    std::int32_t GetEnd() const noexcept { return end_; }
    MUICursor Start() const { return MUICursor(object_, start_); }
    MUICursor End() const { return MUICursor(object_, end_); }
    // The layout between the two positions.
    MUIObjectHandle Extract() const { return object_.Extract(start_, end_); }
    void GetRect(std::int32_t& x1, std::int32_t& top, std::int32_t& x2, std::int32_t& bottom) const;

private:
    MUIObjectHandle object_;
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
};

// The cursor's object is this object or lies inside it.
bool Contains(const MUIObjectHandle& self, const MUICursor& cursor);
// Moves the cursor in place; a MUIMoveResult. With stepInside false a cursor
// on a row moves over the row's positions only.
std::int32_t MoveCursor(const MUIObjectHandle& self, MUICursor& cursor, std::int32_t direction, bool stepInside);
MUISelection GetSelection(const MUIObjectHandle& self, const MUICursor& c1, const MUICursor& c2);
// A cursor inside one of this object's children becomes one on this object.
void LeaveChild(const MUIObjectHandle& self, MUICursor& cursor, std::int32_t direction);
MUICursor HitTest(const MUIObjectHandle& self, std::int32_t x, std::int32_t y);
// x of the position; y is the object's vertical middle.
void GetCursorPoint(const MUIObjectHandle& self, std::int32_t position, std::int32_t& x, std::int32_t& y);

// Row cursors: a row position as a cursor on the child holding it, and a
// cursor on a child (at the child's start offset) as a row position.
MUICursor ToChildCursor(const MUIObjectHandle& row, const MUICursor& cursor);
MUICursor LiftChildCursor(const MUIObjectHandle& row, const MUIObject* child, std::int32_t offset,
                          const MUICursor& cursor);
// Grids: the first cell, row by row, containing the cursor (-1, -1 when the
// cursor is on the grid itself or outside it); false when outside.
bool FindCell(const MUIObjectHandle& grid, const MUICursor& cursor, std::int32_t& row, std::int32_t& column);
