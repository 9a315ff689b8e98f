// Value items: the items that show, fix or measure one quantity of the
// figure (a distance, an angle, a radius, coordinates, a direction). Every
// quantity comes as a family: an abstract base that knows the quantity's
// parents, its numeric value and how the engine measures it exactly, and
// three kinds written once here for every family:
//   - the annotation shows a label the user typed and never acts on the figure;
//   - the constraint holds the engine's value edge and shows the edge's value;
//   - the measurement computes the quantity, exactly (symbolic mode 0, its
//     result simplified on a background worker) or as a number read from the
//     drawn figure (real mode 1).
// All operations run on the GUI thread; only the simplification runs on a
// worker, through vxBackgroundEvaluate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "document/vxItemSymbolicResult.h"
#include "document/vxResult.h"
#include "document/vxValue.h"
#include "engine/facade/FigureEngine.h"
#include "items/vxAttachedItem.h"
#include "items/vxEngineKinds.h"
#include "symbolic/layout/MUIObject.h"

// The label part of every annotation: the typeset label it shows.
class vxAnnotation {
public:
    virtual ~vxAnnotation() = default;
    virtual void SetAnnotationObject(const MUIObjectHandle&) {}
    // A new empty label here.
    virtual MUIObjectHandle GetAnnotationObject() const { return MUIStringHandleEmpty(); }
};

// The base the value families share: the value mode, the label size the
// image lays out, the selection of the kinds, and the family's answers that
// the three kinds are written against.
class vxValueItem : public vxAttachedItem {
public:
    int GetValueType() const override { return valueMode_; }
    bool IsValueItem() const override { return true; }
    // The current result's latest value, form 0 (radians); empty for items
    // that are no value items.
    void GetValueExpression(SymExpression& out) const override;
    // The same for value index 0; empty for every other index.
    void GetValueExpression(SymExpression& out, int index) const;
    // The family's own properties are offered in addition, its removed ones
    // never.
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    s_vector GetLabelSize() const override { return labelSize_; }
    void SetLabelSize(const s_vector& size) { labelSize_ = size; }
    // Selection of the angle mark or the item as a whole: the annotation and
    // the measurement keep a flag, the constraint uses its engine object.
    bool IsSelected() const override { return IsMarkSelected(); }
    bool SetSelected(bool flag) override
    {
        SetMarkSelected(flag);
        return true;
    }

    // The current result: a constraint's value, a measurement's result,
    // nothing for an annotation.
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    virtual void GetCurrentResult(vxResult& out) const = 0;
    virtual void SetMarkSelected(bool flag) = 0;
    virtual bool IsMarkSelected() const = 0;

    // ---- what a family tells the kinds ----
    // The engine type id of the family's constraint edge.
    virtual int GetValueEdgeType() const = 0;
    // The value a constraint reads back from its edge: the edge's symbolic
    // value, form 0, marked as an angle for angle values.
    virtual vxValue ReadEdgeValue(const SCGObject& edge) const;
    virtual bool IsAngleValue() const { return false; }
    // The quantity as a number from the drawn figure.
    virtual SCReal ComputeRealValue() const { return SCReal(0.0); }
    // The value a real-mode measurement shows: the number as a real scalar.
    virtual vxValue RealModeValue() const;
    // The exact quantity from the engine; false when a parent or its engine
    // object is missing.
    virtual bool MeasureSymbolic(FigureEngine& engine, vxValue& out) = 0;

protected:
    // The properties the family adds to the item's and takes away.
    virtual std::uint64_t FamilyAddedProperties() const;
    virtual std::uint64_t FamilyRemovedProperties() const { return 0; }

    std::int32_t valueMode_ = 0;
    s_vector labelSize_;
};

// The document's engine; null while it has none.
FigureEngine* FigureEngineOf(vxDoc& doc);
// A value of form 0 holding the scalar, empty for an empty scalar.
vxValue ScalarValue(const SymScalar& scalar, bool angle);
// The linear text (option word 15) of form 0 of a value.
std::u16string ValueLinearText(const vxValue& value);
// Both empty, or the same angle flag and the same form 0 byte for byte.
bool HaveSameContent(const vxValue& a, const vxValue& b);

// ---- the three kinds, once for every family ----

template <class Family>
class vxAnnotationOf : public Family, public vxAnnotation {
public:
    template <class... Args>
    explicit vxAnnotationOf(const MUIObjectHandle& object, Args&&... familyArgs)
        : Family(std::forward<Args>(familyArgs)...), object_(MUIStringHandleEmpty())
    {
        if (!object.IsNull())
            object_ = object;
        this->valueMode_ = 0;
    }

    int GetDisplayKind() const override { return 25; }
    int GetCategory() const override { return 8; }
    bool IsValueItem() const override { return false; }
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override
    {
        Family::GetDisplayPropertyMasks(added, kept);
        kept &= ~vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
    }
    void GetCurrentResult(vxResult& out) const override { out = vxResult(); }
    void SetMarkSelected(bool flag) override { selected_ = flag; }
    bool IsMarkSelected() const override { return selected_; }
    void SetAnnotationObject(const MUIObjectHandle& object) override { object_ = object; }
    MUIObjectHandle GetAnnotationObject() const override { return object_; }
    // The label's linear text (empty without a label).
    std::u16string GetValueText() const { return object_.IsNull() ? std::u16string() : object_->ToLinearText(); }

private:
    MUIObjectHandle object_;
    bool selected_ = false;
};

