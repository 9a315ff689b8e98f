// Workload e built through the document: the zig-zag strip of N points held
// by distances (|P_i P_i+1| and |P_i P_i+2|, P0 fixed) with the sides as
// segments, made by the document's own add operations in one outer step.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/graph/Vertices.h"

namespace benchstrip {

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
inline bool BuildDocumentStrip(DocumentStrip& s, int n)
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

}  // namespace benchstrip
