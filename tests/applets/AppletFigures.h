// Hand-built applet models for the writer tests: points whose coordinates
// are expressions in free variables and intermediate variables, with the
// engine's own numeric value of every coordinate as the oracle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "applets/AppletGeometryPoint.h"
#include "applets/AppletModel.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/RVVariable.h"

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
