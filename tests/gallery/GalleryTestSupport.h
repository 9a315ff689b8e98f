// Fixtures of the gallery tests: galleries made by the schema script in a
// temporary folder, rows written straight through SQLite, a recorder that
// takes the repositories' messages, small PNG pictures, and the sqlite3
// program's view of a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "ExternalTools.h"
#include "gallery/vxGalleryReporter.h"
#include "gallery/vxLocalFigureRepository.h"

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

// What the sqlite3 program prints for the file and the commands.
inline std::string Sqlite3(const std::string& file, const std::string& commands)
{
    return RunCommand("sqlite3 -batch '" + file + "' \"" + commands + "\" 2>&1");
}

inline std::string Dump(const std::string& file) { return Sqlite3(file, ".dump"); }

inline std::vector<wxString> Names(const vxFigureList& list)
{
    std::vector<wxString> names;
    for (const auto& figure : list)
        names.push_back(figure->name);
    return names;
}

}  // namespace gallerytest
