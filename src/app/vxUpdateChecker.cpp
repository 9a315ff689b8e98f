// The update check: one query of the update server, at most every 30 days at
// start-up (when switched on) and whenever the user asks, its reply read as
// XML, and the offered file downloaded, verified and left for the user.
#include "app/vxUpdateChecker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string_view>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/uri.h>
#include <wx/utils.h>

#include "app/vxApp.h"
#include "app/vxFrame.h"
#include "toolkit/Md5.h"
#include "toolkit/ProgramVersion.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "view/export/vxHtmlPageWriter.h"
#include "xml/vxXMLParser.h"

namespace {

const char* const kProductName = "Pentaline";
const char* const kQueryPath = "/updates/checkForUpdates.php";
// A reply is one element; anything near this size is no reply of the server.
constexpr std::size_t kReplyCap = 64 * 1024;
constexpr long kDaysBetweenChecks = 30;

wxConfigBase* Store() { return GetSettingsStore(true); }

// A missing store and a missing key both give an empty string, so callers need just one test.
wxString Setting(const char* key)
{
    wxString value;
    if (wxConfigBase* store = Store())
        store->Read(key, &value);
    return value;
}

// HTTPS anywhere; plain HTTP only to this machine (a test server).
bool IsUsableAddress(const wxString& address)
{
    wxURI uri;
    // HasServer turns away text that parses only as a relative reference, such as a bare word,
    // which names no host to connect to.
    if (address.empty() || !uri.Create(address) || !uri.HasServer())
        return false;
    const wxString scheme = uri.GetScheme().Lower();
    if (scheme == "https")
        return true;
    // The host is compared as a whole and in lower case, so LOCALHOST passes over plain HTTP but
    // localhost.example does not.
    const wxString host = uri.GetServer().Lower();
    return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

// Due when the stored date is missing or at least 30 whole days old.
bool IsQueryDue(wxConfigBase& store)
{
    long year = 0, month = 0, day = 0;
    // Read answers false for an absent key, so losing one part of the date is enough to make the
    // query due.
    if (!store.Read("/Updates/Year", &year) || !store.Read("/Updates/Month", &month) ||
        !store.Read("/Updates/Day", &day))
        return true;
    // The month is zero-based, as wxDateTime counts it: January is 0 and December 11. The test
    // comes before the casts below, which could turn an oversized number from the store into a
    // plausible day or year.
    if (month < 0 || month > 11 || day < 1 || day > 31 || year < 1970 || year > 9999)
        return true;
    const wxDateTime last(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month),
                          static_cast<int>(year));
    // The ranges above still let through days such as 31 February; this catches them.
    if (!last.IsValid())
        return true;
    // Each integer division drops its remainder, going from milliseconds to seconds, minutes and
    // days of 1440 minutes. An age of 29 days and 23 hours therefore counts as 29 and is not due,
    // while exactly 30 days is.
    const wxLongLong milliseconds = (wxDateTime::Now() - last).GetMilliseconds();
    return milliseconds / 1000 / 60 / 1440 >= kDaysBetweenChecks;
}

// Writes the keys that IsQueryDue reads, with the month zero-based on both sides. The date has no
// time of day, so the age counts from midnight of the day of the query. Flush saves it at once
// instead of leaving that to a later moment.
void StoreQueryDate(wxConfigBase& store)
{
    const wxDateTime today = wxDateTime::Today();
    store.Write("/Updates/Year", static_cast<long>(today.GetYear()));
    store.Write("/Updates/Month", static_cast<long>(today.GetMonth()));
    store.Write("/Updates/Day", static_cast<long>(today.GetDay()));
    store.Write("/Updates/major", static_cast<long>(kProgramVersionMajor));
    store.Write("/Updates/minor", static_cast<long>(kProgramVersionMinor));
    store.Write("/Updates/build", static_cast<long>(kProgramVersionBuild));
    store.Flush();
}

// The reply's one element of interest; the last one wins.
class UpdateResponseHandler : public vxXMLHandler {
public:
    void StartElement(const std::u16string&, XmlAttributeMap& attributes) override
    {
        seen = true;
        ReadNumber(attributes, u"result", result);
        std::int64_t bytes = size;
        if (ReadNumber(attributes, u"size", bytes))
            size = bytes;
        url = attributes.Get(u"url");
        hash = attributes.Get(u"hash");
    }
    bool seen = false;
    int result = -1;
    std::u16string url, hash;
    std::int64_t size = 0;

private:
    // Answers false and leaves the target untouched when the attribute is absent, is not a whole
    // number or does not fit the target's type. With a 32-bit int, 3000000000 is refused as a
    // result but accepted as a 64-bit size. Blanks around the number are allowed.
    template <class Number>
    static bool ReadNumber(XmlAttributeMap& attributes, const std::u16string& name, Number& into)
    {
        const auto found = attributes.find(name);
        if (found == attributes.end())
            return false;
        long long value = 0;
        if (!wxString(ToWxString(found->second)).Trim().Trim(false).ToLongLong(&value))
            return false;
        if (value < static_cast<long long>(std::numeric_limits<Number>::min()) ||
            value > static_cast<long long>(std::numeric_limits<Number>::max()))
            return false;
        into = static_cast<Number>(value);
        return true;
    }
};

// The plain shower: the HTML in a small dialog of this layer's own.
int PlainHtmlMessage(wxWindow* parent, const wxString& title, const wxString& html, const wxString& first,
                     const wxString& second)
{
    // Stand-in until the program's HTML message dialog registers itself.
    wxDialog dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    // Nothing made with new here needs a delete: the dialog owns its child windows and, from
    // SetSizerAndFit on, the sizers too.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* page = new wxHtmlWindow(&dialog, wxID_ANY, wxDefaultPosition, wxSize(420, 180));
    // A fragment gets its own page around it; text that already has a body tag is shown as given.
    page->SetPage(html.Contains("<body") ? html : "<html><body>" + html + "</body></html>");
    sizer->Add(page, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, first), 0, wxALL, 4);
    if (!second.empty())
        buttons->Add(new wxButton(&dialog, wxID_CANCEL, second), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    dialog.SetSizerAndFit(sizer);
    // Escape and the close box act as the second button when there is one and as the first
    // otherwise, so a message with one button never answers wxID_CANCEL.
    dialog.SetEscapeId(second.empty() ? wxID_OK : wxID_CANCEL);
    return dialog.ShowModal();
}

// A static inside a function is built on first use, so code that registers a shower during static
// initialisation finds it ready. Transport below is held in the same way.
vxHtmlMessageShower& Shower()
{
    static vxHtmlMessageShower shower;
    return shower;
}

std::shared_ptr<vxUpdateTransport>& Transport()
{
    static std::shared_ptr<vxUpdateTransport> transport;
    return transport;
}

}  // namespace

