// The vector picture exports of the view: EPS and EMF of a region the user
// draws, SVG of the whole canvas. Each is drawn by the screen's own
// routine and reaches its path only complete: the drawing goes to a scratch
// file (or memory), whose bytes then replace the target through
// WriteFileSafely, so a failed export leaves an existing file as it was.
#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcsvg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "platform/EmfWriterDC.h"
#include "toolkit/PageSetup.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/wxPostScriptDCEx.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxExportRegionModes.h"
#include "view/export/vxImageExport.h"
#include "view/export/vxVectorExport.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

bool ReportFailure(const wxString& path, const wxString& reason)
{
    ReportExportError(wxString::Format(wxGetTranslation("The file \"%s\" could not be written.\n%s"), path, reason));
    return false;
}

// The texts of one export command, untranslated.
struct VectorExportTexts {
    const char* warning;
    const char* title;
    const char* wildcard;
};

const VectorExportTexts kEpsTexts = {
    "Semi-transparent objects or images with transparent backgrounds may not appear correctly when exported to EPS.",
    "Export EPS file", "EPS files (*.eps)|*.eps"};
const VectorExportTexts kEmfTexts = {
    "Semi-transparent objects or images with transparent backgrounds may not appear correctly when exported to EMF.",
    "Export EMF file", "Windows metafiles (*.emf)|*.emf"};

