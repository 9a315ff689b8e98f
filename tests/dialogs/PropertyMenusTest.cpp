// The property submenus of the selection's context menu on a real figure in a
// real view: which submenus each selection gets, the marked choices, what a
// picked choice does to each item as one undo step, the bindings of repeated
// builds, a random check against the catalogue's own bit sets, and a menu
// popped up over the view and chosen by keys.
#include <functional>
#include <random>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/timer.h>

#include "StyleEditorsTestSupport.h"
#include "drawing/math/vxImageBuffer.h"
#include "items/vxEnvelope.h"
#include "items/vxLineInfinite.h"
#include "toolkit/CustomColourPalette.h"

namespace {

using Style = vxDisplayProperties;

class PropertyMenus : public StyleEditorsTest {
protected:
    // Builds the context menu for the given items, which leaves them as the document's selection;
    // several tests read that selection afterwards. The caller owns the menu and must keep it
    // alive while using entries found in it.
    std::unique_ptr<wxMenu> MenuFor(const std::vector<vxItemShared>& items)
    {
        return ContextMenu(*f.view, *f.doc, items);
    }
    void SetLineColour(const vxItemShared& item, const wxColour& colour)
    {
        // The style is taken as a copy, changed and put back, so the item's other properties stay
        // as they are. Record wraps the change for the document.
        f.Record([&] {
            vxDisplayProperties style = item->GetDisplayProperties();
            style.SetLineColour(colour);
            item->SetDisplayProperties(style);
        });
    }

