#pragma once

// What the bitmap and animation exports share with their dialogs and
// tests: the image types, the picture size for a region and resolution,
// the frames of an animation and the export error message. GUI thread only.

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/geometry.h>
#include <wx/string.h>

// The image type index the writer, the dialog and its settings use.
enum vxImageType : int {
    kImageTypeBMP = 0,
    kImageTypeJPEG = 1,
    kImageTypeTIFF = 2,
    kImageTypePNG = 3,
    kImageTypeXPM = 4,
    // A bitmap on the clipboard or in a composite data object.
    kImageTypeClipboard = 5,
};
// The types a file can be saved as, 0 to this count - 1.
constexpr int kImageFileTypeCount = 5;

// The untranslated description ("PNG file (*.png)"), the extension (lower
// case) and the toolkit's handler type of a file type 0-4.
const char* ImageTypeDescription(int type);
const char* ImageTypeExtension(int type);
wxBitmapType ImageTypeBitmapType(int type);
// The file type whose extension is exactly e; -1 for none.
int ImageTypeOfExtension(const wxString& e);

// Pictures above this many pixels are refused before anything is drawn.
constexpr std::int64_t kMaxExportPixels = 400'000'000;

// The picture of a logical rectangle (millimetres) at dpi: integer parts of
// J * width + 1 and J * height + 1 with J = dpi / 25.4. Not finite or
// beyond the int range: 0 x 0 with tooLarge set.
struct vxPictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool tooLarge = false;
    std::int64_t Pixels() const { return width * height; }
};
vxPictureSize PictureSizeFor(const wxRect2DDouble& logical, int dpi);

class vxViewTransform;

// The logical rectangle (millimetres) of a device rectangle of the canvas:
// the whole client area for a width of 0 or less; a rectangle 1 pixel wide
// or high is first grown by 1 pixel on every side.
wxRect2DDouble ExportLogicalRegion(const vxViewTransform& transform, const wxRect& rect, const wxSize& clientSize);

// How many times its own size the visible region grows on each side for an
// export at dpi: 0 below 72 dpi, 1 up to 143, 2 up to 215, ...
int VisibleGrowthFactor(int dpi);

// The animation modes of a variable (its "anim_mode").
enum vxAnimationMode : int { kAnimateOnce = 0, kAnimateContinuous = 1, kAnimateOncePingPong = 2,
                             kAnimateContinuousPingPong = 3 };
// Frames for a delay in hundredths of a second and a duration in seconds:
// 100 / delay per second, twice the time for the ping-pong modes, one more
// frame for the modes that stop. A negative duration counts as 0.
int AnimationFrameCount(int delay, int durationSeconds, int mode);
// The variable's value at frame i of frames: min to max, and for the
// ping-pong modes back again from the middle frame on.
double AnimationFrameValue(int i, int frames, int mode, double minimum, double maximum);

// The screen's horizontal pixels per inch (the resolution of clipboard
// pictures and of "Use screen DPI").
int ScreenExportDpi();

// An error message of the exports: a box without parent, caption
// "Export Error", an OK button.
void ReportExportError(const wxString& message);
