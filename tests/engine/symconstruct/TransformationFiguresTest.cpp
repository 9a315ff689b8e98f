// Random figures of rotations, dilations, reflections and translations with
// images of points, lines, circles, segments and parametric curves, planned by the real planner
// with the real manager and context: every image is solved, and every
// object's exact value, re-evaluated, is its numeric shape. Reflections
// taking one point to another map every kind of object as the numeric
// reflection in the two points' perpendicular bisector does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/TransformationSteps.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "engine/symobjects/SymTransformations.h"
#include "numeric/LinePlacement.h"

namespace {

// The expression arrives as a const reference and ReevaluateNumeric changes the object it is
// called on, so the work is done on a copy. Reading GetValue from the argument directly would
// compare whatever number it already carried instead of a fresh evaluation.
double Eval(const SymScalar& e)
{
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy.GetValue().value;
}

// The tolerance is relative to the numeric side, with a floor of 1 so that values near zero are
// compared absolutely: 250 allows a difference of 2.5e-7, while 0.001 and 0 both allow 1e-9. A NaN
// on either side compares false and so fails the check.
bool Close(double exact, double numeric) { return std::fabs(exact - numeric) <= 1e-9 * std::fmax(1.0, std::fabs(numeric)); }

// One engine with plain pointers to what was put in it. The vectors delete nothing. Each trial
// builds a new Figure, so no object or plan carries over from one trial to the next.
struct Figure {
    SymbolicEngine s;
    std::vector<gobject*> points, lines, circles, segments, images;
    std::vector<gtransform*> transformations;

    SymGPoint* Point(const s_vector& at)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(at.x.value), Real(at.y.value)));
        p->SetHold(HoldFlag::holdable, true);
        EXPECT_TRUE(s.engine.AddObject(p));
        points.push_back(p);
        return p;
    }
    // The angle is the direction of the normal, not of the line itself: angle 0 gives the normal
    // (1, 0) and so a vertical line. The normal built from cosine and sine has length 1, whatever
    // the angle.
    SymGLine* Line(double angle, double offset)
    {
        auto* l = new SymGLine(s.Context(), SymLine::ConstructABC(Real(std::cos(angle)), Real(std::sin(angle)),
                                                                    Real(offset), true));
        l->SetHold(HoldFlag::holdable, true);
        EXPECT_TRUE(s.engine.AddObject(l));
        lines.push_back(l);
        return l;
    }
    // The transformation enters the engine before the edge that refers to it, and the defining
    // object must already be there, so callers add the centre, mirror or vector first.
    void Define(gtransform* t, gobject* by)
    {
        EXPECT_TRUE(s.engine.AddObject(t));
        EXPECT_TRUE(s.engine.AddObject(new gtransform_definition(t, by)));
        transformations.push_back(t);
    }
};

