// Springs, dampers and actuators through the real document: the layout of
// the elements and labels, the pictures between the points, picking,
// editing a label's value, the parameters dialog and the boxed label.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/cmdproc.h>

#include "MechanicsTestSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxImageDialogs.h"
#include "items/vxSpringDamperActuator.h"

namespace {

// Adds springs, dampers and actuators to a real document, draws them through their images and
// compares the ink and the recorded parts with positions computed from the view. The constructor
// adds the item and calls Draw, which measures h and then records; the tests express the expected
// distances in h, so they follow the font. Parts 1, 2 and 3 belong to the actuator, the damper and
// the spring with their labels, and part 4 is the body. Clicks are played by asking the image for
// a target on a part and opening it.
struct Drawn {
    // Members are destroyed in reverse order, so the recorder and the item handle go before the
    // figure with its document.
    MechanicsFigure f;
    MechanicsImages images;
    vxViewTransform view = FigureView();
    MechanicsCanvas canvas;
    vxItemShared item;
    ktShapeRecorder recorder;
    int h = 0;  // "X" in the context's font as the drawing starts

    // The element between the two points, drawn as the view draws it.
    Drawn(bool actuator, bool damper, bool spring, bool farApart = true)
    {
        // Both variants start at (0, 0). The far one ends at (8, 0) and the near one at (0.75, 0),
        // which at 48 pixels a unit is 384 and 36 pixels.
        item = f.doc
                   .AddSpringDamperActuator(f.a, farApart ? f.e : f.g,
                                            MechanicsFigure::Parameters(f.doc, actuator, damper, spring))
                   .lock();
        Draw();
    }
    // Can be called again after the item changes. The recorder is replaced as a whole, so part
    // bounds have to be read anew afterwards; the font is set first because h is measured in it.
    void Draw()
    {
        canvas.DC().SetFont(Sans10());
        h = XHeight(canvas.DC());
        recorder = DrawRecorded(canvas.DC(), view, *images.For(*item), item, f.doc);
    }
    // The cast is to a reference, so an item of another kind throws instead of being used as this
    // one.
    vxSpringDamperActuator& Item() { return dynamic_cast<vxSpringDamperActuator&>(*item); }
    // The part's label anchor: its label position on the device.
    s_point LabelAnchor(int part)
    {
        s_point p;
        Item().GetPartPoint(p, part, false);
        return view.WorldToDeviceReal(p);
    }
};

// The middle of the pixels covered: x = 10 with width 5 covers 10 to 14 and gives 12, not 12.5.
wxRealPoint Centre(const wxRect& r) { return wxRealPoint(r.x + (r.width - 1) / 2.0, r.y + (r.height - 1) / 2.0); }
// Rounded down twice, in the cast and in the integer halving: 10 by 12 has the diagonal 15.6,
// which becomes 15 and then 7. The tolerances of the label checks have to absorb this.
int HalfDiagonal(const wxRect& r) { return static_cast<int>(std::hypot(r.width, r.height)) / 2; }

// Counts the shapes of a part that are of type T or derived from it. The part must have been
// filed, since a null pointer is not handled.
template <typename T>
int Count(const ktShapeSet* part)
{
    int n = 0;
    for (const auto& shape : part->GetShapes())
        n += dynamic_cast<const T*>(shape.get()) != nullptr;
    return n;
}

TEST(SpringDamperActuatorImages, WithoutElementsNothingIsDrawnOrRecorded)
{
    Drawn drawn(false, false, false);
    // Accepts no parts at all or an empty part -1. The ink check after it rules out something
    // painted but not recorded.
    for (const int key : drawn.recorder.GetPartKeys()) {
        EXPECT_EQ(key, -1);
        EXPECT_TRUE(drawn.recorder.GetPart(key)->GetShapes().empty());
    }
    EXPECT_TRUE(InkedPixels(drawn.canvas.canvas.Picture()).empty());
}

TEST(SpringDamperActuatorImages, LabelsSitBesideTheirElements)
{
    // Along +x on the screen the normal n = (0, 1) points down.
    {
        SCOPED_TRACE("one element: its label beyond -n at h");
        Drawn drawn(false, false, true);
        const int h = drawn.h;
        EXPECT_EQ(drawn.recorder.GetPartKeys(), (std::set<int>{-1, 3, 4}));
        const wxRect label = drawn.recorder.GetPartBounds(3);
        const s_point anchor = drawn.LabelAnchor(3);
        EXPECT_NEAR(Centre(label).x, anchor.x.value, 1.0);
        // The label's centre stands off by h plus half its diagonal, so the text stays clear of
        // the element in whichever direction it is pushed. With h = 10 and a label of 30 by 40
        // that is 10 + 25 = 35 pixels up, hence the minus sign.
        EXPECT_NEAR(Centre(label).y, anchor.y.value - h - HalfDiagonal(label), 1.0);
    }
    {
        SCOPED_TRACE("three elements: the middle label pushed back along -u");
        Drawn drawn(true, true, true);
        const int h = drawn.h;
        EXPECT_EQ(drawn.recorder.GetPartKeys(), (std::set<int>{-1, 1, 2, 3, 4}));
        const wxRect middle = drawn.recorder.GetPartBounds(2);
        const s_point anchor = drawn.LabelAnchor(2);
        // With an element on either side there is no room above or below, so the middle label
        // moves along the line instead: x changes and y stays at the anchor.
        EXPECT_NEAR(Centre(middle).x, anchor.x.value - h - HalfDiagonal(middle), 1.0);
        EXPECT_NEAR(Centre(middle).y, anchor.y.value, 1.0);
        // The outer ones at d + h = 2.5 h beyond their sides.
        const wxRect first = drawn.recorder.GetPartBounds(1);
        EXPECT_NEAR(Centre(first).y, drawn.LabelAnchor(1).y.value - 2.5 * h - HalfDiagonal(first), 1.5);
        // The spring's part holds its label and the two end bars.
        EXPECT_EQ(Count<ktShapeSet::Segment>(drawn.recorder.GetPart(3)), 2);
    }
}

TEST(SpringDamperActuatorImages, PicturesKeepTheirProportionsOrSqueeze)
{
    for (const bool farApart : {true, false}) {
        SCOPED_TRACE(farApart ? "far apart" : "close together");
        Drawn drawn(false, false, true, farApart);
        const int h = drawn.h;
        const ktShapeSet* body = drawn.recorder.GetPart(4);
        ASSERT_TRUE(body);
        const double p1 = drawn.view.WorldToDeviceReal(s_point(0, 0)).x.value;
        const double p2 = drawn.view.WorldToDeviceReal(s_point(farApart ? 8 : 0.75, 0)).x.value;
        // The spring picture is 60 long and 18 high.
        const double natural = h * 60.0 / 18.0;
        // Makes sure the two distances really fall on either side of the natural length. A font of
        // another size could otherwise send both runs through the same case unnoticed.
        ASSERT_EQ(natural < p2 - p1, farApart);
        wxRect picture;
        // Joins the polylines alone, because the connectors are plain segments and would stretch
        // the rectangle out to the points. The first polyline replaces the empty rectangle.
        for (const auto& shape : body->GetShapes())
            if (dynamic_cast<const ktShapeSet::PolyLine*>(shape.get()))
                picture = picture.IsEmpty() ? shape->GetBoundingRect() : picture.Union(shape->GetBoundingRect());
        EXPECT_NEAR(picture.height, h, 1.5);
        if (farApart) {
            EXPECT_EQ(Count<ktShapeSet::Segment>(body), 2) << "thin connectors join the points";
            EXPECT_NEAR(picture.width, natural, 1.5);
            EXPECT_NEAR(Centre(picture).x, (p1 + p2) / 2, 1.0);
        } else {
            // The picture fills the whole gap, so no connectors are left to draw. Its length is
            // squeezed while its height, checked above, stays h.
            EXPECT_EQ(Count<ktShapeSet::Segment>(body), 0);
            EXPECT_NEAR(picture.GetLeft(), p1, 1.0);
            EXPECT_NEAR(picture.GetRight(), p2, 1.0);
        }
    }
}

TEST(SpringDamperActuatorImages, ASpringsInkStaysInItsTurnedBox)
{
    MechanicsFigure f;
    MechanicsImages images;
    const vxViewTransform view = FigureView();
    MechanicsCanvas canvas;
    const double h = XHeight(canvas.DC());
    const vxItemShared item =
        f.doc.AddSpringDamperActuator(f.a, f.d, MechanicsFigure::Parameters(f.doc, false, false, true)).lock();
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, *images.For(*item), item, f.doc);
    const wxImage picture = canvas.canvas.Picture();
    DrawingCanvas::Save(picture, "spring_turned");
    const s_point p = view.WorldToDeviceReal(s_point(0, 0)), q = view.WorldToDeviceReal(s_point(4, 3));
    // The unit vector from the first point to the second: (4, 3) is 5 units long, so dividing by
    // 240 pixels gives components of size 0.8 and 0.6.
    const double ux = (q.x.value - p.x.value) / 240, uy = (q.y.value - p.y.value) / 240;  // 5 units of 48 px
    // The label lies beside the turned box, so its ink is left out, with one pixel more for soft
    // edges.
    wxRect label = recorder.GetPartBounds(3);
    label.Inflate(1);
    int inside = 0;
    for (const wxPoint& ink : DrawnPixels(picture)) {
        if (label.Contains(ink))
            continue;
        const double dx = ink.x - p.x.value, dy = ink.y - p.y.value;
        // Turns the pixel into the spring's own axes: the dot product gives the distance along it,
        // the other term the distance to the side. The box then runs from 0 to 240 along and h / 2
        // to either side.
        const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
        EXPECT_GE(along, -1.5);
        EXPECT_LE(along, 240 + 1.5);
        EXPECT_LE(std::abs(across), h / 2 + 1.5) << ink.x << ", " << ink.y;
        ++inside;
    }
    // Without a least number of pixels the loop would also pass on a picture that shows nothing
    // but the label.
    EXPECT_GT(inside, 100);
}

