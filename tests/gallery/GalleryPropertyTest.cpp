// Random sequences of saves, replaces and deletes against a model of the
// gallery kept here, with every listing, search and lookup compared after
// each step; then the sqlite3 program checks the file and lists the same
// figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include <wx/app.h>

#include "GalleryTestSupport.h"
#include "TestSeed.h"

using namespace gallerytest;

namespace {

// A row the repository is expected to hold, with text as UTF-8. Model::figures stays in ascending
// id order because new figures, replacements included, are appended with the next id.
struct ModelFigure {
    std::int64_t id;
    std::string name, header, footer, hash;
    // 0 is the top level, which has no ModelCategory of its own.
    std::int64_t categoryId;
    bool userCreated;
};

struct ModelCategory {
    std::int64_t id;
    std::string name;  // UTF-8
    // Starts and ends with a slash: "/" for a top-level category, "/Plain/" for one inside
    // "Plain".
    std::string path;  // of the parent
};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The characters of UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < text.size();) {
        std::size_t n = 1;
        // UTF-8 continuation bytes have the top bits 10, so they join the byte before them:
        // \xce\xa9 becomes one string of two bytes. Without this, "_" would match half a
        // character.
        while (k + n < text.size() && (static_cast<unsigned char>(text[k + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(text.substr(k, n));
        k += n;
    }
    return out;
}

// Only single-byte characters are folded. Longer ones must be identical, as in SQLite's built-in
// LIKE, which ignores case for ASCII alone.
bool SameCharacter(const std::string& a, const std::string& b)
{
    return a.size() == 1 && b.size() == 1 ? AsciiLower(a[0]) == AsciiLower(b[0]) : a == b;
}

// SQL LIKE without escapes: "%" any run, "_" one character, ASCII case ignored.
bool Like(const std::vector<std::string>& p, std::size_t i, const std::vector<std::string>& s, std::size_t j)
{
    // A used-up pattern matches only if the text is used up too, so "ab" does not match "abc".
    if (i == p.size())
        return j == s.size();
    if (p[i] == "%") {
        // The run may be empty (k == j) or take the whole rest (k == s.size()). That last round
        // lets a closing "%" match at the end of the text: "%a%" against "a" takes nothing, then
        // "a", then nothing.
        for (std::size_t k = j; k <= s.size(); ++k)
            if (Like(p, i + 1, s, k))
                return true;
        return false;
    }
    // Tested after "%", since "%" can still match when no text is left, while "_" and plain
    // characters cannot.
    if (j == s.size())
        return false;
    return (p[i] == "_" || SameCharacter(p[i], s[j])) && Like(p, i + 1, s, j + 1);
}

bool Like(const std::string& pattern, const std::string& text) { return Like(Characters(pattern), 0, Characters(text), 0); }

bool NoCaseEqual(const std::string& a, const std::string& b)
{
    // The sizes must be compared first: std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

std::string Utf8(const wxString& text) { return text.utf8_string(); }

class Model {
public:
    std::vector<ModelFigure> figures;
    std::vector<ModelCategory> categories;
    // Ids count up from 1 and are not reused after a delete. The listings compare ids, so the
    // database has to number its rows the same way.
    std::int64_t nextFigure = 1;
    std::int64_t nextCategory = 1;

    // Names are matched exactly, case included. A miss gives -1 because 0 already means the top
    // level.
    std::int64_t CategoryId(const std::string& parent, const std::string& name) const
    {
        for (const ModelCategory& c : categories)
            if (c.path == parent && c.name == name)
                return c.id;
        return -1;
    }
    // The pointer goes into the vector, so it holds only until a category is added. Id 0 gives
    // null.
    const ModelCategory* Category(std::int64_t id) const
    {
        for (const ModelCategory& c : categories)
            if (c.id == id)
                return &c;
        return nullptr;
    }
    // The categories along "/A/B/", made as needed; the holding one's id.
    std::int64_t MakePath(const std::vector<std::string>& names)
    {
        std::string parent = "/";
        // With no names the loop is skipped and the figure belongs to the top level.
        std::int64_t id = 0;
        for (const std::string& name : names) {
            // For {"Plain", "50%"} this looks up "Plain" under "/", then "50%" under "/Plain/". A
            // parent is therefore numbered before its children.
            id = CategoryId(parent, name);
            if (id < 0) {
                id = nextCategory++;
                categories.push_back({id, name, parent});
            }
            parent += name + "/";
        }
        return id;
    }
    void Delete(std::int64_t id)
    {
        // remove_if keeps the order of the remaining figures, which Find and the final comparison
        // by id depend on.
        figures.erase(std::remove_if(figures.begin(), figures.end(), [id](const ModelFigure& f) { return f.id == id; }),
                      figures.end());
    }
    // The category listing with its duplicate rule: of equal names with equal
    // hashes only the last stays; differing hashes mark the user's " (local)".
    std::vector<std::pair<std::int64_t, std::string>> Listing(std::int64_t categoryId) const
    {
        std::vector<ModelFigure> rows;
        for (const ModelFigure& f : figures)
            if (f.categoryId == categoryId)
                rows.push_back(f);
        // The labels are kept apart from the rows because the loop below changes them and goes on
        // comparing the changed ones.
        std::vector<wxString> names;
        for (const ModelFigure& f : rows)
            names.push_back(wxString::FromUTF8(f.name));
        std::vector<std::pair<std::int64_t, std::string>> out;
        for (std::size_t b = 0; b < rows.size(); ++b) {
            bool duplicate = false;
            for (std::size_t i = b + 1; i < rows.size(); ++i) {
                // This sees labels already added. Take three figures "x y" with hashes 1, 2, 1,
                // the first one the user's: the first becomes "x y (local)" at the second, no
                // longer equals the third, and so stays listed despite their equal hashes.
                if (names[b].CmpNoCase(names[i]) != 0)
                    continue;
                // With differing hashes at most one name is marked per pair: the earlier if it is
                // the user's, else the later if that is. If neither is, both stay as they are.
                if (wxString(rows[b].hash).CmpNoCase(rows[i].hash) == 0)
                    duplicate = true;
                else if (rows[b].userCreated)
                    names[b] += " (local)";
                else if (rows[i].userCreated)
                    names[i] += " (local)";
            }
            if (!duplicate)
                out.emplace_back(rows[b].id, Utf8(names[b]));
        }
        return out;
    }
    std::vector<std::int64_t> Search(const std::string& text) const
    {
        // Keeps each figure once, however many words match it, and returns the highest id first.
        std::set<std::int64_t, std::greater<>> ids;
        if (text.empty())
            return {};
        // Every space starts a new word, and a figure needs to match just one of them. A leading
        // or doubled space gives an empty word, whose pattern "%%" matches every figure.
        std::vector<std::string> words(1);
        for (char c : text)
            if (c == ' ')
                words.emplace_back();
            else
                words.back() += c;
        for (const std::string& word : words) {
            // "%" and "_" in the word are not escaped and act as wildcards: "a_b" also finds
            // "axb".
            const std::string pattern = "%" + word + "%";
            for (const ModelFigure& f : figures) {
                // Null for a figure at the top level, which then has only its own three texts to
                // match. Names of categories further up do not count.
                const ModelCategory* category = Category(f.categoryId);
                if (Like(pattern, f.name) || Like(pattern, f.header) || Like(pattern, f.footer) ||
                    (category != nullptr && Like(pattern, category->name)))
                    ids.insert(f.id);
            }
        }
        return std::vector<std::int64_t>(ids.begin(), ids.end());
    }
    // Returns the lowest matching id, or 0 for none, which is free because ids start at 1. Case is
    // ignored for ASCII only, unlike Listing, which uses wxWidgets' comparison.
    std::int64_t Find(const std::string& name, std::int64_t categoryId, bool userCreated) const
    {
        for (const ModelFigure& f : figures)  // in id order
            if (f.categoryId == categoryId && f.userCreated == userCreated && NoCaseEqual(f.name, name))
                return f.id;
        return 0;
    }
};

// Quotes, SQL and LIKE wildcards show up any text that reaches a statement unquoted. Spellings
// that differ only in case exercise the name comparisons.
const std::vector<std::string> kTexts = {
    "", "Triangle", "triangle", "it's", "50%", "a_b", "'; DROP TABLE figures; --", "\"quoted\"", "\xce\xa9mega",
    "\xc3\x84rger", "\xc3\xa4rger", "x y", "%", "_", "Circle \xe2\x88\x9e",
};
// None may contain a slash, since the test joins and splits paths at slashes.
const std::vector<std::string> kCategoryNames = {"Tri'angles", "50%", "a_b", "'; DROP TABLE categories; --",
                                                 "\xce\x9a\xcf\x8d\xce\xba\xce\xbb\xce\xbf\xce\xb9", "Plain"};

// All choices come from one generator, so a seed repeats a run only while the calls keep their
// order. The standard distributions may also differ between library implementations.
class RandomSource {
public:
    explicit RandomSource(unsigned seed) : random(seed) {}

    template <class T>
    const T& Pick(const std::vector<T>& from)
    {
        // The list must not be empty, or size() - 1 wraps around. Callers check that first.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // The name is passed in rather than picked, so that a replace can keep the old one.
    std::unique_ptr<vxRepositoryFigure> Figure(const std::string& name)
    {
        auto figure = std::make_unique<vxRepositoryFigure>();
        figure->name = wxString::FromUTF8(name);
        figure->header = wxString::FromUTF8(Pick(kTexts));
        figure->footer = wxString::FromUTF8(Pick(kTexts));
        // Just three hashes, so that figures of equal name often share one and both sides of the
        // duplicate rule are reached.
        figure->hashCode = wxString::Format("%032x", Below(3));
        if (Below(4) == 0)
            figure->hashCode.MakeUpper();
        figure->image = wxBitmap(wxImage(8 + Below(8), 8));
        return figure;
    }

    std::mt19937 random;
};

}  // namespace

TEST(GalleryPropertyTest, ListingsFollowTheModelThroughRandomEdits)
{
    wxTheApp->SetAppDisplayName("Pentaline");
    const unsigned seed = TestSeed(20261228);
    std::cout << "seed " << seed << std::endl;
    TempFolder folder;
    const std::string file = MakeGallery(folder);
    vxLocalFigureRepository repository(false, Files(file));
    ASSERT_TRUE(repository.IsOpen());
    MessageRecorder recorder;
    Model model;
    RandomSource run(seed);
    constexpr int kSteps = 160;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        // 0 to 4 save, 5 and 6 replace, 7 deletes, 8 and 9 only compare. With no figures, 5 to 7
        // change nothing either.
        const int action = run.Below(10);
        if (action < 5) {  // a save, by path, by category id or to the top level
            const std::string name = run.Pick(kTexts);
            auto figure = run.Figure(name);
            std::vector<std::string> names;
            // 0 gives a path of up to two categories, 1 an existing category's id. 2, or 1 while
            // there are no categories, sets neither and expects the top level.
            const int how = run.Below(3);
            if (how == 0) {
                for (int depth = run.Below(3); depth > 0; --depth)
                    names.push_back(run.Pick(kCategoryNames));
                figure->fullPath = "/";
                for (const std::string& part : names)
                    figure->fullPath += wxString::FromUTF8(part) + "/";
            } else if (how == 1 && !model.categories.empty()) {
                const ModelCategory& category = run.Pick(model.categories);
                figure->localParentId = static_cast<std::int32_t>(category.id);
                // The category's names are recovered so that MakePath finds it again instead of
                // adding one. "/Plain/" and "50%" give "/Plain/50%/": k starts past the first
                // slash, and the last slash pushes the final name, leaving {"Plain", "50%"}.
                std::string path = category.path + category.name + "/";
                names.clear();
                std::string part;
                for (std::size_t k = 1; k < path.size(); ++k)
                    if (path[k] == '/') {
                        names.push_back(part);
                        part.clear();
                    } else {
                        part += path[k];
                    }
            }
            const bool userCreated = run.Below(4) != 0;
            ASSERT_TRUE(repository.addFigureToRepository(*figure, userCreated));
            const std::int64_t categoryId = model.MakePath(names);
            model.figures.push_back({model.nextFigure++, name, Utf8(figure->header), Utf8(figure->footer),
                                     Utf8(figure->hashCode), categoryId, userCreated});
        } else if (action < 7 && !model.figures.empty()) {  // a replace, as the save dialog makes it
            // A copy, because the push_back below may move the vector's elements.
            const ModelFigure old = run.Pick(model.figures);
            auto figure = run.Figure(old.name);
            figure->localParentId = static_cast<std::int32_t>(old.categoryId);
            // The figure found need not be the one picked: that may not be the user's, or an
            // earlier one may have the same name but for case.
            const std::uint32_t found = repository.FindFigureId(wxString::FromUTF8(old.name),
                                                                static_cast<std::uint32_t>(old.categoryId), true);
            ASSERT_EQ(found, model.Find(old.name, old.categoryId, true));
            // No figure of the user's has this name, so there is nothing to replace and the step
            // ends unchanged.
            if (found == 0)
                continue;
            ASSERT_TRUE(repository.ReplaceFigure(*figure, true, found));
            // A replacement gets a new id at the end, and its name takes the picked figure's
            // spelling: picking "triangle" may replace "Triangle".
            model.figures.push_back({model.nextFigure++, old.name, Utf8(figure->header), Utf8(figure->footer),
                                     Utf8(figure->hashCode), old.categoryId, true});
            model.Delete(found);
        } else if (action < 8 && !model.figures.empty()) {
            const std::int64_t id = run.Pick(model.figures).id;
            ASSERT_TRUE(repository.DeleteFigure(static_cast<std::uint32_t>(id)));
            model.Delete(id);
        }
        // Every listing, a search and a lookup after every step.
        std::vector<std::int64_t> categoryIds = {0};
        for (const ModelCategory& category : model.categories)
            categoryIds.push_back(category.id);
        for (const std::int64_t id : categoryIds) {
            vxFigureList list;
            ASSERT_TRUE(repository.GetFigures(list, static_cast<std::uint32_t>(id)));
            std::vector<std::pair<std::int64_t, std::string>> listed;
            for (const auto& figure : list)
                listed.emplace_back(figure->localId, Utf8(figure->name));
            // Compares order as well as ids and shown names, including any " (local)".
            ASSERT_EQ(listed, model.Listing(id)) << "category " << id;
        }
        std::string text = run.Pick(kTexts);
        if (run.Below(3) == 0)
            text += " " + run.Pick(kCategoryNames);
        vxFigureList found;
        ASSERT_TRUE(repository.Search(found, wxString::FromUTF8(text)));
        std::vector<std::int64_t> foundIds;
        for (const auto& figure : found)
            foundIds.push_back(figure->localId);
        ASSERT_EQ(foundIds, model.Search(text)) << "search " << text;
        const std::string name = run.Pick(kTexts);
        const std::int64_t category = run.Pick(categoryIds);
        ASSERT_EQ(repository.FindFigureId(wxString::FromUTF8(name), static_cast<std::uint32_t>(category), true),
                  model.Find(name, category, true));
    }
    EXPECT_TRUE(recorder.texts.empty());

    // The sqlite3 program's own reading of the file.
    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n");
    std::string expected;
    for (const ModelFigure& f : model.figures) {
        std::string hex;
        // Unsigned, so that a byte above 0x7F prints as two digits rather than as a sign-extended
        // negative number. The capitals match SQLite's hex().
        for (unsigned char c : f.name)
            hex += wxString::Format("%02X", c).utf8_string();
        expected += std::to_string(f.id) + "|" + hex + "|" + std::to_string(f.categoryId) + "\n";
    }
    // Comparing names in hex keeps their quotes and non-ASCII bytes out of the program's text
    // output.
    EXPECT_EQ(Sqlite3(file, "SELECT id, hex(name), categoryId FROM figures ORDER BY id;"), expected);
    std::string paths;
    for (const ModelCategory& c : model.categories)
        paths += std::to_string(c.id) + "|" + c.path + c.name + "\n";
    // The model's categories are in id order as they stand, since they are only ever appended.
    EXPECT_EQ(Sqlite3(file, "SELECT id, fullPath || name FROM categories ORDER BY id;"), paths);
}
