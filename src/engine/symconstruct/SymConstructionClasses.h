#pragma once
// The symbolic twins of the numeric construction steps. Each is its numeric
// step first (so the planner keeps it like any step) and a SymConstruction
// second, made with the engine's solving context before the numeric step's
// own arguments. The exact values each one derives are added with the
// solving routines behind it; until then a step places its output as its
// twin does, stores no exact value and leaves the output unsolved.
#include <cstdint>
#include <utility>

#include "engine/graph/CircleSteps.h"
#include "engine/graph/ConicConstructions.h"
#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/EngineServices.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/graph/LineSteps.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/PointConstructions.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symconstruct/FreeObjectSteps.h"

// The numeric step, then the context.
template <class Twin>
class SymTwin : public Twin, public SymConstruction {
public:
    template <class... Args>
    explicit SymTwin(SolvingContext* context, Args... args) : Twin(args...), SymConstruction(context)
    {
    }
};

// Registers the output's solved edges once the output is computed.
template <class Twin>
class RegisteringTwin : public SymTwin<Twin> {
public:
    using SymTwin<Twin>::SymTwin;
    void AfterCompute() override;
};

// Starts a new symbolic pass when prepared, then prepares as the twin.
template <class Twin>
class ResettingTwin : public SymTwin<Twin> {
public:
    using SymTwin<Twin>::SymTwin;
    void Prepare() override;
};

// Resets, prepares and then places the output at once (the congruence
// copies, whose placement later steps read while being prepared).
template <class Twin>
class PlacingTwin : public RegisteringTwin<Twin> {
public:
    using RegisteringTwin<Twin>::RegisteringTwin;
    void Prepare() override;
};

// Resets the manager behind a step's context.
void ResetManagerOf(const SymConstruction& step);

template <class Twin>
void RegisteringTwin<Twin>::AfterCompute()
{
    Twin::AfterCompute();
    RegisterStepOutput(*this, this->GetTarget());
}

template <class Twin>
void ResettingTwin<Twin>::Prepare()
{
    ResetManagerOf(*this);
    Twin::Prepare();
}

template <class Twin>
void PlacingTwin<Twin>::Prepare()
{
    ResetManagerOf(*this);
    Twin::Prepare();
    Twin::Compute();
}

// ---- points and circles ----
class SymConstructCDD : public RegisteringTwin<construct_c_d_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then stores the exact centre.
    void Compute() override;
    // The exact point at the two distances; the failure flag.
    int ComputePoint(SymPoint& point);
};
class SymConstructCDDFreeRadius : public RegisteringTwin<construct_c_d_d_free_radius> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then stores the exact centre and a fresh radius.
    void Compute() override;
    // The exact centre for the radius (which a tangency may shift); the
    // failure flag.
    int ComputeCentre(SymPoint& point, SymScalar& radius);
};
class SymConstructCDDD : public RegisteringTwin<construct_c_d_d_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
    // The exact circle of the three conditions; 0 on success, 1 when no
    // acceptable circle exists.
    int ComputeCircle(SymCircle& out);
    // Condition i's value D and radius sense s.
    SymScalar ConditionValue(int i) const;
    int RadiusSense(int i) const;
    // Every given object touches the other two and the output.
    bool IsTangentChain() const;
    // One of conditions i and j is an incidence, the other a tangency, and
    // their objects lie on each other.
    bool IsTouchAtPoint(int i, int j) const;
};
class SymConstructCD : public RegisteringTwin<construct_c_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then stores the exact point with one fresh
    // parameter (and a fresh radius when the size is free).
    void Compute() override;
};
class SymConstructCConcentricD : public RegisteringTwin<construct_c_concentric_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then stores the circle about the partner's exact
    // centre with the radius the distance condition gives.
    void Compute() override;
};
class SymConstructCConcentric : public RegisteringTwin<construct_c_concentric> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then stores the partner's exact centre (and a
    // fresh radius when the size is free).
    void Compute() override;
};
class SymConstructCCoordinates : public RegisteringTwin<construct_c_coordinates> {
public:
    SymConstructCCoordinates(SolvingContext* context, gpoint* output, gcoordinates* coordinates)
        : RegisteringTwin(context, output, coordinates), coordinates_edge(coordinates)
    {
    }
    // Places as the twin, then stores the edge's exact coordinates.
    void Compute() override;
    SCGObject coordinates_edge;
};
class SymConstructCEquation : public RegisteringTwin<construct_c_equation> {
public:
    SymConstructCEquation(SolvingContext* context, gbasic_circle* output, gcircle_equation* equation)
        : RegisteringTwin(context, output, equation), equation_edge(equation)
    {
    }
    // Places as the twin, then stores the edge's exact circle.
    void Compute() override;
    SCGObject equation_edge;
};
class SymConstructCConicFocus : public SymTwin<construct_c_conic_focus> {
public:
    using SymTwin::SymTwin;
    // The numeric step prepares nothing: only a new pass starts.
    void Prepare() override { ResetManagerOf(*this); }
    // Places as the twin, then stores the exact focus the twin chose (for
    // an ellipse, hyperbola or parabola).
    void Compute() override;
};
class SymConstructCNgonSpecialPoint : public SymTwin<construct_c_ngon_special_point> {
public:
    SymConstructCNgonSpecialPoint(SolvingContext* context, gobject* point, gobject* cornerEdge,
                                  std::uint8_t skip = 0)
        : SymTwin(context, point, cornerEdge), skip_flag(skip)
    {
    }
    // Nothing with the skip flag; a vertex point beyond the n-gon's index
    // range is not placed; else the exact vertex.
    void Compute() override;
    std::uint8_t skip_flag;
};
class SymConstructCCurveApproximationPoint : public ResettingTwin<construct_c_curve_approximation_point> {
public:
    using ResettingTwin::ResettingTwin;
    // The exact point at its index; an index the approximation does not
    // have retracts the step.
    void Compute() override;
};

