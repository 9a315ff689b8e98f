// Images under transformations (image edges, finding and making images) and
// copies of a graph for another engine.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Transformations.h"
#include "engine/graph/Vertices.h"

#include "AddToEngine.h"

namespace {

// Small stand-ins for the transformation vertices of the symbolic figure
// objects: a rotation that leaves its centre in place and a reflection in
// a mirror line.
class TestRotation : public gtransform {
public:
    // The matrix is computed once from the centre's position at construction. Moving the centre
    // afterwards does not update it, so the tests leave the centre in place.
    TestRotation(gpoint* centre, double angle) : centre_(centre)
    {
        SetTransform(RotationAboutPoint(SCReal(angle), centre->as_point()));
    }
    int GetTypeId() const override { return GType::Rotation; }
    // Names the object that the rotation leaves alone. The tests expect FindImage to answer the
    // centre for itself, though no image edges join it.
    gobject* GetFixedObject() const override { return centre_; }

private:
    // A plain pointer that owns nothing: the centre has to outlive the rotation.
    gpoint* centre_;
};

// Like the rotation, this fixes its matrix at construction and keeps a plain pointer, here to the
// mirror, which is its own image.
class TestReflection : public gtransform {
public:
    explicit TestReflection(gline* mirror) : mirror_(mirror) { SetTransform(ReflectionTransform(mirror->as_line())); }
    int GetTypeId() const override { return GType::Reflection; }
    gobject* GetMirror() const override { return mirror_; }

private:
    gline* mirror_;
};

// Answers the central-conic type id, so that image edges treat it as one.
class FakeCentralConic : public gobject {
public:
    int GetTypeId() const override { return GType::CentralConic; }
};

class RecordingHandler : public ObjectCreationHandler {
public:
    // Keeps the pairs in order of arrival, image first and source second, so a test can check how
    // often it was told as well as what.
    void ObjectCreated(gobject* image, gobject* source) override { calls.push_back({image, source}); }
    std::vector<std::pair<gobject*, gobject*>> calls;
};

// Compares identities in the incident list. An object without a list gives false. It is also
// called with edges as the first argument, because paired image edges list each other.
bool Lists(const gobject* v, const gobject* e)
{
    if (const auto* list = v->IncidentEdges())
        for (const SCGObject& o : *list)
            if (o.Get() == e)
                return true;
    return false;
}

TEST(ImageTest, ImageEdgesComeInPairsAtTheFront)
{
    struct Case {
        bool conic;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        constraint_engine g;
        auto* centre = Add<gpoint>(g, s_vector(1.0, 1.0));
        auto* t = Add<TestRotation>(g, centre, std::numbers::pi / 2);
        // Only the source changes between the cases; the image is a point in both. Even so, a
        // conic source must bring both edges down to 0 equations, although 2 is passed in.
        gobject* source = c.conic ? static_cast<gobject*>(Add<FakeCentralConic>(g)) : Add<gpoint>(g, s_vector(3.0, 1.0));
        auto* image = Add<gpoint>(g, s_vector(1.0, 3.0));
        g.AddImageEdges(t, source, image, 2);
        // The type is asserted before the static casts below, which would otherwise misread some
        // other object. The image side is at 0 and the source side at 1.
        ASSERT_EQ(g.objects.At(0)->GetTypeId(), GType::Image);
        ASSERT_EQ(g.objects.At(1)->GetTypeId(), GType::Image);
        auto* to = static_cast<gimage*>(g.objects.At(0));
        auto* from = static_cast<gimage*>(g.objects.At(1));
        EXPECT_TRUE(from->source);
        EXPECT_FALSE(to->source);
        EXPECT_EQ(from->end1, t);
        EXPECT_EQ(from->end2, source);
        EXPECT_EQ(to->end2, image);
        EXPECT_EQ(from->Equations(), c.conic ? 0 : 2);
        EXPECT_EQ(to->Equations(), c.conic ? 0 : 2);
        // The link must run both ways, since each edge is used to reach the other: from the source
        // to the image and back.
        EXPECT_EQ(from->paired, to);
        EXPECT_EQ(to->paired, from);
        EXPECT_TRUE(Lists(from, to));
        EXPECT_TRUE(Lists(to, from));
        EXPECT_TRUE(Lists(t, from) && Lists(t, to) && Lists(source, from) && Lists(image, to));
        EXPECT_EQ(from->GetKindCode(), 29);
    }
}

TEST(ImageTest, GetOrCreateImageMakesOneNamedImageAndFindImageFindsIt)
{
    constraint_engine g;
    auto* centre = Add<gpoint>(g, s_vector(1.0, 1.0));
    auto* t = Add<TestRotation>(g, centre, std::numbers::pi / 2);
    auto* a = Add<gpoint>(g, s_vector(3.0, 1.0));
    // Name and flags are set before the image is made, because they are read from the source at
    // that moment and compared below.
    a->name = SCName::ConstructText(u"A");
    a->SetShapeFlag(1u << 13, true);
    a->SetShapeFlag(ShapeFlag::bit15, false);
    RecordingHandler handler;
    EXPECT_EQ(g.FindImage(t, a), nullptr);
    const std::size_t before = g.objects.Size();
    // The last argument asks for image edges. Without them the image is still made, but FindImage
    // can't find it later.
    gobject* image = g.GetOrCreateImage(t, a, &handler, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetTypeId(), GType::Point);
    EXPECT_EQ(image->GetName(), u"A'");
    // (3, 1) turned a quarter about (1, 1).
    EXPECT_NEAR(image->as_point().x.value, 1.0, 1e-12);
    EXPECT_NEAR(image->as_point().y.value, 3.0, 1e-12);
    EXPECT_EQ(image->shape_flags & ShapeFlag::image_copied, a->shape_flags & ShapeFlag::image_copied);
    // The image and its two edges are at the front.
    EXPECT_EQ(g.objects.Size(), before + 3);
    // The two image edges stand at 0 and 1, which puts the image itself at 2.
    EXPECT_EQ(g.objects.At(2), image);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].first, image);
    EXPECT_EQ(handler.calls[0].second, a);
    EXPECT_EQ(g.FindImage(t, a), image);
    // Asked again, the engine answers the same image and announces nothing.
    EXPECT_EQ(g.GetOrCreateImage(t, a, &handler, true), image);
    EXPECT_EQ(g.objects.Size(), before + 3);
    EXPECT_EQ(handler.calls.size(), 1u);
    // Only the source side leads to an image: a rotation's image has none yet.
    EXPECT_EQ(g.FindImage(t, image), nullptr);
    // The centre stays where it is: it is its own image.
    EXPECT_EQ(g.FindImage(t, centre), centre);
    EXPECT_EQ(g.GetOrCreateImage(t, centre, &handler, true), centre);
    // A line makes no image object of its own through this routine.
    auto* l = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
    // Null is a regular answer for kinds this routine doesn't make, so callers have to test for
    // it.
    EXPECT_EQ(g.GetOrCreateImage(t, l, &handler, true), nullptr);
}

