// The document's facade, the handlers it installs on it and what each does
// when the engine calls it, and the facade's convenience forms.
#include <wx/docview.h>

#include "document/vxDoc.h"
#include "document/vxDocItemRemover.h"
#include "document/vxItemManager.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "symbolic/core/CEStringList.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymScalarList.h"

wxDEFINE_EVENT(vxEVT_FIGURE_TRANSFORM_CHANGED, vxFigureTransformChangedEvent);
wxDEFINE_EVENT(vxEVT_ENGINE_VARIABLES_CHANGED, wxCommandEvent);

namespace {

vxDoc::EngineItemMaker gEngineItemMaker = nullptr;
// Reached through a function: the applet library registers its maker while
// static objects are made, possibly before this file's.
vxDoc::AppletTextMaker& AppletTextMakerSlot()
{
    static vxDoc::AppletTextMaker maker;
    return maker;
}

// The created-item recording switch and list (GUI thread only).
bool gRecordingCreated = false;
vxItemWeakList gCreatedItems;

} // namespace

void vxDoc::SetEngineItemMaker(EngineItemMaker maker) { gEngineItemMaker = maker; }

void vxDoc::SetAppletTextMaker(AppletTextMaker maker) { AppletTextMakerSlot() = std::move(maker); }

void vxDoc::StartRecordingCreatedItems()
{
    gCreatedItems.clear();
    gRecordingCreated = true;
}

vxItemWeakList vxDoc::StopRecordingCreatedItems()
{
    gRecordingCreated = false;
    vxItemWeakList out;
    out.swap(gCreatedItems);
    return out;
}

// ---- facade lifetime ----

FigureEngine* vxDoc::GetFigureEngine()
{
    if (!engine_) {
        engine_ = std::make_unique<FigureEngine>();
        InstallEngineHandlers(*engine_);
    }
    return engine_.get();
}

void vxDoc::InstallEngineHandlers(FigureEngine& engine)
{
    engine.SetVariableChangeHandler(std::make_unique<VariableChangeHandler>(this));
    engine.SetTransformEventHandler(std::make_unique<TransformEventHandler>(this));
    engine.SetObjectCreationHandler(std::make_unique<ObjectCreationHandler>(this));
}

std::shared_ptr<MechanicsSystem> vxDoc::GetMechanicsSystem()
{
    if (!mechanics_)
        mechanics_ = std::make_shared<MechanicsSystem>(*GetFigureEngine());
    return mechanics_;
}

void vxDoc::DeleteFigureEngine()
{
    // The model asks the facade: it goes first.
    mechanics_.reset();
    std::unique_ptr<FigureEngine> engine = std::move(engine_);
    engine.reset();
}

void vxDoc::ResetContents()
{
    // The model goes before the items, so they do not take their members out
    // of it one by one.
    mechanics_.reset();
    if (items_)
        items_->Clear();
    DeleteFigureEngine();
    symbolicUpdatePending_ = false;
    plotsWaitForVariables_ = false;
    NoteContentsChanged();
}

void vxDoc::UpdateEngineVariables()
{
    if (engine_)
        engine_->UpdateVariables(true);
}

void vxDoc::RefreshResultVariableValues()
{
    if (!engine_ || !items_)
        return;
    SymVariableArray engine;
    GetEngineVariables(engine);
    // The user's variables only: the engine's own (a mechanics system's
    // unknowns) mean something else inside a real-valued result.
    std::map<std::u16string, SCReal> values;
    for (std::int32_t i = 0; i < engine.GetCount(); ++i)
        if (variables_.entries.count(engine.GetName(i).GetText()) != 0)
            values.emplace(engine.GetName(i).GetText(), engine.GetElement(i).GetValue());
    if (values.empty())
        return;
    for (const vxItemShared& item : items_->priority.Items()) {
        // Only exact results carry variables; a numeric one (a mechanics
        // measure in real mode) is worked out when asked, which must not
        // happen while the variables are still being handed on.
        if (!item->HasSymbolicResults())
            continue;
        const int count = item->GetResultCount();
        for (int i = 0; i < count; ++i) {
            vxResult result;
            item->GetResultAt(result, i);
            for (const vxValue* value : {&result.latest, &result.first}) {
                SymExpression form0, form1;
                value->GetStoredForms(form0, form1);
                vxSetVariableValues(form0, values);
                vxSetVariableValues(form1, values);
            }
        }
    }
}

void vxDoc::GetEngineVariables(SymVariableArray& variables)
{
    if (engine_)
        engine_->variableEngine.ExportAllVariables(variables);
}

