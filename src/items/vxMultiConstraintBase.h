// Multi-member constraints: one item for a whole group of mutually parallel
// lines or mutually congruent segments. The engine holds the group as
// pairwise constraint objects (an angle edge between two lines, a
// congruence object between two segments); the item keeps the list of
// those objects, and its member items (the lines or segments) are derived
// from it, never stored beside it, so the two cannot drift apart. Bit i of
// the member flags is the selection of the i-th member item.
//
// Also the parallel and congruence annotations, which mark one line or
// segment without constraining anything.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/vxItem.h"
#include "items/vxValueItem.h"

class vxMultiConstraintBase : public vxItem {
public:
    ~vxMultiConstraintBase() override;

    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 1; }
    int GetConstraintClass() const override { return 1; }
    // Selected while any member flag is set.
    bool IsSelected() const override;
    // Flags 0 to the number of member edges (one more than the edges, and
    // at least one per member item) all take the flag.
    bool SetSelected(bool flag) override;
    // The items of the member items (an empty reference where none is found).
    void GetParents(vxItemWeakList& parents) const override;
    // Shown while any of its lines or segments is shown.
    bool IsMultiConstraint() const override { return true; }

    // Whether some member's first or second end is the object.
    virtual bool ContainsObject(const SCGObject& object) const;
    // The distinct ends of the members in list order, the first end of each
    // before its second; appended to the list unless append is false.
    virtual void GetMemberItems(std::vector<SCGObject>& list, bool append) const;
    // The first end of the first member; empty when there is none.
    virtual SCGObject GetFirstObject() const;

    bool GetMemberFlag(int index) const;
    // Grows the flags to index + 1 when needed; nothing for a negative index.
    void SetMemberFlag(int index, bool flag);
    // No member flag, and every member's engine object deselected.
    void ClearMemberSelection();
    void CopyMembersTo(std::vector<SCGObject>& list, bool append) const;
    // The members become a copy of the list; the member selection is cleared.
    void ReplaceMembers(const std::vector<SCGObject>& list);
    std::size_t GetMemberFlagCount() const { return flags_.size(); }

    // 0 until the manager numbers the groups 1, 2, 3, ...
    std::int32_t GetGroupNumber() const { return groupNumber_; }
    void SetGroupNumber(std::int32_t number) { groupNumber_ = number; }

    // The two ends of a member of the group's kind; false for anything else.
    virtual bool GetMemberEnds(const SCGObject& member, SCGObject& first, SCGObject& second) const = 0;

protected:
    vxMultiConstraintBase(const SCGObject& member, std::shared_ptr<vxItem::ItemLookup> lookup);

private:
    std::vector<SCGObject> members_;
    std::vector<bool> flags_;
    std::int32_t groupNumber_ = 0;
    std::shared_ptr<vxItem::ItemLookup> lookup_;
};

// Lines kept parallel: members are angle edges.
class vxParallelConstraint : public vxMultiConstraintBase {
public:
    explicit vxParallelConstraint(const SCGObject& member, std::shared_ptr<vxItem::ItemLookup> lookup = nullptr)
        : vxMultiConstraintBase(member, std::move(lookup))
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    bool GetMemberEnds(const SCGObject& member, SCGObject& first, SCGObject& second) const override;
};

// Segments of equal length: members are congruence objects, whose ends are
// their two segments.
class vxCongruenceConstraint : public vxMultiConstraintBase {
public:
    explicit vxCongruenceConstraint(const SCGObject& member, std::shared_ptr<vxItem::ItemLookup> lookup = nullptr)
        : vxMultiConstraintBase(member, std::move(lookup))
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    bool GetMemberEnds(const SCGObject& member, SCGObject& first, SCGObject& second) const override;
};

// The mark of one line or segment. Each class remembers the tic count last
// given to one of its annotations, and a new annotation starts with it.
class vxMarkAnnotation : public vxItem, public vxAnnotation {
public:
    int GetDisplayKind() const override { return 25; }
    int GetCategory() const override { return 8; }
    // The tic count is offered; text colour and font never.
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    // The marked item, so the mark goes with it.
    void GetParents(vxItemWeakList& parents) const override { parents = {object_}; }
    bool HasMissingParent() const override { return object_.expired(); }
    vxItemWeak GetSecondObject() const { return object_; }

protected:
    vxMarkAnnotation(const vxItemWeak& object, std::int32_t ticCount);

private:
    vxItemWeak object_;
    bool selected_ = false;
};

class vxParallelAnnotation : public vxMarkAnnotation {
public:
    explicit vxParallelAnnotation(const vxItemWeak& object);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    void PrepareStyle(const vxDisplayProperties& style) override;
    static void ResetRememberedStyleForTesting();
};

class vxCongruenceAnnotation : public vxMarkAnnotation {
public:
    explicit vxCongruenceAnnotation(const vxItemWeak& object);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    void PrepareStyle(const vxDisplayProperties& style) override;
    static void ResetRememberedStyleForTesting();
};
