// The property submenus: what the selection has in common, the choice and
// colour submenus, and the setters that carry a picked choice out.
#include "dialogs/vxDisplayPropertiesMenuManager.h"

#include <map>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/windowid.h>

#include "dialogs/vxDisplayPropertyCatalogue.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "items/vxEnvelope.h"
#include "toolkit/CustomColourPalette.h"
#include "toolkit/WxText.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

// Command identifiers shared by all managers. The first constructor fills the pool, NextCommandId
// adds to it when a build needs more, and each build starts again from its beginning.
std::vector<int> vxDisplayPropertiesMenuManager::s_pool;

namespace {

using Style = vxDisplayProperties;

// Display kinds that change labels or carry output entries.
constexpr int kMeasurementKind = 4;
// Expressions show the symbol entry as "Show Expression".
constexpr int kExpressionKind = 5;
// For this kind the point entries speak of symbols: "Symbol Properties" and "Symbol Size".
constexpr int kMechanicsInputKind = 33;
// Together with kMeasurementKind, the kinds that get the output group.
constexpr int kMechanicsOutputKind = 34;

// The bits of the output entries.
constexpr int kUseAssumptionsBit = 32;
// These bits equal those of the same rows in the property grid: 32, 33 and 35.
constexpr int kUseIntermediateBit = 33;
constexpr int kShowNameBit = 35;

// The toolkit-independent codes of the "Text Style" choices.
constexpr long kBoldCode = 92;
// The codes only have to agree between the menu built by EntryMaker and the switch in
// ToggleTextStyle; they are never passed to wxFont.
constexpr long kItalicCode = 93;
constexpr long kUnderlineCode = 3;

// Asked twice, once to build the output group and once to carry its choices out, so both sides
// must use the same test.
bool IsOutputKind(int kind) { return kind == kMeasurementKind || kind == kMechanicsOutputKind; }

// Entries sorted by their labels, 16-bit unit by unit.
using EntryList = std::multimap<std::u16string, std::pair<wxString, wxMenu*>>;

// A null submenu is dropped here, so an entry that could not be made, such as a colour menu
// without a palette, does not appear. Equal labels both stay, as the list is a multimap.
void Enter(EntryList& list, const wxString& label, wxMenu* submenu)
{
    if (submenu != nullptr)
        list.emplace(ToU16String(label), std::make_pair(label, submenu));
}

// One property entry of a group or on its own.
enum class Entry {
    LineThickness, LineStyle, LineColour, FillStyle, FillColour, Transparency, PointColour, PointSize,
    // Text size and text style are two entries on one property bit, the font's; later only the
    // label tells them apart.
    TextColour, TextSize, TextStyle, ShowLabels, Subdivisions, Units, UseAssumptions, UseIntermediate, ShowName,
    ArrowHeads, TicCount, ShowArrowheads, Pinned, ShowSymbol, CongruenceStyle,
};

// Ties an entry to the bit that must be in the common set for it to be shown, and that its command
// carries back.
struct EntryRow {
    Entry entry;
    int bit;
};

// A submenu holding related entries. A mask of 0 marks the output group, which is chosen by kind
// because no common set could match it.
struct Group {
    const char* label;
    vxPropertySet mask;
    std::vector<EntryRow> entries;
};

// Built once with untranslated labels, so translation happens at each menu build. The order here
// is not the order on screen, since BuildSubmenus sorts by translated label.
const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {"Line Properties", Style::kLineGroup,
         {{Entry::LineThickness, Style::kLineWidthBit}, {Entry::LineStyle, Style::kLineStyleBit},
          {Entry::LineColour, Style::kLineColourBit}}},
        {"Fill Properties", Style::kFillGroup,
         {{Entry::FillStyle, Style::kFillStyleBit}, {Entry::FillColour, Style::kFillColourBit},
          {Entry::Transparency, Style::kTransparencyBit}}},
        {"Point Properties", Style::kPointGroup,
         {{Entry::PointColour, Style::kPointColourBit}, {Entry::PointSize, Style::kPointSizeBit}}},
        {"Text Properties", Style::kTextGroup,
         {{Entry::TextColour, Style::kTextColourBit}, {Entry::TextSize, Style::kTextFontBit},
          {Entry::TextStyle, Style::kTextFontBit}}},
        {"Axis Properties", Style::kAxisGroup,
         {{Entry::ShowLabels, Style::kAxisLabelsBit}, {Entry::Subdivisions, Style::kAxisSubdivisionsBit},
          {Entry::Units, Style::kAxisUnitsBit}}},
        // Made for the output kinds whatever the common set holds.
        {"Output Properties", 0,
         {{Entry::UseAssumptions, kUseAssumptionsBit}, {Entry::UseIntermediate, kUseIntermediateBit},
          {Entry::ShowName, kShowNameBit}}},
    };
    return groups;
}

