#include "view/modes/vxToolStandInMode.h"
