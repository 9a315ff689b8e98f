#pragma once
// The angle engine: a temporary planner whose vertices are the directions of
// a figure's lines and of segments between its points, and whose edges are
// the angle relations the figure implies. Each vertex gets an exact angle or
// a fresh parameter; a measured angle is exact only when it contains no
// fresh parameter.
//
// Ownership: the engine owns every angle vertex and edge it makes; angle
// vertices hold counted handles to the main engine's objects, which the
// angle engine never changes. Lives for one measurement.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/EngineServices.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/gobject.h"
#include "symbolic/nodes/SymScalar.h"

// Type ids and the kind code of the angle engine's own objects.
namespace AEType {
constexpr int Segment = 90, Line = 91, Isosceles = 92, Bisector = 94, SameDirection = 95;
constexpr int SameDirectionKind = 43;
}

class AEVertex : public gobject, public SymGeomObj {
public:
    explicit AEVertex(SymbolicVariableManager* m, std::vector<SymScalar>* fresh);
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    void SetValue(const SymScalar& angle) { value = angle; }
    using gobject::SetValue;
    SymScalar GetAngle() const { return value; }
    // This angle minus the other's.
    SymScalar AngleFrom(const AEVertex& other) const;

    SymbolicVariableManager* manager;
    SymScalar value;
    std::vector<SymScalar>* fresh_parameters;
    std::uint8_t resolved = 0;
};

// The direction of a line-like object, as the angle of its normal.
class AELine : public AEVertex {
public:
    AELine(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, gobject* line);
    int GetTypeId() const override { return AEType::Line; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    s_vector as_vector() const override;
    SCGObject line;
};

// The direction from point1 to point2.
class AESegment : public AEVertex {
public:
    AESegment(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, gobject* p1, gobject* p2);
    int GetTypeId() const override { return AEType::Segment; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    s_vector as_vector() const override;
    // The point this segment shares with the other, or null.
    gobject* CommonPoint(const AESegment& other) const;
    // The direction angle of the segment seen from its point e.
    SymScalar RayAngle(const gobject* e) const;
    SCGObject point1, point2;
};

// A relation vertex: tied to three parts by dependency edges whose ends it
// swaps once the first part is planned, so that no second part can take the
// same way.
class AERelation : public AEVertex {
public:
    using AEVertex::AEVertex;
    void AttachToEngine(constraint_engine& engine) override;
    void EdgeResolved(gobject& e, constraint_engine& engine, bool apply) override;
    // Every new plan starts from the ends as made.
    void ResetPlanState() override;
    gobject* Part(int i) const { return parts[i].Get(); }

