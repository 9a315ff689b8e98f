#pragma once

// The engine's own variables explained on the drawing: while solving
// symbolically the engine introduces parameters (a distance, a direction, a
// radius, a coordinate pair, a point's place along an object) and records
// what each one stands for. When the user selects measurements whose results
// use such parameters, the select mode asks the engine to replay its records
// into this handler, which keeps those that concern the selected results and
// that no measurement of the figure already shows, as temporary items, and
// draws them over the figure. GUI thread only.
//
// Each record kept becomes a mark drawn in the system-variable style: a
// distance as a dashed dimension line between its points, a direction as
// the line through its points, a radius from the centre to the circle, a
// coordinate pair and a place along an object at their point, each labelled
// with its variable. Nothing is added to the document or the figure.

#include <map>
#include <string>
#include <vector>

#include "document/vxItem.h"
#include "engine/symgeom/SymVector.h"
#include "engine/symconstruct/AddedVariableNotifier.h"

class ktDC;
class vxDoc;
class vxDrawView;
class vxViewTransform;

class vxSystemVariableHandler : public AddedVariableInExpressionNotifier {
public:
    // Drops the watched variables and every temporary item.
    void Reset();
    void Clear() override { Reset(); }
    // The watched variables become those of the expression.
    void SetExpressionVariables(const SymScalar& expression);
    void SetExpressionVariables(const SymVector& expression);
    // Resets, then for each selected measurement with a complete result
    // watches its variables and has the engine replay its records.
    void CollectFromSelection(vxDoc* doc);

    void Distance(gobject* a, gobject* b, const SymScalar& value) override;
    void DirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& value) override;
    void Radius(gobject* circle, const SymScalar& value) override;
    void Coordinates(gobject* point, const SymVector& value) override;
    void Animation(gobject* point, gobject* curve, const SymScalar& parameter) override;

    // The temporary items over the figure; true when any was drawn. Nothing
    // when the program's result settings do not show system variables.
    bool Draw(ktDC& dc, const vxViewTransform& transform);

    // One record to show: the temporary point items it is drawn between (b
    // empty for one point; for a radius, b holds the circle) and its label.
    struct Mark {
        vxItemShared a, b;
        std::u16string label;
    };
    // Category ("distance", "angle", "radius", "coordinate",
    // "point_proportional") to its marks in the order made.
    std::map<std::string, std::vector<Mark>> shown;
    vxDrawView* view = nullptr;
};
