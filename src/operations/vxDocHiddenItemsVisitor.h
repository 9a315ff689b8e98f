// Finds the items the user hid: those whose own style says hidden (an item
// hidden by its kind's default is not one of them). Axes are left alone:
// they are shown and hidden with their own command. With unhide set, each
// found item's visibility falls back to its kind's default.
#pragma once

#include "document/vxDoc.h"

class vxDoc::HiddenItemsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit HiddenItemsVisitor(bool unhide) : unhide_(unhide) {}

    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxLineAxis&, const vxItemWeak&) override {}

    int GetCount() const noexcept { return count_; }
    const vxItemWeakList& GetFound() const noexcept { return found_; }

private:
    bool unhide_;
    int count_ = 0;
    vxItemWeakList found_;
};
