/*
 * Ties a point to a curve by a parameter and keeps a range for that parameter. The numeric class
 * finds the parameter by projecting the point onto the curve, and does so again when a new range
 * is accepted. The symbolic class adds expressions for the parameter and both range ends, writes a
 * new number to the expression's cache and the plain parameter together, and can measure the
 * parameter back from the point's position.
 */
#include "engine/graph/AnimationEdge.h"

#include <algorithm>
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/Vertices.h"
#include <cmath>

namespace {

constexpr double kRangeLimit = 1000000.0;
constexpr double kSamePoint = 1e-8;

std::u16string ConstantText(const SymScalar& e, int digits)
{
    if (e.IsNull() || !e->IsConstant())
        return std::u16string();
    return e.GetValue().Format(digits);
}

// Whether the text is one decimal number and nothing else (blanks around
// it allowed): the number parser reads any other text, "infinity" among
// them, as 0 or as the number before the first unit it cannot read.
bool IsWholeNumber(std::u16string_view t)
{
    auto blank = [](char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); };
    auto digit = [](char16_t ch) { return ch >= u'0' && ch <= u'9'; };
    std::size_t i = 0, n = t.size();
    while (n > 0 && blank(t[n - 1]))
        --n;
    while (i < n && blank(t[i]))
        ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    // One flag serves both sides of the decimal point, so "5." and ".5" pass while "." and "+" do
    // not.
    bool digits = false;
    for (; i < n && digit(t[i]); ++i)
        digits = true;
    if (i < n && t[i] == u'.')
        for (++i; i < n && digit(t[i]); ++i)
            digits = true;
    if (!digits)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (i == n || !digit(t[i]))
            return false;
        while (i < n && digit(t[i]))
            ++i;
    }
    return i == n;
}

}  // namespace

ganimation::ganimation(gobject* point, gobject* curve, SCReal t, SCReal lo, SCReal hi)
    : gon_curve(point, curve), parameter(t), projection(0.0), from(lo), to(hi)
{
    Reseat();
}

s_point ganimation::CurvePointAt(SCReal t) const
{
    s_point p;
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide. If it yields no point, the edge's own point stands in, or the origin when there is
    // none.
    if (::CurvePointAt(end2, t, &p))
        return p;
    return end1 ? end1->as_point() : s_point(0.0, 0.0);
}

s_point ganimation::ProjectOntoCurve(const s_vector& p, SCReal* t) const
{
    s_point q;
    if (CurveProjectPoint(end2, p, t, &q))
        return q;
    return s_point(p.x, p.y);
}

void ganimation::Reseat()
{
    // With an end missing the parameter keeps its earlier value; otherwise the projection replaces
    // it, even one just passed to the constructor.
    if (!end1 || !end2)
        return;
    const s_point p = end1->as_point();
    ProjectOntoCurve(s_vector(p.x, p.y), &projection);
    SetParameter(projection);
}

std::u16string ganimation::GetFromText(int digits) const { return from.Format(digits); }

std::u16string ganimation::GetToText(int digits) const { return to.Format(digits); }

bool ganimation::SetRange(std::u16string_view fromText, std::u16string_view toText)
{
    // Every test comes before the first assignment, so a refused range leaves the old one whole.
    // The limit itself is excluded: "1e5" passes, "1e6" does not.
    if (!IsWholeNumber(fromText) || !IsWholeNumber(toText))
        return false;
    const SCReal a = SCReal::ConstructFromString(fromText), b = SCReal::ConstructFromString(toText);
    if (!std::isfinite(a.value) || !std::isfinite(b.value))
        return false;
    if (std::fabs(a.value) >= kRangeLimit || std::fabs(b.value) >= kRangeLimit)
        return false;
    from = a;
    to = b;
    Reseat();
    return true;
}

SymAnimation::SymAnimation(gobject* point, gobject* curve, const SymScalar& parameterExpression)
    : QuantitativeEdgeOf<ganimation>(point, curve, SCReal(0.0), SCReal(0.0), SCReal(1.0)),
      symbolic_from(SymScalar::ConstructInt(0)), symbolic_to(SymScalar::ConstructInt(1))
{
    value_expression = parameterExpression;
}

void SymAnimation::SetNumericValue(SCReal x)
{
    value_expression.SetCachedValue(x);
    SetParameter(x);
}

SCReal SymAnimation::MeasureValue() const
{
    const SCReal t = value_expression.GetValue();
    const s_point p = CurvePointAt(t), q = end1->as_point();
    // A point still at its stored place returns the stored parameter, so projecting adds no
    // rounding to it.
    if (std::max(std::fabs((q.x - p.x).value), std::fabs((q.y - p.y).value)) < kSamePoint)
        return t;
    // Starting from t keeps r defined even if the projection writes nothing. On a line whose
    // symbolic normal is (3, 4), of length 5, a projected 10 is returned as 2.
    SCReal r = t;
    ProjectOntoCurve(s_vector(q.x, q.y), &r);
    // The parameter is read in the symbolic line's own parametrisation,
    // whose step is the length of its (unnormalised) normal.
    if (end2->GetTypeId() == GType::Line)
        if (const SymBasicGeomObj* line = end2->AsSymBasicGeomObj())
            r = SCRealDivide(r, line->GetSymLine().GetNormal().ToNumericVector().Length());
    return r;
}

std::u16string SymAnimation::GetFromText(int digits) const { return ConstantText(symbolic_from, digits); }

std::u16string SymAnimation::GetToText(int digits) const { return ConstantText(symbolic_to, digits); }
