#pragma once
// The engine facade: the one object through which the document, scripts
// and generated test programs build a figure's graph, name its objects and
// parameters, re-solve it, drag it and read exact measurements.
//
// It is the planner itself (constraint_engine), with the variable engine,
// the name spaces and generators, the symbolic variable manager and context
// and the owner's three handlers beside it.
//
// Failures never throw: an adding operation answers a null handle or a false
// ok flag, a measurement answers 0, a query false. Every operation checks
// the handles it is given (null, not an active object of this facade, or of
// the wrong kind) and refuses them without touching the graph, and refuses
// NaN or infinite numbers (counts, drag vectors, positions, values).
//
// One thread (the owner's); nothing is locked.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/facade/ValueRegistrar.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/EngineServices.h"
#include "engine/graph/VariableEngine.h"
#include "engine/symobjects/FigureObjectMaker.h"
#include "engine/symconstruct/SymbolicEngineSetup.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/NameGenerator.h"
#include "symbolic/algebra/NameSpace.h"
#include "symbolic/core/CEStringList.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymVariableArray.h"

class gcurve_approximation;
class SymGNgon;
class SymDraggableCurve;
class AppletModel;
class CEURLEncoderInterface;
class FigureEngine;

// The applet model and program writers live above the facade: the applet
// library registers them here before any figure is exported. Every argument
// reaches it unchanged; the model it makes belongs to the caller and must
// not outlive the facade it refers to.
class FigureEngineAppletWriters {
public:
    virtual ~FigureEngineAppletWriters() = default;
    virtual AppletModel* CreateModel(FigureEngine& engine) = 0;
    virtual std::u16string WriteMathematica(AppletModel& model) = 0;
    virtual std::u16string WriteJava(AppletModel& model, const std::u16string& className) = 0;
    virtual std::u16string WriteJavaScript(AppletModel& model, int kind, std::u16string& second,
                                           std::u16string& third, const std::u16string& settings, bool flag,
                                           const std::u16string& name, CEURLEncoderInterface* encoder,
                                           bool firstOption, bool secondOption) = 0;
    virtual std::u16string WriteLua(AppletModel& model, int kind, const std::u16string& name, bool option) = 0;
};

// Told when the user's variables were evaluated again (code 1) or the
// variable engine was rebuilt (code 2).
class SCVariableChangeHandler {
public:
    virtual ~SCVariableChangeHandler() = default;
    virtual void VariablesChanged(int code) = 0;
};

// Told about each object a removal deletes, in list order.
class SCGObjectNotificationHandler {
public:
    virtual ~SCGObjectNotificationHandler() = default;
    virtual void ObjectNotified(SCGObject object) = 0;
};

// The owner's handler: removals, and the objects the engine makes by itself
// (the points and sides of curve approximations and n-gons) with the object
// they belong to.
class SCObjectCreationHandler : public SCGObjectNotificationHandler {
public:
    virtual void ObjectCreated(SCGObject created, SCGObject owner) = 0;
};

// The result code of a resolution: 0 every active object constructed, 1 not.
using graph_result = int;

// The facade is also the object maker of the n-gons it holds: their vertex
// points and sides are added, named and reported through it.
class FigureEngine : public constraint_engine, public FigureObjectMaker {
public:
    // Counts of curve approximations and n-gons above this are refused as
    // too large to be meant (they come from files, typed text and sockets).
    static constexpr int kMaxCount = 10000;
    // Name kinds with a generator of single names, and of name tuples.
    static constexpr int kNameKinds = 27;

    FigureEngine();
    ~FigureEngine() override;

    // ---- handlers (owned from now on; the previous one is deleted) ----
    void SetVariableChangeHandler(std::unique_ptr<SCVariableChangeHandler> handler);
    void SetTransformEventHandler(std::unique_ptr<transform_event_handler> handler);
    void SetObjectCreationHandler(std::unique_ptr<SCObjectCreationHandler> handler);

