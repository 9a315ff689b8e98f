// The engine facade: construction, handlers, names, removal and re-solving.
#include "engine/facade/FigureEngine.h"

#include <unordered_map>

#include <algorithm>
#include <utility>

#include "engine/facade/FacadeChecks.h"

// Gives the automatic name of every purged object back to the object name
// generator, so that the next object of its kind takes it again.
class FigureEngine::NameReleaser : public NameRegistry {
public:
    explicit NameReleaser(GeometryNameGenerator& names) : names_(names) {}
    void NameReleased(const SCName& name) override
    {
        // An unnamed object has no name to give back.
        if (!name.GetText().empty())
            names_.ReleaseName(name);
    }

private:
    // A reference to the engine's own generator, which must outlive every call to NameReleased.
    GeometryNameGenerator& names_;
};

// The planner's own placement handler: hands each new placement to the
// handler the owner installed, if any.
class FigureEngine::PlacementForwarder : public transform_event_handler {
public:
    explicit PlacementForwarder(FigureEngine& engine) : engine_(engine) {}
    void PlacementChanged(const transform& t) override
    {
        // The owner's handler is looked up at each call, so it can be replaced or removed at any
        // time without installing a new forwarder.
        if (engine_.ownerTransformHandler_)
            engine_.ownerTransformHandler_->PlacementChanged(t);
    }

private:
    FigureEngine& engine_;
};

namespace {

// The names of value parameters by kind: the symbols tried first, then the
// stem with subscripts.
struct SymbolKind {
    // Also the slot in valueNameGenerators_ and the number callers pass to NewObjectName.
    int kind;
    const char16_t* symbols;
    char16_t stem;
};
// In the order the generators are made.
constexpr SymbolKind kSymbolKinds[] = {
    {0, u"abcdefgh", u'a'}, {2, u"rstuv", u'r'},   {1, u"\u03b8\u03c6\u03c8\u03c9\u03b1\u03b2\u03b3", u'\u03b8'},
    {9, u"ts", u't'},       {11, u"n", u'n'},      {12, u"m", u'm'},
    {13, u"w", u'w'},       {14, u"I", u'I'},      {15, u"vw", u'v'},
    {17, u"a", u'a'},       {16, u"\u03c9", u'\u03c9'}, {18, u"\u03b1", u'\u03b1'},
    {22, u"\u03c4", u'\u03c4'}, {23, u"k", u'k'},  {24, u"c", u'c'},
    {25, u"L", u'L'},       {21, u"fg", u'f'},
};
struct TupleKind {
    int kind;
    const char16_t* stems;
};
// Kind 21 stands in both tables on purpose of lookup: NewObjectName finds the single-name
// generator, NewObjectNames the one made here.
constexpr TupleKind kTupleKinds[] = {{4, u"xy"}, {6, u"ABC"},  {8, u"abcdef"}, {7, u"def"}, {5, u"uv"},
                                     {10, u"mb"}, {21, u"FG"}, {19, u"uv"},     {20, u"ab"}};
// Three spaces of the facade's own and one per generator of the manager.
constexpr int kVariableSpaces = 3 + FigureVariableManager::GeneratorCount;

}  // namespace

FigureEngine::FigureEngine()
    : variableNameSpaces(kVariableSpaces),
      objectNameSpaces(GeometryNameGenerator::kKindCount),
      parameterNameGenerator(u"z", &variableNameSpaces),
      objectNameGenerator(&objectNameSpaces)
{
    // These three pushes are the 3 counted in kVariableSpaces; a further space here needs that
    // number raised too.
    variableNameSpaces.Push(std::make_unique<ReferenceCountedNameSpace>(&parameterNameGenerator));
    variableNameSpaces.Push(std::make_unique<SymScalarLookupMapNameSpace>(variableEngine.scalars));
    variableNameSpaces.Push(std::make_unique<SymFunctionLookupMapNameSpace>(variableEngine.functions));
    // The manager's generators record their names in spaces of their own,
    // after these three.
    symbolic_ = SetUpSymbolicEngine(*this, &variableNameSpaces);
    nameReleaser_ = std::make_unique<NameReleaser>(objectNameGenerator);
    // A plain pointer to an object owned by nameReleaser_; the destructor clears it before the
    // objects go.
    name_registry = nameReleaser_.get();
    transform_events = std::make_unique<PlacementForwarder>(*this);
    for (const SymbolKind& k : kSymbolKinds)
        valueNameGenerators_[static_cast<std::size_t>(k.kind)] =
            std::make_unique<SymbolsThenSubscriptsNameGenerator>(k.symbols, k.stem, &variableNameSpaces);
    // Kind 3 has no symbols to try first, so it is missing from kSymbolKinds and made separately.
    valueNameGenerators_[3] = std::make_unique<SubscriptNameGenerator>(u"m", &variableNameSpaces);
    for (const TupleKind& k : kTupleKinds)
        tupleNameGenerators_[k.kind] = std::make_unique<SubscriptNameArrayGenerator>(k.stems, &variableNameSpaces);
}

