// Figures read back by undo and redo keep what later edits rely on: the
// names the engine hands out next, and the numbers the next class takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "DocOpsTestSupport.h"
#include "engine/graph/gobject.h"
#include "fileformat/vxDocIO.h"
#include "operations/vxItemManagers.h"
#include "items/vxCircle.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using ops::History;

std::set<std::u16string> NamesOfObjects(vxDoc& doc)
{
    std::set<std::u16string> names;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (!o->IsRemoved() && !o->GetName().empty())
            EXPECT_TRUE(names.insert(o->GetName()).second) << "two objects of one name";
    });
    return names;
}

// Points and segments read back under their written names; whatever is made
// after the read takes a name none of them has.
TEST(ReadBack, ObjectsMadeAfterAReadTakeNamesNoObjectHas)
{
    struct Case {
        const char* what;
        int deleted;  // which of the first three points goes
    };
    for (const Case c : {Case{"first of three deleted", 0}, Case{"middle one deleted", 1}}) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        std::vector<vxItemShared> points;
        for (int i = 0; i < 4; ++i)
            points.push_back(ops::AddPoint(doc, i, i * i));
        ops::AddSegment(doc, points[2], points[3]);
        standin::SelectOnly(doc, {points[static_cast<std::size_t>(c.deleted)]});
        doc.DeleteSelection();
        ASSERT_TRUE(History(doc).Undo());
        ASSERT_TRUE(History(doc).Redo());
        const std::set<std::u16string> before = NamesOfObjects(doc);
        const vxItemShared p = ops::AddPoint(doc, 7, 7), q = ops::AddPoint(doc, 8, 9);
        ops::AddSegment(doc, p, q);
        const std::set<std::u16string> after = NamesOfObjects(doc);
        EXPECT_EQ(after.size(), before.size() + 3);
    }
}

// The class made after an undo takes the number after the classes left.
TEST(ReadBack, TheNextParallelClassNumbersOnFromTheClassesRead)
{
    vxDoc doc;
    std::vector<vxItemShared> l;
    for (int i = 0; i < 6; ++i)
        l.push_back(ops::AddSegment(doc, ops::AddPoint(doc, i * 4.0, 0),
                                    ops::AddPoint(doc, i * 4.0 + std::cos(0.3 * i), std::sin(0.3 * i) + 1)));
    auto parallel = [&](int i, int j) {
        return std::dynamic_pointer_cast<vxParallelConstraint>(
            doc.AddParallelConstraint(l[static_cast<std::size_t>(i)], l[static_cast<std::size_t>(j)], false).lock());
    };
    ASSERT_EQ(parallel(0, 1)->GetGroupNumber(), 1);
    ASSERT_EQ(parallel(2, 3)->GetGroupNumber(), 2);
    ASSERT_TRUE(History(doc).Undo());
    // The read made new items.
    l.clear();
    for (const auto& segment : standin::AllOf<vxLineSegment>(doc))
        l.push_back(segment);
    std::sort(l.begin(), l.end(), [](const vxItemShared& a, const vxItemShared& b) {
        return a->GetEngineObject()->GetName() < b->GetEngineObject()->GetName();
    });
    ASSERT_EQ(l.size(), 6u);
    const auto made = parallel(4, 5);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetGroupNumber(), 2);
}

// Every segment by name with its start and end, sorted.
std::vector<std::u16string> SegmentEnds(vxDoc& doc)
{
    std::vector<std::u16string> out;
    for (const auto& segment : standin::AllOf<vxLineSegment>(doc))
        out.push_back(segment->GetEngineObject()->GetName() + u" " + segment->GetFirstVertex()->GetName() + u" " +
                      segment->GetSecondVertex()->GetName());
    std::sort(out.begin(), out.end());
    return out;
}

