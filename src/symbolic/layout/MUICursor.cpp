// Cursor movement, hit testing and selections, per kind of layout object.
#include "symbolic/layout/MUICursor.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIBigOperators.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/layout/MUIString.h"
#include "symbolic/layout/MathDisplaySystem.h"

namespace {

using Handles = std::vector<MUIObjectHandle>;

// Groups the kinds by how a cursor travels through them; movement, hit testing and child access
// all branch on it.
enum class Shape { Leaf, One, Pair, Fraction, BigOperator, Row, Grid };

// The static casts in this file rely on this mapping: a kind listed under the wrong shape would be
// cast to a class it is not. Unlisted kinds become leaves, whose children no search enters.
Shape ShapeOf(const MUIObject& o)
{
    switch (o.GetKind()) {
    case MUIKind::Sqrt:
    case MUIKind::Parentheses:
    case MUIKind::Abs:
    case MUIKind::Piecewise:
        return Shape::One;
    case MUIKind::Divide:
        return Shape::Fraction;
    case MUIKind::Superscript:
    case MUIKind::Subscript:
        return Shape::Pair;
    case MUIKind::Summation:
    case MUIKind::Integration:
        return Shape::BigOperator;
    case MUIKind::Row:
        return Shape::Row;
    case MUIKind::Array:
        return Shape::Grid;
    default:
        return Shape::Leaf;
    }
}

// The children in visiting order (sums: upper limit, lower limit, body).
Handles ChildrenOf(const MUIObject& o)
{
    switch (ShapeOf(o)) {
    case Shape::One:
        return {static_cast<const MUIUnaryObject&>(o).Child()};
    case Shape::Pair:
    case Shape::Fraction: {
        const auto& b = static_cast<const MUIBinaryObject&>(o);
        return {b.First(), b.Second()};
    }
    case Shape::BigOperator: {
        const auto& t = static_cast<const MUITernaryObject&>(o);
        return {t.First(), t.Second(), t.Third()};
    }
    case Shape::Row:
        return static_cast<const MUILinearObject&>(o).Children();
    case Shape::Grid: {
        const auto& g = static_cast<const MUIArray&>(o);
        Handles cells;
        // Row by row, the same order in which MoveGrid and FindCell search.
        for (std::int32_t r = 0; r < g.GetRows(); ++r) {
            for (std::int32_t c = 0; c < g.GetColumns(); ++c)
                cells.push_back(g.GetCell(r, c));
        }
        return cells;
    }
    default:
        return {};
    }
}

// These edges come from the stored x and y, not from the offsets within a parent, so the layout
// must have been positioned before hits or carets are asked for. Right and bottom lie just past
// the box.
std::int32_t Left(const MUIObject& o) { return o.Metrics().x; }
std::int32_t Right(const MUIObject& o) { return o.Metrics().x + o.Metrics().width; }
std::int32_t Top(const MUIObject& o) { return o.Metrics().y; }
std::int32_t Bottom(const MUIObject& o) { return o.Metrics().y + o.Metrics().height; }
std::int32_t Width(const MUIObject& o) { return o.Metrics().width; }

// Compares object identity, so two strings with equal text stay distinct places for the cursor.
bool On(const MUIObjectHandle& self, const MUICursor& c) { return c.Get() == self.Get(); }

MUICursor StartOf(const MUIObjectHandle& o) { return MUICursor(o, 0); }
MUICursor EndOf(const MUIObjectHandle& o) { return MUICursor(o, o->GetExtent()); }

// Keeps the caret's x when moving between lines. Moving down probes with the caret's bottom and
// moving up with its top, so a fraction in the target is normally entered at its nearer part.
MUICursor HitAtCaret(const MUIObjectHandle& target, const MUICursor& caret, bool atBottom)
{
    std::int32_t x = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    caret.GetCaret(x, top, bottom);
    return HitTest(target, x, atBottom ? bottom : top);
}

// Rule of strings and of every object without its own: positions 0..extent.
std::int32_t MoveFlat(const MUIObjectHandle& self, MUICursor& c, std::int32_t d)
{
    // A direction outside 0 to 3 is refused as if the cursor were elsewhere.
    if (!On(self, c) || d > 3 || d < 0)
        return MUIMoveResult::NotHere;
    if (d == MUIDirection::Left) {
        if (c.Position() > 0) {
            c.SetPosition(c.Position() - 1);
            return MUIMoveResult::Moved;
        }
        return MUIMoveResult::AtEdge;
    }
    if (d == MUIDirection::Right) {
        if (c.Position() < self->GetExtent()) {
            c.SetPosition(c.Position() + 1);
            return MUIMoveResult::Moved;
        }
        return MUIMoveResult::AtEdge;
    }
    // A single line has nothing above or below, so vertical moves are left to the enclosing
    // object.
    return MUIMoveResult::AtEdge;
}

// A cursor on a compound object (positions 0 and 1): the entry the rule
// gives, or AtEdge / NotHere.
std::int32_t MoveOnCompound(const MUICursor& c, MUICursor& out, std::int32_t d, const MUICursor& enterFromLeft,
                            const MUICursor& enterFromRight)
{
    // Callers pass the same cursor as c and out, so c must not be read again once out is written;
    // each branch returns at once.
    if (c.Position() == 0 && d == MUIDirection::Right) {
        out = enterFromLeft;
        return MUIMoveResult::Moved;
    }
    if (c.Position() == 1 && d == MUIDirection::Left) {
        out = enterFromRight;
        return MUIMoveResult::Moved;
    }
    return c.Position() == 0 || c.Position() == 1 ? MUIMoveResult::AtEdge : MUIMoveResult::NotHere;
}

// Moves the cursor inside one child. When the child leaves it at an edge, the
// cursor goes where exit(d) says, or stays AtEdge when exit gives nowhere.
template <typename Exit>
std::int32_t MoveInChild(const MUIObjectHandle& child, MUICursor& c, std::int32_t d, bool stepInside, Exit exit)
{
    // Moved and NotHere go straight back to the caller. NotHere is what lets a parent try its next
    // child, so it must not be turned into AtEdge.
    const std::int32_t r = MoveCursor(child, c, d, stepInside);
    if (r != MUIMoveResult::AtEdge)
        return r;
    const std::optional<MUICursor> next = exit(d);
    if (!next)
        return MUIMoveResult::AtEdge;
    c = *next;
    return MUIMoveResult::Moved;
}

// The compound's own positions: 0 leaving left, 1 leaving right.
std::optional<MUICursor> Beside(const MUIObjectHandle& self, std::int32_t d)
{
    if (d == MUIDirection::Left || d == MUIDirection::Right)
        return MUICursor(self, d == MUIDirection::Left ? 0 : 1);
    // Vertical moves have no place beside the object and stay AtEdge, which lets an outer
    // fraction, operator or grid take them.
    return std::nullopt;
}

// Before a root of "x", Right goes to the string's position 0, then to its position 1, then to the
// root's position 1; Left walks the same way back.
std::int32_t MoveOne(const MUIObjectHandle& self, MUICursor& c, std::int32_t d, bool stepInside)
{
    const MUIObjectHandle& child = static_cast<const MUIUnaryObject&>(*self).Child();
    if (On(self, c))
        return MoveOnCompound(c, c, d, StartOf(child), EndOf(child));
    return MoveInChild(child, c, d, stepInside, [&](std::int32_t dir) { return Beside(self, dir); });
}

std::int32_t MovePair(const MUIObjectHandle& self, MUICursor& c, std::int32_t d, bool stepInside)
{
    const auto& pair = static_cast<const MUIBinaryObject&>(*self);
    const MUIObjectHandle& base = pair.First();
    const MUIObjectHandle& script = pair.Second();
    if (On(self, c))
        return MoveOnCompound(c, c, d, StartOf(base), EndOf(script));
    // Leaving the base rightwards enters the script at its start, and leaving the script leftwards
    // returns to the end of the base. Neither part takes Up or Down, so those go to the enclosing
    // object.
    const std::int32_t r = MoveInChild(base, c, d, stepInside, [&](std::int32_t dir) -> std::optional<MUICursor> {
        if (dir == MUIDirection::Left)
            return MUICursor(self, 0);
        if (dir == MUIDirection::Right)
            return StartOf(script);
        return std::nullopt;
    });
    // NotHere alone means that the script should be tried. After any other result the search must
    // stop, or a cursor just moved from base to script would be moved a second time.
    if (r != MUIMoveResult::NotHere)
        return r;
    return MoveInChild(script, c, d, stepInside, [&](std::int32_t dir) -> std::optional<MUICursor> {
        if (dir == MUIDirection::Left)
            return EndOf(base);
        if (dir == MUIDirection::Right)
            return MUICursor(self, 1);
        return std::nullopt;
    });
}

std::int32_t MoveFraction(const MUIObjectHandle& self, MUICursor& c, std::int32_t d, bool stepInside)
{
    const auto& fraction = static_cast<const MUIBinaryObject&>(*self);
    const MUIObjectHandle& numerator = fraction.First();
    const MUIObjectHandle& denominator = fraction.Second();
    // Both sides enter the wider part; equal widths choose the denominator.
    const MUIObjectHandle& wider = Width(*numerator) > Width(*denominator) ? numerator : denominator;
    if (On(self, c))
        return MoveOnCompound(c, c, d, StartOf(wider), EndOf(wider));
    // Keeps the starting place for the vertical exits, which need the caret's x from before the
    // move.
    const MUICursor before = c;
    // Down crosses to the denominator near the same x, while Left and Right leave the fraction. Up
    // finds no exit here and is passed on to the parent.
    const std::int32_t r = MoveInChild(numerator, c, d, stepInside, [&](std::int32_t dir) {
        return dir == MUIDirection::Down ? HitAtCaret(denominator, before, true) : Beside(self, dir);
    });
    if (r != MUIMoveResult::NotHere)
        return r;
    return MoveInChild(denominator, c, d, stepInside, [&](std::int32_t dir) {
        return dir == MUIDirection::Up ? HitAtCaret(numerator, before, false) : Beside(self, dir);
    });
}

std::int32_t MoveBigOperator(const MUIObjectHandle& self, MUICursor& c, std::int32_t d, bool stepInside)
{
    const auto& big = static_cast<const MUISummation&>(*self);
    const MUIObjectHandle& upper = big.Upper();
    const MUIObjectHandle& lower = big.Lower();
    const MUIObjectHandle& body = big.Body();
    // Entering from the left, and leaving the body to the left, goes to the wider limit, or to the
    // lower one when both are equally wide.
    const bool lowerNarrower = Width(*lower) < Width(*upper);
    if (On(self, c))
        return MoveOnCompound(c, c, d, lowerNarrower ? StartOf(upper) : StartOf(lower), EndOf(body));
    const MUICursor before = c;
    // The limits share their way out sideways: back before the operator, or on into the body.
    const auto sideways = [&](std::int32_t dir) -> std::optional<MUICursor> {
        if (dir == MUIDirection::Left)
            return MUICursor(self, 0);
        if (dir == MUIDirection::Right)
            return StartOf(body);
        return std::nullopt;
    };
    std::int32_t r = MoveInChild(upper, c, d, stepInside, [&](std::int32_t dir) {
        return dir == MUIDirection::Down ? HitAtCaret(lower, before, true) : sideways(dir);
    });
    if (r != MUIMoveResult::NotHere)
        return r;
    r = MoveInChild(lower, c, d, stepInside, [&](std::int32_t dir) {
        return dir == MUIDirection::Up ? HitAtCaret(upper, before, false) : sideways(dir);
    });
    if (r != MUIMoveResult::NotHere)
        return r;
    // The body lies right of both limits, so vertical moves go to the end of a limit instead of
    // looking for the same x. The case left at the end is Right, which leaves the operator.
    return MoveInChild(body, c, d, stepInside, [&](std::int32_t dir) -> std::optional<MUICursor> {
        if (dir == MUIDirection::Up)
            return EndOf(upper);
        if (dir == MUIDirection::Down)
            return EndOf(lower);
        if (dir == MUIDirection::Left)
            return lowerNarrower ? EndOf(upper) : EndOf(lower);
        return MUICursor(self, 1);
    });
}

std::int32_t MoveGrid(const MUIObjectHandle& self, MUICursor& c, std::int32_t d, bool stepInside)
{
    const auto& grid = static_cast<const MUIArray&>(*self);
    const std::int32_t rows = grid.GetRows();
    const std::int32_t columns = grid.GetColumns();
    // An empty grid has no cell to enter: GetCell would return an empty string outside the grid,
    // and the cursor would leave the layout. Such a grid is therefore moved over like a flat
    // object.
    if (rows <= 0 || columns <= 0)
        return On(self, c) ? MoveFlat(self, c, d) : MUIMoveResult::NotHere;
    // Both sides enter the first row, from the left at its first cell and from the right at its
    // last.
    if (On(self, c))
        return MoveOnCompound(c, c, d, StartOf(grid.GetCell(0, 0)), EndOf(grid.GetCell(0, columns - 1)));
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            const MUIObjectHandle cell = grid.GetCell(row, column);
            const MUICursor before = c;
            const std::int32_t r = MoveCursor(cell, c, d, stepInside);
            if (r == MUIMoveResult::Moved)
                return r;
            if (r != MUIMoveResult::AtEdge)
                continue;
            switch (d) {
            case MUIDirection::Up:
                if (row == 0)
                    continue;
                c = HitAtCaret(grid.GetCell(row - 1, column), before, false);
                return MUIMoveResult::Moved;
            case MUIDirection::Down:
                if (row == rows - 1)
                    continue;
                c = HitAtCaret(grid.GetCell(row + 1, column), before, true);
                return MUIMoveResult::Moved;
            // Sideways moves stay in the row: from the first column they leave to position 0 and
            // from the last to position 1, with no wrap to another row.
            case MUIDirection::Left:
                c = column > 0 ? EndOf(grid.GetCell(row, column - 1)) : MUICursor(self, 0);
                return MUIMoveResult::Moved;
            default:
                c = column < columns - 1 ? StartOf(grid.GetCell(row, column + 1)) : MUICursor(self, 1);
                return MUIMoveResult::Moved;
            }
        }
    }
    return MUIMoveResult::NotHere;
}

