// Polygons, n-gons and curve approximations as items on the real engine:
// the count label and its side, selection of the parts, and the outline of
// a polygon with a curved side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CurveItemSupport.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "document/vxItemHandles.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGNgon.h"

TEST(PolyLineCollections, LabelSideAndTextFollowTheCount)
{
    struct Case {
        int count;
        int side;
    };
    for (const Case& c : {Case{5, 2}, Case{3, 1}, Case{1, 1}, Case{0, 1}, Case{4, 2}, Case{9, 4}}) {
        const vxNgon ngon(SCGObject(), SCGObject(), SymScalar::ConstructInt(c.count), vxItemWeak(), vxItemWeak());
        EXPECT_EQ(ngon.GetLabelSideIndex(), c.side) << c.count;
    }

    CurveFigure f;
    const SCGObject centre = f.f.AddPoint(0.0, 0.0), vertex = f.f.AddPoint(2.0, 0.0);
    bool ok = false;
    const SymScalar n = f.Var(u"n", 6.0);
    for (const auto& [count, text] : {std::pair{SymScalar::ConstructInt(7), std::u16string(u"7")},
                                      std::pair{n, std::u16string(u"n")}}) {
        const SCGObject engineNgon = f.f.AddNgon(centre, vertex, count, ok);
        ASSERT_TRUE(ok);
        const vxNgon ngon(engineNgon, SCGObject(), count, vxItemWeak(), vxItemWeak());
        EXPECT_EQ(ngon.GetLabelText(), text);
        EXPECT_TRUE(ngon.IsClosed());
    }
}

TEST(PolyLineCollections, NgonLabelSideSelectionAndBuiltOn)
{
    CurveFigure f;
    auto centre = f.Point(1.0, 1.0), vertex = f.Point(3.0, 1.0);
    bool ok = false;
    const SCGObject engineNgon =
        f.f.AddNgon(centre->GetEngineObject(), vertex->GetEngineObject(), SymScalar::ConstructInt(5), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.f.ResolveConstraints(), 0);
    auto ngon = f.Keep(std::make_shared<vxNgon>(engineNgon, SCGObject(), SymScalar::ConstructInt(5), centre, vertex));
    EXPECT_TRUE(ngon->IsBuiltOn(centre->GetEngineObject(), vertex->GetEngineObject()));
    EXPECT_FALSE(ngon->IsBuiltOn(vertex->GetEngineObject(), centre->GetEngineObject()));
    EXPECT_EQ(ngon->GetCentreObject().Get(), centre->GetEngineObject().Get());

    // The label side: vertex 0 and the last vertex, each on the circle of
    // radius 2 about the centre, one side (2 sin(pi/5) * 2) apart.
    s_point a, b;
    ngon->GetLabelSide(a, b);
    EXPECT_TRUE(Near(a, s_point(3.0, 1.0), 1e-9)) << Text(a);
    EXPECT_NEAR(std::hypot(b.x.value - 1.0, b.y.value - 1.0), 2.0, 1e-9);
    EXPECT_NEAR(std::hypot((b - a).x.value, (b - a).y.value), 4.0 * std::sin(M_PI / 5.0), 1e-9);
    ASSERT_TRUE(ngon->CreateLabelBehavior(ngon));
    EXPECT_FALSE(ngon->CreateLabelBehavior(ngon));
    // The label stands on the outer side of the label side.
    ngon->SetAttachmentPoint(s_point(MidpointOfPoints(a, b)), true);
    s_point label;
    ngon->GetAttachmentPoint(label, true);
    EXPECT_TRUE(Near(label, MidpointOfPoints(a, b), 1e-9));

    // Selecting it takes the permanent mark off its parts.
    auto part = f.Point(5.0, 5.0);
    ngon->Vertices().push_back(part);
    ngon->SetSelected(true);
    EXPECT_TRUE(ngon->IsSelected());
    EXPECT_FALSE(part->GetDisplayProperties().GetPermanent(part->GetDisplayKind()));
    ngon->SetSelected(false);
    EXPECT_FALSE(ngon->IsSelected());
    EXPECT_TRUE(part->GetDisplayProperties().GetPermanent(part->GetDisplayKind()));
    EXPECT_TRUE(ngon->HasSameVertices({part}));
    EXPECT_FALSE(ngon->HasSameVertices({vertex}));
    EXPECT_FALSE(ngon->HasSameVertices({}));
}

