// What tests of results in the user's variables share: a figure whose sizes
// are named variables, and an expression's value at values given by name.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/facade/FigureEngine.h"

// The outer common tangent T1 T2 of circles of radii r and s whose centres
// are d apart (drawn at r = 2, s = 1, d = 5), solved: its length is
// sqrt(d^2 - (r - s)^2), and its construction takes roots of radicands of
// unknown sign.
struct CommonTangentFigure {
    SCGObject T1, T2;
    explicit CommonTangentFigure(FigureEngine& f)
    {
        bool ok = false;
        auto var = [](const char16_t* name, double value) {
            return SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(value));
        };
        const SCGObject O1 = f.AddPoint(0.0, 0.0), O2 = f.AddPoint(5.0, 0.2);
        const SCGObject c1 = f.AddCircle(O1, f.AddPoint(2.0, 0.0)), c2 = f.AddCircle(O2, f.AddPoint(6.0, 0.2));
        f.AddRadius(c1, var(u"r", 2.0), ok);
        f.AddRadius(c2, var(u"s", 1.0), ok);
        f.AddDistance(O1, O2, var(u"d", 5.0), ok);
        T1 = f.AddPoint(-0.4, 1.96);
        T2 = f.AddPoint(4.8, 1.2);
        const SCGObject tangent = f.AddSegment(T1, T2);
        f.AddIncidence(T1, c1, ok);
        f.AddIncidence(T2, c2, ok);
        f.AddTangency(tangent, c1, ok);
        f.AddTangency(tangent, c2, ok);
        solved = f.ResolveConstraints() == 0;
    }
    bool solved = false;
};

// The expression at the values of its variables, by name; NaN when one of
// them has no value or the expression has none there.
inline double ValueAtNames(const SymScalar& x, const std::map<std::u16string, double>& values)
{
    SymScalarList found;
    x.CollectVariablesDeep(found, false);
    std::vector<SymScalar> variables;
    std::vector<SCReal> at;
    for (const SymScalar* v : found) {
        const auto it = values.find(v->ToLinearText());
        if (it == values.end())
            return std::nan("");
        variables.push_back(*v);
        at.push_back(SCReal(it->second));
    }
    const SCReal value = x.EvaluateAtMany(variables.data(), at.data(), static_cast<int>(variables.size()));
    return value.kind == SCReal::Finite ? value.value : std::nan("");
}
