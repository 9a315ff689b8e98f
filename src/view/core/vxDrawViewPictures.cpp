// Pictures of the figure for the clipboard and for the gallery: the whole
// drawing, a region and the selection as an enhanced metafile and a bitmap
// in a composite data object, and the EPS, EMF and bitmap files of the
// figure that the gallery keeps beside it.
//
// GTK has no metafile clipboard format: the metafile is offered under the
// registered format "image/emf" (programs that do not know it take the
// bitmap, which GTK offers as PNG).
#include <algorithm>
#include <map>
#include <memory>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "document/vxDoc.h"
#include "items/vxResizeableBox.h"
#include "items/vxViewTransform.h"
#include "platform/EmfWriterDC.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxClipboardPictures.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxImageExport.h"
#include "view/export/vxVectorExport.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectMode.h"

wxDataFormat MakeMetafileDataFormat() { return wxDataFormat(wxString("image/emf")); }

namespace {

// The selection's pictures cover its extent and this share more, about its
// centre.
constexpr double kSelectionPictureGrowth = 1.1;

// The metafile of the canvas region, added to the composite as the
// preferred format; nothing when it could not be made.
void AddRegionMetafile(vxCanvas& canvas, const wxRect& r, wxDataObjectComposite& composite)
{
    const std::unique_ptr<EmfMetafile> metafile = DrawRegionMetafile(canvas, r);
    if (!metafile || metafile->GetBytes().empty())
        return;
    auto* data = new wxCustomDataObject(MakeMetafileDataFormat());
    data->SetData(metafile->GetBytes().size(), metafile->GetBytes().data());
    composite.Add(data, true);
}

// Runs the body with the clipboard open and a fresh composite, which goes
// to the clipboard afterwards when it holds anything.
template <class Body>
void PutPicturesOnClipboard(Body body)
{
    if (!wxTheClipboard->Open())
        return;
    auto composite = std::make_unique<wxDataObjectComposite>();
    body(*composite);
    if (composite->GetFormatCount() > 0)
        wxTheClipboard->SetData(composite.release());
    wxTheClipboard->Close();
}

// The rectangle grown about its centre by the factor in both directions.
wxRect GrownAboutCentre(const wxRect& r, double factor)
{
    const int width = static_cast<int>(r.width * factor), height = static_cast<int>(r.height * factor);
    return wxRect(r.x - (width - r.width) / 2, r.y - (height - r.height) / 2, width, height);
}

// Whether the view has drawn itself: its first drawing sets up the view
// (and ends the undo history of opening the figure), which a picture must
// not do in its place.
bool HasBeenDrawn(const vxViewTransform* transform) { return transform != nullptr && transform->IsResolutionSet(); }

} // namespace

// ---- clipboard pictures ----------------------------------------------------------------

void vxDrawView::AddCanvasPictures(wxDataObjectComposite* composite)
{
    if (canvas == nullptr || composite == nullptr || !HasBeenDrawn(GetTransform()))
        return;
    const CanvasFreezeGuard freeze(canvas);
    const wxSize size = canvas->GetSize();
    AddRegionMetafile(*canvas, wxRect(0, 0, size.x, size.y), *composite);
    ExportImage(wxString(), ScreenExportDpi(), kImageTypeClipboard, composite, wxRect());
}

void vxDrawView::AddRegionPictures(const wxRect& r, wxDataObjectComposite* composite)
{
    if (canvas == nullptr || composite == nullptr || !HasBeenDrawn(GetTransform()) || r.width <= 0 || r.height <= 0)
        return;
    AddRegionMetafile(*canvas, r, *composite);
    ExportImage(wxString(), ScreenExportDpi(), kImageTypeClipboard, composite, r);
}

void vxDrawView::CopyRegionToClipboard(const wxRect& r)
{
    const CanvasFreezeGuard freeze(canvas);
    PutPicturesOnClipboard([&](wxDataObjectComposite& composite) { AddRegionPictures(r, &composite); });
}

void vxDrawView::OnCopyDrawing(wxCommandEvent&)
{
    const CanvasFreezeGuard freeze(canvas);
    PutPicturesOnClipboard([&](wxDataObjectComposite& composite) { AddCanvasPictures(&composite); });
}

void vxDrawView::AddSelectionPictures(wxDataObjectComposite* composite)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || composite == nullptr)
        return;
    const ModeShared remembered = GetCurrentMode();
    if (doc->GetSelectionCount() == 0) {
        // An empty mode on top draws no overlay; popping it brings the
        // remembered mode back (it never left the stack).
        PushMode(nullptr);
        AddCanvasPictures(composite);
        PopMode();
        return;
    }
    const bool wasModified = doc->IsModified();
    // Hook into the select mode: whether its last overlay marked system variables.
    auto* selectMode = dynamic_cast<SelectMode*>(remembered.get());
    const bool overlayDrawn = selectMode != nullptr && selectMode->variablesDrawn;
    // The boxes are pictured without their frames and handles.
    vxItemWeakList selected;
    doc->GetSelection(selected);
    std::map<std::shared_ptr<vxResizeableBox>, bool> frames;
    for (const vxItemWeak& weak : selected)
        if (auto box = std::dynamic_pointer_cast<vxResizeableBox>(weak.lock())) {
            frames.emplace(box, box->IsFrameShown());
            box->SetFrameShown(false);
        }
    const wxRect region = GrownAboutCentre(GetSelectionDeviceExtent(), kSelectionPictureGrowth);
    PushMode(nullptr);
    const bool wasSelectedOnly = selectedOnly;
    selectedOnly = true;
    AddRegionPictures(region, composite);
    selectedOnly = wasSelectedOnly;
    PopMode();
    for (const auto& [box, shown] : frames)
        box->SetFrameShown(shown);
    if (overlayDrawn)
        selectMode->OnSelectionCleared();
    // Only a flag that changed is set back: setting it notes a change of the
    // contents, which an open step would then take back.
    if (doc->IsModified() != wasModified)
        doc->Modify(wasModified);
}

// ---- pictures of the figure for the gallery ----------------------------------------------

bool vxDrawView::ExportFigureEPS(const wxString& path) { return ExportEPS(path, GetFigureExportRect()); }

bool vxDrawView::ExportFigureEMF(const wxString& path) { return ExportEMF(path, GetFigureExportRect()); }

bool vxDrawView::ExportVisibleAreaImage(const wxString& path, int width, int height, int imageType)
{
    const vxViewTransform* transform = GetTransform();
    if (transform == nullptr || canvas == nullptr)
        return false;
    // The canvas window in millimetres, between its corner pixels.
    const wxRect window = canvas->GetRect();
    const s_point first = transform->DeviceToLogical(window.GetTopLeft());
    const s_point last = transform->DeviceToLogical(window.GetBottomRight());
    const double logicalWidth = last.x.value - first.x.value, logicalHeight = last.y.value - first.y.value;
    if (!(logicalWidth > 0) || !(logicalHeight > 0) || width <= 0 || height <= 0)
        return false;
    // The resolution at which the visible area becomes at most width x height pixels.
    const double dpi = std::min(width * 25.4 / logicalWidth, height * 25.4 / logicalHeight);
    if (!(dpi >= 1))
        return false;
    return ExportImage(path, static_cast<int>(dpi), imageType, nullptr, wxRect());
}
