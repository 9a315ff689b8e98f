/*
 * Turns a figure document into XML by visiting its items again and again, one numbered pass at a
 * time. Pass 0 writes no element and only records in included_ which items belong to the write; in
 * each later pass an item's visit writes its element when the pass number is its own and included_
 * holds true for it. The current pass, the id table and the inclusion table are shared by the
 * visits, so a visitor works through its passes once and in order. Element writers open a tag, add
 * attributes, then call the shared helpers here for ids, positions, values and style. Lookup
 * tables are keyed by item or engine object address, which holds only while those objects stay
 * alive and in place.
 */
#include "fileformat/vxDocXmlOutputVisitor.h"

#include "document/vxCurrentVariables.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "document/vxValue.h"
#include "document/vxVariableContainer.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxAngleAttachment.h"
#include "items/vxAttachedItem.h"
#include "numeric/s_vector.h"
#include "symbolic/core/SCBufObject.h"
#include "symbolic/layout/LayoutOptions.h"
#include "toolkit/WxText.h"
#include "toolkit/Crc32.h"

namespace {

// One flag for the whole process: it affects each visitor that writes while it is on, and it stays
// on until it is set back.
bool gAllPropertiesMode = false;

// Indexed by pass number, so the order here is the order of the sections in the output. Entry 0 is
// null because the deciding pass has no banner; entry 17, the last, belongs to the last writing
// pass.
const char16_t* const kPassTitles[vxDocXmlOutputVisitor::kPassCount] = {
    nullptr,          u"points",     u"lines",       u"functions",     u"loci",
    u"arcs",          u"polyline collections",       u"polygons",      u"envelope",
    u"constraints",   u"mechanics inputs",           u"annotation",    u"transformations",
    u"measurements",  u"mechanics outputs",          u"expressions",   u"labels",
    u"plots and tables",
};

using P = vxDisplayProperties;
// Property tests work on sets, so a single bit number is first turned into a set that holds just
// that bit.
constexpr vxPropertySet B(int bit) { return vxPropertyBit(bit); }

// Booleans go into the XML as the integers 1 and 0.
std::int32_t Flag(bool b) { return b ? 1 : 0; }

} // namespace

void WriteSymScalar(wxXmlOutputStream& writer, std::u16string_view name, const SymExpression& expression,
                    bool evaluate)
{
    // Returning before StartElement means an empty expression leaves no element at all, so a
    // reader sees an absent symscalar rather than an empty one.
    if (expression.IsEmpty())
        return;
    LayoutOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    // Numbers in this form are limited by this digit count; WriteExactSymScalar is the form to use
    // where no digit may be lost.
    options.digitCount = 15;
    options.writeVariableValues = true;
    const std::u16string mathml =
        SymExpressionObject::ToMathMLEntities(expression.GetObject()->ToMathML(false, true, options));
    writer.StartElement(u"symscalar");
    writer.WriteAttribute(u"name", name);
    writer.WriteAttribute(u"evaluate", Flag(evaluate));
    // The CDATA section holds a complete XML document with its own declaration, so its tags are
    // plain text to the outer document and must be parsed in a second step.
    writer.WriteCData(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + mathml);
    writer.EndElement();
    // Each variable value found in the MathML is handed to the stream both as its text and as the
    // number it parses to. The parsing routine is the one the document reader has, so both sides
    // agree on the number; text that does not parse is passed over.
    for (std::u16string_view value : vxMathMLVariableValues(mathml)) {
        double number = 0;
        if (vxDocXmlParser::vxDocXmlHandler::ParseNumber(value, number))
            writer.NoteNumber(value, number);
    }
}

