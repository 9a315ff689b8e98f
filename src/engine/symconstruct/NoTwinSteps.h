#pragma once
// Symbolic steps that have no numeric step to follow: points and tangents of
// conics, loci and function graphs. Each holds its output, its input edges
// and the placed objects at their far ends, found when it is prepared; it is
// ready once those are placed. Their exact placements come with the conic,
// locus and function code; until then a step stores nothing and leaves its
// output unsolved.
#include "engine/graph/Construction.h"
#include "engine/graph/EngineServices.h"

class CurveEquationEdge;
#include "engine/symgeom/SymVector.h"

// The shared frame: ready with the far ends placed, retracting clears the
// output's placed marks, no freedom is left, the output's solved edges are
// registered after each computation.
class SymUntwinnedStep : public construction, public SymConstruction {
public:
    SymUntwinnedStep(SolvingContext* context, gobject* output, gobject* first, gobject* second = nullptr)
        : SymConstruction(context), output(output), first_edge(first), second_edge(second)
    {
    }
    bool InputsKnown() const override;
    void Unmark() override;
    void ResetTargetState() override { output->SetEquations(0); }
    // The far ends of the input edges, as seen from the output.
    void Prepare() override;
    void Compute() override;
    void AfterCompute() override;
    SCGObject GetTarget() const override { return output; }

    SCGObject output, first_edge, second_edge;
    SCGObject first_end, second_end;
};

// A point on a conic (a circle of radius zero).
class SymConstructCTouchesEllipse : public SymUntwinnedStep {
public:
    SymConstructCTouchesEllipse(SolvingContext* context, gobject* output, gobject* edge)
        : SymUntwinnedStep(context, output, edge)
    {
    }
};

// The common point of a conic (first edge) and a line (second edge).
class SymConstructCTouchesEllipseOnLine : public SymUntwinnedStep {
public:
    SymConstructCTouchesEllipseOnLine(SolvingContext* context, gobject* output, gobject* conicEdge,
                                      gobject* lineEdge)
        : SymUntwinnedStep(context, output, conicEdge, lineEdge)
    {
    }
    // The first object lying on the line (an incidence or intersection edge)
    // that is already solved and lies on the conic in the same way: its exact
    // point is written to out. False when there is none.
    bool FindCommonPoint(SymPoint& out) const;
};

class SymConstructLocus : public SymUntwinnedStep {
public:
    SymConstructLocus(SolvingContext* context, gobject* output, gobject* edge)
        : SymUntwinnedStep(context, output, edge)
    {
    }
    // The curve computes itself from the solved traced object; a traced
    // object without an exact value, or a curve too large to work with,
    // leaves it unplaced.
    void Compute() override;
};

// A line touching a conic: one degree of freedom stays with it.
class SymConstructLTangentEllipse : public SymUntwinnedStep {
public:
    SymConstructLTangentEllipse(SolvingContext* context, gobject* output, gobject* edge)
        : SymUntwinnedStep(context, output, edge)
    {
    }
    void ResetTargetState() override { output->SetEquations(1); }
};

// Tangents of a conic through a point, at an angle or with a direction.
class SymConstructLTangentEllipseTP : public SymUntwinnedStep {
public:
    SymConstructLTangentEllipseTP(SolvingContext* context, gobject* output, gobject* tangency, gobject* incidence)
        : SymUntwinnedStep(context, output, tangency, incidence)
    {
    }
};
class SymConstructLTangentEllipseAngle : public SymUntwinnedStep {
public:
    SymConstructLTangentEllipseAngle(SolvingContext* context, gobject* output, gobject* tangency, gobject* angle)
        : SymUntwinnedStep(context, output, tangency, angle)
    {
    }
};
class SymConstructLTangentEllipseDirection : public SymUntwinnedStep {
public:
    SymConstructLTangentEllipseDirection(SolvingContext* context, gobject* output, gobject* tangency,
                                         gobject* direction)
        : SymUntwinnedStep(context, output, tangency, direction)
    {
    }
};

// A function graph from its equation: always ready, and a retraction is a
// failed placement like any other.
class SymConstructFunctionEquation : public construction, public SymConstruction {
public:
    SymConstructFunctionEquation(SolvingContext* context, gobject* output, gobject* equation)
        : SymConstruction(context), output(output), equation_edge(equation)
    {
    }
    void Unmark() override { UnmarkTarget(*output); }
    // The curve takes the equation's definition (a function or polar graph
    // its expression and variable, a draggable parametric curve its x, y
    // and parameter) and is solved. Any other output, or an edge that is no
    // curve equation, is left unplaced and unsolved.
    void Compute() override;
    void ResetTargetState() override { output->SetEquations(0); }
    void AfterCompute() override;
    SCGObject GetTarget() const override { return output; }

    SCGObject output, equation_edge;

private:
    // True when the output took the equation's definition.
    bool Define(const CurveEquationEdge* equation);
};
