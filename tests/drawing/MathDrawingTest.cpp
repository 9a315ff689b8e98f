// Typeset mathematics on a real anti-aliased context with pinned fonts:
// the display's level fonts and metrics, boxes against the ink they leave,
// the math operations of the context and the rendered-value caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "SameImage.h"
#include "document/vxDisplayProperties.h"
#include "document/vxValue.h"
#include "drawing/math/ktMath2D.h"
#include "drawing/math/vxImageBuffer.h"
#include "symbolic/layout/FixedMetricMathDisplay.h"
#include "symbolic/layout/LayoutOptions.h"

namespace {

// Sets the font and mathSettings only; mode and colour keep what a new MathDrawStyle holds, so a
// test that needs others sets them on the returned copy.
MathDrawStyle StyleIn(const wxString& face, int points)
{
    MathDrawStyle style;
    style.SetFont(wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face));
    style.mathSettings = 15;
    return style;
}

// The vxValue is a temporary that dies with the statement. The expression is returned by value, so
// callers hold no reference into it.
SymExpression Parsed(const std::u16string& text) { return vxValue::ConstructFromText(text, 0).GetExpression(0); }

// The box of the pixels darker than the threshold; empty for none.
wxRect InkBox(const wxImage& image, int threshold = 200)
{
    // Starts empty, and the first dark pixel replaces it instead of being joined to it, so the
    // corner (0, 0) is not drawn into the box.
    wxRect box;
    // Dark pixels at (3, 5) and (7, 6) give first the 1 x 1 box at (3, 5), then their union: x 3,
    // y 5, width 5, height 2. The comparison is strict: with the default threshold a grey of 199
    // counts as ink and 200 does not.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (Grey(image, x, y) < threshold)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// The ink test depends on this list in three ways: it numbers saved pictures by position in the
// array, gives more slack to texts that begin with "integrate", and picks two entries to save by
// their exact text. Reordering or rewording entries changes those results.
const std::u16string kExpressions[] = {
    u"x",          u"a/b",          u"(x+1)/(x-1)", u"sqrt(2)",       u"sqrt(x^2+1)",  u"x^2",
    u"x^(y^z)",    u"x^(y^(z^w))",  u"e^(i*pi)",    u"sum(k,k=1,n)",  u"integrate(x^2,x)",   u"integrate(sin(x),x,0,pi)",
    u"(1,2)",      u"(a/b, sqrt(c))", u"abs(x-y)",  u"sin(x)^2+cos(x)^2", u"1/(1+1/(1+1/x))", u"sqrt(sqrt(x))",
    u"x_1+x_2",    u"(a+b)^2",      u"2*pi*r",      u"a^2+b^2=c^2",   u"sum(1/k^2,k=1,n)", u"3/4+5/6", u"(x,y)"};

}  // namespace

// For a base of 20 points the levels give 20, 15, 11 and 10. Level 5 still gives 10, so the
// shrinking stops at half; level -1 gives the full size, like level 0. A base of 1 stays at 1 on
// the deeper levels too, where 55 percent or a half would otherwise fall below one point.
TEST(MathDisplay, ScriptLevelFontsShrinkToThreeQuartersThenFiftyFivePercentThenHalf)
{
    DrawingCanvas canvas;
    struct Case {
        int base, level, expected;
    } cases[] = {{20, 0, 20}, {20, -1, 20}, {20, 1, 15}, {20, 2, 11}, {20, 3, 10}, {20, 5, 10}, {1, 1, 1},
                 {1, 2, 1},   {1, 5, 1}};
    for (const Case& c : cases) {
        // The base size comes in with the style, so each case needs a display of its own.
        ktMath2D display(&canvas.DC(), StyleIn("DejaVu Sans", c.base));
        EXPECT_EQ(display.GetLevelFont(c.level).GetPointSize(), c.expected) << c.base << " level " << c.level;
    }
}

TEST(MathDisplay, TinyFontsKeepGapsOfAtLeastOnePixel)
{
    DrawingCanvas canvas;
    // The size that yields a character width of 3 depends on the installed font and its rendering,
    // so it is searched for among 1 to 11 points instead of being fixed.
    for (int points = 1; points < 12; ++points) {
        ktMath2D display(&canvas.DC(), StyleIn("DejaVu Sans", points));
        // Nothing in this test selects a font on the context, so the width read here belongs to
        // the font that building the display left selected. Reading it before the display exists
        // would measure another font.
        if (canvas.DC().GetCharWidth() != 3)
            continue;
        const auto& m = display.GetMetrics();
        EXPECT_EQ(m.m25w, 1);
        EXPECT_EQ(m.m20w, 1);
        EXPECT_EQ(m.m40w, 1);
        EXPECT_EQ(m.m50w, 1);
        EXPECT_EQ(m.m875w, 2);
        // The first size that fits is enough. Leaving here also keeps the FAIL below for the case
        // where no size fitted, so the test cannot pass without having checked a gap.
        return;
    }
    FAIL() << "no DejaVu Sans size has a character width of 3";
}

TEST(MathDisplay, BigSignsAreMeasuredWithTheirOwnCharacterAtTwiceTheSize)
{
    DrawingCanvas canvas;
    const MathDrawStyle style = StyleIn("DejaVu Serif", 12);
    ktMath2D display(&canvas.DC(), style);
    // The size is changed on a copy; the style that the display was built from stays at 12 points.
    wxFont doubled = style.GetFont();
    doubled.SetPointSize(24);
    // Both signs go through the same checks; isSum picks which pair of display methods is compared
    // with the toolkit's extent for that character.
    for (auto [sign, isSum] : {std::pair{wxChar(0x03A3), true}, std::pair{wxChar(0x222B), false}}) {
        wxCoord w = 0, h = 0;
        // The font is handed over as an argument, so the measurement does not depend on the font
        // selected in the context and does not change it.
        canvas.DC().GetDC()->GetTextExtent(wxString(sign), &w, &h, nullptr, nullptr, &doubled);
        int mw = 0, mh = 0;
        if (isSum)
            display.GetSumSignExtent(0, mw, mh);
        else
            display.GetIntegralSignExtent(0, mw, mh);
        EXPECT_EQ(mw, w);
        EXPECT_EQ(mh, h);
        // Asked with 3 instead of 0, the height must still be that of the 24 point sign: big signs
        // do not shrink the way the level fonts do.
        EXPECT_EQ(isSum ? display.GetSumSignHeight(3) : display.GetIntegralSignHeight(3), h);
    }
}

