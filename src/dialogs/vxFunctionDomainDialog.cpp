/*
 * Runs the dialog that takes a function graph's equations and domain, for a new graph or an
 * existing one. LoadForFunction must come first: it loads the resource, finds the controls and has
 * FillFields write the starting texts. On OK the dialog calls Validate, which runs CollectResult
 * with errors shown; RunForNewFunction then collects once more for its caller, while
 * EditExistingFunction goes through ApplyToFunction to the document. The selected type decides how
 * the fields are labelled, filled and checked, and equationsFixed_ switches equation parsing off
 * for transforms.
 */
#include "dialogs/vxFunctionDomainDialog.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxResult.h"
#include "engine/facade/FigureEngine.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"
#include "toolkit/WxText.h"
#include "toolkit/wxXmlResourceEx.h"

namespace {

constexpr int kCartesian = 0;
constexpr int kPolar = 1;
constexpr int kParametric = 2;

// The equation item's latest value in the default angle mode's form.
bool EquationValue(vxDoc& doc, const vxItemShared& item, SymExpression& value)
{
    vxItemWeak constraint;
    // With no constraint for the item, or one of another class, the answer is false and value
    // stays untouched; FillFields then looks elsewhere for its texts.
    if (!doc.FindConstraintForFunction(item, constraint))
        return false;
    const auto* equation = dynamic_cast<const vxFunctionEquationConstraint*>(constraint.lock().get());
    if (equation == nullptr)
        return false;
    vxResult result;
    equation->GetCurrentResult(result);
    value = result.GetLatestValue().GetExpression(GetDefaultAngleMode());
    return true;
}

wxString ScalarText(const SymScalar& s) { return s.IsNull() ? wxString() : ToWxString(s.ToLinearText(15)); }

// A graph applying a function nobody defined draws it over its standard
// window.
void UseStandardShape(const SymScalar& expression)
{
    // This test is what makes the static_cast below valid.
    if (expression.GetTypeId() != NodeType::FunctionApplication)
        return;
    const auto& application = static_cast<const FunctionApplication&>(*expression);
    if (auto* generic = dynamic_cast<SymGenericFunction*>(application.GetFunction().operator->())) {
        GenericShapeSettings shape;
        shape.shapeNumber = 2;
        generic->SetShapeSettings(shape);
    }
}

}  // namespace

bool vxFunctionDomainDialog::LoadForFunction(const vxItemShared& item, int type)
{
    if (doc_ == nullptr || !LoadDialogResources() ||
        !wxXmlResourceEx::Get()->LoadDialog(this, nullptr, "FUNCTION_DIALOG"))
        return false;
    typeChoice_ = XRCCTRL(*this, "EDIT_FUNCTION_TYPE", wxChoice);
    firstField_ = XRCCTRL(*this, "EDIT_FUNCTION_EQ1", wxTextCtrl);
    secondField_ = XRCCTRL(*this, "EDIT_FUNCTION_EQ2", wxTextCtrl);
    startBox_ = XRCCTRL(*this, "EDIT_FUNCTION_START", wxTextCtrl);
    endBox_ = XRCCTRL(*this, "EDIT_FUNCTION_END", wxTextCtrl);
    firstLabel_ = XRCCTRL(*this, "EDIT_FUNCTION_EQ1_NAME", wxStaticText);
    secondLabel_ = XRCCTRL(*this, "EDIT_FUNCTION_EQ2_NAME", wxStaticText);
    startLabel_ = XRCCTRL(*this, "EDIT_FUNCTION_START_NAME", wxStaticText);
    endLabel_ = XRCCTRL(*this, "EDIT_FUNCTION_END_NAME", wxStaticText);
    if (typeChoice_ == nullptr || firstField_ == nullptr || secondField_ == nullptr || startBox_ == nullptr ||
        endBox_ == nullptr || firstLabel_ == nullptr || secondLabel_ == nullptr || startLabel_ == nullptr ||
        endLabel_ == nullptr)
        return false;
    // The handler is bound before the selection is set, but SetSelection sends no wxEVT_CHOICE, so
    // FillFields has to be called here directly. It reads the type from the choice and therefore
    // comes after the selection.
    typeChoice_->Bind(wxEVT_CHOICE, &vxFunctionDomainDialog::OnTypeChanged, this);
    typeChoice_->SetSelection(type);
    FillFields(item);
    // An existing graph keeps its type: ApplyToFunction parses by the function's own kind and does
    // not look at the choice.
    if (item)
        typeChoice_->Disable();
    return true;
}

// The choice is disabled while an item is edited, so a change of type means a new graph: typed
// texts are replaced by the defaults of the new type.
void vxFunctionDomainDialog::OnTypeChanged(wxCommandEvent&) { FillFields(nullptr); }

