// A view for the items placed in view coordinates: logical x = world x *
// scale + offsetX and logical y = -world y * scale + offsetY, made through
// the view transform's own scale and origin operations.
#pragma once

#include "items/vxViewTransform.h"

inline vxViewTransform PlacedView(double scale, double offsetX, double offsetY)
{
    vxViewTransform view;
    view.SetUniformScale(scale);
    view.SetOriginPosition(s_point(offsetX, offsetY));
    return view;
}
