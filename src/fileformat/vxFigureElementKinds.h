#pragma once

// The element handlers of relations, polygons, curves and transformations,
// and the helpers their elements share.

#include <optional>
#include <unordered_map>
#include <utility>

#include "document/vxItem.h"
#include "engine/facade/FigureEngine.h"
#include "fileformat/vxDocXmlParser.h"
#include "numeric/s_vector.h"

class gobject;
class vxDoc;
class vxResizeableBox;
class vxViewPlacement;
class wxXmlOutputStream;

// arc, ngon, ngon_item, curve_approximation, curve_approximation_item,
// incidence, tangency, polygon, polygon_segment.
void RegisterPolygonHandlers(vxDocXmlParser& parser);
// function, function_generic, locus, envelope, envelope_item.
void RegisterCurveHandlers(vxDocXmlParser& parser);
// rotation, dilation, reflection, translation.
void RegisterTransformHandlers(vxDocXmlParser& parser);
// The mechanics inputs and the measurements of mechanics results.
void RegisterMechanicsHandlers(vxDocXmlParser& parser);
// plot, table, their children and their styles.
void RegisterPlotTableHandlers(vxDocXmlParser& parser);
// text, picture, expression, expression_annotation.
void RegisterTextHandlers(vxDocXmlParser& parser);

// The object's place in the engine's whole list (switched-off edges too),
// -1 when it is not there; and moving it to just before or after another.
int vxRawObjectPlace(vxDoc& doc, const SCGObject& object);
void vxMoveObjectNextTo(vxDoc& doc, const SCGObject& object, const SCGObject& anchor, bool after);

// Each point's label as vxDoc::FindLabelForPoint finds it (the first label
// on the point in the document's walk), for all points in one walk: asking
// the document point by point takes a walk each.
std::unordered_map<const vxItem*, vxItemWeak> vxMapPointLabels(vxDoc& doc);

// A world anchor (`anchor_x`, `anchor_y`), when the item follows one, and
// reading it back: none unless both parts are numbers.
void vxWriteAnchor(wxXmlOutputStream& writer, const vxViewPlacement& placement);
std::optional<s_point> vxReadAnchor(XmlAttributeMap& attributes);

// What a read would not give a box by itself: grabbed edges (`edges`), an
// aspect other than the one reading sets (`aspect_mode`, `aspect_ratio`;
// reading sets the rectangle's, a picture's image's) and an anchor.
void vxWriteBoxState(wxXmlOutputStream& writer, const vxResizeableBox& box, double readRatio);
double vxRectangleRatio(const vxResizeableBox& box);

// The state vxWriteBoxState wrote, kept from the start element until the
// box is complete (a picture sets its image's aspect at its end).
struct vxBoxState {
    std::optional<int> edges;
    std::optional<std::pair<int, double>> aspect;
    std::optional<s_point> anchor;

    vxBoxState() = default;
    explicit vxBoxState(XmlAttributeMap& attributes);
    void ApplyTo(vxResizeableBox& box) const;
};

// The attribute as a number; the fallback when it is absent or no number.
double vxReadReal(XmlAttributeMap& attributes, const char16_t* key, double fallback);
// A whole number within 32 bits, else the fallback.
std::int32_t vxParseInteger(std::u16string_view text, std::int32_t fallback);

// Collects the `id` of a child element under a key of the element being
// read: the fixed key, or the child's `type` when there is none
// (`ngon_item`, `curve_approximation_item`: "point"; `envelope_item`:
// "parent").
class vxChildIdHandler : public vxDocXmlParser::vxDocXmlHandler {
public:
    vxChildIdHandler(vxDocXmlParser* parser, const char16_t* key) : vxDocXmlParser::vxDocXmlHandler(parser), key_(key) {}
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;

private:
    const char16_t* key_;
};
