// The plotting widget set: its view arithmetic against worked examples and
// random views, and the window's mouse, menu and fitting behaviour driven
// as a user drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "dialogs/mpWindow.h"
#include "toolkit/PixelGeometry.h"

namespace {

// Every label 20 pixels wide or high.
int Twenty(const std::string&) { return 20; }

// Keeps only the ticks that carry text, in tick order, so a test can compare the visible labels
// without caring how many bare ticks lie between them.
std::vector<std::string> Labels(const std::vector<mpTick>& ticks)
{
    std::vector<std::string> labels;
    for (const mpTick& t : ticks)
        if (t.labelled)
            labels.push_back(t.label);
    return labels;
}

// The scale is in pixels per world unit, so step times scale is the tick spacing on the screen:
// 100 * 1 and 10000 * 0.01 are both 100 pixels, while 0.1 * 500 gives 50.
TEST(PlotView, TickStepsAndLabelDecimalsFollowTheScale)
{
    struct Case {
        double scale;
        double step;
        std::vector<std::string> labels;
    };
    // 400 pixels wide about 0 at scale 1: -200 .. 100 in steps of 100.
    const Case cases[] = {
        {1, 100, {"-200", "-100", "0", "100"}},
        {0.01, 10000, {"-20000", "-10000", "0", "10000"}},
    };
    for (const Case& c : cases) {
        // The braces fill corner, size, centre and the two scales in that order. Half of 400
        // pixels at scale 1 reaches from -200 to 200, but 200 falls on pixel 400, one past the
        // last column, so it gets no label.
        const mpView view{0, 0, 400, 300, 0, 0, c.scale, c.scale};
        EXPECT_DOUBLE_EQ(mpTickStepFor(c.scale).step, c.step) << c.scale;
        EXPECT_EQ(Labels(mpHorizontalTicks(view, Twenty)), c.labels) << c.scale;
    }
    // At 500 pixels per unit the step is 0.1 and every label has one decimal.
    const mpView fine{0, 0, 400, 300, 0, 0, 500, 500};
    EXPECT_DOUBLE_EQ(mpTickStepFor(500).step, 0.1);
    const std::vector<std::string> labels = Labels(mpHorizontalTicks(fine, Twenty));
    // The 400 pixels span only 0.8 units here. The count is asserted first because the loop below
    // would pass without checking anything on an empty list.
    ASSERT_GE(labels.size(), 3u);
    for (const std::string& label : labels) {
        // This must be an ASSERT: for a label of one character, size() - 2 would wrap round to a
        // huge unsigned index in the next line.
        ASSERT_GE(label.size(), 3u);
        EXPECT_EQ(label[label.size() - 2], '.') << label;
    }
    EXPECT_NE(std::find(labels.begin(), labels.end(), "0.0"), labels.end());
    // 0.30000000000000004 is what 0.1 + 0.2 gives in doubles, the kind of value that adding up
    // steps produces. The label has to hide that rounding error.
    EXPECT_EQ(mpTickLabel(0.30000000000000004, -1), "0.3");
}

TEST(PlotView, CrowdedLabelsAreLeftOutButTheirTicksStay)
{
    // Horizontal: ticks 100 pixels apart, labels 50 wide leave 50 < 64.
    const mpView across{0, 0, 1000, 300, 0, 0, 1, 1};
    // A fixed width takes the font out of the test, so the outcome depends on the spacing alone.
    const auto wide = [](const std::string&) { return 50; };
    const std::vector<mpTick> x = mpHorizontalTicks(across, wide);
    // 1000 pixels with a tick every 100 make ten ticks, -500 to 400. The full count shows that
    // leaving out a label does not remove its tick, and it gives the parity check below something
    // to run over.
    ASSERT_EQ(x.size(), 10u);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(x[i].labelled, i % 2 == 0) << i;
    // Vertical: scale 0.2 puts ticks 20 pixels apart; 20 < 32 skips one.
    const mpView up{0, 0, 300, 200, 0, 0, 0.2, 0.2};
    const std::vector<mpTick> y = mpVerticalTicks(up, Twenty);
    // 200 pixels at scale 0.2 cover 1000 units. With a step of 100 that is again ten ticks, every
    // second one labelled starting with the first.
    ASSERT_EQ(y.size(), 10u);
    for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_EQ(y[i].labelled, i % 2 == 0) << i;
}

TEST(PlotView, AxesGoThroughTheOriginOrArePinnedOntoATickRow)
{
    // 400 by 300 at scale 1: hh = 150.
    mpView view{0, 0, 400, 300, 0, 0, 1, 1};
    // Offsets are pixels from the centre of the view, positive downwards for this axis. With the
    // centre at world 0 the axis therefore has offset 0.
    EXPECT_EQ(mpHorizontalAxisPlace(view).placement, 1);
    EXPECT_EQ(mpHorizontalAxisPlace(view).offset, 0);
    // The origin 10 pixels above the bottom edge: still through it, the
    // labels above the line.
    view.cy = 140;
    EXPECT_EQ(mpHorizontalAxisPlace(view).placement, 4);
    EXPECT_EQ(mpHorizontalAxisPlace(view).offset, 140);
    // The origin below the view: the lowest tick row at least 25 pixels
    // above the bottom edge (world 300, 125 below the centre).
    view.cy = 400;
    const mpAxisPlace low = mpHorizontalAxisPlace(view);
    // World 300 lies 400 - 300 = 100 pixels below the centre and is within the limit of 125, while
    // world 200 would lie 200 below it. The two inequalities state the rule, that the row is
    // within the limit and less than one step of 100 from it, and the equality gives the worked
    // value.
    EXPECT_EQ(low.placement, 2);
    EXPECT_LE(low.offset, 150 - 25);
    EXPECT_GT(low.offset, 150 - 25 - 100);
    EXPECT_EQ(low.offset, 100);
    // Above the view: pinned at the top, on the highest row 10 below it.
    view.cy = -400;
    const mpAxisPlace high = mpHorizontalAxisPlace(view);
    // The highest row allowed is 140 above the centre. World -300 is 100 above it and fits, but
    // -200 would be 200 above, so the offset is -100.
    EXPECT_EQ(high.placement, 0);
    EXPECT_GE(high.offset, 10 - 150);
    EXPECT_EQ(high.offset, -100);
    // The vertical axis: the origin left of the view pins it 40 right of
    // the left edge or further, on a tick column.
    view = mpView{0, 0, 400, 300, 500, 0, 1, 1};
    const mpAxisPlace left = mpVerticalAxisPlace(view);
    // The left edge is world 300, so a column 40 pixels in is world 340. The first tick at or
    // after that is 400, which is 100 left of the centre at 500.
    EXPECT_EQ(left.placement, 2);
    EXPECT_GE(left.offset, 40 - 200);
    EXPECT_EQ(left.offset, -100);
}

TEST(PlotView, PixelToWorldToPixelIsTheIdentityForRandomViews)
{
    // The seed is new on each run, so it is printed up front and repeated in the failure messages.
    // To replay a failure, put the reported number here.
    const unsigned seed = std::random_device()();
    std::printf("plot view seed %u\n", seed);
    std::mt19937 rng(seed);
    // The scale is drawn through its exponent, so tiny and huge scales are equally likely: 0.001
    // to 1000 instead of almost always hundreds.
    std::uniform_real_distribution<double> exponent(-3, 3), centre(-1e4, 1e4);
    for (int i = 0; i < 2000; ++i) {
        // Initialisers in braces are evaluated left to right, which keeps the sequence of draws
        // fixed for a seed; moving them changes every case. Sizes start at 50, so the remainders
        // below never divide by zero.
        const mpView view{0, 0, 50 + static_cast<int>(rng() % 1500), 50 + static_cast<int>(rng() % 1000),
                          centre(rng), centre(rng), std::pow(10.0, exponent(rng)), std::pow(10.0, exponent(rng))};
        const int px = static_cast<int>(rng() % view.width), py = static_cast<int>(rng() % view.height);
        // ASSERT ends the test at the first bad pixel instead of reporting up to 4000 failures.
        // The comparison is exact, so a conversion that truncates instead of rounding would show
        // up here.
        ASSERT_EQ(mpWorldToPixelX(view, mpPixelToWorldX(view, px)), px) << "seed " << seed << " case " << i;
        ASSERT_EQ(mpWorldToPixelY(view, mpPixelToWorldY(view, py)), py) << "seed " << seed << " case " << i;
    }
}

TEST(PlotView, ScalesAreClampedAndFarPointsSaturate)
{
    EXPECT_EQ(mpClampScale(1e12), kMaxPlotScale);
    EXPECT_EQ(mpClampScale(0), kMinPlotScale);
    // NaN compares false with everything, so a plain pair of bounds checks would let it through.
    // It has to come out as the minimum, like zero.
    EXPECT_EQ(mpClampScale(std::nan("")), kMinPlotScale);
    EXPECT_EQ(mpClampScale(3), 3);
    const mpView view{0, 0, 400, 300, 0, 0, kMaxPlotScale, kMaxPlotScale};
    // Far points stop at the limit instead of overflowing an int. World y grows upwards and pixel
    // y downwards, hence the minus sign for the vertical one. NaN must give 0, because converting
    // it to int is undefined in C++.
    EXPECT_EQ(mpWorldToPixelX(view, 1e6), kPixelLimit);
    EXPECT_EQ(mpWorldToPixelY(view, 1e6), -kPixelLimit);
    EXPECT_EQ(mpWorldToPixelX(view, std::nan("")), 0);
}

TEST(PlotView, FitKeepsADirectionOfZeroExtentAndLockTakesTheMean)
{
    mpView view{0, 0, 400, 300, 7, 8, 3, 5};
    // The box lists both x bounds, then both y bounds. Its width is 0, so scaleX and cx keep 3 and
    // 7. Vertically 300 pixels over 3 units give 100, centred at 0.5.
    mpFitView(mpBoundingBox{2, 2, -1, 2}, 400, 300, false, view);
    EXPECT_EQ(view.scaleX, 3);
    EXPECT_EQ(view.cx, 7);
    EXPECT_DOUBLE_EQ(view.scaleY, 100);
    EXPECT_DOUBLE_EQ(view.cy, 0.5);
    mpFitView(mpBoundingBox{0, 4, -1, 2}, 400, 300, true, view);
    EXPECT_DOUBLE_EQ(view.scaleX, (100 + 100) / 2.0);
    // In the box before this one both directions want 100, so taking the smaller would pass as
    // well. Here they want 400 / 8 = 50 and 300 / 3 = 100, and only the mean gives 75.
    mpFitView(mpBoundingBox{0, 8, -1, 2}, 400, 300, true, view);
    EXPECT_DOUBLE_EQ(view.scaleX, (50 + 100) / 2.0);
    EXPECT_DOUBLE_EQ(view.scaleY, view.scaleX);
}

// ---- the window ----

// A window that records where its context menu would open.
class MenuRecordingWindow : public mpWindow {
public:
    using mpWindow::mpWindow;
    std::vector<wxPoint> menus;

protected:
    // Popping up a real menu would block in its own event loop until somebody dismissed it, and
    // the simulated input of these tests would never go on.
    void OpenContextMenu(const wxPoint& at) override { menus.push_back(at); }
};

// Draws nothing and reports fixed bounds, which is all that fitting needs from a layer.
class BoxLayer : public mpLayer {
public:
    BoxLayer(double x0, double x1, double y0, double y1) : box_{x0, x1, y0, y1} {}
    double GetMinX() const override { return box_.minX; }
    double GetMaxX() const override { return box_.maxX; }
    double GetMinY() const override { return box_.minY; }
    double GetMaxY() const override { return box_.maxY; }
    void Plot(wxDC&, mpWindow&) override {}

private:
    mpBoundingBox box_;
};

struct WindowFixture : testing::Test {
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxPoint(50, 50), wxSize(420, 340));
        // The frame is the parent and destroys the window with it, so TearDown only deals with the
        // frame. As the only child the window is resized to the frame's client area, which is why
        // the tests read scrX and scrY instead of assuming 400 by 300.
        window = new MenuRecordingWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        frame->Show();
        frame->Raise();
        Settle();
    }
    void TearDown() override { frame->Destroy(); }
    // Simulated input travels through the window system and arrives later. About 200 milliseconds
    // of repeated yielding lets it be delivered; checking straight after a simulated action could
    // see the old state.
    static void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    }
    wxPoint Screen(int x, int y) const { return window->ClientToScreen(wxPoint(x, y)); }
    // Stands for picking an entry without a menu on the screen. ProcessEvent runs the handler
    // before it returns, so no Settle is needed afterwards.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    MenuRecordingWindow* window = nullptr;
};