std::int32_t MoveRow(const MUIObjectHandle& self, MUICursor& c, std::int32_t d, bool stepInside)
{
    // The one place where stepInside is tested; the other movers just hand it down. Without it, a
    // cursor on the row steps through the row's positions and enters no child.
    if (!stepInside && On(self, c))
        return MoveFlat(self, c, d);
    const auto& row = static_cast<const MUILinearObject&>(*self);
    const Handles& children = row.Children();
    const MUICursor original = c;
    // A row position is first turned into a cursor on a child, so one loop serves cursors on the
    // row and cursors deeper inside. The original is kept to give back when no move happens.
    MUICursor child = ToChildCursor(self, c);
    // The row position at which the current child starts, the sum of the extents before it.
    std::int32_t s = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::int32_t extent = children[i]->GetExtent();
        const std::int32_t r = MoveCursor(children[i], child, d, stepInside);
        if (r == MUIMoveResult::Moved) {
            c = LiftChildCursor(self, children[i].Get(), s, child);
            return r;
        }
        if (r == MUIMoveResult::AtEdge) {
            if (d == MUIDirection::Left && i > 0) {
                const std::int32_t previousStart = s - children[i - 1]->GetExtent();
                child = EndOf(children[i - 1]);
                // The end of one child and the start of the next are the same row position, so one
                // more step is needed for a visible move. With "ab" and "cd", Left from position 2
                // is at the edge of "cd", goes to the end of "ab" and steps on to position 1.
                MoveCursor(children[i - 1], child, d, stepInside);
                c = LiftChildCursor(self, children[i - 1].Get(), previousStart, child);
                return MUIMoveResult::Moved;
            }
            // The mirror case starts the next child at s + extent and again takes one step into
            // it.
            if (d == MUIDirection::Right && i + 1 < children.size()) {
                child = StartOf(children[i + 1]);
                MoveCursor(children[i + 1], child, d, stepInside);
                c = LiftChildCursor(self, children[i + 1].Get(), s + extent, child);
                return MUIMoveResult::Moved;
            }
            c = original;
            return MUIMoveResult::AtEdge;
        }
        s += extent;
    }
    c = original;
    return MUIMoveResult::NotHere;
}

