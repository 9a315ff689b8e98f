#pragma once

// The image of an incidence: a mark centred on the incident point along the
// object's tangent there, two bars across it with a cross between, three
// character widths long whatever the zoom; recorded under part 0.

#include "drawing/images/vxItemImage.h"

class vxIncidenceImage : public vxItemImage {
public:
    // The mark of one item in one view, built for one draw.
    class DeviceSymbol {
    public:
        class LineVisitor {
        public:
            virtual ~LineVisitor() = default;
            virtual void Line(const s_point& from, const s_point& to) = 0;
        };

        // Not valid when the item is no incidence, its point or tangent is
        // not available, or the size is no positive world length.
        DeviceSymbol(const vxItem& item, const vxViewTransform& view, int size);
        bool IsValid() const { return valid_; }
        // The end bars, then the two diagonals through the point; nothing
        // when not valid.
        void VisitLines(LineVisitor& visitor) const;

        // M, K1 .. K4 in world and in device coordinates.
        s_point world[5];
        s_point device[5];

    private:
        bool valid_ = false;
    };

    class DrawSymbolVisitor : public DeviceSymbol::LineVisitor {
    public:
        explicit DrawSymbolVisitor(ktDC* dc) : dc_(dc) {}
        void Line(const s_point& from, const s_point& to) override;

    private:
        ktDC* dc_;
    };

    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};
