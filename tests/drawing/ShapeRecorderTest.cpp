// Filing shapes under parts and the queries on the filed parts.
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "drawing/shapes/ktShapeRecorder.h"

namespace {

// Files shapes under integer part keys in a ktShapeRecorder and checks what its queries answer
// about keys, shapes, bounds, hits and drawing. A recording runs from Start, which names the first
// part, through BeginPart, which files the set being drawn and switches to another key, to Stop,
// which files the last set. Queries read the filed sets, so the tests ask after Stop, apart from
// one check that shapes still being drawn are not seen. Key -1 is both an ordinary part and, in
// the hit tests and DrawPart, the word for all parts together.
const wxRect kAll(-1000, -1000, 3000, 3000);

TEST(ShapeRecorderTest, PartsBegunAgainKeepTheirShapesInDrawingOrder)
{
    ktShapeRecorder recorder;
    recorder.Start(-1);
    recorder.AddSolidRect(wxRect(0, 0, 2, 2));  // before any part: filed under -1
    recorder.BeginPart(1);
    recorder.AddSegment(0, 0, 10, 0, 1);
    recorder.BeginPart(2);
    recorder.AddCircle(50, 50, 5, 1);
    recorder.BeginPart(1);
    recorder.AddArc(60, 50, 50, 40, 50, 50, 1);
    EXPECT_EQ(recorder.GetPart(1)->GetShapes().size(), 1U) << "queries do not see the set still drawn";
    recorder.Stop();
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 1, 2}));
    const auto& part1 = recorder.GetPart(1)->GetShapes();
    ASSERT_EQ(part1.size(), 2U);
    // Part 1 was left for part 2 and begun again, so its second set is appended to the first: the
    // segment stays at index 0 and the arc follows at index 1.
    EXPECT_NE(dynamic_cast<ktShapeSet::Segment*>(part1[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ktShapeSet::Arc*>(part1[1].get()), nullptr);
    ASSERT_EQ(recorder.GetPart(2)->GetShapes().size(), 1U);
    EXPECT_NE(dynamic_cast<ktShapeSet::Circle*>(recorder.GetPart(2)->GetShapes()[0].get()), nullptr);
    EXPECT_EQ(recorder.GetCurrentPart(), 1) << "Stop keeps the current part";
    recorder.Start(5);
    EXPECT_TRUE(recorder.GetPartKeys().empty()) << "Start forgets the parts";
}

// Parts begun out of key order, more than a few of them, some begun again:
// every visit runs in ascending key order and each part answers with its
// own shapes, as a copy does.
TEST(ShapeRecorderTest, PartsBegunInAnyOrderAreVisitedInKeyOrder)
{
    ktShapeRecorder recorder;
    recorder.Start(9);
    // Seven different keys in nine steps: 3 and 9 come twice, and the first 9 repeats the key
    // given to Start. Key 3 is drawn at steps 1 and 6, so its part holds two segments at y = 300
    // that end at x = 2 and x = 7.
    const int order[] = {9, 3, 7, -1, 5, 1, 3, 12, 9};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        recorder.BeginPart(order[i]);
        // The segment's length tells which step drew it.
        recorder.AddSegment(0, 100 * order[i], 1 + static_cast<int>(i), 100 * order[i], 1);
    }
    recorder.Stop();
    const ktShapeRecorder copy = recorder;
    // The cast gives both pointers the same const type, without which the braced list has no
    // single element type to deduce.
    for (const ktShapeRecorder* r : {static_cast<const ktShapeRecorder*>(&recorder), &copy}) {
        std::vector<int> visited;
        r->ForEachPartKey([&](int key) { visited.push_back(key); });
        EXPECT_EQ(visited, (std::vector<int>{-1, 1, 3, 5, 7, 9, 12}));
        for (const int key : visited) {
            // The part as a set of its own steps' shapes, drawn in turn.
            ktShapeSet reference;
            for (std::size_t i = 0; i < std::size(order); ++i)
                if (order[i] == key)
                    reference.AddSegment(0, 100 * key, 1 + static_cast<int>(i), 100 * key, 1);
            const auto& shapes = r->GetPart(key)->GetShapes();
            ASSERT_EQ(shapes.size(), reference.GetShapes().size()) << key;
            for (std::size_t i = 0; i < shapes.size(); ++i)
                EXPECT_EQ(shapes[i]->GetBoundingRect(), reference.GetShapes()[i]->GetBoundingRect()) << key;
            EXPECT_EQ(r->GetPartBounds(key), reference.GetBoundingRect()) << key;
        }
        // 4 falls in a gap between filed keys and 13 lies past the largest, 12; a lookup that
        // stops at the nearest key would fail one of these.
        EXPECT_EQ(r->GetPart(4), nullptr);
        EXPECT_EQ(r->GetPart(13), nullptr);
        // The query covers y = 299 and 300. Each part lies at 100 times its key, so it meets part
        // 3, while the nearest others lie at 100 and 500.
        EXPECT_EQ(r->GetPartsHit(wxRect(0, 299, 2, 2)), (std::set<int>{3}));
    }
}

TEST(ShapeRecorderTest, IdleAndRepeatedBeginsChangeNothing)
{
    ktShapeRecorder recorder;
    // Before Start neither the key nor the segment is taken: the current part stays -1 and nothing
    // is left over for the recording that follows.
    recorder.BeginPart(4);
    recorder.AddSegment(0, 0, 1, 1, 1);
    EXPECT_EQ(recorder.GetCurrentPart(), -1);
    recorder.Start(3);
    recorder.AddSegment(0, 0, 1, 1, 1);
    // Beginning the part that is already current neither splits it nor drops its first segment,
    // hence two shapes under the one key.
    recorder.BeginPart(3);
    recorder.AddSegment(5, 5, 6, 6, 1);
    recorder.Stop();
    ASSERT_EQ(recorder.GetPartKeys(), (std::set<int>{3}));
    EXPECT_EQ(recorder.GetPart(3)->GetShapes().size(), 2U);
    recorder.AddSegment(0, 0, 1, 1, 1);  // idle: dropped
    EXPECT_EQ(recorder.GetPart(3)->GetShapes().size(), 2U);
}