void vxFunctionDomainDialog::FillFields(const vxItemShared& item)
{
    if (doc_ == nullptr || typeChoice_ == nullptr)
        return;
    FigureEngine* engine = doc_->GetFigureEngine();
    if (engine == nullptr)
        return;
    const auto* function = dynamic_cast<const vxFunction*>(item.get());
    SymExpression equation;
    const bool hasEquation = function != nullptr && EquationValue(*doc_, item, equation);
    // The two names from the engine become the coefficients of the default equations: if they are
    // "a" and "b", the Cartesian default reads "a*X^2+b".
    const wxString a = ToWxString(engine->NewObjectName(0, true).GetText());
    const wxString b = ToWxString(engine->NewObjectName(0, false).GetText());
    // Equal bounds, such as 0 and 0, count as no range. A Cartesian graph then shows two empty
    // boxes, which CollectResult accepts.
    const bool hasRange = function != nullptr && function->GetDomainStart().value != function->GetDomainEnd().value;
    // Uses function without a test, so it may be called only where hasEquation, hasRange or filled
    // is true; each of them implies a function. ChangeValue sends no text event, unlike SetValue.
    auto fillRange = [&] {
        startBox_->ChangeValue(ToWxString(DomainNumberText(function->GetDomainStart())));
        endBox_->ChangeValue(ToWxString(DomainNumberText(function->GetDomainEnd())));
    };
    // The second field and its label are left out because the type branches below switch them on
    // or off themselves.
    for (wxWindow* w : {static_cast<wxWindow*>(firstField_), static_cast<wxWindow*>(startBox_),
                        static_cast<wxWindow*>(endBox_), static_cast<wxWindow*>(firstLabel_),
                        static_cast<wxWindow*>(startLabel_), static_cast<wxWindow*>(endLabel_)})
        w->Enable();
    const int type = typeChoice_->GetSelection();
    if (type == kCartesian || type == kPolar) {
        firstLabel_->SetLabel(type == kCartesian ? "Y=" : "r=");
        // Emptied first, since not every path below writes bounds: after a switch from polar to
        // Cartesian, "0" and "6.28" would otherwise stay.
        startBox_->ChangeValue(wxString());
        endBox_->ChangeValue(wxString());
        if (hasEquation) {
            firstField_->ChangeValue(ToWxString(equation.ToText(15)));
            // A polar graph shows its bounds even when they are equal; only a Cartesian one may go
            // without.
            if (hasRange || type == kPolar)
                fillRange();
        } else if (type == kCartesian) {
            firstField_->ChangeValue(wxString::Format("%s*X^2+%s", a, b));
            if (hasRange)
                fillRange();
        } else {
            firstField_->ChangeValue(wxString::Format("%s*T+%s", a, b));
            startBox_->ChangeValue("0");
            endBox_->ChangeValue("6.28");
        }
        secondField_->ChangeValue(wxString());
        secondLabel_->SetLabel(wxString());
        secondField_->Disable();
        secondLabel_->Disable();
    } else if (type == kParametric) {
        secondField_->Enable();
        secondLabel_->Enable();
        firstLabel_->SetLabel("X=");
        secondLabel_->SetLabel("Y=");
        // A function of another kind has no pair of expressions to show, so it falls through to
        // the defaults.
        const bool parametric = function != nullptr && function->GetFunctionKind() == kParametric;
        SymScalar x, y;
        bool filled = false;
        if (parametric && hasEquation) {
            SplitVectorExpression(equation, x, y);
            // A transform without an equation value gives its two expressions itself. Both getters
            // must succeed, or the defaults are used.
            filled = true;
        } else if (parametric && function->IsTransform() && function->GetXExpression(x) &&
                   function->GetYExpression(y)) {
            filled = true;
        }
        if (filled) {
            firstField_->ChangeValue(ScalarText(x));
            secondField_->ChangeValue(ScalarText(y));
            fillRange();
        } else {
            firstField_->ChangeValue(wxString::Format("%s*T^2", a));
            secondField_->ChangeValue(wxString::Format("T+%s", b));
            startBox_->ChangeValue("-2");
            endBox_->ChangeValue("2");
        }
    }
    // The equations of a transform are emptied and locked. With equationsFixed_ set,
    // ParseEquationField succeeds without touching its output, so ApplyToFunction passes on
    // scalars that were never filled, together with the domain texts.
    if (function != nullptr && function->IsTransform()) {
        firstField_->ChangeValue(wxString());
        secondField_->ChangeValue(wxString());
        firstField_->Disable();
        secondField_->Disable();
        equationsFixed_ = true;
    }
    Layout();
    Refresh();
    Update();
}

bool vxFunctionDomainDialog::ParseEquationField(wxTextCtrl* field, SymScalar* expression, bool report)
{
    if (equationsFixed_)
        return true;
    const wxString text = field->GetValue();
    SymScalar parsed;
    bool ok = ParseScalarText(text, parsed, 1);
    const bool hasEquals = text.Find('=') != wxNOT_FOUND;
    // Without an equals sign, an error node counts as a failed parse even though the parser
    // reported success.
    if (ok && !hasEquals && parsed.GetTypeId() == NodeType::Error)
        ok = false;
    if (!ok) {
        ShowError(field, _("Error in equation"), _("Please enter a valid equation."), report);
        return false;
    }
    // Of an equation only the second side is kept: "Y=X^2" gives X^2. The first side is not
    // compared with the field's label.
    if (hasEquals && parsed.GetTypeId() == NodeType::Equal)
        parsed = static_cast<const EqualRValue&>(*parsed).Second();
    *expression = parsed;
    return true;
}

