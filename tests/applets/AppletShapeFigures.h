// Hand-built applet models of each drawable kind and each drag path, with
// the numeric oracle of each shape: the distance of a figure point from
// it, and the point of it a drop at a figure point must give (the nearest
// one, found by sampling the shape densely and refining the best sample;
// a function graph's point straight above or below the drop).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppletEngineFigures.h"
#include "applets/AppletGeometryArc.h"
#include "applets/AppletGeometryCircle.h"
#include "applets/AppletGeometryConic.h"
#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/AppletGeometryTrace.h"
#include "applets/AppletModel.h"
#include "applets/DragHandleInputUIElement.h"
#include "applets/DraggablePointProportionalScalarUIElement.h"

inline constexpr double kTwoPi = 6.283185307179586;

struct XY {
    double x, y;
};

// A shape given by a parameter over [t0, t1] as the numeric layer
// evaluates its expressions.
struct SampledShape {
    std::function<XY(double)> at;
    double t0, t1;

    // The parameter of the point nearest to h: the best of 4000 samples,
    // refined by golden sections between its neighbours.
    double NearestParameter(XY h) const
    {
        const auto d2 = [&](double t) {
            const XY p = at(t);
            return (p.x - h.x) * (p.x - h.x) + (p.y - h.y) * (p.y - h.y);
        };
        constexpr int kSamples = 4000;
        double best = t0, bestD = d2(t0);
        for (int i = 1; i <= kSamples; ++i) {
            const double t = t0 + (t1 - t0) * i / kSamples;
            if (d2(t) < bestD)
                best = t, bestD = d2(t);
        }
        const double step = (t1 - t0) / kSamples;
        double lo = std::fmax(std::fmin(t0, t1), best - std::fabs(step));
        double hi = std::fmin(std::fmax(t0, t1), best + std::fabs(step));
        const double ratio = (std::sqrt(5.0) - 1) / 2;
        for (int k = 0; k < 80; ++k) {
            const double m1 = hi - ratio * (hi - lo), m2 = lo + ratio * (hi - lo);
            (d2(m1) <= d2(m2) ? hi : lo) = (d2(m1) <= d2(m2) ? m2 : m1);
        }
        return (lo + hi) / 2;
    }
    XY Nearest(XY h) const { return at(NearestParameter(h)); }
    double Distance(XY h) const
    {
        const XY p = Nearest(h);
        return std::hypot(p.x - h.x, p.y - h.y);
    }
};

inline SymScalar FigureVar(const char16_t* name, double value)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}
inline SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

// x(t), y(t) as the numeric layer evaluates them.
inline std::function<XY(double)> Evaluated(const SymScalar& x, const SymScalar& y, const SymScalar& t)
{
    return [x, y, t](double v) { return XY{x.EvaluateAt(t, SCReal(v)).value, y.EvaluateAt(t, SCReal(v)).value}; };
}

// An empty model of a 400 by 300 canvas.
inline std::unique_ptr<AppletModel> NewShapeModel()
{
    auto model = std::make_unique<AppletModel>();
    model->width = 400;
    model->height = 300;
    return model;
}

// One model: what is drawn, the point a drag moves (with the variable
// that drives it) and the oracle of the shape.
struct ShapeFigure {
    std::string name;
    std::unique_ptr<AppletModel> model = NewShapeModel();
    // The program names of the dragged point's coordinates; empty when
    // nothing is dragged.
    std::string pointX, pointY;
    // The drag input's number in controlArray.
    int control = 1;
    // Distance of a figure point from the shape drawn.
    std::function<double(XY)> distance;
    // Where the dragged point must be after a drop at h.
    std::function<XY(XY)> expectedAfterDrop;
    // The recorded calls whose points lie on the shape (JavaScript, Lua).
    std::vector<std::string> jsMethods = {"moveTo", "lineTo"};
    std::vector<std::string> luaMethods = {"moveTo", "lineTo"};
    // The recorded points come in tangent pieces whose midpoints lie on it.
    bool pieces = false;
    // The points drawn must lie inside the world box.
    bool bounded = true;
};

