// The curved drawing tools and the generators the drawing tools run, on a
// real view driven through the canvas: the points and objects each makes,
// the step it records under its label, the previews read back from the
// paint, and the initial values of the new counts, angles and factors.
#include "DrawingToolsSupport.h"

#include "document/vxDisplayProperties.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxExpressionAnnotation.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "view/modes/vxDrawCurveModes.h"
#include "view/modes/vxEditModes.h"
#include "view/modes/vxDrawingGenerators.h"

namespace {

// Taken by value, so that a getter's result can be passed straight in and re-evaluated before its
// number is read.
double NumericValue(SymScalar scalar)
{
    scalar.ReevaluateNumeric();
    return scalar.GetValue().value;
}

// The pixels of the picture that differ from the other picture by more
// than a faint shade, inside the box.
int ChangedPixels(const wxImage& a, const wxImage& b, const wxRect& box)
{
    int changed = 0;
    // Clipped to the first picture, so a box may hang over its edge; the second is read at the
    // same places and must be no smaller. The differences of the three channels are added: 20 in
    // each make 60 and do not count, 21 in each make 63 and do.
    for (int y = std::max(0, box.y); y < std::min(a.GetHeight(), box.GetBottom()); ++y)
        for (int x = std::max(0, box.x); x < std::min(a.GetWidth(), box.GetRight()); ++x)
            if (std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                    std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) >
                60)
                ++changed;
    return changed;
}

}  // namespace

TEST(CircleTool, ADragFromAPointCentresOnItInOneStepWithTheNewRimPoint)
{
    DrawingTool t("DRAW_CIRCLE_MODE");
    const vxItemShared centre = ops::AddPoint(t.Doc(), 0, 0);
    t.v.Paint();
    // Counted once the centre point is in, so that point's own step is not among those compared
    // below.
    const int steps = t.Steps();
    // The press lands 2 and 1 pixels off the centre point and must still take that point:
    // afterwards there are two points, not three.
    t.Drag(t.At(0, 0) + wxPoint(2, 1), t.At(2, 0));
    ASSERT_EQ(t.All<vxCircle>().size(), 1u);
    EXPECT_EQ(t.All<vxPoint>().size(), 2u);
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Circle"});
    const auto* circle = dynamic_cast<const gcircle*>(t.All<vxCircle>()[0]->GetEngineObject().Get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->centre.Get(), centre->GetEngineObject().Get());
    // The pointer stands on whole pixels, so a position read back can miss the round number
    // slightly; 0.05 allows for that.
    EXPECT_NEAR(circle->as_circle().radius.value, 2, 0.05);
    ops::History(t.Doc()).Undo();
    EXPECT_EQ(t.All<vxPoint>().size(), 1u) << "one undo takes the circle and its new point";
    EXPECT_TRUE(t.All<vxCircle>().empty());
}

TEST(CircleTool, ShiftKeepsTheRimPointOnTheNearerAxisThroughThePress)
{
    DrawingTool t("DRAW_CIRCLE_MODE");
    const wxPoint from = t.At(-1, 1);
    // 70 pixels across against 25 up makes the horizontal axis the nearer one, so the rim point
    // keeps the height of the press and ends 70 pixels to its right.
    t.Drag(from, from + wxPoint(70, -25), true);
    ASSERT_EQ(t.All<vxPoint>().size(), 2u);
    // The point made second is the rim. Turning its position back into pixels rounds once more,
    // hence the one pixel allowed either way.
    const wxPoint rim = t.At(DrawingTool::PositionOf(t.All<vxPoint>()[1]).x.value,
                             DrawingTool::PositionOf(t.All<vxPoint>()[1]).y.value);
    EXPECT_LE(std::abs(rim.y - from.y), 1);
    EXPECT_LE(std::abs(rim.x - (from.x + 70)), 1);
}

TEST(NgonTool, TheSecondClickMakesAFiveSidedNgonAndOpensItsCount)
{
    DrawingTool t("DRAW_NGON_MODE");
    const int steps = t.Steps();
    t.Click(t.At(0, 0));
    // The tool keeps the first click to itself: no point is in the document until the second one.
    EXPECT_TRUE(t.All<vxPoint>().empty());
    t.Click(t.At(2, 0));
    const auto ngons = t.All<vxNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_DOUBLE_EQ(NumericValue(ngons[0]->GetCount()), 5);
    // The count opens for typing; the edit ends as when the user picks the
    // select tool: the count as it stands, and the tool's one step.
    auto* edit = dynamic_cast<vxDrawView::EditMode*>(t.View().GetCurrentMode().get());
    ASSERT_NE(edit, nullptr) << "the count edit is open";
    EXPECT_EQ(edit->GetItem(), ngons[0]) << "the edit is the new n-gon's";
    FigureView::Save(t.v.Paint(), "ngon_count_edit");
    t.View().SetSelectMode();
    // Leaving the count edit must not add a step of its own for a count that was not changed.
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add N-gon"});
    EXPECT_EQ(t.All<vxNgon>().size(), 1u);
}

