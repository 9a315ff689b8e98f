// Undo, redo and opening through the figure XML: a figure of points,
// segments, vectors, circles and conics is restored from its own text with
// every item, name, style, label place and engine place as it was; a
// damaged text leaves the document untouched.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <wx/image.h>

#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxResizeableBox.h"
#include "items/vxAttachedItem.h"
#include "items/vxCircle.h"
#include "items/vxDistance.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxText.h"
#include "toolkit/WxText.h"

namespace {

vxDocXmlCommandProcessor& History(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

// What the document shows, read through its items and the facade: the
// engine's objects in their order with names and places, the items in
// priority and draw order with their styles and label places.
std::string Dump(vxDoc& doc)
{
    std::ostringstream out;
    if (doc.HasFigureEngine())
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (o->IsRemoved())
                return;
            out << o->GetTypeId() << " " << ToWxString(o->GetName()).utf8_string();
            if (o->GetTypeId() == GType::Point)
                out << " " << o->as_point().x.value << " " << o->as_point().y.value;
            out << "\n";
        });
    auto describe = [&](const vxItemShared& item) {
        const int kind = item->GetDisplayKind();
        const vxDisplayProperties& style = item->GetDisplayProperties();
        out << item->GetTypeName().utf8_string() << " "
            << (item->GetEngineObject().Get() ? ToWxString(item->GetEngineObject()->GetName()).utf8_string() : "-")
            << " " << style.GetLineColour(kind).GetAsString(wxC2S_HTML_SYNTAX).utf8_string() << " "
            << style.GetLineWidth(kind) << " " << style.GetVisible(kind);
        if (auto* attached = dynamic_cast<vxAttachedItem*>(item.get())) {
            s_point p;
            attached->GetAttachmentPointInMode(p, attached->GetPlacementMode(), false);
            out << " mode " << attached->GetPlacementMode() << " at " << p.x.value << " " << p.y.value;
        }
        out << "\n";
    };
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        describe(item);
    out << "draw\n";
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
        describe(item);
    return out.str();
}

// The text the history holds for its current command.
std::u16string CurrentText(vxDoc& doc)
{
    auto* command = static_cast<vxDocXmlCommand*>(History(doc).GetCurrentCommand());
    const std::uint8_t* bytes = command ? command->GetXml() : nullptr;
    std::u16string text;
    for (std::uint32_t i = 0; bytes != nullptr && i + 1 < command->GetXmlLength(); i += 2)
        text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (command)
        command->DropXml();
    return text;
}

bool IsFigureXml(const std::u16string& text) { return text.find(u"<vx app=") != std::u16string::npos; }

} // namespace

// Random steps interleave points with the segments, vectors, circles and
// conics on them (so the engine's list mixes objects and their edges), with
// styles and moved labels; every position of the history comes back exactly.
TEST(FigureSnapshots, GeometryUndoesAndRedoesThroughTheFigureText)
{
    const unsigned seed = 7301;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    vxDoc doc;
    std::vector<std::string> recorded;
    std::vector<vxItemShared> points;
    for (int step = 0; step < 24; ++step) {
        vxDocUndo undo(&doc, "Edit");
        FigureEngine* engine = doc.GetFigureEngine();
        const int what = points.size() < 3 ? 0 : static_cast<int>(rng() % 6);
        auto pick = [&]() { return points[rng() % points.size()]->GetEngineObject(); };
        if (what == 0) {
            points.push_back(doc.AddPointItem(engine->AddPoint(coordinate(rng), coordinate(rng))).lock());
        } else if (what == 1) {
            const SCGObject p = pick(), q = pick();
            if (p.Get() != q.Get())
                doc.AddLineSegmentItem(engine->AddSegment(p, q), {});
        } else if (what == 2) {
            const SCGObject p = pick(), q = pick();
            if (p.Get() != q.Get())
                doc.AddItem(std::make_shared<vxVector>(engine->AddVector(p, q)));
        } else if (what == 3) {
            const SCGObject p = pick(), q = pick();
            if (p.Get() != q.Get())
                doc.AddItem(std::make_shared<vxCircle>(engine->AddCircle(p, q)));
        } else if (what == 4) {
            const vxItemShared item = doc.GetItemSet()->priority.Items()[rng() % doc.GetItemSet()->priority.Items().size()];
            vxDisplayProperties style = item->GetDisplayProperties();
            style.SetLineColour(wxColour(static_cast<unsigned char>(rng() % 256), 0, 40));
            style.SetLineWidth(static_cast<std::int32_t>(1 + rng() % 5));
            item->SetDisplayProperties(style);
        } else {
            const vxItemShared label = doc.FindLabelForPoint(points[rng() % points.size()]).lock();
            auto* attached = dynamic_cast<vxAttachedItem*>(label.get());
            ASSERT_NE(attached, nullptr);
            attached->SetPlacementMode(static_cast<int>(rng() % 2), true);
            attached->SetAttachmentPoint(s_point(coordinate(rng), coordinate(rng)), false);
        }
        doc.Modify(true);
        undo.Commit();
        if (recorded.empty())
            recorded.push_back("");  // the empty start, checked below
        recorded.push_back(Dump(doc));
        ASSERT_TRUE(IsFigureXml(CurrentText(doc))) << "step " << step;
    }
    ASSERT_EQ(History(doc).GetCount(), static_cast<int>(recorded.size()));
    while (History(doc).CanUndo()) {
        ASSERT_TRUE(History(doc).Undo());
        const int at = History(doc).GetCurrentIndex();
        if (at > 0)
            EXPECT_EQ(Dump(doc), recorded[static_cast<std::size_t>(at)]) << "seed " << seed << " at " << at;
    }
    EXPECT_TRUE(doc.GetItemSet()->priority.Items().empty());
    while (History(doc).CanRedo()) {
        ASSERT_TRUE(History(doc).Redo());
        const int at = History(doc).GetCurrentIndex();
        EXPECT_EQ(Dump(doc), recorded[static_cast<std::size_t>(at)]) << "seed " << seed << " at " << at;
    }
}

