#pragma once

// The generators of the commands that add a curve over a parameter range the
// user types into a dialog: the locus of a point, line or circle, the trace
// of the selection, and a Cartesian, polar or parametric function graph,
// with the equation constraint a new function carries. Each dialog runs
// inside the command's undo step; Cancel leaves the figure and the history
// as they were.

#include "view/core/vxItemGenerator.h"

class vxDrawView::LocusGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::EnvelopeGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
};

class vxDrawView::FunctionGenerator : public vxDrawView::ItemGenerator {
public:
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;

    // The graph made (the command adds its equation next).
    vxItemWeak made;
};

// The equation of a new function graph (y = f, r = f, or the vector of the
// parametric components), evaluated at once unless noSymbolicResult is set.
class vxDrawView::FunctionEquationConstraintGenerator : public vxDrawView::ItemGenerator {
public:
    FunctionEquationConstraintGenerator(const vxItemWeak& graph, int noSymbolic)
        : function(graph), noSymbolicResult(noSymbolic)
    {
    }
    void Generate(vxItemWeak& result, vxDoc& doc) override;
    wxString GetLabel() const override;
    bool NeedsSymbolicResult() const override { return noSymbolicResult == 0; }

    vxItemWeak function;
    int noSymbolicResult;
};
