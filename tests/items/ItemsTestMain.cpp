// The item layer's tests without a display: the toolkit initialised as a
// console program, the item layer's hooks installed once.
#include <gtest/gtest.h>

#include <wx/init.h>

#include "document/vxBackgroundEvaluate.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    vxRegisterItems();
    vxRegisterFileFormat();
    const int status = RUN_ALL_TESTS();
    JoinStoppedEvaluations();
    return status;
}