template <class Family>
class vxConstraintOf : public Family {
public:
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintClass() const override { return 2; }
    // Only an edge of the family's kind is stored, and its value read back;
    // anything else is ignored. True in every case.
    bool AttachEngineObject(const SCGObject& object) override
    {
        if (AttachOfType(edge_, object, this->GetValueEdgeType()))
            value_ = this->ReadEdgeValue(edge_);
        return true;
    }
    SCGObject GetEngineObject() const override { return edge_; }
    void GetCurrentResult(vxResult& out) const override { out = vxResult::ConstructValue(value_, vxResultComplete); }
    // The engine object's selected flag.
    void SetMarkSelected(bool flag) override { vxItem::SetSelected(flag); }
    bool IsMarkSelected() const override { return vxItem::IsSelected(); }
    // The stored value while the edge is of the family's kind; empty otherwise.
    vxValue GetValue() const
    {
        return edge_.Get() != nullptr && edge_->GetTypeId() == this->GetValueEdgeType() ? value_ : vxValue();
    }
    // The starting text of editing the value in place.
    std::u16string GetValueText() const
    {
        vxResult r;
        GetCurrentResult(r);
        return ValueLinearText(r.GetLatestValue());
    }

protected:
    template <class... Args>
    explicit vxConstraintOf(Args&&... familyArgs) : Family(std::forward<Args>(familyArgs)...)
    {
        this->valueMode_ = 0;
    }
    // Attaches the edge; a given value with an expression replaces what was
    // read from it (marked as an angle for angle values).
    void Initialise(const SCGObject& edge, const vxValue& value)
    {
        AttachEngineObject(edge);
        if (value.HasExpression()) {
            value_ = value;
            if (this->IsAngleValue())
                value_.SetIsAngle(true);
        }
    }

    SCGObject edge_;
    vxValue value_;
};

template <class Family>
class vxMeasureOf : public Family, public vxItemSymbolicResult {
public:
    int GetDisplayKind() const override { return 4; }
    int GetCategory() const override { return 9; }
    void SetMarkSelected(bool flag) override { selected_ = flag; }
    bool IsMarkSelected() const override { return selected_; }
    bool GetResultSettings(vxResultSettings& out) const override
    {
        vxResult r;
        GetCurrentResult(r);
        out = r.GetSettings();
        return true;
    }
    bool SetResultSettings(const vxResultSettings& settings) override
    {
        SetSymbolicSettings(settings);
        return true;
    }
    int GetResultCount() const override { return 1; }
    void GetResult(vxResult& out) const override { GetCurrentResult(out); }
    void GetResultAt(vxResult& out, int index) const override
    {
        if (index <= 0)
            GetCurrentResult(out);
        else
            out = vxResult();
    }
    // Real mode: the number from the drawn figure, complete at once. Symbolic
    // mode: the background evaluation's result. Angle values are marked as
    // angles in both.
    void GetCurrentResult(vxResult& out) const override
    {
        if (this->valueMode_ == 1) {
            out = vxResult::ConstructValue(StableRealModeValue(), vxResultComplete);
            out.name = GetOutputName();
            out.settings = CheckedSettings(out.latest);
            out.settings.spareFlag = false;  // the symbolic flag: this result is a number
        } else {
            out = EvaluationResult();
        }
        if (this->IsAngleValue()) {
            out.first.SetIsAngle(true);
            out.latest.SetIsAngle(true);
        }
    }
    SCReal GetRealValue() const override { return this->ComputeRealValue(); }
    int GetMeasurementType() const override { return this->valueMode_; }
    vxValue DrawnValue() const override { return this->RealModeValue(); }

    // The update the document drives reads the document's engine; this one
    // reads the given engine.
    using vxItemSymbolicResult::UpdateSymbolicResult;
    bool UpdateSymbolicResult(FigureEngine& engine)
    {
        return UpdateFrom([&](vxValue& value) { return MeasureValue(engine, value); });
    }

protected:
    template <class... Args>
    vxMeasureOf(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                int valueMode, const vxValue& initial, Args&&... familyArgs)
        : Family(std::forward<Args>(familyArgs)...), vxItemSymbolicResult(handler, manager, settings, &initial)
    {
        this->valueMode_ = valueMode;
        SetEvaluatesAngle(this->IsAngleValue());
        SetMeasuresFigure(true);
    }

    bool ComputeSymbolicValue(vxDoc& doc, vxValue& value) override
    {
        FigureEngine* engine = FigureEngineOf(doc);
        return engine != nullptr && MeasureValue(*engine, value);
    }

private:
    // The exact value, marked as an angle for angle values; false when a
    // parent or its engine object is missing.
    bool MeasureValue(FigureEngine& engine, vxValue& value)
    {
        if (!this->MeasureSymbolic(engine, value))
            return false;
        if (this->IsAngleValue())
            value.SetIsAngle(true);
        return true;
    }

    // The real-mode value, marked as an angle for angle values: the same
    // object for as long as its content stays, since the caches of drawn
    // values know a value by its object.
    vxValue StableRealModeValue() const
    {
        vxValue fresh = this->RealModeValue();
        if (this->IsAngleValue())
            fresh.SetIsAngle(true);
        if (!HaveSameContent(fresh, realValue_))
            realValue_ = fresh;
        return realValue_;
    }

    bool selected_ = false;
    mutable vxValue realValue_;
};
