#include "fileformat/vxDocXmlParser.h"

#include "engine/graph/Edges.h"
#include "fileformat/vxDocXmlOutputVisitor.h"

#include "document/vxVariableContainer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <unordered_set>

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Transformations.h"
#include "engine/graph/Vertices.h"
#include "fileformat/vxFigureElementKinds.h"
#include "items/vxAttachedItem.h"
#include "items/vxMultiConstraintBase.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/WxText.h"

namespace {

// The parser reading now, for the number readers that have none at hand.
thread_local vxDocXmlParser* gReading = nullptr;

struct ReadingScope {
    explicit ReadingScope(vxDocXmlParser* parser) : previous(gReading) { gReading = parser; }
    ~ReadingScope() { gReading = previous; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
    vxDocXmlParser* previous;
};

std::map<std::u16string, vxDocXmlParser::HandlerMaker>& HandlerMakers()
{
    static std::map<std::u16string, vxDocXmlParser::HandlerMaker> makers;
    return makers;
}

// The ASCII text, or nothing when it holds another unit.
bool Narrow(std::u16string_view text, std::string& out)
{
    out.clear();
    for (char16_t c : text) {
        if (c == 0 || c > 0x7F)
            return false;
        out += static_cast<char>(c);
    }
    return true;
}

bool ParseLong(std::u16string_view text, long long& value)
{
    std::string narrow;
    if (text.empty() || !Narrow(text, narrow))
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(narrow.c_str(), &end, 10);
    return errno == 0 && end != narrow.c_str() && *end == '\0';
}

// Congruences have no item and no place of their own in the text: made with
// their group, they go (each with its links) right after the latest segment
// of their group and what was made with it, in the order they were made.
void PlaceCongruences(const std::vector<SCGObject>& objects,
                      const std::unordered_map<const gobject*, std::size_t>& position,
                      std::unordered_map<const gobject*, double>& key)
{
    // The engine's handles and its typed pointers may name different base
    // parts of one object.
    std::unordered_map<const gsegment*, const gobject*> handles;
    for (const SCGObject& object : objects)
        if (const auto* segment = dynamic_cast<const gsegment*>(object.Get()))
            handles[segment] = object.Get();
    // The latest place of a segment and the edges made with it.
    auto placeOf = [&](const gsegment* segment) {
        double at = -1;
        const auto handle = handles.find(segment);
        if (handle == handles.end())
            return at;
        for (const gobject* o : std::initializer_list<const gobject*>{handle->second, segment->start_edge.Get(), segment->end_edge.Get()})
            if (const auto it = key.find(o); it != key.end())
                at = std::max(at, it->second);
        return at;
    };
    // Groups: congruences joined through shared segments.
    std::unordered_map<const gsegment*, const gsegment*> parent;
    std::function<const gsegment*(const gsegment*)> root = [&](const gsegment* s) {
        const auto it = parent.find(s);
        if (it == parent.end() || it->second == s)
            return s;
        return it->second = root(it->second);
    };
    std::unordered_set<const gcongruence*> made;
    for (const SCGObject& object : objects) {
        const auto* congruence = dynamic_cast<const gcongruence*>(object.Get());
        if (congruence == nullptr || key.count(object.Get()) != 0 || congruence->GetFirstSegment() == nullptr ||
            congruence->GetSecondSegment() == nullptr)
            continue;
        made.insert(congruence);
        parent[root(congruence->GetSecondSegment())] = root(congruence->GetFirstSegment());
    }
    std::unordered_map<const gsegment*, double> latest;
    for (const gcongruence* congruence : made)
        for (const gsegment* segment : {congruence->GetFirstSegment(), congruence->GetSecondSegment()}) {
            double& at = latest.try_emplace(root(segment), -1.0).first->second;
            at = std::max(at, placeOf(segment));
        }
    int count = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto* congruence = dynamic_cast<const gcongruence*>(objects[i].Get());
        if (made.count(congruence) == 0)
            continue;
        const double base = latest[root(congruence->GetFirstSegment())];
        if (base < 0)
            continue;
        const double at = base + 0.5 + 1e-3 * ++count;
        key[objects[i].Get()] = at;
        for (int j = 0; j < 4; ++j)
            if (position.count(congruence->links[j].Get()) != 0)
                key[congruence->links[j].Get()] = at + 1e-4 * (j + 1);
    }
}

// A parallel group's links have no place of their own in the text either:
// they go after the latest line of their group (and what was made with it),
// in the order they were made.
void PlaceParallels(const std::vector<SCGObject>& objects, const std::unordered_set<const gobject*>& links,
                    std::unordered_map<const gobject*, double>& key)
{
    std::unordered_map<const gobject*, SCGObject> handles;
    for (const SCGObject& object : objects)
        handles[object.Get()] = object;
    auto placeOf = [&](const gobject* line) {
        double at = -1;
        const auto handle = handles.find(line);
        if (handle == handles.end())
            return at;
        std::vector<SCGObject> made = vxDocXmlParser::OwnedEdges(handle->second);
        made.push_back(handle->second);
        for (const SCGObject& o : made)
            if (const auto it = key.find(o.Get()); it != key.end())
                at = std::max(at, it->second);
        return at;
    };
    std::unordered_map<const gobject*, const gobject*> parent;
    std::function<const gobject*(const gobject*)> root = [&](const gobject* o) {
        const auto it = parent.find(o);
        if (it == parent.end() || it->second == o)
            return o;
        return it->second = root(it->second);
    };
    std::vector<const edge*> placed;
    for (const SCGObject& object : objects) {
        const auto* link = dynamic_cast<const edge*>(object.Get());
        if (link == nullptr || links.count(object.Get()) == 0 || key.count(object.Get()) != 0 ||
            link->end1 == nullptr || link->end2 == nullptr)
            continue;
        placed.push_back(link);
        parent[root(link->end2)] = root(link->end1);
    }
    std::unordered_map<const gobject*, double> latest;
    for (const edge* link : placed)
        for (const gobject* line : {link->end1, link->end2}) {
            double& at = latest.try_emplace(root(line), -1.0).first->second;
            at = std::max(at, placeOf(line));
        }
    // The places the text gave: a link takes the first one after its base
    // that none of them holds, as it had when the text was written (an
    // incidence written at the place right after the line stays there).
    std::set<long long> taken;
    for (const auto& [object, at] : key)
        if (at >= 0 && at == std::floor(at) && at < 1e15)
            taken.insert(static_cast<long long>(at));
    for (const SCGObject& object : objects) {
        const auto* link = dynamic_cast<const edge*>(object.Get());
        if (link == nullptr || links.count(object.Get()) == 0 || key.count(object.Get()) != 0 ||
            link->end1 == nullptr || link->end2 == nullptr)
            continue;
        const double base = latest[root(link->end1)];
        if (base < 0 || base >= 1e15)
            continue;
        long long slot = static_cast<long long>(std::floor(base)) + 1;
        while (taken.count(slot) != 0)
            ++slot;
        taken.insert(slot);
        key[object.Get()] = static_cast<double>(slot);
    }
}

} // namespace

