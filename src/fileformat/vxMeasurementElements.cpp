// The elements of the measurements (pass 13): angles, arc lengths, areas,
// radii, coordinates, directions and slopes, distances, perimeters and
// vector coefficients. Each carries, beside its parents and style, the
// measurement's latest value when it was complete, else the request id of
// its evaluation: reading hands the value (or the result the document's
// result manager holds for that request) straight to the new measurement,
// which then needs no evaluation, except after a paste into a figure that
// already has geometry.
#include "document/vxDoc.h"
#include "engine/symgeom/SymVector.h"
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
#include "items/vxVectorCoefficient.h"

// ---- writing ----

namespace {

const char16_t* Side(int sign) { return sign == 1 ? u"positive" : sign == -1 ? u"negative" : u"invalid"; }

// One measurement element: the head, before() (attributes before "type"),
// "type", between() (attributes before the validity), the validity and
// request id (for coordinates and vector coefficients only in symbolic
// mode), after(), then the parents, the value when complete, the style and
// the result settings.
template <class Item, class Before, class Between, class After>
void WriteMeasure(vxDocXmlOutputVisitor& v, Item& item, const vxItemWeak& self, const char16_t* element,
                  Before before, Between between, After after, bool valueOnlySymbolic = false,
                  bool withMode = true)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(element);
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"name", item.GetOutputName().GetText());
    s_point p;
    if (withMode)
        p = v.WriteAttachModeAndPosition(item);
    else
        p = vxDocXmlOutputVisitor::StoredPosition(item, vxAttachedItem::kEdgeRelative);
    w.WriteAttribute(u"x", p.x.value);
    w.WriteAttribute(u"y", p.y.value);
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    before();
    const std::int32_t type = item.GetMeasurementType();
    w.WriteAttribute(u"type", type);
    between();
    const bool withValue = !valueOnlySymbolic || type == 0;
    vxResult result;
    if (withValue) {
        item.GetCurrentResult(result);
        // The request id serves only a value still pending: a complete one
        // is written whole, so a file reads back to the same text.
        const bool complete = result.status == vxResultComplete;
        w.WriteAttribute(u"value_is_valid", static_cast<std::int32_t>(complete ? 1 : 0));
        w.WriteAttribute(u"value_id", complete ? -1 : result.requestId);
    }
    after();
    v.WriteParents(item);
    if (withValue && result.status == vxResultComplete)
        v.WriteValue(u"value", result.GetLatestValue(), true);
    v.EndResultElement(item);
}

auto Nothing()
{
    return [] {};
}

} // namespace

#define VX_MEASURE_VISIT(Kind, ...)                                               \
    void vxDocXmlOutputVisitor::Visit(Kind& item, const vxItemWeak& self)         \
    {                                                                             \
        if (pass_ == 0)                                                           \
            return IncludeWithParents(item, self);                                \
        if (!ShouldWrite(13, self))                                               \
            return;                                                               \
        WriteMeasure(*this, item, self, __VA_ARGS__);                             \
    }

VX_MEASURE_VISIT(vxAreaMeasure, u"area_measure", Nothing(), Nothing(), Nothing())
VX_MEASURE_VISIT(vxCircleRadiusMeasure, u"radius_measure", Nothing(), Nothing(), Nothing())
VX_MEASURE_VISIT(vxDistanceMeasure, u"distance_measure", Nothing(), Nothing(), Nothing())
VX_MEASURE_VISIT(vxPerimeterMeasure, u"perimeter_measure", Nothing(), Nothing(), Nothing())
VX_MEASURE_VISIT(vxCoordinateMeasure, u"coordinate_measure", Nothing(), Nothing(), Nothing(), true)
VX_MEASURE_VISIT(vxVectorCoefficientMeasure, u"vector_measure", Nothing(), Nothing(), Nothing(), true, false)
VX_MEASURE_VISIT(
    vxArcDistanceMeasure, u"arc_distance_measure", Nothing(), Nothing(),
    [&] { writer_.WriteAttribute(u"arc", ItemId(item.GetArc())); })
VX_MEASURE_VISIT(
    vxDirectionMeasure, u"direction_measure",
    [&] { WriteDirectionAttributes(writer_, item); }, Nothing(), Nothing())
VX_MEASURE_VISIT(
    vxAngleMeasure, u"angle_measure",
    [&] {
        SCReal radius{0.0};
        if (item.GetLabelRadius(radius))
            writer_.WriteAttribute(u"radius", radius.value);
    },
    [&] {
        const ktAngleQuadrant q = item.GetQuadrant();
        writer_.WriteAttribute(u"quadrant", QuadrantCode(q));
        writer_.WriteAttribute(u"line0_side", Side(item.GetLineSign(0)));
        writer_.WriteAttribute(u"line1_side", Side(item.GetLineSign(1)));
    },
    Nothing())

