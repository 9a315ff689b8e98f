#pragma once

// The image of pictures beside the figure: the stored picture turned by the
// style's angle, scaled to the box and drawn with the style's transparency.
// A double click opens no dialog and changes nothing.

#include "drawing/images/vxResizeableBoxImage.h"

class vxPictureItemTarget : public vxResizeableBoxItemTarget {
public:
    using vxResizeableBoxItemTarget::vxResizeableBoxItemTarget;

protected:
    // A picture has no editor: nothing is done, and no undo step is left.
    void OpenEditor(vxDoc*, vxResizeableBox&, const vxViewTransform&) override {}
};

class vxPictureImage : public vxResizeableBoxImage {
public:
    explicit vxPictureImage(int margin = 2) : vxResizeableBoxImage(margin, 22) {}
    void DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

protected:
    vxItemTargetShared CreateBoxTarget(const vxItemWeak& item, int partKey) override;
};

// The picture's image scaled to the size, its alpha (or, without one, its
// opacity) times (100 - transparency) / 100; not ok for an image not ok or
// a size without area.
wxImage PrepareBoxPicture(const wxImage& image, const wxSize& size, int transparency);
