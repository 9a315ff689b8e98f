#pragma once

// The handler side of the SAX layer (vxXMLParser): one handler object per
// element name, called at the start and at the end of every element of that
// name, and the attribute map it receives.

#include <string>
#include <string_view>
#include <unordered_map>

// The attributes of one start tag, attribute name (as written) to value (as
// the library reports it: references replaced, white space normalised).
class XmlAttributeMap : public std::unordered_map<std::u16string, std::u16string> {
public:
    // The value stored under the name; an attribute the element does not
    // carry is first entered with the empty text, so it reads as "".
    std::u16string& Get(const std::u16string& name) { return (*this)[name]; }
};

// Base of every element handler. It has no data; the operations do nothing.
// A handler serves every occurrence of its element in a parse, so per-element
// state is cleared in Reset or StartElement. Handlers have no error channel:
// they record problems in their owner's state. They run on the thread that
// called the parse.
class vxXMLHandler {
public:
    virtual ~vxXMLHandler() = default;

    // Called right before each StartElement of an element this handler serves.
    virtual void Reset() {}
    // At the start tag: the element name exactly as written, and its
    // attributes (the map lives until this call returns).
    virtual void StartElement(const std::u16string& name, XmlAttributeMap& attributes);
    // At the end of the element: the character data lying directly inside it
    // (CDATA included, its children's text excluded), untrimmed.
    virtual void EndElement(const std::u16string& name, std::u16string text);

    // The handlers' reading of a boolean attribute: true for exactly "1",
    // "true" and "t", false for any other text.
    static bool ParseBool(std::u16string_view text);
};
