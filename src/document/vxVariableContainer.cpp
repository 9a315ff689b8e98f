#include "document/vxVariableContainer.h"

#include "symbolic/nodes/RVVariable.h"

#include <cmath>
#include <set>

#include "document/vxDoc.h"
#include "document/vxExpressionOrder.h"
#include "engine/symgeom/SymVector.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/TreeFunctionals.h"
#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/parser/AlgebraParser.h"
#include "toolkit/WxText.h"

#include <wx/intl.h>

namespace {

bool IsFiniteReal(const SCReal& x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

// A fresh node each time: expression nodes are never held in statics (they
// would outlive the node store at exit).
SymScalar UpperX() { return SymScalar::ConstructVariableText(u"X", SCReal(0.0)); }

std::u16string NumberText(const SCReal& x, const vxDisplayProperties& style)
{
    return x.Format(style.GetNumberFormat(16));
}

// The names of the variables of an expression.
std::set<std::u16string> VariableNames(const SymScalar& expression, std::vector<SymScalar>* variables = nullptr)
{
    OrderedSymScalarList list;
    expression.CollectVariables(list);
    std::set<std::u16string> names;
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const SymScalar& v = *list.ItemAt(static_cast<std::size_t>(i));
        names.insert(v.ToLinearText());
        if (variables != nullptr)
            variables->push_back(v);
    }
    return names;
}

// The function a definition applies; empty for other values.
SymFunction AppliedFunction(const SymScalar& definition)
{
    if (definition.GetTypeId() != NodeType::FunctionApplication)
        return SymFunction();
    return static_cast<const FunctionApplication&>(*definition).GetFunction();
}

// The body of a function at X: its definition's when it has one.
bool BodyAtX(const SymFunction& function, SymScalar& body)
{
    if (function.IsNull())
        return false;
    const SymFunction definition = function->GetDefinition();
    body = (definition.IsNull() ? function : definition)->ApplyToArgument(UpperX());
    return true;
}

} // namespace

void vxEngineVariableRange(const SCReal& x, SCReal& minimum, SCReal& maximum)
{
    minimum = SCReal(0.0), maximum = SCReal(1.0);
    if (!IsFiniteReal(x))
        return;
    if (x.value > 0)
        minimum = SCReal(x.value / 2), maximum = SCReal(2 * x.value);
    else if (x.value < 0)
        minimum = SCReal(2 * x.value), maximum = SCReal(x.value / 2);
}

// ---- variables ----

std::u16string vxBaseVariable::GetValueText() const { return NumberText(value.GetValue(), style); }

vxVariable::vxVariable(const SCName& name, const SymScalar& value, bool flag)
    : vxBaseVariable(name, value), flag(flag)
{
    const SCReal x = value.GetValue();
    if (!IsFiniteReal(x))
        return;
    if (x.value > 0)
        minimum = SCReal(0.0), maximum = SCReal(2 * x.value);
    else if (x.value < 0)
        minimum = SCReal(2 * x.value), maximum = SCReal(0.0);
}

std::u16string vxVariable::GetMinimumText() const { return NumberText(minimum, style); }

std::u16string vxVariable::GetMaximumText() const { return NumberText(maximum, style); }

double vxVariable::GetStep() const
{
    if (stepsDivisor <= 0)
        return 0.0;
    return (maximum.value - minimum.value) / (static_cast<double>(stepsDivisor) * 1000.0);
}

// ---- function variables ----

std::u16string vxFunctionVariable::GetValueText() const
{
    SymScalar body;
    return GetBodyAtX(body) ? body.ToLinearText() : std::u16string();
}

bool vxFunctionVariable::GetBodyAtX(SymScalar& body) const { return BodyAtX(AppliedFunction(value), body); }

bool vxFunctionVariable::SetDefinition(const SymScalar& expression, vxDoc* document)
{
    if (expression.GetTypeId() == NodeType::FunctionApplication) {
        value = expression;
        return true;
    }
    return SetBody(expression, document);
}

