// Random editing sessions of 5 to 40 steps on figures of every size (1e-3,
// 1 and 1e3): adding items of many kinds, deleting, setting values,
// renaming, dragging, hiding and showing, pasting, with a save and an open
// in the middle. At every history position undo and redo bring back the
// figure recorded there; no item ever refers to a missing item or engine
// object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include <wx/dataobj.h>

#include "DocOpsTestSupport.h"
#include "fileformat/vxDocIO.h"
#include "items/ItemReferences.h"
#include "engine/graph/Vertices.h"
#include "items/vxPolygon.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

using ops::History;

// Runs the edit and tells whether it moved the history position. The edits below return this
// result, so an operation that recorded no step reports false, just as one that found no fitting
// item does.
template <class Run>
bool Stepped(UndoHarness& h, Run run)
{
    const int before = h.Position();
    run();
    return h.Position() != before;
}

// Draws one item of the given class, or gives an empty pointer when the figure has none. Emptiness
// is tested first because the modulo would otherwise divide by zero, and callers must test the
// result before using it.
template <class Item>
vxItemShared RandomOf(UndoHarness& h)
{
    const auto all = standin::AllOf<Item>(h.doc);
    return all.empty() ? vxItemShared() : vxItemShared(all[h.rng() % all.size()]);
}

// Like RandomOf, but draws from the whole priority list, whatever the kind of item. The pointer is
// empty for an empty figure.
vxItemShared AnyItem(UndoHarness& h)
{
    const std::vector<vxItemShared> all = h.doc.GetItemSet()->priority.Items();
    return all.empty() ? vxItemShared() : all[h.rng() % all.size()];
}

vxValue Number(double x) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0); }

vxValue Vector(double x, double y)
{
    return vxValue::ConstructExpression(
        SymExpression(SymPoint(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)))), 0);
}

