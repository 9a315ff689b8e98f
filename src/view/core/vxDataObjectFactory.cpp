// The clipboard objects of the copy commands (a stand-in until the
// application's factory lands: see the header).
#include "view/core/vxDataObjectFactory.h"

#include "toolkit/WxText.h"
#include "view/core/vxResultTexts.h"

#include <memory>

#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "items/vxLabel.h"
#include "items/vxTableBox.h"

wxDataFormat MakeXmlDataFormat() { return wxDataFormat("XML"); }

wxCustomDataObject* vxDataObjectFactory::MakeXmlDataObject(vxDoc& doc)
{
    auto data = std::make_unique<wxCustomDataObject>(MakeXmlDataFormat());
    if (!vxDocIO::CopyToClipboard(doc, *data))
        return nullptr;
    return data.release();
}

wxTextDataObject* vxDataObjectFactory::MakeResultTextDataObject(vxDoc& doc, int format)
{
    const std::u16string text = MakeSelectedResultText(doc, format);
    return text.empty() ? nullptr : new wxTextDataObject(ToWxString(text));
}

wxTextDataObject* vxDataObjectFactory::MakeItemTextDataObject(vxDoc& doc)
{
    const vxItemShared item = doc.GetSingleSelection().lock();
    wxString text;
    if (const auto* label = dynamic_cast<const vxLabel*>(item.get()))
        text = label->GetLabelText();
    else if (const auto* table = dynamic_cast<const vxTableBox*>(item.get()))
        text = table->GetText();
    return text.empty() ? nullptr : new wxTextDataObject(text);
}

wxDataObjectSimple* vxDataObjectFactory::MakeMetafileDataObject(vxDoc&) { return nullptr; }

wxBitmapDataObject* vxDataObjectFactory::MakeBitmapDataObject(vxDoc&) { return nullptr; }
