// Tree walks through handles and the insert and delete edits.
#include "symbolic/layout/MUIFunctional.h"

#include <vector>

#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUILinearObject.h"

namespace {

// The child handles of fixed-child objects are the objects' own; the
// objects are never const, only their accessors are.
MUIObjectHandle& Slot(const MUIObjectHandle& child) { return const_cast<MUIObjectHandle&>(child); }

}  // namespace

// Visits the direct children only; going deeper is up to the functional's Visit. The handle itself
// is replaced just in the row case, so callers must go on with the handle and not with a pointer
// taken before the call.
void VisitChildren(MUIObjectHandle& handle, MUIFunctional& functional)
{
    MUIObject& o = *handle;
    switch (o.GetKind()) {
    case MUIKind::Sqrt:
    case MUIKind::Parentheses:
    case MUIKind::Abs:
    case MUIKind::Piecewise:
        // Slot gives access to the parent's own handle, so a replacement made by Visit lands in
        // the parent directly. The parent stays the same object, and an enclosing row or grid sees
        // no change.
        functional.Visit(Slot(static_cast<MUIUnaryObject&>(o).Child()));
        return;
    case MUIKind::Divide:
    case MUIKind::Superscript:
    case MUIKind::Subscript: {
        auto& pair = static_cast<MUIBinaryObject&>(o);
        functional.Visit(Slot(pair.First()));
        functional.Visit(Slot(pair.Second()));
        return;
    }
    case MUIKind::Summation:
    case MUIKind::Integration: {
        auto& big = static_cast<MUITernaryObject&>(o);
        functional.Visit(Slot(big.First()));
        functional.Visit(Slot(big.Second()));
        functional.Visit(Slot(big.Third()));
        return;
    }
    case MUIKind::Row: {
        // The visits work on a local list, so replacing a child here does not alter the row being
        // walked.
        std::vector<MUIObjectHandle> children = static_cast<MUILinearObject&>(o).Children();
        bool changed = false;
        for (MUIObjectHandle& child : children) {
            MUIObject* before = child.Get();
            functional.Visit(child);
            // Compares identity, not content. A square root whose inside was edited is still the
            // same object and does not count as a change; a nested row that was rebuilt does.
            changed = changed || child.Get() != before;
        }
        if (changed) {
            RefHandle<MUILinearObject> row(new MUILinearObject());
            for (const MUIObjectHandle& child : children)
                row->AppendChild(child);
            // The new row has a new identity, which makes an enclosing row rebuild too, or an
            // enclosing grid store the cell again. The old row may be released here, so o must not
            // be used afterwards.
            handle = MUIObjectHandle(row);
        }
        return;
    }
    case MUIKind::Array: {
        auto& grid = static_cast<MUIArray&>(o);
        for (std::int32_t r = 0; r < grid.GetRows(); ++r) {
            for (std::int32_t c = 0; c < grid.GetColumns(); ++c) {
                MUIObjectHandle cell = grid.GetCell(r, c);
                MUIObject* before = cell.Get();
                // Works on a local handle, so a replaced cell has to be written back; the grid
                // itself keeps its identity.
                functional.Visit(cell);
                if (cell.Get() != before)
                    grid.SetCell(r, c, cell);
            }
        }
        return;
    }
    default:
        return;
    }
}

void RecurseFirstMUIFunctional::Visit(MUIObjectHandle& handle)
{
    // Children come first, so whatever Apply puts in place is not walked again and an inserted
    // object is not searched for the cursor.
    VisitChildren(handle, *this);
    Apply(handle);
}

void InsertObjectFunctional::Apply(MUIObjectHandle& handle)
{
    // Matches by identity. A row holding the cursor still matches after its children were visited,
    // because it is rebuilt only when one of them was replaced. InsertAt then moves cursor_ to the
    // new object.
    if (handle.Get() == cursor_.Get())
        handle = InsertAt(handle, cursor_.Position(), object_, cursor_);
}

void DeleteSelectionFunctional::Apply(MUIObjectHandle& handle)
{
    if (handle.Get() == selection_.Get())
        handle = DeleteRange(handle, selection_.GetStart(), selection_.GetEnd(), cursor_);
}

void CursorInTypeFunctional::Visit(MUIObjectHandle& handle)
{
    if (found_ != nullptr)
        return;
    // Overrides Visit, not Apply, so the search runs from the top down and finds the outermost
    // object of the kind. One that does not contain the cursor is not descended into, as nothing
    // inside it could contain the cursor either. found_ is a plain pointer and does not keep the
    // object alive.
    if (handle->GetKind() != kind_) {
        VisitChildren(handle, *this);
        return;
    }
    if (Contains(handle, cursor_))
        found_ = handle.Get();
}

MUIObjectHandle InsertAt(const MUIObjectHandle& self, std::int32_t p, const MUIObjectHandle& o, MUICursor& cursor)
{
    const std::int32_t e = self->GetExtent();
    const std::int32_t k = o->GetExtent();
    MUIObjectHandle result;
    std::int32_t position = 0;
    // Positions outside 0..e are treated as the nearest end. With extent 1 either this branch or
    // the next is taken, so such an object is never split. In an extent of 4, inserting an object
    // of extent 2 at 1 joins Head(1), the object and Tail(1), and the cursor ends at 3, just after
    // the insertion.
    if (p <= 0) {
        result = o.Concatenate(self);
        position = k;
    } else if (p >= e) {
        result = self.Concatenate(o);
        position = e + k;
    } else {
        result = self.Head(p).Concatenate(o).Concatenate(self.Tail(p));
        position = p + k;
    }
    cursor = MUICursor(result, position);
    return result;
}

MUIObjectHandle DeleteRange(const MUIObjectHandle& self, std::int32_t start, std::int32_t end, MUICursor& cursor)
{
    const std::int32_t e = self->GetExtent();
    MUIObjectHandle result;
    // Expects start <= end, as MUISelection keeps them. With extent 6, deleting 2..4 joins Head(2)
    // and Tail(4) and leaves the cursor at 2; with end at 6 the head alone remains.
    if (start != 0) {
        result = self.Head(start);
        if (end < e)
            result = result.Concatenate(self.Tail(end));
        cursor = MUICursor(result, start);
    } else {
        // Deleting everything leaves an empty string in the slot, so the parent keeps its child
        // and the cursor has an object to be on.
        result = end >= e ? MUIStringHandleEmpty() : self.Tail(end);
        cursor = MUICursor(result, 0);
    }
    return result;
}

MUIObjectHandle ApplyInsert(const MUIObjectHandle& handle, const MUIObjectHandle& object, MUICursor& cursor)
{
    // The caller must go on with the returned root, which differs from handle when the root itself
    // was edited or is a rebuilt row. This is no copy of the tree: grids and fixed-child objects
    // are changed in place, so handle may show the edit as well. When the cursor's object is not
    // found, the same root comes back.
    MUIObjectHandle root = handle;
    InsertObjectFunctional functional(cursor, object);
    functional.Visit(root);
    return root;
}

MUIObjectHandle ApplyDeleteSelection(const MUIObjectHandle& handle, const MUISelection& selection, MUICursor& cursor)
{
    MUIObjectHandle root = handle;
    DeleteSelectionFunctional functional(selection, cursor);
    functional.Visit(root);
    return root;
}
