// Figures built through the document's operations become applet models and
// programs: the model's inputs and outputs, the builders, the object creator
// and the generator visitors, with the engine's own values as the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "AppletDocumentSupport.h"
#include "AppletRunSupport.h"
#include "AppletTestSupport.h"
#include "DocumentTestEnvironment.h"
#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/AppletGeometryTrace.h"
#include "applets/DraggablePointProportionalScalarUIElement.h"
#include "applets/SliderInputScalarUIElement.h"
#include "applets/TextOutputUIElements.h"
#include "applets/vxAppletGeneratorVisitor.h"
#include "applets/vxAppletObjectCreator.h"
#include "engine/symgeom/SymVector.h"
#include "items/DocumentOperations.h"
#include "items/vxEnvelope.h"
#include "items/vxLabel.h"
#include "symbolic/nodes/RVVariable.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/DragHandleInputUIElement.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxLineCacheItem.h"
#include "toolkit/WxText.h"

namespace {

SymScalar Var(const char16_t* name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

SymScalar Iv(const std::u16string& name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

// The variable names the program text of the expression's intermediate
// variables carries, in the order the renaming met them.
std::u16string IvName(const SymScalar& expression)
{
    const auto* iv = dynamic_cast<const RVIntermediateVariable*>(expression.GetNode());
    return iv == nullptr ? u"" : iv->GetVariable()->ToJavaText(0);
}

// A document with points A (0, 0) and B (3, 0), the circle about A through
// B and the vector from A to B.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, circle, vector;
    Figure()
    {
        a = ops::AddPoint(doc, 0, 0);
        b = ops::AddPoint(doc, 3, 0);
        circle = ops::AddCircle(doc, a, b);
        vector = doc.AddVector(a, b).lock();
    }
    gobject* Object(const vxItemShared& item) { return item->GetEngineObject().Get(); }
};

}  // namespace

TEST(AppletModelOutputs, IntermediateVariablesAreSuffixedPerOutputOnACopy)
{
    Figure f;
    AppletModel model;
    const SymScalar t = Iv(u"t", SymAdd(Var(u"a", 2), SymScalar::ConstructInt(1)));
    model.AddScalarOutput(t, u"T", 5);
    const SymScalar px = Iv(u"px", Var(u"a", 2));
    const SymScalar py = Iv(u"py", SymMultiply(Var(u"a", 2), SymScalar::ConstructInt(3)));
    model.AddVectorOutput(SymVector(px, py), u"P", 5);
    const SymScalar plain = SymAdd(Var(u"a", 2), SymScalar::ConstructInt(4));
    model.AddScalarOutput(plain, u"", 5);
    ASSERT_EQ(model.outputs.GetCount(), 3);
    auto* first = dynamic_cast<TextOutputScalarUIElement*>(model.outputs.ItemAt(0));
    auto* second = dynamic_cast<TextOutputVectorUIElement*>(model.outputs.ItemAt(1));
    auto* third = dynamic_cast<TextOutputScalarUIElement*>(model.outputs.ItemAt(2));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(Utf8(IvName(first->variable)), "t_OUT0");
    EXPECT_EQ(Utf8(IvName(second->variable.GetX())), "px_OUT1");
    EXPECT_EQ(Utf8(IvName(second->variable.GetY())), "py_OUT1");
    // No intermediate variable: the same expression, the same value.
    EXPECT_TRUE(third->variable.Equals(plain));
    // The caller's expressions keep their names.
    EXPECT_EQ(Utf8(IvName(t)), "t");
    EXPECT_EQ(Utf8(IvName(px)), "px");
}

TEST(AppletModelInputs, DraggablePointFlagsOnlyAPointAndEveryInputIsAppended)
{
    Figure f;
    AppletModel model;
    AppletGeometryPoint* point = model.AddPoint(f.Object(f.a));
    AppletGeometryObject* circle = model.AddCircle(f.Object(f.circle), true);
    model.AddDraggablePointInput(Var(u"s"), SCReal(0.0), SCReal(1.0), SCReal(0.5), SCReal(3.0), point, circle, nullptr);
    EXPECT_TRUE(point->draggable);
    model.AddDraggablePointInput(Var(u"s"), SCReal(0.0), SCReal(1.0), SCReal(0.5), SCReal(3.0), circle, circle, nullptr);
    EXPECT_EQ(model.inputs.GetCount(), 2);
    model.AddSliderInput(Var(u"a"), SCReal(0.0), SCReal(6.0), SCReal(4.0), u"a:", 1, 4, 5);
    auto* slider = dynamic_cast<SliderInputScalarUIElement*>(model.inputs.ItemAt(2));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(Utf8(slider->label), "a:");
}

TEST(AppletModelBuilders, PointsAndCurvesAreMadeOnceOtherObjectsEveryTime)
{
    Figure f;
    {
        AppletModel model;
        EXPECT_EQ(model.AddPoint(f.Object(f.a)), model.AddPoint(f.Object(f.a)));
        EXPECT_NE(model.AddCircle(f.Object(f.circle), false), model.AddCircle(f.Object(f.circle), false));
        EXPECT_EQ(model.objects.GetCount(), 3);
    }
    {
        AppletModel model;
        AppletGeometryLineSegment* segment = model.AddLineSegment(f.Object(f.vector), false);
        ASSERT_EQ(model.objects.GetCount(), 3);
        EXPECT_EQ(Utf8(segment->identifier), "JGOB2");
        EXPECT_EQ(Utf8(segment->start->identifier), "JGOB0");
        EXPECT_EQ(Utf8(segment->end->identifier), "JGOB1");
        EXPECT_EQ(segment->arrowPlacement, 0);
        // The segment's ends carry the figure's exact coordinates.
        const auto* end = dynamic_cast<SymScalarAppletGeometryPoint*>(segment->end);
        ASSERT_NE(end, nullptr);
        EXPECT_NEAR(end->x->GetNumericValue().value, 3.0, 1e-12);
        // A second segment over the same ends reuses their points.
        model.AddLineSegment(f.Object(f.vector), false);
        EXPECT_EQ(model.objects.GetCount(), 4);
    }
}

TEST(AppletPageTexts, HeaderLineBreaksAndMarkup)
{
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"Line one\\nLine two", "Line one<br/>Line two"},
        {u"<b>Bold</b>\\nnext", "<b>Bold</b>next"},
        {u"one\ntwo", "one\ntwo"},
        {u"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ToPageText(c.in)), c.out) << Utf8(c.in);
}

TEST(AppletSliderRange, ValuesOutsideTheRangeWidenIt)
{
    const struct {
        double min, max, value, wantMin, wantMax;
    } cases[] = {
        {0, 0, 4, 0, 6}, {0, 0, -4, -6, 0}, {0, 0, 0, 0, 1}, {1, 10, 12, 1, 18}, {1, 10, 5, 1, 10},
    };
    for (const auto& c : cases) {
        SCReal minimum(c.min), maximum(c.max);
        WidenSliderRange(minimum, maximum, SCReal(c.value));
        EXPECT_DOUBLE_EQ(minimum.value, c.wantMin) << c.value;
        EXPECT_DOUBLE_EQ(maximum.value, c.wantMax) << c.value;
    }
}

TEST(AppletObjectCreator, PointsKeepTheLastStyleAndVectorsAlwaysHaveArrows)
{
    Figure f;
    AppletModel model;
    vxDisplayProperties style = f.a->GetDisplayProperties();
    style.SetPointColour(wxColour(10, 20, 30));
    vxAppletObjectCreator first(model);
    f.a->Accept(first, f.a);
    ops::SetStyle(f.doc, f.a, style);
    vxAppletObjectCreator second(model);
    f.a->Accept(second, f.a);
    ASSERT_NE(first.result, nullptr);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(second.result->lineRed, 10);
    EXPECT_EQ(second.result->lineBlue, 30);

    vxAppletObjectCreator vector(model);
    f.vector->Accept(vector, f.vector);
    auto* arrow = dynamic_cast<AppletGeometryLineSegment*>(vector.result);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->arrowPlacement, 2);
}

