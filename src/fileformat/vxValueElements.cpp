// The elements of the value constraints (pass 9: radius, coordinates,
// direction or slope, distance, vector coefficients, a point's proportion
// along an object, a graph's function equation) and of the value
// annotations (pass 11: angle, arc length, radius, coordinates, direction or
// slope, distance, vector coefficients). A constraint carries its value as
// an expression, an annotation its typeset label; both are read back
// through the document's own adding operations once their children are in.
#include "document/vxDoc.h"
#include "engine/graph/Edges.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxItemElementHandler.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxFunctionEquation.h"
#include "items/vxPointProportional.h"
#include "items/vxVectorCoefficient.h"

// ---- writing ----

namespace {

// id, index, attach mode and position, draw index: the order of most value
// elements (withMode false for the vector coefficient items, which write the
// clearance position without a mode).
void WriteHead(vxDocXmlOutputVisitor& v, vxAttachedItem& item, const vxItemWeak& self, bool withMode = true)
{
    // The visits open the element before calling this, so these attributes land in its start tag.
    // They must all be out before the first child is written: once the tag is closed the writer
    // drops further attributes without a word.
    wxXmlOutputStream& w = v.GetWriter();
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    // The first branch writes the mode attribute as a side effect and returns the position to go
    // with it, so it has to stay between index and x for the attributes to keep their order in the
    // file.
    s_point p;
    if (withMode)
        p = v.WriteAttachModeAndPosition(item);
    else
        p = vxDocXmlOutputVisitor::StoredPosition(item, vxAttachedItem::kEdgeRelative);
    w.WriteAttribute(u"x", p.x.value);
    w.WriteAttribute(u"y", p.y.value);
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
}

// The children of a constraint: parents, its value, its style.
template <class Item>
void WriteConstraintBody(vxDocXmlOutputVisitor& v, Item& item)
{
    // The parents are children of the element, so any attribute a kind adds has to be written
    // before this body is called.
    v.WriteParents(item);
    vxResult result;
    item.GetCurrentResult(result);
    // The key "value" is the one ValueHandler::Value asks the parser for, so the two must change
    // together. The angle, direction and coordinate constraints come through here too, with no
    // value code of their own.
    v.WriteValue(u"value", result.GetLatestValue(), true);
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    // This closes the element the visit opened, which is why a WriteElement ends with one body
    // call and nothing after it. A second call would close the enclosing element instead.
    v.GetWriter().EndElement();
}

// The counterpart of the constraint body for annotations. It keeps the same order of children, but
// the "value" child holds the label object, which ValueHandler::Text reads back under the same
// key.
template <class Item>
void WriteAnnotationBody(vxDocXmlOutputVisitor& v, Item& item)
{
    v.WriteParents(item);
    v.WriteAnnotation(u"value", item.GetAnnotationObject());
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    v.GetWriter().EndElement();
}

} // namespace

// Each visit: pass 0 includes the item with its parents; its own pass writes it.
#define VX_VALUE_VISIT(Kind, pass, element)                                        \
    void vxDocXmlOutputVisitor::Visit(Kind& item, const vxItemWeak& self)          \
    {                                                                              \
        if (pass_ == 0)                                                            \
            return IncludeWithParents(item, self);                                 \
        if (!ShouldWrite(pass, self))                                              \
            return;                                                                \
        writer_.StartElement(element);                                             \
        WriteElement(*this, item, self);                                           \
    }