bool vxFunctionVariable::SetBody(const SymScalar& expression, vxDoc* document)
{
    if (document == nullptr)
        return false;
    const SymScalar lowerX = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SymScalar x = UpperX();
    SymScalar body = expression.SubstituteVariable(lowerX, x, true);
    document->GetFigureEngine()->variableEngine.ConsolidateExpression(body);
    // The argument stays the function's own: taking in the engine's symbols
    // must not tie it to a figure variable that happens to be called X.
    body = body.SubstituteVariable(UpperX(), x, true);
    const SymFunction function = SymFunctionBody::ConstructParts(body, x);
    const SymFunction named = SymGenericFunction::ConstructNamed(name, function, true);
    value = FunctionApplication::Construct(named, x);
    return true;
}

// ---- both containers ----

template <class Entry>
bool vxNamedEntries<Entry>::Refresh()
{
    if (document == nullptr || !document->HasFigureEngine())
        return false;
    const std::map<std::u16string, Entry> before = entries;
    for (auto& [name, entry] : entries)
        entry.stale = true;
    SyncFromEngine();
    std::erase_if(entries, [](const auto& entry) { return entry.second.stale; });
    bool changed = before.size() != entries.size();
    for (const auto& [name, entry] : before) {
        const auto it = entries.find(name);
        changed = changed || it == entries.end() || Differs(entry, it->second);
    }
    if (changed)
        document->Modify(true);
    return changed;
}

template class vxNamedEntries<vxVariable>;
template class vxNamedEntries<vxFunctionVariable>;

// ---- the variable container ----

bool vxVariableContainer::Differs(const vxVariable& before, const vxVariable& after) const
{
    const SCReal a = before.value.GetValue(), b = after.value.GetValue();
    return a.kind != b.kind || a.value != b.value || before.flag != after.flag;
}

bool vxVariableContainer::ApplyOne(const std::u16string& name)
{
    const auto it = entries.find(name);
    if (document == nullptr || it == entries.end())
        return false;
    // The engine knows its variables by their own nodes: the element is the
    // engine's variable of this name when it has one.
    SymVariableArray engine;
    document->GetEngineVariables(engine);
    SymScalar element = SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(0.0));
    bool known = false;
    for (std::int32_t i = 0; i < engine.GetCount(); ++i)
        if (engine.GetName(i).GetText() == name)
            element = engine.GetElement(i), known = true;
    // The engine's node is shared by every value that uses the variable: a
    // value it would refuse must never reach it. A refused value leaves the
    // entry with the value the figure holds, which the snapshot writes.
    const SCReal held = element.GetValue();
    auto refuse = [&] {
        if (known)
            it->second.value = SymScalar::ConstructReal(held);
        return false;
    };
    if (!IsFiniteReal(it->second.value.GetValue()))
        return refuse();
    element.SetNumericValue(it->second.value.GetValue());
    SymVariableArray one;
    one.Append(SCName::ConstructText(name), element, it->second.flag ? 1 : 0);
    if (!document->SetEngineVariables(one))
        return refuse();
    document->Modify(true);
    return true;
}

