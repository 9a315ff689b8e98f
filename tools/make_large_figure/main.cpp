// Writes a large figure as a user builds one: a jittered grid of points in
// columns of 10, each joined to its left neighbour by a segment; every fourth
// segment's length bound to one of the variables a, b, c, d in turn, every
// tenth pair of neighbouring segments held at the angle t, a circle on every
// eighth point, a polygon and three exact distance measurements. About
// ITEMS items (a point is about 3.3 items with its label and segment).
//   make_large_figure ITEMS FILE.qv  (plain XML needs the program's XML switch)
// Or, with --points, N free points and nothing else.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/init.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "operations/vxDocOperationsRegistration.h"

namespace {

vxValue Text(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

void BuildGrid(vxDoc& doc, int items)
{
    vxDocResolveConstraints solveOnce(&doc);
    const int count = std::max(20, items * 10 / 33);
    unsigned seed = 12345;
    auto jitter = [&seed] {
        seed = 1103515245u * seed + 12345u;
        return ((seed >> 16) % 1000) / 1000.0 * 0.3 - 0.15;
    };
    static const char16_t* const lengths[] = {u"a", u"b", u"c", u"d"};
    std::vector<vxItemShared> points;
    std::vector<vxItemShared> segments(count);
    int bound = 0;
    for (int k = 0; k < count; ++k) {
        const int i = k / 10, j = k % 10;
        points.push_back(doc.AddPointAtPosition(s_point(1.2 * i + jitter(), 1.2 * j + jitter()), SCReal(0.0)).lock());
        if (i > 0) {
            const vxItemShared& left = points[k - 10];
            segments[k] = doc.AddLineSegment(left, points[k]).lock();
            if (k % 4 == 1)
                doc.AddDistanceConstraint(left, points[k], Text(lengths[bound++ % 4]));
            // The segment below in the same column, when it is not bound.
            if (k % 10 == 6 && segments[k - 1] && (k - 1) % 4 != 1)
                doc.AddAngleConstraint(ktAngleQuadrant(true, true), segments[k - 1], segments[k], Text(u"t"));
        }
        if (k % 8 == 3 && j + 1 < 10)
            doc.AddCircle(points[k], points[k - 1 >= 0 ? k - 1 : k]);
    }
    doc.AddPolygonFromVertices(
        {points[0]->GetEngineObject(), points[1]->GetEngineObject(), points[11]->GetEngineObject()}, {});
    for (int m = 0; m < 3; ++m)
        doc.AddDistanceMeasure(points[2 + m], points[3 + m], 1, nullptr, nullptr, false);
}

void BuildPoints(vxDoc& doc, int count)
{
    vxDocResolveConstraints solveOnce(&doc);
    for (int k = 0; k < count; ++k)
        doc.AddPointAtPosition(s_point(0.05 * (k % 200), 0.05 * (k / 200)), SCReal(0.0));
}

} // namespace

int main(int argc, char** argv)
{
    const bool pointsOnly = argc == 4 && std::strcmp(argv[1], "--points") == 0;
    if (argc != 3 && !pointsOnly) {
        std::fprintf(stderr, "usage: make_large_figure [--points] COUNT FILE\n");
        return 2;
    }
    const int count = std::atoi(argv[argc - 2]);
    if (count <= 0) {
        std::fprintf(stderr, "make_large_figure: the count must be a positive number\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    auto doc = std::make_unique<vxDoc>();
    if (pointsOnly)
        BuildPoints(*doc, count);
    else
        BuildGrid(*doc, count);
    wxString error;
    if (!vxDocIO::SaveDocumentFile(*doc, wxString::FromUTF8(argv[argc - 1]), error)) {
        std::fprintf(stderr, "make_large_figure: %s\n", error.utf8_str().data());
        return 1;
    }
    std::printf("%zu items\n", doc->GetItemSet()->priority.Items().size());
    return 0;
}
