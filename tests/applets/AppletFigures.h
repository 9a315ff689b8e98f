// Hand-built applet models for the writer tests: points whose coordinates
// are expressions in free variables and intermediate variables, with the
// engine's own numeric value of every coordinate as the oracle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "applets/AppletGeometryPoint.h"
#include "applets/AppletModel.h"
#include "applets/SliderInputScalarUIElement.h"
#include "applets/TextInputUIElements.h"
#include "applets/TextOutputUIElements.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/parser/AlgebraParser.h"

inline SymScalar AppletVar(const char16_t* name, double value)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

// One coordinate the programs must compute: the program variable and the
// value the engine gives its expression.
struct ExpectedCoordinate {
    std::string name;
    double value;
};

// P = (a, a^2) in blue and Q = (cos w, sin w) with the intermediate
// variable w = 2 t in red, both drawn; a = 0.7, t = 0.4.
struct ParabolaAndCircleFigure {
    SymScalar a = AppletVar(u"a", 0.7);
    SymScalar t = AppletVar(u"t", 0.4);
    SymScalar w = SymScalar(new RVIntermediateVariable(u"w", SymMultiply(SymScalar::ConstructInt(2), t)));
    std::unique_ptr<AppletModel> model;
    AppletGeometryPoint* p = nullptr;
    AppletGeometryPoint* q = nullptr;
    std::vector<ExpectedCoordinate> expected;

    explicit ParabolaAndCircleFigure(std::unique_ptr<AppletModel> made = std::make_unique<AppletModel>())
        : model(std::move(made))
    {
        const SymScalar px = a, py = SymMultiply(a, a), qx = SymCos(w, false), qy = SymSin(w, false);
        p = new SymScalarAppletGeometryPoint(px, py);
        p->lineBlue = 255;
        p->size = SCReal(4.0);
        q = new SymScalarAppletGeometryPoint(qx, qy);
        q->lineRed = 255;
        q->size = SCReal(4.0);
        model->objects.Add(p);
        model->objects.Add(q);
        model->drawingList.Append(p);
        model->drawingList.Append(q);
        model->width = 400;
        model->height = 300;
        expected = {{"JGOB0X", px.GetValue().value},
                    {"JGOB0Y", py.GetValue().value},
                    {"JGOB1X", qx.GetValue().value},
                    {"JGOB1Y", qy.GetValue().value}};
    }
};

// The document function named f whose definition is the text in x, read
// by the program's own parser.
inline SymFunction FunctionOfX(const std::u16string& text)
{
    AlgebraParser parser;
    const SymScalar body = parser.Parse(text, false).AsSymScalar();
    return SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"),
                                              SymFunctionBody::ConstructParts(body, AppletVar(u"x", 0)), true);
}

// The controls' figure: a slider a from 0 to 10, a text box b, a function
// box f (in the script targets), the points (a, b) in blue, (1, f(a)) in
// red and (a cos b, a sin b) in green, the outputs d = a + b and the
// vector (a, g) with g = f(a). Built at the given inputs, so that a second
// figure at other inputs is the oracle of what the programs compute there.
struct ControlsFigure {
    SymScalar a, b;
    SymFunction f;
    SymScalar d, g;
    std::unique_ptr<AppletModel> model = std::make_unique<AppletModel>();
    SliderInputScalarUIElement* slider = nullptr;
    std::vector<ExpectedCoordinate> expected;

