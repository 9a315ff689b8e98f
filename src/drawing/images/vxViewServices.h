#pragma once

// What images ask of the drawing view that draws them: the axis ticks and
// numbers, and whether a printout is being drawn. The view attaches its
// services to the drawing contexts it makes (ktDC::SetViewServices); a
// context without them draws no ticks and is not printing.

class wxDC;
class vxDisplayProperties;

class vxViewServices {
public:
    virtual ~vxViewServices() = default;
    // The ticks and numbers of axis 0 (horizontal, position code 1) or axis
    // 1 (vertical, position code 2) with the axis item's display style.
    virtual void DrawAxisTicks(wxDC& dc, const vxDisplayProperties& style, int axis, bool printing, int position) = 0;
    // Set while a printout is drawn.
    virtual bool IsPrinting() const = 0;
};
