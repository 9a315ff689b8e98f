// The layout of each kind of name.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "symbolic/core/SCName.h"

namespace {

// The new name owns the StringName through the unique_ptr, and the text is moved into it rather
// than copied.
SCName Plain(std::u16string text) { return SCName(std::make_unique<StringName>(std::move(text))); }

TEST(NameLayoutTest, EachKindOfNameHasItsLayout) {
    struct Case {
        const char* name;
        SCName value;
        std::int32_t kind;
        const char* linear;
        // May be null, which leaves the TeX of that row unchecked.
        const char* tex;
    };
    const Case cases[] = {
        {"plain", Plain(u"x"), MUIKind::String, "x", "x"},
        {"Greek", Plain(u"\u03B8"), MUIKind::String, "\u03B8", "\\theta "},
        {"subscript", SCName::ConstructSubscript(u"P", u"1"), MUIKind::Subscript, "P[1]", "P_{1}"},
        {"derivative", SCName(std::make_unique<DerivativeName>(Plain(u"f"), Plain(u"x"))), MUIKind::Divide,
         "(\u2202f)/(\u2202x)", "\\dfrac{\\partial f}{\\partial x}"},
        {"second derivative, one variable",
         SCName(std::make_unique<SecondDerivativeName>(Plain(u"f"), Plain(u"x"), Plain(u"x"))), MUIKind::Divide,
         "(\u2202^(2)f)/(\u2202x^(2))", "\\dfrac{\\partial ^{2}f}{\\partial x^{2}}"},
        {"second derivative, two variables",
         SCName(std::make_unique<SecondDerivativeName>(Plain(u"f"), Plain(u"x"), Plain(u"y"))), MUIKind::Divide,
         "(\u2202^(2)f)/(\u2202x\u2202y)", nullptr},
        {"indexed", SCName(std::make_unique<IndexedName>(Plain(u"x"), 3)), MUIKind::String, "x_3", "x\\_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind, linear text and TeX are all read from this one layout, so each row checks several
        // views of the same structure.
        const MUIObjectHandle layout = c.value.CreateLayout();
        EXPECT_EQ(layout->GetKind(), c.kind);
        EXPECT_EQ(Narrow(layout->ToLinearText()), c.linear);
        // Only the two-variable second derivative has no expected TeX. Without this guard its null
        // pointer would reach a string comparison.
        if (c.tex != nullptr) {
            EXPECT_EQ(Narrow(layout->ToTeX()), c.tex);
        }
    }
}

}  // namespace
