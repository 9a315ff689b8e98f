#pragma once

// A mechanics figure through the real document: points A (0, 0), B (4, 0),
// C (0, 3), D (4, 3), E (8, 0), segments AB, AC and CD, a distance
// G (0.75, 0), a distance constraint AB = 4 and the mechanics items drawn by the images of this
// group; the table holds one image per kind, made with the margin 2.

#include <memory>
#include <vector>

#include <wx/font.h>

#include "DrawingTestSupport.h"
#include "ImageTestSupport.h"
#include "drawing/images/vxAppliedForceImage.h"
#include "drawing/images/vxMassImage.h"
#include "drawing/images/vxMotionImages.h"
#include "drawing/images/vxSpringDamperActuatorImage.h"

class vxSpringDamperActuatorParameters;

wxFont Sans10();

struct MechanicsFigure {
    vxDoc doc;
    vxItemShared a, b, c, d, e, g, ab, ac, cd, distance;
    MechanicsFigure();
    // The parameters with the named elements present, values 2, 3, 5
    // (actuator force, damper coefficient, spring length).
    static vxSpringDamperActuatorParameters Parameters(vxDoc& doc, bool actuator, bool damper, bool spring);
};

class MechanicsImages {
public:
    // The image of the item's kind; null for a kind of another group.
    vxItemImage* For(const vxItem& item);

    vxSpringDamperActuatorImage linear{2};
    vxSpringDamperActuatorRotationalImage rotational{2};
    vxAppliedForceImage force{2};
    vxAppliedTorqueImage torque{2};
    vxMassImage mass{2};
    vxMomentImage moment{2};
    vxVelocityAccelerationImage velocity{2};
    vxVelocityAccelerationMeasureImage velocityMeasure{2};
    vxResultantAccelerationImage resultant{2};
    vxMechanicsMeasureImage mechanicsMeasure{2};
};

// A canvas with the item font on its context, as the view sets it.
struct MechanicsCanvas {
    DrawingCanvas canvas;
    MechanicsCanvas() { canvas.DC().SetFont(Sans10()); }
    ktDC& DC() { return canvas.DC(); }
};

// The height of "X" in the canvas font.
int XHeight(ktDC& dc);
// The pixels drawn in any colour: a channel well below white.
std::vector<wxPoint> DrawnPixels(const wxImage& image);

// The part keys (ascending, -1 left out) whose shapes meet the 4 x 4
// rectangle at p, each grown by the part's pen as the view's pick does.
std::vector<int> PickedParts(const ktShapeRecorder& recorder, vxItemImage& image, const vxItemShared& item,
                             const wxPoint& p);