// The exact value of a solved object re-evaluated against its drawn shape.
void ExpectExactIsDrawn(gobject* o, const std::string& what)
{
    const SymBasicGeomObj* part = o->AsSymBasicGeomObj();
    // ASSERT returns from this helper only, not from the calling test. It is needed here because
    // every branch below dereferences part.
    ASSERT_NE(part, nullptr) << what;
    const int type = o->GetTypeId();
    // Points and circles share one position check, since GetSymPoint is compared with the drawn
    // centre when the object is a circle. The circle then has its radius compared as well.
    if (type == GType::Point || type == GType::Circle) {
        const SymPoint p = part->GetSymPoint();
        const s_circle c = o->as_circle();
        const s_point drawn = type == GType::Point ? o->as_point() : c.center;
        EXPECT_TRUE(Close(Eval(p.GetX()), drawn.x.value) && Close(Eval(p.GetY()), drawn.y.value))
            << what << ": (" << Eval(p.GetX()) << ", " << Eval(p.GetY()) << ") drawn (" << drawn.x.value << ", "
            << drawn.y.value << ")";
        if (type == GType::Circle)
            EXPECT_TRUE(Close(Eval(part->GetSymRadius()), c.radius.value)) << what << ": radius";
        return;
    }
    // Anything that is neither a point nor a circle is compared as a line, a segment by the line
    // that carries it. Callers must therefore filter out objects that have no such line, such as
    // ellipses.
    const SymLine l = part->GetSymLine();
    const double a = Eval(l.GetNormalX()), b = Eval(l.GetNormalY()), d = Eval(l.GetOffset());
    // The exact normal may have any length, so all three coefficients are divided by it: (3, 4,
    // 10) becomes (0.6, 0.8, 2). The sign is kept, so the exact normal must also point the same
    // way as the drawn one, and the drawn one must be of unit length.
    const double k = std::hypot(a, b);
    const s_line drawn = o->as_line();
    EXPECT_TRUE(Close(a / k, drawn.normal.x.value) && Close(b / k, drawn.normal.y.value) &&
                Close(d / k, drawn.constant.value))
        << what << ": " << a / k << " " << b / k << " " << d / k << " drawn " << drawn.normal.x.value << " "
        << drawn.normal.y.value << " " << drawn.constant.value;
}

}  // namespace

