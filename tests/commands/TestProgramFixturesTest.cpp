// The figures the generated test programs are built from: made through the
// document's own operations and saved as plain figure files, and every value
// they store checked against the numeric geometry of the solved figure
// (1e-9) before any program is made from them. With PL_WRITE_FIXTURES set
// to a folder, the made figures are saved there (the committed fixtures are
// made so).
//
// Also: the quadrant an angle element stores, read back through
// ktAngleQuadrant::SetIndex, gives the item's own quadrant, its line sides
// (GetLineSides) and, through the arms' signs, its angle.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/dir.h>

#include "TestProgramTestSupport.h"
#include "fileformat/ValueElementsTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "engine/symgeom/SymVector.h"
#include "fileformat/vxDocIO.h"
#include "items/vxAngle.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/WxText.h"

namespace {

constexpr double kOracleTolerance = 1e-9;

using valuefig::Pair;
using valuefig::Point;
using valuefig::Segment;
using valuefig::Settle;
using valuefig::Text;

vxItemShared Circle(vxDoc& doc, const vxItemShared& centre, const vxItemShared& rim)
{
    return doc.AddItem(
        std::make_shared<vxCircle>(doc.GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
}

void Made(const vxItemWeak& item, const char* what) { ASSERT_FALSE(item.expired()) << what; }

// Measurements: of points, segments, a circle and an equation, no constraints.
void Measures(vxDoc& doc)
{
    const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 3, 4), c = Point(doc, -1, 2), d = Point(doc, 2, -1);
    const vxItemShared ab = Segment(doc, a, b), ac = Segment(doc, a, c);
    const vxItemShared circle = Circle(doc, d, a);
    Made(doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false), "distance");
    Made(doc.AddDistanceMeasure(c, d, 0, nullptr, nullptr, false), "distance");
    Made(doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, false), "radius");
    Made(doc.AddCoordinateMeasure(b, 0, nullptr, nullptr, false), "coordinates");
    Made(doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, ac, 0, nullptr, nullptr, false), "angle");
    Made(doc.AddAngleMeasure(ktAngleQuadrant(true, false), ab, ac, 0, nullptr, nullptr, false), "angle");
    Made(doc.AddEquationMeasure(circle, 1, 0, nullptr, nullptr, false), "equation");
}

// Value constraints, each measured again afterwards.
void Constraints(vxDoc& doc)
{
    const vxItemShared p = Point(doc, 0, 0), q = Point(doc, 2, 1);
    Made(doc.AddDistanceConstraint(p, q, Text(u"3")), "distance constraint");
    const vxItemShared centre = Point(doc, 6, 0), rim = Point(doc, 7, 0);
    const vxItemShared circle = Circle(doc, centre, rim);
    Made(doc.AddCircleRadiusConstraint(circle, Text(u"sqrt(2)")), "radius constraint");
    const vxItemShared t = Point(doc, 1, 1);
    Made(doc.AddCoordinateConstraint(t, Pair(u"1/2", u"3")), "coordinate constraint");
    const vxItemShared u = Point(doc, 10, 0), v = Point(doc, 14, 0), w = Point(doc, 11, 3);
    const vxItemShared uv = Segment(doc, u, v), uw = Segment(doc, u, w);
    Made(doc.AddAngleConstraint(ktAngleQuadrant(true, true), uv, uw, Text(u"pi/3")), "angle constraint");
    // The constrained quantities themselves are the constraints' (the document
    // answers a measurement of one with its constraint): what depends on them
    // is measured.
    Made(doc.AddDistanceMeasure(q, t, 0, nullptr, nullptr, false), "distance");
    Made(doc.AddDistanceMeasure(rim, t, 0, nullptr, nullptr, false), "distance");
    Made(doc.AddDistanceMeasure(w, v, 0, nullptr, nullptr, false), "distance");
    Made(doc.AddDistanceMeasure(u, w, 0, nullptr, nullptr, false), "distance");
}

// Incidence, perpendicular and tangency, with what they fix measured.
void Relations(vxDoc& doc)
{
    const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 4, 0), c = Point(doc, 1, -1), d = Point(doc, 2, 3);
    const vxItemShared ab = Segment(doc, a, b), cd = Segment(doc, c, d);
    Made(doc.AddPerpendicularConstraint(ab, cd), "perpendicular");
    const vxItemShared e = Point(doc, 2, 0.5);
    Made(doc.AddIncidence(e, ab), "incidence");
    const vxItemShared centre = Point(doc, 0, 5), rim = Point(doc, 0, 3);
    const vxItemShared circle = Circle(doc, centre, rim);
    const vxItemShared f = Point(doc, -3, 2), g = Point(doc, 3, 2.5);
    const vxItemShared fg = Segment(doc, f, g);
    Made(doc.AddTangency(fg, circle, vxItemWeak()), "tangency");
    Made(doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, cd, 0, nullptr, nullptr, false), "angle");
    Made(doc.AddCoordinateMeasure(e, 0, nullptr, nullptr, false), "coordinates");
    Made(doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, false), "radius");
    Made(doc.AddDistanceMeasure(a, e, 0, nullptr, nullptr, false), "distance");
}

