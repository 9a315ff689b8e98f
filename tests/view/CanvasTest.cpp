// The canvas as a user meets it: its paint read back from the screen, its
// transform after a resize, freezing, the mode cursors, the output pane and
// scrolling through real events.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/xrc/xmlres.h>

#include "ViewTestSupport.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "items/vxViewTransform.h"
#include "view/core/CursorTable.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFramePage.h"
#include "view/core/vxOutputWindow.h"

namespace {

// Near the world origin, which the first drawing shows at the canvas's
// centre: inside the canvas at both sizes.
const s_point kMarkedPoint(1.5, -1.0);

// Draws a red cross at a known world point, and remembers the canvas size
// the transform saw when it drew.
class MarkingDrawView : public vxDrawView {
public:
    // Runs as part of each paint of the canvas. The base class draws first, so the cross lies on
    // top of whatever it paints.
    void DrawFigure(ktDC& dc) override
    {
        vxDrawView::DrawFigure(dc);
        // Must come before the transform is used: the visible region and the cross position below
        // are meant to reflect the canvas size at this paint, not the one before a resize.
        InitialiseTransform();
        vxViewTransform* transform = GetTransform();
        if (transform == nullptr || dc.GetDC() == nullptr)
            return;
        const s_region visible = transform->GetVisibleRegion();
        drawnVisibleRect = transform->WorldRegionToDevice(visible);
        const wxPoint p = transform->WorldToDevice(kMarkedPoint);
        dc.GetDC()->SetPen(wxPen(*wxRED, 1));
        // DrawLine leaves out its end point, so + 7 makes the arm run from -6 to +6: 13 pixels,
        // symmetric about the marked point. FindCross depends on that symmetry to find the centre
        // to the pixel.
        dc.GetDC()->DrawLine(p.x - 6, p.y, p.x + 7, p.y);
        dc.GetDC()->DrawLine(p.x, p.y - 6, p.x, p.y + 7);
    }
    wxRect drawnVisibleRect;
    // The harness is given the class through CLASSINFO and no instance, so the view has to be
    // creatable from its wx class information, which also needs a default constructor.
    wxDECLARE_DYNAMIC_CLASS(MarkingDrawView);
};
wxIMPLEMENT_DYNAMIC_CLASS(MarkingDrawView, vxDrawView);

bool IsRed(const wxImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    // Wide limits instead of an exact match, so slightly altered colours in a picture read back
    // from the screen still count as red.
    return image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 120 && image.GetBlue(x, y) < 120;
}

// The centre of the red cross: the column and row with the most red pixels.
wxPoint FindCross(const wxImage& image)
{
    // The column through the vertical arm holds 13 red pixels, while the others crossed by the
    // horizontal arm hold one; the same goes for the rows. So the fullest column and row meet at
    // the centre. With no red at all max_element gives the first entry, and the result is (0, 0).
    std::vector<int> columns(image.GetWidth()), rows(image.GetHeight());
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (IsRed(image, x, y)) {
                ++columns[x];
                ++rows[y];
            }
    const auto best = [](const std::vector<int>& v) {
        return static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
    };
    return wxPoint(best(columns), best(rows));
}

TEST(Canvas, AfterAResizeAWorldPointIsDrawnWhereTheTransformPutsIt)
{
    ViewHarness harness(CLASSINFO(MarkingDrawView));
    auto* view = dynamic_cast<MarkingDrawView*>(harness.ViewOf(harness.NewFigure()));
    ASSERT_NE(view, nullptr);
    vxCanvas* canvas = view->GetCanvas();
    // The same view goes through both sizes, so the second round is a real resize of a canvas that
    // has already painted. A transform still set for 800 x 600 would show up there.
    for (const wxSize frameSize : {wxSize(800, 600), wxSize(520, 430)}) {
        harness.frame->SetClientSize(frameSize);
        harness.Settle();
        const wxImage picture = ReadBackCanvas(canvas);
        SaveScreenshot(picture, "canvas_" + std::to_string(frameSize.x));
        const wxSize client = canvas->GetClientSize();
        // The picture must match the client area pixel for pixel, or positions from the transform
        // could not be compared with positions in it.
        ASSERT_EQ(picture.GetWidth(), client.x);
        // The drawing used the new size.
        EXPECT_NEAR(view->drawnVisibleRect.width, client.x, 1);
        EXPECT_NEAR(view->drawnVisibleRect.height, client.y, 1);
        const wxPoint expected = canvas->GetTransform()->WorldToDevice(kMarkedPoint);
        const wxPoint found = FindCross(picture);
        EXPECT_LE(std::abs(found.x - expected.x), 1) << frameSize.x;
        EXPECT_LE(std::abs(found.y - expected.y), 1) << frameSize.x;
        // Away from the cross the background is white.
        const wxPoint corner(std::min(client.x - 1, expected.x + 40), std::min(client.y - 1, expected.y + 40));
        // The sample lies 40 pixels right of and below the cross, well past its 6-pixel arms, and
        // is moved back to the last pixel if the canvas ends sooner.
        EXPECT_EQ(picture.GetRed(corner.x, corner.y), 255);
        EXPECT_EQ(picture.GetGreen(corner.x, corner.y), 255);
        EXPECT_EQ(picture.GetBlue(corner.x, corner.y), 255);
    }
    SaveScreenshot(ReadBackWindow(harness.frame), "view_frame");
}

TEST(Canvas, TheFirstPaintIsWhiteAllOver)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    const wxImage picture = ReadBackCanvas(view->GetCanvas());
    ASSERT_GT(picture.GetWidth(), 100);
    SaveScreenshot(picture, "canvas_first_paint");
    long notWhite = 0;
    wxPoint first(-1, -1);
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) != 255 || picture.GetGreen(x, y) != 255 || picture.GetBlue(x, y) != 255) {
                // The old count is compared before it goes up, so the position is kept for the
                // first hit alone. The scan goes row by row, which makes that the topmost stray
                // pixel.
                if (notWhite++ == 0)
                    first = wxPoint(x, y);
            }
    EXPECT_EQ(notWhite, 0) << "first at " << first.x << ", " << first.y << " of " << picture.GetWidth() << " x "
                           << picture.GetHeight();
}

