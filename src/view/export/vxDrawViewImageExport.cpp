// The drawing view's bitmap exports: the region drawn into pixels through
// the output transform, image files and clipboard bitmaps, the animated
// GIF over a variable, and the commands that ask for their settings and
// start the region mode.
#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "drawing/dc/ktDC.h"
#include "items/vxViewTransform.h"
#include "toolkit/AnimationEncoder.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/WxText.h"
#include "toolkit/wxGCDCEx.h"
#include "toolkit/wxImageEx.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/export/vxExportRegionModes.h"
#include "view/export/vxImageExport.h"
#include "view/export/vxImageExportDialogs.h"
#include "view/modes/vxSelectMode.h"

namespace {

// A band of the picture: its place in the picture and its size.
struct Band {
    // Offsets are in pixels from the picture's top-left corner. Bands in the last column or row
    // may be smaller than the others.
    int x, y, width, height;
};

// Bands of at most `extent` pixels on a side and about `pixels` pixels,
// covering the picture row by row.
std::vector<Band> SplitIntoBands(int width, int height, int extent, std::int64_t pixels)
{
    // An extent below 1 would divide by zero or run backwards in the next step.
    extent = std::max(1, extent);
    // Both divisions round up, so columns come out nearly equal instead of leaving a thin strip at
    // the right. With width 5000 and extent 2048 there are 3 columns of 1667, 1667 and 1666
    // pixels. The width must be at least 1, since zero columns cannot divide it.
    const int columns = (width + extent - 1) / extent;
    const int bandWidth = (width + columns - 1) / columns;
    // The pixel budget divided by the band's width gives its height. A budget of 1,000,000 at
    // width 1667 gives 599 rows, while 4,000,000 would give 2399 and is held to an extent of 2048.
    // At least one row remains, so a tiny budget can be exceeded but the loop below still
    // advances.
    const int bandHeight =
        static_cast<int>(std::clamp<std::int64_t>(pixels / std::max(1, bandWidth), 1, extent));
    std::vector<Band> bands;
    // Clipping the last column and row makes the bands tile the picture exactly, without gaps or
    // overlap. A height of 1500 with bands of 599 gives rows of 599, 599 and 302.
    for (int y = 0; y < height; y += bandHeight)
        for (int x = 0; x < width; x += bandWidth)
            bands.push_back({x, y, std::min(bandWidth, width - x), std::min(bandHeight, height - y)});
    return bands;
}

// Half the int range leaves headroom, so that a rectangle's position plus its size, or a later
// shift by a band's offset, still fits an int.
int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2)); }

wxString TooLargeMessage(const vxPictureSize& size)
{
    // A size marked too large but given as 0 x 0 has no usable dimensions, so the message leaves
    // the numbers out.
    if (size.width == 0 && size.height == 0)
        return wxGetTranslation("The picture is too large to be exported. Choose a lower resolution or a smaller region.");
    return wxString::Format(wxGetTranslation("The picture would be %lld x %lld pixels, more than %lld million pixels "
                                             "can be exported. Choose a lower resolution or a smaller region."),
                            static_cast<long long>(size.width), static_cast<long long>(size.height),
                            static_cast<long long>(kMaxExportPixels / 1'000'000));
}

// The options only travel with the image; the format handlers read them when it is saved. They
// must therefore be set after the last step that replaces the picture.
void SetImageOptions(wxImage& image, int dpi, int imageType)
{
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    image.SetOption(wxIMAGE_OPTION_RESOLUTION, dpi);
    if (imageType == kImageTypeJPEG)
        image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    if (imageType == kImageTypeTIFF)
        image.SetOption(wxIMAGE_OPTION_COMPRESSION, 1);
}

wxString WriteFailedMessage(const wxString& path, const wxString& reason)
{
    return wxString::Format(wxGetTranslation("The file \"%s\" could not be written.\n%s"), path, reason);
}

// Copies the finished file into the target through a safe replacement.
bool CopyIntoPlace(const wxString& source, const wxString& target, wxString& error)
{
    return WriteFileSafely(
        target,
        [&](wxOutputStream& out) {
            // The source must be finished and closed by its writer before this runs. A false
            // result from this callback tells WriteFileSafely that the content is not complete.
            wxFileInputStream in(source);
            if (!in.IsOk())
                return false;
            out.Write(in);
            // Reading up to the end of the source normally leaves the stream at EOF, so that state
            // counts as success; other read errors fail the copy.
            return in.GetLastError() == wxSTREAM_EOF || in.GetLastError() == wxSTREAM_NO_ERROR;
        },
        error);
}

}  // namespace

// ---- rendering ----

