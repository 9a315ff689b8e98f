// Frames of the generators on the worked vector (t1 + a, t1) with t1 = a b,
// and the shared routine that makes names legal.
#include <gtest/gtest.h>

#include <string>

#include "codegen/AlgebraCodeGenerators.h"
#include "codegen/Identifiers.h"
#include "codegen/ProgramCodeGenerators.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// The members are initialised in the order they are declared, so a and b must stay above t1, and
// t1 above vector. With a = 1.5 and b = 2, t1 is 3 and the vector is (4.5, 3); the expected texts
// hold only names, never these values.
struct Worked {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.5));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(2.0));
    // As a named intermediate, the product is written once as t1=(a*b) ahead of the components,
    // which then refer to t1 by name.
    SymScalar t1 = SymScalar(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
    SymVector vector{SymAdd(t1, a), t1, false};
};

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

// The comparison covers spacing and line ends too, so even the double space after Double in the
// Visual Basic header counts.
TEST(CodeGeneratorTest, WorkedVectorProceduresAreByteExact)
{
    struct Case {
        std::unique_ptr<CodeGenerator> generator;
        std::u16string expected;
    };
    // The frames differ mainly in how results leave: pointers in C, references in C++, out or
    // ByRef parameters in C# and Visual Basic, and elements 0 and 1 of an array P_v in the others.
    // In each, the locals P_x and P_y are filled first and copied out last.
    Case cases[] = {
        {std::make_unique<CCodeGenerator>(),
         u"void P(\n     double a ,\n     double b ,\n     double *P_x_ ,\n     double *P_y_ )\n{\n"
         u"    double P_x;\n    double P_y;\n    double t1;\n    t1=(a*b);\n    P_x=(t1+a);\n    P_y=t1;\n"
         u"    *P_x_ = P_x;\n    *P_y_ = P_y;\n}\n"},
        {std::make_unique<CppCodeGenerator>(),
         u"void P(\n     double a ,\n     double b ,\n     double &P_x_ ,\n     double &P_y_ )\n{\n"
         u"    double P_x;\n    double P_y;\n    double t1;\n    t1=(a*b);\n    P_x=(t1+a);\n    P_y=t1;\n"
         u"    P_x_ = P_x;\n    P_y_ = P_y;\n}\n"},
        {std::make_unique<CSharpCodeGenerator>(),
         u"void P(\n     double a ,\n     double b ,\n     out double P_x_ ,\n     out double P_y_ )\n{\n"
         u"    double P_x = 0;\n    double P_y = 0;\n    double t1 = 0;\n    t1=(a*b);\n    P_x=(t1+a);\n"
         u"    P_y=t1;\n    P_x_ = P_x;\n    P_y_ = P_y;\n}\n"},
        {std::make_unique<JavaCodeGenerator>(),
         u"void P(\n     double a ,\n     double b ,\n     double[] P_v )\n{\n    double P_x = 0;\n"
         u"    double P_y = 0;\n    double t1 = 0;\n    t1=(a*b);\n    P_x=(t1+a);\n    P_y=t1;\n"
         u"    P_v[0] = P_x;\n    P_v[1] = P_y;\n}\n"},
        {std::make_unique<JavaScriptCodeGenerator>(),
         u"function P(\n     a ,\n     b ,\n     P_v )\n{\n    var P_x = 0;\n    var P_y = 0;\n"
         u"    var t1 = 0;\n    t1=(a*b);\n    P_x=(t1+a);\n    P_y=t1;\n    P_v[0] = P_x;\n    P_v[1] = P_y;\n}\n"},
        {std::make_unique<ActionScriptCodeGenerator>(),
         u"public function P(\n     a:Number ,\n     b:Number ,\n     P_v:Array)\n:void\n{\n"
         u"    var P_x:Number;\n    var P_y:Number;\n    var t1:Number;\n    t1=(a*b);\n    P_x=(t1+a);\n"
         u"    P_y=t1;\n    P_v[0] = P_x;\n    P_v[1] = P_y;\n}\n"},
        {std::make_unique<VBCodeGenerator>(),
         u"Sub P(ByVal a As Double , ByVal b As Double , ByRef P_x_ As Double  ,ByRef P_y_ As Double  )\n"
         u"    Dim P_x As Double\n    Dim P_y As Double\n    Dim t1 As Double\n    t1=(a*b)\n    P_x=(t1+a)\n"
         u"    P_y=t1\n    P_x_ = P_x\n    P_y_ = P_y\nEnd Sub\n"},
    };
    // By reference, because the unique_ptr member makes a Case impossible to copy.
    for (auto& c : cases) {
        // New nodes for each language, so no case depends on what an earlier generator did with
        // them.
        Worked w;
        EXPECT_EQ(Utf8(c.generator->VectorText(u"P", w.vector)), Utf8(c.expected));
    }
}

TEST(CodeGeneratorTest, NamesFromOutsideAreMadeLegal)
{
    const IdentifierRules& js = IdentifierRulesFor(IdentifierFamily::JavaScript);
    EXPECT_EQ(Utf8(LegalIdentifier(u"alpha_1", js)), "alpha_1");
    EXPECT_EQ(Utf8(LegalIdentifier(u"eval", js)), "pl_eval");
    // Each illegal character becomes an underscore and its four-digit hex code: ; is 003B, ( is
    // 0028 and ) is 0029.
    EXPECT_EQ(Utf8(LegalIdentifier(u"a;alert(1)", js)), "pl_a_003Balert_00281_0029");
    EXPECT_EQ(Utf8(LegalIdentifier(u"1x", js)), "pl_1x");
    // Already legal, but left alone it would equal the result for eval above, and two different
    // names would merge.
    EXPECT_EQ(Utf8(LegalIdentifier(u"pl_eval", js)), "pl_pl_005Feval");
    EXPECT_EQ(Utf8(LegalIdentifier(u"F__f0", js)), "pl_F_005F_005Ff0");
    const IdentifierRules& vb = IdentifierRulesFor(IdentifierFamily::VisualBasic);
    // Visual Basic ignores case, so the lower-case spelling still meets the keyword Next.
    EXPECT_EQ(Utf8(LegalIdentifier(u"next", vb)), "pl_next");
    EXPECT_EQ(Utf8(LegalIdentifier(u"_x", vb)), "pl__005Fx");
}

}  // namespace
