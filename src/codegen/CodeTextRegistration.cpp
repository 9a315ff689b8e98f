// The values reach the generators through the table registered here.
#include <memory>

#include "codegen/AlgebraCodeGenerators.h"
#include "codegen/ProgramCodeGenerators.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/CodeTextHook.h"

namespace {

// Builds a new generator on each call, so nothing a generator stores while writing one text
// reaches the next. The caller owns the result; the functions below use it as a temporary that
// lives until the end of the statement, and they hand back strings that outlive it.
std::unique_ptr<CodeGenerator> MakeGenerator(CodeTarget target)
{
    switch (target) {
    case CodeTarget::C:
        return std::make_unique<CCodeGenerator>();
    case CodeTarget::Cpp:
        return std::make_unique<CppCodeGenerator>();
    case CodeTarget::CSharp:
        return std::make_unique<CSharpCodeGenerator>();
    case CodeTarget::Java:
        return std::make_unique<JavaCodeGenerator>();
    case CodeTarget::JavaScript:
        return std::make_unique<JavaScriptCodeGenerator>();
    case CodeTarget::ActionScript:
        return std::make_unique<ActionScriptCodeGenerator>();
    case CodeTarget::Lua:
        return std::make_unique<LuaCodeGenerator>();
    case CodeTarget::VisualBasic:
        return std::make_unique<VBCodeGenerator>();
    case CodeTarget::VBA:
        return std::make_unique<VBACodeGenerator>();
    case CodeTarget::Mathematica:
        return std::make_unique<MathematicaCodeGenerator>();
    case CodeTarget::Maple:
        return std::make_unique<MapleCodeGenerator>();
    case CodeTarget::MuPAD:
        return std::make_unique<MupadCodeGenerator>();
    case CodeTarget::Derive:
        return std::make_unique<DeriveCodeGenerator>();
    case CodeTarget::Maxima:
        return std::make_unique<MaximaCodeGenerator>();
    case CodeTarget::Nspire:
        return std::make_unique<NSpireCodeGenerator>();
    }
    // Reached when target holds a value outside the cases above; the text is then written as C,
    // and callers can use the pointer without a null test.
    return std::make_unique<CCodeGenerator>();
}

std::u16string ScalarProgramText(CodeTarget target, std::u16string_view name, const SymScalar& scalar)
{
    return MakeGenerator(target)->ScalarText(name, scalar);
}

// A value that is not a SymVector gives an empty text, and no generator is built for it.
std::u16string VectorProgramText(CodeTarget target, std::u16string_view name, const SymExpressionObject& value)
{
    const auto* vector = dynamic_cast<const SymVector*>(&value);
    return vector != nullptr ? MakeGenerator(target)->VectorText(name, *vector) : std::u16string();
}

// A scalar that contains no intermediate variable gives an empty text.
std::u16string ScalarAlgebraText(CodeTarget target, const SymScalar& scalar)
{
    if (!scalar.ContainsNodeType(NodeType::IntermediateVariable))
        return {};
    CodeBuffer buffer;
    MakeGenerator(target)->WriteScalarProcedure(u"", scalar, buffer);
    return buffer.text;
}

std::u16string VectorAlgebraText(CodeTarget target, const SymExpressionObject& value)
{
    const auto* vector = dynamic_cast<const SymVector*>(&value);
    // The null test comes first because the coordinates are read through the pointer. One
    // coordinate with an intermediate variable is enough to get a text.
    if (vector == nullptr || (!vector->GetX().ContainsNodeType(NodeType::IntermediateVariable) &&
                              !vector->GetY().ContainsNodeType(NodeType::IntermediateVariable)))
        return {};
    CodeBuffer buffer;
    MakeGenerator(target)->WriteVectorProcedure(u"", *vector, buffer);
    return buffer.text;
}

// The functions are matched to the members of CodeTextHook by position, so their order must follow
// that struct. The hook receives the table's address, which is why the table has static storage.
constexpr CodeTextHook kCodeText{&ScalarProgramText, &VectorProgramText, &ScalarAlgebraText, &VectorAlgebraText};

// The lambda runs during static initialization, and the bool exists to trigger it. kCodeText is
// constexpr, so it is complete by then.
const bool kCodeTextRegistered = [] {
    SetCodeTextHook(&kCodeText);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file and the registration above.
extern "C" const bool pl_code_text_registered = kCodeTextRegistered;
