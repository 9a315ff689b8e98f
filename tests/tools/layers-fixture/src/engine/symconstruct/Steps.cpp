// One library over two folders: the steps use the objects.
#include "engine/symobjects/Objects.h"
