#include "toolkit/BrowserLauncher.h"

#include <memory>

#include <wx/mimetype.h>
#include <wx/utils.h>

namespace {

// The MIME type whose open command serves the address; empty for kinds the
// program does not open.
wxString MimeTypeOf(const wxString& address)
{
    if (address.StartsWith("http://") || address.StartsWith("https://") || address.StartsWith("ftp://"))
        return "text/html";
    if (address.StartsWith("mailto:"))
        return "message/rfc822";
    return wxString();
}

void DefaultLaunch(const wxString& address)
{
    const wxString mime = MimeTypeOf(address);
    if (!mime.empty() && wxTheMimeTypesManager != nullptr) {
        std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromMimeType(mime));
        wxString command;
        if (type && type->GetOpenCommand(&command, wxFileType::MessageParameters(address, wxString()))) {
            wxExecute(WithoutFilePrefix(command), wxEXEC_ASYNC);
            return;
        }
    }
    wxLaunchDefaultBrowser(address);
}

BrowserLauncher& Installed()
{
    static BrowserLauncher launcher;
    return launcher;
}

}  // namespace

void SetBrowserLauncher(BrowserLauncher launcher) { Installed() = std::move(launcher); }

void LaunchBrowser(const wxString& address)
{
    if (Installed())
        Installed()(address);
    else
        DefaultLaunch(address);
}

wxString WithoutFilePrefix(const wxString& command)
{
    wxString result = command;
    result.Replace("file://", wxString());
    return result;
}