namespace {

// The visits pick among these overloads by the item's type. For an exact type a plain function
// wins over the template at the end of the group, so a kind with attributes of its own needs its
// own overload here.
void WriteElement(vxDocXmlOutputVisitor& v, vxCircleRadiusConstraint& item, const vxItemWeak& self)
{
    WriteHead(v, item, self);
    WriteConstraintBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxCoordinateConstraint& item, const vxItemWeak& self)
{
    // WriteHead is not used because draw_index stands right after id here, ahead of index and the
    // position. Apart from that order the attributes are the same.
    wxXmlOutputStream& w = v.GetWriter();
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    const s_point p = v.WriteAttachModeAndPosition(item);
    w.WriteAttribute(u"x", p.x.value);
    w.WriteAttribute(u"y", p.y.value);
    WriteConstraintBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxDirectionConstraint& item, const vxItemWeak& self)
{
    WriteHead(v, item, self);
    // The direction fields go between the head and the body: after the common attributes, but
    // before the first child closes the start tag. On reading, DirectionHandler collects them
    // through its vxDirectionFields.
    WriteDirectionAttributes(v.GetWriter(), item);
    WriteConstraintBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxDistanceConstraint& item, const vxItemWeak& self)
{
    WriteHead(v, item, self);
    WriteConstraintBody(v, item);
}

// The label position as "X", "Y"; "type" is the equation's form.
void WriteElement(vxDocXmlOutputVisitor& v, vxEquationConstraint& item, const vxItemWeak& self)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    const s_point p = v.WriteAttachModeAndPosition(item);
    w.WriteAttribute(u"X", p.x.value);
    w.WriteAttribute(u"Y", p.y.value);
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    // The form is stored as its plain number, which DXH_EquationConstraint takes back as form_.
    // Renumbering the forms would change the meaning of existing files.
    w.WriteAttribute(u"type", static_cast<std::int32_t>(item.GetForm()));
    WriteConstraintBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxVectorCoefficientConstraint& item, const vxItemWeak& self)
{
    WriteHead(v, item, self, false);
    WriteConstraintBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxAngleAnnotation& item, const vxItemWeak& self)
{
    WriteHead(v, item, self);
    // The radius is optional. It is written when the item reports one, and on reading Adjust sets
    // a label radius only if a number was parsed, so an item without one keeps what the document
    // gave it.
    SCReal radius{0.0};
    if (item.GetLabelRadius(radius))
        v.GetWriter().WriteAttribute(u"radius", radius.value);
    // QuadrantCode turns the quadrant into its stored form, and ReadQuadrant in the angle handlers
    // turns it back. The angle constraint uses the same pair.
    const ktAngleQuadrant q = item.GetQuadrant();
    v.GetWriter().WriteAttribute(u"quadrant", QuadrantCode(q));
    WriteAnnotationBody(v, item);
}

// The engine angle's two orientation bits, when its object is one.
const gangle* EngineAngle(const vxAngleConstraint& item)
{
    // Gives null when the item has no engine object, when that object's type id is not Angle, or
    // when the cast fails, so callers must test the result. Both the writer and
    // DXH_AngleConstraint::Adjust use the plain pointer at once and do not store it.
    const SCGObject edge = item.GetEngineObject();
    return edge.Get() != nullptr && edge->GetTypeId() == GType::Angle ? dynamic_cast<const gangle*>(edge.Get())
                                                                       : nullptr;
}

void WriteElement(vxDocXmlOutputVisitor& v, vxAngleConstraint& item, const vxItemWeak& self)
{
    // The optional radius comes between index and the attach mode here, so the head is written out
    // by hand instead of through WriteHead.
    wxXmlOutputStream& w = v.GetWriter();
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    SCReal radius{0.0};
    if (item.GetLabelRadius(radius))
        w.WriteAttribute(u"radius", radius.value);
    const s_point p = v.WriteAttachModeAndPosition(item);
    w.WriteAttribute(u"x", p.x.value);
    w.WriteAttribute(u"y", p.y.value);
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    w.WriteAttribute(u"quadrant", QuadrantCode(item.GetQuadrant()));
    // The two bits of the engine's quadrant byte are written as 0 or 1. With orientation set and
    // same_sense clear, the file gets counter_clockwise 1 and add_pi 0. Without an engine angle
    // both attributes are left out, which the reader sees as -1 and takes as "leave the bit
    // alone".
    if (const gangle* angle = EngineAngle(item)) {
        w.WriteAttribute(u"counter_clockwise", (angle->quadrant & gangle::orientation) != 0 ? 1 : 0);
        w.WriteAttribute(u"add_pi", (angle->quadrant & gangle::same_sense) != 0 ? 1 : 0);
    }
    WriteConstraintBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxArcDistanceAnnotation& item, const vxItemWeak& self)
{
    WriteHead(v, item, self);
    // The arc is named by its item id in an attribute, because the handler finds it by that id and
    // not among the parents.
    v.GetWriter().WriteAttribute(u"arc", v.ItemId(item.GetArc()));
    WriteAnnotationBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxDirectionAnnotation& item, const vxItemWeak& self)
{
    WriteHead(v, item, self);
    WriteDirectionAttributes(v.GetWriter(), item);
    WriteAnnotationBody(v, item);
}

