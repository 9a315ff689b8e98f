// What the tests of the style editors share: a figure in a real view holding
// one item of each kind the editors treat differently, the property submenus
// of the real context menu read back by label, their commands sent as a
// shown menu sends them, and a full dump of every item's style and result
// settings beside the figure's canonical dump.
#pragma once

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/fileconf.h>
#include <wx/menu.h>

#include "DialogTestSupport.h"
#include "dialogs/vxDisplayPropertiesMenuManager.h"
#include "dialogs/vxDisplayPropertyCatalogue.h"
#include "dialogs/vxStylePropertyEditors.h"
#include "drawing/images/vxResourcePath.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDocUndo.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/UndoHarness.h"
#include "symbolic/layout/MUIObject.h"
#include "toolkit/CustomColourPalette.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "view/core/vxCanvas.h"

// One figure with an item of each kind; every item is named by its kind.
struct StyleFigure {
    StyleFigure()
    {
        // One recorded step, so that undo goes back to the whole figure,
        // and one after the first drawing has anchored the boxes.
        Record([this] { Build(); });
        Record([] {});
    }
    void Build()
    {
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        d = Point(5, 4);
        segment = doc->AddLineSegment(a, b).lock();
        other = doc->AddLineSegment(a, c).lock();
        circle = doc->AddCircle(d, b).lock();
        distance = doc->AddDistanceMeasure(b, c, 0, nullptr, nullptr, false).lock();
        angle = doc->AddAngleAnnotation(ktAngleQuadrant(true, true), segment, other, MUIStringHandleEmpty()).lock();
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), 200, 30, 30);
        picture = doc->AddPictureFromImage(image).lock();
        mass = doc->AddMass(d, vxValue::ConstructFromText(u"3", 0)).lock();
        expression = doc->AddExpression(s_point(1, 1), MUIStringHandleFromText(u"1+2"), 0, nullptr, nullptr, nullptr)
                         .lock();
        axis = doc->AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0).lock();
        text = doc->AddText(wxRect2DDouble(1, 1, 40, 10)).lock();
    }
    // Drawn, so that what drawing places (an angle's label) is placed.
    void Draw()
    {
        harness.Settle();
        view->PaintNow();
        harness.Settle();
    }
    vxItemShared Point(double x, double y) { return doc->AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); }

    // The items the tests pick from, by name.
    std::map<std::string, vxItemShared> Items() const
    {
        return {{"point", a},       {"segment", segment},   {"circle", circle},         {"distance", distance},
                {"angle", angle},   {"picture", picture},   {"mass", mass},             {"expression", expression},
                {"axis", axis},     {"text", text},         {"other segment", other},   {"second point", b}};
    }

    // A change made outside the commands, recorded as one step.
    template <class Change>
    void Record(Change change)
    {
        {
            vxDocUndo step(doc, "Test Change");
            change();
            step.Commit();
        }
        Draw();
    }

    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared a, b, c, d, segment, other, circle, distance, angle, picture, mass, expression, axis, text;
};

// A settings store of the test's own (in memory), the menus' resources, and
// the program-wide defaults and colour list put back afterwards.
class StyleEditorsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wxXmlResource::Get()->InitAllHandlers();
        static const bool loaded = wxXmlResource::Get()->Load(PL_RESOURCE_DIR "/vx_main_menubar.xrc");
        ASSERT_TRUE(loaded);
        // As the application does at start-up.
        vxFillStyleProperty::InitLabels();
        vxLineStyleProperty::InitLabels();
        vxLineThicknessProperty::InitLabels();
        // The settings pages' icons from the resource folder.
        SetResourcePathLookup([](const wxString& name) { return wxString(PL_RESOURCE_DIR "/") + name; });
    }
    void SetUp() override
    {
        previousStore_ = SetSettingsStore(store.get());
        CustomColourPalette::Release();
        ResetKindDefaults();
        vxResultSettings::ResetDefaultsForTesting();
    }
    void TearDown() override
    {
        CustomColourPalette::Release();
        ResetKindDefaults();
        vxResultSettings::ResetDefaultsForTesting();
        SetSettingsStore(previousStore_);
    }

    std::unique_ptr<wxFileConfig> store =
        std::make_unique<wxFileConfig>(wxString(), wxString(), wxString(), wxString(), 0);

private:
    wxConfigBase* previousStore_ = nullptr;
};

inline vxDisplayPropertiesMenuManager& Manager()
{
    auto* manager = dynamic_cast<vxDisplayPropertiesMenuManager*>(vxDrawView::propertyMenus.get());
    if (manager == nullptr)
        throw std::runtime_error("no property menu manager");
    return *manager;
}

// Whether the identifier is one the manager handed out.
inline bool IsManagersId(int id)
{
    const auto& pool = vxDisplayPropertiesMenuManager::GetIdentifierPool();
    return std::find(pool.begin(), pool.end(), id) != pool.end();
}

