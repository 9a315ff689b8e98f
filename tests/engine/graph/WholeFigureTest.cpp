// Whole figures from the fixture text, planned end to end: a triangle's
// incircle and a four-bar linkage dragged by its crank.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FigureFixture.h"

namespace {
constexpr double kPi = 3.141592653589793;

// Three fixed corners, their side lines and a circle tangent to all three,
// shown near the incircle; the corners' incentre and inradius are known.
std::string TriangleWithIncircle(const double (&xy)[3][2], double cx, double cy, double r)
{
    std::ostringstream t;
    const char* n[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        t << "point " << n[i] << " " << xy[i][0] << " " << xy[i][1] << " fixed\n";
    // Each side line is shown slightly off its corners.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double a = xy[j][1] - xy[i][1], b = xy[i][0] - xy[j][0];
        t << "line S" << i << " " << a << " " << b << " " << -(a * xy[i][0] + b * xy[i][1]) + 0.3 << "\n";
        t << "on " << n[i] << " S" << i << "\non " << n[j] << " S" << i << "\n";
        t << "tangent S" << i << " K\n";
    }
    std::string s = t.str();
    std::ostringstream head;
    head << "point O " << cx + 0.15 << " " << cy - 0.1 << "\npoint R " << cx + 0.15 + r * 0.8 << " " << cy - 0.1
         << "\ncircle K O R\n";
    std::ostringstream checks;
    checks << "check O " << cx << " " << cy << "\nradius K " << r << "\n";
    // The circle first, so that the tangencies can name it.
    const auto at = s.find("line S0");
    return s.substr(0, at) + head.str() + s.substr(at) + checks.str();
}

double Dist(const gobject* a, const gobject* b)
{
    return std::hypot(a->as_point().x.value - b->as_point().x.value, a->as_point().y.value - b->as_point().y.value);
}

// One mouse move as the facade runs it: trial, move, re-insert as held,
// update, revert, update again.
int Drag(constraint_engine& g, gpoint* p, s_vector to)
{
    g.BeginTrial();
    p->SetPoint(to);
    g.ReinsertAsHeld(p);
    g.graph_changed = 1;
    g.Update();
    g.RevertTrial();
    g.graph_changed = 1;
    return g.Update();
}
}  // namespace

TEST(WholeFigureTest, TriangleWithItsIncircle)
{
    struct Case {
        double xy[3][2];
        double cx, cy, r;
    };
    // A 3-4-5 right triangle (inradius (3 + 4 - 5) / 2) and an isosceles
    // triangle of sides 6, 5, 5 (area 12, semiperimeter 8).
    const Case cases[] = {{{{0, 0}, {4, 0}, {0, 3}}, 1, 1, 1}, {{{-3, 0}, {3, 0}, {0, 4}}, 0, 1.5, 1.5}};
    for (const Case& c : cases) {
        const std::string text = TriangleWithIncircle(c.xy, c.cx, c.cy, c.r);
        SCOPED_TRACE(text);
        Figure f(text);
        f.g.graph_changed = 1;
        ASSERT_EQ(f.g.Update(), 0);
        f.ExpectSatisfied(1e-9);
        f.ExpectChecks(1e-9);
    }
}

// Ground pivots A and D fixed, crank AB of 2, coupler BC of 4, rocker DC
// of 3, shown assembled with the crank upright. Dragging B round its circle keeps the three lengths and the
// linkage's assembly: C is the intersection of the circles about B and D
// on the same side of BD as at the start.
TEST(WholeFigureTest, FourBarLinkageFollowsItsCrank)
{
    Figure f("point A 0 0 fixed\npoint D 4 0 fixed\npoint B 0 2\npoint C 3.87366945943055 2.9973389188610997\n"
             "dist A B 2\ndist B C 4\ndist D C 3\n"
             "check B 0 2\ncheck C 3.87366945943055 2.9973389188610997\n");
    f.g.graph_changed = 1;
    ASSERT_EQ(f.g.Update(), 0);
    f.ExpectSatisfied(1e-9);
    f.ExpectChecks(1e-9);
    auto* b = static_cast<gpoint*>(f.names.at("B"));
    const gobject* a = f.names.at("A");
    const gobject* c = f.names.at("C");
    const gobject* d = f.names.at("D");
    for (double degrees : {120.0, 150.0, 60.0, 30.0, 10.0, 90.0}) {
        SCOPED_TRACE(degrees);
        const double t = degrees * kPi / 180;
        const double bx = 2 * std::cos(t), by = 2 * std::sin(t);
        ASSERT_EQ(Drag(f.g, b, s_vector(bx, by)), 0);
        EXPECT_NEAR(b->as_point().x.value, bx, 1e-9);
        EXPECT_NEAR(b->as_point().y.value, by, 1e-9);
        EXPECT_NEAR(Dist(a, b), 2.0, 1e-9);
        EXPECT_NEAR(Dist(b, c), 4.0, 1e-9);
        EXPECT_NEAR(Dist(d, c), 3.0, 1e-9);
        // Circle-circle intersection about B (4) and D (3), C to the left of
        // the direction from B to D.
        const double ux = 4 - bx, uy = -by, e = std::hypot(ux, uy);
        const double along = (16 - 9 + e * e) / (2 * e), across = std::sqrt(16 - along * along);
        const double cx = bx + (along * ux - across * uy) / e, cy = by + (along * uy + across * ux) / e;
        EXPECT_NEAR(c->as_point().x.value, cx, 1e-9);
        EXPECT_NEAR(c->as_point().y.value, cy, 1e-9);
    }
}
