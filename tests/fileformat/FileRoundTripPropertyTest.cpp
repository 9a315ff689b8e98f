// Random figures built through the document's operations, at scales 1e-3, 1
// and 1e3, saved, opened and saved again: the two files are the same bytes,
// every point is at the very double it was, and every measurement comes back
// with its exact text and value without being evaluated again.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FigureTextSupport.h"
#include "TestSeed.h"
#include "ValueElementsTestSupport.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxExpression.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxText.h"
#include "items/vxValueItem.h"
#include "numeric/s_line.h"

namespace {

using Rng = std::mt19937;

// Grows one random figure in doc. The three pools hold the items later steps build on; lines mixes
// segments and infinite lines, so an angle or direction measure may get either kind. Nothing is
// ever taken out of a pool, which holds because no step deletes an item.
struct Builder {
    vxDoc& doc;
    Rng& rng;
    double scale;
    std::vector<vxItemShared> points, lines, circles;

    // Uniform from -10 up to 10, times the scale: at 1e-3 all coordinates lie within 0.01 of zero,
    // at 1e3 within 10000.
    double Coordinate() { return scale * std::uniform_real_distribution<double>(-10, 10)(rng); }
    // The pool must not be empty: size() - 1 would wrap round to the largest index. Callers check
    // first. The result refers into the vector, so it lasts only until the next push_back there.
    template <class T>
    const T& Pick(const std::vector<T>& from)
    {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    }
    vxItemShared NewPoint()
    {
        points.push_back(valuefig::Point(doc, Coordinate(), Coordinate()));
        return points.back();
    }
    // The empty test comes first, so the first call draws no choice and Pick never sees an empty
    // pool. After that about one call in three makes a new point, and the others reuse one, which
    // ties the figure's items together.
    vxItemShared AnyPoint() { return points.empty() || rng() % 3 == 0 ? NewPoint() : Pick(points); }
    // Two different points, new ones when needed.
    std::pair<vxItemShared, vxItemShared> TwoPoints()
    {
        const vxItemShared a = AnyPoint();
        vxItemShared b = AnyPoint();
        // Items are compared by pointer. Drawing the same point twice is likely while the pool is
        // small, and a new point is then certain to be another item.
        if (b == a)
            b = NewPoint();
        return {a, b};
    }

    // One addition of a random kind.
    void Step()
    {
        // Twelve equally likely kinds, the default being 11. A measure whose pool is still empty
        // adds nothing, so a figure may hold fewer additions than steps. Adding a case or a draw
        // changes every figure a given seed produces.
        switch (rng() % 12) {
        case 0: NewPoint(); break;
        case 1: {
            const auto [a, b] = TwoPoints();
            // The operation hands back a weak pointer; only an item that really exists goes into
            // the pool, so later picks are never null.
            if (const vxItemShared s = doc.AddLineSegment(a, b).lock())
                lines.push_back(s);
            break;
        }
        case 2: {
            const auto [a, b] = TwoPoints();
            if (const vxItemShared c = doc.AddCircle(a, b).lock())
                circles.push_back(c);
            break;
        }
        case 3: {
            const double angle = std::uniform_real_distribution<double>(0, 6.28)(rng);
            // The direction is a unit vector made from the angle, and the offset is drawn at the
            // figure's scale. A failed cast leaves line null, and both uses below test for that.
            auto line = std::dynamic_pointer_cast<vxLineInfinite>(
                doc.AddLineInfinite(s_line(s_vector(std::cos(angle), std::sin(angle)), SCReal(Coordinate())), {})
                    .lock());
            if (line && rng() % 2 == 0)
                line->SetReferencePoint(s_point(Coordinate(), Coordinate()));
            if (line)
                lines.push_back(line);
            break;
        }
        case 4: {
            const auto [a, b] = TwoPoints();
            doc.AddDistanceMeasure(a, b, static_cast<int>(rng() % 2), nullptr, nullptr, false);
            break;
        }
        case 5:
            if (lines.size() >= 2) {
                const vxItemShared a = Pick(lines), b = Pick(lines);
                // Both picks come from the same pool and may be the same line, in which case the
                // step adds no angle.
                if (a != b)
                    doc.AddAngleMeasure(ktAngleQuadrant(rng() % 2 == 0, rng() % 2 == 0), a, b, 0, nullptr, nullptr,
                                        false);
            }
            break;
        case 6: doc.AddCoordinateMeasure(AnyPoint(), static_cast<int>(rng() % 2), nullptr, nullptr, false); break;
        case 7:
            if (!circles.empty()) {
                if (rng() % 2 == 0)
                    doc.AddCircleRadiusMeasure(Pick(circles), 0, nullptr, nullptr, false);
                else
                    doc.AddAreaMeasure(Pick(circles), 0, nullptr, nullptr, false);
            }
            break;
        case 8:
            if (!lines.empty())
                doc.AddDirectionMeasure(Pick(lines), static_cast<int>(rng() % 2), 0, nullptr, nullptr, false);
            break;
        case 9: {
            // The width is at least 1 at every scale, so the box never collapses even when
            // coordinates are about 0.01.
            auto text = std::dynamic_pointer_cast<vxText>(
                doc.AddText(wxRect2DDouble(Coordinate(), Coordinate(), 1 + std::fabs(Coordinate()), 7.5)).lock());
            if (!text)
                break;
            text->SetText("random text");
            // Half the texts keep their default edge flags; the others get one of the 16
            // combinations of four bits.
            if (rng() % 2 == 0)
                text->SetEdgeFlags(static_cast<int>(rng() % 16));
            if (rng() % 2 == 0)
                text->SetAnchor(s_point(Coordinate(), Coordinate()));
            break;
        }
        case 10: {
            const vxValue value = valuefig::Text(u"1/3+5");
            auto expression = std::dynamic_pointer_cast<vxExpression>(
                doc.AddExpression(s_point(Coordinate(), Coordinate()), MUIStringHandleFromText(u"1/3+5"), 0, &value,
                                  nullptr, nullptr)
                    .lock());
            if (expression && rng() % 2 == 0)
                expression->SetAnchor(s_point(Coordinate(), Coordinate()));
            break;
        }
        default:
            // The locked pointer is gone once the condition is evaluated, so label relies on the
            // document keeping the item alive. AnyPoint may add a point here too.
            if (auto* label = dynamic_cast<vxAttachedItem*>(doc.FindLabelForPoint(AnyPoint()).lock().get()))
                label->SetAttachmentPoint(s_point(Coordinate(), Coordinate()), false);
            break;
        }
    }
};

// Two entries per point that is not removed, x then y, in the engine's visiting order. Comparing
// bit patterns allows no tolerance and even tells -0.0 from 0.0; a change in the order of the
// points shows up as well.
std::vector<std::uint64_t> PointBits(vxDoc& doc)
{
    std::vector<std::uint64_t> out;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (!o->IsRemoved() && o->GetTypeId() == GType::Point) {
            out.push_back(std::bit_cast<std::uint64_t>(o->as_point().x.value));
            out.push_back(std::bit_cast<std::uint64_t>(o->as_point().y.value));
        }
    });
    return out;
}

