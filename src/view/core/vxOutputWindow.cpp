/*
 * Keeps one notebook page per pair of item and result index; pages_ lists the pairs in the order
 * of the notebook's tabs, so an index into one serves for the other.
 */
#include "view/core/vxOutputWindow.h"

#include <wx/notebook.h>
#include <wx/sizer.h>

vxOutputWindow::vxOutputWindow(wxWindow* parent, wxWindowID id, std::shared_ptr<vxItem::ItemLookup> lookup)
    : wxPanel(parent, id), lookup_(std::move(lookup))
{
    notebook_ = new wxNotebook(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook_, 1, wxEXPAND);
    SetSizer(sizer);
}

int vxOutputWindow::FindPage(const vxItemWeak& item, int resultIndex) const
{
    const vxItemShared wanted = item.lock();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].first.lock() == wanted && pages_[i].second == resultIndex)
            return static_cast<int>(i);
    return -1;
}

void vxOutputWindow::AddResult(const vxItemWeak& item, int resultIndex)
{
    // An expired item is refused first, since its null would match a page whose item has gone.
    if (item.expired() || FindPage(item, resultIndex) >= 0)
        return;
    pages_.emplace_back(item, resultIndex);
    // Counted after the append, so the first tab reads 1.
    notebook_->AddPage(new wxPanel(notebook_), wxString::Format("%d", static_cast<int>(pages_.size())));
    if (!IsShownOnScreen() && handler_)
        handler_->PageAddedWhileHidden();
}

void vxOutputWindow::ShowItemPage(const vxItemWeak& item)
{
    const vxItemShared wanted = item.lock();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].first.lock() == wanted) {
            notebook_->SetSelection(i);
            return;
        }
}
