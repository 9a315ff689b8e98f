// The binary round trip made directly. Each step mirrors the writer and the
// reader of RValueBinaryForm.cpp: ids are given at the first reference, in the
// writer's order, and every check the reader makes gives up here, so that the
// round trip alone decides what does not read back.
#include "symbolic/nodes/DeepTreeCopy.h"

#include <array>
#include <limits>
#include <typeinfo>

#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RValueFactory.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// Far below what the writer's int32 ids and byte count allow: a tree this
// large takes the round trip, which then decides.
constexpr std::size_t kMostObjects = 10'000'000;

// The families whose classes write the base record and their operands alone
// (no record of their own). Solve is left out: reading its handle sets the
// node's root. Sine, cosine and tangent in degrees are written as another
// tree and are left out below.
bool IsPlainFamily(int typeId)
{
    switch (typeId) {
    case NodeType::Sum:
    case NodeType::Product:
    case NodeType::List:
    case NodeType::Difference:
    case NodeType::Power:
    case NodeType::Divide:
    case NodeType::BinarySum:
    case NodeType::BinaryProduct:
    case NodeType::EvaluateAt:
    case NodeType::Derivative:
    case NodeType::DelayedEvaluationDerivative:
    case NodeType::UMinus:
    case NodeType::Log:
    case NodeType::Exp:
    case NodeType::Sin:
    case NodeType::Cos:
    case NodeType::Tan:
    case NodeType::Sinh:
    case NodeType::Cosh:
    case NodeType::Tanh:
    case NodeType::ASin:
    case NodeType::ACos:
    case NodeType::ATan:
    case NodeType::ASinh:
    case NodeType::ACosh:
    case NodeType::ATanh:
    case NodeType::Fabs:
    case NodeType::Signum:
    case NodeType::Sqrt:
    case NodeType::ATan2:
    case NodeType::Inert:
    case NodeType::Expand:
    case NodeType::Simplify:
    case NodeType::GCD:
    case NodeType::EitherOr:
    case NodeType::Implicitize:
    case NodeType::IfZero:
    case NodeType::UnevaluatedSum:
    case NodeType::Integral:
    case NodeType::IndefiniteIntegral:
    case NodeType::LogicalAnd:
    case NodeType::LogicalOr:
    case NodeType::LogicalNot:
    case NodeType::Otherwise:
    case NodeType::Piecewise:
    case NodeType::Piece:
        return true;
    default:
        return false;
    }
}

enum class Family : std::uint8_t { None, Fixed, Nary };

// The family of each plain type id's class, found once from the factory's
// own nodes (a cast per node was a tenth of the copy).
Family FamilyOf(int typeId)
{
    static const std::array<Family, NodeType::Last + 1> families = [] {
        std::array<Family, NodeType::Last + 1> table{};
        for (int id = 0; id <= NodeType::Last; ++id) {
            if (!IsPlainFamily(id))
                continue;
            const SymScalar node(RValueFactory::CreateNode(id), SCReal());
            if (dynamic_cast<const FixedArityRValue*>(node.GetNode()) != nullptr)
                table[static_cast<std::size_t>(id)] = Family::Fixed;
            else if (dynamic_cast<const NaryRValue*>(node.GetNode()) != nullptr)
                table[static_cast<std::size_t>(id)] = Family::Nary;
        }
        return table;
    }();
    return typeId >= 0 && typeId <= NodeType::Last ? families[static_cast<std::size_t>(typeId)] : Family::None;
}

bool IsDegreeTrig(const RValue& node)
{
    switch (node.GetTypeId()) {
    case NodeType::Sin:
        return static_cast<const SinRValue&>(node).IsDegrees();
    case NodeType::Cos:
        return static_cast<const CosRValue&>(node).IsDegrees();
    case NodeType::Tan:
        return static_cast<const TanRValue&>(node).IsDegrees();
    default:
        return false;
    }
}

// SCReadFile::ReadSCReal of what SCWriteFile::WriteSCReal wrote.
bool ReadBackReal(SCReal x, SCReal& out)
{
    if (x.kind < SCReal::Finite || x.kind > SCReal::Indeterminate)
        return false;
    out = x.kind == SCReal::Finite ? SCReal(x.value) : SCReal::ConstructFromKind(x.kind);
    return true;
}

}  // namespace

void DeepTreeCopy::TokenPipe::Clear()
{
    ints.clear();
    strings.clear();
    nextInt = nextString = 0;
    failed = false;
}

std::int32_t DeepTreeCopy::TokenPipe::ReadInt32()
{
    if (nextInt < ints.size())
        return ints[nextInt++];
    failed = true;
    return 0;
}

std::u16string DeepTreeCopy::TokenPipe::ReadString()
{
    if (nextString < strings.size())
        return std::move(strings[nextString++]);
    failed = true;
    return {};
}

DeepTreeCopy::DeepTreeCopy() : pass_(SCNewObjectPass()) {}

