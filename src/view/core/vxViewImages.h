#pragma once

// Which of a drawing view's images draws each item kind. Kinds without an image
// (lines as such, the bisector, midpoint and perpendicular-bisector
// constraints, and the kinds whose image is not built) answer null and are
// skipped by every visitor that draws. GUI thread only.

#include <memory>

#include "document/vxItem.h"

class vxItemImage;
struct vxDrawViewImages;

class vxViewImages {
public:
    // The images stay the view's.
    explicit vxViewImages(const vxDrawViewImages& images);
    ~vxViewImages();
    vxViewImages(const vxViewImages&) = delete;
    vxViewImages& operator=(const vxViewImages&) = delete;

#define VX_DECLARE_IMAGE_OF(kind) vxItemImage* Of(const vx##kind& item) const;
    VX_ITEM_KINDS(VX_DECLARE_IMAGE_OF, VX_DECLARE_IMAGE_OF)
#undef VX_DECLARE_IMAGE_OF

    // The image of the item's kind; null for none or no item.
    vxItemImage* OfItem(const vxItemShared& item) const;

private:
    struct Table;
    std::unique_ptr<Table> table_;
};
