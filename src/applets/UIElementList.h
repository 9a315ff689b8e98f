// The applet model's inputs or outputs, in the order the export settings
// added them, owned by the list. The writers never walk the elements: every
// program section is one pass that calls the matching UIElement operation
// on each element in order, adding only what no single element knows (the
// last one, an earlier entry, a running index, the drag-handle filter, the
// separators of a comma-separated list). Passes never change the list.
// Exporting thread only.
#pragma once

#include <string>
#include <vector>

#include "applets/UIElement.h"
#include "symbolic/core/SCList.h"

class gobject;

class UIElementList : public SCList<UIElement> {
public:
    UIElementList() = default;
    UIElementList(const UIElementList&) = delete;
    UIElementList& operator=(const UIElementList&) = delete;
    // Destroys every element.
    ~UIElementList() override;

    void JavaDeclare(CodeBuffer& buffer) const;
    void JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const;
    void JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const;
    void JavaWriteOutput(const std::u16string& canvas, CodeBuffer& buffer) const;
    void JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer) const;
    // The rows of the elements that write one, separated by commas; whether
    // any was written.
    bool MathematicaControl(CodeBuffer& buffer) const;
    void MathematicaBind(CodeBuffer& buffer) const;
    // Each element told whether an earlier one wrote an entry; true when any did.
    bool MathematicaDeclare(CodeBuffer& buffer) const;
    void MathematicaGraphics(CodeBuffer& buffer) const;
    // Appends the dragged figure object of every drag handle, in list order.
    void CollectDraggedObjects(std::vector<gobject*>& draggedObjects) const;
    // The written entries joined by ", " appended straight to the text.
    void JavaScriptDragHandleEntries(CodeBuffer& buffer) const;
    void JavaScriptDeclare(CodeBuffer& buffer) const;
    // Per element the drag-handle step, then the plain one; one handle
    // index from 0 for the pass.
    void JavaScriptReadInput(CodeBuffer& buffer) const;
    void JavaScriptWriteOutput(CodeBuffer& buffer) const;
    void JavaScriptInit(CodeBuffer& buffer) const;
    void JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const;
    void HtmlTableRow(CodeBuffer& buffer) const;
    void PrepareCodeGenerator(CCodeGenerator& generator) const;
    // The drag handles' after-controls code, a line ", " between them.
    void LuaDragHandleAfterControls(CodeBuffer& buffer) const;
    // The after-controls code of every element that is not a drag handle.
    void LuaAfterControls(CodeBuffer& buffer) const;
    // Control index from 0; the index after the last element.
    int LuaReadInput(CodeBuffer& buffer) const;
    // Control index from startIndex; the index after the last element.
    int LuaWriteOutput(CodeBuffer& buffer, int startIndex) const;
    void LuaInit(CodeBuffer& buffer) const;
    void LuaWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const;
    // The flag carried from element to element: true once an entry was written.
    void LuaControlEntry(CodeBuffer& buffer, bool& commaFirst) const;
};