std::shared_ptr<vxUpdateTransport> MakeProgramUpdateTransport();

// Handing the returned pointer back later restores the earlier state. That holds for null as well,
// after which the next GetUpdateTransport builds the program's own transport.
std::shared_ptr<vxUpdateTransport> SetUpdateTransport(std::shared_ptr<vxUpdateTransport> transport)
{
    std::shared_ptr<vxUpdateTransport> previous = std::move(Transport());
    Transport() = std::move(transport);
    return previous;
}

// The reference lasts only as long as the shared pointer keeps this object. Fetch it anew for each
// request and do not hold it across a SetUpdateTransport.
vxUpdateTransport& GetUpdateTransport()
{
    if (!Transport())
        Transport() = MakeProgramUpdateTransport();
    return *Transport();
}

vxHtmlMessageShower SetHtmlMessageShower(vxHtmlMessageShower shower)
{
    vxHtmlMessageShower previous = std::move(Shower());
    Shower() = std::move(shower);
    return previous;
}

int ShowHtmlMessage(wxWindow* parent, const wxString& title, const wxString& html, const wxString& first,
                    const wxString& second)
{
    if (Shower())
        return Shower()(parent, title, html, first, second);
    return PlainHtmlMessage(parent, title, html, first, second);
}

// ---- the check ----

