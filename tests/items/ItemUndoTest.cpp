// Removing items through the document and undoing it: a point goes with its
// label and the segments on it in one step, and one undo brings back the
// items, their parents, the label's offset and every style set on an item.
// A style given to one item touches no other item and no default.
#include <gtest/gtest.h>

#include "UndoHarness.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDocItemRemover.h"

namespace {

using ops::History;

std::shared_ptr<vxLabel> LabelOf(vxDoc& doc, const vxItemShared& point)
{
    // Null when the point has no label or the label is of another class; the cast passes a null
    // pointer through.
    return std::dynamic_pointer_cast<vxLabel>(doc.FindLabelForPoint(point).lock());
}

vxItemShared ItemNamed(vxDoc& doc, const std::u16string& name)
{
    // Searches by engine name, so that an item can be found after an undo without relying on a
    // pointer taken before it. Items without an engine object are skipped, and null means no
    // match.
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (item->GetEngineObject().Get() && item->GetEngineObject()->GetName() == name)
            return item;
    return nullptr;
}

TEST(ItemUndo, ARemovedPointComesBackWithItsLabelSegmentsAndStyles)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPointWithLabel(doc, 0, 0), b = ops::AddPointWithLabel(doc, 4, 0),
                       c = ops::AddPointWithLabel(doc, 0, 3);
    // Each corner of the triangle carries two segments, so removing a must take ab and ac and
    // leave bc.
    const vxItemShared ab = ops::AddSegment(doc, a, b), ac = ops::AddSegment(doc, a, c),
                       bc = ops::AddSegment(doc, b, c);
    vxDisplayProperties red = a->GetDisplayProperties();
    red.SetPointColour(*wxRED);
    red.SetPointSize(5);
    ASSERT_TRUE(ops::SetStyle(doc, a, red));
    vxDisplayProperties dashed = ab->GetDisplayProperties();
    dashed.SetLineStyle(vxDisplayProperties::kStyleShortDash);
    ASSERT_TRUE(ops::SetStyle(doc, ab, dashed));
    // The point a is at the origin, so this place is also the label's offset, and the same numbers
    // are expected after the undo.
    ASSERT_TRUE(ops::MoveLabel(doc, a, s_point(0.5, -0.25)));
    const std::u16string name = a->GetEngineObject()->GetName();
    // Taken after the styles and the label's move, so the comparison after the undo covers them as
    // well.
    const std::string before = CanonicalDump(doc);
    const std::size_t items = doc.GetItemSet()->priority.Size();
    const int entries = History(doc).GetCount();

    {
        // The remover has to be alive while the engine removes the object; the inner block ends
        // its life before anything is counted.
        auto remover = doc.GetItemRemover();
        ASSERT_TRUE(doc.GetFigureEngine()->RemoveObject(a->GetEngineObject(), &doc, true));
    }
    // The point, its label and the two segments on it went, in one step.
    EXPECT_EQ(doc.GetItemSet()->priority.Size(), items - 4);
    // The test's own pointers keep the removed items alive, so the document has to be asked
    // whether it still has them.
    EXPECT_EQ(doc.GetItemShared(ab.get()), nullptr);
    EXPECT_EQ(doc.GetItemShared(ac.get()), nullptr);
    EXPECT_EQ(doc.GetItemShared(bc.get()), bc);
    EXPECT_TRUE(LabelOf(doc, b));
    // One entry for four items, which is why the single Undo below is enough to restore them all.
    ASSERT_EQ(History(doc).GetCount(), entries + 1);

    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), before);
    // Looked up anew, since a still points to the item from before the removal and the undo may
    // have put another object in its place.
    const vxItemShared point = ItemNamed(doc, name);
    ASSERT_TRUE(point);
    // The argument 0 is the display kind of a point, as the 1 passed for the line style below is
    // that of a segment.
    EXPECT_EQ(point->GetDisplayProperties().GetPointColour(0), *wxRED);
    EXPECT_EQ(point->GetDisplayProperties().GetPointSize(0), 5);
    const auto label = LabelOf(doc, point);
    ASSERT_TRUE(label);
    // The label must hang on the point the document has now, not on an earlier item of the same
    // name.
    EXPECT_EQ(label->GetParent(0).lock(), point);
    s_point at;
    label->GetAttachmentPoint(at, false);
    EXPECT_NEAR(at.x.value, 0.5, 1e-12);
    EXPECT_NEAR(at.y.value, -0.25, 1e-12);
    // Counted over the whole document, as the pointer ab may be out of date. Exactly 1 also shows
    // that the dashes did not spread to the other two segments.
    int dashedSegments = 0;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (dynamic_cast<vxLineSegment*>(item.get()) &&
            item->GetDisplayProperties().GetLineStyle(1) == vxDisplayProperties::kStyleShortDash)
            ++dashedSegments;
    EXPECT_EQ(dashedSegments, 1);
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(doc.GetItemSet()->priority.Size(), items - 4);
}