// Entries placed directly in the menu beside the groups. Show Symbol is tied to the hide bit, so
// its value is negated both when shown and when stored.
const std::vector<EntryRow>& SingleEntries()
{
    static const std::vector<EntryRow> singles = {
        {Entry::ArrowHeads, Style::kArrowPlacementBit},  {Entry::TicCount, Style::kTicCountBit},
        {Entry::ShowArrowheads, Style::kShowArrowheadsBit}, {Entry::Pinned, Style::kPinnedBit},
        {Entry::ShowSymbol, Style::kHideSymbolBit},      {Entry::CongruenceStyle, Style::kAngleCongruenceStyleBit},
    };
    return singles;
}

// Gives the untranslated label. "Text Style" and the three output labels are also compared
// literally in ApplyChoice, so changing one here without the other would leave its command without
// effect or treat a style as a size.
const char* EntryLabel(Entry entry, int kind)
{
    switch (entry) {
    case Entry::LineThickness: return "Line Thickness";
    case Entry::LineStyle: return "Line Style";
    case Entry::LineColour: return "Line Color";
    case Entry::FillStyle: return "Fill Style";
    case Entry::FillColour: return "Fill Color";
    case Entry::Transparency: return "Transparency";
    case Entry::PointColour: return "Point Color";
    case Entry::PointSize: return kind == kMechanicsInputKind ? "Symbol Size" : "Point Size";
    case Entry::TextColour: return "Text Color";
    case Entry::TextSize: return "Text Size";
    case Entry::TextStyle: return "Text Style";
    case Entry::ShowLabels: return "Show Labels";
    case Entry::Subdivisions: return "Subdivisions";
    case Entry::Units: return "Units";
    case Entry::UseAssumptions: return "Use Assumptions";
    case Entry::UseIntermediate: return "Use Intermediate Variables";
    case Entry::ShowName: return "Show Name";
    case Entry::ArrowHeads: return "Arrow Heads";
    case Entry::TicCount: return "Tic/Arc Count";
    case Entry::ShowArrowheads: return "Show Arrowheads";
    case Entry::Pinned: return "Pinned";
    case Entry::ShowSymbol: return kind == kExpressionKind ? "Show Expression" : "Show Symbol";
    case Entry::CongruenceStyle: return "Congruence Style";
    }
    return "";
}

const char* GroupLabel(const Group& group, int kind)
{
    if (group.mask == Style::kPointGroup && kind == kMechanicsInputKind)
        return "Symbol Properties";
    return group.label;
}

// A choice list: values with their labels, translated unless made of digits
// or a percentage.
struct Choices {
    // The two lists run in parallel, label i naming value i, so every addition must extend both.
    std::vector<wxVariant> values;
    std::vector<wxString> labels;

    // Returns the object itself so that lists can be written as a chain. The value is held as a
    // long, the type the current value must also have when the two are compared.
    Choices& Add(long value, const char* label)
    {
        values.emplace_back(value);
        labels.push_back(wxGetTranslation(label));
        return *this;
    }
    // Digits serve as their own label and bypass translation.
    Choices& Number(long value)
    {
        values.emplace_back(value);
        labels.push_back(wxString::Format("%ld", value));
        return *this;
    }
};

Choices Numbers(std::initializer_list<long> numbers)
{
    Choices c;
    for (long n : numbers)
        c.Number(n);
    return c;
}

// Holds bool variants, not longs; the current value given with this list must be a bool variant as
// well.
Choices YesNo()
{
    Choices c;
    c.values = {wxVariant(true), wxVariant(false)};
    c.labels = {_("Yes"), _("No")};
    return c;
}

// The numbers are written into the style unchanged when picked, so they must be the codes that
// GetLineStyle returns.
Choices LineStyles()
{
    return Choices().Add(100, "Solid").Add(101, "Dot").Add(102, "Long Dash").Add(103, "Short Dash").Add(104, "Dot Dash");
}

// As with the line styles, these codes pass straight to the setter. Their gaps are harmless
// because choices are matched by value, not by position.
Choices FillStyles()
{
    return Choices()
        .Add(100, "Solid")
        .Add(106, "None")
        .Add(111, "Backward diagonal hatch")
        .Add(112, "Cross-diagonal hatch")
        .Add(113, "Forward diagonal hatch")
        .Add(114, "Cross hatch")
        .Add(115, "Horizontal hatch")
        .Add(116, "Vertical hatch");
}

// Eleven steps from 0% to 100%. A stored value between them, such as 25, equals none, so no entry
// is marked on its account.
Choices Percentages()
{
    Choices c;
    for (long p = 0; p <= 100; p += 10) {
        c.values.emplace_back(p);
        c.labels.push_back(wxString::Format("%ld%%", p));
    }
    return c;
}

// The single item's result settings; none for several items or a kind without them.
bool SingleSettings(const vxItemShared& single, vxResultSettings& settings)
{
    // The pointer is tested first, so an empty one gives false without being followed.
    return single && single->GetResultSettings(settings);
}

