/*
 * Opens a TCP socket by hand and then lends it to libcurl for one request, so the address rule
 * applied at connect time also covers the bytes sent. Connect leaves a blocking descriptor in
 * m_socket and its numeric address in m_address. Request needs both, and passes the socket on
 * through callbacks that share one Transfer on the stack. Whoever closes the socket, m_socket is
 * -1 once libcurl has run, so the next request needs a new Connect. Failures go through Fail, and
 * the body is emptied before an error is returned.
 */
#include "gallery/wxHTTPEx.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "toolkit/UrlEncoding.h"
#include "toolkit/WxText.h"

namespace {

// The global set-up of libcurl must not run twice at once, so the first wxHTTPEx built does it and
// later ones pass straight through.
void InitialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
    return false;
}

// A connect that gives up after the time limit; the socket is returned
// blocking, or -1.
int ConnectSocket(const addrinfo& info, std::chrono::milliseconds limit)
{
    // Close-on-exec keeps the descriptor out of programs started while the connection is open.
    const int fd = ::socket(info.ai_family, info.ai_socktype | SOCK_CLOEXEC, info.ai_protocol);
    if (fd < 0)
        return -1;
    // The flags are kept so that the socket can be made blocking again once the connect has ended.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, info.ai_addr, info.ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
        // A non-blocking connect reports its end by becoming writable, on failure as well as on
        // success, so SO_ERROR has to be read for the outcome. A time-out makes poll return 0,
        // which also ends as -1. The limit holds for one address: a host with two silent addresses
        // can take 2 x 4000 ms.
        pollfd p{fd, POLLOUT, 0};
        rc = ::poll(&p, 1, static_cast<int>(limit.count()));
        int error = 0;
        socklen_t length = sizeof error;
        rc = (rc == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) ? 0 : -1;
    }
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    return fd;
}

// State shared by the libcurl callbacks during one Request. It only borrows the socket, body and
// gauge, and must outlive the curl handle, because the cleanup of the handle can still call
// CloseSocket.
struct Transfer {
    int* socket = nullptr;
    bool handedOver = false;
    std::string* body = nullptr;
    bool tooLarge = false;
    wxGauge* gauge = nullptr;
    std::chrono::steady_clock::time_point lastPulse;
};

// Hands out the connected socket once. A second call, for instance when libcurl wants a fresh
// connection, gets CURL_SOCKET_BAD, so the request fails rather than going to an address that
// Connect did not check.
curl_socket_t OpenSocket(void* data, curlsocktype, curl_sockaddr*)
{
    auto* transfer = static_cast<Transfer*>(data);
    // The request runs over the connection already made, and only over it.
    if (transfer->handedOver || *transfer->socket < 0)
        return CURL_SOCKET_BAD;
    transfer->handedOver = true;
    return *transfer->socket;
}

// Tells libcurl that the socket is connected already; without this it would call connect on it
// again.
int SocketOptions(void*, curl_socket_t, curlsocktype) { return CURL_SOCKOPT_ALREADY_CONNECTED; }

// From the hand-over on libcurl decides when to close. Clearing m_socket here keeps Close from
// closing a descriptor number that may since have been given to something else.
int CloseSocket(void* data, curl_socket_t fd)
{
    auto* transfer = static_cast<Transfer*>(data);
    if (fd == *transfer->socket)
        *transfer->socket = -1;
    return ::close(fd);
}

std::size_t WriteBody(char* bytes, std::size_t size, std::size_t count, void* data)
{
    auto* transfer = static_cast<Transfer*>(data);
    const std::size_t n = size * count;
    // Checked before appending, so the body never grows past the limit; a reply of exactly 64 MiB
    // still passes. Returning 0 makes libcurl stop with a general write error, and tooLarge keeps
    // the real reason for Request.
    if (transfer->body->size() + n > wxHTTPEx::kMaxReplyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body->append(bytes, n);
    return n;
}

// Libcurl calls this often, so the gauge is redrawn at most about ten times a second. Returning 0
// lets the transfer go on; another value would abort it.
int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (transfer->gauge != nullptr && now - transfer->lastPulse > std::chrono::milliseconds(100)) {
        transfer->lastPulse = now;
        transfer->gauge->Pulse();
        transfer->gauge->Update();
    }
    return 0;
}

