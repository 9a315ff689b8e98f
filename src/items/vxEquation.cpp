// Equation items.
#include "items/vxEquation.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCircle.h"
#include "items/vxFunctionEquation.h"
#include "items/vxValueItem.h"
#include "symbolic/algebra/ConsolidationFunctionals.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/algebra/EvaluatingMorphers.h"
#include "symbolic/algebra/SymScalarLookupMap.h"
#include "symbolic/nodes/EqualRValue.h"

namespace {

// The display kind under which the constraint looks up its line style, both when it stores the
// equation and when it writes the text.
constexpr int kMeasureKind = 4;

SymScalar Variable(std::u16string_view name, double value)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return EqualRValue::ConstructSides(left, right, false, true);
}

// Packs the two components into one expression, which BuildDisplayed later recognises as
// parametric by its SymVector type.
vxValue VectorValue(const SymScalar& x, const SymScalar& y)
{
    return vxValue::ConstructExpression(SymExpression(SymVector(x, y)), 0);
}

bool HoldsEquation(const SymScalar& s) { return !s.IsNull() && s.ContainsNodeType(NodeType::Equal); }

} // namespace

// ---- services ----

int GetEquationCurveKind(const vxItem& item)
{
    const SCGObject object = item.GetEngineObject();
    if (object.Get() == nullptr)
        return 0;
    // An item without an engine object and a type id not listed here both give 0, so callers
    // cannot tell the two apart by the result.
    switch (object->GetTypeId()) {
    case 5: return 1;
    case 7: case 11: case 12: case 14: return 2;
    case 27: return 3;
    case 18: case 19: case 22: case 23: case 24: case 25: case 26: return 4;
    default: return 0;
    }
}

bool IsEquationExpression(const SymExpression& expression)
{
    // Vectors are turned away before AsSymScalar, so a parametric pair is not an equation here
    // even when its components contain one.
    if (expression.IsEmpty() || dynamic_cast<const SymVector*>(expression.GetObject()) != nullptr)
        return false;
    return HoldsEquation(expression.AsSymScalar());
}

SymScalar ConsolidateWithLookup(const SymScalar& expression, const SymScalar& pattern)
{
    SymScalarLookupMap map;
    map.Add(pattern);
    VariableConsolidationFunctional consolidate(map);
    // Visit works on this local handle in place, so the caller's expression handle is not
    // reassigned.
    SymScalar result = expression;
    consolidate.Visit(result);
    return result;
}

// ---- base ----

vxEquation::vxEquation(const vxItemWeak& parent, int form) : form_(form)
{
    SetParent(parent, 0);
    const vxItemShared curve = parent.lock();
    // A dynamic_cast of null gives null, so a parent that has already expired falls through to the
    // plain point attachment.
    if (dynamic_cast<vxCircle*>(curve.get()) != nullptr || dynamic_cast<vxConic*>(curve.get()) != nullptr)
        SetBehavior(std::make_shared<vxThreePointAttachment>());
    else
        SetBehavior(std::make_shared<vxPointAttachment>());
}

void vxEquation::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxAttachedItem::GetDisplayPropertyMasks(added, kept);
    // Added after the base call so that the properties the base class asks for are kept.
    added |= vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
}

wxString vxEquation::GetTypeName() const { return wxGetTranslation("equation"); }

void vxEquation::GetValueExpression(SymExpression& out, int index) const
{
    out = SymExpression();
    // There is a single expression, at index 0; any other index leaves out empty.
    if (index != 0)
        return;
    vxResult r;
    // Goes through the virtual GetCurrentResult, so constraint and measurement share this code
    // although they keep their values in different places.
    GetCurrentResult(r);
    out = r.GetLatestValue().GetExpression(0);
}

SCGObject vxEquation::GetParentEngineObject() const
{
    const vxItemShared parent = GetParent(0).lock();
    return parent ? parent->GetEngineObject() : SCGObject();
}

bool vxEquation::IsParentEngineObject(const SCGObject& object) const
{
    const SCGObject own = GetParentEngineObject();
    return own.Get() != nullptr && own.Get() == object.Get();
}

