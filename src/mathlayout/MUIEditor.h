// The model behind typing and editing a formula in place: a layout tree, a
// caret and a selection in it, the editing commands of the drawing view's
// editing modes, and the conversions of the formula (or its selected part)
// into an expression or MathML. It draws only its marks, through the current
// math display; the host measures, lays out and redraws the formula.
//
// The editor shares the tree it is given: its edits change objects of that
// tree in place where they can. A caller that needs the original untouched
// gives it a copy.
#pragma once

#include <cstdint>
#include <string>

#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUICursor.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymExpression.h"

class MUIEditor {
public:
    // root = the handle; caret = (root, 0); selection = (root, 0, 0); no mark
    // shown.
    explicit MUIEditor(const MUIObjectHandle& root);

    const MUIObjectHandle& GetRoot() const noexcept { return root_; }
    const MUICursor& GetCaret() const noexcept { return caret_; }
    const MUISelection& GetSelection() const noexcept { return selection_; }
    bool IsCaretShown() const noexcept { return caretShown_; }
    bool IsSelectionShown() const noexcept { return selectionShown_; }

    // --- measuring and drawing ---
    void Measure();
    void Layout(std::int32_t x, std::int32_t y);
    void Draw(std::int32_t x, std::int32_t y);
    void UpdateCaretGeometry();
    void UpdateSelectionGeometry();
    void DrawCaret();
    void EraseCaret();
    void DrawSelection();
    void EraseSelection();

    // --- caret and selection (directions: MUIDirection) ---
    void SetCursor(const MUICursor& cursor);
    void ClickAt(std::int32_t x, std::int32_t y);
    void MoveCaret(std::int32_t direction);
    // Selects from the caret (the anchor) to the cursor.
    void SelectTo(const MUICursor& cursor);
    void DragTo(std::int32_t x, std::int32_t y);
    void ExtendSelection(std::int32_t direction);
    // The outermost object of the kind around the cursor, or null.
    MUIObject* FindEnclosing(const MUICursor& cursor, std::int32_t kind);

    // --- editing (nothing happens while no caret is shown) ---
    void InsertObject(const MUIObjectHandle& object);
    void InsertObjectAndPlaceCursor(const MUIObjectHandle& object, const MUICursor& cursor, bool move);
    void InsertText(std::u16string_view text);
    void InsertFraction();
    void InsertSquareRoot();
    void InsertParentheses();
    void InsertAbs();
    void InsertSuperscript(bool parenthesizeBase);
    void InsertSubscript();
    void InsertPiecewise();
    void DeleteSelection();
    void DeleteSelectionOf(const MUISelection& selection);
    void DeleteStep(std::int32_t direction);
    void Delete(std::int32_t direction);

    // --- conversion (false when no selection is shown) ---
    bool SelectionToExpression(SymExpression& out) const;
    bool SelectionToMathML(std::u16string& out, const LayoutOptions& options) const;

private:
    // The selection taken out when it is shown, else an empty string.
    MUIObjectHandle TakeSelection() const;

    MUIObjectHandle root_;
    MUICursor caret_;
    MUISelection selection_;
    bool caretShown_ = false;
    bool selectionShown_ = false;
    std::int32_t caretX_ = 0;
    std::int32_t caretTop_ = 0;
    std::int32_t caretBottom_ = 0;
    std::int32_t selectionX1_ = 0;
    std::int32_t selectionX2_ = 0;
    std::int32_t selectionTop_ = 0;
    std::int32_t selectionBottom_ = 0;
};

// Any layout as an expression: its linear text, repaired first when asked,
// parsed (simplified when asked). False, out unchanged, when the text does
// not parse or parses to an error node.
bool ParseMUIToSymExpression(const MUIObjectHandle& layout, SymExpression& out, bool simplify, bool repair);

// The repairs of a typed text before parsing: parentheses balanced, outer
// parentheses stripped, a single top-level comma made a pair, the whole
// parenthesized.
std::u16string PrepareLinearTextForParsing(std::u16string text);
