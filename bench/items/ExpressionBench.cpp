// Expressions at a figure motion: 50 numeric expressions in chains of up to
// 10 over 20 real distance measurements, evaluated again (in dependency
// order) by the numeric update that follows each motion of a point. Goal:
// under 2 ms per motion. The counters give the substitution passes and the
// substitutions of one motion, over all expressions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/init.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDoc.h"
#include "items/vxDistance.h"
#include "items/vxExpression.h"
#include "items/vxItemsRegistration.h"
#include "symbolic/layout/MUIObject.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

// Times how a small drag of one point reaches chains of named expressions through the distances
// they use. BuildFigure makes the points, measurements and expressions in one undo step and
// evaluates them once, failing if one is not numeric. The benchmark then selects one point, and
// each pass drags it and calls UpdateNumericResults. The pass and substitution counts are read
// from the expressions after the loop.
constexpr int kMeasurements = 20;
constexpr int kExpressions = 50;
constexpr int kLongestChain = 10;

vxResultSettings Named(const std::string& name)
{
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    // Expressions refer to measurements and to each other by name in their text, so each name must
    // stay exactly as requested.
    settings.name = SCName::ConstructText(std::u16string(name.begin(), name.end()));
    settings.keepRequestedName = true;
    return settings;
}

struct ExpressionFigure {
    std::unique_ptr<vxDoc> doc = std::make_unique<vxDoc>();
    vxItemShared moved;
    std::vector<std::shared_ptr<vxExpression>> expressions;
};

// Points P0..P20 on a circle, the real distances m_i = |P0 P_i+1|, and
// chains E_c_k = E_c_k-1 + m_j (E_c_0 = m_j + m_j') of lengths 10, 9, ...
bool BuildFigure(ExpressionFigure& f)
{
    vxDoc& doc = *f.doc;
    vxDocUndo undo(&doc, "Build Figure");
    vxDocResolveConstraints hold(&doc);
    std::vector<vxItemShared> points;
    // There are 21 points, with P0 as the common end of the 20 distances. The last angle is 20 *
    // 0.3 = 6.0, short of a full turn, so no two points coincide.
    for (int i = 0; i <= kMeasurements; ++i)
        points.push_back(doc.AddPointAtPosition(s_point(3 * std::cos(i * 0.3), 3 * std::sin(i * 0.3)), 0).lock());
    for (int i = 0; i < kMeasurements; ++i) {
        auto m = std::make_shared<vxDistanceMeasure>(doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
                                                     Named("m" + std::to_string(i)), points[0], points[i + 1], 1);
        doc.AddItem(m);
    }
    int made = 0;
    for (int chain = 0; made < kExpressions; ++chain) {
        // Chains of 10, 9, 8, 7, 6, 5 and 4 make 49 expressions, so chain 7 gets just one, E7_0,
        // before the total stops it.
        const int length = std::max(1, kLongestChain - chain % kLongestChain);
        for (int k = 0; k < length && made < kExpressions; ++k, ++made) {
            const std::string name = "E" + std::to_string(chain) + "_" + std::to_string(k);
            const std::string m = "m" + std::to_string(made % kMeasurements);
            // The first expression is m0+m7 and the next E0_0+m1. The offset of 7 keeps the two
            // measurements of a chain's start different.
            const std::string text = k == 0 ? m + "+m" + std::to_string((made + 7) % kMeasurements)
                                            : "E" + std::to_string(chain) + "_" + std::to_string(k - 1) + "+" + m;
            const vxResultSettings settings = Named(name);
            const std::u16string typed(text.begin(), text.end());
            auto e = std::dynamic_pointer_cast<vxExpression>(
                doc.AddExpression(s_point(0, 0), MUIStringHandleFromText(typed), 0, nullptr, &settings, nullptr)
                    .lock());
            if (!e)
                return false;
            f.expressions.push_back(e);
        }
    }
    // P1 is an end of m0, so moving it changes E0_0 and, through it, the rest of chain 0.
    f.moved = points[1];
    undo.Commit();
    // Dependency order matters because each link reads the value of the one before it.
    doc.UpdateExpressionsInDependencyOrder(false);
    for (const auto& e : f.expressions)
        if (!e->IsNumeric())
            return false;
    return true;
}

void ExpressionsAfterMotion(benchmark::State& state)
{
    // Declared first, so the toolkit outlives the document; the registrations also come before the
    // figure, whose document is made on construction.
    wxInitializer toolkit;
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    ExpressionFigure f;
    if (!BuildFigure(f)) {
        state.SkipWithError("figure not built or expressions not numeric");
        return;
    }
    vxDoc& doc = *f.doc;
    // DragSelection takes only an offset, so the selection decides what moves.
    doc.SetItemsSelected({f.moved}, true, true);
    doc.SelectionChanged();
    FigureEngine& engine = *doc.GetFigureEngine();
    double step = 0.001;
    for (auto _ : state) {
        if (!engine.DragSelection(SCReal(step), SCReal(0.0))) {
            state.SkipWithError("drag step refused");
            break;
        }
        // Turning the step round moves the point 0.001 out and back, so it does not drift however
        // many passes are run.
        step = -step;
        doc.UpdateNumericResults();
    }
    double passes = 0, substitutions = 0;
    for (const auto& e : f.expressions) {
        passes += e->GetPassCount();
        substitutions += e->GetSubstitutionCount();
    }
    state.counters["passes"] = passes;
    state.counters["substitutions"] = substitutions;
}
BENCHMARK(ExpressionsAfterMotion)->Unit(benchmark::kMicrosecond);

} // namespace
