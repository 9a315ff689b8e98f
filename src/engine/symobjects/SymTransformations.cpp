// The symbolic transformation objects and their construction choice.
#include "engine/symobjects/SymTransformations.h"

#include <cmath>

#include "engine/graph/StepChoice.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/TransformationSteps.h"

namespace {

using step_choice::G;
using step_choice::Make;
using step_choice::OpenEdgeKinds;
using step_choice::OtherEnd;

// Implied dilation factors smaller than this in magnitude are treated as zero by MeasureValue.
constexpr double kDegenerateFactor = 1e-8;

}  // namespace

SymScalar GetTransformSymbolicParameter(const SymGTransform& transformation)
{
    // The kind is found by a cast, and other transformations yield an exact 0. A result of 0
    // therefore does not distinguish a rotation by 0 from a translation or reflection.
    if (const auto* central = dynamic_cast<const SymGCentralTransform*>(&transformation))
        return central->ValueExpression();
    return SymScalar::ConstructInt(0);
}

// ---- rotations and dilations -------------------------------------------------------

SymGCentralTransform::SymGCentralTransform(SolvingContext* context)
    : SymGTransform(context), centre_(SymScalar::ConstructInt(0), SymScalar::ConstructInt(0))
{
    // The angle or factor is an exact 0 until SetParameter or SetSymbolicValue replaces it.
    value_expression = SymScalar::ConstructInt(0);
}

bool SymGCentralTransform::ChooseConstruction(const gcentral_transform& vertex, std::unique_ptr<construction>* out,
                                              bool make) const
{
    gobject* self = G(&vertex);
    if (vertex.open_equations == 0)
        return Make<SymNullCentralTransformConstruction>(out, make, context_, self);
    gobject* centre = OpenDefiningObject(vertex);
    // Without a defining object the test stops before Make, so no step is created with a null
    // centre.
    return centre != nullptr && Make<SymConstructCentralTransformP>(out, make, context_, centre, self);
}

SymGCentralVertex::SymGCentralVertex(bool dilation, SolvingContext* context, const SymVector& centre,
                                     const SymScalar& parameter)
    : gcentral_transform(dilation, parameter.GetValue()), SymGCentralTransform(context)
{
    // Both bases have a SetCentre, so the calls are qualified: the first sets the numeric centre,
    // the second the exact one. The map is built last because it reads the centre and the
    // parameter.
    gcentral_transform::SetCentre(centre.ToNumericPoint());
    SymGCentralTransform::SetCentre(centre);
    SetParameter(parameter);
    UpdateSymTransform();
}

void SymGCentralVertex::UpdateSymTransform()
{
    const SymPoint q = SymGCentralTransform::GetCentre();
    const SymScalar& parameter = ValueExpression();
    if (dilation)
        transform_ = MakeSymDilation(parameter, q);
    else if (q.GetX().IsZero() && q.GetY().IsZero())
        transform_ = MakeSymRotationAboutOrigin(parameter);
    else
        transform_ = MakeSymRotation(parameter, q);
    // The numeric amount is set before the numeric map is rebuilt, so that the map follows the new
    // parameter.
    amount = parameter.GetValue();
    RebuildTransform();
}

void SymGCentralVertex::SetNumericValue(SCReal x)
{
    // Only the cached value and the amount change. GetSymTransform returns the earlier map until
    // UpdateSymTransform runs.
    value_expression.SetNumericValue(x);
    amount = x;
}

SCReal SymGCentralVertex::MeasureValue() const
{
    const SCReal implied = ImpliedParameter();
    // With a stored factor of 2, an implied factor of 3e-9 gives 2. An implied factor of -2
    // passes, as its magnitude is tested, and a rotation may imply any small angle.
    if (dilation && std::abs(implied.value) < kDegenerateFactor)
        return ValueExpression().GetValue();
    return implied;
}

// ---- reflections -----------------------------------------------------------------

SymGReflection::SymGReflection(SolvingContext* context, const SymLine& mirror) : SymGTransform(context), mirror_(mirror)
{
    // The qualified call reaches the numeric setter, which this class's own SetMirrorLine hides.
    // The exact mirror was already stored by the initialiser.
    greflection::SetMirrorLine(mirror.ToNumericLine());
    RebuildTransform();
    UpdateSymTransform();
}

void SymGReflection::UpdateSymTransform() { transform_ = MakeSymReflection(mirror_); }

bool SymGReflection::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    gobject* self = G(this);
    if (open_equations == 0)
        return Make<SymNullReflectionConstruction>(out, make, context_, self);
    if (gobject* line = OpenDefiningObject(*this))
        return Make<SymConstructReflectionL>(out, make, context_, line, self);
    gobject* p1 = nullptr;
    gobject* p2 = nullptr;
    // The points are used only if ReadReflectionPoints succeeds; otherwise no step is offered.
    return ReadReflectionPoints(*this, p1, p2) && Make<SymConstructReflectionPP>(out, make, context_, p1, p2, self);
}

// ---- translations ----------------------------------------------------------------

SymGTranslation::SymGTranslation(SolvingContext* context, const SymVector& v) : SymGTransform(context), vector_(v)
{
    SetVector(v.ToNumericVector());
    // This override builds the numeric and the exact map, so both vectors must be set before it
    // runs.
    RebuildTransform();
}

void SymGTranslation::RebuildTransform()
{
    gtranslation::RebuildTransform();
    transform_ = MakeSymTranslation(vector_);
}

bool SymGTranslation::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    gobject* self = G(this);
    if (open_equations == 0)
        return Make<SymNullTranslationConstruction>(out, make, context_, self);
    if (gobject* vector = OpenDefiningObject(*this))
        return Make<SymConstructTranslationV>(out, make, context_, vector, self);
    const OpenEdgeKinds open(*this, 3);
    // Checking the number of collected edges as well keeps the loops below within the three
    // entries they read.
    if (open_equations != 3 || open.n < 3)
        return false;
    // One open edge of another kind among the three rules the step out.
    for (int i = 0; i < 3; ++i)
        if (open.code[i] != GKind::TransformDefinition)
            return false;
    // The first vector found defines the translation, and the other two edges are not passed to
    // the step. An edge with no object at its far end is skipped.
    for (int i = 0; i < 3; ++i)
        if (gobject* end = OtherEnd(open.e[i], this); end != nullptr && end->GetTypeId() == GType::Vector)
            return Make<SymConstructTranslationV>(out, make, context_, end, self);
    return false;
}
