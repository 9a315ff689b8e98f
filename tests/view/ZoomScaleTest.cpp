// Zooming and scaling the geometry through the view's commands: the page
// width limits, fitting, the scale steps as undo steps, scale to page, the
// button rule and its tooltips, the toggles, the scroll bars and the page
// rectangles; then random sequences checked against the undo history and
// the saved figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

// Before the view tests' helpers, whose AddPoint its operations must not see.
#include "items/UndoHarness.h"

#include "ExternalTools.h"
#include "FigureViewSupport.h"
#include "TestSeed.h"
#include "document/vxDisplayProperties.h"
#include "drawing/images/vxMath2DImage.h"
#include "document/vxKindVisitor.h"
#include "fileformat/vxDocIO.h"
#include "items/vxLineInfinite.h"
#include "items/vxMath2D.h"
#include "items/vxViewTransform.h"
#include "symbolic/nodes/SymExpression.h"
#include "toolkit/WxText.h"

namespace {

// Callers keep the result in a named variable: the wx handlers take their event by non-const
// reference, to which a temporary does not bind.
wxCommandEvent Command() { return wxCommandEvent(wxEVT_MENU); }

// Device pixels per page unit. This is apart from GetScaleX, the geometry scale between world and
// page, so a test can tell which of the two a command changed.
double Zoom(FigureView& v) { return v.Transform().GetLogicalToDevice().GetScale().value; }

// Uses EXPECT because gtest's ASSERT macros return without a value and so only compile in void
// functions. If the view gives no rectangles, the failure is reported and the width of the
// untouched rectangle comes back.
int PaperWidth(FigureView& v)
{
    wxRect paper, printable;
    EXPECT_TRUE(v.View().GetPageRects(paper, printable));
    return paper.width;
}

// The zoom at which the paper is `width` pixels wide on the screen.
void ZoomToPaperWidth(FigureView& v, int width)
{
    const double paper = v.Doc().GetPageSetupData().GetOrientedPaperSize().x;
    // Transform's Zoom takes a factor relative to the present zoom, hence the division by it. The
    // target is width - 1 because the measured width comes out one pixel more than paper size
    // times zoom: 200 units at a zoom of 2 measure 401 pixels.
    v.Transform().Zoom((width - 1) / paper / Zoom(v));
    // A failed ASSERT here leaves only this helper; the calling test goes on with the wrong width.
    ASSERT_EQ(PaperWidth(v), width);
}

int HistoryCount(vxDoc& doc) { return ops::History(doc).GetCount(); }

wxString LastStepName(vxDoc& doc)
{
    // There is no current command before the first step or after everything is undone. The empty
    // name then fails a comparison instead of crashing the test.
    wxCommand* current = ops::History(doc).GetCurrentCommand();
    return current != nullptr ? current->GetName() : wxString();
}

// Two points at the world images of the device rectangle's corner pixels:
// the figure whose extent is that rectangle.
void AddPointsSpanning(FigureView& v, const wxRect& device)
{
    // wxRect's bottom right is the last pixel inside, not one past it: a rectangle at 100 that is
    // 61 wide has its corners at 100 and 160. The world points are computed with the present
    // transform, so the zoom has to be set before the call, and the figure has to be empty or the
    // extent holds more than these two points.
    for (const wxPoint& corner : {device.GetTopLeft(), device.GetBottomRight()}) {
        const s_point world = v.Transform().DeviceToWorld(corner);
        AddPoint(v.Doc(), world.x.value, world.y.value);
    }
    ASSERT_EQ(v.View().GetItemsDeviceExtent(false, false), device);
}

// Sets a display kind's default visibility for the test's time.
class DefaultVisible {
public:
    // The old value is read here, before the constructor's body changes it. A freshly made
    // vxDisplayProperties shows the default, which is shared by the whole program, so without the
    // destructor's reset one test would change what later tests draw.
    DefaultVisible(int kind, bool visible) : kind_(kind), was_(vxDisplayProperties().GetVisible(kind))
    {
        vxDisplayProperties::SetDefaultVisible(visible, kind);
    }
    ~DefaultVisible() { vxDisplayProperties::SetDefaultVisible(was_, kind_); }

private:
    int kind_;
    bool was_;
};

// ---- zoom ----

TEST(ViewZoom, ZoomInAndOutStopAtThePageWidthLimits)
{
    struct Case {
        bool in;
        int width;
        bool zooms;
    };
    // The limit is tested against the width before the step, not after it: 57999 still zooms in,
    // though the paper ends up about 82000 pixels wide, and 58000 does not. Downwards, 3 still
    // zooms out and 2 does not.
    const Case cases[] = {{true, 57999, true}, {true, 58000, false}, {false, 3, true}, {false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + " at " + std::to_string(c.width));
        FigureView v;
        v.Paint();
        ZoomToPaperWidth(v, c.width);
        // Clears the flag that the set-up may have left, so that IsModified below tells about the
        // one zoom command alone.
        v.Doc().Modify(false);
        const double before = Zoom(v);
        wxCommandEvent event = Command();
        if (c.in)
            v.View().OnZoomIn(event);
        else
            v.View().OnZoomOut(event);
        const double ratio = Zoom(v) / before;
        // One step is a factor of the square root of 2, so two steps double the picture. A refused
        // step must leave the ratio at 1.
        EXPECT_NEAR(ratio, c.zooms ? (c.in ? std::sqrt(2.0) : 1 / std::sqrt(2.0)) : 1.0, 1e-12);
        EXPECT_EQ(v.Doc().IsModified(), c.zooms);
        EXPECT_EQ(HistoryCount(v.Doc()), 0) << "a zoom is no undo step";
    }
}

TEST(ViewZoom, FitLeavesASmallFigureAloneAndFitsALongOne)
{
    const wxPoint at(100, 100);
    struct Case {
        double width, height;
        bool fitted;
    };
    // Fitting starts when either side is longer than 15 page units, and 15 itself is still small.
    // The last case is 30 high but has no width, and such an extent is left alone however long its
    // other side is.
    const Case cases[] = {{15, 15, false}, {15, 1, false}, {16, 1, true}, {1, 16, true}, {0, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FigureView v;
        v.Paint();
        // 4 pixels per page unit: a whole number of pixels per unit.
        v.Transform().Zoom(4 / Zoom(v));
        const double s = Zoom(v);
        // The device size whose logical size is at most (or at least) the case's.
        auto pixels = [&](double units) {
            // Picks a pixel count that falls clearly on the wanted side of the threshold. At 4
            // pixels per unit, 15 units give 1 + 60 = 61 pixels, whose corners are 60 pixels or 15
            // units apart; 16 units in a fitted case give 1 + 64 + 1 = 66 pixels, a little over 16
            // units.
            return 1 + static_cast<int>(c.fitted && units > 15 ? std::ceil(units * s) + 1 : std::floor(units * s));
        };
        AddPointsSpanning(v, wxRect(at, wxSize(pixels(c.width), pixels(c.height))));
        const wxRect2DDouble extent = v.View().GetFigureExtent();
        // The case without width is left out because its height of 30 is over 15 although it is
        // not fitted, so the rule checked here does not hold for it.
        if (c.width > 0) {
            ASSERT_EQ(extent.m_width > 15 || extent.m_height > 15, c.fitted);
        }
        const double before = Zoom(v);
        wxCommandEvent event = Command();
        v.View().OnZoomFit(event);
        // An exact comparison: a figure that needs no fitting must keep its zoom to the last bit,
        // not merely come back close to it.
        EXPECT_EQ(Zoom(v) != before, c.fitted);
        if (c.fitted) {
            // The grown extent (1.1 times) just fits the canvas, centred.
            const wxSize window = v.Canvas().GetSize();
            const wxRect shown = v.Transform().LogicalRectToDevice(extent);
            // The side that needs more room decides, hence the larger of the two ratios. The
            // tolerance takes up the rounding of the rectangle to whole pixels.
            EXPECT_NEAR(std::max(shown.width * 1.1 / window.x, shown.height * 1.1 / window.y), 1.0, 0.02);
            const s_point middle = v.Transform().GetWindowCentreLogical();
            EXPECT_NEAR(middle.x.value, extent.m_x + extent.m_width / 2, 1e-6);
            EXPECT_NEAR(middle.y.value, extent.m_y + extent.m_height / 2, 1e-6);
        }
    }
}

TEST(ViewZoom, ADegenerateRegionOrCanvasChangesNothing)
{
    FigureView v;
    v.Paint();
    const double before = Zoom(v);
    const s_vector scroll = v.Transform().GetScroll();
    const double nan = std::nan("");
    // NaN compares false with every number, so a test such as width <= 0 alone would let it
    // through and spoil the transform for good. The 1e-9 region is finite and positive but would
    // need an enormous zoom.
    for (const wxRect2DDouble& r : {wxRect2DDouble(0, 0, 0, 10), wxRect2DDouble(0, 0, nan, 10),
                                    wxRect2DDouble(nan, nan, 10, 10), wxRect2DDouble(0, 0, 1e-9, 1e-9),
                                    wxRect2DDouble(0, 0, -5, 5)}) {
        EXPECT_FALSE(v.View().ZoomToRegion(r));
        EXPECT_FALSE(v.View().ScaleGeometryToRegion(r));
    }
    v.View().ZoomToDeviceRect(wxRect(10, 10, 0, 40));
    v.View().ScaleGeometryToDeviceRect(wxRect(10, 10, 0, 40));
    v.View().ScaleGeometryToDeviceRect(wxRect(10, 10, 40, -3));
    EXPECT_EQ(Zoom(v), before);
    EXPECT_EQ(v.Transform().GetScroll().x.value, scroll.x.value);
    EXPECT_EQ(v.Transform().GetScaleX(), 12.7);
    // An empty figure: fit and scale to fit do nothing and record nothing.
    wxCommandEvent event = Command();
    v.View().OnZoomFit(event);
    v.View().OnScaleGeometryFit(event);
    v.View().OnScaleGeometryPage(event);
    EXPECT_EQ(Zoom(v), before);
    EXPECT_FALSE(ops::History(v.Doc()).CanUndo());
}

TEST(ViewZoom, ACanvasOfNoSizeFitsNothing)
{
    FigureView v;
    // With a point the figure has something to fit, so the canvas size is what stops the commands
    // below, not an empty figure.
    AddPoint(v.Doc(), 0, 0);
    v.Paint();
    v.Canvas().SetSize(0, 0);
    if (v.Canvas().GetSize() != wxSize(0, 0))
        GTEST_SKIP() << "the toolkit keeps the canvas at " << v.Canvas().GetSize().x << " pixels";
    const double zoom = Zoom(v), scale = v.Transform().GetScaleX();
    EXPECT_FALSE(v.View().ZoomToRegion(wxRect2DDouble(20, 30, 60, 40)));
    EXPECT_FALSE(v.View().ScaleGeometryToRegion(wxRect2DDouble(20, 30, 60, 40)));
    wxCommandEvent event = Command();
    v.View().OnZoomFit(event);
    v.View().OnScaleGeometryFit(event);
    EXPECT_EQ(Zoom(v), zoom);
    EXPECT_EQ(v.Transform().GetScaleX(), scale);
}

TEST(ViewZoom, AZoomToARegionPastThePageLimitIsTakenBack)
{
    FigureView v;
    v.Paint();
    const double before = Zoom(v);
    const s_point centre = v.Transform().GetWindowCentreLogical();
    // A 1 mm square: the paper would be far wider than 58000 pixels.
    EXPECT_FALSE(v.View().ZoomToRegion(wxRect2DDouble(20, 30, 1, 1)));
    // Compared with a tolerance, unlike the degenerate regions above that must leave the zoom
    // exactly as it was: here a zoom may have been made and reversed, which can cost the last
    // digits.
    EXPECT_NEAR(Zoom(v), before, 1e-9);
    EXPECT_NEAR(v.Transform().GetWindowCentreLogical().x.value, centre.x.value, 1e-6);
    // A larger region at the same corner is accepted, which shows that the size caused the
    // refusal. Its centre is at 20 + 60 / 2 = 50.
    EXPECT_TRUE(v.View().ZoomToRegion(wxRect2DDouble(20, 30, 60, 40)));
    EXPECT_NEAR(v.Transform().GetWindowCentreLogical().x.value, 50, 0.5);
}

// ---- the geometry scale ----

TEST(ViewGeometryScale, UpThenDownGivesTheScaleBackAboutTheCanvasCentreInOneStepEach)
{
    FigureView v;
    AddPoint(v.Doc(), 1, 1);
    v.Paint();
    const wxSize client = v.Canvas().GetClientSize();
    // The centre as a pixel, counted from 0: a canvas 800 wide has pixels 0 to 799 and its centre
    // at 399. The world point under it is the one that scaling must keep in place.
    const wxPoint centre((client.x - 1) / 2, (client.y - 1) / 2);
    const s_point world = v.Transform().DeviceToWorld(centre);
    const double scale = v.Transform().GetScaleX();
    const int steps = HistoryCount(v.Doc());
    wxCommandEvent event = Command();
    v.View().OnScaleGeometryUp(event);
    EXPECT_NEAR(v.Transform().GetScaleX(), scale * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(LastStepName(v.Doc()), "Scale Geometry Up");
    // The first step in an empty history also records the starting state as an entry of its own.
    // From 0 the count therefore goes to 2, from 1 also to 2, and from 2 to 3; each later step
    // adds one.
    EXPECT_EQ(HistoryCount(v.Doc()), std::max(steps, 1) + 1);
    const wxPoint still = v.Transform().WorldToDevice(world);
    // World points land on whole pixels, so the point may be off by one pixel in one direction,
    // but not in both.
    EXPECT_LE(std::abs(still.x - centre.x) + std::abs(still.y - centre.y), 1);
    v.View().OnScaleGeometryDown(event);
    EXPECT_NEAR(v.Transform().GetScaleX(), scale, 1e-9);
    EXPECT_EQ(LastStepName(v.Doc()), "Scale Geometry Down");
    EXPECT_EQ(HistoryCount(v.Doc()), std::max(steps, 1) + 2);
    EXPECT_TRUE(v.Doc().IsModified());
    // One undo takes back one step.
    ASSERT_TRUE(ops::History(v.Doc()).Undo());
    EXPECT_NEAR(v.Transform().GetScaleX(), scale * std::sqrt(2.0), 1e-9);
    ASSERT_TRUE(ops::History(v.Doc()).Undo());
    EXPECT_NEAR(v.Transform().GetScaleX(), scale, 1e-9);
    const wxPoint back = v.Transform().WorldToDevice(world);
    EXPECT_LE(std::abs(back.x - centre.x) + std::abs(back.y - centre.y), 1);
}

TEST(ViewGeometryScale, AScaleBeyondTheLimitDoesNothingAndRecordsNothing)
{
    FigureView v;
    v.Paint();
    // A step up multiplies by about 1.414, more than the 1.3 left before the limit, so it would
    // end above 6658458. The lower limit works the same way: 0.00013 / 1.414 is about 0.000092,
    // below 0.0001.
    ASSERT_TRUE(v.View().SetGeometryScale(6658458 / 1.3, 6658458 / 1.3));
    wxCommandEvent event = Command();
    v.View().OnScaleGeometryUp(event);  // the first step records the start
    const int steps = HistoryCount(v.Doc());
    const double scale = v.Transform().GetScaleX();
    std::u16string text, after;
    // Comparing the whole file text also catches changes that the scale does not show, such as a
    // moved origin.
    v.Doc().WriteFileText(text);
    v.View().OnScaleGeometryUp(event);
    EXPECT_EQ(v.Transform().GetScaleX(), scale);
    EXPECT_EQ(HistoryCount(v.Doc()), steps);
    v.Doc().WriteFileText(after);
    EXPECT_TRUE(text == after);
    // Down to the lower limit likewise.
    ASSERT_TRUE(v.View().SetGeometryScale(0.0001 * 1.3, 0.0001 * 1.3));
    v.View().OnScaleGeometryDown(event);
    EXPECT_EQ(v.Transform().GetScaleX(), 0.0001 * 1.3);
    EXPECT_EQ(HistoryCount(v.Doc()), steps);
    // Scale to page and to fit past the limit: refused, nothing recorded.
    AddPoint(v.Doc(), 0, 0);
    // Only one percent is left before the limit, and a single point would have to grow far more
    // than that to fill the page or the canvas.
    ASSERT_TRUE(v.View().SetGeometryScale(6658458 / 1.01, 6658458 / 1.01));
    v.Paint();
    // Without a width the commands below could decline because there is nothing to fit, and the
    // limit would not be tested.
    ASSERT_GT(v.View().GetFigureExtent().m_width, 0);
    const double near = v.Transform().GetScaleX();
    const int before = HistoryCount(v.Doc());
    // The index is checked besides the count because a step taken after an undo can replace later
    // entries, leaving the count as it was while the position moves.
    const int at = ops::History(v.Doc()).GetCurrentIndex();
    v.View().OnScaleGeometryPage(event);
    v.View().OnScaleGeometryFit(event);
    EXPECT_EQ(v.Transform().GetScaleX(), near);
    EXPECT_EQ(HistoryCount(v.Doc()), before);
    EXPECT_EQ(ops::History(v.Doc()).GetCurrentIndex(), at);
}

TEST(ViewGeometryScale, ScaleToPageFillsThePrintableAreaAndOneUndoTakesItBack)
{
    // Declared before the view, so the page boundaries are on while the view is made, and are put
    // back only after the view is gone.
    DefaultVisible page(12, true);
    FigureView v;
    vxDoc& doc = v.Doc();
    for (const auto& [x, y] : {std::pair{-1.0, -0.5}, {1.5, 0.5}, {0.5, 1.0}})
        AddPoint(doc, x, y);
    v.Paint();
    const wxRect2DDouble extent = v.View().GetFigureExtent();
    ASSERT_GT(extent.m_width, 0);
    const double scale = v.Transform().GetScaleX();
    const s_point origin = v.Transform().GetOriginPosition();
    // Has to be worked out before the command, which changes the transform this conversion goes
    // through. The truncation matters: an extent from 10.3 with a width of 5 has its centre at
    // 12.8, and the point used is the one at 12.
    const s_point beforeCentre = v.Transform().LogicalToWorld(s_point(
        std::trunc(extent.m_x + extent.m_width / 2), std::trunc(extent.m_y + extent.m_height / 2)));
    wxCommandEvent event = Command();
    v.View().OnScaleGeometryPage(event);
    EXPECT_EQ(LastStepName(doc), "Scale Geometry To Page");
    const wxRect printable = doc.GetPageSetupData().GetPrintableRect();
    // The smaller ratio keeps the whole figure inside. An extent of 50 x 20 in an area of 190 x
    // 277 gives 3.8 and 13.85; taking 13.85 would make it 692 wide.
    const double f = std::min(printable.width / extent.m_width, printable.height / extent.m_height);
    const s_point centre = beforeCentre;
    EXPECT_NEAR(v.Transform().GetScaleX(), scale * f, 1e-9 * scale * f);
    // The figure's centre at the printable area's centre (the world point
    // under the old extent's centre, truncated to whole units).
    // The world point under the old extent's centre (truncated to whole
    // page units) is at the printable area's centre; the figure inside it.
    EXPECT_NEAR(v.Transform().WorldToLogical(centre).x.value, printable.x + printable.width / 2.0, 1e-6);
    EXPECT_NEAR(v.Transform().WorldToLogical(centre).y.value, printable.y + printable.height / 2.0, 1e-6);
    v.Paint();
    const wxRect2DDouble filled = v.View().GetFigureExtent();
    EXPECT_GE(filled.m_x, printable.x);
    // GetRight is the last unit inside the rectangle, so one more gives its far edge.
    EXPECT_LE(filled.m_x + filled.m_width, printable.GetRight() + 1);
    EXPECT_GE(filled.m_y, printable.y);
    EXPECT_LE(filled.m_y + filled.m_height, printable.GetBottom() + 1);
    EXPECT_GT(std::max(filled.m_width / printable.width, filled.m_height / printable.height), 0.85);
    FigureView::Save(v.Paint(), "scale_to_page");
    // The view shows the printable area grown by 1.1.
    const wxRect shown = v.Transform().LogicalRectToDevice(
        wxRect2DDouble(printable.x, printable.y, printable.width, printable.height));
    const wxSize window = v.Canvas().GetSize();
    EXPECT_NEAR(std::max(shown.width * 1.1 / window.x, shown.height * 1.1 / window.y), 1, 0.02);
    // The command changes both the scale and the origin, and a single undo has to restore both. If
    // they were two steps, one of the checks below would fail.
    ASSERT_TRUE(ops::History(doc).Undo());
    EXPECT_NEAR(v.Transform().GetScaleX(), scale, 1e-12);
    EXPECT_NEAR(v.Transform().GetOriginPosition().x.value, origin.x.value, 1e-9);
    EXPECT_NEAR(v.Transform().GetOriginPosition().y.value, origin.y.value, 1e-9);
}

TEST(ViewGeometryScale, ScaleToFitFillsTheCanvas)
{
    FigureView v;
    AddPoint(v.Doc(), -1, 0);
    AddPoint(v.Doc(), 2, 1);
    v.Paint();
    const wxRect2DDouble before = v.View().GetFigureExtent();
    // Taken before the command for the same reason as in the page test, but without truncation:
    // scale to fit centres the exact middle.
    const s_point middle =
        v.Transform().LogicalToWorld(s_point(before.m_x + before.m_width / 2, before.m_y + before.m_height / 2));
    wxCommandEvent event = Command();
    v.View().OnScaleGeometryFit(event);
    EXPECT_EQ(LastStepName(v.Doc()), "Scale Geometry To Fit");
    v.Paint();
    const wxRect2DDouble extent = v.View().GetFigureExtent();
    const wxRect shown = v.Transform().LogicalRectToDevice(extent);
    const wxSize window = v.Canvas().GetSize();
    // Up to the labels of the points, which keep their size in pixels.
    const double filled = std::max(shown.width * 1.1 / window.x, shown.height * 1.1 / window.y);
    // Say the extent is 400 pixels, 40 of them a label, on a canvas 880 wide. The factor is 880 /
    // 1.1 / 400 = 2, the points then span 720, and with the label 760 pixels, which gives 760 *
    // 1.1 / 880 = 0.95 rather than 1.
    EXPECT_GT(filled, 0.9);
    EXPECT_LE(filled, 1.0);
    // The world point at the old extent's centre is at the canvas centre.
    const wxPoint centre = v.Transform().WorldToDevice(middle);
    EXPECT_NEAR(centre.x, (window.x - 1) / 2.0, 1);
    EXPECT_NEAR(centre.y, (window.y - 1) / 2.0, 1);
}

// ---- buttons, tooltips and the lock ----

bool gAlt = false, gControl = false;
// The view reads keys through a plain function pointer, which cannot carry any state, so the
// pretended keys are kept in the two globals above.
bool FakeKeys(wxKeyCode key) { return key == WXK_ALT ? gAlt : key == WXK_CONTROL ? gControl : false; }

// Replaces the keyboard and the start-up default for one scope. Both are static members of
// vxDrawView and the keys are globals, so two of these alive at once would overwrite each other.
// At the end the reader goes back to the saved one and the default to true.
class FakeKeyState {
public:
    FakeKeyState(bool alt, bool control, bool byDefault) : was_(vxDrawView::keyStateReader)
    {
        gAlt = alt;
        gControl = control;
        vxDrawView::keyStateReader = &FakeKeys;
        vxDrawView::actOnGeometryByDefault = byDefault;
    }
    ~FakeKeyState()
    {
        vxDrawView::keyStateReader = was_;
        vxDrawView::actOnGeometryByDefault = true;
    }

private:
    bool (*was_)(wxKeyCode);
};

TEST(ViewZoomButtons, AltScalesCtrlZoomsElseTheStartUpDefaultWithTheTooltipFollowing)
{
    struct Case {
        bool alt, control, byDefault, scales;
    };
    // Alt wins when both keys are down, as the first case shows. Control zooms even where the
    // default is to scale, and the default counts only when neither key is down.
    const Case cases[] = {{true, true, true, true},   {true, false, false, true}, {false, true, true, false},
                          {false, false, true, true}, {false, false, false, false}};
    FigureView v;
    v.Paint();
    // The parent window owns the bar, as with every wx child window, so it is made with new and
    // removed with Destroy rather than delete.
    auto* bar = new wxAuiToolBar(v.Canvas().GetParent(), wxID_ANY);
    const int id = wxWindow::NewControlId();
    bar->AddTool(id, "zoom", wxBitmap(16, 16));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alt) + std::to_string(c.control) + std::to_string(c.byDefault));
        FakeKeyState keys(c.alt, c.control, c.byDefault);
        const double zoom = Zoom(v), scale = v.Transform().GetScaleX();
        wxCommandEvent event = Command();
        v.View().OnButtonZoomIn(event);
        EXPECT_EQ(v.Transform().GetScaleX() != scale, c.scales);
        // Exactly one of the two values may change with each click, so a button that both zoomed
        // and scaled would fail here.
        EXPECT_EQ(Zoom(v) != zoom, !c.scales);
        wxUpdateUIEvent update(id);
        // The tooltip is set on the tool bar found through the event's object, on the tool with
        // the event's id. The plain event further down has no such object, and SetZoomButtonHelp
        // returns false for it.
        update.SetEventObject(bar);
        v.View().OnUpdateButtonZoomIn(update);
        EXPECT_EQ(bar->FindTool(id)->GetShortHelp(), c.scales ? "Scale up" : "Zoom in");
        v.View().OnUpdateButtonZoomFit(update);
        EXPECT_EQ(bar->FindTool(id)->GetShortHelp(), c.scales ? "Scale to fit" : "Zoom to fit");
        // With the same keys held, zoom out reverses just what zoom in did, so each case starts
        // from the same zoom and scale.
        v.View().OnButtonZoomOut(event);
        EXPECT_NEAR(v.Transform().GetScaleX(), scale, 1e-9);
        EXPECT_NEAR(Zoom(v), zoom, 1e-9);
    }
    // An update from elsewhere than a tool bar sets no tooltip.
    wxUpdateUIEvent plain(id);
    EXPECT_FALSE(v.View().SetZoomButtonHelp(plain, "a", "b"));
    bar->Destroy();
}

