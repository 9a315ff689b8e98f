// The clipboard and deletion commands of the view: delete, copy, cut and
// paste (figure data or a picture), undo, select all and clear selection,
// and the copy of a result as text. The active mode is offered each command
// first (an editor has its own meaning for them); the view acts on the
// document only when the mode does not take it.
#include <zlib.h>

#include <memory>

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "items/vxAttachedItem.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxResizeableBox.h"
#include "items/vxViewTransform.h"
#include "view/core/vxAdjustVisitors.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDataObjectFactory.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxResultTexts.h"
#include "view/core/vxFrameInterface.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectMode.h"

namespace {

// The offset of each repeated paste onto the figure it came from, in pixels.
constexpr int kPasteStepPixels = 20;

// A picture keeps its size unless it is wider or taller than this share of
// the canvas; it is then shrunk to this share.
constexpr int kPictureSharePercent = 90;

using ModeCommand = bool (vxDrawView::Mode::*)(wxCommandEvent&);

// The clipboard opened for one command and closed after it. (The toolkit's
// locker asks only whether the clipboard is open, which it also is while
// someone else holds it.)
class ClipboardSession {
public:
    ClipboardSession() : open_(wxTheClipboard->Open()) {}
    ~ClipboardSession()
    {
        if (open_)
            wxTheClipboard->Close();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// Whether the active mode took the command (the view then does nothing).
bool ModeTakes(vxDrawView& view, ModeCommand command, wxCommandEvent& event)
{
    const vxDrawView::ModeShared mode = view.GetCurrentMode();
    return mode && ((*mode).*command)(event);
}

// Offers the command to the active mode; when the mode does not take it,
// runs the body with the document while the clipboard is open.
template <class Body>
void RunWithClipboard(vxDrawView& view, ModeCommand command, wxCommandEvent& event, Body body)
{
    if (ModeTakes(view, command, event))
        return;
    vxDoc* doc = view.GetDoc();
    if (doc == nullptr)
        return;
    ClipboardSession clipboard;
    if (clipboard)
        body(*doc);
}

} // namespace

// ---- shared by the commands --------------------------------------------------------

wxString vxDrawView::CannotCarryMessage()
{
    return wxGetTranslation("The clipboard cannot carry the selected results without the items they are computed "
                            "from: select those items too.");
}

void vxDrawView::ShowClipboardNote(const wxString& caption, const wxString& message)
{
    vxFrameInterface* frame = GetFrame();
    wxMessageDialog box(frame != nullptr ? frame->GetFrameWindow() : nullptr, message, caption,
                        wxOK | wxCENTRE | wxICON_INFORMATION);
    box.ShowModal();
}

void vxDrawView::ShowPasteError(const wxString& message)
{
    vxFrameInterface* frame = GetFrame();
    wxMessageDialog box(frame != nullptr ? frame->GetFrameWindow() : nullptr, message,
                        wxGetTranslation("Paste Error"), wxOK | wxCENTRE | wxICON_ERROR);
    box.ShowModal();
}

wxSize vxDrawView::PictureSizeForCanvas(const wxSize& picture, const wxSize& canvas)
{
    long w = picture.x, h = picture.y;
    const long cw = canvas.x, ch = canvas.y;
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
        return picture;
    bool changed = false;
    // Compared in integers: w > 0.9 cw exactly when 10 w > 9 cw.
    if (w * 100 > kPictureSharePercent * cw) {
        h = h * cw / w;
        w = cw;
        changed = true;
    }
    if (h * 100 > kPictureSharePercent * ch) {
        w = w * ch / h;
        h = ch;
        changed = true;
    }
    if (changed) {
        w = w * kPictureSharePercent / 100;
        h = h * kPictureSharePercent / 100;
    }
    return wxSize(static_cast<int>(w), static_cast<int>(h));
}

// ---- delete, copy, cut ---------------------------------------------------------------

void vxDrawView::OnEditDelete(wxCommandEvent& event)
{
    if (ModeTakes(*this, &Mode::Delete, event))
        return;
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    doc->DeleteSelection();
    if (const ModeShared mode = GetCurrentMode())
        mode->OnSelectionCleared();
}

namespace {

// The copy itself, with the clipboard open: the selection (or the whole
// figure) as figure XML, a single item's text, and pictures.
void CopySelection(vxDrawView& view, vxDoc& document)
{
    vxDoc* doc = &document;
    // Never committed: copying records no step.
    vxDocUndo scope(doc, "dummy");
    const std::size_t count = doc->GetSelectionCount();
    std::unique_ptr<wxDataObject> xml;
    if (count == 0) {
        // Nothing selected copies the whole figure, and leaves it as it was.
        const bool modified = doc->IsModified();
        doc->SelectAll();
        xml.reset(vxDataObjectFactory::MakeXmlDataObject(*doc));
        doc->ClearSelection();
        doc->Modify(modified);
    } else {
        xml.reset(vxDataObjectFactory::MakeXmlDataObject(*doc));
    }
    std::unique_ptr<wxDataObject> text;
    if (count == 1) {
        text.reset(vxDataObjectFactory::MakeResultTextDataObject(*doc, 0));
        if (!text)
            text.reset(vxDataObjectFactory::MakeItemTextDataObject(*doc));
    }
    std::unique_ptr<wxDataObjectSimple> metafile(vxDataObjectFactory::MakeMetafileDataObject(*doc));
    std::unique_ptr<wxDataObjectSimple> bitmap(vxDataObjectFactory::MakeBitmapDataObject(*doc));
    auto composite = std::make_unique<wxDataObjectComposite>();
    bool any = false;
    for (std::unique_ptr<wxDataObject>* part : {&xml, &text}) {
        auto* simple = dynamic_cast<wxDataObjectSimple*>(part->get());
        // A writer that failed leaves figure data without bytes: not offered.
        if (simple != nullptr && simple->GetDataSize() > 0) {
            part->release();
            composite->Add(simple, !any);
            any = true;
        }
    }
    // Without both pictures of a single result, the selection as drawn.
    const bool bothPictures = bitmap && metafile;
    for (std::unique_ptr<wxDataObjectSimple>* part : {&bitmap, &metafile})
        if (*part) {
            composite->Add(part->release(), !any);
            any = true;
        }
    if (!bothPictures) {
        view.AddSelectionPictures(composite.get());
        any = composite->GetFormatCount() > 0;
    }
    if (any)
        wxTheClipboard->SetData(composite.release());
}

} // namespace

void vxDrawView::OnCopy(wxCommandEvent& event)
{
    RunWithClipboard(*this, &Mode::Copy, event, [this](vxDoc& document) { CopySelection(*this, document); });
}

void vxDrawView::OnCut(wxCommandEvent& event)
{
    if (ModeTakes(*this, &Mode::Cut, event))
        return;
    vxDoc* doc = GetDoc();
    if (doc == nullptr || doc->GetSelectionCount() == 0)
        return;
    vxDocUndo scope(doc, wxGetTranslation("Cut"));
    // What the clipboard's figure cannot carry (a result without the items
    // it is computed from) is not cut: it would be lost.
    vxItemWeakList leftOut;
    {
        // The items go only once the clipboard holds them: a cut whose copy
        // failed would lose them.
        ClipboardSession clipboard;
        if (!clipboard)
            return;
        std::unique_ptr<wxCustomDataObject> xml(vxDataObjectFactory::MakeXmlDataObject(*doc, &leftOut));
        if (xml && leftOut.size() == doc->GetSelectionCount()) {
            ShowClipboardNote(wxGetTranslation("Cut"), CannotCarryMessage());
            return;
        }
        // Without figure data on the clipboard the items stay.
        if (!xml || xml->GetSize() == 0 || !wxTheClipboard->SetData(xml.get()))
            return;
        xml.release();
    }
    if (!leftOut.empty()) {
        doc->SetItemsSelected(leftOut, false, false);
        doc->SelectionChanged();
    }
    doc->DeleteSelection();
    if (const ModeShared mode = GetCurrentMode())
        mode->OnSelectionCleared();
    scope.Commit();
}

// ---- paste ---------------------------------------------------------------------------

void vxDrawView::OnPaste(wxCommandEvent& event)
{
    if (ModeTakes(*this, &Mode::Paste, event))
        return;
    vxDoc* doc = GetDoc();
    if (doc == nullptr || GetTransform() == nullptr)
        return;
    vxDocUndo scope(doc, wxGetTranslation("Paste"));
    std::unique_ptr<wxCustomDataObject> xml;
    wxImage picture;
    {
        ClipboardSession clipboard;
        if (!clipboard)
            return;
        if (wxTheClipboard->IsSupported(MakeXmlDataFormat())) {
            xml = std::make_unique<wxCustomDataObject>(MakeXmlDataFormat());
            if (!wxTheClipboard->GetData(*xml))
                return;
        } else if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
            wxBitmapDataObject bitmap;
            if (!wxTheClipboard->GetData(bitmap) || !bitmap.GetBitmap().IsOk())
                return;
            picture = bitmap.GetBitmap().ConvertToImage();
        }
        // GTK has no metafile clipboard format: there is no metafile to paste.
    }
    // The clipboard is closed before anything is shown or read.
    if (xml) {
        if (PasteFigureData(xml->GetData(), xml->GetSize()))
            scope.Commit();
        return;
    }
    if (picture.IsOk() && PastePicture(picture))
        scope.Commit();
}

bool vxDrawView::PasteFigureData(const void* bytes, std::size_t count)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    // Data too big or not a figure is refused before anything changes.
    if (count > pasteByteLimit || !vxDocIO::IsFigureText(bytes, count)) {
        ShowPasteError(wxGetTranslation("Parse error"));
        return false;
    }
    const std::uint32_t checksum =
        static_cast<std::uint32_t>(crc32(0L, static_cast<const Bytef*>(bytes), static_cast<uInt>(count)));
    if (checksum == lastPasteChecksum) {
        ++pasteRepeatCount;
    } else {
        lastPasteChecksum = checksum;
        pasteRepeatCount = 0;
    }
    SelectPastedItemsVisitor pasted;
    doc->WalkItems(pasted, 0);
    doc->ClearSelection();
    GetAttachedItemListVisitor attached;
    doc->WalkItems(attached, 0);
    const double oldScale = transform->GetWorldScale();
    const std::size_t itemsBefore = doc->GetItemSet()->priority.Items().size();
    wxString message;
    if (!vxDocIO::PasteBytes(*doc, bytes, count, message, true)) {
        // The reader checks the whole text before it reads any of it.
        ShowPasteError(message.empty() ? wxGetTranslation("Parse error") : message);
        return false;
    }
    // A figure whose items all depend on what it does not hold (the labels
    // of points left behind) adds nothing: no step is recorded.
    if (doc->GetItemSet()->priority.Items().size() == itemsBefore) {
        ShowClipboardNote(wxGetTranslation("Paste"),
                          wxGetTranslation("The clipboard's figure holds nothing this figure can take."));
        return false;
    }
    doc->UpdateNumericResults();
    doc->UpdateResults(false);
    // The reader may have applied the pasted figure's scale to this view.
    transform = GetTransform();
    if (transform == nullptr)
        return true;
    ScaleAttachmentOffsets(oldScale, transform->GetWorldScale(), attached.items);
    for (int phase = 1; phase <= 2; ++phase) {
        pasted.phase = phase;
        doc->WalkItems(pasted, 0);
    }
    if (pasted.coincides) {
        const int t = kPasteStepPixels * (pasteRepeatCount + 1);
        const s_vector world = transform->DeviceSizeToWorld(wxSize(t, -t));
        const s_vector logical = transform->DeviceSizeToLogical(wxSize(t, -t));
        const s_point origin(0, 0);
        doc->DragSelection(origin, s_point(world), origin, s_point(logical));
    }
    pasted.phase = 3;
    doc->WalkItems(pasted, 0);
    doc->SelectionChanged();
    return true;
}

