#pragma once

// Page setup of a figure document: the toolkit's page setup data with the
// margins also held in inches as real numbers, and a page setup dialog that
// works in inches or millimetres, decided each time it is shown.
//
// GUI thread only; the dialog is modal.

#include <array>

#include <wx/cmndata.h>
#include <wx/printdlg.h>

class wxConfigBase;
class wxFrame;
struct PlatformPageSetupRecord;

// Whether the user works in inches: false when the store's root entry
// "Imperial" reads as the integer 0, otherwise whether the user's locale
// measures in the US system. The first form reads the installed settings
// store and the locale; the second takes both (the store may be null).
bool UsesImperialUnits();
bool UsesImperialUnits(const wxConfigBase* store, bool localeUsesUsMeasurement);

// The eight inch values, in their stored order.
enum PageInchValue {
    kMinMarginLeftInches,
    kMinMarginTopInches,
    kMinMarginRightInches,
    kMinMarginBottomInches,
    kMarginLeftInches,
    kMarginTopInches,
    kMarginRightInches,
    kMarginBottomInches,
    kPageInchValueCount
};
using PageInchValues = std::array<double, kPageInchValueCount>;

class wxPageSetupDialogDataEx : public wxPageSetupDialogData {
public:
    // The toolkit's defaults, inch values 0, and US Letter paper when the
    // user works in inches, A4 otherwise.
    wxPageSetupDialogDataEx();
    wxPageSetupDialogDataEx(const wxPageSetupDialogDataEx& other) = default;
    wxPageSetupDialogDataEx& operator=(const wxPageSetupDialogDataEx& other) = default;
    // The toolkit part copied, inch values 0.
    explicit wxPageSetupDialogDataEx(const wxPageSetupDialogData& toolkitData);
    ~wxPageSetupDialogDataEx() override;

    const PageInchValues& GetInchValues() const { return m_inches; }
    double GetInchValue(PageInchValue which) const { return m_inches[which]; }
    void SetInchValues(const PageInchValues& values) { m_inches = values; }
    void SetInchValue(PageInchValue which, double inches) { m_inches[which] = inches; }

    // The paper size in millimetres, exchanged for landscape.
    wxSize GetOrientedPaperSize() const;
    // In millimetres: (left, top, oriented width - right - left,
    // oriented height - bottom - top), from the whole-millimetre margins.
    wxRect GetPrintableRect() const;

private:
    PageInchValues m_inches{};
};

// The paper id as stored: A4 small, A5 and A3 transverse become A4, A5, A3.
wxPaperSize NormalisedPaperId(wxPaperSize id);

// The metric dialog's result as stored: the toolkit data, inch values from
// the whole millimetres, the paper id normalised.
wxPageSetupDialogDataEx MetricPageSetupResult(const wxPageSetupDialogData& toolkitData);

// The inch-based dialog's record filled from `data` (sizes and margins in
// thousandths of an inch, truncated; the paper in portrait order), and the
// confirmed record read back into `data`.
void FillPlatformPageSetup(const wxPageSetupDialogDataEx& data, PlatformPageSetupRecord& record);
void ReadPlatformPageSetup(const PlatformPageSetupRecord& record, wxPageSetupDialogDataEx& data);

class wxPageSetupDialogEx : public wxPageSetupDialog {
public:
    // `parent` and `data` may be null; the dialog keeps its own copy of data.
    wxPageSetupDialogEx(wxFrame* parent, wxPageSetupDialogDataEx* data);
    ~wxPageSetupDialogEx() override;

    // wxID_OK or wxID_CANCEL; after OK the result is GetPageSetupDialogDataEx.
    // Every run works on a record of its own, so the dialog can be shown
    // again.
    int ShowModal();

    wxPageSetupDialogDataEx& GetPageSetupDialogDataEx() { return m_data; }

private:
    int ShowImperial();
    int ShowMetric();

    wxPageSetupDialogDataEx m_data;
    wxFrame* m_parent;
};