// Points and label places at arbitrary doubles: undo and redo give back the
// very bits (a text rounded to ten decimals moved them, and a re-read figure
// then printed another last digit).
TEST(FigureSnapshots, UndoGivesBackTheVeryDoubles)
{
    const unsigned seed = 7302;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-80, 80);
    vxDoc doc;
    const auto bits = [&] {
        std::ostringstream out;
        out << std::hexfloat;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (!o->IsRemoved() && o->GetTypeId() == GType::Point)
                out << o->as_point().x.value << " " << o->as_point().y.value << "\n";
        });
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            if (auto* attached = dynamic_cast<vxAttachedItem*>(item.get())) {
                s_point p;
                attached->GetAttachmentPointInMode(p, attached->GetPlacementMode(), false);
                out << "label " << p.x.value << " " << p.y.value << "\n";
            }
        return out.str();
    };
    std::vector<std::string> recorded;
    for (int step = 0; step < 8; ++step) {
        vxDocUndo undo(&doc, "Edit");
        const vxItemShared point =
            doc.AddPointItem(doc.GetFigureEngine()->AddPoint(coordinate(rng), coordinate(rng))).lock();
        auto* label = dynamic_cast<vxAttachedItem*>(doc.FindLabelForPoint(point).lock().get());
        ASSERT_NE(label, nullptr);
        label->SetPlacementMode(1, true);
        label->SetAttachmentPoint(s_point(coordinate(rng), coordinate(rng)), false);
        doc.Modify(true);
        undo.Commit();
        recorded.push_back(bits());
    }
    for (int at = static_cast<int>(recorded.size()) - 2; at >= 0; --at) {
        ASSERT_TRUE(History(doc).Undo());
        EXPECT_EQ(bits(), recorded[static_cast<std::size_t>(at)]) << "seed " << seed << " undone to " << at;
    }
    for (std::size_t at = 1; at < recorded.size(); ++at) {
        ASSERT_TRUE(History(doc).Redo());
        EXPECT_EQ(bits(), recorded[at]) << "seed " << seed << " redone to " << at;
    }
}