// Turns the latest value into something that reads as an equation, according to the form, and
// caches it in displayed_. When the value does not fit the form, for instance a scalar in the
// parametric form, the displayed value is left empty.
void vxEquation::BuildDisplayed(const vxResult& r, bool functionEquation, const std::u16string& dependentName)
{
    const SymExpression e = r.GetLatestValue().GetExpression(0);
    vxValue d;
    if (form_ == kParametric) {
        // X = x, Y = y, unless a component already is an equation.
        if (const auto* v = dynamic_cast<const SymVector*>(e.GetObject()); v != nullptr && !functionEquation) {
            SymScalar x = v->GetX(), y = v->GetComponent(1);
            // Each component is tested on its own: t + 1 becomes X = t + 1, while one that already
            // is an equation is kept as it stands.
            if (!HoldsEquation(x))
                x = Equation(Variable(u"X", 0.0), x);
            if (!HoldsEquation(y))
                y = Equation(Variable(u"Y", 0.0), y);
            d = VectorValue(x, y);
        }
    } else if (form_ == kImplicit) {
        const bool scalar = dynamic_cast<const SymVector*>(e.GetObject()) == nullptr && !e.IsEmpty();
        // AsSymScalar is called only on a non-empty expression that is no vector; otherwise s
        // stays null and the placeholder below takes over.
        const SymScalar s = scalar ? e.AsSymScalar() : SymScalar();
        if (HoldsEquation(s)) {
            d = vxValue::ConstructExpression(e, 0);
        } else {
            // An implicit value without an equal sign gets one: x + y - 1 becomes x + y - 1 = 0,
            // or, for a function equation whose dependent name is y, x + 2 becomes y = x + 2. With
            // no scalar value at all, the first case shows ? = 0.
            const SymScalar value = s.IsNull() ? Variable(u"?", 0.0) : s;
            d = vxValue::ConstructExpression(
                SymExpression(functionEquation ? Equation(Variable(dependentName, 1.0), value)
                                               : Equation(value, SymScalar::ConstructInt(0))),
                0);
        }
    }
    // The whole result is copied first so that status, name and settings come along; only then is
    // the latest value replaced by the equation.
    displayed_ = r;
    displayed_.latest = d;
    // The first value is filled in only when the result has none, so an existing one is not
    // overwritten by the reshaped equation.
    if (!displayed_.first.HasExpression())
        displayed_.first = d;
}

void vxEquation::UpdateDisplayedEquation()
{
    vxResult r;
    GetCurrentResult(r);
    // The value itself is not compared. Code that changes it without changing the status or the
    // name must set updateNeeded_, or the old equation stays on show.
    if (updateNeeded_ || r.status != displayed_.status || r.name.GetText() != displayed_.name.GetText())
        BuildDisplayed(r, false, std::u16string());
    updateNeeded_ = false;
}

vxResult vxEquation::GetDisplayedEquation()
{
    UpdateDisplayedEquation();
    vxResult r;
    GetCurrentResult(r);
    // A change of settings alone does not trigger a rebuild, so the settings are copied afresh at
    // each call.
    displayed_.settings = r.settings;
    return displayed_;
}

// ---- constraint ----

vxEquationConstraint::vxEquationConstraint(const SCGObject& edge, const vxItemWeak& parent, int form)
    : vxEquation(parent, form)
{
    // Reads form_, which the base constructor has already set. During construction this call
    // cannot reach an override in a derived class.
    AttachEngineObject(edge);
}

bool vxEquationConstraint::AttachEngineObject(const SCGObject& object)
{
    if (object.Get() == nullptr)
        return false;
    switch (object->GetTypeId()) {
    case GType::LineEquation: {
        const auto* line = dynamic_cast<const SymLineEquation*>(object.Get());
        // The cast is checked before anything is stored, so a mismatch leaves the previous edge
        // and equation in place. The circle and ellipse cases keep the same order.
        if (line == nullptr)
            return false;
        edge_ = object;
        if (form_ == kImplicit) {
            // Style 1 asks for the slope form of the line; every other style gives the general
            // call with false. The choice is baked into equation_ at this moment.
            const bool slope = GetDisplayProperties().GetLineEquationStyle(kMeasureKind) == 1;
            equation_ = vxValue::ConstructExpression(SymExpression(line->symline.GetEquation(slope)), 0);
        } else {
            SymScalar x, y;
            line->symline.GetParametricEquations(Variable(u"t", 0.0), x, y);
            equation_ = VectorValue(x, y);
        }
        break;
    }
    case GType::CircleEquation: {
        const auto* circle = dynamic_cast<const SymCircleEquation*>(object.Get());
        if (circle == nullptr)
            return false;
        edge_ = object;
        if (form_ == kImplicit) {
            equation_ = vxValue::ConstructExpression(SymExpression(circle->equation.Simplify()), 0);
        } else {
            SymScalar x, y;
            circle->symcircle.GetParametricEquations(Variable(u"\u03b8", 0.0), x, y);
            equation_ = VectorValue(x, y);
        }
        break;
    }
    case GType::EllipseEquation: {
        const auto* conic = dynamic_cast<const SymEllipseEquation*>(object.Get());
        if (conic == nullptr)
            return false;
        edge_ = object;
        // A conic has no parametric equations here: kept, but refused.
        if (form_ != kImplicit)
            return false;
        equation_ = vxValue::ConstructExpression(SymExpression(conic->equation.Simplify()), 0);
        break;
    }
    default:
        return false;
    }
    // Reached only when equation_ has been replaced, so BuildDisplayed runs at the next request;
    // the refusing paths above leave the cached display alone.
    updateNeeded_ = true;
    return true;
}

