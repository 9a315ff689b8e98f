// Keeping results current after a change: one re-solve per change, caches
// kept while the figure is over-constrained, the report of the constraint
// that over-constrained it kept for the conflict resolution; the symbolic
// update in two walks (measurements, then expressions); plots emptied by new
// results removed with the selection kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DocOpsTestSupport.h"
#include "document/vxDocItemRemover.h"
#include "items/ValueItemTestSupport.h"

namespace {

using standin::Add;
using standin::AddMeasure;

// Points A, B, C; a distance measurement of A-B and an expression on it.
// A numeric expression adds the real distance A-C, so that it turns numeric
// at its first evaluation (done here) and is evaluated again at every solve.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, c;
    std::shared_ptr<vxDistanceMeasure> m;
    std::shared_ptr<LoggedExpression> e;
    explicit Figure(bool numeric = false)
    {
        a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4), c = ops::AddPoint(doc, 5, 1);
        m = standin::AddDistanceMeasure(doc, a, b);
        std::u16string text = m->GetOutputName().GetText();
        if (numeric) {
            const auto real = AddMeasure<vxDistanceMeasure>(doc, "Add Distance", a, c, 1);
            text += u"+" + real->GetOutputName().GetText();
        }
        e = Add<LoggedExpression>(doc, "Add Expression", doc, text);
        if (numeric) {
            doc.UpdateSymbolicResults(false);
            EXPECT_TRUE(e->IsNumeric());
        }
        UpdateLog().clear();
    }
};

TEST(ResultUpdating, AnOverConstrainingDistanceKeepsCachesPendingAndItsReport)
{
    Figure f(true);
    f.doc.SetConstraintReportConsumer(true);
    // A rigid triangle ABC, and D held by its distances to A and B.
    const vxItemShared d = ops::AddPoint(f.doc, 2, 6);
    for (const auto& [p, q] : {std::pair{f.a, f.b}, {f.b, f.c}, {f.c, f.a}, {d, f.a}, {d, f.b}})
        ASSERT_TRUE(ops::AddDistance(f.doc, p, q).Get() != nullptr);
    f.doc.UpdateNumericResults();
    ASSERT_FALSE(f.doc.IsSymbolicUpdatePending());
    const int invalidations = f.e->invalidations;
    std::shared_ptr<vxDistanceConstraint> item;
    {
        // An addition as the operations make it: the step stays open in the
        // report when the re-solve fails.
        auto undo = std::make_shared<vxDocUndo>(&f.doc, "Add Distance Constraint");
        vxDocResolveConstraints hold(&f.doc);
        const SCGObject edge = f.doc.AddDistance(d->GetEngineObject(), f.c->GetEngineObject(),
                                                 SymScalar::ConstructInt(90));
        ASSERT_TRUE(edge.Get() != nullptr);
        item = std::make_shared<vxDistanceConstraint>(edge, d, f.c);
        f.doc.AddItem(item);
        f.doc.SetPendingConstraintReport(std::make_shared<vxDocConstraintAddedReport>(
            vxDocConstraintAddedReport{item, undo}));
        f.doc.MarkSymbolicUpdatePending();
        undo->Commit();
    }
    EXPECT_EQ(f.doc.GetFigureEngine()->ResolveConstraints(false), 1);
    EXPECT_TRUE(f.doc.IsSymbolicUpdatePending());
    EXPECT_EQ(f.e->invalidations, invalidations);
    EXPECT_TRUE(UpdateLog().empty());
    const auto report = f.doc.TakeConstraintAddedReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->item.lock(), item);
    EXPECT_FALSE(f.doc.TakeConstraintAddedReport());

    // The conflict settled: the next update refreshes once and recomputes once.
    {
        vxDocUndo undo(&f.doc, "Remove Items");
        f.doc.GetItemRemover()->RemoveItemAndObject(item, true);
        undo.Commit();
    }
    EXPECT_FALSE(f.doc.IsSymbolicUpdatePending());
    EXPECT_EQ(f.e->invalidations, invalidations + 1);
    EXPECT_EQ(UpdateLog(), (std::vector<std::string>{"distance", "expression"}));
}

