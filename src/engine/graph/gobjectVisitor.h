#pragma once
// Visitor over the objects of a constraint graph. Accept calls the
// generic operation for most objects and a per-kind operation for the
// symbolic edges that their visitors tell apart.
//
// Contract: each per-kind operation forwards to the generic one by default,
// so a visitor that overrides only Visit sees every object exactly once. A
// visitor that overrides a per-kind operation decides itself whether the
// generic one is still called for that kind.
class gobject;
class SymIncidence;
class SymTangency;
class SymDistance;
class SymAngle;
class SymDirectionBetweenPoints;
class SymDirection;
class SymVectorDifference;
class SymAnimation;

class gobjectVisitor {
public:
    virtual ~gobjectVisitor() = default;
    virtual void Visit(gobject& object) = 0;
    virtual void VisitIncidence(SymIncidence& e);
    virtual void VisitTangency(SymTangency& e);
    virtual void VisitDistance(SymDistance& e);
    virtual void VisitAngle(SymAngle& e);
    virtual void VisitDirectionBetweenPoints(SymDirectionBetweenPoints& e);
    virtual void VisitDirection(SymDirection& e);
    virtual void VisitVectorDifference(SymVectorDifference& e);
    virtual void VisitAnimation(SymAnimation& e);
};
