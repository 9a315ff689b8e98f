// The value constraint, annotation, relation and measurement elements: a
// figure holding one of each kind saved, opened and saved again gives the
// same text, with every constraint's value the same expression and every
// measurement's value back without evaluation; undo, redo and paste go
// through the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <map>
#include <set>
#include <typeindex>

#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDocXmlCommand.h"
#include <wx/dataobj.h>
#include <wx/docview.h>
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPerpendicular.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/nodes/SymScalar.h"

using namespace valuefig;

namespace {

// The value a measurement or constraint holds, in linear text.
std::u16string ValueText(const vxItemShared& item)
{
    vxResult r;
    item->GetResult(r);
    return ValueLinearText(r.GetLatestValue());
}

// The numeric value of form 0 of a value.
double Number(const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    if (e.GetKind() != SymExpressionKind::Scalar)
        return std::nan("");
    SymScalar s = e.AsSymScalar();
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

const char* const kElements[] = {
    "<distance_constraint ", "<radius_constraint ", "<coordinate_constraint ", "<direction_constraint ",
    "<vector_constraint ", "<angle_constraint ", "<parallel_constraint ", "<angle_bisector_constraint ", "<equation_constraint ", "<distance_annotation ", "<radius_annotation ", "<coordinate_annotation ",
    "<direction_annotation ", "<vector_annotation ", "<angle_annotation ", "<midpoint_constraint ",
    "<perpendicular_bisector_constraint ", "<perpendicular ", "<perpendicular_annotation ", "<congruence_constraint ",
    "<congruence_annotation ", "<parallel_annotation ", "<distance_measure ", "<radius_measure ", "<area_measure ",
    "<perimeter_measure ", "<coordinate_measure ", "<direction_measure ", "<vector_measure ", "<angle_measure ", "<equation_measure "};

std::map<std::type_index, std::vector<vxItemShared>> ByKind(vxDoc& doc)
{
    std::map<std::type_index, std::vector<vxItemShared>> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        out[std::type_index(typeid(*item))].push_back(item);
    return out;
}

} // namespace

TEST(ValueElements, EveryKindRoundTripsThroughAFile)
{
    vxDoc source;
    BuildFigure(source);
    source.UpdateNumericResults();
    ASSERT_TRUE(Settle(source));
    const std::string first = FileText(source);
    for (const char* element : kElements)
        EXPECT_GE(Count(first, element), 1u) << element;
    EXPECT_EQ(Count(first, "<direction_measure "), 2u);
    EXPECT_EQ(Count(first, "<child "), 6u);
    EXPECT_EQ(Count(first, "value_is_valid=\"0\""), 0u);

    const wxString path = wxString(testing::TempDir()) + "values.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(source, path, error)) << error;
    vxDoc target;
    ASSERT_TRUE(vxDocIO::LoadDocument(target, path, true));
    target.SetTitle(source.GetTitle());

    // Every measurement complete with the value it was saved with, none
    // evaluated.
    // Items of one kind keep their order; kinds read in later passes may
    // come later among the items of their category.
    const auto before = ByKind(source), after = ByKind(target);
    ASSERT_EQ(before.size(), after.size());
    int measurements = 0, constraints = 0;
    for (const auto& [kind, items] : before) {
        const auto found = after.find(kind);
        ASSERT_NE(found, after.end()) << kind.name();
        ASSERT_EQ(items.size(), found->second.size()) << kind.name();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const vxItemShared& was = items[i];
            const vxItemShared& is = found->second[i];
            if (auto* measure = dynamic_cast<vxItemSymbolicResult*>(is.get())) {
                ++measurements;
                EXPECT_EQ(measure->GetUpdateCount(), 0) << kind.name();
                EXPECT_FALSE(measure->NeedsSymbolicUpdate()) << kind.name();
                EXPECT_EQ(ValueText(is), ValueText(was)) << kind.name();
            } else if (is->GetCategory() == 7) {
                ++constraints;
                EXPECT_EQ(ValueText(is), ValueText(was)) << kind.name();
            }
        }
    }
    EXPECT_EQ(measurements, 11);
    EXPECT_GE(constraints, 6);
    // Opened and saved again, the figure gives the same text but for the
    // last digits of the point the solver places again on reading (the
    // slope-held end moves by about 1e-13 at each solve, though it holds
    // its slope exactly); the numbers are the doubles, not ten decimals.
    const std::string second = FileText(target);
    ExpectNearlySameText(second, first, "the second write", 1e-11);
    EXPECT_NE(Count(first, "x=\"52.236067977499"), 0u);
    vxDoc third;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(target, path, error)) << error;
    ASSERT_TRUE(vxDocIO::LoadDocument(third, path, true));
    third.SetTitle(source.GetTitle());
    ExpectNearlySameText(FileText(third), second, "the third write", 1e-11);

    // Independent of the file: each measurement evaluated afresh in the
    // opened figure equals what the file gave it, exactly and in number.
    std::map<const vxItem*, vxValue> read;
    for (const vxItemShared& item : target.GetItemSet()->priority.Items())
        if (dynamic_cast<vxItemSymbolicResult*>(item.get()) != nullptr) {
            vxResult r;
            item->GetResult(r);
            read[item.get()] = r.GetLatestValue();
        }
    target.UpdateSymbolicResults(true);
    ASSERT_TRUE(Settle(target));
    for (const vxItemShared& item : target.GetItemSet()->priority.Items()) {
        auto* measure = dynamic_cast<vxItemSymbolicResult*>(item.get());
        if (measure == nullptr)
            continue;
        vxResult r;
        item->GetResult(r);
        EXPECT_EQ(ValueLinearText(r.GetLatestValue()), ValueLinearText(read[item.get()])) << item->GetTypeName();
        const double was = Number(read[item.get()]), is = Number(r.GetLatestValue());
        if (!std::isnan(was) || !std::isnan(is)) {
            EXPECT_NEAR(is, was, 1e-9 * (1 + std::fabs(was))) << item->GetTypeName();
        }
        if (measure->GetMeasurementType() == 0) {
            EXPECT_GE(measure->GetUpdateCount(), 1) << item->GetTypeName();
        }
    }

    // Every point where it was.
    const auto p = ItemsOf<vxPoint>(source), q = ItemsOf<vxPoint>(target);
    ASSERT_EQ(p.size(), q.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        s_point a, b;
        p[i]->GetPosition(a);
        q[i]->GetPosition(b);
        EXPECT_NEAR(a.x.value, b.x.value, 1e-9) << i;
        EXPECT_NEAR(a.y.value, b.y.value, 1e-9) << i;
    }
}

