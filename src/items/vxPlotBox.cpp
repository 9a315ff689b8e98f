#include "items/vxPlotBox.h"

#include <wx/intl.h>

namespace {

vxPlot::Maker& PlotMaker()
{
    static vxPlot::Maker maker;
    return maker;
}

} // namespace

void vxPlot::SetMaker(Maker maker) { PlotMaker() = std::move(maker); }

std::shared_ptr<vxPlot> vxPlot::Make(const std::shared_ptr<vxPlotData>& data, const wxSize& size)
{
    return PlotMaker() ? PlotMaker()(data, size) : nullptr;
}

bool vxHasVariableNamed(const SymVariableArray& variables, const std::u16string& name)
{
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        if (variables.GetName(i).GetText() == name)
            return true;
    return false;
}

void vxReplaceResultByName(std::vector<vxResult>& results, const vxResult& result)
{
    for (vxResult& stored : results)
        if (stored.GetName().GetText() == result.GetName().GetText())
            stored = result;
}

void vxRenameResult(std::vector<vxResult>& results, const std::u16string& oldName, const std::u16string& newName)
{
    for (vxResult& result : results)
        if (result.GetName().GetText() == oldName)
            result.name = SCName::ConstructText(newName);
}

vxPlotBox::vxPlotBox(const wxRect2DDouble& rect, const std::shared_ptr<vxPlotData>& data, const wxSize& windowSize)
    : vxResizeableBox(rect), plot_(vxPlot::Make(data, windowSize)), data_(data ? data : std::make_shared<vxPlotData>())
{
}

wxString vxPlotBox::GetTypeName() const { return _("plot"); }

void vxPlotBox::TakeResult(const std::u16string& name, const vxResult& result)
{
    vxResult named = result;
    named.name = SCName::ConstructText(name);
    UpdateResult(named);
}

void vxPlotBox::RenameResult(const std::u16string& oldName, const std::u16string& newName)
{
    if (plot_)
        plot_->RenameResult(oldName, newName);
    else
        vxRenameResult(data_->results, oldName, newName);
}

bool vxPlotBox::UpdateVariables(const SymVariableArray& variables)
{
    const std::u16string variable = GetPlotData()->variable;
    if (!variable.empty() && !vxHasVariableNamed(variables, variable))
        return false;
    if (UsesVariables(variables))
        plot_->UpdateVariables(variables);
    return true;
}

bool vxPlotBox::UsesVariables(const SymVariableArray& variables) const
{
    return plot_ && plot_->UsesVariables(variables);
}

void vxPlotBox::UpdateResult(const vxResult& result)
{
    if (plot_)
        plot_->UpdateResult(result);
    else
        vxReplaceResultByName(data_->results, result);
}

bool vxPlotBox::CheckResults() { return plot_ ? plot_->CheckResults() : data_->results.empty(); }

void vxPlotBox::RemoveResult(const vxResult& result)
{
    if (plot_) {
        plot_->RemoveResult(result);
        return;
    }
    std::erase_if(data_->results,
                  [&](const vxResult& plotted) { return plotted.GetName().GetText() == result.GetName().GetText(); });
}

std::shared_ptr<vxPlotData> vxPlotBox::GetPlotData() const
{
    std::shared_ptr<vxPlotData> data = plot_ ? plot_->GetPlotData() : data_;
    return data ? data : std::make_shared<vxPlotData>();
}

void vxPlotBox::SetPlotData(const std::shared_ptr<vxPlotData>& data)
{
    if (!data)
        return;
    if (plot_)
        plot_->SetPlotData(data);
    else
        data_ = data;
}

void vxPlotBox::Draw(wxDC& dc, const wxRect& area)
{
    if (plot_)
        plot_->Draw(dc, area, scale_);
}
