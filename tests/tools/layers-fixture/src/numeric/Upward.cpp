// A numeric file that reaches up into the symbolic core.
#include "symbolic/core/SCName.h"