namespace {

vxDocXmlCommandProcessor& History(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

// The objects every kind below is added to.
struct Base {
    vxItemShared a, b, m, circle, l0, l1, l2, l3, vector, s0, s1, s2;
};

Base MakeBase(vxDoc& doc)
{
    vxDocUndo undo(&doc, "Base");
    Base base;
    base.a = Point(doc, 1, 1);
    base.b = Point(doc, 4, 5);
    base.m = Point(doc, 2, 4);
    base.circle = Circle(doc, 10, 1, 2);
    base.l0 = Segment(doc, 20, 1, 24, 1);
    base.l1 = Segment(doc, 20, 0, 23, 4);
    base.l2 = Segment(doc, 30, 1, 34, 2);
    base.l3 = Segment(doc, 31, -1, 32, 4);
    base.vector = Vector(doc, 40, 1, 42, 2);
    base.s0 = Segment(doc, 50, 1, 53, 1);
    base.s1 = Segment(doc, 50, 3, 52, 5);
    base.s2 = Segment(doc, 50, 7, 51, 10);
    doc.Modify(true);
    undo.Commit();
    return base;
}


struct KindCase {
    const char* name;
    std::function<vxItemWeak(vxDoc&, const Base&)> add;
};

const KindCase kKinds[] = {
    {"distance constraint", [](vxDoc& d, const Base& b) { return d.AddDistanceConstraint(b.a, b.b, Text(u"5")); }},
    {"radius constraint", [](vxDoc& d, const Base& b) { return d.AddCircleRadiusConstraint(b.circle, Text(u"3")); }},
    {"coordinate constraint", [](vxDoc& d, const Base& b) { return d.AddCoordinateConstraint(b.m, Pair(u"2", u"3")); }},
    {"direction constraint",
     [](vxDoc& d, const Base& b) { return d.AddDirectionConstraint(b.l1, 1, Text(u"pi/3")); }},
    {"slope constraint", [](vxDoc& d, const Base& b) { return d.AddDirectionConstraint(b.l2, 0, Text(u"1/2")); }},
    {"vector constraint",
     [](vxDoc& d, const Base& b) { return d.AddCoefficientConstraint(b.vector, Pair(u"1", u"1")); }},
    {"angle constraint",
     [](vxDoc& d, const Base& b) { return d.AddAngleConstraint(ktAngleQuadrant(true, false), b.l0, b.l1, Text(u"1")); }},
    {"angle bisector constraint",
     [](vxDoc& d, const Base& b) {
         return d.AddAngleBisectorConstraint(b.s0, b.s1, b.s2, ktAngleQuadrant(true, true));
     }},
    {"equation constraint",
     [](vxDoc& d, const Base& b) { return d.AddEquationConstraint(b.circle, 1, Text(u"(x-10)^2+(y-1)^2=4")); }},
    {"parallel constraint",
     [](vxDoc& d, const Base& b) { return d.AddParallelConstraints(b.s0, b.s1, b.s2, false); }},
    {"distance annotation",
     [](vxDoc& d, const Base& b) { return d.AddDistanceAnnotation(b.a, b.b, Label(u"d")); }},
    {"radius annotation", [](vxDoc& d, const Base& b) { return d.AddCircleRadiusAnnotation(b.circle, Label(u"r")); }},
    {"coordinate annotation", [](vxDoc& d, const Base& b) { return d.AddCoordinateAnnotation(b.m, Label(u"M")); }},
    {"direction annotation",
     [](vxDoc& d, const Base& b) { return d.AddDirectionAnnotation(b.l1, 0, Label(u"k")); }},
    {"vector annotation", [](vxDoc& d, const Base& b) { return d.AddCoefficientAnnotation(b.vector, Label(u"v")); }},
    {"angle annotation",
     [](vxDoc& d, const Base& b) { return d.AddAngleAnnotation(ktAngleQuadrant(true, true), b.l0, b.l1, Label(u"a")); }},
    {"midpoint constraint", [](vxDoc& d, const Base& b) { return d.AddMidpointConstraint(b.a, b.b, b.m); }},
    {"bisector constraint",
     [](vxDoc& d, const Base& b) { return d.AddPerpendicularBisectorConstraint(b.a, b.b, b.l2); }},
    {"perpendicular", [](vxDoc& d, const Base& b) { return d.AddPerpendicularConstraint(b.l2, b.l3); }},
    {"perpendicular annotation", [](vxDoc& d, const Base& b) { return d.AddPerpendicularAnnotation(b.l0, b.l1); }},
    {"congruence", [](vxDoc& d, const Base& b) { return d.AddCongruenceConstraints(b.s0, b.s1, b.s2, false); }},
    {"congruence annotation", [](vxDoc& d, const Base& b) { return d.AddCongruenceAnnotation(b.s0); }},
    {"parallel annotation", [](vxDoc& d, const Base& b) { return d.AddParallelAnnotation(b.l3); }},
    {"distance measure",
     [](vxDoc& d, const Base& b) { return d.AddDistanceMeasure(b.a, b.b, 0, nullptr, nullptr, false); }},
    {"real distance measure",
     [](vxDoc& d, const Base& b) { return d.AddDistanceMeasure(b.a, b.m, 1, nullptr, nullptr, false); }},
    {"radius measure",
     [](vxDoc& d, const Base& b) { return d.AddCircleRadiusMeasure(b.circle, 0, nullptr, nullptr, false); }},
    {"area measure", [](vxDoc& d, const Base& b) { return d.AddAreaMeasure(b.circle, 0, nullptr, nullptr, false); }},
    {"perimeter measure",
     [](vxDoc& d, const Base& b) { return d.AddPerimeterMeasure(b.circle, 0, nullptr, nullptr, false); }},
    {"coordinate measure",
     [](vxDoc& d, const Base& b) { return d.AddCoordinateMeasure(b.m, 0, nullptr, nullptr, false); }},
    {"direction measure",
     [](vxDoc& d, const Base& b) { return d.AddDirectionMeasure(b.l1, 1, 0, nullptr, nullptr, false); }},
    {"slope measure",
     [](vxDoc& d, const Base& b) { return d.AddDirectionMeasure(b.l2, 0, 0, nullptr, nullptr, false); }},
    {"vector measure",
     [](vxDoc& d, const Base& b) { return d.AddCoefficientMeasure(b.vector, 0, nullptr, nullptr, false); }},
    {"equation measure",
     [](vxDoc& d, const Base& b) { return d.AddEquationMeasure(b.circle, 1, 0, nullptr, nullptr, false); }},
    {"angle measure",
     [](vxDoc& d, const Base& b) {
         return d.AddAngleMeasure(ktAngleQuadrant(false, true), b.l0, b.l1, 0, nullptr, nullptr, false);
     }},
};

} // namespace

// Each kind added, undone and redone: every position gives back the text it
// had, through the figure XML.
TEST(ValueElements, EachKindUndoesAndRedoesToTheSameText)
{
    for (const KindCase& kind : kKinds) {
        vxDoc doc;
        const Base base = MakeBase(doc);
        ASSERT_TRUE(Settle(doc));
        const std::u16string before = SnapshotText(doc);
        ASSERT_FALSE(kind.add(doc, base).expired()) << kind.name;
        ASSERT_TRUE(Settle(doc)) << kind.name;
        const std::u16string after = SnapshotText(doc);
        ASSERT_NE(after, before) << kind.name;
        // The read figure is solved again, which may move a point in its
        // last bits (the snapshot holds the very doubles).
        ASSERT_TRUE(History(doc).Undo()) << kind.name;
        ExpectNearlySameText(SnapshotText(doc), before, std::string(kind.name) + " undone", 1e-12);
        ASSERT_TRUE(History(doc).Redo()) << kind.name;
        ASSERT_TRUE(Settle(doc)) << kind.name;
        ExpectNearlySameText(SnapshotText(doc), after, std::string(kind.name) + " redone", 1e-12);
    }
}

namespace {

// Holds every evaluation before its first pass until released.
class EvaluationGate {
public:
    EvaluationGate() { vxBackgroundEvaluate::SetPassHook(&EvaluationGate::Hook, this); }
    ~EvaluationGate()
    {
        Release();
        JoinStoppedEvaluations();
        vxBackgroundEvaluate::SetPassHook(nullptr, nullptr);
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    static void Hook(void* context, std::int32_t, int)
    {
        auto* gate = static_cast<EvaluationGate*>(context);
        std::unique_lock<std::mutex> guard(gate->lock_);
        gate->changed_.wait(guard, [gate] { return gate->released_; });
    }
    std::mutex lock_;
    std::condition_variable changed_;
    bool released_ = false;
};

} // namespace

// A measurement still being evaluated is written with its request id and no
// value. Read back in the same run once the result has arrived, it takes the
// result without evaluation; read into another document (a new run) it is
// evaluated afresh.
TEST(ValueElements, APendingMeasurementTakesItsArrivedResult)
{
    vxDoc doc;
    const Base base = MakeBase(doc);
    std::u16string pending;
    std::shared_ptr<vxDistanceMeasure> measure;
    {
        EvaluationGate gate;
        measure = std::dynamic_pointer_cast<vxDistanceMeasure>(
            doc.AddDistanceMeasure(base.a, base.b, 0, nullptr, nullptr, false).lock());
        ASSERT_TRUE(measure);
        doc.UpdateSymbolicResults(false);
        pending = SnapshotText(doc);
        gate.Release();
    }
    const std::string text = ToWxString(pending).utf8_string();
    EXPECT_EQ(Count(text, "value_is_valid=\"0\""), 1u);
    EXPECT_EQ(Count(text, "<symscalar name=\"value\""), 0u);
    ASSERT_TRUE(Settle(doc));
    vxResult arrived;
    measure->GetCurrentResult(arrived);
    ASSERT_EQ(arrived.status, vxResultComplete);
    ASSERT_NE(text.find("value_id=\"" + std::to_string(arrived.requestId) + "\""), std::string::npos);

    // The same run: the document still holds the result of that request.
    const std::string bytes = Bytes(pending);
    ASSERT_TRUE(doc.RestoreSnapshot(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const auto restored = ItemsOf<vxDistanceMeasure>(doc);
    ASSERT_EQ(restored.size(), 1u);
    vxResult r;
    restored[0]->GetCurrentResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    EXPECT_EQ(restored[0]->GetUpdateCount(), 0);
    EXPECT_FALSE(restored[0]->NeedsSymbolicUpdate());
    EXPECT_EQ(ValueLinearText(r.GetLatestValue()), ValueLinearText(arrived.GetLatestValue()));

    // A new run knows no such request: evaluated afresh, to the same value.
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::ReadText(fresh, pending));
    const auto anew = ItemsOf<vxDistanceMeasure>(fresh);
    ASSERT_EQ(anew.size(), 1u);
    EXPECT_TRUE(anew[0]->NeedsSymbolicUpdate());
    ASSERT_TRUE(Settle(fresh));
    anew[0]->GetCurrentResult(r);
    EXPECT_EQ(ValueLinearText(r.GetLatestValue()), ValueLinearText(arrived.GetLatestValue()));
}

// A measurement's worker still in its passes when the document goes, the
// measurement is undone or the figure is restored: its outcome goes nowhere,
// and the document goes on (a redo evaluates the measurement again).
TEST(ValueElements, AWorkerOutlivingItsMeasurementOrDocumentPostsIntoNothing)
{
    enum Action { Close, Undo, Restore };
    const struct {
        const char* name;
        Action action;
    } cases[] = {{"document closed", Close}, {"measurement undone", Undo}, {"figure restored", Restore}};
    for (const auto& c : cases) {
        auto doc = std::make_unique<vxDoc>();
        const Base base = MakeBase(*doc);
        ASSERT_TRUE(Settle(*doc)) << c.name;
        const std::string before = Bytes(SnapshotText(*doc));
        {
            EvaluationGate gate;
            ASSERT_FALSE(doc->AddDistanceMeasure(base.a, base.b, 0, nullptr, nullptr, false).expired()) << c.name;
            doc->UpdateSymbolicResults(false);
            ASSERT_EQ(ItemsOf<vxDistanceMeasure>(*doc).size(), 1u) << c.name;
            if (c.action == Close)
                doc.reset();
            else if (c.action == Undo)
                ASSERT_TRUE(History(*doc).Undo()) << c.name;
            else
                ASSERT_TRUE(doc->RestoreSnapshot(reinterpret_cast<const std::uint8_t*>(before.data()), before.size()))
                    << c.name;
            gate.Release();
        }
        if (!doc)
            continue;
        ASSERT_TRUE(Settle(*doc)) << c.name;
        EXPECT_TRUE(ItemsOf<vxDistanceMeasure>(*doc).empty()) << c.name;
        if (c.action == Undo) {
            ASSERT_TRUE(History(*doc).Redo()) << c.name;
            ASSERT_TRUE(Settle(*doc)) << c.name;
            const auto measures = ItemsOf<vxDistanceMeasure>(*doc);
            ASSERT_EQ(measures.size(), 1u) << c.name;
            vxResult r;
            measures[0]->GetCurrentResult(r);
            EXPECT_EQ(r.status, vxResultComplete) << c.name;
            EXPECT_TRUE(r.GetLatestValue().HasExpression()) << c.name;
        }
    }
}

// A paste into a figure that has geometry restores the value and still marks
// the measurement for evaluation; into an empty document it is taken as it is.
TEST(ValueElements, APasteIntoGeometryReevaluatesItsMeasurements)
{
    vxDoc source;
    BuildFigure(source);
    ASSERT_TRUE(Settle(source));
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(source, data));
    wxString message;

    vxDoc empty;
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(empty, data, message, true)) << message.utf8_string();
    EXPECT_EQ(empty.GetItemSet()->priority.Items().size(), source.GetItemSet()->priority.Items().size());
    vxDoc geometry;
    Point(geometry, 100, 100);
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(geometry, data, message, true)) << message.utf8_string();
    EXPECT_EQ(geometry.GetItemSet()->priority.Items().size(),
              source.GetItemSet()->priority.Items().size() + 2);  // the point and its label
    int measurements = 0;
    for (vxDoc* doc : {&empty, &geometry})
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            if (auto* measure = dynamic_cast<vxItemSymbolicResult*>(item.get()); measure && measure->GetMeasurementType() == 0) {
                ++measurements;
                vxResult r;
                measure->GetCurrentResult(r);
                EXPECT_EQ(r.status, vxResultComplete);
                EXPECT_EQ(measure->IsStale(), doc == &geometry);
            }
    EXPECT_EQ(measurements, 20);
}

