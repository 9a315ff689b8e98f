// Loci, curve approximations and arcs through the document: one step each,
// an existing locus answered with the new domain, new end points only where
// none are given, the vertex points drawn above their polyline, arcs on
// circles and conics, and refused input leaving no step and the figure as
// it was.
#include <gtest/gtest.h>

#include <map>

#include "DocOpsTestSupport.h"
#include "items/vxArc.h"
#include "items/vxFunction.h"
#include "items/vxPolygon.h"

namespace {

using ops::History;
using standin::LastStepName;

// The variable carries a name and a starting value of 0.0. Separate calls with the same name stand
// for the same variable: the tests build u"t" twice and expect the locus made with the first to be
// found through the second.
SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// Points O (0, 0), R (2, 0), T (0, 2), P (3, 1); the circle about O through
// R; an ellipse with foci O and F (2, 0) through G (1, 2).
struct Figure {
    // Declared before the item references, so it is built before the constructor body uses it and
    // destroyed after those references are released.
    vxDoc doc;
    vxItemShared o, r, t, p, circle, g, focus, conic;
    Figure()
    {
        o = ops::AddPoint(doc, 0, 0);
        r = ops::AddPoint(doc, 2, 0);
        t = ops::AddPoint(doc, 0, 2);
        p = ops::AddPoint(doc, 3, 1);
        circle = ops::AddCircle(doc, o, r);
        focus = ops::AddPoint(doc, 2, 0.5);
        g = ops::AddPoint(doc, 1, 2);
        // The engine's conic and the document item around it are both made inside this scope, so
        // the commit covers them together.
        vxDocUndo undo(&doc, "Add Conic");
        conic = doc.AddItem(MakeConic(doc.GetFigureEngine()->AddCentralConic(
            o->GetEngineObject(), focus->GetEngineObject(), g->GetEngineObject(), 0)));
        undo.Commit();
    }
    int Steps() { return History(doc).GetCount(); }
    int Items() { return static_cast<int>(doc.GetItemSet()->priority.Items().size()); }
    template <class Item>
    std::vector<std::shared_ptr<Item>> All()
    {
        return standin::AllOf<Item>(doc);
    }
    // A higher index draws later, hence above. An item absent from the order gives -1, and so does
    // an expired reference, which locks to null and finds no entry.
    int DrawIndex(const vxItemWeak& item)
    {
        std::map<const vxItem*, int> indices;
        doc.GetDrawOrderIndices(indices);
        const auto it = indices.find(item.lock().get());
        return it == indices.end() ? -1 : it->second;
    }
};

} // namespace

TEST(Loci, ACircleGivesBothBranchesInOneStepAndASecondCallMovesBothDomains)
{
    Figure f;
    // Building the figure already recorded steps and items, so the checks compare against these
    // counts and not against fixed numbers.
    const int steps = f.Steps(), items = f.Items();
    const SymScalar t = Var(u"t");
    const vxItemShared answer = f.doc.AddLocus(f.circle, t, SCReal(0.0), SCReal(1.0), false).lock();
    ASSERT_TRUE(answer);
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Locus");
    // One locus per branch makes two items, although the call records a single step and returns a
    // single reference.
    EXPECT_EQ(f.Items(), items + 2);
    const auto loci = f.All<vxLocus>();
    ASSERT_EQ(loci.size(), 2u);
    // Compared as a set, so the test does not depend on the order in which the document lists the
    // two branches.
    EXPECT_EQ(std::set<int>({loci[0]->GetBranch(), loci[1]->GetBranch()}), std::set<int>({0, 1}));
    EXPECT_EQ(static_cast<vxLocus*>(answer.get())->GetBranch(), 1);

    // The answer is branch 1 again, but the loop below needs branch 0 to have moved to -2..3 as
    // well. Both changes share one step, which brings the total to steps + 2.
    const vxItemShared again = f.doc.AddLocus(f.circle, t, SCReal(-2.0), SCReal(3.0), false).lock();
    EXPECT_EQ(again, answer);
    EXPECT_EQ(f.Items(), items + 2);
    for (const auto& locus : f.All<vxLocus>()) {
        EXPECT_EQ(locus->GetDomainStart().value, -2.0);
        EXPECT_EQ(locus->GetDomainEnd().value, 3.0);
    }
    EXPECT_EQ(f.Steps(), steps + 2);
}

