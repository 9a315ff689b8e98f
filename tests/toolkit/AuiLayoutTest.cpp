#include <gtest/gtest.h>


#include <wx/aui/tabart.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>

#include "toolkit/wxAuiManagerEx.h"
#include <wx/aui/dockart.h>
#include "ToolkitTestSupport.h"
#include "WindowsTestSupport.h"

namespace {

TEST(PerspectiveStore, NamesAreTrimmedAndStoredLayoutsWinOverBuiltIns)
{
    TempFolder folder;
    StoreOnFile store(folder.File("settings.ini"));
    PerspectiveStore layouts;

    EXPECT_EQ(layouts.CountSaved(), 2);
    EXPECT_TRUE(layouts.SaveNamed("  Mine  ", "layout2|mine|"));
    EXPECT_FALSE(layouts.SaveNamed("   ", "layout2|x|"));
    EXPECT_FALSE(layouts.SaveNamed("Empty", ""));
    EXPECT_TRUE(layouts.SaveCurrent("layout2|current|"));
    EXPECT_FALSE(layouts.SaveCurrent(""));

    // Written in one run, read back from a fresh store on the same file.
    store.Reopen();
    EXPECT_EQ(layouts.LoadNamed("Mine "), "layout2|mine|");
    EXPECT_EQ(layouts.LoadCurrent(), "layout2|current|");
    GetSettingsStore(false)->SetPath("/Perspectives/Saved3");
    EXPECT_TRUE(GetSettingsStore(false)->HasEntry("Mine"));

    EXPECT_TRUE(layouts.LoadNamed("Dynamic Geometry").StartsWith("layout2|name=Main Toolbar;"));
    EXPECT_EQ(layouts.LoadNamed(" Dynamic Geometry"), "");
    EXPECT_EQ(layouts.LoadNamed("Nothing"), "");

    EXPECT_TRUE(layouts.SaveNamed("Dynamic Geometry", "layout2|own|"));
    EXPECT_EQ(layouts.LoadNamed("Dynamic Geometry"), "layout2|own|");
    wxArrayString names;
    layouts.ListSaved(names);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Dynamic Geometry");
    EXPECT_EQ(names[1], "Dynamic Geometry");
    EXPECT_EQ(names[2], "Geometry Publishing");
    EXPECT_EQ(names[3], "Mine");
    EXPECT_EQ(layouts.CountSaved(), 4);

    EXPECT_TRUE(layouts.DeleteNamed(" Mine"));
    EXPECT_FALSE(layouts.DeleteNamed(""));
    EXPECT_EQ(layouts.LoadNamed("Mine"), "");
    EXPECT_EQ(layouts.CountSaved(), 3);
}

TEST(PerspectiveStore, WithoutStoreOnlyBuiltIns)
{
    delete SetSettingsStore(nullptr);
    PerspectiveStore layouts;
    EXPECT_EQ(layouts.CountSaved(), 2);
    EXPECT_FALSE(layouts.SaveNamed("Mine", "layout2|"));
    wxArrayString names;
    layouts.ListSaved(names);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(layouts.LoadNamed("Geometry Publishing"), "");
}

// A frame with the panes the built-in layouts name.
class PanesFrame {
public:
    PanesFrame() : frame(new wxFrame(nullptr, wxID_ANY, "Panes", wxPoint(0, 0), wxSize(900, 700))), manager(frame)
    {
        int id = 500;
        for (const char* name : {"Main Toolbar", "FrameNotebook", "Draw", "Constrain (Input)", "Annotate", "Construct",
                                 "Calculate (Output)", "Symbols", "Annotation Symbols", "Variables"}) {
            auto* panel = new wxPanel(frame, id++, wxDefaultPosition, wxSize(100, 50));
            wxAuiPaneInfo info;
            info.Name(name).Caption("x").Left();
            if (wxString(name) == "FrameNotebook")
                info.CenterPane();
            manager.AddPane(panel, info);
        }
        manager.Update();
    }
    ~PanesFrame()
    {
        manager.UnInit();
        frame->Destroy();
    }
    wxFrame* frame;
    wxAuiManagerEx manager;
};

TEST(AuiManagerEx, BuiltInLayoutsLoadAndPanesAreFound)
{
    PanesFrame panes;
    for (const char* name : {"Dynamic Geometry", "Geometry Publishing"}) {
        const wxString layout = PerspectiveStore::BuiltInLayout(name);
        EXPECT_TRUE(panes.manager.LoadPerspectiveTranslated(layout, true)) << name;
        // The toolkit writes the same layout back.
        EXPECT_EQ(panes.manager.SavePerspective(), layout) << name;
    }
    EXPECT_FALSE(panes.manager.FindPaneByName("Calculate (Output)").IsShown());
    EXPECT_EQ(panes.manager.FindPaneByName("Symbols").floating_pos, wxPoint(971, 451));
    EXPECT_EQ(panes.manager.FindPaneByName("Draw").caption, "Draw");
    EXPECT_FALSE(panes.manager.FindPaneByName("draw").IsOk());
    EXPECT_EQ(panes.manager.GetPaneByWindowId(502).name, "Draw");
    EXPECT_FALSE(panes.manager.GetPaneByWindowId(999).IsOk());
}

TEST(AuiManagerEx, PanesBelowTheFrameFloatDownItsLeftEdge)
{
    // A tall top pane pushes the three bottom rows below the short frame.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Float", wxPoint(30, 40), wxSize(300, 150));
    frame->Show();
    wxAuiManagerEx manager(frame);
    manager.AddPane(new wxPanel(frame, 599), wxAuiPaneInfo().Name("top").Top().MinSize(100, 200));
    for (int row = 0; row < 3; ++row)
        manager.AddPane(new wxPanel(frame, 600 + row),
                        wxAuiPaneInfo().Name(wxString::Format("p%d", row)).Bottom().Row(row).MinSize(100, 60));
    manager.AddPane(new wxPanel(frame, 610), wxAuiPaneInfo().Name("hidden").Bottom().Hide());
    manager.Update();
    Settle();
    const wxRect screen = frame->GetScreenRect();
    for (int row = 0; row < 3; ++row)
        ASSERT_FALSE(frame->FindWindow(600 + row)->GetScreenRect().Intersects(screen)) << row;
    manager.FloatPanesOutsideFrame();
    wxAuiDockArt* art = manager.GetArtProvider();
    const int step = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    for (int row = 0; row < 3; ++row) {
        const wxAuiPaneInfo& pane = manager.FindPaneByName(wxString::Format("p%d", row));
        EXPECT_TRUE(pane.IsFloating()) << row;
        EXPECT_EQ(pane.floating_pos, wxPoint(screen.x, screen.y + row * step)) << row;
    }
    EXPECT_FALSE(manager.FindPaneByName("top").IsFloating());
    EXPECT_FALSE(manager.FindPaneByName("hidden").IsFloating());
    manager.UnInit();
    frame->Destroy();
    Settle();
}

// The tab strip of a notebook.
wxAuiTabCtrl* TabStrip(wxAuiNotebook* notebook)
{
    for (wxWindow* child : notebook->GetChildren())
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child))
            return tabs;
    return nullptr;
}

