// Adding expressions, expression annotations, function graphs and curve
// approximations read from a figure, and dragging one line: each one undo
// step under its label (or part of the step of the operation it runs in).
#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "operations/vxDocItemMakers.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Vertices.h"
#include "items/vxFunction.h"
#include "items/vxPolygon.h"

namespace {

bool Finite(const SCReal& x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

// Domain ends that agree as numbers: the graph then has no domain. Ends
// that are not finite agree when they are the same kind of infinity.
bool SameEnds(const SCReal& a, const SCReal& b)
{
    if (!Finite(a) || !Finite(b))
        return a.kind == b.kind && !Finite(a) && !Finite(b);
    return std::fabs(a.value - b.value) <= 1e-12 * std::max({1.0, std::fabs(a.value), std::fabs(b.value)});
}

// The made item joins the figure and the step commits; empty when none was
// made.
vxItemWeak AddAndCommit(vxDoc& doc, vxDocUndo& undo, const vxItemShared& item)
{
    if (!item)
        return vxItemWeak();
    doc.AddItem(item);
    doc.Modify(true);
    undo.Commit();
    return item;
}

} // namespace

vxDocItemMakers& vxDocItemMakers::Get()
{
    static vxDocItemMakers makers;
    return makers;
}

vxItemWeak vxDoc::AddExpression(const s_point& position, const MUIObjectHandle& text, int type, const vxValue* value,
                                const vxResultSettings* settings, const SymExpression* expression, int angleMode)
{
    const auto& make = vxDocItemMakers::Get().expression;
    if (!GetItemSet() || !make)
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Expression"));
    vxDocResolveConstraints hold(this);
    vxDocExpressionArgs args{position, text, type, value,
                             settings != nullptr ? *settings : vxResultSettings::ConstructDefault(), expression,
                             angleMode};
    const vxItemShared made = make(*this, args);
    // Typed with a function the user defined: computed with that definition.
    if (auto* result = dynamic_cast<vxItemSymbolicResult*>(made.get()))
        result->BindDefinedFunctions(functions_.DefinedFunctions(), false);
    return AddAndCommit(*this, undo, made);
}

vxItemWeak vxDoc::AddAnnotationExpression(const s_point& position, const MUIObjectHandle& text)
{
    const auto& make = vxDocItemMakers::Get().annotationExpression;
    if (!GetItemSet() || !make)
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Annotation Expression"));
    vxDocResolveConstraints hold(this);
    return AddAndCommit(*this, undo, make(*this, position, text));
}

vxItemWeak vxDoc::AddFunction(FunctionRecord& record)
{
    if (!GetItemSet() || record.kind < 0 || record.kind > 2)
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Function"));
    vxDocResolveConstraints hold(this);
    FigureEngine& engine = *GetFigureEngine();
    // A graph's x (a polar graph's or a curve's t) is its own coordinate,
    // never a variable of the figure.
    const SymScalar& own = record.kind == 2 ? record.third : record.first;
    record.second = FigureEngine::InCurveCoordinate(record.second, own);
    if (record.kind == 2)
        record.first = FigureEngine::InCurveCoordinate(record.first, own);
    // The expressions share the figure's variables of the same names.
    for (SymScalar* part : {&record.third, &record.second, &record.first})
        if (!part->IsNull())
            engine.variableEngine.ConsolidateExpression(*part);
    SCGObject curve;
    vxItemShared item;
    switch (record.kind) {
    case 0:
        curve = SameEnds(record.start, record.end)
                    ? engine.AddFunction(record.second, record.first)
                    : engine.AddFunctionWithRange(record.second, record.first, record.start, record.end);
        if (curve.Get() != nullptr)
            item = std::make_shared<vxCartesianFunction>(curve, record.start, record.end);
        break;
    case 1:
        curve = engine.AddPolarFunction(record.second, record.first, record.start, record.end,
                                        GetDefaultAngleMode() == 1);
        if (curve.Get() != nullptr)
            item = std::make_shared<vxPolarFunction>(curve, record.start, record.end);
        break;
    default:
        curve = engine.AddParametricCurve(record.first, record.second, record.third, record.start, record.end);
        if (curve.Get() != nullptr)
            item = std::make_shared<vxParametricCurve>(curve, record.start, record.end);
        break;
    }
    record.result = AddAndCommit(*this, undo, item);
    return record.result;
}

vxItemWeak vxDoc::AddCurveApproximationItem(const SCGObject& curve, const SymScalar& count,
                                            const vxItemWeakList& points,
                                            const FigureEngine::CurveApproximationState& state)
{
    if (curve.Get() == nullptr || !GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, _("Add Curve Approximation"));
    vxDocResolveConstraints hold(this);
    FigureEngine& engine = *GetFigureEngine();
    bool ok = false;
    const SCGObject approximation = engine.AddCurveApproximationFrom(curve, count, state, ok);
    if (approximation.Get() == nullptr || !ok)
        return vxItemWeak();
    bool counted = false;
    const SCGObject countEdge = engine.AddCountConstraint(approximation, count, counted);
    // Each stored point at its place in the list, which is its index: an
    // entry without an engine object is a vertex the approximation lacks,
    // and the points after it keep their indices (as the file was written).
    // An open approximation ends at its last entry (-1).
    vxItemWeakList tied;
    std::vector<int> places;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (GetWeakItemEngineObject(points[i]).Get() != nullptr) {
            tied.push_back(points[i]);
            places.push_back(static_cast<int>(i));
        }
    const int last = static_cast<int>(points.size()) - 1;
    const bool open = !state.closed && !places.empty() && places.back() == last;
    const auto item = std::make_shared<vxCurveApproximation>(
        approximation, countEdge, count, FindItemForObject(curve, false), SCReal(0.0), SCReal(1.0),
        tied.empty() ? vxItemWeak() : tied.front(), open ? tied.back() : vxItemWeak());
    AddItem(item);
    for (std::size_t index = 0; index < tied.size(); ++index) {
        const bool end = open && index + 1 == tied.size();
        engine.AddCurveApproximationPoint(GetWeakItemEngineObject(tied[index]), approximation,
                                          end ? -1 : places[index]);
    }
    item->Vertices() = tied;
    // The chords the engine made between neighbouring points are read as
    // segments of their own: they belong to the approximation again, in the
    // order it made them, so that its selection marks them as before.
    const auto chord = [&](const vxItemWeak& a, const vxItemWeak& b) {
        const SCGObject p = GetWeakItemEngineObject(a), q = GetWeakItemEngineObject(b);
        if (gobject* segment = p.Get() != q.Get() ? FindSegmentJoining(p.Get(), q.Get()) : nullptr)
            if (const vxItemWeak side = FindItemForObject(SCGObject(segment), false); !side.expired())
                item->Sides().push_back(side);
    };
    // The closing chord (to the end point, or back to point 0) is missing
    // where the approximation has it removed.
    for (std::size_t index = 1; index < tied.size(); ++index)
        if (!(open && index + 1 == tied.size() && state.closingRemoved))
            chord(tied[index - 1], tied[index]);
    if (state.closed && !state.closingRemoved && tied.size() > 2)
        chord(tied.back(), tied.front());
    item->CreateLabelBehavior(item);
    Modify(true);
    undo.Commit();
    return item;
}

bool vxDoc::DragLine(const vxItemWeak& line, const s_line& target, SCReal first, SCReal second)
{
    const vxItemShared item = line.lock();
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    if (object.Get() == nullptr)
        return false;
    vxDocUndo undo(this, _("Drag Selection"));
    FigureEngine& engine = *GetFigureEngine();
    auto* engineLine = dynamic_cast<gline*>(object.Get());
    const s_point kept = engineLine != nullptr ? engineLine->reference_point : s_point();
    const bool accepted = engine.SetLineParameters(object, first, second, target);
    if (accepted) {
        UpdateNumericResults();
        if (engineLine != nullptr)
            engineLine->reference_point = kept;
    }
    Modify(true);
    UpdateAllViews();
    undo.Commit();
    return accepted;
}
