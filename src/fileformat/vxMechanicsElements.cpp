// The elements of the mechanics: the inputs (pass 10: forces, torques,
// masses, moments, spring-damper-actuators, imposed motions), each read back
// through the document's own addition from its parents and values, and the
// measurements of mechanics results (pass 14, the resultant acceleration in
// pass 13 with the other measurements), which carry their current result so
// that a load, an undo or a paste hands it over without computing it again.
#include "document/vxDoc.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxSpringDamperActuator.h"

namespace {

// Writes the mechanics elements to the document's XML and rebuilds them from it. On the writing
// side a Visit in pass 0 hands the item to IncludeWithParents and returns; in the element's own
// pass it writes one element if ShouldWrite agrees. On the reading side StartElement takes the
// attributes and clears what the parser collected before, the child elements fill the parser, and
// EndElement asks the document to add the item, then places and registers it. Both sides meet only
// in the element, attribute and child names and in the part tables, so a name changed on one side
// must change on the other. RegisterMechanicsHandlers ties the element names to the reading side.
constexpr int kInputPass = 10;
constexpr int kMeasurementPass = 13;
constexpr int kOutputPass = 14;
// Runs parallel to kPartPrefix: index 1 is the damper in both, so its place is written as damper_x
// and damper_y. Reordering one table alone would give a part the coordinates of another.
constexpr int kParts[] = {vxSpringDamperActuator::kActuatorPart, vxSpringDamperActuator::kDamperPart,
                          vxSpringDamperActuator::kSpringPart};
// The loops over the parts run to a literal 3, and the reader's parts_ and partRead_ have three
// entries, so a further part has to be added in all of these places.
constexpr const char16_t* kPartPrefix[] = {u"actuator", u"damper", u"spring"};

// The label point of one part: the item places a part while its part
// selector names it.
s_point PartPosition(vxSpringDamperActuator& item, int part)
{
    // The selector belongs to the item and is only borrowed here. Leaving the function before it
    // is put back would leave the item pointing at a different part than before.
    const std::int32_t kept = item.partSelector;
    item.partSelector = part;
    const s_point p = vxDocXmlOutputVisitor::StoredPosition(item, item.GetPlacementMode());
    item.partSelector = kept;
    return p;
}

// Counterpart of PartPosition for reading: the same borrowing of the selector, so that placing
// several parts in a row leaves the item's own selection as it was.
void SetPartPosition(vxSpringDamperActuator& item, const s_point& p, int part)
{
    const std::int32_t kept = item.partSelector;
    item.partSelector = part;
    item.SetAttachmentPoint(p, vxDocXmlOutputVisitor::StoresWithoutLabelSize(item));  // as StoredPosition stores it
    item.partSelector = kept;
}

// The spring is the default case, so a new part needs its own case here before it is entered in
// kParts; otherwise it would be written whenever a spring is present.
bool PartPresent(const vxSpringDamperActuatorParameters& record, int part)
{
    switch (part) {
    case vxSpringDamperActuator::kActuatorPart: return record.actuatorPresent;
    case vxSpringDamperActuator::kDamperPart: return record.damperPresent;
    default: return record.springPresent;
    }
}

// Written as 1 or 0, which StoredResult::Read takes back as an integer; anything but 0 counts as
// valid there.
std::int32_t Flag(bool on) { return on ? 1 : 0; }

} // namespace

// ---- writing the inputs ----

