// The frame of the symbolic steps without a numeric step.
#include "engine/symconstruct/NoTwinSteps.h"

#include "engine/graph/ConicVertices.h"
#include "symbolic/core/AlgebraException.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"

namespace {

// Gives null when the edge reference holds no edge, so Prepare can run on any input. The end is
// picked relative to from, so a step need not know whether its output is the edge's first or
// second end.
gobject* FarEnd(const SCGObject& edgeObject, const SCGObject& from)
{
    const edge* e = AsEdge(edgeObject.Get());
    return e != nullptr ? e->GetOtherEnd(from.Get()) : nullptr;
}

// A point lies on a curve through an incidence or a point-on-curve edge.
bool LiesOn(const gobject* point, const gobject* curve)
{
    return FindIncidentEdge(point, curve, GType::Incidence) != nullptr ||
           FindIncidentEdge(point, curve, GTypeCurve::OnCurve) != nullptr;
}

}  // namespace

bool SymUntwinnedStep::InputsKnown() const
{
    // Before Prepare has filled first_end this answers false, so a step counts as ready only once
    // its far ends have been looked up.
    if (!first_end || !first_end->Has(PlanFlag::known))
        return false;
    // A step with one input edge needs nothing more; with two, the second far end must exist and
    // be placed as well.
    return !second_edge || (second_end && second_end->Has(PlanFlag::known));
}

void SymUntwinnedStep::Unmark()
{
    output->SetFlag(PlanFlag::known, false);
    output->SetShapeFlag(ShapeFlag::defined, false);
}

void SymUntwinnedStep::Prepare()
{
    first_end = SCGObject(FarEnd(first_edge, output));
    if (second_edge)
        second_end = SCGObject(FarEnd(second_edge, output));
}

// No placement is derived yet: the output stays unplaced, as after a
// failed step, rather than keeping a stale shape.
void SymUntwinnedStep::Compute() { Unmark(); }

void SymUntwinnedStep::AfterCompute() { RegisterStepOutput(*this, output); }

bool SymConstructCTouchesEllipseOnLine::FindCommonPoint(SymPoint& out) const
{
    // Relies on both far ends having been set by Prepare; a step with a single edge has no
    // second_end and finds nothing.
    if (!first_end || !second_end)
        return false;
    const std::vector<SCGObject>* edges = second_end->IncidentEdges();
    if (edges == nullptr)
        return false;
    for (const SCGObject& e : *edges) {
        if (!e->IsActive() || (e->GetTypeId() != GType::Incidence && e->GetTypeId() != GTypeCurve::OnCurve))
            continue;
        // The type test above must come first: the AsEdge result is used without a null check, on
        // the strength of the edge being an incidence or a point-on-curve edge.
        const gobject* candidate = AsEdge(e.Get())->GetOtherEnd(second_end.Get());
        // Being placed is not enough here. Without symbolic_done the candidate's symbolic point
        // need not be the solved one, so the search moves on to the next edge.
        if (candidate == nullptr || !candidate->Has(PlanFlag::symbolic_done) || !LiesOn(candidate, first_end.Get()))
            continue;
        if (const SymBasicGeomObj* part = AsSymBasicGeomObj(candidate)) {
            out = part->GetSymPoint();
            return true;
        }
    }
    return false;
}

namespace {

// Runs the exact computation of a curve step: it succeeds, and the curve is
// placed and solved, unless it answers false or meets a tree too large to
// work with; then the curve is left as it was, unplaced.
template <class Computation>
bool SolveCurve(gobject& output, Computation compute)
{
    // Only an AlgebraException is turned into false; any other exception passes through to the
    // caller.
    bool done = false;
    try {
        done = compute();
    } catch (const AlgebraException&) {
        done = false;
    }
    // The three marks are set together and only after compute has returned true, so a computation
    // that throws halfway adds none of them.
    if (done) {
        output.SetFlag(PlanFlag::known, true);
        output.SetShapeFlag(ShapeFlag::defined, true);
        output.SetFlag(PlanFlag::symbolic_done, true);
    }
    return done;
}

}  // namespace

void SymConstructLocus::Compute()
{
    auto* locus = dynamic_cast<SymGAbstractLocus*>(output.Get());
    // Stricter than InputsKnown, which is content with a placed far end: the traced object must
    // also be solved exactly.
    const bool ready = locus != nullptr && first_end && first_end->Has(PlanFlag::symbolic_done);
    // ready is tested first, so the lambda never runs with a null locus. It always returns true,
    // which leaves an AlgebraException as its one way to fail.
    if (ready && SolveCurve(*output, [locus] {
            locus->ComputeCurve();
            return true;
        }))
        Succeeded();
    else
        Unmark();
}

void SymConstructFunctionEquation::Compute()
{
    // An edge that is no curve equation becomes null here and is passed on as such: Define's casts
    // of null give null again, no branch matches, and the output is unmarked.
    const auto* equation = dynamic_cast<const CurveEquationEdge*>(equation_edge.Get());
    if (SolveCurve(*output, [this, equation] { return Define(equation); }))
        Succeeded();
    else
        Unmark();
}

bool SymConstructFunctionEquation::Define(const CurveEquationEdge* equation)
{
    const auto* function = dynamic_cast<const SymFunctionEquation*>(equation);
    const auto* parametric = dynamic_cast<const SymParametricEquations*>(equation);
    bool defined = false;
    // Output and equation must match in kind. A function graph joined to parametric equations
    // fails this test and the later ones, so Define returns false and changes nothing.
    if (auto* graph = dynamic_cast<SymGFunction*>(output.Get()); graph != nullptr && function != nullptr) {
        graph->SetDefinition(function->GetEdgeParameterScalar(), function->F());
        defined = true;
    } else if (auto* polar = dynamic_cast<SymGPolarFunction*>(output.Get()); polar != nullptr && function != nullptr) {
        polar->SetDefinition(function->GetEdgeParameterScalar(), function->F());
        defined = true;
    } else if (auto* curve = dynamic_cast<SymGDraggableParametricCurve*>(output.Get());
               curve != nullptr && parametric != nullptr) {
        // The parameter goes last here, after both coordinates, whereas SetDefinition above takes
        // it first.
        curve->SetCurve(parametric->X(), parametric->Y(), parametric->GetEdgeParameterScalar());
        defined = true;
    }
    return defined;
}

void SymConstructFunctionEquation::AfterCompute() { RegisterStepOutput(*this, output); }
