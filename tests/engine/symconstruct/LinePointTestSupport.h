/*
 * Compares the value held by an object's symbolic part with the numbers its drawing uses and
 * returns a gtest result, with both sides in the message when they differ. Whatever is not a point
 * goes down the line path, so callers must pass only points and lines.
 */
#pragma once
// Whether a placed point or line carries its exact value, solved, equal to
// its drawing with the drawing's orientation.
#include <gtest/gtest.h>

#include "SymbolicTestSupport.h"
#include "engine/symconstruct/SymPartCasts.h"

inline ::testing::AssertionResult MatchesDrawing(const gobject* object)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    if (part == nullptr)
        return ::testing::AssertionFailure() << "no symbolic part";
    if (!object->Has(PlanFlag::symbolic_done) || !object->Has(PlanFlag::known))
        return ::testing::AssertionFailure() << "not solved, type " << object->GetTypeId() << " known "
                                             << object->Has(PlanFlag::known) << " defined " << object->IsDefined();
    if (object->GetTypeId() == GType::Point) {
        const SymPoint p = part->GetSymPoint();
        const s_point d = object->as_point();
        if (Near(p.GetX().GetValue().value, d.x.value) && Near(p.GetY().GetValue().value, d.y.value))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "point (" << p.GetX().GetValue().value << ", "
                                             << p.GetY().GetValue().value << ") drawn (" << d.x.value << ", "
                                             << d.y.value << ")";
    }
    const s_line e = part->GetSymLine().ToNumericLine();
    s_line d = object->as_line();
    // Only the drawn line is scaled, to a unit normal, and no sign is flipped: a drawn (0, 2; 6)
    // gives k = 0.5 and is compared as (0, 1; 3). An exact (0, -1; -3) therefore fails, although
    // it holds the same points.
    const double k = 1.0 / d.normal.Length().value;
    if (Near(e.normal.x.value, d.normal.x.value * k) && Near(e.normal.y.value, d.normal.y.value * k) &&
        Near(e.constant.value, d.constant.value * k))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line (" << e.normal.x.value << ", " << e.normal.y.value << "; "
                                         << e.constant.value << ") drawn (" << d.normal.x.value * k << ", "
                                         << d.normal.y.value * k << "; " << d.constant.value * k << ")";
}