// Supplies the mark for the output entries from the result settings, as the style does not hold
// them. Without a single item that has settings, Yes is marked whatever the items hold.
wxVariant OutputCurrent(Entry entry, const vxItemShared& single)
{
    vxResultSettings s;
    if (!SingleSettings(single, s))
        return wxVariant(true);
    switch (entry) {
    case Entry::UseAssumptions: return wxVariant(s.assumptions);
    case Entry::UseIntermediate: return wxVariant(!s.substitute);
    default: return wxVariant(s.ShowsName());
    }
}

// GTK draws pictures on plain menu items only: a radio item given one logs
// an invalid cast and shows nothing, so there the label alone names the
// colour.
#ifdef __WXGTK__
constexpr bool kRadioItemsShowPictures = false;
#else
constexpr bool kRadioItemsShowPictures = true;
#endif

// A 16 by 12 picture filled with the colour.
wxBitmap Swatch(const wxColour& colour)
{
    wxBitmap bitmap(16, 12);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // The bitmap must be released from the device context before it is copied out as the result.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}


}  // namespace

// ---- construction and the frame's chain ----

vxDisplayPropertiesMenuManager::vxDisplayPropertiesMenuManager()
{
    // Only the first manager reserves identifiers; later ones find the pool filled and share it.
    // Sharing works because each manager binds the commands on itself.
    if (s_pool.empty())
        for (std::size_t i = 0; i < kPoolSize; ++i)
            s_pool.push_back(wxIdManager::ReserveId());
}

vxDisplayPropertiesMenuManager::~vxDisplayPropertiesMenuManager()
{
    // pushedOn_ is non-null only while the frame still lives, since OnFrameDestroyed clears it. A
    // handler must leave the window's chain before it is destroyed.
    if (pushedOn_ != nullptr)
        pushedOn_->RemoveEventHandler(this);
}

void vxDisplayPropertiesMenuManager::PushOnto(wxWindow* frame)
{
    // A manager sits on one window at a time, so a second call changes nothing.
    if (pushedOn_ != nullptr || frame == nullptr)
        return;
    frame->PushEventHandler(this);
    pushedOn_ = frame;
    // Once on the chain, the manager sees the frame's events itself and can bind the destroy event
    // on its own table.
    Bind(wxEVT_DESTROY, &vxDisplayPropertiesMenuManager::OnFrameDestroyed, this);
}

void vxDisplayPropertiesMenuManager::OnFrameDestroyed(wxWindowDestroyEvent& event)
{
    // Destroy events are command events and travel up from child windows too. The comparison below
    // therefore ignores all but the one of the frame itself.
    event.Skip();
    // A window may go only with its own handlers left on its chain.
    if (event.GetEventObject() != pushedOn_ || pushedOn_ == nullptr)
        return;
    Unbind(wxEVT_DESTROY, &vxDisplayPropertiesMenuManager::OnFrameDestroyed, this);
    pushedOn_->RemoveEventHandler(this);
    pushedOn_ = nullptr;
}

std::size_t vxDisplayPropertiesMenuManager::CountBoundHandlers() const
{
    std::size_t count = 0;
    // The toolkit may leave null slots where handlers were unbound, hence the test of each entry.
    // Only menu bindings are counted, so the destroy binding is left out.
    if (m_dynamicEvents != nullptr)
        for (const wxDynamicEventTableEntry* entry : *m_dynamicEvents)
            if (entry != nullptr && entry->m_eventType == wxEVT_MENU)
                ++count;
    return count;
}

// ---- what the selection has in common ----

void vxDisplayPropertiesMenuManager::AddPropertyMenus(wxMenu* menu, int position, const vxItemWeakList& selection)
{
    // Starts with every property and keeps only what each live item supports. If one item offers
    // line and fill and another line and text, the line properties remain.
    vxPropertySet common = kAllDisplayProperties;
    vxDisplayProperties style;
    int kind = -1;
    // Set only for a selection of exactly one entry; otherwise it stays empty and OutputCurrent
    // falls back to Yes.
    vxItemShared single;
    if (selection.size() == 1)
        single = selection.front().lock();
    for (const vxItemWeak& weak : selection) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        // Kind and style are overwritten on each turn, so labels and marked values come from the
        // last live item, while the common set covers them all.
        kind = item->GetDisplayKind();
        common &= ApplicableDisplayProperties(*item);
        style = item->GetDisplayProperties();
    }
    // The kind is still -1 when every item has gone or none was selected; the menu is then left as
    // it was.
    if (kind < 0)
        return;
    BuildSubmenus(menu, position, common, style, kind, single);
}

// ---- building ----

namespace {

// Makes the submenu of one entry.
class EntryMaker {
public:
    // Keeps references to the manager and the style, so it may live only as long as the build that
    // made it.
    EntryMaker(vxDisplayPropertiesMenuManager& manager, const vxDisplayProperties& style, int kind,
               const vxItemShared& single)
        : m_(manager), style_(style), kind_(kind), single_(single)
    {
    }