void WriteExactSymScalar(wxXmlOutputStream& writer, std::u16string_view name, const SymExpression& expression)
{
    if (expression.IsEmpty())
        return;
    // An expression that cannot be turned into a non-empty buffer is skipped before the tag is
    // opened, so no element with a zero length is written.
    const RefHandle<SCBufObject> buffer = expression.WriteToBuffer();
    if (!buffer || buffer->GetSize() <= 0)
        return;
    const std::uint8_t* bytes = buffer->GetData();
    const auto count = static_cast<std::size_t>(buffer->GetSize());
    static const char16_t* const kHex = u"0123456789abcdef";
    std::u16string digits;
    digits.reserve(2 * count);
    // Each byte becomes two lowercase digits, high half first: 167 gives 167 >> 4 = 10, which is
    // 'a', and 167 & 15 = 7, so the text is "a7".
    for (std::size_t i = 0; i < count; ++i) {
        digits += kHex[bytes[i] >> 4];
        digits += kHex[bytes[i] & 15];
    }
    writer.StartElement(u"symscalar");
    writer.WriteAttribute(u"name", name);
    writer.WriteAttribute(u"evaluate", Flag(false));
    // The length counts bytes, not digits: a buffer of 3 bytes has length 3 and six digits of
    // text. The checksum is likewise taken over the raw bytes, so a reader must decode the digits
    // before comparing it.
    writer.WriteAttribute(u"length", static_cast<std::uint32_t>(count));
    writer.WriteAttribute(u"crc", Crc32(bytes, count));
    writer.WriteText(digits);
    writer.EndElement();
}

vxDocXmlOutputVisitor::vxDocXmlOutputVisitor(vxDoc* document, wxXmlOutputStream& writer, bool embedPictureData,
                                             bool selectionOnly)
    : document_(document), writer_(writer), embedPictureData_(embedPictureData), selectionOnly_(selectionOnly)
{
    included_.reserve(100);
    // The draw order is read once, here, so DrawIndex answers with the order at construction time.
    // Without a document the map stays empty and each draw index is -1.
    if (document_ != nullptr)
        document_->GetDrawOrderIndices(drawOrder_);
}

void vxDocXmlOutputVisitor::SetAllPropertiesMode(bool on) { gAllPropertiesMode = on; }
bool vxDocXmlOutputVisitor::GetAllPropertiesMode() { return gAllPropertiesMode; }

// Expects pass_ to be 0 on entry and leaves it at kPassCount. Nothing sets it back, so a second
// write needs a new visitor. Without a document the banners are still written, with no items
// between them.
void vxDocXmlOutputVisitor::WriteItems()
{
    // The first pass walks the document (which drops what lost its parents);
    // writing changes no item, so the passes after it go over one list
    // instead of copying the document's order each time.
    WritePassBanner();
    if (document_ != nullptr)
        document_->WalkItems(*this, 0);
    // Read only after pass 0, so items dropped by that walk are not in the list. The copy holds
    // shared pointers, which keeps the items alive through the later passes and so keeps their
    // addresses valid as keys in ids_ and included_.
    const vxDoc::ItemSet* set = document_ != nullptr ? document_->GetItemSet() : nullptr;
    const std::vector<vxItemShared> items = set != nullptr ? set->priority.Items() : std::vector<vxItemShared>();
    while (NextPass()) {
        WritePassBanner();
        VisitItemsWithParents(items, *this);
    }
}

void vxDocXmlOutputVisitor::WritePassBanner()
{
    // The range check keeps the null title of pass 0 and the index one past the table's end away
    // from the writer.
    if (pass_ >= 1 && pass_ < kPassCount)
        writer_.WriteBanner(kPassTitles[pass_], u"*", 3);
}

// Steps first and tests afterwards: from 0 it answers true for passes 1 to 17, then moves to 18
// and answers false, which ends the loop in WriteItems.
bool vxDocXmlOutputVisitor::NextPass() { return ++pass_ < kPassCount; }

// An id is given out at the first request, whether that comes from the item's own element or from
// a reference to it, and later requests return the same number. An expired item gives 0, which is
// never a real id because the counter starts at 1.
std::uint32_t vxDocXmlOutputVisitor::ItemId(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return 0;
    const auto [it, added] = ids_.try_emplace(shared.get(), nextId_);
    if (added)
        ++nextId_;
    return it->second;
}

// Gives the item's place among the engine objects that are not removed, or -1 when there is no
// document, item, engine or matching object. The table is filled on the first call and kept, so
// the engine's order must not change during the write.
std::int32_t vxDocXmlOutputVisitor::EngineIndex(const vxItemWeak& item) const
{
    const vxItemShared shared = item.lock();
    if (document_ == nullptr || !shared || !document_->HasFigureEngine())
        return -1;
    // The engine's places (vxDoc::GetObjectOrder) from one walk per write:
    // asking item by item walks the list each time.
    if (!enginePlacesMapped_) {
        // Removed objects do not use up a place: with A, a removed B, and C, A gets 0 and C gets
        // 1.
        std::int32_t place = 0;
        document_->GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (!o->IsRemoved())
                enginePlaces_[o.Get()] = place++;
        });
        enginePlacesMapped_ = true;
    }
    const auto it = enginePlaces_.find(shared->GetEngineObject().Get());
    return it != enginePlaces_.end() ? it->second : -1;
}

