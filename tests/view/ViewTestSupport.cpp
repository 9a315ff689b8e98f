#include "ViewTestSupport.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/imaglist.h>
#include <wx/utils.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDoc.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "FakeOutputWindow.h"

TestMainFrame::TestMainFrame() : wxFrame(nullptr, wxID_ANY, "Pentaline")
{
    notebook = new wxNotebook(this, wxID_ANY);
    // A figure's and a graph's page icons, as the main frame has them.
    auto* images = new wxImageList(16, 16);
    for (const wxColour& colour : {*wxBLUE, *wxGREEN}) {
        wxImage icon(16, 16);
        icon.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
        images->Add(wxBitmap(icon));
    }
    notebook->AssignImageList(images);
}

TestMainFrame::~TestMainFrame()
{
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
}

bool TestMainFrame::AddFigurePage(wxWindow* page, const wxString& title, bool select, int imageIndex)
{
    const bool added = notebook->AddPage(page, title, select, imageIndex);
    pageImages.resize(notebook->GetPageCount(), -1);
    pageImages.back() = imageIndex;
    return added;
}

int TestMainFrame::GetFigurePageIndex(const wxWindow* page)
{
    for (std::size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (notebook->GetPage(i) == page)
            return static_cast<int>(i);
    return -1;
}

bool TestMainFrame::SelectFigurePage(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= notebook->GetPageCount())
        return false;
    notebook->SetSelection(index);
    return notebook->GetSelection() == index;
}

void TestMainFrame::SetFigurePageImage(int index, int imageIndex)
{
    if (index < 0 || static_cast<std::size_t>(index) >= pageImages.size())
        return;
    pageImages[index] = imageIndex;
}

ViewHarness::ViewHarness(wxClassInfo* viewClass, const wxSize& frameSize)
{
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    // The styles the program starts with (no grid, no page boundary).
    ResetKindDefaults();
    frame = new TestMainFrame();
    frame->SetClientSize(frameSize);
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    SetMainFrame(frame);
    manager = new wxDocManagerEx;
    wxClassInfo* view = viewClass != nullptr ? viewClass : CLASSINFO(vxDrawView);
    new wxDocTemplate(manager, "Figure", "*.xml", "", "xml", "vxDoc", "vxDrawView", CLASSINFO(vxDoc), view);
    new wxDocTemplate(manager, "Figure", "*.pen", "", "pen", "vxDoc", "vxDrawView", CLASSINFO(vxDoc), view);
    Settle();
}

ViewHarness::~ViewHarness()
{
    for (wxDocument* doc : manager->GetDocumentsVector())
        doc->Modify(false);
    manager->CloseDocuments(true);
    delete manager;
    SetMainFrame(nullptr);
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    Settle();
}

vxDoc* ViewHarness::NewFigure()
{
    auto* doc = dynamic_cast<vxDoc*>(manager->CreateDocument("", wxDOC_NEW));
    Settle();
    return doc;
}

vxDrawView* ViewHarness::ViewOf(wxDocument* doc) const
{
    return doc != nullptr ? dynamic_cast<vxDrawView*>(doc->GetFirstView()) : nullptr;
}

void ViewHarness::Settle()
{
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(10);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

wxImage ReadBackWindow(wxWindow* window)
{
    window->Refresh(false);
    window->Update();
    ViewHarness::Settle();
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxImage ReadBackCanvas(vxCanvas* canvas) { return ReadBackWindow(canvas); }

void SaveScreenshot(const wxImage& image, const std::string& name)
{
    image.SaveFile(wxString::FromUTF8(name + ".png"), wxBITMAP_TYPE_PNG);
}

namespace {

// Every view of the tests gets the fake output window.
const bool kFakeOutputWindowInstalled = [] {
    vxOutputWindow::SetMaker([](wxWindow* parent, wxWindowID, std::shared_ptr<vxItem::ItemLookup>) {
        return std::unique_ptr<vxOutputWindow>(std::make_unique<FakeOutputWindow>(parent));
    });
    return true;
}();

}  // namespace
