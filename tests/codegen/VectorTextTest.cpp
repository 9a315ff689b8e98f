// Program and computer-algebra texts of vectors and points through the
// registered generators: a procedure exactly when a component holds an
// intermediate variable, the same text for a point as for a vector.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/symgeom/SymVector.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

struct Text {
    const char* target;
    std::function<std::u16string(const SymVector&)> write;
};

const std::vector<Text>& Texts()
{
    static const std::vector<Text> texts = {
        {"Mathematica", [](const SymVector& v) { return v.ToMathematicaText(); }},
        {"Maple", [](const SymVector& v) { return v.ToMapleText(); }},
        {"MuPAD", [](const SymVector& v) { return v.ToMuPADText(); }},
        {"Derive", [](const SymVector& v) { return v.ToDeriveText(); }},
        {"Maxima", [](const SymVector& v) { return v.ToMaximaText(); }},
        {"TI-Nspire", [](const SymVector& v) { return v.ToNspireText(); }},
        {"C", [](const SymVector& v) { return v.ToCCode(u"P"); }},
        {"C unnamed", [](const SymVector& v) { return v.ToCCodeUnnamed(); }},
        {"C++", [](const SymVector& v) { return v.ToCppCode(u"P"); }},
        {"C#", [](const SymVector& v) { return v.ToCSharpCode(u"P"); }},
        {"Java", [](const SymVector& v) { return v.ToJavaCode(u"P"); }},
        {"Java unnamed", [](const SymVector& v) { return v.ToJavaCodeUnnamed(); }},
        {"JavaScript", [](const SymVector& v) { return v.ToJavaScriptCode(u"P"); }},
        {"ActionScript", [](const SymVector& v) { return v.ToActionScriptCode(u"P"); }},
        {"Lua", [](const SymVector& v) { return v.ToLuaCode(u"P"); }},
        {"Visual Basic", [](const SymVector& v) { return v.ToVBCode(u"P", 0); }},
        {"VBA", [](const SymVector& v) { return v.ToVBCode(u"P", 1); }},
    };
    return texts;
}

struct Values {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.5));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(2.0));
    SymScalar t1 = SymScalar(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
};

TEST(VectorTextTest, AProcedureExactlyWhenAComponentHoldsAnIntermediateVariable)
{
    for (const Text& t : Texts()) {
        Values v;
        // Only y holds one: still a procedure, defining t1.
        const std::string procedure = Utf8(t.write(SymVector(v.a, v.t1, false)));
        EXPECT_NE(procedure.find("t1"), std::string::npos) << t.target << "\n" << procedure;
        const std::string plain = Utf8(t.write(SymVector(v.a, SymSin(v.b, false), false)));
        EXPECT_EQ(plain.find("t1"), std::string::npos) << t.target;
        EXPECT_NE(plain, procedure) << t.target;
    }
    Values v;
    const SymVector plain(v.a, v.b, false);
    EXPECT_EQ(Utf8(plain.ToMathematicaText()), "{a,b}");
    EXPECT_EQ(Utf8(plain.ToMaximaText()), "[a,b]");
    EXPECT_EQ(Utf8(plain.ToCCode(u"P")), "    P_x=a;\n    P_y=b;\n");
    EXPECT_EQ(Utf8(plain.ToLuaCode(u"P")), "    P_x=a\n    P_y=b\n");
}

TEST(VectorTextTest, APointWritesLikeAVectorWithTheSameComponents)
{
    for (const Text& t : Texts()) {
        for (bool intermediate : {false, true}) {
            Values v;
            const SymScalar y = intermediate ? v.t1 : v.b;
            EXPECT_EQ(Utf8(t.write(SymPoint(v.a, y))), Utf8(t.write(SymVector(v.a, y, false))))
                << t.target << (intermediate ? " with an intermediate variable" : "");
        }
    }
}

TEST(VectorTextTest, VariantWordOneGivesVbaAnyOtherVisualBasic)
{
    Values v;
    const SymVector vector(SymATan2(v.b, v.a), v.t1, false);
    const std::string vba = Utf8(vector.ToVBCode(u"P", 1));
    EXPECT_EQ(vba.find("Math.Atan2"), std::string::npos) << vba;
    for (int word : {0, 2, -1}) {
        const std::string vb = Utf8(vector.ToVBCode(u"P", word));
        EXPECT_NE(vb.find("Math.Atan2(b,a)"), std::string::npos) << word << "\n" << vb;
    }
}

}  // namespace
