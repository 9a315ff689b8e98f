// Vectors and points as symbolic values: kinds kept by every new value,
// texts, content MathML, layouts, the binary form, the expression lists and
// the parser's pair.
#include "engine/symgeom/SymVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/core/WideString.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// The number given here is cached in the node, so an expression built from such variables answers
// GetValue at once and can be compared with plain double arithmetic.
SymScalar Var(const char16_t* name, double value)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

std::string Utf8(std::u16string_view text) { return wide_string_detail::ToUtf8(text); }

// The error check is an EXPECT because the function returns a value, and the ASSERT macros need a
// void function. A failed parse is therefore reported with the input text while the test goes on
// with whatever came back, so callers still check the kind before they cast.
SymExpression Parse(std::u16string_view text, bool simplify = false)
{
    AlgebraParser parser;
    SymExpression e = parser.Parse(text, simplify);
    EXPECT_EQ(parser.GetLastErrorCode(), 0) << Utf8(text);
    return e;
}

// SymPoint derives from SymVector, so points pass this cast too. A cast to a reference throws
// std::bad_cast for any other kind instead of giving null. The result refers into the object held
// by the expression, so the expression must be a named value that outlives the reference.
const SymVector& AsVector(const SymExpression& e)
{
    return dynamic_cast<const SymVector&>(*e.GetObject());
}

// Writes the expression and reads it into a fresh one. The && stops at a null buffer, so it is not
// dereferenced when writing fails. After a failure the function still returns, and callers compare
// the kind with ASSERT before looking further.
SymExpression Roundtrip(const SymExpression& e)
{
    const RefHandle<SCBufObject> buffer = e.WriteToBuffer();
    SymExpression back;
    EXPECT_TRUE(buffer && back.ReadFromBuffer(*buffer));
    return back;
}

}  // namespace

// Points stay points through every operation that makes a new value; the
// numeric value and AsSymVector are plain vectors.
TEST(SymVectorExpressionTest, EveryNewValueKeepsTheKind)
{
    // With a = 0.5 the pair is x = sin(0.5) + 0.5, about 0.979, and y = 0.25. Both depend on a, so
    // the substitution below changes both components.
    const SymScalar a = Var(u"a", 0.5);
    const SymScalar x = SymAdd(SymSin(a, false), a);
    const SymScalar y = SymMultiply(a, a);
    const SimplificationRequest partial{5, 15, 0, -1};
    const SimplificationRequest full{5, 15, 0x100, 1};
    const SymVector vector(x, y);
    const SymPoint point(x, y);
    // Here the same two scalars are a length and an angle: x is the radius and y the direction.
    // Together with the plain pair this covers two kinds times two representations.
    const SymVector polarVector = SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(x, y));
    const SymPoint polarPoint(polarVector);
    // The casts give all entries one pointer type, which the braced list needs to be deduced. Only
    // the static type changes; calls still reach the point's own overrides.
    for (const SymVector* v : {&vector, static_cast<const SymVector*>(&point), &polarVector,
                               static_cast<const SymVector*>(&polarPoint)}) {
        const int kind = v->GetKind();
        SCOPED_TRACE(testing::Message() << "kind " << kind << " representation " << v->GetRepresentation().GetKind());
        // A new value that was built as a plain vector inside the base class would lose the point
        // here, so each operation is compared with the kind of its source rather than with a fixed
        // one.
        EXPECT_EQ(v->SimplifiedExpression().GetKind(), kind);
        EXPECT_EQ(v->SubstitutedExpression(a, Int(2)).GetKind(), kind);
        EXPECT_EQ(v->ToDegreeTrigs()->GetKind(), kind);
        EXPECT_EQ(v->ToRadianTrigs()->GetKind(), kind);
        EXPECT_EQ(v->MorphSimplified(partial)->GetKind(), kind);
        EXPECT_EQ(v->MorphSimplified(full)->GetKind(), kind);
        EXPECT_EQ(v->Clone()->GetKind(), kind);
        // These two give a plain vector even for a point, so the expected kind is fixed instead of
        // being the source's.
        EXPECT_EQ(v->NumericExpression().GetKind(), SymExpressionKind::Vector);
        EXPECT_EQ(v->AsSymVector().GetKind(), SymExpressionKind::Vector);
        EXPECT_EQ(SymExpression(*v).MorphSimplified(full).GetKind(), kind);
        // The values: substitution a = 2 and the numbers.
        const SymExpression substituted = v->SubstitutedExpression(a, Int(2));
        const SymVector& s = AsVector(substituted);
        // With a = 2 the stored scalars become sin(2) + 2, about 2.909, and 4. The Cartesian x is
        // the first of them. In the polar form, representation kind 2, they are radius and angle,
        // so x is 2.909 * cos(4), about -1.902.
        EXPECT_NEAR(s.GetX().GetValue().value, v->GetRepresentation().GetKind() == 2 ? (std::sin(2.0) + 2) * std::cos(4.0)
                                                                                     : std::sin(2.0) + 2,
                    1e-12);
        const SymExpression numeric = v->NumericExpression();
        EXPECT_EQ(AsVector(numeric).GetX().GetTypeId(), NodeType::Real);
        // No tolerance is used: the numeric copy has to carry exactly the double that the source
        // already has cached.
        EXPECT_EQ(AsVector(numeric).GetX().GetValue().value, v->GetX().GetValue().value);
        // The owning pointer needs a name, because the reference on the next line points into the
        // object and a temporary would be gone by the time Y is read.
        const std::unique_ptr<SymExpressionObject> morphedObject = v->MorphSimplified(full);
        const auto& morphed = dynamic_cast<const SymVector&>(*morphedObject);
        EXPECT_NEAR(morphed.GetY().GetValue().value, v->GetY().GetValue().value, 1e-12);
        // Neither class answers as a scalar or a 3D vector.
        EXPECT_EQ(v->AsSymScalar().ToLinearText(), u"0");
        EXPECT_EQ(v->AsSymVector3D().GetZ().ToLinearText(), u"0");
    }
}

