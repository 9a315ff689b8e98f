// What the MathML reader fuzz targets check, shared with the corpus test so
// that every kept input is checked again in the ordinary build: arbitrary
// bytes (read as UTF-16 when they start with a byte-order mark, else one unit
// per byte) are read, and whatever is read is then used the way a figure or
// the editor uses it (texts, layouts, MathML written again); a layout read
// must read back from its own presentation MathML.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "symbolic/layout/LayoutOptions.h"

namespace mathml_fuzz {

inline std::u16string Units(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        for (std::size_t i = 2; i + 1 < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    } else {
        text.assign(data, data + size);
    }
    return text;
}

// Each check returns what broke, empty when nothing did.
inline std::string CheckContent(const std::uint8_t* data, std::size_t size)
{
    SymExpression out;
    if (ParseContentMathML(out, Units(data, size), true) && !out.IsEmpty()) {
        (void)out.ToText(15);
        LayoutOptions options;
        options.withDefinitions = true;
        (void)out.GetObject()->ToMathML(true, true, options);
    }
    return {};
}

// What is read is written again and read back to the same linear text.
inline std::string CheckPresentation(const std::uint8_t* data, std::size_t size)
{
    MUIObjectHandle out;
    if (!ParsePresentationMathML(out, Units(data, size)))
        return {};
    const std::u16string text = out->ToLinearText();
    (void)out->ToTeX();
    const std::u16string written = u"<math>" + out->ToPresentationMathML() + u"</math>";
    MUIObjectHandle again;
    if (!ParsePresentationMathML(again, written) || again->ToLinearText() != text) {
        std::string narrow;
        for (char16_t c : written)
            narrow += c < 128 ? static_cast<char>(c) : '?';
        return "presentation MathML written from a layout read reads back differently: " + narrow;
    }
    return {};
}

}  // namespace mathml_fuzz
