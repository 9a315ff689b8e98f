// Program and computer-algebra text through the code generators, as the
// values reach it: a scalar's program text always comes from a generator,
// and a computer-algebra text does when the value holds intermediate
// variables. The generators sit above the nodes and the geometric values,
// so the code generator library registers this table at start-up; without
// it the program texts are empty and the algebra texts stay direct.
#pragma once

#include <string>
#include <string_view>

class SymScalar;
class SymExpressionObject;

enum class CodeTarget {
    C,
    Cpp,
    CSharp,
    Java,
    JavaScript,
    ActionScript,
    Lua,
    VisualBasic,
    VBA,
    Mathematica,
    Maple,
    MuPAD,
    Derive,
    Maxima,
    Nspire,
};

// Each entry may not be null.
struct CodeTextHook {
    // Program text (C to VBA) of a scalar, named by name when it becomes a function.
    std::u16string (*scalarProgramText)(CodeTarget target, std::u16string_view name, const SymScalar& scalar);
    // Program text of a vector or point (a SymVector behind the interface).
    std::u16string (*vectorProgramText)(CodeTarget target, std::u16string_view name,
                                        const SymExpressionObject& vector);
    // Procedure text (Mathematica to TI-Nspire) of a scalar with intermediate
    // variables; empty for one without, whose direct text serves.
    std::u16string (*scalarAlgebraText)(CodeTarget target, const SymScalar& scalar);
    // The same for a vector or point (empty without intermediate variables).
    std::u16string (*vectorAlgebraText)(CodeTarget target, const SymExpressionObject& vector);
};

// Installs the implementation (static storage; null removes it).
void SetCodeTextHook(const CodeTextHook* hook) noexcept;
// The registered implementation, or null.
const CodeTextHook* GetCodeTextHook() noexcept;
