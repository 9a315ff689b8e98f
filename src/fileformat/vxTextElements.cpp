// The elements of text boxes and pictures (pass 16, beside the labels), of
// expressions (pass 15) and of expression annotations (pass 11). Text and
// picture items are made at their start element, so that their style
// children act on them, and completed at their end; expressions and
// annotations are made at their end element from their `annotation` child.
//
// A picture element never opens the path it names: the path comes from
// outside (a pasted or received text) and would let it read any local
// file into the next save. Without data the picture is found by its key in
// this run's store, or a black picture of the recorded size stands in.
#include <optional>

#include <wx/log.h>

#include "document/vxDoc.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxExpression.h"
#include "items/vxMath2D.h"
#include "items/vxPicture.h"
#include "items/vxText.h"
#include "symbolic/layout/LayoutOptions.h"
#include "toolkit/WxText.h"

namespace {

constexpr int kAnnotationPass = 11;
// The writers of both vxMath2D and vxExpression hand this number to WritesNow, so changing it
// moves both elements to another pass.
constexpr int kExpressionPass = 15;
constexpr int kBoxPass = 16;

// Writes the stored rectangle of a box; ReadRectangle takes the same four names back. Call it
// straight after StartElement, while attributes can still be added, and before any child element
// or character data.
void WriteRectangle(wxXmlOutputStream& writer, const vxResizeableBox& box, std::int32_t drawIndex)
{
    const wxRect2DDouble rect = box.GetStoredRect();
    writer.WriteAttribute(u"x", rect.m_x);
    writer.WriteAttribute(u"y", rect.m_y);
    writer.WriteAttribute(u"draw_index", drawIndex);
    writer.WriteAttribute(u"width", rect.m_width);
    writer.WriteAttribute(u"height", rect.m_height);
}

} // namespace

// ---- writing ----

namespace {

// The opening of an element placed at a world position.
void StartPlacedElement(wxXmlOutputStream& writer, std::u16string_view name, const s_point& at, std::int32_t drawIndex)
{
    // The element is still open on return: the caller adds its further attributes and children and
    // must call EndElement itself.
    writer.StartElement(name);
    writer.WriteAttribute(u"x", at.x.value);
    writer.WriteAttribute(u"y", at.y.value);
    writer.WriteAttribute(u"draw_index", drawIndex);
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxText& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kBoxPass))
        return;
    writer_.StartElement(u"text");
    WriteRectangle(writer_, item, DrawIndex(self));
    vxWriteBoxState(writer_, item, vxRectangleRatio(item));
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    // The text is the element's own character data, and DXH_Text receives it as the text argument
    // of its EndElement.
    writer_.WriteCData(ToU16String(item.GetText()));
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxPicture& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kBoxPass))
        return;
    const vxPictureElement element = item.GetElement(embedPictureData_);
    writer_.StartElement(u"picture");
    WriteRectangle(writer_, item, DrawIndex(self));
    writer_.WriteAttribute(u"source_width", static_cast<std::int32_t>(element.sourceWidth));
    writer_.WriteAttribute(u"source_height", static_cast<std::int32_t>(element.sourceHeight));
    writer_.WriteAttribute(u"path", ToU16String(element.path));
    writer_.WriteAttribute(u"key", ToU16String(element.key));
    // Without a mask the attribute is left out, and DXH_Picture takes an empty value as no mask.
    if (element.mask)
        WriteColour(*element.mask, u"mask");
    // The ratio has to match the one the box will have when the reader applies the state.
    // DXH_Picture sets the aspect from the image first, so an image of 400 by 300 gives 1.333 here
    // even if its box was stretched to 200 by 200. Without a usable image the ratio of the
    // rectangle serves. The cast comes before the division because 400 / 300 in integers would
    // give 1, and the size tests rule out a division by zero.
    double readRatio = vxRectangleRatio(item);
    if (const vxImageManager::ImageRef image = item.GetImage();
        image && image->IsOk() && image->GetWidth() > 0 && image->GetHeight() > 0)
        readRatio = static_cast<double>(image->GetWidth()) / image->GetHeight();
    vxWriteBoxState(writer_, item, readRatio);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    // Each char is widened to one UTF-16 unit without any decoding, which suits base64 because it
    // is plain ASCII. The reader rejects units of 0x80 and above.
    if (embedPictureData_ && !element.data.empty())
        writer_.WriteCData(std::u16string(element.data.begin(), element.data.end()));
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxMath2D& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kExpressionPass))
        return;
    StartPlacedElement(writer_, u"math2d", item.GetStoredPosition(), DrawIndex(self));
    // The exact value: its binary form, not a shown text.
    WriteExactSymScalar(writer_, u"value", item.GetValue());
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxExpression& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kExpressionPass))
        return;
    vxResult result;
    item.GetCurrentResult(result);
    // Only a complete result counts as valid; any other status is written as 0, together with the
    // request id, and without a value child.
    const bool valid = result.status == vxResultComplete;
    const s_point at = item.GetStoredPosition();
    writer_.StartElement(u"expression");
    writer_.WriteAttribute(u"name", item.GetOutputNameText());
    writer_.WriteAttribute(u"x", at.x.value);
    writer_.WriteAttribute(u"y", at.y.value);
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    writer_.WriteAttribute(u"type", static_cast<std::int32_t>(item.GetValueType()));
    writer_.WriteAttribute(u"value_is_valid", static_cast<std::int32_t>(valid ? 1 : 0));
    // Written in either case, but DXH_Expression looks at it only when value_is_valid is 0, to ask
    // the document for the result under that id.
    writer_.WriteAttribute(u"value_id", result.requestId);
    vxWriteAnchor(writer_, item.GetPlacement());
    WriteAnnotation(u"unevaluated", item.GetAnnotationObject());
    // The typed value itself: its shown text keeps 15 digits of a number.
    WriteExactSymScalar(writer_, u"typed", item.GetExpression().GetExpression(0));
    if (valid)
        WriteValue(u"value", result.GetValue(), true);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    vxResultSettings settings;
    if (item.GetResultSettings(settings))
        WriteResultSettings(settings);
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxExpressionAnnotation& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kAnnotationPass))
        return;
    StartPlacedElement(writer_, u"expression_annotation", item.GetStoredPosition(), DrawIndex(self));
    vxWriteAnchor(writer_, item.GetPlacement());
    // The key differs from that of vxExpression, which uses "unevaluated".
    // DXH_ExpressionAnnotation looks its annotation up under "expression", so the two must change
    // together.
    WriteAnnotation(u"expression", item.GetAnnotationObject());
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;


