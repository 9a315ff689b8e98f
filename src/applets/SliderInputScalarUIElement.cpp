/*
 * Writes the program text of an animated slider for Java, Mathematica, JavaScript with its HTML,
 * and Lua, line by line into the caller's CodeBuffer. The pieces find each other in the generated
 * program through names built from the identifier, so a name changed in one writer must change in
 * its partners. In the page, the init code needs the declarations and the table row, and the event
 * wiring needs the init code. There Go starts a timer, the timer calls the increment function, and
 * that function moves the variable and calls onAnimate.
 */
#include "applets/SliderInputScalarUIElement.h"

#include <cstdint>

#include "applets/AppletText.h"

namespace {

// SCReal::Format word of the limits: 15 significant digits.
constexpr int kLimitDigits = 15;
// Java: one sweep of the range takes this many animation steps.
constexpr int kJavaStepsPerSweep = 40;
// The page's range input moves in hundredths of the range.
constexpr double kHtmlStepsPerRange = 100.0;
// Script targets: ten timer steps (of 100 ms) per second of the sweep.
constexpr std::int64_t kStepsPerSecond = 10;

}  // namespace

// The limits are passed minimum first but declared maximum first; both are SCReal, so the compiler
// does not notice a swap.
SliderInputScalarUIElement::SliderInputScalarUIElement(const SymScalar& variable, SCReal minimum, SCReal maximum,
                                                       SCReal initialValue, std::int32_t animationStyle,
                                                       std::int32_t duration, std::int32_t format)
    : InputScalarUIElement(variable),
      maximum(maximum),
      minimum(minimum),
      initialValue(initialValue),
      duration(duration),
      animationStyle(animationStyle)
{
    // format is inherited and so cannot stand in the initialiser list, and the parameter hides it,
    // hence this->.
    this->format = format;
}

std::u16string SliderInputScalarUIElement::GetIdentifier() const { return u"UIIN" + identifier; }
std::u16string SliderInputScalarUIElement::GetMinimumText() const { return minimum.Format(kLimitDigits); }
std::u16string SliderInputScalarUIElement::GetMaximumText() const { return maximum.Format(kLimitDigits); }

std::int32_t SliderInputScalarUIElement::GetWrittenDuration() const { return duration > 0 ? duration : 1; }

std::u16string SliderInputScalarUIElement::GetSweepText() const
{
    // kStepsPerSecond is 64 bits wide, so the product is formed in 64 bits and a large duration
    // cannot overflow it. A duration of 3 gives "30"; 0 counts as 1 and gives "10".
    return AppletFormat(u"%lld", static_cast<long long>(GetWrittenDuration() * kStepsPerSecond));
}

// Used for the numbers in the HTML row and the Lua entry. The limits that the step code works with
// come from GetMinimumText and GetMaximumText instead and do not depend on the element's format.
std::u16string SliderInputScalarUIElement::CText(SCReal value) const { return AppletFormat(GetCFormat(), value.value); }

// ---- Java ----

void SliderInputScalarUIElement::JavaDeclare(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"AnimateScrollbar " + identifier + u";");
}

void SliderInputScalarUIElement::JavaCreate(const std::u16string& canvas, const std::u16string& panel,
                                            CodeBuffer& buffer) const
{
    buffer.AppendLine(identifier + u" = new AnimateScrollbar( Scrollbar.HORIZONTAL," + GetMinimumText() + u"," +
                      GetMaximumText() + u"," + canvas + u"." + GetVariableName() + u" );");
    JavaAddToPanel(panel, buffer);
    // The button is fetched from the scrollbar, so this line has to follow its construction.
    buffer.AppendLine(u"animbutton = " + identifier + u".GetButton();");
}

