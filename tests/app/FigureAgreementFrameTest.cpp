// What the window shows and what the file holds agree, by a user's hands on
// the running program: a function typed in lower-case x through Draw >
// Function is the parabola its label shows, with no variable x, and a
// result renamed in its name editor is renamed in the figure, its file and
// its history, or refused with a message and no step.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <wx/textctrl.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "ModalWatch.h"
#include "PanelTestSupport.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/FigureTextSupport.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "fileformat/vxDocIO.h"
#include "items/vxExpression.h"
#include "items/vxFunction.h"
#include "mathlayout/MUIEditor.h"
#include "toolkit/WxText.h"
#include "items/vxPoint.h"
#include "view/ViewTestSupport.h"
#include "view/modes/vxEditModes.h"

namespace {

vxDocXmlCommandProcessor& History(Desk& d)
{
    return *static_cast<vxDocXmlCommandProcessor*>(d.Doc()->GetCommandProcessor());
}

std::string Saved(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return bytes;
}

// A click into the field, everything in it selected, and the text typed.
void TypeInto(Desk& d, wxWindow* field, const char* text)
{
    ASSERT_NE(field, nullptr);
    d.user.MouseMove(field->ClientToScreen(wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2)));
    Settle(3);
    d.user.MouseClick();
    Settle(3);
    d.user.Char('a', wxMOD_CONTROL);
    Settle(2);
    d.user.Text(text);
    Settle(4);
}

}  // namespace

// Draw > Function, x^2/4 typed into its field and OK clicked: the curve is
// the parabola (dark on y = x^2/4, not on the line y = 1/4), the figure has
// no variable x, and the file opens to the same curve and saves the same.
TEST(FigureAgreementFrame, AFunctionTypedInLowerCaseXIsTheParabolaItsLabelShows)
{
    Desk d;
    wxString typed;
    {
        ModalWatch watch("frame_function_dialog", [&](wxDialog* dialog, ModalWatch::Seen&) {
            auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(XRCID("EDIT_FUNCTION_EQ1")));
            TypeInto(d, field, "x^2/4");
            if (field != nullptr)
                typed = field->GetValue();
            ClickButton(d, dialog, wxID_OK);
            return -1;
        });
        ASSERT_TRUE(d.Menu('d', "DRAW_FUNCTION"));
        for (int i = 0; i < 200 && watch.seen.empty(); ++i)
            d.Pause(2);
        d.Pause(6);
        ASSERT_EQ(watch.seen.size(), 1u) << "the function dialog opened";
        EXPECT_EQ(watch.stuck, 0) << "OK closed it";
    }
    EXPECT_EQ(typed, "x^2/4");
    d.WaitForResults();
    const auto graphs = d.All<vxFunction>();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_FALSE(d.Doc()->GetFigureEngine()->variableEngine.FindVariableByText(u"x", nullptr)) << "a variable x";
    EXPECT_TRUE(d.Doc()->GetVariables().entries.empty());
    auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(graphs[0]->GetEngineObject().Get());
    ASSERT_NE(curve, nullptr);
    const s_point at3 = curve->PointAt(SCReal(3.0));
    EXPECT_NEAR(at3.x.value, 3.0, 1e-12);
    EXPECT_NEAR(at3.y.value, 2.25, 1e-12);

    const wxImage shown = d.Shot("frame_function_lower_case_x");
    const auto darkAt = [&](double x, double y) { return DrawnDarkAt(shown, d.Device(s_point(x, y))); };
    for (const double x : {-3.0, -1.5, 1.5, 3.0}) {
        EXPECT_TRUE(darkAt(x, x * x / 4)) << "the parabola at " << x;
        EXPECT_FALSE(darkAt(x, 0.25)) << "the line y = 1/4 at " << x;
    }

    // The window's file, but for what its view and title add.
    const auto figure = [](const std::string& bytes) {
        const std::string text = Narrow(Utf16(bytes));
        return std::regex_replace(
            std::regex_replace(text, std::regex(R"re(<document name="[^"]*" id="0" type="geometry" title="[^"]*")re"),
                               "<document"),
            std::regex(R"re(\t\t<!--\*+-->\n\t\t<!--\*\*\* draw view[\s\S]*</draw_view>\n)re"), "");
    };
    const std::string first = Saved(*d.Doc());
    EXPECT_EQ(first.find("<variable "), std::string::npos) << "the file holds a variable";
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(first)));
    const std::string again = figure(Saved(opened));
    EXPECT_TRUE(again == figure(first)) << "the reopened figure saves differently";
    if (again != figure(first))
        ExpectNearlySameText(again, figure(first), "the reopened figure", 0.0);
}