// A header line never carries a line break of its own.
wxString OneLine(const wxString& text)
{
    wxString line = text;
    line.Replace("\r", "");
    line.Replace("\n", "");
    return line;
}

}  // namespace

// Decodes each sequence by its lead byte and then checks the value. For example C3 A9 gives 3,
// then (3 << 6) | 0x29 = 0xE9, which is at least 0x80 and passes. Empty text is accepted.
bool IsCleanUtf8(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c == 0)
            return false;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) in the lead position, or a byte from 0xF8 up,
            // ends here.
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes would be
        // read.
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms, values beyond Unicode and surrogates: C0 80 decodes to 0, below
        // the least value 0x80 for two bytes.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

wxHTTPEx::wxHTTPEx() { InitialiseCurl(); }

wxHTTPEx::~wxHTTPEx() { Close(); }

// Can be called repeatedly: -1 marks a closed socket and is skipped.
void wxHTTPEx::Close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void wxHTTPEx::Fail(wxProtocolError error, const wxString& text)
{
    m_error = error;
    m_errorText = text;
}

bool wxHTTPEx::Connect(const wxString& host, std::uint16_t port)
{
    Close();
    m_host = host;
    m_port = port;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Asking for stream sockets alone keeps the resolver from listing the same address once per
    // socket type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.utf8_string().c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        Fail(wxPROTO_NETERR, _("The server's address could not be found."));
        return false;
    }
    bool refused = false;
    // Tries the addresses in the resolver's order and stops at the first that connects.
    for (const addrinfo* info = found; info != nullptr && m_socket < 0; info = info->ai_next) {
        // The rule looks at the resolved address, not the host name, so a name such as localhost
        // counts only by what it resolves to.
        if (!m_secure && !IsLoopback(info->ai_addr)) {
            refused = true;
            continue;
        }
        m_socket = ConnectSocket(*info, kConnectTimeLimit);
        if (m_socket >= 0) {
            char numeric[NI_MAXHOST] = {};
            ::getnameinfo(info->ai_addr, info->ai_addrlen, numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST);
            // An IPv6 address gets brackets, as in [::1], because Request joins it to host and
            // port with colons.
            m_address = info->ai_family == AF_INET6 ? "[" + std::string(numeric) + "]" : numeric;
        }
    }
    ::freeaddrinfo(found);
    if (m_socket < 0) {
        // One refused address is enough for this message, even if another address was tried and
        // failed.
        if (refused)
            Fail(wxPROTO_INVVAL, _("Plain http is used only with this computer's own addresses."));
        else
            Fail(wxPROTO_CONNERR, _("The server could not be reached."));
        return false;
    }
    m_error = wxPROTO_NOERR;
    m_errorText.clear();
    return true;
}

bool wxHTTPEx::ConnectWithRetries(const wxString& host, std::uint16_t port)
{
    // A standing connection is kept without looking at host and port; call Close first to reach
    // another server.
    if (IsConnected())
        return true;
    for (;;) {
        for (int attempt = 0; attempt < m_attempts; ++attempt) {
            if (Connect(host, port))
                return true;
            // The pause follows the last attempt too, so with the defaults a failed series spends
            // 5 x 1000 ms pausing before the question appears.
            std::this_thread::sleep_for(m_pause);
        }
        if (!AskRetry())
            return false;
    }
}

bool wxHTTPEx::AskRetry()
{
    wxMessageDialog question(nullptr, RetryMessage(), _("Connection Failed"), wxYES_NO | wxNO_DEFAULT);
    return question.ShowModal() == wxID_YES;
}

wxString wxHTTPEx::RetryMessage() { return _("Connection attempt failed, retry?"); }