#undef VX_MEASURE_VISIT

// An equation's label position is "X" and "Y"; "type" is the equation's form
// and "part" symbolic or real; a function's equation keeps its place on the
// function.
void vxDocXmlOutputVisitor::Visit(vxEquationMeasure& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(13, self))
        return;
    writer_.StartElement(u"equation_measure");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"name", item.GetOutputName().GetText());
    const s_point p = WriteAttachModeAndPosition(item);
    writer_.WriteAttribute(u"X", p.x.value);
    writer_.WriteAttribute(u"Y", p.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    writer_.WriteAttribute(u"type", static_cast<std::int32_t>(item.GetForm()));
    writer_.WriteAttribute(u"part", static_cast<std::int32_t>(item.GetMeasurementType()));
    vxResult result;
    item.GetCurrentResult(result);
    const bool complete = result.status == vxResultComplete;
    writer_.WriteAttribute(u"value_is_valid", static_cast<std::int32_t>(complete ? 1 : 0));
    writer_.WriteAttribute(u"value_id", complete ? -1 : result.requestId);
    if (const auto* place = dynamic_cast<const vxFunctionEquationMeasureAttachment*>(item.GetBehavior().get())) {
        writer_.WriteAttribute(u"T", place->parameter.value);
        writer_.WriteAttribute(u"x_offset", place->offset.x.value);
        writer_.WriteAttribute(u"y_offset", place->offset.y.value);
    }
    WriteParents(item);
    if (complete)
        WriteValue(u"value", result.GetLatestValue(), true);
    EndResultElement(item);
}

// ---- reading ----

namespace {

// The fields every measurement element has, read afresh at each start (a
// number that is absent or no number takes a fresh handler's value), and
// the value the measurement starts from.
class MeasureHandler : public vxItemElementHandler {
public:
    using vxItemElementHandler::vxItemElementHandler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        name_ = a.Get(u"name");
        type_ = Integer(a.Get(u"type"), 0);
        valid_ = Integer(a.Get(u"value_is_valid"), 0);
        valueId_ = Integer(a.Get(u"value_id"), -1);
        StartItem(name, a);
        ReadFields(a);
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = Document();
        if (doc == nullptr)
            return;
        vxValue value;
        const bool found = FindValue(*doc, value);
        vxResultSettings settings =
            parser_->WereResultSettingsRead() ? parser_->GetResultSettings() : vxResultSettings::ConstructDefault();
        if (!name_.empty()) {
            settings.name = SCName::ConstructText(name_);
            // A pasted or imported result whose name the target holds already
            // is named anew: two results of one name would read as one.
            settings.keepRequestedName = !parser_->IsMerging();
        }
        // A paste into a figure with geometry evaluates afresh all the same.
        const vxItemWeak item = Make(*doc, found ? &value : nullptr, settings, parser_->IsMerging());
        ApplyAttachMode(item);
        Adjust(item);
        SetAttachmentPosition(item, position_);
        if (!item.expired())
            ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        ApplyResultSettings(item);
        AfterStyle(item);
        parser_->RegisterItem(id_, item, -1);
        parser_->SetDrawIndex(drawIndex_);
    }

protected:
    virtual void ReadFields(XmlAttributeMap&) {}
    virtual vxItemWeak Make(vxDoc& doc, const vxValue* value, const vxResultSettings& settings, bool stale) = 0;
    virtual void Adjust(const vxItemWeak&) {}
    virtual void AfterStyle(const vxItemWeak&) {}
    // Whether the value is an angle (nothing said: the flag stays as found).
    virtual int AngleFlag() const { return -1; }

    // The stored value, else the result the document holds for the request;
    // false when neither gives an expression.
    virtual bool FindValue(vxDoc& doc, vxValue& value)
    {
        if (valid_ != 0) {
            value = parser_->GetValue(u"value");
            if (!value.HasExpression())
                return false;
            if (AngleFlag() != -1)
                value.SetIsAngle(AngleFlag() == 1);
            return true;
        }
        if (valueId_ == -1)
            return false;
        const vxResult stored = doc.GetCompletedResult(valueId_);
        if (stored.status != vxResultComplete || !stored.GetLatestValue().HasExpression())
            return false;
        value = stored.GetLatestValue();
        if (AngleFlag() == 1)
            value.SetIsAngle(true);
        return true;
    }