struct ShapeFigures {
    AppletEngineFigure engine;
    SymScalar cx = FigureVar(u"cx", 1.0), cy = FigureVar(u"cy", 0.5), r = FigureVar(u"r", 2.0);

    SymScalarAppletGeometryPoint* DraggedPoint(AppletModel& model, const SymScalar& x, const SymScalar& y)
    {
        auto* p = new SymScalarAppletGeometryPoint(x, y);
        p->lineBlue = 255;
        p->size = SCReal(4.0);
        p->draggable = true;
        model.objects.Add(p);
        model.drawingList.Append(p);
        return p;
    }
    void Drag(ShapeFigure& f, const SymScalar& s, AppletGeometryPoint* p, AppletGeometryObject* path,
              AppletGeometryPoint* end = nullptr)
    {
        f.model->inputs.Append(new DraggablePointProportionalScalarUIElement(s, s.GetValue(), SCReal(0.0),
                                                                             SCReal(1.0), p, path, end, SCReal(3.0)));
        f.pointX = Utf8Name(p->GetXName());
        f.pointY = Utf8Name(p->GetYName());
    }
    static std::string Utf8Name(const std::u16string& s) { return std::string(s.begin(), s.end()); }
    void Show(AppletModel& model, AppletGeometryObject* o)
    {
        model.objects.Add(o);
        model.drawingList.Append(o);
    }
    // The helper point of a curve: computed for the curve's functions only.
    SymScalarAppletGeometryPoint* CurvePoint(AppletModel& model, const SymScalar& x, const SymScalar& y)
    {
        auto* p = new SymScalarAppletGeometryPoint(x, y);
        p->skipComputeAndBounds = true;
        model.objects.Add(p);
        return p;
    }

    // The circle about (cx, cy) of radius r, and P on it at the angle s.
    ShapeFigure Circle() { return Made("circle", &ShapeFigures::AddCircle); }
    void AddCircle(ShapeFigure& f, const char16_t* sName)
    {
        auto* circle = new SymScalarAppletGeometryCircle(cx, cy, r);
        circle->lineGreen = 160;
        Show(*f.model, circle);
        const SymScalar s = FigureVar(sName, 0.7);
        auto* p = DraggedPoint(*f.model, SymAdd(cx, SymMultiply(r, SymCos(s, false))),
                               SymAdd(cy, SymMultiply(r, SymSin(s, false))));
        Drag(f, s, p, circle);
        const SampledShape shape{[](double t) { return XY{1.0 + 2.0 * std::cos(t), 0.5 + 2.0 * std::sin(t)}; }, 0,
                                 kTwoPi};
        f.distance = [](XY h) { return std::fabs(std::hypot(h.x - 1.0, h.y - 0.5) - 2.0); };
        f.expectedAfterDrop = [shape](XY h) { return shape.Nearest(h); };
    }

    // The ellipse about (cx, cy), semi-axes 3 (turned by 0.4) and 1.5, drawn
    // from its equation; P on it at the parameter s.
    ShapeFigure Conic() { return Made("conic", &ShapeFigures::AddConic); }
    void AddConic(ShapeFigure& f, const char16_t* sName)
    {
        SymGCentralConic* figureConic =
            engine.Ellipse(SymPoint(cx, cy), SymPoint(SymAdd(cx, Num(3 * std::cos(0.4))), SymAdd(cy, Num(3 * std::sin(0.4)))),
                           Num(1.5));
        const SymEllipse e = figureConic->GetSymEllipse();
        auto* conic = new SymScalarAppletGeometryConic(e.GetCoefficientA(), e.GetCoefficientB(), e.GetCoefficientC(),
                                                       e.GetCoefficientD(), e.GetCoefficientE(), e.GetCoefficientF());
        conic->source = figureConic;
        conic->parametric = true;
        conic->lineGreen = 160;
        Show(*f.model, conic);
        const SymScalar s = FigureVar(sName, 0.9);
        const SymVector at = figureConic->SymGBasicEllipse::PointAt(s);
        auto* p = DraggedPoint(*f.model, at.GetX(), at.GetY());
        Drag(f, s, p, conic);
        const double k[6] = {e.GetCoefficientA().GetValue().value, e.GetCoefficientB().GetValue().value,
                             e.GetCoefficientC().GetValue().value, e.GetCoefficientD().GetValue().value,
                             e.GetCoefficientE().GetValue().value, e.GetCoefficientF().GetValue().value};
        // A x^2 + B y^2 + 2 C x y + 2 D x + 2 E y + F over its gradient.
        f.distance = [k](XY h) {
            const double value = k[0] * h.x * h.x + k[1] * h.y * h.y + 2 * k[2] * h.x * h.y + 2 * k[3] * h.x +
                                 2 * k[4] * h.y + k[5];
            const double gx = 2 * (k[0] * h.x + k[2] * h.y + k[3]), gy = 2 * (k[1] * h.y + k[2] * h.x + k[4]);
            return std::fabs(value) / std::hypot(gx, gy);
        };
        const SampledShape shape{Evaluated(at.GetX(), at.GetY(), s), 0, kTwoPi};
        f.expectedAfterDrop = [shape](XY h) { return shape.Nearest(h); };
        // A conic adds no bounds: two corners that are not drawn keep it in view.
        for (const double corner : {-3.5, 5.0})
            f.model->objects.Add(new SymScalarAppletGeometryPoint(Num(corner), Num(corner - 0.5)));
        f.pieces = true;
        f.bounded = false;
    }