// The child selection shifted onto the row when it lies on the child itself.
MUISelection RowSelection(const MUIObjectHandle& self, const MUICursor& c1, const MUICursor& c2)
{
    const Handles& children = static_cast<const MUILinearObject&>(*self).Children();
    // Row positions of the two cursors, -1 until found. The widths w1 and w2 hold the extent of a
    // child that contains its cursor deeper inside, so that the child can be selected whole.
    std::int32_t b = -1;
    std::int32_t e = -1;
    std::int32_t w1 = 0;
    std::int32_t w2 = 0;
    if (On(self, c1))
        b = c1.Position();
    if (On(self, c2))
        e = c2.Position();
    std::int32_t s = 0;
    for (const MUIObjectHandle& child : children) {
        const std::int32_t extent = child->GetExtent();
        const bool has1 = Contains(child, c1);
        const bool has2 = Contains(child, c2);
        if (has1 && has2) {
            const MUISelection inner = GetSelection(child, c1, c2);
            // Only a selection on the child itself is moved onto the row by s; one lying deeper
            // keeps its own object.
            if (inner.Get() == child.Get())
                return MUISelection(self, s + inner.GetStart(), s + inner.GetEnd());
            return inner;
        }
        if (has1) {
            // A cursor deeper inside counts as standing at the child's start. With "ab" followed
            // by a fraction of extent 1, row position 1 and a cursor in the numerator give b = 1,
            // e = 2 and w2 = 1, hence the selection 1 to 3.
            b = s + (On(child, c1) ? c1.Position() : 0);
            w1 = On(child, c1) ? 0 : extent;
        }
        if (has2) {
            e = s + (On(child, c2) ? c2.Position() : 0);
            w2 = On(child, c2) ? 0 : extent;
        }
        s += extent;
    }
    // If either cursor is not in this row, the result is an empty selection at its start.
    if (b < 0 || e < 0)
        return MUISelection(self, 0, 0);
    // Only the later end is widened, since the earlier one already stands at its child's start.
    if (b <= e)
        return MUISelection(self, b, e + w2);
    return MUISelection(self, e, b + w1);
}

