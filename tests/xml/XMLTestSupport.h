#pragma once

// Shared pieces of the XML layer's tests: a handler that records every call
// it receives as one line of text, and a DOM visitor that does the same.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "xml/XMLChString.h"
#include "xml/vxXMLDOM.h"
#include "xml/vxXMLHandler.h"
#include "xml/vxXMLParser.h"

using XMLLog = std::vector<std::u16string>;

// "reset NAME", "start NAME k=v k=v" (attributes sorted), "end NAME|TEXT".
class RecordingHandler : public vxXMLHandler {
public:
    RecordingHandler(std::shared_ptr<XMLLog> log, std::u16string tag = u"") : log_(std::move(log)), tag_(std::move(tag)) {}

    void Reset() override { log_->push_back(tag_ + u"reset"); }
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override
    {
        std::vector<std::u16string> pairs;
        for (const auto& [key, value] : attributes)
            pairs.push_back(key + u"=" + value);
        std::sort(pairs.begin(), pairs.end());
        std::u16string line = tag_ + u"start " + name;
        for (const auto& pair : pairs)
            line += u" " + pair;
        log_->push_back(line);
    }
    void EndElement(const std::u16string& name, std::u16string text) override
    {
        log_->push_back(tag_ + u"end " + name + u"|" + text);
    }

private:
    std::shared_ptr<XMLLog> log_;
    std::u16string tag_;
};

// Registers one recording handler under each name.
inline std::shared_ptr<XMLLog> RecordAll(vxXMLParser& parser, std::initializer_list<const char16_t*> names)
{
    auto log = std::make_shared<XMLLog>();
    auto handler = std::make_shared<RecordingHandler>(log);
    for (const char16_t* name : names)
        parser.RegisterHandler(name, handler);
    return log;
}

// "<name" / ">name", "#text[...]" / "/#text", "(node TYPE" / ")node TYPE".
class RecordingVisitor : public vxXMLDOM::DOMVisitor {
public:
    XMLLog log;

    void StartNode(const xercesc::DOMNode* node) override { log.push_back(u"(node " + Type(node)); }
    void EndNode(const xercesc::DOMNode* node) override { log.push_back(u")node " + Type(node)); }
    void StartElement(const xercesc::DOMElement* element) override
    {
        log.push_back(u"<" + XMLChString(element->getTagName()));
    }
    void EndElement(const xercesc::DOMElement* element) override
    {
        log.push_back(u">" + XMLChString(element->getTagName()));
    }
    void StartText(const xercesc::DOMText* text) override
    {
        log.push_back(u"#text[" + XMLChString(text->getData()) + u"]");
    }
    void EndText(const xercesc::DOMText*) override { log.push_back(u"/#text"); }

private:
    static std::u16string Type(const xercesc::DOMNode* node)
    {
        return std::u16string(1, static_cast<char16_t>(u'0' + node->getNodeType()));
    }
};