namespace {

// Four points and two crossing segments (ids 5 and 6), a circle (id 9).
const std::u16string kLines =
    u"<point name=\"A\" id=\"1\" x=\"0\" y=\"0\"/><point name=\"B\" id=\"2\" x=\"4\" y=\"0\"/>"
    u"<point name=\"C\" id=\"3\" x=\"0\" y=\"-1\"/><point name=\"D\" id=\"4\" x=\"3\" y=\"3\"/>"
    u"<point name=\"E\" id=\"7\" x=\"10\" y=\"0\"/><point name=\"F\" id=\"8\" x=\"12\" y=\"0\"/>"
    u"<line_segment id=\"5\" pt1=\"1\" pt2=\"2\"/><line_segment id=\"6\" pt1=\"3\" pt2=\"4\"/>"
    u"<circle id=\"9\" center=\"7\" radius=\"8\"/>";

std::u16string Scalar(const char16_t* name, const char16_t* number)
{
    return std::u16string(u"<symscalar name=\"") + name +
           u"\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><cn type = 'integer'>" +
           number + u"</cn></math>]]></symscalar>";
}

ktAngleQuadrant QuadrantOf(const vxItemShared& item)
{
    auto* angle = dynamic_cast<vxAngle*>(item.get());
    return angle != nullptr ? angle->GetQuadrant() : ktAngleQuadrant(true, true);
}

} // namespace

