// The table of symbolic construction steps: each is its numeric twin first
// and a SymConstruction second, and introduces the twin's number of free
// parameters.
#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>

#include "SymbolicTestSupport.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/Transformations.h"
#include "engine/graph/ConicVertices.h"
#include "numeric/ConicPlacement.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

// Holds when Step derives from Twin, from SymConstruction and from construction. It is evaluated
// at compile time, so a step that loses one of these bases stops the build instead of failing a
// test at run time.
template <class Step, class Twin>
constexpr bool IsTwinned()
{
    // std::is_base_of_v needs Step to be a complete type, so the header defining a step must be
    // included before its row. It also accepts private and ambiguous bases, so the check is about
    // ancestry alone and not about whether a pointer converts.
    return std::is_base_of_v<Twin, Step> && std::is_base_of_v<SymConstruction, Step> &&
           std::is_base_of_v<construction, Step>;
}

static_assert(IsTwinned<SymConstructCDD, construct_c_d_d>());
static_assert(IsTwinned<SymConstructCDDFreeRadius, construct_c_d_d_free_radius>());
// The twin named here is itself a symbolic step. SymConstructCDD was just shown to derive from
// construct_c_d_d, so the radius step reaches that numeric class through it, and the two
// assertions together cover the whole chain. The other rows that name a Sym class as twin work the
// same way.
static_assert(IsTwinned<SymConstructCDDRadius, SymConstructCDD>());
static_assert(IsTwinned<SymConstructCDDD, construct_c_d_d_d>());
static_assert(IsTwinned<SymConstructCD, construct_c_d>());
static_assert(IsTwinned<SymConstructCDRadius, SymConstructCD>());
static_assert(IsTwinned<SymConstructCConcentricD, construct_c_concentric_d>());
static_assert(IsTwinned<SymConstructCConcentric, construct_c_concentric>());
static_assert(IsTwinned<SymConstructCConcentricRadius, SymConstructCConcentric>());
// A given radius says nothing about where the centre lies, so this step builds on the null step
// for points. The count table below agrees: both leave 2 free parameters.
static_assert(IsTwinned<SymConstructCRadius, SymNullPointConstruction>());
static_assert(IsTwinned<SymConstructCCoordinates, construct_c_coordinates>());
static_assert(IsTwinned<SymConstructCEquation, construct_c_equation>());
static_assert(IsTwinned<SymConstructCConicFocus, construct_c_conic_focus>());
static_assert(IsTwinned<SymConstructCNgonSpecialPoint, construct_c_ngon_special_point>());
static_assert(IsTwinned<SymConstructCCurveApproximationPoint, construct_c_curve_approximation_point>());
static_assert(IsTwinned<SymConstructLDD, construct_l_d_d>());
static_assert(IsTwinned<SymConstructLD, construct_l_d>());
static_assert(IsTwinned<SymConstructLParallelD, construct_l_parallel_d>());
static_assert(IsTwinned<SymConstructLAD, construct_l_a_d>());
static_assert(IsTwinned<SymConstructLA, construct_l_a>());
static_assert(IsTwinned<SymConstructLDirD, construct_l_dir_d>());
static_assert(IsTwinned<SymConstructLDir, construct_l_dir>());
static_assert(IsTwinned<SymConstructLEquation, construct_l_equation>());
static_assert(IsTwinned<SymConstructMidpoint, construct_mid_point>());
static_assert(IsTwinned<SymConstructProportionalpoint, construct_proportional_point>());
static_assert(IsTwinned<SymConstructPerpendicularBisector, construct_perpendicular_bisector>());
static_assert(IsTwinned<SymConstructReflection, construct_reflection>());
static_assert(IsTwinned<SymConstructAngleBisectorMidLine, construct_angle_bisector_mid_line>());
static_assert(IsTwinned<SymConstructPVectorDifference, construct_p_vector_difference>());
static_assert(IsTwinned<SymConstructTransformationImage, construct_transformation_image>());
static_assert(IsTwinned<SymConstructPAnimation, construct_p_animation>());
static_assert(IsTwinned<SymConstructPOnCurve, construct_p_on_curve>());
static_assert(IsTwinned<SymConstructCurveTangent, construct_curve_tangent>());
static_assert(IsTwinned<SymConstructConicEquation, construct_ellipse_equation>());
static_assert(IsTwinned<SymConstructCurveApproximation, construct_curve_approximation>());
static_assert(IsTwinned<SymConstructCurveApproximationP, construct_curve_approximation_p>());
static_assert(IsTwinned<SymConstructCurveApproximationPP, construct_curve_approximation_p_p>());
static_assert(IsTwinned<SymConstructNgonPP, construct_ngon_p_p>());
static_assert(IsTwinned<SymConstructNgonP, construct_ngon_p>());
static_assert(IsTwinned<SymConstructNgonCenterP, construct_ngon_center_p>());
static_assert(IsTwinned<SymConstructNgonCenter, construct_ngon_center>());
static_assert(IsTwinned<SymConstructNgonCenterSide, construct_ngon_center_side>());
static_assert(IsTwinned<SymConstructReflectionPP, construct_reflection_p_p>());
static_assert(IsTwinned<SymConstructReflectionL, construct_reflection_l>());
static_assert(IsTwinned<SymConstructCentralTransformP, construct_central_transform_p>());
static_assert(IsTwinned<SymConstructCongruenceEndpoint, construct_congruence_endpoint>());
static_assert(IsTwinned<SymConstructCongruenceMidpoint, construct_congruence_midpoint>());
static_assert(IsTwinned<SymConstructTranslationV, construct_translation_v>());
// The point and the line null step share one numeric twin, so null_construction alone does not
// tell which kind of object is being placed.
static_assert(IsTwinned<SymNullPointConstruction, null_construction>());
static_assert(IsTwinned<SymNullLineConstruction, null_construction>());
static_assert(IsTwinned<SymConstructCentralConicOncurveFocusFocus, construct_central_conic_oncurve_focus_focus>());
static_assert(IsTwinned<SymConstructCentralConicOncurveFocus, construct_central_conic_oncurve_focus>());
static_assert(IsTwinned<SymConstructCentralConicOncurve, construct_central_conic_oncurve>());
static_assert(IsTwinned<SymConstructCentralConicFocusFocus, construct_central_conic_focus_focus>());
static_assert(IsTwinned<SymConstructCentralConicFocus, construct_central_conic_focus>());
static_assert(IsTwinned<SymConstructCentralConicOncurve2, construct_central_conic_oncurve2>());
static_assert(IsTwinned<SymConstructCentralConicOncurve3, construct_central_conic_oncurve3>());
static_assert(IsTwinned<SymConstructCentralConicOncurve4, construct_central_conic_oncurve4>());
static_assert(IsTwinned<SymConstructCentralConicOncurve5, construct_central_conic_oncurve5>());

