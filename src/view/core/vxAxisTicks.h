#pragma once

// The tick layout of one coordinate axis and the texts of its tick labels.
// The view chooses the layout when it draws the axis (vxDrawView::
// DrawAxisTicks) and keeps it per axis for exports that must not re-lay
// the axes out; the label texts are plain functions so that they can be
// checked without a window. Numbers are always written in the C locale,
// whatever locale the user interface runs in.

#include <wx/string.h>

#include "numeric/SCReal.h"

// Label units: the axis units code of the axes' display style.
enum : int {
    kTickLabelDecimal = 0,
    kTickLabelDegrees = 1,
    kTickLabelRadians = 2,        // fractions of pi, denominators up to 32
    kTickLabelRadianSixths = 3,   // fractions of pi, denominators up to 6
};

// Label placement relative to its tick.
enum : int { kTickLabelLeft = 0, kTickLabelRight = 1, kTickLabelAbove = 2, kTickLabelBelow = 3 };

// No ticks are drawn unless one major step is more than this many pixels.
inline constexpr int kMinimumTickSpacing = 4;
// The smallest minor spacing in pixels.
inline constexpr int kMinimumMinorTickSpacing = 5;

struct AxisTickLayout {
    int minorDivisions = 0;  // 0 or 1: no minor ticks
    int labelUnits = kTickLabelDecimal;
    SCReal majorStep{0.0};   // world distance between major ticks
    SCReal minorStep{0.0};
    int axisX = 0;           // device position of the world origin
    int axisY = 0;
    int spacing = 0;         // device length of one major step
    int majorHalfLength = 0;
    int minorHalfLength = 0;
    int placement = kTickLabelBelow;
    bool labelsShown = false;
    int xDirection = 0;      // +1 or -1 walks the x axis, 0 not the x axis
    int yDirection = 0;
};

// The label of the tick at `value` on an axis whose major step is `step`
// (both world values), in the label units; empty for a step or value that
// is not a finite number (and for a decimal step of 0).
wxString FormatTickLabel(double step, double value, int labelUnits);

// Where a label of the given text size goes for a tick at (x, y): the top
// left corner of the text. Wide labels below (or above) an axis move one
// text height further away at even multiples of the step (stagger true),
// so that neighbours do not overlap.
wxPoint PlaceTickLabel(int x, int y, int width, int height, int charWidth, int charHeight, int spacing,
                       int placement, bool stagger);
