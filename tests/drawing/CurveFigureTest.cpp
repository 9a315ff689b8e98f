// A figure of every curved and polygonal kind, drawn as the view draws it:
// picked at its ink and not beside it, kept as a picture, and saved and
// opened again drawing the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <wx/filename.h>

#include "CurveImageSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxCircleImage.h"
#include "drawing/images/vxConicImage.h"
#include "drawing/images/vxEnvelopeImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "drawing/images/vxPolygonImage.h"
#include "fileformat/vxDocIO.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "items/vxPolygon.h"

namespace {

SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

// The images of these kinds, one object each, as the view keeps them.
class CurveImageTable {
public:
    // dynamic_cast also matches derived classes, so the first test that fits decides. A kind that
    // derives from another one tested here has to be asked before its base, or it gets the base's
    // image. The reference returned is to a member, so the table must outlive its use.
    vxItemImage& For(const vxItem& item)
    {
        if (dynamic_cast<const vxLocus*>(&item))
            return locus_;
        if (dynamic_cast<const vxParametricCurve*>(&item))
            return parametric_;
        if (dynamic_cast<const vxFunction*>(&item))
            return function_;
        if (dynamic_cast<const vxArc*>(&item))
            return arc_;
        if (dynamic_cast<const vxCircle*>(&item))
            return circle_;
        if (dynamic_cast<const vxConic*>(&item))
            return conic_;
        if (dynamic_cast<const vxPolygon*>(&item))
            return polygon_;
        if (dynamic_cast<const vxNgon*>(&item))
            return ngon_;
        if (dynamic_cast<const vxCurveApproximation*>(&item))
            return approximation_;
        if (dynamic_cast<const vxEnvelope*>(&item))
            return envelope_;
        return plain_;
    }

private:
    vxLocusImage locus_;
    vxParametricCurveImage parametric_;
    vxFunctionImage function_;
    vxArcImage arc_;
    vxCircleImage circle_;
    vxConicImage conic_;
    vxPolygonImage polygon_;
    vxNgonImage ngon_;
    vxCurveApproximationImage approximation_;
    vxEnvelopeImage envelope_;
    vxItemImage plain_{2};
};

// Every kind of this group in one figure, spread over the view.
struct KindsFigure {
    // Declared before items, so that items lets go of its references before the document is
    // destroyed.
    CurveDoc f;
    std::vector<std::pair<std::string, vxItemShared>> items;
    KindsFigure()
    {
        const SymScalar x = CurveDoc::Var(u"x"), t = CurveDoc::Var(u"t");
        // Runs between 3 and 4, so over x from -8 to -1 the graph keeps to device x 16 to 352 and
        // y 108 to 156, away from the other figures.
        const SymScalar wave = SymAdd(Num(3.5), SymMultiply(Num(0.5), SymSin(SymMultiply(Num(2), x), false)));
        Keep("graph", f.Function(0, x, wave, x, -8, -1));
        Keep("parametric", f.Function(2, SymAdd(Num(-4), SymCos(t, false)), SymAdd(Num(-3.5), SymSin(t, false)), t, 0,
                                      2 * M_PI));
        // r = 1.2 cos 3t goes once round its three petals for t from 0 to pi and reaches 57.6
        // pixels from the world origin.
        Keep("rose", f.Function(1, t, SymMultiply(Num(1.2), SymCos(SymMultiply(Num(3), t), false)), t, 0, M_PI));
        const vxItemShared centre = f.Point(3, 3.2), rim = f.Point(4.5, 3.2);
        const vxItemShared circle = f.doc.AddCircle(centre, rim).lock();
        Keep("circle", circle);
        vxItemWeak p, q;
        // Takes the circle above as its base, so the two share ink in the whole figure. The pick
        // test draws one item per canvas and is not disturbed by that.
        Keep("arc", f.doc.AddArc(circle, SCReal(M_PI / 4), SCReal(M_PI), p, q).lock());
        Keep("ellipse", f.doc.AddEllipse(f.Point(-1, 3), f.Point(1, 3), f.Point(0, 4)).lock());
        Keep("hyperbola", f.doc.AddHyperbola(f.Point(6.0, -3), f.Point(8.0, -3), f.Point(6.7, -2.5)).lock());
        Keep("parabola", f.doc.AddParabola(f.Point(1, -4), f.Point(1, -3.5)).lock());
        const vxItemShared a = f.Point(3, -1), b = f.Point(5, -1), c = f.Point(4, 1);
        const vxItemShared polygon =
            f.doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
        // A failed construction must get past this block as null, so that the tests can report it
        // by name instead of crashing here.
        if (polygon) {
            vxDisplayProperties style = polygon->GetDisplayProperties();
            style.SetFillStyle(wxBRUSHSTYLE_SOLID);
            polygon->SetDisplayProperties(style);
        }
        Keep("polygon", polygon);
        Keep("ngon", f.doc.AddNgon(f.Point(-4.5, 0.5), f.Point(-3, 0.5), SymScalar::ConstructInt(6), {}).lock());
        // |AB| = s moves A with s: its locus is a segment.
        const vxItemShared traced = f.Point(-1, -2), anchor = f.Point(-3, -2);
        // Must come before the lookup of s: without the constraint the engine has no such
        // variable, and the lookup would give a fresh one that moves nothing.
        f.VariableDistance(traced, anchor, u"s");
        const SymScalar s = f.EngineVariable(u"s");
        // With the anchor at (-3, -2), the range 1 to 3 takes the traced point from (-2, -2) to
        // (0, -2).
        Keep("locus", f.doc.AddLocus(traced, s, SCReal(1.0), SCReal(3.0), true).lock());
        Keep("envelope", f.doc.AddTrace(s, SCReal(1.0), SCReal(3.0), SCReal(3.0), {traced}, false).lock());
    }
    // Null items are kept too; both tests assert on the entries before using them.
    void Keep(const std::string& name, const vxItemShared& item) { items.emplace_back(name, item); }
};

// parts[i] and kinds[i] belong to the same item, the i-th visible one in document order. parts[i]
// holds the bounds of its parts in the order the recorder gives the keys; the keys themselves are
// not kept.
struct DrawnFigure {
    wxImage picture;
    std::vector<std::vector<wxRect>> parts;
    std::vector<std::string> kinds;
};

// Draws the visible items one over the other on a single canvas, so the picture also depends on
// their order. The image table is new for this call, and two calls share no image state.
DrawnFigure DrawFigure(vxDoc& doc)
{
    CurveImageTable images;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    DrawnFigure drawn;
    for (const vxItemShared& item : DocumentItems(doc)) {
        // As the view: hidden items are not drawn.
        if (!item->IsVisible(doc.GetItemLookup(), false))
            continue;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*item), item, doc);
        std::vector<wxRect> bounds;
        for (const int key : recorder.GetPartKeys())
            bounds.push_back(recorder.GetPartBounds(key));
        drawn.parts.push_back(bounds);
        drawn.kinds.push_back(item->GetTypeName().ToStdString());
    }
    drawn.picture = canvas.Picture();
    return drawn;
}

} // namespace