TEST(MathDisplay, DejaVuSansHasEveryCharacterTheDisplayDraws)
{
    // U+03A3 and U+222B (big signs), U+21D2 and U+223C (relation symbols).
    FILE* pipe = popen("fc-list ':charset=3a3 222b 21d2 223c' family 2>/dev/null", "r");
    // popen fails only if the pipe or the shell cannot be started. A missing fc-list still gives a
    // valid pipe, but an empty one, and shows up as a failure of the search below.
    ASSERT_NE(pipe, nullptr);
    std::string families;
    char buffer[256];
    // A line longer than the buffer arrives in pieces of up to 255 characters; appending them
    // joins it again before the search.
    while (fgets(buffer, sizeof buffer, pipe))
        families += buffer;
    pclose(pipe);
    EXPECT_NE(families.find("DejaVu Sans"), std::string::npos) << families;
}

TEST(MathBox, PlainTextOfAPointHasNoSpaceAndAlignmentOnePutsTheTopLeftOnTheAnchor)
{
    DrawingCanvas canvas;
    // The space in the source text is gone after formatting and the fraction has become a decimal:
    // "(1/2, 3)" gives "(0.5,3)". The checks up to the full comparison name the part that went
    // wrong.
    const std::u16string text = FormatValueText(Parsed(u"(1/2, 3)"), 15);
    EXPECT_EQ(text.front(), u'(');
    EXPECT_EQ(text.back(), u')');
    EXPECT_EQ(std::count(text.begin(), text.end(), u','), 1);
    EXPECT_EQ(text.find(u' '), std::u16string::npos) << wxString(ToWxString(text));
    EXPECT_EQ(wxString(ToWxString(text)), "(0.5,3)");
    EXPECT_EQ(FormatValueText(Parsed(u"1/2"), 15), u"0.5");
    // An empty expression gives an empty text, not a placeholder or an error.
    EXPECT_EQ(FormatValueText(SymExpression(), 15), u"");

    MathDrawStyle style = StyleIn("DejaVu Sans", 12);
    // Both modes must keep the same anchor rules, so the boxes are built and compared within one
    // mode; nothing is compared across modes.
    for (int mode : {0, 1}) {
        style.mode = mode;
        ktMath2D display(&canvas.DC(), style);
        ktMathBox box;
        box.BuildFromExpression(&display, Parsed(u"x^2/3"), wxPoint(37, 81), 1, style);
        const wxRect rect = box.GetRect();
        EXPECT_EQ(rect.GetTopLeft(), wxPoint(37, 81)) << "mode " << mode;
        EXPECT_GT(rect.width, 0);
        // The same expression, anchor and style with alignment 0 instead of 1: the size must stay
        // and only the position may move.
        ktMathBox centred;
        centred.BuildFromExpression(&display, Parsed(u"x^2/3"), wxPoint(37, 81), 0, style);
        EXPECT_EQ(centred.GetRect().GetSize(), rect.GetSize());
        // The half width is cut to an integer. A width of 25 gives x = 37 - 12 = 25, with 12
        // pixels on each side of the anchor; a width of 24 also gives 25, with 12 pixels to the
        // left of the anchor and 11 to the right.
        EXPECT_EQ(centred.GetRect().x, 37 - rect.width / 2);
    }
}

