/*
 * Declares edges that hold a whole shape as their value, in a numeric layer and a symbolic layer
 * built on it through VectorEdgeOf. The symbolic classes add exact expressions and indexed access
 * to the components, while the inherited numeric member stays the value that as_vector, as_line
 * and as_circle return. Code that changes an expression therefore has to bring the numeric member
 * up to date before a step runs. The construction classes at the end each join one such edge to
 * one target vertex.
 */
#pragma once
// Edges whose value has several components: a point's coordinates, the
// vector between two objects, a line's or circle's implicit equation; their
// symbolic forms, and the steps that copy the fixed shape into the vertex.
#include "engine/graph/Construction.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"

namespace GType {
constexpr int VectorDifference = 69;
}

// Fixes a point to a numeric position. The edge has one end, so its second end is null and code
// walking across it must allow for that.
class gcoordinates : public edge {
public:
    gcoordinates(gobject* point, const s_vector& v);
    int GetTypeId() const override { return GType::Coordinates; }
    int GetKindCode() const override { return GKind::Coordinates; }
    bool IsDefined() const override { return end1 && end1->IsDefined(); }
    bool IsSatisfied(SCReal tol) const override;
    s_vector as_vector() const override { return coordinates; }
    // The second argument is ignored because there is no second end; the new edge takes over the
    // present coordinates.
    SCGObject NewLike(gobject* a, gobject*) const override { return SCGObject(new gcoordinates(a, coordinates)); }
    // Plain numbers are constants, so the numeric edge answers true; SymCoordinates overrides this
    // by inspecting its expressions.
    virtual bool HasFixedComponent() const { return true; }
    virtual bool AllComponentsFixed() const { return true; }
    virtual void SetNumericCoordinates(SCReal x, SCReal y) { coordinates = s_vector(x, y); }
    s_vector coordinates;
};

// Holds the wanted value of end2 minus end1, so the order of the two ends is part of its meaning.
class gvector_difference : public edge {
public:
    gvector_difference(gobject* a, gobject* b, const s_vector& v);
    int GetTypeId() const override { return GType::VectorDifference; }
    int GetKindCode() const override { return GKind::VectorDifference; }
    // Answers from the flag alone, unlike the one-ended edges here, which ask their vertex.
    bool IsDefined() const override { return defined_flag; }
    bool IsSatisfied(SCReal tol) const override;
    s_vector as_vector() const override { return vector; }
    SCGObject NewLike(gobject* a, gobject* b) const override
    {
        return SCGObject(new gvector_difference(a, b, vector));
    }
    s_vector Measure() const;
    s_vector vector;
    bool defined_flag = true;
};

// Fixes a line up to the sign of its equation: IsSatisfied accepts the negated coefficients too.
class gline_equation : public edge {
public:
    gline_equation(gobject* line, const s_line& l);
    int GetTypeId() const override { return GType::LineEquation; }
    int GetKindCode() const override { return GKind::Equation; }
    bool IsDefined() const override { return end1 && end1->IsDefined(); }
    bool IsSatisfied(SCReal tol) const override;
    s_line as_line() const override { return line; }
    SCGObject NewLike(gobject* a, gobject*) const override { return SCGObject(new gline_equation(a, line)); }
    virtual bool HasFixedComponent() const { return true; }
    virtual bool IsAxis() const { return false; }
    // Not necessarily normalised, since the constructor stores it as given; IsSatisfied normalises
    // a copy before comparing.
    s_line line;
};

// Fixes centre and radius, which are three equations and so the whole circle.
class gcircle_equation : public edge {
public:
    gcircle_equation(gobject* circle, const s_circle& c);
    int GetTypeId() const override { return GType::CircleEquation; }
    int GetKindCode() const override { return GKind::Equation; }
    bool IsDefined() const override { return end1 && end1->IsDefined(); }
    bool IsSatisfied(SCReal tol) const override;
    s_circle as_circle() const override { return circle; }
    SCGObject NewLike(gobject* a, gobject*) const override { return SCGObject(new gcircle_equation(a, circle)); }
    virtual bool HasFixedComponent() const { return true; }
    s_circle circle;
};

// Keeps the position twice, as expressions in value and as numbers in coordinates.
// ApplySymbolicValue carries expressions to numbers; SetNumericCoordinates writes the numbers to
// both.
class SymCoordinates : public VectorEdgeOf<gcoordinates> {
public:
    SymCoordinates(gobject* point, const SymVector& v);
    // Index 1 is y and every other index falls back to x, so the caller must keep i to 0 or 1.
    SymScalar GetComponent(int i) const override { return i == 1 ? value.GetY() : value.GetX(); }
    void SetComponent(int i, const SymScalar& e) override;
    // Needs two entries and goes through the virtual setter, so an override of
    // SetNumericCoordinates also takes effect here.
    void SetNumericComponents(const std::vector<SCReal>& a) override { SetNumericCoordinates(a[0], a[1]); }
    SCReal MeasureComponent(int i) const override;
    bool HasFixedComponent() const override;
    bool AllComponentsFixed() const override;
    void SetNumericCoordinates(SCReal x, SCReal y) override;
    void ApplySymbolicValue() override { coordinates = value.ToNumericVector(); }
    SymVector value;
};

