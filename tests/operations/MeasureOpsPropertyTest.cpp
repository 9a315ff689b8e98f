// Random figures measured and constrained through the document's operations,
// checked against plain numeric geometry of the solved positions: after every
// successful addition every constraint holds and every exact measurement has
// the drawn quantity as its value. An addition that over-constrains the
// figure is relaxed the way the conflict resolution does it (the new item
// removed inside the still open step). And the undo property over random
// edits that include these operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "DocOpsTestSupport.h"
#include "document/vxDocItemRemover.h"
#include "engine/graph/Vertices.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/layout/MUIObject.h"

namespace {

// Plain doubles taken from the engine's points, so that the expected quantities are computed by
// ordinary geometry, without the symbolic values they are compared with.
struct P {
    double x, y;
};

P At(const SCGObject& o)
{
    const s_point p = o->as_point();
    return {p.x.value, p.y.value};
}

// Fills s and e with the end points of a segment item. A null item, or one whose engine object is
// not a gsegment, gives false and leaves both untouched; the callers turn that into NAN.
bool Ends(const vxItemShared& item, P& s, P& e)
{
    const auto* segment = dynamic_cast<const gsegment*>(item ? item->GetEngineObject().Get() : nullptr);
    if (segment == nullptr)
        return false;
    s = At(SCGObject(segment->start.Get())), e = At(SCGObject(segment->end.Get()));
    return true;
}

// The distance from the centre to the rim point. The cast is not tested, unlike in Ends, so the
// item must be a non-null circle: RandomOperation checks that it picked one, and CheckAll gets
// here just for radius values whose parent is defined.
double Radius(const vxItemShared& circle)
{
    const auto* c = dynamic_cast<const gcircle*>(circle->GetEngineObject().Get());
    const P m = At(SCGObject(c->centre.Get())), r = At(SCGObject(c->rim.Get()));
    return std::hypot(r.x - m.x, r.y - m.y);
}

// The tests run from the outside in: the item, then its engine object, then whether that object
// could be constructed. CheckAll needs this before it reads positions.
bool Defined(const vxItemShared& item)
{
    return item && item->GetEngineObject().Get() && item->GetEngineObject()->IsDefined();
}

bool IsPoint(const vxItemShared& item) { return dynamic_cast<vxPoint*>(item.get()) != nullptr; }

// The distance of two points, or of a point from the line through a segment.
double Distance(const vxItemShared& a, const vxItemShared& b)
{
    if (IsPoint(a) && IsPoint(b)) {
        const P p = At(a->GetEngineObject()), q = At(b->GetEngineObject());
        return std::hypot(q.x - p.x, q.y - p.y);
    }
    // The two arguments may come in either order; the point is sorted out first. If neither is a
    // point, or the other one is no segment, the result is NAN.
    const vxItemShared& point = IsPoint(a) ? a : b;
    const vxItemShared& line = IsPoint(a) ? b : a;
    P s{}, e{};
    if (!IsPoint(point) || !Ends(line, s, e))
        return NAN;
    const P p = At(point->GetEngineObject());
    // The cross product over the segment's length gives the distance from the infinite line, not
    // from the segment. With s (0, 0), e (4, 0) and p (6, 3) it is |4 * 3 - 0 * 6| / 4 = 3,
    // although p lies beyond e. A segment of no length gives 0 / 0, which the callers drop as not
    // finite.
    return std::fabs((e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x)) / std::hypot(e.x - s.x, e.y - s.y);
}

// The angle from start to end in radians, between -pi and pi as atan2 gives it. Exchanging the
// ends turns it by half a turn, so the order of start and end matters here, while it does not for
// Slope.
double Direction(const vxItemShared& line)
{
    P s{}, e{};
    return Ends(line, s, e) ? std::atan2(e.y - s.y, e.x - s.x) : NAN;
}

// A vertical segment divides by zero and gives an infinity, a segment of no length gives NAN. Both
// are left for the callers to filter with isfinite.
double Slope(const vxItemShared& line)
{
    P s{}, e{};
    return Ends(line, s, e) ? (e.y - s.y) / (e.x - s.x) : NAN;
}

// The angle of the quadrant between two segments: each side along the
// segment or against it.
double Angle(const vxItemShared& l0, const vxItemShared& l1, const ktAngleQuadrant& q)
{
    P s0{}, e0{}, s1{}, e1{};
    if (!Ends(l0, s0, e0) || !Ends(l1, s1, e1))
        return NAN;
    // A false side of the quadrant reverses its segment before the angle is taken. For directions
    // (1, 0) and (1, 1) the quadrant (true, true) gives pi / 4; with the second side false the
    // vector becomes (-1, -1), atan2 gives -3 pi / 4, and the result is 3 pi / 4. The absolute
    // value makes the order of the two lines irrelevant.
    const double f0 = q.first ? 1 : -1, f1 = q.second ? 1 : -1;
    const double ux = f0 * (e0.x - s0.x), uy = f0 * (e0.y - s0.y), vx = f1 * (e1.x - s1.x), vy = f1 * (e1.y - s1.y);
    return std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
}

// Computes the number afresh from the expression instead of trusting the one it carries. The
// scalar is taken by value and made unique before the re-evaluation, so that this work is done on
// its own copy.
double Number(SymScalar s)
{
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// Splits a coordinate expression into two numbers. When the expression holds no SymVector it
// returns false and leaves x and y as they were, which is why CheckAll starts them as NAN.
bool Pair(const SymExpression& e, double& x, double& y)
{
    const auto* v = dynamic_cast<const SymVector*>(e.GetObject());
    if (v == nullptr)
        return false;
    x = Number(v->GetX()), y = Number(v->GetY());
    return true;
}

// The tolerance is relative for large numbers and absolute below 1: a drawn 250 allows a
// difference of 2.5e-7, a drawn 0.01 still allows 1e-9. A NAN on either side compares false and so
// fails the check.
bool Near(double exact, double numeric, double tolerance = 1e-9)
{
    return std::fabs(exact - numeric) <= tolerance * std::max(1.0, std::fabs(numeric));
}

// Equal as angles (modulo a full turn).
bool SameAngle(double a, double b) { return std::fabs(std::remainder(a - b, 2 * M_PI)) <= 1e-9; }

vxValue ScalarValue(double x)
{
    return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0);
}

// A document with a small random figure, and the generator that drives both the figure and the
// operations on it. The three pools are filled in the constructor and stay fixed afterwards, so
// the operations pile up on the same few objects and conflicts become likely.
struct RandomFigure {
    vxDoc doc;
    std::mt19937 rng;
    std::vector<vxItemShared> points, segments, circles;
    std::string log;
    int undefined = 0;  // quantities skipped: an object of theirs not constructed