// Two segments on one line through a shared end, made parallel: no point
// lies off the line to tell their senses apart, so neither is turned round,
// and the figure read back by undo and redo keeps every start and end.
TEST(ReadBack, CollinearSegmentsMadeParallelKeepTheirStartsAndEnds)
{
    struct Case {
        const char* what;
        double angle;   // of the common line
        bool opposite;  // the second segment runs back towards the shared end
    };
    for (const Case c : {Case{"same sense, slanted", 0.7, false}, Case{"opposite sense, slanted", 0.7, true},
                         Case{"same sense, steep", 2.3, false}, Case{"opposite sense, steep", 2.3, true},
                         Case{"same sense, level", 0.0, false}, Case{"opposite sense, level", 0.0, true}}) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        const double ux = std::cos(c.angle), uy = std::sin(c.angle);
        const vxItemShared e = ops::AddPoint(doc, 0.3 - 1.7 * ux, -0.4 - 1.7 * uy);
        const vxItemShared d = ops::AddPoint(doc, 0.3, -0.4);
        const vxItemShared f = ops::AddPoint(doc, 0.3 + 2.9 * ux, -0.4 + 2.9 * uy);
        const vxItemShared first = ops::AddSegment(doc, e, d);
        const vxItemShared second = c.opposite ? ops::AddSegment(doc, f, d) : ops::AddSegment(doc, d, f);
        const std::vector<std::u16string> drawn = SegmentEnds(doc);
        ASSERT_FALSE(doc.AddParallelConstraint(first, second, false).expired());
        EXPECT_EQ(SegmentEnds(doc), drawn);
        ops::AddPoint(doc, 5, 5);
        ASSERT_TRUE(History(doc).Undo());
        EXPECT_EQ(SegmentEnds(doc), drawn) << "undone";
        ASSERT_TRUE(History(doc).Undo());
        EXPECT_EQ(SegmentEnds(doc), drawn) << "undone before the parallel";
        ASSERT_TRUE(History(doc).Redo());
        EXPECT_EQ(SegmentEnds(doc), drawn) << "redone";
    }
}

