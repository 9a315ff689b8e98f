#pragma once

class wxTopLevelWindow;

// Call before a top-level window is first shown. Under a window manager GTK
// shows the window only once its decorations are known, and lays out the
// window's contents at their placeholder size first (a menu bar then logs
// a critical warning); giving the window its own size as the first layout
// avoids that. Elsewhere it does nothing.
void PrepareFirstShow(wxTopLevelWindow& window);
