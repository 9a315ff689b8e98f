/*
 * Gives a picture item its image through a key into the process-wide vxImageManager, from which
 * pixels, name, data and mask are fetched when needed. The setters hand a file, an image or raw
 * data to that store and pass the key they get to TakeKey, which also sets the aspect. ReadElement
 * and GetElement convert between the item and a vxPictureElement. As the mask is set in the store
 * by key, it belongs to the stored picture rather than to one item.
 */
#include "items/vxPicture.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

wxString vxPicture::GetTypeName() const { return _("picture"); }

vxImageManager::ImageRef vxPicture::GetImage() const { return vxImageManager::GetInstance().GetImage(key_); }

vxImageManager::ImageRef vxPicture::GetRotatedImage(int degrees) const
{
    return vxImageManager::GetInstance().GetRotatedImage(key_, degrees);
}

wxString vxPicture::GetImageName() const { return vxImageManager::GetInstance().GetName(key_); }

std::string vxPicture::GetImageData() const { return vxImageManager::GetInstance().GetData(key_); }

// The key is replaced before the test, so after a failed add the item no longer refers to its
// former picture, while its aspect stays as it was.
bool vxPicture::TakeKey(const wxString& key)
{
    key_ = key;
    if (!vxImageManager::GetInstance().Contains(key_))
        return false;
    SetAspectFromImage();
    return true;
}

void vxPicture::SetAspectFromImage()
{
    const vxImageManager::ImageRef image = GetImage();
    // The height test also guards the division. An image of 800 by 600 gives an aspect of about
    // 1.33; one that cannot be read leaves the aspect alone.
    if (image && image->IsOk() && image->GetWidth() > 0 && image->GetHeight() > 0)
        SetAspect(kAspectDraggedEdgeLeads, static_cast<double>(image->GetWidth()) / image->GetHeight());
}

// Only ever shrinks one side, so the result fits inside the old rectangle. With a 400 by 400
// rectangle, an 800 by 400 image has g = 2 against b = 1 and the height becomes 200; a 200 by 400
// image has g = 0.5 and the width becomes 200.
void vxPicture::FitToImage()
{
    const vxImageManager::ImageRef image = GetImage();
    wxRect2DDouble rect = GetStoredRect();
    if (!image || !image->IsOk() || rect.m_width <= 0 || rect.m_height <= 0 || image->GetWidth() <= 0 ||
        image->GetHeight() <= 0)
        return;
    const double g = static_cast<double>(image->GetWidth()) / image->GetHeight();
    const double b = rect.m_width / rect.m_height;
    if (g > b)
        rect.m_height = rect.m_width / g;
    else if (g < b)
        rect.m_width = rect.m_height * g;
    SetStoredRect(rect);
}

bool vxPicture::SetImageFromFile(const wxString& path) { return TakeKey(vxImageManager::GetInstance().AddImageFromFile(path)); }

bool vxPicture::SetImageFromImage(const wxImage& image) { return TakeKey(vxImageManager::GetInstance().AddImage(image)); }

bool vxPicture::SetImageFromData(const std::string& data, const wxString& name)
{
    return TakeKey(vxImageManager::GetInstance().AddImageFromData(data, name));
}

bool vxPicture::SetMaskColour(const wxColour& colour) { return vxImageManager::GetInstance().SetMaskColour(key_, colour); }

namespace {

std::string Trimmed(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() of the reverse iterator points just past the last character that is not blank. For
    // text of blanks only, first is the end and last the beginning, so the test below yields an
    // empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// The black placeholder's size: the recorded one, each side capped, and
// scaled down to the area cap with its proportions kept.
wxSize PlaceholderSize(long width, long height)
{
    double w = static_cast<double>(std::min(width, vxPicture::kMaxSourceSide));
    double h = static_cast<double>(std::min(height, vxPicture::kMaxSourceSide));
    if (w * h > static_cast<double>(vxPicture::kMaxPlaceholderPixels)) {
        // The square root spreads the area reduction over both sides: at four times the cap,
        // shrink is 0.5 and each side is halved. Rounding down keeps within the cap, and the
        // minimum of 1 keeps a very thin picture from losing a side.
        const double shrink = std::sqrt(static_cast<double>(vxPicture::kMaxPlaceholderPixels) / (w * h));
        w = std::max(1.0, std::floor(w * shrink));
        h = std::max(1.0, std::floor(h * shrink));
    }
    return wxSize(static_cast<int>(w), static_cast<int>(h));
}

} // namespace

// Sources are tried in order: data in the element, a key the store knows, then a placeholder. It
// returns false only for a size that is not positive, before the item is changed; a replaced or
// damaged picture still returns true and is reported through problem.
bool vxPicture::ReadElement(const vxPictureElement& element, wxString& problem)
{
    problem.clear();
    if (element.sourceWidth <= 0 || element.sourceHeight <= 0)
        return false;
    recordedSize_ = wxSize(element.sourceWidth, element.sourceHeight);
    vxImageManager& store = vxImageManager::GetInstance();
    // Blanks around the data must neither count as data nor spoil the comparison with the stored
    // bytes.
    const std::string data = Trimmed(element.data);
    if (!data.empty()) {
        // The same bytes under a key this process knows (an undo snapshot
        // that carries them): no second entry.
        if (store.Contains(element.key) && store.GetData(element.key) == data)
            key_ = element.key;
        else
            SetImageFromData(data, element.path);
    } else if (store.Contains(element.key)) {
        key_ = element.key;
    } else {
        // Only pictures this process made are found by key; the path is a
        // name from outside and is never opened.
        const wxSize size = PlaceholderSize(element.sourceWidth, element.sourceHeight);
        // The last argument clears the image to zeros, which makes it black.
        wxImage black(size.x, size.y, true);
        key_ = black.IsOk() ? store.AddImage(black) : wxString();
        if (!key_.empty())
            problem = wxString::Format(_("The picture \"%s\" is not in the figure; a black picture stands in for it."),
                                       element.path);
    }
    // The key may name an entry already in the store, so an element without a mask has to clear
    // one set earlier.
    if (element.mask)
        store.SetMaskColour(key_, *element.mask);
    else
        store.ClearMask(key_);
    const vxImageManager::ImageRef image = store.GetImage(key_);
    // Keeps the placeholder's message if there is one. This also catches data the store could not
    // take, as the result of SetImageFromData is not looked at above.
    if (problem.empty() && (!image || !image->IsOk()))
        problem = wxString::Format(_("The picture \"%s\" is damaged and cannot be shown."), element.path);
    return true;
}

vxPictureElement vxPicture::GetElement(bool withData) const
{
    vxImageManager& store = vxImageManager::GetInstance();
    vxPictureElement element;
    element.key = key_;
    element.path = store.GetName(key_);
    if (const vxImageManager::ImageRef image = store.GetImage(key_); image && image->IsOk()) {
        element.sourceWidth = image->GetWidth();
        element.sourceHeight = image->GetHeight();
    } else if (store.Contains(key_)) {
        // Damaged data has no size of its own: the one the file recorded
        // stays, and the element still names the data.
        const bool recorded = recordedSize_.x > 0 && recordedSize_.y > 0;
        // Falls back to 1 because ReadElement rejects sizes that are not positive, and the element
        // must remain readable.
        element.sourceWidth = recorded ? recordedSize_.x : 1;
        element.sourceHeight = recorded ? recordedSize_.y : 1;
    }
    element.mask = store.GetMaskColour(key_);
    // Without the data, the element reads back as this picture only where the store still knows
    // the key; elsewhere ReadElement makes a placeholder.
    if (withData)
        element.data = store.GetData(key_);
    return element;
}