bool vxVariableContainer::SetValue(const std::u16string& name, const std::u16string& text, std::u16string& message)
{
    message.clear();
    if (document == nullptr || entries.count(name) == 0) {
        message = u"There is no variable " + name + u".";
        if (document != nullptr)
            document->SetLastEditMessage(message);
        return false;
    }
    // Read as typed values are, so that the definition is the one a figure
    // read back holds.
    AlgebraParser parser(true);
    const SymExpression parsed = parser.Parse(text, true);
    if (parser.GetLastErrorCode() != 0 || parsed.IsEmpty() || parsed.GetKind() != SymExpressionKind::Scalar ||
        parsed.AsSymScalar().IsNull()) {
        message = parser.GetLastErrorMessage().empty() ? u"The value is not a number." : parser.GetLastErrorMessage();
        document->SetLastEditMessage(message);
        return false;
    }
    const SCReal x = parsed.AsSymScalar().GetValue();
    if (!IsFiniteReal(x)) {
        message = u"The value of " + name + u" must be a finite number.";
        document->SetLastEditMessage(message);
        return false;
    }
    const bool taken = document->RunTypedEdit(wxGetTranslation("Set Variable Value"), [&](std::u16string& why) {
        entries[name].value = SymScalar::ConstructReal(x);
        if (ApplyOne(name))
            return true;
        // The figure refused it: a length it cannot hold, a negative radius.
        why = ToU16String(wxGetTranslation("The figure cannot be constructed with this value."));
        return false;
    });
    message = document->GetLastEditMessage();
    return taken;
}

bool vxVariableContainer::ApplyThroughLock(const std::u16string& name, const vxVariable& entry)
{
    const auto it = entries.find(name);
    if (it == entries.end())
        return false;
    it->second = entry;
    it->second.flag = true;
    bool applied = ApplyOne(name);
    if (!entry.flag) {
        entries.at(name).flag = false;
        applied = ApplyOne(name) && applied;
    }
    return applied;
}

void vxSetVariableValues(const SymExpression& expression, const std::map<std::u16string, SCReal>& values)
{
    if (values.empty() || expression.GetObject() == nullptr)
        return;
    std::vector<SymScalar> parts;
    if (expression.GetKind() == SymExpressionKind::Scalar)
        parts.push_back(expression.AsSymScalar());
    else if (const auto* vector = dynamic_cast<const SymVector*>(expression.GetObject()))
        parts = {vector->GetX(), vector->GetY()};
    for (SymScalar& part : parts) {
        PresentValuesFunctional present(values);
        present.Visit(part);
    }
}

void vxVariableContainer::ApplyAll()
{
    if (document == nullptr)
        return;
    SymVariableArray variables;
    document->GetEngineVariables(variables);
    MergeInto(variables);
    document->SetEngineVariables(variables);
}

void vxVariableContainer::MergeInto(SymVariableArray& variables) const
{
    SymVariableArray merged;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
        SymScalar element = variables.GetElement(i);
        std::uint8_t flag = variables.GetFlag(i);
        const auto it = entries.find(variables.GetName(i).GetText());
        if (it != entries.end()) {
            flag = it->second.flag ? 1 : 0;
            element.SetNumericValue(it->second.value.GetValue());
        }
        merged.Append(variables.GetName(i), element, flag);
    }
    variables = merged;
}

void vxVariableContainer::SyncFromEngine()
{
    if (document == nullptr)
        return;
    SymVariableArray engine;
    document->GetEngineVariables(engine);
    for (std::int32_t i = 0; i < engine.GetCount(); ++i) {
        const std::u16string name = engine.GetName(i).GetText();
        const SymScalar value = SymScalar::ConstructReal(engine.GetElement(i).GetValue());
        const bool flag = engine.GetFlag(i) != 0;
        const auto it = entries.find(name);
        if (it == entries.end()) {
            // The engine keeps no ranges of its own.
            vxVariable made(engine.GetName(i), value, flag);
            vxEngineVariableRange(value.GetValue(), made.minimum, made.maximum);
            // A variable typed as an angle in degrees brings its range.
            if (const auto* typed = dynamic_cast<const RVVariable*>(&*engine.GetElement(i)))
                typed->GetRange(made.minimum, made.maximum);
            entries.emplace(name, made);
        } else {
            it->second.value = value;
            it->second.flag = flag;
            it->second.stale = false;
        }
    }
}

// ---- the function container ----

bool vxFunctionContainer::Differs(const vxFunctionVariable& before, const vxFunctionVariable& after) const
{
    return before.GetValueText() != after.GetValueText();
}