TEST(Loci, AnExistingLocusOfThePointIsAnsweredWithTheNewDomainWhateverTheRangeFlag)
{
    Figure f;
    const SymScalar t = Var(u"t");
    const vxItemShared first = f.doc.AddLocus(f.p, t, SCReal(0.0), SCReal(1.0), false).lock();
    ASSERT_TRUE(first);
    // Drawn just below the point it traces.
    EXPECT_EQ(f.DrawIndex(first) + 1, f.DrawIndex(f.p));
    // Counted after the first locus exists, so the differences below belong to the later calls
    // alone.
    const int steps = f.Steps(), items = f.Items();
    const vxItemShared second = f.doc.AddLocus(f.p, Var(u"t"), SCReal(2.0), SCReal(5.0), false).lock();
    EXPECT_EQ(second, first);
    EXPECT_EQ(f.Items(), items);
    EXPECT_EQ(f.Steps(), steps + 1);
    // Nothing was added this time, so the step is named after the change of domain and not "Add
    // Locus".
    EXPECT_EQ(LastStepName(f.doc), "Set Curve Parameters");
    auto* locus = static_cast<vxLocus*>(first.get());
    EXPECT_EQ(locus->GetDomainStart().value, 2.0);
    EXPECT_EQ(locus->GetDomainEnd().value, 5.0);
    // The same domain again changes nothing and records nothing.
    f.doc.AddLocus(f.p, t, SCReal(2.0), SCReal(5.0), true);
    // The count stays at steps + 1 although this call passes true for the range flag where the
    // earlier ones passed false.
    EXPECT_EQ(f.Steps(), steps + 1);
    // A segment's envelope is a locus of its own.
    const vxItemShared segment = standin::AddSegmentItem(f.doc, f.o, f.t);
    // The variable is the same t as before, so a locus is matched by the item it traces as well as
    // by its variable.
    EXPECT_NE(f.doc.AddLocus(segment, t, SCReal(0.0), SCReal(1.0), false).lock(), first);
}

// Start 4 and end 1 must give minimum 1 and maximum 4; start -3 and end -7 must give -7 and -3.
// The limits are ordered by value, not by argument position or magnitude.
TEST(Loci, WithTheRangeFlagTheVariableRunsOverTheDomainSmallerEndFirst)
{
    struct Case {
        double start, end, low, high;
    };
    for (const Case& c : {Case{1, 4, 1, 4}, Case{4, 1, 1, 4}, Case{-3, -7, -7, -3}}) {
        SCOPED_TRACE(c.start);
        // A new figure for each case keeps the limits set by one case from satisfying the next.
        Figure f;
        // A user variable the figure knows: the distance value s.
        ops::AddDistance(f.doc, f.o, f.t);
        const SymScalar s = Var(u"s");
        auto& entries = f.doc.GetVariables().entries;
        // Indexing creates the entry if it is not there yet, and the name and value are then
        // filled in by hand. The value 2.0 agrees with the distance from O (0, 0) to T (0, 2).
        vxVariable& v = entries[u"s"];
        v.name = SCName::ConstructText(u"s");
        v.value = SymScalar::ConstructReal(SCReal(2.0));
        ASSERT_TRUE(f.doc.AddLocus(f.p, s, SCReal(c.start), SCReal(c.end), true).lock());
        // This has to come before the indexing below, which would itself insert an empty entry and
        // hide a missing variable.
        ASSERT_EQ(entries.count(u"s"), 1u);
        EXPECT_EQ(entries[u"s"].minimum.value, c.low);
        EXPECT_EQ(entries[u"s"].maximum.value, c.high);
    }
}

