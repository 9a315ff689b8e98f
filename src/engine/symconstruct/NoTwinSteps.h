#pragma once
// Symbolic steps that have no numeric step to follow: points and tangents of
// conics, loci and function graphs. Each holds its output, its input edges
// and the placed objects at their far ends, found when it is prepared; it is
// ready once those are placed. The conic steps place their outputs by their
// exact values (ConicTangentSteps.cpp); the exact placements of loci and
// function graphs come with their code, and until then those steps store
// nothing and leave their outputs unsolved.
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

// A point on a conic (a circle of radius zero), at a fresh parameter
// started where the drawn point projects onto the conic, on its side of
// the first axis (ConicTangentSteps.cpp).
class SymConstructCTouchesEllipse : public SymUntwinnedStep {
public:
    SymConstructCTouchesEllipse(SolvingContext* context, gobject* output, gobject* edge)
        : SymUntwinnedStep(context, output, edge)
    {
    }
    void Compute() override;
};

// The common point of a conic (first edge) and a line (second edge): the
// one on the drawn point's side of the conic's gradient, taken at the first
// preparation after planning (ConicTangentSteps.cpp).
class SymConstructCTouchesEllipseOnLine : public SymUntwinnedStep {
public:
    SymConstructCTouchesEllipseOnLine(SolvingContext* context, gobject* output, gobject* conicEdge,
                                      gobject* lineEdge)
        : SymUntwinnedStep(context, output, conicEdge, lineEdge)
    {
    }
    void Prepare() override;
    void Compute() override;
    int side_sign = 1;
    bool signs_taken = false;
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

// Tangents of a conic (ConicTangentSteps.cpp). The exact tangent also
// places the line. The signs that pick the drawn tangent among two, and its
// orientation, are taken from the figure at the first preparation after
// planning and kept while the figure is dragged.
class SymConicTangentStep : public SymUntwinnedStep {
public:
    using SymUntwinnedStep::SymUntwinnedStep;
    // The far ends; at the first call also the signs.
    void Prepare() override;
    virtual void TakeSigns() = 0;
    bool signs_taken = false;
};

// A tangent of a given direction: the side of the conic's centre on which
// the drawn line lies picks one of the two.
class SymConicTangentByNormal : public SymConicTangentStep {
public:
    using SymConicTangentStep::SymConicTangentStep;
    void TakeSigns() override;
    void Compute() override;
    // The normal of the tangent, from the step's own inputs.
    virtual SymVector TangentNormal() = 0;
    int side_sign = 1;
};

// A line touching a conic: its direction is a fresh angle, so one degree
// of freedom stays with it.
class SymConstructLTangentEllipse : public SymConicTangentByNormal {
public:
    SymConstructLTangentEllipse(SolvingContext* context, gobject* output, gobject* edge)
        : SymConicTangentByNormal(context, output, edge)
    {
    }
    void ResetTargetState() override { output->SetEquations(1); }
    SymVector TangentNormal() override;
};

// Tangents of a conic through a point: the polar line for a point on the
// conic, else the line to the touching point on the drawn side.
class SymConstructLTangentEllipseTP : public SymConicTangentStep {
public:
    SymConstructLTangentEllipseTP(SolvingContext* context, gobject* output, gobject* tangency, gobject* incidence)
        : SymConicTangentStep(context, output, tangency, incidence)
    {
    }
    void TakeSigns() override;
    void Compute() override;
    int s1 = 1, s2 = 1;
};
class SymConstructLTangentEllipseAngle : public SymConicTangentByNormal {
public:
    SymConstructLTangentEllipseAngle(SolvingContext* context, gobject* output, gobject* tangency, gobject* angle)
        : SymConicTangentByNormal(context, output, tangency, angle)
    {
    }
    void TakeSigns() override;
    SymVector TangentNormal() override;
    int orientation_flag = 0;
};
class SymConstructLTangentEllipseDirection : public SymConicTangentByNormal {
public:
    SymConstructLTangentEllipseDirection(SolvingContext* context, gobject* output, gobject* tangency,
                                         gobject* direction)
        : SymConicTangentByNormal(context, output, tangency, direction)
    {
    }
    bool InputsKnown() const override;
    void TakeSigns() override;
    SymVector TangentNormal() override;
    int direction_sign = 1;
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