// The image of a polygon takes its source's name with a prime; the read
// gives it back (an unnamed polygon reads as before, unnamed).
TEST(ReadBack, APolygonImageKeepsItsName)
{
    vxDoc doc;
    const vxItemShared c = ops::AddPoint(doc, 0, 0);
    std::vector<SCGObject> vertices;
    for (int i = 0; i < 3; ++i)
        vertices.push_back(ops::AddPoint(doc, 2 + i, i * i)->GetEngineObject());
    const vxItemShared polygon = doc.AddPolygonFromVertices(vertices, {}).lock();
    ASSERT_TRUE(polygon);
    {
        vxDocUndo undo(&doc, "Transform");
        vxDocResolveConstraints hold(&doc);
        ASSERT_FALSE(doc.AddRotation({polygon}, c, vxValue::ConstructFromText(u"1/2", 0)).expired());
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    auto names = [&] {
        std::multiset<std::u16string> out;
        for (const auto& p : standin::AllOf<vxPolygon>(doc))
            out.insert(p->GetEngineObject()->GetName());
        return out;
    };
    const std::multiset<std::u16string> made = names();
    ASSERT_EQ(made.size(), 2u);
    ASSERT_EQ(made.count(u""), 1u);
    ops::AddPoint(doc, 9, 9);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(names(), made);
}

// A point turned about two centres has two images: each takes a name of its
// own, and both come back by those names.
TEST(ReadBack, TwoImagesOfOnePointAreNamedApart)
{
    vxDoc doc;
    const vxItemShared p = ops::AddPoint(doc, 2, 0);
    for (double x : {0.0, 5.0}) {
        const vxItemShared centre = ops::AddPoint(doc, x, 1);
        vxDocUndo undo(&doc, "Transform");
        vxDocResolveConstraints hold(&doc);
        ASSERT_FALSE(doc.AddRotation({p}, centre, vxValue::ConstructFromText(u"1/3", 0)).expired());
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    const std::set<std::u16string> names = NamesOfObjects(doc);
    EXPECT_EQ(names.count(u"A'"), 1u);
    EXPECT_EQ(names.count(u"A''"), 1u);
    ops::AddPoint(doc, 9, 9);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(NamesOfObjects(doc), names);
}

// A value item beside another of the same quantity (a radius measured on one
// of two equal circles and annotated on the other; a distance fixed one way
// and annotated the other), made in either order, both come back as they
// were: the read makes each, it does not answer the first for the second.
TEST(ReadBack, AValueItemBesideAnotherOfTheSameQuantityComesBack)
{
    using Make = std::function<void(vxDoc&, const vxItemShared&, const vxItemShared&, const vxItemShared&,
                                    const vxItemShared&)>;
    struct Case {
        const char* what;
        Make first, second;
    };
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const MUIObjectHandle label = MUIStringHandleFromText(u"v");
    const Make measureRadius = [&](vxDoc& d, auto&, auto&, auto& circle, auto&) {
        d.AddCircleRadiusMeasure(circle, 0, nullptr, &settings, true);
    };
    const Make annotateRadius = [&](vxDoc& d, auto&, auto&, auto&, auto& twin) {
        d.AddCircleRadiusAnnotation(twin, label);
    };
    const Make fixDistance = [&](vxDoc& d, auto& a, auto& b, auto&, auto&) { ops::AddDistance(d, b, a); };
    const Make annotateDistance = [&](vxDoc& d, auto& a, auto& b, auto&, auto&) {
        d.AddDistanceAnnotation(a, b, label);
    };
    const Case cases[] = {{"radius measured, then annotated", measureRadius, annotateRadius},
                          {"radius annotated, then measured", annotateRadius, measureRadius},
                          {"distance annotated, then fixed", annotateDistance, fixDistance}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4);
        // Two circles of one centre and rim point: each has an item.
        const vxItemShared circle = ops::AddCircle(doc, a, b), twin = ops::AddCircle(doc, a, b);
        ASSERT_TRUE(circle && twin);
        const int steps = History(doc).GetCount();
        c.first(doc, a, b, circle, twin);
        c.second(doc, a, b, circle, twin);
        ASSERT_EQ(History(doc).GetCount(), steps + 2);
        const std::string both = CanonicalDump(doc);
        ops::AddPoint(doc, 9, 9);
        ASSERT_TRUE(History(doc).Undo());
        EXPECT_EQ(CanonicalDump(doc), both);
    }
}

// A rotation of two points keeps its other pair when one source is deleted;
// read back, it is still there, with the pair of the deleted one listed.
TEST(ReadBack, ATransformationWithOnePairGoneComesBack)
{
    vxDoc doc;
    vxItemShared c = ops::AddPoint(doc, 0, 0), p = ops::AddPoint(doc, 2, 0), q = ops::AddPoint(doc, 0, 3);
    {
        vxDocUndo undo(&doc, "Transform");
        vxDocResolveConstraints hold(&doc);
        ASSERT_FALSE(doc.AddRotation({p, q}, c, vxValue::ConstructFromText(u"1/2", 0)).expired());
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    standin::SelectOnly(doc, {p});
    // Only the document holds the deleted point.
    c.reset(), p.reset(), q.reset();
    doc.DeleteSelection();
    auto rotations = [&] {
        std::string out;
        for (const auto& t : standin::AllOf<vxRotation>(doc)) {
            const TransformedChildList &sources = t->GetSources(), &images = t->GetImages();
            out += "rotation " + std::to_string(sources.size()) + " " + std::to_string(images.size());
            for (std::size_t i = 0; i < sources.size() && i < images.size(); ++i)
                out += " [" + standin::NameOf(sources[i].item) + " -> " + standin::NameOf(images[i].item) + "]";
            out += "\n";
        }
        return out;
    };
    const std::string kept = rotations(), dump = CanonicalDump(doc);
    ASSERT_NE(kept, "");
    ops::AddPoint(doc, 9, 9);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(rotations(), kept);
    EXPECT_EQ(CanonicalDump(doc), dump);
}

// A circle about A through J, with K on it, touching the segment GH: the
// circle has two solutions, both centres on the same side of JK, so the
// side test cannot tell them apart. A figure read with A at either stands
// solved as written; it does not jump to the other.
TEST(ReadBack, ACircleThroughTwoPointsTouchingALineStaysOnTheRootItWasOn)
{
    struct Case {
        const char* what;
        double x, y;  // A, one of the two centres
    };
    for (const Case c : {Case{"first root", 6.0873606196, 0.8505996804},
                         Case{"second root", 4.9778071514, -0.6462914589}}) {
        SCOPED_TRACE(c.what);
        char a[160];
        std::snprintf(a, sizeof a, R"(<point name="A" id="1" index="0" x="%.10f" y="%.10f" draw_index="0"/>)", c.x, c.y);
        const std::string text = std::string(R"(<?xml version="1.0" encoding="UTF-16"?>)") +
                                 R"(<vx app="Pentaline" version="3.0.35"><document name="" id="0" type="geometry" title="">)" +
                                 a +
                                 R"(<point name="J" id="2" index="1" x="9.6802963643" y="-8.9575124933" draw_index="1"/>)"
                                 R"(<point name="K" id="3" index="2" x="-4.3417045060" y="1.4361355743" draw_index="2"/>)"
                                 R"(<point name="G" id="4" index="3" x="10.1620781533" y="-8.7726776611" draw_index="3"/>)"
                                 R"(<point name="H" id="5" index="4" x="6.2510695227" y="-10.5719394727" draw_index="4"/>)"
                                 R"(<circle id="6" index="5" draw_index="5" center="1" radius="2" name="C0"/>)"
                                 R"(<line_segment id="7" index="6" pt1="4" pt2="5" draw_index="6" name="L0"/>)"
                                 R"(<incidence id="8" draw_index="7" index="7" point="3" curve="6"/>)"
                                 R"(<tangency id="9" draw_index="8" index="8" object1="6" object2="7" point="0"/>)"
                                 R"(<variables></variables></document></vx>)";
        vxDoc doc;
        ASSERT_TRUE(vxDocIO::ReadText(doc, std::u16string(text.begin(), text.end())));
        doc.UpdateResults(false);
        SCGObject centre;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (!o->IsRemoved() && o->GetName() == u"A")
                centre = o;
        });
        ASSERT_TRUE(centre.Get() != nullptr);
        EXPECT_NEAR(centre->as_point().x.value, c.x, 1e-7);
        EXPECT_NEAR(centre->as_point().y.value, c.y, 1e-7);
    }
}

