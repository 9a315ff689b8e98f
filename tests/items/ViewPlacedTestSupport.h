// A plain affine view for the items placed in view coordinates: logical =
// world * scale + offset on each axis (y not flipped; the items never care).
#pragma once

#include "items/vxViewTransform.h"

class AffineView : public vxViewTransform {
public:
    AffineView(double scale, double offsetX, double offsetY) : scale_(scale), dx_(offsetX), dy_(offsetY) {}
    s_point WorldToLogical(const s_point& w) const override
    {
        return s_point(w.x.value * scale_ + dx_, w.y.value * scale_ + dy_);
    }
    s_point LogicalToWorld(const s_point& l) const override
    {
        return s_point((l.x.value - dx_) / scale_, (l.y.value - dy_) / scale_);
    }

private:
    double scale_, dx_, dy_;
};
