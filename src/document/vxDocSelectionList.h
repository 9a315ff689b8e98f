// The document's cached list of its selected items, in priority order (the
// order of the plain walk, not the order of selecting), with what commands
// ask of it: the single item, pairs and triples for generators, the
// selection type and the result settings of a single selected result.
//
// Owned by the document (shared); holds the document by plain pointer and
// the items by weak references. Rebuilt lazily on the first query after it
// was marked stale. GUI thread only.
#pragma once

#include "document/vxItem.h"
#include "document/vxResult.h"
#include "document/vxSelectionType.h"

class vxDoc;

class vxDocSelectionList {
public:
    explicit vxDocSelectionList(vxDoc* doc) : doc_(doc) {}

    void MarkStale() { stale_ = true; }
    bool IsStale() const { return stale_; }
    // Rebuilds the list when stale; answers whether single result settings
    // are held.
    bool Update();
    // Every alive selected item, in list order, accepts the visitor.
    void Walk(vxItemVisitor& visitor);
    void ComputeSelectionType(vxSelectionType& type);
    bool UpdateSingleResultSettings();

    std::size_t GetCount();
    const vxItemWeakList& GetItems();
    const vxSelectionType& GetSelectionType();
    bool GetSingle(vxItemWeak& item);
    // Two selected items in list order; or one selected segment (or vector),
    // given as the items on its two ends (first end first).
    bool GetPair(vxItemWeak& first, vxItemWeak& second);
    // Three selected items in list order; or a pair of which exactly one is a
    // segment, the segment replaced in place by its two ends.
    bool GetTriple(vxItemWeak& first, vxItemWeak& second, vxItemWeak& third);
    bool GetResultSettings(vxResultSettings& settings);
    // The single selected item decides; the cache follows when it accepts.
    bool SetResultSettings(const vxResultSettings& settings);

private:
    // The items on a segment's two ends; false when the item is no segment.
    bool GetSegmentEnds(const vxItemWeak& item, vxItemWeak& first, vxItemWeak& second);

    bool singleSettings_ = false;
    vxResultSettings settings_;
    vxDoc* doc_;
    vxItemWeakList items_;
    vxSelectionType type_;
    bool stale_ = true;
};
