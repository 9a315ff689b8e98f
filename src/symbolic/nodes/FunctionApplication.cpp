// Function application and function definition nodes.
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/CodeGenerator.h"

#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/core/WideString.h"

// ---------------------------------------------------------------------------
// FunctionApplication: construction

FunctionApplication::FunctionApplication(const SymFunction& function, const SymScalar& argument)
    : UnaryRValue(argument), function_(function)
{
}

// A null function is accepted; the methods below test for it before they use the handle.
SymScalar FunctionApplication::Construct(const SymFunction& function, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(function, argument));
}

// Carries the function over, so that copying, substituting and simplifying, which rebuild the node
// through here, still apply the same function.
SymScalar FunctionApplication::CreateLike(const SymScalar& operand) const { return Construct(function_, operand); }

// The body with the operand put in for its argument, or a null handle when the function is missing
// or not of BodyKind. Callers take null as the sign to use the named form. A body x + 1 applied to
// a gives a + 1.
SymScalar FunctionApplication::AppliedBody() const
{
    // The null test comes first because the kind is read through the handle.
    if (function_.IsNull() || function_->GetKind() != SymBaseFunction::BodyKind)
        return SymScalar(nullptr);
    return function_->ApplyToArgument(Operand());
}

// ---------------------------------------------------------------------------
// Calculus and simplification

// f(a)' = f'(a) * a'
SymScalar FunctionApplication::Derivative(const SymScalar& variable) const
{
    // The mark must have been set for this variable. An Unset mark does not count as Independent,
    // so the chain rule below is then applied in full.
    if (GetDependencyMark() == DependencyMark::Independent || function_.IsNull())
        return Integer(0);
    // The derived function is applied to the unchanged operand: f(2x) gives f'(2x), which is then
    // multiplied by the derivative of 2x.
    const SymScalar outer = Construct(function_->Derivative(), Operand());
    return SymMultiply(outer, Operand()->Derivative(variable));
}

// f(a) -> body[x := a]   only for a function given by a body
SymScalar FunctionApplication::SimplifyExact() const
{
    const SymScalar applied = AppliedBody();
    // Putting the operand into the body makes a new expression, so it is simplified in turn. A
    // function without a body leaves the node as it is.
    return applied.IsNull() ? Self() : applied.Simplify();
}

int FunctionApplication::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::FunctionApplication)
        return RValue::CompareCanonical(other);
    const SymFunction& theirs = static_cast<const FunctionApplication&>(other).function_;
    // Two missing functions compare as 0; otherwise the result is 2 when this one is missing and 1
    // when the other is. Both handles are therefore valid in the comparison below.
    if (function_.IsNull() || theirs.IsNull())
        return function_.IsNull() == theirs.IsNull() ? 0 : (function_.IsNull() ? 2 : 1);
    // Only the functions are compared: f(a) and f(b) are not told apart here, as operands are the
    // business of CompareOperands.
    return function_->Compare(*theirs.Get());
}

// ---------------------------------------------------------------------------
// Numeric evaluation

SCReal FunctionApplication::EvaluateNumeric(SCReal x) const
{
    // Without a function the value is Indeterminate. The cached and uncached evaluations of the
    // unary base end up here too.
    return function_.IsNull() ? SCReal::ConstructFromKind(SCReal::Indeterminate) : function_->EvaluateAt(x);
}

SCReal FunctionApplication::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // With a single operand the array and span of the base version are not needed; the operand's
    // value goes directly to the function.
    return EvaluateNumeric(Operand()->EvaluateWithValues(variable, value));
}

// ---------------------------------------------------------------------------
// Texts

std::u16string FunctionApplication::GetOwnName() const
{
    // Without a function the name is empty, so the base text shrinks to the operand in
    // parentheses.
    return function_.IsNull() ? std::u16string() : function_->GetName().GetText();
}

std::u16string FunctionApplication::GetMapleName() const
{
    // Uses the Maple text of the name instead of the own name that the base would return.
    return function_.IsNull() ? std::u16string() : function_->GetName()->ToMapleText(false);
}

// A body-only function has no name to print: its applied body stands in.
std::u16string FunctionApplication::MakeOwnText(int options) const
{
    const SymScalar applied = AppliedBody();
    // The base method is named explicitly: a plain call would come back to this override and never
    // end. The text methods for the other targets follow the same pattern.
    return applied.IsNull() ? UnaryRValue::MakeOwnText(options) : applied.ToLinearText(options);
}

std::u16string FunctionApplication::MakeMathematicaText(int options) const
{
    const SymScalar applied = AppliedBody();
    // The applied body is written by its own Mathematica method, so everything inside it follows
    // that syntax as well. The body is applied anew on each call, not kept in the node.
    return applied.IsNull() ? UnaryRValue::MakeMathematicaText(options) : applied->ToMathematicaText(options);
}

