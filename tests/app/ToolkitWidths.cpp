// The toolkit's own view of a control's width (kept apart: GTK's names clash
// with the engine's).
#include <gtk/gtk.h>

#include "ToolkitWidths.h"

bool ToolkitWidths(void* handle, int& allocated, int& minimum)
{
    auto* widget = static_cast<GtkWidget*>(handle);
    if (widget == nullptr || !GTK_IS_WIDGET(widget))
        return false;
    int natural = 0;
    gtk_widget_get_preferred_width(widget, &minimum, &natural);
    allocated = gtk_widget_get_allocated_width(widget);
    return true;
}
