// The document services' tests without a display: the toolkit initialised as
// a console program; the item layer's and the operations layer's hooks
// installed once.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxBackgroundEvaluate.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "StandInItems.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    // Workers cannot lower their priority without privileges; that is no failure.
    wxLog::SetLogLevel(wxLOG_Error);
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    RegisterStandInMakers();
    const int status = RUN_ALL_TESTS();
    JoinStoppedEvaluations();
    return status;
}
