// A gallery file that reaches up into the program's shell.
#include "app/vxApp.h"
