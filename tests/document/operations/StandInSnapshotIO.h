// The undo snapshots of the tests with stand-in items: the stand-in snapshot
// writer writes the geometric items and the engine's points, segments and
// distances; the stand-in distance measurements are kept beside each text
// written (their parents, draw place and style) and made again when that
// text is read.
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
        vxDocItemSet& set = *doc.GetItemSet();
        const std::vector<vxItemShared> items = set.priority.Items();
        // Parents are named by their place among the items the writer writes.
        std::vector<vxItemShared> supported, standIns;
        for (const vxItemShared& item : items)
            (IsStandIn(*item) ? standIns : supported).push_back(item);
        std::map<const vxItem*, int> draw;
        doc.GetDrawOrderIndices(draw);
        std::vector<Record> records;
        for (const vxItemShared& item : standIns) {
            Record r;
            vxItemWeakList parents;
            item->GetParents(parents);
            for (const vxItemWeak& p : parents)
                r.parents.push_back(IndexOf(supported, p.lock()));
            r.draw = draw.count(item.get()) ? draw[item.get()] : -1;
            r.style = item->GetDisplayProperties();
            records.push_back(r);
        }
        // The writer sees the document without them (its references count
        // the items it writes), and they go back to their places after.
        for (const vxItemShared& item : standIns)
            set.Remove(item);
        base_.Write(doc, text);
        for (const vxItemShared& item : standIns)
            set.Add(item);
        set.SortDrawOrder(draw);
        std::u16string kept = text;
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
            const vxItemShared item = std::make_shared<vxDistanceMeasure>(doc, parent(0), parent(1));
            item->SetDisplayProperties(r.style);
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
        std::vector<int> parents;
        int draw = -1;
        vxDisplayProperties style;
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
        return dynamic_cast<const vxDistanceMeasure*>(&item) != nullptr;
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
