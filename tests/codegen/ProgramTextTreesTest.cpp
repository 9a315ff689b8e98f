// Random expression trees over every node kind that has program text, each
// kind at every operand position of sums, products, quotients, powers and
// function arguments, written for each language and run by that language's
// own tool at several points: every value must be the engine's. The trees
// are built node by node (no simplification), so each kind stays where it
// was put. The seed is printed; PL_TREE_SEED=n runs another one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../ExternalTools.h"
#include "codegen/AlgebraCodeGenerators.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/DivideRValue.h"
#include "symbolic/nodes/UMinusRValue.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

constexpr int kTrees = 160;
constexpr int kPoints = 5;
// The variables' values come from this grid, so that zero tests, equalities
// and the boundaries of inequalities are met exactly.
constexpr double kGrid[] = {-2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5, 2.0};

unsigned Seed()
{
    const char* s = std::getenv("PL_TREE_SEED");
    return s != nullptr ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 20270101u;
}

// Builds one tree from its own random stream; the same stream with other
// variable values builds the same tree.
class TreeBuilder {
public:
    TreeBuilder(unsigned seed, double a, double b)
        : rng_(seed), a_(SymScalar::ConstructVariableText(u"a", SCReal(a))),
          b_(SymScalar::ConstructVariableText(u"b", SCReal(b)))
    {
    }

    // False when some node's value is infinite or no number: the languages
    // go on differently from there (signed zeros, 1 to an infinite power),
    // so such a tree is not compared at that point. The same for an
    // arctangent on its branch cut, where a signed zero decides.
    bool Plain() const { return plain_; }

    SymScalar Tree(int depth) { return Checked(TreeNode(depth)); }

private:
    SymScalar Checked(SymScalar s)
    {
        const SCReal v = s.GetValue();
        if (v.kind != SCReal::Finite || !std::isfinite(v.value) || std::fabs(v.value) > 1e8)
            plain_ = false;
        return s;
    }

    // 0 to the power 0 is 1 in the engine and the languages; Maxima refuses it.
    SymScalar Power(const SymScalar& base, const SymScalar& exponent)
    {
        if (base.GetValue().value == 0.0 && exponent.GetValue().value <= 0.0)
            plain_ = false;
        // A negative base needs an exact integer exponent; one computed in
        // doubles (a power of 1/3) may miss it by an ulp.
        if (base.GetValue().value < 0.0 && exponent.GetTypeId() != NodeType::Integer)
            plain_ = false;
        return SymScalar(new PowerRValue(base, exponent));
    }

    SymScalar ATan2(const SymScalar& y, const SymScalar& x)
    {
        // On the cut a signed zero decides; at (0, 0) each has its own convention.
        if (y.GetValue().value == 0.0 && x.GetValue().value <= 0.0)
            plain_ = false;
        return SymATan2(y, x);
    }

