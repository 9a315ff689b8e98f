#pragma once

// The local figure gallery: categories and figures in an SQLite database
// file. The program installs "FigureGallery.db" beside itself and never
// creates one; since the install folder is read-only, the first use copies
// it into the user's data folder (GalleryLocation.h) and every later use
// opens that copy read-write. All statements are prepared once when the
// file opens, and every value reaches them as a bound parameter: no name,
// path, text or search word ever becomes SQL text.
//
// A save is one transaction: a failure at any step (a category, the figure,
// a full disk) leaves the gallery exactly as it was, and another copy of the
// program saving at the same time can neither interleave its categories
// with ours nor see half a replace. Another copy holding the file makes an
// operation wait up to kGalleryBusyTimeoutMs before it fails; such a failure
// is reported as the gallery being in use, not as damage. The file's
// structure is checked when it opens: a damaged file stays closed. Messages
// go through the gallery reporter (vxGalleryReporter.h).
//
// Switched off (disabled), every operation answers true (1 for counts) at
// once and touches nothing; not open, it answers false (0). GUI thread only;
// one repository per connection, and each operation resets what it stepped
// before it returns.

#include <array>
#include <cstdint>

#include "gallery/GalleryLocation.h"
#include "gallery/vxAbstractFigureRepository.h"
#include "gallery/vxLocalFigureRepositoryStatements.h"

struct sqlite3;
struct sqlite3_stmt;

// How long an operation waits for another process's lock on the file.
constexpr int kGalleryBusyTimeoutMs = 5000;

class vxLocalFigureRepository : public vxAbstractFigureRepository {
public:
    // The gallery at its usual place (DefaultGalleryFiles).
    explicit vxLocalFigureRepository(bool disabled);
    // The gallery made from files.installed at files.user.
    vxLocalFigureRepository(bool disabled, const vxGalleryFiles& files);
    ~vxLocalFigureRepository() override;
    vxLocalFigureRepository(const vxLocalFigureRepository&) = delete;
    vxLocalFigureRepository& operator=(const vxLocalFigureRepository&) = delete;

    bool IsOpen() const { return m_open; }
    bool IsDisabled() const { return m_disabled; }
    // The switch to the online library: from now on every operation is a
    // no-op.
    void Disable() { m_disabled = true; }

    bool GetSubcategories(vxCategoryList& list, std::uint32_t parentId) override;
    // Appends the category's figures, then lists each figure once: of equal
    // names (ignoring case) with equal hash codes only the last stays; with
    // different hash codes the user-created one gets " (local)".
    bool GetFigures(vxFigureList& list, std::uint32_t categoryId) override;
    bool GetFigureWithId(std::unique_ptr<vxRepositoryFigure>& figure, std::uint32_t id) override;
    // Each space-separated word matches figures whose name, header, footer
    // or category name contains it (LIKE rules); the matches, once each,
    // highest id first. An empty word matches every figure.
    bool Search(vxFigureList& list, const wxString& text) override;

    // The id of the figure of exactly that name (ASCII case ignored) in the
    // category with that user-created value, the lowest when several; 0 when
    // there is none or the gallery is not open.
    std::uint32_t FindFigureId(const wxString& name, std::uint32_t categoryId, bool userCreated);
    bool DeleteFigure(std::uint32_t id);
    // The category's path and name ("/A/" and "B" give "/A/B"); empty when
    // there is no such category or nothing is open.
    wxString GetCategoryPath(std::uint32_t id);
    // How many categories the path ("/A/B") names.
    int CategoryExists(const wxString& path);
    // Creates the category the path names, in its existing parent.
    bool addCategoryWithPath(const wxString& path);
    // Stores the figure, with the categories its path needs, in one
    // transaction. Its name and texts are decoded and its path written back
    // first. A figure without a path, or with "/", goes to the top level.
    bool addFigureToRepository(vxRepositoryFigure& figure, bool userCreated);
    // Stores the figure and deletes the figure replacedId, in one
    // transaction: both happen or neither.
    bool ReplaceFigure(vxRepositoryFigure& figure, bool userCreated, std::uint32_t replacedId);

protected:
    // The connection, for tests that set per-connection limits; null when
    // nothing is open.
    sqlite3* GetConnection() const { return m_db; }

private:
    void Open(const vxGalleryFiles& files);
    // inUse is set when the file could not be read because another process
    // held it for longer than the wait.
    bool OpenDatabase(const wxString& path, bool& inUse);
    // Whether the connection's last failure was another process's lock.
    bool FailedInUse() const;
    static void ReportGalleryInUse();
    void Close();
    sqlite3_stmt* Get(vxGalleryStatement statement) const { return m_statements[statement]; }
    bool Execute(const char* sql);
    bool StoreFigure(vxRepositoryFigure& figure, bool userCreated);
    bool MakeFigurePath(vxRepositoryFigure& figure);
    bool MakeCategoriesAlong(const wxString& path);
    bool HoldingCategory(const wxString& path, std::int64_t& id);
    bool InsertFigure(const vxRepositoryFigure& figure, std::int64_t categoryId, bool userCreated);
    bool RunInTransaction(bool (vxLocalFigureRepository::*work)(vxRepositoryFigure&, bool, std::uint32_t),
                          vxRepositoryFigure& figure, bool userCreated, std::uint32_t replacedId);
    bool StoreOnly(vxRepositoryFigure& figure, bool userCreated, std::uint32_t);
    bool StoreAndDelete(vxRepositoryFigure& figure, bool userCreated, std::uint32_t replacedId);

    bool m_disabled = false;
    bool m_open = false;
    sqlite3* m_db = nullptr;
    std::array<sqlite3_stmt*, kGalleryStatementCount> m_statements{};
};
