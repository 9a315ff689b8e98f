// Random figures of every kind the exact pass knows (RandomFigures.h),
// planned by the real planner with the real manager, gauge released: every
// object the numeric pass placed carries its exact value, that value is the
// drawing, and every constraint holds on the exact values identically, at
// the figure's values and with every variable moved by up to 1 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>
#include <utility>

#include "ConicTestSupport.h"
#include "RandomFigures.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymTransformations.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

constexpr double kSize = 20.0;

// Gives every variable below the handles, inside intermediate definitions
// too (each shared node entered once), the value its name has in the map
// (the names met are recorded with their values when the map has none).
class SetVariables : public RecurseFirstSymScalarFunctional {
public:
    explicit SetVariables(std::map<std::u16string, double>& values) : values_(values) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    // The conditions hold their trees while the walk runs: no address is
    // reused. Every handle of a variable is set, since each holds a value.
    void Visit(SymScalar& h) override
    {
        if (h.GetTypeId() == NodeType::Variable || entered_.insert(h.GetNode()).second)
            RecurseFirstSymScalarFunctional::Visit(h);
    }
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() != NodeType::Variable)
            return;
        auto* v = static_cast<RVVariable*>(const_cast<RValue*>(h.GetNode()));
        const auto [at, fresh] = values_.emplace(NameOf(h), v->GetNumericValue().value);
        if (fresh)
            return;
        v->SetNumericValue(SCReal(at->second));
        h.SetCachedValue(SCReal(at->second));
    }

private:
    std::map<std::u16string, double>& values_;
    std::unordered_set<const RValue*> entered_;
};

bool Close(double exact, double drawn) { return std::fabs(exact - drawn) <= 1e-9 * kSize; }

