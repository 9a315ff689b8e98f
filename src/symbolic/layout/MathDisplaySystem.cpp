// Default behaviour of the display operations and the current display.
#include "symbolic/layout/MathDisplaySystem.h"

#include <algorithm>

// Gives the base display behaviour that keeps layout code running without a device: drawing
// primitives do nothing, and spacing queries return fixed lengths whatever the level. Composite
// operations reach the primitives through virtual calls, so a derived display that overrides text
// extents also changes prefix and placeholder extents, and one that overrides parentheses also
// changes braces. A pointer per thread selects the display handed to layouts, with a default
// instance behind it.
void MathDisplaySystem::GetTextPrefixExtent(std::u16string_view text, int count, int level, int& width,
                                            int& height) {
    // A count outside the text is clamped: for three units, -1 measures the empty prefix and 7 the
    // whole text.
    const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(text.size())));
    GetTextExtent(text.substr(0, n), level, width, height);
}

// Callers must initialise width and height first, as MUIString::Measure does with 0, since this
// default never writes them.
void MathDisplaySystem::GetTextExtent(std::u16string_view, int, int&, int&) {}
int MathDisplaySystem::GetFractionGap(int) { return 3; }
int MathDisplaySystem::GetFractionOverhang(int) { return 3; }
int MathDisplaySystem::GetFractionEndMargin(int) { return 2; }
int MathDisplaySystem::GetScriptShift(int) { return 5; }
int MathDisplaySystem::GetArrayRowGap(int) { return 10; }
int MathDisplaySystem::GetArrayColumnGap(int) { return 10; }
int MathDisplaySystem::GetSumSignHeight(int) { return 15; }
int MathDisplaySystem::GetIntegralSignHeight(int) { return 15; }
void MathDisplaySystem::GetSumSignExtent(int, int&, int&) {}
void MathDisplaySystem::GetIntegralSignExtent(int, int&, int&) {}
void MathDisplaySystem::GetRadicalLayout(int, int, int, int&, int&, int&, int&) {}
void MathDisplaySystem::GetParenthesisLayout(int, int, int, int&, int&) {}

void MathDisplaySystem::GetBraceLayout(int level, int contentWidth, int contentHeight, int& width, int& height) {
    GetParenthesisLayout(level, contentWidth, contentHeight, width, height);
}

void MathDisplaySystem::GetBarLayout(int, int, int, int&, int&) {}

void MathDisplaySystem::GetPlaceholderExtent(int level, int& width, int& height) {
    GetTextExtent(u"a", level, width, height);
}

void MathDisplaySystem::DrawText(std::u16string_view, int, int, int) {}
void MathDisplaySystem::DrawFractionBar(int, int, int, int) {}
void MathDisplaySystem::DrawLeftParenthesis(int, int, int, int, int) {}
void MathDisplaySystem::DrawRightParenthesis(int, int, int, int, int) {}

void MathDisplaySystem::DrawLeftBrace(int level, int x, int y, int width, int height) {
    DrawLeftParenthesis(level, x, y, width, height);
}

void MathDisplaySystem::DrawRightBrace(int level, int x, int y, int width, int height) {
    DrawRightParenthesis(level, x, y, width, height);
}

void MathDisplaySystem::DrawBar(int, int, int, int) {}
void MathDisplaySystem::DrawRadical(int, int, int, int, int) {}
void MathDisplaySystem::DrawPlaceholder(int, int, int, int) {}
void MathDisplaySystem::DrawSumSign(int, int, int) {}
void MathDisplaySystem::DrawIntegralSign(int, int, int) {}
void MathDisplaySystem::DrawCaret(int, int, int) {}
void MathDisplaySystem::DrawSelection(int, int, int, int) {}
// Erasing repeats the drawing with the same coordinates, which restores the picture only if
// drawing inverts pixels; a display that paints plainly needs its own override.
void MathDisplaySystem::EraseCaret(int x, int top, int bottom) { DrawCaret(x, top, bottom); }
void MathDisplaySystem::EraseSelection(int x1, int y1, int x2, int y2) { DrawSelection(x1, y1, x2, y2); }

void MathDisplaySystem::MoveCaret(int oldX, int oldTop, int oldBottom, int newX, int newTop, int newBottom) {
    EraseCaret(oldX, oldTop, oldBottom);
    DrawCaret(newX, newTop, newBottom);
}

void MathDisplaySystem::MoveSelection(int oldX1, int oldY1, int oldX2, int oldY2, int newX1, int newY1, int newX2,
                                      int newY2) {
    // The old corners must be those last drawn, or an inverting display leaves remnants behind.
    EraseSelection(oldX1, oldY1, oldX2, oldY2);
    DrawSelection(newX1, newY1, newX2, newY2);
}

namespace {

// Each thread starts with null. The pointer is not owned, so it must be replaced or set to null
// before its display is destroyed.
thread_local MathDisplaySystem* currentDisplay = nullptr;

}  // namespace

void SetCurrentMathDisplay(MathDisplaySystem* display) noexcept { currentDisplay = display; }

MathDisplaySystem& CurrentMathDisplay() noexcept {
    // Built on a thread's first call and kept until that thread ends.
    static thread_local MathDisplaySystem defaults;
    return currentDisplay != nullptr ? *currentDisplay : defaults;
}
