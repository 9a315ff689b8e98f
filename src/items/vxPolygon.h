// Items made of straight or curved pieces: the polygon (a region bounded by
// pieces of lines and curves, one engine curvilinear polygon), and the
// polyline collections, regular n-gons and curve approximations, whose
// vertex points and sides the engine makes itself and the document turns
// into ordinary point and segment items that the collection refers to. A
// collection shows its count beside one side, placed by its own two-point
// attachment over that side.
//
// The engine objects are read at every query; a missing or mistyped one
// gives empty answers, never an error. GUI thread only.
#pragma once

#include <vector>

#include "items/vxLineCacheItem.h"
#include "items/vxAttachedItem.h"
#include "items/vxTwoPointAttachment.h"

class vxDoc;

class vxPolygon : public vxItem {
public:
    explicit vxPolygon(const SCGObject& polygon) : polygon_(polygon) {}

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 2; }
    int GetCategory() const override { return 10; }
    wxString GetTypeName() const override;
    SCGObject GetEngineObject() const override { return polygon_; }
    // The mean of the first vertices of its pieces; false without a piece.
    bool GetPosition(s_point& out) const override;

    // The closed outline to fill and stroke: a straight piece gives its
    // first vertex, a curved piece its end points with the curve sampled
    // between them (into the collector, which decides the view and the
    // resolution), always from the piece's first vertex to its second.
    void BuildOutline(std::vector<s_point>& out, vxLineCacheCollector& collector) const;
    // The corners with one of the figure's variables at another value, for a
    // polygon of straight pieces only; false (out empty) when a piece is
    // curved or a corner has no finite position for the value.
    bool GetCornersForValue(std::vector<s_point>& out, const SymScalar& variable, SCReal value) const;

private:
    SCGObject polygon_;
};

class vxPolyLineCollection : public vxAttachedItem {
public:
    // The label as a two-point attachment across the label side: the frame
    // is the side's midpoint, its direction and the negated normal.
    class AttachmentBehavior : public vxTwoPointAttachment {
    public:
        std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
        bool GetParentPoint(vxAttachedItem& item, s_point& out, int index) override;
        bool GetBasePoints(vxAttachedItem& item, vxAttachmentFrame& out) override;
    };

    vxPolyLineCollection(const SCGObject& object, const SCGObject& countObject, const SymScalar& count);
    ~vxPolyLineCollection() override;

    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 2; }
    void MoveFromTo(const s_point& from, const s_point& to, int mode) override;
    void OnAttachmentEvent(int mode) override;
    bool IsSelected() const override;
    bool SetSelected(bool flag) override;
    bool AttachEngineObject(const SCGObject& object) override;
    SCGObject GetEngineObject() const override { return object_; }
    s_vector GetOffsetVector() const { return offset_; }

    // ---- the count and its label ----
    vxResult GetCountResult() const;
    // A count that is no plain integer as linear text, else its digits.
    std::u16string GetLabelText() const;
    // The end points of the side that carries the label; unchanged when
    // there is none.
    virtual void GetLabelSide(s_point& first, s_point& second) const;
    void SetCountSelected(bool flag);
    bool IsCountSelected() const;
    virtual SymScalar GetCount() const = 0;
    virtual bool IsClosed() const = 0;
    // Removes the document's selection (an n-gon first detaches its
    // selected vertex points from the engine n-gon).
    virtual void DeleteSelectedParts(vxDoc& doc);
    virtual void DetachSelectedPoints(vxDoc&) {}
    int GetLabelSideIndex() const noexcept { return labelSide_; }

    // A new label behaviour when it has none; true when one was made.
    bool CreateLabelBehavior(const vxItemWeak& self);
    // The same items as the vertex list (each listed item among them).
    bool HasSameVertices(const vxItemWeakList& items) const;
    // A count that is no plain integer: the label side's item selected and
    // its visibility set.
    void SetLabelSideShown(bool shown);
    SCGObject GetLabelObject() const { return countObject_; }
    // The extra gap of the label behaviour.
    void SetLabelGap(SCReal gap);
    // The count label's world width and height as last drawn. Kept apart
    // from the label's placement, which files store without it.
    void SetLabelExtent(const s_vector& size) { labelExtent_ = size; }
    s_vector GetLabelExtent() const { return labelExtent_; }
    // The selection of the fill (regular polygons) and of the glyph between
    // the chain's ends, each apart from the item's.
    bool IsFillSelected() const noexcept { return fillSelected_; }
    void SetFillSelected(bool flag) noexcept { fillSelected_ = flag; }
    bool IsGlyphSelected() const noexcept { return glyphSelected_; }
    void SetGlyphSelected(bool flag) noexcept { glyphSelected_ = flag; }

    // Filled by the document while the engine makes the points and sides.
    vxItemWeakList& Vertices() { return vertices_; }
    vxItemWeakList& Sides() { return sides_; }
    const vxItemWeakList& Vertices() const { return vertices_; }
    const vxItemWeakList& Sides() const { return sides_; }

