// The plot window and its modes as a user meets them: painted on the
// screen and read back, zoomed with a dragged box and traced with the
// pointer through real events, and the figure's plot box drawn in a real
// view. Screenshots go to the build's picture folder.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "PlotTestSupport.h"
#include "dialogs/vxPlotWindow.h"
#include "dialogs/vxVariablePlot.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "view/ViewCommandsTestSupport.h"
#include "view/ViewTestSupport.h"
#include "view/core/vxDrawView.h"

namespace {

// Gives painting and simulated input about 150 milliseconds to get through the window system
// before a test looks at the result.
void Settle()
{
    for (int i = 0; i < 15; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

// A frame with one plot window on the real screen. The window's events are caught at the frame,
// and the tests read them from zoomsDone and traces.
struct PlotWindowFixture : testing::Test {
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxPoint(40, 40), wxSize(520, 420));
        // The window starts with an empty record, so a test that needs a curve has to call Show or
        // SetPlotData first.
        window = new vxPlotWindow(frame, std::make_shared<vxPlotData>());
        // Binding on the parent works because command events that the window leaves unhandled
        // travel up to it. This also checks that the window announces its work to its
        // surroundings.
        frame->Bind(PlotZoomBoxDoneEvent, [this](wxCommandEvent&) { ++zoomsDone; });
        frame->Bind(PlotTraceTextEvent, [this](wxCommandEvent& e) { traces.push_back(e.GetString()); });
        frame->Show();
        frame->Raise();
        Settle();
    }
    void TearDown() override { frame->Destroy(); }

    // The record shown with its region filling the window.
    void Show(const std::shared_ptr<vxPlotData>& data, const wxRect2DDouble& region)
    {
        // The region is stored together with the pixel size it is meant for, so the size has to be
        // the window's real client size.
        const wxSize size = window->GetClientSize();
        data->SetViewRegion(region, size.x, size.y);
        // The region is already in the record when the window receives it. Refresh only marks the
        // window as dirty and Update paints it at once; Settle then lets the picture reach the
        // screen before it is read back.
        window->SetPlotData(data);
        window->Refresh();
        window->Update();
        Settle();
    }
    wxPoint Screen(int x, int y) const { return window->ClientToScreen(wxPoint(x, y)); }
    void MoveTo(wxUIActionSimulator& sim, int x, int y)
    {
        sim.MouseMove(Screen(x, y));
        Settle();
    }

    wxFrame* frame = nullptr;
    vxPlotWindow* window = nullptr;
    int zoomsDone = 0;
    std::vector<wxString> traces;
};

TEST_F(PlotWindowFixture, AnEmptyRecordShowsTheAxesOnlyAndStaysUnfitted)
{
    window->Refresh();
    window->Update();
    Settle();
    // With no measurement in the record the two layers are the axes. The curves' layers come after
    // them.
    EXPECT_EQ(window->GetLayerCount(), 2u);
    // Checked after painting, since drawing an empty record must not give it a region as a side
    // effect.
    EXPECT_FALSE(window->GetPlotData()->HasViewRegion());
    const wxImage image = ReadBackWindow(window);
    SavePicture(image, "plot_window_empty");
    int grey = 0, red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Each comparison adds 0 or 1. Counting everything darker than 200 finds axis lines
            // and labels of any grey, and one single curve pixel is enough to fail the test.
            grey += image.GetRed(x, y) < 200;
            red += IsCurvePixel(image, x, y);
        }
    EXPECT_GT(grey, 200);
    EXPECT_EQ(red, 0);
}

TEST_F(PlotWindowFixture, TheCurveLiesOnItsClosedFormsImage)
{
    for (const ClosedForm& form : kClosedForms) {
        SCOPED_TRACE(form.what);
        // The region runs over x from -2 to 2, the same as the record's range, and over y from
        // -1.5 to 3.5.
        Show(PlotOf(form.text, -2, 2), wxRect2DDouble(-2, -1.5, 4, 5));
        const wxImage image = ReadBackWindow(window);
        SavePicture(image, std::string("plot_window_") + form.what + "");
        // The expected pixels come from the window's own view, so this compares the drawing with
        // the formula under the mapping the window says it uses.
        ExpectCurveImage(image, window->GetView(), form.f, 1.2);
    }
}

