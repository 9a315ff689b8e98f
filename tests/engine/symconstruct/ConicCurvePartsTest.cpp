// The conic and curve parts: the casts that find them, their type ids and
// the owners they lead back to.
#include <gtest/gtest.h>

#include "SymbolicTestSupport.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

// A fixture engine supplies the context for each object, and one table of objects goes through
// both part casts. Where a curve part is found, its type id and owner are checked too.
struct ConicCurvePartsTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    SymbolicEngine s;
};

TEST_F(ConicCurvePartsTest, CastsFindThePartsTheirClassesCarry)
{
    auto* conic = new SymGCentralConic(s.Context(), Point(-1, 0), Point(1, 0), Point(0, 1), 0);
    ASSERT_TRUE(s.engine.AddObject(conic));
    auto* circle = new SymGCircle(s.Context(), Point(0, 0), Point(2, 0));
    ASSERT_TRUE(s.engine.AddObject(circle));
    const SymScalar t = Var(u"t", 0.0);
    // The curve is not added to the engine, so this local reference holds it while the table keeps
    // a bare pointer.
    SCGObject curve(new SymGParametricCurve(s.Context(), t, SymMultiply(t, t), t, SCReal(-1.0), SCReal(1.0)));

    struct Row {
        gobject* object;
        bool conicPart, curvePart;
        // Read only when curvePart is true, so the 0 and nullptr in the point's row are never
        // compared.
        int partTypeId;
        gobject* owner;
    } rows[] = {
        {conic, true, true, GType::CentralConic, conic},
        // The circle's curve part keeps the base answer, which no object has.
        {circle, false, true, SymGCurve::kNoOwnerTypeId, nullptr},
        {curve.Get(), false, true, 25, curve.Get()},
        {Point(3, 3), false, false, 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.object->GetTypeId());
        EXPECT_EQ(AsSymGBasicEllipse(r.object) != nullptr, r.conicPart);
        const SymGCurve* part = AsSymGCurve(r.object);
        // A mismatch ends the test here, before part is dereferenced; a null that gets past was
        // expected.
        ASSERT_EQ(part != nullptr, r.curvePart);
        if (part == nullptr)
            continue;
        EXPECT_EQ(part->GetTypeId(), r.partTypeId);
        EXPECT_EQ(CurveOwner(part), r.owner);
    }
    EXPECT_EQ(circle->GetTypeId(), GType::Circle);
    // The loop checked only for non-null; this requires the same subobject as the static upcast,
    // reached through a const pointer.
    EXPECT_EQ(AsSymGBasicEllipse(static_cast<const gobject*>(conic)), static_cast<const SymGBasicEllipse*>(conic));
}

}  // namespace