TEST(ParabolaTool, TheFirstPressIsTheVertexTheSecondPointTheFocusWithAPreviewBetween)
{
    DrawingTool t("DRAW_PARABOLA_MODE");
    t.Move(t.At(0, 0));
    // Taken with the pointer already at the vertex but nothing clicked, so the difference from the
    // later picture is what the click and the preview add.
    const wxImage empty = t.v.Paint();
    t.Click(t.At(0, 0));
    t.Move(t.At(0, 1));
    const wxImage shown = t.v.Paint();
    FigureView::Save(shown, "parabola_preview");
    // The preview runs through the vertex and out along both arms, away
    // from the two points the overlay draws anyway.
    const wxPoint arm = t.At(2, 1);
    // With the vertex at (0,0) and the focus at (0,1) the parabola is x^2 = 4y, which passes
    // through (2,1), the middle of this box.
    EXPECT_GT(ChangedPixels(shown, empty, wxRect(arm.x - 40, arm.y - 40, 80, 80)), 10);
    const int steps = t.Steps();
    t.Click(t.At(0, 1));
    ASSERT_EQ(t.All<vxConic>().size(), 1u);
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Parabola"});
    const auto* conic = dynamic_cast<const gellipse*>(t.All<vxConic>()[0]->GetEngineObject().Get());
    ASSERT_NE(conic, nullptr);
    const s_ellipse& shape = conic->GetEllipse();
    EXPECT_EQ(shape.type, s_ellipse::Parabola);
    EXPECT_NEAR(shape.center.x.value, 0, 0.05) << "vertex";
    EXPECT_NEAR(shape.center.y.value, 0, 0.05);
    EXPECT_NEAR(shape.first_axis_end.y.value, 1, 0.05) << "focus";
}

TEST(CentralConicTools, ThreeClicksWithTheAxisBandUntilTheSecondFocusAndClicksOnAFocusIgnored)
{
    struct Case {
        const char* tool;
        const char* label;
        int type;
        double throughX;
    };
    // The foci are (-2,0) and (2,0). From (0,1) the distances to them add up to about 4.47, more
    // than the 4 between the foci, as an ellipse needs. For a hyperbola x = 0 would make both
    // distances equal and leave no branches, so it goes through (1.5,1), with distances of about
    // 3.64 and 1.12.
    for (const Case& c : {Case{"DRAW_ELLIPSE_MODE", "Add Conic", s_ellipse::Ellipse, 0},
                          Case{"DRAW_HYPERBOLA_MODE", "Add Hyperbola", s_ellipse::Hyperbola, 1.5}}) {
        DrawingTool t(c.tool);
        t.Move(t.At(-2, 0));
        const wxImage empty = t.v.Paint();
        t.Click(t.At(-2, 0));
        t.Move(t.At(2, 0));
        const wxImage band = t.v.Paint();
        const wxPoint middle = t.At(0, 0);
        EXPECT_GT(ChangedPixels(band, empty, wxRect(middle.x - 3, middle.y - 3, 7, 7)), 0) << c.tool << " axis band";
        t.Click(t.At(2, 0));
        t.Move(t.At(c.throughX, 1));
        const wxImage conic = t.v.Paint();
        FigureView::Save(conic, std::string("conic_preview_") + c.tool);
        // Neither conic comes near the middle: the ellipse crosses the y axis at 1 and -1, and the
        // hyperbola's vertices lie about 1.26 to either side. A change here could therefore only
        // be a leftover of the band.
        EXPECT_EQ(ChangedPixels(conic, empty, wxRect(middle.x - 3, middle.y - 3, 7, 7)), 0)
            << c.tool << " the band is gone after the second focus";
        EXPECT_TRUE(t.All<vxPoint>().empty());
        // A third click on either focus is ignored.
        const int steps = t.Steps();
        // A few pixels off a focus still counts as on it, so these two clicks must neither finish
        // the conic nor drop the foci already chosen.
        t.Click(t.At(2, 0) + wxPoint(2, 2));
        t.Click(t.At(-2, 0) + wxPoint(-3, 1));
        EXPECT_EQ(t.Steps(), steps) << c.tool;
        EXPECT_TRUE(t.All<vxConic>().empty());
        t.Click(t.At(c.throughX, 1));
        ASSERT_EQ(t.All<vxConic>().size(), 1u) << c.tool;
        // Both foci and the point passed through. They enter the document with the conic on the
        // last click, which is why one step covers them all.
        EXPECT_EQ(t.All<vxPoint>().size(), 3u);
        EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{c.label});
        const auto* made = dynamic_cast<const gellipse*>(t.All<vxConic>()[0]->GetEngineObject().Get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetEllipse().type, c.type) << c.tool;
    }
}

