// The numeric transformation vertices: the angle or factor their source and
// image pairs imply, the step each chooses, which objects go with them when
// something is deleted, and which objects are their own images.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Vertices.h"

#include "AddToEngine.h"
#include "StepNames.h"

namespace {

// Builds small constraint graphs by hand and asks the transformation vertices in them for a
// number, a planning step, an image or their removal state. A transformation is joined to the
// object that defines it by a gtransform_definition edge, and to a source and its image by two
// image edges; the answers checked here depend on which of these edges are present. Every case
// starts from a fresh constraint_engine, so nothing carries over between cases. Some checks index
// the engine's object list directly and rely on the newest object standing at index 0, so the
// order in which objects are added matters.
constexpr double kPi = std::numbers::pi;

// A stand-in for a function graph (type id 18): an image that does not
// outlive its transformation.
class FakeFunctionGraph : public gobject {
public:
    // The id is all the fake overrides, so in the deletion test it is what sets a curve image
    // apart from other objects.
    int GetTypeId() const override { return 18; }
};

// Adds two objects to the engine, the transformation and then its definition edge; the centre must
// have been made by the caller. The numeric centre is copied in and the transform rebuilt before
// the edge is added, so the vertex already has a usable map. The amount is an angle in radians for
// a rotation and a factor for a dilation.
gcentral_transform* AddCentral(constraint_engine& g, bool dilation, double amount, gpoint* centre)
{
    auto* t = Add<gcentral_transform>(g, dilation, SCReal(amount));
    t->SetCentre(centre->as_point());
    t->RebuildTransform();
    EXPECT_TRUE(g.AddObject(new gtransform_definition(t, centre)));
    return t;
}

// The source/image pair joined to t by a pair of image edges.
void Pair(constraint_engine& g, gtransform* t, gobject* source, gobject* image) { g.AddImageEdges(t, source, image, 2); }




}  // namespace

TEST(TransformationVerticesTest, ImpliedParameterAveragesTheSourceImagePairs)
{
    struct PointPair {
        s_vector source, image;
    };
    struct Case {
        const char* what;
        bool dilation;
        s_vector centre;
        std::vector<PointPair> points;
        // The amount given at creation. It differs from the expected value in every case that has
        // a pair, so falling back to it by mistake would show.
        double stored;
        // Radians or a factor, by the dilation flag. In the averaged case the offsets from (1, 1)
        // turn from 0 to pi/2 and from 0 to pi/4, so the mean is 3 pi/8. For factor three, the
        // offsets from (1, 0) are (1, 1) and (3, 3). A source on the centre has no length to
        // divide by, and the answer is then 1, not the stored 0.5.
        double expected;
    } cases[] = {
        {"quarter turn of (1, 0) onto (0, 1)", false, {0.0, 0.0}, {{{1.0, 0.0}, {0.0, 1.0}}}, 0.3, kPi / 2},
        {"two quarter turns", false, {0.0, 0.0}, {{{1.0, 0.0}, {0.0, 1.0}}, {{0.0, 2.0}, {-2.0, 0.0}}}, 0.3, kPi / 2},
        {"a quarter and an eighth averaged", false, {1.0, 1.0},
         {{{2.0, 1.0}, {1.0, 2.0}}, {{2.0, 1.0}, {1.0 + std::sqrt(0.5), 1.0 + std::sqrt(0.5)}}}, 0.3, 3 * kPi / 8},
        {"three quarters, not minus one", false, {0.0, 0.0}, {{{1.0, 0.0}, {0.0, -1.0}}}, 0.3, 3 * kPi / 2},
        {"no pair keeps the stored angle", false, {0.0, 0.0}, {}, 0.3, 0.3},
        {"factor three", true, {1.0, 0.0}, {{{2.0, 1.0}, {4.0, 3.0}}}, 0.5, 3.0},
        {"the only source point is the centre", true, {1.0, 2.0}, {{{1.0, 2.0}, {5.0, 5.0}}}, 0.5, 1.0},
        {"factor minus one half", true, {0.0, 0.0}, {{{4.0, 0.0}, {-2.0, 0.0}}}, 0.5, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constraint_engine g;
        auto* centre = Add<gpoint>(g, c.centre);
        auto* t = AddCentral(g, c.dilation, c.stored, centre);
        for (const PointPair& p : c.points)
            Pair(g, t, Add<gpoint>(g, p.source), Add<gpoint>(g, p.image));
        EXPECT_NEAR(t->ImpliedParameter().value, c.expected, 1e-12);
    }
}

// Lines have no single point to compare, so a rotation is read from their normals and a dilation
// from the feet of the perpendiculars from the centre, here the origin. A source line through the
// centre has its foot there, which gives factor 1 as for a point on the centre.
TEST(TransformationVerticesTest, ImpliedParameterOfLinePairs)
{
    struct Case {
        const char* what;
        bool dilation;
        s_line source, image;
        double expected;
    } cases[] = {
        // Normal angles 0 and -pi/2: the difference is taken into [0, 2 pi).
        {"normals differing by minus a quarter", false, s_line(s_vector(1.0, 0.0), SCReal(-1.0)),
         s_line(s_vector(0.0, -1.0), SCReal(2.0)), 3 * kPi / 2},
        {"normals differing by a quarter", false, s_line(s_vector(1.0, 0.0), SCReal(-1.0)),
         s_line(s_vector(0.0, 1.0), SCReal(2.0)), kPi / 2},
        // Feet from the origin at (1, 0) and (3, 0).
        {"feet of the perpendiculars three times as far", true, s_line(s_vector(1.0, 0.0), SCReal(-1.0)),
         s_line(s_vector(1.0, 0.0), SCReal(-3.0)), 3.0},
        {"a line through the centre", true, s_line(s_vector(0.0, 1.0), SCReal(0.0)),
         s_line(s_vector(0.0, 1.0), SCReal(-3.0)), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constraint_engine g;
        auto* t = AddCentral(g, c.dilation, 0.25, Add<gpoint>(g, s_vector(0.0, 0.0)));
        Pair(g, t, Add<gline>(g, c.source), Add<gline>(g, c.image));
        EXPECT_NEAR(t->ImpliedParameter().value, c.expected, 1e-12);
    }
    // A point paired with a line gives nothing: the stored amount stays.
    constraint_engine g;
    auto* t = AddCentral(g, false, 0.25, Add<gpoint>(g, s_vector(0.0, 0.0)));
    // The two Add calls may run in either order, so which of the objects ends up at index 2 and
    // which at index 3 is open. The check below holds both ways, since the pair is mixed in either
    // case. Indices 0 and 1 are the image edges.
    Pair(g, t, Add<gpoint>(g, s_vector(1.0, 0.0)), Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(1.0))));
    SCReal value;
    EXPECT_FALSE(t->ParameterFromImage(g.objects.At(3), g.objects.At(2), value));
    EXPECT_NEAR(t->ImpliedParameter().value, 0.25, 1e-15);
}

