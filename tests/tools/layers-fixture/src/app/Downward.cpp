// The shell may use every layer below it.
#include "gallery/vxRepositoryObject.h"
#include "commands/vxCommandParser.h"