void WriteElement(vxDocXmlOutputVisitor& v, vxVectorCoefficientAnnotation& item, const vxItemWeak& self)
{
    // The false leaves the mode attribute out, as for the vector coefficient constraint above.
    WriteHead(v, item, self, false);
    WriteAnnotationBody(v, item);
}

// Radius, coordinate and distance annotations: the common head only.
template <class Item>
void WriteElement(vxDocXmlOutputVisitor& v, Item& item, const vxItemWeak& self)
{
    // An annotation type with no overload of its own also ends up here, and any extra settings it
    // has would be missing from the file.
    WriteHead(v, item, self);
    WriteAnnotationBody(v, item);
}

} // namespace

// The number is the pass handed to ShouldWrite: 9 for constraints, 11 for annotations. The element
// names must match those in RegisterValueHandlers, or the written element finds no handler here
// when the file is read.
VX_VALUE_VISIT(vxAngleConstraint, 9, u"angle_constraint")
VX_VALUE_VISIT(vxCircleRadiusConstraint, 9, u"radius_constraint")
VX_VALUE_VISIT(vxCoordinateConstraint, 9, u"coordinate_constraint")
VX_VALUE_VISIT(vxDirectionConstraint, 9, u"direction_constraint")
VX_VALUE_VISIT(vxDistanceConstraint, 9, u"distance_constraint")
VX_VALUE_VISIT(vxEquationConstraint, 9, u"equation_constraint")
VX_VALUE_VISIT(vxVectorCoefficientConstraint, 9, u"vector_constraint")
VX_VALUE_VISIT(vxAngleAnnotation, 11, u"angle_annotation")
VX_VALUE_VISIT(vxArcDistanceAnnotation, 11, u"arc_distance_annotation")
VX_VALUE_VISIT(vxCircleRadiusAnnotation, 11, u"radius_annotation")
VX_VALUE_VISIT(vxCoordinateAnnotation, 11, u"coordinate_annotation")
VX_VALUE_VISIT(vxDirectionAnnotation, 11, u"direction_annotation")
VX_VALUE_VISIT(vxDistanceAnnotation, 11, u"distance_annotation")
VX_VALUE_VISIT(vxVectorCoefficientAnnotation, 11, u"vector_annotation")

#undef VX_VALUE_VISIT

// The point and the object it is placed along are named by the items of the
// engine objects, which only the document finds: without one nothing is
// written.
void vxDocXmlOutputVisitor::Visit(vxPointProportional& item, const vxItemWeak& self)
{
    // This test stands before the pass 0 branch, so without a document the item is not included
    // either, and neither are its parents on its account.
    if (document_ == nullptr)
        return;
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(9, self))
        return;
    writer_.StartElement(u"point_proportional_constraint");
    WriteHead(*this, item, self);
    // Both objects are given by id even though the parents are written below as well: the handler
    // resolves pt and curve with FindItemById and does not take the point from its parent.
    writer_.WriteAttribute(u"pt", ItemId(ItemOf(item.GetPointObject())));
    writer_.WriteAttribute(u"curve", ItemId(ItemOf(item.GetBaseObject())));
    writer_.WriteAttribute(u"type", std::int32_t{0});
    // The result is fetched once, so the validity flag, the request id and the value written below
    // describe the same state of the item.
    const vxResult result = item.GetValueResult();
    const bool complete = result.status == vxResultComplete;
    writer_.WriteAttribute(u"value_is_valid", static_cast<std::int32_t>(complete ? 1 : 0));
    writer_.WriteAttribute(u"value_id", result.requestId);
    WriteParents(item);
    // The shared constraint body is not used because the value child depends on the result here.
    // With an incomplete result the element still carries value_is_valid 0, the request id, its
    // parents and its display properties, but no value.
    if (complete)
        WriteValue(u"value", result.GetLatestValue(), true);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// A copy of a selected graph takes the equation the graph follows along