// Appends the session's edits to those the harness already holds. Each function takes the harness
// as its parameter and captures nothing, so it refers to no particular session. It returns true
// only when the history position moved.
void AddSessionEdits(UndoHarness& h)
{
    h.edits.push_back({"delete", 4, [](UndoHarness& u) {
                           vxItemWeakList chosen;
                           // One or two draws: a random 7 gives 1 + 1 = 2. The draws are
                           // independent, so the same item can be chosen twice.
                           for (int i = 1 + static_cast<int>(u.rng() % 2); i > 0; --i)
                               if (const vxItemShared item = AnyItem(u))
                                   chosen.push_back(item);
                           if (chosen.empty())
                               return false;
                           return Stepped(u, [&] {
                               u.doc.SetItemsSelected(chosen, true, true);
                               u.doc.SelectionChanged();
                               // DeleteSelection takes no list and works on the selection made
                               // above, so the weak references are no longer needed and are
                               // dropped before their items go.
                               chosen.clear();
                               u.doc.DeleteSelection();
                           });
                       }});
    h.edits.push_back({"rename", 2, [](UndoHarness& u) {
                           // The kinds whose names the figure text keeps (a constraint's
                           // name is written nowhere).
                           vxItemShared item;
                           // A figure without lines or circles leaves the item empty, and the test
                           // below then gives up the edit without touching the document.
                           switch (u.rng() % 3) {
                           case 0: item = u.RandomItem(true); break;
                           case 1: item = RandomOf<vxLine>(u); break;
                           default: item = RandomOf<vxCircle>(u);
                           }
                           if (!item || item->GetEngineObject().Get() == nullptr)
                               return false;
                           // Only the fifty names N0 to N49 exist, so a longer session can draw a
                           // name that is already in use: 7 and 57 both give N7. Widening
                           // character by character is enough because the names are ASCII.
                           const std::string name = "N" + std::to_string(u.rng() % 50);
                           return Stepped(u, [&] {
                               u.doc.RenameObject(item->GetEngineObject(), std::u16string(name.begin(), name.end()),
                                                  false);
                           });
                       }});
    h.edits.push_back({"drag", 3, [](UndoHarness& u) {
                           const vxItemShared p = u.RandomItem(true);
                           if (!p)
                               return false;
                           return Stepped(u, [&] {
                               standin::SelectOnly(u.doc, {p});
                               // The drag starts at the point's present position, read just before
                               // the move, and ends at an offset from it, so it follows wherever
                               // earlier edits have put the point.
                               const s_point from = p->GetEngineObject()->as_point();
                               const s_point to(from.x.value + u.Scaled(-1, 1), from.y.value + u.Scaled(-1, 1));
                               u.doc.DragSelection(from, to, from, to);
                               u.doc.ClearSelection();
                           });
                       }});
    h.edits.push_back({"paste", 2, [](UndoHarness& u) {
                           // A copy of one or two items, or of everything when nothing is
                           // chosen (in a small figure only: each such paste doubles it).
                           vxItemWeakList chosen;
                           // Draws 0, 1 or 2 items. An empty choice also results when the figure
                           // itself is empty.
                           for (int i = static_cast<int>(u.rng() % 3); i > 0; --i)
                               if (const vxItemShared item = AnyItem(u))
                                   chosen.push_back(item);
                           // The size is tested before the paste, so a figure of 30 items may
                           // still grow to about 60 by a paste of everything. From 31 items on,
                           // only chosen items are copied.
                           if (chosen.empty() && u.doc.GetItemSet()->priority.Size() > 30)
                               return false;
                           // Selecting and copying stay outside Stepped, so the position is
                           // compared around the paste alone.
                           u.doc.SetItemsSelected(chosen, true, true);
                           u.doc.SelectionChanged();
                           wxCustomDataObject data(wxDataFormat("XML"));
                           const bool copied = vxDocIO::CopyToClipboard(u.doc, data);
                           // Cleared before the result of the copy is tested, so the edit leaves
                           // no selection behind on either path.
                           u.doc.ClearSelection();
                           if (!copied)
                               return false;
                           // One step, as the paste command makes it.
                           return Stepped(u, [&] {
                               // The undo object must exist before the paste changes the document.
                               // Commit is reached only when the paste succeeds, after the
                               // document is marked as modified.
                               vxDocUndo undo(&u.doc, "Paste");
                               wxString message;
                               if (vxDocIO::PasteFromClipboard(u.doc, data, message, true)) {
                                   u.doc.Modify(true);
                                   undo.Commit();
                               }
                           });
                       }});
    h.edits.push_back({"add mechanics", 3, [](UndoHarness& u) {
                           // In small figures only: the mechanics model of a large one can
                           // run away (see the report of this check).
                           const vxItemShared p = u.RandomItem(true), q = u.RandomItem(true);
                           // Only p is required here, since the mass and the force need a single
                           // point. The spring tests q itself.
                           if (!p || u.doc.GetItemSet()->priority.Size() > 30)
                               return false;
                           // The value stays positive, as a mass and a spring constant need, and
                           // does not depend on the figure's scale, whereas the spring's length
                           // does. For the force, 2 gives the vector (2, -2).
                           const double x = u.Uniform(0.5, 4);
                           return Stepped(u, [&] {
                               switch (u.rng() % 3) {
                               case 0: u.doc.AddMass(p, Number(x)); break;
                               case 1: u.doc.AddAppliedForce(p, Vector(x, -x)); break;
                               default: {
                                   vxSpringDamperActuatorParameters record;
                                   record.springPresent = true;
                                   record.springConstant = SymScalar::ConstructReal(SCReal(x));
                                   record.springLength = SymScalar::ConstructReal(SCReal(u.Scaled(1, 3)));
                                   // A spring needs two different points. Without them nothing is
                                   // added, the position stays put and Stepped returns false.
                                   if (q && q != p)
                                       u.doc.AddSpringDamperActuator(p, q, record);
                               }
                               }
                           });
                       }});
    h.edits.push_back({"add measurement", 3, [](UndoHarness& u) {
                           // The measure calls get the address of these settings. The local
                           // outlives them because Stepped runs the lambda before it returns.
                           const vxResultSettings settings = vxResultSettings::ConstructDefault();
                           const int mode = static_cast<int>(u.rng() % 2);
                           return Stepped(u, [&] {
                               // A kind the figure lacks adds nothing, so the edit returns false
                               // and needs no test of its own beforehand.
                               switch (u.rng() % 4) {
                               case 0:
                                   if (const vxItemShared s = RandomOf<vxLine>(u))
                                       u.doc.AddDirectionMeasure(s, 0, mode, nullptr, &settings, true);
                                   break;
                               case 1:
                                   if (const vxItemShared c = RandomOf<vxCircle>(u))
                                       u.doc.AddAreaMeasure(c, mode, nullptr, &settings, true);
                                   break;
                               case 2:
                                   if (const vxItemShared n = RandomOf<vxNgon>(u))
                                       u.doc.AddPerimeterMeasure(n, mode, nullptr, &settings, true);
                                   break;
                               default:
                                   if (const vxItemShared p = u.RandomItem(true))
                                       u.doc.AddCoordinateMeasure(p, mode, nullptr, &settings, true);
                               }
                           });
                       }});
    h.edits.push_back({"add shape", 2, [](UndoHarness& u) {
                           const vxItemShared p = u.RandomItem(true), q = u.RandomItem(true);
                           // Two distinct points are asked for in every case, although the
                           // parallel line uses only p: a polygon or vector from a point to itself
                           // would have no extent.
                           if (!p || !q || p == q)
                               return false;
                           return Stepped(u, [&] {
                               switch (u.rng() % 3) {
                               case 0:
                                   // The integer passed is 3 to 6: a random 7 gives 3 + 3 = 6.
                                   u.doc.AddNgon(p, q, SymScalar::ConstructInt(static_cast<int>(3 + u.rng() % 4)), {});
                                   break;
                               case 1:
                                   if (const vxItemShared line = RandomOf<vxLine>(u))
                                       u.doc.AddParallelLine(line, p);
                                   break;
                               default: u.doc.AddVector(p, q);
                               }
                           });
                       }});
    h.edits.push_back({"add annotation", 2, [](UndoHarness& u) {
                           static const char16_t* texts[] = {u"a+b/2", u"x^2-sqrt(y)", u"(p+q)*r"};
                           const char16_t* text = texts[u.rng() % 3];
                           const s_point at(u.Scaled(-10, 10), u.Scaled(-10, 10));
                           return Stepped(u, [&] {
                               // The same text goes in by two routes: parsed into an expression
                               // and laid out from it, or handed over as plain text without
                               // parsing.
                               if (u.rng() % 2) {
                                   AlgebraParser parser;
                                   LayoutOptions options;
                                   u.doc.AddAnnotationExpression(
                                       at, parser.Parse(text, false).AsSymScalar().CreateLayout(options));
                               } else {
                                   u.doc.AddAnnotationExpression(at, MUIStringHandleFromText(text));
                               }
                           });
                       }});
}

