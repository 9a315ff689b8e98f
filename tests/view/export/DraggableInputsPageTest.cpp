// The inputs page of the JavaScript family: drag handles for points fixed to
// two coordinate variables, draggable points for variables that place a
// point along an object, function inputs, and how they are stored after OK.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExportDialogTestSupport.h"
#include "engine/graph/gobject.h"
#include "view/export/vxAppletGeneratorDialogs.h"
#include "view/export/vxDraggableInputsPage.h"

namespace {

// Whole rows are compared, so "a, b.Draggable=True" matches only a row with exactly that path and
// value; a row that merely contains the text doesn't count.
bool Contains(const std::vector<std::string>& rows, const std::string& row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Gives the keys as UTF-8 in the order the table is walked. Callers compare the whole list, so an
// entry too many fails a test just as a missing one does.
std::vector<std::string> Keys(const AppletIOMap& table)
{
    std::vector<std::string> keys;
    for (const auto& [key, entry] : table)
        keys.push_back(std::string(ToWxString(key).utf8_str()));
    return keys;
}

// A JavaScript dialog over the view's figure, answered by `run`.
int RunJavaScript(FigureView& view, vxAppletSettings& settings, std::function<int(vxJavaScriptGeneratorDialog&)> run)
{
    // Fills only what the test left open. The settings are passed by reference, so a second call
    // with the same object opens on what the first OK stored.
    if (settings.name.empty())
        settings.name = "figure";
    // An empty folder would make the dialog refuse OK with an error message, which RunDialog's
    // callers here don't expect.
    if (settings.outputDirectory.GetFullPath().empty())
        settings.outputDirectory = wxFileName(wxFileName::GetTempDir(), "");
    vxJavaScriptGeneratorDialog dialog(nullptr, &view.View(), &settings, "JavaScript Applet Generator");
    return RunDialog<vxJavaScriptGeneratorDialog>(dialog, std::move(run));
}

// A point fixed at (a, b) beside two other points, so that the figure has
// variables a and b.
struct HandleFigure {
    // The point is created at (1, 2) and then tied to the given coordinates. The constraint may
    // come back empty, so tests assert it before they rely on the variables in it.
    HandleFigure(FigureView& view, const char16_t* coordinates)
    {
        point = AddPoint(view.Doc(), 1, 2);
        constraint = FixCoordinates(view.Doc(), point, coordinates);
    }
    vxItemShared point, constraint;
};

// Two points driven along two circles by the same variable t.
struct TwoPointsOnCircles {
    // One variable for two placements is the point of this figure: the page has a single row t,
    // but storing it has to yield one entry per point.
    explicit TwoPointsOnCircles(FigureView& view)
    {
        vxDoc& doc = view.Doc();
        for (int i = 0; i < 2; ++i) {
            // For i = 0 the centre is (0, 0), the rim (2, 0) and the point (0, 2); for i = 1 all
            // three lie 6 further right. With radius 2 the points already sit on their circles,
            // and the circles don't meet.
            const vxItemShared centre = AddPoint(doc, 6.0 * i, 0), rim = AddPoint(doc, 6.0 * i + 2, 0);
            circles.push_back(AddCircleThrough(doc, centre, rim));
            points.push_back(AddPoint(doc, 6.0 * i, 2));
            placements.push_back(PlaceProportional(doc, circles.back(), points.back(), u"t"));
        }
    }
    std::vector<vxItemShared> circles, points, placements;
};

} // namespace

TEST(DraggableInputsPage, APointFixedToTwoVariablesIsOneDraggableHandle)
{
    ConfigScope config;
    FigureView view;
    HandleFigure figure(view, u"(a, b)");
    ASSERT_TRUE(figure.constraint);
    vxAppletSettings settings;
    // An entry for a alone, from before any handle was stored. Its label must reach the row of a
    // inside the handle, even while that row is hidden.
    settings.SetInput(vxAppletIOEntry(u"a", u"stored label of a", 1, false));
    EXPECT_EQ(RunJavaScript(view, settings,
                            [](vxJavaScriptGeneratorDialog& d) {
                                wxPropertyGrid& grid = d.GetGrid();
                                EXPECT_EQ(TopCaptions(grid), (std::vector<std::string>{
                                                                 "[Applet Settings]", "Output Directory",
                                                                 "Applet Name", "Auto-scale", "Width", "Height",
                                                                 "Webpage Title", "Webpage Header Text",
                                                                 "Webpage Footer Text", "CSS file (optional)",
                                                                 "[Inputs]", "a, b"}));
                                // GridRows returns a snapshot. After each change of Draggable
                                // below the rows are therefore read again instead of reusing this
                                // list.
                                const std::vector<std::string> rows = GridRows(grid);
                                EXPECT_TRUE(Contains(rows, "a, b.Draggable=True"));
                                // While the handle is draggable, the rows of its two variables
                                // exist but are hidden; their values can still be read by path, as
                                // the label check below does.
                                EXPECT_TRUE(Contains(rows, "a, b.a= (hidden)")) << testing::PrintToString(rows);
                                EXPECT_TRUE(Contains(rows, "a, b.b= (hidden)"));
                                EXPECT_EQ(grid.GetPropertyValueAsString("a, b.a.Label"), "stored label of a");
                                SaveDialogScreenshot(d, "javascript_drag_handle");
                                // Switching Draggable off brings the variables' own rows into
                                // view: a with its stored label, b, which has no stored entry, as
                                // a text box.
                                grid.SetPropertyValue("a, b.Draggable", false);
                                EXPECT_TRUE(Contains(GridRows(grid), "a, b.a.Label=stored label of a"));
                                EXPECT_TRUE(Contains(GridRows(grid), "a, b.b.UI Type=Text Box"));
                                // Back to draggable before OK, so that one handle is stored and
                                // not two variables.
                                grid.SetPropertyValue("a, b.Draggable", true);
                                EXPECT_TRUE(Contains(GridRows(grid), "a, b.b= (hidden)"));
                                return PressOk(d);
                            }),
              wxID_OK);
    // Stored as one handle of both variables, the point and its size.
    ASSERT_EQ(Keys(settings.inputs), (std::vector<std::string>{"a, b"}));
    const vxAppletIOEntry& handle = settings.inputs.at(u"a, b");
    // Kind 3 is the handle of two variables; a variable that moves a point along an object is
    // stored as kind 4 instead.
    EXPECT_EQ(handle.uiType, 3);
    EXPECT_TRUE(handle.shown);
    EXPECT_EQ(handle.label, u"a, b");
    // An entry refers to its variables by position in this list. Looking the names up keeps the
    // test independent of the order in which the engine holds a and b.
    const std::vector<std::u16string> names = EngineVariableNames(view.Doc());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[static_cast<std::size_t>(handle.index)], u"a");
    EXPECT_EQ(names[static_cast<std::size_t>(handle.secondIndex)], u"b");
    // The entry refers to the engine's object, not to the document item, hence the comparison
    // through GetEngineObject.
    EXPECT_EQ(handle.point.Get(), figure.point->GetEngineObject().Get());
    // The size comes from the point as it is drawn, unlike the fixed 3.0 expected for points that
    // move along a circle.
    EXPECT_EQ(handle.size.value, figure.point->GetDisplayProperties().GetPointSize(figure.point->GetDisplayKind()));

