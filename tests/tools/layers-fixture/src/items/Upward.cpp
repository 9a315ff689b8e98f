// An item file that reaches up into the editing operations.
#include "operations/vxItemManagers.h"
