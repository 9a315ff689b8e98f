// The toolkit's tests that need a display: a GUI application without a main
// window, in which a toolkit assertion fails the running test and logged
// errors are printed, instead of opening dialogs that would wait for a click
// nobody gives. Listing the tests needs no display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include "toolkit/ToolkitAssertions.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new TestApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    wxSetAssertHandler(FailOnToolkitAssert);
    wxInitAllImageHandlers();
    // Errors go to the test's output, never into a message box.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
