// The figure as its view draws it on a real canvas: the paint order, the
// grid and the page boundary, the drawing visitors' rules, the envelopes'
// traces and their pictures, and the shapes a paint files.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include <wx/settings.h>
#include <wx/dcmemory.h>
#include <wx/dcgraph.h>
#include <wx/print.h>

#include "FigureViewSupport.h"
#include "SameImage.h"
#include "TestSeed.h"
#include "document/vxDisplayProperties.h"
#include "drawing/math/vxImageBuffer.h"
#include "items/vxAttachedItem.h"
#include "items/vxEnvelope.h"
#include "items/vxPolygon.h"
#include "items/vxViewTransform.h"
#include "toolkit/wxGCDCEx.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawViewVisitors.h"
#include "view/core/vxGridDrawing.h"
#include "view/core/vxItemShapeMap.h"

namespace {

const wxColour kBlue(0, 0, 255);
const wxColour kRed(255, 0, 0);

// World (x, y) at device (400 + 48 x, 300 - 48 y) once the view has drawn
// once: 12.7 mm per unit at 96 dpi, the paper's centre at the canvas's.
wxPoint Device(FigureView& v, double x, double y) { return v.Transform().WorldToDevice(s_point(x, y)); }

void SetLine(const vxItemShared& item, const wxColour& colour, int width = 1)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetLineColour(colour);
    style.SetLineWidth(width);
    item->SetDisplayProperties(style);
}

void SetShown(const vxItemShared& item, bool shown)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetVisible(shown);
    item->SetDisplayProperties(style);
}

int CountNear(const wxImage& image, const wxColour& colour, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += Near(image, x, y, colour, tolerance);
    return n;
}

// Every sample of the device segment (away from its ends) has a pixel of
// the colour within one pixel.
void ExpectAlong(const wxImage& image, wxPoint a, wxPoint b, const wxColour& colour, int tolerance = 60)
{
    for (int i = 2; i <= 18; ++i) {
        const double t = i / 20.0;
        const int x = static_cast<int>(std::lround(a.x + t * (b.x - a.x)));
        const int y = static_cast<int>(std::lround(a.y + t * (b.y - a.y)));
        EXPECT_TRUE(NearAround(image, x, y, colour, 1, tolerance)) << x << ", " << y;
    }
}

// Restores the user's default of a display kind's visibility.
class DefaultVisible {
public:
    DefaultVisible(int kind, bool visible) : kind_(kind)
    {
        const vxDisplayProperties* d = vxDisplayProperties::KindDefault(kind);
        was_ = d != nullptr && d->GetVisible(kind);
        vxDisplayProperties::SetDefaultVisible(visible, kind);
    }
    ~DefaultVisible() { vxDisplayProperties::SetDefaultVisible(was_, kind_); }

private:
    int kind_;
    bool was_;
};

}  // namespace

// ---- paint order, grid and page ----

TEST(FigureDrawing, DrawsBackgroundGridPageAndItemsInOrder)
{
    DefaultVisible page(12, true);
    FigureView v;
    v.View().gridStyle.SetVisible(true);
    vxDoc& doc = v.Doc();
    // The axes give the grid its subdivisions (the minor grid's automatic choice).
    doc.AddAxes();
    doc.HideAxes(true);
    const vxItemShared a = AddPoint(doc, -6, 2), b = AddPoint(doc, -2, 4);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock();
    SetLine(ab, kRed, 2);
    const vxItemShared c = AddPoint(doc, 3, -1), rim = AddPoint(doc, 5, -1);
    const vxItemShared circle = doc.AddCircle(c, rim).lock();
    ASSERT_TRUE(ab && circle);
    SetLine(circle, wxColour(0, 160, 0), 2);
    v.Paint();  // the first drawing places the paper
    const wxImage picture = v.Paint();
    FigureView::Save(picture, "figure_order");

    // The grid: major lines every step (2 units, 96 pixels) in the major
    // pen's grey, the background white between the minor lines.
    const double step = v.View().cachedGridStepX.value;
    ASSERT_DOUBLE_EQ(step, 2.0);
    EXPECT_EQ(v.View().cachedMinorDivisionsX, 5);
    const wxColour grey(192, 192, 192);
    for (const double x : {-4.0, 0.0, 4.0, 6.0}) {
        const wxPoint p = Device(v, x, -4.9);
        EXPECT_TRUE(NearAround(picture, p.x, p.y, grey, 1, 8)) << "major line at x = " << x;
    }
    for (const double y : {-4.0, -2.0}) {
        const wxPoint p = Device(v, -7.1, y);
        EXPECT_TRUE(NearAround(picture, p.x, p.y, grey, 1, 8)) << "major line at y = " << y;
    }
    // Halfway between minor lines (0.4 units apart): background.
    for (const auto& [x, y] : {std::pair{-7.0, -4.6}, {6.2, 4.2}, {-0.2, -3.0}}) {
        const wxPoint p = Device(v, x, y);
        EXPECT_TRUE(Near(picture, p.x, p.y, *wxWHITE, 4)) << x << ", " << y;
    }
    // The items over the grid, each along its path.
    ExpectAlong(picture, Device(v, -6, 2), Device(v, -2, 4), kRed);
    for (int k = 0; k < 12; ++k) {
        const double t = k * M_PI / 6;
        const wxPoint p = Device(v, 3 + 2 * std::cos(t), -1 + 2 * std::sin(t));
        EXPECT_TRUE(NearAround(picture, p.x, p.y, wxColour(0, 160, 0), 1, 60)) << k;
    }
    // The paper (A4, 210 mm wide) ends 397 pixels either side of the
    // centre: its dotted outline in black on the left and right.
    wxRect paper, printable;
    ASSERT_TRUE(v.View().GetPageRects(paper, printable));
    // The first drawing showed the paper's centre at the canvas's centre.
    EXPECT_NEAR(paper.x + paper.width / 2.0, 400, 1.5);
    EXPECT_NEAR(paper.y + paper.height / 2.0, 300, 1.5);
    int black = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        black += Near(picture, paper.x, y, *wxBLACK, 60) + Near(picture, paper.GetRight(), y, *wxBLACK, 60);
    EXPECT_GT(black, picture.GetHeight() / 3) << "the page boundary's dots";
}

