// The construction and mechanics commands the drawing view runs itself: the
// transformation tools, the area under an arc, the spring, damper and
// actuator elements, and the enabling rules of the mechanics commands.
#include "view/core/vxDrawView.h"

#include <memory>

#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxItemHandles.h"
#include "document/vxSelectionType.h"
#include "engine/facade/FacadeChecks.h"
#include "items/vxArc.h"
#include "items/vxFunction.h"
#include "items/vxPoint.h"
#include "items/vxSpringDamperActuator.h"
#include "view/core/vxCanvas.h"
#include "drawing/images/vxImageDialogs.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxTransformModes.h"

namespace {

// Runs drawing commands that act on the current selection and supplies the rules that enable them.
// The transformation handlers build a mode from the selection and push it onto the view's mode
// stack. The area and spring commands test the selection, gather the engine objects or arc ends
// they need, and then add items through the document. Their enabling handlers use the same tests
// as the commands, so a menu entry and its action agree on what may be selected. Shared state
// lives in the document and the mode stack; the helpers here keep none.
bool IsPointObject(const SCGObject& o) { return o.Get() != nullptr && o->GetTypeId() == GType::Point; }
bool IsStraight(const SCGObject& o) { return o.Get() != nullptr && IsStraightObject(o.Get()); }

using SelectionRule = bool (*)(vxSelectionType);

// Used both by the command and by its four enabling handlers, so a change here moves them
// together. A mixed pair, one point and one line, satisfies neither test.
bool SpringDamperRule(vxSelectionType type)
{
    return vxSelectionType::IsTwoPoints(type) || vxSelectionType::IsTwoLines(type);
}

void EnableBySelection(vxDoc* doc, wxUpdateUIEvent& event, SelectionRule rule)
{
    // The null test must stay on the left: with no document the command is disabled and the rule
    // is never called.
    event.Enable(doc != nullptr && rule(doc->GetSelectionType()));
}

// The numeric values an element starts with, whatever the dialog gave its
// quantities: the spring at the pair's present distance.
void SetStartingValues(vxSpringDamperActuatorParameters& record, const SCGObject& p, const SCGObject& q, bool points)
{
    // The caller must have checked the pair first: `points` says whether p and q are read as
    // points or as lines, and neither is tested for null here. A part whose getter returns false
    // is left as it is.
    SymScalar constant, length, coefficient, force, distance, velocity;
    if (record.GetSpring(constant, length)) {
        // Two points at (0, 0) and (3, 4) start the spring with length 5 and constant 1. Two lines
        // use the distance between them instead.
        const SCReal apart = points ? PointDistance(p->as_point(), q->as_point())
                                    : ParallelLinesDistance(GetVertexLine(p), GetVertexLine(q));
        length.SetNumericValue(apart);
        constant.SetNumericValue(SCReal(1.0));
        record.SetSpring(constant, length, true);
    }
    if (record.GetDamper(coefficient)) {
        coefficient.SetNumericValue(SCReal(1.0));
        record.SetDamper(coefficient, true);
    }
    if (record.GetActuator(force, distance, velocity)) {
        // The loop goes through pointers so that it changes the three locals themselves, which
        // SetActuator then hands back to the record.
        for (SymScalar* s : {&force, &distance, &velocity})
            s->SetNumericValue(SCReal(1.0));
        record.SetActuator(force, distance, velocity, true);
    }
}

}  // namespace

// ---- transformation tools ----

namespace {

// Mode must be constructible from a view pointer and convertible to ModeShared.
template <class Mode>
void StartTransformation(vxDrawView& view)
{
    // Made while the selection is still there: the mode takes its items.
    const vxDrawView::ModeShared mode = std::make_shared<Mode>(&view);
    // This also tells the active mode that the selection was cleared. Done before the push, the
    // message goes to the mode being covered and not to the new one.
    view.ClearSelection();
    // PushMode, unlike SetMode, keeps the earlier mode on the stack, so popping this one activates
    // it again.
    view.PushMode(mode);
}

}  // namespace

void vxDrawView::OnConstructDilation(wxCommandEvent&) { StartTransformation<DilationMode>(*this); }
void vxDrawView::OnConstructReflection(wxCommandEvent&) { StartTransformation<ReflectionMode>(*this); }
void vxDrawView::OnConstructRotation(wxCommandEvent&) { StartTransformation<RotationMode>(*this); }
void vxDrawView::OnConstructTranslation(wxCommandEvent&) { StartTransformation<TranslationMode>(*this); }

