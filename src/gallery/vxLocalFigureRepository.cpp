// The local figure gallery on SQLite: opening and checking the file, and
// the listing operations. Storing figures is in vxLocalFigureRepositoryStore.cpp.
#include "gallery/vxLocalFigureRepository.h"

#include <cstring>
#include <functional>
#include <set>

#include <sqlite3.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "gallery/GalleryStatement.h"
#include "gallery/vxGalleryReporter.h"

namespace {

// The layout of the tables this program reads and writes.
constexpr int kGallerySchemaVersion = 1;

// format's "%s" is the program's name.
void ReportNamingProgram(const wxString& format)
{
    const wxString program = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
    ReportGalleryMessage(wxString::Format(format, program), _("Message"));
}

void ReportCorrupted()
{
    ReportNamingProgram(_("The Figure Gallery has been corrupted.  Please try re-installing %s to fix this problem."));
}

// Whether the file's whole structure reads back sound: every page, every
// record, every index entry against its table. An index with flipped bits
// passes the quicker check, which compares no index with its table, and then
// answers lookups wrongly; on a gallery, which is mostly picture pages that
// both checks read, the full check costs hardly more.
bool SoundFile(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    const bool sound = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1);", -1, &check, nullptr) == SQLITE_OK &&
                       sqlite3_step(check) == SQLITE_ROW &&
                       std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return sound;
}

// Of equal names (ignoring case) with equal hash codes only the last stays;
// with different hash codes the user-created one is marked " (local)".
void RemoveDuplicates(vxFigureList& list)
{
    const std::size_t count = list.size();
    // Every pair is compared, so the folded names' hashes are compared first.
    std::vector<wxString> names(count);
    std::vector<std::size_t> nameHashes(count);
    std::vector<wxString> hashes(count);
    const std::hash<wxString> hashOf;
    const auto fold = [&](std::size_t k) {
        names[k] = list[k]->name.Lower();
        nameHashes[k] = hashOf(names[k]);
    };
    for (std::size_t k = 0; k < count; ++k) {
        fold(k);
        hashes[k] = list[k]->hashCode.Lower();
    }
    const auto markLocal = [&](std::size_t k) {
        list[k]->name += " (local)";
        fold(k);
    };
    std::vector<bool> duplicate(count, false);
    for (std::size_t b = 0; b < count; ++b)
        for (std::size_t i = b + 1; i < count; ++i) {
            if (nameHashes[b] != nameHashes[i] || names[b] != names[i])
                continue;
            if (hashes[b] == hashes[i])
                duplicate[b] = true;
            else if (list[b]->userCreated)
                markLocal(b);
            else if (list[i]->userCreated)
                markLocal(i);
        }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (!duplicate[k])
            list[kept++] = std::move(list[k]);
    list.resize(kept);
}

// A figure as a listing shows it, from a row that starts with name, id,
// header, footer, thumbnail and hash code.
std::unique_ptr<vxRepositoryFigure> ListedFigure(const GalleryStatement& row)
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = row.TextColumn(0);
    figure->localId = row.IntColumn(1);
    figure->header = row.TextColumn(2);
    figure->footer = row.TextColumn(3);
    figure->image = row.PictureColumn(4);
    figure->hashCode = row.TextColumn(5);
    return figure;
}

// The words of a search text: split at every space, empty words kept.
std::vector<wxString> SearchWords(const wxString& text)
{
    std::vector<wxString> words(1);
    for (const wxUniChar c : text) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

}  // namespace

vxLocalFigureRepository::vxLocalFigureRepository(bool disabled)
    : vxLocalFigureRepository(disabled, disabled ? vxGalleryFiles() : DefaultGalleryFiles())
{
}

vxLocalFigureRepository::vxLocalFigureRepository(bool disabled, const vxGalleryFiles& files) : m_disabled(disabled)
{
    if (!disabled)
        Open(files);
}

vxLocalFigureRepository::~vxLocalFigureRepository() { Close(); }

void vxLocalFigureRepository::Open(const vxGalleryFiles& files)
{
    bool copied = false;
    const wxString path = PrepareUserGallery(files, copied);
    bool inUse = false;
    m_open = !path.empty() && OpenDatabase(path, inUse);
    if (m_open)
        return;
    if (inUse) {
        ReportGalleryInUse();
        return;
    }
    // A copy made from a damaged installed file would be opened again by
    // every later run, even after the program is reinstalled.
    if (copied)
        wxRemoveFile(path);
    ReportCorrupted();
}

