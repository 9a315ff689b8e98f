/*
 * Gives the typeset value item its translated type name, "math".
 */
#include "items/vxMath2D.h"

#include <wx/intl.h>

wxString vxMath2D::GetTypeName() const { return _("math"); }
