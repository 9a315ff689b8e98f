// The undo snapshots of the tests with stand-in items: the stand-in snapshot
// writer writes the points, segments and distances; the stand-in items
// without an engine object (labels, distance measurements) are kept beside
// each text written (their kind, parents, draw place and visibility) and made
// again when that text is read.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "StandInItems.h"
#include "items/vxSnapshotStandIn.h"

class StandInItemsSnapshotIO : public vxDocSnapshotIO {
public:
    void Write(vxDoc& doc, std::u16string& text) override
    {
        base_.Write(doc, text);
        std::vector<Record> records;
        const std::vector<vxItemShared> items = doc.GetItemSet()->priority.Items();
        // Parents are named by their place among the items the writer writes.
        std::vector<vxItemShared> supported;
        for (const vxItemShared& item : items)
            if (!IsStandIn(*item))
                supported.push_back(item);
        std::map<const vxItem*, int> draw;
        doc.GetDrawOrderIndices(draw);
        for (const vxItemShared& item : items) {
            Record r;
            if (dynamic_cast<vxLabel*>(item.get()))
                r.kind = "label";
            else if (dynamic_cast<vxDistanceMeasure*>(item.get()))
                r.kind = "distance measure";
            else
                continue;
            vxItemWeakList parents;
            item->GetParents(parents);
            for (const vxItemWeak& p : parents)
                r.parents.push_back(IndexOf(supported, p.lock()));
            r.draw = draw.count(item.get()) ? draw[item.get()] : -1;
            r.visible = item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
            records.push_back(r);
        }
        // The stand-in writer marks them "unsupported": dropped here, kept beside.
        std::u16string kept;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find(u'\n', at);
            const std::u16string line = text.substr(at, end == std::u16string::npos ? end : end - at + 1);
            if (line.find(u"kind=\"unsupported\"") == std::u16string::npos)
                kept += line;
            at = end == std::u16string::npos ? text.size() : end + 1;
        }
        // Texts that differ only in the stand-ins must stay apart.
        const std::u16string closing = u"</figure_snapshot>";
        const std::size_t end = kept.rfind(closing);
        const std::string tag = "<!-- stand-ins " + std::to_string(++written_) + " -->\n";
        if (end != std::u16string::npos)
            kept.insert(end, std::u16string(tag.begin(), tag.end()));
        text = kept;
        side_[text] = records;
    }

    bool Read(vxDoc& doc, std::u16string_view text, Contents& into) override
    {
        if (!base_.Read(doc, text, into))
            return false;
        const auto found = side_.find(std::u16string(text));
        if (found == side_.end())
            return true;
        std::vector<vxItemShared> made;
        const std::vector<vxItemShared> supported = into.items->priority.Items();
        for (const Record& r : found->second) {
            auto parent = [&](std::size_t i) {
                const int at = i < r.parents.size() ? r.parents[i] : -1;
                return at >= 0 && at < static_cast<int>(supported.size()) ? supported[static_cast<std::size_t>(at)]
                                                                           : vxItemShared();
            };
            vxItemShared item;
            if (r.kind == "label")
                item = MakeLabel(parent(0));
            else
                item = std::make_shared<vxDistanceMeasure>(doc, parent(0), parent(1));
            vxDisplayProperties style = item->GetDisplayProperties();
            if (!r.visible)
                style.SetVisible(false);
            item->SetDisplayProperties(style);
            into.items->Add(item);
            made.push_back(item);
        }
        // Draw places: those the writer recorded for every item.
        std::map<const vxItem*, int> places;
        RecordDrawPlaces(into, found->second, made, places);
        into.items->SortDrawOrder(places);
        return true;
    }

private:
    struct Record {
        std::string kind;
        std::vector<int> parents;
        int draw = -1;
        bool visible = true;
    };

    static int IndexOf(const std::vector<vxItemShared>& items, const vxItemShared& item)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item)
                return static_cast<int>(i);
        return -1;
    }

    static bool IsStandIn(const vxItem& item)
    {
        return dynamic_cast<const vxLabel*>(&item) != nullptr ||
               dynamic_cast<const vxDistanceMeasure*>(&item) != nullptr;
    }

    static void RecordDrawPlaces(const Contents& into, const std::vector<Record>& records,
                                 const std::vector<vxItemShared>& made, std::map<const vxItem*, int>& places)
    {
        // The supported items keep their relative order; each stand-in goes
        // to its recorded place.
        std::vector<const vxItem*> order(into.items->drawOrder.Items().size(), nullptr);
        for (std::size_t i = 0; i < made.size(); ++i)
            if (records[i].draw >= 0 && records[i].draw < static_cast<int>(order.size()))
                order[static_cast<std::size_t>(records[i].draw)] = made[i].get();
        std::size_t slot = 0;
        for (const vxItemShared& item : into.items->drawOrder.Items()) {
            if (std::find(made.begin(), made.end(), item) != made.end())
                continue;
            while (slot < order.size() && order[slot] != nullptr)
                ++slot;
            if (slot < order.size())
                order[slot] = item.get();
        }
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] != nullptr)
                places[order[i]] = static_cast<int>(i);
    }

    vxStandInSnapshotIO base_;
    std::map<std::u16string, std::vector<Record>> side_;
    long written_ = 0;
};
