// Equation labels through the real document: a line's equation fixed, a
// circle's measured, a graph's and a parametric curve's imposed; each drawn
// as one label under part 1, the function's only while it has a position;
// typed equations checked against the curve's kind and applied in one step.
#include <gtest/gtest.h>

#include "ValueLabelTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxEquationImage.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "document/vxLine.h"
#include "toolkit/WxText.h"

namespace {

SymScalar Variable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }
// The text must hold a scalar, since only the first expression is taken and read as one.
SymScalar Scalar(const char16_t* text) { return vxValue::ConstructFromText(text, 0).GetExpression(0).AsSymScalar(); }

struct EquationFigure {
    // The document is declared first and so destroyed last, after the item handles and the images
    // below it.
    vxDoc doc;
    vxItemShared a, b, segment, lineEquation, centre, rim, circle, circleEquation;
    vxItemShared graph, graphEquation, curve, curveEquation;
    vxEquationMeasureImage measureImage{2};
    vxEquationConstraintImage constraintImage{2};
    vxFunctionEquationConstraintImage functionImage{2};
    const vxViewTransform view = FigureView();

    EquationFigure()
    {
        // The segment from (0, 0) to (4, 0) already satisfies y = 0, so the constraint added to it
        // agrees with the figure as built.
        a = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
        b = doc.AddPointAtPosition(s_point(4, 0), SCReal(0.0)).lock();
        segment = doc.AddLineSegment(a, b).lock();
        lineEquation =
            doc.AddEquationConstraint(segment, vxEquation::kImplicit, vxValue::ConstructFromText(u"y=0", 0)).lock();
        // The circle has centre (9, 3) and radius 1, which keeps it clear of the segment.
        centre = doc.AddPointAtPosition(s_point(9, 3), SCReal(0.0)).lock();
        rim = doc.AddPointAtPosition(s_point(10, 3), SCReal(0.0)).lock();
        circle = doc.AddCircle(centre, rim).lock();
        // Measured as numbers: the exact equation in the points' free parameters is too long to read.
        circleEquation = doc.AddEquationMeasure(circle, vxEquation::kImplicit, 1, nullptr, nullptr, false).lock();
        graph = AddGraph(0, u"x^2/4", -2, 2);
        // The imposed equation differs from the function the graph was created with, x^2/4, by the
        // added 1.
        vxValue typed = vxValue::ConstructFromText(u"x^2/4+1", 0);
        graphEquation = doc.AddFunctionEquationConstraint(graph, typed, 0).lock();
        // The empty text is never parsed, because AddGraph reads f only for kind 0. The pair typed
        // next stands for a curve from (4, -3) at t = 0 to (5.5, -1.5) at t = 3.
        curve = AddGraph(2, u"", 0, 3);
        vxValue pair = vxValue::ConstructFromText(u"(t/2+4, t/2-3)", 0);
        curveEquation = doc.AddFunctionEquationConstraint(curve, pair, 2).lock();
        // A constructor cannot use the ASSERT macros, which return from the function, so the
        // checks here are EXPECTs and a failed one does not stop the set-up.
        for (const vxItemShared& item : {lineEquation, circleEquation, graphEquation, curveEquation}) {
            EXPECT_TRUE(item);
            UseTestFont(item);
        }
        // The circle's equation is a measured result, so the figure waits for it here, before a
        // test draws it or reads its name.
        EXPECT_TRUE(WaitForResult(circleEquation));
    }

    // A graph y = f(x) (kind 0) or the curve (t, t) (kind 2) on a domain,
    // asked for its position once as its curve image would.
    vxItemShared AddGraph(int kind, const char16_t* f, double start, double end)
    {
        // A graph is stored as the pair (x, f(x)) with x as third, the variable; a curve of kind 2
        // starts as (t, t) with t as third.
        vxDoc::FunctionRecord record;
        record.kind = kind;
        if (kind == 0) {
            record.first = record.third = Variable(u"x");
            record.second = Scalar(f);
        } else {
            record.third = Variable(u"t");
            record.first = record.second = record.third;
        }
        record.start = SCReal(start);
        record.end = SCReal(end);
        const vxItemShared item = doc.AddFunction(record).lock();
        EXPECT_TRUE(item);
        s_point p;
        vxCurveViewRanges ranges;
        ranges.visible = ranges.further = SCRealPair(SCReal(-10.0), SCReal(10.0));
        // The answer is dropped on purpose: a function defined nowhere also passes through here,
        // and its missing position is not an error in the set-up.
        dynamic_cast<vxFunction&>(*item).GetPositionInView(p, ranges);
        return item;
    }
};

