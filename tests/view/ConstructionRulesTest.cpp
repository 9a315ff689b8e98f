// Which construction, constraint, annotation, measurement, locus and
// envelope commands the view offers: the selection code of each command
// against the codes the document derives from random selections of a real
// figure, only in the select tool, never while dragging, and the commands a
// graph document withdraws.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "TestSeed.h"
#include "document/vxDoc.h"
#include "items/vxCircle.h"
#include "items/vxLineSegment.h"
#include "numeric/s_line.h"
#include "view/modes/vxSelectMode.h"

namespace {

// The code each command asks of the selection.
const std::map<std::string, int> kCodes = {
    {"CREATE_ANGLE_ANNOTATION", 0},  {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", 0},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", 7}, {"CREATE_COORDINATE_ANNOTATION", 12},
    {"CREATE_DIRECTION_ANNOTATION", 16}, {"CREATE_DISTANCE_ANNOTATION", 19}, {"CREATE_SLOPE_ANNOTATION", 16},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", 54}, {"CREATE_CONGRUENCE_ANNOTATION", 10},
    {"CREATE_PARALLEL_ANNOTATION", 37}, {"CREATE_PERPENDICULAR_ANNOTATION", 0},
    {"CONSTRAIN_TANGENCY", 49}, {"CONSTRAIN_SLOPE", 17}, {"CONSTRAIN_PERPENDICULAR", 40},
    {"CONSTRAIN_INCIDENCE", 27}, {"CONSTRAIN_DIRECTION", 17}, {"CONSTRAIN_DISTANCE", 20}, {"CONSTRAIN_ANGLE", 3},
    {"CONSTRAIN_CONGRUENCE", 11}, {"CONSTRAIN_COORDINATE", 13}, {"CONSTRAIN_CIRCLE_RADIUS", 8},
    {"CONSTRAIN_EQUATION_IMPLICIT", 23}, {"CONSTRAIN_PARALLEL", 38}, {"CONSTRAIN_POINT_PROPORTIONAL", 45},
    {"CONSTRAIN_VECTOR_COEFFICIENT", 55}, {"CONSTRUCT_ANGLE_BISECTOR", 1}, {"CONSTRUCT_DILATION", 15},
    {"CONSTRUCT_INTERSECTION", 28}, {"CONSTRUCT_MIDPOINT", 34}, {"CONSTRUCT_PARALLEL", 36},
    {"CONSTRUCT_PERP_BISECTOR", 41}, {"CONSTRUCT_POLYGON", 46}, {"CONSTRUCT_PERPENDICULAR", 43},
    {"CONSTRUCT_REFLECTION", 47}, {"CONSTRUCT_ROTATION", 48}, {"CONSTRUCT_TANGENT_TO_CURVE", 50},
    {"CONSTRUCT_TRANSLATION", 52}, {"CALC_ANGLE_SYMBOLIC", 4}, {"CALC_ANGLE_REAL", 4}, {"CALC_AREA_SYMBOLIC", 5},
    {"CALC_AREA_REAL", 5}, {"CALC_CIRCLE_RADIUS_SYMBOLIC", 9}, {"CALC_CIRCLE_RADIUS_REAL", 9},
    {"CALC_COORDINATE_SYMBOLIC", 14}, {"CALC_COORDINATE_REAL", 14}, {"CALC_DIRECTION_SYMBOLIC", 18},
    {"CALC_DIRECTION_REAL", 18}, {"CALC_DISTANCE_SYMBOLIC", 21}, {"CALC_DISTANCE_REAL", 21},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", 24}, {"CALC_EQUATION_IMPLICIT_REAL", 24},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", 24}, {"CALC_EQUATION_PARAMETRIC_REAL", 24},
    {"CALC_PERIMETER_SYMBOLIC", 39}, {"CALC_PERIMETER_REAL", 39}, {"CALC_SLOPE_SYMBOLIC", 18},
    {"CALC_SLOPE_REAL", 18}, {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", 56},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", 56}, {"DRAW_LOCUS", 32}, {"DRAW_ENVELOPE", 22},
};

bool Enabled(vxDrawView& view, const std::string& name) { return AskUpdate(view, name).enabled; }

// The engine segment is made first from the endpoints' engine objects, then wrapped in the item
// the document owns and shows. Both guards must be in place before the engine changes: undo groups
// the work as one step and hold covers the engine call and the item's insertion. Locals are
// destroyed in reverse order, so hold ends before undo.
vxItemShared AddSegment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Line Segment");
    vxDocResolveConstraints hold(&doc);
    const SCGObject segment = doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject());
    const vxItemShared item = doc.AddItem(std::make_shared<vxLineSegment>(segment));
    undo.Commit();
    return item;
}

