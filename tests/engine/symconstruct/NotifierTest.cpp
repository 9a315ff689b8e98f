// The added-variable notifiers: the manager's store of reports and the
// replay into a notifier watching some variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"

namespace {

// Records the reports it is given, as text.
class Recorder : public AddedVariableInExpressionNotifier {
public:
    void Distance(gobject* a, gobject* b, const SymScalar& e) override { Note("distance", a, b, e); }
    void DirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& e) override
    {
        Note("direction", a, b, e);
    }
    void Radius(gobject* c, const SymScalar& e) override { Note("radius", c, nullptr, e); }
    // Only the x component goes into the text, so a report that matched through its y component
    // still prints x.
    void Coordinates(gobject* p, const SymVector& v) override { Note("coordinates", p, nullptr, v.GetX()); }
    void Animation(gobject* p, gobject* k, const SymScalar& e) override { Note("animation", p, k, e); }
    void LineEquation(gobject* l, const SymScalar& e) override { Note("line", l, nullptr, e); }

    // Builds one line of text: the kind, the name of a, the name of b unless b is null, then the
    // expression's linear text. Reports about one object pass null for b.
    void Note(const char* what, gobject* a, gobject* b, const SymScalar& e)
    {
        reports.push_back(std::string(what) + " " + Utf8(a->GetName()) + (b ? " " + Utf8(b->GetName()) : "") +
                          " " + Utf8(e.ToLinearText()));
    }
    std::vector<std::string> reports;
};

// Two named points in one engine. The names are set here because the recorded texts are compared
// by them.
struct NotifierTest : ::testing::Test {
    NotifierTest()
    {
        p = Add(s, s_vector(0.0, 0.0));
        q = Add(s, s_vector(3.0, 4.0));
        p->name = SCName::ConstructText(u"P");
        q->name = SCName::ConstructText(u"Q");
    }
    SymbolicEngine s;
    PartPoint* p = nullptr;
    PartPoint* q = nullptr;
};

TEST_F(NotifierTest, CoordinatesReachAWatcherOfEitherComponent)
{
    const SymScalar u = Var(u"u", 1.0);
    Recorder watcher;
    watcher.watched.InsertUnique(u);
    s.Manager().GetNotifier().Coordinates(p, SymVector(u, Int(5)));
    // Here u occurs only inside the y component, as u + 1. The report must still arrive, and its
    // text is "coordinates Q 5" because the recorder prints x.
    s.Manager().GetNotifier().Coordinates(q, SymVector(Int(5), SymAdd(u, Int(1))));
    // Neither component holds u, so this report is missing from the expected list.
    s.Manager().GetNotifier().Coordinates(q, SymVector(Int(5), Int(6)));
    s.Manager().GetNotifier().ReplayTo(watcher);
    EXPECT_EQ(watcher.reports, (std::vector<std::string>{"coordinates P u", "coordinates Q 5"}));
}

TEST_F(NotifierTest, ReplayKeepsTheOrderAndTheWatchedVariables)
{
    FigureVariableManager& m = s.Manager();
    m.PlaceFreePoint(p);
    // Placing the points already files reports: the coordinates, direction and distance entries
    // expected below come from these two calls, ahead of the ones added by hand.
    m.PlaceFreePoint(q);
    // The relations of the second point: its direction, then its distance d0.
    const SymScalar d0 = static_cast<SymDistance*>(m.GetKnownRelations().Items().back().Get())->ValueExpression();
    auto& store = m.GetNotifier();
    // The expression is 2 d0, not d0 itself: a report matches when a watched variable occurs
    // anywhere in it.
    store.Radius(p, SymMultiply(Int(2), d0));
    // No recorder here watches w, so this second radius report shows up in neither replay.
    store.Radius(p, Var(u"w", 1.0));
    auto* line = new PartLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(-2), false));
    line->name = SCName::ConstructText(u"L");
    EXPECT_TRUE(s.engine.AddObject(line));
    store.LineEquation(line, d0);
    store.LineEquation(p, d0);  // not a line: dropped

    // Everything, in the order reported.
    Recorder all;
    all.watched.InsertUnique(d0);
    all.watched.InsertUnique(*m.GetAngleVariables().ItemAt(0));
    all.watched.InsertUnique(p->GetSymPoint().GetX());
    store.ReplayTo(all);
    ASSERT_EQ(all.reports.size(), 5u);
    // rfind with position 0 tests for a prefix, which leaves the expression text after the names
    // unchecked.
    EXPECT_EQ(all.reports[0].rfind("coordinates P", 0), 0u);
    EXPECT_EQ(all.reports[1].rfind("direction P Q", 0), 0u);
    EXPECT_EQ(all.reports[2].rfind("distance P Q", 0), 0u);
    EXPECT_EQ(all.reports[3].rfind("radius P", 0), 0u);
    EXPECT_EQ(all.reports[4].rfind("line L", 0), 0u);

    // Only what holds d0.
    Recorder distances;
    distances.watched.InsertUnique(d0);
    // The second replay draws on the same store, so the first must not have used up the reports.
    // The coordinates and direction entries drop out, leaving three of the five in their former
    // order.
    store.ReplayTo(distances);
    ASSERT_EQ(distances.reports.size(), 3u);
    EXPECT_EQ(distances.reports[0].rfind("distance P Q", 0), 0u);
    EXPECT_EQ(distances.reports[1].rfind("radius P", 0), 0u);
    EXPECT_EQ(distances.reports[2].rfind("line L", 0), 0u);

    // Nothing after a reset.
    m.Reset();
    Recorder after;
    // The same d0 matched three reports before the reset, so an empty result here comes from the
    // store being cleared.
    after.watched.InsertUnique(d0);
    m.GetNotifier().ReplayTo(after);
    EXPECT_TRUE(after.reports.empty());
}

}  // namespace
