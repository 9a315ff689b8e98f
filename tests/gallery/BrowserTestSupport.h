// What the tests of the gallery's browser and save dialog share: a local
// gallery of their own named by the settings, rows of categories and whole
// figures written straight through SQLite, the resource archive's pictures,
// the toolkit's resource loader set up as the program sets it up, and a
// modal-dialog hook that answers questions and records every message box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/fs_arc.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "GalleryTestSupport.h"
#include "RemoteGalleryTestSupport.h"
#include "gallery/vxLoadFigureFromDBDialog.h"

namespace browsertest {

using gallerytest::TempFolder;

// Adds a category row; its id.
inline int AddCategory(const std::string& file, const std::string& name, int parentId, const std::string& fullPath,
                       int id = 0)
{
    const std::string columns = id > 0 ? "id,name,parentId,fullPath" : "name,parentId,fullPath";
    const std::string values = (id > 0 ? std::to_string(id) + "," : std::string()) + "'" + name + "'," +
                               std::to_string(parentId) + ",'" + fullPath + "'";
    gallerytest::RunSql(file, "INSERT INTO categories (" + columns + ") VALUES (" + values + ");");
    return std::stoi(gallerytest::Sqlite3(file, "SELECT max(id) FROM categories;"));
}

// Adds a figure with its full picture and document data; its id.
inline int AddFigure(const std::string& file, int categoryId, const std::string& name, const std::string& header,
                     const std::string& footer, const std::string& thumbnail, const std::string& picture,
                     const std::string& clipboard)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO figures (name,categoryId,header,footer,thumbnailImageData,imageData,"
                                 "clipboardData,hashCode,userCreated,fullPath) VALUES (?1,?2,?3,?4,?5,?6,?7,"
                                 "lower(hex(randomblob(16))),0,'/')",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, categoryId);
    sqlite3_bind_text(insert, 3, header.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, footer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 5, thumbnail.data(), static_cast<int>(thumbnail.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 6, picture.data(), static_cast<int>(picture.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 7, clipboard.data(), static_cast<int>(clipboard.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    const int id = static_cast<int>(sqlite3_last_insert_rowid(db));
    sqlite3_close(db);
    return id;
}

// A gallery of the test's own in a temporary folder that the settings name
// as the user's gallery, with the online library and the figure gallery's
// server at the port (none: not set up).
class GallerySetup {
public:
    explicit GallerySetup(int port = 0)
    {
        file = gallerytest::MakeGallery(folder);
        settings.Set("LocalGalleryFile", file);
        if (port > 0) {
            settings.Set("OnlineLibrary.Scheme", "http");
            settings.Set("OnlineLibrary.Host", "127.0.0.1");
            settings.Set("OnlineLibrary.Port", std::to_string(port));
            settings.Set("Gallery.RetryPause", "10");
            settings.Set("Gallery.ConnectAttempts", "1");
            settings.Set("Gallery.TimeLimit", "20000");
            settings.Set("FigureGallery.Scheme", "http");
            settings.Set("FigureGallery.Host", "127.0.0.1");
            settings.Set("FigureGallery.Port", std::to_string(port));
        }
        vxLoadFigureFromDBDialog::SetRemoteReachable(true);
        if (!s_archiveHandler) {
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
            s_archiveHandler = true;
        }
    }
    ~GallerySetup() { vxLoadFigureFromDBDialog::SetRemoteReachable(true); }

    TempFolder folder;
    std::string file;
    remotetest::Settings settings;

private:
    static inline bool s_archiveHandler = false;
};

// Answers every message box (Yes to a question, else OK) and records it.
class Answers : public wxModalDialogHook {
public:
    explicit Answers(int answerToQuestions = wxID_YES) : m_answer(answerToQuestions) { Register(); }
    ~Answers() override { Unregister(); }
    struct Shown {
        wxString caption, message;
    };
    std::vector<Shown> shown;
    bool Saw(const wxString& part) const
    {
        for (const Shown& s : shown)
            if (s.message.Contains(part))
                return true;
        return false;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box == nullptr)
            return wxID_NONE;
        shown.push_back({box->GetCaption(), box->GetMessage()});
        return (box->GetMessageDialogStyle() & wxYES_NO) != 0 ? m_answer : wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

using Browser = vxLoadFigureFromDBDialog;

// The names of the records the top page shows, in order.
inline std::vector<wxString> PageNames(Browser& browser)
{
    std::vector<wxString> names;
    for (auto* panel : browser.GetMainPanel()->TopPage())
        names.push_back(panel->GetRecord().name);
    return names;
}

// A browser shown (not modally) at its home page, as Run shows it.
inline void OpenAtHome(Browser& browser)
{
    browser.Show();
    ASSERT_TRUE(browser.NavigateTo(0, 0));
    browser.LayOutAll();
    wxTheApp->ProcessIdle();
}

inline void Idle()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

}  // namespace browsertest
