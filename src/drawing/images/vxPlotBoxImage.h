#pragma once

// The images of plot and table boxes. Each draws a frame (the plot's only
// while the image's frame switch is on), a title above the contents when
// the box's style gives one, shortened with an ellipsis to the box's width,
// and the plot or the grid below it, all at the view's scale. A double
// click opens the kind's editing dialog; a confirmed edit that changes the
// box is one undo step, and a cancelled one (or one that changes nothing)
// leaves the box and the undo list as they were.

#include "drawing/images/vxResizeableBoxImage.h"

class vxPlotBoxItemTarget : public vxResizeableBoxItemTarget {
public:
    using vxResizeableBoxItemTarget::vxResizeableBoxItemTarget;

protected:
    // "Edit Plot"
    void OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform& view) override;
};

class vxTableBoxItemTarget : public vxResizeableBoxItemTarget {
public:
    using vxResizeableBoxItemTarget::vxResizeableBoxItemTarget;

protected:
    // "Edit Table"
    void OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform& view) override;
};

class vxPlotBoxImage : public vxResizeableBoxImage {
public:
    explicit vxPlotBoxImage(int margin = 2) : vxResizeableBoxImage(margin, 30) {}
    void DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

    // Whether the plot's frame and background are drawn (on at first).
    void SetFrameSwitch(bool on) { frame_ = on; }
    bool GetFrameSwitch() const { return frame_; }

protected:
    vxItemTargetShared CreateBoxTarget(const vxItemWeak& item, int partKey) override;

private:
    bool frame_ = true;
};

class vxTableBoxImage : public vxResizeableBoxImage {
public:
    explicit vxTableBoxImage(int margin = 2) : vxResizeableBoxImage(margin, 31) {}
    void DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

protected:
    vxItemTargetShared CreateBoxTarget(const vxItemWeak& item, int partKey) override;
};

// Runs apply as the box's edit in one undo step under label, recorded only
// when the figure changed; without a document it is applied alone.
void ApplyBoxEdit(vxDoc* doc, const wxString& label, const std::function<void()>& apply);
