// The result part of measurements and expressions: the background evaluation
// of the item's symbolic result, its settings and output name, and the stale
// mark that tells the document's symbolic update to recompute it. Items with
// symbolic results derive from it beside vxItem; the document reaches it by
// a cast of the item.
//
// Owns its evaluation; shares the document's handler and result manager.
// GUI thread only.
#pragma once

#include <memory>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxResult.h"

class vxDoc;

class vxItemSymbolicResult {
public:
    // Which engine the item's update reads: the facade (geometric
    // measurements), the mechanics system, or the document with the facade
    // (expressions).
    enum class Source { Facade, Mechanics, Expression };

    // Without an initial value the result starts stale.
    vxItemSymbolicResult(const std::shared_ptr<vxBackgroundEvaluate::Handler>& handler,
                         const std::shared_ptr<vxResultGenerator::Manager>& manager,
                         const vxResultSettings& settings, const vxValue* initial = nullptr);
    virtual ~vxItemSymbolicResult() = default;

    bool IsStale() const { return stale_; }
    void MarkStale() { stale_ = true; }
    // Stale, or never evaluated; a real (numeric) result never needs it.
    bool NeedsSymbolicUpdate() const;
    // Asks the engine for the expression and starts the evaluation; false
    // (the mark kept) when the engine gives none.
    bool UpdateSymbolicResult(vxDoc& doc);
    // The number of evaluations started (what tests and benchmarks count).
    int GetUpdateCount() const { return updates_; }

    vxResult GetSymbolicResult();
    const vxResultSettings& GetSymbolicSettings() const { return settings_; }
    void SetSymbolicSettings(const vxResultSettings& settings) { settings_ = settings; }
    const SCName& GetOutputName() const { return outputName_; }
    // 0 symbolic, 1 real.
    int measurementType = 0;

    virtual Source GetSource() const { return Source::Facade; }

protected:
    // The item's current symbolic value from the engine; false when none.
    virtual bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) = 0;

private:
    vxBackgroundEvaluate evaluation_;
    std::shared_ptr<vxResultGenerator::Manager> manager_;
    SCName outputName_;
    vxResultSettings settings_;
    bool stale_ = true;
    bool started_ = false;
    int updates_ = 0;
};
