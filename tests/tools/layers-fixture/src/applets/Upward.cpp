// An applet file that reaches up into the commands.
#include "commands/vxCommandParser.h"
