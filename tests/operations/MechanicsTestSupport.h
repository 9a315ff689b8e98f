// Figures of the mechanics tests, built through the document's own
// operations on its real facade and mechanics model: points, segments,
// fixing coordinates, distances and directions, and a wait for a
// measurement's complete result (the document's queue pumped, bounded).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include <wx/app.h>

#include "document/vxDocXmlCommand.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/symgeom/SymVector.h"
#include "DocOpsTestSupport.h"
#include "items/vxAngle.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxSpringDamperActuator.h"

namespace mech {

// The gravity of the mechanics settings' default.
constexpr double kG = 9.81;

inline vxValue Scalar(double x) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0); }

inline vxValue Pair(double x, double y)
{
    return vxValue::ConstructExpression(
        SymExpression(SymPoint(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)))), 0);
}

inline double Number(SymScalar s)
{
    if (s.IsNull())
        return std::nan("");
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// The numbers of a value's form 0: one for a scalar, two for a vector.
inline std::vector<double> Numbers(const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    SymScalar x, y;
    if (SplitMechanicsVector(e, x, y))
        return {Number(x), Number(y)};
    if (e.GetKind() == SymExpressionKind::Scalar)
        return {Number(e.AsSymScalar())};
    return {};
}

inline bool Near(double a, double b, double rel)
{
    return std::isfinite(a) && std::fabs(a - b) <= rel * std::fmax(1.0, std::fabs(b));
}

inline int StepCount(vxDoc& doc) { return static_cast<int>(ops::History(doc).GetCommands().GetCount()); }

// The item's result at index once complete: the symbolic update is run and
// the worker's outcomes are taken from the queue, for at most a minute.
inline vxResult WaitForResult(vxDoc& doc, const vxItemShared& item, int index = 0)
{
    doc.UpdateSymbolicResults(false);
    vxResult r;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        item->GetResultAt(r, index);
        if (r.status == vxResultComplete)
            return r;
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    item->GetResultAt(r, index);
    return r;
}

// A document with a point fixed at the origin; helpers add the rest.
struct Figure {
    Figure() { origin = Fixed(0.0, 0.0); }

    vxItemShared Point(double x, double y) { return ops::AddPoint(doc, x, y); }
    // A point held at its place by its coordinates.
    vxItemShared Fixed(double x, double y)
    {
        const vxItemShared p = Point(x, y);
        doc.AddCoordinateConstraint(p, Pair(x, y));
        return p;
    }
    vxItemShared Segment(const vxItemShared& a, const vxItemShared& b) { return ops::AddSegment(doc, a, b); }
    vxItemShared Distance(const vxItemShared& a, const vxItemShared& b, double d)
    {
        return doc.AddDistanceConstraint(a, b, Scalar(d)).lock();
    }
    vxItemShared Direction(const vxItemShared& line, double angle)
    {
        return doc.AddDirectionConstraint(line, vxDirection::kDirection, Scalar(angle)).lock();
    }
    // A bar of length l from a at direction angle: its far end, the bar,
    // its distance and its direction constraints.
    struct Bar {
        vxItemShared end, bar, distance, direction;
    };
    Bar AddBar(const vxItemShared& from, double l, double angle)
    {
        s_point p;
        from->GetPosition(p);
        Bar b;
        b.end = Point(p.x.value + l * std::cos(angle) * 1.02, p.y.value + l * std::sin(angle) * 0.98);
        b.bar = Segment(from, b.end);
        b.distance = Distance(from, b.end, l);
        b.direction = Direction(b.bar, angle);
        return b;
    }
    s_point Position(const vxItemShared& point) const
    {
        s_point p;
        point->GetPosition(p);
        return p;
    }
    MechanicsSystem& Model() { return *doc.GetMechanicsSystem(); }

    vxDoc doc;
    vxItemShared origin;
};

} // namespace mech
