// The formula editor's model: marks, commands and conversions.
#include "mathlayout/MUIEditor.h"

#include "symbolic/core/WideString.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUIFunctional.h"
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/layout/MathDisplaySystem.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

template <class T, class... A>
MUIObjectHandle Make(const A&... a)
{
    return MUIObjectHandle(new T(a...));
}

// White space as the C library's isspace sees it among the characters up to
// U+007E.
bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Only the net count matters: "(a+b" gets one ")" at the end, "a)" gets one "(" in front, and ")("
// comes back unchanged because its count is 0.
std::u16string BalanceParentheses(std::u16string text)
{
    std::ptrdiff_t n = 0;
    for (char16_t c : text)
        n += c == u'(' ? 1 : c == u')' ? -1 : 0;
    if (n > 0)
        text.append(static_cast<std::size_t>(n), u')');
    else if (n < 0)
        text.insert(0, static_cast<std::size_t>(-n), u'(');
    return text;
}

// Removes as many parentheses from each end as both ends have, passing over white space between
// them. "((a)+b)" has two in front and one behind, so one pair goes and "(a)+b" is left.
std::u16string StripOuterParentheses(const std::u16string& text)
{
    std::size_t leading = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++leading;
        else if (!IsWhite(text[i]))
            break;
    }
    std::size_t trailing = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == u')')
            ++trailing;
        else if (!IsWhite(text[i]))
            break;
    }
    // The pairs taken off need not match each other: "(a)+(b)" becomes "a)+(b".
    // EnsureParenthesized then puts a parenthesis back at each end, which restores the text.
    const std::size_t k = std::min(leading, trailing);
    if (k == 0)
        return text;
    std::size_t begin = 0;
    for (std::size_t seen = 0; begin < text.size() && seen < k; ++begin)
        seen += text[begin] == u'(' ? 1 : 0;
    while (begin < text.size() && IsWhite(text[begin]))
        ++begin;
    std::size_t end = text.size();
    for (std::size_t seen = 0; end > 0 && seen < k; --end)
        seen += text[end - 1] == u')' ? 1 : 0;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
    // Nothing but parentheses and white space, such as "()", is returned whole instead of as an
    // empty string.
    if (end <= begin)
        return text;
    return text.substr(begin, end - begin);
}

// Rewrites text with exactly one comma outside parentheses as a pair whose halves are balanced
// separately: "a+1),(b" becomes "((a+1),(b))". With no such comma, or with several, the text is
// returned as it came; the comma in "f(a,b)" lies at depth 1 and does not count.
std::u16string SplitAtSingleComma(const std::u16string& text)
{
    int depth = 0;
    std::size_t comma = std::u16string::npos;
    int commas = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u',' && depth == 0) {
            ++commas;
            comma = i;
        }
        // A ")" at depth 0 is passed over, since stripping can leave one without its partner. A
        // negative depth would hide the comma that follows it in "a+1),(b".
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
    }
    if (commas != 1)
        return text;
    return u"(" + BalanceParentheses(text.substr(0, comma)) + u"," + BalanceParentheses(text.substr(comma + 1)) +
           u")";
}

// Looks only at the first and last characters that are not white space, not at whether they match.
// Empty text becomes "()", while text of white space alone is returned unchanged.
std::u16string EnsureParenthesized(const std::u16string& text)
{
    if (text.empty())
        return u"()";
    std::size_t first = 0;
    while (first < text.size() && IsWhite(text[first]))
        ++first;
    if (first == text.size())
        return text;
    std::size_t last = text.size() - 1;
    while (IsWhite(text[last]))
        --last;
    if (text[first] == u'(' && text[last] == u')')
        return text;
    return u"(" + text + u")";
}

}  // namespace

// The order matters. Balancing first lets "(a,b" be stripped at both ends, and stripping brings
// its comma to depth 0, where the split can see it; the result is "(a,b)".
std::u16string PrepareLinearTextForParsing(std::u16string text)
{
    text = BalanceParentheses(std::move(text));
    text = StripOuterParentheses(text);
    text = SplitAtSingleComma(text);
    return EnsureParenthesized(text);
}

