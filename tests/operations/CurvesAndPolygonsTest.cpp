// Adding expressions, function graphs, curve approximations read from a
// figure and polygons; dragging one line; the temporary incidence; boxes and
// the items of a transformation's images.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "DocOpsTestSupport.h"
#include "operations/vxDocItemMakers.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGFunction.h"
#include "items/vxFunction.h"
#include "items/vxPicture.h"
#include "items/vxPolygon.h"
#include "numeric/s_line.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using ops::History;
using standin::LastStepName;

// Each variable starts with the number 0.0 beside its name. The tests that use it look at the
// kinds, ranges and tangent lines of the graphs, not at a value computed from the variable.
SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// Counts the whole draw order, so a label or a segment the document adds by itself counts as much
// as the item a test asked for. The sums such as before + 5 below rely on this.
std::size_t ItemCount(vxDoc& doc) { return doc.GetItemSet()->drawOrder.Items().size(); }

TEST(AddingExpressions, AnExpressionWithoutSettingsTakesTheDefaultsInOneStep)
{
    vxDoc doc;
    const MUIObjectHandle text = MUIStringHandleFromText(u"0");
    // The document hands back a weak handle. Locking an expired one gives null and casting null
    // gives null, so the one ASSERT_TRUE below catches both a refusal and an item of another
    // class.
    const auto item = std::dynamic_pointer_cast<vxExpression>(
        doc.AddExpression(s_point(1, 2), text, 1, nullptr, nullptr, nullptr).lock());
    ASSERT_TRUE(item);
    EXPECT_EQ(LastStepName(doc), "Add Expression");
    EXPECT_EQ(item->GetValueType(), 1);
    EXPECT_EQ(item->GetStoredPosition().x.value, 1);
    EXPECT_EQ(item->GetStoredPosition().y.value, 2);
    EXPECT_EQ(item->GetAnnotationObject()->ToLinearText(), u"0");
    // The three null settings arguments must end up as the defaults. Two fields of a freshly built
    // default stand in for the whole structure here.
    const vxResultSettings defaults = vxResultSettings::ConstructDefault();
    EXPECT_EQ(item->GetSymbolicSettings().showName, defaults.showName);
    EXPECT_EQ(item->GetSymbolicSettings().diagram, defaults.diagram);
    EXPECT_TRUE(doc.IsModified());

    const vxItemShared annotation = doc.AddAnnotationExpression(s_point(0, 0), text).lock();
    ASSERT_TRUE(annotation);
    EXPECT_EQ(LastStepName(doc), "Add Annotation Expression");
    // One expression and one annotation make exactly two entries, so neither call brought a
    // further item such as a label with it.
    EXPECT_EQ(ItemCount(doc), 2u);
}

TEST(AddingFunctions, EqualDomainEndsGiveNoDomainAndZeroToOneGivesThatRange)
{
    struct Case {
        double start, end;
        bool proper;
    };
    // The pair 2.5, 2.5 shows that it is the equality of the ends that means no domain, not their
    // being zero. The pair 0, 1 shows that a plain unit range is still kept as a real one.
    for (const Case& c : {Case{0, 0, false}, Case{2.5, 2.5, false}, Case{0, 1, true}, Case{-3, 4, true}}) {
        vxDoc doc;
        vxDoc::FunctionRecord record;
        // A graph of the default kind names the same variable in the first and third place. The
        // second holds the expression, here a times x squared.
        record.first = record.third = Var(u"x");
        record.second = SymMultiply(Var(u"a"), SymPower(Var(u"x"), SymScalar::ConstructInt(2)));
        record.start = SCReal(c.start);
        record.end = SCReal(c.end);
        const vxItemShared item = doc.AddFunction(record).lock();
        ASSERT_TRUE(item) << c.start << " " << c.end;
        // AddFunction also writes to the record it is given: its result field must lead to the
        // same item as the returned handle.
        EXPECT_EQ(record.result.lock(), item);
        EXPECT_EQ(LastStepName(doc), "Add Function");
        // The graph is a bare pointer into the engine object that the item holds, so it may be
        // used only while the item and document of this round live.
        const auto* graph = dynamic_cast<const SymGFunction*>(item->GetEngineObject().Get());
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->HasProperRange(), c.proper);
        if (c.proper) {
            // A default-built transform must leave the range as it was entered, so -3 and 4 come
            // back as -3 and 4. Without a proper range there are no ends to compare, hence the
            // condition.
            const auto [low, high] = graph->TransformRange(transform());
            EXPECT_DOUBLE_EQ(low.value, c.start);
            EXPECT_DOUBLE_EQ(high.value, c.end);
        }
    }
}

