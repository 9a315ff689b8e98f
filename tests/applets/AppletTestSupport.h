// Shared pieces of the applet tests: UTF-8 texts of code buffers, golden
// files compared byte for byte (the actual text is left beside the golden
// file on failure; PL_UPDATE_GOLDEN=1 rewrites it), and the comma-decimal
// locale that the generated texts must not follow.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CodeGenerator.h"

inline std::string Utf8(const std::u16string& text) { return wide_string_detail::ToUtf8(text); }
inline std::u16string Wide(const std::string& text) { return wide_string_detail::FromUtf8(text); }

inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline void ExpectMatchesGolden(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(PL_APPLETS_TEST_DIR) + "/golden/" + name;
    const std::string actualPath = path + ".actual";
    const char* update = std::getenv("PL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1")
        WriteFileText(path, actual);
    const std::string expected = ReadFileText(path);
    if (expected == actual) {
        std::filesystem::remove(actualPath);
        return;
    }
    WriteFileText(actualPath, actual);
    ADD_FAILURE() << "text differs from golden/" << name << "; actual written to " << actualPath;
}

// Switches the process to a locale whose decimal separator is a comma for
// the scope's lifetime.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previous_(std::setlocale(LC_ALL, nullptr))
    {
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// Brackets, braces and parentheses of a Mathematica text nest and close,
// and no list or argument sequence holds an empty entry (a comma after an
// opening or before a closing or another comma), strings (with their
// escapes) and comments skipped; the first fault.
inline std::string MathematicaNestingFault(const std::string& text)
{
    std::string open;
    char last = 0;  // the last character outside strings, comments and blanks
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != '"' && !(c == '(' && i + 1 < text.size() && text[i + 1] == '*')) {
            if (c == ',' && (last == ',' || last == '[' || last == '{' || last == '('))
                return "empty entry before the comma at " + std::to_string(i);
            if ((c == ']' || c == '}' || c == ')') && last == ',')
                return "empty entry before " + std::string(1, c) + " at " + std::to_string(i);
            last = c;
        }
        if (c == '"') {
            last = '"';
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            if (i >= text.size())
                return "unterminated string";
        } else if (c == '(' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*)", i + 2);
            if (end == std::string::npos)
                return "unterminated comment";
            i = end + 1;
        } else if (c == '[' || c == '{' || c == '(') {
            open += c;
        } else if (c == ']' || c == '}' || c == ')') {
            const char want = c == ']' ? '[' : c == '}' ? '{' : '(';
            if (open.empty() || open.back() != want)
                return "unmatched " + std::string(1, c) + " at " + std::to_string(i);
            open.pop_back();
        }
    }
    return open.empty() ? "" : "unclosed " + open;
}
