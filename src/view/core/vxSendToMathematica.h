#pragma once

// Writing a result's Mathematica input into the front end's input notebook
// over a link: the title query that tells whether there is an input
// notebook, and the packet that writes the text there or, without one,
// makes an input cell of it.

#include <string>

class MathLink;
class MathLinkSession;

// The text as the string of an input cell: quotes and backslashes escaped,
// between the cell prefix and suffix.
std::u16string MathematicaInputCellText(const std::u16string& text);

// The 8-bit form of the text for the link: each character through the
// link's conversion, the backslash of every escape form it makes for a
// non-ASCII character doubled, so that the escape reaches the notebook as
// written.
std::string ConvertTextForMathLink(MathLink& link, const std::u16string& text);

// Sends the text (nothing when it is empty) to the session's front end;
// false when nothing was sent (no link, a link that stays in error after
// one reconnection).
bool SendTextToMathematica(MathLinkSession& session, const std::u16string& text);