TEST(SymVectorExpressionTest, ReevaluateNumericLeavesTheCachedValues)
{
    SymScalar a = Var(u"a", 1);
    SymVector v(SymAdd(a, Int(1)), a);
    // The vector was built while a was 1, so its x is cached as 2. If ReevaluateNumeric picked up
    // the new number, x would read 6; the check fixes that it stays 2.
    a.SetNumericValue(SCReal(5.0));
    v.ReevaluateNumeric();
    EXPECT_EQ(v.GetX().GetValue().value, 2.0);
}

TEST(SymVectorExpressionTest, TextsOfEverySystem)
{
    const SymScalar a = Var(u"a", 1);
    // A power is spelled differently from system to system, so each expected text takes it from
    // the scalar's own writer. What this test pins down is the brackets, the separator and the
    // order of the components.
    const SymScalar b = SymPower(Var(u"b", 2), Int(2));
    for (const bool point : {false, true}) {
        const SymVector vector(a, b);
        const SymPoint asPoint(a, b);
        // Both arms are SymVector lvalues, so v is bound to one of the two local objects and keeps
        // its dynamic type. A copy by value would turn the point into a plain vector and the
        // second round would test nothing new.
        const SymVector& v = point ? static_cast<const SymVector&>(asPoint) : vector;
        EXPECT_EQ(v.ToLinearText(15), u"(a," + b.ToLinearText(15) + u")");
        EXPECT_EQ(v.ToMathematicaText(), u"{a," + b->ToMathematicaText(15) + u"}");
        EXPECT_EQ(v.ToMapleText(), u"[a," + b->ToMapleText(15) + u"]");
        EXPECT_EQ(v.ToMuPADText(), u"[a," + b->ToMuPADText(15) + u"]");
        EXPECT_EQ(v.ToDeriveText(), u"[a," + b->ToDeriveText(15) + u"]");
        EXPECT_EQ(v.ToMaximaText(), u"[a," + b->ToMaximaText(15) + u"]");
        EXPECT_EQ(v.ToNspireText(), u"[a," + b->ToNspireText(15) + u"]");
    }
    const ContentMathMLOptions options;
    const std::u16string components = a->ToContentMathML(options) + b->ToContentMathML(options);
    // A vector lists its components directly, while a point is written as a matrix with one row,
    // so a reader of the MathML can tell the two kinds apart.
    EXPECT_EQ(SymVector(a, b).ToContentMathML(options), u"<vector>" + components + u"</vector>");
    EXPECT_EQ(SymPoint(a, b).ToContentMathML(options), u"<matrix><matrixrow>" + components + u"</matrixrow></matrix>");
}

