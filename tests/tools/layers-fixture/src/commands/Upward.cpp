// A command file that reaches up into the gallery.
#include "gallery/vxRepositoryObject.h"
