#pragma once

// The item writer of every figure XML: it runs over the document's items in
// 18 passes (pass 0 decides which items are written, passes 1 to 17 write one
// category each after a banner) and offers the operations that every item
// element shares: ids, engine and draw indices, attach mode and position,
// parent references, expressions, result settings and display properties.
//
// An item kind's element is written by its visit; a kind without one of its
// own is never written (the generic visit only applies the inclusion rule).
// Ids come from a counter of this write: the first item asked for gets 1,
// the next 2, and so on, so they never collide and the same document always
// gives the same text.
//
// GUI thread; a visitor lives for one write.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItem.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymExpression.h"

class vxAttachedItem;
class vxTransform;
struct TransformedChild;
using TransformedChildList = std::vector<TransformedChild>;
class vxDoc;
class vxResultSettings;
class vxValue;
class wxXmlOutputStream;
struct s_point;

// One `symscalar` element named name holding the expression's content
// MathML in a CDATA section; nothing for an empty expression.
void WriteSymScalar(wxXmlOutputStream& writer, std::u16string_view name, const SymExpression& expression,
                    bool evaluate);
// The expression in the binary expression format as hexadecimal digits (the
// `length` and `crc` form of `symscalar`), which gives back every digit of
// its numbers; nothing when it is empty.
void WriteExactSymScalar(wxXmlOutputStream& writer, std::u16string_view name, const SymExpression& expression);

class vxDocXmlOutputVisitor : public vxItemVisitor {
public:
    static constexpr int kPassCount = 18;

    vxDocXmlOutputVisitor(vxDoc* document, wxXmlOutputStream& writer, bool embedPictureData, bool selectionOnly);
    ~vxDocXmlOutputVisitor() override = default;

    // The program-wide all-properties mode: every property that applies to
    // an item's kind is written, overridden or not.
    static void SetAllPropertiesMode(bool on);
    static bool GetAllPropertiesMode();

    int GetPass() const { return pass_; }
    bool IsSelectionOnly() const { return selectionOnly_; }
    bool EmbedsPictureData() const { return embedPictureData_; }
    vxDoc* GetDocument() const { return document_; }
    wxXmlOutputStream& GetWriter() const { return writer_; }

    // Runs passes 0 to 17 over the document's items.
    void WriteItems();
    void WritePassBanner();
    bool NextPass();

    std::uint32_t ItemId(const vxItemWeak& item);
    std::int32_t EngineIndex(const vxItemWeak& item) const;
    std::int32_t DrawIndex(const vxItemWeak& item) const;

    // ---- inclusion (pass 0) ----
    bool IsIncluded(const vxItemWeak& item);
    bool SetIncluded(const vxItemWeak& item, bool flag, bool keep);
    bool IncludeIfSelected(vxItem& item, const vxItemWeak& self);
    void IncludeWithParents(vxItem& item, const vxItemWeak& self);
    void SelectPulledInItems(bool select);
    // Enters the item among those a selected parent pulled into the copy.
    void PullIn(const vxItemWeak& item) { pulledIn_.push_back(item); }
    // Whether the item is to be written in this pass: it is the item kind's
    // pass and pass 0 included it.
    bool ShouldWrite(int pass, const vxItemWeak& self);
    // The opening of most visits: pass 0 includes the item when it is
    // selected; a later pass answers whether it writes the item now.
    bool WritesNow(vxItem& item, const vxItemWeak& self, int pass);