TEST(AddingFunctions, PolarAndParametricCurvesGetTheirKindsItems)
{
    vxDoc doc;
    vxDoc::FunctionRecord polar;
    polar.first = polar.third = Var(u"t");
    polar.second = SymAdd(SymScalar::ConstructInt(1), Var(u"t"));
    // The kind picks the item's class: 1 gives a polar function here and 2, further down, a
    // parametric curve.
    polar.kind = 1;
    polar.end = SCReal(3.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<vxPolarFunction>(doc.AddFunction(polar).lock()));
    vxDoc::FunctionRecord curve;
    curve.first = Var(u"t");
    curve.second = SymPower(Var(u"t"), SymScalar::ConstructInt(2));
    // For a parametric curve the second and third places are both expressions in the first, here t
    // squared and t, whereas the polar record repeats its variable in the third.
    curve.third = Var(u"t");
    curve.kind = 2;
    curve.start = SCReal(-1.0);
    curve.end = SCReal(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<vxParametricCurve>(doc.AddFunction(curve).lock()));
    // Taken after both successful additions, so the comparison at the end isolates what the
    // refused call does to the history.
    const int entries = History(doc).GetCount();
    // The record that has just worked is used again with nothing but its kind changed, so the
    // unknown kind alone accounts for the refusal.
    curve.kind = 7;
    EXPECT_TRUE(doc.AddFunction(curve).expired());
    EXPECT_EQ(History(doc).GetCount(), entries);
}

// A circle about the origin through (2, 0) with stored points on it.
struct CircleWithPoints {
    // Declared first and therefore destroyed last: the item handles and the circle below are
    // released while the document still exists. Keep this order when adding members.
    vxDoc doc;
    vxItemShared centre, rim;
    SCGObject circle;
    std::vector<vxItemShared> points;
    CircleWithPoints()
    {
        centre = ops::AddPoint(doc, 0, 0);
        rim = ops::AddPoint(doc, 2, 0);
        circle = ops::AddCircle(doc, centre, rim)->GetEngineObject();
        // Going round from the rim at (2, 0), these are the next three quarter turns, all at
        // distance 2 from the centre. The rim itself is not in the list.
        for (const auto& [x, y] : {std::pair{0.0, 2.0}, {-2.0, 0.0}, {0.0, -2.0}})
            points.push_back(ops::AddPoint(doc, x, y));
    }
    // The index of each point's tie to the approximation, in list order.
    std::vector<int> Indices(const SCGObject& approximation)
    {
        // The outer loop runs over the points, so the result follows their order and not the order
        // in which the engine visits its objects. A point without a tie adds nothing, which makes
        // the result shorter than the list.
        std::vector<int> out;
        for (const vxItemShared& p : points)
            doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
                const auto* tie = dynamic_cast<const gcurve_approximation_point*>(o.Get());
                // Both ends are compared by identity, so ties to another approximation or to
                // another point at the same place do not count. Inactive objects are passed over.
                if (tie && o->IsActive() && tie->end1 == p->GetEngineObject().Get() &&
                    tie->end2 == approximation.Get())
                    out.push_back(tie->index);
            });
        return out;
    }
};

