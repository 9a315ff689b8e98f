// Forces, torques, masses, moments and the motion and mechanics measures
// through the real document: glyph placement and size, label placement,
// in-place edits, picking by the view's rectangle, the kept pictures, and
// a figure of every kind saved and opened again.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/filename.h>

#include "MechanicsTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/EvaluationGate.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxResourcePath.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/pictures/VectorPictures.h"
#include "fileformat/vxDocIO.h"
#include "items/vxDirection.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxSpringDamperActuator.h"
#include "toolkit/WxText.h"

namespace {

vxValue Text(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

// A wxRect covers the pixels x to x + width - 1, so the middle needs the minus 1: at x = 10 with
// width 5 the pixels are 10 to 14 and the centre is 12.
wxRealPoint Centre(const wxRect& r) { return wxRealPoint(r.x + (r.width - 1) / 2.0, r.y + (r.height - 1) / 2.0); }
// The diagonal is cut to a whole number before the integer halving: a 30 x 40 label gives 50 and
// then 25, a 3 x 4 one gives 5 and then 2. The label checks depend on this rounding to stay within
// their 1.5 pixels.
int HalfDiagonal(const wxRect& r) { return static_cast<int>(std::hypot(r.width, r.height)) / 2; }

// One fresh document, set of images, view and canvas for a test. The members are initialised in
// the order they are declared, and h measures on the canvas, so canvas has to stay above h.
struct Scene {
    MechanicsFigure f;
    MechanicsImages images;
    vxViewTransform view = FigureView();
    MechanicsCanvas canvas;
    int h = XHeight(canvas.DC());

    ktShapeRecorder Draw(const vxItemShared& item)
    {
        // The font is set again before each drawing, because measuring or drawing with an item's
        // own style may leave another font on the context.
        canvas.DC().SetFont(Sans10());
        return DrawRecorded(canvas.DC(), view, *images.For(*item), item, f.doc);
    }
    s_point Device(double x, double y) const { return view.WorldToDeviceReal(s_point(x, y)); }
    // The glyph size of the item on this canvas.
    int GlyphSize(const vxItem& item) const
    {
        // The size is a multiple of the height of "X" and does not ask the view, so a zoom leaves
        // it alone. A point size of 2 with an "X" 15 pixels high gives 30.
        return item.GetDisplayProperties().GetPointSize(item.GetDisplayKind()) * h;
    }
    // The label offset of the item from a world point, on the device.
    s_vector Offset(vxItem& item, double x, double y)
    {
        s_point label;
        dynamic_cast<vxAttachedItem&>(item).GetAttachmentPoint(label, false);
        // The difference of two world points is converted as a vector, so the view's origin drops
        // out and only scale and axis direction remain.
        return view.WorldVectorToDevice(label - s_point(x, y));
    }
};

// Gives the first shape of part 2 when it is a solid polygon, and null when the part is absent,
// empty or starts with another shape. The shape still belongs to the recorder, which must outlive
// the pointer.
const ktShapeSet::SolidPolygon* Glyph(const ktShapeRecorder& recorder)
{
    const ktShapeSet* part = recorder.GetPart(2);
    return part && !part->GetShapes().empty()
               ? dynamic_cast<const ktShapeSet::SolidPolygon*>(part->GetShapes().front().get())
               : nullptr;
}

TEST(ForceTorqueImages, AForceEndsOnItsPointWithItsLabelBeyondTheTail)
{
    // The force (3, -4) has length 5, hence the unit direction (0.6, -0.8). A zero force has no
    // direction of its own and is expected to be drawn like one along x.
    const struct {
        const char16_t* force;
        double ux, uy;  // the unit direction as the label offset uses it
    } cases[] = {{u"(0, 1)", 0, 1}, {u"(1, 0)", 1, 0}, {u"(3, -4)", 0.6, -0.8}, {u"(0, 0)", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToWxString(c.force).ToStdString());
        // A new scene for each case, since the ink check below reads the whole canvas and an arrow
        // from an earlier case would count as ink of this one.
        Scene s;
        const vxItemShared force = s.f.doc.AddAppliedForce(s.f.b, Text(c.force)).lock();
        ASSERT_TRUE(force);
        const ktShapeRecorder recorder = s.Draw(force);
        const s_point pd = s.Device(4, 0);
        const int size = s.GlyphSize(*force);
        const auto* arrow = Glyph(recorder);
        ASSERT_TRUE(arrow);
        ASSERT_EQ(arrow->GetVertices().GetCount(), 8u);
        // The tip on the point, the tail L behind it on the screen (y down).
        const wxRealPoint tip = arrow->GetVertices().GetPoint(0);
        // Vertex 0 is the tip. Vertices 3 and 4 are the two corners at the other end, so their
        // mean lies on the arrow's axis. A change in the order of the polygon's points breaks this
        // reading.
        const wxRealPoint tail = (arrow->GetVertices().GetPoint(3) + arrow->GetVertices().GetPoint(4)) / 2;
        EXPECT_NEAR(tip.x, pd.x.value, 1.0);
        EXPECT_NEAR(tip.y, pd.y.value, 1.0);
        EXPECT_NEAR(tail.x, pd.x.value - size * c.ux, 1.5);
        EXPECT_NEAR(tail.y, pd.y.value + size * c.uy, 1.5);
        // The label: the world direction taken as a device offset.
        const wxRect label = recorder.GetPartBounds(1);
        const s_vector o = s.Offset(*force, 4, 0);
        // The label's centre is half its diagonal past the glyph's length, so the box clears the
        // glyph at any angle: size 30 with a 30 x 40 label gives 55.
        const double reach = size + HalfDiagonal(label);
        EXPECT_NEAR(Centre(label).x, pd.x.value - reach * c.ux + o.x.value, 1.5);
        // The sign of uy is the opposite of the one in the tail check. For (0, 1) the tail is
        // expected below the point on the screen and the label's centre above it.
        EXPECT_NEAR(Centre(label).y, pd.y.value - reach * c.uy + o.y.value, 1.5);
        // On the screen no ink of the arrow lies more than 1 pixel beyond
        // its point along the force, and some lies within 1 pixel of it.
        const wxImage picture = s.canvas.canvas.Picture();
        wxRect text = label;
        // The label's box is grown by a pixel so that soft edges of its text are not taken for ink
        // of the arrow.
        text.Inflate(1);
        // With no arrow ink at all farthest would stay at -1e9 and pass, but nearest would stay at
        // 1e9 and fail, so an empty picture cannot slip through.
        double farthest = -1e9, nearest = 1e9;
        for (const wxPoint& p : DrawnPixels(picture)) {
            if (text.Contains(p))
                continue;
            const double dx = p.x + 0.5 - pd.x.value, dy = p.y + 0.5 - pd.y.value;
            // The distance along the force is a dot product with y turned over, because device y
            // grows downwards. For (0, 1) a pixel 2 above the point has dy = -2 and counts as 2
            // beyond it.
            farthest = std::max(farthest, dx * c.ux - dy * c.uy);
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
        EXPECT_LE(farthest, 1.0);
        EXPECT_LE(nearest, 1.0);
    }
}

// Compares recorded bounds only, so it does not matter that both forces act on the same point and
// their ink overlaps on the one canvas.
TEST(ForceTorqueImages, GlyphsGrowWithThePointSizeAndNotWithTheValue)
{
    Scene s;
    const vxItemShared small = s.f.doc.AddAppliedForce(s.f.b, Text(u"(0, 1)")).lock();
    const vxItemShared strong = s.f.doc.AddAppliedForce(s.f.b, Text(u"(0, 50)")).lock();
    const vxItemShared torque = s.f.doc.AddAppliedTorque(s.f.ab, Text(u"2")).lock();
    const wxRect arrow = s.Draw(small).GetPartBounds(2);
    EXPECT_EQ(s.Draw(strong).GetPartBounds(2), arrow) << "the magnitude changes only the label";
    const wxRect turn = s.Draw(torque).GetPartBounds(2);
    for (const vxItemShared& item : {small, torque}) {
        // The style is changed as a copy and reaches the item only through SetDisplayProperties.
        // The size is read for the item's display kind, so the value that is doubled is the one
        // the glyph was drawn with.
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetPointSize(2 * style.GetPointSize(item->GetDisplayKind()));
        item->SetDisplayProperties(style);
    }
    const wxRect bigArrow = s.Draw(small).GetPartBounds(2), bigTurn = s.Draw(torque).GetPartBounds(2);
    EXPECT_NEAR(bigArrow.height, 2 * arrow.height, 2);
    EXPECT_NEAR(bigArrow.width, 2 * arrow.width, 2);
    EXPECT_NEAR(bigTurn.width, 2 * turn.width, 2);
    EXPECT_NEAR(bigTurn.height, 2 * turn.height, 2);
}

TEST(ForceTorqueImages, ATorqueCirclesTheMiddleOfItsSegment)
{
    Scene s;
    const vxItemShared torque = s.f.doc.AddAppliedTorque(s.f.ab, Text(u"2")).lock();
    const ktShapeRecorder recorder = s.Draw(torque);
    const ktShapeSet* glyph = recorder.GetPart(2);
    ASSERT_TRUE(glyph);
    ASSERT_EQ(glyph->GetShapes().size(), 2u) << "two arrows half a turn apart";
    // AB runs from (0, 0) to (4, 0), so the turn has to be centred on (2, 0).
    const s_point middle = s.Device(2, 0);
    const wxRect bounds = recorder.GetPartBounds(2);
    EXPECT_NEAR(Centre(bounds).x, middle.x.value, 1.5);
    EXPECT_NEAR(Centre(bounds).y, middle.y.value, 1.5);
    // Its label on the side of the normal (0, 1) of the screen direction.
    const wxRect label = recorder.GetPartBounds(1);
    const s_vector o = s.Offset(*torque, 2, 0);
    // Device y grows downwards, so the added terms put the label below the middle: the glyph's
    // size, then half the label's diagonal, then the item's own offset.
    EXPECT_NEAR(Centre(label).y, middle.y.value + s.GlyphSize(*torque) + HalfDiagonal(label) + o.y.value, 1.5);
}

TEST(MassMomentImages, AMassLabelSitsBelowItsDiscAtEveryZoom)
{
    for (const double zoom : {1.0, 2.5}) {
        SCOPED_TRACE(zoom);
        Scene s;
        // Only the view's resolution changes. The canvas and its "X" height do not, so the disc
        // and the label distance keep their pixel size while the device position of D moves.
        s.view.SetDeviceResolution(96 * zoom, 96 * zoom);
        const vxItemShared mass = s.f.doc.AddMass(s.f.d, Text(u"3")).lock();
        const ktShapeRecorder recorder = s.Draw(mass);
        const s_point pd = s.Device(4, 3);
        const int size = s.GlyphSize(*mass);
        // The toolkit's box of the disc ends a pixel short of 2r.
        const wxRect disc = recorder.GetPartBounds(2);
        EXPECT_NEAR(Centre(disc).x, pd.x.value, 2.0);
        EXPECT_NEAR(Centre(disc).y, pd.y.value, 2.0);
        EXPECT_NEAR(disc.width, 2 * size + 1, 2);
        const wxRect label = recorder.GetPartBounds(1);
        const s_vector o = s.Offset(*mass, 4, 3);
        EXPECT_NEAR(Centre(label).x, pd.x.value + o.x.value, 1.5);
        EXPECT_NEAR(Centre(label).y, pd.y.value + size + HalfDiagonal(label) + o.y.value, 1.5);
        // Every pixel of the disc within its radius and the pen.
        const wxImage picture = s.canvas.canvas.Picture();
        DrawingCanvas::Save(picture, zoom == 1.0 ? "mass_disc" : "mass_disc_zoomed");
        wxRect away = label;
        away.Inflate(1);
        int ink = 0;
        for (const wxPoint& p : DrawnPixels(picture)) {
            if (away.Contains(p))
                continue;
            // The 1.5 pixels over the radius leave room for the pen and for measuring from the
            // pixel's corner instead of its middle.
            EXPECT_LE(std::hypot(p.x - pd.x.value, p.y - pd.y.value), size + 1.5) << p.x << ", " << p.y;
            ++ink;
        }
        // The loop above also passes on a blank canvas, so the amount of ink is checked too. A
        // full outline is about 6.28 times the radius, so 3 times is a low bound that even a thin
        // circle meets.
        EXPECT_GT(ink, 3 * size) << "the outline at least";
    }
}

// In the table L is 12, so 6 L is 72: a line of 40 pixels gives 40, one of 100 gives 72. A length
// of 0 is not taken as the shorter one but gives the full 72, so a line without a usable length
// still gets an oval.
TEST(MassMomentImages, AMomentsOvalFollowsItsLine)
{
    // W = 6 L, or the line's device length when that is shorter.
    for (const auto& [length, w] : {std::pair{40.0, 40.0}, {100.0, 72.0}, {0.0, 72.0}, {1e9, 72.0}})
        EXPECT_EQ(MomentLength(12, SCReal(length)).value, w) << length;
    Scene s;
    const vxItemShared onShort = s.f.doc.AddMoment(s.f.ac, Text(u"4")).lock();
    // The vector (0, 1) with distance 0 is the line's normal form, so the line is the x axis and
    // its oval is measured by width, while the one on AC is measured by height.
    const vxItemShared onLine =
        s.f.doc.AddMoment(s.f.doc.AddLineInfinite(s_line(s_vector(0.0, 1.0), SCReal(0.0)), {}), Text(u"4")).lock();
    ASSERT_TRUE(onShort && onLine);
    const int size = s.GlyphSize(*onShort);
    // AC is 3 units = 144 pixels upright; the oval spans W + 2 L along it.
    const wxRect upright = s.Draw(onShort).GetPartBounds(2);
    // With a size of 12 this is min(144, 72) + 24 = 96 pixels: the length W, and one L more at
    // each end.
    EXPECT_NEAR(upright.height, std::min(144.0, 6.0 * size) + 2 * size, 2);
    EXPECT_NEAR(upright.width, 2 * 0.9375 * size, 2);
    EXPECT_NEAR(Centre(upright).y, s.Device(0, 1.5).y.value, 1.5);
    // An infinite line's direction is one unit long: zoomed in far, W = 6 L.
    s.view.SetDeviceResolution(96 * 20, 96 * 20);
    // The point goes through the view's own conversion, so this stays after the change of
    // resolution. It keeps the world origin, where the line passes, at a known place on the
    // canvas.
    s.view.SetOriginPosition(s.view.DeviceToLogical(wxPoint(100, 300)));
    const wxRect flat = s.Draw(onLine).GetPartBounds(2);
    // The 8 L are the 6 L of W and one L at each end. At a lower zoom the one-unit length could be
    // shorter than 6 L and would then set the width.
    EXPECT_NEAR(flat.width, 8.0 * size, 2);
}

TEST(MotionImages, TheAccelerationStandsUnderTheVelocityAndIsFramedOnceEdited)
{
    Scene s;
    const vxItemShared motion = s.f.doc.AddVelocityAcceleration(s.f.distance, Text(u"1"), Text(u"2")).lock();
    ASSERT_TRUE(motion);
    const ktShapeRecorder recorder = s.Draw(motion);
    // Part 1 is the velocity and part 2 the acceleration. The same numbers select the part in
    // CreateTarget and come back as the request's value index.
    const wxRect velocity = recorder.GetPartBounds(1), acceleration = recorder.GetPartBounds(2);
    wxCoord arrow = 0, arrowHeight = 0;
    s.canvas.DC().GetDC()->GetTextExtent(wxString::FromUTF8("\xE2\x86\x92"), &arrow, &arrowHeight);
    // The labels' tops: the velocity's box height plus half an "X" apart.
    MathDrawStyle style;
    FillMathDrawStyle(style, *motion, &s.view);
    const vxResult v = vxResult::ConstructValue(Text(u"1"), vxResultComplete);
    const int b1 = GetResultLabelRect(&s.canvas.DC(), v, wxPoint(0, 0), style, 0).height;
    // The halving is a whole-number one: a box 20 high and an "X" of 15 put the tops 27 pixels
    // apart.
    EXPECT_EQ(acceleration.y - velocity.y, b1 + s.h / 2);
    // Left-aligned: the second arrow of the double head sticks out w / 4.
    EXPECT_EQ(velocity.x - acceleration.x, arrow / 4);

    auto& image = *s.images.For(*motion);
    // Creating the target stores the clicked part in the item's partSelector. That state decides
    // which value the request opens with, here the second, and which label is framed once the item
    // is selected, so this comes before the second drawing.
    const vxItemTargetShared target = image.CreateTarget(motion, acceleration, 2);
    ASSERT_TRUE(target);
    EXPECT_EQ(dynamic_cast<vxVelocityAcceleration&>(*motion).partSelector, 2);
    vxEditRequestShared request;
    target->Open(request, &s.f.doc, s.view);
    ASSERT_TRUE(std::dynamic_pointer_cast<vxEditRequestSymbolic>(request));
    EXPECT_EQ(request->text, u"2");
    EXPECT_EQ(request->valueIndex, 2);

    motion->SetSelected(true);
    s.canvas.canvas.Picture();
    const ktShapeRecorder again = s.Draw(motion);
    const wxImage picture = s.canvas.canvas.Picture();
    DrawingCanvas::Save(picture, "motion_framed_acceleration");
    EXPECT_EQ(again.GetPartBounds(2), acceleration) << "the frame is not recorded";
    // Ink on the frame 2 pixels outside the acceleration's box (moved right
    // by the arrow), none on the velocity's.
    const auto ringInk = [&](wxRect box) {
        box.Inflate(2);
        int n = 0;
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            n += std::min({picture.GetRed(x, box.GetBottom()), picture.GetGreen(x, box.GetBottom()),
                           picture.GetBlue(x, box.GetBottom())}) < 200;
        return n;
    };
    // Both boxes take their left edge, width and height from the velocity's label and differ only
    // in their top, so the two calls look at the same stretch of pixels under either label.
    EXPECT_GT(ringInk(wxRect(velocity.x + arrow, acceleration.y, velocity.width - arrow, b1)), 0);
    EXPECT_EQ(ringInk(wxRect(velocity.x + arrow, velocity.y, velocity.width - arrow, b1)), 0);
}

TEST(MotionImages, MeasuresSitAtTheirLabelsAndAnImposedMotionNeedsAnAttachedParent)
{
    Scene s;
    const vxItemShared measure =
        s.f.doc.AddVelocityAccelerationMeasure(s.f.c, 1, nullptr, nullptr, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measure);
    const ktShapeRecorder recorder = s.Draw(measure);
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 1, 2}));
    s_point label;
    dynamic_cast<vxAttachedItem&>(*measure).GetAttachmentPoint(label, false);
    // An exact match: the label's top left corner is on the attachment point, neither centred on
    // it nor pushed out by half a diagonal as for the forces and masses.
    EXPECT_EQ(recorder.GetPartBounds(1).GetTopLeft(), s.view.WorldToDevice(label));
    // An output-name edit of the clicked part.
    auto& image = *s.images.For(*measure);
    const vxItemTargetShared target = image.CreateTarget(measure, recorder.GetPartBounds(2), 2);
    vxEditRequestShared request;
    target->Open(request, &s.f.doc, s.view);
    EXPECT_TRUE(std::dynamic_pointer_cast<vxEditRequestOutputName>(request));
    EXPECT_EQ(dynamic_cast<vxVelocityAccelerationMeasure&>(*measure).partSelector, 2);

