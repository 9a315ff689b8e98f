// ... and the objects make the steps.
#include "engine/symconstruct/Steps.h"