TEST(AddingCurveApproximations, StoredPointsKeepTheirIndicesAndAnOpenOneEndsAtMinusOne)
{
    struct Case {
        bool closed;
        bool expireSecond;
        std::vector<int> indices;
    };
    // An entry without a point is a vertex the approximation lacks, as the
    // file has it: the points after it keep their places, and an open one's
    // last entry is still its end.
    for (const Case& c : {Case{false, false, {0, 1, -1}}, Case{true, false, {0, 1, 2}},
                          Case{false, true, {0, -1}}, Case{true, true, {0, 2}}}) {
        // Each case builds its own figure, so ties left by an earlier approximation cannot reach
        // the indices read here.
        CircleWithPoints f;
        vxItemWeakList list(f.points.begin(), f.points.end());
        // The shared pointer is a temporary that dies at the end of this statement. The list holds
        // weak handles, so its second entry has already expired when the list is used.
        if (c.expireSecond)
            list[1] = std::make_shared<vxPoint>(SCGObject());
        FigureEngine::CurveApproximationState state;
        state.closed = c.closed;
        const auto item = std::dynamic_pointer_cast<vxCurveApproximation>(
            f.doc.AddCurveApproximationItem(f.circle, SymScalar::ConstructInt(6), list, state).lock());
        ASSERT_TRUE(item);
        EXPECT_EQ(LastStepName(f.doc), "Add Curve Approximation");
        // The approximation must refer to the circle's existing item rather than make a second one
        // for the same engine object.
        EXPECT_EQ(item->GetCurve().lock(), f.doc.FindItemForObject(f.circle, false).lock());
        EXPECT_NE(item->GetLabelObject().Get(), nullptr);
        // Only an open approximation has a last point of its own, so the handle is expired exactly
        // when the case is closed.
        EXPECT_EQ(item->GetLastPoint().expired(), c.closed);
        std::vector<int> got = f.Indices(item->GetEngineObject());
        // The second point is missing from the list but still belongs to f.points, so Indices
        // looks for its tie as well. An entry of -2 is dropped before comparing, which leaves 0,
        // -1 for the open case and 0, 2 for the closed one.
        if (c.expireSecond)
            got.erase(std::remove(got.begin(), got.end(), -2), got.end());
        EXPECT_EQ(got, c.indices) << "closed " << c.closed << " expired " << c.expireSecond;
    }
    // Without a curve object the call gives an expired handle, whatever the other arguments are.
    vxDoc doc;
    EXPECT_TRUE(doc.AddCurveApproximationItem(SCGObject(), SymScalar::ConstructInt(6), {}, {}).expired());
}

TEST(DraggingLines, TheLineMovesAndKeepsItsParametersAndARefusedDragIsStillAStep)
{
    vxDoc doc;
    const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(0, 1), -1), {}).lock();
    ASSERT_TRUE(line);
    auto* engineLine = dynamic_cast<gline*>(line->GetEngineObject().Get());
    ASSERT_NE(engineLine, nullptr);
    // A copy, not a reference: the drag works on this same engine line, and a reference would
    // compare the point with itself.
    const s_point kept = engineLine->reference_point;
    const int entries = History(doc).GetCount();
    EXPECT_TRUE(doc.DragLine(line, s_line(s_vector(0, 1), -3), 4, 5));
    EXPECT_EQ(LastStepName(doc), "Drag Selection");
    EXPECT_EQ(History(doc).GetCount(), entries + 1);
    const s_line moved = line->GetEngineObject()->as_line();
    // Dividing by the normal's y component takes out the scale, so the check holds even if the
    // engine keeps the line with a longer or reversed normal. The target has constant -3 and
    // normal (0, 1), giving -3.
    EXPECT_NEAR(moved.constant.value / moved.normal.y.value, -3, 1e-9);
    // The comparison is exact on purpose: the reference point has to be kept as it is, not
    // recomputed to nearly the same place.
    EXPECT_EQ(engineLine->reference_point.x.value, kept.x.value);
    EXPECT_EQ(engineLine->reference_point.y.value, kept.y.value);

    // A segment is no engine line: refused, but the step is recorded.
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 1, 1);
    const vxItemShared segment = ops::AddSegment(doc, a, b);
    const int before = History(doc).GetCount();
    EXPECT_FALSE(doc.DragLine(segment, s_line(s_vector(1, 0), 2), 0, 0));
    EXPECT_EQ(History(doc).GetCount(), before + 1);
    vxItemWeak expired = std::make_shared<vxPoint>(SCGObject());
    EXPECT_FALSE(doc.DragLine(expired, s_line(), 0, 0));
    // Still before + 1: the segment's refusal added its step, but a handle without an item is
    // turned away before one is recorded.
    EXPECT_EQ(History(doc).GetCount(), before + 1);
}