    // The graph of x^2 / 2 - 1 over [-2.5, 2.5]; P on it at x = s.
    ShapeFigure Function() { return Made("function", &ShapeFigures::AddFunction); }
    void AddFunction(ShapeFigure& f, const char16_t* sName)
    {
        const SymScalar x = FigureVar(u"x", 0.0);
        const auto fx = [](const SymScalar& v) { return SymSubtract(SymMultiply(Num(0.5), SymMultiply(v, v)), Num(1)); };
        auto* graph = new SymScalarAppletGeometryFunction(CurvePoint(*f.model, x, fx(x)), x, -2.5, 2.5, 150);
        graph->lineRed = 200;
        Show(*f.model, graph);
        const SymScalar s = FigureVar(sName, 0.5);
        auto* p = DraggedPoint(*f.model, s, fx(s));
        Drag(f, s, p, graph);
        f.distance = [](XY h) { return std::fabs(h.y - (0.5 * h.x * h.x - 1)); };
        f.expectedAfterDrop = [](XY h) { return XY{h.x, 0.5 * h.x * h.x - 1}; };
    }

    // The segment from (ax, ay) to (bx, by); P on it at the fraction s.
    ShapeFigure Segment() { return Made("segment", &ShapeFigures::AddSegment); }
    void AddSegment(ShapeFigure& f, const char16_t* sName)
    {
        auto* a = new SymScalarAppletGeometryPoint(FigureVar(u"ax", -1.0), FigureVar(u"ay", -0.5));
        auto* b = new SymScalarAppletGeometryPoint(FigureVar(u"bx", 2.0), FigureVar(u"by", 1.5));
        a->size = b->size = SCReal(2.0);
        Show(*f.model, a);
        Show(*f.model, b);
        auto* segment = new AppletGeometryLineSegment;
        segment->start = a, segment->end = b;
        segment->lineGreen = 160;
        Show(*f.model, segment);
        const SymScalar s = FigureVar(sName, 0.3);
        auto* p = DraggedPoint(*f.model, SymAdd(a->x, SymMultiply(s, SymSubtract(b->x, a->x))),
                               SymAdd(a->y, SymMultiply(s, SymSubtract(b->y, a->y))));
        Drag(f, s, p, segment);
        const SampledShape shape{[](double t) { return XY{-1 + 3 * t, -0.5 + 2 * t}; }, 0, 1};
        f.distance = [shape](XY h) { return shape.Distance(h); };
        f.expectedAfterDrop = [shape](XY h) { return shape.Nearest(h); };
    }

