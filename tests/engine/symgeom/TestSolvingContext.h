// A small solving context for the tests: intermediate variables named
// "t1", "t2", ...; lines met by Cramer's rule; the conic-and-line system
// solved along the line by the quadratic formula, its branches chosen by the
// cached values.
#pragma once

#include <cmath>
#include <string>

#include "engine/symgeom/SolvingContext.h"
#include "engine/symgeom/SymLine.h"
#include "symbolic/nodes/RVVariable.h"

class TestVariableManager : public SymbolicVariableManager {
public:
    SymScalar MakeIntermediate(const SymScalar& expression, std::int32_t flag) override
    {
        if (expression.IsZero() || expression.IsOne())
            return expression;
        ++made;
        const std::u16string name = u"t" + std::u16string(1, static_cast<char16_t>(u'0' + made % 10));
        const SymScalar variable = SymScalar::ConstructVariableText(name, expression.GetValue());
        return SymScalar(new RVIntermediateVariable(variable, expression, flag), expression.GetValue());
    }

    int made = 0;
};

class TestSolvingContext : public SolvingContext {
public:
    SymbolicVariableManager* GetVariableManager() override { return &manager; }

    // a1 x + b1 y = -c1, a2 x + b2 y = -c2
    SymPoint IntersectLines(const SymLine& first, const SymLine& second) override
    {
        const SymScalar a1 = first.GetNormalX(), b1 = first.GetNormalY(), c1 = first.GetOffset();
        const SymScalar a2 = second.GetNormalX(), b2 = second.GetNormalY(), c2 = second.GetOffset();
        const SymScalar det = SymSubtract(SymMultiply(a1, b2), SymMultiply(a2, b1));
        return SymPoint(SymDivide(SymSubtract(SymMultiply(b1, c2), SymMultiply(b2, c1)), det),
                        SymDivide(SymSubtract(SymMultiply(a2, c1), SymMultiply(a1, c2)), det));
    }

    // p - ((n . p + c) / (n . n)) n
    SymPoint ProjectPointOnLine(const SymPoint& point, const SymLine& line) override
    {
        const SymVector n = line.GetNormal();
        const SymScalar k = SymDivide(SymAdd(SymVector::Dot(n, point), line.GetOffset()), SymVector::Dot(n, n));
        return SymPoint(SymVector::Difference(point, ScalarTimesVector(k, n)));
    }

    // Along the line: P(s) = P0 + s D with P0 = k (a, b) / (a^2 + b^2),
    // D = (-b, a); the conic gives A s^2 + B s + C = 0.
    int SolvePolynomialSystem(const std::vector<SymScalar>& input, int mode, std::int32_t& status,
                              std::vector<SymScalar>& solutions) override
    {
        ++calls;
        lastMode = mode;
        if (mode != SolverMode::ConicAndLine || input.size() != 12) {
            status = 1;
            return 0;
        }
        const SymScalar& a = input[9];
        const SymScalar& b = input[10];
        const SymScalar& k = input[11];
        const SymScalar nn = SymAdd(SymMultiply(a, a), SymMultiply(b, b));
        if (nn.GetValue().value < 1e-24) {
            status = 1;
            return 0;
        }
        const SymScalar h0[3] = {SymDivide(SymMultiply(k, a), nn), SymDivide(SymMultiply(k, b), nn),
                                 SymScalar::ConstructInt(1)};
        const SymScalar h1[3] = {SymNegate(b), a, SymScalar::ConstructInt(0)};
        const auto form = [&input](const SymScalar* u, const SymScalar* v) {
            SymScalar sum = SymScalar::ConstructInt(0);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    sum.AddAssign(SymMultiply(SymMultiply(u[i], input[static_cast<std::size_t>(3 * i + j)]), v[j]));
            return sum;
        };
        const SymScalar qa = form(h1, h1);
        const SymScalar qb = SymAdd(form(h0, h1), form(h1, h0));
        const SymScalar qc = form(h0, h0);
        const auto point = [&](const SymScalar& s) {
            solutions.push_back(SymAdd(h0[0], SymMultiply(s, h1[0])));
            solutions.push_back(SymAdd(h0[1], SymMultiply(s, h1[1])));
        };
        status = 0;
        if (std::abs(qa.GetValue().value) < 1e-12) {
            if (std::abs(qb.GetValue().value) < 1e-12)
                return 0;
            point(SymDivide(SymNegate(qc), qb));
            return 1;
        }
        const SymScalar disc =
            SymSubtract(SymMultiply(qb, qb), SymMultiply(SymMultiply(SymScalar::ConstructInt(4), qa), qc));
        if (disc.GetValue().value < -1e-12)
            return 0;
        const SymScalar twoA = SymMultiply(SymScalar::ConstructInt(2), qa);
        if (std::abs(disc.GetValue().value) <= 1e-12) {
            point(SymDivide(SymNegate(qb), twoA));
            return 1;
        }
        const SymScalar root = SymSqrt(disc);
        point(SymDivide(SymAdd(SymNegate(qb), root), twoA));
        point(SymDivide(SymSubtract(SymNegate(qb), root), twoA));
        return 2;
    }

    TestVariableManager manager;
    int calls = 0;
    int lastMode = -1;
};
