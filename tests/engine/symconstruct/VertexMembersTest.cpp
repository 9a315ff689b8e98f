// The vertex members the symbolic objects rely on: numeric shape accessors,
// defining points, clone links and the symbolic incidence and tangency edges.
#include <gtest/gtest.h>

#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

TEST(VertexMembersTest, DefaultLineAndShapeAccessors)
{
    gline plain;
    EXPECT_EQ(plain.as_line().normal.x.value, 0.0);
    EXPECT_EQ(plain.as_line().normal.y.value, 1.0);
    EXPECT_EQ(plain.as_line().constant.value, 0.0);
    EXPECT_EQ(plain.reference_point.x.value, 0.0);
    EXPECT_EQ(plain.reference_point.y.value, 0.0);

    // The direction is of unit length whatever the stored normal's length.
    gline slanted(s_line(s_vector(3.0, 4.0), SCReal(-5.0)));
    slanted.current.v[0] = SCReal(6.0);
    slanted.current.v[1] = SCReal(8.0);
    const s_vector d = slanted.GetNumericDirection();
    EXPECT_NEAR(d.x.value, 0.8, 1e-15);
    EXPECT_NEAR(d.y.value, -0.6, 1e-15);

    // A shape parameter goes into the fourth value; a new line keeps the old
    // one (stored normalised) as its previous shape.
    slanted.SetShapeParameter(SCReal(0.25));
    EXPECT_EQ(slanted.current.v[3].value, 0.25);
    slanted.SetNumericLine(s_line(s_vector(0.0, 1.0), SCReal(2.0)));
    const s_line before = slanted.GetPreviousNumericLine();
    EXPECT_EQ(before.normal.x.value, 6.0);
    EXPECT_EQ(before.normal.y.value, 8.0);
    EXPECT_EQ(before.constant.value, -1.0);
}

TEST(VertexMembersTest, CircleDefiningPointAndCloneLinks)
{
    SymbolicEngine s;
    auto* m = new SymGPoint(s.Context(), SymPoint(Int(0), Int(0)));
    auto* rim = new SymGPoint(s.Context(), SymPoint(Int(1), Int(0)));
    for (gobject* p : {static_cast<gobject*>(m), static_cast<gobject*>(rim)})
        ASSERT_TRUE(s.engine.AddObject(p));
    auto* circle = new SymGCircle(s.Context(), m, rim);
    ASSERT_TRUE(s.engine.AddObject(circle));
    EXPECT_TRUE(circle->IsDefiningPoint(rim));
    EXPECT_FALSE(circle->IsDefiningPoint(m));
    EXPECT_FALSE(circle->IsDefiningPoint(nullptr));

    for (gobject* o : {static_cast<gobject*>(m), static_cast<gobject*>(rim), static_cast<gobject*>(circle)})
        o->replica = o;
    circle->ClearReplica();
    EXPECT_EQ(circle->replica, nullptr);
    EXPECT_EQ(m->replica, nullptr);
    EXPECT_EQ(rim->replica, nullptr);

    // Symbolic incidences and tangencies copy as their own kind.
    const SCGObject incidence = SymIncidence(m, circle).NewLike(rim, circle);
    EXPECT_NE(dynamic_cast<SymIncidence*>(incidence.Get()), nullptr);
    const SCGObject tangency = SymTangency(circle, circle).NewLike(m, rim);
    EXPECT_NE(dynamic_cast<SymTangency*>(tangency.Get()), nullptr);
    EXPECT_EQ(incidence->GetKindCode(), GKind::DistanceFamily);
    EXPECT_EQ(tangency->GetKindCode(), GKind::DistanceFamily);
}

}  // namespace
