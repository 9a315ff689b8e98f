// The elements of function graphs (pass 3: Cartesian, polar and parametric
// curves, with the generic functions they apply), of loci (pass 4) and of
// traces of items over a parameter (pass 8, "envelope"), written from the engine curve's expressions
// and read back by making the curve again: graphs through the document's
// "Add Function", loci on the engine object they trace.
#include <map>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/graph/Vertices.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "symbolic/nodes/FunctionApplication.h"

// ---- writing ----

namespace {

void WriteScalar(wxXmlOutputStream& w, std::u16string_view name, const SymScalar& value)
{
    // A null value writes no element at all, which is how a curve without a variable leaves out
    // its "t".
    if (!value.IsNull())
        WriteSymScalar(w, name, SymExpression(value), true);
}

void WriteReal(wxXmlOutputStream& w, std::u16string_view name, SCReal value)
{
    // The number is wrapped as a constant expression and becomes a child element, not an
    // attribute; RealOf turns it back into a number on reading.
    WriteSymScalar(w, name, SymExpression(SymScalar::ConstructReal(value)), true);
}

// The variable the definition of a generic function is written in.
SymScalar UpperX() { return SymScalar::ConstructVariableText(u"X", SCReal(0.0)); }

} // namespace

// Splits the application of a generic function into the function's body and its argument. For
// f(x+1) with f defined as the square of its argument, the element named by part holds the square
// of X and "x0" holds x+1. Any other expression writes nothing here and is carried by the plain
// "x" and "y" alone.
void vxDocXmlOutputVisitor::WriteFunctionGeneric(std::u16string_view part, const SymScalar& expression)
{
    if (expression.IsNull() || expression.GetTypeId() != NodeType::FunctionApplication)
        return;
    const auto& application = static_cast<const FunctionApplication&>(*expression);
    const SymFunction& function = application.GetFunction();
    const SymFunction definition = function.IsNull() ? SymFunction() : function->GetDefinition();
    // The null test has to stand first, since the kind is asked of the function itself. Functions
    // that are not generic, or have no definition, are left out because there is no body to write.
    if (function.IsNull() || function->GetKind() != SymBaseFunction::GenericKind || definition.IsNull())
        return;
    writer_.StartElement(u"function_generic");
    writer_.WriteAttribute(u"Name", function->GetName().GetText());
    writer_.WriteAttribute(u"part", part);
    // Applying the definition to X makes the body independent of the curve's own variable.
    // DXH_FunctionGeneric builds the definition over the same X, so the two sides must change
    // together.
    WriteScalar(writer_, part, definition->ApplyToArgument(UpperX()));
    WriteScalar(writer_, u"x0", application.Operand());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::WriteFunction(vxFunction& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, 3))
        return;
    // Kinds other than 1 and 2 are written as 0, so the type stays within the 0 to 2 that
    // DXH_Function accepts.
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
    // A polar curve stores its variable as "x" and its radius as "y". The reader takes the
    // variable from "t" and the radius from "y", and does not use "x" for this type.
    if (type == 1) {
        item.GetPolarRadiusExpression(y);
        x = t;
    } else {
        item.GetXExpression(x);
        item.GetYExpression(y);
    }
    // These come in addition to the plain "x" and "y" below. The reader prefers them, so the curve
    // keeps its named function and not just the expression.
    if (item.UsesFunctionApplications()) {
        WriteFunctionGeneric(u"EQX", x);
        WriteFunctionGeneric(u"EQY", y);
    }
    // In the form the reader builds, so that an undo gives the same text.
    WriteScalar(writer_, u"t", hasT ? t : SymScalar());
    WriteScalar(writer_, u"y", CanonicalForm(y));
    WriteScalar(writer_, u"x", CanonicalForm(x));
    WriteReal(writer_, u"start", item.GetDomainStart());
    WriteReal(writer_, u"end", item.GetDomainEnd());
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// The four overloads write the same element; its type comes from the item's GetFunctionKind, not
// from the overload that was called.
void vxDocXmlOutputVisitor::Visit(vxFunction& item, const vxItemWeak& self) { WriteFunction(item, self); }
void vxDocXmlOutputVisitor::Visit(vxCartesianFunction& item, const vxItemWeak& self) { WriteFunction(item, self); }
void vxDocXmlOutputVisitor::Visit(vxParametricCurve& item, const vxItemWeak& self) { WriteFunction(item, self); }
void vxDocXmlOutputVisitor::Visit(vxPolarFunction& item, const vxItemWeak& self) { WriteFunction(item, self); }