// (selected while the copy's variables are written, so that those it uses
// come too).
void vxDocXmlOutputVisitor::Visit(vxFunctionEquationConstraint& item, const vxItemWeak& self)
{
    if (pass_ == 0) {
        // The special rule holds only when a selection is being written and something is selected.
        // In the other cases the equation is included together with its parents like the other
        // value items.
        if (!selectionOnly_ || document_ == nullptr || document_->GetSelectionCount() == 0)
            return IncludeWithParents(item, self);
        // An equation that is itself selected is included as it is. Otherwise it must have exactly
        // one parent, still alive and selected: with the graph selected and the equation not, flag
        // becomes true, while with neither selected it stays false.
        bool flag = item.IsSelected();
        if (!flag && item.GetParentCount() == 1)
            if (const vxItemShared parent = item.GetParent(0).lock(); parent && parent->IsSelected()) {
                flag = true;
                // PullIn is called only for an equation that comes along with its graph, not for
                // one the user selected directly.
                PullIn(self);
            }
        // The outcome is recorded in both cases, so an equation that does not qualify is marked as
        // not included. The parents are not included from here.
        SetIncluded(self, flag, false);
        return;
    }
    if (!ShouldWrite(9, self))
        return;
    writer_.StartElement(u"function_equation_constraint");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    // The position attributes are upper case X and Y, as for the equation constraint, and
    // function_type returns as kind_ in DXH_FunctionEquationConstraint.
    const s_point p = WriteAttachModeAndPosition(item);
    writer_.WriteAttribute(u"X", p.x.value);
    writer_.WriteAttribute(u"Y", p.y.value);
    writer_.WriteAttribute(u"function_type", static_cast<std::int32_t>(item.GetFunctionKind()));
    WriteConstraintBody(*this, item);
}

// ---- reading ----

namespace {

// Every value element: the common fields, and the parent count its end
// requires; the item is made by Make at the end element.
class ValueHandler : public vxItemElementHandler {
public:
    using vxItemElementHandler::vxItemElementHandler;
    // The attributes are at hand only now, while the parents and the value arrive as child
    // elements later. Derived handlers therefore copy what they need into members in ReadFields
    // and use it in Make.
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        StartItem(name, a);
        ReadFields(a);
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = Document();
        if (doc == nullptr)
            return;
        // The order matters: Adjust needs the made item, and FinishItem comes after the settings
        // are in place. Make may return an empty handle, for instance for a coordinate constraint
        // without usable values, so an Adjust override has to cope with an item that cannot be
        // locked.
        const vxItemWeak item = Make(*doc);
        Adjust(item);
        FinishItem(item, index_);
    }

protected:
    // Called once from StartElement, before any child has been read. An override must not ask for
    // parents or values here.
    virtual void ReadFields(XmlAttributeMap&) {}
    // Called from EndElement once there is a document. An empty result means that no item was
    // made.
    virtual vxItemWeak Make(vxDoc& doc) = 0;
    // Settings of the made item beyond the common ones.
    virtual void Adjust(const vxItemWeak&) {}

    // The parser is used without a test, so this belongs in Make, which runs after EndElement has
    // obtained the document.
    vxValue Value() const { return parser_->GetValue(u"value"); }
    // An annotation whose label is missing or unreadable gets an empty string as its layout, so
    // the item is still made. The mode read along with the label is not passed on.
    MUIObjectHandle Text() const
    {
        MUIObjectHandle layout;
        std::int32_t mode = 0;
        if (!parser_->GetAnnotation(u"value", layout, mode))
            layout = MUIStringHandleEmpty();
        return layout;
    }
};

