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

void Settle()
{
    for (int i = 0; i < 15; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

struct PlotWindowFixture : testing::Test {
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxPoint(40, 40), wxSize(520, 420));
        window = new vxPlotWindow(frame, std::make_shared<vxPlotData>());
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
        const wxSize size = window->GetClientSize();
        data->SetViewRegion(region, size.x, size.y);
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
    EXPECT_EQ(window->GetLayerCount(), 2u);
    EXPECT_FALSE(window->GetPlotData()->HasViewRegion());
    const wxImage image = ReadBackWindow(window);
    SavePicture(image, "plot_window_empty");
    int grey = 0, red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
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
        Show(PlotOf(form.text, -2, 2), wxRect2DDouble(-2, -1.5, 4, 5));
        const wxImage image = ReadBackWindow(window);
        SavePicture(image, std::string("plot_window_") + form.what + "");
        ExpectCurveImage(image, window->GetView(), form.f, 1.2);
    }
}

TEST_F(PlotWindowFixture, AZoomBoxFillsTheFrameAndAPointDoesNothing)
{
    const ClosedForm& form = kClosedForms[0];
    auto data = PlotOf(form.text, -2, 2);
    Show(data, wxRect2DDouble(-2, -1.5, 4, 5));
    window->SetFrameRect(wxRect2DDouble(-1, -0.5, 2, 2));
    window->Refresh();
    window->Update();
    Settle();
    window->SetZoomBoxMode();
    const double sx = window->scaleX, sy = window->scaleY, px = window->posX, py = window->posY;
    const wxRect frameBox = window->GetFramePixels();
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
    for (int i = 1; i <= 4; ++i)
        MoveTo(sim, 100 + 25 * i, 80 + 20 * i);
    SavePicture(ReadBackWindow(window), "plot_window_zoom_box");
    sim.MouseUp();
    Settle();
    EXPECT_EQ(zoomsDone, 1);
    const wxRect dragged(wxPoint(100, 80), wxPoint(200, 160));
    EXPECT_DOUBLE_EQ(window->scaleX, sx * frameBox.width / dragged.width);
    EXPECT_DOUBLE_EQ(window->scaleY, sy * frameBox.height / dragged.height);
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
    auto* trace = dynamic_cast<vxPlotTraceMode*>(window->GetMode().get());
    ASSERT_NE(trace, nullptr);
    const mpView v = window->GetView();
    const int x = 150;
    const int onCurve = mpWorldToPixelY(v, form.f(mpPixelToWorldX(v, x)));

    wxUIActionSimulator sim;
    MoveTo(sim, x, onCurve - 4);
    EXPECT_TRUE(trace->IsMarkerShown());
    EXPECT_TRUE(trace->IsSnapped());
    EXPECT_LE(std::abs(trace->GetMarker().y - onCurve), 2);
    ASSERT_FALSE(traces.empty());
    double tx = 0, ty = 0;
    ASSERT_EQ(std::sscanf(traces.back().utf8_str().data(), "(%lf, %lf)", &tx, &ty), 2);
    EXPECT_NEAR(ty, form.f(tx), 2 / v.scaleY);
    const wxImage halo = ReadBackWindow(window);
    SavePicture(halo, "plot_window_trace_snapped");

    MoveTo(sim, x, onCurve - 30);
    EXPECT_TRUE(trace->IsMarkerShown());
    EXPECT_FALSE(trace->IsSnapped());
    EXPECT_EQ(trace->GetMarker(), wxPoint(x, onCurve - 30));
    ASSERT_EQ(std::sscanf(traces.back().utf8_str().data(), "(%lf, %lf)", &tx, &ty), 2);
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
    EXPECT_NEAR(window->posX, px - 40 / window->scaleX, 1e-9);
    EXPECT_NEAR(window->posY, py + 30 / window->scaleY, 1e-9);
}

TEST_F(PlotWindowFixture, RemovingAMeasurementRebuildsAndDroppingKeepsOnlyThoseOfTheVariable)
{
    auto data = PlotOf(u"t^2", -2, 2);
    data->AddOutput(Measurement(u"b", u"3*s"));
    data->AddOutput(Measurement(u"c", u"t"));
    window->SetPlotData(data);
    EXPECT_EQ(window->GetLayerCount(), 5u);
    window->RemoveMeasurement(Measurement(u"c", u"0"));
    EXPECT_EQ(window->GetLayerCount(), 4u);
    EXPECT_FALSE(window->DropMeasurementsWithoutVariable());
    EXPECT_EQ(data->GetOutputCount(), 1);
    EXPECT_EQ(data->GetOutputName(0), u"a");
    window->RenameMeasurement(u"a", u"q");
    EXPECT_EQ(window->GetLayer(2)->GetName(), u"q");
    EXPECT_EQ(data->GetOutputName(0), u"q");
}

// ---- the plot box in the figure ----

TEST(PlotBoxInTheFigure, TheCurveLiesOnItsClosedFormsImage)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    const ClosedForm& form = kClosedForms[0];
    auto data = PlotOf(form.text, -2, 2);
    data->SetViewRegion(wxRect2DDouble(-2, -1.5, 4, 5), 300, 200);
    auto box = std::make_shared<vxPlotBox>(wxRect2DDouble(20, 80, 120, 80), data, wxSize(300, 200));
    ASSERT_NE(dynamic_cast<vxPlotWindow*>(box->GetPlot().get()), nullptr);
    // The box draws with its display style's plot part.
    vxDisplayProperties style = box->GetDisplayProperties();
    style.SetPlotProperties(data->style);
    box->SetDisplayProperties(style);
    {
        vxDocUndo undo(doc, "Add Plot");
        doc->AddItem(box);
        undo.Commit();
    }
    vxDrawView* view = harness.ViewOf(doc);
    view->OnUpdate(nullptr, nullptr);
    ViewHarness::Settle();
    const wxImage image = ReadBackCanvas(view->GetCanvas());
    SavePicture(image, "plot_box_in_figure");
    const wxRect area = box->GetPlotArea();
    ASSERT_GT(area.width, 50);
    ASSERT_TRUE(wxRect(0, 0, image.GetWidth(), image.GetHeight()).Contains(area)) << area.x << " " << area.y << " " << area.width << " " << area.height;
    const wxImage inside = image.GetSubImage(area);
    const mpView v{0, 0, area.width, area.height, 0, 1, area.width / 4.0, area.height / 5.0};
    ExpectCurveImage(inside, v, form.f, 1.2);
}

}  // namespace
