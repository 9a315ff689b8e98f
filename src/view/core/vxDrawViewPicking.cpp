// The drawing view's geometric questions about its figure as last drawn:
// the target under the mouse, what a new point snaps to, and the extents.
// Every answer comes from the recorded shapes; nothing is drawn again.
#include <cmath>

#include "document/vxDoc.h"
#include "drawing/images/vxItemImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxFunction.h"
#include "items/vxViewTransform.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxDrawViewImages.h"
#include "view/core/vxPickVisitors.h"

namespace {

// Answers questions about what lies under or near a position in the drawn figure, and how much
// room its items take. Picking and extents send a visitor over the document's items and read the
// result from it. Snapping starts from a list of targets: ClassifySnapObjects goes through it in
// order, filters by the bits of a mask, and yields a code with up to two engine objects. SnapPoint
// turns these into a position and an optional tangent hint, while SelectSnapObjects selects the
// objects themselves.
bool IsFinite(const s_point& p) { return std::isfinite(p.x.value) && std::isfinite(p.y.value); }

bool IsOneOf(int type, std::initializer_list<int> types)
{
    for (const int t : types)
        if (t == type)
            return true;
    return false;
}

bool IsStraight(int type) { return IsOneOf(type, {GType::Line, GType::Segment, GType::Vector}); }

// Engine type ids of the conics and the sampled curves a new point snaps onto.
bool IsConic(int type) { return IsOneOf(type, {GType::Ellipse, GType::CentralConic, 3}); }
bool IsCurve(int type) { return IsOneOf(type, {18, 19, 20, 22, 23, 24, 25, 26}); }

// The bit of the snap mask that lets a candidate of the type be chosen; 0
// for a type that is no candidate.
int CandidateBit(int type)
{
    // The three circle types share bit 16, so a mask cannot tell them apart. Mask 12 (4 + 8)
    // admits lines and segments but not vectors. Bits 1, 2 and 32 are tested elsewhere, for
    // pairing, points and curves.
    switch (type) {
    case 1:
    case GType::BasicCircle:
    case GType::Circle: return 16;
    case GType::Line: return 4;
    case GType::Segment: return 8;
    case GType::Vector: return 64;
    default: return 0;
    }
}

int TransformationBit(int type)
{
    // These bits do not overlap the candidate bits, so one mask can carry both kinds. Mask 384
    // (128 + 256) admits rotations and translations.
    switch (type) {
    case GType::Rotation: return 128;
    case GType::Translation: return 256;
    case GType::Dilation: return 512;
    case GType::Reflection: return 1024;
    default: return 0;
    }
}

SCGObject ObjectOf(const std::shared_ptr<vxItemTarget>& target)
{
    // An empty target or an item that is gone gives an empty object, so callers test Get() before
    // using the result.
    const vxItemShared item = target ? target->item.lock() : nullptr;
    return item ? item->GetEngineObject() : SCGObject();
}

}  // namespace

std::shared_ptr<vxItemTarget> vxDrawView::PickTarget(const wxPoint& point, int tolerance, int flags)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || GetTransform() == nullptr || tolerance < 1)
        return nullptr;
    // The square is centred on the mouse: tolerance 3 at (10, 20) gives a corner at (7, 17) and
    // sides of 6.
    const wxRect pick(point.x - tolerance, point.y - tolerance, 2 * tolerance, 2 * tolerance);
    PickItemTargetVisitor visitor(this, pick, flags);
    doc->WalkItems(visitor, 2);
    return visitor.best;
}

void vxDrawView::AddSnapCandidate(const SCGObject& object, const s_region& region, int mask, int& count,
                                  SCGObject& first, SCGObject& second)
{
    static constexpr std::initializer_list<int> kPairable = {1, GType::BasicCircle, GType::Circle, GType::Line,
                                                             GType::Segment, GType::Vector};
    // `count` is the state between calls: at 0 the object is taken, at 1 it may pair with or
    // replace the first, and at 2 nothing changes.
    if (count == 0) {
        first = object;
        count = 1;
        return;
    }
    if (count != 1)
        return;
    // Bit 1 asks for pairs. A circle followed by a line gives count 2, which ends the caller's
    // loop. The return applies without a pair too, so the midpoint rule below works only when bit
    // 1 is off.
    if ((mask & 1) != 0) {
        if (IsOneOf(first->GetTypeId(), kPairable) && IsOneOf(object->GetTypeId(), kPairable)) {
            second = object;
            count = 2;
        }
        return;
    }
    // A segment clicked near its middle wins over what lay under it first.
    if (const auto* segment = dynamic_cast<const gsegment*>(object.Get())) {
        if (segment->start.Get() == nullptr || segment->end.Get() == nullptr)
            return;
        // A segment from (0, 0) to (4, 2) has its middle at (2, 1) and replaces the first object
        // only if the region contains that spot. The count stays 1.
        const s_point a = segment->start->as_point(), b = segment->end->as_point();
        const s_vector middle((a.x.value + b.x.value) / 2, (a.y.value + b.y.value) / 2);
        if (region.Contains(middle))
            first = object;
    }
}