    // Split: the two variables as their rows say; the next opening starts
    // as a handle again.
    EXPECT_EQ(RunJavaScript(view, settings,
                            [](vxJavaScriptGeneratorDialog& d) {
                                EXPECT_TRUE(Contains(GridRows(d.GetGrid()), "a, b.Draggable=True"));
                                // The split has to come first: it is what makes OK store the rows
                                // of a and b, including the Slider chosen next, in place of the
                                // handle.
                                d.GetGrid().SetPropertyValue("a, b.Draggable", false);
                                d.GetGrid().SetPropertyValueString("a, b.b.UI Type", "Slider");
                                return PressOk(d);
                            }),
              wxID_OK);
    // The key "a, b" must be gone. If it stayed beside "a" and "b", both variables would be stored
    // twice.
    EXPECT_EQ(Keys(settings.inputs), (std::vector<std::string>{"a", "b"}));
    // a's stored entry went with the handle: it starts afresh, as a text box.
    EXPECT_EQ(settings.inputs.at(u"a").uiType, 2);
    EXPECT_EQ(settings.inputs.at(u"a").label, u"a");
    EXPECT_TRUE(settings.inputs.at(u"a").shown);
    EXPECT_EQ(settings.inputs.at(u"b").uiType, 1);
    EXPECT_EQ(names[static_cast<std::size_t>(settings.inputs.at(u"b").index)], u"b");
}

