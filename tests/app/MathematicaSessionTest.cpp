// The application's Mathematica session against a scripted link library:
// where the front end's program comes from, what the launch asks of the
// library, and that a link ends with "Exit" only when it is broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include "AppTestSupport.h"
#include "platform/MathLink.h"
#include "toolkit/SettingsStore.h"
#include "view/core/vxSendToMathematica.h"

namespace {

// Every call on the library and on its links, in order, in one log.
struct CallLog {
    // Calls on the library stand bare ("init", "open 7"), while calls on a link carry its number
    // ("link0 close"). Tests compare whole lists, so one more logged call anywhere breaks them.
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
};

// Logs the outgoing calls and the connect and close. The readiness, error and reading calls answer
// without logging, so how often the application polls them doesn't disturb the expected lists.
class LoggingLink : public MathLink {
public:
    // The number makes the log prefix, so 0 gives "link0 ". The link answers the same error and
    // connect values for as long as it lives.
    LoggingLink(CallLog& log, int number, int error, int connect)
        : log_(log), prefix_("link" + std::to_string(number) + " "), error_(error), connect_(connect)
    {
    }
    int MLReady() override { return 1; }
    int MLError() override { return error_; }
    int MLNewPacket() override { return Add("packet"); }
    int MLPutFunction(const char* head, int n) override { return Add("F " + std::string(head) + " " + std::to_string(n)); }
    int MLPutString(const char* text) override { return Add("S " + std::string(text)); }
    int MLEndPacket() override { return Add("end"); }
    int MLFlush() override { return Add("flush"); }
    // No input notebook: the title query reads nothing.
    int MLGetNext() override { return MLTKERR; }
    // Zero is failure in MathLink. The text is still set, to a literal, so a caller that looks at
    // it regardless reads an empty string and MLDisownString has nothing to release.
    int MLGetString(const char** text) override
    {
        *text = "";
        return 0;
    }
    void MLDisownString(const char*) override {}
    int MLGetArgCount(int* count) override
    {
        *count = 0;
        return 0;
    }
    int MLClose() override { return Add("close"); }
    // Logged before the answer, so that a refused connection shows in the log too.
    int MLConnect() override
    {
        Add("connect");
        return connect_;
    }

private:
    // Returns 1, MathLink's success, so that each caller can log and report success in one
    // expression.
    int Add(const std::string& what)
    {
        log_.Add(prefix_ + what);
        return 1;
    }
    CallLog& log_;
    std::string prefix_;
    int error_;
    int connect_;
};

// The public fields are read when a call comes in, not at construction. A test may therefore set
// them after its Session is built, as long as it does so before the link is opened.
class ScriptedLibrary : public MathLinkLibrary {
public:
    explicit ScriptedLibrary(CallLog& log) : log_(log) {}
    // Any value but 0 stands for a successful start; this one comes back in the log as "open 7"
    // and "deinit 7". With 0 the start fails.
    MLEnvironment environment = 7;
    bool openFails = false;
    int connect = 1;
    // The error state of each link handed out, in order (0 after the list).
    std::vector<int> linkErrors;
    // Replaced at every open, so it holds the arguments of the latest one only.
    std::vector<std::string> lastArguments;

