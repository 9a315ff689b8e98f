// The result part of measurements and expressions: the background evaluation
// of the item's symbolic result, its settings and output name, and the stale
// mark that tells the document's symbolic update to recompute it. Items with
// symbolic results derive from it beside vxItem; the document reaches it by
// a cast of the item.
//
// Owns its evaluation; shares the document's handler and result manager.
// GUI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxResult.h"
#include "symbolic/nodes/SymFunction.h"

class vxDoc;

class vxItemSymbolicResult {
public:
    using ManagerShared = std::shared_ptr<vxResultGenerator::Manager>;
    using HandlerShared = std::shared_ptr<vxBackgroundEvaluate::Handler>;

    // Which engine the item's update reads: the facade (geometric
    // measurements), the mechanics system, or the document with the facade
    // (expressions).
    enum class Source { Facade, Mechanics, Expression };

    // Without an initial value (or with one holding no expression) the
    // result starts stale; with one it is the finished result. Without a
    // manager the requested name is kept as it is.
    vxItemSymbolicResult(const HandlerShared& handler, const ManagerShared& manager,
                         const vxResultSettings& settings, const vxValue* initial = nullptr);
    virtual ~vxItemSymbolicResult() = default;

    // The current result: the evaluation's, or in real mode the measured
    // number.
    virtual void GetCurrentResult(vxResult& out) const = 0;
    // The measured number used in real mode; 0 here.
    virtual SCReal GetRealValue() const { return SCReal(0.0); }
    virtual bool HasNoConstraintForm() const { return false; }
    // 0 symbolic, 1 real (the result is then never simplified).
    virtual int GetMeasurementType() const { return 0; }
    virtual Source GetSource() const { return Source::Facade; }
    // A typed value that applies the user's functions takes them as they
    // are defined now (by name); with recompute it is worked out again even
    // when it applies them already (a definition changed in place). Results
    // without a typed value have none.
    virtual void BindDefinedFunctions(const std::map<std::u16string, SymFunction>&, bool /*recompute*/) {}

    // Set by the document when results must be recomputed; cleared when an
    // evaluation starts or a finished value is given.
    bool IsStale() const noexcept { return stale_; }
    void MarkStale() { stale_ = true; }
    // Never in real mode; in symbolic mode when stale, or when the
    // evaluation is neither under way nor complete.
    virtual bool NeedsRecompute() const;
    // A recompute is due, or the evaluation holds no value yet (expressions
    // add their own conditions).
    virtual bool NeedsSymbolicUpdate() const { return NeedsRecompute() || !HoldsValue(); }
    // Whether the result is still to come (what the document's query walk
    // asks): as a due update unless the item is updated at every walk
    // whatever it holds.
    virtual bool AwaitsResult() const { return NeedsSymbolicUpdate(); }
    // Asks the engine for the value and hands it to the evaluation
    // (simplified when a recompute was due, else as it is). False, with the
    // result and the mark left as they were, when nothing was to be done or
    // the engine gives no value.
    virtual bool UpdateSymbolicResult(vxDoc& doc);
    // The quantity as the drawn figure shows it, to hold the exact result
    // against: a real scalar, or a point or vector of two; empty where the
    // item has no drawn counterpart.
    virtual vxValue DrawnValue() const { return vxValue(); }
    // The variables' present values by their names.
    using VariableValues = std::map<std::u16string, SCReal>;
    // The result was worked out on another branch of the figure than the
    // drawn one: at the variables' present values it is not the drawn
    // quantity. A result is held to the drawing only when it was the drawn
    // quantity when taken; a value given to the item (read from a file or
    // a snapshot, or a caller's) from the first time it is asked on. One
    // that was not the drawn quantity even then is left as it is.
    bool LeftDrawnBranch(const VariableValues& values) const;
    // The number of updates that took a value (what tests and benchmarks
    // count).
    int GetUpdateCount() const noexcept { return updates_; }

    const vxResultSettings& GetSymbolicSettings() const noexcept { return settings_; }
    void SetSymbolicSettings(const vxResultSettings& settings) { settings_ = settings; }
    const SCName& GetOutputName() const noexcept { return outputName_; }
    std::u16string GetOutputNameText() const { return outputName_.GetText(); }
    // The result takes the name when the result manager reserves it (not
    // empty, held by no variable, function or other result) and releases
    // the old one; false with nothing changed otherwise.
    bool SetOutputNameFromText(const std::u16string& text);

protected:
    // The item's current symbolic value from the engine; false when none.
    virtual bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) = 0;

    // The update with the value from compute (bool(vxValue&)).
    template <class Compute>
    bool UpdateFrom(Compute&& compute)
    {
        const bool recompute = NeedsRecompute();
        if (!NeedsSymbolicUpdate())
            return false;
        vxValue value;
        if (!compute(value))
            return false;
        KeepDerived(value, true);
        if (recompute)
            StartEvaluation(value);
        else
            ReplaceValue(value);
        ++updates_;
        return true;
    }

    // The settings with tooBig set when the latest value is over the limit.
    vxResultSettings CheckedSettings(const vxValue& latest) const;
    // The evaluation's current result, with name, checked settings and the
    // angle flag of the evaluation.
    vxResult EvaluationResult() const;
    // Hands the value to the worker (the options follow the settings) and
    // clears the stale mark.
    void StartEvaluation(const vxValue& value);
    // The value replaces the evaluation's value without simplification.
    void ReplaceValue(const vxValue& value) { evaluation_.SetComplete(value); }
    bool HoldsValue() const;
    void SetEvaluatesAngle(bool angle) { evaluation_.angle = angle; }
    // The result measures the constructed figure, which exists only where
    // every root its construction took has a value: the passes may then take
    // sqrt(u)^2 as u. Never for what the user typed.
    void SetMeasuresFigure(bool measures) { measuresFigure_ = measures; }

private:
    // A private copy of the value's scalar parts, judged against the
    // drawing at once (a value just taken from the engine) or when first
    // asked (a given one, whose figure may not be placed yet).
    void KeepDerived(const vxValue& value, bool judgeNow);
    // The copy at the variables' values is the drawn quantity.
    bool ShowsDrawing(const VariableValues* values) const;
    enum class Drawing { Unjudged, Held, Free };

    // Polling hands over the worker's outcome, which const readers need.
    mutable vxBackgroundEvaluate evaluation_;
    ManagerShared manager_;
    SCName outputName_;
    vxResultSettings settings_;
    bool stale_ = true;
    bool measuresFigure_ = false;
    int updates_ = 0;
    std::vector<SymScalar> derived_;
    bool derivedAngle_ = false;
    mutable Drawing drawing_ = Drawing::Free;
};
