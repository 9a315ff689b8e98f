// The levels of the staged simplification, the two passes they share, and
// their registration with the nodes (simplify(...) and the expression's
// morpher simplification).
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"

#include <algorithm>
#include <vector>

#include "symbolic/algebra/EvaluatingMorphers.h"
#include "symbolic/algebra/IntermediateVariableFunctionals.h"
#include "symbolic/algebra/IntermediateVariablePasses.h"
#include "symbolic/algebra/PowerRewriteFunctionals.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/algebra/SimplifyWithAssumptionsFunctional.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/WideString.h"

namespace {

SymScalar UniqueCopy(const SymScalar& x)
{
    SymScalar s = x;
    s.MakeUnique();
    return s;
}

// A unique copy walked by the functional, optionally simplified.
template <class Functional>
SymScalar Walk(const SymScalar& x, Functional&& functional, bool simplify)
{
    SymScalar s = UniqueCopy(x);
    functional.Visit(s);
    return simplify ? s.Simplify() : s;
}

// True when a node of one of the two kinds is reached the way the
// assumption pass reaches nodes: not inside intermediate-variable
// definitions, not inside integrals. (Looking further would find absolute
// values the pass can never resolve, and the loop would never end.)
class ContainsResolvableFunctional : public RecurseFirstSymScalarFunctional {
public:
    ContainsResolvableFunctional(int first, int second) : first_(first), second_(second) {}
    bool ShouldVisit(SymScalar& h) override
    {
        const int type = h.GetTypeId();
        return !found_ && type != NodeType::Integral && type != NodeType::IndefiniteIntegral;
    }
    void Apply(SymScalar& h) override
    {
        const int type = h.GetTypeId();
        found_ = found_ || type == first_ || type == second_;
    }
    bool IsFound() const noexcept { return found_; }

private:
    int first_;
    int second_;
    bool found_ = false;
};

bool ContainsResolvable(const SymScalar& x, int first, int second)
{
    SymScalar copy = x;
    ContainsResolvableFunctional functional(first, second);
    functional.Visit(copy);
    return functional.IsFound();
}

SymScalar FreshVariable(const char* name) { return SymScalar::ConstructVariableText(WideFromText(name), SCReal(0.0)); }

// The standard pass and trigonometric simplification, kept below the node
// limit only.
SymScalar StandardAndTrig(SymScalar s)
{
    s = FullSubstituteAndSimplifyMorpher::StandardPass(s);
    TrigSimplifyMorpher().Improve(s);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared passes

SymScalar FullSubstituteAndSimplifyMorpher::QuickTrigPass(const SymScalar& x)
{
    AlgebraCancel::ThrowIfCancelled();
    SymScalar s = MorphEveryNode(x, DoSimplifyMorpher());
    // ImproveEverywhere assigns into operand cells: private nodes only.
    s.MakeUnique();
    ExpandAndSinSquaredRemovalMorpher(NodeType::Sin, NodeType::Cosh).ImproveEverywhere(s);
    TrigSimplifyMorpher().Improve(s);
    return s;
}

SymScalar FullSubstituteAndSimplifyMorpher::StandardPass(const SymScalar& x)
{
    AlgebraCancel::ThrowIfCancelled();
    SymScalar s = Walk(x, CombineAbsoluteValuesFunctional(), true);
    RecursiveRationalSimplifyMorpher().Improve(s);
    s = Walk(s, CombineAbsoluteValuesFunctional(), true);
    RationalSimplifyMorpher().Improve(s);
    s = Walk(s, RemoveEitherOrFunctional(), false);
    s = Walk(s, RemoveIfZeroFunctional(), false);
    FactorLiteMorpher().Improve(s);
    s.MakeUnique();
    ExpandAndSinSquaredRemovalMorpher(NodeType::Cos, NodeType::Sinh).ImproveEverywhere(s);
    CombineSqrtMorpher().Improve(s);
    s = Walk(s, CombineNegativeRootsFunctional(), true);
    AlgebraCancel::ThrowIfCancelled();
    s = BivariatePolynomialMorpher(FreshVariable("X"), FreshVariable("Y")).Morph(s);
    s = MorphEveryNode(s, DoIntegralMorpher());
    s = MorphEveryNode(s, DoDerivativeMorpher());
    s = s.Simplify();
    s = Walk(s, EvaluateIVFunctional(), false);
    s = MorphEveryNode(s, DoEvaluateAtMorpher());
    return s.Simplify();
}

// ---------------------------------------------------------------------------
// Full family

SymScalar FullSubstituteAndSimplifyMorpher::Morph(const SymScalar& x) const { return SimplifyAtLevel(x, 0, -1); }

SymScalar FullSubstituteAndSimplifyMorpher::SimplifyAtLevel(const SymScalar& x, unsigned flags, int level) const
{
    switch (level) {
    case -1: {
        SymScalar s = Level1(x);
        s = UniqueCopy(s);  // level 2 does nothing
        s = Level3(s, flags);
        return Level4(s, flags);
    }
    case 0: return Level0(x);
    case 1: return Level1(x);
    case 2: return UniqueCopy(x);
    case 3: return Level3(x, flags);
    case 4: return Level4(x, flags);
    default: return UniqueCopy(x);
    }
}

SymScalar FullSubstituteAndSimplifyMorpher::Level0(const SymScalar& x) const
{
    AlgebraCancel::ThrowIfCancelled();
    SymScalar s = SubstituteTrivialIntermediates(x);
    s = MergeIdenticalIntermediates(s);
    const QuickSimplifyMorpher quick;
    s = Walk(s, SimplifyIVFunctional(quick), false);
    s = quick.Morph(s);
    s = MorphEveryNode(s, PerformSolveMorpher());
    return MorphEveryNode(s, EvaluateSumsMorpher());
}

SymScalar FullSubstituteAndSimplifyMorpher::Level1(const SymScalar& x) const
{
    AlgebraCancel::ThrowIfCancelled();
    if (x.NodeCount() >= kLevelOneNodeLimit)
        return UniqueCopy(x);
    const SymScalar s = SubstituteAllIntermediates(x).Simplify();
    return QuickTrigPass(s);
}

SymScalar FullSubstituteAndSimplifyMorpher::Level3(const SymScalar& x, unsigned flags) const
{
    if (x.NodeCount() >= kLevelThreeNodeLimit)
        return UniqueCopy(x);
    SymScalar s = StandardPass(x);
    ExpCombineMorpher().Improve(s);
    s = MorphEveryNode(s, PerformImplicitizationMorpher(static_cast<unsigned char>(flags & 0xffu)));
    return MorphEveryNode(s, SimplifyEquationMorpher());
}

SymScalar FullSubstituteAndSimplifyMorpher::Level4(const SymScalar& x, unsigned flags) const
{
    AlgebraCancel::ThrowIfCancelled();
    SymScalar s = UniqueCopy(x);
    if (s.NodeCount() < kStandardPassNodeLimit)
        s = StandardAndTrig(s);
    if ((flags & 0xffu) == 0)
        return s;
    // Arc tangents and piecewise nodes are resolved by the pass too, but the
    // loop test only looks for absolute values and signs: one round for them.
    bool pending = ContainsResolvable(s, NodeType::ATan, NodeType::Piecewise);
    for (int round = 0; round < kMaxResolutionRounds; ++round) {
        if (!pending && !ContainsResolvable(s, NodeType::Fabs, NodeType::Signum))
            break;
        AlgebraCancel::ThrowIfCancelled();
        pending = false;
        const SymScalar before = s;
        bool found = false;
        s = AssumptionPass(s, found).Simplify();
        s = QuickTrigPass(s);
        RationalSimplifyMorpher().Improve(s);
        if (s.NodeCount() < kStandardPassNodeLimit) {
            s = StandardAndTrig(s);
            RationalSimplifyMorpher().Improve(s);
        }
        // A round that changed nothing would change nothing again.
        if (SymScalar::CompareCanonically(s, before) == 0)
            break;
    }
    return s;
}

// ---------------------------------------------------------------------------
// Partial family

SymScalar PartialSubstituteAndSimplifyMorpher::Morph(const SymScalar& x) const { return SimplifyAtLevel(x, -1); }

SymScalar PartialSubstituteAndSimplifyMorpher::SimplifyAtLevel(const SymScalar& x, int level) const
{
    switch (level) {
    case -1: return Level3(UniqueCopy(Level1(x)));
    case 1: return Level1(x);
    case 3: return Level3(x);
    default: return UniqueCopy(x);
    }
}

SymScalar PartialSubstituteAndSimplifyMorpher::Level1(const SymScalar& x) const
{
    AlgebraCancel::ThrowIfCancelled();
    SymScalar s = MorphEveryNode(x, PerformImplicitizationMorpher(resolve_));
    s = Walk(s, EvaluateIVFunctional(), false);
    s = MergeIdenticalIntermediates(s);
    const QuickSimplifyMorpher quick;
    s = Walk(s, SimplifyIVFunctional(quick), false);
    s = quick.Morph(s);
    s = InlineIntermediates(s, quick, sizeLimit_, weightedLimit_).Simplify();
    AlgebraCancel::ThrowIfCancelled();
    s = SubstituteIntoMorpher(quick, sizeLimit_).Morph(s).Simplify();
    const FullSimplifyMorpher full;
    s = Walk(s, SimplifyIVFunctional(full), false);
    s = s.Simplify();
    return FullSubstituteAndSimplifyMorpher::QuickTrigPass(s);
}

SymScalar PartialSubstituteAndSimplifyMorpher::Level3(const SymScalar& x) const
{
    SymScalar s = FullSubstituteAndSimplifyMorpher::StandardPass(x);
    if (resolve_ == 0)
        return s;
    bool found = false;
    s = AssumptionPass(s, found);
    if (found)
        s = FullSubstituteAndSimplifyMorpher::QuickTrigPass(s);
    return s;
}

// ---------------------------------------------------------------------------

namespace {

// The distinct tests of the zero tests a tree holds (outside the
// definitions of intermediates), in the order met.
class ZeroTestsFunctional : public RecurseFirstSymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() != NodeType::IfZero)
            return;
        const SymScalar test = h->GetFirstOperand();
        if (std::none_of(tests.begin(), tests.end(), [&test](const SymScalar& t) { return t.Equals(test); }))
            tests.push_back(test);
    }
    std::vector<SymScalar> tests;
};