bool vxDrawView::RenderImage(wxImage& image, int dpi, int imageType, bool resizeCanvas, const wxRect& rect)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* live = GetTransform();
    // A render cannot start while an output transform is in use, because the band loop installs
    // its own and switches back to the canvas transform after each band.
    if (doc == nullptr || live == nullptr || canvas == nullptr || useOutputTransform || dpi <= 0)
        return false;
    {
        // A one-pixel bitmap shows whether a memory DC can be had at all, before any state of the
        // view is touched.
        wxBitmap probe(1, 1);
        wxMemoryDC memory(probe);
        if (!memory.IsOk())
            return false;
    }
    // From here down to the busy cursor every failure may simply return. Once the selection, modes
    // and caches are changed below, the code must run through to the restoring part instead.
    const wxRect2DDouble logical = ExportLogicalRegion(*live, rect, canvas->GetClientSize());
    const vxPictureSize size = PictureSizeFor(logical, dpi);
    if (size.tooLarge) {
        ReportExportError(TooLargeMessage(size));
        return false;
    }
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    const std::vector<Band> bands = SplitIntoBands(width, height, renderBandExtent, renderBandPixels);
    wxImage picture;
    // Only several bands need a picture to be pasted into; a single band's bitmap becomes the
    // picture itself. The pixels are left uninitialised, which is fine because the bands cover all
    // of them.
    if (bands.size() > 1 && !picture.Create(width, height, false)) {
        ReportExportError(wxGetTranslation("There is not enough memory for a picture of this size."));
        return false;
    }
    wxBusyCursor busy;

    // Neither the selection's highlight nor a mode's overlay belongs in the
    // picture.
    vxItemWeakList selection;
    // The selection is remembered even when selectedOnly keeps it in place, and it is set again
    // after the drawing.
    doc->GetSelection(selection);
    if (!selectedOnly)
        ClearSelection();
    ModeShared placeholder;
    // The front mode must be a SelectMode while drawing. If another one is there, or none, a
    // temporary one goes before it and the user's own mode stays in the list untouched.
    if (modes.empty() || dynamic_cast<SelectMode*>(modes.front().get()) == nullptr) {
        placeholder = std::make_shared<SelectMode>(this);
        modes.push_front(placeholder);
    }
    // The drawing records the picture's shapes; the screen's stay for
    // picking until the next paint.
    vxItemShapeMap screenShapes = std::move(itemShapeCache);
    // Moving the map out does not promise that it is left empty, so it is cleared explicitly.
    itemShapeCache.Clear();

    const double deviceFactor = live->GetDeviceFactor();
    // Pixels per millimetre: 254 dpi gives 10.
    const double j = dpi / 25.4;
    const int k = VisibleGrowthFactor(dpi);
    // The visible rectangle is the picture grown by k picture sizes on each side. With k = 1 and
    // width 1000 it starts at -1000 and is 3000 wide. The products are formed in 64 bits and
    // clamped afterwards, as a large picture could overflow an int.
    const wxRect visible(ClampToInt(-std::int64_t{k} * width), ClampToInt(-std::int64_t{k} * height),
                         ClampToInt((2 * std::int64_t{k} + 1) * width), ClampToInt((2 * std::int64_t{k} + 1) * height));
    keepGridLayout = keepAxisLayout = true;
    // Invalidated before and after the drawing, so that curves cached for one scale do not serve
    // the other.
    doc->InvalidateCurveCaches();
    bool drawn = true;
    for (const Band& band : bands) {
        // The band's top-left pixel is device (0, 0); one millimetre is j
        // pixels, pens and fonts grow with the zoom.
        UseOutputTransform(deviceFactor * 25.4, deviceFactor * 25.4);
        // The transform has to be fetched again here: after the switch GetTransform gives the
        // output one, and zooming the live one would disturb the screen.
        vxViewTransform* out = GetTransform();
        out->Zoom(j / deviceFactor);
        // The scroll is in millimetres, so the band's pixel offset is divided by j. At 10 pixels
        // per millimetre a band starting at pixel 1667 lies 166.7 mm right of the region's edge.
        out->Scroll(s_vector(-(logical.m_x + band.x / j), -(logical.m_y + band.y / j)));
        wxRect bandVisible = visible;
        // Shifting against the band's place keeps the visible area the same part of the figure for
        // each band; otherwise the clip would move from band to band.
        bandVisible.Offset(-band.x, -band.y);
        out->SetVisibleDeviceRect(bandVisible);
        exportSurfaceSize = wxSize(band.width, band.height);
        gridTileStale = true;

        wxBitmap bitmap(band.width, band.height, 24);
        if (!bitmap.IsOk()) {
            // Leaving the loop here skips the switch at its end, so the canvas transform is
            // brought back first. The restoring code after the loop still runs.
            drawn = false;
            UseCanvasTransform();
            break;
        }
        {
            // The inner block ends the drawing contexts, in reverse order of creation, before the
            // bitmap is converted. A bitmap still selected into a memory DC must not be read.
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            // The traces' pictures belong to the screen's scale: drawn directly.
            std::shared_ptr<ktDC> context = canvas->MakeDC(&smooth, false, false);
            context->SetViewServices(this);
            const wxRect clip = out->WorldRegionToDevice(out->GetVisibleRegion());
            context->visibleRect = clip;
            context->PushClip(clip);
            DrawFigure(*context);
        }
        UseCanvasTransform();
        if (bands.size() == 1)
            picture = bitmap.ConvertToImage();
        else
            picture.Paste(bitmap.ConvertToImage(), band.x, band.y);
    }
    // Everything changed for the drawing is put back here, whether or not all bands succeeded.
    keepGridLayout = keepAxisLayout = false;
    exportSurfaceSize = wxSize(0, 0);
    gridTileStale = true;
    doc->InvalidateCurveCaches();
    itemShapeCache = std::move(screenShapes);
    if (placeholder)
        modes.remove(placeholder);

    // The caller's image is assigned only on success; a failed render leaves it as it was.
    if (drawn) {
        SetImageOptions(picture, dpi, imageType);
        image = picture;
    } else {
        ReportExportError(wxGetTranslation("There is not enough memory for a picture of this size."));
    }
    if (!selection.empty()) {
        doc->SetItemsSelected(selection, true, false);
        doc->SelectionChanged();
    }
    // Despite its name the flag only asks for a repaint here. The animation passes false for its
    // frames and updates the views once at the end.
    if (resizeCanvas)
        canvas->Refresh(true);
    return drawn;
}

