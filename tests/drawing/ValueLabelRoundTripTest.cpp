// A figure with every kind of coordinate, equation, vector coefficient, area
// and perimeter label, saved and opened again through the figure files,
// draws the same picture with the same recorded parts.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "ValueLabelTestSupport.h"
#include "drawing/images/vxAreaPerimeterMeasureImage.h"
#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxEquationImage.h"
#include "drawing/images/vxVectorCoefficientImage.h"
#include "fileformat/vxDocIO.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxEquation.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxVectorCoefficient.h"

namespace {

// The image of each label kind here, as the view's image visitor picks it.
class LabelImages {
public:
    // Returns a pointer to a member, valid as long as this object lives, or null for items that
    // carry no label here. Callers use the null to skip points, segments and other curves.
    vxItemImage* For(const vxItem& item)
    {
        if (dynamic_cast<const vxCoordinateMeasure*>(&item))
            return &coordinateMeasure_;
        if (dynamic_cast<const vxCoordinateConstraint*>(&item))
            return &coordinateConstraint_;
        if (dynamic_cast<const vxCoordinateAnnotation*>(&item))
            return &coordinateAnnotation_;
        if (dynamic_cast<const vxEquationMeasure*>(&item))
            return &equationMeasure_;
        if (dynamic_cast<const vxEquationConstraint*>(&item))
            return &equationConstraint_;
        if (dynamic_cast<const vxFunctionEquationConstraint*>(&item))
            return &functionEquation_;
        if (dynamic_cast<const vxVectorCoefficientMeasure*>(&item))
            return &coefficientMeasure_;
        if (dynamic_cast<const vxVectorCoefficientConstraint*>(&item))
            return &coefficientConstraint_;
        if (dynamic_cast<const vxVectorCoefficientAnnotation*>(&item))
            return &coefficientAnnotation_;
        if (dynamic_cast<const vxAreaPerimeterMeasure*>(&item))
            return &areaPerimeter_;
        return nullptr;
    }

private:
    vxCoordinateMeasureImage coordinateMeasure_{2};
    vxCoordinateConstraintImage coordinateConstraint_{2};
    vxCoordinateAnnotationImage coordinateAnnotation_{2};
    vxEquationMeasureImage equationMeasure_{2};
    vxEquationConstraintImage equationConstraint_{2};
    vxFunctionEquationConstraintImage functionEquation_{2};
    vxVectorCoefficientMeasureImage coefficientMeasure_{2};
    vxVectorCoefficientConstraintImage coefficientConstraint_{2};
    vxVectorCoefficientAnnotationImage coefficientAnnotation_{2};
    vxAreaPerimeterMeasureImage areaPerimeter_{2};
};

// Returns an owning pointer, so the point can be passed straight into the calls that build on it.
vxItemShared Point(vxDoc& doc, double x, double y) { return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); }

