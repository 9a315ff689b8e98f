// The test-expression dialog: each press of Evaluate parses and simplifies
// what the input holds then.
#include "DialogTestSupport.h"
#include "dialogs/vxTestExpressionDialog.h"

TEST(TestExpressionDialog, EachEvaluateRecomputesFromTheCurrentInput)
{
    ViewHarness harness;
    User user;
    std::vector<wxString> results;
    auto press = [&](vxTestExpressionDialog& d, const char* input) {
        user.Type(TextOf(d, "DTE_EXPRESSION"), input);
        user.Click(d.FindWindow(wxXmlResource::GetXRCID("DTE_EVALUATE")));
        results.push_back(TextOf(d, "DTE_RESULT")->GetValue());
    };
    DriveModal<vxTestExpressionDialog> drive({
        [&](vxTestExpressionDialog& d) { press(d, "x+x"); },
        [&](vxTestExpressionDialog& d) { press(d, "x+x"); },
        [&](vxTestExpressionDialog& d) { press(d, "(y+1)^2-y^2"); },
        [&](vxTestExpressionDialog& d) { press(d, "2*("); },
        [&](vxTestExpressionDialog& d) {
            press(d, "");
            SaveDialogPicture(d, "test_expression_dialog");
            user.Click(ButtonOf(d, wxID_CANCEL));
        },
    });
    vxTestExpressionDialog dialog(harness.frame);
    dialog.ShowModal();
    ASSERT_TRUE(drive.Done());
    ASSERT_EQ(results.size(), 5u);
    // The parsed, simplified value as linear text.
    EXPECT_EQ(results[0], "(x*2)");
    EXPECT_EQ(results[1], results[0]) << "the same input again gives the same text";
    EXPECT_TRUE(results[2].Contains("y") && !results[2].Contains("x")) << results[2];
    // A text that does not parse shows its error value's text (which is
    // empty): the field is overwritten all the same.
    EXPECT_NE(results[3], results[2]);
    EXPECT_EQ(results[4], results[3]);
}