TEST(ResultUpdating, HoldsAndSuspensionDecideWhenTheFigureIsSolved)
{
    Figure f;
    const SCGObject edge = ops::AddDistance(f.doc, f.a, f.b);
    ASSERT_TRUE(edge.Get() != nullptr);
    const int start = f.doc.GetNumericUpdateCount();
    {
        vxDocResolveConstraints hold(&f.doc);
        ASSERT_TRUE(ops::SetDistanceValue(f.doc, edge, 7.0));
        ASSERT_TRUE(ops::SetDistanceValue(f.doc, edge, 6.0));
        f.doc.OnEngineVariablesChanged();  // nothing under a hold
        EXPECT_EQ(f.doc.GetNumericUpdateCount(), start);
        EXPECT_TRUE(UpdateLog().empty());
    }
    EXPECT_EQ(f.doc.GetNumericUpdateCount(), start + 1);
    EXPECT_NEAR(f.doc.GetFigureEngine()->MeasureDistanceValue(f.a->GetEngineObject(), f.b->GetEngineObject()).value,
                6.0, 1e-9);
    {
        vxDocSuspendUpdates suspended(&f.doc);
        EXPECT_FALSE(f.doc.UpdateResults(true));
        f.doc.UpdateNumericResults();
        EXPECT_FALSE(f.doc.NeedsSymbolicUpdate());
        EXPECT_FALSE(f.doc.UpdateSymbolicResults(true));
        EXPECT_EQ(f.doc.GetNumericUpdateCount(), start + 1);
        f.doc.MarkSymbolicUpdatePending();
        EXPECT_FALSE(f.doc.IsSymbolicUpdatePending());
    }
}

TEST(ResultUpdating, VariablesThatTurnAnAngleRecomputeAndHiddenEnvelopesKeepTraces)
{
    Figure f;
    f.doc.UpdateSymbolicResults(false);
    const vxItemShared ab = ops::AddSegment(f.doc, f.a, f.b), ac = ops::AddSegment(f.doc, f.a, f.c);
    const auto angle = Add<TurnableAngleMeasure>(f.doc, "Add Angle", f.doc, ab, ac, ktAngleQuadrant());
    FigureEngine& engine = *f.doc.GetFigureEngine();
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "the lines turned" : "nothing turned");
        UpdateLog().clear();
        engine.pendingConstructions = false;
        angle->linesTurned = turned;
        f.doc.OnEngineVariablesChanged();
        EXPECT_EQ(UpdateLog().empty(), !turned);
        EXPECT_FALSE(f.doc.IsSymbolicUpdatePending());
    }

    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const auto shown = Add<vxEnvelope>(f.doc, "Add Envelope", t, SCReal(0.0), SCReal(1.0), SCReal(5.0),
                                       vxItemWeakList{ab});
    const auto hidden = Add<vxEnvelope>(f.doc, "Add Envelope", t, SCReal(0.0), SCReal(1.0), SCReal(5.0),
                                        vxItemWeakList{ac});
    const auto shownTrace = std::make_shared<CountingTrace>(), hiddenTrace = std::make_shared<CountingTrace>();
    shown->AddTraceTarget(shownTrace);
    hidden->AddTraceTarget(hiddenTrace);
    ops::SetItemHidden(f.doc, hidden, true);
    f.doc.InvalidateEnvelopes();
    EXPECT_EQ(shownTrace->dropped, 1);
    EXPECT_EQ(hiddenTrace->dropped, 0);
    f.doc.InvalidateAllEnvelopes();
    EXPECT_EQ(hiddenTrace->dropped, 1);
}