TEST(AddingPolygons, VerticesAndSegmentsMakePolygonsAndBadEntriesAreLeftOut)
{
    vxDoc doc;
    // A right triangle with legs 4 and 3, so the area expected further down is 4 * 3 / 2 = 6.
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0), c = ops::AddPoint(doc, 0, 3);
    const vxItemShared ab = ops::AddSegment(doc, a, b);
    // "A vertex list holding a segment among three points gives a triangle."
    const vxItemShared triangle = doc.AddPolygonFromVertices(
        {a->GetEngineObject(), ab->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {a}).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vxPolygon>(triangle));
    EXPECT_EQ(LastStepName(doc), "Add Polygon");
    // The polygon was added last and yet stands first in the draw order. Code that looks for new
    // items at the back of that list will not find polygons.
    EXPECT_EQ(doc.GetItemSet()->drawOrder.Items().front(), triangle);
    EXPECT_NEAR(doc.GetFigureEngine()->MeasureAreaValue(triangle->GetEngineObject()).value, 6, 1e-9);

    const int entries = History(doc).GetCount();
    // Two vertices bound no area, so the call is refused, and unlike a refused line drag it leaves
    // the history alone.
    EXPECT_TRUE(doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject()}, {}).expired());
    EXPECT_EQ(History(doc).GetCount(), entries);

    // Segment records: a kind 1 record whose carrier is no approximation is
    // skipped, as is one with an expired end.
    vxItemWeak expired = std::make_shared<vxPoint>(SCGObject());
    // A record holds the two ends of a side, its carrier and its kind. The first three close the
    // triangle by themselves, so dropping the last two leaves a complete boundary of 3 pieces.
    std::vector<vxDoc::PolygonSegmentRecord> records{{a, b, {}, 0}, {b, c, {}, 0}, {c, a, {}, 0},
                                                     {c, a, ab, 1}, {expired, a, {}, 0}};
    const vxItemShared sides = doc.AddPolygonFromSegments(records, {}).lock();
    ASSERT_TRUE(sides);
    const auto* polygon = dynamic_cast<const gcurvilinear_polygon*>(sides->GetEngineObject().Get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->pieces.Items().size(), 3u);
    EXPECT_EQ(History(doc).GetCount(), entries + 1);
}

TEST(TemporaryIncidences, OnlyAPointWithALineOrCurveMakesOneAndNothingIsAdded)
{
    vxDoc doc;
    const vxItemShared p = ops::AddPoint(doc, 1, 1);
    const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(0, 1), 0), {}).lock();
    const vxItemShared other = doc.AddLineInfinite(s_line(s_vector(1, 0), 0), {}).lock();
    // The text taken here is compared with one taken after the temporary items are made, so a
    // change to anything the dump records would show, not just a change in the number of items.
    const std::string dump = CanonicalDump(doc);
    const int entries = History(doc).GetCount();
    const s_line drawn(s_vector(0, 1), -1);
    // The point may come first or second; both orders must give the same kind of item and the same
    // tangent.
    for (const auto& [first, second] : {std::pair{p, line}, {line, p}}) {
        const auto made = std::dynamic_pointer_cast<vxTempIncidence>(doc.MakeTemporaryIncidence(first, second, drawn));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetEngineObject()->GetTypeId(), GType::Incidence);
        s_line got;
        ASSERT_TRUE(made->GetTangentLine(got));
        // The straight line's own, not the one given.
        EXPECT_NEAR(got.constant.value, 0, 1e-12);
    }
    EXPECT_EQ(CanonicalDump(doc), dump);
    // A graph draws the line it was given.
    vxDoc::FunctionRecord record;
    record.first = record.third = Var(u"x");
    record.second = SymPower(Var(u"x"), SymScalar::ConstructInt(2));
    const vxItemShared graph = doc.AddFunction(record).lock();
    ASSERT_TRUE(graph);
    // The graph is a real addition that changes the dump, so the comparison needs a new starting
    // text.
    const std::string withGraph = CanonicalDump(doc);
    const auto onGraph = std::dynamic_pointer_cast<vxTempIncidence>(doc.MakeTemporaryIncidence(p, graph, drawn));
    ASSERT_TRUE(onGraph);
    s_line got;
    ASSERT_TRUE(onGraph->GetTangentLine(got));
    // Compared exactly, because the line passed in has to come back as given. The constant is -1
    // here, where the straight line above answered with its own 0.
    EXPECT_EQ(got.constant.value, -1);
    EXPECT_EQ(CanonicalDump(doc), withGraph);
    // Two lines have no point to be incident with, and an empty handle in the next check gives no
    // second object. Both yield null.
    EXPECT_FALSE(doc.MakeTemporaryIncidence(line, other, drawn));
    EXPECT_FALSE(doc.MakeTemporaryIncidence(p, vxItemWeak(), drawn));
    EXPECT_EQ(History(doc).GetCount(), entries + 1);  // the graph's step
}