void vxDrawView::ScaleAttachmentOffsets(double oldScale, double newScale, vxItemWeakList& attachedItems)
{
    const SCReal factor(oldScale / newScale);
    if (std::isfinite(factor.value) && factor.value != 0.0 && factor.value != 1.0)
        for (const vxItemWeak& item : attachedItems) {
            const vxLockedItem<vxAttachedItem> attached(item);
            if (attached && attached->GetBehavior())
                attached->GetBehavior()->Scale(factor);
        }
    attachedItems.clear();
}

bool vxDrawView::PastePicture(const wxImage& image, const wxPoint* at)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr || canvas == nullptr || !image.IsOk())
        return false;
    vxDocUndo scope(doc, wxGetTranslation("Paste Image"));
    const wxSize full = canvas->GetSize();
    const wxSize size = PictureSizeForCanvas(image.GetSize(), full);
    const s_point corner = transform->DeviceToLogical(
        at != nullptr ? *at : wxPoint((full.x - size.x) / 2, (full.y - size.y) / 2));
    const s_vector extent = transform->DeviceSizeToLogical(size);
    const vxItemShared item = doc->AddPictureFromImage(image).lock();
    auto* picture = dynamic_cast<vxResizeableBox*>(item.get());
    if (picture == nullptr)
        return false;
    picture->SetStoredRect(wxRect2DDouble(corner.x.value, corner.y.value, extent.x.value, extent.y.value));
    doc->Modify(true);
    doc->UpdateAllViews(nullptr, nullptr);
    scope.Commit();
    return true;
}

