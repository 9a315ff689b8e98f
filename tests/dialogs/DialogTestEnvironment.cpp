// The real dialogs and output window, installed again after the view tests'
// support has put its stand-ins in place before main, and the resource
// loader's handlers.
#include <gtest/gtest.h>

#include "dialogs/vxDialogsRegistration.h"
#include "toolkit/wxXmlResourceEx.h"

namespace {

class RealDialogs : public testing::Environment {
public:
    void SetUp() override
    {
        vxRegisterDialogs();
        // The resource loader as the application sets it up.
        wxXmlResourceEx::Get()->InitAllHandlers();
        wxXmlResourceEx::Get()->AddNamedHandler(new wxDialogExXmlHandler, "DIALOG_EX_HANDLER");
    }
};

testing::Environment* const kRealDialogs = testing::AddGlobalTestEnvironment(new RealDialogs);

}  // namespace
