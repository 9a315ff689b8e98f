#pragma once
// Small mechanisms built through the real facade for the mechanics tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/mechanics/MechanicsSystem.h"

inline double Value(SymScalar s)
{
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

inline bool Near(double a, double b, double rel)
{
    return std::isfinite(a) && std::fabs(a - b) <= rel * std::fmax(1.0, std::fabs(b));
}

// A crank of length L from a pivot A held at the origin by its coordinates
// (the edge pivot) to B, at direction
// angle theta; both values are the user's variables "a" and "θ".
struct Crank {
    // With numbers set, the length and the angle are plain numbers instead
    // (the mechanics then stand placeholders and laws in time in for them).
    explicit Crank(double length, double angle, bool numbers = false)
    {
        bool ok = false;
        A = f.AddPoint(0.0, 0.0);
        pivot = f.AddCoordinates(A, Num(0.0), Num(0.0), ok);
        EXPECT_TRUE(ok);
        B = f.AddPoint(length * std::cos(angle) * 1.01, length * std::sin(angle) * 0.99);
        arm = f.AddSegment(A, B);
        distance = f.AddDistance(A, B, numbers ? Num(length) : NamedVariable(SCName::ConstructText(u"a"), length), ok);
        EXPECT_TRUE(ok);
        direction =
            f.AddDirection(arm, numbers ? Num(angle) : NamedVariable(SCName::ConstructText(u"\u03b8"), angle), ok);
        EXPECT_TRUE(ok);
        if (!numbers)
            SetUserValues(f, {{u"a", length}, {u"\u03b8", angle}});
        EXPECT_EQ(f.ResolveConstraints(), 0);
    }
    FigureEngine f;
    SCGObject A, B, arm, distance, direction, pivot;
};

// Every constraint value and every placed position of the figure, to be
// compared bit for bit.
struct FigureState {
    explicit FigureState(const FigureEngine& f)
    {
        for (const SCGObject& o : f.objects.Items()) {
            if (!o->IsActive())
                continue;
            if (o->IsEdge()) {
                if (const auto* q = dynamic_cast<const QuantitativeSymEdge*>(o.Get())) {
                    values.push_back(Utf8(q->ValueExpression().ToLinearText()));
                    numbers.push_back(q->ValueExpression().GetValue().value);
                }
            } else if (o->GetTypeId() == GType::Point) {
                const s_point p = o->as_point();
                numbers.push_back(p.x.value);
                numbers.push_back(p.y.value);
            }
        }
    }
    bool operator==(const FigureState& other) const
    {
        if (values != other.values || numbers.size() != other.numbers.size())
            return false;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (std::memcmp(&numbers[i], &other.numbers[i], sizeof(double)) != 0)
                return false;
        return true;
    }
    std::vector<std::string> values;
    std::vector<double> numbers;
};

// The state of the figure once solved: adding mechanics members registers
// their parameters anew, which the next solve takes up.
inline FigureState SolvedState(FigureEngine& f)
{
    EXPECT_EQ(f.ResolveConstraints(), 0);
    return FigureState(f);
}
