// A view file that reaches up into the dialogs.
#include "dialogs/vxPlotDialog.h"
