// Random figures of points, segments, distances, angles and incidences,
// built and solved through the facade: every exact measurement, at the
// figure's values, is what the numeric geometry of the placed positions
// gives; after random small drags every constraint still holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

namespace {

bool Close(double exact, double numeric) { return std::fabs(exact - numeric) <= 1e-9 * std::fmax(1.0, std::fabs(numeric)); }

s_vector At(const SCGObject& p) { return p->as_point(); }

// The unsigned angle between the directions end - start of two segments.
double SegmentAngle(const SCGObject& s, const SCGObject& t)
{
    auto dir = [](const SCGObject& o) {
        const auto* g = static_cast<const gsegment*>(o.Get());
        return s_vector::Difference(g->end->as_point(), g->start->as_point());
    };
    const s_vector u = dir(s), v = dir(t);
    return std::fabs(std::atan2(s_vector::Cross(u, v).value, s_vector::Dot(u, v).value));
}

double TwiceSignedArea(const std::vector<SCGObject>& corners)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const s_vector p = At(corners[i]), q = At(corners[(i + 1) % corners.size()]);
        sum += s_vector::Cross(p, q).value;
    }
    return sum;
}

bool AllConstraintsHold(const FigureEngine& f, std::string& which)
{
    for (const SCGObject& o : f.objects.Items())
        if (o->IsActive() && o->IsEdge() && !o->IsSatisfied(SCReal(1e-9))) {
            const auto* e = static_cast<const edge*>(o.Get());
            which = "type " + std::to_string(o->GetTypeId()) + " between types " + std::to_string(e->end1->GetTypeId()) +
                    " and " + std::to_string(e->end2 ? e->end2->GetTypeId() : -1);
            if (o->GetTypeId() == GType::Incidence) {
                const s_line l = e->end2->as_line();
                const s_point p = e->end1->as_point();
                which += " off by " + std::to_string(l.normal.x.value * p.x.value + l.normal.y.value * p.y.value +
                                                     l.constant.value) +
                         (e->end1->IsDefined() ? " defined" : " undefined") + (e->end2->IsDefined() ? " defined" : " undefined");
            }
            return false;
        }
    return true;
}

struct Figure {
    std::vector<SCGObject> points, segments;
    std::vector<std::pair<std::u16string, double>> userValues;
};

// A constraint that over-constrains the figure, or leaves an object with no
// real place, goes again; the answer is whether it stays.
bool Keep(FigureEngine& f, const SCGObject& added, bool ok)
{
    if (!ok || !added.Get())
        return false;
    if (f.ResolveConstraints() == 0 && !f.pendingConstructions)
        return true;
    f.RemoveObject(added, nullptr, false);
    EXPECT_EQ(f.ResolveConstraints(), 0);
    return false;
}

void Build(FigureEngine& f, Figure& fig, std::mt19937& rng)
{
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0), unit(0.0, 1.0), stretch(0.97, 1.03);
    const int n = 4 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i)
        fig.points.push_back(f.AddPoint(coordinate(rng), coordinate(rng)));
    auto randomPoint = [&] { return fig.points[rng() % fig.points.size()]; };
    for (int i = 0; i < n - 1; ++i) {
        const SCGObject s = f.AddSegment(fig.points[static_cast<std::size_t>(i)], randomPoint());
        if (s.Get())
            fig.segments.push_back(s);
    }
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // A value: a number, or a user's variable the user fixes afterwards.
    std::pair<std::u16string, double> user;
    auto value = [&](int kind, double x) {
        user.first.clear();
        if (unit(rng) < 0.5)
            return Num(x);
        const SCName name = f.NewObjectName(kind, false);
        user = {name.GetText(), x};
        return NamedVariable(name, x);
    };
    auto keep = [&](const SCGObject& added, bool ok) {
        // The user fixes the variable's value at once.
        if (ok && !user.first.empty())
            SetUserValues(f, {user});
        if (Keep(f, added, ok) && !user.first.empty())
            fig.userValues.push_back(user);
    };
    const int constraints = 2 + static_cast<int>(rng() % 5);
    for (int k = 0; k < constraints; ++k) {
        bool ok = false;
        const double pick = unit(rng);
        if (pick < 0.5) {
            const SCGObject a = randomPoint(), b = randomPoint();
            if (a.Get() == b.Get())
                continue;
            const double d = PointDistance(At(a), At(b)).value * stretch(rng);
            const SCGObject e = f.AddDistance(a, b, value(0, d), ok);
            keep(e, ok);
        } else if (pick < 0.8 && fig.segments.size() >= 2) {
            const SCGObject s = fig.segments[rng() % fig.segments.size()], t = fig.segments[rng() % fig.segments.size()];
            if (s.Get() == t.Get())
                continue;
            // Near the angle drawn, in the drawing's quadrant.
            gangle probe(s.Get(), t.Get(), SCReal(0.0));
            const double a = probe.MeasureAngle().value;
            if (a < 0.2 || a > M_PI - 0.2)
                continue;
            const SCGObject e = f.AddAngle(s, t, value(1, a * stretch(rng)), ok);
            keep(e, ok);
        } else if (!fig.segments.empty()) {
            const SCGObject p = randomPoint(), s = fig.segments[rng() % fig.segments.size()];
            user.first.clear();
            const SCGObject e = f.AddIncidence(p, s, ok);
            keep(e, ok);
        }
    }
    ASSERT_EQ(f.ResolveConstraints(), 0);
}

