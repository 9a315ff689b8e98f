#pragma once

// A DOM parse of a text held in memory and a depth-first walk of the result,
// for readers that want the whole tree (the MathML readers).
//
// The parse is hardened like the SAX layer's (XMLLimits.h): a document type
// declaration fails, nothing the document names is opened, nesting deeper
// than kMaxXMLElementDepth fails, and so does an element with more than
// kMaxXMLAttributes attributes (with its own message). The walk is
// iterative, so no document can exhaust the stack, and visits at most
// kMaxXMLWalkNodes nodes.
//
// Ownership: the document belongs to the library's builder, which this object
// owns; node pointers handed to a visitor are valid until the next
// ParseString, Reset or destruction. A visitor must not parse with or reset
// the object that is walking it. Threads: one object per thread; the XML
// library is initialised on first use.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMNode;
class DOMText;
XERCES_CPP_NAMESPACE_END

class vxXMLDOM {
public:
    // Base of DOM walkers; every operation does nothing here.
    class DOMVisitor {
    public:
        virtual ~DOMVisitor() = default;
        virtual void StartNode(const xercesc::DOMNode* node);
        virtual void EndNode(const xercesc::DOMNode* node);
        virtual void StartElement(const xercesc::DOMElement* element);
        virtual void EndElement(const xercesc::DOMElement* element);
        virtual void StartText(const xercesc::DOMText* text);
        virtual void EndText(const xercesc::DOMText* text);
    };

    vxXMLDOM();
    ~vxXMLDOM();
    vxXMLDOM(const vxXMLDOM&) = delete;
    vxXMLDOM& operator=(const vxXMLDOM&) = delete;

    // Resets, then parses the text's 16-bit units (UTF-16 whatever the XML
    // declaration says). True and the document kept on success; otherwise
    // no document, false, and the library's message (empty when the failure
    // came with none).
    bool ParseString(std::u16string_view text);

    // False when there is no document, it has no root element, or the walk
    // reached kMaxXMLWalkNodes. Otherwise walks the root element and its
    // following siblings, each with its subtree, and returns true. Per node:
    // StartNode; StartElement for an element, StartText for a text node; the
    // children in order; EndElement or EndText; EndNode. Other nodes
    // (comments, CDATA sections, processing instructions) get only StartNode
    // and EndNode, so CDATA is not seen as text.
    bool Walk(DOMVisitor& visitor) const;

    // Releases the documents the builder made, forgets the document and
    // empties the message.
    void Reset();

    // The message of the last failed parse; empty after a successful one.
    const std::u16string& GetErrorMessage() const { return message_; }

private:
    class Builder;
    std::unique_ptr<Builder> builder_;     // made on the first parse, then kept
    xercesc::DOMDocument* document_ = nullptr;  // owned by the builder
    std::u16string message_;
};
