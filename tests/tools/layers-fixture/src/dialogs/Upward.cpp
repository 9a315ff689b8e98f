// A dialog file that reaches up into the applets.
#include "applets/AppletModel.h"