// The steps without a numeric step: a construction and a SymConstruction,
// and no numeric placement underneath.
template <class Step>
constexpr bool IsUntwinned()
{
    // The two negated bases keep this list apart from the one above. A step here that gains
    // target_step or null_construction as a base fails to build, and its row then has to be
    // reconsidered.
    return std::is_base_of_v<construction, Step> && std::is_base_of_v<SymConstruction, Step> &&
           !std::is_base_of_v<target_step, Step> && !std::is_base_of_v<null_construction, Step>;
}
static_assert(IsUntwinned<SymConstructFunctionEquation>());
static_assert(IsUntwinned<SymConstructCTouchesEllipse>());
static_assert(IsUntwinned<SymConstructCTouchesEllipseOnLine>());
static_assert(IsUntwinned<SymConstructLocus>());
static_assert(IsUntwinned<SymConstructLTangentEllipse>());
static_assert(IsUntwinned<SymConstructLTangentEllipseTP>());
static_assert(IsUntwinned<SymConstructLTangentEllipseAngle>());
static_assert(IsUntwinned<SymConstructLTangentEllipseDirection>());

// A small figure whose edges the steps are made over.
struct ConstructionClassesTest : ::testing::Test {
    // Builds a 3-4-5 triangle with its right angle at a, two lines, and edges whose given values
    // match the drawing. Points and lines come first because the edges are made from their
    // pointers. The checks are EXPECT and not ASSERT because a fatal gtest assertion returns from
    // the function, which a constructor does not allow.
    ConstructionClassesTest()
    {
        a = Point(0, 0);
        b = Point(3, 0);
        c = Point(0, 4);
        // With a x + b y + c = 0, the coefficients 0, 1, -1 give y = 1 and the next line's 1, 0,
        // -2 give x = 2. That puts a at distance 1 from the first line, as fromLine states, and
        // the two lines at the right angle that the angle edge states.
        line = new SymGLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(-1), false));
        other = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(-2), false));
        for (gobject* l : {static_cast<gobject*>(line), static_cast<gobject*>(other)})
            EXPECT_TRUE(s.engine.AddObject(l));
        ac = Edge(new SymDistance(a, c, Int(4), SCReal(4.0), true));
        bc = Edge(new SymDistance(b, c, Int(5), SCReal(5.0), true));
        fromLine = Edge(new SymDistance(a, line, Int(1), SCReal(1.0), true));
        angle = Edge(new gangle(line, other, SCReal(SCReal::HalfPi)));
        direction = Edge(new gdirection(other, s_vector(0.0, 1.0), false));
        radius = Edge(new gradius(c, SCReal(1.0)));
        // The foci lie at distance 1 from the centre and the second semi-axis is 1, so this
        // ellipse has a first semi-axis of sqrt(1 + 1), about 1.41, along the x axis.
        conic = new gellipse(ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), SCReal(1.0), 0));
        EXPECT_TRUE(s.engine.AddObject(conic));
    }
    // The raw pointer stays in use after AddObject, and no test deletes an object it has added.
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    // The result is a plain gobject pointer, so a test that needs the edge's own type, to set its
    // value or equations, has to keep a typed pointer itself.
    gobject* Edge(gobject* e)
    {
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }
    // Declared ahead of the object pointers and ready before the constructor body runs, which
    // already asks it for its context.
    SymbolicEngine s;
    SymGPoint *a = nullptr, *b = nullptr, *c = nullptr;
    SymGLine *line = nullptr, *other = nullptr;
    gobject *ac = nullptr, *bc = nullptr, *fromLine = nullptr, *angle = nullptr, *direction = nullptr,
            *radius = nullptr;
    gellipse* conic = nullptr;
};