// The two dumps alike but for numbers within the tolerance: a figure read
// back is solved again from the written places.
void ExpectNearlySameDump(const std::string& actual, const std::string& expected, const std::string& where)
{
    // Digits are required on both sides of the decimal point, so -1.50e-3 is one number while a
    // plain 12 stays in the text and has to match exactly.
    static const std::regex number(R"(-?[0-9]+\.[0-9]+(e[-+]?[0-9]+)?)");
    // Appends the numbers in reading order and returns the text with each replaced by a mark: "p
    // 1.5 n 3" gives 1.5 and "p # n 3".
    auto split = [](const std::string& text, std::vector<double>& numbers) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
            numbers.push_back(std::stod(it->str()));
        return std::regex_replace(text, number, "#");
    };
    std::vector<double> a, e;
    EXPECT_EQ(split(actual, a), split(expected, e)) << where;
    // Must be fatal, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(a.size(), e.size()) << where;
    // The tolerance is absolute up to magnitude 1 and relative above it: 1e-5 for an expected 0.2,
    // but 0.0025 for 250.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], e[i], 1e-5 * std::max(1.0, std::fabs(e[i]))) << where << " number " << i;
}

// Whether a segment's ends coincide: such a segment has no direction of its
// own, a figure read back makes one up afresh, and whatever is measured on
// it or made parallel to it turns with it.
bool HasDegenerateSegment(vxDoc& doc, double scale)
{
    bool found = false;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        // The cast gives null for objects of other kinds, which are skipped. Removed segments do
        // not count either.
        const auto* s = dynamic_cast<const gsegment*>(o.Get());
        if (s == nullptr || o->IsRemoved())
            return;
        const s_point a = s->start->as_point(), b = s->end->as_point();
        // The limit follows the figure's size: 0.1 at scale 1e3 and 1e-7 at scale 1e-3. Once
        // found, the flag stays set for the rest of the visit.
        found = found || std::hypot(a.x.value - b.x.value, a.y.value - b.y.value) < 1e-4 * scale;
    });
    return found;
}

