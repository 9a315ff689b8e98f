// The symbolic transformation objects and the transformation steps: which
// step each object chooses, the worked values, and the twin table: every
// step's exact result, re-evaluated, is what its numeric twin placed, for
// each kind of transformation, both directions and random inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <typeinfo>

#include "../graph/StepNames.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/TransformationSteps.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "engine/symobjects/SymTransformations.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The expression's value recomputed from its variables' values.
double Eval(const SymScalar& e)
{
    // The copy is needed because e is const and ReevaluateNumeric changes the expression's stored
    // number. Reading GetValue on e itself could hide an expression whose variables no longer give
    // that number.
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy.GetValue().value;
}

// Relative 1e-9 (absolute below 1).
bool Close(double exact, double numeric) { return std::fabs(exact - numeric) <= 1e-9 * std::fmax(1.0, std::fabs(numeric)); }

// Compares the top two rows only: the 2x2 linear part and, in column 2, the shift. The numeric
// cell goes second because Close scales its tolerance by that argument: a cell near 1000 may
// differ by 1e-6, one below 1 by 1e-9. A NaN on either side fails the comparison.
void ExpectSameMap(const SymTransform& exact, const transform& numeric, const std::string& what)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(Close(Eval(exact.GetMatrixCell(r, c)), numeric.matrix[r][c].value))
                << what << " cell " << r << c << ": " << Eval(exact.GetMatrixCell(r, c)) << " vs "
                << numeric.matrix[r][c].value;
}

// Both coordinates are joined in one check so that a mismatch in either prints the whole pair from
// each side.
void ExpectSamePoint(const SymPoint& exact, const s_vector& numeric, const std::string& what)
{
    EXPECT_TRUE(Close(Eval(exact.GetX()), numeric.x.value) && Close(Eval(exact.GetY()), numeric.y.value))
        << what << ": (" << Eval(exact.GetX()) << ", " << Eval(exact.GetY()) << ") vs (" << numeric.x.value << ", "
        << numeric.y.value << ")";
}

// The same oriented line: an image's normal is of length one only where the
// map keeps lengths, so both are compared at unit normal.
void ExpectSameLine(const SymLine& exact, const s_line& numeric, const std::string& what)
{
    const double a = Eval(exact.GetNormalX()), b = Eval(exact.GetNormalY()), c = Eval(exact.GetOffset());
    // Dividing all three numbers by the normal's length makes the scale irrelevant but keeps the
    // sign: (3, 4, 10) becomes (0.6, 0.8, 2), while (-3, -4, -10) stays a different, oppositely
    // oriented line. A zero normal gives 0/0, and the NaN fails the check.
    const double k = std::hypot(a, b);
    const double nk = std::hypot(numeric.normal.x.value, numeric.normal.y.value);
    EXPECT_TRUE(Close(a / k, numeric.normal.x.value / nk) && Close(b / k, numeric.normal.y.value / nk) &&
                Close(c / k, numeric.constant.value / nk))
        << what << ": " << a << " " << b << " " << c << " vs " << numeric.normal.x.value << " "
        << numeric.normal.y.value << " " << numeric.constant.value;
}

// The same conic: the six coefficients agree up to a common factor.
void ExpectSameConic(const SymEllipse& exact, const s_ellipse& numeric, const std::string& what)
{
    // The order must match the indices of GetCoefficient, since the two arrays are compared
    // position by position.
    const SymScalar c[6] = {exact.GetCoefficientA(), exact.GetCoefficientB(), exact.GetCoefficientC(),
                            exact.GetCoefficientD(), exact.GetCoefficientE(), exact.GetCoefficientF()};
    double e[6], n[6], en = 0.0, nn = 0.0;
    for (int i = 0; i < 6; ++i) {
        e[i] = Eval(c[i]);
        n[i] = numeric.GetCoefficient(i).value;
        en += e[i] * e[i];
        nn += n[i] * n[i];
    }
    // The sign of the common factor is read at the largest numeric coefficient, because a
    // coefficient that is zero or mere rounding noise has no reliable sign. The strict comparison
    // keeps the first of equal magnitudes.
    int big = 0;
    for (int i = 1; i < 6; ++i)
        big = std::fabs(n[i]) > std::fabs(n[big]) ? i : big;
    // The size of the factor comes from the two vector lengths. For exact (1, 0, 1, 0, 0, -1) and
    // numeric (-2, 0, -2, 0, 0, 2), en is 3, nn is 12 and the signs differ at index 0, so scale is
    // -2 and all six agree. If the exact coefficients are all zero the scale is not finite, the
    // products are NaN and the check fails.
    const double scale = (e[big] * n[big] < 0.0 ? -1.0 : 1.0) * std::sqrt(nn / en);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Close(e[i] * scale, n[i])) << what << " coefficient " << i << ": " << e[i] * scale << " vs "
                                               << n[i];
}