// Works as AddSegment does, with the first point as centre and the second as a point on the
// circle. Order of the arguments matters: (-2, 2) and (0, 0) give a radius of sqrt 8, centred on
// (-2, 2).
vxItemShared AddCircle(vxDoc& doc, const vxItemShared& centre, const vxItemShared& on)
{
    vxDocUndo undo(&doc, "Add Circle");
    vxDocResolveConstraints hold(&doc);
    const SCGObject circle = doc.GetFigureEngine()->AddCircle(centre->GetEngineObject(), on->GetEngineObject());
    const vxItemShared item = doc.AddItem(std::make_shared<vxCircle>(circle));
    undo.Commit();
    return item;
}

// A figure of every kind the constructions work on: points, segments, a
// triangle's sides, a circle, an infinite line and the axes.
struct ConstructionFigure {
    // Points come first because the segments and the circle are built from their engine objects.
    // The triangle has its corners at (0, 0), (4, 0) and (1, 3); the circle shares the corner a,
    // so the parts are connected and not just side by side.
    ConstructionFigure()
    {
        vxDoc& doc = figure.Doc();
        a = AddPoint(doc, 0, 0);
        b = AddPoint(doc, 4, 0);
        c = AddPoint(doc, 1, 3);
        d = AddPoint(doc, -2, 2);
        ab = AddSegment(doc, a, b);
        bc = AddSegment(doc, b, c);
        ca = AddSegment(doc, c, a);
        circle = AddCircle(doc, d, a);
        line = doc.AddLineInfinite(s_line::ConstructFromCoefficients(1, -1, 2), {}).lock();
        doc.AddAxes();
        doc.Modify(false);
    }
    // Replaces the selection, then announces the change. The list holds weak references, so the
    // items must be kept alive elsewhere, here by the document and this struct. The same item may
    // occur twice, as it does in some random picks.
    void Select(const std::vector<vxItemShared>& items)
    {
        vxItemWeakList list(items.begin(), items.end());
        figure.Doc().SetItemsSelected(list, true, true);
        figure.Doc().SelectionChanged();
    }
    // Returns shared copies in draw order, so the result stays usable while selections change. It
    // also contains the axis items, which have no member of their own here.
    std::vector<vxItemShared> All() const
    {
        std::vector<vxItemShared> items;
        for (const vxItemShared& item : const_cast<FigureView&>(figure).Doc().GetItemSet()->drawOrder.Items())
            items.push_back(item);
        return items;
    }

    // Declared before the items, so it is destroyed after them: they let go of their references
    // while the view still exists.
    FigureView figure;
    vxItemShared a, b, c, d, ab, bc, ca, circle, line;
};

TEST(ConstructionRules, ACommandIsOfferedExactlyWhenTheDocumentDerivesItsCode)
{
    ConstructionFigure f;
    vxDrawView& view = f.figure.View();
    // A map drops a repeated key silently, so the size shows that no row of the table was lost to
    // a duplicate name.
    ASSERT_EQ(kCodes.size(), 61u);
    const unsigned seed = TestSeed(1703);
    // The seed is printed here and repeated in each failure message, so a failing sequence of
    // selections can be run again.
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    const std::vector<vxItemShared> items = f.All();
    // The struct itself names nine items, four points, three segments, a circle and a line, so ten
    // also requires something from the axes.
    ASSERT_GE(items.size(), 10u);
    std::map<std::string, int> enabledCount;
    // HasFailure is looked at between rounds only: a failing round still reports all its wrong
    // commands, and then the loop ends instead of repeating the same message hundreds of times.
    for (int round = 0; round < 500 && !HasFailure(); ++round) {
        std::vector<vxItemShared> chosen;
        // Gives one to three picks. They are drawn with replacement, so a pick may repeat an item
        // and the real selection may be smaller. The standard fixes the numbers mt19937 yields, so
        // a remainder gives the same picks for a seed with every library.
        const int count = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < count; ++i)
            chosen.push_back(items[rng() % items.size()]);
        f.Select(chosen);
        // One bit per code, read once per selection. CONSTRUCT_MIDPOINT has code 34, so it must be
        // enabled exactly when bit 34 is set. The highest code in the table is 56, which is why
        // the mask needs 64 bits. Commands sharing a code, such as the symbolic and real forms of
        // a measurement, must give the same answer.
        const std::uint64_t codes = f.figure.Doc().GetEnabledCommands();
        for (const auto& [name, code] : kCodes) {
            const bool expected = ((codes >> code) & 1u) != 0;
            EXPECT_EQ(Enabled(view, name), expected) << name << " round " << round << " seed " << seed;
            // The first access creates the entry at zero, so a command that is never expected
            // still has a count to check below.
            enabledCount[name] += expected ? 1 : 0;
        }
    }
    // The selections reached both answers for the common constructions.
    for (const char* name : {"CONSTRUCT_MIDPOINT", "CALC_DISTANCE_REAL", "CALC_AREA_SYMBOLIC", "CONSTRUCT_PARALLEL"}) {
        EXPECT_GT(enabledCount[name], 0) << name;
        EXPECT_LT(enabledCount[name], 500) << name;
    }
}

