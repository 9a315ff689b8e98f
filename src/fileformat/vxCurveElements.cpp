// The elements of function graphs (pass 3: Cartesian, polar and parametric
// curves) and of loci (pass 4), written from the engine curve's expressions
// and read back by making the curve again: graphs through the document's
// "Add Function", loci on the engine object they trace.
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/graph/Vertices.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxFunction.h"

// ---- writing ----

namespace {

void WriteScalar(wxXmlOutputStream& w, std::u16string_view name, const SymScalar& value)
{
    if (!value.IsNull())
        WriteSymScalar(w, name, SymExpression(value), true);
}

void WriteReal(wxXmlOutputStream& w, std::u16string_view name, SCReal value)
{
    WriteSymScalar(w, name, SymExpression(SymScalar::ConstructReal(value)), true);
}

} // namespace

void vxDocXmlOutputVisitor::WriteFunction(vxFunction& item, const vxItemWeak& self)
{
    if (pass_ == 0) {
        IncludeIfSelected(item, self);
        return;
    }
    if (!ShouldWrite(3, self) || document_ == nullptr)
        return;
    const int type = item.GetFunctionKind() == 1 ? 1 : item.GetFunctionKind() == 2 ? 2 : 0;
    writer_.StartElement(u"function");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"x_pos", item.anchor.x.value);
    writer_.WriteAttribute(u"y_pos", item.anchor.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    writer_.WriteAttribute(u"type", static_cast<std::int32_t>(type));
    writer_.WriteAttribute(u"transform", static_cast<std::int32_t>(item.IsTransform() ? 1 : 0));
    SymScalar t, x, y;
    const bool hasT = item.GetVariable(t);
    if (type == 1) {
        item.GetPolarRadiusExpression(y);
        x = t;
    } else {
        item.GetXExpression(x);
        item.GetYExpression(y);
    }
    WriteScalar(writer_, u"t", hasT ? t : SymScalar());
    WriteScalar(writer_, u"y", y);
    WriteScalar(writer_, u"x", x);
    WriteReal(writer_, u"start", item.GetDomainStart());
    WriteReal(writer_, u"end", item.GetDomainEnd());
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxFunction& item, const vxItemWeak& self) { WriteFunction(item, self); }
void vxDocXmlOutputVisitor::Visit(vxCartesianFunction& item, const vxItemWeak& self) { WriteFunction(item, self); }
void vxDocXmlOutputVisitor::Visit(vxParametricCurve& item, const vxItemWeak& self) { WriteFunction(item, self); }
void vxDocXmlOutputVisitor::Visit(vxPolarFunction& item, const vxItemWeak& self) { WriteFunction(item, self); }

