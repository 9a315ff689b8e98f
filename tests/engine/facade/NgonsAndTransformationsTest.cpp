// Worked examples of the facade's n-gons and transformations: the vertex
// points and sides an n-gon makes and reports, its count kept in line with
// a variable, default values of fresh transformation parameters, and the
// images of marked objects placed where the map sends them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymTransformations.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

// The tolerance scales with the wanted value b but never drops below 1e-9: for b = 250 it is
// 2.5e-7, for b = 0.3 it is 1e-9. So b must be the expected value, and a NaN on either side
// compares as not close.
bool Close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(b)); }

// The edge found for vertex k is dereferenced unchecked, so k must be a vertex whose point has
// been created; k = 0 gives the vertex the n-gon was built on.
s_point Placed(const SymGNgon& ngon, int k) { return ngon.FindVertexPointEdge(k)->as_point(); }

// Passed to ApplyTransformation to learn which image belongs to which source. It holds plain
// pointers, so the pairs are for use while the facade still has the objects.
class RecordingImages : public TransformedObjectCreationHandler {
public:
    void ImageCreated(gobject* source, gobject* image, int) override { pairs.emplace_back(source, image); }
    std::vector<std::pair<gobject*, gobject*>> pairs;
};

}  // namespace

TEST(FacadeNgons, CountsMakeVertexPointsAndSides)
{
    // A count is cut down to a whole number, not rounded, and then raised to at least 3: 4.9 gives
    // 4, while 2.5 gives 2 and so 3.
    struct Case {
        double count;
        int n;
    } cases[] = {{6.0, 6}, {2.5, 3}, {1.0, 3}, {4.9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        RecordedFacade r;
        FigureEngine& f = r.f;
        const SCGObject centre = f.AddPoint(1.0, 2.0), vertex = f.AddPoint(3.0, 2.0);
        f.SetObjectName(centre, SCName::ConstructText(u"Z"));
        bool ok = false;
        const SCGObject h = f.AddNgon(centre, vertex, Num(c.count), ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(f.IsLive(h));
        auto* ngon = dynamic_cast<SymGNgon*>(h.Get());
        ASSERT_NE(ngon, nullptr);
        EXPECT_EQ(ngon->n, c.n);
        EXPECT_TRUE(ngon->HasClosingSide());
        // Vertex points 1 to n - 1 and their sides, and the closing side.
        int points = 0, segments = 0;
        // The two points added by hand are not expected in the counts, as vertex 0 is one of them:
        // a hexagon reports 5 points and 6 segments.
        CountCreated(r.record, points, segments);
        EXPECT_EQ(points, c.n - 1);
        EXPECT_EQ(segments, c.n);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // Vertex k is vertex 0 turned about the centre by -2 pi k / n.
        for (int k = 0; k < c.n; ++k) {
            // The minus sign makes the vertices run clockwise with y upwards. For the hexagon, k =
            // 1 is at -60 degrees, which places it at (2, 0.268) with radius 2 about (1, 2).
            const double a = -2.0 * M_PI * k / c.n;
            const s_point p = Placed(*ngon, k);
            EXPECT_NEAR(p.x.value, 1.0 + 2.0 * std::cos(a), 1e-9) << k;
            EXPECT_NEAR(p.y.value, 2.0 + 2.0 * std::sin(a), 1e-9) << k;
        }
        // The area is that of n triangles with two sides of length 2 and the angle 2 pi / n
        // between them: for the count 4.9, n = 4 gives 4 * 4 * 1 / 2 = 8.
        EXPECT_NEAR(ngon->GetSymArea().GetValue().value, c.n * 4.0 * std::sin(2.0 * M_PI / c.n) / 2.0, 1e-9);
        // Removing the centre takes the n-gon with its points and sides.
        std::vector<SCGObject> made;
        // The points are collected before the removal, while the n-gon can still be asked for
        // them. Vertex 0 is left out because it was added by the test and not made by the n-gon.
        for (int k = 1; k < c.n; ++k)
            made.emplace_back(ngon->FindVertexPointEdge(k));
        ASSERT_TRUE(f.RemoveObject(centre, &r.notifier, true));
        EXPECT_FALSE(f.IsLive(h));
        for (const SCGObject& p : made)
            EXPECT_FALSE(f.IsLive(p));
        // The n - 1 points, the n sides and the n-gon itself add up to 2n. It is a lower bound, so
        // further notices, such as one for the centre, do no harm.
        EXPECT_GE(r.record.notified.size(), static_cast<std::size_t>(2 * c.n));
    }
}

TEST(FacadeNgons, AVariableCountIsKeptInLine)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject centre = f.AddPoint(0.0, 0.0), vertex = f.AddPoint(1.0, 0.0);
    bool ok = false;
    const SCGObject h = f.AddNgon(centre, vertex, NamedVariable(SCName::ConstructText(u"n"), 5.0), ok);
    ASSERT_TRUE(ok);
    auto* ngon = static_cast<SymGNgon*>(h.Get());
    // An open count: no closing side.
    EXPECT_FALSE(ngon->HasClosingSide());
    int points = 0, segments = 0;
    CountCreated(r.record, points, segments);
    // With n = 5 the points 1 to 4 are made, and the sides run 0-1, 1-2, 2-3 and 3-4; nothing
    // joins vertex 4 back to vertex 0.
    EXPECT_EQ(points, 4);
    EXPECT_EQ(segments, 4);
    ASSERT_EQ(f.ResolveConstraints(), 0);

    // The steps act on one n-gon in turn, so their order matters: the highest index stays at 6
    // from the first step until 8.5, cut down to 8, calls for vertex 7.
    struct Step {
        double n;
        int used;  // vertex points in use afterwards; -1: unchanged
        int highest;
    } steps[] = {
        {7.0, 7, 6},
        {4.0, 4, 6},  // the points beyond stay, hidden
        {2.0, 3, 6},  // raised to the least count
        {1e6, -1, 6}, // beyond the facade's limit: no points are made
        {8.5, 8, 7},
    };
    // Carried from step to step so that an entry of -1 is checked against the count before it: at
    // 1e6 the n-gon must still use the 3 points left by the step to 2.
    int used = 5;
    for (const Step& s : steps) {
        SCOPED_TRACE("n = " + std::to_string(s.n));
        SetUserValues(f, {{u"n", s.n}});
        int first = 0, last = 0;
        // The range is read before ResolveConstraints is called below, so the n-gon must already
        // have followed the new count when SetUserValues returns.
        ngon->GetIndexRange(first, last);
        if (s.used > 0)
            used = s.used;
        // Both ends of the range are in use, hence the + 1: indices 0 to 6 are seven vertices.
        EXPECT_EQ(last - first + 1, used);
        EXPECT_EQ(ngon->GetHighestCreatedIndex(), s.highest);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // The points in use are the exact vertices, all at one radius.
        const s_point c = centre->as_point();
        const double radius = std::hypot(Placed(*ngon, 0).x.value - c.x.value, Placed(*ngon, 0).y.value - c.y.value);
        // (The planner may move the centre and vertex 0 to keep other
        // points: nothing ties the n-gon down.)
        for (int k = 0; k <= last; ++k) {
            // The exact vertex comes from the n-gon's own formula at index k, independently of the
            // point object the solver placed. Hidden points beyond the last index are not
            // compared.
            const SymPoint exact = ngon->GetVertexPoint(SymScalar::ConstructInt(k));
            const s_point p = Placed(*ngon, k);
            EXPECT_NEAR(p.x.value, exact.GetX().GetValue().value, 1e-9) << k;
            EXPECT_NEAR(p.y.value, exact.GetY().GetValue().value, 1e-9) << k;
            EXPECT_NEAR(std::hypot(p.x.value - c.x.value, p.y.value - c.y.value), radius, 1e-9) << k;
        }
        // Neighbouring vertices are one n-th of a turn apart.
        const s_point p0 = Placed(*ngon, 0), p1 = Placed(*ngon, 1);
        // This is the chord of one step, which would show points still spaced for an earlier
        // count. It takes the count in use and not s.n: at 8.5 the angle is pi / 8, and with 3
        // vertices at radius 1 the chord is 1.732.
        EXPECT_NEAR(std::hypot(p1.x.value - p0.x.value, p1.y.value - p0.y.value), 2.0 * radius * std::sin(M_PI / used),
                    1e-9);
    }
}

TEST(FacadeTransformations, FreshParametersTakeTheirDefaults)
{
    FigureEngine f;
    const SCGObject C = f.AddPoint(1.0, 1.0);
    // The fresh parameters start at 0 and are expected to be given a default, pi / 2 for a
    // rotation and 2 for a dilation, whereas a plain number keeps its own value. All cases share
    // one figure, so the two parameters need different names.
    struct Case {
        const char* what;
        bool rotation;
        SymScalar value;
        double expected;
    } cases[] = {
        {"rotation by a fresh parameter", true, NamedVariable(SCName::ConstructText(u"\u03b1"), 0.0), M_PI / 2},
        {"rotation by 1", true, Num(1.0), 1.0},
        {"dilation by a fresh parameter", false, NamedVariable(SCName::ConstructText(u"k"), 0.0), 2.0},
        {"dilation by 3", false, Num(3.0), 3.0},
    };
    for (const Case& c : cases) {
        const SCGObject t = c.rotation ? f.AddRotation(C, c.value) : f.AddDilation(C, c.value);
        ASSERT_TRUE(f.IsLive(t)) << c.what;
        // Rotations and dilations are the same class here, so the cast alone does not tell them
        // apart and IsDilation is checked as well.
        auto* central = dynamic_cast<SymGCentralVertex*>(t.Get());
        ASSERT_NE(central, nullptr) << c.what;
        EXPECT_EQ(central->IsDilation(), !c.rotation) << c.what;
        EXPECT_NEAR(central->ValueExpression().GetValue().value, c.expected, 1e-15) << c.what;
        // A named parameter holds its value in the variable engine too.
        SymScalar v;
        if (c.value.GetTypeId() == NodeType::Variable) {
            ASSERT_TRUE(f.variableEngine.FindVariableByText(c.value.ToLinearText(), &v)) << c.what;
            EXPECT_NEAR(v.GetValue().value, c.expected, 1e-15) << c.what;
        }
        EXPECT_EQ(f.FindEdgeOfKind(t.Get(), C.Get(), GKind::TransformDefinition) != nullptr, true) << c.what;
    }
    EXPECT_EQ(f.ResolveConstraints(), 0);
}

TEST(FacadeTransformations, ImagesOfMarkedObjectsGoWhereTheMapSendsThem)
{
    // The expected places are worked by hand for the source (3, 1). Its offset from the centre (1,
    // 1) is (2, 0): a quarter turn makes that (0, 2), giving (1, 3), and doubling makes it (4, 0),
    // giving (5, 1).
    struct Case {
        const char* what;
        int kind;  // 0 rotation, 1 dilation, 2 reflection, 3 translation
        double x, y;
    } cases[] = {
        {"rotation by pi/2 about (1, 1)", 0, 1.0, 3.0},
        {"dilation by 2 about (1, 1)", 1, 5.0, 1.0},
        {"reflection in y = 0", 2, 3.0, -1.0},
        {"translation by (2, 1)", 3, 5.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedFacade r;
        FigureEngine& f = r.f;
        const SCGObject C = f.AddPoint(1.0, 1.0), P = f.AddPoint(3.0, 1.0);
        SCGObject t;
        switch (c.kind) {
        // The parameter is passed with value 0, so the quarter turn expected below depends on the
        // default for a fresh rotation parameter.
        case 0: t = f.AddRotation(C, NamedVariable(SCName::ConstructText(u"\u03b1"), 0.0)); break;
        case 1: t = f.AddDilation(C, Num(2.0)); break;
        // The three numbers are the normal (0, 1) and the constant 0, which is the line y = 0.
        case 2: t = f.AddReflection(f.AddLine(Num(0.0), Num(1.0), Num(0.0))); break;
        // From (-4, -4) to (-2, -3) the vector is (2, 1).
        default: t = f.AddTranslation(f.AddVector(f.AddPoint(-4.0, -4.0), f.AddPoint(-2.0, -3.0))); break;
        }
        ASSERT_TRUE(f.IsLive(t));
        ASSERT_NE(AsTransform(t.Get()), nullptr);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        ASSERT_TRUE(f.MarkObject(P));
        RecordingImages images;
        ASSERT_TRUE(f.ApplyTransformation(t, &images));
        f.ClearMarks();
        ASSERT_EQ(images.pairs.size(), 1u);
        EXPECT_EQ(images.pairs[0].first, P.Get());
        const SCGObject image(images.pairs[0].second);
        ASSERT_TRUE(f.IsLive(image));
        // C and P are the first two points of a new figure in every case, so P goes by B and its
        // image by the same name with a prime. Adding a point before them would change the
        // expected name.
        EXPECT_EQ(Utf8(image->GetName()), "B'");
        ASSERT_EQ(f.ResolveConstraints(), 0);
        SymScalar x, y;
        ASSERT_TRUE(f.MeasureCoordinates(image, x, y));
        EXPECT_NEAR(x.GetValue().value, c.x, 1e-9);
        EXPECT_NEAR(y.GetValue().value, c.y, 1e-9);
        // A point tied as the image of another by hand: one of the two
        // moves so that the map sends the source to the image.
        const SCGObject R = f.AddPoint(4.0, 2.0), Q = f.AddPoint(-7.0, 9.0);
        ASSERT_TRUE(f.AddTransformImage(t, R, Q));
        EXPECT_FALSE(f.AddTransformImage(t, R, R));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // Both places are read after solving, since either point may have been moved to meet the
        // constraint.
        const s_point from = R->as_point(), to = Q->as_point();
        const double px = from.x.value, py = from.y.value;
        // The four maps in the order of kind, applied to wherever R now stands. They have the
        // centre (1, 1), the line y = 0 and the vector (2, 1) built in; a quarter turn takes (4,
        // 2) to (2 - 2, 4) = (0, 4).
        const double mapped[4][2] = {{2.0 - py, px}, {2.0 * px - 1.0, 2.0 * py - 1.0}, {px, -py}, {px + 2.0, py + 1.0}};
        EXPECT_NEAR(to.x.value, mapped[c.kind][0], 1e-9);
        EXPECT_NEAR(to.y.value, mapped[c.kind][1], 1e-9);
    }
}

TEST(FacadeTransformations, TheImageOfAnNgonGetsItsOwnVertexPoints)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject centre = f.AddPoint(0.0, 0.0), vertex = f.AddPoint(2.0, 0.0);
    bool ok = false;
    const SCGObject hexagon = f.AddNgon(centre, vertex, Num(6.0), ok);
    ASSERT_TRUE(ok);
    const SCGObject t = f.AddTranslation(f.AddVector(f.AddPoint(0.0, 5.0), f.AddPoint(3.0, 5.0)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // Making the hexagon has already filled the record with its own points and sides, so only the
    // growth from here on is counted.
    const std::size_t createdBefore = r.record.created.size();
    f.MarkObject(hexagon);
    RecordingImages images;
    ASSERT_TRUE(f.ApplyTransformation(t, &images));
    f.ClearMarks();
    SymGNgon* image = nullptr;
    // The image is looked up by its source, so the test does not depend on how many pairs are
    // reported or in which order.
    for (const auto& [source, made] : images.pairs)
        if (source == hexagon.Get())
            image = dynamic_cast<SymGNgon*>(made);
    ASSERT_NE(image, nullptr);
    // Five new vertex points and six sides, reported as made for the image.
    EXPECT_EQ(r.record.created.size() - createdBefore, 11u);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    for (int k = 0; k < 6; ++k) {
        const double a = -2.0 * M_PI * k / 6;
        EXPECT_NEAR(Placed(*image, k).x.value, 3.0 + 2.0 * std::cos(a), 1e-9) << k;
        EXPECT_NEAR(Placed(*image, k).y.value, 2.0 * std::sin(a), 1e-9) << k;
    }
}

// Random n-gons and transformations: the image of an n-gon and of a point,
// solved, lies where the map, computed here from the placed defining
// objects, sends the sources; every vertex point is its exact vertex; after
// small drags of the source centre that still holds.
TEST(FacadeTransformations, RandomImagesFollowTheirSources)
{
    const unsigned seed = TestSeed(90211u);
    std::printf("random images seed %u\n", seed);
    std::mt19937 rng(seed);
    // Factors stay well above 0, so a dilation never collapses its image to a point, and they fall
    // on both sides of 1.
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0), angle(-3.0, 3.0), factor(0.4, 2.5),
        nudge(-0.05, 0.05);
    int checked = 0;
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        RecordedFacade r;
        FigureEngine& f = r.f;
        // The kind goes round in turn, so the 24 trials hold six of each.
        const int kind = trial % 4;
        const double amount = kind == 0 ? angle(rng) : factor(rng);
        const SCGObject C = f.AddPoint(coordinate(rng), coordinate(rng));
        SCGObject t, mirror, vector;
        switch (kind) {
        case 0: t = f.AddRotation(C, Num(amount)); break;
        case 1: t = f.AddDilation(C, Num(amount)); break;
        case 2:
            // Here the amount is the direction of the line's normal. Cosine and sine give it unit
            // length, which the reflection formula below relies on.
            mirror = f.AddLine(Num(std::cos(amount)), Num(std::sin(amount)), Num(coordinate(rng) / 2));
            t = f.AddReflection(mirror);
            break;
        default:
            vector = f.AddVector(f.AddPoint(coordinate(rng), coordinate(rng)), f.AddPoint(coordinate(rng), coordinate(rng)));
            t = f.AddTranslation(vector);
            break;
        }
        ASSERT_TRUE(f.IsLive(t));
        const int n = 3 + static_cast<int>(rng() % 6);
        const SCGObject centre = f.AddPoint(coordinate(rng), coordinate(rng));
        // The vertex lies at least 1 to the right of the centre, so the n-gon never shrinks to a
        // point.
        const SCGObject vertex = f.AddPoint(centre->as_point().x.value + 1.0 + std::fabs(coordinate(rng)) / 2,
                                            centre->as_point().y.value + coordinate(rng) / 4);
        const SCGObject P = f.AddPoint(coordinate(rng), coordinate(rng));
        bool ok = false;
        const SCGObject ngon = f.AddNgon(centre, vertex, Num(n), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        f.MarkObject(ngon);
        f.MarkObject(P);
        RecordingImages images;
        ASSERT_TRUE(f.ApplyTransformation(t, &images));
        f.ClearMarks();
        SCGObject imageNgon, imageP;
        for (const auto& [source, image] : images.pairs) {
            if (source == ngon.Get())
                imageNgon = SCGObject(image);
            if (source == P.Get())
                imageP = SCGObject(image);
        }
        ASSERT_TRUE(imageNgon.Get() && imageP.Get());
        const auto* source = static_cast<SymGNgon*>(ngon.Get());
        const auto* image = static_cast<SymGNgon*>(imageNgon.Get());
        ASSERT_EQ(image->n, n);

        // Round 0 checks the figure as made; each later round solves and checks it after the drag
        // that ended the round before.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_EQ(f.ResolveConstraints(), 0);
            // The map from the placed defining objects.
            const s_point c = C->as_point();
            // The defining objects are read anew in each round, because a drag or the solver may
            // have moved them since they were added.
            auto map = [&](const s_point& p) {
                const double x = p.x.value, y = p.y.value, cx = c.x.value, cy = c.y.value;
                switch (kind) {
                case 0:
                    return std::pair(cx + std::cos(amount) * (x - cx) - std::sin(amount) * (y - cy),
                                     cy + std::sin(amount) * (x - cx) + std::cos(amount) * (y - cy));
                case 1: return std::pair(cx + amount * (x - cx), cy + amount * (y - cy));
                case 2: {
                    const s_line l = mirror->as_line();
                    // With a unit normal, d is the signed distance from the line, and going back
                    // by 2d along the normal mirrors the point: for y = 0, (3, 1) has d = 1 and
                    // lands on (3, -1).
                    const double d = l.normal.x.value * x + l.normal.y.value * y + l.constant.value;
                    return std::pair(x - 2 * d * l.normal.x.value, y - 2 * d * l.normal.y.value);
                }
                default: {
                    const s_vector v = vector->as_vector();
                    return std::pair(x + v.x.value, y + v.y.value);
                }
                }
            };
            auto expectAt = [&](const s_point& placed, const std::pair<double, double>& want, const std::string& what) {
                EXPECT_TRUE(Close(placed.x.value, want.first) && Close(placed.y.value, want.second))
                    << what << ": (" << placed.x.value << ", " << placed.y.value << ") want (" << want.first << ", "
                    << want.second << ")";
            };
            expectAt(imageP->as_point(), map(P->as_point()), "image of P");
            for (int k = 0; k < n; ++k) {
                // A reflection turns the other way round.
                const int from = kind == 2 ? (n - k) % n : k;
                expectAt(Placed(*image, k), map(Placed(*source, from)), "image vertex " + std::to_string(k));
                for (const SymGNgon* g : {source, image}) {
                    const SymPoint exact = g->GetVertexPoint(SymScalar::ConstructInt(k));
                    expectAt(Placed(*g, k), {exact.GetX().GetValue().value, exact.GetY().GetValue().value},
                             "exact vertex " + std::to_string(k));
                }
                ++checked;
            }
            // The drag moves what is marked, so only the centre is marked, and the marks are
            // cleared before the next round.
            f.MarkObject(centre);
            f.DragSelection(SCReal(nudge(rng)), SCReal(nudge(rng)));
            f.ClearMarks();
        }
    }
    std::printf("%d image vertices checked\n", checked);
}