    // ---- shared parts of item elements ----
    void WriteAttachMode(const vxAttachedItem& item);
    s_point WriteAttachModeAndPosition(vxAttachedItem& item);
    // The position files store for an attached item in the mode. An angle's
    // label is stored without its size and arc, known only once it is drawn
    // (its clearance would be taken as part of its distance on reading);
    // other labels as drawn, which their images keep when they first learn
    // their size.
    static s_point StoredPosition(vxAttachedItem& item, int mode);
    // Whether the item's stored position leaves out its label's size.
    static bool StoresWithoutLabelSize(const vxAttachedItem& item);
    void WriteParents(const vxAttachedItem& item);
    void WriteValue(std::u16string_view name, const vxValue& value, bool evaluate);
    // One `annotation` element named name holding the layout's presentation
    // MathML; nothing without a layout.
    void WriteAnnotation(std::u16string_view name, const MUIObjectHandle& layout);
    void WriteResultSettings(const vxResultSettings& settings);
    // The close of every result-holding element: its style, its result
    // settings, the end tag.
    void EndResultElement(const vxItem& item);
    bool ShouldWriteProperty(const vxDisplayProperties& style, int kind, vxPropertySet property) const;
    void WriteDisplayProperties(const vxDisplayProperties& style, int kind);
    void WriteAxisProperties(const vxDisplayProperties& style, int kind);
    void WriteColour(const wxColour& colour, std::u16string_view name);
    void WriteFont(const wxFont& font, std::u16string_view prefix);

