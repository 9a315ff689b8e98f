// A device-free display with one character size per level.
#include "symbolic/layout/FixedMetricMathDisplay.h"

#include <algorithm>

// With height 10 a factor of 0.05 gives 0.5, which truncates to 0 and is raised to 1.
int FixedMetricMathDisplay::Part(int base, double factor) {
    return std::max(1, static_cast<int>(base * factor));
}

void FixedMetricMathDisplay::SetLevelSize(int level, int charWidth, int charHeight) {
    levelSizes_[level] = {charWidth, charHeight};
}

void FixedMetricMathDisplay::GetTextExtent(std::u16string_view text, int level, int& width, int& height) {
    int w = width_;
    int h = height_;
    // Only text looks up a level's own size; signs, radicals and parentheses use the default size
    // at every level.
    if (const auto found = levelSizes_.find(level); found != levelSizes_.end()) {
        w = found->second.first;
        h = found->second.second;
    }
    // The length counts UTF-16 code units, so a surrogate pair is two characters wide. Empty text
    // has neither width nor height.
    width = static_cast<int>(text.size()) * w;
    height = text.empty() ? 0 : h;
}

void FixedMetricMathDisplay::GetSumSignExtent(int, int& width, int& height) {
    width = 2 * width_;
    height = 2 * height_;
}

void FixedMetricMathDisplay::GetIntegralSignExtent(int, int& width, int& height) {
    width = 2 * width_;
    height = 2 * height_;
}

// With w = 8 and h = 20, content of 30 by 20 sits at (7, 2) inside a box of 39 by 23.
void FixedMetricMathDisplay::GetRadicalLayout(int, int contentWidth, int contentHeight, int& contentX, int& contentY,
                                              int& width, int& height) {
    contentX = Part(width_, 0.875);
    contentY = Part(height_, 0.1);
    width = contentWidth + Part(width_, 0.25) + contentX;
    height = contentHeight + Part(height_, 0.05) + contentY;
}

// With h = 10 the extra is 1.5, cut to 1, so content 12 high gives 13.
void FixedMetricMathDisplay::GetParenthesisLayout(int, int, int contentHeight, int& width, int& height) {
    width = width_;
    height = contentHeight + Part(height_, 0.15);
}

void FixedMetricMathDisplay::GetBarLayout(int level, int contentWidth, int contentHeight, int& width, int& height) {
    GetParenthesisLayout(level, contentWidth, contentHeight, width, height);
}