namespace {

// applied_force, applied_torque, mass, moment: one parent and one value.
void WriteValueInput(vxDocXmlOutputVisitor& visitor, vxMechanicsValueInput& item, const vxItemWeak& self,
                     const char16_t* element, bool drawIndexLast)
{
    // Pass 0 writes no output for the item. The test stands before ShouldWrite because that call
    // asks about the element's own pass, and the element must not be opened in pass 0.
    if (visitor.GetPass() == 0)
        return visitor.IncludeWithParents(item, self);
    if (!visitor.ShouldWrite(kInputPass, self))
        return;
    wxXmlOutputStream& writer = visitor.GetWriter();
    writer.StartElement(element);
    writer.WriteAttribute(u"id", visitor.ItemId(self));
    writer.WriteAttribute(u"index", visitor.EngineIndex(self));
    // Only the place of draw_index in the tag differs: mass has it after x and y, the other three
    // before. The reader fetches attributes by name, so either order reads back the same.
    if (!drawIndexLast)
        writer.WriteAttribute(u"draw_index", visitor.DrawIndex(self));
    const s_point p = visitor.WriteAttachModeAndPosition(item);
    writer.WriteAttribute(u"x", p.x.value);
    writer.WriteAttribute(u"y", p.y.value);
    if (drawIndexLast)
        writer.WriteAttribute(u"draw_index", visitor.DrawIndex(self));
    // The parents are the first children, so every attribute has to be written by now: an XML
    // start tag takes no more attributes once the content has begun.
    visitor.WriteParents(item);
    // The child's name is what DXH_MechanicsValueInput asks the parser for in its EndElement.
    visitor.WriteValue(u"value", item.GetValue(), true);
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer.EndElement();
}

void WriteSpringDamperActuator(vxDocXmlOutputVisitor& visitor, vxSpringDamperActuator& item, const vxItemWeak& self)
{
    if (visitor.GetPass() == 0)
        return visitor.IncludeWithParents(item, self);
    if (!visitor.ShouldWrite(kInputPass, self))
        return;
    wxXmlOutputStream& writer = visitor.GetWriter();
    writer.StartElement(u"spring_damper_actuator");
    writer.WriteAttribute(u"id", visitor.ItemId(self));
    writer.WriteAttribute(u"index", visitor.EngineIndex(self));
    writer.WriteAttribute(u"draw_index", visitor.DrawIndex(self));
    vxSpringDamperActuatorParameters record;
    // The present flags of this record decide twice, first for the coordinates and then for the
    // expressions. An item with only a spring gets spring_x, spring_y, spring_constant and
    // spring_length and nothing of the other parts; the reader then sets and places just the
    // spring.
    item.GetParameters(record);
    visitor.WriteAttachMode(item);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!PartPresent(record, kParts[i]))
            continue;
        const s_point p = PartPosition(item, kParts[i]);
        writer.WriteAttribute(std::u16string(kPartPrefix[i]) + u"_x", p.x.value);
        writer.WriteAttribute(std::u16string(kPartPrefix[i]) + u"_y", p.y.value);
    }
    visitor.WriteParents(item);
    // The three actuator expressions are written together because the reader sets an actuator only
    // when it finds all three. The same holds for the two spring expressions below.
    if (record.actuatorPresent) {
        WriteSymScalar(writer, u"actuator_force", SymExpression(record.actuatorForce), true);
        WriteSymScalar(writer, u"actuator_distance", SymExpression(record.actuatorDistance), true);
        WriteSymScalar(writer, u"actuator_velocity", SymExpression(record.actuatorVelocity), true);
    }
    if (record.damperPresent)
        WriteSymScalar(writer, u"damper_coefficient", SymExpression(record.damperCoefficient), true);
    if (record.springPresent) {
        WriteSymScalar(writer, u"spring_constant", SymExpression(record.springConstant), true);
        WriteSymScalar(writer, u"spring_length", SymExpression(record.springLength), true);
    }
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer.EndElement();
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxAppliedForce& item, const vxItemWeak& self)
{
    WriteValueInput(*this, item, self, u"applied_force", false);
}
void vxDocXmlOutputVisitor::Visit(vxAppliedTorque& item, const vxItemWeak& self)
{
    WriteValueInput(*this, item, self, u"applied_torque", false);
}
void vxDocXmlOutputVisitor::Visit(vxMass& item, const vxItemWeak& self)
{
    WriteValueInput(*this, item, self, u"mass", true);
}
void vxDocXmlOutputVisitor::Visit(vxMoment& item, const vxItemWeak& self)
{
    WriteValueInput(*this, item, self, u"moment", false);
}
// Linear and rotational items share one element, and no attribute tells them apart: on reading,
// AddSpringDamperActuator gets only the two parents and the record.
void vxDocXmlOutputVisitor::Visit(vxSpringDamperActuatorLinear& item, const vxItemWeak& self)
{
    WriteSpringDamperActuator(*this, item, self);
}
void vxDocXmlOutputVisitor::Visit(vxSpringDamperActuatorRotational& item, const vxItemWeak& self)
{
    WriteSpringDamperActuator(*this, item, self);
}

