// The entry point of the desktop program.
#include "app/vxApp.h"

wxIMPLEMENT_APP(vxApp);