void vxEquationConstraint::GetCurrentResult(vxResult& out) const
{
    // The value is empty until an edge has been attached successfully.
    out = vxResult::ConstructValue(equation_, vxResultComplete);
}

std::u16string vxEquationConstraint::GetEquationText() const
{
    if (const auto* line = dynamic_cast<const SymLineEquation*>(edge_.Get());
        line != nullptr && edge_->GetTypeId() == GType::LineEquation) {
        // The style is read again here, so the text follows a later style change, whereas
        // equation_ keeps the style in force when the edge was attached.
        const bool slope = GetDisplayProperties().GetLineEquationStyle(kMeasureKind) == 1;
        return SymExpression(line->symline.GetEquation(slope)).ToText(15);
    }
    vxResult r;
    GetCurrentResult(r);
    return ValueLinearText(r.GetLatestValue());
}

// ---- measurement ----

vxEquationMeasure::vxEquationMeasure(const ManagerShared& manager, const HandlerShared& handler,
                                     const vxResultSettings& settings, const vxItemWeak& parent, int form,
                                     int valueMode, const vxValue& initial, std::int32_t lineStyleUsed)
    : vxEquation(parent, form), vxItemSymbolicResult(handler, manager, settings, &initial),
      lineStyleUsed_(lineStyleUsed)
{
    valueMode_ = valueMode;
}

bool vxEquationMeasure::GetResultSettings(vxResultSettings& out) const
{
    out = GetSymbolicSettings();
    return true;
}

bool vxEquationMeasure::SetResultSettings(const vxResultSettings& settings)
{
    SetSymbolicSettings(settings);
    // Settings are not part of the test in UpdateDisplayedEquation, so the rebuild has to be
    // requested explicitly.
    updateNeeded_ = true;
    return true;
}

void vxEquationMeasure::GetResultAt(vxResult& out, int index) const
{
    // Only one result exists: zero and negative indices give it, and positive ones give an empty
    // result.
    if (index <= 0)
        GetCurrentResult(out);
    else
        out = vxResult();
}

void vxEquationMeasure::GetCurrentResult(vxResult& out) const { out = EvaluationResult(); }

std::int32_t vxEquationMeasure::GetCurrentLineEquationStyle() const
{
    return GetDisplayProperties().GetLineEquationStyle(GetDisplayKind());
}

bool vxEquationMeasure::NeedsRecompute() const
{
    // In mode 1 the numeric equation is refreshed through UpdateRealEquation, so it never asks for
    // a symbolic recompute.
    if (valueMode_ == 1)
        return false;
    // Only the implicit form is written in a line style; the parametric one
    // never records a style, and comparing it would restart it at every walk.
    return vxItemSymbolicResult::NeedsRecompute() ||
           (form_ == kImplicit && GetCurrentLineEquationStyle() != lineStyleUsed_);
}

void vxEquationMeasure::UpdateRealEquation(vxDoc& doc) { UpdateRealEquation(*doc.GetFigureEngine()); }

void vxEquationMeasure::UpdateRealEquation(FigureEngine& engine)
{
    if (valueMode_ != 1)
        return;
    vxValue value;
    // If measuring fails, the value is not replaced and the last equation remains.
    if (MeasureReal(engine, value))
        ReplaceValue(value);
}

