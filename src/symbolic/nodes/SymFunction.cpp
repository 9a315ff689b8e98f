// Symbolic functions: the handle, the three kinds, their binary form and the
// default shapes of generic functions.
#include "symbolic/nodes/SymFunction.h"

#include <utility>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Nested function evaluations and derivative caches deeper than this stop:
// functions that reach each other through their definitions (f defined by g,
// g by f) would otherwise recurse until the stack overflows.
constexpr int kMaxFunctionNesting = 64;
// Longest chain of derivatives followed when looking for the function below.
constexpr int kMaxDerivativeChain = 1000;

// Shared by all guards on a thread, so evaluating, differentiating and cache renewal draw on one
// depth budget. Each thread starts at 0.
thread_local int functionNesting = 0;

// Counts one level of nesting for the lifetime of the guard.
class NestingGuard {
public:
    // Counts even when the limit is already passed; callers ask TooDeep() right after, and the
    // destructor takes the level back on every way out.
    NestingGuard() { ++functionNesting; }
    ~NestingGuard() { --functionNesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    // The guard's own level is included: 64 nested guards pass, the 65th reports too deep.
    bool TooDeep() const { return functionNesting > kMaxFunctionNesting; }
};

SCReal Indeterminate() { return SCReal::ConstructFromKind(SCReal::Indeterminate); }

// The function at the bottom of a chain of derivatives.
const SymBaseFunction* Innermost(const SymBaseFunction* f)
{
    // Follows GetFunction, not GetDefinition, so no derivative cache is renewed by the walk. The
    // result is null for a null start, for a derivative without a function and for a chain over
    // the limit; callers must test for it.
    for (int i = 0; f != nullptr && f->GetKind() == SymBaseFunction::DerivativeKind; ++i) {
        if (i > kMaxDerivativeChain)
            return nullptr;
        f = static_cast<const SymDerivativeFunction*>(f)->GetFunction().Get();
    }
    return f;
}

// Finds an application of a function of the given name (or of a derivative
// of it), walking into intermediate-variable definitions.
class AppliesFunctionalNamed : public OrSymScalarFunctional {
public:
    explicit AppliesFunctionalNamed(const SCName& name) : name_(name) {}
    bool KeepsTrees() const override { return true; }
    bool DescendIntoIVDefinitions() const override { return true; }
    bool Test(SymScalar& h) override
    {
        // The type test has to come before the cast to FunctionApplication below.
        if (h.GetTypeId() != NodeType::FunctionApplication)
            return false;
        // Matches by name, not by address, so another instance with the same name counts too. With
        // the name f, both f(x) and f''(x) match, since Innermost strips the derivatives.
        const SymBaseFunction* f = Innermost(static_cast<const FunctionApplication&>(*h).GetFunction().Get());
        return f != nullptr && f->GetKind() == SymBaseFunction::GenericKind && f->GetName().Equals(name_);
    }

private:
    // A reference, not a copy: the name passed in must outlive the finder.
    const SCName& name_;
};

// A function of the kind, empty, for the reader; null for an unknown kind.
SymBaseFunction* MakeEmptyFunction(std::int32_t kind)
{
    // The function comes back with reference count 0 and no owner, so the caller has to put it in
    // a handle. Kind 2, for example, gives null.
    switch (kind) {
    case SymBaseFunction::BodyKind:
        return new SymFunctionBody();
    case SymBaseFunction::GenericKind:
        return new SymGenericFunction();
    case SymBaseFunction::DerivativeKind:
        return new SymDerivativeFunction();
    default:
        return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// SymFunction

SymFunction::SymFunction(SymBaseFunction* function) noexcept : function_(function)
{
    // A new function starts at count 0, so its first handle brings it to 1.
    if (function_ != nullptr)
        function_->AddReference();
}

SymFunction::SymFunction(const SymFunction& other) noexcept : SymFunction(other.function_) {}

// The reference moves with the pointer: the count stays as it is and the other handle becomes
// empty.
SymFunction::SymFunction(SymFunction&& other) noexcept : function_(std::exchange(other.function_, nullptr)) {}

SymFunction& SymFunction::operator=(const SymFunction& other) noexcept
{
    if (function_ != other.function_) {
        // The new reference first: the old function may own the other handle.
        if (other.function_ != nullptr)
            other.function_->AddReference();
        Release();
        function_ = other.function_;
    }
    return *this;
}

SymFunction& SymFunction::operator=(SymFunction&& other) noexcept
{
    if (this != &other) {
        // The pointer is taken out before Release, because deleting the old function may destroy
        // the other handle; after that only the local copy is used.
        SymBaseFunction* incoming = std::exchange(other.function_, nullptr);
        Release();
        function_ = incoming;
    }
    return *this;
}

SymFunction::~SymFunction() { Release(); }

void SymFunction::Release() noexcept
{
    // The handle is emptied before the reference is dropped, so a deletion that leads back to this
    // handle finds it null and does not release twice.
    if (function_ != nullptr)
        std::exchange(function_, nullptr)->ReleaseReference();
}

std::u16string SymFunction::ToContentMathML() const
{
    return function_ != nullptr ? function_->ToContentMathML() : std::u16string();
}

void SymFunction::Write(SCWriteFile& file) const
{
    // 0 can mark the empty handle because no function kind uses it.
    file.WriteInt32(function_ != nullptr ? function_->GetKind() : 0);
    if (function_ != nullptr)
        function_->Write(file);
}

void SymFunction::Read(SCReadFile& file)
{
    // When the kind cannot be read, the handle keeps the function it had.
    const std::int32_t kind = file.ReadInt32();
    if (file.HasFailed())
        return;
    if (kind == 0) {
        *this = SymFunction();
        return;
    }
    SymBaseFunction* created = MakeEmptyFunction(kind);
    if (created == nullptr) {
        file.Fail();
        return;
    }
    // Owned by a local handle from here on, so the early return below deletes the function and
    // leaves this handle unchanged.
    SymFunction function(created);
    // Functions nest inside functions (definitions, derivatives).
    if (!file.EnterNesting())
        return;
    // A failure inside the fields is not tested here: the handle still takes the partly filled
    // function, so the caller has to look at the file's state.
    created->Read(file);
    file.LeaveNesting();
    *this = std::move(function);
}

// ---------------------------------------------------------------------------
// SymBaseFunction defaults

SCName SymBaseFunction::GetName() const { return SCName(); }
std::u16string SymBaseFunction::GetCodeName() const { return GetName().GetText(); }

// The overrides call this first. Only a result of 0 proves equal kinds and so permits their
// static_cast of the other function. A body (1) against a generic function (3) gives 2, so the
// body sorts first.
int SymBaseFunction::Compare(const SymBaseFunction& other) const
{
    const int mine = GetKind();
    const int theirs = other.GetKind();
    return mine == theirs ? 0 : (mine > theirs ? 1 : 2);
}

// Lets a derivative treat a plain body like a named function: it asks for the definition and gets
// the body itself.
SymFunction SymBaseFunction::GetDefinition() const { return Self(); }
// Constant, so a derivative cached for a body never counts as stale.
std::int32_t SymBaseFunction::GetDefinitionCount() const { return 0; }
int SymBaseFunction::SetDefinition(const SymFunction&) { return 0; }
std::u16string SymBaseFunction::ToText() const { return {}; }

// A function without a name has no element to write (an empty name would
// give the unreadable "</>").
std::u16string SymBaseFunction::ToContentMathML() const
{
    const std::u16string name = GetName().GetText();
    return name.empty() ? std::u16string() : MathMLEmptyElement(name);
}

std::u16string SymBaseFunction::GetDisplayName() const { return GetName().GetText(); }

// ---------------------------------------------------------------------------
// SymFunctionBody

SymFunctionBody::SymFunctionBody() : body_(SymScalar::ConstructInt(0)), argument_(SymScalar::ConstructInt(0)) {}

SymFunctionBody::SymFunctionBody(const SymScalar& body, const SymScalar& argument) : body_(body), argument_(argument)
{
}

void SymFunctionBody::MakeUnique()
{
    argument_.MakeUnique();
    body_.MakeUnique();
}

SymFunction SymFunctionBody::Clone() const { return ConstructParts(body_, argument_); }

void SymFunctionBody::Read(SCReadFile& file)
{
    // The fields carry no tags, so this order must stay the same as in Write.
    body_.Read(file);
    argument_.Read(file);
}

void SymFunctionBody::Write(SCWriteFile& file) const
{
    body_.Write(file);
    argument_.Write(file);
}

SymScalar SymFunctionBody::ApplyToArgument(const SymScalar& argument) const
{
    // Expands the body at once, where the generic and derivative kinds build an application node:
    // x^2 + 1 applied to y becomes y^2 + 1.
    return body_.SubstituteVariable(argument_, argument, true);
}

SCReal SymFunctionBody::EvaluateAt(SCReal x) const
{
    NestingGuard guard;
    if (guard.TooDeep())
        return Indeterminate();
    return body_->EvaluateWithValues(argument_, x);
}

// The argument variable is marked first (SymScalar::Derivative), so the
// result does not depend on marks left by earlier passes.
SymFunction SymFunctionBody::Derivative() const
{
    NestingGuard guard;
    // Too deep still gives a real body function, with an indeterminate body, so callers need no
    // null test.
    if (guard.TooDeep())
        return ConstructParts(SymScalar(new RVIndeterminate()), argument_);
    // The argument variable is kept: x^2 + 1 in x gives a function with body 2x, again in x.
    return ConstructParts(body_.Derivative(argument_).Simplify(), argument_);
}

int SymFunctionBody::Compare(const SymBaseFunction& other) const
{
    const int byKind = SymBaseFunction::Compare(other);
    if (byKind != 0)
        return byKind;
    // Only the bodies decide; the argument variables are not compared on their own.
    return body_.CompareWith(static_cast<const SymFunctionBody&>(other).body_, CanonicalComparison());
}

std::u16string SymFunctionBody::ToText() const { return body_.ToLinearText(kDefaultTextOptions); }

// ---------------------------------------------------------------------------
// SymGenericFunction

SymGenericFunction::SymGenericFunction(const SCName& name, const SymFunction& definition, bool defined)
    : name_(name), definition_(definition), defined_(defined)
{
}

void SymGenericFunction::MakeUnique()
{
    // Acts on the definition in place. Clones share that definition, so they see the effect too.
    if (!definition_.IsNull())
        definition_->MakeUnique();
}

SymFunction SymGenericFunction::Clone() const { return ConstructNamed(name_, definition_, defined_); }

void SymGenericFunction::Read(SCReadFile& file)
{
    if (!name_.Read(file))
        file.Fail();
    definition_.Read(file);
    defined_ = file.ReadInt32() != 0;
}

void SymGenericFunction::Write(SCWriteFile& file) const
{
    // Definition count and shape settings are not written; a function made by the reader starts
    // with count 0 and the default shape settings.
    name_.Write(file);
    definition_.Write(file);
    file.WriteInt32(defined_ ? 1 : 0);
}

SymScalar SymGenericFunction::ApplyToArgument(const SymScalar& argument) const
{
    return FunctionApplication::Construct(Self(), argument);
}

SCReal SymGenericFunction::EvaluateAt(SCReal x) const
{
    // A named function defined by a body uses two levels, one here and one in
    // SymFunctionBody::EvaluateAt, so the limit of 64 is reached after 32 such functions inside
    // each other.
    NestingGuard guard;
    if (guard.TooDeep() || definition_.IsNull())
        return Indeterminate();
    return definition_->EvaluateAt(x);
}

// Returns a function that refers back to this one, so a later SetDefinition reaches derivatives
// taken earlier.
SymFunction SymGenericFunction::Derivative() const { return SymDerivativeFunction::ConstructOf(Self()); }

int SymGenericFunction::Compare(const SymBaseFunction& other) const
{
    const int byKind = SymBaseFunction::Compare(other);
    if (byKind != 0)
        return byKind;
    // Two functions of the same name compare equal even when their definitions differ.
    return name_.Compare(static_cast<const SymGenericFunction&>(other).name_);
}

// f(x) = ... f(...) ...   refused: it would recurse without end
int SymGenericFunction::SetDefinition(const SymFunction& definition)
{
    // An empty definition skips both tests and is accepted; it counts as a definition as well.
    if (const SymBaseFunction* f = Innermost(definition.Get())) {
        // Catches f defined as f itself or as one of its own derivatives, such as f'.
        if (f == this)
            return 0;
        // Looks into this one body, not into the definitions of other functions applied there. A
        // loop such as f by g and g by f passes and is ended by the nesting limit.
        if (f->GetKind() == BodyKind && AppliesFunctionNamed(static_cast<const SymFunctionBody*>(f)->GetBody(), name_))
            return 0;
    }
    definition_ = definition;
    // Derivative functions compare this count with their stamp; without the step they would go on
    // using the derivative of the old definition. Refused definitions return earlier and leave
    // caches valid.
    ++definitionCount_;
    defined_ = true;
    return 1;
}

std::u16string SymGenericFunction::ToText() const { return name_.GetText(); }

std::u16string SymGenericFunction::ToContentMathML() const
{
    return u"<fn><ci>" + name_.ToMathMLText() + u"</ci></fn>";
}

// ---------------------------------------------------------------------------
// SymDerivativeFunction

SymFunction SymDerivativeFunction::ConstructOf(const SymFunction& f)
{
    auto* derivative = new SymDerivativeFunction();
    // Takes ownership before the cache is made, so the new function is deleted if that work
    // throws.
    SymFunction handle(derivative);
    derivative->function_ = f;
    derivative->cacheStamp_ = -1;
    derivative->RenewCache();
    return handle;
}

void SymDerivativeFunction::RenewCache() const
{
    // Reset first, so a derivative without a function ends with an empty cache and stamp 0.
    cache_ = SymFunction();
    cacheStamp_ = 0;
    if (function_.IsNull())
        return;
    NestingGuard guard;
    // The definition first: a derivative function below renews its own
    // cache there, and its count is read afterwards.
    const SymFunction definition = guard.TooDeep() ? SymFunction() : function_->GetDefinition();
    // Stamped even when there is no definition: the empty cache then stands until the count
    // changes.
    cacheStamp_ = function_->GetDefinitionCount();
    if (!definition.IsNull())
        cache_ = definition->Derivative();
}

void SymDerivativeFunction::MakeUnique()
{
    if (!function_.IsNull())
        function_->MakeUnique();
}

SymFunction SymDerivativeFunction::Clone() const { return ConstructOf(function_); }

// The cache is renewed on first use, not here: reading outside input stays
// linear in its size, whatever algebra the derivative would take.
void SymDerivativeFunction::Read(SCReadFile& file)
{
    function_.Read(file);
    cache_ = SymFunction();
    // A stamp of 0 would equal the count of a freshly read generic function, and the empty cache
    // would pass for a current one.
    cacheStamp_ = kUnsetCacheStamp;
}

// The cache is not written, since it can be derived again from the function.
void SymDerivativeFunction::Write(SCWriteFile& file) const { function_.Write(file); }

SymScalar SymDerivativeFunction::ApplyToArgument(const SymScalar& argument) const
{
    return FunctionApplication::Construct(Self(), argument);
}

SCReal SymDerivativeFunction::EvaluateAt(SCReal x) const
{
    NestingGuard guard;
    // The local handle keeps the definition alive during the evaluation, even if cache_ is
    // replaced meanwhile.
    const SymFunction definition = GetDefinition();
    if (guard.TooDeep() || definition.IsNull())
        return Indeterminate();
    return definition->EvaluateAt(x);
}

// Higher derivatives are chains: for f = x^3, f' caches 3x^2, and f'' caches the derivative of
// that, 6x.
SymFunction SymDerivativeFunction::Derivative() const { return ConstructOf(Self()); }

SCName SymDerivativeFunction::GetName() const
{
    return function_.IsNull() ? SCName::ConstructText(u"'") : function_->GetName().CreatePrimed();
}

std::u16string SymDerivativeFunction::GetCodeName() const
{
    // Each level adds its own prefix, so the second derivative of f gives D_D_f.
    return u"D_" + (function_.IsNull() ? std::u16string() : function_->GetCodeName());
}

int SymDerivativeFunction::Compare(const SymBaseFunction& other) const
{
    const int byKind = SymBaseFunction::Compare(other);
    if (byKind != 0)
        return byKind;
    const SymFunction& theirs = static_cast<const SymDerivativeFunction&>(other).function_;
    // A derivative without a function sorts before one that has a function; two without are equal.
    if (function_.IsNull() || theirs.IsNull())
        return function_.IsNull() == theirs.IsNull() ? 0 : (function_.IsNull() ? 2 : 1);
    // Goes down one level on both sides. For f'' against g' it compares f' (kind 4) with g (kind
    // 3) and answers 1, whatever the names are.
    return function_->Compare(*theirs.Get());
}

SymFunction SymDerivativeFunction::GetDefinition() const
{
    // Asking for the count renews the levels below first. After f is redefined (count 0 to 1), f''
    // asks f', which renews itself and answers 1; that differs from the stamp 0 in f'', so f''
    // renews too.
    if (!function_.IsNull() && (cacheStamp_ == kUnsetCacheStamp || function_->GetDefinitionCount() != cacheStamp_))
        RenewCache();
    return cache_;
}

std::int32_t SymDerivativeFunction::GetDefinitionCount() const
{
    // Called for its effect: the stamp is current only after a stale cache has been renewed.
    GetDefinition();
    return cacheStamp_;
}

std::u16string SymDerivativeFunction::ToContentMathML() const
{
    // Goes through the handle, which gives empty text when there is no function, so no null test
    // is needed.
    return MathMLApply(MathMLEmptyElement(u"diff") + function_.ToContentMathML());
}

std::u16string SymDerivativeFunction::GetDisplayName() const
{
    return u"D(" + (function_.IsNull() ? std::u16string() : function_->GetDisplayName()) + u")";
}

// ---------------------------------------------------------------------------
// Free functions

void SetGenericShapeSettings(const SymScalar& node, const GenericShapeSettings& settings)
{
    if (node.GetTypeId() != NodeType::FunctionApplication)
        return;
    // The settings go to the shared function, so other nodes applying it are affected as well.
    // They are only stored; the definition is not rebuilt here. A node applying f' changes
    // nothing.
    SymBaseFunction* f = static_cast<const FunctionApplication&>(*node).GetFunction().Get();
    if (f != nullptr && f->GetKind() == SymBaseFunction::GenericKind)
        static_cast<SymGenericFunction*>(f)->SetShapeSettings(settings);
}

bool AppliesFunctionNamed(const SymScalar& expression, const SCName& name)
{
    AppliesFunctionalNamed finder(name);
    // The visitor needs a handle it may modify, hence the copy of the const expression.
    SymScalar root = expression;
    finder.Visit(root);
    return finder.IsFound();
}

namespace {

// The numbers of the default shapes for index n and the region shown.
struct ShapeFrame {
    SCReal t, s, w, hy, cx, cy;

    // w is a quarter of the width, hy half the height, (cx, cy) the centre. For x from -6 to 6 and
    // y from 0 to 5: w = 3, hy = 2.5, cx = 0, cy = 2.5. Index 1 gives t = 1.2 and s = -1.3, so
    // each index gets its own parameter values.
    ShapeFrame(int n, SCReal xLow, SCReal xHigh, SCReal yLow, SCReal yHigh)
        : t(SCReal(1.2) * SCReal::ConstructFromInt(n)),
          s(SCReal(0.7) * SCReal::ConstructFromInt(n) - SCReal(2.0)),
          w((xHigh - xLow) / SCReal(4.0)),
          hy((yHigh - yLow) / SCReal(2.0)),
          cx((xHigh + xLow) / SCReal(2.0)),
          cy((yHigh + yLow) / SCReal(2.0))
    {
    }
};

// The parameter variable name_sub with its value.
SymScalar Parameter(std::u16string_view name, std::u16string_view sub, SCReal value)
{
    // The parameters stay variables in the body and carry their numbers as values.
    return SymScalar::ConstructVariable(SCName::ConstructSubscript(name, sub), value);
}

}  // namespace

// sigma*((X - a)^2/4 + b)*exp(-(X*k)^2) + u*X + v
SymFunction MakeDefaultBumpShape(std::u16string_view name, int n, SCReal xLow, SCReal xHigh, SCReal yLow,
                                 SCReal yHigh)
{
    const ShapeFrame f(n, xLow, xHigh, yLow, yHigh);
    const SymScalar x = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    // cos - 1 lies between -2 and 0 and 2w is half the width, so a falls between xLow and the
    // centre; index 0 puts it at the centre.
    const SymScalar a = Parameter(name, u"a", (SCRealCos(f.t) - SCReal(1.0)) * f.w + f.cx);
    // Stays between yLow and yHigh, as the sine moves it at most hy from the centre.
    const SymScalar b = Parameter(name, u"b", SCRealSin(f.t) * f.hy + f.cy);
    // Makes (X*k)^2 equal to X^2/(4w). With w = 3 that is X^2/12, so at X = 6 the envelope is
    // exp(-3), about 0.05. Needs xHigh above xLow, because w is under a root and a reciprocal.
    const SymScalar k = Parameter(name, u"k", SCReal(0.5) * SCRealSqrt(f.w).Reciprocal());
    // The slope of the line stays between -1 and 1.
    const SymScalar u = Parameter(name, u"u", SCRealCos(SCReal(2.0) * f.t - SCReal(1.0)));
    const SymScalar v = Parameter(name, u"v", SCRealSin(SCReal(2.0) * f.s - SCReal(1.0)) * f.hy);

    const SymScalar two = SymScalar::ConstructInt(2);
    SymScalar bump = SymAdd(SymDivide(SymPower(SymSubtract(x, a), two), SymScalar::ConstructInt(4)), b);
    // Odd indices turn the bump upside down; the line u*X + v added later keeps its sign.
    if (n % 2 != 0)
        bump = SymNegate(bump);
    // Fades the bump out away from X = 0, where the line then remains.
    const SymScalar envelope = SymExp(SymNegate(SymPower(SymMultiply(x, k), two)));
    const SymScalar body = SymAdd(SymAdd(SymMultiply(bump, envelope), SymMultiply(u, x)), v);
    // The same x serves as argument and inside the body, which is what lets a later substitution
    // find it.
    return SymFunctionBody::ConstructParts(body, x);
}

// a*sin(b*X + c) + d
SymFunction MakeDefaultWaveShape(std::u16string_view name, int n, SCReal xLow, SCReal xHigh, SCReal yLow,
                                 SCReal yHigh)
{
    const ShapeFrame f(n, xLow, xHigh, yLow, yHigh);
    const SymScalar x = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    // The amplitude lies between 0.5 and 1 times hy; index 0 gives the full hy.
    const SymScalar a = Parameter(name, u"a", (SCReal(0.25) * SCRealCos(f.t) + SCReal(0.75)) * f.hy);
    // Between 1/w and 3/w, so across the width 4w the sine's argument advances by 4 to 12 radians,
    // roughly 0.6 to 1.9 periods. Here too the width must not be zero.
    const SymScalar b = Parameter(name, u"b", (SCRealSin(f.s) + SCReal(2.0)) * f.w.Reciprocal());
    const SymScalar c = Parameter(name, u"c", f.s);
    // Keeps the wave's middle line between yLow and yHigh.
    const SymScalar d = Parameter(name, u"d", SCRealSin(f.s) * f.hy + f.cy);
    const SymScalar body = SymAdd(SymMultiply(a, SymSin(SymAdd(SymMultiply(b, x), c), false)), d);
    return SymFunctionBody::ConstructParts(body, x);
}
