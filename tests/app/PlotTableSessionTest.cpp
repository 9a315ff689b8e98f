// Plots, tables and printing as a user meets them in the running program:
// boxes drawn from the Draw menu through their dialogs, opened again with
// a double click, traced with the pointer, and the figure previewed for
// printing. Every modal window is looked at (a screenshot beside the test
// program) and answered by real clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/propgrid/propgrid.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "ModalWatch.h"
#include "PlotFigure.h"
#include "dialogs/vxPlotWindow.h"
#include "dialogs/vxVariablePlot.h"
#include "document/vxVariableContainer.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/ProgramFolder.h"
#include "view/export/vxImageExportDialogs.h"

namespace {

// The program with a figure whose variable n runs from 0 to 10 and whose
// distance measurement z₁ (typed "z_1") is n² + 1.
class OutputSession : public testing::Test {
protected:
    void SetUp() override
    {
        vxDoc& doc = *d.Doc();
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        settings.name = SCName::ConstructText(u"z_1");
        ASSERT_TRUE(AddPlotFigure(doc, &settings));
        doc.UpdateAllViews();
        d.Pause(10);
    }
    // Draws a box with the tool of the command over the canvas rectangle;
    // `act` answers its dialog.
    std::vector<ModalWatch::Seen> DrawBox(const char* command, const wxRect& where, const char* shot,
                                          ModalWatch::Act act)
    {
        EXPECT_TRUE(d.Menu('d', command));
        ModalWatch watch(shot, std::move(act));
        d.Drag(where.GetTopLeft(), where.GetBottomRight());
        d.Pause(10);
        EXPECT_EQ(watch.stuck, 0);
        return watch.seen;
    }
    // Double-clicks the canvas point in the select tool; `act` answers the
    // window it opens.
    std::vector<ModalWatch::Seen> DoubleClick(const wxPoint& at, const char* shot, ModalWatch::Act act)
    {
        d.ClickTool("EDIT_SELECT_MODE");
        ModalWatch watch(shot, std::move(act));
        d.MoveTo(at);
        d.user.MouseDblClick();
        d.Pause(20);
        EXPECT_EQ(watch.stuck, 0);
        return watch.seen;
    }
    int ClickOk(wxDialog* dialog)
    {
        ClickButton(d, dialog, wxID_OK);
        return -1;
    }

    Desk d;
    LogRecorder log;
    const wxRect plotBox{300, 60, 200, 160};
    const wxRect tableBox{80, 250, 180, 150};
};

const wxString kZ1 = wxString::FromUTF8("z\xE2\x82\x81");  // z₁

}  // namespace

