#pragma once
// The symbolic transformation objects: rotations, dilations, reflections and
// translations that carry, beside their numeric map, the exact map built from
// their exact centre and angle or factor, mirror line or vector. The image
// steps apply that exact map to their sources. A rotation's angle and a
// dilation's factor are values of the figure that the variable engine can
// read and bind, as the value of a distance edge is.
#include <memory>

#include "engine/graph/Construction.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symgeom/SymTransform.h"

class SolvingContext;

// The exact part of a transformation object.
class SymGTransform : public SymGeomObj {
public:
    explicit SymGTransform(SolvingContext* context) : context_(context) {}
    virtual ~SymGTransform() = default;

    // Rebuilds the exact map from the stored defining values.
    virtual void UpdateSymTransform() {}
    virtual bool IsTranslation() const { return false; }
    virtual bool IsDilation() const { return false; }
    virtual bool IsReflection() const { return false; }

    // A copy of the current exact map; nothing is rebuilt first.
    SymTransform GetSymTransform() const { return transform_; }
    SolvingContext* GetContext() const { return context_; }

    // The centre and the angle or factor of a rotation or dilation; the
    // other kinds keep none and ignore them.
    virtual void SetCentre(const SymVector&) {}
    virtual SymPoint GetCentre() const { return SymPoint(); }
    virtual void SetParameter(const SymScalar&) {}
    // The translation's vector; (0, 0) for the other kinds.
    virtual SymVector GetVector() const { return SymVector(); }

protected:
    SolvingContext* context_;
    SymTransform transform_;
};

// A rotation's angle or a dilation's factor; 0 for the other kinds.
SymScalar GetTransformSymbolicParameter(const SymGTransform& transformation);

// The exact part of a rotation or dilation, with its angle or factor as a
// quantitative value.
class SymGCentralTransform : public SymGTransform, public QuantitativeSymEdge {
public:
    explicit SymGCentralTransform(SolvingContext* context);

    void SetCentre(const SymVector& centre) override { centre_ = SymPoint(centre); }
    SymPoint GetCentre() const override { return centre_; }
    void SetParameter(const SymScalar& parameter) override { value_expression = parameter; }
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }

    // Free, or placed about its centre point.
    bool ChooseConstruction(const gcentral_transform& vertex, std::unique_ptr<construction>* out, bool make) const;

private:
    SymPoint centre_;
};

// The vertex and the exact part of a rotation or dilation together; the
// quantitative operations of the vertex are the exact part's.
class SymGCentralVertex : public gcentral_transform, public SymGCentralTransform {
public:
    SymGCentralVertex(bool dilation, SolvingContext* context, const SymVector& centre, const SymScalar& parameter);

    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override
    {
        return ChooseConstruction(*this, out, make);
    }
    bool IsDilation() const override { return dilation; }
    // The map about the centre by the parameter (about the origin, when the
    // centre is exactly (0, 0), for a rotation); the numeric amount and map
    // follow the parameter's value.
    void UpdateSymTransform() override;

    // The expression's value and the numeric amount.
    void SetNumericValue(SCReal x) override;
    // The value the source/image pairs imply (the mean), else the stored
    // amount; a dilation implying a factor within 1e-8 of 0 gives the
    // expression's value instead.
    SCReal MeasureValue() const override;

    void RegisterValueNode(VariableEngine& e) override { QuantitativeSymEdge::RegisterValueNode(e); }
    void BindValueVariables(VariableEngine& e) override { QuantitativeSymEdge::BindValueVariables(e); }
    void UpdateFromVariables() override { RefreshNumericValue(); }
    void PushMeasuredValue(VariableEngine&) override { PushValueToVariable(); }
    void ReplanBoundVariables(VariableEngine& e) override { ReinsertBoundVariable(e); }
    bool IsBound() const override { return IsBoundToVariable(); }
    void VisitValueExpressions(ValueExpressionCollector& c) const override { PassValueTo(c); }
    void ApplyFunctional(SymScalarFunctional& f) override { ApplyToValue(f); }
};

class SymGRotation : public SymGCentralVertex {
public:
    SymGRotation(SolvingContext* context, const SymVector& centre, const SymScalar& angle)
        : SymGCentralVertex(false, context, centre, angle)
    {
    }
};

class SymGDilatation : public SymGCentralVertex {
public:
    SymGDilatation(SolvingContext* context, const SymVector& centre, const SymScalar& factor)
        : SymGCentralVertex(true, context, centre, factor)
    {
    }
};

class SymGReflection : public greflection, public SymGTransform {
public:
    SymGReflection(SolvingContext* context, const SymLine& mirror);

    bool IsReflection() const override { return true; }
    // The mirror map; the numeric map is left to the numeric steps.
    void UpdateSymTransform() override;
    void SetMirrorLine(const SymLine& line) { mirror_ = line; }
    SymLine GetMirrorLine() const { return mirror_; }
    // Free; from its mirror line; or from a point and its mirror image.
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

private:
    SymLine mirror_;
};

class SymGTranslation : public gtranslation, public SymGTransform {
public:
    SymGTranslation(SolvingContext* context, const SymVector& v);

    bool IsTranslation() const override { return true; }
    SymVector GetVector() const override { return vector_; }
    void SetSymVector(const SymVector& v) { vector_ = v; }
    // The numeric map from the numeric vector, then the exact one from the
    // exact vector.
    void RebuildTransform() override;
    // Free, or from its vector: the numeric rule's one definition edge, and
    // also three definition edges (the first that leads to a vector).
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

private:
    SymVector vector_;
};
