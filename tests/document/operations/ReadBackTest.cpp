// Figures read back by undo and redo keep what later edits rely on: the
// names the engine hands out next, and the numbers the next class takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "DocOpsTestSupport.h"
#include "document/operations/vxItemManagers.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"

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

} // namespace
