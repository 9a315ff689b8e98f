#pragma once

// The command server through which computer-algebra systems drive the
// program: a listening socket on the loopback address, one request per
// connection, each answered by the server's one vxSocketXMLHandler.
//
// The transport, on the GUI thread through the frame's socket events
// (identifier 100 for the listener, 101 for connections):
// - every connection has its own bytes; a request is the bytes up to and
//   including the first "</command>", assembled across reads that never
//   wait; what follows it is dropped. A request without that end is taken
//   whole once it is a complete document ending in "/>", or once the peer
//   stops sending (it may shut only its sending side and still gets the
//   reply) or has been idle kIdleMilliseconds;
// - more than kMaxCasRequestBytes without a complete request, and bytes
//   that are not UTF-8 or not XML, answer "Invalid XML";
// - the reply is written whole (the rest when the peer takes it) or the
//   connection is closed; the connection then stays open until the peer
//   closes it, at most kIdleMilliseconds, its further bytes dropped;
// - over kMaxConnections open connections, a new one is closed at once;
// - while a request runs (a document's own dialog may wait for the user),
//   other connections' requests wait until it has replied.
// A port that cannot be listened on is told on the frame's status line.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/timer.h>

#include "commands/vxCommandServer.h"

class vxSocketXMLHandler;

class SocketCommandServer : public vxCommandServer, public wxEvtHandler {
public:
    static constexpr std::size_t kMaxConnections = 16;
    static constexpr long kIdleMilliseconds = 5000;

    // Listens on the address at once; frame receives the socket events and
    // must outlive the server.
    SocketCommandServer(wxEvtHandler* frame, const wxIPV4address& address, int serverEventId = 100,
                        int connectionEventId = 101);
    ~SocketCommandServer() override;

    bool IsListening() const { return m_listener != nullptr; }
    std::size_t GetConnectionCount() const { return m_connections.size(); }
    // Closes the listener and every connection; the server answers nothing
    // after.
    void Shutdown() override;

    void OnConnection(wxSocketEvent& event);
    void OnSocketEvent(wxSocketEvent& event);

private:
    enum class State { Receiving, Running, Replying, Lingering };
    struct Connection {
        wxSocketBase* socket = nullptr;
        State state = State::Receiving;
        std::string input;
        // Where the search for the end tag goes on.
        std::size_t searched = 0;
        std::string output;
        wxLongLong lastActivity;
        wxLongLong replyStarted;
        bool peerClosed = false;
        // The toolkit was asked to tell of the connection's bytes and end.
        bool watched = true;
    };

    bool Start(const wxIPV4address& address);
    void ReadAvailable(Connection& connection);
    // A connection that the timer reads on or writes to.
    bool HasUnwatchedConnection() const;
    // Faster while the timer reads or writes; stopped without connections.
    void ScheduleTimer();
    // Whether the connection's bytes are a request to answer now, and which.
    bool TakeRequest(Connection& connection, std::string& request) const;
    // False when the server went while the request ran.
    bool Answer(wxSocketBase* socket, const std::string& request);
    void Flush(Connection& connection);
    void Close(wxSocketBase* socket);
    void AnswerWaiting();
    void OnTimer(wxTimerEvent& event);
    void ReportNotListening(const wxIPV4address& address);

    std::shared_ptr<vxSocketXMLHandler> m_handler;
    std::unique_ptr<wxSocketServer> m_listener;
    wxEvtHandler* m_frame;
    int m_serverEventId;
    int m_connectionEventId;
    std::map<wxSocketBase*, Connection> m_connections;
    wxTimer m_timer;
    bool m_busy = false;
    bool m_bound = false;
    // Cleared when the server goes, for a request still running in a
    // dialog's event loop.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