std::int32_t StringBoundaryX(const MUIObjectHandle& self, std::int32_t n)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    GetCursorPoint(self, n, x, y);
    return x;
}

MUICursor HitString(const MUIObjectHandle& self, std::int32_t x)
{
    const auto& string = static_cast<const MUIString&>(*self);
    const std::int32_t length = static_cast<std::int32_t>(string.GetText().size());
    if (length == 0)
        return MUICursor(self, 0);
    // The average character width gives just a first guess. The real boundaries are then walked
    // from there, because characters may differ in width. An average of 0 starts the walk at the
    // first boundary.
    const std::int32_t per = Width(string) / length;
    std::int32_t n = per == 0 ? 0 : (x - Left(string)) / per;
    if (n < 0)
        return MUICursor(self, 0);
    if (n > length)
        return MUICursor(self, length);
    const std::int32_t x0 = StringBoundaryX(self, n);
    if (x == x0)
        return MUICursor(self, n);
    if (x > x0) {
        // Up to the first boundary at or right of the click; the nearer of
        // it and the one before.
        std::int32_t previous = x0;
        for (std::int32_t m = n + 1; m <= length; ++m) {
            // With boundaries every 10 units from 0, x = 26 starts at 2 and meets 30 at m = 3; 26
            // is not below the middle 25, so the result is 3. At x = 24 it is 2.
            const std::int32_t xm = StringBoundaryX(self, m);
            if (xm >= x)
                return MUICursor(self, x < (xm + previous) / 2 ? m - 1 : m);
            previous = xm;
        }
        return MUICursor(self, length);
    }
    std::int32_t next = x0;
    // The guess was too far right, so this walks left to the first boundary before x. With
    // boundaries at 0, 12, 24 and 30 and x = 11, the guess is 1 and the boundary 0 is met; 11 is
    // past the middle 6, so the result stays 1.
    for (std::int32_t m = n - 1; m >= 0; --m) {
        const std::int32_t xm = StringBoundaryX(self, m);
        if (xm < x)
            return MUICursor(self, x < (xm + next) / 2 ? m : m + 1);
        next = xm;
    }
    return MUICursor(self, 0);
}

