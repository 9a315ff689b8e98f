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
            Add(item, index, false);
    }
    void SelectMeasurement(const vxItemWeak&, int) override {}
    void SynchronisePages() override
    {
        const bool had = !shown_.empty();
        std::erase_if(shown_, [](const Entry& entry) {
            vxResultSettings settings;
            const vxItemShared item = entry.item.lock();
            return !item || (!entry.forced && (!item->GetResultSettingsAt(settings, entry.index) ||
                                               !settings.ShowsInOutput()));
        });
        if (had && shown_.empty() && handler_)
            handler_->OnOutputEmpty();
    }
    void UpdateTabImages() override {}

    // An output shown (forced: whatever its settings say, while its item
    // lives).
    void Add(const vxItemWeak& item, int index, bool forced = true)
    {
        const vxItemShared wanted = item.lock();
        if (!wanted || std::any_of(shown_.begin(), shown_.end(), [&](const Entry& entry) {
                return entry.item.lock() == wanted && entry.index == index;
            }))
            return;
        shown_.push_back({item, index, forced});
        if (shown_.size() == 1 && handler_)
            handler_->OnOutputNotEmpty();
    }

private:
    wxPanel* notebook_;
    std::shared_ptr<Handler> handler_;
    struct Entry {
        vxItemWeak item;
        int index;
        bool forced;
    };
    std::vector<Entry> shown_;
};

inline FakeOutputWindow* FakeOutputOf(vxOutputWindow* window) { return dynamic_cast<FakeOutputWindow*>(window); }
