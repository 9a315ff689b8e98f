// The item base every object of a figure document derives from, the visitor
// over the document's items, the lookup of the item that stands on an engine
// object, and a weak item reference locked for one use.
//
// Items are held by shared pointers (the item set owns them); everyone else
// refers to them by weak references and locks them for each use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItemKinds.h"
#include "document/vxResult.h"
#include "engine/graph/gobject.h"
#include "numeric/s_vector.h"
#include "symbolic/nodes/SymExpression.h"

class vxItem;
class vxItemVisitor;
using vxItemShared = std::shared_ptr<vxItem>;
using vxItemWeak = std::weak_ptr<vxItem>;
using vxItemWeakList = std::vector<vxItemWeak>;

#define VX_DECLARE_KIND(kind) class vx##kind;
VX_ITEM_KINDS(VX_DECLARE_KIND, VX_DECLARE_KIND)
#undef VX_DECLARE_KIND

// The 41 display properties of the style record as a set, one bit each.
inline constexpr std::uint64_t kAllDisplayProperties = (std::uint64_t{1} << 41) - 1;

class vxItem {
public:
    // Finds the item built on an engine object without knowing the document.
    // Its holder's shared pointer destroys it as its own class.
    class ItemLookup {
    public:
        virtual vxItemWeak Lookup(SCGObject object) = 0;

    protected:
        ~ItemLookup() = default;
    };

    vxItem();
    virtual ~vxItem();
    vxItem(const vxItem&) = delete;
    vxItem& operator=(const vxItem&) = delete;

    virtual void Accept(vxItemVisitor& visitor, const vxItemWeak& self) = 0;
    virtual void SetDisplayProperties(const vxDisplayProperties& style) { style_ = style; }
    virtual void PrepareStyle(const vxDisplayProperties&) {}
    // After the properties command gave the item a style: kinds that keep
    // parts of it as defaults for their next items take them here.
    virtual void NoteStyle(const vxDisplayProperties&) {}
    virtual const vxDisplayProperties& GetDisplayProperties() const { return style_; }
    virtual int GetDisplayKind() const = 0;
    virtual int ReservedQuery() const { return 0; }
    virtual void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const;
    virtual void MoveBy(const s_vector& vector, int mode);
    virtual void MoveFromTo(const s_point& from, const s_point& to, int mode);
    virtual bool MoveOffsetBy(const s_vector& vector, int part);
    virtual bool MoveOffsetFromTo(const s_point& from, const s_point& to, int part);
    // A drag in the view's logical coordinates, for items placed there;
    // `mode` is the number of items dragged together, `shiftDown` the Shift
    // state of the mouse event that moved them.
    virtual void MoveByInView(const s_vector&, int, bool) {}
    virtual void OnAttachmentEvent(int) {}
    virtual int GetCategory() const { return 99; }
    virtual int GetSecondaryCategory() const { return GetCategory(); }
    virtual bool IsSelected() const;
    virtual void GetParents(vxItemWeakList& parents) const { parents.clear(); }
    virtual bool IsIncidence() const { return false; }
    virtual bool IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const;
    virtual bool IsMultiConstraint() const { return false; }
    virtual bool HasMissingParent() const { return false; }
    virtual bool SetSelected(bool flag);
    virtual bool AttachEngineObject(const SCGObject&) { return false; }
    virtual SCGObject GetEngineObject() const { return SCGObject(); }
    virtual bool GetPosition(s_point&) const { return false; }
    virtual bool GetCurveFrame(s_vector&, s_vector&, s_vector&) const { return false; }
    virtual bool GetAnchorPosition(s_point&) const { return false; }
    virtual bool GetResultSettingsAt(vxResultSettings& settings, int) const { return GetResultSettings(settings); }
    virtual bool GetResultSettings(vxResultSettings&) const { return false; }
    virtual bool SetResultSettingsAt(const vxResultSettings& settings, int) { return SetResultSettings(settings); }
    virtual bool SetResultSettings(const vxResultSettings&) { return false; }
    virtual int GetResultCount() const { return 0; }
    virtual void GetResult(vxResult& result) const { result = vxResult(); }
    virtual void GetResultAt(vxResult& result, int) const { GetResult(result); }
    virtual bool HasSymbolicResults() const { return GetValueType() == 0 && GetResultCount() > 0; }
    virtual int GetValueType() const { return 0; }
    // Non-zero for an item that shows numbers only; its labels take it as
    // their math style's mode word.
    virtual int IsNumericOnly() const { return 0; }
    virtual wxString GetTypeName() const = 0;
    virtual int GetConstraintClass() const { return 0; }
    virtual bool IsAnnotation() const { return GetCategory() == 8; }
    virtual bool IsMeasure() const { return GetCategory() == 9; }
    virtual bool IsDimensionConstraint() const { return GetConstraintClass() == 2; }
    // (The second entry of the symbolic-results test is the same operation.)
    virtual bool HasRealResults() const { return GetValueType() == 1 && GetResultCount() > 0; }
    virtual void CopyStyleFrom(const vxItemShared& other);
    virtual bool IsValueItem() const { return false; }
    virtual void GetValueExpression(SymExpression& expression) const { expression = SymExpression(); }
    virtual bool IsSameAs(const vxItemWeak&) const { return false; }

