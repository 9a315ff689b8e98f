/*
 * Compares the toolkit's MD5 and Base64 functions with known vectors and with the md5sum and
 * base64 commands, which serve as independent judges. Random bytes or texts are written to a
 * temporary file, the command reads that file, and its output must equal the toolkit's result.
 * Each random test draws sizes and contents from one generator, so adding or removing a draw
 * changes the data of the later rounds. The tests with fixed cases cover what the commands cannot
 * judge, such as null, missing or malformed input.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <wx/mstream.h>

#include "toolkit/Base64.h"
#include "toolkit/Md5.h"
#include "ToolkitTestSupport.h"

namespace {

// The generator comes by reference and moves on, so successive calls give different bytes.
std::string RandomBytes(std::mt19937& random, std::size_t size)
{
    std::string bytes(size, '\0');
    // Drawn as int and then cast, because the standard does not define uniform_int_distribution
    // for character types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

// A random text of letters from several scripts, symbols and characters
// outside the basic plane.
wxString RandomText(std::mt19937& random, std::size_t length)
{
    static const char32_t kRanges[][2] = {{0x20, 0x7E}, {0xA0, 0x17F}, {0x391, 0x3C9}, {0x2190, 0x22FF},
                                          {0x4E00, 0x4E80}, {0x1D400, 0x1D4FF}};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kRanges) - 1);
    wxString text;
    for (std::size_t i = 0; i < length; ++i) {
        // The script is picked first and the character second, so the 25-odd thousandths of luck a
        // small range would have among large ones do not matter: both ends of a range can be
        // drawn, and its size does not change how often it is picked.
        const auto& range = kRanges[pick(random)];
        text.append(1, wxUniChar(std::uniform_int_distribution<wxUint32>(range[0], range[1])(random)));
    }
    return text;
}

// md5sum prints the digest, then the file's name; the first 32 characters are the digest in
// hexadecimal. The quotes keep a path with spaces in one piece.
std::string Md5Sum(const std::string& path) { return RunCommand("md5sum '" + path + "'").substr(0, 32); }

}  // namespace

TEST(Md5Test, TheRfc1321SuiteGivesItsDigests)
{
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    TempFolder folder;
    for (const auto& [text, digest] : suite) {
        EXPECT_EQ(Md5HexOfText(text), digest) << text;
        WriteBytes(folder.File("m"), text);
        if (*text != '\0') {
            // Checks the table itself: the outside command confirms the digest, apart from what
            // Md5HexOfText makes of it.
            EXPECT_EQ(Md5Sum(folder.File("m")), digest);
        }
    }
}

TEST(Md5Test, TheEmptyTextHasADigestButAnEmptyOrMissingFileHasNone)
{
    TempFolder folder;
    WriteBytes(folder.File("empty"), "");
    EXPECT_EQ(Md5HexOfText(wxString()), "d41d8cd98f00b204e9800998ecf8427e");
    // An empty file answers just like a missing one, so a caller cannot tell the two apart by the
    // result.
    EXPECT_EQ(Md5HexOfFile(folder.File("empty")), "");
    EXPECT_EQ(Md5HexOfFile(folder.File("missing")), "");
    wxMemoryInputStream empty("", 0);
    EXPECT_EQ(Md5HexOfStream(empty), "");
}

TEST(Md5Test, FilesAndTextsAgreeWithMd5sum)
{
    std::mt19937 random(PrintedSeed(1321, "Md5Test.FilesAndTextsAgreeWithMd5sum"));
    TempFolder folder;
    // Sizes around the 64-byte block and the 102400-byte read block.
    const std::size_t edges[] = {1, 55, 56, 63, 64, 65, 102399, 102400, 102401, 250000};
    for (int round = 0; round < 200; ++round) {
        // The first ten rounds take the edge sizes, the others a random one of at least 1, since
        // md5sum gives a digest for an empty file and Md5HexOfFile does not.
        const std::size_t size =
            round < 10 ? edges[round] : std::uniform_int_distribution<std::size_t>(1, 5000)(random);
        const std::string path = folder.File("bytes");
        WriteBytes(path, RandomBytes(random, size));
        ASSERT_EQ(Md5HexOfFile(path), Md5Sum(path)) << "round " << round << " size " << size;
    }
    for (int round = 0; round < 100; ++round) {
        const wxString text = RandomText(random, std::uniform_int_distribution<std::size_t>(1, 80)(random));
        const wxScopedCharBuffer utf8 = text.utf8_str();
        const std::string path = folder.File("text");
        // The file gets the UTF-8 form, with its length in bytes, so agreement also shows that
        // texts are hashed as UTF-8.
        WriteBytes(path, std::string(utf8.data(), utf8.length()));
        ASSERT_EQ(Md5HexOfText(text), Md5Sum(path)) << "round " << round;
    }
}

// Both texts have two characters but four bytes, and differ only in the last byte; a digest over
// the first two bytes would be the same for both.
TEST(Md5Test, TextsThatShareOnlyTheirHeadHaveDifferentDigests)
{
    // Every byte counts, not one per character.
    EXPECT_NE(Md5HexOfText(wxString::FromUTF8("\xce\xb1\xce\xb2")), Md5HexOfText(wxString::FromUTF8("\xce\xb1\xce\xb3")));
}

TEST(Base64Test, SizesFollowTheirFormulas)
{
    // The decoded size is an upper bound worked out from the length alone: 5 characters count as
    // two groups of four, and 2 x 3 = 6. Encoding rounds up too: 4 bytes are two groups of three,
    // so 2 x 4 = 8.
    EXPECT_EQ(Base64DecodedSize(5), 6u);
    EXPECT_EQ(Base64DecodedSize(8), 6u);
    EXPECT_EQ(Base64DecodedSize(0), 0u);
    EXPECT_EQ(Base64EncodedSize(4), 8u);
    EXPECT_EQ(Base64EncodedSize(3), 4u);
    EXPECT_EQ(Base64EncodedSize(0), 0u);
}

TEST(Base64Test, TheRfc4648VectorsEncodeAndDecode)
{
    const std::pair<const char*, const char*> vectors[] = {{"f", "Zg=="},     {"fo", "Zm8="},         {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64EncodeBytes(bytes, static_cast<long>(strlen(bytes))), text);
        EXPECT_EQ(Base64EncodeText(bytes), text);
        EXPECT_EQ(Base64DecodeText(text), bytes);
    }
    // A null pointer gives an empty text even when the count says 3.
    EXPECT_EQ(Base64EncodeBytes(nullptr, 3), "");
    EXPECT_EQ(Base64EncodeBytes("abc", 0), "");
}

TEST(Base64Test, DecodingSkipsForeignCharactersAndStopsAfterFill)
{
    // Only whole groups of four count, with fill included: in Zm9vYmE the last three characters
    // lack their fill and are dropped, leaving foo. A fill ends the text, so Zm8=Zm9v gives fo and
    // ignores the second group.
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},   {" Z m 9 v\tY g = = ", "foob"}, {"Zm8=Zm9v", "fo"},
        {"Zm9vY", "foo"},             {"Zm9vYmE", "foo"},            {"", ""},
        {"Zg==\xc3\xa9", "f"}};
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(Base64DecodeText(wxString::FromUTF8(text)), bytes) << text;
}

TEST(Base64Test, DecodeNeedsABufferOfTheDecodedSize)
{
    unsigned char buffer[6] = {};
    // The capacity is the buffer's size on the way in and the number of bytes written on the way
    // out. Five is refused although the text holds just five bytes, because 8 characters ask for
    // the full 6.
    std::size_t capacity = 5;
    EXPECT_FALSE(Base64Decode("Zm9vYmE=", buffer, &capacity));
    EXPECT_FALSE(Base64Decode("Zm9vYmE=", nullptr, &capacity));
    capacity = 6;
    ASSERT_TRUE(Base64Decode("Zm9vYmE=", buffer, &capacity));
    EXPECT_EQ(capacity, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "fooba");
}

TEST(Base64Test, TextOutsideAsciiRoundTripsThroughUtf8)
{
    const wxString text = wxString::FromUTF8("\xce\xb1\xe2\x82\xac \xf0\x9d\x92\x9c");
    // The characters take 2 + 3 + 1 + 4 = 10 bytes in UTF-8, hence four groups, 16 characters,
    // with two of them fill.
    EXPECT_EQ(Base64EncodeText(text), "zrHigqwg8J2SnA==");
    EXPECT_EQ(Base64DecodeText(Base64EncodeText(text)), text);
    EXPECT_EQ(Base64DecodeText("/w=="), "");  // a lone 0xFF is not UTF-8
}

TEST(Base64Test, FilesAgreeWithTheBase64Tool)
{
    std::mt19937 random(PrintedSeed(4648, "Base64Test.FilesAgreeWithTheBase64Tool"));
    TempFolder folder;
    const std::string path = folder.File("bytes");
    const std::string encoded = folder.File("encoded");
    for (int round = 0; round < 200; ++round) {
        // Sizes 1 to 4 come first, so that two, one and no fill characters are sure to occur.
        const std::size_t size = round < 4 ? round + 1 : std::uniform_int_distribution<std::size_t>(1, 3000)(random);
        const std::string bytes = RandomBytes(random, size);
        WriteBytes(path, bytes);
        const wxString ours = Base64EncodeFile(path);
        // -w0 turns off the command's line wrapping, as Base64EncodeFile returns one unbroken
        // line.
        ASSERT_EQ(ours, RunCommand("base64 -w0 '" + path + "'")) << "round " << round;
        WriteBytes(encoded, ours.ToStdString());
        ASSERT_EQ(RunCommand("base64 -d '" + encoded + "'"), bytes) << "round " << round;
        std::vector<unsigned char> decoded(Base64DecodedSize(ours.length()));
        std::size_t capacity = decoded.size();
        ASSERT_TRUE(Base64Decode(ours, decoded.data(), &capacity));
        // The buffer can be up to two bytes longer than the data: one byte encodes to 4
        // characters, which reserve 3. Only the first capacity bytes count.
        ASSERT_EQ(std::string(decoded.begin(), decoded.begin() + capacity), bytes);
    }
    EXPECT_EQ(Base64EncodeFile(folder.File("missing")), "");
}
