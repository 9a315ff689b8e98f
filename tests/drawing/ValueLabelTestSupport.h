#pragma once

// Support of the label-only value images' tests (coordinates, equations,
// vector coefficients, areas and perimeters): the item font fixed to
// DejaVu Sans 10 pt, waiting for a measurement's exact result, and the
// view's pick of an item drawn alone into a fresh recorder.

#include <set>

#include <wx/image.h>

#include "ImageTestSupport.h"
#include "drawing/shapes/ktShapeRecorder.h"

// DejaVu Sans 10 pt as the item's text font.
void UseTestFont(const vxItemShared& item);
// Pumps the document's events until the item's result is complete (at most
// 20 s); false when it never was.
bool WaitForResult(const vxItemShared& item);

// The number of steps on the document's undo list.
size_t UndoSteps(vxDoc& doc);

// The pixels drawn in any colour (constraints draw in light blue): some
// channel clearly below white.
std::vector<wxPoint> MarkedPixels(const wxImage& image);

// The item drawn alone onto a fresh canvas, as the view draws it.
struct DrawnAlone {
    wxImage picture;
    ktShapeRecorder recorder;
};
DrawnAlone DrawAlone(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view);

// The parts the view's pick finds under the mouse rectangle: the item drawn
// alone with the context disabled, each part's rectangle widened by its
// highlight pen.
std::set<int> PickedParts(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                          const wxRect& mouse);

// A 4 x 4 pick at an inked pixel of the part finds the part alone, and one
// 3 pixels clear of the part's recorded rectangle on each side finds
// nothing. The ink is what the picture shows of the part (MarkedPixels).
void ExpectPickedOnInkOnly(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                           const DrawnAlone& drawn, int part);

// The label is all the item draws: parts -1 (empty) and 1, and every marked
// pixel within a pixel of part 1's rectangle, which is given back. The
// picture is saved under the name.
wxRect ExpectLabelIsTheWholePicture(const DrawnAlone& drawn, const std::string& name);

// What the target the image makes for any part hands out on Open: part -1,
// the request of the kind over the bounds with the text and pair flag.
struct ExpectedRequest {
    int kind;
    std::u16string text;
    bool acceptsPair;
};
void ExpectRequestForEveryPart(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                               const ExpectedRequest& expected);

// The image's verdicts on the typed text for the item: accepted (0) when
// the message is empty; otherwise 1 without a report, and with one the
// message in an "Input Error" box whose Cancel gives 2.
void ExpectVerdict(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const std::u16string& text,
                   const wxString& message);
