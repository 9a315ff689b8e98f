// What the symbolic geometric values ask of the symbolic constructions: the
// variable manager that makes intermediate variables, and the solving
// context with its line intersection, projection and polynomial-system
// solver. The constructions implement these; the values only call them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalar.h"

class SymLine;

// Names and creates the symbolic variables of a figure.
//
// Ownership: lent to the values that call it; they never delete it.
//
// One class serves the symbolic values, the planner (which resets it before
// each evaluation) and the angle engine (which draws angle parameters from
// it); the defaults let a planner run without a figure's manager.
class SymbolicVariableManager {
public:
    virtual ~SymbolicVariableManager() = default;

    // Clears what the last evaluation made; the planner calls it first.
    virtual void Reset() {}

    // The expression itself when it is the number 0 or 1; otherwise a new
    // scalar holding a fresh intermediate variable defined by the expression
    // (cached value the expression's), the integer passed on to it. The
    // default makes no intermediate and gives the expression back.
    virtual SymScalar MakeIntermediate(const SymScalar& expression, std::int32_t flag)
    {
        (void)flag;
        return expression;
    }

    // A fresh angle parameter whose cached value is the given angle. Each
    // call names a new variable, so that no two parameters ever cancel.
    virtual SymScalar NewAngleParameter(SCReal angle)
    {
        const std::string text = "alpha_" + std::to_string(++angleParametersMade_);
        return SymScalar::ConstructVariableText(std::u16string(text.begin(), text.end()), angle);
    }

private:
    int angleParametersMade_ = 0;
};

// Modes of the polynomial-system solver.
struct SolverMode {
    enum Value : int {
        // A conic and a line. The input holds the nine cells of the conic's
        // symmetric matrix row by row, then a, b and k of the line
        // a x + b y = k; the solutions are (x, y) pairs, x1 y1 x2 y2.
        ConicAndLine = 2,
    };
};

// The solving context of one symbolic construction; the values that came
// from it keep a pointer to it (not owned).
class SolvingContext {
public:
    virtual ~SolvingContext() = default;

    // May be null.
    virtual SymbolicVariableManager* GetVariableManager() = 0;
    // The meeting point of the two lines.
    virtual SymPoint IntersectLines(const SymLine& first, const SymLine& second) = 0;
    // The foot of the perpendicular from the point to the line.
    virtual SymPoint ProjectPointOnLine(const SymPoint& point, const SymLine& line) = 0;
    // Solves the system the mode describes. Returns the number of
    // solutions and fills solutions with their coordinates; status 0 means
    // the solver could answer.
    virtual int SolvePolynomialSystem(const std::vector<SymScalar>& input, int mode, std::int32_t& status,
                                      std::vector<SymScalar>& solutions) = 0;
};
