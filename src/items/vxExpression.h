// An expression item: a formula the user typed and placed on the drawing,
// evaluated. Each name in it that is the output name of a measurement or of
// another expression is replaced by that result's value, and in numeric
// evaluation each name of a document variable by the variable's number; the
// outcome is the item's own result, under its own output name, for other
// expressions, plots and tables to use in turn.
//
// The typed value is the expression as entered (radian form); the
// evaluation value is its simplified copy, which evaluation works on. An
// evaluation turns numeric when one of the results it uses is real (its
// settings lack the symbolic flag); it is then repeated at every figure
// motion.
//
// The document orders and marks expressions as a whole (vxExpressionOrder.h);
// evaluation reads the document's results through a collector the
// operations layer registers. GUI thread only.
#pragma once

#include <map>
#include <set>
#include <string>

#include "document/vxEngineCacheItem.h"
#include "document/vxExpressionOrder.h"
#include "document/vxItemSymbolicResult.h"
#include "items/vxExpressionAnnotation.h"

class FigureEngine;

class vxExpression : public vxExpressionAnnotation,
                     public vxItemSymbolicResult,
                     public vxEngineCacheItem,
                     public vxExpressionReferences {
public:
    using ResultMap = std::map<std::u16string, vxResult>;
    // Fills the two maps (cleared first) with the document's results of
    // those output names: measurements and expressions, read as real
    // numbers when numeric is set; answers the number of expressions.
    using ResultCollector = std::size_t (*)(vxDoc& doc, bool numeric, const std::set<std::u16string>& names,
                                     ResultMap& measurements, ResultMap& expressions);
    static void SetResultCollector(ResultCollector collector);

    // The object's linear text parsed (an unparsable text gives an empty
    // expression), converted from degrees when typedInDegrees. With an
    // initial value holding an expression the result starts complete.
    vxExpression(double x, double y, const MUIObjectHandle& object, const HandlerShared& handler,
                 const ManagerShared& manager, const vxResultSettings& settings, int valueMode,
                 const vxValue* initial, bool typedInDegrees);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 5; }
    // Decimal digits and the hide-symbol property besides the item base's.
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    bool GetResultSettings(vxResultSettings& out) const override;
    int GetResultCount() const override { return 1; }
    int GetValueType() const override { return valueMode_; }
    // An expression is neither a measurement nor a constraint.
    bool CanConvertToConstraint() const override { return false; }
    bool CanConvertToReal() const override { return false; }
    bool CanConvertToSymbolic() const override { return false; }
    int GetMeasurementType() const override { return valueMode_; }
    Source GetSource() const override { return Source::Expression; }
    wxString GetTypeName() const override;
    // Real mode: the typed value, complete. Symbolic mode: the evaluation's
    // result, whose text is "Circular Reference" while the item is caught
    // in a cycle.
    void GetCurrentResult(vxResult& out) const override;
    SCReal GetRealValue() const override;

    // The typed value becomes the expression (radian form), the item shows
    // its linear text, the evaluation value its simplified copy; the result
    // is due for recomputing.
    void SetExpression(const SymExpression& expression);
    // The typed value as it was stored, every digit of its numbers (a read
    // of its shown text keeps 15), shown as its own text; the result stays.
    void RestoreTypedExpression(const SymExpression& expression);
    void BindDefinedFunctions(const std::map<std::u16string, SymFunction>& defined, bool recompute) override;
    vxValue GetExpression() const { return typedValue_; }
    SymExpression GetEvaluationValue() const { return evaluationValue_.GetExpression(0); }

    // Numeric, or a recompute is due, or no value yet unless circular.
    bool NeedsSymbolicUpdate() const override;
    bool NeedsEvaluation() const { return NeedsSymbolicUpdate(); }
    // A numeric expression is worked out again at every walk, but once it
    // holds its number nothing is awaited of it.
    bool AwaitsResult() const override;
    // True when the result was recomputed. Without a document or engine the
    // unsubstituted value is taken; a self-reference leaves the result as
    // it was and the item unevaluated.
    bool Evaluate(vxDoc* doc, FigureEngine* engine);
    // Whether the last completed evaluation met the name; with a document
    // also through the expressions it uses, transitively (each visited once).
    bool DependsOn(vxDoc* doc, const std::u16string& name) const;

    bool IsNumeric() const { return numeric_; }
    bool IsEvaluated() const { return evaluated_; }
    bool IsCircular() const { return circular_; }
    const std::set<std::u16string>& GetReferencedNames() const { return referenced_; }
    // The substitution passes and substitutions of the last evaluation.
    int GetPassCount() const { return passes_; }
    int GetSubstitutionCount() const { return substitutions_; }

    // ---- what the document asks ----
    void InvalidateExpression(vxDoc& doc, bool numericOnly) override;
    void GetUsedNames(std::set<std::u16string>& names) const override;
    void SetCircular(bool circular) override { circular_ = circular; }

protected:
    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override;

private:
    // SetExpression without asking for a recompute.
    void ApplyExpression(const SymExpression& expression);
    // The value of an evaluation; false on a self-reference.
    bool ComputeValue(vxDoc* doc, FigureEngine* engine, vxValue& out);
    // The results of the names, measurements and expressions together;
    // the number of the document's expressions when asked.
    ResultMap CollectResults(vxDoc& doc, const std::set<std::u16string>& names,
                             std::size_t* expressionCount = nullptr) const;
    // The substitution passes over p; false on a self-reference. Names that
    // substituted values bring in are looked up as they appear.
    bool Substitute(vxDoc& doc, std::set<std::u16string> names, ResultMap results, std::size_t expressionCount,
                    SymExpression& p);

    bool numeric_ = false;
    bool evaluated_ = false;
    std::set<std::u16string> referenced_;
    bool circular_ = false;
    int passes_ = 0;
    int substitutions_ = 0;
};