namespace {

// The Java run's model of the document with these settings.
std::unique_ptr<vxAppletGeneratorVisitor> RunApplet(vxDoc& doc, const vxAppletSettings& settings, int mode)
{
    auto visitor = std::make_unique<vxAppletGeneratorVisitor>(&doc, settings, mode);
    visitor->Generate();
    return visitor;
}

std::unique_ptr<vxJavaScriptGeneratorVisitor> RunScript(vxDoc& doc, const vxAppletSettings& settings)
{
    auto visitor = std::make_unique<vxJavaScriptGeneratorVisitor>(&doc, settings, false, u"", false);
    visitor->GenerateScript();
    return visitor;
}

}  // namespace

TEST(AppletGeneratorVisitor, WithoutAnEngineEveryTextIsEmpty)
{
    vxDoc doc;
    ASSERT_FALSE(doc.HasFigureEngine());
    EXPECT_TRUE(RunApplet(doc, vxAppletSettings(), 0)->programText.empty());
    EXPECT_TRUE(RunScript(doc, vxAppletSettings())->programText.empty());
    EXPECT_TRUE(doc.GetJavaAppletText().empty());
    wxString lua;
    EXPECT_TRUE(doc.GenerateLuaApplet(lua));
    EXPECT_TRUE(lua.empty());
    EXPECT_FALSE(doc.HasFigureEngine());
    // With an engine the document's own applet texts are the visitors'.
    Figure f;
    EXPECT_EQ(Utf8(ToU16String(f.doc.GetJavaAppletText())), Utf8(RunApplet(f.doc, f.doc.GetAppletSettings(), 0)->programText));
    EXPECT_NE(Utf8(ToU16String(f.doc.GetJavaAppletText())).find("public class"), std::string::npos);
    EXPECT_NE(Utf8(ToU16String(f.doc.GetMathematicaAppletText())).find("DynamicModule"), std::string::npos);
}

TEST(AppletGeneratorVisitor, AHiddenLabelledPointIsMadeButNotDrawn)
{
    vxDoc doc;
    const vxItemShared shown = ops::AddPointWithLabel(doc, 1, 2);
    const vxItemShared hidden = ops::AddPointWithLabel(doc, 3, 4);
    vxDisplayProperties style = hidden->GetDisplayProperties();
    style.SetVisible(false);
    ops::SetStyle(doc, hidden, style);
    const auto visitor = RunApplet(doc, vxAppletSettings(), 0);
    ASSERT_TRUE(visitor->model);
    AppletModel& model = *visitor->model;
    auto* made = dynamic_cast<AppletGeometryPoint*>(model.objects.FindBySource(hidden->GetEngineObject().Get()));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->showLabel);
    EXPECT_FALSE(made->label.empty());
    for (const AppletGeometryObject* drawn : model.drawingList)
        EXPECT_NE(drawn, made);
    EXPECT_EQ(model.drawingList.GetCount(), 1);
    EXPECT_FALSE(visitor->programText.empty());
}

