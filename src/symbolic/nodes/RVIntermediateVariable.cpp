// Intermediate variables: the abbreviation prints as its name, while value,
// derivative and substitution see through to the definition, with caches.
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// The type test guards the cast. Null means any other node, including another intermediate
// variable, and callers use it to tell whether a name can be derived. The pointer is borrowed from
// x and owns nothing.
const RVVariable* AsPlainVariable(const SymScalar& x)
{
    return x.GetTypeId() == NodeType::Variable ? static_cast<const RVVariable*>(x.GetNode()) : nullptr;
}

}  // namespace

RVIntermediateVariable::RVIntermediateVariable() = default;

RVIntermediateVariable::RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition,
                                               std::int32_t creatorFlag)
    : variable_(variable), definition_(definition), creatorFlag_(creatorFlag)
{
    // The value is the definition's, whatever value the name variable was built with.
    SetCachedValue(definition.GetValue());
}

RVIntermediateVariable::RVIntermediateVariable(std::u16string_view nameText, const SymScalar& definition)
    : RVIntermediateVariable(SymScalar::ConstructVariableText(nameText, definition.GetValue()), definition, 0)
{
}

// Call this before substituting another variable or value: Substitute returns the cached result
// without comparing its arguments. Storing 0 also lets go of the previous result.
void RVIntermediateVariable::ClearSubstitutionCache() const
{
    substitutionCached_ = false;
    substitutionResult_ = Integer(0);
}

// A definition shared by many places is evaluated once per stamp.
void RVIntermediateVariable::UpdateCachedValue()
{
    // The definition must be refreshed before its cached value is read, or this node would take
    // over a stale one.
    definition_->RefreshCachedValue();
    SetCachedValue(definition_->GetCachedValue());
}

// ---------------------------------------------------------------------------
// Texts: the name, for every target

std::u16string RVIntermediateVariable::MakeOwnText(int options) const { return variable_->ToOwnText(options); }
std::u16string RVIntermediateVariable::MakeMathematicaText(int o) const { return variable_->ToMathematicaText(o); }
std::u16string RVIntermediateVariable::MakeJavaText(int flag) const { return variable_->ToJavaText(flag); }
std::u16string RVIntermediateVariable::MakeCText() const { return variable_->ToCText(); }
std::u16string RVIntermediateVariable::MakeCSharpText() const { return variable_->ToCSharpText(); }
std::u16string RVIntermediateVariable::MakeVisualBasicText(int f) const { return variable_->ToVisualBasicText(f); }
std::u16string RVIntermediateVariable::MakeMapleText(int options) const { return variable_->ToMapleText(options); }
std::u16string RVIntermediateVariable::MakeMuPADText(int options) const { return variable_->ToMuPADText(options); }
std::u16string RVIntermediateVariable::MakeDeriveText(int options) const { return variable_->ToDeriveText(options); }
std::u16string RVIntermediateVariable::MakeMaximaText(int options) const { return variable_->ToMaximaText(options); }
std::u16string RVIntermediateVariable::MakeNspireText(int options) const { return variable_->ToNspireText(options); }

std::u16string RVIntermediateVariable::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return u"<ci>" + variable_->ToContentMathML(options) + u"</ci>";
}

// ---------------------------------------------------------------------------
// Calculus

void RVIntermediateVariable::MarkDependency(const SymScalar& variable)
{
    // One walk per pass through a shared definition.
    if (GetDependencyMark() != DependencyMark::Unset)
        return;
    // Identity is decided by node, not by name. When this node is itself the variable, its
    // definition is not walked at all.
    if (variable.GetNode() == this) {
        SetDependencyMark(DependencyMark::Depends);
        return;
    }
    // The definition marks itself first and its verdict is then copied. Since a mark already set
    // ends the method early, marks have to be reset before a pass for a different variable.
    definition_->MarkDependency(variable);
    SetDependencyMark(definition_->GetDependencyMark());
}

SCReal RVIntermediateVariable::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // Given a value for itself, the node ignores its definition; otherwise the value is used for
    // the variable wherever the definition contains it.
    if (variable.GetNode() == this)
        return value;
    return definition_->EvaluateWithValues(variable, value);
}