void vxDocXmlOutputVisitor::Visit(vxVelocityAcceleration& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(kInputPass, self))
        return;
    writer_.StartElement(u"velocity_acceleration");
    writer_.WriteAttribute(u"id", ItemId(self));
    writer_.WriteAttribute(u"index", EngineIndex(self));
    writer_.WriteAttribute(u"draw_index", DrawIndex(self));
    const s_point p = WriteAttachModeAndPosition(item);
    writer_.WriteAttribute(u"x", p.x.value);
    writer_.WriteAttribute(u"y", p.y.value);
    WriteParents(item);
    SymExpression velocity, acceleration;
    // When the item gives no pair, both children are left out, but the element is still written
    // with its attributes, parents and display properties.
    if (item.GetVelocityAndAcceleration(velocity, acceleration)) {
        WriteSymScalar(writer_, u"velocity", velocity, true);
        WriteSymScalar(writer_, u"acceleration", acceleration, true);
    }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- writing the measurements ----

namespace {

// The shared head of a measurement element up to "type": id, name(s),
// attach mode and label position, draw index.
void WriteMeasurementHead(vxDocXmlOutputVisitor& visitor, vxMechanicsResultItem& item, const vxItemWeak& self,
                          std::initializer_list<std::pair<const char16_t*, std::u16string>> names)
{
    // The caller has already opened the element and may go on adding attributes afterwards, since
    // nothing here starts a child. The names come as a list because a single result has "name"
    // while a velocity and acceleration pair has "name0" and "name1".
    wxXmlOutputStream& writer = visitor.GetWriter();
    writer.WriteAttribute(u"id", visitor.ItemId(self));
    for (const auto& [key, text] : names)
        writer.WriteAttribute(key, text);
    const s_point p = visitor.WriteAttachModeAndPosition(item);
    writer.WriteAttribute(u"x", p.x.value);
    writer.WriteAttribute(u"y", p.y.value);
    writer.WriteAttribute(u"draw_index", visitor.DrawIndex(self));
    // The number matters to the reader, which keeps 1 and turns any other value into 0.
    writer.WriteAttribute(u"type", static_cast<std::int32_t>(item.GetValueType()));
}

void WriteMechanicsMeasure(vxDocXmlOutputVisitor& visitor, vxMechanicsMeasure& item, const vxItemWeak& self,
                           const char16_t* element, int pass)
{
    if (visitor.GetPass() == 0)
        return visitor.IncludeWithParents(item, self);
    if (!visitor.ShouldWrite(pass, self))
        return;
    wxXmlOutputStream& writer = visitor.GetWriter();
    writer.StartElement(element);
    WriteMeasurementHead(visitor, item, self, {{u"name", item.GetOutputName().GetText()}});
    vxResult result;
    item.GetCurrentResult(result);
    // The value is written only for a complete result, the request id in either case. A result
    // still open with id 7 gives value_is_valid 0, value_id 7 and no value child;
    // StoredResult::Restore can then ask the document for request 7.
    const bool complete = result.status == vxResultComplete;
    writer.WriteAttribute(u"value_is_valid", Flag(complete));
    writer.WriteAttribute(u"value_id", result.requestId);
    visitor.WriteParents(item);
    if (complete)
        visitor.WriteValue(u"value", result.GetLatestValue(), true);
    visitor.EndResultElement(item);
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxPinReactionMeasure& item, const vxItemWeak& self)
{
    WriteMechanicsMeasure(*this, item, self, u"pin_reaction_measure", kOutputPass);
}
void vxDocXmlOutputVisitor::Visit(vxReactionForceMeasure& item, const vxItemWeak& self)
{
    WriteMechanicsMeasure(*this, item, self, u"reaction_force_measure", kOutputPass);
}
void vxDocXmlOutputVisitor::Visit(vxResultantAcceleration& item, const vxItemWeak& self)
{
    WriteMechanicsMeasure(*this, item, self, u"resultant_acceleration", kMeasurementPass);
}

void vxDocXmlOutputVisitor::Visit(vxVelocityAccelerationMeasure& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeWithParents(item, self);
    if (!ShouldWrite(kOutputPass, self))
        return;
    // Both results are fetched before the element is opened, because the head already needs their
    // names.
    vxResult velocity, acceleration;
    item.GetCurrentResults(velocity, acceleration);
    writer_.StartElement(u"velocity_acceleration_measure");
    WriteMeasurementHead(*this, item, self,
                         {{u"name0", velocity.GetName().GetText()}, {u"name1", acceleration.GetName().GetText()}});
    // The two results are judged separately. With the velocity complete and the acceleration not,
    // value0_is_valid is 1, value1_is_valid is 0, and only the value0 child is written.
    const bool complete0 = velocity.status == vxResultComplete, complete1 = acceleration.status == vxResultComplete;
    writer_.WriteAttribute(u"value0_is_valid", Flag(complete0));
    writer_.WriteAttribute(u"value0_id", velocity.requestId);
    writer_.WriteAttribute(u"value1_is_valid", Flag(complete1));
    writer_.WriteAttribute(u"value1_id", acceleration.requestId);
    WriteParents(item);
    if (complete0)
        WriteValue(u"value0", velocity.GetLatestValue(), true);
    if (complete1)
        WriteValue(u"value1", acceleration.GetLatestValue(), true);
    EndResultElement(item);
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;


// What every mechanics handler keeps from its start to its end; the start
// sets all of it, so no element sees the previous element's values.
class DXH_MechanicsElement : public Handler {
public:
    using Handler::Handler;

protected:
    void StartCommon(XmlAttributeMap& a)
    {
        id_ = a.Get(u"id");
        index_ = ParseIndex(a.Get(u"index"));
        const std::u16string& x = a.Get(u"x");
        // The x attribute alone decides whether a position counts as given; a y without an x does
        // not.
        hasPosition_ = !x.empty();
        position_ = ParsePoint(x, a.Get(u"y"));
        ReadAttachMode(a);
        parser_->RegisterItem(u"", vxItemWeak(), -1);
        drawIndex_ = ParseIndex(a.Get(u"draw_index"));
        // The children arrive between the start and the end of the element, so clearing here makes
        // EndElement see this element's children only. A parent left over from the element before
        // would upset the exact count in Parents and the new item would not be made.
        parser_->ClearChildValues();
        parser_->ClearExpressions();
    }

    // The parents when exactly count were collected; empty otherwise.
    bool Parents(std::size_t count, std::vector<vxItemWeak>& out) const
    {
        if (parser_->CountChildValues(u"parent") != count)
            return false;
        // The order of the parents in the file is kept, since the two-parent additions receive
        // them by position. An id is not checked here: whatever FindItemById gives for it takes
        // its place in the list.
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(parser_->FindItemById(parser_->GetParentId(i)));
        return true;
    }

    // Display properties, the id and the draw place of what was made (the
    // id registered also for nothing, so that its users find nothing).
    void Finish(const vxItemWeak& item)
    {
        ApplyDisplayProperties(item, parser_->GetCurrentDisplayProperties());
        parser_->RegisterItem(id_, item, index_);
        parser_->RecordDrawIndex(drawIndex_, item);
    }

    // These last from StartElement to EndElement. One handler object serves every element of its
    // name, so a new field here must also be set in StartCommon, or it would carry over from the
    // previous element.
    std::u16string id_;
    std::int32_t index_ = -1, drawIndex_ = -1;
    s_point position_;
    // Asked only by the value inputs; the imposed motion and the measurements set position_ in any
    // case.
    bool hasPosition_ = false;
};

// One handler class reads all four elements. The kind is fixed when the handler is registered and
// picks the document's addition in EndElement.
enum class ValueInput { Force, Torque, Mass, Moment };

class DXH_MechanicsValueInput : public DXH_MechanicsElement {
public:
    DXH_MechanicsValueInput(vxDocXmlParser* parser, ValueInput kind) : DXH_MechanicsElement(parser), kind_(kind) {}

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ != nullptr)
            StartCommon(a);
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        // A missing parser gives a null document, so the one test of doc below covers both. It has
        // to stand before Parents, which uses the parser without a test of its own.
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        std::vector<vxItemWeak> parents;
        if (doc == nullptr || !Parents(1, parents))
            return;
        const vxValue value = parser_->GetValue(u"value");
        vxItemWeak item;
        switch (kind_) {
        case ValueInput::Force: item = doc->AddAppliedForce(parents[0], value); break;
        case ValueInput::Torque: item = doc->AddAppliedTorque(parents[0], value); break;
        case ValueInput::Mass: item = doc->AddMass(parents[0], value); break;
        case ValueInput::Moment: item = doc->AddMoment(parents[0], value); break;
        }
        ApplyAttachMode(item);
        // Without an x the item stays where the document's addition put it.
        if (hasPosition_)
            SetAttachmentPosition(item, position_);
        Finish(item);
    }

private:
    ValueInput kind_;
};

