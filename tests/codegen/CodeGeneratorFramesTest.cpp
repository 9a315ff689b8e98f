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
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

// The order of the members matters, because they are initialized in the order of declaration: t1
// needs a and b, and vector and scalar need t1. The node t1 is shared, so the scalar t1 t1 + a
// uses it three times at most in text but defines it once.
struct Worked {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.5));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(2.0));
    SymScalar t1 = SymScalar(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
    SymVector vector{SymAdd(t1, a), t1, false};
    SymScalar scalar = SymAdd(SymMultiply(t1, t1), a);
};

TEST(CodeGeneratorFramesTest, LuaFunctionsOfAVectorAndAScalar)
{
    // The vector function declares a local for each component ahead of t1 and returns both, while
    // the scalar function returns its expression directly. The factors appear as b*a here and as
    // a*b in the algebra systems' texts.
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
    // A second set of expressions and a second generator, so nothing that the vector run left
    // behind can reach the scalar's text.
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
        // A factory and not a generator, because the loop makes a new one for the vector and
        // another for the scalar; state collected for the first procedure cannot leak into the
        // second.
        std::function<std::unique_ptr<CodeGenerator>()> make;
        std::u16string vector;
        std::u16string scalar;
    };
    // The texts are compared byte for byte, uneven breaks included: in Maple the parameters start
    // on a new line after "proc(", and the local declaration follows the ")" on the same line. A
    // change to the generators' spacing must be carried over here.
    const Case cases[] = {
        {"Maple", [] { return std::make_unique<MapleCodeGenerator>(); },
         u"proc(\n"
         u"a, b )    local t1;\n"
         u"    t1 := (a*b);\n"
         u"    pl__005Fx := (t1+a);\n"
         u"    pl__005Fy := t1;\n"
         u"    [pl__005Fx, pl__005Fy];\n"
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
         u"    pl__005Fx := (t1+a);\n"
         u"    pl__005Fy := t1;\n"
         u"    [pl__005Fx, pl__005Fy];\n"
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
         u"    pl__005Fx := (t1+a), \n"
         u"    pl__005Fy := t1, \n"
         u"    RETURN [pl__005Fx, pl__005Fy])\n",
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
         u":pl__005Fx := (t1+a) \n"
         u":pl__005Fy := t1 \n"
         u":[pl__005Fx, pl__005Fy];\n"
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
         u"    pl$$005Fx = (t1+a);\n"
         u"    pl$$005Fy = t1;\n"
         u"    {pl$$005Fx, pl$$005Fy}\n"
         u"    ]\n",
         u"    Module[ {\n"
         u"t1},    t1 = (a*b);\n"
         u"    ((t1*t1)+a)\n"
         u"    ]\n"},
    };
    // "_x" is a pattern in Mathematica, a unit in TI-Nspire and a system
    // name in Maple, MuPAD and Derive: the result names are renamed.
    for (const Case& c : cases) {
        Worked w;
        CodeBuffer vector;
        // The result names are the procedure's name plus "_x" and "_y", so the empty name gives a
        // bare "_x". Renaming puts "pl_" in front and writes the underscore as "_005F", which
        // gives pl__005Fx. Mathematica uses "$" in both places and gets pl$$005Fx, and Maxima
        // keeps _x as it is.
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
    // The results are intermediate variables because their own names become the left sides of the
    // assignments. Both build on t1, which must therefore be written once and before them.
    const SymScalar r(new RVIntermediateVariable(u"r", SymAdd(w.t1, w.a)));
    const SymScalar s(new RVIntermediateVariable(u"s", SymMultiply(w.t1, w.b)));
    SymScalarList results;
    results.AppendCopy(r);
    results.AppendCopy(s);
    MathematicaDynamicModuleCodeGenerator g;
    CodeBuffer buffer;
    // The caller opens the variable list and the generator closes it: the expected text goes on
    // with the variables and "},". The free variables carry their start values, a=1.5 and b=2,
    // while t1, r and s are listed bare. No closing "]" is written, so that is left to the caller
    // as well.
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
    // The sum cannot stand inside a C expression, so it is split: one helper computes the term k^2
    // and a second one adds up the terms. What remains of the expression itself is the call at the
    // end of the text.
    const SymScalar sum = parser.Parse(u"sum(k^2, k = 1, 10)", false).AsSymScalar();
    CCodeGenerator g;
    // With an empty name the expression comes out bare, without a function around it, and the
    // helpers stand in front because C needs them declared before the call. The loop includes its
    // upper limit: k runs from 1.0 to 10.0 in ten turns, and the terms 1 + 4 + ... + 100 add up to
    // 385.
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



// The sign is +1 at 0 and the two-argument arctangent keeps its quadrant in
// every algebra system, each in its own form and argument order.
TEST(CodeGeneratorFramesTest, AlgebraTextsOfTheSignAndTheTwoArgumentArctangent)
{
    // The values do not appear in the expected texts, which contain just the names. They place the
    // point (-2, -1) in the third quadrant, where a plain arctangent of y/x would give the angle
    // of the opposite point.
    const SymScalar y = SymScalar::ConstructVariableText(u"y", SCReal(-1.0));
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(-2.0));
    const SymScalar sign = SymScalar(new SignumRValue(y));
    const SymScalar angle = SymATan2(y, x);
    struct Case {
        const char* system;
        std::function<std::u16string(const SymScalar&)> text;
        std::u16string sign;
        std::u16string angle;
    };
    // The comparison is strict, so y = 0 falls to the branch with 1. Systems without a
    // two-argument function get nested cases: for y = -1 and x = -2 the Derive text takes
    // arctan(0.5) and adds -PI, about 0.464 - 3.142 = -2.678, and for x = 0 it never divides. Note
    // that Mathematica takes x before y.
    const Case cases[] = {
        {"Mathematica", [](const SymScalar& s) { return s->ToMathematicaText(15); }, u"If[(y)<0,-1,1]",
         u"ArcTan[x,y]"},
        {"Maple", [](const SymScalar& s) { return s->ToMapleText(15); }, u"piecewise((y)<0,-1,1)", u"arctan(y, x)"},
        {"MuPAD", [](const SymScalar& s) { return s->ToMuPADText(15); }, u"piecewise([(y)<0,-1],[Otherwise,1])",
         u"arctan(y, x)"},
        {"Maxima", [](const SymScalar& s) { return s->ToMaximaText(15); }, u"(if (y)<0 then -1 else 1)",
         u"atan2(y,x)"},
        {"Derive", [](const SymScalar& s) { return s->ToDeriveText(15); }, u"IF((y)<0,-1,1)",
         u"IF((x)>0,arctan((y)/(x)),IF((x)<0,arctan((y)/(x))+IF((y)<0,-PI,PI),IF((y)>0,PI/2,IF((y)<0,-PI/2,0))))"},
        {"TI-Nspire", [](const SymScalar& s) { return s->ToNspireText(15); }, u"when((y)<0,-1,1)",
         u"when((x)>0,tan\uF005((y)/(x)),when((x)<0,tan\uF005((y)/(x))+when((y)<0,-pi,pi),"
         u"when((y)>0,pi/2,when((y)<0,-pi/2,0))))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(c.text(sign)), Utf8(c.sign)) << c.system;
        EXPECT_EQ(Utf8(c.text(angle)), Utf8(c.angle)) << c.system;
    }
}

// Result names made from a procedure's name pass the shared identifier
// routine with each system's rules: "P_x" stays where it is a name and is
// renamed where "_" makes a pattern (Mathematica).
TEST(CodeGeneratorFramesTest, AlgebraResultNamesAreLegalNames)
{
    const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.0));
    const SymScalar t1 = SymScalar(new RVIntermediateVariable(u"t1", SymMultiply(a, a)));
    const SymVector vector{SymAdd(t1, a), t1, false};
    // Just the closing result list is compared, since it holds the final names. For Mathematica
    // P_x is built as "pl$", then "P", then "$005F" for the underscore, then "x".
    const std::pair<std::function<std::unique_ptr<CodeGenerator>()>, std::string> cases[] = {
        {[] { return std::make_unique<MapleCodeGenerator>(); }, "[P_x, P_y]"},
        {[] { return std::make_unique<MaximaCodeGenerator>(); }, "[P_x, P_y]"},
        {[] { return std::make_unique<NSpireCodeGenerator>(); }, "[P_x, P_y]"},
        {[] { return std::make_unique<MathematicaCodeGenerator>(); }, "{pl$P$005Fx, pl$P$005Fy}"},
    };
    for (const auto& [make, list] : cases) {
        CodeBuffer buffer;
        make()->WriteVectorProcedure(u"P", vector, buffer);
        EXPECT_NE(Utf8(buffer.text).find(list), std::string::npos) << Utf8(buffer.text);
    }
}

}  // namespace

