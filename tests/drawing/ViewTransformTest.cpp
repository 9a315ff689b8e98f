// The view transform: device resolution, rounding and clamping of device
// points, zoom and scale keeping what they promise to keep, one notification
// per outermost change, tick spacing, and random sequences of changes
// keeping the six maps consistent.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "TestSeed.h"
#include "items/vxViewTransform.h"

namespace {

// Defined here because M_PI is not part of standard C++.
const double kPi = 3.14159265358979323846;

class CountingHandler : public vxZoom::Handler {
public:
    void ZoomChanged(std::uint32_t f) override
    {
        // flags keeps only what the latest call brought, so a check of the flags means something
        // only together with the count of calls.
        ++calls;
        flags = f;
    }
    int calls = 0;
    std::uint32_t flags = 0;
};

// Device = world with y flipped: one device pixel per world unit.
vxViewTransform UnitView()
{
    vxViewTransform view;
    // World lengths and pixel counts become the same number, which lets the tests write their
    // expected values directly.
    view.SetUniformScale(1.0);
    return view;
}

double X(const s_point& p) { return p.x.value; }
double Y(const s_point& p) { return p.y.value; }

TEST(ViewTransformTest, AtNinetySixDotsPerInchAWorldUnitIsFortyEightPixels)
{
    vxViewTransform view;
    view.SetDeviceResolution(96, 96);
    view.Zoom(96.0 / 96.0);
    // The checks use differences from the origin's pixel, so they hold wherever the view places
    // the origin.
    const wxPoint origin = view.WorldToDevice(s_point(0, 0));
    EXPECT_EQ(view.WorldToDevice(s_point(1, 0)) - origin, wxPoint(48, 0));
    // Negative because device y grows downwards. 48 pixels at 96 dots per inch are half an inch,
    // or 12.7 mm, for one world unit.
    EXPECT_EQ(view.WorldToDevice(s_point(0, 1)) - origin, wxPoint(0, -48));
    EXPECT_DOUBLE_EQ(view.GetDeviceScale().value, 1.0);

    // A real context: whatever its resolution, 96 / 25.4 pixels per
    // millimetre and a device scale of 96 / its resolution.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    vxViewTransform fromDC;
    fromDC.SetResolutionFromDC(dc);
    EXPECT_TRUE(fromDC.IsResolutionSet());
    const wxPoint o = fromDC.WorldToDevice(s_point(0, 0));
    // Still 48 pixels whatever the context reports, since the resolution goes into the device
    // scale instead: at 72 dots per inch that would be 96 / 72 = 1.333.
    EXPECT_EQ(fromDC.WorldToDevice(s_point(1, 0)) - o, wxPoint(48, 0));
    EXPECT_NEAR(fromDC.GetDeviceScale().value, 96.0 / dc.GetPPI().y, 1e-12);
}

TEST(ViewTransformTest, DevicePointsRoundAndClampAsDocumented)
{
    struct Case {
        double x;
        int toInt;      // WorldToDevice: halves away from zero
        double toReal;  // WorldToDeviceReal: halves toward plus infinity
    } cases[] = {{2.5, 3, 3}, {-2.5, -3, -2}, {2.49, 2, 2}, {-0.5, -1, 0}, {0.5, 1, 1}, {-3.7, -4, -4}};
    const vxViewTransform view = UnitView();
    // -2.5 tells the two rules apart: away from zero gives -3, while floor(-2.5 + 0.5) gives -2.
    // On positive halves, and away from the halves, they agree. The unit view passes x through
    // unchanged, so the bare rounding functions must give the same results.
    for (const Case& c : cases) {
        EXPECT_EQ(view.WorldToDevice(s_point(c.x, 0)).x, c.toInt) << c.x;
        EXPECT_EQ(X(view.WorldToDeviceReal(s_point(c.x, 0))), c.toReal) << c.x;
        EXPECT_EQ(SCRealRoundToInt(SCReal(c.x)), c.toInt) << c.x;
        EXPECT_EQ(SCRealRound(SCReal(c.x)).value, c.toReal) << c.x;
    }
    // Far outside, finite or not: exactly the ends of the int range.
    for (const SCReal far : {SCReal(1e15), SCReal(3e9)}) {
        // 3e9 is just past the int range, which ends at 2147483647, and converting it directly
        // would be undefined.
        const wxPoint p = view.WorldToDevice(s_point(far, far));
        EXPECT_EQ(p.x, INT_MAX);
        EXPECT_EQ(p.y, INT_MIN);  // y down
        // This map does not flip y, so the same far y ends at INT_MAX here and at INT_MIN above:
        // the flip lies between world and logical coordinates.
        const wxPoint q = view.LogicalToDevice(s_point(far.Negated(), far));
        EXPECT_EQ(q.x, INT_MIN);
        EXPECT_EQ(q.y, INT_MAX);
    }
    // Rounding to a real keeps an infinity as it is; only the conversion to int has to choose a
    // number, the end of the range for an infinity and 0 for an indeterminate value.
    const SCReal minusInfinity = SCReal::ConstructFromKind(SCReal::MinusInfinity);
    EXPECT_TRUE(SCRealRound(minusInfinity).kind == SCReal::MinusInfinity);
    EXPECT_EQ(SCRealRoundToInt(minusInfinity), INT_MIN);
    EXPECT_EQ(SCRealRoundToInt(SCReal::ConstructFromKind(SCReal::Indeterminate)), 0);
}

TEST(ViewTransformTest, ZoomKeepsTheWindowCentreAndScaleKeepsTheOrigin)
{
    wxFrame frame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(400, 300));
    vxViewTransform view(&frame);
    view.SetDeviceResolution(96, 96);
    // Moves the picture off its default place first, so that a zoom about the wrong point has a
    // better chance of showing.
    view.Scroll(s_vector(7, -3));
    const wxPoint centre = view.GetWindowCentre();
    // Taken before the zoom: the same logical point must still lie at the window's centre
    // afterwards.
    const s_point atCentre = view.GetWindowCentreLogical();
    view.ZoomIn();
    EXPECT_NEAR(view.GetDeviceScale().value, std::sqrt(2.0), 1e-12);
    const wxPoint zoomed = view.LogicalToDevice(atCentre);
    // The centre is a whole pixel and the mapped point is rounded, so one pixel of difference is
    // allowed.
    EXPECT_LE(std::abs(zoomed.x - centre.x), 1);
    EXPECT_LE(std::abs(zoomed.y - centre.y), 1);
    view.ZoomOut();
    EXPECT_NEAR(view.GetDeviceScale().value, 1.0, 1e-12);
    EXPECT_EQ(view.LogicalToDevice(atCentre), view.LogicalToDevice(view.GetWindowCentreLogical()));
    // The visible region is the world image of the client area.
    const wxSize client = frame.GetClientSize();
    const s_region visible = view.GetVisibleRegion();
    // The client width is used, not the frame's 400, because borders take a part of the frame.
    EXPECT_NEAR((visible.xmax - visible.xmin).value, view.PixelsToWorldX(client.x).value, 1e-9);