class DXH_SpringDamperActuator : public DXH_MechanicsElement {
public:
    using DXH_MechanicsElement::DXH_MechanicsElement;

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        // The writer gives this element no plain x and y, so position_ goes unused; the places
        // come from the prefixed pairs read below.
        StartCommon(a);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::u16string x = a.Get(std::u16string(kPartPrefix[i]) + u"_x");
            // All three entries are set for each element, also to false, so a part placed in the
            // previous element is not taken as placed in this one.
            partRead_[i] = !x.empty();
            parts_[i] = ParsePoint(x, a.Get(std::u16string(kPartPrefix[i]) + u"_y"));
        }
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        std::vector<vxItemWeak> parents;
        if (doc == nullptr || !Parents(2, parents))
            return;
        vxSpringDamperActuatorParameters record;
        SymScalar force, distance, velocity, coefficient, constant, length;
        // A part is set only when all its expressions are there. With actuator_force and
        // actuator_distance but no actuator_velocity the whole actuator is left out, while the
        // damper and the spring are still read on their own.
        if (Scalar(u"actuator_force", force) && Scalar(u"actuator_distance", distance) &&
            Scalar(u"actuator_velocity", velocity))
            record.SetActuator(force, distance, velocity, true);
        if (Scalar(u"damper_coefficient", coefficient))
            record.SetDamper(coefficient, true);
        if (Scalar(u"spring_constant", constant) && Scalar(u"spring_length", length))
            record.SetSpring(constant, length, true);
        const vxItemWeak item = doc->AddSpringDamperActuator(parents[0], parents[1], record);
        // The coordinates were stored by the item's placement mode, as PartPosition shows, so the
        // mode is put back before the parts are placed.
        ApplyAttachMode(item);
        // If the lock gives no element, the placing is skipped, but Finish still runs and
        // registers the id. The lock ends with this statement, before Finish works on the item.
        if (vxLockedItem<vxSpringDamperActuator> element{item})
            for (std::size_t i = 0; i < 3; ++i)
                if (partRead_[i])
                    SetPartPosition(*element.item, parts_[i], kParts[i]);
        Finish(item);
    }