TEST(FigureDrawing, GridRulesAsATable)
{
    struct Case {
        const char* name;
        double scaleX, scaleY;  // mm per world unit
        int documentMode;
        bool drawn;
        bool stepsEqual;
    };
    const Case cases[] = {
        {"geometry, even scales", 12.7, 12.7, 0, true, true},
        // One step for both in a geometry figure: y's lines come 2 pixels apart.
        {"geometry, flat y", 12.7, 0.25, 0, false, true},
        // A graph computes each axis's step on its own.
        {"graph, flat y", 12.7, 0.25, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureView v;
        v.Doc().documentMode = c.documentMode;
        v.View().gridStyle.SetVisible(true);
        v.Paint();
        ASSERT_TRUE(v.Transform().SetScale(c.scaleX, c.scaleY));
        const wxImage picture = v.Paint();
        const int grey = CountNear(picture, wxColour(192, 192, 192), 10);
        EXPECT_EQ(grey > 1000, c.drawn) << grey;
        EXPECT_EQ(v.View().cachedGridStepX.value == v.View().cachedGridStepY.value, c.stepsEqual);
    }
}

TEST(FigureDrawing, PageBoundaryDrawsMarginsOnlyWhereTheyDiffer)
{
    DefaultVisible page(12, true);
    for (const int margin : {0, 20}) {
        SCOPED_TRACE(margin);
        FigureView v;
        v.Doc().GetPageSetupData().SetMarginTopLeft(wxPoint(margin, margin));
        v.Doc().GetPageSetupData().SetMarginBottomRight(wxPoint(margin, margin));
        v.Paint();
        v.Transform().Zoom(0.5);
        const wxImage picture = v.Paint();
        wxRect paper, printable;
        ASSERT_TRUE(v.View().GetPageRects(paper, printable));
        if (margin == 0) {
            EXPECT_EQ(printable, paper);
        } else {
            EXPECT_EQ(printable.x, v.Transform().LogicalToDevice(s_point(20, 0)).x);
        }
        // Dots 20 mm in from the paper's left edge only with a margin.
        const int inner = v.Transform().LogicalToDevice(s_point(20, 0)).x;
        int dots = 0;
        for (int y = paper.y + 100; y < paper.GetBottom() - 100; ++y)
            dots += Near(picture, inner, y, *wxBLACK, 60);
        EXPECT_EQ(dots > 20, margin != 0) << dots;
        // The paper's outline is there either way.
        int outline = 0;
        for (int y = paper.y + 5; y < paper.GetBottom() - 5; ++y)
            outline += Near(picture, paper.x, y, *wxBLACK, 60);
        EXPECT_GT(outline, 20);
    }
}

TEST(FigureDrawing, DrawingWhileLoadingLeavesTheCanvasBackground)
{
    FigureView v;
    const vxItemShared a = AddPoint(v.Doc(), 0, 0), b = AddPoint(v.Doc(), 3, 0);
    SetLine(v.Doc().AddLineSegment(a, b).lock(), kRed, 3);
    v.View().gridStyle.SetVisible(true);
    ASSERT_GT(CountNear(v.Paint(), kRed), 50);
    // The file format's angle-mode check runs while the figure is read.
    wxImage during;
    vxDoc::SetFileAngleModeCheck([&](vxDoc& doc, const std::u16string&, bool& keep) {
        EXPECT_TRUE(doc.IsLoading());
        during = v.Paint();
        keep = true;
        return false;
    });
    v.Doc().OpenFigureText(u"<not a figure/>", "x.txt");
    vxDoc::SetFileAngleModeCheck(nullptr);
    ASSERT_TRUE(during.IsOk());
    EXPECT_EQ(CountNear(during, *wxWHITE, 0), during.GetWidth() * during.GetHeight());
}

// ---- drawing visitors ----

TEST(DrawVisitors, HiddenItemsFadeInTheHideShowModeOnly)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -4, 0), b = AddPoint(doc, 4, 0);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock();
    SetLine(ab, kRed, 4);
    const vxItemShared p = AddPoint(doc, -2, 2), q = AddPoint(doc, 2, 2), r = AddPoint(doc, 0, 4);
    const vxItemShared polygon =
        doc.AddPolygonFromVertices({p->GetEngineObject(), q->GetEngineObject(), r->GetEngineObject()}, {}).lock();
    ASSERT_TRUE(ab && polygon);
    vxDisplayProperties fill = polygon->GetDisplayProperties();
    fill.SetFillStyle(wxBRUSHSTYLE_SOLID);
    fill.SetFillColour(kBlue);
    fill.SetTransparency(0);
    polygon->SetDisplayProperties(fill);
    // An incidence that shows only with a selected parent.
    const vxItemShared c = AddPoint(doc, 1, 0);
    const vxItemShared incidence = doc.AddIncidence(c, ab).lock();
    SetShown(ab, false);
    SetShown(polygon, false);
    v.Paint();
    wxImage picture = v.Paint();
    EXPECT_EQ(CountNear(picture, kRed, 90), 0) << "hidden outside the mode";
    ktShapeRecorder shapes;
    EXPECT_FALSE(v.View().itemShapeCache.GetShapes(ab, shapes));

    v.View().PushMode(std::make_shared<KindMode>(22));
    picture = v.Paint();
    FigureView::Save(picture, "figure_hide_show");
    // 40 % of red's opacity over white: (255, 153, 153).
    const wxPoint mid = Device(v, 0, 0);
    EXPECT_TRUE(NearAround(picture, mid.x - 50, mid.y, wxColour(255, 153, 153), 1, 12));
    EXPECT_EQ(CountNear(picture, kRed, 60), 0) << "never at full strength";
    // The fill's transparency 0 became 60: 40 % of blue.
    const wxPoint inside = Device(v, 0, 2.6);
    EXPECT_TRUE(Near(picture, inside.x, inside.y, wxColour(153, 153, 255), 12));
    EXPECT_TRUE(v.View().itemShapeCache.GetShapes(ab, shapes)) << "recorded while faded";
    EXPECT_FALSE(v.View().itemShapeCache.GetShapes(incidence, shapes)) << "an unshown incidence stays out";
    // The items keep their own styles.
    EXPECT_EQ(polygon->GetDisplayProperties().GetTransparency(polygon->GetDisplayKind()), 0);
    EXPECT_EQ(ab->GetDisplayProperties().GetLineColour(ab->GetDisplayKind()), kRed);
    EXPECT_FALSE(ab->GetDisplayProperties().GetVisible(ab->GetDisplayKind()));
}

