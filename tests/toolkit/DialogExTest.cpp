#include <gtest/gtest.h>

#include <memory>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "toolkit/SettingsStore.h"
#include "toolkit/wxConfigEx.h"
#include "toolkit/wxDialogEx.h"
#include "toolkit/wxDocManagerEx.h"
#include "ToolkitTestSupport.h"
#include "WindowsTestSupport.h"

namespace {

TEST(DialogExPlacement, StoredPlacementRoundTripsAndOffScreenPositionOnlyShows)
{
    TempFolder folder;
    StoreOnFile store(folder.File("settings.ini"));
    auto* dialog = new wxDialogEx(nullptr, wxID_ANY, "Placement", wxPoint(40, 50), wxSize(200, 100));

    // No stored placement: false, not moved, not shown.
    EXPECT_FALSE(dialog->RestorePlacement("/Dialogs/Test"));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetPosition(), wxPoint(40, 50));

    // Written in one run, read back from a fresh store on the same file.
    GetSettingsStore(false)->SetPath("/Dialogs/Test");
    GetSettingsStore(false)->Write("X", 120L);
    GetSettingsStore(false)->Write("Y", 130L);
    GetSettingsStore(false)->Write("Show", false);
    store.Reopen();
    EXPECT_TRUE(dialog->RestorePlacement("/Dialogs/Test"));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(120, 130));
    EXPECT_FALSE(dialog->IsShown());

    // Wholly off screen: the position is kept, "Show" is applied.
    GetSettingsStore(false)->SetPath("/Dialogs/Far");
    GetSettingsStore(false)->Write("X", 100000L);
    GetSettingsStore(false)->Write("Y", 100000L);
    GetSettingsStore(false)->Write("Show", true);
    EXPECT_TRUE(dialog->RestorePlacement("/Dialogs/Far"));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(120, 130));
    EXPECT_TRUE(dialog->IsShown());

    // Saving writes what is shown and where.
    dialog->SavePlacement("/Dialogs/Saved");
    store.Reopen();
    long x = 0;
    long y = 0;
    bool shown = false;
    GetSettingsStore(false)->SetPath("/Dialogs/Saved");
    EXPECT_TRUE(GetSettingsStore(false)->Read("X", &x));
    EXPECT_TRUE(GetSettingsStore(false)->Read("Y", &y));
    EXPECT_TRUE(GetSettingsStore(false)->Read("Show", &shown));
    EXPECT_EQ(wxPoint(static_cast<int>(x), static_cast<int>(y)), dialog->GetPosition());
    EXPECT_TRUE(shown);
    dialog->Destroy();
}

// Counts what the walk visits, by kind.
class CountingVisitor : public wxDialogExVisitor {
public:
    void VisitSizer(wxSizer*) override { ++sizers; }
    void VisitControl(wxControl*) override { ++controls; }
    void Visit(wxBoxSizer*) override { ++boxSizers; }
    void Visit(wxStaticBoxSizer*) override { ++staticBoxSizers; }
    void Visit(wxButton*) override { ++buttons; }
    void Visit(wxStaticText*) override { ++labels; }
    int sizers = 0, controls = 0, boxSizers = 0, staticBoxSizers = 0, buttons = 0, labels = 0;
};

TEST(DialogExSizerSearch, FindsTheHoldingSizer)
{
    auto* dialog = new wxDialogEx(nullptr, wxID_ANY, "Sizers");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxStaticBoxSizer(wxHORIZONTAL, dialog, "Box");
    top->Add(new wxStaticText(dialog, 101, "Direct"));
    top->Add(inner);
    inner->Add(new wxButton(inner->GetStaticBox(), 102, "Inner"));
    dialog->SetSizer(top);

    EXPECT_EQ(FindSizerParent(dialog, 101), top);
    EXPECT_EQ(FindSizerParent(dialog, 102), inner);
    EXPECT_EQ(FindSizerParent(dialog, 999), nullptr);

    CountingVisitor counting;
    EXPECT_TRUE(dialog->Accept(counting));
    EXPECT_EQ(counting.sizers, 2);
    EXPECT_EQ(counting.boxSizers, 2);  // a static box sizer is visited as a box sizer
    EXPECT_EQ(counting.staticBoxSizers, 0);
    EXPECT_EQ(counting.buttons, 1);
    EXPECT_EQ(counting.labels, 1);
    dialog->Destroy();
}

class PlainDocument : public wxDocument {
public:
    bool OnNewDocument() override { return true; }
    wxDECLARE_DYNAMIC_CLASS(PlainDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainDocument, wxDocument);

// A drawing view as the manager sees it.
class FakeDrawingView : public wxView, public DrawingViewInterface {
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override { ++updates; }
    void SelectPageInMainFrame() override { ++selections; }
    int selections = 0;
    int updates = 0;
    wxDECLARE_DYNAMIC_CLASS(FakeDrawingView);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeDrawingView, wxView);

TEST(DocManagerEx, WorkspaceFlagTemplatesAndDrawingViews)
{
    wxDocManagerEx manager;
    new wxDocTemplate(&manager, "Figure", "*.fig", "", "fig", "Figure", "Figure View", CLASSINFO(PlainDocument),
                      CLASSINFO(FakeDrawingView));
    new wxDocTemplate(&manager, "Workspace", "*.wsp", "", "wsp", "Workspace", "Workspace View",
                      CLASSINFO(PlainDocument), nullptr);

    EXPECT_TRUE(manager.HideTemplateForPath("a.wsp"));
    EXPECT_FALSE(manager.FindTemplateForPath("a.wsp")->IsVisible());
    EXPECT_TRUE(manager.ShowTemplateForPath("a.wsp"));
    EXPECT_TRUE(manager.FindTemplateForPath("a.wsp")->IsVisible());
    EXPECT_FALSE(manager.HideTemplateForPath("a.unknown"));

    wxDocument* first = manager.CreateDocument("one.fig", wxDOC_NEW | wxDOC_SILENT);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.lastCreated, first);
    auto* view = dynamic_cast<FakeDrawingView*>(first->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->selections, 1);
    EXPECT_GE(view->updates, 1);
    EXPECT_EQ(manager.GetCurrentView(), view);
    ASSERT_NE(manager.CreateDocument("two.fig", wxDOC_NEW | wxDOC_SILENT), nullptr);

    // Two unmodified documents keep a flag set earlier (as by a save-as).
    manager.workspaceChanged = true;
    manager.RefreshWorkspaceChanged();
    EXPECT_TRUE(manager.workspaceChanged);
    manager.workspaceChanged = false;
    manager.RefreshWorkspaceChanged();
    EXPECT_FALSE(manager.workspaceChanged);
    first->Modify(true);
    manager.RefreshWorkspaceChanged();
    EXPECT_TRUE(manager.workspaceChanged);
    first->Modify(false);

    // After closing both the flag clears.
    EXPECT_TRUE(manager.CloseDocuments(true));
    manager.RefreshWorkspaceChanged();
    EXPECT_FALSE(manager.workspaceChanged);
}

}  // namespace
