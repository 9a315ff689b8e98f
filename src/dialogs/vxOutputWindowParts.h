#pragma once

// The output window's notebook, its tabs' pages and the window itself
// (what the view knows of it: view/core/vxOutputWindow.h). GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "document/vxItem.h"
#include "drawing/math/vxImageBuffer.h"
#include "toolkit/wxAuiManagerEx.h"
#include "view/core/vxOutputWindow.h"

class wxAuiNotebookEvent;

class vxOutputWindow::Notebook : public wxAuiNotebookEx {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void OnNotebookDestroyed(Notebook* notebook) = 0;
        virtual void OnPageClosing(wxWindow* page) = 0;
    };

    using wxAuiNotebookEx::wxAuiNotebookEx;
    ~Notebook() override;

    void SetHandler(std::shared_ptr<Handler> handler) { handler_ = std::move(handler); }
    void NotifyPageClosing(wxWindow* page)
    {
        if (handler_)
            handler_->OnPageClosing(page);
    }

private:
    std::shared_ptr<Handler> handler_;
};

class vxOutputWindow::MeasurementPage : public wxScrolled<wxPanel> {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void OnPageClicked(const vxItemWeak& item, int index) = 0;
    };

    MeasurementPage(const vxItemWeak& item, int index, std::shared_ptr<vxItem::ItemLookup> lookup,
                    wxWindow* notebook, wxWindowID id = wxID_ANY);

    void SetHandler(std::shared_ptr<Handler> handler) { handler_ = std::move(handler); }
    vxItemWeak GetItem() const { return item_; }
    int GetIndex() const { return index_; }
    // The output name of the item's result; false once the item is gone.
    bool GetOutputName(SCName& name) const;
    // The output name typeset into the bitmap over the brush.
    void DrawTabImage(wxBitmap& bitmap, const wxFont& font, const wxColour& colour, const wxBrush& brush) const;
    // The rectangle the last drawing covered.
    const wxRect& GetExtent() const { return extent_; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    vxItemWeak item_;
    std::int32_t index_;
    std::shared_ptr<vxValueBufferSet> buffers_;
    std::shared_ptr<Handler> handler_;
    std::shared_ptr<vxItem::ItemLookup> lookup_;
    vxMath2DImageBuffer image_;
    wxRect extent_{0, 0, 0, 0};
};

// The view's output window: one tab per shown output of an item.
class vxNotebookOutputWindow : public vxOutputWindow {
public:
    vxNotebookOutputWindow(std::shared_ptr<vxItem::ItemLookup> lookup, wxWindow* parent, wxWindowID id);
    ~vxNotebookOutputWindow() override;

    void SetHandler(std::shared_ptr<Handler> handler) override { handler_ = std::move(handler); }
    wxWindow* GetNotebook() const override;
    Notebook* GetOutputNotebook() const { return notebook_; }
    bool IsEmpty() const override;
    void ShowMeasurement(const vxItemWeak& item, int index) override;
    void SelectMeasurement(const vxItemWeak& item, int index) override;
    void SynchronisePages() override;
    void UpdateTabImages() override;

    void OnPageClosing(wxWindow* page);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);

private:
    friend class vxOutputWindow::NotebookHandler;
    friend class vxOutputWindow::MeasurementPageHandler;

    // Keys by the item's address, then the output index.
    using Key = std::pair<const vxItem*, std::int32_t>;

    MeasurementPage* FindPage(const vxItemWeak& item, int index);
    void UnregisterPage(MeasurementPage* page);
    void NotebookDestroyed(Notebook* notebook);

    std::shared_ptr<vxItem::ItemLookup> lookup_;
    std::shared_ptr<Handler> handler_;
    std::shared_ptr<MeasurementPage::Handler> pageHandler_;
    std::shared_ptr<Notebook::Handler> notebookHandler_;
    Notebook* notebook_ = nullptr;
    std::map<Key, MeasurementPage*> pages_;
    bool updating_ = false;
};