// ---- handler base ----

std::int32_t vxDocXmlParser::vxDocXmlHandler::ParseIndex(std::u16string_view text)
{
    long long value = 0;
    if (!ParseLong(text, value) || value < INT32_MIN || value > INT32_MAX)
        return -1;
    return static_cast<std::int32_t>(value);
}

bool vxDocXmlParser::vxDocXmlHandler::ParseNumber(std::u16string_view text, double& value)
{
    std::string narrow;
    if (text.empty() || !Narrow(text, narrow))
        return false;
    // strtod follows the numeric locale; the file's numbers never do.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    value = strtod_l(narrow.c_str(), &end, c);
    return end != narrow.c_str() && *end == '\0';
}

s_point vxDocXmlParser::vxDocXmlHandler::ParsePoint(std::u16string_view x, std::u16string_view y)
{
    const s_point p(ParseFinite(x, 0.0), ParseFinite(y, 0.0));
    // Beyond the range typed values keep to, what the figure derives from
    // the position (a distance, a label's place) is no number.
    if (std::fabs(p.x.value) > kFigureNumericRange || std::fabs(p.y.value) > kFigureNumericRange)
        if (vxDocXmlParser* parser = Reading()) {
            parser->Refuse(wxString::Format(_("The figure holds the position (%g, %g), beyond what a figure can hold."),
                                            p.x.value, p.y.value));
            return s_point(0.0, 0.0);
        }
    return p;
}

