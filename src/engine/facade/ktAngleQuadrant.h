#pragma once
// Which of the four angles two intersecting lines make: one orientation
// flag per line. Angle measurements and constraints keep one and hand the
// engine the direction signs of the two lines that it stands for.
#include "numeric/SCReal.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

class ktAngleQuadrant {
public:
    ktAngleQuadrant() = default;
    ktAngleQuadrant(bool firstFlag, bool secondFlag) : first(firstFlag), second(secondFlag) {}

    // Whether B's normal lies a turn of at most π counter-clockwise from A's
    // (equal normals count as positive, opposite ones as negative).
    static bool IsPositiveTurn(const s_line& a, const s_line& b);
    // s1 = +1 when first, else -1; s2 = +1 when second, else -1.
    void GetSigns(const s_line& a, const s_line& b, int& s1, int& s2) const;
    // r = -1 when second, else +1; s = +1 when first, else -1; both negated
    // when the turn from A to B is negative.
    void GetDirectionSigns(const s_line& a, const s_line& b, int& r, int& s) const;
    // The quadrant a figure file stores: bit 0 the first flag, bit 1 the
    // second; other bits are ignored.
    void SetIndex(int index);
    // The line sides the engine's angle operations take for this quadrant
    // (the same signs as GetDirectionSigns).
    void GetLineSides(const s_line& a, const s_line& b, int& side1, int& side2) const;
    // The flags that stand for the direction signs sa, sb.
    void Set(const s_line& a, const s_line& b, int sa, int sb);
    // The unit direction (b, -a) / |(a, b)| of the line; (-1, 0) for a
    // normal shorter than 1e-12.
    static s_vector LineDirection(const s_line& line);
    // The direction of the chosen angle's start relative to the angle with
    // both flags set: 0, pi, or +-pi/2 by the first flag and the turn.
    SCReal GetOffsetAngle(const s_line& a, const s_line& b) const;
    // The two unit arms of the chosen angle (each line's direction, reversed
    // where its flag is clear) in the order that sweeps the angle
    // counterclockwise from d1 to d2.
    void GetOrderedArms(const s_line& a, const s_line& b, s_vector& d1, s_vector& d2) const;
    bool operator==(const ktAngleQuadrant& other) const { return first == other.first && second == other.second; }
    bool operator!=(const ktAngleQuadrant& other) const { return !(*this == other); }

    bool first = false;
    bool second = false;
};
