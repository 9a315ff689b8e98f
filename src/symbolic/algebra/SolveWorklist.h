// The exact solver behind solve(equation, x): splits the equation into
// factors, solves each factor that is a polynomial of degree 1 or 2 (after
// reducing powers by their common divisor) in one sub-expression of x,
// inverts elementary functions to reach x, and keeps the candidate whose
// value is the root the node shows.
#pragma once

#include <array>

#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"

// A work list for one solve: seven lists, each worked as a stack (items are
// appended and taken from the end).
//
// Input domain: any equation (or expression meant to be zero) and a
// variable. Only principal values are produced (sin x = 1/2 gives
// arcsin(1/2) alone) and factors of degree 3 or more are set aside, so the
// candidates need not include the root the figure shows: ChooseSolution
// therefore accepts a candidate only when its value is that root.
//
// Failure: AlgebraException and AlgebraCancel::Exception pass out of Run.
// Lives on the caller's stack for one solve; one thread.
class SolveWorklist {
public:
    enum ListId : int {
        kToNormalise = 0,   // equations or expressions
        kToSolve = 1,       // factors to solve as polynomials
        kToFactor = 2,      // expressions to factor
        kToInvert = 3,      // equations f(u) = b
        kManyAtoms = 4,     // factors in more than one sub-expression of x
        kCandidates = 5,    // candidate solutions
        kNoRoots = 6,       // factors whose polynomial has no supported roots
        kListCount = 7,
    };

    // Steps Run takes at most (each one handles one item); the lists shrink
    // or move towards the candidates, so real equations stay far below it.
    static constexpr int kMaxSteps = 2000;

    SolveWorklist(const SymScalar& equation, const SymScalar& variable);

    // Works the lists until a whole pass finds them empty (or kMaxSteps).
    void Run();
    // The candidate whose value is the root of the equation that the numeric
    // solve finds from lastRoot (refined to full precision), accepted only
    // within 1e-6 * max(1, |root|); candidates without a finite value are
    // skipped. None accepted: a new solve node of the equation that keeps
    // lastRoot. signCode is the solve node's (3 searches [0, pi] only).
    SymScalar ChooseSolution(SCReal lastRoot, int signCode = 0) const;

    void NormaliseEquation(const SymScalar& item);
    void FactorExpression(const SymScalar& item);
    void SolveAsPolynomial(const SymScalar& item);
    void InvertFunction(const SymScalar& item);
    // A product gives its factors, a power its base, anything else itself.
    void PushFactors(const SymScalar& x, int list);

    const SymScalarList& GetList(int list) const { return lists_[list]; }

private:
    // Handles one item of the list with the step; false when it was empty.
    template <class Step>
    bool Drain(int list, Step step, int& steps);

    std::array<SymScalarList, kListCount> lists_;
    SymScalar variable_;
    SymScalar equation_;
};

// The root of the equation (an expression meant to be zero, or an equation)
// in x that a solve node starting from lastRoot finds, refined by bisection
// to full precision where the sign changes; indeterminate when none is found.
SCReal NumericSolveRoot(const SymScalar& equation, const SymScalar& variable, SCReal lastRoot, int signCode);
