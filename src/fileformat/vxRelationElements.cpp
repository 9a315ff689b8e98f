// The elements of the relation constraints (pass 9: angle bisector,
// midpoint, perpendicular bisector, perpendicular, congruence, parallel)
// and of the relation marks (pass 11: perpendicular, congruence and
// parallel annotations). All but the groups name their objects by
// attributes and are made at their start tag; a congruence or parallel
// group lists its members as `child` elements and is made, pair by pair,
// at its end tag.
#include <memory>
#include <utility>
#include <vector>

#include "operations/vxMultiConstraintManager.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxItemElementHandler.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxAngle.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPerpendicular.h"

// ---- writing ----

namespace {

// Pass 0 of the three-member constraints: in a copy of the selection they
// come exactly when all three objects are selected, and are then selected
// themselves.
void IncludeThreeMembers(vxDocXmlOutputVisitor& v, vxItem& item, const vxItemWeak& self,
                         std::initializer_list<SCGObject> members)
{
    // Outside a copy of the selection, or with no document or an empty selection, the members have
    // no say and the item goes through the ordinary rule alone.
    if (!v.IsSelectionOnly() || v.GetDocument() == nullptr || v.GetDocument()->GetSelectionCount() == 0) {
        v.IncludeIfSelected(item, self);
        return;
    }
    bool all = true;
    // A member whose item no longer exists counts as unselected. With two of three members
    // selected, `all` ends false and the constraint stays out of the copy, even if it is selected
    // itself.
    for (const SCGObject& member : members) {
        const vxItemShared m = v.ItemOf(member).lock();
        all = all && m && m->IsSelected();
    }
    // This has to come before the IncludeIfSelected call below, which would otherwise judge the
    // item by the selection state it had before its members were looked at.
    if (all)
        item.SetSelected(true);
    // The short circuit matters: when a member is missing, IncludeIfSelected isn't asked at all
    // and the item is recorded as left out.
    v.SetIncluded(self, all && v.IncludeIfSelected(item, self), false);
}

// Shared by the midpoint and perpendicular bisector constraints, which differ only in the element
// name and in `third`, the attribute that names the constrained object. Both strings must match
// what the reading handlers below register and look up.
void WriteThreeMembers(vxDocXmlOutputVisitor& v, vxThreeMemberConstraint& item, const vxItemWeak& self,
                       const char16_t* element, const char16_t* third)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(element);
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    // Read back in its place: without it the item would move to the front
    // of the draw order at every reading.
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    // The constraint holds its members as SCGObject, so each one goes through ItemOf to reach the
    // item whose id is written. The reader resolves these ids as soon as it meets the start tag,
    // so the objects have to stand earlier in the text than the constraint.
    w.WriteAttribute(u"pt1", v.ItemId(v.ItemOf(item.GetFirstPoint())));
    w.WriteAttribute(u"pt2", v.ItemId(v.ItemOf(item.GetSecondPoint())));
    w.WriteAttribute(third, v.ItemId(v.ItemOf(item.GetConstrainedObject())));
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    w.EndElement();
}

// Kept apart from WriteThreeMembers because the members are two lines and a bisector under other
// attribute names, and because the quadrant has to be stored as well.
void WriteAngleBisector(vxDocXmlOutputVisitor& v, vxAngleBisectorConstraint& item, const vxItemWeak& self)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(u"angle_bisector_constraint");
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    // Kept in its draw order, as the other three-member constraints.
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    w.WriteAttribute(u"line1", v.ItemId(v.ItemOf(item.GetFirstLine())));
    w.WriteAttribute(u"line2", v.ItemId(v.ItemOf(item.GetSecondLine())));
    w.WriteAttribute(u"bisector", v.ItemId(v.ItemOf(item.GetBisector())));
    // The same two lines can be bisected in more than one way, so the lines alone don't settle the
    // constraint; DXH_AngleBisectorConstraint gets the quadrant back through ReadQuadrant.
    w.WriteAttribute(u"quadrant", QuadrantCode(item.GetQuadrant()));
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    w.EndElement();
}

// Pass 0 of the perpendicular items: in a copy of the selection both lines
// must be selected too.
void IncludeBothLines(vxDocXmlOutputVisitor& v, vxPerpendicular& item, const vxItemWeak& self)
{
    // IncludeIfSelected stands first so that it runs in every case and settles the ordinary
    // answer. The remaining tests only decide whether that answer may still have to be withdrawn.
    if (!v.IncludeIfSelected(item, self) || !v.IsSelectionOnly() || v.GetDocument() == nullptr ||
        v.GetDocument()->GetSelectionCount() == 0)
        return;
    const vxItemShared a = item.GetFirstObject().lock(), b = item.GetSecondObject().lock();
    // A line that has expired is treated like an unselected one. Unlike the three-member
    // constraints, the item isn't selected on behalf of its lines: it must have passed the
    // ordinary rule already.
    if (!a || !b || !a->IsSelected() || !b->IsSelected())
        v.SetIncluded(self, false, false);
}

