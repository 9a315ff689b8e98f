#pragma once
// The symbolic twins of the central conic steps: each starts a new pass when
// prepared and places the conic as its numeric step does. The exact conic
// comes with the conic solving code; until then the step stores nothing.
#include <utility>
#include <vector>

#include "engine/graph/ConicConstructions.h"
#include "engine/symconstruct/SymConstructionClasses.h"

#define PL_SYM_CONIC_STEP(NAME, TWIN)                                                                      \
    class NAME : public ResettingTwin<TWIN> {                                                              \
    public:                                                                                                \
        NAME(SolvingContext* context, gobject* conic, std::vector<gobject*> edges)                         \
            : ResettingTwin(context, conic, std::move(edges))                                              \
        {                                                                                                  \
        }                                                                                                  \
    };
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurveFocus, construct_central_conic_oncurve_focus)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve, construct_central_conic_oncurve)
PL_SYM_CONIC_STEP(SymConstructCentralConicFocus, construct_central_conic_focus)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve2, construct_central_conic_oncurve2)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve3, construct_central_conic_oncurve3)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve4, construct_central_conic_oncurve4)
PL_SYM_CONIC_STEP(SymConstructCentralConicOncurve5, construct_central_conic_oncurve5)
#undef PL_SYM_CONIC_STEP

// The two-focus steps hold one more input object beyond their numeric step's.
#define PL_SYM_CONIC_STEP_EXTRA(NAME, TWIN)                                                                \
    class NAME : public ResettingTwin<TWIN> {                                                              \
    public:                                                                                                \
        NAME(SolvingContext* context, gobject* conic, std::vector<gobject*> edges, gobject* extra)         \
            : ResettingTwin(context, conic, std::move(edges)), extra_object(extra)                         \
        {                                                                                                  \
        }                                                                                                  \
        SCGObject extra_object;                                                                            \
    };
PL_SYM_CONIC_STEP_EXTRA(SymConstructCentralConicOncurveFocusFocus, construct_central_conic_oncurve_focus_focus)
PL_SYM_CONIC_STEP_EXTRA(SymConstructCentralConicFocusFocus, construct_central_conic_focus_focus)
#undef PL_SYM_CONIC_STEP_EXTRA