// A polygon bounded by an arc of the unit circle and the chord closing it:
// the outline runs from each piece's first vertex to its second, the arc's
// samples lying on the circle between its two ends.
TEST(Polygons, OutlineFollowsCurvedSidesFromTheirFirstVertex)
{
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "arc from Q to P" : "arc from P to Q");
        CurveFigure f;
        const SCGObject O = f.f.AddPoint(0.0, 0.0), R = f.f.AddPoint(1.0, 0.0);
        const SCGObject circle = f.f.AddCircle(O, R);
        const SCGObject P = f.f.AddPoint(0.0, 1.0), Q = f.f.AddPoint(-1.0, 0.0);
        bool ok = false;
        const SCGObject arc = f.f.AddArc(circle, ok);
        ASSERT_TRUE(ok);
        f.f.AddCurveApproximationPoint(swapped ? Q : P, arc, 0);
        f.f.AddCurveApproximationPoint(swapped ? P : Q, arc, -1);
        ASSERT_EQ(f.f.ResolveConstraints(), 0);
        // The exact polygon of the arc and its chord (the facade's own
        // polygons are straight).
        const SCGObject polygon(new SymGCurvilinearPolygon(f.f.GetSymbolicContext()));
        GObjectRefSetFlag400(arc, true);
        ASSERT_TRUE(BuildFromCurves(f.f.objects, static_cast<gcurvilinear_polygon&>(*polygon), true, true));
        GObjectRefSetFlag400(arc, false);
        const vxPolygon item(polygon);
        s_point centre;
        ASSERT_TRUE(item.GetPosition(centre));
        EXPECT_TRUE(Near(centre, s_point(-0.5, 0.5), 1e-9)) << Text(centre);

        vxLineCacheCollector collector(s_region::ConstructFromBounds(-2.0, -2.0, 2.0, 2.0), SCReal(0.005));
        std::vector<s_point> outline;
        item.BuildOutline(outline, collector);
        ASSERT_GT(outline.size(), 10u);
        const auto* p = static_cast<const gcurvilinear_polygon*>(polygon.Get());
        const gpolygon_segment* curved = nullptr;
        for (const SCGObject& piece : p->pieces.Items())
            if (piece->GetTypeId() == 37)
                curved = static_cast<const gpolygon_segment*>(piece.Get());
        ASSERT_NE(curved, nullptr);
        const s_point first = curved->start->as_point(), second = curved->end->as_point();
        // Find the run of points on the circle: it starts at the piece's first
        // vertex and ends at its second, turning a quarter turn.
        std::size_t begin = outline.size();
        for (std::size_t i = 0; i < outline.size(); ++i)
            if (Near(outline[i], first, 1e-9) && i + 1 < outline.size() &&
                std::abs(std::hypot(outline[i + 1].x.value, outline[i + 1].y.value) - 1.0) < 1e-9 &&
                !Near(outline[i + 1], second, 1e-9)) {
                begin = i;
                break;
            }
        ASSERT_LT(begin, outline.size());
        std::size_t end = begin;
        while (end + 1 < outline.size() && !Near(outline[end], second, 1e-9))
            ++end;
        EXPECT_TRUE(Near(outline[end], second, 1e-9));
        double previous = std::atan2(outline[begin].y.value, outline[begin].x.value);
        for (std::size_t i = begin; i <= end; ++i) {
            EXPECT_NEAR(std::hypot(outline[i].x.value, outline[i].y.value), 1.0, 1e-9) << i;
            const double angle = std::atan2(outline[i].y.value, outline[i].x.value);
            EXPECT_LT(std::abs(std::remainder(angle - previous, 2.0 * M_PI)), 0.2) << i;
            previous = angle;
        }
    }
}
