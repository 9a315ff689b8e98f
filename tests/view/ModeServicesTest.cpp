// What the interaction modes and exports ask of the drawing view: the mouse
// capture, the mouse position in the status line, picking under a square,
// the rubber band, extents, the output pane, the select mode, generator
// undo steps, and the answers to bad input.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include <wx/app.h>

// Before the view's support: its AddPoint would make the operations' own
// calls ambiguous.
#include "items/UndoHarness.h"

#include "FigureViewSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxViewTransform.h"
#include "view/core/vxItemGenerator.h"
#include "view/core/vxOutputWindow.h"

namespace {

TestMainFrame* Frame() { return dynamic_cast<TestMainFrame*>(GetMainFrame()); }

// A one-pixel shape filed under the item, as if it had drawn it there.
void FilePixel(FigureView& v, const vxItemShared& item, int x, int y)
{
    // Replaces the item's whole record, so this single pixel is all that can be hit. Picking reads
    // the cache, which lets a test put an item at any pixel, whatever its place in the document.
    ktShapeRecorder recorder;
    recorder.Start(1);
    recorder.AddSolidRect(wxRect(x, y, 1, 1));
    recorder.Stop();
    v.View().itemShapeCache.Remove(item);
    v.View().itemShapeCache.Store(item, recorder);
}

// Compares by identity. A target whose item has gone locks to null and so cannot match a live
// item.
bool Lists(const vxDrawView::TargetList& targets, const vxItemShared& item)
{
    for (const auto& target : targets)
        if (target->item.lock() == item)
            return true;
    return false;
}

}  // namespace

TEST(ModeServices, TheWorldPositionShowsWithPercentGInTheCLocale)
{
    FigureView v;
    wxTheApp->SetTopWindow(Frame());
    struct Case {
        double x, y;
        const char* text;
    };
    // %g keeps six significant digits. 100000 and 0.0001 are the outermost powers of ten it still
    // writes plainly, while 1234567 is rounded to 1.23457e+06.
    const Case cases[] = {{1.5, -2, "(1.5,-2)"}, {100000, 0.0001, "(100000,0.0001)"}, {1234567, 0, "(1.23457e+06,0)"}};
    // A decimal comma in the user's language changes nothing.
    const std::string was = std::setlocale(LC_NUMERIC, nullptr);
    // Null means the German locale is not installed. The cases then run in the old locale, and the
    // failure text says which it was. The old name was copied into a string first because a later
    // setlocale call may overwrite the buffer it came from.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases) {
        v.View().ShowWorldPosition(s_point(c.x, c.y));
        EXPECT_EQ(Frame()->status2, c.text) << "German numbers: " << german;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, was.c_str());

    // The mouse position goes through the transform.
    v.Paint();
    // Whole units fall on whole pixels at 48 pixels per unit, so the trip to the device and back
    // gives exactly 2 and 3 and the short text.
    v.View().ShowMousePosition(v.Transform().WorldToDevice(s_point(2, 3)));
    EXPECT_EQ(Frame()->status2, "(2,3)");
}

TEST(ModeServices, ThePickSquareIsCentredOnThePointAndClearsTheSelection)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared item = AddPoint(doc, 0, 0);
    doc.RemoveItem(doc.FindLabelForPoint(item).lock());
    const vxItemShared other = AddPoint(doc, 3, 3);
    v.Paint();
    struct Case {
        int side;
        wxPoint pixel;
        bool found;
    };
    // Side 10 about (100, 100) covers 95 to 104, side 5 covers 98 to 102.
    const Case cases[] = {{10, {95, 95}, true},  {10, {94, 95}, false}, {10, {104, 104}, true},
                          {10, {105, 100}, false}, {5, {98, 98}, true},   {5, {97, 98}, false},
                          {5, {102, 102}, true}, {5, {103, 102}, false}};
    // An even side cannot be centred on a pixel: 100 - 10 / 2 = 95 is the first column and 95 + 10
    // - 1 = 104 the last, five to the left but four to the right. Side 5 starts at 100 - 2 = 98
    // and ends at 102. The cases pair a pixel just inside with one just outside.
    for (const Case& c : cases) {
        FilePixel(v, item, c.pixel.x, c.pixel.y);
        // A bystander, selected afresh in each round so that the clearing can be seen each time.
        other->SetSelected(true);
        vxDrawView::TargetList targets;
        v.View().PickItemsInSquare(targets, wxPoint(100, 100), c.side, 0);
        EXPECT_EQ(Lists(targets, item), c.found) << c.side << " " << c.pixel.x << ", " << c.pixel.y;
        // Cleared whether or not anything was found.
        EXPECT_FALSE(other->IsSelected());
    }
}

