// Figures of the element tests built in named steps, each one undoable
// addition as the user's command makes it: points and segments, the
// geometric kinds (curves, relations, functions, traces, transformations)
// and the mechanics inputs and measurements. A test runs the steps in order
// and checks each, or walks the history they leave.
//
// Everything here is in its own namespace and called qualified, so that the
// tests' own helpers of the same names never meet these.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/graph/Vertices.h"
#include "engine/symgeom/SymVector.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxEnvelope.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"
#include "items/vxSpringDamperActuator.h"
#include "numeric/s_line.h"
#include "symbolic/nodes/SymScalar.h"

namespace figsteps {

using Steps = std::vector<std::pair<std::string, std::function<void()>>>;

inline vxValue Scalar(double x)
{
    return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0);
}
inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline vxValue Pair(int x, int y)
{
    return vxValue::ConstructExpression(SymExpression(SymPoint(figsteps::Int(x), figsteps::Int(y))), 0);
}
inline SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }
inline vxValue Value(const char16_t* text, bool angle)
{
    vxValue value = vxValue::ConstructFromText(text, 0);
    value.SetIsAngle(angle);
    return value;
}

inline vxItemShared Point(vxDoc& doc, double x, double y)
{
    vxDocUndo undo(&doc, "Add Point");
    const vxItemShared p = doc.AddPointItem(doc.GetFigureEngine()->AddPoint(x, y)).lock();
    undo.Commit();
    return p;
}

inline vxItemShared Segment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Segment");
    const vxItemShared s =
        doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b})
            .lock();
    undo.Commit();
    return s;
}

inline vxSpringDamperActuatorParameters Parts(vxDoc& doc, bool spring, bool damper, bool actuator)
{
    vxSpringDamperActuatorParameters record;
    record.InitAll(doc.GetFigureEngine());
    record.springPresent = spring;
    record.damperPresent = damper;
    record.actuatorPresent = actuator;
    return record;
}

// Points, a segment, a vector, a circle with an arc, a closed and an open
// chain along it, an n-gon, an infinite line, the axes, an incidence, a
// tangency, a polygon, the three function kinds, a trace and the four
// transformations, all dy above their usual places.
struct GeometryKinds {
    vxDoc& doc;
    double dy;
    vxItemShared a, b, c, d, e, g, hub, corner, segment, vector, circle, arc, line;
    Steps steps;