TEST_F(PlotWindowFixture, AZoomBoxFillsTheFrameAndAPointDoesNothing)
{
    const ClosedForm& form = kClosedForms[0];
    auto data = PlotOf(form.text, -2, 2);
    Show(data, wxRect2DDouble(-2, -1.5, 4, 5));
    // The frame covers x from -1 to 1 and y from -0.5 to 1.5, less than the window. That separates
    // filling the frame from filling the window.
    window->SetFrameRect(wxRect2DDouble(-1, -0.5, 2, 2));
    window->Refresh();
    window->Update();
    Settle();
    window->SetZoomBoxMode();
    // Everything expected after the zoom is worked out from these values, so they must be read
    // after the frame is set and before the first click.
    const double sx = window->scaleX, sy = window->scaleY, px = window->posX, py = window->posY;
    const wxRect frameBox = window->GetFramePixels();
    // With an empty frame the expected scales below would be 0 and the comparison would mean
    // nothing.
    ASSERT_GT(frameBox.width, 0);

    wxUIActionSimulator sim;
    // A click: start equal to end.
    MoveTo(sim, 200, 150);
    sim.MouseClick();
    Settle();
    EXPECT_EQ(zoomsDone, 0);
    EXPECT_EQ(window->scaleX, sx);
    EXPECT_EQ(window->posX, px);

    MoveTo(sim, 100, 80);
    sim.MouseDown();
    Settle();
    // Four moves of (25, 20) take the pointer from (100, 80) to (200, 160). The button stays down
    // for the screenshot, because the box is only there during the drag.
    for (int i = 1; i <= 4; ++i)
        MoveTo(sim, 100 + 25 * i, 80 + 20 * i);
    SavePicture(ReadBackWindow(window), "plot_window_zoom_box");
    sim.MouseUp();
    Settle();
    EXPECT_EQ(zoomsDone, 1);
    // A wxRect made from two points includes both corners, so this one is 101 by 81 pixels, not
    // 100 by 80. The expected scales depend on that extra pixel.
    const wxRect dragged(wxPoint(100, 80), wxPoint(200, 160));
    // The part inside the box is stretched to the size of the frame, so a smaller box gives a
    // larger scale, and each direction is scaled by itself.
    EXPECT_DOUBLE_EQ(window->scaleX, sx * frameBox.width / dragged.width);
    EXPECT_DOUBLE_EQ(window->scaleY, sy * frameBox.height / dragged.height);
    // The middle of the box is pixel (100 + 50, 80 + 40) = (150, 120). Its distance from the
    // window's middle is turned into world units with the scale from before the zoom, and y has
    // its sign turned.
    EXPECT_DOUBLE_EQ(window->posX, px + ((100 + dragged.width / 2) - window->scrX / 2) / sx);
    EXPECT_DOUBLE_EQ(window->posY, py + (window->scrY / 2 - (80 + dragged.height / 2)) / sy);
    // The frame keeps its place on the screen.
    EXPECT_EQ(window->GetFramePixels(), frameBox);
    SavePicture(ReadBackWindow(window), "plot_window_zoomed");
}