// One engine with the objects of a single case. Tests create a new Scene for each case, so edges
// and plan states from one never reach the next. The helpers hand each new object to the engine
// and return the raw pointer, which the tests use while the Scene lives and never delete.
struct Scene {
    SymbolicEngine s;
    int named = 0;
    SymScalar V(double x) { return s.UserValue(x); }
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(V(x), V(y)));
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void, and this one returns the pointer.
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    // The angle is the direction of the normal, not of the line itself: angle 0 gives the normal
    // (1, 0), so the line is vertical. Cosine and sine of the same number make the normal of
    // length one.
    SymGLine* Line(double angle, double offset)
    {
        auto* l = new SymGLine(s.Context(), SymLine::ConstructABC(SymCos(V(angle), false), SymSin(V(angle), false),
                                                                    V(offset), true));
        EXPECT_TRUE(s.engine.AddObject(l));
        return l;
    }
    // Returns the pointer with its concrete type, so a caller can create, register and keep a
    // typed object in one expression.
    template <class T>
    T* Add(T* o)
    {
        EXPECT_TRUE(s.engine.AddObject(o));
        return o;
    }
    // Joins a transformation to the object that defines it, such as a centre, a mirror line or a
    // vector, through a definition edge with its default equation count.
    void Define(gtransform* t, gobject* by) { EXPECT_TRUE(s.engine.AddObject(new gtransform_definition(t, by))); }
};




}  // namespace

TEST(TransformationObjectsTest, RotationAboutTheExactOriginUsesTheOriginRotation)
{
    Scene sc;
    // One expression is shared by both rotations and the expected map, so the canonical comparison
    // below is between formulas in the same variable, not between equal numbers.
    const SymScalar angle = sc.V(0.7);
    auto* origin = sc.Add(new SymGRotation(sc.s.Context(), SymPoint(Int(0), Int(0)), angle));
    auto* shifted = sc.Add(new SymGRotation(sc.s.Context(), SymPoint(Int(0), Int(1)), angle));
    const SymTransform expected = MakeSymRotationAboutOrigin(angle);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(SymScalar::CompareCanonically(origin->GetSymTransform().GetMatrixCell(r, c),
                                                    expected.GetMatrixCell(r, c)),
                      0);
    // About (0, 1) the map moves the origin: the general rotation.
    EXPECT_FALSE(shifted->GetSymTransform().GetMatrixCell(0, 2).IsZero());
    // With angle 0.7 about (0, 1) the shift column is (sin 0.7, 1 - cos 0.7), about (0.644,
    // 0.235). The map is checked against an independently built numeric rotation first, then
    // against the numeric transform the object itself holds.
    ExpectSameMap(shifted->GetSymTransform(), RotationAboutPoint(SCReal(0.7), s_vector(0.0, 1.0)), "about (0, 1)");
    ExpectSameMap(shifted->GetSymTransform(), shifted->GetTransform(), "numeric face");
    EXPECT_TRUE(Close(shifted->amount.value, 0.7));
    EXPECT_FALSE(shifted->IsDilation() || shifted->IsReflection() || shifted->IsTranslation());
    // The casts to gobject* hide the concrete type, so the function has to recover the symbolic
    // transformation from the base pointer. For an object that is no transformation, here a point,
    // it returns null.
    EXPECT_EQ(AsSymGTransform(static_cast<gobject*>(shifted)), static_cast<SymGTransform*>(shifted));
    EXPECT_EQ(AsSymGTransform(static_cast<gobject*>(sc.Point(1.0, 1.0))), nullptr);
}

