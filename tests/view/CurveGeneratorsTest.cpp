// The locus, trace and function commands as a user meets them: a selection,
// the command by resource name, the parameter dialog answered by a script
// (OK with its entries, or Cancel), then the document's items, the undo
// history and the mode afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <string>

#include "EngineVariable.h"
#include "GeneratorTestSupport.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxText.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/symgeom/SymVector.h"
#include "view/modes/vxDomainDialogs.h"

namespace {

SymScalar Variable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }
// Expressions built separately are compared by what they say: both sides go through this linear
// text, so T*T built in a test matches T*T read out of a graph without the two sharing an object.
std::u16string Text(const SymScalar& s) { return SymExpression(s).GetObject()->ToLinearText(0); }

// What the dialogs are answered with, and how often each was shown.
struct Answers {
    // False plays Cancel. Domain then returns without writing, and the scripted dialogs hand the
    // refusal on with their arguments untouched.
    bool ok = true;
    SymScalar variable = Variable(u"t");
    double start = 0, end = 1, steps = 5;
    int kind = 0;
    SymScalar f, g;
    // Runs on from command to command, so a test that checks it after several commands sets it
    // back to 0 before each.
    int shown = 0;

    // Notes the showing; on OK writes the variable and the domain.
    bool Domain(SymScalar& v, SCReal& from, SCReal& to)
    {
        // Counted before the answer is looked at, so a cancelled dialog has been shown too: the
        // cancelling test expects 1, while a refused selection leaves 0.
        ++shown;
        if (ok) {
            v = variable;
            from = SCReal(start);
            to = SCReal(end);
        }
        return ok;
    }
};

// Holds the scene's answers by reference, not as a copy, so what a test writes into them between
// two commands is what the next dialog gives. The answers must therefore outlive the dialog. The
// two classes below work the same way.
class ScriptLocus : public vxLocusDialog {
public:
    explicit ScriptLocus(Answers& a) : a_(a) {}
    bool Run(SymScalar& variable, SCReal& start, SCReal& end) override { return a_.Domain(variable, start, end); }
    bool EditLocus(const vxItemShared&) override { return false; }

private:
    Answers& a_;
};

class ScriptEnvelope : public vxEnvelopeDialog {
public:
    explicit ScriptEnvelope(Answers& a) : a_(a) {}
    bool Run(SymScalar& variable, SCReal& start, SCReal& end, SCReal& steps) override
    {
        if (!a_.Domain(variable, start, end))
            return false;
        steps = SCReal(a_.steps);
        return true;
    }
    bool EditEnvelope(const vxItemShared&) override { return false; }

private:
    Answers& a_;
};

class ScriptFunction : public vxFunctionDialog {
public:
    explicit ScriptFunction(Answers& a) : a_(a) {}
    bool Run(int& kind, SymScalar& f, SymScalar& g, SCReal& start, SCReal& end) override
    {
        // This dialog has no variable to hand back, yet Domain writes one, so it goes into a
        // scalar that is dropped.
        SymScalar unused;
        if (!a_.Domain(unused, start, end))
            return false;
        kind = a_.kind;
        f = a_.f;
        g = a_.g;
        return true;
    }
    bool EditFunction(const vxItemShared&, bool&) override { return false; }

private:
    Answers& a_;
};

// The scripted dialogs in place of the real ones for the scene's life.
struct CurveScene : GeneratorScene {
    CurveScene()
    {
        // The first paint and the first step start the undo history.
        view->PaintNow();
        ViewHarness::Settle();
        Point(-9, -7);
        // What SetMaker returns is kept for the destructor to put back. The makers capture this
        // scene, so they read its answers as they stand when a command runs, and must not stay
        // installed after it is gone.
        locus = vxLocusDialog::SetMaker([this](vxDoc*) { return std::make_unique<ScriptLocus>(answers); });
        envelope = vxEnvelopeDialog::SetMaker([this](vxDoc*) { return std::make_unique<ScriptEnvelope>(answers); });
        function = vxFunctionDialog::SetMaker([this](vxDoc*) { return std::make_unique<ScriptFunction>(answers); });
    }
    // The body runs before the members are destroyed, so the makers pointing at the answers are
    // replaced while the answers still exist.
    ~CurveScene()
    {
        vxLocusDialog::SetMaker(locus);
        vxEnvelopeDialog::SetMaker(envelope);
        vxFunctionDialog::SetMaker(function);
    }
    Answers answers;
    vxLocusDialog::Maker locus;
    vxEnvelopeDialog::Maker envelope;
    vxFunctionDialog::Maker function;
};

}  // namespace