    StyleFigure f;
};

TEST_F(PropertyMenus, OneItemGetsTheSubmenusOfItsKindInLabelOrder)
{
    const struct {
        const char* item;
        std::vector<std::string> submenus;
    } cases[] = {
        {"segment", {"Arrow Heads", "Line Properties"}},
        {"circle", {"Fill Properties", "Line Properties"}},
        {"point", {"Point Properties"}},
        {"picture", {"Fill Properties", "Pinned"}},
        {"axis", {"Axis Properties", "Line Properties", "Text Properties"}},
        {"distance", {"Line Properties", "Output Properties", "Show Symbol", "Text Properties"}},
        {"angle",
         {"Congruence Style", "Line Properties", "Show Arrowheads", "Show Symbol", "Text Properties", "Tic/Arc Count"}},
        {"mass", {"Fill Properties", "Line Properties", "Symbol Properties", "Text Properties"}},
        {"expression", {"Pinned", "Show Expression", "Text Properties"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // at() throws for a name the figure does not have, so a misspelt case fails loudly.
        const vxItemShared item = f.Items().at(c.item);
        const auto menu = MenuFor({item});
        ASSERT_TRUE(menu);
        // The comparison includes the order: each expected list is sorted by label, as the menu
        // has to be.
        EXPECT_EQ(PropertySubmenus(*menu), c.submenus);
        // In front of the properties command.
        const int properties = menu->FindItem(XRCID("EDIT_PROPERTIES")) != nullptr
                                   ? static_cast<int>(menu->GetMenuItems().IndexOf(menu->FindItem(XRCID("EDIT_PROPERTIES"))))
                                   : -1;
        // The position is -1 when the properties command is missing, which fails here. Passing
        // also guarantees that properties - 1 is a valid position for the line below.
        ASSERT_GE(properties, static_cast<int>(c.submenus.size()));
        const wxMenuItem* before = menu->FindItemByPosition(properties - 1);
        // The entry directly before the command has to belong to the manager, so nothing else
        // stands between the submenus and the command.
        EXPECT_TRUE(IsManagersId(before->GetId()));
    }
    const auto segment = MenuFor({f.segment});
    EXPECT_EQ(Labels(*Entry(*segment, {"Line Properties"})->GetSubMenu()),
              (std::vector<std::string>{"Line Color", "Line Style", "Line Thickness"}));
    const auto picture = MenuFor({f.picture});
    // A picture shares the fill submenu with the circle, but only with the one choice that means
    // something for it. The mass below has just its size in the same way.
    EXPECT_EQ(Labels(*Entry(*picture, {"Fill Properties"})->GetSubMenu()), std::vector<std::string>{"Transparency"});
    const auto mass = MenuFor({f.mass});
    EXPECT_EQ(Labels(*Entry(*mass, {"Symbol Properties"})->GetSubMenu()), std::vector<std::string>{"Symbol Size"});
    const auto distance = MenuFor({f.distance});
    EXPECT_EQ(Labels(*Entry(*distance, {"Output Properties"})->GetSubMenu()),
              (std::vector<std::string>{"Show Name", "Use Assumptions", "Use Intermediate Variables"}));
    EXPECT_EQ(Labels(*Entry(*distance, {"Text Properties", "Text Style"})->GetSubMenu()),
              (std::vector<std::string>{"Bold", "Italic", "Underline"}));
}

TEST_F(PropertyMenus, MixedSelectionsShowWhatTheyShareMarkedByTheLastItem)
{
    // Point properties against line properties: nothing in common.
    EXPECT_TRUE(PropertySubmenus(*MenuFor({f.a, f.segment})).empty());

    const CustomColourPalette* palette = CustomColourPalette::Get();
    ASSERT_GE(palette->GetCount(), 2u);
    // Two different colours make it visible which of the two items the mark was taken from.
    SetLineColour(f.segment, palette->GetColour(0));
    SetLineColour(f.other, palette->GetColour(1));
    const auto two = MenuFor({f.segment, f.other});
    vxItemWeakList selection;
    // The document may order the selection differently from the list given to MenuFor, so the last
    // item is asked for and not assumed.
    f.doc->GetSelection(selection);
    const vxItemShared lastItem = selection.back().lock();
    const wxColour last = palette->GetColour(lastItem == f.segment ? 0 : 1);
    // Colour entries are labelled by their components, for example (255,0,0), and exactly one may
    // be marked.
    EXPECT_EQ(Checked(*two, {"Line Properties", "Line Color"}),
              std::vector<std::string>{wxString::Format("(%d,%d,%d)", last.Red(), last.Green(), last.Blue()).ToStdString()});
    EXPECT_EQ(Checked(*two, {"Line Properties", "Line Thickness"}),
              std::vector<std::string>{std::to_string(lastItem->GetDisplayProperties().GetLineWidth(1))});

    // A measurement last: its output entries, every "Yes" marked for several
    // items; otherwise none.
    bool seenLast = false;
    // Both orders are tried because the test does not know which item the document will put last.
    for (const auto& order : {std::vector<vxItemShared>{f.circle, f.distance}, {f.distance, f.circle}}) {
        const auto menu = MenuFor(order);
        vxItemWeakList selection;
        f.doc->GetSelection(selection);
        const bool distanceLast = selection.back().lock() == f.distance;
        seenLast |= distanceLast;
        const std::vector<std::string> submenus = PropertySubmenus(*menu);
        // The output entries are tied to the last item alone and not to what the items share, so
        // the submenu must be there exactly when the distance comes last.
        EXPECT_EQ(std::find(submenus.begin(), submenus.end(), "Output Properties") != submenus.end(), distanceLast)
            << testing::PrintToString(submenus);
        if (distanceLast) {
            for (const char* option : {"Show Name", "Use Assumptions", "Use Intermediate Variables"})
                EXPECT_EQ(Checked(*menu, {"Output Properties", option}), std::vector<std::string>{"Yes"}) << option;
        }
    }
    // If the distance had never come last, the checks of the marked entries would have been
    // skipped without notice.
    EXPECT_TRUE(seenLast);
}

TEST_F(PropertyMenus, OutputChoicesChangeOnlyTheMeasurementsOfAMixedSelection)
{
    const auto menu = MenuFor({f.circle, f.distance});
    vxResultSettings before;
    ASSERT_TRUE(f.distance->GetResultSettings(before));
    const std::string circle = ItemStyle(f.circle);
    const int steps = StepCount(*f.doc);
    // Picks the opposite of the current setting, since choosing the value already held would
    // change nothing and record no step.
    Choose(*f.view, Entry(*menu, {"Output Properties", "Use Assumptions", before.assumptions ? "No" : "Yes"}));
    vxResultSettings after;
    ASSERT_TRUE(f.distance->GetResultSettings(after));
    EXPECT_EQ(after.assumptions, !before.assumptions);
    // The circle has no result settings. Its style has to be the same afterwards although it was
    // selected too.
    EXPECT_EQ(ItemStyle(f.circle), circle);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Set Use Assumptions");
}

TEST_F(PropertyMenus, AChoiceIsOneNamedStepOnEverySelectedItemAndAChoiceAlreadyHeldIsNone)
{
    // Different colours show that a choice changes one property and does not copy the whole style
    // of one item to the others.
    SetLineColour(f.segment, *wxRED);
    SetLineColour(f.other, *wxBLUE);
    // The figure is drawn before each of the two main dumps, so that they describe it in the same
    // state and differ only by the choice.
    f.Draw();
    const int width = f.segment->GetDisplayProperties().GetLineWidth(1);
    const std::string before = FullDump(*f.doc);
    const int steps = StepCount(*f.doc);
    const auto menu = MenuFor({f.segment, f.other});
    // Always a width other than the present one: 2 becomes 3, and 5 goes back to 4.
    const std::string thicker = std::to_string(width == 5 ? 4 : width + 1);
    Choose(*f.view, Entry(*menu, {"Line Properties", "Line Thickness", thicker}));
    f.Draw();
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Set Line Thickness");
    EXPECT_TRUE(f.doc->IsModified());
    for (const vxItemShared& s : {f.segment, f.other})
        EXPECT_EQ(std::to_string(s->GetDisplayProperties().GetLineWidth(1)), thicker);
    EXPECT_EQ(f.segment->GetDisplayProperties().GetLineColour(1), *wxRED);
    EXPECT_EQ(f.other->GetDisplayProperties().GetLineColour(1), *wxBLUE);
    const std::string after = FullDump(*f.doc);

    // The same choice again changes nothing: no step.
    const auto again = MenuFor({f.segment, f.other});
    Choose(*f.view, Entry(*again, {"Line Properties", "Line Thickness", thicker}));
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(FullDump(*f.doc), after);

    // Full dumps are compared, so Undo has to restore both items completely in one go, and Redo
    // has to reach the same state as the choice itself.
    f.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(FullDump(*f.doc), before);
    f.doc->GetCommandProcessor()->Redo();
    EXPECT_EQ(FullDump(*f.doc), after);
}

TEST_F(PropertyMenus, BoldTogglesEachTextByItself)
{
    // AddText hands back a weak reference; locking it keeps the item for the rest of the test.
    const vxItemShared second = f.doc->AddText(wxRect2DDouble(5, 5, 40, 10)).lock();
    vxDisplayProperties style = f.text->GetDisplayProperties();
    wxFont bold = style.GetTextFont(6);
    // Only the first text becomes bold, so the two start from opposite states.
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    style.SetTextFont(bold);
    f.Record([&] { f.text->SetDisplayProperties(style); });
    const int steps = StepCount(*f.doc);
    const auto menu = MenuFor({f.text, second});
    // Marked by the last item's font, which is not bold.
    EXPECT_TRUE(Checked(*menu, {"Text Properties", "Text Style"}).empty());
    Choose(*f.view, Entry(*menu, {"Text Properties", "Text Style", "Bold"}));
    // The bold text loses its weight and the plain one gains it. Setting the same weight on both
    // would fail one of these two checks.
    EXPECT_EQ(f.text->GetDisplayProperties().GetTextFont(6).GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(second->GetDisplayProperties().GetTextFont(6).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Set Text Style");
    const auto one = MenuFor({second});
    EXPECT_EQ(Checked(*one, {"Text Properties", "Text Style"}), std::vector<std::string>{"Bold"});
}

TEST_F(PropertyMenus, SubdivisionsAndUnitsOfAnAxisAskForNewGridAndAxes)
{
    const struct {
        std::vector<std::string> path;
    } cases[] = {{{"Axis Properties", "Subdivisions", "10"}}, {{"Axis Properties", "Units", "Radians"}}};
    for (const auto& c : cases) {
        // Cleared before each case, so the second choice cannot pass on the flag left by the
        // first.
        f.view->gridTileStale = false;
        const auto menu = MenuFor({f.axis});
        Choose(*f.view, Entry(*menu, c.path));
        EXPECT_TRUE(f.view->gridTileStale) << c.path[1];
    }
    // Checked after both choices: setting the units must not have thrown away the subdivisions.
    EXPECT_EQ(f.axis->GetDisplayProperties().GetAxisSubdivisions(11), 10);
    EXPECT_EQ(f.axis->GetDisplayProperties().GetAxisUnits(11), 2);
}

TEST_F(PropertyMenus, WithoutThePropertiesCommandTheSubmenusGoAtTheEnd)
{
    SelectOnly(*f.doc, {f.segment});
    wxMenu menu;
    // The menu has no properties command to insert in front of, which forces the other branch: the
    // submenus follow what is already there, still in label order.
    menu.Append(wxID_COPY, "Copy");
    f.view->InsertDisplayPropertyMenus(&menu);
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Copy", "Arrow Heads", "Line Properties"}));
}

TEST_F(PropertyMenus, RepeatedMenusKeepOnlyTheShownMenusBindingsAndLongListsTakeFreshIds)
{
    vxDisplayPropertiesMenuManager& manager = Manager();
    const auto first = MenuFor({f.distance});
    // The number of handlers for one shown menu is the yardstick. If old bindings were kept, the
    // 100 builds below would multiply it.
    const std::size_t bound = manager.CountBoundHandlers();
    EXPECT_GT(bound, 20u);
    std::unique_ptr<wxMenu> last;
    for (int i = 0; i < 100; ++i)
        last = MenuFor({f.distance});
    EXPECT_EQ(manager.CountBoundHandlers(), bound);
    // The entry of the menu shown last is carried out.
    Choose(*f.view, Entry(*last, {"Text Properties", "Text Size", "36"}));
    EXPECT_EQ(f.distance->GetDisplayProperties().GetTextFont(4).GetPointSize(), 36);

    // Four colour submenus of 60 colours: more than the pool holds.
    const std::size_t pool = vxDisplayPropertiesMenuManager::GetIdentifierPool().size();
    CustomColourPalette* palette = CustomColourPalette::Get();
    // The loop fills the palette up to 60 colours. The largest red value is 59 * 4 = 236, which
    // still fits an unsigned char, so the added colours all differ from each other.
    const std::size_t colours = palette->GetCount();
    for (std::size_t i = colours; i < 60; ++i)
        palette->Add(wxColour(static_cast<unsigned char>(i * 4), 100, 200));
    // Built only now, because the entries are made from the palette as it is when the menu is
    // built.
    const auto mass = MenuFor({f.mass});
    std::vector<int> ids;
    // Collects the identifiers two levels down: the groups' entries that open a list, then the
    // choices in that list.
    for (const char* group : {"Fill Properties", "Line Properties", "Text Properties"})
        for (wxMenuItem* entry : Entry(*mass, {group})->GetSubMenu()->GetMenuItems())
            if (wxMenu* choices = entry->GetSubMenu())
                for (const wxMenuItem* choice : choices->GetMenuItems())
                    ids.push_back(choice->GetId());
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal identifiers side by side, so adjacent_find sees any duplicate. Two
    // entries with one identifier could not be told apart when one is picked.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every entry has its own identifier";
    EXPECT_GT(ids.size(), vxDisplayPropertiesMenuManager::kPoolSize);
    EXPECT_GT(vxDisplayPropertiesMenuManager::GetIdentifierPool().size(), pool);
    // Lets go of the palette that this test has filled. The pointer above must not be used after
    // this.
    CustomColourPalette::Release();
}

TEST_F(PropertyMenus, TheMenuManagerIsOneAndSitsOnceOnTheFramesChain)
{
    vxDisplayPropertiesMenuManager& manager = Manager();
    MenuFor({f.a});
    MenuFor({f.a});
    EXPECT_TRUE(manager.IsPushed());
    int onChain = 0;
    // Walks the frame's handlers from the front and counts the manager. Building two menus must
    // not put it on the chain a second time.
    for (wxEvtHandler* h = f.harness.frame->GetEventHandler(); h != nullptr; h = h->GetNextHandler())
        onChain += h == &manager ? 1 : 0;
    EXPECT_EQ(onChain, 1);
    // Another view keeps the manager.
    ASSERT_NE(f.harness.NewFigure(), nullptr);
    // The manager is held in a static member shared by the views, so a second figure has to find
    // the same object.
    EXPECT_EQ(dynamic_cast<vxDisplayPropertiesMenuManager*>(vxDrawView::propertyMenus.get()), &manager);
}

// The property submenus a selection must get, computed here from the
// catalogue's bit sets of its items.
std::vector<std::string> ExpectedSubmenus(const std::vector<vxItemShared>& items)
{
    // Starts from all properties and keeps those that every item has. The list must not be empty,
    // because its last item is read below.
    vxPropertySet common = kAllDisplayProperties;
    for (const vxItemShared& item : items)
        common &= ApplicableDisplayProperties(*item);
    const int kind = items.back()->GetDisplayKind();
    std::vector<std::string> labels;
    // One common bit of a group is enough for its submenu to appear.
    const auto has = [&](vxPropertySet bits) { return (common & bits) != 0; };
    if (has(Style::kLineGroup))
        labels.push_back("Line Properties");
    if (has(Style::kFillGroup))
        labels.push_back("Fill Properties");
    if (has(Style::kPointGroup))
        labels.push_back(kind == 33 ? "Symbol Properties" : "Point Properties");
    if (has(Style::kTextGroup))
        labels.push_back("Text Properties");
    if (has(Style::kAxisGroup))
        labels.push_back("Axis Properties");
    // This depends on the last item's kind and not on the common bits, which matches the rule that
    // output entries follow the last item.
    if (kind == 4 || kind == 34)
        labels.push_back("Output Properties");
    const std::pair<int, const char*> singles[] = {{5, "Arrow Heads"}, {25, "Tic/Arc Count"}, {27, "Show Arrowheads"},
                                                   {15, "Pinned"},     {26, kind == 5 ? "Show Expression" : "Show Symbol"},
                                                   {28, "Congruence Style"}};
    // Properties with a submenu of their own, one bit each. One of the labels again depends on the
    // kind of the last item.
    for (const auto& [bit, label] : singles)
        if (has(vxPropertyBit(bit)))
            labels.push_back(label);
    // The labels were gathered group by group; the menu shows them sorted, so the expected list is
    // sorted too.
    std::sort(labels.begin(), labels.end());
    return labels;
}

// The choice entries of a menu, depth first.
void CollectChoices(wxMenu& menu, std::vector<wxMenuItem*>& out)
{
    // An entry with a submenu is descended into and is not a choice itself. Entries with foreign
    // identifiers, such as the ordinary commands of the context menu, are passed over.
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->GetSubMenu() != nullptr)
            CollectChoices(*item->GetSubMenu(), out);
        else if (IsManagersId(item->GetId()))
            out.push_back(item);
    }
}

// A separate fixture without a figure as a member, since each round makes its own.
class PropertyMenusAtRandom : public StyleEditorsTest {};

TEST_F(PropertyMenusAtRandom, SelectionsGetTheirCommonSubmenusAndChoicesUndoExactly)
{
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 12; ++round) {
        // Undo gives back new items: a fresh figure each round.
        StyleFigure f;
        std::vector<vxItemShared> all;
        std::vector<std::string> names;
        for (const auto& [name, item] : f.Items()) {
            all.push_back(item);
            names.push_back(name);
        }
        std::vector<vxItemShared> chosen;
        std::string described;
        // One to three draws. A repeated draw is skipped, so three draws may leave only one or two
        // items, but never none, as the first is always taken.
        const int count = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < count; ++i) {
            const std::size_t pick = rng() % all.size();
            if (std::find(chosen.begin(), chosen.end(), all[pick]) != chosen.end())
                continue;
            chosen.push_back(all[pick]);
            described += names[pick] + " ";
        }
        SCOPED_TRACE(described);
        const auto menu = ContextMenu(*f.view, *f.doc, chosen);
        ASSERT_TRUE(menu);
        // The last item of the selection as the document orders it.
        vxItemWeakList selection;
        // The expected submenus depend on which item is last, so the document's order is used
        // instead of the order of the draws.
        f.doc->GetSelection(selection);
        std::vector<vxItemShared> ordered;
        for (const vxItemWeak& weak : selection)
            ordered.push_back(weak.lock());
        EXPECT_EQ(PropertySubmenus(*menu), ExpectedSubmenus(ordered));
        std::vector<wxMenuItem*> choices;
        CollectChoices(*menu, choices);
        // Items with nothing in common offer no choice, and the round ends after the check of the
        // submenus.
        if (choices.empty())
            continue;
        wxMenuItem* choice = choices[rng() % choices.size()];
        SCOPED_TRACE(choice->GetItemLabelText().ToStdString());
        const std::string before = FullDump(*f.doc);
        // The styles of the items left out, noted before the choice. The raw pointers are good as
        // keys because the list of all items keeps them alive.
        std::map<vxItem*, std::string> unselected;
        for (const vxItemShared& item : all)
            if (std::find(chosen.begin(), chosen.end(), item) == chosen.end())
                unselected[item.get()] = ItemStyle(item);
        const int steps = StepCount(*f.doc);
        Choose(*f.view, choice);
        f.Draw();
        const std::string after = FullDump(*f.doc);
        for (const vxItemShared& item : all)
            if (unselected.count(item.get()) != 0) {
                // Compared before the Undo below, since after it the document holds new items and
                // these pointers no longer stand for its contents.
                EXPECT_EQ(ItemStyle(item), unselected[item.get()]) << "an item not selected changed";
            }
        // The random choice may be one that the items already hold. Then there must be no step and
        // no change, and there is nothing to undo.
        if (StepCount(*f.doc) == steps) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(StepCount(*f.doc), steps + 1);
        f.doc->GetCommandProcessor()->Undo();
        EXPECT_EQ(FullDump(*f.doc), before);
        f.doc->GetCommandProcessor()->Redo();
        EXPECT_EQ(FullDump(*f.doc), after);
    }
}

}  // namespace