// Items of one category written in different passes (a text box among the
// labels, a circle among the lines) are read back pass by pass; the
// snapshot's record of the order they were made in gives undo the order of
// the document's walk back, which the text alone would not.
TEST(FigureSnapshots, UndoKeepsTheOrderInWhichItemsOfOneCategoryWereMade)
{
    vxDoc doc;
    {
        vxDocUndo undo(&doc, "Add Text");
        ASSERT_FALSE(doc.AddText(wxRect2DDouble(10, 20, 120, 40)).expired());
        doc.Modify(true);
        undo.Commit();
    }
    for (int step = 0; step < 2; ++step) {
        vxDocUndo undo(&doc, "Add Circle");
        FigureEngine* engine = doc.GetFigureEngine();
        const SCGObject c = doc.AddPointItem(engine->AddPoint(step, 0)).lock()->GetEngineObject();
        const SCGObject p = doc.AddPointItem(engine->AddPoint(step, 2)).lock()->GetEngineObject();
        doc.AddItem(std::make_shared<vxCircle>(engine->AddCircle(c, p)));
        doc.Modify(true);
        undo.Commit();
    }
    const std::string last = Dump(doc);
    const std::u16string text = CurrentText(doc);
    ASSERT_TRUE(IsFigureXml(text));

    // Read without the record, the circles come before the text box.
    std::u16string bare = text;
    const std::size_t from = bare.find(u"<creation_order>"), to = bare.find(u"</creation_order>");
    ASSERT_NE(from, std::u16string::npos);
    ASSERT_NE(to, std::u16string::npos);
    bare.erase(from, to + 17 - from);
    vxDoc plain;
    ASSERT_TRUE(vxDocIO::ReadText(plain, bare));
    const std::string unordered = Dump(plain);
    EXPECT_NE(unordered, last);
    // A record this program did not write is passed over, never trusted.
    for (const std::u16string& record :
         {std::u16string(u"<creation_order>0 0 0</creation_order>"), std::u16string(u"<creation_order>x</creation_order>"),
          std::u16string(u"<creation_order>99999999999999999999999</creation_order>"),
          std::u16string(u"<creation_order>0 2000000000000</creation_order>")}) {
        std::u16string damaged = bare;
        damaged.insert(from, record);
        vxDoc read;
        ASSERT_TRUE(vxDocIO::ReadText(read, damaged));
        EXPECT_EQ(Dump(read), unordered) << ToWxString(record).utf8_string();
    }

    ASSERT_TRUE(History(doc).Undo());
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(Dump(doc), last);
    // An item made after a restore still comes after every restored one.
    {
        vxDocUndo undo(&doc, "Add Text");
        ASSERT_FALSE(doc.AddText(wxRect2DDouble(0, 0, 10, 10)).expired());
        doc.Modify(true);
        undo.Commit();
    }
    vxItemShared newest;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (!newest || item->GetCreationIndex() > newest->GetCreationIndex())
            newest = item;
    const auto* added = dynamic_cast<const vxText*>(newest.get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetStoredRect(), wxRect2DDouble(0, 0, 10, 10));
}

// A figure text that cannot be read whole (a reference to nothing is
// skipped, but a text that is not well-formed is refused) changes nothing.
TEST(FigureSnapshots, ADamagedTextLeavesTheDocumentAsItWas)
{
    vxDoc doc;
    {
        vxDocUndo undo(&doc, "Add Point");
        doc.AddPointItem(doc.GetFigureEngine()->AddPoint(1, 2));
        doc.Modify(true);
        undo.Commit();
    }
    doc.documentHeader = u"kept";
    const std::string before = Dump(doc);
    std::u16string text = CurrentText(doc);
    ASSERT_TRUE(IsFigureXml(text));
    text.resize(text.size() - 8);  // the root's end tag cut off
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_FALSE(doc.RestoreSnapshot(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(Dump(doc), before);
    EXPECT_EQ(doc.documentHeader, u"kept");
}

// The document's own save writes the figure file (zlib, then the byte-order
// mark and the figure text with its settings), and its open reads it back
// into the same figure, engine places included.
TEST(FigureSnapshots, TheDocumentSavesAndOpensTheFigureFile)
{
    vxDoc source;
    FigureEngine* engine = source.GetFigureEngine();
    const vxItemShared a = source.AddPointItem(engine->AddPoint(0, 0)).lock();
    const vxItemShared b = source.AddPointItem(engine->AddPoint(2, 1)).lock();
    source.AddLineSegmentItem(engine->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b});
    const vxItemShared c = source.AddPointItem(engine->AddPoint(-1, 3)).lock();
    source.AddItem(std::make_shared<vxCircle>(engine->AddCircle(c->GetEngineObject(), b->GetEngineObject())));
    const wxString path = wxString(testing::TempDir()) + "document.qv";
    ASSERT_TRUE(source.OnSaveDocument(path));

    std::u16string text;
    wxString error;
    ASSERT_TRUE(vxDoc::ReadFigureFile(path, true, text, error)) << error;
    EXPECT_EQ(text.rfind(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<vx ", 0), 0u);
    EXPECT_NE(text.find(u"<page_settings "), std::u16string::npos);

    vxDoc target;
    ASSERT_TRUE(target.OnOpenDocument(path)) << target.GetLastOpenError();
    EXPECT_EQ(Dump(target), Dump(source));
}
