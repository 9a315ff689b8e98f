// Property checks of the value items over random figures of the real engine
// (seeds printed): every symbolic measurement's complete exact result, at the
// figure's values, equals the real-mode value of the same item and the value
// the numeric geometry of the drawn figure gives, also after random drags;
// and converting between constraint and measurement, or between real and
// symbolic mode, keeps objects, value, label position and style.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "TestSeed.h"
#include "ValueItemTestSupport.h"
#include "numeric/LinePlacement.h"

namespace {

// The bound scales with b, so callers pass the reference value second. It never falls below 1e-9:
// b = 0.001 still allows 1e-9, while b = 500 allows 5e-7. A NaN on either side makes the
// comparison false, so a value that could not be read shows up as a failed expectation.
bool Close(double a, double b, bool angle = false)
{
    double d = std::fabs(a - b);
    // std::remainder takes off the nearest multiple of a whole turn, so pi and -pi differ by 0
    // here instead of by 2 pi.
    if (angle)
        d = std::fabs(std::remainder(a - b, 2 * M_PI));
    return d <= 1e-12 || d <= 1e-9 * std::fmax(1.0, std::fabs(b));
}

// Runs from point 1 to point 2 and is not normalised. The callers form a ratio or an atan2, where
// the length cancels, but the sign matters for directions and angles.
s_vector SegmentDirection(const vxLineSegment& s)
{
    s_point p1, p2;
    s.GetPoint1Position(p1);
    s.GetPoint2Position(p2);
    return p2 - p1;
}

// One measurement with the value the numeric geometry gives for it.
struct Check {
    vxItemShared item;
    // Reads the positions when it is called, not when the check is made, so the same check stays
    // usable after a drag has moved the points.
    std::function<double()> numeric;
    // Lets Close accept values a whole turn apart. Slopes, lengths and coordinates leave it false.
    bool angle = false;
    // Coordinates: component 0 or 1 of the point.
    int component = -1;
    // Names the measurement in failure messages. CompareAll also tests it for the prefix "angle",
    // so changing those texts changes which checks are skipped.
    std::string what;
};

// A negative component means the value is a plain scalar; 0 and 1 pick x and y of a vector. If the
// expression is not a vector the result is NAN, which Close never accepts, so the wrong form of a
// value fails the test instead of crashing it.
double Component(const vxValue& value, int component)
{
    const SymExpression e = value.GetExpression(0);
    if (component < 0)
        return ExactNumber(value);
    const auto* v = dynamic_cast<const SymVector*>(e.GetObject());
    if (v == nullptr)
        return NAN;
    SymScalar s = component == 0 ? v->GetX() : v->GetY();
    s.MakeUnique();
    // Re-evaluated before reading, as in ExactNumber, because the variables may have moved since
    // the expression was built.
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// The items share points: an open chain of segments, and a circle around the first point through
// the third. Dragging one point therefore changes several measurements together. The figure is
// declared first, so it is destroyed after the lists that refer to its items.
struct RandomFigure {
    ValueFigure fig;
    std::vector<std::shared_ptr<vxPoint>> points;
    std::vector<std::shared_ptr<vxLineSegment>> segments;
    std::vector<std::shared_ptr<vxCircle>> circles;

    explicit RandomFigure(std::mt19937& rng)
    {
        std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
        // Four or five points, so the chain has three or four segments. With at least four, the
        // last point is never an end of the first segment, which the point-to-line check relies
        // on.
        const int n = 4 + static_cast<int>(rng() % 2);
        for (int i = 0; i < n; ++i)
            points.push_back(fig.Point(coordinate(rng), coordinate(rng)));
        for (int i = 0; i + 1 < n; ++i)
            segments.push_back(fig.Segment(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)]));
        circles.push_back(fig.Circle(points[0], points[2]));
        fig.f.ResolveConstraints();
    }

