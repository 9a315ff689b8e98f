#pragma once
// Small discs (point markers) copied from kept pictures on a screen paint:
// a disc drawn by the graphics context costs the rasteriser about ten
// times the copy of its picture. A picture is drawn once per radius, pen
// and brush, by the toolkit's own ellipse drawing on a transparent image
// with the target's pixel offset, so that the copy shows what the drawing
// would show (within the rounding of one compositing step).
// GUI thread only.

#include <wx/dc.h>

// Draws the disc of the toolkit's DrawEllipse(x - r, y - r, 2 r, 2 r) with
// the DC's pen and brush from a kept picture, and grows the DC's bounding
// box as that call would. Answers false, drawing nothing, where a copy
// could look different: not a graphics DC drawing through its own
// graphics context, a scaled or rotated or fractional mapping, another
// logical function, composition or antialiasing, a pen or brush other than
// solid or transparent, or a radius outside 1 to kKeptDiscMaxRadius.
bool DrawKeptDisc(wxDC& dc, int x, int y, int r);

constexpr int kKeptDiscMaxRadius = 16;

// How many pictures are kept (the tests look); they go together once
// kKeptDiscLimit are kept.
int CountKeptDiscs();
constexpr int kKeptDiscLimit = 64;