wxRect2DDouble ReadRectangle(XmlAttributeMap& a)
{
    return wxRect2DDouble(vxReadReal(a, u"x", 0.0), vxReadReal(a, u"y", 0.0), vxReadReal(a, u"width", 0.0),
                          vxReadReal(a, u"height", 0.0));
}

// The box made at the start element, registered as the current item under
// the element's name, so its style children act on it.
void RegisterBox(vxDocXmlParser& parser, const std::u16string& name, const vxItemWeak& item, XmlAttributeMap& a)
{
    parser.RegisterItem(name, item, -1);
    // A box exists already at its start element, so its draw index is set on the parser at once.
    // The handlers that make their item at the end element keep the index in a member and pass it
    // to RecordDrawIndex with the item.
    parser.SetDrawIndex(Handler::ParseIndex(a.Get(u"draw_index")));
}

class DXH_Text : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        // Cleared before the early return, so that EndElement cannot put this element's text into
        // an item left over from an earlier one.
        item_.reset();
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr)
            return;
        // If no item was made, lock() gives a null pointer, the cast below yields null as well,
        // and the box state is skipped.
        item_ = doc->AddText(ReadRectangle(a)).lock();
        if (auto* box = dynamic_cast<vxText*>(item_.get()))
            vxBoxState(a).ApplyTo(*box);
        RegisterBox(*parser_, name, item_, a);
    }
    void EndElement(const std::u16string&, std::u16string text) override
    {
        if (auto* box = dynamic_cast<vxText*>(item_.get()))
            box->SetText(ToWxString(text));
        // Gives up the handler's share in the item, which would otherwise keep it alive until the
        // next text element.
        item_.reset();
    }

private:
    vxItemShared item_;
};

