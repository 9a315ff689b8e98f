// Whether the figure has results waiting for evaluation (what the update
// command offers): every kind of measurement, exact and real, waits until
// it has been evaluated once (a real one until the first update walk) and
// never after that; marked for recomputing, the exact ones wait again until
// the worker is done and the real ones, read from the drawn figure, not at
// all.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include <wx/app.h>

#include "MechanicsTestSupport.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxItemSymbolicResult.h"
#include "items/ValueItemTestSupport.h"
#include "items/vxEquation.h"
#include "items/vxExpression.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/core/WideString.h"

namespace {

using mech::Scalar;

// Points A (0, 0), B (4, 1) held by a distance a = 4.5 from A, C (1, 3);
// segment AB, vector BC, the circle about A through C, triangle ABC, an arc
// of the circle, a square n-gon; and a bar from the fixed origin O of the
// mechanics figure with a mass and a velocity.
struct Figure : mech::Figure {
    vxItemShared a, b, c, ab, bc, circle, triangle, arc, ngon, length;
    Bar bar;
    Figure()
    {
        a = Fixed(-10.0, 0.0);
        b = Point(-6.0, 1.0), c = Point(-9.0, 3.0);
        ab = doc.AddLineSegment(a, b).lock();
        bc = doc.AddVector(b, c).lock();
        circle = doc.AddCircle(a, c).lock();
        triangle = doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {})
                       .lock();
        vxItemWeak from, to;
        arc = doc.AddArc(circle, SCReal(0.5), SCReal(2.0), from, to).lock();
        ngon = doc.AddNgon(Point(10.0, 0.0), Point(12.0, 0.0), SymScalar::ConstructInt(4), {}).lock();
        length = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"r", 0)).lock();
        // Locked, so that r holds B rather than follows it.
        doc.GetVariables().FindOrInsert(u"r").flag = true;
        doc.GetVariables().ApplyOne(u"r");
        bar = AddBar(origin, 2.0, 0.7);
        doc.AddMass(bar.end, Scalar(3.0));
        doc.AddVelocityAcceleration(bar.direction, Scalar(1.5), Scalar(0.0));
    }
    // Runs the symbolic update and the worker's reports until no
    // evaluation runs (at most half a minute).
    void Evaluate()
    {
        doc.UpdateSymbolicResults(false);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((RunningEvaluationCount() > 0 || doc.NeedsSymbolicUpdate()) && std::chrono::steady_clock::now() < end) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (RunningEvaluationCount() == 0)
                doc.UpdateSymbolicResults(false);
        }
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }
};

