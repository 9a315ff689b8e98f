#pragma once

// The clipboard objects the view's copy commands put together: the figure
// XML of the selection under the registered format "XML", and the texts of
// a selected label or table box. Each maker hands out a new object that the
// caller owns (or gives to a composite), or null when it has nothing to put.
//
// Until the application's clipboard factory lands this stand-in makes only
// these; the result texts and the typeset pictures of a result answer null.
// GTK has no metafile clipboard format, so the metafile object is always
// null. GUI thread only.

#include <wx/dataobj.h>

class vxDoc;

wxDataFormat MakeXmlDataFormat();

class vxDataObjectFactory {
public:
    // The selection's figure XML (everything when nothing is selected).
    static wxCustomDataObject* MakeXmlDataObject(vxDoc& doc);
    // The text of format 0 to 21 of the first selected result.
    static wxTextDataObject* MakeResultTextDataObject(vxDoc& doc, int format);
    // The text of the single selected label or table box.
    static wxTextDataObject* MakeItemTextDataObject(vxDoc& doc);
    static wxDataObjectSimple* MakeMetafileDataObject(vxDoc& doc);
    static wxBitmapDataObject* MakeBitmapDataObject(vxDoc& doc);
};