// du/dx for u = d: the intermediate named D_u_x over dd/dx, made once per
// name and found again in the cache.
SymScalar RVIntermediateVariable::Derivative(const SymScalar& variable) const
{
    // Relies on marks set for this same variable. An independent definition yields a plain 0
    // rather than a named intermediate that equals 0; an unset mark takes the full route below.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (variable.GetNode() == this)
        return Integer(1);
    const RVVariable* x = AsPlainVariable(variable);
    const RVVariable* u = AsPlainVariable(variable_);
    // A derivative name needs two plain variables. Otherwise the definition's derivative is
    // returned directly, without an abbreviation and without being cached.
    if (x == nullptr || u == nullptr)
        return definition_->Derivative(variable);
    const SCName name(u->Name()->CreateDerivativeName(x->Name()));
    // The key serves for the search and, if nothing is found, as the name of the new node. Its 0.0
    // does not become that node's value, which the constructor takes from the derivative.
    const SymScalar key = SymScalar::ConstructVariable(name, SCReal(0.0));
    const CanonicalComparison canonical;
    // Entries are the nodes pushed below, so the cast holds. Returning the stored node makes
    // repeated derivatives share one definition: for u = x^2, each request for du/dx gives the
    // same node over 2*x.
    for (const SymScalar& cached : derivativeCache_) {
        const auto& known = static_cast<const RVIntermediateVariable&>(*cached);
        if (canonical.Compare(known.variable_, key) == 0)
            return cached;
    }
    const SymScalar derivative = definition_->Derivative(variable);
    SymScalar made(new RVIntermediateVariable(key, derivative, 0));
    derivativeCache_.push_back(made);
    return made;
}

// The renamed copy's name: a derivative name with the variable renamed when
// one plain variable replaces another, else the next indexed name.
SCName RVIntermediateVariable::NameForSubstitution(const SymScalar& variable, const SymScalar& value) const
{
    // The name must be a plain variable, because u is dereferenced without a test; Substitute
    // checks this before calling.
    const RVVariable* u = AsPlainVariable(variable_);
    const RVVariable* x = AsPlainVariable(variable);
    const RVVariable* t = AsPlainVariable(value);
    if (x != nullptr && t != nullptr) {
        SCName renamed = u->Name();
        if (renamed->RenameVariable(x->Name(), t->Name()))
            return renamed;
    }
    // The counter advances with each fallback, so successive copies made from this node get
    // different indices.
    return SCName(std::make_unique<IndexedName>(u->Name(), renameCount_++));
}

SymScalar RVIntermediateVariable::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Self();
    // The test comes before the arguments are looked at, so the cache serves one substitution at a
    // time. Within it, all uses of this node get the same renamed copy instead of a new index
    // each.
    if (substitutionCached_)
        return substitutionResult_;
    if (variable.GetNode() == this)
        return value;
    // Without descend the definition stays closed and nothing is cached; only a substitution for
    // this very node, handled above, has an effect.
    if (!descend)
        return Self();
    // For u = x^2 and x replaced by 3, the new definition is 3^2 and the copy gets an indexed
    // name, since 3 is no plain variable. A name that is not a plain variable itself is kept as it
    // is.
    const SymScalar definition = definition_->Substitute(variable, value, true);
    const SymScalar name = AsPlainVariable(variable_) != nullptr
        ? SymScalar::ConstructVariable(NameForSubstitution(variable, value), definition.GetValue())
        : variable_;
    substitutionResult_ = SymScalar(new RVIntermediateVariable(name, definition, 0));
    substitutionCached_ = true;
    return substitutionResult_;
}

// ---------------------------------------------------------------------------
// Walks, order, copies

void RVIntermediateVariable::ApplyFunctionalToOperands(SymScalarFunctional& functional)
{
    // A functional that does not descend sees nothing below this node. The name variable is not
    // visited in either case.
    if (!functional.DescendIntoIVDefinitions())
        return;
    AlgebraCancel::ThrowIfCancelled();
    functional.Visit(definition_);
}

int RVIntermediateVariable::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::IntermediateVariable)
        return RValue::CompareCanonical(other);
    const auto& peer = static_cast<const RVIntermediateVariable&>(other);
    // Only the names are compared. Two nodes with equal names count as equal even if their
    // definitions differ, so changed definitions need changed names.
    return CanonicalComparison().Compare(variable_, peer.variable_);
}

SymScalar RVIntermediateVariable::CopyTreeAndVariables() const
{
    // Name and definition are copied separately and the creator flag restarts at 0; neither cache
    // is handed to the copy.
    return SymScalar(
        new RVIntermediateVariable(variable_->CopyTreeAndVariables(), definition_->CopyTreeAndVariables(), 0));
}

// Generator text

std::u16string RVIntermediateVariable::MakeGeneratorText(const CodeGenerator& generator) const
{
    return variable_->ToGeneratorText(generator);
}
