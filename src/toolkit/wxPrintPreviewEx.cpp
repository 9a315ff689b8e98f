/*
 * Passes zoom changes and destruction through TellView, which flags the view hook if one was
 * given; both constructors only store the hook.
 */
#include "toolkit/wxPrintPreviewEx.h"

wxPrintPreviewEx::wxPrintPreviewEx(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data,
                                   PrintPreviewViewHook* view)
    : wxPrintPreview(printout, printoutForPrinting, data), m_view(view)
{
}

wxPrintPreviewEx::wxPrintPreviewEx(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data,
                                   PrintPreviewViewHook* view)
    : wxPrintPreview(printout, printoutForPrinting, data), m_view(view)
{
}

wxPrintPreviewEx::~wxPrintPreviewEx() { TellView(); }

void wxPrintPreviewEx::SetZoom(int percent)
{
    // The view is flagged first, before the base class acts on the new zoom.
    TellView();
    wxPrintPreview::SetZoom(percent);
}

void wxPrintPreviewEx::TellView()
{
    if (m_view != nullptr)
        m_view->SetRecomputeFlag();
}
