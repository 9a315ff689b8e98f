// Measurements of degenerate figures as the document shows them: a quantity
// the drawn figure does not have (the angle, direction or slope of a segment
// whose ends coincide, the distance from such a segment) is shown undefined,
// never as a number; the zeros the figure does have (coincident points,
// collinear corners, collinear segments, a level segment) are shown as 0.
// Free figures and figures pinned by their coordinates alike; an undefined
// result is saved and read back undefined.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MechanicsTestSupport.h"
#include "fileformat/vxDocIO.h"

namespace {

const ktAngleQuadrant kQuadrant(true, true);

std::string Utf8(const std::u16string& s)
{
    wxString w;
    for (char16_t c : s)
        w += wxUniChar(static_cast<unsigned>(c));
    return w.utf8_string();
}

// A and B coincide at (1, 1); C (3, 2) and D (5, 3) lie on a line with A;
// E (4, 1) is level with A. Segments AB, AC, CD and AE, and the polygon ACD.
struct Degenerate {
    explicit Degenerate(bool pinned)
    {
        const double at[][2] = {{1, 1}, {1, 1}, {3, 2}, {5, 3}, {4, 1}};
        for (int i = 0; i < 5; ++i)
            p[i] = pinned ? Fixed(at[i][0], at[i][1]) : ops::AddPoint(doc, at[i][0], at[i][1]);
        ab = ops::AddSegment(doc, p[0], p[1]), ac = ops::AddSegment(doc, p[0], p[2]);
        cd = ops::AddSegment(doc, p[2], p[3]), ae = ops::AddSegment(doc, p[0], p[4]);
        acd = doc.AddPolygonFromVertices({p[0]->GetEngineObject(), p[2]->GetEngineObject(), p[3]->GetEngineObject()},
                                         {})
                  .lock();
    }
    vxItemShared Fixed(double x, double y)
    {
        const vxItemShared q = ops::AddPoint(doc, x, y);
        EXPECT_FALSE(doc.AddCoordinateConstraint(q, mech::Pair(x, y)).expired());
        return q;
    }
    vxDoc doc;
    vxItemShared p[5], ab, ac, cd, ae, acd;
};

struct Case {
    const char* what;
    std::function<vxItemWeak(Degenerate&)> measure;
    bool undefined;
    // In the free figure the formula in its placement stays, for the next
    // drag, where it follows the ends apart.
    bool formulaWhenFree = false;
};

const Case kCases[] = {
    {"angle at a segment whose ends coincide",
     [](Degenerate& d) { return d.doc.AddAngleMeasure(kQuadrant, d.ab, d.ac, 0, nullptr, nullptr, false); }, true, true},
    {"direction of a segment whose ends coincide",
     [](Degenerate& d) { return d.doc.AddDirectionMeasure(d.ab, 1, 0, nullptr, nullptr, false); }, true, true},
    {"slope of a segment whose ends coincide",
     [](Degenerate& d) { return d.doc.AddDirectionMeasure(d.ab, 0, 0, nullptr, nullptr, false); }, true, true},
    {"distance from a segment whose ends coincide",
     [](Degenerate& d) { return d.doc.AddDistanceMeasure(d.p[2], d.ab, 0, nullptr, nullptr, false); }, true},
    {"distance of coincident points",
     [](Degenerate& d) { return d.doc.AddDistanceMeasure(d.p[0], d.p[1], 0, nullptr, nullptr, false); }, false},
    {"area of collinear corners", [](Degenerate& d) { return d.doc.AddAreaMeasure(d.acd, 0, nullptr, nullptr, false); },
     false},
    {"angle of collinear segments",
     [](Degenerate& d) { return d.doc.AddAngleMeasure(kQuadrant, d.ac, d.cd, 0, nullptr, nullptr, false); }, false},
    {"distance of a point on a segment's line",
     [](Degenerate& d) { return d.doc.AddDistanceMeasure(d.p[3], d.ac, 0, nullptr, nullptr, false); }, false},
    {"direction of a level segment",
     [](Degenerate& d) { return d.doc.AddDirectionMeasure(d.ae, 1, 0, nullptr, nullptr, false); }, false},
    {"slope of a level segment",
     [](Degenerate& d) { return d.doc.AddDirectionMeasure(d.ae, 0, 0, nullptr, nullptr, false); }, false},
};

// The shown result's value at the figure's current values.
SCReal ShownValue(const vxResult& r)
{
    SymScalar s = r.latest.GetExpression(0).AsSymScalar();
    if (s.IsNull())
        return SCReal(0.0);
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue();
}

TEST(UndefinedMeasures, TheDocumentShowsAQuantityTheFigureLacksUndefinedAndItsZerosAsZero)
{
    for (const bool pinned : {false, true}) {
        Degenerate d(pinned);
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + (pinned ? ", pinned" : ", free"));
            const vxItemShared item = c.measure(d).lock();
            ASSERT_TRUE(item);
            const vxResult r = mech::WaitForResult(d.doc, item);
            ASSERT_EQ(r.status, vxResultComplete);
            ASSERT_TRUE(r.latest.HasExpression());
            const SCReal v = ShownValue(r);
            const std::u16string text = ValueLinearText(r.latest);
            if (c.undefined && (pinned || !c.formulaWhenFree)) {
                EXPECT_TRUE(v.IsIndeterminate()) << Utf8(text);
            } else if (c.undefined) {
                OrderedSymScalarSet variables;
                r.latest.GetExpression(0).AsSymScalar().CollectVariables(variables);
                EXPECT_FALSE(variables.IsEmpty()) << Utf8(text);
            } else {
                EXPECT_NEAR(v.value, 0.0, 1e-12) << Utf8(text);
            }
            if (c.undefined)
                EXPECT_NE(text, u"0");
        }
    }
}

