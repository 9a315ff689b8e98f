// Fixtures of the online library's tests: the project's own stand-in server
// (gallery_test_server.py, on 127.0.0.1 at a port the system picks, killed
// by its id at teardown, ending by itself anyway), settings that point the
// connection at it, tiny PNG pictures made here, the requests the server
// recorded, and a recorder for the repositories' messages.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "GalleryTestSupport.h"
#include "PercentDecoding.h"
#include "gallery/vxGalleryReporter.h"
#include "toolkit/Base64.h"
#include "toolkit/Crc32.h"
#include "toolkit/SettingsStore.h"

namespace remotetest {

// A file that cannot be opened gives the same empty string as an empty one, so callers cannot tell
// the two apart. Binary mode and the stream buffer keep zero bytes and line ends as they are.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What the server recorded of one request.
struct Request {
    std::string method, path, body;
    std::map<std::string, std::string> headers;  // names in lower case

    bool Has(const std::string& name) const { return headers.count(name) != 0; }
    std::string Header(const std::string& name) const
    {
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// The stand-in server in a folder of its own; with tls, it speaks TLS only,
// with a certificate for 127.0.0.1 made here by openssl.
class Server {
public:
    explicit Server(bool tls = false)
    {
        char pattern[] = "/tmp/pl_remote_XXXXXX";
        m_folder = mkdtemp(pattern);
        std::vector<std::string> args = {"python3", PL_GALLERY_TEST_SERVER, m_folder.string()};
        if (tls) {
            const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                                        "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                        (m_folder / "key.pem").string() + "' -out '" + Certificate() +
                                        "' 2>/dev/null";
            EXPECT_EQ(std::system(command.c_str()), 0) << "openssl made no certificate";
            args.push_back(Certificate());
            args.push_back((m_folder / "key.pem").string());
        }
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        // The child makes the pipe its standard output and becomes the script. If that fails it
        // must leave through _exit, or a second copy of the test program would go on running the
        // tests.
        if (m_pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp("python3", argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The first line is the port; a server that never says it fails the
        // test after ten seconds.
        std::string line;
        // The port line may arrive in pieces, so reading goes on until the line feed. The parent
        // has closed its write end by now; otherwise a child that died at once would give no end
        // of file and the loop would sit out the 10000 ms.
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) == 1) {
            char buffer[64];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            line.append(buffer, n);
        }
        ::close(out[0]);
        // atoi stops at the line feed, so 40123 followed by one gives 40123. No output at all
        // gives 0, which the check reports.
        m_port = std::atoi(line.c_str());
        EXPECT_GT(m_port, 0) << "the test server did not start";
    }
    ~Server()
    {
        // m_pid is still -1 when pipe or fork failed, and kill with -1 would signal every process
        // it may. Waiting for the child before the folder is removed means that it no longer
        // writes there.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::filesystem::remove_all(m_folder);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int Port() const { return m_port; }
    std::string Certificate() const { return (m_folder / "cert.pem").string(); }
    // The rules of the replies (see the script).
    void Replies(const std::string& json) const { WriteBytes(m_folder / "replies.json", json); }
    void File(const std::string& name, const std::string& bytes) const { WriteBytes(m_folder / name, bytes); }

    // The first missing number ends the list, and requests[0] is the folder request-1. The disk is
    // read again at every call, so a later call also returns what arrived in between.
    std::vector<Request> Requests() const
    {
        std::vector<Request> requests;
        for (int n = 1;; ++n) {
            const auto where = m_folder / ("request-" + std::to_string(n));
            if (!std::filesystem::exists(where))
                return requests;
            Request r;
            r.method = ReadBytes(where / "method");
            r.path = ReadBytes(where / "path");
            r.body = ReadBytes(where / "body");
            std::istringstream lines(ReadBytes(where / "headers"));
            // Splits at the first colon and skips the blank after it: Content-Type: text/xml
            // becomes content-type and text/xml. A line without a colon becomes a name with an
            // empty value, and of a repeated name the last value stays.
            for (std::string line; std::getline(lines, line);) {
                const auto colon = line.find(':');
                std::string name = line.substr(0, colon);
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                r.headers[name] = colon == std::string::npos ? "" : line.substr(colon + 2);
            }
            requests.push_back(r);
        }
    }

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 where nothing listens.
inline int ClosedPort()
{
    // The port in the zeroed address is 0, so bind takes a free one and getsockname tells which.
    // The socket never listens, and after the close a connection to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A settings store in memory for the test's life, pointing the online
// library at 127.0.0.1:port over http with quick retries.
class Settings {
public:
    Settings() : m_store(new wxFileConfig(wxString(), wxString(), wxString(), wxString(), 0))
    {
        // The store that was active is kept and put back by the destructor before m_store is
        // freed, so the global setting is not left pointing at a deleted store. Nested objects
        // must therefore end in reverse order, as locals do.
        m_previous = SetSettingsStore(m_store.get());
    }
    explicit Settings(int port, const std::string& scheme = "http") : Settings()
    {
        Set("OnlineLibrary.Scheme", scheme);
        Set("OnlineLibrary.Host", "127.0.0.1");
        Set("OnlineLibrary.Port", std::to_string(port));
        Set("Gallery.RetryPause", "10");
        Set("Gallery.TimeLimit", "2000");
    }
    ~Settings() { SetSettingsStore(m_previous); }
    // The dot belongs to the key's name; only slashes separate groups. Writing a key again
    // replaces its value, which lets tests adjust the defaults set by the constructor.
    void Set(const std::string& key, const std::string& value) { m_store->Write("/Settings/" + key, wxString::FromUTF8(value)); }

private:
    std::unique_ptr<wxConfigBase> m_store;
    wxConfigBase* m_previous = nullptr;
};

using Messages = gallerytest::MessageRecorder;
using gallerytest::Png;

// A PNG whose header declares the sides and that holds no pixels at all.
inline std::string DeclaredPng(std::uint32_t width, std::uint32_t height)
{
    // PNG stores numbers with the high byte first: 100000 is 0x000186A0 and gives the bytes 00 01
    // 86 A0.
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    // The length 5 is given because the literal contains zero bytes, at which it would otherwise
    // end. 4 + 4 + 5 makes the 13 written as the chunk's length below; the four letters of the
    // type do not count.
    std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string iend = "IEND";
    // Each checksum covers the chunk's type and data and is computed properly, so a decoder gets
    // past it and meets the declared sides.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(Crc32(ihdr.data(), ihdr.size())) + be32(0) +
           iend + be32(Crc32(iend.data(), iend.size()));
}

inline std::string Base64(const std::string& bytes)
{
    return Base64EncodeBytes(bytes.data(), static_cast<long>(bytes.size())).utf8_string();
}

// The canned replies.
inline std::string CategoryReply(const std::string& picture)
{
    const std::string image = Base64(picture);
    // Subcategory ids run on from 9 to 12 across both categories, so a test can compute them. The
    // second count, x, is no number and exercises the failed conversion.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><categories>"
           "<category id=\"7\" numFigures=\"3\"><name>Triangles</name><fullPath>/Triangles/</fullPath>"
           "<image>" + image + "</image><description>ignored</description>"
           "<subcategory id=\"9\"><subcategoryName>Centres</subcategoryName></subcategory>"
           "<subcategory id=\"10\"><subcategoryName>Circles</subcategoryName></subcategory></category>"
           "<category id=\"8\" numFigures=\"x\"><name>Conics</name><fullPath>/Conics/</fullPath>"
           "<image>" + image + "</image>"
           "<subcategory id=\"11\"><subcategoryName>Ellipses</subcategoryName></subcategory>"
           "<subcategory id=\"12\"><subcategoryName>Parabolas</subcategoryName></subcategory></category>"
           "</categories>";
}

inline std::string FigureListReply(const std::string& thumbnail)
{
    const std::string image = Base64(thumbnail);
    std::string reply = "<figures>";
    // The bytes c2 92 are U+0092 in UTF-8, which the parser turns into an apostrophe. The loop
    // gives ids 12 and 13 and hashes of 32 times a or b.
    const char* names[] = {"Euler line", "Nine\xc2\x92s circle"};
    for (int i = 0; i < 2; ++i)
        reply += "<figure id=\"" + std::to_string(12 + i) + "\"><name>" + names[i] + "</name><header>Head " +
                 std::to_string(i) + "</header><footer>Foot &#x3c0;</footer><thumbnail>" + image +
                 "</thumbnail><fullPath>/Triangles/Centres/</fullPath><hashCode>" + std::string(32, char('a' + i)) +
                 "</hashCode><lastUpdated>2026</lastUpdated></figure>";
    return reply + "</figures>";
}

inline std::string FigureDetailReply(const std::string& picture, const std::string& data)
{
    return "<figureDetail><name>Euler line</name><header>H</header><footer>F</footer><imageData>" + Base64(picture) +
           "</imageData><figureData>" + Base64(data) + "</figureData></figureDetail>";
}

// The text of a JSON string.
inline std::string Json(const std::string& text)
{
    // Only quotes and backslashes are escaped, so the text must not contain line breaks or other
    // control characters, which JSON forbids inside a string.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace remotetest
