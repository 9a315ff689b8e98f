/*
 * Escapes label text for string literals and HTML, and supplies the update call that generated
 * programs make. The functions keep no state and return new strings.
 */
#include "applets/AppletText.h"

std::u16string EscapeStringLiteral(std::u16string_view text, AppletLanguage language)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    // Walked by index because the slash case looks back at the preceding source character: in
    // JavaScript a slash right after "<" gains a backslash, while "a/b" stays as it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'"':
            escaped += u"\\\"";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        case u'\r':
            escaped += u"\\r";
            break;
        case u'/':
            // "</script>" inside a page's script would end the script there.
            if (language == AppletLanguage::JavaScript && i > 0 && text[i - 1] == u'<')
                escaped += u"\\/";
            else
                escaped += c;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Each source character is replaced once, in a single pass, so the ampersand that begins a written
// entity is not escaped again.
std::u16string EscapeHtmlText(std::u16string_view text)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    for (const char16_t c : text) {
        const char16_t* entity = c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : c == u'>' ? u"&gt;" : c == u'"' ? u"&quot;" : nullptr;
        if (entity != nullptr)
            escaped += entity;
        else
            escaped += c;
    }
    return escaped;
}

std::u16string RuntimeUpdateLine(bool boundsFollowFigure)
{
    return std::u16string(boundsFollowFigure ? u"doFullUpdate" : u"doMoveUpdate") +
           u"(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, "
           u"commonGlobal.world2Screen, commonGlobal.screen2World);";
}
