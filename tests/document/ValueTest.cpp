// Values: ids, forms derived on demand, weights, shared handles, observers
// and the serialised form.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <random>
#include <vector>

#include "DocumentTestSupport.h"
#include "TestSeed.h"
#include "document/vxValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

TEST(ValueTest, EmptyAndFailedValuesHaveNeutralAnswers)
{
    const vxValue empty;
    EXPECT_EQ(empty.GetId(), -1);
    EXPECT_FALSE(empty.HasExpression());
    EXPECT_FALSE(empty.GetIsAngle());
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_TRUE(empty.GetExpression(0).IsEmpty());
    EXPECT_FALSE(empty.ToSerialized().HasForm());

    const vxValue failed = vxValue::ConstructFromText(U("1 + * )"), 0);
    EXPECT_FALSE(failed.IsEmpty());
    EXPECT_EQ(failed.GetId(), -1);
    EXPECT_FALSE(failed.HasExpression());
    EXPECT_EQ(failed.GetSize(), 0);

    const vxValue good = vxValue::ConstructFromText(U("x + 1"), 0);
    EXPECT_GE(good.GetId(), 0);
    EXPECT_TRUE(good.HasExpression());
    // Form numbers other than 0 and 1 store and give nothing.
    EXPECT_TRUE(good.GetExpression(2).IsEmpty());
    EXPECT_FALSE(vxValue::ConstructExpression(Parse("x"), 5).HasExpression());
}

TEST(ValueTest, AnAngleDerivesItsDegreeFormAndSettingTheFlagDerivesAgain)
{
    vxValue value = vxValue::ConstructExpression(SymExpression(SymDivide(SymPi(), SymScalar::ConstructInt(2))), 0);
    value.SetIsAngle(true);
    EXPECT_EQ(Text(value, 1), "90");
    const std::string given = Text(value, 0);

    const vxValue holder = value;  // another holder sees no change below
    value.SetIsAngle(false);
    EXPECT_FALSE(value.GetIsAngle());
    EXPECT_TRUE(holder.GetIsAngle());
    EXPECT_EQ(Text(holder, 1), "90");
    // Without the angle flag only trigonometric arguments would change:
    // pi/2 stays pi/2 (in whatever form the conversion writes it).
    EXPECT_NE(Text(value, 1), "90");
    EXPECT_NE(Text(value, 1).find('\xC0'), std::string::npos);
    EXPECT_EQ(Text(value, 0), given);
    EXPECT_NE(value.GetId(), holder.GetId());

    // Degrees back to radians: form 1 given, form 0 derived.
    vxValue degrees = vxValue::ConstructExpression(Parse("180"), 1);
    degrees.SetIsAngle(true);
    EXPECT_EQ(Text(degrees, 0), Text(SymExpression(SymPi())));

    // The stored forms are the given ones: a derived form is left empty, so
    // that a file keeps only what the value was given.
    SymExpression form0, form1;
    holder.GetStoredForms(form0, form1);
    EXPECT_EQ(Text(form0), given);
    EXPECT_TRUE(form1.IsEmpty());
    degrees.GetStoredForms(form0, form1);
    EXPECT_TRUE(form0.IsEmpty());
    EXPECT_EQ(Text(form1), "180");
}

TEST(ValueTest, WeightsFollowTheNodeTable)
{
    struct Case {
        const char* text;
        int weight;
    };
    // x, 2: 1 each; sin 3; a real 5; sums, products and powers 0. The
    // parser writes sqrt(x) as x^(1/2) and x/y as x*y^(-1).
    const Case cases[] = {
        {"x", 1}, {"x + 2", 2}, {"sin(x)", 4}, {"sqrt(x)", 2}, {"x^2", 2}, {"x*y*z", 3},
        {"abs(x)", 2}, {"1.5*x", 6}, {"x/y", 3}, {"tan(x) + cos(y)", 8}, {"f(x)", 1},
    };
    for (const Case& c : cases) {
        const SymExpression e = Parse(c.text);
        EXPECT_EQ(ExpressionSizeNumber(e.AsSymScalar()), c.weight) << c.text;
        EXPECT_EQ(vxValue::ConstructExpression(e, 0).GetSize(), c.weight) << c.text;
    }
    // Sizes of the two forms: the smaller of two non-zero ones, else the
    // non-zero one.
    vxValue both;
    both.SetStoredForms(Parse("x + y + z"), Parse("sin(x) + sin(y)"));
    EXPECT_EQ(vxValue::ConstructFromSerialized(both.ToSerialized()).GetSize(), 3);
    vxValue one;
    one.SetStoredForms(SymExpression(), Parse("sin(x) + sin(y)"));
    EXPECT_EQ(vxValue::ConstructFromSerialized(one.ToSerialized()).GetSize(), 8);
}

// The weight as a walk of the written-out tree adds it up: every meeting of
// a node counts, an intermediate variable's definition where it is first met.
class TreeWalkWeight : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override
    {
        Apply(h);
        RValue* node = h.GetNode();
        if (node->GetTypeId() == NodeType::IntermediateVariable) {
            if (entered_.insert(node).second) {
                weight += 5;
                SymScalar definition = static_cast<RVIntermediateVariable*>(node)->GetDefinition();
                Visit(definition);
            }
        } else if (node->GetTypeId() != NodeType::Variable) {
            node->ApplyFunctionalToOperands(*this);
        }
    }
    void Apply(SymScalar& h) override
    {
        // The weights of the node table above.
        const int type = h.GetTypeId();
        switch (type) {
        case 1: case 2: case 5: case 6: case 8: case 10: case 20: case 25: case 40: case 51: case 52:
            weight += 1; break;
        case 3: case 17: case 22: case 46:
            weight += 5; break;
        case 23: case 41: case 42: case 43:
            weight += 3; break;
        default:
            weight += type >= 26 && type <= 39 ? 3 : 0;
        }
    }
    long long weight = 0;