// Asks each step only for its count; nothing is prepared or computed. That is why some rows can
// use an edge of another kind than the step's name suggests, such as a distance edge for
// SymConstructPOnCurve.
TEST_F(ConstructionClassesTest, FreeParameterCountsAreTheTwins)
{
    SolvingContext* k = s.Context();
    struct Row {
        // Held through the base class so that steps of different classes fit one table. A
        // unique_ptr cannot be copied, so the rows are a plain array; a std::vector filled from a
        // braced list would have to copy them.
        std::unique_ptr<construction> step;
        int expected;
    };
    // A point or a line starts with two degrees of freedom and a simple constraint takes one. One
    // distance leaves 2 - 1 = 1, and two distances leave 0. The free-radius step counts 1 although
    // its two distances settle the position, because the size is still open.
    Row rows[] = {
        {std::make_unique<SymConstructCD>(k, c, ac), 1},
        {std::make_unique<SymConstructCDRadius>(k, c, ac, radius), 1},
        {std::make_unique<SymConstructCDDFreeRadius>(k, c, ac, bc), 1},
        {std::make_unique<SymConstructCDD>(k, c, ac, bc, nullptr), 0},
        {std::make_unique<SymConstructCDDRadius>(k, c, ac, bc, radius), 0},
        {std::make_unique<SymConstructLD>(k, line, fromLine), 1},
        {std::make_unique<SymConstructLA>(k, line, angle), 1},
        {std::make_unique<SymConstructLDir>(k, other, direction), 1},
        {std::make_unique<SymConstructLDirD>(k, other, direction, fromLine), 0},
        {std::make_unique<SymConstructMidpoint>(k, a, b, c, 1), 0},
        {std::make_unique<SymConstructPerpendicularBisector>(k, a, b, line), 0},
        {std::make_unique<SymNullPointConstruction>(k, a), 2},
        {std::make_unique<SymNullLineConstruction>(k, line), 2},
        {std::make_unique<SymConstructCRadius>(k, c, radius), 2},
        {std::make_unique<SymConstructPAnimation>(k, c, ac), 1},
        {std::make_unique<SymConstructPOnCurve>(k, c, ac), 1},
        {std::make_unique<SymConstructCConcentricD>(k, c, ac, bc), 0},
        {std::make_unique<SymConstructCConcentricRadius>(k, c, ac, radius), 0},
        {std::make_unique<SymConstructLDirD>(k, other, direction, fromLine), 0},
        {std::make_unique<SymConstructReflection>(k, a, line, b), 0},
        {std::make_unique<SymConstructTransformationImage>(k, line, a, b, 0), 0},
        {std::make_unique<SymConstructCDDD>(k, c, ac, bc, fromLine), 0},
        {std::make_unique<SymConstructCConcentric>(k, c, ac), 0},
        {std::make_unique<SymConstructLDD>(k, line, fromLine, angle), 0},
        {std::make_unique<SymConstructLAD>(k, line, angle, fromLine), 0},
        {std::make_unique<SymConstructLParallelD>(k, line, fromLine), 0},
        {std::make_unique<SymConstructCentralConicOncurve2>(k, conic, std::vector<gobject*>{ac, bc}), 0},
        {std::make_unique<SymConstructCentralConicFocusFocus>(k, conic, std::vector<gobject*>{ac, bc}, a), 0},
        {std::make_unique<SymConstructFunctionEquation>(k, line, fromLine), 0},
        {std::make_unique<SymConstructCTouchesEllipse>(k, c, ac), 0},
        {std::make_unique<SymConstructCTouchesEllipseOnLine>(k, c, ac, fromLine), 0},
        {std::make_unique<SymConstructLocus>(k, line, fromLine), 0},
        {std::make_unique<SymConstructLTangentEllipse>(k, line, fromLine), 0},
        {std::make_unique<SymConstructLTangentEllipseTP>(k, line, fromLine, angle), 0},
        {std::make_unique<SymConstructLTangentEllipseAngle>(k, line, fromLine, angle), 0},
        {std::make_unique<SymConstructLTangentEllipseDirection>(k, line, fromLine, direction), 0},
    };
    // EXPECT lets the loop go on after a wrong row, so one run reports them all. typeid on the
    // dereferenced pointer gives the class of the actual step, which is what tells the rows apart
    // in the output.
    for (const Row& row : rows)
        EXPECT_EQ(row.step->FreeChoiceCount(), row.expected) << typeid(*row.step).name();
}