FigureEngine::~FigureEngine()
{
    // An open trial is ended first, while the object lists and the plan are still whole.
    RevertTrial();
    // With the registry unset, no names are handed back to the generator during the teardown.
    name_registry = nullptr;
    // The forwarder holds a reference to this engine, so it goes before the engine's parts do.
    transform_events.reset();
    // The objects go before the manager and the spaces they were made over.
    for (gob_list* list : {&objects, &saved_objects})
        for (const SCGObject& o : list->Items())
            if (!o->IsActive())
                o->Detach();
    Clear();
    constructions.reset();
    saved_constructions.reset();
}

// ---- handlers ----------------------------------------------------------------------

void FigureEngine::SetVariableChangeHandler(std::unique_ptr<SCVariableChangeHandler> handler)
{
    // The engine takes ownership and destroys the handler set before. Passing null switches the
    // reports off.
    variableChangeHandler_ = std::move(handler);
}

void FigureEngine::SetTransformEventHandler(std::unique_ptr<transform_event_handler> handler)
{
    ownerTransformHandler_ = std::move(handler);
}

void FigureEngine::SetObjectCreationHandler(std::unique_ptr<SCObjectCreationHandler> handler)
{
    objectCreationHandler_ = std::move(handler);
}

void FigureEngine::NoteVariablesChanged(int code)
{
    if (variableChangeHandler_)
        variableChangeHandler_->VariablesChanged(code);
}

// ---- objects -----------------------------------------------------------------------

bool FigureEngine::IsLive(const SCGObject& object) const
{
    const gobject* o = object.Get();
    // Being active is not enough: the object must also be in this engine's list, so a handle from
    // another engine is refused.
    return o != nullptr && o->IsActive() && objects.IndexOfActive(o) >= 0;
}

int FigureEngine::GetObjectIndex(const SCGObject& object) const
{
    return object.Get() != nullptr ? objects.IndexOfActive(object.Get()) : -1;
}

bool FigureEngine::SetObjectIndex(const SCGObject& object, int index)
{
    if (!IsLive(object))
        return false;
    auto& items = objects.Items();
    // IsLive has already found the object in the list, so the result is used without a test
    // against the end.
    const auto at = std::find_if(items.begin(), items.end(), [&](const SCGObject& o) { return o.Get() == object.Get(); });
    // Holds the object while it is out of the list. The parameter may refer to the very element
    // erased next, so it is not used after this line.
    SCGObject keep = *at;
    items.erase(at);
    // The index counts positions after the removal and is clamped to the list. In A B C D, moving
    // A to 2 gives B C A D; an index of -2 puts it first and 99 puts it last.
    const std::size_t to = std::min(static_cast<std::size_t>(std::max(index, 0)), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), keep);
    return true;
}

