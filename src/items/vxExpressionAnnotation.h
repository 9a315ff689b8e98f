// A formula placed on the drawing as a note: typeset mathematics, shown and
// never evaluated. It keeps its position in the view's logical coordinates
// (so it keeps its size and place on the screen) and a world anchor it
// follows when the view scrolls or zooms, unless its style pins it. It is
// also the base of the expression item, which adds evaluation and uses the
// two value handles and the value mode kept here.
//
// GUI thread only.
#pragma once

#include <string>

#include "document/vxValue.h"
#include "items/vxValueItem.h"
#include "items/vxViewTransform.h"

class vxExpressionAnnotation : public vxItem, public vxAnnotation {
public:
    // An empty object shows an empty string.
    vxExpressionAnnotation(double x, double y, const MUIObjectHandle& object);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 25; }
    // Line colour, style and width and decimal digits besides the base's.
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    // Moved on the screen: the next view position anchors it anew.
    void MoveByInView(const s_vector& delta, int mode, bool shiftDown) override;
    int GetCategory() const override { return 8; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override;
    wxString GetTypeName() const override;
    // Another expression annotation (or expression) whose x and y, each
    // divided by 0.01 and truncated toward zero, agree with this one's.
    bool IsSameAs(const vxItemWeak& other) const override;
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    // Nothing for an annotation.
    virtual void GetCurrentResult(vxResult& out) const { out = vxResult(); }

    void SetAnnotationObject(const MUIObjectHandle& object) override;
    MUIObjectHandle GetAnnotationObject() const override { return object_; }
    // The layout's linear text; empty without a layout.
    std::u16string GetText() const;

    void SetAnchor(const s_point& world) { placement_.SetAnchor(world); }
    const vxViewPlacement& GetPlacement() const { return placement_; }
    void UpdatePositionFromAnchor(const vxViewTransform* view);
    void UpdateAnchorFromPosition(const vxViewTransform* view);
    // Position and anchor reconciled as the pinned property says, then the
    // position; without a transform the stored position.
    s_point GetViewPosition(const vxViewTransform* view);
    s_point GetStoredPosition() const { return s_point(x_, y_); }
    void SetStoredPosition(const s_point& at);

protected:
    double x_, y_;
    vxValue typedValue_;       // empty in an annotation
    vxValue evaluationValue_;  // empty in an annotation
    int valueMode_ = 0;   // 0 symbolic, 1 real (for expressions)

private:
    MUIObjectHandle object_;
    bool selected_ = false;
    vxViewPlacement placement_;
};