void SliderInputScalarUIElement::JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer) const
{
    const std::u16string value = canvas + u"." + GetVariableName();
    const SCReal step =
        SCRealMultiply(SCRealSubtract(maximum, minimum), SCReal::ConstructFromInt(kJavaStepsPerSweep).Reciprocal());
    buffer.AppendLine(value + u" += direction *" + step.Format(kLimitDigits) + u";");
    // The generated test runs after the step, so it compares with a point one step inside the
    // limit. With limits 0 and 10 the step is 0.25 and upper is 9.75: a value of 9.75 still
    // passes, and the next step reaches 10, which turns a bounce round or, in the other styles, is
    // replaced by 0. A test against 10 itself would let the value run on to 10.25.
    const std::u16string upper = SCRealSubtract(maximum, step).Format(kLimitDigits);
    if (animationStyle == kBounce) {
        // The mirror image on the way down: 0.25 is not below 0.25, so the value reaches 0 before
        // it turns.
        const std::u16string lower = SCRealAdd(minimum, step).Format(kLimitDigits);
        buffer.AppendLine(u"if (" + value + u" > " + upper + u" ) direction = -1;");
        buffer.AppendLine(u"if (" + value + u" < " + lower + u" ) direction = 1;");
    } else {
        buffer.AppendLine(u"if (" + value + u" > " + upper + u" ) " + value + u" = " + GetMinimumText() + u";");
    }
}

// ---- Mathematica ----

void SliderInputScalarUIElement::MathematicaControl(CodeBuffer& buffer, bool isLast) const
{
    // Dynamic ties the slider to the variable in both directions. The initial value, duration and
    // style are not written for this target.
    MathematicaRow(u"Slider[Dynamic[" + GetVariableName() + u"],{" + GetMinimumText() + u"," + GetMaximumText() + u"}]",
                   isLast, buffer);
}

// ---- JavaScript and the page ----

void SliderInputScalarUIElement::JavaScriptDeclare(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"var slider" + identifier + u";");
    // One Point carries both limits, x the minimum and y the maximum; the step function, rangeVal
    // and correctSlider all take them from it.
    buffer.AppendLine(u"var " + GetRangeName() + u" = new Point(" + GetMinimumText() + u", " + GetMaximumText() + u");");
    buffer.AppendLine(u"var text" + GetIdentifier() + u";");
    buffer.AppendLine(u"var " + GetIntervalDeltaName() + u";");
    buffer.AppendLine(u"var " + GetIntervalDirectionName() + u";");
    buffer.AppendLine(u"var " + GetButtonName() + u";");
    WriteJavaScriptIncrementFunction(buffer);
}

void SliderInputScalarUIElement::WriteJavaScriptIncrementFunction(CodeBuffer& buffer) const
{
    // The test relies on the four styles being the consecutive numbers 0 to 3. For any other
    // number no function is written.
    if (animationStyle < kBounce || animationStyle > kOnce)
        return;
    const std::u16string var = GetVariableName();
    const std::u16string range = GetRangeName();
    const std::u16string delta = GetIntervalDeltaName();
    const std::u16string direction = GetIntervalDirectionName();
    const auto line = [&buffer](const std::u16string& text) { buffer.AppendLine(text); };
    // The lines that end a run from inside the step function. Both users write a return after
    // them, so the final update comes from the line written here and not from onAnimate at the
    // end.
    const auto stop = [&] {
        line(GetButtonName() + u".innerHTML = \"Go\";");
        line(u"window.clearInterval(" + GetIntervalName() + u");");
        line(RuntimeUpdateLine(false));
    };
    line(u"function " + GetIncrementName() + u"()");
    line(u"{");
    // Because the test comes before the step, the variable can pass a limit by up to one step.
    // With limits 0 and 10 and a delta of 1, the value 10 is not above 10 and becomes 11; the next
    // call sees 11, sets the direction to -1 and goes back to 10.
    if (animationStyle == kBounce || animationStyle == kThereAndBack) {
        // Compare with the limits themselves, then step.
        line(u"if (" + var + u" > " + range + u".y )");
        line(u"{");
        line(direction + u" = -1;");
        line(u"}");
        line(u"if (" + var + u" < " + range + u".x )" + (animationStyle == kThereAndBack ? u" " : u""));
        line(u"{");
        if (animationStyle == kBounce) {
            line(direction + u" = 1;");
        } else {
            stop();
            // Go does not set the direction, so it is put back here; otherwise the next run would
            // start downwards.
            line(direction + u" = 1;");
            line(u"return;");
        }
        line(u"}");
        line(var + u" = " + var + u" + " + delta + u"*" + direction + u";");
    } else {
        // Step first, then compare with the upper limit less one step.
        line(var + u" = " + var + u" + " + delta + u";");
        line(u"if(" + var + u" > " + range + u".y -" + delta + u")");
        line(u"{");
        if (animationStyle == kLoop) {
            line(var + u" = " + range + u".x;");
        } else {
            stop();
            line(u"return;");
        }
        line(u"}");
    }
    line(u"onAnimate()");
    line(u"}");
}

