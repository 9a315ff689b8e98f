#include "dialogs/vxSettingsDialog.h"

#include <memory>

#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/PropertyGridFit.h"
#include "dialogs/vxDisplayPropertiesGrid.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxResult.h"
#include "drawing/images/vxResourcePath.h"
#include "toolkit/SmallControls.h"

namespace {

// The page area, right of the icon column; each page fills it.
const wxSize kPageAreaSize(600, 400);

// Kind 26 stands for every conic on the Geometry page.
constexpr int kConicKinds[] = {26, 27, 28};
constexpr int kMeasurementKind = 4;

// The label column of every page at least this wide.
constexpr int kMinimumLabelWidth = 120;

// The Math page's output rows: all but showing on the diagram, in the
// output window, and the too-big flag.
constexpr int kDefaultOutputOptions = 0x18F;

}  // namespace

vxSettingsDialog::vxSettingsDialog(wxWindow* parent)
    : wxOutbarDialog(parent, wxID_ANY, _("Preferences"), kPageAreaSize, 0)
{
    grids_[kSelectionPage] = MakePage(_("Selection"), _("Selection properties"), "DB48_selection.png",
                                      {7, 20, 14, 15, 13});
    grids_[kGeometryPage] = MakePage(_("Geometry"), _("Geometry properties"), "DB48_geometry.png",
                                     {8, 0, 32, 1, 29, 2, 18, 26, 21});
    grids_[kTextPicturesPage] = MakePage(_("Text & Pictures"), _("Text and picture properties"),
                                         "DB48_properties.png", {22, 6});
    grids_[kMathPage] = MakePage(_("Math"), _("Math properties"), "DB48_constraint.png", {25, 3, 4, 5, 16});
    grids_[kMathPage]->AddOutputOptions(vxResultSettings::GetDefaults(), kDefaultOutputOptions);
    grids_[kGridAxisPage] = MakePage(_("Grid, Axis, Page"), _("Grid, axis and page properties"), "DB48_grid.png",
                                     {35, 9, 10, 11, 12});
    Fit();
    SelectPageByName(_("Selection"));
}

vxDisplayPropertiesGrid* vxSettingsDialog::MakePage(const wxString& title, const wxString& headline,
                                                    const wxString& icon, const std::vector<int>& kinds)
{
    const wxSize pageSize = GetPageArea()->GetSize();
    auto* page = new wxOutbarPanel(GetPageArea(), wxID_ANY, wxDefaultPosition, pageSize);
    auto* grid = new vxDisplayPropertiesGrid();
    grid->Create(page, wxID_ANY, wxDefaultPosition, pageSize, 0, "wxPropertyGrid");
    wxSizeEvent sized(pageSize, grid->GetId());
    sized.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(sized);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(grid, 1, wxEXPAND, 0);
    page->SetSizer(sizer);
    grid->AddKindCategories(vxDisplayProperties(), kinds);
    AddPage(GetResourcePath(icon), title, page, headline);
    return grid;
}

bool vxSettingsDialog::AddPage(const wxString& iconPath, const wxString& title, wxOutbarPanel* page,
                               const wxString& headline)
{
    if (m_pageCount >= kMaxPages)
        return false;
    wxImage image;
    wxFileSystem files;
    // Also a "res.zip#zip:" path of the resource archive.
    const std::unique_ptr<wxFSFile> file(iconPath.empty() ? nullptr : files.OpenFile(iconPath));
    if (file && file->GetStream() != nullptr)
        image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_PNG);
    auto* picture = new wxBitmap();
    if (image.IsOk())
        *picture = wxBitmap(image);
    auto* entry = new wxOutBarItemEx(m_column, kFirstEntryId + m_pageCount, wxDefaultPosition, wxDefaultSize,
                                     picture, title);
    m_column->AddItem(entry);
    if (m_pageCount > 0 && m_pages[m_currentPage] != nullptr)
        m_pages[m_currentPage]->Hide();
    m_pages[m_pageCount] = page;
    m_currentPage = m_pageCount;
    m_titles[m_pageCount] = headline.empty() ? title : headline;
    m_headline->SetLabel(m_titles[m_pageCount]);
    ++m_pageCount;
    return true;
}

int vxSettingsDialog::RunCentred() { return ShowModal(); }

int vxSettingsDialog::ShowModal()
{
    // One page area for all pages: as wide as the widest page needs for
    // its labels and values ("10; Sans; Bold; Not Underlined; Swiss" for a
    // font). Long lists of rows scroll.
    wxSize page = GetPageArea()->GetSize();
    for (vxDisplayPropertiesGrid* grid : grids_) {
        FitPropertyGrid(*grid, page, kMinimumLabelWidth, 0);
        page.IncTo(grid->GetMinSize());
    }
    for (vxDisplayPropertiesGrid* grid : grids_)
        grid->SetMinSize(page);
    GetPageArea()->SetMinSize(page);
    return wxOutbarDialog::ShowModal();
}

bool vxSettingsDialog::ApplyKinds(Page page, const std::vector<int>& kinds) const
{
    bool any = false;
    for (int kind : kinds) {
        // A record of its own: an edit of one kind must not become another's default.
        vxDisplayProperties scratch;
        if (!grids_[page]->ApplyTo(scratch, kind))
            continue;
        scratch.StoreAsKindDefault(kind);
        any = true;
    }
    return any;
}

bool vxSettingsDialog::ApplyConics() const
{
    vxDisplayProperties scratch;
    bool changed = false;
    for (int kind : kConicKinds)
        if (!changed)
            changed = grids_[kGeometryPage]->ApplyTo(scratch, kind);
    if (!changed)
        return false;
    for (int kind : kConicKinds)
        scratch.StoreAsKindDefault(kind);
    return true;
}

void vxSettingsDialog::Apply()
{
    bool changed = ApplyKinds(kGeometryPage, {8, 0, 1, 29, 2, 18});
    changed = ApplyConics() || changed;
    changed = ApplyKinds(kGeometryPage, {21, 32}) || changed;
    changed = ApplyKinds(kGridAxisPage, {35, 9, 10, 11, 12}) || changed;
    changed = ApplyKinds(kMathPage, {25, 3, 4, 16, 5}) || changed;
    vxResultSettings defaults = vxResultSettings::GetDefaults();
    // Stored, and written to the settings store.
    if (grids_[kMathPage]->ReadOutputOptions(defaults))
        vxResultSettings::SetDefaults(defaults);
    changed = ApplyKinds(kSelectionPage, {7, 20, 14, 15, 13}) || changed;
    changed = ApplyKinds(kTextPicturesPage, {6, 22}) || changed;
    // Kept at once, so that defaults set survive a run that ends abnormally.
    if (changed)
        SaveKindDefaults();
}

bool vxSettingsDialog::LineEquationStyleChanged() const
{
    const wxPGProperty* row = grids_[kMathPage]->GetPropertyByName(vxDisplayPropertiesGrid::RowName(
        kMeasurementKind, vxPropertyBit(vxDisplayProperties::kLineEquationStyleBit)));
    return grids_[kMathPage]->IsRowChanged(row);
}