TEST(CentralConicTools, EscAfterTheFirstClickRemovesTheBandAndTheFocus)
{
    DrawingTool t("DRAW_ELLIPSE_MODE");
    const std::string before = t.Dump();
    const wxImage empty = t.v.Paint();
    t.Click(t.At(-2, 0));
    t.Move(t.At(2, 0));
    t.Key(WXK_ESCAPE);
    // Back in the select tool, which draws no overlay of its own.
    const wxImage after = t.v.Paint();
    const wxPoint focus = t.At(-2, 0), middle = t.At(0, 0);
    // Compared with the picture from before the first click: this box is where the focus was
    // marked, the next one lies on the band.
    EXPECT_EQ(ChangedPixels(after, empty, wxRect(focus.x - 5, focus.y - 5, 11, 11)), 0);
    EXPECT_EQ(ChangedPixels(after, empty, wxRect(middle.x - 3, middle.y - 3, 7, 7)), 0);
    EXPECT_EQ(t.Dump(), before);
    EXPECT_EQ(t.View().GetCurrentModeKind(), 0);
}

TEST(DrawingGenerators, NewCountsAnglesFactorsAndExpressionsStartFromTheirInitialValues)
{
    DrawingTool t;
    vxDoc& doc = t.Doc();
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 2, 0), c = ops::AddPoint(doc, 1, 2);
    const vxItemShared circle = ops::AddCircle(doc, a, b);
    vxItemWeak result;

    vxDrawView::NgonGenerator ngon(a, b);
    // The generators are called directly here, with no tool or click before them, so the flags and
    // values checked are what Generate itself leaves behind.
    ngon.Generate(result, doc);
    ASSERT_TRUE(ngon.made);
    EXPECT_DOUBLE_EQ(NumericValue(std::dynamic_pointer_cast<vxNgon>(result.lock())->GetCount()), 5);
    EXPECT_TRUE(ngon.EditsValue());

    vxTracedStretch stretch;
    stretch.curve = circle;
    stretch.start = SCReal(0.5);
    stretch.end = SCReal(2.0);
    vxDrawView::CurveApproximationGenerator approximation(stretch);
    approximation.Generate(result, doc);
    ASSERT_TRUE(approximation.stretch.made);
    EXPECT_DOUBLE_EQ(NumericValue(std::dynamic_pointer_cast<vxCurveApproximation>(result.lock())->GetCount()), 5);

    struct TransformCase {
        std::unique_ptr<vxDrawView::ItemGenerator> generator;
        double value;
    };
    // Both starting values leave c where it is: a turn by 0 and a scaling by 1 change nothing
    // until another value is entered.
    TransformCase transforms[] = {{std::make_unique<vxDrawView::RotationGenerator>(a, vxItemWeakList{c}), 0},
                                  {std::make_unique<vxDrawView::DilationGenerator>(a, vxItemWeakList{c}), 1}};
    for (TransformCase& tc : transforms) {
        // Cleared so that an item left by the generator before cannot pass for the one made here.
        result.reset();
        tc.generator->Generate(result, doc);
        const auto transform = std::dynamic_pointer_cast<vxCentralTransform>(result.lock());
        ASSERT_TRUE(transform) << tc.generator->GetLabel();
        // The value as made (the figure's solve may move the variable on).
        EXPECT_DOUBLE_EQ(transform->GetValue().GetExpression(0).AsSymScalar().GetValue().value, tc.value)
            << tc.generator->GetLabel();
        EXPECT_TRUE(tc.generator->EditsValue());
    }

    vxDrawView::ExpressionGenerator expression(s_point(10.0, 10.0), 0);
    expression.Generate(result, doc);
    const auto shown = std::dynamic_pointer_cast<vxExpressionAnnotation>(result.lock());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetText(), u"0");
    EXPECT_TRUE(expression.EditsValue() && expression.NeedsSymbolicResult());
    vxDrawView::ExpressionAnnotationGenerator annotation(s_point(40.0, 10.0), 0);
    annotation.Generate(result, doc);
    const auto empty = std::dynamic_pointer_cast<vxExpressionAnnotation>(result.lock());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetText(), u"");

    // An arc the document cannot make leaves the made flag clear.
    vxTracedStretch gone;
    // The ends are set but no curve is, and that is what makes this arc impossible.
    gone.start = SCReal(0.0);
    gone.end = SCReal(1.0);
    vxDrawView::ArcGenerator arc(gone);
    // Without this, result would still refer to the annotation made above, and expired() could not
    // show that nothing was made.
    result.reset();
    arc.Generate(result, doc);
    EXPECT_FALSE(arc.stretch.made);
    EXPECT_TRUE(result.expired());
}