TEST(ModeServices, CapturingTwiceCapturesOnce)
{
    FigureView v;
    vxDrawView& view = v.View();
    ASSERT_FALSE(view.HasCapture());
    // The answer says whether the call took the mouse: true at first, false while it is already
    // held. With true as argument the answer is true even then.
    EXPECT_TRUE(view.CaptureCanvasMouse(false));
    EXPECT_TRUE(view.HasCapture());
    EXPECT_FALSE(view.CaptureCanvasMouse(false));
    EXPECT_TRUE(view.CaptureCanvasMouse(true));
    // One release (a mode change) frees the mouse again.
    view.ReleaseCapture(false);
    EXPECT_FALSE(view.HasCapture());
    // Asks wxWidgets itself and not the view. wxWidgets remembers nested captures, so had a
    // repeated call captured again, one release would not have left the mouse free.
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST(ModeServices, ARubberBandSelectsWhatItMeetsWithItsCentreAsPickPoint)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared circle = doc.AddCircle(AddPoint(doc, 0, 0), AddPoint(doc, 0, 2)).lock();
    const vxItemShared far = AddPoint(doc, 6, 4);
    v.Paint();
    // Whatever is selected after this is the band's doing.
    doc.ClearSelection();
    // A band over the circle's leftmost stretch, touching.
    const wxPoint left = v.Transform().WorldToDevice(s_point(-2, 0));
    v.View().SelectItemsInDeviceRect(left.x - 2, left.y - 2, 5, 4, 0);
    EXPECT_TRUE(circle->IsSelected());
    EXPECT_FALSE(far->IsSelected());
    ASSERT_TRUE(circle->anchorSet);
    // The pick point is the corner plus (side - 1) / 2, rounded down: 2 for the width of 5, 1 for
    // the height of 4. The comparison can be exact because both sides convert the same whole
    // pixel.
    const s_point expected = v.Transform().DeviceToWorld(wxPoint(left.x - 2 + 2, left.y - 2 + 1));
    EXPECT_EQ(circle->anchor.x.value, expected.x.value);
    EXPECT_EQ(circle->anchor.y.value, expected.y.value);
    // The spec's example: (10, 20, 5, 4) answers the image of (12, 21).
    FilePixel(v, far, 11, 21);
    // The filed pixel (11, 21) lies in the band, which covers 10 to 14 by 20 to 23, but is not its
    // centre. So the anchor below shows that the point comes from the band and not from the shape
    // it met.
    v.View().SelectItemsInDeviceRect(10, 20, 5, 4, 0);
    const s_point example = v.Transform().DeviceToWorld(wxPoint(12, 21));
    EXPECT_TRUE(far->IsSelected());
    EXPECT_EQ(far->anchor.x.value, example.x.value);
    EXPECT_EQ(far->anchor.y.value, example.y.value);
}

TEST(ModeServices, ExtentsOfNothingAreZero)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    AddPoint(doc, 1, 1);
    v.Paint();
    doc.ClearSelection();
    EXPECT_EQ(v.View().GetSelectionDeviceExtent(), wxRect(0, 0, 0, 0));
    // The point is drawn, so the zero rectangle above comes from the empty selection and not from
    // an empty canvas.
    EXPECT_NE(v.View().GetVisibleItemsDeviceExtent(), wxRect(0, 0, 0, 0));
    EXPECT_EQ(v.View().GetCanvasClientSize(), v.Canvas().GetClientSize());
    const std::shared_ptr<ktDC> dc = v.View().CreateCanvasDC(true, true);
    ASSERT_TRUE(dc);
    EXPECT_NE(dc->GetDC(), nullptr);
    EXPECT_TRUE(v.View().GetItemLookup());
}

TEST(ModeServices, OnlySymbolicResultsGoToTheOutputPane)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 4);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const vxItemShared real = doc.AddDistanceMeasure(a, b, 1, nullptr, &settings, true).lock();
    ASSERT_TRUE(real);
    ASSERT_EQ(real->GetValueType(), 1);
    // The real measure has to go first, while the pane is still empty. After the exact one has
    // written there, HasOutput could no longer tell the two apart.
    v.View().ShowItemResultsInOutput(real);
    EXPECT_FALSE(v.View().GetOutputWindow()->HasOutput());
    const vxItemShared exact = doc.AddDistanceMeasure(a, AddPoint(doc, -1, 2), 0, nullptr, &settings, true).lock();
    ASSERT_TRUE(exact);
    // Makes sure there is a result to show, so that an empty pane below could not be blamed on the
    // measure.
    ASSERT_GT(exact->GetResultCount(), 0);
    v.View().ShowItemResultsInOutput(exact);
    EXPECT_TRUE(v.View().GetOutputWindow()->HasOutput());
}