void SliderInputScalarUIElement::JavaScriptReadInput(CodeBuffer& buffer) const
{
    const std::u16string var = GetVariableName();
    buffer.AppendLine(var + u" = rangeVal(slider" + identifier + u", " + GetRangeName() + u");");
    // The variable name stands unquoted, so eval receives the number itself and returns it
    // unchanged before it is formatted.
    buffer.AppendLine(u"text" + GetIdentifier() + u".innerHTML = eval(" + var + u")." + GetJavaScriptFormatCall() + u";");
}

void SliderInputScalarUIElement::JavaScriptInit(CodeBuffer& buffer) const
{
    const std::u16string slider = u"slider" + identifier;
    const std::u16string button = GetButtonName();
    const std::u16string range = GetRangeName();
    const auto line = [&buffer](const std::u16string& text) { buffer.AppendLine(text); };
    // The ids looked up in this method are the ones HtmlTableRow writes, so the row must be in the
    // page before this code runs.
    line(slider + u" = document.getElementById(\"" + identifier + u"\");");
    line(u" ");
    // Needs the slider element found just above and the range from JavaScriptDeclare.
    line(u"correctSlider(" + slider + u", " + range + u");");
    line(u" ");
    line(u"text" + GetIdentifier() + u" = document.getElementById(\"" + GetIdentifier() + u"\");");
    line(u" ");
    line(GetIntervalDirectionName() + u" = 1;");
    line(u" ");
    line(button + u" = document.getElementById(\"" + GetButtonId() + u"\");");
    line(u" ");
    line(button + u".onclick = function() {");
    // The button's text is the only record of whether the timer runs. The row must therefore start
    // with exactly "Go", and every place that stops the timer must write it back.
    line(u"if (" + button + u".innerHTML == \"Go\")");
    line(u"{");
    line(button + u".innerHTML = \"Stop\";");
    // Worked out at each start, so it follows the range as it is then. Limits 0 and 10 with a
    // duration of 5 give 10 / 50 = 0.2 per call.
    line(GetIntervalDeltaName() + u" = (" + range + u".y - " + range + u".x) / " + GetSweepText() + u";");
    // A run that ends by itself starts from the lower limit; bounce and loop go on from the
    // present value.
    if (animationStyle == kThereAndBack || animationStyle == kOnce)
        line(GetVariableName() + u" = " + range + u".x;");
    // The timer gets its code as a string, which the browser evaluates in global scope, so the
    // increment function must be a global one.
    line(GetIntervalName() + u" = window.setInterval(\"" + GetIncrementName() + u"()\",100);");
    line(u"} else {");
    line(button + u".innerHTML = \"Go\";");
    line(u"window.clearInterval(" + GetIntervalName() + u");");
    // A run halted on its way down must not resume downwards at the next Go.
    line(GetIntervalDirectionName() + u" = 1;");
    line(u"}");
    line(u"};");
}

void SliderInputScalarUIElement::JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const
{
    const std::u16string slider = u"slider" + identifier;
    buffer.AppendLine(slider + u".onchange = function() {");
    buffer.AppendLine(RuntimeUpdateLine(boundsFollowFigure));
    buffer.AppendLine(u"};");
    buffer.AppendLine(u" ");
    // Calling the handler once makes the first update without waiting for the user to move the
    // slider.
    buffer.AppendLine(slider + u".onchange();");
    buffer.AppendLine(u" ");
}

void SliderInputScalarUIElement::HtmlTableRow(CodeBuffer& buffer) const
{
    const std::u16string minText = CText(minimum);
    const std::u16string maxText = CText(maximum);
    // Ten fixed decimals whatever the element's format, so a coarse display format does not round
    // the step: limits 0 and 10 give 0.1000000000.
    const std::u16string step = AppletFormat(u"%.10f", (maximum.value - minimum.value) / kHtmlStepsPerRange);
    const auto line = [&buffer](const std::u16string& text) { buffer.AppendLine(text); };
    line(u"<tr>");
    line(u" <td >" + EscapeHtmlText(label) + u"</td>");
    line(u" <td colspan=\"3\"> <input id=\"" + identifier + u"\" type=\"range\" style=\"width:100%\" min=\"" + minText +
         u"\" max=\"" + maxText + u"\" step=\"" + step + u"\" value=\"" + CText(initialValue) + u"\" /> </td>");
    line(u" <td class=\"qvInputButton\"> <button id=\"" + GetButtonId() + u"\" type=\"button\">Go</button> </td>");
    line(u"</tr>");
    line(u"<tr>");
    line(u"<td></td>");
    line(u" <td class=\"qvInputLowerLimit\">" + minText + u"</td>");
    // The 0 only fills the cell until JavaScriptReadInput writes the formatted value into this
    // span.
    line(u" <td class=\"qvInputCurrentValue\"> <span id=\"" + GetIdentifier() + u"\">0</span> </td>");
    line(u" <td class=\"qvInputUpperLimit\">" + maxText + u"</td>");
    line(u"</tr>");
}