// A radius step is ready only with its radius edge and its distance inputs
// placed; a concentric or free-centre radius step with its radius edge.
TEST_F(ConstructionClassesTest, RadiusStepsNeedEveryInputPlaced)
{
    // The three steps share the same objects, so clearing one flag shows which of them depend on
    // it. No step is computed, and c itself is never marked as known.
    SolvingContext* k = s.Context();
    SymConstructCDDRadius cdd(k, c, ac, bc, radius);
    SymConstructCDRadius cd(k, c, ac, radius);
    SymConstructCRadius free(k, c, radius);
    // The distance edges and their far ends a and b are all marked first. When the radius flag is
    // then cleared, the radius is the only input that can explain a step not being ready.
    for (gobject* o : {ac, bc})
        o->SetFlag(PlanFlag::known, true);
    for (SymGPoint* o : {a, b})
        o->SetFlag(PlanFlag::known, true);
    // Cleared explicitly, so the test does not rest on the flag's value after the edge was added.
    radius->SetFlag(PlanFlag::known, false);
    EXPECT_FALSE(cdd.InputsKnown());
    EXPECT_FALSE(free.InputsKnown());
    radius->SetFlag(PlanFlag::known, true);
    EXPECT_TRUE(cdd.InputsKnown());
    EXPECT_TRUE(cd.InputsKnown());
    EXPECT_TRUE(free.InputsKnown());
    // An unplaced distance end: not ready, though the radius edge is.
    b->SetFlag(PlanFlag::known, false);
    // b is an end of bc, which only the two-distance step uses. a is an end of ac, which cdd and
    // cd share, so clearing it also stops cd. The step over the radius alone uses neither point
    // and stays ready.
    EXPECT_FALSE(cdd.InputsKnown());
    a->SetFlag(PlanFlag::known, false);
    EXPECT_FALSE(cd.InputsKnown());
    EXPECT_TRUE(free.InputsKnown());
}

// A step without a numeric step is ready once the far ends of its edges
// are placed; until its placement is derived it leaves its output unplaced
// and unsolved; a line touching a conic keeps one degree of freedom.
TEST_F(ConstructionClassesTest, StepsWithoutTwinWaitForTheirFarEnds)
{
    SolvingContext* k = s.Context();
    // fromLine joins a to the line and angle joins the line to other. Seen from the target line,
    // the far ends are therefore a and other.
    SymConstructLTangentEllipseTP tp(k, line, fromLine, angle);
    a->SetFlag(PlanFlag::known, false);
    other->SetFlag(PlanFlag::known, false);
    EXPECT_FALSE(tp.InputsKnown());
    // Prepare fills first_end and second_end from the edges in the order they were given. Finding
    // the ends does not make the step ready, since both are still unplaced.
    tp.Prepare();
    EXPECT_EQ(tp.first_end.Get(), a);
    EXPECT_EQ(tp.second_end.Get(), other);
    EXPECT_FALSE(tp.InputsKnown());
    // One placed end out of two is not enough; the step turns ready only when the second is marked
    // as well.
    a->SetFlag(PlanFlag::known, true);
    EXPECT_FALSE(tp.InputsKnown());
    other->SetFlag(PlanFlag::known, true);
    EXPECT_TRUE(tp.InputsKnown());

    // Marked known beforehand, so that finding the flag cleared afterwards shows that the step
    // itself withdrew it. Without this line the check below could pass with nothing having
    // happened.
    line->SetFlag(PlanFlag::known, true);
    tp.Compute();
    tp.AfterCompute();
    EXPECT_FALSE(line->Has(PlanFlag::known));
    EXPECT_FALSE(line->Has(PlanFlag::symbolic_done));
    EXPECT_FALSE(line->IsDefined());
    // Retracting leaves the step's own applied marks alone.
    EXPECT_TRUE(tp.defined);

    // The reset writes the output's equation count: 0 for this step, then 1 for the tangent with a
    // single edge. As the line already holds 0 when the second step resets it, the 1 can only come
    // from that reset. This count is separate from FreeChoiceCount, which is 0 for both steps in
    // the table above.
    tp.ResetTargetState();
    EXPECT_EQ(line->Equations(), 0);
    SymConstructLTangentEllipse tangent(k, line, fromLine);
    tangent.ResetTargetState();
    EXPECT_EQ(line->Equations(), 1);

    // A function graph's step is always ready; retracting it is a failure.
    SymConstructFunctionEquation function(k, line, fromLine);
    // Ready without a call to Prepare, unlike the tangent step above.
    EXPECT_TRUE(function.InputsKnown());
    // For this step Unmark clears defined, whereas the tangent step kept its mark when its output
    // was withdrawn.
    function.Unmark();
    EXPECT_FALSE(function.defined);
}

