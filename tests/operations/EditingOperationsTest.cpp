// The editing operations' common pattern (one step under the label, one
// re-solve per outermost hold, the conflict report taken once, nothing
// recorded for expired items, nested operations undone together), showing,
// hiding and pinning, and adding points, segments and infinite lines.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "DocOpsTestSupport.h"
#include "operations/vxDocConstraintAddition.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxDocItemRemover.h"
#include "numeric/s_line.h"

namespace {

using ops::History;
using standin::Add;
using standin::LastStepName;

// A rigid triangle ABC and D held by its distances to A and B: one more
// distance from D over-constrains the figure.
struct RigidFigure {
    // Declared before the items, so it is destroyed after them.
    vxDoc doc;
    vxItemShared a, b, c, d;
    // Places the four points and ties them with five distances. Eight coordinates less three rigid
    // motions leave five, so nothing but the position of the whole figure stays free.
    RigidFigure()
    {
        a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4), c = ops::AddPoint(doc, 5, 1);
        d = ops::AddPoint(doc, 2, 6);
        for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, a}, {d, a}, {d, b}})
            ops::AddDistance(doc, p, q);
    }
    // An addition as the constraint operations make it.
    vxItemWeak AddDistanceConstraint(const vxItemShared& p, const vxItemShared& q, int value)
    {
        // Opens the step and counts as one level of addition until it goes out of scope at the
        // return, so the callers look at depth, report and history after the call.
        vxDocConstraintAddition addition(&doc, "Add Distance Constraint");
        const SCGObject edge = doc.AddDistance(p->GetEngineObject(), q->GetEngineObject(), SymScalar::ConstructInt(value));
        // Without an engine edge there is no item to name, so the caller gets an expired
        // reference.
        if (edge.Get() == nullptr)
            return vxItemWeak();
        const vxItemShared item = doc.AddItem(std::make_shared<vxDistanceConstraint>(edge, p, q));
        // Names the item that a conflict report would carry; the first test below finds it again
        // in the report.
        addition.CommitAddedItem(item);
        return item;
    }
};

// Follows a conflict from the addition through taking the report and removing the item to the
// release of the report, and checks at each stage that the history has not grown too early.
TEST(EditingPattern, TheConflictResolutionTakesTheReportOnceAndItsReleaseEndsTheStep)
{
    RigidFigure f;
    // Announces that somebody will collect the report. The next test leaves this out and finds no
    // report and no open step.
    f.doc.SetConstraintReportConsumer(true);
    const int entries = History(f.doc).GetCount();
    // C at (5, 1) and D at (2, 6) are about 5.8 apart in a figure that cannot change shape, so 90
    // cannot be met.
    const vxItemWeak added = f.AddDistanceConstraint(f.d, f.c, 90);
    ASSERT_FALSE(added.expired());
    // The step stays open while the report is out: what the conflict
    // resolution does joins it.
    EXPECT_EQ(f.doc.GetUndoDepth(), 1);
    std::shared_ptr<vxDocConstraintAddedReport> report = f.doc.TakeConstraintAddedReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->item.lock(), added.lock());
    // Taking hands the report over, so a second call finds nothing.
    EXPECT_FALSE(f.doc.TakeConstraintAddedReport());
    {
        // A step inside the one still open: its commit adds no entry of its own, as the unchanged
        // count below shows.
        vxDocUndo undo(&f.doc, "Remove Items");
        f.doc.GetItemRemover()->RemoveItemAndObject(added.lock(), true);
        undo.Commit();
    }
    EXPECT_EQ(History(f.doc).GetCount(), entries);
    // This was the reference that kept the step open. Dropping it closes the step, and the
    // addition and the removal become a single entry under the label of the addition.
    report.reset();
    EXPECT_EQ(f.doc.GetUndoDepth(), 0);
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Distance Constraint");
}

TEST(EditingPattern, WithoutAConsumerTheOverConstrainingStepClosesAndLaterStepsAreRecorded)
{
    RigidFigure f;
    const int entries = History(f.doc).GetCount();
    ASSERT_FALSE(f.AddDistanceConstraint(f.d, f.c, 90).expired());
    EXPECT_EQ(f.doc.GetUndoDepth(), 0);
    EXPECT_FALSE(f.doc.TakeConstraintAddedReport());
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    // A further edit as a probe: had the step before stayed open, pinning would have disappeared
    // into it instead of adding an entry.
    ASSERT_TRUE(f.doc.ToggleItemPinned(f.a));
    EXPECT_EQ(History(f.doc).GetCount(), entries + 2);
    EXPECT_EQ(LastStepName(f.doc), "Pin item");
}