TEST(AwaitedResults, EachKindWaitsUntilEvaluatedAndAgainOnlyWhenExactAfterAVariableChanges)
{
    const ktAngleQuadrant quadrant(true, true);
    struct Case {
        const char* what;
        std::function<vxItemWeak(Figure&, int type)> make;
    };
    const Case cases[] = {
        {"distance", [](Figure& f, int t) { return f.doc.AddDistanceMeasure(f.a, f.c, t, nullptr, nullptr, true); }},
        {"radius", [](Figure& f, int t) { return f.doc.AddCircleRadiusMeasure(f.circle, t, nullptr, nullptr, true); }},
        {"coordinates", [](Figure& f, int t) { return f.doc.AddCoordinateMeasure(f.c, t, nullptr, nullptr, true); }},
        {"direction", [](Figure& f, int t) { return f.doc.AddDirectionMeasure(f.ab, 1, t, nullptr, nullptr, true); }},
        {"slope", [](Figure& f, int t) { return f.doc.AddDirectionMeasure(f.ab, 0, t, nullptr, nullptr, true); }},
        {"angle",
         [&](Figure& f, int t) { return f.doc.AddAngleMeasure(quadrant, f.ab, f.bc, t, nullptr, nullptr, true); }},
        {"vector coefficients",
         [](Figure& f, int t) { return f.doc.AddCoefficientMeasure(f.bc, t, nullptr, nullptr, true); }},
        {"line equation",
         [](Figure& f, int t) { return f.doc.AddEquationMeasure(f.ab, vxEquation::kImplicit, t, nullptr, nullptr, true); }},
        {"parametric line equation",
         [](Figure& f, int t) { return f.doc.AddEquationMeasure(f.ab, vxEquation::kParametric, t, nullptr, nullptr, true); }},
        {"circle equation",
         [](Figure& f, int t) {
             return f.doc.AddEquationMeasure(f.circle, vxEquation::kImplicit, t, nullptr, nullptr, true);
         }},
        {"parametric circle equation",
         [](Figure& f, int t) {
             return f.doc.AddEquationMeasure(f.circle, vxEquation::kParametric, t, nullptr, nullptr, true);
         }},
        {"polygon area", [](Figure& f, int t) { return f.doc.AddAreaMeasure(f.triangle, t, nullptr, nullptr, true); }},
        {"circle area", [](Figure& f, int t) { return f.doc.AddAreaMeasure(f.circle, t, nullptr, nullptr, true); }},
        {"n-gon area", [](Figure& f, int t) { return f.doc.AddAreaMeasure(f.ngon, t, nullptr, nullptr, true); }},
        {"perimeter", [](Figure& f, int t) { return f.doc.AddPerimeterMeasure(f.triangle, t, nullptr, nullptr, true); }},
        {"arc length", [](Figure& f, int t) { return f.doc.AddArcDistanceMeasure(f.arc, t, nullptr, nullptr, true); }},
        {"reaction force",
         [](Figure& f, int t) { return f.doc.AddReactionForceMeasure(f.bar.distance, t, nullptr, nullptr, true); }},
        {"pin reaction",
         [](Figure& f, int t) { return f.doc.AddPinReactionMeasure(f.bar.end, f.bar.bar, t, nullptr, nullptr, true); }},
        {"resultant acceleration",
         [](Figure& f, int t) { return f.doc.AddResultantAcceleration(f.bar.direction, t, nullptr, nullptr, true); }},
        {"velocity and acceleration",
         [](Figure& f, int t) {
             return f.doc.AddVelocityAccelerationMeasure(f.bar.end, t, nullptr, nullptr, nullptr, nullptr, true);
         }},
    };
    for (const Case& c : cases) {
        for (const int type : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (type == 1 ? " (real)" : " (exact)"));
            Figure f;
            f.Evaluate();
            ASSERT_FALSE(f.doc.NeedsSymbolicUpdate()) << "the figure alone awaits nothing";
            const vxItemShared made = c.make(f, type).lock();
            ASSERT_TRUE(made);
            auto* result = dynamic_cast<vxItemSymbolicResult*>(made.get());
            ASSERT_NE(result, nullptr);
            ASSERT_EQ(result->GetMeasurementType(), type);
            // A real one takes its value in the first walk, without the
            // worker.
            if (type == 1) {
                f.doc.UpdateSymbolicResults(false);
                EXPECT_FALSE(f.doc.NeedsSymbolicUpdate()) << "a real one is whole after one walk";
                EXPECT_EQ(RunningEvaluationCount(), 0);
            }
            f.Evaluate();
            EXPECT_FALSE(result->NeedsSymbolicUpdate());
            EXPECT_FALSE(f.doc.NeedsSymbolicUpdate()) << "evaluated, nothing awaits";
            EXPECT_EQ(RunningEvaluationCount(), 0);
            vxResult r;
            made->GetResultAt(r, 0);
            EXPECT_EQ(r.status, vxResultComplete);
            EXPECT_TRUE(r.GetLatestValue().HasExpression() || r.first.HasExpression());
            const int updates = result->GetUpdateCount();
            // Another walk starts nothing.
            f.doc.UpdateSymbolicResults(false);
            EXPECT_EQ(result->GetUpdateCount(), updates);
            EXPECT_EQ(RunningEvaluationCount(), 0);

            // A new value of the variable the figure's distance holds: what
            // the change starts ends, and then nothing awaits.
            std::u16string message;
            ASSERT_TRUE(f.doc.GetVariables().SetValue(u"r", u"5", message)) << wide_string_detail::ToUtf8(message);
            f.Evaluate();
            EXPECT_FALSE(f.doc.NeedsSymbolicUpdate()) << "after the change";
            // Marked for recomputing, as a change that alters the value
            // marks it: the exact result awaits the worker, the real one
            // nothing.
            result->MarkStale();
            EXPECT_EQ(f.doc.NeedsSymbolicUpdate(), type == 0) << "marked";
            f.Evaluate();
            EXPECT_FALSE(f.doc.NeedsSymbolicUpdate()) << "evaluated again";
            EXPECT_EQ(result->GetUpdateCount(), type == 0 ? updates + 1 : updates);
        }
    }
}

// A numeric expression (one that adds a real measurement) is evaluated again
// at every update walk, but once evaluated it awaits nothing: the update is
// not offered for it.
double Value(const vxItem& item)
{
    vxResult r;
    item.GetResult(r);
    return ExactNumber(r.first);
}

TEST(AwaitedResults, ANumericExpressionAwaitsOnlyItsFirstEvaluation)
{
    Figure f;
    const auto real = std::dynamic_pointer_cast<vxItemSymbolicResult>(
        f.doc.AddDistanceMeasure(f.a, f.c, 1, nullptr, nullptr, true).lock());
    ASSERT_TRUE(real);
    const auto e = std::dynamic_pointer_cast<vxExpression>(
        f.doc
            .AddExpression(s_point(0, 5), MUIStringHandleFromText(real->GetOutputNameText() + u"*2"), 0, nullptr,
                           nullptr, nullptr)
            .lock());
    ASSERT_TRUE(e);
    EXPECT_TRUE(f.doc.NeedsSymbolicUpdate());
    f.Evaluate();
    ASSERT_TRUE(e->IsNumeric());
    EXPECT_NEAR(Value(*e), 2 * real->GetRealValue().value, 1e-9);
    EXPECT_FALSE(f.doc.NeedsSymbolicUpdate());
    // A drag of C: the expression follows at once, and still awaits nothing.
    f.doc.SetItemsSelected({f.c}, true, true);
    f.doc.SelectionChanged();
    ASSERT_TRUE(f.doc.GetFigureEngine()->DragSelection(SCReal(1), SCReal(0.5)));
    f.doc.UpdateNumericResults();
    EXPECT_NEAR(Value(*e), 2 * real->GetRealValue().value, 1e-9);
    EXPECT_FALSE(f.doc.NeedsSymbolicUpdate());
}

}  // namespace