    // Scaling keeps the device position of the world origin.
    const wxPoint origin = view.WorldToDevice(s_point(0, 0));
    // Different factors for x and y, so that a mix-up of the axes would be noticed.
    ASSERT_TRUE(view.SetScale(3.0, 5.0));
    EXPECT_EQ(view.WorldToDevice(s_point(0, 0)), origin);
    EXPECT_DOUBLE_EQ(view.GetScaleX(), 3.0);
    EXPECT_DOUBLE_EQ(view.GetScaleY(), 5.0);
    // An invalid scale changes nothing.
    EXPECT_FALSE(view.SetScale(0.00001, 1));
    // One axis out of range refuses the whole call: the valid 1 for x is not taken over either, as
    // the unchanged 3 shows.
    EXPECT_FALSE(view.SetScale(1, 7e6));
    EXPECT_DOUBLE_EQ(view.GetScaleX(), 3.0);
}

TEST(ViewTransformTest, ScaleStepsStopAtTheLimits)
{
    vxViewTransform view;
    // A step multiplies by the square root of 2, about 1.414. From here one step up leads to 1.088
    // times 6658458, or about 7.2e6, which is beyond the range, while a step down stays within it.
    ASSERT_TRUE(view.SetUniformScale(6658458.0 / 1.3));
    EXPECT_FALSE(view.CanScaleUp());
    EXPECT_TRUE(view.CanScaleDown());
    auto handler = std::make_shared<CountingHandler>();
    view.AddZoomHandler(handler);
    view.ScaleUp();
    // The step is refused whole and not shortened to end at the limit.
    EXPECT_DOUBLE_EQ(view.GetScaleX(), 6658458.0 / 1.3);
    EXPECT_EQ(handler->calls, 0) << "a refused step tells nobody";
    view.ScaleDown();
    EXPECT_NEAR(view.GetScaleX(), 6658458.0 / 1.3 / std::sqrt(2.0), 1e-6);
    EXPECT_EQ(handler->calls, 1);
}