    // Builds the submenu for one entry with the current value marked. Making it already uses up
    // command identifiers and binds handlers, so it is called only for entries that will be shown.
    // The result may be null for a colour entry.
    wxMenu* Make(const EntryRow& row) const
    {
        const wxString label = wxGetTranslation(EntryLabel(row.entry, kind_));
        const vxPropertySet set = vxPropertyBit(row.bit);
        const Style& s = style_;
        const int k = kind_;
        switch (row.entry) {
        case Entry::LineThickness: return Radio(label, Numbers({1, 2, 3, 4, 5}), s.GetLineWidth(k), set);
        case Entry::LineStyle: return Radio(label, LineStyles(), s.GetLineStyle(k), set);
        case Entry::LineColour: return m_.MakeColourMenu(label, s.GetLineColour(k), set);
        case Entry::FillStyle: return Radio(label, FillStyles(), s.GetFillStyle(k), set);
        case Entry::FillColour: return m_.MakeColourMenu(label, s.GetFillColour(k), set);
        case Entry::Transparency: return Radio(label, Percentages(), s.GetTransparency(k), set);
        case Entry::PointColour: return m_.MakeColourMenu(label, s.GetPointColour(k), set);
        case Entry::PointSize: return Radio(label, Numbers({1, 2, 3, 4, 5}), s.GetPointSize(k), set);
        case Entry::TextColour: return m_.MakeColourMenu(label, s.GetTextColour(k), set);
        case Entry::TextSize:
            return Radio(label, Numbers({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}),
                         s.GetTextFont(k).GetPointSize(), set);
        case Entry::TextStyle: return TextStyle(label, set);
        // The explicit wxVariant picks the variant overload of Radio. A bare bool would convert to
        // long and then be compared with the bool values of YesNo.
        case Entry::ShowLabels: return Radio(label, YesNo(), wxVariant(s.GetAxisLabels(k)), set);
        case Entry::Subdivisions:
            return Radio(label, Choices().Add(999, "Auto").Add(0, "None").Number(2).Number(5).Number(10),
                         s.GetAxisSubdivisions(k), set);
        case Entry::Units:
            return Radio(label, Choices().Add(0, "Decimal").Add(1, "Degrees").Add(2, "Radians").Add(3, "Radians/3"),
                         s.GetAxisUnits(k), set);
        case Entry::UseAssumptions:
        case Entry::UseIntermediate:
        case Entry::ShowName: return Radio(label, YesNo(), OutputCurrent(row.entry, single_), set);
        case Entry::ArrowHeads:
            return Radio(label,
                         Choices().Add(0, "None").Add(1, "Start Point").Add(2, "End Point").Add(3, "Mid Point").Add(
                             4, "Start And End Points"),
                         s.GetArrowPlacement(k), set);
        case Entry::TicCount: return Radio(label, Numbers({1, 2, 3, 4, 5}), s.GetTicCount(k), set);
        case Entry::ShowArrowheads: return Radio(label, YesNo(), wxVariant(s.GetShowArrowheads(k)), set);
        case Entry::Pinned: return Radio(label, YesNo(), wxVariant(s.GetPinned(k)), set);
        // The style stores whether the symbol is hidden, so Yes stands for false there. Row 15 of
        // SetItemProperty negates it back.
        case Entry::ShowSymbol: return Radio(label, YesNo(), wxVariant(!s.GetHideSymbol(k)), set);
        case Entry::CongruenceStyle:
            return Radio(label, Choices().Add(0, "Arcs").Add(1, "Tics"), s.GetAngleCongruenceStyle(k), set);
        }
        return nullptr;
    }

private:
    // Wraps the number as a long variant, matching the type that Choices gives its numeric values.
    wxMenu* Radio(const wxString& label, const Choices& c, long current, vxPropertySet set) const
    {
        return Radio(label, c, wxVariant(current), set);
    }
    wxMenu* Radio(const wxString& label, const Choices& c, const wxVariant& current, vxPropertySet set) const
    {
        return m_.MakeChoiceMenu(label, c.values, c.labels, current, set, wxITEM_RADIO);
    }
    // Check entries marked by the font, not by value.
    wxMenu* TextStyle(const wxString& label, vxPropertySet set) const
    {
        const Choices c = Choices().Add(kBoldCode, "Bold").Add(kItalicCode, "Italic").Add(kUnderlineCode, "Underline");
        // -1 equals none of the three codes, so MakeChoiceMenu checks nothing and the marks can be
        // set from the font afterwards.
        wxMenu* menu = m_.MakeChoiceMenu(label, c.values, c.labels, wxVariant(-1L), set, wxITEM_CHECK);
        const wxFont font = style_.GetTextFont(kind_);
        // The order must follow the choices above: bold, italic, underline. A weight heavier than
        // bold counts as bold, just as in ToggleTextStyle.
        const bool marks[] = {font.GetWeight() >= wxFONTWEIGHT_BOLD, font.GetStyle() == wxFONTSTYLE_ITALIC,
                              font.GetUnderlined()};
        for (std::size_t i = 0; i < menu->GetMenuItemCount() && i < 3; ++i)
            menu->FindItemByPosition(i)->Check(marks[i]);
        return menu;
    }