// Circles with a radius edge: the radius edge's value becomes the size
// (exact and numeric), then the step of the same placement without it runs
// with the size taken as given. Ready only when the radius edge is placed
// as well.
class SymConstructCDDRadius : public SymConstructCDD {
public:
    SymConstructCDDRadius(SolvingContext* context, gobject* output, gobject* e1, gobject* e2, gobject* radius)
        : SymConstructCDD(context, output, e1, e2, nullptr), radius_edge(radius)
    {
    }
    // The radius edge and the distance inputs all placed.
    bool InputsKnown() const override;
    void Compute() override;
    // As the numeric two-distance step with a radius edge judges it.
    bool HasSolution() override;
    SCGObject radius_edge;
};
class SymConstructCDRadius : public SymConstructCD {
public:
    SymConstructCDRadius(SolvingContext* context, gobject* output, gobject* e, gobject* radius)
        : SymConstructCD(context, output, e), radius_edge(radius)
    {
    }
    bool InputsKnown() const override;
    void Compute() override;
    SCGObject radius_edge;
};
class SymConstructCConcentricRadius : public SymConstructCConcentric {
public:
    SymConstructCConcentricRadius(SolvingContext* context, gobject* output, gobject* e, gobject* radius)
        : SymConstructCConcentric(context, output, e), radius_edge(radius)
    {
    }
    bool InputsKnown() const override;
    void Compute() override;
    SCGObject radius_edge;
};
// A free centre and the radius edge's value as radius.
class SymConstructCRadius : public SymNullPointConstruction {
public:
    SymConstructCRadius(SolvingContext* context, gobject* output, gobject* radius)
        : SymNullPointConstruction(context, output), radius_edge(radius)
    {
    }
    bool InputsKnown() const override;
    void Compute() override;
    void Unmark() override;
    SCGObject radius_edge;
};

// ---- lines ----
class SymConstructLDD : public RegisteringTwin<construct_l_d_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLD : public RegisteringTwin<construct_l_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLParallelD : public RegisteringTwin<construct_l_parallel_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLAD : public RegisteringTwin<construct_l_a_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLA : public RegisteringTwin<construct_l_a> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLDirD : public RegisteringTwin<construct_l_dir_d> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLDir : public RegisteringTwin<construct_l_dir> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructLEquation : public RegisteringTwin<construct_l_equation> {
public:
    SymConstructLEquation(SolvingContext* context, gline* output, gline_equation* equation)
        : RegisteringTwin(context, output, equation), equation_edge(equation)
    {
    }
    void Compute() override;
    SCGObject equation_edge;
};