double vxDocXmlParser::vxDocXmlHandler::ParseFinite(std::u16string_view text, double fallback)
{
    double value = fallback;
    if (!ParseNumber(text, value))
        return fallback;
    if (std::isfinite(value))
        return value;
    // Read as anything else it would be saved back changed, or move the
    // figure to nowhere.
    if (vxDocXmlParser* parser = Reading())
        parser->Refuse(wxString::Format(_("The figure holds the number \"%s\", which is not finite."),
                                        ToWxString(std::u16string(text))));
    return fallback;
}

double vxDocXmlParser::vxDocXmlHandler::ParseSetting(std::u16string_view text, double fallback, double bound)
{
    double value = fallback;
    return ParseNumber(text, value) && std::isfinite(value) && std::fabs(value) <= bound ? value : fallback;
}

wxColour vxDocXmlParser::vxDocXmlHandler::ParseColour(std::u16string_view text)
{
    std::string narrow;
    if (text.empty() || !Narrow(text, narrow))
        return wxColour(0, 0, 0);
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(narrow.c_str(), &end, 16);
    if (errno != 0 || *end != '\0' || narrow[0] == '-' || narrow[0] == '+')
        return wxColour(0, 0, 0);
    return wxColour(static_cast<unsigned char>((value >> 16) & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                    static_cast<unsigned char>(value & 0xFF));
}

wxFont vxDocXmlParser::vxDocXmlHandler::ParseFont(std::u16string_view size, std::u16string_view family,
                                                  std::u16string_view style, std::u16string_view weight,
                                                  std::u16string_view underline, std::u16string_view face)
{
    auto integer = [](std::u16string_view text) {
        const std::int32_t v = ParseIndex(text);
        return v == -1 && text != u"-1" ? 0 : v;
    };
    // Codes the toolkit does not know become its defaults.
    const std::int32_t familyCode = integer(family), styleCode = integer(style), weightCode = integer(weight);
    const bool knownFamily = familyCode >= wxFONTFAMILY_DEFAULT && familyCode < wxFONTFAMILY_MAX;
    const bool knownStyle = styleCode == wxFONTSTYLE_NORMAL || styleCode == wxFONTSTYLE_ITALIC ||
                            styleCode == wxFONTSTYLE_SLANT;
    wxFontInfo info(std::clamp(integer(size), 1, 1000));
    info.Family(knownFamily ? static_cast<wxFontFamily>(familyCode) : wxFONTFAMILY_DEFAULT)
        .Style(knownStyle ? static_cast<wxFontStyle>(styleCode) : wxFONTSTYLE_NORMAL)
        .Weight(weightCode >= 1 && weightCode <= 1000 ? weightCode : wxFONTWEIGHT_NORMAL)
        .Underlined(integer(underline) != 0)
        .FaceName(ToWxString(std::u16string(face)));
    return wxFont(info);
}

int vxDocXmlParser::vxDocXmlHandler::ReadAttachMode(XmlAttributeMap& attributes)
{
    const std::u16string& text = attributes.Get(u"attach_mode");
    attachMode_ = text.empty() || text == u"constant_clearance" ? 1 : 0;
    return attachMode_;
}

bool vxDocXmlParser::vxDocXmlHandler::ApplyAttachMode(const vxItemWeak& item) const
{
    vxLockedItem<vxAttachedItem> attached(item);
    if (attachMode_ == -1 || !attached)
        return false;
    attached->SetPlacementMode(attachMode_, false);
    return true;
}

bool vxDocXmlParser::vxDocXmlHandler::SetAttachmentPosition(const vxItemWeak& item, const s_point& point) const
{
    vxLockedItem<vxAttachedItem> attached(item);
    if (!attached)
        return false;
    // As the writer stores it (vxDocXmlOutputVisitor::StoredPosition).
    const bool ignoreLabelSize = vxDocXmlOutputVisitor::StoresWithoutLabelSize(*attached.item);
    attached->SetAttachmentPoint(point, ignoreLabelSize);
    attached->KeepStoredPoint(point, ignoreLabelSize);
    return true;
}

bool vxDocXmlParser::vxDocXmlHandler::ApplyDisplayProperties(const vxItemWeak& item,
                                                             const vxDisplayProperties& properties)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return false;
    shared->SetDisplayProperties(properties);
    return true;
}

