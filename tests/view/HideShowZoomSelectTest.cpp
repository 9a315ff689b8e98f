// The hide/show tool and the zoom-select tool on a real view, driven by mouse
// events through the canvas: undo steps against the canonical dump, the
// hover outlines and the faded hidden items read back from the paint, and
// the region a zoom or scale drag marks, followed through the transform.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Before the view tests' helpers, whose AddPoint its operations must not see.
#include "items/UndoHarness.h"

#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "items/vxViewTransform.h"
#include "view/modes/vxHideShowMode.h"
#include "view/modes/vxZoomSelectMode.h"

namespace {

int HistoryCount(vxDoc& doc) { return ops::History(doc).GetCount(); }

// The names of the steps after the first `from`, in order.
std::vector<std::string> StepsSince(vxDoc& doc, int from)
{
    std::vector<std::string> names;
    wxCommandProcessor& history = ops::History(doc);
    int i = 0;
    for (wxList::compatibility_iterator node = history.GetCommands().GetFirst(); node; node = node->GetNext(), ++i)
        if (i >= from)
            names.push_back(static_cast<wxCommand*>(node->GetData())->GetName().ToStdString());
    return names;
}

void Mouse(FigureView& v, wxEventType type, const wxPoint& at, bool left = false)
{
    wxMouseEvent event = MouseEvent(type, at.x, at.y, left);
    SendToCanvas(v.Canvas(), event);
}

void Click(FigureView& v, const wxPoint& at)
{
    Mouse(v, wxEVT_LEFT_DOWN, at, true);
    Mouse(v, wxEVT_LEFT_UP, at);
}

// A left drag from one device point to another, through a point between.
void Drag(FigureView& v, const wxPoint& from, const wxPoint& to)
{
    Mouse(v, wxEVT_LEFT_DOWN, from, true);
    Mouse(v, wxEVT_MOTION, (from + to) / 2, true);
    Mouse(v, wxEVT_MOTION, to, true);
    Mouse(v, wxEVT_LEFT_UP, to);
}

void PressEscape(FigureView& v)
{
    wxKeyEvent key = KeyEvent(wxEVT_KEY_DOWN, WXK_ESCAPE);
    SendToCanvas(v.Canvas(), key);
}

wxPoint Device(FigureView& v, double x, double y) { return v.Transform().WorldToDevice(s_point(x, y)); }

// Pixels in the box around the centre that are near the colour.
int CountNear(const wxImage& image, const wxPoint& centre, int half, const wxColour& colour, int tolerance)
{
    int count = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                Near(image, x, y, colour, tolerance))
                ++count;
    return count;
}

// Points a (hidden, its label hidden too) and b, the segment ab hidden,
// clear of the axes; the hiding after the first paint, which starts the
// undo history.
struct HiddenFigure {
    explicit HiddenFigure(FigureView& v)
    {
        a = ops::AddPointWithLabel(v.Doc(), -4, 2);
        b = AddPoint(v.Doc(), 4, 3);
        ab = ops::AddSegment(v.Doc(), a, b);
        label = v.Doc().FindLabelForPoint(a).lock();
        v.Paint();
        for (const vxItemShared& item : {a, label, ab})
            v.Doc().SetItemHidden(item, true);
    }
    vxItemShared a, b, ab, label;
};

// The centre of the item's recorded shapes in the last paint.
wxPoint DrawnCentre(FigureView& v, const vxItemShared& item)
{
    const ktShapeRecorder* shapes = v.View().itemShapeCache.Find(item);
    return shapes != nullptr ? shapes->GetBounds().GetPosition() + shapes->GetBounds().GetSize() / 2 : wxPoint(-1, -1);
}

