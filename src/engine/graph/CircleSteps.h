#pragma once
// Circle (and point) steps: one condition, two conditions, three
// conditions. A point is a circle of radius 0; where the edges leave a
// number free, the step keeps the target's current value.
#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"

// What every circle step shares: the ways a successful step places the
// target, and the radius a radius edge gives it.
class circle_step : public target_step {
public:
    using target_step::target_step;

protected:
    // A success: the target's centre (its radius stays), or its whole circle.
    void PlaceCentre(const s_point& centre);
    void PlaceCircle(const s_circle& circle);
    // The target's radius := the edge's value; false, the target unmarked,
    // when the value is not finite.
    bool TakeRadius(const SCGObject& radius_edge);
};

class construct_c_d : public circle_step {
public:
    construct_c_d(gobject* target, gobject* edge);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(1); }
    int FreeChoiceCount() const override { return 1; }
    void Prepare() override;
    int side = -1;
    SCGObject edge_, neighbour;

protected:
    void SetUp();
};

class construct_c_d_radius : public construct_c_d {
public:
    construct_c_d_radius(gobject* target, gobject* edge, gobject* radius);
    bool InputsKnown() const override;
    void Compute() override;
    SCGObject radius_edge;
};

class construct_c_concentric : public circle_step {
public:
    construct_c_concentric(gobject* target, gobject* edge);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    SCGObject edge_, partner;
};

class construct_c_concentric_radius : public construct_c_concentric {
public:
    construct_c_concentric_radius(gobject* target, gobject* edge, gobject* radius);
    bool InputsKnown() const override;
    void Compute() override;
    SCGObject radius_edge;
};

class construct_c_concentric_d : public circle_step {
public:
    construct_c_concentric_d(gobject* target, gobject* concentric, gobject* second);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    int side = -1;
    SCGObject concentric_edge, second_edge, partner, second_neighbour;
};

class construct_c_radius : public circle_step {
public:
    construct_c_radius(gobject* target, gobject* radius) : circle_step(target), radius_edge(radius) {}
    bool InputsKnown() const override { return AllKnown({radius_edge.Get()}); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(2); }
    int FreeChoiceCount() const override { return 2; }
    SCGObject radius_edge;
};

class construct_c_d_d : public circle_step {
public:
    construct_c_d_d(gobject* target, gobject* e1, gobject* e2, gobject* e3);
    bool InputsKnown() const override;
    void Compute() override;
    bool HasSolution() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    // Without a third edge SetUp reads every code afresh from the figure (a
    // branch it cannot read stays as it was), so a second run at once finds
    // nothing changed; with one, an unreadable branch is turned on each run.
    // A subclass whose Prepare does more answers false.
    bool PreparedWhenBuilt() const override { return !edge3; }
    virtual void UpdateBranchCode();
    // The centre solve into out; 0 on success.
    int SolveCentre(s_point* out, SCReal d1, SCReal d2) const;
    int SolveCentre(s_point* out) const;
    // The two conditions cross at the centre x at a usable angle.
    bool IsWellConditioned(const s_point& x) const;
    // An end of a segment of stated direction, on that segment's line and
    // at a distance from its other end, takes the root on the stated side,
    // whichever its last place was nearer.
    void TakeStatedSide();

    int branch = 1;
    int side1 = -1, side2 = -1;
    SCGObject edge1, edge2, edge3, neighbour1, neighbour2;

protected:
    void SetUp();
    void SaveCodes();
    void SetChangedFromCodes();
    s_vector ConditionGradient(const SCGObject& neighbour, const s_point& x) const;
    int saved_branch_ = 1, saved_side1_ = -1, saved_side2_ = -1;
};

class construct_c_d_d_radius : public construct_c_d_d {
public:
    construct_c_d_d_radius(gobject* target, gobject* e1, gobject* e2, gobject* radius);
    bool InputsKnown() const override;
    void Compute() override;
    bool HasSolution() override;
    SCGObject radius_edge;
};

class construct_c_d_d_free_radius : public construct_c_d_d {
public:
    construct_c_d_d_free_radius(gobject* target, gobject* e1, gobject* e2);
    void Compute() override;
    bool HasSolution() override;
    void ResetTargetState() override { target->SetEquations(1); }
    int FreeChoiceCount() const override { return 1; }
    void Prepare() override;
    // Prepare also captures the radius.
    bool PreparedWhenBuilt() const override { return false; }
    // The centre and the radius adjusted just enough for the two loci to
    // meet; 0 on success.
    int SolveFreeRadius(s_point* centre, SCReal* radius) const;
    SCReal captured_radius;
};

class construct_c_d_d_d : public circle_step {
public:
    construct_c_d_d_d(gobject* target, gobject* e1, gobject* e2, gobject* e3);
    bool InputsKnown() const override;
    void Compute() override;
    bool HasSolution() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    void UpdateBranchCode();
    // The branch code a circle at T has: the side test the solvers tell
    // their two roots apart by.
    int BranchOf(const s_circle& T) const;
    // 0 on success, non-zero when there is no real solution.
    int Solve(s_circle* out) const;
    // The root the solvers prefer for the branch code.
    int SolveBranch(int code, s_circle* out) const;
    int branch = 1;
    int side[3] = {-1, -1, -1};
    int circle_mode = 0;
    SCGObject edges[3], neighbours[3];

private:
    void SetUp();
};