TEST(EditingPattern, AConsistentAdditionLeavesNoReportAndNestedAdditionsOneStep)
{
    RigidFigure f;
    f.doc.SetConstraintReportConsumer(true);
    // A point without distances, at (7, 7) and so about 9.9 from A; it can move a little to meet
    // the 10 asked for below.
    const vxItemShared e = ops::AddPoint(f.doc, 7, 7);
    const int entries = History(f.doc).GetCount();
    {
        vxDocConstraintAddition outer(&f.doc, "Add Distance Constraint");
        ASSERT_FALSE(f.AddDistanceConstraint(e, f.a, 10).expired());
        // The addition inside the helper has ended and the outer one is still open, hence one
        // level and not two or none.
        EXPECT_EQ(f.doc.GetConstraintAdditionDepth(), 1);
        // The outer addition has no item of its own to report, and an empty reference must be
        // accepted.
        outer.CommitAddedItem(vxItemWeak());
    }
    EXPECT_EQ(f.doc.GetConstraintAdditionDepth(), 0);
    EXPECT_FALSE(f.doc.TakeConstraintAddedReport());
    EXPECT_EQ(f.doc.GetUndoDepth(), 0);
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
}

TEST(EditingPattern, OneHoldRoundTwoOperationsSolvesOnce)
{
    vxDoc doc;
    // Taken as a starting value, so that the test does not depend on solves done while the
    // document was set up.
    const int solves = doc.GetNumericUpdateCount();
    {
        vxDocResolveConstraints hold(&doc);
        ASSERT_FALSE(doc.AddLineInfinite(s_line(s_vector(1, 0), -2), {}).expired());
        ASSERT_FALSE(doc.AddPointAtPosition(s_point(1, 1), 0).expired());
        // Both additions are complete, yet no solve has run: while the outer hold lasts, it is put
        // off.
        EXPECT_EQ(doc.GetNumericUpdateCount(), solves);
    }
    EXPECT_EQ(doc.GetNumericUpdateCount(), solves + 1);
    EXPECT_EQ(History(doc).GetCount(), 3);  // the starting state and two steps
}

TEST(EditingPattern, ExpiredOrUnfitArgumentsRecordNothing)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0);
    const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(0, 1), 1), {}).lock();
    const std::string dump = CanonicalDump(doc);
    const int entries = History(doc).GetCount();
    vxItemWeak expired;
    {
        // The item shares the engine object of a live point but dies at the end of the block. What
        // is refused below is therefore the missing item and not a missing object.
        auto gone = std::make_shared<vxPoint>(a->GetEngineObject());
        expired = gone;
    }
    EXPECT_FALSE(doc.SetItemHidden(expired, true));
    EXPECT_FALSE(doc.ToggleItemPinned(expired));
    // No object at all, then a line where a point is wanted, then a point where a segment is
    // wanted: the kind of the object is checked before anything is recorded.
    EXPECT_TRUE(doc.AddPointItem(SCGObject()).expired());
    EXPECT_TRUE(doc.AddPointItem(line->GetEngineObject()).expired());
    EXPECT_TRUE(doc.AddLineSegmentItem(a->GetEngineObject(), {}).expired());
    // An infinite constant, and below it a coordinate that is not a number: neither may reach the
    // figure.
    EXPECT_TRUE(doc.AddLineInfinite(s_line(s_vector(1, 0), SCReal::ConstructFromKind(SCReal::PlusInfinity)), {})
                    .expired());
    EXPECT_TRUE(doc.AddPointAtPosition(s_point(std::nan(""), 0), 0).expired());
    // The count shows that no empty step was left behind, the dump that nothing changed without a
    // step either.
    EXPECT_EQ(History(doc).GetCount(), entries);
    EXPECT_EQ(CanonicalDump(doc), dump);
}