TEST(ItemsForOtherParts, BoxesArePlacedWithoutStepsAndMarkTheFigureChanged)
{
    vxDoc doc;
    const int entries = History(doc).GetCount();
    // Clears the flag first; otherwise the IsModified check below could pass without the boxes
    // having set it.
    doc.Modify(false);
    EXPECT_FALSE(doc.AddText(wxRect2DDouble(1, 1, 4, 2)).expired());
    EXPECT_FALSE(doc.AddTableBox(s_point(2, 2), u"t", {u"z_1"}).expired());
    const auto plot = std::dynamic_pointer_cast<vxPlotBox>(
        doc.AddPlotBox(s_point(0, 0), vxPlotProperties(), {u"z_1", u"z_2"}, u"").lock());
    ASSERT_TRUE(plot);
    // One result entry for each of the two variable names handed over.
    EXPECT_EQ(plot->GetPlotData()->results.size(), 2u);
    EXPECT_EQ(ItemCount(doc), 3u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(History(doc).GetCount(), entries);

    // Image handlers are global to the process and wxImage owns those it is given. The test for an
    // existing one keeps a second from being registered when another test has already done so.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(5, 4);
    image.SetRGB(wxRect(0, 0, 5, 4), 200, 10, 10);
    const auto picture = std::dynamic_pointer_cast<vxPicture>(doc.AddPictureFromImage(image).lock());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetImage()->GetSize(), wxSize(5, 4));
    // A default-built wxImage holds no pixels, so there is nothing to store and no item is made.
    EXPECT_TRUE(doc.AddPictureFromImage(wxImage()).expired());
}

TEST(ItemsForOtherParts, ATransformationMakesTheImagesItemsWithLabelsInOneStep)
{
    vxDoc doc;
    // Only a starts with a label, yet the images of both points get one: two points, two labels
    // and one segment make the 5 counted below.
    const vxItemShared a = ops::AddPointWithLabel(doc, 1, 0), b = ops::AddPoint(doc, 3, 1);
    const vxItemShared ab = ops::AddSegment(doc, a, b);
    const vxItemShared c = ops::AddPoint(doc, 0, 0);
    const std::size_t before = ItemCount(doc);
    doc.ClearSelection();
    {
        // The block ends before the checks so that both objects are destroyed first. Destruction
        // runs in reverse order, so the hold on constraints goes before the undo step does.
        vxDocUndo undo(&doc, "Rotate");
        vxDocResolveConstraints hold(&doc);
        const SCGObject rotation = doc.GetFigureEngine()->AddRotation(c->GetEngineObject(), SymScalar::ConstructInt(0));
        ASSERT_NE(rotation.Get(), nullptr);
        auto item = std::make_shared<vxIncidence>(rotation);  // any item on the transformation object
        ASSERT_TRUE(doc.TransformObject(item, {a, b, ab}));
        undo.Commit();
    }
    // Two points with labels and the segment.
    EXPECT_EQ(ItemCount(doc), before + 5);
    EXPECT_EQ(LastStepName(doc), "Rotate");
    int segments = 0;
    // The comparison gives a bool that is added as 0 or 1. The expected 2 are the segment ab and
    // its image.
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
        segments += dynamic_cast<vxLineSegment*>(item.get()) != nullptr;
    EXPECT_EQ(segments, 2);
    EXPECT_FALSE(doc.TransformObject(vxItemWeak(), {a}));
}

} // namespace

namespace {

// Returns owning pointers, so a picture chosen by an edit stays alive while that edit runs,
// whatever happens to the document's lists meanwhile.
std::vector<std::shared_ptr<vxPicture>> PicturesOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<vxPicture>> pictures;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto picture = std::dynamic_pointer_cast<vxPicture>(item))
            pictures.push_back(picture);
    return pictures;
}