// An expired item and one that is not in the draw order both give -1.
std::int32_t vxDocXmlOutputVisitor::DrawIndex(const vxItemWeak& item) const
{
    const vxItemShared shared = item.lock();
    const auto it = shared ? drawOrder_.find(shared.get()) : drawOrder_.end();
    return it == drawOrder_.end() ? -1 : it->second;
}

// ---- inclusion ----

bool vxDocXmlOutputVisitor::IsIncluded(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return false;
    // Asking has a side effect: an item with no entry yet is recorded as left out. A later
    // SetIncluded with keep set would then leave it at false, so this should not be asked about an
    // item before pass 0 has decided on it.
    return included_.try_emplace(shared.get(), false).first->second;
}

// With keep set, the first decision stands and is returned; without it, the new flag replaces the
// old one. An expired item stores nothing and just gets its flag back.
bool vxDocXmlOutputVisitor::SetIncluded(const vxItemWeak& item, bool flag, bool keep)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return flag;
    const auto [it, added] = included_.try_emplace(shared.get(), flag);
    if (!added && keep)
        return it->second;
    it->second = flag;
    return flag;
}

bool vxDocXmlOutputVisitor::IncludeIfSelected(vxItem& item, const vxItemWeak& self)
{
    // An item is refused only when all four conditions hold: a selection-only write, the item not
    // selected, a document present, and something else selected. An empty selection therefore
    // means the whole document.
    const bool flag =
        !(selectionOnly_ && !item.IsSelected() && document_ != nullptr && document_->GetSelectionCount() != 0);
    // An entry made earlier, for instance by a dependent item that pulled this one in, is kept.
    // The returned flag is the selection rule's own answer and can differ from the stored one.
    SetIncluded(self, flag, true);
    return flag;
}

// Stricter rule for items that make no sense without their parents. In a selection-only copy a
// selected item stays in only if each of its parents is selected too: with parents A and B and
// only A selected, the item is left out. An expired parent counts as not selected.
void vxDocXmlOutputVisitor::IncludeWithParents(vxItem& item, const vxItemWeak& self)
{
    bool flag = IncludeIfSelected(item, self);
    // With nothing selected a copy takes everything.
    if (!flag || !selectionOnly_ || document_ == nullptr || document_->GetSelectionCount() == 0)
        return;
    vxItemWeakList parents;
    item.GetParents(parents);
    for (const vxItemWeak& parent : parents) {
        const vxItemShared p = parent.lock();
        if (!p || !p->IsSelected()) {
            flag = false;
            break;
        }
    }
    // Here keep is off, because IncludeIfSelected has just stored true and the result of the
    // parent check must replace it.
    SetIncluded(self, flag, false);
}

// The list is not emptied, so a call with true and a later one with false reach the same items.
// Items that have gone in the meantime are skipped.
void vxDocXmlOutputVisitor::SelectPulledInItems(bool select)
{
    for (const vxItemWeak& weak : pulledIn_)
        if (const vxItemShared item = weak.lock())
            item->SetSelected(select);
}

bool vxDocXmlOutputVisitor::ShouldWrite(int pass, const vxItemWeak& self)
{
    // The pass is tested first on purpose: IsIncluded records false for an unknown item, and the
    // short circuit keeps that from happening while the pass is not the item's own.
    return pass_ == pass && IsIncluded(self);
}

// In pass 0 the answer is false even for an included item, since that pass only decides. A true
// answer also promises a non-null document, so the caller can use document_ without a check.
bool vxDocXmlOutputVisitor::WritesNow(vxItem& item, const vxItemWeak& self, int pass)
{
    if (pass_ == 0) {
        IncludeIfSelected(item, self);
        return false;
    }
    return ShouldWrite(pass, self) && document_ != nullptr;
}

void vxDocXmlOutputVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    // Later passes do nothing here, so an item kind that reaches this overload gets an inclusion
    // entry but no element.
    if (pass_ == 0)
        IncludeIfSelected(item, self);
}

// ---- shared parts ----

