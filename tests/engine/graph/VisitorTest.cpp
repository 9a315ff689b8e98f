// The graph-object visitor: which operation each object's Accept calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AddToEngine.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "engine/graph/gobjectVisitor.h"

namespace {

// Records, per object, the operations called on it, in order. Each per-kind
// operation passes on to the default, which falls back to the generic one.
class RecordingVisitor : public gobjectVisitor {
public:
    std::map<const gobject*, std::vector<std::string>> calls;

    void Visit(gobject& o) override { calls[&o].push_back("Visit"); }
    void VisitIncidence(SymIncidence& e) override { Note(e, "Incidence"), gobjectVisitor::VisitIncidence(e); }
    void VisitTangency(SymTangency& e) override { Note(e, "Tangency"), gobjectVisitor::VisitTangency(e); }
    void VisitDistance(SymDistance& e) override { Note(e, "Distance"), gobjectVisitor::VisitDistance(e); }
    void VisitAngle(SymAngle& e) override { Note(e, "Angle"), gobjectVisitor::VisitAngle(e); }
    void VisitDirectionBetweenPoints(SymDirectionBetweenPoints& e) override
    {
        Note(e, "DirectionBetweenPoints"), gobjectVisitor::VisitDirectionBetweenPoints(e);
    }
    void VisitDirection(SymDirection& e) override { Note(e, "Direction"), gobjectVisitor::VisitDirection(e); }
    void VisitVectorDifference(SymVectorDifference& e) override
    {
        Note(e, "VectorDifference"), gobjectVisitor::VisitVectorDifference(e);
    }
    void VisitAnimation(SymAnimation& e) override { Note(e, "Animation"), gobjectVisitor::VisitAnimation(e); }

private:
    void Note(const gobject& o, const char* kind) { calls[&o].push_back(kind); }
};

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

}  // namespace

// One object of each kind with its own operation, beside numeric twins and
// other symbolic edges that must take the generic one.
TEST(GObjectVisitorTest, EachKindGetsItsOwnOperationAndEveryObjectOneGenericVisit)
{
    constraint_engine g;
    auto* p0 = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* p1 = Add<gpoint>(g, s_vector(1.0, 0.0));
    auto* p2 = Add<gpoint>(g, s_vector(0.0, 1.0));
    auto* p3 = Add<gpoint>(g, s_vector(2.0, 2.0));
    auto* l0 = Add<gline>(g, s_line(s_vector(0.0, 1.0), 0.0));
    auto* l1 = Add<gline>(g, s_line(s_vector(1.0, 0.0), -3.0));
    auto* l2 = Add<gline>(g, s_line(s_vector(1.0, 1.0), -5.0));
    auto* centre = Add<gpoint>(g, s_vector(5.0, 0.0));
    auto* rim = Add<gpoint>(g, s_vector(6.0, 0.0));
    auto* circle = Add<gcircle>(g, centre, rim);

    const std::map<const gobject*, std::string> own = {
        {Add<SymIncidence>(g, p0, l0), "Incidence"},
        {Add<SymTangency>(g, l1, circle), "Tangency"},
        {Add<SymDistance>(g, p0, p1, Int(1), SCReal(1.0), true), "Distance"},
        {Add<SymAngle>(g, l0, l1, FlaggedSymScalar(Int(1), 0)), "Angle"},
        {Add<SymDirectionBetweenPoints>(g, p0, p2, Int(1)), "DirectionBetweenPoints"},
        {Add<SymDirection>(g, l2, FlaggedSymScalar(Int(1), 0), false), "Direction"},
        {Add<SymVectorDifference>(g, p1, p2, SymVector(Int(-1), Int(1))), "VectorDifference"},
        {Add<SymAnimation>(g, p3, l0, Int(0)), "Animation"},
    };
    // The numeric edges of the same kinds and the other symbolic edges.
    Add<gincidence>(g, p2, l1);
    Add<gdistance>(g, p1, l2, SCReal(1.0));
    Add<gangle>(g, l1, l2, SCReal(1.0));
    Add<ganimation>(g, p2, l2, SCReal(0.0), SCReal(0.0), SCReal(1.0));
    Add<SymRadius>(g, circle, Int(1), SCReal(1.0));
    Add<SymCount>(g, circle, Int(3), SCReal(3.0));
    Add<SymCoordinates>(g, p3, SymVector(Int(2), Int(2)));

    RecordingVisitor v;
    int objects = 0;
    for (const SCGObject& o : g.objects.Items()) {
        o.Get()->Accept(v);
        ++objects;
    }

    // The circle brought its own internal edges: they count as objects too.
    EXPECT_GT(objects, 25);
    EXPECT_EQ(static_cast<int>(v.calls.size()), objects);
    for (const SCGObject& o : g.objects.Items()) {
        const auto found = own.find(o.Get());
        const std::vector<std::string> expected = found == own.end()
            ? std::vector<std::string>{"Visit"}
            : std::vector<std::string>{found->second, "Visit"};
        EXPECT_EQ(v.calls[o.Get()], expected) << "type id " << o.Get()->GetTypeId();
    }
}
