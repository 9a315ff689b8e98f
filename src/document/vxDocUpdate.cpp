// Bringing results up to date after a change: the re-solve, the refresh of
// what items cached of the engine, and the symbolic updates in two walks
// (measurements, then the expressions that read them).
#include <algorithm>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxEngineCacheItem.h"
#include "document/vxExpressionOrder.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxKindVisitor.h"
#include "document/vxResultBox.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

template <class T>
T* As(const vxItemWeak& self)
{
    return dynamic_cast<T*>(self.lock().get());
}

// f on the cache part of every item of the kind.
template <class Kind, class F>
void WalkCaches(vxDoc& doc, F f)
{
    vxWalkKind<Kind>(doc, [&f](const vxItemWeak& self) {
        if (auto* cache = As<vxEngineCacheItem>(self))
            f(*cache, self);
    });
}

// The curve items, which keep sampled curves.
template <class F>
struct CurvesVisitor : vxItemVisitor {
    explicit CurvesVisitor(F f) : f_(std::move(f)) {}
    using vxItemVisitor::Visit;
    void Visit(vxArc&, const vxItemWeak& self) override { Act(self); }
    void Visit(vxCartesianFunction&, const vxItemWeak& self) override { Act(self); }
    void Visit(vxFunction&, const vxItemWeak& self) override { Act(self); }
    void Visit(vxLocus&, const vxItemWeak& self) override { Act(self); }
    void Visit(vxParametricCurve&, const vxItemWeak& self) override { Act(self); }
    void Visit(vxPolarFunction&, const vxItemWeak& self) override { Act(self); }

private:
    void Act(const vxItemWeak& self)
    {
        if (auto* cache = As<vxEngineCacheItem>(self))
            f_(*cache);
    }
    F f_;
};

