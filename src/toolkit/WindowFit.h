#pragma once

// Where a dialog or tool window opens and how large: big enough for what
// it shows (within its screen), over the main window unless it keeps a
// place of its own, and wholly on the screen. Shared by every dialog and
// tool window the menus open. GUI thread only.

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// The usable area of the screen that shows `window` (the first screen when
// it shows on none).
wxRect ScreenAreaOf(const wxWindow* window);

// The window that `window` opens over: the shown top-level window of its
// parent (another dialog, or the main window for one opened from the
// canvas), else the application's main window.
wxWindow* MainWindowFor(const wxWindow* window);

// Grows `window` to its sizer's minimum (and at least `wanted`), both kept
// within its screen's area, then, unless `keepPlace`, centres it over the
// main window; in every case moves it wholly onto the screen.
void FitAndPlace(wxTopLevelWindow& window, bool keepPlace = false, const wxSize& wanted = wxDefaultSize);
