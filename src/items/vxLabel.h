// The name tag of a geometric object, typically a point: its text is the
// name of parent 0's engine object, read at every query, so renaming the
// object renames the label with no edit of the label. It has no engine
// object of its own and keeps its selection itself, apart from its parent's.
#pragma once

#include "items/vxAttachedItem.h"

class vxLabel : public vxAttachedItem {
public:
    vxLabel() = default;

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 8; }
    int GetCategory() const override { return 4; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    wxString GetTypeName() const override;

    // Parent 0's engine object; empty when the parent is gone or has none.
    SCGObject GetParentEngineObject() const;
    // The name of that object; empty without one.
    wxString GetLabelText() const;

private:
    bool selected_ = false;
};
