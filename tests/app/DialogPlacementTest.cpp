// Every dialog and tool window the menus open, opened by its menu command
// in the running program: it lies over the main window, on the screen, and
// shows its contents whole (each control at least its best size, each row
// and value of a property grid, each page entry's title). Each one is
// screenshot beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "ModalWatch.h"
#include "PlotFigure.h"
#include "items/vxPlotBox.h"
#include "toolkit/wxOutbar.h"

namespace {

// A longer list of rows scrolls.
constexpr int kShortList = 16;

// Windows whose best size is the whole of what they scroll over.
bool Scrolls(wxWindow* w)
{
    return dynamic_cast<wxPropertyGrid*>(w) != nullptr || dynamic_cast<wxGrid*>(w) != nullptr ||
           dynamic_cast<wxListBox*>(w) != nullptr || dynamic_cast<wxListCtrl*>(w) != nullptr ||
           dynamic_cast<wxTreeCtrl*>(w) != nullptr || dynamic_cast<wxScrolledWindow*>(w) != nullptr ||
           (dynamic_cast<wxTextCtrl*>(w) != nullptr && w->HasFlag(wxTE_MULTILINE));
}

// What of the window's contents is cut, one line each.
void FindCut(wxWindow* window, std::vector<std::string>& cut)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxString what = child->GetClassInfo()->GetClassName() + wxString(" '") +
                              (child->GetLabel().empty() ? child->GetName() : child->GetLabel()) + "'";
        if (auto* grid = dynamic_cast<wxPropertyGrid*>(child)) {
            const int splitter = grid->GetSplitterPosition();
            const wxSize client = grid->GetClientSize();
            int rows = 0;
            for (auto it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it, ++rows) {
                const wxPGProperty* row = *it;
                if (row->IsCategory())
                    continue;
                // The label column leaves room for the row's indent.
                if (grid->GetTextExtent(row->GetLabel()).x > splitter - grid->FromDIP(12) * ((int)row->GetDepth()))
                    cut.push_back("the label of row '" + row->GetLabel().ToStdString() + "'");
                if (grid->GetTextExtent(row->GetValueAsString()).x > client.x - splitter - grid->FromDIP(8))
                    cut.push_back("the value of row '" + row->GetLabel().ToStdString() + "': " +
                                  row->GetValueAsString().ToStdString());
            }
            // A short list shows whole; a long one scrolls.
            if (rows <= kShortList && rows * grid->GetRowHeight() > client.y)
                cut.push_back("rows below the grid's edge (" + std::to_string(rows) + " rows of " +
                              std::to_string(grid->GetRowHeight()) + " in " + std::to_string(client.y) + ")");
            continue;
        }
        if (auto* entry = dynamic_cast<wxOutBarItem*>(child)) {
            wxClientDC dc(entry);
            dc.SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
            // Whole, with a little room either side inside the column.
            const int shown = std::min(entry->GetClientSize().x, entry->GetParent()->GetClientSize().x);
            if (dc.GetTextExtent(entry->GetItemLabel()).x + 4 > shown)
                cut.push_back("the page entry '" + entry->GetItemLabel().ToStdString() + "'");
        }
        if (dynamic_cast<wxControl*>(child) != nullptr && !Scrolls(child)) {
            const wxSize best = child->GetBestSize();
            const wxSize size = child->GetSize();
            if (best.x > size.x + 1 || best.y > size.y + 1)
                cut.push_back(what.ToStdString() + " at " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                              ", best " + std::to_string(best.x) + " x " + std::to_string(best.y));
        }
        FindCut(child, cut);
    }
}

