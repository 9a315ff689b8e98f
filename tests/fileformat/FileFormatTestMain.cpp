// The figure file format's tests without a display: the toolkit initialised
// as a console program, the item layer's and the operations' hooks installed
// once, the kind defaults made.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "operations/vxDocOperationsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetLogLevel(wxLOG_Error);
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    ResetKindDefaults();
    const int status = RUN_ALL_TESTS();
    JoinStoppedEvaluations();
    return status;
}
