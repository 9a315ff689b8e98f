/*
 * Builds two fixed outlines in glyph units and draws them at screen size as the symbols of applied
 * forces and torques. Each Draw locks the item, has it placed on its point or line, and derives a
 * unit direction from the force's components or from the line. It then passes DrawGlyphAndLabel a
 * callback that draws the glyph, together with the label's device point and direction. If the item
 * or its placement is not available, nothing is drawn.
 */
#include "drawing/images/vxAppliedForceImage.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "items/vxLineSegment.h"
#include "items/vxMechanicsInputs.h"
#include "numeric/transform.h"

const vxPolygonSet& ForceArrowPolygon()
{
    static const vxPolygonSet arrow{{s_point(0.0, 0.0), s_point(-0.4, 0.3), s_point(-0.4, 0.1), s_point(-1.0, 0.1),
                                     s_point(-1.0, -0.1), s_point(-0.4, -0.1), s_point(-0.4, -0.3),
                                     s_point(0.0, 0.0)}};
    return arrow;
}

const vxPolygonSet& TorqueGlyphPolygon()
{
    static const vxPolygonSet glyph = [] {
        // Ring r, point k: (r, 0) turned by 5k degrees.
        const auto ring = [](double r, int k) {
            return TransformPoint(RotationTransform(SCReal(k * M_PI / 36)), s_point(r, 0.0));
        };
        const s_point tip(0.55, 0.1);
        // The outline starts at the tip of the head and goes to its outer barb at 45 degrees (k =
        // 9).
        std::vector<s_point> points{tip, ring(0.8, 9)};
        for (int k = 9; k <= 36; ++k)
            points.push_back(ring(0.6, k));
        // The inner edge is walked backwards, from 180 to 45 degrees, so that the outline stays
        // one band; in ascending order it would cross itself.
        for (int k = 36; k >= 9; --k)
            points.push_back(ring(0.4, k));
        points.push_back(ring(0.2, 9));
        points.push_back(tip);
        return vxPolygonSet{points};
    }();
    return glyph;
}

void DrawForceArrow(ktDC* dc, const transform& toDevice)
{
    DrawTransformedPolygons(dc, ForceArrowPolygon(), toDevice, true);
}

void DrawTorqueGlyph(ktDC* dc, const transform& toDevice)
{
    DrawTransformedPolygons(dc, TorqueGlyphPolygon(), toDevice, true);
}

void vxAppliedForceImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    vxAppliedForce* force = Drawable(dc, view, locked);
    vxInputPlacement at;
    if (force == nullptr || !PlaceOnPoint(*force, *view, at))
        return;
    const std::vector<SymScalar> f = force->GetMechanicsObject()->Parameters();
    // Exactly the x and y components are expected.
    if (f.size() != 2)
        return;
    const s_vector u = s_vector(f[0].GetValue(), f[1].GetValue()).Normalized();
    // The label point lies one glyph size back along u. A force (3, 4) has u = (0.6, 0.8), so at
    // size 40 the label moves by (-24, -32) before the placement's offset.
    const int size = GetGlyphSize(dc, *force);
    // The world direction serves as a device offset unturned: saved label
    // positions were placed this way.
    DrawGlyphAndLabel(
        dc, view, item, *force, [&] { DrawForceArrow(dc, GlyphTransform(at.device, size, u)); },
        s_point(at.device - SCReal(double(size)) * u + at.offset), -u);
}

void vxAppliedTorqueImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    vxAppliedTorque* torque = Drawable(dc, view, locked);
    vxInputPlacement at;
    if (torque == nullptr || !PlaceOnLine(*torque, *view, at))
        return;
    const s_vector d = at.direction.Normalized();
    const int size = GetGlyphSize(dc, *torque);
    const s_vector n = d.UnitNormal();
    DrawGlyphAndLabel(
        dc, view, item, *torque,
        [&] {
            // The same glyph is drawn twice about one point, the second time with the direction
            // reversed.
            DrawTorqueGlyph(dc, GlyphTransform(at.device, size, d));
            DrawTorqueGlyph(dc, GlyphTransform(at.device, size, -d));
        },
        s_point(at.device + SCReal(double(size)) * n + at.offset), n);
}