// The common point of the line and the conic: the first object on the line
// that is solved and lies on the conic as well.
TEST_F(ConstructionClassesTest, CommonPointOfTheLineAndTheConic)
{
    // The line x = 2 stands in for the conic here. The search goes by which objects are tied to
    // both curves, so no real conic is needed.
    SolvingContext* k = s.Context();
    SymGPoint* p = new SymGPoint(k, SymPoint(Real(1), Real(2)));
    ASSERT_TRUE(s.engine.AddObject(p));
    gobject* onOther = Edge(new SymIncidence(p, other));
    gobject* onLine = Edge(new SymIncidence(p, line));
    // The edge to the touched curve comes first and the edge to the line second. Swapping them
    // would exchange the roles of the two curves.
    SymConstructCTouchesEllipseOnLine step(k, p, onOther, onLine);
    step.Prepare();
    SymPoint found;
    // p is tied to both curves but is not solved, so it does not count as a common point of its
    // own.
    EXPECT_FALSE(step.FindCommonPoint(found));

    // (7, 1) satisfies y = 1 but not x = 2, while (2, 1) satisfies both. The point that does not
    // qualify is attached to the line first, so the search has to pass over it instead of taking
    // the first one it meets.
    SymGPoint* onlyOnLine = new SymGPoint(k, SymPoint(Int(7), Int(1)));
    SymGPoint* common = new SymGPoint(k, SymPoint(Int(2), Int(1)));
    for (SymGPoint* q : {onlyOnLine, common}) {
        ASSERT_TRUE(s.engine.AddObject(q));
        Edge(new SymIncidence(q, line));
    }
    // This tie is a gon_curve, while the points are tied to the line by SymIncidence. The search
    // has to recognise both kinds of edge.
    Edge(new gon_curve(common, other));
    EXPECT_FALSE(step.FindCommonPoint(found));
    // The first candidate is now solved but has no edge to the other curve, so being solved is not
    // sufficient. The next flag supplies the missing condition for the point that lies on both.
    onlyOnLine->SetFlag(PlanFlag::symbolic_done, true);
    EXPECT_FALSE(step.FindCommonPoint(found));
    common->SetFlag(PlanFlag::symbolic_done, true);
    ASSERT_TRUE(step.FindCommonPoint(found));
    // Comparing the text and not a number checks that the coordinate is the exact integer and not
    // a value merely close to it.
    EXPECT_EQ(found.GetX().ToLinearText(), u"2");
    EXPECT_EQ(found.GetY().ToLinearText(), u"1");
}

// A central conic step starts a new pass when prepared.
TEST_F(ConstructionClassesTest, ConicStepsStartANewPass)
{
    // Neither a at the centre nor b at (3, 0) lies on this ellipse, whose half-width is about
    // 1.41. That does not matter, as the step is only prepared and never computed.
    gobject* first = Edge(new gon_curve(a, conic));
    gobject* second = Edge(new gon_curve(b, conic));
    // Placing a free point gives the manager added variables. The assertion that follows confirms
    // it, so the final check shows Prepare clearing them and not a manager that was empty all
    // along.
    s.Manager().PlaceFreePoint(a);
    ASSERT_TRUE(s.Manager().HasAddedVariables());
    SymConstructCentralConicOncurve2 step(s.Context(), conic, {first, second});
    step.Prepare();
    EXPECT_FALSE(s.Manager().HasAddedVariables());
}

}  // namespace

namespace {

// The step a symbolic point gets, after the planner's reset of its count.
struct PointChoiceTest : ::testing::Test {
    // The argument free sets the held flag: a point made with true and given no edges gets the
    // null step, while one made with false is left for its edges to place.
    SymGPoint* Point(double x, double y, bool free)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        p->SetHold(HoldFlag::held, free);
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    // The step chosen for v (kept in step) as the expected class, else null.
    template <class Expected>
    Expected* Chosen(gobject* v, std::unique_ptr<construction>& step)
    {
        // The choice depends on the open-equation count, so the count is brought up to date first.
        // The returned pointer is borrowed from the caller's unique_ptr and lasts only until that
        // is refilled or destroyed. Null means either no step or a step of another class.
        v->SumOpenEquations();
        if (!v->GetConstruction(&step, true))
            return nullptr;
        return dynamic_cast<Expected*>(step.get());
    }
    template <class Expected>
    void ExpectStep(gobject* v, const char* row)
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on to its next row.
        // The row text then identifies the case in the output.
        v->SumOpenEquations();
        std::unique_ptr<construction> step;
        ASSERT_TRUE(v->GetConstruction(&step, true)) << row;
        EXPECT_NE(dynamic_cast<Expected*>(step.get()), nullptr) << row << ": " << typeid(*step).name();
        // Asks again without taking a step. The query has to give the same answer as the call that
        // builds one.
        EXPECT_TRUE(v->GetConstruction(nullptr, false)) << row;
    }
    SymbolicEngine s;
};