TEST(ViewZoomButtons, ButtonsAndTogglesAreDisabledDuringConflictResolution)
{
    FigureView v;
    using Handler = void (vxDrawView::*)(wxUpdateUIEvent&);
    const Handler handlers[] = {&vxDrawView::OnUpdateViewAxes,        &vxDrawView::OnUpdateViewGrid,
                                &vxDrawView::OnUpdateViewPageBoundaries, &vxDrawView::OnUpdateButtonZoomIn,
                                &vxDrawView::OnUpdateButtonZoomOut,   &vxDrawView::OnUpdateButtonZoomFit,
                                &vxDrawView::OnUpdateButtonZoomPage,  &vxDrawView::OnUpdateButtonZoomSelection};
    for (const bool locked : {false, true}) {
        v.View().toolsLocked = locked;
        for (const Handler h : handlers) {
            // A new event for each handler, so that no answer carries over from the one before.
            wxUpdateUIEvent event(1);
            (v.View().*h)(event);
            EXPECT_EQ(event.GetEnabled(), !locked);
        }
    }
    v.View().toolsLocked = false;
}

// ---- toggles ----

TEST(ViewToggles, ToggleGridCyclesAxesAndGridAsOneStepEach)
{
    struct Case {
        bool axes, grid, axesAfter, gridAfter;
    };
    // The cycle is nothing, axes, axes and grid, nothing. A grid without axes is not part of it
    // and goes to both.
    const Case cases[] = {{false, false, true, false},
                          {true, false, true, true},
                          {true, true, false, false},
                          {false, true, true, true}};
    FigureView v;
    // Gives the walk below some axis items to visit; with none, its check would pass without
    // testing anything.
    v.Doc().AddAxes();
    v.Paint();
    for (const Case& c : cases) {
        // Setting the styles directly records no step, so each case can start from a state that
        // the cycle itself would not reach.
        v.View().axesStyle.SetVisible(c.axes);
        v.View().gridStyle.SetVisible(c.grid);
        const int steps = HistoryCount(v.Doc());
        wxCommandEvent event = Command();
        v.View().OnViewToggleGrid(event);
        EXPECT_EQ(v.View().axesStyle.GetVisible(11), c.axesAfter);
        EXPECT_EQ(v.View().gridStyle.GetVisible(9), c.gridAfter);
        EXPECT_EQ(LastStepName(v.Doc()), "Toggle Grid");
        EXPECT_EQ(HistoryCount(v.Doc()), std::max(steps, 1) + 1);
        // The axis items follow the axes' style.
        vxWalkKindItems<vxLineAxis>(v.Doc(), [&](vxItem& axis) {
            EXPECT_EQ(axis.GetDisplayProperties().GetVisible(axis.GetDisplayKind()), c.axesAfter);
        });
    }
    // Undo puts the axes and the grid back as the step before left them.
    wxCommandEvent event = Command();
    v.View().OnViewToggleGrid(event);  // nothing
    v.View().OnViewToggleGrid(event);  // axes
    v.View().OnViewToggleGrid(event);  // axes and grid
    // The last case left both on, so the three toggles went through nothing and axes to both.
    // Taking back the last one leaves the axes without the grid.
    ASSERT_TRUE(ops::History(v.Doc()).Undo());
    EXPECT_TRUE(v.View().axesStyle.GetVisible(11));
    EXPECT_FALSE(v.View().gridStyle.GetVisible(9));
    ASSERT_TRUE(ops::History(v.Doc()).Redo());
    EXPECT_TRUE(v.View().gridStyle.GetVisible(9));
    v.View().OnViewToggleGrid(event);  // nothing
    v.View().OnViewAxes(event);
    EXPECT_TRUE(v.View().axesStyle.GetVisible(11));
    EXPECT_EQ(LastStepName(v.Doc()), "Toggle Axes");
    v.View().OnViewGrid(event);
    EXPECT_TRUE(v.View().gridStyle.GetVisible(9));
    EXPECT_EQ(LastStepName(v.Doc()), "Toggle Grid");
}