TEST(DrawVisitors, SelectedOnlyNeitherDrawsNorRecordsTheOthers)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -4, 0), b = AddPoint(doc, 4, 0);
    const vxItemShared c = AddPoint(doc, -4, 2), d = AddPoint(doc, 4, 2);
    const vxItemShared chosen = doc.AddLineSegment(a, b).lock(), other = doc.AddLineSegment(c, d).lock();
    SetLine(chosen, kRed, 3);
    SetLine(other, kBlue, 3);
    chosen->SetSelected(true);
    v.Paint();
    v.View().selectedOnly = true;
    const wxImage picture = v.Paint();
    v.View().selectedOnly = false;
    ktShapeRecorder shapes;
    EXPECT_TRUE(v.View().itemShapeCache.GetShapes(chosen, shapes));
    EXPECT_FALSE(v.View().itemShapeCache.GetShapes(other, shapes));
    EXPECT_FALSE(v.View().itemShapeCache.GetShapes(a, shapes));
    EXPECT_GT(CountNear(picture, kRed, 60), 50);
    EXPECT_EQ(CountNear(picture, kBlue, 60), 0);
    // No highlight: the selection's orange is nowhere.
    // (The selection's orange, 40 % transparent, over white.)
    const wxColour highlight(255, 179, 102);
    EXPECT_EQ(CountNear(picture, highlight, 30), 0);
    // Drawn normally, the selected segment lies over its highlight.
    const wxImage normal = v.Paint();
    FigureView::Save(normal, "figure_selected");
    EXPECT_GT(CountNear(normal, highlight, 30), 100);
}

TEST(DrawVisitors, WhichItemsAreDrawnAndRecorded)
{
    // Marks and kinds that some documents, or no image, leave out.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "graph" : "geometry");
        FigureView v;
        vxDoc& doc = v.Doc();
        const vxItemShared a = AddPoint(doc, -4, 0), b = AddPoint(doc, 4, 0);
        const vxItemShared c = AddPoint(doc, 0, -3), d = AddPoint(doc, 0, 3), m = AddPoint(doc, 1, 1);
        const vxItemShared ab = doc.AddLineSegment(a, b).lock(), cd = doc.AddLineSegment(c, d).lock();
        const vxItemShared perpendicular = doc.AddPerpendicularConstraint(ab, cd).lock();
        const vxItemShared p = AddPoint(doc, 2, 0.5);
        const vxItemShared incidence = doc.AddIncidence(p, ab).lock();
        const vxItemShared midpoint = doc.AddMidpointConstraint(c, d, m).lock();
        ASSERT_TRUE(perpendicular && incidence && midpoint);
        ab->SetSelected(true);  // the incidence shows with its selected parent
        doc.documentMode = mode;
        v.Paint();
        ktShapeRecorder shapes;
        EXPECT_TRUE(v.View().itemShapeCache.GetShapes(ab, shapes));
        EXPECT_EQ(v.View().itemShapeCache.GetShapes(perpendicular, shapes), mode == 0);
        EXPECT_EQ(v.View().itemShapeCache.GetShapes(incidence, shapes), mode == 0);
        EXPECT_FALSE(v.View().itemShapeCache.GetShapes(midpoint, shapes)) << "no image";
        EXPECT_EQ(v.View().GetItemImage(midpoint), nullptr);
        EXPECT_NE(v.View().GetItemImage(ab), nullptr);
    }
}

namespace {

class PagePrintout : public wxPrintout {
public:
    PagePrintout()
    {
        SetPPIScreen(96, 96);
        SetPPIPrinter(96, 96);
        SetPageSizeMM(210, 297);
        SetPageSizePixels(794, 1123);
    }
    bool OnPrintPage(int) override { return true; }
};

}  // namespace

