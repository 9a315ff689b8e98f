// The presentation MathML reader on arbitrary bytes (seeds in tests/mathlayout/corpus/presentation).
#include "MathMLReaderFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mathml_fuzz::CheckPresentation(data, size);
    return 0;
}