// ---- Lua ----

bool SliderInputScalarUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    LuaEntrySeparator(commaFirst, buffer);
    // The table entry is left open here, because the increment function is its last field and
    // brings its own leading comma.
    buffer.AppendLine(u"{label = \"" + EscapeStringLiteral(label, AppletLanguage::Lua) + u"\", value = " +
                      CText(initialValue) + u", min = " + CText(minimum) + u", max = " + CText(maximum) +
                      u", type = \"slider\", duration =" + AppletFormat(u"%d", GetWrittenDuration()) +
                      u",style = " + AppletFormat(u"%d", animationStyle) + u",delta = 0.1");
    WriteLuaIncrementFunction(buffer);
    buffer.AppendLine(u"}");
    return true;
}

void SliderInputScalarUIElement::WriteLuaIncrementFunction(CodeBuffer& buffer) const
{
    const std::u16string var = GetVariableName();
    const std::u16string range = GetRangeName();
    // The product needs no brackets where it is inserted, since * binds tighter than the + and -
    // around it.
    const std::u16string delta = GetIntervalDeltaName() + u"*DELTA_MULTIPLIER";
    const std::u16string direction = GetIntervalDirectionName();
    // A line one level further in than the one before it.
    const auto inner = [&buffer](const std::u16string& text) {
        buffer.LevelUp();
        buffer.AppendLine(text);
        buffer.LevelDown();
    };
    buffer.AppendLine(u",increment = function()");
    buffer.LevelUp();
    if (animationStyle == kBounce || animationStyle == kThereAndBack) {
        buffer.AppendLine(u"if " + var + u" > " + range + u"Max then");
        inner(direction + u" = -1;");
        buffer.AppendLine(u"elseif " + var + u" < " + range + u"Min then");
        inner(direction + u" = 1;");
        buffer.AppendLine(u"end");
        buffer.AppendLine(var + u" = " + var + u" + " + delta + u"*" + direction);
    } else if (animationStyle == kLoop || animationStyle == kOnce) {
        buffer.AppendLine(var + u" = " + var + u" + " + delta);
        buffer.AppendLine(u"if " + var + u" > " + range + u"Max-" + delta + u" then");
        inner(var + u" = " + range + u"Min");
        buffer.AppendLine(u"end");
    }
    // Stands outside the style branches, so a style outside 0 to 3 still gets a valid function,
    // one that only calls this.
    buffer.AppendLine(u"onAnimate()");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
}

void SliderInputScalarUIElement::LuaAfterControls(CodeBuffer& buffer) const
{
    const std::u16string range = GetRangeName();
    // The increment function reads these globals when it is called, not when it is defined, so
    // they may follow the control table but must be set before the first step.
    buffer.AppendLine(range + u"Min = " + GetMinimumText());
    buffer.AppendLine(range + u"Max = " + GetMaximumText());
    buffer.AppendLine(GetIntervalDeltaName() + u" = (" + range + u"Max - " + range + u"Min) / " + GetSweepText());
    buffer.AppendLine(GetIntervalDirectionName() + u"= 1");
}

void SliderInputScalarUIElement::LuaReadInput(CodeBuffer& buffer, int& controlIndex) const
{
    // controlIndex counts from 0 and Lua tables from 1: index 0 reads controlArray[1]. The
    // increment hands the next element its own entry, so elements must be read in the order their
    // entries were written.
    buffer.AppendLine(GetVariableName() + AppletFormat(u" = controlArray[%d].objValue:getValue()", controlIndex + 1));
    ++controlIndex;
}
