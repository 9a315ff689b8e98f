// Midpoints, proportional points and bisectors with a symbolic context.
#include "engine/symobjects/SymGRelationPoints.h"

#include <cmath>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/StepChoice.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/ConstructionChoice.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "numeric/LinePlacement.h"

namespace {

// A null dependency counts as not set aside. The planning methods below test index 2, then 1, and
// take index 0 as the remaining case without testing it.
bool SetAside(const SCGObject& dependency) { return dependency && dependency->Has(PlanFlag::planned); }

// A line object whose exact value holds the numeric line's coefficients
// as real numbers, added to the engine.
SCGObject AddProvisionalLine(SolvingContext* context, constraint_engine& engine, const s_line& l)
{
    const SymLine exact = SymLine::ConstructABC(SymScalar::ConstructReal(l.normal.x),
                                                SymScalar::ConstructReal(l.normal.y),
                                                SymScalar::ConstructReal(l.constant), false);
    SCGObject line(new SymGLine(context, exact));
    engine.AddObject(line.Get());
    return line;
}

}  // namespace

SymGMidpoint::SymGMidpoint(SolvingContext* context, gobject* first, gobject* second, gobject* midpoint)
    : gmidpoint(first, second, midpoint), context_(context)
{
}

bool SymGMidpoint::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // A step is offered only at exactly 4 open equations. Any other count returns false with out
    // untouched.
    if (open_equations != 4)
        return false;
    gobject *a = parts[0].Get(), *b = parts[1].Get(), *m = parts[2].Get();
    // The two known points come first and the point to compute third. The last argument is 1 when
    // that point is the midpoint and 0 when it is an end. This test comes first, so the midpoint
    // wins if several dependencies are set aside.
    if (SetAside(dependency[2]))
        return step_choice::Make<SymConstructMidpoint>(out, make, context_, a, b, m, 1);
    // The second end follows from the midpoint and the first end: A = (0, 0) and M = (2, 1) give B
    // = (4, 2).
    if (SetAside(dependency[1]))
        return step_choice::Make<SymConstructMidpoint>(out, make, context_, m, a, b, 0);
    return step_choice::Make<SymConstructMidpoint>(out, make, context_, m, b, a, 0);
}

SymGProportionalpoint::SymGProportionalpoint(SolvingContext* context, gobject* a, gobject* b, gobject* p,
                                             const SymScalar& proportion, SCReal numericProportion)
    : QuantitativeValueOf<gproportionalpoint>(a, b, p, numericProportion), context_(context)
{
    // The base constructor receives only the numeric proportion, so the exact one is stored
    // separately here. The two are not compared, and the caller must pass matching values.
    value_expression = proportion;
}

bool SymGProportionalpoint::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *a = parts[0].Get(), *b = parts[1].Get(), *p = parts[2].Get();
    // The step takes a non-const vertex pointer while this method is const, hence the cast.
    // Nothing is modified here.
    gobject* self = const_cast<SymGProportionalpoint*>(this);
    // The last argument is the index in parts of the point to compute: 2 for P, 1 for B, 0 for A.
    if (SetAside(dependency[2]))
        return step_choice::Make<SymConstructProportionalpoint>(out, make, context_, a, b, p, self, 2);
    if (SetAside(dependency[1]))
        return step_choice::Make<SymConstructProportionalpoint>(out, make, context_, p, a, b, self, 1);
    return step_choice::Make<SymConstructProportionalpoint>(out, make, context_, p, b, a, self, 0);
}

void SymGProportionalpoint::SetNumericValue(SCReal v)
{
    // The expression's cached value and the numeric ratio must change together, or exact and
    // numeric readers would see different proportions.
    value_expression.SetNumericValue(v);
    ratio = v;
}

SCReal SymGProportionalpoint::MeasureValue() const
{
    const s_vector a = parts[0]->as_point(), b = parts[1]->as_point(), p = parts[2]->as_point();
    const s_vector u = b - a, w = p - a, z = b - p;
    // Since w + z = u, d + e equals the squared length of AB, and d / (d + e) is the projection
    // parameter. A = (0, 0), B = (4, 0), P = (1, 3) give d = 4, e = 12 and 0.25. The result is not
    // clamped: P = (6, 0) gives 24 / 16 = 1.5.
    const double d = s_vector::Dot(u, w).value, e = s_vector::Dot(u, z).value;
    // The limit applies to a squared length, so ends closer than about 1e-4 count as coinciding.
    if (std::fabs(d + e) < 1e-8)
        return SCReal(0.0);
    return SCReal(d * (1.0 / (d + e)));
}

SymGPerpendicularBisector::SymGPerpendicularBisector(SolvingContext* context, gobject* first, gobject* second,
                                                     gobject* line)
    : gperpendicular_bisector(first, second, line), context_(context)
{
}

bool SymGPerpendicularBisector::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *a = parts[0].Get(), *b = parts[1].Get(), *l = parts[2].Get();
    if (SetAside(dependency[2]))
        return step_choice::Make<SymConstructPerpendicularBisector>(out, make, context_, a, b, l);
    // Each end is the mirror image of the other in the bisector, so a reflection step finds a
    // missing end from the known end and the line.
    if (SetAside(dependency[1]))
        return step_choice::Make<SymConstructReflection>(out, make, context_, a, l, b);
    return step_choice::Make<SymConstructReflection>(out, make, context_, b, l, a);
}

void SymGPerpendicularBisector::MakeMissingParts(constraint_engine& engine)
{
    // A line that was passed in, or made by an earlier call, is kept.
    if (parts[2])
        return;
    // Coinciding points give the fallback line x = 0.
    const s_line fallback(s_vector(1.0, 0.0), SCReal(0.0));
    // Both points must be present, as their current positions are read. A = (0, 0) and B = (4, 0)
    // give the line x = 2.
    parts[2] = AddProvisionalLine(context_, engine,
                                  PerpendicularBisector(parts[0]->as_point(), parts[1]->as_point(), fallback));
}

SymGAngleBisector::SymGAngleBisector(SolvingContext* context, gobject* first, gobject* second, gobject* line,
                                     int firstSide, int secondSide)
    : gangle_bisector(first, second, line, firstSide, secondSide), context_(context)
{
}

bool SymGAngleBisector::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *l1 = parts[0].Get(), *l2 = parts[1].Get(), *m = parts[2].Get();
    // Two crossing lines have two bisectors, and the sides pick one. Reversing just one side
    // switches to the other bisector.
    if (SetAside(dependency[2]))
        return step_choice::Make<SymConstructAngleBisectorMidLine>(out, make, context_, l1, l2, s1, s2, m);
    // Mirroring one line in either bisector gives the other line, so the sides are not needed
    // here.
    if (SetAside(dependency[1]))
        return step_choice::Make<SymConstructReflection>(out, make, context_, l1, m, l2);
    return step_choice::Make<SymConstructReflection>(out, make, context_, l2, m, l1);
}

void SymGAngleBisector::MakeMissingParts(constraint_engine& engine)
{
    if (parts[2])
        return;
    parts[2] = AddProvisionalLine(context_, engine,
                                  AngleBisectorLine(parts[0]->as_line(), s1, parts[1]->as_line(), s2));
}