    // Symbolic measurements of every kind between suitable objects.
    std::vector<Check> Measurements()
    {
        // Four points give 34 checks: 8 coordinates, 6 distances, 1 point to line, 1 radius, 3
        // slopes, 3 directions and 3 pairs of segments times 4 quadrants. Five points give 54.
        std::vector<Check> checks;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto p = points[i];
            // A coordinate measurement holds both numbers in one value, so two checks are made per
            // point and c tells Component which one to compare. The trailing 0 in the Measure
            // calls is the mode that yields symbolic results.
            for (int c = 0; c < 2; ++c)
                checks.push_back({fig.Measure<vxCoordinateMeasure>(p, 0),
                                  [p, c] { return c == 0 ? p->GetPosition().x.value : p->GetPosition().y.value; },
                                  false, c, "coordinate " + std::to_string(i)});
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                auto q = points[j];
                checks.push_back({fig.Measure<vxDistanceMeasure>(p, q, 0),
                                  [p, q] { return PointDistance(p->GetPosition(), q->GetPosition()).value; }, false, -1,
                                  "distance " + std::to_string(i) + "-" + std::to_string(j)});
            }
        }
        // A point and a segment it does not end.
        auto p = points.back();
        auto s = segments.front();
        checks.push_back({fig.Measure<vxDistanceMeasure>(p, s, 0),
                          [p, s] {
                              // The distance is to the endless line through the segment, so the
                              // foot of the perpendicular may lie beyond its ends. Normalising
                              // works on a local copy and leaves the segment as it is.
                              s_line l = s->GetNumericLine();
                              l.Normalize();
                              return PointDistance(p->GetPosition(), ProjectPointOntoLine(p->GetPosition(), l)).value;
                          },
                          false, -1, "point to line"});
        for (auto& circle : circles)
            checks.push_back({fig.Measure<vxCircleRadiusMeasure>(circle, 0),
                              [circle] { return PointDistance(circle->GetCenter(), circle->GetRadiusPoint()).value; },
                              false, -1, "radius"});
        for (std::size_t i = 0; i < segments.size(); ++i) {
            auto s = segments[i];
            checks.push_back({fig.Measure<vxDirectionMeasure>(s, vxDirection::kSlope, 0),
                              [s] {
                                  // A vertical segment divides by zero here. The infinity or NaN
                                  // is left to CompareAll, which skips it.
                                  const s_vector d = SegmentDirection(*s);
                                  return d.y.value / d.x.value;
                              },
                              false, -1, "slope " + std::to_string(i)});
            checks.push_back({fig.Measure<vxDirectionMeasure>(s, vxDirection::kDirection, 0),
                              [s] {
                                  const s_vector d = SegmentDirection(*s);
                                  return std::atan2(d.y.value, d.x.value);
                              },
                              true, -1, "direction " + std::to_string(i)});
            for (std::size_t j = i + 1; j < segments.size(); ++j) {
                auto t = segments[j];
                for (int k = 0; k < 4; ++k) {
                    // The two low bits of k run through the four combinations of the flags: k = 3
                    // sets both, k = 1 sets the first alone, k = 0 sets neither. A flag that is
                    // not set reverses that segment's direction.
                    const ktAngleQuadrant q((k & 1) != 0, (k & 2) != 0);
                    checks.push_back({fig.Measure<vxAngleMeasure>(q, s, t, 0),
                                      [s, t, q] {
                                          const s_vector u = q.first ? SegmentDirection(*s) : SegmentDirection(*s).Negated();
                                          const s_vector v = q.second ? SegmentDirection(*t) : SegmentDirection(*t).Negated();
                                          // Gives the unsigned angle between the arms, from 0 to
                                          // pi. For u = (1, 0) and v = (1, 1), cross and dot are
                                          // both 1 and the result is pi/4; with v reversed both
                                          // are -1 and it is 3 pi/4.
                                          return std::fabs(std::atan2(s_vector::Cross(u, v).value, s_vector::Dot(u, v).value));
                                      },
                                      true, -1,
                                      "angle " + std::to_string(i) + "-" + std::to_string(j) + " quadrant " +
                                          std::to_string(k)});
                }
            }
        }
        return checks;
    }
};