// Random edits of this file's operations whose items undo snapshots hold:
// pictures, formula edits and line drags, beside the standard edits.
void AddCurveOperationEdits(UndoHarness& harness)
{
    // Reports whether an edit really recorded a step by comparing the history position before and
    // after. The undo object has to live inside run, so that it is finished before the position is
    // read again.
    auto stepped = [](UndoHarness& h, auto&& run) {
        const int before = h.Position();
        run();
        return h.Position() != before;
    };
    // The helper is captured by copy because the harness calls the edits after this function has
    // returned, when a reference to the local would dangle.
    harness.edits.push_back({"add picture", 2, [stepped](UndoHarness& h) {
                                 return stepped(h, [&] {
                                     vxDocUndo undo(&h.doc, "Insert Picture");
                                     // The remainder of 6 plus 1 gives sides of 1 to 6 pixels, so
                                     // the image is never the empty one that the document refuses.
                                     wxImage image(1 + static_cast<int>(h.rng() % 6), 1 + static_cast<int>(h.rng() % 6));
                                     image.SetRGB(wxRect(image.GetSize()), h.rng() % 256, h.rng() % 256, 0);
                                     if (!h.doc.AddPictureFromImage(image).expired())
                                         undo.Commit();
                                 });
                             }});
    // The mask lives on the stored picture; each snapshot records it.
    harness.edits.push_back({"mask picture", 2, [stepped](UndoHarness& h) {
                                 const auto pictures = PicturesOf(h.doc);
                                 // With nothing to work on, the edit returns false and leaves the
                                 // document untouched. The other edits that need an existing item
                                 // do the same.
                                 if (pictures.empty())
                                     return false;
                                 return stepped(h, [&] {
                                     vxDocUndo undo(&h.doc, "Set Mask Colour");
                                     const auto& picture = pictures[h.rng() % pictures.size()];
                                     // About one draw in three clears the mask and the rest set
                                     // one, so the run meets pictures both with and without a
                                     // mask.
                                     if (h.rng() % 3 == 0)
                                         vxImageManager::GetInstance().ClearMask(picture->GetKey());
                                     else
                                         picture->SetMaskColour(wxColour(h.rng() % 256, h.rng() % 256, 0));
                                     // The mask is changed on the picture or in the image manager
                                     // rather than by a method of the document, so the edit marks
                                     // the document changed itself.
                                     h.doc.Modify(true);
                                     undo.Commit();
                                 });
                             }});
    harness.edits.push_back({"move picture", 1, [stepped](UndoHarness& h) {
                                 const auto pictures = PicturesOf(h.doc);
                                 if (pictures.empty())
                                     return false;
                                 return stepped(h, [&] {
                                     vxDocUndo undo(&h.doc, "Move Picture");
                                     const auto& picture = pictures[h.rng() % pictures.size()];
                                     // Gives 0 to 15, that is every combination of the four lowest
                                     // bits.
                                     picture->SetEdgeFlags(static_cast<int>(h.rng() % 16));
                                     picture->MoveByInView(s_vector(h.Uniform(-5, 5), h.Uniform(-5, 5)), 1,
                                                           h.rng() % 2 == 0);
                                     if (h.rng() % 2 == 0)
                                         picture->SetAnchor(s_point(h.Uniform(-3, 3), h.Uniform(-3, 3)));
                                     h.doc.Modify(true);
                                     undo.Commit();
                                 });
                             }});
    harness.edits.push_back({"edit formula", 2, [stepped](UndoHarness& h) {
                                 std::vector<vxItemShared> annotations;
                                 for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items())
                                     if (dynamic_cast<vxAnnotation*>(item.get()) != nullptr)
                                         annotations.push_back(item);
                                 if (annotations.empty())
                                     return false;
                                 // One of the ten texts f0 to f9. With so few, the same text can
                                 // be set again on an item that already has it.
                                 const std::u16string text = u"f" + std::u16string(1, u'0' + h.rng() % 10);
                                 // No undo object is opened here or in the line drag below: the
                                 // document's own method is left to record the step, and stepped
                                 // finds out whether it did.
                                 return stepped(h, [&] {
                                     h.doc.SetItemAnnotation(annotations[h.rng() % annotations.size()],
                                                             MUIStringHandleFromText(text), true);
                                 });
                             }});
    // Needs no position check, since the returned handle already tells whether a line was added.
    harness.edits.push_back({"add line", 2, [](UndoHarness& h) {
                                 const s_line line(s_vector(h.Uniform(-1, 1), h.Uniform(-1, 1)), h.Uniform(-3, 3));
                                 return !h.doc.AddLineInfinite(line, {}).expired();
                             }});
    harness.edits.push_back({"drag line", 2, [stepped](UndoHarness& h) {
                                 std::vector<vxItemShared> lines;
                                 for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items())
                                     if (dynamic_cast<vxLineInfinite*>(item.get()) != nullptr)
                                         lines.push_back(item);
                                 if (lines.empty())
                                     return false;
                                 // The y component starts at 0.1, so the target's normal cannot
                                 // shrink to zero length and the drag has a direction to aim for.
                                 const s_line target(s_vector(h.Uniform(-1, 1), h.Uniform(0.1, 1)), h.Uniform(-3, 3));
                                 return stepped(h, [&] {
                                     h.doc.DragLine(lines[h.rng() % lines.size()], target, h.Uniform(-2, 2),
                                                    h.Uniform(-2, 2));
                                 });
                             }});
}

