// The target-neutral description of one exported figure: the applet
// geometry objects to compute and draw, the input and output elements, the
// canvas size, the page texts, the background colour and, when the export
// fixes them, the view bounds. The program writers read it only through
// the passes below, so a writer never iterates the objects or elements
// itself and never switches on their kind.
//
// Ownership: the model owns its objects and elements; the drawing list
// only refers to objects of `objects`. The caller that made the model (the
// document's generator visitor) destroys it. Exporting thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "applets/AppletGeometryObjectList.h"
#include "applets/UIElementList.h"
#include "numeric/s_region.h"
#include "symbolic/core/SCList.h"

class AppletGeometryAxis;
class AppletGeometryLineSegment;
class AppletGeometryPoint;
class AppletGeometryPolygon;
class AppletGeometryTrace;
class FigureEngine;
class gobject;
class SymScalar;
class SymVector;

// |(x max - x min) / (y max - y min)|; 1 when the y extent is below 1e-8.
double RegionAspectRatio(const s_region& region);

class AppletModel {
public:
    AppletModel() = default;
    AppletModel(const AppletModel&) = delete;
    AppletModel& operator=(const AppletModel&) = delete;
    virtual ~AppletModel();

    // ---- passes (each forwards to one pass of a list) ----
    virtual void JavaDeclare(CodeBuffer& buffer);
    virtual void JavaCompute(CodeBuffer& buffer);
    virtual void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer);
    virtual void JavaBounds(const std::u16string& box, CodeBuffer& buffer);
    virtual void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator);
    virtual void JavaScriptCompute(CodeBuffer& buffer);
    // The drawing list, not `objects`, in drawing order.
    virtual void JavaScriptDraw(CodeBuffer& buffer);
    virtual void JavaScriptBounds(CodeBuffer& buffer);
    // The points made from these figure objects are drawn as handles.
    virtual void MarkDraggablePoints(const std::vector<gobject*>& draggedObjects);
    virtual void LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator);
    virtual void LuaCompute(CodeBuffer& buffer);
    virtual void LuaDraw(CodeBuffer& buffer);
    virtual void LuaBounds(CodeBuffer& buffer);
    virtual void MathematicaGraphics(CodeBuffer& buffer);
    virtual void MathematicaAfterGraphics(CodeBuffer& buffer);
    virtual void JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer);
    // The intermediate variables of the objects' symbolic values.
    virtual void CollectGeometryValues(SymScalarList& values);
    // Per output in order: a scalar's variable; a vector's (or a drag
    // handle's) x and then y.
    virtual void CollectOutputValues(SymScalarList& values);
    // Both fix the view: the programs no longer follow the figure.
    virtual void SetWorldBounds(s_region bounds);
    virtual void SetScreenBounds(s_region bounds);

    // ---- inputs and outputs (each appends one element) ----
    void AddTextInput(const SymScalar& variable, const std::u16string& label, SCReal initialValue,
                      std::int32_t format);
    void AddFunctionTextInput(const SymScalar& variable, const std::u16string& label, bool multiline,
                              std::int32_t format);
    void AddSliderInput(const SymScalar& variable, SCReal minimum, SCReal maximum, SCReal initialValue,
                        const std::u16string& label, std::int32_t animationStyle, std::int32_t duration,
                        std::int32_t format);
    // A point object is marked draggable; the path end may be null.
    void AddDraggablePointInput(const SymScalar& variable, SCReal minimum, SCReal maximum, SCReal currentValue,
                                SCReal handleSize, AppletGeometryObject* point, AppletGeometryObject* path,
                                AppletGeometryObject* pathEnd);
    void AddDragHandleInput(const SymVector& variable, SCReal handleSize, gobject* draggedObject);
    // Outputs rename the intermediate variables of their expression with
    // "_OUT" and the output count, on a copy, so that two outputs never
    // define the same name in one program.
    void AddScalarOutput(const SymScalar& expression, const std::u16string& label, std::int32_t format);
    void AddVectorOutput(const SymVector& expression, const std::u16string& label, std::int32_t format);

    // ---- builders: the applet object of one engine object, added to
    // `objects` (points and curves are made once per engine object) ----
    AppletGeometryPoint* AddPoint(gobject* figurePoint);
    AppletGeometryPoint* AddLabelledPoint(gobject* figurePoint, const std::u16string& label);
    AppletGeometryObject* AddInfiniteLine(gobject* figureLine, bool pathOnly);
    AppletGeometryLineSegment* AddLineSegment(gobject* figureSegment, bool pathOnly);
    AppletGeometryObject* AddCircle(gobject* figureCircle, bool pathOnly);
    AppletGeometryObject* AddConic(gobject* figureConic, bool pathOnly);
    // Null when the object is no parametric curve.
    AppletGeometryObject* AddCurve(gobject* figureCurve, bool pathOnly);
    // Null when the object is no curve approximation.
    AppletGeometryObject* AddArc(gobject* figureArc);
    AppletGeometryAxis* AddAxis();
    AppletGeometryTrace* AddTrace(const SymScalar& parameter, SCReal start, SCReal end, SCReal stepCount);
    AppletGeometryPolygon* AddNgonPolygon(gobject* figureNgon);
    AppletGeometryPolygon* AddCurvilinearPolygon(gobject* figurePolygon);

    // The HTML canvas: the requested size while the bounds follow the
    // figure; else narrowed or shortened to the bounds' proportions.
    int GetCanvasWidth() const;
    int GetCanvasHeight() const;

    int backgroundRed = 255;
    int backgroundGreen = 255;
    int backgroundBlue = 255;
    AppletGeometryObjectList objects;
    SCList<AppletGeometryObject> drawingList;
    UIElementList inputs;
    UIElementList outputs;
    bool boundsFollowFigure = true;
    int width = 0;
    int height = 0;
    std::u16string title;
    std::u16string headerText;
    std::u16string footerText;
    s_region worldBounds;
    s_region screenBounds;
};

// The only kind of model that is made: one of a figure engine's figure.
class GeometryAppletModel : public AppletModel {
public:
    explicit GeometryAppletModel(FigureEngine& engine) : engine(engine) {}

    // The engine that made the model; no writer reads it.
    FigureEngine& engine;
};
