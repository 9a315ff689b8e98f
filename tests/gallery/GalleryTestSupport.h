// Fixtures of the gallery tests: galleries made by the schema script in a
// temporary folder, rows written straight through SQLite, a recorder that
// takes the repositories' messages, small PNG pictures, the sqlite3
// program's view of a file, and other processes (the sqlite3 program
// holding a lock on a file among them).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "ExternalTools.h"
#include "gallery/vxGalleryReporter.h"
#include "gallery/vxLocalFigureRepository.h"

extern char** environ;

namespace gallerytest {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A folder of its own, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/pl_gallery_XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempFolder()
    {
        std::system(("chmod -R u+w '" + m_path + "' && rm -rf '" + m_path + "'").c_str());
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Runs SQL on the file through its own connection; fails the test on error.
inline void RunSql(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// An empty gallery made by the schema script.
inline std::string MakeGallery(const TempFolder& folder, const std::string& name = "FigureGallery.db")
{
    const std::string file = folder.File(name);
    RunSql(file, ReadFile(PL_GALLERY_SCHEMA));
    return file;
}

// The files that open that gallery itself (no copy).
inline vxGalleryFiles Files(const std::string& file)
{
    vxGalleryFiles files;
    files.installed = wxString::FromUTF8(file);
    return files;
}

// Takes the repositories' messages for as long as it lives.
class MessageRecorder {
public:
    MessageRecorder()
    {
        m_previous = SetGalleryReporter([this](const wxString& text, const wxString& caption) {
            texts.push_back(text);
            captions.push_back(caption);
        });
    }
    ~MessageRecorder() { SetGalleryReporter(m_previous); }

    std::vector<wxString> texts;
    std::vector<wxString> captions;

private:
    vxGalleryReporter m_previous;
};

// A width by height PNG of one colour.
inline std::string Png(int width, int height, unsigned char red = 200)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 90);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Inserts a figure row straight into the file, as the installed gallery
// holds them; thumbnail bytes as given.
inline void InsertFigureRow(const std::string& file, int categoryId, const std::string& name,
                            const std::string& hash, bool userCreated, const std::string& thumbnail = Png(8, 6),
                            const std::string& header = "", const std::string& footer = "")
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO figures (name,categoryId,header,footer,thumbnailImageData,hashCode,"
                                 "userCreated,fullPath) VALUES (?1,?2,?3,?4,?5,?6,?7,'/')",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, categoryId);
    sqlite3_bind_text(insert, 3, header.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, footer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 5, thumbnail.data(), static_cast<int>(thumbnail.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 6, hash.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 7, userCreated ? 1 : 0);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// A gallery holding a category "Old" and in it the user's figure "Kept", as
// a user's would.
inline std::string UsedGallery(const TempFolder& folder)
{
    const std::string file = MakeGallery(folder);
    RunSql(file, "INSERT INTO categories (name,parentId,fullPath) VALUES ('Old',0,'/');");
    InsertFigureRow(file, 1, "Kept", "1", true);
    return file;
}

// What the sqlite3 program prints for the file and the commands.
inline std::string Sqlite3(const std::string& file, const std::string& commands)
{
    return RunCommand("sqlite3 -batch '" + file + "' \"" + commands + "\" 2>&1");
}

inline std::string Dump(const std::string& file) { return Sqlite3(file, ".dump"); }

// A process of its own, in a process group of its own; killed with its
// group when the object goes unless it was waited for.
class Process {
public:
    explicit Process(const std::vector<std::string>& args)
    {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawnp(&m_pid, argv[0], nullptr, &attributes, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawnattr_destroy(&attributes);
    }
    ~Process()
    {
        if (m_pid > 0) {
            kill(-m_pid, SIGKILL);
            Wait();
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return m_pid; }
    // The wait status.
    int Wait()
    {
        int status = -1;
        if (m_pid > 0)
            waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }
    void Kill()
    {
        if (m_pid > 0)
            kill(-m_pid, SIGKILL);
        Wait();
    }

private:
    pid_t m_pid = -1;
};

// Waits until the file exists; false after 20 seconds.
inline bool AwaitFile(const std::string& path)
{
    for (int k = 0; k < 2000; ++k) {
        if (access(path.c_str(), F_OK) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The sqlite3 program holding a lock on the file ("BEGIN EXCLUSIVE;" keeps
// every other process out, "BEGIN IMMEDIATE;" lets others read) for the
// seconds given, then committing.
class LockHolder {
public:
    LockHolder(const std::string& file, const std::string& begin, double seconds, const std::string& ready)
        : m_process({"sh", "-c",
                     "{ echo '" + begin + "'; echo \".shell touch '" + ready + "'\"; sleep " +
                         std::to_string(seconds) + "; echo 'COMMIT;'; } | sqlite3 -batch '" + file + "'"})
    {
        m_locked = AwaitFile(ready);
    }
    bool Locked() const { return m_locked; }
    void End() { m_process.Kill(); }
    int Wait() { return m_process.Wait(); }

private:
    Process m_process;
    bool m_locked = false;
};

inline std::vector<wxString> Names(const vxFigureList& list)
{
    std::vector<wxString> names;
    for (const auto& figure : list)
        names.push_back(figure->name);
    return names;
}

}  // namespace gallerytest