namespace {

// Steps run one per timer tick while a popped-up menu waits for the user.
class MenuHands : public wxTimer {
public:
    // The timer starts with construction, so the object should be made right before the menu pops
    // up; otherwise the first steps run without a menu.
    explicit MenuHands(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) { Start(150); }
    ~MenuHands() override { Stop(); }
    void Notify() override
    {
        // The index moves on before the step runs, so if a step lets events through and another
        // tick arrives, that tick takes the next step and does not repeat this one.
        if (next_ < steps_.size())
            steps_[next_++]();
        // Stops on the same tick as the last step, and the check above keeps a tick that still
        // arrives from reading past the end.
        if (next_ == steps_.size())
            Stop();
    }
    bool Done() const { return next_ == steps_.size(); }

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

// What the screen shows now.
wxImage Screen()
{
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap shot(size);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    // Takes the bitmap out of the memory DC before it is converted, since it should not be read
    // while it is still selected there.
    memory.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

TEST_F(PropertyMenus, APoppedUpSubmenuIsChosenByKeys)
{
    f.Record([&] {
        vxDisplayProperties style = f.segment->GetDisplayProperties();
        // Starting from 1 makes the later choice of 3 a real change, and it fixes where the mark
        // stands in the thickness list.
        style.SetLineWidth(1);
        f.segment->SetDisplayProperties(style);
    });
    SelectOnly(*f.doc, {f.segment});
    wxMenu menu;
    f.view->InsertDisplayPropertyMenus(&menu);
    // The key presses below count on this order, so a different menu has to stop the test before
    // it pops up.
    ASSERT_EQ(Labels(menu), (std::vector<std::string>{"Arrow Heads", "Line Properties"}));
    wxUIActionSimulator keys;
    // The simulator is captured by reference and so has to outlive the steps; it is declared
    // before them for that reason.
    const auto press = [&keys](int key) { return [&keys, key] { keys.Char(key); }; };
    const int steps = StepCount(*f.doc);
    wxImage shown;
    wxImage colours;
    // Line Properties > Line Color shown, then Line Thickness > 3 chosen.
    MenuHands hands({[] {}, press(WXK_DOWN), press(WXK_DOWN), press(WXK_RIGHT), press(WXK_RIGHT),
                     [&] { colours = Screen(); }, press(WXK_LEFT), press(WXK_DOWN), press(WXK_DOWN), press(WXK_RIGHT),
                     press(WXK_DOWN), press(WXK_DOWN), [&] { shown = Screen(); }, press(WXK_RETURN)});
    // Blocks while the timer feeds the menu. Down twice reaches Line Properties, and right twice
    // opens it and its colours. Left goes back, down twice passes Line Style to Line Thickness,
    // right opens it at 1, and down twice reaches 3. The empty first step leaves one tick for the
    // menu to appear, and 14 steps of 150 milliseconds take about two seconds.
    f.view->GetCanvas()->PopupMenu(&menu, wxPoint(100, 100));
    // If the menu closes early, the remaining steps get a limited time to run, so a failure ends
    // in the checks below and not in a hang.
    for (int i = 0; i < 20 && !hands.Done(); ++i)
        User::Settle(3);
    User::Settle(5);
    EXPECT_TRUE(hands.Done());
    if (shown.IsOk())
        SaveScreenshot(shown, PL_VIEW_PICTURE_DIR "/property_submenu_popped_up");
    if (colours.IsOk())
        SaveScreenshot(colours, PL_VIEW_PICTURE_DIR "/property_colour_submenu");
    EXPECT_EQ(f.segment->GetDisplayProperties().GetLineWidth(1), 3);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Set Line Thickness");
}

}  // namespace

namespace {

TEST_F(PropertyMenus, TransparencyDropsAnEnvelopesPictureAndALineColourThoseTracingIt)
{
    // Declared outside the lambda because the buffer checks and the last expectation still need
    // it.
    std::shared_ptr<vxEnvelope> envelope;
    f.Record([&] {
        // The envelope is built on the segment, and that link is what the second case relies on.
        envelope = std::make_shared<vxEnvelope>(SymScalar::ConstructVariableText(u"t", SCReal(0.0)), SCReal(0.0),
                                                SCReal(1.0), SCReal(5.0), vxItemWeakList{f.segment});
        f.doc->AddItem(envelope);
    });
    const std::shared_ptr<vxEnvelopeBufferSet>& buffers = f.view->GetCanvas()->GetEnvelopeBuffers();
    ASSERT_TRUE(buffers);
    const struct {
        const char* name;
        vxItemShared item;
        std::vector<std::string> path;
    } cases[] = {
        {"transparency of the envelope", envelope, {"Fill Properties", "Transparency", "50%"}},
        {"colour of what it traces", f.segment, {"Line Properties", "Line Color", "(255,0,0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A picture is stored afresh for each case; otherwise the second would find it missing
        // already because of the first.
        buffers->Store(envelope, std::make_shared<vxImageBuffer>());
        const auto menu = MenuFor({c.item});
        wxMenuItem* entry = Entry(*menu, c.path);
        // The path includes a percentage and a colour that have to be among the choices; if one is
        // not, the message lists the submenus that were there.
        ASSERT_NE(entry, nullptr) << testing::PrintToString(PropertySubmenus(*menu));
        Choose(*f.view, entry);
        // In the second case the envelope itself is not selected or changed. Its stored picture
        // has to go all the same, because it shows the segment in the old colour.
        EXPECT_EQ(buffers->Find(envelope), nullptr);
    }
    EXPECT_EQ(envelope->GetDisplayProperties().GetTransparency(21), 50);
}

}  // namespace
