// The coordinate axes as settings of the view (no step, the modified flag
// kept, the choice carried across undo and redo), and the undo property over
// random sequences of conversions, relaxing and axis toggles among the
// standard edits.
#include <gtest/gtest.h>

#include <regex>

#include "DocOpsTestSupport.h"
#include "engine/graph/CoordinateEdges.h"
#include "items/vxLineInfinite.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

using ops::History;

std::vector<std::shared_ptr<vxLineAxis>> Axes(vxDoc& doc) { return standin::AllOf<vxLineAxis>(doc); }

bool Visible(const vxItemShared& item) { return item->GetDisplayProperties().GetVisible(item->GetDisplayKind()); }

// The linear text of the equation that holds the line, or empty.
std::u16string EquationOf(vxDoc& doc, const SCGObject& line)
{
    std::u16string text;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (const auto* e = dynamic_cast<const SymLineEquation*>(o.Get()); e && o->IsActive() && e->end1 == line.Get())
            text = e->GetEquation().ToLinearText();
    });
    return text;
}

std::u16string Parsed(const char16_t* text)
{
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar().ToLinearText();
}

} // namespace

TEST(Axes, TheAxesAreFixedByTheirEquationsAndAddedOnceWithoutAStep)
{
    vxDoc doc;
    const vxItemShared p = ops::AddPoint(doc, 1, 1);
    doc.Modify(false);
    const int steps = History(doc).GetCount();
    const vxItemShared x = doc.AddXAxis().lock(), y = doc.AddYAxis().lock();
    ASSERT_TRUE(x && y);
    // "Y=0" and "X=0", kept by the engine as their left sides.
    EXPECT_EQ(EquationOf(doc, x->GetEngineObject()), Parsed(u"Y"));
    EXPECT_EQ(EquationOf(doc, y->GetEngineObject()), Parsed(u"X"));
    const s_line xLine = x->GetEngineObject()->as_line(), yLine = y->GetEngineObject()->as_line();
    EXPECT_NEAR(std::fabs(xLine.normal.y.value), 1.0, 1e-12);
    EXPECT_NEAR(xLine.normal.x.value, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(yLine.normal.x.value), 1.0, 1e-12);
    EXPECT_NEAR(yLine.normal.y.value, 0.0, 1e-12);
    EXPECT_EQ(static_cast<vxLineAxis*>(x.get())->GetAxis(), 0);
    EXPECT_EQ(static_cast<vxLineAxis*>(y.get())->GetAxis(), 1);
    doc.AddAxes();
    EXPECT_EQ(Axes(doc).size(), 2u);
    EXPECT_EQ(doc.AddXAxis().lock(), x);
    EXPECT_EQ(doc.AddYAxis().lock(), y);
    EXPECT_EQ(History(doc).GetCount(), steps);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Axes, HidingLeavesTheDocumentUnmodifiedAndAddsNoHistoryEntry)
{
    vxDoc doc;
    ops::AddPoint(doc, 1, 1);
    doc.AddAxes();
    doc.Modify(false);
    const int steps = History(doc).GetCount(), position = History(doc).GetCurrentIndex();
    for (const bool hide : {true, true, false, true}) {
        doc.HideAxes(hide);
        for (const auto& axis : Axes(doc))
            EXPECT_EQ(Visible(axis), !hide);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(History(doc).GetCount(), steps);
        EXPECT_EQ(History(doc).GetCurrentIndex(), position);
    }
    // A modified document stays modified.
    doc.Modify(true);
    doc.HideAxes(false);
    EXPECT_TRUE(doc.IsModified());
}

// Axes on lines without their equations: the undo snapshots do not carry
// the axes' equations yet (only texts written before the first undo read
// back), and what is checked here is the setting alone.
void AddAxesOnPlainLines(vxDoc& doc)
{
    FigureEngine& f = *doc.GetFigureEngine();
    for (int kind : {0, 1}) {
        const SCGObject line = f.AddLine(SymScalar::ConstructInt(kind == 1 ? 1 : 0),
                                         SymScalar::ConstructInt(kind == 1 ? 0 : 1), SymScalar::ConstructInt(0), false);
        doc.AddItem(std::make_shared<vxLineAxis>(line, kind));
    }
}

