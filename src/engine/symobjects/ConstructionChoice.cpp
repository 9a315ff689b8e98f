// The construction choice of symbolic points and circles.
#include "engine/symobjects/ConstructionChoice.h"

#include "engine/graph/ConicVertices.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/LineSteps.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymConstructionClasses.h"

namespace {

using step_choice::G;
using step_choice::Make;
using step_choice::OpenEdgeKinds;
using step_choice::OtherEnd;

// Points and circles both arrive here as gcirc, so this type test tells them apart in the choices
// below; null counts as no point.
bool IsPointObject(const gobject* o) { return o != nullptr && o->GetTypeId() == GType::Point; }

bool IsIncidenceEdge(const gobject* e) { return e->GetTypeId() == GType::Incidence; }

bool IsLineOrSegmentObject(const gobject* o)
{
    const int type = o != nullptr ? o->GetTypeId() : 0;
    return type == GType::Line || type == GType::Segment || type == GType::Vector;
}

bool IsConicObject(const gobject* o)
{
    return o != nullptr && (o->GetTypeId() == GType::Ellipse || o->GetTypeId() == GType::CentralConic);
}

// A point on a line (by incidence) and on a conic: their meeting point.
bool ChooseLineConicPoint(gobject* self, const gobject* const* e, SolvingContext* k,
                          std::unique_ptr<construction>* out, bool make)
{
    // The caller has matched DistanceFamily and OnCurve in that order, so e[0] has to be the
    // line's edge and e[1] the conic's. An incidence can lead to something other than a line,
    // hence the test of its other end. The step takes the conic's edge first, so the two are
    // swapped.
    return IsIncidenceEdge(e[0]) && IsLineOrSegmentObject(OtherEnd(e[0], self)) && IsConicObject(OtherEnd(e[1], self)) &&
           Make<SymConstructCTouchesEllipseOnLine>(out, make, k, self, G(e[1]), G(e[0]));
}

// A single image edge: the image step over the transformation and the
// object at the other end of the partner edge.
bool ChooseImage(gobject* self, const gobject* imageEdge, int n, SolvingContext* k, std::unique_ptr<construction>* out,
                 bool make)
{
    // ReadImageRule fills these inputs, and the && below lets them be used only after it has
    // answered true. Points, circles and lines share this path.
    ImageStepInputs in;
    return ReadImageRule(imageEdge, n, in) &&
           Make<SymConstructTransformationImage>(out, make, k, in.transformation, in.other, self, in.inverse);
}

// The symbolic step of a constrained point or circle; false when the
// choice is left to the vertex's numeric rule.
bool ChooseConstrained(const gcirc& v, SolvingContext* k, std::unique_ptr<construction>* out, bool make)
{
    const OpenEdgeKinds open(v, 3);
    const gobject* const* e = open.e;
    const int n = open.n;
    const int* code = open.code;
    if (n < 1)
        return false;
    gobject* self = G(&v);
    // The cases count equations, not edges. A lone Coordinates edge is matched under 2 with n ==
    // 1, while DistanceFamily with Radius reaches the same case with two edges. Rows such as
    // Coordinates insist on n == 1 because their step is given e[0] alone.
    switch (v.open_equations) {
    case 1:
        switch (code[0]) {
        case GTypeCurve::EllipseTangencyKind:
            // Only a point: the step places a centre on the conic, which
            // would not make a circle of some size touch it.
            return IsPointObject(self) && Make<SymConstructCTouchesEllipse>(out, make, k, self, G(e[0]));
        case GKind::DistanceFamily:
            return Make<SymConstructCD>(out, make, k, self, G(e[0]));
        case GKind::Radius:
            return Make<SymConstructCRadius>(out, make, k, self, G(e[0]));
        case GKind::OnCurve:
            // The step puts self on the curve at the other end of the edge. Where that end is a
            // point, the row refuses and the numeric rule is asked instead.
            return !IsPointObject(OtherEnd(e[0], self)) && Make<SymConstructPOnCurve>(out, make, k, self, G(e[0]));
        case GKind::Animation:
            return IsPointObject(self) && Make<SymConstructPAnimation>(out, make, k, self, G(e[0]));
        case GKind::CurveApproximationPoint:
            return Make<SymConstructCCurveApproximationPoint>(out, make, k, self, G(e[0]));
        default:
            return false;
        }
    case 2:
        if (v.IsHeldOrFixed())
            return false;
        // Pairs are matched in one order only: DistanceFamily then Radius has a row, while Radius
        // then DistanceFamily falls to the default and gets no symbolic step.
        switch (code[0]) {
        case GKind::Coordinates: {
            auto* point = dynamic_cast<gpoint*>(self);
            auto* coordinates = dynamic_cast<gcoordinates*>(G(e[0]));
            return n == 1 && point && coordinates && Make<SymConstructCCoordinates>(out, make, k, point, coordinates);
        }
        case GKind::OnCurve:
            // Both edges must lead to the same curve. Only the animation edge is handed to the
            // step, so a point lying on one curve and animated along another would lose its first
            // condition.
            if (code[1] == GKind::Animation)
                return OtherEnd(e[0], self) == OtherEnd(e[1], self) && IsPointObject(self) &&
                       Make<SymConstructPAnimation>(out, make, k, self, G(e[1]));
            return code[1] == GKind::CurveApproximationPoint &&
                   Make<SymConstructCCurveApproximationPoint>(out, make, k, self, G(e[1]));
        case GKind::ConicFocus:
            return n == 1 && Make<SymConstructCConicFocus>(out, make, k, self, G(e[0]));
        case GKind::Image:
            return ChooseImage(self, e[0], n, k, out, make);
        case GKind::DistanceFamily:
            if (code[1] == GKind::Radius)
                return Make<SymConstructCDRadius>(out, make, k, self, G(e[0]), G(e[1]));
            // On a curve through an incidence: the second edge places the point along it.
            if (code[1] == GKind::Animation)
                return IsIncidenceEdge(e[0]) && OtherEnd(e[0], self) == OtherEnd(e[1], self) &&
                       IsPointObject(self) && Make<SymConstructPAnimation>(out, make, k, self, G(e[1]));
            if (code[1] == GKind::CurveApproximationPoint)
                return IsIncidenceEdge(e[0]) &&
                       Make<SymConstructCCurveApproximationPoint>(out, make, k, self, G(e[1]));
            if (code[1] == GKind::OnCurve)
                return ChooseLineConicPoint(self, e, k, out, make);
            if (code[1] != GKind::DistanceFamily || !v.CanUseTwoDistances(e[0], e[1]))
                return false;
            // The radius decides how much two distances settle. If it is fixed they place the
            // centre, and the step also gets a third open edge, or null when n is 2. If it is
            // free, one degree of freedom stays open: centre and radius make three, and the
            // distances take two.
            if (v.HasFixedRadius())
                return Make<SymConstructCDD>(out, make, k, self, G(e[0]), G(e[1]), n > 2 ? G(e[2]) : nullptr);
            return Make<SymConstructCDDFreeRadius>(out, make, k, self, G(e[0]), G(e[1]));
        case GKind::VectorDifference:
            return n == 1 && Make<SymConstructPVectorDifference>(out, make, k, self, G(e[0]));
        case GKind::TransformDefinition:
            return n == 1 && Make<SymConstructPCentralTransform>(out, make, k, static_cast<const edge*>(e[0])->end1,
                                                                 static_cast<const edge*>(e[0])->end2);
        case GKind::Concentric:
            return n == 1 && Make<SymConstructCConcentric>(out, make, k, self, G(e[0]));
        case GKind::NgonPoint:
            return n == 1 && Make<SymConstructCNgonSpecialPoint>(out, make, k, self, G(e[0]));
        default:
            return false;
        }
    case 3:
        if (v.IsHeldOrFixed())
            return false;
        // A vertex point of an n-gon lying on a neighbour of the n-gon, of any size.
        if (n >= 2 && code[0] == GKind::DistanceFamily && code[1] == GKind::NgonPoint)
            return IsIncidenceEdge(e[0]) && OtherEnd(e[0], self)->IsJoinedTo(OtherEnd(e[1], self)) &&
                   Make<SymConstructCNgonSpecialPoint>(out, make, k, self, G(e[1]));
        // The n-gon row above accepts any radius. The rows from here on also determine the radius,
        // so a vertex whose radius is already fixed has no place in them.
        if (v.HasFixedRadius())
            return false;
        // Tested before the n < 2 check because an equation is a single edge that takes all three
        // open equations. Moving that check up would turn away a circle given by its equation.
        if (code[0] == GKind::Equation) {
            auto* circle = dynamic_cast<gbasic_circle*>(self);
            auto* equation = dynamic_cast<gcircle_equation*>(G(e[0]));
            return n == 1 && circle && equation && Make<SymConstructCEquation>(out, make, k, circle, equation);
        }
        if (n < 2)
            return false;
        if (code[0] == GKind::Concentric && code[1] == GKind::DistanceFamily)
            return OtherEnd(e[0], self) != OtherEnd(e[1], self) &&
                   Make<SymConstructCConcentricD>(out, make, k, self, G(e[0]), G(e[1]));
        if (code[0] == GKind::Concentric && code[1] == GKind::Radius)
            return Make<SymConstructCConcentricRadius>(out, make, k, self, G(e[0]), G(e[1]));
        // This guard serves both rows below: it makes sure that e[2] exists and that the first two
        // edges are distances, so only the third kind is left to tell three distances from two
        // distances and a radius.
        if (n < 3 || code[0] != GKind::DistanceFamily || code[1] != GKind::DistanceFamily)
            return false;
        if (code[2] == GKind::DistanceFamily)
            return Make<SymConstructCDDD>(out, make, k, self, G(e[0]), G(e[1]), G(e[2]));
        return code[2] == GKind::Radius && Make<SymConstructCDDRadius>(out, make, k, self, G(e[0]), G(e[1]), G(e[2]));
    default:
        return false;
    }
}

// A tangent of a conic that also passes through a point, or makes an angle
// with a line, or has a direction.
bool ChooseConicTangent(gobject* self, const gobject* const* e, SolvingContext* k, std::unique_ptr<construction>* out,
                        bool make)
{
    // The second edge is told by its type, not its kind code, so of the distance edges only an
    // incidence counts: a tangent at a set distance from a point gets no step here. The caller
    // must have seen a tangency in e[0] and at least two open edges.
    switch (e[1]->GetTypeId()) {
    case GType::Incidence:
        return Make<SymConstructLTangentEllipseTP>(out, make, k, self, G(e[0]), G(e[1]));
    case GType::Angle:
        return Make<SymConstructLTangentEllipseAngle>(out, make, k, self, G(e[0]), G(e[1]));
    case GType::Direction:
        return Make<SymConstructLTangentEllipseDirection>(out, make, k, self, G(e[0]), G(e[1]));
    default:
        return false;
    }
}

}  // namespace