void vxDocXmlOutputVisitor::WriteAttachMode(const vxAttachedItem& item)
{
    // A mode other than these two writes no attribute, so its absence is the only sign a reader
    // has of it.
    switch (item.GetPlacementMode()) {
    case 0: writer_.WriteAttribute(u"attach_mode", u"constant_distance"); break;
    case 1: writer_.WriteAttribute(u"attach_mode", u"constant_clearance"); break;
    default: break;
    }
}

// Only the mode is written here; the position is returned for the caller to write in its own form.
// The item's start tag must still be open for attributes.
s_point vxDocXmlOutputVisitor::WriteAttachModeAndPosition(vxAttachedItem& item)
{
    WriteAttachMode(item);
    return StoredPosition(item, item.GetPlacementMode());
}

s_point vxDocXmlOutputVisitor::StoredPosition(vxAttachedItem& item, int mode)
{
    s_point p;
    // Both calls below must get the same answer, or the point would be computed with the label's
    // size and then compared without it.
    const bool ignoreLabelSize = StoresWithoutLabelSize(item);
    item.GetAttachmentPointInMode(p, mode, ignoreLabelSize);
    return item.NearStoredPoint(p, mode, ignoreLabelSize);
}

bool vxDocXmlOutputVisitor::StoresWithoutLabelSize(const vxAttachedItem& item)
{
    // The cast of a null behaviour yields null, so an item without one answers false and is stored
    // with its label size.
    return dynamic_cast<const vxLineLineAngleAttachment*>(item.GetBehavior().get()) != nullptr;
}

void vxDocXmlOutputVisitor::WriteParents(const vxAttachedItem& item)
{
    // Parents are written in index order, one element each. ItemId also gives a number to a parent
    // whose own element comes in a later pass, and that element then carries the same number. An
    // expired parent is written with id 0, which keeps the positions of the others.
    for (int i = 0; i < item.GetParentCount(); ++i) {
        writer_.StartElement(u"parent");
        writer_.WriteAttribute(u"id", ItemId(item.GetParent(i)));
        writer_.EndElement();
    }
}

// Writes up to two elements, one per stored form: the name "value" gives "value" and
// "value_in_degrees". Either is left out when its form is empty, and without a document the stored
// forms are written unchanged.
void vxDocXmlOutputVisitor::WriteValue(std::u16string_view name, const vxValue& value, bool evaluate)
{
    if (!value.HasExpression())
        return;
    SymExpression radians, degrees;
    value.GetStoredForms(radians, degrees);
    // The values beside the variables are those they hold now.
    if (document_ != nullptr) {
        radians = WithCurrentVariables(*document_, radians);
        degrees = WithCurrentVariables(*document_, degrees);
    }
    WriteSymScalar(writer_, name, radians, evaluate);
    WriteSymScalar(writer_, std::u16string(name) + u"_in_degrees", degrees, evaluate);
}

void vxDocXmlOutputVisitor::WriteAnnotation(std::u16string_view name, const MUIObjectHandle& layout)
{
    // Tests the handle before the object behind it, so a null layout is never dereferenced.
    if (layout.IsNull() || layout->IsEmpty())
        return;
    // The program's default angle mode (the Math kind's), as a number.
    static const vxDisplayProperties plain;
    writer_.StartElement(u"annotation");
    writer_.WriteAttribute(u"name", name);
    // This attribute does not follow the annotated item's own style, and a mode other than 1 is
    // written as 0.
    writer_.WriteAttribute(u"angle_mode", static_cast<std::int32_t>(plain.GetAngleMode(16) == 1 ? 1 : 0));
    writer_.WriteCData(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>" + layout->ToPresentationMathML() +
                       u"</math>");
    writer_.EndElement();
}

// Call this last: it adds child elements and then closes the element that the caller opened, so
// the caller's attributes must already be written and it must not close the element itself.
void vxDocXmlOutputVisitor::EndResultElement(const vxItem& item)
{
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    vxResultSettings settings;
    item.GetResultSettings(settings);
    WriteResultSettings(settings);
    writer_.EndElement();
}