bool vxDocXmlParser::vxDocXmlHandler::ApplyResultSettings(const vxItemWeak& item) const
{
    const vxItemShared shared = item.lock();
    if (parser_ == nullptr || !parser_->WereResultSettingsRead() || !shared)
        return false;
    shared->SetResultSettings(parser_->GetResultSettings());
    return true;
}

// ---- parser ----

void vxDocXmlParser::AddHandlerMaker(const std::u16string& name, HandlerMaker maker)
{
    HandlerMakers()[name] = std::move(maker);
}

vxDocXmlParser::vxDocXmlParser(vxDoc* document, bool merging)
    : document_(document), merging_(merging), resultSettings_(vxResultSettings::ConstructDefault())
{
    RegisterCommonHandlers(*this);
    RegisterSectionHandlers(*this);
    RegisterGeometricHandlers(*this);
    RegisterPolygonHandlers(*this);
    RegisterCurveHandlers(*this);
    RegisterTransformHandlers(*this);
    RegisterMechanicsHandlers(*this);
    RegisterPlotTableHandlers(*this);
    RegisterValueHandlers(*this);
    RegisterRelationHandlers(*this);
    RegisterMeasurementHandlers(*this);
    RegisterTextHandlers(*this);
    for (const auto& [name, maker] : HandlerMakers())
        RegisterHandler(name, maker(*this));
}

vxDocXmlParser::~vxDocXmlParser() { ClearHandlers(); }

void vxDocXmlParser::CaptureExistingNames()
{
    existingVariables_.clear();
    existingValues_.clear();
    existingFunctions_.clear();
    if (document_ == nullptr || !document_->HasFigureEngine())
        return;
    SymVariableArray variables;
    document_->GetEngineVariables(variables);
    for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
        existingVariables_.push_back(variables.GetName(i).GetText());
        existingValues_[variables.GetName(i).GetText()] = variables.GetElement(i).GetValue();
    }
    vxEngineFunctionArray functions;
    document_->GetEngineFunctions(functions);
    for (const auto& entry : functions)
        existingFunctions_.push_back(entry.first);
}

bool vxDocXmlParser::Begin(bool captureNames)
{
    if (document_ == nullptr)
        return false;
    // Only a merge keeps what the target already has: an undo snapshot or a
    // file read whole gives every variable its stored settings.
    if (captureNames && merging_)
        CaptureExistingNames();
    engineIndices_.clear();
    errorCode_ = kNoError;
    refusal_.clear();
    return true;
}

vxDocXmlParser* vxDocXmlParser::Reading() { return gReading; }

void vxDocXmlParser::Refuse(const wxString& reason)
{
    if (errorCode_ == kRefused)
        return;
    errorCode_ = kRefused;
    refusal_ = reason;
    // The rest of the text is not read: a running parse goes on to the end
    // dispatching nothing.
    ClearHandlers();
}

