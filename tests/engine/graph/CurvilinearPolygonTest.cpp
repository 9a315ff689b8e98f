// Curvilinear polygons from selected points: joining, cycles, measures.
#include <gtest/gtest.h>

#include "AddToEngine.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

TEST(CurvilinearPolygonTest, UnjoinedPointsGiveATriangleButNotAQuadrilateral)
{
    struct Case {
        int points;
        bool joined;
        bool builds;
    };
    const Case cases[] = {{2, false, false}, {3, false, true}, {4, false, false}, {4, true, true}};
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points * 10 + c.joined);
        constraint_engine g;
        gpoint* p[4];
        for (int i = 0; i < c.points; ++i) {
            p[i] = Add<gpoint>(g, s_vector(xy[i][0], xy[i][1]));
            p[i]->SetShapeFlag(ShapeFlag::selected, true);
        }
        if (c.joined)
            // Sides 0-2-1-3 order in the list is sorted into the cycle.
            for (int i = 0; i < c.points; ++i)
                Add<gsegment>(g, p[i], p[(i + 1) % c.points]);
        gcurvilinear_polygon poly;
        EXPECT_EQ(BuildFromPoints(g.objects, poly, true), c.builds);
        if (c.builds) {
            EXPECT_EQ(poly.pieces.Size(), std::size_t(c.points));
            const double area = c.points == 3 ? 6.0 : 12.0;
            const double perimeter = c.points == 3 ? 12.0 : 14.0;
            EXPECT_NEAR(poly.Area().value, area, 1e-12);
            EXPECT_NEAR(poly.Perimeter().value, perimeter, 1e-12);
            // Clockwise corners measure the same area.
            for (const SCGObject& s : poly.pieces.Items())
                static_cast<gpolygon_segment*>(s.Get())->Reverse();
            EXPECT_NEAR(poly.Area().value, area, 1e-12);
        }
    }
}
