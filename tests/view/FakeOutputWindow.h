#pragma once

// The output window the view tests run with (the real one belongs to a
// higher layer): a plain panel as its notebook and a list of the outputs
// shown, telling the view when the first arrives and the last goes, as the
// real window does.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <wx/panel.h>

#include "document/vxResult.h"
#include "view/core/vxOutputWindow.h"

class FakeOutputWindow : public vxOutputWindow {
public:
    explicit FakeOutputWindow(wxWindow* parent) : notebook_(new wxPanel(parent, wxID_ANY)) { notebook_->Hide(); }

    void SetHandler(std::shared_ptr<Handler> handler) override { handler_ = std::move(handler); }
    wxWindow* GetNotebook() const override { return notebook_; }
    bool IsEmpty() const override { return shown_.empty(); }
    void ShowMeasurement(const vxItemWeak& item, int index) override
    {
        vxResultSettings settings;
        const vxItemShared shown = item.lock();
        if (shown && shown->GetResultSettingsAt(settings, index) && settings.ShowsInOutput())
            Add(item, index);
    }
    void SelectMeasurement(const vxItemWeak&, int) override {}
    void SynchronisePages() override
    {
        const bool had = !shown_.empty();
        std::erase_if(shown_, [](const auto& entry) {
            vxResultSettings settings;
            const vxItemShared item = entry.first.lock();
            return !item || !item->GetResultSettingsAt(settings, entry.second) || !settings.ShowsInOutput();
        });
        if (had && shown_.empty() && handler_)
            handler_->OnOutputEmpty();
    }
    void UpdateTabImages() override {}

    // An output shown whatever its settings say.
    void Add(const vxItemWeak& item, int index)
    {
        const vxItemShared wanted = item.lock();
        if (!wanted || std::any_of(shown_.begin(), shown_.end(), [&](const auto& entry) {
                return entry.first.lock() == wanted && entry.second == index;
            }))
            return;
        shown_.emplace_back(item, index);
        if (shown_.size() == 1 && handler_)
            handler_->OnOutputNotEmpty();
    }

private:
    wxPanel* notebook_;
    std::shared_ptr<Handler> handler_;
    std::vector<std::pair<vxItemWeak, int>> shown_;
};

inline FakeOutputWindow* FakeOutputOf(vxOutputWindow* window) { return dynamic_cast<FakeOutputWindow*>(window); }
