// Midpoint and perpendicular-bisector constraints: a point made the
// midpoint of two points, a line made their perpendicular bisector. Each is
// a thin item over one engine relation joining three members: the first
// point, the second point and the constrained point or line.
#pragma once

#include <memory>

#include "document/vxItem.h"

// What both share; Type is the engine relation's type id.
class vxThreeMemberConstraint : public vxItem {
public:
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 1; }
    SCGObject GetEngineObject() const override { return object_; }
    // The items of the two points and the constrained object, in this order
    // (an empty reference where none is found); nothing while the engine
    // object is not of the class's type.
    void GetParents(vxItemWeakList& parents) const override;

    // The members; empty while the engine object is not of the class's type.
    SCGObject GetFirstPoint() const { return Member(0); }
    SCGObject GetSecondPoint() const { return Member(1); }
    SCGObject GetConstrainedObject() const { return Member(2); }
    // a and b are the two points (either order, both given) and c is empty
    // or the constrained object.
    bool IsBetween(const SCGObject& a, const SCGObject& b, const SCGObject& c) const;

protected:
    vxThreeMemberConstraint(const SCGObject& object, int type, std::shared_ptr<vxItem::ItemLookup> lookup)
        : object_(object), type_(type), lookup_(std::move(lookup))
    {
    }

private:
    SCGObject Member(int index) const;

    SCGObject object_;
    int type_;
    std::shared_ptr<vxItem::ItemLookup> lookup_;
};

class vxMidpointConstraint : public vxThreeMemberConstraint {
public:
    explicit vxMidpointConstraint(const SCGObject& object, std::shared_ptr<vxItem::ItemLookup> lookup = nullptr);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
};

class vxPerpendicularBisectorConstraint : public vxThreeMemberConstraint {
public:
    explicit vxPerpendicularBisectorConstraint(const SCGObject& object,
                                               std::shared_ptr<vxItem::ItemLookup> lookup = nullptr);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
};