bool FigureEngine::SetObjectOrder(const std::vector<const gobject*>& order)
{
    auto& items = objects.Items();
    // Equal sizes, together with the checks for unknown and repeated objects below, make sure that
    // the order names each item exactly once.
    if (order.size() != items.size())
        return false;
    std::unordered_map<const gobject*, std::size_t> at;
    at.reserve(items.size());
    // A null, inactive or repeated item in the list itself also refuses the whole request.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Get() == nullptr || !items[i]->IsActive() || !at.emplace(items[i].Get(), i).second)
            return false;
    // Checked whole before anything moves: a refused order changes nothing.
    std::vector<std::size_t> from;
    from.reserve(order.size());
    std::vector<bool> taken(items.size(), false);
    for (const gobject* o : order) {
        const auto it = at.find(o);
        // An unknown object or one named twice ends here: for A B C, the order A A C fails at the
        // second A.
        if (it == at.end() || taken[it->second])
            return false;
        taken[it->second] = true;
        // Records old positions in the new order: for A B C, the order C A B gives 2, 0, 1.
        from.push_back(it->second);
    }
    std::vector<SCGObject> reordered;
    reordered.reserve(items.size());
    for (const std::size_t i : from)
        reordered.push_back(items[i]);
    items.swap(reordered);
    return true;
}

void FigureEngine::TransferAddedVariables(AddedVariableNotifier& notifier)
{
    // Emptied once handed on, so that the next transfer hands only newer ones.
    StoreAddedVariablesNotifier& store = GetVariableManager().GetNotifier();
    store.ReplayTo(notifier);
    store.Clear();
}

void FigureEngine::ReplayAddedVariables(AddedVariableNotifier& notifier)
{
    // Unlike TransferAddedVariables this leaves the store filled, so the same variables can be
    // handed out again.
    GetVariableManager().GetNotifier().ReplayTo(notifier);
}

// ---- names -------------------------------------------------------------------------

SCName FigureEngine::NewObjectName(int kind, bool restart)
{
    // An unknown kind, or one whose slot was left without a generator, gives an empty name.
    if (kind < 0 || kind >= kNameKinds || !valueNameGenerators_[static_cast<std::size_t>(kind)])
        return SCName();
    NameGenerator& g = *valueNameGenerators_[static_cast<std::size_t>(kind)];
    if (restart)
        g.Reset();
    return g.NewName();
}

void FigureEngine::NewObjectNames(int kind, std::vector<SCName>& names)
{
    const auto found = tupleNameGenerators_.find(kind);
    // An unknown kind leaves the caller's vector as it was.
    if (found == tupleNameGenerators_.end())
        return;
    // Groups of names restart on every request, whereas NewObjectName leaves that choice to its
    // caller.
    found->second->Reset();
    found->second->NextNames(names);
}

SCName FigureEngine::NewParameterName() { return parameterNameGenerator.NewName(); }

SCName FigureEngine::UniqueParameterName(const SCName& preferred) { return parameterNameGenerator.UniqueName(preferred); }

bool FigureEngine::SetObjectName(const SCGObject& object, const SCName& name)
{
    if (!IsLive(object))
        return false;
    // Writes the name only; the object name generator is not told. RenameObject does both.
    object->name = name;
    return true;
}

bool FigureEngine::RenameObject(const SCGObject& object, const SCName& name)
{
    // Read before it is overwritten. For an object that is not live it stays empty, and
    // SetObjectName refuses next.
    const SCName old = IsLive(object) ? object->name : SCName();
    if (!SetObjectName(object, name))
        return false;
    // Released only once the change has gone through, so a refused rename leaves the generator
    // untouched.
    if (!old.GetText().empty())
        objectNameGenerator.ReleaseName(old);
    if (!name.GetText().empty())
        objectNameGenerator.GetGenerator(0).AddName(name);
    return true;
}

// ---- removal -----------------------------------------------------------------------

void FigureEngine::DeleteMarked(SCGObjectNotificationHandler* notifyHandler)
{
    RevertTrial();
    if (notifyHandler) {
        // A copy: the handler may hold on to the handles it is given.
        const std::vector<SCGObject> items = objects.Items();
        // Handlers are told before the purge, while the objects are still in the list.
        for (const SCGObject& o : items)
            if (o->IsRemoved())
                notifyHandler->ObjectNotified(o);
    }
    PurgeRemoved();
    // The value graph was built with the purged objects; this makes the next UpdateVariables build
    // it anew.
    variableEngineStale = true;
}