TEST(ImageTest, AReflectionFindsImagesFromEitherSideAndKeepsItsMirror)
{
    constraint_engine g;
    // The mirror x = 2.
    auto* mirror = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(-2.0)));
    auto* t = Add<TestReflection>(g, mirror);
    auto* p = Add<gpoint>(g, s_vector(0.0, 5.0));
    // The handler is optional: with null the image is made without an announcement. (0, 5)
    // mirrored in x = 2 gives (4, 5).
    gobject* q = g.GetOrCreateImage(t, p, nullptr, true);
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(q->as_point().x.value, 4.0, 1e-12);
    EXPECT_NEAR(q->as_point().y.value, 5.0, 1e-12);
    EXPECT_EQ(g.FindImage(t, p), q);
    // A reflection undoes itself, so the pair can be read from the image's side too, unlike the
    // rotation above.
    EXPECT_EQ(g.FindImage(t, q), p);
    EXPECT_EQ(g.FindImage(t, mirror), mirror);
    // Without image edges nothing records the pair.
    auto* r = Add<gpoint>(g, s_vector(1.0, 1.0));
    gobject* s = g.GetOrCreateImage(t, r, nullptr, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g.FindImage(t, r), nullptr);
    // Removing the source removes its image edges; the engine frees the pairs.
    g.RemoveObject(p);
    // The source is removed first and purged after. From here on p may be gone, so only its image
    // q is used, and q must no longer lead anywhere.
    g.PurgeRemoved();
    EXPECT_EQ(g.FindImage(t, q), nullptr);
}

TEST(ImageTest, SimilaritiesKeepCircles)
{
    struct Case {
        transform t;
        // True when lengths are scaled by one common factor, whatever its sign: the dilation by -3
        // qualifies. Factors 2 and 1 turn a circle into an ellipse, and so does the shear in the
        // last case, given with its inverse rows.
        bool keeps;
    } cases[] = {
        {RotationAboutPoint(SCReal(0.7), s_vector(2.0, -1.0)), true},
        {DilationAboutPoint(SCReal(-3.0), s_vector(1.0, 1.0)), true},
        {ReflectionTransform(s_line(s_vector(0.6, 0.8), SCReal(1.0))), true},
        {TranslationTransform(s_vector(5.0, 2.0)), true},
        {ScalingTransform(SCReal(2.0), SCReal(1.0)), false},
        {transform::ConstructFromRows(s_vector(1.0, 1.0), s_vector(0.0, 1.0), s_vector(0.0, 0.0),
                                      s_vector(1.0, -1.0), s_vector(0.0, 1.0), s_vector(0.0, 0.0)),
         false},
    };
    for (const Case& c : cases) {
        gtransform t;
        t.SetTransform(c.t);
        EXPECT_EQ(t.KeepsCircles(), c.keeps);
    }
}

