// Workload e at the document: the zig-zag strip of N points held by
// distances (|P_i P_i+1| and |P_i P_i+2|, P0 fixed) built with the document's
// "Add Point", "Add Line Segment" and "Add Distance Constraint" operations,
// then dragged as the document drags its selection: each step moves the
// selected P1 by the mouse move's vector and brings the document's numeric
// results up to date (re-solve and item caches). Compare with the facade's
// DragStripFirst/N of the same run: the goal is at most twice its time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <wx/init.h>

#include "document/operations/vxDocOperationsRegistration.h"
#include "document/vxDoc.h"
#include "engine/graph/Vertices.h"
#include "items/vxItemsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

struct Lcg {
    std::uint64_t s;
    explicit Lcg(std::uint64_t seed) : s(seed) {}
    double Unif()
    {
        s = (1103515245u * s + 12345u) % 2147483648u;
        return static_cast<double>(s >> 16) / 32768.0;
    }
};

struct DocumentStrip {
    std::unique_ptr<vxDoc> doc = std::make_unique<vxDoc>();
    std::vector<vxItemShared> points;
};

// The strip built in one outer step, so that it is solved once.
bool BuildDocumentStrip(DocumentStrip& s, int n)
{
    vxDoc& doc = *s.doc;
    vxDocUndo undo(&doc, "Build Strip");
    vxDocResolveConstraints hold(&doc);
    Lcg lcg(7);
    for (int i = 0; i < n; ++i) {
        const double jx = 0.2 * (lcg.Unif() - 0.5);
        const double jy = 0.2 * (lcg.Unif() - 0.5);
        s.points.push_back(doc.AddPointAtPosition(s_point(0.5 * i + jx, 0.9 * (i % 2) + jy), 0).lock());
        if (!s.points.back())
            return false;
    }
    const SCGObject p0 = s.points[0]->GetEngineObject();
    p0->SetHold(HoldFlag::fixed, true);
    p0->SetHold(HoldFlag::held, false);
    bool all = true;
    auto dist = [&](int a, int b) {
        const s_point p = s.points[a]->GetEngineObject()->as_point(), q = s.points[b]->GetEngineObject()->as_point();
        const double d = std::hypot(q.x.value - p.x.value, q.y.value - p.y.value);
        const vxValue value = vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(d))), 0);
        all = !doc.AddDistanceConstraint(s.points[a], s.points[b], value).expired() && all;
    };
    for (int i = 0; i + 1 < n; ++i) {
        const SCGObject side =
            doc.GetFigureEngine()->AddSegment(s.points[i]->GetEngineObject(), s.points[i + 1]->GetEngineObject());
        all = !doc.AddLineSegmentItem(side, {}).expired() && all;
        dist(i, i + 1);
    }
    for (int i = 0; i + 2 < n; ++i)
        dist(i, i + 2);
    undo.Commit();
    return all;
}

void DocumentDragStripFirst(benchmark::State& state)
{
    wxInitializer toolkit;
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    DocumentStrip s;
    if (!BuildDocumentStrip(s, static_cast<int>(state.range(0)))) {
        state.SkipWithError("strip not built");
        return;
    }
    vxDoc& doc = *s.doc;
    FigureEngine& f = *doc.GetFigureEngine();
    s.points[1]->SetSelected(true);
    const gobject* p0 = s.points[0]->GetEngineObject().Get();
    const gobject* p1 = s.points[1]->GetEngineObject().Get();
    const double a = 0.002, c = std::cos(a), sn = std::sin(a);
    for (auto _ : state) {
        const s_point o = p0->as_point(), q = p1->as_point();
        const double x = q.x.value - o.x.value, y = q.y.value - o.y.value;
        const double tx = o.x.value + c * x - sn * y, ty = o.y.value + sn * x + c * y;
        if (!f.DragSelection(SCReal(tx - q.x.value), SCReal(ty - q.y.value))) {
            state.SkipWithError("drag step refused");
            break;
        }
        const int before = doc.GetNumericUpdateCount();
        doc.UpdateNumericResults();
        if (doc.GetNumericUpdateCount() != before + 1) {
            state.SkipWithError("no numeric update");
            break;
        }
    }
    for (const SCGObject& e : f.objects.Items())
        if (e->IsActive() && e->IsEdge() && !e->IsSatisfied(SCReal(1e-9))) {
            state.SkipWithError("a constraint is not met after the drag");
            break;
        }
}
BENCHMARK(DocumentDragStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
