// The output window below a real view: tabs made while the view draws,
// closed by the user, dropped at idle time when their item goes; tab and
// item selection; scroll bars for a large result; the page's pixels.
#include <chrono>

#include <wx/aui/auibook.h>
#include <wx/splitter.h>

#include "DialogTestSupport.h"
#include "dialogs/vxOutputWindowParts.h"
#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "engine/symgeom/SymVector.h"
#include "items/UndoHarness.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxFramePage.h"

namespace {

// Three exact distances shown in the output window, and a figure point.
struct OutputFigure {
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared a = Fixed(0, 0), b = Fixed(3, 4), c = Fixed(-1, 2);
    std::vector<vxItemShared> measures;

    OutputFigure()
    {
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        settings.SetShowInOutput(true);
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}})
            measures.push_back(doc->AddDistanceMeasure(p, q, 0, nullptr, &settings, true).lock());
        doc->ClearSelection();
        WaitForResults();
        Draw();
    }
    // A point held at integer coordinates: its distances are exact numbers.
    vxItemShared Fixed(int x, int y)
    {
        const vxItemShared p = doc->AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock();
        const SymPoint at(SymScalar::ConstructInt(x), SymScalar::ConstructInt(y));
        doc->AddCoordinateConstraint(p, vxValue::ConstructExpression(SymExpression(at), 0));
        return p;
    }
    void WaitForResults()
    {
        doc->UpdateSymbolicResults(false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (const vxItemShared& m : measures) {
            vxResult result;
            m->GetResult(result);
            while (result.status != vxResultComplete && std::chrono::steady_clock::now() < until) {
                wxTheApp->ProcessPendingEvents();
                wxMilliSleep(5);
                m->GetResult(result);
            }
        }
    }
    vxNotebookOutputWindow& Window() { return dynamic_cast<vxNotebookOutputWindow&>(*view->GetOutputWindow()); }
    wxAuiNotebook& Notebook() { return *Window().GetOutputNotebook(); }
    // One drawing of the figure and the idle time after it.
    void Draw()
    {
        view->GetCanvas()->Refresh();
        view->GetCanvas()->Update();
        User::Settle(4);
        wxIdleEvent idle;
        view->ProcessEvent(idle);
        User::Settle(4);
    }
    vxOutputWindow::MeasurementPage* PageOf(const vxItemShared& item)
    {
        for (size_t i = 0; i < Notebook().GetPageCount(); ++i)
            if (auto* page = dynamic_cast<vxOutputWindow::MeasurementPage*>(Notebook().GetPage(i));
                page != nullptr && page->GetItem().lock() == item)
                return page;
        return nullptr;
    }
    bool ShowsInOutput(const vxItemShared& item)
    {
        vxResultSettings settings;
        return item->GetResultSettingsAt(settings, 0) && settings.ShowsInOutput();
    }
    // The user closes the tab (its close button does this).
    void CloseTab(size_t index)
    {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Notebook().GetId());
        event.SetSelection(static_cast<int>(index));
        event.SetEventObject(&Notebook());
        Notebook().GetEventHandler()->ProcessEvent(event);
        if (event.IsAllowed())
            Notebook().DeletePage(index);
        User::Settle(3);
    }
    bool OutputShown() { return view->GetPage()->IsSplit(); }
};

}  // namespace

TEST(OutputWindow, ThreeResultsGetThreeTabsAndTheOutputAreaOpens)
{
    OutputFigure f;
    ASSERT_EQ(f.Notebook().GetPageCount(), 3u);
    EXPECT_TRUE(f.OutputShown());
    for (const vxItemShared& m : f.measures)
        EXPECT_NE(f.PageOf(m), nullptr);
    // No tab became current by being added: nothing was selected.
    EXPECT_TRUE(f.doc->GetSelectionCount() == 0);
    f.view->GetPage()->SetSashPosition(f.view->GetPage()->GetSize().y - 140);
    f.Draw();
    SaveDialogPicture(*f.harness.frame, "output_window_three_results");
    // The tab picture shows the output name: ink on white.
    const wxImageList* images = dynamic_cast<wxAuiNotebookEx&>(f.Notebook()).GetPageImages();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 3);
    const wxImage tab = images->GetBitmap(0).ConvertToImage();
    int ink = 0;
    for (int y = 0; y < tab.GetHeight(); ++y)
        for (int x = 0; x < tab.GetWidth(); ++x)
            ink += tab.GetRed(x, y) < 128;
    EXPECT_GT(ink, 5) << "the output name is drawn into the tab picture";
}

TEST(OutputWindow, ClosingATabTurnsTheSettingOffUntilItIsTurnedOnAgain)
{
    OutputFigure f;
    const vxItemShared closed = dynamic_cast<vxOutputWindow::MeasurementPage&>(*f.Notebook().GetPage(0)).GetItem().lock();
    ASSERT_TRUE(closed);
    f.CloseTab(0);
    EXPECT_FALSE(f.ShowsInOutput(closed));
    EXPECT_EQ(f.Notebook().GetPageCount(), 2u);
    f.Draw();
    EXPECT_EQ(f.Notebook().GetPageCount(), 2u) << "the next drawing does not bring it back";
    EXPECT_EQ(f.PageOf(closed), nullptr);
    vxResultSettings settings;
    ASSERT_TRUE(closed->GetResultSettingsAt(settings, 0));
    settings.SetShowInOutput(true);
    closed->SetResultSettingsAt(settings, 0);
    f.Draw();
    EXPECT_EQ(f.Notebook().GetPageCount(), 3u) << "turned on again, it comes back at the next drawing";
    EXPECT_NE(f.PageOf(closed), nullptr);
    // Closing every tab hides the output area.
    while (f.Notebook().GetPageCount() > 0)
        f.CloseTab(0);
    EXPECT_FALSE(f.OutputShown());
}