// Direction and slope: the kind (only "slope" exactly is a slope) and the
// mark's place along the line.
class DirectionHandler : public ValueHandler {
public:
    // One parent is required: the object whose direction is given. Both the constraint and the
    // annotation inherit this constructor.
    explicit DirectionHandler(vxDocXmlParser* parser) : ValueHandler(parser, 1) {}
    void ReadFields(XmlAttributeMap& a) override { fields_.Read(a); }
    // The kind has already gone to the document in Make, since it is an argument of the adding
    // call. Here the fields are applied to the finished item.
    void Adjust(const vxItemWeak& item) override { fields_.Apply(item); }

protected:
    // Filled at the start element and read by the Make of the derived handlers, hence protected.
    vxDirectionFields fields_;
};

class DXH_DistanceConstraint : public ValueHandler {
public:
    // The two parents are the objects the distance lies between. They are handed on in the order
    // they are held, first and then second.
    explicit DXH_DistanceConstraint(vxDocXmlParser* p) : ValueHandler(p, 2) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddDistanceConstraint(Parent(0), Parent(1), Value()); }
};

class DXH_CircleRadiusConstraint : public ValueHandler {
public:
    explicit DXH_CircleRadiusConstraint(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddCircleRadiusConstraint(Parent(0), Value()); }
};

class DXH_CoordinateConstraint : public ValueHandler {
public:
    explicit DXH_CoordinateConstraint(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc) override
    {
        // The combined value is preferred, and the separate ones are looked up only when it has no
        // expression. A file with value_x 3 and value_y 4 gives the vector (3, 4), which then
        // takes the same path as a current value.
        vxValue value = Value();
        // Older files keep the two coordinates apart.
        if (!value.HasExpression()) {
            const SymExpression x = parser_->GetValue(u"value_x").GetExpression(0);
            const SymExpression y = parser_->GetValue(u"value_y").GetExpression(0);
            // Both halves are needed. With one missing no constraint is made, rather than one with
            // a made-up coordinate.
            if (x.IsEmpty() || y.IsEmpty())
                return vxItemWeak();
            value = vxValue::ConstructExpression(SymExpression::MakeVector(x, y), 0);
        }
        return doc.AddCoordinateConstraint(Parent(0), value);
    }
};

class DXH_DirectionConstraint : public DirectionHandler {
public:
    using DirectionHandler::DirectionHandler;
    vxItemWeak Make(vxDoc& doc) override
    {
        vxValue value = Value();
        // A direction is an angle but a slope is a plain ratio: the line at 45 degrees has slope
        // 1. The flag must be set before the value is handed to the document.
        value.SetIsAngle(fields_.kind == vxDirection::kDirection);
        return doc.AddDirectionConstraint(Parent(0), fields_.kind, value);
    }
};

// A missing form reads as the implicit one, the only form the document
// makes a constraint of.
class DXH_EquationConstraint : public ValueHandler {
public:
    explicit DXH_EquationConstraint(vxDocXmlParser* p) : ValueHandler(p, 1, true) {}
    // The text is turned into a number at the start element, with the implicit form as the
    // fallback when there is no usable integer.
    void ReadFields(XmlAttributeMap& a) override { form_ = Integer(a.Get(u"type"), vxEquation::kImplicit); }
    vxItemWeak Make(vxDoc& doc) override
    {
        // If value_x has no expression either, the value is passed on as it is and the outcome is
        // left to the document's adding call.
        vxValue value = Value();
        // Older files name it as a single coordinate.
        if (!value.HasExpression())
            value = parser_->GetValue(u"value_x");
        return doc.AddEquationConstraint(Parent(0), form_, value);
    }

private:
    std::int32_t form_ = vxEquation::kImplicit;
};

class DXH_VectorCoefficientConstraint : public ValueHandler {
public:
    explicit DXH_VectorCoefficientConstraint(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddCoefficientConstraint(Parent(0), Value()); }
};

