// The drawing and annotation panels in the real frame: which tool button the
// view's mode messages leave pressed, the radio group behind them, panels
// without a button or without their resource, and what the screen shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <wx/xml/xml.h>
#include <wx/sstream.h>

#include "PanelTestSupport.h"
#include "toolkit/wxXmlResourceEx.h"

namespace {

// The mode kinds with a drawing button, written out from the list of tools
// (kept apart from the panel's own table on purpose).
const std::map<int, std::string> kExpectedButtons = {
    {0, "EDIT_SELECT_MODE"},       {4, "DRAW_POINT_MODE"},          {5, "DRAW_LINE_SEGMENT_MODE"},
    {6, "DRAW_LINE_INFINITE_MODE"}, {7, "DRAW_POLYGON_MODE"},        {8, "DRAW_LINE_VECTOR_MODE"},
    {9, "DRAW_CIRCLE_MODE"},       {10, "DRAW_ELLIPSE_MODE"},       {11, "DRAW_HYPERBOLA_MODE"},
    {12, "DRAW_PARABOLA_MODE"},    {13, "DRAW_CURVE_APPROXIMATION"},
    {23, "DRAW_TEXT_MODE"},        {24, "DRAW_EXPRESSION_MODE"},    {31, "DRAW_FUNCTION"},
    {32, "DRAW_PICTURE_MODE"},     {33, "DRAW_PLOT_MODE"},          {34, "DRAW_TABLE_MODE"},
    {37, "DRAW_ARC"},              {39, "DRAW_NGON_MODE"},
};

// Counts a button as pressed when it is either drawn pressed or flagged checked. A button whose
// picture and flag disagree therefore still turns up in the set, and comparing with a one-name set
// proves that the others are released in both respects. It goes through the button group, so the
// panel must have been initialised first: before InitPanel the group is null.
std::set<std::string> PressedButtons(vxToolButtonPanel* panel)
{
    std::set<std::string> pressed;
    for (awxRadioButton* button : panel->GetButtonBox()->GetButtons())
        if (button->GetState() == awxButton::kPressed || button->checked)
            pressed.insert(wxXmlResource::FindXRCIDById(button->GetId()).ToStdString());
    return pressed;
}

// Sends one message to both panels and adds up their answers: 2 when both took it, 0 when both
// ignored it. Both must get it, because the panel that owns the new tool presses its button while
// the other releases its own.
int SendToDrawingAndAnnotation(vxFrame* frame, int what, int kind)
{
    const ToolPanelModeMessage message = PanelMessage(what, kind);
    return frame->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), message) +
           frame->NotifyToolPanel(XRCID("wxID_PANEL_ANNOTATIONS_AUI"), message);
}