// Each trial defines a transformation, makes its images, runs Update once and only then compares.
// Drawn positions have to be read after Update, because the plan may move objects. A failed ASSERT
// in this body ends all remaining trials, while a failed EXPECT lets them go on.
TEST(TransformationFiguresTest, PlannedImagesAreSolvedExactly)
{
    const unsigned seed = TestSeed(45117u);
    std::printf("transformation figures seed %u\n", seed);
    std::mt19937 rng(seed);
    // The dilatation factor stays between 0.3 and 2.5, so it never reaches zero, where the map
    // would collapse the figure to its centre. The standard does not fix the numbers these
    // distributions yield, so a seed repeats the same figures only with the same library.
    std::uniform_real_distribution<double> coord(-6.0, 6.0), angle(-3.0, 3.0), factor(0.3, 2.5), unit(0.0, 1.0);
    int figures = 0, solvedImages = 0;
    int kinds[5] = {0, 0, 0, 0, 0};
    // Counts the planned steps by class over all figures. The keys come from typeid, whose text
    // depends on the compiler, so they are printed for reading and not compared.
    std::map<std::string, int> steps;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Figure f;
        // One transformation of each figure, by turns.
        const int kind = trial % 5;
        ++kinds[kind];
        gtransform* t = nullptr;
        // Sixty trials over five kinds give twelve figures of each, with the kind fixed by the
        // trial number and not by the random draw.
        switch (kind) {
        case 0:
        case 1: {
            SymGPoint* centre = f.Point(s_vector(coord(rng), coord(rng)));
            const SymScalar amount = f.s.UserValue(kind == 0 ? angle(rng) : factor(rng));
            if (kind == 0)
                t = new SymGRotation(f.s.Context(), centre->GetSymPoint(), amount);
            else
                t = new SymGDilatation(f.s.Context(), centre->GetSymPoint(), amount);
            f.Define(t, centre);
            break;
        }
        case 2: {
            SymGLine* mirror = f.Line(angle(rng), coord(rng));
            t = new SymGReflection(f.s.Context(), mirror->GetSymLine());
            f.Define(t, mirror);
            break;
        }
        case 3: {
            auto* v = new SymGVector(f.s.Context(), f.Point(s_vector(coord(rng), coord(rng))),
                                     f.Point(s_vector(coord(rng), coord(rng))));
            // The vector has to be in the engine before Define adds the edge that names it.
            EXPECT_TRUE(f.s.engine.AddObject(v));
            t = new SymGTranslation(f.s.Context(), v->GetDisplacement());
            // The exact displacement is overwritten with plain reals taken from the vector as
            // drawn, so the exact and the numeric translation agree before any step has run. The
            // cast is needed because t has the general transformation type.
            static_cast<SymGTranslation*>(t)->SetSymVector(SymVector(Real(v->as_vector().x.value), Real(v->as_vector().y.value)));
            f.Define(t, v);
            break;
        }
        default: {
            // A reflection defined by a point and its mirror image.
            SymGPoint* p1 = f.Point(s_vector(coord(rng), coord(rng)));
            SymGPoint* p2 = f.Point(s_vector(coord(rng), coord(rng)));
            // The line x = 0 is only a placeholder that the constructor needs. The real mirror
            // follows from the two points.
            auto* r = new SymGReflection(f.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true));
            EXPECT_TRUE(f.s.engine.AddObject(r));
            f.transformations.push_back(r);
            // The qualified name runs the base class version even if the symbolic class overrides
            // it. The transformation is rebuilt afterwards because the images made further down
            // are placed through it.
            r->greflection::SetMirrorLine(PerpendicularBisector(p1->as_point(), p2->as_point(), s_line()));
            r->RebuildTransform();
            // There is no defining mirror object here, so Define is not used: these edges tie p2
            // to p1 as its image, and the transformation was listed by hand above.
            f.s.engine.AddImageEdges(r, p1, p2, 2);
            t = r;
            break;
        }
        }
        // Images of a point, a line, a circle over two points and a segment.
        const int count = 1 + static_cast<int>(unit(rng) * 3);
        // Runs one to three times: a draw of 0.5 gives 1 + 1 = 2 rounds. Objects within a round
        // share points, p being an image source and the circle's centre, and rim lying on the
        // circle and ending the segment, so the planner meets connected figures and not loose
        // parts.
        for (int k = 0; k < count; ++k) {
            SymGPoint* p = f.Point(s_vector(coord(rng), coord(rng)));
            f.images.push_back(f.s.engine.GetOrCreateImage(t, p, nullptr, true));
            SymGLine* l = f.Line(angle(rng), coord(rng));
            f.images.push_back(l->MakeImageInEngine(f.s.engine, *t, nullptr));
            // The offset is 1 to 2 across and 0 to 1 up, so the radius is at least 1 and the
            // circle cannot shrink to a point.
            SymGPoint* rim = f.Point(s_vector::Sum(p->as_point(), s_vector(1.0 + unit(rng), unit(rng))));
            auto* c = new SymGCircle(f.s.Context(), p, rim);
            EXPECT_TRUE(f.s.engine.AddObject(c));
            f.images.push_back(c->MakeImageInEngine(f.s.engine, *t, nullptr));
            auto* seg = new SymGSegment(f.s.Context(), rim, f.Point(s_vector(coord(rng), coord(rng))));
            EXPECT_TRUE(f.s.engine.AddObject(seg));
            f.images.push_back(seg->MakeImageInEngine(f.s.engine, *t, nullptr));
        }
        // And a parametric curve in the user's variables.
        const SymScalar u = Var(u"t", 0.0);
        // The curve is (a + b t, c t²) for t from -1 to 1, with random a, b and c. Its image is
        // kept out of f.images because those must all be solved, while here the source may be the
        // solved one instead.
        auto* curve = new SymGParametricCurve(f.s.Context(),
                                              SymAdd(f.s.UserValue(coord(rng)), SymMultiply(f.s.UserValue(coord(rng)), u)),
                                              SymMultiply(f.s.UserValue(coord(rng)), SymMultiply(u, u)), u,
                                              SCReal(-1.0), SCReal(1.0));
        EXPECT_TRUE(f.s.engine.AddObject(curve));
        auto* curveImage = dynamic_cast<SymGParametricCurve*>(curve->MakeImageInEngine(f.s.engine, *t, nullptr));
        ASSERT_NE(curveImage, nullptr);
        // The null checks come before Update, as the loops after it dereference each image.
        for (gobject* image : f.images)
            ASSERT_NE(image, nullptr);
        // Everything has been added by now, so the whole figure is planned together. The list of
        // constructions is read only after this call.
        ASSERT_EQ(f.s.engine.Update(), 0);
        ++figures;
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i)
            ++steps[typeid(*f.s.engine.constructions->At(i)).name()];
        // The map of each transformation is its exact map.
        const SymTransform exact = dynamic_cast<SymGTransform*>(t)->GetSymTransform();
        // Two rows of three cells hold the linear part and the shift of a plane map, which is all
        // that moves a point.
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_TRUE(Close(Eval(exact.GetMatrixCell(r, col)), t->GetTransform().matrix[r][col].value))
                    << "map cell " << r << col;
        // Every image is solved, and every solved object is where it is drawn.
        for (gobject* image : f.images) {
            EXPECT_TRUE(image->Has(PlanFlag::symbolic_done)) << typeid(*image).name();
            solvedImages += image->Has(PlanFlag::symbolic_done) ? 1 : 0;
        }
        // Either curve may be placed from the other (a free curve keeps its
        // expressions): one of the two is solved by the image step.
        EXPECT_TRUE(curve->Has(PlanFlag::symbolic_done) || curveImage->Has(PlanFlag::symbolic_done));
        // The parameter must survive the mapping as well as the shape. At t = -0.8 the source
        // point is (a - 0.8 b, 0.64 c), and the image curve has to give the transformed point at
        // the same -0.8, not merely somewhere along itself.
        for (double at : {-0.8, 0.1, 0.6}) {
            const SymVector p = curveImage->PointAt(Real(at));
            const s_point drawn = TransformPoint(t->GetTransform(), curve->PointAt(SCReal(at)));
            EXPECT_TRUE(Close(Eval(p.GetX()), drawn.x.value) && Close(Eval(p.GetY()), drawn.y.value))
                << "image curve at " << at;
        }
        // The engine keeps edges and objects in one list, so edges are skipped first. Unsolved
        // objects and those without a basic symbolic shape have no exact value to compare here.
        for (const SCGObject& o : f.s.engine.objects.Items())
            if (!o->IsEdge() && o->Has(PlanFlag::symbolic_done) && o->AsSymBasicGeomObj() != nullptr)
                ExpectExactIsDrawn(o.Get(), typeid(*o).name());
    }
    EXPECT_EQ(figures, 60);
    EXPECT_GT(solvedImages, 0);
    std::printf("transformation figures: %d figures, %d solved images\n", figures, solvedImages);
    for (const auto& [name, n] : steps)
        std::printf("  %5d %s\n", n, name.c_str());
}