// ---- area under an arc ----

void vxDrawView::OnConstructAreaUnderArc(wxCommandEvent&)
{
    // Opened before the first item is added, and committed only when the construction returns
    // true.
    vxDocUndo undo(GetDoc(), wxGetTranslation("Construct Area Under Arc"));
    if (ConstructAreaUnderArc(false))
        undo.Commit();
}

// The test-only call returns before anything is added, which matters because the toolkit asks for
// this state again and again.
void vxDrawView::OnUpdateConstructAreaUnderArc(wxUpdateUIEvent& event) { event.Enable(ConstructAreaUnderArc(true)); }

bool vxDrawView::ConstructAreaUnderArc(bool testOnly)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return false;
    // The shared pointers are kept in locals because `arc` and `graph` are raw pointers into the
    // same objects. A missing selection needs no test of its own: each cast of null gives null,
    // and the chain ends at the graph test.
    const vxItemShared selected = doc->GetSingleSelection().lock();
    const auto* arc = dynamic_cast<const vxArc*>(selected.get());
    const vxItemShared curve = arc != nullptr ? arc->GetCurve().lock() : vxItemShared();
    const auto* graph = dynamic_cast<const vxCartesianFunction*>(curve.get());
    // The image of a graph under a transformation is no graph over the x axis.
    if (graph == nullptr || graph->IsTransform())
        return false;
    if (testOnly)
        return true;
    const vxItemShared ends[2] = {arc->GetPoint1().lock(), arc->GetPoint2().lock()};
    if (dynamic_cast<vxPoint*>(ends[0].get()) == nullptr || dynamic_cast<vxPoint*>(ends[1].get()) == nullptr)
        return true;
    const vxItemWeak axis = doc->AddXAxis();
    vxItemWeak feet[2], sides[3];
    // Each pass drops one side from an arc end to the axis. Ends at (1, 2) and (3, 5) get feet at
    // (1, 0) and (3, 0).
    for (int i = 0; i < 2; ++i) {
        // Straight below the end: a foot placed anywhere else is pulled under
        // the end by the perpendicular, and the solve moves the arc's end
        // instead of the new point.
        s_point at = ends[i]->GetEngineObject()->as_point();
        at.y = SCReal(0.0);
        feet[i] = doc->AddPointAtPosition(at, SCReal(0.0));
        // Incidence holds the foot on the axis and the perpendicular holds the side upright, so
        // together they keep the foot under its end when the figure changes.
        doc->AddIncidence(feet[i], axis);
        sides[i] = doc->AddLineSegment(ends[i], feet[i]);
        doc->AddPerpendicularConstraint(sides[i], axis);
    }
    // The base joins the two feet and closes the outline of arc, side, base and side.
    sides[2] = doc->AddLineSegment(feet[0], feet[1]);
    doc->ClearSelection();
    // AddPolygonFromSelection takes its boundary from the selection, so exactly the four pieces
    // must be selected, with the earlier selection cleared first.
    doc->SetItemsSelected({selected, sides[0], sides[1], sides[2]}, true, false);
    doc->SelectionChanged();
    const vxItemShared polygon = doc->AddPolygonFromSelection({}).lock();
    doc->ClearSelection();
    // If no polygon came back, the selection simply stays empty, as it was cleared just above.
    if (polygon && doc->GetItemSet() != nullptr) {
        doc->GetItemSet()->Arrange({polygon}, 2);
        doc->SetItemsSelected({polygon}, true, false);
    }
    doc->SelectionChanged();
    return true;
}

// ---- spring, damper and actuator ----

