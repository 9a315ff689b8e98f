// The image of a regular n-gon under a transformation: an n-gon over the
// images of its centre and vertex 0 with the same count, whose vertex
// points the facade's maker adds; planned, its exact vertices are where
// they are drawn and it measures what its source measures.
#include <gtest/gtest.h>

#include <cmath>

#include "NgonTestSupport.h"
#include "engine/graph/EngineServices.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymTransformations.h"

namespace {

// The facade's handler is also its object maker.
class MakerAndHandler : public TestObjectMaker, public TransformedObjectCreationHandler {
public:
    using TestObjectMaker::TestObjectMaker;
    void ImageCreated(gobject* source, gobject* image, int) override
    {
        // Keeps the last pair and a count, so a test can tell that the n-gon was announced exactly
        // once and with which source.
        ++announced;
        lastSource = source;
        lastImage = image;
    }
    int announced = 0;
    gobject* lastSource = nullptr;
    gobject* lastImage = nullptr;
};

// Deliberately not an object maker: an image made with it gets no further vertex points.
class CountingHandler : public TransformedObjectCreationHandler {
public:
    void ImageCreated(gobject*, gobject*, int) override { ++announced; }
    int announced = 0;
};

double Eval(const SymScalar& e)
{
    // Reevaluation changes the stored number, so it is done on a copy and the caller's expression
    // stays as it was.
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy.GetValue().value;
}

// An n-gon of radius 3 about (1, 2) with a rotation about a separate pivot, all in one engine. The
// engine member s must stay declared first: members are built in declaration order, and maker and
// source take it in their constructors.
struct RotatedNgon {
    RotatedNgon(bool plain, int n, double angleValue)
        : maker(s), source(s, maker, PointAt(1, 2), PointAt(4, 2), plain ? Int(n) : s.UserValue(n))
    {
        pivot = new SymGPoint(s.Context(), PointAt(-1, 0));
        EXPECT_TRUE(s.engine.AddObject(pivot));
        angle = s.UserValue(angleValue);
        rotation = new SymGRotation(s.Context(), pivot->GetSymPoint(), angle);
        EXPECT_TRUE(s.engine.AddObject(rotation));
        // Ties the rotation to its pivot in the graph; both ends have been added to the engine by
        // now.
        EXPECT_TRUE(s.engine.AddObject(new gtransform_definition(rotation, pivot)));
    }
    SymbolicEngine s;
    MakerAndHandler maker;
    TestNgon source;
    SymGPoint* pivot;
    SymScalar angle;
    SymGRotation* rotation;
};

}  // namespace

TEST(NgonImageTest, TheImageIsAnNgonOverTheImagedCentreAndVertexWithItsOwnPoints)
{
    struct Row {
        bool plain;
        int n;
    };
    // The two rows differ in more than the count: only the plain one is expected to have a closing
    // side.
    for (const Row r : {Row{true, 6}, Row{false, 5}}) {
        SCOPED_TRACE(r.plain ? "plain count" : "variable count");
        RotatedNgon f(r.plain, r.n, 0.8);
        SymbolicEngine* sp = &f.s;
        auto* image = dynamic_cast<SymGNgon*>(f.source.ngon->MakeImageInEngine(sp->engine, *f.rotation, &f.maker));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(f.maker.announced, 1);
        EXPECT_EQ(f.maker.lastSource, f.source.ngon);
        EXPECT_EQ(f.maker.lastImage, image);
        EXPECT_EQ(image->n, r.n);
        EXPECT_TRUE(image->GetSideCountExpression().Equals(f.source.ngon->GetSideCountExpression()));
        EXPECT_EQ(image->HasClosingSide(), r.plain);
        for (int k = 0; k < r.n; ++k)
            EXPECT_NE(image->FindVertexPointEdge(k), nullptr) << "vertex point " << k;

        // Planning has to run before the exact values are read; until then the image has only been
        // created.
        ASSERT_EQ(sp->engine.Update(), 0);
        ASSERT_TRUE(image->Has(PlanFlag::symbolic_done));
        const transform& m = f.rotation->GetTransform();
        for (int k = 0; k < r.n; ++k) {
            // The expected place comes from the numeric transform of the source's own vertex
            // point, independent of the image's formula, and is then held against both the exact
            // vertex and the placed point.
            const s_point drawn = TransformPoint(m, f.source.ngon->FindVertexPointEdge(k)->as_point());
            const SymPoint exact = image->GetVertexPoint(Int(k));
            // A rotation keeps the turning sense: vertex k goes to vertex k.
            EXPECT_NEAR(Eval(exact.GetX()), drawn.x.value, 1e-9) << k;
            EXPECT_NEAR(Eval(exact.GetY()), drawn.y.value, 1e-9) << k;
            const s_point placed = image->FindVertexPointEdge(k)->as_point();
            EXPECT_NEAR(placed.x.value, drawn.x.value, 1e-9) << k;
            EXPECT_NEAR(placed.y.value, drawn.y.value, 1e-9) << k;
        }
        // A rotation keeps lengths, so both measures carry over: the hexagon of radius 3 has
        // perimeter 18 and area about 23.38 before and after.
        EXPECT_NEAR(Eval(image->GetSymArea()), Eval(f.source.ngon->GetSymArea()), 1e-9);
        EXPECT_NEAR(Eval(image->GetSymPerimeter()), Eval(f.source.ngon->GetSymPerimeter()), 1e-9);
    }
}

TEST(NgonImageTest, AHandlerThatMakesNoObjectsGetsTheNgonAlone)
{
    RotatedNgon f(true, 4, 0.3);
    CountingHandler handler;
    auto* image = dynamic_cast<SymGNgon*>(f.source.ngon->MakeImageInEngine(f.s.engine, *f.rotation, &handler));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(handler.announced, 1);
    // Vertex 0 is there even without a maker because the image is defined over it; vertex 1 would
    // have to be made. The closing side is missing too, although the count is plain.
    EXPECT_NE(image->FindVertexPointEdge(0), nullptr);
    EXPECT_EQ(image->FindVertexPointEdge(1), nullptr);
    EXPECT_FALSE(image->HasClosingSide());
}
