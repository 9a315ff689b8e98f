// Small services the interaction modes share: an edited formula applied to
// an annotation or expression, the unresolved-constraint test, the degree
// range of a variable typed as an angle, and moving a pointer position onto
// objects.
#include <cmath>

#include <wx/intl.h>

#include "operations/vxExpressionUtilities.h"
#include "document/vxDoc.h"
#include "engine/graph/ConicVertices.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_region.h"
#include "items/vxValueItem.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/layout/MUIObject.h"

namespace {

// Gives every occurrence of the named variable in a tree the range: the
// engine keeps the nodes of the value it is given, not those of a copy.
class SetVariableRangeFunctional : public SymScalarFunctional {
public:
    SetVariableRangeFunctional(std::u16string name, SCReal low, SCReal high)
        : name_(std::move(name)), low_(low), high_(high)
    {
    }
    void Visit(SymScalar& h) override
    {
        if (h.IsNull())
            return;
        Apply(h);
        (*h).ApplyFunctionalToOperands(*this);
    }
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() == NodeType::Variable && h.ToLinearText() == name_)
            h.SetVariableRange(low_, high_);
    }

private:
    std::u16string name_;
    SCReal low_, high_;
};

} // namespace

// Hands the formula to the kinds that show one; the congruence, parallel and
// perpendicular annotations show none and keep theirs.
class vxDoc::SetItemAnnotationVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    SetItemAnnotationVisitor(vxDoc* doc, bool flag, const MUIObjectHandle& content)
        : doc(doc), flag(flag), content(content)
    {
    }
#define PL_TAKES_FORMULA(kind) \
    void Visit(vx##kind&, const vxItemWeak& self) override { Take(self); }
    PL_TAKES_FORMULA(AngleAnnotation)
    PL_TAKES_FORMULA(ArcDistanceAnnotation)
    PL_TAKES_FORMULA(CircleRadiusAnnotation)
    PL_TAKES_FORMULA(DistanceAnnotation)
    PL_TAKES_FORMULA(CoordinateAnnotation)
    PL_TAKES_FORMULA(VectorCoefficientAnnotation)
    PL_TAKES_FORMULA(DirectionAnnotation)
    PL_TAKES_FORMULA(Expression)
    PL_TAKES_FORMULA(ExpressionAnnotation)
#undef PL_TAKES_FORMULA

    vxDoc* doc;
    bool flag;
    bool changed = false;
    MUIObjectHandle content;

private:
    void Take(const vxItemWeak& self)
    {
        if (auto* annotation = dynamic_cast<vxAnnotation*>(self.lock().get())) {
            annotation->SetAnnotationObject(content);
            changed = true;
        }
    }
};

bool vxDoc::SetItemAnnotation(const vxItemWeak& item, const MUIObjectHandle& content, bool flag)
{
    const vxItemShared locked = item.lock();
    // An empty formula (the user cleared the editor) is no edit.
    if (content.IsNull() || content->ToLinearText().empty() || !locked)
        return false;
    // Its own step: an edit left unrecorded would be lost by the next undo.
    vxDocUndo undo(this, _("Edit Annotation Value"));
    SetItemAnnotationVisitor visitor(this, flag, content);
    locked->Accept(visitor, locked);
    if (visitor.changed) {
        Modify(true);
        undo.Commit();
    }
    return visitor.changed;
}

bool vxDoc::IsUnresolvedConstraint(const vxItemWeak& item) const
{
    const vxItemShared locked = item.lock();
    if (!locked || locked->GetConstraintClass() == 0)
        return false;
    const SCGObject object = locked->GetEngineObject();
    return object.Get() != nullptr && !object->Has(PlanFlag::planned);
}

void vxDoc::SetDegreeVariableRange(const SymScalar& value)
{
    if (GetDefaultAngleMode() != 1 || value.IsNull())
        return;
    SymScalar degrees = SymRadiansToDegrees(value);
    degrees = degrees.Expand();
    const bool variable = degrees.GetTypeId() == NodeType::Variable;
    if (variable) {
        SetVariableRangeFunctional ranged(degrees.ToLinearText(), SCReal(0.0), SCReal(360.0));
        SymScalar inValue = value;
        ranged.Visit(inValue);
    }
    variables_.Refresh();
    // A variable the container holds already keeps its own range otherwise;
    // one the engine takes later reads the range from the variable.
    if (variable) {
        vxVariable known;
        if (variables_.LookupVariable(degrees.ToLinearText(), known)) {
            vxVariable& entry = variables_.FindOrInsert(degrees.ToLinearText());
            entry.minimum = SCReal(0.0);
            entry.maximum = SCReal(360.0);
        }
    }
}

s_point vxDoc::SnapPosition(const s_point& position, const s_region& region, int mode, const SCGObject& a,
                            const SCGObject& b) const
{
    s_point result = position;
    const s_vector p(position.x, position.y);
    if ((mode == 1 || mode == 3 || mode == 5) && a.Get() != nullptr) {
        if (a->GetTypeId() == GType::Point)
            return a->as_point();
        SCReal t(0.0);
        s_point on;
        if (CurveProjectPoint(a.Get(), p, &t, &on) && std::isfinite(on.x.value) && std::isfinite(on.y.value))
            result = on;
    } else if (mode == 4 && a.Get() != nullptr && b.Get() != nullptr && a->IsLineLike() && b->IsLineLike()) {
        const s_line la = a->as_line(), lb = b->as_line();
        // Parallel lines (coinciding ones too) have no one meeting point.
        const double na = std::hypot(la.normal.x.value, la.normal.y.value);
        const double nb = std::hypot(lb.normal.x.value, lb.normal.y.value);
        const double cross = la.normal.x.value * lb.normal.y.value - la.normal.y.value * lb.normal.x.value;
        if (!(na > 0 && nb > 0) || !(std::fabs(cross) > 1e-9 * na * nb))
            return result;
        int status = 1;
        const s_point meet = IntersectLines(la, lb, &status, p);
        if (status == 0 && std::isfinite(meet.x.value) && std::isfinite(meet.y.value) &&
            region.Contains(s_vector(meet.x, meet.y)))
            result = meet;
    }
    return result;
}
