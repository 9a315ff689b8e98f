#pragma once

// Shared by the toolkit tests: a temporary folder, files of bytes, running
// an outside tool, and environment variables set for one scope.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ExternalTools.h"

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl_toolkit_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Sets (or with nullopt, removes) one environment variable until the end of
// the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : m_name(std::move(name))
    {
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Random tests print their seed once.
inline unsigned PrintedSeed(unsigned seed, const char* what)
{
    std::cout << what << ": seed " << seed << std::endl;
    return seed;
}

// Whether the C library can load the named locale.
inline bool LocaleAvailable(const char* name)
{
    locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return false;
    freelocale(locale);
    return true;
}

// A glyph as Ghostscript's text extraction places it: its origin, the
// origin plus its advance and its baseline (points, as the extraction
// counts them), its font and size and the character it stands for.
struct PlacedGlyph {
    double x0 = 0, x1 = 0, y = 0, size = 0;
    std::string font, c;
};

// The glyphs of a PostScript file in drawing order, at 0.01 point.
inline std::vector<PlacedGlyph> GlyphsOf(const std::string& path)
{
    const std::string xml = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -r7200 -dTextFormat=0 -o - '" +
                                       path + "' 2>&1");
    std::vector<PlacedGlyph> glyphs;
    std::string font;
    double size = 0;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string::npos) {
        const std::size_t end = xml.find('>', at);
        const std::string tag = xml.substr(at, end - at);
        at = end;
        auto attribute = [&](const char* name) {
            const std::size_t from = tag.find(std::string(name) + "=\"");
            if (from == std::string::npos)
                return std::string();
            const std::size_t start = from + std::strlen(name) + 2;
            return tag.substr(start, tag.find('"', start) - start);
        };
        if (tag.rfind("<span", 0) == 0) {
            font = attribute("font");
            size = std::atof(attribute("size").c_str());
        } else if (tag.rfind("<char", 0) == 0) {
            PlacedGlyph g;
            double x0 = 0, y0 = 0, x1 = 0;
            std::sscanf(attribute("bbox").c_str(), "%lf %lf %lf", &x0, &y0, &x1);
            g.x0 = x0 / 100;
            g.x1 = x1 / 100;
            g.y = y0 / 100;
            g.font = font;
            g.size = size;
            g.c = attribute("c");
            glyphs.push_back(g);
        }
    }
    return glyphs;
}