// ---- copies for another engine ----------------------------------------------

// Copies every active object of g into a list, in list order, then forgets
// the copies as a caller does once the copy is made.
gob_list ReplicateAll(constraint_engine& g)
{
    // An object may already have been copied as a part of an earlier one. The remembered replica
    // keeps it from being made twice and lets later copies link to it.
    gob_list copy;
    for (const SCGObject& o : g.objects.Items())
        if (o->IsActive())
            o->ReplicateInto(copy);
    // Clearing waits until the copying is over, because the replicas are how shared parts are
    // found. It runs over inactive objects too, since they may have been copied as parts.
    for (const SCGObject& o : g.objects.Items())
        o->ClearReplica();
    return copy;
}

TEST(ReplicaTest, ACopiedFigurePlansAndEvaluatesAsTheOriginal)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(4.0, 0.0));
    auto* c = Add<gpoint>(g, s_vector(1.0, 3.0));
    auto* rim = Add<gpoint>(g, s_vector(2.0, 3.0));
    a->name = SCName::ConstructText(u"A");
    Add<gsegment>(g, a, b);
    Add<gcircle>(g, c, rim);
    // sqrt(10) is the drawn length from (0, 0) to (1, 3), but the next edge asks for 4 where the
    // drawing has sqrt(18), about 4.24. Update therefore has something to move before the copy is
    // taken.
    Add<gdistance>(g, a, c, SCReal(std::sqrt(10.0)));
    Add<gdistance>(g, b, c, SCReal(4.0));
    auto* l = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(-6.0)));
    Add<gincidence>(g, rim, l);
    ASSERT_EQ(g.Update(), 0);

    gob_list copy = ReplicateAll(g);
    constraint_engine h;
    for (const SCGObject& o : copy.Items())
        h.AddObject(o.Get());  // copies of internal edges are refused as duplicates
    // Asserted, not just expected, because the loops below use one index for both lists.
    ASSERT_EQ(h.objects.Size(), g.objects.Size());
    for (std::size_t i = 0; i < g.objects.Size(); ++i) {
        const gobject* x = g.objects.At(i);
        const gobject* y = h.objects.At(i);
        EXPECT_EQ(y->GetTypeId(), x->GetTypeId()) << i;
        EXPECT_EQ(y->GetName(), x->GetName());
        EXPECT_EQ(y->shape_flags, x->shape_flags);
        EXPECT_EQ(y->hold_flags, x->hold_flags);
    }
    // Drag both figures alike; the plans and the positions agree.
    for (constraint_engine* e : {&g, &h}) {
        // The cast needs a point at index 1. Equal indices name the same object in both engines
        // because the copy keeps the list order. The new position is set before the object is
        // reinserted as held.
        static_cast<gpoint*>(e->objects.At(1))->SetPoint(s_vector(4.5, 0.5));
        e->ReinsertAsHeld(e->objects.At(1));
        ASSERT_EQ(e->Update(), 0);
    }
    ASSERT_EQ(h.constructions->Size(), g.constructions->Size());
    // typeid on the dereferenced steps compares their dynamic types, so the two plans must use the
    // same constructions in the same order, not merely reach the same positions.
    for (std::size_t i = 0; i < g.constructions->Size(); ++i)
        EXPECT_EQ(typeid(*h.constructions->At(i)), typeid(*g.constructions->At(i)));
    for (std::size_t i = 0; i < g.objects.Size(); ++i) {
        const gobject* x = g.objects.At(i);
        const gobject* y = h.objects.At(i);
        if (x->GetTypeId() == GType::Point) {
            EXPECT_NEAR(y->as_point().x.value, x->as_point().x.value, 1e-12);
            EXPECT_NEAR(y->as_point().y.value, x->as_point().y.value, 1e-12);
        }
    }
}