TEST(ModeServices, TheSelectModeComesBackAndGeneratorsNameTheirSteps)
{
    FigureView v;
    v.View().PushMode(std::make_shared<KindMode>(22));
    v.View().SetSelectMode();
    EXPECT_EQ(v.View().GetCurrentModeKind(), 0);
    // One mode left: the pushed mode is taken off the stack, not covered by another selecting
    // mode.
    EXPECT_EQ(v.View().GetModeCount(), 1u);

    class Generator : public vxDrawView::ItemGenerator {
    public:
        // Does nothing, because the test adds the point itself inside the scope; only the label
        // matters here.
        void Generate(vxItemWeak&, vxDoc&) override {}
        wxString GetLabel() const override { return "Add Midpoint"; }
    } generator;
    vxDoc& doc = v.Doc();
    vxDocXmlCommandProcessor& history = ops::History(doc);
    const int before = history.GetCurrentIndex();
    {
        // The scope takes the step's name from GetLabel. What is done between here and Commit
        // becomes that step, and the block ends the scope before the index is read again.
        auto scope = generator.MakeUndoScope(&doc);
        AddPoint(doc, 1, 2);
        scope->Commit();
    }
    const int after = history.GetCurrentIndex();
    EXPECT_GT(after, before);
    EXPECT_TRUE(history.GetUndoMenuLabel().Contains("Add Midpoint"));
    {
        // Not committed: nothing is recorded.
        auto scope = generator.MakeUndoScope(&doc);
    }
    EXPECT_EQ(history.GetCurrentIndex(), after);
}

// Bad input answers nothing and leaves the document as it was.
TEST(ModeServices, BadPicksAndSnapsAnswerNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const bool empty : {true, false}) {
        FigureView v;
        vxDoc& doc = v.Doc();
        if (!empty) {
            const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 2, 0);
            doc.AddLineSegment(a, b);
            // Selected as a witness: a pick that does its work clears the selection, so this one
            // shows whether a rejected call stopped before that.
            a->SetSelected(true);
        }
        v.Paint();
        // Taken after the paint, so that only the calls below can make a difference.
        const std::string dump = CanonicalDump(doc);
        vxDrawView& view = v.View();
        const wxPoint onItem = v.Transform().WorldToDevice(s_point(0, 0));
        for (const s_point& bad : {s_point(nan, 0), s_point(0, nan), s_point(inf, 1)}) {
            vxDrawView::SnapRequest request;
            // All sixteen bits are set, so no kind of item is ruled out and a code of 0 can only
            // be due to the bad point.
            request.mask = 0xFFFF;
            const s_point answer = view.SnapToNearbyItem(bad, request);
            EXPECT_EQ(request.code, 0);
            // The bad coordinate comes back as it went in and is not replaced by some finite
            // place.
            EXPECT_TRUE(std::isnan(answer.x.value) || std::isinf(answer.x.value) || std::isnan(answer.y.value));
            // Starts at a value other than 0, so the 0 expected below has to be written by
            // SnapPoint.
            int code = 7;
            SCGObject first, second;
            view.SnapPoint({}, bad, s_region(), 0xFFFF, true, code, first, second);
            EXPECT_EQ(code, 0);
        }
        vxDrawView::TargetList targets;
        EXPECT_TRUE(view.PickItemsInSquare(targets, onItem, 0, 0).empty());
        EXPECT_EQ(view.PickTarget(onItem, 0, 0), nullptr);
        view.SelectItemsInDeviceRect(onItem.x, onItem.y, 0, 5, 0);
        view.SelectItemsInDeviceRect(onItem.x, onItem.y, 5, 0, 1);
        EXPECT_TRUE(view.itemShapeCache.FindPartsInRect(wxRect(onItem, wxSize(0, 0)), 0).empty());
        if (empty) {
            EXPECT_EQ(view.PickTarget(onItem, 2, 0), nullptr);
            // Only the empty figure gets this square with a real side; in the other it would clear
            // the selection that is checked below.
            EXPECT_TRUE(view.PickItemsInSquare(targets, onItem, 10, 0).empty());
            EXPECT_EQ(view.GetFigureWorldExtent().m_width, 0);
        } else {
            // The front of the draw order is expected to be the first point, selected above. It is
            // still selected, so a side of 0 returned before the clearing step.
            EXPECT_TRUE(doc.GetItemSet()->drawOrder.Items().front()->IsSelected());
        }
        EXPECT_EQ(CanonicalDump(doc), dump) << (empty ? "empty" : "figure");
    }
}
