// The commands that add a locus, a trace or a function graph through their
// parameter dialogs.
#include <wx/event.h>
#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxCurveGenerators.h"

void vxDrawView::OnDrawLocus(wxCommandEvent&)
{
    LocusGenerator generator;
    RunGenerator(generator);
}

void vxDrawView::OnDrawEnvelope(wxCommandEvent&)
{
    EnvelopeGenerator generator;
    RunGenerator(generator);
}

// The graph and its equation are one entry "Add Function"; the select tool
// follows whether or not a graph was made.
void vxDrawView::OnDrawFunction(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxDocUndo step(doc, wxGetTranslation("Add Function"));
    FunctionGenerator function;
    RunGenerator(function);
    if (!function.made.expired()) {
        FunctionEquationConstraintGenerator equation(function.made, 0);
        RunGenerator(equation);
        step.Commit();
    }
    SetSelectMode();
}