TEST_F(PlotWindowFixture, TracingSnapsWithinSixPixelsAndLeavingHidesTheMarker)
{
    const ClosedForm& form = kClosedForms[1];
    Show(PlotOf(form.text, -2, 2), wxRect2DDouble(-2, -1.5, 4, 3));
    window->SetTraceMode();
    // The window keeps the mode; this is a borrowed pointer that is good only while trace mode
    // stays set. The cast also proves that SetTraceMode installed the right kind.
    auto* trace = dynamic_cast<vxPlotTraceMode*>(window->GetMode().get());
    ASSERT_NE(trace, nullptr);
    const mpView v = window->GetView();
    const int x = 150;
    // The row where the formula puts the curve in column 150. The pointer positions below are
    // given relative to it, so the test does not depend on the window's exact size.
    const int onCurve = mpWorldToPixelY(v, form.f(mpPixelToWorldX(v, x)));

    wxUIActionSimulator sim;
    // Four pixels above the curve is inside the snapping distance of six, so the marker must leave
    // the pointer and sit on the curve.
    MoveTo(sim, x, onCurve - 4);
    EXPECT_TRUE(trace->IsMarkerShown());
    EXPECT_TRUE(trace->IsSnapped());
    EXPECT_LE(std::abs(trace->GetMarker().y - onCurve), 2);
    ASSERT_FALSE(traces.empty());
    double tx = 0, ty = 0;
    // A result of 2 means both numbers were read, which pins down the form of the text. The
    // temporary UTF-8 buffer lives until the end of this statement, long enough for sscanf.
    ASSERT_EQ(std::sscanf(traces.back().utf8_str().data(), "(%lf, %lf)", &tx, &ty), 2);
    // The curve is evaluated at the reported x, not at column 150, because the snapped point may
    // lie in a neighbouring column. The tolerance is two pixels expressed in world units.
    EXPECT_NEAR(ty, form.f(tx), 2 / v.scaleY);
    const wxImage halo = ReadBackWindow(window);
    SavePicture(halo, "plot_window_trace_snapped");

    // 30 pixels away is too far to snap, so the marker stays exactly at the pointer and the text
    // gives the pointer's own world position.
    MoveTo(sim, x, onCurve - 30);
    EXPECT_TRUE(trace->IsMarkerShown());
    EXPECT_FALSE(trace->IsSnapped());
    EXPECT_EQ(trace->GetMarker(), wxPoint(x, onCurve - 30));
    ASSERT_EQ(std::sscanf(traces.back().utf8_str().data(), "(%lf, %lf)", &tx, &ty), 2);
    // The position comes back through printed digits, so it is compared with a small tolerance and
    // not exactly.
    EXPECT_NEAR(tx, mpPixelToWorldX(v, x), 1e-5);
    EXPECT_NEAR(ty, mpPixelToWorldY(v, onCurve - 30), 1e-5);
    SavePicture(ReadBackWindow(window), "plot_window_trace_free");

    // Out of the window: the marker goes.
    sim.MouseMove(frame->GetScreenPosition() + wxPoint(frame->GetSize().x + 60, 10));
    Settle();
    EXPECT_FALSE(trace->IsMarkerShown());
    EXPECT_FALSE(trace->IsSnapped());
}

TEST_F(PlotWindowFixture, PanningDragsThePlotUnderThePointer)
{
    Show(PlotOf(kClosedForms[0].text, -2, 2), wxRect2DDouble(-2, -1.5, 4, 5));
    window->SetPanMode();
    const double px = window->posX, py = window->posY;
    wxUIActionSimulator sim;
    MoveTo(sim, 200, 200);
    sim.MouseDown();
    Settle();
    MoveTo(sim, 240, 230);
    sim.MouseUp();
    Settle();
    // 40 pixels right and 30 down, converted with each direction's scale. The centre moves against
    // the pointer in x and with it in y, because world y points up.
    EXPECT_NEAR(window->posX, px - 40 / window->scaleX, 1e-9);
    EXPECT_NEAR(window->posY, py + 30 / window->scaleY, 1e-9);
}

TEST_F(PlotWindowFixture, RemovingAMeasurementRebuildsAndDroppingKeepsOnlyThoseOfTheVariable)
{
    auto data = PlotOf(u"t^2", -2, 2);
    data->AddOutput(Measurement(u"b", u"3*s"));
    data->AddOutput(Measurement(u"c", u"t"));
    window->SetPlotData(data);
    // Three measurements, a from PlotOf with b and c, plus the two axes.
    EXPECT_EQ(window->GetLayerCount(), 5u);
    // The argument has a different expression from the c that was added, so it is found by its
    // name alone.
    window->RemoveMeasurement(Measurement(u"c", u"0"));
    EXPECT_EQ(window->GetLayerCount(), 4u);
    // The record's variable is t. The expression 3*s of b does not contain it and goes, while t^2
    // of a stays. The return value is false even though something was removed.
    EXPECT_FALSE(window->DropMeasurementsWithoutVariable());
    EXPECT_EQ(data->GetOutputCount(), 1);
    EXPECT_EQ(data->GetOutputName(0), u"a");
    window->RenameMeasurement(u"a", u"q");
    // Layers 0 and 1 are the axes, so the first measurement is layer 2. The new name has to reach
    // both the layer and the record.
    EXPECT_EQ(window->GetLayer(2)->GetName(), u"q");
    EXPECT_EQ(data->GetOutputName(0), u"q");
}

// ---- the plot box in the figure ----

// The figure's box of `data` at `where` (figure units) drawn in the view and
// read back from its canvas, saved under `shot`.
struct DrawnPlotBox {
    std::shared_ptr<vxPlotBox> box;
    wxImage image;
};