// Draw > Plot and Draw > Table open their dialogs with the result named as
// the figure names it and with values OK accepts (a table's rows among
// them); a double click on either box opens its window titled with the
// figure's names, with no error on the way.
TEST_F(OutputSession, BoxesAreDrawnAndOpenedAgainShowingTheFiguresNames)
{
    const auto plotDialog = DrawBox("DRAW_PLOT_MODE", plotBox, "session_create_plot",
                                    [&](wxDialog* dialog, ModalWatch::Seen&) { return ClickOk(dialog); });
    ASSERT_EQ(plotDialog.size(), 1u);
    EXPECT_EQ(plotDialog[0].title, "Create Plot");
    EXPECT_EQ(plotDialog[0].listed, std::vector<wxString>{kZ1});
    ASSERT_EQ(d.All<vxPlotBox>().size(), 1u) << "OK made the plot";

    wxString rows;
    const auto tableDialog = DrawBox("DRAW_TABLE_MODE", tableBox, "session_create_table",
                                     [&](wxDialog* dialog, ModalWatch::Seen&) {
                                         rows = XRCCTRL(*dialog, "TABLE_ROW_COUNT", wxTextCtrl)->GetValue();
                                         return ClickOk(dialog);
                                     });
    ASSERT_GE(tableDialog.size(), 1u);
    EXPECT_EQ(tableDialog.size(), 1u) << "no error box over the table dialog: " << tableDialog.back().message;
    EXPECT_EQ(tableDialog[0].listed, std::vector<wxString>{kZ1});
    long count = 0;
    EXPECT_TRUE(rows.ToLong(&count) && count >= 1 && count <= 5000) << "rows: '" << rows << "'";
    ASSERT_EQ(d.All<vxTableBox>().size(), 1u) << "OK made the table";
    d.Shot("session_boxes");
    // The plot box's curve as drawn on the canvas: pieces of a few pixels
    // of the box, not long chords.
    {
        const auto box = d.All<vxPlotBox>().front();
        auto* window = dynamic_cast<vxPlotWindow*>(box->GetPlot().get());
        ASSERT_NE(window, nullptr);
        auto* curve = dynamic_cast<vxVariablePlot*>(window->GetLayer(2));
        ASSERT_NE(curve, nullptr);
        const std::shared_ptr<vxPlotData> data = box->GetPlotData();
        const wxRect area = box->GetPlotArea();
        ASSERT_TRUE(data->HasViewRegion() && area.width > 0 && area.height > 0);
        const double sx = area.width / data->boundaryWidth, sy = area.height / data->boundaryHeight;
        ASSERT_GT(curve->GetCurveCache().size(), 20u);
        for (const vxLineCachePiece& piece : curve->GetCurveCache())
            EXPECT_LE(std::hypot((piece.to.x.value - piece.from.x.value) * sx, (piece.to.y.value - piece.from.y.value) * sy),
                      3.5)
                << "a chord from n = " << piece.from.x.value << " to " << piece.to.x.value;
    }

    const auto plotWindow = DoubleClick(Middle(plotBox.GetTopLeft(), plotBox.GetBottomRight()), "session_open_plot",
                                        [](wxDialog*, ModalWatch::Seen&) { return wxID_CANCEL; });
    ASSERT_EQ(plotWindow.size(), 1u) << "the plot's window and nothing else";
    EXPECT_EQ(plotWindow[0].title, "Plot of " + kZ1 + " vs n");

    std::vector<wxString> headers;
    const auto tableWindow =
        DoubleClick(Middle(tableBox.GetTopLeft(), tableBox.GetBottomRight()), "session_open_table",
                    [&](wxDialog* dialog, ModalWatch::Seen&) {
                        if (auto* grid = dynamic_cast<wxGrid*>(ModalWatch::FindByClass(dialog, CLASSINFO(wxGrid))))
                            for (int c = 0; c < grid->GetNumberCols(); ++c)
                                headers.push_back(grid->GetColLabelValue(c));
                        return wxID_CANCEL;
                    });
    ASSERT_EQ(tableWindow.size(), 1u) << "the table's window and nothing else";
    EXPECT_EQ(tableWindow[0].title, "Table of " + kZ1 + " vs n");
    EXPECT_EQ(headers, (std::vector<wxString>{"n", kZ1}));
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

// A row count out of range is refused with a message that names the rows,
// and the rows field gets the focus.
TEST_F(OutputSession, ATableDialogRefusesAnOutOfRangeRowCountNamingTheField)
{
    wxString message;
    bool focusedRows = false;
    DrawBox("DRAW_TABLE_MODE", tableBox, "session_table_rows", [&](wxDialog* dialog, ModalWatch::Seen&) {
        auto* rows = XRCCTRL(*dialog, "TABLE_ROW_COUNT", wxTextCtrl);
        rows->SetValue("5001");
        // The toolkit's message box runs a loop of its own: answered
        // through the modal-dialog hook.
        wxTEST_DIALOG(ClickButton(d, dialog, wxID_OK), Answer<wxMessageDialog>([&](wxMessageDialog* box) {
                          message = box->GetMessage();
                          return wxID_OK;
                      }));
        Settle(3);
        focusedRows = wxWindow::FindFocus() == rows;
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_TRUE(message.Lower().Contains("rows")) << message;
    EXPECT_TRUE(focusedRows);
    EXPECT_TRUE(d.All<vxTableBox>().empty());
}

namespace {

// The plot window's pieces: the plot and the trace readout.
struct PlotWindowParts {
    vxPlotWindow* plot = nullptr;
    wxTextCtrl* readout = nullptr;
};

PlotWindowParts PartsOf(wxDialog* dialog)
{
    PlotWindowParts parts;
    parts.plot = dynamic_cast<vxPlotWindow*>(ModalWatch::FindByClass(dialog, CLASSINFO(vxPlotWindow)));
    parts.readout = dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text"));
    return parts;
}

bool ReadPoint(const wxString& text, double& x, double& y)
{
    return std::sscanf(text.utf8_str(), "(%lf, %lf)", &x, &y) == 2;
}

double Curve(double n) { return n * n + 1; }

}  // namespace

// In the plot window's trace mode the marker and the readout snap to the
// curve within 6 pixels of it, and show the pointer's place farther away,
// whatever the window's scales in x and y; the readout is shown whole
// inside the window.
TEST_F(OutputSession, TraceSnapsWithinSixPixelsOfTheCurveAtEveryZoom)
{
    DrawBox("DRAW_PLOT_MODE", plotBox, "session_trace_create",
            [&](wxDialog* dialog, ModalWatch::Seen&) { return ClickOk(dialog); });
    ASSERT_EQ(d.All<vxPlotBox>().size(), 1u);
    int rounds = 0;
    DoubleClick(Middle(plotBox.GetTopLeft(), plotBox.GetBottomRight()), "session_trace", [&](wxDialog* dialog,
                                                                                             ModalWatch::Seen&) {
        const PlotWindowParts parts = PartsOf(dialog);
        if (parts.plot == nullptr || parts.readout == nullptr) {
            ADD_FAILURE() << "the plot window has its plot and readout";
            return static_cast<int>(wxID_CANCEL);
        }
        vxPlotWindow& plot = *parts.plot;
        // The curve's pixel nearest the window's centre (scanning columns).
        const auto onCurve = [&] {
            wxPoint best(-1000, -1000);
            for (int column = 20; column < plot.scrX - 20; ++column) {
                const double n = plot.PixelToWorld(wxPoint(column, 0)).x;
                const wxPoint at = plot.WorldToPixel(wxRealPoint(n, Curve(n)));
                if (std::abs(at.y - plot.scrY / 2) < std::abs(best.y - plot.scrY / 2))
                    best = at;
            }
            return best;
        };
        // As opened (fitted: far more pixels per unit in x than in y), two
        // zooms in, and a tall box on the curve that makes y the finer scale.
        const std::function<void()> zooms[] = {
            [] {},
            [&] {
                plot.ZoomIn();
                plot.ZoomIn();
            },
            [&] {
                const wxPoint at = onCurve();
                plot.ZoomToRect(wxRect(at.x - 10, at.y - 150, 20, 300));
            },
        };
        for (const auto& zoom : zooms) {
            ++rounds;
            zoom();
            plot.Refresh();
            Settle(4);
            SCOPED_TRACE(testing::Message() << "zoom " << rounds << ": scales " << plot.scaleX << ", " << plot.scaleY);
            // A place on the curve in view; the pointer 4 pixels below it,
            // then 12 pixels right of it and 12 below, where the rising
            // curve comes no nearer than 6 pixels in x or y.
            const wxPoint on = onCurve();
            if (!wxRect(0, 0, plot.scrX, plot.scrY).Deflate(20).Contains(on)) {
                ADD_FAILURE() << "the curve's point is in view: " << on.x << ", " << on.y;
                continue;
            }
            for (const int gap : {4, 12}) {
                const wxPoint pointer = on + (gap == 4 ? wxPoint(0, 4) : wxPoint(12, 12));
                d.user.MouseMove(plot.ClientToScreen(pointer));
                Settle(4);
                double x = 0, y = 0;
                if (!ReadPoint(parts.readout->GetValue(), x, y)) {
                    ADD_FAILURE() << "a readout: '" << parts.readout->GetValue() << "'";
                    continue;
                }
                const wxRealPoint under = plot.PixelToWorld(pointer);
                if (gap == 4) {
                    EXPECT_LE(std::fabs(y - Curve(x)) * std::fabs(plot.scaleY), 1.5)
                        << "snapped onto the curve: " << parts.readout->GetValue();
                    const wxPoint shown = plot.WorldToPixel(wxRealPoint(x, y));
                    EXPECT_LE(std::hypot(shown.x - pointer.x, shown.y - pointer.y), 6.5) << "the nearest curve point";
                } else {
                    EXPECT_NEAR(x, under.x, 1.5 / plot.scaleX) << "the pointer's place";
                    EXPECT_NEAR(y, under.y, 1.5 / std::fabs(plot.scaleY)) << "the pointer's place";
                }
                // The readout whole and inside the window.
                const wxRect field = parts.readout->GetScreenRect();
                EXPECT_TRUE(dialog->GetScreenRect().Contains(field));
                EXPECT_LE(parts.readout->GetTextExtent(parts.readout->GetValue()).x, field.width)
                    << "the readout is cut";
            }
            CaptureScreen().SaveFile(TestProgramFolder() + "/session_trace_zoom" + std::to_string(rounds) + ".png",
                                     wxBITMAP_TYPE_PNG);
        }
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_EQ(rounds, 3);
}

// Print Preview of a figure with a plot and a table box: no error, and the
// preview and the printout count the figure's one page.
TEST_F(OutputSession, PrintPreviewCountsTheFiguresOnePage)
{
    DrawBox("DRAW_PLOT_MODE", plotBox, "session_print_plot",
            [&](wxDialog* dialog, ModalWatch::Seen&) { return ClickOk(dialog); });
    DrawBox("DRAW_TABLE_MODE", tableBox, "session_print_table",
            [&](wxDialog* dialog, ModalWatch::Seen&) { return ClickOk(dialog); });
    ASSERT_EQ(d.All<vxPlotBox>().size(), 1u);
    ASSERT_EQ(d.All<vxTableBox>().size(), 1u);
    ASSERT_TRUE(d.Menu('f', "wxID_PREVIEW"));
    d.Pause(20);
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(w))
            frame = preview;
    ASSERT_NE(frame, nullptr) << "the preview opened";
    auto* bar = dynamic_cast<wxPreviewControlBar*>(ModalWatch::FindByClass(frame, CLASSINFO(wxPreviewControlBar)));
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* preview = bar->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 1) << "the preview's page count";
    int first = 0, last = 0, from = 0, to = 0;
    ASSERT_NE(preview->GetPrintoutForPrinting(), nullptr);
    preview->GetPrintoutForPrinting()->GetPageInfo(&first, &last, &from, &to);
    EXPECT_EQ(std::vector<int>({first, last, from, to}), std::vector<int>({1, 1, 1, 1})) << "pages printed";
    // Its page in view, over the main window.
    const wxRect at = frame->GetScreenRect();
    EXPECT_GE(at.width, 400);
    EXPECT_GE(at.height, 450) << "more than its tool bar";
    EXPECT_TRUE(at.Intersects(d.Frame().GetScreenRect())) << "over the main window";
    EXPECT_TRUE(d.Frame().GetScreenRect().Contains(Middle(at.GetTopLeft(), at.GetBottomRight())));
    CaptureScreen().SaveFile(TestProgramFolder() + "/session_print_preview.png", wxBITMAP_TYPE_PNG);
    frame->Close(true);
    d.Pause(10);
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

namespace {

// The row labels of the property grid of the Properties dialog.
std::vector<wxString> RowLabels(wxDialog* dialog)
{
    std::vector<wxString> labels;
    auto* grid = dynamic_cast<wxPropertyGrid*>(ModalWatch::FindByClass(dialog, CLASSINFO(wxPropertyGrid)));
    if (grid == nullptr)
        return labels;
    for (auto it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it)
        labels.push_back((*it)->GetLabel());
    return labels;
}

bool Lists(const std::vector<wxString>& labels, const wxString& label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

}  // namespace

// Edit > Properties of an area or perimeter measurement lists its digits
// and no "Hide Symbol" row; a distance measurement keeps its own.
TEST(PropertiesSession, AnAreaOrPerimeterListsNoHideSymbolRow)
{
    Desk d;
    vxDoc& doc = *d.Doc();
    const vxItemShared centre = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    const vxItemShared rim = doc.AddPointAtPosition(s_point(2, 1), SCReal(0.0)).lock();
    const vxItemShared circle = doc.AddCircle(centre, rim).lock();
    ASSERT_TRUE(circle);
    const vxItemWeak measures[] = {doc.AddAreaMeasure(circle, 0, nullptr, nullptr, true),
                                   doc.AddPerimeterMeasure(circle, 0, nullptr, nullptr, true),
                                   doc.AddDistanceMeasure(centre, rim, 0, nullptr, nullptr, true)};
    doc.UpdateAllViews();
    d.Pause(10);
    const char* const names[] = {"area", "perimeter", "distance"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        doc.SetItemsSelected({measures[i]}, true, true);
        d.Pause(3);
        std::vector<wxString> labels;
        {
            ModalWatch watch(std::string("session_properties_") + names[i], [&](wxDialog* dialog, ModalWatch::Seen&) {
                labels = RowLabels(dialog);
                // Every row and value shown whole.
                if (auto* grid = dynamic_cast<wxPropertyGrid*>(ModalWatch::FindByClass(dialog, CLASSINFO(wxPropertyGrid)))) {
                    const int valueWidth = grid->GetClientSize().x - grid->GetSplitterPosition();
                    int rows = 0;
                    for (auto it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it, ++rows)
                        EXPECT_LE(grid->GetTextExtent((*it)->GetValueAsString()).x, valueWidth)
                            << "the value of " << (*it)->GetLabel() << " is cut";
                    EXPECT_GE(grid->GetClientSize().y, rows * grid->GetRowHeight()) << "rows cut off";
                }
                return static_cast<int>(wxID_CANCEL);
            });
            ASSERT_TRUE(d.Menu('e', "EDIT_PROPERTIES"));
            d.Pause(10);
            EXPECT_EQ(watch.seen.size(), 1u) << "the Properties dialog";
        }
        ASSERT_FALSE(labels.empty());
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const wxString& l) { return l.StartsWith("Decimal"); }));
        EXPECT_EQ(Lists(labels, "Hide Symbol"), i == 2);
    }
}

// Export Image of a figure never saved: the file chooser starts in the
// folder the program was started in (not the program's own), the offered
// name follows the type chosen there, and OK is the export dialog's
// default.
TEST(ExportSession, ANeverSavedFigureExportsWhereTheProgramWasStarted)
{
    TempFolder started;
    Desk d({}, started.Path());
    d.Doc()->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(200, 150)), SCReal(0.0));
    d.Pause(4);
    {
        wxConfigBase* store = wxConfigBase::Get();
        ASSERT_NE(store, nullptr);
        store->Write("/ImageExport/ImageType", 0L);  // BMP last
    }
    wxString directory, offered, path, chosen;
    bool accepted = false;
    // The toolkit's file chooser runs a loop of its own: both dialogs are
    // answered through the modal-dialog hook.
    wxTEST_DIALOG(ASSERT_TRUE(d.Menu('f', "FILE_EXPORT_BITMAP")), Answer<wxFileDialog>([&](wxFileDialog* chooser) {
                      directory = chooser->GetDirectory();
                      offered = chooser->GetFilename();
                      // The user picks PNG and keeps the offered name.
                      path = wxFileName(directory, offered).GetFullPath();
                      chooser->SetPath(path);
                      for (int i = 0; i < 400 && chooser->GetPath() != path; ++i) {
                          wxTheApp->Yield(true);
                          wxMilliSleep(5);
                      }
                      chooser->SetFilterIndex(3);
                      return wxID_OK;
                  }),
                  Answer<wxDialog>([&](wxDialog* dialog) {
                      EXPECT_EQ(dialog->FindWindow(wxID_OK), dialog->GetDefaultItem()) << "Enter presses OK";
                      accepted = dialog->Validate();
                      if (auto* image = dynamic_cast<vxImageExportDialog*>(dialog))
                          chosen = image->GetPath();
                      return accepted ? wxID_OK : wxID_CANCEL;
                  }));
    for (int i = 0; i < 40 && !accepted; ++i)
        d.Pause(1);
    EXPECT_EQ(wxFileName::DirName(directory).GetFullPath(), wxFileName::DirName(started.Path()).GetFullPath());
    EXPECT_TRUE(offered.EndsWith(".bmp")) << offered;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(chosen, wxFileName(directory, wxFileName(offered).GetName() + ".png").GetFullPath())
        << "the name follows the chosen type";
}