// Draws an item twice with the same image: once to find its ink, once with the context disabled to
// get the recorder that picking works on. Sampled ink pixels must then hit the item, and spots
// well clear of the ink must miss it.
TEST(CurveFigures, EveryKindIsPickedAtItsInkAndNotBesideIt)
{
    KindsFigure k;
    CurveImageTable images;
    const vxViewTransform view = CurveView();
    for (const auto& [name, item] : k.items) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(item);
        if (name == "envelope")
            continue;  // drawn by the view from its traces
        // Selected before both passes, so that ink, recorded shapes and the pen widths asked for
        // below all belong to the same highlighted state.
        item->SetSelected(true);
        vxItemImage& image = images.For(*item);
        DrawingCanvas canvas;
        DrawRecorded(canvas.DC(), view, image, item, k.f.doc);
        const wxImage picture = canvas.Picture();
        const std::vector<wxPoint> ink = DrawnPixels(picture, 200);
        ASSERT_FALSE(ink.empty());
        // The pick pass: the item alone, the context disabled.
        DrawingCanvas pickCanvas;
        pickCanvas.DC().enabled = false;
        const ktShapeRecorder recorder = DrawRecorded(pickCanvas.DC(), view, image, item, k.f.doc);
        EXPECT_TRUE(InkedPixels(pickCanvas.Picture()).empty()) << "a recording pass paints nothing";
        // The widest highlight pen of its parts (a selected n-gon lights no
        // part of its own).
        int width = 0;
        for (const int key : recorder.GetPartKeys()) {
            int w = 0;
            if (image.GetPenStyle(item, key, &w, nullptr))
                width = std::max(width, w);
        }
        // wxPoint has no ordering of its own, so the set is given one: by x, then by y. It serves
        // the many lookups of the window scan below.
        const std::set<wxPoint, bool (*)(const wxPoint&, const wxPoint&)> inked(
            ink.begin(), ink.end(),
            [](const wxPoint& a, const wxPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        // Spreads the probes over the ink: 1000 pixels give a step of 40 and 25 probes. Below 50
        // pixels the step is 1 and all of them are probed; the max keeps it from being 0, which
        // would never end.
        for (std::size_t i = 0; i < ink.size(); i += std::max<std::size_t>(1, ink.size() / 25)) {
            const wxPoint p = ink[i];
            const std::set<int> hits = PickedParts(image, item, recorder, wxRect(p.x - 2, p.y - 2, 4, 4));
            ASSERT_FALSE(hits.empty()) << p.x << ", " << p.y;
            // The set is ordered, so with several parts hit the target is made for the lowest key.
            const vxItemTargetShared target = image.CreateTarget(item, recorder.GetPartBounds(*hits.begin()),
                                                                 *hits.begin());
            ASSERT_TRUE(target);
            EXPECT_EQ(target->item.lock(), item);
            // 3 pixels beyond the pen's reach of every inked pixel: no hit.
            const int reach = width + 3 + 2 + 1;
            for (const wxPoint step : {wxPoint(1, 0), wxPoint(-1, 0), wxPoint(0, 1), wxPoint(0, -1)}) {
                // Walks away from the ink pixel through 12 distances and tests the first clear
                // spot. A direction with none, as in crowded ink or near the canvas edge, is
                // passed over.
                for (int d = reach; d < reach + 12; ++d) {
                    const wxPoint c(p.x + step.x * d, p.y + step.y * d);
                    // Keeps the whole window on the 800 by 600 canvas. Beyond the edge no ink is
                    // ever found, so a spot there would count as clear even next to a curve that
                    // runs on outside.
                    bool clear = c.x > reach && c.y > reach && c.x < 800 - reach && c.y < 600 - reach;
                    for (int u = -reach; clear && u <= reach; ++u)
                        for (int v = -reach; clear && v <= reach; ++v)
                            clear = inked.count(wxPoint(c.x + u, c.y + v)) == 0;
                    if (!clear)
                        continue;
                    // Filled shapes are hit inside; only outlines are tested beside.
                    if (name != "polygon" && name != "ngon" && name != "circle" && name != "ellipse") {
                        EXPECT_TRUE(PickedParts(image, item, recorder, wxRect(c.x - 2, c.y - 2, 4, 4)).empty())
                            << c.x << ", " << c.y << " beside " << p.x << ", " << p.y;
                    }
                    break;
                }
            }
        }
        item->SetSelected(false);
    }
}

// Compares the figure with its golden picture, then sends the document through a file and compares
// kinds, part bounds and pixels of the two drawings.
TEST(CurveFigures, TheFigureKeepsItsPictureAndASavedCopyDrawsTheSame)
{
    KindsFigure k;
    for (const auto& [name, item] : k.items)
        ASSERT_TRUE(item) << name;
    const DrawnFigure before = DrawFigure(k.f.doc);
    // Saved ahead of the comparison, so the picture is written even when it does not match.
    DrawingCanvas::Save(before.picture, "curve_figure");
    EXPECT_TRUE(MatchesGolden(before.picture, "curve_figure"));

    const wxString path = wxFileName::CreateTempFileName("curves") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(k.f.doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
    wxRemoveFile(path);
    const DrawnFigure after = DrawFigure(reopened);
    DrawingCanvas::Save(after.picture, "curve_figure_reopened");
    // Leaves out points, labels and line segments, so that a failure of the first comparison lists
    // just the curves and polygons. The full lists are compared right after it.
    const auto joined = [](const std::vector<std::string>& kinds) {
        std::string all;
        for (const std::string& k : kinds)
            if (k != "point" && k != "label" && k != "line segment")
                all += k + "; ";
        return all;
    };
    ASSERT_EQ(joined(after.kinds), joined(before.kinds));
    ASSERT_EQ(after.kinds, before.kinds);
    // Has to stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(after.parts.size(), before.parts.size());
    for (std::size_t i = 0; i < before.parts.size(); ++i)
        EXPECT_EQ(after.parts[i], before.parts[i]) << "item " << i;
    // Bounds must agree exactly, while the pixels may differ by a small share.
    EXPECT_LE(DifferingShare(before.picture, after.picture), 0.0005);
}