// The flags are written whether on or off, so a reader can tell a setting that is off from one
// that is missing.
void vxDocXmlOutputVisitor::WriteResultSettings(const vxResultSettings& s)
{
    writer_.StartElement(u"result_settings");
    writer_.WriteAttribute(u"diagram", Flag(s.diagram));
    writer_.WriteAttribute(u"output", Flag(s.output));
    writer_.WriteAttribute(u"output_if_too_big", Flag(s.output_if_too_big));
    writer_.WriteAttribute(u"name", Flag(s.showName));
    writer_.WriteAttribute(u"intermediate", Flag(s.intermediate));
    writer_.WriteAttribute(u"assumptions", Flag(s.assumptions));
    writer_.WriteAttribute(u"substitute", Flag(s.substitute));
    writer_.EndElement();
}

// Answers for a set as well as for a single bit, and one matching bit is enough. In all-properties
// mode the item's kind decides; otherwise the style's own overrides do.
bool vxDocXmlOutputVisitor::ShouldWriteProperty(const vxDisplayProperties& style, int kind,
                                                vxPropertySet property) const
{
    if (gAllPropertiesMode)
        return (PropertiesOfKind(kind) & property) != 0;
    return style.HasAnyOf(property);
}

// Writes six lowercase digits, red first, without a leading sign. An invalid colour is written as
// "000000", the same as black.
void vxDocXmlOutputVisitor::WriteColour(const wxColour& colour, std::u16string_view name)
{
    static const char16_t* const kHex = u"0123456789abcdef";
    const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.IsOk() ? colour.Red() : 0) << 16) |
                              (static_cast<std::uint32_t>(colour.IsOk() ? colour.Green() : 0) << 8) |
                              static_cast<std::uint32_t>(colour.IsOk() ? colour.Blue() : 0);
    std::u16string text(6, u'0');
    // Fills the text from the right, four bits at a time: red 255, green 128, blue 0 make
    // 0xff8000, so the zeros land at the end and the result is "ff8000".
    for (int i = 0; i < 6; ++i)
        text[5 - i] = kHex[(rgb >> (4 * i)) & 0xF];
    writer_.WriteAttribute(name, text);
}

// The prefix lets two fonts share one element, since XML forbids repeated attribute names:
// "title_font_" gives "title_font_size", an empty prefix gives "size". An invalid font still
// writes all its attributes, with zeros and an empty name.
void vxDocXmlOutputVisitor::WriteFont(const wxFont& font, std::u16string_view prefix)
{
    const std::u16string p(prefix);
    const bool ok = font.IsOk();
    writer_.WriteAttribute(p + u"size", static_cast<std::int32_t>(ok ? font.GetPointSize() : 0));
    writer_.WriteAttribute(p + u"family", static_cast<std::int32_t>(ok ? font.GetFamily() : 0));
    writer_.WriteAttribute(p + u"style", static_cast<std::int32_t>(ok ? font.GetStyle() : 0));
    writer_.WriteAttribute(p + u"weight", static_cast<std::int32_t>(ok ? font.GetWeight() : 0));
    writer_.WriteAttribute(p + u"underline", Flag(ok && font.GetUnderlined()));
    writer_.WriteAttribute(p + u"name", ok ? ToU16String(font.GetFaceName()) : std::u16string());
}