TEST(TransformationVerticesTest, ConcreteKindsAndTheirOwnImages)
{
    constraint_engine g;
    auto* centre = Add<gpoint>(g, s_vector(1.0, 1.0));
    auto* rotation = AddCentral(g, false, kPi / 2, centre);
    auto* mirror = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
    auto* reflection = Add<greflection>(g);
    // The same sequence as in AddCentral, for a mirror: numeric line, rebuild, then the edge that
    // ties the reflection to its line.
    reflection->SetMirrorLine(mirror->as_line());
    reflection->RebuildTransform();
    EXPECT_TRUE(g.AddObject(new gtransform_definition(reflection, mirror)));
    auto* translation = Add<gtranslation>(g);
    auto* plain = Add<gtransform>(g);
    // The translation has no defining object yet still counts as concrete: the kind of vertex
    // decides, not its edges.
    EXPECT_TRUE(rotation->IsConcrete() && reflection->IsConcrete() && translation->IsConcrete());
    EXPECT_FALSE(plain->IsConcrete());
    // Rotation and dilation share one class, and the dilation flag alone changes the kind code
    // from 9 to 8.
    EXPECT_EQ(rotation->GetKindCode(), 9);
    EXPECT_EQ(AddCentral(g, true, 2.0, centre)->GetKindCode(), 8);
    // A quarter turn about the centre keeps circles; the centre and the
    // mirror line are their own images.
    EXPECT_TRUE(rotation->KeepsCircles());
    EXPECT_EQ(rotation->GetDefiningObject(), centre);
    // No image edge was added for the centre or the mirror, so the answer comes from their role as
    // defining objects.
    EXPECT_EQ(g.FindImage(rotation, centre), centre);
    EXPECT_EQ(g.FindImage(reflection, mirror), mirror);
    EXPECT_EQ(translation->GetDefiningObject(), nullptr);
}