TEST_F(PointChoiceTest, TableOfCases)
{
    // This point serves as the far end of later distance edges, so it is made first and kept for
    // the rest of the table.
    SymGPoint* anchor = Point(0, 0, true);
    ExpectStep<SymNullPointConstruction>(anchor, "free, no edge");

    SymGPoint* byCoordinates = Point(1, 1, false);
    ASSERT_TRUE(s.engine.AddObject(new SymCoordinates(byCoordinates, SymVector(Int(1), Int(1)))));
    ExpectStep<SymConstructCCoordinates>(byCoordinates, "one coordinates edge");

    SymGPoint* atDistance = Point(3, 0, false);
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(anchor, atDistance, Int(3), SCReal(3.0), true)));
    ExpectStep<SymConstructCD>(atDistance, "one distance edge");

    SymGPoint* onCurve = Point(5, 0, false);
    // The coefficients 0, 1, 0 give y = 0, which passes through the point at (5, 0).
    auto* curve = new SymGLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(0), false));
    ASSERT_TRUE(s.engine.AddObject(curve));
    ASSERT_TRUE(s.engine.AddObject(new gon_curve(onCurve, curve)));
    ExpectStep<SymConstructPOnCurve>(onCurve, "on a curve");

    // Two distances: with the size given, the fixed-size step; else the free-radius one.
    SymGPoint* twice = Point(0, 4, false);
    // (0, 4) is 4 from the origin and sqrt(9 + 16) = 5 from (3, 0), so both given distances fit
    // the drawing.
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(anchor, twice, Int(4), SCReal(4.0), true)));
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(atDistance, twice, Int(5), SCReal(5.0), true)));
    // The point and its edges stay the same between the two checks. The fixed_radius flag alone
    // switches the step, which also shows that the choice is made afresh on each call.
    twice->SetShapeFlag(ShapeFlag::fixed_radius, false);
    ExpectStep<SymConstructCDDFreeRadius>(twice, "two distances, free size");
    twice->SetShapeFlag(ShapeFlag::fixed_radius, true);
    ExpectStep<SymConstructCDD>(twice, "two distances, size given");
}

// The rows of conic foci, images, points animated on a curve they lie on
// and vertex points of an n-gon lying on one of its sides.
TEST_F(PointChoiceTest, RowsOfFociImagesAnimationsAndNgons)
{
    auto* conic = new gellipse(ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), SCReal(1.0), 0));
    ASSERT_TRUE(s.engine.AddObject(conic));
    SymGPoint* focus = Point(1, 0, false);
    ASSERT_TRUE(s.engine.AddObject(new gconic_focus(focus, conic, 0)));
    ExpectStep<SymConstructCConicFocus>(focus, "conic focus");

    // An image: the image placed forwards, the source (its edge marked) back.
    auto* turn = new gtransform;
    // A quarter turn about the origin takes (x, y) to (-y, x), so the source (2, 0) goes to (0,
    // 2), where the image is drawn.
    turn->SetTransform(RotationAboutPoint(SCReal(SCReal::HalfPi), s_point(0.0, 0.0)));
    ASSERT_TRUE(s.engine.AddObject(turn));
    SymGPoint* source = Point(2, 0, false);
    SymGPoint* image = Point(0, 2, false);
    s.engine.AddImageEdges(turn, source, image, 2);
    // The same edges serve both directions. For the image the step starts from the source with
    // inverse 0; for the source it starts from the image with inverse 1. Confusing the two would
    // still give the right class, which is why the members are checked as well.
    for (auto [v, from, inverse] : {std::tuple{image, source, 0}, std::tuple{source, image, 1}}) {
        std::unique_ptr<construction> step;
        auto* made = Chosen<SymConstructTransformationImage>(v, step);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transformation.Get(), turn);
        EXPECT_EQ(made->source.Get(), from);
        EXPECT_EQ(made->target.Get(), v);
        EXPECT_EQ(made->inverse, inverse);
    }
    // The turn takes the line y = 1 to x = -1, which is what the coefficients 1, 0, 1 of the
    // second line describe.
    auto* line = new SymGLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(-1), false));
    auto* turned = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(1), false));
    for (SymGLine* l : {line, turned}) {
        l->SetHold(HoldFlag::held, false);
        ASSERT_TRUE(s.engine.AddObject(l));
    }
    s.engine.AddImageEdges(turn, line, turned, 2);
    ExpectStep<SymConstructTransformationImage>(turned, "image of a line");

    // Animated along a curve it is incident with: the animation edge places it.
    SymGPoint* animated = Point(3, 1, false);
    ASSERT_TRUE(s.engine.AddObject(new SymIncidence(animated, line)));
    auto* run = new ganimation(animated, line, SCReal(0.5), SCReal(0.0), SCReal(1.0));
    ASSERT_TRUE(s.engine.AddObject(run));
    animated->SumOpenEquations();
    // The incidence and the animation edge together account for 2, so the point has two edges to
    // choose from. The check on edge_ below makes sure that the animation edge is the one taken.
    ASSERT_EQ(animated->open_equations, 2);
    std::unique_ptr<construction> step;
    auto* animation = Chosen<SymConstructPAnimation>(animated, step);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->edge_.Get(), run);

    // A vertex point of an n-gon on one of the n-gon's sides.
    SymGPoint* centre = Point(0, 0, true);
    // With centre (0, 0) and this corner, the square's vertices are (1, 0), (0, 1), (-1, 0) and
    // (0, -1). The side x + y = 1 runs through vertices 0 and 1, and the point at (0, 1) is vertex
    // 1.
    SymGPoint* corner = Point(1, 0, true);
    auto* square = new gngon(centre, corner, 4);
    ASSERT_TRUE(s.engine.AddObject(square));
    auto* side = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(1), Int(-1), false));
    ASSERT_TRUE(s.engine.AddObject(side));
    ASSERT_TRUE(s.engine.AddObject(new gngon_side(side, square, 0, 1)));
    SymGPoint* vertex = Point(0, 1, false);
    ASSERT_TRUE(s.engine.AddObject(new SymIncidence(vertex, side)));
    auto* cornerEdge = new gngon_point(vertex, square, 1);
    ASSERT_TRUE(s.engine.AddObject(cornerEdge));
    vertex->SumOpenEquations();
    // Three equations are one more than a point's two degrees of freedom. The incidence with the
    // side adds nothing new for a point that is already a vertex, and the choice must still find a
    // step.
    ASSERT_EQ(vertex->open_equations, 3);
    // Refilling step destroys the animation step, so the pointer animation must not be used after
    // this line.
    auto* special = Chosen<SymConstructCNgonSpecialPoint>(vertex, step);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetTarget().Get(), vertex);
}

