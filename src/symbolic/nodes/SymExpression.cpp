// Symbolic values, the scalar value object, and the binary form of values
// and expression handles.
#include "symbolic/nodes/SymExpression.h"

#include "symbolic/nodes/SymScalarList.h"

#include <array>
#include <atomic>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/CodeTextHook.h"
#include "symbolic/nodes/DeepTreeCopy.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/MorpherHook.h"
#include "symbolic/nodes/RValueFactory.h"

namespace {

// The scalar value: a SymScalar handle behind the value interface.
class SymScalarObject final : public SymExpressionObject {
public:
    explicit SymScalarObject(const SymScalar& scalar) : scalar_(scalar) {}

    std::u16string ToContentMathML(const ContentMathMLOptions& options) const override
    {
        return scalar_->ToContentMathML(options);
    }
    std::u16string AppendDefinitionsMathML(const std::u16string& text,
                                           const ContentMathMLOptions& options) const override
    {
        return scalar_.AppendDefinitionsMathML(text, options);
    }
    std::u16string ToMathematicaText() const override
    {
        return AlgebraText(CodeTarget::Mathematica, [this] { return scalar_->ToMathematicaText(kDefaultTextOptions); });
    }
    std::u16string ToMapleText() const override
    {
        return AlgebraText(CodeTarget::Maple, [this] { return scalar_->ToMapleText(kDefaultTextOptions); });
    }
    std::u16string ToMuPADText() const override
    {
        return AlgebraText(CodeTarget::MuPAD, [this] { return scalar_->ToMuPADText(kDefaultTextOptions); });
    }
    std::u16string ToDeriveText() const override
    {
        return AlgebraText(CodeTarget::Derive, [this] { return scalar_->ToDeriveText(kDefaultTextOptions); });
    }
    std::u16string ToMaximaText() const override
    {
        return AlgebraText(CodeTarget::Maxima, [this] { return scalar_->ToMaximaText(kDefaultTextOptions); });
    }
    std::u16string ToNspireText() const override
    {
        return AlgebraText(CodeTarget::Nspire, [this] { return scalar_->ToNspireText(kDefaultTextOptions); });
    }
    // Unlike the texts for the algebra systems, this one never asks the code text hook, so
    // intermediate variables are not framed as a procedure here.
    std::u16string ToLinearText(int options) const override { return scalar_.ToLinearText(options); }

    int GetKind() const override { return SymExpressionKind::Scalar; }
    // The handle returned refers to the same node as this value, which is what lets AppendToList
    // change a list in place through it.
    SymScalar AsSymScalar() const override { return scalar_; }

    SymExpression SimplifiedExpression() const override { return SymExpression(scalar_.Simplify()); }
    SymExpression SubstitutedExpression(const SymScalar& variable, const SymScalar& value) const override
    {
        return SymExpression(scalar_.SubstituteVariable(variable, value, true).Simplify());
    }
    // The symbolic form is given up: the result is a new real number node holding the handle's
    // numeric value, and this value keeps its expression.
    SymExpression NumericExpression() const override
    {
        return SymExpression(SymScalar::ConstructReal(scalar_.GetValue()));
    }
    void ReevaluateNumeric() override { scalar_.ReevaluateNumeric(); }
    void CollectVariables(OrderedSymScalarList& list) const override { scalar_.CollectVariables(list); }
    std::unique_ptr<SymExpressionObject> ToDegreeTrigs() const override
    {
        return std::make_unique<SymScalarObject>(scalar_.RadianTrigsToDegreeTrigs());
    }
    std::unique_ptr<SymExpressionObject> ToRadianTrigs() const override
    {
        return std::make_unique<SymScalarObject>(scalar_.DegreeTrigsToRadianTrigs());
    }
    std::unique_ptr<SymExpressionObject> MorphSimplified(const SimplificationRequest& request) const override
    {
        // The hook is optional. Without one the request has no effect and the caller gets an
        // unchanged copy, not an error.
        const MorpherHook* hook = GetMorpherHook();
        if (hook == nullptr)
            return Clone();
        // An AlgebraException thrown by the hook is not caught here;
        // SymExpression::MorphSimplified turns it into an unchanged copy.
        return std::make_unique<SymScalarObject>(hook->morphSimplified(scalar_, request));
    }
    void UseVariableInstance(const SymScalar& other) override { scalar_.UseVariableInstance(other); }
    void ResetSerialIds() override { scalar_.ResetSerialIds(); }

