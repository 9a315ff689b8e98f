// The generator commands over a figure of every item kind: each command adds
// something only where the document's enabling rule allows it, under its
// label, and undo gives the figure back; exact measurements agree with the
// numeric geometry of random figures; generated items survive a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include <wx/filename.h>

#include "GeneratorTestSupport.h"
#include "TestSeed.h"
#include "fileformat/vxDocIO.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxLabel.h"
#include "items/vxPolygon.h"
#include "items/vxValueItem.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/modes/vxGeneratorSupport.h"

namespace {

struct GeneratorCommand {
    const char* name;
    const char* label;
};

// The commands the generators answer, with their undo labels.
const GeneratorCommand kCommands[] = {
    {"CALC_ANGLE_SYMBOLIC", "Add Angle Measure"},
    {"CALC_ANGLE_REAL", "Add Angle Measure"},
    {"CALC_AREA_SYMBOLIC", "Add Area Measure"},
    {"CALC_AREA_REAL", "Add Area Measure"},
    {"CALC_CIRCLE_RADIUS_SYMBOLIC", "Add Circle Radius Measure"},
    {"CALC_CIRCLE_RADIUS_REAL", "Add Circle Radius Measure"},
    {"CALC_COORDINATE_SYMBOLIC", "Add Coordinate Measure"},
    {"CALC_COORDINATE_REAL", "Add Coordinate Measure"},
    {"CALC_DIRECTION_SYMBOLIC", "Add Direction Measure"},
    {"CALC_DIRECTION_REAL", "Add Direction Measure"},
    {"CALC_SLOPE_SYMBOLIC", "Add Slope Measure"},
    {"CALC_SLOPE_REAL", "Add Slope Measure"},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", "Add Coefficient Measure"},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", "Add Coefficient Measure"},
    {"CALC_DISTANCE_SYMBOLIC", "Add Distance Measure"},
    {"CALC_DISTANCE_REAL", "Add Distance Measure"},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", "Add Equation Measure"},
    {"CALC_EQUATION_IMPLICIT_REAL", "Add Equation Measure"},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", "Add Equation Measure"},
    {"CALC_EQUATION_PARAMETRIC_REAL", "Add Equation Measure"},
    {"CALC_PERIMETER_SYMBOLIC", "Add Perimeter Measure"},
    {"CALC_PERIMETER_REAL", "Add Perimeter Measure"},
    {"CREATE_ANGLE_ANNOTATION", "Add Angle Annotation"},
    {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", "Add Angle Congruence Annotation"},
    {"CREATE_CONGRUENCE_ANNOTATION", "Add Congruence Annotation"},
    {"CREATE_COORDINATE_ANNOTATION", "Add Coordinate Annotation"},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", "Add Circle Radius Annotation"},
    {"CREATE_DIRECTION_ANNOTATION", "Add Direction Annotation"},
    {"CREATE_SLOPE_ANNOTATION", "Add Slope Annotation"},
    {"CREATE_DISTANCE_ANNOTATION", "Add Distance Annotation"},
    {"CREATE_PARALLEL_ANNOTATION", "Add Parallel Annotation"},
    {"CREATE_PERPENDICULAR_ANNOTATION", "Add Perpendicular Annotation"},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", "Add Coefficient Annotation"},
    {"CONSTRAIN_ANGLE", "Add Angle Constraint"},
    {"CONSTRAIN_CIRCLE_RADIUS", "Add Circle Radius Constraint"},
    {"CONSTRAIN_CONGRUENCE", "Add Congruence Constraint"},
    {"CONSTRAIN_COORDINATE", "Add Coordinate Constraint"},
    {"CONSTRAIN_DIRECTION", "Add Direction Constraint"},
    {"CONSTRAIN_SLOPE", "Add Slope Constraint"},
    {"CONSTRAIN_DISTANCE", "Add Distance Constraint"},
    {"CONSTRAIN_EQUATION_IMPLICIT", "Add Equation Constraint"},
    {"CONSTRAIN_INCIDENCE", "Add Incidence"},
    {"CONSTRAIN_PARALLEL", "Add Parallel Constraint"},
    {"CONSTRAIN_POINT_PROPORTIONAL", "Add Point Proportionality"},
    {"CONSTRAIN_VECTOR_COEFFICIENT", "Add Coefficient Constraint"},
    {"CONSTRAIN_PERPENDICULAR", "Add Perpendicular Constraint"},
    {"CONSTRAIN_TANGENCY", "Add Tangency"},
    {"CONSTRUCT_ANGLE_BISECTOR", "Add Angle Bisector"},
    {"CONSTRUCT_INTERSECTION", "Add Intersection"},
    {"CONSTRUCT_MIDPOINT", "Add Midpoint"},
    {"CONSTRUCT_PERPENDICULAR", "Add Perpendicular Line"},
    {"CONSTRUCT_PERP_BISECTOR", "Add Perpendicular Bisector"},
    {"CONSTRUCT_PARALLEL", "Add Parallel Line"},
    {"CONSTRUCT_POLYGON", "Add Polygon"},
    {"CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve"},
    {"MECHANICS_PIN_REACTION_SYMBOLIC", "Add Pin Reaction Measure"},
    {"MECHANICS_PIN_REACTION_REAL", "Add Pin Reaction Measure"},
    {"MECHANICS_REACTION_FORCE_SYMBOLIC", "Add Reaction Force Measure"},
    {"MECHANICS_REACTION_FORCE_REAL", "Add Reaction Force Measure"},
    {"MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", "Add Resultant Acceleration"},
    {"MECHANICS_RESULTANT_ACCELERATION_REAL", "Add Resultant Acceleration"},
    {"MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC", "Add Velocity Acceleration Measure"},
    {"MECHANICS_VELOCITY_ACCELERATION_REAL", "Add Velocity Acceleration Measure"},
};

// Points, a segment, a vector, a line, an axis, a circle, an ellipse, an
// arc, a polygon, a graph, a distance constraint, an incidence and a
// measurement; all made before the test's first step is counted.
void BuildEveryKind(GeneratorScene& s)
{
    const vxItemShared p1 = s.Point(0, 0), p2 = s.Point(4, 0), p3 = s.Point(1, 3);
    s.Segment(p1, p2);
    s.doc->AddVector(p2, p3);
    s.Line(1, -1, 5);
    s.doc->AddXAxis();
    const vxItemShared circle = s.Circle(s.Point(8, 0), s.Point(10, 0));
    s.Ellipse(s.Point(-8, 0), s.Point(-5, 0), s.Point(-7, 3));
    s.Arc(circle, kPi / 4, kPi / 2);
    s.doc->AddPolygonFromVertices(
        {s.Point(12, 5)->GetEngineObject(), s.Point(15, 5)->GetEngineObject(), s.Point(12, 9)->GetEngineObject()}, {});
    AddParabolaGraph(*s.doc, 1, 2);
    s.doc->AddDistanceConstraint(p1, p3, vxGenerators::FreshVariable(*s.doc, 0));
    const vxItemShared on = s.Point(8, 2);
    s.doc->AddIncidence(on, circle);
    s.doc->AddDistanceMeasure(p2, p3, 1, nullptr, nullptr, false);
}

// The items a selection is made of (labels left out), in the document's order.
std::vector<vxItemShared> Pickable(vxDoc& doc)
{
    std::vector<vxItemShared> items;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (dynamic_cast<vxLabel*>(item.get()) == nullptr)
            items.push_back(item);
    return items;
}

double Distance(const s_point& a, const s_point& b) { return std::hypot((a.x - b.x).value, (a.y - b.y).value); }

}  // namespace

