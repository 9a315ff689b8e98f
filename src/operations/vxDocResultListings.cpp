// The figure's current results by output name (measurements and
// expressions, in seven modes), the user's variables and functions handed to
// the engine, the stored draw order, and the applet programs.
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "operations/vxExpressionUtilities.h"
#include "document/vxDoc.h"
#include "document/vxKindVisitor.h"
#include "items/vxExpression.h"
#include "items/vxValueItem.h"

// Sorts results into two maps keyed by output name. Modes 0 and 1 take everything, 2 and 3 only
// flagged kinds, 4 and 5 only unflagged ones, and 6 only results whose status is complete. Modes
// 1, 3 and 5 also turn each result into its number.
class vxDoc::GetMeasurementsAndExpressionsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    // The maps are held by reference and not cleared here, so the caller empties them first and
    // must keep them alive for the walk.
    GetMeasurementsAndExpressionsVisitor(ResultMap& measurements, ResultMap& expressions, int mode)
        : measurements(measurements), expressions(expressions), mode(mode)
    {
    }
// Each use writes one Visit override, so a measurement kind is collected by being listed below.
// The flag marks a compound result, such as a coordinate, which modes 2 and 3 pick out and modes 4
// and 5 leave out.
#define PL_LISTED(kind, map, flagged) \
    void Visit(vx##kind&, const vxItemWeak& self) override { Take(self, map, flagged); }
    PL_LISTED(AngleMeasure, measurements, false)
    PL_LISTED(ArcDistanceMeasure, measurements, false)
    PL_LISTED(AreaMeasure, measurements, false)
    PL_LISTED(CircleRadiusMeasure, measurements, false)
    PL_LISTED(DirectionMeasure, measurements, false)
    PL_LISTED(DistanceMeasure, measurements, false)
    PL_LISTED(PerimeterMeasure, measurements, false)
    PL_LISTED(PinReactionMeasure, measurements, false)
    PL_LISTED(ReactionForceMeasure, measurements, false)
    PL_LISTED(ResultantAcceleration, measurements, false)
    PL_LISTED(CoordinateMeasure, measurements, true)
    PL_LISTED(VectorCoefficientMeasure, measurements, true)
#undef PL_LISTED
    void Visit(vxExpression&, const vxItemWeak& self) override
    {
        // Counted before any filter, so the total covers every expression visited, including those
        // Take then drops for their mode or name.
        ++expressionsSeen;
        Take(self, expressions, false);
    }
    void Visit(vxEquationMeasure&, const vxItemWeak& self) override
    {
        // Equation measurements are flagged as compound, so even when allowed they are absent from
        // modes 4 and 5.
        if (withEquations)
            Take(self, measurements, true);
    }

    ResultMap& measurements;
    ResultMap& expressions;
    int mode;
    bool withEquations = true;
    // When set, only the results of these names are read.
    const std::set<std::u16string>* names = nullptr;
    // CollectResultsByName returns this after a full walk.
    std::size_t expressionsSeen = 0;

private:
    void Take(const vxItemWeak& self, ResultMap& map, bool flagged)
    {
        const vxItemShared item = self.lock();
        if (!item)
            return;
        // The name is tested before GetResult, so results nobody asked for are not fetched at all.
        if (names != nullptr) {
            const auto* result = dynamic_cast<const vxItemSymbolicResult*>(item.get());
            if (result == nullptr || names->count(result->GetOutputName().GetText()) == 0)
                return;
        }
        vxResult result;
        item->GetResult(result);
        // In mode 4 a distance passes and a coordinate does not; in mode 2 it is the reverse.
        // Expressions are never flagged, so mode 2 leaves their map empty.
        const bool goOn = mode == 0 || mode == 1 || ((mode == 2 || mode == 3) && flagged) ||
                          ((mode == 4 || mode == 5) && !flagged) || (mode == 6 && result.status == vxResultComplete);
        // The name is the map key, so a result without one cannot be listed.
        if (!goOn || result.GetName().GetText().empty())
            return;
        if (mode == 1 || mode == 3 || mode == 5)
            ReadAsReal(*item, result);
        // Plain assignment: when two results share a name, the one visited later replaces the
        // earlier.
        map[result.GetName().GetText()] = result;
    }

    // The number the drawn figure gives, as the item shows it in real mode;
    // the item itself stays as it is.
    static void ReadAsReal(const vxItem& item, vxResult& result)
    {
        // Items of value type 1 keep the result they gave.
        if (item.GetValueType() == 1)
            return;
        // Value items show their number in their own form (coordinates as a
        // point); for the others the number of their current scalar result.
        vxValue number;
        if (const auto* value = dynamic_cast<const vxValueItem*>(&item)) {
            number = value->RealModeValue();
        } else {
            const SymExpression current = result.first.GetExpression(0);
            // Without a scalar there is no single number to take, so the result stays as it was.
            if (current.GetKind() != SymExpressionKind::Scalar)
                return;
            // Wrapping the value as a real constant drops the symbolic form and keeps only the
            // current number.
            number = vxValue::ConstructExpression(
                SymExpression(SymScalar::ConstructReal(current.AsSymScalar().GetValue())), 0);
        }
        // A fresh result is built from the number alone, so the name, settings and angle flag must
        // be copied over by hand. Without the name the caller would file it under the wrong key.
        // The status becomes complete whatever it was before.
        vxResult real = vxResult::ConstructValue(number, vxResultComplete);
        real.name = result.name;
        real.settings = result.settings;
        // Set on both first and latest, so that either one read later is still treated as an
        // angle.
        const bool angle = result.first.GetIsAngle();
        real.first.SetIsAngle(angle);
        real.latest.SetIsAngle(angle);
        result = real;
    }
};

