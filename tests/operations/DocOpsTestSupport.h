// Figures of the document services' tests: adding the stand-in items as the
// document's operations will (one undo step each), selecting by item, and the
// names of items for messages.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <wx/log.h>

#include "StandInItems.h"
#include "engine/symgeom/SymVector.h"
#include "items/DocumentOperations.h"
#include "TestSeed.h"
#include "items/UndoHarness.h"

namespace standin {

// Collects the warnings the document gives the user while it lives.
class Warnings : public wxLog {
public:
    Warnings() : old_(wxLog::SetActiveTarget(this)), level_(wxLog::GetLogLevel()) { wxLog::SetLogLevel(wxLOG_Warning); }
    ~Warnings() override
    {
        wxLog::SetLogLevel(level_);
        wxLog::SetActiveTarget(old_);
    }
    std::vector<std::string> texts;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            texts.push_back(text.ToStdString());
    }

private:
    wxLog* old_;
    wxLogLevel level_;
};

template <class Item, class... Args>
std::shared_ptr<Item> Add(vxDoc& doc, const char* label, Args&&... args)
{
    vxDocUndo undo(&doc, label);
    auto item = std::make_shared<Item>(std::forward<Args>(args)...);
    doc.AddItem(item);
    undo.Commit();
    return item;
}

// A plot box of the named results over the variable, added in one step.
inline std::shared_ptr<vxPlotBox> AddPlot(vxDoc& doc, const std::vector<std::u16string>& names,
                                          const std::u16string& variable = u"")
{
    return Add<vxPlotBox>(doc, "Add Plot", wxRect2DDouble(0, 0, 200, 150), PlotDataOf(names, variable),
                          wxSize(200, 150));
}

// An item made elsewhere, added in one step.
template <class Item>
std::shared_ptr<Item> AddMade(vxDoc& doc, const char* label, std::shared_ptr<Item> item)
{
    vxDocUndo undo(&doc, label);
    doc.AddItem(item);
    undo.Commit();
    return item;
}

inline std::shared_ptr<vxLabel> AddLabel(vxDoc& doc, const vxItemShared& point)
{
    return AddMade(doc, "Add Label", MakeLabel(point));
}

inline std::shared_ptr<LoggedDistanceMeasure> AddDistanceMeasure(vxDoc& doc, const vxItemShared& a,
                                                                const vxItemShared& b)
{
    return Add<LoggedDistanceMeasure>(doc, "Add Distance Measurement", doc, a, b);
}

// A value measurement on the document's result manager and evaluation
// handler, with default settings; args are the kind's own.
template <class Measure, class... Args>
std::shared_ptr<Measure> AddMeasure(vxDoc& doc, const char* label, Args&&... args)
{
    return Add<Measure>(doc, label, doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
                        vxResultSettings::ConstructDefault(), std::forward<Args>(args)...);
}

// A symbolic angle measurement between two line items, in the quadrant.
inline std::shared_ptr<vxAngleMeasure> AddAngleMeasure(vxDoc& doc, const vxItemShared& a, const vxItemShared& b,
                                                      const ktAngleQuadrant& quadrant)
{
    return AddMeasure<vxAngleMeasure>(doc, "Add Angle", quadrant, a, b, 0);
}

// The only selected items afterwards are these.
inline void SelectOnly(vxDoc& doc, std::initializer_list<vxItemShared> items)
{
    vxItemWeakList list(items.begin(), items.end());
    doc.SetItemsSelected(list, true, true);
    doc.SelectionChanged();
}

// The segment from p to q in one "Add Line Segment" step, as the segment
// generator makes it (the engine's segment, then its item).
inline vxItemShared AddSegmentItem(vxDoc& doc, const vxItemShared& p, const vxItemShared& q)
{
    vxDocUndo undo(&doc, "Add Line Segment");
    const SCGObject s = doc.GetFigureEngine()->AddSegment(p->GetEngineObject(), q->GetEngineObject());
    const vxItemShared item = doc.AddLineSegmentItem(s, {}).lock();
    undo.Commit();
    return item;
}

inline std::string NameOf(const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    if (!item)
        return "(none)";
    const SCGObject object = item->GetEngineObject();
    std::string name = item->GetTypeName().ToStdString();
    if (object.Get() != nullptr) {
        const std::u16string n = object->GetName();
        name += " " + std::string(n.begin(), n.end());
    }
    return name;
}

// The label of the history's last step (empty without one).
inline wxString LastStepName(vxDoc& doc)
{
    const wxList& commands = ops::History(doc).GetCommands();
    return commands.GetCount() == 0 ? wxString() : static_cast<wxCommand*>(commands.GetLast()->GetData())->GetName();
}

// The undo property check over trials of random edits (the standard ones
// and those addEdits adds), up to maxEdits each; the seed is printed.
template <class AddEdits>
void RunUndoProperty(const char* name, unsigned defaultSeed, int trials, int maxEdits, AddEdits addEdits)
{
    const unsigned seed = TestSeed(defaultSeed);
    std::printf("%s seed %u\n", name, seed);
    std::mt19937 seeds(seed);
    for (int trial = 0; trial < trials; ++trial) {
        const unsigned trialSeed = seeds();
        SCOPED_TRACE("trial seed " + std::to_string(trialSeed));
        UndoHarness harness(trialSeed);
        addEdits(harness);
        harness.Run(1 + static_cast<int>(harness.rng() % static_cast<unsigned>(maxEdits)));
        if (::testing::Test::HasFatalFailure())
            return;
        harness.CheckUndoAllRedoAll();
        if (::testing::Test::HasFailure())
            return;
    }
}

// The document's items of the kind, in priority order.
template <class Item>
std::vector<std::shared_ptr<Item>> AllOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<Item>> found;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto cast = std::dynamic_pointer_cast<Item>(item))
            found.push_back(cast);
    return found;
}

inline bool InDocument(vxDoc& doc, const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    return shared && doc.GetItemShared(shared.get()) != nullptr;
}

} // namespace standin

// Exact results against the figure's variables.
namespace exact {

// The exact value with each variable at the value the figure's engine
// holds: evaluated on a private copy, substituted by name.
inline double AtVariables(vxDoc& doc, SymScalar s)
{
    OrderedSymScalarList vars;
    s.CollectVariables(vars);
    for (std::int32_t i = 0; i < vars.GetCount(); ++i) {
        const SymScalar v = *vars.ItemAt(static_cast<std::size_t>(i));
        SymScalar current;
        if (doc.GetFigureEngine()->variableEngine.FindVariableByText(v.ToLinearText(), &current))
            s = s.SubstituteVariable(v, SymScalar::ConstructReal(current.GetValue()), true);
    }
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// Form 0 of a value as numbers, each part by the function: one for a
// scalar, two for a point or vector, none for anything else.
template <class Number>
std::vector<double> PartsOf(const vxValue& value, Number&& number)
{
    if (!value.HasExpression())
        return {};
    const SymExpression e = value.GetExpression(0);
    if (const auto* v = dynamic_cast<const SymVector*>(e.GetObject()))
        return {number(v->GetX()), number(v->GetY())};
    if (e.GetKind() == SymExpressionKind::Scalar)
        return {number(e.AsSymScalar())};
    return {};
}

// Form 0 of a value as numbers at the variables.
inline std::vector<double> ValuesAt(vxDoc& doc, const vxValue& value)
{
    return PartsOf(value, [&doc](const SymScalar& s) { return AtVariables(doc, s); });
}

} // namespace exact