void vxDocXmlOutputVisitor::Visit(vxLocus& item, const vxItemWeak& self)
{
    const SCGObject traced = item.GetTracedObject();
    // Pass 0 writes nothing, it only settles what is included. The traced object's item is added
    // only when a selection is being written, the locus belongs to it and that item is itself
    // selected.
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
    // Any other branch value leaves the attribute out, and the reader turns its absence into -1,
    // the value for a curve that is no circle envelope.
    if (item.GetBranch() == 0 || item.GetBranch() == 1)
        writer_.WriteAttribute(u"circle_envelope_position", item.GetBranch() == 0 ? u"positive" : u"negative");
    writer_.WriteAttribute(u"start", item.GetDomainStart().value);
    writer_.WriteAttribute(u"end", item.GetDomainEnd().value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    SymScalar t;
    if (item.GetVariable(t))
        WriteScalar(writer_, u"t", t);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxEnvelope& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, 8))
        return;
    SymScalar variable;
    // Starting values in case GetTraceParameters leaves one unset; they match the defaults
    // DXH_Envelope uses for missing attributes: 0, 1 and 10.
    SCReal start{0.0}, end{1.0}, steps{10.0};
    item.GetTraceParameters(variable, start, end, steps);
    writer_.StartElement(u"envelope");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"start_val", start.value);
    writer_.WriteAttribute(u"end_val", end.value);
    writer_.WriteAttribute(u"step_count", steps.value);
    WriteScalar(writer_, u"var", variable);
    // Only the ids of the traced items are written. On reading they are collected in the "parent"
    // list and looked up when the envelope element ends.
    for (const vxItemWeak& traced : item.GetTracedItems()) {
        writer_.StartElement(u"envelope_item");
        writer_.WriteAttribute(u"id", ItemId(traced));
        writer_.EndElement();
    }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

// Turns every expression that is not a scalar into a null scalar, so the readers below need a
// single IsNull test for a value of the wrong kind.
SymScalar ScalarOf(const SymExpression& expression)
{
    return expression.GetKind() == SymExpressionKind::Scalar ? expression.AsSymScalar() : SymScalar();
}

SCReal RealOf(const SymExpression& expression)
{
    const SymScalar value = ScalarOf(expression);
    // A value that is no scalar reads as 0.0 and does not stop the curve from being made.
    return value.IsNull() ? SCReal(0.0) : value.GetValue();
}

// The applications of generic functions the `function_generic` children of
// the function being read stand for, by part ("EQX", "EQY").
using GenericParts = std::map<std::u16string, SymScalar>;

// Works between the start and the end of the enclosing function: DXH_Function empties the shared
// map at its start, each function_generic child puts one application into it at its own end, and
// DXH_Function takes them out at its end.
class DXH_FunctionGeneric : public Handler {
public:
    DXH_FunctionGeneric(vxDocXmlParser* parser, std::shared_ptr<GenericParts> parts)
        : Handler(parser), parts_(std::move(parts))
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        // Kept in members because EndElement is not given the attributes, and the body and
        // argument are complete only there.
        name_ = a.Get(u"Name");
        part_ = a.Get(u"part");
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        if (parser_ == nullptr || parser_->GetDocument() == nullptr || name_.empty())
            return;
        const SymScalar body = ScalarOf(parser_->GetExpression(part_));
        // Both parts use the name "x0", so each argument is taken at the end of its own element
        // and not left for the enclosing function to fetch.
        const SymExpression argument = parser_->GetExpression(u"x0");
        if (body.IsNull() || argument.GetKind() != SymExpressionKind::Scalar)
            return;
        // Reverses WriteFunctionGeneric: a body holding the square of X, the name f and the
        // argument x+1 give f(x+1) again. A second element for the same part replaces the first.
        const SymFunction definition = SymFunctionBody::ConstructParts(body, UpperX());
        const SymFunction named = SymGenericFunction::ConstructNamed(SCName::ConstructText(name_), definition, true);
        (*parts_)[part_] = FunctionApplication::Construct(named, argument.AsSymScalar());
    }

