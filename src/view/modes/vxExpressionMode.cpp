/*
 * Turns a left press into a generator run: the pointer position is shown first, for moves and
 * presses alike, then a press is converted to logical coordinates and handed to the generator that
 * the annotation flag selects.
 */
#include "view/modes/vxExpressionMode.h"

#include <wx/intl.h>

#include "items/vxViewTransform.h"
#include "view/core/CursorTable.h"
#include "view/modes/vxDrawingGenerators.h"

namespace {

constexpr int kExpressionCursor = 4;

}  // namespace

wxString vxDrawView::ExpressionMode::GetStatusText() { return _("Inserting Expressions"); }

const wxCursor& vxDrawView::ExpressionMode::GetCursor() { return CursorTable::Instance().Get(kExpressionCursor); }

void vxDrawView::ExpressionMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    view->ShowMousePosition(event.GetPosition());
    if (!event.LeftDown())
        return;
    const vxViewTransform* transform = view->GetTransform();
    // Without a transform the press has no logical position, so nothing is created.
    if (transform == nullptr)
        return;
    const s_point at = transform->DeviceToLogical(event.GetPosition());
    if (annotation) {
        ExpressionAnnotationGenerator generator(at, 0);
        view->RunGenerator(generator);
    } else {
        ExpressionGenerator generator(at, 0);
        view->RunGenerator(generator);
    }
}