bool vxDocXmlParser::ParseFile(const std::u16string& path)
{
    const ReadingScope reading(this);
    return Begin(false) && Finish(vxXMLParser::ParseFile(path));
}

bool vxDocXmlParser::ParseBuffer(const void* bytes, std::size_t byteCount)
{
    const ReadingScope reading(this);
    return Begin(true) && Finish(vxXMLParser::ParseBuffer(bytes, byteCount));
}

bool vxDocXmlParser::ParseText(std::u16string_view text)
{
    const ReadingScope reading(this);
    return Begin(true) && Finish(vxXMLParser::ParseString(text));
}

bool vxDocXmlParser::Finish(bool parsed)
{
    if (!parsed) {
        if (errorCode_ == kNoError)
            errorCode_ = kParseError;
        return false;
    }
    if (errorCode_ != kNoError)
        return false;
    // By index and by copy: a step that adds another runs it after the rest.
    for (std::size_t i = 0; i < finishSteps_.size(); ++i) {
        const std::function<void(vxDocXmlParser&)> step = finishSteps_[i];
        step(*this);
    }
    finishSteps_.clear();
    if (!merging_ && document_->HasFigureEngine()) {
        RestoreEngineOrder(*document_->GetFigureEngine());
    } else {
        // Lowest place first, so that no later move shifts one already made.
        std::stable_sort(engineIndices_.begin(), engineIndices_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [weak, index] : engineIndices_) {
            const vxItemShared item = weak.lock();
            if (item && index >= 0)
                document_->SetObjectOrder(item->GetEngineObject(), index);
        }
    }
    if (!drawIndexByItem_.empty())
        if (vxDoc::ItemSet* set = document_->GetItemSet())
            set->SortDrawOrder(drawIndexByItem_);
    if (!merging_)
        RestoreCreationOrder();
    return true;
}

void vxDocXmlParser::RestoreCreationOrder()
{
    vxDoc::ItemSet* set = document_->GetItemSet();
    if (set == nullptr || creationOrder_.empty())
        return;
    // The draw order is restored by now: when it holds as many items as the
    // text recorded, its places are the written ones (boxes write no draw
    // index of their own); otherwise only the items that gave one are known.
    const std::vector<vxItemShared> drawn = set->drawOrder.Items();
    const bool whole = drawn.size() == creationOrder_.size();
    std::vector<std::pair<vxItemShared, std::uint64_t>> indices;
    std::uint64_t span = 0;
    for (std::size_t i = 0; i < creationOrder_.size() && i <= static_cast<std::size_t>(INT32_MAX); ++i) {
        vxItemShared item;
        if (whole) {
            item = drawn[i];
        } else {
            const auto it = drawIndexByNumber_.find(static_cast<int>(i));
            item = it != drawIndexByNumber_.end() ? it->second.lock() : vxItemShared();
        }
        if (!item)
            continue;
        indices.emplace_back(item, creationOrder_[i]);
        span = std::max(span, creationOrder_[i]);
    }
    // A text that holds the same offset twice was not written by this program.
    std::vector<std::uint64_t> seen;
    for (const auto& entry : indices)
        seen.push_back(entry.second);
    std::sort(seen.begin(), seen.end());
    if (indices.empty() || std::adjacent_find(seen.begin(), seen.end()) != seen.end() || span >= (1ull << 40))
        return;
    const std::uint64_t first = vxItem::ReserveCreationIndices(span + 1);
    for (auto& entry : indices)
        entry.second += first;
    set->priority.SetCreationIndices(indices);
}

