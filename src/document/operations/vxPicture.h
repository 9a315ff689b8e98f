// STAND-IN until the picture item is built: a picture's source file name and
// the bytes of its image, with the image's size. Display kind 22.
#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "document/vxItem.h"

class vxPicture : public vxItem {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 22; }
    wxString GetTypeName() const override;

    // True when the bytes make an image; the size is then the image's.
    bool LoadFromData(const std::string& bytes);
    const std::string& GetData() const { return data_; }
    wxSize GetImageSize() const { return size_; }
    void SetFileName(const wxString& name) { fileName_ = name; }
    const wxString& GetFileName() const { return fileName_; }

private:
    std::string data_;
    wxSize size_;
    wxString fileName_;
};

// The file a figure at figurePath names as fileName (relative to the
// figure's folder, or absolute), when it is a regular file inside that
// folder or below it once both are made canonical (links and ".." resolved);
// false with the reason otherwise.
bool vxResolvePictureFile(const wxString& figurePath, const wxString& fileName, wxString& resolved, wxString& error);