TEST(Canvas, NestedFreezesThawOnlyAtTheOutermostEnd)
{
    ViewHarness harness;
    vxCanvas* canvas = harness.ViewOf(harness.NewFigure())->GetCanvas();
    {
        // The guard takes the depth to 1, the inner pair to 2 and back to 1, so the canvas is
        // still frozen. The guard's destructor at the closing brace brings it to 0 and thaws.
        CanvasFreezeGuard outer(canvas);
        EXPECT_TRUE(canvas->IsFrozen());
        canvas->BeginFreeze();
        canvas->EndFreeze();
        EXPECT_TRUE(canvas->IsFrozen());
    }
    EXPECT_FALSE(canvas->IsFrozen());
    // An end without a begin changes nothing.
    canvas->EndFreeze();
    // The depth must stop at zero. At -1 the next BeginFreeze would only bring it back to 0, and
    // the canvas would not freeze.
    EXPECT_EQ(canvas->GetFreezeDepth(), 0);
    EXPECT_FALSE(canvas->IsFrozen());
}

TEST(CursorTable, HotSpotsAreKeptInsideThePicture)
{
    struct Case {
        int x, y, storedX, storedY;
    };
    // In a 16 x 16 picture the last valid coordinate is 15, so 16 and 20 are pulled back to it,
    // each coordinate by itself: (20, 3) becomes (15, 3). Negative coordinates become the middle,
    // 16/2 = 8.
    const Case cases[] = {{16, 16, 15, 15}, {4, 13, 4, 13}, {-1, -5, 8, 8}, {20, 3, 15, 3}};
    for (const Case& c : cases) {
        wxImage image(16, 16);
        CursorTable::SetHotSpot(image, c.x, c.y);
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), c.storedX) << c.x;
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), c.storedY) << c.y;
    }
}

TEST(CursorTable, EveryModeCursorIsLoadedAndAnUnknownIdIsTheArrow)
{
    const CursorTable& table = CursorTable::Instance();
    for (int id = 0; id <= 12; ++id) {
        EXPECT_TRUE(table.Has(id)) << id;
        EXPECT_TRUE(table.Get(id).IsOk()) << id;
    }
    EXPECT_FALSE(table.Has(13));
    // Compares addresses: Get returns a reference, and for an unknown id it must be the stock
    // cursor object itself, not a copy of it.
    EXPECT_EQ(&table.Get(13), wxSTANDARD_CURSOR);
}

