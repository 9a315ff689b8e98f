#pragma once

// The page setup dialog driven in thousandths of an inch. The platform's own
// inch-based page setup dialog does not exist here, so this layer runs the
// toolkit's page setup dialog (which works in whole millimetres) on a record
// in thousandths of an inch and converts at both ends. A value the user did
// not change comes back exactly as it went in, so 750 thousandths stay 750
// although 19.05 mm show as 19.
//
// GUI thread only; the dialog is modal.

#include <array>

#include <wx/cmndata.h>

class wxWindow;

// Thousandths of an inch to whole millimetres (truncated) and back (rounded).
int ThousandthsToWholeMillimetres(int thousandths);
int MillimetresToThousandths(double millimetres);

// What the dialog edits, in thousandths of an inch. The record owns its
// print data (printer, paper id, orientation): each run builds and frees its
// own record.
struct PlatformPageSetupRecord {
    wxPrintData printData;
    // On input the portrait size of the paper; on output the size in the
    // chosen orientation (width and height exchanged for landscape).
    int paperWidth = 0;
    int paperHeight = 0;
    // Left, top, right, bottom.
    std::array<int, 4> minMargins{};
    std::array<int, 4> margins{};
    bool enableMargins = true;
    bool enableOrientation = true;
    bool enablePaper = true;
    bool enablePrinter = true;
    bool returnDefault = false;
    bool enableHelp = false;
};

// The record's enable and request flags taken from toolkit data.
void ReadPageSetupFlags(const wxPageSetupDialogData& data, PlatformPageSetupRecord& record);

// Margins in thousandths (left, top, right, bottom) set on toolkit data as
// whole millimetres: the minimum margins or the margins.
void SetWholeMillimetreMargins(const std::array<int, 4>& thousandths, bool minimum, wxPageSetupDialogData& data);

// Shows the dialog owned by `owner` (may be null). True when the user
// confirmed: the record then holds the result. False on Cancel or failure,
// the record unchanged.
bool RunPlatformPageSetup(wxWindow* owner, PlatformPageSetupRecord& record);
