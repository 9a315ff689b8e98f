#include "document/vxDoc.h"

#include <atomic>

#include <wx/config.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdstream.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDocItemRemover.h"
#include "document/vxDocXmlCommand.h"
#include "document/vxItemManager.h"
#include "document/vxSaveTemporaries.h"
#include "engine/facade/FigureEngine.h"
#include "toolkit/SafeFileWrite.h"

namespace {

std::atomic<bool> gConfiguredLevelRead{false};
std::atomic<int> gConfiguredLevel{4};

// Runs f with the store's path set, restoring the previous path after.
template <class F>
void WithConfigPath(wxConfigBase* config, const wxString& path, F f)
{
    const wxString oldPath = config->GetPath();
    config->SetPath(path);
    f();
    config->SetPath(oldPath);
}

const char kDocDefaultsPath[] = "//DocDefaults";
vxDoc::ItemManagerMaker gItemManagerMaker = nullptr;
const char kWeightKey[] = "MaxDiagramResultWeight";

} // namespace

// --- vxResultChangedEvent ---

vxResultChangedEvent::vxResultChangedEvent(int id, std::int32_t requestId, std::int32_t status,
                                           const vxSerializedValue& serialized)
    : wxCommandEvent(wxEVT_MENU, id), requestId_(requestId), status_(status), serialized_(serialized)
{
}

vxResult vxResultChangedEvent::GetResult() const
{
    vxResult result;
    result.status = status_;
    result.requestId = requestId_;
    if (serialized_.HasForm()) {
        result.latest = vxValue::ConstructFromSerialized(serialized_);
        if (result.first.IsEmpty())
            result.first = result.latest;
    }
    return result;
}

int vxResultChangedEvent::GetEventId() { return XRCID("DOC_RESULT_CHANGED"); }

// --- result manager ---

FigureEngine* vxDoc::ResultManager::Engine() const
{
    return doc_ != nullptr && doc_->HasFigureEngine() ? doc_->GetFigureEngine() : nullptr;
}

// Names come from the engine's generator, so asking for one makes the engine:
// the first result of an empty document would otherwise stay unnamed and a
// read would name it afresh.
FigureEngine* vxDoc::ResultManager::NamingEngine() const
{
    return doc_ != nullptr ? doc_->GetFigureEngine() : nullptr;
}

SCName vxDoc::ResultManager::GetOutputName(const SCName& requested, bool keepOwn)
{
    FigureEngine* engine = NamingEngine();
    if (engine == nullptr)
        return SCName();
    NameGenerator& generator = engine->parameterNameGenerator;
    if (requested.GetText().empty())
        return generator.NewName();
    if (keepOwn && generator.UseName(requested))
        return requested;
    return generator.UniqueName(requested);
}

bool vxDoc::ResultManager::ReserveName(const SCName& name)
{
    FigureEngine* engine = NamingEngine();
    if (engine == nullptr || engine->variableNameSpaces.Contains(name))
        return false;
    // A name the generator holds for something else would come back as
    // another one: the result would keep a name nobody reserved.
    const SCName reserved = engine->parameterNameGenerator.UniqueName(name);
    if (reserved.GetText() == name.GetText())
        return true;
    engine->parameterNameGenerator.ReleaseName(reserved);
    return false;
}

void vxDoc::ResultManager::ReleaseName(const SCName& name)
{
    if (FigureEngine* engine = Engine())
        engine->parameterNameGenerator.ReleaseName(name);
}

std::int32_t vxDoc::ResultManager::GetTooBigWeight()
{
    if (doc_ == nullptr)
        return ResultWeightLimitForLevel(6);
    return ResultWeightLimitForLevel(GetResultWeightLevel());
}

// --- background evaluation handler ---

void vxDoc::BackgroundEvaluateHandler::ResultChanged(std::int32_t requestId, std::int32_t status,
                                                     const vxSerializedValue& serialized)
{
    // The queued event owns buffers nobody else counts, so the GUI thread
    // is the only one that touches their counts from now on.
    vxSerializedValue own = serialized;
    own.MakePrivate();
    auto* event = new vxResultChangedEvent(commandId_, requestId, status, own);
    own = vxSerializedValue();
    wxCriticalSectionLocker guard(lock_);
    if (doc_ == nullptr) {
        delete event;
        return;
    }
    doc_->QueueEvent(event);
}

void vxDoc::BackgroundEvaluateHandler::RequestChanged(std::int32_t previousId, std::int32_t currentId)
{
    vxDoc* doc = nullptr;
    {
        wxCriticalSectionLocker guard(lock_);
        doc = doc_;
    }
    if (doc == nullptr)
        return;
    doc->currentRequests_.erase(previousId);
    doc->completedResults_.erase(previousId);
    if (currentId != -1)
        doc->currentRequests_.insert(currentId);
}

void vxDoc::BackgroundEvaluateHandler::Detach()
{
    wxCriticalSectionLocker guard(lock_);
    doc_ = nullptr;
}

// --- the document ---

wxIMPLEMENT_DYNAMIC_CLASS(vxDoc, wxDocument);