TEST(CurveApproximations, GivenEndsMakeNoNewPointsAndTheVertexPointsDrawAboveThePolyline)
{
    Figure f;
    bool ok = false;
    {
        // R defines the circle and is on it from the start; T merely happens to lie at the right
        // place until this incidence ties it. The step count is read after this commit, so the tie
        // is not counted as part of the approximation.
        vxDocUndo undo(&f.doc, "Tie");
        f.doc.GetFigureEngine()->AddIncidence(f.t->GetEngineObject(), f.circle->GetEngineObject(), ok);
        undo.Commit();
    }
    const int pointsBefore = static_cast<int>(f.All<vxPoint>().size());
    const int steps = f.Steps();
    const vxItemShared made = f.doc.AddCurveApproximation(f.circle, SCReal(0.0), SCReal(M_PI / 2),
                                                          SymScalar::ConstructInt(4), f.r, f.t)
                                  .lock();
    ASSERT_TRUE(made);
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Curve Approximation");
    auto* approximation = static_cast<vxCurveApproximation*>(made.get());
    EXPECT_EQ(approximation->GetFirstPoint().lock(), f.r);
    EXPECT_EQ(approximation->GetLastPoint().lock(), f.t);
    // Three inner points of the engine's, none for the ends.
    EXPECT_EQ(static_cast<int>(f.All<vxPoint>().size()), pointsBefore + 3);
    ASSERT_EQ(approximation->Vertices().size(), 5u);
    // Vertices 1, 2 and 3 are checked; 0 and 4 are the caller's own R and T. Writing i + 1 < size
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < approximation->Vertices().size(); ++i)
        EXPECT_GT(f.DrawIndex(approximation->Vertices()[i]), f.DrawIndex(made)) << i;
}

TEST(CurveApproximations, MissingEndsArePointsOnTheCurveAtTheParameters)
{
    Figure f;
    const int pointsBefore = static_cast<int>(f.All<vxPoint>().size());
    const vxItemShared made = f.doc.AddCurveApproximation(f.circle, SCReal(0.0), SCReal(M_PI),
                                                          SymScalar::ConstructInt(4), vxItemWeak(), vxItemWeak())
                                  .lock();
    ASSERT_TRUE(made);
    auto* approximation = static_cast<vxCurveApproximation*>(made.get());
    // The caller's references stay empty; two end points and three inner points.
    EXPECT_TRUE(approximation->GetFirstPoint().expired());
    // Four pieces need five vertices, and with no end points given all five are new: 2 + 3. The
    // test above gives both ends and gets 3.
    EXPECT_EQ(static_cast<int>(f.All<vxPoint>().size()), pointsBefore + 5);
    ASSERT_EQ(approximation->Vertices().size(), 5u);
    // The circle has radius 2 about the origin, so parameter pi lands at (2 cos pi, 2 sin pi) =
    // (-2, 0).
    const s_point end = approximation->Vertices().back().lock()->GetEngineObject()->as_point();
    EXPECT_NEAR(end.x.value, -2.0, 1e-9);
    EXPECT_NEAR(end.y.value, 0.0, 1e-9);
}

TEST(Arcs, AnArcOnAHiddenCircleLeavesItHiddenAndArcsOnConicsAreMadeToo)
{
    for (const bool onConic : {false, true}) {
        SCOPED_TRACE(onConic ? "conic" : "circle");
        Figure f;
        const vxItemShared curve = onConic ? f.conic : f.circle;
        // Hiding comes before the step count is read, so the arc's own step is the one measured.
        // Making the arc must not turn the curve visible again, which the visibility check below
        // confirms.
        ASSERT_TRUE(ops::SetItemHidden(f.doc, curve, true));
        const int steps = f.Steps();
        // Passed in empty and filled by AddArc, which is why they are variables and not
        // temporaries.
        vxItemWeak start, end;
        const vxItemShared arc = f.doc.AddArc(curve, SCReal(0.0), SCReal(1.0), start, end).lock();
        ASSERT_TRUE(arc);
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(LastStepName(f.doc), "Add Arc");
        EXPECT_FALSE(curve->GetDisplayProperties().GetVisible(curve->GetDisplayKind()));
        // The new end points are the caller's now, lie on the curve and draw
        // above the arc.
        ASSERT_FALSE(start.expired());
        ASSERT_FALSE(end.expired());
        EXPECT_EQ(static_cast<vxArc*>(arc.get())->GetPoint1().lock(), start.lock());
        EXPECT_GT(f.DrawIndex(start), f.DrawIndex(arc));
        EXPECT_GT(f.DrawIndex(end), f.DrawIndex(arc));
        SCReal t1, t2;
        EXPECT_TRUE(static_cast<vxArc*>(arc.get())->GetParameterRange(t1, t2));
    }
}

