// SymVector and SymPoint: the exact two-dimensional vector and point values.
// Every symbolic construction passes coordinates around as one of them, and
// the expression layer holds them in a SymExpression (kinds 2 and 5) like a
// scalar. Also the free vector arithmetic and the operations on SymVector3D
// that the engine uses.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/symgeom/SymBaseVector.h"
#include "numeric/s_vector.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

// A vector owns exactly one representation (never none); copying clones it,
// so the component nodes are shared with the source while the representation
// is not. Operations that make a new value through NewFromRepresentation or
// NewFromXY keep the kind: vector in, vector out; point in, point out.
//
// Thread contract: that of the nodes it reaches, one thread at a time.
class SymVector : public SymGeometry, public SymExpressionObject {
public:
    // (0, 0), Cartesian.
    SymVector();
    // A SymUnitVector when unit is set, else a SymCartesianVector.
    SymVector(const SymScalar& x, const SymScalar& y, bool unit = false);
    // Takes ownership of the representation; null gives (0, 0), Cartesian.
    explicit SymVector(std::unique_ptr<SymBaseVector> representation);
    SymVector(const SymVector& other);
    // Clones the source's representation before dropping its own, so
    // self-assignment is safe.
    SymVector& operator=(const SymVector& other);
    ~SymVector() override;

    static SymVector ConstructXY(const SymScalar& x, const SymScalar& y, bool unit)
    {
        return SymVector(x, y, unit);
    }
    static SymVector ConstructAdopt(std::unique_ptr<SymBaseVector> representation)
    {
        return SymVector(std::move(representation));
    }
    static SymVector ConstructCopy(const SymVector& other) { return SymVector(other); }
    void Assign(const SymVector& other) { *this = other; }

    // --- factories that keep the kind ---
    // A new value of this object's kind adopting the representation.
    virtual std::unique_ptr<SymExpressionObject> NewFromRepresentation(std::unique_ptr<SymBaseVector> representation) const;
    // A new Cartesian value of this object's kind.
    virtual std::unique_ptr<SymExpressionObject> NewFromXY(const SymScalar& x, const SymScalar& y) const;

    const SymBaseVector& GetRepresentation() const noexcept { return *representation_; }

    // --- geometry (forwarded to the representation) ---
    SymScalar GetX() const { return representation_->GetX(); }
    SymScalar GetY() const { return representation_->GetY(); }
    SymScalar GetLength() const { return representation_->GetLength(); }
    SymScalar GetLengthSquared() const { return representation_->GetLengthSquared(); }
    SymScalar GetAngle() const { return representation_->GetAngle(); }
    // 0 gives x, 1 gives y, any other index the integer 0.
    SymScalar GetComponent(int index) const;
    SymVector Negated() const { return representation_->Negated(); }
    SymVector Perpendicular() const { return representation_->Perpendicular(); }
    // The perpendicular, normalised.
    SymVector UnitNormal() const;
    // Replaces the representation by a Cartesian one of (x, y).
    void SetXY(const SymScalar& x, const SymScalar& y);
    void Rotate(const SymScalar& angle) { representation_->Rotate(angle); }
    // abs(x), or abs(y) when its cached value is greater (a tie keeps abs(x)).
    SymScalar GetMaxAbsComponent() const;
    // The cached values of x and y; nothing is re-evaluated.
    s_point ToNumericPoint() const;
    s_vector ToNumericVector() const;
    // The vector as a plain SymVector (a point loses its kind).
    SymVector AsSymVector() const { return SymVector(*this); }

    // The direction angle, raised by 2pi when its cached value is negative.
    static SymScalar GetPositiveAngle(const SymVector& v);
    // The angle from u to v: for two polar vectors theta_v - theta_u brought
    // into [0, 2pi] by the cached value; otherwise atan2(cross, dot), in
    // (-pi, pi].
    static SymScalar SignedAngle(const SymVector& u, const SymVector& v);

    // --- free arithmetic (Cartesian results) ---
    static SymVector Sum(const SymVector& a, const SymVector& b);
    static SymVector Difference(const SymVector& a, const SymVector& b);
    static void AddInPlace(SymVector& a, const SymVector& b);
    static void SubtractInPlace(SymVector& a, const SymVector& b);
    // Two polar vectors: |a| |b| cos(theta_b - theta_a); else a.x b.x + a.y b.y.
    static SymScalar Dot(const SymVector& a, const SymVector& b);
    // Two polar vectors: |a| |b| sin(theta_b - theta_a); else a.x b.y - a.y b.x.
    static SymScalar Cross(const SymVector& a, const SymVector& b);