TEST(ItemUndo, AStyleOfOneItemChangesNoOtherAndNoDefault)
{
    // The defaults of a kind are shared beyond one document, so they are reset before the test and
    // freed after it; otherwise changes could leak between tests.
    ResetKindDefaults();
    vxDoc doc;
    const vxItemShared a = ops::AddPointWithLabel(doc, 0, 0), b = ops::AddPointWithLabel(doc, 1, 0);
    // A copy taken before the change, so a default altered by mistake cannot alter the expected
    // value with it.
    const wxColour defaultColour = vxDisplayProperties::KindDefault(0)->GetPointColour(0);
    const std::string before = CanonicalDump(doc);
    vxDisplayProperties blue = a->GetDisplayProperties();
    blue.SetPointColour(*wxBLUE);
    ASSERT_TRUE(ops::SetStyle(doc, a, blue));
    EXPECT_EQ(a->GetDisplayProperties().GetPointColour(0), *wxBLUE);
    EXPECT_EQ(b->GetDisplayProperties().GetPointColour(0), defaultColour);
    // Equal colours alone would not prove it: b could hold its own copy of the default colour. The
    // bit shows that b has none set.
    EXPECT_FALSE(b->GetDisplayProperties().HasAnyOf(vxPropertyBit(vxDisplayProperties::kPointColourBit)));
    EXPECT_EQ(vxDisplayProperties::KindDefault(0)->GetPointColour(0), defaultColour);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), before);
    // The undo has to take the colour off the item again, not set it to the default colour, which
    // would look the same.
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        EXPECT_FALSE(item->GetDisplayProperties().HasAnyOf(vxPropertyBit(vxDisplayProperties::kPointColourBit)));
    FreeKindDefaults();
}

TEST(ItemUndo, EveryItemKindAndItsSettingsSurviveASnapshot)
{
    vxDoc doc;
    FigureEngine& f = *doc.GetFigureEngine();
    const vxItemShared a = ops::AddPointWithLabel(doc, -2, 0), b = ops::AddPointWithLabel(doc, 2, 0),
                       c = ops::AddPointWithLabel(doc, 0, 1);
    {
        // One undo entry spans all the additions and the label's settings; it is committed once
        // they are complete.
        vxDocUndo undo(&doc, "Add Items");
        doc.AddItem(std::make_shared<vxVector>(f.AddVector(a->GetEngineObject(), b->GetEngineObject())));
        doc.AddItem(std::make_shared<vxCircle>(f.AddCircle(a->GetEngineObject(), c->GetEngineObject())));
        doc.AddItem(std::make_shared<vxConic>(
            f.AddCentralConic(a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject(), 0)));
        doc.AddItem(std::make_shared<vxConic>(f.AddParabola(a->GetEngineObject(), c->GetEngineObject())));
        auto line = std::make_shared<vxLineInfinite>(
            f.AddLine(SymScalar::ConstructInt(1), SymScalar::ConstructInt(-1), SymScalar::ConstructInt(2)));
        // The point is on the line x - y + 2 = 0, as -1 - 1 + 2 = 0. It is read back through
        // GetAnchorPosition below.
        line->SetReferencePoint(s_point(-1.0, 1.0));
        doc.AddItem(line);
        doc.AddItem(std::make_shared<vxLineAxis>(
            f.AddLine(SymScalar::ConstructInt(0), SymScalar::ConstructInt(1), SymScalar::ConstructInt(0)), 0));
        vxDisplayProperties style;
        style.SetTextFont(wxFont(13, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "Serif"));
        style.SetFillColour(wxColour(10, 20, 30, 40));
        style.SetTransparency(30);
        LabelOf(doc, c)->SetDisplayProperties(style);
        LabelOf(doc, c)->SetPlacementMode(0, false);
        LabelOf(doc, c)->SetSelected(true);
        doc.Modify(true);
        undo.Commit();
    }
    // Adds to the dump what the items themselves answer, in priority order, so a changed order
    // shows as well as a lost setting. It reads the document afresh on each call and holds no item
    // pointers.
    auto describe = [&]() {
        std::string out = CanonicalDump(doc);
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
            // A fixed start value keeps the text the same from call to call for an item that has
            // no anchor and leaves p alone.
            s_point p(9.0, 9.0);
            const bool has = item->GetAnchorPosition(p);
            const wxFont font = item->GetDisplayProperties().GetTextFont(item->GetDisplayKind());
            out += item->GetTypeName().ToStdString() + " " + std::to_string(item->GetDisplayKind()) + " " +
                   std::to_string(has) + " " + std::to_string(p.x.value) + " " + std::to_string(p.y.value) + " " +
                   std::to_string(font.GetPointSize()) + font.GetFaceName().ToStdString() +
                   std::to_string(font.GetWeight()) + std::to_string(item->IsSelected()) +
                   std::to_string(item->GetDisplayProperties().GetTransparency(item->GetDisplayKind())) + "\n";
            if (auto* axis = dynamic_cast<vxLineAxis*>(item.get()))
                out += "axis " + std::to_string(axis->GetAxis()) + "\n";
            if (auto* label = dynamic_cast<vxLabel*>(item.get()))
                out += "label mode " + std::to_string(label->GetPlacementMode()) + "\n";
        }
        return out;
    };
    const std::string all = describe();
    // A further edit is made and undone, not the additions themselves, so every item and setting
    // must still be there after the Undo.
    ASSERT_TRUE(ops::AddPoint(doc, 7, 7));
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(describe(), all);
}

} // namespace