// A figure planned end to end: the free point holds fresh parameters, the
// constrained ones are placed by symbolic steps as their twins place them.
TEST_F(PointChoiceTest, PlannedFigureUsesSymbolicSteps)
{
    SymGPoint* a = Point(0, 0, true);
    SymGPoint* b = Point(3, 0, false);
    SymGPoint* c = Point(0, 4, false);
    // Without the size given, two distances would lead to the free-radius step, as the table of
    // cases above shows.
    c->SetShapeFlag(ShapeFlag::fixed_radius, true);
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(a, b, Int(3), SCReal(3.0), true)));
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(a, c, Int(4), SCReal(4.0), true)));
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(b, c, Int(5), SCReal(5.0), true)));
    // Update has to succeed before the list of steps is read. With one step for each of the three
    // points, the list then has 3 entries.
    ASSERT_EQ(s.engine.Update(), 0);
    ASSERT_EQ(s.engine.constructions->Size(), 3u);
    for (std::size_t i = 0; i < s.engine.constructions->Size(); ++i) {
        construction* step = s.engine.constructions->At(i);
        EXPECT_NE(dynamic_cast<SymConstruction*>(step), nullptr);
        // Every step solves its output, exactly where it is drawn.
        auto* output = dynamic_cast<SymGPoint*>(step->GetTarget().Get());
        ASSERT_NE(output, nullptr);
        EXPECT_TRUE(output->Has(PlanFlag::symbolic_done));
        // Evaluates the exact coordinates as numbers and compares them with the drawn position, so
        // the symbolic and the numeric result must be the same solution and not two different ones
        // that both satisfy the edges.
        const s_vector exact = output->GetSymPoint().ToNumericVector();
        EXPECT_NEAR(exact.x.value, output->as_point().x.value, 1e-9);
        EXPECT_NEAR(exact.y.value, output->as_point().y.value, 1e-9);
    }
    // These distances are measured on the drawn points, so they test the figure against its given
    // lengths independently of the steps that placed it.
    EXPECT_NEAR(PointDistance(b->as_point(), c->as_point()).value, 5.0, 1e-9);
    EXPECT_NEAR(PointDistance(a->as_point(), c->as_point()).value, 4.0, 1e-9);
    EXPECT_NEAR(PointDistance(a->as_point(), b->as_point()).value, 3.0, 1e-9);
}

}  // namespace