TEST(AppletGeneratorVisitor, InputTablesPerTargetAndStaleEntries)
{
    Figure f;
    const SCGObject edge = ops::AddDistance(f.doc, f.a, f.b);
    ASSERT_TRUE(edge);
    SymVariableArray variables;
    f.doc.GetEngineVariables(variables);
    ASSERT_EQ(variables.GetCount(), 1);
    const std::u16string name = variables.GetName(0)->ToMapleText(false);

    vxAppletSettings settings;
    vxAppletIOEntry slider(name, u"a:", 1, true);
    slider.index = 0;
    settings.SetInput(slider);
    // Rows the Java run ignores, and rows whose kept index is stale.
    vxAppletIOEntry handle(u"zz_handle", u"", 3, true);
    handle.index = 0;
    handle.secondIndex = 7;
    settings.SetInput(handle);
    vxAppletIOEntry stale(u"zz_stale", u"", 2, true);
    stale.index = 5;
    settings.SetInput(stale);
    vxAppletIOEntry function(u"zz_f", u"", 5, true);
    function.index = 3;
    settings.SetInput(function);
    // A point dragged along the circle, and one along a point path that
    // has no path end: added, its handle staying where the figure put it.
    vxAppletIOEntry drag(u"zz_drag", u"", 4, true);
    drag.index = 0;
    drag.point = f.b->GetEngineObject();
    drag.path = f.circle->GetEngineObject();
    settings.SetInput(drag);
    vxAppletIOEntry alone(u"zz_point_path", u"", 4, true);
    alone.index = 0;
    alone.point = f.b->GetEngineObject();
    alone.path = f.a->GetEngineObject();
    settings.SetInput(alone);

    const auto java = RunApplet(f.doc, settings, 0);
    ASSERT_EQ(java->model->inputs.GetCount(), 1);
    auto* made = dynamic_cast<SliderInputScalarUIElement*>(java->model->inputs.ItemAt(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Utf8(made->label), "a:");

    const auto script = RunScript(f.doc, settings);
    // The slider and the two draggable points; the stale rows add nothing.
    ASSERT_EQ(script->model->inputs.GetCount(), 3);
    auto* onCircle = dynamic_cast<DraggablePointProportionalScalarUIElement*>(script->model->inputs.ItemAt(1));
    auto* onPoint = dynamic_cast<DraggablePointProportionalScalarUIElement*>(script->model->inputs.ItemAt(2));
    ASSERT_TRUE(onCircle && onPoint);
    EXPECT_TRUE(onCircle->handlePoint->draggable);
    EXPECT_EQ(onPoint->pathEnd, nullptr);
    EXPECT_FALSE(script->programText.empty());
    EXPECT_NE(Utf8(script->programText).find("parameterOnCircle"), std::string::npos);
}

TEST(AppletGeneratorVisitor, FixedBoundsReachTheModelOnlyWithoutAutoScale)
{
    Figure f;
    vxAppletSettings settings;
    s_region region;
    region.xmin = SCReal(-1.0);
    region.xmax = SCReal(4.0);
    region.ymin = SCReal(-2.0);
    region.ymax = SCReal(2.0);
    settings.SetRegion(region);
    EXPECT_TRUE(RunApplet(f.doc, settings, 0)->model->boundsFollowFigure);
    settings.autoScale = false;
    const auto fixed = RunApplet(f.doc, settings, 0);
    EXPECT_FALSE(fixed->model->boundsFollowFigure);
    EXPECT_DOUBLE_EQ(fixed->model->worldBounds.xmax.value, 4.0);
}

namespace {

SCReal Real(double v) { return SCReal(v); }

// A function graph y = x^2 / 4 over the domain given (0, 0: none).
vxItemShared AddGraph(vxDoc& doc, double start, double end)
{
    vxDoc::FunctionRecord record;
    record.first = record.third = Var(u"x");
    record.second = SymMultiply(SymPower(Var(u"x"), SymScalar::ConstructInt(2)), SymScalar::ConstructReal(SCReal(0.25)));
    record.start = Real(start);
    record.end = Real(end);
    return doc.AddFunction(record).lock();
}

// n pieces whose first points have the given x values in turn.
vxLineCache Pieces(std::size_t n, const std::vector<double>& xs)
{
    vxLineCache pieces(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = xs[i % xs.size()];
        pieces[i].from = s_point(x, x * x / 4);
        pieces[i].to = s_point(x + 0.1, (x + 0.1) * (x + 0.1) / 4);
    }
    return pieces;
}

}  // namespace

TEST(AppletModelBuilders, CurvesNgonsAndArcs)
{
    Figure f;
    {
        // A curve is its hidden point first, then the curve, once.
        const vxItemShared graph = AddGraph(f.doc, -2, 2);
        ASSERT_TRUE(graph);
        AppletModel model;
        AppletGeometryObject* curve = model.AddCurve(f.Object(graph), false);
        ASSERT_EQ(model.objects.GetCount(), 2);
        EXPECT_EQ(Utf8(curve->identifier), "JGOB1");
        auto* function = dynamic_cast<SymScalarAppletGeometryFunction*>(curve);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(Utf8(function->point->identifier), "JGOB0");
        EXPECT_TRUE(function->point->skipComputeAndBounds);
        EXPECT_DOUBLE_EQ(function->startValue.value, -2.0);
        EXPECT_DOUBLE_EQ(function->endValue.value, 2.0);
        EXPECT_EQ(model.AddCurve(f.Object(graph), false), curve);
        EXPECT_EQ(model.objects.GetCount(), 2);
        // A point object is no curve.
        EXPECT_EQ(model.AddCurve(f.Object(f.a), false), nullptr);
    }
    {
        // The side count is rounded to the nearest whole number, but the
        // engine makes the vertices of its whole part: 4.6 asks for a fifth
        // vertex the figure does not have, which is left out, so the applet
        // draws the figure's own polygon.
        const struct {
            double count;
            int vertices;
        } cases[] = {{4.6, 4}, {4.4, 4}, {5.5, 5}, {6, 6}};
        for (const auto& c : cases) {
            bool ok = false;
            const SCGObject ngon = f.doc.GetFigureEngine()->AddNgon(f.a->GetEngineObject(), f.b->GetEngineObject(),
                                                                    SymScalar::ConstructReal(SCReal(c.count)), ok);
            ASSERT_TRUE(ok && ngon) << c.count;
            AppletModel model;
            AppletGeometryPolygon* polygon = model.AddNgonPolygon(ngon.Get());
            EXPECT_EQ(int(polygon->pieces.size()), c.vertices) << c.count;
            // The vertices come before the polygon; the first is B.
            EXPECT_EQ(model.objects.GetCount(), c.vertices + 1) << c.count;
            EXPECT_EQ(Utf8(polygon->identifier), "JGOB" + std::to_string(c.vertices));
        }
    }
    {
        // An arc of a circle brings its own new point; one on a curve the
        // model already has shares the curve's point.
        vxItemWeak start, end;
        const vxItemShared arc = f.doc.AddArc(f.circle, Real(0.0), Real(1.5), start, end).lock();
        ASSERT_TRUE(arc);
        AppletModel model;
        AppletGeometryObject* made = model.AddArc(f.Object(arc));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(model.objects.GetCount(), 2);
        EXPECT_EQ(made->source, nullptr);
        EXPECT_EQ(model.AddArc(f.Object(f.a)), nullptr);
    }
    {
        vxDoc::FunctionRecord record;
        record.first = SymCos(Var(u"t"), false);
        record.second = SymSin(Var(u"t"), false);
        record.third = Var(u"t");
        record.kind = 2;
        record.start = Real(0.0);
        record.end = Real(3.0);
        const vxItemShared curve = f.doc.AddFunction(record).lock();
        ASSERT_TRUE(curve);
        const vxItemShared p = ops::AddPoint(f.doc, 1, 0), q = ops::AddPoint(f.doc, 0, 1);
        bool ok = false;
        const SCGObject approximation = f.doc.GetFigureEngine()->AddCurveApproximation(
            curve->GetEngineObject(), SymScalar::ConstructInt(4), p->GetEngineObject(), q->GetEngineObject(), ok);
        ASSERT_TRUE(ok && approximation);
        AppletModel model;
        model.AddCurve(f.Object(curve), false);
        ASSERT_EQ(model.objects.GetCount(), 2);
        ASSERT_NE(model.AddArc(approximation.Get()), nullptr);
        EXPECT_EQ(model.objects.GetCount(), 3);
        // Without the curve in the model, the arc adds it first.
        AppletModel fresh;
        ASSERT_NE(fresh.AddArc(approximation.Get()), nullptr);
        EXPECT_EQ(fresh.objects.GetCount(), 3);
        EXPECT_NE(fresh.objects.FindBySource(f.Object(curve)), nullptr);
    }
}

// Three straight sides and one along an arc: with the arc's boundary flag
// the arc is a side of the outline, without it only its first end is. (The
// document's own polygons are made straight-sided by the engine, so the
// symbolic polygon is built here.)
TEST(AppletModelBuilders, CurvilinearPolygonsFollowTheirArcSidesWhenFlagged)
{
    Figure f;
    const vxItemShared d = ops::AddPoint(f.doc, -2, -2), top = ops::AddPoint(f.doc, 0, 3);
    vxItemWeak start = f.b, end = top;
    const vxItemShared arc = f.doc.AddArc(f.circle, Real(0.0), Real(1.5), start, end).lock();
    ASSERT_TRUE(arc);
    auto* approximation = dynamic_cast<SymGCurveApproximation*>(arc->GetEngineObject().Get());
    ASSERT_NE(approximation, nullptr);
    const SCGObject shape(new SymGCurvilinearPolygon(f.doc.GetFigureEngine()->GetSymbolicContext()));
    auto* polygon = static_cast<SymGCurvilinearPolygon*>(shape.Get());
    const auto at = [&](const vxItemShared& item) { return item->GetEngineObject().Get(); };
    const SCGObject sides[] = {polygon->NewSegment(at(f.a), at(f.b)),
                               polygon->NewApproximationSegment(at(f.b), at(top), approximation),
                               polygon->NewSegment(at(top), at(d)), polygon->NewSegment(at(d), at(f.a))};
    for (const SCGObject& side : sides)
        polygon->pieces.Append(side.Get());
    ASSERT_EQ(sides[1]->GetTypeId(), SymGCurveApproximationPolygonSegment::TypeId);
    for (const bool flagged : {true, false}) {
        approximation->boundary_piece = flagged;
        AppletModel model;
        AppletGeometryPolygon* made = model.AddCurvilinearPolygon(shape.Get());
        ASSERT_EQ(made->pieces.size(), 4u) << flagged;
        int arcs = 0;
        for (const PolygonPiece& piece : made->pieces)
            arcs += piece.kind == PolygonPiece::kArcSide ? 1 : 0;
        EXPECT_EQ(arcs, flagged ? 1 : 0);
        EXPECT_EQ(made->pieces[1].kind, flagged ? PolygonPiece::kArcSide : PolygonPiece::kVertex);
        if (flagged)
            EXPECT_TRUE(made->pieces[1].forward);
        // Vertices and arcs are named before the polygon.
        EXPECT_EQ(Utf8(made->identifier), "JGOB" + std::to_string(model.objects.GetCount() - 1));
    }
}

TEST(AppletObjectCreator, CurveSamplesRangesAxesAndTraces)
{
    Figure f;
    const vxItemShared graph = AddGraph(f.doc, -2, 2);
    auto* cached = dynamic_cast<vxLineCacheItem*>(graph.get());
    ASSERT_NE(cached, nullptr);
    const struct {
        std::size_t pieces;
        int samples;
    } counts[] = {{80, 160}, {75, 150}, {76, 152}, {0, 150}};
    for (const auto& c : counts) {
        cached->SetLineCache(Pieces(c.pieces, {0.5}));
        AppletModel model;
        vxAppletObjectCreator creator(model);
        graph->Accept(creator, graph);
        auto* curve = dynamic_cast<AppletGeometryParametricCurve*>(creator.result);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->sampleCount, c.samples) << c.pieces;
        // A proper domain is kept whatever was drawn.
        EXPECT_DOUBLE_EQ(curve->startValue.value, -2.0);
    }

    // A graph without a domain is sampled over the x extent drawn.
    const vxItemShared open = AddGraph(f.doc, 0, 0);
    auto* openCache = dynamic_cast<vxLineCacheItem*>(open.get());
    ASSERT_NE(openCache, nullptr);
    openCache->SetLineCache(Pieces(3, {-3, 1, 4}));
    {
        AppletModel model;
        vxAppletObjectCreator creator(model);
        open->Accept(creator, open);
        auto* curve = dynamic_cast<AppletGeometryParametricCurve*>(creator.result);
        ASSERT_NE(curve, nullptr);
        EXPECT_DOUBLE_EQ(curve->startValue.value, -3.0);
        EXPECT_DOUBLE_EQ(curve->endValue.value, 4.0);
        EXPECT_TRUE(curve->startValue.kind == SCReal::Finite && curve->endValue.kind == SCReal::Finite);
    }

    // An axis is the visitor's: the creator makes nothing of it.
    const vxItemShared axis = f.doc.AddAxis(Real(0.0), Real(1.0), Real(0.0), 0).lock();
    ASSERT_TRUE(axis);
    {
        AppletModel model;
        vxAppletObjectCreator creator(model);
        axis->Accept(creator, axis);
        EXPECT_EQ(creator.result, nullptr);
        EXPECT_EQ(model.objects.GetCount(), 0);
    }

    // A trace of two points, then of nothing once they are deleted.
    vxItemShared moving = ops::AddPoint(f.doc, 2, 2), other = ops::AddPoint(f.doc, 1, 3);
    const vxItemShared envelope =
        f.doc.AddTrace(Var(u"s"), Real(0.0), Real(1.0), Real(5.0), {moving, other}, false).lock();
    ASSERT_TRUE(envelope);
    {
        AppletModel model;
        vxAppletObjectCreator creator(model);
        envelope->Accept(creator, envelope);
        auto* trace = dynamic_cast<AppletGeometryTrace*>(creator.result);
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(trace->tracedObjects.size(), 2u);
    }
    f.doc.SetItemsSelected({moving, other}, true, true);
    f.doc.SelectionChanged();
    f.doc.DeleteSelection();
    moving.reset();
    other.reset();
    ASSERT_TRUE(std::static_pointer_cast<vxEnvelope>(envelope)->GetTracedItems().front().expired());
    {
        AppletModel model;
        vxAppletObjectCreator creator(model);
        envelope->Accept(creator, envelope);
        auto* trace = dynamic_cast<AppletGeometryTrace*>(creator.result);
        ASSERT_NE(trace, nullptr);
        EXPECT_TRUE(trace->tracedObjects.empty());
        EXPECT_EQ(model.objects.GetCount(), 1);
    }
}

