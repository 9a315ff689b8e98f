#pragma once

// The print preview of a drawing view: whenever its zoom changes, and when
// it is destroyed, it tells the view to recompute its drawing at its next
// paint (the preview drew it for paper meanwhile). The view is reached
// through a one-operation interface that the drawing view implements; the
// preview keeps a pointer to it (not owned) and must not outlive it.
// GUI thread only.

#include <wx/print.h>

class PrintPreviewViewHook {
public:
    virtual ~PrintPreviewViewHook() = default;
    // The next paint recomputes the drawing instead of reusing it.
    virtual void SetRecomputeFlag() = 0;
};

class wxPrintPreviewEx : public wxPrintPreview {
public:
    wxPrintPreviewEx(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data,
                     PrintPreviewViewHook* view);
    wxPrintPreviewEx(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data,
                     PrintPreviewViewHook* view);
    ~wxPrintPreviewEx() override;

    void SetZoom(int percent) override;

private:
    void TellView();

    PrintPreviewViewHook* m_view;
};
