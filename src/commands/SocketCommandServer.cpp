#include "commands/SocketCommandServer.h"

#include <sys/socket.h>

#include <cerrno>

#include <algorithm>
#include <vector>

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/time.h>

#include "commands/vxCasReplyEncoding.h"
#include "commands/vxSocketXMLHandler.h"
#include "xml/vxXMLParser.h"
#include "toolkit/WxText.h"

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTimerMilliseconds = 100;
// While the toolkit does not watch a connection, the timer reads and writes
// in its place.
constexpr int kUnwatchedTimerMilliseconds = 5;
constexpr int kListenQueue = 128;
constexpr wxSocketEventFlags kQuietFlags = wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG;

// A self-closed "<command …/>" has no end tag to wait for: taken once the
// bytes so far are a whole document.
bool IsWholeSelfClosedRequest(const std::string& bytes)
{
    const std::size_t last = bytes.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || last < 1 || bytes.compare(last - 1, 2, "/>") != 0)
        return false;
    wxString text;
    return DecodeCasRequest(bytes, text) && vxXMLParser().ParseString(ToU16String(text));
}

} // namespace

SocketCommandServer::SocketCommandServer(wxEvtHandler* frame, const wxIPV4address& address, int serverEventId,
                                         int connectionEventId)
    : m_handler(std::make_shared<vxSocketXMLHandler>()), m_frame(frame), m_serverEventId(serverEventId),
      m_connectionEventId(connectionEventId), m_timer(this)
{
    Bind(wxEVT_TIMER, &SocketCommandServer::OnTimer, this);
    if (!Start(address))
        ReportNotListening(address);
}

SocketCommandServer::~SocketCommandServer() { Shutdown(); }

bool SocketCommandServer::Start(const wxIPV4address& address)
{
    if (m_frame == nullptr)
        return false;
    auto listener = std::make_unique<wxSocketServer>(address, wxSOCKET_NONE);
    if (!listener->IsOk()) {
        listener.release()->Destroy();
        return false;
    }
    // The toolkit listens with a queue of 5: clients that come together
    // while a request runs would wait seconds for their connection.
    ::listen(listener->GetSocket(), kListenQueue);
    m_frame->Bind(wxEVT_SOCKET, &SocketCommandServer::OnConnection, this, m_serverEventId);
    m_frame->Bind(wxEVT_SOCKET, &SocketCommandServer::OnSocketEvent, this, m_connectionEventId);
    m_bound = true;
    listener->SetEventHandler(*m_frame, m_serverEventId);
    listener->SetNotify(wxSOCKET_CONNECTION_FLAG);
    listener->Notify(true);
    m_listener = std::move(listener);
    return true;
}

void SocketCommandServer::ReportNotListening(const wxIPV4address& address)
{
    if (auto* frame = dynamic_cast<wxFrame*>(m_frame); frame != nullptr && frame->GetStatusBar() != nullptr)
        frame->SetStatusText(
            wxString::Format(wxGetTranslation("The command server cannot listen on port %u: it is in use."),
                             static_cast<unsigned>(address.Service())),
            0);
}

void SocketCommandServer::Shutdown()
{
    *m_alive = false;
    m_timer.Stop();
    if (m_bound) {
        m_frame->Unbind(wxEVT_SOCKET, &SocketCommandServer::OnConnection, this, m_serverEventId);
        m_frame->Unbind(wxEVT_SOCKET, &SocketCommandServer::OnSocketEvent, this, m_connectionEventId);
        m_bound = false;
    }
    if (m_listener) {
        m_listener->Notify(false);
        m_listener.release()->Destroy();
    }
    for (auto& [socket, connection] : m_connections) {
        socket->Notify(false);
        socket->Destroy();
    }
    m_connections.clear();
}