class DXH_Picture : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        item_.reset();
        // The members are reused from one element to the next; a fresh value keeps the mask of an
        // earlier picture from passing to one that has none.
        element_ = vxPictureElement();
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr || !doc->GetItemSet())
            return;
        auto picture = std::make_shared<vxPicture>(ReadRectangle(a));
        item_ = doc->AddItem(picture);
        // Only kept here, not applied as for a text: the state has to wait until EndElement has
        // loaded the image and set the aspect.
        state_ = vxBoxState(a);
        RegisterBox(*parser_, name, item_, a);
        element_.sourceWidth = vxParseInteger(a.Get(u"source_width"), 0);
        element_.sourceHeight = vxParseInteger(a.Get(u"source_height"), 0);
        element_.path = ToWxString(a.Get(u"path"));
        element_.key = ToWxString(a.Get(u"key"));
        if (const std::u16string& mask = a.Get(u"mask"); !mask.empty())
            element_.mask = ParseColour(mask);
    }
    void EndElement(const std::u16string&, std::u16string text) override
    {
        // The raw pointer is used after item_ lets go of its share, so the document must keep the
        // picture alive until the end of this method.
        auto* picture = dynamic_cast<vxPicture*>(item_.get());
        item_.reset();
        if (picture == nullptr)
            return;
        // Base64 is ASCII: anything else is no picture data.
        bool ascii = true;
        // The test must come before the narrowing to char, which keeps only the low byte: U+0141
        // would turn into 0x41, the letter A, and pass for base64. An empty text counts as ASCII
        // and gives empty data, meaning that the element brought none.
        for (char16_t c : text)
            ascii = ascii && c < 0x80;
        // "!" is not in the base64 alphabet, so bad text becomes data that is present but cannot
        // be decoded, distinct from the empty string of an element without data.
        element_.data = ascii ? std::string(text.begin(), text.end()) : std::string("!");
        // A picture claiming more pixels than any may have refuses the figure
        // before it is decoded.
        if (wxString tooLarge; !vxImageManager::CheckPictureData(element_.data, tooLarge)) {
            parser_->Refuse(tooLarge);
            return;
        }
        // Taken before the image is read and its aspect set, since either step may change the box,
        // and put back after both.
        const wxRect2DDouble rect = picture->GetStoredRect();
        wxString problem;
        picture->ReadElement(element_, problem);
        // The box keeps the image's aspect, as when it was made; the file's
        // rectangle holds.
        picture->SetAspectFromImage();
        picture->SetStoredRect(rect);
        // Comes last because the writer worked out the state against the image's ratio, which the
        // box has only after SetAspectFromImage.
        state_.ApplyTo(*picture);
        // A problem is only reported; the picture stays in the document. The text goes through
        // "%s" so that a percent sign in it is not taken as a format.
        if (!problem.empty())
            wxLogWarning("%s", problem);
    }

private:
    vxItemShared item_;
    vxPictureElement element_;
    vxBoxState state_;
};

// Does nothing when the element had no anchor or the item is not a vxExpressionAnnotation. The
// shared pointer from lock() ends with the initializer, so another owner, such as the document,
// must hold the item while SetAnchor runs.
void Anchor(const vxItemWeak& item, const std::optional<s_point>& anchor)
{
    if (auto* placed = dynamic_cast<vxExpressionAnnotation*>(item.lock().get()); placed != nullptr && anchor)
        placed->SetAnchor(*anchor);
}

// The start element only stores attributes and empties the parser's collections; the children then
// fill these, and EndElement builds the item from both. Nothing is added to the document before
// that.
class DXH_Expression : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        name_ = a.Get(u"name");
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        anchor_ = vxReadAnchor(a);
        type_ = vxParseInteger(a.Get(u"type"), 0);
        valueIsValid_ = vxParseInteger(a.Get(u"value_is_valid"), 0);
        // The fallback of -1 means that no result is named, and EndElement then skips the search
        // in the document.
        valueId_ = vxParseInteger(a.Get(u"value_id"), -1);
        // There is no item yet, so an empty one is registered; child styles are gathered by the
        // parser and applied in EndElement.
        parser_->RegisterItem(name, vxItemWeak(), -1);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        // All three collections are looked up by name at the end. Without clearing them, an
        // element lacking "value", "typed" or "unevaluated" could pick up the one of an earlier
        // element.
        parser_->ClearChildValues();
        parser_->ClearExpressions();
        parser_->ClearAnnotations();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr)
            return;
        vxValue value;
        bool hasValue = false;
        if (valueIsValid_ != 0) {
            value = parser_->GetValue(u"value");
            // The flag alone is not enough: if value_is_valid is 1 but the value child is missing
            // or empty, the expression is made without a value.
            hasValue = !value.GetExpression(0).IsEmpty();
        } else if (valueId_ != -1) {
            // Written while its result was pending: the document may still
            // hold the result under that id.
            const vxResult stored = doc->GetCompletedResult(valueId_);
            // With value_is_valid 0 and value_id 42, result 42 is used only if it is complete by
            // now; otherwise AddExpression gets a null value.
            hasValue = stored.status == vxResultComplete;
            if (hasValue)
                value = stored.GetValue();
        }
        MUIObjectHandle typed;
        std::int32_t angleMode = 0;
        if (!parser_->GetAnnotation(u"unevaluated", typed, angleMode)) {
            // Files of an earlier form keep the expression itself, in
            // radians, instead of the typed text.
            angleMode = 0;
            // Both outputs are reset in case the failed lookup touched them. If the older form is
            // absent too, the handle stays empty and the expression is still added.
            typed = MUIObjectHandle();
            if (const SymExpression older = parser_->GetExpression(u"expression"); !older.IsEmpty()) {
                LayoutOptions options;
                options.withDefinitions = true;
                options.digitCount = 7;
                options.writeVariableValues = true;
                typed = older.GetObject()->CreateLayout(options);
            }
        }
        // Only mode 1 is passed on as 1; any other number, say 2, becomes 0, the mode used for
        // radians above.
        const vxItemWeak item = doc->AddExpression(position_, typed, type_, hasValue ? &value : nullptr, nullptr,
                                                   nullptr, angleMode == 1 ? 1 : 0);
        if (item.expired())
            return;
        parser_->RecordDrawIndex(drawIndex_, item);
        Anchor(item, anchor_);
        // This must follow AddExpression, which was given the typeset form: the exact expression
        // restores digits past the fifteenth that a shown number drops. This typed is a
        // SymExpression and hides the handle of the same name.
        if (const SymExpression typed = parser_->GetExpression(u"typed"); !typed.IsEmpty())
            if (auto* expression = dynamic_cast<vxExpression*>(item.lock().get()))
                expression->RestoreTypedExpression(typed);
        // An element without a name leaves the new item with the output name it already has.
        if (!name_.empty())
            if (auto* result = dynamic_cast<vxItemSymbolicResult*>(item.lock().get()))
                result->SetOutputNameFromText(name_);
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        ApplyResultSettings(item);
    }

