// A line through a held point R and a handle Q = (u, v) meets a conic where
// the exact formulas degenerate: along an asymptote's direction (the
// quadratic's leading coefficient vanishes and one meeting goes to
// infinity), touching the conic (the discriminant vanishes), upright (the
// line's own zero test), through the centre. Every exact measurement the
// document derives there, evaluated at the variables, is the quantity the
// numeric figure draws; and the one derived at the degenerate place keeps
// holding when Q moves off it, as an exported program evaluates it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "DocOpsTestSupport.h"
#include "document/vxItemSymbolicResult.h"
#include "items/vxDirection.h"
#include "items/vxPoint.h"

namespace {

// Form 0 of a value as numbers: by the cached values, or by substitution
// of the variables.
std::vector<double> Numbers(vxDoc& doc, const vxValue& value, bool substitute)
{
    if (substitute)
        return exact::ValuesAt(doc, value);
    return exact::PartsOf(value, [](const SymScalar& s) { return s.GetValue().value; });
}

// A measurement's exact result as taken, with the item that measures.
struct Taken {
    vxItemSymbolicResult* item;
    vxValue exact;
};

struct Case {
    const char* name;
    bool hyperbola;
    double f1[2], f2[2], through[2];
    double r[2];
    // The degenerate place first, then places off it where the line still
    // meets the conic twice.
    std::vector<std::array<double, 2>> places;
};

struct MeetingFigure {
    explicit MeetingFigure(const Case& c) { Build(c); }

