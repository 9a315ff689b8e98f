// The representations of a symbolic vector: Cartesian components, Cartesian
// components known to form a unit vector, and length plus direction angle.
// Each answers the geometric questions about the vector it stands for; all
// arithmetic goes through the SymScalar builders, so every result carries an
// up-to-date cached value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "numeric/SCReal.h"
#include "symbolic/nodes/NodeAllocator.h"
#include "symbolic/nodes/SymScalar.h"

class SCReadFile;
class SCWriteFile;
class OrderedSymScalarList;
class SymVector;

// Kind codes of the representations; also written in the binary form.
struct SymVectorRepresentation {
    enum Value : std::int32_t { Cartesian = 0, Unit = 1, Polar = 2 };
};

// Ownership: a representation belongs to exactly one SymVector and is
// deleted through this base. It holds two counted handles whose nodes may be
// shared with other expressions (in-place rewrites call MakeUnique first).
// Thread contract: that of the nodes, one thread at a time.
class SymBaseVector {
public:
    virtual ~SymBaseVector() = default;

    // Made and dropped with the expressions they hold, in nearly every step
    // of an exact pass: their blocks come from the expression nodes' pool
    // rather than the global allocator.
    static void* operator new(std::size_t size) { return NodeAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { NodeAllocator::Release(block, size); }

    // Both stored scalars take the other's variable instance.
    virtual void UseVariableInstance(const SymScalar& variable) = 0;
    // Both stored scalars replace shared nodes by private copies.
    virtual void MakeUnique() = 0;
    virtual SymScalar GetX() const = 0;
    virtual SymScalar GetY() const = 0;
    virtual SymScalar GetLength() const = 0;
    virtual SymScalar GetLengthSquared() const = 0;
    // Direction angle: atan2(y, x), or the polar angle as stored.
    virtual SymScalar GetAngle() const = 0;
    // To length 1 in place, keeping the class; no test for a zero length.
    virtual void Normalize() = 0;
    // The vector turned by +90 degrees, and its negation: polar for a polar
    // vector, Cartesian otherwise.
    virtual SymVector Perpendicular() const = 0;
    virtual SymVector Negated() const = 0;
    virtual std::unique_ptr<SymBaseVector> Clone() const = 0;
    // Turns the vector by the angle in place, keeping the class.
    virtual void Rotate(const SymScalar& angle) = 0;
    // Copies of the two stored scalars (x, y or r, theta); returns the kind.
    virtual std::int32_t GetComponents(SymScalar& first, SymScalar& second, std::int32_t& kind) const = 0;
    virtual std::int32_t GetKind() const = 0;

    // Each stored scalar replaced by its node's simplification.
    virtual void Simplify() {}
    // Adds the variables of the stored scalars (polar: theta's first).
    virtual void CollectVariables(OrderedSymScalarList&) const {}
    // Each stored scalar replaced by its substituted copy (descend as in
    // SymScalar::SubstituteVariable).
    virtual void Substitute(const SymScalar&, const SymScalar&, bool) {}
    // The two stored scalars in the SymScalar binary form, first then second.
    virtual void Read(SCReadFile&) {}
    virtual void Write(SCWriteFile&) const {}
    virtual void ResetSerialIds() {}
    // Sets the cached values from the numeric vector (vx, vy).
    virtual void SetNumericValues(SCReal, SCReal) {}
};

class SymCartesianVector : public SymBaseVector {
public:
    // (0, 0).
    SymCartesianVector() = default;
    SymCartesianVector(const SymScalar& x, const SymScalar& y) : x_(x), y_(y) {}

    void UseVariableInstance(const SymScalar& variable) override;
    void MakeUnique() override;
    SymScalar GetX() const override { return x_; }
    SymScalar GetY() const override { return y_; }
    SymScalar GetLength() const override;
    SymScalar GetLengthSquared() const override;
    SymScalar GetAngle() const override;
    void Normalize() override;
    SymVector Perpendicular() const override;
    SymVector Negated() const override;
    std::unique_ptr<SymBaseVector> Clone() const override;
    void Rotate(const SymScalar& angle) override;
    std::int32_t GetComponents(SymScalar& first, SymScalar& second, std::int32_t& kind) const override;
    std::int32_t GetKind() const override { return SymVectorRepresentation::Cartesian; }

    void Simplify() override;
    void CollectVariables(OrderedSymScalarList& list) const override;
    void Substitute(const SymScalar& variable, const SymScalar& value, bool descend) override;
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    void ResetSerialIds() override;
    void SetNumericValues(SCReal vx, SCReal vy) override;

protected:
    // Declared x, y so that destruction releases y, then x.
    SymScalar x_;
    SymScalar y_;
};

// Cartesian components that the producer vouches form a unit vector; nothing
// checks it. Its length is the integer 1 whatever the components hold.
class SymUnitVector : public SymCartesianVector {
public:
    SymUnitVector() = default;
    SymUnitVector(const SymScalar& x, const SymScalar& y) : SymCartesianVector(x, y) {}

    SymScalar GetLength() const override;
    SymScalar GetLengthSquared() const override;
    // Already of unit length: nothing to do.
    void Normalize() override {}
    std::unique_ptr<SymBaseVector> Clone() const override;
    std::int32_t GetKind() const override { return SymVectorRepresentation::Unit; }
};

// Length r and direction angle theta (radians, counter-clockwise from the
// positive x axis). Rotating adds to theta.
class SymPolarVector : public SymBaseVector {
public:
    // r = 0, theta = 0.
    SymPolarVector() = default;
    SymPolarVector(const SymScalar& r, const SymScalar& theta) : r_(r), theta_(theta) {}

    const SymScalar& GetR() const noexcept { return r_; }
    const SymScalar& GetTheta() const noexcept { return theta_; }

    void UseVariableInstance(const SymScalar& variable) override;
    void MakeUnique() override;
    // r cos(theta), r sin(theta).
    SymScalar GetX() const override;
    SymScalar GetY() const override;
    SymScalar GetLength() const override { return r_; }
    SymScalar GetLengthSquared() const override;
    SymScalar GetAngle() const override { return theta_; }
    void Normalize() override;
    SymVector Perpendicular() const override;
    SymVector Negated() const override;
    std::unique_ptr<SymBaseVector> Clone() const override;
    void Rotate(const SymScalar& angle) override;
    std::int32_t GetComponents(SymScalar& first, SymScalar& second, std::int32_t& kind) const override;
    std::int32_t GetKind() const override { return SymVectorRepresentation::Polar; }

    void Simplify() override;
    void CollectVariables(OrderedSymScalarList& list) const override;
    void Substitute(const SymScalar& variable, const SymScalar& value, bool descend) override;
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    void ResetSerialIds() override;
    void SetNumericValues(SCReal vx, SCReal vy) override;

private:
    // Declared r, theta so that destruction releases theta, then r.
    SymScalar r_;
    SymScalar theta_;
};
