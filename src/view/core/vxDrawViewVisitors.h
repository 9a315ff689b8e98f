#pragma once

// The visitors through which a drawing view draws its figure. The view
// never draws an item itself: a visitor hands each item to the view's image
// of its kind. The canvas's drawing walks the items once, drawing each one
// while its shapes are filed in the view's shape map; an item that shows a
// highlight is first recorded with the context's output off, since its
// highlight goes beneath it and is taken from its filed shapes. A printed
// page runs a record pass, then a draw pass. Envelopes draw their traces
// through an off-screen picture the canvas keeps while only the view pans.
// Visitors live on the stack for one walk. GUI thread only.

#include <memory>

#include "document/vxItem.h"
#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/core/vxDrawView.h"

class ktDC;
class vxItemImage;
class vxItemShapeMap;
class vxOutputWindow;
class vxViewTransform;

// Brackets the drawing of one item: with `record` set, it begins recording
// on the context, and when the outermost of nested scopes ends it files the
// recorded shapes under its item. Without `record` it does nothing.
class vxRecordScope {
public:
    vxRecordScope(ktDC* dc, const vxItemWeak& item, vxItemShapeMap* map, bool record, int key = 0);
    ~vxRecordScope();
    vxRecordScope(const vxRecordScope&) = delete;
    vxRecordScope& operator=(const vxRecordScope&) = delete;

private:
    ktDC* dc_;
    const vxItemWeak& item_;
    vxItemShapeMap* map_;
    bool record_;
};

// The colour with its opacity multiplied by that of the alpha.
wxColour ApplyTransparency(const wxColour& colour, int alpha);

// Hands each item to the view's image of its kind (VisitImage); a kind
// without an image goes to the generic visit, which does nothing here.
class vxDrawView::ImageVisitor : public vxItemVisitor {
public:
    explicit ImageVisitor(vxDrawView* view) : view(view) {}
    using vxItemVisitor::Visit;
#define VX_DECLARE_IMAGE_VISIT(kind) void Visit(vx##kind& item, const vxItemWeak& self) override;
    VX_ITEM_KINDS(VX_DECLARE_IMAGE_VISIT, VX_DECLARE_IMAGE_VISIT)
#undef VX_DECLARE_IMAGE_VISIT
    virtual void VisitImage(const vxItemWeak& self, vxItemImage* image);

protected:
    template <class Kind>
    void Dispatch(Kind& item, const vxItemWeak& self);

    vxDrawView* view;
};

class vxDrawView::DrawVisitor : public vxDrawView::ImageVisitor {
public:
    DrawVisitor(vxDrawView* view, ktDC* dc, bool recordPass, bool showHidden);
    using ImageVisitor::Visit;
    void VisitImage(const vxItemWeak& self, vxItemImage* image) override;

    // Dimension labels placed in mode 1 are fixed (mode 0) where they were
    // first drawn.
    void Visit(vxCircleRadiusAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDistanceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxDistanceConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDistanceMeasure& item, const vxItemWeak& self) override;
    // Not drawn in graph documents.
    void Visit(vxIncidence& item, const vxItemWeak& self) override;
    void Visit(vxPerpendicularConstraint& item, const vxItemWeak& self) override;
    void Visit(vxLineAxis& item, const vxItemWeak& self) override;
    void Visit(vxEnvelope& item, const vxItemWeak& self) override;

    // The traces of the envelope: measured (rect gets the device box of the
    // traces) or drawn, into a new picture of the canvas's set or straight
    // onto the context.
    void DrawEnvelope(vxEnvelope& envelope, const vxItemWeak& self, wxRect& rect, bool measure, bool buffered);

    bool recordPass;
    ktDC* dc;
    vxViewTransform* transform;
    vxOutputWindow* outputWindow;
    std::shared_ptr<vxItem::ItemLookup> lookup;
    bool showAll;
    bool showHidden;
    bool selectedOnly = false;

private:
    void FixPlacement(const vxItemWeak& self);
};

// The canvas's walk: each item drawn by a drawing visitor that records as it
// draws, or recorded first and drawn over its highlight when it may show one.
// Drawing inputs an item stores while it is drawn (label sizes, arc radii,
// placements) are stored before they are used, so one drawing is the same
// as a drawing after a record pass.
class vxDrawView::PaintVisitor : public vxItemVisitor {
public:
    PaintVisitor(vxDrawView* view, ktDC* dc, bool showHidden, bool selectedOnly);
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;

private:
    vxDrawView* view_;
    ktDC* dc_;
    bool selectedOnly_;
    DrawVisitor record_, draw_;
};

// Draws one traced item as it is with the envelope's parameter at `value`.
class vxDrawView::DrawEnvelopeVisitor : public vxDrawView::ImageVisitor {
public:
    DrawEnvelopeVisitor(vxDrawView* view, ktDC* dc, bool recordPass, const SymScalar& parameter, SCReal value);
    using ImageVisitor::Visit;
    void VisitImage(const vxItemWeak& self, vxItemImage* image) override;
    // Curves are drawn over their own domain.
    void Visit(vxFunction& item, const vxItemWeak& self) override;
    void Visit(vxCartesianFunction& item, const vxItemWeak& self) override;
    void Visit(vxLocus& item, const vxItemWeak& self) override;
    void Visit(vxParametricCurve& item, const vxItemWeak& self) override;
    void Visit(vxPolarFunction& item, const vxItemWeak& self) override;
    void DrawAtParameter(const vxItemWeak& self, vxItemImage* image, SCReal low, SCReal high);

    SymScalar parameter;
    SCReal value;
    bool recordPass;
    ktDC* dc;
    vxViewTransform* transform;
    std::shared_ptr<vxItem::ItemLookup> lookup;

private:
    void VisitCurve(const vxItemWeak& self);
};

class vxDrawView::HighlightVisitor : public vxDrawView::ImageVisitor {
public:
    // stage: 0 every item, 1 selected items only, 2 unselected items only.
    HighlightVisitor(vxDrawView* view, int mode, ktDC* dc, int stage)
        : ImageVisitor(view), mode(mode), dc(dc), stage(stage)
    {
    }
    void VisitImage(const vxItemWeak& self, vxItemImage* image) override;

    int mode;
    ktDC* dc;
    int stage;
};

// Whether any item shows something see-through.
class vxDrawView::HasAlphaVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxPicture& item, const vxItemWeak& self) override;
    bool hasAlpha = false;
};