TEST(EditingPattern, OperationsInsideAnotherAreUndoneTogetherUnderItsLabel)
{
    vxDoc doc;
    ops::AddPoint(doc, 5, 5);
    const std::string before = CanonicalDump(doc);
    vxItemWeak point;
    {
        // The operations inside have labels of their own, but the outermost step decides what the
        // history shows. The hold is declared after it and so ends first, which lets the solve
        // fall inside the step.
        vxDocUndo outer(&doc, "Add Midpoint");
        vxDocResolveConstraints hold(&doc);
        point = doc.AddPointAtPosition(s_point(1, 2), 0);
        doc.AddLineInfinite(s_line(s_vector(1, 1), 0), {});
        outer.Commit();
    }
    // The point came with its label, both inside the outer step.
    ASSERT_FALSE(point.expired());
    EXPECT_FALSE(doc.FindLabelForPoint(point).expired());
    EXPECT_EQ(LastStepName(doc), "Add Midpoint");
    const std::string after = CanonicalDump(doc);
    // One undo must remove the point, its label and the line together and leave the point at (5,
    // 5).
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), before);
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(CanonicalDump(doc), after);
}

TEST(ShowingAndHiding, HidingTwiceIsOneStepAndPinningTwoSteps)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0);
    const int entries = History(doc).GetCount();
    EXPECT_TRUE(doc.SetItemHidden(a, true));
    // The item is hidden already, so the call changes nothing, says so and records nothing.
    EXPECT_FALSE(doc.SetItemHidden(a, true));
    EXPECT_EQ(History(doc).GetCount(), entries + 1);
    EXPECT_EQ(LastStepName(doc), "Hide Item");
    EXPECT_FALSE(a->GetDisplayProperties().GetVisible(a->GetDisplayKind()));

    struct Case {
        bool pinnedAfter;
        const char* step;
    };
    // The order matters: the second toggle starts from the pinned state that the first one left.
    for (const Case& c : {Case{true, "Pin item"}, Case{false, "Unpin item"}}) {
        EXPECT_TRUE(doc.ToggleItemPinned(a));
        EXPECT_EQ(a->GetDisplayProperties().GetPinned(a->GetDisplayKind()), c.pinnedAfter);
        EXPECT_EQ(LastStepName(doc), c.step);
    }
    // One entry for hiding and two for pinning and unpinning; the second attempt to hide adds
    // none.
    EXPECT_EQ(History(doc).GetCount(), entries + 3);
}

TEST(ShowingAndHiding, HiddenItemsAreCountedAndShownButNeverAxes)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 1, 0), c = ops::AddPoint(doc, 2, 0);
    const auto axis = standin::AddMade(
        doc, "Add Axis",
        MakeAxis(doc.GetFigureEngine()->AddLine(SymScalar::ConstructInt(0), SymScalar::ConstructInt(1),
                                                         SymScalar::ConstructInt(0)),
                          0));
    EXPECT_EQ(doc.CountHiddenItems(), 0);
    const int entries = History(doc).GetCount();
    // With nothing hidden there is nothing to show: the call reports false and leaves no empty
    // step.
    EXPECT_FALSE(doc.ShowHiddenItems());
    EXPECT_EQ(History(doc).GetCount(), entries);

    // The axis is converted so that the braced list has a single element type. Three items are
    // hidden, but the count below is 2 because the axis is left out.
    for (const vxItemShared& item : {a, c, vxItemShared(axis)})
        ops::SetItemHidden(doc, item, true);
    EXPECT_EQ(doc.CountHiddenItems(), 2);
    EXPECT_TRUE(doc.ShowHiddenItems());
    EXPECT_EQ(LastStepName(doc), "Show Hidden Items");
    EXPECT_EQ(doc.CountHiddenItems(), 0);
    // Point b was not hidden at all; it is checked along with the others to show that the
    // operation did not disturb it.
    for (const vxItemShared& item : {a, b, c}) {
        EXPECT_TRUE(item->GetDisplayProperties().GetVisible(item->GetDisplayKind()));
        // The kind's default decides again.
        EXPECT_FALSE(item->GetDisplayProperties().HasAnyOf(vxDisplayProperties::Bit(vxDisplayProperties::kVisibleBit)));
    }
    // Showing everything passes over the axis, which stays hidden.
    EXPECT_FALSE(axis->GetDisplayProperties().GetVisible(axis->GetDisplayKind()));
}

