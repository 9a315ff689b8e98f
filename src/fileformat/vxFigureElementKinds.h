#pragma once

// The element handlers of relations, polygons, curves and transformations,
// and what the undo snapshot needs to know of their kinds.

#include <unordered_set>

class gobject;
class vxDoc;
class vxDocXmlParser;
class vxItem;

// incidence, tangency, polygon, polygon_segment.
void RegisterPolygonHandlers(vxDocXmlParser& parser);
// function, locus.
void RegisterCurveHandlers(vxDocXmlParser& parser);
// rotation, dilation, reflection, translation.
void RegisterTransformHandlers(vxDocXmlParser& parser);
// The mechanics inputs and the measurements of mechanics results.
void RegisterMechanicsHandlers(vxDocXmlParser& parser);
// plot, table, their children and their styles.
void RegisterPlotTableHandlers(vxDocXmlParser& parser);

// Whether the item is of a kind (among those above, infinite lines and
// axes) whose element reads back into the same item and engine objects;
// those objects join written: the item's own and the edges without an item
// of their own that reading it makes again.
bool vxAddWrittenObjects(vxDoc& doc, const vxItem& item, std::unordered_set<const gobject*>& written);
