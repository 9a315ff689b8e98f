// Walks over a layout tree through the handles that hold its objects, so a
// walk can replace the object a handle holds (the edits of the formula
// editor), and the two edits themselves: inserting a layout at a position and
// deleting a range of positions.
#pragma once

#include <cstdint>

#include "symbolic/layout/MUICursor.h"
#include "symbolic/layout/MUIObject.h"

class MUIFunctional {
public:
    virtual ~MUIFunctional() = default;
    // The base only applies itself to the handle.
    virtual void Visit(MUIObjectHandle& handle) { Apply(handle); }
    virtual void Apply(MUIObjectHandle& handle) = 0;
};

// Visits every child handle of the handle's object, then applies itself to
// the handle: children before parents. One-child, two-child and three-child
// objects and grids are changed in place when a child handle is replaced; a
// row is replaced by a new row over the new children (its cached extent
// belongs to the old children).
class RecurseFirstMUIFunctional : public MUIFunctional {
public:
    void Visit(MUIObjectHandle& handle) override;
};

// Visits the child handles of the handle's object in order (sums: upper
// limit, lower limit, body; grids row by row).
void VisitChildren(MUIObjectHandle& handle, MUIFunctional& functional);

// Replaces the handle holding the cursor's object by the object inserted at
// the cursor; the cursor moves right after the inserted object.
class InsertObjectFunctional : public RecurseFirstMUIFunctional {
public:
    InsertObjectFunctional(MUICursor& cursor, const MUIObjectHandle& object) : cursor_(cursor), object_(object) {}
    void Apply(MUIObjectHandle& handle) override;

private:
    MUICursor& cursor_;
    MUIObjectHandle object_;
};

// Replaces the handle holding the selection's object by the object without
// the selected positions; the cursor goes where they were.
class DeleteSelectionFunctional : public RecurseFirstMUIFunctional {
public:
    DeleteSelectionFunctional(const MUISelection& selection, MUICursor& cursor)
        : selection_(selection), cursor_(cursor) {}
    void Apply(MUIObjectHandle& handle) override;

private:
    MUISelection selection_;
    MUICursor& cursor_;
};

// The outermost object of the kind that contains the cursor (null when none).
class CursorInTypeFunctional : public MUIFunctional {
public:
    CursorInTypeFunctional(const MUICursor& cursor, std::int32_t kind) : cursor_(cursor), kind_(kind) {}
    void Visit(MUIObjectHandle& handle) override;
    void Apply(MUIObjectHandle&) override {}
    MUIObject* GetFound() const noexcept { return found_; }

private:
    MUICursor cursor_;
    std::int32_t kind_;
    MUIObject* found_ = nullptr;
};

// The object with o inserted at position p; the cursor right after o.
MUIObjectHandle InsertAt(const MUIObjectHandle& self, std::int32_t p, const MUIObjectHandle& o, MUICursor& cursor);
// The object without positions start..end; the cursor at start.
MUIObjectHandle DeleteRange(const MUIObjectHandle& self, std::int32_t start, std::int32_t end, MUICursor& cursor);
// The functionals run over the handle; the (possibly replaced) handle.
MUIObjectHandle ApplyInsert(const MUIObjectHandle& handle, const MUIObjectHandle& object, MUICursor& cursor);
MUIObjectHandle ApplyDeleteSelection(const MUIObjectHandle& handle, const MUISelection& selection, MUICursor& cursor);