// The quadrant chooses the angle; the engine angle's orientation bits, when
// the file gives them, replace the ones the document worked out.
class DXH_AngleConstraint : public ValueHandler {
public:
    explicit DXH_AngleConstraint(vxDocXmlParser* p) : ValueHandler(p, 2) {}
    // The bits default to -1, which is neither 0 nor 1, so that an absent attribute can be told
    // from one that says 0. The radius keeps a separate flag because any number could be a real
    // radius.
    void ReadFields(XmlAttributeMap& a) override
    {
        quadrant_ = ReadQuadrant(a);
        counterClockwise_ = Integer(a.Get(u"counter_clockwise"), -1);
        addPi_ = Integer(a.Get(u"add_pi"), -1);
        hasRadius_ = ParseNumber(a.Get(u"radius"), radius_);
    }
    vxItemWeak Make(vxDoc& doc) override
    {
        vxValue value = Value();
        // An angle constraint's value is an angle whatever the quadrant, so unlike the direction
        // constraint the flag is set unconditionally, again before the item is made.
        value.SetIsAngle(true);
        return doc.AddAngleConstraint(quadrant_, Parent(0), Parent(1), value);
    }
    void Adjust(const vxItemWeak& item) override
    {
        // Make may have produced nothing, and then there is nothing to adjust.
        vxLockedItem<vxAngleConstraint> angle{item};
        if (!angle)
            return;
        // EngineAngle hands out a const pointer because the writer shares it. Here the same engine
        // object is changed in place, after the document has set its own bits, so the bits from
        // the file win.
        if (auto* edge = const_cast<gangle*>(EngineAngle(*angle.item))) {
            SetBit(edge->quadrant, gangle::orientation, counterClockwise_);
            SetBit(edge->quadrant, gangle::same_sense, addPi_);
        }
        // This stands outside the engine test, so a stored label radius is applied even if the
        // item has no engine angle.
        if (hasRadius_)
            angle->SetLabelRadius(SCReal(radius_));
    }

private:
    // Sets or clears one bit and leaves the others alone. With bits 0101 and bit 0100, value 0
    // gives 0001, value 1 gives 0101, and -1 changes nothing.
    static void SetBit(std::uint8_t& bits, std::uint8_t bit, std::int32_t value)
    {
        if (value < 0)
            return;
        bits = static_cast<std::uint8_t>(value != 0 ? bits | bit : bits & ~bit);
    }

    ktAngleQuadrant quadrant_;
    std::int32_t counterClockwise_ = -1, addPi_ = -1;
    bool hasRadius_ = false;
    double radius_ = 0.0;
};

class DXH_AngleAnnotation : public ValueHandler {
public:
    explicit DXH_AngleAnnotation(vxDocXmlParser* p) : ValueHandler(p, 2) {}
    void ReadFields(XmlAttributeMap& a) override
    {
        quadrant_ = ReadQuadrant(a);
        hasRadius_ = ParseNumber(a.Get(u"radius"), radius_);
    }
    vxItemWeak Make(vxDoc& doc) override { return doc.AddAngleAnnotation(quadrant_, Parent(0), Parent(1), Text()); }
    // An annotation has no orientation bits to restore, so the label radius is the one setting
    // left to apply.
    void Adjust(const vxItemWeak& item) override
    {
        if (vxLockedItem<vxAngleAnnotation> angle{item}; angle && hasRadius_)
            angle->SetLabelRadius(SCReal(radius_));
    }

private:
    ktAngleQuadrant quadrant_;
    bool hasRadius_ = false;
    double radius_ = 0.0;
};

class DXH_ArcDistanceAnnotation : public ValueHandler {
public:
    explicit DXH_ArcDistanceAnnotation(vxDocXmlParser* p) : ValueHandler(p, -1) {}
    // The id is kept as text and looked up at the end element, together with the label, since the
    // item cannot be made before then.
    void ReadFields(XmlAttributeMap& a) override { arc_ = a.Get(u"arc"); }
    vxItemWeak Make(vxDoc& doc) override { return doc.AddArcDistanceAnnotation(parser_->FindItemById(arc_), Text()); }

private:
    std::u16string arc_;
};

class DXH_CircleRadiusAnnotation : public ValueHandler {
public:
    explicit DXH_CircleRadiusAnnotation(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddCircleRadiusAnnotation(Parent(0), Text()); }
};

class DXH_CoordinateAnnotation : public ValueHandler {
public:
    explicit DXH_CoordinateAnnotation(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddCoordinateAnnotation(Parent(0), Text()); }
};