// ---- derived points and lines ----
class SymConstructMidpoint : public RegisteringTwin<construct_mid_point> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructProportionalpoint : public RegisteringTwin<construct_proportional_point> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructPerpendicularBisector : public RegisteringTwin<construct_perpendicular_bisector> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructReflection : public RegisteringTwin<construct_reflection> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructAngleBisectorMidLine : public RegisteringTwin<construct_angle_bisector_mid_line> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructPVectorDifference : public RegisteringTwin<construct_p_vector_difference> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructTransformationImage : public RegisteringTwin<construct_transformation_image> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then maps the source's exact value by the
    // transformation's exact map (its inverse for a source edge).
    void Compute() override;
};
class SymConstructPAnimation : public RegisteringTwin<construct_p_animation> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructPOnCurve : public RegisteringTwin<construct_p_on_curve> {
public:
    using RegisteringTwin::RegisteringTwin;
    void Compute() override;
};
class SymConstructCurveTangent : public RegisteringTwin<construct_curve_tangent> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then stores the curve's exact tangent at the
    // point's curve parameter, once the point is solved.
    void Compute() override;
};
class SymConstructConicEquation : public RegisteringTwin<construct_ellipse_equation> {
public:
    SymConstructConicEquation(SolvingContext* context, gellipse* output, gellipse_equation* equation)
        : RegisteringTwin(context, output, equation), output(output), equation_edge(equation)
    {
    }
    // Places as the twin, then stores the edge's exact conic with the kind
    // and the first-axis direction of the conic the twin drew, and draws
    // that exact conic.
    void Compute() override;
    SCGObject output, equation_edge;
};

// ---- curve approximations and n-gons ----
// The n-gon steps place as their twins, then store the exact centre and
// vertex 0 in those points and record the side lengths they imply.
// The approximation steps fit the exact start and step of the
// approximation to the exact curve parameters of two of its points (fresh
// parameters for points not fixed), or of one fixed point and a whole turn
// for a closed approximation.
class SymConstructCurveApproximation : public SymTwin<construct_curve_approximation> {
public:
    using SymTwin::SymTwin;
    // The numeric step prepares nothing: only a new pass starts.
    void Prepare() override { ResetManagerOf(*this); }
    void Compute() override;
};
class SymConstructCurveApproximationP : public ResettingTwin<construct_curve_approximation_p> {
public:
    using ResettingTwin::ResettingTwin;
    void Compute() override;
};
class SymConstructCurveApproximationPP : public ResettingTwin<construct_curve_approximation_p_p> {
public:
    using ResettingTwin::ResettingTwin;
    // Indices 0 and 1 (either order) define the approximation by its start
    // and end parameters.
    void Compute() override;
};
class SymConstructNgonPP : public SymTwin<construct_ngon_p_p> {
public:
    using SymTwin::SymTwin;
    void Compute() override;
};
class SymConstructNgonP : public SymTwin<construct_ngon_p> {
public:
    using SymTwin::SymTwin;
    void Compute() override;
};
class SymConstructNgonCenterP : public SymTwin<construct_ngon_center_p> {
public:
    using SymTwin::SymTwin;
    void Compute() override;
};
class SymConstructNgonCenter : public SymTwin<construct_ngon_center> {
public:
    using SymTwin::SymTwin;
    void Compute() override;
};
class SymConstructNgonCenterSide : public SymTwin<construct_ngon_center_side> {
public:
    using SymTwin::SymTwin;
    void Compute() override;
};

// ---- transformations and congruent copies ----
class SymConstructReflectionPP : public RegisteringTwin<construct_reflection_p_p> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then hands the transformation its exact
    // mirror line: the perpendicular bisector, normal from point 1 to point 2.
    void Compute() override;
};
class SymConstructReflectionL : public RegisteringTwin<construct_reflection_l> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then hands the transformation its exact mirror line.
    void Compute() override;
};
class SymConstructCentralTransformP : public RegisteringTwin<construct_central_transform_p> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then hands the transformation its exact centre.
    void Compute() override;
};
class SymConstructCongruenceEndpoint : public PlacingTwin<construct_congruence_endpoint> {
public:
    using PlacingTwin::PlacingTwin;
    // Resets the manager and copies the length numerically, so the steps
    // prepared after it read it; the exact values wait for the pass.
    void Prepare() override;
    // Copies as the twin, then gives the length link the exact distance of
    // the two points and the vertex the anchor's exact point.
    void Compute() override;
};
class SymConstructCongruenceMidpoint : public PlacingTwin<construct_congruence_midpoint> {
public:
    using PlacingTwin::PlacingTwin;
    void Compute() override;
};
class SymConstructPCentralTransform : public RegisteringTwin<construct_p_central_transform> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then gives the point the transformation's exact
    // centre.
    void Compute() override;
};
class SymConstructTranslationV : public RegisteringTwin<construct_translation_v> {
public:
    using RegisteringTwin::RegisteringTwin;
    // Places as the twin, then hands the transformation its exact vector.
    void Compute() override;
};