// The right edge is excluded, so two boxes that touch do not both claim the same x.
bool Within(const MUIObject& o, std::int32_t x) { return x >= Left(o) && x < Right(o); }

}  // namespace

// The x belongs to the position, but the height is that of the cursor's whole object: on a row,
// the caret spans the row even beside a low child. The middle y is not used.
void MUICursor::GetCaret(std::int32_t& x, std::int32_t& top, std::int32_t& bottom) const
{
    std::int32_t y = 0;
    GetCursorPoint(object_, position_, x, y);
    top = Top(*object_);
    bottom = Bottom(*object_);
}

// The ends are sorted, so callers may pass them in either order and start never exceeds end.
MUISelection::MUISelection(const MUIObjectHandle& object, std::int32_t a, std::int32_t b)
    : object_(object), start_(std::min(a, b)), end_(std::max(a, b))
{
}

void MUISelection::GetRect(std::int32_t& x1, std::int32_t& top, std::int32_t& x2, std::int32_t& bottom) const
{
    std::int32_t y = 0;
    GetCursorPoint(object_, start_, x1, y);
    GetCursorPoint(object_, end_, x2, y);
    top = Top(*object_);
    bottom = Bottom(*object_);
}

// Searches the whole subtree, child by child, until the cursor's object turns up; the position
// plays no part.
bool Contains(const MUIObjectHandle& self, const MUICursor& cursor)
{
    if (On(self, cursor))
        return true;
    for (const MUIObjectHandle& child : ChildrenOf(*self)) {
        if (Contains(child, cursor))
            return true;
    }
    return false;
}

