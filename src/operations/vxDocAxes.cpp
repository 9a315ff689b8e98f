// The coordinate axes: adding the x- and y-axis and showing or hiding both.
// They are settings of the view, not changes of the figure: none of these
// leaves the document modified or records a step, and the visibility chosen
// last is given again to the axes of every snapshot undo or redo restores.
#include "document/vxDoc.h"
#include "items/vxLineInfinite.h"

namespace {

// Hides or shows every axis item; counts the axes it changed.
class HideAxesVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit HideAxesVisitor(bool hide) : hide_(hide) {}
    void Visit(vxLineAxis& axis, const vxItemWeak&) override
    {
        if (axis.GetDisplayProperties().GetVisible(axis.GetDisplayKind()) != hide_)
            return;
        // The style alone: a hide step of the item would mark the figure
        // changed, and an unrecorded change is taken back when the step ends.
        vxDisplayProperties style = axis.GetDisplayProperties();
        style.SetVisible(!hide_);
        axis.SetDisplayProperties(style);
        ++count_;
    }
    int GetCount() const { return count_; }

private:
    bool hide_;
    int count_ = 0;
};

} // namespace

vxItemWeak vxDoc::AddXAxis() { return AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0); }

vxItemWeak vxDoc::AddYAxis() { return AddAxis(SCReal(-1.0), SCReal(0.0), SCReal(0.0), 1); }

void vxDoc::AddAxes()
{
    AddXAxis();
    AddYAxis();
}

void vxDoc::HideAxes(bool hide)
{
    const bool modified = IsModified();
    HideAxesVisitor visitor(hide);
    WalkItems(visitor, 0);
    axesShown_ = hide ? 0 : 1;
    if (visitor.GetCount() > 0)
        UpdateAllViews();
    wxDocument::Modify(modified);
}