void vxDocXmlParser::RestoreEngineOrder(FigureEngine& engine)
{
    std::vector<SCGObject> objects;
    engine.VisitObjects([&](const SCGObject& o) { objects.push_back(o); });
    std::unordered_map<const gobject*, std::size_t> position;
    for (std::size_t i = 0; i < objects.size(); ++i)
        position[objects[i].Get()] = i;
    // Each item's object goes to its written place. The objects made with it
    // (the edges tying a segment, circle or conic to its points) have no item
    // and no place of their own in the text: they keep the distance from it
    // they were made at, as they had when the text was written.
    std::unordered_map<const gobject*, double> key;
    auto place = [&](const SCGObject& object, double at) {
        key[object.Get()] = at;
        for (const SCGObject& edge : vxDocXmlParser::OwnedEdges(object))
            if (edge.Get() != nullptr && position.count(edge.Get()) != 0 && key.count(edge.Get()) == 0)
                key[edge.Get()] = at + (static_cast<double>(position[edge.Get()]) -
                                        static_cast<double>(position[object.Get()]));
    };
    std::vector<SCGObject> unplaced;
    for (const auto& [weak, index] : engineIndices_) {
        const vxItemShared item = weak.lock();
        const SCGObject object = item ? item->GetEngineObject() : SCGObject();
        if (object.Get() == nullptr || position.count(object.Get()) == 0)
            continue;
        if (index < 0)
            unplaced.push_back(object);
        else
            place(object, index);
    }
    // An element without its place takes the next one no element holds, in
    // the order read: put between the written places it would move every
    // object after it, and the figure saved again would not be the one read.
    // A text without any places keeps the order its objects were made in.
    // The places the objects made along with a placed one take below count
    // as held too, and an unplaced object takes a run of free places for
    // itself and what was made along with it: otherwise it shares a place
    // with one of them, and the order the sort settles there is not the one
    // the saved file, with every place written, opens in.
    if (!unplaced.empty() && !key.empty()) {
        std::unordered_set<long long> taken;
        for (const auto& entry : key)
            taken.insert(static_cast<long long>(std::floor(entry.second)));
        std::unordered_map<const gobject*, std::size_t> madeAlong;
        for (const SCGObject& object : unplaced)
            madeAlong.emplace(object.Get(), 0);
        double lastKey = -1;
        std::size_t lastPosition = 0;
        const gobject* lastUnplaced = nullptr;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const gobject* o = objects[i].Get();
            if (const auto it = key.find(o); it != key.end()) {
                lastKey = it->second, lastPosition = i, lastUnplaced = nullptr;
            } else if (madeAlong.count(o) != 0) {
                lastKey = -1, lastUnplaced = o;
            } else if (lastUnplaced != nullptr) {
                ++madeAlong[lastUnplaced];
            } else if (lastKey >= 0) {
                taken.insert(static_cast<long long>(std::floor(lastKey + static_cast<double>(i - lastPosition))));
            }
        }
        for (const SCGObject& object : unplaced) {
            if (key.count(object.Get()) != 0)
                continue;
            const auto run = static_cast<long long>(madeAlong[object.Get()]);
            long long next = 0;
            for (;; ++next) {
                long long free = 0;
                while (free <= run && taken.count(next + free) == 0)
                    ++free;
                if (free > run)
                    break;
            }
            place(object, static_cast<double>(next));
            for (long long k = 0; k <= run; ++k)
                taken.insert(next + k);
            for (const SCGObject& edge : vxDocXmlParser::OwnedEdges(object))
                if (const auto it = key.find(edge.Get()); it != key.end())
                    taken.insert(static_cast<long long>(std::floor(it->second)));
        }
    }
    PlaceCongruences(objects, position, key);
    std::unordered_set<const gobject*> links;
    for (const vxItemShared& item : document_->GetItemSet()->priority.Items())
        if (const auto* group = dynamic_cast<const vxParallelConstraint*>(item.get())) {
            std::vector<SCGObject> members;
            group->CopyMembersTo(members, false);
            for (const SCGObject& link : members)
                links.insert(link.Get());
        }
    PlaceParallels(objects, links, key);
    // What else the engine made along with an item's object follows the
    // object before it in the same way.
    double lastKey = -1;
    std::size_t lastPosition = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto it = key.find(objects[i].Get());
        if (it != key.end()) {
            lastKey = it->second;
            lastPosition = i;
        } else if (lastKey >= 0) {
            key[objects[i].Get()] = lastKey + static_cast<double>(i - lastPosition);
        }
    }
    std::vector<std::size_t> order(objects.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto keyOf = [&](std::size_t i) {
        const auto it = key.find(objects[i].Get());
        return it == key.end() ? static_cast<double>(objects.size() + i) : it->second;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keyOf(a) < keyOf(b); });
    // Lowest place first, so that no later move shifts one already made. The
    // list is followed here so that an object already at its place is not
    // moved: each move walks the whole list, and a figure read in the order
    // it was written needs none.
    // All objects active (as after a read): the list is set in one go, as
    // the moves below would leave it, without their walk of the list each.
    std::vector<const gobject*> wanted(order.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        wanted[rank] = objects[order[rank]].Get();
    if (engine.SetObjectOrder(wanted))
        return;
    std::vector<const gobject*> current(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        current[i] = objects[i].Get();
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const SCGObject& object = objects[order[rank]];
        if (current[rank] == object.Get() || !engine.SetObjectIndex(object, static_cast<int>(rank)))
            continue;
        current.erase(std::find(current.begin(), current.end(), object.Get()));
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(std::min(rank, current.size())), object.Get());
    }
}

