// A display without a device whose characters all have one fixed size, so
// that every size and position of a layout is known in advance: the headless
// core and its tests measure with it.
#pragma once

#include <map>

#include "symbolic/layout/MathDisplaySystem.h"

// Text: every character has the same width and height at a level (by
// default the same at every level). The sizes the base display leaves
// unwritten follow the arithmetic of the drawing layer's display over that
// width w and height h (each part at least 1): big signs 2w by 2h; a radical
// puts its content at (7w/8, h/10) and adds w/4 + 7w/8 to the width and
// h/20 + h/10 to the height; a parenthesis, brace or bar is w wide and the
// content height + 15 % of h tall. Gaps, overhang and shift keep the base
// defaults. Drawing does nothing. A plain value; no shared state.
class FixedMetricMathDisplay : public MathDisplaySystem {
public:
    FixedMetricMathDisplay(int charWidth, int charHeight) : width_(charWidth), height_(charHeight) {}

    // Characters at that level get their own size.
    void SetLevelSize(int level, int charWidth, int charHeight);

    void GetTextExtent(std::u16string_view text, int level, int& width, int& height) override;
    void GetSumSignExtent(int level, int& width, int& height) override;
    void GetIntegralSignExtent(int level, int& width, int& height) override;
    void GetRadicalLayout(int level, int contentWidth, int contentHeight, int& contentX, int& contentY, int& width,
                          int& height) override;
    void GetParenthesisLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void GetBarLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override;

private:
    // max(1, trunc(base * factor)).
    static int Part(int base, double factor);

    int width_;
    int height_;
    std::map<int, std::pair<int, int>> levelSizes_;
};