DrawnPlotBox DrawPlotBox(ViewHarness& harness, vxDoc* doc, const std::shared_ptr<vxPlotData>& data,
                         const wxRect2DDouble& where, const char* shot)
{
    // The box has its place in figure units and a separate size of 300 by 200 for its plot, the
    // same size that the callers pass to SetViewRegion.
    auto box = std::make_shared<vxPlotBox>(where, data, wxSize(300, 200));
    // The box draws with its display style's plot part.
    vxDisplayProperties style = box->GetDisplayProperties();
    style.SetPlotProperties(data->style);
    box->SetDisplayProperties(style);
    {
        // The item is added as one committed undo step. The inner block ends the undo object's
        // life before the view is updated and drawn.
        vxDocUndo undo(doc, "Add Plot");
        doc->AddItem(box);
        undo.Commit();
    }
    vxDrawView* view = harness.ViewOf(doc);
    // Calls the view's update directly, then waits, so that the canvas is painted with the new box
    // before it is read back.
    view->OnUpdate(nullptr, nullptr);
    ViewHarness::Settle();
    DrawnPlotBox drawn{box, ReadBackCanvas(view->GetCanvas())};
    SavePicture(drawn.image, shot);
    return drawn;
}

TEST(PlotBoxInTheFigure, TheCurveLiesOnItsClosedFormsImage)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    const ClosedForm& form = kClosedForms[0];
    auto data = PlotOf(form.text, -2, 2);
    data->SetViewRegion(wxRect2DDouble(-2, -1.5, 4, 5), 300, 200);
    const auto [box, image] = DrawPlotBox(harness, doc, data, wxRect2DDouble(20, 80, 120, 80), "plot_box_in_figure");
    ASSERT_NE(dynamic_cast<vxPlotWindow*>(box->GetPlot().get()), nullptr);
    const wxRect area = box->GetPlotArea();
    ASSERT_GT(area.width, 50);
    // GetSubImage below needs a rectangle that lies inside the image, so a box partly off the
    // canvas has to stop the test here.
    ASSERT_TRUE(wxRect(0, 0, image.GetWidth(), image.GetHeight()).Contains(area)) << area.x << " " << area.y << " " << area.width << " " << area.height;
    // After the cut, pixel (0, 0) is the corner of the plot area, and the view below can start at
    // the origin.
    const wxImage inside = image.GetSubImage(area);
    // Built by hand from the region and not taken from the box, so a wrong mapping in the box
    // cannot hide. The centre is (0, 1), as -1.5 + 5 / 2 = 1, and the scales are pixels over 4 and
    // 5 units.
    const mpView v{0, 0, area.width, area.height, 0, 1, area.width / 4.0, area.height / 5.0};
    ExpectCurveImage(inside, v, form.f, 1.2);
}

// Inks told apart by colour: the axes' labels blue, the axes green, the
// curve red (anti-aliased edges count while their hue is clear).
bool IsLabelInk(const wxImage& image, int x, int y)
{
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    // Blue has to stand out from both other channels. An edge pixel of (100, 100, 255) still
    // counts, while grey and white, with equal channels, never do.
    return b > 120 && b - r > 50 && b - g > 50;
}

bool IsLineInk(const wxImage& image, int x, int y)
{
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    // The first half accepts a clear green, the second a clear red. Both need one channel to lead
    // the other two by more than 40, which blue label ink does not meet.
    return (g - r > 40 && g - b > 40) || (r - g > 40 && r - b > 40);
}

// The boxes of the label ink: pixels within two of each other are one label.
std::vector<wxRect> LabelBoxes(const wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    // The cast comes before the product, so that the multiplication is done in size_t and not in
    // int.
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<wxRect> boxes;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            // A pixel not yet seen starts a new label. The scan goes row by row, so the boxes come
            // out in the order of their topmost pixels.
            if (seen[y0 * w + x0] || !IsLabelInk(image, x0, y0))
                continue;
            wxRect box(x0, y0, 1, 1);
            std::vector<wxPoint> todo{wxPoint(x0, y0)};
            // Pixels are marked when they are put on the list, not when they are taken off, so
            // each one is listed at most once and the loop ends.
            seen[y0 * w + x0] = 1;
            while (!todo.empty()) {
                const wxPoint p = todo.back();
                todo.pop_back();
                box.Union(wxRect(p, wxSize(1, 1)));
                // Reaching two pixels bridges a blank column or row, which joins the digits, sign
                // and decimal point of one number. Labels that come this close to each other would
                // be merged into one box.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int x = p.x + dx, y = p.y + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || !IsLabelInk(image, x, y))
                            continue;
                        seen[y * w + x] = 1;
                        todo.emplace_back(x, y);
                    }
            }
            boxes.push_back(box);
        }
    return boxes;
}

