// A drawing view's life in the test frame: its page, its select mode, its
// output pane, closing (with a mode that commits an edit) and destruction.
#include <gtest/gtest.h>

#include <memory>

#include <wx/docview.h>

#include "ViewTestSupport.h"
#include "document/vxDoc.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFramePage.h"
#include "view/core/vxOutputWindow.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

// What the user answers when asked to save: recorded, and "discard" unless
// the test refuses the close.
struct SavePrompts {
    int askedWhileModified = 0;
    bool refuse = false;
};
SavePrompts prompts;

class PromptingDoc : public vxDoc {
public:
    bool OnSaveModified() override
    {
        if (!IsModified())
            return true;
        ++prompts.askedWhileModified;
        return !prompts.refuse;
    }
    wxDECLARE_DYNAMIC_CLASS(PromptingDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(PromptingDoc, vxDoc);

// An in-place edit: popping it commits its text, which changes the figure.
class CommittingEditMode : public vxDrawView::Mode {
public:
    explicit CommittingEditMode(vxDrawView* view) : view_(view) {}
    int GetKind() override { return 16; }
    void Deactivate() override
    {
        if (view_->GetDocument() != nullptr)
            view_->GetDocument()->Modify(true);
    }

private:
    vxDrawView* view_;
};

int CountSelectModes(vxDrawView* view)
{
    int count = 0;
    while (view->GetModeCount() > 0 && view->GetCurrentModeKind() == 0) {
        ++count;
        view->PopMode();
    }
    return count;
}

TEST(DrawViewLifecycle, ANewFigureGetsASelectedPageWithTheCanvasAlone)
{
    ViewHarness harness;
    vxDoc* first = harness.NewFigure();
    vxDoc* second = harness.NewFigure();
    ASSERT_NE(second, nullptr);
    vxDrawView* view = harness.ViewOf(second);
    ASSERT_NE(view, nullptr);
    wxNotebook* notebook = harness.frame->notebook;
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPage(notebook->GetSelection()), static_cast<wxWindow*>(view->GetPage()));
    EXPECT_EQ(view->GetCanvas()->GetParent(), static_cast<wxWindow*>(view->GetPage()));
    EXPECT_EQ(view->GetCanvas()->GetName(), "panel");
    EXPECT_EQ(view->GetPage()->GetName(), "vxFramePage");
    EXPECT_FALSE(view->GetPage()->IsSplit());
    ASSERT_NE(view->GetOutputWindow(), nullptr);
    EXPECT_EQ(view->GetOutputWindow()->GetNotebook()->GetParent(), static_cast<wxWindow*>(view->GetPage()));
    EXPECT_EQ(view->GetCurrentModeKind(), 0);
    EXPECT_EQ(view->GetModeCount(), 1u);

    // Selecting the first figure's page again through the view.
    EXPECT_TRUE(harness.ViewOf(first)->SelectPageInFrame());
    EXPECT_EQ(notebook->GetPage(notebook->GetSelection()), static_cast<wxWindow*>(harness.ViewOf(first)->GetPage()));
}

TEST(DrawViewLifecycle, ThePageShowsTheFiguresTitleAndKindIcon)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    const int index = harness.frame->GetFigurePageIndex(view->GetPage());
    ASSERT_GE(index, 0);
    EXPECT_EQ(harness.frame->pageImages.at(index), 0);
    struct Case {
        std::int32_t documentMode;
        int image;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        doc->documentMode = c.documentMode;
        EXPECT_TRUE(view->SelectPageInFrame());
        EXPECT_EQ(harness.frame->pageImages.at(index), c.image) << c.documentMode;
    }
    doc->SetTitle("Triangle");
    doc->SetFilename("triangle.pen", true);
    EXPECT_EQ(harness.frame->notebook->GetPageText(index), "Triangle");
}

TEST(DrawViewLifecycle, ActivatingTwiceLeavesExactlyOneSelectMode)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    ASSERT_NE(view, nullptr);
    view->Activate(true);
    view->Activate(true);
    EXPECT_EQ(view->GetModeCount(), 1u);
    EXPECT_EQ(CountSelectModes(view), 1);
    view->Activate(true);
}