TEST(DrawVisitors, PrintingDrawsThePageClippedAndClearsTheShapes)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    v.Doc().GetPageSetupData().SetMarginTopLeft(wxPoint(20, 20));
    v.Doc().GetPageSetupData().SetMarginBottomRight(wxPoint(20, 20));
    // A segment far beyond the paper on both sides.
    const vxItemShared a = AddPoint(doc, -40, 1), b = AddPoint(doc, 40, 1);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock();
    SetLine(ab, kRed, 3);
    v.Paint();
    ASSERT_GT(v.View().itemShapeCache.GetCount(), 0u);

    PagePrintout printout;
    wxBitmap bitmap(794, 1123, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        v.View().DrawFigureForPrint(memory, 1.0, printout);
    }
    EXPECT_EQ(v.View().itemShapeCache.GetCount(), 0u);
    EXPECT_FALSE(v.View().printing);
    EXPECT_FALSE(v.View().useOutputTransform);
    const wxImage page = bitmap.ConvertToImage();
    FigureView::Save(page, "figure_print");
    // The printable area is 20 mm in: 76 pixels at 96 dpi.
    const int inset = static_cast<int>(std::lround(20 * 96 / 25.4));
    int inside = 0, outside = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x) {
            if (!Near(page, x, y, kRed, 100))
                continue;
            const bool in = x >= inset - 1 && x <= page.GetWidth() - inset && y >= inset - 1 &&
                            y <= page.GetHeight() - inset;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    // In screen pixels on the page: world y = 1 is 48 pixels above its centre.
    const int row = page.GetHeight() / 2 - 48;
    EXPECT_TRUE(NearAround(page, page.GetWidth() / 2, row, kRed, 2, 100));
    // The next paint records every shape again.
    v.Paint();
    ktShapeRecorder shapes;
    EXPECT_TRUE(v.View().itemShapeCache.GetShapes(ab, shapes));
}

TEST(DrawVisitors, TransparencyModeAsksEveryItemKind)
{
    struct Case {
        const char* name;
        std::function<void(vxDoc&)> build;
        int mode;
    };
    auto polygon = [](vxDoc& doc, int transparency) {
        const vxItemShared p = AddPoint(doc, 0, 0), q = AddPoint(doc, 2, 0), r = AddPoint(doc, 0, 2);
        const vxItemShared item =
            doc.AddPolygonFromVertices({p->GetEngineObject(), q->GetEngineObject(), r->GetEngineObject()}, {})
                .lock();
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetTransparency(transparency);
        item->SetDisplayProperties(style);
    };
    auto picture = [](vxDoc& doc, int kind) {
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), 10, 20, 30);
        if (kind == 1) {
            image.InitAlpha();
            image.SetAlpha(3, 3, 100);
        }
        if (kind == 2)
            image.SetMaskColour(10, 20, 30);
        doc.AddPictureFromImage(image);
    };
    auto point = [](vxDoc& doc, int transparency) {
        const vxItemShared item = AddPoint(doc, 1, 1);
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetTransparency(transparency);
        item->SetDisplayProperties(style);
    };
    const Case cases[] = {
        {"empty", [](vxDoc&) {}, 2},
        {"opaque polygon", [&](vxDoc& d) { polygon(d, 0); }, 2},
        {"see-through polygon", [&](vxDoc& d) { polygon(d, 30); }, 1},
        {"plain picture", [&](vxDoc& d) { picture(d, 0); }, 2},
        {"picture with alpha", [&](vxDoc& d) { picture(d, 1); }, 1},
        {"picture with a mask", [&](vxDoc& d) { picture(d, 2); }, 1},
        // Points have no transparency property: a value set stays unused.
        {"point with a transparency", [&](vxDoc& d) { point(d, 50); }, 2},
    };
    for (const Case& c : cases) {
        vxDoc doc;
        c.build(doc);
        EXPECT_EQ(vxDrawView::GetTransparencyMode(doc), c.mode) << c.name;
    }
}

// ---- envelopes ----

namespace {

// A point P tied to A = (-3, -2) by |AP| = s: as s runs, P moves along the
// line y = -2 (it stands at s = 2). The envelope traces P.
struct TraceFigure {
    explicit TraceFigure(FigureView& v, double start = 1, double end = 3, double count = 3)
    {
        vxDoc& doc = v.Doc();
        traced = AddPoint(doc, -1, -2);
        const vxItemShared anchor = AddPoint(doc, -3, -2);
        AddVariableDistance(doc, traced, anchor, u"s");
        envelope = doc.AddTrace(EngineVariable(doc, u"s"), SCReal(start), SCReal(end), SCReal(count), {traced}, false)
                       .lock();
        SetTransparency(0);
    }
    void SetTransparency(int t)
    {
        vxDisplayProperties style = envelope->GetDisplayProperties();
        style.SetTransparency(t);
        envelope->SetDisplayProperties(style);
    }
    // Whether a trace of P stands where s puts it (a blue dot).
    static bool TraceAt(FigureView& v, const wxImage& picture, double s, const wxColour& colour = kBlue)
    {
        const wxPoint p = Device(v, -3 + s, -2);
        return NearAround(picture, p.x, p.y, colour, 1, 60);
    }
    vxItemShared traced, envelope;
};

std::shared_ptr<vxImageBuffer> BufferOf(FigureView& v, const vxItemShared& envelope)
{
    return v.Canvas().GetEnvelopeBuffers()->Find(envelope);
}

}  // namespace

