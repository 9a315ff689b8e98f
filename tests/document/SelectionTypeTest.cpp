// The selection type codes: the cases that pin the codes and their order, and
// random selections against an oracle written from the table of codes by the
// selections that yield them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "KindDoubles.h"
#include "TestSeed.h"
#include "document/vxSelectionType.h"

namespace {

// The kinds by short name; "other" stands for every kind counted only in the
// total (annotations, the remaining measures and constraints).
const std::map<std::string, std::function<vxItemShared()>>& Makers()
{
    // Built on the first call and then shared. Each maker returns a new item, so naming "point"
    // twice gives two distinct points. The map iterates in sorted name order, which keeps the list
    // of kinds in the random test the same from run to run.
    static const std::map<std::string, std::function<vxItemShared()>> makers = {
        {"point", [] { return std::make_shared<vxPoint>(); }},
        {"segment", [] { return std::make_shared<vxLineSegment>(); }},
        {"vector", [] { return std::make_shared<vxVector>(); }},
        {"line", [] { return std::make_shared<PlainLineDouble>(); }},
        {"infinite", [] { return std::make_shared<vxLineInfinite>(); }},
        {"axis", [] { return std::make_shared<vxLineAxis>(); }},
        {"circle", [] { return std::make_shared<vxCircle>(); }},
        {"conic", [] { return std::make_shared<vxConic>(); }},
        {"locus", [] { return std::make_shared<vxLocus>(); }},
        {"polygon", [] { return std::make_shared<vxPolygon>(); }},
        {"function", [] { return std::make_shared<vxFunction>(); }},
        {"cartesian", [] { return std::make_shared<vxCartesianFunction>(); }},
        {"parametric", [] { return std::make_shared<vxParametricCurve>(); }},
        {"polar", [] { return std::make_shared<vxPolarFunction>(); }},
        {"arc", [] { return std::make_shared<vxArc>(); }},
        {"label", [] { return std::make_shared<vxLabel>(); }},
        {"picture", [] { return std::make_shared<vxPicture>(); }},
        {"text", [] { return std::make_shared<vxText>(); }},
        {"expression", [] { return std::make_shared<vxExpression>(); }},
        {"envelope", [] { return std::make_shared<vxEnvelope>(); }},
        {"table", [] { return std::make_shared<vxTableBox>(); }},
        {"plot", [] { return std::make_shared<vxPlotBox>(); }},
        {"distance", [] { return std::make_shared<vxDistanceMeasure>(); }},
        {"angle", [] { return std::make_shared<vxAngleMeasure>(); }},
        {"pin", [] { return std::make_shared<vxPinReactionMeasure>(); }},
        {"approximation", [] { return std::make_shared<vxCurveApproximation>(); }},
        {"ngon", [] { return std::make_shared<vxNgon>(); }},
        {"spring", [] { return std::make_shared<vxSpringDamperActuatorLinear>(); }},
        {"torsion", [] { return std::make_shared<vxSpringDamperActuatorRotational>(); }},
        {"distanceC", [] { return std::make_shared<vxDistanceConstraint>(); }},
        {"proportional", [] { return std::make_shared<vxPointProportional>(); }},
        {"coordinateC", [] { return std::make_shared<vxCoordinateConstraint>(); }},
        {"coefficientC", [] { return std::make_shared<vxVectorCoefficientConstraint>(); }},
        {"angleC", [] { return std::make_shared<vxAngleConstraint>(); }},
        {"directionC", [] { return std::make_shared<vxDirectionConstraint>(); }},
        {"incidence", [] { return std::make_shared<vxIncidence>(); }},
        {"other", [] { return std::make_shared<vxDistanceAnnotation>(); }},
        {"reaction", [] { return std::make_shared<vxReactionForceMeasure>(); }},
        {"arclength", [] { return std::make_shared<vxArcDistanceMeasure>(); }},
    };
    return makers;
}

// Classifies one new item per name, in the order given. An unknown name makes at() throw, so a
// misspelt kind fails the test instead of being left out.
vxSelectionType ClassifyNames(const std::vector<std::string>& names)
{
    // Owns the items until classification is done. The classification functions also take weak
    // handles, so items without an owner here would count as expired.
    std::vector<vxItemShared> items;
    for (const std::string& name : names)
        items.push_back(Makers().at(name)());
    vxSelectionType type;
    // Selections of one to three items go through the free functions, all others through the
    // visitor, so the tests exercise both ways in and expect the same codes from them.
    switch (items.size()) {
    case 1: FindSelectionTypeOfItem(type, items[0]); break;
    case 2: FindSelectionTypeOfPair(type, items[0], items[1]); break;
    case 3: FindSelectionTypeOfTriple(type, items[0], items[1], items[2]); break;
    // Reached by four or more items and by an empty selection. With no items the visitor is asked
    // to classify without having met anything, which must give code 1.
    default: {
        vxFindSelectionTypeVisitor visitor;
        for (const vxItemShared& item : items)
            item->Accept(visitor, item);
        // Must follow the loop, because the codes depend on totals over the whole selection.
        visitor.Classify(type);
    }
    }
    return type;
}

// Pins the exact sequence in codeOrder as well as the set in codes. The oracle further down knows
// only the set, so the sequence is fixed by these cases alone.
TEST(SelectionType, CodesAndTheirOrderForTheListedSelections)
{
    struct Case {
        std::vector<std::string> items;
        std::vector<int> order;
    };
    // A code may stand twice in an order: an axis with a line gives 30, 40, 12, 40, while its set
    // holds 12, 30 and 40 once each.
    const Case cases[] = {
        {{}, {1}},
        {{"vector"}, {30, 25, 26, 3, 7, 11}},
        {{"segment"}, {30, 25, 26, 3, 11}},
        {{"conic"}, {30, 35, 5}},
        {{"ngon"}, {35, 26, 34}},
        {{"approximation"}, {35, 25, 33}},
        {{"distance"}, {35, 37}},
        {{"distance", "angle"}, {38}},
        {{"distance", "point"}, {30}},
        {{"point", "segment"}, {30, 19, 16}},
        {{"point", "point", "segment"}, {30, 16}},
        {{"axis", "line"}, {30, 40, 12, 40}},
        {{"circle", "circle", "picture"}, {46}},
        // Beyond the listed ones: an axis alone, a locus, a label, an
        // incidence, a proportional point, four points.
        {{"axis"}, {30, 40, 39, 40}},
        {{"locus"}, {30, 6, 9}},
        {{"label"}, {46}},
        {{"incidence"}, {35, 45}},
        {{"proportional"}, {35, 42}},
        {{"point", "point", "point", "point"}, {30}},
        {{"line", "circle"}, {30, 24, 27}},
        {{"point", "point", "infinite"}, {30, 29}},
    };
    for (const Case& c : cases) {
        const vxSelectionType type = ClassifyNames(c.items);
        std::string label;
        for (const std::string& name : c.items)
            label += name + " ";
        EXPECT_EQ(type.codeOrder, c.order) << label;
        EXPECT_EQ(type.codes, std::set<int>(c.order.begin(), c.order.end())) << label;
    }
    const vxSelectionType axisLine = ClassifyNames({"axis", "line"});
    EXPECT_EQ(axisLine.codes, (std::set<int>{12, 30, 40}));
    // The answer follows the first code of the order: 30 for the axis and line counts as
    // geometric, 35 for the ngon and 1 for the empty selection do not.
    EXPECT_TRUE(axisLine.StartsWithGeometricCode());
    EXPECT_FALSE(ClassifyNames({"ngon"}).StartsWithGeometricCode());
    EXPECT_FALSE(ClassifyNames({}).StartsWithGeometricCode());
    // The result carries counts beside the codes, here taken through the function for three items.
    EXPECT_EQ(ClassifyNames({"ngon", "arc", "arc"}).ngonCount, 1);
    EXPECT_EQ(ClassifyNames({"ngon", "arc", "arc"}).arcCount, 2);
}

TEST(SelectionType, ExpiredItemsAreSkipped)
{
    auto point = std::make_shared<vxPoint>();
    // Outlives the segment, whose only owner ends with the block below, so the handle has expired
    // by the time it is classified.
    vxItemWeak gone;
    {
        auto segment = std::make_shared<vxLineSegment>();
        gone = segment;
    }
    vxSelectionType type;
    // The point counts as if selected alone, giving 30 and 2. A live segment beside it would have
    // given 30, 19 and 16.
    FindSelectionTypeOfPair(type, point, gone);
    EXPECT_EQ(type.codeOrder, (std::vector<int>{30, 2}));
    // The same result object is passed again while it still holds 30 and 2. Expecting just 1
    // checks that old codes are cleared, and that three expired items equal an empty selection.
    FindSelectionTypeOfTriple(type, gone, gone, gone);
    EXPECT_EQ(type.codeOrder, (std::vector<int>{1}));
}

// The codes of a selection by the table of codes, each code read from its
// description of the selections that yield it. Where the table and the
// numbered rules differ the rules hold: two axes give 39 and 40 but not 12.
std::set<int> Oracle(const std::vector<std::string>& names)
{
    std::map<std::string, int> c;
    for (const std::string& name : names)
        ++c[name];
    // Adds up how many selected items are of the listed kinds. The count() test is needed because
    // at() throws for a kind that is not in the selection.
    auto n = [&c](std::initializer_list<const char*> kinds) {
        int sum = 0;
        for (const char* kind : kinds)
            sum += c.count(kind) ? c.at(kind) : 0;
        return sum;
    };
    const int all = static_cast<int>(names.size());
    // The groups overlap on purpose. A vector counts in seg and in straight, so alone it yields 3,
    // 7, 11, 25, 26 and 30.
    const int point = n({"point"}), seg = n({"segment", "vector"}), axis = n({"axis"});
    const int straight = seg + n({"line", "infinite", "axis"});
    const int circle = n({"circle"}), conic = n({"conic"}), locus = n({"locus"}), polygon = n({"polygon"});
    const int function = n({"function", "cartesian", "parametric", "polar"}), arc = n({"arc"});
    // Arcs and polygons are left out of the curves, so a point with an arc does not yield 20.
    const int curve = circle + conic + locus + function;
    const int measure = n({"distance", "angle", "pin"});
    std::set<int> codes;
    auto when = [&codes](bool condition, int code) {
        if (condition)
            codes.insert(code);
    };
    const bool one = all == 1, two = all == 2, three = all == 3;
    when(all == 0, 1);
    when(one && point == 1, 2);
    // A lone axis is straight but is kept out of code 3; it yields 39 instead.
    when(one && straight == 1 && axis == 0, 3);
    when(one && circle == 1, 4);
    when(one && conic == 1, 5);
    when(one && locus == 1, 6);
    when(one && n({"vector"}) == 1, 7);
    when(one && polygon == 1, 8);
    // A locus counts as a function here, so alone it yields both 6 and 9.
    when(one && (function == 1 || locus == 1), 9);
    when(one && arc == 1, 10);
    // One segment or vector does the work of two points. Code 16 below likewise accepts a point
    // with a segment in place of three points.
    when((two && point == 2) || (one && seg == 1), 11);
    when(two && straight == 2 && axis < 2, 12);
    when(two && seg == 2, 13);
    when(two && circle == 2, 14);
    when(two && conic == 2, 15);
    when((three && point == 3) || (two && point == 1 && seg == 1) || (three && point == 2 && seg == 1), 16);
    when(three && straight == 3, 17);
    when(three && seg == 3, 18);
    when(two && point == 1 && straight == 1, 19);
    when(two && point == 1 && curve == 1, 20);
    when(two && point == 1 && circle == 1, 21);
    when(two && point == 1 && conic == 1, 22);
    when(two && point == 1 && polygon == 1, 23);
    when(two && straight == 1 && curve == 1, 24);
    // Codes 25 and 26 hold for a selection of any size made up wholly of segments, vectors and the
    // one extra kind. Without the check on all, an empty selection would pass as 0 == 0.
    when(all > 0 && seg + n({"approximation"}) == all, 25);
    when(all > 0 && seg + n({"ngon"}) == all, 26);
    when(two && straight == 1 && circle == 1, 27);
    when(two && straight == 1 && conic == 1, 28);
    // Either two straight items of which exactly one is a segment or vector, or two points with a
    // line that is neither. Two points with a segment yield 16 instead.
    when((two && straight == 2 && seg == 1) || (three && point == 2 && straight == 1 && seg == 0), 29);
    // One geometric item is enough, and measures or labels beside it do no harm: a distance with a
    // point still yields 30. A single picture, text or box rules it out, so two circles with a
    // picture fall through to 46.
    when(point + straight + curve + polygon + arc > 0 &&
             n({"picture", "text", "expression", "envelope", "table", "plot"}) == 0,
         30);
    when(one && n({"plot"}) == 1, 31);
    when(one && n({"table"}) == 1, 32);
    when(one && n({"approximation"}) == 1, 33);
    when(one && n({"ngon"}) == 1, 34);
    // Conics are not in this sum, so a lone conic yields 35 besides 5 and 30, as the listed case
    // expects. A lone label is in it and ends at 46.
    when(one && point + straight + circle + locus + polygon + function + arc +
                        n({"label", "picture", "text", "envelope", "table", "plot"}) ==
                    0,
         35);
    when(one && n({"envelope"}) == 1, 36);
    when(one && measure == 1, 37);
    // Only the distance, angle and pin kinds count as measures here. Two or more of them with
    // nothing else yield 38, a single one 37.
    when(all > 1 && measure == all, 38);
    // Code 39 needs the axes to be the whole selection, one or two of them; 40 needs just one axis
    // among any items.
    when((one && axis == 1) || (two && axis == 2), 39);
    when(axis > 0, 40);
    when(one && n({"spring", "torsion"}) == 1, 41);
    when(one && n({"distanceC", "proportional"}) == 1, 42);
    when(one && n({"coordinateC", "coefficientC"}) == 1, 43);
    when(one && n({"angleC", "directionC"}) == 1, 44);
    when(one && n({"incidence"}) == 1, 45);
    // Has to stay last: it applies when no earlier rule has added a code.
    when(all > 0 && codes.empty(), 46);
    return codes;
}

TEST(SelectionType, RandomSelectionsAgreeWithTheTableOfCodes)
{
    const unsigned seed = TestSeed(53102u);
    // Printed on every run, so that a failure can be traced back to the sequence of selections
    // that caused it.
    std::printf("SelectionType.RandomSelectionsAgreeWithTheTableOfCodes seed %u\n", seed);
    std::mt19937 rng(seed);
    std::vector<std::string> kinds;
    for (const auto& [name, make] : Makers())
        kinds.push_back(name);
    // The geometric kinds come up more often so that pairs and triples of
    // them are well covered.
    const std::vector<std::string> geometric = {"point", "segment", "vector", "line", "infinite", "axis",
                                                "circle", "conic", "locus", "function", "polygon", "arc"};
    for (int round = 0; round < 4000; ++round) {
        // Sizes from 0 to 4 reach every branch of ClassifyNames, including both uses of its
        // default branch.
        std::vector<std::string> names(std::uniform_int_distribution<int>(0, 4)(rng));
        for (std::string& name : names) {
            // Half of the draws come from the 12 geometric kinds and half from all 39. A point
            // thus has a chance of about 1/24 + 1/78, or 5 percent, a spring only 1/78.
            const auto& pool = rng() % 2 ? geometric : kinds;
            name = pool[rng() % pool.size()];
        }
        const vxSelectionType type = ClassifyNames(names);
        // Taken before the shuffle, so the messages of the last two checks also show the selection
        // as first drawn.
        std::string label;
        for (const std::string& name : names)
            label += name + " ";
        ASSERT_EQ(type.codes, Oracle(names)) << label;
        // Compared as sets because the order may repeat a code, as 40 does for an axis.
        ASSERT_EQ(std::set<int>(type.codeOrder.begin(), type.codeOrder.end()), type.codes) << label;
        // Neither the codes nor their sequence may depend on the order in which items were
        // selected. The shuffle draws from the same generator, so it also influences the
        // selections of later rounds.
        std::shuffle(names.begin(), names.end(), rng);
        const vxSelectionType shuffled = ClassifyNames(names);
        ASSERT_EQ(shuffled.codes, type.codes) << label;
        ASSERT_EQ(shuffled.codeOrder, type.codeOrder) << label;
    }
}

} // namespace
