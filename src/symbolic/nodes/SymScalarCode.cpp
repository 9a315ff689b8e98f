// The program texts of a scalar: each goes to the code generators.
#include "symbolic/nodes/CodeTextHook.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

// With no hook registered the result is an empty string, not an error, and every caller below
// passes it on unchanged. The hook is fetched on each call, so nothing here holds on to an earlier
// one.
std::u16string ProgramText(CodeTarget target, std::u16string_view name, const SymScalar& scalar)
{
    const CodeTextHook* hook = GetCodeTextHook();
    return hook != nullptr ? hook->scalarProgramText(target, name, scalar) : std::u16string();
}

}  // namespace

std::u16string SymScalar::ToCCode(std::u16string_view name) const { return ProgramText(CodeTarget::C, name, *this); }
std::u16string SymScalar::ToCCodeUnnamed() const { return ToCCode(u""); }
// The C++ text is the C text.
std::u16string SymScalar::ToCppCode(std::u16string_view name) const { return ToCCode(name); }
std::u16string SymScalar::ToJavaCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::Java, name, *this);
}
// Goes through the named form, so the Java target is chosen in one place only.
std::u16string SymScalar::ToJavaCodeUnnamed() const { return ToJavaCode(u""); }
std::u16string SymScalar::ToJavaScriptCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::JavaScript, name, *this);
}
std::u16string SymScalar::ToActionScriptCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::ActionScript, name, *this);
}
std::u16string SymScalar::ToCSharpCode(std::u16string_view name) const
{
    return ProgramText(CodeTarget::CSharp, name, *this);
}
std::u16string SymScalar::ToLuaCode(std::u16string_view name) const { return ProgramText(CodeTarget::Lua, name, *this); }
std::u16string SymScalar::ToVBCode(std::u16string_view name, int vbaFlag) const
{
    // Only the exact value 1 selects VBA; 0, 2 or -1 all give the Visual Basic text.
    return ProgramText(vbaFlag == 1 ? CodeTarget::VBA : CodeTarget::VisualBasic, name, *this);
}
