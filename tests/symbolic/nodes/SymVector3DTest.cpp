// 3D vectors of expressions, and the conversions between values and lists.
#include <gtest/gtest.h>

#include <memory>

#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymVector3D.h"
#include "symbolic/core/WideString.h"

namespace {

SymScalar Var(const char* name, double value) { return SymScalar::ConstructVariableText(WideFromText(name), value); }

// Checks the type as well as the value, so a variable or a real number that merely equals 0 does
// not pass.
void ExpectZero(const SymScalar& s)
{
    EXPECT_EQ(s.GetTypeId(), NodeType::Integer);
    EXPECT_EQ(s.GetValue().value, 0.0);
}

// A stand-in for the plane vectors and points of the geometric values.
class FakeVector final : public SymExpressionObject {
public:
    FakeVector(int kind, const SymScalar& x, const SymScalar& y) : kind_(kind), x_(x), y_(y) {}

    // The tests read only the linear text, so the other formats return an empty string.
    std::u16string ToContentMathML(const ContentMathMLOptions&) const override { return {}; }
    std::u16string ToMathematicaText() const override { return {}; }
    std::u16string ToMapleText() const override { return {}; }
    std::u16string ToMuPADText() const override { return {}; }
    std::u16string ToDeriveText() const override { return {}; }
    std::u16string ToMaximaText() const override { return {}; }
    std::u16string ToNspireText() const override { return {}; }
    // Writes "(x,y)" from the linear text of both components, passing the options on to each; the
    // three-element test compares against this form.
    std::u16string ToLinearText(int options) const override
    {
        return u"(" + x_.ToLinearText(options) + u"," + y_.ToLinearText(options) + u")";
    }
    // The kind is given at construction, which lets one class stand for both a vector and a point.
    int GetKind() const override { return kind_; }
    // Simplifying, substituting and taking the numeric form all return an unchanged copy, since
    // the list conversions under test need only the kind and the two components.
    SymExpression SimplifiedExpression() const override { return SymExpression(*this); }
    SymExpression SubstitutedExpression(const SymScalar&, const SymScalar&) const override
    {
        return SymExpression(*this);
    }
    SymExpression NumericExpression() const override { return SymExpression(*this); }
    // Copies the kind and both handles, so a clone shares its component nodes with the source.
    std::unique_ptr<SymExpressionObject> Clone() const override { return std::make_unique<FakeVector>(*this); }
    void MakeUnique() override {}
    void CollectVariables(OrderedSymScalarList& list) const override
    {
        x_.CollectVariables(list);
        y_.CollectVariables(list);
    }
    void UseVariableInstance(const SymScalar&) override {}
    void Write(SCWriteFile&) const override {}
    void Read(SCReadFile&) override {}

    SymScalar x() const { return x_; }
    SymScalar y() const { return y_; }

private:
    int kind_;
    SymScalar x_;
    SymScalar y_;
};

// Builds the Vector kind whatever the components are, so a list made from a point comes back as a
// vector.
std::unique_ptr<SymExpressionObject> MakeFakeVector(const SymScalar& x, const SymScalar& y)
{
    return std::make_unique<FakeVector>(SymExpressionKind::Vector, x, y);
}

// Counterpart of MakeFakeVector. The cast is unchecked, so it holds only while every vector or
// point reaching it is a FakeVector.
void SplitFakeVector(const SymExpressionObject& vector, SymScalar& x, SymScalar& y)
{
    const auto& fake = static_cast<const FakeVector&>(vector);
    x = fake.x();
    y = fake.y();
}

// Registers the stand-in for the life of a test and unregisters it after.
struct FakeVectorsRegistered {
    // The two conversion functions are static state shared by all lists. Clearing them in the
    // destructor lets the test that expects no conversions pass in any order, even after a failed
    // ASSERT has left a test early.
    FakeVectorsRegistered() { SymScalarList::RegisterVectorConversions(MakeFakeVector, SplitFakeVector); }
    ~FakeVectorsRegistered() { SymScalarList::RegisterVectorConversions(nullptr, nullptr); }
};

SymScalarList ListOf(std::initializer_list<SymScalar> elements)
{
    SymScalarList list;
    for (const SymScalar& e : elements)
        list.AppendCopy(e);
    return list;
}

}  // namespace

TEST(SymVector3DTest, CopiesAreIndependentAndSettersTakeNodeAndValue)
{
    const SymScalar x = Var("x", 1.0);
    const SymVector3D v = SymVector3D::ConstructXYZ(x, SymScalar::ConstructInt(2), SymScalar::ConstructInt(3));
    SymVector3D copy = SymVector3D::ConstructCopy(v);
    const SymScalar z = Var("z", 7.0);
    // Replaces handles in the copy only; v must still show its old x node and the value 3 for z
    // afterwards.
    copy.SetX(SymScalar::ConstructInt(5));
    copy.SetZ(z);
    EXPECT_EQ(v.GetX().GetNode(), x.GetNode());
    EXPECT_EQ(v.GetZ().GetValue().value, 3.0);
    EXPECT_EQ(copy.GetX().GetValue().value, 5.0);
    EXPECT_EQ(copy.GetY().GetNode(), v.GetY().GetNode()) << "a copy shares the nodes";
    EXPECT_EQ(copy.GetZ().GetNode(), z.GetNode());
    EXPECT_EQ(copy.GetZ().GetValue().value, 7.0);
    // Setting a component from itself keeps it (a reference is taken first).
    copy.SetY(copy.GetY());
    EXPECT_EQ(copy.GetY().GetValue().value, 2.0);
}