TEST(ViewTransformTest, NestedChangesNotifyEachHandlerOnceWithAllTheirFlags)
{
    // The expected flags are sums of bits. Moving the picture alone gives 1 and Zoom alone gives
    // 2, so SetZoomState, which does both, gives 3; a change of scale adds 4, so ScaleBy gives 4 +
    // 1 = 5, and Reset gives all three.
    struct Case {
        const char* name;
        void (*change)(vxViewTransform&);
        std::uint32_t flags;
    } cases[] = {
        // SetScale places the origin again: the picture moved as well.
        {"ScaleBy around SetScale", [](vxViewTransform& v) { v.ScaleBy(2.0); }, 5},
        {"SetOriginPosition around ShiftPicture", [](vxViewTransform& v) { v.SetOriginPosition(s_point(5, 5)); }, 1},
        {"SetZoomState", [](vxViewTransform& v) { v.SetZoomState({SCReal(2.0), s_vector(3, 4)}); }, 3},
        {"Reset", [](vxViewTransform& v) { v.Reset(); }, 7},
        {"SetDeviceResolution", [](vxViewTransform& v) { v.SetDeviceResolution(72, 72); }, 7},
        {"ResetScroll around Scroll", [](vxViewTransform& v) { v.ResetScroll(); }, 1},
        {"Zoom", [](vxViewTransform& v) { v.Zoom(1.5); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view and new handlers for each case, so that neither counts nor flags carry over.
        vxViewTransform view;
        auto a = std::make_shared<CountingHandler>(), b = std::make_shared<CountingHandler>();
        view.AddZoomHandler(a);
        view.AddZoomHandler(b);
        c.change(view);
        // Methods that call other changing methods must hold the notification back until the
        // outermost one ends; otherwise ScaleBy would be counted twice here.
        EXPECT_EQ(a->calls, 1);
        EXPECT_EQ(b->calls, 1);
        EXPECT_EQ(a->flags, c.flags);
    }
    // A copy tells the same handlers; a destroyed handler drops out.
    vxViewTransform view;
    auto kept = std::make_shared<CountingHandler>();
    view.AddZoomHandler(kept);
    {
        // The view does not keep its handlers alive: this one dies with the block, and the caller
        // has to hold on to a handler for as long as it should be told.
        auto gone = std::make_shared<CountingHandler>();
        view.AddZoomHandler(gone);
    }
    vxViewTransform copy = view;
    copy.ZoomIn();
    EXPECT_EQ(kept->calls, 1);
    // The expired handler is not counted, although it was added before the copy was made.
    EXPECT_EQ(copy.GetZoomHandlerCount(), 1u);
    // Adding a null handler is accepted and leaves the list as it was.
    view.AddZoomHandler(nullptr);
    EXPECT_EQ(view.GetZoomHandlerCount(), 1u);
}

TEST(ViewTransformTest, SetZoomStateGivesThatZoomAndScroll)
{
    vxViewTransform view;
    // At 96 dots per inch the device scale equals the zoom, so the 2.5 set below can be read back
    // directly.
    view.SetDeviceResolution(96, 96);
    view.SetZoomState({SCReal(2.5), s_vector(4, -6)});
    EXPECT_NEAR(view.GetDeviceScale().value, 2.5, 1e-12);
    EXPECT_NEAR(view.GetScroll().x.value, 4, 1e-12);
    EXPECT_NEAR(view.GetScroll().y.value, -6, 1e-12);
    // A zoom that is not a positive number is ignored.
    view.Zoom(0.0);
    view.Zoom(-2.0);
    // A NaN makes both zoom <= 0 and zoom > 0 false, so only a check that asks for a positive
    // number and refuses the rest stops it.
    view.Zoom(std::nan(""));
    EXPECT_NEAR(view.GetDeviceScale().value, 2.5, 1e-12);
    // So is a resolution that is not positive: the device map stays invertible.
    view.SetDeviceResolution(0, 0);
    EXPECT_NEAR(view.GetDeviceFactor(), 96 / 25.4, 1e-12);
    // A factor of zero would have no inverse, and this entry would no longer be finite.
    EXPECT_TRUE(std::isfinite(view.GetDeviceToLogical().matrix[0][0].value));
}

TEST(ViewTransformTest, AxisStepsFollowTheStyle)
{
    // One world unit per pixel: a width of w pixels spans w / 10.
    const vxViewTransform view = UnitView();
    // For style 2 the tenth of the width goes to the nearest of 1, 2 and 5 times a power of ten:
    // 37 gives 3.7, closer to 5 (1.3 away) than to 2 (1.7 away), and 760 gives 76, closer to 100
    // than to 50. Styles 0, 1 and 3 give angles in radians. Style 7 is not known and gives 0.
    struct Case {
        int width, style;
        double step;
    } cases[] = {
        {37, 2, 5},  {14, 2, 1},  {15, 2, 1} /* 1.5: the tie goes to 1 */, {760, 2, 100}, {2, 2, 0.2},
        {20, 3, kPi / 3},         {20, 1, kPi},  {1, 3, kPi / 6},  {100, 3, 2 * kPi},
        {3, 1, kPi / 8},          {5, 0, 45 * kPi / 180}, {1, 0, 15 * kPi / 180}, {20, 0, kPi},
        {20, 7, 0},
    };
    // The last argument of 0 selects the width. The height of 9999 would give quite another step,
    // so it shows up if it is used by mistake.
    for (const Case& c : cases)
        EXPECT_NEAR(view.GetAxisStep(c.width, 9999, c.style, 0).value, c.step, 1e-12)
            << c.width << " style " << c.style;
    vxViewTransform fine;
    ASSERT_TRUE(fine.SetUniformScale(10.0));  // a tenth of a unit per pixel
    // 37 pixels span 3.7 units here, a tenth of which is 0.37: closer to 0.5 than to 0.2.
    EXPECT_NEAR(fine.GetAxisStep(37, 0, 2, 0).value, 0.5, 1e-12);
    // The axis choice picks the count: height, smaller, larger.
    EXPECT_NEAR(view.GetAxisStep(9999, 14, 2, 1).value, 1, 1e-12);
    EXPECT_NEAR(view.GetAxisStep(760, 14, 2, 2).value, 1, 1e-12);
    // The larger count is now the second argument, so the choice cannot pass by simply taking the
    // width.
    EXPECT_NEAR(view.GetAxisStep(14, 760, 2, 3).value, 100, 1e-12);
}

TEST(ViewTransformTest, PixelMeasuresAndRectangles)
{
    const vxViewTransform view = UnitView();
    // Truncated, not rounded: 7.9 pixels count as 7.
    EXPECT_EQ(view.WorldLengthToPixels(SCReal(7.9)), 7);
    EXPECT_DOUBLE_EQ(view.PixelsToWorldLength(3).value, 3);
    // The 2 is a distance to each side in pixels, so the region spans 8 to 12 in both directions
    // and is 4 wide.
    const s_region pick = view.GetPickRegion(s_point(10, 10), 2);
    EXPECT_DOUBLE_EQ(pick.xmin.value, 8);
    EXPECT_DOUBLE_EQ(pick.ymax.value, 12);
    // Rectangles include both corners.
    const wxRect rect(10, 20, 30, 40);
    // A rectangle of 30 pixels from x = 10 covers the pixels 10 to 39. The corners are 29 apart,
    // as the logical width below shows, and the way back has to add the one again.
    EXPECT_EQ(view.WorldRegionToDevice(view.DeviceRectToWorld(rect)), rect);
    const wxRect2DDouble logical = view.DeviceRectToLogical(rect);
    EXPECT_DOUBLE_EQ(logical.m_width, 29);
    EXPECT_EQ(view.GetVisibleDeviceRect(), view.WorldRegionToDevice(view.GetVisibleRegion()));
    // A degenerate pixel size gives 0 pixels.
    vxViewTransform huge;
    ASSERT_TRUE(huge.SetUniformScale(6658458.0));
    huge.Zoom(1e6);
    // A result of 0 and not the end of the int range, which is what far points get from
    // WorldToDevice.
    EXPECT_EQ(huge.WorldLengthToPixels(SCReal(1.0)), 0);
}

// |a - b| of two maps, entry by entry.
double MapDistance(const transform& a, const transform& b)
{
    // Differences are relative where the entry of b exceeds 1 and absolute below that: 1000.001
    // against 1000 counts as 1e-6, while 0.002 against 0.001 counts as 0.001. One bound thus
    // serves entries of very different size.
    double worst = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            worst = std::max(worst, std::abs(a.matrix[i][j].value - b.matrix[i][j].value) /
                                        std::max(1.0, std::abs(b.matrix[i][j].value)));
    return worst;
}

TEST(ViewTransformPropertyTest, RandomChangesKeepTheMapsConsistentAndRoundTripsWithinAPixel)
{
    const unsigned seed = TestSeed(20261219);
    // Printed on every run, so that a failing sequence can be repeated from its seed.
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int run = 0; run < 40; ++run) {
        vxViewTransform view;
        // The view is not reset between steps: each change acts on what the earlier ones left, and
        // all checks run after every one of them.
        for (int step = 0; step < 12; ++step) {
            switch (random() % 6) {
            // The exponent is spread evenly from -2 to 2, so small scales from 0.01 are drawn as
            // often as large ones up to 100.
            case 0: view.SetScale(std::pow(10.0, unit(random) * 4 - 2), std::pow(10.0, unit(random) * 4 - 2)); break;
            case 1: view.Scroll(s_vector(unit(random) * 200 - 100, unit(random) * 200 - 100)); break;
            case 2: view.SetDeviceResolution(0, 50 + unit(random) * 250); break;
            case 3: view.Zoom(0.25 + unit(random) * 4); break;
            case 4: view.CentreOn(s_point(unit(random) * 50 - 25, unit(random) * 50 - 25)); break;
            default: view.ShiftPicture(s_vector(unit(random) * 40 - 20, unit(random) * 40 - 20)); break;
            }
            SCOPED_TRACE(testing::Message() << "seed " << seed << " run " << run << " step " << step);
            // A map times its inverse must give the identity. The bound is looser than for the
            // composed maps below, where the same product is merely formed again.
            ASSERT_LT(MapDistance(TransformMultiply(view.GetDeviceToLogical(), view.GetLogicalToDevice()),
                                  transform()), 1e-9);
            ASSERT_LT(MapDistance(TransformMultiply(view.GetLogicalToWorld(), view.GetWorldToLogical()),
                                  transform()), 1e-9);
            // The right factor acts first: world to logical, then logical to device. This ties the
            // composed map to its two parts, so a change that renews only some of the maps is
            // caught.
            ASSERT_LT(MapDistance(view.GetWorldToDevice(),
                                  TransformMultiply(view.GetLogicalToDevice(), view.GetWorldToLogical())), 1e-12);
            ASSERT_LT(MapDistance(view.GetDeviceToWorld(),
                                  TransformMultiply(view.GetLogicalToWorld(), view.GetDeviceToLogical())), 1e-12);
            const s_point world(unit(random) * 40 - 20, unit(random) * 40 - 20);
            const s_point back = view.DeviceToWorld(view.WorldToDevice(world));
            const s_vector pixel = view.GetPixelSizeInWorld();
            // Rounding to a device point moves it by at most half a pixel, and this expresses that
            // half in world units along each axis; the 1e-9 leaves room for floating point error.
            ASSERT_LE(std::abs(X(back) - X(world)), pixel.x.value * (0.5 + 1e-9));
            ASSERT_LE(std::abs(Y(back) - Y(world)), pixel.y.value * (0.5 + 1e-9));
            // The device scale times the pixels per millimetre must be the scale of the logical to
            // device map, through changes of zoom and resolution alike.
            ASSERT_NEAR(view.GetDeviceScale().value * view.GetDeviceFactor(),
                        view.GetLogicalToDevice().GetScale().value, 1e-9);
        }
    }
}

}  // namespace
