// A row: children laid out left to right on a common axis.
#pragma once

#include <vector>

#include "symbolic/layout/MUIObject.h"

// The children of a row, in order.
using SCMUIObjectList = std::vector<MUIObjectHandle>;

class MUILinearObject : public MUIObject {
public:
    MUILinearObject() = default;
    explicit MUILinearObject(const MUIObjectHandle& child);
    MUILinearObject(const MUIObjectHandle& first, const MUIObjectHandle& second);

    const SCMUIObjectList& Children() const noexcept { return children_; }
    // Adding a child marks the cached extent stale.
    void AppendChild(const MUIObjectHandle& child);
    void PrependChild(const MUIObjectHandle& child);
    // A new row holding the same child handles.
    RefHandle<MUILinearObject> Copy() const;

    std::int32_t GetKind() const override { return MUIKind::Row; }
    MUIObjectHandle Head(std::int32_t position) const override;
    MUIObjectHandle Tail(std::int32_t position) const override;
    void Measure(std::int32_t level) override;
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    // A row without children gives a row holding just the string.
    MUIObjectHandle AppendString(const MUIString& string) const override;
    MUIObjectHandle PrependString(const MUIString& string) const override;
    MUIObjectHandle AppendObject(const MUIObjectHandle& object) const override;
    MUIObjectHandle PrependObject(const MUIObjectHandle& object) const override;
    // 1 plus the children's extents, cached until a child is added.
    std::int32_t GetExtent() const override;
    MUIObjectHandle Concatenate(const MUIObjectHandle& other) const override;
    // The children's texts; an integral takes the "d" string after it as
    // its variable.
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;

private:
    SCMUIObjectList children_;
    mutable std::int32_t extent_ = 0;
    mutable bool extentStale_ = true;
};