    // ---- objects ----
    template <class Visitor>
    void VisitObjects(Visitor&& visitor) const
    {
        for (const SCGObject& o : objects.Items())
            visitor(o);
    }
    // The position among the active objects, -1 when not there.
    int GetObjectIndex(const SCGObject& object) const;
    // Moves the object to that position of the list (clamped); false for a
    // handle that is not one of this facade's objects.
    bool SetObjectIndex(const SCGObject& object, int index);
    // The whole list put in the given order at once, as moving each object
    // to its place in turn would leave it; false, and nothing changed, unless
    // the order holds every object of the list once and all are active.
    bool SetObjectOrder(const std::vector<const gobject*>& order);
    // Whether the handle holds an active object of this facade.
    bool IsLive(const SCGObject& object) const;

    // ---- names ----
    SCName NewObjectName(int kind, bool restart);
    void NewObjectNames(int kind, std::vector<SCName>& names);
    SCName NewParameterName();
    SCName UniqueParameterName(const SCName& preferred);
    bool SetObjectName(const SCGObject& object, const SCName& name);
    // As SetObjectName, and the name generators learn of it: the old name is
    // free again and the new one is never handed out to another object.
    bool RenameObject(const SCGObject& object, const SCName& name);

    // ---- removal ----
    bool RemoveObject(const SCGObject& object, SCGObjectNotificationHandler* notifyHandler, bool resolve);
    bool MarkObject(const SCGObject& object);
    void ClearMarks();
    void RemoveMarkedObjects(SCGObjectNotificationHandler* notifyHandler, bool resolve);
    bool RemoveEdgesBetween(const SCGObject& object, const SCGObject& other,
                            SCGObjectNotificationHandler* notifyHandler);
    // Removes, without re-solving, the incidences that tie the object to
    // lines whose equation was given in slope form (y = m x + b); answers
    // whether there was any. Nothing else changes, marks included.
    bool RemoveEquationIncidences(const SCGObject& object, SCGObjectNotificationHandler* notifyHandler);

    // ---- re-solving ----
    void UpdateVariables(bool force);
    graph_result ResolveConstraints(bool keepPlan = false);
    bool SolveStrict();
    void RebuildVariableEngine();
    int MarkVariablesChanged();

