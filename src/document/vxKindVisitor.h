// A visitor that calls a function on the weak self reference of every
// visited item of one kind (vxItem: of every kind), the walk of the document
// with it, and the test whether an item is of a kind. The kinds may be
// declared only: the visitor's own dispatch finds them.
#pragma once

#include <utility>

#include "document/vxItem.h"

template <class Kind, class F>
class vxKindVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit vxKindVisitor(F f) : f_(std::move(f)) {}
    void Visit(Kind&, const vxItemWeak& self) override { f_(self); }

private:
    F f_;
};

// Walks the document (priority order unless told) with f on each item of
// the kind; Doc is the document class (declared above this header's users).
template <class Kind, class Doc, class F>
void vxWalkKind(Doc& doc, F f, int order = 0)
{
    vxKindVisitor<Kind, F> visitor(std::move(f));
    doc.WalkItems(visitor, order);
}

// f on each live item of the kind, taken as the item base.
template <class Kind, class Doc, class F>
void vxWalkKindItems(Doc& doc, F f, int order = 0)
{
    vxWalkKind<Kind>(
        doc,
        [&f](const vxItemWeak& self) {
            if (const vxItemShared item = self.lock())
                f(*item);
        },
        order);
}

template <class Kind>
bool vxIsKind(const vxItemShared& item)
{
    bool is = false;
    auto mark = [&is](const vxItemWeak&) { is = true; };
    vxKindVisitor<Kind, decltype(mark)> visitor(mark);
    if (item)
        item->Accept(visitor, item);
    return is;
}
