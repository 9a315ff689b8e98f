// The parallel, transform and permanent-item managers on the real document
// and engine: parallel classes made, extended, merged and renumbered, their
// links always the chain over their members and their lines parallel after
// the solve; members leaving a class through removals in one step; a
// transform without a whole pair leaving in the same step as its source,
// with kept permanent items still selected; the collecting visitors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DocOpsTestSupport.h"
#include "operations/vxItemManagers.h"
#include "operations/vxPermanentItemManager.h"
#include "document/vxDocItemRemover.h"
#include "items/vxEngineKinds.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxLineSegment.h"
#include "items/vxTransform.h"

namespace {

using ops::History;
using standin::InDocument;

template <class Manager>
Manager& ManagerOf(vxDoc& doc)
{
    for (const auto& manager : doc.GetItemManagers())
        if (auto* m = dynamic_cast<Manager*>(manager.get()))
            return *m;
    throw std::logic_error("no such manager");
}

// Eight segments l[0..7] in different directions, on points of their own.
struct Lines {
    vxDoc doc;
    std::vector<vxItemShared> l;
    Lines()
    {
        for (int i = 0; i < 8; ++i)
            l.push_back(ops::AddSegment(doc, ops::AddPoint(doc, i * 4.0, 0),
                                        ops::AddPoint(doc, i * 4.0 + std::cos(0.3 * i), std::sin(0.3 * i) + 1)));
    }
    vxParallelConstraintManager& Manager() { return ManagerOf<vxParallelConstraintManager>(doc); }
    std::shared_ptr<vxParallelConstraint> Make(int i, int j, bool renumber = false)
    {
        vxDocUndo undo(&doc, "Add Parallel Constraint");
        const vxItemWeak made = Manager().AddParallel(doc, l[i], l[j], renumber);
        undo.Commit();
        return std::dynamic_pointer_cast<vxParallelConstraint>(made.lock());
    }
    std::vector<std::shared_ptr<vxParallelConstraint>> Classes()
    {
        vxItemWeakList weak;
        EXPECT_TRUE(Manager().GetClasses(&doc, weak));
        std::vector<std::shared_ptr<vxParallelConstraint>> out;
        for (const vxItemWeak& w : weak)
            out.push_back(std::dynamic_pointer_cast<vxParallelConstraint>(w.lock()));
        return out;
    }
    std::vector<const gobject*> Members(const vxMultiConstraintBase& cls)
    {
        std::vector<SCGObject> members;
        cls.GetMemberItems(members, false);
        std::vector<const gobject*> out;
        for (const SCGObject& m : members)
            out.push_back(m.Get());
        return out;
    }
    std::vector<const gobject*> Objs(std::initializer_list<int> indexes)
    {
        std::vector<const gobject*> out;
        for (int i : indexes)
            out.push_back(l[static_cast<std::size_t>(i)]->GetEngineObject().Get());
        return out;
    }
    // One live link per consecutive pair of members, and every member
    // parallel to the first after the solve.
    void ExpectChainAndParallel(const vxMultiConstraintBase& cls)
    {
        std::vector<SCGObject> links, members;
        cls.CopyMembersTo(links, false);
        cls.GetMemberItems(members, false);
        ASSERT_EQ(links.size() + 1, members.size());
        FigureEngine& f = *doc.GetFigureEngine();
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_TRUE(f.IsLive(links[i]));
            SCGObject a, b;
            ASSERT_TRUE(cls.GetMemberEnds(links[i], a, b));
            // The link joins member i and member i + 1 (either order).
            EXPECT_TRUE(IsSameObjectPair(a, b, members[i], members[i + 1])) << i;
        }
        const s_line first = members[0]->as_line();
        for (const SCGObject& m : members) {
            const s_line line = m->as_line();
            EXPECT_NEAR(std::abs(first.normal.x.value * line.normal.y.value - first.normal.y.value * line.normal.x.value), 0.0, 1e-8);
        }
    }
    void Delete(std::initializer_list<vxItemShared> items)
    {
        doc.ClearSelection();
        standin::SelectOnly(doc, items);
        doc.DeleteSelection();
    }
};

