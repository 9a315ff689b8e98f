// The item managers: congruence classes made, extended, merged and kept whole
// through removals (each change re-solving the figure once), their members
// always the segments the engine's congruences join; axes and
// permanent items surviving a removal of the selection, selected; a manager
// that removes further items doing so inside the same step.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "DocOpsTestSupport.h"
#include "TestSeed.h"
#include "operations/vxAxesManager.h"
#include "operations/vxMultiConstraintManager.h"
#include "document/vxDocEquivalence.h"
#include "document/vxDocItemRemover.h"
#include "document/vxItemManager.h"

namespace {

using ops::History;
using standin::Add;
using standin::InDocument;

// Returns the first manager of the wanted type and throws if there is none, so a test stops there
// instead of using a null reference. The manager stays owned by the document.
template <class Manager>
Manager& ManagerOf(vxDoc& doc)
{
    for (const auto& manager : doc.GetItemManagers())
        if (auto* m = dynamic_cast<Manager*>(manager.get()))
            return *m;
    throw std::logic_error("no such manager");
}

// Segments s[0..5] on separate points, and the congruence classes.
struct Figure {
    // The segments run from (3i, 0) to (3i + 1, 1 + i), so their lengths all differ: the square
    // root of 2 for s[0], of 37 for s[5]. Equal lengths later on can therefore come only from the
    // solve, not from the starting layout.
    vxDoc doc;
    // These strong references keep a segment's object alive after it is deleted, so the tests can
    // still ask whether the document contains it.
    std::vector<vxItemShared> s;
    Figure()
    {
        for (int i = 0; i < 6; ++i)
            s.push_back(ops::AddSegment(doc, ops::AddPoint(doc, i * 3.0, 0), ops::AddPoint(doc, i * 3.0 + 1, 1 + i)));
    }
    vxCongruenceConstraintManager& Manager() { return ManagerOf<vxCongruenceConstraintManager>(doc); }
    // Runs the manager's call as one undo step. The result is null when nothing was made, and it
    // is the existing class when that one was extended or merged into.
    std::shared_ptr<vxCongruenceConstraint> Make(int i, int j)
    {
        vxDocUndo undo(&doc, "Add Congruence Constraint");
        const vxItemWeak made = Manager().MakeCongruent(doc, s[i], s[j], true);
        undo.Commit();
        return std::dynamic_pointer_cast<vxCongruenceConstraint>(made.lock());
    }
    // Lists the classes afresh on each call. The returned pointers own their classes, so holding
    // the list keeps a removed class alive.
    std::vector<std::shared_ptr<vxMultiConstraintBase>> Classes()
    {
        std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
        Manager().ListClasses(doc, classes);
        return classes;
    }
    // Gives the engine objects in the class's own order, so comparing with a list of Obj results
    // checks order as well as membership. The pointers do not own anything and are good only while
    // the engine keeps the objects.
    std::vector<const gobject*> Members(const vxMultiConstraintBase& cls)
    {
        std::vector<const gobject*> out;
        std::vector<SCGObject> members;
        cls.GetMemberItems(members, false);
        for (const SCGObject& m : members)
            out.push_back(m.Get());
        return out;
    }
    const gobject* Obj(int i) { return s[static_cast<std::size_t>(i)]->GetEngineObject().Get(); }
    // Whether every engine congruence of the class is live and the lengths of
    // its members agree after the solve.
    void ExpectEqualLengths(const vxMultiConstraintBase& cls)
    {
        std::vector<SCGObject> links, members;
        cls.CopyMembersTo(links, false);
        cls.GetMemberItems(members, false);
        // A class of n segments is held together by n - 1 congruences: three segments need two.
        // One more would be redundant, one fewer would leave a segment loose.
        EXPECT_EQ(links.size() + 1, members.size());
        FigureEngine& f = *doc.GetFigureEngine();
        for (const SCGObject& link : links)
            EXPECT_TRUE(f.IsLive(link));
        // A negative value marks that no length has been measured yet, as a distance cannot be
        // negative. From the second member on, each length is compared with the one before it.
        double length = -1;
        for (const SCGObject& m : members) {
            const auto* g = dynamic_cast<const gsegment*>(m.Get());
            const double l = f.MeasureDistanceValue(SCGObject(g->start.Get()), SCGObject(g->end.Get())).value;
            if (length >= 0) {
                EXPECT_NEAR(l, length, 1e-7);
            }
            length = l;
        }
    }
};

TEST(CongruenceClasses, MadeExtendedMergedAndRenumbered)
{
    Figure f;
    const auto first = f.Make(0, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGroupNumber(), 1);
    EXPECT_EQ(f.Make(1, 2), first);  // s1-s2 then s2-s3: one class
    EXPECT_EQ(f.Members(*first), (std::vector<const gobject*>{f.Obj(0), f.Obj(1), f.Obj(2)}));
    std::vector<SCGObject> links;
    first->CopyMembersTo(links, false);
    EXPECT_EQ(links.size(), 2u);
    // The first and third segments are already joined through the second, so another congruence
    // would add nothing, and Make returns null.
    EXPECT_FALSE(f.Make(0, 2));  // already one class: nothing
    const auto second = f.Make(3, 4);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetGroupNumber(), 2);
    EXPECT_FALSE(f.Make(5, 5));  // a segment with itself makes nothing
    EXPECT_TRUE(f.Manager().MakeCongruent(f.doc, vxItemWeak(), f.s[5], false).expired());