bool FigureEngine::RemoveObject(const SCGObject& object, SCGObjectNotificationHandler* notifyHandler, bool resolve)
{
    if (!IsLive(object))
        return false;
    RevertTrial();
    // This has to come before DeleteMarked, which reports and purges the objects that are marked
    // as removed by then.
    constraint_engine::RemoveObject(object.Get());
    // The plan is dropped before the purge so that no later solve works from one made with the
    // removed objects.
    ResetPlan(false);
    DeleteMarked(notifyHandler);
    if (resolve)
        ResolveConstraints(false);
    return true;
}

bool FigureEngine::MarkObject(const SCGObject& object)
{
    if (!IsLive(object))
        return false;
    // Marking uses the same flag as the user's selection, so the two cannot be told apart
    // afterwards.
    object->SetShapeFlag(ShapeFlag::selected, true);
    return true;
}

void FigureEngine::ClearMarks()
{
    RevertTrial();
    SetSelected(objects, false);
}

void FigureEngine::RemoveMarkedObjects(SCGObjectNotificationHandler* notifyHandler, bool resolve)
{
    RevertTrial();
    if (RemoveSelected()) {
        ResetPlan(false);
        DeleteMarked(notifyHandler);
    } else {
        // Nothing is purged in this case, so removal marks are wiped; a later purge would
        // otherwise take the objects that carry them.
        ClearRemovalMarks(objects);
    }
    // Runs whether or not anything was removed.
    if (resolve)
        ResolveConstraints(false);
}

bool FigureEngine::RemoveEdgesBetween(const SCGObject& object, const SCGObject& other,
                                      SCGObjectNotificationHandler* notifyHandler)
{
    if (!IsLive(object) || !IsLive(other))
        return false;
    // RemoveMarkedObjects takes whatever is selected, so an earlier selection has to be cleared or
    // it would be removed along with the edges. The user's selection is lost by this.
    ClearMarks();
    bool any = false;
    if (const auto* edges = object->IncidentEdges())
        for (const SCGObject& e : *edges)
            if (const edge* ed = AsEdge(e.Get()); ed && ed->IsActive() && ed->GetOtherEnd(object.Get()) == other.Get()) {
                e->SetShapeFlag(ShapeFlag::selected, true);
                any = true;
            }
    // Removes without solving; the caller has to call ResolveConstraints when it wants the figure
    // updated.
    if (any)
        RemoveMarkedObjects(notifyHandler, false);
    return any;
}

bool FigureEngine::RemoveEquationIncidences(const SCGObject& object, SCGObjectNotificationHandler* notifyHandler)
{
    if (!IsLive(object))
        return false;
    // Lines whose equation is written y = m x + b.
    auto slopeForm = [this](const gobject* line) {
        // The list can hold equations that have since been removed; IsLive skips them before their
        // ends are read.
        for (const SCGObject& e : slopeFormEquations_)
            if (IsLive(e) && AsEdge(e.Get())->end1 == line)
                return true;
        return false;
    };
    // Collected first and removed afterwards, because removing an edge could change the incidence
    // list being walked.
    std::vector<gobject*> doomed;
    if (const auto* edges = object->IncidentEdges())
        for (const SCGObject& e : *edges)
            if (e->IsActive() && e->GetTypeId() == GType::Incidence && AsEdge(e.Get())->end1 == object.Get() &&
                slopeForm(AsEdge(e.Get())->end2))
                doomed.push_back(e.Get());
    // Returns before the trial or the plan is touched, so a call that finds nothing changes
    // nothing.
    if (doomed.empty())
        return false;
    // Taken out one by one, not through the marks: the user's selection
    // stays as it is.
    RevertTrial();
    for (gobject* e : doomed)
        constraint_engine::RemoveObject(e);
    ResetPlan(false);
    DeleteMarked(notifyHandler);
    return true;
}

// ---- re-solving --------------------------------------------------------------------

void FigureEngine::RebuildVariableEngine()
{
    variableEngine.Clear();
    for (const SCGObject& o : objects.Items())
        if (o->IsActive())
            o->RegisterValueNode(variableEngine);
    // A second pass, since a value may use a variable that an object later in the list registers.
    // Binding in the first pass would miss it.
    for (const SCGObject& o : objects.Items())
        if (o->IsActive())
            o->BindValueVariables(variableEngine);
    // Registrars come last, when the values of all active objects are already in.
    for (ValueRegistrar* r : valueRegistrars)
        r->RegisterValues(variableEngine);
    variableEngineStale = false;
}