TEST_F(WindowFixture, RightDragPansWithoutTheMenuAndAClickOpensIt)
{
    wxUIActionSimulator sim;
    const double x0 = window->posX, y0 = window->posY;
    sim.MouseMove(Screen(200, 150));
    Settle();
    sim.MouseDown(wxMOUSE_BTN_RIGHT);
    Settle();
    // The drag goes in five small moves so that the window gets motion events while the button is
    // down. It ends at (250, 180).
    for (int step = 1; step <= 5; ++step) {
        sim.MouseMove(Screen(200 + 10 * step, 150 + 6 * step));
        Settle();
    }
    sim.MouseUp(wxMOUSE_BTN_RIGHT);
    Settle();
    EXPECT_TRUE(window->menus.empty());
    // The picture followed the mouse: 50 right and 30 down at scale 1.
    EXPECT_DOUBLE_EQ(window->posX, x0 - 50);
    // Dragging down moves the centre up in the world, so y grows while x shrinks.
    EXPECT_DOUBLE_EQ(window->posY, y0 + 30);

    sim.MouseMove(Screen(120, 80));
    Settle();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    // Exactly one entry shows two things: the drag before left none behind, and a press and
    // release on one spot still counts as a click.
    ASSERT_EQ(window->menus.size(), 1u);
    EXPECT_EQ(window->menus[0], wxPoint(120, 80));
    EXPECT_EQ(window->GetClickedPoint(), wxPoint(120, 80));
}