private:
    std::u16string name_;
    s_point position_;
    std::optional<s_point> anchor_;
    std::int32_t type_ = 0, valueIsValid_ = 0, valueId_ = -1, drawIndex_ = -1;
};

class DXH_ExpressionAnnotation : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        anchor_ = vxReadAnchor(a);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        // As for an expression, the item is made only at the end element, so until then the
        // current item is an empty one.
        parser_->RegisterItem(name, vxItemWeak(), -1);
        parser_->ClearChildValues();
        parser_->ClearAnnotations();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr)
            return;
        MUIObjectHandle typeset;
        std::int32_t angleMode = 0;
        // The return value is not tested: without such a child the handle may be empty, and the
        // expired() test below covers the case that no item is made from it.
        parser_->GetAnnotation(u"expression", typeset, angleMode);
        const vxItemWeak item = doc->AddAnnotationExpression(position_, typeset);
        if (item.expired())
            return;
        // Its draw place too, as for an expression: without it a whole read
        // would put the annotation first in the draw order.
        parser_->RecordDrawIndex(drawIndex_, item);
        Anchor(item, anchor_);
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        ApplyResultSettings(item);
    }

private:
    s_point position_;
    std::optional<s_point> anchor_;
    std::int32_t drawIndex_ = -1;
};

class DXH_Math2D : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        position_ = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        parser_->RegisterItem(name, vxItemWeak(), -1);
        // Math2D reads its value through GetExpression, so only the expressions need clearing; a
        // "value" left from an earlier element would otherwise be taken for this one.
        parser_->ClearExpressions();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr || !doc->GetItemSet())
            return;
        const SymExpression value = parser_->GetExpression(u"value");
        // The value is the whole content of the item, so an element without one makes nothing,
        // whereas an expression may be made without its result.
        if (value.IsEmpty())
            return;
        const vxItemWeak item = doc->AddItem(std::make_shared<vxMath2D>(position_, value));
        if (item.expired())
            return;
        parser_->RecordDrawIndex(drawIndex_, item);
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
    }

private:
    s_point position_;
    std::int32_t drawIndex_ = -1;
};

} // namespace

// Each name must equal the one its writer above passes to StartElement or StartPlacedElement; if
// only one side is renamed, written elements no longer reach their handler.
void RegisterTextHandlers(vxDocXmlParser& parser)
{
    RegisterDocHandler<DXH_Math2D>(parser, u"math2d");
    RegisterDocHandler<DXH_Text>(parser, u"text");
    RegisterDocHandler<DXH_Picture>(parser, u"picture");
    RegisterDocHandler<DXH_Expression>(parser, u"expression");
    RegisterDocHandler<DXH_ExpressionAnnotation>(parser, u"expression_annotation");
}