    vxDisplayPropertiesMenuManager& m_;
    const vxDisplayProperties& style_;
    int kind_;
    vxItemShared single_;
};

}  // namespace

// Takes off the bindings of the previous build. The toolkit deletes each vxEventData together with
// its binding. Without this, reused identifiers would still reach the handlers and data of the old
// menu.
void vxDisplayPropertiesMenuManager::UnbindEntries()
{
    for (int id : boundIds_)
        Unbind(wxEVT_MENU, &vxDisplayPropertiesMenuManager::OnPropertyCommand, this, id);
    boundIds_.clear();
}

void vxDisplayPropertiesMenuManager::BuildSubmenus(wxMenu* menu, int position, vxPropertySet common,
                                                   const vxDisplayProperties& style, int kind,
                                                   const vxItemShared& single)
{
    // The entries of the menu shown before cannot be picked any more.
    UnbindEntries();
    // Starts the pool over, so the first entry of this build gets the same identifier as the first
    // of the last one. This is possible only after the old bindings are gone.
    nextId_ = 0;
    // properties gathers the entries of one group at a time, and at the end the single entries;
    // groups collects the finished group submenus.
    EntryList properties, groups;
    const EntryMaker maker(*this, style, kind, single);
    for (const Group& group : Groups()) {
        // The output group goes by the kind alone, the others by whether the common set holds at
        // least one of their properties.
        const bool output = group.mask == 0;
        if (output ? !IsOutputKind(kind) : (common & group.mask) == 0)
            continue;
        // A group may be only partly common: if just the line colour is shared, "Line Properties"
        // holds that one entry.
        for (const EntryRow& row : group.entries)
            if (output || (common & vxPropertyBit(row.bit)) != 0)
                Enter(properties, wxGetTranslation(EntryLabel(row.entry, kind)), maker.Make(row));
        auto* submenu = new wxMenu;
        int at = 0;
        // Walking the multimap yields the entries sorted by label. Insert hands each submenu over
        // to the menu, which owns it from then on.
        for (auto& [key, entry] : properties)
            submenu->Insert(at++, NextCommandId(), entry.first, entry.second, wxString());
        // Only the list is emptied, as the submenus now belong to the group's menu. Left in place,
        // they would be inserted a second time with the next group.
        properties.clear();
        Enter(groups, wxGetTranslation(GroupLabel(group, kind)), submenu);
    }
    for (const EntryRow& row : SingleEntries())
        if ((common & vxPropertyBit(row.bit)) != 0)
            Enter(properties, wxGetTranslation(EntryLabel(row.entry, kind)), maker.Make(row));
    // Puts groups and single entries into one sorted list, so they appear mixed by label rather
    // than groups first. Merging multimaps loses no equal labels.
    properties.merge(groups);
    // position moves on with each insertion, which keeps the sorted order and pushes the menu's
    // later items down.
    for (auto& [key, entry] : properties)
        menu->Insert(position++, NextCommandId(), entry.first, entry.second, wxString());
}

// Makes one command per value, each bound with the label, the value and the property set that
// OnPropertyCommand needs. The label is more than a caption: it names the undo step and picks the
// action where properties share a bit.
wxMenu* vxDisplayPropertiesMenuManager::MakeChoiceMenu(const wxString& label, const std::vector<wxVariant>& values,
                                                       const std::vector<wxString>& labels,
                                                       const wxVariant& current, vxPropertySet set, wxItemKind kind)
{
    auto* menu = new wxMenu;
    for (std::size_t i = 0; i < values.size() && i < labels.size(); ++i) {
        const int id = NextCommandId();
        wxMenuItem* item = menu->Append(id, labels[i], wxString(), kind);
        // Compares variant with variant, so both must hold the same type. Checking comes after
        // Append because a radio item needs its menu to clear the others of its group.
        if (values[i] == current)
            item->Check(true);
        // The handler table takes ownership of the vxEventData, and Unbind frees it.
        Bind(wxEVT_MENU, &vxDisplayPropertiesMenuManager::OnPropertyCommand, this, id, id,
             new vxEventData(label, values[i], set));
        // Noted so that UnbindEntries can find this binding at the next build.
        boundIds_.push_back(id);
    }
    return menu;
}