TEST(ToolPanels, EveryModeKindPressesItsDrawingButtonOrNone)
{
    AppRun run;
    run.Start({});
    auto* drawing = FramePanel<vxToolPanelDrawing>(run.Frame(), "Draw");
    auto* annotation = FramePanel<vxToolPanelAnnotation>(run.Frame(), "Annotate");
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(annotation, nullptr);
    ASSERT_NE(drawing->GetButtonBox(), nullptr);
    // The group is a hidden child named "panel" holding every drawing tool
    // once, in the order they were added; the select tool starts pressed.
    awxRadioButtonBoxWindow* box = drawing->GetButtonBox();
    EXPECT_EQ(box->GetParent(), drawing);
    EXPECT_EQ(box->GetName(), "panel");
    EXPECT_FALSE(box->IsShown());
    // This stops the test on a mismatch, since the loop below indexes the group by position in the
    // tool list and a shorter group would be read past its end.
    ASSERT_EQ(box->GetButtons().size(), kDrawingToolButtons.size());
    for (std::size_t i = 0; i < kDrawingToolButtons.size(); ++i) {
        EXPECT_EQ(box->GetButtons()[i]->GetId(), XRCID(kDrawingToolButtons[i])) << i;
        EXPECT_EQ(box->GetButtons()[i]->group, box);
    }
    EXPECT_EQ(PressedButtons(drawing), std::set<std::string>{"EDIT_SELECT_MODE"});
    EXPECT_TRUE(PressedButtons(annotation).empty());

    // Every number from 0 to 40 is sent, so kinds missing from the table are tested too. Nothing
    // is reset between rounds: kind 13 leaves DRAW_CURVE_APPROXIMATION pressed, and kind 14, which
    // has no button, must release it.
    for (int kind = 0; kind <= 40; ++kind) {
        SCOPED_TRACE(kind);
        // Both panels answer even for a kind neither has a button for, because releasing the old
        // button is already handling the message.
        EXPECT_EQ(SendToDrawingAndAnnotation(run.Frame(), 1, kind), 2);
        const auto expected = kExpectedButtons.find(kind);
        EXPECT_EQ(PressedButtons(drawing), expected == kExpectedButtons.end()
                                               ? std::set<std::string>()
                                               : std::set<std::string>{expected->second});
        // Kind 25 is the one kind in this range with a button on the annotation panel. It is
        // absent from the drawing table, so the drawing group must be empty in that round.
        EXPECT_EQ(PressedButtons(annotation),
                  kind == 25 ? std::set<std::string>{"DRAW_EXPRESSION_ANNOTATION_MODE"} : std::set<std::string>());
    }
    // The examples: 35 and 21 leave nothing pressed; 25 and 24 swap panels.
    SendToDrawingAndAnnotation(run.Frame(), 1, 5);
    // Kind 5 goes first so that a button is down. Otherwise an empty set after kind 35 could
    // simply be left over from the kinds before it.
    SendToDrawingAndAnnotation(run.Frame(), 1, 35);
    EXPECT_TRUE(PressedButtons(drawing).empty());
    SendToDrawingAndAnnotation(run.Frame(), 1, 5);
    SendToDrawingAndAnnotation(run.Frame(), 1, 21);
    EXPECT_TRUE(PressedButtons(drawing).empty());
    // The annotation panel gets its button here, and kind 24 below must take it away again
    // although that kind belongs to the drawing panel.
    SendToDrawingAndAnnotation(run.Frame(), 1, 25);
    EXPECT_TRUE(PressedButtons(drawing).empty());
    EXPECT_EQ(PressedButtons(annotation).size(), 1u);
    SendToDrawingAndAnnotation(run.Frame(), 1, 24);
    EXPECT_EQ(PressedButtons(drawing), std::set<std::string>{"DRAW_EXPRESSION_MODE"});
    EXPECT_TRUE(PressedButtons(annotation).empty());
    // Reset releases everything; other codes (the view's close) are ignored.
    EXPECT_EQ(SendToDrawingAndAnnotation(run.Frame(), 0, 0), 2);
    EXPECT_TRUE(PressedButtons(drawing).empty());
    SendToDrawingAndAnnotation(run.Frame(), 1, 9);
    // The circle is pressed just before, so an ignored message can be told from a reset: the
    // answers add up to 0 and the circle stays down.
    EXPECT_EQ(SendToDrawingAndAnnotation(run.Frame(), 3, 0), 0);
    EXPECT_EQ(PressedButtons(drawing), std::set<std::string>{"DRAW_CIRCLE_MODE"});
    // The notebook is no tool panel: it answers 0.
    EXPECT_EQ(run.Frame()->NotifyToolPanel(XRCID("FRAME_NOTEBOOK"), PanelMessage(1, 9)), 0);
}

TEST(ToolPanels, AClickedToolPressesItselfAndReleasesTheOthers)
{
    AppRun run;
    run.Start({});
    auto* drawing = FramePanel<vxToolPanelDrawing>(run.Frame(), "Draw");
    ASSERT_NE(drawing, nullptr);
    auto* circle = PanelControl<awxRadioButton>(drawing, "DRAW_CIRCLE_MODE");
    ASSERT_NE(circle, nullptr);
    int commands = 0;
    // The handler does not skip the event, so a command that reaches the panel goes no further up
    // to the frame. The test counts the command without the frame acting on it.
    drawing->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands += event.GetId() == circle->GetId(); },
                  circle->GetId());
    // A click needs both halves at a point inside the button. The pair together must give exactly
    // one command, not one for each half.
    SendMouse(circle, wxEVT_LEFT_DOWN, 3, 3);
    SendMouse(circle, wxEVT_LEFT_UP, 3, 3);
    EXPECT_EQ(PressedButtons(drawing), std::set<std::string>{"DRAW_CIRCLE_MODE"});
    EXPECT_EQ(commands, 1);
    // A press from the panel's group sends no command.
    drawing->GetButtonBox()->Select(XRCID("DRAW_POINT_MODE"));
    EXPECT_EQ(PressedButtons(drawing), std::set<std::string>{"DRAW_POINT_MODE"});
    EXPECT_EQ(commands, 1);
    // An id no button has changes nothing.
    drawing->GetButtonBox()->Select(XRCID("FRAME_NOTEBOOK"));
    EXPECT_EQ(PressedButtons(drawing), std::set<std::string>{"DRAW_POINT_MODE"});
}

