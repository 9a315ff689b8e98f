// Mechanics inputs and measurements through the figure XML: a figure with
// every kind writes the same text again after it is read back, measured
// results come back without being computed again and equal what a fresh
// evaluation gives; each addition undoes and redoes to its snapshot; the
// elements' own rules (attribute order, missing positions, wrong parent
// counts, a result still pending) hold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include <unistd.h>

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "FigureTestSupport.h"
#include "FileFormatTestSupport.h"
#include "operations/MechanicsTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxDirection.h"
#include "items/vxLineSegment.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPoint.h"
#include "items/vxResizeableBox.h"
#include "items/vxSpringDamperActuator.h"
#include "engine/symgeom/SymVector.h"
#include "toolkit/WxText.h"

namespace {

using mech::WaitForResult;

// Each element of the names, whole, in order of the text.
std::vector<std::string> Elements(const std::u16string& text, const std::string& names)
{
    const std::string narrow = Narrow(text);
    const std::regex element("<(" + names + ")[ >][\\s\\S]*?</\\1>");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(narrow.begin(), narrow.end(), element); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

const std::string kMechanicsElements =
    "applied_force|applied_torque|mass|moment|spring_damper_actuator|velocity_acceleration|pin_reaction_measure|"
    "reaction_force_measure|resultant_acceleration|velocity_acceleration_measure";

using figsteps::Parts;

// A figure that the figure XML writes whole: two bars on four points with
// every mechanics input that needs no constraint, a pin reaction and a
// velocity measure. Each step is one undoable operation.
struct Figure {
    vxDoc doc;
    figsteps::MechanicsKinds kinds{doc};
    figsteps::Steps& steps = kinds.steps;
    vxItemShared& pin = kinds.pin;
    vxItemShared& motion = kinds.motion;

    void Build()
    {
        for (auto& [name, step] : steps) {
            step();
            ASSERT_FALSE(testing::Test::HasFatalFailure()) << name;
        }
    }
};

std::u16string Replace(std::u16string text, const std::u16string& from, const std::u16string& to)
{
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Saved and read back, every kind writes the same elements; the measured
// results are taken from the text, complete and not computed again.
TEST(MechanicsElements, EveryKindRoundTripsWithItsResults)
{
    Figure f;
    f.Build();
    const vxResult pinResult = WaitForResult(f.doc, f.pin);
    const vxResult velocity = WaitForResult(f.doc, f.motion, 0), acceleration = WaitForResult(f.doc, f.motion, 1);
    ASSERT_EQ(pinResult.status, vxResultComplete);
    ASSERT_EQ(velocity.status, vxResultComplete);
    ASSERT_EQ(acceleration.status, vxResultComplete);
    const std::u16string first = SnapshotText(f.doc);
    ASSERT_EQ(Elements(first, kMechanicsElements).size(), 9u);

    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, first));
    EXPECT_EQ(WithoutRequestIds(SnapshotText(target)), WithoutRequestIds(first));
    const auto pins = ItemsOf<vxPinReactionMeasure>(target);
    const auto motions = ItemsOf<vxVelocityAccelerationMeasure>(target);
    ASSERT_EQ(pins.size(), 1u);
    ASSERT_EQ(motions.size(), 1u);
    vxResult r0, r1, rp;
    pins[0]->GetCurrentResult(rp);
    motions[0]->GetCurrentResults(r0, r1);
    for (const auto& [name, got, want] : {std::tuple{"pin", rp, pinResult}, std::tuple{"velocity", r0, velocity},
                                          std::tuple{"acceleration", r1, acceleration}}) {
        EXPECT_EQ(got.status, vxResultComplete) << name;
        EXPECT_EQ(Narrow(got.GetLatestValue().GetExpression(0).ToText(15)),
                  Narrow(want.GetLatestValue().GetExpression(0).ToText(15)))
            << name;
    }
    EXPECT_FALSE(pins[0]->NeedsRecompute());
    EXPECT_FALSE(motions[0]->NeedsRecompute());
    target.UpdateSymbolicResults(false);
    EXPECT_EQ(pins[0]->GetUpdateCount(), 0);
    EXPECT_EQ(motions[0]->GetUpdateCount(), 0);
}

// Read in a new run (no value, no request the manager holds), each
// measurement is evaluated afresh and gives the value the file held.
TEST(MechanicsElements, AFreshEvaluationEqualsTheStoredResult)
{
    Figure f;
    f.Build();
    const vxResult pinResult = WaitForResult(f.doc, f.pin);
    const vxResult velocity = WaitForResult(f.doc, f.motion, 0), acceleration = WaitForResult(f.doc, f.motion, 1);
    std::u16string text = SnapshotText(f.doc);
    text = Replace(Replace(text, u"value_is_valid=\"1\"", u"value_is_valid=\"0\""), u"_is_valid=\"1\"",
                   u"_is_valid=\"0\"");
    text = ToU16String(wxString::FromUTF8(
        std::regex_replace(Narrow(text), std::regex(R"re((value[01]?_id)="[0-9]+")re"), "$1=\"-1\"")));
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::ReadText(fresh, text));
    const auto pins = ItemsOf<vxPinReactionMeasure>(fresh);
    const auto motions = ItemsOf<vxVelocityAccelerationMeasure>(fresh);
    ASSERT_EQ(pins.size(), 1u);
    ASSERT_EQ(motions.size(), 1u);
    const vxResult again[] = {WaitForResult(fresh, pins[0]), WaitForResult(fresh, motions[0], 0),
                              WaitForResult(fresh, motions[0], 1)};
    const vxResult* stored[] = {&pinResult, &velocity, &acceleration};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(again[i].status, vxResultComplete) << i;
        const SymExpression a = again[i].GetLatestValue().GetExpression(0),
                            b = stored[i]->GetLatestValue().GetExpression(0);
        EXPECT_EQ(Narrow(a.ToText(15)), Narrow(b.ToText(15))) << i;
    }
    EXPECT_GE(pins[0]->GetUpdateCount(), 1);
}

