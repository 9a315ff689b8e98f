// The document's tests without a display: the toolkit initialised as a
// console program (no wxApp: wxTheApp is the toolkit's console application).
#include <gtest/gtest.h>

#include <wx/init.h>

#include "document/vxBackgroundEvaluate.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    const int status = RUN_ALL_TESTS();
    JoinStoppedEvaluations();
    return status;
}