namespace {

// Results r = t1 + a and s = t1 of the applet's variables a and b.
struct AppletCase {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(0.7));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(-1.3));
    SymScalar t1 = SymScalar(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
    SymScalarList results;
    AppletCase()
    {
        // The sine is there to show the function names of the languages, Math.sin and math.sin.
        // AppendCopy keeps the order, so r is assigned before s.
        results.AppendCopy(SymScalar(new RVIntermediateVariable(u"r", SymAdd(t1, SymSin(a, false)))));
        // The definition of s is t1 itself. It has to come out as s=t1, with the product not
        // written out a second time.
        results.AppendCopy(SymScalar(new RVIntermediateVariable(u"s", t1)));
    }
};

// The list procedures have no parameter list: ")" is glued to the next line.
TEST(CodeGeneratorFramesTest, AppletProceduresAssignTheirResults)
{
    // In each text t1 is declared as a local, but r and s are assigned without a declaration, so
    // the assignments reach the applet's own variables. Declaring them inside the procedure would
    // hide those and lose the results.
    const std::pair<std::function<std::unique_ptr<CodeGenerator>()>, std::u16string> cases[] = {
        {[] { return std::make_unique<JavaAppletCodeGenerator>(); },
         u"void GeometryRecalc(\n"
         u"){\n"
         u"    double t1 = 0;\n"
         u"    t1=(a*b);\n"
         u"    r=(t1+Math.sin(a));\n"
         u"    s=t1;\n"
         u"}\n"},
        {[] { return std::make_unique<JavaScriptAppletCodeGenerator>(); },
         u"function recalcGeometry(\n"
         u"){\n"
         u"    var t1 = 0;\n"
         u"    t1=(a*b);\n"
         u"    r=(t1+Math.sin(a));\n"
         u"    s=t1;\n"
         u"}\n"},
        {[] { return std::make_unique<LuaAppletCodeGenerator>(); },
         // Lua re-simplifies each definition as it writes it.
         u"function recalcGeometry()    local t1\n"
         u"    t1=(b*a)\n"
         u"    r=(t1+math.sin(a))\n"
         u"    s=t1\n"
         u"end\n"},
    };
    for (const auto& [make, text] : cases) {
        AppletCase applet;
        CodeBuffer buffer;
        auto g = make();
        // The second cast is needed to tell the two languages apart: a JavaScript generator that
        // is also a JavaCodeGenerator passes the first cast and would otherwise get the Java
        // method's name.
        const bool java = dynamic_cast<JavaCodeGenerator*>(g.get()) != nullptr &&
                          dynamic_cast<JavaScriptCodeGenerator*>(g.get()) == nullptr;
        g->WriteListProcedure(java ? u"GeometryRecalc" : u"recalcGeometry", applet.results, buffer);
        EXPECT_EQ(Utf8(buffer.text), Utf8(text));
    }
}