// Adds eleven labels: three for coordinates, three for equations, three for vector coefficients,
// and the area and perimeter. DrawLabels' count and the icon test rely on this number, so a label
// added here changes both.
void BuildFigure(vxDoc& doc)
{
    const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 3, 0), c = Point(doc, 0, 2), d = Point(doc, -1, 4);
    doc.AddCoordinateMeasure(a, 1, nullptr, nullptr, false);
    // The constraint states the position d already has, so it need not move the point. The same
    // holds for y=0 on the segment from (0, 0) to (3, 0).
    doc.AddCoordinateConstraint(d, vxValue::ConstructFromText(u"(-1, 4)", 0));
    doc.AddCoordinateAnnotation(b, MUIStringHandleFromText(u"B"));
    const vxItemShared ab = doc.AddLineSegment(a, b).lock();
    doc.AddEquationConstraint(ab, vxEquation::kImplicit, vxValue::ConstructFromText(u"y=0", 0));
    const vxItemShared circle = doc.AddCircle(Point(doc, 9, 4), Point(doc, 10, 4)).lock();
    doc.AddEquationMeasure(circle, vxEquation::kImplicit, 0, nullptr, nullptr, false);
    vxDoc::FunctionRecord record;
    // The first and third fields both get the variable x; the second, set next, gets the
    // function's expression x^2.
    record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    record.second = vxValue::ConstructFromText(u"x^2", 0).GetExpression(0).AsSymScalar();
    record.start = SCReal(-1.0);
    record.end = SCReal(1.0);
    // The typed equation differs from the function's own x^2, so the label's text can be told from
    // the expression the function was made with.
    vxValue typed = vxValue::ConstructFromText(u"x^2/2-3", 0);
    doc.AddFunctionEquationConstraint(doc.AddFunction(record), typed, 0);
    // Both vectors have the components (2, 1): v from (0, 2) to (2, 3), and w from (5, -3) to (7,
    // -2). The constraint on w below therefore agrees with where it already lies.
    const vxItemShared v = doc.AddVector(c, Point(doc, 2, 3)).lock(), w = doc.AddVector(Point(doc, 5, -3), Point(doc, 7, -2)).lock();
    doc.AddCoefficientMeasure(v, 1, nullptr, nullptr, false);
    doc.AddCoefficientConstraint(w, vxValue::ConstructFromText(u"(2, 1)", 0));
    // This annotation goes on a segment, so the coefficient label is also tried on something other
    // than a vector.
    doc.AddCoefficientAnnotation(ab, MUIStringHandleFromText(u"u"));
    // The triangle reuses the labelled points a, b and c through their engine objects. With legs
    // of 3 and 2 its area is 3.
    const vxItemShared triangle = doc.AddPolygonFromVertices(
        {a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
    doc.AddAreaMeasure(triangle, 1, nullptr, nullptr, false);
    doc.AddPerimeterMeasure(triangle, 1, nullptr, nullptr, false);
}

// What one drawing pass leaves for comparison. The parts hold one entry per labelled item in
// document order, with the rectangles in rising order of part key, so two passes can be compared
// with a plain ==.
struct Drawn {
    wxImage picture;
    std::vector<std::pair<std::set<int>, std::vector<wxRect>>> parts;
    int labels = 0;
};

// One pass over the document on a single canvas, used alike before saving and after opening. Items
// without a label image add nothing to the picture or the lists.
Drawn DrawLabels(vxDoc& doc)
{
    LabelImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    Drawn drawn;
    for (const vxItemShared& item : DocumentItems(doc)) {
        // Functions are asked for their position as their curve image would.
        if (auto* function = dynamic_cast<vxFunction*>(item.get())) {
            s_point p;
            vxCurveViewRanges ranges;
            ranges.visible = ranges.further = SCRealPair(SCReal(-10.0), SCReal(10.0));
            // The returned position is not used; the call is made for what it does to the function
            // before labels are drawn. The ranges from -10 to 10 take in the function's whole
            // domain of -1 to 1.
            function->GetPositionInView(p, ranges);
        }
        vxItemImage* image = images.For(*item);
        if (image == nullptr)
            continue;
        // The font is set in each pass, so text widths are the same in both documents.
        UseTestFont(item);
        // Items with no results skip the wait. The others have to finish first, or the label would
        // be drawn and measured with an unfinished value.
        EXPECT_TRUE(item->GetResultCount() == 0 || WaitForResult(item)) << item->GetTypeName();
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, *image, item, doc);
        std::vector<wxRect> bounds;
        for (const int key : recorder.GetPartKeys())
            bounds.push_back(recorder.GetPartBounds(key));
        drawn.parts.emplace_back(recorder.GetPartKeys(), bounds);
        // Part 1 is the value label, so this counts items that really recorded one, not just items
        // that have an image.
        drawn.labels += recorder.GetPart(1) != nullptr;
    }
    drawn.picture = canvas.Picture();
    return drawn;
}

