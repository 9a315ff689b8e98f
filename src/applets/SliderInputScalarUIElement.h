// A slider that sets one figure variable between two limits and animates
// it: Go steps the variable through its range, Stop halts it. Java gets a
// scrollbar of the runtime library and a step routine, the page a range
// input with a Go/Stop button and a timer-driven step function, Lua a
// control entry with its step function, Mathematica a plain Slider.
//
// The limits, the initial value and the style are written as given, in
// either order of the limits. A duration of 0 or below is written as 1 so
// that the step size of the script targets stays finite.
#pragma once

#include <string>

#include "applets/UIElement.h"
#include "numeric/SCReal.h"

class SliderInputScalarUIElement : public InputScalarUIElement {
public:
    // Styles: 0 bounce, 1 loop, 2 there and back then stop, 3 once then stop.
    static constexpr std::int32_t kBounce = 0;
    static constexpr std::int32_t kLoop = 1;
    static constexpr std::int32_t kThereAndBack = 2;
    static constexpr std::int32_t kOnce = 3;

    SliderInputScalarUIElement(const SymScalar& variable, SCReal minimum, SCReal maximum, SCReal initialValue,
                               std::int32_t animationStyle, std::int32_t duration, std::int32_t format);

    void JavaDeclare(CodeBuffer& buffer) const override;
    void JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const override;
    // One step of the applet's animation thread, a fortieth of the range:
    // style 0 turns at the limits, every other restarts at the lower one.
    void JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer) const override;
    void MathematicaControl(CodeBuffer& buffer, bool isLast) const override;
    void JavaScriptDeclare(CodeBuffer& buffer) const override;
    void JavaScriptReadInput(CodeBuffer& buffer) const override;
    void JavaScriptInit(CodeBuffer& buffer) const override;
    void JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const override;
    void HtmlTableRow(CodeBuffer& buffer) const override;
    void LuaAfterControls(CodeBuffer& buffer) const override;
    void LuaReadInput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;
    // "UIIN" + identifier: the page's value display.
    std::u16string GetIdentifier() const override;

    std::u16string GetRangeName() const { return u"range" + identifier; }
    std::u16string GetButtonName() const { return u"button" + identifier; }
    std::u16string GetButtonId() const { return identifier + u"Button"; }
    std::u16string GetIntervalName() const { return identifier + u"Interval"; }
    std::u16string GetIntervalDeltaName() const { return identifier + u"IntervalDelta"; }
    std::u16string GetIntervalDirectionName() const { return identifier + u"IntervalDirection"; }
    std::u16string GetIncrementName() const { return identifier + u"Increment"; }
    // The limits with 15 significant digits ("0.0" below 1e-12).
    std::u16string GetMinimumText() const;
    std::u16string GetMaximumText() const;
    // The seconds of one sweep as written: `duration`, or 1 when it is not positive.
    std::int32_t GetWrittenDuration() const;
    // The Lua entry's step function, from ",increment = function()" to "end".
    void WriteLuaIncrementFunction(CodeBuffer& buffer) const;

    SCReal maximum;
    SCReal minimum;
    SCReal initialValue;
    std::int32_t duration;
    std::int32_t animationStyle;

private:
    // The number of 100 ms steps of one sweep.
    std::u16string GetSweepText() const;
    // A value with the element's printf format.
    std::u16string CText(SCReal value) const;
    void WriteJavaScriptIncrementFunction(CodeBuffer& buffer) const;
};
