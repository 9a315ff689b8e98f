// The XML layer on arbitrary bytes: SAX from a buffer, SAX and DOM from the
// same bytes read as UTF-16, then a walk that reads the tree. Everything
// parses or fails cleanly; XMLFuzzCheck.h lists the invariants.
#include <cstdio>
#include <cstdlib>

#include "XMLFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = xml_fuzz::CheckOnce(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