// Moved ends the search, AtEdge hands the move to the enclosing object, and NotHere makes the
// caller try its next child. The movers call back here for their children, so a move climbs
// outwards one level at a time.
std::int32_t MoveCursor(const MUIObjectHandle& self, MUICursor& cursor, std::int32_t direction, bool stepInside)
{
    switch (ShapeOf(*self)) {
    case Shape::One:
        return MoveOne(self, cursor, direction, stepInside);
    case Shape::Pair:
        return MovePair(self, cursor, direction, stepInside);
    case Shape::Fraction:
        return MoveFraction(self, cursor, direction, stepInside);
    case Shape::BigOperator:
        return MoveBigOperator(self, cursor, direction, stepInside);
    case Shape::Grid:
        return MoveGrid(self, cursor, direction, stepInside);
    case Shape::Row:
        return MoveRow(self, cursor, direction, stepInside);
    default:
        return MoveFlat(self, cursor, direction);
    }
}

MUISelection GetSelection(const MUIObjectHandle& self, const MUICursor& c1, const MUICursor& c2)
{
    if (On(self, c1) && On(self, c2))
        return MUISelection(self, c1.Position(), c2.Position());
    const Shape shape = ShapeOf(*self);
    if (shape == Shape::Row)
        return RowSelection(self, c1, c2);
    // A leaf has no children to search, so cursors that are not both on it give an empty
    // selection.
    if (shape == Shape::Leaf)
        return MUISelection(self, 0, 0);
    // Goes down as long as one child holds both cursors, which gives the smallest common object.
    for (const MUIObjectHandle& child : ChildrenOf(*self)) {
        if (Contains(child, c1) && Contains(child, c2))
            return GetSelection(child, c1, c2);
    }
    // The cursors lie in different parts, such as numerator and denominator, and these have no
    // range in common; the object is selected whole.
    return MUISelection(self, 0, 1);
}

