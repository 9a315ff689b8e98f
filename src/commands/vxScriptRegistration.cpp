#include "commands/vxScriptRegistration.h"

#include <memory>

#include "app/vxAppHooks.h"
#include "app/vxFrameCommands.h"
#include "commands/vxCommandParser.h"
#include "commands/vxTestSuite.h"

void vxRegisterScriptsAndSuites()
{
    SetCommandInterpreterFactory([] { return std::make_unique<vxCommandParser>(); });
    SetTestSuiteRunner([](const wxString& suitePath) { vxTestSuite::Run(suitePath); });
}