// Each measurement computed (again), its complete exact result compared.
int CompareAll(ValueFigure& fig, std::vector<Check>& checks)
{
    int compared = 0;
    // The updates are started in one pass and awaited in a second, so the figure does not change
    // between starting a computation and comparing its result.
    for (Check& c : checks) {
        auto* measure = dynamic_cast<vxItemSymbolicResult*>(c.item.get());
        // WaitForResult returns as soon as it sees a complete status, so on a repeated call the
        // result from before the drag must no longer count as current.
        measure->MarkStale();
        // A new kind of measurement needs its own branch below; without one, started stays false
        // and the expectation fails.
        bool started = false;
        if (auto* m = dynamic_cast<vxDistanceMeasure*>(c.item.get()))
            started = m->UpdateSymbolicDistance(fig.f);
        else if (auto* m = dynamic_cast<vxAngleMeasure*>(c.item.get()))
            started = m->UpdateSymbolicAngle(fig.f);
        else if (auto* m = dynamic_cast<vxCircleRadiusMeasure*>(c.item.get()))
            started = m->UpdateSymbolicRadius(fig.f);
        else if (auto* m = dynamic_cast<vxCoordinateMeasure*>(c.item.get()))
            started = m->UpdateSymbolicCoordinates(fig.f);
        else if (auto* m = dynamic_cast<vxDirectionMeasure*>(c.item.get()))
            started = m->UpdateSymbolicDirection(fig.f);
        EXPECT_TRUE(started) << c.what;
    }
    for (Check& c : checks) {
        const double numeric = c.numeric();
        // Nearly parallel lines and nearly vertical slopes have no stable value.
        if (!std::isfinite(numeric) || std::fabs(numeric) > 1e6)
            continue;
        // The prefix test keeps direction checks out of this. They also have angle set, but 0 or
        // pi is an ordinary horizontal segment for them, and the lower bound would drop every
        // direction with a negative angle.
        if (c.angle && c.what.rfind("angle", 0) == 0 && (numeric < 1e-6 || numeric > M_PI - 1e-6))
            continue;
        const vxResult r = fig.WaitForResult(*c.item);
        EXPECT_EQ(r.status, vxResultComplete) << c.what;
        const double exact = Component(r.GetLatestValue(), c.component);
        auto* value = dynamic_cast<vxValueItem*>(c.item.get());
        // The same item in real mode.
        const double real = c.component < 0 ? value->ComputeRealValue().value
                                            : Component(value->RealModeValue(), c.component);
        EXPECT_TRUE(Close(exact, numeric, c.angle)) << c.what << ": exact " << exact << " numeric " << numeric;
        EXPECT_TRUE(Close(real, numeric, c.angle)) << c.what << ": real " << real << " numeric " << numeric;
        // Counts what was not skipped, whether or not it matched, so the caller can tell that
        // enough was really compared.
        ++compared;
    }
    return compared;
}

TEST(ValueItemsProperty, ExactResultsEqualRealModeAndNumericGeometryAlsoAfterDrags)
{
    const unsigned seed = TestSeed(62062u);
    std::printf("value items seed %u\n", seed);
    // Points, drags and offsets come from this one generator, so adding or removing a draw changes
    // every later figure for the same seed.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> nudge(-0.4, 0.4);
    int compared = 0;
    for (int figure = 0; figure < 3; ++figure) {
        SCOPED_TRACE("figure " + std::to_string(figure));
        RandomFigure random(rng);
        // Made once per figure and reused after the drags, since both the items and the numeric
        // functions follow the points.
        std::vector<Check> checks = random.Measurements();
        compared += CompareAll(random.fig, checks);
        for (int drag = 0; drag < 2; ++drag) {
            SCOPED_TRACE("drag " + std::to_string(drag));
            auto p = random.points[rng() % random.points.size()];
            random.fig.Drag(p, nudge(rng), nudge(rng));
            compared += CompareAll(random.fig, checks);
        }
    }
    // Three figures, compared once at the start and after two drags, make nine passes of at least
    // 34 checks, or 306. The limit leaves room for skipped values but fails if skipping becomes
    // the rule.
    EXPECT_GT(compared, 200);
}

// ---- conversions ----

// What a conversion must keep.
struct Kept {
    vxItemWeakList parents;
    s_point label;
    double value;
    // The decimal digits stand for the style as a whole; no other display property is compared.
    std::int32_t digits;
};

// Takes the result as it is now and does not wait for a worker. An item whose value is computed in
// the background must be awaited before it is read.
Kept Read(vxValueItem& item, int component)
{
    Kept k;
    item.GetParents(k.parents);
    item.GetAttachmentPoint(k.label, false);
    vxResult r;
    item.GetResult(r);
    k.value = Component(r.GetLatestValue(), component);
    k.digits = item.GetDisplayProperties().GetDecimalDigits(item.GetDisplayKind());
    return k;
}

// Returns void because ASSERT_EQ needs it. A failed size check leaves this helper only, not the
// calling test, and keeps the loop from indexing past the shorter list.
void ExpectKept(const Kept& a, const Kept& b, const std::string& what)
{
    ASSERT_EQ(a.parents.size(), b.parents.size()) << what;
    for (std::size_t i = 0; i < a.parents.size(); ++i)
        EXPECT_EQ(a.parents[i].lock(), b.parents[i].lock()) << what;
    EXPECT_TRUE(Near(a.label, b.label, 1e-9)) << what << " " << Text(a.label) << " " << Text(b.label);
    // Compared without the whole-turn allowance, so converting an angle must keep the very same
    // number.
    EXPECT_TRUE(Close(a.value, b.value)) << what << " " << a.value << " " << b.value;
    EXPECT_EQ(a.digits, b.digits) << what;
}

