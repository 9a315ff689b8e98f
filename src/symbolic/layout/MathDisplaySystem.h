// The display that measures and draws math layouts. Layouts never touch a
// device: every size they need and every stroke they make goes through the
// current display. The drawing layer implements it on a drawing context;
// the headless core has only the defaults below and a fixed-metric display.
#pragma once

#include <string_view>

// Levels: 0 the main line, 1 a first script level, 2 and deeper nested
// scripts. All lengths are device units. An operation documented as
// "nothing" leaves its output arguments as the caller set them.
class MathDisplaySystem {
public:
    virtual ~MathDisplaySystem() = default;

    // The extent of the first count characters, through GetTextExtent.
    virtual void GetTextPrefixExtent(std::u16string_view text, int count, int level, int& width, int& height);
    // Sum of the character widths and the largest height; nothing.
    virtual void GetTextExtent(std::u16string_view text, int level, int& width, int& height);
    virtual int GetFractionGap(int level);          // 3
    virtual int GetFractionOverhang(int level);     // 3
    virtual int GetFractionEndMargin(int level);    // 2
    virtual int GetScriptShift(int level);          // 5
    virtual int GetArrayRowGap(int level);          // 10
    virtual int GetArrayColumnGap(int level);       // 10
    virtual int GetSumSignHeight(int level);        // 15
    virtual int GetIntegralSignHeight(int level);   // 15
    virtual void GetSumSignExtent(int level, int& width, int& height);       // nothing
    virtual void GetIntegralSignExtent(int level, int& width, int& height);  // nothing
    // Where the radicand sits and the size of the whole root; nothing.
    virtual void GetRadicalLayout(int level, int contentWidth, int contentHeight, int& contentX, int& contentY,
                                  int& width, int& height);
    // Size of one delimiter around content of that size; nothing.
    virtual void GetParenthesisLayout(int level, int contentWidth, int contentHeight, int& width, int& height);
    // GetParenthesisLayout.
    virtual void GetBraceLayout(int level, int contentWidth, int contentHeight, int& width, int& height);
    virtual void GetBarLayout(int level, int contentWidth, int contentHeight, int& width, int& height);  // nothing
    // GetTextExtent of "a".
    virtual void GetPlaceholderExtent(int level, int& width, int& height);

    virtual void DrawText(std::u16string_view text, int level, int x, int y);          // nothing
    virtual void DrawFractionBar(int level, int x1, int x2, int y);                     // nothing
    virtual void DrawLeftParenthesis(int level, int x, int y, int width, int height);   // nothing
    virtual void DrawRightParenthesis(int level, int x, int y, int width, int height);  // nothing
    virtual void DrawLeftBrace(int level, int x, int y, int width, int height);         // DrawLeftParenthesis
    virtual void DrawRightBrace(int level, int x, int y, int width, int height);        // DrawRightParenthesis
    virtual void DrawBar(int level, int x, int y, int height);                          // nothing
    virtual void DrawRadical(int level, int x, int y, int width, int height);           // nothing
    virtual void DrawPlaceholder(int x, int y, int width, int height);                  // nothing
    virtual void DrawSumSign(int level, int x, int y);                                  // nothing
    virtual void DrawIntegralSign(int level, int x, int y);                             // nothing
    virtual void DrawCaret(int x, int top, int bottom);                                 // nothing
    virtual void DrawSelection(int x1, int y1, int x2, int y2);                         // nothing
    virtual void EraseCaret(int x, int top, int bottom);                                // DrawCaret
    virtual void EraseSelection(int x1, int y1, int x2, int y2);                        // DrawSelection
    // Erase at the old place, then draw at the new one.
    virtual void MoveCaret(int oldX, int oldTop, int oldBottom, int newX, int newTop, int newBottom);
    virtual void MoveSelection(int oldX1, int oldY1, int oldX2, int oldY2, int newX1, int newY1, int newX2,
                               int newY2);
};

// The display that layouts measure and draw with. Whoever measures or draws
// sets it first; it belongs to that call and is not owned here.
//
// Thread contract: the pointer is per thread, so a layout is always
// measured with the display its own thread set.
void SetCurrentMathDisplay(MathDisplaySystem* display) noexcept;
// The current display; with none set, a display with every default, so that
// measuring without a display gives sizes instead of a crash.
MathDisplaySystem& CurrentMathDisplay() noexcept;