bool vxFunctionContainer::ApplyOne(const std::u16string& name)
{
    const auto it = entries.find(name);
    if (document == nullptr || it == entries.end())
        return false;
    SymScalar body;
    if (!it->second.GetBodyAtX(body))
        return false;
    vxEngineFunctionArray engine;
    document->GetEngineFunctions(engine);
    const auto old = std::find_if(engine.begin(), engine.end(), [&name](const auto& f) { return f.first == name; });
    std::set<std::u16string> oldNames;
    if (old != engine.end()) {
        // The symbols the function had stay the engine's own, with their
        // values.
        std::vector<SymScalar> oldVariables;
        SymScalar oldBody;
        if (BodyAtX(old->second, oldBody))
            oldNames = VariableNames(oldBody, &oldVariables);
        for (const SymScalar& v : oldVariables)
            body = body.SubstituteVariable(v, v, false);
    }
    std::vector<SymScalar> newVariables;
    VariableNames(body, &newVariables);
    for (SymScalar& v : newVariables)
        if (v.ToLinearText() != u"X" && oldNames.count(v.ToLinearText()) == 0)
            v.SetNumericValue(SCReal(0.7));
    // The body holds X as made by the definition: the argument is found in it.
    SymScalar x = UpperX();
    std::vector<SymScalar> symbols;
    VariableNames(body, &symbols);
    for (const SymScalar& v : symbols)
        if (v.ToLinearText() == u"X")
            x = v;
    const SymFunction function = SymFunctionBody::ConstructParts(body, x);
    document->SetEngineFunctions({{name, function}});
    document->Modify(true);
    return true;
}

void vxFunctionContainer::ApplyAll()
{
    if (document == nullptr)
        return;
    vxEngineFunctionArray functions;
    document->GetEngineFunctions(functions);
    MergeInto(functions);
    document->SetEngineFunctions(functions);
}

void vxFunctionContainer::MergeInto(vxEngineFunctionArray& functions) const
{
    for (auto& [name, function] : functions) {
        const auto it = entries.find(name);
        if (it == entries.end())
            continue;
        const SymFunction defined = AppliedFunction(it->second.value);
        if (!defined.IsNull())
            function = defined->GetDefinition().IsNull() ? defined : defined->GetDefinition();
    }
}

namespace {

// A function the figure made up a shape for, as a figure read back holds it:
// the file keeps its body simplified, in MathML, with the values of its
// symbols beside it.
vxFunctionVariable AsReadBack(const vxFunctionVariable& made, vxDoc* document)
{
    SymScalar body;
    if (!made.GetBodyAtX(body))
        return made;
    body = body.Simplify();
    LayoutOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digitCount = 15;
    options.writeVariableValues = true;
    const SymExpression simplified(body);
    const std::u16string mathml =
        SymExpressionObject::ToMathMLEntities(simplified.GetObject()->ToMathML(false, true, options));
    SymExpression parsed;
    if (!ParseContentMathML(parsed, u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + mathml, true) ||
        parsed.GetKind() != SymExpressionKind::Scalar)
        return made;
    SymScalar scalar = parsed.AsSymScalar();
    OrderedSymScalarList symbols;
    body.CollectVariables(symbols);
    for (std::int32_t i = 0; i < symbols.GetCount(); ++i) {
        const SymScalar& v = *symbols.ItemAt(static_cast<std::size_t>(i));
        const std::u16string name = VariableNameText(v);
        if (name == u"X")
            continue;
        scalar = scalar.SubstituteVariable(SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(0.0)),
                                           SymScalar::ConstructVariable(SCName::ConstructText(name), v.GetValue()),
                                           true);
    }
    vxFunctionVariable read(made.name, SymScalar());
    if (!read.SetBody(scalar, document))
        return made;
    read.defined = true;
    return read;
}

} // namespace

