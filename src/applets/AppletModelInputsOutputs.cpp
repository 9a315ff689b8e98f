// The model's add operations for input controls and output labels.
#include <string>

#include "applets/AppletGeometryPoint.h"
#include "applets/AppletModel.h"
#include "applets/DragHandleInputUIElement.h"
#include "applets/DraggablePointProportionalScalarUIElement.h"
#include "applets/SliderInputScalarUIElement.h"
#include "applets/TextInputUIElements.h"
#include "applets/TextOutputUIElements.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/IntermediateVariableFunctionals.h"

namespace {

// A copy of the expression with every intermediate variable renamed. The
// copy is a deep one: a shallow copy would share the engine's intermediate
// variables, and renaming them would change the document's own expressions.
SymScalar Suffixed(const SymScalar& expression, AppendToJavaIVNameFunctional& rename)
{
    // The copy is what gets renamed, so the caller's expression keeps its names. When DeepCopy
    // answers false, MakeUnique has to run before the visit, because Visit changes the copy in
    // place.
    SymScalar copy = expression;
    if (!copy.DeepCopy())
        copy.MakeUnique();
    rename.Visit(copy);
    return copy;
}

// The number is the count of outputs already in the list, so the suffix must be taken before the
// new element is appended: the first output gets _OUT0, the third _OUT2. Two outputs built from
// the same intermediate variable thus use different names for it.
std::u16string OutputSuffix(const UIElementList& outputs)
{
    // The digits are plain ASCII, so widening them one char at a time gives correct UTF-16.
    const std::string digits = std::to_string(outputs.GetCount());
    return u"_OUT" + std::u16string(digits.begin(), digits.end());
}

}  // namespace

void AppletModel::AddTextInput(const SymScalar& variable, const std::u16string& label, SCReal initialValue,
                               std::int32_t format)
{
    auto* element = new TextInputScalarUIElement(variable, initialValue, format);
    element->label = label;
    inputs.Append(element);
}

void AppletModel::AddFunctionTextInput(const SymScalar& variable, const std::u16string& label, bool multiline,
                                       std::int32_t format)
{
    auto* element = new FunctionTextInputScalarUIElement(variable, multiline, format);
    element->label = label;
    inputs.Append(element);
}

void AppletModel::AddSliderInput(const SymScalar& variable, SCReal minimum, SCReal maximum, SCReal initialValue,
                                 const std::u16string& label, std::int32_t animationStyle, std::int32_t duration,
                                 std::int32_t format)
{
    auto* element =
        new SliderInputScalarUIElement(variable, minimum, maximum, initialValue, animationStyle, duration, format);
    element->label = label;
    inputs.Append(element);
}

void AppletModel::AddDraggablePointInput(const SymScalar& variable, SCReal minimum, SCReal maximum,
                                         SCReal currentValue, SCReal handleSize, AppletGeometryObject* point,
                                         AppletGeometryObject* path, AppletGeometryObject* pathEnd)
{
    // The drag flag is set on the geometry object itself, not on the element. If point is null or
    // of another type the cast gives null: no flag is set, and the input is still appended, with a
    // null handle.
    auto* handle = dynamic_cast<AppletGeometryPoint*>(point);
    if (handle != nullptr)
        handle->draggable = true;
    // The constructor takes the current value ahead of the range, unlike this method's parameters;
    // all are SCReal, so a swapped order would still compile.
    inputs.Append(new DraggablePointProportionalScalarUIElement(variable, currentValue, minimum, maximum, handle, path,
                                                                dynamic_cast<AppletGeometryPoint*>(pathEnd),
                                                                handleSize));
}

void AppletModel::AddDragHandleInput(const SymVector& variable, SCReal handleSize, gobject* draggedObject)
{
    inputs.Append(new DragHandleInputUIElement(variable, handleSize, draggedObject));
}

void AppletModel::AddScalarOutput(const SymScalar& expression, const std::u16string& label, std::int32_t format)
{
    AppendToJavaIVNameFunctional rename(OutputSuffix(outputs));
    auto* element = new TextOutputScalarUIElement(Suffixed(expression, rename), format);
    element->label = label;
    outputs.Append(element);
}

void AppletModel::AddVectorOutput(const SymVector& expression, const std::u16string& label, std::int32_t format)
{
    // One rename serves both coordinates, so an intermediate variable used by x and y gets the
    // same suffix in both. With two outputs listed that is _OUT2; the vector is appended as one
    // element, so the next output gets _OUT3.
    AppendToJavaIVNameFunctional rename(OutputSuffix(outputs));
    const SymScalar x = Suffixed(expression.GetX(), rename);
    const SymScalar y = Suffixed(expression.GetY(), rename);
    auto* element = new TextOutputVectorUIElement(SymVector(x, y), format);
    element->label = label;
    outputs.Append(element);
}