// The dump with its numbers cut out.
std::string WithoutNumbers(const std::string& dump)
{
    // The pattern is the one used in ExpectNearlySameDump. Keep the two in step, so that both
    // comparisons take the same text for a number.
    return std::regex_replace(dump, std::regex(R"(-?[0-9]+\.[0-9]+(e[-+]?[0-9]+)?)"), "#");
}

// Runs 3 scales times 6 trials, 18 sessions, each with a fresh harness. The opened file replaces
// the figure in the same document, and editing goes on from there.
TEST(SessionProperty, UndoRedoSaveAndOpenKeepEveryRecordedFigureAndNoOrphans)
{
    const unsigned seed = TestSeed(8117u);
    std::printf("SessionProperty seed %u\n", seed);
    std::mt19937 seeds(seed);
    for (const double scale : {1e-3, 1.0, 1e3}) {
        for (int trial = 0; trial < 6; ++trial) {
            // Each session has its own seed, shown in the trace with the scale, so a failing one
            // can be repeated without running those before it.
            const unsigned trialSeed = seeds();
            SCOPED_TRACE("scale " + std::to_string(scale) + " trial seed " + std::to_string(trialSeed));
            UndoHarness h(trialSeed);
            h.scale = scale;
            AddSessionEdits(h);
            h.afterEach = [](UndoHarness& u) { EXPECT_EQ(MissingReferences(u.doc), "") << u.log; };
            // A paste and an open make items in an order of their own.
            h.comparePriorityOrder = false;
            h.compareEngineOrder = false;
            const int steps = 5 + static_cast<int>(h.rng() % 36);
            // Lies between 0 and steps - 1: with 12 steps, 0 to 11. The save may thus meet the
            // starting figure, but at least one step always follows the opening.
            const int before = static_cast<int>(h.rng() % static_cast<unsigned>(steps));
            h.Run(before);
            // A fatal assertion leaves only the function it stands in, so the test has to ask for
            // it and return by itself.
            if (HasFatalFailure())
                return;

            // Saved and opened: the same figure, and the start of a new history.
            std::ostringstream file;
            h.doc.SaveObject(file);
            // The dump and the check for degenerate segments must be taken before the opening,
            // which replaces the figure they describe.
            const std::string dump = h.Dump();
            const bool turns = HasDegenerateSegment(h.doc, scale);
            ASSERT_TRUE(h.doc.OpenFigureBytes(file.str(), "session.fig")) << h.doc.GetLastOpenError() << h.log;
            h.log += "save and open; ";
            // With a degenerate segment, directions may come back different, so only the structure
            // is compared; otherwise the numbers must agree too.
            if (turns)
                EXPECT_EQ(WithoutNumbers(h.Dump()), WithoutNumbers(dump)) << h.log;
            else
                ExpectNearlySameDump(h.Dump(), dump, h.log);
            EXPECT_EQ(MissingReferences(h.doc), "") << h.log;
            // Has to come after the comparison and before the next edits, so that the later undo
            // checks start from the opened figure.
            h.Restart();
            h.Continue(steps - before);
            if (HasFatalFailure())
                return;
            h.CheckUndoAllRedoAll();
            EXPECT_EQ(MissingReferences(h.doc), "") << h.log;
            // Unlike the two earlier tests, this one also counts non-fatal failures: a failing
            // session runs on to gather its messages, but no further session starts.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
