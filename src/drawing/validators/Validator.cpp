/*
 * Judges one typed value by one property at a time and pairs each refusal with a text for the
 * user. Test stores its outcome in valid, Validate adds the error box when the test fails, and
 * HasInvalid walks the chain until one validator objects. Many tests let a value pass when their
 * question does not apply to it, for instance a size limit on an expression with variables, so a
 * chain has to combine validators to pin a value down. Some messages depend on what the last Test
 * found, so Test has to run before GetMessage.
 */
#include "drawing/validators/Validator.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/vxDoc.h"
#include "engine/facade/FigureEngine.h"
#include "items/vxEquation.h"
#include "items/vxValueItem.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

constexpr int kScalar = 1, kVector = 2, kPoint = 5;
constexpr double kSmallest = 1e-6, kLargest = 1e7;

bool IsScalar(const SymExpression& value) { return value.GetKind() == kScalar; }

// A scalar built of numbers and constants alone.
bool IsNumericScalar(const SymExpression& value)
{
    if (!IsScalar(value))
        return false;
    const SymScalar scalar = value.AsSymScalar();
    // A scalar kind may still come with a null scalar; it counts as not numeric and is never
    // dereferenced.
    if (scalar.IsNull())
        return false;
    OrderedSymScalarList variables;
    // The list starts empty and stays so only when no variable occurs: 2 + 3 is numeric, x + 1 is
    // not.
    scalar.CollectVariables(variables);
    return variables.GetCount() == 0;
}

// A null scalar gives -1, so callers can compare the type without a null test of their own.
int TypeOf(const SymExpression& value)
{
    const SymScalar scalar = value.AsSymScalar();
    return scalar.IsNull() ? -1 : scalar->GetTypeId();
}

}  // namespace

int Validator::ShowError()
{
    // valid starts out false, so the box also appears when no Test has run yet.
    if (valid)
        return 0;
    const int answer = wxMessageBox(GetMessage(), _("Input Error"), wxOK | wxCANCEL | wxICON_ERROR, nullptr);
    // Both answers are nonzero, so either one stops the chain in HasInvalid.
    return answer == wxOK ? 1 : 2;
}

int Validator::Validate(const SymExpression& value) { return Test(value) ? 0 : ShowError(); }

bool IsScalarValidator::Test(const SymExpression& value) { return valid = IsScalar(value); }
wxString IsScalarValidator::GetMessage() const { return _("Input must be a scalar."); }

bool IsVectorValidator::Test(const SymExpression& value)
{
    return valid = value.GetKind() == kVector || value.GetKind() == kPoint;
}
wxString IsVectorValidator::GetMessage() const { return _("Input must be a vector."); }
wxString IsCoordinateValidator::GetMessage() const { return _("Input must be a coordinate pair."); }

bool IsANumberValidator::Test(const SymExpression& value)
{
    // Refuses infinite numbers only. Vectors and expressions with variables pass.
    return valid = !(IsNumericScalar(value) && value.AsSymScalar()->IsInfinite());
}
wxString IsANumberValidator::GetMessage() const { return _("Input must be a valid number."); }

bool IsPositiveValidator::Test(const SymExpression& value)
{
    // Tested before the dereference below; a value without a scalar has no sign to object to.
    if (!IsScalar(value) || value.AsSymScalar().IsNull())
        return valid = true;
    return valid = value.AsSymScalar()->GetSignFactor() >= 0;
}
wxString IsPositiveValidator::GetMessage() const { return _("Input must be a positive value."); }

bool IsPositiveIntegerValidator::Test(const SymExpression& value)
{
    // Starts as refused, so non-scalars, null scalars (type -1) and other node types need no
    // branch of their own.
    valid = false;
    if (!IsScalar(value))
        return valid;
    const int type = TypeOf(value);
    // A variable is accepted by its type alone; its current value is not compared with the range.
    if (type == NodeType::Variable)
        valid = true;
    else if (type == NodeType::Integer) {
        const SCReal v = value.AsSymScalar().GetValue();
        // Both ends are included: with 1 and 10 the values 1 and 10 pass, 0 and 11 do not.
        valid = v >= SCReal(double(minimum)) && v <= SCReal(double(maximum));
    }
    return valid;
}
wxString IsPositiveIntegerValidator::GetMessage() const
{
    return wxString::Format(_("Input must be an integer value in the range %d to %d"), minimum, maximum);
}

