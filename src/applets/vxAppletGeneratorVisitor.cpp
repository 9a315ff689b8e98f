/*
 * Turns a document's figure and applet settings into an applet model and has the figure engine
 * write that model as a program. BuildModel walks the items, whose visits add geometry and drag
 * handles, then adds the inputs and outputs chosen in the settings; Generate or GenerateScript
 * afterwards passes the model to the writer for the target. The walk has to come first, because
 * draggable-point inputs look up applet objects it made. Without a document, engine or model
 * nothing is built and the program text is left untouched.
 */
#include "applets/vxAppletGeneratorVisitor.h"

#include <cmath>
#include <map>
#include <set>

#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryConic.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/vxAppletObjectCreator.h"
#include "document/vxDoc.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDistance.h"
#include "items/vxCoordinate.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "symbolic/nodes/RVVariable.h"
#include "toolkit/WxText.h"

namespace {

constexpr int kBackgroundKind = 35;
constexpr int kMathKind = 16;
constexpr std::int32_t kEngineNumberFormat = 5;
constexpr int kNgonType = 76;

bool IsVisible(const vxItem& item)
{
    return item.GetDisplayProperties().GetVisible(item.GetDisplayKind());
}

// An exact comparison without tolerance. Equal values of different kinds count as different, so
// WidenSliderRange does not treat such a pair as an empty range.
bool SameReal(SCReal a, SCReal b)
{
    return a.kind == b.kind && a.value == b.value;
}

// The slider's animation style of a variable's animation mode ("once",
// "continuous", "once_pingpong", "continuous_pingpong").
std::int32_t AnimationStyle(std::int32_t mode)
{
    // The two numberings differ, so a mode cannot be passed on directly: 0 becomes 3, 1 and 2
    // stay, and 3 or an unknown mode becomes 0.
    switch (mode) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

std::u16string Replace(std::u16string text, std::u16string_view what, std::u16string_view with)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, since an empty one matches everywhere and
    // the loop would not end.
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The document's measurements' and expressions' display styles by output
// name, and the names of the measurements that are magnitudes: a distance,
// radius, arc length, area, perimeter or angle, which the document measures
// with the sign that makes it positive in today's figure. The kinds' default
// visits all end in the item visit.
class ResultStyles : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem& item, const vxItemWeak&) override
    {
        const auto* result = dynamic_cast<const vxItemSymbolicResult*>(&item);
        if (result == nullptr)
            return;
        // The first item with a given output name keeps its style; emplace ignores later
        // duplicates.
        styles.emplace(result->GetOutputNameText(), item.GetDisplayProperties());
        if (dynamic_cast<const vxDistance*>(&item) != nullptr || dynamic_cast<const vxCircleRadius*>(&item) != nullptr ||
            dynamic_cast<const vxAreaPerimeter*>(&item) != nullptr || dynamic_cast<const vxAngle*>(&item) != nullptr)
            magnitudes.insert(result->GetOutputNameText());
    }
    std::map<std::u16string, vxDisplayProperties> styles;
    std::set<std::u16string> magnitudes;
};

}  // namespace

// The mark searched for is two characters, a backslash and an n, not a line feed. Text with a
// closing tag is taken to be HTML that lays itself out, so its marks are dropped; in plain text
// each mark becomes a line break tag.
std::u16string ToPageText(const std::u16string& text)
{
    if (text.find(u"</") != std::u16string::npos)
        return Replace(text, u"\\n", u"");
    return Replace(text, u"\\n", u"<br/>");
}

// Moves only an end that excludes the value, by half the value's size beyond it. A range 0 to 0
// with value 4 becomes 0 to 6; with value -4 it becomes -6 to 0. With value 0 neither end moves,
// and the last test makes it 0 to 1, so the slider still has some length.
void WidenSliderRange(SCReal& minimum, SCReal& maximum, SCReal value)
{
    // The absolute value keeps the margin pointing outwards for a negative value.
    const double half = std::fabs(value.value * 0.5);
    if (minimum.value > value.value)
        minimum = SCReal(value.value - half);
    if (maximum.value < value.value)
        maximum = SCReal(value.value + half);
    if (SameReal(minimum, maximum))
        maximum = SCReal(minimum.value + 1.0);
}