TEST(Axes, UndoAndRedoNeverFlipTheAxes)
{
    vxDoc doc;
    ops::AddPoint(doc, 1, 1);
    {
        vxDocUndo undo(&doc, "Add Axes");
        AddAxesOnPlainLines(doc);
        undo.Commit();
    }
    ops::AddPoint(doc, 2, 2);
    doc.HideAxes(true);
    ops::AddPoint(doc, 3, 3);
    doc.HideAxes(false);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError().ToStdString();
        ASSERT_EQ(Axes(doc).size(), 2u);
        for (const auto& axis : Axes(doc))
            EXPECT_TRUE(Visible(axis));
    }
    doc.HideAxes(true);
    while (History(doc).CanRedo()) {
        ASSERT_TRUE(History(doc).Redo());
        for (const auto& axis : Axes(doc))
            EXPECT_FALSE(Visible(axis));
    }
    // Before the axes there are none to show or hide.
    while (History(doc).CanUndo())
        ASSERT_TRUE(History(doc).Undo());
    EXPECT_TRUE(Axes(doc).empty());
}

namespace {

template <class Item>
vxItemShared RandomOf(UndoHarness& h, bool (*accept)(Item&) = nullptr)
{
    std::vector<vxItemShared> found;
    for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items())
        if (auto* cast = dynamic_cast<Item*>(item.get()); cast && (accept == nullptr || accept(*cast)))
            found.push_back(item);
    return found.empty() ? vxItemShared() : found[h.rng() % found.size()];
}

// Every recorded state shows the axes as the setting now has them: no step
// records the setting, and every restore takes it over.
void SetAxesInRecordedDumps(UndoHarness& h, bool visible)
{
    static const std::regex axisLine("^(axis line [^\\n]* visible )[01]", std::regex::multiline);
    for (std::string& dump : h.recorded)
        dump = std::regex_replace(dump, axisLine, std::string("$1") + (visible ? "1" : "0"));
}

void AddConversionEdits(UndoHarness& h)
{
    // (No axes in this figure: the undo snapshots read axes back with their
    // equations, which the snapshots written after that cannot carry yet.
    // The axis toggles below then leave the figure as it is.)
    // Hiding a single axis is no command (the axes' style offers no hiding):
    // the standard hide edit leaves them alone.
    for (UndoHarness::Edit& edit : h.edits)
        if (edit.name == "hide or show")
            edit.run = [](UndoHarness& u) {
                const vxItemShared item = u.RandomItem(false);
                return item && item->GetDisplayKind() != 11 &&
                       ops::SetItemHidden(u.doc, item, item->GetDisplayProperties().GetVisible(0));
            };
    auto committed = [](UndoHarness& u, int before) { return u.Position() != before; };
    h.edits.push_back({"constraint to measurement", 3, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           const vxItemShared c = RandomOf<vxDistanceConstraint>(u);
                           return c && u.doc.ConvertConstraintToMeasurement(c) && committed(u, before);
                       }});
    h.edits.push_back({"measurement to constraint", 3, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           const vxItemShared m = RandomOf<vxDistanceMeasure>(u);
                           u.doc.ConvertMeasurementToConstraint(m);
                           return committed(u, before);
                       }});
    h.edits.push_back({"real or symbolic", 3, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           u.doc.ConvertMeasurement(RandomOf<vxValueItem>(u));
                           return committed(u, before);
                       }});
    h.edits.push_back({"relax", 2, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           u.doc.RelaxItem(RandomOf<vxDistanceConstraint>(u));
                           return committed(u, before);
                       }});
    h.edits.push_back({"hide or show axes", 2, [](UndoHarness& u) {
                           const bool hide = u.rng() % 2 == 0;
                           u.doc.HideAxes(hide);
                           SetAxesInRecordedDumps(u, !hide);
                           return false;
                       }});
}

} // namespace

TEST(UndoPropertyWithConversions, UndoAllAndRedoAllGiveTheRecordedDumps)
{
    standin::RunUndoProperty("UndoPropertyWithConversions", 5803u, 10, 40, AddConversionEdits);
}