class DXH_DirectionAnnotation : public DirectionHandler {
public:
    using DirectionHandler::DirectionHandler;
    // The kind is needed here too, but there is no angle flag to set: the label is a layout, not a
    // value.
    vxItemWeak Make(vxDoc& doc) override { return doc.AddDirectionAnnotation(Parent(0), fields_.kind, Text()); }
};

class DXH_DistanceAnnotation : public ValueHandler {
public:
    explicit DXH_DistanceAnnotation(vxDocXmlParser* p) : ValueHandler(p, 2) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddDistanceAnnotation(Parent(0), Parent(1), Text()); }
};

class DXH_VectorCoefficientAnnotation : public ValueHandler {
public:
    explicit DXH_VectorCoefficientAnnotation(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc) override { return doc.AddCoefficientAnnotation(Parent(0), Text()); }
};

// The proportion of a point along an object, by the items of the two; the
// one parent (the point) is required but not used.
class DXH_PointProportionalConstraint : public ValueHandler {
public:
    explicit DXH_PointProportionalConstraint(vxDocXmlParser* p) : ValueHandler(p, 1) {}
    void ReadFields(XmlAttributeMap& a) override
    {
        point_ = a.Get(u"pt");
        curve_ = a.Get(u"curve");
    }
    vxItemWeak Make(vxDoc& doc) override
    {
        // The curve is passed first and the point second, the reverse of the order in which the
        // attributes are written. Swapping them would exchange the two roles.
        return doc.AddPointProportionality(parser_->FindItemById(curve_), parser_->FindItemById(point_), Value());
    }

private:
    std::u16string point_, curve_;
};

// The equation is stored as the item shows it, in the curve's own
// coordinate X (graphs) or T, which the engine takes for the curve's
// parameter whatever the graph's variable was named.
class DXH_FunctionEquationConstraint : public ValueHandler {
public:
    explicit DXH_FunctionEquationConstraint(vxDocXmlParser* p) : ValueHandler(p, 1, true) {}
    void ReadFields(XmlAttributeMap& a) override { kind_ = Integer(a.Get(u"function_type"), 0); }
    vxItemWeak Make(vxDoc& doc) override
    {
        vxValue value = Value();
        // The kind goes last here, after the value, while the equation constraint takes its form
        // before the value.
        return doc.AddFunctionEquationConstraint(Parent(0), value, kind_);
    }

private:
    std::int32_t kind_ = 0;
};

} // namespace

// Ties each element name to the handler that reads it. A new value element needs an entry here, a
// visit that writes the same name, and a handler class above.
void RegisterValueHandlers(vxDocXmlParser& parser)
{
    RegisterDocHandler<DXH_AngleConstraint>(parser, u"angle_constraint");
    RegisterDocHandler<DXH_DistanceConstraint>(parser, u"distance_constraint");
    RegisterDocHandler<DXH_CircleRadiusConstraint>(parser, u"radius_constraint");
    RegisterDocHandler<DXH_CoordinateConstraint>(parser, u"coordinate_constraint");
    RegisterDocHandler<DXH_DirectionConstraint>(parser, u"direction_constraint");
    RegisterDocHandler<DXH_EquationConstraint>(parser, u"equation_constraint");
    RegisterDocHandler<DXH_VectorCoefficientConstraint>(parser, u"vector_constraint");
    RegisterDocHandler<DXH_PointProportionalConstraint>(parser, u"point_proportional_constraint");
    RegisterDocHandler<DXH_FunctionEquationConstraint>(parser, u"function_equation_constraint");
    RegisterDocHandler<DXH_AngleAnnotation>(parser, u"angle_annotation");
    RegisterDocHandler<DXH_ArcDistanceAnnotation>(parser, u"arc_distance_annotation");
    RegisterDocHandler<DXH_CircleRadiusAnnotation>(parser, u"radius_annotation");
    RegisterDocHandler<DXH_CoordinateAnnotation>(parser, u"coordinate_annotation");
    RegisterDocHandler<DXH_DirectionAnnotation>(parser, u"direction_annotation");
    RegisterDocHandler<DXH_DistanceAnnotation>(parser, u"distance_annotation");
    RegisterDocHandler<DXH_VectorCoefficientAnnotation>(parser, u"vector_annotation");
}
