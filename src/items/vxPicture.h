// STAND-IN until the picture item is built: a picture's source file name and
// the bytes of its image, with the image's size. Display kind 22.
#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "document/vxItem.h"

class vxPicture : public vxItem {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 22; }
    wxString GetTypeName() const override;

    // True when the bytes make an image; the size is then the image's.
    bool LoadFromData(const std::string& bytes);
    // The image stored as PNG bytes; false for an image that is not valid.
    bool LoadFromImage(const wxImage& image);
    const std::string& GetData() const { return data_; }
    wxSize GetImageSize() const { return size_; }
    void SetFileName(const wxString& name) { fileName_ = name; }
    const wxString& GetFileName() const { return fileName_; }

private:
    std::string data_;
    wxSize size_;
    wxString fileName_;
};
