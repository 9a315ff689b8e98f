#include "numeric/TanhSinhQuadrature.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Step and range of the rule in t: x = c + d tanh(pi/2 sinh t). At
// |t| = 4.5 a sample lies about 1e-61 of the half width from its end.
constexpr double kStep = 1.0 / 32.0;
constexpr int kHalfCount = (kTanhSinhSamples - 1) / 2;
static_assert(kHalfCount * kStep == 4.5);
// Where every sample next to an end had a value: a term at the outermost
// sample above this, relative to max(1, |sum|), means the integrand does
// not fall off at that end, so the integral diverges.
constexpr double kTailTolerance = 1e-6;
// Samples this close to an end (relative to max(1, |b - a|)) may lack a
// value because the end is a pole or the edge of the domain: the extended
// reals give none within their zero tolerance of one (log x for x below
// 1e-12). Further in, a sample without a value means no integral.
constexpr double kEndZone = 1e-9;
// Where samples next to an end had none: an integrand growing like
// |x - end|^p with p below -1 + this diverges there.
constexpr double kDivergentPower = 1e-3;

struct Sample {
    double offset = 0.0;  // |x - end|, signed as b - a
    double value = 0.0;
};

struct Side {
    double sum = 0.0;
    double tail = 0.0;  // the outermost term with a value
    bool undefined = false;
    bool diverges = false;
};

double Weight(double t, double u)
{
    const double coshU = std::cosh(u);
    return 0.5 * std::numbers::pi * std::cosh(t) / (coshU * coshU);
}

// The power p of an integrand growing like C |x - end|^p through the two
// samples nearest the end (0 where their values differ in sign or one is
// 0).
double EndPower(const Sample& near, const Sample& far)
{
    if (near.value * far.value <= 0.0)
        return 0.0;
    return std::log(near.value / far.value) / std::log(near.offset / far.offset);
}

// The terms of one side, from the outermost sample inwards (j = kHalfCount
// down to 1 steps from the centre; sign -1 towards a, +1 towards b).
// Samples without a finite value within kEndZone of the end take
// the value C |x - end|^p through the nearest two samples that have one; a
// p of -1 or less means the integral diverges there. Samples that doubles
// cannot tell from the end are left out. A sample without a value further
// in means no integral.
Side SumSide(SCFunction& f, double a, double b, double half, int sign)
{
    Side side;
    const double zone = kEndZone * std::max(1.0, 2.0 * std::abs(half));
    std::vector<Sample> skipped;  // offset and weighted step of each
    int found = 0;
    Sample nearest[2];
    for (int j = kHalfCount; j >= 1; --j) {
        const double t = j * kStep;
        const double u = 0.5 * std::numbers::pi * std::sinh(t);
        // 1 - tanh u, computed without cancellation: the distance from the
        // end in units of the half width.
        const double gap = 2.0 / (std::exp(2.0 * u) + 1.0);
        const double x = sign < 0 ? a + half * gap : b - half * gap;
        if (x == a || x == b)
            continue;
        const double offset = sign < 0 ? x - a : b - x;
        const double step = kStep * half * Weight(t, u);
        const SCReal v = f.Evaluate(SCReal(x));
        if (!IsFiniteNumber(v)) {
            if (found > 0 || std::abs(offset) > zone) {
                side.undefined = true;
                return side;
            }
            skipped.push_back(Sample{offset, step});
            continue;
        }
        if (found < 2)
            nearest[found] = Sample{offset, v.value};
        if (found == 0)
            side.tail = std::abs(step * v.value);
        ++found;
        side.sum += step * v.value;
    }
    if (skipped.empty())
        return side;
    side.tail = 0.0;
    const double p = found < 2 ? NAN : EndPower(nearest[0], nearest[1]);
    if (!std::isfinite(p) || p <= -1.0 + kDivergentPower) {
        side.diverges = true;
        return side;
    }
    for (const Sample& sample : skipped)
        side.sum += sample.value * nearest[0].value * std::pow(sample.offset / nearest[0].offset, p);
    return side;
}

}  // namespace

SCReal TanhSinhIntegral(SCFunction& f, SCReal a, SCReal b)
{
    const SCReal undefined = SCReal::ConstructFromKind(SCReal::Indeterminate);
    if (!IsFiniteNumber(a) || !IsFiniteNumber(b))
        return undefined;
    if (a.value == b.value)
        return SCReal(0.0);
    const double half = 0.5 * (b.value - a.value);
    const SCReal centre = f.Evaluate(SCReal(a.value + half));
    if (!IsFiniteNumber(centre))
        return undefined;
    const Side left = SumSide(f, a.value, b.value, half, -1);
    const Side right = SumSide(f, a.value, b.value, half, +1);
    if (left.undefined || right.undefined)
        return undefined;
    const double sum = left.sum + right.sum + kStep * half * Weight(0.0, 0.0) * centre.value;
    if (!std::isfinite(sum))
        return undefined;
    if (left.diverges || right.diverges ||
        std::max(left.tail, right.tail) > kTailTolerance * std::max(1.0, std::abs(sum)))
        return SCReal::ConstructFromKind(sum < 0.0 ? SCReal::MinusInfinity : SCReal::PlusInfinity);
    return SCReal(sum);
}