    // s3-s4 with s2-s3: the classes merge; the smaller id survives.
    const vxItemWeak gone = second;
    const int entries = History(f.doc).GetCount();
    const int solves = f.doc.GetNumericUpdateCount();
    // The classes {0, 1, 2} and {3, 4} have 2 + 1 congruences, and this call adds the fourth that
    // five members need. The first class is returned because it has the smaller number.
    EXPECT_EQ(f.Make(2, 3), first);
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    EXPECT_EQ(f.doc.GetNumericUpdateCount(), solves + 1);
    EXPECT_FALSE(InDocument(f.doc, gone));
    ASSERT_EQ(f.Classes().size(), 1u);
    EXPECT_EQ(f.Members(*first),
              (std::vector<const gobject*>{f.Obj(0), f.Obj(1), f.Obj(2), f.Obj(3), f.Obj(4)}));
    EXPECT_EQ(first->GetGroupNumber(), 1);
    // Only class 1 is left, so the next number is 2 again: the number of the merged-away class
    // becomes free.
    EXPECT_EQ(f.Manager().GetNextClassId(), 2);
    f.ExpectEqualLengths(*first);
    // The class is found for each of its engine congruences.
    first->CopyMembersTo(links, false);
    for (const SCGObject& link : links)
        EXPECT_EQ(f.doc.FindItemForObject(link, true).lock(), first);
}

