// Constraints between objects that the document's managers keep in classes
// (congruent segments, parallel lines): the operation only opens the step, asks the manager
// and commits what it made or extended. And the counts of n-gons and curve
// approximations.
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include <wx/intl.h>

#include "operations/vxDocConstraintAddition.h"
#include "operations/vxDocOperationSteps.h"
#include "operations/vxItemManagers.h"
#include "items/vxPolygon.h"

namespace {

template <class Manager>
Manager* ManagerOf(vxDoc& doc)
{
    for (const auto& manager : doc.GetItemManagers())
        if (auto* found = dynamic_cast<Manager*>(manager.get()))
            return found;
    return nullptr;
}

// The pairs put in one class in one step; the result is the first pair's
// class when it has one, else the next pair's.
template <class Manager>
vxItemWeak MakeClassPairs(vxDoc& doc, const wxString& label,
                          std::initializer_list<std::pair<vxItemWeak, vxItemWeak>> pairs, bool flag)
{
    vxDocConstraintAddition addition(&doc, label);
    Manager* manager = ManagerOf<Manager>(doc);
    if (manager == nullptr)
        return vxItemWeak();
    vxItemWeak result;
    for (const auto& [a, b] : pairs) {
        const vxItemWeak made = manager->MakeCongruent(doc, a, b, flag);
        if (result.expired())
            result = made;
    }
    if (result.expired())
        return vxItemWeak();
    doc.Modify(true);
    addition.CommitAddedItem(result);
    return result;
}

} // namespace

vxItemWeak vxDoc::AddCongruenceConstraint(const vxItemWeak& a, const vxItemWeak& b, bool managerFlag)
{
    return MakeClassPairs<vxCongruenceConstraintManager>(*this, "Add Congruence Constraint", {{a, b}}, managerFlag);
}

vxItemWeak vxDoc::AddCongruenceConstraints(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c,
                                           bool managerFlag)
{
    return MakeClassPairs<vxCongruenceConstraintManager>(*this, "Add Congruence Constraint", {{a, b}, {b, c}},
                                                         managerFlag);
}

vxItemWeak vxDoc::AddParallelConstraint(const vxItemWeak& a, const vxItemWeak& b, bool managerFlag)
{
    return MakeClassPairs<vxParallelConstraintManager>(*this, "Add Parallel Constraint", {{a, b}}, managerFlag);
}

vxItemWeak vxDoc::AddParallelConstraints(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c,
                                         bool managerFlag)
{
    return MakeClassPairs<vxParallelConstraintManager>(*this, "Add Parallel Constraint", {{a, b}, {b, c}},
                                                       managerFlag);
}

// ---- counts of n-gons and curve approximations ----

namespace {

// The count the engine object keeps takes the value in place: its edge
// stays, so a refused value never leaves the object without a count. A
// value that is no finite scalar changes nothing; one beyond the engine's
// largest count is taken as that count.
bool SetCount(vxDoc& doc, const wxString& label, const vxItemWeak& item, const vxValue& value, bool refresh,
              bool hold)
{
    vxDocUndo undo(&doc, wxGetTranslation(label));
    const vxItemShared shared = item.lock();
    auto* counted = dynamic_cast<vxPolyLineCollection*>(shared.get());
    if (counted == nullptr || doc.GetItemShared(shared.get()) == nullptr)
        return false;
    bool changed = false;
    const SCGObject object = shared->GetEngineObject();
    const SymExpression e = value.GetExpression(0);
    if (object.Get() != nullptr && e.GetKind() == SymExpressionKind::Scalar) {
        SymScalar count = e.AsSymScalar();
        const SCReal number = count.GetValue();
        if (number.kind == SCReal::Finite && std::isfinite(number.value)) {
            if (number.value > FigureEngine::kMaxCount)
                count = SymScalar::ConstructInt(FigureEngine::kMaxCount);
            std::optional<vxDocResolveConstraints> deferred;
            if (hold)
                deferred.emplace(&doc);
            const SymScalar current = counted->GetCount();
            changed = current.IsNull() || current.GetValue().value != count.GetValue().value ||
                      current.ToLinearText(15) != count.ToLinearText(15);
            if (changed) {
                FigureEngine& engine = *doc.GetFigureEngine();
                bool ok = false;
                engine.AddCountConstraint(object, count, ok);
                changed = ok;
                if (ok) {
                    engine.ResolveConstraints(false);
                    doc.MarkSymbolicUpdatePending();
                }
            }
        }
    }
    return vxDocSteps::FinishValueStep(doc, undo, refresh, changed);
}

} // namespace

bool vxDoc::SetCurveApproximationValue(const vxItemWeak& item, const vxValue& value, bool refresh)
{
    if (!std::dynamic_pointer_cast<vxCurveApproximation>(item.lock()))
        return false;
    return SetCount(*this, "Set Curve Approximation Value", item, value, refresh, true);
}

bool vxDoc::SetNgonValue(const vxItemWeak& item, const vxValue& value, bool refresh)
{
    if (!std::dynamic_pointer_cast<vxNgon>(item.lock()))
        return false;
    return SetCount(*this, "Set N-gon Value", item, value, refresh, true);
}
