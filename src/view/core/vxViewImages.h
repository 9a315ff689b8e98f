#pragma once

// The image objects of a drawing view: one per image class, made once with
// the view, and which of them draws each item kind. Kinds without an image
// (lines as such, the bisector, midpoint and perpendicular-bisector
// constraints, and the kinds whose image is not built) answer null and are
// skipped by every visitor that draws. GUI thread only.

#include <memory>
#include <vector>

#include "document/vxItem.h"

class vxItemImage;
class vxFunctionImage;
class vxIncidenceImage;
class vxEnvelopeImage;

class vxViewImages {
public:
    vxViewImages();
    ~vxViewImages();
    vxViewImages(const vxViewImages&) = delete;
    vxViewImages& operator=(const vxViewImages&) = delete;

#define VX_DECLARE_IMAGE_OF(kind) vxItemImage* Of(const vx##kind& item) const;
    VX_ITEM_KINDS(VX_DECLARE_IMAGE_OF, VX_DECLARE_IMAGE_OF)
#undef VX_DECLARE_IMAGE_OF

    // The image of the item's kind; null for none or no item.
    vxItemImage* OfItem(const vxItemShared& item) const;

    vxFunctionImage& Function() const { return *function_; }
    vxIncidenceImage& Incidence() const { return *incidence_; }
    vxEnvelopeImage& Envelope() const { return *envelope_; }
    std::size_t GetCount() const { return all_.size(); }

private:
    template <class T>
    T* Make(int margin);

    std::vector<std::unique_ptr<vxItemImage>> all_;
    struct Table;
    std::unique_ptr<Table> table_;
    vxFunctionImage* function_ = nullptr;
    vxIncidenceImage* incidence_ = nullptr;
    vxEnvelopeImage* envelope_ = nullptr;
};