TEST(ViewToggles, PageBoundariesAreProgramWideAndNoStep)
{
    DefaultVisible keep(12, false);
    FigureView v;
    v.Doc().Modify(false);
    for (const bool shown : {true, false}) {
        wxCommandEvent event = Command();
        // In wx the event of a check item carries its new state in this integer, 1 for checked.
        event.SetInt(shown ? 1 : 0);
        v.View().OnViewPageBoundaries(event);
        wxUpdateUIEvent update(1);
        v.View().OnUpdateViewPageBoundaries(update);
        EXPECT_EQ(update.GetChecked(), shown);
        // Reads the default through a fresh object and not through the view, which shows that the
        // choice holds for the whole program.
        EXPECT_EQ(vxDisplayProperties().GetVisible(12), shown);
    }
    EXPECT_FALSE(v.View().GetDoc()->IsModified());
    EXPECT_EQ(HistoryCount(v.Doc()), 0);
}

// Blue is left out of the test, so dark blue strokes count as well as black ones. The comparison
// yields 0 or 1, which is added up directly.
int CountDark(const wxImage& image)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100;
    return n;
}

wxImage PaintOf(vxDrawView& view)
{
    const wxSize size = view.GetCanvas()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends the memory DC before the bitmap is converted. While a bitmap is
        // still selected into a DC, its pixels may not be up to date or readable.
        wxMemoryDC memory(bitmap);
        view.GetCanvas()->PaintContents(memory);
    }
    return bitmap.ConvertToImage();
}

