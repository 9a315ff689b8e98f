// The pieces of the figure drawing that stand without a view: the grid's
// divisions, lattice and tiles, the envelope's trace walk and picture area,
// and the item shape map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <wx/dcmemory.h>
#include <wx/dcgraph.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "ExternalTools.h"
#include "SameImage.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "items/vxViewTransform.h"
#include "view/core/vxEnvelopeTraces.h"
#include "view/core/vxGridDrawing.h"
#include "view/core/vxItemShapeMap.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(GridDivisions, FollowTheSettingTheStepModeAndTheMinimumSpacing)
{
    struct Case {
        int setting;
        double spacing;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {999, 60, 2, 5},    // 60 / 10 < 10, 60 / 5 >= 10
        {999, 15, 2, 0},    // 15 / 2 < 10
        {999, 100, 2, 10},  // decimal takes 10 first
        {999, 20, 2, 2},
        {4, 30, 2, 0},      // 7.5 < 10
        {4, 40, 2, 4},
        {0, 500, 2, 0},     // none asked for
        {999, 80, 0, 8},    // degrees: 8, 4, 2
        {999, 79, 1, 4},    // radians likewise
        {999, 25, 1, 2},
        {999, 60, 3, 6},    // sixths: 6, 3, no 2
        {999, 59, 3, 3},
        {999, 29, 3, 0},
        {999, 500, 7, 0},   // an unknown step mode
        {999, kNaN, 2, 0},
        {999, kInf, 2, 0},
        {999, -60, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDivisionsForSpacing(c.setting, c.spacing, kMinimumGridSpacing, c.mode), c.expected)
            << c.setting << " at " << c.spacing << " in mode " << c.mode;
    // The units codes of an axis: degrees, radians, radians in sixths, decimal.
    EXPECT_EQ(GridStepMode(1), 0);
    EXPECT_EQ(GridStepMode(2), 1);
    EXPECT_EQ(GridStepMode(3), 3);
    EXPECT_EQ(GridStepMode(0), 2);
    EXPECT_EQ(GridStepMode(17), 2);
}

TEST(GridLattice, StartsOneStepBeforeTheRegionAndCoversIt)
{
    struct Case {
        double xmin, xmax, ymin, ymax, sx, sy;
    };
    const Case cases[] = {
        {0.3, 7.9, 0.2, 5.1, 1, 1},    {-4.6, 3.3, -2.9, -0.1, 0.5, 0.25}, {-100, -99.5, 10, 10.5, 2, 3},
        {12.0, 18.0, -6.0, 6.0, 3, 2}, {-0.001, 0.001, -1e-3, 1e-3, 1e-4, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmin);
        const s_region region = s_region::ConstructFromPoints(s_point(c.xmin, c.ymin), s_point(c.xmax, c.ymax));
        vxGridLattice lattice;
        ASSERT_TRUE(ComputeGridLattice(region, c.sx, c.sy, lattice));
        EXPECT_DOUBLE_EQ(lattice.x0, (std::trunc(c.xmin / c.sx) - 1) * c.sx);
        // Tiles reach right and down from their lattice points.
        EXPECT_LE(lattice.x0, c.xmin);
        EXPECT_GE(lattice.x0 + lattice.columns * c.sx, c.xmax);
        EXPECT_LT(lattice.x0 + (lattice.columns - 1) * c.sx, c.xmax + c.sx);
        EXPECT_GE(lattice.yTop, c.ymax);
        EXPECT_LE(lattice.yTop - lattice.rows * c.sy, c.ymin);
        const double y0 = (std::trunc(c.ymin / c.sy) - 1) * c.sy;
        EXPECT_NEAR(lattice.yTop - (lattice.rows - 1) * c.sy, y0, 1e-9 * c.sy);
    }
}

TEST(GridLattice, DrawsNothingForBadStepsOrTooManyLines)
{
    const s_region region = s_region::ConstructFromPoints(s_point(-10, -10), s_point(10, 10));
    vxGridLattice lattice;
    for (const double step : {0.0, -1.0, kNaN, kInf}) {
        EXPECT_FALSE(ComputeGridLattice(region, step, 1, lattice)) << step;
        EXPECT_FALSE(ComputeGridLattice(region, 1, step, lattice)) << step;
        EXPECT_EQ(lattice.Count(), 0);
    }
    EXPECT_FALSE(ComputeGridLattice(region, 1e-6, 1, lattice));
    const s_region infinite = s_region::ConstructFromPoints(s_point(-kInf, 0), s_point(1, 1));
    EXPECT_FALSE(ComputeGridLattice(infinite, 1, 1, lattice));
}

namespace {

// A transform of 37.37 pixels per world unit (the tiles, 37 pixels wide,
// meet at rounded positions: some overlap, some leave a gap).
vxViewTransform GridView()
{
    vxViewTransform view;
    view.SetDeviceResolution(96, 96);
    view.SetScale(37.37 / 96 * 25.4, 37.37 / 96 * 25.4);
    view.SetOriginPosition(s_point(40.3, 30.7));
    return view;
}

wxBitmap GridTile(int divisions = 5)
{
    const vxViewTransform view = GridView();
    const wxPoint o = view.WorldToDevice(s_point(0, 0)), c = view.WorldToDevice(s_point(1, 1));
    return RenderGridTileBitmap(wxSize(c.x - o.x, o.y - c.y), divisions, divisions, *wxWHITE_BRUSH,
                                wxPen(wxColour(200, 200, 255)), wxPen(wxColour(0, 0, 160), 2));
}

// The tiles over a 300 x 200 picture; through a graphics DC when asked,
// with the caller's kept graphics tile when one is given.
wxImage BlitGrid(std::size_t threshold, const wxBitmap& tile = GridTile(), bool graphics = false,
                 wxGraphicsBitmap* kept = nullptr)
{
    const vxViewTransform view = GridView();
    wxBitmap bitmap(300, 200, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    const s_region region =
        s_region::ConstructFromPoints(view.DeviceToWorld(wxPoint(0, 199)), view.DeviceToWorld(wxPoint(299, 0)));
    vxGridLattice lattice;
    EXPECT_TRUE(ComputeGridLattice(region, 1, 1, lattice));
    if (graphics) {
        wxGCDC dc(memory);
        BlitGridTiles(dc, tile, *wxWHITE_BRUSH, view, lattice, threshold, kept);
    } else {
        BlitGridTiles(memory, tile, *wxWHITE_BRUSH, view, lattice, threshold, kept);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

}  // namespace

// The graphics tile a paint keeps is made once and copies as a fresh one;
// emptied for a new tile, it copies the new tile.
TEST(GridTiles, AKeptGraphicsTileCopiesAsOneMadeForTheCopy)
{
    const wxImage fresh = BlitGrid(1000000, GridTile(), true);
    wxGraphicsBitmap kept;
    EXPECT_TRUE(SameImage(BlitGrid(1000000, GridTile(), true, &kept), fresh));
    ASSERT_FALSE(kept.IsNull());
    EXPECT_TRUE(SameImage(BlitGrid(1000000, GridTile(), true, &kept), fresh)) << "copied again from the kept one";
    const wxImage other = BlitGrid(1000000, GridTile(2), true);
    ASSERT_FALSE(SameImage(other, fresh));
    kept = wxGraphicsBitmap();
    EXPECT_TRUE(SameImage(BlitGrid(1000000, GridTile(2), true, &kept), other));
    // The row path blits the rows and keeps nothing.
    kept = wxGraphicsBitmap();
    EXPECT_TRUE(SameImage(BlitGrid(0, GridTile(), true, &kept), BlitGrid(0)));
    EXPECT_TRUE(kept.IsNull());
}

TEST(GridTiles, TheRowPathGivesTheSamePixelsAsTheTilePath)
{
    const wxImage tiles = BlitGrid(1000000);
    const wxImage rows = BlitGrid(0);
    ASSERT_EQ(tiles.GetSize(), rows.GetSize());
    int differing = 0, major = 0;
    for (int y = 0; y < tiles.GetHeight(); ++y)
        for (int x = 0; x < tiles.GetWidth(); ++x) {
            differing += tiles.GetRed(x, y) != rows.GetRed(x, y) || tiles.GetBlue(x, y) != rows.GetBlue(x, y);
            major += tiles.GetRed(x, y) == 0 && tiles.GetBlue(x, y) == 160;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(major, 300) << "the major lines are there";
    // ImageMagick agrees: no pixel differs by more than 10 %.
    if (HasTool("compare")) {
        const wxString dir = wxFileName::CreateTempFileName("pl_grid");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir, 0777, wxPATH_MKDIR_FULL);
        const wxString a = dir + "/tiles.png", b = dir + "/rows.png";
        ASSERT_TRUE(tiles.SaveFile(a, wxBITMAP_TYPE_PNG) && rows.SaveFile(b, wxBITMAP_TYPE_PNG));
        const std::string out = RunCommand("compare -metric AE -fuzz 10% '" + a.ToStdString() + "' '" +
                                           b.ToStdString() + "' null: 2>&1");
        EXPECT_EQ(out, "0");
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
    // A major line passes every world unit: the device column of world x = 2
    // is major from top to bottom, but for the rows where rounded tiles
    // leave a gap.
    const vxViewTransform view = GridView();
    const int x = view.WorldToDevice(s_point(2, 0)).x;
    int onLine = 0;
    for (int y = 0; y < 200; ++y)
        onLine += (tiles.GetBlue(x, y) == 160 && tiles.GetRed(x, y) == 0) ||
                  (tiles.GetBlue(x + 1, y) == 160 && tiles.GetRed(x + 1, y) == 0);
    EXPECT_GE(onLine, 190);
}

TEST(GridTiles, ATileCarriesMinorLinesAtItsDivisionsAndMajorLinesOnItsEdges)
{
    const wxBitmap tile =
        RenderGridTileBitmap(wxSize(50, 40), 5, 4, *wxWHITE_BRUSH, wxPen(*wxGREEN), wxPen(*wxBLUE, 1));
    const wxImage image = tile.ConvertToImage();
    ASSERT_EQ(image.GetWidth(), 50);
    ASSERT_EQ(image.GetHeight(), 40);
    auto isGreen = [&](int x, int y) { return image.GetGreen(x, y) > 100 && image.GetRed(x, y) < 50; };
    auto isBlue = [&](int x, int y) { return image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 50; };
    for (const int x : {10, 20, 30, 40})
        EXPECT_TRUE(isGreen(x, 25)) << x;
    for (const int y : {10, 20, 30})
        EXPECT_TRUE(isGreen(25, y)) << y;
    EXPECT_FALSE(isGreen(15, 15));
    EXPECT_TRUE(isBlue(0, 25));
    EXPECT_TRUE(isBlue(25, 0));
    // A degenerate size still makes a one-pixel tile.
    EXPECT_EQ(RenderGridTileBitmap(wxSize(0, -3), 5, 5, *wxWHITE_BRUSH, *wxBLACK_PEN, *wxBLACK_PEN).GetWidth(), 1);
}

TEST(EnvelopeTraceWalk, AlwaysEndsAndRunsFromStartToEnd)
{
    struct Case {
        double start, end, count;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {1, 3, 1, {1}},              // one trace, at the start
        {1, 3, 3, {1, 2, 3}},        // the end included
        {0, 1, 5, {0, 0.25, 0.5, 0.75, 1}},
        {3, 1, 4, {}},               // start above end
        {3, 1, 1, {}},
        {2, 2, 4, {2, 2, 2, 2}},     // step 0: once per count, no hang
        {0, 1, 0, {}},               // count 0 from a file
        {0, 1, -3, {}},
        {0, 1, 0.5, {}},
        {0, 1, 2.9, {0, 1}},         // a count's whole part
        {0, 1, kNaN, {}},
        {0, 1, kInf, {}},
        {kNaN, 1, 3, {}},
        {0, kInf, 3, {}},
        {-kInf, 0, 3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<SCReal> values = EnvelopeTraceValues(SCReal(c.start), SCReal(c.end), SCReal(c.count));
        ASSERT_EQ(values.size(), c.expected.size()) << c.start << " " << c.end << " " << c.count;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_DOUBLE_EQ(values[i].value, c.expected[i]);
    }
    // Infinite kinds of the exact reals draw nothing either.
    EXPECT_TRUE(EnvelopeTraceValues(SCReal(0.0), SCReal::ConstructFromKind(SCReal::PlusInfinity), SCReal(3.0)).empty());
    EXPECT_TRUE(EnvelopeTraceValues(SCReal(0.0), SCReal(1.0), SCReal::ConstructFromKind(SCReal::Indeterminate)).empty());
    // A count beyond the cap draws the cap, still from start to end.
    const std::vector<SCReal> many = EnvelopeTraceValues(SCReal(0.0), SCReal(1.0), SCReal(1e9));
    ASSERT_EQ(many.size(), static_cast<std::size_t>(kMaxEnvelopeTraces));
    EXPECT_DOUBLE_EQ(many.front().value, 0);
    EXPECT_NEAR(many.back().value, 1, 1e-12);
}

TEST(EnvelopeTraceArea, IsClippedToTheDoubledViewInsteadOfDropped)
{
    const wxRect visible(0, 0, 800, 600);
    const wxRect doubled = DoubledVisibleRect(visible);
    EXPECT_EQ(doubled, wxRect(-400, -300, 1600, 1200));
    struct Case {
        wxRect measured, expected;
    };
    const Case cases[] = {
        {{10, 20, 100, 50}, {10, 20, 100, 50}},                  // inside: kept
        {{-5000, -4000, 20000, 15000}, {-400, -300, 1600, 1200}},  // zoomed in: the doubled view
        {{700, 500, 2000, 2000}, {700, 500, 500, 400}},            // partly outside
        {{5000, 5000, 10, 10}, {0, 0, 0, 0}},                     // outside: nothing
        {{0, 0, 0, 0}, {0, 0, 0, 0}},                             // no traces
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipTraceArea(c.measured, doubled), c.expected) << c.measured.x << ", " << c.measured.y;
}

namespace {

// A small figure of three free points to key the shape map with.
struct MapFigure {
    vxDoc doc;
    vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    vxItemShared b = doc.AddPointAtPosition(s_point(1, 0), SCReal(0.0)).lock();
    vxItemShared c = doc.AddPointAtPosition(s_point(2, 0), SCReal(0.0)).lock();
};

ktShapeRecorder Shapes(std::initializer_list<std::pair<int, wxRect>> parts)
{
    ktShapeRecorder recorder;
    recorder.Start(-1);
    for (const auto& [key, rect] : parts) {
        recorder.BeginPart(key);
        recorder.AddSolidRect(rect);
    }
    recorder.Stop();
    return recorder;
}

std::set<std::pair<const vxItem*, int>> Keys(const std::vector<vxItemShapeMap::Hit>& hits)
{
    std::set<std::pair<const vxItem*, int>> keys;
    for (const vxItemShapeMap::Hit& hit : hits)
        keys.insert({hit.item.lock().get(), hit.part});
    return keys;
}

}  // namespace

TEST(ItemShapeMap, KeepsTheFirstShapesOfEachItemAndAnswersFromThem)
{
    MapFigure f;
    ASSERT_TRUE(f.a && f.b && f.c);
    vxItemShapeMap map;
    map.Store(f.a, Shapes({{0, {10, 10, 20, 20}}, {1, {40, 10, 5, 5}}}));
    map.Store(f.b, Shapes({{0, {100, 100, 10, 10}}}));
    // Drawn again in the same drawing: the first shapes stay.
    map.Store(f.a, Shapes({{0, {500, 500, 2, 2}}}));
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_EQ(map.GetBounds(), wxRect(10, 10, 100, 100));

    ktShapeRecorder shapes;
    ASSERT_TRUE(map.GetShapes(f.a, shapes));
    EXPECT_EQ(shapes.GetPartBounds(0), wxRect(10, 10, 20, 20));
    EXPECT_FALSE(map.GetShapes(f.c, shapes)) << "never drawn";

    using Keyset = std::set<std::pair<const vxItem*, int>>;
    EXPECT_EQ(Keys(map.FindAtPoint(wxPoint(15, 15))), (Keyset{{f.a.get(), 0}}));
    EXPECT_EQ(Keys(map.FindAtPoint(wxPoint(42, 12))), (Keyset{{f.a.get(), 1}}));
    EXPECT_TRUE(map.FindAtPoint(wxPoint(35, 15)).empty()) << "inside the bounds, between the parts";
    EXPECT_TRUE(map.FindAtPoint(wxPoint(501, 501)).empty()) << "the second drawing was not kept";
    // Parts wholly inside the rectangle.
    EXPECT_EQ(Keys(map.FindInRect(wxRect(0, 0, 50, 50))), (Keyset{{f.a.get(), 0}, {f.a.get(), 1}}));
    EXPECT_EQ(Keys(map.FindInRect(wxRect(35, 0, 100, 200))), (Keyset{{f.a.get(), 1}, {f.b.get(), 0}}));
    EXPECT_TRUE(map.FindInRect(wxRect(12, 12, 100, 100)).empty() == false);
    EXPECT_EQ(Keys(map.FindInRect(wxRect(12, 12, 10, 10))), Keyset{});

    // A removed item can be stored anew.
    map.Remove(f.a);
    EXPECT_FALSE(map.GetShapes(f.a, shapes));
    map.Store(f.a, Shapes({{0, {500, 500, 2, 2}}}));
    ASSERT_TRUE(map.GetShapes(f.a, shapes));
    EXPECT_EQ(shapes.GetBounds(), wxRect(500, 500, 2, 2));

    map.Clear();
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_EQ(map.GetBounds(), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(map.FindAtPoint(wxPoint(15, 15)).empty());
}

TEST(ItemShapeMap, ADeletedItemAnswersNothing)
{
    vxItemShapeMap map;
    vxItemWeak gone;
    {
        MapFigure f;
        map.Store(f.a, Shapes({{0, {10, 10, 20, 20}}}));
        gone = f.a;
    }
    ktShapeRecorder shapes;
    EXPECT_FALSE(map.GetShapes(gone, shapes));
    EXPECT_TRUE(map.FindAtPoint(wxPoint(15, 15)).empty());
    EXPECT_TRUE(map.FindInRect(wxRect(0, 0, 100, 100)).empty());
    map.Store(gone, Shapes({{0, {1, 1, 1, 1}}}));
    EXPECT_EQ(map.GetCount(), 1u) << "a dead item is not stored";
}