void vxDrawView::OnAddSpringDamperActuator(wxCommandEvent& event)
{
    vxDoc* doc = GetDoc();
    vxItemWeak a, b;
    // The command repeats the selection test itself. GetSelectedPair comes last because it fills a
    // and b, which are used only once all three tests pass.
    if (doc == nullptr || !SpringDamperRule(doc->GetSelectionType()) || !doc->GetSelectedPair(a, b))
        return;
    const vxItemShared first = a.lock(), second = b.lock();
    // An item that is gone gives an empty engine object, which fails both kind tests below and
    // ends the command.
    const SCGObject p = first ? first->GetEngineObject() : SCGObject();
    const SCGObject q = second ? second->GetEngineObject() : SCGObject();
    // Both must be points or both straight. For a point and a segment `points` is false and
    // IsStraight fails on the point, so nothing is added.
    const bool points = IsPointObject(p) && IsPointObject(q);
    if (!points && !(IsStraight(p) && IsStraight(q)))
        return;
    const int id = event.GetId();
    // One handler serves four commands, and the id picks the parts. MECHANICS_SPRING prepares the
    // spring alone, while the combined command prepares all three.
    const bool all = id == XRCID("MECHANICS_SPRING_DAMPER_ACTUATOR");
    vxSpringDamperActuatorParameters record;
    FigureEngine* engine = doc->GetFigureEngine();
    if (all || id == XRCID("MECHANICS_SPRING"))
        record.InitSpring(engine, true);
    if (all || id == XRCID("MECHANICS_DAMPER"))
        record.InitDamper(engine, true);
    if (all || id == XRCID("MECHANICS_ACTUATOR"))
        record.InitActuator(engine, true);
    // The dialogs layer installs the dialog; without it nothing is made.
    const auto& run = GetImageDialogs().runSpringDamperActuator;
    // The dialog's answer goes into a separate record, and a false return leaves before the
    // document is touched.
    vxSpringDamperActuatorParameters entered;
    if (!run || !run(record, wxGetTranslation("Spring-Damper-Actuator Parameters"), entered))
        return;
    record = entered;
    // Must follow the assignment above, which would otherwise overwrite these numbers with the
    // ones from the dialog.
    SetStartingValues(record, p, q, points);
    doc->AddSpringDamperActuator(a, b, record);
    // False asks the toolkit not to erase the background before repainting.
    if (vxCanvas* drawing = GetCanvas())
        drawing->Refresh(false);
}

// ---- enabling of the mechanics commands ----

void vxDrawView::OnUpdateMechanicsSpringDamperActuator(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, SpringDamperRule);
}
void vxDrawView::OnUpdateMechanicsSpring(wxUpdateUIEvent& event) { EnableBySelection(GetDoc(), event, SpringDamperRule); }
void vxDrawView::OnUpdateMechanicsDamper(wxUpdateUIEvent& event) { EnableBySelection(GetDoc(), event, SpringDamperRule); }
void vxDrawView::OnUpdateMechanicsActuator(wxUpdateUIEvent& event) { EnableBySelection(GetDoc(), event, SpringDamperRule); }

void vxDrawView::OnUpdateMechanicsAppliedForce(wxUpdateUIEvent& event)
{
    // The static test is passed directly as a function pointer, so its signature has to match
    // SelectionRule.
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSinglePoint);
}
void vxDrawView::OnUpdateMechanicsMass(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSinglePoint);
}
void vxDrawView::OnUpdateMechanicsAppliedTorque(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSingleLine);
}
void vxDrawView::OnUpdateMechanicsMoment(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSingleLine);
}
void vxDrawView::OnUpdateMechanicsVelocityAcceleration(wxUpdateUIEvent& event)
{
    // This command and the two resultant acceleration commands share one test, a single value
    // constraint. The symbolic and real velocity commands below use a different one.
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSingleValueConstraint);
}
void vxDrawView::OnUpdateMechanicsVelocityAccelerationSymbolic(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::CanAddVelocityAcceleration);
}
void vxDrawView::OnUpdateMechanicsVelocityAccelerationReal(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::CanAddVelocityAcceleration);
}
void vxDrawView::OnUpdateMechanicsPinReactionSymbolic(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::CanAddPinReaction);
}
void vxDrawView::OnUpdateMechanicsPinReactionReal(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::CanAddPinReaction);
}
void vxDrawView::OnUpdateMechanicsResultantAccelerationSymbolic(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSingleValueConstraint);
}
void vxDrawView::OnUpdateMechanicsResultantAccelerationReal(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::IsSingleValueConstraint);
}
void vxDrawView::OnUpdateMechanicsReactionForceSymbolic(wxUpdateUIEvent& event)
{
    // The symbolic and real forms of a measure use the same rule, so they are enabled together;
    // change both handlers when the rule changes.
    EnableBySelection(GetDoc(), event, vxSelectionType::CanAddReactionMeasure);
}
void vxDrawView::OnUpdateMechanicsReactionForceReal(wxUpdateUIEvent& event)
{
    EnableBySelection(GetDoc(), event, vxSelectionType::CanAddReactionMeasure);
}
