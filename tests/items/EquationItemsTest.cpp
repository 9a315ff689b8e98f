// Equation and vector coefficient items against the real engine: the values
// they show, the equations they display, their edges, and property checks of
// exact against numeric results on random curves and vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "TestSeed.h"
#include "ValueItemTestSupport.h"
#include "items/vxVectorCoefficient.h"

namespace {

SCGObject O(const vxItemShared& item) { return item->GetEngineObject(); }

// The two components of a value holding a vector, numerically.
bool Components(const vxValue& value, double& x, double& y)
{
    const SymExpression e = value.GetExpression(0);
    const auto* v = dynamic_cast<const SymVector*>(e.GetObject());
    if (v == nullptr)
        return false;
    SymScalar sx = v->GetX(), sy = v->GetComponent(1);
    sx.MakeUnique();
    sy.MakeUnique();
    sx.ReevaluateNumeric();
    sy.ReevaluateNumeric();
    x = sx.GetValue().value;
    y = sy.GetValue().value;
    return true;
}

TEST(VectorCoefficientItems, ValuesOfTheThreeKinds)
{
    ValueFigure f;
    const auto start = f.Point(1, 2), end = f.Point(4, 6);
    const auto vector = f.Vector(start, end);
    double x = 0, y = 0;

    // Real mode: end minus start of the drawn vector.
    const auto real = f.Measure<vxVectorCoefficientMeasure>(vector, 1);
    vxResult r;
    real->GetResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_DOUBLE_EQ(x, 3.0);
    EXPECT_DOUBLE_EQ(y, 4.0);
    EXPECT_EQ(real->GetTypeName(), "Coefficient measure");
    EXPECT_TRUE(real->IsVectorEngineObject(O(vector)));
    EXPECT_FALSE(real->IsVectorEngineObject(O(start)));

    // Symbolic mode: the engine's exact components.
    const auto exact = f.Measure<vxVectorCoefficientMeasure>(vector, 0);
    ASSERT_TRUE(exact->UpdateSymbolicCoefficients(f.f));
    r = f.WaitForResult(*exact);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_NEAR(x, 3.0, 1e-12);
    EXPECT_NEAR(y, 4.0, 1e-12);

    // The constraint shows the value it was made with until the edge is
    // attached again.
    bool ok = false;
    const SCGObject edge =
        f.f.AddVectorDifference(O(start), O(end), SymScalar::ConstructInt(3), SymScalar::ConstructInt(4), ok);
    ASSERT_TRUE(ok);
    vxVectorCoefficientConstraint constraint(
        edge, vector,
        vxValue::ConstructExpression(SymExpression(SymVector(SymScalar::ConstructInt(7), SymScalar::ConstructInt(8))), 0));
    constraint.GetResult(r);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 8.0);
    EXPECT_EQ(constraint.GetValueText(), u"(7,8)");
    EXPECT_TRUE(constraint.AttachEngineObject(edge));
    constraint.GetResult(r);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 4.0);
    // Another kind of object is refused but reported as taken.
    EXPECT_TRUE(constraint.AttachEngineObject(O(start)));
    EXPECT_EQ(constraint.GetEngineObject().Get(), edge.Get());
    EXPECT_EQ(constraint.GetConstraintClass(), 2);

    // The annotation has no value.
    const vxVectorCoefficientAnnotation annotation(vector, MUIStringHandleFromText(u"(a, b)"));
    EXPECT_FALSE(annotation.IsValueItem());
    SymExpression none;
    annotation.GetValueExpression(none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(annotation.GetValueText(), u"(a, b)");
    EXPECT_EQ(annotation.GetDisplayKind(), 25);

    // A measurement of something that is no vector shows (0, 0).
    const auto odd = f.Measure<vxVectorCoefficientMeasure>(start, 1);
    odd->GetResult(r);
    ASSERT_TRUE(Components(r.GetLatestValue(), x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(odd->GetVector(), nullptr);
    std::uint64_t added = 0, kept = 0;
    exact->GetDisplayPropertyMasks(added, kept);
    EXPECT_TRUE(added & vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit));
    EXPECT_EQ(kept & vxDisplayProperties::kLineGroup, 0u);
}

// ---- property: the exact components are the drawn ones ----

TEST(VectorCoefficientItemsProperty, ExactComponentsEqualTheDrawnVectorAfterDrags)
{
    const unsigned seed = TestSeed(61270u);
    std::printf("vector coefficients seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ValueFigure f;
        const auto a = f.Point(uniform(-5, 5), uniform(-5, 5)), b = f.Point(uniform(-5, 5), uniform(-5, 5));
        // Sometimes the end hangs on a circle about the start.
        if (trial % 2 == 1) {
            const auto rim = f.Point(uniform(-5, 5), uniform(-5, 5));
            const auto circle = f.Circle(a, rim);
            bool ok = false;
            f.f.AddIncidence(O(b), O(circle), ok);
            f.f.ResolveConstraints();
        }
        const auto vector = f.Vector(a, b);
        const auto exact = f.Measure<vxVectorCoefficientMeasure>(vector, 0);
        const auto real = f.Measure<vxVectorCoefficientMeasure>(vector, 1);
        for (int drag = 0; drag < 3; ++drag) {
            if (drag > 0) {
                f.Drag(drag == 1 ? a : b, uniform(-1, 1), uniform(-1, 1));
                exact->MarkStale();
            }
            ASSERT_TRUE(exact->UpdateSymbolicCoefficients(f.f));
            double ex = 0, ey = 0, rx = 0, ry = 0;
            ASSERT_TRUE(Components(f.WaitForResult(*exact).GetLatestValue(), ex, ey));
            vxResult r;
            real->GetResult(r);
            ASSERT_TRUE(Components(r.GetLatestValue(), rx, ry));
            const s_point pa = O(a)->as_point(), pb = O(b)->as_point();
            EXPECT_NEAR(rx, (pb.x - pa.x).value, 1e-12);
            // A dragged free point's exact place trails its drawn one by up to
            // about 1e-8 (the engine's, not the item's); the item adds nothing.
            EXPECT_NEAR(ex, rx, 1e-7 * (1 + std::abs(rx))) << "drag " << drag;
            EXPECT_NEAR(ey, ry, 1e-7 * (1 + std::abs(ry)));
        }
    }
}

} // namespace