// Brings a cursor from any depth straight onto self, beside the child it was in. A cursor not
// found below self stays as it is.
void LeaveChild(const MUIObjectHandle& self, MUICursor& cursor, std::int32_t direction)
{
    if (On(self, cursor))
        return;
    std::int32_t s = 0;
    const bool row = ShapeOf(*self) == Shape::Row;
    for (const MUIObjectHandle& child : ChildrenOf(*self)) {
        const std::int32_t extent = child->GetExtent();
        if (Contains(child, cursor)) {
            if (row)
                cursor = MUICursor(self, direction == MUIDirection::Right ? s + extent : s);
            else
                cursor = MUICursor(self, direction == MUIDirection::Left ? 0 : 1);
            return;
        }
        s += extent;
    }
}

// Each shape either answers with a position of its own or passes the point on to one child, so the
// result is the innermost object that takes it.
MUICursor HitTest(const MUIObjectHandle& self, std::int32_t x, std::int32_t y)
{
    const MUIObject& o = *self;
    switch (ShapeOf(o)) {
    case Shape::Leaf:
        if (o.GetKind() == MUIKind::String)
            return HitString(self, x);
        return MUICursor(self, 0);
    case Shape::Fraction: {
        const auto& fraction = static_cast<const MUIBinaryObject&>(o);
        // The ends of the fraction belong to the fraction itself, so a click there can reach the
        // places beside it. From 0 to 40 with margin 4, x = 3 gives position 0 and x = 37 gives
        // position 1.
        const std::int32_t margin = CurrentMathDisplay().GetFractionEndMargin(o.GetLevel());
        if (x < Left(o) + margin)
            return MUICursor(self, 0);
        if (x > Right(o) - margin)
            return MUICursor(self, 1);
        // The border is halfway between the two parts: with the numerator ending at 20 and the
        // denominator starting at 24, y = 21 goes up and y = 22 goes down.
        const std::int32_t middle = (Bottom(*fraction.First()) + Top(*fraction.Second())) / 2;
        return HitTest(y < middle ? fraction.First() : fraction.Second(), x, y);
    }
    case Shape::BigOperator: {
        const auto& big = static_cast<const MUISummation&>(o);
        if (x < std::min(Left(*big.Upper()), Left(*big.Lower())))
            return MUICursor(self, 0);
        if (x >= Right(*big.Body()))
            return MUICursor(self, 1);
        // Left of the body lies the column of limits and sign. The sign takes no cursor, so a
        // click on it goes to the limit on its side of the middle.
        if (x < Left(*big.Body())) {
            const std::int32_t middle = (Bottom(*big.Upper()) + Top(*big.Lower())) / 2;
            return HitTest(y < middle ? big.Upper() : big.Lower(), x, y);
        }
        return HitTest(big.Body(), x, y);
    }
    case Shape::Pair: {
        const auto& pair = static_cast<const MUIBinaryObject&>(o);
        if (x < Left(*pair.First()))
            return MUICursor(self, 0);
        // Only x decides, and the base is asked first. A point beside both parts but not left of
        // the base counts as behind the object.
        if (Within(*pair.First(), x))
            return HitTest(pair.First(), x, y);
        if (Within(*pair.Second(), x))
            return HitTest(pair.Second(), x, y);
        return MUICursor(self, 1);
    }
    case Shape::One: {
        const MUIObjectHandle& child = static_cast<const MUIUnaryObject&>(o).Child();
        if (x < Left(*child))
            return MUICursor(self, 0);
        if (Within(*child, x))
            return HitTest(child, x, y);
        return MUICursor(self, 1);
    }
    case Shape::Row: {
        std::int32_t s = 0;
        for (const MUIObjectHandle& child : static_cast<const MUILinearObject&>(o).Children()) {
            // A point in the space before a child gives the row position just before that child.
            // After the loop s is the sum of all extents, the row's end.
            if (x < Left(*child))
                return MUICursor(self, s);
            if (Within(*child, x))
                return LiftChildCursor(self, child.Get(), s, HitTest(child, x, y));
            s += child->GetExtent();
        }
        return MUICursor(self, s);
    }
    case Shape::Grid: {
        for (const MUIObjectHandle& cell : ChildrenOf(o)) {
            // Cells are tested strictly in both directions, so their borders and the gaps between
            // them count as outside. Such a point goes to the nearer side of the grid: from 10
            // with width 41, x = 29 gives 0 and x = 30 gives 1.
            if (Left(*cell) < x && x < Right(*cell) && Top(*cell) < y && y < Bottom(*cell))
                return HitTest(cell, x, y);
        }
        return MUICursor(self, x < Left(o) + Width(o) / 2 ? 0 : 1);
    }
    }
    return MUICursor(self, 0);
}

