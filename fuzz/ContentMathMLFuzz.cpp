// The content MathML reader on arbitrary bytes (seeds in tests/mathlayout/corpus/content).
#include <cstdio>
#include <cstdlib>

#include "MathMLReaderFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = mathml_fuzz::CheckContent(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