int vxDrawView::ClassifySnapObjects(const TargetList& targets, const s_region& region, int mask, SCGObject& first,
                                    SCGObject& second)
{
    // Returns 0 for nothing, 1 for a point, 3 for one object, 4 for a pair, 5 when a conic or
    // sampled curve took part, and 6 for a transformation.
    first = SCGObject();
    second = SCGObject();
    int count = 0;
    bool curve = false;
    for (std::size_t i = 0; i < targets.size() && count < 2; ++i) {
        const SCGObject object = ObjectOf(targets[i]);
        if (object.Get() == nullptr)
            continue;
        const int type = object->GetTypeId();
        // A point wins even over a candidate already held: a line followed by a point, both
        // admitted, gives the point and code 1. Once two objects are held the loop has ended, and
        // later points are not looked at.
        if (type == GType::Point && (mask & 2) != 0) {
            first = object;
            second = SCGObject();
            return 1;
        }
        if (const int bit = TransformationBit(type); bit != 0 && (mask & bit) != 0) {
            first = object;
            second = SCGObject();
            return 6;
        }
        if (const int bit = CandidateBit(type); bit != 0 && (mask & bit) != 0) {
            AddSnapCandidate(object, region, mask, count, first, second);
        } else if (IsConic(type) && (mask & 32) != 0) {
            curve = true;
            if (count == 0) {
                first = object;
                count = 1;
                // A straight object listed right after it makes the pair.
                const SCGObject next = i + 1 < targets.size() ? ObjectOf(targets[i + 1]) : SCGObject();
                // The look ahead tests only the type, so the straight object joins the conic even
                // if its own mask bit is off.
                if (next.Get() != nullptr && IsStraight(next->GetTypeId())) {
                    second = next;
                    count = 2;
                }
            } else if (count == 1) {
                // The conic always comes first.
                const SCGObject earlier = first;
                // A line held earlier moves to second place, but a circle held earlier is dropped
                // and the count stays 1.
                first = object;
                if (IsStraight(earlier->GetTypeId())) {
                    second = earlier;
                    count = 2;
                }
            }
        } else if (IsCurve(type) && (mask & 32) != 0 && count == 0) {
            first = object;
            count = 1;
            curve = true;
        }
    }
    if (count == 0)
        return 0;
    // Tested before the count, because an ellipse with a line has count 2 and must still give 5.
    if (curve)
        return 5;
    return count == 1 ? 3 : 4;
}

s_point vxDrawView::SnapPoint(const TargetList& targets, const s_point& point, const s_region& region, int mask,
                              bool graphFirst, int& code, SCGObject& first, SCGObject& second, s_line* hint)
{
    // The outputs are reset before the first return, so a missing document or a point that is not
    // finite gives code 0, no objects and an empty hint.
    code = 0;
    first = second = SCGObject();
    if (hint != nullptr)
        *hint = s_line();
    vxDoc* doc = GetDoc();
    if (doc == nullptr || !IsFinite(point))
        return point;
    code = ClassifySnapObjects(targets, region, mask, first, second);
    // With graphFirst, a function at the head of the list supplies its own nearest point and
    // tangent. If that search fails, control falls through to the general snap below.
    if (code == 5 && graphFirst && !targets.empty() && targets.front()) {
        const vxItemWeak item = targets.front()->item;
        if (vxLockedItem<vxFunction>(item) && images && images->function) {
            s_point foot;
            s_line along;
            if (images->function->FindNearestCurvePoint(item, point, &foot, &along) && IsFinite(foot)) {
                if (hint != nullptr)
                    *hint = along;
                return foot;
            }
        }
    }
    const s_point snapped = doc->SnapPosition(point, region, code, first, second);
    // One curve under the cursor: the hint runs along it at the snapped point.
    if (hint != nullptr && (code == 3 || code == 5) && first.Get() != nullptr && IsFinite(snapped)) {
        const s_vector at(snapped.x, snapped.y);
        SCReal t(0.0);
        s_point on;
        s_line along;
        // The projection must run first, as it sets `t` for the tangent. If either step fails, the
        // hint keeps its empty default.
        if (CurveProjectPoint(first.Get(), at, &t, &on) && CurveTangentAt(first.Get(), at, t, &along))
            *hint = along;
    }
    return snapped;
}

void vxDrawView::SelectSnapObjects(const TargetList& targets, const s_region& region, int mask)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    SCGObject first, second;
    // The returned code is not needed here: unused places are empty objects, which the loop skips.
    ClassifySnapObjects(targets, region, mask, first, second);
    for (const SCGObject& object : {first, second}) {
        if (object.Get() == nullptr)
            continue;
        vxItemTarget whole(doc->FindItemForObject(object, true), -1);
        whole.SetSelected(true);
    }
}

wxRect vxDrawView::GetItemsDeviceExtent(bool clipToCanvas, bool selectedOnly)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || GetTransform() == nullptr)
        return wxRect(0, 0, 0, 0);
    // One visitor makes both walks, so what it gathers in pass 0 is still there in pass 1. A fresh
    // visitor for each pass would lose it.
    ExtentVisitor visitor(this, clipToCanvas, selectedOnly);
    for (visitor.pass = 0; visitor.pass < 2; ++visitor.pass)
        doc->WalkItems(visitor, 0);
    return visitor.box;
}
