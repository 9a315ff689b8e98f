/*
 * Sends a text to the Mathematica front end over the session's link. SendTextToMathematica obtains
 * a working link, asks through HasInputNotebook whether there is a notebook to write into, and
 * lets the answer choose both the text and the function wrapped around it. The text is escaped as
 * a cell first, if needed, and converted for the link last.
 */
#include "view/core/vxSendToMathematica.h"

#include "platform/MathLink.h"
#include "toolkit/WxText.h"

namespace {

constexpr const char* kOptionsFunction = "FrontEnd`AbsoluteOptions";
constexpr const char* kInputNotebookFunction = "FrontEnd`InputNotebook";
constexpr const char* kWriteFunction = "FrontEnd`NotebookWrite";
constexpr const char* kEvaluationFunction = "ToExpression";
constexpr const char* kOptionName = "WindowTitle";
constexpr const char16_t* kCellPrefix = u"Cell[\"";
constexpr const char16_t* kCellSuffix = u"\", \"Input\", ShowSpecialCharacters->True]";

// Whether the front end has an input notebook: its title query does not
// fail.
bool HasInputNotebook(MathLink& link)
{
    // Sends AbsoluteOptions[InputNotebook[], "WindowTitle"]. The counts 2 and 0 are argument
    // counts and must match what is put after them.
    link.MLNewPacket();
    link.MLPutFunction(kOptionsFunction, 2);
    link.MLPutFunction(kInputNotebookFunction, 0);
    link.MLPutString(kOptionName);
    link.MLEndPacket();
    link.MLFlush();
    std::string title;
    ReadMathLinkExpression(link, title);
    // Any other answer counts as a notebook, even an empty title.
    return title != "$Failed";
}

}  // namespace

std::u16string MathematicaInputCellText(const std::u16string& text)
{
    std::u16string cell = kCellPrefix;
    for (const char16_t c : text) {
        // With the text a"b the cell reads Cell["a\"b", "Input", ShowSpecialCharacters->True].
        if (c == u'\\' || c == u'"')
            cell += u'\\';
        cell += c;
    }
    cell += kCellSuffix;
    return cell;
}

std::string ConvertTextForMathLink(MathLink& link, const std::u16string& text)
{
    std::string out;
    // Walks code points, not UTF-16 units, so a surrogate pair is converted as one character.
    for (const char32_t c : CodePointsOfUtf16(text)) {
        char buffer[16] = {};
        const int length = link.MLConvertCharacter(static_cast<unsigned long>(c), buffer);
        // A character with no conversion, or one that fills the buffer, is dropped and the rest
        // still goes out.
        if (length <= 0 || length >= static_cast<int>(sizeof buffer))
            continue;
        if (c >= 0x80 && length > 1 && buffer[0] == '\\' && buffer[1] == ':')
            out += '\\';
        out.append(buffer, static_cast<std::size_t>(length));
    }
    return out;
}

bool SendTextToMathematica(MathLinkSession& session, const std::u16string& text)
{
    if (text.empty())
        return false;
    MathLink* link = session.GetMathLink();
    if (!link)
        return false;
    link->MLReady();
    if (link->MLError() != 0) {
        // Closing invalidates the old pointer, so the link is fetched again before use.
        session.CloseMathLink(true);
        link = session.GetMathLink();
        if (!link || link->MLError() != 0)
            return false;
    }
    // Must precede the conversion and the packet below, since both depend on the answer.
    const bool hasNotebook = HasInputNotebook(*link);
    const std::string converted = ConvertTextForMathLink(*link, hasNotebook ? text : MathematicaInputCellText(text));
    link->MLNewPacket();
    if (hasNotebook) {
        link->MLPutFunction(kWriteFunction, 2);
        link->MLPutFunction(kInputNotebookFunction, 0);
    } else {
        link->MLPutFunction(kEvaluationFunction, 1);
    }
    link->MLPutString(converted.c_str());
    link->MLEndPacket();
    link->MLFlush();
    // True means the packet was put and flushed; no reply is awaited.
    return true;
}