    // ASSERTs leave the figure short of its results; the caller stops then.
    void Build(const Case& c)
    {
        const auto fixed = [&](const std::u16string& at) {
            const vxItemShared p = ops::AddPoint(doc, 0, 0);
            doc.AddCoordinateConstraint(p, vxValue::ConstructFromText(at, 0));
            return p;
        };
        const auto text = [](const double p[2]) {
            // Integers: exact coordinates.
            const std::string t = "(" + std::to_string(std::lround(p[0])) + ", " + std::to_string(std::lround(p[1])) + ")";
            return std::u16string(t.begin(), t.end());
        };
        const vxItemShared f1 = fixed(text(c.f1)), f2 = fixed(text(c.f2)), on = fixed(text(c.through));
        q = fixed(u"(u, v)");
        const vxItemShared r = fixed(text(c.r));
        doc.GetVariables().Refresh();
        MoveTo(c.places.front());
        const vxItemShared conic = (c.hyperbola ? doc.AddHyperbola(f1, f2, on) : doc.AddEllipse(f1, f2, on)).lock();
        const vxItemShared line = ops::AddSegment(doc, q, r);
        ASSERT_TRUE(conic && line);
        std::vector<const vxItem*> before;
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            before.push_back(item.get());
        doc.AddIntersection(conic, line);
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            if (std::dynamic_pointer_cast<vxPoint>(item) &&
                std::find(before.begin(), before.end(), item.get()) == before.end())
                (x ? y : x) = item;
        ASSERT_TRUE(x && y) << "no meeting points";
        const vxItemShared tangent = doc.AddTangentToCurve(x, conic).lock();
        ASSERT_TRUE(tangent);
        const vxItemShared triangle =
            doc.AddPolygonFromVertices({f1->GetEngineObject(), q->GetEngineObject(), x->GetEngineObject()}, {})
                .lock();
        ASSERT_TRUE(triangle);
        const vxItemWeak made[] = {
            doc.AddCoordinateMeasure(x, 0, nullptr, nullptr, false),
            doc.AddCoordinateMeasure(y, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(x, y, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(q, x, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(f1, y, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(f2, tangent, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(r, tangent, 0, nullptr, nullptr, false),
            doc.AddDirectionMeasure(tangent, vxDirection::kDirection, 0, nullptr, nullptr, false),
            doc.AddAreaMeasure(triangle, 0, nullptr, nullptr, false),
        };
        for (const vxItemWeak& m : made)
            if (auto* result = dynamic_cast<vxItemSymbolicResult*>(m.lock().get()))
                results.push_back(result);
        EXPECT_EQ(results.size(), std::size(made)) << "a measurement was refused";
    }

    void MoveTo(const std::array<double, 2>& at)
    {
        for (const auto& [name, value] : {std::pair{u"u", at[0]}, {u"v", at[1]}})
            EXPECT_TRUE(ops::SetVariableValue(doc, name, value));
        doc.GetVariables().ApplyAll();
    }

    // Every exact result worked out afresh at the present place, as taken.
    std::vector<Taken> Derived()
    {
        doc.UpdateSymbolicResults(true);
        std::vector<Taken> out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (vxItemSymbolicResult* item : results) {
            vxResult r;
            item->GetCurrentResult(r);
            while (r.status != vxResultComplete && std::chrono::steady_clock::now() < end) {
                wxAppConsole::GetInstance()->ProcessPendingEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                item->GetCurrentResult(r);
            }
            EXPECT_EQ(r.status, vxResultComplete);
            out.push_back({item, r.GetLatestValue()});
        }
        return out;
    }

    vxDoc doc;
    vxItemShared q, x, y;
    std::vector<vxItemSymbolicResult*> results;
};

std::string Ascii(const std::u16string& t) { return std::string(t.begin(), t.end()); }

bool Near(double a, double b, bool angle)
{
    const double d = angle ? std::remainder(a - b, 2 * M_PI) : a - b;
    return std::fabs(d) <= 1e-9 * std::fmax(1.0, std::fabs(b));
}

// Each taken result, by its cached value and by substitution of the
// variables, against the quantity the figure draws now. A result taken at
// another place is evaluated only (as an exported program does), and its
// scalars as magnitudes: the sign a length or area was given holds for the
// place it was taken at (where R lies on the tangent it is either).
void ExpectDrawn(MeetingFigure& f, const std::vector<Taken>& taken, bool cached, const std::string& when)
{
    ASSERT_EQ(taken.size(), f.results.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE(when + ", measurement " + std::to_string(i));
        const std::vector<double> drawn = Numbers(f.doc, taken[i].item->DrawnValue(), false);
        const bool angle = taken[i].exact.GetIsAngle();
        ASSERT_FALSE(drawn.empty());
        for (bool substitute : {false, true}) {
            if (!substitute && !cached)
                continue;
            const std::vector<double> exact = Numbers(f.doc, taken[i].exact, substitute);
            ASSERT_EQ(exact.size(), drawn.size());
            const bool magnitude = !cached && !angle && drawn.size() == 1;
            for (std::size_t k = 0; k < drawn.size(); ++k)
                EXPECT_TRUE(magnitude ? Near(std::fabs(exact[k]), std::fabs(drawn[k]), false)
                                      : Near(exact[k], drawn[k], angle))
                    << (substitute ? "at the variables " : "cached ") << exact[k] << ", drawn " << drawn[k] << ": "
                    << Ascii(taken[i].exact.GetExpression(0).ToText(15)).substr(0, 400);
        }
    }
}

}  // namespace

TEST(DegenerateMeetings, ExactResultsAtADegenerateMeetingAreTheDrawnFigure)
{
    const Case cases[] = {
        // Slope 4/3 through R = (6, 1): the line runs along an asymptote.
        {"along an asymptote", true, {-5, 0}, {5, 0}, {3, 0}, {6, 1}, {{9, 5}, {9.5, 5.5}, {8.5, 5.5}}},
        // x^2/25 + y^2/9 = 1 touched at (0, 3).
        {"touching an ellipse", false, {-4, 0}, {4, 0}, {5, 0}, {-2, 3}, {{2, 3}, {2, 2.5}, {2.5, 2}}},
        // The upright tangent at the vertex (3, 0).
        {"upright, touching a vertex", true, {-5, 0}, {5, 0}, {3, 0}, {3, -2}, {{3, 2}, {4, 2}, {5, 1}}},
        {"through an ellipse's centre", false, {-4, 0}, {4, 0}, {5, 0}, {0, 0}, {{2, 1}, {2, 1.5}, {-1, 2}}},
        {"through a hyperbola's centre", true, {-5, 0}, {5, 0}, {3, 0}, {0, 0}, {{3, 1}, {3, 0.5}, {4, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingFigure f(c);
        if (::testing::Test::HasFatalFailure())
            return;
        const std::vector<Taken> atDegenerate = f.Derived();
        ExpectDrawn(f, atDegenerate, true, "where derived");
        for (std::size_t i = 1; i < c.places.size(); ++i) {
            const std::string at = "at (" + std::to_string(c.places[i][0]) + ", " + std::to_string(c.places[i][1]) + ")";
            f.MoveTo(c.places[i]);
            ExpectDrawn(f, atDegenerate, false, "derived at the degenerate place, " + at);
            ExpectDrawn(f, f.Derived(), true, "derived " + at);
        }
        // Back at the degenerate place, worked out afresh.
        f.MoveTo(c.places.front());
        ExpectDrawn(f, f.Derived(), true, "derived again where it degenerates");
    }
}
