// Which construction, constraint, annotation, measurement, locus and
// envelope commands the current selection allows: each command has one
// selection code, and the command is enabled in the select tool when the
// document derives that code from its selection. Also the commands a graph
// document does not offer.
#include <set>

#include <wx/xrc/xmlres.h>

#include "document/vxDoc.h"
#include "view/core/vxDrawView.h"

namespace {

struct CommandCode {
    const char* command;
    int code;
};

const CommandCode kSelectionCodes[] = {
    {"CREATE_ANGLE_ANNOTATION", 0},
    {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", 0},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", 7},
    {"CREATE_COORDINATE_ANNOTATION", 12},
    {"CREATE_DIRECTION_ANNOTATION", 16},
    {"CREATE_DISTANCE_ANNOTATION", 19},
    {"CREATE_SLOPE_ANNOTATION", 16},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", 54},
    {"CREATE_CONGRUENCE_ANNOTATION", 10},
    {"CREATE_PARALLEL_ANNOTATION", 37},
    {"CREATE_PERPENDICULAR_ANNOTATION", 0},
    {"DRAW_EXPRESSION_ANNOTATION_MODE", 26},
    {"CONSTRAIN_TANGENCY", 49},
    {"CONSTRAIN_SLOPE", 17},
    {"CONSTRAIN_PERPENDICULAR", 40},
    {"CONSTRAIN_INCIDENCE", 27},
    {"CONSTRAIN_DIRECTION", 17},
    {"CONSTRAIN_DISTANCE", 20},
    {"CONSTRAIN_ANGLE", 3},
    {"CONSTRAIN_CONGRUENCE", 11},
    {"CONSTRAIN_COORDINATE", 13},
    {"CONSTRAIN_CIRCLE_RADIUS", 8},
    {"CONSTRAIN_EQUATION_IMPLICIT", 23},
    {"CONSTRAIN_PARALLEL", 38},
    {"CONSTRAIN_POINT_PROPORTIONAL", 45},
    {"CONSTRAIN_VECTOR_COEFFICIENT", 55},
    {"CONSTRUCT_ANGLE_BISECTOR", 1},
    {"CONSTRUCT_DILATION", 15},
    {"CONSTRUCT_INTERSECTION", 28},
    {"CONSTRUCT_MIDPOINT", 34},
    {"CONSTRUCT_PARALLEL", 36},
    {"CONSTRUCT_PERP_BISECTOR", 41},
    {"CONSTRUCT_POLYGON", 46},
    {"CONSTRUCT_PERPENDICULAR", 43},
    {"CONSTRUCT_REFLECTION", 47},
    {"CONSTRUCT_ROTATION", 48},
    {"CONSTRUCT_TANGENT_TO_CURVE", 50},
    {"CONSTRUCT_TRANSLATION", 52},
    {"CALC_ANGLE_SYMBOLIC", 4},
    {"CALC_ANGLE_REAL", 4},
    {"CALC_AREA_SYMBOLIC", 5},
    {"CALC_AREA_REAL", 5},
    {"CALC_CIRCLE_RADIUS_SYMBOLIC", 9},
    {"CALC_CIRCLE_RADIUS_REAL", 9},
    {"CALC_COORDINATE_SYMBOLIC", 14},
    {"CALC_COORDINATE_REAL", 14},
    {"CALC_DIRECTION_SYMBOLIC", 18},
    {"CALC_DIRECTION_REAL", 18},
    {"CALC_DISTANCE_SYMBOLIC", 21},
    {"CALC_DISTANCE_REAL", 21},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", 24},
    {"CALC_EQUATION_IMPLICIT_REAL", 24},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", 24},
    {"CALC_EQUATION_PARAMETRIC_REAL", 24},
    {"CALC_PERIMETER_SYMBOLIC", 39},
    {"CALC_PERIMETER_REAL", 39},
    {"CALC_SLOPE_SYMBOLIC", 18},
    {"CALC_SLOPE_REAL", 18},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", 56},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", 56},
    {"DRAW_LOCUS", 32},
    {"DRAW_ENVELOPE", 22},
};

