// Undo steps and snapshot undo: the history each kind of step leaves, nested,
// failed, abandoned and rolled-back steps, the update holds, what undo leaves
// alone, and damaged snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <wx/log.h>

#include "ExternalTools.h"
#include "UndoHarness.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

using ops::History;

// Walks the command list from its oldest entry, so index 0 is the first recorded. An index outside
// the list gives "(none)", which makes a failed comparison readable instead of reading past the
// end.
std::string Label(vxDoc& doc, int index)
{
    int i = 0;
    for (auto node = History(doc).GetCommands().GetFirst(); node; node = node->GetNext(), ++i)
        if (i == index)
            return static_cast<wxCommand*>(node->GetData())->GetName().ToStdString();
    return "(none)";
}

std::size_t ItemCount(vxDoc& doc) { return doc.GetItemSet()->priority.Size(); }

TEST(UndoSteps, TheFirstCommittedStepLeavesTwoEntries)
{
    // An undo goes back to the snapshot held by the entry before the current one. The first step
    // therefore has to leave two entries, the state before it and the state after it, both under
    // its label.
    vxDoc doc;
    const std::string empty = CanonicalDump(doc);
    ASSERT_TRUE(ops::AddPoint(doc, 1, 2));
    ASSERT_EQ(History(doc).GetCount(), 2);
    EXPECT_EQ(Label(doc, 0), "Add Point");
    EXPECT_EQ(Label(doc, 1), "Add Point");
    const std::string one = CanonicalDump(doc);
    EXPECT_TRUE(History(doc).CanUndo());
    EXPECT_FALSE(History(doc).CanRedo());

    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), empty);
    EXPECT_EQ(ItemCount(doc), 0u);
    // Entry 0 is now current. Two entries exist, yet nothing lies before this one, so undo is
    // refused while redo is open.
    EXPECT_FALSE(History(doc).CanUndo());
    EXPECT_TRUE(History(doc).CanRedo());
    EXPECT_FALSE(History(doc).Undo());

    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(CanonicalDump(doc), one);
    ASSERT_EQ(ItemCount(doc), 1u);
}

TEST(UndoSteps, NestedStepsLeaveOneEntryUnderTheOuterLabel)
{
    vxDoc doc;
    ASSERT_TRUE(ops::AddPoint(doc, 0, 0));
    const std::string before = CanonicalDump(doc);
    {
        // The three operations below each open and close a step of their own inside this one. The
        // depth is back at 1 after them and the history still has its 2 entries.
        vxDocUndo outer(&doc, "Add Triangle");
        const vxItemShared a = ops::AddPoint(doc, 4, 0), b = ops::AddPoint(doc, 0, 3);
        ops::AddSegment(doc, a, b);
        EXPECT_EQ(doc.GetUndoDepth(), 1);
        EXPECT_EQ(History(doc).GetCount(), 2);
        // Needed before the block ends: an outer step that is left uncommitted takes the inner
        // changes back with it.
        outer.Commit();
    }
    // Two entries from the first point plus one for the whole nest make 3. The items are 1 point
    // from before, 2 new points and 1 segment, and a single undo removes the last three together.
    ASSERT_EQ(History(doc).GetCount(), 3);
    EXPECT_EQ(Label(doc, 2), "Add Triangle");
    EXPECT_EQ(ItemCount(doc), 4u);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), before);
}