    // Cheap, because only the handle is copied. Code that goes on to change nodes in place must
    // call MakeUnique first, or the other holders of those nodes see the change.
    std::unique_ptr<SymExpressionObject> Clone() const override { return std::make_unique<SymScalarObject>(scalar_); }
    void MakeUnique() override { scalar_.MakeUnique(); }

    void Write(SCWriteFile& file) const override { scalar_.Write(file); }
    void Read(SCReadFile& file) override { scalar_.Read(file); }

private:
    // With intermediate variables the code generator frames the text as a
    // procedure that defines them; otherwise the node's own text.
    template <class Direct>
    std::u16string AlgebraText(CodeTarget target, Direct direct) const
    {
        // The hook is looked up on each call, so it may be installed after the value was made.
        const CodeTextHook* hook = GetCodeTextHook();
        if (hook != nullptr) {
            // An empty text is the hook's way to decline; the node's own text is then produced by
            // the callable, which is not run otherwise.
            std::u16string text = hook->scalarAlgebraText(target, scalar_);
            if (!text.empty())
                return text;
        }
        return direct();
    }

    SymScalar scalar_;
};

// Makers of the vector and point values, by kind; set once at start-up.
std::array<std::atomic<SymExpression::ObjectMaker>, 6> kindMakers{};

// Gives the object that Read then fills. Null stands for a kind that cannot be read, either
// unknown or without a registered maker, and ReadBody turns it into a read failure.
std::unique_ptr<SymExpressionObject> MakeEmptyObject(std::int32_t kind)
{
    // The integer 0 is only a placeholder, so that the object holds a valid node until Read
    // replaces it.
    if (kind == SymExpressionKind::Scalar)
        return std::make_unique<SymScalarObject>(SymScalar::ConstructInt(0));
    // The kind comes from the bytes being read, so this test must precede the indexing. Point is
    // 5, the last index of the six-entry array; a kind such as 7 or -1 never reaches it.
    if (kind == SymExpressionKind::Vector || kind == SymExpressionKind::Point) {
        if (SymExpression::ObjectMaker maker = kindMakers[static_cast<std::size_t>(kind)].load())
            return maker();
    }
    return nullptr;
}

// Reads four bytes, lowest first, whatever the machine's byte order or the pointer's alignment: 2C
// 01 00 00 gives 44 + 256 = 300. The caller must have checked that four bytes are there.
std::int32_t DecodeInt32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int. FF FF FF FF comes out as -1, which the range checks of
    // ReadFromBuffer refuse.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Header (8 bytes) and the kind of an empty value.
constexpr std::int32_t kSmallestBuffer = 12;
// The smallest record an object id can announce: its id, type id and sign.
constexpr std::int32_t kSmallestObjectRecord = 12;

// Also the guard against empty operands: an empty expression has kind 0, so the operators below
// hand back their first operand instead of touching a null object.
bool BothScalars(const SymExpression& a, const SymExpression& b)
{
    return a.GetKind() == SymExpressionKind::Scalar && b.GetKind() == SymExpressionKind::Scalar;
}

}  // namespace

// ---------------------------------------------------------------------------
// SymExpressionObject defaults

std::u16string SymExpressionObject::AppendDefinitionsMathML(const std::u16string& text,
                                                            const ContentMathMLOptions&) const
{
    return text;
}

SymScalar SymExpressionObject::AsSymScalar() const { return SymScalar::ConstructInt(0); }

SymVector3D SymExpressionObject::AsSymVector3D() const
{
    return SymVector3D::ConstructXYZ(SymScalar::ConstructInt(0), SymScalar::ConstructInt(0),
                                     SymScalar::ConstructInt(0));
}

void SymExpressionObject::ReevaluateNumeric() {}
// Clone is virtual, so a derived type that does not override this still gets a copy of its own
// type.
std::unique_ptr<SymExpressionObject> SymExpressionObject::ToDegreeTrigs() const { return Clone(); }
std::unique_ptr<SymExpressionObject> SymExpressionObject::ToRadianTrigs() const { return Clone(); }
std::unique_ptr<SymExpressionObject> SymExpressionObject::MorphSimplified(const SimplificationRequest&) const
{
    return Clone();
}
void SymExpressionObject::ResetSerialIds() {}

// ---------------------------------------------------------------------------
// SymExpression

SymExpression::SymExpression(const SymExpressionObject& object) : object_(object.Clone()) {}

SymExpression::SymExpression(std::unique_ptr<SymExpressionObject> object) : object_(std::move(object)) {}

SymExpression::SymExpression(const SymScalar& scalar) : object_(std::make_unique<SymScalarObject>(scalar)) {}

SymExpression::SymExpression(const SymExpression& other)
    : object_(other.object_ != nullptr ? other.object_->Clone() : nullptr)
{
}