void vxFunctionContainer::SyncFromEngine()
{
    if (document == nullptr)
        return;
    vxEngineFunctionArray engine;
    document->GetEngineFunctions(engine);
    for (const auto& [name, function] : engine) {
        const SymScalar definition = FunctionApplication::Construct(function, UpperX());
        const auto it = entries.find(name);
        if (it == entries.end()) {
            entries.emplace(name, vxFunctionVariable(SCName::ConstructText(name), definition));
        } else {
            it->second.value = definition;
            it->second.stale = false;
        }
    }
    for (auto& [name, entry] : entries)
        entry.stale = entry.stale && !entry.defined;
    // A figure read back binds its values to the functions of a first
    // reading: they take this figure's own now.
    document->BindDefinedFunctions(false);
}

namespace {

// The user functions the expression applies, by name.
std::set<std::u16string> AppliedFunctionNames(const SymScalar& expression)
{
    CEStringList names;
    FunctionNameListFunctional collect(names);
    SymScalar walked = expression;
    collect.Visit(walked);
    std::set<std::u16string> out;
    for (const std::u16string* name : names)
        out.insert(*name);
    return out;
}

// The named functions an expression applies, each once.
class AppliedFunctionsFunctional : public RecurseFirstSymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() != NodeType::FunctionApplication)
            return;
        const SymFunction& f = static_cast<const FunctionApplication&>(*h).GetFunction();
        if (f.Get() != nullptr && f->GetKind() == SymBaseFunction::GenericKind)
            found.emplace(f->GetName().GetText(), f);
    }
    std::map<std::u16string, SymFunction> found;
};

} // namespace

std::map<std::u16string, SymFunction> vxAppliedFunctions(const SymScalar& expression)
{
    AppliedFunctionsFunctional applied;
    SymScalar walked = expression;
    applied.Visit(walked);
    return applied.found;
}

namespace {

// Whether the name reads as the name of a user function: name(x) parses to
// an application of a function of exactly that name.
bool IsFunctionName(const std::u16string& name)
{
    if (name.empty())
        return false;
    AlgebraParser parser;
    const SymExpression parsed = parser.Parse(name + u"(x)", false);
    if (parser.GetLastErrorCode() != 0 || parsed.IsEmpty() || parsed.GetKind() != SymExpressionKind::Scalar)
        return false;
    const SymFunction applied = AppliedFunction(parsed.AsSymScalar());
    return !applied.IsNull() && applied->GetKind() == SymBaseFunction::GenericKind &&
           applied->GetName().GetText() == name;
}

} // namespace

namespace {

// What an application computes with: a named function's definition, or
// the function itself.
const SymBaseFunction* Computed(const SymFunction& f)
{
    const SymFunction definition = f->GetDefinition();
    return definition.IsNull() ? f.Get() : definition.Get();
}

// The defined function an application of a named function is to take; null
// when it takes none or computes with that one already.
const SymFunction* Replacement(const SymFunction& f, const std::map<std::u16string, SymFunction>& defined)
{
    if (f.IsNull() || f->GetKind() != SymBaseFunction::GenericKind)
        return nullptr;
    const auto it = defined.find(f->GetName().GetText());
    if (it == defined.end() || it->second.IsNull() || Computed(it->second) == Computed(f))
        return nullptr;
    return &it->second;
}

// Applications of the named functions take the given ones. An application
// keeps a named function, so that the next definition finds it by its name.
class DefinedFunctionsFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit DefinedFunctionsFunctional(const std::map<std::u16string, SymFunction>& defined) : defined_(defined) {}
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() != NodeType::FunctionApplication)
            return;
        auto& application = static_cast<FunctionApplication&>(*h);
        const SymFunction f = application.GetFunction();
        if (const SymFunction* taken = Replacement(f, defined_))
            application.SetFunction((*taken)->GetKind() == SymBaseFunction::GenericKind
                                        ? *taken
                                        : SymGenericFunction::ConstructNamed(f->GetName(), *taken, true));
    }