TEST(ConstructionRules, OnlyTheSelectToolConstructsAndSlopeAndDirectionGoTogether)
{
    ConstructionFigure f;
    vxDrawView& view = f.figure.View();
    // Two points allow a midpoint. This positive answer is the baseline that gives the refusals
    // below their meaning.
    f.Select({f.a, f.b});
    ASSERT_TRUE(Enabled(view, "CONSTRUCT_MIDPOINT"));
    // A point tool, a drag of items, a conflict lock: nothing.
    view.SetMode(std::make_shared<KindMode>(4));
    for (const auto& [name, code] : kCodes)
        EXPECT_FALSE(Enabled(view, name)) << name << " in the point tool";
    wxKeyEvent escape = KeyEvent(wxEVT_KEY_DOWN, WXK_ESCAPE);
    SendToCanvas(f.figure.Canvas(), escape);
    // The points are selected again, so the next check does not depend on what Escape did to the
    // selection.
    f.Select({f.a, f.b});
    EXPECT_TRUE(Enabled(view, "CONSTRUCT_MIDPOINT")) << "after Escape the selection counts again";
    view.PushMode(std::make_shared<KindMode>(1));
    for (const auto& [name, code] : kCodes)
        EXPECT_FALSE(Enabled(view, name)) << name << " while dragging";
    view.PopMode();
    // The select tool is active again and the points are still selected, so the lock alone
    // accounts for the refusal. It is lifted again for the checks that follow.
    view.toolsLocked = true;
    EXPECT_FALSE(Enabled(view, "CONSTRUCT_MIDPOINT"));
    view.toolsLocked = false;
    // An id that is no construction command.
    EXPECT_EQ(view.GetSelectionCode(wxXmlResource::GetXRCID("NOT_A_CONSTRUCTION")), -1);
    // (as the context menu asks the rule for every item of its submenus)
    wxUpdateUIEvent unknown(wxXmlResource::GetXRCID("NOT_A_CONSTRUCTION"));
    // The event starts out enabled, so a disabled result proves that the handler wrote its answer
    // and did not just leave the event alone.
    unknown.Enable(true);
    view.OnUpdateConstructionCommand(unknown);
    EXPECT_FALSE(unknown.GetEnabled());

    const std::vector<std::vector<vxItemShared>> selections = {
        {f.ab}, {f.line}, {f.a}, {f.ab, f.bc}, {f.circle}, {f.a, f.ab}, {f.a, f.b, f.c}};
    int enabled = 0;
    for (const auto& selection : selections) {
        f.Select(selection);
        const bool slope = Enabled(view, "CALC_SLOPE_REAL");
        // Both commands have code 18 in the table, so they must agree for each selection, whether
        // it offers them or not.
        EXPECT_EQ(slope, Enabled(view, "CALC_DIRECTION_SYMBOLIC")) << selection.size();
        enabled += slope ? 1 : 0;
    }
    // Agreement would also hold if neither command were ever offered; at least one selection has
    // to enable them.
    EXPECT_GT(enabled, 0);
}

TEST(ConstructionRules, GraphsOfferAreasButNoDistances)
{
    ConstructionFigure f;
    vxDrawView& view = f.figure.View();
    // The mode is set before the selections are made, so each answer below is worked out for a
    // graph.
    f.figure.Doc().documentMode = 1;
    f.Select({f.circle});
    EXPECT_TRUE(Enabled(view, "CALC_AREA_REAL"));
    f.Select({f.a});
    EXPECT_FALSE(Enabled(view, "CALC_AREA_REAL"));
    // The pair of points would offer both distance and midpoint in an ordinary document, so here
    // the refusal comes from the mode.
    for (const auto& selection : std::vector<std::vector<vxItemShared>>{{f.a, f.b}, {f.a, f.ab}, {f.ab}, {f.circle}}) {
        f.Select(selection);
        EXPECT_FALSE(Enabled(view, "CALC_DISTANCE_REAL"));
        EXPECT_FALSE(Enabled(view, "CONSTRUCT_MIDPOINT"));
        EXPECT_FALSE(Enabled(view, "DRAW_LOCUS"));
    }
    f.figure.Doc().documentMode = 0;
    // The same two points offer the distance again once the mode is back at 0, which ties the
    // earlier refusal to the mode and not to the figure.
    f.Select({f.a, f.b});
    EXPECT_TRUE(Enabled(view, "CALC_DISTANCE_REAL"));
}

}  // namespace
