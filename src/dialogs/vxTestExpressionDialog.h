#pragma once

// A check of the expression parser and simplifier: the typed expression
// parsed, simplified and written back as linear text on each press of
// Evaluate. GUI thread only.

#include "toolkit/wxDialogEx.h"

class wxCommandEvent;

class vxTestExpressionDialog : public wxDialogEx {
public:
    explicit vxTestExpressionDialog(wxWindow* parent);

    void OnEvaluate(wxCommandEvent& event);
};