SymExpression& SymExpression::operator=(const SymExpression& other)
{
    Assign(other);
    return *this;
}

void SymExpression::Assign(const SymExpression& other)
{
    // The clone is made before the old object is released, so if Clone throws, this expression
    // keeps its value.
    if (this != &other)
        object_ = other.object_ != nullptr ? other.object_->Clone() : nullptr;
}

int SymExpression::GetKind() const { return object_ != nullptr ? object_->GetKind() : SymExpressionKind::Empty; }

SymScalar SymExpression::AsSymScalar() const
{
    // The kind test covers the null object too, because GetKind gives Empty for it.
    return GetKind() == SymExpressionKind::Scalar ? object_->AsSymScalar() : SymScalar::ConstructInt(0);
}

std::u16string SymExpression::ToText(int options) const
{
    return object_ != nullptr ? object_->ToLinearText(options) : std::u16string();
}

// --- operations of the expression parser ---

SymExpression SymExpression::Add(const SymExpression& a, const SymExpression& b)
{
    // A kind mismatch is silent: a vector plus a scalar gives the vector back, and an empty first
    // operand gives an empty result. Callers that must tell this from a real sum have to check the
    // kinds themselves. The four operations below behave alike.
    return BothScalars(a, b) ? SymExpression(SymAdd(a.AsSymScalar(), b.AsSymScalar())) : a;
}

SymExpression SymExpression::Subtract(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(SymSubtract(a.AsSymScalar(), b.AsSymScalar())) : a;
}

SymExpression SymExpression::Multiply(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(SymMultiply(a.AsSymScalar(), b.AsSymScalar())) : a;
}

SymExpression SymExpression::Divide(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(SymDivide(a.AsSymScalar(), b.AsSymScalar())) : a;
}

SymExpression SymExpression::Power(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(SymPower(a.AsSymScalar(), b.AsSymScalar())) : a;
}

SymExpression SymExpression::Negate(const SymExpression& a)
{
    return a.GetKind() == SymExpressionKind::Scalar ? SymExpression(SymNegate(a.AsSymScalar())) : a;
}

SymExpression SymExpression::MakeList(const SymExpression& a)
{
    if (a.GetKind() != SymExpressionKind::Scalar)
        return a;
    return SymExpression(SymScalar(new ListRValue(ListRValue::OperandList{a.AsSymScalar()})));
}

SymExpression SymExpression::AppendToList(const SymExpression& list, const SymExpression& element)
{
    // The append reaches every expression that shares the list node, not just the result. The
    // returned copy shares it as well and so holds the new element.
    if (BothScalars(list, element)) {
        const SymScalar node = list.AsSymScalar();
        // The cast below is unchecked, so the node type must be tested first. A scalar that is not
        // a list comes back without the element.
        if (node.GetTypeId() == NodeType::List)
            static_cast<ListRValue*>(node.GetNode())->AppendOperand(element.AsSymScalar());
    }
    return list;
}

SymExpression SymExpression::MakeVector(const SymExpression& a, const SymExpression& b)
{
    if (!BothScalars(a, b))
        return a;
    SymScalarList pair;
    pair.AppendCopy(a.AsSymScalar());
    pair.AppendCopy(b.AsSymScalar());
    return pair.ToExpression();
}

SymExpression SymExpression::MorphSimplified(const SimplificationRequest& request) const
{
    if (object_ == nullptr)
        return SymExpression();
    // The object's pass is const and builds a new value, so this expression is still intact when
    // the exception arrives and can be returned as it is. Only AlgebraException is absorbed.
    try {
        return SymExpression(object_->MorphSimplified(request));
    } catch (const AlgebraException&) {
        return *this;
    }
}

SymExpression SymExpression::SimplifyPass(std::int32_t limitA, std::int32_t limitB, std::int32_t flags,
                                          std::int32_t pass) const
{
    // Fields of the request not set here keep their defaults.
    SimplificationRequest request;
    request.sizeLimit = limitA;
    request.weightedLimit = limitB;
    request.flags = static_cast<std::uint32_t>(flags);
    request.level = pass;
    return MorphSimplified(request);
}

// --- binary expression format ---

RefHandle<SCBufObject> SymExpression::WriteToBuffer() const
{
    // WriteBody puts out only the kind and the fields; the two size fields that ReadFromBuffer
    // expects in front come with the buffer the file hands over.
    SCGrowingWriteFile file;
    WriteBody(file);
    return file.TakeBuffer();
}