namespace {

// The image of each kind of source under a reflection taking p1 to p2,
// against the numeric reflection in their perpendicular bisector.
enum class SourceKind { Point, Line, Circle, Conic, Graph, Curve, Polar, Kinds };
// Indexed by SourceKind, so the order must match the enumerators. Kinds is only their count and
// has no name here.
const char* const kSourceNames[] = {"point", "line", "circle", "conic", "function graph", "parametric curve",
                                    "polar graph"};

// The source's drawn point at u, for the curve kinds.
s_point CurvePoint(const gobject* o, double u) { return dynamic_cast<const gcurve*>(o)->PointAt(SCReal(u)); }

// The expected shape is the source as drawn now, mapped by m, so this must run after Update and m
// must still fit the placed points. A failed ASSERT inside leaves only this helper.
void ExpectImageIsReflected(const gobject* source, gobject* image, SourceKind kind, const transform& m)
{
    switch (kind) {
    case SourceKind::Point:
    case SourceKind::Circle: {
        const SymBasicGeomObj* part = image->AsSymBasicGeomObj();
        const SymPoint c = kind == SourceKind::Point ? part->GetSymPoint() : part->GetSymCircle().GetCenter();
        const s_point want =
            TransformPoint(m, kind == SourceKind::Point ? source->as_point() : source->as_circle().center);
        EXPECT_TRUE(Close(Eval(c.GetX()), want.x.value) && Close(Eval(c.GetY()), want.y.value))
            << "(" << Eval(c.GetX()) << ", " << Eval(c.GetY()) << ") want (" << want.x.value << ", " << want.y.value
            << ")";
        // Only the size of the radius is compared, so a sign carried by either value makes no
        // difference.
        if (kind == SourceKind::Circle)
            EXPECT_TRUE(Close(std::fabs(Eval(part->GetSymRadius())), std::fabs(source->as_circle().radius.value)));
        break;
    }
    case SourceKind::Line: {
        const SymLine l = image->AsSymBasicGeomObj()->GetSymLine();
        const s_line want = TransformLine(m, source->as_line());
        const double a = Eval(l.GetNormalX()), b = Eval(l.GetNormalY()), d = Eval(l.GetOffset());
        const double k = std::hypot(a, b), kw = want.normal.Length().value;
        // A line's equation stays the same when all its signs change, and a reflection may leave
        // the normal pointing either way. Against a wanted (-0.6, -0.8, -2), an exact (0.6, 0.8,
        // 2) gives a negative dot product, so all three values are flipped before comparing.
        const double flip = a * want.normal.x.value + b * want.normal.y.value < 0 ? -1.0 : 1.0;
        EXPECT_TRUE(Close(flip * a / k, want.normal.x.value / kw) && Close(flip * b / k, want.normal.y.value / kw) &&
                    Close(flip * d / k, want.constant.value / kw))
            << a / k << " " << b / k << " " << d / k;
        break;
    }
    case SourceKind::Conic: {
        const auto* conic = dynamic_cast<const SymGCentralConic*>(image);
        ASSERT_NE(conic, nullptr);
        const SymEllipse e = conic->GetSymEllipse();
        // The order of this array has to match the order in which GetCoefficients fills w, since
        // the two are compared index by index.
        const double exact[6] = {Eval(e.GetCoefficientA()), Eval(e.GetCoefficientB()), Eval(e.GetCoefficientC()),
                                 Eval(e.GetCoefficientD()), Eval(e.GetCoefficientE()), Eval(e.GetCoefficientF())};
        const s_ellipse want = TransformConic(m, AsEllipse(source)->GetEllipse());
        SCReal w[6];
        want.GetCoefficients(w[0], w[1], w[2], w[3], w[4], w[5]);
        // The same conic at any scale: compare with the largest coefficient
        // of each set to 1.
        int big = 0;
        // The pivot is chosen from the wanted set and the same index divides both sets, so a
        // common factor cancels with its sign. If the wanted values include 2 and -8 where the
        // exact ones have -1 and 4, both give -0.25 and 1.
        for (int i = 1; i < 6; ++i)
            if (std::fabs(w[i].value) > std::fabs(w[big].value))
                big = i;
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Close(exact[i] / exact[big], w[i].value / w[big].value))
                << "coefficient " << i << ": " << exact[i] / exact[big] << " want " << w[i].value / w[big].value;
        break;
    }
    default: {
        // The image curve's exact point at each parameter is the reflected
        // source point at the same parameter.
        const auto* curve = dynamic_cast<const SymGAbstractParametricCurve*>(image);
        // Graphs, parametric curves and polar graphs all arrive here and are read through their
        // common abstract curve type.
        ASSERT_NE(curve, nullptr);
        // The parametric and polar sources are drawn from 0 to 6, so -0.7 lies before their start
        // and PointAt has to answer beyond the drawn range too.
        for (const double u : {-0.7, 0.2, 1.1}) {
            const SymVector p = curve->PointAt(Real(u));
            const s_point want = TransformPoint(m, CurvePoint(source, u));
            EXPECT_TRUE(Close(Eval(p.GetX()), want.x.value) && Close(Eval(p.GetY()), want.y.value))
                << "at " << u << ": (" << Eval(p.GetX()) << ", " << Eval(p.GetY()) << ") want (" << want.x.value
                << ", " << want.y.value << ")";
            // The drawn image is held against the same wanted point as the exact one, so a failure
            // shows which of the two is off.
            const s_point drawn = CurvePoint(image, u);
            EXPECT_TRUE(Close(drawn.x.value, want.x.value) && Close(drawn.y.value, want.y.value)) << "drawn at " << u;
        }
    }
    }
}

}  // namespace