// The chosen path, or empty when the dialog is cancelled; the dialog starts
// at the figure's folder and name.
wxString AskForPath(const vxDrawView& view, wxWindow* parent, const char* title, const char* wildcard,
                    const wxString& extension)
{
    const wxFileName start(view.GetExportStartPath(extension));
    wxFileDialog dialog(parent, wxGetTranslation(title), start.GetPath(), start.GetFullName(), wxGetTranslation(wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    vxDrawView::RememberExportFolder(dialog.GetPath());
    return dialog.GetPath();
}

// The toolkit's SVG context asserts on the null pens and brushes the item
// images leave set after drawing, which it then writes as no paint anyway.
// While an SVG is drawn those assertions are dropped; any other goes on to
// the handler that was installed.
class NullStyleAssertFilter {
public:
    NullStyleAssertFilter() { previous_ = wxSetAssertHandler(&Filter); }
    ~NullStyleAssertFilter() { wxSetAssertHandler(previous_); }
    NullStyleAssertFilter(const NullStyleAssertFilter&) = delete;
    NullStyleAssertFilter& operator=(const NullStyleAssertFilter&) = delete;

private:
    static void Filter(const wxString& file, int line, const wxString& function, const wxString& condition,
                       const wxString& message)
    {
        const bool nullStyle = condition.Contains("IsOk()") && (file.EndsWith("brush.cpp") || file.EndsWith("pen.cpp"));
        if (!nullStyle && previous_ != nullptr)
            previous_(file, line, function, condition, message);
    }
    static inline wxAssertHandler_t previous_ = nullptr;
};

}  // namespace

// ---- what the writers share -----------------------------------------------------

EpsBoundingBox ComputeEpsBoundingBox(const wxSize& deviceSize, const wxSize& deviceSizeMM, const wxSize& paperMM,
                                     const wxSize& canvas, const wxRect& r)
{
    EpsBoundingBox box;
    if (deviceSizeMM.x <= 0 || deviceSizeMM.y <= 0 || canvas.x <= 0 || canvas.y <= 0)
        return box;
    // The canvas as shown fitted onto the paper, keeping its proportions.
    const double dw = deviceSize.x, dh = deviceSize.y, mw = deviceSizeMM.x, mh = deviceSizeMM.y;
    box.scale = std::min(dh / mh * paperMM.y / canvas.y, dw / mw * paperMM.x / canvas.x);
    const double s = box.scale;
    box.x0 = static_cast<int>(s * r.x);
    box.y0 = static_cast<int>(dh - (r.y + r.height - 1) * s);
    box.x1 = box.x0 + static_cast<int>(s * r.width) - 1;
    box.y1 = box.y0 + static_cast<int>(s * r.height) - 1;
    box.valid = true;
    return box;
}

bool WriteThroughScratchFile(const wxString& path, const std::function<bool(const wxString&)>& render,
                             wxString& error)
{
    const wxString scratch = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/pentaline-export");
    if (scratch.empty()) {
        error = wxGetTranslation("No temporary file could be made.");
        return false;
    }
    bool ok = render(scratch);
    if (!ok)
        error = wxGetTranslation("The picture could not be drawn.");
    else
        ok = WriteFileSafely(
            path,
            [&](wxOutputStream& out) {
                wxFileInputStream in(scratch);
                if (!in.IsOk())
                    return false;
                out.Write(in);
                return in.GetLastError() == wxSTREAM_EOF || in.IsOk();
            },
            error);
    wxRemoveFile(scratch);
    return ok;
}

// ---- EPS ------------------------------------------------------------------------

bool vxDrawView::ExportEPS(const wxString& path, const wxRect& r)
{
    const CanvasFreezeGuard freeze(canvas);
    if (canvas == nullptr || GetDoc() == nullptr)
        return false;
    const wxSize canvasSize = canvas->GetClientSize();
    const wxPageSetupDialogDataEx setup;
    wxString error;
    const bool ok = WriteThroughScratchFile(
        path,
        [&](const wxString& scratch) {
            wxPrintData data = setup.GetPrintData();
            data.SetPrintMode(wxPRINT_MODE_FILE);
            data.SetFilename(scratch);
            wxPostScriptDCEx dc(data);
            // The figure is laid out in screen pixels: its text is sized at
            // the screen's resolution too, or labels shrink against the lines.
            const wxSize screenPpi = wxClientDC(canvas).GetPPI();
            dc.SetFontResolution(screenPpi.y > 0 ? screenPpi.y : 96);
            wxString title = "Pentaline EPS Exported File...";
            const wxSize paper = setup.GetPaperSize();
            if (paper.x != -1 && paper.y != -1) {
                const EpsBoundingBox box = ComputeEpsBoundingBox(dc.GetSize(), dc.GetSizeMM(), paper, canvasSize, r);
                if (box.valid) {
                    dc.SetUserScale(box.scale, box.scale);
                    // The context writes the title's "%%" lines into its header.
                    title += wxString::Format("\n%%%%BoundingBox: %d %d %d %d", box.x0, box.y0, box.x1, box.y1);
                }
            }
            dc.StartDoc(title);
            const bool usable = dc.IsOk();
            if (usable) {
                const std::shared_ptr<ktDC> context = canvas->MakeDC(&dc, false, false);
                context->SetViewServices(this);
                context->visibleRect = r;
                context->PushClip(r);
                DrawFigure(*context);
            }
            dc.EndDoc();
            return usable;
        },
        error);
    return ok || ReportFailure(path, error);
}

// ---- EMF ------------------------------------------------------------------------

std::unique_ptr<EmfMetafile> DrawRegionMetafile(vxCanvas& canvas, const wxRect& r)
{
    const wxSize ppi = wxClientDC(&canvas).GetPPI();
    EmfWriterDC dc(r.width, r.height, wxString(), ppi.x > 0 ? ppi.x : 96);
    // The region's top-left pixel at the picture's origin.
    dc.SetDeviceOrigin(-r.x, -r.y);
    canvas.Draw(dc, false, false);
    return dc.Close();
}

bool vxDrawView::ExportEMF(const wxString& path, const wxRect& r)
{
    const CanvasFreezeGuard freeze(canvas);
    if (canvas == nullptr || GetDoc() == nullptr)
        return false;
    const std::unique_ptr<EmfMetafile> file = DrawRegionMetafile(*canvas, r);
    wxString error;
    const bool ok = file && WriteFileSafely(
                                path,
                                [&](wxOutputStream& out) {
                                    const auto& bytes = file->GetBytes();
                                    out.Write(bytes.data(), bytes.size());
                                    return out.LastWrite() == bytes.size();
                                },
                                error);
    return ok || ReportFailure(path, error);
}

// ---- SVG ------------------------------------------------------------------------

bool vxDrawView::ExportSVG(const wxString& path)
{
    if (canvas == nullptr || GetDoc() == nullptr)
        return false;
    const wxSize size = canvas->GetClientSize();
    wxString error;
    const bool ok = WriteThroughScratchFile(
        path,
        [&](const wxString& scratch) {
            const NullStyleAssertFilter filter;
            // Destroying the context completes the file.
            wxSVGFileDC dc(scratch, size.x, size.y, 72, GetDoc()->GetUserReadableName());
            canvas->Draw(dc, false, false);
            return dc.IsOk();
        },
        error);
    return ok || ReportFailure(path, error);
}

// ---- the commands ---------------------------------------------------------------

namespace {

void StartVectorExport(vxDrawView& view, const VectorExportTexts& texts, bool eps)
{
    vxDoc* doc = view.GetDoc();
    if (doc == nullptr)
        return;
    if (vxDrawView::GetTransparencyMode(*doc) == 1 &&
        wxMessageBox(wxGetTranslation(texts.warning), wxGetTranslation("Export Warning"),
                     wxOK | wxCANCEL | wxICON_EXCLAMATION, nullptr) != wxOK)
        return;
    const wxString path = AskForPath(view, view.GetCanvas(), texts.title, texts.wildcard, eps ? "eps" : "emf");
    if (path.empty())
        return;
    if (eps)
        view.PushMode(std::make_shared<vxDrawView::EPSExportMode>(&view, path));
    else
        view.PushMode(std::make_shared<vxDrawView::EMFExportMode>(&view, path));
}

}  // namespace

void vxDrawView::OnExportEPS(wxCommandEvent&) { StartVectorExport(*this, kEpsTexts, true); }

void vxDrawView::OnExportEMF(wxCommandEvent&) { StartVectorExport(*this, kEmfTexts, false); }

void vxDrawView::OnExportSVG(wxCommandEvent&)
{
    const CanvasFreezeGuard freeze(canvas);
    if (GetDoc() == nullptr)
        return;
    const wxString path = AskForPath(*this, canvas, "Export SVG file", "SVG files (*.svg)|*.svg", "svg");
    if (!path.empty())
        ExportSVG(path);
}