// A circle about a fixed centre made to touch, from inside, a fixed circle
// whose centre lies within it: it holds the other (radius d + r), it does
// not come out with a radius below 0, and the figure read back by undo and
// redo keeps its rim point where it was.
TEST(ReadBack, ACircleHoldingTheCircleItTouchesKeepsItsRadius)
{
    vxDoc doc;
    auto fixed = [&](double x, double y) {
        const vxItemShared p = ops::AddPoint(doc, x, y);
        const SymExpression at(SymPoint(SymScalar::ConstructInt(static_cast<int>(x)), SymScalar::ConstructInt(static_cast<int>(y))));
        EXPECT_FALSE(doc.AddCoordinateConstraint(p, vxValue::ConstructExpression(at, 0)).expired());
        return p;
    };
    const vxItemShared inner = ops::AddCircle(doc, fixed(2, 0), fixed(2, 3));
    const vxItemShared rim = ops::AddPoint(doc, 13.1, 0.4);
    const vxItemShared outer = ops::AddCircle(doc, fixed(6, 0), rim);
    ASSERT_FALSE(doc.AddTangency(outer, inner, {}).expired());
    auto radius = [&] {
        const auto circles = standin::AllOf<vxCircle>(doc);
        double largest = 0;
        for (const auto& c : circles)
            largest = std::max(largest, c->GetEngineObject()->as_circle().radius.value);
        return largest;
    };
    auto rimAt = [&] {
        s_point at;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (!o->IsRemoved() && o->GetName() == rim->GetEngineObject()->GetName())
                at = o->as_point();
        });
        return at;
    };
    EXPECT_NEAR(radius(), 7.0, 1e-9);
    const s_point drawn = rimAt();
    EXPECT_NEAR(std::hypot(drawn.x.value - 6, drawn.y.value), 7.0, 1e-9);
    ops::AddPoint(doc, 9, 9);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_NEAR(radius(), 7.0, 1e-9);
    EXPECT_NEAR(rimAt().x.value, drawn.x.value, 1e-9);
    EXPECT_NEAR(rimAt().y.value, drawn.y.value, 1e-9);
}

} // namespace
