// Transform items: one rotation, dilation, reflection or translation the user
// applied to part of the figure. The engine owns the transformation object
// and makes the images; the item holds that object, its defining item as
// parent 0 (centre point, mirror line or vector), for rotations and dilations
// the angle or factor as a value, and two parallel lists pairing every source
// item with the image item made for it (weak references: the document owns
// both, and a deleted one leaves an expired entry behind).
#pragma once

#include <functional>
#include <vector>

#include "document/vxResult.h"
#include "document/vxValue.h"
#include "items/vxAttachedItem.h"

// One entry of a source or image list. explicitPair is set when the engine
// tied the image to its source directly through the transformation (points,
// lines, graphs, curves, loci, conics); clear when the image was built from
// the images of the object's parts (segments, vectors, circles, polygons).
struct TransformedChild {
    vxItemWeak item;
    bool explicitPair = false;
};
using TransformedChildList = std::vector<TransformedChild>;

class vxTransform : public vxAttachedItem {
public:
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 1; }
    SCGObject GetEngineObject() const override { return object_; }
    virtual int GetValueMode() const { return 0; }

    const TransformedChildList& GetSources() const { return sources_; }
    const TransformedChildList& GetImages() const { return images_; }
    // One pair reported while the transformation is applied: a source list
    // left over without images is emptied first.
    void AddPair(const TransformedChild& source, const TransformedChild& image);
    // Both lists as read from a figure (they must be of equal length).
    void SetPairs(TransformedChildList sources, TransformedChildList images);
    // Whether some pair has both items alive (and, with a test, passing it)
    // and both entries explicit: the transformation still ties something.
    bool HasLivePair(const std::function<bool(const vxItemShared&)>& alive = nullptr) const;

protected:
    // Installs the point attachment with the offset after adding the parent.
    void Attach(const vxItemShared& parent, const s_vector& offset);

    SCGObject object_;

private:
    TransformedChildList sources_;
    TransformedChildList images_;
};

// Rotation and dilation: about a centre point, by a value.
class vxCentralTransform : public vxTransform {
public:
    int GetValueMode() const override { return valueMode_; }
    void SetValueMode(int mode) { valueMode_ = mode; }
    // Keeps an engine object of the class's type and takes its symbolic
    // amount as the value; true in every case (nothing changes otherwise).
    bool AttachEngineObject(const SCGObject& object) override;
    const vxValue& GetValue() const { return value_; }
    // Complete result: the engine's current amount as a real number in value
    // mode 1, else the stored value (marked as an angle for a rotation).
    vxResult GetValueResult() const;
    // The text the user starts from when editing the amount, and 0.
    std::pair<std::u16string, int> GetValueText() const;

protected:
    vxCentralTransform(int type, bool angle) : type_(type), angle_(angle) {}
    void Construct(const SCGObject& object, const vxItemShared& centre, const vxValue& value);

private:
    int type_;
    bool angle_;
    vxValue value_;
    int valueMode_ = 0;
};

class vxRotation : public vxCentralTransform {
public:
    vxRotation(const SCGObject& object, const vxItemShared& centre, const vxValue& value);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
};

class vxDilation : public vxCentralTransform {
public:
    vxDilation(const SCGObject& object, const vxItemShared& centre, const vxValue& value);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
};

class vxReflection : public vxTransform {
public:
    vxReflection(const SCGObject& object, const vxItemShared& mirror);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    // Keeps a reflection object; false (the old one kept) for anything else.
    bool AttachEngineObject(const SCGObject& object) override;
    // Whether parent 0 is a live line item built on the object.
    bool IsMirrorLine(const SCGObject& object) const;
};

class vxTranslation : public vxTransform {
public:
    vxTranslation(const SCGObject& object, const vxItemShared& vector);
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    // Keeps a translation object; false (the old one kept) for anything else.
    bool AttachEngineObject(const SCGObject& object) override;
    // Whether parent 0 is a live vector item built on the object.
    bool IsTranslationVector(const SCGObject& object) const;
};

// Sets (mark) or clears the selected bit of the engine object of every live
// item of the list: the engine's transformation applies to exactly the
// objects with that bit.
void MarkEngineObjects(const vxItemWeakList& items, bool mark);
