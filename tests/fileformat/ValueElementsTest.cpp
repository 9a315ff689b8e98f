// The value constraint, annotation, relation and measurement elements: a
// figure holding one of each kind saved, opened and saved again gives the
// same text, with every constraint's value the same expression and every
// measurement's value back without evaluation; undo, redo and paste go
// through the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <typeindex>

#include "ValueElementsTestSupport.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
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
    "<vector_constraint ", "<distance_annotation ", "<radius_annotation ", "<coordinate_annotation ",
    "<direction_annotation ", "<vector_annotation ", "<angle_annotation ", "<midpoint_constraint ",
    "<perpendicular_bisector_constraint ", "<perpendicular ", "<perpendicular_annotation ", "<congruence_constraint ",
    "<congruence_annotation ", "<parallel_annotation ", "<distance_measure ", "<radius_measure ", "<area_measure ",
    "<perimeter_measure ", "<coordinate_measure ", "<direction_measure ", "<vector_measure ", "<angle_measure "};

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
    ASSERT_TRUE(vxFigureSnapshotIO::WritesWholeDocument(source));
    const std::string first = FileText(source);
    for (const char* element : kElements)
        EXPECT_GE(Count(first, element), 1u) << element;
    EXPECT_EQ(Count(first, "<direction_measure "), 2u);
    EXPECT_EQ(Count(first, "<child "), 3u);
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
    EXPECT_EQ(measurements, 10);
    EXPECT_GE(constraints, 6);
    target.UpdateNumericResults();
    const std::string second = FileText(target);
    EXPECT_TRUE(second == first) << "the second write differs";
    // From the second write on the text is the same byte for byte.
    vxDoc third;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(target, path, error)) << error;
    ASSERT_TRUE(vxDocIO::LoadDocument(third, path, true));
    third.SetTitle(source.GetTitle());
    third.UpdateNumericResults();
    EXPECT_TRUE(FileText(third) == second) << "the third write differs";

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

std::u16string SnapshotText(vxDoc& doc)
{
    std::u16string text;
    vxFigureSnapshotIO().Write(doc, text);
    return text;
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
        ASSERT_TRUE(vxFigureSnapshotIO::WritesWholeDocument(doc)) << kind.name;
        const std::u16string after = SnapshotText(doc);
        ASSERT_NE(after, before) << kind.name;
        ASSERT_TRUE(History(doc).Undo()) << kind.name;
        EXPECT_TRUE(SnapshotText(doc) == before) << kind.name;
        ASSERT_TRUE(History(doc).Redo()) << kind.name;
        ASSERT_TRUE(Settle(doc)) << kind.name;
        EXPECT_TRUE(SnapshotText(doc) == after) << kind.name;
    }
}