std::vector<SCGObject> vxDocXmlParser::OwnedEdges(const SCGObject& object)
{
    if (const auto* segment = dynamic_cast<const gsegment*>(object.Get()))
        return {segment->start_edge, segment->end_edge};
    if (const auto* circle = dynamic_cast<const gcircle*>(object.Get()))
        return {circle->centre_edge, circle->rim_edge};
    if (const auto* conic = dynamic_cast<const gcentral_conic*>(object.Get()))
        return {conic->focus_edge[0], conic->focus_edge[1], conic->on_curve_edge};
    if (const auto* relation = dynamic_cast<const grelation*>(object.Get()))
        return {relation->dependency[0], relation->dependency[1], relation->dependency[2]};
    if (const auto* congruence = dynamic_cast<const gcongruence*>(object.Get()))
        return {congruence->links[0], congruence->links[1], congruence->links[2], congruence->links[3]};
    if (object.Get() != nullptr && object->GetTypeId() == GType::Point)
        return ImageEdges(object, SCGObject());
    return {};
}

std::vector<SCGObject> vxDocXmlParser::ImageEdges(const SCGObject& image, const SCGObject& transformation)
{
    std::vector<SCGObject> out;
    const std::vector<SCGObject>* edges = image.Get() != nullptr ? image->IncidentEdges() : nullptr;
    if (edges == nullptr)
        return out;
    for (const SCGObject& e : *edges) {
        const auto* tie = e->GetTypeId() == GType::Image ? dynamic_cast<const gimage*>(e.Get()) : nullptr;
        if (tie == nullptr || tie->source || tie->end2 != image.Get() ||
            (transformation.Get() != nullptr && tie->end1 != transformation.Get()))
            continue;
        out.push_back(e);
        if (tie->paired != nullptr)
            out.push_back(SCGObject(tie->paired));
    }
    return out;
}

void vxDocXmlParser::RegisterItem(const std::u16string& id, const vxItemWeak& item, std::int32_t engineIndex)
{
    items_[id] = item;
    if (!item.expired())
        engineIndices_.emplace_back(item, engineIndex);
    currentItem_ = item;
    currentProperties_.ClearOverrides();
    resultSettingsRead_ = false;
}

vxItemWeak vxDocXmlParser::FindItemById(const std::u16string& id)
{
    const auto it = items_.find(id);
    return it == items_.end() ? vxItemWeak() : it->second;
}

namespace {

bool IsPointItem(const vxItemShared& item)
{
    const SCGObject object = item->GetEngineObject();
    return object.Get() != nullptr && object->GetTypeId() == GType::Point;
}

} // namespace

