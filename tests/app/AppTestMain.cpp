// The application tests run inside the real application object: the
// process's toolkit application is a vxApp that is started (OnInit) and
// ended (OnExit) by each test, on the display the tests run under.
// Toolkit assertions fail the running test; logged errors go to the test's
// output (or to a test's recorder), never into a message box.
#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/msgout.h>

#include "app/vxApp.h"
#include "toolkit/ToolkitAssertions.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new vxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxSetAssertHandler(FailOnToolkitAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A refused command line prints its usage text instead of showing it.
    delete wxMessageOutput::Set(new wxMessageOutputStderr);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
