// Every applet geometry object of one applet model, in the order added,
// owned by the list. Add gives each object its identifier ("JGOB" and its
// position); the passes call one operation of every object in list order,
// the JavaScript and Lua ones with a comment line naming the object first
// and, where marked, passing over objects whose skipComputeAndBounds is set.
// Passes never add, remove or reorder objects. Exporting thread only.
#pragma once

#include <string>
#include <vector>

#include "applets/AppletGeometryObject.h"
#include "symbolic/core/SCList.h"

class AppletGeometryObjectList : public SCList<AppletGeometryObject> {
public:
    AppletGeometryObjectList() = default;
    AppletGeometryObjectList(const AppletGeometryObjectList&) = delete;
    AppletGeometryObjectList& operator=(const AppletGeometryObjectList&) = delete;
    // Deletes every object.
    ~AppletGeometryObjectList() override;

    // identifier = "JGOB" + the count before it, then appended (the list takes it).
    void Add(AppletGeometryObject* object);
    // The first object made from that figure object; null when none.
    AppletGeometryObject* FindBySource(const gobject* source) const;
    // Sets the draggable flag of the points made from these figure objects.
    void MarkDraggablePoints(const std::vector<gobject*>& draggedObjects) const;

    void JavaBounds(const std::u16string& box, CodeBuffer& buffer) const;
    void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const;
    void JavaDeclare(CodeBuffer& buffer) const;
    void JavaCompute(CodeBuffer& buffer) const;
    void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const;
    void JavaScriptCompute(CodeBuffer& buffer) const;
    // Every object's bounds, then every object's line bounds.
    void JavaScriptBounds(CodeBuffer& buffer) const;
    void LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const;
    void LuaCompute(CodeBuffer& buffer) const;
    void LuaBounds(CodeBuffer& buffer) const;
    void SkipIfNotUsed(const SymScalarList& usedVariables) const;
    // Each object's primitive, the last one told so.
    void MathematicaGraphics(CodeBuffer& buffer) const;
    void MathematicaAfterGraphics(CodeBuffer& buffer) const;
    void MathematicaSetup(CodeBuffer& buffer) const;
    void MathematicaVariables(CodeBuffer& buffer) const;
    void CollectValues(SymScalarList& values) const;
};

// A walk over the list from the first object added to the last.
class AppletGeometryObjectListIterator : public SCListIterator<AppletGeometryObject> {
public:
    explicit AppletGeometryObjectListIterator(AppletGeometryObjectList& list) : SCListIterator(list) {}
};