private:
    std::shared_ptr<GenericParts> parts_;
    std::u16string name_, part_;
};

class DXH_Function : public Handler {
public:
    DXH_Function(vxDocXmlParser* parser, std::shared_ptr<GenericParts> parts)
        : Handler(parser), parts_(std::move(parts))
    {
    }
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        // The map outlives the single element. Without this, an "EQY" left by one graph would
        // replace the "y" of the next.
        parts_->clear();
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        position_ = ParsePoint(a.Get(u"x_pos"), a.Get(u"y_pos"));
        double type = 0;
        // A type that can't be read counts as 0, while a number outside 0 to 2 is kept and makes
        // EndElement give up. A fraction is cut off, so 1.5 becomes 1.
        type_ = ParseNumber(a.Get(u"type"), type) ? static_cast<int>(type) : 0;
        const std::u16string& transform = a.Get(u"transform");
        transform_ = !transform.empty() && ParseBool(transform);
        parser_->RegisterItem(name, vxItemWeak(), -1);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->ClearChildValues();
        // Expressions are fetched by name, so those of an earlier element must be gone or they
        // could stand in for ones this function lacks.
        parser_->ClearExpressions();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr || type_ < 0 || type_ > 2)
            return;
        SymScalar x = ScalarOf(parser_->GetExpression(u"x")), y = ScalarOf(parser_->GetExpression(u"y"));
        const SymScalar t = ScalarOf(parser_->GetExpression(u"t"));
        // A rebuilt application takes precedence over the plain expression of the same coordinate;
        // the two coordinates are decided separately.
        if (const auto it = parts_->find(u"EQX"); it != parts_->end())
            x = it->second;
        if (const auto it = parts_->find(u"EQY"); it != parts_->end())
            y = it->second;
        vxDoc::FunctionRecord record;
        record.kind = type_;
        record.start = RealOf(parser_->GetExpression(u"start"));
        record.end = RealOf(parser_->GetExpression(u"end"));
        // The meaning of the record's fields depends on the kind: for 1 they are variable and
        // radius, for 0 and 2 they are x, y and variable.
        if (type_ == 1) {
            record.first = t;
            record.second = y;
        } else {
            record.first = x;
            record.second = y;
            record.third = t;
        }
        // The variable is required for kinds 1 and 2, in first and third respectively. A kind 0
        // graph is still made when its "t" is missing.
        if (record.first.IsNull() || record.second.IsNull() || (type_ == 2 && record.third.IsNull()))
            return;
        const vxItemWeak item = doc->AddFunction(record);
        // When nothing was added the lock gives null, the cast gives null too and the block is
        // skipped; the test after it then leaves before anything is registered under the id.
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
    std::shared_ptr<GenericParts> parts_;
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
        // Looked up when the element starts, so the traced item must have been read before its
        // locus. An item not found shows up as an empty source in EndElement, and no curve is
        // made.
        source_ = parser_->FindItemById(a.Get(u"object"));
        start_ = SCReal(vxReadReal(a, u"start", 0.0));
        end_ = SCReal(vxReadReal(a, u"end", 1.0));
        const std::u16string& branch = a.Get(u"circle_envelope_position");
        branch_ = branch == u"positive" ? 0 : branch == u"negative" ? 1 : -1;
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->RegisterItem(name, vxItemWeak(), -1);
        parser_->ClearExpressions();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        const vxItemShared source = source_.lock();
        SymScalar t = ScalarOf(parser_ == nullptr ? SymExpression() : parser_->GetExpression(u"t"));
        // The source item alone is not enough: the curve is built on its engine object, so an item
        // without one is refused as well.
        if (doc == nullptr || !source || source->GetEngineObject().Get() == nullptr || t.IsNull())
            return;
        FigureEngine& engine = *doc->GetFigureEngine();
        // The curve runs over the figure's variable of that name, as one made
        // in the window does: the second branch of a circle envelope read
        // over a variable of its own evaluated at that variable's value.
        if (engine.variableEngineStale)
            engine.RebuildVariableEngine();
        engine.variableEngine.ConsolidateExpression(t);
        vxDocUndo undo(doc, "Add Locus");
        vxDocResolveConstraints hold(doc);
        const SCGObject traced = source->GetEngineObject();
        const int type = traced->GetTypeId();
        SCGObject curve;
        // The branch is tested before the type, so a circle_envelope_position of "positive" or
        // "negative" decides alone. Without it a traced point gives a locus and every other object
        // an envelope.
        if (branch_ >= 0)
            curve = engine.AddCircleEnvelope(traced, t, branch_, start_, end_);
        else if (type == GType::Point)
            curve = engine.AddLocus(traced, t, start_, end_);
        else
            curve = engine.AddEnvelope(traced, t, start_, end_);
        // Leaves before Commit, so the undo step is committed only when a curve was made and its
        // item added.
        if (curve.Get() == nullptr)
            return;
        const auto item = std::make_shared<vxLocus>(curve, start_, end_);
        // The branch is handed to the item too, because the writer decides about
        // circle_envelope_position by the item's GetBranch.
        item->SetBranch(branch_);
        doc->AddItem(item);
        doc->Modify(true);
        undo.Commit();
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        // A locus is drawn just below what it traces, not where it was read.
        parser_->SetDrawIndex(drawIndex_);
    }