bool ScaleValidator::Test(const SymExpression& value)
{
    valid = true;
    if (!IsNumericScalar(value))
        return valid;
    const SCReal a = SCRealAbs(value.AsSymScalar().GetValue());
    // Zero is exempt from the lower limit; 1e-7 and -1e-7 are both refused because the magnitude
    // is compared.
    if (a < SCReal(kSmallest) && !(a == SCReal(0.0))) {
        tooSmall = true;
        return valid = false;
    }
    if (a > SCReal(kLargest) || a.kind == SCReal::PlusInfinity) {
        tooLarge = true;
        return valid = false;
    }
    return valid = true;
}
wxString ScaleValidator::GetMessage() const
{
    if (tooSmall)
        return wxString::Format(_("Input must be greater than %f or less than -%f"), kSmallest, kSmallest);
    return wxString::Format(_("Input must be between -%.1e and %.1e."), kLargest, kLargest);
}

bool PositiveScaleValidator::Test(const SymExpression& value)
{
    valid = true;
    if (!IsNumericScalar(value))
        return valid;
    const SCReal v = value.AsSymScalar().GetValue();
    // The signed value is compared here, not the magnitude, so 0 and -5 fail although
    // ScaleValidator accepts them.
    return valid = SCRealLessEqual(SCReal(kSmallest), v) && SCRealLessEqual(v, SCReal(kLargest));
}
wxString PositiveScaleValidator::GetMessage() const
{
    return wxString::Format(_("Input must be between %f and %.1e."), kSmallest, kLargest);
}

bool IsNotEquality::Test(const SymExpression& value)
{
    return valid = !(IsScalar(value) && TypeOf(value) == NodeType::Equal);
}
wxString IsNotEquality::GetMessage() const { return _("Input cannot be an equation."); }

bool ConstraintContentsValidator::Test(const SymExpression& value)
{
    // Without a document there are no result names to look for, and the value passes.
    return valid = document == nullptr || !document->UsesResultName(value);
}
wxString ConstraintContentsValidator::GetMessage() const
{
    return _("Constraints cannot contain measurement or expression names.");
}

bool IsLineEQValidator::Test(const SymExpression& value)
{
    valid = false;
    // The strong handle keeps the item alive during the test. An expired or unset item gives null,
    // which the cast below turns into a refusal.
    const vxItemShared locked = item.lock();
    const auto* constraint = dynamic_cast<const vxEquationConstraint*>(locked.get());
    if (constraint == nullptr)
        return valid;
    if (constraint->GetEquationKind() != vxEquation::kImplicit) {
        message = _("Input must be an implicit equation.");
        return valid;
    }
    const vxItemShared parent = constraint->GetParent(0).lock();
    const int curve = parent ? GetEquationCurveKind(*parent) : 0;
    // Only kinds 1 to 3 get past this line, so the default branch of the switch means 3. A missing
    // parent gave 0 and ends here.
    if (curve < 1 || curve > 3 || constraint->GetEngineObject().Get() == nullptr || !IsScalar(value))
        return valid;
    const SymScalar equation = value.AsSymScalar();
    switch (curve) {
    case 1:
        valid = FigureEngine::IsCircleEquation(equation);
        if (!valid)
            message = _("Invalid equation for a circle.");
        break;
    case 2:
        valid = FigureEngine::IsLineEquation(equation);
        if (!valid)
            message = _("Invalid equation for a line.");
        break;
    default: {
        // The conic test needs an engine instance, unlike the other two, so it fails without a
        // document or engine.
        FigureEngine* engine = document != nullptr ? FigureEngineOf(*document) : nullptr;
        valid = engine != nullptr && engine->IsConicEquation(equation);
        if (!valid)
            message = _("Invalid equation for a conic.");
        break;
    }
    }
    return valid;
}
wxString IsLineEQValidator::GetMessage() const { return message.empty() ? _("Invalid Equation.") : message; }

int ValidatorManager::HasInvalid(bool report)
{
    for (Validator* validator : validators_) {
        if (report) {
            // The first nonzero verdict ends the walk, so the user sees at most one box per call.
            if (const int verdict = validator->Validate(value_))
                return verdict;
        } else if (!validator->Test(value_)) {
            return 1;
        }
    }
    return 0;
}