void SocketCommandServer::OnConnection(wxSocketEvent&)
{
    // Every pending connection: one event may stand for several.
    while (m_listener) {
        wxSocketBase* socket = m_listener->Accept(false);
        if (socket == nullptr)
            break;
        if (m_connections.size() >= kMaxConnections) {
            socket->Destroy();
            continue;
        }
        socket->SetFlags(wxSOCKET_NOWAIT);
        socket->SetEventHandler(*m_frame, m_connectionEventId);
        // Output events only while a reply waits for the peer: each event
        // costs the frame an idle round.
        socket->SetNotify(kQuietFlags);
        socket->Notify(true);
        Connection& connection = m_connections[socket];
        connection.socket = socket;
        connection.lastActivity = wxGetLocalTimeMillis();
        // Not read here: the toolkit tells of the first bytes (also those
        // that came with the connection) and then stops watching until asked.
    }
    AnswerWaiting();
    ScheduleTimer();
}

void SocketCommandServer::OnSocketEvent(wxSocketEvent& event)
{
    const auto it = m_connections.find(event.GetSocket());
    if (it == m_connections.end())
        return;
    Connection& connection = it->second;
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT:
        ReadAvailable(connection);
        break;
    case wxSOCKET_OUTPUT:
        if (connection.state == State::Replying)
            Flush(connection);
        return;
    case wxSOCKET_LOST:
        ReadAvailable(connection);
        connection.peerClosed = true;
        if (connection.state == State::Lingering) {
            Close(connection.socket);
            return;
        }
        break;
    default: return;
    }
    AnswerWaiting();
    ScheduleTimer();
}

