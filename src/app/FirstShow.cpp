/*
 * Gives a GTK widget that is not yet realized its window's size as allocation, so the first layout
 * starts from real dimensions.
 */
#include "app/FirstShow.h"

#include <wx/toplevel.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

void PrepareFirstShow(wxTopLevelWindow& window)
{
#ifdef __WXGTK3__
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (widget == nullptr || gtk_widget_get_realized(widget))
        return;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // Only the placeholder of a window never laid out is replaced.
    if (allocation.width > 1 || allocation.height > 1)
        return;
    const wxSize size = window.GetSize();
    // Only the size changes; the position read above is written back as it was.
    allocation.width = size.x;
    allocation.height = size.y;
    gtk_widget_set_allocation(widget, &allocation);
#else
    (void)window;
#endif
}
