// The inch-based page setup dialog over the toolkit's millimetre dialog.
#include "platform/PlatformPageSetup.h"

#include <cmath>
#include <utility>

#include <wx/paper.h>
#include <wx/printdlg.h>

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Thousandths of an inch of a paper database size in tenths of a millimetre.
int TenthsToThousandths(int tenths)
{
    // A tenth of a millimetre is 100 / 25.4 thousandths, so 2159 tenths give 8500 and 2100 give
    // 8268.
    return static_cast<int>(std::lround(tenths * 100.0 / kMillimetresPerInch));
}

// Works on a copy of the record's print data, so nothing the dialog does reaches the record before
// the user confirms.
wxPageSetupDialogData ToolkitData(const PlatformPageSetupRecord& record)
{
    wxPageSetupDialogData data(record.printData);
    // Setting the size looks up a paper id; the record's id holds.
    data.SetPaperSize(wxSize(ThousandthsToWholeMillimetres(record.paperWidth),
                             ThousandthsToWholeMillimetres(record.paperHeight)));
    data.SetPaperId(record.printData.GetPaperId());
    SetWholeMillimetreMargins(record.margins, false, data);
    SetWholeMillimetreMargins(record.minMargins, true, data);
    // Asks for the minimum margins just set instead of default ones.
    data.SetDefaultMinMargins(false);
    data.EnableMargins(record.enableMargins);
    data.EnableOrientation(record.enableOrientation);
    data.EnablePaper(record.enablePaper);
    data.EnablePrinter(record.enablePrinter);
    data.SetDefaultInfo(record.returnDefault);
    data.EnableHelp(record.enableHelp);
    return data;
}

// A value comes back in millimetres; an unchanged one keeps its thousandths.
int BackToThousandths(int before, int millimetres)
{
    // The comparison is in whole millimetres because that is all the dialog returns: 500 goes in
    // as 12, and when 12 comes back the 500 is kept, where a conversion would give 472.
    if (ThousandthsToWholeMillimetres(before) == millimetres)
        return before;
    return MillimetresToThousandths(millimetres);
}

// Needs the record's print data and paper size as they were before the dialog, since it tells a
// changed paper by comparing the two.
void ReadPaper(const wxPageSetupDialogData& data, PlatformPageSetupRecord& record)
{
    const wxSize size = data.GetPaperSize();
    // The size is compared as well as the id, because a paper without a database entry can change
    // its size under the same id. The record's side is truncated just as it was on the way in.
    const bool samePaper = data.GetPaperId() == record.printData.GetPaperId() &&
                           size.x == ThousandthsToWholeMillimetres(record.paperWidth) &&
                           size.y == ThousandthsToWholeMillimetres(record.paperHeight);
    if (!samePaper) {
        const wxPrintPaperType* type =
            wxThePrintPaperDatabase != nullptr ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()) : nullptr;
        // The database is finer than the dialog's whole millimetres: a width of 2159 tenths gives
        // 8500 thousandths, while 215 mm would give 8465. A paper with no entry has only the
        // dialog's size to go by.
        if (type != nullptr && data.GetPaperId() != wxPAPER_NONE) {
            record.paperWidth = TenthsToThousandths(type->GetWidth());
            record.paperHeight = TenthsToThousandths(type->GetHeight());
        } else {
            record.paperWidth = MillimetresToThousandths(size.x);
            record.paperHeight = MillimetresToThousandths(size.y);
        }
    }
    // Kept and converted sizes are both taken as portrait up to here, so one exchange after the
    // two branches serves both. A landscape result must be turned back to portrait before it is
    // used as input again.
    if (data.GetPrintData().GetOrientation() == wxLANDSCAPE)
        std::swap(record.paperWidth, record.paperHeight);
}

void ReadMargins(wxPoint topLeft, wxPoint bottomRight, std::array<int, 4>& margins)
{
    const int mm[4] = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    for (int i = 0; i < 4; ++i)
        margins[i] = BackToThousandths(margins[i], mm[i]);
}

}  // namespace

int ThousandthsToWholeMillimetres(int thousandths)
{
    // The cast cuts off the fraction: 8500 thousandths are 215.9 mm and give 215.
    return static_cast<int>(thousandths / 1000.0 * kMillimetresPerInch);
}

int MillimetresToThousandths(double millimetres)
{
    return static_cast<int>(std::lround(millimetres / kMillimetresPerInch * 1000.0));
}

void ReadPageSetupFlags(const wxPageSetupDialogData& data, PlatformPageSetupRecord& record)
{
    record.enableMargins = data.GetEnableMargins();
    record.enableOrientation = data.GetEnableOrientation();
    record.enablePaper = data.GetEnablePaper();
    record.enablePrinter = data.GetEnablePrinter();
    record.returnDefault = data.GetDefaultInfo();
    record.enableHelp = data.GetEnableHelp();
}

void SetWholeMillimetreMargins(const std::array<int, 4>& thousandths, bool minimum, wxPageSetupDialogData& data)
{
    const wxPoint topLeft(ThousandthsToWholeMillimetres(thousandths[0]), ThousandthsToWholeMillimetres(thousandths[1]));
    const wxPoint bottomRight(ThousandthsToWholeMillimetres(thousandths[2]),
                              ThousandthsToWholeMillimetres(thousandths[3]));
    if (minimum) {
        data.SetMinMarginTopLeft(topLeft);
        data.SetMinMarginBottomRight(bottomRight);
    } else {
        data.SetMarginTopLeft(topLeft);
        data.SetMarginBottomRight(bottomRight);
    }
}

bool RunPlatformPageSetup(wxWindow* owner, PlatformPageSetupRecord& record)
{
    wxPageSetupDialogData data = ToolkitData(record);
    wxPageSetupDialog dialog(owner, &data);
    // The record has not been written to yet, which is what keeps it unchanged on Cancel.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxPageSetupDialogData& result = dialog.GetPageSetupDialogData();
    ReadPaper(result, record);
    ReadMargins(result.GetMarginTopLeft(), result.GetMarginBottomRight(), record.margins);
    ReadMargins(result.GetMinMarginTopLeft(), result.GetMinMarginBottomRight(), record.minMargins);
    // Overwrites the old paper id, so it has to come after ReadPaper, which still compares against
    // it.
    record.printData = result.GetPrintData();
    ReadPageSetupFlags(result, record);
    return true;
}
