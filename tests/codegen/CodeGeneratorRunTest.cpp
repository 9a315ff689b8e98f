// The generated text run by the real tools: one program per language holds
// the whole table, prints every value, and the values must match the
// expressions' own numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

bool HasTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char chunk[4096];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        out.append(chunk, n);
    pclose(pipe);
    return out;
}

struct Table {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(0.7));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(-1.3));
    std::vector<SymScalar> values;

    Table()
    {
        const SymScalar t1(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
        values = {
            SymAdd(SymSin(a, false), SymPower(b, SymScalar::ConstructInt(2))),
            SymDivide(SymExp(a), SymSqrt(SymAdd(SymMultiply(a, a), SymScalar::ConstructInt(1)))),
            SymAdd(SymMultiply(t1, a), SymLog(SymMultiply(t1, t1))),
            SymMultiply(SymPi(), b),
        };
    }
};

void ExpectNumbers(const std::string& output, const Table& table)
{
    std::istringstream in(output);
    for (const SymScalar& v : table.values) {
        double x = 0;
        ASSERT_TRUE(in >> x) << output;
        const double want = v.GetValue().value;
        EXPECT_NEAR(x, want, 1e-9 * std::max(1.0, std::fabs(want))) << output;
    }
}

std::string TempDir()
{
    char pattern[] = "/tmp/pl_codegen_XXXXXX";
    const char* d = mkdtemp(pattern);
    return d != nullptr ? d : "/tmp";
}

TEST(CodeGeneratorRunTest, CTextComputesTheValues)
{
    if (!HasTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    Table t;
    std::string functions;
    std::string calls;
    for (size_t i = 0; i < t.values.size(); ++i) {
        CCodeGenerator g;
        const std::string name = "f" + std::to_string(i);
        std::string text = Utf8(g.ScalarText(std::u16string(name.begin(), name.end()), t.values[i]));
        if (text.find("double " + name + "(") == std::string::npos) {
            functions += "double " + name + "(double a, double b) { return " + text + "; }\n";
        } else {
            functions += text + "\n";
        }
        calls += "  printf(\"%.17g\\n\", " + name + "(a, b));\n";
    }
    const std::string dir = TempDir();
    std::ofstream(dir + "/p.c") << "#include <math.h>\n#include <stdio.h>\n" << functions
                                << "int main(void) {\n  double a = 0.7, b = -1.3;\n" << calls << "  return 0;\n}\n";
    const std::string out = RunCommand("gcc -o " + dir + "/p " + dir + "/p.c -lm 2>&1 && " + dir + "/p");
    ExpectNumbers(out, t);
}

TEST(CodeGeneratorRunTest, JavaScriptTextComputesTheValues)
{
    if (!HasTool("node"))
        GTEST_SKIP() << "Node.js is not installed";
    Table t;
    std::string functions;
    std::string calls;
    for (size_t i = 0; i < t.values.size(); ++i) {
        JavaScriptCodeGenerator g;
        const std::string name = "f" + std::to_string(i);
        std::string text = Utf8(g.ScalarText(std::u16string(name.begin(), name.end()), t.values[i]));
        if (text.find("function " + name + "(") == std::string::npos)
            functions += "function " + name + "(a, b) { return " + text + "; }\n";
        else
            functions += text + "\n";
        calls += "console.log(" + name + "(a, b).toPrecision(17));\n";
    }
    const std::string dir = TempDir();
    std::ofstream(dir + "/p.js") << "'use strict';\n" << functions << "const a = 0.7, b = -1.3;\n" << calls;
    ExpectNumbers(RunCommand("node " + dir + "/p.js 2>&1"), t);
}

TEST(CodeGeneratorRunTest, LuaTextComputesTheValues)
{
    if (!HasTool("lua5.1"))
        GTEST_SKIP() << "Lua 5.1 is not installed";
    Table t;
    std::string functions;
    std::string calls;
    for (size_t i = 0; i < t.values.size(); ++i) {
        LuaCodeGenerator g;
        const std::string name = "f" + std::to_string(i);
        std::string text = Utf8(g.ScalarText(std::u16string(name.begin(), name.end()), t.values[i]));
        if (text.find("function " + name + "(") == std::string::npos)
            functions += "function " + name + "(a, b) return " + text + " end\n";
        else
            functions += text + "\n";
        calls += "print(string.format('%.17g', " + name + "(a, b)))\n";
    }
    const std::string dir = TempDir();
    std::ofstream(dir + "/p.lua") << functions << "a, b = 0.7, -1.3\n" << calls;
    ExpectNumbers(RunCommand("lua5.1 " + dir + "/p.lua 2>&1"), t);
}

}  // namespace