TEST(ParallelClasses, MadeExtendedMergedAndRenumberedEachInOneStepAndOneSolve)
{
    Lines f;
    const auto c1 = f.Make(0, 1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->GetGroupNumber(), 1);
    const auto c2 = f.Make(2, 3);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->GetGroupNumber(), 2);
    // A line of class 2 with a free line: the free line joins class 2.
    EXPECT_EQ(f.Make(4, 2), c2);
    EXPECT_EQ(f.Members(*c2), f.Objs({2, 3, 4}));
    f.ExpectChainAndParallel(*c2);
    // Two lines of one class: nothing.
    const int entriesBefore = History(f.doc).GetCount();
    EXPECT_FALSE(f.Make(3, 4));
    EXPECT_EQ(f.Classes().size(), 2u);
    const auto c3 = f.Make(5, 6);
    ASSERT_TRUE(c3);
    EXPECT_EQ(c3->GetGroupNumber(), 3);
    EXPECT_GE(History(f.doc).GetCount(), entriesBefore);

    // Classes 1 and 3 merge into class 1 in one step and one solve; class 2
    // keeps its number and no class 3 remains.
    const vxItemWeak gone = c3;
    const int entries = History(f.doc).GetCount();
    const int solves = f.doc.GetNumericUpdateCount();
    EXPECT_EQ(f.Make(6, 1), c1);
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    EXPECT_EQ(f.doc.GetNumericUpdateCount(), solves + 1);
    EXPECT_FALSE(InDocument(f.doc, gone));
    // The first line's class, then the second's.
    EXPECT_EQ(f.Members(*c1), f.Objs({5, 6, 0, 1}));
    f.ExpectChainAndParallel(*c1);
    const auto classes = f.Classes();
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(c1->GetGroupNumber(), 1);
    EXPECT_EQ(c2->GetGroupNumber(), 2);
    EXPECT_EQ(f.Manager().GetNextClassId(), 3);
    // Two free lines then make the next class number.
    const auto c4 = f.Make(7, 7);
    EXPECT_FALSE(c4);  // a line with itself makes nothing
    EXPECT_FALSE(f.Manager().GetClasses(nullptr, *std::make_unique<vxItemWeakList>()));
    // The class of a link is found for it.
    std::vector<SCGObject> links;
    c1->CopyMembersTo(links, false);
    EXPECT_EQ(f.Manager().FindItemForObject(f.doc, links.front()), c1);
    EXPECT_EQ(f.doc.FindItemForObject(links.back(), true).lock(), c1);
}

TEST(ParallelClasses, NumbersAfterRenumberingAndTheNextClass)
{
    Lines f;
    const auto a = f.Make(0, 1), b = f.Make(2, 3), c = f.Make(4, 5);
    ASSERT_TRUE(a && b && c);
    // Deleting a line of the two-line class 2 removes that class; class 3
    // becomes 2 at once.
    f.Delete({f.l[2]});
    EXPECT_EQ(c->GetGroupNumber(), 2);
    EXPECT_EQ(f.Manager().GetNextClassId(), 3);
    const auto d = f.Make(6, 7, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetGroupNumber(), 3);

    // A class removed on its own, every member marked and no line going,
    // leaves its number too: 1, 2, 3 become 1, 2.
    f.doc.ClearSelection();
    a->SetMemberFlag(0, true);
    a->SetMemberFlag(1, true);
    f.doc.SelectionChanged();
    const vxItemWeak gone = a;
    f.doc.DeleteSelection();
    EXPECT_FALSE(InDocument(f.doc, gone));
    EXPECT_EQ(c->GetGroupNumber(), 1);
    EXPECT_EQ(d->GetGroupNumber(), 2);
    EXPECT_EQ(f.Manager().GetNextClassId(), 3);
}