TEST(EnvelopeDrawing, DrawsOneTracePerValueFromStartToEnd)
{
    struct Case {
        double start, end, count;
        std::vector<double> drawn, absent;
    };
    const Case cases[] = {
        {1, 3, 3, {1, 3}, {}},
        {1, 3, 1, {1}, {3}},      // one trace, at the start
        {3, 1, 3, {}, {1, 3}},    // start above end: none
        {1, 1, 5, {1}, {3}},      // step 0: ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.count);
        FigureView v;
        TraceFigure f(v, c.start, c.end, c.count);
        ASSERT_TRUE(f.envelope);
        v.Paint();
        const wxImage picture = v.Paint();
        for (const double s : c.drawn)
            EXPECT_TRUE(TraceFigure::TraceAt(v, picture, s)) << s;
        for (const double s : c.absent)
            EXPECT_FALSE(TraceFigure::TraceAt(v, picture, s)) << s;
    }
}

TEST(EnvelopeDrawing, TransparencyFadesTheTracesTowardsWhite)
{
    FigureView v;
    TraceFigure f(v);
    v.Paint();
    wxImage picture = v.Paint();
    FigureView::Save(picture, "figure_envelope");
    EXPECT_TRUE(TraceFigure::TraceAt(v, picture, 1, kBlue)) << "transparency 0: the point's own colour";
    f.SetTransparency(100);
    v.Canvas().ClearEnvelopeBuffers();
    picture = v.Paint();
    // Only P itself (at s = 2) is left: the traces are white.
    EXPECT_TRUE(TraceFigure::TraceAt(v, picture, 2));
    for (const double s : {1.0, 3.0}) {
        const wxPoint p = Device(v, -3 + s, -2);
        EXPECT_FALSE(NearAround(picture, p.x, p.y, kBlue, 2, 100)) << s;
        EXPECT_TRUE(Near(picture, p.x, p.y - 7, *wxWHITE, 3)) << s;
    }
    // The traced point keeps its own colours after the drawing.
    EXPECT_EQ(f.traced->GetDisplayProperties().GetPointColour(0), kBlue);
}

TEST(EnvelopeDrawing, AParameterThatIsNoVariableDrawsNothing)
{
    FigureView w;
    TraceFigure g(w);
    static_cast<vxEnvelope&>(*g.envelope).SetTraceParameters(SymScalar::ConstructVariableText(u"nothere", SCReal(0.0)), SCReal(1.0),
                                   SCReal(3.0), SCReal(3.0));
    w.Paint();
    const wxImage none = w.Paint();
    EXPECT_FALSE(TraceFigure::TraceAt(w, none, 1));
    ktShapeRecorder shapes;
    EXPECT_FALSE(w.View().itemShapeCache.GetShapes(g.envelope, shapes));
}

TEST(EnvelopeDrawing, APanReusesThePictureAndAZoomDropsIt)
{
    FigureView v;
    TraceFigure f(v);
    v.Paint();
    const std::shared_ptr<vxImageBuffer> first = BufferOf(v, f.envelope);
    ASSERT_TRUE(first);
    ktShapeRecorder before;
    ASSERT_TRUE(v.View().itemShapeCache.GetShapes(f.envelope, before));

    // A pan inside the picture's area: the same picture, moved with the world.
    v.Transform().Scroll(s_vector(10, -6));
    wxImage picture = v.Paint();
    EXPECT_EQ(BufferOf(v, f.envelope), first);
    EXPECT_TRUE(TraceFigure::TraceAt(v, picture, 1));
    EXPECT_TRUE(TraceFigure::TraceAt(v, picture, 3));
    ktShapeRecorder after;
    ASSERT_TRUE(v.View().itemShapeCache.GetShapes(f.envelope, after));
    const wxPoint moved = Device(v, -2, -2);
    EXPECT_TRUE(after.GetBounds().Contains(moved)) << "the shapes moved with the picture";
    EXPECT_FALSE(v.View().itemShapeCache.FindAtPoint(moved).empty());

    // A pan beyond the doubled view draws the traces again.
    v.Transform().Scroll(s_vector(400, 0));
    v.Paint();
    const std::shared_ptr<vxImageBuffer> second = BufferOf(v, f.envelope);
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);
    // A zoom step drops every picture; the next paint makes one again.
    v.Transform().ZoomIn();
    EXPECT_FALSE(BufferOf(v, f.envelope));
    picture = v.Paint();
    EXPECT_TRUE(BufferOf(v, f.envelope));
    // A change of the geometry scale likewise.
    v.Transform().ScaleUp();
    EXPECT_FALSE(BufferOf(v, f.envelope));
}

TEST(EnvelopeDrawing, AZoomedInEnvelopeStillShows)
{
    // Traces reaching far beyond twice the view: their picture is the part
    // inside the doubled view, not nothing.
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared traced = AddPoint(doc, 1, 0), anchor = AddPoint(doc, 0, 0);
    AddVariableDistance(doc, traced, anchor, u"s");
    // Circles of radius s about the origin; the circle itself hidden, so
    // that what shows is the traces'.
    const vxItemShared circle = doc.AddCircle(anchor, traced).lock();
    ASSERT_TRUE(circle);
    SetLine(circle, kRed, 2);
    SetShown(circle, false);
    const vxItemShared envelope =
        doc.AddTrace(EngineVariable(doc, u"s"), SCReal(1.0), SCReal(3.0), SCReal(5.0), {circle}, false).lock();
    ASSERT_TRUE(envelope);
    vxDisplayProperties style = envelope->GetDisplayProperties();
    style.SetTransparency(0);
    envelope->SetDisplayProperties(style);
    v.Paint();
    ASSERT_GT(CountNear(v.Paint(), kRed, 90), 100);
    for (int i = 0; i < 6; ++i)
        v.Transform().ZoomIn();
    const wxImage picture = v.Paint();
    FigureView::Save(picture, "figure_envelope_zoomed");
    // At 384 pixels a unit the circle of radius 1 crosses the view; the
    // traces reach 1152 pixels from its centre, beyond the doubled view.
    EXPECT_GT(CountNear(picture, kRed, 90), 100);
    const wxPoint left = Device(v, -1, 0);
    EXPECT_TRUE(NearAround(picture, left.x, left.y, kRed, 2, 90));
    const std::shared_ptr<vxImageBuffer> buffer = BufferOf(v, envelope);
    ASSERT_TRUE(buffer);
    const wxRect doubled = v.Transform().WorldRegionToDevice(v.Transform().GetVisibleRegion());
    EXPECT_LE(buffer->GetSize().x, doubled.width * 2 + 1);
}