private:
    // A part's expression counts only as a scalar: an unreadable or other
    // one leaves the part absent.
    bool Scalar(const char16_t* name, SymScalar& out) const
    {
        const SymExpression e = parser_->GetExpression(name);
        if (e.GetKind() != SymExpressionKind::Scalar)
            return false;
        out = e.AsSymScalar();
        // A scalar without content counts as absent too. By then out has already been overwritten,
        // so callers may use it only after true.
        return !out.IsNull();
    }

    // Indexed like kParts: entry 0 is the actuator, 1 the damper, 2 the spring.
    s_point parts_[3];
    bool partRead_[3] = {false, false, false};
};

class DXH_VelocityAcceleration : public DXH_MechanicsElement {
public:
    using DXH_MechanicsElement::DXH_MechanicsElement;

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ != nullptr)
            StartCommon(a);
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        std::vector<vxItemWeak> parents;
        if (doc == nullptr || !Parents(1, parents))
            return;
        vxValue velocity, acceleration;
        // Unlike the parts of a spring-damper-actuator, these expressions are not tested: the item
        // is added with whatever the parser returned for each of them.
        velocity.SetExpression(parser_->GetExpression(u"velocity"), 0);
        acceleration.SetExpression(parser_->GetExpression(u"acceleration"), 0);
        const vxItemWeak item = doc->AddVelocityAcceleration(parents[0], velocity, acceleration);
        ApplyAttachMode(item);
        // Always placed: without x and y at (0, 0).
        SetAttachmentPosition(item, position_);
        Finish(item);
    }
};