void SocketCommandServer::ReadAvailable(Connection& connection)
{
    // Read from the descriptor itself: the toolkit's socket shuts both sides
    // of the connection once it reads the end of the peer's bytes, and a
    // client that has sent its request and shut its sending side still waits
    // for the reply.
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t count = ::recv(connection.socket->GetSocket(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            connection.peerClosed = true;
            return;
        }
        if (count < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        connection.lastActivity = wxGetLocalTimeMillis();
        // Bytes after the request, or past the limit, are dropped.
        const auto n = static_cast<std::size_t>(count);
        if (connection.state == State::Receiving && connection.input.size() <= kMaxCasRequestBytes)
            connection.input.append(buffer, std::min(n, kMaxCasRequestBytes + 1 - connection.input.size()));
    }
    // All there is has been read: the toolkit tells of more bytes once asked
    // again (a read of nothing asks). It watches the connection only for the
    // first bytes of a request and after the reply: once it sees the peer's
    // end it shuts the connection, and a client that shuts its sending side
    // while its request is incomplete or running still waits for the reply.
    // Meanwhile the timer reads on and writes the reply.
    connection.watched = (connection.state == State::Receiving && connection.input.empty()) ||
                         connection.state == State::Lingering;
    if (connection.watched)
        connection.socket->Read(buffer, 0);
}

bool SocketCommandServer::HasUnwatchedConnection() const
{
    for (const auto& entry : m_connections)
        if (!entry.second.watched && entry.second.state != State::Lingering)
            return true;
    return false;
}

void SocketCommandServer::ScheduleTimer()
{
    if (m_connections.empty()) {
        m_timer.Stop();
        return;
    }
    const int interval = HasUnwatchedConnection() ? kUnwatchedTimerMilliseconds : kTimerMilliseconds;
    if (!m_timer.IsRunning() || m_timer.GetInterval() != interval)
        m_timer.Start(interval);
}

bool SocketCommandServer::TakeRequest(Connection& connection, std::string& request) const
{
    if (connection.state != State::Receiving)
        return false;
    // Only the bytes new since the last look can complete the end tag.
    const std::size_t from = connection.searched;
    connection.searched = connection.input.size() > kCasRequestTerminator.size()
                              ? connection.input.size() - kCasRequestTerminator.size()
                              : 0;
    const std::size_t end = connection.input.find(kCasRequestTerminator, from);
    if (end != std::string::npos) {
        request = connection.input.substr(0, end + kCasRequestTerminator.size());
        return true;
    }
    if (connection.input.size() > kMaxCasRequestBytes) {
        request.clear();  // answered "Invalid XML"
        return true;
    }
    const bool idle = wxGetLocalTimeMillis() - connection.lastActivity >= kIdleMilliseconds;
    if (connection.peerClosed || idle || IsWholeSelfClosedRequest(connection.input)) {
        request = connection.input;
        return true;
    }
    return false;
}

void SocketCommandServer::AnswerWaiting()
{
    // Each answer may run a dialog's event loop, which may add or close
    // connections: look again after each one.
    for (std::size_t round = 0; round <= kMaxConnections && !m_busy; ++round) {
        wxSocketBase* ready = nullptr;
        std::string request;
        for (auto& [socket, connection] : m_connections)
            if (TakeRequest(connection, request)) {
                ready = socket;
                break;
            }
        if (ready == nullptr)
            return;
        if (!Answer(ready, request))
            return;
    }
}

bool SocketCommandServer::Answer(wxSocketBase* socket, const std::string& request)
{
    Connection& connection = m_connections.at(socket);
    connection.state = State::Running;
    connection.input.clear();
    connection.input.shrink_to_fit();
    m_busy = true;
    const std::shared_ptr<bool> alive = m_alive;
    std::string reply = request.empty() ? EncodeCasReply(wxGetTranslation("Invalid XML"))
                                        : AnswerCasRequest(m_handler, request);
    if (!*alive)
        return false;
    m_busy = false;
    // The connection stays in the table while its request runs.
    Connection& same = m_connections.at(socket);
    same.state = State::Replying;
    same.output = std::move(reply);
    same.replyStarted = wxGetLocalTimeMillis();
    Flush(same);
    return true;
}

void SocketCommandServer::Flush(Connection& connection)
{
    // Written to the descriptor itself, for the reason ReadAvailable gives.
    while (!connection.output.empty()) {
        const ssize_t count = ::send(connection.socket->GetSocket(), connection.output.data(), connection.output.size(),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The rest goes when the peer has taken some (a write of nothing
            // asks the toolkit to tell).
            connection.socket->SetNotify(kQuietFlags | wxSOCKET_OUTPUT_FLAG);
            connection.socket->Write(connection.output.data(), 0);
            return;
        }
        if (count <= 0) {
            Close(connection.socket);
            return;
        }
        connection.output.erase(0, static_cast<std::size_t>(count));
    }
    connection.output.shrink_to_fit();
    connection.socket->SetNotify(kQuietFlags);
    connection.state = State::Lingering;
    connection.replyStarted = wxGetLocalTimeMillis();
    if (!connection.peerClosed)
        ReadAvailable(connection);  // drops what came meanwhile; notices the peer's end
    if (connection.peerClosed)
        Close(connection.socket);
}

void SocketCommandServer::Close(wxSocketBase* socket)
{
    socket->Notify(false);
    socket->Destroy();
    m_connections.erase(socket);
    if (m_connections.empty())
        m_timer.Stop();
}

void SocketCommandServer::OnTimer(wxTimerEvent&)
{
    const wxLongLong now = wxGetLocalTimeMillis();
    std::vector<wxSocketBase*> sockets;
    for (const auto& entry : m_connections)
        sockets.push_back(entry.first);
    for (wxSocketBase* socket : sockets) {
        auto it = m_connections.find(socket);
        if (it != m_connections.end() && it->second.state == State::Receiving && !it->second.watched &&
            !it->second.peerClosed)
            ReadAvailable(it->second);
        if (it != m_connections.end() && it->second.state == State::Replying)
            Flush(it->second);
        it = m_connections.find(socket);
        if (it == m_connections.end())
            continue;
        const State state = it->second.state;
        if ((state == State::Replying || state == State::Lingering) &&
            now - it->second.replyStarted >= kIdleMilliseconds)
            Close(socket);
    }
    AnswerWaiting();
    ScheduleTimer();
}
