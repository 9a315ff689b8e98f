// Command scripts from outside: any bytes run through a fresh interpreter
// end without a crash and leave no engine behind. Seeds are the scripts in
// tests/commands/scripts; run with -close_fd_mask=2, so that "Print" lines
// do not drown the fuzzer's own report.
#include <cstdlib>

#include <wx/init.h>

#include "commands/vxCommandParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    vxCommandParser interpreter;
    interpreter.ParseBuffer(data, size);
    if (interpreter.EngineCount() != 0)
        std::abort();
    return 0;
}