// Goes through the layout's linear text. On failure it returns false and leaves out untouched,
// because the result is moved there only after every check has passed.
bool ParseMUIToSymExpression(const MUIObjectHandle& layout, SymExpression& out, bool simplify, bool repair)
{
    std::u16string text = layout->ToLinearText();
    if (repair)
        text = PrepareLinearTextForParsing(std::move(text));
    AlgebraParser parser;
    SymExpression result = parser.Parse(text, simplify);
    if (parser.GetLastErrorCode() != 0 || result.IsEmpty())
        return false;
    // An error can also come back as a scalar error node while the parser's error code is 0, so
    // the node type is tested too. The kind is checked first because AsSymScalar is meant for
    // scalars.
    if (result.GetKind() == SymExpressionKind::Scalar && result.AsSymScalar().GetTypeId() == NodeType::Error)
        return false;
    out = std::move(result);
    return true;
}

MUIEditor::MUIEditor(const MUIObjectHandle& root)
    : root_(root), caret_(root, 0), selection_(root, 0, 0)
{
}

void MUIEditor::Measure() { root_->Measure(0); }

// Sizes are measured before positions are set, and the caret and selection coordinates are read
// last, from the finished layout.
void MUIEditor::Layout(std::int32_t x, std::int32_t y)
{
    root_->Measure(0);
    root_->Position(0, x, y);
    UpdateCaretGeometry();
    UpdateSelectionGeometry();
}

void MUIEditor::Draw(std::int32_t x, std::int32_t y)
{
    root_->Draw(0, x, y);
    UpdateCaretGeometry();
    UpdateSelectionGeometry();
    DrawCaret();
    DrawSelection();
}

// The coordinates are kept in members so that EraseCaret can use the same numbers that DrawCaret
// used.
void MUIEditor::UpdateCaretGeometry()
{
    if (caretShown_)
        caret_.GetCaret(caretX_, caretTop_, caretBottom_);
}

void MUIEditor::UpdateSelectionGeometry()
{
    if (selectionShown_)
        selection_.GetRect(selectionX1_, selectionTop_, selectionX2_, selectionBottom_);
}

void MUIEditor::DrawCaret()
{
    if (caretShown_)
        CurrentMathDisplay().DrawCaret(caretX_, caretTop_, caretBottom_);
}

void MUIEditor::EraseCaret()
{
    if (caretShown_)
        CurrentMathDisplay().EraseCaret(caretX_, caretTop_, caretBottom_);
}

void MUIEditor::DrawSelection()
{
    if (selectionShown_)
        CurrentMathDisplay().DrawSelection(selectionX1_, selectionTop_, selectionX2_, selectionBottom_);
}

void MUIEditor::EraseSelection()
{
    if (selectionShown_)
        CurrentMathDisplay().EraseSelection(selectionX1_, selectionTop_, selectionX2_, selectionBottom_);
}

// Shows the caret at the cursor and ends any selection, so the two are not shown together. The old
// mark is erased before caret_ and its coordinates change, since erasing relies on the stored
// ones.
void MUIEditor::SetCursor(const MUICursor& cursor)
{
    if (caretShown_) {
        if (cursor == caret_)
            return;
        EraseCaret();
    } else {
        if (selectionShown_) {
            EraseSelection();
            selectionShown_ = false;
        }
        caretShown_ = true;
    }
    caret_ = cursor;
    UpdateCaretGeometry();
    DrawCaret();
}

void MUIEditor::ClickAt(std::int32_t x, std::int32_t y) { SetCursor(HitTest(root_, x, y)); }

// The move is made on a copy, because SetCursor compares with the old caret_ and returns early
// when nothing moved.
void MUIEditor::MoveCaret(std::int32_t direction)
{
    MUICursor moved = caret_;
    MoveCursor(root_, moved, direction, true);
    SetCursor(moved);
}