// Every position of the history comes back with the snapshot text it had.
TEST(MechanicsElements, EachAdditionUndoesAndRedoesToItsSnapshot)
{
    Figure f;
    ExpectStepsUndoAndRedoToTheirSnapshots(f.doc, f.steps);
}

// A spring with a damper writes the damper's and the spring's positions in
// that order and their three expressions, no actuator; two of them are
// found by their own ids.
TEST(MechanicsElements, SpringDamperActuatorPartsAndIds)
{
    Figure f;
    f.Build();
    const std::u16string text = SnapshotText(f.doc);
    const std::vector<std::string> springs = Elements(text, "spring_damper_actuator");
    ASSERT_EQ(springs.size(), 3u);
    const std::string head = springs[0].substr(0, springs[0].find('>'));
    EXPECT_TRUE(std::regex_search(head, std::regex(R"(attach_mode="\w+" damper_x="[^"]+" damper_y="[^"]+" )"
                                                   R"(spring_x="[^"]+" spring_y="[^"]+"$)")))
        << head;
    EXPECT_TRUE(std::regex_search(springs[0], std::regex("name=\"damper_coefficient\"[\\s\\S]*name=\"spring_constant\""
                                                         "[\\s\\S]*name=\"spring_length\"")));
    EXPECT_EQ(springs[0].find("actuator_"), std::string::npos);
    EXPECT_NE(springs[1].find("actuator_x"), std::string::npos);
    EXPECT_NE(springs[1].find("name=\"actuator_velocity\""), std::string::npos);

    // Moved parts come back where they were put.
    const auto made = ItemsOf<vxSpringDamperActuator>(f.doc);
    ASSERT_EQ(made.size(), 3u);
    made[1]->SetPartPoint(s_point(7.5, -1.25), vxSpringDamperActuator::kActuatorPart, false);
    made[1]->SetPartPoint(s_point(-3.0, 2.0), vxSpringDamperActuator::kSpringPart, false);
    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, SnapshotText(f.doc)));
    const auto read = ItemsOf<vxSpringDamperActuator>(target);
    ASSERT_EQ(read.size(), 3u);
    for (int part : {1, 2, 3}) {
        s_point a, b;
        made[1]->GetPartPoint(a, part, false);
        read[1]->GetPartPoint(b, part, false);
        EXPECT_NEAR(a.x.value, b.x.value, 1e-9) << part;
        EXPECT_NEAR(a.y.value, b.y.value, 1e-9) << part;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        vxSpringDamperActuatorParameters a, b;
        made[i]->GetParameters(a);
        read[i]->GetParameters(b);
        EXPECT_EQ(std::tuple(a.springPresent, a.damperPresent, a.actuatorPresent),
                  std::tuple(b.springPresent, b.damperPresent, b.actuatorPresent))
            << i;
        EXPECT_EQ(made[i]->GetParent(0).lock()->GetEngineObject()->GetName(),
                  read[i]->GetParent(0).lock()->GetEngineObject()->GetName())
            << i;
    }
}

