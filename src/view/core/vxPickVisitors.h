#pragma once

// The visitors that answer geometric questions about the figure as it was
// last drawn, from the shapes each item recorded in the view's shape map:
// the target under the mouse, the targets under a square for snapping, and
// the device rectangle the figure covers. None of them draws. They live on
// the stack for one walk of the document. GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>

#include "document/vxItem.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxDrawViewVisitors.h"

class vxItemImage;
class vxItemTarget;
class ktShapeSet;

// Walked top item first: exact hits beat hits within the pen width, then
// the lowest pick priority wins; of equal priorities the first item visited
// (the topmost) keeps the answer; within one item the highest part key hit
// wins.
class vxDrawView::PickItemTargetVisitor : public vxDrawView::ImageVisitor {
public:
    // flags bit 2: hidden items take part.
    PickItemTargetVisitor(vxDrawView* view, const wxRect& pickRect, int flags);
    using ImageVisitor::Visit;
    void VisitImage(const vxItemWeak& self, vxItemImage* image) override;

    int flags;
    std::shared_ptr<vxItemTarget> best;
    vxItemWeak bestItem;
    int bestKey = -1;
    wxRect pickRect;
    int bestPriority = -1;
    bool bestOutside = true;
    std::shared_ptr<vxItem::ItemLookup> lookup;

private:
    bool Wins(bool outside, int priority, int key, bool better) const;
    // The pick rectangle grown by the widest highlight pen there is.
    wxRect reach;
};

// Walked bottom item first: every part whose outline the square meets is
// collected while its item's category is no worse than the best seen so far
// (flags bit 2: every hit counts, hidden items too). Envelopes are never
// collected: nothing snaps to them.
class vxDrawView::PickClosestItemsTargetVisitor : public vxDrawView::ImageVisitor {
public:
    PickClosestItemsTargetVisitor(vxDrawView* view, const wxRect& pickRect, int flags);
    using ImageVisitor::Visit;
    void Visit(vxEnvelope& item, const vxItemWeak& self) override;
    void VisitImage(const vxItemWeak& self, vxItemImage* image) override;

    TargetList targets;
    int flags;
    wxRect pickRect;
    int bestCategory = -1;
    std::shared_ptr<vxItem::ItemLookup> lookup;
};

// Gathers the device rectangle of the drawn items over two walks (`pass` 0:
// every item but the curves, 1: the curves, sampled when they have not
// been). Rectangles are cut to the canvas grown by ten canvas widths on
// every side, and with clipToCanvas to the canvas itself.
class vxDrawView::ExtentVisitor : public vxItemVisitor {
public:
    ExtentVisitor(vxDrawView* view, bool clipToCanvas, bool selectedOnly);
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxLine& item, const vxItemWeak& self) override;
    void Visit(vxCircle& item, const vxItemWeak& self) override;
    void Visit(vxConic& item, const vxItemWeak& self) override;
    void Visit(vxPoint& item, const vxItemWeak& self) override;
    void Visit(vxFunction& item, const vxItemWeak& self) override;
    void Visit(vxCartesianFunction& item, const vxItemWeak& self) override;
    void Visit(vxLocus& item, const vxItemWeak& self) override;
    void Visit(vxParametricCurve& item, const vxItemWeak& self) override;
    void Visit(vxPolarFunction& item, const vxItemWeak& self) override;

    void AddRect(wxRect r);
    // The inclusive device box from (left, top) to (right, bottom).
    void AddSpan(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void AddPoint(const s_point& world);

    int pass = 0;
    vxDrawView* view;
    wxRect box{0, 0, 0, 0};
    std::shared_ptr<vxItem::ItemLookup> lookup;
    bool clipToCanvas;
    bool selectedOnly;
    wxRect canvasRect;

private:
    // Whether the item's own style shows it (and, with selectedOnly, it is
    // selected).
    bool Counts(const vxItem& item) const;
    void VisitCurve(const vxItemWeak& self);
};