wxMenu* vxDisplayPropertiesMenuManager::MakeColourMenu(const wxString& label, const wxColour& current,
                                                       vxPropertySet set)
{
    const CustomColourPalette* palette = CustomColourPalette::Get();
    // No palette or an empty one gives null, which Enter turns into a missing entry instead of an
    // empty submenu.
    if (palette == nullptr || palette->GetCount() == 0)
        return nullptr;
    auto* menu = new wxMenu;
    for (std::size_t i = 0; i < palette->GetCount(); ++i) {
        const wxColour colour = palette->GetColour(i);
        const int id = NextCommandId();
        // Alpha counts too, as in StoreColour. For a single item, picking the marked entry thus
        // changes nothing.
        const bool marked = colour == current && colour.Alpha() == current.Alpha();
        // The label shows red, green and blue only, so colours that differ just in alpha read the
        // same.
        auto* item = new wxMenuItem(menu, id, wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(),
                                                                colour.Blue()),
                                    wxString(), wxITEM_RADIO);
        if constexpr (kRadioItemsShowPictures)
            item->SetBitmap(Swatch(colour));
        menu->Append(item);
        if (marked)
            item->Check(true);
        wxVariant value;
        // Stored as a wxColour in the variant, which StoreColour unpacks with the reverse
        // operator.
        value << colour;
        Bind(wxEVT_MENU, &vxDisplayPropertiesMenuManager::OnPropertyCommand, this, id, id,
             new vxEventData(label, value, set));
        boundIds_.push_back(id);
    }
    return menu;
}

// Hands out the pool's identifiers in turn. With 50 in the pool, the call that finds nextId_ at 50
// reserves one more, stores it at index 50 and returns it.
int vxDisplayPropertiesMenuManager::NextCommandId()
{
    if (nextId_ >= s_pool.size()) {
        // Kept for the builds after, so that long colour lists do not use
        // the toolkit's identifiers up one menu at a time.
        const wxWindowID fresh = wxIdManager::ReserveId();
        // When no identifier can be reserved, a passing one is used and not pooled; nextId_ stays,
        // so the next call tries to reserve again.
        if (fresh == wxID_NONE)
            return wxWindow::NewControlId();
        s_pool.push_back(fresh);
    }
    return s_pool[nextId_++];
}

// ---- carrying out a choice ----

namespace {

// What the setters of one command noted.
struct Outcome {
    // True once at least one item was altered; without it the command ends with no commit and no
    // redraw.
    bool changed = false;
    bool outputChanged = false;
    bool unitsChanged = false;
    bool subdivisionsChanged = false;
    // Items whose dependent envelope buffers are dropped after the command.
    std::vector<vxItemShared> restyled;
    // Items whose own envelope buffer is dropped. Since transparency also counts as restyling,
    // they stand in both lists.
    std::vector<vxItemShared> transparency;
};

// Adds the item unless it is already there, keeping the order. Items are compared by pointer.
void Join(std::vector<vxItemShared>& list, const vxItemShared& item)
{
    for (const vxItemShared& in : list)
        if (in == item)
            return;
    list.push_back(item);
}

// Stores the value into a copy of the item's style when it differs from
// the item's own for its kind.
template <class T, class Getter, class Setter>
bool StoreIfDiffers(const vxItemShared& item, const T& value, Getter get, Setter set)
{
    // The comparison uses the value the item shows for its kind. Picking what is already shown
    // returns false and writes nothing, so no needless override is left in the style.
    const int kind = item->GetDisplayKind();
    vxDisplayProperties style = item->GetDisplayProperties();
    if ((style.*get)(kind) == value)
        return false;
    (style.*set)(value);
    // The setter worked on a copy; the item learns of the change only through this call.
    item->SetDisplayProperties(style);
    return true;
}

bool StoreInt(const vxItemShared& item, const wxVariant& value, std::int32_t (Style::*get)(int) const,
              void (Style::*set)(std::int32_t))
{
    return StoreIfDiffers(item, static_cast<std::int32_t>(value.GetLong()), get, set);
}

// Takes a plain bool rather than the variant so that the caller can negate it first, as Show
// Symbol does.
bool StoreBool(const vxItemShared& item, bool value, bool (Style::*get)(int) const, void (Style::*set)(bool))
{
    return StoreIfDiffers(item, value, get, set);
}

bool StoreColour(const vxItemShared& item, const wxVariant& value, wxColour (Style::*get)(int) const,
                 void (Style::*set)(const wxColour&))
{
    wxColour colour;
    colour << value;
    const int kind = item->GetDisplayKind();
    vxDisplayProperties style = item->GetDisplayProperties();
    // An unset colour on either side never counts as equal, so the value is then stored.
    const wxColour now = (style.*get)(kind);
    // All four channels.
    if (now.IsOk() && colour.IsOk() && now == colour && now.Alpha() == colour.Alpha())
        return false;
    (style.*set)(colour);
    item->SetDisplayProperties(style);
    return true;
}

// Stores without comparing and always reports a change; its callers decide beforehand whether
// there is one.
bool StoreFont(const vxItemShared& item, const wxFont& font)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetTextFont(font);
    item->SetDisplayProperties(style);
    return true;
}

bool SetTextSize(const vxItemShared& item, const wxVariant& value)
{
    // Starting from the item's own font keeps its face, weight and slant. Picking 14 for a bold 10
    // point item and an italic 12 point one gives bold 14 and italic 14.
    wxFont font = item->GetDisplayProperties().GetTextFont(item->GetDisplayKind());
    const int size = static_cast<int>(value.GetLong());
    if (font.GetPointSize() == size)
        return false;
    font.SetPointSize(size);
    return StoreFont(item, font);
}

