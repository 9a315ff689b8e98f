#pragma once
// The mechanics system of a figure: its mechanics objects and the questions
// asked of them, each answered exactly with virtual work and read at t = 0.
//
// The figure's exact positions are solved in its values. A value that is a
// variable of its own (found in no other value of the figure) is moved and
// differentiated by directly: motions then follow by the chain rule at
// t = 0. Any other value asked about or driven is stood in for: a question
// then changes constraint values of the figure (laws in time, a placeholder
// variable), re-solves and computes; whatever happens meanwhile (an
// exception, a cancellation), the values are set back and the figure
// re-solved before the question answers, so the figure holds exactly the
// values and positions it had.
//
// The members' parameters are registered with the facade's variable engine
// while the system lives; the facade must outlive the system.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/mechanics/MechanicsObject.h"

class MechanicsSystem {
public:
    // Accelerations take cofactor determinants, whose cost grows with the
    // factorial of the number of released values: beyond this they are
    // refused.
    static constexpr int kMaxUnknowns = 6;

    explicit MechanicsSystem(FigureEngine& engine);
    ~MechanicsSystem();
    MechanicsSystem(const MechanicsSystem&) = delete;
    MechanicsSystem& operator=(const MechanicsSystem&) = delete;

    FigureEngine& GetEngine() const { return engine_; }
    MechanicsSettings& GetSettings() { return settings_; }

    // ---- members ----
    void AddForce(std::shared_ptr<ForceObject> force);
    void AddMechanicsObject(std::shared_ptr<MechanicsObject> object);
    // Drops the one member (a force or another object); false when it is
    // no member.
    bool RemoveMember(const MechanicsObject* member);
    // After a parameter setter: numbers evaluated again, results stale.
    // A question also finds a setter it was not told of by itself.
    bool ParametersChanged();
    // Drops the members attached to the object, telling the handler.
    void RemoveDependents(const SCGObject& object, SCGObjectNotificationHandler* handler);
    // Drops the members marked for removal and those hanging on a marked
    // figure object, before the figure removes its marked objects.
    void RemoveMarked(SCGObjectNotificationHandler* handler);
    // Drops the members whose objects are no longer in the figure.
    void Purge(SCGObjectNotificationHandler* handler);
    const std::vector<std::shared_ptr<ForceObject>>& GetForces() const { return forces_; }
    const std::vector<std::shared_ptr<MechanicsObject>>& GetMechanicsObjects() const { return mechanics_; }
    bool IsReleased(const gobject* edge) const;
    int CountUnknowns() const;

    // ---- motion of the figure under its motors (velocity, acceleration) ----
    bool PointMotion(const SCGObject& point, SymPair& velocity, SymPair& acceleration);
    bool DistanceRate(const SCGObject& a, const SCGObject& b, SymScalar& rate, SymScalar& secondRate);
    bool AngleRate(const SCGObject& a, const SCGObject& b, SymScalar& rate, SymScalar& secondRate);
    bool DirectionRate(const SCGObject& line, SymScalar& rate, SymScalar& secondRate);

    // ---- reactions ----
    // How hard a dimension constraint holds, or a point's tie to a line or
    // circle (per unit of its signed distance, along the line's normal or
    // out of the circle); found false for other edges, and when the figure
    // cannot be solved with the point off the object.
    SymScalar ReactionForce(const SCGObject& edge, bool& found);
    // How hard a coordinates or vector-difference edge holds, per value;
    // found false for other edges.
    SymPair ReactionVector(const SCGObject& edge, bool& found);
    // The resultant force at a point of a body.
    SymPair PinReaction(const SCGObject& point, const SCGObject& body, bool& found);

    // ---- accelerations of released constraints ----
    // False when the mass matrix is singular or not finite, when there are
    // more than kMaxUnknowns released values, or the figure cannot be
    // solved meanwhile; then no released constraint has an acceleration.
    bool SolveAccelerations();
    // Solves first when the results are stale: the members or the figure
    // changed since the last solve.
    SymScalar AccelerationOf(const FreeConstraint& free, bool& found);
    // The same for a released coordinates or vector-difference edge.
    SymPair AccelerationVectorOf(const FreeConstraint& free, bool& found);
    bool ResultsStale() const { return stale_; }
    const std::u16string& LastRefusal() const { return refusal_; }