TEST(EquationImages, EachKindDrawsItsEquationAsPart1FoundOnItsInkAlone)
{
    EquationFigure f;
    // The cases refer to the images kept in the figure instead of copying them, so f has to
    // outlive the table.
    const struct {
        const char* name;
        vxItemShared item;
        vxValueLabelImage& image;
        int code;
        bool pair;  // a parametric curve's X = x(t), Y = y(t)
    } cases[] = {
        {"measure", f.circleEquation, f.measureImage, 3, false},
        {"line constraint", f.lineEquation, f.constraintImage, 2, false},
        {"graph constraint", f.graphEquation, f.functionImage, 0, false},
        {"curve constraint", f.curveEquation, f.functionImage, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The code in the table is used twice: it must be the image's own label style, and it lays
        // out the expected rectangle below.
        EXPECT_EQ(c.image.GetLabelStyle(), c.code);
        const DrawnAlone drawn = DrawAlone(c.image, c.item, f.doc, f.view);
        const wxRect bounds = ExpectLabelIsTheWholePicture(drawn, std::string("equation_") + c.name);
        // The displayed equation laid out at the label position with the
        // kind's code: centred (2, 3) or hanging from it (0).
        auto& equation = dynamic_cast<vxEquation&>(*c.item);
        // The label position is in the figure's coordinates, and the layout needs device pixels,
        // so it goes through the same view as the drawing.
        const wxPoint anchor = f.view.WorldToDevice(equation.GetLabelPosition(0));
        MathDrawStyle style;
        FillMathDrawStyle(style, equation, &f.view);
        // What is shown is the displayed equation: "Y = f" for a graph
        // given f, "X = x(t)" and "Y = y(t)" for a curve.
        const vxResult displayed = equation.GetDisplayedEquation();
        const SymExpression latest = displayed.GetLatestValue().GetExpression(0);
        SymScalar x, y;
        if (c.pair) {
            // A curve's displayed equation is a vector whose two halves must each be an equation.
            // The ASSERT stops the test before x and y are read after a failed split.
            ASSERT_TRUE(SplitVectorExpression(latest, x, y));
            EXPECT_TRUE(IsEquationExpression(SymExpression(x)) && IsEquationExpression(SymExpression(y)));
        } else {
            EXPECT_TRUE(IsEquationExpression(latest));
        }
        // The expected label is built from the latest value as a complete result, with the name
        // and settings of the displayed one copied over, so that both are laid out from the same
        // content.
        vxResult shown = vxResult::ConstructValue(displayed.GetLatestValue(), vxResultComplete);
        shown.name = displayed.name;
        shown.settings = displayed.settings;
        // Measuring uses a canvas of its own, apart from the picture already drawn.
        DrawingCanvas measuring;
        EXPECT_EQ(bounds, GetResultLabelRect(&measuring.DC(), shown, anchor, style, c.code));
        // Only with code 0 is the anchor the label's top left corner. Codes 2 and 3 centre the
        // label, so no corner can be compared.
        if (c.code == 0)
            EXPECT_EQ(bounds.GetTopLeft(), anchor);
        ExpectPickedOnInkOnly(c.image, c.item, f.doc, f.view, drawn, 1);
    }
}

TEST(EquationImages, AFunctionWithoutAPositionHidesItsEquation)
{
    EquationFigure f;
    // Defined nowhere on its domain: the graph has no position.
    const vxItemShared nowhere = f.AddGraph(0, u"sqrt(-1-x^2)", -1, 1);
    // The typed function has no real value either: at x = 0 it is the root of -2. Imposing it
    // therefore cannot give the graph a position.
    vxValue typed = vxValue::ConstructFromText(u"sqrt(-2-x^2)", 0);
    const vxItemShared hidden = f.doc.AddFunctionEquationConstraint(nowhere, typed, 0).lock();
    // The item must exist, or an empty picture would prove nothing about hiding its label.
    ASSERT_TRUE(hidden);
    s_point position;
    // This is the test's premise. If the graph had a position, the label would be allowed to show
    // and the checks below would not apply.
    ASSERT_FALSE(dynamic_cast<vxFunction&>(*nowhere).GetPosition(position));
    const DrawnAlone drawn = DrawAlone(f.functionImage, hidden, f.doc, f.view);
    // The recording and the picture are checked separately, since a part can be recorded without
    // ink and ink can be drawn outside a part.
    EXPECT_EQ(drawn.recorder.GetPart(1), nullptr);
    EXPECT_TRUE(MarkedPixels(drawn.picture).empty());
    // Nothing to click where its label would be.
    const wxPoint at = f.view.WorldToDevice(dynamic_cast<vxEquation&>(*hidden).GetLabelPosition(0));
    // The 40 x 40 rectangle is centred on the label point, so it would reach a label that hangs
    // from the point as well as one centred on it.
    EXPECT_TRUE(PickedParts(f.functionImage, hidden, f.doc, f.view, wxRect(at.x - 20, at.y - 20, 40, 40)).empty());
    // The same image draws a defined function's equation, and no other kind.
    EXPECT_NE(DrawAlone(f.functionImage, f.graphEquation, f.doc, f.view).recorder.GetPart(1), nullptr);
    // A line's equation is refused by the function image although it is an equation too, and a
    // plain point is refused by the constraint image. In both cases no part 1 is recorded.
    EXPECT_EQ(DrawAlone(f.functionImage, f.lineEquation, f.doc, f.view).recorder.GetPart(1), nullptr);
    EXPECT_EQ(DrawAlone(f.constraintImage, f.a, f.doc, f.view).recorder.GetPart(1), nullptr);
}

TEST(EquationImages, TargetsHandOutTheEquationForEveryPart)
{
    EquationFigure f;
    EXPECT_EQ(f.measureImage.GetValuePart(), -1);
    EXPECT_EQ(f.constraintImage.GetValuePart(), 1);
    EXPECT_EQ(f.functionImage.GetValuePart(), 1);
    // The expected texts are read from the items, not spelled out, so the test does not depend on
    // how an equation is written.
    const std::u16string line = dynamic_cast<vxEquationConstraint&>(*f.lineEquation).GetEquationText();
    const std::u16string graph = dynamic_cast<vxFunctionEquationConstraint&>(*f.graphEquation).GetEquationText();
    const std::u16string curve = dynamic_cast<vxFunctionEquationConstraint&>(*f.curveEquation).GetEquationText();
    // An empty text here would make the requests of the constraints look the same as that of the
    // measurement, which carries none.
    EXPECT_FALSE(line.empty() || graph.empty() || curve.empty());
    // The measured equation cannot be typed, so its request is expected with an empty text, unlike
    // the three imposed ones.
    ExpectRequestForEveryPart(f.measureImage, f.circleEquation, f.doc, f.view, {6, u"", false});
    ExpectRequestForEveryPart(f.constraintImage, f.lineEquation, f.doc, f.view, {2, line, false});
    ExpectRequestForEveryPart(f.functionImage, f.graphEquation, f.doc, f.view, {2, graph, false});
    // Only a parametric curve's equation may be typed as a bare pair.
    ExpectRequestForEveryPart(f.functionImage, f.curveEquation, f.doc, f.view, {2, curve, true});
    // The rectangle is arbitrary: whether a target is made, and of which class, is decided by the
    // item's kind.
    const wxRect bounds(5, 6, 70, 14);
    EXPECT_TRUE(std::dynamic_pointer_cast<vxEquationConstraintTarget>(
        f.constraintImage.CreateTarget(f.lineEquation, bounds, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxFunctionEquationConstraintTarget>(
        f.functionImage.CreateTarget(f.curveEquation, bounds, 1)));
    // Both images draw imposed equations, but neither accepts the other's items: each crossed call
    // returns null.
    EXPECT_FALSE(f.constraintImage.CreateTarget(f.graphEquation, bounds, 1));
    EXPECT_FALSE(f.functionImage.CreateTarget(f.lineEquation, bounds, 1));
}

TEST(EquationImages, TypedEquationsAreCheckedAgainstTheCurve)
{
    EquationFigure f;
    // The name is read from the measurement instead of being assumed, so the text built from it
    // refers to a result that exists in this document.
    const std::u16string m = dynamic_cast<vxItemSymbolicResult&>(*f.circleEquation).GetOutputNameText();
    // With an empty name the text would become "y=*x", and the case would no longer be about a
    // result's name.
    ASSERT_FALSE(m.empty());
    const struct {
        const char* name;
        std::u16string text;
        vxItemImage& image;
        vxItemShared item;
        wxString message;  // empty: accepted
    } cases[] = {
        {"a line's equation", u"y=x/2", f.constraintImage, f.lineEquation, ""},
        {"a circle's for a line", u"x^2+y^2=1", f.constraintImage, f.lineEquation, "Invalid equation for a line."},
        {"a result's name", u"y=" + m + u"*x", f.constraintImage, f.lineEquation,
         "Constraints cannot contain measurement or expression names."},
        {"a scalar for a curve", u"t^2", f.functionImage, f.curveEquation, "Input must be a vector."},
        {"a pair for a curve", u"(t, t^2)", f.functionImage, f.curveEquation, ""},
        {"a scalar for a graph", u"x^3", f.functionImage, f.graphEquation, ""},
        {"a pair for a graph, left to the document", u"(1, 2)", f.functionImage, f.graphEquation, ""},
    };
    // Each text is only checked, not applied, so the cases do not affect each other and their
    // order is free.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVerdict(c.image, c.item, f.doc, c.text, c.message);
    }
}

TEST(EquationImages, AnEditedEquationIsAppliedInOneStepAndReadsBackTheSame)
{
    EquationFigure f;
    const DrawnAlone drawn = DrawAlone(f.constraintImage, f.lineEquation, f.doc, f.view);
    vxEditRequestShared request;
    // The target gets the bounds of the label as drawn. Open fills the request, whose valueIndex
    // is needed when the new value is applied.
    f.constraintImage.CreateTarget(f.lineEquation, drawn.recorder.GetPartBounds(1), 1)->Open(request, &f.doc, f.view);
    ASSERT_TRUE(request);
    // Building the figure may have recorded steps already, so later counts are compared with this
    // one and not with zero.
    const size_t steps = UndoSteps(f.doc);
    {
        // The scripted answer closes the message about the refused circle equation, which would
        // otherwise wait for a person. The block ends its life there, so the accepted equations
        // below run without it.
        AnsweringDialogs dialogs(wxID_OK);
        EXPECT_EQ(f.constraintImage.ValidateValue(&f.doc, f.lineEquation,
                                                  vxValue::ConstructFromText(u"x^2+y^2=4", 0), true),
                  1);
    }
    // A refused equation must leave no step behind, so the count is the same as before the check.
    EXPECT_EQ(UndoSteps(f.doc), steps);

    const vxValue typed = vxValue::ConstructFromText(u"y=x/2+1", 0);
    // Validation returns 0 for an accepted value and 1 for the refused one above. It only judges
    // the value; SetItemValue is what changes the document.
    ASSERT_EQ(f.constraintImage.ValidateValue(&f.doc, f.lineEquation, typed, true), 0);
    ASSERT_TRUE(f.doc.SetItemValue(f.lineEquation, typed, request->valueIndex, true));
    EXPECT_EQ(UndoSteps(f.doc), steps + 1);
    // The segment's ends now lie on the typed line.
    auto& segment = dynamic_cast<vxLine&>(*f.segment);
    s_point ends[2];
    ASSERT_TRUE(segment.GetPoint1Position(ends[0]) && segment.GetPoint2Position(ends[1]));
    // Two distinct ends on the line fix the whole segment. An end at x = 4, for example, must have
    // y = 4 / 2 + 1 = 3.
    for (const s_point& p : ends)
        EXPECT_NEAR(p.y.value, p.x.value / 2 + 1, 1e-9);
    // The editor's next text is the same line: applied, the ends stay on it.
    const std::u16string text = dynamic_cast<vxEquationConstraint&>(*f.lineEquation).GetEquationText();
    const vxValue reread = vxValue::ConstructFromText(text, 0);
    EXPECT_EQ(f.constraintImage.ValidateValue(&f.doc, f.lineEquation, reread, false), 0);
    // The index is -1 here, not the request's. That this call adds no step either is covered by
    // the loop below, which still expects steps + 1.
    f.doc.SetItemValue(f.lineEquation, reread, -1, true);
    ASSERT_TRUE(segment.GetPoint1Position(ends[0]) && segment.GetPoint2Position(ends[1]));
    for (const s_point& p : ends)
        EXPECT_NEAR(p.y.value, p.x.value / 2 + 1, 1e-9) << ToWxString(text);
    // Neither the shown text nor the one typed before, entered again,
    // changes the line: no step is recorded and the editor is told so.
    for (const vxValue& same : {reread, typed}) {
        // The typed value is tried as well as the reread one because the two may be written
        // differently and yet describe the same line.
        f.doc.SetItemValue(f.lineEquation, same, request->valueIndex, true);
        EXPECT_EQ(UndoSteps(f.doc), steps + 1) << ToWxString(ValueLinearText(same));
        // The unchanged count alone could also mean a refused value; the message tells that the
        // document recognised the same equation.
        EXPECT_EQ(f.doc.GetLastEditMessage(), u"This changes nothing in the figure.");
    }
}

TEST(EquationImages, KeptPicture)
{
    EquationFigure f;
    // All four labels go onto one canvas, so a single kept picture covers the three image classes.
    // The curves themselves are not drawn.
    DrawingCanvas canvas;
    DrawRecorded(canvas.DC(), f.view, f.measureImage, f.circleEquation, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.constraintImage, f.lineEquation, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.functionImage, f.graphEquation, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.functionImage, f.curveEquation, f.doc);
    const wxImage picture = canvas.Picture();
    // The picture is saved before the comparison, so it can be looked at whether or not it
    // matches.
    DrawingCanvas::Save(picture, "equation_kept");
    EXPECT_TRUE(MatchesGolden(picture, "equation_labels"));
}

}  // namespace