class vxDoc::GetMeasurementsAndExpressionsWithoutEquationMeasureVisitor
    : public vxDoc::GetMeasurementsAndExpressionsVisitor {
public:
    GetMeasurementsAndExpressionsWithoutEquationMeasureVisitor(ResultMap& measurements, ResultMap& expressions,
                                                               int mode)
        : GetMeasurementsAndExpressionsVisitor(measurements, expressions, mode)
    {
        // Set in the body because a base class member cannot be named in this constructor's
        // initializer list.
        withEquations = false;
    }
};

namespace {

// Clears both maps and fills them in one walk, so they hold nothing from an earlier listing. The
// visitor type decides whether equation measurements are included.
template <class Visitor>
void ListResults(vxDoc& doc, vxDoc::ResultMap& measurements, vxDoc::ResultMap& expressions, int mode)
{
    measurements.clear();
    expressions.clear();
    Visitor visitor(measurements, expressions, mode);
    doc.WalkItems(visitor, 0);
}

vxDoc::AppletGenerator& JavaScriptGenerator()
{
    // A local static, so there is one generator for the whole program, shared by all documents and
    // created empty on first use.
    static vxDoc::AppletGenerator generator;
    return generator;
}

vxDoc::AppletGenerator& LuaGenerator()
{
    static vxDoc::AppletGenerator generator;
    return generator;
}

} // namespace

void vxDoc::GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults<GetMeasurementsAndExpressionsVisitor>(*this, measurements, expressions, 0);
}

void vxDoc::GetMeasurementsAndExpressionsMode4(ResultMap& measurements, ResultMap& expressions)
{
    ListResults<GetMeasurementsAndExpressionsVisitor>(*this, measurements, expressions, 4);
}

void vxDoc::GetMeasurementsAndExpressionsMode5(ResultMap& measurements, ResultMap& expressions)
{
    ListResults<GetMeasurementsAndExpressionsVisitor>(*this, measurements, expressions, 5);
}

struct vxDoc::ResultIndex {
    // Every item with a symbolic result and an output name, under that
    // name, in walk order (a later one of a name overwrites an earlier one
    // in the listings, as in a walk).
    std::map<std::u16string, std::vector<vxItemWeak>> byName;
    // Counts every expression, named or not, to match what a walk would report through
    // expressionsSeen.
    std::size_t expressions = 0;
};