TEST(SymVectorExpressionTest, LayoutsOfVectorsAndPoints)
{
    const SymScalar a = Var(u"a", 1);
    const SymScalar b = Var(u"b", 2);
    LayoutOptions withDefinitions;
    withDefinitions.withDefinitions = true;
    // Without intermediate variables the flag changes nothing.
    const MUIObjectHandle column = SymVector(a, b).CreateLayout(withDefinitions);
    // The kind is checked as well as the text: with nothing to define, the layout must not be
    // wrapped in the array that carries definitions.
    EXPECT_EQ(column->GetKind(), MUIKind::Parentheses);
    EXPECT_EQ(Utf8(column->ToLinearText()), Utf8(SymVector(a, b).CreateLayout(LayoutOptions())->ToLinearText()));
    const MUIObjectHandle row = SymPoint(a, b).CreateLayout(LayoutOptions());
    EXPECT_EQ(Utf8(row->ToLinearText()), "(a,b)");

    // An intermediate variable used by both components is defined once.
    const SymScalar h(new RVIntermediateVariable(u"h", SymAdd(a, b)));
    for (const bool point : {false, true}) {
        // Both components contain h, once alone and once as h*2. A collector that visited the
        // components separately without remembering what it had seen would list the definition of
        // h twice.
        const SymVector vector(h, SymMultiply(h, Int(2)));
        const SymPoint asPoint(h, SymMultiply(h, Int(2)));
        const SymVector& v = point ? static_cast<const SymVector&>(asPoint) : vector;
        const MUIObjectHandle plain = v.CreateLayout(LayoutOptions());
        const MUIObjectHandle grid = v.CreateLayout(withDefinitions);
        // The array holds the vector itself and the definitions. ASSERT ends the test here because
        // the text checks below mean nothing for another layout.
        ASSERT_EQ(grid->GetKind(), MUIKind::Array) << "point " << point;
        const std::string text = Utf8(grid->ToLinearText());
        // The vector has to appear inside the larger layout with the same text that it has without
        // definitions.
        EXPECT_NE(text.find(Utf8(plain->ToLinearText())), std::string::npos) << text;
        // Equal first and last positions mean that the definition does not occur twice. The
        // comparison also holds when the text is missing, since both searches then give npos, so
        // the next check is needed to make it exactly once.
        EXPECT_EQ(text.find("a+b"), text.rfind("a+b")) << text;
        EXPECT_NE(text.find("a+b"), std::string::npos) << text;
        const std::u16string mathml = v.AppendDefinitionsMathML(u"", ContentMathMLOptions());
        // Position 0 means that the result starts with the list element, which is only there when
        // a definition was found.
        EXPECT_EQ(mathml.find(u"<list>"), 0u);
    }
    // With no intermediate variable the text passed in comes back unchanged, without a list around
    // it.
    EXPECT_EQ(SymVector(a, b).AppendDefinitionsMathML(u"<ci>t</ci>", ContentMathMLOptions()), u"<ci>t</ci>");
}

// Every representation and both kinds come back from the binary format as
// they were written.
TEST(SymVectorExpressionTest, BinaryFormRoundTrips)
{
    const SymScalar a = Var(u"a", 1.5);
    const SymScalar b = SymSqrt(Var(u"b", 2));
    std::vector<SymExpression> values;
    // The third argument selects the representation: false is Cartesian and true is Unit. It does
    // not normalise, so the pair (1.5, sqrt(2)) is stored as given although its length is not one.
    values.emplace_back(std::make_unique<SymVector>(a, b, false));
    values.emplace_back(std::make_unique<SymVector>(a, b, true));
    values.emplace_back(std::make_unique<SymVector>(std::make_unique<SymPolarVector>(a, b)));
    values.emplace_back(std::make_unique<SymPoint>(a, b));
    // Radius and angle are swapped against the polar vector above, so the two polar entries hold
    // different numbers.
    values.emplace_back(std::make_unique<SymPoint>(SymVector(std::make_unique<SymPolarVector>(b, a))));
    for (const SymExpression& value : values) {
        const SymExpression back = Roundtrip(value);
        ASSERT_EQ(back.GetKind(), value.GetKind());
        const SymVector& v = AsVector(value);
        const SymVector& w = AsVector(back);
        // The text and the x value could agree for two representations of one vector, so the
        // representation kind is compared on its own.
        EXPECT_EQ(w.GetRepresentation().GetKind(), v.GetRepresentation().GetKind());
        EXPECT_EQ(Utf8(w.ToLinearText(15)), Utf8(v.ToLinearText(15)));
        EXPECT_EQ(w.GetX().GetValue().value, v.GetX().GetValue().value);
        // Rewritten, the bytes are the same.
        const RefHandle<SCBufObject> first = value.WriteToBuffer();
        const RefHandle<SCBufObject> second = back.WriteToBuffer();
        // The sizes must agree before memcmp runs, because it reads the first buffer's length from
        // both.
        ASSERT_EQ(first->GetSize(), second->GetSize());
        EXPECT_EQ(std::memcmp(first->GetData(), second->GetData(), static_cast<std::size_t>(first->GetSize())), 0);
    }
}