TEST_F(WindowFixture, ZoomInFromTheMenuRecentresAndZoomOutDoesNot)
{
    wxUIActionSimulator sim;
    sim.MouseMove(Screen(300, 100));
    Settle();
    // The click is needed for the position it leaves behind, since zooming in from the menu
    // centres on the clicked point.
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    ASSERT_EQ(window->menus.size(), 1u);
    const int w = window->scrX, h = window->scrY;
    Menu(mpWindow::mpID_ZOOM_IN);
    // At scale 1 with the centre at 0, pixel 300 is world 300 - w / 2. For a window of 400 by 300
    // the new centre would be (100, 50). The halves are whole-number divisions on purpose, to
    // match pixel centres.
    EXPECT_DOUBLE_EQ(window->posX, 300 - w / 2);
    EXPECT_DOUBLE_EQ(window->posY, h / 2 - 100);
    EXPECT_EQ(window->scaleX, 2);
    EXPECT_EQ(window->scaleY, 2);
    const double x = window->posX, y = window->posY;
    Menu(mpWindow::mpID_ZOOM_OUT);
    EXPECT_EQ(window->posX, x);
    EXPECT_EQ(window->posY, y);
    EXPECT_EQ(window->scaleX, 1);
    // Zooming in without end stops at the scale limit.
    for (int i = 0; i < 80; ++i)
        window->ZoomIn();
    // 80 doublings from 1 would pass 1e24, so only the clamp can produce this value.
    EXPECT_EQ(window->scaleX, kMaxPlotScale);
}