TEST(ValueLabelFiles, AFigureOfEveryKindSavedAndOpenedDrawsTheSame)
{
    vxDoc doc;
    BuildFigure(doc);
    const Drawn before = DrawLabels(doc);
    // Checked before saving, so that two equally empty drawings cannot pass as a match.
    EXPECT_EQ(before.labels, 11);
    DrawingCanvas::Save(before.picture, "labels_before_saving");
    const wxString path = wxFileName::CreateTempFileName("labels") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
    wxRemoveFile(path);
    const Drawn after = DrawLabels(reopened);
    DrawingCanvas::Save(after.picture, "labels_reopened");
    // Compares the number of labelled items, their order, their part keys and the exact
    // rectangles; the picture check below covers what was drawn inside them.
    EXPECT_EQ(after.parts, before.parts);
    EXPECT_EQ(DifferingShare(before.picture, after.picture), 0.0);
}

}  // namespace

namespace {

// With icons shown every label gets its item's icon on its right, one
// pixel clear of it and inside its part: the part grows by the icon's width
// and that pixel, and the picture changes only there.
TEST(ValueLabelFiles, IconsSitRightOfEveryLabelInsideItsPart)
{
    vxDoc doc;
    BuildFigure(doc);
    LabelImages images;
    const vxViewTransform view = FigureView();
    int checked = 0;
    for (const vxItemShared& item : DocumentItems(doc)) {
        vxItemImage* image = images.For(*item);
        // The function equation is left out, which makes ten labels of the eleven.
        if (image == nullptr || dynamic_cast<vxFunctionEquationConstraint*>(item.get()))
            continue;
        SCOPED_TRACE(item->GetTypeName().ToStdString());
        UseTestFont(item);
        ASSERT_TRUE(item->GetResultCount() == 0 || WaitForResult(item));
        const DrawnAlone plain = DrawAlone(*image, item, doc, view);
        // The switch is not tied to this canvas or item, so it is turned back off right after the
        // one drawing, ahead of the assertions that could leave the test early.
        SetItemIconsShown(true);
        const DrawnAlone withIcon = DrawAlone(*image, item, doc, view);
        SetItemIconsShown(false);
        const wxBitmap icon = GetItemIcon(*item);
        ASSERT_TRUE(icon.IsOk());
        // Both rectangles are of part 1, which has to take in the icon too, so that a click on the
        // icon counts as one on the label.
        const wxRect off = plain.recorder.GetPartBounds(1), on = withIcon.recorder.GetPartBounds(1);
        EXPECT_EQ(on.GetLeft(), off.GetLeft());
        // A label 40 pixels wide with a 16 pixel icon becomes 57 wide: the label, one clear
        // column, the icon.
        EXPECT_EQ(on.width, off.width + 1 + icon.GetWidth());
        EXPECT_EQ(on.height, std::max(off.height, icon.GetHeight()));
        int changed = 0;
        for (int y = 0; y < DrawingCanvas::kHeight; ++y)
            for (int x = 0; x < DrawingCanvas::kWidth; ++x)
                if (plain.picture.GetRed(x, y) != withIcon.picture.GetRed(x, y) ||
                    plain.picture.GetBlue(x, y) != withIcon.picture.GetBlue(x, y)) {
                    ++changed;
                    // GetRight is the last column inside the rectangle. For a label from 10 to 49,
                    // column 50 has to stay unchanged and the icon may change columns 51 to 66.
                    ASSERT_GT(x, off.GetRight() + 1) << x << ", " << y;
                    ASSERT_LE(x, on.GetRight()) << x << ", " << y;
                }
        if (on.GetRight() < DrawingCanvas::kWidth)  // the exact circle's equation runs off the canvas
            EXPECT_GT(changed, 0);
        ++checked;
    }
    // Without this count the loop would pass even if no item had found an image.
    EXPECT_EQ(checked, 10);
}

}  // namespace