TEST(AppletGeneratorVisitor, OutputsNameVectorsAndConvertAnglesInDegrees)
{
    Figure f;
    const vxItemShared c = ops::AddPoint(f.doc, 0, 3);
    const vxItemShared ab = ops::AddSegment(f.doc, f.a, f.b), ac = ops::AddSegment(f.doc, f.a, c);
    const auto coordinates = std::dynamic_pointer_cast<vxItemSymbolicResult>(
        f.doc.AddCoordinateMeasure(f.b, 0, nullptr, nullptr, false).lock());
    const auto angle = std::dynamic_pointer_cast<vxItemSymbolicResult>(
        f.doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, ac, 0, nullptr, nullptr, false).lock());
    ASSERT_TRUE(coordinates && angle);
    ASSERT_TRUE(WaitForResults(f.doc));
    vxAppletSettings settings;
    settings.SetOutput(vxAppletIOEntry(coordinates->GetOutputNameText(), u"P", 0, true));
    settings.SetOutput(vxAppletIOEntry(angle->GetOutputNameText(), u"angle", 0, true));
    settings.SetOutput(vxAppletIOEntry(u"not_in_the_figure", u"", 0, true));

    const int before = GetDefaultAngleMode();
    double radians = 0, degrees = 0;
    std::string xName;
    for (const int mode : {0, 1}) {
        SetDefaultAngleMode(mode);
        const auto run = RunApplet(f.doc, settings, 0);
        ASSERT_EQ(run->model->outputs.GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            if (auto* vector = dynamic_cast<TextOutputVectorUIElement*>(run->model->outputs.ItemAt(i))) {
                xName = Utf8(IvName(vector->variable.GetX()));
                EXPECT_NEAR(vector->variable.GetX()->GetNumericValue().value, 3.0, 1e-12);
                EXPECT_NEAR(vector->variable.GetY()->GetNumericValue().value, 0.0, 1e-12);
                EXPECT_NE(Utf8(IvName(vector->variable.GetY())).find("_Y_OUT"), std::string::npos);
            } else if (auto* scalar = dynamic_cast<TextOutputScalarUIElement*>(run->model->outputs.ItemAt(i))) {
                (mode == 0 ? radians : degrees) = scalar->variable->GetNumericValue().value;
            }
        }
    }
    SetDefaultAngleMode(before);
    EXPECT_NE(xName.find("_X_OUT"), std::string::npos) << xName;
    EXPECT_NEAR(std::fabs(radians), M_PI / 2, 1e-12);
    EXPECT_NEAR(std::fabs(degrees), 90.0, 1e-9);
}

