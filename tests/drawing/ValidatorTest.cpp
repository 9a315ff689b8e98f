// The input validators: each accepting and refusing, their messages, the
// chains' order deciding which message the user sees, and the "Input Error"
// box answered through the toolkit's modal dialog hook.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ImageTestSupport.h"
#include "drawing/validators/Validator.h"
#include "items/vxEquation.h"

namespace {

// Parses the text as a value and hands over its first expression, the form the validators test.
SymExpression Value(const char16_t* text) { return vxValue::ConstructFromText(text, 0).GetExpression(0); }

// Each row pairs a text that passes with one that fails and the exact message for the failure.
// Several rows sit on a limit, such as 100 and 101 for a side count of 3 to 100.
TEST(ValidatorTest, EachValidatorAcceptsAndRefuses)
{
    struct Case {
        const char* name;
        // A factory instead of a validator, so that each row starts with a fresh object and rows
        // can pass their own range to the constructor.
        std::function<std::unique_ptr<Validator>()> make;
        const char16_t* accepted;
        const char16_t* refused;
        const char* message;
    } cases[] = {
        {"scalar", [] { return std::make_unique<IsScalarValidator>(); }, u"a+1", u"(1, 2)",
         "Input must be a scalar."},
        {"vector", [] { return std::make_unique<IsVectorValidator>(); }, u"(1, 2)", u"3",
         "Input must be a vector."},
        {"coordinate", [] { return std::make_unique<IsCoordinateValidator>(); }, u"(a, 2)", u"x",
         "Input must be a coordinate pair."},
        {"number", [] { return std::make_unique<IsANumberValidator>(); }, u"1/3", u"1/0",
         "Input must be a valid number."},
        {"positive", [] { return std::make_unique<IsPositiveValidator>(); }, u"0", u"-3",
         "Input must be a positive value."},
        {"side count, variable", [] { return std::make_unique<IsPositiveIntegerValidator>(3, 100); }, u"n", u"2",
         "Input must be an integer value in the range 3 to 100"},
        {"side count, top", [] { return std::make_unique<IsPositiveIntegerValidator>(3, 100); }, u"100", u"101",
         "Input must be an integer value in the range 3 to 100"},
        {"side count, not whole", [] { return std::make_unique<IsPositiveIntegerValidator>(3, 100); }, u"3",
         u"7/2", "Input must be an integer value in the range 3 to 100"},
        {"scale, small", [] { return std::make_unique<ScaleValidator>(); }, u"0", u"1e-9",
         "Input must be greater than 0.000001 or less than -0.000001"},
        {"scale, large", [] { return std::make_unique<ScaleValidator>(); }, u"-10000000", u"-2e7",
         "Input must be between -1.0e+07 and 1.0e+07."},
        {"positive scale", [] { return std::make_unique<PositiveScaleValidator>(); }, u"a+1", u"0",
         "Input must be between 0.000001 and 1.0e+07."},
        {"positive scale, top", [] { return std::make_unique<PositiveScaleValidator>(); }, u"10000000", u"-5",
         "Input must be between 0.000001 and 1.0e+07."},
        {"not an equation", [] { return std::make_unique<IsNotEquality>(); }, u"x+1", u"x=1",
         "Input cannot be an equation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto validator = c.make();
        // Test stores its verdict, which IsValid then reports, so the order matters: the accepted
        // text goes first and the refused one last, leaving the failure's message to be read.
        EXPECT_TRUE(validator->Test(Value(c.accepted)));
        EXPECT_TRUE(validator->IsValid());
        // Validate reports success as 0, the opposite sense to Test's true.
        EXPECT_EQ(validator->Validate(Value(c.accepted)), 0);
        EXPECT_FALSE(validator->Test(Value(c.refused)));
        EXPECT_FALSE(validator->IsValid());
        EXPECT_EQ(validator->GetMessage(), c.message);
    }
    ScaleValidator edges;
    // The limits belong to the allowed range: 0.000001 and -0.000001 pass, while 1e-9 in the table
    // falls between them and is refused. A variable such as x has no number to compare and passes.
    for (const char16_t* text : {u"0.000001", u"10000000", u"-0.000001", u"x"})
        EXPECT_TRUE(edges.Test(Value(text))) << std::string(text, text + 3).c_str();
}

TEST(ValidatorTest, ConstraintsMayNotUseResultNames)
{
    ImageFigure f;
    // The name is read from the figure's measurement, so the test does not depend on how names are
    // given out.
    const std::u16string name = dynamic_cast<vxItemSymbolicResult&>(*f.measure).GetOutputNameText();
    ASSERT_FALSE(name.empty());
    ConstraintContentsValidator contents(&f.doc);
    // q is no result's name in this figure, so an ordinary variable is allowed.
    EXPECT_TRUE(contents.Test(Value(u"2*q+1")));
    // The name sits inside a sum, which shows that the whole expression is searched and not just
    // compared with the name.
    EXPECT_FALSE(contents.Test(Value((name + u"+1").c_str())));
    EXPECT_EQ(contents.GetMessage(), "Constraints cannot contain measurement or expression names.");
}

TEST(ValidatorTest, EquationsMustSuitTheConstrainedCurve)
{
    ImageFigure f;
    IsLineEQValidator equation;
    // The validator's document and item are plain members to be set before Test. With the document
    // alone there is no curve to judge by, and even a proper line equation is refused.
    equation.document = &f.doc;
    EXPECT_FALSE(equation.Test(Value(u"x+y=1")));
    EXPECT_EQ(equation.GetMessage(), "Invalid Equation.") << "no equation constraint";
    const vxItemShared constraint = f.doc.AddEquationConstraint(f.ab, vxEquation::kImplicit, vxValue::ConstructFromText(u"y=0", 0)).lock();
    ASSERT_TRUE(constraint);
    // From here equations are judged against the constrained segment: y=0 describes a line and
    // passes, x^2+y^2=1 describes a circle and gets the message for lines.
    equation.item = constraint;
    EXPECT_TRUE(equation.Test(Value(u"y=0")));
    EXPECT_FALSE(equation.Test(Value(u"x^2+y^2=1")));
    EXPECT_EQ(equation.GetMessage(), "Invalid equation for a line.");
}

TEST(ValidatorTest, ChainsStopAtTheFirstFailureAndReportItsMessage)
{
    IsScalarValidator scalar;
    IsPositiveValidator positive;
    PositiveScaleValidator scale;
    IsANumberValidator number;
    // The distance order: -3 fails the positive check before the scale check.
    const auto chain = [&](const char16_t* text) {
        auto manager = std::make_unique<ValidatorManager>(Value(text));
        // The manager takes pointers to the validators above, which outlive it because each
        // manager is a temporary inside one statement. The order decides the message: -3 would
        // fail both the positive and the scale check, and the positive one comes first.
        for (Validator* v : std::initializer_list<Validator*>{&scalar, &positive, &number, &scale})
            manager->Add(v);
        return manager;
    };
    {
        // The inner block ends this dialog hook before the cancelling one below is created, so the
        // two do not overlap.
        AnsweringDialogs dialogs(wxID_OK);
        // Without reporting, a failure gives 1 and shows no box, so callers can check silently.
        EXPECT_EQ(chain(u"-3")->HasInvalid(false), 1);
        EXPECT_EQ(dialogs.shown, 0) << "no report, no box";
        EXPECT_EQ(chain(u"2")->HasInvalid(true), 0);
        EXPECT_EQ(chain(u"-3")->HasInvalid(true), 1);
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_EQ(dialogs.caption, "Input Error");
        EXPECT_EQ(dialogs.message, "Input must be a positive value.");
        // Masking compares these three flags alone; other style bits may be set without failing
        // the test.
        EXPECT_EQ(dialogs.style & (wxOK | wxCANCEL | wxICON_ERROR), wxOK | wxCANCEL | wxICON_ERROR);
        // Zero passes the positive check, as the table above shows, and is stopped later by the
        // scale check, so a different message proves that the chain went on.
        EXPECT_EQ(chain(u"0")->HasInvalid(true), 1);
        EXPECT_EQ(dialogs.message, "Input must be between 0.000001 and 1.0e+07.");
    }
    AnsweringDialogs cancelling(wxID_CANCEL);
    // Cancel gives 2 where OK gave 1 for the same input, which lets the caller tell giving up from
    // wanting to correct the text.
    EXPECT_EQ(chain(u"-3")->HasInvalid(true), 2);
    EXPECT_EQ(cancelling.shown, 1);
}

}  // namespace
