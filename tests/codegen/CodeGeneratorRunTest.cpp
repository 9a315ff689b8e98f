// The generated text run by the real tools: one program per language holds
// the whole table (elementary functions, sums, definite and indefinite
// integrals, piecewise definitions, intermediate variables, a vector),
// prints every value, and the values must match the expressions' own
// numbers. A tool that is missing skips its language.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../ExternalTools.h"
#include "codegen/AlgebraCodeGenerators.h"
#include "codegen/ProgramCodeGenerators.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }
// Widens byte by byte, which is right for ASCII only. The row texts and function names passed here
// are ASCII; a name with other letters would need a real UTF-8 conversion.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// mkdtemp writes the chosen name into its argument, so the pattern has to be a writable array and
// end in the six X's. The result points into that local array and is copied into the returned
// string before the array goes away. If no directory can be made, the files go to /tmp itself.
std::string TempDir()
{
    char pattern[] = "/tmp/pl_codegen_XXXXXX";
    const char* d = mkdtemp(pattern);
    return d != nullptr ? d : "/tmp";
}

// The free variables and their values; every generated function takes
// some of them as parameters.
const std::map<std::string, double> kValues = {{"a", 0.7}, {"b", -1.3}, {"x", 0.9}, {"z", 0.0}};

struct Row {
    std::string text;
    SymScalar scalar;
    // Counts as an absolute bound for values up to 1 in size and as a relative one above that,
    // because ExpectNumbers multiplies it by the larger of 1 and the value's size. The indefinite
    // integrals use a wider one than the other rows.
    double tolerance;
    // False where Maxima cannot give the node's value from its Maxima text:
    // an indefinite integral (Maxima gives an antiderivative, not the
    // integral from 0).
    bool maximaRuns = true;
};

// The variables carry the numbers of kValues, so an expression's own GetValue gives the reference
// result. They must be declared before anything built from them.
struct Table {
    SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(kValues.at("a")));
    SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(kValues.at("b")));
    SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(kValues.at("x")));
    SymScalar z = SymScalar::ConstructVariableText(u"z", SCReal(kValues.at("z")));
    std::vector<Row> rows;
    // Its y holds an intermediate variable, so it becomes a procedure.
    SymVector vector;

    Table()
    {
        // t1 is -0.91 and t2, cos(t1) + a, is about 1.314. As t2 uses t1, a generated function
        // that needs t2 must define both, and t1 first.
        const SymScalar t1(new RVIntermediateVariable(u"t1", SymMultiply(a, b)));
        const SymScalar t2(new RVIntermediateVariable(u"t2", SymAdd(SymCos(t1, false), a)));
        // With a = 0.7 and b = -1.3 the atan2 rows fall into the fourth, third and second
        // quadrants. The sign row gives -1 + 1 + 2 = 2; a target with a sign of 0 at 0 would give
        // 0. The piecewise rows take different ways: -a = -0.7 from the first case, a + b = -0.6
        // from the default, a^2 = 0.49 from a joint condition, and b = -1.3 from the second case
        // with no default.
        rows = {
            {"sin(a) + b^2", SymAdd(SymSin(a, false), SymPower(b, SymScalar::ConstructInt(2))), 1e-9},
            {"exp(a)/sqrt(a a + 1)",
             SymDivide(SymExp(a), SymSqrt(SymAdd(SymMultiply(a, a), SymScalar::ConstructInt(1)))), 1e-9},
            {"t1 a + log(t1 t1)", SymAdd(SymMultiply(t1, a), SymLog(SymMultiply(t1, t1))), 1e-9},
            {"t2 over t1", SymDivide(t2, t1), 1e-9},
            {"t2 itself", t2, 1e-9},
            {"pi b", SymMultiply(SymPi(), b), 1e-9},
            {"atan2(b, a)", SymATan2(b, a), 1e-9},
            {"atan2(b, -a)", SymATan2(b, SymNegate(a)), 1e-9},
            {"atan2(a, b)", SymATan2(a, b), 1e-9},
            // The sign is +1 at 0 in every target, as the node's own value.
            Parsed("signum(b) + signum(a) + 2*signum(z)", 1e-9),
            Parsed("sum(a*k^2 - b, k = 1, 10)", 1e-9),
            Parsed("sum(sin(a*k), k = 2, 5) + sum(k*b, k = 1, 3)", 1e-9),
            // Simpson's rule is exact for cubics, so 40 intervals match.
            Parsed("integrate(a*x^3 + x - b, x, 0, b)", 1e-9),
            Parsed("integrate(a*x^2, x, a, 2)", 1e-9),
            Parsed("integrate(sin(a*x), x)", 1e-6, false),
            Parsed("integrate(exp(x)*a, x)", 1e-6, false),
            Parsed("piecewise({-a, b < 0}, {a*b, otherwise})", 1e-9),
            Parsed("piecewise({a, b > 0}, {b, a < 0}, {a + b, otherwise})", 1e-9),
            Parsed("piecewise({a^2, a > 0 and b < 0}, {0, otherwise})", 1e-9),
            Parsed("piecewise({a, b > 0}, {b, a > 0})", 1e-9),
        };
        // Its values are x = t1 + a = -0.21 and y = t2 b, about -1.71. They are printed after the
        // rows.
        vector = SymVector(SymAdd(t1, a), SymMultiply(t2, b), false);
    }

    // Parsed, then its variables replaced by the valued ones above.
    Row Parsed(const std::string& text, double tolerance, bool maximaRuns = true) const
    {
        AlgebraParser parser;
        SymScalar s = parser.Parse(Wide(text), false).AsSymScalar();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function without a
        // value and so works in void functions only.
        EXPECT_EQ(parser.GetLastErrorCode(), 0) << text;
        for (const SymScalar& v : {a, b, x, z})
            s = s.SubstituteVariable(v, v, true);
        return {text, s, tolerance, maximaRuns};
    }
};

