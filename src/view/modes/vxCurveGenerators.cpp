/*
 * Takes the parameters of a new curve from a modal dialog and passes them to the document, which
 * makes the item. A generator that stops early, on an unsuitable selection, an unavailable or
 * cancelled dialog or an unreadable entry, returns without assigning the result, so the caller's
 * weak reference keeps its value. The equation constraint asks no dialog: it reads the expressions
 * back from the finished graph, so the function has to exist first.
 */
#include "view/modes/vxCurveGenerators.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxSelectionType.h"
#include "document/vxValue.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxFunction.h"
#include "symbolic/nodes/SymExpression.h"
#include "view/modes/vxDomainDialogs.h"

namespace {

// The independent variable of a new graph: X for y = f(X), T otherwise.
SymScalar IndependentVariable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(1.0)); }

}  // namespace

void vxDrawView::LocusGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // The selection is tested before any dialog shows.
    vxItemWeak traced;
    // The order of the tests matters: the selected item is fetched only once the selection's type
    // has passed.
    if (!vxSelectionType::CanAddLocus(doc.GetSelectionType()) || !doc.GetSelectedItem(traced) || traced.expired())
        return;
    const std::unique_ptr<vxLocusDialog> dialog = vxLocusDialog::Create(&doc);
    SymScalar variable = SymScalar::ConstructInt(0);
    SCReal start{0.0}, end{0.0};
    // A null variable is refused even after OK, since the locus needs a parameter to run over.
    if (dialog == nullptr || !dialog->Run(variable, start, end) || variable.IsNull())
        return;
    result = doc.AddLocus(traced, variable, start, end, true);
    if (result.expired())
        return;
    // Drawn with its parametric form at once, before any symbolic result.
    doc.UpdateNumericResults();
    doc.UpdateLocusParametricForms();
}

wxString vxDrawView::LocusGenerator::GetLabel() const { return wxGetTranslation("Add Locus"); }

void vxDrawView::EnvelopeGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    if (!vxSelectionType::CanAddEnvelope(doc.GetSelectionType()))
        return;
    const std::unique_ptr<vxEnvelopeDialog> dialog = vxEnvelopeDialog::Create(&doc);
    SymScalar variable = SymScalar::ConstructInt(0);
    SCReal start{0.0}, end{0.0}, steps{0.0};
    if (dialog == nullptr || !dialog->Run(variable, start, end, steps) || variable.IsNull())
        return;
    // The document traces the selection itself.
    result = doc.AddTraceOfSelection(variable, start, end, steps, true);
}

wxString vxDrawView::EnvelopeGenerator::GetLabel() const { return wxGetTranslation("Add Trace"); }

void vxDrawView::FunctionGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    const std::unique_ptr<vxFunctionDialog> dialog = vxFunctionDialog::Create(&doc);
    int kind = 0;
    SymScalar f = SymScalar::ConstructInt(0), g = SymScalar::ConstructInt(0);
    SCReal start{0.0}, end{0.0};
    if (dialog == nullptr || !dialog->Run(kind, f, g, start, end))
        return;
    // An expression the dialog could not read makes no graph.
    if (f.IsNull() || (kind == 2 && g.IsNull()))
        return;
    vxDoc::FunctionRecord record;
    record.start = start;
    record.end = end;
    record.kind = kind;
    // The record holds two components and the variable they depend on. Cartesian f = X^2 gives (X,
    // X^2, X) and polar f = 2*T gives (T, 2*T, T), the variable itself filling the first
    // component; parametric f = T, g = T^3 gives (T, T^3, T).
    switch (kind) {
    case 0:
    case 1: {
        // y = f(X), or r = f(T).
        const SymScalar v = IndependentVariable(kind == 0 ? u"X" : u"T");
        record.first = v;
        record.second = f;
        record.third = v;
        break;
    }
    case 2:
        record.first = f;
        record.second = g;
        record.third = IndependentVariable(u"T");
        break;
    default:
        return;
    }
    result = doc.AddFunction(record);
    // Assigned even when the document gave nothing, so made can be expired here; the earlier
    // returns leave it as it was.
    made = result;
}

wxString vxDrawView::FunctionGenerator::GetLabel() const { return wxGetTranslation("Add Function"); }

void vxDrawView::FunctionEquationConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    const auto graph = std::dynamic_pointer_cast<vxFunction>(function.lock());
    if (!graph)
        return;
    SymScalar x, y;
    if (!graph->GetXExpression(x) || !graph->GetYExpression(y))
        return;
    const int kind = graph->GetFunctionKind();
    // For a polar graph the radius overwrites the y just read. x has to be readable for every
    // kind, although only the parametric vector uses it.
    if (kind == 1 && !graph->GetPolarRadiusExpression(y))
        return;
    const SymExpression expression = kind == 2 ? SymExpression(SymVector(x, y)) : SymExpression(y);
    vxValue value = vxValue::ConstructExpression(expression, 0);
    result = doc.AddFunctionEquationConstraint(function, value, kind);
}

wxString vxDrawView::FunctionEquationConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Function Equation Constraint");
}
