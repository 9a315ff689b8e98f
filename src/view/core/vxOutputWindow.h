#pragma once

// The calculation output window below a figure's canvas: one notebook page
// per shown result of an item. This is a stand-in with the operations the
// drawing view uses; the output window proper replaces it. It tells its
// view through a shared Handler. A child window of the view's page (the
// window tree deletes it). GUI thread only.

#include <memory>
#include <utility>
#include <vector>

#include <wx/panel.h>

#include "document/vxItem.h"

class wxNotebook;

class vxOutputWindow : public wxPanel {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void PageSelected(const vxItemWeak& item, int pageIndex) = 0;
        // Never called by the output window.
        virtual void SelectionCleared() = 0;
        virtual void LastPageClosed() = 0;
        virtual void PageAddedWhileHidden() = 0;
    };

    vxOutputWindow(wxWindow* parent, wxWindowID id, std::shared_ptr<vxItem::ItemLookup> lookup);

    void SetHandler(std::shared_ptr<Handler> handler) { handler_ = std::move(handler); }
    // Makes sure there is a page for that result of the item.
    void AddResult(const vxItemWeak& item, int resultIndex);
    void ShowItemPage(const vxItemWeak& item);
    bool HasOutput() const { return !pages_.empty(); }
    void DoIdleWork() {}

private:
    int FindPage(const vxItemWeak& item, int resultIndex) const;

    wxNotebook* notebook_;
    std::shared_ptr<vxItem::ItemLookup> lookup_;
    std::shared_ptr<Handler> handler_;
    std::vector<std::pair<vxItemWeak, int>> pages_;
};