TEST(SymbolicUpdating, MeasurementsInTheFirstWalkExpressionsInTheSecond)
{
    struct Case {
        const char* what;
        bool markStale;
        int runsBefore;  // updates run first, without marking
        std::vector<std::string> log;
        bool found;
    };
    const Case cases[] = {
        {"never evaluated: both, measurement first", false, 0, {"distance", "expression"}, true},
        {"current: nothing starts", false, 1, {}, false},
        {"current but marked stale: both again", true, 1, {"distance", "expression"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure f;
        for (int i = 0; i < c.runsBefore; ++i)
            f.doc.UpdateSymbolicResults(false);
        UpdateLog().clear();
        EXPECT_EQ(f.doc.NeedsSymbolicUpdate(), c.runsBefore == 0);
        EXPECT_TRUE(UpdateLog().empty());  // the test starts nothing
        EXPECT_EQ(f.doc.UpdateSymbolicResults(c.markStale), c.found);
        EXPECT_EQ(UpdateLog(), c.log);
        EXPECT_FALSE(f.doc.NeedsSymbolicUpdate());
    }
}

TEST(SymbolicUpdating, TheDocumentDrivesEveryKindOfValueMeasurement)
{
    Figure f;
    const vxItemShared ab = ops::AddSegment(f.doc, f.a, f.b), ac = ops::AddSegment(f.doc, f.a, f.c);
    const vxItemShared circle = ops::AddCircle(f.doc, f.a, f.b);
    const auto radius = AddMeasure<vxCircleRadiusMeasure>(f.doc, "Add Radius", circle, 0);
    struct Case {
        const char* what;
        std::shared_ptr<vxItemSymbolicResult> measure;
        double exact;  // the first value's number; NAN: not compared
        bool real;
    };
    const Case cases[] = {
        {"distance", f.m, 5.0, false},
        {"radius", radius, 5.0, false},
        {"coordinates", AddMeasure<vxCoordinateMeasure>(f.doc, "Add Coordinates", f.b, 0), NAN, false},
        {"direction", AddMeasure<vxDirectionMeasure>(f.doc, "Add Direction", ab, 1, 0), NAN, false},
        {"angle", standin::AddAngleMeasure(f.doc, ab, ac, ktAngleQuadrant(true, true)), NAN, false},
        {"real distance", AddMeasure<vxDistanceMeasure>(f.doc, "Add Distance", f.a, f.c, 1), NAN, true},
    };
    ASSERT_TRUE(f.doc.NeedsSymbolicUpdate());
    EXPECT_TRUE(f.doc.UpdateSymbolicResults(false));
    EXPECT_FALSE(f.doc.NeedsSymbolicUpdate());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.measure->GetUpdateCount(), 1);
        EXPECT_FALSE(c.measure->NeedsSymbolicUpdate());
        vxResult r;
        c.measure->GetCurrentResult(r);
        EXPECT_TRUE(r.GetLatestValue().HasExpression() || r.first.HasExpression());
        if (!std::isnan(c.exact)) {
            EXPECT_NEAR(ExactNumber(r.first), c.exact, 1e-9);
        }
        if (c.real) {
            // The drawn distance at once, no evaluation on a worker.
            EXPECT_EQ(r.status, vxResultComplete);
            EXPECT_NEAR(ExactNumber(r.GetLatestValue()), std::sqrt(26.0), 1e-9);
        }
    }
    // Marked stale, the symbolic ones are recomputed; a real one holding its
    // value never is.
    f.doc.UpdateSymbolicResults(true);
    for (const Case& c : cases)
        EXPECT_EQ(c.measure->GetUpdateCount(), c.real ? 1 : 2) << c.what;
}

TEST(SymbolicUpdating, OneItemAndTheSelectionAloneAreRecomputed)
{
    Figure f;
    f.doc.UpdateSymbolicResults(false);
    UpdateLog().clear();
    EXPECT_TRUE(f.doc.UpdateSymbolicResultOfItem(f.e, true));
    EXPECT_EQ(UpdateLog(), std::vector<std::string>{"expression"});
    EXPECT_FALSE(f.doc.UpdateSymbolicResultOfItem(vxItemWeak(), true));
    UpdateLog().clear();
    standin::SelectOnly(f.doc, {f.m});
    EXPECT_TRUE(f.doc.UpdateSymbolicResultsOfSelection(true));
    EXPECT_EQ(UpdateLog(), std::vector<std::string>{"distance"});
    EXPECT_TRUE(f.doc.IsSelectionStale() || f.doc.GetSelectionList()->IsStale());
    EXPECT_EQ(f.m->GetUpdateCount(), 2);
}

