// The region modes as a user drives them: the rectangle from a drag or two
// clicks, the mode leaving the stack, its kind, cursor and status text, its
// overlay and help box, and no overlay in what it exports.
#include <gtest/gtest.h>

#include <memory>

#include "ExportTestSupport.h"
#include "view/core/CursorTable.h"
#include "view/export/vxExportRegionModes.h"
#include "view/export/vxImageExport.h"

namespace {

// A file mode that keeps the rectangles it is given.
class RecordingMode : public FileExportMode {
public:
    explicit RecordingMode(vxDrawView* view) : FileExportMode(view, wxString()) {}
    void ApplyRegion(const wxRect& rect) override
    {
        regions.push_back(rect);
        overlayWhileApplied = drawOverlay;
    }
    std::vector<wxRect> regions;
    bool overlayWhileApplied = true;
};

struct MouseStep {
    wxEventType type;
    int x, y;
};

wxMouseEvent MouseEvent(const MouseStep& step)
{
    wxMouseEvent event(step.type);
    event.m_x = step.x;
    event.m_y = step.y;
    event.m_leftDown = step.type == wxEVT_LEFT_DOWN || step.type == wxEVT_MOTION;
    return event;
}

void Drive(vxDrawView& view, const std::vector<MouseStep>& steps)
{
    for (const MouseStep& step : steps) {
        wxMouseEvent event = MouseEvent(step);
        view.OnMouse(event);
    }
}

}  // namespace

TEST(ExportRegion, RectanglesFromDragsAndClicks)
{
    struct Case {
        const char* name;
        std::vector<MouseStep> steps;
        std::vector<wxRect> expected;
    };
    const Case cases[] = {
        {"press, drag, release",
         {{wxEVT_LEFT_DOWN, 10, 20}, {wxEVT_MOTION, 7, 30}, {wxEVT_MOTION, 5, 40}, {wxEVT_LEFT_UP, 5, 40}},
         {wxRect(5, 20, 6, 21)}},
        {"a click, then a press", {{wxEVT_LEFT_DOWN, 10, 20}, {wxEVT_LEFT_UP, 10, 20}, {wxEVT_LEFT_DOWN, 10, 60}},
         {wxRect(10, 20, 1, 41)}},
        {"a drag along a line", {{wxEVT_LEFT_DOWN, 30, 8}, {wxEVT_MOTION, 90, 8}, {wxEVT_LEFT_UP, 90, 8}},
         {wxRect(30, 8, 61, 1)}},
        {"two presses at one point", {{wxEVT_LEFT_DOWN, 40, 40}, {wxEVT_LEFT_UP, 40, 40}, {wxEVT_LEFT_DOWN, 40, 40}},
         {}},
        {"a drag back to the anchor", {{wxEVT_LEFT_DOWN, 40, 40}, {wxEVT_MOTION, 60, 50}, {wxEVT_LEFT_UP, 40, 40}},
         {}},
    };
    FigureView v;
    for (const Case& c : cases) {
        const std::size_t before = v.View().GetModeCount();
        const vxDrawView::ModeShared previous = v.View().GetCurrentMode();
        auto mode = std::make_shared<RecordingMode>(&v.View());
        v.View().PushMode(mode);
        Drive(v.View(), c.steps);
        EXPECT_EQ(mode->regions, c.expected) << c.name;
        // The mode ran once and left the stack, with the mouse given back.
        EXPECT_EQ(v.View().GetModeCount(), before) << c.name;
        EXPECT_EQ(v.View().GetCurrentMode(), previous) << c.name;
        EXPECT_FALSE(v.View().HasCapture()) << c.name;
        EXPECT_FALSE(mode->anchorSet || mode->dragging) << c.name;
        if (!c.expected.empty()) {
            EXPECT_FALSE(mode->overlayWhileApplied) << c.name;
        }
        EXPECT_TRUE(mode->drawOverlay) << c.name;
    }
}

TEST(ExportRegion, EveryModeIsKind35WithTheRegionCursorAndItsStatusText)
{
    FigureView v;
    vxDrawView* view = &v.View();
    const std::pair<std::shared_ptr<vxDrawView::CopyMarqueeMode>, const char*> modes[] = {
        {std::make_shared<vxDrawView::CopyMarqueeMode>(view), "Create Region to Copy"},
        {std::make_shared<FileExportMode>(view, "a.png"), "Create Export Region"},
        {std::make_shared<vxDrawView::ImageExportMode>(view, "a.png", 96, 3), "Create Export Region"},
        {std::make_shared<vxDrawView::AnimationExportMode>(view, "a.gif", 96, 0, 10, "s"), "Create Export Region"},
    };
    for (const auto& [mode, status] : modes) {
        EXPECT_EQ(mode->GetKind(), 35) << status;
        EXPECT_EQ(&mode->GetCursor(), &CursorTable::Instance().Get(11)) << status;
        EXPECT_EQ(mode->GetStatusText(), status);
        EXPECT_FALSE(mode->TracksMouse());
        view->PushMode(mode);
        EXPECT_EQ(v.View().GetCurrentModeKind(), 35);
        view->PopMode();
    }
}

