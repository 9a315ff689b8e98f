// The direct deep copy against its reference, the round trip through the
// binary expression format: on random shared trees both must give the same
// bytes, the same node classes and cached values, and a copy that shares
// nothing with its source. The one-pass writer is checked against the
// two-pass one on the same trees.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "TestSeed.h"
#include "symbolic/core/SCBufObject.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/BinarySumRValue.h"
#include "symbolic/nodes/DeepTreeCopy.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/InertRValue.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/UMinusRValue.h"

namespace {

using namespace nodetest;
using Bytes = std::vector<std::uint8_t>;

Bytes Written(const SymScalar& x)
{
    const RefHandle<SCBufObject> buffer = SymExpression(x).WriteToBuffer();
    return buffer ? Bytes(buffer->GetData(), buffer->GetData() + buffer->GetSize()) : Bytes();
}

// The writer's two passes (measure, then store into a buffer of that size),
// against which the one-pass writer of WriteToBuffer is checked.
Bytes WrittenInTwoPasses(const SymScalar& x)
{
    SCMemWriteFile file;
    const SymExpression e(x);
    e.WriteBody(file);
    file.BeginWritingPass();
    if (!file.GetBuffer())
        return {};
    e.WriteBody(file);
    return Bytes(file.GetBuffer()->GetData(), file.GetBuffer()->GetData() + file.GetBuffer()->GetSize());
}

bool RoundTrip(const SymScalar& x, SymScalar& out)
{
    const RefHandle<SCBufObject> buffer = SymExpression(x).WriteToBuffer();
    SymExpression back;
    if (!buffer || !back.ReadFromBuffer(*buffer))
        return false;
    out = back.AsSymScalar();
    return true;
}

bool SameBits(SCReal a, SCReal b) { return a.kind == b.kind && std::memcmp(&a.value, &b.value, sizeof a.value) == 0; }

// The operand handles a walk can reach from outside the node classes.
std::vector<SymScalar> Children(const RValue& node)
{
    if (const auto* fixed = dynamic_cast<const FixedArityRValue*>(&node))
        return {fixed->Operands().begin(), fixed->Operands().end()};
    if (const auto* nary = dynamic_cast<const NaryRValue*>(&node))
        return nary->Operands();
    if (const auto* iv = dynamic_cast<const RVIntermediateVariable*>(&node))
        return {iv->GetDefinition()};
    return {};
}

// Both trees walked side by side: the same classes and stored sign codes, a
// one-to-one pairing of their nodes (the same sharing), and with the flag
// the same node cached values (a fresh tree against a fresh one); no node of
// b is one of a's.
void ExpectAlike(const SymScalar& a, const SymScalar& b, bool nodeValues, std::map<const RValue*, const RValue*>& pairs,
                 std::map<const RValue*, const RValue*>& back)
{
    const RValue* x = a.GetNode();
    const RValue* y = b.GetNode();
    ASSERT_NE(x, y) << "the copy shares a node with its source";
    ASSERT_TRUE(SameBits(a.GetValue(), b.GetValue()));
    if (auto known = pairs.find(x); known != pairs.end()) {
        ASSERT_EQ(known->second, y) << "sharing differs";
        return;
    }
    ASSERT_EQ(back.count(y), 0u) << "the copy shares a node the source does not";
    pairs[x] = y;
    back[y] = x;
    ASSERT_EQ(typeid(*x), typeid(*y));
    ASSERT_EQ(x->GetStoredSignCode(), y->GetStoredSignCode());
    if (nodeValues) {
        ASSERT_TRUE(SameBits(x->GetCachedValue(), y->GetCachedValue())) << Text(a);
    }
    const std::vector<SymScalar> p = Children(*x), q = Children(*y);
    ASSERT_EQ(p.size(), q.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        ExpectAlike(p[i], q[i], nodeValues, pairs, back);
}

// Shared random trees over every record the copy knows and some it leaves
// to the round trip (infinities, equations, sines in degrees).
class RandomTrees {
public:
    explicit RandomTrees(std::uint64_t seed) : rng_(seed) {}

    SymScalar Next(int size)
    {
        pool_.clear();
        variables_.clear();
        for (const char* name : {"x", "y_1", "t"})
            variables_.push_back(Var(name, Uniform()));
        SymScalar bound = Var("b", 2.0);
        bound->Bind(SymAdd(variables_[0], Int(1)));
        variables_.push_back(bound);
        pool_ = variables_;
        pool_.push_back(SymScalar(new RVIntermediateVariable(u"u", SymMultiply(variables_[0], variables_[1]))));
        for (int i = 0; i < size; ++i)
            pool_.push_back(Node());
        return pool_.back();
    }

    // The variables the tree may hold.
    const std::vector<SymScalar>& Variables() const { return variables_; }
    bool Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

private:
    double Uniform() { return static_cast<double>(rng_() % 2001) / 250.0 - 4.0; }
    const SymScalar& Pick() { return pool_[pool_.size() - 1 - rng_() % std::min<std::size_t>(pool_.size(), 10)]; }
    SymScalar Number()
    {
        switch (rng_() % 9) {
        case 0: return Int(static_cast<int>(rng_() % 9) - 4);
        case 1: return Rat(static_cast<int>(rng_() % 9) - 4, 1 + static_cast<int>(rng_() % 5));
        case 2: return BigInt(u"-123456789012345678901234567890");
        case 3: return BigReciprocal(u"98765432109876543210");
        case 4: return SymPi();
        case 5: return Indeterminate();
        case 6: return Real(-0.0);
        case 7: return Chance(20) ? Infinity(Chance(50) ? 1 : -1) : Real(Uniform());
        default: return Real(Uniform());
        }
    }
    SymScalar Node()
    {
        const SymScalar a = Pick();
        const SymScalar b = Chance(30) ? Number() : Pick();
        SymScalar made;
        switch (rng_() % 22) {
        case 0: case 1: made = SymAdd(a, b); break;
        case 2: case 3: made = SymMultiply(a, b); break;
        case 4: made = SymDivide(a, b); break;
        case 5: made = SymPower(a, Chance(50) ? Rat(1, 3) : b); break;
        case 6: made = SymSqrt(a); break;
        case 7: made = SymSin(a, Chance(5)); break;
        case 8: made = SymCos(a, false); break;
        case 9: made = SymATan2(a, b); break;
        case 10: made = SymLog(a); break;
        case 11: made = SymExp(a); break;
        case 12: made = SymScalar(new DifferenceRValue(a, b)); break;
        case 13: made = SymScalar(new BinarySumRValue(a, b)); break;
        case 14: made = SymScalar(new UMinusRValue(a)); break;
        case 15: made = SymScalar(new ListRValue(a, b)); break;
        case 16: made = SymScalar(new SumRValue({a, b, Pick()})); break;
        case 17: made = SymScalar(new ProductRValue({a, a, b})); break;
        case 18: made = SymScalar(new InertRValue(a, 7)); break;
        case 19: made = Chance(10) ? SymScalar(new EqualRValue(a, b, true)) : SymAbs(a); break;
        case 20: made = SymScalar(new RVIntermediateVariable(u"w", a)); break;
        default: made = SymNegate(a); break;
        }
        // Handle values the evaluation would not give, and stored sign codes.
        if (Chance(5))
            made.SetCachedValue(SCReal::ConstructFromKind(SCReal::PlusInfinity));
        if (Chance(10))
            made->SetSignCode(1 + static_cast<int>(rng_() % 3));
        return made;
    }

    std::mt19937_64 rng_;
    std::vector<SymScalar> pool_;
    std::vector<SymScalar> variables_;
};

TEST(DeepTreeCopyTest, RandomTreesCopyAsTheRoundTripReadsThemBack)
{
    const unsigned seed = TestSeed(540019);
    std::cout << "seed " << seed << "\n";
    RandomTrees trees(seed);
    int direct = 0, left = 0;
    for (int n = 0; n < 400; ++n) {
        const SymScalar e = trees.Next(4 + n % 40);
        ASSERT_EQ(Written(e), WrittenInTwoPasses(e)) << "case " << n;
        SymScalar reference;
        const bool readable = RoundTrip(e, reference);
        SymScalar copy;
        if (!DeepTreeCopy::Copy(e, copy)) {
            ++left;
            SymScalar deep = e;
            ASSERT_EQ(deep.DeepCopy(), readable) << "case " << n;
            if (readable) {
                ASSERT_EQ(Written(deep), Written(reference)) << "case " << n;
            }
            continue;
        }
        ++direct;
        ASSERT_TRUE(readable) << "case " << n << ": copied what the round trip cannot read";
        ASSERT_EQ(Written(copy), Written(reference)) << "case " << n << ": " << Text(e);
        std::map<const RValue*, const RValue*> pairs, back;
        ExpectAlike(e, copy, false, pairs, back);
        if (HasFatalFailure())
            FAIL() << "case " << n << ": " << Text(e);
        std::map<const RValue*, const RValue*> referencePairs, referenceBack;
        ExpectAlike(reference, copy, true, referencePairs, referenceBack);
        if (HasFatalFailure())
            FAIL() << "case " << n << ": unlike the round trip's tree";

        // Independent both ways: changing the source's variables changes
        // nothing in the copy, and the copy's variables are its own.
        const Bytes before = Written(copy);
        for (const SymScalar& v : trees.Variables())
            v->SetNumericValue(SCReal(v.GetValue().value + 1.5));
        ASSERT_EQ(Written(copy), before) << "case " << n;
        const Bytes source = Written(e);
        OrderedSymScalarList copied;
        copy.CollectVariables(copied);
        for (const SymScalar* v : copied)
            (*v)->SetNumericValue(SCReal(-7.0));
        ASSERT_EQ(Written(e), source) << "case " << n;
    }
    // Both paths were taken, the direct one mostly.
    EXPECT_GT(direct, 250);
    EXPECT_GT(left, 10);
}

TEST(DeepTreeCopyTest, LeavesToTheRoundTripWhatItCannotReadBack)
{
    // Deeper than the reader's nesting limit: the round trip fails, and so
    // does the copy, the handle staying as it was.
    SymScalar deep = Var("x", 1.0);
    for (int i = 0; i < 1100; ++i)
        deep = SymScalar(new UMinusRValue(deep));
    SymScalar copy;
    EXPECT_FALSE(DeepTreeCopy::Copy(deep, copy));
    SymScalar reference;
    const bool readable = RoundTrip(deep, reference);
    const RValue* before = deep.GetNode();
    EXPECT_EQ(deep.DeepCopy(), readable);
    if (!readable) {
        EXPECT_EQ(deep.GetNode(), before);
    }

    // A sine in degrees is written as its radian form; the copy leaves it to
    // the round trip, so the deep copy still gives that form.
    SymScalar sine = SymSin(Var("a", 30.0), true);
    EXPECT_FALSE(DeepTreeCopy::Copy(sine, copy));
    ASSERT_TRUE(RoundTrip(sine, reference));
    ASSERT_TRUE(sine.DeepCopy());
    EXPECT_EQ(Written(sine), Written(reference));
}

}  // namespace