private:
    std::u16string id_;
    std::int32_t index_ = -1, drawIndex_ = -1;
    vxItemWeak source_;
    SCReal start_{0.0}, end_{1.0};
    int branch_ = -1;
};

class DXH_Envelope : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        start_ = SCReal(vxReadReal(a, u"start_val", 0.0));
        end_ = SCReal(vxReadReal(a, u"end_val", 1.0));
        steps_ = SCReal(vxReadReal(a, u"step_count", 10.0));
        parser_->RegisterItem(name, vxItemWeak(), -1);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->ClearExpressions();
        // The traced ids arrive through the "parent" list, so ids left by an earlier element have
        // to be removed or they would be traced too.
        parser_->ClearChildValues();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        // An envelope without traced ids is dropped. This test and the one for the variable come
        // before the undo object, so a refused element opens no undo step.
        if (doc == nullptr || parser_->CountChildValues(u"parent") == 0)
            return;
        vxItemWeakList traced;
        for (std::size_t i = 0; i < parser_->CountChildValues(u"parent"); ++i)
            traced.push_back(parser_->FindItemById(parser_->GetParentId(i)));
        SymScalar variable = ScalarOf(parser_->GetExpression(u"var"));
        if (variable.IsNull())
            return;
        // The variable is the figure's variable of that name.
        doc->GetFigureEngine()->variableEngine.ConsolidateExpression(variable);
        vxDocUndo undo(doc, "Add Trace");
        const vxItemShared item =
            doc->AddItem(std::make_shared<vxEnvelope>(variable, start_, end_, steps_, traced));
        doc->Modify(true);
        undo.Commit();
        // Display properties are read from child elements and applied only now, because the item
        // does not exist until the element ends.
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        parser_->SetDrawIndex(drawIndex_);
    }

private:
    std::u16string id_;
    std::int32_t index_ = -1, drawIndex_ = -1;
    SCReal start_{0.0}, end_{1.0}, steps_{10.0};
};

} // namespace

void RegisterCurveHandlers(vxDocXmlParser& parser)
{
    // One map for both handlers is what lets function_generic hand its result to function; each
    // call makes a new one, so two parsers never mix their parts. The handlers get the parser's
    // plain address, so it has to stay alive while they are in use.
    const auto parts = std::make_shared<GenericParts>();
    parser.RegisterHandler(u"function", std::make_shared<DXH_Function>(&parser, parts));
    parser.RegisterHandler(u"function_generic", std::make_shared<DXH_FunctionGeneric>(&parser, parts));
    RegisterDocHandler<DXH_Locus>(parser, u"locus");
    RegisterDocHandler<DXH_Envelope>(parser, u"envelope");
    // `envelope_item` and `parent` children feed one list.
    parser.RegisterHandler(u"envelope_item", std::make_shared<vxChildIdHandler>(&parser, u"parent"));
}
