// A free handle that sets the two variables of a 2-D vector to the place
// where the user drops it. Its kind is kDragHandle: the element lists find
// the handles by it and hand their dragged figure objects to the model,
// which marks the matching applet points draggable.
#pragma once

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

    // The figure object whose applet point follows the handle; not owned.
    gobject* draggedObject;
    // The handle's circle is drawn with twice this value.
    SCReal handleSize;
};