namespace {

// The canvas rectangle of the result name of an expression.
wxRect NameBounds(Desk& d, const vxItemShared& expression)
{
    d.View()->PaintNow();
    const ktShapeRecorder* shapes = d.View()->itemShapeCache.Find(expression);
    return shapes != nullptr ? shapes->GetPartBounds(2) : wxRect();
}

std::u16string NameOf(const vxItemShared& item)
{
    auto* result = dynamic_cast<vxItemSymbolicResult*>(item.get());
    return result != nullptr ? result->GetOutputNameText() : std::u16string();
}

}  // namespace

// Points A and B and the expressions 1/3+5, r*2 and f(2), all made with the
// tools; the result of 1/3+5 renamed a, then that of r*2 renamed b, each in
// the name editor a double click on the result's name opens. Each rename
// changes the figure, its file and its history by one step that undo takes
// back, or is refused with a message and changes nothing.
TEST(FigureAgreementFrame, AResultRenamedInItsEditorIsRenamedOrRefusedWithAMessage)
{
    Desk d;
    AnsweredBoxes boxes;
    d.ClickTool("DRAW_POINT_MODE");
    d.Click(wxPoint(200, 350));
    d.Click(wxPoint(400, 350));
    ASSERT_EQ(d.All<vxPoint>().size(), 2u);
    int y = 90;
    for (const char* text : {"1/3+5", "r*2", "f(2)"}) {
        d.ClickPaneButton("DRAW_EXPRESSION_MODE");
        d.Click(wxPoint(150, y));
        y += 60;
        d.user.Text(text);
        d.Pause(4);
        d.Key(WXK_RETURN);
        d.WaitForResults();
    }
    d.ClickTool("EDIT_SELECT_MODE");
    const auto expressions = d.All<vxExpression>();
    ASSERT_EQ(expressions.size(), 3u) << boxes.message;
    d.Shot("frame_rename_figure");

    const struct {
        std::size_t expression;
        const char* name;
    } steps[] = {{0, "a"}, {1, "b"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The figure's items now (a refused edit reads the figure back).
        const vxItemShared expression = d.All<vxExpression>().at(step.expression);
        const std::u16string old = NameOf(expression);
        const wxRect name = NameBounds(d, expression);
        ASSERT_FALSE(name.IsEmpty()) << "the name " << Narrow(old) << " is drawn";
        const std::u16string snapshot = SnapshotText(*d.Doc());
        const std::string file = Saved(*d.Doc());
        const std::size_t history = History(d).GetCommands().GetCount();
        const int shownBefore = boxes.shown;

        d.MoveTo(wxPoint(name.x + name.width / 2, name.y + name.height / 2));
        d.user.MouseDblClick();
        d.Pause(6);
        auto* edit = dynamic_cast<vxDrawView::EditOutputNameMode*>(d.View()->GetCurrentMode().get());
        ASSERT_NE(edit, nullptr) << "the double click opened the name editor (mode "
                                 << d.View()->GetCurrentModeKind() << ")";
        d.Key('a', wxMOD_CONTROL);
        d.user.Text(step.name);
        d.Pause(4);
        EXPECT_EQ(ToWxString(edit->GetEditor()->GetRoot()->ToLinearText()), step.name);
        d.Shot((std::string("frame_rename_editor_") + step.name).c_str());
        d.Key(WXK_RETURN);
        d.WaitForResults();
        d.Shot((std::string("frame_rename_done_") + step.name).c_str());

        const vxItemShared now = d.All<vxExpression>().at(step.expression);
        if (NameOf(now) != ToU16String(wxString(step.name))) {
            // Refused: said so, and nothing changed.
            EXPECT_GT(boxes.shown, shownBefore) << "refused without a message";
            EXPECT_EQ(History(d).GetCommands().GetCount(), history) << "refused but left a step";
            EXPECT_TRUE(Saved(*d.Doc()) == file) << "refused but changed the file";
            continue;
        }
        EXPECT_EQ(boxes.shown, shownBefore) << boxes.message;
        EXPECT_EQ(History(d).GetCommands().GetCount(), history + 1);
        EXPECT_NE(SnapshotText(*d.Doc()), snapshot) << "the undo snapshot did not change";
        const std::u16string saved = Utf16(Saved(*d.Doc()));
        EXPECT_NE(saved.find(u"name=\"" + ToU16String(wxString(step.name)) + u"\""), std::u16string::npos)
            << "the file does not hold the new name";
        EXPECT_EQ(saved.find(u"name=\"" + old + u"\""), std::u16string::npos)
            << "the file still holds " << Narrow(old);
    }
    // Undo takes each rename back, in turn.
    ASSERT_TRUE(d.Menu('e', "wxID_UNDO"));
    d.WaitForResults();
    EXPECT_NE(NameOf(d.All<vxExpression>().at(1)), u"b");
    EXPECT_EQ(NameOf(d.All<vxExpression>().at(0)), u"a");
}