    bool IsConstraint() const { return GetConstraintClass() != 0; }

    // Whether the item shows a number rather than a symbolic result.
    virtual bool IsRealValued() const { return GetValueType() == 1; }
    // Whether the document's conversions apply: a measurement to the
    // constraint of its quantity, a dimension constraint to the measurement,
    // and a measurement between its real and symbolic forms. Kinds that have
    // no counterpart answer false.
    virtual bool CanConvertToConstraint() const { return !IsRealValued() && GetResultCount() > 0; }
    virtual bool CanConvertToMeasurement() const { return IsDimensionConstraint(); }
    virtual bool CanConvertToReal() const { return !IsRealValued() && GetResultCount() > 0; }
    virtual bool CanConvertToSymbolic() const { return IsRealValued() && GetResultCount() > 0; }

    // The order in which items were made: ties of the priority order follow it.
    std::uint64_t GetCreationIndex() const noexcept { return creationIndex_; }
    // The first of count consecutive creation indices no item has taken or
    // will take (for items given back an order they were written with).
    static std::uint64_t ReserveCreationIndices(std::uint64_t count);

    std::int32_t highlight = -1;
    s_point anchor;
    bool anchorSet = false;
    bool forceShown = false;

protected:
    vxDisplayProperties style_;

private:
    // The priority map re-keys an item whose creation index it sets.
    friend class vxItemPriorityMap;
    std::uint64_t creationIndex_;
};

// A visitor over the document's items: each visit receives the item and its
// weak self reference. The generic visit does nothing; every other visit
// calls it (the visits of axes, infinite lines and segments call the visit of
// lines), so a visitor acts only on the kinds it overrides. The defaults reach
// the generic visit through the self reference.
class vxItemVisitor {
public:
    virtual ~vxItemVisitor() = default;
    virtual void Visit(vxItem& item, const vxItemWeak& self);

#define VX_DECLARE_VISIT(kind) virtual void Visit(vx##kind& item, const vxItemWeak& self);
    VX_ITEM_KINDS(VX_DECLARE_VISIT, VX_DECLARE_VISIT)
#undef VX_DECLARE_VISIT
};

// Visits the items in the order given, except those that lost a parent,
// which are answered (the walk's owner drops them from its index).
std::vector<vxItemShared> VisitItemsWithParents(const std::vector<vxItemShared>& items, vxItemVisitor& visitor);

// A weak item reference locked for one use, with the item as T (null when it
// has expired or is of another class).
template <class T>
struct vxLockedItem {
    explicit vxLockedItem(const vxItemWeak& reference)
        : weak(reference), shared(reference.lock()), item(dynamic_cast<T*>(shared.get()))
    {
    }
    explicit operator bool() const { return item != nullptr; }
    T* operator->() const { return item; }

    vxItemWeak weak;
    vxItemShared shared;
    T* item;
};
