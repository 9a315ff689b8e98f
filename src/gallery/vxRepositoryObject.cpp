// The gallery's records: a figure's document data as "XML" clipboard data.
#include "gallery/vxRepositoryObject.h"

#include <wx/dataobj.h>

#include "view/core/vxDataObjectFactory.h"

vxRepositoryFigure::vxRepositoryFigure() = default;

vxRepositoryFigure::~vxRepositoryFigure() = default;

void vxRepositoryFigure::SetFigureData(const void* bytes, std::size_t size)
{
    auto data = std::make_unique<wxCustomDataObject>(MakeXmlDataFormat());
    data->SetData(size, bytes);
    figureData = std::move(data);
}