// A locus: a point placed by a variable, its path and that path's equation
// (which programs rebuild but do not check: they know no variables' values),
// beside a distance.
void Locus(vxDoc& doc)
{
    const vxItemShared p = Point(doc, 0, 0);
    Made(doc.AddCoordinateConstraint(p, Pair(u"t", u"t^2")), "coordinate constraint");
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const vxItemWeak locus = doc.AddLocus(p, t, SCReal(-1.0), SCReal(1.0), true);
    Made(locus, "locus");
    Made(doc.AddEquationMeasure(locus, 1, 0, nullptr, nullptr, false), "equation");
    const vxItemShared o = Point(doc, 3, 4), q = Point(doc, 0, -1);
    Made(doc.AddDistanceMeasure(o, q, 0, nullptr, nullptr, false), "distance");
}

struct Fixture {
    const char* file;
    void (*build)(vxDoc&);
};
const Fixture kFixtures[] = {
    {"measures.xml", Measures}, {"constraints.xml", Constraints}, {"relations.xml", Relations}, {"locus.xml", Locus}};

double Number(const SymExpression& e)
{
    if (e.GetKind() != SymExpressionKind::Scalar)
        return std::nan("");
    SymScalar s = e.AsSymScalar();
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

s_point PointOf(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    return shared ? shared->GetEngineObject()->as_point() : s_point(SCReal(std::nan("")), SCReal(std::nan("")));
}

// The counterclockwise angle from the first ray of the quadrant to the
// second, in [0, 2 pi), from the numeric lines.
double NumericAngle(const ktAngleQuadrant& q, const s_line& a, const s_line& b)
{
    s_vector d1, d2;
    q.GetOrderedArms(a, b, d1, d2);
    double angle = std::atan2(s_vector::Cross(d1, d2).value, s_vector::Dot(d1, d2).value);
    if (angle < 0)
        angle += 2 * M_PI;
    return angle;
}

// The value of an equation in X and Y at the point.
double EquationAt(const SymScalar& equation, const s_point& p)
{
    SymScalar at = equation.SubstituteVariable(SymScalar::ConstructVariableText(u"X", SCReal(0.0)),
                                               SymScalar::ConstructReal(p.x), true)
                       .SubstituteVariable(SymScalar::ConstructVariableText(u"Y", SCReal(0.0)),
                                           SymScalar::ConstructReal(p.y), true);
    at.MakeUnique();
    at.ReevaluateNumeric();
    return at.GetValue().value;
}

// Checks every stored value of the document against its numeric figure;
// the number of values checked.
int CheckAgainstNumericGeometry(vxDoc& doc, const std::string& what)
{
    int checked = 0;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
        vxResult result;
        item->GetResult(result);
        const SymExpression value = result.GetLatestValue().GetExpression(0);
        const auto* attached = dynamic_cast<const vxAttachedItem*>(item.get());
        if (attached == nullptr || value.IsEmpty())
            continue;
        if (dynamic_cast<const vxDistance*>(item.get()) != nullptr) {
            const s_point a = PointOf(attached->GetParent(0)), b = PointOf(attached->GetParent(1));
            EXPECT_NEAR(Number(value), std::hypot((a.x - b.x).value, (a.y - b.y).value), kOracleTolerance) << what;
        } else if (dynamic_cast<const vxCircleRadius*>(item.get()) != nullptr) {
            const auto circle = std::dynamic_pointer_cast<vxCircle>(attached->GetParent(0).lock());
            if (!circle) {
                ADD_FAILURE() << what << ": a radius without its circle";
                continue;
            }
            const s_point c = circle->GetCentreVertex()->as_point(), r = circle->GetRadiusVertex()->as_point();
            EXPECT_NEAR(Number(value), std::hypot((c.x - r.x).value, (c.y - r.y).value), kOracleTolerance) << what;
        } else if (const auto* angle = dynamic_cast<const vxAngle*>(item.get())) {
            const double numeric = NumericAngle(angle->GetQuadrant(), angle->GetParentLineObject(0)->as_line(),
                                                angle->GetParentLineObject(1)->as_line());
            EXPECT_NEAR(Number(value), numeric, kOracleTolerance) << what;
        } else if (dynamic_cast<const vxCoordinate*>(item.get()) != nullptr) {
            const auto* vector = dynamic_cast<const SymVector*>(value.GetObject());
            if (vector == nullptr) {
                ADD_FAILURE() << what << ": coordinates that are no vector";
                continue;
            }
            const SymVector& v = *vector;
            const s_point p = PointOf(attached->GetParent(0));
            EXPECT_NEAR(Number(SymExpression(v.GetX())), p.x.value, kOracleTolerance) << what;
            EXPECT_NEAR(Number(SymExpression(v.GetY())), p.y.value, kOracleTolerance) << what;
        } else if (dynamic_cast<const vxEquationMeasure*>(item.get()) != nullptr) {
            // A circle's equation vanishes round the numeric circle.
            const auto circle = std::dynamic_pointer_cast<vxCircle>(attached->GetParent(0).lock());
            if (!circle || value.GetKind() != SymExpressionKind::Scalar)
                continue;
            const s_point c = circle->GetCentreVertex()->as_point(), r = circle->GetRadiusVertex()->as_point();
            const double radius = std::hypot((c.x - r.x).value, (c.y - r.y).value);
            for (int k = 0; k < 8; ++k) {
                const double phi = k * M_PI / 4;
                const s_point on(SCReal(c.x.value + radius * std::cos(phi)), SCReal(c.y.value + radius * std::sin(phi)));
                EXPECT_NEAR(EquationAt(value.AsSymScalar(), on), 0.0, kOracleTolerance * (1 + radius * radius)) << what;
            }
        } else {
            continue;
        }
        ++checked;
    }
    return checked;
}