void WritePerpendicular(vxDocXmlOutputVisitor& v, vxPerpendicular& item, const vxItemWeak& self,
                        const char16_t* element)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(element);
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    // These objects are already held as weak items, so no ItemOf step is needed here.
    w.WriteAttribute(u"line1", v.ItemId(item.GetFirstObject()));
    w.WriteAttribute(u"line2", v.ItemId(item.GetSecondObject()));
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    w.EndElement();
}

// A mark names one object only. It is taken from GetSecondObject and written as `parent`, the
// attribute from which the two mark handlers look it up.
void WriteMark(vxDocXmlOutputVisitor& v, vxMarkAnnotation& item, const vxItemWeak& self, const char16_t* element)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(element);
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    w.WriteAttribute(u"index", v.EngineIndex(self));
    w.WriteAttribute(u"parent", v.ItemId(item.GetSecondObject()));
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    w.EndElement();
}

// A group: its number as "index" and one `child` per member, in the group's
// order.
void WriteGroup(vxDocXmlOutputVisitor& v, vxMultiConstraintBase& item, const vxItemWeak& self,
                const char16_t* element)
{
    wxXmlOutputStream& w = v.GetWriter();
    w.StartElement(element);
    w.WriteAttribute(u"id", v.ItemId(self));
    w.WriteAttribute(u"draw_index", v.DrawIndex(self));
    // For a group `index` carries the group number, not the engine index the other elements store
    // there. GroupHandler relies on this: it hands the value to SetGroupNumber and registers the
    // item with -1.
    w.WriteAttribute(u"index", item.GetGroupNumber());
    std::vector<SCGObject> members;
    item.GetMemberItems(members, false);
    // The order counts, because reading joins neighbours: members 4, 7 and 9 are joined as (4, 7)
    // and then (7, 9).
    for (const SCGObject& member : members) {
        w.StartElement(u"child");
        w.WriteAttribute(u"id", v.ItemId(v.ItemOf(member)));
        w.EndElement();
    }
    v.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    w.EndElement();
}

} // namespace

void vxDocXmlOutputVisitor::Visit(vxMidpointConstraint& item, const vxItemWeak& self)
{
    // Pass 0 only settles whether the item is included and writes nothing. The later passes rely
    // on that result, so it must run before them.
    if (pass_ == 0)
        return IncludeThreeMembers(*this, item, self,
                                   {item.GetFirstPoint(), item.GetSecondPoint(), item.GetConstrainedObject()});
    if (ShouldWrite(9, self) && document_ != nullptr)
        WriteThreeMembers(*this, item, self, u"midpoint_constraint", u"midpoint");
}

void vxDocXmlOutputVisitor::Visit(vxPerpendicularBisectorConstraint& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeThreeMembers(*this, item, self,
                                   {item.GetFirstPoint(), item.GetSecondPoint(), item.GetConstrainedObject()});
    if (ShouldWrite(9, self) && document_ != nullptr)
        WriteThreeMembers(*this, item, self, u"perpendicular_bisector_constraint", u"bisector");
}

void vxDocXmlOutputVisitor::Visit(vxAngleBisectorConstraint& item, const vxItemWeak& self)
{
    // The bisector counts as a member like the two lines, so a copy of the lines without it
    // doesn't bring the constraint along.
    if (pass_ == 0)
        return IncludeThreeMembers(*this, item, self, {item.GetFirstLine(), item.GetSecondLine(), item.GetBisector()});
    if (ShouldWrite(9, self) && document_ != nullptr)
        WriteAngleBisector(*this, item, self);
}

void vxDocXmlOutputVisitor::Visit(vxPerpendicularConstraint& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeBothLines(*this, item, self);
    if (ShouldWrite(9, self) && document_ != nullptr)
        WritePerpendicular(*this, item, self, u"perpendicular");
}

void vxDocXmlOutputVisitor::Visit(vxPerpendicularAnnotation& item, const vxItemWeak& self)
{
    if (pass_ == 0)
        return IncludeBothLines(*this, item, self);
    // The annotation shares its inclusion rule and its writer with the perpendicular constraint,
    // but belongs to pass 11 instead of 9 and has its own element name.
    if (ShouldWrite(11, self) && document_ != nullptr)
        WritePerpendicular(*this, item, self, u"perpendicular_annotation");
}

void vxDocXmlOutputVisitor::Visit(vxCongruenceAnnotation& item, const vxItemWeak& self)
{
    // There is no separate branch for pass 0 here, since marks and groups add no rule about their
    // members; WritesNow alone decides.
    if (WritesNow(item, self, 11))
        WriteMark(*this, item, self, u"congruence_annotation");
}