TEST(UndefinedMeasures, AnUndefinedResultIsSavedAndReadBackUndefined)
{
    Degenerate d(true);
    ASSERT_TRUE(kCases[0].undefined);
    const vxItemShared angle = kCases[0].measure(d).lock();
    ASSERT_TRUE(angle);
    ASSERT_EQ(mech::WaitForResult(d.doc, angle).status, vxResultComplete);
    std::string bytes;
    ASSERT_TRUE(vxDocIO::WriteFileText(d.doc, bytes));
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::ReadText(reopened, text));
    int angles = 0;
    for (const vxItemShared& item : reopened.GetItemSet()->priority.Items()) {
        if (dynamic_cast<vxAngleMeasure*>(item.get()) == nullptr)
            continue;
        ++angles;
        vxResult r;
        item->GetResult(r);
        EXPECT_TRUE(ShownValue(r).IsIndeterminate()) << Utf8(ValueLinearText(r.latest));
        // Recomputed on the reopened figure, it is still undefined.
        dynamic_cast<vxItemSymbolicResult&>(*item).MarkStale();
        const vxResult again = mech::WaitForResult(reopened, item);
        EXPECT_TRUE(ShownValue(again).IsIndeterminate()) << Utf8(ValueLinearText(again.latest));
    }
    EXPECT_EQ(angles, 1);
}

// Dragged apart, the free figure's segment has a direction again: its
// angle, direction and slope, not worked out anew after the drag, show what
// measuring them anew gives; the distance from it shows that or nothing.
TEST(UndefinedMeasures, AFreeSegmentDraggedApartShowsWhatMeasuringItAnewGives)
{
    const s_point to(2.0, 3.0);
    const auto drag = [&](Degenerate& d) {
        standin::SelectOnly(d.doc, {d.p[1]});
        const s_point from = d.p[1]->GetEngineObject()->as_point();
        d.doc.DragSelection(from, to, from, to);
        d.doc.ClearSelection();
    };
    for (int i = 0; i < 4; ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.what);
        Degenerate d(false);
        const vxItemShared before = c.measure(d).lock();
        ASSERT_TRUE(before);
        mech::WaitForResult(d.doc, before);
        drag(d);
        const std::u16string shown = ValueLinearText(mech::WaitForResult(d.doc, before).latest);
        Degenerate fresh(false);
        drag(fresh);
        const vxItemShared anew = c.measure(fresh).lock();
        ASSERT_TRUE(anew);
        const std::u16string measured = ValueLinearText(mech::WaitForResult(fresh.doc, anew).latest);
        EXPECT_NE(measured, u"indeterminate");
        if (i < 3 || shown != u"indeterminate")
            EXPECT_EQ(Utf8(shown), Utf8(measured));
    }
}

}  // namespace