// A drawing panel made from a resource text, loaded but not yet initialised.
vxToolPanelDrawing* LoadDrawingPanel(wxWindow* parent, const wxString& name, const wxString& buttons)
{
    // The outer object carries the same name that is later passed to LoadPanel, which is how the
    // panel is found in the document. The button texts go in as they stand, so their order in the
    // string is their order in the sizer.
    const wxString text = "<?xml version=\"1.0\"?><resource xmlns=\"http://www.wxwidgets.org/wxxrc\">"
                          "<object class=\"wxPanel\" name=\"" + name + "\"><object class=\"wxBoxSizer\">" + buttons +
                          "</object></object></resource>";
    wxStringInputStream stream(text);
    auto* document = new wxXmlDocument(stream);
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    loader->LoadDocument(document, name);
    auto* panel = new vxToolPanelDrawing;
    // The comma expression deletes the panel and gives null when loading fails, so a caller has
    // only the null to check. After a successful load the panel belongs to its parent window.
    return loader->LoadPanel(panel, parent, name) ? panel : (delete panel, nullptr);
}

wxString ButtonText(const char* name)
{
    // The text asks for a plain wxBitmapButton, yet the test later looks the control up as an
    // awxRadioButton. Which class is made is up to the handlers enabled at loading.
    return wxString("<object class=\"sizeritem\"><object class=\"wxBitmapButton\" name=\"") + name +
           "\"><bitmap>tool_point.png</bitmap></object></object>";
}

TEST(ToolPanels, MessagesBeforeInitAndButtonsTheResourceLacks)
{
    AppRun run;
    run.Start({});
    // The handlers must be set before the panel is loaded, since they decide what each object in
    // the resource becomes at that moment.
    wxXmlResourceEx::Get()->DisableAllHandlers();
    wxXmlResourceEx::Get()->EnableHandler("BITMAP_BUTTON_EX_HANDLER");
    // Without the circle and with the select tool.
    wxString buttons;
    // The select tool comes last here, so finding it pressed after InitPanel shows that it was
    // chosen by its name and not for being the first button.
    for (const char* name : {"DRAW_POINT_MODE", "DRAW_LINE_SEGMENT_MODE", "EDIT_SELECT_MODE"})
        buttons += ButtonText(name);
    vxToolPanelDrawing* panel = LoadDrawingPanel(run.Frame(), "TEST_DRAWING_PANEL", buttons);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetButtonBox(), nullptr);
    // Without a group the message is answered with 0. The button's own flag is read below, because
    // PressedButtons would follow the null group.
    EXPECT_EQ(panel->HandleMessage(PanelMessage(1, 4)), 0);
    auto* point = PanelControl<awxRadioButton>(panel, "DRAW_POINT_MODE");
    ASSERT_NE(point, nullptr);
    EXPECT_FALSE(point->checked);

    panel->InitPanel();
    // Three buttons, not the length of the full tool list: tools that the resource lacks are
    // passed over and leave no empty entry in the group.
    ASSERT_EQ(panel->GetButtonBox()->GetButtons().size(), 3u);
    EXPECT_EQ(PressedButtons(panel), std::set<std::string>{"EDIT_SELECT_MODE"});
    panel->HandleMessage(PanelMessage(1, 4));
    EXPECT_EQ(PressedButtons(panel), std::set<std::string>{"DRAW_POINT_MODE"});
    // The circle's kind finds no button: every button is released.
    panel->HandleMessage(PanelMessage(1, 9));
    EXPECT_TRUE(PressedButtons(panel).empty());
    panel->Destroy();
    Settle(1);
}