// How well the pixel's tint over white points the way the colour's does
// (an outline blended with the white page keeps its direction).
double Tint(const wxImage& image, int x, int y, const wxColour& c)
{
    const double p[3] = {255.0 - image.GetRed(x, y), 255.0 - image.GetGreen(x, y), 255.0 - image.GetBlue(x, y)};
    const double q[3] = {255.0 - c.Red(), 255.0 - c.Green(), 255.0 - c.Blue()};
    const double pq = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
    const double pp = p[0] * p[0] + p[1] * p[1] + p[2] * p[2], qq = q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
    return pp > 0 && qq > 0 ? pq / std::sqrt(pp * qq) : 0;
}

// Pixels of the box, blank before the hover, that the hover tinted towards
// `colour` rather than towards `other`.
int OutlinedTowards(const wxImage& hovered, const wxImage& plain, const wxPoint& centre, int half,
                    const wxColour& colour, const wxColour& other)
{
    int count = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            if (Near(plain, x, y, *wxWHITE, 6) && !Near(hovered, x, y, *wxWHITE, 6) &&
                Tint(hovered, x, y, colour) > Tint(hovered, x, y, other))
                ++count;
    return count;
}

bool Shown(FigureView& v, const vxItemShared& item) { return vxDrawView::HideShowMode::IsShown(v.Doc(), *item); }

}  // namespace

// ---- hide/show ----

TEST(HideShowMode, AHiddenItemWithAHiddenParentShowsBothThenHidesOnlyItselfEachStepUndone)
{
    FigureView v;
    HiddenFigure f(v);
    vxDoc& doc = v.Doc();
    v.View().SetSelectMode();
    RunMenu(v.View(), "VIEW_TOGGLE_SHOW");
    ASSERT_EQ(v.View().GetCurrentModeKind(), 22);
    v.Paint();
    // The label's parent is the hidden point.
    const wxPoint onLabel = DrawnCentre(v, f.label);
    ASSERT_GE(onLabel.x, 0);

    const std::string hiddenDump = CanonicalDump(doc);
    int steps = HistoryCount(doc);
    Click(v, onLabel);
    EXPECT_EQ(StepsSince(doc, steps), (std::vector<std::string>{"Show Item", "Show Item"}));
    EXPECT_TRUE(Shown(v, f.label));
    EXPECT_TRUE(Shown(v, f.a));
    EXPECT_FALSE(Shown(v, f.ab)) << "not a parent";
    const std::string shownDump = CanonicalDump(doc);

    v.Paint();
    steps = HistoryCount(doc);
    Click(v, onLabel);
    EXPECT_EQ(StepsSince(doc, steps), (std::vector<std::string>{"Hide Item"}));
    EXPECT_FALSE(Shown(v, f.label));
    EXPECT_TRUE(Shown(v, f.a)) << "the parent stays shown";

    // Each click undone gives the figure from before it.
    ASSERT_TRUE(ops::History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), shownDump);
    ASSERT_TRUE(ops::History(doc).Undo());
    ASSERT_TRUE(ops::History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), hiddenDump);
    ASSERT_TRUE(ops::History(doc).Redo());
    ASSERT_TRUE(ops::History(doc).Redo());
    EXPECT_EQ(CanonicalDump(doc), shownDump);

    // Nothing under the pointer: no step, the selection cleared.
    v.Paint();
    const int before = HistoryCount(doc);
    Click(v, Device(v, -4, -5));
    EXPECT_EQ(HistoryCount(doc), before);
    EXPECT_EQ(v.View().GetCurrentModeKind(), 22) << "the tool stays until another is chosen";
}

