#pragma once

// A client of the command server on 127.0.0.1, as a computer-algebra system
// is one: one connection per request, reading until the reply is whole (the
// peer closes) or idle for a while, bounded by a deadline.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <poll.h>

struct CasConnection {
    explicit CasConnection(int port, const char* host = "127.0.0.1")
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<unsigned short>(port));
        ::inet_pton(AF_INET, host, &address.sin_addr);
        connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~CasConnection()
    {
        if (fd >= 0)
            ::close(fd);
    }
    CasConnection(const CasConnection&) = delete;
    CasConnection& operator=(const CasConnection&) = delete;

    bool Send(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // What arrives until the peer closes, enough bytes came, idleMs pass
    // without a byte once some came, or deadlineMs pass in all.
    std::string Receive(int idleMs = 500, int deadlineMs = 15000, std::size_t enough = std::string::npos)
    {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (out.size() < enough && std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, out.empty() ? 100 : idleMs);
            if (ready == 0) {
                if (!out.empty())
                    break;
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByPeer = true;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

    int fd = -1;
    bool connected = false;
    bool closedByPeer = false;
};

// One request on its own connection, its reply.
inline std::string AskCas(int port, const std::string& request, int idleMs = 200)
{
    CasConnection connection(port);
    if (!connection.connected || !connection.Send(request))
        return "<no connection>";
    return connection.Receive(idleMs);
}

inline std::string CasCommand(const std::string& source, const std::string& type,
                              const std::string& attributes = std::string())
{
    return "<command source=\"" + source + "\" type=\"" + type + "\"" + attributes + "></command>";
}

// A free TCP port of the loopback address (bound and released).
inline int FreeCasPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
