// Figures built through the document's operations become applet models and
// programs: the model's inputs and outputs, the builders, the object creator
// and the generator visitors, with the engine's own values as the reference.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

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

std::vector<std::u16string> Identifiers(const AppletGeometryObjectList& list)
{
    std::vector<std::u16string> out;
    for (const AppletGeometryObject* object : list)
        out.push_back(object->identifier);
    return out;
}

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

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetLogLevel(wxLOG_Error);
    return RUN_ALL_TESTS();
}
