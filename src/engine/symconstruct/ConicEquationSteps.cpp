// The exact values of a conic given by its equation, of a focus of a conic
// and of the tangent of a curve at a point. Each follows the numeric twin's
// choice: the kind and first-axis direction of the drawn conic, the focus
// the twin picked; the tangent is the curve's at the point's parameter.
#include "engine/graph/ConicVertices.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "numeric/NumericTolerances.h"

void SymConstructConicEquation::Compute()
{
    construct_ellipse_equation::Compute();
    auto* conic = static_cast<gellipse*>(output.Get());
    SymGBasicEllipse* part = AsSymGBasicEllipse(output.Get());
    const auto* equation = dynamic_cast<const SymEllipseEquation*>(equation_edge.Get());
    if (part == nullptr || equation == nullptr)
        return;
    const s_ellipse drawn = conic->GetEllipse();
    SymEllipse exact = equation->symconic;
    exact.SetConicType(drawn.type);
    // The exact conic's first axis is turned to point the way the drawn
    // one does; a conic defined by its axis points keeps them.
    s_ellipse numeric;
    exact.ToNumericEllipse(numeric);
    s_vector u, w, unused;
    drawn.GetAxisVectors(u, unused);
    numeric.GetAxisVectors(w, unused);
    if (SCRealLess(s_vector::Dot(u, w), SCReal(0.0)) && !exact.IsGeometryDefined()) {
        exact.ToggleFlipped();
        exact.ToNumericEllipse(numeric);
    }
    part->SetSymEllipse(exact);
    conic->SetEllipse(numeric);
    output->SetFlag(PlanFlag::known, true);
    output->SetShapeFlag(ShapeFlag::defined, true);
    output->SetFlag(PlanFlag::symbolic_done, true);
}

void SymConstructCConicFocus::Compute()
{
    construct_c_conic_focus::Compute();
    auto* k = dynamic_cast<gellipse*>(conic.Get());
    SymGBasicEllipse* part = AsSymGBasicEllipse(conic.Get());
    SymBasicGeomObj* point = AsSymBasicGeomObj(target.Get());
    if (k == nullptr || part == nullptr || point == nullptr)
        return;
    const s_ellipse& numeric = k->GetEllipse();
    if (numeric.type != s_ellipse::Ellipse && numeric.type != s_ellipse::Hyperbola &&
        numeric.type != s_ellipse::Parabola)
        return;
    s_point g1, g2;
    numeric.GetFoci(g1, g2);
    SymEllipse exact = part->GetSymEllipse();
    SymPoint f1, f2;
    exact.GetFoci(f1, f2, g1, g2);
    point->SetCenter(choice == 1 ? f2 : f1);
    target->SetFlag(PlanFlag::symbolic_done, true);
}

void SymConstructCurveTangent::Compute()
{
    construct_curve_tangent::Compute();
    const SymGCurve* part = AsSymGCurve(curve.Get());
    if (part == nullptr || !IsPlaced(target.Get()) || !point->Has(PlanFlag::symbolic_done))
        return;
    // The exact line's normal points the way the twin's did: the steps
    // reading the line take their side signs from the drawing.
    SymLine exact = part->TangentLineAtCurvePoint(point.Get());
    s_line l = exact.ToNumericLine();
    if (SCRealLess(s_vector::Dot(l.normal, target->as_line().normal), SCReal(0.0))) {
        exact = exact.Reversed();
        l = l.Flipped();
    }
    StoreSolvedLine(target.Get(), exact);
    // The twin draws a chord of some curves; the drawing takes the exact
    // tangent.
    gbasic_geomobj* g = AsGeom(target.Get());
    if (g != nullptr && IsFiniteNumber(l.normal.x) && IsFiniteNumber(l.normal.y) && IsFiniteNumber(l.constant) &&
        SCRealGreater(l.normal.Length(), SCReal(kNumericZero)))
        g->SetNumericLine(l);
}