TEST(CongruenceClasses, RemovalsKeepClassesWholeAndSolveOnce)
{
    struct Case {
        const char* what;
        std::vector<int> classOf;         // segments of one class, in order
        std::vector<int> selectedMembers;  // member flags set (the class selected)
        std::vector<int> deletedSegments;  // segments selected
        std::vector<int> left;             // the class's members after; empty: the class is gone
    };
    // Taking the middle segment out of {0, 1, 2} breaks both congruences, 0-1 and 1-2, so 0 and 2
    // stay one class only if a new congruence joins them. A class left with a single member cannot
    // exist, which is why the two-member cases end empty.
    const Case cases[] = {
        {"one member of three deselected from the class", {0, 1, 2}, {1}, {}, {0, 2}},
        {"one member of two: the class goes", {0, 1}, {0}, {}, {}},
        {"a segment of a class of four deleted", {0, 1, 2, 3}, {}, {2}, {0, 1, 3}},
        {"a segment of a class of two deleted: the class goes", {0, 1}, {}, {1}, {}},
        {"two segments of four deleted", {0, 1, 2, 3}, {}, {0, 3}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure f;
        std::shared_ptr<vxCongruenceConstraint> cls;
        // Neighbours are joined in turn, so {0, 1, 2, 3} is built by the pairs 0-1, 1-2 and 2-3,
        // and the last call returns the class that has grown.
        for (std::size_t i = 1; i < c.classOf.size(); ++i)
            cls = f.Make(c.classOf[i - 1], c.classOf[i]);
        ASSERT_TRUE(cls);
        const vxItemWeak weak = cls;
        f.doc.ClearSelection();
        // The flag takes a position within the class, not a segment number. The two agree here
        // because the classes list their segments in order from 0.
        for (int m : c.selectedMembers)
            cls->SetMemberFlag(m, true);
        for (int i : c.deletedSegments)
            f.s[static_cast<std::size_t>(i)]->SetSelected(true);
        // The flags above are set on the items directly, so the document is told of the new
        // selection before it is asked to delete it.
        f.doc.SelectionChanged();
        // Drops the test's own hold on the class, leaving the weak reference to follow what the
        // document does with it.
        cls.reset();
        const int entries = History(f.doc).GetCount();
        const int solves = f.doc.GetNumericUpdateCount();
        f.doc.DeleteSelection();
        EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
        // A single solve is expected even where two segments go and the class has to be joined up
        // again.
        EXPECT_EQ(f.doc.GetNumericUpdateCount(), solves + 1);
        for (int i : c.deletedSegments)
            EXPECT_FALSE(InDocument(f.doc, f.s[static_cast<std::size_t>(i)]));
        if (c.left.empty()) {
            // The remaining checks read a surviving class, so a case that expects none ends here.
            EXPECT_FALSE(InDocument(f.doc, weak));
            EXPECT_TRUE(f.Classes().empty());
            continue;
        }
        ASSERT_TRUE(InDocument(f.doc, weak));
        const auto kept = std::dynamic_pointer_cast<vxCongruenceConstraint>(weak.lock());
        std::vector<const gobject*> left;
        for (int i : c.left)
            left.push_back(f.Obj(i));
        EXPECT_EQ(f.Members(*kept), left);
        EXPECT_FALSE(kept->IsSelected());
        EXPECT_EQ(kept->GetGroupNumber(), 1);
        f.ExpectEqualLengths(*kept);
        // Every member segment is still there.
        for (int i : c.left)
            EXPECT_TRUE(InDocument(f.doc, f.s[static_cast<std::size_t>(i)]));
    }
}

// Removes a further item while the removal is being finished, as a manager
// whose items depend on others does.
class FollowerManager : public vxItemManager {
public:
    // Runs while a removal is under way, so the item is queued with the active remover and not
    // deleted through a new step. An empty or expired reference queues nothing.
    void OnItemsRemoved(vxDoc& doc) override
    {
        if (const vxItemShared item = follower.lock())
            doc.GetItemRemover()->QueueRemoval(item);
    }
    vxItemWeak follower;
};

TEST(ItemManagers, AxesAndPermanentItemsSurviveTheRemovalSelected)
{
    Figure f;
    FigureEngine& e = *f.doc.GetFigureEngine();
    // Read as a x + b y + c = 0, the call (0, 1) gives y = 0, the x axis, and (-1, 0) gives x = 0,
    // the y axis.
    auto line = [&](int a, int b) {
        return e.AddLine(SymScalar::ConstructInt(a), SymScalar::ConstructInt(b), SymScalar::ConstructInt(0));
    };
    const auto xAxis = standin::AddMade(f.doc, "Add Axis", MakeAxis(line(0, 1), 0));
    const auto yAxis = standin::AddMade(f.doc, "Add Axis", MakeAxis(line(-1, 0), 1));
    EXPECT_EQ(GetAxisKind(*xAxis), 0);
    EXPECT_EQ(GetAxisKind(*yAxis), 1);
    const vxItemShared permanent = f.s[4];
    // The properties are copied, changed and set again; changing the copy alone would not reach
    // the item.
    vxDisplayProperties style = permanent->GetDisplayProperties();
    style.SetPermanent(true);
    permanent->SetDisplayProperties(style);
    auto follower = std::make_unique<FollowerManager>();
    // Set before the manager is handed to the document, because the local pointer is empty after
    // the move.
    follower->follower = f.s[5];
    f.doc.AddItemManager(std::move(follower));

    f.doc.SelectAll();
    f.doc.SelectionChanged();
    const int entries = History(f.doc).GetCount();
    f.doc.ClearSelection();
    // Five items are selected: the axes and s[4] must stay, s[0] and s[1] must go. s[5] is not
    // selected and goes only through the follower.
    standin::SelectOnly(f.doc, {xAxis, yAxis, permanent, f.s[0], f.s[1]});
    f.doc.DeleteSelection();
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    for (const vxItemShared& kept : {vxItemShared(xAxis), vxItemShared(yAxis), permanent}) {
        EXPECT_TRUE(InDocument(f.doc, kept)) << standin::NameOf(kept);
        EXPECT_TRUE(kept->IsSelected()) << standin::NameOf(kept);
    }
    EXPECT_FALSE(InDocument(f.doc, f.s[0]));
    EXPECT_FALSE(InDocument(f.doc, f.s[1]));
    EXPECT_FALSE(InDocument(f.doc, f.s[5]));  // the follower's removal joined the step
    EXPECT_EQ(f.doc.GetSelectionCount(), 3u);

    // The marquee's save: only the axes are deselected, and restored after.
    f.doc.SaveOrRestoreAxesSelection(false);
    EXPECT_FALSE(xAxis->IsSelected());
    EXPECT_TRUE(permanent->IsSelected());
    f.doc.SaveOrRestoreAxesSelection(true);
    EXPECT_TRUE(xAxis->IsSelected() && yAxis->IsSelected());
}

} // namespace

