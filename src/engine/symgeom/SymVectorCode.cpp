// Program texts of vectors and points: the code generators write them (a
// procedure when a component holds an intermediate variable, else two
// assignments), reached through the table they register, since they sit
// above the geometric values.
#include "engine/symgeom/SymVectorCode.h"

#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/CodeTextHook.h"

namespace {

// The common path of the program texts below, which differ only in the target they pass. The table
// is looked up on each call, so a generator registered later takes effect without rebuilding any
// vector.
std::u16string ProgramText(CodeTarget target, std::u16string_view name, const SymVector& vector)
{
    const CodeTextHook* hook = GetCodeTextHook();
    return hook != nullptr ? hook->vectorProgramText(target, name, vector) : std::u16string();
}

}  // namespace

std::u16string VectorAlgebraProcedureText(CodeTarget target, const SymVector& vector)
{
    // An empty result is a signal, not an error: the algebra texts such as ToMapleText test for it
    // and then write the plain list. A generator must therefore return empty whenever it wants
    // that list.
    const CodeTextHook* hook = GetCodeTextHook();
    return hook != nullptr ? hook->vectorAlgebraText(target, vector) : std::u16string();
}

std::u16string SymVector::ToCCode(std::u16string_view name) const { return ProgramText(CodeTarget::C, name, *this); }
// The unnamed form is the named one with an empty name, so the generator has to accept that;
// ToJavaCodeUnnamed does the same.
std::u16string SymVector::ToCCodeUnnamed() const { return ToCCode(u""); }
std::u16string SymVector::ToCppCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::Cpp, name, *this);
}
std::u16string SymVector::ToCSharpCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::CSharp, name, *this);
}
std::u16string SymVector::ToJavaCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::Java, name, *this);
}
std::u16string SymVector::ToJavaCodeUnnamed() const { return ToJavaCode(u""); }
std::u16string SymVector::ToJavaScriptCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::JavaScript, name, *this);
}
std::u16string SymVector::ToActionScriptCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::ActionScript, name, *this);
}
std::u16string SymVector::ToLuaCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::Lua, name, *this);
}
std::u16string SymVector::ToVBCode(std::u16string_view name, int vbaFlag) const
{
    // Only the exact value 1 selects VBA; 0, 2 or any other value gives Visual Basic.
    return ProgramText(vbaFlag == 1 ? CodeTarget::VBA : CodeTarget::VisualBasic, name, *this);
}
