// Requests to the command server from outside: any bytes, answered by the
// server's request handler with no document open, never crash and always
// give a reply. Seeds and kept inputs are in tests/commands/fuzz_inputs,
// replayed by test_commands.
#include <cstdio>
#include <cstdlib>

#include <wx/init.h>
#include <wx/log.h>

#include "commands/vxSocketXMLHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    static const auto handler = [] {
        wxLog::SetLogLevel(wxLOG_FatalError);
        return std::make_shared<vxSocketXMLHandler>();
    }();
    const std::string reply = AnswerCasRequest(handler, std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.empty()) {
        std::fprintf(stderr, "a request was answered with nothing\n");
        std::abort();
    }
    return 0;
}