TEST(HideShowMode, HoverOutlinesHiddenAndShownItemsInTheirKindsAndLeavingDrawsWithoutHiddenItems)
{
    FigureView v;
    HiddenFigure f(v);
    v.View().SetSelectMode();
    RunMenu(v.View(), "VIEW_TOGGLE_SHOW");
    const wxImage plain = v.Paint();
    const wxPoint onSegment = Device(v, -1.5, 2.3125);
    const wxPoint onB = Device(v, 4, 3);
    const vxDisplayProperties defaults;
    const wxColour hiddenOutline = defaults.GetLineColour(20), shownOutline = defaults.GetLineColour(7);
    ASSERT_NE(hiddenOutline, shownOutline);

    // The hidden segment is drawn faded inside the tool.
    const wxColour background = defaults.MakeBrush(35).GetColour();
    const int fadedPixels = 25 - CountNear(plain, onSegment, 2, background, 8);
    EXPECT_GT(fadedPixels, 0);

    struct Case {
        wxPoint at;
        const vxItemShared* item;
        int highlight;
        wxColour colour;
        const char* picture;
    };
    const Case cases[] = {{onSegment, &f.ab, 20, hiddenOutline, "hide_show_hover_hidden"},
                          {onB, &f.b, 7, shownOutline, "hide_show_hover_shown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Mouse(v, wxEVT_MOTION, c.at);
        EXPECT_EQ((*c.item)->highlight, c.highlight);
        const wxImage hovered = v.Paint();
        FigureView::Save(hovered, c.picture);
        const wxColour& other = c.highlight == 20 ? shownOutline : hiddenOutline;
        const int towards = OutlinedTowards(hovered, plain, c.at, 4, c.colour, other);
        EXPECT_GT(towards, 3);
        EXPECT_GT(towards, 2 * OutlinedTowards(hovered, plain, c.at, 4, other, c.colour));
    }

    // Away from everything: no outline is left.
    Mouse(v, wxEVT_MOTION, Device(v, -4, -5));
    EXPECT_EQ(f.ab->highlight, -1);
    EXPECT_EQ(f.b->highlight, -1);
    const wxImage away = v.Paint();
    for (const wxPoint& at : {onSegment, onB})
        EXPECT_EQ(OutlinedTowards(away, plain, at, 4, hiddenOutline, shownOutline) +
                      OutlinedTowards(away, plain, at, 4, shownOutline, hiddenOutline),
                  0);

    // Esc ends the tool: the hidden segment is no longer drawn.
    PressEscape(v);
    EXPECT_NE(v.View().GetCurrentModeKind(), 22);
    const wxImage after = v.Paint();
    EXPECT_EQ(CountNear(after, onSegment, 2, background, 8), 25);
}

// ---- zoom and scale to a dragged region ----

namespace {

// The world images of the drag's two end pixels, before the drag.
struct MarkedRegion {
    MarkedRegion(FigureView& v, const wxPoint& from, const wxPoint& to)
        : first(v.Transform().DeviceToWorld(from)), second(v.Transform().DeviceToWorld(to))
    {
    }
    s_point first, second;
};

// The marked region fills `extent` pixels in its limiting direction, is
// inside it in the other, and is centred on `centre`, all within a pixel.
void ExpectFills(FigureView& v, const MarkedRegion& marked, const wxSize& extent, double cx, double cy)
{
    const wxPoint p = v.Transform().WorldToDevice(marked.first), q = v.Transform().WorldToDevice(marked.second);
    const int w = std::abs(q.x - p.x), h = std::abs(q.y - p.y);
    const double fx = double(w) / extent.x, fy = double(h) / extent.y;
    if (fx >= fy) {
        EXPECT_NEAR(w, extent.x, 1);
        EXPECT_LE(h, extent.y + 1);
    } else {
        EXPECT_NEAR(h, extent.y, 1);
        EXPECT_LE(w, extent.x + 1);
    }
    EXPECT_NEAR((p.x + q.x) / 2.0, cx, 1);
    EXPECT_NEAR((p.y + q.y) / 2.0, cy, 1);
}

}  // namespace

TEST(ZoomSelectMode, ADraggedRegionFillsTheCanvasCentredWhicheverWayItWasDragged)
{
    struct Case {
        wxPoint from, to;
        // The paper's width on the screen before the drag (0: as opened);
        // at 10000 pixels a page unit is many pixels wide.
        int paperWidth;
    };
    const Case cases[] = {{{100, 120}, {300, 220}, 0},  {{300, 220}, {100, 120}, 0}, {{400, 50}, {460, 500}, 0},
                          {{460, 500}, {400, 50}, 0},   {{210, 90}, {505, 291}, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.to.x) +
                     "," + std::to_string(c.to.y));
        FigureView v;
        AddPoint(v.Doc(), 1, 1);
        v.Paint();
        if (c.paperWidth > 0) {
            wxRect paper, printable;
            ASSERT_TRUE(v.View().GetPageRects(paper, printable));
            v.Transform().Zoom(double(c.paperWidth) / paper.width);
        }
        v.View().SetSelectMode();
        const int steps = HistoryCount(v.Doc());
        v.Doc().Modify(false);
        const MarkedRegion marked(v, c.from, c.to);
        RunMenu(v.View(), "VIEW_ZOOM_SELECTION");
        ASSERT_EQ(v.View().GetCurrentModeKind(), 20);
        Drag(v, c.from, c.to);
        EXPECT_EQ(v.View().GetCurrentModeKind(), 0) << "the tool below is back";
        EXPECT_EQ(HistoryCount(v.Doc()), steps) << "a zoom is no undo step";
        EXPECT_TRUE(v.Doc().IsModified());
        const wxPoint middle = v.Transform().LogicalToDevice(v.Transform().GetWindowCentreLogical());
        ExpectFills(v, marked, v.Canvas().GetSize(), middle.x, middle.y);
    }
}

