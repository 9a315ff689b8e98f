// The symbolic part of points, circles, lines, segments and vectors.
#include "engine/graph/SymBasicGeomObj.h"

#include <memory>

#include "engine/symgeom/SymBaseVector.h"

// Keeps one symbolic value that stands for a point, circle, line or vector, told apart by
// valueType_. The slots x_ and y_ hold a position, a centre, or the components of a vector or line
// normal, with kind_ saying how to read those components; size_ holds a circle's radius or a
// line's offset. The SetFrom methods fill the slots and set the type, while the GetSym methods
// build objects from the slots without checking it. ApplySymTransform uses both to replace the
// value by its image.
SymBasicGeomObj::SymBasicGeomObj(SolvingContext* context, std::uint32_t valueType)
    : context_(context),
      valueType_(valueType),
      x_(SymScalar::ConstructInt(0)),
      y_(SymScalar::ConstructInt(0)),
      size_(SymScalar::ConstructInt(0)),
      curveParameter_(SymScalar::ConstructInt(0))
{
}

// The context is not copied: the assigned object stays with the one it was built with.
SymBasicGeomObj& SymBasicGeomObj::operator=(const SymBasicGeomObj& other)
{
    if (this == &other)
        return *this;
    valueType_ = other.valueType_;
    kind_ = other.kind_;
    x_ = other.x_;
    y_ = other.y_;
    size_ = other.size_;
    curveParameter_ = other.curveParameter_;
    return *this;
}

SymVector SymBasicGeomObj::GetSymVector() const
{
    if (kind_ == SymVectorRepresentation::Unit)
        return SymVector::ConstructXY(x_, y_, true);
    // In the polar form x_ and y_ are not coordinates but the two values a SymPolarVector is built
    // from.
    if (kind_ == SymVectorRepresentation::Polar)
        return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(x_, y_));
    return SymVector::ConstructXY(x_, y_, false);
}

SymPoint SymBasicGeomObj::SymPointAt(const SymScalar& t) const { return SymPoint(t, SymScalar::ConstructInt(0)); }

SymPoint SymBasicGeomObj::GetSymPoint() const { return SymPoint(x_, y_); }

SymLine SymBasicGeomObj::GetSymLine() const { return SymLine(GetSymVector(), size_); }

SymScalar SymBasicGeomObj::GetSymArea() const { return SymMultiply(SymPi(), SymPower(size_, SymScalar::ConstructInt(2))); }

SymScalar SymBasicGeomObj::GetSymCircumference() const
{
    return SymMultiply(SymMultiply(SymScalar::ConstructInt(2), SymPi()), size_);
}

SymCircle SymBasicGeomObj::GetSymCircle() const { return SymCircle::ConstructCenterRadius(GetSymPoint(), size_); }

void SymBasicGeomObj::SetFromVector(const SymVector& v)
{
    std::int32_t kind = 0;
    v.GetRepresentation().GetComponents(x_, y_, kind);
    kind_ = kind;
    valueType_ = VectorValue;
}

void SymBasicGeomObj::SetFromPoint(const SymVector& p)
{
    x_ = p.GetX();
    y_ = p.GetY();
    size_ = SymScalar::ConstructInt(0);
    valueType_ = PointValue;
}

void SymBasicGeomObj::SetCenter(const SymVector& p)
{
    x_ = p.GetX();
    y_ = p.GetY();
}

void SymBasicGeomObj::SetFromCircle(const SymCircle& c)
{
    SetCenter(c.GetCenter());
    size_ = c.GetRadius();
    valueType_ = CircleValue;
}

void SymBasicGeomObj::SetFromLine(const SymLine& l)
{
    // SetFromVector marks the value as a vector, so the line type has to be set after it.
    SetFromVector(l.NormalRef());
    size_ = l.GetOffset();
    valueType_ = LineValue;
}

void SymBasicGeomObj::SetSize(const SymScalar& size, std::int32_t kind)
{
    size_ = size;
    kind_ = kind;
}

void SymBasicGeomObj::ApplySymTransform(const SymTransform& t)
{
    switch (valueType_) {
    case PointValue:
        SetFromPoint(t.ApplyToPoint(GetSymPoint()));
        break;
    case CircleValue: {
        SetCenter(t.ApplyToPoint(GetSymPoint()));
        // A dilation by a negative factor carries that factor as its scale;
        // the image's radius is its absolute value times the radius.
        SymScalar scale = t.GetScale();
        // The sign is tested on the numeric value while the expression stays symbolic: scale -2
        // and radius 3 give radius 6.
        if (SCRealLess(scale.GetValue(), SCReal(0.0)))
            scale = SymNegate(scale);
        SetSize(SymMultiply(GetSymRadius(), scale), 1);
        break;
    }
    case LineValue:
        SetFromLine(t.ApplyToLine(GetSymLine()));
        break;
    case VectorValue:
        SetFromVector(t.ApplyToVector(GetSymVector()));
        break;
    default:
        break;
    }
}

void SymBasicGeomObj::TransformInto(SymBasicGeomObj& target, const SymTransform& t, const void* inverseFlag,
                                    int mode) const
{
    // Working on a copy leaves this object unchanged unless it is also the target, which is
    // allowed.
    SymBasicGeomObj copy(*this);
    // Only whether inverseFlag is null matters; nothing is read through it.
    copy.ApplySymTransform(inverseFlag != nullptr ? t.Inverse() : t);
    // Mode -1 writes the reversed line before the type is looked at, so it presumes a source that
    // holds a line.
    if (mode == -1) {
        target.SetFromLine(copy.GetSymLine().Reversed());
        return;
    }
    switch (copy.valueType_) {
    case CircleValue:
        target.SetFromCircle(copy.GetSymCircle());
        break;
    case PointValue:
        target.SetFromPoint(copy.GetSymPoint());
        break;
    case LineValue:
        target.SetFromLine(copy.GetSymLine());
        break;
    case VectorValue:
        target.SetFromVector(copy.GetSymVector());
        break;
    default:
        break;
    }
}