// Axes pinned inside the box cross at a labelled tick of each (x 4 and y 20
// here) with the curve through the crossing: every label stands inside the
// box with no axis or curve ink over it, and the curve is drawn in pieces
// of a few pixels, each end on the curve, not in long chords.
TEST(PlotBoxInTheFigure, AxisLabelsStandClearAndTheCurveIsDrawnInShortPieces)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    const auto f = [](double t) { return t * t + 4; };
    auto data = PlotOf(u"t^2 + 4", 0, 10);
    // Axes and labels get colours of their own, since ink of one kind over another can only be
    // detected by hue.
    data->style.axesColour = wxColour(0, 160, 0);
    data->style.axesFontColour = wxColour(0, 0, 255);
    // World x 0 is left of this region, so the vertical axis cannot go through the origin and has
    // to be pinned. The curve meets the crossing because 4 * 4 + 4 = 20.
    const wxRect2DDouble region(3, 0, 7, 100);
    data->SetViewRegion(region, 300, 200);
    const auto [box, image] = DrawPlotBox(harness, doc, data, wxRect2DDouble(20, 80, 85, 60), "plot_box_axis_labels");
    const wxRect area = box->GetPlotArea();
    ASSERT_GT(area.width, 200);
    ASSERT_GT(area.height, 120);
    ASSERT_TRUE(wxRect(0, 0, image.GetWidth(), image.GetHeight()).Contains(area))
        << area.x << " " << area.y << " " << area.width << " " << area.height << " in " << image.GetWidth() << " x "
        << image.GetHeight();
    const wxImage inside = image.GetSubImage(area);

    const std::vector<wxRect> labels = LabelBoxes(inside);
    // Without this the loop below would pass if no label had been drawn or recognised at all.
    EXPECT_GE(labels.size(), 4u) << "labels on both axes";
    for (const wxRect& label : labels) {
        SCOPED_TRACE(testing::Message() << "label at " << label.x << ", " << label.y << " size " << label.width
                                        << " x " << label.height);
        // The allowed area leaves out the outermost pixel on every side. A label whose ink touches
        // the edge may have been cut there, so it counts as a failure.
        EXPECT_TRUE(wxRect(1, 1, area.width - 2, area.height - 2).Contains(label)) << "cut at the box's edge";
        int crossed = 0;
        // GetBottom and GetRight are the last row and column inside the rectangle, hence the <= in
        // both loops.
        for (int y = label.y; y <= label.GetBottom(); ++y)
            for (int x = label.x; x <= label.GetRight(); ++x)
                crossed += IsLineInk(inside, x, y);
        EXPECT_EQ(crossed, 0) << "axis or curve ink over the label";
    }

    auto* window = dynamic_cast<vxPlotWindow*>(box->GetPlot().get());
    ASSERT_NE(window, nullptr);
    auto* curve = dynamic_cast<vxVariablePlot*>(window->GetLayer(2));
    ASSERT_NE(curve, nullptr);
    // Pixels per world unit in each direction. They differ strongly here, 7 units across against
    // 100 up, so lengths have to be scaled per direction before they mean anything on the screen.
    const double sx = area.width / region.m_width, sy = area.height / region.m_height;
    const vxLineCache& pieces = curve->GetCurveCache();
    ASSERT_GT(pieces.size(), 20u);
    for (const vxLineCachePiece& piece : pieces) {
        const double length = std::hypot((piece.to.x.value - piece.from.x.value) * sx,
                                          (piece.to.y.value - piece.from.y.value) * sy);
        // A chord of a few pixels cannot be told from the curve by eye. The limit holds for every
        // piece, including the steep ones at the right end.
        EXPECT_LE(length, 3.5) << "a chord from x " << piece.from.x.value << " to " << piece.to.x.value;
        // Ends on the region's lower or upper border are left out because the curve may be clipped
        // there: f(10) is 104, above the top at 100. For the others the tolerance is relative, and
        // f is at least 4, so it never becomes zero.
        for (const s_point& p : {piece.from, piece.to})
            if (p.y.value > region.m_y + 1e-9 && p.y.value < region.GetBottom() - 1e-9)
                EXPECT_NEAR(p.y.value, f(p.x.value), 1e-9 * f(p.x.value));
    }
    // The region's middle, (6.5, 50), is the centre of the view that the cut-out picture is
    // compared with.
    const mpView v{0, 0, area.width, area.height, region.m_x + region.m_width / 2, region.m_y + region.m_height / 2,
                   sx, sy};
    ExpectCurveImage(inside, v, f, 8);
}

}  // namespace