    // The generic visit: every kind without an element of its own.
    void Visit(vxItem& item, const vxItemWeak& self) override;
    // The geometric objects (vxGeometricElements.cpp).
    void Visit(vxPoint& item, const vxItemWeak& self) override;
    void Visit(vxLineSegment& item, const vxItemWeak& self) override;
    void Visit(vxVector& item, const vxItemWeak& self) override;
    void Visit(vxLineInfinite& item, const vxItemWeak& self) override;
    void Visit(vxLineAxis& item, const vxItemWeak& self) override;
    void Visit(vxCircle& item, const vxItemWeak& self) override;
    void Visit(vxConic& item, const vxItemWeak& self) override;
    void Visit(vxLabel& item, const vxItemWeak& self) override;
    // Arcs, relations and polygons (vxPolygonElements.cpp).
    void Visit(vxArc& item, const vxItemWeak& self) override;
    void Visit(vxCurveApproximation& item, const vxItemWeak& self) override;
    void Visit(vxNgon& item, const vxItemWeak& self) override;
    void Visit(vxIncidence& item, const vxItemWeak& self) override;
    void Visit(vxTangency& item, const vxItemWeak& self) override;
    void Visit(vxPolygon& item, const vxItemWeak& self) override;
    // Function graphs, loci and traces (vxCurveElements.cpp).
    void Visit(vxFunction& item, const vxItemWeak& self) override;
    void Visit(vxCartesianFunction& item, const vxItemWeak& self) override;
    void Visit(vxParametricCurve& item, const vxItemWeak& self) override;
    void Visit(vxPolarFunction& item, const vxItemWeak& self) override;
    void Visit(vxLocus& item, const vxItemWeak& self) override;
    void Visit(vxEnvelope& item, const vxItemWeak& self) override;
    void WriteFunction(vxFunction& item, const vxItemWeak& self);
    // A `function_generic` element when the expression applies a generic
    // function at its top.
    void WriteFunctionGeneric(std::u16string_view part, const SymScalar& expression);
    // Transformations (vxTransformElements.cpp).
    void Visit(vxRotation& item, const vxItemWeak& self) override;
    void Visit(vxDilation& item, const vxItemWeak& self) override;
    void Visit(vxReflection& item, const vxItemWeak& self) override;
    void Visit(vxTranslation& item, const vxItemWeak& self) override;
    void WriteTransform(vxTransform& item, const vxItemWeak& self, const char16_t* element,
                        const char16_t* definingKey);
    void WriteTransformedChildren(const TransformedChildList& sources, const TransformedChildList& images);
    // Mechanics inputs and measurements (vxMechanicsElements.cpp).
    void Visit(vxAppliedForce& item, const vxItemWeak& self) override;
    void Visit(vxAppliedTorque& item, const vxItemWeak& self) override;
    void Visit(vxMass& item, const vxItemWeak& self) override;
    void Visit(vxMoment& item, const vxItemWeak& self) override;
    void Visit(vxSpringDamperActuatorLinear& item, const vxItemWeak& self) override;
    void Visit(vxSpringDamperActuatorRotational& item, const vxItemWeak& self) override;
    void Visit(vxVelocityAcceleration& item, const vxItemWeak& self) override;
    void Visit(vxPinReactionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxReactionForceMeasure& item, const vxItemWeak& self) override;
    void Visit(vxResultantAcceleration& item, const vxItemWeak& self) override;
    void Visit(vxVelocityAccelerationMeasure& item, const vxItemWeak& self) override;
    // Plot and table boxes (vxPlotTableElements.cpp).
    void Visit(vxPlotBox& item, const vxItemWeak& self) override;
    void Visit(vxTableBox& item, const vxItemWeak& self) override;
    // The value constraints and annotations (vxValueElements.cpp).
    void Visit(vxAngleAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxAngleConstraint& item, const vxItemWeak& self) override;
    void Visit(vxArcDistanceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusConstraint& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDirectionAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxDirectionConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDistanceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxDistanceConstraint& item, const vxItemWeak& self) override;
    void Visit(vxEquationConstraint& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientConstraint& item, const vxItemWeak& self) override;
    void Visit(vxPointProportional& item, const vxItemWeak& self) override;
    void Visit(vxFunctionEquationConstraint& item, const vxItemWeak& self) override;
    // The relation constraints and annotations (vxRelationElements.cpp).
    void Visit(vxAngleBisectorConstraint& item, const vxItemWeak& self) override;
    void Visit(vxMidpointConstraint& item, const vxItemWeak& self) override;
    void Visit(vxPerpendicularBisectorConstraint& item, const vxItemWeak& self) override;
    void Visit(vxPerpendicularConstraint& item, const vxItemWeak& self) override;
    void Visit(vxPerpendicularAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCongruenceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxParallelAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCongruenceConstraint& item, const vxItemWeak& self) override;
    void Visit(vxParallelConstraint& item, const vxItemWeak& self) override;
    // The measurements (vxMeasurementElements.cpp).
    void Visit(vxAngleMeasure& item, const vxItemWeak& self) override;
    void Visit(vxArcDistanceMeasure& item, const vxItemWeak& self) override;
    void Visit(vxAreaMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateMeasure& item, const vxItemWeak& self) override;
    void Visit(vxDirectionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxDistanceMeasure& item, const vxItemWeak& self) override;
    void Visit(vxEquationMeasure& item, const vxItemWeak& self) override;
    void Visit(vxPerimeterMeasure& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientMeasure& item, const vxItemWeak& self) override;
    // Text boxes, pictures, expressions and expression annotations
    // (vxTextElements.cpp).
    void Visit(vxText& item, const vxItemWeak& self) override;
    void Visit(vxPicture& item, const vxItemWeak& self) override;
    void Visit(vxExpression& item, const vxItemWeak& self) override;
    void Visit(vxMath2D& item, const vxItemWeak& self) override;
    void Visit(vxExpressionAnnotation& item, const vxItemWeak& self) override;
    // The item built on the engine object (empty without a document).
    vxItemWeak ItemOf(const SCGObject& object);
    // The point's label (vxDoc::FindLabelForPoint), from one walk per write.
    vxItemWeak LabelOf(const vxItemWeak& point);
    // Pass-0 rule of items built on points: with a selection-only copy the
    // items of the defining points and their labels come along.
    void IncludeDefiningPoints(vxItem& item, const vxItemWeak& self, std::initializer_list<SCGObject> points);

private:
    vxDoc* document_;
    wxXmlOutputStream& writer_;
    bool embedPictureData_;
    bool selectionOnly_;
    int pass_ = 0;
    std::map<const vxItem*, int> drawOrder_;
    vxItemWeakList pulledIn_;
    std::unordered_map<const vxItem*, bool> included_;
    std::unordered_map<const vxItem*, std::uint32_t> ids_;
    std::uint32_t nextId_ = 1;
    std::unordered_map<const vxItem*, vxItemWeak> labels_;
    bool labelsMapped_ = false;
    mutable std::unordered_map<const void*, std::int32_t> enginePlaces_;
    mutable bool enginePlacesMapped_ = false;
};

// The writer of the settings section's 36 kind defaults: no document, no
// visit of its own.
class SaveSettingsVisitor : public vxDocXmlOutputVisitor {
public:
    explicit SaveSettingsVisitor(wxXmlOutputStream& writer) : vxDocXmlOutputVisitor(nullptr, writer, true, false) {}
};