TEST(AppletGeneratorVisitor, CoordinateConstraintsGiveHandlesOnlyInJavaAndMathematica)
{
    vxDoc doc;
    const vxItemShared p = ops::AddPoint(doc, 1, 2);
    const vxItemShared constraint = doc.AddCoordinateConstraint(p, vxValue::ConstructFromText(u"(u, v)", 0)).lock();
    ASSERT_TRUE(constraint);
    for (const int mode : {0, 1}) {
        const auto run = RunApplet(doc, vxAppletSettings(), mode);
        ASSERT_EQ(run->model->inputs.GetCount(), 1) << mode;
        auto* handle = dynamic_cast<DragHandleInputUIElement*>(run->model->inputs.ItemAt(0));
        ASSERT_NE(handle, nullptr);
        // The handle starts where the point is.
        EXPECT_DOUBLE_EQ(handle->variable.GetX().GetValue().value, 1.0);
        EXPECT_DOUBLE_EQ(handle->variable.GetY().GetValue().value, 2.0);
        EXPECT_FALSE(run->programText.empty());
    }
    EXPECT_EQ(RunScript(doc, vxAppletSettings())->model->inputs.GetCount(), 0);
    vxLuaGeneratorVisitor lua(&doc, vxAppletSettings());
    lua.GenerateScript();
    EXPECT_EQ(lua.model->inputs.GetCount(), 0);
    EXPECT_FALSE(lua.programText.empty());
}