    SCGObject parts[3];
    SCGObject dependencies[3];
};

// Two legs sharing the apex and the base of an isosceles triangle.
class AEIsosceles : public AERelation {
public:
    AEIsosceles(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, AESegment* leg1, AESegment* leg2,
                AESegment* base);
    int GetTypeId() const override { return AEType::Isosceles; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    AESegment* Leg1() const { return static_cast<AESegment*>(Part(0)); }
    AESegment* Leg2() const { return static_cast<AESegment*>(Part(1)); }
    AESegment* Base() const { return static_cast<AESegment*>(Part(2)); }
};

// Two lines and their bisector.
class AEBisector : public AERelation {
public:
    AEBisector(SymbolicVariableManager* m, std::vector<SymScalar>* fresh, AEVertex* line1, AEVertex* line2,
               AEVertex* bisector);
    int GetTypeId() const override { return AEType::Bisector; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    std::int32_t sign_line2_bisector, sign_line1_bisector, sign_line1_line2;
};

// Two angles equal (kind 0) or a quarter turn apart (kind 1), modulo pi.
class AESameDirection : public edge {
public:
    AESameDirection(gobject* a, gobject* b, int kind) : edge(a, b), relation_kind(kind) {}
    int GetTypeId() const override { return AEType::SameDirection; }
    int GetKindCode() const override { return AEType::SameDirectionKind; }
    SCGObject NewLike(gobject* a, gobject* b) const override
    {
        return SCGObject(new AESameDirection(a, b, relation_kind));
    }
    std::int32_t relation_kind;
};

class angle_constraint_engine;

// Turn the pairs of objects incident to an owner into angle relations.
class IncidenceBasedConstraintCreator {
public:
    virtual ~IncidenceBasedConstraintCreator() = default;
    virtual void Create(angle_constraint_engine& engine, gobject* owner, gobject* first, gobject* second) = 0;
};

class CircleIncidenceConstraintCreator : public IncidenceBasedConstraintCreator {
public:
    void Create(angle_constraint_engine& engine, gobject* owner, gobject* first, gobject* second) override;
};

class LineIncidenceConstraintCreator : public IncidenceBasedConstraintCreator {
public:
    void Create(angle_constraint_engine& engine, gobject* owner, gobject* first, gobject* second) override;
};

class NgonIncidenceConstraintCreator : public IncidenceBasedConstraintCreator {
public:
    void Create(angle_constraint_engine& engine, gobject* owner, gobject* first, gobject* second) override;
};

// Turn two source points and their images under one transformation into
// angle relations.
class TransformBasedConstraintCreator {
public:
    virtual ~TransformBasedConstraintCreator() = default;
    virtual void Create(angle_constraint_engine& engine, gobject* source1, gobject* source2, gobject* image1,
                        gobject* image2) = 0;
};

class ReflectionBasedConstraintCreator : public TransformBasedConstraintCreator {
public:
    explicit ReflectionBasedConstraintCreator(gobject* m) : mirror(m) {}
    void Create(angle_constraint_engine& engine, gobject* source1, gobject* source2, gobject* image1,
                gobject* image2) override;
    gobject* mirror;
};

class TranslationBasedConstraintCreator : public TransformBasedConstraintCreator {
public:
    void Create(angle_constraint_engine& engine, gobject* source1, gobject* source2, gobject* image1,
                gobject* image2) override;
};

class RotationBasedConstraintCreator : public TransformBasedConstraintCreator {
public:
    explicit RotationBasedConstraintCreator(const SymScalar& a) : angle(a) {}
    void Create(angle_constraint_engine& engine, gobject* source1, gobject* source2, gobject* image1,
                gobject* image2) override;
    SymScalar angle;
};

class angle_constraint_engine : public constraint_engine {
public:
    // Without a manager the engine names its parameters itself.
    explicit angle_constraint_engine(SymbolicVariableManager* m) : manager(m ? m : &own_manager_) {}

    void Build(constraint_engine& main);
    // True when the angle from line1 to line2 is fixed; out then holds it.
    bool Measure(gobject* line1, gobject* line2, SymScalar& out);
    gobject* ResolveStuck() override;

    AELine* FindAELine(const gobject* obj) const;
    AESegment* GetSegment(gobject* p, gobject* q);
    void AddIsosceles(AESegment* leg1, AESegment* leg2, AESegment* base);
    void AddSameDirection(AEVertex* a, AEVertex* b, int relationKind);
    void AddAngleRelation(AEVertex* a, AEVertex* b, const SymScalar& theta, bool sameSense, bool orientation);
    void AddBisector(AEVertex* line1, AEVertex* line2, AEVertex* bisector);
    void ApplyCreatorToPairs(gobject* owner, IncidenceBasedConstraintCreator& creator, int edgeType);
    // pairs: one image edge per (source, image) pair of points.
    void ApplyCreatorToImagePairs(gobject* transformation, const std::vector<gobject*>& pairs,
                                  TransformBasedConstraintCreator& creator);

    std::vector<SymScalar> fresh_parameters;
    SymbolicVariableManager* manager;

private:
    // The relations of one translation, reflection, rotation or dilation.
    void BuildTransformation(gobject* x);

    // Lookups by figure object in place of walks over the object list: the
    // engine makes one AELine per object and one AESegment per point pair.
    std::unordered_map<const gobject*, AELine*> line_index_;
    std::map<std::pair<const gobject*, const gobject*>, AESegment*> segment_index_;

    SymbolicVariableManager own_manager_;
};
