/*
 * Draws masses as discs and moments of inertia as ovals, each with its value label. Both Draw
 * methods check the item with Drawable, find its place on the device through its parent, and pass
 * the glyph as a callback to DrawGlyphAndLabel, which sets pen, brush and parts around it.
 */
#include "drawing/images/vxMassImage.h"

#include "drawing/dc/ktDC.h"
#include "items/vxMechanicsInputs.h"

void DrawMassDisc(ktDC* dc, const s_point& centre, SCReal r)
{
    if (dc == nullptr)
        return;
    // The ellipse takes a corner and a size, so the sign is dropped first: centre (50, 50) with r
    // = -8 gives corner (42, 42) and size (16, 16).
    const SCReal a = r.IsNegative() ? r.Negated() : r;
    dc->DrawRealEllipse(s_point(centre - s_vector(a, a)), s_vector(SCReal(2.0) * a, SCReal(2.0) * a));
}

void DrawMomentGlyph(ktDC* dc, const s_point& m, int size, const s_vector& e, SCReal length)
{
    if (dc == nullptr)
        return;
    const s_vector n = e.UnitNormal();
    const SCReal l{static_cast<double>(size)};
    const SCReal half = SCReal(0.5) * length;
    const s_point a(m + half * e), b(m - half * e);
    // The tips lie one glyph size beyond a and b. With m = (0, 0), e = (1, 0), size 10 and length
    // 60, a and b are at 30 and -30 and the tips at 40 and -40.
    const s_point e1(a + l * e), e2(b - l * e);
    const auto up = [&](const s_point& p) { return s_point(p + l * n); };
    const auto down = [&](const s_point& p) { return s_point(p - l * n); };
    dc->FillBezier({e1, up(e1), up(a), up(b), up(e2), e2}, 50);
    dc->FillBezier({e2, down(e2), down(b), down(a), down(e1), e1}, 50);
}

SCReal MomentLength(int size, SCReal deviceLength)
{
    const SCReal w(6.0 * size);
    // For size 10 the limit is 60: a device length of 25 is returned as it is, while 0, 60 or
    // more, or a length that is not finite gives 60.
    if (deviceLength.kind == SCReal::Finite && deviceLength.value > 0 && deviceLength.value < w.value)
        return deviceLength;
    return w;
}

void vxMassImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    vxMass* mass = Drawable(dc, view, locked);
    vxInputPlacement at;
    if (mass == nullptr || !PlaceOnPoint(*mass, *view, at))
        return;
    const int size = GetGlyphSize(dc, *mass);
    // The label starts at the disc's lower edge, as device y grows downwards.
    DrawGlyphAndLabel(
        dc, view, item, *mass, [&] { DrawMassDisc(dc, at.device, SCReal(double(size))); },
        s_point(at.device + s_vector(0.0, double(size)) + at.offset), s_vector(0.0, 1.0));
}

void vxMomentImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    vxMoment* moment = Drawable(dc, view, locked);
    vxInputPlacement at;
    if (moment == nullptr || !PlaceOnLine(*moment, *view, at))
        return;
    // The glyph needs a unit direction, whereas MomentLength below needs the length of the
    // unnormalised one.
    const s_vector e = at.direction.Normalized();
    const s_vector n = e.UnitNormal();
    const int size = GetGlyphSize(dc, *moment);
    DrawGlyphAndLabel(
        dc, view, item, *moment,
        [&] { DrawMomentGlyph(dc, at.device, size, e, MomentLength(size, at.direction.Length())); },
        s_point(at.device + SCReal(double(size)) * n + at.offset), n);
}