// Asks the engine for the numeric equation of the parent curve in the form wanted, then simplifies
// it. It returns false, with value untouched, when the parent has no engine object or the engine
// gives no equation.
bool vxEquationMeasure::MeasureReal(FigureEngine& engine, vxValue& value)
{
    updateNeeded_ = true;
    const std::int32_t style = GetCurrentLineEquationStyle();
    // Recorded before the measurement, so the style counts as used even if the engine then fails.
    lineStyleUsed_ = style;
    const SCGObject object = GetParentEngineObject();
    if (object.Get() == nullptr)
        return false;
    SymExpression equation;
    if (form_ == kParametric) {
        SymScalar x = SymScalar::ConstructInt(0), y = SymScalar::ConstructInt(0);
        if (!engine.ParametricCurveEquations(object, x, y, false))
            return false;
        equation = VectorValue(x, y).GetExpression(0);
    } else {
        SymScalar s = SymScalar::ConstructInt(0);
        // The last argument separates the two measurements: false here for the numeric equation,
        // true in MeasureExact.
        if (!engine.ImplicitCurveEquation(object, s, style == 1, false))
            return false;
        // The engine's scalar still passes through this morpher, which takes the assumptions
        // setting as 1 or 0; the exact path stores the scalar as it comes.
        const PerformImplicitizationMorpher implicit(GetSymbolicSettings().assumptions ? 1 : 0);
        equation = SymExpression(implicit.Morph(s));
    }
    // Shown simplified, as a saved figure reads it back: the same text when
    // the equation is made, after each solve and after an open.
    if (!equation.IsEmpty()) {
        try {
            // If this throws, the assignment never happens, so equation still holds the
            // unsimplified form for the line after the block.
            equation = equation.GetObject()->SimplifiedExpression();
        } catch (const AlgebraException&) {
            // Too large to simplify: the equation as the engine gives it.
        }
    }
    value = vxValue::ConstructExpression(equation, 0);
    return true;
}

// Returns false only when the parent has no engine object. If the engine finds no equation the
// result is still true with an empty value, so an earlier equation is not kept, unlike in
// MeasureReal.
bool vxEquationMeasure::MeasureExact(FigureEngine& engine, vxValue& value)
{
    const SCGObject object = GetParentEngineObject();
    if (object.Get() == nullptr)
        return false;
    updateNeeded_ = true;
    // Remembered before the update changes what the recompute test reads.
    if (form_ == kImplicit && NeedsRecompute())
        lineStyleUsed_ = GetCurrentLineEquationStyle();
    value = vxValue();
    if (form_ == kParametric) {
        SymScalar x = SymScalar::ConstructInt(0), y = SymScalar::ConstructInt(0);
        if (engine.ParametricCurveEquations(object, x, y, true))
            value = VectorValue(x, y);
    } else {
        SymScalar s = SymScalar::ConstructInt(0);
        if (engine.ImplicitCurveEquation(object, s, lineStyleUsed_ == 1, true))
            value = vxValue::ConstructExpression(SymExpression(s), 0);
    }
    return true;
}

bool vxEquationMeasure::ComputeSymbolicValue(vxDoc& doc, vxValue& value)
{
    FigureEngine* engine = FigureEngineOf(doc);
    // A document without an engine fails here, before either measurement changes updateNeeded_ or
    // the recorded style.
    if (engine == nullptr)
        return false;
    // Real mode shows the numeric equation, from its very first value.
    return valueMode_ == 1 ? MeasureReal(*engine, value) : MeasureExact(*engine, value);
}

bool vxEquationMeasure::UpdateSymbolicEquation(FigureEngine& engine)
{
    // The lambda picks the measurement by mode just as ComputeSymbolicValue does; the two must
    // stay in step.
    const bool updated = UpdateFrom([&](vxValue& value) {
        return valueMode_ == 1 ? MeasureReal(engine, value) : MeasureExact(engine, value);
    });
    // Runs whatever UpdateFrom returned, since a measurement may have set updateNeeded_ without
    // succeeding.
    UpdateDisplayedEquation();
    return updated;
}

vxFunctionEquationMeasure::vxFunctionEquationMeasure(const ManagerShared& manager, const HandlerShared& handler,
                                                     const vxResultSettings& settings, const vxItemWeak& parent,
                                                     int form, int valueMode, const vxValue& initial,
                                                     std::int32_t lineStyleUsed)
    : vxEquationMeasure(manager, handler, settings, parent, form, valueMode, initial, lineStyleUsed)
{
    // Replaces the attachment that the vxEquation constructor, which has already run, picked from
    // the parent's type.
    SetBehavior(std::make_shared<vxFunctionEquationMeasureAttachment>());
}