void vxDocXmlOutputVisitor::Visit(vxParallelAnnotation& item, const vxItemWeak& self)
{
    if (WritesNow(item, self, 11))
        WriteMark(*this, item, self, u"parallel_annotation");
}

void vxDocXmlOutputVisitor::Visit(vxCongruenceConstraint& item, const vxItemWeak& self)
{
    if (WritesNow(item, self, 9))
        WriteGroup(*this, item, self, u"congruence_constraint");
}

void vxDocXmlOutputVisitor::Visit(vxParallelConstraint& item, const vxItemWeak& self)
{
    if (WritesNow(item, self, 9))
        WriteGroup(*this, item, self, u"parallel_constraint");
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

// The elements made at their start: the item, registered and current, takes
// the property children that follow directly.
class ImmediateHandler : public Handler {
public:
    using Handler::Handler;
    // The template for the elements complete at their start tag: a derived class supplies only
    // Make, while registration, style and draw order are handled here. Without a document the
    // element is skipped before Make is reached.
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr)
            return;
        parser_->RegisterItem(name, vxItemWeak(), -1);
        // Make may give back an expired item. The style step is then skipped, but the empty result
        // is still registered under the element's id.
        const vxItemWeak item = Make(*doc, a);
        // The style is the kind's defaults with what the element's own
        // children carry, never what an earlier item left to the next.
        if (const vxItemShared made = item.lock())
            made->SetDisplayProperties(vxDisplayProperties());
        parser_->RegisterItem(a.Get(u"id"), item, ParseIndex(a.Get(u"index")));
        // SetDrawIndex isn't told which item it is for, so it must follow the registration that
        // makes the new item current.
        parser_->SetDrawIndex(ParseIndex(a.Get(u"draw_index")));
    }

protected:
    // Builds the item from the attributes. It is called only once the parser and the document are
    // known to exist, so implementations needn't test for them.
    virtual vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) = 0;
    // Uses `parser_` untested, which holds because Make runs only after StartElement has checked
    // it. Only objects registered before this element can be found.
    vxItemWeak Item(XmlAttributeMap& a, const char16_t* key) const { return parser_->FindItemById(a.Get(key)); }
};

class DXH_MidpointConstraint : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        // The third attribute is `midpoint` here and `bisector` in the next handler, the same
        // names the Visit methods pass to WriteThreeMembers as `third`.
        return doc.AddMidpointConstraint(Item(a, u"pt1"), Item(a, u"pt2"), Item(a, u"midpoint"));
    }
};

class DXH_PerpendicularBisectorConstraint : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        return doc.AddPerpendicularBisectorConstraint(Item(a, u"pt1"), Item(a, u"pt2"), Item(a, u"bisector"));
    }
};

class DXH_AngleBisectorConstraint : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        return doc.AddAngleBisectorConstraint(Item(a, u"line1"), Item(a, u"line2"), Item(a, u"bisector"),
                                              ReadQuadrant(a));
    }
};

class DXH_Perpendicular : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        return doc.AddPerpendicularConstraint(Item(a, u"line1"), Item(a, u"line2"));
    }
};

class DXH_PerpendicularAnnotation : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        return doc.AddPerpendicularAnnotation(Item(a, u"line1"), Item(a, u"line2"));
    }
};

class DXH_CongruenceAnnotation : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override
    {
        return doc.AddCongruenceAnnotation(Item(a, u"parent"));
    }
};

class DXH_ParallelAnnotation : public ImmediateHandler {
public:
    using ImmediateHandler::ImmediateHandler;
    vxItemWeak Make(vxDoc& doc, XmlAttributeMap& a) override { return doc.AddParallelAnnotation(Item(a, u"parent")); }
};

// The groups a paste made, with the numbers they were stored under: the
// target's classes keep theirs and these number on after them.
struct PastedGroups {
    // The items are held weakly, so the list doesn't keep a group alive while it waits for the
    // finish step.
    std::vector<std::pair<vxItemWeak, std::int32_t>> stored;
};

