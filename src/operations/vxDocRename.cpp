// Renaming a result's output name or a figure object: the item takes the
// name, and every expression, plot and table that used the old name follows,
// so the figure keeps computing the same quantities. Each rename is one step
// (a change the history did not record would be lost by the next undo).
#include <map>
#include <set>

#include <wx/intl.h>

#include "toolkit/WxText.h"

#include "operations/vxExpressionUtilities.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxKindVisitor.h"
#include "items/vxEquation.h"
#include "items/vxExpression.h"
#include "items/vxMechanicsMeasures.h"

namespace {

// The value with every use of the variable old replaced by the variable
// now, in the expression tree: real constants stay exactly as they are.
SymExpression SubstituteName(const SymExpression& value, const SymScalar& old, const SymScalar& now)
{
    auto substitute = [&](const SymScalar& s) { return s.SubstituteVariable(old, now, false); };
    switch (value.GetKind()) {
    case SymExpressionKind::Scalar:
        return SymExpression(substitute(value.AsSymScalar()));
    case SymExpressionKind::Vector:
    case SymExpressionKind::Point: {
        SymScalar x, y;
        if (!SplitVectorExpression(value, x, y))
            return SymExpression();
        const SymExpression sx(substitute(x)), sy(substitute(y));
        return value.GetKind() == SymExpressionKind::Point ? MakePointExpression(sx, sy)
                                                           : SymExpression::MakeVector(sx, sy);
    }
    default:
        return SymExpression();
    }
}

// The variable a name stands for in expressions; false unless the name
// reads as one variable.
bool NameVariable(const std::u16string& name, SymScalar& variable)
{
    return !name.empty() && ParseVariableText(ToWxString(name), variable) && VariableNameText(variable) == name;
}

// Whether the expression, once called name, would read its own result:
// through the expressions that use name (or used old, which they then read
// as name). Such an expression has no value at all.
bool RenameReadsOwnResult(vxDoc& doc, vxExpression& expression, const std::u16string& old, const std::u16string& name)
{
    std::map<std::u16string, std::set<std::u16string>> uses = ExpressionNameUses(doc, &expression);
    for (auto& entry : uses)
        if (entry.second.erase(old) != 0)
            entry.second.insert(name);
    return vxReachesName(name, ExpressionVariableNames(expression.GetExpression().GetExpression(0)),
                         [&](const std::u16string& used) {
                             const auto it = uses.find(used);
                             return it == uses.end() ? std::set<std::u16string>() : it->second;
                         });
}

} // namespace

bool vxDoc::SetOutputName(const vxItemWeak& item, const std::u16string& name, int which, bool skipCheck)
{
    const vxItemShared locked = item.lock();
    if (!locked)
        return RefuseName(u"The item is no longer part of the figure.");
    auto* result = dynamic_cast<vxItemSymbolicResult*>(locked.get());
    // A velocity-acceleration measurement publishes two results: which
    // picks one.
    if (auto* two = dynamic_cast<vxVelocityAccelerationMeasure*>(locked.get()); two && which != 1)
        result = &two->GetAccelerationResult();
    if (result == nullptr) {
        const SCGObject object = locked->GetEngineObject();
        if (object.Get() == nullptr)
            return RefuseName(u"The item has no name of its own.");
        return RenameObject(object, name, skipCheck);
    }
    const std::u16string old = result->GetOutputNameText();
    // Expressions use the name as a variable: one that reads as no single
    // variable could never be used.
    SymScalar variable;
    if (name == old)
        return RefuseName(u"The result is already called " + name + u".");
    if (!NameVariable(name, variable))
        return RefuseName(u"\"" + name + u"\" is not a name a result can have.");
    // f(2) would no longer tell the function from the result.
    if (functions_.entries.count(name) != 0)
        return RefuseName(u"\"" + name + u"\" is the name of a function.");
    auto* expression = dynamic_cast<vxExpression*>(locked.get());
    if (expression != nullptr && RenameReadsOwnResult(*this, *expression, old, name))
        return RefuseName(u"The expression cannot be called " + name + u": it would use its own result.");
    vxDocUndo undo(this, wxGetTranslation("Rename Result"));
    if (!result->SetOutputNameFromText(name) || result->GetOutputNameText() != name)
        return RefuseName(u"The name " + name + u" is already in use.");
    RenameVariableInExpressions(old, name);
    if (auto* equation = dynamic_cast<vxEquation*>(locked.get()))
        equation->UpdateDisplayedEquation();
    RenameResultInPlotsAndTables(old, name);
    Modify(true);
    undo.Commit();
    lastEditMessage_.clear();
    return true;
}