    MLEnvironment MLInitialize() override
    {
        log_.Add("init");
        return environment;
    }
    std::unique_ptr<MathLink> MLOpenArgv(MLEnvironment env, char** argv, char** end, int* error) override
    {
        // argv up to but not including end, copied into strings so that a test can compare them
        // after the call has returned.
        lastArguments.assign(argv, end);
        log_.Add("open " + std::to_string(env));
        // A failed open is already logged but takes no link number, so the next link that does
        // open would still be link0.
        if (openFails) {
            *error = 3;
            return nullptr;
        }
        const int number = opened_++;
        // With linkErrors {1, 0}, link0 reports error 1 and link1 reports none; a link2 would be
        // past the list and report none either.
        const int linkError = number < static_cast<int>(linkErrors.size()) ? linkErrors[number] : 0;
        return std::make_unique<LoggingLink>(log_, number, linkError, connect);
    }
    void MLDeinitialize(MLEnvironment env) override { log_.Add("deinit " + std::to_string(env)); }

private:
    CallLog& log_;
    int opened_ = 0;
};

// Chooses the file in the open-file dialog. The toolkit's chooser takes a
// path in the background, so the events run until the dialog has it.
class ChooseFile : public wxExpectModal<wxFileDialog> {
public:
    ChooseFile(const wxString& path, wxString& seen) : wxExpectModal<wxFileDialog>(path), m_path(path), m_seen(seen) {}

protected:
    // The method is const, but m_seen is a reference, so the caller's string can still be written.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        // Read before SetPath, which would replace the file name the application had proposed.
        m_seen = dialog->GetWildcard() + " " + dialog->GetFilename();
        dialog->SetPath(m_path);
        // Gives up after 200 rounds of 10 ms, about two seconds of sleeping, and then accepts the
        // dialog with whatever path it has.
        for (int i = 0; i < 200 && dialog->GetPath() != m_path; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }

private:
    wxString m_path;
    wxString& m_seen;
};

// The running application with a scripted library, and a front end's
// program file (its folder has a blank in its name).
struct Session {
    // The program file is a mere shell header and is never run, as the scripted library starts no
    // process. It is there so that the stored path names an existing file.
    Session()
    {
        run.Start({});
        SetMathLinkLibrary(library);
        program = std::string(folder.Path()) + "/Front End/" + MathematicaProgramName().ToStdString();
        std::filesystem::create_directories(std::filesystem::path(program).parent_path());
        std::ofstream(program) << "#!/bin/sh\n";
    }
    // The link is closed while its library is still installed, and the library is taken away
    // before the application stops. When a test has left no link open, the close just returns
    // false.
    ~Session()
    {
        App().CloseMathLink(false);
        SetMathLinkLibrary(nullptr);
        run.Stop();
    }
    vxApp& App() { return run.App(); }
    wxConfigBase& Store() { return *GetSettingsStore(true); }
    // Empty when nothing is stored, since Read leaves the value alone for a missing key.
    wxString Stored()
    {
        wxString value;
        Store().Read("Mathematica", &value);
        return value;
    }