// The quadrant attribute of angle annotations and measurements: bit 0 the
// first line's flag, bit 1 the second's; missing or malformed clears both.
TEST(ValueElements, QuadrantsReadAsTheirTwoFlags)
{
    struct Case {
        const char16_t* element;
        const char16_t* quadrant;  // null: no attribute
        bool first, second;
    } cases[] = {
        {u"angle_annotation", u"2", false, true}, {u"angle_annotation", nullptr, false, false},
        {u"angle_annotation", u"x", false, false}, {u"angle_measure", u"2", false, true},
        {u"angle_measure", u"3", true, true},      {u"angle_measure", u"1", true, false},
    };
    for (const Case& c : cases) {
        vxDoc doc;
        std::u16string element = std::u16string(u"<") + c.element + u" id=\"20\" type=\"1\"";
        if (c.quadrant != nullptr)
            element += std::u16string(u" quadrant=\"") + c.quadrant + u"\"";
        element += u"><parent id=\"5\"/><parent id=\"6\"/></" + std::u16string(c.element) + u">";
        ASSERT_TRUE(Paste(doc, Figure(kLines + element)));
        const auto angles = ItemsOf<vxAngle>(doc);
        ASSERT_EQ(angles.size(), 1u) << ToWxString(element).utf8_string();
        const ktAngleQuadrant q = QuadrantOf(angles[0]);
        EXPECT_EQ(q.first, c.first) << ToWxString(element).utf8_string();
        EXPECT_EQ(q.second, c.second) << ToWxString(element).utf8_string();
    }
}

