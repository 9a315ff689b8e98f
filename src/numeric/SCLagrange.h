#pragma once

// Polynomial interpolation through a set of nodes, evaluated by Neville's
// scheme. The numeric derivative extrapolates sequences of chord gradients
// to a zero chord with it.

#include <span>
#include <vector>

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

// A function given by nodes and values (copies owned by the object).
// Abstract: Evaluate keeps the identity of SCFunction.
class SCInterpolatingFunction : public SCFunction {
public:
    // Takes the first min(xs.size(), ys.size()) pairs.
    SCInterpolatingFunction(std::span<const SCReal> xs, std::span<const SCReal> ys);

    int Count() const { return static_cast<int>(xs.size()); }

protected:
    std::vector<SCReal> xs;
    std::vector<SCReal> ys;
};

class SCLagrange : public SCInterpolatingFunction {
public:
    SCLagrange(std::span<const SCReal> xs, std::span<const SCReal> ys);

    // Value at x of the polynomial through the nodes; through one node, that
    // node's value everywhere. No nodes: indeterminate. Nodes must be
    // distinct: equal nodes give a non-finite value.
    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

    // The last correction Neville's scheme added in the latest Evaluate: an
    // estimate of the error of the result (0 before any evaluation).
    SCReal GetErrorEstimate() const { return errorEstimate; }

    // Index of the node nearest to x (the first on ties; 0 below two nodes).
    int NearestNode(SCReal x) const;

protected:
    // U[i] = D[i] = ys[i] for i < n.
    virtual void InitTables(std::span<SCReal> U, std::span<SCReal> D, int n) const;
    // One update of Neville's two tables for column m, row i.
    virtual void NevilleStep(std::span<SCReal> U, std::span<SCReal> D, SCReal x, int i,
                             int m) const;

private:
    SCReal errorEstimate;
    // Scratch tables kept between evaluations so repeated use allocates once.
    std::vector<SCReal> upper;
    std::vector<SCReal> lower;
};
