#pragma once
// Symbolic edges: the numeric value edges with an exact value expression over
// the user's variables, and the protocol that binds that expression to the
// variable engine (measured numbers flow into the variables, variable values
// flow back into the edge's number).
#include <vector>

#include "engine/graph/Edges.h"
#include "engine/graph/VariableEngine.h"
#include "engine/graph/gobjectVisitor.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/FlaggedSymScalar.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarFunctional.h"

namespace GType {
constexpr int DirectionBetweenPoints = 125;
}
namespace GKind {
constexpr int DirectionBetweenPoints = 48;
}

// Receives value expressions handed over by VisitValueExpressions.
class ValueExpressionCollector {
public:
    virtual ~ValueExpressionCollector() = default;
    virtual void Add(const SymScalar& expression) = 0;
};

class SymEdge {
public:
    virtual ~SymEdge() = default;
    virtual SymScalar GetSymbolicValue() const { return SymScalar::ConstructInt(0); }
};

// One scalar value expression whose cached number is the edge's value.
class QuantitativeSymEdge : public SymEdge {
public:
    SymScalar GetSymbolicValue() const override { return ValueExpression(); }
    virtual const SymScalar& ValueExpression() const { return value_expression; }
    virtual void SetSymbolicValue(const SymScalar&) {}
    virtual void SetNumericValue(SCReal x) = 0;
    virtual SCReal MeasureValue() const = 0;

    // The routines of the variable-engine protocol.
    void RegisterValueNode(VariableEngine& engine);
    void BindValueVariables(VariableEngine& engine);
    void PushValueToVariable();
    void RefreshNumericValue();
    void ReinsertBoundVariable(VariableEngine& engine);
    bool IsBoundToVariable() const { return bound.Get() != nullptr; }
    void PassValueTo(ValueExpressionCollector& collector) const { collector.Add(ValueExpression()); }

    SCGObject bound;
    SymScalar value_expression;

    // Runs the functional over the value expression in place.
    virtual void ApplyToValue(SymScalarFunctional& f);
};

// The gobject operations of a graph object whose value is one quantitative
// symbolic expression: the variable engine binds, refreshes and pushes it.
template <class GraphBase>
class QuantitativeValueOf : public GraphBase, public QuantitativeSymEdge {
public:
    using GraphBase::GraphBase;
    void RegisterValueNode(VariableEngine& e) override
    {
        if (TakesPart())
            QuantitativeSymEdge::RegisterValueNode(e);
    }
    void BindValueVariables(VariableEngine& e) override
    {
        if (TakesPart())
            QuantitativeSymEdge::BindValueVariables(e);
    }
    void UpdateFromVariables() override
    {
        if (TakesPart())
            RefreshNumericValue();
    }
    void PushMeasuredValue(VariableEngine&) override
    {
        if (TakesPart())
            PushValueToVariable();
    }
    void ReplanBoundVariables(VariableEngine& e) override
    {
        if (TakesPart())
            ReinsertBoundVariable(e);
    }
    bool IsBound() const override { return TakesPart() && IsBoundToVariable(); }
    void VisitValueExpressions(ValueExpressionCollector& c) const override { PassValueTo(c); }
    void ApplyFunctional(SymScalarFunctional& f) override { ApplyToValue(f); }

protected:
    virtual bool TakesPart() const { return true; }
};

// A measurement edge: its numeric value follows the expression's.
template <class NumericEdge>
class QuantitativeEdgeOf : public QuantitativeValueOf<NumericEdge> {
public:
    using QuantitativeValueOf<NumericEdge>::QuantitativeValueOf;
    void ApplySymbolicValue() override { NumericEdge::SetValue(this->ValueExpression().GetValue()); }
};

class SymDistance : public QuantitativeEdgeOf<gdistance> {
public:
    SymDistance(gobject* a, gobject* b, const SymScalar& expression, SCReal numeric, bool isSymbolic);
    // A trial distance: value 0.
    SymDistance(gobject* a, gobject* b, bool isSymbolic);
    bool HasValue() const override;
    void ApplyPlacementTransform(const transform& t) override;
    SCGObject NewLike(gobject* a, gobject* b) const override;
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }
    void SetNumericValue(SCReal x) override;
    SCReal MeasureValue() const override { return Measure(); }
    // The exact DirectionAt: the other end's symbolic line normal, or this
    // end's symbolic point minus the other's, normalised; else (0, 0).
    SymVector DirectionAt(const gobject* vertex) const;
    void Accept(gobjectVisitor& v) override { v.VisitDistance(*this); }
    bool symbolic = false;

protected:
    bool TakesPart() const override { return symbolic; }
};

class SymRadius : public QuantitativeEdgeOf<gradius> {
public:
    SymRadius(gobject* circle, const SymScalar& expression, SCReal numeric);
    bool HasValue() const override;
    void ApplyPlacementTransform(const transform& t) override;
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }
    void SetNumericValue(SCReal x) override;
    SCReal MeasureValue() const override { return MeasureRadius(); }
};