TEST(Arcs, AGivenEndPointIsTiedToTheCircle)
{
    Figure f;
    // Both parameters in the call are 0.0, so they describe no span of their own; the arc still
    // has to be made because its two end points are given.
    vxItemWeak start = f.r, end = f.t;
    const vxItemShared arc = f.doc.AddArc(f.circle, SCReal(0.0), SCReal(0.0), start, end).lock();
    ASSERT_TRUE(arc);
    EXPECT_EQ(start.lock(), f.r);
    EXPECT_EQ(end.lock(), f.t);
    // T was off the circle's rim only by its place: tied now, it lies on it.
    const s_point at = f.t->GetEngineObject()->as_point();
    EXPECT_NEAR(std::hypot(at.x.value, at.y.value), 2.0, 1e-9);
}

TEST(LociAndArcs, RefusedInputRecordsNothingAndLeavesTheFigure)
{
    Figure f;
    const vxItemShared gone = ops::AddPoint(f.doc, 5, 5);
    // The variable gone still holds the item, so this reference can be locked even after the undo.
    // What the calls meet is an item that has been taken out of the document.
    const vxItemWeak expired = [&] {
        vxItemWeak w = gone;
        return w;
    }();
    ops::History(f.doc).Undo();  // the point is gone again
    // Dump, step count and position are all taken after the undo, since that is the state the
    // refused calls must leave alone.
    const std::string before = CanonicalDump(f.doc);
    const int steps = f.Steps();
    const int position = ops::History(f.doc).GetCurrentIndex();
    const SymScalar t = Var(u"t");
    vxItemWeak none1, none2;
    // Each call is wrapped in a function so that it runs inside the loop, under its own trace and
    // followed at once by the checks.
    struct Case {
        const char* what;
        std::function<vxItemWeak()> run;
    };
    // Branch 2 is out of range because a circle has branches 0 and 1. The cases share one figure,
    // so a change left by one of them would also show in the dumps of those after it.
    const Case cases[] = {
        {"locus of an expired item", [&] { return f.doc.AddLocus(expired, t, SCReal(0.0), SCReal(1.0), false); }},
        {"locus of a conic", [&] { return f.doc.AddLocus(f.conic, t, SCReal(0.0), SCReal(1.0), false); }},
        {"locus over no variable", [&] { return f.doc.AddLocus(f.p, SymScalar(), SCReal(0.0), SCReal(1.0), false); }},
        {"locus over an infinite domain",
         [&] { return f.doc.AddLocus(f.p, t, SCReal(0.0), SCReal(INFINITY), false); }},
        {"branch 2 of a circle",
         [&] { return f.doc.AddCircleEnvelopeBranch(f.circle, t, 2, SCReal(0.0), SCReal(1.0), false); }},
        {"branch of a point", [&] { return f.doc.AddCircleEnvelopeBranch(f.p, t, 0, SCReal(0.0), SCReal(1.0), false); }},
        {"approximation of an expired curve",
         [&] { return f.doc.AddCurveApproximation(expired, SCReal(0.0), SCReal(1.0), SymScalar::ConstructInt(3), f.r, f.t); }},
        {"approximation of a point",
         [&] { return f.doc.AddCurveApproximation(f.p, SCReal(0.0), SCReal(1.0), SymScalar::ConstructInt(3), f.r, f.t); }},
        {"arc of an expired curve", [&] { return f.doc.AddArc(expired, SCReal(0.0), SCReal(1.0), none1, none2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.run().expired());
        EXPECT_EQ(f.Steps(), steps);
        EXPECT_EQ(ops::History(f.doc).GetCurrentIndex(), position);
        EXPECT_EQ(CanonicalDump(f.doc), before);
        // A depth of zero shows that a refused call leaves no undo scope open behind it.
        EXPECT_EQ(f.doc.GetUndoDepth(), 0);
    }
}
