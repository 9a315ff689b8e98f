// Constraints between objects that the document's managers keep in classes
// (congruent segments): the operation only opens the step, asks the manager
// and commits what it made or extended.
#include <initializer_list>
#include <utility>

#include <wx/intl.h>

#include "document/operations/vxDocConstraintAddition.h"
#include "document/operations/vxMultiConstraintManager.h"

namespace {

vxCongruenceConstraintManager* CongruenceManager(vxDoc& doc)
{
    for (const auto& manager : doc.GetItemManagers())
        if (auto* congruence = dynamic_cast<vxCongruenceConstraintManager*>(manager.get()))
            return congruence;
    return nullptr;
}

// The pairs made congruent in one step; the result is the first pair's class
// when it has one, else the next pair's.
vxItemWeak MakeCongruentPairs(vxDoc& doc, std::initializer_list<std::pair<vxItemWeak, vxItemWeak>> pairs, bool flag)
{
    vxDocConstraintAddition addition(&doc, "Add Congruence Constraint");
    vxCongruenceConstraintManager* manager = CongruenceManager(doc);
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
    return MakeCongruentPairs(*this, {{a, b}}, managerFlag);
}

vxItemWeak vxDoc::AddCongruenceConstraints(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c,
                                           bool managerFlag)
{
    return MakeCongruentPairs(*this, {{a, b}, {b, c}}, managerFlag);
}