class SymAngle : public QuantitativeEdgeOf<gangle> {
public:
    SymAngle(gobject* a, gobject* b, const FlaggedSymScalar& angle);
    SymAngle(gobject* a, gobject* b, const FlaggedSymScalar& angle, int sign1, int sign2);
    // The converted angle: degrees to radians, then the supplement.
    SymScalar GetSymbolicValue() const override { return flagged.Angle(); }
    const SymScalar& ValueExpression() const override { return flagged.GetValue(); }
    void SetSymbolicValue(const SymScalar& e) override { flagged = FlaggedSymScalar(e, flagged.GetFlags()); }
    void SetNumericValue(SCReal x) override;
    // A new value with its flags; the numeric angle follows it.
    using QuantitativeEdgeOf<gangle>::SetValue;
    void SetValue(const FlaggedSymScalar& angle)
    {
        flagged = angle;
        ApplySymbolicValue();
    }
    // The measured angle in the units and sense of the value expression, so
    // that a degree or supplement value solves its variables correctly.
    SCReal MeasureValue() const override;
    void ApplyToValue(SymScalarFunctional& f) override;
    // The converted number: degrees and supplements are never handed on raw.
    void ApplySymbolicValue() override { gangle::SetValue(flagged.NumericAngle()); }
    bool IsZeroAngle() const override { return flagged.GetValue().IsExactZero(); }
    SCGObject NewLike(gobject* a, gobject* b) const override;
    // The symbolic angle seen from one of the two lines, in [0, 2pi].
    SymScalar OrientedValue(const gobject* vertex) const;
    void Accept(gobjectVisitor& v) override { v.VisitAngle(*this); }
    FlaggedSymScalar flagged;
};

class SymDirection : public QuantitativeEdgeOf<gdirection> {
public:
    SymDirection(gobject* line, const FlaggedSymScalar& angle, bool reversed);
    SymDirection(gobject* line, const SymScalar& slopeExpression, const s_vector& direction);
    SymScalar GetSymbolicValue() const override { return slope_mode ? slope : angle.Angle(); }
    const SymScalar& ValueExpression() const override { return slope_mode ? slope : angle.GetValue(); }
    void SetSymbolicValue(const SymScalar& e) override;
    void SetNumericValue(SCReal x) override;
    SCReal MeasureValue() const override;
    void ApplyToValue(SymScalarFunctional& f) override;
    bool IsSlopeMode() const override { return slope_mode; }
    void Accept(gobjectVisitor& v) override { v.VisitDirection(*this); }
    FlaggedSymScalar angle;
    SymScalar slope;
    bool slope_mode = false;
};

class SymCount : public QuantitativeEdgeOf<gcount> {
public:
    SymCount(gobject* object, const SymScalar& expression, SCReal numeric);
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }
    void SetNumericValue(SCReal x) override;
    SCReal MeasureValue() const override { return ValueExpression().GetValue(); }
};

class SymIncidence : public gincidence, public SymEdge {
public:
    using gincidence::gincidence;
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new SymIncidence(a, b)); }
    // The exact NormalAt: end2's symbolic line normal, normalised.
    SymVector NormalAt(const gobject* vertex) const;
    void Accept(gobjectVisitor& v) override { v.VisitIncidence(*this); }
};

class SymTangency : public gtangency, public SymEdge {
public:
    using gtangency::gtangency;
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new SymTangency(a, b)); }
    void Accept(gobjectVisitor& v) override { v.VisitTangency(*this); }
};

// Records the symbolic direction angle from one point to another.
class SymDirectionBetweenPoints : public edge, public SymEdge {
public:
    SymDirectionBetweenPoints(gobject* from, gobject* to, const SymScalar& angleValue)
        : edge(from, to), angle(angleValue)
    {
    }
    int GetTypeId() const override { return GType::DirectionBetweenPoints; }
    int GetKindCode() const override { return GKind::DirectionBetweenPoints; }
    SymScalar GetSymbolicValue() const override { return angle; }
    void Accept(gobjectVisitor& v) override { v.VisitDirectionBetweenPoints(*this); }
    SymScalar angle;
};

// Several components, each of which may be bound to the variable engine.
class VectorSymEdge : public SymEdge {
public:
    void Resize(int n);
    void ReleaseBindings();
    virtual void SetComponent(int i, const SymScalar& e) = 0;
    virtual SymScalar GetComponent(int i) const = 0;
    virtual void SetNumericComponents(const std::vector<SCReal>& values) = 0;
    virtual SCReal MeasureComponent(int i) const = 0;
    virtual bool IsHomogeneous() const { return false; }

    void BindComponents(VariableEngine& engine);
    bool ComputeScaleFactor(SCReal* factor) const;
    void PushMeasuredComponents();
    void RefreshFromVariables();
    void ReplanBoundComponents(VariableEngine& engine);
    bool AnyBound() const;
    void VisitComponents(ValueExpressionCollector& collector) const;
    // Runs the functional over each component and stores the result back.
    void ApplyToComponents(SymScalarFunctional& f);

    int count = 0;
    std::vector<SCGObject> bound;
};

// The gobject operations of a vector symbolic edge over its numeric base.
template <class NumericEdge>
class VectorEdgeOf : public NumericEdge, public VectorSymEdge {
public:
    using NumericEdge::NumericEdge;
    void BindValueVariables(VariableEngine& e) override { BindComponents(e); }
    void UpdateFromVariables() override { RefreshFromVariables(); }
    void PushMeasuredValue(VariableEngine&) override { PushMeasuredComponents(); }
    void ReplanBoundVariables(VariableEngine& e) override { ReplanBoundComponents(e); }
    bool IsBound() const override { return AnyBound(); }
    void VisitValueExpressions(ValueExpressionCollector& c) const override { VisitComponents(c); }
    void ApplyFunctional(SymScalarFunctional& f) override { ApplyToComponents(f); }
};