TEST(UndoSteps, StepsThatRecordNothing)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0);
    const std::string recorded = CanonicalDump(doc);

    // An argument check that fails after the step opened.
    EXPECT_FALSE(ops::AddSegment(doc, a, a));
    // The failing path must still close its step. A depth left at 1 would make later steps count
    // as nested, and they would add no entries of their own.
    EXPECT_EQ(doc.GetUndoDepth(), 0);
    EXPECT_EQ(History(doc).GetCount(), 2);

    // An outer step left uncommitted around a committed inner one records
    // nothing, and its change does not outlive it: left in place, the next
    // undo would throw it away together with the step before.
    {
        vxDocUndo outer(&doc, "Add Point Pair");
        ops::AddPoint(doc, 1, 1);
        EXPECT_EQ(ItemCount(doc), 2u);
    }
    EXPECT_EQ(History(doc).GetCount(), 2);
    EXPECT_EQ(CanonicalDump(doc), recorded);

    // An aborted drag: the point goes back, nothing is added, the redo
    // list stays.
    ASSERT_TRUE(ops::AddPoint(doc, 5, 5));
    // Leaves 3 entries with the second one current, so there is a redo entry that the aborted drag
    // could wrongly drop.
    ASSERT_TRUE(History(doc).Undo());
    const std::string beforeDrag = CanonicalDump(doc);
    // The undo made the items afresh.
    EXPECT_EQ(doc.GetItemShared(a.get()), nullptr);
    // The old handle no longer names an item of the document, so the point is fetched again from
    // the draw order.
    const vxItemShared dragged = doc.GetItemSet()->drawOrder.Items().front();
    {
        // This pointer is the only owner, so the step ends with the block. The checks on the
        // rollback have to come after it.
        auto drag = std::make_shared<vxDocUndo>(&doc, "Drag Selected Items");
        FigureEngine& f = *doc.GetFigureEngine();
        f.MarkObject(dragged->GetEngineObject());
        ASSERT_TRUE(f.DragSelection(SCReal(2.0), SCReal(1.0)));
        f.ClearMarks();
        // Shows that the drag really moved something; otherwise the equality after the rollback
        // would prove nothing.
        EXPECT_NE(CanonicalDump(doc), beforeDrag);
        drag->MarkForRollback();
    }
    EXPECT_EQ(CanonicalDump(doc), beforeDrag);
    EXPECT_EQ(History(doc).GetCount(), 3);
    EXPECT_TRUE(History(doc).CanRedo());
}

TEST(UndoSteps, ClearingTheHistoryRecordsABaseAgain)
{
    vxDoc doc;
    ops::AddPoint(doc, 0, 0);
    ops::AddPoint(doc, 1, 0);
    EXPECT_EQ(History(doc).GetCount(), 3);
    doc.ClearUndoHistory();
    EXPECT_EQ(History(doc).GetCount(), 0);
    const std::string two = CanonicalDump(doc);
    ops::AddPoint(doc, 2, 0);
    // With the history empty, the next step again records the state before it (two points) and the
    // state after it (three points). Without that base the undo below would have nothing to return
    // to.
    EXPECT_EQ(History(doc).GetCount(), 2);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), two);
}

TEST(UndoSteps, ANewStepAfterUndosDropsTheRedoEntries)
{
    vxDoc doc;
    for (double x : {0.0, 1.0, 2.0})
        ops::AddPoint(doc, x, 0);
    // One base entry and three steps make 4.
    ASSERT_EQ(History(doc).GetCount(), 4);
    ASSERT_TRUE(History(doc).Undo());
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_TRUE(History(doc).CanRedo());
    ops::AddPoint(doc, 9, 9);
    // The two undos leave the second entry current with two redo entries behind it. The new step
    // drops those two and adds its own: 4 - 2 + 1 = 3. The figure had one point at that position
    // and gains one, hence two items.
    EXPECT_EQ(History(doc).GetCount(), 3);
    EXPECT_FALSE(History(doc).CanRedo());
    EXPECT_EQ(ItemCount(doc), 2u);
}

TEST(UpdateHolds, NestedHoldsResolveOnceAndSuspensionRefusesUpdates)
{
    vxDoc doc;
    ops::AddPoint(doc, 0, 0);
    const int start = doc.GetNumericUpdateCount();
    {
        vxDocResolveConstraints outer(&doc);
        {
            vxDocResolveConstraints inner(&doc);
            ops::AddPoint(doc, 1, 1);
        }
        // Releasing the inner hold must not start the update, because the outer one is still in
        // force. The update that the added point asked for runs once, when the last hold goes.
        EXPECT_EQ(doc.GetNumericUpdateCount(), start);
    }
    EXPECT_EQ(doc.GetNumericUpdateCount(), start + 1);
    doc.ReleaseDeferredUpdate();  // one more than held
    EXPECT_EQ(doc.GetNumericUpdateCount(), start + 1);
    EXPECT_EQ(doc.GetDeferredUpdateCount(), 0);

    {
        vxDocSuspendUpdates suspended(&doc);
        // The result is false here and also after resuming, so it cannot tell a refused update
        // from one that ran. The update count does: it stays at start + 1 here and reaches start +
        // 2 below.
        EXPECT_FALSE(doc.UpdateResults(false));
        EXPECT_EQ(doc.GetNumericUpdateCount(), start + 1);
    }
    // Runs once resumed; no symbolic result changed (there is none).
    EXPECT_FALSE(doc.UpdateResults(false));
    EXPECT_EQ(doc.GetNumericUpdateCount(), start + 2);
    doc.ResumeUpdates();  // one more than suspended
    EXPECT_FALSE(doc.AreUpdatesSuspended());
    // Surplus release, resume and end calls must not push their counters below zero, or the next
    // matching pair would no longer balance.
    doc.EndUndoStep(false);  // at depth 0
    EXPECT_EQ(doc.GetUndoDepth(), 0);
}