void vxDocXmlOutputVisitor::WriteDisplayProperties(const vxDisplayProperties& s, int k)
{
    // A style that overrides nothing writes nothing, except in all-properties mode, where the kind
    // alone decides what follows.
    if (!gAllPropertiesMode && !s.HasAnyOf(kAllDisplayProperties))
        return;
    // The two tests work in layers: group decides whether an element is opened, and should decides
    // on each attribute within it. A new attribute needs its bit in the element's group as well,
    // or it is not written when it is the only override.
    auto should = [&](int bit) { return ShouldWriteProperty(s, k, B(bit)); };
    auto group = [&](vxPropertySet set) { return ShouldWriteProperty(s, k, set); };

    if (group(B(P::kFillColourBit) | B(P::kFillStyleBit) | B(P::kTransparencyBit))) {
        writer_.StartElement(u"fill_properties");
        if (should(P::kFillColourBit))
            WriteColour(s.GetFillColour(k), u"color");
        if (should(P::kFillStyleBit))
            writer_.WriteAttribute(u"style", s.GetFillStyle(k));
        writer_.EndElement();
    }
    if (group(P::kLineGroup)) {
        writer_.StartElement(u"line_properties");
        if (should(P::kLineColourBit))
            WriteColour(s.GetLineColour(k), u"color");
        if (should(P::kLineStyleBit))
            writer_.WriteAttribute(u"style", s.GetLineStyle(k));
        if (should(P::kLineWidthBit))
            writer_.WriteAttribute(u"width", s.GetLineWidth(k));
        writer_.EndElement();
    }
    if (group(P::kArrowsGroup)) {
        writer_.StartElement(u"arrow_properties");
        if (should(P::kArrowPlacementBit))
            writer_.WriteAttribute(u"arrow_placement", s.GetArrowPlacement(k));
        if (should(P::kShowArrowheadsBit))
            writer_.WriteAttribute(u"show_arrowheads", Flag(s.GetShowArrowheads(k)));
        writer_.EndElement();
    }
    if (group(P::kPointGroup)) {
        writer_.StartElement(u"point_properties");
        if (should(P::kPointColourBit))
            WriteColour(s.GetPointColour(k), u"color");
        if (should(P::kPointSizeBit))
            writer_.WriteAttribute(u"size", s.GetPointSize(k));
        writer_.EndElement();
    }
    if (group(P::kTextGroup)) {
        writer_.StartElement(u"text_properties");
        if (should(P::kTextColourBit))
            WriteColour(s.GetTextColour(k), u"color");
        if (should(P::kTextFontBit))
            WriteFont(s.GetTextFont(k), u"");
        writer_.EndElement();
    }
    // This element carries a single property, so one bit test stands for both the group and the
    // attribute.
    if (should(P::kVisibleBit)) {
        writer_.StartElement(u"visible_properties");
        writer_.WriteAttribute(u"visible", Flag(s.GetVisible(k)));
        writer_.EndElement();
    }
    if (group(P::kMiscGroup)) {
        writer_.StartElement(u"misc_properties");
        if (should(P::kLineEquationStyleBit)) {
            // Only styles 0 and 1 have a word in the format. Another value writes no attribute,
            // though the surrounding element still appears.
            const std::int32_t style = s.GetLineEquationStyle(k);
            if (style == 0)
                writer_.WriteAttribute(u"line_eq_style", u"homogeneous");
            else if (style == 1)
                writer_.WriteAttribute(u"line_eq_style", u"slope_intercept");
        }
        if (should(P::kPinnedBit))
            writer_.WriteAttribute(u"pinned", Flag(s.GetPinned(k)));
        if (should(P::kPermanentBit))
            writer_.WriteAttribute(u"permanent", Flag(s.GetPermanent(k)));
        if (should(P::kAngleDegreesBit))
            writer_.WriteAttribute(u"angle_degrees", s.GetAngleDegrees(k));
        if (should(P::kTransparencyBit))
            writer_.WriteAttribute(u"transparency", s.GetTransparency(k));
        if (should(P::kSmartboardBit))
            writer_.WriteAttribute(u"smartboard", Flag(s.GetSmartboard(k)));
        if (should(P::kTicCountBit))
            writer_.WriteAttribute(u"tic_count", s.GetTicCount(k));
        if (should(P::kHideSymbolBit))
            writer_.WriteAttribute(u"hide_symbol", Flag(s.GetHideSymbol(k)));
        if (should(P::kAngleCongruenceStyleBit))
            writer_.WriteAttribute(u"angle_congruence_style", s.GetAngleCongruenceStyle(k));
        writer_.EndElement();
    }
    if (group(P::kTraceGroup)) {
        writer_.StartElement(u"envelope_properties");
        // The same transparency bit is also tested under misc_properties, so a style for which
        // both groups hold carries the value in both elements.
        if (should(P::kTransparencyBit))
            writer_.WriteAttribute(u"transparency", s.GetTransparency(k));
        if (should(P::kHideDuringDragBit))
            writer_.WriteAttribute(u"hide_during_drag", Flag(s.GetHideDuringDrag(k)));
        writer_.EndElement();
    }
    if (group(P::kMathGroup)) {
        writer_.StartElement(u"math_properties");
        if (should(P::kAngleModeBit)) {
            const std::int32_t mode = s.GetAngleMode(k);
            // Modes are written as words, and a value outside 0 and 1 is left out rather than
            // given a wrong word. The precision type below follows the same rule.
            if (mode == 0 || mode == 1)
                writer_.WriteAttribute(u"angle_mode", mode == 1 ? u"degrees" : u"radians");
        }
        if (should(P::kPrecisionTypeBit)) {
            const std::int32_t type = s.GetPrecisionType(k);
            if (type == 0 || type == 1)
                writer_.WriteAttribute(u"precision_type", type == 1 ? u"decimal_places" : u"significant_figures");
        }
        if (should(P::kIvComplexityBit))
            writer_.WriteAttribute(u"iv_complexity", s.GetIvComplexity(k));
        if (should(P::kDecimalDigitsBit))
            writer_.WriteAttribute(u"decimal_digits", s.GetDecimalDigits(k));
        writer_.EndElement();
    }
    // Plot and table properties are tested on the style directly, so all-properties mode alone
    // does not bring them in: the style must hold them itself.
    if (s.HasAnyOf(B(P::kPlotPropertiesBit))) {
        const vxPlotProperties plot = s.GetPlotProperties(k);
        writer_.StartElement(u"plot_properties");
        WriteColour(plot.axesColour, u"axes_color");
        WriteColour(plot.axesFontColour, u"axes_font_color");
        writer_.WriteAttribute(u"axes_style", plot.axesStyle);
        writer_.WriteAttribute(u"axes_width", plot.axesWidth);
        writer_.WriteAttribute(u"title", plot.title);
        WriteColour(plot.titleColour, u"title_color");
        // The title font is left out when it is not set, while the axes font below is written even
        // then, with zeros.
        if (plot.titleFont.IsOk())
            WriteFont(plot.titleFont, u"title_font_");
        // Has to come before the layer loop: these are attributes of plot_properties, and none can
        // be added once a child element has started.
        WriteFont(plot.axesFont, u"");
        // Each layer is written with its index as id, including those left at their defaults.
        for (int i = 0; i < vxPlotProperties::PlotLayerCount; ++i) {
            writer_.StartElement(u"plot_layer_properties");
            writer_.WriteAttribute(u"id", static_cast<std::int32_t>(i));
            WriteColour(plot.GetLayerColour(i), u"layer_color");
            writer_.WriteAttribute(u"layer_style", static_cast<std::int32_t>(plot.GetLayerStyle(i)));
            writer_.WriteAttribute(u"layer_width", static_cast<std::int32_t>(plot.GetLayerWidth(i)));
            writer_.EndElement();
        }
        writer_.EndElement();
    }
    if (s.HasAnyOf(B(P::kTablePropertiesBit))) {
        const vxTableProperties table = s.GetTableProperties(k);
        writer_.StartElement(u"table_properties");
        WriteFont(table.font, u"");
        WriteColour(table.fontColour, u"table_font_color");
        writer_.WriteAttribute(u"show_labels", Flag(table.showLabels));
        writer_.WriteAttribute(u"horz_alignment", table.horizontalAlignment);
        writer_.WriteAttribute(u"vert_alignment", table.verticalAlignment);
        writer_.WriteAttribute(u"title", table.title);
        WriteColour(table.titleColour, u"title_color");
        if (table.titleFont.IsOk())
            WriteFont(table.titleFont, u"title_font_");
        writer_.EndElement();
    }
}