// ---- undo and the selection ------------------------------------------------------------

void vxDrawView::OnUndo(wxCommandEvent& event)
{
    // A drawing mode cancels what it builds and consumes the undo; otherwise
    // the skipped event reaches the document manager, which undoes a step.
    if (const ModeShared mode = GetCurrentMode())
        mode->OnAbortEvent(event);
    else
        event.Skip();
    ClearSelection();
}

void vxDrawView::SelectOrClearAll(bool select)
{
    SetMode(std::make_shared<SelectMode>(this));
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    if (select)
        doc->SelectAll();
    else
        doc->ClearSelection();
    doc->SelectionChanged();
    doc->UpdateAllViews(nullptr, nullptr);
}

void vxDrawView::OnSelectAll(wxCommandEvent&)
{
    // An open editor's Ctrl+A selects its text, not the figure.
    if (const std::shared_ptr<Mode> mode = GetCurrentMode(); mode && mode->SelectAll())
        return;
    SelectOrClearAll(true);
}

void vxDrawView::OnClearSelection(wxCommandEvent&) { SelectOrClearAll(false); }

std::u16string vxDrawView::CopyResultAsText(wxCommandEvent& event, int format)
{
    std::u16string made;
    RunWithClipboard(*this, &Mode::Copy, event, [format, &made](vxDoc& doc) {
        made = MakeSelectedResultText(doc, format);
        if (made.empty())
            return;
        auto* composite = new wxDataObjectComposite();
        composite->Add(new wxTextDataObject(ToWxString(made)), true);
        wxTheClipboard->SetData(composite);
    });
    return made;
}

void vxDrawView::OnUpdateUnlessToolsLocked(wxUpdateUIEvent& event) { event.Enable(!toolsLocked); }