    // --- SymExpressionObject ---
    // The components inside a "vector" element.
    std::u16string ToContentMathML(const ContentMathMLOptions& options) const override;
    // "{x,y}" for Mathematica, "[x,y]" for the others, in each system's text.
    std::u16string ToMathematicaText() const override;
    std::u16string ToMapleText() const override;
    std::u16string ToMuPADText() const override;
    std::u16string ToDeriveText() const override;
    std::u16string ToMaximaText() const override;
    std::u16string ToNspireText() const override;
    // The text followed by the definitions of the intermediate variables of
    // the list (x, y).
    std::u16string AppendDefinitionsMathML(const std::u16string& text,
                                           const ContentMathMLOptions& options) const override;
    // "(" x "," y ")".
    std::u16string ToLinearText(int options) const override;
    // A parenthesised column of x over y, above the definitions when asked.
    MUIObjectHandle CreateLayout(const LayoutOptions& options) const override;

    // Program text through the code generators (SymVectorCode.cpp): a
    // procedure of that name when a component holds an intermediate
    // variable, else the assignments of name "_x" and name "_y"; helper
    // definitions in front. A point writes exactly like a vector. Empty in a
    // program without the code generator library.
    std::u16string ToCCode(std::u16string_view name) const;
    std::u16string ToCCodeUnnamed() const;
    std::u16string ToCppCode(std::u16string_view name) const;
    std::u16string ToCSharpCode(std::u16string_view name) const;
    std::u16string ToJavaCode(std::u16string_view name) const;
    std::u16string ToJavaCodeUnnamed() const;
    std::u16string ToJavaScriptCode(std::u16string_view name) const;
    std::u16string ToActionScriptCode(std::u16string_view name) const;
    std::u16string ToLuaCode(std::u16string_view name) const;
    // VBA when the variant word is 1, else Visual Basic.
    std::u16string ToVBCode(std::u16string_view name, int vbaFlag) const;

    int GetKind() const override { return SymExpressionKind::Vector; }

    SymExpression SimplifiedExpression() const override;
    SymExpression SubstitutedExpression(const SymScalar& variable, const SymScalar& value) const override;
    // Always a plain vector of real numbers.
    SymExpression NumericExpression() const override;
    void CollectVariables(OrderedSymScalarList& list) const override;
    std::unique_ptr<SymExpressionObject> ToDegreeTrigs() const override;
    std::unique_ptr<SymExpressionObject> ToRadianTrigs() const override;
    std::unique_ptr<SymExpressionObject> MorphSimplified(const SimplificationRequest& request) const override;
    void UseVariableInstance(const SymScalar& other) override { representation_->UseVariableInstance(other); }
    void ResetSerialIds() override { representation_->ResetSerialIds(); }

    std::unique_ptr<SymExpressionObject> Clone() const override;
    void MakeUnique() override { representation_->MakeUnique(); }

    // int32 representation kind, then its two scalars.
    void Write(SCWriteFile& file) const override;
    // The reverse; an unknown representation kind keeps the current one.
    void Read(SCReadFile& file) override;

protected:
    // The layout before the definitions are appended.
    virtual MUIObjectHandle CreateBareLayout(const LayoutOptions& options) const;
    MUIObjectHandle AppendDefinitionsLayout(const MUIObjectHandle& layout, const LayoutOptions& options) const;

private:
    std::unique_ptr<SymBaseVector> representation_;
};

// A vector that reports itself as a point (kind 5) and keeps that kind
// through every operation that makes a new value.
class SymPoint : public SymVector {
public:
    SymPoint() = default;
    // Cartesian (x, y).
    SymPoint(const SymScalar& x, const SymScalar& y) : SymVector(x, y, false) {}
    // The vector's representation, cloned.
    explicit SymPoint(const SymVector& vector) : SymVector(vector) {}

    static SymPoint ConstructXY(const SymScalar& x, const SymScalar& y) { return SymPoint(x, y); }
    static SymPoint ConstructFromVector(const SymVector& vector) { return SymPoint(vector); }

    std::unique_ptr<SymExpressionObject> NewFromRepresentation(std::unique_ptr<SymBaseVector> representation) const override;
    std::unique_ptr<SymExpressionObject> NewFromXY(const SymScalar& x, const SymScalar& y) const override;

    // The components in a "matrixrow" inside a "matrix" element.
    std::u16string ToContentMathML(const ContentMathMLOptions& options) const override;
    int GetKind() const override { return SymExpressionKind::Point; }
    std::unique_ptr<SymExpressionObject> Clone() const override;

protected:
    // x "," y in one parenthesised row.
    MUIObjectHandle CreateBareLayout(const LayoutOptions& options) const override;
};

// (k x, k y), k the first factor.
SymVector ScalarTimesVector(const SymScalar& k, const SymVector& v);
// The same values, also with k as the first factor.
SymVector VectorTimesScalar(const SymVector& v, const SymScalar& k);
// (x / k, y / k).
SymVector VectorDivideScalar(const SymVector& v, const SymScalar& k);