// A key stands for everything that makes a rendered value stale: the colour and font of the style,
// and the default angle mode, which is global and not part of the style passed in.
TEST(MathStyleKeys, EqualForOneStyleAndDifferentOnceTheAngleModeChanges)
{
    const MathDrawStyle style = StyleIn("DejaVu Sans", 12);
    const int mode = GetDefaultAngleMode();
    const MathStyleKey first(style);
    EXPECT_TRUE(first == MathStyleKey(style));
    EXPECT_TRUE(MathStyleKey() == MathStyleKey());
    // A key built without a style differs from the key of a real one, so an unfilled key cannot
    // pass for a match.
    EXPECT_FALSE(first == MathStyleKey());
    MathDrawStyle other = style;
    other.SetColour(*wxRED);
    EXPECT_FALSE(first == MathStyleKey(other));
    // Copied from the original style again, so the font size is the only difference and not the
    // red of the case before.
    other = style;
    other.SetFont(wxFont(13, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans"));
    EXPECT_FALSE(first == MathStyleKey(other));
    // Switches between the modes 0 and 1. The first key keeps the mode it was built under, so a
    // key built now from the very same style must differ.
    SetDefaultAngleMode(1 - mode);
    EXPECT_FALSE(first == MathStyleKey(style));
    // The mode is global to the process and has to be put back for the tests that follow. The
    // checks in between are EXPECTs, which do not leave the test early, so this line is reached
    // when one of them fails.
    SetDefaultAngleMode(mode);
    // Back in the old mode the keys match again: they compare the mode itself, not whether it was
    // changed in between.
    EXPECT_TRUE(first == MathStyleKey(style));
}

// The layout's box against the ink of the real fonts: every expression at
// three sizes lies inside its box (1 pixel slack) and reaches within 2
// pixels of its left and right edges.
TEST(MathDrawing, InkOfRealFontsLiesWithinTheBoxAndFillsItsWidth)
{
    for (const wxString face : {"DejaVu Serif", "Liberation Serif"}) {
        for (int points : {10, 12, 24}) {
            for (const std::u16string& text : kExpressions) {
                // A new canvas for each expression, because InkBox takes in every dark pixel of
                // the picture and would add the ink of earlier ones.
                DrawingCanvas canvas;
                const MathDrawStyle style = StyleIn(face, points);
                // Bounds and drawing get the same anchor and style; the comparison of box and ink
                // has no meaning otherwise.
                const wxRect box = canvas.DC().GetMathBounds(Parsed(text), wxPoint(400, 300), style);
                canvas.DC().DrawMath(Parsed(text), wxPoint(400, 300), style);
                const wxImage picture = canvas.Picture();
                const wxRect ink = InkBox(picture);
                const std::string what = face.ToStdString() + " " + std::to_string(points) + " " +
                                         wxString(ToWxString(text)).ToStdString();
                ASSERT_FALSE(ink.IsEmpty()) << what;
                // One pixel of slack on each side lets anti-aliased edges spill over. For
                // integrals in Liberation Serif the horizontal slack grows with the size: at 24
                // points it is 24 / 6 + 1 = 5 pixels, while the vertical slack stays at 1.
                wxRect slack = box;
                // Liberation Serif's integral sign inks up to a sixth of its size left of its
                // advance; the layout measures advances.
                slack.Inflate(face == "Liberation Serif" && text.starts_with(u"integrate") ? points / 6 + 1 : 1, 1);
                EXPECT_TRUE(slack.Contains(ink)) << what << " ink " << ink.x << "," << ink.y << " " << ink.width
                                                 << "x" << ink.height << " box " << box.x << "," << box.y << " "
                                                 << box.width << "x" << box.height;
                // Fractions overhang and bars sit in the middle of their
                // delimiter, each within a character width of the edge.
                canvas.DC().SetFont(style.GetFont());
                // GetCharWidth reads the selected font, hence the SetFont before it. The reach
                // grows with the font: a character width of 7 allows a gap of 9 pixels at either
                // side.
                const int reach = canvas.DC().GetCharWidth() + 2;
                // Negative when the ink starts left of the box, which passes here; that side is
                // limited by the slack check above. These two checks limit only how much of the
                // width may stay empty.
                EXPECT_LE(ink.x - box.x, reach) << what;
                EXPECT_LE(box.GetRight() - ink.GetRight(), reach) << what;
                // Saved at one size only, for looking at. The number in the name is the position
                // in kExpressions, 11 for the integral and 22 for the sum. The subtraction works
                // because the loop variable is a reference into the array, not a copy.
                if (points == 24 && (text == u"integrate(sin(x),x,0,pi)" || text == u"sum(1/k^2,k=1,n)"))
                    DrawingCanvas::Save(picture, "math_" + face.ToStdString() + "_" + std::to_string(&text - kExpressions));
            }
        }
    }
}

TEST(MathDrawing, EachCharacterAdvancesByItsOwnToolkitExtent)
{
    DrawingCanvas canvas;
    const MathDrawStyle style = StyleIn("DejaVu Sans", 12);
    ktMath2D display(&canvas.DC(), style);
    const std::u16string text = u"Wil\u03B1x=1";
    // Each character is recorded as a shape of its own, which is what makes the single advances
    // visible. The Greek letter is one UTF-16 unit, so the text size is also the number of
    // characters, 7.
    const Shapes shapes = Recorded(canvas.DC(), [&] { display.DrawText(text, 1, 10, 20); });
    ASSERT_EQ(shapes.size(), text.size());
    // Level 1 of a 12 point base, so 9 points by the three quarters rule. The text was drawn at
    // that level and has to be measured with the same font.
    const wxFont font = display.GetLevelFont(1);
    int x = 10;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wxCoord w = 0, h = 0;
        canvas.DC().GetDC()->GetTextExtent(ToWxString(text.substr(i, 1)), &w, &h, nullptr, nullptr, &font);
        EXPECT_EQ(shapes[i]->GetBoundingRect(), wxRect(x, 20, w, h)) << i;
        // The positions are the plain sum of single extents. Kerning between neighbours, such as
        // "W" and "i", would shift the later shapes and fail here.
        x += w;
    }
}

// Every box operation leaves the display that was current before it, so
// the layouts never keep one that died with its drawing call.
TEST(MathDrawing, EveryOperationRestoresThePreviousDisplay)
{
    DrawingCanvas canvas;
    FixedMetricMathDisplay outer(7, 12);
    // The display is kept by address, so it has to stay alive until the reset at the end of the
    // test.
    SetCurrentMathDisplay(&outer);
    const MathDrawStyle style = StyleIn("DejaVu Sans", 12);
    const SymExpression value = Parsed(u"sqrt(x)/2");
    // Laid out while the outer display is current, then drawn and measured below under displays
    // that the operations set up themselves.
    const MUIObjectHandle tree = value.GetObject()->CreateLayout(LayoutOptions());
    ktDC& dc = canvas.DC();
    auto cache = std::make_shared<vxValueBufferSet>();
    const vxValue v = vxValue::ConstructFromText(u"a^2", 0);
    // The lambdas refer to the locals above and run only in the loop below, all on the same
    // context and in this order.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"DrawMath", [&] { dc.DrawMath(value, wxPoint(50, 50), style); }},
        {"DrawRealMath", [&] { dc.DrawRealMath(value, s_point(50, 50), style); }},
        {"DrawLayout", [&] { dc.DrawLayout(tree, wxPoint(50, 50), style); }},
        {"GetMathSize", [&] { dc.GetMathSize(value, style); }},
        {"GetLayoutBounds", [&] { dc.GetLayoutBounds(tree, wxPoint(0, 0), style); }},
        {"DrawName", [&] { dc.DrawName(SCName::ConstructSubscript(u"x", u"1"), wxPoint(5, 5), nullptr, *wxBLACK); }},
        {"GetNameExtent", [&] { GetNameExtent(SCName::ConstructText(u"d"), nullptr); }},
        {"DrawValue", [&] { dc.DrawValue(v, wxPoint(80, 80), style); }},
        {"DrawValue cached", [&] {
             // The same value has already been drawn without a set in the entry before; with one
             // the drawing goes through the rendered picture. Taking the set off again leaves the
             // context as the other operations found it.
             dc.SetValueBufferSet(cache);
             dc.DrawValue(v, wxPoint(80, 80), style);
             dc.SetValueBufferSet(nullptr);
         }},
    };
    for (const auto& [name, run] : operations) {
        run();
        // Compares addresses, not contents. An operation that left another display behind would
        // have the later ones restore that one, so after a failure the first name reported is the
        // one to look at.
        EXPECT_EQ(&CurrentMathDisplay(), &outer) << name;
    }
    // Must come before the end of the scope, where the outer display is destroyed; the current
    // display would otherwise point to a dead object in later tests.
    SetCurrentMathDisplay(nullptr);
}

