// The presentation MathML reader on arbitrary bytes (seeds in tests/mathlayout/corpus/presentation).
#include <cstdio>
#include <cstdlib>

#include "MathMLReaderFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = mathml_fuzz::CheckPresentation(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