// The settings as a figure file holds them: a row read with "shown" "0"
// exports nothing, and a file without the section exports at the default
// size with the bounds following the figure.
TEST(AppletGeneratorVisitor, SettingsReadFromAFigureFile)
{
    Figure f;
    const SCGObject edge = ops::AddDistance(f.doc, f.a, f.b);
    SymVariableArray variables;
    f.doc.GetEngineVariables(variables);
    ASSERT_EQ(variables.GetCount(), 1);
    const std::u16string name = variables.GetName(0)->ToMapleText(false);
    std::u16string text;
    vxFigureSnapshotIO().WriteFile(f.doc, text);
    const std::size_t begin = text.find(u"<applet_settings");
    ASSERT_NE(begin, std::u16string::npos);
    const std::size_t end = text.find(u"<html_settings");
    ASSERT_NE(end, std::u16string::npos);
    for (const char16_t* shown : {u"0", u"1"}) {
        std::u16string one = text;
        one.replace(begin, end - begin,
                    u"<applet_settings applet_name=\"x\" width=\"200\"><applet_input name=\"" + name +
                        u"\" label=\"a\" ui_type=\"1\" shown=\"" + shown + u"\"/></applet_settings>");
        vxDoc reader;
        ASSERT_TRUE(vxDocIO::ReadText(reader, one));
        const auto run = RunApplet(reader, reader.GetAppletSettings(), 0);
        EXPECT_EQ(run->model->inputs.GetCount(), shown[0] == u'0' ? 0 : 1) << Utf8(shown);
        EXPECT_EQ(run->model->width, 200);
    }
    std::u16string without = text;
    without.erase(begin, end - begin);
    vxDoc reader;
    ASSERT_TRUE(vxDocIO::ReadText(reader, without));
    const auto run = RunApplet(reader, reader.GetAppletSettings(), 0);
    EXPECT_EQ(run->model->width, 350);
    EXPECT_EQ(run->model->height, 350);
    EXPECT_TRUE(run->model->boundsFollowFigure);
}

// A = (0, 0), B = (4, 0) and Q = (u, v) placed by coordinate constraints,
// the triangle ABQ and the segments AB and AQ: the figure turns over when Q
// crosses AB.
namespace {

struct TurningTriangle {
    vxDoc doc;
    vxItemShared a, b, q, triangle, ab, aq;
    TurningTriangle()
    {
        a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0), q = ops::AddPoint(doc, 1, 1);
        for (const auto& [point, at] : {std::pair{a, u"(0, 0)"}, {b, u"(4, 0)"}, {q, u"(u, v)"}})
            EXPECT_TRUE(doc.AddCoordinateConstraint(point, vxValue::ConstructFromText(at, 0)).lock());
        doc.GetVariables().Refresh();
        triangle =
            doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), q->GetEngineObject()}, {}).lock();
        ab = ops::AddSegment(doc, a, b), aq = ops::AddSegment(doc, a, q);
    }
};

}  // namespace