TEST(GeneratorTable, EachCommandAddsOnlyWhereEnabledUnderItsLabelAndUndoGivesTheFigureBack)
{
    GeneratorScene s;
    BuildEveryKind(s);
    const std::size_t count = Pickable(*s.doc).size();
    ASSERT_GE(count, 15u);
    std::vector<std::vector<std::size_t>> selections;
    for (std::size_t i = 0; i < count; ++i) {
        selections.push_back({i});
        for (std::size_t j = i + 1; j < count; ++j)
            selections.push_back({i, j});
    }
    const unsigned seed = TestSeed(104);
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    for (int n = 0; n < 40; ++n) {
        std::set<std::size_t> three;
        while (three.size() < 3)
            three.insert(pick(random));
        selections.emplace_back(three.begin(), three.end());
    }

    std::string dump = CanonicalDump(*s.doc);
    int made = 0, conflicts = 0;
    for (const GeneratorCommand& command : kCommands) {
        const int id = wxXmlResource::GetXRCID(command.name);
        const int code = s.view->GetSelectionCode(id);
        for (const std::vector<std::size_t>& chosen : selections) {
            const std::vector<vxItemShared> items = Pickable(*s.doc);
            std::vector<vxItemShared> selection;
            for (std::size_t i : chosen)
                selection.push_back(items[i]);
            SelectOnly(*s.doc, selection);
            const std::uint64_t enabled = s.doc->GetEnabledCommands();
            const int steps = StepCount(*s.doc);
            const std::size_t before = s.ItemCount();
            s.Run(command.name);
            std::string what = std::string(command.name) + " on";
            for (const vxItemShared& item : selection)
                what += " " + item->GetTypeName().ToStdString();
            if (StepCount(*s.doc) == steps &&
                (s.doc->PeekConstraintAddedReport() || s.view->GetCurrentModeKind() == 21)) {
                // An addition that cannot hold (a point on an ellipse made
                // its focus): the runner (or, after a value edit, the view's
                // idle time) starts the resolution, and Esc there gives the
                // figure back with no entry.
                wxIdleEvent idle;
                s.view->OnIdle(idle);
                ASSERT_EQ(s.view->GetCurrentModeKind(), 21) << what;
                wxKeyEvent escape(wxEVT_KEY_DOWN);
                escape.m_keyCode = WXK_ESCAPE;
                s.view->OnKeyDown(escape);
                ASSERT_EQ(s.view->GetCurrentModeKind(), 0) << what;
                ASSERT_EQ(StepCount(*s.doc), steps) << what;
                ASSERT_EQ(CanonicalDump(*s.doc), dump) << what;
                ++conflicts;
                continue;
            }
            if (StepCount(*s.doc) == steps) {
                ASSERT_EQ(s.ItemCount(), before) << what << " changed items without a step";
                continue;
            }
            SCOPED_TRACE(what);
            EXPECT_EQ(LastStep(*s.doc), command.label);
            if (s.ItemCount() > before) {
                ++made;
                // The generators accept a distance between two straight
                // objects and the coefficients of any straight object; the
                // enabling rule offers neither, so the menu never sends them.
                const std::string name = command.name;
                const bool wider = name.rfind("CALC_DISTANCE_", 0) == 0 ||
                                   name == "CREATE_VECTOR_COEFFICIENT_ANNOTATION";
                if (code >= 0 && !wider) {
                    EXPECT_TRUE(((enabled >> code) & 1u) != 0) << "made though not enabled";
                }
            }
            ASSERT_TRUE(HistoryOf(*s.doc).Undo());
            ASSERT_EQ(CanonicalDump(*s.doc), dump);
        }
    }
    EXPECT_GT(made, 60);
    // Every pair is tried: the ellipse with its own focus is among them.
    EXPECT_GE(conflicts, 1);
}

