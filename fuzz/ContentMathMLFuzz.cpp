// The content MathML reader on arbitrary bytes (seeds in tests/mathlayout/corpus/content).
#include "MathMLReaderFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mathml_fuzz::CheckContent(data, size);
    return 0;
}