// The labels of the property submenus the manager put into the menu, in order.
inline std::vector<std::string> PropertySubmenus(wxMenu& menu)
{
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (item->GetSubMenu() != nullptr && IsManagersId(item->GetId()))
            labels.push_back(item->GetItemLabelText().ToStdString());
    return labels;
}

inline std::vector<std::string> Labels(wxMenu& menu)
{
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->GetItemLabelText().ToStdString());
    return labels;
}

// The entry reached through the labels, null when one is missing.
inline wxMenuItem* Entry(wxMenu& menu, const std::vector<std::string>& path)
{
    wxMenu* at = &menu;
    wxMenuItem* found = nullptr;
    for (const std::string& label : path) {
        found = nullptr;
        if (at == nullptr)
            return nullptr;
        for (wxMenuItem* item : at->GetMenuItems())
            if (item->GetItemLabelText().ToStdString() == label)
                found = item;
        if (found == nullptr)
            return nullptr;
        at = found->GetSubMenu();
    }
    return found;
}

// The checked entries of a submenu, by label.
inline std::vector<std::string> Checked(wxMenu& menu, const std::vector<std::string>& path)
{
    std::vector<std::string> checked;
    wxMenuItem* entry = Entry(menu, path);
    if (entry == nullptr || entry->GetSubMenu() == nullptr)
        return checked;
    for (const wxMenuItem* item : entry->GetSubMenu()->GetMenuItems())
        if (item->IsCheckable() && item->IsChecked())
            checked.push_back(item->GetItemLabelText().ToStdString());
    return checked;
}

// Sends the entry's command the way a popped-up menu does: to the window it
// was popped up on, from where it travels up to the frame.
inline void Choose(vxDrawView& view, wxMenuItem* entry)
{
    ASSERT_NE(entry, nullptr);
    wxCommandEvent event(wxEVT_MENU, entry->GetId());
    event.SetEventObject(entry->GetMenu());
    if (entry->IsCheckable())
        event.SetInt(entry->IsChecked() ? 0 : 1);
    view.GetCanvas()->HandleWindowEvent(event);
}

// The context menu of the selection, as the view builds it.
// Selected one by one, so that the selection's order is the list's.
inline void SelectInOrder(vxDoc& doc, const std::vector<vxItemShared>& items)
{
    doc.ClearSelection();
    for (const vxItemShared& item : items)
        doc.SetItemsSelected(vxItemWeakList{item}, true, false);
    doc.SelectionChanged();
}

inline std::unique_ptr<wxMenu> ContextMenu(vxDrawView& view, vxDoc& doc, const std::vector<vxItemShared>& items)
{
    SelectInOrder(doc, items);
    return std::unique_ptr<wxMenu>(view.BuildContextMenu());
}

// Every style value the catalogue's rows read, the font, the override bits
// and the result settings of each item, in the figure's priority order.
inline std::string ItemStyle(const vxItemShared& item)
{
    std::ostringstream out;
    {
        const int kind = item->GetDisplayKind();
        const vxDisplayProperties& s = item->GetDisplayProperties();
        out << item->GetTypeName().ToStdString() << " kind " << kind;
        for (const vxDisplayPropertyRow& row : DisplayPropertyRows()) {
            out << " " << row.bit << "=";
            if (row.getInt != nullptr)
                out << (s.*row.getInt)(kind);
            else if (row.getBool != nullptr)
                out << (s.*row.getBool)(kind);
            else if (row.getColour != nullptr)
                out << (s.*row.getColour)(kind).GetAsString(wxC2S_HTML_SYNTAX).ToStdString() << "/"
                    << static_cast<int>((s.*row.getColour)(kind).Alpha());
        }
        const wxFont font = s.GetTextFont(kind);
        out << " font " << font.GetPointSize() << " " << font.GetWeight() << " " << font.GetStyle() << " "
            << font.GetUnderlined() << " overrides";
        for (int bit = 0; bit < vxDisplayProperties::kPropertyBitCount; ++bit)
            out << s.HasAnyOf(vxPropertyBit(bit));
        vxResultSettings r;
        if (item->GetResultSettings(r))
            out << " result " << ToWxString(r.name.GetText()).ToStdString() << " " << r.diagram << r.output
                << r.output_if_too_big << r.showName << r.intermediate << r.system << r.assumptions << r.substitute
                << r.tooBig;
        out << "\n";
    }
    return out.str();
}

inline std::string StyleDump(vxDoc& doc)
{
    std::string out;
    if (vxDoc::ItemSet* items = doc.GetItemSet())
        for (const vxItemShared& item : items->priority.Items())
            out += ItemStyle(item);
    return out;
}

// Where an angle's label stands is worked out while drawing, and the
// selection (with the boxes' resize edges it shows) changes outside the undo
// history: none is what the style editors change, and all are left out.
inline std::string FullDump(vxDoc& doc)
{
    static const std::regex placed(" label at [-0-9.]+ [-0-9.]+| selected [01]| edges [0-9]+");
    return std::regex_replace(CanonicalDump(doc), placed, "") + StyleDump(doc);
}