    explicit RandomFigure(unsigned seed) : rng(seed)
    {
        // Announces that this test takes the constraint reports itself; RelaxConflict collects
        // them after each addition.
        doc.SetConstraintReportConsumer(true);
        // Four to six points, so the point pool is never empty. The other pools can be: a segment
        // or circle whose two picks are the same point is left out.
        const int n = 4 + static_cast<int>(rng() % 3);
        for (int i = 0; i < n; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(U(-8, 8), U(-8, 8)), 0).lock());
        for (int i = 0; i < 3; ++i) {
            const vxItemShared a = Pick(points), b = Pick(points);
            if (a == b)
                continue;
            segments.push_back(standin::AddSegmentItem(doc, a, b));
        }
        const vxItemShared m = Pick(points), r = Pick(points);
        if (m != r)
            circles.push_back(ops::AddCircle(doc, m, r));
    }
    double U(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    vxItemShared Pick(const std::vector<vxItemShared>& from)
    {
        // An empty pool gives a null item, which the callers must expect for segments and circles.
        return from.empty() ? vxItemShared() : from[rng() % from.size()];
    }
    // A point and another point or a segment.
    void PickDistancePair(vxItemShared& a, vxItemShared& b)
    {
        a = Pick(points);
        // A segment is chosen in about one draw of three, if there are any. Otherwise b comes from
        // the same pool as a and can be the same point, so the callers compare the two.
        b = rng() % 3 == 0 && !segments.empty() ? Pick(segments) : Pick(points);
    }

    // One random operation; false when it made nothing.
    vxItemWeak RandomOperation()
    {
        // Quadrant and type are drawn before the switch, whichever case follows. The type is 1 in
        // about one draw of four; CheckAll does not compare measurements of that type.
        const ktAngleQuadrant q((rng() & 1) != 0, (rng() & 2) != 0);
        const int type = static_cast<int>(rng() % 4 == 0);
        vxItemShared a, b;
        // The cases add their name to the log before they test their picks, so the log also lists
        // attempts that made nothing.
        switch (rng() % 10) {
        case 0: {
            PickDistancePair(a, b);
            const double d = a && b && a != b ? Distance(a, b) : NAN;
            log += "distance constraint; ";
            // The target stays near the present distance: 5 becomes something from 3.5 to 7. A
            // distance of almost zero, such as that of a point from a line through it, is left out
            // because scaling it would again ask for zero.
            return std::isfinite(d) && d > 1e-3 ? doc.AddDistanceConstraint(a, b, ScalarValue(d * U(0.7, 1.4)))
                                                : vxItemWeak();
        }
        case 1:
            log += "radius constraint; ";
            a = Pick(circles);
            return a ? doc.AddCircleRadiusConstraint(a, ScalarValue(Radius(a) * U(0.7, 1.4))) : vxItemWeak();
        case 2: {
            log += "coordinate constraint; ";
            a = Pick(points);
            const P p = At(a->GetEngineObject());
            const SymPoint value(SymScalar::ConstructReal(SCReal(p.x + U(-1, 1))),
                                 SymScalar::ConstructReal(SCReal(p.y + U(-1, 1))));
            return doc.AddCoordinateConstraint(a, vxValue::ConstructExpression(SymExpression(value), 0));
        }
        case 3:
            log += "direction constraint; ";
            a = Pick(segments);
            return a ? doc.AddDirectionConstraint(a, 1, ScalarValue(Direction(a) + U(-0.3, 0.3))) : vxItemWeak();
        case 4: {
            log += "slope constraint; ";
            a = Pick(segments);
            const double m = a ? Slope(a) : NAN;
            // Steep lines are skipped, since a small turn changes their slope greatly. The
            // isfinite test also covers a missing segment and a vertical one.
            return std::isfinite(m) && std::fabs(m) < 5 ? doc.AddDirectionConstraint(a, 0, ScalarValue(m + U(-0.3, 0.3)))
                                                        : vxItemWeak();
        }
        case 5:
            log += "distance measure; ";
            PickDistancePair(a, b);
            return a != b ? doc.AddDistanceMeasure(a, b, type, nullptr, nullptr, false) : vxItemWeak();
        case 6:
            log += "radius measure; ";
            // The pick may be null here and is passed on unchecked, so a figure without a circle
            // tries the operation with a missing item. The coordinate case has no such gap, as
            // there are points in every figure.
            return doc.AddCircleRadiusMeasure(Pick(circles), type, nullptr, nullptr, false);
        case 7:
            log += "coordinate measure; ";
            return doc.AddCoordinateMeasure(Pick(points), type, nullptr, nullptr, false);
        case 8:
            log += "direction measure; ";
            return doc.AddDirectionMeasure(Pick(segments), static_cast<int>(rng() % 2), type, nullptr, nullptr, false);
        default:
            log += "angle measure; ";
            a = Pick(segments), b = Pick(segments);
            // Comparing the picks also covers an empty pool: both are null then, hence equal, and
            // nothing is added.
            return a != b ? doc.AddAngleMeasure(q, a, b, type, nullptr, nullptr, false) : vxItemWeak();
        }
    }

    // Every constraint holds and every exact measurement equals the drawn
    // quantity; the number of measurements compared.
    int CheckAll()
    {
        int compared = 0;
        FigureEngine& engine = *doc.GetFigureEngine();
        // Goes through the whole document each time, not just the newest item, so an addition that
        // breaks an earlier constraint is noticed.
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
            auto* value = dynamic_cast<vxValueItem*>(item.get());
            // Annotations are value items too, but they carry a label and no quantity to compare.
            if (value == nullptr || dynamic_cast<vxAnnotation*>(value) != nullptr)
                continue;
            const vxItemShared p0 = value->GetParent(0).lock(), p1 = value->GetParent(1).lock();
            const bool measure = dynamic_cast<vxItemSymbolicResult*>(item.get()) != nullptr;
            // A value the figure cannot take leaves an object unconstructed
            // (not drawn): its quantities do not exist.
            if (!Defined(p0) || (value->GetParentCount() > 1 && !Defined(p1))) {
                ++undefined;
                continue;
            }
            const std::string what = item->GetTypeName().ToStdString() + (measure ? " measure" : " constraint") +
                                     " after " + log;
            // The exact value: a constraint's own, a measurement's from the engine.
            vxValue exact;
            if (measure) {
                // Type 1 measurements are not exact, so there is no symbolic value to ask the
                // engine for.
                if (value->GetValueType() == 1)
                    continue;
                EXPECT_TRUE(value->MeasureSymbolic(engine, exact)) << what;
                ++compared;
            } else {
                vxResult r;
                value->GetCurrentResult(r);
                exact = r.GetLatestValue();
            }
            const SymExpression e = exact.GetExpression(0);
            // Coordinates are handled apart because their expression holds two numbers; the
            // quantities below have one each.
            if (dynamic_cast<vxCoordinate*>(value) != nullptr) {
                double x = NAN, y = NAN;
                EXPECT_TRUE(Pair(e, x, y)) << what;
                const P p = At(p0->GetEngineObject());
                EXPECT_TRUE(Near(x, p.x) && Near(y, p.y)) << what << ": " << x << ", " << y;
                continue;
            }
            const double v = Number(e.AsSymScalar());
            // Stays NAN for a kind that none of the branches knows, and the isfinite test below
            // then passes over it.
            double numeric = NAN;
            bool angle = false;
            if (dynamic_cast<vxDistance*>(value) != nullptr)
                numeric = Distance(p0, p1);
            else if (dynamic_cast<vxCircleRadius*>(value) != nullptr)
                numeric = Radius(p0);
            else if (auto* d = dynamic_cast<vxDirection*>(value)) {
                angle = d->GetDirectionKind() == vxDirection::kDirection;
                numeric = angle ? Direction(p0) : Slope(p0);
            } else if (auto* a = dynamic_cast<vxAngle*>(value))
                numeric = Angle(p0, p1, a->GetQuadrant());
            // Nearly vertical slopes and nearly parallel lines have no stable value.
            if (!std::isfinite(numeric) || std::fabs(numeric) > 1e6)
                continue;
            // Directions are compared modulo a full turn because a constraint's value can leave
            // the range of atan2: a line at 3.1 constrained to 3.1 + 0.2 = 3.3 is drawn at 3.3 - 2
            // pi = -2.983. Slopes, distances, radii and quadrant angles must agree as plain
            // numbers.
            EXPECT_TRUE(angle ? SameAngle(v, numeric) : Near(v, numeric)) << what << ": " << v << " drawn " << numeric;
        }
        return compared;
    }