bool vxDoc::SetEngineVariables(const SymVariableArray& variables)
{
    const bool accepted = GetFigureEngine()->SetVariableValues(variables);
    if (accepted) {
        NoteContentsChanged();
        OnEngineVariablesChanged();
    }
    return accepted;
}

void vxDoc::GetEngineFunctions(vxEngineFunctionArray& functions)
{
    functions.clear();
    if (!engine_)
        return;
    CEStringList names;
    engine_->CollectFunctionNames(names);
    std::set<std::u16string> seen;
    for (std::int32_t i = 0; i < names.GetCount(); ++i) {
        const std::u16string& name = *names.ItemAt(i);
        bool found = false;
        const SymFunction function = engine_->variableEngine.functions.Find(name, found);
        if (found && seen.insert(name).second)
            functions.emplace_back(name, function);
    }
}

namespace {
// The engine's form of a definition: name(X) = body.
std::vector<SymScalar> FunctionDefinitions(const vxEngineFunctionArray& functions)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    std::vector<SymScalar> definitions;
    for (const auto& [name, function] : functions) {
        if (function.IsNull())
            continue;
        const SymFunction generic = SymGenericFunction::ConstructNamed(SCName::ConstructText(name), function, true);
        definitions.push_back(SymScalar(new FunctionDefinition(FunctionApplication::Construct(generic, x),
                                                               FunctionApplication::Construct(function, x))));
    }
    return definitions;
}
} // namespace

void vxDoc::SetEngineFunctions(const vxEngineFunctionArray& functions)
{
    GetFigureEngine()->SetFunctions(FunctionDefinitions(functions));
    BindDefinedFunctions(true);
    NoteContentsChanged();
    OnEngineVariablesChanged();
}

void vxDoc::BindDefinedFunctions(bool recompute)
{
    if (!GetItemSet())
        return;
    const std::map<std::u16string, SymFunction> defined = functions_.DefinedFunctions();
    if (defined.empty())
        return;
    for (const vxItemShared& item : GetItemSet()->priority.Items())
        if (auto* result = dynamic_cast<vxItemSymbolicResult*>(item.get()))
            result->BindDefinedFunctions(defined, recompute);
}

void vxDoc::HandVariablesToEngine()
{
    if (!engine_)
        return;
    SymVariableArray variables;
    GetEngineVariables(variables);
    variables_.MergeInto(variables);
    vxEngineFunctionArray functions;
    GetEngineFunctions(functions);
    functions_.MergeInto(functions);
    // An open re-solves once its read is over: no solve here.
    engine_->SetVariablesAndFunctions(variables, FunctionDefinitions(functions), !(loading_ && deferredCount_ > 0));
    Modify(true);
}

void vxDoc::GetVariablesOfExpression(std::map<std::u16string, vxVariable>& variables, const vxValue& value)
{
    if (!value.HasExpression())
        return;
    const SymExpression expression = value.GetExpression(0);
    if (expression.GetKind() != SymExpressionKind::Scalar)
        return;
    OrderedSymScalarList list;
    expression.AsSymScalar().CollectVariables(list);
    const vxVariableContainer copy = variables_;
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        vxVariable entry;
        const std::u16string name = list.ItemAt(static_cast<std::size_t>(i))->ToLinearText();
        if (copy.LookupVariable(name, entry))
            variables[name] = entry;
    }
}

// ---- convenience forms ----

namespace {
SCGObject Accepted(const SCGObject& object, bool ok) { return ok ? object : SCGObject(); }
} // namespace

#define VX_FACADE_FORM(call)                   \
    bool ok = false;                           \
    const SCGObject made = GetFigureEngine()->call; \
    if (ok)                                    \
        NoteContentsChanged();                 \
    return Accepted(made, ok);

SCGObject vxDoc::AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value)
{
    VX_FACADE_FORM(AddDistance(a, b, value, ok))
}
SCGObject vxDoc::AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, int side1, int side2,
                          bool degrees)
{
    VX_FACADE_FORM(AddAngle(a, b, value, ok, side1, side2, degrees))
}
SCGObject vxDoc::AddPointProportional(const SCGObject& point, const SCGObject& object, const SymScalar& value)
{
    VX_FACADE_FORM(AddPointProportional(point, object, value, ok))
}
SCGObject vxDoc::AddIncidence(const SCGObject& a, const SCGObject& b) { VX_FACADE_FORM(AddIncidence(a, b, ok)) }
SCGObject vxDoc::AddTangency(const SCGObject& a, const SCGObject& b) { VX_FACADE_FORM(AddTangency(a, b, ok)) }
SCGObject vxDoc::AddVectorDifference(const SCGObject& a, const SCGObject& b, const SymScalar& x, const SymScalar& y)
{
    VX_FACADE_FORM(AddVectorDifference(a, b, x, y, ok))
}
SCGObject vxDoc::AddDirection(const SCGObject& line, const SymScalar& value, bool degrees)
{
    VX_FACADE_FORM(AddDirection(line, value, ok, degrees))
}
SCGObject vxDoc::AddSlope(const SCGObject& line, const SymScalar& value) { VX_FACADE_FORM(AddSlope(line, value, ok)) }
SCGObject vxDoc::AddRadius(const SCGObject& circle, const SymScalar& value)
{
    VX_FACADE_FORM(AddRadius(circle, value, ok))
}
SCGObject vxDoc::AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y)
{
    VX_FACADE_FORM(AddCoordinates(point, x, y, ok))
}
#undef VX_FACADE_FORM