// The exact value against the drawing: points, lines by their unit normal
// and offset, circles by centre and radius up to sign.
::testing::AssertionResult IsTheDrawing(const gobject* o)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(o);
    switch (o->GetShapeKind()) {
    case GType::Point: {
        const s_vector e = part->GetSymPoint().ToNumericVector(), d = o->as_point();
        if (Close(e.x.value, d.x.value) && Close(e.y.value, d.y.value))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "point (" << e.x.value << ", " << e.y.value << ") drawn ("
                                             << d.x.value << ", " << d.y.value << ")";
    }
    case GType::Line: {
        const s_line e = part->GetSymLine().ToNumericLine(), d = o->as_line();
        const double ke = 1.0 / e.normal.Length().value, kd = 1.0 / d.normal.Length().value;
        // The same line whichever way its normal points.
        const double flip = e.normal.x.value * d.normal.x.value + e.normal.y.value * d.normal.y.value < 0 ? -1.0 : 1.0;
        if (Close(flip * e.normal.x.value * ke, d.normal.x.value * kd) &&
            Close(flip * e.normal.y.value * ke, d.normal.y.value * kd) &&
            Close(flip * e.constant.value * ke, d.constant.value * kd))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "line (" << e.normal.x.value * ke << ", " << e.normal.y.value * ke
                                             << "; " << e.constant.value * ke << ") drawn (" << d.normal.x.value * kd
                                             << ", " << d.normal.y.value * kd << "; " << d.constant.value * kd << ")";
    }
    case GType::Circle: {
        const SymCircle c = part->GetSymCircle();
        const s_vector e = c.GetCenter().ToNumericVector();
        const s_circle d = o->as_circle();
        const double r = c.GetRadius().GetValue().value;
        if (Close(e.x.value, d.center.x.value) && Close(e.y.value, d.center.y.value) &&
            Close(std::fabs(r), std::fabs(d.radius.value)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "circle (" << e.x.value << ", " << e.y.value << "; " << r
                                             << ") drawn (" << d.center.x.value << ", " << d.center.y.value << "; "
                                             << d.radius.value << ")";
    }
    default:
        return ::testing::AssertionSuccess();
    }
}

std::string Describe(const RandomFigure& f)
{
    std::string out;
    for (const std::string& k : f.kinds)
        out += (out.empty() ? "" : ", ") + k;
    return out;
}

// Every condition at the figure's values, then in three rounds with every
// variable moved by up to 1 % (those compared with a fixed drawn value at
// the figure only, those whose sign guard turned where it did not hold),
// each against its scale where it is evaluated; answers how many were
// checked.
int ExpectConditionsHold(std::vector<FigureCondition> holds, std::mt19937& rng)
{
    std::uniform_real_distribution<double> move(-0.01, 0.01);
    std::map<std::u16string, double> drawn;
    SetVariables record(drawn);
    for (FigureCondition& c : holds) {
        record.Visit(c.residual);
        if (!c.sameSign.IsNull())
            record.Visit(c.sameSign);
        for (auto& term : c.scaleTerms)
            record.Visit(term.first);
    }
    std::vector<bool> positiveAtFigure(holds.size());
    for (std::size_t i = 0; i < holds.size(); ++i)
        positiveAtFigure[i] = !holds[i].sameSign.IsNull() && holds[i].sameSign.GetValue().value > 0.0;
    int conditions = 0;
    for (int round = 0; round < 4; ++round) {
        std::map<std::u16string, double> moved = drawn;
        if (round > 0)
            for (auto& [name, v] : moved)
                v = v * (1.0 + move(rng)) + (v == 0.0 ? move(rng) : 0.0);
        SetVariables set(moved);
        SCRealReevaluateFunctional reevaluate;
        for (FigureCondition& c : holds) {
            set.Visit(c.residual);
            reevaluate.Visit(c.residual);
            if (!c.sameSign.IsNull()) {
                set.Visit(c.sameSign);
                reevaluate.Visit(c.sameSign);
            }
            for (auto& term : c.scaleTerms) {
                set.Visit(term.first);
                reevaluate.Visit(term.first);
            }
        }
        for (std::size_t i = 0; i < holds.size(); ++i) {
            const FigureCondition& c = holds[i];
            if (round > 0 && c.atFigureOnly)
                continue;
            if (round > 0 && !c.sameSign.IsNull() && (c.sameSign.GetValue().value > 0.0) != positiveAtFigure[i])
                continue;
            ++conditions;
            EXPECT_LE(std::fabs(c.residual.GetValue().value), 1e-8 * MeasuredScale(c))
                << "round " << round << ": " << c.what << " " << Utf8(c.residual.ToLinearText()).substr(0, 400);
        }
    }
    return conditions;
}

// How far the exact conic's normalised coefficients move per relative move
// of its variables: the largest of a few random moves of 1e-7, over that
// size. The coefficients stay divided by the one largest at the figure, so
// a near tie of two coefficients for the largest does not count as a move.
double Conditioning(const SymEllipse& k)
{
    const SymScalar coefficients[] = {k.GetCoefficientA(), k.GetCoefficientB(), k.GetCoefficientC(),
                                      k.GetCoefficientD(), k.GetCoefficientE(), k.GetCoefficientF()};
    std::map<std::u16string, double> values;
    for (const SymScalar& c : coefficients)
        CollectValues(c, values);
    const conic_test::Coefficients here = conic_test::ValuesOf(k);
    std::size_t largest = 0;
    for (std::size_t i = 0; i < here.size(); ++i)
        if (std::fabs(here[i]) > std::fabs(here[largest]))
            largest = i;
    constexpr double kMove = 1e-7;
    // Its own generator: the figures drawn after stay those of the seed.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> move(-kMove, kMove);
    double worst = 0.0;
    for (int round = 0; round < 3; ++round) {
        std::map<std::u16string, double> moved = values;
        for (auto& [name, v] : moved)
            v = v * (1.0 + move(rng)) + (v == 0.0 ? move(rng) : 0.0);
        conic_test::Coefficients there;
        for (std::size_t i = 0; i < there.size(); ++i)
            there[i] = ValueAt(coefficients[i], moved);
        for (std::size_t i = 0; i < there.size(); ++i)
            worst = std::fmax(worst, std::fabs(there[i] / there[largest] - here[i] / here[largest]));
    }
    return worst / kMove;
}

// Every placed object with an exact part got its exact value, and that
// value is the drawing; answers how many were checked.
int ExpectPlacedObjectsExact(const constraint_engine& engine)
{
    int objects = 0;
    for (const SCGObject& o : engine.objects.Items()) {
        const SymGBasicEllipse* conic = AsSymGBasicEllipse(o.Get());
        if (o->IsEdge() || (AsSymBasicGeomObj(o.Get()) == nullptr && conic == nullptr) || !o->Has(PlanFlag::known) ||
            !o->IsDefined())
            continue;
        ++objects;
        EXPECT_TRUE(o->Has(PlanFlag::symbolic_done)) << typeid(*o).name() << " placed without its exact value";
        if (!o->Has(PlanFlag::symbolic_done))
            continue;
        if (conic != nullptr) {
            // Normalised coefficients, the drawn conic's against the exact
            // one's. The two are computed from inputs equal up to rounding
            // (a fresh centre starts at the centre read back off the placed
            // conic, which the numeric step built about the one placed
            // before), so they differ by that rounding times how fast the
            // conic moves with its inputs. A conic through points nearly on
            // one line is barely fixed by them and moves ten thousand times
            // faster: beyond the 1e-9 of a well-fixed conic, the mismatch
            // may reach 1e-12 times the conic's measured conditioning (a
            // relative input error of some 5000 rounding units, the worst
            // seen about 300). A wrong exact conic differs in its leading
            // digits.
            const double mismatch = conic_test::Mismatch(conic->GetSymEllipse(), AsEllipse(o.Get())->conic);
            if (mismatch >= 1e-9) {
                const double conditioning = Conditioning(conic->GetSymEllipse());
                EXPECT_LT(mismatch, 1e-12 * conditioning)
                    << typeid(*o).name() << ", conditioning " << conditioning;
            }
        } else {
            EXPECT_TRUE(IsTheDrawing(o.Get())) << typeid(*o).name();
        }
    }
    return objects;
}

// The checks on a planned figure (its gauge released): every placed object
// carries its exact value and that value is the drawing; every condition
// holds at the figure's values and with every variable moved by up to 1 %.
void CheckPlannedFigure(RandomFigure& f, std::mt19937& rng, int& objects, int& conditions)
{
    objects += ExpectPlacedObjectsExact(f.s.engine);
    conditions += ExpectConditionsHold(f.Conditions(), rng);
}

TEST(EndToEndFigures, EveryPlacedObjectIsExactAndEveryConditionHoldsNearTheFigure)
{
    const unsigned seed = TestSeed(731942u);
    std::printf("end-to-end figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::map<std::string, int> checkedKinds;
    int figures = 0, planned = 0, objects = 0, conditions = 0, threeConditionSteps = 0;
    // Circles placed about a centre through a point, and touching another.
    int aboutCentres[2] = {0, 0};
    for (int trial = 0; trial < 600; ++trial) {
        ++figures;
        RandomFigure f(rng, kSize);
        GrowFigure(f, 2 + static_cast<int>(rng() % 6));
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + Describe(f));
        if (f.s.engine.Update() != 0)
            continue;
        ++planned;
        f.s.Manager().ReleasePending();
        for (const std::string& k : f.kinds)
            ++checkedKinds[k];
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i) {
            construction* step = f.s.engine.constructions->At(i);
            threeConditionSteps += dynamic_cast<SymConstructCDDD*>(step) ? 1 : 0;
            if (auto* about = dynamic_cast<SymConstructCConcentricD*>(step))
                ++aboutCentres[about->second_edge->GetTypeId() == GType::Tangency ? 1 : 0];
        }
        CheckPlannedFigure(f, rng, objects, conditions);
    }
    std::printf("figures %d, planned %d, placed objects %d, conditions %d, three-condition circles %d; circles "
                "about a centre through a point %d, touching %d\n",
                figures, planned, objects, conditions, threeConditionSteps, aboutCentres[0], aboutCentres[1]);
    for (const auto& [kind, count] : checkedKinds)
        std::printf("  %-28s %d\n", kind.c_str(), count);
    EXPECT_GT(planned, figures / 2);
    EXPECT_GT(threeConditionSteps, 10);
    // Each kind at least as often as all but one seed in a thousand draw it
    // (counted over 3000 seeds): five times, the rare kinds fewer.
    for (const char* kind : {"two distances", "one distance", "circle through a point", "point on a circle",
                             "touching circle", "concentric circle", "circle of a radius", "circumcircle",
                             "incircle of three lines", "excircle of three lines", "segment",
                             "vector", "line through two points", "line at an angle",
                             "line with a direction", "two sides and an angle", "point on a line", "midpoint",
                             "proportional point", "perpendicular bisector", "n-gon",
                             "n-gon of a variable count", "rotation", "dilation",
                             "reflection in two points", "translation", "curve image", "coordinates",
                             "concentric by an edge", "polygon of segments",
                             "congruence from a common end", "parabola"})
        EXPECT_GE(checkedKinds[kind], 5) << kind;
    // The curve kinds.
    for (const char* kind : {"function graph", "function graph by its equation", "parametric curve", "polar graph",
                             "point on a curve", "curve tangent", "locus", "envelope", "circle envelope",
                             "circle by its equation", "line by its equation", "conic by its equation"})
        EXPECT_GE(checkedKinds[kind], 5) << kind;
    const std::pair<const char*, int> rare[] = {
        {"angle bisector", 4}, {"congruent segment", 4}, {"equal radii", 3}, {"n-gon image", 3}, {"conic image", 1},
        // A quarter of the lines at an angle; a mirror wants a line of
        // its own in the figure; conics want three points in a good place.
        // The conic kinds share their draws with the conic images, which
        // took some: a mirror, a hyperbola from foci and a conic through
        // four points come once in the fewest seeds.
        {"parallel line", 1}, {"reflection in a line", 1}, {"ellipse from foci", 2}, {"hyperbola from foci", 1},
        // Conics through points of the figure want them where an ellipse or
        // hyperbola of a fair size passes (five points seldom).
        {"conic through two points", 5}, {"conic through three points", 3}, {"conic through four points", 1},
        {"point on a conic at a distance", 5}, {"point on a conic", 1}, {"tangent to a conic", 2},
        {"conic tangent of a direction", 2}, {"conic tangent at an angle", 1}, {"free conic tangent", 2},
        // One row of the table for chains and arcs.
        {"closed curve approximation", 2}, {"open curve approximation", 2}, {"polygon of segments and arcs", 2}};
    for (const auto& [kind, least] : rare)
        EXPECT_GE(checkedKinds[kind], least) << kind;
}

