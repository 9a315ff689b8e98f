// Items the document makes inside other steps (no step of their own): plot,
// table and text boxes.
#include "operations/vxDocItemMakers.h"

namespace {

// Turns what a maker returned into the document's item. A null item, or a document without an item
// set, gives an empty handle and adds nothing; the set is tested only after the maker has run.
vxItemWeak AddMade(vxDoc& doc, const vxItemShared& item)
{
    return item && doc.GetItemSet() ? vxItemWeak(doc.AddItem(item)) : vxItemWeak();
}

} // namespace

vxItemWeak vxDoc::AddPlotBox(const s_point& position, const vxPlotProperties& settings,
                             const std::vector<std::u16string>& values, const std::u16string& data)
{
    // The maker is looked up on each call and tested before use: an empty one gives an empty
    // handle.
    const auto& make = vxDocItemMakers::Get().plotBox;
    return make ? AddMade(*this, make(*this, position, settings, values, data)) : vxItemWeak();
}

vxItemWeak vxDoc::AddTableBox(const s_point& position, const std::u16string& data,
                              const std::vector<std::u16string>& values)
{
    const auto& make = vxDocItemMakers::Get().tableBox;
    return make ? AddMade(*this, make(*this, position, data, values)) : vxItemWeak();
}

vxItemWeak vxDoc::AddText(const wxRect2DDouble& rect)
{
    const auto& make = vxDocItemMakers::Get().text;
    return make ? AddMade(*this, make(*this, rect)) : vxItemWeak();
}