wxString vxDoc::GetJavaAppletText()
{
    const AppletTextMaker& maker = AppletTextMakerSlot();
    return maker ? maker(*this, 0) : wxString();
}

wxString vxDoc::GetMathematicaAppletText()
{
    const AppletTextMaker& maker = AppletTextMakerSlot();
    return maker ? maker(*this, 1) : wxString();
}

// ---- engine callbacks ----

namespace {
// Counts a facade call into the document while it lasts.
class EngineCallback {
public:
    explicit EngineCallback(int& depth) : depth_(depth) { ++depth_; }
    ~EngineCallback() { --depth_; }
    EngineCallback(const EngineCallback&) = delete;
    EngineCallback& operator=(const EngineCallback&) = delete;

private:
    int& depth_;
};
} // namespace

void vxDoc::ObjectCreationHandler::ObjectNotified(SCGObject object)
{
    if (doc_ == nullptr)
        return;
    EngineCallback inside(doc_->engineCallbackDepth_);
    doc_->ObjectNotified(object);
}

void vxDoc::ObjectCreationHandler::ObjectCreated(SCGObject created, SCGObject owner)
{
    if (doc_ == nullptr)
        return;
    EngineCallback inside(doc_->engineCallbackDepth_);
    doc_->ObjectCreated(created, owner);
}

void vxDoc::ObjectNotified(SCGObject object)
{
    // Mechanics members hanging on the object leave the model with their
    // items, which go once the facade has returned (their parent has gone):
    // the model is not changed from inside the facade's removal.
    std::shared_ptr<vxDocItemRemover> remover = GetItemRemover();
    remover->RemoveByObject(object);
}

std::shared_ptr<vxDocItemRemover> vxDoc::GetItemRemover()
{
    std::shared_ptr<vxDocItemRemover> remover = remover_.lock();
    if (!remover) {
        remover = std::make_shared<vxDocItemRemover>(this);
        remover_ = remover;
    }
    return remover;
}

void vxDoc::ObjectCreated(const SCGObject& created, const SCGObject&)
{
    if (created.Get() == nullptr || gEngineItemMaker == nullptr)
        return;
    const int type = created->GetTypeId();
    if (type != GType::Point && type != GType::Segment)
        return;
    const vxItemShared item = gEngineItemMaker(*this, created);
    if (item) {
        NoteContentsChanged();
        if (gRecordingCreated)
            gCreatedItems.push_back(item);
    }
}

void vxDoc::PostToFirstView(wxEvent& event)
{
    if (wxView* view = GetFirstView())
        view->AddPendingEvent(event);
}

void vxDoc::VariableChangeHandler::VariablesChanged(int code)
{
    if (doc_ == nullptr)
        return;
    EngineCallback inside(doc_->engineCallbackDepth_);
    // The containers are the document's: a change of theirs marks it modified.
    doc_->functions_.Refresh();
    doc_->variables_.Refresh();
    doc_->RefreshResultVariableValues();
    // Removing a plot would call the facade from inside its own call: the
    // plots and tables follow once it has returned.
    doc_->plotsWaitForVariables_ = true;
    // Curve caches and numeric expressions join here with their items.
    wxCommandEvent event(vxEVT_ENGINE_VARIABLES_CHANGED, -1);
    event.SetEventObject(doc_);
    event.SetInt(code);
    doc_->PostToFirstView(event);
}

void vxDoc::TransformEventHandler::TransformChanged(const transform& placement)
{
    if (doc_ == nullptr || doc_->GetFirstView() == nullptr)
        return;
    vxFigureTransformChange change;
    change.scale = placement.GetScale();
    change.translation = TransformPoint(placement, s_vector(0.0, 0.0));
    change.placement = placement;
    // The event owns its record; the view reads it from the event.
    vxFigureTransformChangedEvent event(vxEVT_FIGURE_TRANSFORM_CHANGED, -1, change);
    event.SetEventObject(doc_);
    doc_->PostToFirstView(event);
}
