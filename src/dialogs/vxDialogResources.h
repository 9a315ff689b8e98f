#pragma once

// The dialogs' interface resources, built into the library and handed to
// the program's resource loader once per loader. False when they cannot be
// read (a dialog that needs them then does not open).
bool LoadDialogResources();

class wxWindow;

// A tool bar resource loaded into the parent as whichever tool bar the
// loader makes of it (the toolkit's, or the AUI one when the application
// switched that handler on), realised; null when it is missing. The two
// functions after it toggle and read a tool of either kind.
wxWindow* LoadDialogToolBar(wxWindow* parent, const char* name);
void ToggleDialogTool(wxWindow* toolbar, int id, bool pressed);
bool IsDialogToolPressed(const wxWindow* toolbar, int id);
