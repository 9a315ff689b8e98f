// The view's answers to the output window, to the document's posted events
// and to the printing path, and its variable assignment dialog.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/propgrid/propgrid.h>
#include <wx/toplevel.h>

#include "ViewTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "items/DocumentOperations.h"
#include "items/vxViewTransform.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFramePage.h"
#include "view/core/vxOutputWindow.h"
#include "FakeOutputWindow.h"

namespace {

TEST(OutputPane, TheOutputWindowShowsAndHidesItThroughTheViewsCommand)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    const vxItemShared point = ops::AddPoint(*doc, 1.0, 1.0);
    ASSERT_TRUE(point);
    FakeOutputOf(view->GetOutputWindow())->Add(point, 0);
    // Queued: the pane appears only once the events run.
    EXPECT_FALSE(view->GetPage()->IsSplit());
    harness.Settle();
    EXPECT_TRUE(view->GetPage()->IsSplit());

    // Conflict resolution hides the pane and keeps it hidden, whatever the
    // output window asks; the end of it shows the output again.
    view->SetConflictLock(true);
    EXPECT_FALSE(view->GetPage()->IsSplit());
    FakeOutputOf(view->GetOutputWindow())->Add(point, 1);
    harness.Settle();
    EXPECT_FALSE(view->GetPage()->IsSplit());
    EXPECT_TRUE(view->toolsLocked);
    view->SetConflictLock(false);
    EXPECT_TRUE(view->GetPage()->IsSplit());
    EXPECT_EQ(harness.frame->lockCalls, (std::vector<bool>{true, false}));
}

TEST(DrawViewEvents, VariablesChangedReachesTheFrameAndDropsTheEnvelopes)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    wxCommandEvent changed(vxEVT_ENGINE_VARIABLES_CHANGED, -1);
    changed.SetEventObject(doc);
    changed.SetInt(2);
    view->QueueEvent(changed.Clone());
    EXPECT_TRUE(harness.frame->variablesChanged.empty());
    harness.Settle();
    EXPECT_EQ(harness.frame->variablesChanged, std::vector<int>{2});
}

// Property: after the engine scales the whole model by s and moves it by t,
// every point's new place shows where its old place was.
TEST(DrawViewEvents, AModelTransformKeepsTheFigureInPlaceOnTheScreen)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    view->InitialiseTransform();
    vxViewTransform* transform = view->GetTransform();
    struct Case {
        double scale, tx, ty;
    };
    const s_point points[] = {{0.0, 0.0}, {2.0, -1.0}, {-7.5, 3.25}};
    for (const Case c : {Case{2.0, 1.0, -3.0}, Case{0.5, -4.0, 0.0}, Case{1.0, 10.0, 10.0}}) {
        std::vector<s_point> before;
        for (const s_point& p : points)
            before.push_back(transform->WorldToLogical(p));
        vxFigureTransformChange change;
        change.scale = SCReal(c.scale);
        change.translation = s_vector(c.tx, c.ty);
        vxFigureTransformChangedEvent event(vxEVT_FIGURE_TRANSFORM_CHANGED, -1, change);
        view->ProcessEvent(event);
        for (std::size_t i = 0; i < std::size(points); ++i) {
            const s_point moved(points[i].x.value * c.scale + c.tx, points[i].y.value * c.scale + c.ty);
            const s_point now = transform->WorldToLogical(moved);
            EXPECT_NEAR(now.x.value, before[i].x.value, 1e-9) << c.scale;
            EXPECT_NEAR(now.y.value, before[i].y.value, 1e-9) << c.scale;
        }
    }
    // Without a positive scale nothing moves.
    const s_point origin = transform->GetOriginPosition();
    vxFigureTransformChange none;
    none.scale = SCReal(0.0);
    vxFigureTransformChangedEvent ignored(vxEVT_FIGURE_TRANSFORM_CHANGED, -1, none);
    view->ProcessEvent(ignored);
    EXPECT_EQ(transform->GetOriginPosition().x.value, origin.x.value);
}

TEST(DrawViewPrinting, TheOutputTransformKeepsTheGeometryAtThePrintersResolution)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    view->InitialiseTransform();
    vxViewTransform* screen = view->GetTransform();
    ASSERT_TRUE(view->SetGeometryScale(8.0, 11.0));
    view->SetGeometryOrigin(s_point(40.0, 25.0));
    view->UseOutputTransform(300.0, 600.0);
    vxViewTransform* printer = view->GetTransform();
    ASSERT_NE(printer, screen);
    EXPECT_DOUBLE_EQ(printer->GetScaleX(), 8.0);
    EXPECT_DOUBLE_EQ(printer->GetScaleY(), 11.0);
    EXPECT_NEAR(printer->GetOriginPosition().x.value, 40.0, 1e-9);
    EXPECT_NEAR(printer->GetOriginPosition().y.value, 25.0, 1e-9);
    // The y resolution gives the device pixels per millimetre.
    EXPECT_NEAR(printer->GetDeviceFactor(), 600.0 / 25.4, 1e-12);
    view->UseCanvasTransform();
    EXPECT_EQ(view->GetTransform(), screen);
}

TEST(AssignVariables, ValuesAreAssignedAlsoWhenTheDialogIsClosedFromItsTitleBar)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    vxBaseVariable a(SCName::ConstructText(u"a"), SymScalar::ConstructReal(SCReal(1.5)));
    vxBaseVariable b(SCName::ConstructText(u"b"), SymScalar::ConstructReal(SCReal(-2.0)));
    bool sawDialog = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetName() == "dialogBox" && window->IsShown()) {
                sawDialog = true;
                auto* grid = dynamic_cast<wxPropertyGrid*>(window->FindWindow("wxPropertyGrid"));
                ASSERT_NE(grid, nullptr);
                EXPECT_EQ(grid->GetPropertyValueAsDouble("v0"), 1.5);
                grid->SetPropertyValue("v1", 4.25);
                window->Close();
                return;
            }
    });
    EXPECT_TRUE(view->AssignVariables({&a, &b}));
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(a.value.GetValue().value, 1.5);
    EXPECT_EQ(b.value.GetValue().value, 4.25);
    // An empty list shows nothing.
    EXPECT_TRUE(view->AssignVariables({}));
}

}  // namespace