// ---- what a paint files ----

TEST(RecordedShapes, HoldEveryPixelTheirItemDraws)
{
    // For random figures: the pixels that change when one item is hidden
    // lie inside that item's recorded bounds, grown by its pen.
    std::mt19937 random(TestSeed(92));
    std::uniform_real_distribution<double> x(-3.8, 3.8), y(-2.8, 2.8), r(0.2, 2.5);
    std::uniform_int_distribution<int> width(1, 6), kind(0, 3);
    FigureView v(wxSize(400, 300));
    v.Paint();
    int checked = 0;
    for (int figure = 0; figure < 200; ++figure) {
        SCOPED_TRACE(figure);
        vxDoc& doc = v.Doc();
        // Each figure adds one item to what is there.
        const vxItemShared a = AddPoint(doc, x(random), y(random)), b = AddPoint(doc, x(random), y(random));
        vxItemShared item;
        switch (kind(random)) {
        case 0: item = doc.AddLineSegment(a, b).lock(); break;
        case 1: item = doc.AddCircle(a, b).lock(); break;
        case 2: item = doc.AddVector(a, b).lock(); break;
        default: {
            const vxItemShared c = AddPoint(doc, x(random), y(random));
            item = doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {})
                       .lock();
        }
        }
        if (!item)
            continue;
        const int pen = width(random);
        SetLine(item, wxColour(random() % 200, random() % 200, random() % 200), pen);
        const wxImage with = v.Paint();
        ktShapeRecorder shapes;
        ASSERT_TRUE(v.View().itemShapeCache.GetShapes(item, shapes));
        SetShown(item, false);
        const wxImage without = v.Paint();
        SetShown(item, true);
        wxRect reach = shapes.GetBounds();
        reach.Inflate(pen + 1);
        int changed = 0;
        for (int py = 0; py < with.GetHeight(); ++py)
            for (int px = 0; px < with.GetWidth(); ++px) {
                const wxColour before(without.GetRed(px, py), without.GetGreen(px, py), without.GetBlue(px, py));
                if (Near(with, px, py, before, 25))
                    continue;
                ++changed;
                ASSERT_TRUE(reach.Contains(px, py)) << px << ", " << py << " outside " << reach.x << ", " << reach.y
                                                    << ", " << reach.width << " x " << reach.height;
            }
        EXPECT_GT(changed, 0) << "the item drew something";
        ++checked;
        // Keep the figure small: every tenth figure starts afresh.
        if (figure % 10 == 9)
            doc.SelectAll(), doc.DeleteSelection();
    }
    EXPECT_GT(checked, 150);
}

namespace {

// A figure of the kinds that store drawing inputs while they are drawn
// (value labels, angle and direction arcs, marks, placements), with the
// plain kinds between them.
struct MixedFigure {
    explicit MixedFigure(vxDoc& doc)
    {
        a = AddPoint(doc, -5, -2), b = AddPoint(doc, -1, -2), c = AddPoint(doc, -3, 1);
        const vxItemShared d = AddPoint(doc, 2, -2), e = AddPoint(doc, 5, 0), f = AddPoint(doc, 3, 2);
        ab = doc.AddLineSegment(a, b).lock();
        bc = doc.AddLineSegment(b, c).lock();
        const vxItemShared ca = doc.AddLineSegment(c, a).lock();
        distance = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"4", 0)).lock();
        doc.AddDistanceMeasure(b, c, 1, nullptr, nullptr, false);
        doc.AddAngleMeasure(ktAngleQuadrant(true, false), ab, bc, 1, nullptr, nullptr, false);
        doc.AddDirectionMeasure(ca, 1, 1, nullptr, nullptr, false);
        doc.AddPerpendicularAnnotation(ab, ca);
        doc.AddCongruenceAnnotation(bc);
        doc.AddParallelAnnotation(ca);
        doc.AddCoordinateMeasure(c, 1, nullptr, nullptr, false);
        polygon = doc.AddPolygonFromVertices({d->GetEngineObject(), e->GetEngineObject(), f->GetEngineObject()}, {})
                      .lock();
        doc.AddAreaMeasure(polygon, 1, nullptr, nullptr, false);
        const vxItemShared circle = doc.AddCircle(d, e).lock();
        doc.AddCircleRadiusMeasure(circle, 1, nullptr, nullptr, false);
        const vxItemShared on = AddPoint(doc, 0, 3);
        doc.AddIncidence(on, circle);
        doc.AddPointProportionality(ab, AddPoint(doc, -4, -2), vxValue::ConstructFromText(u"1/4", 0));
        doc.AddVector(e, f);
        ngon = doc.AddNgon(AddPoint(doc, 4, -4), AddPoint(doc, 5, -4), SymScalar::ConstructInt(5), {}).lock();
        placed = doc.AddDistanceMeasure(d, f, 1, nullptr, nullptr, false).lock();
        if (auto* attached = dynamic_cast<vxAttachedItem*>(placed.get()))
            attached->SetPlacementMode(1, false);
        doc.GetVariables().Refresh();
    }
    vxItemShared a, b, c, ab, bc, distance, polygon, ngon, placed;
};

