// Small figure texts written as files, run through the test-program writer
// the way the test command runs it, and the program text read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <wx/filename.h>

#include "commands/TestProgramWriter.h"

namespace testprog {

inline std::string TempDir(const std::string& name)
{
    const std::string dir = testing::TempDir() + "testprog_" + name + "/";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A figure file holding one document of that name around the body.
inline std::string Figure(const std::string& name, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vx app=\"Pentaline\"><document name=\"" + name +
           "\" id=\"0\">" + body + "</document></vx>\n";
}

inline std::string Value(const std::string& name, const std::string& number)
{
    return "<symscalar name=\"" + name +
           "\"><![CDATA[<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><cn>" + number +
           "</cn></math>]]></symscalar>";
}

inline std::string Parent(const std::string& id) { return "<parent id=\"" + id + "\"/>"; }

inline std::string Point(const std::string& id, const std::string& name, const std::string& x, const std::string& y)
{
    return "<point id=\"" + id + "\" name=\"" + name + "\" x=\"" + x + "\" y=\"" + y + "\"/>";
}

// Runs the writer over the files (written into dir first, in the order
// given) into out; the program text as UTF-8.
inline std::string Generate(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& files,
                            const std::string& out = "out.cpp")
{
    vxTestCPP::TestProgramWriter writer;
    EXPECT_TRUE(writer.Open(dir + out));
    writer.WriteHeader();
    for (const auto& [name, text] : files) {
        WriteBytes(dir + name, text);
        writer.ProcessFile(dir + name);
    }
    writer.WriteMain();
    EXPECT_TRUE(writer.Close());
    return ReadBytes(dir + out);
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The index of the first line equal to the text at or after from; -1 when none.
inline int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0)
{
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == text)
            return i;
    return -1;
}

inline int FindPrefix(const std::vector<std::string>& lines, const std::string& prefix, int from = 0)
{
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i].rfind(prefix, 0) == 0)
            return i;
    return -1;
}

} // namespace testprog