namespace {

// Inherits the engine and the step-checking helpers. The tests of the base fixture are not
// repeated, because gtest registers each test under the one fixture it names.
struct LineChoiceTest : PointChoiceTest {
    SymGLine* Line(int a, int b, int c)
    {
        auto* l = new SymGLine(s.Context(), SymLine::ConstructABC(Int(a), Int(b), Int(c), false));
        l->SetHold(HoldFlag::held, false);
        EXPECT_TRUE(s.engine.AddObject(l));
        return l;
    }
};

TEST_F(LineChoiceTest, TableOfCases)
{
    SymGLine* reference = Line(0, 1, 0);
    // Line clears the held flag, so it is set again here to make this the free line that the later
    // edges refer to.
    reference->SetHold(HoldFlag::held, true);
    ExpectStep<SymNullLineConstruction>(reference, "free line");

    SymGLine* byAngle = Line(1, 1, -2);
    ASSERT_TRUE(s.engine.AddObject(new gangle(reference, byAngle, SCReal(SCReal::Pi / 4))));
    ExpectStep<SymConstructLA>(byAngle, "one angle edge");

    // A distance then an angle: the angle edge goes first.
    SymGLine* twoEdges = Line(1, -1, 3);
    SymGPoint* p = Point(0, 0, true);
    // The line x - y + 3 = 0 is 3 / sqrt(2), about 2.12, from the origin, and not exactly 2. Only
    // the choice of step is tested here, and no placement is computed.
    auto* distance = new SymDistance(p, twoEdges, Int(2), SCReal(2.0), true);
    auto* angle = new gangle(reference, twoEdges, SCReal(SCReal::Pi / 4));
    ASSERT_TRUE(s.engine.AddObject(distance));
    ASSERT_TRUE(s.engine.AddObject(angle));
    std::unique_ptr<construction> step;
    auto* lad = Chosen<SymConstructLAD>(twoEdges, step);
    ASSERT_NE(lad, nullptr);
    // The class alone would not show whether the edges went into the right places, so both are
    // compared. They were added in the opposite order, so the step must sort them by kind.
    EXPECT_EQ(lad->angle_edge.Get(), angle);
    EXPECT_EQ(lad->distance_edge.Get(), distance);

    // A distance edge fixing two degrees alone: a parallel at a distance.
    SymGLine* parallel = Line(0, 1, -5);
    auto* wide = new SymDistance(reference, parallel, Int(5), SCReal(5.0), true);
    // Set before the edge is added, so that this one edge accounts for both degrees of freedom of
    // the line when its equations are summed.
    wide->SetEquations(2);
    ASSERT_TRUE(s.engine.AddObject(wide));
    ExpectStep<SymConstructLParallelD>(parallel, "two-degree distance");

    // Segments choose as lines do.
    SymGPoint* q = Point(4, 0, true);
    auto* segment = new SymGSegment(s.Context(), p, q);
    ASSERT_TRUE(s.engine.AddObject(segment));
    segment->SumOpenEquations();
    EXPECT_TRUE(segment->GetConstruction(nullptr, false));
}

}  // namespace

namespace {

// A step whose numeric twin finds no placement leaves neither a value nor
// the solved flag on its output.
TEST_F(PointChoiceTest, UnplacedOutputStaysUnsolved)
{
    SymGPoint* a = Point(0, 0, true);
    SymGPoint* b = Point(10, 0, true);
    SymGPoint* c = Point(5, 1, false);
    auto* ac = new SymDistance(a, c, Int(1), SCReal(1.0), true);
    auto* bc = new SymDistance(b, c, Int(1), SCReal(1.0), true);
    ASSERT_TRUE(s.engine.AddObject(ac));
    ASSERT_TRUE(s.engine.AddObject(bc));
    // A distance without a finite value (the engine refuses one when it is
    // added or set, so it is put in place here): the twin cannot place the point.
    ac->value = SCReal::ConstructFromKind(SCReal::PlusInfinity);
    // No planner runs in this test, so the inputs are marked by hand. With all of them known, a
    // point left unplaced can only be the result of the computation and not of a missing input.
    for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(ac),
                       static_cast<gobject*>(bc)})
        o->SetFlag(PlanFlag::known, true);
    c->SetShapeFlag(ShapeFlag::fixed_radius, true);
    // Taken before the step runs, so that the exact value can be shown to be untouched. Comparing
    // text would also notice a change too small to show in a rounded number.
    const std::u16string before = c->GetSymPoint().GetX().ToLinearText();
    SymConstructCDD step(s.Context(), c, ac, bc, nullptr);
    // The step is driven by hand in this order: Prepare, the readiness check, Compute, then
    // AfterCompute. The flags and the value are looked at only after the last call.
    step.Prepare();
    ASSERT_TRUE(step.InputsKnown());
    step.Compute();
    step.AfterCompute();
    EXPECT_FALSE(c->Has(PlanFlag::known));
    EXPECT_FALSE(c->Has(PlanFlag::symbolic_done));
    EXPECT_EQ(c->GetSymPoint().GetX().ToLinearText(), before);
    // A step that places nothing must not leave a relation behind either, since the manager is
    // shared by the whole figure.
    EXPECT_TRUE(s.Manager().GetKnownRelations().Empty());
}

}  // namespace