private:
    const std::map<std::u16string, SymFunction>& defined_;
};

// Finds an application that is to take another function.
class OtherFunctionsFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit OtherFunctionsFunctional(const std::map<std::u16string, SymFunction>& defined) : defined_(defined) {}
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override
    {
        if (!found && h.GetTypeId() == NodeType::FunctionApplication)
            found = Replacement(static_cast<FunctionApplication&>(*h).GetFunction(), defined_) != nullptr;
    }
    bool found = false;

private:
    const std::map<std::u16string, SymFunction>& defined_;
};

} // namespace

bool vxReachesName(const std::u16string& target, const std::set<std::u16string>& start,
                   const std::function<std::set<std::u16string>(const std::u16string&)>& uses)
{
    std::set<std::u16string> seen;
    std::vector<std::u16string> open(start.begin(), start.end());
    while (!open.empty()) {
        const std::u16string next = open.back();
        open.pop_back();
        if (next == target)
            return true;
        if (!seen.insert(next).second)
            continue;
        const std::set<std::u16string> more = uses(next);
        open.insert(open.end(), more.begin(), more.end());
    }
    return false;
}

SymExpression vxApplyDefinedFunctions(const SymExpression& value, const std::map<std::u16string, SymFunction>& defined)
{
    if (defined.empty() || value.IsEmpty() || value.GetKind() != SymExpressionKind::Scalar)
        return value;
    SymScalar scalar = value.AsSymScalar();
    bool applies = false;
    for (const std::u16string& name : AppliedFunctionNames(scalar))
        applies = applies || defined.count(name) != 0;
    if (!applies)
        return value;
    // Visited from the root: a value that is one application, f(3), is an
    // application too (ApplyFunctional would walk only below it).
    DefinedFunctionsFunctional take(defined);
    take.Visit(scalar);
    scalar.ReevaluateNumeric();
    return SymExpression(scalar);
}

bool vxAppliesOtherFunctions(const SymExpression& value, const std::map<std::u16string, SymFunction>& defined)
{
    if (defined.empty() || value.IsEmpty() || value.GetKind() != SymExpressionKind::Scalar)
        return false;
    SymScalar walked = value.AsSymScalar();
    OtherFunctionsFunctional find(defined);
    find.Visit(walked);
    return find.found;
}

std::map<std::u16string, SymFunction> vxFunctionContainer::DefinedFunctions() const
{
    std::map<std::u16string, SymFunction> defined;
    std::set<std::u16string> seen;
    // Each after the functions its body applies, which it applies as made
    // here, as a reader reads them (a cycle is cut where it closes).
    const std::function<void(const std::u16string&)> make = [&](const std::u16string& name) {
        const auto it = entries.find(name);
        if (it == entries.end() || !seen.insert(name).second)
            return;
        const vxFunctionVariable& entry = it->second;
        const SymFunction f = AppliedFunction(entry.value);
        if (!entry.defined || f.IsNull())
            return;
        SymScalar body;
        const bool hasBody = entry.GetBodyAtX(body);
        // Made again when its text or a function it applies changes.
        std::u16string text = entry.GetValueText();
        if (hasBody)
            for (const std::u16string& used : AppliedFunctionNames(body)) {
                make(used);
                if (const auto taken = defined.find(used); taken != defined.end())
                    for (const char c : '\n' + std::to_string(reinterpret_cast<std::uintptr_t>(taken->second.Get())))
                        text += static_cast<char16_t>(c);
            }
        // The engine holds the function in its own form (and changes it in
        // place at the next definition); values take one made as a reader
        // makes it, from the body with the engine's symbols.
        auto& made = made_[name];
        if (made.second.IsNull() || made.first != text) {
            vxFunctionVariable copy = entry;
            made = {text, f};
            if (document != nullptr && hasBody) {
                body.DeepCopy();
                const SymExpression bound = vxApplyDefinedFunctions(SymExpression(body), defined);
                if (bound.GetKind() == SymExpressionKind::Scalar)
                    body = bound.AsSymScalar();
                if (copy.SetBody(body, document))
                    made.second = AppliedFunction(copy.value);
            }
        }
        defined.emplace(name, made.second);
    };
    for (const auto& [name, entry] : entries)
        make(name);
    return defined;
}