protected:
    // Detaches every selected point item of the document from the engine
    // object.
    void DetachSelectedPointsFrom(vxDoc& doc);

    int labelSide_;
    vxItemWeakList vertices_;
    vxItemWeakList sides_;
    SCGObject object_;
    SymScalar count_;
    bool selected_ = false;
    s_vector offset_;
    SCGObject countObject_;
    s_vector labelExtent_;
    bool fillSelected_ = false;
    bool glyphSelected_ = false;
};

class vxNgon : public vxPolyLineCollection {
public:
    vxNgon(const SCGObject& ngon, const SCGObject& countObject, const SymScalar& count, const vxItemWeak& centre,
           const vxItemWeak& vertex);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetCategory() const override { return 10; }
    wxString GetTypeName() const override;
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    SymScalar GetCount() const override;
    bool IsClosed() const override { return true; }
    // Vertex 0 and the vertex of the highest index in use.
    void GetLabelSide(s_point& first, s_point& second) const override;
    void DeleteSelectedParts(vxDoc& doc) override;
    void DetachSelectedPoints(vxDoc& doc) override { DetachSelectedPointsFrom(doc); }

    SCGObject GetCentreObject() const;
    SCGObject GetVertexObject() const;
    // The world positions of vertices 0 to the last index in use (a missing
    // vertex at the origin); empty without an engine n-gon.
    std::vector<s_point> GetVertexPositions() const;
    bool IsBuiltOn(const SCGObject& centre, const SCGObject& vertex) const;
    vxItemWeak GetCentreItem() const { return centre_; }
    vxItemWeak GetVertexItem() const { return vertex_; }

private:
    vxItemWeak vertex_;
    vxItemWeak centre_;
};

class vxCurveApproximation : public vxPolyLineCollection {
public:
    vxCurveApproximation(const SCGObject& approximation, const SCGObject& countObject, const SymScalar& count,
                         const vxItemWeak& curve, SCReal start, SCReal end, const vxItemWeak& first,
                         const vxItemWeak& last);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    SymScalar GetCount() const override;
    bool IsClosed() const override;
    // The point of the highest index in use and point 0 (closed) or the
    // end point (open).
    void GetLabelSide(s_point& first, s_point& second) const override;
    void DetachSelectedPoints(vxDoc& doc) override { DetachSelectedPointsFrom(doc); }

    vxItemWeak GetCurve() const { return curve_; }
    SCReal GetParameterStart() const { return start_; }
    SCReal GetParameterEnd() const { return end_; }
    vxItemWeak GetFirstPoint() const { return first_; }
    vxItemWeak GetLastPoint() const { return last_; }

private:
    vxItemWeak curve_;
    SCReal start_, end_;
    vxItemWeak first_;
    vxItemWeak last_;
};