// WriteDisplayProperties does not call this, so an element for an item with axes must call it
// separately, while that element is still open.
void vxDocXmlOutputVisitor::WriteAxisProperties(const vxDisplayProperties& s, int k)
{
    if (!gAllPropertiesMode && !s.HasAnyOf(kAllDisplayProperties))
        return;
    if (!ShouldWriteProperty(s, k, P::kAxisGroup))
        return;
    writer_.StartElement(u"axis_properties");
    if (ShouldWriteProperty(s, k, B(P::kAxisUnitsBit))) {
        static const char16_t* const kUnits[] = {u"decimal", u"degrees", u"radians", u"radians3"};
        const std::int32_t units = s.GetAxisUnits(k);
        // The range check guards the table lookup: units 2 gives "radians", while 4 or -1 writes
        // no attribute.
        if (units >= 0 && units <= 3)
            writer_.WriteAttribute(u"units", kUnits[units]);
    }
    if (ShouldWriteProperty(s, k, B(P::kAxisSubdivisionsBit)))
        writer_.WriteAttribute(u"subdivisions", s.GetAxisSubdivisions(k));
    if (ShouldWriteProperty(s, k, B(P::kAxisLabelsBit)))
        writer_.WriteAttribute(u"labels", Flag(s.GetAxisLabels(k)));
    writer_.EndElement();
}
