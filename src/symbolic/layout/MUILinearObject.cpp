// Rows: structure, measuring and their three text forms.
#include "symbolic/layout/MUILinearObject.h"

#include <algorithm>

#include "symbolic/layout/MUIAligner.h"
#include "symbolic/layout/MUIBigOperators.h"
#include "symbolic/layout/MUIString.h"

MUILinearObject::MUILinearObject(const MUIObjectHandle& child) : children_{child} {}

MUILinearObject::MUILinearObject(const MUIObjectHandle& first, const MUIObjectHandle& second)
    : children_{first, second} {}

// The child is stored as it is: no merging with a neighbouring string and no splicing of a nested
// row. Concatenate sorts those cases out before it adds anything.
void MUILinearObject::AppendChild(const MUIObjectHandle& child) {
    children_.push_back(child);
    extentStale_ = true;
}

void MUILinearObject::PrependChild(const MUIObjectHandle& child) {
    children_.insert(children_.begin(), child);
    extentStale_ = true;
}

// Only the handles are copied, so both rows share the child objects and measuring one row rewrites
// the child metrics the other sees. The new row starts with a stale extent, which lets its
// children be edited directly before GetExtent is first called.
RefHandle<MUILinearObject> MUILinearObject::Copy() const {
    RefHandle<MUILinearObject> copy(new MUILinearObject());
    copy->children_ = children_;
    return copy;
}

// Positions count through the children's extents. With a two-character string (extent 2) and a
// fraction (extent 1), Head(1) cuts the string after its first character, Head(2) gives the whole
// string and Head(3) gives both children in a newly built layout.
MUIObjectHandle MUILinearObject::Head(std::int32_t position) const {
    if (position <= 0) {
        return MUIStringHandleEmpty();
    }
    // The extent is one more than the children's sum, so position 4 of that example returns this
    // very row and not a rebuilt one.
    if (position >= GetExtent()) {
        return Self();
    }
    MUIObjectHandle result = MUIStringHandleEmpty();
    std::int32_t start = 0;
    for (const MUIObjectHandle& child : children_) {
        if (start >= position) {
            break;
        }
        const std::int32_t extent = child->GetExtent();
        // The test is strict: a position exactly at a child's end takes the whole child below. As
        // start is already less than position, a child of extent 1 cannot be split here.
        if (position < start + extent) {
            result.AppendInPlace(child.Head(position - start));
            break;
        }
        result.AppendInPlace(child);
        start += extent;
    }
    return result;
}

// The counterpart of Head: children that end at or before the position are skipped, a child that
// straddles it gives its end part, and the rest are appended whole. A position at or past the
// children's sum leaves the empty string.
MUIObjectHandle MUILinearObject::Tail(std::int32_t position) const {
    if (position <= 0) {
        return Self();
    }
    MUIObjectHandle result = MUIStringHandleEmpty();
    std::int32_t sum = 0;
    auto child = children_.begin();
    while (child != children_.end() && sum < position) {
        sum += (*child)->GetExtent();
        // In the example, Tail(1) reaches sum 2 with the string, so Last(1) keeps its second
        // character. Tail(2) also reaches sum 2, but nothing is left over and the string is
        // dropped whole.
        if (sum > position) {
            result.AppendInPlace(child->Last(sum - position));
        }
        ++child;
    }
    for (; child != children_.end(); ++child) {
        result.AppendInPlace(*child);
    }
    return result;
}

// Works on a copy, so this row stays as it was for other trees that share it.
MUIObjectHandle MUILinearObject::AppendString(const MUIString& string) const {
    RefHandle<MUILinearObject> row = Copy();
    if (!row->children_.empty() && row->children_.back()->GetKind() == MUIKind::String) {
        // The handle in the copy is replaced by the joined string; the old string is still held by
        // this row. Writing to the slot does not mark the extent stale, which is fine because the
        // copy's extent has not been computed yet.
        row->children_.back() = row->children_.back()->AppendString(string);
    } else {
        row->children_.push_back(string.Self());
    }
    return row;
}

MUIObjectHandle MUILinearObject::PrependString(const MUIString& string) const {
    RefHandle<MUILinearObject> row = Copy();
    if (!row->children_.empty() && row->children_.front()->GetKind() == MUIKind::String) {
        row->children_.front() = row->children_.front()->PrependString(string);
    } else {
        row->children_.insert(row->children_.begin(), string.Self());
    }
    return row;
}

// A row passed in here would become a nested child; Concatenate handles rows itself and comes here
// for the remaining kinds.
MUIObjectHandle MUILinearObject::AppendObject(const MUIObjectHandle& object) const {
    RefHandle<MUILinearObject> row = Copy();
    row->AppendChild(object);
    return row;
}

MUIObjectHandle MUILinearObject::PrependObject(const MUIObjectHandle& object) const {
    RefHandle<MUILinearObject> row = Copy();
    row->PrependChild(object);
    return row;
}

