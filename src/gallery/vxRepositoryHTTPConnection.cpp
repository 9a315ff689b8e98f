/*
 * Turns the settings of a gallery server into a checked address and connects to it through the
 * retrying base class. ReadGalleryServer does the checking for both ConnectToGallery and the retry
 * message, and it reads the settings anew each time, so a changed address counts from the next
 * call. The retry and time settings are instead read once, when the connection object is made.
 */
#include "gallery/vxRepositoryHTTPConnection.h"

#include <wx/config.h>
#include <wx/intl.h>

#include "dialogs/vxCustomDialog.h"
#include "gallery/vxGalleryReporter.h"
#include "toolkit/SettingsStore.h"

namespace {

// A missing store or key gives an empty text, which the callers treat as not set. Blanks around
// the value are dropped.
wxString Setting(const wxString& key)
{
    wxString value;
    if (wxConfigBase* store = GetSettingsStore(false))
        store->Read("/Settings/" + key, &value);
    return value.Strip(wxString::both);
}

// A value out of range is not moved to the nearest limit but replaced by the fallback: with a
// range of 1 to 65535, "8080" is used, while "70000" and "80x" give the fallback.
long NumberSetting(const wxString& key, long fallback, long least, long most)
{
    long value = fallback;
    const wxString text = Setting(key);
    if (!text.empty() && text.ToLong(&value) && value >= least && value <= most)
        return value;
    return fallback;
}

// A host name or a numeric address, nothing that could change the URL.
bool IsPlainHost(const wxString& host)
{
    // 253 characters is the longest host name DNS allows. The colon is let through for IPv6
    // addresses, which arrive here without their brackets.
    if (host.empty() || host.length() > 253)
        return false;
    for (const wxUniChar c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':';
        if (!ok)
            return false;
    }
    return true;
}

bool IsLoopbackName(const wxString& host)
{
    return host.CmpNoCase("localhost") == 0 || host.StartsWith("127.") || host == "::1";
}

}  // namespace

bool ReadGalleryServer(bool onlineLibrary, vxGalleryServer& server, wxString& problem)
{
    const wxString prefix = onlineLibrary ? "OnlineLibrary." : "FigureGallery.";
    const wxString service = onlineLibrary ? _("Drafthall") : _("Figure Gallery");
    const wxString scheme = Setting(prefix + "Scheme").Lower();
    // Any scheme other than "https" or none leaves secure false; the test further down then
    // refuses all of those but "http".
    server.secure = scheme.empty() || scheme == "https";
    server.host = Setting(prefix + "Host");
    // "[::1]" becomes "::1", the form in which the host is checked and connected to. The brackets
    // come back when a web address is built from it.
    if (server.host.StartsWith("[") && server.host.EndsWith("]"))
        server.host = server.host.Mid(1, server.host.length() - 2);
    if (server.host.empty()) {
        problem = wxString::Format(_("The %s is not set up: no server address is set."), service);
        return false;
    }
    if ((!server.secure && scheme != "http") || !IsPlainHost(server.host)) {
        problem = wxString::Format(_("The %s is not set up: its server address is not usable."), service);
        return false;
    }
    if (!server.secure && !IsLoopbackName(server.host)) {
        problem = wxString::Format(
            _("The %s server must be reached over https: plain http is used only with this computer's own "
              "addresses."),
            service);
        return false;
    }
    // The range given here keeps the cast to 16 bits from losing anything.
    server.port = static_cast<std::uint16_t>(NumberSetting(prefix + "Port", server.secure ? 443 : 80, 1, 65535));
    server.webPage = Setting(prefix + "WebPage");
    const wxString lower = server.webPage.Lower();
    if (!lower.StartsWith("https://") && !lower.StartsWith("http://"))
        server.webPage = (server.secure ? "https://" : "http://") +
                         (server.host.Contains(":") ? "[" + server.host + "]" : server.host) + "/";
    return true;
}

// The pause may be 0, but attempts and time limit must be at least 1, so a 0 there brings back the
// default.
vxRepositoryHTTPConnection::vxRepositoryHTTPConnection()
{
    SetTrustedAuthorities(Setting("Gallery.TrustedAuthorities"));
    SetConnectAttempts(static_cast<int>(NumberSetting("Gallery.ConnectAttempts", kConnectAttempts, 1, 100)));
    SetRetryPause(std::chrono::milliseconds(NumberSetting("Gallery.RetryPause", kRetryPause.count(), 0, 60000)));
    SetTimeLimit(std::chrono::milliseconds(NumberSetting("Gallery.TimeLimit", kRequestTimeLimit.count(), 1, 600000)));
}

wxString vxRepositoryHTTPConnection::ServiceName() const
{
    return onlineLibrary ? _("Drafthall") : _("Figure Gallery");
}

// Blocks in a modal dialog; closing it in another way than by the first button, Yes, counts as No.
bool vxRepositoryHTTPConnection::AskRetry()
{
    vxCustomDialog question(nullptr, _("Connection Error"), RetryMessage(), _("Yes"), _("No"), false, true);
    return question.ShowModal() == vxCustomDialog::kFirstButtonId;
}

wxString vxRepositoryHTTPConnection::RetryMessage()
{
    vxGalleryServer server;
    wxString problem;
    ReadGalleryServer(onlineLibrary, server, problem);
    wxString page = server.webPage;
    // The ampersand has to be replaced first. Done later, it would also change the ampersands that
    // the other three replacements put in.
    page.Replace("&", "&amp;");
    page.Replace("<", "&lt;");
    page.Replace(">", "&gt;");
    page.Replace("\"", "&quot;");
    const wxString link = wxString::Format("<a href=\"%s\">%s</a>", page, page);
    return wxString::Format(_("<p>%s is unable to connect to the %s. <br/>%s</p><p>Would you like to try to connect "
                              "again?</p><p>If you continue to experience connectivity problems you can browse the "
                              "entire %s online at:<br>%s</p>"),
                            _("Pentaline"), ServiceName(), ConnectionAdviceText(), ServiceName(), link);
}

bool vxRepositoryHTTPConnection::ConnectToGallery()
{
    vxGalleryServer server;
    wxString problem;
    if (!ReadGalleryServer(onlineLibrary, server, problem)) {
        ReportGalleryMessage(problem, _("Message"));
        return false;
    }
    // The choice between https and http is handed over before the connection is tried, together
    // with the port that was read for it.
    SetSecure(server.secure);
    return ConnectWithRetries(server.host, server.port);
}