namespace {

class IndexResultsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit IndexResultsVisitor(vxDoc::ResultIndex& index) : index_(index) {}
    void Visit(vxItem& item, const vxItemWeak& self) override { Record(item, self); }
    // Expressions get their own overload only so that they can be counted; they are recorded like
    // any other item.
    void Visit(vxExpression& item, const vxItemWeak& self) override
    {
        ++index_.expressions;
        Record(item, self);
    }

private:
    void Record(vxItem& item, const vxItemWeak& self)
    {
        const auto* result = dynamic_cast<const vxItemSymbolicResult*>(&item);
        if (result != nullptr && !result->GetOutputName().GetText().empty())
            index_.byName[result->GetOutputName().GetText()].push_back(self);
    }

    vxDoc::ResultIndex& index_;
};

} // namespace

vxDoc::ResultIndexScope::ResultIndexScope(vxDoc& doc) : doc_(doc)
{
    // Scopes may nest: an inner one finds the index in place, leaves owner_ unset and so does not
    // drop it at its end. Only the scope that built the index removes it.
    if (doc_.resultIndex_)
        return;
    auto index = std::make_shared<ResultIndex>();
    IndexResultsVisitor visitor(*index);
    doc_.WalkItems(visitor, 0);
    // Installed only after the walk is finished. The index is not brought up to date afterwards,
    // so work inside the scope must not add or rename results it expects to find.
    doc_.resultIndex_ = std::move(index);
    owner_ = true;
}

vxDoc::ResultIndexScope::~ResultIndexScope()
{
    if (owner_)
        doc_.resultIndex_.reset();
}

// Fills the maps with the results of the given names, as numbers or in symbolic form. The return
// value is the number of all expressions in the figure, not of those found. Compound measurements
// are left out, as modes 4 and 5 both skip them.
std::size_t vxDoc::CollectResultsByName(ResultMap& measurements, ResultMap& expressions, bool numeric,
                                        const std::set<std::u16string>& names)
{
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor visitor(measurements, expressions, numeric ? 5 : 4);
    visitor.names = &names;
    if (!resultIndex_) {
        WalkItems(visitor, 0);
        return visitor.expressionsSeen;
    }
    // The same visits a walk would make to the items of these names, in
    // the same order; the others it would pass over.
    for (const std::u16string& name : names) {
        // Names are taken in sorted order rather than walk order. That changes nothing, because
        // each name has its own key and only the order within one name decides which result wins.
        const auto found = resultIndex_->byName.find(name);
        if (found == resultIndex_->byName.end())
            continue;
        // Handles are weak, so an item removed since the index was built is passed over. Accept
        // sends the item through the same mode filter as a walk.
        for (const vxItemWeak& weak : found->second)
            if (const vxItemShared item = weak.lock())
                item->Accept(visitor, weak);
    }
    return resultIndex_->expressions;
}

void vxDoc::GetCompleteMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    // Mode 6 filters both maps by status, so an unfinished expression is missing as well as an
    // unfinished measurement.
    ListResults<GetMeasurementsAndExpressionsWithoutEquationMeasureVisitor>(*this, measurements, expressions, 6);
}

namespace {

// Whether a free variable of the expression is a key of one of the maps.
bool UsesNameOf(const SymExpression& expression, std::initializer_list<const vxDoc::ResultMap*> maps)
{
    for (const std::u16string& name : ExpressionVariableNames(expression))
        for (const vxDoc::ResultMap* map : maps)
            if (map->count(name) != 0)
                return true;
    return false;
}

bool FindResult(const vxDoc::ResultMap& map, const std::u16string& name, vxResult& result)
{
    // On a miss the caller's result is left as it was.
    const auto found = map.find(name);
    if (found == map.end())
        return false;
    result = found->second;
    return true;
}

} // namespace

bool vxDoc::UsesResultName(const SymExpression& expression)
{
    // An expression without an object uses no names, so the walk over all items is spared.
    if (expression.GetObject() == nullptr)
        return false;
    ResultMap measurements, expressions;
    GetMeasurementsAndExpressions(measurements, expressions);
    return UsesNameOf(expression, {&measurements, &expressions});
}

bool vxDoc::UsesCompoundMeasurementName(const SymExpression& expression)
{
    if (expression.GetObject() == nullptr)
        return false;
    ResultMap measurements, expressions;
    ListResults<GetMeasurementsAndExpressionsVisitor>(*this, measurements, expressions, 2);
    // Only the measurements are checked, since mode 2 puts nothing in the expressions map.
    return UsesNameOf(expression, {&measurements});
}