vxAppletGeneratorVisitor::vxAppletGeneratorVisitor(vxDoc* document, const vxAppletSettings& settings, int mode)
    : document(document), settings(settings), mode(mode)
{
    // Returning here leaves the model null, the state the visits and BuildModel test for.
    if (document == nullptr || !document->HasFigureEngine())
        return;
    // The visitor takes ownership of the model the engine hands out, and it must outlive the
    // writing.
    model.reset(document->GetFigureEngine()->CreateAppletModel());
    if (!model)
        return;
    model->width = settings.width;
    model->height = settings.height;
    model->title = ToU16String(settings.title);
    model->headerText = ToPageText(ToU16String(settings.header));
    model->footerText = ToPageText(ToU16String(settings.footer));
    // The colour comes from freshly constructed display properties, that is from the defaults and
    // not from an item of the document.
    const wxColour background = vxDisplayProperties().GetFillColour(kBackgroundKind);
    model->backgroundRed = background.Red();
    model->backgroundGreen = background.Green();
    model->backgroundBlue = background.Blue();
}

vxAppletGeneratorVisitor::~vxAppletGeneratorVisitor() = default;

// scriptInputs selects how the settings are read: by stored index and with all input types for the
// page and Lua, or by variable name with sliders and text fields only for Java and Mathematica.
// False means there is no model to write.
bool vxAppletGeneratorVisitor::BuildModel(bool scriptInputs)
{
    if (document == nullptr || !model)
        return false;
    // Fills the model's objects and drawing list. Coordinate constraints met on the way already
    // add drag handles, so those come before the inputs from the settings.
    document->WalkItems(*this, 1);
    if (scriptInputs) {
        AddInputs();
        AddFunctionInputs();
    } else {
        AddVariableInputs();
    }
    AddOutputs();
    // With automatic scaling the model keeps the bounds it was created with.
    if (!settings.autoScale) {
        model->SetWorldBounds(settings.worldRegion);
        model->SetScreenBounds(settings.screenRegion);
    }
    return true;
}

void vxAppletGeneratorVisitor::Generate()
{
    if (!BuildModel(false))
        return;
    // A true result from BuildModel implies a model, and a model is created only when the engine
    // exists, so the pointer needs no test of its own.
    FigureEngine* engine = document->GetFigureEngine();
    // Other modes write nothing here; the script visitors pass mode 2 and use GenerateScript
    // instead.
    if (mode == 0)
        programText = engine->WriteJavaApplet(model.get(), ToU16String(settings.name));
    else if (mode == 1)
        programText = engine->WriteMathematicaApplet(model.get());
}

// The item dispatches itself a second time, now to the creator, whose overload for the item's real
// type makes the applet object. A null result means there is nothing to draw. Hidden items get no
// applet object here, so a later FindBySource may miss them.
void vxAppletGeneratorVisitor::VisitWithCreator(vxItem& item, const vxItemWeak& self)
{
    if (!model || !IsVisible(item))
        return;
    vxAppletObjectCreator creator(*model);
    item.Accept(creator, self);
    // Items are drawn in the order of the walk.
    if (creator.result != nullptr)
        model->drawingList.Append(creator.result);
}

void vxAppletGeneratorVisitor::Visit(vxPoint& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxLineInfinite& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxVector& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxPolygon& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxConic& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxArc& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxCartesianFunction& item, const vxItemWeak& self)
{
    VisitWithCreator(item, self);
}
void vxAppletGeneratorVisitor::Visit(vxLocus& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxParametricCurve& item, const vxItemWeak& self)
{
    VisitWithCreator(item, self);
}
void vxAppletGeneratorVisitor::Visit(vxPolarFunction& item, const vxItemWeak& self) { VisitWithCreator(item, self); }
void vxAppletGeneratorVisitor::Visit(vxEnvelope& item, const vxItemWeak& self) { VisitWithCreator(item, self); }

