#include "view/core/vxGalleryStandIn.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "items/vxPoint.h"
#include "view/core/vxDrawView.h"

namespace {

vxLoadFigureFromDBDialog::Chooser& TheChooser()
{
    static vxLoadFigureFromDBDialog::Chooser chooser;
    return chooser;
}

vxSaveFigureToDBDialog::Runner& TheRunner()
{
    static vxSaveFigureToDBDialog::Runner runner;
    return runner;
}

class ResetLabelLocationVisitor : public vxItemVisitor {
public:
    explicit ResetLabelLocationVisitor(vxDrawView& view) : view_(view) {}
    using vxItemVisitor::Visit;
    void Visit(vxPoint& point, const vxItemWeak& self) override { view_.PlaceLabelForPoint(self, point.GetPosition()); }

private:
    vxDrawView& view_;
};

}  // namespace

bool vxLoadFigureFromDBDialog::Run()
{
    const Chooser& chooser = TheChooser();
    return chooser && chooser(*this);
}

void vxLoadFigureFromDBDialog::UseOnlineLibrary()
{
    title_ = _("Import QV File");
    online_ = true;
}

void vxLoadFigureFromDBDialog::ChooseFigure(const wxString& name, const wxString& path)
{
    info_.name = name;
    info_.path = path;
    figureFileName_ = name + ".qv";
}

void vxLoadFigureFromDBDialog::ResetLabelLocations(const vxGalleryFigureInfo&)
{
    vxDoc* doc = view_ != nullptr ? view_->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    ResetLabelLocationVisitor visitor(*view_);
    doc->WalkItems(visitor, 0);
}

void vxLoadFigureFromDBDialog::SetChooser(Chooser chooser) { TheChooser() = std::move(chooser); }

bool vxSaveFigureToDBDialog::Run()
{
    const Runner& runner = TheRunner();
    return view_ != nullptr && runner && runner(*view_);
}

void vxSaveFigureToDBDialog::SetRunner(Runner runner) { TheRunner() = std::move(runner); }
