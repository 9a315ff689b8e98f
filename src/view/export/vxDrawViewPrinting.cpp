// The view's printed page and its three printing commands: page setup,
// print and print preview.
#include "view/export/vxDrawViewPrintout.h"

#include <memory>

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include "document/vxDoc.h"
#include "toolkit/PageSetup.h"
#include "toolkit/WindowFit.h"
#include "toolkit/wxGCDCEx.h"
#include "toolkit/wxPrintPreviewEx.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxFrameInterface.h"

// ---- the printout -----------------------------------------------------------------

vxDrawView::Printout::Printout(vxDrawView* view, const wxString& title, int renderMode)
    : wxPrintout(title), view(view), renderMode(renderMode)
{
}

vxDrawView::Printout::~Printout() = default;

void vxDrawView::Printout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

double vxDrawView::Printout::PageRatio() const
{
    int printerX = 0, printerY = 0, screenX = 0, screenY = 0, pageW = 0, pageH = 0, dcW = 0, dcH = 0;
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    GetPageSizePixels(&pageW, &pageH);
    GetDC()->GetSize(&dcW, &dcH);
    if (screenX <= 0 || pageW <= 0)
        return 1;
    const float scale = static_cast<float>(printerX) / static_cast<float>(screenX);
    return static_cast<float>(dcW) / static_cast<float>(pageW) * scale;
}

bool vxDrawView::Printout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || view == nullptr)
        return true;
    const double ratio = PageRatio();
    switch (renderMode) {
    case 0:
        if (auto* memory = wxDynamicCast(dc, wxMemoryDC)) {
            // The preview's bitmap, anti-aliased; bitmaps go to it directly.
            wxGCDCEx smooth(*memory);
            smooth.SetTargetDC(memory);
            view->DrawFigureForPrint(smooth, ratio, *this);
        } else {
            view->DrawFigureForPrint(*dc, ratio, *this);
        }
        break;
    case 1: {
        int w = 0, h = 0;
        GetPageSizePixels(&w, &h);
        if (w <= 0 || h <= 0)
            break;
        wxBitmap page(w, h, wxBITMAP_SCREEN_DEPTH);
        {
            wxMemoryDC memory(page);
            wxGCDC graphics(memory);
            graphics.SetBackground(*wxWHITE_BRUSH);
            graphics.Clear();
            view->DrawFigureForPrint(graphics, ratio, *this);
        }
        dc->DrawBitmap(page, 0, 0, false);
        break;
    }
    default:
        if (auto* printer = wxDynamicCast(dc, wxPrinterDC)) {
            // The printer's own context draws an ellipse one unit smaller and
            // its centre truncated, a unit of the screen's pixels off at
            // printer scale: point markers would miss their points. A
            // graphics context on the printer draws shapes where they are,
            // as the picture export does, still as shapes on the page.
            wxGCDCEx exact(*printer);
            view->DrawFigureForPrint(exact, ratio, *this);
        } else {
            view->DrawFigureForPrint(*dc, ratio, *this);
        }
        break;
    }
    return true;
}

wxPrintout* vxDrawView::CreatePrintout(int mode)
{
    vxDoc* doc = GetDoc();
    return new Printout(this, doc != nullptr ? doc->GetFilename() : wxString(), mode == -1 ? 2 : mode);
}

// ---- the commands ------------------------------------------------------------------

void vxDrawView::OnPrintSetup(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    wxPageSetupDialogDataEx copy = doc->GetPageSetupData();
    vxFrameInterface* frame = GetFrame();
    wxPageSetupDialogEx dialog(frame != nullptr ? dynamic_cast<wxFrame*>(frame->GetFrameWindow()) : nullptr, &copy);
    if (dialog.ShowModal() != wxID_OK)
        return;
    doc->Modify(true);
    doc->GetPageSetupData() = dialog.GetPageSetupDialogDataEx();
    doc->UpdateAllViews();
}

void vxDrawView::OnPrint(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    const int mode = GetTransparencyMode(*doc);
    const wxPageSetupDialogDataEx setup = doc->GetPageSetupData();
    wxPrintDialogData data(setup.GetPrintData());
    wxPrinter printer(&data);
    const std::unique_ptr<wxPrintout> printout(CreatePrintout(mode));
    if (!printer.Print(canvas, printout.get(), true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox(wxGetTranslation("Printing error"), wxGetTranslation("Printing"), wxOK, nullptr);
}


void vxDrawView::OnPrintPreview(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    gridTileStale = true;
    const wxPageSetupDialogDataEx setup = doc->GetPageSetupData();
    wxPrintDialogData data(setup.GetPrintData());
    const int mode = GetTransparencyMode(*doc);
    // The preview owns both printouts; the frame owns the preview.
    auto* preview = new wxPrintPreviewEx(CreatePrintout(0), CreatePrintout(mode), &data, this);
    auto* frame = new wxPreviewFrame(preview, canvas, wxGetTranslation("Print Preview"), wxPoint(100, 100),
                                     wxSize(600, 650), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Initialize();
    // At its full size (its page shown, not only its tool bar, which laying
    // out can shrink a frame shown the first time to), over the main window.
    FitAndPlace(*frame, false, frame->FromDIP(wxSize(600, 650)));
    frame->SetMinSize(frame->GetSize() / 2);
    frame->Show(true);
    gridTileStale = true;
}