TEST(TransformationObjectsTest, QuantitativeValueOfRotationsAndDilations)
{
    // The stored value is what the transformation is built with; expected is what MeasureValue
    // must return once a source and its image are attached. With the source on the centre, no
    // ratio of distances exists, and the result is the neutral factor 1, not the stored 2.5. An
    // image on the centre implies factor 0, which is rejected in favour of the stored value.
    struct Case {
        const char* what;
        bool dilation;
        s_vector source, image;
        double stored;
        double expected;
    } cases[] = {
        {"a quarter turn implied", false, {1.0, 0.0}, {0.0, 1.0}, 0.2, kPi / 2},
        {"the only source point is the centre", true, {0.0, 0.0}, {3.0, 1.0}, 2.5, 1.0},
        {"an implied factor of 0 falls back to the stored one", true, {1.0, 0.0}, {0.0, 0.0}, 2.5, 2.5},
        {"an implied factor of 2", true, {1.0, 1.0}, {2.0, 2.0}, 2.5, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene sc;
        SymGPoint* centre = sc.Point(0.0, 0.0);
        const SymScalar parameter = sc.V(c.stored);
        // The cast gives both branches of the conditional a common pointer type; two sibling
        // classes would not convert to each other.
        SymGCentralVertex* t = c.dilation
                                   ? static_cast<SymGCentralVertex*>(new SymGDilatation(sc.s.Context(), centre->GetSymPoint(), parameter))
                                   : new SymGRotation(sc.s.Context(), centre->GetSymPoint(), parameter);
        sc.Add(t);
        sc.Define(t, centre);
        sc.s.engine.AddImageEdges(t, sc.Point(c.source.x.value, c.source.y.value),
                                  sc.Point(c.image.x.value, c.image.y.value), 2);
        EXPECT_NEAR(t->MeasureValue().value, c.expected, 1e-12);
        EXPECT_EQ(t->IsDilation(), c.dilation);
    }
    // Setting the value moves the expression's number and the amount alike.
    Scene sc;
    // The factor comes from a user value, not from Int, so there is a number behind the expression
    // that SetNumericValue can move.
    auto* t = sc.Add(new SymGDilatation(sc.s.Context(), SymPoint(Int(1), Int(2)), sc.V(3.0)));
    t->SetNumericValue(SCReal(0.5));
    // Exact equality is fine here, since 0.5 has an exact binary form and is stored without
    // arithmetic.
    EXPECT_EQ(t->ValueExpression().GetValue().value, 0.5);
    EXPECT_EQ(t->amount.value, 0.5);
    // Eval recomputes from the variables, so this fails if only the expression's stored number had
    // been changed and the value under it were still 3.
    EXPECT_EQ(Eval(GetTransformSymbolicParameter(*t)), 0.5);
}

// The angle is a value the variable engine binds: the measured (implied)
// angle solves its variables and comes back as the rotation's amount.
TEST(TransformationObjectsTest, RotationAngleBindsAndFollowsItsVariable)
{
    Scene sc;
    SymGPoint* centre = sc.Point(0.0, 0.0);
    // The variable starts at 0.2, so the rotation starts at 1.2 radians. The image edges below
    // imply a quarter turn, about 1.5708, which the solver can reach only by moving the variable
    // to about 0.5708.
    const SymScalar a = Var(u"a", 0.2);
    auto* r = sc.Add(new SymGRotation(sc.s.Context(), centre->GetSymPoint(), SymAdd(a, Int(1))));
    sc.Define(r, centre);
    sc.s.engine.AddImageEdges(r, sc.Point(1.0, 0.0), sc.Point(0.0, 1.0), 2);
    VariableEngine variables;
    r->BindValueVariables(variables);
    ASSERT_TRUE(r->IsBound());
    // The steps must keep this order: bind the measured value, mark the graph as changed, solve,
    // and only then copy the result back with UpdateFromVariables. The amount is checked after
    // that last call because it is what brings the solved angle to the rotation.
    variables.graph_changed = 1;
    variables.Solve();
    r->UpdateFromVariables();
    // Measured pi/2 = a + 1.
    EXPECT_NEAR(r->amount.value, kPi / 2, 1e-12);
    EXPECT_NEAR(r->ValueExpression().GetValue().value, kPi / 2, 1e-12);
}

// Each block builds a small graph and checks which step a transformation picks from its edges
// alone. ResetPlanStates is called after the last edge is in place and before the step is asked
// for, so the choice is made on the finished graph.
TEST(TransformationObjectsTest, ConstructionChoice)
{
    // Free: fresh variables for a reflection's mirror, a translation's
    // vector and a central map's centre.
    {
        Scene sc;
        auto* r = sc.Add(new SymGRotation(sc.s.Context(), SymPoint(Int(0), Int(0)), Int(1)));
        auto* m = sc.Add(new SymGReflection(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true)));
        auto* t = sc.Add(new SymGTranslation(sc.s.Context(), SymVector(Int(1), Int(2))));
        ResetPlanStates(sc.s.engine);
        EXPECT_EQ(StepName(r), StepClassName<SymNullCentralTransformConstruction>());
        EXPECT_EQ(StepName(m), StepClassName<SymNullReflectionConstruction>());
        EXPECT_EQ(StepName(t), StepClassName<SymNullTranslationConstruction>());
    }
    // From the defining object: one definition edge.
    {
        Scene sc;
        auto* d = sc.Add(new SymGDilatation(sc.s.Context(), SymPoint(Int(0), Int(0)), Int(2)));
        sc.Define(d, sc.Point(0.0, 0.0));
        auto* m = sc.Add(new SymGReflection(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true)));
        sc.Define(m, sc.Line(0.0, 0.0));
        auto* t = sc.Add(new SymGTranslation(sc.s.Context(), SymVector(Int(1), Int(2))));
        // The vector runs from (0, 0) to (1, 2), which agrees with the translation's own (1, 2),
        // so the definition edge does not contradict the object it defines.
        sc.Define(t, sc.Add(new SymGVector(sc.s.Context(), sc.Point(0.0, 0.0), sc.Point(1.0, 2.0))));
        ResetPlanStates(sc.s.engine);
        EXPECT_EQ(StepName(d), StepClassName<SymConstructCentralTransformP>());
        EXPECT_EQ(StepName(m), StepClassName<SymConstructReflectionL>());
        EXPECT_EQ(StepName(t), StepClassName<SymConstructTranslationV>());
    }
    // A reflection from a source point P1 and its image P2, whichever edge
    // the vertex lists first.
    for (bool sourceListedFirst : {true, false}) {
        SCOPED_TRACE(sourceListedFirst);
        Scene sc;
        auto* m = sc.Add(new SymGReflection(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(-1), true)));
        SymGPoint* p1 = sc.Point(0.0, 0.0);
        SymGPoint* p2 = sc.Point(2.0, 0.0);
        sc.s.engine.AddImageEdges(m, p1, p2, 2);
        // The two image edges are the mirror's only edges here, which is what makes the
        // static_cast to gimage valid. Swapping them when the first has the wrong source flag
        // covers both listings, whatever order AddImageEdges used.
        auto& items = m->incident_edges->Items();
        if (static_cast<gimage*>(items[0].Get())->source != sourceListedFirst)
            std::swap(items[0], items[1]);
        ResetPlanStates(sc.s.engine);
        std::unique_ptr<construction> step;
        // A fatal check, because the step is inspected next and would be null if no construction
        // had been chosen.
        ASSERT_TRUE(m->GetConstruction(&step, true));
        auto* pp = dynamic_cast<SymConstructReflectionPP*>(step.get());
        ASSERT_NE(pp, nullptr);
        // p must be the source and q the image in both passes. A step that took the points in
        // listing order would pass one of them and fail the other.
        EXPECT_EQ(pp->p.Get(), p1);
        EXPECT_EQ(pp->q.Get(), p2);
    }
    // Three definition edges: the first that leads to a vector, else none.
    for (bool withVector : {true, false}) {
        Scene sc;
        auto* t = sc.Add(new SymGTranslation(sc.s.Context(), SymVector(Int(1), Int(2))));
        SymGVector* v = sc.Add(new SymGVector(sc.s.Context(), sc.Point(0.0, 0.0), sc.Point(1.0, 2.0)));
        // The vector stands second, behind a point, so the search has to pass over an edge that
        // does not lead to a vector instead of looking only at the first. In the other pass a
        // second point takes its place and no step may be offered.
        std::vector<gobject*> ends = {sc.Point(5.0, 5.0), withVector ? static_cast<gobject*>(v) : sc.Point(6.0, 6.0),
                                      sc.Line(0.3, 1.0)};
        for (gobject* end : ends) {
            auto* e = new gtransform_definition(t, end);
            // Define is not used here because the equation count has to be set on the edge before
            // it is added to the engine.
            e->SetEquations(1);
            EXPECT_TRUE(sc.s.engine.AddObject(e));
        }
        ResetPlanStates(sc.s.engine);
        std::unique_ptr<construction> step;
        EXPECT_EQ(t->GetConstruction(&step, true), withVector);
        if (withVector) {
            auto* tv = dynamic_cast<SymConstructTranslationV*>(step.get());
            ASSERT_NE(tv, nullptr);
            EXPECT_EQ(tv->vector.Get(), v);
        }
    }
}

