// The undo property check with the stand-in items and removals among the
// random edits: labels, measurements, and deleting a random selection; every
// undo and redo must bring back exactly the state recorded there.
#include <gtest/gtest.h>

#include "DocOpsTestSupport.h"

namespace {

// Appends to harness.edits, so edits already in the list stay. Each lambda returns whether it did
// something; a pick that yields no usable item returns false and leaves the document alone.
void AddRemovalEdits(UndoHarness& harness)
{
    harness.edits.push_back({"add label", 2, [](UndoHarness& h) {
                                 const vxItemShared point = h.RandomItem(true);
                                 return point && standin::AddLabel(h.doc, point) != nullptr;
                             }});
    harness.edits.push_back({"add measurement", 2, [](UndoHarness& h) {
                                 // Both picks come from the same pool and can coincide, so a pair
                                 // of equal items is turned down.
                                 const vxItemShared a = h.RandomItem(true), b = h.RandomItem(true);
                                 return a && b && a != b && standin::AddDistanceMeasure(h.doc, a, b) != nullptr;
                             }});
    harness.edits.push_back({"delete selection", 3, [](UndoHarness& h) {
                                 vxItemWeakList chosen;
                                 // The bound is drawn anew at each test: i = 0 always passes, i =
                                 // 1 passes only on an odd draw, i = 2 never does. One or two
                                 // picks result, possibly the same item twice.
                                 for (int i = 0; i < 1 + static_cast<int>(h.rng() % 2); ++i)
                                     if (const vxItemShared item = h.RandomItem(false))
                                         chosen.push_back(item);
                                 // Reached with nothing when every pick came back null.
                                 if (chosen.empty())
                                     return false;
                                 // A moved history index is the sign that the deletion recorded a
                                 // step.
                                 const int before = ops::History(h.doc).GetCurrentIndex();
                                 h.doc.SetItemsSelected(chosen, true, true);
                                 h.doc.SelectionChanged();
                                 chosen.clear();
                                 h.doc.DeleteSelection();
                                 return ops::History(h.doc).GetCurrentIndex() != before;
                             }});
}

TEST(UndoPropertyWithRemovals, UndoAndRedoBringBackEveryRecordedState)
{
    standin::RunUndoProperty("UndoPropertyWithRemovals", 2035u, 16, 50, AddRemovalEdits);
}

} // namespace