// ---- image files and clipboard bitmaps ----

bool vxDrawView::ExportImage(const wxString& path, int dpi, int imageType, wxDataObjectComposite* data,
                             const wxRect& rect)
{
    if (imageType < 0 || imageType > kImageTypeClipboard)
        return false;
    wxImage image;
    if (!RenderImage(image, dpi, imageType, data == nullptr, rect) || !image.IsOk())
        return false;
    if (imageType == kImageTypeClipboard) {
        const wxBitmap bitmap(image);
        // With a data object given, the bitmap joins the caller's other formats as a non-preferred
        // one, and putting them on the clipboard is left to the caller. The composite takes
        // ownership of the new object.
        if (data != nullptr) {
            data->Add(new wxBitmapDataObject(bitmap), false);
            return true;
        }
        if (!wxTheClipboard->Open())
            return false;
        // The clipboard owns the data object from here on, so it is not deleted.
        wxTheClipboard->AddData(new wxBitmapDataObject(bitmap));
        wxTheClipboard->Close();
        return true;
    }
    wxString error;
    bool saved = false;
    {
        // The failure is reported once, below, not by the handler too.
        wxLogNull quiet;
        saved = WriteFileSafely(
            path, [&](wxOutputStream& out) { return SaveImageToStream(image, out, ImageTypeBitmapType(imageType)); }, error);
    }
    if (!saved)
        ReportExportError(WriteFailedMessage(path, error));
    return saved;
}

// ---- animated GIF ----

