#pragma once

// Asking the update server whether a newer version exists, telling the user,
// and downloading the offered file. Nothing is queried until the user sets
// the server's address; a downloaded file is verified by its MD5 and kept in
// a private folder for the user to install, never run by the program.
// GUI thread only; the query and the download block it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <wx/string.h>

class wxWindow;

// The network under the update check: tests script it, the program's goes
// over HTTPS (plain HTTP only to this machine).
class vxUpdateTransport {
public:
    virtual ~vxUpdateTransport() = default;
    // The body of a GET of the address, at most `cap` bytes; false when no
    // reply came (no stream).
    virtual bool Get(const std::string& address, std::size_t cap, std::string& body) = 0;
    // A GET whose body goes to `sink` chunk by chunk until the sink answers
    // false; false when no stream was obtained.
    virtual bool Stream(const std::string& address, const std::function<bool(const char*, std::size_t)>& sink) = 0;
};

// Installs the transport (null: the program's own) and returns the previous.
std::shared_ptr<vxUpdateTransport> SetUpdateTransport(std::shared_ptr<vxUpdateTransport> transport);
vxUpdateTransport& GetUpdateTransport();

// The dialog of a message given as HTML, with one or two buttons; answers
// the button's id (wxID_OK, wxID_CANCEL) or 5101 for the close box.
using vxHtmlMessageShower = std::function<int(wxWindow* parent, const wxString& title, const wxString& html,
                                              const wxString& first, const wxString& second)>;
// Installs the shower (empty: the plain one of this layer) and returns the
// previous one.
vxHtmlMessageShower SetHtmlMessageShower(vxHtmlMessageShower shower);
int ShowHtmlMessage(wxWindow* parent, const wxString& title, const wxString& html, const wxString& first,
                    const wxString& second);

class vxUpdateChecker {
public:
    // Check flags.
    enum : int { kQuiet = 1, kShowOffers = 2, kShowAll = 4, kQueryNow = 8 };

    // Queries the server when due (or with kQueryNow) unless this checker
    // asked already; shows the result's dialog with kShowOffers or kShowAll.
    // True when an update is available (and, with a dialog, the user wants
    // it).
    bool Check(int flags);
    // Reads the reply's "vxupdate_result" start tag into the fields.
    void ParseReply(const std::string& text);
    // Downloads and verifies the offered file, then tells the user where it
    // is; true when it is there.
    bool Download(wxWindow* parent);

    // The query address for the running version (empty when no server is
    // set or the address is not usable).
    static std::string QueryAddress();
    // Whether the start-up check is switched on (it is off by default).
    static bool IsStartupCheckOn();

    int result = -1;
    std::u16string url;
    std::u16string hash;
    std::int64_t size = 0;
};

// The download of one file with a progress dialog; the partial file is
// deleted on failure, cancel or a wrong digest.
class UpdateDownloader {
public:
    UpdateDownloader(wxWindow* parent, const wxString& title, const wxString& message, const std::string& address,
                     const wxString& target, std::int64_t size);
    // 0 complete and verified, 1 failed, cancelled or nothing to verify
    // against, 2 corrupted.
    int Run(const wxString& expectedHash);

private:
    wxWindow* parent_;
    wxString title_, message_;
    std::string address_;
    wxString target_;
    std::int64_t size_;
};

// The folder the downloads go to (made private to the user), and the safe
// file name for the last segment of an address.
wxString UpdateDownloadFolder();
wxString SafeDownloadName(const std::u16string& address);
