// Label items: their text and type name.
#include "items/vxLabel.h"

#include <wx/intl.h>

#include "document/vxItemHandles.h"

wxString vxLabel::GetTypeName() const { return wxGetTranslation("label"); }

// The parent is held weakly, so one that is already gone locks to null and gives an empty handle,
// not a dangling one.
SCGObject vxLabel::GetParentEngineObject() const
{
    const vxItemShared parent = GetParent(0).lock();
    return parent ? parent->GetEngineObject() : SCGObject();
}

wxString vxLabel::GetLabelText() const { return GetObjectNameText(GetParentEngineObject()); }
