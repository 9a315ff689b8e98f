// The local gallery over a generated file of 10,000 figures in 200
// categories, each with a thumbnail of about 2 KB:
//   BM_GallerySearchOneWord   a word that 1 % of the figures hold in their name;
//   BM_GallerySearchTwoWords  that word and one that another 1 % hold in their header;
//   BM_GalleryGetFigures500   the category of 500 figures, with the duplicate
//                             handling (one figure in ten is listed twice).
// Each reports beside its own time the same statements stepped bare with the
// thumbnails decoded (bare_ms; goal: ratio_to_bare at most 1.5) and the share
// of that floor spent decoding the thumbnails (decode_share). Skipped
// without a display (the records hold bitmaps).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>
#include <wx/mstream.h>

#include "../drawing/BenchGui.h"
#include "gallery/GalleryPicture.h"
#include "gallery/vxLocalFigureRepository.h"
#include "gallery/vxLocalFigureRepositoryStatements.h"

namespace {

using benchgui::GuiReady;
using benchgui::Milliseconds;

// Fills a temporary SQLite gallery with generated figures and times the repository's search and
// category listing against the same statements run directly. GalleryOrSkip builds one Gallery on
// first use and the benchmarks share it. Each one times its repository call in the benchmark loop,
// then ReportAgainstBare times that call again beside the bare version to get the ratios. The bare
// side has its own read-only connection and prepared statements, so it does not go through the
// repository.
constexpr int kFigures = 10000;
constexpr int kCategories = 200;
constexpr int kBigCategoryFigures = 500;
constexpr int kThumbnails = 64;  // distinct thumbnails, shared round robin

// Returns the whole file as one string, so that the schema can go to sqlite3_exec in a single
// call; a file that cannot be opened gives an empty string.
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A 30 x 22 picture of noise: about 2 KB as PNG, whatever the compression.
std::string NoisePng(std::mt19937& random)
{
    wxImage image(30, 22);
    unsigned char* data = image.GetData();
    // Three colour bytes per pixel make 30 * 22 * 3 = 1980 bytes, and the cast keeps the low 8
    // bits of each draw.
    for (int k = 0; k < 30 * 22 * 3; ++k)
        data[k] = static_cast<unsigned char>(random());
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Owns the temporary database file, the repository that reads it and the bare connection. The
// constructor fills and closes the file before either reader opens it.
class Gallery {
public:
    Gallery()
    {
        char pattern[] = "/tmp/pl_gallery_bench_XXXXXX";
        const int fd = mkstemp(pattern);
        // mkstemp is used to create a uniquely named file; SQLite opens it by path, so the
        // descriptor is not needed.
        close(fd);
        m_path = pattern;
        Fill();
        vxGalleryFiles files;
        files.installed = wxString::FromUTF8(m_path);
        repository = std::make_unique<vxLocalFigureRepository>(false, files);
        sqlite3_open_v2(m_path.c_str(), &m_bare, SQLITE_OPEN_READONLY, nullptr);
        // Statements are stored under their enum value, the same index as their text. Slots not
        // listed here stay null, which sqlite3_finalize accepts.
        for (const vxGalleryStatement s : {kSearchTexts, kSearchCategoryNames, kFigureSummary, kFiguresOfCategory})
            sqlite3_prepare_v2(m_bare, kGalleryStatementTexts[s], -1, &m_statements[s], nullptr);
    }
    ~Gallery()
    {
        // Statements must be finalized first, because sqlite3_close refuses a connection that
        // still has some. The file is removed after both readers have let go of it.
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close(m_bare);
        repository.reset();
        std::remove(m_path.c_str());
    }

    // The search's statements stepped and its thumbnails decoded, as plainly as
    // SQLite allows; decoding adds the decoding time alone.
    void BareSearch(const std::vector<const char*>& words, double* decoding = nullptr)
    {
        // A set, so an id found by several words or by both statements is fetched and decoded
        // once. The words are joined as a union: an id needs to match only one of them.
        std::set<sqlite3_int64> ids;
        for (const char* word : words) {
            const std::string pattern = std::string("%") + word + "%";
            for (const vxGalleryStatement s : {kSearchTexts, kSearchCategoryNames}) {
                sqlite3_stmt* statement = m_statements[s];
                // SQLITE_TRANSIENT makes SQLite copy the pattern, such as %zircon%.
                sqlite3_bind_text(statement, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(statement) == SQLITE_ROW)
                    ids.insert(sqlite3_column_int64(statement, 0));
                // A stepped statement must be reset before it can be bound again for the next
                // word.
                sqlite3_reset(statement);
            }
        }
        std::vector<wxBitmap> pictures;
        // Walks the ids from highest to lowest.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
            sqlite3_stmt* statement = m_statements[kFigureSummary];
            sqlite3_bind_int64(statement, 1, *id);
            if (sqlite3_step(statement) == SQLITE_ROW)
                pictures.push_back(Decode(statement, 4, decoding));
            sqlite3_reset(statement);
        }
        benchmark::DoNotOptimize(pictures.data());
    }

    // Steps one category's rows and decodes each thumbnail, without looking for duplicates.
    void BareFigures(int categoryId, double* decoding = nullptr)
    {
        sqlite3_stmt* statement = m_statements[kFiguresOfCategory];
        sqlite3_bind_int(statement, 1, categoryId);
        std::vector<wxBitmap> pictures;
        while (sqlite3_step(statement) == SQLITE_ROW)
            pictures.push_back(Decode(statement, 4, decoding));
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(pictures.data());
    }

    std::unique_ptr<vxLocalFigureRepository> repository;

private:
    // Must run before the statement is stepped or reset, since the blob pointer is valid only
    // until then. With a null decoding the clock is not read at all, so the plain floor carries no
    // timing cost; otherwise the decoding time is added to the caller's sum.
    static wxBitmap Decode(sqlite3_stmt* statement, int column, double* decoding)
    {
        const void* bytes = sqlite3_column_blob(statement, column);
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        if (decoding == nullptr)
            return DecodeGalleryPicture(bytes, size);
        wxBitmap picture;
        *decoding += Milliseconds([&] { picture = DecodeGalleryPicture(bytes, size); }, 1);
        return picture;
    }

    void Fill()
    {
        sqlite3* db = nullptr;
        // No create flag is needed, as mkstemp has made the file and SQLite takes an empty file as
        // a new database.
        sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, ReadAll(PL_GALLERY_SCHEMA).c_str(), nullptr, nullptr, nullptr);
        // One transaction covers all 10,200 inserts; without it each would be committed on its own
        // and filling would take far longer.
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt* category = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO categories (name,parentId,fullPath) VALUES (?1,0,'/')", -1, &category,
                           nullptr);
        for (int c = 1; c <= kCategories; ++c) {
            const std::string name = "Category " + std::to_string(c);
            sqlite3_bind_text(category, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(category);
            sqlite3_reset(category);
        }
        sqlite3_finalize(category);
        // A fixed seed gives the same noise on each run.
        std::mt19937 random(20261228);
        std::vector<std::string> thumbnails;
        for (int k = 0; k < kThumbnails; ++k)
            thumbnails.push_back(NoisePng(random));
        sqlite3_stmt* figure = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO figures (name,categoryId,header,footer,thumbnailImageData,hashCode,userCreated,"
                           "fullPath) VALUES (?1,?2,?3,'a footer of the usual length',?4,?5,?6,'/')",
                           -1, &figure, nullptr);
        for (int k = 0; k < kFigures; ++k) {
            // Category 1 holds the first 500; the rest go round the others.
            const int categoryId = k < kBigCategoryFigures ? 1 : 2 + k % (kCategories - 1);
            // One in ten of the big category repeats the figure before it.
            const int figureNumber = k < kBigCategoryFigures && k % 10 == 9 ? k - 1 : k;
            // For k = 9 the figure number is 8, so this row repeats the name, header and hash of
            // row 8. Its thumbnail and user flag still follow k, so those can differ from the row
            // it repeats.
            std::string name = "Figure " + std::to_string(figureNumber);
            // Numbers 50, 150, ... 9950 give exactly 100 figures. Repeated numbers end in 8, so
            // they add none here or to the quartz figures below, and no figure holds both words.
            if (figureNumber % 100 == 50)
                name += " zircon";
            std::string header = "Header of figure " + std::to_string(figureNumber);
            if (figureNumber % 100 == 25)
                header += " quartz";
            // Different figure numbers give different hashes; the largest product, 9999 * 7919,
            // still fits an int.
            const std::string hash = std::to_string(figureNumber * 7919);
            const std::string& thumbnail = thumbnails[k % kThumbnails];
            sqlite3_bind_text(figure, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(figure, 2, categoryId);
            sqlite3_bind_text(figure, 3, header.c_str(), -1, SQLITE_TRANSIENT);
            // The size is passed because PNG data holds zero bytes.
            sqlite3_bind_blob(figure, 4, thumbnail.data(), static_cast<int>(thumbnail.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(figure, 5, hash.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(figure, 6, k % 3 == 0 ? 1 : 0);
            sqlite3_step(figure);
            sqlite3_reset(figure);
        }
        sqlite3_finalize(figure);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    std::string m_path;
    sqlite3* m_bare = nullptr;
    sqlite3_stmt* m_statements[kGalleryStatementCount] = {};
};

Gallery* GalleryOrSkip(benchmark::State& state)
{
    if (!GuiReady()) {
        state.SkipWithError("no display");
        return nullptr;
    }
    // Built on the first call that finds a display and kept until the program ends, so the filling
    // is paid once and outside the timed loops.
    static Gallery gallery;
    return &gallery;
}

// The decoding time comes from a separate third pass, so its clock calls do not inflate the floor.
// With own 12 ms, bare 10 ms and decoding 6 ms, the ratio is 1.2 and the share 0.6.
void ReportAgainstBare(benchmark::State& state, const std::function<void()>& run,
                       const std::function<void(double*)>& bare)
{
    const double own = Milliseconds(run, 10);
    const double floor = Milliseconds([&] { bare(nullptr); }, 10);
    double decoding = 0;
    bare(&decoding);
    state.counters["own_ms"] = own;
    state.counters["bare_ms"] = floor;
    state.counters["ratio_to_bare"] = own / floor;
    state.counters["decode_share"] = decoding / floor;
}

// The text goes to the repository and the words to the bare search, so both must name the same
// words for the ratio to mean anything.
void Search(benchmark::State& state, const wxString& text, const std::vector<const char*>& words)
{
    Gallery* gallery = GalleryOrSkip(state);
    if (gallery == nullptr)
        return;
    std::size_t found = 0;
    // A new list for each run, so results do not pile up; found keeps the count of the last run.
    const auto run = [&] {
        vxFigureList list;
        gallery->repository->Search(list, text);
        found = list.size();
    };
    for (auto _ : state)
        run();
    ReportAgainstBare(state, run, [&](double* decoding) { gallery->BareSearch(words, decoding); });
    state.counters["figures"] = static_cast<double>(found);
}

void BM_GallerySearchOneWord(benchmark::State& state) { Search(state, "zircon", {"zircon"}); }
BENCHMARK(BM_GallerySearchOneWord)->Unit(benchmark::kMillisecond);

void BM_GallerySearchTwoWords(benchmark::State& state) { Search(state, "zircon quartz", {"zircon", "quartz"}); }
BENCHMARK(BM_GallerySearchTwoWords)->Unit(benchmark::kMillisecond);

// Category 1 has 500 rows, 50 of them repeats, so 450 distinct figures.
void BM_GalleryGetFigures500(benchmark::State& state)
{
    Gallery* gallery = GalleryOrSkip(state);
    if (gallery == nullptr)
        return;
    std::size_t listed = 0;
    const auto run = [&] {
        vxFigureList list;
        gallery->repository->GetFigures(list, 1);
        listed = list.size();
    };
    for (auto _ : state)
        run();
    ReportAgainstBare(state, run, [&](double* decoding) { gallery->BareFigures(1, decoding); });
    state.counters["figures"] = static_cast<double>(listed);
}
BENCHMARK(BM_GalleryGetFigures500)->Unit(benchmark::kMillisecond);

}  // namespace
