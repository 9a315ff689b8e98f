// A console front end of the test-program writer for the build's tests:
//   pl_write_test_program OUT.cpp FIGURE...
//       writes the program as the test command does (figures in the order
//       given);
//   pl_write_test_program --alter IN OUT ELEMENT TEXT
//       copies the figure file IN to OUT with the stored "value" of the first
//       ELEMENT replaced by the number TEXT, and prints that element's id.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/init.h>

#include "commands/TestProgramWriter.h"

namespace {

std::u16string ReadUtf16(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

bool WriteUtf16(const char* path, const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

int Alter(const char* in, const char* out, const std::string& element, const std::string& number)
{
    std::u16string text = ReadUtf16(in);
    const std::u16string start = u"<" + std::u16string(element.begin(), element.end()) + u" ";
    const std::size_t at = text.find(start);
    const std::size_t idAt = at == std::u16string::npos ? at : text.find(u" id=\"", at);
    const std::size_t value = at == std::u16string::npos ? at : text.find(u"<symscalar name=\"value\"", at);
    const std::size_t open = value == std::u16string::npos ? value : text.find(u"<![CDATA[", value);
    const std::size_t close = open == std::u16string::npos ? open : text.find(u"]]>", open);
    if (idAt == std::u16string::npos || close == std::u16string::npos)
        return 2;
    const std::size_t idEnd = text.find(u'"', idAt + 5);
    const std::u16string id = text.substr(idAt + 5, idEnd - idAt - 5);
    const std::u16string math = u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><cn>" +
                                std::u16string(number.begin(), number.end()) + u"</cn></math>";
    text.replace(open + 9, close - open - 9, math);
    if (!WriteUtf16(out, text))
        return 2;
    std::printf("%s\n", std::string(id.begin(), id.end()).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    if (argc == 6 && std::string(argv[1]) == "--alter")
        return Alter(argv[2], argv[3], argv[4], argv[5]);
    if (argc < 2)
        return 2;
    vxTestCPP::TestProgramWriter writer;
    if (!writer.Open(argv[1], false))
        return 2;
    writer.WriteHeader();
    for (int i = 2; i < argc; ++i)
        writer.ProcessFile(argv[i]);
    writer.WriteMain();
    return writer.Close() ? 0 : 2;
}