std::string vxUpdateChecker::QueryAddress()
{
    wxString base = Setting("/Updates/server");
    base.Trim().Trim(false);
    // The query path starts with a slash of its own, so trailing ones are removed from the base
    // first.
    while (base.EndsWith("/"))
        base.RemoveLast();
    if (!IsUsableAddress(base))
        return std::string();
    wxString address = base + kQueryPath +
                       wxString::Format("?major=%d&minor=%d&build=%d&platform=1", kProgramVersionMajor,
                                        kProgramVersionMinor, kProgramVersionBuild);
    if (Setting("/update_test") == "1")
        address += "&d=1";
    return std::string(address.utf8_str());
}

bool vxUpdateChecker::IsStartupCheckOn()
{
    bool on = false;
    if (wxConfigBase* store = Store())
        store->Read("/Updates/check_at_startup", &on, false);
    return on;
}

// The handler collects the values, and they are copied into the fields only after the whole buffer
// has parsed. A reply that breaks off midway thus cannot leave part of its values behind.
void vxUpdateChecker::ParseReply(const std::string& text)
{
    auto handler = std::make_shared<UpdateResponseHandler>();
    vxXMLParser parser;
    parser.RegisterHandler(u"vxupdate_result", handler);
    // A reply that is no well-formed XML tells nothing.
    if (!parser.ParseBuffer(text.data(), text.size())) {
        // Zero is the result Check reports as a failed connection. As it is not -1, this checker
        // does not ask again.
        result = 0;
        url.clear();
        hash.clear();
        size = 0;
        return;
    }
    size = handler->size;
    hash = handler->hash;
    result = handler->result;
    url = handler->url;
}