// Without results or variables the name line closes the list once.
TEST(CodeGeneratorFramesTest, AnEmptyAppletProcedureClosesItsListOnce)
{
    // With nothing to list, ")" follows "(" directly, unlike the longer texts above, where it
    // begins the next line. The Lua text then runs straight into "end", which Lua accepts because
    // the ")" already separates the two.
    SymScalarList none;
    CodeBuffer js;
    JavaScriptAppletCodeGenerator().WriteListProcedure(u"recalcGeometry", none, js);
    EXPECT_EQ(Utf8(js.text), "function recalcGeometry()\n{\n}\n");
    CodeBuffer lua;
    LuaAppletCodeGenerator().WriteListProcedure(u"recalcGeometry", none, lua);
    EXPECT_EQ(Utf8(lua.text), "function recalcGeometry()end\n");
}

// The variant without Math writes bare names and every function directly,
// but keeps Math.PI; the applet classes raise powers through safePow.
TEST(CodeGeneratorFramesTest, FunctionInputsWithoutMathAndAppletPowers)
{
    const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(0.7));
    // Each part brings out one name: sinh, the arctangent with pi as its second argument, and a to
    // the power a, whose variable exponent cannot be written as a product.
    const SymScalar e = SymAdd(SymAdd(SymSinh(a), SymATan2(a, SymPi())), SymPower(a, a));
    JavaScriptNoMathCodeGenerator bare;
    const std::string text = Utf8(bare.ScalarText(u"f", e));
    EXPECT_NE(text.find("sinh("), std::string::npos) << text;
    EXPECT_NE(text.find("atan2("), std::string::npos) << text;
    EXPECT_NE(text.find("pow("), std::string::npos) << text;
    EXPECT_NE(text.find("Math.PI"), std::string::npos) << text;
    // Searching for "atan2(" also succeeds inside "Math.atan2(", so the checks above do not prove
    // a bare name. These two do, by ruling out the prefixed forms.
    EXPECT_EQ(text.find("Math.atan2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Math.pow"), std::string::npos) << text;
    JavaAppletCodeGenerator applet;
    // safePow is no built-in function of Java or JavaScript, so the applet around the generated
    // text has to define it.
    EXPECT_EQ(applet.PowName(), u"safePow");
    EXPECT_EQ(JavaScriptAppletCodeGenerator().PowName(), u"safePow");
    EXPECT_EQ(JavaScriptCodeGenerator().PowName(), u"Math.pow");
}

}  // namespace
