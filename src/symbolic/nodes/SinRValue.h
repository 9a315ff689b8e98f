// The sine node is declared with the other elementary functions.
#pragma once

#include "symbolic/nodes/ElementaryFunctions.h"