// The layout of the body: kind 2 or 5, the representation kind, two scalars.
TEST(SymVectorExpressionTest, AnUnknownRepresentationKindKeepsTheCurrentOne)
{
    // A point with radius 2 and angle 1. Integers keep the expected text short when the same two
    // scalars are read back under another representation.
    const SymExpression polar(std::make_unique<SymPoint>(SymVector(std::make_unique<SymPolarVector>(Int(2), Int(1)))));
    const RefHandle<SCBufObject> buffer = polar.WriteToBuffer();
    std::vector<std::uint8_t> bytes(buffer->GetData(), buffer->GetData() + buffer->GetSize());
    // Header (8 bytes), kind (4 bytes), then the representation kind.
    ASSERT_EQ(bytes[12], SymVectorRepresentation::Polar);
    // The reader does not know 7, so the Cartesian representation of the freshly made point stays
    // in place. The two scalars that follow are still read, now as x = 2 and y = 1 instead of
    // radius and angle, which gives the text (2,1).
    bytes[12] = 7;
    SymExpression back;
    ASSERT_TRUE(back.ReadFromBuffer(bytes.data(), bytes.size()));
    ASSERT_EQ(back.GetKind(), SymExpressionKind::Point);
    EXPECT_EQ(AsVector(back).GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_EQ(Utf8(back.ToText(15)), "(2,1)");
}

TEST(SymVectorExpressionTest, ExpressionListsSplitAndBuildVectors)
{
    const SymScalar a = Var(u"a", 1);
    const SymScalar b = Var(u"b", 2);
    const SymScalar r = Var(u"r", 2);
    SymScalarList fromPolar = SymScalarList::ConstructFromExpression(
        SymExpression(std::make_unique<SymPoint>(SymVector(std::make_unique<SymPolarVector>(r, a)))));
    ASSERT_EQ(fromPolar.GetCount(), 2);
    // The list holds x and y, not the stored radius and angle: the first entry is 2 * cos(1),
    // about 1.081, where the radius alone would be 2.
    EXPECT_NEAR(fromPolar.First()->GetValue().value, 2 * std::cos(1.0), 1e-12);

    SymScalarList three;
    three.AppendCopy(a);
    three.AppendCopy(b);
    three.AppendCopy(r);
    // Three scalars still make a two-dimensional vector: the first two become x and y, and r is
    // left out.
    const SymExpression vector = three.ToExpression();
    ASSERT_EQ(vector.GetKind(), SymExpressionKind::Vector);
    EXPECT_EQ(Utf8(vector.ToText(15)), "(a,b)");
    EXPECT_EQ(SymExpression::MakeVector(SymExpression(a), SymExpression(b)).GetKind(), SymExpressionKind::Vector);
    // A non-scalar operand gives a copy of the first.
    EXPECT_EQ(Utf8(SymExpression::MakeVector(vector, SymExpression(r)).ToText(15)), "(a,b)");
}

// "(a, b)" typed in the parser is the vector of a and b; it round-trips
// through the binary form, and "(1, 2)" evaluates to the vector (1, 2).
TEST(SymVectorExpressionTest, TheParsersPairIsAVector)
{
    // Parsed without simplification, so the components must be the variables as they were typed.
    const SymExpression typed = Parse(u"(a, b)");
    ASSERT_EQ(typed.GetKind(), SymExpressionKind::Vector);
    EXPECT_EQ(AsVector(typed).GetX().ToLinearText(), u"a");
    EXPECT_EQ(AsVector(typed).GetY().ToLinearText(), u"b");
    const SymExpression back = Roundtrip(typed);
    ASSERT_EQ(back.GetKind(), SymExpressionKind::Vector);
    EXPECT_EQ(Utf8(back.ToText(15)), "(a,b)");

    const SymExpression numbers = Parse(u"(1, 2)", true);
    ASSERT_EQ(numbers.GetKind(), SymExpressionKind::Vector);
    EXPECT_EQ(AsVector(numbers).GetX().ToLinearText(), u"1");
    EXPECT_EQ(AsVector(numbers).GetY().GetValue().value, 2.0);

    const SymExpression sums = Parse(u"(x+x, 2*3)", true);
    // The first component is compared with what the parser gives for x+x alone. The test therefore
    // demands that each component is simplified like a separate input, without fixing how the
    // doubled x is written.
    EXPECT_EQ(Utf8(sums.ToText(15)), "(" + Utf8(Parse(u"x+x", true).ToText(15)) + ",6)");

    // The pair is still a whole input only.
    AlgebraParser parser;
    // A parser is used directly here because the Parse helper would report the expected error code
    // as a failure. A pair followed by + 3 has to be refused with code 16.
    parser.Parse(u"(1,2)+3", false);
    EXPECT_EQ(parser.GetLastErrorCode(), 16);
}

// Buffers from outside: damaged copies of vector and point buffers either
// read as a whole value or fail and leave the expression empty.
TEST(SymVectorExpressionTest, DamagedBuffersNeverGiveAHalfReadValue)
{
    // The standard fixes the output of mt19937 for a given seed, so the seed and round in a
    // failure message are enough to produce the same bytes again.
    constexpr std::uint32_t kSeed = 4711;
    constexpr int kRounds = 3000;
    std::vector<SymExpression> values;
    values.emplace_back(std::make_unique<SymVector>(SymSin(Var(u"a", 1), false), Var(u"b", 2), true));
    values.emplace_back(std::make_unique<SymPoint>(SymVector(std::make_unique<SymPolarVector>(Var(u"r", 2), SymPi()))));
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        // Even rounds damage the vector and odd rounds the point.
        const SymExpression& value = values[static_cast<std::size_t>(round) % values.size()];
        const RefHandle<SCBufObject> buffer = value.WriteToBuffer();
        std::vector<std::uint8_t> bytes(buffer->GetData(), buffer->GetData() + buffer->GetSize());
        const int flips = 1 + static_cast<int>(random() % 3);
        // The index starts behind the eight header bytes, so the damage always falls into the
        // body: with 40 bytes the offsets run from 8 to 39. A drawn byte can equal the old one or
        // hit the same place twice, so a copy may also end up undamaged, and a successful read is
        // a valid outcome.
        for (int i = 0; i < flips; ++i)
            bytes[8 + random() % (bytes.size() - 8)] = static_cast<std::uint8_t>(random());
        SymExpression back;
        if (back.ReadFromBuffer(bytes.data(), bytes.size())) {
            // The kind is stored in the body and may itself be damaged, so a successful read can
            // give something other than a vector or point. The cast in AsVector would throw for
            // those.
            if (back.GetKind() == SymExpressionKind::Vector || back.GetKind() == SymExpressionKind::Point) {
                EXPECT_FALSE(AsVector(back).GetX().IsNull()) << "seed " << kSeed << " round " << round;
            }
            // The text is not compared. Writing it walks through the value that was read, so a
            // part left half built would show up here.
            back.ToText(15);
        } else {
            // A failed read must not leave behind the parts that were read before the error.
            EXPECT_TRUE(back.IsEmpty()) << "seed " << kSeed << " round " << round;
        }
    }
}

// The scalar value reaches the staged passes through the morpher hook.
TEST(SymVectorExpressionTest, ScalarValuesMorphThroughTheStagedPasses)
{
    const SymScalar a = Var(u"a", 0.3);
    // The sum sin(a)^2 + cos(a)^2 has the value 1 at any a, but only a pass that knows the
    // identity reduces the expression itself to the text 1.
    const SymExpression scalar(SymAdd(SymPower(SymSin(a, false), SymScalar::ConstructInt(2)),
                                      SymPower(SymCos(a, false), SymScalar::ConstructInt(2))));
    const SymExpression morphed = scalar.MorphSimplified(SimplificationRequest{5, 15, 0x100, -1});
    ASSERT_EQ(morphed.GetKind(), SymExpressionKind::Scalar);
    EXPECT_EQ(Utf8(morphed.ToText(15)), "1");
    // An expression without an object has nothing to morph and stays empty rather than failing.
    EXPECT_TRUE(SymExpression().MorphSimplified(SimplificationRequest{}).IsEmpty());
}