TEST(AddingPoints, AHiddenPointWithinTheToleranceIsShownNotDuplicated)
{
    struct Case {
        s_point at;
        double tolerance;
        bool reused;
    };
    // The hidden point is at (1, 2). Off by 0.0004 each way is within 0.001 and finds it again;
    // 0.002 in x or 0.0015 in y is too far. With tolerance 0 even the exact spot gets a new point.
    for (const Case& c : {Case{s_point(1.0004, 1.9996), 1e-3, true}, Case{s_point(1, 2), 0, false},
                          Case{s_point(1.002, 2), 1e-3, false}, Case{s_point(1, 2.0015), 1e-3, false}}) {
        // A new document for each case, since a reused point is visible afterwards and would no
        // longer be a candidate.
        vxDoc doc;
        const vxItemShared hidden = ops::AddPoint(doc, 1, 2);
        ops::SetItemHidden(doc, hidden, true);
        const std::size_t items = doc.GetItemSet()->drawOrder.Items().size();
        const int entries = History(doc).GetCount();
        const vxItemShared got = doc.AddPointAtPosition(c.at, c.tolerance).lock();
        ASSERT_TRUE(got);
        EXPECT_EQ(got == hidden, c.reused) << c.at.x.value << " " << c.at.y.value << " within " << c.tolerance;
        // One entry either way, whether the old point is shown or a new one is made.
        EXPECT_EQ(History(doc).GetCount(), entries + 1);
        if (c.reused) {
            EXPECT_EQ(LastStepName(doc), "Show Item");
            EXPECT_EQ(doc.GetItemSet()->drawOrder.Items().size(), items);
            EXPECT_TRUE(hidden->GetDisplayProperties().GetVisible(hidden->GetDisplayKind()));
        } else {
            // The new point and its label, in their own step.
            EXPECT_EQ(LastStepName(doc), "Add Point");
            EXPECT_EQ(doc.GetItemSet()->drawOrder.Items().size(), items + 2);
        }
    }
}

// With no outer step around it, the addition must open and close its own. If it joined the step
// before, the undo would take the first point away too.
TEST(AddingPoints, ALonePointIsItsOwnStepAndUndoKeepsTheStepBefore)
{
    vxDoc doc;
    ops::AddPoint(doc, 0, 0);
    const std::string before = CanonicalDump(doc);
    const vxItemWeak point = doc.AddPointAtPosition(s_point(3, 4), 0);
    ASSERT_FALSE(point.expired());
    const std::string after = CanonicalDump(doc);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), before);
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(CanonicalDump(doc), after);
}

TEST(AddingLines, AnInfiniteLineIsDrawnBeforeTheFirstPlacementItem)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 1, 0);
    // The placement names b first, but a is drawn earlier. The line must end up before a, so the
    // draw order decides and not the order of the list.
    const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(0, 1), -3), {b, a}).lock();
    ASSERT_TRUE(line);
    EXPECT_EQ(LastStepName(doc), "Add Line Infinite");
    const auto& order = doc.GetItemSet()->drawOrder.Items();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], line);
    // The engine's line is y = 3 (0 x + 1 y - 3 = 0).
    EXPECT_FALSE(doc.AddLineInfinite(s_line(), {}).expired());
    // A default line with no placement items is accepted and goes to the end of the order; the
    // type name shows that the last item is a line.
    EXPECT_EQ(doc.GetItemSet()->drawOrder.Items().back()->GetTypeName(), line->GetTypeName());

}

TEST(AddingSegments, TheSegmentItemStandsOnTheEngineSegmentInOneStep)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0);
    SCGObject segment;
    {
        // Keeps the engine's segment and its item in one step, so that undo cannot remove one and
        // leave the other.
        vxDocUndo outer(&doc, "Add Line Segment");
        segment = doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject());
        ASSERT_TRUE(segment.Get() != nullptr);
        // Placed before b and therefore between the two points, at index 1.
        const vxItemShared item = doc.AddLineSegmentItem(segment, {b}).lock();
        ASSERT_TRUE(item);
        EXPECT_EQ(doc.FindItemForObject(segment, false).lock(), item);
        EXPECT_EQ(doc.GetItemSet()->drawOrder.Items()[1], item);
        outer.Commit();
    }
    EXPECT_EQ(LastStepName(doc), "Add Line Segment");
    // The ends are given the other way round from how the segment was made: direction plays no
    // part in finding it.
    EXPECT_EQ(doc.FindEquivalentLineSegment(b->GetEngineObject(), a->GetEngineObject()).lock(),
              doc.FindItemForObject(segment, false).lock());
}

