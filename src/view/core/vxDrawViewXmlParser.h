#pragma once

// Reads a drawing view's settings back from a figure text: the "geometry"
// (origin, world scale, axes and grid shown) and "display" (scroll and zoom,
// taken only while the figure is being opened) elements inside "draw_view".
// Nothing else of the text is looked at. Whether the parse is inside a
// "draw_view" element is this parser's own state, so one text cut off
// inside the element never leaks into the next text read. GUI thread only.

#include <memory>
#include <string>

#include "xml/vxXMLHandler.h"
#include "xml/vxXMLParser.h"

class vxDrawView;

class vxDrawViewXmlParser : public vxXMLParser {
public:
    explicit vxDrawViewXmlParser(vxDrawView* view);

    // False for a text that does not parse (settings read before the fault
    // stay applied) and, doing nothing, without a view.
    bool ParseFile(const std::u16string& path);
    bool ParseBuffer(const void* bytes, std::size_t count);

    class vxDrawViewXmlHandler : public vxXMLHandler {
    public:
        explicit vxDrawViewXmlHandler(vxDrawViewXmlParser* parser) : parser(parser) {}
        // The view to configure, its transform given device metrics; null
        // outside a "draw_view" element or without a view.
        vxDrawView* ViewToConfigure() const;
        vxDrawViewXmlParser* parser;
    };
    class DVXH_Display;
    class DVXH_Document;
    class DVXH_DrawView;
    class DVXH_Geometry;

    vxDrawView* view;
    bool inView = false;
};
