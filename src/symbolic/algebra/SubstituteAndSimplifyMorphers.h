// The staged simplification of results: the background evaluation runs
// levels 0 to 4 in turn, each on the previous result, and shows the result
// after each, so cheap passes come first (intermediate variables, quick
// trigonometric removal) and the expanding, factoring, evaluating and
// assumption passes last. Two families: the full one substitutes every
// intermediate variable; the partial one inlines only the cheap ones.
//
// Every level works on copies: its input is never changed, except inside
// shared intermediate variables (definitions simplified once stay so).
// AlgebraException is caught only inside Improve; elsewhere it ends the
// level and reaches the caller. AlgebraCancel::Exception ends the level at
// once; every pass polls it. One thread at a time; the morphers hold only
// their limits.
#pragma once

#include "symbolic/algebra/ExpressionMorpher.h"
#include "symbolic/nodes/MorpherHook.h"

// Expressions of this many nodes or more skip the standard pass at level 4.
inline constexpr int kStandardPassNodeLimit = 150;
// Expressions of this many nodes or more leave the full family's level 1
// (every intermediate substituted, trigonometric removal) and level 3 (the
// standard pass: common denominators, expansion, implicitisation) as they
// came: the work there grows far faster than the expression, and the exact
// equation of a conic on free points ran for minutes. The value stays the
// same; it is only shown less simplified.
inline constexpr int kLevelOneNodeLimit = 2000;
inline constexpr int kLevelThreeNodeLimit = 1000;
// Rounds of level 4's resolution loop at most; each round that changes
// nothing ends the loop anyway.
inline constexpr int kMaxResolutionRounds = 16;

class FullSubstituteAndSimplifyMorpher : public ExpressionMorpher {
public:
    // Levels 1 to 4 in turn, flags 0.
    SymScalar Morph(const SymScalar& x) const override;

    // Level 0 to 4 runs that level; -1 runs levels 1 to 4 in turn (never 0);
    // any other level gives a copy of x. The low byte of flags asks for the
    // resolution under assumptions (and the implicitisation).
    SymScalar SimplifyAtLevel(const SymScalar& x, unsigned flags, int level) const;

    // The cheap trigonometric pass: DoSimplify everywhere, squared sines and
    // hyperbolic cosines removed everywhere, trigonometric simplification.
    static SymScalar QuickTrigPass(const SymScalar& x);
    // Absolute values and roots combined, rational simplification, light
    // factoring, either-or and zero tests removed, the bivariate form in X
    // and Y, integrals, derivatives and evaluations carried out.
    static SymScalar StandardPass(const SymScalar& x);

    SymScalar Level0(const SymScalar& x) const;
    SymScalar Level1(const SymScalar& x) const;
    SymScalar Level3(const SymScalar& x, unsigned flags) const;
    SymScalar Level4(const SymScalar& x, unsigned flags) const;
};

class PartialSubstituteAndSimplifyMorpher : public ExpressionMorpher {
public:
    // The limits are taken by name from the request.
    explicit PartialSubstituteAndSimplifyMorpher(const SimplificationRequest& request)
        : weightedLimit_(request.weightedLimit), sizeLimit_(request.sizeLimit),
          resolve_(static_cast<unsigned char>(request.flags & 0xffu))
    {
    }

    // Levels 1 to 3 in turn.
    SymScalar Morph(const SymScalar& x) const override;
    // Level 1, 2 or 3 runs that level; -1 runs levels 1 to 3 in turn; any
    // other level (0 and 4 included) gives a copy of x.
    SymScalar SimplifyAtLevel(const SymScalar& x, int level) const;

    SymScalar Level1(const SymScalar& x) const;
    SymScalar Level3(const SymScalar& x) const;

    int GetWeightedLimit() const noexcept { return weightedLimit_; }
    int GetSizeLimit() const noexcept { return sizeLimit_; }

private:
    int weightedLimit_;
    int sizeLimit_;
    unsigned char resolve_;
};

// A copy of x simplified at the request's level: by the full family when
// any bit of 0xff00 is set in the flags, else by the partial family built
// from the request's limits.
SymScalar MorphSimplified(const SymScalar& x, const SimplificationRequest& request);