// A reflection given by a point and its mirror image is placed from the two
// points, or, when a point on an image curve ties the plan otherwise, left
// free with the second point placed as the image of the first. Free, it once
// kept the exact mirror it was made with (x = 0), and every image, graphs
// and curves drawn from their exact form among them, came out mirrored in
// x = 0.
TEST(TransformationFiguresTest, TwoPointReflectionsMapEveryKindAsTheNumericReflection)
{
    const unsigned seed = TestSeed(45119u);
    std::printf("two-point reflections seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-4.0, 4.0), unit(0.0, 1.0);
    int freeReflections = 0, pairReflections = 0;
    // Three rounds, with and without the extra point, over seven kinds make 42 figures. Both
    // settings of pointOnACurveImage are needed for the two counters at the end to rise.
    for (int round = 0; round < 3; ++round)
        for (const bool pointOnACurveImage : {false, true})
            for (int k = 0; k < static_cast<int>(SourceKind::Kinds); ++k) {
                const auto kind = static_cast<SourceKind>(k);
                SCOPED_TRACE(std::string(kSourceNames[k]) + (pointOnACurveImage ? ", point on a curve image" : "") +
                             ", round " + std::to_string(round));
                Figure f;
                SymGPoint* p1 = f.Point(s_vector(coord(rng), coord(rng)));
                // The second point is 2 to 3 across and 1 to 2 up from the first, so they are at
                // least 2.2 apart. Points that coincide would have no perpendicular bisector.
                SymGPoint* p2 = f.Point(s_vector::Sum(p1->as_point(), s_vector(2.0 + unit(rng), 1.0 + unit(rng))));
                // Made as the facade makes one, with a placeholder mirror.
                auto* r = new SymGReflection(f.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true));
                ASSERT_TRUE(f.s.engine.AddObject(r));
                // The expected map is fixed from the starting positions, before planning, and is
                // never recomputed. It stays a valid reference only while p1 still maps to p2,
                // which is checked after Update.
                const transform m = ReflectionTransform(PerpendicularBisector(p1->as_point(), p2->as_point(), s_line()));
                r->greflection::SetMirrorLine(PerpendicularBisector(p1->as_point(), p2->as_point(), s_line()));
                r->RebuildTransform();
                f.s.engine.AddImageEdges(r, p1, p2, 2);
                const SymScalar x = Var(u"x", 0.0), t = Var(u"t", 0.0);
                gobject* source = nullptr;
                switch (kind) {
                case SourceKind::Point: source = f.Point(s_vector(coord(rng), coord(rng))); break;
                case SourceKind::Line: source = f.Line(unit(rng) * 3.0, coord(rng)); break;
                case SourceKind::Circle: {
                    SymGPoint* c = f.Point(s_vector(coord(rng), coord(rng)));
                    source = new SymGCircle(f.s.Context(), c, f.Point(s_vector::Sum(c->as_point(), s_vector(1.0, unit(rng)))));
                    break;
                }
                case SourceKind::Conic: {
                    SymGPoint* f1 = f.Point(s_vector(coord(rng), coord(rng)));
                    SymGPoint* f2 = f.Point(s_vector::Sum(f1->as_point(), s_vector(2.0, unit(rng))));
                    // Seen from f1, this point rises at least 1.5 over at most 2, a slope of 0.75
                    // or more, while f2 lies at a slope of at most 0.5. The three points are
                    // therefore never in line.
                    SymGPoint* on = f.Point(s_vector::Sum(f1->as_point(), s_vector(1.0 + unit(rng), 1.5 + unit(rng))));
                    source = new SymGCentralConic(f.s.Context(), f1, f2, on, s_ellipse::Ellipse);
                    break;
                }
                case SourceKind::Graph:
                    // The graph is a x² + b x with a at least 0.2, so it stays curved even when b
                    // is near zero.
                    source = new SymGFunction(f.s.Context(),
                                              SymAdd(SymMultiply(f.s.UserValue(0.2 + unit(rng)), SymMultiply(x, x)),
                                                     SymMultiply(f.s.UserValue(coord(rng)), x)),
                                              x, SCReal(-2.0), SCReal(2.0));
                    break;
                case SourceKind::Curve:
                    source = new SymGDraggableParametricCurve(
                        f.s.Context(), SymMultiply(f.s.UserValue(1.0 + unit(rng)), SymCos(t, false)),
                        SymAdd(SymMultiply(f.s.UserValue(1.0 + unit(rng)), SymSin(t, false)), f.s.UserValue(coord(rng))),
                        t, SCReal(0.0), SCReal(6.0));
                    break;
                default:
                    // The constant is at least 2 and the cosine at least -1, so the radius stays
                    // at 1 or more and the curve never runs through the pole.
                    source = new SymGPolarFunction(f.s.Context(),
                                                   SymAdd(f.s.UserValue(2.0 + unit(rng)), SymCos(t, false)), t,
                                                   SCReal(0.0), SCReal(6.0), false);
                    break;
                }
                // The point and line helpers have already added their objects to the engine; the
                // other kinds were only constructed and must be added before an image is made.
                if (kind != SourceKind::Point && kind != SourceKind::Line)
                    ASSERT_TRUE(f.s.engine.AddObject(source));
                gobject* image = kind == SourceKind::Point ? f.s.engine.GetOrCreateImage(r, source, nullptr, true)
                                                           : source->MakeImageInEngine(f.s.engine, *r, nullptr);
                ASSERT_NE(image, nullptr);
                if (pointOnACurveImage) {
                    // A graph's image with a point on it.
                    auto* graph = new SymGFunction(f.s.Context(), SymMultiply(f.s.UserValue(0.5), SymMultiply(x, x)), x,
                                                   SCReal(-2.0), SCReal(2.0));
                    ASSERT_TRUE(f.s.engine.AddObject(graph));
                    gobject* curve = graph->MakeImageInEngine(f.s.engine, *r, nullptr);
                    ASSERT_NE(curve, nullptr);
                    // The starting position is read off the drawn image curve at 0.3, so the point
                    // already lies on the curve when the edge ties it there.
                    const s_point at = CurvePoint(curve, 0.3);
                    ASSERT_TRUE(f.s.engine.AddObject(new gon_curve(f.Point(s_vector(at.x, at.y)), curve)));
                }
                ASSERT_EQ(f.s.engine.Update(), 0);
                // Steps of other classes add nothing to either counter. The totals run over all
                // figures, as a single figure need not show both plans.
                for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i) {
                    const construction* step = f.s.engine.constructions->At(i);
                    freeReflections += dynamic_cast<const SymNullReflectionConstruction*>(step) != nullptr ? 1 : 0;
                    pairReflections += dynamic_cast<const SymConstructReflectionPP*>(step) != nullptr ? 1 : 0;
                }
                // Where the plan placed the points, p1 still goes to p2.
                const s_point moved = TransformPoint(m, p1->as_point());
                EXPECT_TRUE(Close(moved.x.value, p2->as_point().x.value) && Close(moved.y.value, p2->as_point().y.value));
                ExpectImageIsReflected(source, image, kind, m);
                for (const SCGObject& o : f.s.engine.objects.Items())
                    if (!o->IsEdge() && o->Has(PlanFlag::symbolic_done) && o->AsSymBasicGeomObj() != nullptr &&
                        o->GetShapeKind() != GType::Ellipse)
                        ExpectExactIsDrawn(o.Get(), typeid(*o).name());
            }
    // Both plans were met.
    EXPECT_GT(freeReflections, 0);
    EXPECT_GT(pairReflections, 0);
}