void wxHTTPEx::SetHeader(const wxString& name, const wxString& value)
{
    const wxString key = OneLine(name);
    // Names are compared without regard to case, so setting "content-type" replaces the value of
    // "Content-Type" and no header is sent twice.
    for (auto& header : m_headers)
        if (header.first.CmpNoCase(key) == 0) {
            header.second = OneLine(value);
            return;
        }
    m_headers.emplace_back(key, OneLine(value));
}

void wxHTTPEx::AddFormField(const wxString& name, const wxString& value)
{
    if (!m_form.empty())
        m_form += '&';
    m_form += name.utf8_string();
    m_form += '=';
    m_form += ToWxString(EncodeUrlForm(ToU16String(value))).utf8_string();
}

bool wxHTTPEx::Request(const wxString& path, wxGauge* gauge, std::string& body)
{
    body.clear();
    if (!IsConnected()) {
        Fail(wxPROTO_CONNERR, _("The server could not be reached."));
        return false;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        Fail(wxPROTO_NETERR, _("The request failed."));
        return false;
    }
    const std::string host = m_host.utf8_string();
    // A colon in the host means an IPv6 literal, which a URL takes only in brackets.
    const std::string urlHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    const std::string port = std::to_string(m_port);
    const std::string url = std::string(m_secure ? "https" : "http") + "://" + urlHost + ":" + port +
                            path.utf8_string();
    // The host name stays in the URL for the certificate check, but names
    // exactly the address already connected.
    curl_slist* resolve = curl_slist_append(nullptr, (host + ":" + port + ":" + m_address).c_str());
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : m_headers)
        headers = curl_slist_append(headers, (name + ": " + value).utf8_string().c_str());
    // A header without a value tells libcurl to leave it out, so a larger POST does not wait for
    // an interim "100 Continue" answer.
    headers = curl_slist_append(headers, "Expect:");

    Transfer transfer;
    transfer.socket = &m_socket;
    transfer.body = &body;
    transfer.gauge = gauge;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_trustedAuthorities.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_trustedAuthorities.utf8_string().c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectTimeLimit.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeLimit.count()));
    // Stops a reply whose announced length is over the limit; WriteBody catches one that grows
    // past it unannounced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, SocketOptions);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (!m_form.empty()) {
        // Libcurl keeps this pointer and does not copy the data, so m_form must stay unchanged
        // until the transfer ends. Setting it also turns the request into a POST.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_form.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_form.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle goes first, since it still refers to both lists and may close the socket through
    // Transfer.
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    curl_slist_free_all(resolve);
    // If libcurl failed before asking for a socket, it will not close it either, so that is done
    // here.
    if (!transfer.handedOver)
        Close();
    m_socket = -1;  // the request used the connection up

    if (gauge != nullptr) {
        gauge->Refresh();
        gauge->Update();
    }
    // Tested first, because a body stopped by WriteBody otherwise shows up only as the general
    // failure further down.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        Fail(wxPROTO_PROTERR, _("The server's reply is too large."));
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        Fail(wxPROTO_NETERR, _("The server took too long to answer."));
    } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CONNECT_ERROR ||
               result == CURLE_SSL_CACERT_BADFILE) {
        Fail(wxPROTO_NETERR, _("The server's identity could not be verified."));
    } else if (result != CURLE_OK) {
        Fail(wxPROTO_NETERR, _("The request failed."));
    } else if (status != 200) {
        Fail(wxPROTO_PROTERR, wxString::Format(_("The server answered with status %ld."), status));
    } else if (!IsCleanUtf8(body)) {
        Fail(wxPROTO_PROTERR, _("The server's reply is not text."));
    } else {
        return true;
    }
    // Drops a partial body or the text of an error page, so callers never see it.
    body.clear();
    return false;
}

// An empty result can also be a valid empty reply; GetError tells the two apart.
wxString wxHTTPEx::ReadResponseText(const wxString& path)
{
    std::string body;
    return Request(path, nullptr, body) ? wxString::FromUTF8(body) : wxString();
}

void wxHTTPEx::ReadResponse(wxString& text, const wxString& path, wxGauge* gauge)
{
    std::string body;
    if (Request(path, gauge, body) && !body.empty())
        text += wxString::FromUTF8(body);
}