// A measurement whose figure turns over (Q crosses the line AB) keeps the
// sign rule of its kind in the exported formula: the area and the distance
// of Q from AB stay positive and the angle BAQ stays in [0, pi], in the Lua
// program run by lua5.1 and in the script run by node, equal to the engine
// measuring anew at the same values on both sides.
TEST(AppletGeneratorVisitor, MeasurementsOfAFigureThatTurnsOverKeepTheirSign)
{
    RequireTool("lua5.1");
    RequireTool("node");
    TurningTriangle figure;
    vxDoc& doc = figure.doc;
    const vxItemShared &q = figure.q, &triangle = figure.triangle, &ab = figure.ab, &aq = figure.aq;
    ASSERT_TRUE(triangle && ab && aq);
    const std::vector<std::pair<std::u16string, vxItemWeak>> measures = {
        {u"S", doc.AddAreaMeasure(triangle, 0, nullptr, nullptr, false)},
        {u"D", doc.AddDistanceMeasure(q, ab, 0, nullptr, nullptr, false)},
        {u"W", doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, aq, 0, nullptr, nullptr, false)}};
    vxAppletSettings settings;
    for (const auto& [name, made] : measures) {
        auto* result = dynamic_cast<vxItemSymbolicResult*>(made.lock().get());
        ASSERT_NE(result, nullptr) << Utf8(name);
        ASSERT_TRUE(result->SetOutputNameFromText(name));
        settings.SetOutput(vxAppletIOEntry(name, name, 0, true));
    }
    ASSERT_TRUE(WaitForResults(doc));
    // Exported while Q lies above AB (the outputs are numbered in name order).
    vxLuaGeneratorVisitor lua(&doc, settings);
    lua.GenerateScript();
    const auto script = RunScript(doc, settings);
    ASSERT_EQ(lua.model->outputs.GetCount(), 3);
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/program.lua", Utf8(lua.programText));
    WriteFileText(dir + "/program.js", Utf8(script->programText));
    const std::vector<std::pair<double, double>> places = {{1.08, -0.6114}, {1, 1}, {-2.5, -3}, {6, 0.25}, {3, -7}};
    std::string luaRun = "dofile('" + dir + "/program.lua')\n", nodeRun =
        "const fs = require('fs'); eval(fs.readFileSync('" + dir + "/program.js', 'utf8'));\n";
    for (const auto& [u, v] : places) {
        const std::string set = "u = " + std::to_string(u) + "; v = " + std::to_string(v) + "; recalcGeometry();\n";
        luaRun += set + "print(string.format('%.17g %.17g %.17g', S_OUT1, D_OUT0, W_OUT2))\n";
        nodeRun += set + "console.log([S_OUT1, D_OUT0, W_OUT2].join(' '));\n";
    }
    WriteFileText(dir + "/run.lua", luaRun);
    WriteFileText(dir + "/run.js", nodeRun);
    const std::vector<std::string> luaLines = SplitLines(RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1"));
    const std::vector<std::string> nodeLines = SplitLines(RunCommand("node '" + dir + "/run.js' 2>&1"));
    ASSERT_EQ(luaLines.size(), places.size()) << RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    ASSERT_EQ(nodeLines.size(), places.size()) << RunCommand("node '" + dir + "/run.js' 2>&1");
    for (std::size_t i = 0; i < places.size(); ++i) {
        ASSERT_TRUE(ops::SetVariableValue(doc, u"u", places[i].first));
        ASSERT_TRUE(ops::SetVariableValue(doc, u"v", places[i].second));
        doc.UpdateSymbolicResults(true);
        ASSERT_TRUE(WaitForResults(doc));
        vxDoc::ResultMap found, expressions;
        doc.GetMeasurementsAndExpressions(found, expressions);
        const std::vector<double> fromLua = LineNumbers(luaLines[i]), fromNode = LineNumbers(nodeLines[i]);
        ASSERT_EQ(fromLua.size(), 3u) << luaLines[i];
        ASSERT_EQ(fromNode.size(), 3u) << nodeLines[i];
        for (std::size_t k = 0; k < measures.size(); ++k) {
            const double engine =
                found.at(measures[k].first).GetLatestValue().GetExpression(0).AsSymScalar().GetValue().value;
            EXPECT_GE(engine, 0.0);
            EXPECT_NEAR(fromLua[k], engine, 1e-9 * std::fmax(1.0, std::fabs(engine)))
                << Utf8(measures[k].first) << " at " << places[i].first << ", " << places[i].second;
            EXPECT_NEAR(fromNode[k], engine, 1e-9 * std::fmax(1.0, std::fabs(engine)))
                << Utf8(measures[k].first) << " at " << places[i].first << ", " << places[i].second;
        }
    }
    // The Java and Mathematica texts take the magnitude in their own words.
    const auto java = RunApplet(doc, settings, 0), mathematica = RunApplet(doc, settings, 1);
    EXPECT_NE(Utf8(java->programText).find("Math.abs("), std::string::npos);
    EXPECT_NE(Utf8(mathematica->programText).find("Abs["), std::string::npos);
    EXPECT_EQ(MathematicaNestingFault(Utf8(mathematica->programText)), "");
}