bool vxLocalFigureRepository::OpenDatabase(const wxString& path, bool& inUse)
{
    if (sqlite3_open_v2(path.utf8_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    // Another copy of the program may be saving into the file right now.
    sqlite3_busy_timeout(m_db, kGalleryBusyTimeoutMs);
    sqlite3_stmt* version = nullptr;
    bool usable = sqlite3_prepare_v2(m_db, "PRAGMA user_version;", -1, &version, nullptr) == SQLITE_OK &&
                  sqlite3_step(version) == SQLITE_ROW && sqlite3_column_int(version, 0) == kGallerySchemaVersion;
    sqlite3_finalize(version);
    usable = usable && SoundFile(m_db);
    for (std::size_t k = 0; usable && k < kGalleryStatementCount; ++k)
        usable = sqlite3_prepare_v2(m_db, kGalleryStatementTexts[k], -1, &m_statements[k], nullptr) == SQLITE_OK;
    if (!usable) {
        inUse = FailedInUse();
        Close();
    }
    return usable;
}

bool vxLocalFigureRepository::FailedInUse() const
{
    const int code = sqlite3_errcode(m_db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void vxLocalFigureRepository::ReportGalleryInUse()
{
    ReportNamingProgram(_("The Figure Gallery is in use by another copy of %s. Please try again."));
}

void vxLocalFigureRepository::Close()
{
    for (sqlite3_stmt*& statement : m_statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
    m_open = false;
}

bool vxLocalFigureRepository::GetSubcategories(vxCategoryList& list, std::uint32_t parentId)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    GalleryStatement query(Get(kSubcategories));
    query.BindInt("@parentId", parentId);
    while (query.Step() == SQLITE_ROW) {
        auto category = std::make_unique<vxRepositoryCategory>();
        category->name = query.TextColumn(0);
        category->localId = query.IntColumn(1);
        category->fullPath = query.TextColumn(2);
        list.push_back(std::move(category));
    }
    for (const auto& category : list)
        category->numFigures = -1;
    return query.Completed();
}

bool vxLocalFigureRepository::GetFigures(vxFigureList& list, std::uint32_t categoryId)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    GalleryStatement query(Get(kFiguresOfCategory));
    query.BindInt("@categoryId", categoryId);
    while (query.Step() == SQLITE_ROW) {
        auto figure = ListedFigure(query);
        figure->userCreated = query.IntColumn(6) == 1;
        list.push_back(std::move(figure));
    }
    RemoveDuplicates(list);
    return query.Completed();
}

bool vxLocalFigureRepository::GetFigureWithId(std::unique_ptr<vxRepositoryFigure>& figure, std::uint32_t id)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    GalleryStatement query(Get(kFigureById));
    query.BindInt("@id", id);
    if (query.Step() != SQLITE_ROW) {
        ReportGalleryMessage(_("failure in GetFigureWithId"), _("Message"));
        return false;
    }
    auto found = std::make_unique<vxRepositoryFigure>();
    found->name = query.TextColumn(0);
    found->header = query.TextColumn(1);
    found->footer = query.TextColumn(2);
    found->image = query.PictureColumn(3);
    const std::vector<unsigned char> data = query.BlobColumn(4);
    if (!data.empty())
        found->SetFigureData(data.data(), data.size());
    found->localId = static_cast<std::int32_t>(id);
    figure = std::move(found);
    return true;
}

bool vxLocalFigureRepository::Search(vxFigureList& list, const wxString& text)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    if (text.empty())
        return true;
    std::set<std::int64_t> ids;
    bool completed = true;
    for (const wxString& word : SearchWords(text)) {
        const wxString pattern = "%" + word + "%";
        for (const vxGalleryStatement statement : {kSearchTexts, kSearchCategoryNames}) {
            GalleryStatement query(Get(statement));
            query.BindText("@searchTerm", pattern);
            while (query.Step() == SQLITE_ROW)
                ids.insert(query.Int64Column(0));
            completed = completed && query.Completed();
        }
    }
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        GalleryStatement query(Get(kFigureSummary));
        query.BindInt("@id", *id);
        if (query.Step() != SQLITE_ROW) {
            completed = false;
            continue;
        }
        auto figure = ListedFigure(query);
        figure->localParentId = query.IntColumn(6);
        list.push_back(std::move(figure));
    }
    return completed;
}

std::uint32_t vxLocalFigureRepository::FindFigureId(const wxString& name, std::uint32_t categoryId, bool userCreated)
{
    if (!m_open)
        return 0;
    GalleryStatement query(Get(kFindFigure));
    query.BindText("@name", name);
    query.BindInt("@categoryId", categoryId);
    query.BindInt("@userCreated", userCreated ? 1 : 0);
    return query.Step() == SQLITE_ROW ? static_cast<std::uint32_t>(query.Int64Column(0)) : 0;
}

bool vxLocalFigureRepository::DeleteFigure(std::uint32_t id)
{
    if (m_disabled)
        return true;
    if (!m_open)
        return false;
    GalleryStatement statement(Get(kDeleteFigure));
    statement.BindInt("@id", id);
    return statement.Step() == SQLITE_DONE;
}

wxString vxLocalFigureRepository::GetCategoryPath(std::uint32_t id)
{
    if (Get(kCategoryPathSecond) == nullptr)
        return wxString();
    GalleryStatement query(Get(kCategoryPathSecond));
    query.BindInt("@id", id);
    if (query.Step() != SQLITE_ROW)
        return wxString();
    return query.TextColumn(0) + query.TextColumn(1);
}
