#pragma once
// The main planner's stuck hook: rewriting rules, each a small pattern of
// figure objects and constraints with one key edge it gives up and one
// derived constraint, an exact consequence of the pattern, that it adds
// between two other matched objects as a temporary edge.
#include <memory>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/EngineServices.h"
#include "engine/graph/gobject.h"

class SymScalar;

class edge_replacement_rule {
public:
    edge_replacement_rule();
    virtual ~edge_replacement_rule();
    edge_replacement_rule(const edge_replacement_rule&) = delete;
    edge_replacement_rule& operator=(const edge_replacement_rule&) = delete;

    virtual bool TryApply(constraint_engine& engine, gobject* candidate);
    virtual void ConsumeKeyEdge(constraint_engine& engine);
    virtual void UndoKeyEdge(constraint_engine& engine);
    virtual bool MakeDerivedEdge() = 0;
    virtual bool InsertDerivedEdge(constraint_engine& engine);
    virtual bool AfterConsume() { return true; }
    virtual bool CheckMatch();

    // The edge made by the last successful MakeDerivedEdge.
    const SCGObject& DerivedEdge() const { return derived_edge; }

protected:
    // A pattern object added to the pattern engine at the front; answered
    // for the rule's own handle list.
    template <class T>
    T* Pattern(T* obj)
    {
        pattern_engine.AddObject(obj, true);
        pattern_objects.push_back(SCGObject(obj));
        return obj;
    }
    void SetKey(gobject* e) { key_edge = SCGObject(e); }
    void SetPair(gobject* a, gobject* b)
    {
        pair1 = a;
        pair2 = b;
    }
    // The graph object matched to a pattern object.
    static gobject* Matched(const gobject* p) { return p ? p->partner : nullptr; }

    constraint_engine pattern_engine;
    SCGObject key_edge;
    SCGObject derived_edge;
    gobject* pair1 = nullptr;
    gobject* pair2 = nullptr;
    std::uint8_t released1 = 0, released2 = 0;
    std::vector<SCGObject> pattern_objects;

private:
    bool MatchWithEnds(constraint_engine& engine, gobject* candidate, gobject* r, gobject* s, gobject* x,
                       gobject* y);
    bool MatchRest(int depth);
    bool CanMatch(const gobject* g, const gobject* e) const;
    bool TryPair(gobject* e, gobject* g, std::vector<gobject*>& newly);
    static void Unpair(gobject* e, gobject* g, const std::vector<gobject*>& newly);
    bool ReleaseKeyEnds();
    void ClearPartners(constraint_engine& engine);
    gobject* matched_key_ = nullptr;
    constraint_engine* engine_ = nullptr;
};

class replace_dist_between_center_and_circumference_point : public edge_replacement_rule {
public:
    replace_dist_between_center_and_circumference_point();
    bool CheckMatch() override;
    bool MakeDerivedEdge() override;

protected:
    gobject *k_ = nullptr, *distance_ = nullptr;
};

class sym_replace_dist_between_center_and_circumference_point
    : public replace_dist_between_center_and_circumference_point {
public:
    bool MakeDerivedEdge() override;
};

class c_concentric_incidentl_rule : public edge_replacement_rule {
public:
    c_concentric_incidentl_rule();
    bool CheckMatch() override;
    bool MakeDerivedEdge() override;

private:
    gobject* k_ = nullptr;
};

class p_dp_dp_online_replacement_rule : public edge_replacement_rule {
public:
    p_dp_dp_online_replacement_rule();
    bool MakeDerivedEdge() override;

private:
    gobject *a_, *p_, *b_, *ap_, *pb_;
};

class line_angle_angle_replacement_rule : public edge_replacement_rule {
public:
    line_angle_angle_replacement_rule();
    bool CheckMatch() override;
    bool MakeDerivedEdge() override;

private:
    gobject *l0_, *l1_, *l2_, *a01_, *a02_;
};

class rectangle_side_length_replacement_rule : public edge_replacement_rule {
public:
    rectangle_side_length_replacement_rule();
    bool CheckMatch() override;
    bool MakeDerivedEdge() override;

private:
    gobject *p3_, *p4_, *l_[4], *d12_;
};

class l_through_two_ngon_points_rule : public edge_replacement_rule {
public:
    l_through_two_ngon_points_rule();
    bool CheckMatch() override;
    bool MakeDerivedEdge() override;

private:
    gobject *l_, *g_, *ca_, *cb_;
};

class angle_to_same_line_replacement_rule : public edge_replacement_rule {
public:
    angle_to_same_line_replacement_rule();
    bool MakeDerivedEdge() override;

private:
    gobject *l1_, *l2_, *m_, *angle_;
};

class SymbolicEdgeReplacer : public EdgeReplacer {
public:
    SymbolicEdgeReplacer();
    // Tries the rules on every active open edge in list order; the first
    // success ends the walk. A success always consumes the key edge, so
    // every stuck round that answers true has given up one edge.
    bool ApplyRules(constraint_engine& engine) override;
    int count = 7;
    std::unique_ptr<std::unique_ptr<edge_replacement_rule>[]> rules;
};

// Whether at least three of the consecutive pairs (l1, l2), (l2, l3),
// (l3, l4), (l4, l1) carry an exact right angle.
bool IsRectangle(const gobject* l1, const gobject* l2, const gobject* l3, const gobject* l4);