TEST(SnapshotUndo, UndoLeavesTheSettingsAndMarksTheSelectionStale)
{
    vxDoc doc;
    ops::AddPoint(doc, 0, 0);
    ops::AddPoint(doc, 3, 0);
    // These settings change outside any undo step and after both points were recorded. If undo
    // restored them too, the older values would come back.
    doc.GetAppletSettings().width = 640;
    doc.GetHtmlSettings().title = "Triangles";
    doc.GetPageSetupData().SetMarginTopLeft(wxPoint(17, 23));
    // Set before the undo, so that the stale flags checked afterwards come from the undo itself.
    doc.SetSelectionStateForTesting(false);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(doc.GetAppletSettings().width, 640);
    EXPECT_EQ(doc.GetHtmlSettings().title, "Triangles");
    EXPECT_EQ(doc.GetPageSetupData().GetMarginTopLeft(), wxPoint(17, 23));
    EXPECT_TRUE(doc.IsSelectionStale());
    EXPECT_TRUE(doc.IsCommandStateStale());
}

TEST(SnapshotUndo, StylesDistancesAndVariablesComeBack)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4);
    ASSERT_TRUE(ops::AddSegment(doc, a, b));
    ASSERT_TRUE(ops::AddDistance(doc, a, b).Get());
    ASSERT_EQ(doc.GetVariables().entries.size(), 1u);
    // Copied out of the map, because the name is used again after undo and redo have restored the
    // variables.
    const std::u16string name = doc.GetVariables().entries.begin()->first;
    const std::string five = CanonicalDump(doc);
    // The points (0,0) and (3,4) lie 5 apart, and this makes the distance 6.5. Changing the value
    // and hiding the point are two separate steps, so two undos lead back to the 5.
    ASSERT_TRUE(ops::SetVariableValue(doc, name, 6.5));
    ASSERT_TRUE(ops::SetItemHidden(doc, a, true));
    const std::string last = CanonicalDump(doc);
    EXPECT_NE(five, last);
    ASSERT_TRUE(History(doc).Undo());
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), five);
    EXPECT_NEAR(doc.GetVariables().GetVariable(name).value.GetValue().value, 5.0, 1e-9);
    ASSERT_TRUE(History(doc).Redo());
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(CanonicalDump(doc), last);
    const vxItemShared restored = doc.GetItemSet()->drawOrder.Items().front();
    EXPECT_FALSE(restored->GetDisplayProperties().GetVisible(0));
    // Measures between the restored points rather than reading the variable, which shows that the
    // geometry came back along with the value.
    EXPECT_NEAR(doc.GetFigureEngine()->MeasureDistanceValue(restored->GetEngineObject(),
                                                            doc.GetItemSet()->drawOrder.Items()[1]->GetEngineObject())
                    .value,
                6.5, 1e-9);
}