bool ChooseCircStep(const gcirc& vertex, SolvingContext* context, std::unique_ptr<construction>* out, bool make)
{
    // Free objects: fresh parameters, or (fixed only) the stored value kept.
    gobject* self = G(&vertex);
    if (vertex.open_equations == 0 || (vertex.open_equations == 2 && vertex.IsHeld()))
        return Make<SymNullPointConstruction>(out, make, context, self);
    if (vertex.open_equations == 2 && vertex.IsFixedObject())
        return Make<null_construction>(out, make, self);
    if (ChooseConstrained(vertex, context, out, make))
        return true;
    // The qualified name calls gcirc's own rule and bypasses overrides. An override that itself
    // calls ChooseCircStep would otherwise be entered again without end.
    return vertex.gcirc::GetConstruction(out, make);
}

// A fixed line with two open equations gets fresh parameters just as a held one does, whereas
// ChooseCircStep keeps the stored value of a fixed point. Branches that return false outright end
// the search; the numeric rule sees only what falls through to the last line.
bool ChooseLineStep(const gline& vertex, SolvingContext* context, std::unique_ptr<construction>* out, bool make)
{
    gobject* self = G(&vertex);
    // Free (held or fixed) or unconstrained: fresh parameters.
    if (vertex.open_equations == 0 || (vertex.open_equations == 2 && vertex.IsHeldOrFixed()))
        return Make<SymNullLineConstruction>(out, make, context, self);
    const OpenEdgeKinds open(vertex, 2);
    const gobject* const* e = open.e;
    const int n = open.n, c1 = open.code[0], c2 = open.code[1];
    if (vertex.open_equations == 1) {
        if (c1 == GTypeCurve::EllipseTangencyKind)
            return Make<SymConstructLTangentEllipse>(out, make, context, self, G(e[0]));
        if (c1 == GKind::DistanceFamily)
            return Make<SymConstructLD>(out, make, context, self, G(e[0]));
        if (c1 == GKind::Angle)
            return Make<SymConstructLA>(out, make, context, self, G(e[0]));
        if (c1 == GKind::Direction)
            return Make<SymConstructLDir>(out, make, context, self, G(e[0]));
    } else if (vertex.open_equations == 2) {
        if (c1 == GKind::DistanceFamily) {
            // A distance fixing two degrees of freedom alone places a parallel.
            if (e[0]->Equations() == 2)
                return Make<SymConstructLParallelD>(out, make, context, self, G(e[0]));
            if (c2 == GKind::DistanceFamily)
                return Make<SymConstructLDD>(out, make, context, self, G(e[0]), G(e[1]));
            // The distance edge comes first in the list but the step takes the angle edge first,
            // hence e[1] before e[0]; the direction row below swaps them in the same way.
            if (c2 == GKind::Angle)
                return Make<SymConstructLAD>(out, make, context, self, G(e[1]), G(e[0]));
            if (c2 == GKind::Direction)
                return Make<SymConstructLDirD>(out, make, context, self, G(e[1]), G(e[0]));
            return false;
        }
        // The test of n lets the helper read e[1]. A false from it is final, and no numeric step
        // is tried afterwards.
        if (c1 == GTypeCurve::EllipseTangencyKind && n >= 2)
            return ChooseConicTangent(self, e, context, out, make);
        if (c1 == GKind::Image)
            return ChooseImage(self, e[0], n, context, out, make);
        if (c1 == GKind::Equation) {
            auto* equation = dynamic_cast<gline_equation*>(G(e[0]));
            auto* line = dynamic_cast<gline*>(self);
            // A failed cast or a second open edge does not end the search here; control falls
            // through to the numeric rule.
            if (n == 1 && equation && line)
                return Make<SymConstructLEquation>(out, make, context, line, equation);
        }
    }
    return vertex.gline::GetConstruction(out, make);
}