TEST(OutputPane, TheFirstPaneTakesAQuarterAndAMovedSashIsRestored)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    vxCanvas* canvas = view->GetCanvas();
    // Twice: the scroll bars a resize brings take their room from the first.
    canvas->SetClientSize(canvas->GetClientSize().x, 401);
    canvas->SetClientSize(canvas->GetClientSize().x, 401);
    ASSERT_EQ(canvas->GetClientSize().y, 401);
    view->ShowOutputWindow(true);
    // A negative sash position counts from the bottom edge in wxSplitterWindow, so -100 asks for a
    // lower pane of 100 pixels, a quarter of the 401-pixel canvas in whole numbers.
    EXPECT_EQ(view->GetOutputSashPosition(), -100);
    ASSERT_TRUE(view->GetPage()->IsSplit());
    harness.Settle();
    SaveScreenshot(ReadBackWindow(harness.frame), "view_with_output");
    // The lower pane really is that high: the canvas gives way.
    EXPECT_NEAR(view->GetOutputWindow()->GetNotebook()->GetSize().y + view->GetPage()->GetSashSize(), 100, 1);

    view->GetPage()->SetSashPosition(150);
    harness.Settle();
    // Read back instead of assuming 150, because the splitter may adjust the position to its
    // limits. What has to survive hiding and showing is the position really in effect.
    const int moved = view->GetPage()->GetSashPosition();
    view->ShowOutputWindow(false);
    EXPECT_FALSE(view->GetPage()->IsSplit());
    view->ShowOutputWindow(true);
    harness.Settle();
    EXPECT_EQ(view->GetPage()->GetSashPosition(), moved);

    // The view's own command: showing while shown changes nothing; 0 hides.
    wxCommandEvent show(wxEVT_MENU, wxXmlResource::GetXRCID("VIEW_OUTPUT"));
    // The event's integer carries the wanted state, so the command sets the pane and does not
    // toggle it. The pane is already shown here, and a second show must not put the sash back to
    // the first-time quarter.
    show.SetInt(1);
    view->ProcessEvent(show);
    EXPECT_EQ(view->GetPage()->GetSashPosition(), moved);
    wxCommandEvent hide(wxEVT_MENU, wxXmlResource::GetXRCID("VIEW_OUTPUT"));
    hide.SetInt(0);
    view->ProcessEvent(hide);
    EXPECT_FALSE(view->GetPage()->IsSplit());

    // While conflict resolution holds the pane, it stays hidden.
    view->SetConflictLock(true);
    view->ShowOutputWindow(false);
    EXPECT_FALSE(view->GetPage()->IsSplit());
    view->SetConflictLock(false);
}

TEST(Canvas, ScrollEventsMoveThePanOffsetToTheBarPosition)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    vxCanvas* canvas = view->GetCanvas();
    canvas->SetScrollbar(wxVERTICAL, 0, 100, 1000);
    canvas->SetScrollbar(wxHORIZONTAL, 0, 100, 1000);
    // An origin that is not zero, and differs between the axes, makes a handler that ignores it or
    // swaps the axes fail the pan checks.
    view->scrollOrigin = s_vector(7.0, -3.0);
    struct Case {
        wxEventType type;
        int orientation;
        int eventPosition;
        int expected;
    };
    // The cases build on one another, so their order matters. A line down moves the bar from 0 to
    // 10, and a page down adds the thumb size of 100 to give 110. These two leave the event's
    // position of 0 unused, while thumb tracking takes its 420 from the event.
    const Case cases[] = {{wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, 0, 10},
                          {wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL, 0, 110},
                          {wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 420, 420},
                          {wxEVT_SCROLLWIN_TOP, wxHORIZONTAL, 0, 0}};
    for (const Case& c : cases) {
        wxScrollWinEvent event(c.type, c.eventPosition, c.orientation);
        event.SetEventObject(canvas);
        // Processed directly, without a native scroll bar moving first, so the bar position
        // checked next is one the canvas has set itself.
        canvas->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(canvas->GetScrollPos(c.orientation), c.expected);
        const s_vector pan = canvas->GetTransform()->GetScroll();
        // The pan is the negated sum of bar position and scroll origin. At 110 with the vertical
        // origin of -3 it is -(110 - 3) = -107; at 420 with the horizontal origin of 7 it is -(420
        // + 7) = -427.
        if (c.orientation == wxVERTICAL)
            EXPECT_DOUBLE_EQ(pan.y.value, -(c.expected - 3.0));
        else
            EXPECT_DOUBLE_EQ(pan.x.value, -(c.expected + 7.0));
    }
}

}  // namespace
