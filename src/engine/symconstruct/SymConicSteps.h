#pragma once
// The symbolic twins of the central conic steps. Each starts a new pass when
// prepared and places the conic as its numeric step does; it then builds
// the exact conic from the exact points on the curve and foci, with fresh
// parameters started at the placed conic for what the inputs leave open,
// and stores it. A conic the numeric step did not place, or one of a kind
// the exact forms do not cover, gets no exact value and stays unsolved.
#include <utility>
#include <vector>

#include "engine/graph/ConicConstructions.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symgeom/SymEllipse.h"

class FigureVariableManager;
class SymbolicContext;

// A step that derives the exact conic of its placed numeric conic.
class ConicComputingStep {
public:
    virtual ~ConicComputingStep() = default;
    // 0 on success, 1 when there is no exact conic.
    virtual int ComputeConic(SymEllipse& out) = 0;
};

// With the step's manager and context and its output placed, the exact
// conic is computed and stored; otherwise nothing is stored.
void StoreComputedConic(const SymConstruction& step, ConicComputingStep& computing, gobject* output);

// The frame shared by the conic twins.
template <class Twin>
class SymConicTwin : public ResettingTwin<Twin>, public ConicComputingStep {
public:
    using ResettingTwin<Twin>::ResettingTwin;
    // Places as the twin, then stores the exact conic.
    void Compute() override
    {
        Twin::Compute();
        StoreComputedConic(*this, *this, this->target.Get());
    }
};

#define PL_SYM_CONIC_STEP(NAME, TWIN)                                                                      \
    class NAME : public SymConicTwin<TWIN> {                                                               \
    public:                                                                                                \
        NAME(SolvingContext* context, gobject* conic, std::vector<gobject*> edges)                         \
            : SymConicTwin(context, conic, std::move(edges))                                               \
        {                                                                                                  \
        }                                                                                                  \
        int ComputeConic(SymEllipse& out) override;                                                        \
    };
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurveFocus, construct_central_conic_oncurve_focus)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve, construct_central_conic_oncurve)
PL_SYM_CONIC_STEP(SymConstructCentralConicFocus, construct_central_conic_focus)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve2, construct_central_conic_oncurve2)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve3, construct_central_conic_oncurve3)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve4, construct_central_conic_oncurve4)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve5, construct_central_conic_oncurve5)
#undef PL_SYM_CONIC_STEP

// The two-focus steps hold one more input object beyond their numeric
// step's: the image relation the conic may come from.
#define PL_SYM_CONIC_STEP_EXTRA(NAME, TWIN)                                                                \
    class NAME : public SymConicTwin<TWIN> {                                                               \
    public:                                                                                                \
        NAME(SolvingContext* context, gobject* conic, std::vector<gobject*> edges, gobject* extra)         \
            : SymConicTwin(context, conic, std::move(edges)), extra_object(extra)                          \
        {                                                                                                  \
        }                                                                                                  \
        int ComputeConic(SymEllipse& out) override;                                                        \
        SCGObject extra_object;                                                                            \
    };
PL_SYM_CONIC_STEP_EXTRA(SymConstructCentralConicOncurveFocusFocus, construct_central_conic_oncurve_focus_focus)
PL_SYM_CONIC_STEP_EXTRA(SymConstructCentralConicFocusFocus, construct_central_conic_focus_focus)
#undef PL_SYM_CONIC_STEP_EXTRA
