// Function-equation items: the constraint that imposes y = f(x), r = f(theta)
// or x(t), y(t) on a function graph (the engine's function-equation or
// parametric-equations edge), and the placement of a measured curve
// equation's label at a point of the curve.
#pragma once

#include "items/vxAttachedItemBehavior.h"
#include "items/vxEquation.h"

class vxFunction;

class vxFunctionEquationConstraint : public vxEquation {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 2; }
    // A graph's equation has no measurement counterpart.
    bool CanConvertToMeasurement() const override { return false; }
    wxString GetTypeName() const override;
    // Any object but an empty one is kept, and the equation read from it
    // when it is an edge of the kind's sort; true in every case.
    bool AttachEngineObject(const SCGObject& object) override;
    SCGObject GetEngineObject() const override { return edge_; }
    void GetCurrentResult(vxResult& out) const override;
    // Only while the parent is a function graph.
    void SetAttachmentPoint(const s_point& p, bool ignoreLabelSize) override;
    // Rebuilt on the flag or a new status (not on a name); a value that is
    // no equation shows as "Y = f" or "r = f".
    void UpdateDisplayedEquation() override;

    // "Y" (Cartesian), "r" (polar), empty (parametric).
    virtual std::u16string GetDependentVariableName() const = 0;
    // The parent graph's kind (0 Cartesian, 1 polar, 2 parametric, 3 locus);
    // 4 when the parent is missing or no graph.
    int GetFunctionKind() const;
    std::u16string GetEquationText() const;

protected:
    vxFunctionEquationConstraint(const vxItemWeak& parent, int form) : vxEquation(parent, form) {}
    // Attaches the edge; a given value holding an expression replaces what
    // the edge gave.
    void Initialise(const SCGObject& edge, const vxValue& initial);
    virtual void ReadEngineEquation();

    SCGObject edge_;
    vxValue equation_;
};

class vxCartesianFunctionEquationConstraint : public vxFunctionEquationConstraint {
public:
    vxCartesianFunctionEquationConstraint(const SCGObject& edge, const vxItemWeak& parent,
                                          const vxValue& initial = vxValue(), int form = kImplicit)
        : vxFunctionEquationConstraint(parent, form)
    {
        Initialise(edge, initial);
    }
    std::u16string GetDependentVariableName() const override;
};

class vxPolarFunctionEquationConstraint : public vxFunctionEquationConstraint {
public:
    vxPolarFunctionEquationConstraint(const SCGObject& edge, const vxItemWeak& parent,
                                      const vxValue& initial = vxValue(), int form = kImplicit)
        : vxFunctionEquationConstraint(parent, form)
    {
        Initialise(edge, initial);
    }
    std::u16string GetDependentVariableName() const override;
};

class vxParametricFunctionEquationConstraint : public vxFunctionEquationConstraint {
public:
    vxParametricFunctionEquationConstraint(const SCGObject& edge, const vxItemWeak& parent,
                                           const vxValue& initial = vxValue(), int form = kParametric)
        : vxFunctionEquationConstraint(parent, form)
    {
        Initialise(edge, initial);
    }
    std::u16string GetDependentVariableName() const override { return std::u16string(); }
    // X = x, Y = y as any parametric equation.
    void UpdateDisplayedEquation() override { vxEquation::UpdateDisplayedEquation(); }

protected:
    void ReadEngineEquation() override;
};

// The label of a function-equation measurement: at the curve's point of a
// stored parameter, shifted by the offset. Dragging the label changes the
// offset only, so it keeps to the same curve point.
class vxFunctionEquationMeasureAttachment : public vxPointAttachment {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;
    void SetOffset(const s_vector& v) { offset = v; }
    void SetParameter(SCReal t) { parameter = t; }

    SCReal parameter{0.0};
    s_point lastAnchor{0.0, 0.0};

private:
    // The curve point at the parameter, else the curve point nearest the
    // last anchor, else the graph's position; false when the parent is no
    // graph on a curve object.
    bool Anchor(vxAttachedItem& item, s_point& out) const;
};
