// STAND-IN items of the document's tests: the least each kind offers that
// removal, result updating, equivalence search and selection use, until the
// real item classes land. Each is marked; the real class replaces it here. The
// geometric items and the value items are the real ones; the distance and
// angle measurements are watched through test subclasses.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/vxDoc.h"
#include "document/vxEngineCacheItem.h"
#include "document/vxExpressionOrder.h"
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
#include "items/vxArc.h"
#include "items/vxCurveMeasures.h"
#include "items/vxEnvelope.h"
#include "items/vxExpression.h"
#include "items/vxFunction.h"
#include "items/vxPlotBox.h"
#include "items/vxPointProportional.h"
#include "items/vxPolygon.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "items/vxValueItem.h"
#include "operations/vxDocItemMakers.h"
#include "symbolic/layout/MUIObject.h"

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

// An expression of the typed text, under the name when one is given, whose
// updates are logged (with their position among all expressions' updates)
// and whose invalidations that evaluate it are counted.
class LoggedExpression : public vxExpression {
public:
    LoggedExpression(vxDoc& doc, const std::u16string& text, const std::u16string& name = {})
        : vxExpression(0, 0, MUIStringHandleFromText(text), doc.GetBackgroundEvaluateHandler(), doc.GetResultManager(),
                       Named(name), 0, nullptr, false)
    {
    }
    void InvalidateExpression(vxDoc& doc, bool numericOnly) override
    {
        if (!numericOnly || IsNumeric())
            ++invalidations;
        vxExpression::InvalidateExpression(doc, numericOnly);
    }
    int invalidations = 0;
    // The position of its last update among all expressions' updates.
    int updatedAs = 0;
    static int& UpdateSerial()
    {
        static int serial = 0;
        return serial;
    }
    static vxResultSettings Named(const std::u16string& name)
    {
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        if (!name.empty()) {
            settings.name = SCName::ConstructText(name);
            settings.keepRequestedName = true;
        }
        return settings;
    }

protected:
    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override
    {
        UpdateLog().push_back("expression");
        updatedAs = ++UpdateSerial();
        return vxExpression::ComputeSymbolicValue(doc, value);
    }
};

// A trace buffer of a view counting how often its trace was dropped.
class CountingTrace : public vxEnvelopeTraceTarget {
public:
    void TraceInvalidated(const SymScalar&) override { ++dropped; }
    int dropped = 0;
};

// A plot window that records what its box forwards: the results it took by
// name, how often it followed the variables; it samples its data's variable
// and reports no valid function left when told.
class RecordingPlot : public vxPlot {
public:
    explicit RecordingPlot(std::shared_ptr<vxPlotData> plotData) : data(std::move(plotData)) {}
    bool UsesVariables(const SymVariableArray& variables) const override
    {
        return !data->variable.empty() && vxHasVariableNamed(variables, data->variable);
    }
    void UpdateVariables(const SymVariableArray&) override { ++variableUpdates; }
    void UpdateResult(const vxResult& result) override
    {
        taken.push_back(result.GetName().GetText());
        for (vxResult& plotted : data->results)
            if (plotted.GetName().GetText() == result.GetName().GetText())
                plotted = result;
    }
    bool CheckResults() override { return !valid; }
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override
    {
        for (vxResult& plotted : data->results)
            if (plotted.GetName().GetText() == oldName)
                plotted.name = SCName::ConstructText(newName);
    }
    void RemoveResult(const vxResult& result) override
    {
        std::erase_if(data->results, [&](const vxResult& plotted) {
            return plotted.GetName().GetText() == result.GetName().GetText();
        });
    }
    std::shared_ptr<vxPlotData> GetPlotData() const override { return data; }
    void SetPlotData(const std::shared_ptr<vxPlotData>& plotData) override { data = plotData; }
    void Draw(wxDC&, const wxRect&, double fontScale) override { drawnScales.push_back(fontScale); }

    std::vector<std::u16string> Plotted() const
    {
        std::vector<std::u16string> names;
        for (const vxResult& result : data->results)
            names.push_back(result.GetName().GetText());
        return names;
    }

    std::shared_ptr<vxPlotData> data;
    bool valid = true;
    std::vector<std::u16string> taken;
    std::vector<double> drawnScales;
    int variableUpdates = 0;
};

inline RecordingPlot& RecordingOf(const vxPlotBox& box) { return dynamic_cast<RecordingPlot&>(*box.GetPlot()); }

// Plot data of results named by names, over the variable.
inline std::shared_ptr<vxPlotData> PlotDataOf(const std::vector<std::u16string>& names,
                                              const std::u16string& variable = u"")
{
    auto data = std::make_shared<vxPlotData>();
    data->variable = variable;
    for (const std::u16string& name : names) {
        vxResult result;
        result.name = SCName::ConstructText(name);
        data->results.push_back(result);
    }
    return data;
}

#undef STAND_IN_KIND

// The operations' makers of the stand-in kinds above (the real items'
// makers come with the operations' registration).
inline void RegisterStandInMakers()
{
    vxDocItemMakers& m = vxDocItemMakers::Get();
    vxPlot::SetMaker([](const std::shared_ptr<vxPlotData>& data, const wxSize&) {
        return std::make_shared<RecordingPlot>(data);
    });
    m.plotBox = [](vxDoc&, const s_point& at, const vxPlotProperties&, const std::vector<std::u16string>& values,
                   const std::u16string&) {
        return std::make_shared<vxPlotBox>(wxRect2DDouble(at.x.value, at.y.value, 200, 150), PlotDataOf(values),
                                           wxSize(200, 150));
    };
    m.tableBox = [](vxDoc&, const s_point& at, const std::u16string&, const std::vector<std::u16string>& values) {
        auto data = std::make_shared<vxTableData>();
        data->results = PlotDataOf(values)->results;
        return std::make_shared<vxTableBox>(wxRect2DDouble(at.x.value, at.y.value, 200, 150), data);
    };
}

// The geometric items, made as their own operations make them.
inline std::shared_ptr<vxLabel> MakeLabel(const vxItemShared& parent) { return MakePointLabel(parent); }
inline std::shared_ptr<vxLineAxis> MakeAxis(const SCGObject& line, int kind)
{
    return std::make_shared<vxLineAxis>(line, kind);
}
inline std::shared_ptr<vxCircle> MakeCircle(const SCGObject& circle) { return std::make_shared<vxCircle>(circle); }
inline std::shared_ptr<vxVector> MakeVector(const SCGObject& vector) { return std::make_shared<vxVector>(vector); }
inline std::shared_ptr<vxConic> MakeConic(const SCGObject& conic) { return std::make_shared<vxConic>(conic); }