// One generated function per row, its parameter names and its text.
struct Written {
    // The names stand in the order of the function's head, so ValueArguments can turn them into a
    // matching argument list.
    std::string text;
    std::vector<std::string> parameters;
};

// Row 3 starts its helper numbers at 30 and row 4 at 40, so a row has room for ten before it would
// meet the numbers of the next one. Keep this in mind when adding a row with many sums or
// integrals.
Written WriteScalar(CCodeGenerator& g, const std::string& name, const SymScalar& scalar, int row)
{
    // Helpers of different rows meet in one program: number them apart.
    g.helperCount = 10 * row;
    CodeBuffer buffer;
    SymScalarList parameters;
    g.WriteScalarProcedureCollecting(Wide(name), scalar, parameters, buffer);
    Written w;
    // Prototypes first, then the helpers' definitions, then the function that calls them: C and
    // C++ need a declaration before the call.
    w.text = Utf8(g.prototypes.text + g.definitions.text + buffer.text);
    for (const SymScalar* p : parameters)
        w.parameters.push_back(Utf8(p->ToLinearText()));
    return w;
}

// The numbers after "V " on the output lines, in order: rows, then x and y
// of the vector.
void ExpectNumbers(const std::string& output, const Table& table, bool algebraOnly = false)
{
    std::vector<double> got;
    std::istringstream lines(output);
    std::string line;
    // Lines without the leading "V " are skipped, so compiler warnings, which the commands merge
    // into the output, do no harm. The number is read from the third character on.
    while (std::getline(lines, line)) {
        if (line.rfind("V ", 0) == 0)
            got.push_back(std::strtod(line.c_str() + 2, nullptr));
    }
    std::vector<std::pair<std::string, double>> want;
    std::vector<double> tolerance;
    // The rows left out here must be the ones the Maxima program leaves out, and the order must be
    // the order of printing, because values are matched by position alone.
    for (const Row& r : table.rows) {
        if (algebraOnly && !r.maximaRuns)
            continue;
        want.emplace_back(r.text, r.scalar.GetValue().value);
        tolerance.push_back(r.tolerance);
    }
    want.emplace_back("vector x", table.vector.GetX().GetValue().value);
    want.emplace_back("vector y", table.vector.GetY().GetValue().value);
    tolerance.insert(tolerance.end(), {1e-9, 1e-9});
    // Ends the check before the loop indexes both lists. A program that does not compile prints no
    // values, so it fails here, and the message shows the compiler's output.
    ASSERT_EQ(got.size(), want.size()) << output;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i].second, tolerance[i] * std::max(1.0, std::fabs(want[i].second)))
            << want[i].first << "\n" << output;
}