// Adds five kinds of random edit to the harness. Each function returns whether it changed the
// history, so refused edits and those that find nothing to do return false.
void AddOperationEdits(UndoHarness& harness)
{
    harness.edits.push_back({"add point at position", 3, [](UndoHarness& h) {
                                 // Half of the draws use a wide tolerance, so that a hidden point
                                 // nearby may be shown again instead of a new one being added.
                                 const double tolerance = h.rng() % 2 ? 0.0 : 0.5;
                                 // The returned item would not tell whether a step was recorded,
                                 // so the position in the history is compared before and after.
                                 const int before = h.Position();
                                 h.doc.AddPointAtPosition(s_point(h.Uniform(-5, 5), h.Uniform(-5, 5)), tolerance);
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"add infinite line", 2, [](UndoHarness& h) {
                                 vxItemWeakList placement;
                                 // There may be no item to pick, as in an empty document; the line
                                 // is then added without a placement.
                                 if (const vxItemShared item = h.RandomItem(false))
                                     placement.push_back(item);
                                 const s_line line(s_vector(h.Uniform(-1, 1), h.Uniform(-1, 1)), h.Uniform(-3, 3));
                                 return !h.doc.AddLineInfinite(line, placement).expired();
                             }});
    harness.edits.push_back({"hide or show", 2, [](UndoHarness& h) {
                                 // Without an item the result is false. It is also false when the
                                 // item already has the visibility drawn, as nothing is recorded
                                 // then.
                                 const vxItemShared item = h.RandomItem(false);
                                 return item && h.doc.SetItemHidden(item, h.rng() % 2 == 0);
                             }});
    harness.edits.push_back({"pin", 1, [](UndoHarness& h) {
                                 const vxItemShared item = h.RandomItem(false);
                                 return item && h.doc.ToggleItemPinned(item);
                             }});
    // Returns false when nothing is hidden, which happens often in a random run.
    harness.edits.push_back({"show hidden", 1, [](UndoHarness& h) { return h.doc.ShowHiddenItems(); }});
}

TEST(UndoPropertyWithOperations, UndoAndRedoBringBackEveryRecordedState)
{
    standin::RunUndoProperty("UndoPropertyWithOperations", 5506u, 12, 40, AddOperationEdits);
}

} // namespace

namespace {

// Narrows each character on its own, which is enough for the plain letters, digits and signs of
// the equations compared here.
std::string Text(const SymScalar& s)
{
    const std::u16string t = s.ToLinearText();
    return std::string(t.begin(), t.end());
}

TEST(DocumentServices, GenericEquationsShareOneSubscriptAndKeepTheirNamesUntilUsed)
{
    vxDoc doc;
    // Called for its effect and not its result, so that the figure engine is there before the
    // equations are made.
    doc.GetFigureEngine();
    struct Case {
        int type;
        const char* stems;  // the coefficient names' stems
        std::size_t count;
    };
    // Matches a letter, an underscore and digits: for "d_1" the first group is "d" and the second
    // "1".
    const std::regex name("([A-Za-z])_([0-9]+)");
    for (const Case& c : {Case{1, "def", 3}, Case{2, "ABC", 3}, Case{3, "abcdef", 6}}) {
        const SymScalar first = doc.MakeGenericEquation(c.type);
        ASSERT_FALSE(first.IsNull());
        const std::string text = Text(first);
        SCOPED_TRACE(text);
        std::set<std::string> stems, subscripts;
        // The sets drop repeats, so a coefficient that appears twice still counts once.
        for (auto m = std::sregex_iterator(text.begin(), text.end(), name); m != std::sregex_iterator(); ++m)
            stems.insert((*m)[1]), subscripts.insert((*m)[2]);
        // The right number of different stems, each found among the expected letters, means that
        // exactly the expected ones occur.
        EXPECT_EQ(stems.size(), c.count);
        for (const std::string& stem : stems)
            EXPECT_NE(std::string(c.stems).find(stem), std::string::npos);
        EXPECT_EQ(subscripts.size(), 1u);
        EXPECT_NE(text.find("X"), std::string::npos);
        EXPECT_NE(text.find("Y"), std::string::npos);
        // Asking again gives the same text, so making an equation does not use up its subscript as
        // long as the names are not taken into the figure.
        EXPECT_EQ(Text(doc.MakeGenericEquation(c.type)), text);
    }
    // The types run from 1 to 3; the values just outside give a null scalar.
    EXPECT_TRUE(doc.MakeGenericEquation(0).IsNull());
    EXPECT_TRUE(doc.MakeGenericEquation(4).IsNull());
}

TEST(DocumentServices, MovingInTheDrawOrderAndTheSelectedItems)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 1, 0), c = ops::AddPoint(doc, 2, 0);
    // Returns a copy of the order at the time of the call, so each comparison sees the effect of
    // the move before it.
    const auto order = [&] { return doc.GetItemSet()->drawOrder.Items(); };
    const std::vector<vxItemShared> start{a, b, c};
    doc.MoveInDrawOrder(a, 0, 0);
    EXPECT_EQ(order(), start);
    doc.MoveInDrawOrder(a, 1, 2);
    EXPECT_EQ(order(), (std::vector<vxItemShared>{b, c, a}));
    // Starts from b, c, a as the last move left it, and brings a back to the front.
    doc.MoveInDrawOrder(a, 2, 1);
    EXPECT_EQ(order(), start);

    // Starts with an entry, to show that the list is emptied even when nothing is selected and the
    // result is false.
    vxItemWeakList selected{a};
    EXPECT_FALSE(doc.GetSelectedItems(selected));
    EXPECT_TRUE(selected.empty());
    standin::SelectOnly(doc, {b, c});
    ASSERT_TRUE(doc.GetSelectedItems(selected));
    EXPECT_EQ(selected.size(), 2u);
}

} // namespace

