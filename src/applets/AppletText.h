// Small text helpers of the applet writers: printf-style formatting that
// always uses the C locale (a generated program must read "3.300000",
// never "3,300000", whatever the interface language) and the escaping of
// texts that go between the double quotes of a string literal in one of the
// target languages.
#pragma once

#include <string>
#include <string_view>

#include "symbolic/core/WideString.h"

// The languages a generated applet is written in.
enum class AppletLanguage { Java, JavaScript, Lua, Mathematica };

// printf-style text of the arguments, in the C locale.
template <typename... Args>
std::u16string AppletFormat(std::u16string_view format, const Args&... args)
{
    std::u16string text;
    FormatText(text, format, args...);
    return text;
}

// The text as it must stand between the double quotes of a string literal
// of that language so that the program shows it unchanged: backslash,
// double quote, line feed and carriage return become escapes in every
// language, and in JavaScript "</" becomes "<\/" so that a label never
// closes the page's script element. A plain text comes back unchanged.
std::u16string EscapeStringLiteral(std::u16string_view text, AppletLanguage language);

// The text as plain text inside HTML markup (an element's content or an
// attribute value): "&", "<", ">" and the double quote become entities.
std::u16string EscapeHtmlText(std::u16string_view text);

// The runtime's update after an input changed, with its six arguments:
// doFullUpdate (the view refitted to the figure) while the bounds follow
// the figure, else doMoveUpdate. The same line in JavaScript and Lua.
std::u16string RuntimeUpdateLine(bool boundsFollowFigure);
