// Byte-exact frames of the worked examples: the Lua function of a vector
// and of a scalar, the five computer-algebra procedures, the Mathematica
// Module and DynamicModule, and the summation helper, on the vector
// (t1 + a, t1) and the scalar t1 t1 + a with t1 = a b.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "codegen/AlgebraCodeGenerators.h"
#include "codegen/ProgramCodeGenerators.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

struct Worked {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.5));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(2.0));
    SymScalar t1 = SymScalar(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
    SymVector vector{SymAdd(t1, a), t1, false};
    SymScalar scalar = SymAdd(SymMultiply(t1, t1), a);
};

TEST(CodeGeneratorFramesTest, LuaFunctionsOfAVectorAndAScalar)
{
    Worked w;
    LuaCodeGenerator vector;
    EXPECT_EQ(Utf8(vector.VectorText(u"P", w.vector)),
              Utf8(
         u"function P(a, b )\n"
         u"    local P_x\n"
         u"    local P_y\n"
         u"    local t1\n"
         u"    t1=(b*a)\n"
         u"    P_x=(a+t1)\n"
         u"    P_y=t1\n"
         u"    return P_x , P_y\n"
         u"end\n"));
    Worked v;
    LuaCodeGenerator scalar;
    EXPECT_EQ(Utf8(scalar.ScalarText(u"f", v.scalar)),
              Utf8(
         u"function f(a, b )\n"
         u"    local t1\n"
         u"    t1=(b*a)\n"
         u"    return ((t1*t1)+a)\n"
         u"end\n"));
}

TEST(CodeGeneratorFramesTest, AlgebraSystemProceduresWithAnEmptyName)
{
    struct Case {
        const char* system;
        std::function<std::unique_ptr<CodeGenerator>()> make;
        std::u16string vector;
        std::u16string scalar;
    };
    const Case cases[] = {
        {"Maple", [] { return std::make_unique<MapleCodeGenerator>(); },
         u"proc(\n"
         u"a, b )    local t1;\n"
         u"    t1 := (a*b);\n"
         u"    _x := (t1+a);\n"
         u"    _y := t1;\n"
         u"    [_x, _y];\n"
         u"end;\n",
         u"proc(\n"
         u"a, b )    local t1;\n"
         u"    t1 := (a*b);\n"
         u"    ((t1*t1)+a);\n"
         u"end;\n"},
        {"MuPAD", [] { return std::make_unique<MupadCodeGenerator>(); },
         u"proc(\n"
         u"a, b )    local t1;\n"
         u"begin \n"
         u"    t1 := (a*b);\n"
         u"    _x := (t1+a);\n"
         u"    _y := t1;\n"
         u"    [_x, _y];\n"
         u"end_proc;\n",
         u"proc(\n"
         u"a, b )    local t1;\n"
         u"begin \n"
         u"    t1 := (a*b);\n"
         u"    ((t1*t1)+a);\n"
         u"end_proc;\n"},
        // The vector procedure returns its list and closes its "Prog(".
        {"Derive", [] { return std::make_unique<DeriveCodeGenerator>(); },
         u"Func(\n"
         u"a, b    , t1 := 0\n"
         u") := Prog(        t1 := (a*b), \n"
         u"    _x := (t1+a), \n"
         u"    _y := t1, \n"
         u"    RETURN [_x, _y])\n",
         u"Func(\n"
         u"a, b    , t1 := 0\n"
         u") := Prog(        t1 := (a*b), \n"
         u"    RETURN ((t1*t1)+a))\n"},
        {"Maxima", [] { return std::make_unique<MaximaCodeGenerator>(); },
         u"proc(\n"
         u"a, b ) := (     t1 : (a*b),\n"
         u"    _x : (t1+a),\n"
         u"    _y : t1,\n"
         u"    [_x, _y]\n"
         u")\n",
         u"proc(\n"
         u"a, b ) := (     t1 : (a*b),\n"
         u"    ((t1*t1)+a)\n"
         u")\n"},
        // No final line feed; the declarations' second line uses "\r\n:".
        {"TI-Nspire", [] { return std::make_unique<NSpireCodeGenerator>(); },
         u"define function(a, b) = Prgm\n"
         u":Local t1\n"
         u":t1 := 0\n"
         u":t1 := (a*b) \n"
         u":_x := (t1+a) \n"
         u":_y := t1 \n"
         u":[_x, _y];\n"
         u":EndPrgm",
         u"define function(a, b) = Func\n"
         u":Local t1\n"
         u":t1 := 0\n"
         u":t1 := (a*b) \n"
         u":RETURN ((t1*t1)+a)\n"
         u":EndFunc"},
        {"Mathematica", [] { return std::make_unique<MathematicaCodeGenerator>(); },
         u"    Module[ {\n"
         u"t1},    t1 = (a*b);\n"
         u"    _x = (t1+a);\n"
         u"    _y = t1;\n"
         u"    {_x, _y}\n"
         u"    ]\n",
         u"    Module[ {\n"
         u"t1},    t1 = (a*b);\n"
         u"    ((t1*t1)+a)\n"
         u"    ]\n"},
    };
    for (const Case& c : cases) {
        Worked w;
        CodeBuffer vector;
        c.make()->WriteVectorProcedure(u"", w.vector, vector);
        EXPECT_EQ(Utf8(vector.text), Utf8(c.vector)) << c.system;
        CodeBuffer scalar;
        c.make()->WriteScalarProcedure(u"", w.scalar, scalar);
        EXPECT_EQ(Utf8(scalar.text), Utf8(c.scalar)) << c.system;
    }
}

TEST(CodeGeneratorFramesTest, DynamicModuleVariablesAndDynamicStatements)
{
    Worked w;
    const SymScalar r(new RVIntermediateVariable(u"r", SymAdd(w.t1, w.a)));
    const SymScalar s(new RVIntermediateVariable(u"s", SymMultiply(w.t1, w.b)));
    SymScalarList results;
    results.AppendCopy(r);
    results.AppendCopy(s);
    MathematicaDynamicModuleCodeGenerator g;
    CodeBuffer buffer;
    buffer.Append(u"Panel@DynamicModule[ {");
    g.WriteListProcedure(u"", results, buffer);
    EXPECT_EQ(Utf8(buffer.text),
              Utf8(
         u"Panel@DynamicModule[ {a=1.5, b=2, t1, r, s},    t1 =Dynamic@ (a*b);\n"
         u"    r =Dynamic@ (t1+a);\n"
         u"    s =Dynamic@ (t1*b);\n"));
}

TEST(CodeGeneratorFramesTest, SummationHelperInFrontOfItsCall)
{
    AlgebraParser parser;
    const SymScalar sum = parser.Parse(u"sum(k^2, k = 1, 10)", false).AsSymScalar();
    CCodeGenerator g;
    EXPECT_EQ(Utf8(g.ScalarText(u"", sum)),
              Utf8(
         u"double F__f0(\n"
         u"     double k )\n"
         u"{\n"
         u"    return pow(k,2.0);\n"
         u"}\n"
         u"\n"
         u"double F__f0Sum()\n"
         u"{\n"
         u"    double k;\n"
         u"    double F__f0Ret;\n"
         u"        F__f0Ret = 0;\n"
         u"    for(k = 1.0;k<=10.0;k+= 1.0)\n"
         u"    {\n"
         u"            F__f0Ret = F__f0Ret+F__f0(k);\n"
         u"    }\n"
         u"    return F__f0Ret;\n"
         u"}\n"
         u"\n"
         u"F__f0Sum()"));
}

}  // namespace