TEST(MathOnContext, DisabledContextRecordsTheBoxWithoutInkAndCulledMathPaintsNothing)
{
    DrawingCanvas canvas;
    const MathDrawStyle style = StyleIn("DejaVu Sans", 14);
    const SymExpression value = Parsed(u"x^2+1");
    // Taken while the context is still enabled, as the reference for the box that the disabled
    // drawing has to record.
    const wxRect box = canvas.DC().GetMathBounds(value, wxPoint(200, 100), style);
    canvas.DC().enabled = false;
    const Shapes shapes = Recorded(canvas.DC(), [&] { canvas.DC().DrawMath(value, wxPoint(200, 100), style); });
    // One shape for the whole expression, not one for each character as in a direct text drawing.
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->GetBoundingRect(), box);
    canvas.DC().enabled = true;
    EXPECT_TRUE(InkBox(canvas.Picture()).IsEmpty());

    // The cull box reaches 50 pixels beyond the 800 x 600 picture.
    const Shapes far = Recorded(canvas.DC(), [&] { canvas.DC().DrawRealMath(value, s_point(-400, 300), style); });
    // At x = -400 the box lies far beyond the 50 pixel margin. DrawRealMath then records nothing
    // at all, unlike DrawMath further down, which keeps a shape.
    EXPECT_TRUE(far.empty());
    EXPECT_TRUE(InkBox(canvas.Picture()).IsEmpty());
    // At x = -20.4 the anchor is off the picture but inside the margin, so the expression is
    // drawn. Only the size is compared, since the recorded position depends on how the fraction is
    // rounded.
    const Shapes near = Recorded(canvas.DC(), [&] { canvas.DC().DrawRealMath(value, s_point(-20.4, 300), style); });
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near.back()->GetBoundingRect().GetSize(), box.GetSize());

    // Only the top left 200 x 200 pixels visible: at a device point beyond
    // the cull box, recorded for picking, not painted; within it, painted.
    DrawingCanvas other;
    other.DC().visibleRect = wxRect(0, 0, 200, 200);
    // The margin ends at 200 + 50 = 250 pixels, so (600, 400) is outside it while (240, 220) below
    // is inside, though beyond the visible rectangle itself.
    const Shapes outside = Recorded(other.DC(), [&] { other.DC().DrawMath(value, wxPoint(600, 400), style); });
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0]->GetBoundingRect().GetSize(), box.GetSize());
    EXPECT_TRUE(InkBox(other.Picture()).IsEmpty());
    other.DC().visibleRect = wxRect(0, 0, 200, 200);
    other.DC().DrawMath(value, wxPoint(240, 220), style);
    EXPECT_FALSE(InkBox(other.Picture()).IsEmpty());
}

// ---- rendered values ----

namespace {

// Looks up without rendering. An id that is not in the set, or one whose buffer is of another
// type, gives -1, so a wrong expectation fails the comparison instead of reading through a null
// pointer.
int Renders(const vxValueBufferSet& set, const vxValue& value)
{
    auto buffer = std::dynamic_pointer_cast<vxMath2DImageBuffer>(set.Find(value.GetId()));
    return buffer ? buffer->renderCount : -1;
}

// The picture's copy drawn at (10, 10) on a canvas, through a graphics
// context or a plain one.
wxImage CopiedPicture(vxMath2DImageBuffer& buffer, bool graphics)
{
    // A new canvas for each call gives every copy the same empty ground, so two pictures differ
    // only through what the buffer put there.
    DrawingCanvas canvas(graphics);
    buffer.DrawCopy(&canvas.DC(), 10, 10);
    return canvas.Picture();
}

}  // namespace

TEST(ValueBuffers, ValuesRenderOnceUntilTheirStyleOrTheAngleModeChanges)
{
    DrawingCanvas canvas;
    auto cache = std::make_shared<vxValueBufferSet>();
    canvas.DC().SetValueBufferSet(cache);
    MathDrawStyle style = StyleIn("DejaVu Sans", 12);
    const vxValue a = vxValue::ConstructFromText(u"sqrt(2)/2", 0);
    const vxValue b = vxValue::ConstructFromText(u"pi^2", 0);
    canvas.DC().DrawValue(a, wxPoint(100, 100), style);
    // Another position does not count as a change; the picture rendered for the first place is
    // copied to the second.
    canvas.DC().DrawValue(a, wxPoint(300, 100), style);
    canvas.DC().DrawValue(b, wxPoint(300, 300), style);
    EXPECT_EQ(Renders(*cache, a), 1);
    EXPECT_EQ(Renders(*cache, b), 1);
    const int mode = GetDefaultAngleMode();
    SetDefaultAngleMode(1 - mode);
    canvas.DC().DrawValue(a, wxPoint(100, 100), style);
    // Restored before the check below, so the later steps run in the mode the test began with. The
    // picture of the first value was rendered under the other mode and is stale again from here
    // on.
    SetDefaultAngleMode(mode);
    EXPECT_EQ(Renders(*cache, a), 2);
    style.SetColour(*wxBLUE);
    // Asking for the size is enough to bring the picture up to date. The mode went back and the
    // colour changed since the last render, but staleness is looked at when the value is used, so
    // both cost one render: 3, not 4.
    canvas.DC().GetValueSize(a, style);
    EXPECT_EQ(Renders(*cache, a), 3);
    // Mode and colour changed for this value as well, yet it was not asked for since, so it was
    // not rendered again.
    EXPECT_EQ(Renders(*cache, b), 1);
}