// Fields of one element never reach the next of the same name: the second
// angle measurement has no radius of its own and no line signs, the second
// direction (no direction_type) is an angle, whatever came before.
TEST(ValueElements, EveryElementStartsFromFreshFields)
{
    vxDoc doc;
    ASSERT_TRUE(Paste(doc, Figure(kLines +
                                  u"<angle_measure id=\"20\" radius=\"2.5\" type=\"1\" quadrant=\"1\" "
                                  u"line0_side=\"positive\" line1_side=\"negative\"><parent id=\"5\"/><parent id=\"6\"/></angle_measure>"
                                  u"<angle_measure id=\"21\" quadrant=\"2\"><parent id=\"5\"/><parent id=\"6\"/></angle_measure>"
                                  u"<direction_measure id=\"22\" type=\"1\" direction_type=\"slope\"><parent id=\"5\"/></direction_measure>"
                                  u"<direction_measure id=\"23\" type=\"1\"><parent id=\"6\"/></direction_measure>")));
    const auto angles = ItemsOf<vxAngleMeasure>(doc);
    ASSERT_EQ(angles.size(), 2u);
    SCReal radius{0.0};
    EXPECT_TRUE(angles[0]->GetLabelRadius(radius));
    EXPECT_DOUBLE_EQ(radius.value, 2.5);
    EXPECT_EQ(angles[0]->GetLineSign(0), 1);
    EXPECT_EQ(angles[0]->GetLineSign(1), -1);
    EXPECT_EQ(angles[0]->GetMeasurementType(), 1);
    EXPECT_FALSE(angles[1]->GetLabelRadius(radius));
    EXPECT_EQ(angles[1]->GetLineSign(0), 0);
    EXPECT_EQ(angles[1]->GetMeasurementType(), 0);  // no "type": a fresh handler's 0
    const auto directions = ItemsOf<vxDirectionMeasure>(doc);
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[0]->GetDirectionKind(), vxDirection::kSlope);
    EXPECT_EQ(directions[1]->GetDirectionKind(), vxDirection::kDirection);
    vxResult r;
    directions[1]->GetCurrentResult(r);
    EXPECT_TRUE(r.GetLatestValue().GetIsAngle());
}