std::u16string FunctionApplication::MakeJavaText(int flag) const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeJavaText(flag) : applied->ToJavaText(flag);
}

std::u16string FunctionApplication::MakeCText() const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeCText() : applied->ToCText();
}

std::u16string FunctionApplication::MakeCSharpText() const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeCSharpText() : applied->ToCSharpText();
}

std::u16string FunctionApplication::MakeVisualBasicText(int flag) const
{
    const SymScalar applied = AppliedBody();
    // The flag goes down either path, so functions inside the body are named in the same way as
    // this one.
    return applied.IsNull() ? UnaryRValue::MakeVisualBasicText(flag) : applied->ToVisualBasicText(flag);
}

std::u16string FunctionApplication::MakeMapleText(int options) const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeMapleText(options) : applied->ToMapleText(options);
}

std::u16string FunctionApplication::MakeMuPADText(int options) const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeMuPADText(options) : applied->ToMuPADText(options);
}

std::u16string FunctionApplication::MakeDeriveText(int options) const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeDeriveText(options) : applied->ToDeriveText(options);
}

std::u16string FunctionApplication::MakeMaximaText(int options) const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeMaximaText(options) : applied->ToMaximaText(options);
}

std::u16string FunctionApplication::MakeNspireText(int options) const
{
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeNspireText(options) : applied->ToNspireText(options);
}

std::u16string FunctionApplication::MakeContentMathML(const ContentMathMLOptions& options) const
{
    const SymScalar applied = AppliedBody();
    if (!applied.IsNull())
        return applied->ToContentMathML(options);
    // The function stands first inside apply, in operator position, and writes its own MathML; the
    // base scheme would put an empty element there.
    return MathMLApply(function_.ToContentMathML() + Operand()->ToContentMathML(options));
}

// ---------------------------------------------------------------------------
// Binary form: the unary fields, then the function.

void FunctionApplication::Write(SCWriteFile& file) const
{
    // Read takes the parts in this same order, so a change to one method needs the same change in
    // the other.
    UnaryRValue::Write(file);
    function_.Write(file);
}

void FunctionApplication::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    function_.Read(file);
    // An application always has a function to apply.
    if (function_.IsNull())
        file.Fail();
}

// ---------------------------------------------------------------------------
// FunctionDefinition

SymScalar FunctionDefinition::CreateLike(const SymScalar& head, const SymScalar& body) const
{
    return SymScalar(new FunctionDefinition(head, body));
}

std::u16string FunctionDefinition::MakeOwnText(int options) const
{
    // Both sides appear only in this form, as head = body; the methods for the target languages
    // below write the body alone.
    return Head().ToLinearText(options) + u" = " + Body().ToLinearText(options);
}

// The head is left out, so a caller that wants a complete definition in the target language has to
// write the left side itself.
std::u16string FunctionDefinition::MakeMathematicaText(int options) const { return Body()->ToMathematicaText(options); }
std::u16string FunctionDefinition::MakeJavaText(int flag) const { return Body()->ToJavaText(flag); }
std::u16string FunctionDefinition::MakeCText() const { return Body()->ToCText(); }
std::u16string FunctionDefinition::MakeCSharpText() const { return Body()->ToCSharpText(); }
std::u16string FunctionDefinition::MakeVisualBasicText(int flag) const { return Body()->ToVisualBasicText(flag); }
std::u16string FunctionDefinition::MakeMapleText(int options) const { return Body()->ToMapleText(options); }
std::u16string FunctionDefinition::MakeMuPADText(int options) const { return Body()->ToMuPADText(options); }
std::u16string FunctionDefinition::MakeDeriveText(int options) const { return Body()->ToDeriveText(options); }
std::u16string FunctionDefinition::MakeMaximaText(int options) const { return Body()->ToMaximaText(options); }
std::u16string FunctionDefinition::MakeNspireText(int options) const { return Body()->ToNspireText(options); }

SymScalar FunctionDefinition::Derivative(const SymScalar& variable) const
{
    // The body is not differentiated. When the head is an application f(x), the chain rule of
    // FunctionApplication gives the result, in terms of the derived function.
    return Head()->Derivative(variable);
}

// Generator text

std::u16string FunctionApplication::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The whole node goes to the generator without a test for an applied body, so here that choice
    // is not made by the node.
    return generator.FunctionCallText(*this);
}

std::u16string FunctionDefinition::MakeGeneratorText(const CodeGenerator& generator) const
{
    // As for the fixed targets, only the body is written.
    return Body()->ToGeneratorText(generator);
}