namespace {

// ---- property: classes are the groups the engine's congruences join ----

TEST(CongruenceClassesProperty, MembersAreTheSegmentsTheEngineCongruencesJoin)
{
    const unsigned seed = TestSeed(61301u);
    // Printed so that a failing run can be repeated with the same random choices.
    std::printf("congruence classes seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Figure f;
        for (int step = 0; step < 10; ++step) {
            // Values 0 to 2 join two segments, 3 takes one member out of a class, and 4 deletes a
            // member segment itself.
            const int what = static_cast<int>(rng() % 5);
            if (what < 3) {
                // The two picks may be the same segment or already share a class; Make then
                // changes nothing. The list cannot run empty, since a segment is deleted only from
                // a class of at least two.
                f.Make(static_cast<int>(rng() % f.s.size()), static_cast<int>(rng() % f.s.size()));
            } else {
                const auto classes = f.Classes();
                if (classes.empty())
                    continue;
                const auto& cls = classes[rng() % classes.size()];
                std::vector<SCGObject> members;
                cls->GetMemberItems(members, false);
                f.doc.ClearSelection();
                if (what == 3) {
                    cls->SetMemberFlag(static_cast<int>(rng() % members.size()), true);
                } else {
                    const vxItemShared segment = f.doc.FindItemForObject(members[rng() % members.size()], false).lock();
                    ASSERT_TRUE(segment);
                    segment->SetSelected(true);
                    // The deleted segment leaves the list as well, or a later step could try to
                    // join a segment that is no longer in the document.
                    std::erase(f.s, segment);
                }
                f.doc.SelectionChanged();
                f.doc.DeleteSelection();
            }
            // Independently: the segments joined by the engine's live congruences.
            std::map<const gobject*, const gobject*> parent;
            // Follows parent links up to the object that is its own parent. An object without an
            // entry is its own root, and testing count first keeps the lookup from inserting one.
            std::function<const gobject*(const gobject*)> root = [&](const gobject* x) {
                while (parent.count(x) && parent[x] != x)
                    x = parent[x];
                return x;
            };
            std::set<const gobject*> joined;
            f.doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
                SCGObject a, b;
                // Wraps whatever object is visited just to read its two ends; objects that are not
                // congruences, or are not active, are passed over.
                const vxCongruenceConstraint reader(o);
                if (!o->IsActive() || !reader.GetMemberEnds(o, a, b))
                    return;
                for (const gobject* x : {a.Get(), b.Get()})
                    if (!parent.count(x))
                        parent[x] = x;
                // Hangs one group under the other's root. After a-b and then b-c, a leads to b and
                // b to c, so all three share the root c. Both ends need their entries from the
                // loop above first.
                parent[root(a.Get())] = root(b.Get());
                joined.insert(a.Get());
                joined.insert(b.Get());
            });
            std::size_t covered = 0;
            for (const auto& cls : f.Classes()) {
                std::vector<SCGObject> members, links;
                cls->GetMemberItems(members, false);
                cls->CopyMembersTo(links, false);
                ASSERT_GE(members.size(), 2u);
                EXPECT_EQ(links.size() + 1, members.size());
                for (const SCGObject& m : members) {
                    EXPECT_EQ(root(m.Get()), root(members.front().Get()));
                    EXPECT_TRUE(joined.count(m.Get()));
                }
                covered += members.size();
                // Selecting the class as a whole must flag all its members. It is deselected again
                // so that the check leaves no selection behind.
                cls->SetSelected(true);
                EXPECT_EQ(cls->GetMemberFlagCount(), members.size());
                cls->SetSelected(false);
                f.ExpectEqualLengths(*cls);
            }
            // No segment is joined outside the classes.
            EXPECT_EQ(covered, joined.size());
        }
    }
}

} // namespace