TEST(FacadeRandomFigures, ExactMeasurementsMatchTheNumericFigureAndDragsKeepConstraints)
{
    const unsigned seed = TestSeed(470113u);
    std::printf("random figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> nudge(-0.05, 0.05);
    int measured = 0, dragged = 0, unplaced = 0, stranded = 0;
    for (int figure = 0; figure < 25; ++figure) {
        SCOPED_TRACE("figure " + std::to_string(figure));
        FigureEngine f;
        Figure fig;
        Build(f, fig, rng);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // Taking a conflicting constraint away can leave an object with no
        // real place in the figure as it then stands: such a figure is
        // skipped (and counted).
        if (f.pendingConstructions) {
            ++unplaced;
            continue;
        }
        std::string which;
        ASSERT_TRUE(AllConstraintsHold(f, which)) << which;

        for (std::size_t i = 0; i < fig.points.size(); ++i) {
            const SCGObject& p = fig.points[i];
            SymScalar x, y;
            ASSERT_TRUE(f.MeasureCoordinates(p, x, y));
            EXPECT_TRUE(Close(x.GetValue().value, At(p).x.value)) << i << " x " << x.GetValue().value;
            EXPECT_TRUE(Close(y.GetValue().value, At(p).y.value)) << i << " y " << y.GetValue().value;
            for (std::size_t j = i + 1; j < fig.points.size(); ++j) {
                const double exact = f.MeasureDistance(p, fig.points[j]).GetValue().value;
                EXPECT_TRUE(Close(exact, PointDistance(At(p), At(fig.points[j])).value)) << i << "-" << j;
                ++measured;
            }
        }
        for (std::size_t i = 0; i < fig.segments.size(); ++i)
            for (std::size_t j = i + 1; j < fig.segments.size(); ++j) {
                const double numeric = SegmentAngle(fig.segments[i], fig.segments[j]);
                if (numeric < 1e-6 || numeric > M_PI - 1e-6)
                    continue;
                const double exact = f.MeasureAngle(fig.segments[i], fig.segments[j]).GetValue().value;
                EXPECT_TRUE(Close(exact, numeric)) << "segments " << i << "-" << j << ": " << exact << " " << numeric;
                ++measured;
            }
        bool ok = false;
        const std::vector<SCGObject> corners(fig.points.begin(), fig.points.begin() + 3);
        const SCGObject polygon = f.AddPolygon(corners, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        EXPECT_TRUE(Close(f.MeasureArea(polygon).GetValue().value, std::fabs(TwiceSignedArea(corners)) / 2));

        // Small drags of one point at a time.
        for (int step = 0; step < 4; ++step) {
            const SCGObject p = fig.points[rng() % fig.points.size()];
            f.MarkObject(p);
            f.DragSelection(SCReal(nudge(rng)), SCReal(nudge(rng)));
            const int result = f.ResolveConstraints();
            f.ClearMarks();
            EXPECT_EQ(result, 0) << "step " << step;
            // A drag may move the figure out of the region its constraints
            // can be met in (a point on a segment at a fixed distance from
            // another point): objects are then left without a place.
            if (f.pendingConstructions) {
                ++stranded;
                break;
            }
            EXPECT_TRUE(AllConstraintsHold(f, which)) << "step " << step << ": " << which;
            ++dragged;
        }
        // The exact figure follows the drags (when they left it whole).
        for (std::size_t i = 0; !f.pendingConstructions && i + 1 < fig.points.size(); ++i) {
            const SCGObject &p = fig.points[i], &q = fig.points[i + 1];
            const double exact = f.MeasureDistance(p, q).GetValue().value;
            EXPECT_TRUE(Close(exact, PointDistance(At(p), At(q)).value)) << "after the drags, " << i;
            SymScalar x, y;
            ASSERT_TRUE(f.MeasureCoordinates(q, x, y));
            EXPECT_TRUE(Close(x.GetValue().value, At(q).x.value) && Close(y.GetValue().value, At(q).y.value))
                << "after the drags, " << i + 1;
        }
    }
    std::printf("%d exact measurements, %d drags; %d figures left unplaced by a removal, %d drags out of reach\n",
                measured, dragged, unplaced, stranded);
    EXPECT_GE(measured, 200);
    EXPECT_GE(dragged, 60);
}

}  // namespace
