// Function-equation items.
#include "items/vxFunctionEquation.h"

#include <wx/intl.h>

#include "engine/graph/ConicVertices.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxFunction.h"
#include "items/vxValueItem.h"
#include "toolkit/WxText.h"

namespace {

// Null when the parent is gone or is not a function item, so callers test the result before use.
vxFunction* ParentFunction(const vxAttachedItem& item)
{
    // The document holds the parent; the pointer serves this call only.
    return dynamic_cast<vxFunction*>(item.GetParent(0).lock().get());
}

// The type ids 20 and 21 inside the span are refused on purpose of the condition, and a label
// whose parent has such an object gets no anchor.
bool IsCurveObject(const SCGObject& o)
{
    if (o.Get() == nullptr)
        return false;
    const int type = o->GetTypeId();
    return type == 18 || type == 19 || (type >= 22 && type <= 26);
}

// The kind is tested beside the number, because an indeterminate value may still carry an ordinary
// double.
bool IsFinite(SCReal x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

} // namespace

// ---- constraint ----

wxString vxFunctionEquationConstraint::GetTypeName() const { return wxGetTranslation("function equation"); }

void vxFunctionEquationConstraint::Initialise(const SCGObject& edge, const vxValue& initial)
{
    // Attaching comes first because it reads the engine's equation; an initial value with an
    // expression then replaces it, and one without leaves the engine's in place. In the other
    // order the engine's equation would overwrite the initial value.
    AttachEngineObject(edge);
    if (initial.HasExpression())
        equation_ = initial;
}

bool vxFunctionEquationConstraint::AttachEngineObject(const SCGObject& object)
{
    if (object.Get() != nullptr)
        edge_ = object;
    // The read also happens for an empty handle, which keeps the old edge, so such a call serves
    // to refresh the equation.
    ReadEngineEquation();
    return true;
}

void vxFunctionEquationConstraint::ReadEngineEquation()
{
    const auto* edge = dynamic_cast<const SymFunctionEquation*>(edge_.Get());
    // An edge of another type leaves the current equation and the update flag untouched.
    if (edge == nullptr || edge_->GetTypeId() != GType::FunctionEquation)
        return;
    equation_ = vxValue::ConstructExpression(SymExpression(edge->F()), 0);
    updateNeeded_ = true;
}

void vxParametricFunctionEquationConstraint::ReadEngineEquation()
{
    const auto* edge = dynamic_cast<const SymParametricEquations*>(edge_.Get());
    if (edge == nullptr || edge_->GetTypeId() != GType::ParametricEquations)
        return;
    // The two expressions travel as one vector value, so the code that builds the display handles
    // a single equation here too.
    equation_ = vxValue::ConstructExpression(SymExpression(SymVector(edge->X(), edge->Y())), 0);
    updateNeeded_ = true;
}

void vxFunctionEquationConstraint::GetCurrentResult(vxResult& out) const
{
    out = vxResult::ConstructValue(equation_, vxResultComplete);
}

void vxFunctionEquationConstraint::SetAttachmentPoint(const s_point& p, bool ignoreLabelSize)
{
    // Without a parent function or a behaviour there is nothing to place the label against, and
    // the call does nothing.
    if (ParentFunction(*this) != nullptr && GetBehavior())
        GetBehavior()->SetPoint(*this, p, ignoreLabelSize);
}

void vxFunctionEquationConstraint::UpdateDisplayedEquation()
{
    vxResult r;
    GetCurrentResult(r);
    // The text is rebuilt after a new read from the engine or when the result's status differs
    // from the displayed one; otherwise the existing display is kept.
    if (updateNeeded_ || r.status != displayed_.status)
        BuildDisplayed(r, true, GetDependentVariableName());
    updateNeeded_ = false;
}

int vxFunctionEquationConstraint::GetFunctionKind() const
{
    const vxFunction* function = ParentFunction(*this);
    // The value 4 lies outside the kinds that function items report, -1 to 3, and so marks a
    // missing parent.
    return function != nullptr ? function->GetFunctionKind() : 4;
}

std::u16string vxFunctionEquationConstraint::GetEquationText() const
{
    vxResult r;
    GetCurrentResult(r);
    return ValueLinearText(r.GetLatestValue());
}

std::u16string vxCartesianFunctionEquationConstraint::GetDependentVariableName() const
{
    return ToU16String(wxGetTranslation("Y"));
}

std::u16string vxPolarFunctionEquationConstraint::GetDependentVariableName() const
{
    return ToU16String(wxGetTranslation("r"));
}

// ---- the label on the curve ----

std::shared_ptr<vxAttachedItemBehavior> vxFunctionEquationMeasureAttachment::Clone() const
{
    return std::make_shared<vxFunctionEquationMeasureAttachment>(*this);
}

void vxFunctionEquationMeasureAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    // The base settings are copied from any behaviour, the parameter and last anchor just from one
    // of this type.
    vxPointAttachment::CopySettingsFrom(other);
    if (const auto* from = dynamic_cast<const vxFunctionEquationMeasureAttachment*>(other.get())) {
        parameter = from->parameter;
        lastAnchor = from->lastAnchor;
    }
}

bool vxFunctionEquationMeasureAttachment::Anchor(vxAttachedItem& item, s_point& out) const
{
    const vxFunction* function = ParentFunction(item);
    if (function == nullptr || !IsCurveObject(function->GetEngineObject()))
        return false;
    SymScalar x, y, t;
    SCReal px(0.0), py(0.0);
    if (function->GetXExpression(x) && function->GetYExpression(y) && function->GetVariable(t)) {
        px = x.EvaluateAt(t, parameter);
        py = y.EvaluateAt(t, parameter);
    } else {
        // One indeterminate coordinate is enough to fail the test below and lead to the fallback.
        px = SCReal::ConstructFromKind(SCReal::Indeterminate);
    }
    if (IsFinite(px) && IsFinite(py)) {
        out = s_point(px, py);
        return true;
    }
    // Undefined there: the curve point nearest the last anchor, else the
    // graph's own position.
    const auto* curve = dynamic_cast<const gcurve*>(function->GetEngineObject().Get());
    // Starting from the last anchor keeps the label near where it was. An object that is not a
    // curve gives an indeterminate point, which passes the choice on to the graph's own position.
    out = curve != nullptr ? curve->NearestPoint(lastAnchor) : s_point(SCReal::ConstructFromKind(SCReal::Indeterminate), SCReal(0.0));
    if (!IsFinite(out.x) || !IsFinite(out.y))
        function->GetPosition(out);
    return true;
}

void vxFunctionEquationMeasureAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool)
{
    s_point anchor;
    if (!Anchor(item, anchor)) {
        out = s_point(0.0, 0.0);
        return;
    }
    // Remembered for the fallback in Anchor, should the curve become undefined at the parameter.
    // An anchor of (2, 3) with offset (1, 0.5) puts the label at (3, 3.5).
    lastAnchor = anchor;
    out = s_point(anchor.x + offset.x, anchor.y + offset.y);
}

void vxFunctionEquationMeasureAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize)
{
    s_point anchor;
    if (ignoreLabelSize || !Anchor(item, anchor))
        return;
    // The inverse of GetPoint: a label put at (5, 7) with its anchor at (2, 3) stores (3, 4), and
    // keeps that distance when the curve moves.
    offset = s_vector::Difference(p, anchor);
}
