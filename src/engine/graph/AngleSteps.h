#pragma once
// The construction steps of the angle engine: each assigns its target angle
// vertex an exact angle built from vertices assigned before it, or a fresh
// parameter when nothing determines it. None computes a numeric shape.
#include <cstdint>

#include "engine/graph/AngleEngine.h"
#include "engine/graph/Construction.h"
#include "engine/graph/EngineServices.h"

// The common part: symbolic failures leave the target's angle unknown (a
// fresh parameter) instead of leaving the planner's evaluation.
class AEStep : public construction, public SymConstruction {
public:
    AEStep(SymbolicVariableManager* m, AEVertex* t) : SymConstruction(m), target(t) {}
    void Compute() final;
    SCGObject GetTarget() const override { return target; }
    AEVertex* Target() const { return static_cast<AEVertex*>(target.Get()); }
    // A fresh parameter at the target's current direction, recorded as fresh.
    void AssignFreshParameter();
    SCGObject target;

protected:
    virtual void ComputeAngle() = 0;
};

// The vertex's value is t, turned by pi to the vertex's current orientation
// and brought into [0, 2pi].
void AssignLineAngle(AEVertex& vertex, const SymScalar& t);

class AENullConstruction : public AEStep {
public:
    using AEStep::AEStep;

protected:
    void ComputeAngle() override { AssignFreshParameter(); }
};

class AEConstructFromAngle : public AEStep {
public:
    AEConstructFromAngle(SymbolicVariableManager* m, AEVertex* t, gobject* angleEdge);
    void Prepare() override;
    std::int32_t sense = 1;
    SCGObject angle_edge, source;

protected:
    void ComputeAngle() override;
};

class AEConstructFromDirection : public AEStep {
public:
    AEConstructFromDirection(SymbolicVariableManager* m, AEVertex* t, gobject* directionEdge)
        : AEStep(m, t), direction_edge(directionEdge)
    {
    }
    void Prepare() override;
    std::int32_t sign = 1;
    SCGObject direction_edge;

protected:
    void ComputeAngle() override;
};

class AEConstructFromSameDirection : public AEStep {
public:
    AEConstructFromSameDirection(SymbolicVariableManager* m, AEVertex* t, gobject* sameDirection);
    void Prepare() override;
    std::uint8_t perpendicular = 0, opposite = 0;
    SCGObject source;

protected:
    void ComputeAngle() override;
};

class AEConstructBisectorMidline : public AEStep {
public:
    AEConstructBisectorMidline(SymbolicVariableManager* m, AEVertex* first, AEVertex* second, AEVertex* t, int firstFlip,
                               int secondFlip)
        : AEStep(m, t), first(first), second(second), first_flip(firstFlip), second_flip(secondFlip)
    {
    }
    bool HasPriority() const override { return true; }
    SCGObject first, second;
    std::int32_t first_flip, second_flip;

protected:
    void ComputeAngle() override;
};

class AEConstructBisectorEndline : public AEStep {
public:
    AEConstructBisectorEndline(SymbolicVariableManager* m, AEVertex* source, AEVertex* bisector, AEVertex* t,
                               int sourceFlip, int bisectorFlip)
        : AEStep(m, t), source(source), bisector(bisector), source_flip(sourceFlip), bisector_flip(bisectorFlip)
    {
    }
    bool HasPriority() const override { return true; }
    SCGObject source, bisector;
    std::int32_t source_flip, bisector_flip;

protected:
    void ComputeAngle() override;
};

class AEConstructIsoscelesBase : public AEStep {
public:
    AEConstructIsoscelesBase(SymbolicVariableManager* m, AESegment* leg1, AESegment* leg2, AESegment* t)
        : AEStep(m, t), leg1(leg1), leg2(leg2)
    {
    }
    bool HasPriority() const override { return true; }
    SCGObject leg1, leg2;

protected:
    void ComputeAngle() override;
};

class AEConstructIsoscelesSide : public AEStep {
public:
    AEConstructIsoscelesSide(SymbolicVariableManager* m, AESegment* otherLeg, AESegment* base, AESegment* t)
        : AEStep(m, t), other_leg(otherLeg), base(base)
    {
    }
    bool HasPriority() const override { return true; }
    SCGObject other_leg, base;

protected:
    void ComputeAngle() override;
};