bool vxDoc::RefuseName(const std::u16string& reason)
{
    lastEditMessage_ = reason;
    return false;
}

bool vxDoc::RenameVariableInExpressions(const std::u16string& oldName, const std::u16string& newName)
{
    vxItemWeakList expressions;
    vxWalkKind<vxExpression>(*this, [&](const vxItemWeak& self) { expressions.push_back(self); });
    if (expressions.empty())
        return false;
    SymScalar oldVariable, newVariable;
    const bool names = NameVariable(oldName, oldVariable) && NameVariable(newName, newVariable);
    // Gathered once for all expressions, not once for each.
    const std::set<std::u16string> compound = CompoundMeasurementNames(*this);
    // The evaluations below rename and add nothing: each finds the results
    // it reads through one index instead of a walk over every item.
    const ResultIndexScope index(*this);
    bool answer = false;
    for (const vxItemWeak& weak : expressions) {
        const vxItemShared item = weak.lock();
        auto* expression = dynamic_cast<vxExpression*>(item.get());
        if (expression == nullptr)
            continue;
        const SymExpression value = expression->GetExpression().GetExpression(0);
        const std::set<std::u16string> uses = ExpressionVariableNames(value);
        bool rewritten = false;
        if (uses.count(oldName) != 0 && names) {
            const SymExpression renamed = SubstituteName(value, oldVariable, newVariable);
            bool refused = renamed.IsEmpty();
            for (const std::u16string& used : ExpressionVariableNames(renamed))
                refused = refused || compound.count(used) != 0;
            if (!refused) {
                expression->SetExpression(renamed);
                UpdateSymbolicResultOfItem(weak, true);
                Modify(true);
                rewritten = answer = true;
            }
        }
        // One written before a result of the new name existed now reads it.
        if (!rewritten && uses.count(newName) != 0) {
            UpdateSymbolicResultOfItem(weak, true);
            Modify(true);
            answer = true;
        }
    }
    return answer;
}

bool vxDoc::RenameObject(const SCGObject& object, const std::u16string& name, bool skipCheck)
{
    if (!HasFigureEngine())
        return RefuseName(u"The figure has no objects.");
    if (name.empty())
        return RefuseName(u"An object needs a name.");
    FigureEngine& engine = *GetFigureEngine();
    if (!engine.IsLive(object))
        return RefuseName(u"The object is no longer part of the figure.");
    // The figure file names its points, lines and curves but no constraint:
    // a constraint's new name would be lost by the next open or undo.
    if (object->IsEdge())
        return RefuseName(u"A constraint has no name to change; only the figure's objects can be renamed.");
    if (object->GetName() == name)
        return RefuseName(u"The object is already called " + name + u".");
    // The name as the object will carry it: "A_1" is the subscripted A[1].
    const SCName taken = SCName::ConstructText(name);
    const std::u16string text = taken.GetText();
    if (object->GetName() == text)
        return RefuseName(u"The object is already called " + name + u".");
    if (!skipCheck && (engine.variableNameSpaces.Contains(taken) || functions_.entries.count(name) != 0 ||
                       functions_.entries.count(text) != 0))
        return RefuseName(u"The name " + name + u" is held by a variable or a function.");
    // Two objects of one name could no longer be told apart.
    bool used = false;
    engine.VisitObjects([&](const SCGObject& o) { used = used || (o.Get() != object.Get() && o->GetName() == text); });
    if (used)
        return RefuseName(u"Another object is called " + name + u".");
    vxDocUndo undo(this, wxGetTranslation("Rename Object"));
    const SCName old = object->name;
    if (!engine.RenameObject(object, taken) || object->GetName() != text) {
        // A refusal leaves the figure as it was.
        engine.RenameObject(object, old);
        return RefuseName(u"The object cannot take the name " + name + u".");
    }
    Modify(true);
    undo.Commit();
    lastEditMessage_.clear();
    return true;
}