// What does not resolve makes nothing, and the read goes on: a distance with
// one or three parents, a perpendicular to an unknown line, a congruence of
// one member. Older coordinate forms and a missing label still read.
TEST(ValueElements, LenientReading)
{
    vxDoc doc;
    ASSERT_TRUE(Paste(
        doc, Figure(kLines +
                    u"<distance_constraint id=\"30\"><parent id=\"1\"/>" + Scalar(u"value", u"2") +
                    u"</distance_constraint>"
                    u"<distance_constraint id=\"31\"><parent id=\"1\"/><parent id=\"2\"/><parent id=\"3\"/>" +
                    Scalar(u"value", u"2") + u"</distance_constraint>"
                    u"<perpendicular id=\"32\" line1=\"5\" line2=\"77\"/>"
                    u"<congruence_constraint id=\"33\" index=\"4\"><child id=\"5\"/></congruence_constraint>"
                    u"<coordinate_constraint id=\"34\"><parent id=\"3\"/>" +
                    Scalar(u"value_x", u"1") + Scalar(u"value_y", u"2") +
                    u"</coordinate_constraint>"
                    u"<coordinate_measure id=\"35\" type=\"0\" value_x_is_valid=\"1\" value_y_is_valid=\"1\">"
                    u"<parent id=\"4\"/>" +
                    Scalar(u"value_x", u"7") + Scalar(u"value_y", u"8") +
                    u"</coordinate_measure>"
                    u"<radius_annotation id=\"36\"><parent id=\"9\"/></radius_annotation>"
                    u"<distance_annotation id=\"38\" attach_mode=\"constant_distance\"><parent id=\"77\"/><parent id=\"2\"/></distance_annotation>")));
    EXPECT_TRUE(ItemsOf<vxDistanceConstraint>(doc).empty());
    EXPECT_TRUE(ItemsOf<vxPerpendicularConstraint>(doc).empty());
    EXPECT_TRUE(ItemsOf<vxCongruenceConstraint>(doc).empty());
    EXPECT_TRUE(ItemsOf<vxDistanceAnnotation>(doc).empty());
    const auto coordinates = ItemsOf<vxCoordinateConstraint>(doc);
    ASSERT_EQ(coordinates.size(), 1u);
    EXPECT_EQ(ValueText(coordinates[0]), u"(1,2)");
    const auto measured = ItemsOf<vxCoordinateMeasure>(doc);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_FALSE(measured[0]->NeedsSymbolicUpdate());
    vxResult r;
    measured[0]->GetCurrentResult(r);
    EXPECT_EQ(r.GetLatestValue().GetExpression(0).GetKind(), SymExpressionKind::Point);
    const auto radii = ItemsOf<vxCircleRadiusAnnotation>(doc);
    ASSERT_EQ(radii.size(), 1u);
    EXPECT_TRUE(radii[0]->GetAnnotationObject()->IsEmpty());
    EXPECT_EQ(radii[0]->GetPlacementMode(), 1);
}

// Three congruence members are two pairs of one group, numbered by the
// element; the second mark without a style of its own keeps the default.
TEST(ValueElements, CongruenceGroupsKeepTheirNumber)
{
    vxDoc doc;
    ASSERT_TRUE(Paste(doc, Figure(kLines +
                                  u"<point name=\"G\" id=\"10\" x=\"0\" y=\"5\"/><point name=\"H\" id=\"11\" x=\"2\" y=\"7\"/>"
                                  u"<line_segment id=\"12\" pt1=\"10\" pt2=\"11\"/>"
                                  u"<congruence_constraint id=\"33\" index=\"4\"><child id=\"5\"/><child id=\"6\"/>"
                                  u"<child id=\"12\"/></congruence_constraint>"
                                  u"<line_segment id=\"13\" pt1=\"7\" pt2=\"10\"/><line_segment id=\"14\" pt1=\"8\" pt2=\"11\"/>"
                                  u"<congruence_annotation id=\"40\" parent=\"13\"><line_properties color=\"ff0000\"/></congruence_annotation>"
                                  u"<congruence_annotation id=\"41\" parent=\"14\"/>")));
    const auto groups = ItemsOf<vxCongruenceConstraint>(doc);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->GetGroupNumber(), 4);
    std::vector<SCGObject> links;
    groups[0]->CopyMembersTo(links, false);
    EXPECT_EQ(links.size(), 2u);
    const auto marks = ItemsOf<vxCongruenceAnnotation>(doc);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->GetDisplayProperties().GetLineColour(25), wxColour(255, 0, 0));
    EXPECT_FALSE(marks[1]->GetDisplayProperties().HasAnyOf(kAllDisplayProperties));
}

