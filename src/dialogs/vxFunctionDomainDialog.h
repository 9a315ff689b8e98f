#pragma once

// The function dialog: a Cartesian, polar or parametric function graph with
// its domain, typed for a new graph or edited on an existing one. Made on
// the stack with the document for one run. GUI thread only.

#include "dialogs/vxDomainDialog.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/modes/vxDomainDialogs.h"

class wxChoice;
class wxCommandEvent;
class wxStaticText;
class vxDoc;

class vxFunctionDomainDialog : public vxDomainDialog, public vxFunctionDialog {
public:
    explicit vxFunctionDomainDialog(vxDoc* doc) : doc_(doc) {}

    // Builds the dialog from its resource for the item (none: a new graph)
    // and the type index; false when anything needed is missing.
    bool LoadForFunction(const vxItemShared& item, int type);
    bool RunForNewFunction(int* type, SymScalar* first, SymScalar* second, SCReal* start, SCReal* end);
    // True on OK for a function graph; applied tells whether the edit
    // changed it.
    bool EditExistingFunction(const vxItemShared& item, bool* applied);
    void FillFields(const vxItemShared& item);
    bool ParseEquationField(wxTextCtrl* field, SymScalar* expression, bool report);
    bool CollectResult(SymScalar* first, SymScalar* second, SCReal* start, SCReal* end);
    void ConvertDegreeTrigs(SymScalar* first, SymScalar* second) const;
    bool ApplyToFunction(const vxItemShared& item);
    bool Validate() override;

    bool Run(int& kind, SymScalar& f, SymScalar& g, SCReal& start, SCReal& end) override
    {
        return RunForNewFunction(&kind, &f, &g, &start, &end);
    }
    bool EditFunction(const vxItemShared& function, bool& changed) override
    {
        changed = false;
        return EditExistingFunction(function, &changed);
    }

private:
    void OnTypeChanged(wxCommandEvent& event);

    bool equationsFixed_ = false;
    wxChoice* typeChoice_ = nullptr;
    wxTextCtrl* firstField_ = nullptr;
    wxTextCtrl* secondField_ = nullptr;
    wxStaticText* firstLabel_ = nullptr;
    wxStaticText* secondLabel_ = nullptr;
    wxStaticText* startLabel_ = nullptr;
    wxStaticText* endLabel_ = nullptr;
    vxDoc* doc_;
};