// Where the construction step of the object sits in the list, or -1.
int StepIndexOf(const construction_list& steps, const gobject* target)
{
    for (std::size_t i = 0; i < steps.Size(); ++i)
        if (steps.At(i)->GetTarget().Get() == target)
            return static_cast<int>(i);
    return -1;
}

// Figures built by hand where the random ones once found a fault, checked as
// they are; each also says whether its plan still has the shape that showed
// the fault.
struct HandFigure {
    const char* what;
    void (*build)(RandomFigure& f);
    bool (*shaped)(const RandomFigure& f);
};

double Between(const gobject* a, const gobject* b) { return PointDistance(a->as_point(), b->as_point()).value; }

// A circle fixed by a concentric edge and a radius, whose centre point is
// placed from it after the point where it meets a line: that point reads the
// circle's exact centre, not the centre point's drawn one.
void CentrePlacedAfterItsCircle(RandomFigure& f)
{
    const double size = f.Size();
    SymGPoint* a = f.Point(s_vector(0.0, 0.0));
    a->SetHold(HoldFlag::held, true);
    SymGPoint* r = f.Point(s_vector(-8.0, 5.0));
    const SymScalar ar = f.UserValue(Between(a, r));
    f.Edge(new SymDistance(a, r, ar, SCReal(Between(a, r)), true));
    SymGCircle* around = f.Circle(a, r);
    // The new circle's centre is drawn on the old one.
    SymGPoint* m = f.Point(s_vector(0.0, 0.0));
    SymGPoint* q = f.Point(s_vector(-1.0, -6.0));
    SymGCircle* k = f.Circle(m, q);
    const SymScalar mq = f.UserValue(Between(m, q));
    f.Edge(new gconcentric(around, k));
    f.Edge(new SymRadius(k, mq, SCReal(Between(m, q))));
    // The line through q and p, in a direction of the user's.
    SymGPoint* p = f.Point(s_vector(3.0, 6.0));
    SymGLine* l = f.Line(s_line(s_vector(-12.0, 4.0), SCReal(12.0)));
    f.Edge(new SymIncidence(q, l));
    f.Edge(new SymDirection(l, FlaggedSymScalar(f.UserValue(std::atan2(12.0, 4.0)), 0), false));
    f.Edge(new SymIncidence(p, l));
    const SymScalar rp = f.UserValue(Between(r, p));
    f.Edge(new SymDistance(r, p, rp, SCReal(Between(r, p)), true));
    f.Require([=] {
        return std::vector<FigureCondition>{OnLine(PointOf(q), l, size), OnLine(PointOf(p), l, size),
                                            OnCircle(PointOf(q), k, size), DistanceIs(r, p, rp, size),
                                            DistanceIs(a, r, ar, size)};
    });
}