TEST(OutputWindow, DeletingAnItemRemovesItsTabAtIdleTimeAndTheLastHidesTheArea)
{
    OutputFigure f;
    ASSERT_TRUE(f.OutputShown());
    for (size_t k = 0; k < f.measures.size(); ++k) {
        SCOPED_TRACE(k);
        SelectOnly(*f.doc, {f.measures[k]});
        f.doc->DeleteSelection();
        f.measures[k].reset();
        f.Draw();
        EXPECT_EQ(f.Notebook().GetPageCount(), 2u - k);
    }
    EXPECT_TRUE(f.Window().IsEmpty());
    EXPECT_FALSE(f.OutputShown()) << "the empty output area is hidden";
}

TEST(OutputWindow, TabsAndItemsSelectEachOther)
{
    OutputFigure f;
    // Choosing a tab selects its item (and only it).
    for (const size_t tab : {size_t(2), size_t(0)}) {
        auto& page = dynamic_cast<vxOutputWindow::MeasurementPage&>(*f.Notebook().GetPage(tab));
        f.Notebook().SetSelection(tab);
        User::Settle(3);
        const vxItemShared item = page.GetItem().lock();
        EXPECT_TRUE(item->IsSelected()) << tab;
        EXPECT_EQ(f.doc->GetSelectionCount(), 1) << tab;
    }
    // A click on the page of an item not selected selects it.
    f.doc->ClearSelection();
    f.Notebook().SetSelection(1);
    f.doc->ClearSelection();
    User::Settle(3);
    auto* page = dynamic_cast<vxOutputWindow::MeasurementPage*>(f.Notebook().GetPage(1));
    User().Click(page);
    EXPECT_TRUE(page->GetItem().lock()->IsSelected());
    // A new tab is made current only when its item is selected.
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.SetShowInOutput(true);
    f.doc->ClearSelection();
    f.Notebook().SetSelection(0);
    const vxItemShared d = f.Fixed(5, 1);
    const vxItemShared unselected = f.doc->AddDistanceMeasure(f.a, d, 0, nullptr, &settings, true).lock();
    f.doc->ClearSelection();
    f.Draw();
    ASSERT_NE(f.PageOf(unselected), nullptr);
    EXPECT_EQ(f.Notebook().GetSelection(), 0);
    const vxItemShared selected = f.doc->AddDistanceMeasure(f.c, d, 0, nullptr, &settings, true).lock();
    SelectOnly(*f.doc, {selected});
    f.Draw();
    ASSERT_NE(f.PageOf(selected), nullptr);
    EXPECT_TRUE(selected->IsSelected());
    EXPECT_EQ(f.Notebook().GetPage(f.Notebook().GetSelection()), f.PageOf(selected))
        << f.Notebook().GetSelection() << " of " << f.Notebook().GetPageCount();
}

// The page's pixels: ink only inside the measured box of the result, and
// scroll bars once the result is larger than the page.
TEST(OutputWindow, APageDrawsItsResultInsideTheMeasuredBoxAndScrollsALargeOne)
{
    OutputFigure f;
    f.view->GetPage()->SetSashPosition(f.view->GetPage()->GetSize().y - 160);
    f.Draw();
    auto* page = dynamic_cast<vxOutputWindow::MeasurementPage*>(f.Notebook().GetCurrentPage());
    ASSERT_NE(page, nullptr);
    const wxRect extent = page->GetExtent();
    ASSERT_GT(extent.width, 4);
    ASSERT_GT(extent.height, 4);
    const wxImage seen = ReadBackWindow(page);
    ASSERT_TRUE(seen.IsOk());
    int inside = 0, outside = 0;
    for (int y = 0; y < seen.GetHeight(); ++y)
        for (int x = 0; x < seen.GetWidth(); ++x) {
            const bool ink = seen.GetRed(x, y) < 160 || seen.GetGreen(x, y) < 160 || seen.GetBlue(x, y) < 160;
            if (ink)
                ++(extent.Contains(x, y) ? inside : outside);
        }
    SavePicture(seen, "output_page");
    EXPECT_GT(inside, 10) << "the result is drawn";
    EXPECT_EQ(outside, 0) << "and nothing beyond its box";
    auto scrolls = [page] { return page->GetScrollRange(wxVERTICAL) > page->GetScrollThumb(wxVERTICAL); };
    EXPECT_FALSE(scrolls());
    // A result larger than its page scrolls: set in a large font, on a
    // page lower than it.
    const vxItemShared item = page->GetItem().lock();
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetTextFont(wxFontInfo(60));
    item->SetDisplayProperties(style);
    f.view->GetPage()->SetSashPosition(f.view->GetPage()->GetSize().y - 100);
    f.Draw();
    const wxRect large = page->GetExtent();
    page->Refresh();
    page->Update();
    User::Settle(4);
    ASSERT_LT(page->GetClientSize().y + 20, large.height);
    EXPECT_EQ(page->GetVirtualSize().y, large.height);
    EXPECT_TRUE(scrolls()) << page->GetScrollRange(wxVERTICAL) << " " << page->GetScrollThumb(wxVERTICAL) << " client "
                           << page->GetClientSize().y << " virtual " << page->GetVirtualSize().y;
}
