// Angle items: the angle between two lines (lines, segments or vectors),
// shown, fixed or measured, and the angle-bisector constraint. Two lines
// make four angles at their crossing; every angle item carries a quadrant
// (kept by its line-line angle attachment) that chooses one, and the user
// changes it by dragging the label round the vertex into another sector.
// Angle values are held in radians and marked as angles.
#pragma once

#include <cmath>

#include "document/vxEngineCacheItem.h"
#include "document/vxItemAngleQuadrant.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxAngleAttachment.h"
#include "items/vxValueItem.h"

class vxLine;

// The vertex of an angle and the directions of its two sides.
struct vxAngleSides {
    s_point vertex{0.0, 0.0};
    s_vector first{0.0, 0.0};
    s_vector second{0.0, 0.0};
};

// The legs an image draws an angle between: unit directions and the vertex.
struct AngleLegs {
    s_vector first{0.0, 0.0};
    s_vector second{0.0, 0.0};
    s_point vertex{0.0, 0.0};
};

// A value item drawn as a mark with a label that can be selected apart from
// it (angles, directions): selecting the item selects both, and it counts as
// selected while either is.
class vxMarkedValueItem : public vxValueItem {
public:
    bool IsSelected() const override { return IsMarkSelected() || labelSelected_; }
    bool SetSelected(bool flag) override;
    bool IsLabelSelected() const noexcept { return labelSelected_; }
    void SetLabelSelected(bool flag) { labelSelected_ = flag; }
    // The radius at which the image draws the arc, kept clear by the label.
    void SetArcRadius(SCReal radius);

    // Kept by the image for its own drawing decisions.
    std::uint8_t imageState = 0;

protected:
    vxLineLineAngleAttachment* AngleBehavior() const;
    // A drag of the selected mark moves the label with the drag; false
    // while the mark is not selected.
    bool MoveMark(const s_point& from, const s_point& to);

    bool labelSelected_ = false;
};

class vxAngle : public vxMarkedValueItem, public vxItemAngleQuadrant {
public:
    vxAngle(const ktAngleQuadrant& quadrant, const vxItemWeak& line0, const vxItemWeak& line1);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override;
    bool IsAngleValue() const override { return true; }
    // The counterclockwise angle from the first side to the second, in
    // [0, 2pi); 0 when the lines give no angle.
    SCReal ComputeRealValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

    // Only a drag of this item alone: the selected mark moves the label, a
    // label selected alone is swept about the vertex.
    void MoveFromTo(const s_point& from, const s_point& to, int mode) override;
    // The end of such a drag; a swept label proposes a new quadrant.
    void OnAttachmentEvent(int mode) override;

    virtual bool MatchesEngineOrientation() const { return false; }
    // Whether the solved figure runs against the orientation stored with the
    // item; only a constraint can be reversed.
    virtual bool IsOrientationReversed() const { return false; }
    // The sweep of a label drag in progress: the angle the image draws a
    // second arc for.
    bool HasExtraAngle() const { return std::fabs(labelRotation_.value) >= 1e-8; }
    SCReal GetExtraAngle() const noexcept { return labelRotation_; }
    void SetExtraAngle(SCReal angle) { labelRotation_ = angle; }
    // True without a line-line attachment.
    bool GetArcSideFlag() const;
    void SetArcSideFlag(bool flag);
    // The sides of GetAngleSides for the image, in exchanged order while the
    // arc-side flag is clear. For lines without a common point the sides are
    // still given, with the vertex left at the origin; false only when a
    // line is missing.
    bool GetLegs(AngleLegs& out, int mode) const;
    // Another angle between the same lines; the label keeps its direction.
    virtual void ChangeQuadrant(const ktAngleQuadrant& quadrant);
    virtual void RequestRecompute() {}

    // Both flags set without a line-line angle attachment.
    ktAngleQuadrant GetQuadrant() const override;
    void SetPendingQuadrant(const ktAngleQuadrant& quadrant);
    bool GetPendingQuadrant(ktAngleQuadrant& out) const;
    // With apply the pending quadrant is taken (the label keeps its offset)
    // and the result recomputed; the pending mark is cleared in every case.
    void ApplyPendingQuadrant(bool apply);
    bool IsNotReflex() const;
    void SetNotReflex(bool flag);
    // Mode 0 as the quadrant stands, 1 turned by the label's sweep of a
    // drag in progress, 2 in the quadrant that sweep would choose.
    bool GetAngleSides(vxAngleSides& out, int mode) const;
    std::shared_ptr<vxLine> GetParentLine(int index) const;
    SCGObject GetParentLineObject(int index) const;
    bool ConnectsLines(const SCGObject& a, const SCGObject& b) const;
    // The quadrant with the lines taken in the order a, b.
    ktAngleQuadrant GetQuadrantFor(const SCGObject& a, const SCGObject& b) const;
    bool HasQuadrantBetween(const ktAngleQuadrant& q, const SCGObject& a, const SCGObject& b) const;
    bool LinesIntersect() const;
    // The label direction of a label at the point, in [0, pi] from the
    // direction of the quadrant's first ray, and beyond pi when the point
    // lies outside the quadrant.
    static SCReal LabelAngleAt(const vxLine& line0, const vxLine& line1, const ktAngleQuadrant& quadrant,
                               const s_point& point);

