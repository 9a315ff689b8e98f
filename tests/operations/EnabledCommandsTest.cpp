// The enabled-command mask: the bits for the selections the commands need,
// cleared where the figure already holds what a command would add, computed
// once per selection change; and, over random figures and selections, the
// mask against what each command's operation does on a copy of the figure.
#include <gtest/gtest.h>

#include <bitset>
#include <functional>

#include "DocOpsTestSupport.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using standin::SelectOnly;

// ORs one shifted bit per listed position, so Bits({2, 6}) is 4 | 64 = 68 and a repeated position
// changes nothing. Positions have to lie in 0 to 63, as a shift by 64 or more is undefined.
std::uint64_t Bits(std::initializer_list<int> bits)
{
    // The shifted one is 64 bits wide as well; a plain int 1 could not reach positions such as 42
    // or 53 used below.
    std::uint64_t mask = 0;
    for (int bit : bits)
        mask |= std::uint64_t{1} << bit;
    return mask;
}

// Bits expected whatever is selected. The empty-selection test compares the mask with this set
// exactly, apart from bit 46; the other tests only require that these bits are among those set.
const std::uint64_t kAlways = Bits({2, 6, 25, 30, 31, 33, 35, 42, 44, 51, 53});
// Kept out of kAlways because bit 46 depends on what the engine can build from the figure, not on
// the selection alone.
const std::uint64_t kPolygon = Bits({46});

bool Has(std::uint64_t mask, int bit) { return ((mask >> bit) & 1) != 0; }

vxValue Int(int n) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(n)), 0); }

// Points A (0, 0), B (4, 0), C (0, 3), D (5, 5); segments AB, AC, BD; the
// circle about A through B.
struct Figure {
    // Declared before the item handles, so it is destroyed after them: members go in reverse order
    // of declaration.
    vxDoc doc;
    vxItemShared a, b, c, d, ab, ac, bd, circle;
    Figure()
    {
        // Points come first because the segments and the circle are built from them. The add call
        // gives a weak handle; lock() turns it into a shared one that the fixture holds for its
        // lifetime.
        a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
        b = doc.AddPointAtPosition(s_point(4, 0), 0).lock();
        c = doc.AddPointAtPosition(s_point(0, 3), 0).lock();
        d = doc.AddPointAtPosition(s_point(5, 5), 0).lock();
        ab = standin::AddSegmentItem(doc, a, b);
        ac = standin::AddSegmentItem(doc, a, c);
        bd = standin::AddSegmentItem(doc, b, d);
        // The radius is 4. C is 3 from the centre and D about 7.07, so neither lies on the circle.
        // The line BD passes 20/√26, about 3.92, from the centre, so it cuts the circle without
        // touching it.
        circle = ops::AddCircle(doc, a, b);
    }
    // Whatever a test adds to the figure has to be added before this call if the returned mask is
    // to reflect it, since the mask is kept until the next selection change.
    std::uint64_t Select(std::initializer_list<vxItemShared> items)
    {
        SelectOnly(doc, items);
        return doc.GetEnabledCommands();
    }
};

} // namespace

TEST(EnabledCommands, AnEmptySelectionGivesTheAlwaysBitsAndThePolygonBitOnlyWithAPolygon)
{
    Figure f;
    f.doc.ClearSelection();
    // Marks the kept mask as out of date; the read that follows computes it again and clears the
    // stale flag, which the last expectation checks.
    f.doc.SelectionChanged();
    const std::uint64_t mask = f.doc.GetEnabledCommands();
    // Bit 46 is masked out so that the remaining 63 bits can be compared for equality, which
    // catches an extra bit as well as a missing one.
    EXPECT_EQ(mask & ~kPolygon, kAlways) << std::bitset<64>(mask);
    FigureEngine& engine = *f.doc.GetFigureEngine();
    // One accepted argument out of 0, 1 and 2 is enough for the bit to be expected, so the
    // expectation follows the engine instead of assuming an answer for this figure.
    const bool polygon = engine.CanMakePolygon(0) || engine.CanMakePolygon(1) || engine.CanMakePolygon(2);
    EXPECT_EQ(Has(mask, 46), polygon);
    EXPECT_FALSE(f.doc.IsCommandStateStale());
}