TEST(ViewToggles, MarkupIsHiddenAtStartAndOneToggleShowsItInEveryView)
{
    // The flag is static and shared by all tests in the program, so the test checks that it starts
    // off and toggles it twice to leave it that way.
    ASSERT_FALSE(vxMath2DImage::showMarkup);
    ViewHarness harness;
    vxDoc* first = harness.NewFigure();
    vxDoc* second = harness.NewFigure();
    ASSERT_TRUE(first && second);
    for (vxDoc* doc : {first, second}) {
        doc->AddItem(std::make_shared<vxMath2D>(s_point(1, 1), vxValue::ConstructFromText(u"12345+x^2", 0).GetExpression(0)));
        doc->Modify(false);
        PaintOf(*harness.ViewOf(doc));
    }
    const int hidden = CountDark(PaintOf(*harness.ViewOf(second)));
    wxCommandEvent event = Command();
    harness.ViewOf(first)->OnViewToggleMarkup(event);
    // The toggle went through the first view and the second is measured. The margin of 20 pixels
    // keeps a few stray ones from passing as markup.
    EXPECT_GT(CountDark(PaintOf(*harness.ViewOf(second))), hidden + 20) << "shown in the other view too";
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(ops::History(*first).CanUndo());
    // Saving and reading the figure back leaves the choice alone.
    std::u16string text;
    first->WriteFileText(text);
    vxDoc* reopened = harness.NewFigure();
    ASSERT_TRUE(vxDocIO::ReadText(*reopened, text));
    PaintOf(*harness.ViewOf(reopened));
    EXPECT_TRUE(vxMath2DImage::showMarkup);
    harness.ViewOf(second)->OnViewToggleMarkup(event);
    EXPECT_EQ(CountDark(PaintOf(*harness.ViewOf(first))), hidden);
    EXPECT_FALSE(vxMath2DImage::showMarkup);
    // wx asks about saving a modified document when it is closed, and nobody is there to answer in
    // a test.
    for (vxDoc* doc : {first, second, reopened})
        doc->Modify(false);
}