// Every item's filed shapes, by their bounds, in the draw order.
std::vector<wxRect> FiledBounds(FigureView& v)
{
    struct Collect : vxItemVisitor {
        using vxItemVisitor::Visit;
        void Visit(vxItem&, const vxItemWeak& self) override
        {
            ktShapeRecorder shapes;
            bounds.push_back(cache->GetShapes(self, shapes) ? shapes.GetBounds() : wxRect());
        }
        vxItemShapeMap* cache = nullptr;
        std::vector<wxRect> bounds;
    } collect;
    collect.cache = &v.View().itemShapeCache;
    v.Doc().WalkItems(collect, 1);
    return collect.bounds;
}

// A recording-only walk over the view's items, as a paint's context has it.
void RecordOnly(FigureView& v)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC memory(bitmap);
    wxGCDCEx graphics(memory);
    const std::shared_ptr<ktDC> dc = v.Canvas().MakeDC(&graphics, true, true);
    dc->SetViewServices(&v.View());
    const wxSize size = v.Canvas().GetClientSize();
    dc->visibleRect = wxRect(0, 0, size.x, size.y);
    dc->enabled = false;
    vxDrawView::DrawVisitor record(&v.View(), dc.get(), true, false);
    v.Doc().WalkItems(record, 1);
}

}  // namespace

TEST(FigureDrawing, OneWalkDrawsWhatARecordPassAndADrawingWould)
{
    // After each step the figure is painted as it comes (its items still
    // hold the drawing inputs they stored in the last paint), then recorded
    // with the output off, so that every stored input is fresh, and painted
    // again. The paint's single walk must not depend on that record: the
    // same pixels and the same filed shapes.
    FigureView v;
    // The first paint sets the view's resolution.
    v.Paint();
    MixedFigure f(v.Doc());
    vxDoc& doc = v.Doc();
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool highlighted = false;  // the selection's orange shows
    };
    const Step steps[] = {
        {"opened", [] {}},
        {"painted again", [] {}},
        {"a longer value moves the points",
         [&] { ASSERT_TRUE(doc.SetItemValue(f.distance, vxValue::ConstructFromText(u"123/29", 0), 0, true)); }},
        {"a segment selected", [&] { f.ab->SetSelected(true); }, true},
        {"an n-gon's fill selected",
         [&] {
             f.ab->SetSelected(false);
             auto* collection = dynamic_cast<vxPolyLineCollection*>(f.ngon.get());
             ASSERT_TRUE(collection);
             collection->SetFillSelected(true);
         },
         true},
        // The fill stays selected from here on.
        {"a segment hovered", [&] { f.bc->highlight = 8; }, true},
        {"zoomed in", [&] { v.Transform().ZoomIn(); }, true},
        {"panned", [&] { v.Transform().Scroll(s_vector(30, -20)); }, true},
        {"a shorter value",
         [&] { ASSERT_TRUE(doc.SetItemValue(f.distance, vxValue::ConstructFromText(u"3", 0), 0, true)); },
         true},
        {"zoomed out twice",
         [&] {
             v.Transform().ZoomOut();
             v.Transform().ZoomOut();
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply();
        const wxImage picture = v.Paint();
        // (The selection's orange, 40 % transparent, over white.)
        EXPECT_EQ(CountNear(picture, wxColour(255, 179, 102), 30) > 50, step.highlighted);
        const std::vector<wxRect> filed = FiledBounds(v);
        RecordOnly(v);
        EXPECT_TRUE(SameImage(picture, v.Paint()));
        EXPECT_EQ(filed, FiledBounds(v));
    }
    FigureView::Save(v.Paint(), "figure_one_walk");
    auto* placed = dynamic_cast<vxAttachedItem*>(f.placed.get());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetPlacementMode(), 0) << "fixed where it was first drawn";
}

TEST(CanvasPictures, APanKeepsThemAndAZoomEmptiesBoth)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    TraceFigure f(v);
    const vxItemShared a = AddPoint(doc, 2, 2);
    ASSERT_TRUE(doc.AddCoordinateMeasure(a, 0, nullptr, nullptr, false).lock());
    v.Paint();
    v.Paint();
    vxValueBufferSet& values = *v.Canvas().GetValueBuffers();
    vxEnvelopeBufferSet& envelopes = *v.Canvas().GetEnvelopeBuffers();
    ASSERT_GT(values.GetCount(), 0u);
    ASSERT_EQ(envelopes.GetCount(), 1u);
    const std::size_t cached = values.GetCount();
    v.Transform().Scroll(s_vector(5, 5));
    v.Paint();
    EXPECT_EQ(values.GetCount(), cached);
    EXPECT_EQ(envelopes.GetCount(), 1u);
    v.Transform().ZoomOut();
    EXPECT_EQ(values.GetCount(), 0u);
    EXPECT_EQ(envelopes.GetCount(), 0u);
}

