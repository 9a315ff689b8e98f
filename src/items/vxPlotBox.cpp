/*
 * Keeps a figure's plot in step with the document whether or not a plot window backs it. The box
 * asks the registered maker for a plot once, at construction, and from then on sends changes to
 * that plot if it got one, else to its own data. With a plot, the plot's data is the current one
 * and the box's pointer is not updated. A maker registered later does not reach boxes that already
 * exist.
 */
#include "items/vxPlotBox.h"

#include <wx/intl.h>

#include "toolkit/WxText.h"

namespace {

// A function-local static is built on first use, so a maker may be registered during static
// initialisation of another source file.
vxPlot::Maker& PlotMaker()
{
    static vxPlot::Maker maker;
    return maker;
}

} // namespace

void vxPlot::SetMaker(Maker maker) { PlotMaker() = std::move(maker); }

void vxPlotData::Reset()
{
    vxVisualOutputData::Reset();
    scaleX = scaleY = 1.0;
    panX = panY = 0;
    boundaryX = boundaryY = boundaryWidth = boundaryHeight = 0;
    minimum = 0;
    maximum = 10;
    style = vxDisplayProperties().GetPlotProperties(30);
}

void vxPlotData::SetViewRegion(const wxRect2DDouble& region, int w, int h)
{
    // The region is stored even when degenerate, so HasViewRegion turns false for a zero width. A
    // region (-5, -5, 10, 10) at 200 by 100 pixels gives scales 20 and 10 and centre (0, 0).
    boundaryX = region.m_x;
    boundaryY = region.m_y;
    boundaryWidth = region.m_width;
    boundaryHeight = region.m_height;
    // A degenerate region has no scale; the view stays where it was.
    if (region.m_width == 0 || region.m_height == 0)
        return;
    scaleX = w / region.m_width;
    scaleY = h / region.m_height;
    panX = region.m_x + region.m_width / 2;
    panY = region.m_y + region.m_height / 2;
}

wxRect2DDouble vxPlotData::GetViewRegion(int w, int h) const
{
    // The inverse of SetViewRegion for the same pixel size: 200 pixels at scale 20 show a width of
    // 10. Both scales must be non-zero.
    const double width = w / scaleX, height = h / scaleY;
    return wxRect2DDouble(panX - width / 2, panY - height / 2, width, height);
}

std::u16string vxPlotData::GetDisplayTitle() const
{
    return style.title.empty() ? GeneratedTitle(ToU16String(_("Plot of "))) : style.title;
}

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

vxPlotBox::vxPlotBox(const wxRect2DDouble& rect, const std::shared_ptr<vxPlotData>& data, const wxSize& windowSize)
    : vxResizeableBox(rect), plot_(vxPlot::Make(data, windowSize)), data_(data ? data : std::make_shared<vxPlotData>())
{
}

wxString vxPlotBox::GetTypeName() const { return _("plot"); }

void vxPlotBox::TakeResult(const std::u16string& name, const vxResult& result)
{
    // The update goes by name, so a copy takes the output's name and the caller's result stays as
    // it was.
    vxResult named = result;
    named.name = SCName::ConstructText(name);
    UpdateResult(named);
}

void vxPlotBox::RenameResult(const std::u16string& oldName, const std::u16string& newName)
{
    if (plot_)
        plot_->RenameResult(oldName, newName);
    else
        data_->RenameOutputs(oldName, newName);
}

bool vxPlotBox::UpdateVariables(const SymVariableArray& variables)
{
    // A plot without a variable name passes this check.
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
        data_->UpdateOutput(result);
}

bool vxPlotBox::CheckResults() { return plot_ ? plot_->CheckResults() : data_->results.empty(); }

void vxPlotBox::RemoveResult(const vxResult& result)
{
    if (plot_) {
        plot_->RemoveResult(result);
        return;
    }
    data_->RemoveOutput(result);
}

std::shared_ptr<vxPlotData> vxPlotBox::GetPlotData() const
{
    std::shared_ptr<vxPlotData> data = plot_ ? plot_->GetPlotData() : data_;
    // This fallback object is not stored, so changes made to it are lost.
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