    explicit GeometryKinds(vxDoc& document, double up = 0) : doc(document), dy(up)
    {
        steps = {
            {"points", [this] {
                 a = figsteps::Point(doc, 0, dy), b = figsteps::Point(doc, 4, dy), c = figsteps::Point(doc, 1, 3 + dy);
                 d = figsteps::Point(doc, -2, 1 + dy), e = figsteps::Point(doc, 2, 0.5 + dy);
                 g = figsteps::Point(doc, -3, 1 + dy);
                 hub = figsteps::Point(doc, 10, dy), corner = figsteps::Point(doc, 12, 1 + dy);
             }},
            {"segment", [this] { segment = figsteps::Segment(doc, a, b); }},
            {"vector", [this] {
                 vxDocUndo undo(&doc, "Add Vector");
                 vector = doc.AddItem(std::make_shared<vxVector>(
                     doc.GetFigureEngine()->AddVector(b->GetEngineObject(), c->GetEngineObject())));
                 undo.Commit();
             }},
            {"circle", [this] {
                 vxDocUndo undo(&doc, "Add Circle");
                 circle = doc.AddItem(std::make_shared<vxCircle>(
                     doc.GetFigureEngine()->AddCircle(a->GetEngineObject(), c->GetEngineObject())));
                 undo.Commit();
             }},
            {"arc", [this] {
                 vxDocUndo undo(&doc, "Add Arc");
                 vxDocResolveConstraints hold(&doc);
                 FigureEngine& engine = *doc.GetFigureEngine();
                 bool ok = false;
                 const SCGObject object = engine.AddArc(circle->GetEngineObject(), ok);
                 ASSERT_TRUE(ok);
                 engine.AddCurveApproximationPoint(c->GetEngineObject(), object, 0);
                 engine.AddCurveApproximationPoint(g->GetEngineObject(), object, -1);
                 arc = doc.AddItem(std::make_shared<vxArc>(object, circle, c, g));
                 undo.Commit();
             }},
            {"closed approximation", [this] { Approximate(c, c, 4); }},
            {"open approximation", [this] { Approximate(c, g, 3); }},
            {"ngon", [this] {
                 vxDocUndo undo(&doc, "Add N-gon");
                 vxDocResolveConstraints hold(&doc);
                 bool ok = false;
                 const SymScalar n = figsteps::Int(5);
                 const SCGObject ngon =
                     doc.GetFigureEngine()->AddNgon(hub->GetEngineObject(), corner->GetEngineObject(), n, ok);
                 ASSERT_TRUE(ok);
                 const auto item = std::make_shared<vxNgon>(ngon, SCGObject(), n, hub, corner);
                 const auto* engineNgon = dynamic_cast<const SymGNgon*>(ngon.Get());
                 int first = 0, last = 0;
                 engineNgon->GetIndexRange(first, last);
                 for (int i = 0; i <= last; ++i)
                     item->Vertices().push_back(
                         doc.FindItemForObject(SCGObject(engineNgon->FindVertexPointEdge(i)), false));
                 doc.AddItem(item);
                 doc.ClearSelection();
                 undo.Commit();
             }},
            // y = 5 + dy.
            {"infinite line",
             [this] { line = doc.AddLineInfinite(s_line(s_vector(0, 1), SCReal(-5.0 - dy)), {}).lock(); }},
            {"axes", [this] {
                 vxDocUndo undo(&doc, "Show Axes");
                 doc.AddAxes();
                 doc.Modify(true);
                 undo.Commit();
             }},
            {"incidence", [this] { ASSERT_FALSE(doc.AddIncidence(e, segment).expired()); }},
            {"tangency", [this] { ASSERT_FALSE(doc.AddTangency(line, circle, vxItemWeak()).expired()); }},
            {"polygon", [this] {
                 ASSERT_FALSE(
                     doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), d->GetEngineObject()}, {})
                         .expired());
             }},
            {"cartesian", [this] {
                 vxDoc::FunctionRecord f;
                 f.first = f.third = figsteps::Var(u"x");
                 f.second = SymSin(figsteps::Var(u"x"), false);
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"polar", [this] {
                 vxDoc::FunctionRecord f;
                 f.kind = 1;
                 f.first = figsteps::Var(u"t");
                 f.second = SymAdd(figsteps::Int(1), SymCos(figsteps::Var(u"t"), false));
                 f.start = SCReal(0.0), f.end = SCReal(6.0);
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"parametric", [this] {
                 vxDoc::FunctionRecord f;
                 f.kind = 2;
                 f.first = SymCos(figsteps::Var(u"s"), false);
                 f.second = SymSin(figsteps::Var(u"s"), false);
                 f.third = figsteps::Var(u"s");
                 f.start = SCReal(-1.0), f.end = SCReal(2.0);
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"trace", [this] {
                 vxDocUndo undo(&doc, "Add Trace");
                 doc.AddItem(std::make_shared<vxEnvelope>(figsteps::Var(u"s"), SCReal(0.0), SCReal(2.0), SCReal(5.0),
                                                          vxItemWeakList{segment, e}));
                 doc.Modify(true);
                 undo.Commit();
             }},
            {"rotation", [this] { Transform({c}, a, figsteps::Value(u"pi/3", true), 0); }},
            {"dilation", [this] { Transform({e}, d, figsteps::Value(u"2", false), 1); }},
            {"reflection", [this] { Transform({b}, line, vxValue(), 3); }},
            {"translation", [this] { Transform({d}, vector, vxValue(), 2); }},
        };
    }

    // The chain of points along the circle from start to end (round it when
    // they are one point), in one step, as the command makes it.
    void Approximate(const vxItemShared& start, const vxItemShared& end, int count)
    {
        vxDocUndo undo(&doc, "Add Curve Approximation");
        vxDocResolveConstraints hold(&doc);
        bool ok = false;
        const SymScalar n = figsteps::Int(count);
        vxDoc::StartRecordingCreatedItems();
        const SCGObject chain = doc.GetFigureEngine()->AddCurveApproximation(
            circle->GetEngineObject(), n, start->GetEngineObject(), end->GetEngineObject(), ok);
        const vxItemWeakList created = vxDoc::StopRecordingCreatedItems();
        ASSERT_TRUE(ok);
        const auto item = std::make_shared<vxCurveApproximation>(chain, SCGObject(), n, circle, SCReal(0.0),
                                                                 SCReal(1.0), start, start == end ? vxItemWeak() : end);
        const auto* engineChain = dynamic_cast<const SymGCurveApproximation*>(chain.Get());
        for (int i = 0; i <= engineChain->GetLastIndex() + (start == end ? 0 : 1); ++i)
            item->Vertices().push_back(doc.FindItemForObject(
                SCGObject(engineChain->FindPoint(i <= engineChain->GetLastIndex() ? i : -1)), false));
        // Its sides are the chords the engine made.
        for (const vxItemWeak& made : created)
            if (std::dynamic_pointer_cast<vxLineSegment>(made.lock()))
                item->Sides().push_back(made);
        doc.AddItem(item);
        // The command ends with nothing selected; the chain's points are
        // then kept through removals of the selection.
        doc.ClearSelection();
        undo.Commit();
    }

    void Transform(const vxItemWeakList& items, const vxItemShared& defining, const vxValue& value, int kind)
    {
        vxDocUndo undo(&doc, "Transform");
        vxDocResolveConstraints hold(&doc);
        ASSERT_FALSE(doc.AddTransform(items, defining, value, kind).expired());
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
};

// Two bars on four points (dx to the right of their usual places) with
// every mechanics input that needs no constraint, a pin reaction and a
// velocity measure.
struct MechanicsKinds {
    vxDoc& doc;
    double dx;
    vxItemShared o, p, q, r, bar, other, pin, motion;
    Steps steps;

    explicit MechanicsKinds(vxDoc& document, double right = 0) : doc(document), dx(right)
    {
        steps = {
            {"points", [this] {
                 o = figsteps::Point(doc, dx, 0), p = figsteps::Point(doc, 2 + dx, 0.5);
                 q = figsteps::Point(doc, 3 + dx, 3), r = figsteps::Point(doc, 4 + dx, 1);
             }},
            {"bars", [this] { bar = figsteps::Segment(doc, o, p), other = figsteps::Segment(doc, q, r); }},
            {"mass", [this] { ASSERT_FALSE(doc.AddMass(p, figsteps::Scalar(3.0)).expired()); }},
            {"force", [this] { ASSERT_FALSE(doc.AddAppliedForce(q, figsteps::Pair(1, -2)).expired()); }},
            {"torque", [this] { ASSERT_FALSE(doc.AddAppliedTorque(bar, figsteps::Scalar(0.5)).expired()); }},
            {"moment", [this] { ASSERT_FALSE(doc.AddMoment(other, figsteps::Scalar(2.0)).expired()); }},
            {"spring and damper", [this] {
                 ASSERT_FALSE(doc.AddSpringDamperActuator(p, q, figsteps::Parts(doc, true, true, false)).expired());
             }},
            {"all three parts", [this] {
                 ASSERT_FALSE(doc.AddSpringDamperActuator(o, r, figsteps::Parts(doc, true, true, true)).expired());
             }},
            {"rotational", [this] {
                 ASSERT_FALSE(
                     doc.AddSpringDamperActuator(bar, other, figsteps::Parts(doc, true, false, false)).expired());
             }},
            {"pin reaction", [this] {
                 pin = doc.AddPinReactionMeasure(p, bar, 0, nullptr, nullptr, false).lock();
                 ASSERT_TRUE(pin);
             }},
            {"velocity measure", [this] {
                 motion = doc.AddVelocityAccelerationMeasure(bar, 0, nullptr, nullptr, nullptr, nullptr, false).lock();
                 ASSERT_TRUE(motion);
             }},
        };
    }
};


// Every document-level part set: variables, header and footer, the
// applet, HTML and page settings.
inline void FillDocument(vxDoc& doc)
{
    vxVariable a(SCName::ConstructText(u"a"), SymScalar::ConstructReal(SCReal(1.25)), true);
    a.minimum = SCReal(-3.0);
    a.maximum = SCReal(7.5);
    a.animationMode = 3;
    a.stepsDivisor = 9;
    doc.GetVariables().entries[u"a"] = a;
    doc.GetVariables().entries[u"b"] = vxVariable(SCName::ConstructText(u"b"), SymScalar::ConstructReal(SCReal(2.0 / 3.0)), false);
    doc.documentHeader = u"First line & <more>\n  second line";
    doc.documentFooter = u"Footer 'quoted'";
    vxAppletSettings& applet = doc.GetAppletSettings();
    applet.name = "Triangle";
    applet.width = 640;
    applet.autoScale = false;
    applet.header = "Tab\there";
    applet.inputs[u"a"] = vxAppletIOEntry(u"a", u"Side a", 1, true);
    applet.outputs[u"a"] = vxAppletIOEntry(u"a", u"Result a", 0, false);
    vxHtmlSettings& html = doc.GetHtmlSettings();
    html.title = "Page";
    html.header = "Kopf\nzweite Zeile \u00e9";
    html.outputForms[u"Maple"] = false;
    html.outputs[u"r"] = vxAppletIOEntry(u"r", u"R", 0, true);
    doc.GetPageSetupData().SetMarginTopLeft(wxPoint(12, 17));
}

// How many items of each kind (by type name) the document holds.
inline std::map<std::string, int> KindCounts(vxDoc& doc)
{
    std::map<std::string, int> counts;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        ++counts[item->GetTypeName().utf8_string()];
    return counts;
}

} // namespace figsteps