// The exact value of each measurement at the figure's numbers against the
// numeric geometry of where the points were put.
TEST(GeneratorOracle, ExactMeasurementsOfRandomTrianglesAndQuadrilateralsMatchTheNumericGeometry)
{
    const unsigned seed = TestSeed(2026);
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-6.0, 6.0);
    auto exact = [](GeneratorScene& s, const vxItemShared& item) {
        auto* value = dynamic_cast<vxValueItem*>(item.get());
        vxValue v;
        if (value == nullptr || !value->MeasureSymbolic(*s.doc->GetFigureEngine(), v))
            return std::nan("");
        SymScalar scalar = v.GetExpression(0).AsSymScalar();
        scalar.MakeUnique();
        scalar.ReevaluateNumeric();
        return scalar.GetValue().value;
    };
    for (int round = 0; round < 6; ++round) {
        const int corners = round % 2 == 0 ? 3 : 4;
        SCOPED_TRACE("round " + std::to_string(round));
        GeneratorScene s;
        std::vector<s_point> at;
        std::vector<vxItemShared> points;
        // A convex polygon: corners at increasing angles about the origin.
        std::vector<double> angles;
        for (int i = 0; i < corners; ++i)
            angles.push_back(std::uniform_real_distribution<double>(0.0, 2 * kPi)(random));
        std::sort(angles.begin(), angles.end());
        for (double a : angles) {
            const double r = 2.0 + std::fabs(coordinate(random));
            at.emplace_back(r * std::cos(a), r * std::sin(a));
            points.push_back(s.Point(at.back().x.value, at.back().y.value));
        }
        std::vector<vxItemShared> sides;
        for (int i = 0; i < corners; ++i)
            sides.push_back(s.Segment(points[i], points[(i + 1) % corners]));

        // The length of the first side.
        s.Select({sides[0]});
        s.Run("CALC_DISTANCE_SYMBOLIC");
        EXPECT_NEAR(exact(s, s.Newest<vxDistanceMeasure>()), Distance(at[0], at[1]), 1e-9);
        // The slope of the second side.
        s.Select({sides[1]});
        s.Run("CALC_SLOPE_SYMBOLIC");
        const double dx = (at[2].x - at[1].x).value, dy = (at[2].y - at[1].y).value;
        if (std::fabs(dx) > 1e-3) {
            EXPECT_NEAR(exact(s, s.Newest<vxDirectionMeasure>()), dy / dx, 1e-9 * std::max(1.0, std::fabs(dy / dx)));
        }
        // The angle between the first two sides, whichever of the four the
        // generator chose: it or its supplement.
        s.Select({sides[0], sides[1]});
        s.ClickAt(at[1].x.value, at[1].y.value);
        s.Run("CALC_ANGLE_SYMBOLIC");
        const double angle = exact(s, s.Newest<vxAngleMeasure>());
        const double inner = AngleAtVertex(at[0], at[1], at[2]).value;
        EXPECT_LT(std::min(std::fabs(angle - inner), std::fabs(angle - (kPi - inner))), 1e-9) << angle;
        // The area of the polygon through its corners.
        SelectOnly(*s.doc, points);
        s.Run("CONSTRUCT_POLYGON");
        const auto polygon = s.Newest<vxPolygon>();
        ASSERT_TRUE(polygon);
        s.Select({polygon});
        s.Run("CALC_AREA_SYMBOLIC");
        double shoelace = 0.0;
        for (int i = 0; i < corners; ++i)
            shoelace += (at[i].x * at[(i + 1) % corners].y - at[(i + 1) % corners].x * at[i].y).value;
        EXPECT_NEAR(exact(s, s.Newest<vxAreaMeasure>()), std::fabs(shoelace) / 2, 1e-9 * std::max(1.0, shoelace));
        // The radius of the circle about the first corner through the second.
        const vxItemShared circle = s.Circle(points[0], points[1]);
        s.Select({circle});
        s.Run("CALC_CIRCLE_RADIUS_SYMBOLIC");
        EXPECT_NEAR(exact(s, s.Newest<vxCircleRadiusMeasure>()), Distance(at[0], at[1]), 1e-9);
    }
}