// Scripted parameters dialogs for one test.
struct ScriptedDialog {
    int runs = 0;
    wxString title;
    bool answer;
    // Installs a dialog that answers at once with the given result. The function keeps a pointer
    // to this object, so the object has to stay in place and alive while the dialogs are
    // installed.
    explicit ScriptedDialog(bool ok) : answer(ok)
    {
        vxImageDialogs dialogs;
        dialogs.runSpringDamperActuator = [this](const vxSpringDamperActuatorParameters& in, const wxString& t,
                                                 vxSpringDamperActuatorParameters& out) {
            ++runs;
            title = t;
            out = in;
            // The changed damper is handed back even when the answer is false, so the cancelled
            // run shows that the caller ignores the output then.
            out.SetDamper(SymScalar::ConstructReal(SCReal(7.0)), true);
            return answer;
        };
        SetImageDialogs(dialogs);
    }
    // Puts a default set of dialogs back, not the one that was there before, so these objects are
    // not meant to be nested.
    ~ScriptedDialog() { SetImageDialogs(vxImageDialogs()); }
};

TEST(SpringDamperActuatorImages, ClicksEditLabelsAndTheBodyOpensTheParameters)
{
    Drawn drawn(true, true, true);
    auto& image = *drawn.images.For(*drawn.item);
    // An end bar: at the first point, between the damper and the spring.
    const s_point p1 = drawn.view.WorldToDeviceReal(s_point(0, 0));
    const int h = drawn.h;
    // The rows of the elements lie 1.5 h apart, so 0.75 h below the first point is halfway from
    // the middle row to the spring's row.
    const wxPoint bar(static_cast<int>(p1.x.value), static_cast<int>(p1.y.value + 0.75 * h));
    ASSERT_EQ(PickedParts(drawn.recorder, image, drawn.item, bar), (std::vector<int>{3}));

    // The three values differ, so a label that opened the value of another element would show.
    const struct {
        int part;
        std::u16string text;
    } labels[] = {{1, u"2"}, {2, u"3"}, {3, u"5"}};
    for (const auto& [part, text] : labels) {
        SCOPED_TRACE(part);
        const wxRect bounds = drawn.recorder.GetPartBounds(part);
        const vxItemTargetShared target = image.CreateTarget(drawn.item, bounds, part);
        ASSERT_TRUE(target);
        EXPECT_FALSE(target->OpensInPlace());
        // Creating the target is enough to store the clicked part in the item; the boxed label in
        // the next test depends on this.
        EXPECT_EQ(drawn.Item().partSelector, part);
        vxEditRequestShared request;
        // Opening a label fills the request with the text, the label's rectangle and the part as
        // value index, which tells the editor what to change and where.
        target->Open(request, &drawn.f.doc, drawn.view);
        ASSERT_TRUE(std::dynamic_pointer_cast<vxEditRequestSymbolic>(request));
        EXPECT_EQ(request->text, text);
        EXPECT_EQ(request->bounds, bounds);
        EXPECT_EQ(request->valueIndex, part);
    }

    const auto steps = [&] { return drawn.f.doc.GetCommandProcessor()->GetCommands().GetCount(); };
    // Cancelled runs first because both runs share one document: after OK the damper is 7, and the
    // cancelled run could no longer find the 3 it expects.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "cancelled");
        ScriptedDialog dialog(ok);
        const size_t before = steps();
        const vxItemTargetShared body = image.CreateTarget(drawn.item, drawn.recorder.GetPartBounds(4), 4);
        vxEditRequestShared request;
        body->Open(request, &drawn.f.doc, drawn.view);
        // The body leaves the request empty, since its dialog has already done the editing by the
        // time Open returns.
        EXPECT_FALSE(request);
        EXPECT_EQ(dialog.runs, 1);
        EXPECT_EQ(dialog.title, "Spring-Damper-Actuator Parameters");
        vxSpringDamperActuatorParameters now;
        drawn.Item().GetParameters(now);
        EXPECT_EQ(now.damperCoefficient.GetValue().value, ok ? 7.0 : 3.0);
        // Cancelling must leave no step in the command history, and OK exactly one, so that one
        // undo takes the change back.
        EXPECT_EQ(steps(), before + (ok ? 1 : 0));
        if (ok) {
            EXPECT_EQ(drawn.f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(),
                      "Set Spring-Damper-Actuator Values");
        }
    }
}

