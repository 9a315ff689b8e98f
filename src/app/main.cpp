// The entry point of the desktop program.
#include "app/vxApp.h"
#include "commands/TestProgramWriter.h"
#include "commands/vxCommandsRegistration.h"
#include "commands/vxScriptRegistration.h"

namespace {

// The program's parts above the application register before it starts.
class vxProgramApp : public vxApp {
public:
    bool OnInit() override
    {
        vxRegisterCommandServer();
        vxRegisterScriptsAndSuites();
        vxRegisterTestProgramWriter();
        return vxApp::OnInit();
    }
};

} // namespace

wxIMPLEMENT_APP(vxProgramApp);
