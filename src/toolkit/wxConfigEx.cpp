// The settings store on a file in the XDG folders.
#include "toolkit/wxConfigEx.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "platform/SettingsLocation.h"

wxConfigEx::Names wxConfigEx::Resolve(const wxString& appName, const wxString& vendorName,
                                      const wxString& localFilename, const wxString& globalFilename, long style)
{
    Names names{appName, vendorName, localFilename, globalFilename, style};
    if (names.app.empty() && wxTheApp != nullptr)
        names.app = wxTheApp->GetAppName();
    if (names.vendor.empty() && wxTheApp != nullptr)
        names.vendor = wxTheApp->GetVendorName();
    const std::string vendor = names.vendor.utf8_string();
    const std::string app = names.app.utf8_string();
    if (names.local.empty() && !app.empty())
        names.local = wxString::FromUTF8(UserSettingsFile(vendor, app));
    if (names.global.empty() && !app.empty() && (style & wxCONFIG_USE_GLOBAL_FILE))
        names.global = wxString::FromUTF8(SystemSettingsFile(vendor, app));
    // The user's file always takes part, as the registry's user key does.
    if (!names.local.empty())
        names.style |= wxCONFIG_USE_LOCAL_FILE;
    else
        names.style &= ~wxCONFIG_USE_LOCAL_FILE;
    if (names.global.empty())
        names.style &= ~wxCONFIG_USE_GLOBAL_FILE;
    return names;
}

wxConfigEx::wxConfigEx(const wxString& appName, const wxString& vendorName, const wxString& localFilename,
                       const wxString& globalFilename, long style)
    : wxConfigEx(Resolve(appName, vendorName, localFilename, globalFilename, style))
{
}

wxConfigEx::wxConfigEx(const Names& names)
    : wxFileConfig(names.app, names.vendor, names.local, names.global, names.style), m_localPath(names.local)
{
}

wxConfigEx::~wxConfigEx()
{
    // The base destructor flushes too, but no longer through this class.
    Flush();
}

bool wxConfigEx::Flush(bool currentOnly)
{
    {
        // Nothing changed, or the folder is there: the toolkit's flush does it all.
        wxLogNull quiet;
        if (wxFileConfig::Flush(currentOnly))
            return true;
    }
    // The user's folder is made only when there is something to write.
    if (!m_localPath.empty()) {
        const wxString folder = wxFileName(m_localPath).GetPath();
        if (!folder.empty() && !wxFileName::DirExists(folder))
            wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    return wxFileConfig::Flush(currentOnly);
}