// The Java applet of a figure that turns over, compiled by javac and run by
// java: Q = (u, v) of the triangle ABQ with A = (0, 0), B = (4, 0) is
// exported above AB and again below it, then its handle is dragged to the
// other side and to the far sides (by the applet's mouse handlers, then put
// on each place exactly). The area, the perimeter, Q's distance from AB, the
// radius of the circle about Q touching AB and the angle BAQ are what the
// document measures at the handle's place, in the canvas's numbers and in
// the labels the user reads, and never below zero. The Mathematica module
// of both exports takes the magnitude of each whole formula.
TEST(AppletGeneratorVisitor, JavaAppletOfAFigureThatTurnsOverShowsTheDocumentsMeasurements)
{
    RequireTool("javac");
    RequireTool("java");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the applet needs a display (xvfb-run)";
    TurningTriangle figure;
    vxDoc& doc = figure.doc;
    const vxItemShared &q = figure.q, &triangle = figure.triangle, &ab = figure.ab, &aq = figure.aq;
    const vxItemShared circle = ops::AddCircle(doc, q, ops::AddPoint(doc, 1, 1.5));
    ASSERT_TRUE(triangle && ab && aq && circle);
    ASSERT_TRUE(doc.AddTangency(ab, circle, vxItemWeak()).lock());
    const std::vector<std::pair<std::u16string, vxItemWeak>> measures = {
        {u"S", doc.AddAreaMeasure(triangle, 0, nullptr, nullptr, false)},
        {u"P", doc.AddPerimeterMeasure(triangle, 0, nullptr, nullptr, false)},
        {u"D", doc.AddDistanceMeasure(q, ab, 0, nullptr, nullptr, false)},
        {u"R", doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, false)},
        {u"W", doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, aq, 0, nullptr, nullptr, false)}};
    vxAppletSettings settings;
    for (const auto& [name, made] : measures) {
        auto* result = dynamic_cast<vxItemSymbolicResult*>(made.lock().get());
        ASSERT_NE(result, nullptr) << Utf8(name);
        ASSERT_TRUE(result->SetOutputNameFromText(name));
        settings.SetOutput(vxAppletIOEntry(name, name, 0, true));
    }
    // The document at Q = (u, v), its measurements recomputed.
    const auto moveQ = [&doc](double u, double v) {
        return ops::SetVariableValue(doc, u"u", u) && ops::SetVariableValue(doc, u"v", v) &&
               (doc.UpdateSymbolicResults(true), WaitForResults(doc));
    };
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    for (const auto& [exportU, exportV] : {std::pair{1.0, 1.0}, {1.08, -0.6114}}) {
        SCOPED_TRACE("exported at " + std::to_string(exportU) + ", " + std::to_string(exportV));
        ASSERT_TRUE(moveQ(exportU, exportV));
        const auto java = RunApplet(doc, settings, 0);
        ASSERT_EQ(java->model->outputs.GetCount(), static_cast<int>(measures.size()));
        const std::vector<std::pair<double, double>> places = {
            {exportU, -exportV}, {-2.5, -3}, {6, 0.25}, {3, -7}, {exportU, exportV}};
        std::string arguments;
        for (const auto& [u, v] : places)
            arguments += " " + std::to_string(u) + " " + std::to_string(v);
        const std::string run = RunJavaApplet(*java->model, dir, "TurnOver", "DragValues", arguments);
        std::vector<std::string> lines;
        for (const std::string& line : SplitLines(run))
            if (line.rfind("drag ", 0) == 0 || line.rfind("place ", 0) == 0)
                lines.push_back(line);
        ASSERT_EQ(lines.size(), 2 * places.size()) << run;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // name=value fields of the line; the labels' under "label:".
            std::map<std::string, std::string> shown;
            std::istringstream in(lines[i]);
            for (std::string field; in >> field;)
                if (const std::size_t eq = field.find('='); eq != std::string::npos)
                    shown[field.substr(0, eq)] = field.substr(eq + 1);
            ASSERT_TRUE(shown.count("u") && shown.count("v")) << lines[i];
            const double u = std::stod(shown["u"]), v = std::stod(shown["v"]);
            const auto& [placeU, placeV] = places[i / 2];
            if (i % 2 == 1) {
                EXPECT_EQ(u, placeU);
                EXPECT_EQ(v, placeV);
            } else {
                // Within the pixel the mouse let go at.
                EXPECT_NEAR(u, placeU, 0.05) << lines[i];
                EXPECT_NEAR(v, placeV, 0.05) << lines[i];
            }
            ASSERT_TRUE(moveQ(u, v));
            vxDoc::ResultMap found, expressions;
            doc.GetMeasurementsAndExpressions(found, expressions);
            for (const auto& [name, made] : measures) {
                SCOPED_TRACE(Utf8(name) + " at " + shown["u"] + ", " + shown["v"] +
                             (i % 2 == 0 ? " dragged" : " placed"));
                const double engine = found.at(name).GetLatestValue().GetExpression(0).AsSymScalar().GetValue().value;
                EXPECT_GT(engine, 0.0);
                // The output's number is the variable name with its suffix.
                std::string field;
                for (const auto& [key, value] : shown)
                    if (key.rfind(Utf8(name) + "_OUT", 0) == 0)
                        field = key;
                ASSERT_FALSE(field.empty()) << lines[i];
                EXPECT_NEAR(std::stod(shown[field]), engine, 1e-9 * std::fmax(1.0, std::fabs(engine))) << lines[i];
                // The label rounds to millionths.
                const std::string label = shown["label:UIOUT" + field];
                ASSERT_FALSE(label.empty()) << lines[i];
                EXPECT_NE(label[0], '-') << label;
                EXPECT_NEAR(std::stod(label), engine, 5e-7 + 1e-12 * std::fabs(engine)) << label;
            }
        }

        // The Mathematica module of the same export: "name$$OUTk =Dynamic@ Abs[...];".
        ASSERT_TRUE(moveQ(exportU, exportV));
        const std::string module = Utf8(RunApplet(doc, settings, 1)->programText);
        EXPECT_EQ(MathematicaNestingFault(module), "");
        for (const auto& [name, made] : measures) {
            std::string formula;
            for (const std::string& line : SplitLines(module))
                if (const std::size_t at = line.find(" =Dynamic@ ");
                    at != std::string::npos && line.find(Utf8(name) + "$$OUT") == line.find_first_not_of(' '))
                    formula = line.substr(at + 11, line.rfind(';') - at - 11);
            ASSERT_FALSE(formula.empty()) << Utf8(name) << "\n" << module;
            ASSERT_EQ(formula.rfind("Abs[", 0), 0u) << formula;
            int depth = 0;
            std::size_t closed = 0;
            for (std::size_t k = 0; k < formula.size() && closed == 0; ++k)
                if (formula[k] == '[')
                    ++depth;
                else if (formula[k] == ']' && --depth == 0)
                    closed = k;
            EXPECT_EQ(closed + 1, formula.size()) << "Abs covers only part of " << formula;
        }
    }
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetLogLevel(wxLOG_Error);
    return RUN_ALL_TESTS();
}
