// The layout object base, handles, the generic bases, and the structural
// operations every object shares: concatenation, head and tail, extent.
#include "symbolic/layout/MUIObject.h"

#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIString.h"

MUIObjectHandle::MUIObjectHandle() : RefHandle<MUIObject>(new MUIString()) {}

MUIObjectHandle::MUIObjectHandle(MUIObject* object)
    : RefHandle<MUIObject>(object != nullptr ? object : new MUIString()) {}

MUIObjectHandle MUIStringHandleFromText(std::u16string_view text) {
    return MUIObjectHandle(new MUIString(std::u16string(text)));
}

MUIObjectHandle MUIStringHandleEmpty() { return MUIObjectHandle(new MUIString()); }

MUIObjectHandle MUIObject::Self() const { return MUIObjectHandle(const_cast<MUIObject*>(this)); }

std::int32_t MUIObject::GetKind() const { return MUIKind::Object; }

// Head(n): the object itself for n > 0, else an empty string.
MUIObjectHandle MUIObject::Head(std::int32_t position) const {
    return position > 0 ? Self() : MUIStringHandleEmpty();
}

// Tail(n): an empty string for n > 0, else the object itself.
MUIObjectHandle MUIObject::Tail(std::int32_t position) const {
    return position > 0 ? MUIStringHandleEmpty() : Self();
}

void MUIObject::Measure(std::int32_t) {
    metrics_.xOffset = 0;
    metrics_.yOffset = 0;
}

void MUIObject::StorePosition(std::int32_t level, std::int32_t& x, std::int32_t& y) {
    x += metrics_.xOffset;
    y += metrics_.yOffset;
    metrics_.x = x;
    metrics_.y = y;
    level_ = level;
}

void MUIObject::Position(std::int32_t level, std::int32_t x, std::int32_t y) { StorePosition(level, x, y); }

void MUIObject::Draw(std::int32_t level, std::int32_t x, std::int32_t y) { StorePosition(level, x, y); }

// Objects other than strings and rows treat a string like any object.
MUIObjectHandle MUIObject::AppendString(const MUIString& string) const { return AppendObject(string.Self()); }
MUIObjectHandle MUIObject::PrependString(const MUIString& string) const { return PrependObject(string.Self()); }

MUIObjectHandle MUIObject::AppendObject(const MUIObjectHandle& object) const {
    if (object->GetKind() == MUIKind::Row) {
        return object->PrependObject(Self());
    }
    return MUIObjectHandle(new MUILinearObject(Self(), object));
}

MUIObjectHandle MUIObject::PrependObject(const MUIObjectHandle& object) const {
    if (object->GetKind() == MUIKind::Row) {
        return object->AppendObject(Self());
    }
    return MUIObjectHandle(new MUILinearObject(object, Self()));
}

MUIObjectHandle MUIObject::Parenthesize() const { return MUIObjectHandle(new MUIParentheses(Self())); }

std::int32_t MUIObject::GetExtent() const { return 1; }

// Any other a: a itself when b is empty, else a row holding a, then b.
MUIObjectHandle MUIObject::Concatenate(const MUIObjectHandle& other) const {
    if (other->IsEmpty()) {
        return Self();
    }
    return MUIObjectHandle(new MUILinearObject(Self()))->Concatenate(other);
}

std::u16string MUIObject::ToLinearText() const { return {}; }
std::u16string MUIObject::ToPresentationMathML() const { return {}; }
std::u16string MUIObject::ToTeX() const { return {}; }
bool MUIObject::IsEmpty() const { return false; }

// The generic bases position every child at the own origin and level.
void MUIUnaryObject::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    child_->Position(level, x, y);
}

void MUIBinaryObject::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Position(level, x, y);
    second_->Position(level, x, y);
}

void MUITernaryObject::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Position(level, x, y);
    second_->Position(level, x, y);
    third_->Position(level, x, y);
}