// ---- selections refused before any dialog ----

TEST(CurveCommands, UnsuitableSelectionsShowNoDialogAndMakeNothing)
{
    CurveScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(3, 1);
    const vxItemShared axis = s.doc->AddXAxis().lock();
    const vxItemShared line = s.Line(1, 1, 2);
    const vxItemShared text = s.doc->AddText(wxRect2DDouble(10, 10, 30, 20)).lock();
    // Checked before the cases are built, so that a null item cannot slip into a selection and be
    // refused for the wrong reason.
    ASSERT_TRUE(axis && line && text);
    struct Case {
        const char* command;
        std::vector<vxItemShared> selection;
        const char* why;
    };
    const Case cases[] = {
        {"DRAW_LOCUS", {a, b}, "two points"},
        {"DRAW_LOCUS", {axis}, "an axis alone"},
        {"DRAW_ENVELOPE", {line, axis}, "a line and an axis"},
        {"DRAW_ENVELOPE", {text}, "a text box alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " with " + c.why);
        SelectOnly(*s.doc, c.selection);
        // Taken after the selection is made, so nothing that selecting does is counted against the
        // command.
        const std::string before = CanonicalDump(*s.doc);
        const int steps = StepCount(*s.doc);
        s.answers.shown = 0;
        s.Run(c.command);
        EXPECT_EQ(s.answers.shown, 0);
        EXPECT_EQ(CanonicalDump(*s.doc), before);
        EXPECT_EQ(StepCount(*s.doc), steps);
    }
}

// ---- answered and cancelled dialogs ----

TEST(CurveCommands, CancellingAnyDialogLeavesNoEntryAndTheFigureAsItWas)
{
    CurveScene s;
    const vxItemShared p = s.Point(1, 1), q = s.Point(4, 2);
    const vxItemShared pq = s.Segment(p, q);
    s.answers.ok = false;
    // The null item stands for an empty selection: the function command needs none, while the
    // locus gets a point and the trace a segment, which take their commands as far as the dialog.
    for (const auto& [command, selected] : std::vector<std::pair<const char*, vxItemShared>>{
             {"DRAW_LOCUS", p}, {"DRAW_ENVELOPE", pq}, {"DRAW_FUNCTION", nullptr}}) {
        SCOPED_TRACE(command);
        // A null put between the braces would be a list of one null item, not an empty list, hence
        // the two calls.
        if (selected)
            SelectOnly(*s.doc, {selected});
        else
            SelectOnly(*s.doc, {});
        const std::string before = CanonicalDump(*s.doc);
        const int steps = StepCount(*s.doc);
        s.answers.shown = 0;
        s.Run(command);
        EXPECT_EQ(s.answers.shown, 1);
        EXPECT_EQ(CanonicalDump(*s.doc), before);
        EXPECT_EQ(StepCount(*s.doc), steps);
    }
    // The function command hands over to the select tool all the same.
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
}

TEST(CurveCommands, ALocusIsOneStepAndHasItsParametricFormBeforeAnySymbolicResult)
{
    CurveScene s;
    const vxItemShared p = s.Point(1, 1);
    s.Select({p});
    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    s.Run("DRAW_LOCUS");
    EXPECT_EQ(s.answers.shown, 1);
    const auto locus = s.Newest<vxLocus>();
    ASSERT_TRUE(locus);
    // Looked at straight after the command, with no wait for a result, so the parametric form must
    // already be there when the command returns.
    EXPECT_TRUE(locus->IsParametricFormValid());
    // Engine objects compared by address: the locus traces the selected point itself, not a copy
    // of it.
    EXPECT_EQ(locus->GetTracedObject().Get(), p->GetEngineObject().Get());
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Locus");
    // A single undo has to bring back the dump from before the command, so whatever came with the
    // locus belongs to the same entry.
    ops::History(*s.doc).Undo();
    EXPECT_EQ(CanonicalDump(*s.doc), before);
}

TEST(CurveCommands, ALocusOfAMovingPointHasItsFormAndDomainAtOnce)
{
    CurveScene s;
    // |pa| = d moves p along the line through a as d runs from 1 to 3.
    const vxItemShared p = s.Point(-1, -2), a = s.Point(-3, -2);
    // The points are placed 2 apart, at x = -1 and x = -3 on y = -2, so the starting value 2.0
    // agrees with the figure as drawn.
    const SymScalar d = SymScalar::ConstructVariableText(u"d", SCReal(2.0));
    ASSERT_TRUE(s.doc->AddDistanceConstraint(p, a, vxValue::ConstructExpression(SymExpression(d), 0)).lock());
    s.Select({p});
    // The dialog offers the figure's own variables.
    s.answers.variable = EngineVariable(*s.doc, u"d");
    // With a at x = -3, d = 1 puts p at x = -2 and d = 3 puts it at x = 0, so the locus is the
    // piece from -2 to 0 on y = -2.
    s.answers.start = 1;
    s.answers.end = 3;
    s.Run("DRAW_LOCUS");
    const auto locus = s.Newest<vxLocus>();
    ASSERT_TRUE(locus);
    EXPECT_TRUE(locus->IsParametricFormValid());
    EXPECT_FALSE(locus->IsDegenerate());
    EXPECT_EQ(locus->GetDomainStart().value, 1.0);
    EXPECT_EQ(locus->GetDomainEnd().value, 3.0);
    s.view->PaintNow();
    const wxImage shown = ReadBackCanvas(s.view->GetCanvas());
    SaveScreenshot(shown, "curve_locus");
    // The traced point runs from distance 1 to 3 beyond a: the curve is drawn
    // there and nowhere between a and its start.
    const auto darkAt = [&](double x, double y) {
        const wxPoint at = s.view->GetTransform()->WorldToDevice(s_point(x, y));
        // 765 is three channels of 255, the sum of a white pixel, so the search starts from the
        // brightest value there is.
        int darkest = 765;
        // The curve is level here and rounding to pixels can put it one row off, so the rows above
        // and below are looked at too.
        for (int dy = -1; dy <= 1; ++dy)
            darkest = std::min(darkest, shown.GetRed(at.x, at.y + dy) + shown.GetGreen(at.x, at.y + dy) +
                                            shown.GetBlue(at.x, at.y + dy));
        return darkest < 400;
    };
    // -1.7 and -0.3 lie just inside the ends -2 and 0 of the locus; -2.5 lies between a at -3 and
    // the start at -2.
    EXPECT_TRUE(darkAt(-1.7, -2));
    EXPECT_TRUE(darkAt(-0.3, -2));
    EXPECT_FALSE(darkAt(-2.5, -2));
}

TEST(CurveCommands, ATraceOfTheSelectionIsOneStepAddTrace)
{
    CurveScene s;
    const vxItemShared p = s.Point(1, 1), q = s.Point(4, 2);
    const vxItemShared pq = s.Segment(p, q);
    s.Select({pq});
    const int steps = StepCount(*s.doc);
    s.Run("DRAW_ENVELOPE");
    EXPECT_EQ(s.answers.shown, 1);
    EXPECT_EQ(s.All<vxEnvelope>().size(), 1u);
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Trace");
}

TEST(CurveCommands, FunctionsOfEachKindAreOneEntryWithTheirEquationAndEndInTheSelectTool)
{
    CurveScene s;
    const SymScalar X = Variable(u"X"), T = Variable(u"T");
    struct Case {
        int kind;
        SymScalar f, g;
        const char16_t* variable;
        // The graph's components: (X, f) for y = f(X), (f, g) in T.
        SymScalar x, y;
    };
    // The expected components use the same scalars the dialog hands over: for kind 0 the graph
    // must give back X and X*X, for kind 2 T*T and T+1.
    const SymScalar squareX = SymMultiply(X, X), squareT = SymMultiply(T, T);
    const SymScalar shifted = SymAdd(T, SymScalar::ConstructInt(1));
    const Case cases[] = {
        {0, squareX, SymScalar(), u"X", X, squareX},
        {2, squareT, shifted, u"T", squareT, shifted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting from the point tool gives the check for mode 0 below its meaning: the command
        // itself has to switch to the select tool.
        s.view->SetSelectMode();
        RunMenu(*s.view, "DRAW_POINT_MODE");
        s.answers.kind = c.kind;
        s.answers.f = c.f;
        s.answers.g = c.g;
        // Equal ends do not shrink the curve to a point: the lower-case test below gives the same
        // ends and finds the curve at x = -3 and x = 3.
        s.answers.start = s.answers.end = 0;
        const std::string before = CanonicalDump(*s.doc);
        const int steps = StepCount(*s.doc);
        // Taken before the run, so that ItemsSince leaves out the graph of the earlier case, which
        // is still in the document.
        const std::uint64_t since = NextCreation();
        s.Run("DRAW_FUNCTION");
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
        std::shared_ptr<vxFunction> graph;
        std::shared_ptr<vxFunctionEquationConstraint> equation;
        for (const vxItemShared& item : s.ItemsSince(since)) {
            if (auto f = std::dynamic_pointer_cast<vxFunction>(item))
                graph = f;
            if (auto e = std::dynamic_pointer_cast<vxFunctionEquationConstraint>(item))
                equation = e;
        }
        ASSERT_TRUE(graph);
        EXPECT_TRUE(equation);
        EXPECT_EQ(graph->GetFunctionKind(), c.kind);
        SymScalar v, x, y;
        ASSERT_TRUE(graph->GetVariable(v) && graph->GetXExpression(x) && graph->GetYExpression(y));
        EXPECT_EQ(Text(v), c.variable);
        EXPECT_EQ(Text(x), Text(c.x));
        EXPECT_EQ(Text(y), Text(c.y));
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), "Add Function");
        s.view->PaintNow();
        SaveScreenshot(ReadBackCanvas(s.view->GetCanvas()), "curve_function_kind" + std::to_string(c.kind));
        ops::History(*s.doc).Undo();
        EXPECT_EQ(CanonicalDump(*s.doc), before);
        // Puts the graph back, so the second case runs on a figure that already holds a function
        // and its equation.
        ops::History(*s.doc).Redo();
    }
}

