// Selecting, highlighting and reading the selection; the free angle quadrant.
#include <cmath>

#include "document/vxDoc.h"
#include "document/vxDocEquivalence.h"
#include "document/vxItemManager.h"
#include "document/vxItemHandles.h"
#include "document/vxKindVisitor.h"
#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"

namespace {

// f on every item, in priority order.
template <class F>
void WalkAll(vxDoc& doc, F f)
{
    vxWalkKindItems<vxItem>(doc, std::move(f));
}

bool IsPoint(const vxItemWeak& weak) { return vxIsKind<vxPoint>(weak.lock()); }

// An expired reference gives an empty object, which the pair and triple readers below detect
// through Get().
SCGObject ObjectOf(const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    return item ? item->GetEngineObject() : SCGObject();
}

} // namespace

// ---- changing the selection ----

void vxDoc::SelectAll()
{
    WalkAll(*this, [](vxItem& item) { item.SetSelected(true); });
    // Makes the next query collect the items again instead of answering from the list built
    // before.
    selection_->MarkStale();
}

// Resets highlights along with the selection, -1 being the same value that ClearHighlights writes.
// The managers are told once the items are cleared, and SelectionChanged comes last, when both
// have finished.
void vxDoc::ClearSelection()
{
    WalkAll(*this, [](vxItem& item) {
        item.SetSelected(false);
        item.highlight = -1;
    });
    for (const auto& manager : managers_)
        manager->OnSelectionCleared(*this);
    SelectionChanged();
}

// Without clearFirst the other items keep their state, so a call can extend or reduce the present
// selection. Expired references are skipped.
void vxDoc::SetItemsSelected(const vxItemWeakList& items, bool selected, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    for (const vxItemWeak& weak : items)
        if (const vxItemShared item = weak.lock())
            item->SetSelected(selected);
}

void vxDoc::SaveOrRestoreAxesSelection(bool restore)
{
    for (const auto& manager : managers_)
        manager->SaveOrRestoreSelection(*this, restore);
}

void vxDoc::HighlightItems(const vxItemWeakList& items, std::int32_t value)
{
    for (const vxItemWeak& weak : items)
        if (const vxItemShared item = weak.lock())
            item->highlight = value;
    UpdateAllViews();
}

void vxDoc::ClearHighlights()
{
    WalkAll(*this, [](vxItem& item) { item.highlight = -1; });
    UpdateAllViews();
}

// ---- reading the selection ----

std::size_t vxDoc::GetSelectionCount() { return selection_ ? selection_->GetCount() : 0; }

// Hands out a copy, so the caller's list does not change when the cached one is rebuilt.
void vxDoc::GetSelection(vxItemWeakList& items)
{
    items.clear();
    if (selection_)
        items = selection_->GetItems();
}

// The result is empty unless exactly one item is selected.
vxItemWeak vxDoc::GetSingleSelection()
{
    vxItemWeak item;
    if (selection_)
        selection_->GetSingle(item);
    return item;
}

vxSelectionType vxDoc::GetSelectionType() { return selection_ ? selection_->GetSelectionType() : vxSelectionType(); }

bool vxDoc::GetSelectedItem(vxItemWeak& item) { return selection_ && selection_->GetSingle(item); }

bool vxDoc::GetSelectedPair(vxItemWeak& a, vxItemWeak& b) { return selection_ && selection_->GetPair(a, b); }

bool vxDoc::GetSelectedTriple(vxItemWeak& a, vxItemWeak& b, vxItemWeak& d)
{
    return selection_ && selection_->GetTriple(a, b, d);
}

// Needs exactly one point in the pair and puts it first, whatever the list order. A single
// selected segment arrives here as its two end items; when both are points the answer is false.
bool vxDoc::GetSelectedPointAndOther(vxItemWeak& point, vxItemWeak& other)
{
    vxItemWeak x, y;
    if (!GetSelectedPair(x, y))
        return false;
    const bool xPoint = IsPoint(x), yPoint = IsPoint(y);
    if (xPoint == yPoint)
        return false;
    // Written only after the checks, so a failed call leaves the caller's references alone.
    point = xPoint ? x : y;
    other = xPoint ? y : x;
    return true;
}

