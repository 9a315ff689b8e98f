// Item type names pass through the translation catalogue at every call; the
// axis's name alone stays as it is. The catalogue is a small one made here
// in the binary form the toolkit reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <wx/translation.h>

#include "ItemFigure.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxExpression.h"
#include "items/vxText.h"

namespace {

// A catalogue in the toolkit's binary form: magic, revision, count, the
// offsets of the two string tables, no hash table, then the strings.
std::string BinaryCatalogue(const std::vector<std::pair<std::string, std::string>>& entries)
{
    const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
    // The header is seven 32-bit words, 28 bytes; a table has a length and an offset per entry, 8
    // bytes. With two entries the tables begin at 28 and 44 and the strings at 60.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t offset = translations + 8 * n;
    // The last two words say that there is no hash table: its size is 0 and its offset is where
    // the strings begin. The words are written in the machine's own byte order, which a reader can
    // tell from the magic.
    std::vector<std::uint32_t> header = {0x950412de, 0, n, originals, translations, 0, offset};
    std::vector<std::uint32_t> table1, table2;
    std::string strings;
    for (const auto& [from, to] : entries) {
        // The length leaves out the closing zero byte that is stored with the string, and the
        // offset counts from the start of the catalogue. For "point" the length is 5 and the next
        // string begins 6 bytes later.
        table1.push_back(static_cast<std::uint32_t>(from.size()));
        table1.push_back(offset + static_cast<std::uint32_t>(strings.size()));
        strings += from + '\0';
    }
    // A second pass, because the translations follow the last original and their offsets depend on
    // how many bytes the originals took.
    for (const auto& [from, to] : entries) {
        table2.push_back(static_cast<std::uint32_t>(to.size()));
        table2.push_back(offset + static_cast<std::uint32_t>(strings.size()));
        strings += to + '\0';
    }
    std::string out;
    for (const auto* words : {&header, &table1, &table2})
        for (std::uint32_t w : *words)
            out.append(reinterpret_cast<const char*>(&w), 4);
    return out + strings;
}

class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string data) : data_(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        // The buffer borrows the bytes of data_ instead of owning them, so they stay valid as long
        // as this loader does. The language asked for is ignored.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(data_.data(), data_.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        // This is the one language on offer, and the test selects the same one.
        languages.Add("de");
        return languages;
    }

private:
    std::string data_;
};

TEST(TypeNames, TranslatedAtEveryCallExceptTheAxis)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(1, 0), c = fig.Point(0, 1);
    const auto line = fig.Line(0, 1, 0);
    // Positions matter: the name lists below run parallel to this vector, and items[4], the
    // circle, is used to make the radius measure.
    std::vector<vxItemShared> items = {a, fig.Segment(a, b), fig.Vector(a, b), line, fig.Circle(a, b),
                                       fig.Conic(a, b, c, 0), fig.Label(a)};
    items.push_back(std::make_shared<vxLineAxis>(line->GetEngineObject(), 0));
    const auto other = fig.Line(1, 0, 0);
    const ktAngleQuadrant q(true, true);
    // Many of the items below are built with null or empty arguments; the test asks them for
    // nothing but the type name.
    items.push_back(std::make_shared<vxDistanceConstraint>(SCGObject(), a, b));
    items.push_back(std::make_shared<vxCircleRadiusMeasure>(nullptr, nullptr, vxResultSettings(), items[4], 1));
    items.push_back(std::make_shared<vxCoordinateAnnotation>(a, MUIObjectHandle()));
    items.push_back(std::make_shared<vxAngleMeasure>(nullptr, nullptr, vxResultSettings(), q, line, other, 1));
    // The name follows the kind given, not the class alone: kSlope reads "slope" here and
    // kDirection reads "direction" in the next item.
    items.push_back(std::make_shared<vxDirectionConstraint>(SCGObject(), line, vxDirection::kSlope));
    items.push_back(std::make_shared<vxDirectionAnnotation>(line, vxDirection::kDirection, MUIObjectHandle()));
    items.push_back(std::make_shared<vxAngleBisectorConstraint>(SCGObject(), nullptr));
    items.push_back(std::make_shared<vxExpressionAnnotation>(0, 0, MUIStringHandleEmpty()));
    items.push_back(std::make_shared<vxExpression>(0, 0, MUIStringHandleEmpty(), nullptr, nullptr, vxResultSettings(),
                                                   0, nullptr, false));
    items.push_back(std::make_shared<vxText>(wxRect2DDouble(0, 0, 1, 1)));
    const std::vector<std::string> english = {"point",     "line segment",  "vector",     "infinite line", "circle",
                                              "conic",     "label",         "axis line",  "distance",
                                              "circle radius", "coordinate", "angle",     "slope",
                                              "direction", "angle bisector", "annotation expression", "expression",
                                              "text"};
    // "axis line" stays English in this list although the catalogue below has "Achse" for it, so
    // the test shows that the name is not looked up, not merely that a translation is lacking.
    const std::vector<std::string> german = {"Punkt",    "Strecke",      "Vektor",      "Gerade",  "Kreis",
                                             "Kegelschnitt", "Beschriftung", "axis line", "Abstand",
                                             "Kreisradius",  "Koordinate",   "Winkel",    "Steigung",
                                             "Richtung",     "Winkelhalbierende", "Anmerkungsformel", "Formel",
                                             "Text"};
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetTypeName().ToStdString(), english[i]);

    // The toolkit takes ownership: Set keeps this object until it is replaced, and SetLoader keeps
    // the loader. Neither is deleted here.
    auto* translations = new wxTranslations;
    translations->SetLanguage("de");
    translations->SetLoader(new MemoryLoader(BinaryCatalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                              {"point", "Punkt"},
                                                              {"line segment", "Strecke"},
                                                              {"vector", "Vektor"},
                                                              {"infinite line", "Gerade"},
                                                              {"circle", "Kreis"},
                                                              {"conic", "Kegelschnitt"},
                                                              {"label", "Beschriftung"},
                                                              {"distance", "Abstand"},
                                                              {"circle radius", "Kreisradius"},
                                                              {"coordinate", "Koordinate"},
                                                              {"angle", "Winkel"},
                                                              {"slope", "Steigung"},
                                                              {"direction", "Richtung"},
                                                              {"angle bisector", "Winkelhalbierende"},
                                                              {"annotation expression", "Anmerkungsformel"},
                                                              {"expression", "Formel"},
                                                              {"text", "Text"},
                                                              {"axis line", "Achse"}})));
    wxTranslations::Set(translations);
    // A failure to load stops the test at once, as the comparison below makes no sense without the
    // German strings.
    ASSERT_TRUE(translations->AddCatalog("pentaline"));
    // The same item objects are asked again, so a name stored when the item was made or first
    // asked would fail here.
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetTypeName().ToStdString(), german[i]);
    // Removes and deletes the catalogue, so that tests run later in this process get the English
    // names again; the last check confirms it on one item.
    wxTranslations::Set(nullptr);
    EXPECT_EQ(items[0]->GetTypeName().ToStdString(), "point");
}

} // namespace