TEST(SpringDamperActuatorImages, OnlyTheClickedLabelIsBoxedWhileSelected)
{
    Drawn drawn(true, true, true);
    auto& image = *drawn.images.For(*drawn.item);
    // Called for its effect on the item: it makes part 2 the clicked label before the item is
    // selected and drawn.
    ASSERT_TRUE(image.CreateTarget(drawn.item, drawn.recorder.GetPartBounds(2), 2));
    drawn.item->SetSelected(true);
    // The box is painted in the context's brush: a blue one shows it.
    drawn.canvas.canvas.Picture();
    drawn.canvas.DC().SetBrush(wxBrush(wxColour(0, 0, 255)));
    drawn.Draw();
    const wxImage picture = drawn.canvas.canvas.Picture();
    DrawingCanvas::Save(picture, "sda_boxed_damper");
    wxRect box = drawn.recorder.GetPartBounds(2);
    // The painted box may reach a little beyond the recorded label, so two pixels are allowed on
    // each side.
    box.Inflate(2);
    int blue = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetBlue(x, y) > 200 && picture.GetRed(x, y) < 80 && picture.GetGreen(x, y) < 80) {
                ASSERT_TRUE(box.Contains(x, y)) << x << ", " << y;
                ++blue;
            }
    // The label's text covers some of the box, so a third of the area is enough to show that it
    // was filled and not merely outlined.
    EXPECT_GT(blue, box.width * box.height / 3);
    // Painted only: the recorded label is not grown by the box.
    const wxRect labelBefore = drawn.recorder.GetPartBounds(2);
    // Drawn once more without the selection. The earlier bounds were taken by value, so they
    // survive the new recording and can be compared.
    drawn.item->SetSelected(false);
    drawn.Draw();
    EXPECT_EQ(drawn.recorder.GetPartBounds(2), labelBefore);
}