void FigureEngine::UpdateVariables(bool force)
{
    // The code reported to the handler: 2 after a rebuild, 1 when only values changed.
    int code = 0;
    if (variableEngineStale || force) {
        RebuildVariableEngine();
        variablesChanged = true;
        code = 2;
    }
    // With nothing changed there is neither a solve nor a report to the handler.
    if (!variablesChanged)
        return;
    variableEngine.graph_changed = 1;
    variableEngine.Solve();
    // Cleared before the objects take their values, so a change flagged during that loop is kept
    // for the next call.
    variablesChanged = false;
    for (const SCGObject& o : objects.Items())
        if (o->IsActive())
            o->UpdateFromVariables();
    NoteVariablesChanged(code == 0 ? 1 : code);
}

int FigureEngine::MarkVariablesChanged()
{
    // Rebuilds at once but leaves solving to the next UpdateVariables. The stale flag is clear by
    // then, so that call reports code 1 unless it is forced or something is removed in between.
    RebuildVariableEngine();
    variablesChanged = true;
    graph_changed = 1;
    return 1;
}

graph_result FigureEngine::ResolveConstraints(bool keepPlan)
{
    // A call made during a solve, for example from a variable change handler, returns at once
    // instead of starting a second one.
    if (resolving)
        return 0;
    resolving = true;
    graph_result result = 1;
    try {
        // Values are brought up to date first, because the constraints are solved with them.
        UpdateVariables(false);
        UpdateCountedObjects();
        // keepPlan only refrains from asking for a new plan; a graph_changed set earlier still
        // takes effect.
        if (!keepPlan)
            graph_changed = 1;
        if (trial_active) {
            graph_changed = 1;
            {
                // The trial pass places the figure around the dragged
                // objects; the pass after it replaces every exact result,
                // so this one runs numerically only.
                struct NumericOnly {
                    SymbolicContext& context;
                    const bool was;
                    explicit NumericOnly(SymbolicContext& c) : context(c), was(c.IsExactPassSuspended())
                    {
                        context.SuspendExactPass(true);
                    }
                    // Restores the setting found on entry, not simply false, and does so even when
                    // Update throws.
                    ~NumericOnly() { context.SuspendExactPass(was); }
                } numericOnly(symbolic_->Context());
                // The result is dropped; the pass after the trial is reverted decides what is
                // returned.
                Update();
            }
            RevertTrial();
            graph_changed = 1;
            result = Update();
        } else {
            result = Update();
        }
        pendingConstructions = false;
        // After a pass that returned 0, one active figure object that is still undefined is enough
        // to set the flag. Constraints are not looked at.
        if (result == 0)
            for (const SCGObject& o : objects.Items())
                if (o->IsActive() && !o->IsEdge() && !o->IsDefined()) {
                    pendingConstructions = true;
                    break;
                }
    } catch (...) {
        // A cancelled or failed exact pass leaves the figure unsolved.
        result = 1;
    }
    // Reached after an exception too, since the handler above swallows it. Left set, the flag
    // would block every later solve.
    resolving = false;
    return result;
}

bool FigureEngine::SolveStrict()
{
    if (resolving)
        return false;
    RevertTrial();
    // The strict pass runs with an empty construction list in place of the engine's own, which is
    // kept aside here.
    std::unique_ptr<construction_list> kept = std::move(constructions);
    constructions = std::make_unique<construction_list>();
    // The current plan was made with the constructions just set aside, so it cannot serve this
    // pass.
    ResetPlan(false);
    int result = 1;
    try {
        result = Solve(false, false);
    } catch (...) {
        result = 1;
    }
    // Placed after the handler so that the engine's constructions come back even when Solve
    // throws.
    constructions = std::move(kept);
    // The strict pass leaves plan marks of its own: plan again next time.
    ResetPlan(false);
    graph_changed = 1;
    return result == 1;
}
