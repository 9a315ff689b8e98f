/*
 * Runs one program section at a time over the applet's elements, handing each the shared buffer in
 * list order. Plain sections just forward the call. Comma-separated sections also track whether an
 * earlier element wrote something, and indexed sections pass one running counter by reference
 * through the whole pass. The order of the list therefore fixes both the order of the text and the
 * numbering of handles and controls, which must agree between the reading and the writing passes.
 */
#include "applets/UIElementList.h"

#include <iterator>
#include <vector>

#include "applets/DragHandleInputUIElement.h"

UIElementList::~UIElementList()
{
    // Each element is unlinked before it is deleted, so the list never holds a dangling pointer;
    // the null from an empty list ends the loop.
    while (UIElement* element = RemoveFirst())
        delete element;
}

void UIElementList::JavaDeclare(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaDeclare(buffer);
}

void UIElementList::JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaCreate(canvas, panel, buffer);
}

void UIElementList::JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaReadInput(canvas, buffer);
}

void UIElementList::JavaWriteOutput(const std::u16string& canvas, CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaWriteOutput(canvas, buffer);
}

void UIElementList::JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaAnimate(canvas, buffer);
}

bool UIElementList::MathematicaControl(CodeBuffer& buffer) const
{
    // Drag handles and vector outputs write no row: each element writes
    // into its own buffer, and only the rows written are separated, so the
    // list never holds an empty entry.
    std::vector<std::u16string> rows;
    for (const UIElement* element : *this) {
        // The scratch buffer takes over the indentation, so the row reads as if it had been
        // written straight into the target.
        CodeBuffer row;
        row.indentUnit = buffer.indentUnit;
        row.level = buffer.level;
        // Every element is told it is the last, so none writes its own comma; which row really is
        // last is known only after the loop.
        element->MathematicaControl(row, true);
        if (!row.text.empty())
            rows.push_back(std::move(row.text));
    }
    // Writing i + 1 < size rather than i < size - 1 keeps an empty list from wrapping around. Rows
    // "A\n" and "B\n" become "A,\nB\n".
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // The comma goes before the row's line feed, as a row not last
        // writes it.
        std::u16string& text = rows[i];
        text.insert(!text.empty() && text.back() == u'\n' ? text.size() - 1 : text.size(), u",");
    }
    for (const std::u16string& text : rows)
        buffer.Append(text);
    return !rows.empty();
}

void UIElementList::MathematicaBind(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->MathematicaBind(buffer);
}

bool UIElementList::MathematicaDeclare(CodeBuffer& buffer) const
{
    bool written = false;
    // The call has to stand left of the ||. The other way round, the first written entry would
    // short-circuit the test and the remaining elements would never be asked.
    for (const UIElement* element : *this)
        written = element->MathematicaDeclare(buffer, written) || written;
    return written;
}

void UIElementList::MathematicaGraphics(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->MathematicaGraphics(buffer);
}

void UIElementList::CollectDraggedObjects(std::vector<gobject*>& draggedObjects) const
{
    // The cast rests on the kind alone, so only a DragHandleInputUIElement may carry kDragHandle.
    // The pointer is passed on without a null test, and ownership does not move.
    for (const UIElement* element : *this)
        if (element->kind == UIElement::kDragHandle)
            draggedObjects.push_back(static_cast<const DragHandleInputUIElement*>(element)->draggedObject);
}

void UIElementList::JavaScriptDragHandleEntries(CodeBuffer& buffer) const
{
    bool first = true;
    for (const UIElement* element : *this) {
        // The entry goes to a scratch buffer first, because the separator must precede it and is
        // wanted only if the element turns out to write one.
        CodeBuffer entry;
        if (!element->JavaScriptDragHandleEntry(entry))
            continue;
        if (!first)
            buffer.Append(u", ");
        buffer.Append(entry.text);
        first = false;
    }
}

void UIElementList::JavaScriptDeclare(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaScriptDeclare(buffer);
}

void UIElementList::JavaScriptReadInput(CodeBuffer& buffer) const
{
    // JavaScriptWriteOutput counts from 0 over the same order, so a handle finds the same index in
    // both passes.
    int handleIndex = 0;
    for (const UIElement* element : *this) {
        element->JavaScriptReadDragHandle(buffer, handleIndex);
        element->JavaScriptReadInput(buffer);
    }
}

void UIElementList::JavaScriptWriteOutput(CodeBuffer& buffer) const
{
    int handleIndex = 0;
    for (const UIElement* element : *this) {
        element->JavaScriptWriteDragHandle(buffer, handleIndex);
        element->JavaScriptWriteOutput(buffer);
    }
}

void UIElementList::JavaScriptInit(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->JavaScriptInit(buffer);
}

void UIElementList::JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const
{
    for (const UIElement* element : *this)
        element->JavaScriptWireEvents(buffer, boundsFollowFigure);
}

void UIElementList::HtmlTableRow(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->HtmlTableRow(buffer);
}

void UIElementList::PrepareCodeGenerator(CCodeGenerator& generator) const
{
    for (const UIElement* element : *this)
        element->PrepareCodeGenerator(generator);
}

void UIElementList::LuaDragHandleAfterControls(CodeBuffer& buffer) const
{
    bool first = true;
    for (const UIElement* element : *this) {
        // Separators are counted per handle, not per text written: three handles get two separator
        // lines, even if one of them writes nothing.
        if (element->kind != UIElement::kDragHandle)
            continue;
        if (!first)
            buffer.AppendLine(u", ");
        element->LuaAfterControls(buffer);
        first = false;
    }
}

void UIElementList::LuaAfterControls(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        if (element->kind != UIElement::kDragHandle)
            element->LuaAfterControls(buffer);
}

int UIElementList::LuaReadInput(CodeBuffer& buffer) const
{
    int controlIndex = 0;
    for (const UIElement* element : *this)
        element->LuaReadInput(buffer, controlIndex);
    return controlIndex;
}

int UIElementList::LuaWriteOutput(CodeBuffer& buffer, int startIndex) const
{
    // Starting from a given index lets a second list continue the numbering of a first one, for
    // instance from the count LuaReadInput returned.
    int controlIndex = startIndex;
    for (const UIElement* element : *this)
        element->LuaWriteOutput(buffer, controlIndex);
    return controlIndex;
}

void UIElementList::LuaInit(CodeBuffer& buffer) const
{
    for (const UIElement* element : *this)
        element->LuaInit(buffer);
}

void UIElementList::LuaWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const
{
    for (const UIElement* element : *this)
        element->LuaWireEvents(buffer, boundsFollowFigure);
}

// The flag is both input and result, so a caller can carry it from one list into the next and get
// a single comma-separated sequence.
void UIElementList::LuaControlEntry(CodeBuffer& buffer, bool& commaFirst) const
{
    for (const UIElement* element : *this)
        // An element that writes no entry leaves the separator state as it was.
        commaFirst = element->LuaControlEntry(buffer, commaFirst) || commaFirst;
}