TEST(SpringDamperActuatorImages, TheRotationalKindJoinsItsLinesOnACircleAboutThePivot)
{
    MechanicsFigure f;
    MechanicsImages images;
    const vxViewTransform view = FigureView();
    MechanicsCanvas canvas;
    // Given two lines instead of two points, the same call builds the rotational kind, which acts
    // about the point A where they meet.
    const vxItemShared item =
        f.doc.AddSpringDamperActuator(f.ab, f.ac, MechanicsFigure::Parameters(f.doc, false, true, true)).lock();
    ASSERT_TRUE(item);
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, *images.For(*item), item, f.doc);
    DrawingCanvas::Save(canvas.canvas.Picture(), "sda_rotational");
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 2, 3, 4}));
    // Reach: ten "X" sizes; the connectors end on the circle of that radius
    // about A and start on the lines.
    wxCoord w = 0, h = 0;
    canvas.DC().GetDC()->GetTextExtent("X", &w, &h);
    // Ten times the diagonal of the letter's extent, not of its height alone: 6 by 8 would give
    // 100 pixels.
    const double reach = 10 * std::hypot(w, h);
    const s_point pivot = view.WorldToDeviceReal(s_point(0, 0));
    int connectors = 0;
    for (const auto& shape : recorder.GetPart(3)->GetShapes()) {
        const auto* line = dynamic_cast<const ktShapeSet::PolyLine*>(shape.get());
        // A connector is told from the part's other shapes by its 21 points, which is why index 20
        // below is its last one.
        if (line == nullptr || line->GetPointCount() != 21)
            continue;
        ++connectors;
        const wxRealPoint start = line->GetVertices().GetPoint(0), end = line->GetVertices().GetPoint(20);
        EXPECT_NEAR(std::hypot(start.x - pivot.x.value, start.y - pivot.y.value), reach, 1.5);
        EXPECT_NEAR(std::hypot(end.x - pivot.x.value, end.y - pivot.y.value), reach, 1.5);
        // Both lines run along the screen's axes through the pivot, so a start on one of them
        // shares its x or its y with the pivot.
        EXPECT_TRUE(std::abs(start.x - pivot.x.value) < 1 || std::abs(start.y - pivot.y.value) < 1)
            << "the connector starts on one of the lines";
    }
    // One connector for each of the two lines; the count also keeps the loop from passing when it
    // matched nothing.
    EXPECT_EQ(connectors, 2);
}

}  // namespace