// True tells that one item is selected; the object can still be empty if the item has no engine
// object.
bool vxDoc::GetSelectedObject(SCGObject& object)
{
    object = SCGObject();
    vxItemWeak item;
    if (!GetSelectedItem(item))
        return false;
    object = ObjectOf(item);
    return true;
}

// Stricter than the single reader: both items must have an engine object. On false one of the
// outputs may still be filled, so the return value decides whether they can be used.
bool vxDoc::GetSelectedObjectPair(SCGObject& a, SCGObject& b)
{
    a = b = SCGObject();
    vxItemWeak x, y;
    if (!GetSelectedPair(x, y))
        return false;
    a = ObjectOf(x), b = ObjectOf(y);
    return a.Get() != nullptr && b.Get() != nullptr;
}

bool vxDoc::GetSelectedPointObjectAndOther(SCGObject& point, SCGObject& other)
{
    point = other = SCGObject();
    vxItemWeak x, y;
    if (!GetSelectedPointAndOther(x, y))
        return false;
    point = ObjectOf(x), other = ObjectOf(y);
    return point.Get() != nullptr && other.Get() != nullptr;
}

// Follows GetSelectedTriple, so a selected item together with one segment also yields three
// objects, the segment standing for its two ends.
bool vxDoc::GetSelectedObjectTriple(SCGObject& a, SCGObject& b, SCGObject& d)
{
    a = b = d = SCGObject();
    vxItemWeak x, y, z;
    if (!GetSelectedTriple(x, y, z))
        return false;
    a = ObjectOf(x), b = ObjectOf(y), d = ObjectOf(z);
    return a.Get() != nullptr && b.Get() != nullptr && d.Get() != nullptr;
}

bool vxDoc::GetSelectionResultSettings(vxResultSettings& settings)
{
    return selection_ && selection_->GetResultSettings(settings);
}

bool vxDoc::SetSelectionResultSettings(const vxResultSettings& settings)
{
    if (!selection_)
        return false;
    vxResultSettings current = vxResultSettings::ConstructDefault();
    if (!GetSelectionResultSettings(current))
        return false;
    // Equal settings count as success and cost neither a recomputation nor a repaint.
    if (current.Equals(settings))
        return true;
    const bool accepted = selection_->SetResultSettings(settings);
    // current is a copy taken before the change, so it still has the old settings after the list
    // has stored the new ones. Only a difference in evaluation starts the symbolic update; other
    // changes just need the repaint.
    if (settings.EvaluationDiffers(current))
        UpdateSymbolicResultsOfSelection(true);
    UpdateAllViews();
    return accepted;
}

// ---- the free angle quadrant ----