// The argument list of a call, with the values in place of the names.
std::string ValueArguments(const std::vector<std::string>& parameters)
{
    std::string s;
    for (const std::string& p : parameters) {
        std::ostringstream v;
        // Seventeen significant digits are enough to give back the same double when the text is
        // read again. So 0.7 is written as 0.69999999999999996 and -1.3 stays -1.3; with the
        // default of six digits, values with more digits would be rounded.
        v.precision(17);
        // A bound variable (a sum's index) may come out as a parameter too;
        // its value does not matter.
        const auto known = kValues.find(p);
        v << (known != kValues.end() ? known->second : 0.0);
        s += (s.empty() ? "" : ", ") + v.str();
    }
    return s;
}

// Kept apart because the generated functions go to the top of the program or into its class, while
// the calls go into the body that runs.
struct Program {
    std::string functions;
    std::string calls;
};

// Every row through a fresh generator of the language; print(call) gives
// the statement that prints one value.
template <class Generator>
Program WriteRows(const Table& t, const std::function<std::string(const std::string&)>& print,
                  const std::function<void(Generator&)>& setUp = nullptr)
{
    Program p;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        // A new generator for each row, so prototypes and helpers collected for one function are
        // not written again with the next.
        Generator g;
        if (setUp)
            setUp(g);
        const std::string name = "f" + std::to_string(i);
        const Written w = WriteScalar(g, name, t.rows[i].scalar, static_cast<int>(i));
        p.functions += w.text + "\n";
        p.calls += print(name + "(" + ValueArguments(w.parameters) + ")");
    }
    return p;
}

// The vector procedure's text and the values of its input parameters in the
// order its head lists them (the names of kValues up to the first ")").
struct VectorProcedure {
    std::string text;
    std::string arguments;
};

VectorProcedure WriteVector(CodeGenerator& g, const Table& t)
{
    VectorProcedure v{Utf8(g.VectorText(u"P", t.vector)), ""};
    // Cuts out the text between "P(" and the first ")" after it. From the Lua head "function P(a,
    // b )" this leaves "a, b ", which becomes the two values of a and b.
    const size_t open = v.text.find("P(");
    const std::string head = v.text.substr(open + 2, v.text.find(')', open) - open - 2);
    std::vector<std::string> names;
    std::string word;
    // The added space ends the last word, which would otherwise stay in word and be lost when the
    // head stops right after a name.
    for (char c : head + " ") {
        // The underscore has to count as part of a word. Split at it, a name such as P_x would
        // leave a lone x, which is in kValues, and the call would get an argument too many.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else {
            // Type names and the names of output parameters are not in kValues and drop out here;
            // the tests add the output arguments themselves.
            if (kValues.count(word) != 0)
                names.push_back(word);
            word.clear();
        }
    }
    v.arguments = ValueArguments(names);
    return v;
}