void GetCursorPoint(const MUIObjectHandle& self, std::int32_t position, std::int32_t& x, std::int32_t& y)
{
    const MUIObject& o = *self;
    y = Top(o) + o.Metrics().height / 2;
    if (o.GetKind() == MUIKind::String) {
        const auto& string = static_cast<const MUIString&>(o);
        const std::int32_t length = static_cast<std::int32_t>(string.GetText().size());
        // Positions outside the text are clamped: beyond the length to the right edge, 0 or less
        // to the left edge.
        if (position > length) {
            x = Right(o);
        } else if (position > 0) {
            int width = 0;
            int height = 0;
            // The display measures the text before the position at the string's own level, so
            // unequal character widths are respected.
            CurrentMathDisplay().GetTextPrefixExtent(string.GetText(), position, o.GetLevel(), width, height);
            x = Left(o) + width;
        } else {
            x = Left(o);
        }
        return;
    }
    if (o.GetKind() == MUIKind::Row) {
        std::int32_t s = 0;
        for (const MUIObjectHandle& child : static_cast<const MUILinearObject&>(o).Children()) {
            const std::int32_t extent = child->GetExtent();
            // A position on the border of two children belongs to the later one, as in
            // ToChildCursor, and takes that child's middle as y. The row's last position falls
            // through to its right edge.
            if (position >= s && position < s + extent) {
                GetCursorPoint(child, position - s, x, y);
                return;
            }
            s += extent;
        }
        x = Right(o);
        return;
    }
    x = position == 0 ? Left(o) : Right(o);
}

MUICursor ToChildCursor(const MUIObjectHandle& row, const MUICursor& cursor)
{
    if (!On(row, cursor) || row->GetKind() != MUIKind::Row)
        return cursor;
    const Handles& children = static_cast<const MUILinearObject&>(*row).Children();
    if (children.empty())
        return cursor;
    std::int32_t s = 0;
    for (const MUIObjectHandle& child : children) {
        const std::int32_t extent = child->GetExtent();
        // With extents 2, 1 and 3, position 2 becomes 0 on the second child and position 3 becomes
        // 0 on the third. Position 6 is past all of them and becomes the end of the last child. A
        // child of extent 0 is passed over.
        if (cursor.Position() < s + extent)
            return MUICursor(child, cursor.Position() - s);
        s += extent;
    }
    return EndOf(children.back());
}

// The reverse of ToChildCursor. The offset must be the child's start within the row; cursors
// deeper than the child are returned unchanged.
MUICursor LiftChildCursor(const MUIObjectHandle& row, const MUIObject* child, std::int32_t offset,
                          const MUICursor& cursor)
{
    if (cursor.Get() == child)
        return MUICursor(row, offset + cursor.Position());
    return cursor;
}

bool FindCell(const MUIObjectHandle& grid, const MUICursor& cursor, std::int32_t& row, std::int32_t& column)
{
    row = -1;
    column = -1;
    // A cursor on the grid itself counts as found, but row and column stay -1; callers must check
    // them before using them as an index.
    if (On(grid, cursor))
        return true;
    if (grid->GetKind() != MUIKind::Array)
        return false;
    const auto& g = static_cast<const MUIArray&>(*grid);
    for (std::int32_t r = 0; r < g.GetRows(); ++r) {
        for (std::int32_t c = 0; c < g.GetColumns(); ++c) {
            if (Contains(g.GetCell(r, c), cursor)) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}