// The previous command's snapshot text, rewritten.
void RewriteSnapshot(vxDoc& doc, const std::function<void(std::vector<std::uint8_t>&)>& change)
{
    // The previous command is the one whose snapshot the next undo restores, so the change takes
    // effect there and not in the current state.
    auto* command = static_cast<vxDocXmlCommand*>(History(doc).GetPreviousCommand());
    ASSERT_NE(command, nullptr);
    const std::uint8_t* text = command->GetXml();
    ASSERT_NE(text, nullptr);
    // The edit works on a copy because it may change the length, and the command's own buffer is
    // then allocated to fit the result.
    std::vector<std::uint8_t> bytes(text, text + command->GetXmlLength());
    change(bytes);
    std::uint8_t* target = command->AllocateXml(static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(target, bytes.data(), bytes.size());
    // Has to follow the copy, so that it is the rewritten text that gets compressed.
    command->Compress();
}

// Gives each character a zero high byte, low byte first: "vx" becomes 76 00 78 00. This holds for
// ASCII input only.
std::vector<std::uint8_t> Utf16(const std::string& s)
{
    std::vector<std::uint8_t> out;
    for (char c : s)
        out.push_back(static_cast<std::uint8_t>(c)), out.push_back(0);
    return out;
}

// Changes the first match only and fails the test if there is none, so a case cannot pass with its
// snapshot unaltered. The two texts may differ in length: "</vx>" takes 10 bytes and "</vx><vx/>"
// 20.
void Replace(std::vector<std::uint8_t>& bytes, const std::string& from, const std::string& to)
{
    const std::vector<std::uint8_t> f = Utf16(from), t = Utf16(to);
    auto it = std::search(bytes.begin(), bytes.end(), f.begin(), f.end());
    ASSERT_NE(it, bytes.end()) << from;
    // Erasing invalidates the old iterator, so the insertion uses the position that erase returns.
    it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(f.size()));
    bytes.insert(it, t.begin(), t.end());
}

TEST(SnapshotUndo, ADamagedSnapshotLeavesTheDocumentAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(vxDocXmlCommand&)> damage;
    };
    const std::vector<Case> cases = {
        {"compressed copy truncated",
         [](vxDocXmlCommand& c) {
             std::vector<std::uint8_t> half(c.GetCompressedLength() / 2, 0);
             ASSERT_TRUE(c.HasCompressed());
             c.ReplaceCompressedForTesting(half.data(), static_cast<std::uint32_t>(half.size()));
         }},
        {"compressed copy garbled",
         [](vxDocXmlCommand& c) {
             // The length stays right and only the content is wrong, so a check of the size alone
             // would not catch it.
             std::vector<std::uint8_t> junk(c.GetCompressedLength(), 0x5a);
             c.ReplaceCompressedForTesting(junk.data(), static_cast<std::uint32_t>(junk.size()));
         }},
    };
    // These cases damage the XML text and then compress it again, so unpacking succeeds and the
    // fault has to be found while reading the text. The cut is rounded down to an even size to
    // avoid half a UTF-16 unit: 1002 bytes give 501, then 500. Renaming the root changes both its
    // tags, which keeps the XML well formed.
    const std::vector<std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>>> texts = {
        {"text cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 2 & ~std::size_t{1}); }},
        {"two roots", [](std::vector<std::uint8_t>& b) { Replace(b, "</vx>", "</vx><vx/>"); }},
        {"a document type", [](std::vector<std::uint8_t>& b) { Replace(b, "<vx ", "<!DOCTYPE x [<!ENTITY e \"e\">]><vx "); }},
        {"another root", [](std::vector<std::uint8_t>& b) {
             Replace(b, "<vx ", "<figure ");
             Replace(b, "</vx>", "</figure>");
         }},
    };
    // Builds a figure with a segment and a distance, then adds one more point, so that the damaged
    // snapshot is the full figure without that point. A failed undo has to leave the document, the
    // history position and the ability to undo as they were, and report an error.
    auto check = [](const char* what, const std::function<void(vxDoc&)>& damage) {
        SCOPED_TRACE(what);
        vxDoc doc;
        const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 2, 0);
        ASSERT_TRUE(ops::AddSegment(doc, a, b));
        ASSERT_TRUE(ops::AddDistance(doc, a, b).Get());
        ASSERT_TRUE(ops::AddPoint(doc, 5, 5));
        damage(doc);
        const std::string now = CanonicalDump(doc);
        const int at = History(doc).GetCurrentIndex();
        doc.SetSelectionStateForTesting(false);
        // The restore is expected to fail, so its log messages are silenced until the end of the
        // check.
        wxLogNull quiet;
        EXPECT_FALSE(History(doc).Undo());
        EXPECT_EQ(CanonicalDump(doc), now);
        EXPECT_EQ(History(doc).GetCurrentIndex(), at);
        EXPECT_FALSE(doc.GetLastRestoreError().empty());
        EXPECT_TRUE(History(doc).CanUndo());
    };
    for (const Case& c : cases)
        check(c.what, [&](vxDoc& doc) { c.damage(*static_cast<vxDocXmlCommand*>(History(doc).GetPreviousCommand())); });
    for (const auto& [what, change] : texts)
        check(what, [&](vxDoc& doc) { RewriteSnapshot(doc, change); });
}