// Always a change: each item's own font flips.
bool ToggleTextStyle(const vxItemShared& item, const wxVariant& value)
{
    wxFont font = item->GetDisplayProperties().GetTextFont(item->GetDisplayKind());
    // The value says which attribute to flip, not its new state. In a mixed selection, bold items
    // become normal and normal ones bold.
    switch (value.GetLong()) {
    case kBoldCode:
        font.SetWeight(font.GetWeight() >= wxFONTWEIGHT_BOLD ? wxFONTWEIGHT_NORMAL : wxFONTWEIGHT_BOLD);
        break;
    case kItalicCode:
        font.SetStyle(font.GetStyle() == wxFONTSTYLE_ITALIC ? wxFONTSTYLE_NORMAL : wxFONTSTYLE_ITALIC);
        break;
    case kUnderlineCode: font.SetUnderlined(!font.GetUnderlined()); break;
    default: return false;
    }
    return StoreFont(item, font);
}

// The output flags of a measurement's result settings.
template <class Change>
bool ChangeSettings(const vxItemShared& item, Change change)
{
    // Works on a copy, and change reports whether it altered anything. An item without result
    // settings, or one that already has the value, is not written to.
    vxResultSettings settings;
    if (!item->GetResultSettings(settings) || !change(settings))
        return false;
    item->SetResultSettings(settings);
    return true;
}

}  // namespace

// Carries out one numbered action on one item and tells whether the item was written. The numbers
// are the row numbers of kSetterRows and of the output list in ApplyChoice; they must be kept in
// step. An unknown number does nothing.
bool vxDisplayPropertiesMenuManager::SetItemProperty(int row, const vxItemShared& item, const wxVariant& v)
{
    switch (row) {
    case 1: return StoreInt(item, v, &Style::GetFillStyle, &Style::SetFillStyle);
    case 2: return StoreInt(item, v, &Style::GetLineWidth, &Style::SetLineWidth);
    case 3: return StoreInt(item, v, &Style::GetLineStyle, &Style::SetLineStyle);
    case 4: return StoreInt(item, v, &Style::GetArrowPlacement, &Style::SetArrowPlacement);
    case 5: return StoreColour(item, v, &Style::GetLineColour, &Style::SetLineColour);
    case 6: return StoreColour(item, v, &Style::GetPointColour, &Style::SetPointColour);
    case 7: return StoreColour(item, v, &Style::GetFillColour, &Style::SetFillColour);
    case 8: return StoreInt(item, v, &Style::GetPointSize, &Style::SetPointSize);
    case 9: return StoreColour(item, v, &Style::GetTextColour, &Style::SetTextColour);
    case 10: return SetTextSize(item, v);
    case 11: return ToggleTextStyle(item, v);
    case 12: return StoreInt(item, v, &Style::GetTransparency, &Style::SetTransparency);
    case 13: return StoreInt(item, v, &Style::GetTicCount, &Style::SetTicCount);
    case 14: return StoreBool(item, v.GetBool(), &Style::GetShowArrowheads, &Style::SetShowArrowheads);
    // The menu asks about showing, the style stores hiding, hence the negation.
    case 15: return StoreBool(item, !v.GetBool(), &Style::GetHideSymbol, &Style::SetHideSymbol);
    case 16: return StoreBool(item, v.GetBool(), &Style::GetPinned, &Style::SetPinned);
    case 17: return StoreInt(item, v, &Style::GetAxisSubdivisions, &Style::SetAxisSubdivisions);
    case 18: return StoreInt(item, v, &Style::GetAngleCongruenceStyle, &Style::SetAngleCongruenceStyle);
    case 19: return StoreBool(item, v.GetBool(), &Style::GetAxisLabels, &Style::SetAxisLabels);
    case 20: return StoreInt(item, v, &Style::GetAxisUnits, &Style::SetAxisUnits);
    case 21:
        return ChangeSettings(item, [&](vxResultSettings& s) {
            // Yes means intermediate variables are used and therefore not substituted. The
            // expression below assigns only if the flag differs and then yields true.
            const bool substitute = !v.GetBool();
            return s.substitute != substitute && ((s.substitute = substitute), true);
        });
    case 22:
        return ChangeSettings(item, [&](vxResultSettings& s) {
            // Compares with what ShowsName reports, the same value the menu marks, but stores into
            // the showName flag.
            return s.ShowsName() != v.GetBool() && ((s.showName = v.GetBool()), true);
        });
    case 23:
        return ChangeSettings(item, [&](vxResultSettings& s) {
            return s.assumptions != v.GetBool() && ((s.assumptions = v.GetBool()), true);
        });
    default: return false;
    }
}

