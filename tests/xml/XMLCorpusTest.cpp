// Every input kept in corpus/ (seeds and what the fuzzer found) passes the
// fuzz target's checks in the ordinary build, so a fix stays fixed.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "XMLFuzzCheck.h"

TEST(XMLCorpusTest, EveryKeptInputParsesOrFailsCleanly)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PL_XML_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string broken =
            xml_fuzz::CheckOnce(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(broken, "") << entry.path().filename();
        ++count;
    }
    EXPECT_GT(count, 0u);
}