TEST(EndToEndFigures, HandBuiltFiguresAreExactAndHoldNearTheFigure)
{
    const HandFigure figures[] = {
        {"centre placed after its circle", CentrePlacedAfterItsCircle,
         [](const RandomFigure& f) {
             // The centre point m (third) after the point q (fourth).
             const construction_list& steps = *f.s.engine.constructions;
             return StepIndexOf(steps, f.points[2]) > StepIndexOf(steps, f.points[3]);
         }},
    };
    std::mt19937 rng(7);
    for (const HandFigure& h : figures) {
        SCOPED_TRACE(h.what);
        RandomFigure f(rng, kSize);
        h.build(f);
        ASSERT_EQ(f.s.engine.Update(), 0);
        EXPECT_TRUE(h.shaped(f));
        f.s.Manager().ReleasePending();
        int objects = 0, conditions = 0;
        CheckPlannedFigure(f, rng, objects, conditions);
        EXPECT_GT(conditions, 0);
    }
}


// A translation reads the displacement between its vector's ends, so its
// step runs after the steps of both ends, whichever objects place them;
// else its exact and numeric vectors hold an end's old position. Answers
// how many translations were placed from a vector.
int ExpectTranslationsAfterTheirVectorsEnds(const construction_list& steps)
{
    int translations = 0;
    for (std::size_t i = 0; i < steps.Size(); ++i) {
        const auto* step = dynamic_cast<const construct_translation_v*>(steps.At(i));
        const auto* v = step ? dynamic_cast<const gsegment*>(step->vector.Get()) : nullptr;
        if (v == nullptr)
            continue;
        ++translations;
        EXPECT_LT(StepIndexOf(steps, v->start.Get()), static_cast<int>(i)) << "start";
        EXPECT_LT(StepIndexOf(steps, v->end.Get()), static_cast<int>(i)) << "end";
    }
    return translations;
}

