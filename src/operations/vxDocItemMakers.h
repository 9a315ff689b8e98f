// Makers of the items whose classes come with later item work (expressions,
// expression annotations, plot, table and text boxes): the editing
// operations build them through
// these, and whoever knows a class sets its maker (until then a maker is
// empty and its operation makes nothing). GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/geometry.h>

#include "document/vxDoc.h"
#include "symbolic/layout/MUIObject.h"

struct vxDocExpressionArgs {
    s_point position;
    MUIObjectHandle text;
    int type = 0;
    const vxValue* value = nullptr;  // may be null
    vxResultSettings settings;
    const SymExpression* expression = nullptr;  // may be null
    int angleMode = -1;  // the typed text's: 0 radians, 1 degrees, -1 the program's default
};

struct vxDocItemMakers {
    std::function<vxItemShared(vxDoc&, const vxDocExpressionArgs&)> expression;
    std::function<vxItemShared(vxDoc&, const s_point&, const MUIObjectHandle&)> annotationExpression;
    std::function<vxItemShared(vxDoc&, const s_point&, const vxPlotProperties&, const std::vector<std::u16string>&,
                               const std::u16string&)>
        plotBox;
    std::function<vxItemShared(vxDoc&, const s_point&, const std::u16string&, const std::vector<std::u16string>&)>
        tableBox;
    std::function<vxItemShared(vxDoc&, const wxRect2DDouble&)> text;
    static vxDocItemMakers& Get();
};
