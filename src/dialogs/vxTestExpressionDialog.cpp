/*
 * Loads the dialog from its XML resource and, on each press of its button, passes the text of one
 * box through parser and simplifier into the other.
 */
#include "dialogs/vxTestExpressionDialog.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "symbolic/parser/AlgebraParser.h"
#include "toolkit/WxText.h"
#include "toolkit/wxXmlResourceEx.h"

vxTestExpressionDialog::vxTestExpressionDialog(wxWindow* parent)
{
    if (!LoadDialogResources() || !wxXmlResourceEx::Get()->LoadDialog(this, parent, "DIALOG_TEST_EXPRESSION"))
        return;
    Bind(wxEVT_BUTTON, &vxTestExpressionDialog::OnEvaluate, this, XRCID("DTE_EVALUATE"));
}

void vxTestExpressionDialog::OnEvaluate(wxCommandEvent&)
{
    auto* input = XRCCTRL(*this, "DTE_EXPRESSION", wxTextCtrl);
    auto* output = XRCCTRL(*this, "DTE_RESULT", wxTextCtrl);
    if (input == nullptr || output == nullptr)
        return;
    AlgebraParser parser(true);
    SymExpression value = parser.Parse(ToU16String(input->GetValue()), true);
    // An empty expression has no object to simplify, so it goes to the output unchanged.
    if (!value.IsEmpty())
        value = value.GetObject()->SimplifiedExpression();
    // ChangeValue, unlike SetValue, sends no text-changed event.
    output->ChangeValue(ToWxString(value.ToText(15)));
}