    // The conflict resolution's relaxation: the new item leaves inside the
    // step that stays open for it.
    bool RelaxConflict()
    {
        // No report means that the last addition caused no conflict, and there is nothing to
        // relax.
        std::shared_ptr<vxDocConstraintAddedReport> report = doc.TakeConstraintAddedReport();
        if (!report)
            return false;
        {
            // The hold covers just the removal and ends with this block, before the report is let
            // go. The caller then expects an undo depth of 0, so no step may stay open after this
            // method.
            vxDocResolveConstraints hold(&doc);
            doc.GetItemRemover()->RemoveItemAndObject(report->item, true);
        }
        report.reset();
        return true;
    }
};

TEST(MeasureOperationsProperty, ConstraintsHoldAndMeasurementsMatchTheDrawnFigure)
{
    // The seed is printed so that a failing run can be repeated. Each trial draws its own seed
    // from it and shows it in the trace, so one trial can be replayed without those before it.
    const unsigned seed = TestSeed(9127u);
    std::printf("MeasureOperationsProperty seed %u\n", seed);
    std::mt19937 seeds(seed);
    int made = 0, relaxed = 0, compared = 0, undefined = 0;
    for (int trial = 0; trial < 8; ++trial) {
        const unsigned trialSeed = seeds();
        SCOPED_TRACE("trial seed " + std::to_string(trialSeed));
        RandomFigure f(trialSeed);
        for (int step = 0; step < 14; ++step) {
            const vxItemWeak item = f.RandomOperation();
            if (item.expired())
                continue;
            ++made;
            // Must come before the depth check and CheckAll: until the conflicting item is
            // removed, its step is still open and its constraint need not hold.
            if (f.RelaxConflict()) {
                ++relaxed;
                f.log += "(relaxed) ";
            }
            ASSERT_EQ(f.doc.GetUndoDepth(), 0) << f.log;
            compared += f.CheckAll();
            // The exchange resets the figure's counter, so that the next step does not add the
            // same skips again.
            undefined += std::exchange(f.undefined, 0);
            // Stops at the first failure. CheckAll looks at every item after every step, so one
            // bad value would otherwise be reported again and again under a growing log.
            if (::testing::Test::HasFailure())
                return;
        }
    }
    std::printf("%d additions, %d relaxed, %d exact measurements compared, %d quantities of unconstructed objects\n",
                made, relaxed, compared, undefined);
    // Guards against a run that passes because it did almost nothing: 8 trials of 14 steps are at
    // most 112 additions, and more than 40 have to succeed.
    EXPECT_GT(made, 40);
    EXPECT_GT(compared, 40);
}

