#include "commands/vxScriptRegistration.h"

#include <memory>

#include "view/core/vxAppHooks.h"
#include "view/core/vxFrameHooks.h"
#include "commands/vxCommandParser.h"
#include "commands/vxTestSuite.h"

void vxRegisterScriptsAndSuites()
{
    SetCommandInterpreterFactory([] { return std::make_unique<vxCommandParser>(); });
    SetTestSuiteRunner([](const wxString& suitePath) { vxTestSuite::Run(suitePath); });
}