TEST(ValueBuffers, ScrollKeepsPicturesZoomEmptiesBothWorldScaleOnlyEnvelopes)
{
    // Declared before the two sets that are given its address, so it is destroyed after them.
    vxViewTransform view;
    auto values = std::make_shared<vxValueBufferSet>(&view);
    auto envelopes = std::make_shared<vxEnvelopeBufferSet>(&view);
    auto item = std::make_shared<vxEnvelope>(SymScalar(), SCReal(0.0), SCReal(1.0), SCReal(5.0), vxItemWeakList());
    const vxValue value = vxValue::ConstructFromText(u"x", 0);
    // Puts one picture into each set under the same value and the same envelope. After a partial
    // drop a second call brings both sets back to a known state.
    auto fill = [&] {
        values->Insert(std::make_shared<vxMath2DImageBuffer>(), value);
        envelopes->Store(item, std::make_shared<vxEnvelopeImageBuffer>());
    };
    fill();
    view.NotifyZoomHandlers(vxViewTransform::kMoved);
    EXPECT_EQ(values->GetCount(), 1u);
    EXPECT_EQ(envelopes->GetCount(), 1u);
    view.NotifyZoomHandlers(vxViewTransform::kWorldScale);
    EXPECT_EQ(values->GetCount(), 1u);
    EXPECT_EQ(envelopes->GetCount(), 0u);
    fill();
    // Changes arrive as combined flags. A move alone drops nothing, but it must not hide the
    // device zoom that comes with it.
    view.NotifyZoomHandlers(vxViewTransform::kDeviceZoom | vxViewTransform::kMoved);
    EXPECT_EQ(values->GetCount(), 0u);
    EXPECT_EQ(envelopes->GetCount(), 0u);

    // A stale envelope drops its own picture; a set that is gone is not told.
    fill();
    item->InvalidateTraces();
    EXPECT_EQ(envelopes->GetCount(), 0u);
    envelopes->Store(item, std::make_shared<vxEnvelopeImageBuffer>());
    // The sets go while the envelope and the view live on. The two notifications that follow must
    // cope with listeners that no longer exist; a kept raw pointer would be used after its object
    // died.
    envelopes.reset();
    values.reset();
    item->InvalidateTraces();
    view.NotifyZoomHandlers(vxViewTransform::kAllChanges);
}

TEST(ValueBuffers, AChangedValueRendersAloneAndItsOldPictureGoes)
{
    DrawingCanvas canvas;
    auto cache = std::make_shared<vxValueBufferSet>();
    canvas.DC().SetValueBufferSet(cache);
    const MathDrawStyle style = StyleIn("DejaVu Sans", 12);
    vxValue changing = vxValue::ConstructFromText(u"x+1", 0);
    const vxValue other = vxValue::ConstructFromText(u"y", 0);
    canvas.DC().DrawValue(changing, wxPoint(100, 100), style);
    canvas.DC().DrawValue(other, wxPoint(200, 100), style);
    // Read before the expression changes, because the lookup below asks for the picture filed
    // under the old id, whatever id the value has afterwards.
    const int oldId = changing.GetId();
    changing.SetExpression(Parsed(u"x+2"), 0);
    // The old picture is gone as soon as the expression is set, before anything is drawn again.
    EXPECT_EQ(cache->Find(oldId), nullptr);
    canvas.DC().DrawValue(changing, wxPoint(100, 100), style);
    canvas.DC().DrawValue(other, wxPoint(200, 100), style);
    // 1 and not 2: the changed value got a new buffer, rather than a second render into the old
    // one.
    EXPECT_EQ(Renders(*cache, changing), 1);
    EXPECT_EQ(Renders(*cache, other), 1);
    EXPECT_EQ(cache->GetCount(), 2u);
}

TEST(ValueBuffers, CachedPictureIsCopiedCentredAndMatchesTheValueDrawnDirectly)
{
    const MathDrawStyle style = StyleIn("DejaVu Serif", 16);
    const vxValue value = vxValue::ConstructFromText(u"integrate(sqrt(1-x^2),x,0,1)", 0);
    const wxPoint centre(401, 299);

    DrawingCanvas direct;
    const Shapes drawn = Recorded(direct.DC(), [&] { direct.DC().DrawValue(value, centre, style); });
    ASSERT_FALSE(drawn.empty());
    // The last shape recorded is the one that spans the whole expression, as the comparison with
    // the math bounds confirms.
    const wxRect box = drawn.back()->GetBoundingRect();
    EXPECT_EQ(box, direct.DC().GetMathBounds(value.GetExpression(0), centre, style));
    const wxImage directPicture = direct.Picture();

    DrawingCanvas cached;
    cached.DC().SetValueBufferSet(std::make_shared<vxValueBufferSet>());
    const Shapes copied = Recorded(cached.DC(), [&] { cached.DC().DrawValue(value, centre, style); });
    ASSERT_EQ(copied.size(), 1u);
    const wxSize size = cached.DC().GetValueSize(value, style);
    EXPECT_EQ(size, box.GetSize());
    // Odd sizes are cut when halved. A size of 61 x 35 would put the corner at 401 - 30 = 371 and
    // 299 - 17 = 282.
    EXPECT_EQ(copied[0]->GetBoundingRect(), wxRect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y));
    const wxImage cachedPicture = cached.Picture();
    DrawingCanvas::Save(directPicture, "value_direct");
    DrawingCanvas::Save(cachedPicture, "value_cached");
    // Checked before the share, because thin formula ink covers little of a picture and a blank
    // copy might differ by only a small share.
    EXPECT_FALSE(InkBox(cachedPicture).IsEmpty());
    EXPECT_LT(DifferingShare(directPicture, cachedPicture), 0.002);
}