void vxAppletGeneratorVisitor::Visit(vxLineSegment& item, const vxItemWeak& self)
{
    // The document item does not settle what the engine holds for it, so the engine's type
    // decides; any other type is left out of the applet.
    const int type = EngineTypeOf(item.GetEngineObject());
    if (type == GType::Segment || type == GType::Vector)
        VisitWithCreator(item, self);
}

void vxAppletGeneratorVisitor::Visit(vxCircle& item, const vxItemWeak& self)
{
    if (EngineTypeOf(item.GetEngineObject()) == GType::Circle)
        VisitWithCreator(item, self);
}

void vxAppletGeneratorVisitor::Visit(vxLineAxis& item, const vxItemWeak&)
{
    if (!model || !IsStraightEngineType(EngineTypeOf(item.GetEngineObject())) || !IsVisible(item))
        return;
    // Made here without the creator, because an axis also needs a text colour, its index, its
    // units and its label switch, which are copied one by one after the common style.
    AppletGeometryAxis* axis = model->AddAxis();
    const vxDisplayProperties& style = item.GetDisplayProperties();
    const int kind = item.GetDisplayKind();
    CopyStyle(style, kind, *axis);
    const wxColour text = style.GetTextColour(kind);
    axis->textRed = text.Red();
    axis->textGreen = text.Green();
    axis->textBlue = text.Blue();
    axis->axisIndex = item.GetAxis();
    axis->units = style.GetAxisUnits(kind);
    axis->showLabels = style.GetAxisLabels(kind);
    model->drawingList.Append(axis);
}

void vxAppletGeneratorVisitor::Visit(vxNgon& item, const vxItemWeak&)
{
    // The local handle keeps its reference while the model works with the raw pointer.
    const SCGObject object = item.GetEngineObject();
    if (!model || EngineTypeOf(object) != kNgonType || !IsVisible(item))
        return;
    AppletGeometryPolygon* polygon = model->AddNgonPolygon(object.Get());
    CopyStyle(item.GetDisplayProperties(), item.GetDisplayKind(), *polygon);
    model->drawingList.Append(polygon);
}

void vxAppletGeneratorVisitor::Visit(vxLabel& item, const vxItemWeak&)
{
    // The label's own visibility counts, not that of its point. The parent count is tested before
    // parent 0 is read.
    if (!model || !IsVisible(item) || item.GetParentCount() == 0)
        return;
    // Tests false when the parent is gone or is not a point; labels on other items are not
    // exported.
    const vxLockedItem<vxPoint> parent(item.GetParent(0));
    if (!parent || EngineTypeOf(parent->GetEngineObject()) != GType::Point)
        return;
    // Attaches the text to an applet point and adds nothing to the drawing list here; null means
    // no point took the label.
    AppletGeometryPoint* point =
        model->AddLabelledPoint(parent->GetEngineObject().Get(), ToU16String(item.GetLabelText()));
    if (point == nullptr)
        return;
    const wxColour text = item.GetDisplayProperties().GetTextColour(item.GetDisplayKind());
    point->labelRed = text.Red();
    point->labelGreen = text.Green();
    point->labelBlue = text.Blue();
}

