// What a measurement item shows of a figure built on square roots: the
// figure exists only where each root its construction took has a value, so
// the shown form may square them away, and it must then be what the figure
// measures wherever it exists. A typed expression keeps its roots: its
// square of a root has no value where the root has none.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "TestSeed.h"
#include "engine/facade/NamedFigureSupport.h"
#include "items/ValueItemTestSupport.h"
#include "items/vxExpression.h"

namespace {

// Linear text for failure messages (the names here are ASCII).
std::string Text(const SymScalar& x)
{
    const std::u16string wide = x.ToLinearText();
    return std::string(wide.begin(), wide.end());
}

void SetValues(FigureEngine& f, const std::map<std::u16string, double>& values)
{
    SymVariableArray array;
    for (const auto& [name, value] : values) {
        SymScalar v;
        ASSERT_TRUE(f.variableEngine.FindVariableByText(name, &v));
        v.SetNumericValue(SCReal(value));
        array.Append(SCName::ConstructText(name), v, 1);
    }
    f.SetVariableValues(array);
}

// The item's complete result, the document's queue pumped meanwhile, for a
// bounded time.
vxResult CompleteResult(const vxItem& item)
{
    vxResult r;
    for (int round = 0; round < 3000; ++round) {
        item.GetResult(r);
        if (r.status == vxResultComplete)
            break;
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return r;
}

// The outer common tangent of two circles: its exact length squares roots of
// radicands of unknown sign, e.g. sqrt(d^2 - (r - s)^2)^2.
TEST(ShownRoots, MeasurementOfAFigureIsShownShortAndIsWhatTheFigureMeasuresWhereItExists)
{
    ValueFigure fig;
    FigureEngine& f = fig.f;
    const CommonTangentFigure figure(f);
    ASSERT_TRUE(figure.solved);
    const SCGObject T1 = figure.T1, T2 = figure.T2;
    const auto t1 = fig.Keep(std::make_shared<vxPoint>(T1)), t2 = fig.Keep(std::make_shared<vxPoint>(T2));
    const auto length = fig.Measure<vxDistanceMeasure>(t1, t2, 0);
    ASSERT_TRUE(length->UpdateSymbolicDistance(f));
    const vxResult r = fig.WaitForResult(*length);
    ASSERT_EQ(r.status, vxResultComplete);
    SymScalar shown = r.GetLatestValue().GetExpression(0).AsSymScalar();
    // 78 nodes while the roots' squares stayed; the closed form has 15.
    EXPECT_LE(shown.NodeCount(), 60) << Text(shown);

    const unsigned seed = TestSeed(7401u);
    std::printf("common tangent seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> rr(2.0, 2.5), ss(0.5, 1.0), dd(5.0, 6.0);
    for (int i = 0; i < 20; ++i) {
        const std::map<std::u16string, double> at{{u"r", rr(rng)}, {u"s", ss(rng)}, {u"d", dd(rng)}};
        SetValues(f, at);
        ASSERT_EQ(f.ResolveConstraints(), 0) << "at point " << i;
        const double measured = PointDistance(T1->as_point(), T2->as_point()).value;
        EXPECT_NEAR(ValueAtNames(shown, at), measured, 1e-9 * std::fmax(1.0, measured))
            << Text(shown) << " at point " << i;
    }
}

TEST(ShownRoots, TypedSquareOfARootHasNoValueWhereTheRootHasNone)
{
    ValueFigure fig;
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(u"E");
    const auto e = std::dynamic_pointer_cast<vxExpression>(
        fig.doc.AddExpression(s_point(0, 0), MUIStringHandleFromText(u"sqrt(x)^2"), 0, nullptr, &settings, nullptr).lock());
    ASSERT_TRUE(e != nullptr);
    fig.doc.UpdateExpressionsInDependencyOrder(false);
    const vxResult r = CompleteResult(*e);
    ASSERT_EQ(r.status, vxResultComplete);
    const SymScalar shown = r.GetLatestValue().GetExpression(0).AsSymScalar();
    EXPECT_TRUE(std::isnan(ValueAtNames(shown, {{u"x", -2.0}}))) << Text(shown);
    EXPECT_NEAR(ValueAtNames(shown, {{u"x", 2.25}}), 2.25, 1e-12) << Text(shown);
}

}  // namespace