    SCReal GetLabelRotation() const noexcept { return labelRotation_; }
    // The distance of the label from the vertex after the last label drag.
    bool GetLabelRadius(SCReal& out) const;
    void SetLabelRadius(SCReal radius);

protected:
    std::uint64_t FamilyAddedProperties() const override;
    // The side signs of the quadrant for the lines as they are now; false
    // when a line or its engine object is missing.
    bool CurrentSideSigns(int& s0, int& s1) const;

private:
    void DragLabel(const s_point& from, const s_point& to);
    void UpdateQuadrantFromLabel();

    SCReal labelRotation_{0.0};
    ktAngleQuadrant pendingQuadrant_{true, true};
    bool pending_ = false;
    SCReal labelRadius_{0.0};
    bool labelRadiusSet_ = false;
};

class vxAngleAnnotation : public vxAnnotationOf<vxAngle> {
public:
    // Takes the tic count, congruence style and arrowheads last given to an
    // angle annotation.
    vxAngleAnnotation(const ktAngleQuadrant& quadrant, const vxItemWeak& line0, const vxItemWeak& line1,
                      const MUIObjectHandle& annotation);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    // Remembers the style's tic count, congruence style and arrowheads for
    // the next angle annotation.
    void PrepareStyle(const vxDisplayProperties& style) override;

    // The remembered values (1, 0, shown until an annotation is given a style).
    static void ResetRememberedStyleForTesting();

protected:
    std::uint64_t FamilyAddedProperties() const override;
};

class vxAngleConstraint : public vxConstraintOf<vxAngle> {
public:
    vxAngleConstraint(const ktAngleQuadrant& quadrant, const SCGObject& edge, const vxItemWeak& line0,
                      const vxItemWeak& line1, const vxValue& value = vxValue());
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    // Whether the engine's angle edge measures the angle in the sense of
    // this item's quadrant.
    bool MatchesEngineOrientation() const override;
    // An angle edge between two crossing lines that the engine measures
    // against the item's quadrant.
    bool IsOrientationReversed() const override;
};

class vxAngleMeasure : public vxMeasureOf<vxAngle>, public vxEngineCacheItem {
public:
    vxAngleMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                   const ktAngleQuadrant& quadrant, const vxItemWeak& line0, const vxItemWeak& line1, int valueMode,
                   const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, quadrant, line0, line1)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    // Also when the lines turned over since the result was computed.
    bool NeedsRecompute() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;
    void RequestRecompute() override { MarkStale(); }
    bool UpdateSymbolicAngle(FigureEngine& engine) { return UpdateSymbolicResult(engine); }
    bool SidesChanged() const;
    // After a variable changed: whether the lines turned over since the
    // result was computed.
    bool CheckQuadrantChanged() override { return SidesChanged(); }
    // The orientation signs of the two lines the result was computed for
    // (+1, -1; 0 before any), kept with a stored result so that it stays
    // valid while the lines keep that orientation.
    int GetLineSign(int index) const noexcept { return index == 0 ? sign0_ : sign1_; }
    void SetLineSigns(int first, int second) noexcept { sign0_ = first, sign1_ = second; }

private:
    int sign0_ = 0, sign1_ = 0;
};

// Makes a line the bisector of the angle between two lines. Its engine
// object joins the first line, the second line and the bisector.
class vxAngleBisectorConstraint : public vxItem, public vxItemAngleQuadrant {
public:
    // The lookup finds the items of the three members for GetParents.
    vxAngleBisectorConstraint(const SCGObject& object, std::shared_ptr<vxItem::ItemLookup> lookup);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 1; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return object_; }
    // The items of the first line, the second line and the bisector (an
    // empty reference where none is found), so that removing any of them
    // hides the constraint.
    void GetParents(vxItemWeakList& parents) const override;

    SCGObject GetFirstLine() const { return Member(0); }
    SCGObject GetSecondLine() const { return Member(1); }
    SCGObject GetBisector() const { return Member(2); }
    ktAngleQuadrant GetQuadrant() const override;
    bool IsBetween(const SCGObject& a, const SCGObject& b, const SCGObject& bisector) const;
    // The quadrant or the vertically opposite one.
    bool HasQuadrantBetween(const SCGObject& a, const SCGObject& b, const ktAngleQuadrant& q,
                            const SCGObject& bisector) const;

private:
    SCGObject Member(int index) const;

    SCGObject object_;
    std::shared_ptr<vxItem::ItemLookup> lookup_;
};
