// Infinite lines and the coordinate axes: straight items without ends.
#pragma once

#include "document/vxLine.h"

class vxLineInfinite : public vxLine {
public:
    explicit vxLineInfinite(const SCGObject& line) : vxLine(line) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    // Arrow placement and arrowhead style never apply (as for arcs).
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    bool AttachEngineObject(const SCGObject& object) override;
    // The stored point on the line where its label goes (true).
    bool GetAnchorPosition(s_point& out) const override;
    // Another infinite line on the same numeric line, whichever way its
    // normal points (within 1e-8).
    bool IsSameAs(const vxItemWeak& other) const override;

    void SetReferencePoint(const s_point& p) { referencePoint_ = p; }

private:
    s_point referencePoint_;
};

class vxLineAxis : public vxLine {
public:
    vxLineAxis(const SCGObject& line, std::int32_t axis) : vxLine(line), axis_(axis) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 11; }
    int GetCategory() const override { return 13; }
    // "axis line", the same in every language.
    wxString GetTypeName() const override { return "axis line"; }
    // No arrowheads and no hiding; axis units offered.
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    bool AttachEngineObject(const SCGObject& object) override;

    std::int32_t GetAxis() const { return axis_; }

private:
    std::int32_t axis_;
};