    // The curve (2 cos u + 0.3 cos 3u, 1.2 sin u) over [0, 2 pi]; P on it at s.
    ShapeFigure Curve() { return Made("curve", &ShapeFigures::AddCurve); }
    void AddCurve(ShapeFigure& f, const char16_t* sName)
    {
        const auto x = [](const SymScalar& v) {
            return SymAdd(SymMultiply(Num(2), SymCos(v, false)),
                          SymMultiply(Num(0.3), SymCos(SymMultiply(Num(3), v), false)));
        };
        const auto y = [](const SymScalar& v) { return SymMultiply(Num(1.2), SymSin(v, false)); };
        const SymScalar u = FigureVar(u"u", 0.0);
        auto* curve = new SymScalarAppletGeometryParametricCurve(CurvePoint(*f.model, x(u), y(u)), u, 0.0, kTwoPi, 150);
        curve->lineRed = 200;
        Show(*f.model, curve);
        const SymScalar s = FigureVar(sName, 1.0);
        auto* p = DraggedPoint(*f.model, x(s), y(s));
        Drag(f, s, p, curve);
        const SampledShape shape{Evaluated(x(u), y(u), u), 0, kTwoPi};
        f.distance = [shape](XY h) { return shape.Distance(h); };
        f.expectedAfterDrop = [shape](XY h) { return shape.Nearest(h); };
    }

    // P = (a, b) on a free handle.
    ShapeFigure FreeHandle() { return Made("free handle", &ShapeFigures::AddFreeHandle); }
    void AddFreeHandle(ShapeFigure& f, const char16_t*)
    {
        const SymScalar a = FigureVar(u"a", 0.5), b = FigureVar(u"b", -0.5);
        auto* p = DraggedPoint(*f.model, a, b);
        p->source = engine.Point(a, b);
        auto* corner = new SymScalarAppletGeometryPoint(Num(-2), Num(-2));
        auto* other = new SymScalarAppletGeometryPoint(Num(2), Num(1.5));
        corner->size = other->size = SCReal(2.0);
        Show(*f.model, corner);
        Show(*f.model, other);
        f.model->inputs.Append(new DragHandleInputUIElement(SymVector(a, b), SCReal(3.0), p->source));
        f.pointX = Utf8Name(p->GetXName());
        f.pointY = Utf8Name(p->GetYName());
        f.distance = [](XY) { return 0.0; };
        f.expectedAfterDrop = [](XY h) { return h; };
    }

    // The arc of the circle about (cx, cy) through (cx + r, cy) from 0.3 to 2.2.
    ShapeFigure Arc() { return Made("arc", &ShapeFigures::AddArc); }
    void AddArc(ShapeFigure& f, const char16_t*)
    {
        SymGCircle* circle = engine.Circle(engine.Point(cx, cy), engine.Point(SymAdd(cx, r), cy));
        auto* arc = new SymScalarAppletGeometryArc(*engine.Arc(circle, Num(0.3), Num(2.2)), f.model->objects, 150);
        arc->lineRed = 200;
        f.model->drawingList.Append(arc);
        f.distance = [](XY h) {
            const double angle = std::atan2(h.y - 0.5, h.x - 1.0);
            const double outside = std::fmax(0.0, std::fmax(0.3 - angle, angle - 2.2));
            return std::fabs(std::hypot(h.x - 1.0, h.y - 0.5) - 2.0) + outside;
        };
    }

    // The trace of the point (cx + r cos t, cy + r sin t) for t from 0 to pi in 25 steps.
    ShapeFigure Trace() { return Made("trace", &ShapeFigures::AddTrace, u"t"); }
    void AddTrace(ShapeFigure& f, const char16_t* tName)
    {
        const SymScalar t = FigureVar(tName, 0.0);
        auto* p = new SymScalarAppletGeometryPoint(SymAdd(cx, SymMultiply(r, SymCos(t, false))),
                                                   SymAdd(cy, SymMultiply(r, SymSin(t, false))));
        p->lineRed = 255;
        p->size = SCReal(2.0);
        f.model->objects.Add(p);
        auto* trace = new AppletGeometryTrace(t, SCReal(0.0), SCReal(kTwoPi / 2), SCReal(25.0));
        trace->AddTracedObject(p);
        Show(*f.model, trace);
        f.distance = [](XY h) {
            return std::fabs(std::hypot(h.x - 1.0, h.y - 0.5) - 2.0) + std::fmax(0.0, 0.5 - h.y);
        };
        f.jsMethods = {"arc"};
        f.luaMethods = {"fillCircle"};
        f.bounded = false;
    }

