// A free handle that sets the two variables of a 2-D vector to the place
// where the user drops it, in every target (a Locator in Mathematica). Its
// kind is kDragHandle: the element lists find the handles by it and hand
// their dragged figure objects to the model, which marks the matching
// applet points draggable.
//
// The handle's position lives in the runtime: JavaScript's dragHandlesList
// (the handle index is the element's place among the drag-type inputs),
// Lua's controlArray with its onMove handlers, Java's DraggableHandle on
// the canvas.
#pragma once

#include <string>
#include <vector>

#include "applets/UIElement.h"
#include "numeric/SCReal.h"

class gobject;

class DragHandleInputUIElement : public InputVectorUIElement {
public:
    DragHandleInputUIElement(const SymVector& variable, SCReal handleSize, gobject* draggedObject)
        : InputVectorUIElement(variable), draggedObject(draggedObject), handleSize(handleSize)
    {
        kind = kDragHandle;
    }

    void JavaDeclare(CodeBuffer& buffer) const override;
    void JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const override;
    void JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const override;
    // The pair's local variable at the variables' current values.
    bool MathematicaDeclare(CodeBuffer& buffer, bool commaFirst) const override;
    void MathematicaBind(CodeBuffer& buffer) const override;
    void MathematicaGraphics(CodeBuffer& buffer) const override;
    bool JavaScriptDragHandleEntry(CodeBuffer& buffer) const override;
    // Only the dragged handle's block acts: the variables take its place.
    void JavaScriptReadDragHandle(CodeBuffer& buffer, int& handleIndex) const override;
    void JavaScriptWriteDragHandle(CodeBuffer& buffer, int& handleIndex) const override;
    void LuaReadInput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;
    // The handle lives on the canvas, not in the panel.
    int GetPanelRowCount() const override { return 0; }

    // The figure object whose applet point follows the handle; not owned.
    gobject* draggedObject;
    // The handle's circle is drawn with twice this value.
    SCReal handleSize;
};

// Texts shared by the drag-type inputs.
// twice the handle size, "%f": the radius of the handle's circle.
std::u16string HandleRadiusText(SCReal handleSize);
// "if (commonGlobal.currentDraggable == k) {", the body lines, "}".
void AppendDraggedHandleBlock(CodeBuffer& buffer, int handleIndex, const std::vector<std::u16string>& body);
// "dragHandlesList[k].x = x; dragHandlesList[k].y = y; ".
void AppendPlaceHandle(CodeBuffer& buffer, int handleIndex, const std::u16string& x, const std::u16string& y);
// A controlArray entry of type "dragHandle" at (x, y), a comma first when
// an earlier entry was written, with an onMove handler made of setPos, the
// body lines and onDragHandleMove().
void AppendLuaDragHandleEntry(CodeBuffer& buffer, bool commaFirst, const std::u16string& x, const std::u16string& y,
                              const std::vector<std::u16string>& onMoveBody);