TEST(UndoPropertyWithCurveOperations, UndoAndRedoBringBackEveryRecordedState)
{
    // Repeated from the picture test because a test may be run by itself or in another order and
    // cannot count on that one having registered the handler.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    standin::RunUndoProperty("UndoPropertyWithCurveOperations", 6131u, 10, 40, AddCurveOperationEdits);
}

} // namespace

namespace {

TEST(AddingPoints, PointsTheEngineMakesGetItemsAndLabelsInsideTheRunningStep)
{
    CircleWithPoints f;
    const std::size_t before = ItemCount(f.doc);
    const int entries = History(f.doc).GetCount();
    {
        // The engine is called directly here, so the test has to open the step that a document
        // method would otherwise provide.
        vxDocUndo undo(&f.doc, "Add Curve Approximation");
        vxDocResolveConstraints hold(&f.doc);
        bool ok = false;
        // The rim is both the first and the last point, which closes the approximation. Of its 4
        // vertices one exists already, so the engine makes 3 points and joins them with 4
        // segments.
        f.doc.GetFigureEngine()->AddCurveApproximation(f.circle, SymScalar::ConstructInt(4), f.rim->GetEngineObject(),
                                                       f.rim->GetEngineObject(), ok);
        ASSERT_TRUE(ok);
        undo.Commit();
    }
    EXPECT_EQ(History(f.doc).GetCount(), entries + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Curve Approximation");
    int points = 0, labelled = 0, segments = 0;
    const auto& items = f.doc.GetItemSet()->drawOrder.Items();
    // New points and segments go to the back of the draw order, so everything from the old count
    // onward was made by this step.
    for (std::size_t i = before; i < items.size(); ++i) {
        if (dynamic_cast<vxPoint*>(items[i].get()) != nullptr) {
            ++points;
            labelled += !f.doc.FindLabelForPoint(items[i]).expired();
        }
        segments += dynamic_cast<vxLineSegment*>(items[i].get()) != nullptr;
    }
    EXPECT_EQ(points, 3);
    EXPECT_EQ(labelled, 3);
    EXPECT_EQ(segments, 4);
}

} // namespace

namespace {

TEST(ItemsForOtherParts, PairsReadFromAFigureTieTheImagesAndTheTransformationJoins)
{
    vxDoc doc;
    const vxItemShared c = ops::AddPoint(doc, 0, 0), p = ops::AddPoint(doc, 2, 0), q = ops::AddPoint(doc, 0, 2);
    const SCGObject rotation = doc.GetFigureEngine()->AddRotation(c->GetEngineObject(), SymScalar::ConstructInt(0));
    ASSERT_NE(rotation.Get(), nullptr);
    vxItemWeak expired = std::make_shared<vxPoint>(SCGObject());
    const std::size_t before = ItemCount(doc);
    // A bad pair: nothing is tied and the transformation stays out.
    const auto refused = std::make_shared<vxIncidence>(rotation);
    // The first pair, p to q, is good by itself. The expired entry in the second makes the whole
    // call fail, so pairs are not accepted one by one.
    EXPECT_FALSE(doc.AddTransformPairs(refused, rotation, {p, expired}, {q, p}));
    EXPECT_EQ(ItemCount(doc), before);
    const auto item = std::make_shared<vxIncidence>(rotation);
    EXPECT_TRUE(doc.AddTransformPairs(item, rotation, {p}, {q}));
    // Both points were already in the document, so the one new entry is the transformation's own
    // item.
    EXPECT_EQ(ItemCount(doc), before + 1);
    // One source and no image: lists of different lengths are refused.
    EXPECT_FALSE(doc.AddTransformPairs(item, rotation, {p}, {}));
}

TEST(AddingPolygons, SidesAlongAnNgonNeedTheNgonAsCarrier)
{
    vxDoc doc;
    const vxItemShared centre = ops::AddPoint(doc, 0, 0), corner = ops::AddPoint(doc, 2, 0);
    const std::size_t before = ItemCount(doc);
    SCGObject ngon;
    {
        vxDocUndo undo(&doc, "Add N-gon");
        bool ok = false;
        ngon = doc.GetFigureEngine()->AddNgon(centre->GetEngineObject(), corner->GetEngineObject(),
                                              SymScalar::ConstructInt(4), ok);
        ASSERT_TRUE(ok);
        undo.Commit();
    }
    // The corner handed to the engine is a vertex too, but it was there before and the scan below
    // starts after it, so it is put in by hand.
    std::vector<vxItemShared> vertices{corner};
    const auto& items = doc.GetItemSet()->drawOrder.Items();
    for (std::size_t i = before; i < items.size(); ++i)
        if (dynamic_cast<vxPoint*>(items[i].get()) != nullptr)
            vertices.push_back(items[i]);
    // The records below use the entries 0 to 2, so a shorter list has to stop the test here.
    ASSERT_GE(vertices.size(), 3u);
    const auto carrier = standin::Add<vxNgon>(doc, "Add N-gon", ngon, SCGObject(), SymScalar::ConstructInt(4),
                                              vxItemWeak(), vxItemWeak());
    // A side along an n-gon is kind 2. The second record pairs the n-gon with kind 1, which asks
    // for a curve approximation, and the third is a straight side without a carrier. Three records
    // less one leave two pieces.
    std::vector<vxDoc::PolygonSegmentRecord> records{{vertices[0], vertices[1], carrier, 2},
                                                     {vertices[1], vertices[2], carrier, 1},
                                                     {vertices[2], vertices[0], {}, 0}};
    const vxItemShared polygon = doc.AddPolygonFromSegments(records, {}).lock();
    ASSERT_TRUE(polygon);
    const auto* boundary = dynamic_cast<const gcurvilinear_polygon*>(polygon->GetEngineObject().Get());
    ASSERT_NE(boundary, nullptr);
    // The n-gon side and the straight side; the kind 1 record is skipped.
    EXPECT_EQ(boundary->pieces.Items().size(), 2u);
}

} // namespace

namespace {

TEST(AddingPolygons, SidesAlongACurveApproximationNeedItAsCarrier)
{
    CircleWithPoints f;
    const std::size_t before = ItemCount(f.doc);
    SCGObject approximation;
    {
        vxDocUndo undo(&f.doc, "Add Curve Approximation");
        vxDocResolveConstraints hold(&f.doc);
        bool ok = false;
        approximation = f.doc.GetFigureEngine()->AddCurveApproximation(
            f.circle, SymScalar::ConstructInt(4), f.rim->GetEngineObject(), f.rim->GetEngineObject(), ok);
        ASSERT_TRUE(ok);
        undo.Commit();
    }
    // The rim comes first and the made points follow in draw order, so neighbouring entries are
    // taken as the ends of one side along the approximation.
    std::vector<vxItemShared> samples{f.rim};
    const auto& items = f.doc.GetItemSet()->drawOrder.Items();
    for (std::size_t i = before; i < items.size(); ++i)
        if (dynamic_cast<vxPoint*>(items[i].get()) != nullptr)
            samples.push_back(items[i]);
    // The rim and 3 made points. An exact count is asked for here because the engine was told to
    // make 4 vertices.
    ASSERT_EQ(samples.size(), 4u);
    const auto carrier = standin::Add<vxCurveApproximation>(
        f.doc, "Add Curve Approximation", approximation, SCGObject(), SymScalar::ConstructInt(4),
        f.doc.FindItemForObject(f.circle, false), SCReal(0.0), SCReal(1.0), vxItemWeak(), vxItemWeak());
    const auto ngonLike = standin::Add<vxNgon>(f.doc, "Add N-gon", approximation, SCGObject(),
                                               SymScalar::ConstructInt(4), vxItemWeak(), vxItemWeak());
    // Kind 1 fits this carrier, so the first two records become arcs. The third asks for an n-gon
    // side on it and drops out; the fourth closes the same gap with a straight side, giving 4 - 1
    // = 3 pieces.
    std::vector<vxDoc::PolygonSegmentRecord> records{{samples[0], samples[1], carrier, 1},
                                                     {samples[1], samples[2], carrier, 1},
                                                     {samples[2], samples[0], carrier, 2},
                                                     {samples[2], samples[0], {}, 0}};
    const vxItemShared polygon = f.doc.AddPolygonFromSegments(records, {}).lock();
    ASSERT_TRUE(polygon);
    const auto* boundary = dynamic_cast<const gcurvilinear_polygon*>(polygon->GetEngineObject().Get());
    ASSERT_NE(boundary, nullptr);
    // Two arcs and the closing chord; the n-gon record on an approximation is skipped.
    EXPECT_EQ(boundary->pieces.Items().size(), 3u);
    (void)ngonLike;
}

} // namespace