// Every zero test of the given test replaced by one of its branches.
class TakeZeroBranchFunctional : public RecurseFirstSymScalarFunctional {
public:
    TakeZeroBranchFunctional(const SymScalar& test, bool zero) : test_(test), zero_(zero) {}
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() == NodeType::IfZero && h->GetFirstOperand().Equals(test_))
            h = zero_ ? h->GetSecondOperand() : h->GetThirdOperand();
    }

private:
    SymScalar test_;
    bool zero_;
};

// More tests than this are not split (each doubles the work); the passes
// then keep the branch the present values take.
constexpr std::size_t kMostSplitZeroTests = 3;

// The simplified value of a tree that holds zero tests is the zero test of
// the two simplified branches: the passes see no zero test (which they
// would have to resolve one way for every place), and the result keeps
// the value the figure has on both sides of the test.
template <class Simplify>
SymScalar SimplifyEachZeroBranch(const SymScalar& x, const Simplify& simplify)
{
    ZeroTestsFunctional found;
    SymScalar walked = x;
    found.Visit(walked);
    if (found.tests.empty() || found.tests.size() > kMostSplitZeroTests) {
        const SymScalar copy = x;
        return simplify(copy);
    }
    const SymScalar& test = found.tests.front();
    SymScalar zero = Walk(x, TakeZeroBranchFunctional(test, true), false);
    SymScalar other = Walk(x, TakeZeroBranchFunctional(test, false), false);
    zero.ReevaluateNumeric();
    other.ReevaluateNumeric();
    SymScalar out(new IfZeroRValue(test, SimplifyEachZeroBranch(zero, simplify),
                                   SimplifyEachZeroBranch(other, simplify)));
    out.ReevaluateNumeric();
    return out;
}

}  // namespace

