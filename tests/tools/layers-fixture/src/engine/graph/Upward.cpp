// The graph stays below both folders.
#include "engine/symobjects/Objects.h"