    ControlsFigure(double aValue, double bValue, const std::u16string& fText, bool functionBox,
                   std::int32_t style = 1, std::int32_t duration = 4)
        : a(AppletVar(u"a", aValue)), b(AppletVar(u"b", bValue)), f(FunctionOfX(fText))
    {
        const SymScalar fa = FunctionApplication::Construct(f, a);
        d = SymScalar(new RVIntermediateVariable(u"d", SymAdd(a, b)));
        g = SymScalar(new RVIntermediateVariable(u"g", fa));
        const SymScalar xs[] = {a, SymScalar::ConstructInt(1), SymMultiply(a, SymCos(b, false))};
        const SymScalar ys[] = {b, fa, SymMultiply(a, SymSin(b, false))};
        const int colours[][3] = {{0, 0, 255}, {255, 0, 0}, {0, 160, 0}};
        for (int i = 0; i < 3; ++i) {
            auto* p = new SymScalarAppletGeometryPoint(xs[i], ys[i]);
            p->lineRed = colours[i][0];
            p->lineGreen = colours[i][1];
            p->lineBlue = colours[i][2];
            p->size = SCReal(4.0);
            model->objects.Add(p);
            model->drawingList.Append(p);
            const std::string id = "JGOB" + std::to_string(i);
            expected.push_back({id + "X", xs[i].GetValue().value});
            expected.push_back({id + "Y", ys[i].GetValue().value});
        }
        expected.push_back({"d", d.GetValue().value});
        expected.push_back({"g", g.GetValue().value});
        slider = new SliderInputScalarUIElement(a, SCReal(0.0), SCReal(10.0), SCReal(aValue), style, duration, 5);
        model->inputs.Append(slider);
        auto* box = new TextInputScalarUIElement(b, SCReal(bValue), 5);
        model->inputs.Append(box);
        if (functionBox) {
            auto* function = new FunctionTextInputScalarUIElement(FunctionApplication::Construct(f, AppletVar(u"x", 0)),
                                                                  false, 5);
            function->label = u"f(x) =";
            model->inputs.Append(function);
        }
        auto* sum = new TextOutputScalarUIElement(d, 5);
        sum->label = u"a + b";
        model->outputs.Append(sum);
        auto* pair = new TextOutputVectorUIElement(SymVector(a, g), 5);
        pair->label = u"(a, f(a))";
        model->outputs.Append(pair);
        model->width = 400;
        model->height = 300;
    }
};

// Zero tests as the engine makes them (a line through two points that may
// stand vertical, the roots of a quadratic whose leading coefficient may
// vanish), each inside a sum or product: A = (2, 0) and B = (a, 1); the
// point of AB at height 1/2 shifted by 1, P = (1 + IfZero(a - 2, 2, 2 +
// (a - 2)/2), 2 IfZero(a - 2, 3, 1/(a - 2))); the root of (a - 5) s^2 + 2 s
// - (a - 5) = 0, Q = (a IfZero(a - 5, 0, (-2 + sqrt(4 + 4 (a - 5)^2))/(2
// (a - 5))), 3 + IfZero(a - 5, 0, 1)). A slider a from 0 to 10 drives them;
// a = 2 and a = 5 turn the figure over. Built at the given a, so that a
// second figure at another a is the oracle there.
struct ZeroTestFigure {
    SymScalar a;
    std::unique_ptr<AppletModel> model = std::make_unique<AppletModel>();
    std::vector<ExpectedCoordinate> expected;

    explicit ZeroTestFigure(double aValue) : a(AppletVar(u"a", aValue))
    {
        const auto i = [](int n) { return SymScalar::ConstructInt(n); };
        const auto ifZero = [](const SymScalar& c, const SymScalar& z, const SymScalar& o) {
            return SymScalar(new IfZeroRValue(c, z, o));
        };
        const auto sum = [](std::vector<SymScalar> terms) { return SymScalar(new SumRValue(std::move(terms))); };
        const auto product = [](std::vector<SymScalar> factors) {
            return SymScalar(new ProductRValue(std::move(factors)));
        };
        const SymScalar dx = sum({a, i(-2)});
        const SymScalar px = sum({i(1), ifZero(dx, i(2), sum({i(2), SymDivide(dx, i(2))}))});
        const SymScalar py = product({i(2), ifZero(dx, i(3), SymReciprocal(dx))});
        const SymScalar lead = sum({a, i(-5)});
        const SymScalar root =
            SymDivide(sum({i(-2), SymSqrt(sum({i(4), product({i(4), SymPower(lead, i(2))})}))}), product({i(2), lead}));
        const SymScalar qx = product({a, ifZero(lead, i(0), root)});
        const SymScalar qy = sum({i(3), ifZero(lead, i(0), i(1))});
        const SymScalar xs[] = {px, qx};
        const SymScalar ys[] = {py, qy};
        for (int k = 0; k < 2; ++k) {
            auto* p = new SymScalarAppletGeometryPoint(xs[k], ys[k]);
            p->lineBlue = 255;
            p->size = SCReal(4.0);
            model->objects.Add(p);
            model->drawingList.Append(p);
            const std::string id = "JGOB" + std::to_string(k);
            expected.push_back({id + "X", xs[k].GetValue().value});
            expected.push_back({id + "Y", ys[k].GetValue().value});
        }
        model->inputs.Append(new SliderInputScalarUIElement(a, SCReal(0.0), SCReal(10.0), SCReal(aValue), 1, 4, 5));
        model->width = 400;
        model->height = 300;
    }
};