    std::u16string name_;
    std::int32_t type_ = 0;
    std::int32_t valid_ = 0;
    std::int32_t valueId_ = -1;
};

class DXH_DistanceMeasure : public MeasureHandler {
public:
    explicit DXH_DistanceMeasure(vxDocXmlParser* p) : MeasureHandler(p, 2) {}
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddDistanceMeasure(Parent(0), Parent(1), type_, v, &s, stale);
    }
};

class DXH_CircleRadiusMeasure : public MeasureHandler {
public:
    explicit DXH_CircleRadiusMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddCircleRadiusMeasure(Parent(0), type_, v, &s, stale);
    }
};

class DXH_AreaMeasure : public MeasureHandler {
public:
    explicit DXH_AreaMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddAreaMeasure(Parent(0), type_, v, &s, stale);
    }
};

class DXH_PerimeterMeasure : public MeasureHandler {
public:
    explicit DXH_PerimeterMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1) {}
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddPerimeterMeasure(Parent(0), type_, v, &s, stale);
    }
};

// The arc comes from "arc"; the `parent` children are not used.
class DXH_ArcDistanceMeasure : public MeasureHandler {
public:
    explicit DXH_ArcDistanceMeasure(vxDocXmlParser* p) : MeasureHandler(p, -1) {}
    void ReadFields(XmlAttributeMap& a) override { arc_ = a.Get(u"arc"); }
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddArcDistanceMeasure(parser_->FindItemById(arc_), type_, v, &s, stale);
    }

private:
    std::u16string arc_;
};

// Only a symbolic measurement takes a value; with no attach mode in the
// file it reads in constant clearance.
class DXH_VectorCoefficientMeasure : public MeasureHandler {
public:
    explicit DXH_VectorCoefficientMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1) {}
    bool FindValue(vxDoc& doc, vxValue& value) override { return type_ == 0 && MeasureHandler::FindValue(doc, value); }
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddCoefficientMeasure(Parent(0), type_, v, &s, stale);
    }
};

// Symbolic coordinates take the value, else older files' two parts (each a
// scalar) as a point, else the request's result.
class DXH_CoordinateMeasure : public MeasureHandler {
public:
    explicit DXH_CoordinateMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1) {}
    void ReadFields(XmlAttributeMap& a) override
    {
        validX_ = validY_ = 0;
        if (type_ == 0) {
            validX_ = Integer(a.Get(u"value_x_is_valid"), 0);
            validY_ = Integer(a.Get(u"value_y_is_valid"), 0);
        }
    }
    bool FindValue(vxDoc& doc, vxValue& value) override
    {
        if (type_ != 0)
            return false;
        if (valid_ == 0 && validX_ != 0 && validY_ != 0) {
            SymExpression x, y, unused;
            parser_->GetValue(u"value_x").GetStoredForms(x, unused);
            parser_->GetValue(u"value_y").GetStoredForms(y, unused);
            if (x.IsEmpty() || y.IsEmpty() || x.GetKind() != SymExpressionKind::Scalar ||
                y.GetKind() != SymExpressionKind::Scalar)
                return false;
            value = vxValue::ConstructExpression(SymExpression(SymPoint(x.AsSymScalar(), y.AsSymScalar())), 0);
            return true;
        }
        return MeasureHandler::FindValue(doc, value);
    }
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddCoordinateMeasure(Parent(0), type_, v, &s, stale);
    }

private:
    std::int32_t validX_ = 0, validY_ = 0;
};

// Only "slope" exactly is a slope; the mark's place along the line goes to
// its attachment.
class DXH_DirectionMeasure : public MeasureHandler {
public:
    explicit DXH_DirectionMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1) {}
    void ReadFields(XmlAttributeMap& a) override { fields_.Read(a); }
    int AngleFlag() const override { return fields_.kind == vxDirection::kDirection ? 1 : 0; }
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddDirectionMeasure(Parent(0), fields_.kind, type_, v, &s, stale);
    }
    void Adjust(const vxItemWeak& item) override { fields_.Apply(item); }

private:
    vxDirectionFields fields_;
};

std::int32_t ReadSide(const std::u16string& text)
{
    return text == u"positive" ? 1 : text == u"negative" ? -1 : 0;
}

