// The numeric side tests of the conic steps, and where they read and store
// exact conics.
#include "engine/symconstruct/ConicStepSupport.h"

#include "engine/graph/ConicVertices.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "numeric/LinePlacement.h"

// Reversing the line negates both products, so a caller can turn a line round to match a
// remembered s2; a product of exactly 0 counts as -1.
void TangentSideSigns(const s_ellipse& conic, const s_point& p, const s_line& line, int& s1, int& s2)
{
    const s_vector nd = conic.DiameterThroughPoint(p).normal;
    const s_vector nl = line.normal;
    s1 = SCRealGreater(s_vector::Cross(nd, nl), SCReal(0.0)) ? 1 : -1;
    s2 = SCRealGreater(s_vector::Dot(nd, nl), SCReal(0.0)) ? 1 : -1;
}

int TouchingSide(const s_ellipse& conic, const s_point& p, const s_vector& t)
{
    return SCRealGreater(LineEquationValue(t, conic.DiameterThroughPoint(p)), SCReal(0.0)) ? 1 : -1;
}

s_point DrawnTouchingPoint(const s_ellipse& conic, const s_point& p, const s_line& tangent)
{
    SCReal a, b, h, g, f, c;
    conic.GetCoefficients(a, b, h, g, f, c);
    // The conic's symmetric matrix times (p.x, p.y, 1): for x^2 + y^2 - 1 = 0 and p = (2, 0) it
    // gives 2x - 1 = 0, the chord x = 1/2 joining both touching points.
    const s_line polar(s_vector(a * p.x + h * p.y + g, h * p.x + b * p.y + f), g * p.x + f * p.y + c);
    return IntersectLines(tangent, polar, nullptr, p);
}

int ConicGradientSide(const s_vector& x, const s_line& line, const s_ellipse& conic)
{
    SCReal a, b, h, g, f, c;
    // An equation and its negative describe one conic but have opposite gradients, so the sign is
    // fixed first.
    conic.GetCoefficientsLeadingPositive(a, b, h, g, f, c);
    // Half the gradient; the factor 2 cannot change the sign. On the unit circle with line normal
    // (0, 1), (1, 0) gives +1 and (-1, 0) gives -1.
    const SCReal g1 = a * x.x + h * x.y + g;
    const SCReal g2 = h * x.x + b * x.y + f;
    return SCRealGreater(g1 * line.normal.y - g2 * line.normal.x, SCReal(0.0)) ? 1 : -1;
}

std::optional<SymEllipse> SolvedSymConicOf(const gobject* conic)
{
    const SymGBasicEllipse* part = AsSymGBasicEllipse(conic);
    // ConicInputOf falls back to the drawn equation on this empty result.
    if (part == nullptr || !conic->Has(PlanFlag::symbolic_done))
        return std::nullopt;
    return part->GetSymEllipse();
}

bool StoreSolvedConic(gobject* conic, const SymEllipse& value)
{
    SymGBasicEllipse* part = AsSymGBasicEllipse(conic);
    if (part == nullptr)
        return false;
    part->SetSymEllipse(value);
    conic->SetFlag(PlanFlag::symbolic_done, true);
    return true;
}