// ---- scroll bars and page rectangles ----

TEST(ViewScrollBars, AResizeRecomputesBarsHoldingPaperFigureAndVisibleArea)
{
    FigureView v;
    AddPoint(v.Doc(), 30, 0);  // far right of the paper
    v.Paint();
    for (const wxSize size : {wxSize(500, 400), wxSize(900, 700)}) {
        v.Canvas().SetSize(size);
        // Called by hand so that the bars are recomputed now, whether or not the resize has
        // already sent an event of its own.
        wxSizeEvent event(size);
        v.View().OnSize(event);
        const wxSize paper = v.Doc().GetPageSetupData().GetPaperSize();
        const wxRect2DDouble figure = v.View().GetFigureExtent();
        const int range = v.Canvas().GetScrollRange(wxHORIZONTAL);
        const s_point left = v.Transform().DeviceToLogical(wxPoint(0, 0));
        // The range has to hold the paper, which starts at 0, the figure, and the left edge of the
        // canvas. With a figure from -20 to 400, a paper 210 wide and the canvas starting at -50,
        // it is at least 400 + 50 = 450.
        const double from = std::min({0.0, figure.m_x, left.x.value});
        const double to = std::max({double(paper.x), figure.m_x + figure.m_width, left.x.value});
        EXPECT_GE(range, static_cast<int>(to - from)) << size.x;
        EXPECT_GE(v.Canvas().GetScrollRange(wxVERTICAL), paper.y);
        // The thumb is the canvas in page units (the bars themselves take
        // some of it once they show).
        const s_vector thumb = v.Transform().DeviceSizeToLogical(size);
        EXPECT_NEAR(v.Canvas().GetScrollThumb(wxHORIZONTAL), thumb.x.value, 6);
    }
    // Zoomed in, the visible area lies inside the paper: scrolling to where
    // the bar is moves nothing, ten units further pans by ten page units.
    wxCommandEvent zoom = Command();
    // Four steps of the square root of 2 make the picture four times as large.
    for (int i = 0; i < 4; ++i)
        v.View().OnZoomIn(zoom);
    const s_vector pan = v.Transform().GetScroll();
    const int position = v.Canvas().GetScrollPos(wxHORIZONTAL);
    wxScrollWinEvent here(wxEVT_SCROLLWIN_THUMBRELEASE, position, wxHORIZONTAL);
    v.View().OnScroll(here);
    EXPECT_NEAR(v.Transform().GetScroll().x.value, pan.x.value, 1e-9);
    wxScrollWinEvent further(wxEVT_SCROLLWIN_THUMBRELEASE, position + 10, wxHORIZONTAL);
    v.View().OnScroll(further);
    // Moving the bar to the right moves the picture to the left, so the sign turns round: with a
    // pan of 25, ten units further give 15.
    EXPECT_NEAR(v.Transform().GetScroll().x.value, pan.x.value - 10, 1e-9);
}

