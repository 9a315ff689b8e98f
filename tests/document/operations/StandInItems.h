// STAND-IN items of the document's tests: the least each kind offers that
// removal, result updating, equivalence search and selection use, until the
// real item classes land (expressions, envelopes and
// plot boxes). Each is marked; the real class replaces it here. The
// geometric items and the value items are the real ones; the distance and
// angle measurements are watched through test subclasses.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxEngineCacheItem.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxLine.h"
#include "document/vxResultBox.h"
#include "engine/graph/Vertices.h"
#include "items/vxAngle.h"
#include "items/vxCircle.h"
#include "items/vxDistance.h"
#include "items/vxIncidence.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"

// STAND-IN: an item with parents (weak), and a selected flag of its own when
// it has no engine object.
class StandInItemBase : public vxItem {
public:
    void GetParents(vxItemWeakList& parents) const override { parents = parents_; }
    bool HasMissingParent() const override
    {
        for (const vxItemWeak& p : parents_)
            if (p.expired())
                return true;
        return false;
    }
    bool IsSelected() const override { return object_.Get() ? vxItem::IsSelected() : selected_; }
    bool SetSelected(bool flag) override
    {
        if (object_.Get())
            return vxItem::SetSelected(flag);
        selected_ = flag;
        return true;
    }
    SCGObject GetEngineObject() const override { return object_; }
    int GetDisplayKind() const override { return 0; }

    vxItemWeakList parents_;
    SCGObject object_;

private:
    bool selected_ = false;
};

#define STAND_IN_KIND(kind, category, name)                                                          \
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); } \
    int GetCategory() const override { return category; }                                            \
    wxString GetTypeName() const override { return name; }

// STAND-IN: the symbolic result of a measurement counted, so a test can see
// the order in which the update walks reached the items.
inline std::vector<std::string>& UpdateLog()
{
    static std::vector<std::string> log;
    return log;
}

// A distance measurement whose updates are logged, so a test can see the
// order in which the update walks reached the items.
class LoggedDistanceMeasure : public vxDistanceMeasure {
public:
    LoggedDistanceMeasure(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
        : vxDistanceMeasure(doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
                            vxResultSettings::ConstructDefault(), a, b, 0)
    {
    }

protected:
    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override
    {
        UpdateLog().push_back("distance");
        return vxDistanceMeasure::ComputeSymbolicValue(doc, value);
    }
};

// STAND-IN: an angle measurement whose quadrant check after a variable
// changed answers what the test set instead of looking at its lines.
class TurnableAngleMeasure : public vxAngleMeasure {
public:
    TurnableAngleMeasure(vxDoc& doc, const vxItemShared& a, const vxItemShared& b, ktAngleQuadrant quadrant)
        : vxAngleMeasure(doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
                         vxResultSettings::ConstructDefault(), quadrant, a, b, 0)
    {
    }
    bool CheckQuadrantChanged() override { return std::exchange(linesTurned, false); }
    bool linesTurned = false;
};

// STAND-IN: an expression reading one measurement's result.
class vxExpression : public StandInItemBase, public vxItemSymbolicResult, public vxEngineCacheItem {
public:
    STAND_IN_KIND(vxExpression, 99, "expression")
    vxExpression(vxDoc& doc, const vxItemShared& measure)
        : vxItemSymbolicResult(doc.GetBackgroundEvaluateHandler(), doc.GetResultManager(),
                               vxResultSettings::ConstructDefault())
    {
        parents_ = {measure};
    }
    Source GetSource() const override { return Source::Expression; }
    void GetCurrentResult(vxResult& out) const override { out = EvaluationResult(); }
    void InvalidateExpression(vxDoc&, bool numericOnly) override
    {
        if (!numericOnly || numeric)
            ++invalidations;
    }
    bool numeric = false;
    int invalidations = 0;

protected:
    bool ComputeSymbolicValue(vxDoc&, vxValue& value) override
    {
        UpdateLog().push_back("expression");
        value = vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(2)), 0);
        return true;
    }
};

// STAND-IN: an envelope counting how often its traces were dropped.
class vxEnvelope : public StandInItemBase, public vxEngineCacheItem {
public:
    STAND_IN_KIND(vxEnvelope, 6, "envelope")
    void InvalidateTraces() override { ++dropped; }
    int dropped = 0;
};

// STAND-IN: a plot box whose plotted functions read results by name; it is
// left empty when none of them is valid any more.
class vxPlotBox : public StandInItemBase, public vxResultBox {
public:
    STAND_IN_KIND(vxPlotBox, 10, "plot")
    void TakeResult(const std::u16string& name, const vxResult&) override { taken.push_back(name); }
    bool CheckPlot() override { return !valid; }
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override
    {
        for (std::u16string& name : plotted)
            if (name == oldName)
                name = newName;
    }
    bool valid = true;
    std::vector<std::u16string> plotted;
    std::vector<std::u16string> taken;
};

#undef STAND_IN_KIND

// The geometric items, made as their own operations make them.
inline std::shared_ptr<vxLabel> MakeLabel(const vxItemShared& parent) { return MakePointLabel(parent); }
inline std::shared_ptr<vxLineAxis> MakeAxis(const SCGObject& line, int kind)
{
    return std::make_shared<vxLineAxis>(line, kind);
}
inline std::shared_ptr<vxCircle> MakeCircle(const SCGObject& circle) { return std::make_shared<vxCircle>(circle); }
inline std::shared_ptr<vxVector> MakeVector(const SCGObject& vector) { return std::make_shared<vxVector>(vector); }
inline std::shared_ptr<vxConic> MakeConic(const SCGObject& conic) { return std::make_shared<vxConic>(conic); }