// The result field is both the answer and the memory of having asked: the query runs only while it
// is -1, and the dialogs then work from the stored value. A later quiet call, such as the one in
// Download, reuses that value without a second request.
bool vxUpdateChecker::Check(int flags)
{
    if (result == -1) {
        // Set before anything can go wrong, so an unusable address, a missing store, a query not
        // yet due and a failed request all end as 0.
        result = 0;
        const std::string address = QueryAddress();
        wxConfigBase* store = Store();
        // kQueryNow overrides only the age test; without an address or a store there is still no
        // query. When Get fails no date is written, so the query stays due.
        if (!address.empty() && store != nullptr && (IsQueryDue(*store) || (flags & kQueryNow) != 0)) {
            std::string body;
            if (GetUpdateTransport().Get(address, kReplyCap, body)) {
                ParseReply(body);
                // A hostile or broken reply leaves no date: the next start asks again.
                if (result != 0)
                    StoreQueryDate(*store);
            }
        }
        // Leaves the shared store's current path at the root, from which later relative keys are
        // resolved.
        if (store != nullptr)
            store->SetPath("/");
    }
    // Without a dialog only result 2 counts as an update. Result 5 gives false, since it leads to
    // a product page and not to a download.
    if ((flags & (kShowOffers | kShowAll)) == 0)
        return result == 2;
    wxWindow* parent = GetAppMainFrame();
    const wxString product = kProductName;
    // With kShowOffers alone, results 0 and 1 stay silent while 2 and 5 still open their dialogs;
    // kShowAll shows all four.
    switch (result) {
    case 0:
        if ((flags & kShowAll) != 0) {
            const wxString advice = wxString::Format(
                wxGetTranslation("Please make sure:<br/><ul><li>You are connected to internet</li><li>You are not "
                                 "behind a proxy server</li><li>Any firewall has been set to allow %s to access "
                                 "the internet</li></ul>"),
                product);
            ShowHtmlMessage(parent, wxGetTranslation("Update Error"),
                            wxString::Format("<p>%s is unable to connect to the internet to check for updates. "
                                             "<br/>%s</p>",
                                             product, advice),
                            wxGetTranslation("OK"), wxString());
        }
        return false;
    case 1:
        if ((flags & kShowAll) != 0)
            wxMessageBox(wxString::Format(wxGetTranslation("You are currently using the most recent version of %s."),
                                          product),
                         wxGetTranslation("Up to Date"), wxOK | wxICON_INFORMATION, parent);
        return false;
    case 2:
        return wxMessageBox(wxString::Format(wxGetTranslation("There is a new update of %s available.  Would you "
                                                              "like to download it now?"),
                                             product),
                            wxGetTranslation("Update Available"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
    case 5: {
        const wxString page = HtmlPageWriter::HtmlText(Setting("/Updates/product_page"));
        ShowHtmlMessage(parent, wxGetTranslation("Update Available"),
                        wxString::Format("<p>There is a new major upgrade of %s available.</p><p>Please visit "
                                         "<a href=\"%s\">%s</a> for details on pricing.</p>",
                                         product, page, page),
                        wxGetTranslation("OK"), wxString());
        return false;
    }
    default:
        return false;
    }
}

// ---- the download ----

wxString UpdateDownloadFolder()
{
    // Follows the XDG convention: XDG_CACHE_HOME when set and not empty, otherwise .cache under
    // HOME. With HOME as /home/u and no XDG_CACHE_HOME the folder is
    // /home/u/.cache/pentaline/updates. With neither variable the answer is empty, and Download
    // gives up.
    wxString base;
    if (!wxGetEnv("XDG_CACHE_HOME", &base) || base.empty()) {
        wxString home;
        if (!wxGetEnv("HOME", &home) || home.empty())
            return wxString();
        base = home + "/.cache";
    }
    const std::filesystem::path folder = std::filesystem::path(base.ToStdString()) / "pentaline" / "updates";
    std::error_code error;
    // An existing folder is no error here, so the chmod below runs on each call and also narrows a
    // folder that was created earlier with wider rights.
    std::filesystem::create_directories(folder, error);
    if (error || ::chmod(folder.c_str(), 0700) != 0)
        return wxString();
    return wxString::FromUTF8(folder.string());
}

wxString SafeDownloadName(const std::u16string& address)
{
    // For "/files/my app.run?id=7" the last segment is "my app.run?id=7"; it loses its query and
    // becomes "my_app.run". An address that ends in a slash leaves nothing and gives "update.bin".
    const std::size_t slash = address.find_last_of(u'/');
    std::u16string last = slash == std::u16string::npos ? address : address.substr(slash + 1);
    const std::size_t query = last.find_first_of(u"?#");
    if (query != std::u16string::npos)
        last.erase(query);
    wxString name;
    for (const char16_t c : last) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'-' || c == u'_';
        name += plain ? static_cast<char>(c) : '_';
    }
    // No hidden file, no "." or "..", and a name of sane length.
    while (name.StartsWith("."))
        name = name.Mid(1);
    // The end is kept, not the start, so that a file extension survives the cut.
    if (name.length() > 100)
        name = name.Right(100);
    return name.empty() ? wxString("update.bin") : name;
}

UpdateDownloader::UpdateDownloader(wxWindow* parent, const wxString& title, const wxString& message,
                                   const std::string& address, const wxString& target, std::int64_t size)
    : parent_(parent), title_(title), message_(message), address_(address), target_(target), size_(size)
{
}

int UpdateDownloader::Run(const wxString& expectedHash)
{
    // Download passes the address named by the server's reply, so the rule for the query's own
    // address is applied to it again before any file is touched.
    if (!IsUsableAddress(wxString::FromUTF8(address_)) || size_ < 0)
        return 1;
    const std::string path(target_.utf8_str());
    std::error_code ignored;
    // O_EXCL makes the open below fail if the name exists, so a file left by an earlier run must
    // go first. A failed removal needs no handling, because the open then fails. O_NOFOLLOW
    // refuses a symbolic link at that name.
    std::filesystem::remove(path, ignored);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return 1;
    wxProgressDialog progress(title_, message_, 100, parent_ != nullptr ? parent_ : static_cast<wxWindow*>(GetAppMainFrame()),
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME |
                                  wxPD_REMAINING_TIME);
    std::int64_t bytes = 0;
    bool cancelled = false, failed = false;
    // The sink answers false to end the stream and sets a flag that tells the reason. The byte
    // count never passes size_, so the subtraction in its first test cannot go negative: with 1000
    // announced and 900 written, a chunk of 101 bytes is refused.
    const bool streamed = GetUpdateTransport().Stream(address_, [&](const char* data, std::size_t count) {
        // Never more than the reply announced.
        if (static_cast<std::int64_t>(count) > size_ - bytes) {
            failed = true;
            return false;
        }
        // A write may take fewer bytes than asked, so the loop continues from where the last one
        // stopped. A call interrupted by a signal is repeated; a count of zero is a failure, or
        // the loop might never end.
        for (std::size_t written = 0; written < count;) {
            const ssize_t n = ::write(file, data + written, count - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed = true;
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
        // The dialog is updated only when the total crosses a multiple of 1000 bytes: going from
        // 900 to 1500 does, from 1100 to 1900 does not. Update answers false once the user has
        // cancelled. At 1500 of 6000 bytes it shows 25 percent.
        const std::int64_t before = bytes;
        bytes += static_cast<std::int64_t>(count);
        if (size_ > 0 && before / 1000 != bytes / 1000 &&
            !progress.Update(static_cast<int>(bytes * 100 / size_), wxString())) {
            cancelled = true;
            return false;
        }
        return true;
    });
    // Closing can report a write error that was held back, so its result counts too. It also has
    // to come before the digest, which reads the file by its name.
    const bool closed = ::close(file) == 0;
    if (cancelled || failed || !streamed || !closed || expectedHash.empty()) {
        // Nothing half-loaded or unverifiable is left behind.
        std::filesystem::remove(path, ignored);
        return 1;
    }
    if (Md5HexOfFile(target_) == expectedHash) {
        progress.Update(100, wxGetTranslation("Download Completed"));
        return 0;
    }
    progress.Update(100, wxGetTranslation("Download Corrupted"));
    // The file is still on disk at this point; removing it is the caller's part, as Download does
    // after telling the user.
    return 2;
}

bool vxUpdateChecker::Download(wxWindow* parent)
{
    // Being quiet, this asks nothing of the user; normally the checker already holds result 2 from
    // an earlier call. Otherwise a query is made only if one is due.
    if (!Check(kQuiet))
        return false;
    const wxString folder = UpdateDownloadFolder();
    if (folder.empty())
        return false;
    // The cleaned name holds no slash, so the target lies directly in the folder whatever address
    // the reply gave.
    const wxString target = folder + "/" + SafeDownloadName(url);
    const wxString product = kProductName;
    UpdateDownloader downloader(parent, wxString::Format(wxGetTranslation("%s Update"), product),
                                wxGetTranslation("Downloading update file"), std::string(ToWxString(url).utf8_str()),
                                target, size);
    const int outcome = downloader.Run(ToWxString(hash));
    if (outcome == 0) {
        // Nothing downloaded is run by the program: the user installs it.
        wxMessageBox(wxString::Format(wxGetTranslation("The update file was downloaded and verified. It is in\n%s"),
                                      target),
                     wxString::Format(wxGetTranslation("%s Update"), product), wxOK | wxICON_INFORMATION, parent);
        return true;
    }
    // Only a wrong digest is reported. Outcome 1 ends without a message, as it also covers the
    // user's own cancel.
    if (outcome == 2) {
        wxMessageBox(wxString::Format(wxGetTranslation("The update file is corrupted.  Please try downloading the "
                                                       "file again.  If this problem persists contact %s."),
                                      Setting("/Updates/support_contact")),
                     wxGetTranslation("Update Error"), wxOK | wxICON_ERROR, parent);
        std::error_code ignored;
        std::filesystem::remove(std::string(target.utf8_str()), ignored);
    }
    return false;
}