TEST(ViewScrollBars, HugeZoomsGiveBarsInTheIntRange)
{
    FigureView v;
    v.Paint();
    // Goes to the transform directly and so past the limits of the zoom commands. A canvas of 800
    // pixels that showed 800 units now shows 8e11, far above the largest int of about 2.1e9, and
    // converting such a double to int is undefined behaviour.
    v.Transform().Zoom(1e-9);
    v.View().UpdateScrollbars();
    EXPECT_GE(v.Canvas().GetScrollRange(wxHORIZONTAL), 0);
    EXPECT_GE(v.Canvas().GetScrollPos(wxHORIZONTAL), 0);
    EXPECT_GE(v.Canvas().GetScrollThumb(wxHORIZONTAL), 0);
}

TEST(ViewPageRects, MarginsPlaceThePrintableArea)
{
    FigureView v;
    v.Paint();
    // A reference to the document's own data, so the margins set below take effect at the next
    // GetPageRects without being handed back.
    wxPageSetupDialogDataEx& setup = v.Doc().GetPageSetupData();
    setup.SetMarginTopLeft(wxPoint(0, 0));
    setup.SetMarginBottomRight(wxPoint(0, 0));
    wxRect paper, printable;
    ASSERT_TRUE(v.View().GetPageRects(paper, printable));
    EXPECT_EQ(printable, paper);
    setup.SetMarginTopLeft(wxPoint(10, 0));
    ASSERT_TRUE(v.View().GetPageRects(paper, printable));
    // Margins are in page units and the rectangles in pixels, so the expected edge goes through
    // the transform. Only the left margin is set: the right and the top edge must stay on the
    // paper's.
    EXPECT_EQ(printable.x, v.Transform().LogicalToDevice(s_point(10, 0)).x);
    EXPECT_EQ(printable.GetRight(), paper.GetRight());
    EXPECT_EQ(printable.y, paper.y);
}

