// Workload e at the document: the zig-zag strip of N points held by
// distances (|P_i P_i+1| and |P_i P_i+2|, P0 fixed) built with the document's
// "Add Point", "Add Line Segment" and "Add Distance Constraint" operations,
// then dragged as the document drags its selection: each step moves the
// selected P1 by the mouse move's vector and brings the document's numeric
// results up to date (re-solve and item caches). Compare with the facade's
// DragStripFirst/N of the same run: the goal is at most twice its time.
#include <benchmark/benchmark.h>

#include <cmath>

#include <wx/init.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDoc.h"
#include "engine/graph/Vertices.h"
#include "items/vxItemsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "DocumentStrip.h"

namespace {

using benchstrip::BuildDocumentStrip;
using benchstrip::DocumentStrip;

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
