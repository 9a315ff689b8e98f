// Constraints and annotations that tie existing objects together:
// incidence, midpoint, perpendicular bisector, perpendicularity and tangency.
// Each checks its items, answers an equivalent item already in the figure
// (shown), and otherwise adds the engine's constraint and its item in one
// constraint addition; a refused constraint records nothing.
#include "document/operations/vxDocOperationSteps.h"
#include "items/vxIncidence.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxPerpendicular.h"

using namespace vxDocSteps;

namespace {

// Curves a tangent is made to through a tangent point: function graphs,
// loci, envelopes and parametric curves.
bool IsCurve(const SCGObject& object)
{
    const int type = object->GetTypeId();
    return type == 18 || type == 19 || (type >= 22 && type <= 26);
}

bool IsCentralConic(const SCGObject& object) { return object->GetTypeId() == GType::CentralConic; }

} // namespace

vxItemWeak vxDoc::AddIncidence(const vxItemWeak& a, const vxItemWeak& b)
{
    const auto items = Lock({a, b});
    if (items.empty())
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject();
    FindEquivalentIncidenceVisitor search(this, oa, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Incidence", [&]() -> vxItemShared {
        const SCGObject edge = AddIncidence(oa, ob);
        return edge.Get() ? std::make_shared<vxIncidence>(edge, GetItemLookup()) : nullptr;
    });
}

vxItemWeak vxDoc::AddMidpointConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& m)
{
    const auto items = Lock({a, b, m});
    if (items.empty())
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject(),
                    om = items[2]->GetEngineObject();
    FindEquivalentMidpointConstraintVisitor search(this, oa, ob, om);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Midpoint Constraint", [&]() -> vxItemShared {
        const SCGObject relation = GetFigureEngine()->AddMidpoint(oa, ob, om);
        return relation.Get() ? std::make_shared<vxMidpointConstraint>(relation, GetItemLookup()) : nullptr;
    });
}

vxItemWeak vxDoc::AddPerpendicularBisectorConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& l)
{
    const auto items = Lock({a, b, l});
    if (items.empty())
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject(),
                    ol = items[2]->GetEngineObject();
    FindEquivalentPerpendicularBisectorConstraintVisitor search(this, oa, ob, ol);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Perpendicular Bisector Constraint", [&]() -> vxItemShared {
        const SCGObject relation = GetFigureEngine()->AddPerpendicularBisector(oa, ob, ol);
        return relation.Get() ? std::make_shared<vxPerpendicularBisectorConstraint>(relation, GetItemLookup())
                              : nullptr;
    });
}

vxItemWeak vxDoc::AddPerpendicularConstraint(const vxItemWeak& a, const vxItemWeak& b)
{
    const auto items = Lock({a, b});
    if (items.empty() || !Selection(a, b, vxSelectionType::IsTwoLines))
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject();
    FindEquivalentPerpendicularVisitor search(this, oa, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Perpendicular Constraint", [&]() -> vxItemShared {
        bool ok = false;
        const SCGObject edge = GetFigureEngine()->AddPerpendicularConstraint(oa, ob, ok);
        return ok && edge.Get() ? std::make_shared<vxPerpendicularConstraint>(edge, a, b) : nullptr;
    });
}

vxItemWeak vxDoc::AddPerpendicularAnnotation(const vxItemWeak& a, const vxItemWeak& b)
{
    const auto items = Lock({a, b});
    if (items.empty() || !Selection(a, b, vxSelectionType::IsTwoLines))
        return vxItemWeak();
    FindEquivalentPerpendicularVisitor search(this, items[0]->GetEngineObject(), items[1]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Perpendicular Annotation",
                   [&] { return std::make_shared<vxPerpendicularAnnotation>(a, b); });
}

vxItemWeak vxDoc::AddTangency(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& point)
{
    const auto items = Lock({a, b});
    if (items.empty() || !Selection(a, b, vxSelectionType::CanAddTangency))
        return vxItemWeak();
    const SCGObject oa = items[0]->GetEngineObject(), ob = items[1]->GetEngineObject();
    FindEquivalentTangencyVisitor search(this, oa, ob);
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Tangency", [&]() -> vxItemShared {
        vxItemWeak tangentPoint = point;
        SCGObject edge;
        const bool curveFirst = IsCurve(oa);
        if (curveFirst || IsCurve(ob)) {
            // A curve touches its tangent at a point of its own: a new one at
            // the curve item's place when none was given, put on the curve
            // (the engine takes the tangent at the point's place on the curve;
            // a free point would leave the line touching elsewhere).
            const vxItemShared& curve = curveFirst ? items[0] : items[1];
            vxItemWeak made;
            if (tangentPoint.expired()) {
                made = AddPointAtPosition(curve->anchor, 0);
                if (made.expired() || AddIncidence(made, curve).expired()) {
                    RemoveMadeObject(*this, made);
                    return nullptr;
                }
                tangentPoint = made;
            }
            const vxItemShared p = tangentPoint.lock();
            if (p)
                edge = GetFigureEngine()->AddCurveTangent(curve->GetEngineObject(), p->GetEngineObject(),
                                                          curveFirst ? ob : oa);
            if (edge.Get() == nullptr) {
                RemoveMadeObject(*this, made);
                return nullptr;
            }
        } else {
            // A central conic is always the engine's second object.
            edge = IsCentralConic(oa) ? AddTangency(ob, oa) : AddTangency(oa, ob);
        }
        return edge.Get() ? std::make_shared<vxTangency>(edge, tangentPoint, GetItemLookup()) : nullptr;
    });
}