// ---- random sequences ----

TEST(ViewZoomProperty, UndoingEveryScaleStepBringsEveryWorldPointBack)
{
    const unsigned seed = TestSeed(4711);
    std::mt19937 rng(seed);
    FigureView v;
    AddPoint(v.Doc(), 1, 2);
    v.Paint();
    std::uniform_real_distribution<double> coordinate(-20, 20);
    std::vector<s_point> points;
    for (int i = 0; i < 20; ++i)
        points.emplace_back(coordinate(rng), coordinate(rng));
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
        std::vector<wxPoint> before;
        for (const s_point& p : points)
            before.push_back(v.Transform().WorldToDevice(p));
        std::u16string items;
        const std::string dump = CanonicalDump(v.Doc());
        int scaleSteps = 0, netZoom = 0;
        for (int i = 0; i < 12; ++i) {
            wxCommandEvent event = Command();
            // The index is used rather than the count. After the undos of the round before, a new
            // step drops the entries that could be redone, so the count may shrink even though a
            // step was recorded.
            const int before = ops::History(v.Doc()).GetCurrentIndex();
            switch (rng() % 4) {
            case 0: v.View().OnZoomIn(event); ++netZoom; break;
            case 1: v.View().OnZoomOut(event); --netZoom; break;
            case 2: v.View().OnScaleGeometryUp(event); break;
            default: v.View().OnScaleGeometryDown(event);
            }
            // The first step also records the start: one step back all the same.
            if (ops::History(v.Doc()).GetCurrentIndex() > before)
                ++scaleSteps;

            EXPECT_EQ(CanonicalDump(v.Doc()), dump) << "a zoom or scale changes no item";
        }
        for (int i = 0; i < scaleSteps; ++i)
            ASSERT_TRUE(ops::History(v.Doc()).Undo());
        // Zooms are no undo steps, so they are taken back by hand: 7 in and 3 out leave 4 to
        // reverse. The counter also counts a zoom that was refused, so the starting zoom must
        // leave room for twelve steps either way, a factor of 64.
        for (; netZoom > 0; --netZoom)
            v.Transform().ZoomOut();
        for (; netZoom < 0; ++netZoom)
            v.Transform().ZoomIn();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const wxPoint after = v.Transform().WorldToDevice(points[i]);
            EXPECT_LE(std::abs(after.x - before[i].x), 1) << i;
            EXPECT_LE(std::abs(after.y - before[i].y), 1) << i;
        }
        EXPECT_EQ(CanonicalDump(v.Doc()), dump);
    }
}

