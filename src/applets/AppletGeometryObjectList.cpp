/*
 * Holds the objects of one applet and turns them into program text by running one virtual
 * operation over all of them per pass. Add comes first, because the identifier it assigns is the
 * stem of the variable names and comment lines written later. MarkDraggablePoints and
 * SkipIfNotUsed then set flags on the objects, so they must run before the passes that read those
 * flags. The passes themselves share only the caller's buffer and, for declarations, its code
 * generator.
 */
#include "applets/AppletGeometryObjectList.h"

#include "applets/AppletGeometryPoint.h"
#include "applets/AppletText.h"

namespace {

// The objects of a pass that honours skipComputeAndBounds, each after its
// comment line.
template <typename Operation>
void CommentedPass(const AppletGeometryObjectList& list, CodeBuffer& buffer, std::u16string_view comment,
                   bool honourSkip, Operation operation)
{
    for (AppletGeometryObject* object : list) {
        // Declarations are run with honourSkip false, so a skipped object is still declared and
        // other text may go on naming it.
        if (honourSkip && object->skipComputeAndBounds)
            continue;
        // Written before the operation runs, so the comment line appears even for a kind whose
        // operation writes nothing.
        buffer.AppendLine(std::u16string(comment) + object->identifier);
        operation(*object);
    }
}

}  // namespace

AppletGeometryObjectList::~AppletGeometryObjectList()
{
    // Each object leaves the list before it is deleted, so the list does not hold a dangling
    // pointer. A null entry would end the loop early, which is one reason Add refuses null.
    while (AppletGeometryObject* object = RemoveFirst())
        delete object;
}

void AppletGeometryObjectList::Add(AppletGeometryObject* object)
{
    if (object == nullptr)
        return;
    // The count is read before appending, so the first object is JGOB0 and the third JGOB2.
    // Uniqueness rests on not removing objects between additions: with one of three gone, the next
    // would be JGOB2 again.
    object->identifier = AppletFormat(u"JGOB%ld", long{GetCount()});
    Append(object);
}

AppletGeometryObject* AppletGeometryObjectList::FindBySource(const gobject* source) const
{
    // A null argument would match the first object made without a source, so callers have to
    // filter null out beforehand, as MarkDraggablePoints does.
    for (AppletGeometryObject* object : *this)
        if (object->source == source)
            return object;
    return nullptr;
}

// The cast gives null both when no object has that source and when the object found is not a
// point, so one test covers both. The method is const because the list stays as it is; the flag is
// set on the objects it points to.
void AppletGeometryObjectList::MarkDraggablePoints(const std::vector<gobject*>& draggedObjects) const
{
    // A handle that moves no figure object marks nothing: the objects made
    // without a source (a curve's own point, an arc's) are no handles.
    for (const gobject* dragged : draggedObjects)
        if (dragged != nullptr)
            if (auto* point = dynamic_cast<AppletGeometryPoint*>(FindBySource(dragged)))
                point->draggable = true;
}

void AppletGeometryObjectList::JavaBounds(const std::u16string& box, CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->JavaBounds(box, buffer);
}

void AppletGeometryObjectList::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->JavaDraw(graphics, buffer);
}

void AppletGeometryObjectList::JavaDeclare(CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->JavaDeclare(buffer);
}

void AppletGeometryObjectList::JavaCompute(CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->JavaCompute(buffer);
}

void AppletGeometryObjectList::JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    CommentedPass(*this, buffer, u"// Declare ", false,
                  [&](const AppletGeometryObject& o) { o.JavaScriptDeclare(buffer, generator); });
}

void AppletGeometryObjectList::JavaScriptCompute(CodeBuffer& buffer) const
{
    CommentedPass(*this, buffer, u"// Compute ", true, [&](const AppletGeometryObject& o) { o.JavaScriptCompute(buffer); });
}

void AppletGeometryObjectList::JavaScriptBounds(CodeBuffer& buffer) const
{
    // Two full passes rather than two calls per object: the line bounds come after the box has
    // taken in everything else. For JGOB0 and JGOB1 the comment order is Bounds JGOB0, Bounds
    // JGOB1, ILine Bounds JGOB0, ILine Bounds JGOB1.
    CommentedPass(*this, buffer, u"// Bounds ", true, [&](const AppletGeometryObject& o) { o.JavaScriptBounds(buffer); });
    CommentedPass(*this, buffer, u"// ILine Bounds ", true,
                  [&](const AppletGeometryObject& o) { o.JavaScriptLineBounds(buffer); });
}

void AppletGeometryObjectList::LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    CommentedPass(*this, buffer, u"-- Declare ", false,
                  [&](const AppletGeometryObject& o) { o.LuaDeclare(buffer, generator); });
}

void AppletGeometryObjectList::LuaCompute(CodeBuffer& buffer) const
{
    CommentedPass(*this, buffer, u"-- Compute ", true, [&](const AppletGeometryObject& o) { o.LuaCompute(buffer); });
}

void AppletGeometryObjectList::LuaBounds(CodeBuffer& buffer) const
{
    CommentedPass(*this, buffer, u"-- Bounds ", true, [&](const AppletGeometryObject& o) { o.LuaBounds(buffer); });
    CommentedPass(*this, buffer, u"-- ILine Bounds ", true,
                  [&](const AppletGeometryObject& o) { o.LuaLineBounds(buffer); });
}

void AppletGeometryObjectList::SkipIfNotUsed(const SymScalarList& usedVariables) const
{
    // Must come before the compute and bounds passes, as the flag set here is what makes them pass
    // over an object.
    for (AppletGeometryObject* object : *this)
        object->SkipIfNotUsed(usedVariables);
}

void AppletGeometryObjectList::MathematicaGraphics(CodeBuffer& buffer) const
{
    // With three objects the flags are false, false, true. On an empty list the body does not run,
    // so std::next is not applied to the end iterator.
    for (auto cell = begin(); cell != end(); ++cell)
        (*cell)->MathematicaPrimitive(buffer, std::next(cell) == end());
}

void AppletGeometryObjectList::MathematicaAfterGraphics(CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->MathematicaAfterGraphics(buffer);
}

void AppletGeometryObjectList::MathematicaSetup(CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->MathematicaSetup(buffer);
}

void AppletGeometryObjectList::MathematicaVariables(CodeBuffer& buffer) const
{
    for (AppletGeometryObject* object : *this)
        object->MathematicaVariables(buffer);
}

void AppletGeometryObjectList::CollectValues(SymScalarList& values) const
{
    // All objects append to the caller's one list, which is not cleared first, so the variables
    // follow the order in which the objects were added.
    for (AppletGeometryObject* object : *this)
        object->CollectValues(values);
}