class DXH_AngleMeasure : public MeasureHandler {
public:
    explicit DXH_AngleMeasure(vxDocXmlParser* p) : MeasureHandler(p, 2) {}
    void ReadFields(XmlAttributeMap& a) override
    {
        quadrant_ = ReadQuadrant(a);
        side0_ = ReadSide(a.Get(u"line0_side"));
        side1_ = ReadSide(a.Get(u"line1_side"));
        hasRadius_ = ParseNumber(a.Get(u"radius"), radius_);
    }
    int AngleFlag() const override { return 1; }
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddAngleMeasure(quadrant_, Parent(0), Parent(1), type_, v, &s, stale);
    }
    void Adjust(const vxItemWeak& item) override
    {
        if (vxLockedItem<vxAngleMeasure> angle{item}; angle && hasRadius_)
            angle->SetLabelRadius(SCReal(radius_));
    }
    void AfterStyle(const vxItemWeak& item) override
    {
        if (vxLockedItem<vxAngleMeasure> angle{item})
            angle->SetLineSigns(side0_, side1_);
    }

private:
    ktAngleQuadrant quadrant_;
    std::int32_t side0_ = 0, side1_ = 0;
    bool hasRadius_ = false;
    double radius_ = 0.0;
};

// The new form takes the value as the others do; the older one keeps a
// parametric equation in two parts (joined into one vector) and its name as
// "name_x".
class DXH_EquationMeasure : public MeasureHandler {
public:
    explicit DXH_EquationMeasure(vxDocXmlParser* p) : MeasureHandler(p, 1, true) {}
    void ReadFields(XmlAttributeMap& a) override
    {
        part_ = Integer(a.Get(u"part"), 0);
        parameter_ = Real(a.Get(u"T"), 0.0);
        offset_ = s_vector(Real(a.Get(u"x_offset"), 0.0), Real(a.Get(u"y_offset"), 0.0));
        legacy_ = false;
        validX_ = validY_ = 0;
        if (name_.empty() && valid_ == 0) {
            validX_ = Integer(a.Get(u"value_x_is_valid"), 0);
            validY_ = Integer(a.Get(u"value_y_is_valid"), 0);
            const std::u16string& nameX = a.Get(u"name_x");
            legacy_ = !nameX.empty() || !a.Get(u"name_y").empty() || validX_ != 0 || validY_ != 0;
            if (legacy_)
                name_ = nameX;
        }
    }
    bool FindValue(vxDoc& doc, vxValue& value) override
    {
        if (!legacy_)
            return MeasureHandler::FindValue(doc, value);
        if (validX_ == 0)
            return false;
        value = parser_->GetValue(u"value_x");
        SymExpression x, y, unused;
        value.GetStoredForms(x, unused);
        if (validY_ != 0)
            parser_->GetValue(u"value_y").GetStoredForms(y, unused);
        if (type_ == 0 && validY_ != 0 && x.GetKind() == SymExpressionKind::Scalar &&
            y.GetKind() == SymExpressionKind::Scalar)
            value = vxValue::ConstructExpression(SymExpression::MakeVector(x, y), 0);
        return value.HasExpression();
    }
    vxItemWeak Make(vxDoc& doc, const vxValue* v, const vxResultSettings& s, bool stale) override
    {
        return doc.AddEquationMeasure(Parent(0), type_, part_, v, &s, stale);
    }
    void Adjust(const vxItemWeak& item) override
    {
        vxLockedItem<vxEquationMeasure> equation{item};
        if (legacy_ || !equation)
            return;
        if (auto* place = dynamic_cast<vxFunctionEquationMeasureAttachment*>(equation->GetBehavior().get())) {
            place->SetParameter(SCReal(parameter_));
            place->SetOffset(offset_);
        }
    }

private:
    std::int32_t part_ = 0;
    double parameter_ = 0.0;
    s_vector offset_;
    bool legacy_ = false;
    std::int32_t validX_ = 0, validY_ = 0;
};

} // namespace

void RegisterMeasurementHandlers(vxDocXmlParser& parser)
{
    RegisterDocHandler<DXH_AngleMeasure>(parser, u"angle_measure");
    RegisterDocHandler<DXH_ArcDistanceMeasure>(parser, u"arc_distance_measure");
    RegisterDocHandler<DXH_AreaMeasure>(parser, u"area_measure");
    RegisterDocHandler<DXH_CircleRadiusMeasure>(parser, u"radius_measure");
    RegisterDocHandler<DXH_CoordinateMeasure>(parser, u"coordinate_measure");
    RegisterDocHandler<DXH_DirectionMeasure>(parser, u"direction_measure");
    RegisterDocHandler<DXH_DistanceMeasure>(parser, u"distance_measure");
    RegisterDocHandler<DXH_EquationMeasure>(parser, u"equation_measure");
    RegisterDocHandler<DXH_PerimeterMeasure>(parser, u"perimeter_measure");
    RegisterDocHandler<DXH_VectorCoefficientMeasure>(parser, u"vector_measure");
}