TEST(ToolPanels, APanelWhoseResourceIsMissingIsLeftOut)
{
    // Declared before the application, so it is destroyed after it and the resource folder is
    // still there while the application shuts down.
    TempFolder here;
    std::vector<std::string> files;
    // The iterator does not go into subfolders, and only bare file names are collected. The copy
    // has to be finished before Start, which is given this folder.
    for (const auto& entry : std::filesystem::directory_iterator(SourceResourceFolder()))
        if (entry.is_regular_file() && entry.path().filename() != "vx_panel_drawing.xrc")
            files.push_back(entry.path().filename().string());
    CopyResources(here.Path(), files);
    AppRun run;
    run.Start({"-q", "-r"}, here.Path());
    wxAuiManagerEx& docking = run.Frame()->GetDockingManager();
    // Neither a pane nor a stored width may exist for the missing panel, while its neighbours
    // below are still built. One absent resource must not stop the rest.
    EXPECT_FALSE(docking.GetPane("Draw").IsOk());
    EXPECT_EQ(run.Frame()->GetPaneWidths().count("Draw"), 0u);
    EXPECT_NE(FramePanel<vxToolPanelVariables>(run.Frame(), "Variables"), nullptr);
    EXPECT_NE(FramePanel<vxToolPanelAnnotation>(run.Frame(), "Annotate"), nullptr);
    // Messages for the missing pane go nowhere.
    EXPECT_EQ(run.Frame()->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), PanelMessage(1, 9)), 0);
}

TEST(ToolPanels, TheScreenShowsThePanesAndThePressedTool)
{
    AppRun run;
    run.Start({});
    vxFrame* frame = run.Frame();
    // Show only marks the pane; the docking manager lays it out when Update is called.
    frame->GetDockingManager().GetPane("Annotate").Show();
    frame->GetDockingManager().Update();
    Settle(3);
    // Found by window name, as the resources name them.
    wxWindow* draw = wxWindow::FindWindowByName("wxID_PANEL_DRAWING_AUI", frame);
    wxWindow* variables = wxWindow::FindWindowByName("wxID_PANEL_VARIABLES_AUI", frame);
    wxWindow* annotations = wxWindow::FindWindowByName("wxID_PANEL_ANNOTATIONS_AUI", frame);
    ASSERT_NE(draw, nullptr);
    ASSERT_NE(variables, nullptr);
    ASSERT_NE(annotations, nullptr);
    // This also asks every parent window, so a pane that is shown inside something hidden would
    // fail.
    EXPECT_TRUE(draw->IsShownOnScreen());
    EXPECT_TRUE(variables->IsShownOnScreen());

    auto* circle = PanelControl<awxRadioButton>(draw, "DRAW_CIRCLE_MODE");
    ASSERT_NE(circle, nullptr);
    // Taken before the mode message, while the select tool is the pressed one, so this is the
    // circle's released picture.
    const wxImage released = WindowPixels(circle);
    ASSERT_TRUE(released.IsOk());
    frame->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), PanelMessage(1, 9));
    const wxImage pressed = WindowPixels(circle);
    ASSERT_TRUE(pressed.IsOk());
    // The loop reads both pictures at the same coordinates, so a smaller first picture would be
    // read outside its bounds.
    ASSERT_EQ(pressed.GetSize(), released.GetSize());
    // A pixel adds at most 1, however many of its colour channels differ, so the result is a
    // number of pixels. At least 21 must change.
    int differing = 0;
    for (int y = 0; y < pressed.GetHeight(); ++y)
        for (int x = 0; x < pressed.GetWidth(); ++x)
            differing += pressed.GetRed(x, y) != released.GetRed(x, y) ||
                         pressed.GetGreen(x, y) != released.GetGreen(x, y) ||
                         pressed.GetBlue(x, y) != released.GetBlue(x, y);
    EXPECT_GT(differing, 20);
    KeepPicture(WindowPixels(draw), "panel_draw.png");
    KeepPicture(WindowPixels(annotations), "panel_annotations.png");
    KeepPicture(WindowPixels(variables), "panel_variables.png");
    KeepPicture(CaptureScreen(), "screen.png");
}

} // namespace