TEST(ZoomSelectMode, AClickOrALineAppliesNothingAndTheEarlierToolComesBack)
{
    FigureView v;
    v.Paint();
    AddPoint(v.Doc(), 1, 1);
    v.Paint();
    v.View().PushMode(std::make_shared<KindMode>(4));
    const double zoom = v.Transform().GetLogicalToDevice().GetScale().value;
    const double scale = v.Transform().GetScaleX();
    struct Case {
        const char* command;
        wxPoint from, to;
    };
    const Case cases[] = {{"VIEW_ZOOM_SELECTION", {200, 200}, {200, 200}},
                          {"VIEW_ZOOM_SELECTION", {100, 200}, {400, 200}},
                          {"GEOMETRY_SCALE_SELECTION", {300, 100}, {300, 400}},
                          {"GEOMETRY_SCALE_SELECTION", {250, 250}, {250, 250}}};
    const int steps = HistoryCount(v.Doc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        RunMenu(v.View(), c.command);
        ASSERT_EQ(v.View().GetCurrentModeKind(), 20);
        if (c.from == c.to)
            Click(v, c.from);
        else
            Drag(v, c.from, c.to);
        EXPECT_EQ(v.View().GetCurrentModeKind(), 4);
        EXPECT_EQ(v.Transform().GetLogicalToDevice().GetScale().value, zoom);
        EXPECT_EQ(v.Transform().GetScaleX(), scale);
    }
    EXPECT_EQ(HistoryCount(v.Doc()), steps);
    // Esc during the drag sets the select mode instead.
    RunMenu(v.View(), "VIEW_ZOOM_SELECTION");
    Mouse(v, wxEVT_LEFT_DOWN, wxPoint(10, 10), true);
    PressEscape(v);
    EXPECT_EQ(v.View().GetCurrentModeKind(), 0);
}