vxItemWeak vxDocXmlParser::FindPointById(const std::u16string& id)
{
    const vxItemWeak found = FindItemById(id);
    const vxItemShared item = found.lock();
    if (!item || IsPointItem(item))
        return found;
    Refuse(wxString::Format(_("The figure uses item \"%s\" as a point, but that item is of the kind \"%s\"."), ToWxString(id),
                            item->GetTypeName()));
    return vxItemWeak();
}

vxItemWeak vxDocXmlParser::FindCurveById(const std::u16string& id)
{
    const vxItemWeak found = FindItemById(id);
    const vxItemShared item = found.lock();
    if (!item || !IsPointItem(item))
        return found;
    Refuse(wxString::Format(_("The figure uses its point \"%s\" as a curve."), ToWxString(id)));
    return vxItemWeak();
}

void vxDocXmlParser::SetDrawIndex(std::int32_t drawIndex)
{
    if (!currentItem_.expired())
        RecordDrawIndex(drawIndex, currentItem_);
}

void vxDocXmlParser::RecordDrawIndex(std::int32_t drawIndex, const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return;
    const int key = drawIndex == -1 ? -shared->GetCategory() : drawIndex;
    drawIndexByNumber_[key] = item;
    drawIndexByItem_[shared.get()] = key;
}

std::size_t vxDocXmlParser::CountChildValues(const std::u16string& key) const
{
    const auto it = childValues_.find(key);
    return it == childValues_.end() ? 0 : it->second.size();
}

std::u16string vxDocXmlParser::GetChildValue(const std::u16string& key, std::size_t i) const
{
    const auto it = childValues_.find(key);
    return it == childValues_.end() || i >= it->second.size() ? std::u16string() : it->second[i];
}

SymExpression vxDocXmlParser::GetExpression(const std::u16string& name) const
{
    const auto it = expressions_.find(name);
    return it == expressions_.end() ? SymExpression() : vxApplyDefinedFunctions(it->second, knownFunctions);
}

bool vxDocXmlParser::GetAnnotation(const std::u16string& name, MUIObjectHandle& layout, std::int32_t& angleMode) const
{
    const auto it = annotations_.find(name);
    if (it == annotations_.end())
        return false;
    layout = it->second.first;
    angleMode = it->second.second;
    return true;
}

vxValue vxDocXmlParser::GetValue(const std::u16string& name) const
{
    vxValue value = vxValue::ConstructExpression(SymExpression(), 0);
    value.SetStoredForms(GetExpression(name), GetExpression(name + u"_in_degrees"));
    return value;
}

void vxDocXmlParser::SetKindDefaults(int kind, const vxDisplayProperties& properties)
{
    if (kind >= 0 && kind < kDisplayKindCount)
    {
        kindDefaults_[static_cast<std::size_t>(kind)] = properties;
        kindRead_[static_cast<std::size_t>(kind)] = true;
    }
}

vxDisplayProperties vxDocXmlParser::GetKindDefaults(int kind) const
{
    return kind >= 0 && kind < kDisplayKindCount ? kindDefaults_[static_cast<std::size_t>(kind)]
                                                  : vxDisplayProperties();
}

void vxDocXmlParser::SetResultSettings(const vxResultSettings& settings)
{
    resultSettings_ = settings;
    resultSettingsRead_ = true;
}

void vxDocXmlParser::SetExpression(const std::u16string& name, const SymExpression& expression)
{
    vxSetVariableValues(expression, existingValues_);
    expressions_[name] = expression;
}

bool vxDocXmlParser::IsExistingVariable(const std::u16string& name) const
{
    return std::find(existingVariables_.begin(), existingVariables_.end(), name) != existingVariables_.end();
}

bool vxDocXmlParser::IsExistingFunction(const std::u16string& name) const
{
    return std::find(existingFunctions_.begin(), existingFunctions_.end(), name) != existingFunctions_.end();
}