bool vxFunctionDomainDialog::CollectResult(SymScalar* first, SymScalar* second, SCReal* start, SCReal* end)
{
    if (typeChoice_ == nullptr || startBox_ == nullptr || endBox_ == nullptr)
        return false;
    switch (typeChoice_->GetSelection()) {
    // With both boxes empty, start and end stay as the caller passed them. Text in either box
    // sends both through ValidateDomain, which needs two valid numbers.
    case kCartesian:
        // No start and no end: the graph has no domain of its own.
        if ((!startBox_->IsEmpty() || !endBox_->IsEmpty()) && !ValidateDomain(start, end, true))
            return false;
        if (!ParseEquationField(firstField_, first, true))
            return false;
        ConvertDegreeTrigs(first, second);
        return true;
    case kPolar:
        // The order gives one message at a time: a refused domain ends the check before the
        // equation is read.
        return ValidateDomain(start, end, true) && ParseEquationField(firstField_, first, true);
    case kParametric: {
        if (!ValidateDomain(start, end, true))
            return false;
        const bool ok = ParseEquationField(firstField_, first, true) && ParseEquationField(secondField_, second, true);
        UseStandardShape(*first);
        UseStandardShape(*second);
        if (ok)
            ConvertDegreeTrigs(first, second);
        return ok;
    }
    default: return false;
    }
}

void vxFunctionDomainDialog::ConvertDegreeTrigs(SymScalar* first, SymScalar* second) const
{
    if (GetDefaultAngleMode() != 1)
        return;
    // Null scalars are skipped because a Cartesian graph fills only one of the two.
    for (SymScalar* s : {first, second})
        if (s != nullptr && !s->IsNull())
            *s = s->DegreeTrigsToRadianTrigs();
}

bool vxFunctionDomainDialog::Validate()
{
    // The collected values are thrown away; this run is for its messages and its verdict. False
    // keeps the dialog open, so wxID_OK is reached only with entries that passed.
    SymScalar first, second;
    SCReal start, end;
    return CollectResult(&first, &second, &start, &end);
}

bool vxFunctionDomainDialog::RunForNewFunction(int* type, SymScalar* first, SymScalar* second, SCReal* start,
                                               SCReal* end)
{
    // The controls outlive ShowModal, which only hides the dialog, so they can still be read after
    // OK. The type is written last and stays untouched on failure.
    if (type == nullptr || first == nullptr || second == nullptr || start == nullptr || end == nullptr ||
        !LoadForFunction(nullptr, kCartesian) || ShowModal() != wxID_OK || !CollectResult(first, second, start, end))
        return false;
    *type = typeChoice_->GetSelection();
    return true;
}

bool vxFunctionDomainDialog::EditExistingFunction(const vxItemShared& item, bool* applied)
{
    const auto* function = dynamic_cast<const vxFunction*>(item.get());
    // The function's kind is used directly as the index in the type choice, so the choice's
    // entries must keep the order 0 Cartesian, 1 polar, 2 parametric.
    if (function == nullptr || !LoadForFunction(item, function->GetFunctionKind()) || ShowModal() != wxID_OK)
        return false;
    const bool changed = ApplyToFunction(item);
    if (applied != nullptr)
        *applied = changed;
    doc_->ClearSelection();
    return true;
}

bool vxFunctionDomainDialog::ApplyToFunction(const vxItemShared& item)
{
    const auto* function = dynamic_cast<const vxFunction*>(item.get());
    if (doc_ == nullptr || function == nullptr || firstField_ == nullptr || secondField_ == nullptr ||
        startBox_ == nullptr || endBox_ == nullptr)
        return false;
    // A Cartesian or polar graph has one equation, which goes into y although it is typed in the
    // first field; x then stays unfilled.
    SymScalar x, y;
    switch (function->GetFunctionKind()) {
    case kCartesian:
    case kPolar:
        // Errors are not reported here, as Validate has already shown them before the dialog
        // closed.
        if (!ParseEquationField(firstField_, &y, false))
            return false;
        break;
    case kParametric:
        if (!ParseEquationField(firstField_, &x, false) || !ParseEquationField(secondField_, &y, false))
            return false;
        break;
    default: return false;
    }
    ConvertDegreeTrigs(&y, &x);
    // The domain and the equation change in steps of their own: one for the
    // user.
    vxDocUndo undo(doc_, _("Edit Function"));
    // The domain is passed as the typed text, not as numbers, so two empty boxes arrive as two
    // empty texts.
    const bool changed = doc_->EditFunction(item, SymExpression(x), SymExpression(y),
                                            ToU16String(startBox_->GetValue()), ToU16String(endBox_->GetValue()), true);
    if (changed)
        undo.Commit();
    return changed;
}