namespace {

// The style rows of the setter table, in the order they are tried: the
// bit, the row and whether the item joins the restyled list.
struct SetterRow {
    int bit;
    // The action number for SetItemProperty.
    int row;
    // Whether buffers of envelopes that depend on the item must be dropped after the change.
    bool restyled;
};
// Action 11 is missing because text style shares the font bit with text size; ApplyChoice switches
// from 10 to 11. Actions 21 to 23 change result settings and are not reached through this table.
constexpr SetterRow kSetterRows[] = {
    {Style::kFillStyleBit, 1, true},       {Style::kLineWidthBit, 2, true},
    {Style::kLineStyleBit, 3, true},       {Style::kArrowPlacementBit, 4, true},
    {Style::kLineColourBit, 5, true},      {Style::kPointColourBit, 6, true},
    {Style::kFillColourBit, 7, true},      {Style::kPointSizeBit, 8, true},
    {Style::kTextColourBit, 9, false},     {Style::kTextFontBit, 10, false},
    {Style::kTransparencyBit, 12, true},   {Style::kTicCountBit, 13, false},
    {Style::kShowArrowheadsBit, 14, false}, {Style::kHideSymbolBit, 15, false},
    {Style::kPinnedBit, 16, false},        {Style::kAxisSubdivisionsBit, 17, false},
    {Style::kAngleCongruenceStyleBit, 18, false}, {Style::kAxisLabelsBit, 19, false},
    {Style::kAxisUnitsBit, 20, false},
};

// Carries the choice out on one item.
void ApplyChoice(const vxEventData& data, const vxItemShared& item, Outcome& outcome)
{
    // At most one row is carried out: the loop ends at the first row whose bit is in the data,
    // whether or not the item changed.
    for (const SetterRow& r : kSetterRows) {
        if ((data.property & vxPropertyBit(r.bit)) == 0)
            continue;
        int row = r.row;
        // Size and style share the font's bit; the label tells them apart.
        if (row == 10 && data.label == wxGetTranslation("Text Style"))
            row = 11;
        // False means the item already had the value or could not take it, so none of the
        // outcome's flags are set for it.
        if (!vxDisplayPropertiesMenuManager::SetItemProperty(row, item, data.value))
            break;
        outcome.changed = true;
        if (r.restyled)
            Join(outcome.restyled, item);
        if (row == 12)
            Join(outcome.transparency, item);
        // Collected with |=, so a later item that did not change cannot clear what an earlier one
        // set.
        outcome.subdivisionsChanged |= row == 17;
        outcome.unitsChanged |= row == 20;
        break;
    }
    // The output entries are recognised by label. Items of other kinds stop here, so in a mixed
    // selection only output items have their settings changed.
    if (!IsOutputKind(item->GetDisplayKind()))
        return;
    // The labels must be the ones EntryLabel gives for these entries, as both are translated and
    // then compared.
    const std::pair<const char*, int> outputs[] = {
        {"Use Intermediate Variables", 21}, {"Show Name", 22}, {"Use Assumptions", 23}};
    for (const auto& [label, row] : outputs)
        if (data.label == wxGetTranslation(label)) {
            if (vxDisplayPropertiesMenuManager::SetItemProperty(row, item, data.value))
                outcome.changed = outcome.outputChanged = true;
            break;
        }
}

}  // namespace

void vxDisplayPropertiesMenuManager::OnPropertyCommand(wxCommandEvent& event)
{
    vxDrawView* view = view_;
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    // The selection is read afresh when the command arrives; it is not the list the menu was built
    // from.
    vxItemWeakList selection;
    doc->GetSelection(selection);
    // The data attached in Bind comes back with the event; a command without it is ignored.
    const auto* data = dynamic_cast<const vxEventData*>(event.GetEventUserData());
    if (selection.empty() || data == nullptr)
        return;
    // Opened before the first item is touched, so that all changes of this command fall into one
    // undo step named after the entry, such as "Set Line Style".
    vxDocUndo scope(doc, wxString::Format(_("Set %s"), data->label));
    Outcome outcome;
    for (const vxItemWeak& weak : selection) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        ApplyChoice(*data, item, outcome);
        // Asked at once: the next drawing recomputes the grid and the axes.
        if (outcome.subdivisionsChanged)
            view->gridTileStale = true;
    }
    // If every item already had the value, the scope is left without Commit and the document is
    // not marked modified.
    if (!outcome.changed)
        return;
    // Done once for the whole selection and before Commit, so the recomputed results fall inside
    // the undo scope.
    if (outcome.outputChanged)
        doc->UpdateSymbolicResults(true);
    if (outcome.unitsChanged)
        view->gridTileStale = true;
    doc->Modify(true);
    scope.Commit();
    // The canvas may be absent. The buffers are dropped before the view is updated, so that the
    // redraw does not use envelopes made with the old style.
    if (vxCanvas* canvas = view->GetCanvas()) {
        for (const vxItemShared& item : outcome.restyled)
            canvas->DropDependentEnvelopeBuffers(item);
        for (const vxItemShared& item : outcome.transparency)
            canvas->DropEnvelopeBuffer(item);
    }
    view->OnUpdate(view, nullptr);
}
