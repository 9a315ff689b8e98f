#pragma once

// The program's SAX layer: parses a document and dispatches each element to
// the handler registered under the element's name, giving the handler the
// element's attributes at its start and the element's own text at its end
// (vxXMLHandler states exactly what a handler receives).
//
// Every parse is hardened for outside input (XMLLimits.h): a document type
// declaration is a fatal error, nothing the document names is ever opened,
// and nesting deeper than kMaxXMLElementDepth or an element with more than
// kMaxXMLAttributes attributes stops the parse as a failure.
// A failed parse has already dispatched every element before the failure.
//
// Threads: one parse at a time per parser, on the calling thread; a handler
// belongs to one parser. The XML library is initialised on first use.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xml/vxXMLHandler.h"

class vxXMLParser {
public:
    vxXMLParser();
    virtual ~vxXMLParser();
    vxXMLParser(const vxXMLParser&) = delete;
    vxXMLParser& operator=(const vxXMLParser&) = delete;

    // Stores the handler under the element name (compared exactly), replacing
    // and releasing any handler stored under it before. The parser keeps one
    // reference, and another while the handler runs, so a handler may be
    // replaced or removed from inside its own callback.
    void RegisterHandler(const std::u16string& name, std::shared_ptr<vxXMLHandler> handler);
    // The handler stored under the name, or an empty pointer.
    std::shared_ptr<vxXMLHandler> FindHandler(const std::u16string& name) const;
    // Removes every handler. A running parse goes on to the end dispatching
    // nothing (this is how a handler abandons the rest of a document).
    void ClearHandlers();

    // Parses a document held in memory, read in place (not copied, not kept);
    // the encoding comes from a byte-order mark, the first bytes and the XML
    // declaration. True when no fatal error was reported and no limit was hit.
    // A parse started from inside a handler of this parser returns false. An
    // exception thrown by a handler stops the parse and passes to the caller.
    bool ParseBuffer(const void* bytes, std::size_t byteCount);
    // Parses the text's 16-bit units. They are UTF-16 whatever the text's XML
    // declaration says, so the encoding is given, not guessed.
    bool ParseString(std::u16string_view text);
    // Parses the local file at the path (never a URL); false when it cannot be
    // read.
    bool ParseFile(const std::u16string& path);

    // What stopped the last parse that failed: the library's message (or the
    // limit that was hit) and the line it was reading, 0 when unknown. Empty
    // after a parse that succeeded.
    struct ParseError {
        std::u16string message;
        std::size_t line = 0;
    };
    const ParseError& GetLastError() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
