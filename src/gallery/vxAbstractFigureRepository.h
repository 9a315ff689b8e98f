#pragma once

// The interface through which the gallery browser and the save dialog list,
// search and fetch figures, whatever repository holds them. Every record an
// operation adds to a list belongs to the list; an operation may also change
// or remove records already in it (removed ones are deleted), so callers
// keep no other pointers to listed records across a call. true means the
// repository did its work (also when it found nothing), false that it could
// not. GUI thread only.

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "gallery/vxRepositoryObject.h"

class vxAbstractFigureRepository {
public:
    virtual ~vxAbstractFigureRepository() = default;

    // Each of these does nothing here and answers false.
    // Appends one record per direct subcategory of parentId (0 is the root).
    virtual bool GetSubcategories(vxCategoryList& list, std::uint32_t parentId);
    // Adds the figures of categoryId, with thumbnails and no document data.
    virtual bool GetFigures(vxFigureList& list, std::uint32_t categoryId);
    // Fetches one figure with its full picture and document data into figure;
    // leaves figure as it was when it answers false or is switched off.
    virtual bool GetFigureWithId(std::unique_ptr<vxRepositoryFigure>& figure, std::uint32_t id);
    // Adds the figures that match the search text.
    virtual bool Search(vxFigureList& list, const wxString& text);

    // Replaces each character reference "&#xHHH;" (three hexadecimal digits)
    // or "&#xHHHH;" (four) by its character. A three-digit reference whose
    // digits are not hexadecimal is dropped and reported; a four-digit one
    // that is not a character stays as it is. Texts shorter than 7
    // characters come back unchanged.
    static wxString DecodeCharacterReferences(const wxString& text);
};