SymExpression vxFunctionContainer::WithDefinitions(const SymExpression& value) const
{
    return vxApplyDefinedFunctions(value, DefinedFunctions());
}

bool vxFunctionContainer::Define(const std::u16string& name, const std::u16string& text, std::u16string& message)
{
    message.clear();
    if (document == nullptr) {
        message = u"The function has no document.";
        return false;
    }
    auto refuse = [&](const std::u16string& reason) {
        message = reason;
        document->SetLastEditMessage(message);
        return false;
    };
    if (!IsFunctionName(name))
        return refuse(u"\"" + name + u"\" is not a name a function can have.");
    if (document->GetVariables().entries.count(name) != 0)
        return refuse(u"\"" + name + u"\" is the name of a variable.");
    // Read as typed values are, so that the definition is the one a figure
    // read back holds.
    AlgebraParser parser(true);
    const SymExpression parsed = parser.Parse(text, true);
    if (parser.GetLastErrorCode() != 0 || parsed.IsEmpty() || parsed.GetKind() != SymExpressionKind::Scalar ||
        parsed.AsSymScalar().IsNull())
        return refuse(parser.GetLastErrorMessage().empty() ? u"The definition is not a scalar expression."
                                                           : parser.GetLastErrorMessage());
    vxFunctionVariable entry = Get(name);
    entry.name = SCName::ConstructText(name);
    // Written in X and simplified again, the body is in the order a figure
    // read back gives it.
    const SymScalar inX =
        parsed.AsSymScalar()
            .SubstituteVariable(SymScalar::ConstructVariableText(u"x", SCReal(0.0)), UpperX(), true)
            .Simplify();
    if (!entry.SetBody(inX, document))
        return refuse(u"The function has no document.");
    SymScalar body;
    if (!entry.GetBodyAtX(body))
        return refuse(u"The definition is not a scalar expression.");
    // A function that applies itself has no value anywhere.
    const auto uses = [this](const std::u16string& f) {
        SymScalar used;
        return GetFunction(f).GetBodyAtX(used) ? AppliedFunctionNames(used) : std::set<std::u16string>();
    };
    if (vxReachesName(name, AppliedFunctionNames(body), uses))
        return refuse(u"The definition of " + name + u" cannot use " + name + u" itself.");
    if (entries.count(name) != 0 && entries[name].defined && entries[name].GetValueText() == entry.GetValueText())
        return refuse(u"The definition of " + name + u" is unchanged.");
    entry.defined = true;
    const bool taken = document->RunTypedEdit(wxGetTranslation("Define Function"), [&](std::u16string&) {
        // A function the body applies that the figure has no entry for takes
        // the entry a file then holds for it, and its made-up shape becomes
        // the one the file reads back (the same values, stored alike): what
        // applies it then saves as a reopened figure saves it.
        for (const auto& [used, f] : vxAppliedFunctions(body))
            if (entries.count(used) == 0) {
                const vxFunctionVariable read = AsReadBack(
                    vxFunctionVariable(f->GetName(), FunctionApplication::Construct(f, UpperX())), document);
                entries.emplace(used, read);
                const SymFunction readFunction = AppliedFunction(read.value);
                if (read.defined && !readFunction.IsNull() && !readFunction->GetDefinition().IsNull())
                    f.Get()->SetDefinition(readFunction->GetDefinition());
            }
        entries[name] = entry;
        ApplyOne(name);
        return true;
    });
    message = document->GetLastEditMessage();
    return taken;
}