TEST(DrawVisitors, ADistanceLabelPlacedInModeOneIsFixedWhereItWasFirstDrawn)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -3, 0), b = AddPoint(doc, 3, 1);
    const vxItemShared distance = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"6", 0)).lock();
    const vxItemShared c = AddPoint(doc, -3, -3);
    const vxItemShared coordinate = doc.AddCoordinateMeasure(c, 1, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance && coordinate);
    auto* attached = dynamic_cast<vxAttachedItem*>(distance.get());
    auto* other = dynamic_cast<vxAttachedItem*>(coordinate.get());
    ASSERT_TRUE(attached && other);
    attached->SetPlacementMode(1, false);
    other->SetPlacementMode(1, false);
    v.Paint();
    ktShapeRecorder first;
    ASSERT_TRUE(v.View().itemShapeCache.GetShapes(distance, first));
    EXPECT_EQ(attached->GetPlacementMode(), 0);
    EXPECT_EQ(other->GetPlacementMode(), 1) << "only the dimension labels";
    v.Paint();
    ktShapeRecorder second;
    ASSERT_TRUE(v.View().itemShapeCache.GetShapes(distance, second));
    EXPECT_EQ(second.GetBounds(), first.GetBounds()) << "kept where it was drawn";
}

TEST(DrawVisitors, OneItemIsRecordedHighlightedAndDrawnAlone)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -4, 0), b = AddPoint(doc, 4, 0);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock();
    SetLine(ab, kRed, 3);
    ab->SetSelected(true);
    wxBitmap bitmap(800, 600, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDC graphics(memory);
        ktDC dc(&graphics);
        dc.visibleRect = wxRect(0, 0, 800, 600);
        v.Paint();
        v.View().DrawSingleItem(&dc, ab);
    }
    const wxImage picture = bitmap.ConvertToImage();
    ktShapeRecorder shapes;
    ASSERT_TRUE(v.View().itemShapeCache.GetShapes(ab, shapes));
    EXPECT_TRUE(shapes.GetBounds().Contains(Device(v, 0, 0)));
    ExpectAlong(picture, Device(v, -4, 0), Device(v, 4, 0), kRed);
    // The highlight under it shows at its sides; nothing else is drawn.
    const wxPoint mid = Device(v, 0, 0);
    // (Twice: the drawing visitor draws its highlight too, so the orange at
    // 60 % opacity lies there twice.)
    EXPECT_TRUE(NearAround(picture, mid.x, mid.y - 2, wxColour(255, 149, 41), 1, 20));
    EXPECT_TRUE(Near(picture, mid.x, mid.y - 5, *wxWHITE, 3));
    EXPECT_FALSE(NearAround(picture, Device(v, -4, 0).x - 8, mid.y, kBlue, 3, 60)) << "not the points";
}

TEST(EnvelopeDrawing, EnvelopesThatHideDuringADragComeBackAfterIt)
{
    FigureView v;
    TraceFigure f(v);
    vxDisplayProperties style = f.envelope->GetDisplayProperties();
    style.SetHideDuringDrag(true);
    f.envelope->SetDisplayProperties(style);
    v.Paint();
    ASSERT_TRUE(TraceFigure::TraceAt(v, v.Paint(), 1));
    ASSERT_TRUE(BufferOf(v, f.envelope));
    v.View().HideEnvelopesOnDrag(false);
    EXPECT_FALSE(BufferOf(v, f.envelope)) << "dropped when the drag begins";
    EXPECT_FALSE(TraceFigure::TraceAt(v, v.Paint(), 1));
    v.View().HideEnvelopesOnDrag(true);
    EXPECT_TRUE(TraceFigure::TraceAt(v, v.Paint(), 1));
}

TEST(DrawVisitors, APointBeingPlacedShowsItsIncidenceWithTheSelection)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -4, 0), b = AddPoint(doc, 4, 0), c = AddPoint(doc, -4, 3),
                       d = AddPoint(doc, 4, 3);
    const vxItemShared chosen = doc.AddLineSegment(a, b).lock(), other = doc.AddLineSegment(c, d).lock();
    const vxItemShared p = AddPoint(doc, 1, 0), q = AddPoint(doc, 1, 3);
    v.Paint();
    auto marks = [&](const vxItemShared& point) {
        wxBitmap bitmap(800, 600, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDC graphics(memory);
            ktDC dc(&graphics);
            dc.visibleRect = wxRect(0, 0, 800, 600);
            v.View().DrawIncidenceToSelected(&dc, point, s_line());
        }
        return 800 * 600 - CountNear(bitmap.ConvertToImage(), *wxWHITE, 8);
    };
    EXPECT_EQ(marks(p), 0) << "nothing selected";
    chosen->SetSelected(true);
    const int one = marks(p);
    EXPECT_GT(one, 0) << "the mark of P on the selected segment";
    other->SetSelected(true);
    EXPECT_GT(marks(q), one / 2) << "a mark on each selected segment";
}

namespace {

// A figure opened at start-up is first drawn before its frame is laid out;
// once the canvas has its real size, the paper's centre is shown at its
// centre all the same.
TEST(FigureDrawing, AFirstDrawingBeforeTheCanvasIsLaidOutCentresThePaperOnceItIs)
{
    FigureView v(wxSize(40, 30));
    v.Paint();
    v.Canvas().SetClientSize(800, 600);
    v.Paint();
    const wxSize size = v.Canvas().GetClientSize();
    ASSERT_GE(size.x, 100);
    const wxPoint origin = Device(v, 0, 0);
    // The scroll bars the resize brings may come after the centring and
    // take their room from one side.
    const int bar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X), wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y));
    EXPECT_NEAR(origin.x, size.x / 2, 1 + std::max(bar, 0) / 2);
    EXPECT_NEAR(origin.y, size.y / 2, 1 + std::max(bar, 0) / 2);
    // Later drawings leave the view where the user put it.
    v.Transform().Scroll(s_vector(5, 5));
    const wxPoint scrolled = Device(v, 0, 0);
    v.Paint();
    EXPECT_EQ(Device(v, 0, 0), scrolled);
}

}  // namespace
