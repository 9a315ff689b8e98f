// A typeset value placed in the figure: a world position and a symbolic
// value, drawn centred on the position. It has no engine object.
#pragma once

#include "document/vxItem.h"
#include "numeric/s_vector.h"
#include "document/vxItemKinds.h"
#include "symbolic/nodes/SymExpression.h"

class vxMath2D : public vxItem {
public:
    vxMath2D(const s_point& position, const SymExpression& value) : position_(position), value_(value) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 5; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    wxString GetTypeName() const override;
    bool GetPosition(s_point& position) const override
    {
        position = position_;
        return true;
    }
    void MoveBy(const s_vector& vector, int) override { position_ = s_point(position_ + vector); }

    const s_point& GetStoredPosition() const { return position_; }
    const SymExpression& GetValue() const { return value_; }

private:
    s_point position_;
    SymExpression value_;
    bool selected_ = false;
};