TEST_F(WindowFixture, FitNeedsABoundingBoxAndLockAspectTakesTheMean)
{
    // Two different values, so that a Fit that touched or swapped the scales without any layer to
    // measure would be noticed.
    window->scaleX = 3;
    window->scaleY = 5;
    window->Fit();
    EXPECT_EQ(window->scaleX, 3);
    EXPECT_EQ(window->scaleY, 5);

    window->AddLayer(new BoxLayer(0, 4, -1, 1));
    window->Fit();
    const int w = window->scrX, h = window->scrY;
    EXPECT_DOUBLE_EQ(window->scaleX, w / 4.0);
    EXPECT_DOUBLE_EQ(window->scaleY, h / 2.0);
    EXPECT_DOUBLE_EQ(window->posX, 2);
    EXPECT_DOUBLE_EQ(window->posY, 0);
    // Switching the lock on fits again by itself; no Fit call follows. For 400 by 300 pixels the
    // scales 100 and 150 would both become 125.
    Menu(mpWindow::mpID_LOCKASPECT);
    EXPECT_TRUE(window->GetLockAspect());
    EXPECT_TRUE(window->GetContextMenu().IsChecked(mpWindow::mpID_LOCKASPECT));
    EXPECT_DOUBLE_EQ(window->scaleX, (w / 4.0 + h / 2.0) / 2);
    EXPECT_DOUBLE_EQ(window->scaleY, window->scaleX);

    // A box of zero width fits only the vertical direction.
    window->RemoveAllLayers();
    // With the lock still on, the two scales would be tied together and could not show that only
    // one direction was fitted.
    window->SetLockAspect(false);
    window->AddLayer(new BoxLayer(1, 1, 0, 10));
    // Read after the lock is released and the layer is added, so that the comparison below covers
    // the Fit call alone.
    const double sx = window->scaleX, px = window->posX;
    window->Fit();
    EXPECT_EQ(window->scaleX, sx);
    EXPECT_EQ(window->posX, px);
    EXPECT_DOUBLE_EQ(window->scaleY, h / 10.0);
}

}  // namespace