namespace {

// The angle between the direction from the lines' meeting point to the point
// and the middle direction of the quadrant's angle (flags as the signs of the
// two line directions); 2 pi when the lines do not meet or the point sits at
// their meeting point.
SCReal AngleQuadrantScore(const vxItem& first, const vxItem& second, const ktAngleQuadrant& quadrant,
                          const s_point& point)
{
    // Real angles below lie between 0 and pi, so 2 pi ranks behind every quadrant that could be
    // measured.
    const SCReal none(2.0 * M_PI);
    const s_line a = GetVertexLine(first.GetEngineObject());
    const s_line b = GetVertexLine(second.GetEngineObject());
    int status = 0;
    const s_point meet = IntersectLines(a, b, &status, point);
    if (status != 0)
        return none;
    int s1 = 1, s2 = 1;
    quadrant.GetSigns(a, b, s1, s2);
    // With line directions (1, 0) and (0, 1) and both signs positive the middle is (1, 1). Turning
    // one sign to -1 moves it into a neighbouring quadrant.
    const s_vector middle =
        SCReal(s1) * ktAngleQuadrant::LineDirection(a) + SCReal(s2) * ktAngleQuadrant::LineDirection(b);
    const s_vector towards = point - meet;
    // A zero vector has no direction, so both lengths are checked before an angle is taken.
    if (towards.Length().value > kNumericZero && middle.Length().value > kNumericZero) {
        // The sign of atan2 only tells the side of the middle, hence fabs. For middle (1, 1) and
        // towards (1, 0) cross is -1 and dot is 1, which gives pi/4.
        const double angle = std::atan2(s_vector::Cross(middle, towards).value, s_vector::Dot(middle, towards).value);
        return SCReal(std::fabs(angle));
    }
    return none;
}

// The visitor type decides which existing items occupy a quadrant; it must be constructible from
// the document and two engine objects and offer GetUsedQuadrantMask. The walk fills the mask, then
// the free quadrant whose middle lies closest to the point's direction wins. When all four are
// used the result is false and quadrant stays untouched.
template <class Visitor>
bool FindFreeQuadrant(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second, ktAngleQuadrant& quadrant,
                      const s_point& point)
{
    vxSelectionType type;
    FindSelectionTypeOfPair(type, first, second);
    if (!vxSelectionType::IsTwoLines(type))
        return false;
    const vxItemShared a = first.lock(), b = second.lock();
    if (!a || !b || a->GetEngineObject().Get() == nullptr || b->GetEngineObject().Get() == nullptr)
        return false;
    Visitor visitor(&doc, a->GetEngineObject(), b->GetEngineObject());
    doc.WalkItems(visitor, 0);
    const int used = visitor.GetUsedQuadrantMask();
    bool any = false;
    SCReal best;
    for (int i = 0; i < 4; ++i) {
        // Bit i of the mask stands for quadrant i. A mask of 5 has bits 0 and 2 set, which leaves
        // quadrants 1 and 3 to be scored.
        if ((used & (1 << i)) != 0)
            continue;
        // Bit 0 of the index is the first flag and bit 1 the second, so index 1 gives (true,
        // false) and index 2 gives (false, true). This numbering has to agree with the visitor's
        // mask.
        const ktAngleQuadrant candidate((i & 1) != 0, (i & 2) != 0);
        const SCReal score = AngleQuadrantScore(*a, *b, candidate, point);
        // Equal scores keep the smaller index.
        if (!any || SCRealLess(score, best)) {
            // The first free quadrant is taken whatever its score, so lines that do not meet still
            // get one: all scores are then 2 pi and the lowest free index stays.
            quadrant = candidate;
            best = score;
            any = true;
        }
    }
    return any;
}

// The bisector's collecting visitor, on the two lines and any third object.
class BisectorQuadrants : public vxDoc::FindEquivalentAngleBisectorConstraintVisitor {
public:
    // Supplies the empty third object, giving the class the three-argument constructor that
    // FindFreeQuadrant calls.
    BisectorQuadrants(vxDoc* doc, const SCGObject& a, const SCGObject& b)
        : FindEquivalentAngleBisectorConstraintVisitor(doc, a, b, SCGObject())
    {
    }
};

} // namespace

bool vxDoc::FindFreeAngleQuadrant(const vxItemWeak& first, const vxItemWeak& second, ktAngleQuadrant& quadrant,
                                  const s_point& point)
{
    return FindFreeQuadrant<FindEquivalentAngleVisitor>(*this, first, second, quadrant, point);
}

bool vxDoc::FindFreeAngleBisectorQuadrant(const vxItemWeak& first, const vxItemWeak& second,
                                          ktAngleQuadrant& quadrant, const s_point& point)
{
    return FindFreeQuadrant<BisectorQuadrants>(*this, first, second, quadrant, point);
}