TEST(DraggableInputsPage, CoordinatesThatAreNotTwoVariablesGiveNoHandle)
{
    // The same variable twice, a constant as second coordinate, and an expression instead of a
    // bare variable. All three contain a, so its ordinary row can be checked in each round.
    for (const char16_t* coordinates : {u"(a, a)", u"(a, 2)", u"(2*a, b)"}) {
        ConfigScope config;
        FigureView view;
        HandleFigure figure(view, coordinates);
        ASSERT_TRUE(figure.constraint);
        vxAppletSettings settings;
        RunJavaScript(view, settings, [&](vxJavaScriptGeneratorDialog& d) {
            const std::vector<std::string> captions = TopCaptions(d.GetGrid());
            EXPECT_TRUE(Contains(captions, "a"));
            // The caption of a handle joins two names with a comma and a space. No other caption
            // on this page contains that pair, so searching for it finds a handle of any two
            // variables.
            EXPECT_TRUE(std::none_of(captions.begin(), captions.end(),
                                     [](const std::string& c) { return c.find(", ") != std::string::npos; }));
            return wxID_CANCEL;
        });
    }
}

TEST(DraggableInputsPage, AnInvisiblePointGivesNoHandle)
{
    ConfigScope config;
    FigureView view;
    HandleFigure figure(view, u"(a, b)");
    // This is a copy, so the changed style has to be set on the point again. The constraint stays
    // in place, and with it the variables a and b.
    vxDisplayProperties style = figure.point->GetDisplayProperties();
    style.SetVisible(false);
    figure.point->SetDisplayProperties(style);
    vxAppletSettings settings;
    RunJavaScript(view, settings, [&](vxJavaScriptGeneratorDialog& d) {
        // With b as the last caption, the variables have rows of their own and no further page
        // follows them.
        EXPECT_EQ(TopCaptions(d.GetGrid()).back(), "b");
        EXPECT_FALSE(HasRow(d.GetGrid(), "a, b"));
        return wxID_CANCEL;
    });
}

TEST(DraggableInputsPage, AVariableDrivingTwoPointsIsStoredOncePerPoint)
{
    ConfigScope config;
    FigureView view;
    TwoPointsOnCircles figure(view);
    ASSERT_TRUE(figure.placements[0] && figure.placements[1]);
    vxAppletSettings settings;
    EXPECT_EQ(RunJavaScript(view, settings,
                            [](vxJavaScriptGeneratorDialog& d) {
                                // Offered, but a new row starts as a text box.
                                EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("t.UI Type"), "Text Box");
                                // Draggable is on offer although the row shows Text Box: what a
                                // variable can be and what a new row starts with are separate
                                // questions.
                                EXPECT_TRUE(d.IsDraggableVariable(SCName::ConstructText(u"t")));
                                d.GetGrid().SetPropertyValueString("t.UI Type", "Draggable");
                                return PressOk(d);
                            }),
              wxID_OK);
    // The first point keeps the variable's name as key, and the second gets a number after it. The
    // key is thus no longer the variable's name; label and index tell which variable is meant.
    ASSERT_EQ(Keys(settings.inputs), (std::vector<std::string>{"t", "t0"}));
    for (int i = 0; i < 2; ++i) {
        const vxAppletIOEntry& entry = settings.inputs.at(i == 0 ? u"t" : u"t0");
        EXPECT_EQ(entry.uiType, 4);
        // The label stays "t" for both entries; the number belongs to the key alone.
        EXPECT_EQ(entry.label, u"t");
        EXPECT_EQ(entry.size.value, 3.0);
        EXPECT_TRUE(entry.point);
        ASSERT_TRUE(entry.path);
        EXPECT_EQ(entry.path->GetTypeId(), GType::Circle);
    }
    // Without these two comparisons the loop would also pass if the same point and circle had been
    // stored under both keys.
    EXPECT_NE(settings.inputs.at(u"t").path.Get(), settings.inputs.at(u"t0").path.Get());
    EXPECT_NE(settings.inputs.at(u"t").point.Get(), settings.inputs.at(u"t0").point.Get());
}

