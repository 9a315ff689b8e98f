// The local gallery's categories and the storing of figures, each save one
// transaction.
#include "gallery/vxLocalFigureRepository.h"

#include <sqlite3.h>
#include <wx/dataobj.h>
#include <wx/intl.h>

#include "gallery/GalleryPicture.h"
#include "gallery/GalleryStatement.h"
#include "gallery/vxGalleryReporter.h"

namespace {

// The two halves match the fullPath and name columns of a category row, so a split path can be
// bound straight into the lookups by path.
struct SplitPath {
    wxString parent;  // up to and including the last "/"
    wxString name;    // after it
};

// "/A/B" gives parent "/A/" and name "B"; "/A" gives "/" and "A". A path without a slash gives an
// empty parent, which addCategoryWithPath takes as a parent that cannot be found.
SplitPath SplitAtLastSlash(const wxString& path)
{
    const int slash = path.Find('/', true);
    if (slash == wxNOT_FOUND)
        return {wxString(), path};
    return {path.Left(slash + 1), path.Mid(slash + 1)};
}

void ReportSaveFailure() { ReportGalleryMessage(_("failure in addFigureToRepository"), _("Message")); }

}  // namespace

// Reports success alone; the reason for a failure has to be asked of the connection. It serves the
// transaction commands, which have no parameters to bind.
bool vxLocalFigureRepository::Execute(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Takes a path without a closing slash. A disabled repository answers 1, so a caller finds nothing
// to create; a closed one, or a query that yields no row, answers 0.
int vxLocalFigureRepository::CategoryExists(const wxString& path)
{
    if (m_disabled)
        return 1;
    if (!m_open)
        return 0;
    const SplitPath split = SplitAtLastSlash(path);
    GalleryStatement query(Get(kCategoryCountByPath));
    query.BindText("@fullPath", split.parent);
    query.BindText("@name", split.name);
    return query.Step() == SQLITE_ROW ? query.IntColumn(0) : 0;
}

// Adds the last category of the path and needs its parent to be there already. For "/A/B" the
// parent half "/A/" loses its closing slash and is split again into "/" and "A", which finds the
// row whose id the new category gets as parentId.
bool vxLocalFigureRepository::addCategoryWithPath(const wxString& path)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    const SplitPath split = SplitAtLastSlash(path);
    std::int64_t parentId = 0;
    // An empty parent half means the path had no slash, and the insert is then skipped. The top
    // level "/" has no row to look up, so it counts as found with the id 0.
    bool found = !split.parent.empty();
    if (found && split.parent != "/") {
        const SplitPath parent = SplitAtLastSlash(split.parent.Left(split.parent.length() - 1));
        GalleryStatement query(Get(kCategoryIdByPath));
        query.BindText("@fullPath", parent.parent);
        query.BindText("@name", parent.name);
        found = query.Step() == SQLITE_ROW;
        if (found)
            parentId = query.Int64Column(0);
    }
    bool inserted = false;
    if (found) {
        GalleryStatement insert(Get(kInsertCategory));
        insert.BindText("@name", split.name);
        // The new row's fullPath is not bound here: the insert statement derives it from the
        // parent's row, or uses "/" for parent 0.
        insert.BindInt("@parentId", parentId);
        inserted = insert.Step() == SQLITE_DONE;
    }
    if (!inserted)
        ReportGalleryMessage(_("failure in addCategoryWithPath"), _("Message"));
    return inserted;
}

bool vxLocalFigureRepository::addFigureToRepository(vxRepositoryFigure& figure, bool userCreated)
{
    return RunInTransaction(&vxLocalFigureRepository::StoreOnly, figure, userCreated, 0);
}

// Stores the new figure and deletes the replaced one in the same transaction, so a failure in
// either step leaves the old figure in place.
bool vxLocalFigureRepository::ReplaceFigure(vxRepositoryFigure& figure, bool userCreated, std::uint32_t replacedId)
{
    return RunInTransaction(&vxLocalFigureRepository::StoreAndDelete, figure, userCreated, replacedId);
}

bool vxLocalFigureRepository::RunInTransaction(
    bool (vxLocalFigureRepository::*work)(vxRepositoryFigure&, bool, std::uint32_t), vxRepositoryFigure& figure,
    bool userCreated, std::uint32_t replacedId)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    // IMMEDIATE takes the write lock now (waiting while another copy of the
    // program holds it), so no other writer can slip in between the category
    // lookups and the inserts that rely on them.
    const bool begun = Execute("BEGIN IMMEDIATE;");
    // The work runs only once the transaction has begun; otherwise its inserts would be committed
    // one by one and could not be undone together.
    const bool worked = begun && (this->*work)(figure, userCreated, replacedId);
    // The work reports its own failures; beginning and committing fail when
    // another process keeps the file for longer than the wait.
    if (worked && Execute("COMMIT;"))
        return true;
    // Reached with worked still true only when the commit failed. Work that failed is left out
    // here, because it has already told the user.
    if (!begun || worked) {
        if (FailedInUse())
            ReportGalleryInUse();
        ReportSaveFailure();
    }
    // A full disk may already have rolled the transaction back.
    if (sqlite3_get_autocommit(m_db) == 0)
        Execute("ROLLBACK;");
    return false;
}

bool vxLocalFigureRepository::StoreOnly(vxRepositoryFigure& figure, bool userCreated, std::uint32_t)
{
    return StoreFigure(figure, userCreated);
}

