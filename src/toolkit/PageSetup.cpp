// Page setup data in inches and millimetres; the page setup dialog.
#include "toolkit/PageSetup.h"

#include <utility>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/frame.h>

#include "platform/MeasurementSystem.h"
#include "platform/PlatformPageSetup.h"
#include "toolkit/SettingsStore.h"

namespace {

// Keeps page setup data in three forms in step: the toolkit's whole millimetres, eight real inch
// values, and a platform record in thousandths of an inch. Each time the dialog is shown, the unit
// setting picks the path. The inch path fills a fresh record, runs the platform dialog and reads
// the record back once it is confirmed. The millimetre path runs the toolkit's dialog and derives
// the inch values from its margins. Both paths leave their result in m_data.
constexpr double kMillimetresPerInch = 25.4;

// The cast drops the fraction: 10 mm is 0.3937 inches, which becomes 393, not 394.
int InchesToThousandths(double inches) { return static_cast<int>(inches * 1000.0); }

// Takes four neighbouring values in the order left, top, right, bottom. `first` must therefore be
// kMinMarginLeftInches or kMarginLeftInches; any start above 4 would read past the array.
std::array<int, 4> InchesToThousandths(const PageInchValues& inches, int first)
{
    return {InchesToThousandths(inches[first]), InchesToThousandths(inches[first + 1]),
            InchesToThousandths(inches[first + 2]), InchesToThousandths(inches[first + 3])};
}

wxWindow* DialogOwner(wxFrame* parent)
{
    if (parent != nullptr)
        return parent;
    // May still be null, when there is no application object or it has no top window.
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

bool UsesImperialUnits(const wxConfigBase* store, bool localeUsesUsMeasurement)
{
    // Starting at 1 lets a missing entry fall through to the locale. A stored 1 does not force
    // inches either; it also leaves the choice to the locale.
    long imperial = 1;
    if (store != nullptr && store->Read("/Imperial", &imperial) && imperial == 0)
        return false;
    return localeUsesUsMeasurement;
}

bool UsesImperialUnits() { return UsesImperialUnits(GetSettingsStore(false), UserLocaleUsesUsMeasurement()); }

wxPageSetupDialogDataEx::wxPageSetupDialogDataEx()
{
    SetPaperSize(UsesImperialUnits() ? wxPAPER_LETTER : wxPAPER_A4);
}

wxPageSetupDialogDataEx::wxPageSetupDialogDataEx(const wxPageSetupDialogData& toolkitData)
    : wxPageSetupDialogData(toolkitData)
{
}

wxPageSetupDialogDataEx::~wxPageSetupDialogDataEx() = default;

wxSize wxPageSetupDialogDataEx::GetOrientedPaperSize() const
{
    wxSize size = GetPaperSize();
    // Swaps a local copy, so the stored size stays in portrait order: A4 in landscape returns 297
    // by 210 while the data keeps 210 by 297.
    if (GetPrintData().GetOrientation() == wxLANDSCAPE)
        std::swap(size.x, size.y);
    return size;
}

wxRect wxPageSetupDialogDataEx::GetPrintableRect() const
{
    const wxSize paper = GetOrientedPaperSize();
    const wxPoint topLeft = GetMarginTopLeft();
    const wxPoint bottomRight = GetMarginBottomRight();
    // On portrait A4 with margins of 10 left, 15 top, 20 right and 25 bottom this gives (10, 15,
    // 180, 257).
    return wxRect(topLeft.x, topLeft.y, paper.x - bottomRight.x - topLeft.x, paper.y - bottomRight.y - topLeft.y);
}

wxPaperSize NormalisedPaperId(wxPaperSize id)
{
    switch (id) {
    case wxPAPER_A4SMALL:
        return wxPAPER_A4;
    case wxPAPER_A5_TRANSVERSE:
        return wxPAPER_A5;
    case wxPAPER_A3_TRANSVERSE:
        return wxPAPER_A3;
    default:
        return id;
    }
}

wxPageSetupDialogDataEx MetricPageSetupResult(const wxPageSetupDialogData& toolkitData)
{
    wxPageSetupDialogDataEx result(toolkitData);
    const wxPoint minTopLeft = toolkitData.GetMinMarginTopLeft();
    const wxPoint minBottomRight = toolkitData.GetMinMarginBottomRight();
    const wxPoint topLeft = toolkitData.GetMarginTopLeft();
    const wxPoint bottomRight = toolkitData.GetMarginBottomRight();
    // The order must match PageInchValue, because the loop casts the array index to that enum.
    const int millimetres[kPageInchValueCount] = {minTopLeft.x, minTopLeft.y, minBottomRight.x, minBottomRight.y,
                                                  topLeft.x,    topLeft.y,    bottomRight.x,    bottomRight.y};
    for (int i = 0; i < kPageInchValueCount; ++i)
        result.SetInchValue(static_cast<PageInchValue>(i), millimetres[i] / kMillimetresPerInch);
    result.SetPaperId(NormalisedPaperId(result.GetPaperId()));
    return result;
}

void FillPlatformPageSetup(const wxPageSetupDialogDataEx& data, PlatformPageSetupRecord& record)
{
    record.printData = data.GetPrintData();
    ReadPageSetupFlags(data, record);
    const wxSize paper = data.GetPaperSize();
    record.paperWidth = static_cast<int>(paper.x / kMillimetresPerInch * 1000.0);
    record.paperHeight = static_cast<int>(paper.y / kMillimetresPerInch * 1000.0);
    // Taken from the inch values, not from the whole millimetres: 0.75 inches gives 750, while the
    // rounded 19 mm would give 748.
    record.minMargins = InchesToThousandths(data.GetInchValues(), kMinMarginLeftInches);
    record.margins = InchesToThousandths(data.GetInchValues(), kMarginLeftInches);
}

void ReadPlatformPageSetup(const PlatformPageSetupRecord& record, wxPageSetupDialogDataEx& data)
{
    data.SetPrintData(record.printData);
    data.SetDefaultMinMargins(true);
    data.EnableMargins(true);
    data.EnableOrientation(true);
    data.EnablePaper(true);
    data.EnablePrinter(true);
    data.SetDefaultInfo(false);
    data.EnableHelp(false);
    SetWholeMillimetreMargins(record.minMargins, true, data);
    SetWholeMillimetreMargins(record.margins, false, data);
    // The record gives the size in the chosen orientation; the data keeps
    // portrait order.
    int width = record.paperWidth;
    int height = record.paperHeight;
    if (record.printData.GetOrientation() == wxLANDSCAPE)
        std::swap(width, height);
    const wxPaperSize id = record.printData.GetPaperId();
    data.SetPaperSize(wxSize(ThousandthsToWholeMillimetres(width), ThousandthsToWholeMillimetres(height)));
    // Written after the size, since the toolkit may look up an id of its own when a size is set;
    // the record's id has to win.
    data.SetPaperId(id);
    // Filled straight from the thousandths, so 750 comes back as 0.75 without passing through
    // whole millimetres.
    PageInchValues inches{};
    for (int i = 0; i < 4; ++i) {
        inches[kMinMarginLeftInches + i] = record.minMargins[i] / 1000.0;
        inches[kMarginLeftInches + i] = record.margins[i] / 1000.0;
    }
    data.SetInchValues(inches);
}

wxPageSetupDialogEx::wxPageSetupDialogEx(wxFrame* parent, wxPageSetupDialogDataEx* data)
    : wxPageSetupDialog(parent, data), m_parent(parent)
{
    if (data != nullptr)
        m_data = *data;
}

wxPageSetupDialogEx::~wxPageSetupDialogEx() = default;

int wxPageSetupDialogEx::ShowModal() { return UsesImperialUnits() ? ShowImperial() : ShowMetric(); }

int wxPageSetupDialogEx::ShowImperial()
{
    wxPageSetupDialogDataEx working(GetPageSetupDialogData());
    // The copy from the toolkit data starts with inch values of 0, so the real ones have to be
    // brought over from m_data before the record is filled.
    working.SetInchValues(m_data.GetInchValues());
    PlatformPageSetupRecord record;
    FillPlatformPageSetup(working, record);
    // A cancel leaves here before m_data is touched; only `working` and the record are dropped.
    if (!RunPlatformPageSetup(DialogOwner(m_parent), record))
        return wxID_CANCEL;
    ReadPlatformPageSetup(record, working);
    m_data = working;
    return wxID_OK;
}

int wxPageSetupDialogEx::ShowMetric()
{
    const int result = wxPageSetupDialog::ShowModal();
    m_data = MetricPageSetupResult(GetPageSetupDialogData());
    return result;
}
