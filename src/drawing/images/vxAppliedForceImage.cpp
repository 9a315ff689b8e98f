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
        std::vector<s_point> points{tip, ring(0.8, 9)};
        for (int k = 9; k <= 36; ++k)
            points.push_back(ring(0.6, k));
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

void LineCentreAndDirection(const vxItem& line, s_point& centre, s_vector& direction)
{
    centre = s_point(0.0, 0.0);
    direction = s_vector(0.0, 0.0);
    if (const auto* segment = dynamic_cast<const vxLineSegment*>(&line)) {
        s_point a, b;
        if (segment->GetPoint1Position(a) && segment->GetPoint2Position(b)) {
            centre = s_point(SCReal(0.5) * (a + b));
            direction = b - a;
        }
    } else if (const auto* other = dynamic_cast<const vxLine*>(&line)) {
        other->GetPosition(centre);
        direction = other->GetDirection();
    }
}

void vxAppliedForceImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* force = dynamic_cast<vxAppliedForce*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || force == nullptr)
        return;
    const AppliedForce* member = force->GetMechanicsObject();
    const vxItemShared point = force->GetParent(0).lock();
    s_point p;
    if (member == nullptr || !point || !point->GetPosition(p))
        return;
    const std::vector<SymScalar> f = member->Parameters();
    if (f.size() != 2)
        return;
    const s_vector u = s_vector(f[0].GetValue(), f[1].GetValue()).Normalized();
    const s_point pd = view->WorldToDeviceReal(p);
    const s_vector offset = LabelOffset(*force, p, *view);
    const int size = GetGlyphSize(dc, *force);
    {
        GlyphPen pen(*dc, *force, view);
        dc->recorder.BeginPart(2);
        DrawForceArrow(dc, GlyphTransform(pd, size, u));
    }
    dc->recorder.BeginPart(1);
    // The world direction serves as a device offset unturned: saved label
    // positions were placed this way.
    DrawCentredValueLabel(dc, view, *this, item, force->GetValue(),
                          s_point(pd - SCReal(double(size)) * u + offset), -u, false);
}

bool vxAppliedForceImage::IsOfKind(const vxItem& item) const
{
    return dynamic_cast<const vxAppliedForce*>(&item) != nullptr;
}

vxItemTargetShared vxAppliedForceImage::MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const
{
    return std::make_shared<vxAppliedForceTarget>(item, std::move(request));
}

void vxAppliedTorqueImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* torque = dynamic_cast<vxAppliedTorque*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || torque == nullptr ||
        torque->GetMechanicsObject() == nullptr)
        return;
    const vxItemShared line = torque->GetParent(0).lock();
    if (!line)
        return;
    s_point c;
    s_vector d;
    LineCentreAndDirection(*line, c, d);
    const s_point cd = view->WorldToDeviceReal(c);
    const s_vector offset = LabelOffset(*torque, c, *view);
    const s_vector dd = view->WorldVectorToDevice(d).Normalized();
    const int size = GetGlyphSize(dc, *torque);
    {
        GlyphPen pen(*dc, *torque, view);
        dc->recorder.BeginPart(2);
        DrawTorqueGlyph(dc, GlyphTransform(cd, size, dd));
        DrawTorqueGlyph(dc, GlyphTransform(cd, size, -dd));
    }
    dc->recorder.BeginPart(1);
    const s_vector n = dd.UnitNormal();
    DrawCentredValueLabel(dc, view, *this, item, torque->GetValue(),
                          s_point(cd + SCReal(double(size)) * n + offset), n, false);
}

bool vxAppliedTorqueImage::IsOfKind(const vxItem& item) const
{
    return dynamic_cast<const vxAppliedTorque*>(&item) != nullptr;
}

vxItemTargetShared vxAppliedTorqueImage::MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const
{
    return std::make_shared<vxAppliedTorqueTarget>(item, std::move(request));
}
