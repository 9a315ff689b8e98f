// A toolkit file that reaches up into the figure document.
#include "document/vxDoc.h"
