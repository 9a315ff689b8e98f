#pragma once

// The program's HTTP client for its servers, on libcurl: one object makes
// one request. Connect opens the TCP connection (4-second time-out) and the
// request then runs over that very connection, in TLS with the peer's
// certificate and host name verified when the scheme is https. Plain http
// reaches loopback addresses only. A request with form fields is a POST of
// the whole form-encoded body with its length; without fields it is a GET.
//
// A reply counts only when its status is 200, it arrives within the time
// limit (30 seconds unless set), its body is at most kMaxReplyBytes, and it
// is UTF-8 without a zero byte; anything else is an error (GetError) and
// yields no text. Redirects are not followed. Nothing of a request or its
// reply is logged. GUI thread only: the calls block it, pulsing a gauge.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/protocol/protocol.h>
#include <wx/string.h>

class wxGauge;

class wxHTTPEx {
public:
    static constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;

    wxHTTPEx();
    virtual ~wxHTTPEx();
    wxHTTPEx(const wxHTTPEx&) = delete;
    wxHTTPEx& operator=(const wxHTTPEx&) = delete;

    // One attempt to open the TCP connection; true when it stands. Plain
    // http connects to loopback addresses only.
    virtual bool Connect(const wxString& host, std::uint16_t port);
    // Attempts in series (kConnectAttempts unless set), pausing after each
    // failure; after a series AskRetry decides whether another one begins.
    virtual bool ConnectWithRetries(const wxString& host, std::uint16_t port);
    // A Yes/No question with RetryMessage, No the default.
    virtual bool AskRetry();
    virtual wxString RetryMessage();

    bool IsConnected() const { return m_socket >= 0; }
    void Close();
    // The last error of this connection (wxPROTO_NOERR when none) and a
    // short description of it for the user.
    wxProtocolError GetError() const { return m_error; }
    const wxString& GetErrorText() const { return m_errorText; }

    // "https" (the default) or "http"; set before Connect.
    void SetSecure(bool secure) { m_secure = secure; }
    // A file of PEM certificates trusted in place of the system's.
    void SetTrustedAuthorities(const wxString& file) { m_trustedAuthorities = file; }
    void SetConnectAttempts(int attempts) { m_attempts = attempts < 1 ? 1 : attempts; }
    void SetRetryPause(std::chrono::milliseconds pause) { m_pause = pause; }
    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

    void SetHeader(const wxString& name, const wxString& value);
    void SetContentType(const wxString& type) { SetHeader("Content-Type", type); }
    void UseFormContentType() { SetContentType("application/x-www-form-urlencoded"); }
    // Appends "name=value" to the body ("&" between fields), the value
    // form-encoded.
    void AddFormField(const wxString& name, const wxString& value);

    // The whole reply body of the path (with its query); empty on error.
    wxString ReadResponseText(const wxString& path);
    // Appends the reply body to text, pulsing gauge (may be null) meanwhile;
    // appends nothing on error.
    void ReadResponse(wxString& text, const wxString& path, wxGauge* gauge);

    static constexpr int kConnectAttempts = 5;
    static constexpr std::chrono::milliseconds kRetryPause{1000};
    static constexpr std::chrono::milliseconds kConnectTimeLimit{4000};
    static constexpr std::chrono::milliseconds kRequestTimeLimit{30000};

private:
    bool Request(const wxString& path, wxGauge* gauge, std::string& body);
    void Fail(wxProtocolError error, const wxString& text);

    int m_socket = -1;
    wxString m_host;
    std::uint16_t m_port = 0;
    std::string m_address;  // the numeric address the socket reached
    bool m_secure = true;
    wxString m_trustedAuthorities;
    int m_attempts = kConnectAttempts;
    std::chrono::milliseconds m_pause = kRetryPause;
    std::chrono::milliseconds m_timeLimit = kRequestTimeLimit;
    std::vector<std::pair<wxString, wxString>> m_headers;
    std::string m_form;
    wxProtocolError m_error = wxPROTO_NOERR;
    wxString m_errorText;
};

// True for text that is valid UTF-8 and holds no zero byte.
bool IsCleanUtf8(const std::string& bytes);
