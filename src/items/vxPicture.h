// A picture beside the figure: the item holds only the key of its picture in
// the process-wide store (vxImageManager), so copies, items restored by undo
// and items of other documents with the same key show one stored picture.
// A box (display kind 22, category 10); the style's angle turns the picture.
#pragma once

#include <optional>
#include <string>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "items/vxImageManager.h"
#include "items/vxResizeableBox.h"

// What a figure's picture element carries.
struct vxPictureElement {
    wxString key;     // the picture's key in the store where it was written
    wxString path;    // the store's name of the picture (its source)
    long sourceWidth = 0, sourceHeight = 0;
    std::optional<wxColour> mask;
    std::string data;  // Base64 bytes of the picture; empty in undo snapshots
};

class vxPicture : public vxResizeableBox {
public:
    explicit vxPicture(const wxRect2DDouble& rect = wxRect2DDouble(0, 0, 0, 0)) : vxResizeableBox(rect) {}

    // The largest source width and height a picture element may make a
    // placeholder picture of.
    static constexpr long kMaxSourceSide = vxImageManager::kMaxPictureSide;
    // The most pixels a placeholder picture holds: a larger recorded size keeps
    // its proportions at this area, so a file cannot make the store allocate
    // hundreds of megabytes per element.
    static constexpr long kMaxPlaceholderPixels = 1L << 20;

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 22; }
    int GetCategory() const override { return 10; }
    wxString GetTypeName() const override;

    const wxString& GetKey() const { return key_; }
    // The figure-file reader names the stored picture directly.
    void SetKey(const wxString& key) { key_ = key; }

    // The store's operations for the item's key.
    vxImageManager::ImageRef GetImage() const;
    vxImageManager::ImageRef GetRotatedImage(int degrees) const;
    wxString GetImageName() const;
    std::string GetImageData() const;

    // The matching adder of the store; the key it answers (also an empty
    // one) becomes the item's. True when the store holds the new key.
    bool SetImageFromFile(const wxString& path);
    bool SetImageFromImage(const wxImage& image);
    bool SetImageFromData(const std::string& data, const wxString& name);
    // With an image of positive size: its aspect ratio is the box's.
    void SetAspectFromImage();
    // The box shrunk to the image's proportions within its rectangle.
    void FitToImage();
    // The transparent colour of the stored picture: every item with the key
    // shows it.
    bool SetMaskColour(const wxColour& colour);

    // Reads a picture element into the item. A path is never opened: with
    // no data the picture is the one this process stored under the key, or
    // a black picture of the source size (each side capped at
    // kMaxSourceSide, the area at kMaxPlaceholderPixels). The element's mask is set on the stored picture, and
    // an element without one clears it. False, the item unchanged, for an
    // element without a positive source size; otherwise true, with a
    // warning in problem when the picture cannot be shown.
    bool ReadElement(const vxPictureElement& element, wxString& problem);
    // The element that gives this item back (data only when asked for).
    vxPictureElement GetElement(bool withData) const;

private:
    bool TakeKey(const wxString& key);

    wxString key_;
    // The size the file recorded, kept for data that does not decode (a
    // save writes it back as it was read).
    wxSize recordedSize_;
};
