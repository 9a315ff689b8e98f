#include "toolkit/PostScriptFontMetrics.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

#include <wx/filename.h>
#include <wx/font.h>
#include <wx/stdpaths.h>

#include "toolkit/PostScriptProlog.h"

namespace {

constexpr int kMissingWidth = 500;
constexpr int kMissingDescender = -150;
constexpr std::size_t kLineBuffer = 256;

std::optional<wxString>& FolderSetting()
{
    static std::optional<wxString> folder;
    return folder;
}

std::map<std::string, PostScriptFontMetrics>& Cache()
{
    static std::map<std::string, PostScriptFontMetrics> cache;
    return cache;
}

// The glyph name after "N" on a character line, or empty.
std::string GlyphName(const char* line)
{
    const char* at = std::strstr(line, "; N ");
    if (at == nullptr)
        return {};
    at += 4;
    const std::size_t length = std::strcspn(at, " ;\r\n");
    return std::string(at, length);
}

void ReadMetricsLine(const char* line, PostScriptFontMetrics& m, std::map<std::string, int>& byName)
{
    char word[kLineBuffer];
    char third[kLineBuffer];
    char fourth[kLineBuffer];
    if (std::strncmp(line, "Descender", 9) == 0) {
        int value = 0;
        if (std::sscanf(line, "%255s%d", word, &value) == 2)
            m.descender = value;
    } else if (std::strncmp(line, "UnderlinePosition", 17) == 0) {
        std::sscanf(line, "%255s%lf", word, &m.underlinePosition);
    } else if (std::strncmp(line, "UnderlineThickness", 18) == 0) {
        std::sscanf(line, "%255s%lf", word, &m.underlineThickness);
    } else if (std::strncmp(line, "C ", 2) == 0) {
        int code = 0;
        int width = 0;
        if (std::sscanf(line, "%255s%d%255s%255s%d", word, &code, third, fourth, &width) == 5) {
            if (code >= 0 && code <= 255)
                m.widths[code] = width;
            if (const std::string name = GlyphName(line); !name.empty())
                byName[name] = width;
        }
    }
    // "EncodingScheme" and every other line change nothing.
}

// The widths of the glyphs a font re-encoded to ISO Latin-1 shows at each
// code: the metric files count by the standard encoding, which differs
// from it above 127 (and at a few codes below), and list the accented
// letters without a code.
void ApplyIsoLatin1Widths(PostScriptFontMetrics& m, const std::map<std::string, int>& byName)
{
    const auto& names = IsoLatin1GlyphNames();
    for (std::size_t code = 0; code < names.size(); ++code) {
        const auto found = byName.find(names[code]);
        if (found != byName.end())
            m.widths[code] = found->second;
        else if (code >= 128)
            m.widths[code].reset();
    }
}

PostScriptFontMetrics ReadMetricsFile(const std::string& fileName, bool symbolFont)
{
    PostScriptFontMetrics m;
    const wxString path = wxFileName(GetPostScriptMetricsFolder(), fileName).GetFullPath();
    FILE* file = std::fopen(path.fn_str(), "r");
    if (file == nullptr) {
        m.widths.fill(kMissingWidth);
        m.descender = kMissingDescender;
        return m;
    }
    // A line longer than the buffer arrives in pieces, each read as a line.
    char line[kLineBuffer];
    std::map<std::string, int> byName;
    while (std::fgets(line, sizeof line, file) != nullptr)
        ReadMetricsLine(line, m, byName);
    std::fclose(file);
    if (!symbolFont)
        ApplyIsoLatin1Widths(m, byName);
    return m;
}

const std::unordered_map<wxUniChar::value_type, unsigned char>& SymbolMap()
{
    static const auto map = [] {
        std::unordered_map<wxUniChar::value_type, unsigned char> m;
        const char* lower = "abgdezhqiklmnxoprstufcyw";
        for (int i = 0; i < 24; ++i) {
            // U+03B1..U+03C9 and U+0391..U+03A9, skipping final sigma and the gap at U+03A2.
            const int offset = i < 17 ? i : i + 1;
            m[0x03B1 + offset] = static_cast<unsigned char>(lower[i]);
            m[0x0391 + offset] = static_cast<unsigned char>(lower[i] - 'a' + 'A');
        }
        // The middle dot and the hyphen-minus stay in the text's own font,
        // as on the screen: Symbol's 183 is a large bullet and its 45 the
        // wider minus sign. The minus and root signs are Symbol's.
        const std::pair<wxUniChar::value_type, unsigned char> signs[] = {
            {0x21D2, 222}, {0x00DE, 222}, {0x221E, 165}, {0x2212, 45},  {0x221A, 214}, {0x00B0, 176}, {0x00B1, 177},
            {0x003C, 60},  {0x003E, 62},  {0x2248, 64},  {0x2260, 185}, {0x2264, 163}, {0x2265, 179}, {0x00D0, 208}};
        for (const auto& [c, code] : signs)
            m[c] = code;
        return m;
    }();
    return map;
}

}  // namespace