TEST(SnapshotUndo, ACommandRestoresOnlyItsOwnDocument)
{
    // Held by pointer so that this document can be destroyed before a command that refers to it.
    auto first = std::make_unique<vxDoc>();
    vxDoc second;
    ops::AddPoint(*first, 0, 0);
    ops::AddPoint(*first, 1, 1);
    ops::AddPoint(second, 7, 7);
    const std::string other = CanonicalDump(second);
    ASSERT_TRUE(History(*first).Undo());
    EXPECT_EQ(ItemCount(*first), 1u);
    EXPECT_EQ(CanonicalDump(second), other);

    // A command whose document is gone restores nothing.
    auto* orphan = new vxDocXmlCommand(true, "Add Point", first.get());
    // Gives the command a real snapshot, so that its failure below comes from the lost document
    // and not from having nothing to restore.
    first->WriteSnapshot(*orphan);
    first.reset();
    wxLogNull quiet;
    EXPECT_FALSE(orphan->Do());
    // The command was never handed to a command processor, which would have owned it, so the test
    // deletes it.
    delete orphan;
}

TEST(SnapshotUndo, SnapshotsAreCompressedUtf16XmlThatOtherToolsRead)
{
    vxDoc doc;
    vxDocXmlCommand empty(true, "Empty", &doc);
    doc.WriteSnapshot(empty);
    EXPECT_GT(empty.GetXmlLength(), 0u);
    // A document without items still yields a snapshot with text in it, and that snapshot can be
    // restored. The base entry of a new document depends on this.
    EXPECT_TRUE(empty.Do());

    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 1, 2);
    ops::AddSegment(doc, a, b);
    ops::AddDistance(doc, a, b);
    vxDocXmlCommand command(true, "Snapshot", &doc);
    doc.WriteSnapshot(command);
    ASSERT_TRUE(command.HasCompressed());
    EXPECT_LT(command.GetCompressedLength(), command.GetXmlLength());
    const std::uint8_t* text = command.GetXml();
    ASSERT_NE(text, nullptr);
    const std::vector<std::uint8_t> raw(text, text + command.GetXmlLength());
    // Little-endian UTF-16 without a byte-order mark, starting with the declaration.
    EXPECT_EQ(raw[0], '<');
    // The zero after '<' shows the low byte coming first. A byte-order mark would put FF FE in
    // these two places.
    EXPECT_EQ(raw[1], 0);

    // Comes after the checks that need no outside program, so those still run where the tools are
    // missing.
    if (!HasTool("xmllint") || !HasTool("python3"))
        GTEST_SKIP() << "xmllint or python3 missing";
    const std::string dir = ::testing::TempDir();
    const std::string xml = dir + "/pl_snapshot.xml", packed = dir + "/pl_snapshot.z";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before another program reads it.
    std::ofstream(xml, std::ios::binary).write(reinterpret_cast<const char*>(raw.data()), static_cast<long>(raw.size()));
    std::ofstream(packed, std::ios::binary)
        .write(reinterpret_cast<const char*>(command.GetCompressed()), command.GetCompressedLength());
    // Another zlib reader gives back the very text.
    EXPECT_EQ(RunCommand("python3 -c \"import sys, zlib; sys.stdout.write(str(zlib.decompress(open('" + packed +
                         "', 'rb').read()) == open('" + xml + "', 'rb').read()))\""),
              "True");
    // With --noout nothing is printed for well-formed input, so the output is just the echo. Error
    // messages are merged into it and would show up in the comparison.
    EXPECT_EQ(RunCommand("xmllint --noout '" + xml + "' 2>&1 && echo ok"), "ok\n");
    EXPECT_EQ(RunCommand("xmllint --xpath 'count(//point)' '" + xml + "' 2>/dev/null"), "2\n");
    // The segment joins the second point.
    EXPECT_EQ(RunCommand("xmllint --xpath 'count(//line_segment[@pt2=//point[2]/@id])' '" + xml + "' 2>/dev/null"),
              "1\n");
}

} // namespace