// Reading the elements' own rules from small texts on the figure's points
// and bars.
TEST(MechanicsElements, PositionsParentCountsAndNames)
{
    Figure f;
    f.Build();
    const std::u16string text = SnapshotText(f.doc);
    const std::string narrow = Narrow(text);
    // The ids of p and of the bar as the text gives them.
    const std::string pin = Elements(text, "pin_reaction_measure")[0];
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pin, m, std::regex(R"re(<parent id="(\d+)"/>\s*<parent id="(\d+)"/>)re")));
    const std::string pid = m[1], barId = m[2];
    // The figure without its mechanics, the fixture's elements at its end.
    const std::string base = std::regex_replace(narrow, std::regex("<(" + kMechanicsElements + ")[ >][\\s\\S]*?</\\1>"), "");
    auto readWith = [&](const std::string& elements) {
        auto doc = std::make_unique<vxDoc>();
        std::string whole = base;
        whole.insert(whole.rfind("</document>"), elements);
        EXPECT_TRUE(vxDocIO::ReadText(*doc, ToU16String(wxString::FromUTF8(whole))));
        return doc;
    };
    const std::string force = "<applied_force id=\"90\" index=\"-1\" draw_index=\"-1\">"
                              "<parent id=\"" + pid + "\"/><symscalar name=\"value\" evaluate=\"1\">"
                              "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><cn>4</cn></math>]]>"
                              "</symscalar></applied_force>";
    // Without x the force keeps the place the item computes; with x the
    // read place is applied.
    {
        auto doc = readWith(force);
        const auto forces = ItemsOf<vxAppliedForce>(*doc);
        ASSERT_EQ(forces.size(), 1u);
        auto placed = readWith(std::regex_replace(force, std::regex("draw_index=\"-1\""),
                                                  "draw_index=\"-1\" x=\"5.5\" y=\"-6.0\""));
        const auto moved = ItemsOf<vxAppliedForce>(*placed);
        ASSERT_EQ(moved.size(), 1u);
        s_point a, b;
        forces[0]->GetAttachmentPoint(a, false);
        moved[0]->GetAttachmentPoint(b, false);
        EXPECT_NEAR(b.x.value, 5.5, 1e-9);
        EXPECT_NEAR(b.y.value, -6.0, 1e-9);
        EXPECT_FALSE(std::abs(a.x.value - 5.5) < 1e-9 && std::abs(a.y.value + 6.0) < 1e-9);
    }
    // A pin reaction with one parent, a spring with one: nothing.
    {
        auto doc = readWith("<pin_reaction_measure id=\"91\" type=\"0\"><parent id=\"" + pid +
                            "\"/></pin_reaction_measure><spring_damper_actuator id=\"92\"><parent id=\"" + pid +
                            "\"/></spring_damper_actuator>");
        EXPECT_TRUE(ItemsOf<vxPinReactionMeasure>(*doc).empty());
        EXPECT_TRUE(ItemsOf<vxSpringDamperActuator>(*doc).empty());
    }
    // "name1" empty: only result 0 takes its name from the file.
    {
        auto doc = readWith("<velocity_acceleration_measure id=\"93\" name0=\"vel\" name1=\"\" type=\"0\">"
                            "<parent id=\"" + barId + "\"/></velocity_acceleration_measure>");
        const auto motions = ItemsOf<vxVelocityAccelerationMeasure>(*doc);
        ASSERT_EQ(motions.size(), 1u);
        vxResult r0, r1;
        motions[0]->GetCurrentResults(r0, r1);
        EXPECT_EQ(Narrow(r0.GetName().GetText()), "vel");
        EXPECT_FALSE(r1.GetName().GetText().empty());
        EXPECT_NE(Narrow(r1.GetName().GetText()), "vel");
    }
}

namespace {

// A bar held by a distance and a direction: the motion input and the two
// measurements on constraints. The constraints' own elements are not read
// here; a target built alike stands in for them.
struct ConstrainedFigure {
    vxDoc doc;
    vxItemShared o, p, bar, distance, direction;

    explicit ConstrainedFigure(bool withMechanics)
    {
        o = Point(doc, 0, 0), p = Point(doc, 2, 0.5);
        bar = Segment(doc, o, p);
        distance = doc.AddDistanceConstraint(o, p, Scalar(2.0)).lock();
        direction = doc.AddDirectionConstraint(bar, vxDirection::kDirection, Scalar(0.25)).lock();
        if (!withMechanics)
            return;
        EXPECT_FALSE(doc.AddMass(p, Scalar(1.0)).expired());
        EXPECT_FALSE(doc.AddVelocityAcceleration(distance, Scalar(1.0), Scalar(0.0)).expired());
        EXPECT_FALSE(doc.AddReactionForceMeasure(distance, 1, nullptr, nullptr, false).expired());
        EXPECT_FALSE(doc.AddResultantAcceleration(direction, 1, nullptr, nullptr, false).expired());
    }

    std::vector<vxItemShared> Base() const { return {o, p, bar, distance, direction}; }

