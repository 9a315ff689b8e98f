#pragma once

// The records the figure gallery hands out: a category of the gallery's tree
// and a figure with its texts, picture, document data and content hash, both
// on a common base. Records are created by the repositories and owned by
// whoever holds the unique pointer; a figure releases its document data and
// picture bytes with itself. GUI thread only (they hold toolkit bitmaps).

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>

class wxCustomDataObject;

class vxRepositoryObject {
public:
    virtual ~vxRepositoryObject() = default;

    // Row id in the local gallery; -1 when the object did not come from there.
    std::int32_t localId = -1;
    // Id in the online library.
    std::int32_t remoteId = -1;
    // For a figure: the local id of the category that holds it.
    std::int32_t localParentId = -1;
    wxString name;
    // "/" then, from the top level down to the holding category, each
    // category's name and a "/".
    wxString fullPath;
    // A figure's picture (its thumbnail in lists), a category's icon.
    wxBitmap image;
};

class vxRepositoryFigure : public vxRepositoryObject {
public:
    vxRepositoryFigure();
    ~vxRepositoryFigure() override;

    // Replaces figureData by a new "XML" clipboard object holding a copy of
    // the size bytes.
    void SetFigureData(const void* bytes, std::size_t size);

    wxString header;
    wxString footer;
    // The figure's document data as "XML" clipboard data; null when absent.
    std::unique_ptr<wxCustomDataObject> figureData;
    // Lower-case hexadecimal MD5 of the figure; compared ignoring case.
    wxString hashCode;
    bool userCreated = false;
    // The full picture as PNG bytes, when the record carries them;
    // imageDataSize is meaningful only while imageData is set.
    std::unique_ptr<unsigned char[]> imageData;
    std::int32_t imageDataSize = 0;
};

class vxRepositoryCategory : public vxRepositoryObject {
public:
    struct Subcategory {
        wxString name;
        std::int32_t id = -1;
    };

    // As the online library reports it; -1 when not reported (always for
    // local categories).
    std::int32_t numFigures = -1;
    std::vector<Subcategory> subcategories;
};

using vxFigureList = std::vector<std::unique_ptr<vxRepositoryFigure>>;
using vxCategoryList = std::vector<std::unique_ptr<vxRepositoryCategory>>;