TEST(EnabledCommands, TheMaskIsComputedOncePerSelectionChange)
{
    Figure f;
    const std::uint64_t circle = f.Select({f.circle});
    EXPECT_TRUE(Has(circle, 7) && Has(circle, 8) && Has(circle, 9));
    // A radius measured without a selection change leaves the mask as it was.
    ASSERT_FALSE(f.doc.AddCircleRadiusMeasure(f.circle, 0, nullptr, nullptr, false).expired());
    EXPECT_FALSE(f.doc.IsCommandStateStale());
    // A recomputation here would show, because the measure just added clears 7, 8 and 9, as the
    // second half of the test proves.
    EXPECT_EQ(f.doc.GetEnabledCommands(), circle);
    f.doc.SelectionChanged();
    EXPECT_TRUE(f.doc.IsCommandStateStale());
    const std::uint64_t again = f.doc.GetEnabledCommands();
    EXPECT_FALSE(f.doc.IsCommandStateStale());
    // The same circle after its radius was measured: 7, 8 and 9 stay clear.
    EXPECT_FALSE(Has(again, 7) || Has(again, 8) || Has(again, 9));
}

TEST(EnabledCommands, SelectionFixtures)
{
    // run prepares a fresh figure, selects in it and returns the mask. set and clear name only the
    // bits a case is about; a bit in neither list, and outside the common checks after the loops,
    // is not examined.
    struct Case {
        const char* what;
        std::function<std::uint64_t(Figure&)> run;
        std::vector<int> set, clear;
    };
    const ktAngleQuadrant quadrants[4] = {{false, false}, {true, false}, {false, true}, {true, true}};
    const Case cases[] = {
        {"one segment", [](Figure& f) { return f.Select({f.ab}); }, {10, 15, 16, 17, 18, 34, 41, 47, 48, 52}, {11, 0, 1}},
        {"one marked segment",
         [](Figure& f) {
             // Annotated before selecting, so the mask is computed with the mark already present.
             f.doc.AddCongruenceAnnotation(f.ab);
             return f.Select({f.ab});
         },
         {34, 41}, {10, 11}},
        {"two segments", [](Figure& f) { return f.Select({f.ab, f.bd}); }, {0, 1, 3, 4, 10, 11, 19, 37, 38, 40}, {}},
        {"two segments with all four angles",
         [&](Figure& f) {
             // All four quadrants are measured because one that is still free would leave an angle
             // that could be added. Bit 1 stays set even then.
             for (const ktAngleQuadrant& q : quadrants)
                 f.doc.AddAngleMeasure(q, f.ab, f.bd, 0, nullptr, nullptr, false);
             return f.Select({f.ab, f.bd});
         },
         {1}, {0, 3, 4}},
        {"a point", [](Figure& f) { return f.Select({f.d}); }, {12, 13, 14, 32}, {7, 34}},
        {"a point with a coordinate constraint",
         [](Figure& f) {
             // The constrained value (5, 5) is where D already stands, so the constraint asks for
             // no movement.
             f.doc.AddCoordinateConstraint(f.d, vxValue::ConstructExpression(
                                                   SymExpression(SymPoint(SymScalar::ConstructInt(5), SymScalar::ConstructInt(5))), 0));
             return f.Select({f.d});
         },
         {32}, {12, 13, 14}},
        {"two points", [](Figure& f) { return f.Select({f.c, f.d}); }, {19, 20, 21, 34, 41}, {36, 43}},
        {"two points with a distance", [](Figure& f) {
             // C and D start √29, about 5.39, apart, so the value 6 is not the drawn distance;
             // what clears 19, 20 and 21 is that the pair now has a distance, not the number.
             f.doc.AddDistanceConstraint(f.c, f.d, Int(6));
             return f.Select({f.c, f.d});
         }, {34, 41}, {19, 20, 21}},
        {"a point and a segment", [](Figure& f) { return f.Select({f.d, f.ac}); }, {19, 21, 27, 36, 43}, {34}},
        {"a circle and a segment", [](Figure& f) { return f.Select({f.circle, f.bd}); }, {28, 49}, {27}},
        // The engine never puts a centre on its own circle.
        {"a circle and its centre", [](Figure& f) { return f.Select({f.a, f.circle}); }, {}, {27}},
        {"a circle and a point off it", [](Figure& f) { return f.Select({f.d, f.circle}); }, {27}, {}},
        // Nor does a circle touch a line through its centre.
        {"a circle and a segment from its centre", [](Figure& f) { return f.Select({f.circle, f.ac}); }, {}, {49}},
        {"a circle and a line its centre is on",
         [](Figure& f) {
             const vxItemShared line = f.doc.AddLineInfinite(s_line(s_vector(1, 1), -3), {}).lock();
             // A non-fatal check, because ASSERT_ macros return without a value and this lambda
             // has to return a mask.
             EXPECT_FALSE(f.doc.AddIncidence(f.a, line).expired());
             return f.Select({line, f.circle});
         },
         {}, {49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own figure, so constraints and measures added by one case cannot
        // clear bits in the next.
        Figure f;
        const std::uint64_t mask = c.run(f);
        for (int bit : c.set)
            EXPECT_TRUE(Has(mask, bit)) << "bit " << bit << " of " << std::bitset<64>(mask);
        // The guard keeps Has from shifting by 64 or more. The loop over set has no such guard, so
        // its entries must stay below 64.
        for (int bit : c.clear)
            if (bit < 64)
                EXPECT_FALSE(Has(mask, bit)) << "bit " << bit << " of " << std::bitset<64>(mask);
        EXPECT_EQ(mask & kAlways, kAlways);
        // Bits 57 to 63 must be zero: the highest command bit that may appear is 56.
        EXPECT_EQ(mask >> 57, 0u);
        EXPECT_FALSE(Has(mask, 26) || Has(mask, 29));
    }
}

// A point on a line L whose one intersection with a line M is in the figure
// cannot lie on M as well; a circle that meets L in fewer existing points can
// still take it.
TEST(EnabledCommands, AnIncidenceBlockedByAnExistingIntersectionIsNotOffered)
{
    Figure f;
    // L = AB, M = AC: they meet in A, which is in the figure. D lies on L.
    const vxItemShared p = f.doc.AddPointAtPosition(s_point(2, 0), 0).lock();
    ASSERT_FALSE(f.doc.AddIncidence(p, f.ab).expired());
    // p is held on AB at (2, 0), and AB and AC share only A. To lie on AC too, p would have to
    // coincide with A, a point the figure already has.
    EXPECT_TRUE(f.doc.IsIncidenceBlocked(p->GetEngineObject(), f.ac->GetEngineObject()));
    EXPECT_FALSE(Has(f.Select({p, f.ac}), 27));
    const vxItemShared far = f.doc.AddPointAtPosition(s_point(9, 9), 0).lock();
    // Centred at (9, 9) through D (5, 5), so the radius is 4√2, about 5.66, while AB's line is 9
    // away. The circle does not reach that line as drawn, yet the incidence is still offered.
    const vxItemShared other = ops::AddCircle(f.doc, far, f.d);
    EXPECT_FALSE(f.doc.IsIncidenceBlocked(p->GetEngineObject(), other->GetEngineObject()));
    EXPECT_TRUE(Has(f.Select({p, other}), 27));
}

TEST(EnabledCommands, ThreeStraightObjectsWithAnAngleConstraintGetNoParallelConstraint)
{
    Figure f;
    // The starting state: bit 38 is set for these same three segments, so its absence at the end
    // can be put down to the angle constraint.
    EXPECT_TRUE(Has(f.Select({f.ab, f.ac, f.bd}), 38));
    bool ok = false;
    {
        vxDocUndo undo(&f.doc, "Add Angle Constraint");
        // Goes to the engine directly and reports success through ok. Only the pair AB and BD is
        // constrained, which shows that one such pair among the three selected objects is enough
        // to clear the bit.
        f.doc.GetFigureEngine()->AddAngle(f.ab->GetEngineObject(), f.bd->GetEngineObject(), SymScalar::ConstructInt(1), ok);
        undo.Commit();
    }
    // Fatal, because without the constraint in place the last expectation would test nothing.
    ASSERT_TRUE(ok);
    EXPECT_FALSE(Has(f.Select({f.ab, f.ac, f.bd}), 38));
}

// ---- against the operations ----

namespace {

// A random figure rebuilt the same from its seed: points, segments, a circle
// and some measurements and annotations already made, so that the searches
// for equivalent items have something to find.
struct RandomFigure {
    vxDoc doc;
    // Points take indices 0 to 3, the three segments 4 to 6, the vector 7 and the circle 8.
    // WouldAdd finds the matching items in a copy by these indices, so the order must be the same
    // for every figure built.
    std::vector<vxItemShared> selectable;
    explicit RandomFigure(unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> coordinate(-6, 6);
        std::vector<vxItemShared> points;
        // The 0.5 * i offset puts points 0 and 2 at whole y values and points 1 and 3 at half
        // ones. Points joined by a segment, and points 0 and 3 that define the circle, therefore
        // never coincide.
        for (int i = 0; i < 4; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(coordinate(rng), coordinate(rng) + 0.5 * i), 0).lock());
        std::vector<vxItemShared> segments;
        // An open chain 0-1, 1-2, 2-3; the index never wraps, since i stops at 2.
        for (int i = 0; i < 3; ++i)
            segments.push_back(standin::AddSegmentItem(doc, points[i], points[(i + 1) % 4]));
        const vxItemShared circle = ops::AddCircle(doc, points[0], points[3]);
        vxItemShared vector;
        {
            vxDocUndo undo(&doc, "Add Vector");
            vector = doc.AddItem(MakeVector(doc.GetFigureEngine()->AddVector(points[3]->GetEngineObject(),
                                                                            points[1]->GetEngineObject())));
            undo.Commit();
        }
        segments.push_back(vector);
        selectable = points;
        selectable.insert(selectable.end(), segments.begin(), segments.end());
        selectable.push_back(circle);
        // Some items the figure already holds.
        for (int i = 0; i < 3; ++i) {
            // x and y may be the same item or of a kind the chosen operation does not take. The
            // results are ignored: these calls only vary what the figure holds.
            const vxItemShared x = selectable[rng() % selectable.size()], y = selectable[rng() % selectable.size()];
            switch (rng() % 5) {
            case 0: doc.AddDistanceMeasure(x, y, 0, nullptr, nullptr, false); break;
            case 1: doc.AddCoordinateMeasure(x, 0, nullptr, nullptr, false); break;
            case 2: doc.AddCircleRadiusMeasure(x, 0, nullptr, nullptr, false); break;
            case 3: doc.AddDirectionMeasure(x, 1, 0, nullptr, nullptr, false); break;
            default: doc.AddAngleMeasure(ktAngleQuadrant(true, true), x, y, 0, nullptr, nullptr, false);
            }
        }
    }
    // Counts the document's items, so that WouldAdd can compare the figure before and after an
    // operation.
    int Items() { return static_cast<int>(doc.GetItemSet()->priority.Items().size()); }
};

using Items = std::vector<vxItemShared>;
// The operation of a command on the selected items; it adds or it does not.
using Operation = std::function<vxItemWeak(vxDoc&, const Items&)>;

MUIObjectHandle Symbol() { return MUIStringHandleEmpty(); }
const ktAngleQuadrant kQuadrants[4] = {{false, false}, {true, false}, {false, true}, {true, true}};

// Whether some form of the operation (each quadrant for angles) adds a new
// item to a fresh copy of the figure with the same selection, without
// leaving the figure over-constrained.
bool WouldAdd(unsigned seed, const std::vector<int>& picked, const std::vector<Operation>& forms)
{
    // The first form that adds something settles the answer; an empty list of forms gives false.
    for (const Operation& form : forms) {
        // Rebuilt for each form, so nothing a rejected form did to the figure can influence the
        // next one, and the figure whose mask is being tested is never touched.
        RandomFigure copy(seed);
        Items selection;
        for (int index : picked)
            selection.push_back(copy.selectable[static_cast<std::size_t>(index)]);
        // Switched on before the operation runs, so that the report taken after it covers the
        // constraint being tried.
        copy.doc.SetConstraintReportConsumer(true);
        const int before = copy.Items();
        const vxItemShared made = form(copy.doc, selection).lock();
        const auto report = copy.doc.TakeConstraintAddedReport();
        // A returned item is not enough, since it could be one the figure already held: the count
        // must grow too. A report means the addition is counted as refused.
        if (made && copy.Items() > before && !report)
            return true;
    }
    return false;
}

// Makes four forms from one callable, so a command counts as able to add while at least one
// quadrant is free. f is captured by copy because the forms outlive this call.
template <class F>
std::vector<Operation> EachQuadrant(F f)
{
    std::vector<Operation> forms;
    for (const ktAngleQuadrant& q : kQuadrants)
        forms.push_back([f, q](vxDoc& d, const Items& s) { return f(d, s, q); });
    return forms;
}

// One row of the comparison. A command whose bit has no row here is not checked against an
// operation.
struct Command {
    int bit;
    std::size_t count;  // selected items the operation takes
    std::vector<Operation> forms;
    // Compared only where a point is among the selected items: the
    // operation also relates two lines or a line and a circle, which the
    // command is not offered for.
    bool withPoint = false;
};

std::vector<Command> Commands()
{
    // one and two adapt a callable on items to the common signature by reading s[0], or s[0] and
    // s[1]. No size check is made here, so the count in each row must match the adapter used; the
    // test skips rows whose count differs from the selection's.
    auto one = [](auto f) { return std::vector<Operation>{[f](vxDoc& d, const Items& s) { return f(d, s[0]); }}; };
    auto two = [](auto f) {
        return std::vector<Operation>{[f](vxDoc& d, const Items& s) { return f(d, s[0], s[1]); }};
    };
    return {
        {0, 2, EachQuadrant([](vxDoc& d, const Items& s, const ktAngleQuadrant& q) {
             return d.AddAngleAnnotation(q, s[0], s[1], Symbol());
         })},
        {4, 2, EachQuadrant([](vxDoc& d, const Items& s, const ktAngleQuadrant& q) {
             return d.AddAngleMeasure(q, s[0], s[1], 0, nullptr, nullptr, false);
         })},
        {5, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddAreaMeasure(x, 0, nullptr, nullptr, false); })},
        {7, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCircleRadiusAnnotation(x, Symbol()); })},
        {9, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCircleRadiusMeasure(x, 0, nullptr, nullptr, false); })},
        {12, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCoordinateAnnotation(x, Symbol()); })},
        {14, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCoordinateMeasure(x, 0, nullptr, nullptr, false); })},
        {16, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddDirectionAnnotation(x, 1, Symbol()); })},
        {18, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddDirectionMeasure(x, 1, 0, nullptr, nullptr, false); })},
        {19, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) {
             return d.AddDistanceAnnotation(x, y, Symbol());
         })},
        {28, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) { return d.AddIntersection(x, y); })},
        {34, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) { return d.AddMidpoint(x, y); })},
        {37, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddParallelAnnotation(x); })},
        {39, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddPerimeterMeasure(x, 0, nullptr, nullptr, false); })},
        {41, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) {
             return d.AddPerpendicularBisector(x, y);
         })},
        {8, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCircleRadiusConstraint(x, Int(3)); })},
        {10, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCongruenceAnnotation(x); })},
        {13, 1, one([](vxDoc& d, const vxItemShared& x) {
             // Fixed values serve for every constraint row, as the mask tells only whether a
             // command is offered, not for which value.
             return d.AddCoordinateConstraint(x, vxValue::ConstructExpression(
                                                     SymExpression(SymPoint(SymScalar::ConstructInt(1), SymScalar::ConstructInt(2))), 0));
         })},
        {17, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddDirectionConstraint(x, 1, Int(1)); })},
        {20, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) { return d.AddDistanceConstraint(x, y, Int(3)); })},
        {21, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) {
             return d.AddDistanceMeasure(x, y, 0, nullptr, nullptr, false);
         }), true},
        {27, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) { return d.AddIncidence(x, y); }), true},
        {40, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) {
             return d.AddPerpendicularConstraint(x, y);
         })},
        {49, 2, two([](vxDoc& d, const vxItemShared& x, const vxItemShared& y) { return d.AddTangency(x, y, vxItemWeak()); })},
        {55, 1, one([](vxDoc& d, const vxItemShared& x) {
             return d.AddCoefficientConstraint(x, vxValue::ConstructExpression(
                                                      SymExpression(SymVector(SymScalar::ConstructInt(1), SymScalar::ConstructInt(2))), 0));
         })},
        // (Bit 54 is offered for vectors only, while its operation annotates
        // any straight object: not compared here.)
        {56, 1, one([](vxDoc& d, const vxItemShared& x) { return d.AddCoefficientMeasure(x, 0, nullptr, nullptr, false); })},
    };
}

} // namespace

