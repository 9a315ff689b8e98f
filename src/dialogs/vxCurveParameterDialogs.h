#pragma once

// The locus and envelope dialogs: a locus's or an envelope's parameter
// variable and range (and an envelope's step count), asked for a new curve
// or edited on an existing one as one undoable step. Each remembers the
// variable last used in the settings store. Made on the stack with the
// document for one run. GUI thread only.

#include <string>

#include "dialogs/vxDomainDialog.h"
#include "view/modes/vxDomainDialogs.h"

class wxChoice;
class wxCommandEvent;
class vxDoc;

class vxLocusDomainDialog : public vxDomainDialog, public vxLocusDialog {
public:
    explicit vxLocusDomainDialog(vxDoc* doc) : doc_(doc) {}

    bool Init(const vxItemShared& item);
    bool RunForNew(SymScalar* variable, SCReal* start, SCReal* end);
    bool EditExisting(const vxItemShared& item);
    bool Apply(const vxItemShared& item);
    bool GetParameters(SCReal* start, SCReal* end, SymScalar* variable, bool showErrors);
    bool Validate() override;
    bool GetVariableRange(const std::u16string& name, std::u16string* start, std::u16string* end) const;

    static std::u16string GetDefaultVariable();
    static void SetDefaultVariable(const std::u16string& text);

    bool Run(SymScalar& variable, SCReal& start, SCReal& end) override { return RunForNew(&variable, &start, &end); }
    bool EditLocus(const vxItemShared& locus) override { return EditExisting(locus); }

private:
    void OnVariableChanged(wxCommandEvent& event);
    void VariableChanged();

    wxChoice* variableChoice_ = nullptr;
    vxDoc* doc_;
    vxItemWeak item_;
};

class vxEnvelopeDomainDialog : public vxDomainDialog, public vxEnvelopeDialog {
public:
    explicit vxEnvelopeDomainDialog(vxDoc* doc) : doc_(doc) {}

    bool Init(const vxItemShared& item);
    bool RunForNew(SymScalar* variable, SCReal* start, SCReal* end, SCReal* steps);
    bool EditExisting(const vxItemShared& item);
    bool Apply(const vxItemShared& item);
    bool GetParameters(SCReal* start, SCReal* end, SCReal* steps, SymScalar* variable, bool showErrors);
    bool Validate() override;
    bool GetVariableRange(const std::u16string& name, std::u16string* start, std::u16string* end) const;
    // An envelope's trace parameters as texts; false for anything else.
    bool GetEnvelopeParameters(const vxItemShared& item, std::u16string* variable, std::u16string* start,
                               std::u16string* end, std::u16string* steps) const;

    static std::u16string GetDefaultVariable();
    static void SetDefaultVariable(const std::u16string& text);

    bool Run(SymScalar& variable, SCReal& start, SCReal& end, SCReal& steps) override
    {
        return RunForNew(&variable, &start, &end, &steps);
    }
    bool EditEnvelope(const vxItemShared& envelope) override { return EditExisting(envelope); }

private:
    void OnVariableChanged(wxCommandEvent& event);
    void VariableChanged();

    wxTextCtrl* stepsBox_ = nullptr;
    wxChoice* variableChoice_ = nullptr;
    vxDoc* doc_;
    vxItemWeak item_;
};
