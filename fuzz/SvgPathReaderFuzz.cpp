// The SVG outline reader on arbitrary bytes; SvgFuzzCheck.h lists the
// invariants.
#include <cstdio>
#include <cstdlib>

#include "SvgFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = svg_fuzz::CheckOnce(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
