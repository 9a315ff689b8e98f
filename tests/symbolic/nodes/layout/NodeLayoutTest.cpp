// Layouts of the node classes and of whole expressions.
#include <gtest/gtest.h>

#include <vector>

#include "symbolic/core/WideString.h"
#include "ExpressionTable.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using namespace layout_table;

// Expected strings below contain characters such as the middle dot in narrow literals, so the
// layout text has to be UTF-8 to match them.
std::string Narrow(const std::u16string& text) { return wide_string_detail::ToUtf8(text); }

// Default options: no definitions below the expression and no degree form.
MUIObjectHandle LayoutOf(const SymScalar& e) { return e.CreateLayout(LayoutOptions{}); }
// Linear text is the one-line form of a layout, which lets the tests compare nested boxes as plain
// strings.
std::string LinearOf(const SymScalar& e) { return Narrow(LayoutOf(e)->ToLinearText()); }

TEST(NodeLayoutTest, NodesLayOutAsTheirRulesSay) {
    const SymScalar x = Var(u"x");
    const SymScalar y = Var(u"y");
    // The kind is checked beside the text because the text alone does not show which box was
    // built.
    struct Case {
        const char* name;
        SymScalar expression;
        const char* linear;
        std::int32_t kind;
    };
    // Parts that are flat text merge into one String, while a part with a box of its own leads to
    // a Row: x=1 is a String, but f(x)=x^(2) is a Row. Fractions, exponents and compound bases are
    // bracketed in linear text, so that (-2)^(x) cannot be taken for -(2^x). Some nodes show
    // something other than their operands in order: the indefinite integral is written with the
    // bounds 0 and x, and an assumption of kind 4 gives no text at all.
    const Case cases[] = {
        {"sum, number first", Parse(u"2*x+1"), "1+2\u00B7x", MUIKind::String},
        {"negative term", Parse(u"x-y"), "x-y", MUIKind::String},
        {"negated sum term", Parse(u"x-(y+z)*2"), "x-2\u00B7(y+z)", MUIKind::String},
        {"product in canonical order", Parse(u"y*2*x"), "2\u00B7x\u00B7y", MUIKind::String},
        {"negative product of a sum", SymMultiply(Parse(u"a+b"), Int(-1)), "-(a+b)", MUIKind::String},
        {"quotient", Parse(u"x*y^(-1)"), "(x)/(y)", MUIKind::Divide},
        {"reciprocal", Parse(u"x^(-1)"), "(1)/(x)", MUIKind::Divide},
        {"reciprocal square", Parse(u"x^(-2)"), "(1)/(x^(2))", MUIKind::Divide},
        {"square root", Parse(u"x^(1/2)"), "sqrt(x)", MUIKind::Sqrt},
        {"power of a sum", Parse(u"(x+1)^2"), "(1+x)^(2)", MUIKind::Superscript},
        {"power of a power base", Node<PowerRValue>(Parse(u"x^2"), y), "(x^(2))^(y)", MUIKind::Superscript},
        {"power of a negative number", Node<PowerRValue>(Int(-2), x), "(-2)^(x)", MUIKind::Superscript},
        {"power of a fraction", Node<PowerRValue>(Parse(u"2/3"), x), "((2)/(3))^(x)", MUIKind::Superscript},
        {"rational", Parse(u"3/4"), "(3)/(4)", MUIKind::Divide},
        {"real", SymScalar::ConstructReal(SCReal(-2.5)), "-2.5", MUIKind::String},
        {"negative integer", Int(-7), "-7", MUIKind::String},
        {"infinity", SymScalar(new RVInfiniteNumber()), "\u221E", MUIKind::String},
        {"pi", Parse(u"pi"), "\u03C0", MUIKind::String},
        {"function", Parse(u"sin(x)", false), "sin(x)", MUIKind::String},
        {"function of a fraction", Node<CosRValue>(Parse(u"1/x")), "cos((1)/(x))", MUIKind::Row},
        {"absolute value", Parse(u"abs(x)", false), "abs(x)", MUIKind::Abs},
        {"two-argument arctangent", Node<ATan2RValue>(y, x), "arctan(y,x)", MUIKind::String},
        {"equation", Node<EqualRValue>(x, Int(1)), "x=1", MUIKind::String},
        {"inequality", Node<InequalityRValue>(x, y, 1), "x\u2264y", MUIKind::String},
        {"and", Node<LogicalAndRValue>(x, y), "x and y", MUIKind::String},
        {"or", Node<LogicalOrRValue>(x, y), "x or y", MUIKind::String},
        {"not", Node<LogicalNotRValue>(x), " not x", MUIKind::String},
        {"assumption", Node<RVAssumption>(Parse(u"x-y"), 0), " | x>y", MUIKind::String},
        {"assumption below zero", Node<RVAssumption>(x, 1), " | x<0", MUIKind::String},
        {"assumption of another kind", Node<RVAssumption>(x, 4), "", MUIKind::String},
        {"function definition", Parse(u"f(x)=x^2", false), "f(x)=x^(2)", MUIKind::Row},
        {"piecewise", Parse(u"piecewise({1,x>0},{0,otherwise})", false), "piecewise({1,x>0},{0,otherwise})",
         MUIKind::Piecewise},
        {"empty piecewise", Node<PiecewiseRValue>(PiecewiseRValue::OperandList{}), "", MUIKind::String},
        {"definite integral", Node<IntegralRValue>(Parse(u"x^2"), x, Int(0), Int(1)), "integrate(x^(2),x,0,1)",
         MUIKind::Row},
        {"indefinite integral", Node<IndefiniteIntegralRValue>(Parse(u"sin(x)", false), x),
         "integrate(sin(x),x,0,x)", MUIKind::Row},
        {"unevaluated sum", Node<UnevaluatedSumRValue>(Parse(u"k^2"), Var(u"k"), Int(1), Var(u"n")),
         "sum((k^(2)),k=1,n)", MUIKind::Summation},
        {"solve", Node<SolveRValue>(Node<EqualRValue>(Parse(u"x^2"), Int(2)), x, SCReal(1.0)),
         "solve(x^(2)=2,x)", MUIKind::Row},
        {"implicitize", Node<ImplicitizeRValue>(x, y, Var(u"t")), "implicitize(x,y,t)", MUIKind::String},
        {"either-or shows the smaller form", Node<EitherOrRValue>(Parse(u"x+y"), x), "x", MUIKind::String},
        {"if-zero shows its otherwise value", Node<IfZeroRValue>(x, y, Parse(u"x+y")), "x+y", MUIKind::String},
        {"intermediate variable", SymScalar(new RVIntermediateVariable(u"h", Parse(u"x+1"))), "h",
         MUIKind::String},
        {"subscripted name", Named(SCName::ConstructSubscript(u"P", u"1")), "P[1]", MUIKind::Subscript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MUIObjectHandle layout = LayoutOf(c.expression);
        EXPECT_EQ(Narrow(layout->ToLinearText()), c.linear);
        // sin(x) and cos((1)/(x)) are both function calls, yet the first must be a String and the
        // second a Row.
        EXPECT_EQ(layout->GetKind(), c.kind);
    }
}

TEST(NodeLayoutTest, ExpressionWithAssumptionsIsAGridOfOneColumn) {
    SymScalarList assumptions;
    assumptions.Append(new SymScalar(Node<RVAssumption>(Var(u"x"), 0)));
    assumptions.Append(new SymScalar(Node<RVAssumption>(Var(u"y"), 1)));
    const MUIObjectHandle layout = LayoutOf(Node<RVExpressionWithAssumptions>(Parse(u"x+y"), assumptions));
    // Must stop the test if the kind is wrong, because the cast below is unchecked.
    ASSERT_EQ(layout->GetKind(), MUIKind::Array);
    const auto& grid = static_cast<const MUIArray&>(*layout);
    // One row for the expression and one for each of the two assumptions.
    EXPECT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(grid.GetColumns(), 1);
    // Row 0 is the expression, so row 2 holds the second assumption, with its bar in front.
    EXPECT_EQ(Narrow(grid.GetCell(2, 0)->ToLinearText()), " | y<0");
    // With no assumptions there is no grid, and the expression is laid out alone.
    EXPECT_EQ(LinearOf(Node<RVExpressionWithAssumptions>(Var(u"x"), SymScalarList())), "x");
}

TEST(NodeLayoutTest, DefinitionsLayOutOneLinePerIntermediateVariable) {
    SymScalarList list;
    // An empty list still returns a layout that can be asked about, and that layout is empty.
    EXPECT_TRUE(list.CreateDefinitionsLayout(LayoutOptions{})->IsEmpty());
    // The inner SymScalar wraps the new node, and the outer one is the heap copy whose pointer
    // Append takes.
    list.Append(new SymScalar(SymScalar(new RVIntermediateVariable(u"h", Parse(u"x+1")))));
    list.Append(new SymScalar(SymScalar(new RVIntermediateVariable(u"k", Parse(u"2*y")))));
    const MUIObjectHandle layout = list.CreateDefinitionsLayout(LayoutOptions{});
    ASSERT_EQ(layout->GetKind(), MUIKind::Array);
    const auto& grid = static_cast<const MUIArray&>(*layout);
    EXPECT_EQ(grid.GetRows(), 2);
    // The definition follows canonical order, so x+1 reads 1+x after the equals sign.
    EXPECT_EQ(Narrow(grid.GetCell(0, 0)->ToLinearText()), "h=1+x");
    EXPECT_EQ(Narrow(grid.GetCell(1, 0)->ToLinearText()), "k=2\u00B7y");
}

// The name is converted before the call because Node deduces its parameter types from what it is
// given.
SymScalar Intermediate(const char16_t* name, const SymScalar& definition) {
    return Node<RVIntermediateVariable>(std::u16string(name), definition);
}

// The lines of the definitions below an expression laid out with them.
std::vector<std::string> DefinitionLines(const MUIObjectHandle& layout) {
    // Any layout of another shape gives an empty list. A test that expects lines then fails with a
    // readable difference, and no cast is made on the wrong kind of box.
    std::vector<std::string> lines;
    if (layout->GetKind() != MUIKind::Array) {
        return lines;
    }
    const auto& grid = static_cast<const MUIArray&>(*layout);
    // The expected grid has one column and two rows, the expression on top and the grid of
    // definitions beneath it. The kind of the lower cell is checked before it is cast.
    if (grid.GetRows() != 2 || grid.GetColumns() != 1 || grid.GetCell(1, 0)->GetKind() != MUIKind::Array) {
        return lines;
    }
    const auto& definitions = static_cast<const MUIArray&>(*grid.GetCell(1, 0));
    // Each row of the inner grid is one definition, and the order of the rows is kept because the
    // tests compare it.
    for (std::int32_t row = 0; row < definitions.GetRows(); ++row) {
        lines.push_back(Narrow(definitions.GetCell(row, 0)->ToLinearText()));
    }
    return lines;
}

// Shared intermediate variables are listed once each, every one after the
// ones its definition uses, whatever order the expression meets them in.
TEST(NodeLayoutTest, WithDefinitionsTheExpressionStandsAboveItsIntermediateVariables) {
    LayoutOptions withDefinitions;
    withDefinitions.withDefinitions = true;
    // The three depend on each other in a chain: b uses a, and c uses both a and b. The one order
    // that puts each after what it needs is a, b, c.
    const SymScalar a = Intermediate(u"a", Parse(u"x+1"));
    const SymScalar b = Intermediate(u"b", SymAdd(SymPower(a, Int(2)), Var(u"y")));
    const SymScalar c = Intermediate(u"c", SymMultiply(a, b));
    // The order of the product in c's line is the canonical order's.
    const std::vector<std::string> expected = {"a=1+x", "b=a^(2)+y", "c=" + LinearOf(SymMultiply(a, b))};
    // The first expression names all three variables, with c written first. The second names c
    // alone, so a and b are found through definitions. The third names a beside c, so a is met
    // twice but must be listed once.
    for (const SymScalar& e : {SymAdd(c, SymAdd(b, SymMultiply(a, Var(u"z")))), SymAdd(c, Var(u"z")),
                               SymMultiply(SymAdd(a, Var(u"z")), c)}) {
        const MUIObjectHandle layout = e.CreateLayout(withDefinitions);
        EXPECT_EQ(DefinitionLines(layout), expected) << Narrow(e.ToLinearText());
        // Needed before the cast on the next line, as the check above it lets the test go on after
        // a failure.
        ASSERT_EQ(layout->GetKind(), MUIKind::Array);
        // The upper cell must read just like the expression laid out without the flag.
        EXPECT_EQ(Narrow(static_cast<const MUIArray&>(*layout).GetCell(0, 0)->ToLinearText()), LinearOf(e));
    }
    // Without intermediate variables, or without the flag, no grid.
    EXPECT_EQ(Parse(u"x+1").CreateLayout(withDefinitions)->GetKind(), MUIKind::String);
    // Without the flag c stands for its definition by name and nothing is added below.
    EXPECT_EQ(LinearOf(SymAdd(c, Var(u"z"))), "c+z");
}

TEST(NodeLayoutTest, BothFlagsShowDegreeArgumentsAboveTheDefinitions) {
    LayoutOptions both;
    both.withDefinitions = true;
    both.degreeForm = true;
    // h appears outside the sine, so its definition must be listed whether or not the degree form
    // rewrites the other term.
    const SymScalar h = Intermediate(u"h", Parse(u"x+1"));
    const SymScalar e = SymAdd(Parse(u"sin(x*pi/180)"), h);
    const MUIObjectHandle layout = e.CreateLayout(both);
    EXPECT_EQ(DefinitionLines(layout), std::vector<std::string>{"h=1+x"});
    ASSERT_EQ(layout->GetKind(), MUIKind::Array);
    const std::string top = Narrow(static_cast<const MUIArray&>(*layout).GetCell(0, 0)->ToLinearText());
    // In degree form the factor pi/180 is taken up by the function, so no pi may be left in the
    // upper cell.
    EXPECT_EQ(top.find("\u03C0"), std::string::npos) << top;
    // Keeps the check above from passing on an empty text or one that lost the function.
    EXPECT_NE(top.find("sin"), std::string::npos) << top;
}

// The editor turns a layout back into an expression through its linear
// text: every layout must read back as the same expression.
TEST(NodeLayoutTest, LinearTextOfALayoutReadsBackAsTheSameExpression) {
    const char16_t* texts[] = {
        u"2*x+1",          u"x-2*y-(a+b)*c", u"x/(y+1)",        u"(x+1)^2",        u"x^(1/2)",
        u"x^(-1)",         u"3/4*x",         u"sin(x)*cos(y)",  u"abs(x-1)",       u"(x+y)/(x-y)^3",
        u"x^(-1/2)+y^3",   u"-(a+b)",        u"2^x*3^(-x)",     u"exp(-x^2)/2",    u"arctan(x)-x*y*z",
    };
    for (const char16_t* text : texts) {
        const SymScalar original = Parse(text);
        // The layout's text is parsed again and both expressions are compared through their own
        // linear text, so a lost bracket shows up as a different expression. For x-2*y-(a+b)*c,
        // losing the pair around a+b would change the value.
        const std::u16string laidOut = original.LayoutText(LayoutOptions{});
        const SymScalar back = Parse(laidOut);
        EXPECT_EQ(Narrow(back.ToLinearText()), Narrow(original.ToLinearText())) << Narrow(laidOut);
    }
    // A negative number as a base reads back as that base.
    const SymScalar power = Node<PowerRValue>(Int(-2), Var(u"x"));
    // The node was built without simplification while Parse simplifies, so the original is
    // simplified before the two are compared.
    EXPECT_EQ(Narrow(Parse(power.LayoutText(LayoutOptions{})).ToLinearText()),
              Narrow(power.Simplify().ToLinearText()));
}

TEST(NodeLayoutTest, DegreeFormRewritesTrigonometryForDegreeArguments) {
    const SymScalar radians = Parse(u"sin(x*pi/180)");
    LayoutOptions degrees;
    degrees.degreeForm = true;
    const std::string plain = LinearOf(radians);
    const std::string rewritten = Narrow(radians.CreateLayout(degrees)->ToLinearText());
    // A control: pi must be visible without the flag, otherwise its absence below would prove
    // nothing.
    EXPECT_NE(plain.find("\u03C0"), std::string::npos);
    EXPECT_EQ(rewritten.find("\u03C0"), std::string::npos) << rewritten;
}

TEST(NodeLayoutTest, EveryTableEntryHasALayout) {
    for (const Entry& e : AllNodeKinds()) {
        SCOPED_TRACE(e.name);
        const MUIObjectHandle layout = LayoutOf(e.expression);
        // Markup is required even where the linear text can be empty, so each entry must give
        // something to display.
        EXPECT_FALSE(layout->ToPresentationMathML().empty());
    }
}

}  // namespace