// The second point's key must not take the entry of a real variable t0.
TEST(DraggableInputsPage, AFurtherPointOfTNeverOverwritesTheVariableT0)
{
    ConfigScope config;
    FigureView view;
    TwoPointsOnCircles figure(view);
    // Makes t0 a real variable, the very key that the second point of t would otherwise get, as
    // the test before this one shows.
    AddVariableDistance(view.Doc(), AddPoint(view.Doc(), 0, 8), AddPoint(view.Doc(), 3, 8), u"t0");
    vxAppletSettings settings;
    settings.SetInput(vxAppletIOEntry(u"t", u"t", 4, true));
    settings.SetInput(vxAppletIOEntry(u"t0", u"real t0", 2, true));
    EXPECT_EQ(RunJavaScript(view, settings,
                            [](vxJavaScriptGeneratorDialog& d) {
                                EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("t.UI Type"), "Draggable");
                                EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("t0.Label"), "real t0");
                                return PressOk(d);
                            }),
              wxID_OK);
    // The real t0 keeps key, label and kind, and its index still leads to the name t0. An entry of
    // t under this key would fail the label and kind checks.
    ASSERT_EQ(settings.inputs.count(u"t0"), 1u);
    EXPECT_EQ(settings.inputs.at(u"t0").label, u"real t0");
    EXPECT_EQ(settings.inputs.at(u"t0").uiType, 2);
    const std::vector<std::u16string> names = EngineVariableNames(view.Doc());
    EXPECT_EQ(names[static_cast<std::size_t>(settings.inputs.at(u"t0").index)], u"t0");
    // Both points of t survive beside it, each under a key of its own.
    int pointsOfT = 0;
    // The key of the further point isn't fixed here. Entries are recognised by kind 4 and by an
    // index that leads to t, whatever key they were given.
    for (const auto& [key, entry] : settings.inputs)
        if (entry.uiType == 4 && names[static_cast<std::size_t>(entry.index)] == u"t")
            ++pointsOfT;
    EXPECT_EQ(pointsOfT, 2);
}

TEST(DraggableInputsPage, ADraggableVariableWithoutItsPointsStoresNothing)
{
    ConfigScope config;
    FigureView view;
    TwoPointsOnCircles figure(view);
    vxAppletSettings settings;
    settings.SetInput(vxAppletIOEntry(u"t", u"t", 4, true));
    // The row was built as Draggable while the placements existed. Removing them before OK makes
    // the storing step meet a figure in which t no longer places any point.
    RunJavaScript(view, settings, [&](vxJavaScriptGeneratorDialog& d) {
        EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("t.UI Type"), "Draggable");
        // The points leave the figure while the dialog is open; t stays.
        for (const vxItemShared& placement : figure.placements)
            view.Doc().RemoveItem(placement);
        return PressOk(d);
    });
    // Neither a new entry nor the one stored beforehand may remain, since a draggable entry
    // without a point and a path would have nothing to move.
    EXPECT_EQ(settings.inputs.count(u"t"), 0u);
}

TEST(DraggableInputsPage, AProportionBetweenTwoPointsIsOfferedDraggable)
{
    ConfigScope config;
    FigureView view;
    vxDoc& doc = view.Doc();
    // Point d is placed on the segment from a to b by s, while r is just the distance from a to d.
    // That gives one variable that can be dragged and one that can't.
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 4, 0), d = AddPoint(doc, 1, 1);
    const vxItemShared segment = AddSegment(doc, a, b);
    ASSERT_TRUE(PlaceProportional(doc, segment, d, u"s"));
    AddVariableDistance(doc, a, d, u"r");
    vxAppletSettings settings;
    // A stored kind outside the offered ones starts as Draggable.
    settings.SetInput(vxAppletIOEntry(u"s", u"s", 6, true));
    RunJavaScript(view, settings, [](vxJavaScriptGeneratorDialog& dialog) {
        EXPECT_EQ(dialog.GetGrid().GetPropertyValueAsString("s.UI Type"), "Draggable");
        // A plain variable offers Slider and Text Box only, and starts as a text box.
        EXPECT_EQ(dialog.GetGrid().GetPropertyValueAsString("r.UI Type"), "Text Box");
        wxPGProperty* r = dialog.GetGrid().GetPropertyByName("r.UI Type");
        EXPECT_EQ(r->GetChoices().GetCount(), 2u);
        // Draggable is the first choice where it is offered; r, with two choices, has no such
        // entry.
        EXPECT_EQ(dialog.GetGrid().GetPropertyByName("s.UI Type")->GetChoices().GetLabel(0), "Draggable");
        return PressOk(dialog);
    });
    const vxAppletIOEntry& s = settings.inputs.at(u"s");
    EXPECT_EQ(s.uiType, 4);
    ASSERT_TRUE(s.path);
    // The path of a proportion along this segment is a point, where the proportion on a circle
    // gave the circle itself.
    EXPECT_EQ(s.path->GetTypeId(), GType::Point);
    EXPECT_EQ(settings.inputs.at(u"r").uiType, 2);
}