    // The placeholder that stands for the released value of member i.
    std::u16string PlaceholderName(const std::u16string& suffix) const;

    // Work counters (read by tests and benchmarks).
    int solveCount = 0;
    int resolveCount = 0;
    // The unknowns of the last solve of the accelerations, in order: the
    // placeholders' names, or the variable's own for a value that is one.
    std::vector<std::u16string> lastUnknowns;

private:
    class ValueScope;
    class Registrar;
    struct Unknown;

    std::uint64_t MembersRevision() const;
    void CatchUp();
    // Stored accelerations hold for the figure they were solved in only.
    std::uint64_t FigureFingerprint() const;
    void CatchUpWithFigure();
    void DropWhere(const std::function<bool(const MechanicsObject&)>& drop, SCGObjectNotificationHandler* handler);
    void ChooseTimeVariable();
    bool ImposeMotion(ValueScope& scope);
    // Whether the value is a variable found nowhere else in the figure.
    bool StandsAlone(const SymScalar& value);
    void PinTime();
    void CapturePositions();
    void ReSolve();
    SymScalar Finalize(const SymScalar& e) const;
    // Cut loose from the engine's nodes, simplified first unless they are.
    void FinalizeAll(std::vector<SymScalar>& results, bool simplified = false) const;
    SymScalar VirtualWorkSum(const SymScalar& q) const;
    SymScalar GeneralisedMass(const SymScalar& qi, const SymScalar& qj) const;
    // First and second rates by time of the measured values, under the
    // imposed motion, in one re-solve.
    template <class Measure>
    bool Rates(Measure measure, std::vector<SymScalar>& rates, std::vector<SymScalar>& secondRates);
    bool ScalarRates(const std::function<SymScalar()>& measure, SymScalar& rate, SymScalar& secondRate);
    // The virtual work per unit change of each value of the edge (one for a
    // dimension, x and y for a pair), in the figure's own terms.
    std::vector<SymScalar> ValueReactions(const SCGObject& edge);
    SymScalar IncidenceReaction(const SCGObject& incidence);
    // Positions of the force objects taken under the imposed motion.
    void CaptureUnderMotion(ValueScope& scope);
    bool ForceOfConstraint(const SCGObject& e, const gobject* point, const gobject* body, SymPair& out);
    bool SolveAccelerationsInside();
    // Whether every driven value is a variable of its own; then the drives
    // hold them and nothing is imposed.
    bool PlanDrives();
    MechanicsContext Context() const
    {
        return MechanicsContext{engine_, settings_, cache_, chain_ ? &drives_ : nullptr};
    }

    FigureEngine& engine_;
    std::unique_ptr<Registrar> registrar_;
    MechanicsSettings settings_;
    std::vector<std::shared_ptr<ForceObject>> forces_;
    std::vector<std::shared_ptr<MechanicsObject>> mechanics_;
    bool stale_ = true;
    // The members' revision the results and registrations were made at.
    std::uint64_t seenRevision_ = 0;
    std::uint64_t solvedFigure_ = 0;
    std::u16string refusal_;
    // Cleared whenever the figure is solved again.
    mutable MechanicsCache cache_;
    // The variables of the members' parameters with their values, taken
    // when a question starts.
    std::vector<std::pair<SCName, SCReal>> parameterValues_;
    std::vector<MechanicsDrive> drives_;
    bool chain_ = false;
};

// How the owner of a facade holds its mechanics system: made on first use
// with the facade, dropped when the owner resets its contents, so nothing
// ever reaches a missing system.
class MechanicsSystemHolder {
public:
    explicit MechanicsSystemHolder(FigureEngine& engine) : engine_(engine) {}
    MechanicsSystem& Get();
    bool Exists() const { return system_ != nullptr; }
    void Reset() { system_.reset(); }

private:
    FigureEngine& engine_;
    std::unique_ptr<MechanicsSystem> system_;
};