TEST(SymbolicUpdating, ExpressionsFollowTheNamesTheyUseAndCyclesAreMarked)
{
    struct Expr {
        std::u16string name;
        std::u16string text;
    };
    struct Case {
        const char* what;
        std::vector<Expr> made;  // in creation order
        std::u16string order;    // names in update order
        std::u16string circular;
    };
    const Case cases[] = {
        {"a chain, made in use order", {{u"A", u"B+1"}, {u"B", u"C+1"}, {u"C", u"x"}}, u"CBA", u""},
        {"a chain, made mixed", {{u"C", u"1"}, {u"A", u"B+x"}, {u"B", u"C*y"}}, u"CBA", u""},
        {"two users of one", {{u"D", u"B+C"}, {u"C", u"A+1"}, {u"B", u"A+2"}, {u"A", u"1"}}, u"ABCD", u""},
        {"a cycle: the others first, then the cycle by name", {{u"C", u"x"}, {u"B", u"A+1"}, {u"A", u"B+1"}}, u"CAB",
         u"AB"},
        {"a user of a cycle is circular too", {{u"C", u"A+1"}, {u"A", u"B+1"}, {u"B", u"A+1"}}, u"ABC", u"ABC"},
        {"a self-reference", {{u"B", u"A+1"}, {u"A", u"A+1"}}, u"AB", u"AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        doc.GetFigureEngine();  // the names come from it
        std::vector<std::shared_ptr<LoggedExpression>> made;
        for (const Expr& e : c.made)
            made.push_back(Add<LoggedExpression>(doc, "Add Expression", doc, e.text, e.name));
        LoggedExpression::UpdateSerial() = 0;
        EXPECT_TRUE(doc.UpdateExpressionsInDependencyOrder(false));
        std::u16string order(made.size(), u'?'), circular;
        for (const auto& e : made) {
            const std::u16string name = e->GetOutputName().GetText();
            ASSERT_EQ(name.size(), 1u);
            ASSERT_GT(e->updatedAs, 0);
            order[static_cast<std::size_t>(e->updatedAs - 1)] = name[0];
            if (e->IsCircular())
                circular += name;
        }
        std::sort(circular.begin(), circular.end());
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(circular, c.circular);
        // Current now: nothing more unless marked stale (an expression that
        // met its own name keeps asking).
        if (c.circular.empty())
            EXPECT_FALSE(doc.UpdateExpressionsInDependencyOrder(false));
        EXPECT_TRUE(doc.UpdateExpressionsInDependencyOrder(true));
        // The whole-document update marks cycles first as well.
        for (const auto& e : made)
            e->SetCircular(!e->IsCircular());
        doc.UpdateSymbolicResults(false);
        for (const auto& e : made)
            EXPECT_EQ(e->IsCircular(), c.circular.find(e->GetOutputName().GetText()[0]) != std::u16string::npos);
    }
}

TEST(SymbolicUpdating, ADocumentWithoutAnEngineUpdatesNoExpression)
{
    vxDoc doc;
    doc.GetFigureEngine();
    const auto e = Add<LoggedExpression>(doc, "Add Expression", doc, u"x", u"A");
    doc.ClearUndoHistory();
    doc.DeleteFigureEngine();
    EXPECT_FALSE(doc.UpdateExpressionsInDependencyOrder(true));
    EXPECT_EQ(e->GetUpdateCount(), 0);
    vxExpressionDependencyGraph graph;
    graph.Build(doc);
    vxItemWeakList order;
    graph.GetEvaluationOrder(order);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(graph.GetName(0), u"");
    EXPECT_TRUE(graph.FindExpression(u"A").expired());
}

TEST(PlotRefresh, AnEmptiedPlotIsRemovedAndTheSelectionKept)
{
    Figure f;
    const auto kept = standin::AddPlot(f.doc, {});
    const auto emptied = standin::AddPlot(f.doc, {});
    RecordingOf(*emptied).valid = false;
    standin::SelectOnly(f.doc, {f.c, f.m});
    vxItemWeakList before;
    f.doc.GetSelection(before);
    const int entries = ops::History(f.doc).GetCount();
    const vxItemWeak gone = emptied;
    f.doc.RefreshPlotAndTableResults();
    EXPECT_TRUE(standin::InDocument(f.doc, kept));
    EXPECT_FALSE(standin::InDocument(f.doc, gone));
    EXPECT_EQ(ops::History(f.doc).GetCount(), entries + 1);
    vxItemWeakList after;
    f.doc.GetSelection(after);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].lock(), before[i].lock());
    // Every plot took the measurement's and the expression's results.
    EXPECT_EQ(RecordingOf(*kept).taken.size(), 2u);

    RecordingOf(*kept).data = PlotDataOf({u"a", u"b"});
    f.doc.RenameResultInPlotsAndTables(u"a", u"c");
    EXPECT_EQ(RecordingOf(*kept).Plotted(), (std::vector<std::u16string>{u"c", u"b"}));
}

