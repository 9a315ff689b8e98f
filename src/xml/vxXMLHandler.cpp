// The element handler base of the SAX layer.
#include "xml/vxXMLHandler.h"

void vxXMLHandler::StartElement(const std::u16string&, XmlAttributeMap&) {}

void vxXMLHandler::EndElement(const std::u16string&, std::u16string) {}

bool vxXMLHandler::ParseBool(std::u16string_view text)
{
    return text == u"1" || text == u"true" || text == u"t";
}
