#pragma once

// Installs the dialogs and the output window into the interfaces the lower
// layers declare for them. Done once before main in every program that
// links the library; calling it again puts them back after a test replaced
// them.
void vxRegisterDialogs();