// caret_ is the fixed end of the selection and does not move here; cursor is the free end. When
// the free end returns to caret_, the selection collapses and the caret is drawn again at its
// stored coordinates.
void MUIEditor::SelectTo(const MUICursor& cursor)
{
    if (cursor == caret_) {
        if (selectionShown_) {
            EraseSelection();
            selectionShown_ = false;
            caretShown_ = true;
            DrawCaret();
        }
        return;
    }
    if (selectionShown_)
        EraseSelection();
    if (caretShown_) {
        EraseCaret();
        caretShown_ = false;
        selectionShown_ = true;
    }
    selection_ = ::GetSelection(root_, caret_, cursor);
    UpdateSelectionGeometry();
    DrawSelection();
}

void MUIEditor::DragTo(std::int32_t x, std::int32_t y) { SelectTo(HitTest(root_, x, y)); }

void MUIEditor::ExtendSelection(std::int32_t direction)
{
    MUICursor end = caret_;
    // The free end is the one that differs from caret_. With the caret at 3 and a selection from 3
    // to 5, the move starts from 5; if the start is not the caret, it begins from the start.
    if (selectionShown_)
        end = selection_.Start() == caret_ ? selection_.End() : selection_.Start();
    MoveCursor(root_, end, direction, true);
    SelectTo(end);
}

// Returns null when the walk finds no enclosing object of that kind, which InsertPiecewise relies
// on.
MUIObject* MUIEditor::FindEnclosing(const MUICursor& cursor, std::int32_t kind)
{
    CursorInTypeFunctional functional(cursor, kind);
    MUIObjectHandle root = root_;
    functional.Visit(root);
    return functional.GetFound();
}

// The deletion may yield a new root and a new cursor, so both are taken over. Nothing is erased or
// drawn and the stored coordinates are not refreshed; a later Layout or Draw does that.
void MUIEditor::DeleteSelectionOf(const MUISelection& selection)
{
    MUICursor cursor = caret_;
    root_ = ApplyDeleteSelection(root_, selection, cursor);
    caret_ = cursor;
    selectionShown_ = false;
    caretShown_ = true;
    root_->Measure(0);
}

void MUIEditor::DeleteSelection() { DeleteSelectionOf(selection_); }

void MUIEditor::DeleteStep(std::int32_t direction)
{
    MUICursor moved = caret_;
    MoveCursor(root_, moved, direction, true);
    if (moved == caret_)
        return;
    // A step within one object deletes what it passed over. A step into another object only
    // selects, so a second Delete is needed to remove that part. The caret's position goes first,
    // so a step from 4 back to 3 passes 4, 3.
    if (moved.Get() == caret_.Get())
        DeleteSelectionOf(MUISelection(caret_.Object(), caret_.Position(), moved.Position()));
    else
        SelectTo(moved);
}

void MUIEditor::Delete(std::int32_t direction)
{
    if (selectionShown_)
        DeleteSelection();
    else if (caretShown_)
        DeleteStep(direction);
}

void MUIEditor::InsertObject(const MUIObjectHandle& object)
{
    if (selectionShown_)
        DeleteSelection();
    // DeleteSelection has turned caretShown_ on, so this also runs after a selection was replaced.
    // With neither mark shown, nothing is inserted.
    if (caretShown_)
        root_ = ApplyInsert(root_, object, caret_);
}

void MUIEditor::InsertObjectAndPlaceCursor(const MUIObjectHandle& object, const MUICursor& cursor, bool move)
{
    InsertObject(object);
    if (move)
        SetCursor(cursor);
}

void MUIEditor::InsertText(std::u16string_view text) { InsertObject(MUIStringHandleFromText(text)); }

// Only extracts the content; the selection stays in the tree until InsertObject deletes it.
// Without a selection the result is a new empty string that can take the caret.
MUIObjectHandle MUIEditor::TakeSelection() const
{
    return selectionShown_ ? selection_.Extract() : MUIStringHandleEmpty();
}

