// The repository interface's defaults and the decoding of the character
// references that the save dialog writes for characters beyond Latin-1.
#include "gallery/vxAbstractFigureRepository.h"

#include <optional>

#include <wx/intl.h>

#include "gallery/vxGalleryReporter.h"

bool vxAbstractFigureRepository::GetSubcategories(vxCategoryList&, std::uint32_t) { return false; }

bool vxAbstractFigureRepository::GetFigures(vxFigureList&, std::uint32_t) { return false; }

bool vxAbstractFigureRepository::GetFigureWithId(std::unique_ptr<vxRepositoryFigure>&, std::uint32_t)
{
    return false;
}

bool vxAbstractFigureRepository::Search(vxFigureList&, const wxString&) { return false; }

namespace {

// "&#x", the digits and ";".
constexpr std::size_t kShortReference = 7;
constexpr std::size_t kLongReference = 8;

// Folds the digits in from the left: "1F4" gives 1, 31, then 500. The caller must make sure that
// from + count stays within the text; with the three or four digits asked for here the value
// cannot overflow.
std::optional<unsigned> HexValue(const wxString& text, std::size_t from, std::size_t count)
{
    unsigned value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const wxUniChar c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = c.GetValue() - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c.GetValue() - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c.GetValue() - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// Looks at three characters without checking the length, so p + 2 must lie inside the text.
bool StartsReference(const wxString& text, std::size_t p)
{
    return text[p] == '&' && text[p + 1] == '#' && text[p + 2] == 'x';
}

bool IsSurrogate(unsigned code) { return code >= 0xD800 && code <= 0xDFFF; }

}  // namespace

wxString vxAbstractFigureRepository::DecodeCharacterReferences(const wxString& text)
{
    const std::size_t length = text.length();
    if (length < kShortReference)
        return text;
    wxString decoded;
    std::size_t p = 0;
    // Whenever the loop runs, at least seven characters are left, which covers the reads up to p +
    // 6.
    while (p + kShortReference <= length) {
        // Three digits reach at most 0xFFF, below the surrogates, so this branch needs no
        // surrogate test.
        if (StartsReference(text, p) && text[p + 6] == ';') {
            if (const std::optional<unsigned> code = HexValue(text, p + 3, 3))
                decoded += wxUniChar(*code);
            else
                ReportGalleryMessage(_("hex conversion failed on import to local repository"), _("Message"));
            p += kShortReference;
            continue;
        }
        // Characters from U+1000 up are written with four digits.
        if (p + kLongReference <= length && StartsReference(text, p) && text[p + 7] == ';') {
            // In "&#x2126;" the semicolon is at p + 7 and the value is 0x2126. If the digits fail
            // or name a surrogate, control falls through, copies only the "&" and scans on from
            // the "#".
            const std::optional<unsigned> code = HexValue(text, p + 3, 4);
            if (code && !IsSurrogate(*code)) {
                decoded += wxUniChar(*code);
                p += kLongReference;
                continue;
            }
        }
        decoded += text[p];
        ++p;
    }
    // Fewer than seven characters remain here, too few for a reference; Mid gives an empty string
    // when p has reached the end.
    decoded += text.Mid(p);
    return decoded;
}
