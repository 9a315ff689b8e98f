// The command server the frame starts for a "port" option, seen through a
// factory that records what was asked for instead of opening a socket.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "commands/vxCommandServer.h"

namespace {

// Owned by the factory below and shared by reference with its servers, so the counts can still be
// read after a server is gone.
struct Recording {
    std::vector<vxCommandServerRequest> requests;
    int shutdowns = 0;
};

class RecordedServer : public vxCommandServer {
public:
    explicit RecordedServer(Recording& recording) : m_recording(recording) {}
    void Shutdown() override { ++m_recording.shutdowns; }

private:
    Recording& m_recording;
};

class RecordingFactory {
public:
    // The lambda captures this object, so it must stay in place while installed. The factory it
    // replaces is kept for the destructor to put back.
    RecordingFactory()
        : m_previous(SetCommandServerFactory([this](const vxCommandServerRequest& request) {
              recording.requests.push_back(request);
              return std::make_unique<RecordedServer>(recording);
          }))
    {
    }
    ~RecordingFactory() { SetCommandServerFactory(std::move(m_previous)); }
    Recording recording;

private:
    vxCommandServerFactory m_previous;
};

TEST(CommandServer, APortAsksForTheLoopbackAddressOnlyAndTheFrameShutsItDown)
{
    // Declared before the run, so it is destroyed after it: a server shut down by the run's
    // destructor still has a recording to write to.
    RecordingFactory factory;
    AppRun run;
    run.Start({"-port", "8080"});
    // Stops the test here unless there is exactly one request, since the next line indexes it.
    ASSERT_EQ(factory.recording.requests.size(), 1u);
    const vxCommandServerRequest& request = factory.recording.requests[0];
    EXPECT_EQ(request.host, "127.0.0.1");
    EXPECT_EQ(request.port, 8080);
    EXPECT_EQ(request.handler, run.Frame());
    EXPECT_EQ(request.serverEventId, 100);
    EXPECT_EQ(request.connectionEventId, 101);
    EXPECT_TRUE(run.Frame()->HasCommandServer());
    // Zero while the frame is open, so the one counted after Stop comes from the closing.
    EXPECT_EQ(factory.recording.shutdowns, 0);
    run.Stop();
    EXPECT_EQ(factory.recording.shutdowns, 1);
}

TEST(CommandServer, PortsThatAreNoTcpPortAskForNothing)
{
    // 70000 would wrap to another port in the socket's 16 bits.
    for (const char* port : {"0", "-1", "80x", "", " 8080", "70000", "99999999999999999999"}) {
        // Fresh for each port, so a request made for one text cannot count against the next.
        RecordingFactory factory;
        AppRun run;
        run.Start({"-port", port});
        EXPECT_TRUE(factory.recording.requests.empty()) << port;
        EXPECT_FALSE(run.Frame()->HasCommandServer()) << port;
    }
}

// Malformed or overflowing text gives -1, the same as a real "-1", while a well-formed negative
// such as "-25" keeps its value.
TEST(CommandServer, PortOptionText)
{
    struct Case {
        const char* text;
        long port;
    } cases[] = {{"8080", 8080}, {"0", 0}, {"-1", -1}, {"-25", -25}, {"+7", 7}, {"80x", -1}, {"x80", -1},
                 {"", -1},       {"-", -1}, {" 1", -1}, {"1 ", -1},  {"99999999999999999999", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ParsePortOption(c.text), c.port) << '"' << c.text << '"';
}

} // namespace