bool DeepTreeCopy::Copy(const SymScalar& source, SymScalar& out)
{
    DeepTreeCopy copy;
    SymScalar result;
    if (!copy.CopyHandle(source, result))
        return false;
    out = std::move(result);
    return true;
}

bool DeepTreeCopy::CopyHandle(const SymScalar& from, SymScalar& to)
{
    const RValue* node = from.GetNode();
    SCReal value;
    if (node == nullptr || node->GetTypeId() == NodeType::Solve || !ReadBackReal(from.GetValue(), value))
        return false;
    if (const std::int32_t id = node->GetSerialIdInPass(pass_); id != 0) {
        RValue* known = copies_[static_cast<std::size_t>(id) - 1];
        if (known == nullptr)  // a reference back into its own record
            return false;
        to = SymScalar(known, value);
        return true;
    }
    if (copies_.size() >= kMostObjects || depth_ >= SCReadFile::kMaxNestingDepth)
        return false;
    RValue* fresh = RValueFactory::CreateNode(node->GetTypeId());
    if (fresh == nullptr)
        return false;
    // Held while its record is copied: a copy that gives up frees it and
    // what it holds.
    SymScalar held(fresh, value);
    copies_.push_back(nullptr);
    const auto id = static_cast<std::int32_t>(copies_.size());
    node->SetSerialId(id, pass_);
    ++depth_;
    const bool copied = CopyRecord(*node, *fresh);
    --depth_;
    if (!copied)
        return false;
    copies_[static_cast<std::size_t>(id) - 1] = fresh;
    to = std::move(held);
    return true;
}

bool DeepTreeCopy::CopyRecord(const RValue& from, RValue& to)
{
    if (typeid(from) != typeid(to))
        return false;
    to.signCode_ = from.signCode_;
    switch (from.GetTypeId()) {
    case NodeType::Integer: {
        auto& out = static_cast<RVInteger&>(to);
        pipe_.Clear();
        static_cast<const RVInteger&>(from).value_.Write(pipe_);
        if (!out.value_.Read(pipe_) || pipe_.failed)
            return false;
        out.SetCachedValue(out.GetNumericValue());
        return true;
    }
    case NodeType::Rational: {
        auto& out = static_cast<RVRational&>(to);
        pipe_.Clear();
        static_cast<const RVRational&>(from).value_.Write(pipe_);
        if (!out.value_.Read(pipe_) || pipe_.failed || out.value_.GetDenominator().IsZero() ||
            out.value_.GetDenominator().IsSpecial())
            return false;
        out.value_.Reduce();
        out.SetCachedValue(out.GetNumericValue());
        return true;
    }
    case NodeType::Real: {
        auto& out = static_cast<RVReal&>(to);
        if (!ReadBackReal(static_cast<const RVReal&>(from).value_, out.value_))
            return false;
        out.SetCachedValue(out.value_);
        return true;
    }
    case NodeType::Pi:
    case NodeType::Indeterminate:
        return true;
    case NodeType::Variable: {
        const auto& in = static_cast<const RVVariable&>(from);
        auto& out = static_cast<RVVariable&>(to);
        out.bound_ = in.bound_;
        if (!CopyHandle(in.definition_, out.definition_))
            return false;
        pipe_.Clear();
        in.name_.Write(pipe_);
        if (!out.name_.Read(pipe_) || pipe_.failed)
            return false;
        return ReadBackReal(in.ownValue_, out.ownValue_);
    }
    case NodeType::IntermediateVariable: {
        const auto& in = static_cast<const RVIntermediateVariable&>(from);
        auto& out = static_cast<RVIntermediateVariable&>(to);
        out.creatorFlag_ = in.creatorFlag_;
        if (!CopyHandle(in.variable_, out.variable_) || out.variable_.GetTypeId() != NodeType::Variable)
            return false;
        return CopyHandle(in.definition_, out.definition_);
    }
    default:
        if (IsDegreeTrig(from))
            return false;
        return CopyOperands(from, to);
    }
}

// From and to are of one class (CopyRecord checked it), whose family the
// table gives.
bool DeepTreeCopy::CopyOperands(const RValue& from, RValue& to)
{
    const Family family = FamilyOf(from.GetTypeId());
    if (family == Family::Fixed) {
        const std::span<const SymScalar> in = static_cast<const FixedArityRValue&>(from).Operands();
        const std::span<SymScalar> out = static_cast<FixedArityRValue&>(to).OperandSpan();
        if (in.size() != out.size())
            return false;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (!CopyHandle(in[i], out[i]))
                return false;
        }
        return true;
    }
    if (family == Family::Nary) {
        const NaryRValue::OperandList& in = static_cast<const NaryRValue&>(from).Operands();
        NaryRValue::OperandList& out = static_cast<NaryRValue&>(to).MutableOperands();
        out.clear();
        out.reserve(in.size());
        for (const SymScalar& operand : in) {
            SymScalar copied;
            if (!CopyHandle(operand, copied))
                return false;
            out.push_back(std::move(copied));
        }
        return true;
    }
    return false;
}