// Enter in the Export Image dialog, pressed by the user's hand while the
// dialog is up, presses OK (not Browse): the dialog closes accepted, and the
// region the user then draws is written. A dialog that Enter does not close is cancelled after
// a few seconds and counted, so that the test fails rather than hangs.
TEST(ExportSession, EnterInTheExportImageDialogPressesOk)
{
    Desk d;
    d.Doc()->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(wxPoint(200, 150)), SCReal(0.0));
    d.Pause(4);
    FileChooserAnswer chooser(d.folder.Path());
    wxString path;
    int code = -1;
    bool closedByEnter = false;
    {
        ModalWatch watch("session_export_enter", [&](wxDialog* dialog, ModalWatch::Seen&) {
            auto* image = dynamic_cast<vxImageExportDialog*>(dialog);
            if (image == nullptr)
                return static_cast<int>(wxID_CANCEL);
            path = image->GetPath();
            dialog->Raise();
            Settle(4);
            d.user.Char(WXK_RETURN);
            for (int i = 0; i < 100 && dialog->IsModal(); ++i)
                Settle(1);
            closedByEnter = !dialog->IsModal();
            code = dialog->GetReturnCode();
            return -1;
        });
        ASSERT_TRUE(d.Menu('f', "FILE_EXPORT_BITMAP"));
        for (int i = 0; i < 60 && watch.seen.empty(); ++i)
            d.Pause(2);
        d.Pause(10);
        EXPECT_EQ(watch.stuck, 0) << "Enter left the dialog open";
        ASSERT_EQ(watch.seen.size(), 1u) << "the export dialog and nothing over it";
    }
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(chooser.answered, 1) << "Enter did not open the file chooser again";
    ASSERT_FALSE(path.empty());
    // The user draws the region to export around the point.
    d.Drag(wxPoint(150, 100), wxPoint(260, 200));
    for (int i = 0; i < 50 && !wxFileName::FileExists(path); ++i)
        d.Pause(2);
    EXPECT_TRUE(wxFileName::FileExists(path)) << path;
}