std::u16string Ascii16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Segments 1..n (ids 1..n, their points from 100 on) and, for each group,
// a group element of the kind listing its members under its number.
std::u16string GroupFigure(const char16_t* element, int segments,
                           const std::vector<std::pair<int, std::vector<int>>>& groups)
{
    std::u16string body;
    auto number = [](double v) { return Ascii16(std::to_string(v)); };
    for (int i = 1; i <= segments; ++i) {
        const std::u16string id = Ascii16(std::to_string(i)), p = Ascii16(std::to_string(100 + 2 * i)),
                             q = Ascii16(std::to_string(101 + 2 * i));
        body += u"<point id=\"" + p + u"\" x=\"" + number(3.0 * i) + u"\" y=\"0\"/>";
        body += u"<point id=\"" + q + u"\" x=\"" + number(3.0 * i + 1) + u"\" y=\"" + number(1 + 0.25 * i) + u"\"/>";
        body += u"<line_segment id=\"" + id + u"\" pt1=\"" + p + u"\" pt2=\"" + q + u"\"/>";
    }
    int id = 500;
    for (const auto& [index, members] : groups) {
        body += std::u16string(u"<") + element + u" id=\"" + Ascii16(std::to_string(id++)) + u"\" index=\"" +
                Ascii16(std::to_string(index)) + u"\">";
        for (const int m : members)
            body += u"<child id=\"" + Ascii16(std::to_string(m)) + u"\"/>";
        body += std::u16string(u"</") + element + u">";
    }
    return Figure(body);
}

// Number → member count of each class of the kind; every member in one class.
template <class Group>
std::map<int, std::size_t> ClassSizes(vxDoc& doc)
{
    std::map<int, std::size_t> sizes;
    std::set<const void*> seen;
    for (const auto& group : ItemsOf<Group>(doc)) {
        std::vector<SCGObject> members;
        group->GetMemberItems(members, false);
        for (const SCGObject& m : members)
            EXPECT_TRUE(seen.insert(m.Get()).second) << "a member of two classes";
        EXPECT_TRUE(sizes.emplace(group->GetGroupNumber(), members.size()).second)
            << "two classes numbered " << group->GetGroupNumber();
    }
    return sizes;
}

// A paste numbers the classes it brings after the target's own, in the
// order of their stored numbers; a read into an empty document keeps them.
template <class Group>
void CheckPastedClassNumbers(const char16_t* element)
{
    using Sizes = std::map<int, std::size_t>;
    // Stored 2 (four members) comes before stored 1 (three) in the text.
    const std::u16string brought = GroupFigure(element, 7, {{2, {4, 5, 6, 7}}, {1, {1, 2, 3}}});
    {
        vxDoc whole;
        ASSERT_TRUE(Paste(whole, brought));
        EXPECT_EQ(ClassSizes<Group>(whole), (Sizes{{1, 3}, {2, 4}}));
    }
    vxDoc target;
    ASSERT_TRUE(Paste(target, GroupFigure(element, 2, {{1, {1, 2}}})));
    ASSERT_EQ(ClassSizes<Group>(target), (Sizes{{1, 2}}));
    ASSERT_TRUE(Paste(target, brought));
    EXPECT_EQ(ClassSizes<Group>(target), (Sizes{{1, 2}, {2, 3}, {3, 4}}));
    ASSERT_TRUE(Paste(target, brought));
    EXPECT_EQ(ClassSizes<Group>(target), (Sizes{{1, 2}, {2, 3}, {3, 4}, {4, 3}, {5, 4}}));
}

TEST(ValueElements, PastedClassesNumberOnAfterTheTargetsClasses)
{
    {
        SCOPED_TRACE("parallel");
        CheckPastedClassNumbers<vxParallelConstraint>(u"parallel_constraint");
    }
    {
        SCOPED_TRACE("congruence");
        CheckPastedClassNumbers<vxCongruenceConstraint>(u"congruence_constraint");
    }
}

// A copy of a selection writes a measurement only with all its parents.
TEST(ValueElements, ASelectionCopyLeavesMeasurementsOfUnselectedObjects)
{
    vxDoc doc;
    const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 3, 4), c = Point(doc, 6, 0);
    const vxItemShared ab = doc.AddDistanceMeasure(a, b, 1, nullptr, nullptr, false).lock();
    const vxItemShared ac = doc.AddDistanceMeasure(a, c, 1, nullptr, nullptr, false).lock();
    doc.SetItemsSelected({a, b, ab, ac}, true, true);
    doc.SelectionChanged();
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(doc, data));
    const std::string text = ToWxString(Utf16(std::string(static_cast<const char*>(data.GetData()), data.GetSize()))).utf8_string();
    EXPECT_EQ(Count(text, "<distance_measure "), 1u);
}