// A selection becomes the numerator and the caret goes to the empty denominator; otherwise the
// caret starts in the empty numerator. The cursor uses the same handle that was given to the
// fraction.
void MUIEditor::InsertFraction()
{
    const bool selected = selectionShown_;
    const MUIObjectHandle numerator = TakeSelection();
    const MUIObjectHandle denominator = MUIStringHandleEmpty();
    InsertObjectAndPlaceCursor(Make<MUIDivide>(numerator, denominator),
                               MUICursor(selected ? denominator : numerator, 0), true);
}

// The caret goes inside only when the radicand is empty; with a selection wrapped, it stays where
// the insertion left it.
void MUIEditor::InsertSquareRoot()
{
    const bool selected = selectionShown_;
    const MUIObjectHandle radicand = TakeSelection();
    InsertObjectAndPlaceCursor(Make<MUISqrt>(radicand), MUICursor(radicand, 0), !selected);
}

void MUIEditor::InsertParentheses()
{
    const bool selected = selectionShown_;
    const MUIObjectHandle content = TakeSelection();
    InsertObjectAndPlaceCursor(Make<MUIParentheses>(content), MUICursor(content, 0), !selected);
}

void MUIEditor::InsertAbs()
{
    const bool selected = selectionShown_;
    const MUIObjectHandle content = TakeSelection();
    InsertObjectAndPlaceCursor(Make<MUIAbs>(content), MUICursor(content, 0), !selected);
}

void MUIEditor::InsertSuperscript(bool parenthesizeBase)
{
    const bool selected = selectionShown_;
    const MUIObjectHandle inner = TakeSelection();
    const MUIObjectHandle base = parenthesizeBase ? Make<MUIParentheses>(inner) : inner;
    const MUIObjectHandle exponent = MUIStringHandleEmpty();
    // Without a selection the caret goes to inner, not base, so that typing lands inside the
    // parentheses when the base has them.
    InsertObjectAndPlaceCursor(Make<MUISuperscript>(base, exponent), MUICursor(selected ? exponent : inner, 0), true);
}

void MUIEditor::InsertSubscript()
{
    const bool selected = selectionShown_;
    const MUIObjectHandle base = TakeSelection();
    const MUIObjectHandle index = MUIStringHandleEmpty();
    InsertObjectAndPlaceCursor(Make<MUISubscript>(base, index), MUICursor(selected ? index : base, 0), true);
}

// Inside an existing piecewise this adds a row instead of nesting a second one, and leaves any
// selection alone.
void MUIEditor::InsertPiecewise()
{
    if (MUIObject* enclosing = FindEnclosing(caret_, MUIKind::Piecewise)) {
        static_cast<MUIPiecewise*>(enclosing)->AddRow();
        return;
    }
    const bool selected = selectionShown_;
    RefHandle<MUIArray> grid = MUIArray::Construct(2, 2);
    const MUIObjectHandle value = TakeSelection();
    grid->SetCell(0, 0, value);
    const MUIObjectHandle condition = grid->GetCell(0, 1);
    InsertObjectAndPlaceCursor(Make<MUIPiecewise>(MUIObjectHandle(grid)), MUICursor(selected ? condition : value, 0),
                               true);
}

// Parses without repair, so an unbalanced selection is not patched up first.
bool MUIEditor::SelectionToExpression(SymExpression& out) const
{
    if (!selectionShown_)
        return false;
    return ParseMUIToSymExpression(selection_.Extract(), out, true, false);
}

// Falls back to presentation markup of the layout when the selection does not parse, so false
// means only that nothing is selected.
bool MUIEditor::SelectionToMathML(std::u16string& out, const LayoutOptions& options) const
{
    if (!selectionShown_)
        return false;
    const MUIObjectHandle extracted = selection_.Extract();
    SymExpression expression;
    if (ParseMUIToSymExpression(extracted, expression, true, false))
        out = expression.GetObject()->ToMathML(true, true, options);
    else
        out = WrapInElement(u"math", extracted->ToPresentationMathML());
    return true;
}