bool vxDrawView::ExportAnimation(const wxString& path, int dpi, int iterations, double fps,
                                 const wxString& variableName, const wxRect& rect)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* live = GetTransform();
    if (doc == nullptr || live == nullptr || canvas == nullptr)
        return false;
    vxVariableContainer& variables = doc->GetVariables();
    const std::u16string name = ToU16String(variableName);
    // This copy has two uses: each frame is derived from it, and it is what the variable is
    // restored to at the end.
    vxVariable animated;
    if (!variables.LookupVariable(name, animated)) {
        ReportExportError(wxString::Format(wxGetTranslation("The figure has no variable \"%s\" to animate."),
                                           variableName));
        return false;
    }
    const int frames = AnimationFrameCount(wxAnimationGIFEncoder::DelayForFrameRate(fps), animated.stepsDivisor,
                                           animated.animationMode);
    if (frames <= 0) {
        ReportExportError(wxGetTranslation("The animation has no frames: a continuous animation needs a duration "
                                           "of at least one second."));
        return false;
    }
    // RenderImage checks the size too, but doing it here refuses an oversized animation before a
    // temporary file or progress window exists.
    const vxPictureSize size = PictureSizeFor(ExportLogicalRegion(*live, rect, canvas->GetClientSize()), dpi);
    if (size.tooLarge) {
        ReportExportError(TooLargeMessage(size));
        return false;
    }
    // The frames go to a private file first; the target is replaced only by
    // a complete animation.
    const wxString temporary = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/pentaline-animation");
    if (temporary.empty()) {
        ReportExportError(WriteFailedMessage(path, wxGetTranslation("No temporary file can be made.")));
        return false;
    }
    int written = 0;
    bool failed = false;
    {
        // The encoder lives in this block so that it is gone before the temporary file is copied.
        wxAnimationGIFEncoder encoder(temporary);
        // Clamped before narrowing, as a larger or negative count would wrap around in 16 bits.
        encoder.SetLoopCount(static_cast<std::uint16_t>(std::clamp(iterations, 0, kMaxExportIterations)));
        encoder.SetFrameRate(fps);
        failed = !encoder.IsOk();
        wxBusyCursor busy;
        // The frames are drawn off the screen; the canvas waits for the end.
        CanvasFreezeGuard frozen(canvas);
        // For the frames the variable drives the figure, locked or not;
        // afterwards it has its value and lock again, and the figure
        // returns to it.
        const auto setValue = [&](const SymScalar& value) {
            vxVariable frame = animated;
            frame.value = value;
            frame.flag = true;
            variables.ApplyThroughLock(name, frame);
        };
        wxProgressDialog progress(wxGetTranslation("Encoding"), wxGetTranslation("Encoding animation file..."), frames,
                                  nullptr, wxPD_CAN_ABORT | wxPD_APP_MODAL);
        for (int i = 0; i < frames && !failed; ++i) {
            // Cancelling is not a failure: the frames encoded so far are kept. Cancelled at i = 5,
            // the loop leaves written at 5 and those five frames are saved.
            if (!progress.Update(i, wxString::Format(wxGetTranslation("Encoding frame %d of %d..."), i + 1, frames)))
                break;
            const double value = AnimationFrameValue(i, frames, animated.animationMode, animated.minimum.value,
                                                     animated.maximum.value);
            setValue(SymScalar::ConstructReal(SCReal(value)));
            wxImage frame;
            // A frame that could not be rendered is not passed to the encoder, and either failure
            // ends the loop.
            failed = !RenderImage(frame, dpi, kImageTypeBMP, false, rect) || !encoder.AddFrame(frame);
            written += failed ? 0 : 1;
        }
        // Reached after success, failure and cancelling alike, because the loop has no return. A
        // return added inside it would leave the figure at a frame's value.
        variables.ApplyThroughLock(name, animated);
    }
    doc->UpdateAllViews();
    // This text stands when encoding failed, since the copy is then skipped; a failing copy can
    // put its own reason in its place.
    wxString error = wxGetTranslation("The animation could not be encoded.");
    // Cancelled before the first frame: there is nothing to write.
    const bool saved = !failed && written > 0 && CopyIntoPlace(temporary, path, error);
    wxRemoveFile(temporary);
    // Cancelling before the first frame returns false without a message.
    if (failed || (written > 0 && !saved))
        ReportExportError(WriteFailedMessage(path, error));
    return saved;
}

// ---- commands ----

void vxDrawView::OnExportBitmap(wxCommandEvent&)
{
    vxFrameInterface* frame = GetFrame();
    vxImageExportDialog dialog(frame != nullptr ? frame->GetFrameWindow() : nullptr);
    dialog.SetStartPath(GetExportStartPath(wxString()));
    if (!dialog.Run())
        return;
    // The folder is remembered only once the dialog was accepted.
    RememberExportFolder(dialog.GetPath());
    // The mode gets copies of the choices because the dialog ends with this function, before a
    // region is known.
    PushMode(std::make_shared<ImageExportMode>(this, dialog.GetPath(), dialog.GetExportDPI(), dialog.GetImageType()));
}

void vxDrawView::OnExportAnimation(wxCommandEvent&)
{
    vxFrameInterface* frame = GetFrame();
    vxAnimationExportDialog dialog(GetDoc(), frame != nullptr ? frame->GetFrameWindow() : nullptr);
    dialog.SetStartPath(GetExportStartPath("gif"));
    if (!dialog.Run())
        return;
    RememberExportFolder(dialog.GetPath());
    PushMode(std::make_shared<AnimationExportMode>(this, dialog.GetPath(), dialog.GetExportDPI(), dialog.GetIterations(),
                                                   dialog.GetFPS(), dialog.GetVariableName()));
}

void vxDrawView::OnUpdateExportAnimation(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    // The document is tested before its variables are reached; one without variables has nothing
    // to animate.
    event.Enable(!toolsLocked && doc != nullptr && !doc->GetVariables().entries.empty());
}

void vxDrawView::OnCopyMarquee(wxCommandEvent&)
{
    // The selection is dropped for good here, unlike in RenderImage, which sets it again after
    // drawing.
    ClearSelection();
    PushMode(std::make_shared<CopyMarqueeMode>(this));
}

// Until vxDrawView::OnUpdateToolCommand lands: its enabled state for this
// command, which every document offers: enabled unless the tools are
// locked. Never checked.
void vxDrawView::OnUpdateCopyMarquee(wxUpdateUIEvent& event) { event.Enable(!toolsLocked); }
