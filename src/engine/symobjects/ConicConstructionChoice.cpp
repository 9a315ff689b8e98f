// Which step places a symbolic central conic.
#include <vector>

#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/symconstruct/FreeObjectSteps.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymGCentralConic.h"

namespace {

using step_choice::G;
using step_choice::Make;
using step_choice::OtherEnd;

// More open edges than any case reads.
constexpr int kMaxConicEdges = 6;

// The open edges of the conic with a first image edge passed over (the
// image edges of a central conic fix nothing).
struct ConicEdges {
    explicit ConicEdges(const gobject& v)
    {
        const gobject* all[kMaxConicEdges] = {};
        const int n = v.OpenEdges(all, kMaxConicEdges);
        int first = 0;
        if (n > 0 && all[0]->GetConstructionKindCode() == GKind::Image) {
            skipped = G(all[0]);
            first = 1;
        }
        for (int i = first; i < n && i < kMaxConicEdges; ++i)
            e.push_back(G(all[i]));
    }
    int Count() const { return static_cast<int>(e.size()); }
    int Code(int i) const { return i < Count() ? e[i]->GetConstructionKindCode() : -1; }
    // The first k edges are all of that kind.
    bool FirstAre(int k, int kind) const
    {
        for (int i = 0; i < k; ++i)
            if (Code(i) != kind)
                return false;
        return true;
    }
    std::vector<gobject*> First(int k) const { return std::vector<gobject*>(e.begin(), e.begin() + k); }

    std::vector<gobject*> e;
    gobject* skipped = nullptr;
};

using Out = std::unique_ptr<construction>*;

// Two, three or four points alone place a central conic about a free centre
// or in a pencil through them, never a parabola: its four degrees of freedom
// are its vertex and focus. Those rows give a parabola object no step, so
// that the planner places it from its special points and puts the points on
// it afterwards; with them, a parabola through two meeting points with lines
// came out an ellipse, and the figure's vertex and focus were read off it.

bool ChooseTwo(const SymGCentralConic& v, const ConicEdges& c, SolvingContext* k, Out out, bool make)
{
    gobject* self = G(&v);
    if (c.Count() == 1 && c.Code(0) == GKind::Dependency)
        return static_cast<const edge*>(c.e[0])->end2 == self && Make<null_construction>(out, make, self);
    if (c.Count() == 1 && c.Code(0) == GKind::Image) {
        ImageStepInputs in;
        return ReadImageRule(c.e[0], 1, in) &&
               Make<SymConstructTransformationImage>(out, make, k, in.transformation, in.other, self, in.inverse);
    }
    if (c.Code(0) == GKind::ConicFocus)
        return Make<SymConstructCentralConicFocus>(out, make, k, self, c.First(1));
    return !v.IsParabola() && c.FirstAre(2, GKind::OnCurve) &&
           Make<SymConstructCentralConicOncurve2>(out, make, k, self, c.First(2));
}

bool ChooseThree(const SymGCentralConic& v, const ConicEdges& c, SolvingContext* k, Out out, bool make)
{
    gobject* self = G(&v);
    if (!v.IsParabola() && c.FirstAre(3, GKind::OnCurve))
        return Make<SymConstructCentralConicOncurve3>(out, make, k, self, c.First(3));
    return c.Count() == 2 && c.Code(0) == GKind::OnCurve && c.Code(1) == GKind::ConicFocus &&
           OtherEnd(c.e[0], self) != OtherEnd(c.e[1], self) &&
           Make<SymConstructCentralConicOncurveFocus>(out, make, k, self, c.First(2));
}

bool ChooseFour(const SymGCentralConic& v, const ConicEdges& c, SolvingContext* k, Out out, bool make)
{
    gobject* self = G(&v);
    if (!v.IsParabola() && c.FirstAre(4, GKind::OnCurve))
        return Make<SymConstructCentralConicOncurve4>(out, make, k, self, c.First(4));
    gobject* image = v.IsParabola() ? c.skipped : nullptr;
    return c.Count() == 2 && c.FirstAre(2, GKind::ConicFocus) &&
           Make<SymConstructCentralConicFocusFocus>(out, make, k, self, c.First(2), image);
}

bool ChooseFive(const SymGCentralConic& v, const ConicEdges& c, SolvingContext* k, Out out, bool make)
{
    gobject* self = G(&v);
    if (c.Code(0) == GKind::OnCurve && c.Code(1) == GKind::ConicFocus && c.Code(2) == GKind::ConicFocus) {
        const gobject* point = OtherEnd(c.e[0], self);
        // The vertex's own kind: the held exact conic is the default one
        // until the first pass has solved it.
        return !v.IsParabola() && OtherEnd(c.e[1], self) != point &&
               OtherEnd(c.e[2], self) != point &&
               Make<SymConstructCentralConicOncurveFocusFocus>(out, make, k, self, c.First(3), c.skipped);
    }
    if (c.FirstAre(5, GKind::OnCurve))
        return Make<SymConstructCentralConicOncurve5>(out, make, k, self, c.First(5));
    if (c.Count() != 1 || c.Code(0) != GKind::Equation)
        return false;
    auto* conic = AsEllipse(self);
    auto* equation = dynamic_cast<gellipse_equation*>(c.e[0]);
    return conic != nullptr && equation != nullptr && Make<SymConstructConicEquation>(out, make, k, conic, equation);
}

}  // namespace

bool ChooseConicStep(const SymGCentralConic& conic, std::unique_ptr<construction>* out, bool make)
{
    SolvingContext* k = conic.CurveContext();
    gobject* self = G(&conic);
    const int count = conic.open_equations;
    // A free conic takes fresh coefficients, as a free point takes fresh
    // coordinates; one only fixed keeps its stored value.
    if (count == 0 || (count == 2 && conic.IsHeld()))
        return Make<SymNullConicConstruction>(out, make, k, self);
    if (count == 2 && conic.IsFixedObject())
        return Make<null_construction>(out, make, self);
    if (conic.IsHeldOrFixed())
        return false;
    const ConicEdges c(conic);
    switch (count) {
    case 1:
        return c.Code(0) == GKind::OnCurve && Make<SymConstructCentralConicOncurve>(out, make, k, self, c.First(1));
    case 2:
        return ChooseTwo(conic, c, k, out, make);
    case 3:
        return ChooseThree(conic, c, k, out, make);
    case 4:
        return ChooseFour(conic, c, k, out, make);
    case 5:
        return ChooseFive(conic, c, k, out, make);
    default:
        return false;
    }
}