void SymExpression::WriteBody(SCWriteFile& file) const
{
    // An empty expression writes just this kind, 0. With the 8 header bytes that makes 12, the
    // smallest total size ReadFromBuffer accepts.
    file.WriteInt32(GetKind());
    if (object_ != nullptr)
        object_->Write(file);
}

void SymExpression::ReadBody(SCReadFile& file)
{
    const std::int32_t kind = file.ReadInt32();
    Clear();
    // Empty is a valid value and leaves the file in good state, whereas an unknown kind below
    // marks it as failed. Both leave this expression empty, so callers must ask the file which it
    // was.
    if (file.HasFailed() || kind == SymExpressionKind::Empty)
        return;
    std::unique_ptr<SymExpressionObject> object = MakeEmptyObject(kind);
    if (object == nullptr) {
        file.Fail();
        return;
    }
    // The fields go into a local object that is stored only if the file has not failed; a
    // half-read value is dropped.
    object->Read(file);
    if (!file.HasFailed())
        object_ = std::move(object);
}

bool SymExpression::ReadFromBuffer(const std::uint8_t* data, std::size_t length)
{
    // Clearing first means that each early return below leaves the expression empty, even if it
    // held a value before.
    Clear();
    if (data == nullptr || length < static_cast<std::size_t>(kSmallestBuffer))
        return false;
    const std::int32_t totalSize = DecodeInt32(data);
    const std::int32_t tableSize = DecodeInt32(data + 4);
    // The signed comparison comes first, so a negative size is refused before the cast could turn
    // it into a huge one. Bytes beyond the total size are ignored: a size of 12 in a buffer of 20
    // passes.
    if (totalSize < kSmallestBuffer || static_cast<std::size_t>(totalSize) > length)
        return false;
    // Bounds the table before it is allocated, so a few bytes cannot ask for a huge one. With a
    // total size of 44, 36 bytes follow the header, room for 3 records: table sizes 1 to 4 pass
    // and 5 is refused. With 12, only 1 passes.
    if (tableSize < 1 || tableSize - 1 > (totalSize - 8) / kSmallestObjectRecord)
        return false;
    // Declared before the file that is constructed with it, so it is destroyed after that file.
    RValueFactory factory;
    SCMemReadFile file(factory, data + 8, static_cast<std::size_t>(totalSize - 8));
    file.AllocateTable(tableSize);
    // Read into a local and moved over only on success, as ReadBody may store an object before the
    // failure check here.
    SymExpression result;
    result.ReadBody(file);
    if (file.HasFailed())
        return false;
    *this = std::move(result);
    return true;
}

bool SymExpression::ReadFromBuffer(const SCBufObject& buffer)
{
    return ReadFromBuffer(buffer.GetData(), static_cast<std::size_t>(buffer.GetSize()));
}

void SymExpression::RegisterKind(int kind, ObjectMaker maker)
{
    // Other kinds are ignored, which also keeps the index within the array. A second registration
    // for a kind replaces the first.
    if (kind == SymExpressionKind::Vector || kind == SymExpressionKind::Point)
        kindMakers[static_cast<std::size_t>(kind)].store(maker);
}

// Gives this handle a node tree of its own, by a direct copy if possible, else by writing the
// value to a buffer and reading it back. False means that the handle was null or the round trip
// failed; the handle is then unchanged.
bool SymScalar::DeepCopy()
{
    if (node_ == nullptr)
        return false;
    // Both ways below replace the whole handle, its numeric value included, so the value is saved
    // here and put back at the end.
    const SCReal keep = value_;
    SymScalar direct;
    if (DeepTreeCopy::Copy(*this, direct)) {
        *this = std::move(direct);
    } else {
        // The buffer's kind is Scalar, because the expression is built from a scalar, so
        // AsSymScalar below returns the copied tree and not its fallback of 0.
        const RefHandle<SCBufObject> buffer = SymExpression(*this).WriteToBuffer();
        SymExpression copy;
        if (!buffer || !copy.ReadFromBuffer(*buffer))
            return false;
        *this = copy.AsSymScalar();
    }
    value_ = keep;
    return true;
}

// ---------------------------------------------------------------------------

std::u16string OpenTag(std::u16string_view name) { return u"<" + std::u16string(name) + u">"; }

std::u16string CloseTag(std::u16string_view name) { return u"</" + std::u16string(name) + u">"; }

std::u16string WrapInElement(std::u16string_view name, std::u16string_view text)
{
    // The text goes in as it stands, which allows elements already built to be nested; plain text
    // must have its special characters escaped beforehand.
    return OpenTag(name) + std::u16string(text) + CloseTag(name);
}