    AppRun run;
    // Must stay declared before the library, which keeps a reference to it: members are built in
    // this order and destroyed in reverse.
    CallLog log;
    std::shared_ptr<ScriptedLibrary> library = std::make_shared<ScriptedLibrary>(log);
    TempFolder folder;
    std::string program;
};

TEST(MathematicaSession, AStoredProgramIsLaunchedOnceWithItsPathQuoted)
{
    Session s;
    s.Store().Write("Mathematica", wxString::FromUTF8(s.program));
    MathLink* link = s.App().OpenMathLink();
    ASSERT_NE(link, nullptr);
    // The quoted program and its -mathlink option travel together as the single value of
    // -linkname.
    EXPECT_EQ(s.library->lastArguments,
              (std::vector<std::string>{"-linkname", "\"" + s.program + "\" -mathlink", "-linkmode", "launch"}));
    EXPECT_EQ(s.log.calls, (std::vector<std::string>{"init", "open 7", "link0 connect"}));
    // The open link is the one link.
    EXPECT_EQ(s.App().OpenMathLink(), link);
    // Still the three calls of the first open: the second request neither initialized nor opened
    // anything.
    EXPECT_EQ(s.log.calls.size(), 3u);
}

TEST(MathematicaSession, TheLaunchCommandKeepsQuotesAndBackslashesInsideThePath)
{
    EXPECT_EQ(MathematicaLaunchCommand("/opt/W R/Mathematica"), "\"/opt/W R/Mathematica\" -mathlink");
    // The path /a"b\c gets a backslash before its quote and another before its backslash, inside
    // the outer quotes.
    EXPECT_EQ(MathematicaLaunchCommand("/a\"b\\c"), "\"/a\\\"b\\\\c\" -mathlink");
}

TEST(MathematicaSession, ClosingSendsExitOnlyWhenAskedAndReleasesTheEnvironment)
{
    for (const bool exit : {true, false}) {
        SCOPED_TRACE(exit);
        Session s;
        EXPECT_FALSE(s.App().CloseMathLink(exit)) << "nothing open";
        s.Store().Write("Mathematica", wxString::FromUTF8(s.program));
        ASSERT_NE(s.App().OpenMathLink(), nullptr);
        // Drops the init, open and connect entries, so that the lists below hold the closing
        // alone.
        s.log.calls.clear();
        EXPECT_TRUE(s.App().CloseMathLink(exit));
        const std::vector<std::string> withExit = {"link0 packet", "link0 F Exit 0", "link0 end", "link0 flush",
                                                   "link0 close", "deinit 7"};
        const std::vector<std::string> without = {"link0 close", "deinit 7"};
        EXPECT_EQ(s.log.calls, exit ? withExit : without);
        // The first close forgot the link, so a second one finds nothing to close.
        EXPECT_FALSE(s.App().CloseMathLink(exit));
    }
}

TEST(MathematicaSession, AMissingProgramAsksAgainAndCancelKeepsTheStoredValue)
{
    Session s;
    // The "moved" folder is never created, so the stored path leads nowhere.
    const wxString gone = wxString::FromUTF8(std::string(s.folder.Path()) + "/moved/Mathematica");
    s.Store().Write("Mathematica", gone);
    MathLink* link = nullptr;
    // Only the message box is expected here; a file dialog after Cancel would fail the test.
    wxTEST_DIALOG(link = s.App().OpenMathLink(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(link, nullptr);
    EXPECT_EQ(s.Stored(), gone);
    EXPECT_TRUE(s.log.calls.empty()) << "nothing is launched";
    // OK, then Cancel in the file dialog: still nothing.
    wxTEST_DIALOG(link = s.App().OpenMathLink(), wxExpectModal<wxMessageDialog>(wxID_OK),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(link, nullptr);
    EXPECT_EQ(s.Stored(), gone);
    // A chosen program is stored and launched; the dialog lists only files
    // of the front end's name.
    wxString seen;
    wxTEST_DIALOG(link = s.App().OpenMathLink(), wxExpectModal<wxMessageDialog>(wxID_OK),
                  ChooseFile(wxString::FromUTF8(s.program), seen));
    // The wildcard and the proposed file name are both the program's name, joined by the blank
    // that ChooseFile puts between them.
    EXPECT_EQ(seen, MathematicaProgramName() + " " + MathematicaProgramName());
    EXPECT_NE(link, nullptr);
    EXPECT_EQ(s.Stored(), wxString::FromUTF8(s.program));
}

TEST(MathematicaSession, AFailedLaunchGivesNoLinkAndKeepsNoEnvironment)
{
    struct Case {
        const char* what;
        MLEnvironment environment;
        bool openFails;
        int connect;
        std::vector<std::string> calls;
    };
    // Each list is the whole log, so it also shows what must not happen: no deinit without an
    // environment, no close without a link, and a link that was opened is closed before its
    // environment goes.
    const Case cases[] = {
        {"no environment", 0, false, 1, {"init"}},
        {"the open fails", 7, true, 1, {"init", "open 7", "deinit 7"}},
        {"no front end connects", 7, false, 0, {"init", "open 7", "link0 connect", "link0 close", "deinit 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.library->environment = c.environment;
        s.library->openFails = c.openFails;
        s.library->connect = c.connect;
        s.Store().Write("Mathematica", wxString::FromUTF8(s.program));
        EXPECT_EQ(s.App().OpenMathLink(), nullptr);
        EXPECT_EQ(s.log.calls, c.calls);
        EXPECT_FALSE(s.App().CloseMathLink(true)) << "no link is left open";
    }
}

TEST(MathematicaSession, TheViewsSendClosesABrokenLinkWithExitBeforeANewOneOpens)
{
    Session s;
    // The first link reports an error and its replacement none, so the send has to swap links
    // once.
    s.library->linkErrors = {1, 0};
    s.Store().Write("Mathematica", wxString::FromUTF8(s.program));
    EXPECT_TRUE(SendTextToMathematica(GetMathLinkSession(), u"x^2"));
    const std::vector<std::string>& calls = s.log.calls;
    const auto exit = std::find(calls.begin(), calls.end(), "link0 F Exit 0");
    ASSERT_NE(exit, calls.end()) << "the broken link is asked to exit";
    // Guards the range below, which runs from one entry before the Exit to seven after it, nine in
    // all.
    ASSERT_GE(calls.end() - exit, 8);
    EXPECT_EQ(std::vector<std::string>(exit - 1, exit + 8),
              (std::vector<std::string>{"link0 packet", "link0 F Exit 0", "link0 end", "link0 flush", "link0 close",
                                        "deinit 7", "init", "open 7", "link1 connect"}));
    // The text went on the new link.
    bool sentOnNew = false;
    // rfind from position 0 matches only at the start, so this looks for any string put on link1,
    // whatever its text.
    for (const std::string& call : calls)
        sentOnNew = sentOnNew || call.rfind("link1 S ", 0) == 0;
    EXPECT_TRUE(sentOnNew);
}

}  // namespace