TEST(ViewZoomProperty, ScaleStepsJoinTheUndoHarness)
{
    const unsigned seed = TestSeed(96);
    UndoHarness harness(seed);
    // The view shows the harness's own document and is declared after it, so it is destroyed
    // first. The edits added below keep a reference to the view, so they may run only while it
    // exists.
    FigureView v(&harness.doc);
    v.Paint();
    harness.edits.push_back({"scale up", 3, [&v](UndoHarness& h) {
                                 const int before = h.Position();
                                 wxCommandEvent event = Command();
                                 v.View().OnScaleGeometryUp(event);
                                 // Tells the harness whether a step was recorded. At the scale
                                 // limit the command does nothing, and reporting a step there
                                 // would put the harness out of line with the real history.
                                 return h.Position() > before;
                             }});
    harness.edits.push_back({"scale down", 3, [&v](UndoHarness& h) {
                                 const int before = h.Position();
                                 wxCommandEvent event = Command();
                                 v.View().OnScaleGeometryDown(event);
                                 return h.Position() > before;
                             }});
    harness.edits.push_back({"zoom", 2, [&v](UndoHarness& h) {
                                 wxCommandEvent event = Command();
                                 if (h.rng() % 2)
                                     v.View().OnZoomIn(event);
                                 else
                                     v.View().OnZoomOut(event);
                                 // A zoom changes the view without an undo step, so it never
                                 // reports one. It is mixed in to show that zooming between the
                                 // steps does not disturb undo and redo.
                                 return false;
                             }});
    // The geometry scale is part of what every history position shows.
    harness.extraDump = [&v](vxDoc&) {
        char text[64];
        // Nine digits hide the rounding left by multiplying and dividing by the square root of 2.
        // The zoom is kept out of the text because undo does not restore it, and positions would
        // then seem to differ.
        std::snprintf(text, sizeof text, "scale %.9g\n", v.Transform().GetScaleX());
        return std::string(text);
    };
    SCOPED_TRACE("seed " + std::to_string(seed));
    harness.Run(60);
    harness.CheckUndoAllRedoAll();
}

// ---- the saved figure ----

TEST(ViewZoomFile, TheSavedFigureHoldsTheNewViewAndARefusedStepChangesNoText)
{
    FigureView v;
    AddPoint(v.Doc(), 1, 1);
    v.Paint();
    wxCommandEvent event = Command();
    v.View().OnZoomIn(event);
    v.View().OnScaleGeometryUp(event);
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_THUMBRELEASE, v.Canvas().GetScrollPos(wxHORIZONTAL) + 5, wxHORIZONTAL);
    v.View().OnScroll(scroll);
    std::u16string text;
    v.Doc().WriteFileText(text);
    const wxString written = ToWxString(text);
    char scale[64];
    std::snprintf(scale, sizeof scale, "scale=\"%.6g", v.Transform().GetScaleX());
    EXPECT_NE(written.find("<draw_view"), wxString::npos);
    // Cut to 12 characters, so that rounding in the last digits does not matter: the opening
    // scale=" takes 7 and leaves 5 for the number, so 17.9605 is looked for as 17.96.
    EXPECT_NE(written.find(wxString(scale).Left(12)), wxString::npos) << written.Right(600);
    EXPECT_NE(written.find("zoom="), wxString::npos);
    // The pan and the origin, to the digit.
    const wxString view = written.Mid(written.find("<draw_view"));
    // The leading space keeps the name from matching the tail of a longer attribute name. An
    // absent attribute gives NaN, which equals nothing, so the check fails. ToCDouble reads a
    // decimal point whatever the locale.
    auto attribute = [&](const char* name) {
        const wxString key = wxString(" ") + name + "=\"";
        const std::size_t at = view.find(key);
        double value = std::nan("");
        if (at != wxString::npos)
            view.Mid(at + key.size()).BeforeFirst('"').ToCDouble(&value);
        return value;
    };
    // The pan is the picture's place, which after a zoom about the canvas
    // centre is not the scroll.
    EXPECT_DOUBLE_EQ(attribute("panx"), v.Transform().GetPicturePan().x.value);
    EXPECT_DOUBLE_EQ(attribute("pany"), v.Transform().GetPicturePan().y.value);
    // Makes sure the two differ here; if they were equal, a file holding the scroll instead of the
    // picture's pan would pass as well.
    EXPECT_NE(v.Transform().GetPicturePan().x.value, v.Transform().GetScroll().x.value);
    EXPECT_DOUBLE_EQ(attribute("originx"), v.Transform().GetOriginPosition().x.value);
    EXPECT_DOUBLE_EQ(attribute("scale"), v.Transform().GetScaleX());
    const wxString path = wxFileName::CreateTempFileName("zoomview") + ".xml";
    {
        std::ofstream out(path.utf8_string(), std::ios::binary);
        const std::string utf8 = written.utf8_string();
        // The text as UTF-8 with its declaration saying so, for xmllint.
        std::string fixed = utf8;
        // The text declares UTF-16 but is written as UTF-8 bytes, which a parser would reject.
        // Only the first occurrence is replaced, the one in the declaration at the top.
        const std::size_t at = fixed.find("UTF-16");
        if (at != std::string::npos)
            fixed.replace(at, 6, "UTF-8");
        out << fixed;
    }
    if (HasTool("xmllint")) {
        // With --noout a well-formed file prints nothing, and ok follows only on success. Error
        // messages are sent to the same output, so they show up in the failed comparison.
        EXPECT_EQ(RunCommand("xmllint --noout '" + path.utf8_string() + "' 2>&1 && echo ok"), "ok\n");
    }
    wxRemoveFile(path);
    // A refused zoom changes neither the text nor the dump.
    ZoomToPaperWidth(v, 58000);
    std::u16string before, after;
    v.Doc().WriteFileText(before);
    const std::string dump = CanonicalDump(v.Doc());
    v.View().OnZoomIn(event);
    v.Doc().WriteFileText(after);
    EXPECT_TRUE(before == after);
    EXPECT_EQ(CanonicalDump(v.Doc()), dump);
}

}  // namespace