namespace {

TEST(ItemsForOtherParts, AxesTwiceGiveOnePairAndLeaveTheModifiedMark)
{
    // Run with the mark set and cleared: adding axes must neither set a cleared mark nor clear a
    // set one.
    for (const bool modified : {false, true}) {
        vxDoc doc;
        doc.GetFigureEngine();
        doc.Modify(modified);
        // The coefficients give 0 x + 1 y + 0 = 0, which is y = 0, and -1 x + 0 y + 0 = 0, which
        // is x = 0.
        const vxItemShared x = doc.AddAxis(0, 1, 0, 0).lock(), y = doc.AddAxis(-1, 0, 0, 1).lock();
        ASSERT_TRUE(x && y);
        EXPECT_NE(x, y);
        // The same coefficients again return the existing items, which is why the draw order below
        // still has two entries.
        EXPECT_EQ(doc.AddAxis(0, 1, 0, 0).lock(), x);
        EXPECT_EQ(doc.AddAxis(-1, 0, 0, 1).lock(), y);
        EXPECT_EQ(doc.GetItemSet()->drawOrder.Items().size(), 2u);
        EXPECT_EQ(doc.IsModified(), modified);
        // The fixing equations hold the axes where they are.
        EXPECT_EQ(doc.GetFigureEngine()->ResolveConstraints(false), 0);
        const s_line xLine = x->GetEngineObject()->as_line();
        EXPECT_NEAR(xLine.normal.x.value, 0, 1e-12);
        EXPECT_NEAR(xLine.constant.value, 0, 1e-12);
    }
}

TEST(ItemsForOtherParts, AnImagePointGetsALabelInTheStyleOfItsSourcesLabel)
{
    vxDoc doc;
    const vxItemShared source = ops::AddPointWithLabel(doc, 1, 2);
    const vxItemShared sourceLabel = doc.FindLabelForPoint(source).lock();
    ASSERT_TRUE(sourceLabel);
    // A copy, so the changed colour has no effect until it is set back on the label below.
    vxDisplayProperties style = sourceLabel->GetDisplayProperties();
    style.SetTextColour(wxColour(200, 10, 30));
    sourceLabel->SetDisplayProperties(style);

    vxDocUndo undo(&doc, "Add Reflection");
    // The mirror image of (1, 2) in the line x = 0. The engine object is made here, and
    // AddImagePoint supplies the item and its label.
    const SCGObject image = doc.GetFigureEngine()->AddPoint(-1, 2);
    const vxItemShared point = doc.AddImagePoint(image, source).lock();
    ASSERT_TRUE(point);
    const vxItemShared label = doc.FindLabelForPoint(point).lock();
    ASSERT_TRUE(label);
    // The image gets a label of its own that takes over the style; sharing the source's label
    // would tie the two points together.
    EXPECT_NE(label, sourceLabel);
    const int kind = label->GetDisplayKind();
    EXPECT_EQ(label->GetDisplayProperties().GetTextColour(kind), wxColour(200, 10, 30));
    s_point at;
    // The label must be attached at the image (-1, 2), so the source's style is taken over but not
    // its position.
    std::static_pointer_cast<vxLabel>(label)->GetAttachmentPoint(at, false);
    EXPECT_NEAR(at.x.value, -1, 1e-12);
    EXPECT_NEAR(at.y.value, 2, 1e-12);
    // A null engine object gives no item, even with a good source.
    EXPECT_TRUE(doc.AddImagePoint(SCGObject(), source).expired());
    undo.Commit();
}

} // namespace

