// The engine's own variables shown for selected measurements: a triangle of
// free points, its measurements solved exactly (the engine parametrises the
// points by distances and directions from one of them), the records kept or
// dropped, and the marks on the painted canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include <wx/app.h>

#include "FigureViewSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "engine/facade/FigureEngine.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "toolkit/WxText.h"
#include "view/modes/vxSelectMode.h"

namespace {

// Holds a painted figure in select mode with A, B and C, where |AB| is 6 and the other two sides
// are 5. The view is declared before the items, so the item pointers are released before the
// document and view go away.
class Triangle {
public:
    Triangle()
    {
        v.View().SetSelectMode();
        a = AddPoint(doc(), -3, -1);
        b = AddPoint(doc(), 3, -1);
        c = AddPoint(doc(), 0, 3);
        v.Paint();
    }
    vxDoc& doc() { return v.Doc(); }
    // Holds only while the select mode is the current one, as the constructor leaves it; with
    // another mode on top the cast gives null.
    vxDrawView::SelectMode& mode() { return *dynamic_cast<vxDrawView::SelectMode*>(v.View().GetCurrentMode().get()); }

    // Exact results come from the background evaluation.
    void Solve(const std::vector<vxItemShared>& measures)
    {
        // Starts the evaluation and then polls, up to 200 rounds with 10 ms of sleep each, so at
        // least two seconds pass before giving up. The events are processed in the loop because
        // this thread would otherwise block their delivery. The measurements must not be null, and
        // an empty list is done in the first round.
        doc().UpdateSymbolicResults(false);
        for (int i = 0; i < 200; ++i) {
            bool complete = true;
            for (const vxItemShared& m : measures) {
                vxResult r;
                m->GetResult(r);
                complete = complete && r.status == vxResultComplete;
            }
            if (complete)
                return;
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // FAIL returns from this function only; the calling test goes on with the failure
        // recorded.
        FAIL() << "the exact results did not come";
    }
    // |AB| measured, solved exactly and selected.
    vxItemShared MeasureAB()
    {
        // The document hands out a weak pointer. If no measurement was made, lock gives null,
        // which is returned for the caller to check before use.
        const vxItemShared ab = doc().AddDistanceMeasure(a, b, 0, nullptr, nullptr, true).lock();
        if (ab) {
            Solve({ab});
            Select({ab});
        }
        return ab;
    }
    void Select(std::initializer_list<vxItemShared> items)
    {
        // The selection has to be in place before the mode is told of it, since the mode is called
        // directly here and not through a mouse click. An empty list serves to select nothing.
        doc().SetItemsSelected(vxItemWeakList(items.begin(), items.end()), true, true);
        mode().OnSelectionChanged(&doc(), wxPoint(0, 0), true);
    }
    // Category to the labels shown, in order.
    std::map<std::string, std::vector<std::string>> Shown()
    {
        std::map<std::string, std::vector<std::string>> out;
        // A category gets its entry with its first mark, so one without marks is absent and an
        // empty map means that nothing at all is shown.
        for (const auto& [category, marks] : mode().variableHandler.shown)
            for (const auto& mark : marks)
                out[category].push_back(ToWxString(mark.label).utf8_string());
        return out;
    }
    // The document's point at a mark's end.
    vxItemShared PointAt(const vxItemShared& temporary)
    {
        // Coordinates are compared exactly, without tolerance, so a mark's end must carry the very
        // position of a triangle point. Anything else gives null, which the caller has to check.
        const s_point p = static_cast<vxPoint&>(*temporary).GetPosition();
        for (const vxItemShared& q : {a, b, c})
            if (static_cast<vxPoint&>(*q).GetPosition().x.value == p.x.value &&
                static_cast<vxPoint&>(*q).GetPosition().y.value == p.y.value)
                return q;
        return nullptr;
    }

    FigureView v;
    vxItemShared a, b, c;
};

// The program's result settings with system variables shown or not.
class ShowSystemScope {
public:
    // The old settings are saved before the defaults change, and only the system flag differs in
    // the copy that is set. The destructor puts them back even when a failed assertion leaves the
    // test early.
    explicit ShowSystemScope(bool show) : saved_(vxResultSettings::GetDefaults())
    {
        vxResultSettings s = saved_;
        s.system = show;
        vxResultSettings::SetDefaults(s);
    }
    ~ShowSystemScope() { vxResultSettings::SetDefaults(saved_); }

private:
    vxResultSettings saved_;
};

}  // namespace

TEST(SystemVariables, ARecordAMeasurementAlreadyShowsIsNotShownAgain)
{
    struct Case {
        const char* what;
        const char* category;
        // Adds items about the record's two points p, q; the measurements
        // among them to solve.
        std::function<std::vector<vxItemShared>(vxDoc&, const vxItemShared&, const vxItemShared&)> add;
        bool hidden;
    };
    const Case cases[] = {
        {"the distance measured", "distance",
         [](vxDoc& doc, const vxItemShared& p, const vxItemShared& q) {
             return std::vector<vxItemShared>{doc.AddDistanceMeasure(p, q, 0, nullptr, nullptr, true).lock()};
         },
         true},
        {"a circle from q through p, nothing measured", "distance",
         [](vxDoc& doc, const vxItemShared& p, const vxItemShared& q) {
             // This case has nothing to solve, so success is an empty list. A single null stands
             // for a circle that could not be added and makes the check on the items fail.
             return doc.AddCircle(q, p).lock() ? std::vector<vxItemShared>{} : std::vector<vxItemShared>{nullptr};
         },
         false},
        {"the radius of the circle from p through q measured", "distance",
         [](vxDoc& doc, const vxItemShared& p, const vxItemShared& q) {
             // The circle is built the other way round from the case above, and its radius is
             // measured. It is the measurement that makes the record redundant; a circle alone
             // leaves it shown.
             const vxItemShared circle = doc.AddCircle(p, q).lock();
             return std::vector<vxItemShared>{doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, true).lock()};
         },
         true},
        {"the direction of the segment pq measured", "angle",
         [](vxDoc& doc, const vxItemShared& p, const vxItemShared& q) {
             const vxItemShared segment = doc.AddLineSegment(p, q).lock();
             return std::vector<vxItemShared>{doc.AddDirectionMeasure(segment, 1, 0, nullptr, nullptr, true).lock()};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh triangle, so a measurement added by an earlier case cannot
        // hide a record in this one.
        Triangle t;
        const vxItemShared ab = t.MeasureAB();
        ASSERT_TRUE(ab);
        ASSERT_FALSE(t.Shown()["distance"].empty()) << "|AB| is written in the engine's distances";
        ASSERT_FALSE(t.Shown()["angle"].empty()) << "and directions";
        // The end points are read from the first mark because the engine chooses which points its
        // variables join; they need not be A and B. They and the label are taken now, since marks
        // refers into the handler's own map, which a later selection refills.
        const auto& marks = t.mode().variableHandler.shown.at(c.category);
        const vxItemShared p = t.PointAt(marks.front().a), q = t.PointAt(marks.front().b);
        ASSERT_TRUE(p && q);
        const std::string variable = t.Shown()[c.category].front();
        std::vector<vxItemShared> solved = c.add(t.doc(), p, q);
        // Checked before Solve, which dereferences every item it is given.
        for (const vxItemShared& item : solved)
            ASSERT_TRUE(item);
        // |AB| is waited for again together with the new measurements, so its result is complete
        // when it is selected below.
        solved.push_back(ab);
        t.Solve(solved);
        t.Select({ab});
        auto shown = t.Shown();
        const auto& labels = shown[c.category];
        // Both sides are truth values: for a hidden record the search must reach the end, for a
        // kept one it must stop earlier. The label reference stays valid although the next check
        // may insert a category, because a map does not move its entries.
        EXPECT_EQ(std::find(labels.begin(), labels.end(), variable) == labels.end(), c.hidden);
        EXPECT_FALSE(shown[std::string(c.category) == "angle" ? "distance" : "angle"].empty()) << "the others stay";
        // A real-valued selection, or none, shows nothing.
        t.Select({});
        EXPECT_TRUE(t.Shown().empty());
    }
}

TEST(SystemVariables, TwoMeasurementsSharingAVariableShowItTwice)
{
    Triangle t;
    const vxItemShared ab = t.MeasureAB();
    ASSERT_TRUE(ab);
    const auto alone = t.Shown();
    ASSERT_FALSE(alone.empty());
    // The selection's walk as it runs for two measurements whose results
    // share their variables: nothing is merged between them.
    vxResult result;
    ab->GetResult(result);
    vxSystemVariableHandler& handler = t.mode().variableHandler;
    // Selecting |AB| has already filled the handler. Without the reset its marks would be counted
    // along with the two passes, giving three sets instead of two.
    handler.Reset();
    for (int measurement = 0; measurement < 2; ++measurement) {
        // The handler gets the expression's variables first, then the engine replays its records
        // to it; each pass repeats both steps as for a separate measurement.
        handler.SetExpressionVariables(result.GetLatestValue().GetExpression(0).AsSymScalar());
        t.doc().GetFigureEngine()->ReplayAddedVariables(handler);
    }
    const auto both = t.Shown();
    for (const auto& [category, labels] : alone) {
        // With two labels x, y alone, both passes give x, y, x, y, and entry 2 + i must equal
        // entry i of the single list. The size is asserted first because the loop indexes into the
        // second half.
        ASSERT_EQ(both.at(category).size(), 2 * labels.size()) << category;
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(both.at(category)[labels.size() + i], labels[i]) << category;
    }
}

TEST(SystemVariables, TheMarksOnTheCanvasAndTheSettingThatHidesThem)
{
    Triangle t;
    const vxItemShared ab = t.MeasureAB();
    ASSERT_TRUE(ab);
    const auto& angles = t.mode().variableHandler.shown.at("angle");
    ASSERT_FALSE(angles.empty());
    // The ends are turned into device pixels once; both pictures below are searched at these same
    // places, so the view must not move between the paints.
    const wxPoint from = t.v.Transform().WorldToDevice(static_cast<vxPoint&>(*angles.front().a).GetPosition());
    const wxPoint to = t.v.Transform().WorldToDevice(static_cast<vxPoint&>(*angles.front().b).GetPosition());
    // The expected colour comes from the display properties' own pen, so the test follows a change
    // of that colour.
    const wxColour line = vxDisplayProperties().MakePen(24).GetColour();
    // Samples five places from 30 to 70 percent of the way, clear of the end points: from x = 100
    // to 200 these are 130, 140, 150, 160 and 170. One of the five may miss.
    const auto lineShown = [&](const wxImage& picture) {
        int hits = 0;
        for (int i = 3; i <= 7; ++i) {
            const wxPoint p(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
            hits += NearAround(picture, p.x, p.y, line, 1, 40) ? 1 : 0;
        }
        return hits >= 4;
    };
    const wxPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    // Looks in a box 20 pixels wide and 14 high, to the right of and below the line's middle. A
    // pixel is ink when its channels add up to less than 600; white gives 765 and does not count.
    // At least five such pixels are needed.
    const auto labelShown = [&](const wxImage& picture) {
        int ink = 0;
        for (int y = middle.y + 2; y < middle.y + 16; ++y)
            for (int x = middle.x + 4; x < middle.x + 24; ++x)
                ink += picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 600 ? 1 : 0;
        return ink > 4;
    };
    {
        // Each block changes the defaults for one paint and restores them at its end. Selection
        // and marks stay the same, so the setting alone accounts for the difference between the
        // pictures.
        ShowSystemScope on(true);
        const wxImage picture = t.v.Paint();
        FigureView::Save(picture, "system_variables");
        EXPECT_TRUE(t.mode().variablesDrawn);
        EXPECT_TRUE(lineShown(picture)) << "the direction's line";
        EXPECT_TRUE(labelShown(picture)) << "the direction's label";
    }
    {
        ShowSystemScope off(false);
        const wxImage picture = t.v.Paint();
        EXPECT_FALSE(t.mode().variablesDrawn);
        EXPECT_FALSE(lineShown(picture));
        EXPECT_FALSE(labelShown(picture));
    }
}