// Makes a drag handle for a point constrained to coordinates that are two different plain
// variables. (a, b) qualifies; (a, 2), (a + 1, b) and (a, a) do not, because a drag has to set x
// and y independently.
void vxAppletGeneratorVisitor::Visit(vxCoordinateConstraint& item, const vxItemWeak&)
{
    if (!model || EngineTypeOf(item.GetEngineObject()) != GType::Coordinates)
        return;
    SymExpression value;
    item.GetValueExpression(value);
    const auto* vector = dynamic_cast<const SymVector*>(value.GetObject());
    if (vector == nullptr)
        return;
    SymScalar x = vector->GetX();
    SymScalar y = vector->GetY();
    // The null tests come first, since the type is read through the node.
    if (x.GetNode() == nullptr || y.GetNode() == nullptr || x->GetTypeId() != NodeType::Variable ||
        y->GetTypeId() != NodeType::Variable || x.Equals(y))
        return;
    // The constraint's value holds the variables as typed; the handle starts
    // where the engine's variables of those names stand now.
    SymVariableArray variables;
    document->GetEngineVariables(variables);
    const auto current = [&variables](SymScalar& v) {
        // The name is copied before the loop because a match replaces v, while later rounds still
        // compare against it. The cast relies on the type test above. Without a match the variable
        // stays as typed.
        const SCName name = static_cast<const RVVariable*>(v.GetNode())->GetName();
        for (std::int32_t i = 0; i < variables.GetCount(); ++i)
            if (variables.GetName(i).Equals(name))
                v = variables.GetElement(i);
    };
    current(x);
    current(y);
    vxItemWeakList parents;
    item.GetParents(parents);
    // Only the first parent is considered. An empty list yields an empty reference, which fails
    // the test below, and so does a hidden point.
    const vxLockedItem<vxPoint> point(parents.empty() ? vxItemWeak() : parents.front());
    if (!point || !IsVisible(*point.item))
        return;
    const SCGObject object = point->GetEngineObject();
    const SCReal size(double(point->GetDisplayProperties().GetPointSize(point->GetDisplayKind())));
    // An engine object that is not a plain point is passed as null; the handle is still added for
    // its two variables.
    model->AddDragHandleInput(SymVector(x, y), size, EngineTypeOf(object) == GType::Point ? object.Get() : nullptr);
}

// Starts from the engine's variables and looks each up in the settings by the text of its name, so
// settings left over for deleted variables are simply never found. Types other than slider and
// text field are passed over.
void vxAppletGeneratorVisitor::AddVariableInputs()
{
    SymVariableArray variables;
    document->GetEngineVariables(variables);
    for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
        const auto found = settings.inputs.find(variables.GetName(i)->ToMapleText(false));
        if (found == settings.inputs.end() || !found->second.shown)
            continue;
        const vxAppletIOEntry& entry = found->second;
        const SymScalar& variable = variables.GetElement(i);
        const SCReal value = variable->GetNumericValue();
        if (entry.uiType == 1) {
            // A variable without a range of its own keeps 0 to 0, which WidenSliderRange then
            // stretches around the value: 10 gives 0 to 15.
            SCReal minimum(0.0), maximum(0.0);
            if (const auto* v = dynamic_cast<const RVVariable*>(variable.GetNode()))
                v->GetRange(minimum, maximum);
            WidenSliderRange(minimum, maximum, value);
            // The fixed 1 and 4 stand where AddInputs passes the variable's animation style and
            // its steps divisor.
            model->AddSliderInput(variable, minimum, maximum, value, entry.label, 1, 4, kEngineNumberFormat);
        } else if (entry.uiType == 2) {
            model->AddTextInput(variable, entry.label, value, kEngineNumberFormat);
        }
    }
}