// The value cache lays its pictures out on one kept measuring context with
// the text extents it measured before (also those of other values, fonts
// and sizes); each picture must equal one laid out on a context of its own.
TEST(ValueBuffers, PicturesLaidOutWithTheCachesMeasuresEqualFreshOnes)
{
    struct Case {
        std::u16string text;
        const char* face;
        int points;
    };
    // The same text appears in different faces and the sizes vary, so an extent kept for one font
    // and wrongly used for another would change a layout.
    const Case cases[] = {
        {u"17/10", "DejaVu Sans", 12},         {u"3/2", "DejaVu Serif", 16},
        {u"sqrt(2)/2+x^3", "DejaVu Sans", 9},  {u"integrate(sqrt(1-x^2),x,0,1)", "DejaVu Serif", 14},
        {u"pi^2/(a_1+b_2)", "DejaVu Sans", 20}, {u"17/10", "DejaVu Sans Mono", 12},
        {u"-(x+1)^(2/3)", "DejaVu Sans", 12},
    };
    auto picture = [](vxMath2DImageBuffer& buffer) {
        DrawingCanvas canvas;
        buffer.DrawCopy(&canvas.DC(), 10, 10);
        return canvas.Picture();
    };
    vxValueBufferSet cache;
    // Fresh measures, then those the cache kept, then again after a zoom
    // (which keeps the measures), then after the cache was emptied.
    for (const char* round : {"measured", "kept", "after a zoom", "emptied"}) {
        if (std::string(round) == "after a zoom")
            cache.DropPictures();
        if (std::string(round) == "emptied")
            cache.Clear();
        for (const Case& c : cases) {
            const vxValue value = vxValue::ConstructFromText(c.text, 0);
            MathDrawStyle style = StyleIn(c.face, c.points);
            style.SetColour(wxColour(30, 60, 200));
            // Both buffers are new in every pass, so nothing but the measures in the cache can
            // carry over from an earlier round.
            vxMath2DImageBuffer fresh, laidOut;
            fresh.Render(value, style);
            laidOut.Render(value, style, &cache);
            const std::string what = std::string(round) + ": " + c.face + " " + std::to_string(c.points);
            // Two blank pictures would compare equal, so the reference must hold something first.
            ASSERT_FALSE(fresh.IsEmpty()) << what;
            EXPECT_EQ(laidOut.GetSize(), fresh.GetSize()) << what;
            EXPECT_EQ(laidOut.GetMathSize(), fresh.GetMathSize()) << what;
            const wxImage a = picture(fresh), b = picture(laidOut);
            // Compares the raw bytes, three for each pixel, without tolerance. The length is taken
            // from the first picture only; both come from canvases built alike.
            EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), 3u * a.GetWidth() * a.GetHeight())) << what;
        }
        // Shows that measures were really kept in this round; without it the test would also pass
        // if the cache were ignored.
        EXPECT_GT(cache.GetBitmapTexts()->GetTextCount(), 0u) << round;
    }
    cache.Clear();
    EXPECT_EQ(cache.GetBitmapTexts()->GetTextCount(), 0u) << "emptying the cache drops the measures on bitmaps too";
}

// Values that lay out to the same drawing in the same style (the same text
// of another value object) take one picture instead of drawing it again;
// every picture must still equal the value's own picture rendered afresh,
// also once the picture shared from is drawn again for another value, after
// a zoom and for values that differ only in text, colour or font.
TEST(ValueBuffers, ValuesDrawnAlikeShareOnePictureEqualToTheirOwn)
{
    if (wxDisplayDepth() < 16)
        GTEST_SKIP() << "a display of " << wxDisplayDepth() << " bits";
    auto cache = std::make_shared<vxValueBufferSet>();
    DrawingCanvas canvas;
    canvas.DC().SetValueBufferSet(cache);
    // The declarators are set up from left to right, so red copies the font and settings of blue
    // before either gets its colour. The serif style later takes blue's colour and differs from it
    // by the face alone.
    MathDrawStyle blue = StyleIn("DejaVu Sans", 14), red = blue, serif = StyleIn("DejaVu Serif", 14);
    blue.SetColour(wxColour(30, 60, 200));
    red.SetColour(wxColour(200, 30, 60, 160));
    serif.SetColour(blue.colour);
    // ownDrawings is 1 for the first value of a given look and 0 for one that takes over an
    // existing picture. It holds for the first drawing only and is compared once, right after it.
    struct Case {
        vxValue value;
        const MathDrawStyle* style;
        int ownDrawings;
    };
    std::vector<Case> cases = {
        {vxValue::ConstructFromText(u"17/10", 0), &blue, 1}, {vxValue::ConstructFromText(u"17/10", 0), &blue, 0},
        {vxValue::ConstructFromText(u"17/11", 0), &blue, 1}, {vxValue::ConstructFromText(u"17/10", 0), &red, 1},
        {vxValue::ConstructFromText(u"17/10", 0), &serif, 1}, {vxValue::ConstructFromText(u"17/10", 0), &red, 0},
        {vxValue::ConstructFromText(u"sqrt(2)/2", 0), &blue, 1}, {vxValue::ConstructFromText(u"sqrt(2)/2", 0), &blue, 0},
    };
    auto buffer = [&](const Case& c) {
        return std::dynamic_pointer_cast<vxMath2DImageBuffer>(cache->Find(c.value.GetId()));
    };
    // Copied last to first, a picture that shares is copied before the one
    // it shares: its graphics copy is made for both.
    auto check = [&](const std::string& round, bool lastFirst = false) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::size_t i = lastFirst ? cases.size() - 1 - k : k;
            const auto kept = buffer(cases[i]);
            ASSERT_TRUE(kept) << round << ", value " << i;
            vxMath2DImageBuffer fresh;
            // Rendered without the cache, so it cannot share a picture and serves as the value's
            // own reference.
            fresh.Render(cases[i].value, *cases[i].style);
            for (const bool graphics : {true, false})
                EXPECT_TRUE(SameImage(CopiedPicture(*kept, graphics), CopiedPicture(fresh, graphics)))
                    << round << ", value " << i << (graphics ? ", graphics copy" : ", plain copy");
            EXPECT_EQ(kept->GetMathSize(), fresh.GetMathSize()) << round << ", value " << i;
        }
    };
    // Renders every value without painting on the canvas. The order of the list decides which
    // value draws and which one shares.
    for (const Case& c : cases)
        canvas.DC().GetValueSize(c.value, *c.style);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(buffer(cases[i])->ownDrawings, cases[i].ownDrawings) << "value " << i;
    // Blue 17/10 and 17/11 must differ, or the equality checks could not tell a wrongly shared
    // picture.
    EXPECT_FALSE(SameImage(CopiedPicture(*buffer(cases[0]), true), CopiedPicture(*buffer(cases[2]), true)));
    check("first drawing");

    // The picture shared from is drawn again, in place, for another value:
    // the values that share it keep their own, and a new value of the old
    // text draws its own picture.
    const auto source = buffer(cases[0]);
    const vxValue other = vxValue::ConstructFromText(u"17/12", 0);
    // Renders straight into the cached buffer, so the entry filed under the first value now shows
    // 17/12. That value is therefore taken off the list before the next check.
    source->Render(other, blue, cache.get());
    vxMath2DImageBuffer otherFresh;
    otherFresh.Render(other, blue);
    EXPECT_TRUE(SameImage(CopiedPicture(*source, true), CopiedPicture(otherFresh, true)));
    cases.erase(cases.begin());
    cases.push_back({vxValue::ConstructFromText(u"17/10", 0), &blue, 0});
    canvas.DC().GetValueSize(cases.back().value, blue);
    // 1, because the picture that 17/10 was first drawn into now shows something else and cannot
    // be taken over.
    EXPECT_EQ(buffer(cases.back())->ownDrawings, 1);
    check("after a picture was drawn again");

    // A zoom drops them all: the first of each drawing draws, the rest share.
    cache->DropPictures();
    EXPECT_EQ(cache->GetDrawnCount(), 0u);
    for (const Case& c : cases)
        canvas.DC().GetValueSize(c.value, *c.style);
    int own = 0;
    for (const Case& c : cases)
        own += buffer(c)->ownDrawings;
    // Eight values are in the list at this point. The second red 17/10, the second sqrt(2)/2 and
    // the 17/10 added last take over a picture, which leaves five that draw.
    EXPECT_EQ(own, 5) << "17/10 blue, 17/11, 17/10 red, 17/10 serif, sqrt(2)/2";
    check("after a zoom", true);

    // A picture that took another's pixels is drawn again for another value:
    // it draws pixels of its own, and the picture it shared keeps its own.
    std::size_t sharer = 0;
    while (sharer < cases.size() && buffer(cases[sharer])->ownDrawings != 0)
        ++sharer;
    // Guards the index: the loop ends at the size of the list if no value shares.
    ASSERT_LT(sharer, cases.size());
    const vxValue next = vxValue::ConstructFromText(u"17/13", 0);
    buffer(cases[sharer])->Render(next, *cases[sharer].style, cache.get());
    EXPECT_EQ(buffer(cases[sharer])->ownDrawings, 1);
    vxMath2DImageBuffer nextFresh;
    nextFresh.Render(next, *cases[sharer].style);
    for (const bool graphics : {true, false})
        EXPECT_TRUE(SameImage(CopiedPicture(*buffer(cases[sharer]), graphics), CopiedPicture(nextFresh, graphics)))
            << (graphics ? "graphics copy" : "plain copy");
    // The buffer of this value now shows 17/13, so it would fail against a fresh render of its own
    // text. The value it shared with stays in the list and is checked once more.
    cases.erase(cases.begin() + static_cast<std::ptrdiff_t>(sharer));
    check("after a picture that shared was drawn again");
}