const char* const kNotInGraphs[] = {
    "DRAW_LOCUS", "DRAW_ENVELOPE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_LINE_INFINITE_MODE",
    "DRAW_CIRCLE_MODE", "DRAW_NGON_MODE", "DRAW_POLYGON_MODE", "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE",
    "DRAW_HYPERBOLA_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE", "CONSTRAIN_TANGENCY", "CONSTRAIN_PERPENDICULAR",
    "CONSTRAIN_INCIDENCE", "CONSTRAIN_DIRECTION", "CONSTRAIN_DISTANCE", "CONSTRAIN_CONGRUENCE",
    "CONSTRAIN_COORDINATE", "CONSTRAIN_ANGLE", "CONSTRAIN_CIRCLE_RADIUS", "CONSTRAIN_EQUATION_IMPLICIT",
    "CONSTRAIN_SLOPE", "CONSTRAIN_PARALLEL", "CONSTRAIN_POINT_PROPORTIONAL", "CONSTRAIN_VECTOR_COEFFICIENT",
    "CONSTRUCT_ANGLE_BISECTOR", "CONSTRUCT_DILATION", "CONSTRUCT_INTERSECTION", "CONSTRUCT_MIDPOINT",
    "CONSTRUCT_PARALLEL", "CONSTRUCT_PERP_BISECTOR", "CONSTRUCT_POLYGON", "CONSTRUCT_PERPENDICULAR",
    "CONSTRUCT_REFLECTION", "CONSTRUCT_ROTATION", "CONSTRUCT_TANGENT_TO_CURVE", "CONSTRUCT_TRANSLATION",
    "CREATE_ANGLE_ANNOTATION", "CREATE_ANGLE_CONGRUENCE_ANNOTATION", "CREATE_CIRCLE_RADIUS_ANNOTATION",
    "CREATE_CONGRUENCE_ANNOTATION", "CREATE_COORDINATE_ANNOTATION", "CREATE_DIRECTION_ANNOTATION",
    "CREATE_DISTANCE_ANNOTATION", "CREATE_SLOPE_ANNOTATION", "CREATE_VECTOR_COEFFICIENT_ANNOTATION",
    "CREATE_PERPENDICULAR_ANNOTATION", "CREATE_PARALLEL_ANNOTATION", "CALC_ANGLE_SYMBOLIC", "CALC_ANGLE_REAL",
    "CALC_CIRCLE_RADIUS_SYMBOLIC", "CALC_CIRCLE_RADIUS_REAL", "CALC_DIRECTION_SYMBOLIC", "CALC_DIRECTION_REAL",
    "CALC_DISTANCE_SYMBOLIC", "CALC_DISTANCE_REAL", "CALC_SLOPE_SYMBOLIC", "CALC_SLOPE_REAL",
};

}  // namespace

void vxDrawView::FillSelectionCodeTable()
{
    selectionCodes.clear();
    for (const CommandCode& entry : kSelectionCodes)
        selectionCodes[wxXmlResource::GetXRCID(entry.command)] = entry.code;
}

bool vxDrawView::IsCommandAvailableInGraph(int id)
{
    static const std::set<int> notInGraphs = [] {
        std::set<int> ids;
        for (const char* name : kNotInGraphs)
            ids.insert(wxXmlResource::GetXRCID(name));
        return ids;
    }();
    return notInGraphs.count(id) == 0;
}

int vxDrawView::GetSelectionCode(int id) const
{
    const auto found = selectionCodes.find(id);
    return found != selectionCodes.end() ? found->second : -1;
}

void vxDrawView::OnUpdateConstructionCommand(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    if (doc->documentMode == 1 && !IsCommandAvailableInGraph(event.GetId())) {
        event.Enable(false);
        return;
    }
    // Only the select tool constructs from the selection.
    if (toolsLocked || GetCurrentModeKind() != 0) {
        event.Enable(false);
        return;
    }
    const int code = GetSelectionCode(event.GetId());
    event.Enable(code >= 0 && code < 64 && ((doc->GetEnabledCommands() >> code) & 1u) != 0);
}