// What items cached of the last solve, gathered in one walk of the figure:
// the loci (whose parametric forms follow the solve), the equation
// measurements, the curves (whose samples are dropped) and whether any
// expression is there to evaluate again.
class SolveCachesVisitor : public vxItemVisitor {
public:
    using Entry = std::pair<vxItemShared, vxEngineCacheItem*>;
    using vxItemVisitor::Visit;
    void Visit(vxArc&, const vxItemWeak& self) override { Add(curves, self); }
    void Visit(vxCartesianFunction&, const vxItemWeak& self) override { Add(curves, self); }
    void Visit(vxFunction&, const vxItemWeak& self) override { Add(curves, self); }
    void Visit(vxParametricCurve&, const vxItemWeak& self) override { Add(curves, self); }
    void Visit(vxPolarFunction&, const vxItemWeak& self) override { Add(curves, self); }
    void Visit(vxLocus&, const vxItemWeak& self) override
    {
        Add(loci, self);
        Add(curves, self);
    }
    void Visit(vxEquationMeasure&, const vxItemWeak& self) override { Add(equations, self); }
    void Visit(vxExpression&, const vxItemWeak& self) override { expressions.push_back(self.lock()); }
#define VX_RESULT(kind) \
    void Visit(vx##kind&, const vxItemWeak& self) override { AddResult(self); }
    VX_RESULT(AngleMeasure)
    VX_RESULT(ArcDistanceMeasure)
    VX_RESULT(AreaMeasure)
    VX_RESULT(CircleRadiusMeasure)
    VX_RESULT(CoordinateMeasure)
    VX_RESULT(DirectionMeasure)
    VX_RESULT(DistanceMeasure)
    VX_RESULT(PerimeterMeasure)
    VX_RESULT(VectorCoefficientMeasure)
#undef VX_RESULT

    std::vector<Entry> loci, equations, curves;
    std::vector<vxItemShared> expressions;
    // The measurements whose exact results the drawing can check.
    std::vector<std::pair<vxItemShared, vxItemSymbolicResult*>> results;

private:
    // The measurement kinds are the items layer's: known here by their
    // result part only.
    void AddResult(const vxItemWeak& self)
    {
        vxItemShared item = self.lock();
        if (auto* result = dynamic_cast<vxItemSymbolicResult*>(item.get()))
            results.emplace_back(std::move(item), result);
    }
    static void Add(std::vector<Entry>& list, const vxItemWeak& self)
    {
        vxItemShared item = self.lock();
        if (auto* cache = dynamic_cast<vxEngineCacheItem*>(item.get()))
            list.emplace_back(std::move(item), cache);
    }
};

// Found items kept by weak reference between walks.
template <class T>
using LiveEntries = std::vector<std::pair<vxItemShared, T*>>;
template <class T>
using KeptEntries = std::vector<std::pair<vxItemWeak, T*>>;

template <class T>
KeptEntries<T> Keep(const LiveEntries<T>& live)
{
    KeptEntries<T> kept;
    kept.reserve(live.size());
    for (const auto& [item, part] : live)
        kept.emplace_back(item, part);
    return kept;
}

std::vector<vxItemWeak> Keep(const std::vector<vxItemShared>& live) { return {live.begin(), live.end()}; }

// A kept item again, or null when it has gone or lost its parent: then a
// walk would no longer find what was kept.
vxItemShared Relock(const vxItemWeak& kept)
{
    vxItemShared item = kept.lock();
    return item && !item->HasMissingParent() ? item : nullptr;
}

template <class T>
bool Relock(const KeptEntries<T>& kept, LiveEntries<T>& out)
{
    out.clear();
    for (const auto& [weak, part] : kept) {
        vxItemShared item = Relock(weak);
        if (!item)
            return false;
        out.emplace_back(std::move(item), part);
    }
    return true;
}

bool Relock(const std::vector<vxItemWeak>& kept, std::vector<vxItemShared>& out)
{
    out.clear();
    for (const vxItemWeak& weak : kept) {
        vxItemShared item = Relock(weak);
        if (!item)
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

} // namespace

// What a walk of the items found, kept for the generation of the priority
// order it walked: a drag step then walks none of the figure's items. Weak
// references, so a removed item goes as it did.
struct vxDoc::ItemKindCache {
    std::uint64_t solveGeneration = 0;
    KeptEntries<vxEngineCacheItem> loci, equations, curves;
    std::vector<vxItemWeak> expressions;
    KeptEntries<vxItemSymbolicResult> results;
    std::uint64_t boxGeneration = 0;
    KeptEntries<vxResultBox> boxes;
};

// ---- result updating after a change ----

bool vxDoc::UpdateResults(bool full)
{
    if (AreUpdatesSuspended() || operationInProgress || IsStrictSolveFailing())
        return false;
    UpdateNumericResults();
    return UpdateSymbolicResults(full);
}

namespace {

// The figure's objects the last solve built (placed), edges left out.
void CollectBuiltObjects(FigureEngine& engine, std::vector<SCGObject>& out)
{
    engine.VisitObjects([&](const SCGObject& o) {
        if (o->IsActive() && !o->IsEdge() && o->IsDefined())
            out.push_back(o);
    });
}

} // namespace

namespace {

bool AnyResultLeftDrawnBranch(FigureEngine& engine, const LiveEntries<vxItemSymbolicResult>& results)
{
    if (results.empty())
        return false;
    vxItemSymbolicResult::VariableValues values;
    for (const SCGObject& o : engine.variableEngine.objects.Items())
        if (const gvariable* v = AsVariable(o.Get()); v != nullptr && v->value.GetTypeId() == NodeType::Variable)
            values.emplace(static_cast<const RVVariable&>(*v->value.GetNode()).Name().GetText(), v->value.GetValue());
    return std::any_of(results.begin(), results.end(),
                       [&](const auto& entry) { return entry.second->LeftDrawnBranch(values); });
}

} // namespace

void vxDoc::UpdateNumericResults()
{
    if (AreUpdatesSuspended())
        return;
    if (!rollbackRequested_) {
        ++numericUpdateCount_;
        FigureEngine* engine = GetFigureEngine();
        // At the end of a constraint addition or a new value, an object the
        // last solve placed that this one cannot build means the change left
        // the figure unsolvable, though the engine answers success and keeps
        // the object where it was.
        std::vector<SCGObject> built;
        if (pendingReport_) {
            built = std::move(builtBeforeAddition_);
            CollectBuiltObjects(*engine, built);
        }
        builtBeforeAddition_.clear();
        lastSolveFailed_ = engine->ResolveConstraints(false) == 1 ||
                           std::any_of(built.begin(), built.end(),
                                       [](const SCGObject& o) { return o->IsActive() && !o->IsDefined(); });
        if (lastSolveFailed_) {
            // Over-constrained: every cache keeps the last good solve, the
            // symbolic mark stays for the solve after the conflict.
            if (pendingReport_ && reportConsumer_)
                keptReport_ = pendingReport_;
        } else {
            // One walk instead of one per kind: a drag step of a figure
            // without loci, equations, curves or expressions has nothing
            // else to do here.
            SolveCachesVisitor caches;
            if (!itemKindCache_)
                itemKindCache_ = std::make_shared<ItemKindCache>();
            ItemKindCache& kept = *itemKindCache_;
            ItemSet* set = GetItemSet();
            if (set == nullptr || kept.solveGeneration != set->priority.GetGeneration() ||
                !Relock(kept.loci, caches.loci) || !Relock(kept.equations, caches.equations) ||
                !Relock(kept.curves, caches.curves) || !Relock(kept.expressions, caches.expressions) ||
                !Relock(kept.results, caches.results)) {
                caches.loci.clear();
                caches.equations.clear();
                caches.curves.clear();
                caches.expressions.clear();
                caches.results.clear();
                WalkItems(caches, 0);
                if (set != nullptr) {
                    kept.solveGeneration = set->priority.GetGeneration();
                    kept.loci = Keep(caches.loci);
                    kept.equations = Keep(caches.equations);
                    kept.curves = Keep(caches.curves);
                    kept.expressions = Keep(caches.expressions);
                    kept.results = Keep(caches.results);
                }
            }
            for (const auto& [item, cache] : caches.loci)
                cache->UpdateLocusParametric(*this);
            for (const auto& [item, cache] : caches.equations)
                cache->UpdateRealEquation(*this);
            for (const auto& [item, cache] : caches.curves)
                cache->InvalidateCurveCache();
            if (!caches.expressions.empty())
                InvalidateNumericExpressions();
            // An exact result worked out on a branch the figure has left
            // (a root, a side or a sense that flipped) is worked out again.
            if (!engine->pendingConstructions && !symbolicUpdatePending_ &&
                AnyResultLeftDrawnBranch(*engine, caches.results))
                symbolicUpdatePending_ = true;
            if (engine->pendingConstructions || symbolicUpdatePending_) {
                UpdateSymbolicResults(true);
                symbolicUpdatePending_ = false;
            }
        }
    }
    pendingReport_.reset();
    RunPendingPlotRefresh();
}

int vxDoc::EnterConstraintAddition()
{
    if (constraintAdditionDepth_ == 0) {
        builtBeforeAddition_.clear();
        // A read adds its relations with updates suspended: no solve will
        // compare, so the figure is not walked once per relation.
        if (engine_ && !AreUpdatesSuspended())
            CollectBuiltObjects(*GetFigureEngine(), builtBeforeAddition_);
    }
    return ++constraintAdditionDepth_;
}

bool vxDoc::IsStrictSolveFailing()
{
    if (AreUpdatesSuspended())
        return false;
    return GetFigureEngine()->SolveStrict();
}

void vxDoc::MarkSymbolicUpdatePending()
{
    if (!AreUpdatesSuspended() && !operationInProgress)
        symbolicUpdatePending_ = true;
}

void vxDoc::OnEngineVariablesChanged()
{
    if (deferredCount_ > 0)
        return;
    UpdateRealEquations();
    bool changed = false;
    WalkCaches<vxAngleMeasure>(*this, [&](vxEngineCacheItem& item, const vxItemWeak&) {
        changed = item.CheckQuadrantChanged() || changed;
    });
    if (!changed && engine_ && !engine_->pendingConstructions && !symbolicUpdatePending_) {
        SolveCachesVisitor caches;
        WalkItems(caches, 0);
        changed = AnyResultLeftDrawnBranch(*engine_, caches.results);
    }
    if (changed)
        MarkSymbolicUpdatePending();
    UpdateLocusParametricForms();
    if ((engine_ && engine_->pendingConstructions) || symbolicUpdatePending_) {
        UpdateSymbolicResults(true);
        symbolicUpdatePending_ = false;
    }
    RunPendingPlotRefresh();
}

std::shared_ptr<vxDocConstraintAddedReport> vxDoc::TakeConstraintAddedReport()
{
    std::shared_ptr<vxDocConstraintAddedReport> report;
    report.swap(keptReport_);
    return report;
}

void vxDoc::UpdateRealEquations()
{
    WalkCaches<vxEquationMeasure>(*this, [this](vxEngineCacheItem& item, const vxItemWeak&) {
        item.UpdateRealEquation(*this);
    });
}

void vxDoc::InvalidateCurveCaches()
{
    auto drop = [](vxEngineCacheItem& item) { item.InvalidateCurveCache(); };
    CurvesVisitor<decltype(drop)> visitor(drop);
    WalkItems(visitor, 0);
}

namespace {

// Each expression evaluates again, after the expressions it uses, so that it
// reads their new results (in walk order when the figure has no engine yet).
void InvalidateInDependencyOrder(vxDoc& doc, bool numericOnly)
{
    vxExpressionDependencyGraph graph;
    graph.Build(doc);
    vxItemWeakList order;
    graph.GetEvaluationOrder(order);
    if (!doc.HasFigureEngine())
        vxWalkKind<vxExpression>(doc, [&order](const vxItemWeak& self) { order.push_back(self); });
    for (const vxItemWeak& self : order)
        if (auto* cache = As<vxEngineCacheItem>(self))
            cache->InvalidateExpression(doc, numericOnly);
}

} // namespace

void vxDoc::InvalidateExpressions() { InvalidateInDependencyOrder(*this, false); }

void vxDoc::InvalidateNumericExpressions() { InvalidateInDependencyOrder(*this, true); }

void vxDoc::UpdateLocusParametricForms()
{
    WalkCaches<vxLocus>(*this, [this](vxEngineCacheItem& item, const vxItemWeak&) {
        item.UpdateLocusParametric(*this);
    });
}

void vxDoc::InvalidateEnvelopes()
{
    WalkCaches<vxEnvelope>(*this, [](vxEngineCacheItem& item, const vxItemWeak& self) {
        const vxItemShared envelope = self.lock();
        if (envelope && envelope->GetDisplayProperties().GetVisible(envelope->GetDisplayKind()))
            item.InvalidateTraces();
    });
}

void vxDoc::InvalidateAllEnvelopes()
{
    WalkCaches<vxEnvelope>(*this, [](vxEngineCacheItem& item, const vxItemWeak&) { item.InvalidateTraces(); });
}

// ---- symbolic updating ----

namespace {

// One walk of the symbolic update: mode 0 recomputes what needs it, 1 marks
// stale and recomputes, 2 only tests; passMask bit 0 measurements, bit 1
// expressions.
class UpdateSymbolicResultsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    UpdateSymbolicResultsVisitor(vxDoc* doc, int mode, int passMask) : doc_(doc), mode_(mode), passMask_(passMask)
    {
    }

#define VX_MEASURE(kind) \
    void Visit(vx##kind&, const vxItemWeak& self) override { Act(self, 1, true); }
#define VX_MECHANICS(kind) \
    void Visit(vx##kind&, const vxItemWeak& self) override { Act(self, 1, false); }
    VX_MEASURE(AngleMeasure)
    VX_MEASURE(ArcDistanceMeasure)
    VX_MEASURE(AreaMeasure)
    VX_MEASURE(CircleRadiusMeasure)
    VX_MEASURE(CoordinateMeasure)
    VX_MEASURE(DirectionMeasure)
    VX_MEASURE(DistanceMeasure)
    VX_MEASURE(EquationMeasure)
    VX_MEASURE(PerimeterMeasure)
    VX_MEASURE(VectorCoefficientMeasure)
    VX_MECHANICS(PinReactionMeasure)
    VX_MECHANICS(ReactionForceMeasure)
    VX_MECHANICS(ResultantAcceleration)
    VX_MECHANICS(VelocityAccelerationMeasure)
#undef VX_MEASURE
#undef VX_MECHANICS
    void Visit(vxExpression&, const vxItemWeak& self) override { Act(self, 2, false); }

    bool found = false;

private:
    void Act(const vxItemWeak& self, int passBit, bool release)
    {
        if (doc_ == nullptr || (passMask_ & passBit) == 0)
            return;
        auto* result = As<vxItemSymbolicResult>(self);
        if (result == nullptr)
            return;
        if (mode_ == 1)
            result->MarkStale();
        if (mode_ == 2) {
            found = found || result->AwaitsResult();
            return;
        }
        if (!result->NeedsSymbolicUpdate())
            return;
        found = true;
        result->UpdateSymbolicResult(*doc_);
        if (release)
            doc_->GetFigureEngine()->GetVariableManager().ReleasePending();
    }

    vxDoc* doc_;
    int mode_;
    int passMask_;
};

} // namespace

bool vxDoc::UpdateSymbolicResults(bool markStale)
{
    if (AreUpdatesSuspended() || operationInProgress)
        return false;
    const int mode = markStale ? 1 : 0;
    UpdateSymbolicResultsVisitor measurements(this, mode, 1);
    WalkItems(measurements, 0);
    // Expressions after the measurements, each after those it uses.
    const bool expressions = UpdateExpressionsInDependencyOrder(markStale);
    return measurements.found || expressions;
}

bool vxDoc::NeedsSymbolicUpdate()
{
    if (AreUpdatesSuspended())
        return false;
    UpdateSymbolicResultsVisitor visitor(this, 2, 3);
    WalkItems(visitor, 0);
    return visitor.found;
}

bool vxDoc::UpdateSymbolicResultsOfSelection(bool markStale)
{
    if (!selection_)
        return false;
    const int mode = markStale ? 1 : 0;
    bool found = false;
    for (int pass : {1, 2}) {
        selection_->Update();
        UpdateSymbolicResultsVisitor visitor(this, mode, pass);
        selection_->Walk(visitor);
        found = found || visitor.found;
    }
    selection_->MarkStale();
    return found;
}

bool vxDoc::UpdateSymbolicResultOfItem(const vxItemWeak& item, bool markStale)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return false;
    UpdateSymbolicResultsVisitor visitor(this, markStale ? 1 : 0, 3);
    shared->Accept(visitor, item);
    return visitor.found;
}

// ---- plot and table refresh ----

namespace {

// f on the box part of every plot box and table box (plots first).
template <class F>
void WalkBoxes(vxDoc& doc, F f)
{
    vxWalkKind<vxPlotBox>(doc, [&f](const vxItemWeak& self) {
        if (auto* box = As<vxResultBox>(self))
            f(*box, self, true);
    });
    vxWalkKind<vxTableBox>(doc, [&f](const vxItemWeak& self) {
        if (auto* box = As<vxResultBox>(self))
            f(*box, self, false);
    });
}

// The results of the measurements and of the expressions, by output name.
class CollectResultsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxItem&, const vxItemWeak& self) override
    {
        auto* result = As<vxItemSymbolicResult>(self);
        if (result == nullptr || result->GetOutputName().GetText().empty())
            return;
        auto& map = result->GetSource() == vxItemSymbolicResult::Source::Expression ? expressions : measurements;
        result->GetCurrentResult(map[result->GetOutputName().GetText()]);
    }
    std::map<std::u16string, vxResult> measurements, expressions;
};

} // namespace