TEST(ExportRegion, CopyRegionCommandClearsTheSelectionAndPushesTheMode)
{
    FigureView v;
    const vxItemShared a = AddPoint(v.Doc(), 1, 1);
    v.Doc().SetItemsSelected({a}, true, false);
    wxCommandEvent command;
    v.View().OnCopyMarquee(command);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(std::dynamic_pointer_cast<vxDrawView::CopyMarqueeMode>(v.View().GetCurrentMode()));
    wxUpdateUIEvent update;
    v.View().OnUpdateCopyMarquee(update);
    EXPECT_TRUE(update.GetEnabled());
    EXPECT_FALSE(update.GetSetChecked());
    v.View().toolsLocked = true;
    v.View().OnUpdateCopyMarquee(update);
    EXPECT_FALSE(update.GetEnabled());
    v.View().toolsLocked = false;
}

// The crosshair follows the pointer across the canvas; only the file modes
// add the help box in the top-left corner, and neither shows while the
// region's work runs.
TEST(ExportRegion, OverlayAndHelpBoxOnTheCanvasOnly)
{
    FigureView v;
    v.Paint();
    const wxImage plain = v.Paint();
    const auto paintWith = [&](const std::shared_ptr<vxDrawView::CopyMarqueeMode>& mode) {
        v.View().PushMode(mode);
        Drive(v.View(), {{wxEVT_MOTION, 500, 400}});
        const wxImage picture = v.Paint();
        v.View().PopMode();
        return picture;
    };
    const wxImage copying = paintWith(std::make_shared<vxDrawView::CopyMarqueeMode>(&v.View()));
    const wxImage exporting = paintWith(std::make_shared<FileExportMode>(&v.View(), "a.png"));
    FigureView::Save(exporting, "export_region_overlay");

    const auto differs = [&plain](const wxImage& picture, int x, int y) {
        return !Near(picture, x, y, wxColour(plain.GetRed(x, y), plain.GetGreen(x, y), plain.GetBlue(x, y)), 30);
    };
    // Dotted black lines through the pointer, over the whole canvas.
    int crosshair = 0;
    for (int x = 250; x < 800; ++x)
        crosshair += Near(copying, x, 400, *wxBLACK, 80) && differs(copying, x, 400);
    for (int y = 0; y < 600; ++y)
        crosshair += Near(copying, 500, y, *wxBLACK, 80) && differs(copying, 500, y);
    EXPECT_GT(crosshair, 300);
    // The help box: a grey frame around text at the top left.
    int boxCopy = 0, boxExport = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 220; ++x) {
            boxCopy += differs(copying, x, y);
            boxExport += differs(exporting, x, y);
        }
    EXPECT_LT(boxCopy, 20) << "the copy region draws no help box";
    EXPECT_GT(boxExport, 400) << "the file modes draw the help box";
}

// A region drawn over the help box and ended with the pointer inside it:
// the written picture is the figure as the screen shows it without the mode.
TEST(ExportRegion, ExportedPictureHoldsNoOverlay)
{
    if (!HasTool("compare"))
        GTEST_SKIP() << "ImageMagick is not installed";
    FigureView v;
    BuildExportFigure(v.Doc());
    v.Paint();
    TempFolder folder;
    const std::string path = folder.File("region.png");
    v.View().PushMode(std::make_shared<vxDrawView::ImageExportMode>(&v.View(), path, 96, kImageTypePNG));
    Drive(v.View(), {{wxEVT_LEFT_DOWN, 0, 0}, {wxEVT_MOTION, 200, 150}, {wxEVT_MOTION, 399, 299}, {wxEVT_LEFT_UP, 399, 299}});
    EXPECT_NE(v.View().GetCurrentModeKind(), 35);
    const wxImage screen = Crop(v.Paint(), wxRect(0, 0, 400, 300));
    const std::string reference = folder.File("screen.png");
    ASSERT_TRUE(screen.SaveFile(reference, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(Identify("%wx%h", path), "400x300");
    const long differing = DifferingPixels(path, reference);
    EXPECT_GE(differing, 0);
    EXPECT_LT(differing, 400 * 300 / 100);
}
