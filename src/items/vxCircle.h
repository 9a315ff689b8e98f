// Circles (a centre and a point on the circle) and conics (an ellipse,
// hyperbola or parabola through defining points, or a degenerate line pair).
// Like points and lines they hold only the engine object and derive
// everything from its current numeric values; a conic's type is read each
// time, so a conic that turns from ellipse to hyperbola during a drag changes
// its display kind and reference point with it.
#pragma once

#include "document/vxItem.h"
#include "numeric/s_region.h"

class gcentral_conic;
struct s_ellipse;

class vxCircle : public vxItem {
public:
    explicit vxCircle(const SCGObject& circle) : circle_(circle) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 29; }
    int GetCategory() const override { return 10; }
    int GetSecondaryCategory() const override { return 6; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return circle_; }
    bool AttachEngineObject(const SCGObject& object) override;
    // The point of the circle opposite its radius point.
    bool GetPosition(s_point& out) const override;
    // The centre and (r, 0), (0, r).
    bool GetCurveFrame(s_vector& centre, s_vector& axis1, s_vector& axis2) const override;
    // The item's stored point when set, else the position.
    bool GetAnchorPosition(s_point& out) const override;

    // The engine circle's vertices; null without an engine circle.
    SCGObject GetCentreVertex() const;
    SCGObject GetRadiusVertex() const;
    // Their locations; the origin when absent.
    s_point GetCenter() const;
    s_point GetRadiusPoint() const;
    // Whether the centre is the engine point a and the radius point b.
    bool HasCentreAndRadiusPoint(const SCGObject& a, const SCGObject& b) const;

private:
    SCGObject circle_;
};

class vxConic : public vxItem {
public:
    // The answer of the type queries without an engine conic.
    static constexpr int kNoConic = 5;

    explicit vxConic(const SCGObject& conic) : conic_(conic) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    // 26 ellipse, 28 hyperbola, 27 parabola, 1 any other.
    int GetDisplayKind() const override;
    int GetCategory() const override { return 10; }
    int GetSecondaryCategory() const override { return 6; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return conic_; }
    bool AttachEngineObject(const SCGObject& object) override;
    // The centre (ellipse, hyperbola, line pair); a parabola has none.
    bool GetPosition(s_point& out) const override;
    bool GetCurveFrame(s_vector& centre, s_vector& axis1, s_vector& axis2) const override;
    bool GetAnchorPosition(s_point& out) const override;

    // The numeric conic's type 0 to 4, or 5.
    int GetConicType() const;
    // The engine conic's stored type 0 to 4, or 5.
    int GetStoredConicType() const;
    // The three defining vertices; null without an engine conic.
    SCGObject GetVertex1() const;
    SCGObject GetVertex2() const;
    SCGObject GetVertex3() const;
    // The origin without an engine conic.
    s_point GetCenter() const;
    s_point GetVertex1Position() const;
    s_point GetVertex3Position() const;
    // An ellipse or hyperbola through a, b and c in this order.
    bool HasDefiningPoints(const SCGObject& a, const SCGObject& b, const SCGObject& c) const;
    // A parabola whose second vertex is a and first is b.
    bool HasParabolaPoints(const SCGObject& a, const SCGObject& b) const;
    // The box of an ellipse; empty for every other conic.
    s_region GetBoundingRegion() const;

private:
    // The engine conic's numeric value; null without an engine conic.
    const s_ellipse* Numeric() const;
    const gcentral_conic* Parts() const;
    SCGObject Part(int index) const;

    SCGObject conic_;
};
