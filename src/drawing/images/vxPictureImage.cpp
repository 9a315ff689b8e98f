/*
 * Paints a picture item into its box. DrawContents takes the rotated image and the box rectangle
 * and hands both to PrepareBoxPicture, which returns a scaled, faded copy to be drawn at the box's
 * top left corner. The source image is taken by const reference and stays as it was.
 */
#include "drawing/images/vxPictureImage.h"

#include <algorithm>

#include "document/vxDisplayProperties.h"
#include "items/vxPicture.h"

wxImage PrepareBoxPicture(const wxImage& image, const wxSize& size, int transparency)
{
    if (!image.IsOk() || size.x <= 0 || size.y <= 0)
        return wxImage();
    wxImage scaled = image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
    if (!scaled.IsOk())
        return wxImage();
    // A masked picture without alpha keeps its transparent colour: the mask
    // becomes alpha 0 and every other pixel opaque before the scaling below.
    if (!scaled.HasAlpha())
        scaled.InitAlpha();
    unsigned char* alpha = scaled.GetAlpha();
    const long count = static_cast<long>(scaled.GetWidth()) * scaled.GetHeight();
    const int opacity = 100 - std::clamp(transparency, 0, 100);
    // Transparency 30 gives opacity 70, so an opaque pixel of alpha 255 becomes 70 * 255 / 100 =
    // 178 and a masked pixel stays 0.
    for (long i = 0; alpha != nullptr && i < count; ++i)
        alpha[i] = static_cast<unsigned char>(opacity * alpha[i] / 100);
    return scaled;
}

void vxPictureImage::DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawContentsOf<vxPicture>(dc, view, item, [&](vxPicture& picture, const wxRect& r) {
        // Leaving before the rotation and scaling spares that work when nothing is to be painted.
        if (!dc->enabled)
            return;
        const vxDisplayProperties& style = picture.GetDisplayProperties();
        const vxImageManager::ImageRef image = picture.GetRotatedImage(style.GetAngleDegrees(22));
        if (!image)
            return;
        const wxImage prepared = PrepareBoxPicture(*image, r.GetSize(), style.GetTransparency(22));
        if (prepared.IsOk())
            dc->GetDC()->DrawBitmap(wxBitmap(prepared), r.GetTopLeft(), false);
    });
}

vxItemTargetShared vxPictureImage::CreateBoxTarget(const vxItemWeak& item, int partKey)
{
    return MakeBoxTarget<vxPicture, vxPictureItemTarget>(item, partKey);
}