TEST(TransformationVerticesTest, ConstructionChoiceByOpenEdges)
{
    // Free transformations keep their place.
    {
        constraint_engine g;
        auto* r = Add<greflection>(g);
        auto* t = Add<gtranslation>(g);
        auto* c = Add<gcentral_transform>(g, false, SCReal(1.0));
        ResetPlanStates(g);
        EXPECT_EQ(StepName(r), StepClassName<null_construction>());
        EXPECT_EQ(StepName(t), StepClassName<null_construction>());
        EXPECT_EQ(StepName(c), StepClassName<null_construction>());
        // A plain gtransform gets no step at all, unlike the free concrete kinds above, which get
        // one that leaves them where they are.
        EXPECT_EQ(StepName(Add<gtransform>(g)), "none");
    }
    // From the defining object.
    {
        constraint_engine g;
        auto* centre = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* c = AddCentral(g, true, 2.0, centre);
        auto* r = Add<greflection>(g);
        EXPECT_TRUE(g.AddObject(new gtransform_definition(r, Add<gline>(g, s_line()))));
        auto* t = Add<gtranslation>(g);
        EXPECT_TRUE(g.AddObject(new gtransform_definition(t, Add<gpoint>(g, s_vector(1.0, 1.0)))));
        ResetPlanStates(g);
        EXPECT_EQ(StepName(c), StepClassName<construct_central_transform_p>());
        EXPECT_EQ(StepName(r), StepClassName<construct_reflection_l>());
        EXPECT_EQ(StepName(t), StepClassName<construct_translation_v>());
    }
    // A reflection from a point and its image: the source first, whichever
    // edge the vertex lists first.
    for (bool sourceListedFirst : {true, false}) {
        SCOPED_TRACE(sourceListedFirst);
        constraint_engine g;
        auto* r = Add<greflection>(g);
        auto* p1 = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* p2 = Add<gpoint>(g, s_vector(2.0, 0.0));
        g.AddImageEdges(r, p1, p2, 2);
        // A reference to the vertex's own list, so the swap below changes the order
        // GetConstruction will see.
        auto& items = r->incident_edges->Items();
        ASSERT_EQ(items.size(), 2u);
        // The source flag on the edge tells the two apart, so the test does not assume in which
        // order AddImageEdges lists them.
        const bool firstIsSource = static_cast<gimage*>(items[0].Get())->source;
        if (firstIsSource != sourceListedFirst)
            std::swap(items[0], items[1]);
        ResetPlanStates(g);
        std::unique_ptr<construction> step;
        ASSERT_TRUE(r->GetConstruction(&step, true));
        // The cast checks the kind of step and gives access to p and q, which must be source and
        // image in that order in both trials.
        auto* pp = dynamic_cast<construct_reflection_p_p*>(step.get());
        ASSERT_NE(pp, nullptr);
        EXPECT_EQ(pp->p.Get(), p1);
        EXPECT_EQ(pp->q.Get(), p2);
        // A point and a line are no such pair.
        constraint_engine h;
        auto* r2 = Add<greflection>(h);
        h.AddImageEdges(r2, Add<gpoint>(h, s_vector(0.0, 0.0)), Add<gline>(h, s_line()), 2);
        ResetPlanStates(h);
        EXPECT_EQ(StepName(r2), "none");
    }
}

TEST(TransformationVerticesTest, DeletionFollowsTheDefiningObjectAndTakesOnlyCurveImages)
{
    struct Case {
        const char* what;
        bool curveImage;
        // Removing the edge leaves the transformation in place, while removing the centre takes it
        // along; the image's fate depends only on curveImage.
        bool removeImageEdge;  // else the defining centre point
        bool imageSurvives;
    } cases[] = {
        {"the edge of an image point", false, true, true},
        {"the edge of an image curve", true, true, false},
        {"the centre under an image point", false, false, true},
        {"the centre under an image curve", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constraint_engine g;
        auto* centre = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* t = AddCentral(g, false, 1.0, centre);
        gobject* source = c.curveImage ? static_cast<gobject*>(Add<FakeFunctionGraph>(g))
                                       : Add<gpoint>(g, s_vector(1.0, 0.0));
        gobject* image = c.curveImage ? static_cast<gobject*>(Add<FakeFunctionGraph>(g))
                                      : Add<gpoint>(g, s_vector(0.0, 1.0));
        g.AddImageEdges(t, source, image, 2);
        // The newest object comes first, so this is the second edge of the pair, the one leading
        // to the image. The assertion after it guards the cast and the choice of edge.
        gobject* toImage = g.objects.At(0);
        ASSERT_EQ(static_cast<edge*>(toImage)->end2, image);
        g.RemoveObject(c.removeImageEdge ? toImage : static_cast<gobject*>(centre));
        // Unequal flags mean the image is removed exactly when it should not survive.
        EXPECT_NE(image->IsRemoved(), c.imageSurvives);
        EXPECT_FALSE(source->IsRemoved());
        // Both edges of the pair go; the transformation goes with its centre.
        EXPECT_TRUE(g.objects.At(0)->IsRemoved() && g.objects.At(1)->IsRemoved());
        EXPECT_EQ(t->IsRemoved(), !c.removeImageEdge);
        // Purging comes last because the checks above still read removed objects through their
        // pointers and by index; removal only marks them until then.
        g.PurgeRemoved();
    }
}