namespace {

TEST(ExpressionUtilities, TypedTextAsNumberVariableOrScalar)
{
    struct Case {
        const char* text;
        bool scalar, number, variable;
        double value;
    };
    // "-3/4" counts as a number and gives -0.75. "a" is a variable and "a*b+a" just a scalar. The
    // unfinished "2*(", the empty text and the point "(1,2)" are none of the three.
    const Case cases[] = {
        {"2.5", true, true, false, 2.5}, {"-3/4", true, true, false, -0.75}, {"a", true, false, true, 0},
        {"a*b+a", true, false, false, 0}, {"2*(", false, false, false, 0}, {"", false, false, false, 0},
        {"(1,2)", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All outputs start at 7, a value that no case produces, so a parser that writes to its
        // output in spite of failing is caught.
        SymScalar scalar = SymScalar::ConstructInt(7), variable = SymScalar::ConstructInt(7);
        SCReal number(7.0);
        EXPECT_EQ(ParseScalarText(c.text, scalar, 1), c.scalar);
        EXPECT_EQ(ParseNumberText(c.text, number), c.number);
        EXPECT_EQ(ParseVariableText(c.text, variable), c.variable);
        EXPECT_DOUBLE_EQ(number.value, c.number ? c.value : 7.0);
        if (!c.variable)
            EXPECT_EQ(Text(variable), "7");
        if (!c.scalar)
            EXPECT_EQ(Text(scalar), "7");
    }
}

TEST(ExpressionUtilities, VariableNamesOnceEachAndEngineObjectsOfItems)
{
    SymScalar scalar;
    // Here a occurs twice and c sits inside a function under a power, so the visit has to go all
    // the way down and count each name once.
    ASSERT_TRUE(ParseScalarText("a*b+a+sin(c)^2", scalar, 1));
    GetVariableSetFunctional names;
    names.Visit(scalar);
    EXPECT_EQ(names.GetVariableSet(), (std::set<std::u16string>{u"a", u"b", u"c"}));

    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0);
    EXPECT_EQ(GetWeakItemEngineObject(a).Get(), a->GetEngineObject().Get());
    // An empty reference gives a null object, so callers can pass on a lost item without testing
    // it first.
    EXPECT_EQ(GetWeakItemEngineObject(vxItemWeak()).Get(), nullptr);
}

} // namespace

namespace {

TEST(ConflictMarks, MarkingTwiceKeepsOneEntryAndUnmarkingSwitchesBackOn)
{
    RigidFigure f;
    f.doc.SetConstraintReportConsumer(true);
    const vxItemWeak added = f.AddDistanceConstraint(f.d, f.c, 90);
    // Held to the end of the test, which keeps the step of the addition open while constraints are
    // marked and unmarked.
    std::shared_ptr<vxDocConstraintAddedReport> report = f.doc.TakeConstraintAddedReport();
    ASSERT_TRUE(report);
    f.doc.MarkConflicting(added);
    // The second marking must not add a second entry; otherwise a single unmarking would leave the
    // constraint marked.
    f.doc.MarkConflicting(added);
    EXPECT_EQ(f.doc.GetConflictMarkedCount(), 1u);
    EXPECT_TRUE(f.doc.IsConflictMarked(added));
    EXPECT_FALSE(f.doc.IsConflictMarked(f.a));
    // Switched off, the figure solves again.
    EXPECT_EQ(f.doc.GetFigureEngine()->ResolveConstraints(false), 0);
    f.doc.UnmarkConflicting(added);
    EXPECT_FALSE(f.doc.IsConflictMarked(added));
    // With the sixth distance switched on again the figure is over-constrained as before, and the
    // solve returns 1 instead of 0.
    EXPECT_EQ(f.doc.GetFigureEngine()->ResolveConstraints(false), 1);
    f.doc.MarkConflicting(added);
    // Clearing everything must also switch the constraint back on, as unmarking it singly does,
    // and not just empty the list.
    f.doc.UnmarkAllConflicting();
    EXPECT_EQ(f.doc.GetConflictMarkedCount(), 0u);
    EXPECT_EQ(f.doc.GetFigureEngine()->ResolveConstraints(false), 1);
    // An expired reference is ignored and leaves no entry.
    f.doc.MarkConflicting(vxItemWeak());
    EXPECT_EQ(f.doc.GetConflictMarkedCount(), 0u);
    report.reset();
}

} // namespace