void vxDoc::RemoveItemsKeepingSelection(const vxItemWeakList& items)
{
    if (items.empty())
        return;
    vxItemWeakList saved;
    GetSelection(saved);
    SetItemsSelected(items, true, true);
    SelectionChanged();
    DeleteSelection();
    SetItemsSelected(saved, true, true);
    SelectionChanged();
}

void vxDoc::RefreshPlotAndTableResults()
{
    CollectResultsVisitor results;
    WalkItems(results, 0);
    vxItemWeakList emptied;
    WalkBoxes(*this, [&](vxResultBox& box, const vxItemWeak& self, bool plot) {
        for (const auto* map : {&results.measurements, &results.expressions})
            for (const auto& [name, result] : *map)
                box.TakeResult(name, result);
        if (plot && box.CheckPlot())
            emptied.push_back(self);
    });
    RemoveItemsKeepingSelection(emptied);
}

void vxDoc::RenameResultInPlotsAndTables(const std::u16string& oldName, const std::u16string& newName)
{
    WalkBoxes(*this, [&](vxResultBox& box, const vxItemWeak&, bool) { box.RenameResult(oldName, newName); });
}

void vxDoc::RefreshPlotsAndTablesForVariables()
{
    LiveEntries<vxResultBox> boxes;
    if (!itemKindCache_)
        itemKindCache_ = std::make_shared<ItemKindCache>();
    ItemKindCache& kept = *itemKindCache_;
    ItemSet* set = GetItemSet();
    if (set == nullptr || kept.boxGeneration != set->priority.GetGeneration() || !Relock(kept.boxes, boxes)) {
        boxes.clear();
        WalkBoxes(*this, [&boxes](vxResultBox& box, const vxItemWeak& self, bool) {
            boxes.emplace_back(self.lock(), &box);
        });
        if (set != nullptr) {
            kept.boxGeneration = set->priority.GetGeneration();
            kept.boxes = Keep(boxes);
        }
    }
    if (boxes.empty())
        return;  // most figures: no need to export the variables
    SymVariableArray variables;
    GetEngineVariables(variables);
    vxItemWeakList stale;
    for (const auto& [item, box] : boxes)
        if (!box->UpdateVariables(variables))
            stale.push_back(item);
    boxes.clear();
    RemoveItemsKeepingSelection(stale);
}

void vxDoc::RunPendingPlotRefresh()
{
    if (!plotsWaitForVariables_ || refreshingPlots_ || engineCallbackDepth_ > 0 || AreUpdatesSuspended() ||
        restoring_ || loading_)
        return;
    plotsWaitForVariables_ = false;
    refreshingPlots_ = true;
    RefreshPlotsAndTablesForVariables();
    refreshingPlots_ = false;
}