TEST(DraggableInputsPage, VariablesInNameOrderThenFunctionsAndReopeningFindsTheRows)
{
    ConfigScope config;
    FigureView view;
    vxDoc& doc = view.Doc();
    const vxItemShared p = AddPoint(doc, 0, 0), q = AddPoint(doc, 3, 0), r = AddPoint(doc, 0, 4);
    // b is added before a on purpose: rows in order of creation would come out as b, a and fail
    // the caption check.
    AddVariableDistance(doc, p, q, u"b");
    AddVariableDistance(doc, q, r, u"a");
    AddVariableDistance(doc, p, r, u"f(2)+1");
    vxEngineFunctionArray functions;
    doc.GetEngineFunctions(functions);
    // The expression f(2)+1 must have made f a function of the figure; otherwise the page would
    // have no function row to test.
    ASSERT_EQ(functions.size(), 1u);

    vxAppletSettings settings;
    // Both stale entries must vanish on OK, although no row stands for either of them.
    settings.SetInput(vxAppletIOEntry(u"gone", u"input of a deleted variable", 1, true));
    settings.SetOutput(vxAppletIOEntry(u"old", u"output of a deleted result", 0, true));
    EXPECT_EQ(RunJavaScript(view, settings,
                            [](vxJavaScriptGeneratorDialog& d) {
                                const std::vector<std::string> captions = TopCaptions(d.GetGrid());
                                const auto inputs = std::find(captions.begin(), captions.end(), "[Inputs]");
                                // Comparing from "[Inputs]" to the end also shows that the stored
                                // output "old" brings up no Outputs page. If the heading were
                                // missing, the list would be empty and the check would fail.
                                EXPECT_EQ(std::vector<std::string>(inputs, captions.end()),
                                          (std::vector<std::string>{"[Inputs]", "a", "b", "f"}));
                                // The label shows the argument as well, but the row and the stored
                                // key are plain "f".
                                EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("f.Label"), "f(x)");
                                EXPECT_EQ(d.GetGrid().GetPropertyValueAsString("f.UI Type"), "Text Box");
                                d.GetGrid().SetPropertyValueString("f.UI Type", "Multiline Text Box");
                                d.GetGrid().SetPropertyValueString("b.UI Type", "Slider");
                                d.GetGrid().SetPropertyValue("a.Show in Export", false);
                                d.GetGrid().SetPropertyValueString("a.Label", "side a");
                                return PressOk(d);
                            }),
              wxID_OK);
    // The tables were emptied first.
    EXPECT_EQ(Keys(settings.inputs), (std::vector<std::string>{"a", "b", "f"}));
    EXPECT_TRUE(settings.outputs.empty());
    EXPECT_EQ(settings.inputs.at(u"f").uiType, 6);
    // The index counts functions separately: f has 0 although a and b stand before it on the page.
    EXPECT_EQ(settings.inputs.at(u"f").index, 0);

    // Opens again on the same settings, so each value below has gone through storing and loading.
    // Cancel leaves the tables as they are.
    RunJavaScript(view, settings, [](vxJavaScriptGeneratorDialog& d) {
        wxPropertyGrid& grid = d.GetGrid();
        EXPECT_EQ(grid.GetPropertyValueAsString("f.UI Type"), "Multiline Text Box");
        EXPECT_EQ(grid.GetPropertyValueAsString("b.UI Type"), "Slider");
        EXPECT_FALSE(grid.GetPropertyValueAsBool("a.Show in Export"));
        EXPECT_EQ(grid.GetPropertyValueAsString("a.Label"), "side a");
        SaveDialogScreenshot(d, "javascript_inputs_page");
        return wxID_CANCEL;
    });
}

