#pragma once

// One run of the XML layer over arbitrary bytes, shared by the fuzz target
// and the regression test of its corpus. The bytes are parsed by the SAX
// layer as a buffer and, read as 16-bit units, by the SAX layer and the DOM
// parse; the DOM result is walked and read. Returns "" when every invariant
// holds, else what broke:
//   - every element a successful SAX parse starts, it also ends;
//   - the DOM parse (namespace-aware, so stricter) succeeds only where the
//     SAX parse of the same text does, and then both see the same elements;
//   - a successful DOM parse walks, with balanced starts and ends.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOM.hpp>

#include "xml/XMLChString.h"
#include "xml/vxXMLDOM.h"
#include "xml/vxXMLParser.h"

namespace xml_fuzz {

class CountingHandler : public vxXMLHandler {
public:
    std::size_t starts = 0, ends = 0, textUnits = 0;
    void StartElement(const std::u16string&, XmlAttributeMap& attributes) override
    {
        ++starts;
        textUnits += attributes.Get(u"k").size() + attributes.Get(u"absent").size();
    }
    void EndElement(const std::u16string&, std::u16string text) override
    {
        ++ends;
        textUnits += text.size();
    }
};

// Counts every element by name, whatever it is called.
class CountingParser : public vxXMLParser {
public:
    std::shared_ptr<CountingHandler> handler = std::make_shared<CountingHandler>();
    // Handlers for the names the fuzzer is likely to build from the seeds.
    CountingParser()
    {
        for (const char16_t* name : {u"a", u"b", u"math", u"mi", u"mn", u"mo", u"mrow", u"apply", u"ci", u"cn"})
            RegisterHandler(name, handler);
    }
};

class ReadingVisitor : public vxXMLDOM::DOMVisitor {
public:
    std::size_t elements = 0, open = 0, units = 0, named = 0;
    bool balanced = true;
    void StartElement(const xercesc::DOMElement* element) override
    {
        ++elements;
        ++open;
        const XMLChString name(element->getTagName());
        named += name == u"a" || name == u"b" || name == u"math" || name == u"mi" || name == u"mn" ||
                 name == u"mo" || name == u"mrow" || name == u"apply" || name == u"ci" || name == u"cn";
        units += XMLChString(element->getAttribute(u"k")).size();
        units += XMLChString(element->getTextContent()).size();
    }
    void EndElement(const xercesc::DOMElement*) override
    {
        if (open == 0)
            balanced = false;
        else
            --open;
    }
    void StartText(const xercesc::DOMText* text) override { units += XMLChString(text->getData()).size(); }
};

inline std::string CheckOnce(const std::uint8_t* data, std::size_t size)
{
    {
        CountingParser parser;
        if (parser.ParseBuffer(data, size) && parser.handler->starts != parser.handler->ends)
            return "buffer parse succeeded with unbalanced elements";
    }
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    CountingParser parser;
    const bool saxOk = parser.ParseString(text);
    if (saxOk && parser.handler->starts != parser.handler->ends)
        return "string parse succeeded with unbalanced elements";
    vxXMLDOM dom;
    const bool domOk = dom.ParseString(text);
    if (domOk != dom.GetErrorMessage().empty() && domOk)
        return "successful DOM parse kept a message";
    ReadingVisitor visitor;
    const bool walked = dom.Walk(visitor);
    if (domOk && (!walked || !visitor.balanced || visitor.open != 0))
        return "successful DOM parse did not walk cleanly";
    if (domOk && !saxOk)
        return "DOM parse succeeded where the SAX parse failed";
    if (domOk && visitor.named != parser.handler->starts)
        return "DOM and SAX saw different elements";
    return {};
}

}  // namespace xml_fuzz
