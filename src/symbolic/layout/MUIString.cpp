// The text leaf: structure, measuring and its three text forms.
#include "symbolic/layout/MUIString.h"

#include <map>

#include "symbolic/core/AlgebraSystemUnicodeConverter.h"
#include "symbolic/core/WideString.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MathDisplaySystem.h"

namespace {

std::int32_t Length(const std::u16string& text) {
    return static_cast<std::int32_t>(text.size());
}

bool IsOperatorCharacter(char16_t c) {
    switch (c) {
    case u'&': case u'(': case u')': case u'*': case u'+': case u'-': case u'/': case u'<': case u'>': case u'|':
    case u'\u00B7':
        return true;
    default:
        return false;
    }
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string Token(std::u16string_view element, std::u16string_view text) {
    std::u16string out = u"<" + std::u16string(element) + u">";
    out += EscapeXmlText(text);
    out += u"</" + std::u16string(element) + u">";
    return out;
}

// Mathematical symbols that names and number texts hold (infinity, partial
// derivatives, the minus sign) have no input form in plain LaTeX: they are
// written as commands. Greek letters go through the TeX name converter, and
// the degree sign, middle dot and relations through the export's table.
const std::u16string* SymbolCommand(char16_t c) {
    static const std::map<char16_t, std::u16string> commands = {
        {u'\u00B1', u"\\pm "},     {u'\u00D7', u"\\times "},    {u'\u00F7', u"\\div "},
        {u'\u2026', u"\\ldots "},  {u'\u2032', u"\\prime "},    {u'\u2192', u"\\to "},
        {u'\u2202', u"\\partial "}, {u'\u2208', u"\\in "},      {u'\u2211', u"\\sum "},
        {u'\u2212', u"-"},          {u'\u221A', u"\\surd "},     {u'\u221E', u"\\infty "},
        {u'\u2220', u"\\angle "},  {u'\u2225', u"\\parallel "}, {u'\u222B', u"\\int "},
        {u'\u2248', u"\\approx "}, {u'\u22A5', u"\\perp "},
    };
    const auto found = commands.find(c);
    return found == commands.end() ? nullptr : &found->second;
}

// Characters that TeX reads as commands, parameters, comments, alignment or
// grouping are escaped so that any text compiles in math mode.
void AppendTexCharacter(std::u16string& out, char16_t c) {
    switch (c) {
    case u'%': case u'#': case u'$': case u'&': case u'{': case u'}': case u'_':
        out.push_back(u'\\');
        out.push_back(c);
        return;
    case u'\\':
        out += u"\\backslash ";
        return;
    case u'^':
        out += u"\\hat{}";
        return;
    case u'~':
        out += u"\\sim ";
        return;
    default:
        out.push_back(c);
    }
}

// A number's exponent ("e-19", "E+300") belongs to its token, as the parser
// reads it: else other readers would see the constant e and a subtraction.
// The position after the exponent, or start when none begins there.
std::size_t AfterExponent(std::u16string_view text, std::size_t start) {
    if (start >= text.size() || (text[start] != u'e' && text[start] != u'E')) {
        return start;
    }
    std::size_t end = start + 1;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-')) {
        ++end;
    }
    if (end >= text.size() || !IsDigit(text[end])) {
        return start;
    }
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end;
}

}  // namespace

std::u16string MathMLTokens(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        std::size_t end = i + 1;
        if (IsOperatorCharacter(c)) {
            out += Token(u"mo", text.substr(i, 1));
        } else if (IsDigit(c)) {
            while (end < text.size() && (IsDigit(text[end]) || text[end] == u'.')) {
                ++end;
            }
            end = AfterExponent(text, end);
            out += Token(u"mn", text.substr(i, end - i));
        } else {
            while (end < text.size() && !IsOperatorCharacter(text[end])) {
                ++end;
            }
            out += Token(u"mi", text.substr(i, end - i));
        }
        i = end;
    }
    return out;
}

MUIObjectHandle MUIString::Head(std::int32_t position) const {
    if (position <= 0) {
        return MUIStringHandleEmpty();
    }
    if (position < Length(text_)) {
        return MUIStringHandleFromText(std::u16string_view(text_).substr(0, static_cast<std::size_t>(position)));
    }
    return Self();
}

MUIObjectHandle MUIString::Tail(std::int32_t position) const {
    if (position <= 0) {
        return Self();
    }
    if (position >= Length(text_)) {
        return MUIStringHandleEmpty();
    }
    return MUIStringHandleFromText(std::u16string_view(text_).substr(static_cast<std::size_t>(position)));
}

void MUIString::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    int width = 0;
    int height = 0;
    MathDisplaySystem& display = CurrentMathDisplay();
    if (text_.empty()) {
        display.GetPlaceholderExtent(level, width, height);
    } else {
        display.GetTextExtent(text_, level, width, height);
    }
    metrics_.width = width;
    metrics_.height = height;
    metrics_.axis = height / 2;
}

void MUIString::Position(std::int32_t level, std::int32_t x, std::int32_t y) { StorePosition(level, x, y); }

void MUIString::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    if (text_.empty()) {
        CurrentMathDisplay().DrawPlaceholder(x, y, metrics_.width, metrics_.height);
    } else {
        CurrentMathDisplay().DrawText(text_, level, x, y);
    }
}

MUIObjectHandle MUIString::AppendString(const MUIString& string) const {
    return MUIObjectHandle(new MUIString(text_ + string.text_));
}

MUIObjectHandle MUIString::PrependString(const MUIString& string) const {
    return MUIObjectHandle(new MUIString(string.text_ + text_));
}

MUIObjectHandle MUIString::Parenthesize() const { return MUIStringHandleFromText(u"(" + text_ + u")"); }

std::int32_t MUIString::GetExtent() const { return Length(text_); }

// a a string: b when a is empty, a when b is empty, one string when b is a
// string, else a row holding a concatenated with b.
MUIObjectHandle MUIString::Concatenate(const MUIObjectHandle& other) const {
    if (IsEmpty()) {
        return other;
    }
    if (other->IsEmpty()) {
        return Self();
    }
    if (other->GetKind() == MUIKind::String) {
        return AppendString(static_cast<const MUIString&>(*other));
    }
    return MUIObjectHandle(new MUILinearObject(Self()))->Concatenate(other);
}

std::u16string MUIString::ToLinearText() const { return text_; }

std::u16string MUIString::ToPresentationMathML() const {
    if (text_.empty()) {
        return u"<mrow><mi></mi></mrow>";
    }
    return u"<mrow>" + MathMLTokens(text_) + u"</mrow>";
}

// Greek letters become their TeX command words. A command word is always
// followed by a space, so that a following letter cannot extend it.
std::u16string MUIString::ToTeX() const {
    const TexUnicodeConverter converter;
    const auto& commands = converter.GetReverseTable();
    std::u16string out;
    for (char16_t c : text_) {
        const auto found = commands.find(c);
        if (found == commands.end()) {
            if (const std::u16string* symbol = SymbolCommand(c)) {
                out += *symbol;
            } else {
                AppendTexCharacter(out, c);
            }
            continue;
        }
        out += found->second;
        if (!found->second.empty() && found->second.front() == u'\\') {
            out.push_back(u' ');
        }
    }
    return out;
}