// Members joined pair by pair, (m0, m1), (m1, m2), ..., into one group that
// takes the element's number (a paste renumbers it once the text is read);
// fewer than two members make nothing.
template <class Group>
class GroupHandler : public vxItemElementHandler {
public:
    GroupHandler(vxDocXmlParser* parser, std::shared_ptr<PastedGroups> pasted)
        : vxItemElementHandler(parser), pasted_(std::move(pasted))
    {
    }
    // Nothing can be made yet, as the members come as children. The element's own attributes are
    // kept in the base class until EndElement uses them.
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ != nullptr)
            StartItem(name, a);
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = Document();
        // With no document `n` is 0, and the return below is taken before the parser is used any
        // further.
        const std::size_t n = doc == nullptr ? 0 : parser_->CountChildValues(u"parent");
        if (n < 2)
            return;
        // With three members the loop runs twice: i = 1 joins m0 and m1, i = 2 joins m1 and m2.
        // Consecutive pairs share a member, which is what ties them into one group, and `result`
        // ends as the item given by the last join.
        vxItemWeak result, previous = Parent(0);
        for (std::size_t i = 1; i < n; ++i) {
            const vxItemWeak current = Parent(i);
            result = Join(*doc, previous, current);
            previous = current;
        }
        // The number is only dealt with if the last join gave a live item of type Group; otherwise
        // this step is passed over.
        if (vxLockedItem<Group> group{result}) {
            if (parser_->IsMerging()) {
                // In a paste the stored number may already belong to a group of the target. If
                // both have a group 2, setting it here would make them clash, so the pair is only
                // noted and the finish step does the numbering.
                pasted_->stored.emplace_back(result, index_);
            } else if (index_ != -1) {
                // An index of -1 means no number was stored, and the group keeps the one it got
                // when it was joined.
                group->SetGroupNumber(index_);
            }
        }
        // The item didn't exist while its property children were read, so what they left in the
        // parser is applied now. The immediate handlers need no such step, as their item is there
        // before the children come.
        if (!result.expired())
            ApplyDisplayProperties(result, parser_->GetCurrentDisplayProperties());
        // The -1 keeps the group number from being registered as an engine index. The draw index
        // is set afterwards, for the item just registered.
        parser_->RegisterItem(id_, result, -1);
        parser_->SetDrawIndex(drawIndex_);
    }

protected:
    // Joins two neighbouring members and returns the group's item. It should be of the type given
    // as Group, since the numbering in EndElement locks it as that type.
    virtual vxItemWeak Join(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) = 0;

private:
    std::shared_ptr<PastedGroups> pasted_;
};

class DXH_CongruenceConstraint : public GroupHandler<vxCongruenceConstraint> {
public:
    using GroupHandler::GroupHandler;
    vxItemWeak Join(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) override
    {
        return doc.AddCongruenceConstraint(a, b, false);
    }
};

class DXH_ParallelConstraint : public GroupHandler<vxParallelConstraint> {
public:
    using GroupHandler::GroupHandler;
    vxItemWeak Join(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) override
    {
        return doc.AddParallelConstraint(a, b, false);
    }
};

} // namespace

void RegisterRelationHandlers(vxDocXmlParser& parser)
{
    // These names must stay the same as the ones the Visit methods write; an element renamed on
    // one side only would no longer reach its handler.
    RegisterDocHandler<DXH_MidpointConstraint>(parser, u"midpoint_constraint");
    RegisterDocHandler<DXH_PerpendicularBisectorConstraint>(parser, u"perpendicular_bisector_constraint");
    RegisterDocHandler<DXH_AngleBisectorConstraint>(parser, u"angle_bisector_constraint");
    RegisterDocHandler<DXH_Perpendicular>(parser, u"perpendicular");
    RegisterDocHandler<DXH_PerpendicularAnnotation>(parser, u"perpendicular_annotation");
    RegisterDocHandler<DXH_CongruenceAnnotation>(parser, u"congruence_annotation");
    RegisterDocHandler<DXH_ParallelAnnotation>(parser, u"parallel_annotation");
    // One list for both group handlers and the finish step. Each holds a shared pointer to it, so
    // it outlives this function for as long as any of them exists.
    const auto pasted = std::make_shared<PastedGroups>();
    parser.RegisterHandler(u"congruence_constraint", std::make_shared<DXH_CongruenceConstraint>(&parser, pasted));
    parser.RegisterHandler(u"parallel_constraint", std::make_shared<DXH_ParallelConstraint>(&parser, pasted));
    // A whole read gave the groups their stored numbers and the managers
    // number on from them; a paste numbers its groups after the target's.
    parser.AddFinishStep([pasted](vxDocXmlParser& p) {
        // Runs after the whole text has been read, when every pasted group is in the list. The
        // cast picks out the managers that number groups and passes over the others.
        if (vxDoc* doc = p.GetDocument())
            for (const auto& manager : doc->GetItemManagers())
                if (auto* groups = dynamic_cast<vxMultiConstraintManager*>(manager.get())) {
                    // The list mixes congruence and parallel groups, and each of these managers is
                    // given all of it.
                    if (p.IsMerging())
                        groups->NumberBroughtClasses(*doc, pasted->stored);
                    // This comes after the pasted groups have their numbers, so that numbering
                    // goes on from the final state and not from the one before the paste.
                    groups->ContinueNumbering(*doc);
                }
        // Emptied even when there was no document, so that another read with the same parser
        // doesn't number these groups again.
        pasted->stored.clear();
    });
}
