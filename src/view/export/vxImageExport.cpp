// The image types, picture sizes, animation frames and the export error
// message shared by the bitmap and animation exports.
#include "view/export/vxImageExport.h"

#include <cmath>
#include <limits>

#include <wx/dcscreen.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "items/vxViewTransform.h"
#include "view/core/vxDrawView.h"

namespace {

// Supplies the fixed facts and arithmetic behind picture and animation exports; apart from the
// screen query and the error box, its functions work on their arguments alone. A device rectangle
// becomes a logical region, and that region with a resolution becomes a size in pixels. Frame
// count and frame value likewise belong together, since both depend on the same mode.
struct ImageTypeRow {
    const char* description;
    const char* extension;
    wxBitmapType bitmapType;
};

// The row position is the image type number, so the order must match vxImageType.
const ImageTypeRow kImageTypes[kImageFileTypeCount] = {
    {"BMP file (*.bmp)", "bmp", wxBITMAP_TYPE_BMP},   {"JPEG file (*.jpg)", "jpg", wxBITMAP_TYPE_JPEG},
    {"TIFF file (*.tif)", "tif", wxBITMAP_TYPE_TIFF}, {"PNG file (*.png)", "png", wxBITMAP_TYPE_PNG},
    {"XPM file (*.xpm)", "xpm", wxBITMAP_TYPE_XPM},
};

// Guards the table lookups: kImageTypeClipboard (5) has no row and gets an empty text or
// wxBITMAP_TYPE_INVALID.
bool IsFileType(int type) { return type >= 0 && type < kImageFileTypeCount; }

bool IsPingPong(int mode) { return mode == kAnimateOncePingPong || mode == kAnimateContinuousPingPong; }

}  // namespace

const char* ImageTypeDescription(int type) { return IsFileType(type) ? kImageTypes[type].description : ""; }

const char* ImageTypeExtension(int type) { return IsFileType(type) ? kImageTypes[type].extension : ""; }

wxBitmapType ImageTypeBitmapType(int type) { return IsFileType(type) ? kImageTypes[type].bitmapType : wxBITMAP_TYPE_INVALID; }

int ImageTypeOfExtension(const wxString& e)
{
    // The comparison is case-sensitive, so "png" gives 3 but "PNG" gives -1.
    for (int type = 0; type < kImageFileTypeCount; ++type)
        if (e == kImageTypes[type].extension)
            return type;
    return -1;
}

vxPictureSize PictureSizeFor(const wxRect2DDouble& logical, int dpi)
{
    // Pixels per millimetre: 25.4 mm at 96 dpi gives 96 + 1 = 97 pixels.
    const double j = dpi / 25.4;
    // A whole number of pixels that the round trip through millimetres left
    // a hair below itself stays that number.
    constexpr double kSlack = 1e-6;
    const double w = std::trunc(j * logical.m_width + 1 + kSlack), h = std::trunc(j * logical.m_height + 1 + kSlack);
    constexpr double kLimit = std::numeric_limits<int>::max();
    vxPictureSize size;
    // Written as a negated test so that NaN, which fails every comparison, also ends up here and
    // not in the casts.
    if (!(w >= 0 && w <= kLimit && h >= 0 && h <= kLimit)) {
        size.tooLarge = true;
        return size;
    }
    size.width = static_cast<std::int64_t>(w);
    size.height = static_cast<std::int64_t>(h);
    size.tooLarge = size.Pixels() > kMaxExportPixels;
    return size;
}

wxRect2DDouble ExportLogicalRegion(const vxViewTransform& transform, const wxRect& rect, const wxSize& clientSize)
{
    wxRect r = rect;
    if (r.width <= 0)
        r = wxRect(wxPoint(0, 0), clientSize);
    else if (r.width == 1 || r.height == 1)
        r.Inflate(1);
    // The corners are the first and last pixel, so 101 pixels span 100 steps; a single pixel would
    // span none, hence the growth above.
    const s_point a = transform.DeviceToLogical(r.GetTopLeft());
    const s_point b = transform.DeviceToLogical(wxPoint(r.x + r.width - 1, r.y + r.height - 1));
    return wxRect2DDouble(std::min(a.x.value, b.x.value), std::min(a.y.value, b.y.value),
                          std::abs(a.x.value - b.x.value), std::abs(a.y.value - b.y.value));
}

// For example 300 dpi: 300 / 72 + 1 = 5.17, cut to 5, less 1 gives 4.
int VisibleGrowthFactor(int dpi) { return static_cast<int>(std::trunc(dpi / 72.0 + 1)) - 1; }

int AnimationFrameCount(int delay, int durationSeconds, int mode)
{
    if (delay <= 0)
        return 0;
    // A delay of 10 over 3 seconds gives 30 frames, 31 for kAnimateOnce and 61 for
    // kAnimateOncePingPong.
    const double perSecond = 100.0 / delay;
    const double seconds = std::max(0, durationSeconds) * (IsPingPong(mode) ? 2.0 : 1.0);
    const bool stops = mode == kAnimateOnce || mode == kAnimateOncePingPong;
    return static_cast<int>(std::trunc(perSecond * seconds)) + (stops ? 1 : 0);
}

double AnimationFrameValue(int i, int frames, int mode, double minimum, double maximum)
{
    if (!IsPingPong(mode))
        return MapLinear(i, 0, frames, minimum, maximum);
    // With 40 frames the value peaks at frame 20. A single frame makes half 0 and takes the
    // falling branch.
    const int half = frames / 2;
    return i < half ? MapLinear(i, 0, half, minimum, maximum) : MapLinear(i, half, frames, maximum, minimum);
}

int ScreenExportDpi()
{
    const wxSize ppi = wxScreenDC().GetPPI();
    return ppi.x > 0 ? ppi.x : 96;
}

void ReportExportError(const wxString& message)
{
    wxMessageBox(message, wxGetTranslation("Export Error"), wxOK | wxICON_ERROR, nullptr);
}