// The undo property with measurements, annotations and distance constraints
// added through the operations beside the standard edits.
void AddMeasureEdits(UndoHarness& harness)
{
    harness.edits.push_back({"measure through the operations", 4, [](UndoHarness& h) {
                                 // The items are picked whatever their kind, so many of these
                                 // calls ask for something unfit. That is intended to be harmless:
                                 // the edit counts as done only if the history position moved.
                                 const vxItemShared a = h.RandomItem(false), b = h.RandomItem(false);
                                 if (!a || !b || a == b)
                                     return false;
                                 const int before = h.Position();
                                 const int type = static_cast<int>(h.rng() % 2);
                                 const ktAngleQuadrant q((h.rng() & 1) != 0, (h.rng() & 2) != 0);
                                 switch (h.rng() % 4) {
                                 case 0: h.doc.AddDistanceMeasure(a, b, type, nullptr, nullptr, false); break;
                                 case 1: h.doc.AddAngleMeasure(q, a, b, type, nullptr, nullptr, false); break;
                                 case 2: h.doc.AddCoordinateMeasure(a, type, nullptr, nullptr, false); break;
                                 // The second argument chooses between slope (0) and direction
                                 // (1), so the random type serves as that choice here, and the
                                 // measurement type stays 0.
                                 default: h.doc.AddDirectionMeasure(a, type, 0, nullptr, nullptr, false); break;
                                 }
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"annotate through the operations", 2, [](UndoHarness& h) {
                                 const vxItemShared a = h.RandomItem(false), b = h.RandomItem(false);
                                 if (!a || !b || a == b)
                                     return false;
                                 const int before = h.Position();
                                 const MUIObjectHandle label = MUIStringHandleFromText(u"s");
                                 if (h.rng() % 2 == 0)
                                     h.doc.AddDistanceAnnotation(a, b, label);
                                 else
                                     h.doc.AddCircleRadiusAnnotation(a, label);
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"distance constraint through the operations", 2, [](UndoHarness& h) {
                                 const vxItemShared a = h.RandomItem(true, true), b = h.RandomItem(true, true);
                                 if (!a || !b || a == b)
                                     return false;
                                 const int before = h.Position();
                                 // The distance is drawn without regard to the present one, so
                                 // this edit can move the figure a long way, and undo has to bring
                                 // the old positions back.
                                 h.doc.AddDistanceConstraint(a, b, ScalarValue(h.Uniform(1, 8)));
                                 return h.Position() != before;
                             }});
}

TEST(MeasureOperationsProperty, UndoAllAndRedoAllGiveTheRecordedFigures)
{
    standin::RunUndoProperty("UndoPropertyWithMeasureOperations", 6607u, 10, 40, AddMeasureEdits);
}

} // namespace