    SymScalar TreeNode(int depth)
    {
        if (depth <= 0)
            return Leaf();
        const SymScalar k = Kind(depth - 1);
        // The kind at one operand position of a context.
        switch (Pick(9)) {
        case 0:
            return k;
        case 1:
            return Sum({Tree(depth - 1), k});
        case 2:
            return Sum({k, Tree(depth - 1)});
        case 3:
            return Product({Tree(depth - 1), k});
        case 4:
            return Product({k, Tree(depth - 1)});
        case 5:
            return SymScalar(new DivideRValue(Pick(2) == 0 ? k : Tree(depth - 1), Pick(2) == 0 ? k : Leaf()));
        case 6:
            return Power(k, SymScalar::ConstructInt(Pick(2) == 0 ? 2 : 3));
        case 7:
            return Power(Leaf(), k);
        default:
            return Pick(2) == 0 ? SymSin(k, false) : ATan2(k, Tree(depth - 1));
        }
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    static SymScalar Sum(NaryRValue::OperandList terms) { return SymScalar(new SumRValue(std::move(terms))); }
    static SymScalar Product(NaryRValue::OperandList factors)
    {
        return SymScalar(new ProductRValue(std::move(factors)));
    }

    SymScalar Number()
    {
        switch (Pick(7)) {
        case 0:
            return SymScalar::ConstructInt(Pick(7) - 3);
        case 1:
            return SymScalar::ConstructInt(-1);
        case 2:
            return SymScalar::ConstructReal(SCReal(Pick(2) == 0 ? 2.5 : -2.5));
        case 3:
            return SymScalar(RVRational::ConstructFromInts(Pick(2) == 0 ? 3 : -3, 2));
        case 4:
            return SymScalar(RVRational::ConstructFromInts(Pick(2) == 0 ? 1 : -1, 3));
        case 5:
            return SymPi();
        default:
            return SymScalar::ConstructReal(SCReal(-0.5));
        }
    }

    SymScalar Leaf()
    {
        switch (Pick(4)) {
        case 0:
            return a_;
        case 1:
            return b_;
        case 2:
            return Sum({Pick(2) == 0 ? a_ : b_, SymScalar::ConstructInt(Pick(5) - 2)});
        default:
            return Number();
        }
    }

    // The operands of tests and comparisons: a variable, a number or a
    // variable plus an integer, so that the grid meets their zeros exactly.
    SymScalar Simple()
    {
        switch (Pick(3)) {
        case 0:
            return Pick(2) == 0 ? a_ : b_;
        case 1:
            return Sum({Pick(2) == 0 ? a_ : b_, SymScalar::ConstructInt(Pick(5) - 2)});
        default:
            return SymScalar::ConstructInt(Pick(5) - 2);
        }
    }

    SymScalar Relation()
    {
        const SymScalar l = Simple();
        const SymScalar r = Simple();
        const int kind = Pick(5);
        if (kind == 4)
            return SymScalar(new EqualRValue(l, r));
        return SymScalar(new InequalityRValue(l, r, kind));
    }

    SymScalar Condition(int depth)
    {
        switch (depth > 0 ? Pick(4) : 0) {
        case 1:
            return SymScalar(new LogicalAndRValue(Relation(), Condition(depth - 1)));
        case 2:
            return SymScalar(new LogicalOrRValue(Condition(depth - 1), Relation()));
        case 3:
            return SymScalar(new LogicalNotRValue(Condition(depth - 1)));
        default:
            return Relation();
        }
    }

    // One node of a kind with program text of its own.
    SymScalar Kind(int depth) { return Checked(KindNode(depth)); }

    SymScalar KindNode(int depth)
    {
        switch (Pick(11)) {
        case 0:
            return SymScalar(new IfZeroRValue(Simple(), Tree(depth), Tree(depth)));
        case 1: {
            // Two forms of one value; the text writes the one with fewer nodes.
            const SymScalar x = Tree(depth);
            const SymScalar longer = Product({x, SymScalar::ConstructInt(1)});
            return Pick(2) == 0 ? SymScalar(new EitherOrRValue(x, longer))
                                : SymScalar(new EitherOrRValue(longer, x));
        }
        case 2:
            return SymSignum(Simple());
        case 3:
            return Relation();
        case 4:
            return Condition(2);
        case 5: {
            NaryRValue::OperandList pieces;
            pieces.push_back(SymScalar(new PieceRValue(Tree(depth), Condition(1))));
            if (Pick(2) == 0)
                pieces.push_back(SymScalar(new PieceRValue(Tree(depth), Relation())));
            pieces.push_back(SymScalar(new OtherwiseRValue(Tree(depth))));
            return SymScalar(new PiecewiseRValue(std::move(pieces)));
        }
        case 6:
            return SymScalar(new UMinusRValue(Tree(depth)));
        case 7:
            // A negative number raised to an integer power.
            return Power(Pick(2) == 0 ? SymScalar::ConstructInt(-2) : SymScalar(RVRational::ConstructFromInts(-3, 2)),
                         SymScalar::ConstructInt(Pick(4) + 1));
        case 8:
            return Power(Tree(depth), SymScalar::ConstructInt(Pick(2) == 0 ? -1 : -2));
        case 9:
            return Number();
        default:
            return Product({Tree(depth), SymScalar::ConstructInt(-1)});
        }
    }

    std::mt19937 rng_;
    SymScalar a_;
    SymScalar b_;
    bool plain_ = true;
};

struct Case {
    unsigned seed;
    SymScalar tree;  // at the first point; the texts are written from it
    std::vector<std::pair<double, double>> points;
    std::vector<double> want;  // NaN where the engine's value is no plain number
};

std::vector<Case> MakeCases()
{
    const unsigned base = Seed();
    std::printf("program text trees: seed %u (PL_TREE_SEED)\n", base);
    std::mt19937 pointRng(base);
    std::uniform_int_distribution<int> grid(0, std::size(kGrid) - 1);
    std::vector<Case> cases;
    for (int i = 0; i < kTrees; ++i) {
        Case c;
        c.seed = base * 7919u + static_cast<unsigned>(i);
        for (int p = 0; p < kPoints; ++p) {
            const double a = kGrid[grid(pointRng)];
            const double b = kGrid[grid(pointRng)];
            TreeBuilder builder(c.seed, a, b);
            const SymScalar tree = builder.Tree(3);
            if (p == 0)
                c.tree = tree;
            const SCReal v = tree.GetValue();
            const bool plain = builder.Plain() && v.kind == SCReal::Finite && std::isfinite(v.value) && std::fabs(v.value) < 1e8;
            c.points.emplace_back(a, b);
            c.want.push_back(plain ? v.value : NAN);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

// Made once; never destroyed, for the nodes' pools go before statics do.
const std::vector<Case>& Cases()
{
    static const auto* cases = new std::vector<Case>(MakeCases());
    return *cases;
}

std::string Number(double v)
{
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// The values printed after "V " in order, compared with the engine's.
void ExpectValues(const std::string& output, const std::function<std::string(std::size_t)>& textOf)
{
    std::vector<double> got;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("V ", 0) == 0)
            got.push_back(std::strtod(line.c_str() + 2, nullptr));
    const auto& cases = Cases();
    ASSERT_EQ(got.size(), cases.size() * kPoints) << output.substr(0, 4000);
    int failures = 0;
    for (std::size_t i = 0; i < cases.size() && failures < 8; ++i) {
        for (int p = 0; p < kPoints; ++p) {
            const double want = cases[i].want[p];
            const double value = got[i * kPoints + p];
            if (std::isnan(want))
                continue;
            if (!(std::fabs(value - want) <= 1e-9 * std::max(1.0, std::fabs(want)))) {
                ADD_FAILURE() << "tree seed " << cases[i].seed << " at a = " << cases[i].points[p].first
                              << ", b = " << cases[i].points[p].second << ": engine " << want << ", program "
                              << value << "\n  own text: " << Utf8(cases[i].tree.ToLinearText(15))
                              << "\n  program text: " << textOf(i);
                ++failures;
                break;
            }
        }
    }
}

// Every tree as a function f<i>(a, b) of the language; call(name, a, b) is
// the statement that prints one value.
struct Program {
    std::string functions;
    std::string calls;
    std::vector<std::string> texts;
};

template <class Generator>
Program WriteTrees(const std::function<std::string(const std::string&)>& print,
                   const std::function<std::string(const std::string&)>& wrap,
                   const std::function<SymScalar(const SymScalar&)>& asValue = [](const SymScalar& t) { return t; })
{
    Program program;
    const auto& cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Generator g;
        const std::string name = "f" + std::to_string(i);
        const std::string body = Utf8(g.ExpressionText(asValue(cases[i].tree)));
        program.functions += Utf8(g.prototypes.text + g.definitions.text) + wrap(name) + body + "; }\n";
        program.texts.push_back(body);
        for (const auto& [a, b] : cases[i].points)
            program.calls += print(name + "(" + Number(a) + ", " + Number(b) + ")");
    }
    return program;
}

std::string TempDir()
{
    char pattern[] = "/tmp/pl_codegen_trees_XXXXXX";
    const char* d = mkdtemp(pattern);
    return d != nullptr ? d : "/tmp";
}

TEST(ProgramTextTreesTest, CComputesTheEngineValues)
{
    if (!HasTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    const Program p = WriteTrees<CCodeGenerator>(
        [](const std::string& c) { return "  printf(\"V %.17g\\n\", " + c + ");\n"; },
        [](const std::string& n) { return "double " + n + "(double a, double b) { (void)a; (void)b; return "; });
    const std::string dir = TempDir();
    std::ofstream(dir + "/t.c") << "#include <math.h>\n#include <stdio.h>\n"
                                << p.functions << "int main(void) {\n" << p.calls << "  return 0;\n}\n";
    ExpectValues(RunCommand("gcc -O0 -o " + dir + "/t " + dir + "/t.c -lm 2>&1 && " + dir + "/t"),
                 [&](std::size_t i) { return p.texts[i]; });
}

TEST(ProgramTextTreesTest, CppComputesTheEngineValues)
{
    if (!HasTool("g++"))
        GTEST_SKIP() << "g++ is not installed";
    const Program p = WriteTrees<CppCodeGenerator>(
        [](const std::string& c) { return "  std::printf(\"V %.17g\\n\", " + c + ");\n"; },
        [](const std::string& n) { return "double " + n + "(double a, double b) { (void)a; (void)b; return "; });
    const std::string dir = TempDir();
    std::ofstream(dir + "/t.cpp") << "#include <cmath>\n#include <cstdio>\n#include <math.h>\n"
                                  << p.functions << "int main() {\n" << p.calls << "}\n";
    ExpectValues(RunCommand("g++ -O0 -o " + dir + "/t " + dir + "/t.cpp 2>&1 && " + dir + "/t"),
                 [&](std::size_t i) { return p.texts[i]; });
}

TEST(ProgramTextTreesTest, CSharpComputesTheEngineValues)
{
    if (!HasTool("mcs") || !HasTool("mono"))
        GTEST_SKIP() << "mono's C# compiler (mcs) or the mono runtime is not installed";
    const Program p = WriteTrees<CSharpCodeGenerator>(
        [](const std::string& c) {
            return "    Console.WriteLine(\"V \" + (" + c + ").ToString(\"R\", CultureInfo.InvariantCulture));\n";
        },
        [](const std::string& n) { return "static double " + n + "(double a, double b) { return "; });
    const std::string dir = TempDir();
    std::ofstream(dir + "/t.cs") << "using System;\nusing System.Globalization;\nclass Program {\n"
                                 << p.functions << "static void Main() {\n" << p.calls << "}\n}\n";
    ExpectValues(RunCommand("mcs -nologo -warn:0 -out:" + dir + "/t.exe " + dir + "/t.cs 2>&1 && mono " + dir +
                            "/t.exe 2>&1"),
                 [&](std::size_t i) { return p.texts[i]; });
}

TEST(ProgramTextTreesTest, JavaComputesTheEngineValues)
{
    if (!HasTool("javac") || !HasTool("java"))
        GTEST_SKIP() << "a JDK (javac and java) is not installed";
    const Program p = WriteTrees<JavaCodeGenerator>(
        [](const std::string& c) { return "    System.out.println(\"V \" + (" + c + "));\n"; },
        [](const std::string& n) { return "static double " + n + "(double a, double b) { return "; });
    const std::string dir = TempDir();
    std::ofstream(dir + "/Trees.java") << "public class Trees {\n"
                                       << p.functions << "public static void main(String[] args) {\n"
                                       << p.calls << "}\n}\n";
    ExpectValues(RunCommand("javac -d " + dir + " " + dir + "/Trees.java 2>&1 && java -cp " + dir + " Trees 2>&1"),
                 [&](std::size_t i) { return p.texts[i]; });
}

// JavaScript and ActionScript share the expression forms; node runs both.
template <class Generator>
void RunInNode()
{
    if (!HasTool("node"))
        GTEST_SKIP() << "Node.js is not installed";
    const Program p = WriteTrees<Generator>(
        [](const std::string& c) { return "console.log('V ' + (" + c + "));\n"; },
        [](const std::string& n) { return "function " + n + "(a, b) { return "; });
    const std::string dir = TempDir();
    std::ofstream(dir + "/t.js") << "'use strict';\n" << p.functions << p.calls;
    ExpectValues(RunCommand("node " + dir + "/t.js 2>&1"), [&](std::size_t i) { return p.texts[i]; });
}

TEST(ProgramTextTreesTest, JavaScriptComputesTheEngineValues) { RunInNode<JavaScriptCodeGenerator>(); }
TEST(ProgramTextTreesTest, ActionScriptExpressionsComputeTheEngineValues) { RunInNode<ActionScriptCodeGenerator>(); }

TEST(ProgramTextTreesTest, LuaComputesTheEngineValues)
{
    if (!HasTool("lua5.1"))
        GTEST_SKIP() << "Lua 5.1 is not installed";
    const Program p = WriteTrees<LuaCodeGenerator>(
        [](const std::string& c) { return "print(string.format('V %.17g', " + c + "))\n"; },
        [](const std::string& n) { return "function " + n + "(a, b) return "; });
    std::string functions = p.functions;
    // Lua closes a function with "end", not "; }".
    for (std::size_t at = 0; (at = functions.find("; }\n", at)) != std::string::npos;)
        functions.replace(at, 4, " end\n");
    const std::string dir = TempDir();
    std::ofstream(dir + "/t.lua") << functions << p.calls;
    ExpectValues(RunCommand("lua5.1 " + dir + "/t.lua 2>&1"), [&](std::size_t i) { return p.texts[i]; });
}

TEST(ProgramTextTreesTest, MaximaComputesTheEngineValues)
{
    if (!HasTool("maxima"))
        GTEST_SKIP() << "Maxima is not installed";
    const Program p = WriteTrees<MaximaCodeGenerator>(
        // Maxima stops at an error (0 to a negative power); errcatch goes on.
        [](const std::string& c) {
            return "r: errcatch(float(" + c + "))$ print(\"V\", if r = [] then nan else first(r))$\n";
        },
        [](const std::string& n) { return n + "(a, b) := ("; },
        // A relation standing alone keeps its own text, as an equation does;
        // as the function's value it is a term of a sum (plus 0), worth 1 or 0.
        [](const SymScalar& t) {
            return t->IsCondition() ? SymScalar(new SumRValue(NaryRValue::OperandList{t, SymScalar::ConstructInt(0)})) : t;
        });
    std::string functions = p.functions;
    for (std::size_t at = 0; (at = functions.find("; }\n", at)) != std::string::npos;)
        functions.replace(at, 4, ")$\n");
    const std::string dir = TempDir();
    std::ofstream(dir + "/t.mac") << "display2d: false$\n" << functions << p.calls;
    std::string out =
        RunCommand("maxima --very-quiet --batch-string='batchload(\"" + dir + "/t.mac\")$' 2>&1");
    ExpectValues(out, [&](std::size_t i) { return p.texts[i]; });
}

}  // namespace
