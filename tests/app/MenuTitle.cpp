// Where the menu bar shows a menu's title on the screen: a user's click
// there opens the menu. Kept apart from the program's headers, whose GType
// GLib's would meet.
#include <gtk/gtk.h>
#include <wx/menu.h>

wxPoint MenuTitleOnScreen(wxMenuBar& bar, size_t index)
{
    wxMenu* menu = index < bar.GetMenuCount() ? bar.GetMenu(index) : nullptr;
    GtkWidget* title = menu != nullptr ? menu->m_owner : nullptr;
    if (title == nullptr || !gtk_widget_get_realized(title))
        return wxDefaultPosition;
    GdkWindow* window = gtk_widget_get_window(title);
    GtkAllocation at;
    gtk_widget_get_allocation(title, &at);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    // A title without a window of its own is placed in its parent's.
    if (!gtk_widget_get_has_window(title)) {
        x += at.x;
        y += at.y;
    }
    return wxPoint(x + at.width / 2, y + at.height / 2);
}
