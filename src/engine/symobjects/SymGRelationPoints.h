#pragma once
// The relation vertices of midpoints, proportional points, perpendicular
// bisectors and angle bisectors with a symbolic context: when the planner
// reaches one with two of its three objects placed, it supplies the exact
// step that computes the third. The bisectors make their line object, with
// the numeric bisector as provisional exact value, when attached.
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

class SolvingContext;

class SymGMidpoint : public gmidpoint, public SymGeomObj {
public:
    SymGMidpoint(SolvingContext* context, gobject* first, gobject* second, gobject* midpoint);
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    SolvingContext* GetContext() const { return context_; }

private:
    SolvingContext* context_;
};

// The point (1 - t) A + t B; t is 0 at A and 1 at B.
class SymGProportionalpoint : public QuantitativeValueOf<gproportionalpoint>, public SymGeomObj {
public:
    SymGProportionalpoint(SolvingContext* context, gobject* a, gobject* b, gobject* p, const SymScalar& proportion,
                          SCReal numericProportion);
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    SolvingContext* GetContext() const { return context_; }
    // The exact proportion's cached value and the numeric proportion.
    void SetNumericValue(SCReal v) override;
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }
    // The proportion the current positions of A, B and P realise: the
    // parameter of P's projection onto AB, 0 when A and B nearly coincide.
    // Binding a variable hands it this measure, as every value edge does:
    // a fresh variable (value 0) starts at the share the figure shows,
    // rather than pinning P to A or leaving B without a place.
    SCReal MeasureValue() const override;

private:
    SolvingContext* context_;
};

class SymGPerpendicularBisector : public gperpendicular_bisector, public SymGeomObj {
public:
    // line may be null: attaching makes it.
    SymGPerpendicularBisector(SolvingContext* context, gobject* first, gobject* second, gobject* line);
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    SolvingContext* GetContext() const { return context_; }

protected:
    void MakeMissingParts(constraint_engine& engine) override;

private:
    SolvingContext* context_;
};

class SymGAngleBisector : public gangle_bisector, public SymGeomObj {
public:
    // line may be null: attaching makes it. A side of -1 takes that line
    // with its normal reversed.
    SymGAngleBisector(SolvingContext* context, gobject* first, gobject* second, gobject* line, int firstSide,
                      int secondSide);
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    SolvingContext* GetContext() const { return context_; }

protected:
    void MakeMissingParts(constraint_engine& engine) override;

private:
    SolvingContext* context_;
};
