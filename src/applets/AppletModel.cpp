/*
 * Hands each pass of a program writer to the list that holds the matching elements, and works out
 * the canvas size. Declaring, computing and bounding go through all the objects, as do Java
 * drawing and the Mathematica passes. JavaScript and Lua drawing follow the drawing list instead,
 * so an object missing from it is still computed but not drawn there. Setting either view region
 * clears the shared flag boundsFollowFigure, and from then on the canvas getters fit the requested
 * size to the regions' proportions.
 */
#include "applets/AppletModel.h"

#include <cmath>
#include <cstdint>

#include "applets/UIElement.h"

namespace {

// Below this y extent a region counts as square.
constexpr double kFlatExtent = 1e-8;

// Each object of the drawing list after its comment line, drawn into "ctx".
template <typename Draw>
void DrawingListPass(const SCList<AppletGeometryObject>& drawingList, CodeBuffer& buffer, std::u16string_view comment,
                     Draw draw)
{
    // The caller's prefix carries the comment sign of the target language, so one loop serves
    // both: "// Draw " or "-- Draw ", followed by the identifier.
    for (const AppletGeometryObject* object : drawingList) {
        buffer.AppendLine(std::u16string(comment) + object->identifier);
        draw(*object);
    }
}

}  // namespace

double RegionAspectRatio(const s_region& region)
{
    const double dy = region.ymax.value - region.ymin.value;
    // Keeps the division below away from a zero or tiny height. A region 4 wide and 2 high gives
    // 2, and swapped minimum and maximum give the same through the absolute value.
    if (std::fabs(dy) < kFlatExtent)
        return 1.0;
    return std::fabs((region.xmax.value - region.xmin.value) / dy);
}

AppletModel::~AppletModel() = default;

void AppletModel::JavaDeclare(CodeBuffer& buffer) { objects.JavaDeclare(buffer); }
void AppletModel::JavaCompute(CodeBuffer& buffer) { objects.JavaCompute(buffer); }
void AppletModel::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) { objects.JavaDraw(graphics, buffer); }
void AppletModel::JavaBounds(const std::u16string& box, CodeBuffer& buffer) { objects.JavaBounds(box, buffer); }

void AppletModel::JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator)
{
    objects.JavaScriptDeclare(buffer, generator);
}

void AppletModel::JavaScriptCompute(CodeBuffer& buffer) { objects.JavaScriptCompute(buffer); }

void AppletModel::JavaScriptDraw(CodeBuffer& buffer)
{
    DrawingListPass(drawingList, buffer, u"// Draw ",
                    [&](const AppletGeometryObject& o) { o.JavaScriptDraw(buffer, u"ctx"); });
}

void AppletModel::JavaScriptBounds(CodeBuffer& buffer) { objects.JavaScriptBounds(buffer); }

void AppletModel::MarkDraggablePoints(const std::vector<gobject*>& draggedObjects)
{
    objects.MarkDraggablePoints(draggedObjects);
}

void AppletModel::LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) { objects.LuaDeclare(buffer, generator); }
void AppletModel::LuaCompute(CodeBuffer& buffer) { objects.LuaCompute(buffer); }

void AppletModel::LuaDraw(CodeBuffer& buffer)
{
    DrawingListPass(drawingList, buffer, u"-- Draw ", [&](const AppletGeometryObject& o) { o.LuaDraw(buffer, u"ctx"); });
}

void AppletModel::LuaBounds(CodeBuffer& buffer) { objects.LuaBounds(buffer); }
void AppletModel::MathematicaGraphics(CodeBuffer& buffer) { objects.MathematicaGraphics(buffer); }
void AppletModel::MathematicaAfterGraphics(CodeBuffer& buffer) { objects.MathematicaAfterGraphics(buffer); }
void AppletModel::JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer) { inputs.JavaAnimate(canvas, buffer); }
void AppletModel::CollectGeometryValues(SymScalarList& values) { objects.CollectValues(values); }

void AppletModel::CollectOutputValues(SymScalarList& values)
{
    // The order of the outputs is kept, with x before y for a vector. An element of neither kind
    // adds no value.
    for (const UIElement* element : outputs) {
        if (const auto* scalar = dynamic_cast<const ScalarUIElement*>(element)) {
            values.AppendCopy(scalar->variable);
        } else if (const auto* vector = dynamic_cast<const VectorUIElement*>(element)) {
            values.AppendCopy(vector->variable.GetX());
            values.AppendCopy(vector->variable.GetY());
        }
    }
}

void AppletModel::SetWorldBounds(s_region bounds)
{
    worldBounds = bounds;
    boundsFollowFigure = false;
}

void AppletModel::SetScreenBounds(s_region bounds)
{
    screenBounds = bounds;
    boundsFollowFigure = false;
}

int AppletModel::GetCanvasWidth() const
{
    if (boundsFollowFigure)
        return width;
    // The width that suits the full height, capped at the requested one. For 800 by 600, a square
    // screen region gives 600, while a 2:1 region would need 1200 and so keeps 800. A fraction of
    // a pixel is rounded up.
    const double r = RegionAspectRatio(screenBounds);
    const double scaled = static_cast<std::uint32_t>(height) * r;
    if (SCRealGreater(SCReal(scaled), SCReal(double(width))))
        return width;
    return static_cast<int>(std::ceil(scaled));
}

int AppletModel::GetCanvasHeight() const
{
    if (boundsFollowFigure)
        return height;
    // The counterpart of the width, but measured on the world bounds. For 800 by 600, a 2:1 region
    // would need a width of 1200, so the height shrinks to 800 / 2 = 400; a square region keeps
    // 600. With a width of zero or more, a ratio of 0 does not reach the division, because 0 is
    // not greater than the width.
    const double r = RegionAspectRatio(worldBounds);
    if (SCRealGreater(SCReal(height * r), SCReal(double(width))))
        return static_cast<int>(std::ceil(width / r));
    return height;
}