// The insert comes before the delete. When the delete fails, the false answer makes
// RunInTransaction roll the insert back as well. Call it only from inside that transaction.
bool vxLocalFigureRepository::StoreAndDelete(vxRepositoryFigure& figure, bool userCreated, std::uint32_t replacedId)
{
    if (!StoreFigure(figure, userCreated))
        return false;
    GalleryStatement remove(Get(kDeleteFigure));
    remove.BindInt("@id", replacedId);
    if (remove.Step() == SQLITE_DONE)
        return true;
    ReportSaveFailure();
    return false;
}

bool vxLocalFigureRepository::StoreFigure(vxRepositoryFigure& figure, bool userCreated)
{
    // The texts are decoded in the caller's record, which therefore stays changed even when the
    // save fails.
    figure.header = DecodeCharacterReferences(figure.header);
    figure.footer = DecodeCharacterReferences(figure.footer);
    figure.name = DecodeCharacterReferences(figure.name);
    std::int64_t categoryId = 0;
    // The order matters, and the first failure stops the chain: the path must end in "/" before it
    // is walked, its categories must exist before the last one's id is looked up, and that id goes
    // into the figure's row.
    const bool stored = MakeFigurePath(figure) && MakeCategoriesAlong(figure.fullPath) &&
                        HoldingCategory(figure.fullPath, categoryId) &&
                        InsertFigure(figure, categoryId, userCreated);
    if (!stored)
        ReportSaveFailure();
    return stored;
}

bool vxLocalFigureRepository::MakeFigurePath(vxRepositoryFigure& figure)
{
    // A path already in the record wins over localParentId. Otherwise the path is built from the
    // category's row: fullPath "/A/" and name "B" give "/A/B/". An id without a row gives "/".
    if (figure.fullPath.empty() && figure.localParentId != -1) {
        GalleryStatement query(Get(kCategoryPath));
        query.BindInt("@id", figure.localParentId);
        figure.fullPath = query.Step() == SQLITE_ROW ? query.TextColumn(0) + query.TextColumn(1) + "/" : "/";
    }
    // No category at all is the top level; a path must end in "/" for the
    // walk below to reach its last category.
    if (figure.fullPath.empty())
        figure.fullPath = "/";
    if (!figure.fullPath.EndsWith("/"))
        figure.fullPath += "/";
    return true;
}

// Goes from the top level down, so that a parent exists before its child is added. For "/A/B/" the
// loop skips the leading slash, stops at index 2 with "/A" and at index 4 with "/A/B". The path
// "/" creates nothing.
bool vxLocalFigureRepository::MakeCategoriesAlong(const wxString& path)
{
    for (std::size_t k = 1; k < path.length(); ++k) {
        if (path[k] != '/')
            continue;
        const wxString prefix = path.Left(k);
        if (CategoryExists(prefix) == 0 && !addCategoryWithPath(prefix)) {
            ReportGalleryMessage(_("Could not create category for figure to go in :( ") + "\"" + prefix + "\"",
                                 _("Message"));
            return false;
        }
    }
    return true;
}

// Expects the closing slash that MakeFigurePath ensures: "/A/B/" is cut to "/A/B" and looked up as
// "/A/" and "B". The top level has no row and is stored as category 0.
bool vxLocalFigureRepository::HoldingCategory(const wxString& path, std::int64_t& id)
{
    if (path == "/") {
        id = 0;
        return true;
    }
    const SplitPath split = SplitAtLastSlash(path.Left(path.length() - 1));
    GalleryStatement query(Get(kCategoryIdByPath));
    query.BindText("@fullPath", split.parent);
    query.BindText("@name", split.name);
    if (query.Step() != SQLITE_ROW)
        return false;
    id = query.Int64Column(0);
    return true;
}

bool vxLocalFigureRepository::InsertFigure(const vxRepositoryFigure& figure, std::int64_t categoryId,
                                           bool userCreated)
{
    const wxImage image = figure.image.IsOk() ? figure.image.ConvertToImage() : wxImage();
    const int width = image.IsOk() ? image.GetWidth() : 0;
    const int height = image.IsOk() ? image.GetHeight() : 0;
    // Integer halves and quarters of the sides: a 200 by 120 picture gives 100 by 60 and a
    // thumbnail of 50 by 30. Without a valid picture both sides are 0.
    const std::vector<unsigned char> small = EncodeScaledPng(image, width / 2, height / 2);
    const std::vector<unsigned char> thumbnail = EncodeScaledPng(image, width / 4, height / 4);
    GalleryStatement insert(Get(kInsertFigure));
    insert.BindText("@name", figure.name);
    insert.BindInt("@categoryId", categoryId);
    insert.BindText("@header", figure.header);
    insert.BindText("@footer", figure.footer);
    if (figure.imageData && figure.imageDataSize > 0)
        insert.BindBlob("@imageData", figure.imageData.get(), static_cast<std::size_t>(figure.imageDataSize));
    insert.BindBlob("@smallImageData", small.data(), small.size());
    insert.BindBlob("@thumbnailImageData", thumbnail.data(), thumbnail.size());
    insert.BindText("@hashCode", figure.hashCode);
    insert.BindText("@fullPath", figure.fullPath);
    // The record's figureData goes into the clipboardData column, the one that the query for a
    // figure by id reads back.
    if (figure.figureData)
        insert.BindBlob("@clipboardData", figure.figureData->GetData(), figure.figureData->GetSize());
    insert.BindInt("@userCreated", userCreated ? 1 : 0);
    return insert.Step() == SQLITE_DONE;
}
