// Every input kept in corpus/ (seeds and what the fuzzers found) is read and
// used again in the ordinary build, so a fix stays fixed.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "MathMLReaderFuzzCheck.h"

namespace {

template <class Check>
std::size_t CheckDirectory(const char* folder, Check check)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PL_MATHML_CORPUS_DIR) / folder)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
        ++count;
    }
    return count;
}

}  // namespace

TEST(MathMLCorpusTest, EveryKeptInputIsReadAndUsedWithoutFault)
{
    EXPECT_GT(CheckDirectory("content", &mathml_fuzz::CheckContent), 0u);
    EXPECT_GT(CheckDirectory("presentation", &mathml_fuzz::CheckPresentation), 0u);
}
