#pragma once
// Line steps: a line from distances to two circles or points, at an angle,
// with a direction, at a distance, parallel at a distance. What the edges
// leave free comes from the line's current shape.
#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"

class line_step : public target_step {
public:
    using target_step::target_step;

protected:
    void Place(const s_line& l);
};

class construct_l_d_d : public line_step {
public:
    construct_l_d_d(gobject* target, gobject* e1, gobject* e2);
    bool InputsKnown() const override;
    void Compute() override;
    bool HasSolution() override;
    void ResetTargetState() override { target->SetEquations(0); }
    // Final: PreparedWhenBuilt holds only while Prepare is SetUp alone.
    void Prepare() final;
    // The constructor runs SetUp, which reads every code afresh from the
    // figure: a second run at once finds nothing changed.
    bool PreparedWhenBuilt() const final { return true; }
    // A segment's or vector's line through its own ends takes its sense
    // from them and reads no side: nothing but the edges.
    bool SameWhileEdgesOpen() const final { return throughOwnEnds_; }
    int Solve(s_line* out) const;
    int branch = 1, side1 = -1, side2 = -1;
    SCGObject edge1, edge2, neighbour1, neighbour2;

private:
    void SetUp();
    bool throughOwnEnds_ = false;
};

class construct_l_a_d : public line_step {
public:
    construct_l_a_d(gobject* target, gobject* angle, gobject* distance);
    bool HasPriority() const override { return true; }
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    int side = -1, flip = 0;
    SCGObject angle_edge, distance_edge, reference, neighbour;

private:
    void SetUp();
};

class construct_l_a : public line_step {
public:
    construct_l_a(gobject* target, gobject* angle);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(1); }
    int FreeChoiceCount() const override { return 1; }
    void Prepare() override;
    int flip = 0;
    SCGObject angle_edge, reference;

private:
    void SetUp();
};

class construct_l_dir_d : public line_step {
public:
    construct_l_dir_d(gobject* target, gobject* direction, gobject* distance);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    int side = -1, orientation = 1;
    SCGObject direction_edge, distance_edge, neighbour;

private:
    void SetUp();
};

class construct_l_dir : public line_step {
public:
    construct_l_dir(gobject* target, gobject* direction);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(1); }
    int FreeChoiceCount() const override { return 1; }
    void Prepare() override;
    int orientation = 1;
    SCGObject direction_edge;
};

class construct_l_d : public line_step {
public:
    construct_l_d(gobject* target, gobject* e);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(1); }
    int FreeChoiceCount() const override { return 1; }
    void Prepare() override;
    int side = -1;
    SCGObject edge_, neighbour;

private:
    void SetUp();
};

class construct_l_parallel_d : public line_step {
public:
    construct_l_parallel_d(gobject* target, gobject* e);
    bool InputsKnown() const override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    int side = 1;
    bool orientation = true;
    SCGObject edge_, reference;

private:
    void SetUp();
};
