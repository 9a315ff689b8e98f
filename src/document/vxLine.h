// The base of the straight items (segments, infinite lines, axes): after the
// item base it adds its two end vertices. The visitor's fallback from the
// straight kinds to the line visit needs it, so it is declared with the base.
#pragma once

#include "document/vxItem.h"
#include "numeric/s_line.h"

class vxLine : public vxItem {
public:
    virtual SCGObject GetFirstVertex() const = 0;
    virtual SCGObject GetSecondVertex() const = 0;

    // Lines never offer "show_arrowheads".
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;

    // The current numeric line of the item's engine object; the default
    // line when there is none.
    static s_line GetNumericLine(const vxItem& item);
};