TEST(ReplicaTest, EachObjectIsCopiedOnceWithItsParts)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(2.0, 0.0));
    auto* m = Add<gpoint>(g, s_vector(1.0, 0.0));
    auto* l1 = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
    auto* l2 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    auto* v = Add<gvector>(g, a, b);
    // The ratio 0.25 deliberately differs from the drawn position of m, which is halfway. A copy
    // that measured the ratio again would give 0.5 and fail.
    auto* pp = Add<gproportionalpoint>(g, a, b, m, SCReal(0.25));
    // With null passed for the bisector, the object makes its own line and keeps it in parts[2].
    // The signs differ, so a copy that swaps them is noticed.
    auto* ab = Add<gangle_bisector>(g, l1, l2, nullptr, 1, -1);
    auto* x = Add<gintersection>(g, l1, l2, a);
    auto* k = Add<gbasic_circle>(g, s_circle(s_vector(3.0, 4.0), SCReal(2.0)));
    auto* r = Add<gradius>(g, k, SCReal(2.0));
    auto* f = Add<gconic_focus>(g, a, k, 1);
    auto* d = Add<gdirection>(g, l1, s_vector(0.0, 1.0), true);

    gob_list copy;
    gobject* vc = v->ReplicateInto(copy);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(v->ReplicateInto(copy), vc);  // remembered, not made twice
    EXPECT_EQ(copy.Size(), 3u);             // the two ends, then the vector
    EXPECT_EQ(vc->GetTypeId(), GType::Vector);
    // The copy must refer to the copied ends; a link to the original points would tie the two
    // graphs together.
    EXPECT_EQ(static_cast<gvector*>(vc)->start.Get(), a->replica);
    EXPECT_EQ(static_cast<gvector*>(vc)->end.Get(), b->replica);

    // Its ends a and b were copied with the vector, so those replicas are reused here.
    auto* ppc = static_cast<gproportionalpoint*>(pp->ReplicateInto(copy));
    EXPECT_EQ(ppc->parts[2].Get(), m->replica);
    EXPECT_EQ(ppc->ratio.value, 0.25);
    auto* abc = static_cast<gangle_bisector*>(ab->ReplicateInto(copy));
    EXPECT_EQ(abc->parts[0].Get(), l1->replica);
    EXPECT_EQ(abc->parts[2].Get(), ab->parts[2]->replica);  // the bisector the original made
    EXPECT_EQ(abc->s1, 1);
    EXPECT_EQ(abc->s2, -1);
    auto* xc = static_cast<gintersection*>(x->ReplicateInto(copy));
    // The lines are given in the opposite order to the constructor, so the lookup must not depend
    // on which one comes first.
    EXPECT_EQ(xc->GetPointOf(l2->replica, l1->replica), a->replica);
    // Radius edges are not copied; their ends are.
    EXPECT_EQ(r->ReplicateInto(copy), nullptr);
    // A null result doesn't mean nothing happened: the circle at the end of the edge has been
    // copied, with its radius of 2.
    EXPECT_NE(k->replica, nullptr);
    EXPECT_EQ(k->replica->as_circle().radius.value, 2.0);
    auto* fc = static_cast<gconic_focus*>(f->ReplicateInto(copy));
    EXPECT_EQ(fc->focus_index, 1);
    EXPECT_EQ(fc->Equations(), 2);
    auto* dc = static_cast<gdirection*>(d->ReplicateInto(copy));
    EXPECT_EQ(dc->end1, l1->replica);
    EXPECT_TRUE(dc->reversed);
    EXPECT_EQ(dc->direction.y.value, 1.0);
    // Centre (1, 0) and rim (2, 0) give radius 1. Both points already have replicas, which the
    // copied circle must take as its own centre and rim.
    auto* circle = Add<gcircle>(g, m, b);
    auto* cc = static_cast<gcircle*>(circle->ReplicateInto(copy));
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->GetTypeId(), GType::Circle);
    EXPECT_EQ(cc->centre.Get(), m->replica);
    EXPECT_EQ(cc->rim.Get(), b->replica);
    EXPECT_EQ(cc->as_circle().radius.value, 1.0);
    // Clearing passes on to the centre and the rim, so b is already cleared when the vector, which
    // shares it, is cleared below. Clearing twice has to be harmless.
    circle->ClearReplica();
    EXPECT_EQ(circle->replica, nullptr);
    EXPECT_EQ(m->replica, nullptr);
    EXPECT_EQ(b->replica, nullptr);
    // Clearing a vector's replica clears its ends' too.
    v->ClearReplica();
    EXPECT_EQ(v->replica, nullptr);
    EXPECT_EQ(a->replica, nullptr);
    EXPECT_EQ(b->replica, nullptr);
    // Drops the replicas that are still remembered, such as those of the lines, before the copy
    // list goes out of scope.
    for (const SCGObject& o : g.objects.Items())
        o->ClearReplica();
}

}  // namespace