// What is wrong with where the window lies and what it shows.
std::vector<std::string> Faults(wxTopLevelWindow* window, wxWindow* frame)
{
    std::vector<std::string> faults;
    const wxRect at = window->GetScreenRect();
    const wxRect over = frame->GetScreenRect();
    const int display = wxDisplay::GetFromWindow(frame);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    // Centred over the main window, moved only as far as the screen's edges
    // ask (give or take the toolkit growing it a little once shown).
    wxRect expected = wxRect(at.GetSize()).CentreIn(over);
    expected.x = std::clamp(expected.x, screen.x, std::max(screen.x, screen.GetRight() - at.width + 1));
    expected.y = std::clamp(expected.y, screen.y, std::max(screen.y, screen.GetBottom() - at.height + 1));
    if (std::abs(at.x - expected.x) > 30 || std::abs(at.y - expected.y) > 30)
        faults.push_back("not over the main window: at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                         " for " + std::to_string(expected.x) + ", " + std::to_string(expected.y));
    if (!screen.Contains(at))
        faults.push_back("not on the screen");
    FindCut(window, faults);
    return faults;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The main window moved off the screen's corner and larger than the
// dialogs, so that a dialog at the corner or centred on the screen is not
// over it by chance.
void PlaceFrame(Desk& d)
{
    d.Frame().SetSize(wxRect(260, 180, 900, 700));
    d.Pause(10);
}

struct Opened {
    const char* name;
    int menu;
    const char* command;
    // The figure and selection the command needs.
    std::function<void(Desk&)> prepare;
};

void TwoPointsSelected(Desk& d)
{
    vxDoc& doc = *d.Doc();
    const vxItemWeak a = doc.AddPointAtPosition(s_point(-1, 0), SCReal(0.0));
    const vxItemWeak b = doc.AddPointAtPosition(s_point(2, 1), SCReal(0.0));
    doc.UpdateAllViews();
    d.Pause(4);
    doc.SetItemsSelected({a, b}, true, true);
    d.Pause(4);
}

void APoint(Desk& d)
{
    d.Doc()->AddPointAtPosition(s_point(1, 1), SCReal(0.0));
    d.Doc()->UpdateAllViews();
    d.Pause(4);
}

// A copy of the gallery installed beside the program as the user's gallery,
// and a point to save to it.
void AGallery(Desk& d)
{
    const wxString copy = wxFileName(d.folder.Path(), "FigureGallery.db").GetFullPath();
    ASSERT_TRUE(wxCopyFile(PL_INSTALLED_GALLERY, copy));
    wxConfigBase* store = wxConfigBase::Get();
    ASSERT_NE(store, nullptr);
    store->Write("/Settings/LocalGalleryFile", copy);
    store->Flush();
    APoint(d);
}

}  // namespace

// Each dialog the menus open lies over the main window and shows its
// contents whole, the first time after start as well as the next.
TEST(DialogPlacement, EveryMenuDialogLiesOverTheMainWindowAndShowsItsContents)
{
    const Opened table[] = {
        {"settings", 'e', "EDIT_SETTINGS", nullptr},
        {"gallery", 'f', "FILE_LOAD_FIGURE_FROM_DB", AGallery},
        {"save_to_gallery", 'f', "FILE_SAVE_FIGURE_TO_DB", AGallery},
        {"spring", 'm', "MECHANICS_SPRING", TwoPointsSelected},
        {"spring_damper_actuator", 'm', "MECHANICS_SPRING_DAMPER_ACTUATOR", TwoPointsSelected},
        {"properties", 'e', "EDIT_PROPERTIES", TwoPointsSelected},
        {"export_image", 'f', "FILE_EXPORT_BITMAP", APoint},
        {"export_html", 'f', "FILE_EXPORT_HTML", APoint},
        {"export_lua", 'f', "FILE_EXPORT_LUA", APoint},
        {"about", 'h', "HELP_ABOUT", nullptr},
    };
    for (const Opened& row : table) {
        SCOPED_TRACE(row.name);
        Desk d;
        PlaceFrame(d);
        if (row.prepare)
            row.prepare(d);
        FileChooserAnswer chooser(d.folder.Path());
        std::vector<std::string> faults;
        int shown = 0;
        {
            ModalWatch watch(std::string("placement_") + row.name, [&](wxDialog* dialog, ModalWatch::Seen&) {
                if (++shown > 1)
                    return static_cast<int>(wxID_CANCEL);
                faults = Faults(dialog, &d.Frame());
                // Each page of a dialog with a column of pages, chosen by a click.
                if (auto* pages = dynamic_cast<wxOutbarDialog*>(dialog))
                    for (int page = 0; page < pages->GetPageCount(); ++page) {
                        auto* entry = pages->GetColumn()->FindWindow(wxOutbarDialog::kFirstEntryId + page);
                        if (entry == nullptr)
                            continue;
                        d.user.MouseMove(entry->ClientToScreen(wxPoint(entry->GetClientSize().x / 2, 20)));
                        Settle(2);
                        d.user.MouseClick();
                        Settle(4);
                        EXPECT_EQ(pages->GetCurrentPage(), page);
                        CaptureScreen().SaveFile(TestProgramFolder() + "/placement_" + row.name + "_page" +
                                                     std::to_string(page) + ".png",
                                                 wxBITMAP_TYPE_PNG);
                        for (const std::string& fault : Faults(dialog, &d.Frame()))
                            faults.push_back("page " + std::to_string(page) + ": " + fault);
                    }
                return static_cast<int>(wxID_CANCEL);
            });
            ASSERT_TRUE(d.Menu(row.menu, row.command));
            for (int i = 0; i < 40 && shown == 0; ++i)
                d.Pause(2);
            d.Pause(6);
            EXPECT_EQ(watch.stuck, 0);
        }
        EXPECT_GE(shown, 1) << "a dialog opened";
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

// The plot window opened by a double click on a plot box, the first time
// after start and again (where it was left).
TEST(DialogPlacement, ThePlotWindowOpensOverTheMainWindowThenWhereItWasLeft)
{
    Desk d;
    PlaceFrame(d);
    vxDoc& doc = *d.Doc();
    ASSERT_TRUE(AddPlotFigure(doc));
    doc.UpdateAllViews();
    d.Pause(10);
    const wxRect box(40, 60, 200, 160);
    ASSERT_TRUE(d.Menu('d', "DRAW_PLOT_MODE"));
    {
        ModalWatch watch("placement_create_plot", [&](wxDialog* dialog, ModalWatch::Seen&) {
            const std::vector<std::string> faults = Faults(dialog, &d.Frame());
            EXPECT_TRUE(faults.empty()) << "Create Plot:" << Joined(faults);
            return static_cast<int>(wxID_OK);
        });
        d.Drag(box.GetTopLeft(), box.GetBottomRight());
        d.Pause(10);
    }
    ASSERT_EQ(d.All<vxPlotBox>().size(), 1u);
    d.ClickTool("EDIT_SELECT_MODE");
    wxRect first, second, left;
    const wxPoint moved(40, 50);
    for (wxRect* seen : {&first, &second}) {
        ModalWatch watch(seen == &first ? "placement_plot_window_1" : "placement_plot_window_2",
                         [&](wxDialog* dialog, ModalWatch::Seen&) {
                             *seen = dialog->GetScreenRect();
                             if (seen == &first) {
                                 const std::vector<std::string> faults = Faults(dialog, &d.Frame());
                                 EXPECT_TRUE(faults.empty()) << "the plot window:" << Joined(faults);
                                 // The user moves it away before closing it.
                                 dialog->Move(dialog->GetPosition() - moved);
                                 Settle(6);
                                 left = dialog->GetScreenRect();
                             }
                             return static_cast<int>(wxID_CANCEL);
                         });
        d.MoveTo(Middle(box.GetTopLeft(), box.GetBottomRight()));
        d.user.MouseDblClick();
        d.Pause(20);
        EXPECT_EQ(watch.stuck, 0);
    }
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NE(left.GetPosition(), first.GetPosition()) << "the user moved it";
    // Where it was left (not where it first opened, 40 and 50 pixels away);
    // within a title bar's height, which the toolkit counts in once a window
    // manager has run on the display.
    EXPECT_NEAR(second.x, left.x, 25) << "where it was left; size " << second.width << " x " << second.height;
    EXPECT_NEAR(second.y, left.y, 25) << "where it was left; size " << second.width << " x " << second.height;
}