TEST(CurveCommands, AnExpressionTheDialogCouldNotReadMakesNoFunction)
{
    CurveScene s;
    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        s.answers.kind = kind;
        // What a dialog hands back for text it could not read.
        const SymScalar unread(static_cast<RValue*>(nullptr));
        // For kind 2 f can be read and g cannot, so one unreadable half is enough to refuse the
        // pair. The answers still say OK, so it is not a Cancel that keeps the function from being
        // made.
        s.answers.f = kind == 2 ? Variable(u"T") : unread;
        s.answers.g = unread;
        s.Run("DRAW_FUNCTION");
        EXPECT_EQ(CanonicalDump(*s.doc), before);
        EXPECT_EQ(StepCount(*s.doc), steps);
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    }
}

// Draw > Function with x^2/4 typed in lower case: the curve drawn is the
// parabola its label shows (dark on y = x^2/4, not on the line y = 1/4), and
// the figure gets no variable x.
TEST(CurveCommands, AFunctionTypedInLowerCaseXIsDrawnInItsOwnCoordinate)
{
    CurveScene s;
    SymScalar typed;
    ASSERT_TRUE(ParseScalarText("x^2/4", typed, 1));
    s.answers.kind = 0;
    s.answers.f = typed;
    s.answers.g = SymScalar();
    s.answers.start = s.answers.end = 0;
    s.Run("DRAW_FUNCTION");
    const auto graph = s.Newest<vxFunction>();
    ASSERT_TRUE(graph);
    // The typed x must be the function's own coordinate. As a variable of the figure it would have
    // one fixed value and draw a level line: x = 1 gives y = 1/4.
    EXPECT_FALSE(s.doc->GetFigureEngine()->variableEngine.FindVariableByText(u"x", nullptr));
    s.view->PaintNow();
    const wxImage shown = ReadBackCanvas(s.view->GetCanvas());
    SaveScreenshot(shown, "curve_function_lower_case_x");
    const auto darkAt = [&](double x, double y) {
        return DrawnDarkAt(shown, s.view->GetTransform()->WorldToDevice(s_point(x, y)));
    };
    // The parabola meets the line y = 1/4 at x = 1 and x = -1, so the places checked keep clear of
    // those: at 1.5 the curve is at 0.5625, at 3 it is at 2.25.
    for (const double x : {-3.0, -1.5, 1.5, 3.0}) {
        EXPECT_TRUE(darkAt(x, x * x / 4)) << "the parabola at " << x;
        EXPECT_FALSE(darkAt(x, 0.25)) << "the line y = 1/4 at " << x;
    }
}
