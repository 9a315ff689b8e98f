// Random figures of rotations, dilations, reflections and translations with
// images of points, lines, circles, segments and parametric curves, planned by the real planner
// with the real manager and context: every image is solved, and every
// object's exact value, re-evaluated, is its numeric shape.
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
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "engine/symobjects/SymTransformations.h"
#include "numeric/LinePlacement.h"

namespace {

double Eval(const SymScalar& e)
{
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy.GetValue().value;
}

bool Close(double exact, double numeric) { return std::fabs(exact - numeric) <= 1e-9 * std::fmax(1.0, std::fabs(numeric)); }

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
    SymGLine* Line(double angle, double offset)
    {
        auto* l = new SymGLine(s.Context(), SymLine::ConstructABC(Real(std::cos(angle)), Real(std::sin(angle)),
                                                                    Real(offset), true));
        l->SetHold(HoldFlag::holdable, true);
        EXPECT_TRUE(s.engine.AddObject(l));
        lines.push_back(l);
        return l;
    }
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
    ASSERT_NE(part, nullptr) << what;
    const int type = o->GetTypeId();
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
    const SymLine l = part->GetSymLine();
    const double a = Eval(l.GetNormalX()), b = Eval(l.GetNormalY()), d = Eval(l.GetOffset());
    const double k = std::hypot(a, b);
    const s_line drawn = o->as_line();
    EXPECT_TRUE(Close(a / k, drawn.normal.x.value) && Close(b / k, drawn.normal.y.value) &&
                Close(d / k, drawn.constant.value))
        << what << ": " << a / k << " " << b / k << " " << d / k << " drawn " << drawn.normal.x.value << " "
        << drawn.normal.y.value << " " << drawn.constant.value;
}

}  // namespace

TEST(TransformationFiguresTest, PlannedImagesAreSolvedExactly)
{
    const unsigned seed = TestSeed(45117u);
    std::printf("transformation figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-6.0, 6.0), angle(-3.0, 3.0), factor(0.3, 2.5), unit(0.0, 1.0);
    int figures = 0, solvedImages = 0;
    int kinds[5] = {0, 0, 0, 0, 0};
    std::map<std::string, int> steps;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Figure f;
        // One transformation of each figure, by turns.
        const int kind = trial % 5;
        ++kinds[kind];
        gtransform* t = nullptr;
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
            EXPECT_TRUE(f.s.engine.AddObject(v));
            t = new SymGTranslation(f.s.Context(), v->GetDisplacement());
            static_cast<SymGTranslation*>(t)->SetSymVector(SymVector(Real(v->as_vector().x.value), Real(v->as_vector().y.value)));
            f.Define(t, v);
            break;
        }
        default: {
            // A reflection defined by a point and its mirror image.
            SymGPoint* p1 = f.Point(s_vector(coord(rng), coord(rng)));
            SymGPoint* p2 = f.Point(s_vector(coord(rng), coord(rng)));
            auto* r = new SymGReflection(f.s.Context(), SymLine::ConstructABC(Int(1), Int(0), Int(0), true));
            EXPECT_TRUE(f.s.engine.AddObject(r));
            f.transformations.push_back(r);
            r->greflection::SetMirrorLine(PerpendicularBisector(p1->as_point(), p2->as_point(), s_line()));
            r->RebuildTransform();
            f.s.engine.AddImageEdges(r, p1, p2, 2);
            t = r;
            break;
        }
        }
        // Images of a point, a line, a circle over two points and a segment.
        const int count = 1 + static_cast<int>(unit(rng) * 3);
        for (int k = 0; k < count; ++k) {
            SymGPoint* p = f.Point(s_vector(coord(rng), coord(rng)));
            f.images.push_back(f.s.engine.GetOrCreateImage(t, p, nullptr, true));
            SymGLine* l = f.Line(angle(rng), coord(rng));
            f.images.push_back(l->MakeImageInEngine(f.s.engine, *t, nullptr));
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
        auto* curve = new SymGParametricCurve(f.s.Context(),
                                              SymAdd(f.s.UserValue(coord(rng)), SymMultiply(f.s.UserValue(coord(rng)), u)),
                                              SymMultiply(f.s.UserValue(coord(rng)), SymMultiply(u, u)), u,
                                              SCReal(-1.0), SCReal(1.0));
        EXPECT_TRUE(f.s.engine.AddObject(curve));
        auto* curveImage = dynamic_cast<SymGParametricCurve*>(curve->MakeImageInEngine(f.s.engine, *t, nullptr));
        ASSERT_NE(curveImage, nullptr);
        for (gobject* image : f.images)
            ASSERT_NE(image, nullptr);
        ASSERT_EQ(f.s.engine.Update(), 0);
        ++figures;
        for (std::size_t i = 0; i < f.s.engine.constructions->Size(); ++i)
            ++steps[typeid(*f.s.engine.constructions->At(i)).name()];
        // The map of each transformation is its exact map.
        const SymTransform exact = dynamic_cast<SymGTransform*>(t)->GetSymTransform();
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
        for (double at : {-0.8, 0.1, 0.6}) {
            const SymVector p = curveImage->PointAt(Real(at));
            const s_point drawn = TransformPoint(t->GetTransform(), curve->PointAt(SCReal(at)));
            EXPECT_TRUE(Close(Eval(p.GetX()), drawn.x.value) && Close(Eval(p.GetY()), drawn.y.value))
                << "image curve at " << at;
        }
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