TEST(PlotRefresh, PlotsFollowTheVariablesOnceTheFacadeHasReturned)
{
    Figure f;
    FigureEngine& engine = *f.doc.GetFigureEngine();
    // A-C held by a distance named by a variable of its own, a plot over
    // that variable and one over none.
    const SCName t = engine.NewObjectName(0, false);
    std::shared_ptr<vxDistanceConstraint> held;
    {
        vxDocUndo undo(&f.doc, "Add Distance Constraint");
        const SCGObject edge = f.doc.AddDistance(f.a->GetEngineObject(), f.c->GetEngineObject(),
                                                 SymScalar::ConstructVariable(t, SCReal(std::sqrt(26.0))));
        ASSERT_TRUE(edge.Get() != nullptr);
        held = std::make_shared<vxDistanceConstraint>(edge, f.a, f.c);
        f.doc.AddItem(held);
        undo.Commit();
    }
    const auto over = standin::AddPlot(f.doc, {}, t.GetText());
    const auto plain = standin::AddPlot(f.doc, {});

    // The engine reports inside its own call: the handler only marks.
    engine.UpdateVariables(true);
    EXPECT_TRUE(f.doc.ArePlotsWaitingForVariables());
    EXPECT_EQ(RecordingOf(*over).variableUpdates, 0);
    // The numeric update after it: the plot over the variable follows it
    // (the other samples none), none goes.
    f.doc.UpdateNumericResults();
    EXPECT_FALSE(f.doc.ArePlotsWaitingForVariables());
    EXPECT_EQ(RecordingOf(*over).variableUpdates, 1);
    EXPECT_EQ(RecordingOf(*plain).variableUpdates, 0);
    EXPECT_TRUE(standin::InDocument(f.doc, over));

    // Deleting the distance takes its variable: the plot over it goes in
    // the same step.
    const int entries = ops::History(f.doc).GetCount();
    standin::SelectOnly(f.doc, {held});
    f.doc.DeleteSelection();
    EXPECT_FALSE(standin::InDocument(f.doc, held));
    EXPECT_FALSE(standin::InDocument(f.doc, over));
    EXPECT_TRUE(standin::InDocument(f.doc, plain));
    EXPECT_EQ(ops::History(f.doc).GetCount(), entries + 1);
    EXPECT_EQ(standin::LastStepName(f.doc), "Remove Items");
    EXPECT_FALSE(f.doc.ArePlotsWaitingForVariables());
}

} // namespace

// "Set Curve Parameters": the engine tells the handler of each curve whose
// domain changed, and the function item on it takes the new domain.
TEST(ResultUpdating, CurveDomainsReachTheirFunctionItems)
{
    Figure f;
    FigureEngine& engine = *f.doc.GetFigureEngine();
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SCGObject graph = engine.AddFunctionWithRange(SymMultiply(x, x), x, SCReal(-1.0), SCReal(1.0));
    const auto item = Add<vxCartesianFunction>(f.doc, "Add Function", graph, SCReal(-1.0), SCReal(1.0));
    ASSERT_TRUE(engine.SetFunctionDefinition(graph, SymMultiply(x, x), SCReal(-2.0), SCReal(3.0)));
    CurveDomainUpdatedNotificationHandler handler(f.doc);
    handler.ObjectNotified(f.b->GetEngineObject());  // no curve: nothing
    EXPECT_EQ(item->GetDomainEnd().value, 1.0);
    handler.ObjectNotified(graph);
    EXPECT_EQ(item->GetDomainStart().value, -2.0);
    EXPECT_EQ(item->GetDomainEnd().value, 3.0);
}
