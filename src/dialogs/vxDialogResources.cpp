#include "dialogs/vxDialogResources.h"

#include <memory>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "toolkit/wxXmlResourceEx.h"

extern const char kDialogResourcesXrc[];

bool LoadDialogResources()
{
    // The application may replace the loader: check the one in use.
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (loader->GetResourceNode("FUNCTION_DIALOG") != nullptr)
        return true;
    wxStringInputStream input(wxString::FromUTF8(kDialogResourcesXrc));
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(input, "UTF-8") || !document->IsOk())
        return false;
    return loader->LoadDocument(document.release(), "pentaline-dialogs.xrc");
}