    // ---- figure objects ----
    SCGObject AddPointAt(const SymVector& position, bool autoName);
    SCGObject AddPoint(const SymScalar& x, const SymScalar& y, bool autoName = true);
    SCGObject AddPoint(double x, double y, bool autoName = true);
    SCGObject AddSegment(const SCGObject& a, const SCGObject& b, bool autoName = true);
    SCGObject AddVector(const SCGObject& a, const SCGObject& b, bool autoName = true);
    SCGObject AddCircle(const SCGObject& centre, const SCGObject& rim, bool autoName = true);
    SCGObject AddLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool autoName = true);
    // An ellipse (kind 0) or hyperbola (kind 1) with foci a and b through c;
    // a parabola of vertex a and focus b when c is a or b.
    SCGObject AddCentralConic(const SCGObject& a, const SCGObject& b, const SCGObject& c, int kind,
                              bool autoName = true);
    SCGObject AddParabola(const SCGObject& vertex, const SCGObject& focus, bool autoName = true);
    // The line touching the curve (a conic, graph or other exact curve) at
    // the point; null for other objects.
    SCGObject AddCurveTangent(const SCGObject& curve, const SCGObject& point, const SCGObject& line);
    // The second segment a congruent copy of the first (about their common
    // end when they have one); vectors are segments here, of the length
    // between their ends. Null when the planner refuses it.
    SCGObject AddCongruence(const SCGObject& first, const SCGObject& second);
    SCGObject AddPolygon(const std::vector<SCGObject>& list, bool& ok);
    SCGObject AddEmptyPolygon();
    SCGObject AddMidpoint(const SCGObject& a, const SCGObject& b, const SCGObject& m);
    SCGObject AddPerpendicularBisector(const SCGObject& a, const SCGObject& b, const SCGObject& l);
    SCGObject AddAngleBisector(const SCGObject& l1, const SCGObject& l2, const SCGObject& b, int side1, int side2);
    // n = the floor of the count's value, at least 3 and at most kMaxCount;
    // false for a count that is not finite.
    static bool CurveCount(const SymScalar& count, int& n);
    // Points on the curve (a circle, conic or other exact curve) from the
    // start point to the end point at evenly spaced parameters, closed
    // round the curve when start and end are one point: interior points 1
    // to n - 1 with their segments (and the closing segment for a count
    // made of numbers only), each reported to the object-creation handler;
    // a count edge keeps the points in line with the count.
    SCGObject AddCurveApproximation(const SCGObject& curve, const SymScalar& count, const SCGObject& start,
                                    const SCGObject& end, bool& ok);
    // The stored state of an approximation read back from a figure.
    struct CurveApproximationState {
        bool closed = false;
        bool exactPortion = false;
        int highestCreated = 1;
        int last = 0;
        bool closingRemoved = false;
    };
    // For restoring a figure: the approximation and its dependency edge
    // only (the reader ties the stored points to it).
    SCGObject AddCurveApproximationFrom(const SCGObject& curve, const SymScalar& count,
                                        const CurveApproximationState& state, bool& ok);
    // The exact portion of a circle or conic between two points the caller
    // ties to it with AddCurveApproximationPoint (indices 0 and -1).
    SCGObject AddArc(const SCGObject& curve, bool& ok);
    // The index edge tying a point to an approximation (0 the start, -1 the
    // end of an open one, 1 .. n - 1 the interior), and the point's tie to
    // the base curve unless it lies on it already; null for bad handles.
    SCGObject AddCurveApproximationPoint(const SCGObject& point, const SCGObject& approximation, int index);
    // A regular n-gon about the centre through the vertex, with its vertex
    // points 1 to n - 1 and their sides (and the closing side for a count
    // made of numbers only), each reported to the object-creation handler.
    // Nothing is made (ok false) when the exact vertices have no value.
    SCGObject AddNgon(const SCGObject& centre, const SCGObject& vertex, const SymScalar& count, bool& ok);
    // The stored state of an n-gon read back from a figure: its vertex 0,
    // the highest vertex index made, the last index in use and whether its
    // closing side stands.
    struct NgonState {
        SCGObject vertex;
        int highestCreated = 1;
        int last = 0;
        bool closingSide = false;
    };
    // For restoring a figure: the n-gon and its centre edge only (the
    // reader ties the stored vertex points and adds the count edge).
    SCGObject AddNgonFrom(const SCGObject& centre, const SymScalar& count, const NgonState& state, bool& ok);
    // The index edge tying a point to an n-gon; null for bad handles.
    SCGObject AddNgonPoint(const SCGObject& point, const SCGObject& ngon, int index);
    // The side closing the n-gon, reported as made for it; null when it has
    // no two vertex points to join.
    SCGObject AddNgonSide(const SCGObject& ngon);
    // Counted objects whose count edge no longer matches them take the
    // count and rebuild their points; a count beyond kMaxCount is left
    // waiting. Answers whether anything changed.
    bool UpdateCountedObjects();

    // ---- function graphs ----
    // The graph of y = expression in the variable; its other variables that
    // are fresh parameters (no definition, value 0) take the value 1. Null
    // for an expression too large to work with.
    SCGObject AddFunction(const SymScalar& expression, const SymScalar& variable);
    // The same over [start, end]; null unless both are finite.
    SCGObject AddFunctionWithRange(const SymScalar& expression, const SymScalar& variable, SCReal start, SCReal end);
    // The curve (x(t), y(t)) over [start, end], and the polar graph r(theta)
    // (theta in degrees when degrees is set); fresh parameters start at 1;
    // null for a parameter that is no variable or an end that is not finite.
    SCGObject AddParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& t, SCReal start,
                                 SCReal end);
    SCGObject AddPolarFunction(const SymScalar& r, const SymScalar& theta, SCReal start, SCReal end,
                               bool degrees = false);
    // The expression with the lower-case x (t) a user types for a graph's
    // coordinate X (parameter T) replaced by that coordinate: a curve's
    // coordinate is its own, never a variable of the figure. Unchanged when
    // the coordinate is no variable named X or T.
    static SymScalar InCurveCoordinate(const SymScalar& expression, const SymScalar& coordinate);
    // The graph takes y = f with g (a variable) as its variable, written as
    // the coordinate X (the user's x too), and the equation edge that places
    // it; a polar graph likewise takes r = f with g as its angle, written T
    // (the user's t too). False for other curves and other expressions.
    SCGObject AddFunctionEquation(const SCGObject& curve, const SymScalar& f, const SymScalar& g, bool& ok);
    // The parametric curve takes (x, y) in the parameter t, written T (the
    // user's lower-case t too), and
    // the equation edge that places it; false for other curves and a t that
    // is no variable.
    SCGObject AddParametricEquations(const SCGObject& curve, const SymScalar& x, const SymScalar& y,
                                     const SymScalar& t, bool& ok);
    // A graph takes a new expression, a locus or envelope a new variable to
    // be traced over, with the domain [start, end]; false (nothing changed)
    // for other objects, ends that are not finite and expressions that are
    // none.
    bool SetFunctionDefinition(const SCGObject& function, const SymScalar& expression, SCReal start, SCReal end);

    // ---- loci and envelopes over the domain [start, end] of a variable ----
    // The curve a point traces, the envelope of a straight object, the
    // envelope branch (0 or 1) of a circle; null for other objects, a
    // parameter that is no variable or a domain end that is not finite.
    SCGObject AddLocus(const SCGObject& traced, const SymScalar& t, SCReal start, SCReal end);
    SCGObject AddEnvelope(const SCGObject& traced, const SymScalar& t, SCReal start, SCReal end);
    SCGObject AddCircleEnvelope(const SCGObject& circle, const SymScalar& t, int branch, SCReal start, SCReal end);

    // ---- transformations ----
    // A fresh parameter (a variable of value 0 that no definition gives a
    // value) as the angle or factor takes the default value: pi/2 for
    // rotations, 2 for dilations.
    SCGObject AddRotation(const SCGObject& centre, const SymScalar& angle);
    SCGObject AddDilation(const SCGObject& centre, const SymScalar& factor);
    SCGObject AddReflection(const SCGObject& mirror);
    SCGObject AddTranslation(const SCGObject& vector);
    // Ties image to source under the transformation; false (nothing added)
    // for bad handles.
    bool AddTransformImage(const SCGObject& transformation, const SCGObject& source, const SCGObject& image);
    // Every marked object makes its image under the transformation, told to
    // the handler (lent for the call); false for a handle that is no
    // transformation of this facade.
    bool ApplyTransformation(const SCGObject& transformation, TransformedObjectCreationHandler* handler);
    // A rotation or dilation takes a new angle or factor and the figure is
    // solved again; a fresh parameter keeps the old amount. False (nothing
    // changed) for other objects and values that are not finite.
    bool SetTransformValue(const SCGObject& transformation, const SymScalar& value);

    // ---- the object maker (n-gon upkeep); not for other callers ----
    // An automatically named point at the position.
    SymGPoint* AddPointAt(const SymVector& position) override;
    SymGSegment* AddSegment(SymGPoint* start, SymGPoint* end) override;
    bool AddEdge(gobject* edge) override;
    void RemoveObject(gobject* object) override;
    void ObjectCreated(gobject* object, gobject* owner) override;
    bool HasCreationHandler() const override { return objectCreationHandler_ != nullptr; }

    // ---- constraints ----
    SCGObject AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok);
    SCGObject AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value);
    // side1 and side2 are the direction signs of the chosen angle
    // (ktAngleQuadrant::GetDirectionSigns); 0 takes the angle in which the
    // drawing's reference points lie.
    SCGObject AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok, int side1 = 0,
                       int side2 = 0, bool degrees = false);
    SCGObject AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, int side1 = 0, int side2 = 0,
                       bool degrees = false);
    SCGObject AddRadius(const SCGObject& circle, const SymScalar& value, bool& ok);
    SCGObject AddDirection(const SCGObject& line, const SymScalar& value, bool& ok, bool degrees = false);
    SCGObject AddSlope(const SCGObject& line, const SymScalar& slope, bool& ok);
    SCGObject AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y, bool& ok);
    SCGObject AddVectorDifference(const SCGObject& a, const SCGObject& b, const SymScalar& dx, const SymScalar& dy,
                                  bool& ok);
    SCGObject AddIncidence(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddTangency(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddPerpendicularConstraint(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddParallelConstraint(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddLineEquation(const SCGObject& line, const SymScalar& equation, bool& ok, bool slopeForm = false);
    SCGObject AddCircleEquation(const SCGObject& circle, const SymScalar& equation, bool& ok);
    // The conic (of the kind it has) follows the equation; ok false and a
    // null handle for other objects and equations that are no conic.
    SCGObject AddConicEquation(const SCGObject& conic, const SymScalar& equation, bool& ok);
    bool IsConicEquation(const SymScalar& equation);
    // The count an n-gon or curve approximation follows (an object made by
    // AddNgon or AddCurveApproximation has its count edge, which takes the
    // count); ok false and null for other objects and counts not finite.
    SCGObject AddCountConstraint(const SCGObject& counted, const SymScalar& count, bool& ok);
    // p = (1 - t) a + t b; a variable t runs over [0, 1]. Ok false and null
    // when p is a or b.
    SCGObject AddProportionalPoint(const SCGObject& p, const SCGObject& a, const SCGObject& b, const SymScalar& t,
                                   bool& ok);
    // The point at parameter t of a segment (a proportional point), line,
    // circle or conic; a variable t runs over the object's range ([0, 2 pi]
    // round a circle, ellipse or hyperbola, else [0, 1]). Ok false and null
    // for objects no point can run along.
    SCGObject AddPointProportional(const SCGObject& point, const SCGObject& object, const SymScalar& t, bool& ok);
    SCGObject AddPointProportional(const SCGObject& point, const SCGObject& object, const SymScalar& t);
    // Whether the point could be set running along the curve; adds nothing.
    bool CanAnimatePointOnCurve(const SCGObject& point, const SCGObject& curve);
    bool CanAddDistance(const SCGObject& a, const SCGObject& b);
    bool HasNoDistanceLike(const SCGObject& a, const SCGObject& b) const;
    bool HasNoAngle(const SCGObject& a, const SCGObject& b) const;
    bool HasNoDirection(const SCGObject& a) const;
    bool HasNoRadius(const SCGObject& a) const;
    bool HasNoVectorDifference(const SCGObject& a, const SCGObject& b) const;
    bool HasNoCoordinates(const SCGObject& a) const;
    bool HasNoEquation(const SCGObject& a) const;
    // The accepted-only forms: the edge when the planner took it, else null.
    SCGObject AddRadius(const SCGObject& circle, const SymScalar& value);
    SCGObject AddDirection(const SCGObject& line, const SymScalar& value);
    SCGObject AddSlope(const SCGObject& line, const SymScalar& slope);
    SCGObject AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y);
    SCGObject AddVectorDifference(const SCGObject& a, const SCGObject& b, const SymScalar& dx, const SymScalar& dy);
    SCGObject AddIncidence(const SCGObject& a, const SCGObject& b);
    SCGObject AddTangency(const SCGObject& a, const SCGObject& b);
    // The polygon the marked objects make (mode 0 points in a cycle, 1
    // curves end to end, 2 curves closed by a last side); ok false and
    // nothing added when they make none.
    SCGObject MakePolygon(bool& ok, int mode);
    bool CanMakePolygon(int mode);
    // A coordinates or vector-difference edge takes a new vector; false
    // (nothing changed) for other handles and vectors that are not finite.
    bool SetVectorConstraintValue(const SCGObject& edge, const SymVector& value);
    // Whether the equation (in x and y) reads as a line, as a circle.
    static bool IsLineEquation(const SymScalar& equation);
    static bool IsCircleEquation(const SymScalar& equation);
    // False (nothing changed) for a handle that is no value edge of this
    // facade or a value that is not finite.
    bool SetConstraintValue(const SCGObject& edge, const SymScalar& value);
    // Whether a value edge holds the number its value expression has with
    // the figure's variables as they stand (true for other objects): an
    // edge keeps its last number when the expression's is one it does not
    // take (a negative radius, a length beyond the figure's range), and a
    // figure saved so would open as another one. value, when given, gets
    // the expression's number.
    bool HoldsValueExpression(const SCGObject& object, SCReal* value = nullptr) const;

    // ---- measurements (0 for kinds they do not handle; indeterminate where
    // the drawn figure gives the quantity no value, as the angle of an arm
    // whose ends coincide, and where the exact computation fails) ----
    SymScalar MeasureDistance(const SCGObject& a, const SCGObject& b);
    SymScalar MeasureAngle(const SCGObject& a, const SCGObject& b, int side1 = 1, int side2 = 1,
                           bool degrees = false);
    SymScalar MeasureDirection(const SCGObject& line, bool degrees = false);
    SymScalar MeasureSlope(const SCGObject& line);
    SymScalar MeasureRadius(const SCGObject& circle);
    bool MeasureCoordinates(const SCGObject& object, SymScalar& x, SymScalar& y);
    SymScalar MeasurePerimeter(const SCGObject& object);
    SymScalar MeasureArea(const SCGObject& object);
    // The length along its circle of an arc made by AddArc; 0 for every
    // other object, chains of chords included.
    SymScalar MeasureArcLength(const SCGObject& object);
    SCReal MeasureArcLengthValue(const SCGObject& object);
    SCReal MeasurePerimeterValue(const SCGObject& object);
    SCReal MeasureAreaValue(const SCGObject& object);
    SCReal MeasureDistanceValue(const SCGObject& a, const SCGObject& b);
    SCReal MeasureAngleValue(const SCGObject& a, const SCGObject& b, int side1 = 1, int side2 = 1,
                             bool degrees = false);
    SCReal MeasureDirectionValue(const SCGObject& line, bool degrees = false);
    // The equation of a line, segment, vector or circle (lineForm picks the
    // line's explicit form), from the numeric shape unless symbolic; other
    // curves (conics, graphs, polar and parametric curves, loci) give their
    // own, in X and Y. False (equation untouched) for other objects.
    bool ImplicitCurveEquation(const SCGObject& object, SymScalar& equation, bool lineForm, bool symbolic);
    // x(t) and y(t) of a line, segment, vector or circle; other curves give
    // their own. False (x and y untouched) for other objects and curves
    // without such equations.
    bool ParametricCurveEquations(const SCGObject& object, SymScalar& x, SymScalar& y, bool symbolic);
    // Runs the functional over the value expressions of every active object
    // (all), or of the marked ones.
    void ApplyToObjects(SymScalarFunctional& functional, bool all);
    void CollectVariables(OrderedSymScalarList& list);
    void CollectFunctionNames(CEStringList& names);
    // Hands the value expressions of every active object (all), or of the
    // marked ones, to the collector: constraint and measurement values,
    // transformation parameters, equations, counts and the defining
    // expressions of curves (their parameters included). Changes nothing.
    void VisitValueExpressions(ValueExpressionCollector& collector, bool all) const;
    // What the marked objects' value expressions use, as a copy of the
    // selection needs it: their variables (intermediates too) in the list's
    // order, and the names of the declared functions they apply, each once,
    // in object order.
    void CollectSelectedVariables(OrderedSymScalarList& list) const;
    void CollectSelectedFunctionNames(CEStringList& names) const;
    // Hands the variables the exact passes added since the last transfer to
    // the notifier.
    void TransferAddedVariables(AddedVariableNotifier& notifier);
    // The same records handed on and kept: the view asks again at every
    // change of the selection.
    void ReplayAddedVariables(AddedVariableNotifier& notifier);

    // ---- variables and dragging ----
    // False (nothing changed) when a value is not finite, or would give a
    // distance or radius a length the coordinates cannot hold. Without
    // resolve the caller re-solves the figure itself (a read, once at its end).
    bool SetVariableValues(const SymVariableArray& variables, bool resolve = true);
    // The user's functions take the definitions (f(x) := ..., each for a
    // function the figure knows); every value is computed again and the
    // figure solved with its plan.
    void SetFunctions(const std::vector<SymScalar>& definitions);
    // The functions, then the variables; false (nothing changed) when a
    // value is not finite.
    bool SetVariablesAndFunctions(const SymVariableArray& variables, const std::vector<SymScalar>& definitions,
                                  bool resolve = true);
    // False when nothing moved, and for a vector that is not finite (then
    // nothing is touched at all).
    bool DragSelection(SCReal x, SCReal y);
    bool MoveLineTo(const SCGObject& line, const s_line& target);
    void RefreshAfterDrag(gobject* object);
    // A line object takes the two values as its own parameters and moves to
    // the line; false for other objects.
    bool SetLineParameters(const SCGObject& line, SCReal first, SCReal second, const s_line& target);
    // The control points a function graph, polar graph or draggable
    // parametric curve accepts: one per free variable of its expressions
    // (y = a x^2 + b takes two); 0 for every other object.
    int DraggableCurvePointCount(const SCGObject& object) const;
    // A control point on the draggable curve where it passes nearest to the
    // position; its parameter, or 0 when none is added: the curve is the
    // image of a transformation, no draggable curve, or already holds as
    // many control points (the caller's list) as it accepts.
    SymScalar AddCurveControlPoint(const SCGObject& object, const s_point& position,
                                   const std::vector<SymScalar>& points);
    // The control point of that parameter moves to the position and the
    // curve follows through all its control points; false when the curve
    // has no such point.
    bool MoveCurveControlPoint(const SCGObject& object, const SymScalar& value, const s_point& position);

    // The curve's parameter domain passes to its images under
    // transformations (and theirs, when a handler is given, each told to
    // it): a graph's image under a translation or dilation takes the mapped
    // domain, a parametric image of a curve with an empty domain [-10, 10].
    // origin (may be null) is left alone; every object is reached once.
    void PropagateCurveDomain(const SCGObject& curve, SCGObjectNotificationHandler* handler,
                              const SCGObject& origin);

    // ---- applet export (the writers the applet library registered) ----
    // Replaces the registration (null removes it); for the whole program.
    static void SetAppletWriters(std::shared_ptr<FigureEngineAppletWriters> writers);
    // A new empty model of this figure, or null while no library is
    // registered; the caller owns it.
    AppletModel* CreateAppletModel();
    // The program texts, empty without a registered library or a model.
    std::u16string WriteMathematicaApplet(AppletModel* model);
    std::u16string WriteJavaApplet(AppletModel* model, const std::u16string& className);
    // The first text is the answer, the second and third go to the out
    // parameters (emptied first); kind, settings, flag, name, encoder and
    // the two options pass through as given.
    std::u16string WriteJavaScriptApplet(AppletModel* model, int kind, std::u16string& second,
                                         std::u16string& third, const std::u16string& settings, bool flag,
                                         const std::u16string& name, CEURLEncoderInterface* encoder,
                                         bool firstOption, bool secondOption);
    std::u16string WriteLuaApplet(AppletModel* model, int kind, const std::u16string& name, bool option);

    // ---- state (read by the document and by tests) ----
    VariableEngine variableEngine;
    bool variablesChanged = true;
    bool variableEngineStale = false;
    bool pendingConstructions = false;
    bool resolving = false;
    NameSpaceArray variableNameSpaces;
    NameSpaceArray objectNameSpaces;
    SubscriptNameGenerator parameterNameGenerator;
    GeometryNameGenerator objectNameGenerator;
    // Owners of values beside the graph, asked at every rebuild of the
    // variable engine (not owned: an owner takes itself out before it goes).
    std::vector<ValueRegistrar*> valueRegistrars;

    FigureVariableManager& GetVariableManager() { return symbolic_->Manager(); }
    SolvingContext* GetSymbolicContext() { return &symbolic_->Context(); }

private:
    // Every active object re-reads the user functions it applies.
    void RefreshFunctionUses();
    class NameReleaser;
    class PlacementForwarder;
    class ImageMaker;

    // Ties a point of an approximation to its base curve unless it lies on
    // the curve already: an incidence for a circle, else a point-on-curve
    // edge.
    void TieToBaseCurve(gobject* point, gobject* approximation);
    // Places a new approximation at once from its start point (closed) or
    // its start and end points, with the exact step beside the numeric one.
    void PlaceApproximation(gobject* approximation, gobject* startEdge, gobject* endEdge);
    // Common part of the n-gon adders: variables brought up to date, revert
    // trial, add, the centre edge; false when the planner refuses it.
    bool AdoptNgon(SymGNgon* ngon, SymGPoint* centre);
    // Common part of the approximation adders: variables brought up to
    // date, revert trial, add, the dependency edge from the curve.
    SCGObject AdoptApproximation(gcurve_approximation* approximation);

    // A control point: its parameter on the curve, its position and the
    // free variable that holds the curve there (-1 none).
    struct CurveControlPoint {
        SCReal parameter;
        s_point position;
        int variable = -1;
    };
    struct CurveControls {
        SCGObject curve;
        std::vector<CurveControlPoint> points;
    };
    CurveControls* ControlsOf(const gobject* curve);
    // The free variables solved so that the curve passes through every
    // control point.
    static void RefitCurve(SymDraggableCurve& part, const std::vector<CurveControlPoint>& points);
    void PropagateDomainFrom(gobject* curve, SCGObjectNotificationHandler* handler,
                             std::vector<const gobject*>& reached);
    // Common end of every figure-object adder: name, revert trial, add.
    SCGObject Adopt(gobject* object, int nameKind, bool autoName, bool insert = false);
    // Common end of every constraint adder with a value.
    SCGObject AdoptValueEdge(gobject* edge, bool& ok);
    // Common end of the constraints without a value.
    SCGObject AdoptPlainEdge(gobject* edge, bool& ok);
    void DeleteMarked(SCGObjectNotificationHandler* notifyHandler);
    void NoteVariablesChanged(int code);
    // The measured value ready for its reader: intermediates substituted,
    // copied, and the gauge bound. A rigid value (a length, an angle, an
    // area: the same wherever the figure sits) takes the gauge's values in
    // place of the placement it holds.
    SymScalar Finish(SymScalar value, bool rigid = false);
    // Both finished before either is stored: a failure leaves x and y as
    // they were.
    void FinishPair(const SymScalar& px, const SymScalar& py, SymScalar& x, SymScalar& y);
    SymScalar DistanceBetween(gobject* a, gobject* b);
    // Whether every distance, radius and count takes its value with the
    // variables at the given values (within the figure's numeric range, a
    // radius not negative, a count within the int range).
    bool HoldsValuesAt(const SymVariableArray& variables) const;
    // The exact radius of a circle about the centre point through the other
    // point: their distance whatever order the figure was placed in.
    bool RadiusBetween(const gobject* centre, const gobject* point, SymScalar& radius) const;
    // Common end of the curve adders: fresh parameters of the expressions
    // (but own) start at 1, then the curve make() builds is bound and added.
    SCGObject AdoptCurve(std::initializer_list<SymScalar> expressions, const SymScalar& own,
                         const std::function<gobject*()>& make);
    // Common end of the locus and envelope adders: bound, added, tied to
    // the object traced.
    SCGObject AdoptLocus(gobject* locus, gobject* traced);
    // Common end of the reflection and translation adders: the object and
    // its definition edge.
    SCGObject AdoptDefinedTransform(gobject* transformation, gobject* definedBy);
    // Common end of the rotation and dilation adders.
    SCGObject AdoptCentralTransform(gobject* centre, gobject* transformation, double defaultValue);

    std::unique_ptr<SymbolicEngineSetup> symbolic_;
    std::unique_ptr<SCVariableChangeHandler> variableChangeHandler_;
    std::unique_ptr<SCObjectCreationHandler> objectCreationHandler_;
    std::unique_ptr<transform_event_handler> ownerTransformHandler_;
    std::unique_ptr<NameReleaser> nameReleaser_;
    std::array<std::unique_ptr<NameGenerator>, kNameKinds> valueNameGenerators_;
    std::map<int, std::unique_ptr<SubscriptNameArrayGenerator>> tupleNameGenerators_;
    // The control points of draggable curves, curve by curve.
    std::vector<CurveControls> controls_;
    // The line-equation edges given in slope form.
    std::vector<SCGObject> slopeFormEquations_;
};