    const vxItemShared motion = s.f.doc.AddVelocityAcceleration(s.f.distance, Text(u"1"), Text(u"0")).lock();
    // The item stays in the document with a parent it cannot be attached to. Drawing it must then
    // record nothing; having no parts at all and having only empty parts both pass.
    dynamic_cast<vxAttachedItem&>(*motion).SetParent(s.f.a, 0);  // a point is no attached item
    for (const int key : s.Draw(motion).GetPartKeys())
        EXPECT_TRUE(s.Draw(motion).GetPart(key)->GetShapes().empty()) << key;
}

TEST(MotionImages, ARunningResultantShowsItsNameAndCalculating)
{
    // Declared before the scene, so it is in place before the document exists and is destroyed
    // after it.
    EvaluationGate gate;  // holds the simplification before its first pass
    Scene s;
    // A pendulum: A fixed, AB = 4, a mass at B; its direction released.
    ASSERT_TRUE(s.f.doc.AddCoordinateConstraint(s.f.a, Text(u"(0, 0)")).lock());
    ASSERT_TRUE(s.f.doc.AddMass(s.f.b, Text(u"3")).lock());
    const vxItemShared direction = s.f.doc.AddDirectionConstraint(s.f.ab, vxDirection::kDirection, Text(u"0")).lock();
    ASSERT_TRUE(direction);
    const vxItemShared resultant = s.f.doc.AddResultantAcceleration(direction, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(resultant);
    auto& measure = dynamic_cast<vxResultantAcceleration&>(*resultant);
    // The result is marked stale first so that the update has work to start. With the gate held
    // that work cannot finish, and the status read below stays pending until the label is drawn.
    measure.MarkStale();
    ASSERT_TRUE(measure.UpdateMechanicsResult(s.f.doc.GetMechanicsSystem()));
    vxResult result;
    measure.GetCurrentResult(result);
    ASSERT_EQ(result.status, vxResultPending) << "still running";
    const wxRect label = s.Draw(resultant).GetPartBounds(1);
    DrawingCanvas::Save(s.canvas.canvas.Picture(), "resultant_running");
    // The arrows, the name, the relation symbol and "(Calculating...)".
    MathDrawStyle style;
    FillMathDrawStyle(style, *resultant, &s.view);
    ktDC& dc = s.canvas.DC();
    // The name and the message are measured in the item's own font, the arrow in the canvas font,
    // so the font is switched back before the arrow is measured.
    dc.SetFont(style.GetFont());
    wxCoord calculating = 0, name = 0, arrow = 0, hh = 0;
    dc.GetDC()->GetTextExtent("(Calculating...)", &calculating, &hh);
    dc.GetDC()->GetTextExtent(ToWxString(result.GetName().GetText()), &name, &hh);
    dc.SetFont(Sans10());
    dc.GetDC()->GetTextExtent(wxString::FromUTF8("\xE2\x86\x92"), &arrow, &hh);
    EXPECT_GT(name, 0);
    // The relation symbol is left out of the sum, which makes it a lower bound. The check on name
    // before it matters, since an empty name would let the bound hold without showing one.
    EXPECT_GE(label.width, arrow + name + calculating);
}

TEST(MotionImages, AMechanicsMeasureStandsRightOfAnUpwardArrow)
{
    Scene s;
    const vxItemShared pin = s.f.doc.AddPinReactionMeasure(s.f.b, s.f.ab, 1, nullptr, nullptr, false).lock();
    ASSERT_TRUE(pin);
    const ktShapeRecorder recorder = s.Draw(pin);
    const wxImage picture = s.canvas.canvas.Picture();
    DrawingCanvas::Save(picture, "pin_reaction");
    // Where the label goes: at the item's label position, not centred.
    s_point at;
    dynamic_cast<vxAttachedItem&>(*pin).GetAttachmentPoint(at, false);
    MathDrawStyle style;
    FillMathDrawStyle(style, *pin, &s.view);
    style.mode = 1;
    vxResult result;
    dynamic_cast<vxMechanicsMeasure&>(*pin).GetCurrentResult(result);
    // The label is measured on a second canvas, so that neither its font nor its state touches the
    // one that was drawn on.
    MechanicsCanvas measuring;
    const wxRect box = GetResultLabelRect(&measuring.DC(), result, s.view.WorldToDevice(at), style, 1);
    const double unit = 2.0 * GetCharWidth(&measuring.DC(), &s.view, *pin);
    const double a = 1.5383884176 * unit, b = 1.61803399 * unit;
    // The arrow's axis is half of b left of the label box, and its tip at y0 is half of a below
    // the label position; it runs down from there to y0 + a. With unit = 10, a is about 15.4 and b
    // about 16.2, so the axis is about 8 pixels left of the box.
    const double tx = box.x - b / 2, y0 = s.view.WorldToDeviceReal(at).y.value + a / 2;
    // The label's part takes the arrow in (one rectangle over both).
    EXPECT_NEAR(recorder.GetPartBounds(1).GetLeft(), tx - 0.4 * b, 1.5);
    // Cuts the position to a whole pixel and takes even a light tint as ink, since the probes can
    // fall on soft edges. The points are fractions of a and b, so they move with the font.
    const auto inked = [&](double x, double y) {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        return std::min({picture.GetRed(px, py), picture.GetGreen(px, py), picture.GetBlue(px, py)}) < 230;
    };
    EXPECT_TRUE(inked(tx, y0 + 0.2 * a)) << "the head";
    EXPECT_TRUE(inked(tx, y0 + 0.8 * a)) << "the shaft";
    EXPECT_TRUE(inked(tx - 0.3 * b, y0 + 0.38 * a)) << "the head's wide base";
    EXPECT_FALSE(inked(tx - 0.3 * b, y0 + 0.8 * a)) << "beside the shaft";
    EXPECT_FALSE(inked(tx - 0.3 * b, y0 + 0.05 * a)) << "beside the tip: it points up";
    EXPECT_LT(tx + 0.4 * b, box.x) << "left of the label";
}

// Every kind of this group once, for picking, the kept pictures and the
// round trip.
struct EveryKind : MechanicsFigure {
    std::vector<vxItemShared> items;
    EveryKind()
    {
        const vxItemShared direction =
            doc.AddDirectionConstraint(cd, vxDirection::kDirection, Text(u"0")).lock();
        // A braced list is evaluated from left to right, so the items enter the document in this
        // order. The reopened document is compared position by position and relies on it. The
        // direction constraint comes first because the resultant needs it, and it is not itself in
        // the list.
        items = {doc.AddSpringDamperActuator(a, e, Parameters(doc, true, true, true)).lock(),
                 doc.AddSpringDamperActuator(ab, ac, Parameters(doc, false, true, true)).lock(),
                 doc.AddAppliedForce(d, Text(u"(1, 1)")).lock(),
                 doc.AddAppliedTorque(cd, Text(u"2")).lock(),
                 doc.AddMass(e, Text(u"3")).lock(),
                 doc.AddMoment(ac, Text(u"4")).lock(),
                 doc.AddVelocityAcceleration(distance, Text(u"1"), Text(u"2")).lock(),
                 doc.AddVelocityAccelerationMeasure(c, 1, nullptr, nullptr, nullptr, nullptr, false).lock(),
                 doc.AddResultantAcceleration(direction, 1, nullptr, nullptr, false).lock(),
                 doc.AddPinReactionMeasure(b, ab, 1, nullptr, nullptr, false).lock(),
                 doc.AddReactionForceMeasure(distance, 1, nullptr, nullptr, false).lock()};
        // The figure's constructor set the font only on the items that existed then, so these
        // later ones need it as well.
        for (const vxItemShared& item : items) {
            EXPECT_TRUE(item);
            vxDisplayProperties style = item->GetDisplayProperties();
            style.SetTextFont(Sans10());
            item->SetDisplayProperties(style);
        }
    }
};

TEST(MechanicsImages, TheViewsPickFindsEachPartAtItsInkAndNothingBeyondThePen)
{
    EveryKind figure;
    MechanicsImages images;
    const vxViewTransform view = FigureView();
    for (const vxItemShared& item : figure.items) {
        SCOPED_TRACE(item->GetTypeName().ToStdString());
        MechanicsCanvas canvas;
        vxItemImage& image = *images.For(*item);
        const ktShapeRecorder drawn = DrawRecorded(canvas.DC(), view, image, item, figure.doc);
        const std::vector<wxPoint> ink = DrawnPixels(canvas.canvas.Picture());
        // The pick draws the item alone, disabled, into a fresh recorder.
        MechanicsCanvas pickCanvas;
        pickCanvas.DC().enabled = false;
        const ktShapeRecorder pick = DrawRecorded(pickCanvas.DC(), view, image, item, figure.doc);
        wxRect all;
        for (const int key : pick.GetPartKeys()) {
            // Negative keys cannot be picked, and a part without shapes has no bounds to search,
            // so neither takes part in the check.
            if (key < 0 || pick.GetPart(key)->GetShapes().empty())
                continue;
            all = all.IsEmpty() ? pick.GetPartBounds(key) : all.Union(pick.GetPartBounds(key));
            // An inked pixel of the part's own shapes finds the part.
            bool found = false;
            for (const wxPoint& p : ink) {
                // The ink belongs to all parts together. Only pixels whose 3 x 3 surroundings meet
                // this part's shapes are tried, so that a miss says something about this part and
                // not about a neighbour.
                if (!drawn.Intersects(wxRect(p.x - 1, p.y - 1, 3, 3), key))
                    continue;
                const std::vector<int> hits = PickedParts(pick, image, item, p);
                if (std::find(hits.begin(), hits.end(), key) != hits.end()) {
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "part " << key;
        }
        // Without this check an item that recorded nothing would pass the tests beyond its edges
        // without being tested at all.
        ASSERT_FALSE(all.IsEmpty());
        // The pick's query reaches from p - 2 to p + 1 and is then grown by the pen. At 5 pixels
        // past the right edge it starts 3 pixels out, and a pen of 2 brings it to 1 pixel out,
        // still a miss.
        for (const wxPoint& beyond : {wxPoint(all.GetLeft() - 5, all.GetTop()), wxPoint(all.GetRight() + 5, all.y),
                                      wxPoint(all.x, all.GetBottom() + 5), wxPoint(all.x, all.GetTop() - 5)})
            EXPECT_TRUE(PickedParts(pick, image, item, beyond).empty()) << beyond.x << ", " << beyond.y;
    }
}

// Draws the items on top of each other on one new canvas and returns the picture. If parts is
// given, one entry per item is appended: its keys and, in the same order, their bounds. The vector
// is not emptied first, so a caller that reuses it has to clear it.
wxImage DrawItems(vxDoc& doc, const std::vector<vxItemShared>& items,
                  std::vector<std::pair<std::set<int>, std::vector<wxRect>>>* parts = nullptr)
{
    MechanicsImages images;
    const vxViewTransform view = FigureView();
    MechanicsCanvas canvas;
    for (const vxItemShared& item : items) {
        canvas.DC().SetFont(Sans10());
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, *images.For(*item), item, doc);
        if (parts) {
            std::vector<wxRect> bounds;
            for (const int key : recorder.GetPartKeys())
                bounds.push_back(recorder.GetPartBounds(key));
            parts->emplace_back(recorder.GetPartKeys(), bounds);
        }
    }
    return canvas.canvas.Picture();
}

TEST(MechanicsImages, AFigureOfEveryKindDrawsTheSameAfterSavingAndOpening)
{
    EveryKind figure;
    const wxString path = wxFileName::CreateTempFileName("mechanics") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(figure.doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
    // Removed as soon as it is loaded, so a later failed check does not leave the saved document
    // behind.
    wxRemoveFile(path);
    MechanicsImages images;
    std::vector<vxItemShared> mine;
    // The document also holds points, segments and constraints. For returns null for those, which
    // leaves the mechanics items in document order.
    for (const vxItemShared& item : DocumentItems(reopened))
        if (images.For(*item))
            mine.push_back(item);
    // This has to stop the test on a mismatch: the ranges below step 7 items into both lists and
    // would run past the end of a shorter one.
    ASSERT_EQ(mine.size(), figure.items.size());
    // The inputs carry their values in the file: the same picture, the same
    // parts. The real-mode measures show what the model gives after its
    // next update, so only their parts are compared.
    const std::size_t inputs = 7;
    std::vector<std::pair<std::set<int>, std::vector<wxRect>>> before, after;
    const wxImage picture = DrawItems(figure.doc, {figure.items.begin(), figure.items.begin() + inputs}, &before);
    const wxImage again = DrawItems(reopened, {mine.begin(), mine.begin() + inputs}, &after);
    DrawingCanvas::Save(again, "mechanics_reopened");
    EXPECT_EQ(after, before);
    EXPECT_EQ(DifferingShare(picture, again), 0.0);
    // DrawItems appends, so the entries of the inputs have to go before the measures are
    // collected.
    before.clear();
    after.clear();
    DrawItems(figure.doc, {figure.items.begin() + inputs, figure.items.end()}, &before);
    DrawItems(reopened, {mine.begin() + inputs, mine.end()}, &after);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(after[k].first, before[k].first) << k;
}

// The kept pictures, one per behaviour group.
TEST(MechanicsImages, KeptPictures)
{
    {
        // The three pictures along a line and turned, and a picture that
        // cannot be read as its plain segment.
        MechanicsCanvas canvas;
        ktDC& dc = canvas.DC();
        dc.SetPen(wxPen(*wxBLACK, 1));
        int row = 0;
        for (const char* name : {"spring.svg", "damper.svg", "actuator.svg"}) {
            // The rows lie at y = 60, 140 and 220. The second copy of each picture runs steeply
            // down from x = 420, 540 or 660, to show the turning and the stretching to another
            // length and width.
            const s_point from(40.0, 60.0 + 80 * row), to(360.0, 60.0 + 80 * row);
            vxSpringDamperActuatorImage::DrawPictureBetween(&dc, GetPicturePath(name), from, to, 30);
            vxSpringDamperActuatorImage::DrawPictureBetween(&dc, GetPicturePath(name), s_point(420.0 + 120 * row, 40.0),
                                                            s_point(480.0 + 120 * row, 220.0), 20);
            ++row;
        }
        vxSpringDamperActuatorImage::DrawPictureBetween(&dc, "/nowhere/missing.svg", s_point(40.0, 300.0),
                                                        s_point(360.0, 300.0), 30);
        EXPECT_TRUE(MatchesGolden(canvas.canvas.Picture(), "mechanics_pictures"));
    }
    EveryKind figure;
    const auto& i = figure.items;
    // Each group is drawn on its own canvas, so a change to one kind alters only that group's
    // picture. The name selects the kept picture it is compared with, so the two have to change
    // together.
    const struct {
        const char* name;
        std::vector<vxItemShared> items;
    } groups[] = {{"mechanics_springs", {i[0], i[1]}},
                  {"mechanics_forces", {i[2], i[3]}},
                  {"mechanics_masses", {i[4], i[5]}},
                  {"mechanics_motion", {i[6], i[7], i[8], i[9], i[10]}}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.name);
        EXPECT_TRUE(MatchesGolden(DrawItems(figure.doc, g.items), g.name));
    }
}

}  // namespace