TEST(ParallelClasses, MembersLeaveThroughRemovalsInOneStep)
{
    struct Case {
        const char* name;
        std::vector<int> members;
        std::vector<int> marked;   // member marks of the class item, which is selected
        std::vector<int> deleted;  // lines deleted
        std::vector<int> left;     // empty: the class item goes
    };
    const Case cases[] = {
        {"one line of three", {0, 1, 2}, {}, {1}, {0, 2}},
        {"one line of two", {0, 1}, {}, {0}, {}},
        {"two marked of four", {0, 1, 2, 3}, {1, 3}, {}, {0, 2}},
        {"three marked of four", {0, 1, 2, 3}, {0, 1, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines f;
        std::shared_ptr<vxParallelConstraint> cls;
        for (std::size_t i = 1; i < c.members.size(); ++i)
            cls = f.Make(c.members[i - 1], c.members[i]);
        ASSERT_TRUE(cls);
        const vxItemWeak weak = cls;
        f.doc.ClearSelection();
        for (int m : c.marked)
            cls->SetMemberFlag(m, true);
        for (int i : c.deleted)
            f.l[static_cast<std::size_t>(i)]->SetSelected(true);
        f.doc.SelectionChanged();
        cls.reset();
        const int entries = History(f.doc).GetCount();
        const int solves = f.doc.GetNumericUpdateCount();
        f.doc.DeleteSelection();
        EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
        EXPECT_EQ(f.doc.GetNumericUpdateCount(), solves + 1);
        for (int i : c.deleted)
            EXPECT_FALSE(InDocument(f.doc, f.l[static_cast<std::size_t>(i)]));
        // Marked members leave the class, never the document.
        for (int m : c.marked)
            EXPECT_TRUE(InDocument(f.doc, f.l[static_cast<std::size_t>(c.members[m])]));
        if (c.left.empty()) {
            EXPECT_FALSE(InDocument(f.doc, weak));
            EXPECT_TRUE(f.Classes().empty());
            continue;
        }
        ASSERT_TRUE(InDocument(f.doc, weak));
        const auto kept = std::dynamic_pointer_cast<vxParallelConstraint>(weak.lock());
        std::vector<const gobject*> left;
        for (int i : c.left)
            left.push_back(f.l[static_cast<std::size_t>(i)]->GetEngineObject().Get());
        EXPECT_EQ(f.Members(*kept), left);
        EXPECT_FALSE(kept->IsSelected());
        EXPECT_EQ(kept->GetGroupNumber(), 1);
        f.ExpectChainAndParallel(*kept);
    }
}

// A class losing every member still goes when another manager changed the
// selection during the removal (a kept permanent measurement, a second class
// that survives): it no longer counts as selected once its members left, so
// the selection read afresh would leave it behind with no member at all.
TEST(ParallelClasses, AWhollyMarkedClassGoesWhateverElseTheRemovalKeeps)
{
    for (const bool permanentBeside : {true, false}) {
        SCOPED_TRACE(permanentBeside ? "beside a permanent slope" : "beside a class keeping two lines");
        Lines f;
        const auto whole = f.Make(0, 1);
        f.Make(2, 3);
        const auto partly = f.Make(4, 2);
        ASSERT_TRUE(whole && partly);
        const vxResultSettings settings = vxResultSettings::ConstructDefault();
        const vxItemShared slope = f.doc.AddDirectionMeasure(f.l[7], 1, 0, nullptr, &settings, true).lock();
        ASSERT_TRUE(slope);
        vxDisplayProperties style = slope->GetDisplayProperties();
        style.SetPermanent(true);
        ASSERT_TRUE(ops::SetStyle(f.doc, slope, style));
        f.doc.ClearSelection();
        whole->SetSelected(true);
        if (permanentBeside)
            slope->SetSelected(true);
        else
            partly->SetMemberFlag(0, true);
        f.doc.SelectionChanged();
        const vxItemWeak gone = whole;
        f.doc.DeleteSelection();
        EXPECT_FALSE(InDocument(f.doc, gone));
        const auto classes = f.Classes();
        ASSERT_EQ(classes.size(), 1u);
        EXPECT_EQ(classes[0], partly);
        EXPECT_EQ(partly->GetGroupNumber(), 1);
        EXPECT_EQ(f.Members(*partly), permanentBeside ? f.Objs({2, 3, 4}) : f.Objs({3, 4}));
        f.ExpectChainAndParallel(*partly);
        EXPECT_TRUE(InDocument(f.doc, slope));
        EXPECT_EQ(slope->IsSelected(), permanentBeside);
    }
}

// A permanent line that a deletion keeps stays in its class: alone it records
// nothing and changes nothing; beside a line that goes, only that one leaves.
TEST(ParallelClasses, APermanentLineKeptByADeletionStaysInItsClass)
{
    struct Case {
        const char* name;
        std::vector<int> deleted;  // l[1], the permanent one, among them
        std::vector<int> left;
    };
    const Case cases[] = {{"alone", {1}, {0, 1, 2}}, {"beside a line that goes", {1, 0}, {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines f;
        const auto cls = f.Make(0, 1);
        ASSERT_TRUE(cls);
        ASSERT_EQ(f.Make(1, 2), cls);
        vxDisplayProperties style = f.l[1]->GetDisplayProperties();
        style.SetPermanent(true);
        ASSERT_TRUE(ops::SetStyle(f.doc, f.l[1], style));
        f.doc.ClearSelection();
        for (int i : c.deleted)
            f.l[static_cast<std::size_t>(i)]->SetSelected(true);
        f.doc.SelectionChanged();
        const int entries = History(f.doc).GetCount();
        f.doc.DeleteSelection();
        EXPECT_EQ(History(f.doc).GetCount(), entries + (c.deleted.size() > 1 ? 1 : 0));
        EXPECT_TRUE(InDocument(f.doc, f.l[1]));
        EXPECT_TRUE(f.l[1]->IsSelected());
        ASSERT_TRUE(InDocument(f.doc, cls));
        std::vector<const gobject*> left;
        for (int i : c.left)
            left.push_back(f.l[static_cast<std::size_t>(i)]->GetEngineObject().Get());
        EXPECT_EQ(f.Members(*cls), left);
        f.ExpectChainAndParallel(*cls);
    }
}

// A rotation of point p about c; the rotation and p's image.
struct Rotated {
    vxDoc doc;
    vxItemShared c = ops::AddPoint(doc, 0, 0), p = ops::AddPointWithLabel(doc, 2, 0), q = ops::AddPoint(doc, 3, 3);
    std::shared_ptr<vxTransform> rotation;
    Rotated()
    {
        vxDocUndo undo(&doc, "Rotate");
        vxDocResolveConstraints hold(&doc);
        rotation = std::dynamic_pointer_cast<vxTransform>(
            doc.AddTransform({p}, c, vxValue::ConstructFromText(u"1", 0), 0).lock());
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
};

TEST(TransformManager, DeletingTheOnlySourceRemovesTheTransformInTheSameStep)
{
    Rotated f;
    ASSERT_TRUE(f.rotation);
    ASSERT_EQ(f.rotation->GetImages().size(), 1u);
    const vxItemWeak image = f.rotation->GetImages()[0].item;
    const vxItemWeak rotation = f.rotation;
    f.rotation.reset();
    // A permanent point in the same deletion stays, selected: the
    // transform's removal does not reset the other managers' state.
    vxDisplayProperties style = f.q->GetDisplayProperties();
    style.SetPermanent(true);
    f.q->SetDisplayProperties(style);
    const int entries = History(f.doc).GetCount();
    f.doc.ClearSelection();
    standin::SelectOnly(f.doc, {f.p, f.q});
    f.doc.DeleteSelection();
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    EXPECT_FALSE(InDocument(f.doc, f.p));
    EXPECT_FALSE(InDocument(f.doc, rotation));
    EXPECT_TRUE(InDocument(f.doc, image));  // images outlive their transformation
    EXPECT_TRUE(InDocument(f.doc, f.q));
    EXPECT_TRUE(f.q->IsSelected());
    EXPECT_TRUE(InDocument(f.doc, f.c));
}

TEST(TransformManager, ATransformWithAWholePairStays)
{
    Rotated f;
    ASSERT_TRUE(f.rotation);
    // A second pair: deleting the first source leaves the transform.
    {
        vxDocUndo undo(&f.doc, "Rotate");
        vxDocResolveConstraints hold(&f.doc);
        ASSERT_TRUE(f.doc.TransformObject(f.rotation, {f.q}));
        f.doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    ASSERT_EQ(f.rotation->GetImages().size(), 2u);
    f.doc.ClearSelection();
    standin::SelectOnly(f.doc, {f.p});
    f.doc.DeleteSelection();
    EXPECT_TRUE(InDocument(f.doc, f.rotation));
    EXPECT_TRUE(f.rotation->HasLivePair());
    // Deleting the other pair's image removes it.
    const vxItemShared image = f.rotation->GetImages()[1].item.lock();
    ASSERT_TRUE(image);
    f.doc.ClearSelection();
    standin::SelectOnly(f.doc, {image});
    f.doc.DeleteSelection();
    EXPECT_FALSE(InDocument(f.doc, f.rotation));
}

TEST(FunctionEquationManager, DeletingTheConstraintRemovesItsGraphInTheSameStep)
{
    vxDoc doc;
    const vxItemShared other = ops::AddPoint(doc, 1, 1);
    FigureEngine& f = *doc.GetFigureEngine();
    const SymScalar x = SymScalar::ConstructVariable(SCName::ConstructText(u"x"), SCReal(0.0));
    const SymScalar a = SymScalar::ConstructVariable(SCName::ConstructText(u"a"), SCReal(2.0));
    std::shared_ptr<vxItem> graph, constraint;
    {
        vxDocUndo undo(&doc, "Add Function Equation Constraint");
        vxDocResolveConstraints hold(&doc);
        const SCGObject curve = f.AddFunction(SymMultiply(a, x), x);
        ASSERT_NE(curve.Get(), nullptr);
        graph = doc.AddItem(std::make_shared<vxCartesianFunction>(curve, SCReal(-1.0), SCReal(1.0)));
        bool ok = false;
        const SCGObject edge = f.AddFunctionEquation(curve, SymMultiply(a, x), x, ok);
        ASSERT_TRUE(ok);
        constraint = doc.AddItem(std::make_shared<vxCartesianFunctionEquationConstraint>(edge, graph));
        undo.Commit();
    }
    const int entries = History(doc).GetCount();
    doc.ClearSelection();
    standin::SelectOnly(doc, {constraint});
    doc.DeleteSelection();
    EXPECT_EQ(History(doc).GetCount(), entries + 1);
    EXPECT_FALSE(InDocument(doc, constraint));
    EXPECT_FALSE(InDocument(doc, graph));
    EXPECT_TRUE(InDocument(doc, other));
}

TEST(CollectingVisitors, CollectOnlyTheirKindInPriorityOrder)
{
    Rotated f;
    ASSERT_TRUE(f.rotation);
    Lines lines;
    const auto cls = lines.Make(0, 1);
    ASSERT_TRUE(cls);
    GetTransformConstraintsVisitor transforms;
    f.doc.WalkItems(transforms, 0);
    ASSERT_EQ(transforms.items.size(), 1u);
    EXPECT_EQ(transforms.items[0].lock(), f.rotation);
    GetParallelConstraintsVisitor parallels;
    GetCongruenceConstraintsVisitor congruences;
    lines.doc.WalkItems(parallels, 0);
    lines.doc.WalkItems(congruences, 0);
    ASSERT_EQ(parallels.items.size(), 1u);
    EXPECT_EQ(parallels.items[0].lock(), cls);
    EXPECT_TRUE(congruences.items.empty());
}

} // namespace

namespace {

// ---- property: random additions and deletions against a model ----

// Ten segments on points of their own (line i on points 2i, 2i + 1), a
// model of the parallel classes as sets of line indexes, rotations of
// random points, permanent marks and random deletions. After every step the
// classes are the model's, chained in the engine and numbered 1..n, every
// transform still has a whole pair, and a deleted selection keeps its
// permanent point, selected.
TEST(ManagersProperty, ClassesTransformsAndPermanentItemsStayConsistent)
{
    const unsigned seed = TestSeed(6511u);
    std::printf("managers property seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Lines f;
        std::vector<vxItemShared> points;
        for (const vxItemShared& line : f.l) {
            const auto* segment = dynamic_cast<const gsegment*>(line->GetEngineObject().Get());
            ASSERT_NE(segment, nullptr);
            points.push_back(f.doc.FindItemForObject(SCGObject(segment->start.Get()), false).lock());
            points.push_back(f.doc.FindItemForObject(SCGObject(segment->end.Get()), false).lock());
        }
        std::vector<std::set<int>> model;
        auto classOf = [&](int i) -> int {
            for (std::size_t c = 0; c < model.size(); ++c)
                if (model[c].count(i))
                    return static_cast<int>(c);
            return -1;
        };
        auto alive = [&](int i) { return InDocument(f.doc, f.l[static_cast<std::size_t>(i)]); };
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int what = static_cast<int>(rng() % 10);
            const int i = static_cast<int>(rng() % f.l.size()), j = static_cast<int>(rng() % f.l.size());
            if (what < 5) {
                if (!alive(i) || !alive(j))
                    continue;
                f.Make(i, j, rng() % 2 == 0);
                const int a = classOf(i), b = classOf(j);
                if (i == j || (a >= 0 && a == b))
                    continue;
                if (a < 0 && b < 0)
                    model.push_back({i, j});
                else if (a >= 0 && b >= 0) {
                    model[static_cast<std::size_t>(a)].insert(model[static_cast<std::size_t>(b)].begin(),
                                                               model[static_cast<std::size_t>(b)].end());
                    model.erase(model.begin() + b);
                } else
                    model[static_cast<std::size_t>(a >= 0 ? a : b)].insert(a >= 0 ? j : i);
            } else if (what < 7) {
                const vxItemShared& p = points[rng() % points.size()];
                const vxItemShared& c = points[rng() % points.size()];
                if (p == c || !InDocument(f.doc, p) || !InDocument(f.doc, c))
                    continue;
                vxDocUndo undo(&f.doc, "Rotate");
                vxDocResolveConstraints hold(&f.doc);
                f.doc.AddTransform({p}, c, vxValue::ConstructFromText(u"1/3", 0), 0);
                f.doc.GetFigureEngine()->ClearMarks();
                undo.Commit();
            } else if (what < 8) {
                // Free points: nothing the engine removes takes them along.
                const vxItemShared& item = points[rng() % points.size()];
                if (!InDocument(f.doc, item))
                    continue;
                vxDisplayProperties style = item->GetDisplayProperties();
                style.SetPermanent(true);
                item->SetDisplayProperties(style);
            } else {
                // Delete a random line and a random point (with its line).
                f.doc.ClearSelection();
                const vxItemShared& p = points[rng() % points.size()];
                for (const vxItemShared& item : {f.l[static_cast<std::size_t>(i)], p})
                    if (InDocument(f.doc, item))
                        item->SetSelected(true);
                f.doc.SelectionChanged();
                // A selected permanent point stays, still selected (the
                // removal of a segment on it may take it along: that is the
                // engine's cascade, not the deletion of the selection).
                const bool keep = InDocument(f.doc, p) && p != points[2 * static_cast<std::size_t>(i)] &&
                                  p != points[2 * static_cast<std::size_t>(i) + 1] &&
                                  p->GetDisplayProperties().GetPermanent(p->GetDisplayKind());
                f.doc.DeleteSelection();
                if (keep) {
                    EXPECT_TRUE(InDocument(f.doc, p));
                    EXPECT_TRUE(p->IsSelected());
                }
            }
            // The model loses the lines that left; classes below two go.
            for (auto& cls : model)
                std::erase_if(cls, [&](int m) { return !alive(m); });
            std::erase_if(model, [](const std::set<int>& cls) { return cls.size() < 2; });

            const auto classes = f.Classes();
            ASSERT_EQ(classes.size(), model.size());
            std::set<const gobject*> seen;
            std::set<int> numbers;
            for (const auto& cls : classes) {
                ASSERT_TRUE(cls);
                f.ExpectChainAndParallel(*cls);
                numbers.insert(cls->GetGroupNumber());
                std::set<int> members;
                for (const gobject* m : f.Members(*cls)) {
                    EXPECT_TRUE(seen.insert(m).second) << "a line in two classes";
                    for (std::size_t k = 0; k < f.l.size(); ++k)
                        if (f.l[k]->GetEngineObject().Get() == m)
                            members.insert(static_cast<int>(k));
                }
                EXPECT_NE(std::find(model.begin(), model.end(), members), model.end());
            }
            std::set<int> expected;
            for (int n = 1; n <= static_cast<int>(classes.size()); ++n)
                expected.insert(n);
            EXPECT_EQ(numbers, expected);
            GetTransformConstraintsVisitor transforms;
            f.doc.WalkItems(transforms, 0);
            for (const vxItemWeak& t : transforms.items)
                EXPECT_TRUE(std::dynamic_pointer_cast<vxTransform>(t.lock())->HasLivePair(
                    [&](const vxItemShared& item) { return InDocument(f.doc, item); }));
        }
    }
}

} // namespace