// The order on the random figures alone (cheap), where the planner once
// placed a vector as a line before its start point.
TEST(EndToEndFigures, TranslationStepsRunAfterTheVectorsEnds)
{
    const unsigned seed = TestSeed(731942u);
    std::printf("translation order seed %u\n", seed);
    std::mt19937 rng(seed);
    int translations = 0;
    for (int trial = 0; trial < 600; ++trial) {
        RandomFigure f(rng, kSize);
        GrowFigure(f, 2 + static_cast<int>(rng() % 6));
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + Describe(f));
        if (f.s.engine.Update() == 0)
            translations += ExpectTranslationsAfterTheirVectorsEnds(*f.s.engine.constructions);
    }
    std::printf("translations placed from a vector %d\n", translations);
    EXPECT_GT(translations, 10);
}

// Small figures of a translation by the vector from A to B where the
// planner once planned an end before the translation, which then read the
// end's old position: with the image tied to its source by hand it placed
// the vector as a free line, or as a line through one end, and the ends on
// it afterwards. Also the figures a rule refusing the translation once an
// end was planned left unplanned (a free vector). Each plans, keeps the
// order, and the exact image is the source moved by the exact vector, also
// with every variable moved. A figure with no such order (a point on a
// conic through A at a distance from the image of a focus: no step places
// a point from a conic and a circle) is refused, where the planner once let
// the ends go first and the translation read a free line's ends.
TEST(EndToEndFigures, SmallTranslationFiguresReadTheVectorsPlacedEnds)
{
    struct Case {
        const char* what;
        // Every point held, as the facade holds them (else A alone).
        bool held;
        // A distance edge between the ends.
        bool distance;
        // The image's source: 0 a point of its own, 1 A, 2 B.
        int source;
        // The image a point of its own tied by image edges (else the
        // figure's image of the source).
        bool tied;
        // The source a focus of an ellipse through A, with a point on the
        // ellipse at a distance from the image: the figure has no order.
        bool conic = false;
    } cases[] = {
        {"free vector", false, false, 0, false},
        {"free vector, image tied by hand", false, false, 0, true},
        {"held points, image tied by hand", true, false, 0, true},
        {"held points, ends at a distance, image tied by hand", true, true, 0, true},
        {"image of A", false, false, 1, false},
        {"image of B tied by hand (the vector a line through B before A)", false, false, 2, true},
        {"image of held A tied by hand, ends at a distance", true, true, 1, true},
        {"image of a focus, a point on the conic through A at a distance from it", false, false, 0, false, true},
    };
    std::mt19937 rng(5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RandomFigure f(rng, kSize);
        SymGPoint* a = f.Point(s_vector(1.0, 2.0));
        SymGPoint* b = f.Point(s_vector(4.0, 3.0));
        SymGPoint* own = f.Point(s_vector(-5.0, 6.0));
        a->SetHold(HoldFlag::held, true);
        for (SymGPoint* p : {b, own})
            p->SetHold(HoldFlag::held, c.held);
        if (c.distance)
            f.Edge(new gdistance(a, b, SCReal(std::sqrt(10.0))));
        auto* v = new SymGVector(f.s.Context(), a, b);
        f.Edge(v);
        auto* t = new SymGTranslation(f.s.Context(), SymVector(Real(3.0), Real(1.0)));
        f.Edge(t);
        f.Edge(new gtransform_definition(t, v));
        SymGPoint* source = c.source == 0 ? own : c.source == 1 ? a : b;
        SymGPoint* image = nullptr;
        if (c.tied) {
            image = f.Point(source->as_point() + s_vector(3.0, 1.0));
            image->SetHold(HoldFlag::held, c.held);
            f.s.engine.AddImageEdges(t, source, image, 2);
        } else {
            image = dynamic_cast<SymGPoint*>(f.s.engine.GetOrCreateImage(t, source, nullptr, true));
        }
        ASSERT_NE(image, nullptr);
        if (c.conic) {
            const s_point focus(own->as_point()), other(s_vector(5.0, -4.0));
            auto* k = new SymGCentralConic(f.s.Context(), own, f.Point(other), a, s_ellipse::Ellipse);
            f.Edge(k);
            int status = 0;
            const s_vector on = ConicFromFociAndPoint(focus, other, s_point(a->as_point()), s_ellipse::Ellipse)
                                    .PointAt(SCReal(2.0), status);
            SymGPoint* q = f.Point(on);
            f.Edge(new gon_curve(q, k));
            const s_vector to = image->as_point();
            f.Edge(new gdistance(image, q, SCReal(std::hypot(on.x.value - to.x.value, on.y.value - to.y.value))));
            const int result = f.s.engine.Update();
            if (result == 0)
                ExpectTranslationsAfterTheirVectorsEnds(*f.s.engine.constructions);
            EXPECT_NE(result, 0) << "planned with no order for the translation";
            continue;
        }
        ASSERT_EQ(f.s.engine.Update(), 0);
        f.s.Manager().ReleasePending();
        EXPECT_EQ(ExpectTranslationsAfterTheirVectorsEnds(*f.s.engine.constructions), 1);
        ExpectPlacedObjectsExact(f.s.engine);
        const SymPoint from = source->GetSymPoint(), to = image->GetSymPoint(), start = a->GetSymPoint(),
                       end = b->GetSymPoint();
        std::vector<FigureCondition> holds;
        for (int k = 0; k < 2; ++k) {
            const auto at = [k](const SymPoint& p) { return k == 0 ? p.GetX() : p.GetY(); };
            holds.push_back({SymSubtract(at(to), SymAdd(at(from), SymSubtract(at(end), at(start)))), kSize,
                             "image moved by the vector"});
        }
        EXPECT_EQ(ExpectConditionsHold(holds, rng), 8);
    }
}

}  // namespace