TEST(TransformationStepsTest, WorkedValues)
{
    // The mirror of the perpendicular bisector maps P1 onto P2, its normal
    // pointing from P1 to P2.
    {
        Scene sc;
        SymGPoint* p1 = sc.Point(1.0, 2.0);
        SymGPoint* p2 = sc.Point(4.0, -1.0);
        auto* m = sc.Add(new SymGReflection(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true)));
        // The step is run directly, without the planner. For P1 (1, 2) and P2 (4, -1) the midpoint
        // is (2.5, 0.5) and the mirror is x - y = 2, which sends (x, y) to (y + 2, x - 2) and so
        // (1, 2) to (4, -1).
        SymConstructReflectionPP step(sc.s.Context(), p1, p2, m);
        step.Compute();
        ExpectSamePoint(m->GetSymTransform().ApplyToPoint(p1->GetSymPoint()), p2->as_point(), "P1 mirrored");
        const SymLine mirror = m->GetMirrorLine();
        const double dx = 3.0, dy = -3.0;
        // The dot product with P2 - P1 = (3, -3) must be positive. This needs its own check, since
        // a mirror with the opposite normal reflects points in exactly the same way and would pass
        // the one above.
        EXPECT_GT(Eval(mirror.GetNormalX()) * dx + Eval(mirror.GetNormalY()) * dy, 0.0);
    }
    // A line image with mode -1 is the same line with normal and offset negated.
    {
        Scene sc;
        SymGPoint* centre = sc.Point(0.5, -1.0);
        auto* r = sc.Add(new SymGRotation(sc.s.Context(), centre->GetSymPoint(), sc.V(0.9)));
        // The numeric centre is set first and the matrix rebuilt from it afterwards. The image
        // line below is computed from this numeric transform, so it has to be up to date before
        // TransformLine reads it.
        r->gcentral_transform::SetCentre(centre->as_point());
        r->RebuildTransform();
        SymGLine* source = sc.Line(0.4, 2.0);
        const s_line image = TransformLine(r->GetTransform(), source->as_line());
        for (int mode : {1, -1}) {
            auto* target = sc.Add(new SymGLine(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true)));
            // The target's numeric line carries the wanted orientation into the step. Prepare
            // compares it with the mapped source and sets sign to 1 or -1, so the line must be
            // placed before Prepare runs, and Prepare must run before Compute uses the sign.
            target->SetNumericLine(mode == 1 ? image : image.Flipped());
            SymConstructTransformationImage step(sc.s.Context(), r, source, target, 0);
            step.Prepare();
            EXPECT_EQ(step.sign, mode);
            step.Compute();
            const SymLine exact = r->GetSymTransform().ApplyToLine(source->GetSymLine());
            const SymLine got = target->GetSymLine();
            // The raw numbers are compared without scaling to unit normal: a rotation keeps
            // lengths, so the target must equal the exact image times mode in all three values,
            // the offset included.
            EXPECT_TRUE(Close(Eval(got.GetNormalX()), mode * Eval(exact.GetNormalX())));
            EXPECT_TRUE(Close(Eval(got.GetNormalY()), mode * Eval(exact.GetNormalY())));
            EXPECT_TRUE(Close(Eval(got.GetOffset()), mode * Eval(exact.GetOffset())));
            ExpectSameLine(got, target->as_line(), "image line");
            EXPECT_TRUE(target->Has(PlanFlag::symbolic_done));
        }
    }
}

