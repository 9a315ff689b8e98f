#pragma once
// The planner: holds the graph objects of one figure and orders one
// construction step per vertex by elimination from the end, evaluates the
// plan, keeps the placement transform, runs trials while the user drags and
// removes objects with everything that depends on them.
#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/graph/Construction.h"
#include "engine/graph/EngineServices.h"
#include "engine/graph/gobject.h"

class constraint_engine {
public:
    constraint_engine();
    virtual ~constraint_engine();
    constraint_engine(const constraint_engine&) = delete;
    constraint_engine& operator=(const constraint_engine&) = delete;

    // ---- building the graph ----
    // Refuses null, a duplicate edge, or an object that refuses MayBeAdded.
    bool AddObject(gobject* obj, bool to_front = false);
    void InsertObject(gobject* obj, bool to_front = false);
    gobject* FindEdgeOfKind(const gobject* a, const gobject* b, int kind) const;
    gobject* FindDuplicate(const edge& e) const { return FindEdgeOfKind(e.end1, e.end2, e.GetKindCode()); }
    bool HasDuplicateEdge(const gobject& obj) const;
    bool CanAdd(const gobject* e) const;
    // In the incident-edge lists of old's ends and in the object list, the
    // cell that held old holds replacement; answers the handle to old taken
    // from the object list (empty when old is not there).
    SCGObject ReplaceObject(gobject* old, gobject* replacement);
    // ---- images under transformations ----
    // Two image edges of the given weight (0 for a central conic source),
    // transformation to source (source flag set) and transformation to
    // image, inserted at the front and paired with each other.
    void AddImageEdges(gtransform* transformation, gobject* source, gobject* image, int equations);
    // The image of obj already made under the transformation: obj itself
    // when the transformation leaves it in place (or it is a reflection's
    // mirror), else the far end of the pair whose source edge starts at obj.
    gobject* FindImage(gtransform* transformation, gobject* obj) const;
    // FindImage, or a new image object named after obj with a prime, added
    // at the front (with image edges of weight 2 when with_edges) and
    // announced to the handler; null when obj's kind makes no image object.
    gobject* GetOrCreateImage(gtransform* transformation, gobject* obj, ObjectCreationHandler* handler,
                              bool with_edges);
    // The name of a new image of source: its name with a prime, primed again
    // while another object has it (an image of the same source under another
    // transformation): two objects of one name could not be told apart.
    SCName ImageName(const gobject& source) const;
    // Every selected active object makes its image.
    gobject* MakeImagesOfSelected(gtransform* transformation, TransformedObjectCreationHandler* handler);

    // Switches a constraint off (kept, skipped by planning) or on again.
    bool SwitchOff(gobject* obj, bool off);

    // ---- planning and evaluation ----
    // 0 when every active object is planned and every distance, incidence,
    // radius and concentric tie between placed points, circles and lines
    // holds within kSolvedTolerance of the size of those ties' ends.
    int Update(int mode = 0);
    static constexpr double kSolvedTolerance = 1e-9;
    bool ConstraintsHold() const;
    bool StatedWaysHold(double scale) const;
    int Replan(bool accept);
    int Solve(bool apply, bool accept);
    void ResetPlan(bool apply);
    void Clear();
    virtual gobject* ResolveStuck();

    // ---- trials ----
    bool BeginTrial();
    bool RevertTrial();
    void ReinsertAsHeld(gobject* obj);

    // ---- removal ----
    void RemoveObject(gobject* obj);
    bool RemoveSelected();
    int PropagateRemoval();
    void PurgeRemoved();

    // ---- placement transform ----
    void AdjustPlacementForEdge(gobject* obj, bool inserting);
    gobject* CountAnchors(int* anchors, int* valued) const;
    void ScalePlacementToLength(SCReal set, SCReal measured, bool inserting);
    void ShiftPlacementToPosition(const s_vector& target, const s_vector& current, bool inserting);

    // ---- state ----
    int last_result = 0;
    int graph_changed = 0;
    gob_list objects;
    gob_list saved_objects;
    bool trial_active = false;
    plan_queue queue;
    std::unique_ptr<construction_list> constructions;
    std::unique_ptr<construction_list> saved_constructions;
    int saved_result = 0;
    transform placement;
    std::unique_ptr<transform_event_handler> transform_events;
    SymbolicVariableManager* variable_manager = nullptr;
    NameRegistry* name_registry = nullptr;
    std::unique_ptr<EdgeReplacer> edge_replacer;

    // Counters of the last Solve, for tests and benchmarks.
    int release_passes = 0;

protected:
    bool TryDetermine(gobject* v, bool accept);
    void SeedQueue(bool accept);
    void Commit(gobject* v, bool apply);
    void MarkPlanned(gobject* x, bool apply);
    void ConsumeEdge(gobject* vertex, gobject* e, bool apply);
    gobject* TryReleaseHold(gobject* v, bool accept);
    bool IsTangencyPoint(const gobject* v) const;
    gobject* FindReleasable(bool accept, bool tangency_only);
    void Drain(bool apply);
    void FixUpAfterEvaluation();
    void ApplyPlacement(const transform& t);

private:
    // Release scans remember which vertices refused: a vertex that refused
    // its release refuses again until one of its edges, or an edge of a
    // neighbour (congruence ties read those), is consumed. Each kind of scan
    // keeps how far it has read the vertices and the vertices touched since
    // behind that point; it re-tries those first, in list order, then reads
    // on, so it finds the vertex a scan from the start of the list would.
    struct ReleaseScan {
        std::size_t resume = 0;
        // The touched candidates as a min-heap, each once (marked in
        // is_touched): cheaper than an ordered set on the drag path.
        std::vector<std::size_t> touched;
        std::vector<char> is_touched;
        void Touch(std::size_t i);
        std::size_t PopFirst();
    };
    void StartReleaseScans();
    void TouchForRelease(const gobject* vertex);
    gobject* TryReleaseAt(std::size_t candidate, bool accept, bool tangency_only);
    // A translation's step reads its vector's ends, so the ends are planned
    // after it (their steps run first): an end is neither determined nor
    // released while the translation is to be planned. Never waived: an end
    // planned first would leave the translation reading its old position,
    // so a figure with no other order stays unplanned (refused) rather than
    // placed with a stale vector.
    bool WaitsForTranslation(const gobject* v) const;
    // The step TryDetermine built for a queued candidate, kept for Commit
    // when the step allows it (construction::SameWhileEdgesOpen), with the
    // candidate's open equations and open edges then. Edges are only ever
    // consumed while planning, so the same count means the same edges.
    struct KeptStep {
        std::unique_ptr<construction> step;
        int open_equations = 0;
        int open_edges = 0;
    };
    void KeepStep(gobject* v, std::unique_ptr<construction> step);
    std::unique_ptr<construction> TakeKeptStep(gobject* v);
    std::vector<KeptStep> kept_steps_;
    // Whether the figure has a translation at all (most have none).
    bool has_translations_ = false;
    std::vector<gobject*> release_candidates_;
    std::unordered_map<const gobject*, std::size_t> candidate_index_;
    std::array<ReleaseScan, 4> release_scans_;
    std::size_t scanned_list_size_ = 0;
};
