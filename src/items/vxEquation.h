// Equation items: the equation of a curve tied to the figure (constraint)
// or read off it (measurement), in the implicit form (one equation in x and
// y, shown as "... = 0" unless it already is an equation) or the parametric
// form (X = x(t), Y = y(t)).
//
// A constraint holds the engine's equation edge of a line, circle or conic
// and shows the equation the edge stores. A measurement computes the
// equation of its curve after every solve as numbers (real mode) or as an
// exact result simplified in the background (symbolic mode). The function
// equation constraints of graphs and their label placement live in
// vxFunctionEquation.h.
//
// The displayed equation is rebuilt from the current result only when it
// may have changed (the update-needed flag, a new status, a new name).
// GUI thread only; the simplification runs on a worker through the
// symbolic-result part.
#pragma once

#include <cstdint>

#include "document/vxDocEquivalence.h"
#include "document/vxEngineCacheItem.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxValue.h"
#include "items/vxAttachedItem.h"

class FigureEngine;

// 1 circle, 2 line (lines, segments, vectors), 3 conic, 4 other curve (graphs,
// polar and parametric curves, loci, envelopes); 0 anything else or no
// engine object.
int GetEquationCurveKind(const vxItem& item);
// The expression holds a scalar with an equation anywhere in it.
bool IsEquationExpression(const SymExpression& expression);
// The expression with every sub-expression whose text (option word 15)
// equals the pattern's replaced by the pattern itself.
SymScalar ConsolidateWithLookup(const SymScalar& expression, const SymScalar& pattern);

class vxEquation : public vxAttachedItem, public vxEquationKindSource {
public:
    static constexpr int kParametric = 0;
    static constexpr int kImplicit = 1;

    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    int GetValueType() const override { return valueMode_; }
    wxString GetTypeName() const override;
    bool IsValueItem() const override { return true; }
    // The latest value of the current result, form 0.
    void GetValueExpression(SymExpression& out) const override { GetValueExpression(out, 0); }
    // The same for index 0; empty for any other index.
    void GetValueExpression(SymExpression& out, int index) const;
    int GetEquationKind() const override { return form_; }

    virtual void GetCurrentResult(vxResult& out) const = 0;
    // The current result of every equation, a constraint's included: what
    // its value box opens with and what copies and conversions read.
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    // Rebuilds the displayed equation when it may have changed.
    virtual void UpdateDisplayedEquation();
    // The displayed equation (brought up to date first) with the settings
    // of the current result.
    vxResult GetDisplayedEquation();

    int GetForm() const noexcept { return form_; }
    bool IsUpdateNeeded() const noexcept { return updateNeeded_; }
    // The parent exists, has an engine object, and it is the given one.
    bool IsParentEngineObject(const SCGObject& object) const;
    SCGObject GetParentEngineObject() const;

protected:
    // The curve item as parent 0; a circle or conic places the label in its
    // axes, any other curve at an offset from it.
    vxEquation(const vxItemWeak& parent, int form);

    // The displayed result from r. A function equation shows an implicit
    // value that is no equation as "name = value" (not "value = 0") and
    // nothing in the parametric form.
    void BuildDisplayed(const vxResult& r, bool functionEquation, const std::u16string& dependentName);

    std::int32_t valueMode_ = 0;
    std::int32_t form_;
    vxResult displayed_;
    bool updateNeeded_ = true;
};

class vxEquationConstraint : public vxEquation {
public:
    // Only the implicit form is made by the document; the edge alone gives
    // the value.
    vxEquationConstraint(const SCGObject& edge, const vxItemWeak& parent, int form = kImplicit);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 2; }
    // A line (82), circle (83) or conic (84) equation edge, read as the
    // form wants it; a conic edge in the parametric form is kept but
    // refused. False, nothing stored, for anything else.
    bool AttachEngineObject(const SCGObject& object) override;
    SCGObject GetEngineObject() const override { return edge_; }
    void GetCurrentResult(vxResult& out) const override;
    // The text the user edits: a line's equation in the measures' line
    // equation style, otherwise the current equation (linear text).
    std::u16string GetEquationText() const;

private:
    SCGObject edge_;
    vxValue equation_;
};

class vxEquationMeasure : public vxEquation, public vxItemSymbolicResult, public vxEngineCacheItem {
public:
    vxEquationMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                      const vxItemWeak& parent, int form, int valueMode, const vxValue& initial = vxValue(),
                      std::int32_t lineStyleUsed = 0);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 4; }
    int GetCategory() const override { return 9; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    bool GetResultSettings(vxResultSettings& out) const override;
    // Stored; the displayed equation is rebuilt.
    bool SetResultSettings(const vxResultSettings& settings) override;
    int GetResultCount() const override { return 1; }
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    void GetResultAt(vxResult& out, int index) const override;
    void GetCurrentResult(vxResult& out) const override;
    int GetMeasurementType() const override { return valueMode_; }
    // Only implicit equations of lines, circles and conics become constraints.
    bool CanConvertToConstraint() const override { return !IsRealValued() && form_ == kImplicit; }

    // Real mode: the numeric equation read again (kept when the engine
    // gives none).
    void UpdateRealEquation(vxDoc& doc) override;
    void UpdateRealEquation(FigureEngine& engine);
    // Symbolic mode: the exact equation handed to the background evaluation
    // (simplified when a recompute is due); false when nothing was to be
    // done or the parent has no engine object.
    bool UpdateSymbolicEquation(FigureEngine& engine);
    // Implicit form: also when the line equation style changed since the
    // last computation.
    bool NeedsRecompute() const override;

    // The line equation style of the item's own kind, and the one the last
    // equation was computed with.
    std::int32_t GetCurrentLineEquationStyle() const;
    std::int32_t GetLineEquationStyleUsed() const noexcept { return lineStyleUsed_; }

protected:
    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override;

private:
    // The exact equation of the parent's curve; false without an engine object.
    bool MeasureExact(FigureEngine& engine, vxValue& value);
    // The numeric equation real mode shows, simplified; false without an
    // engine object or when the engine gives none.
    bool MeasureReal(FigureEngine& engine, vxValue& value);

    bool selected_ = false;
    std::int32_t lineStyleUsed_;
};

// The measured equation of a graph, locus or other curve: never a
// constraint; its label hangs at a point of the curve.
class vxFunctionEquationMeasure : public vxEquationMeasure {
public:
    vxFunctionEquationMeasure(const ManagerShared& manager, const HandlerShared& handler,
                              const vxResultSettings& settings, const vxItemWeak& parent, int form, int valueMode,
                              const vxValue& initial = vxValue(), std::int32_t lineStyleUsed = 0);
    bool CanConvertToConstraint() const override { return false; }
};