void SetPostScriptMetricsFolder(const wxString& folder)
{
    if (folder.empty())
        FolderSetting().reset();
    else
        FolderSetting() = folder;
    Cache().clear();
}

std::vector<wxString> DefaultPostScriptMetricsFolders(const wxString& executablePath)
{
    std::vector<wxString> folders;
    if (!executablePath.empty())
        folders.push_back(wxFileName(wxFileName(executablePath).GetPath(), "afm").GetFullPath());
    folders.push_back(wxFileName(wxStandardPaths::Get().GetDataDir(), "afm").GetFullPath());
    return folders;
}

wxString GetPostScriptMetricsFolder()
{
    if (FolderSetting())
        return *FolderSetting();
    // The program's standard data folder is under its installation prefix,
    // which a program run where it was built does not have: the folder
    // beside it comes first.
    static const std::vector<wxString> folders =
        DefaultPostScriptMetricsFolders(wxStandardPaths::Get().GetExecutablePath());
    for (const wxString& folder : folders)
        if (wxFileName::FileExists(wxFileName(folder, "Helv.afm").GetFullPath()))
            return folder;
    return folders.front();
}

std::string PostScriptMetricsFileName(const wxFont& font)
{
    const bool bold = font.GetWeight() == wxFONTWEIGHT_BOLD;
    const bool italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
    const int variant = (bold ? 1 : 0) + (italic ? 2 : 0);
    switch (font.GetFamily()) {
        case wxFONTFAMILY_ROMAN: {
            static const char* names[] = {"TimesRo.afm", "TimesBo.afm", "TimesO.afm", "TimesBoO.afm"};
            return names[variant];
        }
        case wxFONTFAMILY_SCRIPT:
            return "Zapf.afm";
        case wxFONTFAMILY_MODERN:
        case wxFONTFAMILY_TELETYPE: {
            static const char* names[] = {"Cour.afm", "CourBo.afm", "CourO.afm", "CourBoO.afm"};
            return names[variant];
        }
        default: {
            static const char* names[] = {"Helv.afm", "HelvBo.afm", "HelvO.afm", "HelvBoO.afm"};
            return names[variant];
        }
    }
}

const PostScriptFontMetrics& LoadPostScriptMetrics(const std::string& fileName, bool symbolFont)
{
    auto& cache = Cache();
    auto found = cache.find(fileName);
    if (found != cache.end())
        return found->second;
    PostScriptFontMetrics m = ReadMetricsFile(fileName, symbolFont);
    return cache.emplace(fileName, std::move(m)).first->second;
}

const PostScriptFontMetrics& SymbolFontMetrics() { return LoadPostScriptMetrics("Symbol.afm", true); }

unsigned char SymbolCodeOf(wxUniChar c)
{
    const auto& map = SymbolMap();
    const auto found = map.find(c.GetValue());
    return found == map.end() ? 0 : found->second;
}

unsigned char Latin1CodeOf(wxUniChar c)
{
    const auto v = c.GetValue();
    if (v == u'-')
        return 173;
    return v < 256 ? static_cast<unsigned char>(v) : '?';
}

long PostScriptTextWidthThousandths(const wxString& text, const PostScriptFontMetrics& font)
{
    const PostScriptFontMetrics& symbol = SymbolFontMetrics();
    long sum = 0;
    for (const wxUniChar c : text) {
        const unsigned char code = SymbolCodeOf(c);
        const PostScriptFontMetrics& table = code != 0 ? symbol : font;
        const int index = code != 0 ? code : Latin1CodeOf(c);
        sum += table.widths[index].value_or(table.widths[32].value_or(0));
    }
    return sum;
}
