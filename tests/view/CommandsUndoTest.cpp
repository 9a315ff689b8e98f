// The view's result display and spring-damper-actuator commands among the
// random edits of the undo property check: each is one step, and every undo
// and redo gives back exactly the document recorded at its position.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "TestSeed.h"
#include "ViewCommandsTestSupport.h"
#include "items/UndoHarness.h"
#include "ScriptedParameterDialog.h"

namespace {

// Keeps a document from deleting itself when its last view goes (the
// harness owns its document); it must outlive the document.
class KeepDocument : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// The harness's document shown in a view of its own, for the life of this.
class ViewOnHarness {
public:
    ViewOnHarness(UndoHarness& h, KeepDocument& keeper) : keeper_(keeper), view(new vxDrawView)
    {
        keeper_.SetDocument(&h.doc);
        view->SetDocument(&h.doc);
        created = view->OnCreate(&h.doc, 0);
    }
    ~ViewOnHarness()
    {
        delete view;
        // The document keeps the keeper in its list; the keeper forgets it.
        keeper_.SetDocument(nullptr);
    }
    ViewOnHarness(const ViewOnHarness&) = delete;
    ViewOnHarness& operator=(const ViewOnHarness&) = delete;

private:
    KeepDocument& keeper_;

public:
    vxDrawView* view;
    bool created = false;
};

std::vector<vxItemShared> ResultItems(vxDoc& doc)
{
    std::vector<vxItemShared> found;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
        vxResultSettings settings;
        if (item->GetResultSettings(settings))
            found.push_back(item);
    }
    return found;
}

// committed counts the edits that recorded a step.
void AddViewCommandEdits(UndoHarness& h, vxDrawView* view, std::map<std::string, int>& committed)
{
    // Measurements for the settings commands to work on.
    h.edits.push_back({"add distance measurement", 3, [](UndoHarness& h) {
                           const vxItemShared a = h.RandomItem(true), b = h.RandomItem(true);
                           if (!a || !b || a == b)
                               return false;
                           const int before = h.Position();
                           const vxResultSettings settings = vxResultSettings::ConstructDefault();
                           h.doc.AddDistanceMeasure(a, b, static_cast<int>(h.rng() % 2), nullptr, &settings, true);
                           return h.Position() != before;
                       }});
    h.edits.push_back({"change output settings", 4, [view, &committed](UndoHarness& h) {
                           const std::vector<vxItemShared> results = ResultItems(h.doc);
                           if (results.empty())
                               return false;
                           SelectOnly(h.doc, {results[h.rng() % results.size()]});
                           const std::pair<const char*, CommandHandler> commands[] = {
                               {"CALC_USE_ASSUMPTIONS", &vxDrawView::OnCalcUseAssumptions},
                               {"CALC_USE_IV", &vxDrawView::OnCalcUseIv},
                               {"CALC_SHOW_NAME", &vxDrawView::OnCalcShowName},
                               {"CALC_SHOW_IV", &vxDrawView::OnCalcShowIv},
                               {"CALC_SHOW_IN_OUTPUT_WINDOW", &vxDrawView::OnCalcShowInOutputWindow},
                               {"CALC_SHOW_ON_DIAGRAM", &vxDrawView::OnCalcShowOnDiagram},
                               {"CALC_CLOSE_OUTPUT_TAB", &vxDrawView::OnCalcCloseOutputTab},
                           };
                           const auto& [name, handler] = commands[h.rng() % std::size(commands)];
                           const int before = h.Position();
                           wxCommandEvent event = Command(name, h.rng() % 2 == 0);
                           (view->*handler)(event);
                           // The selection is no part of what a step records.
                           h.doc.ClearSelection();
                           if (h.Position() == before)
                               return false;
                           EXPECT_EQ(LastStep(h.doc), "Change Output Settings") << name;
                           ++committed["output settings"];
                           return true;
                       }});
    h.edits.push_back({"add spring-damper-actuator", 3, [view, &committed](UndoHarness& h) {
                           const vxItemShared a = h.RandomItem(true), b = h.RandomItem(true);
                           if (!a || !b || a == b)
                               return false;
                           SelectOnly(h.doc, {a, b});
                           const char* const commands[] = {"MECHANICS_SPRING", "MECHANICS_DAMPER",
                                                           "MECHANICS_ACTUATOR", "MECHANICS_SPRING_DAMPER_ACTUATOR"};
                           const int before = h.Position();
                           wxCommandEvent event = Command(commands[h.rng() % std::size(commands)]);
                           ScriptedParameterDialog dialog(true);
                           view->OnAddSpringDamperActuator(event);
                           h.doc.ClearSelection();
                           if (h.Position() == before)
                               return false;
                           EXPECT_EQ(LastStep(h.doc), "Add Spring-Damper-Actuator");
                           ++committed["spring-damper-actuator"];
                           return true;
                       }});
}

TEST(ViewCommandsUndo, ResultSettingsAndSpringsAreStepsThatUndoAndRedoExactly)
{
    ViewHarness harness;
    const unsigned seed = TestSeed(9714);
    std::printf("view commands undo seed %u\n", seed);
    std::mt19937 seeds(seed);
    std::map<std::string, int> committed;
    for (int trial = 0; trial < 6 && !::testing::Test::HasFailure(); ++trial) {
        const unsigned trialSeed = seeds();
        SCOPED_TRACE("trial seed " + std::to_string(trialSeed));
        KeepDocument keeper;
        UndoHarness h(trialSeed);
        ViewOnHarness shown(h, keeper);
        ASSERT_TRUE(shown.created);
        AddViewCommandEdits(h, shown.view, committed);
        h.Run(40);
        if (::testing::Test::HasFatalFailure())
            return;
        h.CheckUndoAllRedoAll();
    }
    // The commands took part, each several times.
    EXPECT_GE(committed["output settings"], 5);
    EXPECT_GE(committed["spring-damper-actuator"], 3);
}

}  // namespace
