// The whole road of an item through its image and the real document: drawn
// into the test canvas part by part, a part highlighted, picked with the
// view's rectangle, opened for editing, a refused value leaving the undo
// list alone; and the figure saved and opened again drawing the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <wx/cmdproc.h>
#include <wx/filename.h>

#include "ImageTestSupport.h"
#include "drawing/dc/ktDC.h"
#include "fileformat/vxDocIO.h"

namespace {

// Orange with alpha 153 over white ink or black ink, and what lies between.
bool IsOrange(const wxImage& image, const wxPoint& p)
{
    const int r = image.GetRed(p.x, p.y), g = image.GetGreen(p.x, p.y), b = image.GetBlue(p.x, p.y);
    return r - b >= 100 && r - g >= 40;
}

// The pixels drawn in any colour: a channel well below white.
std::vector<wxPoint> DrawnPixels(const wxImage& image)
{
    std::vector<wxPoint> drawn;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < 160)
                drawn.emplace_back(x, y);
    return drawn;
}

// The drawn pixels whose 3 x 3 neighbourhood meets a recorded shape of the part.
std::vector<wxPoint> InkOfPart(const std::vector<wxPoint>& ink, const ktShapeRecorder& recorder, int part)
{
    std::vector<wxPoint> result;
    for (const wxPoint& p : ink)
        if (recorder.Intersects(wxRect(p.x - 1, p.y - 1, 3, 3), part))
            result.push_back(p);
    return result;
}

// The constraint drawn alone by its image, as the view draws it.
struct DrawnConstraint {
    ImageFigure f;
    ImageTable images;
    const vxViewTransform view = FigureView();
    vxItemImage& image = images.For(*f.constraint);
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, f.constraint, f.doc);
};

size_t CommandCount(vxDoc& doc) { return doc.GetCommandProcessor()->GetCommands().GetCount(); }

TEST(ImageRoadTest, AHighlightCoversItsPartsInkAndNoneOfTheOthers)
{
    for (const int lit : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "part " << lit);
        DrawnConstraint drawn;
        auto& [f, images, view, image, canvas, recorder] = drawn;
        // -1 holds what was drawn before the first part: nothing.
        EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 0, 1}));
        EXPECT_TRUE(recorder.GetPart(-1)->GetShapes().empty());
        const wxImage plain = canvas.Picture();
        DrawingCanvas::Save(plain, "road_plain");
        const std::vector<wxPoint> ink = DrawnPixels(plain);
        const std::vector<wxPoint> ownInk = InkOfPart(ink, recorder, lit);
        const std::vector<wxPoint> otherInk = InkOfPart(ink, recorder, 1 - lit);
        ASSERT_FALSE(ownInk.empty());
        ASSERT_FALSE(otherInk.empty());

        f.constraint->SetSelected(true);
        int width = 0;
        wxColour colour;
        ASSERT_TRUE(image.GetPenStyle(f.constraint, lit, &width, &colour));
        recorder.DrawPart(canvas.DC(), colour, width, lit);
        const wxImage highlighted = canvas.Picture();
        DrawingCanvas::Save(highlighted, lit == 0 ? "road_highlight_body" : "road_highlight_value");
        for (const wxPoint& p : ownInk)
            ASSERT_TRUE(IsOrange(highlighted, p)) << p.x << ", " << p.y;
        // The other part's ink stays as it was, beyond the reach of the
        // highlight's pen.
        wxRect reach = recorder.GetPartBounds(lit);
        reach.Inflate(width + 1);
        for (const wxPoint& p : otherInk) {
            if (!reach.Contains(p)) {
                ASSERT_FALSE(IsOrange(highlighted, p)) << p.x << ", " << p.y;
            }
        }
    }
}

TEST(ImageRoadTest, PickedOpenedAndEditedThroughTheDocument)
{
    DrawnConstraint drawn;
    auto& [f, images, view, image, canvas, recorder] = drawn;
    const std::vector<wxPoint> valueInk = InkOfPart(DrawnPixels(canvas.Picture()), recorder, 1);
    ASSERT_FALSE(valueInk.empty());
    f.constraint->SetSelected(true);

    // The view's pick: each part's rectangle widened by its highlight pen.
    const auto pick = [&](const wxRect& mouse) { return PickedParts(image, f.constraint, recorder, mouse); };
    const wxPoint at = valueInk.front();
    ASSERT_EQ(pick(wxRect(at.x - 2, at.y - 2, 4, 4)), (std::set<int>{1}));
    const wxRect bounds = recorder.GetPartBounds(1);
    // 3 pixels beyond the pen's reach above the value: nothing.
    EXPECT_TRUE(pick(wxRect(bounds.x, bounds.y - 2 - 3 - 4, 4, 4)).empty());
    EXPECT_FALSE(pick(wxRect(bounds.x, bounds.y - 2 - 3, 4, 4)).empty()) << "the pen reaches the value";

    const vxItemTargetShared target = image.CreateTarget(f.constraint, bounds, 1);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->partKey, 1);
    vxEditRequestShared opened;
    target->Open(opened, &f.doc, view);
    const auto request = std::dynamic_pointer_cast<vxEditRequestSymbolic>(opened);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->text, u"4");
    EXPECT_EQ(request->bounds, bounds);
    // The label's world size is the value box in world units.
    const s_vector label = dynamic_cast<vxValueItem&>(*f.constraint).GetLabelSize();
    EXPECT_NEAR(label.x.value, bounds.width / 48.0, 1e-9);

    // The commit: a refused value is not applied and leaves no step.
    const size_t steps = CommandCount(f.doc);
    {
        AnsweringDialogs dialogs(wxID_OK);
        EXPECT_EQ(image.ValidateValue(&f.doc, f.constraint, vxValue::ConstructFromText(u"-3", 0), true), 1);
        EXPECT_EQ(dialogs.message, "Input must be a positive value.");
    }
    EXPECT_EQ(CommandCount(f.doc), steps);
    EXPECT_EQ(dynamic_cast<vxDistanceConstraint&>(*f.constraint).GetValueText(), u"4");
    // An accepted one is one undoable change.
    const vxValue five = vxValue::ConstructFromText(u"5", 0);
    ASSERT_EQ(image.ValidateValue(&f.doc, f.constraint, five, true), 0);
    ASSERT_TRUE(f.doc.SetItemValue(f.constraint, five, request->valueIndex, true));
    EXPECT_EQ(CommandCount(f.doc), steps + 1);
    EXPECT_EQ(dynamic_cast<vxDistanceConstraint&>(*f.constraint).GetValueText(), u"5");
}

// Everything the table's images draw of a document, and the recordings.
DrawnItems DrawAll(vxDoc& doc)
{
    ImageTable images;
    return DrawDocumentItems(doc, [&](const vxItemShared& item) { return &images.For(*item); });
}

TEST(ImageRoadTest, ASavedAndReopenedFigureDrawsTheSame)
{
    ImageFigure f;
    const DrawnItems before = DrawAll(f.doc);
    const wxString path = wxFileName::CreateTempFileName("figure") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
    wxRemoveFile(path);
    const DrawnItems after = DrawAll(reopened);
    DrawingCanvas::Save(after.picture, "road_reopened");
    EXPECT_EQ(after.parts, before.parts);
    EXPECT_FALSE(DrawnPixels(after.picture).empty());
    EXPECT_EQ(DifferingShare(before.picture, after.picture), 0.0);
}

}  // namespace