TEST(ShapeRecorderTest, EmptyPartsAreFiledOnlyWhenLeftByAnotherPart)
{
    ktShapeRecorder recorder;
    recorder.Start(0);
    recorder.BeginPart(1);  // part 0 left without drawing: filed empty
    recorder.AddSegment(0, 0, 10, 0, 1);
    recorder.BeginPart(2);  // current at Stop without drawing: not filed
    recorder.Stop();
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{0, 1}));
    // Both rectangles are zero for different reasons: part 0 is filed without shapes, part 2 is
    // not filed at all. Bounds cannot tell the two apart, the key set can.
    EXPECT_EQ(recorder.GetPartBounds(0), wxRect(0, 0, 0, 0));
    EXPECT_EQ(recorder.GetPartBounds(2), wxRect(0, 0, 0, 0));
}

TEST(ShapeRecorderTest, KeyMinusOneIsItsOwnPartForBoundsButAllPartsForHits)
{
    ktShapeRecorder recorder;
    recorder.Start(-1);
    recorder.AddSolidRect(wxRect(0, 0, 10, 10));
    recorder.BeginPart(7);
    recorder.AddSolidCircle(200, 200, 20, 1);
    recorder.BeginPart(8);
    recorder.AddCircle(400, 400, 20, 1);
    recorder.Stop();
    EXPECT_EQ(recorder.GetPartBounds(-1), wxRect(0, 0, 10, 10));
    // The circle of part 8 ends at 400 + 20 + 1 = 421, its radius grown by the pen width, and the
    // rectangle of part -1 starts at 0, so the union is 421 wide and high.
    EXPECT_EQ(recorder.GetBounds(), wxRect(0, 0, 421, 421));
    const wxRect centre7(199, 199, 3, 3), centre8(399, 399, 3, 3), nowhere(100, 300, 3, 3);
    struct Case {
        wxRect query;
        int key;
        bool hit, outlineHit;
    };
    const Case cases[] = {
        {centre7, -1, true, true},    // -1: area tests over all parts, both ways
        {centre7, 7, true, false},    // the filled circle's outline is not near its centre
        {centre7, 8, false, false},
        {centre8, -1, false, false},  // a circle's area test is its outline
        {nowhere, -1, false, false},
        {centre7, 9, false, false},   // no such part
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recorder.Intersects(c.query, c.key), c.hit) << c.key << " at " << c.query.x;
        EXPECT_EQ(recorder.IntersectsOutline(c.query, c.key), c.outlineHit) << c.key << " at " << c.query.x;
    }
    // The query ends at pixel 199. It holds the rectangle of part -1 and reaches into the circle
    // of part 7, which starts near 180, but part 8 starts near 379. Here -1 is reported as a part
    // of its own.
    EXPECT_EQ(recorder.GetPartsHit(wxRect(0, 0, 200, 200)), (std::set<int>{-1, 7}));
    // Move shifts the filed parts together, so the query moved by the same 1000 pixels gets the
    // same answer.
    recorder.Move(1000, 0);
    EXPECT_EQ(recorder.GetPartsHit(wxRect(1000, 0, 200, 200)), (std::set<int>{-1, 7}));
}

TEST(ShapeRecorderTest, CollapsedTextAnswersBetweenItsStrokes)
{
    ktShapeRecorder recorder;
    recorder.Start(0);
    recorder.CollapseToBounds();  // nothing drawn: nothing to collapse
    recorder.AddSegment(10, 10, 10, 30, 1);
    recorder.AddSegment(30, 10, 30, 30, 1);
    // Ten pixels from either stroke, so it can be hit only once the strokes have given way to
    // their rectangle.
    const wxRect between(20, 20, 1, 1);
    recorder.CollapseToBounds();
    recorder.Stop();
    ASSERT_EQ(recorder.GetPart(0)->GetShapes().size(), 1U);
    // The strokes span 10 to 30 both ways and grow by the pen width 1, giving 9 to 31, which is 23
    // pixels.
    EXPECT_EQ(recorder.GetPartBounds(0), wxRect(9, 9, 23, 23));
    EXPECT_TRUE(recorder.Intersects(between, 0));
    recorder.Start(0);
    recorder.CollapseToBounds();
    recorder.Stop();
    EXPECT_TRUE(recorder.GetPartKeys().empty());
}

TEST(ShapeRecorderTest, DrawPartDrawsOnlyThatPart)
{
    ktShapeRecorder recorder;
    recorder.Start(1);
    recorder.AddSegment(100, 100, 200, 100, 1);
    recorder.BeginPart(2);
    recorder.AddSegment(100, 300, 200, 300, 1);
    recorder.Stop();
    for (const int key : {1, 2, -1}) {
        // A fresh canvas for each key keeps the ink of one pass out of the next. Key -1 must
        // darken both lines, keys 1 and 2 one line each.
        DrawingCanvas canvas;
        recorder.DrawPart(canvas.DC(), *wxBLACK, 1, key);
        const wxImage picture = canvas.Picture();
        EXPECT_EQ(Grey(picture, 150, 100) < 128, key != 2) << key;
        EXPECT_EQ(Grey(picture, 150, 300) < 128, key != 1) << key;
    }
    // A key that was never filed is not hit even by a query that holds both lines.
    EXPECT_FALSE(recorder.Intersects(kAll, 3));
}

}  // namespace
