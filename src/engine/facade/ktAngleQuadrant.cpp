// The quadrant of an angle between two lines.
#include "engine/facade/ktAngleQuadrant.h"

#include <cmath>

namespace {
constexpr double kTurnTolerance = 1e-8;
}

bool ktAngleQuadrant::IsPositiveTurn(const s_line& a, const s_line& b)
{
    double delta = LineNormalAngle(a).value - LineNormalAngle(b).value;
    // An infinite delta would never leave the folding loops below, since taking 2 pi from it
    // changes nothing.
    if (!std::isfinite(delta))
        return false;
    while (delta > M_PI)
        delta -= 2.0 * M_PI;
    while (delta < -M_PI)
        delta += 2.0 * M_PI;
    // The fold leaves delta within [-pi, pi]: angles 3.0 and -3.0 give 6.0, then about -0.283, a
    // negative turn. Rounding can put equal normals on either side of 0 and opposite ones on
    // either side of pi, so both cases get a fixed answer before the sign is read.
    if (std::fabs(delta) <= kTurnTolerance)
        return true;
    if (std::fabs(M_PI - std::fabs(delta)) <= kTurnTolerance)
        return false;
    return delta > 0.0;
}

void ktAngleQuadrant::GetSigns(const s_line&, const s_line&, int& s1, int& s2) const
{
    s1 = first ? 1 : -1;
    s2 = second ? 1 : -1;
}

void ktAngleQuadrant::GetDirectionSigns(const s_line& a, const s_line& b, int& r, int& s) const
{
    r = second ? -1 : 1;
    s = first ? 1 : -1;
    if (!IsPositiveTurn(a, b)) {
        r = -r;
        s = -s;
    }
}

void ktAngleQuadrant::SetIndex(int index)
{
    first = (index & 1) != 0;
    second = (index & 2) != 0;
}

void ktAngleQuadrant::GetLineSides(const s_line& a, const s_line& b, int& side1, int& side2) const
{
    GetDirectionSigns(a, b, side1, side2);
}

void ktAngleQuadrant::Set(const s_line& a, const s_line& b, int sa, int sb)
{
    // Undoes GetDirectionSigns for the same two lines: on a negative turn, sa = sb = 1 sets second
    // and clears first, from which GetDirectionSigns gives 1 and 1 again.
    const bool t = IsPositiveTurn(a, b);
    second = (t ? sa : -sa) < 0;
    first = (t ? sb : -sb) > 0;
}

s_vector ktAngleQuadrant::LineDirection(const s_line& line)
{
    const double a = line.normal.x.value, b = line.normal.y.value;
    const double n = std::hypot(a, b);
    // The negated >= also sends a NaN length to the fallback.
    if (!(n >= 1e-12))
        return s_vector(SCReal(-1.0), SCReal(0.0));
    return s_vector(SCReal(b / n), SCReal(-a / n));
}

SCReal ktAngleQuadrant::GetOffsetAngle(const s_line& a, const s_line& b) const
{
    if (first && second)
        return SCReal(0.0);
    if (!first && !second)
        return SCReal(M_PI);
    const bool positive = IsPositiveTurn(a, b);
    const bool plus = first ? positive : !positive;
    return SCReal(plus ? M_PI / 2.0 : -M_PI / 2.0);
}

void ktAngleQuadrant::GetOrderedArms(const s_line& a, const s_line& b, s_vector& d1, s_vector& d2) const
{
    bool turn = IsPositiveTurn(a, b);
    s_vector u = LineDirection(a), v = LineDirection(b);
    // Reversing one arm turns it by pi and so swaps the sweep order; reversing both restores it.
    if (!first) {
        u = u.Negated();
        turn = !turn;
    }
    if (!second) {
        v = v.Negated();
        turn = !turn;
    }
    d1 = turn ? v : u;
    d2 = turn ? u : v;
}