    // The item text and the id each base item got in it.
    std::u16string Write(std::vector<std::uint32_t>& ids)
    {
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream unicode(memory, false);
            wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
            vxDocXmlOutputVisitor visitor(&doc, writer, false, false);
            visitor.WriteItems();
            for (const vxItemShared& item : Base())
                ids.push_back(visitor.ItemId(item));
            unicode.Flush();
        }
        return Utf16(MemoryBytes(memory));
    }
};

} // namespace

TEST(MechanicsElements, InputsAndMeasurementsOnConstraints)
{
    ConstrainedFigure source(true);
    std::vector<std::uint32_t> ids;
    const std::u16string text = source.Write(ids);
    const std::string narrow = Narrow(text);
    // The resultant acceleration among the measurements, before the
    // mechanics outputs that hold the reaction force.
    const std::size_t measurements = narrow.find("*** measurements ***"), outputs = narrow.find("*** mechanics outputs");
    const std::size_t resultant = narrow.find("<resultant_acceleration "), reaction = narrow.find("<reaction_force_measure ");
    ASSERT_NE(resultant, std::string::npos);
    ASSERT_NE(reaction, std::string::npos);
    EXPECT_LT(measurements, resultant);
    EXPECT_LT(resultant, outputs);
    EXPECT_LT(outputs, reaction);

    const std::vector<std::string> elements = Elements(text, kMechanicsElements);
    ASSERT_EQ(elements.size(), 4u);
    std::string joined;
    for (const std::string& e : elements)
        joined += e;
    ConstrainedFigure target(false);
    vxDocXmlParser parser(&target.doc, false);
    const std::vector<vxItemShared> base = target.Base();
    for (std::size_t i = 0; i < base.size(); ++i)
        parser.RegisterItem(ToU16String(wxString::Format("%u", ids[i])), base[i], -1);
    ASSERT_TRUE(parser.ParseText(ToU16String(wxString::FromUTF8("<vx><document>" + joined + "</document></vx>"))));
    EXPECT_EQ(ItemsOf<vxVelocityAcceleration>(target.doc).size(), 1u);
    EXPECT_EQ(ItemsOf<vxReactionForceMeasure>(target.doc).size(), 1u);
    EXPECT_EQ(ItemsOf<vxResultantAcceleration>(target.doc).size(), 1u);
    std::vector<std::uint32_t> again;
    const std::vector<std::string> written = Elements(target.Write(again), kMechanicsElements);
    ASSERT_EQ(written.size(), elements.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(WithoutRequestIds(ToU16String(wxString::FromUTF8(written[i]))),
                  WithoutRequestIds(ToU16String(wxString::FromUTF8(elements[i]))));
    // The motion without x and y is placed at (0, 0).
    std::string unplaced = std::regex_replace(joined, std::regex(R"re((<velocity_acceleration [^>]*) x="[^"]*" y="[^"]*")re"), "$1");
    ConstrainedFigure bare(false);
    vxDocXmlParser second(&bare.doc, false);
    for (std::size_t i = 0; i < base.size(); ++i)
        second.RegisterItem(ToU16String(wxString::Format("%u", ids[i])), bare.Base()[i], -1);
    ASSERT_TRUE(second.ParseText(ToU16String(wxString::FromUTF8("<vx><document>" + unplaced + "</document></vx>"))));
    const auto motions = ItemsOf<vxVelocityAcceleration>(bare.doc);
    ASSERT_EQ(motions.size(), 1u);
    s_point at;
    motions[0]->GetAttachmentPoint(at, false);
    EXPECT_EQ(at.x.value, 0.0);
    EXPECT_EQ(at.y.value, 0.0);
}

// A copy pastes into an empty document with its results as they were, and
// into one with geometry of its own with the results kept but marked for
// evaluation again.
TEST(MechanicsElements, APasteKeepsTheResultsAndMarksThemWhenMerged)
{
    Figure f;
    f.Build();
    WaitForResult(f.doc, f.pin);
    f.doc.SelectAll();
    f.doc.SelectionChanged();
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));
    for (const bool merged : {false, true}) {
        vxDoc target;
        if (merged)
            Point(target, 10, 10);
        wxString message;
        ASSERT_TRUE(vxDocIO::PasteFromClipboard(target, data, message, true)) << message;
        const auto pins = ItemsOf<vxPinReactionMeasure>(target);
        ASSERT_EQ(pins.size(), 1u) << merged;
        EXPECT_EQ(ItemsOf<vxSpringDamperActuator>(target).size(), 3u) << merged;
        vxResult r;
        pins[0]->GetCurrentResult(r);
        EXPECT_EQ(r.status, vxResultComplete) << merged;
        EXPECT_EQ(pins[0]->NeedsRecompute(), merged) << merged;
    }
}