    // Every kind in one model, each drag path with its own variable, with
    // an infinite line, both axes, a filled square and a polygon with a
    // curved side.
    ShapeFigure Everything()
    {
        ShapeFigure f{"everything"};
        AddCircle(f, u"s1");
        AddConic(f, u"s2");
        AddFunction(f, u"s3");
        AddSegment(f, u"s4");
        AddCurve(f, u"s5");
        AddFreeHandle(f, nullptr);
        AddArc(f, nullptr);
        AddTrace(f, u"t");
        AddLinesAndPolygons(*f.model);
        return f;
    }
    void AddLinesAndPolygons(AppletModel& model)
    {
        auto* line = new SymScalarAppletGeometryInfiniteLine(Num(1), Num(-1), SymSubtract(Num(-3), cx));
        line->lineBlue = 200;
        Show(model, line);
        for (int index : {0, 1}) {
            auto* axis = new AppletGeometryAxis;
            axis->axisIndex = index;
            axis->showLabels = index == 0;
            Show(model, axis);
        }
        auto* square = new AppletGeometryPolygon;
        for (const XY& corner : {XY{-2, -2}, XY{-1, -2}, XY{-1, -1}, XY{-2, -1}}) {
            auto* p = new SymScalarAppletGeometryPoint(SymAdd(cx, Num(corner.x)), Num(corner.y));
            model.objects.Add(p);
            square->AddVertex(p);
        }
        square->fillStyle = 100;
        square->fillRed = 255, square->fillGreen = 200, square->fillTransparency = 50;
        Show(model, square);
        SymGCircle* circle = engine.Circle(engine.Point(cx, cy), engine.Point(SymAdd(cx, r), cy));
        auto* sector = new AppletGeometryPolygon;
        sector->AddArcSide(model.objects, *engine.Arc(circle, Num(-1.2), Num(-0.2)), true);
        auto* centre = new SymScalarAppletGeometryPoint(cx, cy);
        model.objects.Add(centre);
        sector->AddVertex(centre);
        sector->fillStyle = 100;
        sector->fillBlue = 255, sector->fillTransparency = 70;
        Show(model, sector);
    }

    // What must not break a program: a polygon without pieces, a trace
    // without objects, a trace of a negative step count, a filled circle
    // whose radius r - 3 is negative when the program runs, and a point
    // dragged along a point path that has no second point.
    ShapeFigure BadInput()
    {
        ShapeFigure f{"bad input"};
        AppletModel& model = *f.model;
        Show(model, new AppletGeometryPolygon);
        Show(model, new AppletGeometryTrace(FigureVar(u"t", 0.0), SCReal(0.0), SCReal(1.0), SCReal(10.0)));
        auto* traced = new SymScalarAppletGeometryPoint(FigureVar(u"t", 0.0), Num(1));
        model.objects.Add(traced);
        auto* backwards = new AppletGeometryTrace(FigureVar(u"t", 0.0), SCReal(0.0), SCReal(1.0), SCReal(-5.0));
        backwards->AddTracedObject(traced);
        Show(model, backwards);
        auto* shrunk = new SymScalarAppletGeometryCircle(cx, cy, SymSubtract(r, Num(3)));
        shrunk->fillStyle = 100;
        Show(model, shrunk);
        auto* a = new SymScalarAppletGeometryPoint(Num(-1), Num(-1));
        Show(model, a);
        const SymScalar s = FigureVar(u"s", 0.25);
        auto* p = DraggedPoint(model, SymAdd(Num(-1), SymMultiply(s, Num(3))), SymAdd(Num(-1), SymMultiply(s, Num(2))));
        Drag(f, s, p, a, nullptr);
        // The handle stays: the point keeps its place.
        f.distance = [](XY) { return 0.0; };
        f.expectedAfterDrop = [](XY) { return XY{-1 + 0.25 * 3, -1 + 0.25 * 2}; };
        return f;
    }

    using Builder = void (ShapeFigures::*)(ShapeFigure&, const char16_t*);
    ShapeFigure Made(const char* name, Builder add, const char16_t* parameter = u"s")
    {
        ShapeFigure f{name};
        (this->*add)(f, parameter);
        return f;
    }
};