TEST(CodeGeneratorRunTest, CTextComputesTheValues)
{
    if (!HasTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    Table t;
    Program p = WriteRows<CCodeGenerator>(t, [](const std::string& c) { return "  printf(\"V %.17g\\n\", " + c + ");\n"; });
    CCodeGenerator g;
    const VectorProcedure vp = WriteVector(g, t);
    const std::string dir = TempDir();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the compiler reads it. The C procedure returns the components through pointers, hence
    // &px and &py.
    std::ofstream(dir + "/p.c") << "#include <math.h>\n#include <stdio.h>\n"
                                << p.functions << vp.text
                                << "int main(void) {\n" << p.calls << "  double px, py;\n  P(" << vp.arguments
                                << ", &px, &py);\n  printf(\"V %.17g\\nV %.17g\\n\", px, py);\n  return 0;\n}\n";
    // The "&&" runs the program only after a successful compilation. The library option -lm
    // follows the source file because the linker resolves names from left to right.
    ExpectNumbers(RunCommand("gcc -Wall -o " + dir + "/p " + dir + "/p.c -lm 2>&1 && " + dir + "/p"), t);
}

TEST(CodeGeneratorRunTest, CppTextComputesTheValues)
{
    if (!HasTool("g++"))
        GTEST_SKIP() << "g++ is not installed";
    Table t;
    Program p = WriteRows<CppCodeGenerator>(t, [](const std::string& c) { return "  std::printf(\"V %.17g\\n\", " + c + ");\n"; });
    CppCodeGenerator g;
    const VectorProcedure vp = WriteVector(g, t);
    const std::string dir = TempDir();
    // The C++ procedure takes its outputs by reference, so px and py are passed without "&".
    // Including math.h next to cmath makes the mathematical functions available without std:: as
    // well.
    std::ofstream(dir + "/p.cpp") << "#include <cmath>\n#include <cstdio>\n#include <math.h>\n"
                                  << p.functions << vp.text
                                  << "int main() {\n" << p.calls << "  double px, py;\n  P(" << vp.arguments
                                  << ", px, py);\n  std::printf(\"V %.17g\\nV %.17g\\n\", px, py);\n}\n";
    ExpectNumbers(RunCommand("g++ -Wall -o " + dir + "/p " + dir + "/p.cpp 2>&1 && " + dir + "/p"), t);
}

TEST(CodeGeneratorRunTest, CSharpTextComputesTheValues)
{
    if (!HasTool("mcs") || !HasTool("mono"))
        GTEST_SKIP() << "mono's C# compiler (mcs) or the mono runtime is not installed";
    Table t;
    // The "R" format writes a double so that it reads back unchanged, and the invariant culture
    // keeps the decimal point. Under a locale with a decimal comma, strtod would stop at the comma
    // and lose the fraction.
    Program p = WriteRows<CSharpCodeGenerator>(
        t, [](const std::string& c) { return "    Console.WriteLine(\"V \" + (" + c + ").ToString(\"R\", CultureInfo.InvariantCulture));\n"; });
    CSharpCodeGenerator g;
    const VectorProcedure vp = WriteVector(g, t);
    const std::string dir = TempDir();
    // The calls stand in an instance method and run on a new Program, so the generated functions
    // may be instance methods of the class too. The components come back through out arguments.
    std::ofstream(dir + "/p.cs") << "using System;\nusing System.Globalization;\nclass Program {\n"
                                 << p.functions << vp.text
                                 << "void Run() {\n" << p.calls << "    double px, py;\n    P(" << vp.arguments
                                 << ", out px, out py);\n"
                                 << "    Console.WriteLine(\"V \" + px.ToString(\"R\", CultureInfo.InvariantCulture));\n"
                                 << "    Console.WriteLine(\"V \" + py.ToString(\"R\", CultureInfo.InvariantCulture));\n"
                                 << "}\nstatic void Main() { new Program().Run(); }\n}\n";
    ExpectNumbers(RunCommand("mcs -nologo -out:" + dir + "/p.exe " + dir + "/p.cs 2>&1 && mono " + dir + "/p.exe 2>&1"), t);
}

TEST(CodeGeneratorRunTest, JavaTextComputesTheValues)
{
    if (!HasTool("javac") || !HasTool("java"))
        GTEST_SKIP() << "a JDK (javac and java) is not installed";
    Table t;
    Program p = WriteRows<JavaCodeGenerator>(t, [](const std::string& c) { return "    System.out.println(\"V \" + (" + c + "));\n"; });
    JavaCodeGenerator g;
    const VectorProcedure vp = WriteVector(g, t);
    const std::string dir = TempDir();
    // Java wants a public class in a file of the same name, so "Program" has to agree in the file
    // name, the class and the command. The procedure fills a caller's array, which must already
    // have two elements.
    std::ofstream(dir + "/Program.java") << "public class Program {\n"
                                         << p.functions << vp.text
                                         << "void run() {\n" << p.calls << "    double[] v = new double[2];\n    P("
                                         << vp.arguments << ", v);\n"
                                         << "    System.out.println(\"V \" + v[0]);\n    System.out.println(\"V \" + v[1]);\n"
                                         << "}\npublic static void main(String[] args) { new Program().run(); }\n}\n";
    ExpectNumbers(RunCommand("javac -d " + dir + " " + dir + "/Program.java 2>&1 && java -cp " + dir + " Program 2>&1"), t);
}

TEST(CodeGeneratorRunTest, JavaScriptTextComputesTheValues)
{
    if (!HasTool("node"))
        GTEST_SKIP() << "Node.js is not installed";
    Table t;
    Program p = WriteRows<JavaScriptCodeGenerator>(t, [](const std::string& c) { return "console.log('V ' + (" + c + ").toPrecision(17));\n"; });
    JavaScriptCodeGenerator g;
    const VectorProcedure vp = WriteVector(g, t);
    const std::string dir = TempDir();
    // Strict mode turns an assignment to an undeclared variable into an error, so a generated
    // function that forgets to declare a local fails here and does not quietly create a global.
    // The array v may start empty, since assigning to an index extends it.
    std::ofstream(dir + "/p.js") << "'use strict';\n" << p.functions << vp.text << p.calls
                                 << "const v = [];\nP(" << vp.arguments
                                 << ", v);\nconsole.log('V ' + v[0]);\nconsole.log('V ' + v[1]);\n";
    ExpectNumbers(RunCommand("node " + dir + "/p.js 2>&1"), t);
}

TEST(CodeGeneratorRunTest, LuaTextComputesTheValues)
{
    if (!HasTool("lua5.1"))
        GTEST_SKIP() << "Lua 5.1 is not installed";
    Table t;
    Program p = WriteRows<LuaCodeGenerator>(t, [](const std::string& c) { return "print(string.format('V %.17g', " + c + "))\n"; });
    LuaCodeGenerator g;
    const VectorProcedure vp = WriteVector(g, t);
    const std::string dir = TempDir();
    // The Lua procedure has no output parameters: it returns both components, and the multiple
    // assignment picks them up.
    std::ofstream(dir + "/p.lua") << p.functions << vp.text << p.calls
                                  << "local px, py = P(" << vp.arguments
                                  << ")\nprint(string.format('V %.17g', px))\nprint(string.format('V %.17g', py))\n";
    ExpectNumbers(RunCommand("lua5.1 " + dir + "/p.lua 2>&1"), t);
}

TEST(CodeGeneratorRunTest, MaximaTextComputesTheValues)
{
    if (!HasTool("maxima"))
        GTEST_SKIP() << "Maxima is not installed";
    Table t;
    std::string functions;
    std::string calls;
    // Skipped rows keep their number, so the function names can have gaps; the call is built from
    // the same name in the same turn of the loop.
    for (size_t i = 0; i < t.rows.size(); ++i) {
        if (!t.rows[i].maximaRuns)
            continue;
        MaximaCodeGenerator g;
        const std::string name = "f" + std::to_string(i);
        CodeBuffer buffer;
        SymScalarList parameters;
        g.WriteScalarProcedureCollecting(Wide(name), t.rows[i].scalar, parameters, buffer);
        std::vector<std::string> names;
        for (const SymScalar* p : parameters)
            names.push_back(Utf8(p->ToLinearText()));
        functions += Utf8(buffer.text) + "$\n";
        // float turns an exact result, such as a multiple of pi, into a decimal number. print puts
        // a space between its arguments, which gives the "V " that ExpectNumbers looks for, and
        // "$" ends a statement without showing its result.
        calls += "print(\"V\", float(" + name + "(" + ValueArguments(names) + ")))$\n";
    }
    MaximaCodeGenerator g;
    CodeBuffer buffer;
    g.WriteVectorProcedure(u"P", t.vector, buffer);
    const std::string vector = Utf8(buffer.text);
    // Parameters come in canonical order.
    ASSERT_EQ(vector.substr(0, vector.find(')') + 1), "P(\na, b )") << vector;
    // Written by hand in the order a, b, which is why the head of the procedure is asserted first:
    // with the order reversed the values would go to the wrong parameters.
    const std::string arguments = "0.7, -1.3";
    const std::string dir = TempDir();
    // With display2d off, results come out as plain text on a line and not as two-dimensional
    // formulas. Maxima lists count from 1, so the components are v[1] and v[2].
    std::ofstream(dir + "/p.mac") << "display2d: false$\n" << functions << vector << "$\n" << calls
                                  << "v: P(" << arguments << ")$\nprint(\"V\", float(v[1]))$\nprint(\"V\", float(v[2]))$\n";
    // The last argument leaves the rows out of the expected values that the loop above left out of
    // the program.
    ExpectNumbers(RunCommand("maxima --very-quiet --batch-string='batchload(\"" + dir + "/p.mac\")$' 2>&1"), t, true);
}

// The applet procedures assign the applet's own variables: run with the
// variables as globals, they must leave the results' values in them.
struct AppletRun {
    Table t;
    SymScalarList results;
    std::vector<double> want;
    AppletRun()
    {
        // Both results use t1, so the procedure has to compute it before the first of them.
        const SymScalar t1(new RVIntermediateVariable(u"t1", SymMultiply(t.a, t.b)));
        const SymScalar values[] = {SymAdd(SymPower(t1, SymScalar::ConstructInt(3)), SymATan2(t.b, t.a)),
                                    SymMultiply(SymCos(t1, false), t.a)};
        const char16_t* names[] = {u"r", u"s"};
        for (int i = 0; i < 2; ++i) {
            // The name comes from the wrapping intermediate variable and the reference number from
            // the bare expression, so names and wanted values stay in step by index.
            results.AppendCopy(SymScalar(new RVIntermediateVariable(names[i], values[i])));
            want.push_back(values[i].GetValue().value);
        }
    }
    void Expect(const std::string& output) const
    {
        std::vector<double> got;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("V ", 0) == 0)
                got.push_back(std::strtod(line.c_str() + 2, nullptr));
        // Without two printed values the comparison stops here and shows the tool's output, for
        // example an error message from the script.
        ASSERT_EQ(got.size(), want.size()) << output;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << output;
    }
};