private:
    std::set<const RValue*> entered_;
};

// Random expressions built from earlier ones, so that subtrees are shared
// and intermediate variables stand for some: weighed once per shared node,
// they weigh what a walk of the whole tree adds up. A chain that doubles at
// every step weighs the int32 maximum at once.
TEST(ValueTest, SharedSubtreesWeighWhatTheWholeTreeWeighs)
{
    const unsigned seed = TestSeed(907u);
    std::printf("shared weight seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<SymScalar> pool{Parse("x").AsSymScalar(), Parse("y").AsSymScalar(), SymScalar::ConstructInt(3)};
        for (int i = 0; i < 14; ++i) {
            const SymScalar& a = pool[rng() % pool.size()];
            const SymScalar& b = pool[rng() % pool.size()];
            SymScalar made;
            switch (rng() % 5) {
            case 0: made = SymAdd(a, b); break;
            case 1: made = SymMultiply(a, b); break;
            case 2: made = SymSin(a, false); break;
            case 3: made = SymCos(SymAdd(a, b), false); break;
            default: made = SymScalar(new RVIntermediateVariable(u"t" + std::u16string(1, u'a' + i), a)); break;
            }
            pool.push_back(made);
        }
        SymScalar root = pool.back();
        TreeWalkWeight reference;
        reference.Visit(root);
        if (reference.weight > 1000000)
            continue;
        EXPECT_EQ(ExpressionSizeNumber(root), reference.weight) << "trial " << trial << ": " << Text(SymExpression(root));
    }

    SymScalar chain = Parse("x").AsSymScalar();
    for (int i = 0; i < 80; ++i)
        chain = SymAdd(SymSin(chain, false), SymCos(chain, false));
    // Weighed only until it is known to be beyond the largest result, never
    // overflowing.
    EXPECT_GT(ExpressionSizeNumber(chain), kLargestResultWeight);
    EXPECT_GT(vxValue::ConstructExpression(SymExpression(chain), 0).GetSize(), kLargestResultWeight);
}

TEST(ValueTest, SetExpressionOnASharedHandleLeavesTheOtherHolder)
{
    vxValue a = vxValue::ConstructExpression(Parse("x + 1"), 0);
    a.SetIsAngle(true);
    const vxValue b = a;
    ASSERT_TRUE(a.SharesObjectWith(b));
    const int id = b.GetId();
    a.SetExpression(Parse("y"), 0);
    EXPECT_FALSE(a.SharesObjectWith(b));
    EXPECT_EQ(b.GetId(), id);
    EXPECT_EQ(Text(b, 0), Text(Parse("x + 1")));
    EXPECT_EQ(Text(a, 0), Text(Parse("y")));
    EXPECT_TRUE(a.GetIsAngle());  // the flag of the object it held
    EXPECT_GT(a.GetId(), id);
}

class CountingObserver : public vxValueObserver {
public:
    void ValueReleased(std::int32_t id) override { released.push_back(id); }
    std::vector<std::int32_t> released;
};

TEST(ValueTest, ObserversAliveAtTheEndAreToldTheId)
{
    auto first = std::make_shared<CountingObserver>();
    auto second = std::make_shared<CountingObserver>();
    auto gone = std::make_shared<CountingObserver>();
    vxValue value = vxValue::ConstructExpression(Parse("x"), 0);
    const int id = value.GetId();
    value.AddObserver(first);
    value.AddObserver(gone);
    value.AddObserver(second);
    gone.reset();
    // Added again (a cache that took the value once more): still told once.
    for (int i = 0; i < 3; ++i) {
        vxValue handle = value;
        handle.AddObserver(second);
        handle.AddObserver(first);
    }
    value = vxValue();
    EXPECT_EQ(first->released, std::vector<std::int32_t>{id});
    EXPECT_EQ(second->released, std::vector<std::int32_t>{id});
}

// Random expressions written to buffers and read back: the same text and
// angle flag.
TEST(ValueTest, SerialisingAndReadingBackKeepsExpressionAndAngle)
{
    const unsigned seed = TestSeed(1201);
    std::printf("ValueTest seed %u\n", seed);
    std::mt19937 random(seed);
    const char* atoms[] = {"x", "y", "2", "3/7", "pi", "sin(x)", "sqrt(y)", "cos(2*x)", "1.5"};
    const char* ops[] = {" + ", " - ", "*", "/", "^"};
    for (int round = 0; round < 60; ++round) {
        std::string text = atoms[random() % 9];
        const int terms = 1 + static_cast<int>(random() % 5);
        for (int t = 0; t < terms; ++t)
            text = "(" + text + ")" + ops[random() % (round % 3 == 0 ? 5 : 4)] + atoms[random() % 9];
        vxValue value = vxValue::ConstructExpression(Parse(text.c_str()), static_cast<int>(random() % 2));
        value.SetIsAngle(random() % 2 == 0);
        vxSerializedValue serialized = value.ToSerialized();
        serialized.MakePrivate();
        const vxValue back = vxValue::ConstructFromSerialized(serialized);
        EXPECT_EQ(back.GetIsAngle(), value.GetIsAngle()) << text;
        SymExpression a0, a1, b0, b1;
        value.GetStoredForms(a0, a1);
        back.GetStoredForms(b0, b1);
        EXPECT_EQ(Text(a0), Text(b0)) << text;
        EXPECT_EQ(Text(a1), Text(b1)) << text;
        EXPECT_EQ(back.GetSize(), value.GetSize()) << text;
    }
}

} // namespace
