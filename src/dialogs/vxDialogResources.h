#pragma once

// The dialogs' interface resources, built into the library and handed to
// the program's resource loader once per loader. False when they cannot be
// read (a dialog that needs them then does not open).
bool LoadDialogResources();