std::string FixtureDir() { return PL_TEST_PROGRAM_FIXTURES "/"; }

} // namespace

TEST(FixtureFigures, MadeFiguresStoreTheValuesOfTheirNumericGeometry)
{
    const char* target = std::getenv("PL_WRITE_FIXTURES");
    const std::string dir = target != nullptr ? std::string(target) + "/" : testprog::TempDir("made");
    vxDocIO::SetXmlSwitch(true);
    for (const Fixture& fixture : kFixtures) {
        vxDoc doc;
        doc.SetFilename(dir + fixture.file);
        fixture.build(doc);
        doc.UpdateNumericResults();
        ASSERT_TRUE(Settle(doc)) << fixture.file;
        EXPECT_GE(CheckAgainstNumericGeometry(doc, fixture.file), 2) << fixture.file;
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, dir + fixture.file, error)) << error;
    }
}

TEST(FixtureFigures, CommittedFiguresStoreTheValuesOfTheirNumericGeometry)
{
    for (const Fixture& fixture : kFixtures) {
        vxDoc doc;
        ASSERT_TRUE(vxDocIO::LoadDocument(doc, FixtureDir() + fixture.file, false)) << fixture.file;
        doc.UpdateNumericResults();
        EXPECT_GE(CheckAgainstNumericGeometry(doc, fixture.file), 2) << fixture.file;
    }
}

TEST(AngleQuadrantIndex, StoredQuadrantGivesTheItemsQuadrantAndSides)
{
    vxDocIO::SetXmlSwitch(true);
    const std::string dir = testprog::TempDir("quadrants");
    // Lines in both orientations, so that the sides' negation shows.
    const struct {
        double x0, y0, x1, y1;
    } lines[] = {{4, 0, 1, 3}, {1, 3, 4, 0}, {-2, 1, 0, -4}};
    for (const auto& l : lines)
        for (int index = 0; index < 4; ++index) {
            vxDoc doc;
            const vxItemShared a = Point(doc, 0, 0);
            const vxItemShared first = Segment(doc, a, Point(doc, l.x0, l.y0));
            const vxItemShared second = Segment(doc, Point(doc, 0.5, -0.5), Point(doc, l.x1, l.y1));
            ktAngleQuadrant made;
            made.first = (index & 1) != 0;
            made.second = (index & 2) != 0;
            const vxItemWeak item = doc.AddAngleMeasure(made, first, second, 0, nullptr, nullptr, false);
            ASSERT_FALSE(item.expired());
            const auto angle = std::dynamic_pointer_cast<vxAngle>(item.lock());
            wxString error;
            ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, dir + "angle.xml", error)) << error;

            const std::string bytes = testprog::ReadBytes(dir + "angle.xml");
            std::string text;
            for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
                text += bytes[i + 1] == 0 ? bytes[i] : '?';
            std::smatch match;
            ASSERT_TRUE(std::regex_search(text, match, std::regex("<angle_measure [^>]*quadrant=\"(-?[0-9]+)\"")));
            ktAngleQuadrant read;
            read.SetIndex(std::stoi(match[1]));
            EXPECT_EQ(read, angle->GetQuadrant()) << index;

            const s_line la = angle->GetParentLineObject(0)->as_line(), lb = angle->GetParentLineObject(1)->as_line();
            int s1 = 0, s2 = 0, r1 = 0, r2 = 0;
            read.GetLineSides(la, lb, s1, s2);
            angle->GetQuadrant().GetDirectionSigns(la, lb, r1, r2);
            EXPECT_EQ(s1, r1);
            EXPECT_EQ(s2, r2);
            // The arms' signs of the quadrant read back measure the item's
            // own angle.
            int a1 = 0, a2 = 0;
            read.GetSigns(la, lb, a1, a2);
            EXPECT_NEAR(doc.GetFigureEngine()
                            ->MeasureAngleValue(angle->GetParentLineObject(0), angle->GetParentLineObject(1), a1, a2)
                            .value,
                        NumericAngle(angle->GetQuadrant(), la, lb), 1e-9)
                << index;
        }
}
