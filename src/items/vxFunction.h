// Function graphs and the other curves given by expressions: y = f(x)
// (vxCartesianFunction), parametric curves x(t), y(t) (vxParametricCurve),
// polar curves (vxPolarFunction) and loci (vxLocus). The expressions, the
// parameter and its domain live in the engine's curve object; the item reads
// them at each use, builds the numeric graph the image samples, and finds
// where its label sits on the curve.
//
// Every search (nearest point, extremum, the ends of the defined part) uses
// the tolerance 0.0005 times the length of the interval searched and ends:
// the bisections and golden-section searches underneath cap their steps and
// fail on values that are not finite. A curve that is undefined everywhere
// gives no position, never an error. GUI thread only.
#pragma once

#include "engine/facade/FigureEngine.h"
#include "items/vxLineCacheItem.h"

class FigureEngine;
class SCFunction;

class vxFunction : public vxLineCacheItem {
public:
    // start == end: no domain of its own (the view's range is used).
    vxFunction(const SCGObject& object, SCReal start, SCReal end);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 18; }
    int GetCategory() const override { return 6; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return object_; }
    bool GetAnchorPosition(s_point& out) const override;
    // The label position for the ranges the last view asked with.
    bool GetPosition(s_point& out) const override { return GetPositionInView(out, lastView_); }

    std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges& view) override;
    std::unique_ptr<Graph> CreateGraphForValue(const vxCurveViewRanges& view, const SymScalar& variable,
                                               SCReal value) override;

    // ---- the curve ----
    void InvalidatePosition() noexcept { positionValid_ = false; }
    // 0 Cartesian, 1 polar, 2 parametric, 3 locus; -1 for the plain function.
    virtual int GetFunctionKind() const { return -1; }
    // The label anchor on the curve for a view's ranges; false when none is
    // found (the cached position is then left as it was).
    virtual bool GetPositionInView(s_point& out, const vxCurveViewRanges& view) const;
    // The curve point nearest the origin, cached as the position.
    bool FindPointNearestOrigin(s_point& out, const vxCurveViewRanges& view) const;
    // The extremum of f on [a, b]; false here.
    virtual bool FindExtremum(s_point& out, SCReal a, SCReal b, bool minimum);
    // The item's domain when its ends differ, else the view's visible range.
    SCRealPair GetDomain(const vxCurveViewRanges& view) const;
    SCReal GetDomainStart() const { return start_; }
    SCReal GetDomainEnd() const { return end_; }
    void SetDomain(SCReal start, SCReal end);

    // The engine curve's expressions; false without an engine curve.
    bool GetVariable(SymScalar& out) const;
    bool GetXExpression(SymScalar& out) const;
    bool GetYExpression(SymScalar& out) const;
    // The radius expression as entered, for an engine polar function only.
    bool GetPolarRadiusExpression(SymScalar& out) const;
    // x(t) and y(t) both present and one of them applies a function of the
    // user's.
    bool UsesFunctionApplications() const;

    // While set, the position is the cached one (the function-equation
    // constraint places its label on the curve).
    void SetPositionLocked(bool locked) noexcept { positionLocked_ = locked; }
    bool IsPositionLocked() const noexcept { return positionLocked_; }
    // Set on the image of a curve under a transformation item.
    bool IsTransform() const noexcept { return transform_; }
    void SetTransform(bool transform) noexcept { transform_ = transform; }

protected:
    // The domain-edge check of the function g over (lo, hi): a defined end
    // that is not lo or hi gives the point there; false when the defined
    // part is the whole interval.
    bool FindDomainEdgePoint(SCRealPair interval, SCFunction& g, s_point& out) const;
    // x(t) and y(t) evaluated at t, each nudged 2h aside when undefined.
    s_point PointAtNear(SCReal t, SCReal h) const;
    // The start of the common defined part of x(t) and y(t) in the interval.
    SCReal DefinedStart(SCRealPair interval) const;
    // A parametric graph of x(t), y(t) over the interval.
    std::unique_ptr<Graph> ParametricGraphOver(const SymScalar& x, const SymScalar& y, const SymScalar& t,
                                               SCRealPair interval) const;
    void StorePosition(const s_point& p) const
    {
        position_ = p;
        positionValid_ = true;
    }
    void Remember(const vxCurveViewRanges& view) const { lastView_ = view; }

    SCReal start_, end_;
    mutable bool positionValid_ = false;
    mutable s_point position_;
    bool positionLocked_ = false;
    SCGObject object_;
    bool transform_ = false;
    mutable vxCurveViewRanges lastView_;
};

class vxCartesianFunction : public vxFunction {
public:
    using vxFunction::vxFunction;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return 0; }
    std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges& view) override;
    bool GetPositionInView(s_point& out, const vxCurveViewRanges& view) const override;
    bool FindExtremum(s_point& out, SCReal a, SCReal b, bool minimum) override;
};

class vxParametricCurve : public vxFunction {
public:
    using vxFunction::vxFunction;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return 2; }
    std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges& view) override;
    bool GetPositionInView(s_point& out, const vxCurveViewRanges& view) const override;
};

class vxPolarFunction : public vxParametricCurve {
public:
    using vxParametricCurve::vxParametricCurve;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return 1; }
    bool GetPositionInView(s_point& out, const vxCurveViewRanges& view) const override;
};

class vxLocus : public vxParametricCurve {
public:
    using vxParametricCurve::vxParametricCurve;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return 3; }
    bool AttachEngineObject(const SCGObject& object) override;
    bool GetPositionInView(s_point&, const vxCurveViewRanges&) const override { return false; }
    // Hidden while the parametric form does not move with the parameter.
    bool IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const override;
    std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges& view) override;
    std::unique_ptr<Graph> CreateGraphForValue(const vxCurveViewRanges& view, const SymScalar& variable,
                                               SCReal value) override;

    // The parametric form read again from the engine.
    void UpdateParametricForm(FigureEngine& engine);
    void UpdateLocusParametric(vxDoc& doc) override;
    bool IsParametricFormValid() const noexcept { return formValid_; }
    bool IsDegenerate() const noexcept { return degenerate_; }
    void GetParametricForm(SymScalar& x, SymScalar& y) const
    {
        x = x_;
        y = y_;
    }

    // The object the engine locus traces; empty for other objects.
    SCGObject GetTracedObject() const;
    // The same traced object, parameter (canonical comparison) and branch.
    bool IsEquivalent(const SCGObject& traced, const SymScalar& parameter, int branch) const;
    // -1 none, 0 "positive", 1 "negative".
    int GetBranch() const noexcept { return branch_; }
    void SetBranch(int branch) noexcept { branch_ = branch; }

private:
    bool formValid_ = false;
    bool degenerate_ = false;
    SymScalar x_, y_;
    int branch_ = -1;
};

// Told by the engine of each curve whose domain changed ("Set Curve
// Parameters"): the function item on it takes the new domain. It invalidates
// nothing itself.
class CurveDomainUpdatedNotificationHandler : public SCGObjectNotificationHandler {
public:
    explicit CurveDomainUpdatedNotificationHandler(vxDoc& doc) : doc_(doc) {}
    void ObjectNotified(SCGObject curve) override;

private:
    vxDoc& doc_;
};

// Points, straight objects and circles can be traced as loci.
bool CanBeTracedAsLocus(const SCGObject& object);