// A replacement as the document makes it: the same parents, the value, then
// the style and placement of the item it replaces.
template <class T>
std::shared_ptr<T> Replace(ValueFigure& fig, const std::shared_ptr<T>& made, const vxItemShared& old)
{
    // Constraints are first handed to the figure here; measurements have already passed through
    // Keep in Measure.
    fig.Keep(made);
    made->CopyStyleFrom(old);
    return made;
}

// Each family goes from constraint to symbolic measurement, to real mode, back to symbolic and
// back to a constraint. Every stage is compared with the first constraint and not with the stage
// before, so small losses cannot add up unseen.
TEST(ValueItemsProperty, ConversionsKeepObjectsValueLabelAndStyle)
{
    const unsigned seed = TestSeed(62063u);
    std::printf("conversions seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0), offset(-2.0, 2.0);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ValueFigure fig;
        auto a = fig.Point(coordinate(rng), coordinate(rng)), b = fig.Point(coordinate(rng), coordinate(rng));
        auto c = fig.Point(coordinate(rng), coordinate(rng));
        auto s = fig.Segment(a, b), t = fig.Segment(a, c);
        auto circle = fig.Circle(a, c);
        FigureEngine& f = fig.f;
        const ktAngleQuadrant q((rng() & 1) != 0, (rng() & 2) != 0);
        int r0 = 0, r1 = 0;
        // The signs tell the engine's angle edge which directions of the two lines the quadrant
        // means. They go into AddAngle with the angle measured between the same quadrant's arms.
        q.GetDirectionSigns(s->GetNumericLine(), t->GetNumericLine(), r0, r1);
        const double angle = [&] {
            s_vector d1, d2;
            q.GetOrderedArms(s->GetNumericLine(), t->GetNumericLine(), d1, d2);
            // The difference of two atan2 values can leave the wanted turn: arms at 170 and -170
            // degrees give -340, which stands for 20.
            return IntoWholeTurn(std::atan2(d2.y.value, d2.x.value) - std::atan2(d1.y.value, d1.x.value));
        }();
        const double slope = SegmentDirection(*s).y.value / SegmentDirection(*s).x.value;
        // Each constraint with its measurement maker (symbolic, with a value).
        struct Family {
            std::string name;
            std::shared_ptr<vxValueItem> constraint;
            // Mode 0 makes a measurement with symbolic results, mode 1 one without. An empty
            // initial value leaves the item to find its value itself.
            std::function<std::shared_ptr<vxValueItem>(int mode, const vxValue& initial)> measure;
            // Builds a new constraint item on the engine edge that already exists, so the engine
            // gets no second constraint.
            std::function<std::shared_ptr<vxValueItem>(const vxValue& value)> back;
            int component;
        };
        // The constraints take the values the figure already has, so they agree with each other.
        // Together they give six equations, two of them from the coordinates, for the six
        // coordinates of the three points.
        const SCGObject dEdge = f.AddDistance(a->GetEngineObject(), b->GetEngineObject(),
                                              Num(PointDistance(a->GetPosition(), b->GetPosition()).value));
        const SCGObject rEdge = f.AddRadius(circle->GetEngineObject(), Num(PointDistance(a->GetPosition(), c->GetPosition()).value));
        const SCGObject cEdge = f.AddCoordinates(b->GetEngineObject(), Num(b->GetPosition().x.value), Num(b->GetPosition().y.value));
        const SCGObject aEdge = f.AddAngle(s->GetEngineObject(), t->GetEngineObject(), Num(angle), r0, r1);
        const SCGObject sEdge = f.AddSlope(s->GetEngineObject(), Num(slope));
        ASSERT_TRUE(dEdge.Get() && rEdge.Get() && cEdge.Get() && aEdge.Get() && sEdge.Get());
        std::vector<Family> families = {
            {"distance", std::make_shared<vxDistanceConstraint>(dEdge, a, b),
             [&](int mode, const vxValue& v) { return fig.Measure<vxDistanceMeasure>(a, b, mode, v); },
             [&](const vxValue& v) { return std::make_shared<vxDistanceConstraint>(dEdge, a, b, v); }, -1},
            {"radius", std::make_shared<vxCircleRadiusConstraint>(rEdge, circle),
             [&](int mode, const vxValue& v) { return fig.Measure<vxCircleRadiusMeasure>(circle, mode, v); },
             [&](const vxValue& v) { return std::make_shared<vxCircleRadiusConstraint>(rEdge, circle, v); }, -1},
            {"coordinate", std::make_shared<vxCoordinateConstraint>(cEdge, b),
             [&](int mode, const vxValue& v) { return fig.Measure<vxCoordinateMeasure>(b, mode, v); },
             [&](const vxValue& v) { return std::make_shared<vxCoordinateConstraint>(cEdge, b, v); }, 1},
            {"angle", std::make_shared<vxAngleConstraint>(q, aEdge, s, t),
             [&](int mode, const vxValue& v) { return fig.Measure<vxAngleMeasure>(q, s, t, mode, v); },
             [&](const vxValue& v) { return std::make_shared<vxAngleConstraint>(q, aEdge, s, t, v); }, -1},
            {"slope", std::make_shared<vxDirectionConstraint>(sEdge, s, vxDirection::kSlope),
             [&](int mode, const vxValue& v) {
                 return fig.Measure<vxDirectionMeasure>(s, vxDirection::kSlope, mode, v);
             },
             [&](const vxValue& v) { return std::make_shared<vxDirectionConstraint>(sEdge, s, vxDirection::kSlope, v); },
             -1},
        };
        // Solved before the loop, because the constraints' values are read there.
        ASSERT_EQ(f.ResolveConstraints(), 0);
        for (Family& family : families) {
            SCOPED_TRACE(family.name);
            auto constraint = family.constraint;
            fig.Keep(constraint);
            s_point label;
            constraint->GetAttachmentPoint(label, false);
            // Moves the label away from its default place, so a conversion that falls back to the
            // default is noticed.
            constraint->SetAttachmentPoint(s_point(label + s_vector(offset(rng), offset(rng))), false);
            vxDisplayProperties style;
            style.SetDecimalDigits(static_cast<std::int32_t>(rng() % 9));
            constraint->SetDisplayProperties(style);
            // Read after the label and digits are set, since this is the reference for the later
            // stages.
            const Kept original = Read(*constraint, family.component);
            ASSERT_TRUE(std::isfinite(original.value));

            vxResult r;
            constraint->GetResult(r);
            // The constraint's value is handed over, so the new measurement can be read at once
            // without a worker.
            auto measure = Replace(fig, family.measure(0, r.GetLatestValue()), constraint);
            ExpectKept(original, Read(*measure, family.component), "to measurement");
            EXPECT_TRUE(measure->HasSymbolicResults()) << "can become a constraint";

            auto real = Replace(fig, family.measure(1, vxValue()), measure);
            ExpectKept(original, Read(*real, family.component), "to real");
            EXPECT_FALSE(real->HasSymbolicResults());

            // Starts without a value, so unlike the first measurement it must be updated and
            // awaited before it is read.
            auto symbolic = Replace(fig, family.measure(0, vxValue()), real);
            // As the document's update runs it.
            bool updated = false;
            if (auto* m = dynamic_cast<vxDistanceMeasure*>(symbolic.get()))
                updated = m->UpdateSymbolicDistance(f);
            else if (auto* m = dynamic_cast<vxCircleRadiusMeasure*>(symbolic.get()))
                updated = m->UpdateSymbolicRadius(f);
            else if (auto* m = dynamic_cast<vxCoordinateMeasure*>(symbolic.get()))
                updated = m->UpdateSymbolicCoordinates(f);
            else if (auto* m = dynamic_cast<vxAngleMeasure*>(symbolic.get()))
                updated = m->UpdateSymbolicAngle(f);
            else if (auto* m = dynamic_cast<vxDirectionMeasure*>(symbolic.get()))
                updated = m->UpdateSymbolicDirection(f);
            // Stops the test here, as waiting for a computation that never started could take up
            // to the 60 second limit.
            ASSERT_TRUE(updated);
            EXPECT_EQ(fig.WaitForResult(*symbolic).status, vxResultComplete);
            ExpectKept(original, Read(*symbolic, family.component), "back to symbolic");

            // Fetched again so the new constraint gets the value the worker computed, not the one
            // r still holds from the first constraint.
            symbolic->GetResult(r);
            auto again = Replace(fig, family.back(r.GetLatestValue()), symbolic);
            ExpectKept(original, Read(*again, family.component), "back to constraint");
            EXPECT_EQ(again->GetEngineObject().Get(), constraint->GetEngineObject().Get());
        }
    }
}

} // namespace
