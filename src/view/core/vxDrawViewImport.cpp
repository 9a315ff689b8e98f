// Bringing a gallery figure into the open one, scaled to fit the canvas and
// centred, as one undo step; the gallery's dialogs; the rectangle a picture
// of the figure covers.
#include <algorithm>
#include <memory>
#include <string>

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "items/vxViewTransform.h"
#include "view/core/vxAdjustVisitors.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxGalleryDialogs.h"

namespace {

// The figure fills at most this share of the canvas in each direction.
constexpr double kImportFitShare = 0.9;
// A picture of the figure reaches this share of its width beyond it.
constexpr double kExportMarginShare = 0.1;

// The text as the UTF-16 little-endian bytes the figure reader takes.
std::string Utf16LittleEndian(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

wxPoint CentrePixel(const wxRect& r) { return wxPoint((2 * r.x + r.width - 1) / 2, (2 * r.y + r.height - 1) / 2); }

// The gallery's browser for the view: pick mode off, the local gallery on;
// null while no gallery is registered.
std::unique_ptr<vxGalleryBrowser> MakeBrowser(vxDrawView* view)
{
    const vxGalleryDialogs& dialogs = GetGalleryDialogs();
    return dialogs.makeBrowser ? dialogs.makeBrowser(view, false, false) : nullptr;
}

}  // namespace


void vxDrawView::OnImportFigure(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    std::unique_ptr<vxGalleryBrowser> dialog = MakeBrowser(this);
    if (!dialog || !dialog->Run())
        return;
    vxDocUndo undo(doc, _("Import Figure"));
    if (!PasteImportedFigure(dialog->GetFigurePath())) {
        undo.MarkForRollback();
        return;
    }
    dialog->ResetLabelLocations();
    if (!doc->GetDocumentSaved())
        doc->SetFilename(dialog->GetFigureFileName(), false);
    doc->Modify(true);
    undo.Commit();
}

bool vxDrawView::PasteImportedFigure(const wxString& path)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return false;
    vxDocUndo undo(doc, _("Import Figure"));
    std::u16string text;
    wxString error;
    const std::size_t limit = importByteLimit != 0 ? importByteLimit : vxDoc::kMaxFigureFileBytes;
    if (!vxDoc::ReadFigureFile(path, vxDoc::IsCompressedFileName(path), text, error, limit)) {
        undo.MarkForRollback();
        ShowPasteError(error);
        return false;
    }
    SelectPastedItemsVisitor visitor;
    visitor.phase = 0;
    doc->WalkItems(visitor, 0);
    doc->ClearSelection();
    const std::string bytes = Utf16LittleEndian(text);
    wxString message;
    if (!vxDocIO::PasteBytes(*doc, bytes.data(), bytes.size(), message, true)) {
        undo.MarkForRollback();
        ShowPasteError(message.empty() ? _("Parse error") : message);
        return false;
    }
    visitor.phase = 1;
    doc->WalkItems(visitor, 0);

    vxViewTransform* transform = GetTransform();
    if (transform != nullptr && canvas != nullptr) {
        RecordFigureShapes();
        wxRect extent = GetSelectionDeviceExtent();
        const wxSize client = canvas->GetClientSize();
        const wxRect area(0, 0, client.x, client.y);
        const int fitWidth = static_cast<int>(kImportFitShare * area.width);
        const int fitHeight = static_cast<int>(kImportFitShare * area.height);
        if (extent.width != 0 && extent.height != 0) {
            const double factor = std::min(static_cast<double>(fitWidth) / extent.width,
                                           static_cast<double>(fitHeight) / extent.height);
            doc->ScaleSelection(SCReal(factor));
            RecordFigureShapes();
            extent = GetSelectionDeviceExtent();

        }
        const s_point target = transform->DeviceToLogical(CentrePixel(area));
        const s_point centre = transform->WorldToLogical(transform->DeviceToWorld(CentrePixel(extent)));
        const s_vector logical(SCReal(target.x.value - centre.x.value), SCReal(target.y.value - centre.y.value));
        const s_vector world = transform->LogicalVectorToWorld(logical);
        const s_point origin(SCReal(0.0), SCReal(0.0));
        doc->DragSelection(origin, s_point(world.x, world.y), origin, s_point(logical.x, logical.y));
    }
    visitor.phase = 3;
    doc->WalkItems(visitor, 0);
    doc->SelectionChanged();
    undo.Commit();
    // The imported results came stale (their stored formulas name the
    // parameters of the figure they came from): they are worked out in
    // this figure now, as a paste's are.
    doc->UpdateSymbolicResults(false);
    return true;
}

wxRect vxDrawView::GetFigureExportRect()
{
    const wxSize client = canvas != nullptr ? canvas->GetClientSize() : wxSize(0, 0);
    const wxRect area(0, 0, client.x, client.y);
    wxRect extent = GetVisibleItemsDeviceExtent();
    if (extent.width == 0 || extent == area)
        return extent.width == 0 ? area : extent;
    if (!area.Contains(extent))
        extent = extent.Intersect(area);
    const int margin = static_cast<int>(kExportMarginShare * extent.width);
    extent.Inflate(margin, margin);
    return extent;
}

void vxDrawView::OnSaveFigureToGallery(wxCommandEvent&)
{
    const vxGalleryDialogs& dialogs = GetGalleryDialogs();
    if (dialogs.saveFigure)
        dialogs.saveFigure(*this);
}

void vxDrawView::OnTestLoadFigure(wxCommandEvent&)
{
    if (std::unique_ptr<vxGalleryBrowser> dialog = MakeBrowser(this))
        dialog->Run();
}

void vxDrawView::OnTestLoadFigureOnline(wxCommandEvent&)
{
    if (std::unique_ptr<vxGalleryBrowser> dialog = MakeBrowser(this)) {
        dialog->UseOnlineLibrary();
        dialog->Run();
    }
}