TEST(SymVector3DTest, IsAGeometricValueThatCanBeDeletedThroughItsBase)
{
    const SymScalar x = Var("x", 1.0);
    std::unique_ptr<SymGeometry> g = std::make_unique<SymVector3D>(x, x, x);
    EXPECT_EQ(g->context, 0);
    // One reference belongs to x itself and three to the components, which all hold the same node.
    EXPECT_EQ(x.GetNode()->GetRefCount(), 4);
    // Deletion goes through SymGeometry, so its destructor must be virtual for the three component
    // handles to release their references.
    g.reset();
    EXPECT_EQ(x.GetNode()->GetRefCount(), 1) << "all three components released";
}

TEST(SymVector3DTest, ScalarsGiveTheZeroVector)
{
    const SymExpression scalar(Var("x", 4.0));
    // The scalar's value 4 does not end up in a component: a scalar asked for a 3D vector answers
    // with integer zeros.
    const SymVector3D v = scalar.GetObject()->AsSymVector3D();
    ExpectZero(v.GetX());
    ExpectZero(v.GetY());
    ExpectZero(v.GetZ());
}

TEST(SymScalarListConversionTest, ScalarAndEmptyExpressionsRoundTrip)
{
    const SymScalar x = Var("x", 2.0);
    SymScalarList one = SymScalarList::ConstructFromExpression(SymExpression(x));
    ASSERT_EQ(one.GetCount(), 1);
    // The conversion keeps the node itself in both directions, so the expression that comes back
    // still refers to the same variable.
    EXPECT_EQ(one.First()->GetNode(), x.GetNode());
    const SymExpression back = one.ToExpression();
    EXPECT_EQ(back.GetKind(), SymExpressionKind::Scalar);
    EXPECT_EQ(back.AsSymScalar().GetNode(), x.GetNode());

    // An empty expression and an empty list stand for each other, and neither direction invents a
    // zero.
    SymScalarList none = SymScalarList::ConstructFromExpression(SymExpression());
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_TRUE(none.ToExpression().IsEmpty());
}

TEST(SymScalarListConversionTest, WithoutVectorConversionsSeveralElementsGiveTheEmptyExpression)
{
    // Two elements would make a vector, but no function is registered to build one, so the result
    // is empty rather than just the first element.
    SymScalarList list = ListOf({SymScalar::ConstructInt(1), SymScalar::ConstructInt(2)});
    EXPECT_TRUE(list.ToExpression().IsEmpty());
    const SymExpression vector(std::make_unique<FakeVector>(SymExpressionKind::Vector, SymScalar::ConstructInt(1),
                                                            SymScalar::ConstructInt(2)));
    // Splitting needs a registered function too; without it a vector yields no elements at all.
    EXPECT_EQ(SymScalarList::ConstructFromExpression(vector).GetCount(), 0);
}

TEST(SymScalarListConversionTest, VectorsAndPointsSplitIntoXAndY)
{
    // Must live until the end of the test, as its destructor unregisters the conversions.
    const FakeVectorsRegistered registered;
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 2.0);
    for (const int kind : {int(SymExpressionKind::Vector), int(SymExpressionKind::Point)}) {
        SymScalarList list = SymScalarList::ConstructFromExpression(SymExpression(std::make_unique<FakeVector>(kind, x, y)));
        ASSERT_EQ(list.GetCount(), 2) << "kind " << kind;
        // The cursor is on x, so the next element is y.
        const SymScalar* next = list.Next();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetNode(), y.GetNode());
        // First returns x again even though Next has moved the cursor on to y.
        EXPECT_EQ(list.First()->GetNode(), x.GetNode());
    }
}

TEST(SymScalarListConversionTest, ThreeElementsGiveTheVectorOfTheFirstTwo)
{
    const FakeVectorsRegistered registered;
    SymScalarList list = ListOf({Var("a", 1.0), Var("b", 2.0), Var("c", 3.0)});
    // Runs the cursor off the end, so that ToExpression has to start from the first element by
    // itself instead of from wherever the cursor was left.
    while (list.Next() != nullptr) {
    }
    const SymExpression vector = list.ToExpression();
    EXPECT_EQ(vector.GetKind(), SymExpressionKind::Vector);
    // The third element c is dropped without an error.
    EXPECT_EQ(vector.ToText(15), u"(a,b)");
    // Next yields b only if the conversion left the cursor on a.
    const SymScalar* second = list.Next();
    ASSERT_NE(second, nullptr) << "the cursor is back on the first element";
    EXPECT_EQ(second->ToLinearText(15), u"b");
}