void vxDocXmlOutputVisitor::Visit(vxLocus& item, const vxItemWeak& self)
{
    const SCGObject traced = item.GetTracedObject();
    if (pass_ == 0) {
        // R8: the traced object's item comes along when it is selected.
        if (!IncludeIfSelected(item, self) || !selectionOnly_)
            return;
        const vxItemWeak source = ItemOf(traced);
        if (const vxItemShared shared = source.lock(); shared && shared->IsSelected())
            SetIncluded(source, true, false);
        return;
    }
    if (!ShouldWrite(4, self) || document_ == nullptr)
        return;
    writer_.StartElement(u"locus");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    if (traced.Get() != nullptr)
        writer_.WriteAttribute(u"object", ItemId(ItemOf(traced)));
    if (item.GetBranch() == 0 || item.GetBranch() == 1)
        writer_.WriteAttribute(u"circle_envelope_position", item.GetBranch() == 0 ? u"positive" : u"negative");
    writer_.WriteAttribute(u"start", item.GetDomainStart().value);
    writer_.WriteAttribute(u"end", item.GetDomainEnd().value);
    SymScalar t;
    if (item.GetVariable(t))
        WriteScalar(writer_, u"t", t);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

SymScalar ScalarOf(const SymExpression& expression)
{
    return expression.GetKind() == SymExpressionKind::Scalar ? expression.AsSymScalar() : SymScalar();
}

SCReal RealOf(const SymExpression& expression)
{
    const SymScalar value = ScalarOf(expression);
    return value.IsNull() ? SCReal(0.0) : value.GetValue();
}

class DXH_Function : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        position_ = ParsePoint(a.Get(u"x_pos"), a.Get(u"y_pos"));
        double type = 0;
        type_ = ParseNumber(a.Get(u"type"), type) ? static_cast<int>(type) : 0;
        const std::u16string& transform = a.Get(u"transform");
        transform_ = !transform.empty() && ParseBool(transform);
        parser_->RegisterItem(name, vxItemWeak(), -1);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->ClearChildValues();
        parser_->ClearExpressions();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr || type_ < 0 || type_ > 2)
            return;
        const SymScalar x = ScalarOf(parser_->GetExpression(u"x")), y = ScalarOf(parser_->GetExpression(u"y")),
                        t = ScalarOf(parser_->GetExpression(u"t"));
        vxDoc::FunctionRecord record;
        record.kind = type_;
        record.start = RealOf(parser_->GetExpression(u"start"));
        record.end = RealOf(parser_->GetExpression(u"end"));
        if (type_ == 1) {
            record.first = t;
            record.second = y;
        } else {
            record.first = x;
            record.second = y;
            record.third = t;
        }
        if (record.first.IsNull() || record.second.IsNull() || (type_ == 2 && record.third.IsNull()))
            return;
        const vxItemWeak item = doc->AddFunction(record);
        if (const auto function = std::dynamic_pointer_cast<vxFunction>(item.lock())) {
            function->anchor = position_;
            function->anchorSet = true;
            function->SetTransform(transform_);
        }
        if (item.expired())
            return;
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        parser_->SetDrawIndex(drawIndex_);
    }

private:
    std::u16string id_;
    std::int32_t index_ = -1, drawIndex_ = -1;
    s_point position_;
    int type_ = 0;
    bool transform_ = false;
};

class DXH_Locus : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        source_ = parser_->FindItemById(a.Get(u"object"));
        double value = 0;
        start_ = SCReal(ParseNumber(a.Get(u"start"), value) ? value : 0.0);
        end_ = SCReal(ParseNumber(a.Get(u"end"), value) ? value : 1.0);
        const std::u16string& branch = a.Get(u"circle_envelope_position");
        branch_ = branch == u"positive" ? 0 : branch == u"negative" ? 1 : -1;
        parser_->RegisterItem(name, vxItemWeak(), -1);
        parser_->ClearExpressions();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        const vxItemShared source = source_.lock();
        const SymScalar t = ScalarOf(parser_ == nullptr ? SymExpression() : parser_->GetExpression(u"t"));
        if (doc == nullptr || !source || source->GetEngineObject().Get() == nullptr || t.IsNull())
            return;
        FigureEngine& engine = *doc->GetFigureEngine();
        vxDocUndo undo(doc, "Add Locus");
        vxDocResolveConstraints hold(doc);
        const SCGObject traced = source->GetEngineObject();
        const int type = traced->GetTypeId();
        SCGObject curve;
        if (branch_ >= 0)
            curve = engine.AddCircleEnvelope(traced, t, branch_, start_, end_);
        else if (type == GType::Point)
            curve = engine.AddLocus(traced, t, start_, end_);
        else
            curve = engine.AddEnvelope(traced, t, start_, end_);
        if (curve.Get() == nullptr)
            return;
        const auto item = std::make_shared<vxLocus>(curve, start_, end_);
        item->SetBranch(branch_);
        doc->AddItem(item);
        doc->Modify(true);
        undo.Commit();
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
    }

private:
    std::u16string id_;
    std::int32_t index_ = -1;
    vxItemWeak source_;
    SCReal start_{0.0}, end_{1.0};
    int branch_ = -1;
};

} // namespace

void RegisterCurveHandlers(vxDocXmlParser& parser)
{
    RegisterDocHandler<DXH_Function>(parser, u"function");
    RegisterDocHandler<DXH_Locus>(parser, u"locus");
}