vxDoc::vxDoc()
{
    resultManager_ = std::make_shared<ResultManager>(this);
    evaluateHandler_ = std::make_shared<BackgroundEvaluateHandler>(vxResultChangedEvent::GetEventId(), this);
    SetResultWeightLevel(GetConfiguredResultWeightLevel());
    Bind(wxEVT_MENU, &vxDoc::OnResultChanged, this, vxResultChangedEvent::GetEventId());
    // A document made directly (without a template) keeps its history too.
    SetCommandProcessor(OnCreateCommandProcessor());
    variables_.document = this;
    functions_.document = this;
    if (gItemManagerMaker != nullptr)
        gItemManagerMaker(*this);
}

void vxDoc::SetItemManagerMaker(ItemManagerMaker maker) { gItemManagerMaker = maker; }

vxDoc::~vxDoc()
{
    // Workers still running post nothing more here; queued events go with us.
    evaluateHandler_->Detach();
    resultManager_->Detach();
    DeletePendingEvents();
    ResetContents();
    managers_.clear();
}

wxCommandProcessor* vxDoc::OnCreateCommandProcessor() { return new vxDocXmlCommandProcessor(-1); }

void vxDoc::SetCommandProcessor(wxCommandProcessor* processor)
{
    wxCommandProcessor* old = GetCommandProcessor();
    wxDocument::SetCommandProcessor(processor);
    if (old != processor)
        delete old;
}

void vxDoc::Modify(bool modified)
{
    if (modified)
        NoteContentsChanged();
    wxDocument::Modify(modified);
}

bool vxDoc::OnSaveDocument(const wxString& path)
{
    if (path.empty())
        return false;
    const wxString previous = GetFilename();
    SetFilename(path, false);
    // Through a temporary beside the file: a save that fails half way (a
    // full disk, a folder that refuses) leaves the previous file whole.
    wxString error;
    saveRefusal_.clear();
    // What a save of this file killed part of the way left is removed now.
    RemoveStaleFigureTemporaries(path);
    const bool saved = WriteFileSafely(
        path,
        [this](wxOutputStream& out) {
            wxStdOutputStream stream(out);
            SaveObject(stream);
            stream.flush();
            return stream.good();
        },
        error);
    if (!saved) {
        if (!saveRefusal_.empty())
            error = saveRefusal_;
        SetFilename(previous, false);
        wxLogError("%s", _("Sorry, could not save this file.") + "\n\n" + error);
        return false;
    }
    if (GetCommandProcessor() != nullptr)
        GetCommandProcessor()->MarkAsSaved();
    Modify(false);
    SetFilename(path, true);
    SetDocumentSaved(true);
    return true;
}

bool vxDoc::IsCompressedFileName(const wxString& path)
{
    return wxFileName(path).GetExt().Lower() != "xml";
}

int vxDoc::GetConfiguredResultWeightLevel()
{
    if (!gConfiguredLevelRead.exchange(true)) {
        int level = 4;
        if (wxConfigBase* config = wxConfigBase::Get(false)) {
            WithConfigPath(config, kDocDefaultsPath, [&] {
                long stored = 0;
                if (config->Read(kWeightKey, &stored))
                    level = stored < 0 ? 0 : (stored > 6 ? 6 : static_cast<int>(stored));
            });
        }
        gConfiguredLevel.store(level);
    }
    return gConfiguredLevel.load();
}

void vxDoc::ForgetConfiguredLevelForTesting() { gConfiguredLevelRead.store(false); }

void vxDoc::SetMaxDiagramResultWeight(int level)
{
    level = ClampResultWeightLevel(level);
    if (level == GetResultWeightLevel())
        return;
    SetResultWeightLevel(level);
    gConfiguredLevelRead.store(true);
    gConfiguredLevel.store(level);
    if (wxConfigBase* config = wxConfigBase::Get(false))
        WithConfigPath(config, kDocDefaultsPath, [&] { config->Write(kWeightKey, static_cast<long>(level)); });
    // The selection list and the views come with the rest of the document;
    // they are marked stale and redrawn through every document's views.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager()) {
        for (wxDocument* doc : manager->GetDocumentsVector())
            doc->UpdateAllViews();
    }
}

vxResult vxDoc::GetCompletedResult(std::int32_t requestId) const
{
    const auto it = requestId == -1 ? completedResults_.end() : completedResults_.find(requestId);
    if (it == completedResults_.end())
        return vxResult();
    vxResult result = vxResult::ConstructValue(vxValue::ConstructFromSerialized(it->second), vxResultComplete);
    result.requestId = requestId;
    return result;
}

void vxDoc::OnResultChanged(wxCommandEvent& event)
{
    auto* changed = dynamic_cast<vxResultChangedEvent*>(&event);
    if (changed == nullptr)
        return;
    // An outcome of a request its owner no longer stands for is an older
    // state of the figure: dropped, even when it was already queued.
    if (currentRequests_.count(changed->GetRequestId()) == 0)
        return;
    if (changed->GetStatus() == vxResultComplete) {
        completedResults_[changed->GetRequestId()] = changed->GetSerialized();
        RefreshPlotAndTableResults();
    }
    // Asked for at other values of the variables, perhaps.
    RefreshResultVariableValues();
    UpdateAllViews();
}

bool vxDoc::DeleteContents()
{
    completedResults_.clear();
    return wxDocument::DeleteContents();
}
