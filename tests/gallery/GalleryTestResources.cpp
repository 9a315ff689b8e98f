// The browser tests find their pictures as the program does: in the resource
// archive beside the test program, through the lookup the program registers
// at start-up.
#include <gtest/gtest.h>

#include "app/vxApp.h"
#include "drawing/images/vxResourcePath.h"

namespace {

class ProgramResourceLookup : public ::testing::Environment {
public:
    void SetUp() override
    {
        SetResourcePathLookup([](const wxString& name) { return vxApp::GetResourcePath(name); });
    }
    void TearDown() override { SetResourcePathLookup({}); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ProgramResourceLookup);

} // namespace
