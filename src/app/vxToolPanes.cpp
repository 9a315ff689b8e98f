/*
 * Keeps the fixed table of tool panes and one replaceable maker function. MakeToolPane hands the
 * frame and a table entry to whichever maker is held at that moment, so a maker must be set before
 * panes can be made.
 */
#include "app/vxToolPanes.h"

#include "view/core/vxFactorySlot.h"

// An entry with four values leaves fillsHeight at its default of false, so only Variables
// stretches.
const std::array<vxToolPaneSpec, 8> kToolPanes = {{
    {"Draw", "Draw", "wxID_PANEL_DRAWING_AUI", false},
    {"Constrain (Input)", "Constrain (Input)", "wxID_PANEL_CONSTRAINTS_AUI", false},
    {"Annotate", "Annotate", "wxID_PANEL_ANNOTATIONS_AUI", true},
    {"Construct", "Construct", "wxID_PANEL_CONSTRUCTIONS_AUI", false},
    {"Calculate (Output)", "Calculate (Output)", "wxID_PANEL_CALCULATIONS_AUI", false},
    {"Symbols", "Symbols", "wxID_PANEL_SYMBOLS_AUI", false},
    {"Annotation Symbols", "Annotation Symbols", "wxID_PANEL_ANNOTATION_SYMBOLS_AUI", true},
    {"Variables", "Variables", "wxID_PANEL_VARIABLES_AUI", false, true},
}};

namespace {

vxFactorySlot<vxToolPaneMaker> gMaker;

} // namespace

vxToolPaneMaker SetToolPaneMaker(vxToolPaneMaker maker) { return gMaker.Set(std::move(maker)); }

wxWindow* MakeToolPane(wxWindow* frame, const vxToolPaneSpec& pane)
{
    return gMaker.Get() ? gMaker.Get()(frame, pane) : nullptr;
}