// A tinted picture is copied by a graphics DC straight from its bitmap and
// by any other DC through its memory DC: both copies, in either order, and
// the picture rendered again at the same size for another value, must give
// what a picture rendered afresh gives.
TEST(ValueBuffers, TintedPicturesCopyAlikeOnGraphicsAndPlainContextsAndAfterARenderAgain)
{
    if (wxDisplayDepth() < 16)
        GTEST_SKIP() << "a display of " << wxDisplayDepth() << " bits";
    // "x+1" and "x+2" lay out at one size: the second render reuses the bitmap.
    const vxValue first = vxValue::ConstructFromText(u"x+1", 0), second = vxValue::ConstructFromText(u"x+2", 0);
    // One opaque colour and one with alpha 128, since both kinds have to survive both ways of
    // copying.
    for (const wxColour& colour : {wxColour(20, 120, 40), wxColour(200, 30, 90, 128)}) {
        MathDrawStyle style = StyleIn("DejaVu Sans", 18);
        style.SetColour(colour);
        vxMath2DImageBuffer reference[2];
        reference[0].Render(first, style);
        reference[1].Render(second, style);
        // Equal sizes are the condition for the second render to reuse the bitmap; with different
        // sizes the test would not reach that case.
        ASSERT_EQ(reference[0].GetSize(), reference[1].GetSize());
        // Separate references for the two kinds of context, because a graphics copy and a plain
        // copy need not agree with each other to the pixel.
        const wxImage graphicsPicture[2] = {CopiedPicture(reference[0], true), CopiedPicture(reference[1], true)};
        const wxImage plainPicture[2] = {CopiedPicture(reference[0], false), CopiedPicture(reference[1], false)};
        // The two values must look different, or a stale picture of the first would pass for the
        // second.
        ASSERT_FALSE(SameImage(graphicsPicture[0], graphicsPicture[1]));
        ASSERT_FALSE(SameImage(plainPicture[0], plainPicture[1]));
        for (const bool graphicsFirst : {true, false}) {
            vxMath2DImageBuffer buffer;
            buffer.Render(first, style);
            for (int round = 0; round < 2; ++round) {
                const std::string what = "alpha " + std::to_string(colour.Alpha()) +
                                         (graphicsFirst ? ", graphics first" : ", plain first") + ", round " +
                                         std::to_string(round);
                // Three copies in the order first kind, other kind, first kind again, so each way
                // of copying is also tried after the other has used the same buffer.
                for (const bool graphics : {graphicsFirst, !graphicsFirst, graphicsFirst})
                    EXPECT_TRUE(SameImage(CopiedPicture(buffer, graphics), (graphics ? graphicsPicture : plainPicture)[round]))
                        << what << (graphics ? ", graphics copy" : ", plain copy");
                // Prepares round 1, in which the buffer has to match the references of the second
                // value.
                buffer.Render(second, style);
            }
        }
    }
}