// Walks the settings and reaches the variables by index. Type 1 is a slider, 2 a text field, 3 a
// drag handle for two variables and 4 a point dragged along a path; 5 and 6 are left to
// AddFunctionInputs, where the index counts functions instead.
void vxAppletGeneratorVisitor::AddInputs()
{
    SymVariableArray variables;
    document->GetEngineVariables(variables);
    // An index is kept in the settings from the last dialog; after variables
    // were deleted it may point past the list, and such an entry is skipped.
    const auto inRange = [&](std::int32_t i) { return i >= 0 && i < variables.GetCount(); };
    for (const auto& [name, entry] : settings.inputs) {
        if (!entry.shown)
            continue;
        const int type = entry.uiType;
        if (type == 3) {
            // Both coordinates need a valid index; if either is stale the whole handle is dropped.
            if (inRange(entry.index) && inRange(entry.secondIndex))
                model->AddDragHandleInput(SymVector(variables.GetElement(entry.index),
                                                    variables.GetElement(entry.secondIndex)),
                                          entry.size, entry.point.Get());
            continue;
        }
        if ((type != 1 && type != 2 && type != 4) || !inRange(entry.index))
            continue;
        vxVariable own;
        // The engine's variable supplies the node and value, the document's entry the range,
        // animation and number format. A name unknown to the document is skipped.
        if (!document->GetVariables().LookupVariable(variables.GetName(entry.index).GetText(), own))
            continue;
        const SymScalar& variable = variables.GetElement(entry.index);
        const SCReal value = variable.GetValue();
        const std::int32_t format = own.style.GetNumberFormat(kMathKind);
        if (type == 1) {
            SCReal minimum = own.minimum, maximum = own.maximum;
            // Sliders alone get the widened range; a draggable point below receives the document's
            // limits unchanged.
            WidenSliderRange(minimum, maximum, value);
            model->AddSliderInput(variable, minimum, maximum, value, entry.label, AnimationStyle(own.animationMode),
                                  own.stepsDivisor, format);
        } else if (type == 2) {
            model->AddTextInput(variable, entry.label, value, format);
        } else {
            // The handle is an applet point the walk made; its path is
            // found there too, or made now only as a path.
            auto* point = dynamic_cast<AppletGeometryPoint*>(model->objects.FindBySource(entry.point.Get()));
            // The path reference is tested here because the type switch below reads through it.
            if (point == nullptr || !entry.path)
                continue;
            AppletGeometryObject* path = model->objects.FindBySource(entry.path.Get());
            // A path the walk left out, for instance a hidden circle, is created now. It is not
            // appended to the drawing list, so it guides the point without being drawn from there.
            if (path == nullptr) {
                gobject* figurePath = entry.path.Get();
                switch (figurePath->GetTypeId()) {
                case GType::Circle:
                    path = model->AddCircle(figurePath, true);
                    break;
                case GType::Line:
                    path = model->AddInfiniteLine(figurePath, true);
                    break;
                case GType::Vector:
                    path = model->AddLineSegment(figurePath, true);
                    static_cast<AppletGeometryLineSegment*>(path)->arrowPlacement = 2;
                    break;
                case 18: case 19: case 22: case 23: case 24: case 25: case 26:
                    path = model->AddCurve(figurePath, true);
                    break;
                case GType::CentralConic:
                    path = model->AddConic(figurePath, true);
                    break;
                // An engine type with no case leaves the path null, and the input is then skipped.
                default:
                    break;
                }
            }
            if (path == nullptr)
                continue;
            // The end object is only looked up, never created; it is null when the settings name
            // none or the model has no object for it.
            AppletGeometryObject* pathEnd = entry.pathEnd ? model->objects.FindBySource(entry.pathEnd.Get()) : nullptr;
            // Applies to a conic found from the walk as well as one just made; for other paths the
            // cast gives null and nothing is set.
            if (auto* conic = dynamic_cast<SymScalarAppletGeometryConic*>(path))
                conic->parametric = true;
            model->AddDraggablePointInput(variable, own.minimum, own.maximum, value, entry.size, point, path, pathEnd);
        }
    }
}

void vxAppletGeneratorVisitor::AddFunctionInputs()
{
    vxEngineFunctionArray functions;
    document->GetEngineFunctions(functions);
    for (const auto& [name, entry] : settings.inputs) {
        if (!entry.shown || (entry.uiType != 5 && entry.uiType != 6))
            continue;
        // The sign is tested before the conversion to an unsigned size. A stale index is skipped,
        // as for variables.
        if (entry.index < 0 || std::size_t(entry.index) >= functions.size())
            continue;
        vxFunctionVariable function;
        if (!document->GetFunctions().LookupFunction(functions[std::size_t(entry.index)].first, function))
            continue;
        // Types 5 and 6 make the same kind of input and differ only in this flag.
        model->AddFunctionTextInput(function.value, entry.label, entry.uiType == 6,
                                    function.style.GetNumberFormat(kMathKind));
    }
}

// The results carry values but no style, so a separate walk collects styles and magnitude names,
// and the two are joined by output name. Measurements are added before expressions. A result whose
// item was not found gets default display properties.
void vxAppletGeneratorVisitor::AddOutputs()
{
    vxDoc::ResultMap measurements, expressions;
    document->GetMeasurementsAndExpressions(measurements, expressions);
    ResultStyles styles;
    document->WalkItems(styles, 0);
    for (const vxDoc::ResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results) {
            const auto style = styles.styles.find(name);
            AddOutput(name, result, style != styles.styles.end() ? style->second : vxDisplayProperties(),
                      styles.magnitudes.count(name) > 0);
        }
}