// The symbolic counterpart of a vector between two objects; vector is the numeric image of value
// and has to be refreshed after SetComponent.
class SymVectorDifference : public VectorEdgeOf<gvector_difference> {
public:
    SymVectorDifference(gobject* a, gobject* b, const SymVector& v);
    SymScalar GetComponent(int i) const override { return i == 1 ? value.GetY() : value.GetX(); }
    void SetComponent(int i, const SymScalar& e) override;
    void SetNumericComponents(const std::vector<SCReal>& a) override;
    SCReal MeasureComponent(int i) const override;
    // Not marked as an override: gvector_difference, unlike the other numeric edges here, declares
    // no such method.
    bool HasFixedComponent() const;
    void ApplySymbolicValue() override { vector = value.ToNumericVector(); }
    void Accept(gobjectVisitor& v) override { v.VisitVectorDifference(*this); }
    SymVector value;
};

// Carries the line as three coefficient expressions and also as one equation expression.
// SetComponent touches only the coefficients, so the two forms don't update each other.
class SymLineEquation : public VectorEdgeOf<gline_equation> {
public:
    SymLineEquation(gobject* lineVertex, const SymLine& l, const SymScalar& eq, bool isAxis);
    SymScalar GetComponent(int i) const override;
    void SetComponent(int i, const SymScalar& e) override;
    void SetNumericComponents(const std::vector<SCReal>& a) override;
    SCReal MeasureComponent(int i) const override;
    // Multiplying all coefficients by the same nonzero factor gives the same line: x + 2y + 3 = 0
    // and 2x + 4y + 6 = 0 are equal.
    bool IsHomogeneous() const override { return true; }
    bool HasFixedComponent() const override;
    bool IsAxis() const override { return axis; }
    SymScalar GetEquation() const { return equation; }
    // Reports the equation as the value, not the three separate coefficients.
    void VisitValueExpressions(ValueExpressionCollector& c) const override { c.Add(equation); }
    // Visits both the coefficients and the equation; leaving one out would let a functional that
    // rewrites expressions change only half of the edge.
    void ApplyFunctional(SymScalarFunctional& f) override
    {
        ApplyToComponents(f);
        f.Visit(equation);
    }
    SymLine symline;
    SymScalar equation;
    // Set at construction; when true, it makes HasFixedComponent answer false whatever the
    // coefficients are.
    bool axis = false;
};

// Works on the coefficients D, E and F instead of centre and radius; SetNumericComponents converts
// them into the numeric circle.
class SymCircleEquation : public VectorEdgeOf<gcircle_equation> {
public:
    SymCircleEquation(gobject* circleVertex, const SymCircle& c, const SymScalar& eq);
    SymScalar GetComponent(int i) const override;
    void SetComponent(int i, const SymScalar& e) override;
    void SetNumericComponents(const std::vector<SCReal>& a) override;
    SCReal MeasureComponent(int i) const override;
    bool HasFixedComponent() const override;
    void VisitValueExpressions(ValueExpressionCollector& c) const override { c.Add(equation); }
    // The coefficients and the equation are separate expressions, so both have to be visited.
    void ApplyFunctional(SymScalarFunctional& f) override
    {
        ApplyToComponents(f);
        f.Visit(equation);
    }
    // SetComponent changes this exact circle only, and the inherited numeric circle keeps its
    // earlier value.
    SymCircle symcircle;
    SymScalar equation;
};

// The steps of vertices fixed completely by one coordinate or equation edge.
class construct_c_coordinates : public construction {
public:
    construct_c_coordinates(gpoint* target, gcoordinates* e) : edge_(e), target_(target) {}
    // The single edge determines the point completely, so no equation is left open; the line and
    // circle steps below do the same.
    void ResetTargetState() override { target_->SetEquations(0); }
    void Unmark() override { UnmarkTarget(*target_); }
    void Compute() override;
    SCGObject GetTarget() const override { return target_; }

private:
    RefHandle<gcoordinates> edge_;
    RefHandle<gpoint> target_;
};

class construct_c_equation : public construction {
public:
    construct_c_equation(gbasic_circle* target, gcircle_equation* e) : edge_(e), target_(target) {}
    void ResetTargetState() override { target_->SetEquations(0); }
    void Unmark() override { UnmarkTarget(*target_); }
    void Compute() override;
    SCGObject GetTarget() const override { return target_; }

private:
    RefHandle<gcircle_equation> edge_;
    RefHandle<gbasic_circle> target_;
};

// Copies a line equation into a line vertex without turning the vertex round. Prepare decides the
// sense and Compute applies it, so they must run in that order.
class construct_l_equation : public construction {
public:
    construct_l_equation(gline* target, gline_equation* e) : edge_(e), target_(target) {}
    void ResetTargetState() override { target_->SetEquations(0); }
    void Unmark() override { UnmarkTarget(*target_); }
    // Keeps the sense of the target's normal when the equation is negated.
    void Prepare() override;
    void Compute() override;
    SCGObject GetTarget() const override { return target_; }
    // Kept between runs, because Prepare compares the new sense with it to set changed.
    bool flip = false;

private:
    RefHandle<gline_equation> edge_;
    RefHandle<gline> target_;
};