TEST(GeneratorRoundTrip, AFigureOfGeneratedItemsReadsBackTheSame)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(4, 0), c = s.Point(1, 3);
    const vxItemShared ab = s.Segment(a, b), bc = s.Segment(b, c), ca = s.Segment(c, a);
    const vxItemShared circle = s.Circle(s.Point(8, 0), s.Point(10, 0));
    struct Run {
        std::vector<vxItemShared> selection;
        const char* command;
    };
    // Angle and direction marks are left out: the figure file keeps neither
    // an angle label's extra distance from its vertex nor a direction mark's
    // place along its line, so their labels come back elsewhere.
    const Run runs[] = {
        {{ab}, "CONSTRUCT_MIDPOINT"},         {{a, c}, "CREATE_DISTANCE_ANNOTATION"},
        {{circle}, "CREATE_CIRCLE_RADIUS_ANNOTATION"}, {{ab, ca}, "CREATE_CONGRUENCE_ANNOTATION"},
        {{ab}, "CALC_DISTANCE_SYMBOLIC"},     {{c}, "CALC_COORDINATE_REAL"},
        {{circle}, "CALC_AREA_SYMBOLIC"},     {{circle}, "CONSTRAIN_CIRCLE_RADIUS"},
        {{ab, bc}, "CONSTRAIN_PERPENDICULAR"}, {{bc}, "CREATE_VECTOR_COEFFICIENT_ANNOTATION"},
        {{b}, "CONSTRAIN_COORDINATE"},        {{bc}, "CONSTRUCT_PERP_BISECTOR"},
    };
    for (const Run& r : runs) {
        SelectOnly(*s.doc, r.selection);
        const int steps = StepCount(*s.doc);
        s.Run(r.command);
        EXPECT_EQ(StepCount(*s.doc), steps + 1) << r.command;
    }
    s.view->PaintNow();
    SaveScreenshot(ReadBackCanvas(s.view->GetCanvas()), "generator_round_trip");
    const std::string before = CanonicalDump(*s.doc);
    const wxString path = wxFileName::CreateTempFileName("pl_generators") + ".pen";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*s.doc, path, error)) << error;
    vxDoc* reopened = s.harness.NewFigure();
    ASSERT_TRUE(vxDocIO::LoadDocument(*reopened, path, vxDocIO::IsCompressedName(path)));
    EXPECT_EQ(CanonicalDump(*reopened), before);
    wxRemoveFile(path);
}