// Adds one result if the settings show it under this name. Scalars and vectors are exported; an
// expression of another kind adds nothing.
void vxAppletGeneratorVisitor::AddOutput(const std::u16string& name, const vxResult& result,
                                         const vxDisplayProperties& style, bool magnitude)
{
    const auto found = settings.outputs.find(name);
    if (found == settings.outputs.end() || !found->second.shown)
        return;
    const vxValue latest = result.GetLatestValue();
    const SymExpression expression = latest.GetExpression(0);
    const std::int32_t format = style.GetNumberFormat(kMathKind);
    if (expression.GetKind() == SymExpressionKind::Scalar) {
        SymScalar value = expression.AsSymScalar();
        if (value.GetNode() == nullptr)
            return;
        // The measured sign holds for today's figure only; the program moves
        // the figure, and a magnitude must stay one when it turns over.
        if (magnitude)
            value = SymAbs(value);
        // Runs after the absolute value, so an angle measured as minus pi/2 becomes pi/2 and then
        // 90. The conversion is part of the exported expression and is therefore repeated for
        // every new figure.
        if (latest.GetIsAngle() && GetDefaultAngleMode() == 1)
            value = SymRadiansToDegrees(value);
        // Wrapping the value in a named intermediate variable gives the element a name from which
        // to build its identifier.
        model->AddScalarOutput(SymScalar(new RVIntermediateVariable(name, value)), found->second.label, format);
    } else if (const auto* vector = dynamic_cast<const SymVector*>(expression.GetObject())) {
        // A throwaway variable with value 0, made only to learn how the name is spelled in program
        // text. If that spelling is v, the two components become v_X and v_Y, which keeps them
        // apart under one output name.
        const SymScalar named(new RVIntermediateVariable(name, SymScalar::ConstructInt(0)));
        const std::u16string base = static_cast<const RVIntermediateVariable*>(named.GetNode())
                                        ->GetVariable()
                                        ->ToJavaText(0);
        const SymScalar x(new RVIntermediateVariable(base + u"_X", vector->GetX()));
        const SymScalar y(new RVIntermediateVariable(base + u"_Y", vector->GetY()));
        model->AddVectorOutput(SymVector(x, y), found->second.label, format);
    }
}

vxJavaScriptGeneratorVisitor::vxJavaScriptGeneratorVisitor(vxDoc* document, const vxAppletSettings& settings,
                                                           bool showCredit, const std::u16string& styleText,
                                                           bool inlineStyle)
    : vxAppletGeneratorVisitor(document, settings, 2),
      showCredit(showCredit),
      styleText(styleText),
      inlineStyle(inlineStyle)
{
}

// Reads the document without a null test, so it may be called only after BuildModel has succeeded,
// as WriteProgram does.
bool vxJavaScriptGeneratorVisitor::FixedAspect() const { return document->documentMode != 1; }

// The page and Lua share the same model building; WriteProgram is the step in which they differ.
void vxJavaScriptGeneratorVisitor::GenerateScript()
{
    if (BuildModel(true))
        WriteProgram();
}

void vxJavaScriptGeneratorVisitor::WriteProgram()
{
    // The writer takes no URL encoder: nothing it writes is URL-encoded.
    programText = document->GetFigureEngine()->WriteJavaScriptApplet(
        model.get(), 0, pageHead, pageTail, styleText, inlineStyle, ToU16String(settings.name), nullptr,
        FixedAspect(), showCredit);
}

// The credit, style text and inline flag matter only to the page writer; the Lua WriteProgram does
// not read them, so neutral values are passed.
vxLuaGeneratorVisitor::vxLuaGeneratorVisitor(vxDoc* document, const vxAppletSettings& settings)
    : vxJavaScriptGeneratorVisitor(document, settings, false, std::u16string(), false)
{
}

void vxLuaGeneratorVisitor::WriteProgram()
{
    // Sets programText alone; a Lua program has no page around it, and pageHead and pageTail are
    // not touched.
    programText =
        document->GetFigureEngine()->WriteLuaApplet(model.get(), 0, ToU16String(settings.name), FixedAspect());
}