namespace {

// The right triangle with legs 3 and 4 built through the operations: every
// change one step, undo all gives the empty figure, redo all the triangle.
// (A perpendicular edge without its item is not yet kept by the snapshots,
// so the angle is left free; the area is checked against the positions.)
TEST(TriangleAtDocumentLevel, LegsThreeAndFourComeBackWithUndoAndRedo)
{
    vxDoc doc;
    const std::string empty = CanonicalDump(doc);
    const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
    // The ends start at 2.5 and 3.6, so the lengths 3 and 4 set later really have to move the
    // points.
    const vxItemShared b = doc.AddPointAtPosition(s_point(2.5, 0), 0).lock();
    const vxItemShared c = doc.AddPointAtPosition(s_point(0, 3.6), 0).lock();
    ASSERT_TRUE(a && b && c);
    FigureEngine& engine = *doc.GetFigureEngine();
    vxItemShared ab, ac;  // the legs
    // The second member points at ab or ac, so the item made in the loop is kept in the variable
    // outside it.
    for (auto [end, segment] : {std::pair{b, &ab}, {c, &ac}}) {
        vxDocUndo undo(&doc, "Add Line Segment");
        const SCGObject object = engine.AddSegment(a->GetEngineObject(), end->GetEngineObject());
        *segment = doc.AddLineSegmentItem(object, {}).lock();
        ASSERT_TRUE(*segment);
        undo.Commit();
    }
    // First the constraint is added, then its value is set, as two changes for each leg.
    for (auto [end, length] : {std::pair{b, 3}, {c, 4}}) {
        const SCGObject edge = ops::AddDistance(doc, a, end);
        ASSERT_TRUE(edge.Get() != nullptr);
        ASSERT_TRUE(ops::SetDistanceValue(doc, edge, length));
    }
    EXPECT_FALSE(doc.TakeConstraintAddedReport());
    const std::string triangle = CanonicalDump(doc);

    vxDocXmlCommandProcessor& history = History(doc);
    // Goes all the way back, and the message names the restore error and the index at which an
    // undo failed.
    while (history.CanUndo())
        ASSERT_TRUE(history.Undo()) << doc.GetLastRestoreError() << " at " << history.GetCurrentIndex();
    EXPECT_EQ(CanonicalDump(doc), empty);
    while (history.CanRedo())
        ASSERT_TRUE(history.Redo()) << doc.GetLastRestoreError() << " at " << history.GetCurrentIndex();
    EXPECT_EQ(CanonicalDump(doc), triangle);

    // The values of the figure brought back.
    FigureEngine& restored = *doc.GetFigureEngine();
    // The vertices are looked up in the restored figure, since the items from before the undo need
    // not belong to it.
    std::vector<SCGObject> vertices;
    restored.VisitObjects([&](const SCGObject& o) {
        if (o->GetTypeId() == GType::Point)
            vertices.push_back(o);
    });
    ASSERT_EQ(vertices.size(), 3u);
    bool ok = false;
    // Added after the dumps have been compared, so the polygon does not disturb them.
    const SCGObject polygon = restored.AddPolygon(vertices, ok);
    ASSERT_TRUE(ok);
    const s_point p = vertices[0]->as_point(), q = vertices[1]->as_point(), r = vertices[2]->as_point();
    // Relies on the points being visited in the order they were made: the first is the corner, the
    // second ends the leg of 3 and the third the leg of 4.
    EXPECT_NEAR(restored.MeasureDistance(vertices[0], vertices[1]).GetValue().value, 3.0, 1e-9);
    EXPECT_NEAR(restored.MeasureDistance(vertices[0], vertices[2]).GetValue().value, 4.0, 1e-9);
    // Twice the signed area of the triangle. At a right angle it would be 3 * 4 = 12 and the area
    // 6, but the angle is free, so the positions decide. The sign depends on the order of the
    // vertices, hence the absolute values below.
    const double cross = (q.x.value - p.x.value) * (r.y.value - p.y.value) - (q.y.value - p.y.value) * (r.x.value - p.x.value);
    EXPECT_NEAR(std::abs(restored.MeasureArea(polygon).GetValue().value), std::abs(cross) / 2, 1e-9);
}

} // namespace