TEST(ZoomSelectMode, ScaleToARegionIsOneStepThatFillsTheCanvasAndUndoesToTheDumpBefore)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -2, 1), b = AddPoint(doc, 3, 2);
    ops::AddSegment(doc, a, b);
    v.Paint();
    v.View().SetSelectMode();
    const std::string dump = CanonicalDump(doc, v.Transform().GetScaleX());
    const double scale = v.Transform().GetScaleX();
    const int steps = HistoryCount(doc);
    const wxPoint from(420, 380), to(150, 200);
    const MarkedRegion marked(v, from, to);
    RunMenu(v.View(), "GEOMETRY_SCALE_SELECTION");
    EXPECT_EQ(v.View().GetCurrentMode()->GetStatusText(), "Selecting Scale Region");
    Mouse(v, wxEVT_LEFT_DOWN, from, true);
    Mouse(v, wxEVT_MOTION, to, true);
    FigureView::Save(v.Paint(), "scale_select_rubber_band");
    Mouse(v, wxEVT_LEFT_UP, to);
    EXPECT_EQ(v.View().GetCurrentModeKind(), 0);
    EXPECT_EQ(StepsSince(doc, std::max(steps, 1)), (std::vector<std::string>{"Scale to Selection"}));
    EXPECT_GT(v.Transform().GetScaleX(), scale);
    // The geometry, not the view, changed: the region fills the canvas's
    // pixels from the first to the last.
    const wxSize window = v.Canvas().GetSize();
    ExpectFills(v, marked, window - wxSize(1, 1), (window.x - 1) / 2.0, (window.y - 1) / 2.0);
    FigureView::Save(v.Paint(), "scale_select_done");
    ASSERT_TRUE(ops::History(doc).Undo());
    EXPECT_DOUBLE_EQ(v.Transform().GetScaleX(), scale);
    EXPECT_EQ(CanonicalDump(doc, v.Transform().GetScaleX()), dump);

    // Beyond the largest scale: refused, no step.
    ASSERT_TRUE(v.View().SetGeometryScale(6658458 / 1.01, 6658458 / 1.01));
    const int refusedFrom = HistoryCount(doc);
    const int at = ops::History(doc).GetCurrentIndex();
    RunMenu(v.View(), "GEOMETRY_SCALE_SELECTION");
    Drag(v, wxPoint(300, 300), wxPoint(310, 306));
    EXPECT_EQ(HistoryCount(doc), refusedFrom);
    EXPECT_EQ(ops::History(doc).GetCurrentIndex(), at);
}

TEST(ZoomSelectMode, TheRubberBandFollowsTheDragAndTheButtonChoosesByTheRule)
{
    FigureView v;
    AddPoint(v.Doc(), 1, 1);
    v.Paint();
    v.View().SetSelectMode();
    RunMenu(v.View(), "VIEW_ZOOM_SELECTION");
    EXPECT_EQ(v.View().GetCurrentMode()->GetStatusText(), "Selecting Zoom Region");
    const wxImage before = v.Paint();
    Mouse(v, wxEVT_LEFT_DOWN, wxPoint(500, 400), true);
    Mouse(v, wxEVT_MOTION, wxPoint(120, 90), true);
    const wxImage band = v.Paint();
    FigureView::Save(band, "zoom_select_rubber_band");
    // Dashes along the four sides, from the corner reached back to the start.
    int dark = 0;
    for (int x = 120; x <= 500; ++x)
        dark += Near(band, x, 90, *wxBLACK, 60) && !Near(before, x, 90, *wxBLACK, 60);
    EXPECT_TRUE(Near(band, 120, 90, *wxBLACK, 60)) << "the corner pixel reached is inside the band";
    EXPECT_GT(dark, 100);
    EXPECT_LT(dark, 381) << "short dashes leave gaps";
    int left = 0;
    for (int y = 90; y <= 400; ++y)
        left += Near(band, 120, y, *wxBLACK, 60) && !Near(before, 120, y, *wxBLACK, 60);
    EXPECT_GT(left, 80);
    Mouse(v, wxEVT_LEFT_UP, wxPoint(120, 90));

    // The tool-bar button: scale with Alt, zoom otherwise by default.
    v.View().SetSelectMode();
    RunMenu(v.View(), "VIEW_BUTTON_ZOOM_SELECTION");
    ASSERT_EQ(v.View().GetCurrentModeKind(), 20);
    auto* mode = dynamic_cast<vxDrawView::ZoomSelectMode*>(v.View().GetCurrentMode().get());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->scale, vxDrawView::DragMovesGeometry());
}
