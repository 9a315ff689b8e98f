#pragma once

// The command server the main frame starts when a port is given: the frame
// asks a factory for it, so the socket server (registered by the command
// layer) and the tests' recording factory look the same to the frame. Until
// one is registered no server is made. GUI thread only.

#include <functional>
#include <memory>

#include <wx/string.h>

class wxEvtHandler;

class vxCommandServer {
public:
    virtual ~vxCommandServer() = default;
    // Closes the listening socket and every connection.
    virtual void Shutdown() = 0;
};

// What the frame asks for. The server only listens on the loopback address:
// the commands it runs (loading files among them) are for programs on this
// machine.
struct vxCommandServerRequest {
    wxString host;
    long port = 0;
    wxEvtHandler* handler = nullptr;  // receives the socket events; not owned
    int serverEventId = 100;
    int connectionEventId = 101;
};

using vxCommandServerFactory = std::function<std::unique_ptr<vxCommandServer>(const vxCommandServerRequest&)>;

// Installs the factory (empty: none) and returns the previous one.
vxCommandServerFactory SetCommandServerFactory(vxCommandServerFactory factory);
// A server for the request from the installed factory; null without one or
// when the factory makes none.
std::unique_ptr<vxCommandServer> MakeCommandServer(const vxCommandServerRequest& request);

// The address the server listens on.
inline const char* const kCommandServerHost = "127.0.0.1";
// The highest TCP port.
constexpr long kMaxCommandServerPort = 65535;

// The "port" option's text as a port: its whole text a decimal number within
// a long integer, else -1.
long ParsePortOption(const wxString& text);
