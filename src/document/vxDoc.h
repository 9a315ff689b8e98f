// The figure document: what results and background evaluation use of it so
// far (the engine facade, the result manager and handler, the weight level,
// the completed results and the result-changed event).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include <wx/docview.h>
#include <wx/event.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxResult.h"

class FigureEngine;
class vxDoc;

// "DOC_RESULT_CHANGED": one outcome of a worker, queued to the document.
class vxResultChangedEvent : public wxCommandEvent {
public:
    vxResultChangedEvent(int id, std::int32_t requestId, std::int32_t status, const vxSerializedValue& serialized);
    wxEvent* Clone() const override { return new vxResultChangedEvent(*this); }

    std::int32_t GetRequestId() const noexcept { return requestId_; }
    std::int32_t GetStatus() const noexcept { return status_; }
    vxSerializedValue GetSerialized() const { return serialized_; }
    vxResult GetResult() const;

    // The identifier the toolkit gives to "DOC_RESULT_CHANGED".
    static int GetEventId();

private:
    std::int32_t requestId_;
    std::int32_t status_;
    vxSerializedValue serialized_;
};

class vxDoc : public wxDocument {
public:
    class ResultManager : public vxResultGenerator::Manager {
    public:
        explicit ResultManager(vxDoc* doc) : doc_(doc) {}
        SCName GetOutputName(const SCName& requested, bool keepOwn) override;
        bool ReserveName(const SCName& name) override;
        void ReleaseName(const SCName& name) override;
        std::int32_t GetTooBigWeight() override;
        void Detach() { doc_ = nullptr; }

    private:
        FigureEngine* Engine() const;
        vxDoc* doc_;
    };

    // Posts every outcome to the document's queue (from the worker thread);
    // nothing once the document is gone.
    class BackgroundEvaluateHandler : public vxBackgroundEvaluate::Handler {
    public:
        BackgroundEvaluateHandler(int commandId, vxDoc* doc) : commandId_(commandId), doc_(doc) {}
        void ResultChanged(std::int32_t requestId, std::int32_t status, const vxSerializedValue& serialized) override;
        void RequestChanged(std::int32_t previousId, std::int32_t currentId) override;
        void Detach();

    private:
        int commandId_;
        wxCriticalSection lock_;  // guards doc_ against the document's end
        vxDoc* doc_;
    };

    vxDoc();
    ~vxDoc() override;

    // The facade, made on first use.
    FigureEngine* GetFigureEngine();
    bool HasFigureEngine() const noexcept { return engine_ != nullptr; }
    void DeleteFigureEngine();

    const std::shared_ptr<ResultManager>& GetResultManager() const noexcept { return resultManager_; }
    const std::shared_ptr<BackgroundEvaluateHandler>& GetBackgroundEvaluateHandler() const noexcept
    {
        return evaluateHandler_;
    }

    vxResult GetCompletedResult(std::int32_t requestId) const;
    std::size_t GetCompletedResultCount() const noexcept { return completedResults_.size(); }
    static void SetMaxDiagramResultWeight(int level);

    void OnResultChanged(wxCommandEvent& event);
    bool DeleteContents() override;

    // Configured level of the program run (read when the first document is made).
    static int GetConfiguredResultWeightLevel();
    // Makes the next document read the configured level again (tests of the store).
    static void ForgetConfiguredLevelForTesting();

private:
    friend class BackgroundEvaluateHandler;

    std::unique_ptr<FigureEngine> engine_;
    std::shared_ptr<ResultManager> resultManager_;
    std::shared_ptr<BackgroundEvaluateHandler> evaluateHandler_;
    // One entry per owner: an owner's earlier request is dropped when it
    // starts another or goes.
    std::map<std::int32_t, vxSerializedValue> completedResults_;
    std::set<std::int32_t> currentRequests_;
};
