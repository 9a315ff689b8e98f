// Runs command scripts, in the order given, through one command interpreter
// (named values carry from one script to the next). "Print" lines go to
// standard error. Exits with 1 when a script cannot be read or its XML is
// bad, 2 without scripts, else 0.
#include <cstdio>
#include <string>

#include <wx/init.h>
#include <wx/string.h>

#include "commands/vxCommandParser.h"
#include "toolkit/WxText.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pl_runscript SCRIPT.xml...\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    vxCommandParser interpreter;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (interpreter.ParseFile(ToU16String(wxString::FromUTF8(argv[i]))))
            continue;
        const auto& error = interpreter.GetLastError();
        std::fprintf(stderr, "pl_runscript: %s:%zu: %s\n", argv[i], error.line,
                     ToWxString(error.message).utf8_str().data());
        status = 1;
    }
    return status;
}
