#include "view/modes/vxToolStandInMode.h"

namespace {

class ConflictStandInMode : public vxDrawView::ToolStandInMode {
public:
    ConflictStandInMode(vxDrawView* owner, std::shared_ptr<vxDocConstraintAddedReport> conflict)
        : ToolStandInMode(owner, 21), record(std::move(conflict))
    {
    }
    ~ConflictStandInMode() override
    {
        view->resolvingConflict = false;
        view->SetConflictLock(false);
    }

    std::shared_ptr<vxDocConstraintAddedReport> record;
};

}  // namespace

vxDrawView::ModeShared MakeConflictResolutionMode(vxDrawView* view,
                                                  const std::shared_ptr<vxDocConstraintAddedReport>& record)
{
    return std::make_shared<ConflictStandInMode>(view, record);
}
