// Removing items: one "Remove Items" step per removal whatever the engine's
// cascade takes along, labels hidden rather than removed, undo bringing back
// everything; the selection list's order, pairs and triples.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "DocOpsTestSupport.h"
#include "TestSeed.h"
#include "document/vxDocItemRemover.h"
#include "engine/symobjects/SymGNgon.h"

namespace {

using ops::History;
using standin::InDocument;
using standin::LastStepName;

// A, B, C; label L on A; segments S = AB and T = BC; a measurement M of A-C.
struct Figure {
    vxDoc doc;
    // The figure keeps weak references only, so it never keeps a removed item alive. A test that
    // needs an item after its removal has to hold a shared pointer of its own.
    vxItemWeak a, b, c, label, s, t, m;
    Figure()
    {
        // These shared pointers end with the constructor. A is used by S, the label and M, B by S
        // and T, and C by T and M; the removal cases below depend on exactly this sharing.
        const vxItemShared pa = ops::AddPoint(doc, 0, 0), pb = ops::AddPoint(doc, 4, 0), pc = ops::AddPoint(doc, 1, 3);
        a = pa, b = pb, c = pc;
        label = standin::AddLabel(doc, pa);
        s = ops::AddSegment(doc, pa, pb);
        t = ops::AddSegment(doc, pb, pc);
        m = standin::AddDistanceMeasure(doc, pa, pc);
    }
    // A vector from C to A, added when a test asks for it.
    vxItemWeak v;
    // Replaces the selection. An empty list clears it, which the tests do before setting flags
    // item by item. SelectionChanged comes after the flags are set, so the selection is worked out
    // from their new state.
    void Select(std::initializer_list<vxItemWeak> items)
    {
        doc.SetItemsSelected(vxItemWeakList(items), true, true);
        doc.SelectionChanged();
    }
};

TEST(ItemRemoval, EachSelectionLeavesOneStepAndOneUndoBringsAllBack)
{
    // The lists are functions of the figure because each case builds its own Figure, and the items
    // to name do not exist until then.
    struct Case {
        const char* what;
        std::function<std::vector<vxItemWeak>(Figure&)> select;
        std::function<std::vector<vxItemWeak>(Figure&)> gone;    // removed from the document
        std::function<std::vector<vxItemWeak>(Figure&)> hidden;  // left, but hidden
    };
    using L = std::vector<vxItemWeak>;
    // Which ends go depends on what still uses them. Removing S leaves B, which T needs, but A was
    // an end of S alone, so A goes and takes the label and M with it. Removing A and C takes S and
    // T, which leaves B in no segment, so all seven items go.
    const Case cases[] = {
        {"point A takes its label, its segment and the measurement on it",
         [](Figure& f) { return L{f.a}; }, [](Figure& f) { return L{f.a, f.label, f.s, f.m}; },
         [](Figure&) { return L{}; }},
        {"a label alone is hidden, not removed", [](Figure& f) { return L{f.label}; },
         [](Figure&) { return L{}; }, [](Figure& f) { return L{f.label}; }},
        {"a segment takes the end nothing else holds, with what hangs on it", [](Figure& f) { return L{f.s}; },
         [](Figure& f) { return L{f.s, f.a, f.label, f.m}; }, [](Figure&) { return L{}; }},
        {"two points take every segment, and the end only those held", [](Figure& f) { return L{f.a, f.c}; },
         [](Figure& f) { return L{f.a, f.b, f.c, f.label, f.s, f.t, f.m}; }, [](Figure&) { return L{}; }},
        {"a measurement alone", [](Figure& f) { return L{f.m}; }, [](Figure& f) { return L{f.m}; },
         [](Figure&) { return L{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure f;
        const std::string before = CanonicalDump(f.doc);
        const int entries = History(f.doc).GetCount();
        const std::size_t count = f.doc.GetItemSet()->priority.Size();
        // Evaluated before the deletion, while the references can still be locked. The lists hold
        // weak copies, so they do not extend the life of what is about to be removed.
        const L select = c.select(f), gone = c.gone(f), hidden = c.hidden(f);
        // The selection is made through the items' own flags here, so SelectionChanged has to
        // follow before DeleteSelection reads the result.
        f.Select({});
        for (const vxItemWeak& item : select)
            item.lock()->SetSelected(true);
        f.doc.SelectionChanged();
        f.doc.DeleteSelection();
        EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
        EXPECT_EQ(LastStepName(f.doc), "Remove Items");
        // A depth of zero shows that the removal closed its step; one left open would swallow the
        // steps that come after it.
        EXPECT_EQ(f.doc.GetUndoDepth(), 0);
        for (const vxItemWeak& item : gone)
            EXPECT_FALSE(InDocument(f.doc, item)) << standin::NameOf(item);
        for (const vxItemWeak& item : hidden) {
            ASSERT_TRUE(InDocument(f.doc, item)) << standin::NameOf(item);
            EXPECT_FALSE(item.lock()->GetDisplayProperties().GetVisible(item.lock()->GetDisplayKind()));
        }
        // For point A four items are gone, so the size drops by four. For the label alone the gone
        // list is empty and the size must not change, since hiding keeps the item in the set.
        EXPECT_EQ(f.doc.GetItemSet()->priority.Size(), count - gone.size());
        // Removed items leave the selection, while a hidden label stays selected: the count is one
        // in the label case and zero in the others.
        EXPECT_EQ(f.doc.GetSelectionCount(), hidden.size());
        ASSERT_TRUE(History(f.doc).Undo());
        // The restored document is compared by its dump and size, not through the weak references,
        // which were taken before the removal and need not name the restored items.
        EXPECT_EQ(CanonicalDump(f.doc), before);
        EXPECT_EQ(f.doc.GetItemSet()->priority.Size(), count);
    }
}

TEST(ItemRemoval, NothingRemovedRecordsNothingAndExpiredReferencesAreSkipped)
{
    Figure f;
    const int entries = History(f.doc).GetCount();
    f.Select({});
    f.doc.DeleteSelection();  // an empty selection
    EXPECT_EQ(History(f.doc).GetCount(), entries);

    // A removed item removed again, an expired reference, an empty one.
    vxItemShared kept = f.s.lock();
    // The shared pointer taken above keeps the item of S in existence after it leaves the
    // document, so the remover can be handed a real item that is no longer a member.
    f.Select({f.s});
    f.doc.DeleteSelection();
    const int after = History(f.doc).GetCount();
    {
        // The block ends the remover's scope before the history is counted, so a step recorded as
        // late as its release would still be noticed.
        auto remover = f.doc.GetItemRemover();
        EXPECT_FALSE(remover->RemoveItem(kept));
        remover->RemoveItemAndObject(kept, true);
        remover->RemoveItemAndObject(vxItemWeak(), true);
        // Gives up the test's own hold on the item, so that the next call receives f.s as a
        // reference with nothing here behind it.
        kept.reset();
        remover->RemoveItemAndObject(f.s, false);
        EXPECT_FALSE(remover->HasRemoved());
    }
    EXPECT_EQ(History(f.doc).GetCount(), after);
    // The removal left the selection stale, and it names no removed item.
    EXPECT_TRUE(f.doc.IsSelectionStale());
    // No SelectionChanged call comes between the removal and this read, so GetSelection has to
    // cope with the stale state by itself.
    vxItemWeakList selection;
    f.doc.GetSelection(selection);
    for (const vxItemWeak& item : selection)
        EXPECT_TRUE(InDocument(f.doc, item));
}

TEST(ItemRemoval, ObjectsTheEngineAlreadyDroppedLoseTheirItemsFirst)
{
    Figure f;
    // The engine drops segment S on its own, unreported.
    struct Quiet : SCGObjectNotificationHandler {
        // Does nothing on purpose: the document is not told of the engine's removals, so its items
        // outlive their objects until the next deletion.
        void ObjectNotified(SCGObject) override {}
    } quiet;
    // From here the engine and the document disagree: the object of S is gone while its item is
    // still listed, as the next assertion confirms.
    ASSERT_TRUE(f.doc.GetFigureEngine()->RemoveObject(f.s.lock()->GetEngineObject(), &quiet, false));
    ASSERT_TRUE(InDocument(f.doc, f.s));
    // Only M is selected, so the loss of S, A and the label can come only from the deletion
    // catching up with the engine.
    f.Select({f.m});
    f.doc.DeleteSelection();
    // S went, and A with it (nothing else held it): their items follow.
    for (const vxItemWeak& item : {f.s, f.a, f.label, f.m})
        EXPECT_FALSE(InDocument(f.doc, item)) << standin::NameOf(item);
    // T still joins B and C, which is why neither end follows S.
    for (const vxItemWeak& item : {f.b, f.c, f.t})
        EXPECT_TRUE(InDocument(f.doc, item)) << standin::NameOf(item);
}

// ---- the selection list ----

TEST(SelectionList, PairsAndTriplesFollowThePriorityOrder)
{
    Figure f;
    FigureEngine& engine = *f.doc.GetFigureEngine();
    // The vector runs from C to A, against creation order. Its expected pair is therefore (C, A),
    // which tells the vector's own direction apart from the priority order.
    const SCGObject ca = engine.AddVector(f.c.lock()->GetEngineObject(), f.a.lock()->GetEngineObject());
    const auto vector = standin::AddMade(f.doc, "Add Vector", MakeVector(ca));
    f.v = vector;
    struct Case {
        const char* what;
        // Pointers to members let the table name items of the figure without locking them; they
        // are resolved against f when a case runs.
        std::vector<vxItemWeak Figure::*> selected;
        std::vector<vxItemWeak Figure::*> pair;    // empty: no pair
        std::vector<vxItemWeak Figure::*> triple;  // empty: no triple
    };
    // The selected column is often in a different order from the expected one. Selecting T and
    // then S still gives (S, T), and selecting C and then S gives the pair (S, C) but the triple
    // (A, B, C), where the segment is replaced by its two ends.
    const Case cases[] = {
        {"one segment: its ends, no triple", {&Figure::s}, {&Figure::a, &Figure::b}, {}},
        {"segment and point: (first end, second end, point)", {&Figure::c, &Figure::s}, {&Figure::s, &Figure::c},
         {&Figure::a, &Figure::b, &Figure::c}},
        {"point then segment in selecting order: the same", {&Figure::s, &Figure::c}, {&Figure::s, &Figure::c},
         {&Figure::a, &Figure::b, &Figure::c}},
        {"two segments: a pair, no triple", {&Figure::t, &Figure::s}, {&Figure::s, &Figure::t}, {}},
        {"two points: no triple", {&Figure::b, &Figure::a}, {&Figure::a, &Figure::b}, {}},
        {"three points in creation order", {&Figure::c, &Figure::a, &Figure::b}, {},
         {&Figure::a, &Figure::b, &Figure::c}},
        {"one point: no pair", {&Figure::a}, {}, {}},
        {"one vector: its ends", {&Figure::v}, {&Figure::c, &Figure::a}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One figure serves all the cases, so the selection of the previous case must be cleared
        // first.
        f.Select({});
        for (auto member : c.selected)
            (f.*member).lock()->SetSelected(true);
        f.doc.SelectionChanged();
        vxItemWeak x, y, z;
        // The return value is asserted before x and y are read, because they are meaningful only
        // when a pair was found.
        ASSERT_EQ(f.doc.GetSelectedPair(x, y), !c.pair.empty());
        if (!c.pair.empty()) {
            EXPECT_EQ(x.lock(), (f.*c.pair[0]).lock()) << standin::NameOf(x);
            EXPECT_EQ(y.lock(), (f.*c.pair[1]).lock()) << standin::NameOf(y);
        }
        ASSERT_EQ(f.doc.GetSelectionList()->GetTriple(x, y, z), !c.triple.empty());
        if (!c.triple.empty()) {
            EXPECT_EQ(x.lock(), (f.*c.triple[0]).lock()) << standin::NameOf(x);
            EXPECT_EQ(y.lock(), (f.*c.triple[1]).lock()) << standin::NameOf(y);
            EXPECT_EQ(z.lock(), (f.*c.triple[2]).lock()) << standin::NameOf(z);
        }
    }
}

TEST(SelectionList, ResultSettingsOnlyForOneSelectedResult)
{
    Figure f;
    // A second measurement, so that two results can be selected together further down.
    const vxItemShared other = standin::AddDistanceMeasure(f.doc, f.b.lock(), f.c.lock());
    vxResultSettings settings;
    f.Select({f.m});
    ASSERT_TRUE(f.doc.GetSelectionResultSettings(settings));
    EXPECT_TRUE(settings.spareFlag);  // a symbolic result
    // Flipping the flag makes the written value differ from the stored one, so a setter that did
    // nothing would fail the comparison below.
    settings.showName = !settings.showName;
    EXPECT_TRUE(f.doc.SetSelectionResultSettings(settings));
    vxResultSettings read;
    ASSERT_TRUE(f.doc.GetSelectionResultSettings(read));
    EXPECT_EQ(read.showName, settings.showName);
    // Two results are refused, and so is a point, which has no result to set.
    f.Select({f.m, other});
    EXPECT_FALSE(f.doc.GetSelectionResultSettings(read));
    f.Select({f.a});
    EXPECT_FALSE(f.doc.GetSelectionResultSettings(read));
}

// ---- property: removing any item of a random figure ----

// Records the facade's removal reports before the document acts on them.
class RecordingDoc : public vxDoc {
public:
    void ObjectNotified(SCGObject object) override
    {
        // The address is noted before the base class handles the report. It is only compared with
        // addresses recorded earlier, never followed.
        reported.insert(object.Get());
        vxDoc::ObjectNotified(object);
    }
    std::set<const gobject*> reported;
};

// Builds a random figure, records its items and their parents, deletes one item, and works out
// independently which items should have gone. The engine's reports seed that prediction and the
// parent links extend it.
TEST(ItemRemovalProperty, RemovesWhatTheEngineRemovedWithLabelsAndOneUndoRestores)
{
    const unsigned seed = TestSeed(7205u);
    std::printf("ItemRemovalProperty seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        RecordingDoc doc;
        // Points are read from the document each time: a refused step reloads
        // it, and the items held from before are then no longer its own.
        auto randomPoint = [&]() {
            std::vector<vxItemShared> points;
            for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
                if (dynamic_cast<vxPoint*>(item.get()))
                    points.push_back(item);
            // The remainder needs a non-empty list; at least three points are added before the
            // first call.
            return points[rng() % points.size()];
        };
        // Gives three to seven points, and the same number of attempts at a segment, distance or
        // measurement.
        const int n = 3 + static_cast<int>(rng() % 5);
        for (int i = 0; i < n; ++i) {
            const vxItemShared point = ops::AddPoint(doc, uniform(-9, 9), uniform(-9, 9));
            if (rng() % 2)
                standin::AddLabel(doc, point);
        }
        for (int i = 0; i < n; ++i) {
            // Both draws may give the same point. A measurement is skipped then, while a segment
            // or distance is still attempted.
            const vxItemShared a = randomPoint(), b = randomPoint();
            switch (rng() % 3) {
            case 0: ops::AddSegment(doc, a, b); break;
            case 1: ops::AddDistance(doc, a, b); break;
            default: if (a != b) standin::AddDistanceMeasure(doc, a, b); break;
            }
        }
        // What the oracle needs, read before the removal; the test holds no
        // item, since a held item would keep its dependants' parents alive.
        struct Record {
            const vxItem* item;
            const gobject* object;
            bool label;
            std::vector<const vxItem*> parents;
        };
        std::vector<Record> records;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
            vxItemWeakList parents;
            item->GetParents(parents);
            Record r{item.get(), item->GetEngineObject().Get(), dynamic_cast<vxLabel*>(item.get()) != nullptr, {}};
            // A parent that cannot be locked is stored as null, which never matches, since the
            // expected set holds only addresses of recorded items.
            for (const vxItemWeak& p : parents)
                r.parents.push_back(p.lock().get());
            records.push_back(r);
        }
        const Record victim = records[rng() % records.size()];
        const std::string before = CanonicalDump(doc);
        // Reports from building the figure must not count as part of this removal.
        doc.reported.clear();
        // The item is looked up again from its address, and the temporary shared pointer ends with
        // the statement, so nothing is held during the deletion.
        doc.SetItemsSelected({doc.GetItemShared(victim.item)}, true, true);
        doc.SelectionChanged();
        doc.DeleteSelection();

        // The oracle: the victim (a label is only hidden), the items on
        // objects the engine reported, and the items whose parents went
        // (labels among them), transitively.
        std::set<const vxItem*> expected;
        if (!victim.label)
            expected.insert(victim.item);
        for (const Record& r : records)
            if (r.object != nullptr && doc.reported.count(r.object))
                expected.insert(r.item);
        // Repeats until a pass adds nothing, so the records need not list parents before their
        // dependants. It ends because insert reports success only for a new item, and the records
        // are finite.
        for (bool grew = true; grew;) {
            grew = false;
            for (const Record& r : records)
                for (const vxItem* p : r.parents)
                    if (expected.count(p) && expected.insert(r.item).second)
                        grew = true;
        }
        // Comparing both truth values catches an item wrongly left behind as well as one wrongly
        // removed.
        for (const Record& r : records)
            EXPECT_EQ(doc.GetItemShared(r.item) == nullptr, expected.count(r.item) == 1)
                << (r.label ? "label" : r.object ? "engine item" : "measurement");
        EXPECT_EQ(doc.GetItemSet()->priority.Size(), records.size() - expected.size());
        EXPECT_EQ(LastStepName(doc), "Remove Items");
        ASSERT_TRUE(History(doc).Undo());
        EXPECT_EQ(CanonicalDump(doc), before);
        // Stops at the first failing trial, so its trace is not buried under later ones.
        if (HasFailure())
            return;
    }
}

} // namespace

// Deleting selected vertex points of an n-gon through the n-gon detaches
// them from it first: the points go, the n-gon stays.
TEST(ItemRemoval, AnNgonDetachesItsSelectedVerticesBeforeTheyAreDeleted)
{
    // The same corner is deleted in both ways, on a fresh document each time, so the two outcomes
    // can be set side by side.
    for (bool detach : {true, false}) {
        SCOPED_TRACE(detach ? "through the n-gon" : "deleted directly");
        vxDoc doc;
        const vxItemShared centre = ops::AddPoint(doc, 0, 0), vertex = ops::AddPoint(doc, 2, 0);
        FigureEngine& engine = *doc.GetFigureEngine();
        bool ok = false;
        const SCGObject ngon =
            engine.AddNgon(centre->GetEngineObject(), vertex->GetEngineObject(), SymScalar::ConstructInt(5), ok);
        ASSERT_TRUE(ok);
        const auto item = standin::Add<vxNgon>(doc, "Add N-gon", ngon, SCGObject(), SymScalar::ConstructInt(5),
                                               centre, vertex);
        const std::vector<gobject*> points = static_cast<const SymGNgon*>(ngon.Get())->CollectVertexPoints();
        // Guards the index 2 used next.
        ASSERT_GT(points.size(), 2u);
        const vxItemShared corner = doc.FindItemForObject(SCGObject(points[2]), false).lock();
        ASSERT_TRUE(corner);
        standin::SelectOnly(doc, {corner});
        if (detach)
            item->DeleteSelectedParts(doc);
        else
            doc.DeleteSelection();
        EXPECT_FALSE(InDocument(doc, corner));
        // The handle to the n-gon is still held, so the engine can be asked about it either way:
        // it is live after detaching, and gone when the corner is deleted directly.
        EXPECT_EQ(engine.IsLive(ngon), detach);
    }
}