SymScalar MorphSimplified(const SymScalar& x, const SimplificationRequest& request)
{
    const RootsHaveValuesScope roots((request.flags & SimplificationRequest::kRootsHaveValues) != 0);
    return SimplifyEachZeroBranch(x, [&request](const SymScalar& copy) {
        if ((request.flags & 0xff00u) != 0)
            return FullSubstituteAndSimplifyMorpher().SimplifyAtLevel(copy, request.flags, request.level);
        return PartialSubstituteAndSimplifyMorpher(request).SimplifyAtLevel(copy, request.level);
    });
}

// ---------------------------------------------------------------------------
// Registration with the nodes, which run these for simplify(...) and the
// expression's morpher simplification but may not link this library.

namespace {

// A simplify(...) met while the full morpher runs for another one gives its
// operand: the outer run simplifies it anyway, and nesting runs inside runs
// would multiply the work for nothing.
thread_local int g_substituteAndSimplifyDepth = 0;

SymScalar SubstituteAndSimplifyOnce(const SymScalar& x)
{
    if (g_substituteAndSimplifyDepth > 0)
        return x;
    struct Depth {
        Depth() { ++g_substituteAndSimplifyDepth; }
        ~Depth() { --g_substituteAndSimplifyDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth;
    return FullSubstituteAndSimplifyMorpher().Morph(x);
}

constexpr MorpherHook kMorpher{&SubstituteAndSimplifyOnce, &MorphSimplified};

const bool kMorpherRegistered = [] {
    SetMorpherHook(&kMorpher);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and the registration above.
extern "C" const bool pl_morpher_registered = kMorpherRegistered;