// A figure whose document asks before it closes, with an in-place edit open
// on an unchanged figure.
wxDocument* PromptingFigureWithOpenEdit(ViewHarness& harness)
{
    auto* prompting = new wxDocTemplate(harness.manager, "Prompting", "*.prm", "", "prm", "PromptingDoc",
                                        "vxDrawView", CLASSINFO(PromptingDoc), CLASSINFO(vxDrawView));
    wxDocument* doc = prompting->CreateDocument("", wxDOC_NEW);
    if (doc == nullptr)
        return nullptr;
    harness.Settle();
    doc->Modify(false);
    vxDrawView* view = harness.ViewOf(doc);
    view->PushMode(std::make_shared<CommittingEditMode>(view));
    return doc;
}

TEST(DrawViewLifecycle, ClosingAsksToSaveWhatTheOpenEditCommitted)
{
    prompts = SavePrompts{};
    ViewHarness harness;
    wxDocument* doc = PromptingFigureWithOpenEdit(harness);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(harness.manager->CloseDocument(doc));
    EXPECT_EQ(prompts.askedWhileModified, 1);
    EXPECT_EQ(harness.frame->notebook->GetPageCount(), 0u);
}

TEST(DrawViewLifecycle, ARefusedCloseKeepsThePageTheChangeAndATool)
{
    prompts = SavePrompts{};
    prompts.refuse = true;
    ViewHarness harness;
    wxDocument* doc = PromptingFigureWithOpenEdit(harness);
    ASSERT_NE(doc, nullptr);
    vxDrawView* view = harness.ViewOf(doc);
    EXPECT_FALSE(view->Close(false));
    EXPECT_EQ(prompts.askedWhileModified, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GE(harness.frame->GetFigurePageIndex(view->GetPage()), 0);
    EXPECT_NE(view->GetCanvas(), nullptr);
    EXPECT_EQ(view->GetCurrentModeKind(), 0);
    prompts.refuse = false;
}

TEST(DrawViewLifecycle, ClosingAViewWithItsOutputShownDestroysThePageOnce)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    view->ShowOutputWindow(true);
    ASSERT_TRUE(view->GetPage()->IsSplit());
    harness.Settle();
    EXPECT_TRUE(harness.manager->CloseDocument(doc, true));
    harness.Settle();
    EXPECT_EQ(harness.frame->notebook->GetPageCount(), 0u);
    EXPECT_EQ(harness.frame->notebook->GetChildren().GetCount(), 0u);
}

TEST(DrawViewLifecycle, APageDeletedBeforeItsViewIsNotDeletedAgain)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    view->ShowOutputWindow(true);
    // The frame's window tree goes first, as when the frame is destroyed.
    ASSERT_TRUE(harness.frame->notebook->DeletePage(0));
    EXPECT_EQ(view->GetPage(), nullptr);
    EXPECT_EQ(view->GetCanvas(), nullptr);
    EXPECT_EQ(view->GetTransform(), nullptr);
    view->ShowOutputWindow(false);
    view->OnUpdate(nullptr);
    EXPECT_TRUE(harness.manager->CloseDocument(doc, true));
    harness.Settle();
    EXPECT_TRUE(harness.manager->GetDocumentsVector().empty());
}

// Counts the views alive: each close must delete its view and its windows.
int liveViews = 0;
class CountedDrawView : public vxDrawView {
public:
    CountedDrawView() { ++liveViews; }
    ~CountedDrawView() override { --liveViews; }
    wxDECLARE_DYNAMIC_CLASS(CountedDrawView);
};
wxIMPLEMENT_DYNAMIC_CLASS(CountedDrawView, vxDrawView);

TEST(DrawViewLifecycle, TenOpensAndClosesLeaveNoViewAndNoPage)
{
    ViewHarness harness(CLASSINFO(CountedDrawView));
    const std::size_t childrenBefore = harness.frame->notebook->GetChildren().GetCount();
    for (int i = 0; i < 10; ++i) {
        vxDoc* doc = harness.NewFigure();
        ASSERT_NE(doc, nullptr);
        harness.ViewOf(doc)->ShowOutputWindow(i % 2 == 0);
        EXPECT_EQ(liveViews, 1);
        EXPECT_TRUE(harness.manager->CloseDocument(doc, true));
        harness.Settle();
        EXPECT_EQ(liveViews, 0);
    }
    EXPECT_EQ(harness.frame->notebook->GetPageCount(), 0u);
    EXPECT_EQ(harness.frame->notebook->GetChildren().GetCount(), childrenBefore);
    EXPECT_TRUE(harness.manager->GetDocumentsVector().empty());
}

}  // namespace