// A point of the strip where the tab of `page` is, or where its close button is.
bool FindPoint(wxAuiTabCtrl* tabs, wxWindow* page, bool closeButton, wxPoint* found)
{
    const wxSize size = tabs->GetClientSize();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            wxWindow* hit = nullptr;
            wxAuiTabContainerButton* button = nullptr;
            if (closeButton) {
                if (tabs->ButtonHitTest(x, y, &button) && button->id == wxAUI_BUTTON_CLOSE) {
                    *found = wxPoint(x, y);
                    return true;
                }
            } else if (tabs->TabHitTest(x, y, &hit) && hit == page && !tabs->ButtonHitTest(x, y, &button)) {
                *found = wxPoint(x, y);
                return true;
            }
        }
    return false;
}

TEST(AuiNotebookEx, LockedNotebookRefusesCloseAndTabClicks)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Book", wxPoint(0, 0), wxSize(500, 300));
    auto* book = new wxAuiNotebookEx(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 300),
                                     wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(16, 16));
    book->AssignImageList(images);
    auto* first = new wxPanel(book);
    auto* second = new wxPanel(book);
    EXPECT_TRUE(book->AddPageWithImage(first, "First", true, 0));
    EXPECT_TRUE(book->AddPageWithImage(second, "Second", false, 7));  // out of range: no picture
    EXPECT_TRUE(book->GetPageBitmap(0).IsOk());
    EXPECT_FALSE(book->GetPageBitmap(1).IsOk());
    EXPECT_FALSE(book->SetPageImage(2, 0));
    EXPECT_FALSE(book->SetPageImage(1, 1));
    EXPECT_TRUE(book->SetPageImage(1, 0));
    frame->Show();
    Settle();

    wxAuiTabCtrl* tabs = TabStrip(book);
    ASSERT_NE(tabs, nullptr);
    wxPoint tab;
    wxPoint close;
    ASSERT_TRUE(FindPoint(tabs, second, false, &tab));
    ASSERT_TRUE(FindPoint(tabs, first, true, &close));

    book->locked = true;
    SendMouse(tabs, wxEVT_LEFT_DOWN, tab.x, tab.y);
    SendMouse(tabs, wxEVT_LEFT_UP, tab.x, tab.y);
    Settle();
    EXPECT_EQ(book->GetSelection(), 0);
    SendMouse(tabs, wxEVT_LEFT_DOWN, close.x, close.y);
    SendMouse(tabs, wxEVT_LEFT_UP, close.x, close.y);
    Settle();
    EXPECT_EQ(book->GetPageCount(), 2u);

    book->locked = false;
    SendMouse(tabs, wxEVT_LEFT_DOWN, tab.x, tab.y);
    SendMouse(tabs, wxEVT_LEFT_UP, tab.x, tab.y);
    Settle();
    EXPECT_EQ(book->GetSelection(), 1);
    frame->Destroy();
    Settle();
}

}  // namespace
