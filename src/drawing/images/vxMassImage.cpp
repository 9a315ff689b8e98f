#include "drawing/images/vxMassImage.h"

#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAppliedForceImage.h"
#include "items/vxMechanicsInputs.h"

void DrawMassDisc(ktDC* dc, const s_point& centre, SCReal r)
{
    if (dc == nullptr)
        return;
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
    const s_point e1(a + l * e), e2(b - l * e);
    const auto up = [&](const s_point& p) { return s_point(p + l * n); };
    const auto down = [&](const s_point& p) { return s_point(p - l * n); };
    dc->FillBezier({e1, up(e1), up(a), up(b), up(e2), e2}, 50);
    dc->FillBezier({e2, down(e2), down(b), down(a), down(e1), e1}, 50);
}

SCReal MomentLength(int size, SCReal deviceLength)
{
    const SCReal w(6.0 * size);
    if (deviceLength.kind == SCReal::Finite && deviceLength.value > 0 && deviceLength.value < w.value)
        return deviceLength;
    return w;
}

void vxMassImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* mass = dynamic_cast<vxMass*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || mass == nullptr ||
        mass->GetMechanicsObject() == nullptr)
        return;
    const vxItemShared point = mass->GetParent(0).lock();
    s_point p;
    if (!point || !point->GetPosition(p))
        return;
    const s_point pd = view->WorldToDeviceReal(p);
    const s_vector offset = LabelOffset(*mass, p, *view);
    const int size = GetGlyphSize(dc, *mass);
    {
        GlyphPen pen(*dc, *mass, view);
        dc->recorder.BeginPart(2);
        DrawMassDisc(dc, pd, SCReal(double(size)));
    }
    dc->recorder.BeginPart(1);
    DrawCentredValueLabel(dc, view, *this, item, mass->GetValue(),
                          s_point(pd + s_vector(0.0, double(size)) + offset), s_vector(0.0, 1.0), false);
}

bool vxMassImage::IsOfKind(const vxItem& item) const { return dynamic_cast<const vxMass*>(&item) != nullptr; }

vxItemTargetShared vxMassImage::MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const
{
    return std::make_shared<vxMassTarget>(item, std::move(request));
}

void vxMomentImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* moment = dynamic_cast<vxMoment*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || moment == nullptr ||
        moment->GetMechanicsObject() == nullptr)
        return;
    const vxItemShared line = moment->GetParent(0).lock();
    if (!line)
        return;
    s_point c;
    s_vector d;
    LineCentreAndDirection(*line, c, d);
    const s_point cd = view->WorldToDeviceReal(c);
    const s_vector offset = LabelOffset(*moment, c, *view);
    const s_vector dd = view->WorldVectorToDevice(d);
    const s_vector e = dd.Normalized();
    const s_vector n = e.UnitNormal();
    const int size = GetGlyphSize(dc, *moment);
    {
        GlyphPen pen(*dc, *moment, view);
        dc->recorder.BeginPart(2);
        DrawMomentGlyph(dc, cd, size, e, MomentLength(size, dd.Length()));
    }
    dc->recorder.BeginPart(1);
    DrawCentredValueLabel(dc, view, *this, item, moment->GetValue(),
                          s_point(cd + SCReal(double(size)) * n + offset), n, false);
}

bool vxMomentImage::IsOfKind(const vxItem& item) const { return dynamic_cast<const vxMoment*>(&item) != nullptr; }

vxItemTargetShared vxMomentImage::MakeTarget(const vxItemWeak& item, vxEditRequestShared request) const
{
    return std::make_shared<vxMomentTarget>(item, std::move(request));
}