namespace {

// A drawing view whose part of every text fails to read.
class FailingView : public wxView, public vxDocIOView {
public:
    void OnDraw(wxDC*) override {}
    void WriteXml(wxXmlOutputStream&, bool) override {}
    bool ReadXmlBuffer(const void*, std::size_t) override { return false; }
    bool ReadXmlFile(const wxString&) override { return false; }
};

} // namespace

// A text that fails after its parse (here a view refuses its part) leaves
// the page, applet and HTML settings as they were.
TEST(ValueElements, AFailedReadKeepsTheDocumentSettings)
{
    vxDoc doc;
    doc.GetAppletSettings().title = "kept";
    doc.GetHtmlSettings().title = "kept";
    // Left to the end of the run: a view leaving its document asks to save
    // it, and its last view closes it.
    auto* view = new FailingView;
    view->SetDocument(&doc);
    const std::string bytes = Bytes(Figure(
        u"<applet_settings applet_name=\"\" path=\"\" auto_scale=\"0\" width=\"10\" height=\"20\" title=\"new\" header=\"\" footer=\"\"/>"
        u"<html_settings name=\"\" path=\"\" title=\"new\" header=\"\" footer=\"\"/>"
        u"<page_settings paper_id=\"3\" paper_orientation=\"2\" paper_width=\"100\" paper_height=\"100\"/>"));
    const int orientation = doc.GetPageSetupData().GetPrintData().GetOrientation();
    EXPECT_FALSE(doc.RestoreSnapshot(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(doc.GetAppletSettings().title, "kept");
    EXPECT_EQ(doc.GetAppletSettings().width, 350);
    EXPECT_EQ(doc.GetHtmlSettings().title, "kept");
    EXPECT_EQ(doc.GetPageSetupData().GetPrintData().GetOrientation(), orientation);
}

// The kept fuzz input of these elements (the bytes after its first) reads
// into the items its figure allows.
TEST(ValueElements, TheKeptInputOfTheseElementsReads)
{
    std::ifstream in(std::string(PL_FUZZ_INPUTS) + "/value_elements", std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(input.size(), 1u);
    const std::string path = testing::TempDir() + "value_elements.xml";
    std::ofstream(path, std::ios::binary).write(input.data() + 1, static_cast<std::streamsize>(input.size() - 1));
    vxDoc doc;
    ASSERT_TRUE(vxDocIO::LoadDocument(doc, wxString(path), false));
    EXPECT_EQ(ItemsOf<vxDistanceConstraint>(doc).size(), 1u);
    EXPECT_EQ(ItemsOf<vxCoordinateConstraint>(doc).size(), 1u);
    EXPECT_EQ(ItemsOf<vxAngleAnnotation>(doc).size(), 1u);
    EXPECT_EQ(ItemsOf<vxCongruenceConstraint>(doc).size(), 1u);
    // Measurements of what a constraint or annotation already shows answer
    // those items.
    EXPECT_TRUE(ItemsOf<vxDistanceMeasure>(doc).empty());
    EXPECT_TRUE(ItemsOf<vxArcDistanceMeasure>(doc).empty());  // its arc is not in the figure
}

// An equation's label is at "X", "Y" ("x", "y" are not read); the older form
// takes its name from "name_x" and joins its two scalar parts into a vector.
TEST(ValueElements, EquationMeasurementsOldAndNew)
{
    vxDoc doc;
    ASSERT_TRUE(Paste(doc, Figure(kLines +
                                  u"<equation_measure id=\"50\" x=\"3\" y=\"4\" type=\"1\" part=\"1\"><parent id=\"9\"/></equation_measure>"
                                  u"<equation_measure id=\"51\" type=\"0\" name_x=\"eq\" value_x_is_valid=\"1\" value_y_is_valid=\"1\">"
                                  u"<parent id=\"5\"/>" +
                                  Scalar(u"value_x", u"2") + Scalar(u"value_y", u"3") + u"</equation_measure>")));
    const auto equations = ItemsOf<vxEquationMeasure>(doc);
    ASSERT_EQ(equations.size(), 2u);
    EXPECT_EQ(equations[0]->GetForm(), 1);
    EXPECT_EQ(equations[0]->GetMeasurementType(), 1);
    s_point p;
    equations[0]->GetAttachmentPointInMode(p, equations[0]->GetPlacementMode(), false);
    EXPECT_NE(p.x.value, 3.0);
    EXPECT_EQ(equations[1]->GetForm(), 0);
    EXPECT_EQ(equations[1]->GetOutputName().GetText(), u"eq");
    EXPECT_FALSE(equations[1]->NeedsSymbolicUpdate());
    vxResult r;
    equations[1]->GetCurrentResult(r);
    EXPECT_EQ(r.GetLatestValue().GetExpression(0).GetKind(), SymExpressionKind::Vector);
}