// A two-character string and a fraction give 1 + 2 + 1 = 4, a row without children gives 1. The
// cache does not notice a child handle being replaced, so code that does so must mark it stale or
// build a new row.
std::int32_t MUILinearObject::GetExtent() const {
    if (extentStale_) {
        std::int32_t extent = 1;
        for (const MUIObjectHandle& child : children_) {
            extent += child->GetExtent();
        }
        extent_ = extent;
        extentStale_ = false;
    }
    return extent_;
}

// a a row: a when b is empty; b's text added to a string at the end; one flat
// row of both rows' children; else b appended.
MUIObjectHandle MUILinearObject::Concatenate(const MUIObjectHandle& other) const {
    if (other->IsEmpty()) {
        return Self();
    }
    if (other->GetKind() == MUIKind::String) {
        // The kind number is what justifies the unchecked cast, here and in the row case below.
        return AppendString(static_cast<const MUIString&>(*other));
    }
    if (other->GetKind() == MUIKind::Row) {
        // The children go into a copy, so the loop stays valid even when other is this same row.
        // An empty row is not IsEmpty and passes through here, adding nothing.
        RefHandle<MUILinearObject> row = Copy();
        for (const MUIObjectHandle& child : static_cast<const MUILinearObject&>(*other).children_) {
            row->AppendChild(child);
        }
        return row;
    }
    return AppendObject(other);
}

// Children side by side on the first child's axis, then moved down so that
// none starts above the row's top.
void MUILinearObject::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    // Must come before the alignment, which reads the first child.
    if (children_.empty()) {
        metrics_.width = metrics_.height = metrics_.axis = 0;
        extentStale_ = true;
        return;
    }
    for (const MUIObjectHandle& child : children_) {
        child->Measure(level);
    }
    // A copy, so the running totals do not overwrite the first child's own box. In the loop, box
    // is a reference, so offsets set by the aligners land in the child.
    MUIMetrics accumulated = children_.front()->Metrics();
    const RowAligner row(0);
    for (std::size_t i = 1; i < children_.size(); ++i) {
        MUIMetrics& box = children_[i]->Metrics();
        MUIMetrics next = accumulated;
        row.Align(accumulated, box, next);
        AlignOnAxis(accumulated, box, next);
        accumulated = next;
    }
    // Starting at 0 means that children are moved only when one lies above the top. With offsets 0
    // and -3 and an accumulated axis of 5, the offsets become 3 and 0, the axis 8 and the height
    // grows by 3.
    std::int32_t lowest = 0;
    for (const MUIObjectHandle& child : children_) {
        lowest = std::min(lowest, child->Metrics().yOffset);
    }
    for (const MUIObjectHandle& child : children_) {
        child->Metrics().yOffset -= lowest;
    }
    metrics_.width = accumulated.width;
    metrics_.height = accumulated.height - lowest;
    metrics_.axis = accumulated.axis - lowest;
    extentStale_ = true;
}

void MUILinearObject::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    // Adds the row's own offsets to x and y by reference, so it has to run before the children
    // receive them as their origin. The offsets come from the last Measure.
    StorePosition(level, x, y);
    for (const MUIObjectHandle& child : children_) {
        child->Position(level, x, y);
    }
}

void MUILinearObject::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    for (const MUIObjectHandle& child : children_) {
        child->Draw(level, x, y);
    }
}

// An integral followed by a string "d..." is written with the rest of that
// string as its variable, and the string is consumed. Any other integral is
// written in its own form, so that nothing of the row is lost.
std::u16string MUILinearObject::ToLinearText() const {
    std::u16string out;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const MUIObjectHandle& child = children_[i];
        if (child->GetKind() == MUIKind::Integration && i + 1 < children_.size() &&
            children_[i + 1]->GetKind() == MUIKind::String) {
            const std::u16string& next = static_cast<const MUIString&>(*children_[i + 1]).GetText();
            // The emptiness test protects front(). For "dx" the variable passed on is "x"; for a
            // lone "d" it is empty.
            if (!next.empty() && next.front() == u'd') {
                out += static_cast<const MUIIntegration&>(*child).ToLinearTextWithVariable(
                    std::u16string_view(next).substr(1));
                // Steps over the string just used, which would otherwise be written a second time.
                ++i;
                continue;
            }
        }
        out += child->ToLinearText();
    }
    return out;
}

// Unlike the linear form, integrals get no special treatment here or in TeX: a following "dx" is
// written as its own child.
std::u16string MUILinearObject::ToPresentationMathML() const {
    std::u16string out = u"<mrow> ";
    for (const MUIObjectHandle& child : children_) {
        out += child->ToPresentationMathML();
    }
    return out + u"</mrow>";
}

// Adds no braces around the row; commands that need a group, such as the fraction and the root,
// put them around the text themselves.
std::u16string MUILinearObject::ToTeX() const {
    std::u16string out;
    for (const MUIObjectHandle& child : children_) {
        out += child->ToTeX();
    }
    return out;
}
