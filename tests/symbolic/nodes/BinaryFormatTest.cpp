// The binary expression format: exact bytes, sharing, and the reader's
// refusal of every malformed buffer.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "symbolic/core/SCBufObject.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/RValueFactory.h"
#include "symbolic/nodes/UMinusRValue.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the bytes out while the handle still holds the buffer, so the result stays valid after
// the buffer is released.
Bytes Written(const SymExpression& e)
{
    const RefHandle<SCBufObject> buffer = e.WriteToBuffer();
    return Bytes(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

Bytes Written(const SymScalar& x) { return Written(SymExpression(x)); }

// Appends little-endian fields.
struct ByteWriter {
    Bytes bytes;
    // Shifting is done on the unsigned value, so negative numbers come out as their two's
    // complement bytes. For example 43 gives 43, 0, 0, 0 and -1 gives four bytes of 255.
    void Int32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
    void Double(double d)
    {
        // The bit pattern is copied with memcpy, which avoids reading a double through an integer
        // pointer. Shifting then puts the low byte first whatever the byte order of the machine.
        std::uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    // The header with the right total size; call last.
    Bytes Framed(std::int32_t tableSize) const
    {
        ByteWriter out;
        // The total size counts the header's own two fields, hence the 8: a body of 35 bytes is
        // framed as 43. The table size must be one more than the highest object id used, so a
        // buffer with the single id 1 passes 2.
        out.Int32(static_cast<std::int32_t>(bytes.size()) + 8);
        out.Int32(tableSize);
        out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
        return out.bytes;
    }
};

bool Reads(const Bytes& bytes, SymExpression* out = nullptr)
{
    // Starts from a non-empty expression, so that the emptiness check after a failed read proves
    // the reader cleared it.
    SymExpression e(SymScalar::ConstructInt(5));
    const bool ok = e.ReadFromBuffer(bytes.data(), bytes.size());
    if (!ok) {
        EXPECT_TRUE(e.IsEmpty()) << "a failed read leaves the expression empty";
    }
    // The result is handed over after a failure too; the caller then gets an empty expression.
    if (out != nullptr)
        *out = e;
    return ok;
}

SymScalar Var(const char* name, double value) { return SymScalar::ConstructVariableText(WideFromText(name), value); }

SymScalar Negation(const SymScalar& x) { return SymScalar(new UMinusRValue(x)); }

}  // namespace

TEST(BinaryFormatTest, EmptyExpressionIsTwelveBytes)
{
    // Three fields of four bytes: total size 12, table size 1 and value kind 0. The table size is
    // 1 even without objects, because ids start at 1.
    const Bytes expected = {12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Written(SymExpression()), expected);
}

TEST(BinaryFormatTest, IntegerSevenIsFortyThreeBytes)
{
    // Written without Framed, so the header is pinned as well. The sizes add up as eight Int32
    // fields (32), one double (8) and three single bytes (3), which makes 43.
    ByteWriter w;
    w.Int32(43);
    w.Int32(2);
    w.Int32(1);    // scalar
    w.Int32(0);    // finite
    w.Double(7.0);
    w.Int32(1);    // object id
    w.Int32(1);    // integer node
    w.Int32(0);    // stored sign
    w.Byte(0);     // flags
    w.Int32(1);    // digit count
    w.Byte(7);
    w.Byte(0);
    EXPECT_EQ(Written(SymScalar::ConstructInt(7)), w.bytes);
}

TEST(BinaryFormatTest, SharedOperandIsWrittenOnceAndComesBackShared)
{
    const SymScalar x = Var("x", 2.0);
    // Both operands are the same node here, whereas the sum below has two separate nodes with
    // equal names and values.
    const SymScalar sum = SymAdd(x, x);
    // Both sums refer to two variables; the shared one is written once, so
    // its buffer is shorter by one variable record.
    const SymScalar twoNodes = SymAdd(Var("x", 2.0), Var("x", 2.0));
    EXPECT_LT(Written(sum).size(), Written(twoNodes).size());

    const Bytes bytes = Written(sum);
    EXPECT_EQ(bytes, Written(sum)) << "writing twice gives the same bytes";
    SymExpression read;
    ASSERT_TRUE(Reads(bytes, &read));
    const SymScalar back = read.AsSymScalar();
    ASSERT_EQ(back->GetOperandCount(), 2);
    // Compares node addresses: equal text alone would not show that the reader joined both
    // references to one object.
    EXPECT_EQ(back->GetFirstOperand().GetNode(), back->GetSecondOperand().GetNode());
    EXPECT_NE(back->GetFirstOperand().GetNode(), x.GetNode()) << "the copy is separate";
    EXPECT_EQ(back.ToLinearText(), sum.ToLinearText());
    EXPECT_EQ(back.GetValue().value, 4.0);
}

TEST(BinaryFormatTest, DeepCopyCutsSharingWithOtherExpressions)
{
    SymScalar x = Var("x", 2.0);
    // With x = 2 this is 2 * (2 + 1) = 6. Had the copy kept the shared variable, setting x to 10
    // would give 10 * 11 = 110.
    SymScalar e = SymMultiply(x, SymAdd(x, SymScalar::ConstructInt(1)));
    ASSERT_TRUE(e.DeepCopy());
    x->SetNumericValue(SCReal(10.0));
    e.ReevaluateNumeric();
    EXPECT_EQ(e.GetValue().value, 6.0) << "the copy's variable is its own";
}

TEST(BinaryFormatTest, DuplicateBufferCopiesTheBytes)
{
    RefHandle<SCBufObject> buffer = SymExpression(SymScalar::ConstructInt(7)).WriteToBuffer();
    const SCBufObject* original = buffer.Get();
    // The second handle keeps the original buffer alive, so its address cannot be reused for the
    // copy and its bytes can still be compared afterwards.
    RefHandle<SCBufObject> keep = buffer;
    DuplicateBuffer(buffer);
    ASSERT_NE(buffer.Get(), original);
    ASSERT_EQ(buffer->GetSize(), keep->GetSize());
    // 43 is the size of the record for the integer 7, as pinned above.
    EXPECT_EQ(std::memcmp(buffer->GetData(), keep->GetData(), 43), 0);
}

TEST(BinaryFormatTest, DegreeModeSineTravelsAsItsRadianForm)
{
    const SymScalar angle = Var("a", 30.0);
    // The true flag makes the sine read its argument in degrees, so 30 gives 0.5.
    const SymScalar sine = SymSin(angle, true);
    SymExpression read;
    ASSERT_TRUE(Reads(Written(sine), &read));
    SymScalar back = read.AsSymScalar();
    // Recomputes from the tree that was read, so the 0.5 below does not rest on a value stored in
    // the buffer.
    back.ReevaluateNumeric();
    EXPECT_NEAR(back.GetValue().value, 0.5, 1e-12);
    // The argument now carries the conversion, so evaluating at another
    // angle still reads degrees.
    const SymScalar a = back->GetFirstOperand();
    EXPECT_NE(back.ToLinearText(), sine.ToLinearText());
    EXPECT_NE(a.GetTypeId(), NodeType::Variable);
}

TEST(BinaryFormatTest, UnknownTypeIdsFailWithoutANode)
{
    // Each id is tried twice, directly at the factory and inside an otherwise well-formed record,
    // so the reader has to cope with a null node from the factory.
    for (std::int32_t typeId : {0, 9, 11, 51, 52, 68, 99, -1}) {
        EXPECT_EQ(RValueFactory::CreateNode(typeId), nullptr) << typeId;
        ByteWriter w;
        w.Int32(1);
        w.Int32(0);
        w.Double(0.0);
        w.Int32(1);
        w.Int32(typeId);
        w.Int32(0);
        EXPECT_FALSE(Reads(w.Framed(2))) << typeId;
    }
    // Id 6 does produce a node, whose value is minus infinity. The factory returns a raw pointer
    // that the caller owns, hence the delete.
    RValue* minus = RValueFactory::CreateNode(6);
    ASSERT_NE(minus, nullptr);
    EXPECT_EQ(minus->GetNumericValue().kind, SCReal::MinusInfinity);
    delete minus;
}

TEST(BinaryFormatTest, MinusInfinityTravelsAsIdFiveWithItsSign)
{
    SymExpression read;
    ASSERT_TRUE(Reads(Written(SymScalar(new RVInfiniteNumber(-1))), &read));
    EXPECT_EQ(read.AsSymScalar().GetTypeId(), NodeType::InfiniteNumber);
    EXPECT_EQ(read.AsSymScalar()->GetNumericValue().kind, SCReal::MinusInfinity);
}

// Each buffer breaks one rule of the format; none may be read.
TEST(BinaryFormatTest, MalformedBuffersAreRefused)
{
    const Bytes seven = Written(SymScalar::ConstructInt(7));
    // Overwrites four bytes of the valid 43-byte buffer in little-endian order, so each patched
    // case differs from a readable buffer in a single field.
    auto patched = [&seven](std::size_t offset, std::int32_t value) {
        Bytes b = seven;
        for (int i = 0; i < 4; ++i)
            b[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Offsets follow the record for 7: total size at 0, table size at 4, value kind at 8, real
    // kind at 12, the double at 16, object id at 24 and digit count at 37. With a table size of 2
    // the only valid id is 1, so both 0 and 2 must fail.
    const std::vector<Case> cases = {
        {"total size beyond the bytes", patched(0, 44)},
        {"total size below the header", patched(0, 8)},
        {"negative total size", patched(0, -43)},
        {"table size 0", patched(4, 0)},
        {"table size beyond what the bytes can hold", patched(4, 1000)},
        {"unknown value kind", patched(8, 3)},
        {"real kind out of range", patched(12, 7)},
        {"object id 0", patched(24, 0)},
        {"object id beyond the table", patched(24, 2)},
        {"negative object id", patched(24, -1)},
        {"digit count 0", patched(37, 0)},
        {"digit count beyond the bytes", patched(37, 60000)},
        {"too short for a header", Bytes(seven.begin(), seven.begin() + 6)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Reads(c.bytes)) << c.what;
    // The unpatched buffer must still read; otherwise the refusals above would prove nothing about
    // the patches.
    EXPECT_TRUE(Reads(seven));
}

TEST(BinaryFormatTest, EveryTruncationIsRefused)
{
    const SymScalar e = SymAdd(SymMultiply(Var("x", 1.0), SymScalar::ConstructInt(3)), Var("y", 2.0));
    const Bytes full = Written(e);
    // Stops one short of the full size, so every proper prefix is covered, including the empty
    // one.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(Reads(cut)) << n;
        // The same cut with a header that claims exactly what is there.
        if (n >= 8) {
            // A bare cut already contradicts its total size. With the size corrected, the reader
            // has to notice the end of the data while reading the fields themselves. Below 8 bytes
            // there is no complete header to correct.
            Bytes relabelled = cut;
            const auto size = static_cast<std::uint32_t>(n);
            for (int i = 0; i < 4; ++i)
                relabelled[i] = static_cast<std::uint8_t>(size >> (8 * i));
            EXPECT_FALSE(Reads(relabelled)) << "relabelled " << n;
        }
    }
}

TEST(BinaryFormatTest, ReferenceIntoARecordStillBeingReadIsRefused)
{
    // A negation node (id 1) whose operand refers to id 1 itself.
    ByteWriter w;
    w.Int32(1);
    w.Int32(0);
    w.Double(0.0);
    w.Int32(1);
    w.Int32(NodeType::UMinus);
    w.Int32(0);
    // The operand starts here. It carries no value kind of its own, just a real kind, a double and
    // an object id.
    w.Int32(0);
    w.Double(0.0);
    // Id 1 lies within the table, so a range check would accept it. The reader must also know that
    // record 1 is not finished, or the node would become its own operand.
    w.Int32(1);
    EXPECT_FALSE(Reads(w.Framed(2)));
}

TEST(BinaryFormatTest, CountsBeyondTheBytesAreRefusedAtOnce)
{
    // A variable whose name claims two billion units.
    ByteWriter w;
    w.Int32(1);
    w.Int32(0);
    w.Double(0.0);
    w.Int32(1);
    w.Int32(NodeType::Variable);
    w.Int32(0);
    w.Int32(0);  // not bound
    w.Int32(0);  // binding: the integer 0
    w.Double(0.0);
    // The nested integer takes id 2, which is why this buffer is framed with a table size of 3.
    w.Int32(2);
    w.Int32(NodeType::Integer);
    w.Int32(0);
    w.Byte(0);
    w.Int32(1);
    w.Byte(0);
    w.Byte(0);
    w.Int32(AbstractName::StringKind);
    // The count fits in a signed 32-bit integer, so it is not caught as negative; it has to be
    // compared with the bytes that are left.
    w.Int32(2000000000);
    EXPECT_FALSE(Reads(w.Framed(3)));

    // A sum claiming two billion operands.
    ByteWriter s;
    s.Int32(1);
    s.Int32(0);
    s.Double(0.0);
    s.Int32(1);
    s.Int32(NodeType::Sum);
    s.Int32(0);
    s.Int32(2000000000);
    EXPECT_FALSE(Reads(s.Framed(2)));
}

TEST(BinaryFormatTest, NestingIsCapped)
{
    // Each step wraps the previous expression in one more negation, so the nesting grows by one
    // per round.
    auto chain = [](int depth) {
        SymScalar x = Var("x", 1.0);
        for (int i = 0; i < depth; ++i)
            x = Negation(x);
        return x;
    };
    // Both chains can be written; the limit applies on reading. The margin of 10 on either side
    // leaves the exact level of the cut-off open.
    EXPECT_TRUE(Reads(Written(chain(SCReadFile::kMaxNestingDepth - 10))));
    EXPECT_FALSE(Reads(Written(chain(SCReadFile::kMaxNestingDepth + 10))));
}

// Random damage to valid buffers: every read either succeeds or fails
// cleanly (run under the sanitizers to see the difference).
TEST(BinaryFormatTest, DamagedBuffersNeverCrash)
{
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    SCName subscripted = SCName::ConstructSubscript(u"p", u"1");
    const SymScalar p = SymScalar::ConstructVariable(subscripted, SCReal(0.5));
    const std::vector<SymScalar> samples = {
        SymAdd(SymMultiply(Var("x", 1.0), SymScalar::ConstructInt(3)), p),
        SymPower(SymAdd(p, Var("y", 2.0)), SymScalar::ConstructInt(-2)),
        SymSin(SymAdd(Var("t", 0.3), p), true),
    };
    int readBack = 0;
    for (int round = 0; round < 3000; ++round) {
        // Every round starts from fresh bytes, so damage does not build up; the samples take turns
        // by round number.
        Bytes bytes = Written(samples[static_cast<std::size_t>(round) % samples.size()]);
        // Between one and four bytes are overwritten. A write may hit the same place twice or
        // store the value already there, so some buffers remain valid and a successful read is no
        // error.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        SymExpression e;
        if (e.ReadFromBuffer(bytes.data(), bytes.size())) {
            ++readBack;
            // Evaluating and printing walk through the whole result, which would expose a tree
            // that was accepted but is badly formed.
            e.AsSymScalar().ReevaluateNumeric();
            (void)e.ToText(15);
        }
    }
    SUCCEED() << "seed " << seed << ", " << readBack << " damaged buffers still read";
}

// Inputs that once crashed or hung the reader (kept from fuzzing): each
// reads cleanly or fails, and what reads writes back to bytes that read
// again.
TEST(BinaryFormatTest, KeptFuzzInputsReadOrFailCleanly)
{
    const std::filesystem::path folder = PL_BINARY_READER_CORPUS;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SymExpression e;
        if (e.ReadFromBuffer(bytes.data(), bytes.size())) {
            SymExpression again;
            // Reading into a second expression checks that whatever the reader accepts, the writer
            // can put back into readable form.
            EXPECT_TRUE(again.ReadFromBuffer(*e.WriteToBuffer())) << entry.path();
        }
        ++files;
    }
    // Guards against an empty folder, with which the loop would check nothing and the test would
    // still pass.
    EXPECT_GE(files, 2);
}