// A tint reads each pixel's grey as coverage: alpha = a (255 - grey) / 255
// and each channel the colour's, as the toolkit gives it back from a
// premultiplied surface. Bands of known greys, read back after the tint,
// against that rule worked out here.
TEST(ValueBuffers, TintTurnsEachGreyIntoItsCoverageOfTheColour)
{
    if (wxDisplayDepth() < 16)
        GTEST_SKIP() << "a display of " << wxDisplayDepth() << " bits";
    // Works out a channel after it was multiplied by alpha, rounded to 8 bits and divided back.
    // For 200 at alpha 128, t is 25728, the stored value is 100, and (25500 + 64) / 128 gives 199,
    // one less than the colour asked for.
    auto settled = [](int c, int alpha) {
        // With no coverage nothing of the colour is stored, and the division below would be by
        // zero.
        if (alpha == 0)
            return 0;
        const int t = c * alpha + 0x80;
        return ((((t >> 8) + t) >> 8) * 255 + alpha / 2) / alpha;
    };
    // The using declarations make the two methods callable from the test without changing the
    // class.
    struct Tintable : vxImageBuffer {
        using vxImageBuffer::TakeImageWithAlpha;
        using vxImageBuffer::Tint;
    };
    // Holds both ends of the range, their neighbours and the two values around the middle, where
    // rounding slips show first.
    const std::vector<int> greys = {0, 1, 37, 64, 127, 128, 200, 254, 255};
    // The last colour has alpha 3, where rounding is coarsest. At grey 64 the coverage is 3 * 191
    // / 255 = 2; red 255 comes back as 255, while blue 7 is rounded away to 0.
    for (const wxColour& colour : {wxColour(20, 120, 40), wxColour(200, 30, 91, 128), wxColour(255, 0, 7, 3)}) {
        Tintable buffer;
        ktDC& dc = buffer.BeginDraw(wxSize(4 * static_cast<int>(greys.size()), 3), wxWHITE_BRUSH, 2);
        // Without an outline the bands keep their exact grey up to the edges.
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (std::size_t i = 0; i < greys.size(); ++i) {
            const auto g = static_cast<unsigned char>(greys[i]);
            dc.SetBrush(wxBrush(wxColour(g, g, g)));
            dc.DrawDeviceRectangle(wxRect(4 * static_cast<int>(i), 0, 4, 3), false);
        }
        buffer.Tint(colour);
        const wxImage tinted = buffer.TakeImageWithAlpha();
        ASSERT_TRUE(tinted.HasAlpha());
        for (std::size_t i = 0; i < greys.size(); ++i) {
            // Reads the second column and middle row of a band 4 pixels wide and 3 high, away from
            // its neighbours.
            const int x = 4 * static_cast<int>(i) + 1, y = 1;
            // Integer division cuts the result: grey 128 at alpha 128 gives 128 * 127 / 255 = 63.
            const int coverage = colour.Alpha() * (255 - greys[i]) / 255;
            const std::string what = "grey " + std::to_string(greys[i]) + ", alpha " + std::to_string(colour.Alpha());
            EXPECT_EQ(tinted.GetAlpha(x, y), coverage) << what;
            EXPECT_EQ(tinted.GetRed(x, y), settled(colour.Red(), coverage)) << what;
            EXPECT_EQ(tinted.GetGreen(x, y), settled(colour.Green(), coverage)) << what;
            EXPECT_EQ(tinted.GetBlue(x, y), settled(colour.Blue(), coverage)) << what;
        }
    }
}

TEST(ValueBuffers, DeepDisplaysTurnBlackTextIntoTheColourWithAlpha)
{
    if (wxDisplayDepth() < 16)
        GTEST_SKIP() << "a display of " << wxDisplayDepth() << " bits";
    MathDrawStyle style = StyleIn("DejaVu Sans", 20);
    style.SetColour(wxColour(200, 0, 0));
    vxMath2DImageBuffer buffer;
    buffer.Render(vxValue::ConstructFromText(u"x", 0), style);
    EXPECT_EQ(buffer.GetKind(), 2);
    ASSERT_FALSE(buffer.IsEmpty());
    DrawingCanvas canvas;
    buffer.DrawCopy(&canvas.DC(), 10, 10);
    const wxImage picture = canvas.Picture();
    int reddish = 0, dark = 0;
    // Looks only at the area the copy covers, which starts at the (10, 10) given to DrawCopy.
    for (int y = 10; y < 10 + buffer.GetSize().y; ++y)
        for (int x = 10; x < 10 + buffer.GetSize().x; ++x) {
            // Edge pixels mix the colour with the white ground and count as neither: at half
            // coverage red is about 227 and green about 127. A dark pixel has little red as well,
            // which means black text that was not tinted.
            const int r = picture.GetRed(x, y), g = picture.GetGreen(x, y);
            reddish += r > 150 && g < 100;
            dark += r < 100 && g < 100;
        }
    EXPECT_GT(reddish, 10);
    EXPECT_EQ(dark, 0);
    // Releasing drops the picture and also sets the size back to zero, so an old size cannot be
    // taken for a valid one.
    buffer.Release();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), wxSize(0, 0));
}

// Run on a display of 8 bits by its own test entry (see CMakeLists.txt).
TEST(ValueBuffers, ShallowDisplaysMaskTheWhiteBackground)
{
    if (wxDisplayDepth() >= 16)
        GTEST_SKIP() << "a display of " << wxDisplayDepth() << " bits";
    MathDrawStyle style = StyleIn("DejaVu Sans", 20);
    vxMath2DImageBuffer buffer;
    buffer.Render(vxValue::ConstructFromText(u"x^2", 0), style);
    EXPECT_EQ(buffer.GetKind(), 1);
    // An empty buffer would copy nothing and leave no white pixel, so the count below would pass
    // without a picture.
    ASSERT_FALSE(buffer.IsEmpty());
    DrawingCanvas canvas;
    // A black ground makes any background pixel that is copied along stand out as white. It covers
    // 200 x 200 pixels and so lies under the copy made at (10, 10).
    canvas.DC().SetBrush(*wxBLACK_BRUSH);
    canvas.DC().DrawDeviceRectangle(wxRect(0, 0, 200, 200), false);
    buffer.DrawCopy(&canvas.DC(), 10, 10);
    const wxImage picture = canvas.Picture();
    int white = 0;
    for (int y = 10; y < 10 + buffer.GetSize().y; ++y)
        for (int x = 10; x < 10 + buffer.GetSize().x; ++x)
            white += picture.GetRed(x, y) == 255 && picture.GetGreen(x, y) == 255 && picture.GetBlue(x, y) == 255;
    EXPECT_EQ(white, 0) << "the white background is transparent";
}