// The measurement value scheme: the result's validity and request id as
// written, and its value restored from the element or from the document's
// result manager.
struct StoredResult {
    std::int32_t valid = 0;
    // -1 means that there is no request, and Restore then looks nothing up; 0 would be looked up
    // like any other id.
    std::int32_t requestId = -1;

    void Read(XmlAttributeMap& a, const char16_t* validKey, const char16_t* idKey)
    {
        valid = vxParseInteger(a.Get(validKey), 0);
        requestId = vxParseInteger(a.Get(idKey), -1);
    }

    // The written value when valid, else the completed result of the
    // request; false (empty value) when neither is there.
    bool Restore(const vxDocXmlParser& parser, vxDoc& doc, const std::u16string& name, vxValue& out) const
    {
        // The flag alone is not enough, the value must also hold an expression. An element with
        // value_is_valid 1, value_id 7 and no usable value falls through to the lookup of request
        // 7.
        if (valid != 0) {
            out = parser.GetValue(name);
            if (out.HasExpression())
                return true;
        }
        if (requestId != -1) {
            const vxResult stored = doc.GetCompletedResult(requestId);
            if (stored.status == vxResultComplete && stored.GetLatestValue().HasExpression()) {
                out = stored.GetLatestValue();
                return true;
            }
        }
        // Needed because the first branch may have left a value without an expression in out.
        out = vxValue();
        return false;
    }
};

// Only the measurements with a single result are listed; the velocity and acceleration pair has
// two names and two stored results and so a handler of its own.
enum class MeasureKind { PinReaction, ReactionForce, ResultantAcceleration };

class DXH_MechanicsMeasurement : public DXH_MechanicsElement {
public:
    using DXH_MechanicsElement::DXH_MechanicsElement;

protected:
    void StartMeasurement(XmlAttributeMap& a)
    {
        StartCommon(a);
        // The document gets only 0 or 1 from here: a type of 2, for instance, is read as 0.
        type_ = vxParseInteger(a.Get(u"type"), 0) == 1 ? 1 : 0;
    }

    // The result settings read for the element (the defaults without), to
    // keep the given output name.
    vxResultSettings Settings(const std::u16string& name) const
    {
        vxResultSettings settings =
            parser_->WereResultSettingsRead() ? parser_->GetResultSettings() : vxResultSettings::ConstructDefault();
        // With an empty name both the name and keepRequestedName stay as the settings had them.
        if (!name.empty()) {
            settings.name = SCName::ConstructText(name);
            // A pasted or imported result whose name the target holds already
            // is named anew: two results of one name would read as one.
            settings.keepRequestedName = !parser_->IsMerging();
        }
        return settings;
    }

    void FinishMeasurement(const vxItemWeak& item)
    {
        ApplyAttachMode(item);
        // Set without asking hasPosition_, so a measurement written without x does not keep the
        // place its addition gave it.
        SetAttachmentPosition(item, position_);
        Finish(item);
    }

    std::int32_t type_ = 0;
};

