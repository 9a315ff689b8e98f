// STAND-IN items of the document's tests: the least each kind offers that
// removal, result updating, equivalence search and selection use, until the
// real item classes land (expressions and
// plot boxes). Each is marked; the real class replaces it here. The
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
#include "document/vxExpressionValue.h"
#include "document/operations/vxExpressionUtilities.h"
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
#include "items/vxFunction.h"
#include "items/vxPointProportional.h"
#include "items/vxPolygon.h"
#include "items/vxValueItem.h"
#include "document/operations/vxDocItemMakers.h"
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

// STAND-IN: an expression reading one measurement's result (or none), with
// an output name of its own when asked and the names it uses; or one placed
// by the adding operation with its text, type and settings.
class vxExpression : public StandInItemBase,
                     public vxItemSymbolicResult,
                     public vxEngineCacheItem,
                     public vxAnnotation,
                     public vxExpressionReferences,
                     public vxExpressionValue {
public:
    STAND_IN_KIND(vxExpression, 99, "expression")
    vxExpression(vxDoc& doc, const vxItemShared& measure, const std::u16string& name = {},
                 std::set<std::u16string> usedNames = {})
        : vxItemSymbolicResult(doc.GetBackgroundEvaluateHandler(), doc.GetResultManager(), Named(name)),
          uses(std::move(usedNames))
    {
        if (measure)
            parents_ = {measure};
    }
    vxExpression(vxDoc& doc, const vxDocExpressionArgs& args)
        : vxItemSymbolicResult(doc.GetBackgroundEvaluateHandler(), doc.GetResultManager(), args.settings),
          text(args.text), type(args.type), position(args.position)
    {
    }
    void SetAnnotationObject(const MUIObjectHandle& object) override { text = object; }
    MUIObjectHandle GetAnnotationObject() const override { return text; }
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    MUIObjectHandle text = MUIStringHandleEmpty();
    int type = 0;
    s_point position;
    Source GetSource() const override { return Source::Expression; }
    void GetCurrentResult(vxResult& out) const override { out = EvaluationResult(); }
    void InvalidateExpression(vxDoc&, bool numericOnly) override
    {
        if (!numericOnly || numeric)
            ++invalidations;
    }
    void GetUsedNames(std::set<std::u16string>& names) const override { names = uses; }
    void SetCircular(bool flag) override { circular = flag; }
    // The value typed or given last; else the formula read as an expression.
    vxValue GetExpressionValue() const override
    {
        if (value.HasExpression())
            return value;
        return text.IsNull() ? vxValue() : vxValue::ConstructFromText(text->ToLinearText(), 0);
    }
    bool SetExpressionValue(const vxValue& given) override
    {
        if (!given.HasExpression())
            return false;
        value = given;
        text = MUIStringHandleFromText(given.GetExpression(0).ToText(15));
        uses = ExpressionVariableNames(given.GetExpression(0));
        return true;
    }
    vxValue value;
    bool numeric = false;
    int invalidations = 0;
    std::set<std::u16string> uses;
    bool circular = false;
    // The position of its last update among all expressions' updates.
    int updatedAs = 0;
    static int& UpdateSerial()
    {
        static int serial = 0;
        return serial;
    }

protected:
    bool ComputeSymbolicValue(vxDoc&, vxValue& value) override
    {
        UpdateLog().push_back("expression");
        updatedAs = ++UpdateSerial();
        value = vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(2)), 0);
        return true;
    }

private:
    static vxResultSettings Named(const std::u16string& name)
    {
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        if (!name.empty()) {
            settings.name = SCName::ConstructText(name);
            settings.keepRequestedName = true;
        }
        return settings;
    }
};

// A trace buffer of a view counting how often its trace was dropped.
class CountingTrace : public vxEnvelopeTraceTarget {
public:
    void TraceInvalidated(const SymScalar&) override { ++dropped; }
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
    // Plotted over the variable of that name, when one is given.
    bool UpdateVariables(const SymVariableArray& variables) override
    {
        ++variableUpdates;
        if (variable.empty())
            return true;
        for (std::int32_t i = 0; i < variables.GetCount(); ++i)
            if (variables.GetName(i).GetText() == variable)
                return true;
        return false;
    }
    bool valid = true;
    std::vector<std::u16string> plotted;
    std::vector<std::u16string> taken;
    std::u16string variable;
    int variableUpdates = 0;
};

// STAND-IN: an expression annotation at a position with its formula.
class vxExpressionAnnotation : public StandInItemBase, public vxAnnotation {
public:
    STAND_IN_KIND(vxExpressionAnnotation, 8, "expression annotation")
    vxExpressionAnnotation(const s_point& at, const MUIObjectHandle& formula) : position(at), text(formula) {}
    void SetAnnotationObject(const MUIObjectHandle& object) override { text = object; }
    MUIObjectHandle GetAnnotationObject() const override { return text; }
    s_point position;
    MUIObjectHandle text;
};

// STAND-IN: a text box and a table box at their positions.
class vxText : public StandInItemBase {
public:
    STAND_IN_KIND(vxText, 10, "text")
    explicit vxText(const s_point& at) : position(at) {}
    s_point position;
};
class vxTableBox : public StandInItemBase {
public:
    STAND_IN_KIND(vxTableBox, 10, "table")
    vxTableBox(const s_point& at, const std::u16string& table) : position(at), data(table) {}
    s_point position;
    std::u16string data;
};

#undef STAND_IN_KIND

// The operations' makers of the stand-in kinds above.
inline void RegisterStandInMakers()
{
    vxDocItemMakers& m = vxDocItemMakers::Get();
    m.expression = [](vxDoc& doc, const vxDocExpressionArgs& args) { return std::make_shared<vxExpression>(doc, args); };
    m.annotationExpression = [](vxDoc&, const s_point& at, const MUIObjectHandle& text) {
        return std::make_shared<vxExpressionAnnotation>(at, text);
    };
    m.plotBox = [](vxDoc&, const s_point&, const vxPlotProperties&, const std::vector<std::u16string>& values,
                   const std::u16string&) {
        auto box = std::make_shared<vxPlotBox>();
        box->plotted = values;
        return box;
    };
    m.tableBox = [](vxDoc&, const s_point& at, const std::u16string& data, const std::vector<std::u16string>&) {
        return std::make_shared<vxTableBox>(at, data);
    };
    m.text = [](vxDoc&, const s_point& at) { return std::make_shared<vxText>(at); };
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