TEST(CodeGeneratorRunTest, JavaScriptAppletProcedureAssignsTheResults)
{
    if (!HasTool("node"))
        GTEST_SKIP() << "Node.js is not installed";
    AppletRun run;
    JavaScriptAppletCodeGenerator g;
    CodeBuffer buffer;
    g.WriteListProcedure(u"recalcGeometry", run.results, buffer);
    const std::string dir = TempDir();
    // The numbers for a and b repeat those in kValues and must change with them. r and s start at
    // 0, which neither result equals, so a procedure that assigned to locals would be caught.
    // safePow is defined here because the applet generator raises powers through that name.
    std::ofstream(dir + "/applet.js") << "var a = 0.7, b = -1.3, r = 0, s = 0;\n"
                                      << "function safePow(x, y) { return Math.pow(x, y); }\n"
                                      << Utf8(buffer.text)
                                      << "recalcGeometry();\nconsole.log('V ' + r);\nconsole.log('V ' + s);\n";
    run.Expect(RunCommand("node " + dir + "/applet.js 2>&1"));
}

TEST(CodeGeneratorRunTest, LuaAppletProcedureAssignsTheResults)
{
    if (!HasTool("lua5.1"))
        GTEST_SKIP() << "Lua 5.1 is not installed";
    AppletRun run;
    LuaAppletCodeGenerator g;
    CodeBuffer buffer;
    g.WriteListProcedure(u"recalcGeometry", run.results, buffer);
    const std::string dir = TempDir();
    // Names assigned outside a function without "local" are globals in Lua, so the procedure sees
    // a and b and leaves its results in r and s. The two zeros would remain if it kept the results
    // to itself.
    std::ofstream(dir + "/applet.lua") << "a, b, r, s = 0.7, -1.3, 0, 0\n" << Utf8(buffer.text)
                                       << "recalcGeometry()\nprint(string.format('V %.17g', r))\n"
                                       << "print(string.format('V %.17g', s))\n";
    run.Expect(RunCommand("lua5.1 " + dir + "/applet.lua 2>&1"));
}

}  // namespace
