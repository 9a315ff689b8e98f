// Binary form of the node base, the family bases, the numbers and the
// variables: what each writes after its object id, and reads back.
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/RValue.h"

namespace {

// The smallest SymScalar record: int32 kind, float64 value, int32 id.
constexpr std::size_t kSmallestScalarRecord = 16;

// The format has no degree flag for sine, cosine and tangent: a degree-mode
// node is written as the radian function of (argument * pi/180), which has
// the same value and reads back as it. Null for every other node.
SymScalar RadianFormOfDegreeTrig(const RValue& node)
{
    switch (node.GetTypeId()) {
    case NodeType::Sin:
        if (static_cast<const SinRValue&>(node).IsDegrees())
            return node.ToRadianTrig();
        break;
    case NodeType::Cos:
        if (static_cast<const CosRValue&>(node).IsDegrees())
            return node.ToRadianTrig();
        break;
    case NodeType::Tan:
        if (static_cast<const TanRValue&>(node).IsDegrees())
            return node.ToRadianTrig();
        break;
    default:
        break;
    }
    return SymScalar(nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The binary form of the expression handle: int32 kind and float64 of the
// cached value, then the reference to the root node.

void SymScalar::Write(SCWriteFile& file) const
{
    file.WriteSCReal(value_);
    file.WriteObjectRef(node_);
}

bool SymScalar::Read(SCReadFile& file)
{
    const SCReal value = file.ReadSCReal();
    SCSequenceableObject* object = file.ReadObjectRef();
    // A tree never holds a null node: a missing object fails the read, and
    // the handle keeps what it held. The factory makes nodes only.
    auto* node = dynamic_cast<RValue*>(object);
    if (node == nullptr) {
        file.Fail();
        return false;
    }
    *this = SymScalar(node, value);
    // The last root of a solve node is not part of its record; the root the
    // handle's value holds keeps the copy on the branch the figure follows.
    if (node->GetTypeId() == NodeType::Solve && value.kind == SCReal::Finite)
        node->SetNumericValue(value);
    return !file.HasFailed();
}

// ---------------------------------------------------------------------------
// Node base and family bases

void RValue::Write(SCWriteFile& file) const
{
    file.WriteInt32(GetTypeId());
    file.WriteInt32(GetStoredSignCode());
}

// A node being read is fresh: no simplification has relied on its code yet.
void RValue::Read(SCReadFile& file) { signCode_ = file.ReadInt32(); }

void FixedArityRValue::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    const SymScalar radians = RadianFormOfDegreeTrig(*this);
    const auto* source = radians.IsNull() ? this : static_cast<const FixedArityRValue*>(radians.GetNode());
    for (const SymScalar& operand : source->Operands())
        operand.Write(file);
}

void FixedArityRValue::Read(SCReadFile& file)
{
    RValue::Read(file);
    for (SymScalar& operand : OperandSpan()) {
        if (!operand.Read(file))
            return;
    }
}

void NaryRValue::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    file.WriteInt32(static_cast<std::int32_t>(Operands().size()));
    for (const SymScalar& operand : Operands())
        operand.Write(file);
}

void NaryRValue::Read(SCReadFile& file)
{
    RValue::Read(file);
    const std::int32_t count = file.ReadCount(kSmallestScalarRecord);
    OperandList& operands = MutableOperands();
    operands.clear();
    operands.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        SymScalar operand;
        if (!operand.Read(file))
            return;
        operands.push_back(std::move(operand));
    }
}

// ---------------------------------------------------------------------------
// Numbers (their cached value is set when they are made, and so when read)

void RVInteger::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    value_.Write(file);
}

void RVInteger::Read(SCReadFile& file)
{
    RValue::Read(file);
    if (!value_.Read(file))
        file.Fail();
    SetCachedValue(GetNumericValue());
}

void RVRational::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    value_.Write(file);
}

// A zero denominator is no number; anything else is brought to reduced form.
void RVRational::Read(SCReadFile& file)
{
    RValue::Read(file);
    if (!value_.Read(file) || value_.GetDenominator().IsZero() || value_.GetDenominator().IsSpecial()) {
        file.Fail();
        return;
    }
    value_.Reduce();
    SetCachedValue(GetNumericValue());
}

void RVReal::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    file.WriteSCReal(value_);
}

void RVReal::Read(SCReadFile& file)
{
    RValue::Read(file);
    value_ = file.ReadSCReal();
    SetCachedValue(value_);
}

void RVInfiniteNumber::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    file.WriteInt32(sign_);
}

// A positive direction is plus infinity, anything else minus infinity.
void RVInfiniteNumber::Read(SCReadFile& file)
{
    RValue::Read(file);
    sign_ = file.ReadInt32() > 0 ? 1 : -1;
    SetCachedValue(GetNumericValue());
}

void RVError::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    file.WriteInt32(code_);
}

void RVError::Read(SCReadFile& file)
{
    RValue::Read(file);
    code_ = file.ReadInt32();
}

// ---------------------------------------------------------------------------
// Variables

void RVVariable::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    file.WriteInt32(bound_ ? 1 : 0);
    definition_.Write(file);
    name_.Write(file);
    file.WriteSCReal(ownValue_);
}

void RVVariable::Read(SCReadFile& file)
{
    RValue::Read(file);
    bound_ = file.ReadInt32() != 0;
    if (!definition_.Read(file))
        return;
    if (!name_.Read(file))
        file.Fail();
    ownValue_ = file.ReadSCReal();
}

void RVIntermediateVariable::Write(SCWriteFile& file) const
{
    RValue::Write(file);
    file.WriteInt32(creatorFlag_);
    variable_.Write(file);
    definition_.Write(file);
}

// The name of an intermediate variable is always a variable node.
void RVIntermediateVariable::Read(SCReadFile& file)
{
    RValue::Read(file);
    creatorFlag_ = file.ReadInt32();
    if (!variable_.Read(file))
        return;
    if (variable_.GetTypeId() != NodeType::Variable) {
        file.Fail();
        return;
    }
    definition_.Read(file);
}