class DXH_MechanicsMeasure : public DXH_MechanicsMeasurement {
public:
    DXH_MechanicsMeasure(vxDocXmlParser* parser, MeasureKind kind) : DXH_MechanicsMeasurement(parser), kind_(kind) {}

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        StartMeasurement(a);
        name_ = a.Get(u"name");
        result_.Read(a, u"value_is_valid", u"value_id");
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        std::vector<vxItemWeak> parents;
        // A pin reaction needs exactly two parents, the other kinds exactly one; with another
        // count no item is made.
        if (doc == nullptr || !Parents(kind_ == MeasureKind::PinReaction ? 2 : 1, parents))
            return;
        vxValue value;
        // A null pointer tells the addition that no earlier result was found. Otherwise it points
        // to the local above, which must therefore stay declared outside the switch and outlive
        // the call.
        const vxValue* initial = result_.Restore(*parser_, *doc, u"value", value) ? &value : nullptr;
        const vxResultSettings settings = Settings(name_);
        // The same state that makes Settings give up the requested name, so a paste reaches the
        // addition both through this flag and through the settings.
        const bool paste = parser_->IsMerging();
        vxItemWeak item;
        switch (kind_) {
        case MeasureKind::PinReaction:
            item = doc->AddPinReactionMeasure(parents[0], parents[1], type_, initial, &settings, paste);
            break;
        case MeasureKind::ReactionForce:
            item = doc->AddReactionForceMeasure(parents[0], type_, initial, &settings, paste);
            break;
        case MeasureKind::ResultantAcceleration:
            item = doc->AddResultantAcceleration(parents[0], type_, initial, &settings, paste);
            break;
        }
        FinishMeasurement(item);
    }

private:
    MeasureKind kind_;
    std::u16string name_;
    StoredResult result_;
};

class DXH_VelocityAccelerationMeasure : public DXH_MechanicsMeasurement {
public:
    using DXH_MechanicsMeasurement::DXH_MechanicsMeasurement;

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        StartMeasurement(a);
        name0_ = a.Get(u"name0");
        name1_ = a.Get(u"name1");
        result0_.Read(a, u"value0_is_valid", u"value0_id");
        result1_.Read(a, u"value1_is_valid", u"value1_id");
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        std::vector<vxItemWeak> parents;
        if (doc == nullptr || !Parents(1, parents))
            return;
        vxValue velocity, acceleration;
        // Each result is restored by its own flag and id, so one may come from the element, the
        // other from the document's results, or either may be missing and go on as null.
        const bool found0 = result0_.Restore(*parser_, *doc, u"value0", velocity);
        const bool found1 = result1_.Restore(*parser_, *doc, u"value1", acceleration);
        // Each call builds its own copy of the settings read for the element, so the two differ
        // only in what the name changes.
        const vxResultSettings settings0 = Settings(name0_), settings1 = Settings(name1_);
        // Velocity comes first throughout: value0, name0 and settings0 belong to it, as the writer
        // numbers them, and value1, name1 and settings1 to the acceleration.
        const vxItemWeak item = doc->AddVelocityAccelerationMeasure(
            parents[0], type_, found0 ? &velocity : nullptr, found1 ? &acceleration : nullptr, &settings0,
            &settings1, parser_->IsMerging());
        FinishMeasurement(item);
    }

private:
    std::u16string name0_, name1_;
    StoredResult result0_, result1_;
};

} // namespace

// The handlers are given the parser's plain address, so they must not be used after it is gone.
// The names registered here have to equal those the Visit methods pass to StartElement.
void RegisterMechanicsHandlers(vxDocXmlParser& parser)
{
    // Each name gets its own handler object with its kind fixed, so a "mass" element ends in
    // AddMass without its name being compared again.
    for (const auto& [name, kind] : {std::pair{u"applied_force", ValueInput::Force},
                                     std::pair{u"applied_torque", ValueInput::Torque},
                                     std::pair{u"mass", ValueInput::Mass}, std::pair{u"moment", ValueInput::Moment}})
        parser.RegisterHandler(name, std::make_shared<DXH_MechanicsValueInput>(&parser, kind));
    // These elements have a handler class to themselves, so no kind is passed along.
    RegisterDocHandler<DXH_SpringDamperActuator>(parser, u"spring_damper_actuator");
    RegisterDocHandler<DXH_VelocityAcceleration>(parser, u"velocity_acceleration");
    for (const auto& [name, kind] : {std::pair{u"pin_reaction_measure", MeasureKind::PinReaction},
                                     std::pair{u"reaction_force_measure", MeasureKind::ReactionForce},
                                     std::pair{u"resultant_acceleration", MeasureKind::ResultantAcceleration}})
        parser.RegisterHandler(name, std::make_shared<DXH_MechanicsMeasure>(&parser, kind));
    RegisterDocHandler<DXH_VelocityAccelerationMeasure>(parser, u"velocity_acceleration_measure");
}