// Every transformation kind and both directions, over random inputs: the
// transformation's exact map re-evaluates to its numeric map, and each
// image (a point; a line in either orientation) to the numeric image.
TEST(TransformationStepsTest, EveryStepEvaluatesToItsNumericTwin)
{
    const unsigned seed = TestSeed(45119u);
    // Printed so that a failing run can be repeated with the same inputs. The same seed may give
    // other values under another standard library, since the distributions' algorithms are not
    // fixed by the standard.
    std::printf("transformation twins seed %u\n", seed);
    std::mt19937 rng(seed);
    // Factors start at 0.2 to stay away from 0, because a dilation by 0 has no inverse and every
    // kind is also tested in the inverse direction.
    std::uniform_real_distribution<double> coord(-5.0, 5.0), angle(-3.0, 3.0), factor(0.2, 3.0), unit(0.0, 1.0);
    // Kinds comes last so that its value, 7, is the number of kinds. The names array below is
    // indexed by these values and must keep the same order.
    enum Kind { Rotation, OriginRotation, Dilation, ReflectionL, ReflectionPP, TranslationV, FreeTranslation, Kinds };
    const char* names[] = {"rotation", "rotation about the origin", "dilation", "reflection in a line",
                           "reflection by two points", "translation by a vector", "free translation"};
    int images = 0;
    for (int trial = 0; trial < 20; ++trial)
        for (int kind = 0; kind < Kinds; ++kind)
            for (int inverse : {0, 1}) {
                const std::string what = std::string(names[kind]) + (inverse ? ", inverse" : "") + ", trial " +
                                         std::to_string(trial);
                SCOPED_TRACE(what);
                Scene sc;
                gtransform* t = nullptr;
                std::unique_ptr<construction> define;
                switch (kind) {
                case Rotation:
                case OriginRotation:
                case Dilation: {
                    // The origin case is built from exact zeros, not from user values, so that it
                    // matches the exact origin for which the simpler rotation formula is chosen.
                    // The other two kinds get a random centre.
                    SymGPoint* centre = kind == OriginRotation
                                            ? sc.Add(new SymGPoint(sc.s.Context(), SymPoint(Int(0), Int(0))))
                                            : sc.Point(coord(rng), coord(rng));
                    // About half the dilations get a negative factor, which also turns the figure
                    // through the centre; the magnitude stays between 0.2 and 3.
                    const double amount = kind == Dilation ? (unit(rng) < 0.5 ? -1 : 1) * factor(rng) : angle(rng);
                    // Built about (7, 7) on purpose. Drawn centres stay within 5 of zero in each
                    // coordinate, so the map can only be right if the step replaces this centre
                    // with the given one.
                    SymGCentralVertex* c =
                        kind == Dilation
                            ? static_cast<SymGCentralVertex*>(new SymGDilatation(sc.s.Context(), SymPoint(Int(7), Int(7)), sc.V(amount)))
                            : new SymGRotation(sc.s.Context(), SymPoint(Int(7), Int(7)), sc.V(amount));
                    t = sc.Add(c);
                    define = std::make_unique<SymConstructCentralTransformP>(sc.s.Context(), centre, t);
                    break;
                }
                case ReflectionL:
                case ReflectionPP: {
                    // A placeholder mirror; either step below has to replace it, from the line or
                    // from the two points.
                    auto* m = sc.Add(new SymGReflection(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true)));
                    t = m;
                    if (kind == ReflectionL)
                        define = std::make_unique<SymConstructReflectionL>(sc.s.Context(), sc.Line(angle(rng), coord(rng)), m);
                    else
                        define = std::make_unique<SymConstructReflectionPP>(sc.s.Context(), sc.Point(coord(rng), coord(rng)),
                                                                            sc.Point(coord(rng), coord(rng)), m);
                    break;
                }
                case TranslationV:
                case FreeTranslation: {
                    auto* tr = sc.Add(new SymGTranslation(sc.s.Context(), SymVector(Int(0), Int(0))));
                    t = tr;
                    if (kind == TranslationV) {
                        auto* v = sc.Add(new SymGVector(sc.s.Context(), sc.Point(coord(rng), coord(rng)),
                                                        sc.Point(coord(rng), coord(rng))));
                        // Marked as defined by hand, because no planner has run to do so before
                        // the step is asked whether its inputs are known.
                        v->SetShapeFlag(ShapeFlag::defined, true);
                        define = std::make_unique<SymConstructTranslationV>(sc.s.Context(), v, tr);
                    } else {
                        // A free translation has no inputs, so its numeric vector is placed first
                        // and the matrix rebuilt. The symbolic vector is still (0, 0) at this
                        // point; the maps agree only if the step gives the object exact values for
                        // the placed numbers.
                        tr->SetVector(s_vector(coord(rng), coord(rng)));
                        tr->RebuildTransform();
                        define = std::make_unique<SymNullTranslationConstruction>(sc.s.Context(), tr);
                    }
                    break;
                }
                default:
                    break;
                }
                // A fatal check: Prepare and Compute read the step's inputs, so nothing after this
                // would mean anything if they were not known.
                ASSERT_TRUE(define->InputsKnown());
                define->Prepare();
                define->Compute();
                ExpectSameMap(AsSymGTransform(static_cast<gobject*>(t))->GetSymTransform(), t->GetTransform(),
                              "the map");

                // A point.
                SymGPoint* source = sc.Point(coord(rng), coord(rng));
                SymGPoint* image = sc.Point(0.0, 0.0);
                SymConstructTransformationImage pointStep(sc.s.Context(), t, source, image, inverse);
                pointStep.Prepare();
                pointStep.Compute();
                // The numeric map in the tested direction, taken from the transformation and not
                // from the step. It serves as the independent reference for the point, the line
                // and the curve below.
                const transform m = inverse ? t->GetTransform().Inverse() : t->GetTransform();
                // Ties the step's numeric point to the reference map. The exact point is then
                // compared with that numeric point, so the two checks together reach from the
                // reference to the exact result.
                EXPECT_TRUE(Close(image->as_point().x.value, TransformPoint(m, source->as_point()).x.value));
                ExpectSamePoint(image->GetSymPoint(), image->as_point(), "image point");
                EXPECT_TRUE(image->Has(PlanFlag::symbolic_done));
                // A line, drawn in either orientation.
                SymGLine* line = sc.Line(angle(rng), coord(rng));
                const bool flipped = unit(rng) < 0.5;
                const s_line drawn = TransformLine(m, line->as_line());
                auto* lineImage = sc.Add(new SymGLine(sc.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true)));
                // Unlike the point image, which starts at an arbitrary (0, 0), the line image must
                // be placed beforehand, since its drawn orientation is an input to Prepare.
                lineImage->SetNumericLine(flipped ? drawn.Flipped() : drawn);
                SymConstructTransformationImage lineStep(sc.s.Context(), t, line, lineImage, inverse);
                lineStep.Prepare();
                lineStep.Compute();
                EXPECT_EQ(lineStep.sign, flipped ? -1 : 1);
                // This comparison works at unit normal because a dilation changes the normal's
                // length, so the raw coefficients need not match.
                ExpectSameLine(lineImage->GetSymLine(), lineImage->as_line(), "image line");
                // A central conic of each kind, by turns.
                SolvingContext* k = sc.s.Context();
                // Over 20 trials, kinds 0 and 1 each come up in seven and kind 2, the parabola, in
                // six, each time with all seven transformations in both directions.
                const int conicKind = trial % 3;
                const SymPoint centre(sc.V(coord(rng)), sc.V(coord(rng)));
                const SymPoint vertex(sc.V(coord(rng)), sc.V(coord(rng)));
                // The two random points are used in either construction. For kinds 0 and 1 the
                // last scalar's sign follows the kind, positive for 0 and negative for 1; the
                // parabola needs no such scalar.
                const SymEllipse exactConic =
                    conicKind == 2 ? SymEllipse::ConstructParabola(k, vertex, centre)
                                   : SymEllipse::ConstructGeometry(k, centre, vertex,
                                                                   sc.V((conicKind == 0 ? 1 : -1) * factor(rng)),
                                                                   conicKind);
                // The three fixed points only serve to create the object. Its exact conic is then
                // overwritten, and its numeric conic is derived from the exact one, so both sides
                // of the source agree before the step runs.
                auto* conic = sc.Add(new SymGCentralConic(k, sc.Point(-1.0, 0.0), sc.Point(1.0, 0.0),
                                                          sc.Point(0.0, 1.0), 0));
                conic->SetSymEllipse(exactConic);
                s_ellipse drawnConic;
                exactConic.ToNumericEllipse(drawnConic);
                conic->SetEllipse(drawnConic);
                auto* conicImage = sc.Add(new SymGCentralConic(k, sc.Point(-1.0, 0.0), sc.Point(1.0, 0.0),
                                                               sc.Point(0.0, 1.0), 0));
                SymConstructTransformationImage conicStep(k, t, conic, conicImage, inverse);
                conicStep.Prepare();
                conicStep.Compute();
                ExpectSameConic(conicImage->GetSymEllipse(), conicImage->GetEllipse(), "image conic");
                EXPECT_TRUE(conicImage->Has(PlanFlag::symbolic_done));
                // A parametric curve: its exact image at a parameter is the
                // numeric map of the source's point there.
                const SymScalar u = Var(u"t", 0.0);
                // The curve is (a + b t, c t²) with random a, b and c. At t = 0.2 it passes
                // through (a + 0.2 b, 0.04 c).
                auto* curve = sc.Add(new SymGParametricCurve(k, SymAdd(sc.V(coord(rng)), SymMultiply(sc.V(coord(rng)), u)),
                                                             SymMultiply(sc.V(coord(rng)), SymMultiply(u, u)), u,
                                                             SCReal(-1.0), SCReal(1.0)));
                // The image starts out with its own variable s and the same range as the source,
                // so the step has to supply the coordinates and the comparison can use the same
                // parameter values on both curves.
                auto* curveImage = sc.Add(new SymGParametricCurve(k, Var(u"s", 0.0), SCReal(-1.0), SCReal(1.0)));
                SymConstructTransformationImage curveStep(k, t, curve, curveImage, inverse);
                curveStep.Prepare();
                curveStep.Compute();
                EXPECT_TRUE(curveImage->Has(PlanFlag::symbolic_done));
                // Three parameters inside the range from -1 to 1, on both sides of zero. The
                // reference is the source's numeric point mapped by m, not the image curve's own
                // numeric values.
                for (double at : {-0.7, 0.2, 0.9})
                    ExpectSamePoint(SymPoint(curveImage->PointAt(Real(at))),
                                    TransformPoint(m, curve->PointAt(SCReal(at))), "image curve");
                // One each for the point, the line, the conic and the curve.
                images += 4;
            }
    // 20 trials, 7 kinds, 2 directions and 4 images give 1120. The count shows that the loops ran
    // in full, so the test cannot pass by comparing nothing.
    EXPECT_EQ(images, 20 * Kinds * 2 * 4);
}