struct Measured {
    std::string text;
    double value;
    int updates;
};

// Each result of every measurement in the document's order: its exact text
// and its number (evaluated from the figure's variables, whose values a read
// may reach in another order of operations).
std::vector<Measured> Measurements(vxDoc& doc)
{
    std::vector<Measured> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
        auto* measure = dynamic_cast<vxItemSymbolicResult*>(item.get());
        if (measure == nullptr)
            continue;
        // An item reporting no results still gives one entry, so no measurement drops out of the
        // comparison.
        for (int i = 0; i < std::max(1, item->GetResultCount()); ++i) {
            vxResult r;
            item->GetResultAt(r, i);
            const SymExpression e = r.GetLatestValue().GetExpression(0);
            // A value that is not a scalar counts as 0.0 on both sides, leaving its text to carry
            // the comparison.
            const double number = e.GetKind() == SymExpressionKind::Scalar ? e.AsSymScalar().GetValue().value : 0.0;
            out.push_back({Narrow(ValueLinearText(r.GetLatestValue())), number, measure->GetUpdateCount()});
        }
    }
    return out;
}

} // namespace

TEST(FileRoundTrip, RandomFiguresSaveOpenAndSaveToTheSameBytesWithEveryMeasurement)
{
    const unsigned seed = TestSeed(20261219u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    Rng rng(seed);
    const double scales[] = {1e-3, 1.0, 1e3};
    int measured = 0;
    for (int figure = 0; figure < 12; ++figure) {
        // Twelve figures give four at each scale; figure 7, for one, has 7 % 3 = 1 and so scale 1.
        const double scale = scales[figure % 3];
        SCOPED_TRACE("figure " + std::to_string(figure) + " at scale " + std::to_string(scale));
        vxDoc source;
        Builder build{source, rng, scale, {}, {}, {}};
        // (A result made before the document has its engine gets no output
        // name, which a read then gives it: figures start with a point.)
        build.NewPoint();
        const int steps = std::uniform_int_distribution<int>(5, 40)(rng);
        for (int i = 0; i < steps; ++i)
            build.Step();
        // Settling comes before saving: a measurement restored while pending asks again, and the
        // update counts below must be zero.
        ASSERT_TRUE(valuefig::Settle(source));
        std::string first;
        ASSERT_TRUE(vxDocIO::WriteFileText(source, first));

        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(first)));
        EXPECT_EQ(PointBits(opened), PointBits(source));
        const std::vector<Measured> was = Measurements(source), is = Measurements(opened);
        ASSERT_EQ(is.size(), was.size());
        for (std::size_t i = 0; i < is.size(); ++i) {
            EXPECT_EQ(is[i].text, was[i].text) << "measurement " << i;
            // Skipped only when both values are NaN; a NaN on one side alone fails. The tolerance
            // grows with the value: about 1e-6 for 1000, about 1e-9 near zero.
            if (!std::isnan(was[i].value) || !std::isnan(is[i].value))
                EXPECT_NEAR(is[i].value, was[i].value, 1e-9 * (1 + std::fabs(was[i].value)))
                    << "measurement " << i << " " << was[i].text;
            EXPECT_EQ(is[i].updates, 0) << "measurement " << i << " was evaluated again";
        }
        measured += static_cast<int>(is.size());
        std::string second;
        ASSERT_TRUE(vxDocIO::WriteFileText(opened, second));
        EXPECT_TRUE(second == first) << "the second save differs";
        // The byte comparison only says that the files differ. This one, with tolerance zero,
        // names the numbers or the surrounding text that do.
        if (second != first)
            ExpectNearlySameText(Utf16(second), Utf16(first), "the second save", 0.0);
    }
    // Keeps the test from passing on figures that hold hardly any measurements; results are
    // counted, not items.
    EXPECT_GE(measured, 20);
}
