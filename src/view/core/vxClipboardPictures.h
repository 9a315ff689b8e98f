#pragma once

// The clipboard format of the view's metafile pictures. GTK has none of its
// own for metafiles, so the enhanced metafile's bytes go under the
// registered format "image/emf". GUI thread only.

#include <wx/dataobj.h>

wxDataFormat MakeMetafileDataFormat();
