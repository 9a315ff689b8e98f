#pragma once

// The width GTK gave a control's widget and the least width the widget
// draws itself at; false when the handle is no GTK widget.
bool ToolkitWidths(void* handle, int& allocated, int& minimum);
