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
#include "items/ValueItemTestSupport.h"
#include "items/vxExpression.h"

namespace {

SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(value)); }

// Linear text for failure messages (the names here are ASCII).
std::string Text(const SymScalar& x)
{
    const std::u16string wide = x.ToLinearText();
    return std::string(wide.begin(), wide.end());
}

// The expression at the values of its variables, by name; NaN when one of
// them has no value or the expression has none there.
double ValueAt(const SymScalar& x, const std::map<std::u16string, double>& values)
{
    SymScalarList found;
    x.CollectVariablesDeep(found, false);
    std::vector<SymScalar> variables;
    std::vector<SCReal> at;
    for (const SymScalar* v : found) {
        const auto it = values.find(v->ToLinearText());
        if (it == values.end())
            return std::nan("");
        variables.push_back(*v);
        at.push_back(SCReal(it->second));
    }
    const SCReal value = x.EvaluateAtMany(variables.data(), at.data(), static_cast<int>(variables.size()));
    return value.kind == SCReal::Finite ? value.value : std::nan("");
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

// The outer common tangent T1 T2 of circles of radii r and s whose centres
// are d apart: sqrt(d^2 - (r - s)^2). Its exact length squares roots of
// radicands of unknown sign, e.g. sqrt(d^2 - (r - s)^2)^2.
TEST(ShownRoots, MeasurementOfAFigureIsShownShortAndIsWhatTheFigureMeasuresWhereItExists)
{
    ValueFigure fig;
    FigureEngine& f = fig.f;
    bool ok = false;
    const SCGObject O1 = f.AddPoint(0.0, 0.0), O2 = f.AddPoint(5.0, 0.2);
    const SCGObject c1 = f.AddCircle(O1, f.AddPoint(2.0, 0.0)), c2 = f.AddCircle(O2, f.AddPoint(6.0, 0.2));
    f.AddRadius(c1, Var(u"r", 2.0), ok);
    f.AddRadius(c2, Var(u"s", 1.0), ok);
    f.AddDistance(O1, O2, Var(u"d", 5.0), ok);
    const SCGObject T1 = f.AddPoint(-0.4, 1.96), T2 = f.AddPoint(4.8, 1.2);
    const SCGObject tangent = f.AddSegment(T1, T2);
    f.AddIncidence(T1, c1, ok);
    f.AddIncidence(T2, c2, ok);
    f.AddTangency(tangent, c1, ok);
    f.AddTangency(tangent, c2, ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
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
        EXPECT_NEAR(ValueAt(shown, at), measured, 1e-9 * std::fmax(1.0, measured))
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
    EXPECT_TRUE(std::isnan(ValueAt(shown, {{u"x", -2.0}}))) << Text(shown);
    EXPECT_NEAR(ValueAt(shown, {{u"x", 2.25}}), 2.25, 1e-12) << Text(shown);
}

}  // namespace
