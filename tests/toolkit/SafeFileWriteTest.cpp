// Temporaries of WriteFileSafely: the one a live writer is filling is never
// taken for abandoned, the one a killed writer left is, and files that only
// look like one by name stay.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/dir.h>

#include "toolkit/SafeFileWrite.h"

namespace {

class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/pl_safewrite_XXXXXX";
        // mkdtemp writes the unique name into the array it is given, which is why the pattern is a
        // local array and not a pointer to a literal.
        m_path = mkdtemp(pattern);
    }
    ~Folder() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    wxString File(const std::string& name) const { return wxString::FromUTF8(m_path + "/" + name); }
    // The folder's entries, hidden ones too, sorted.
    std::vector<std::string> Entries() const
    {
        // The hidden flag is needed because the temporaries' names start with a dot. Directories
        // come back in no fixed order, so sorting makes the lists comparable.
        std::vector<std::string> names;
        wxDir dir(wxString::FromUTF8(m_path));
        wxString name;
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
            names.push_back(name.utf8_string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

// Accepts every path, so a file that stays was kept by the function's own checks.
const auto kAnything = [](const wxString&) { return true; };

}  // namespace

TEST(SafeFileWriteTest, ALiveWritersTemporaryIsNeverTakenForAbandoned)
{
    Folder folder;
    const wxString target = folder.File("figure.db");
    wxString error;
    // Starts at -1 so that a callback that did not run cannot pass for one that removed nothing.
    int removedWhileWriting = -1;
    std::size_t entriesWhileWriting = 0;
    ASSERT_TRUE(WriteFileSafely(
        target,
        [&](wxOutputStream& out) {
            out.Write("half", 4);
            // The search runs in the middle of the write, when the half-filled temporary is the
            // folder's only entry; the target appears only once the callback has succeeded.
            removedWhileWriting = RemoveAbandonedTemporaries(target, kAnything);
            entriesWhileWriting = folder.Entries().size();
            return out.Write(" and whole", 10).IsOk();
        },
        error));
    EXPECT_EQ(removedWhileWriting, 0);
    EXPECT_EQ(entriesWhileWriting, 1u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"figure.db"});
}

TEST(SafeFileWriteTest, AKilledWritersTemporaryIsRemovedWhenItLooksWritten)
{
    Folder folder;
    const wxString target = folder.File("figure.db");
    for (int writer = 0; writer < 2; ++writer) {
        // A real process is needed: SIGKILL ends it inside the callback, so no destructor or
        // cleanup can remove the temporary. Had the signal not ended it, _exit would leave without
        // running the test program's own exit handlers, and WIFSIGNALED would fail.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            wxString error;
            WriteFileSafely(target, [](wxOutputStream& out) { out.Write("partial", 7); out.Sync(); raise(SIGKILL); return true; }, error);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Hidden files of the user's own of other names, and a link named like
    // a temporary, stay whatever the caller accepts.
    for (const char* name : {".figure", ".figure12345", ".figure1234567", ".figure.db", ".other123456"})
        std::ofstream(folder.File(name).utf8_string()) << "mine";
    ASSERT_EQ(symlink(folder.File(".figure").utf8_string().c_str(), folder.File(".figureLINK01").utf8_string().c_str()), 0);
    const std::vector<std::string> before = folder.Entries();
    // Two temporaries, five plain files and the link: the second writer did not clear away what
    // the first had left.
    ASSERT_EQ(before.size(), 8u) << testing::PrintToString(before);
    EXPECT_EQ(RemoveAbandonedTemporaries(target, [](const wxString&) { return false; }), 0);
    EXPECT_EQ(folder.Entries(), before);
    std::vector<wxString> looked;
    EXPECT_EQ(RemoveAbandonedTemporaries(target, [&](const wxString& path) {
                  looked.push_back(path);
                  return true;
              }),
              2);
    // The caller is asked about the two real temporaries alone; the others are ruled out before
    // its opinion counts.
    EXPECT_EQ(looked.size(), 2u);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{".figure", ".figure.db", ".figure12345", ".figure1234567",
                                                          ".figureLINK01", ".other123456"}));
}