TEST(EnabledCommandsProperty, TheMaskSetsACommandsBitExactlyWhenItsOperationWouldAddAnItem)
{
    const unsigned seed = TestSeed(5802);
    // Printed at the start so that a failing run can be repeated with the same figures and
    // selections.
    std::printf("TheMaskSetsACommandsBitExactlyWhenItsOperationWouldAddAnItem seed %u\n", seed);
    std::mt19937 rng(seed);
    const std::vector<Command> commands = Commands();
    for (int trial = 0; trial < 40; ++trial) {
        // Drawn once per trial and handed both to the figure under test and to every copy, which
        // is what makes the two comparable.
        const unsigned figureSeed = rng();
        RandomFigure f(figureSeed);
        const std::size_t count = 1 + rng() % 2;
        std::vector<int> picked;
        // Draws again on a duplicate, so a pair is always two different items. It ends because at
        // most two of nine items are needed. The order of drawing is kept, so a circle may come
        // before a point or after it.
        while (picked.size() < count) {
            const int index = static_cast<int>(rng() % f.selectable.size());
            if (std::find(picked.begin(), picked.end(), index) == picked.end())
                picked.push_back(index);
        }
        SCOPED_TRACE("figure seed " + std::to_string(figureSeed) + " picked " + std::to_string(picked[0]) +
                     (count > 1 ? " " + std::to_string(picked[1]) : ""));
        Items selection;
        for (int index : picked)
            selection.push_back(f.selectable[static_cast<std::size_t>(index)]);
        f.doc.SetItemsSelected(vxItemWeakList(selection.begin(), selection.end()), true, true);
        // Needed so that the next read computes the mask for this selection.
        f.doc.SelectionChanged();
        const std::uint64_t mask = f.doc.GetEnabledCommands();
        const bool point = std::any_of(selection.begin(), selection.end(), [](const vxItemShared& item) {
            return item->GetEngineObject()->GetTypeId() == GType::Point;
        });
        for (const Command& command : commands) {
            // With two segments picked, for example, the rows for 21 and 27 are skipped for want
            // of a point, while the row for 40 is compared.
            if (command.count != count || (command.withPoint && !point))
                continue;
            // Equality checks both directions: a bit set for an operation that adds nothing fails,
            // and so does a clear bit for one that would add.
            EXPECT_EQ(Has(mask, command.bit), WouldAdd(figureSeed, picked, command.forms))
                << "bit " << command.bit << " for " << standin::NameOf(selection[0])
                << (count > 1 ? " and " + standin::NameOf(selection[1]) : "");
        }
        EXPECT_EQ(mask & kAlways, kAlways);
    }
}