bool vxDoc::FindMeasurementResult(const std::u16string& name, vxResult& result)
{
    ResultMap measurements, expressions;
    GetMeasurementsAndExpressions(measurements, expressions);
    return FindResult(measurements, name, result);
}

bool vxDoc::FindExpressionResult(const std::u16string& name, vxResult& result)
{
    ResultMap measurements, expressions;
    GetMeasurementsAndExpressions(measurements, expressions);
    return FindResult(expressions, name, result);
}

// The names of the compound measurements' results (coordinates, vector
// coefficients, equations), for checks run over many values at once.
std::set<std::u16string> CompoundMeasurementNames(vxDoc& doc)
{
    vxDoc::ResultMap measurements, expressions;
    // One walk serves a whole batch of checks, where UsesCompoundMeasurementName would walk the
    // figure for each expression.
    ListResults<vxDoc::GetMeasurementsAndExpressionsVisitor>(doc, measurements, expressions, 2);
    std::set<std::u16string> names;
    for (const auto& entry : measurements)
        names.insert(entry.first);
    return names;
}

// Maps each expression's output name to the variables it reads: with b = a + 1 and c = 2b the
// answer is b to {a} and c to {b}. A rename passes its own expression as except, so that following
// the uses starts from the others.
std::map<std::u16string, std::set<std::u16string>> ExpressionNameUses(vxDoc& doc, const vxItem* except)
{
    std::map<std::u16string, std::set<std::u16string>> uses;
    vxWalkKind<vxExpression>(doc, [&](const vxItemWeak& weak) {
        const vxItemShared item = weak.lock();
        // An item that no longer locks gives a null cast and is skipped.
        if (auto* other = dynamic_cast<vxExpression*>(item.get()); other != nullptr && item.get() != except)
            uses[other->GetOutputNameText()] = ExpressionVariableNames(other->GetExpression().GetExpression(0));
    });
    return uses;
}

void vxDoc::SetUserVariables(const SymVariableArray& variables)
{
    // Without an engine there is nothing to hand the variables to, and only the change notice is
    // sent. SetUserFunctions follows the same rule.
    if (HasFigureEngine())
        SetEngineVariables(variables);
    else
        OnEngineVariablesChanged();
}

void vxDoc::SetUserFunctions(const vxEngineFunctionArray& functions)
{
    if (HasFigureEngine())
        SetEngineFunctions(functions);
    else
        OnEngineVariablesChanged();
}

void vxDoc::RestoreDrawOrder(const std::map<const vxItem*, int>& indices)
{
    // A document without an item set has no order to restore.
    if (GetItemSet())
        GetItemSet()->SortDrawOrder(indices);
}

void vxDoc::SetAppletGenerators(AppletGenerator javaScript, AppletGenerator lua)
{
    // Replaces the generators for every document. Passing an empty one switches that kind of
    // applet off, since the Generate functions then return false.
    JavaScriptGenerator() = std::move(javaScript);
    LuaGenerator() = std::move(lua);
}

bool vxDoc::GenerateJavaScriptApplet(wxString& first, wxString& second, wxString& third, int option,
                                     const wxString& name, bool flag)
{
    // On this return the three output strings are left untouched.
    if (!JavaScriptGenerator())
        return false;
    std::vector<wxString> texts;
    JavaScriptGenerator()(*this, texts, option, name, flag);
    // The generator may supply any number of texts. Resizing makes the three reads below valid:
    // one text leaves the second and third empty, and a fourth is dropped.
    texts.resize(3);
    first = texts[0];
    second = texts[1];
    third = texts[2];
    return true;
}

bool vxDoc::GenerateLuaApplet(wxString& text)
{
    if (!LuaGenerator())
        return false;
    std::vector<wxString> texts;
    // The Lua generator has the same signature but is given fixed values for the option, name and
    // flag.
    LuaGenerator()(*this, texts, 0, wxString(), false);
    // Guarantees that texts[0] exists, as an empty string if the generator produced nothing.
    texts.resize(1);
    text = texts[0];
    return true;
}
