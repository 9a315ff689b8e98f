// The item image framework: highlight pens, scaling to the view, icons and
// their placement, targets of deleted items, the request kinds, and the
// value images' targets.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/filename.h>

#include "ImageTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxResourcePath.h"

namespace {

// Icons shown for one test only.
struct IconsShown {
    // The switch is shared by all tests in the process. Turning it off in the destructor also
    // covers a test left early by a failed ASSERT.
    IconsShown() { SetItemIconsShown(true); }
    ~IconsShown() { SetItemIconsShown(false); }
};

// Checks that the pen's width comes from the image's margin and its colour from the item's state,
// selection first and then the highlight kind.
TEST(ItemImageTest, HighlightPenComesFromSelectionOrTheHighlightKind)
{
    ImageFigure f;
    vxItemImage image(2);
    int width = -1;
    wxColour colour;
    EXPECT_FALSE(image.GetPenStyle(f.a, 0, &width, &colour)) << "neither selected nor highlighted";
    // A refusal leaves the output untouched, so the starting value -1 is still there.
    EXPECT_EQ(width, -1);

    f.a->SetSelected(true);
    // Nothing has been drawn and no part 5 exists; the base image answers for any key it is asked
    // about here.
    ASSERT_TRUE(image.GetPenStyle(f.a, 5, &width, &colour));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(colour, wxColour(255, 128, 0, 153));
    // Whatever the item's own style says.
    vxDisplayProperties own;
    // The width 9 must not show up below, where the expected 2 is the margin given to the
    // constructor.
    own.SetLineWidth(9);
    f.a->SetDisplayProperties(own);
    // Both outputs are optional: callers may ask just whether there is a highlight, or just for
    // its width, as the pick does.
    ASSERT_TRUE(image.GetPenStyle(f.a, 0, nullptr, nullptr));
    ASSERT_TRUE(image.GetPenStyle(f.a, 0, &width, nullptr));
    EXPECT_EQ(width, 2);

    f.a->SetSelected(false);
    // Set after the selection is cleared, so the colour that follows can come from the highlight
    // kind alone.
    f.a->highlight = 20;
    ASSERT_TRUE(image.GetPenStyle(f.a, 0, &width, &colour));
    // The exact colour is compared only where the display has at least 16 bits of depth; alpha and
    // width are expected on any display.
    const bool deep = wxBitmap(1, 1).GetDepth() >= 16;
    if (deep) {
        EXPECT_EQ(colour, wxColour(176, 255, 176, 153));
    }
    EXPECT_EQ(colour.Alpha(), 153);
    EXPECT_EQ(width, 2);

    // The figure dies when the lambda returns, which leaves a weak pointer to an item that is
    // gone.
    const vxItemWeak gone = [] {
        ImageFigure g;
        return vxItemWeak(g.a);
    }();
    EXPECT_FALSE(image.GetPenStyle(gone, 0, &width, &colour));
}

TEST(ItemImageTest, SizesScaleWithTheViewAndStayAtLeastOne)
{
    ImageFigure f;
    vxDisplayProperties style;
    wxFont ten(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    style.SetTextFont(ten);
    style.SetLineWidth(1);
    f.constraint->SetDisplayProperties(style);
    struct Case {
        double zoom;
        int points, pen;
    } cases[] = {{0.05, 1, 1}, {1.0, 10, 1}, {2.5, 25, 2}, {0.55, 5, 1}};
    // Sizes are cut to whole numbers and then held at 1 or more. Zoom 2.5 turns 10 points into 25
    // and a pen of 1 into 2; zoom 0.55 gives 5 points from 5.5, while its pen of 0.55 would be 0
    // and is raised to 1.
    for (const Case& c : cases) {
        vxViewTransform view;
        view.Zoom(c.zoom);
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(GetItemFont(*f.constraint, &view).GetPointSize(), c.points);
        EXPECT_EQ(GetItemPen(f.constraint->GetDisplayProperties(), 3, &view).GetWidth(), c.pen);
        MathDrawStyle math;
        // Set to a value other than the expected 0, so the check below proves that the call
        // overwrites it.
        math.mode = 1;
        FillMathDrawStyle(math, *f.constraint, &view);
        EXPECT_EQ(math.mode, 0) << "made afresh: typeset";
        EXPECT_EQ(math.GetFont().GetPointSize(), c.points);
        // The scale is whole too: 2.5 gives 2, and both zooms below one give 1.
        EXPECT_EQ(math.deviceScale, std::max(1, static_cast<int>(c.zoom)));
        EXPECT_EQ(math.mathSettings, f.constraint->GetDisplayProperties().GetNumberFormat(16));
    }
    EXPECT_EQ(GetItemFont(*f.constraint, nullptr).GetPointSize(), 10) << "no view: unscaled";

    // The character width of the item's font, the context's font left alone.
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    const wxFont before = dc.GetDC()->GetFont();
    vxViewTransform view;
    const int width = GetCharWidth(&dc, &view, *f.constraint);
    EXPECT_GT(width, 0);
    EXPECT_EQ(dc.GetDC()->GetFont(), before);
    // Setting the same font by hand must measure the same width, which ties the helper's result to
    // the item's scaled font.
    dc.SetFont(GetItemFont(*f.constraint, &view));
    EXPECT_EQ(dc.GetCharWidth(), width);
    EXPECT_EQ(GetCharWidth(nullptr, &view, *f.constraint), 0);
}

TEST(ItemImageTest, EachItemKindHasItsIcon)
{
    ImageFigure f;
    EXPECT_EQ(GetItemIconName(*f.annotation), "art_annotation.png");
    EXPECT_EQ(GetItemIconName(*f.constraint), "art_constraint.png");
    EXPECT_EQ(GetItemIconName(*f.measure), "art_measurement_symbolic.png");
    EXPECT_EQ(GetItemIconName(*f.a), "");
    // The argument 1, where the figure's own measurement passes 0, is what selects the other
    // measurement icon.
    const vxItemShared real = f.doc.AddDistanceMeasure(f.a, f.d, 1, nullptr, nullptr, false).lock();
    ASSERT_TRUE(real);
    EXPECT_EQ(GetItemIconName(*real), "art_measurement.png");
    // The built-in files: 16 x 16, decoded once.
    for (const vxItemShared& item : {f.annotation, f.constraint, f.measure, real}) {
        const wxBitmap icon = GetItemIcon(*item);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetSize(), wxSize(16, 16));
        // IsSameAs compares the shared bitmap data, not the pixels, so a second decoding of the
        // same file would fail here.
        EXPECT_TRUE(GetItemIcon(*item).IsSameAs(icon));
    }
    EXPECT_FALSE(GetItemIcon(*f.a).IsOk());
}

TEST(ItemImageTest, IconsAreDrawnBesideTheBoxOnlyWhileSwitchedOn)
{
    ImageFigure f;
    vxItemImage image(2);
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    // The empty recording below means something only if no earlier test left the icons on.
    ASSERT_FALSE(AreItemIconsShown()) << "off at start";
    {
        wxRect box(50, 100, 30, 10);
        const Shapes shapes = Recorded(dc, [&] {
            image.DrawIcon(&dc, f.constraint, wxPoint(5, 5));
            image.DrawIconBeside(&dc, f.constraint, box);
        });
        EXPECT_TRUE(shapes.empty());
        // While icons are off the box must not reserve room for one either.
        EXPECT_EQ(box, wxRect(50, 100, 30, 10));
    }
    IconsShown shown;
    // The icon starts one pixel past the box's right edge, 50 + 30 + 1 = 81, and the box grows to
    // 30 + 2 + 16 = 48. A box of height 20 centres the icon at 100 + (20 - 16) / 2 = 102 and keeps
    // its height; one of height 10 keeps its top and grows to 16.
    struct Case {
        int height, iconTop, boxHeight;
    } cases[] = {{10, 100, 16}, {20, 102, 20}, {16, 100, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        wxRect box(50, 100, 30, c.height);
        const Shapes shapes = Recorded(dc, [&] { image.DrawIconBeside(&dc, f.constraint, box); });
        ASSERT_EQ(shapes.size(), 1u);
        const auto* icon = As<ktShapeSet::SolidRect>(shapes);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetRect(), wxRect(81, c.iconTop, 16, 16));
        EXPECT_EQ(box, wxRect(50, 100, 48, c.boxHeight));
    }
    // An item without an icon: the box makes room for nothing but the gap.
    wxRect box(50, 100, 30, 10);
    EXPECT_TRUE(Recorded(dc, [&] { image.DrawIconBeside(&dc, f.a, box); }).empty());
    EXPECT_EQ(box, wxRect(50, 100, 32, 10));
    // The first toggle turns off what the guard turned on; the second restores it before the guard
    // ends.
    ToggleItemIcons();
    EXPECT_FALSE(AreItemIconsShown());
    ToggleItemIcons();
}

TEST(ItemImageTest, IconsComeFromTheRegisteredResourceLookup)
{
    const wxString folder = wxFileName::CreateTempFileName("icons");
    // CreateTempFileName leaves a real file behind, which has to go before a folder can take its
    // name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    const wxString fixture = folder + "/art_constraint.png";
    // A size unlike the built-in 16 x 16 shows which file an icon was read from.
    wxImage twelve(12, 9);
    ASSERT_TRUE(twelve.SaveFile(fixture, wxBITMAP_TYPE_PNG));
    // The lambda refers to the local folder string, so the lookup has to be reset before this test
    // returns.
    SetResourcePathLookup([&](const wxString& name) { return folder + "/" + name; });
    ImageFigure f;
    EXPECT_EQ(GetItemIcon(*f.constraint).GetSize(), wxSize(12, 9));
    // A missing file is an empty icon, and nothing is drawn.
    EXPECT_FALSE(GetItemIcon(*f.annotation).IsOk());
    {
        IconsShown shown;
        DrawingCanvas canvas;
        vxItemImage image(2);
        EXPECT_TRUE(Recorded(canvas.DC(), [&] { image.DrawIcon(&canvas.DC(), f.annotation, wxPoint(1, 1)); })
                        .empty());
    }
    SetResourcePathLookup(nullptr);
    // The 12 x 9 icon fetched earlier must not survive the change of lookup.
    EXPECT_EQ(GetItemIcon(*f.constraint).GetSize(), wxSize(16, 16)) << "the built-in file again";
    // The file goes first, because a folder must be empty to be removed.
    wxRemoveFile(fixture);
    wxRmdir(folder);
}

TEST(ItemImageTest, TargetsOfADeletedItemDoNothing)
{
    // Declared outside the block so that the targets outlive the figure, and the image that made
    // them as well.
    vxItemTargetShared target, selected;
    {
        ImageFigure f;
        vxItemImage image(2);
        target = image.CreateTarget(f.a, wxRect(1, 2, 3, 4), 0);
        selected = image.CreateTarget(f.b, wxRect(), -1);
        EXPECT_EQ(target->GetCategory(), 1);
        // Selection passes through to the item itself; the target and the item must agree
        // afterwards.
        selected->SetSelected(true);
        EXPECT_TRUE(f.b->IsSelected());
        EXPECT_TRUE(selected->IsSelected());
        EXPECT_TRUE(target->OpensInPlace());
    }
    // With the item gone, selecting has no effect, the category changes from 1 to 99, and Open
    // leaves the request empty.
    EXPECT_FALSE(target->IsSelected());
    target->SetSelected(true);
    EXPECT_FALSE(target->IsSelected());
    EXPECT_EQ(target->GetCategory(), 99);
    vxEditRequestShared request;
    target->Open(request, nullptr, vxViewTransform());
    EXPECT_FALSE(request);
}

TEST(ItemImageTest, RequestKindsNameTheirEditModes)
{
    const std::pair<std::shared_ptr<vxEditRequest>, int> kinds[] = {
        {std::make_shared<vxEditRequestSymbolic>(), 2}, {std::make_shared<vxEditRequestLabel>(), 3},
        {std::make_shared<vxEditRequestExpression>(), 4}, {std::make_shared<vxEditRequestAnnotation>(), 5},
        {std::make_shared<vxEditRequestOutputName>(), 6}};
    // These requests come straight from their constructors, so the values below are the defaults a
    // target starts from before filling in item, bounds and text.
    for (const auto& [request, kind] : kinds) {
        EXPECT_EQ(request->GetKind(), kind);
        EXPECT_EQ(request->valueIndex, -1);
        EXPECT_EQ(request->bounds, wxRect(0, 0, 0, 0));
        EXPECT_FALSE(request->acceptsPair || request->isAngle);
        EXPECT_EQ(request->GetFont(vxViewTransform()), *wxNORMAL_FONT) << "no item";
    }
}

// Runs from part key to target to opened request. A geometry part still gets a target, but opening
// it gives no request; a measurement opens whichever part was hit.
TEST(ItemImageTest, ValueImagesMakeTheirKindsTargetsAndRequests)
{
    ImageFigure f;
    ImageTable images;
    const wxRect bounds(10, 20, 30, 12);
    struct Case {
        const char* name;
        vxItemShared item;
        int part;
        int kind;  // of the request Open gives; 0 for none
    } cases[] = {
        {"measurement, any part", f.measure, 0, 6},
        {"constraint, value part", f.constraint, 1, 2},
        {"constraint, geometry", f.constraint, 0, 0},
        {"annotation, text part", f.annotation, 1, 5},
        {"annotation, geometry", f.annotation, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vxItemTargetShared target = images.For(*c.item).CreateTarget(c.item, bounds, c.part);
        ASSERT_TRUE(target);
        vxEditRequestShared request;
        target->Open(request, &f.doc, FigureView());
        if (c.kind == 0) {
            EXPECT_FALSE(request);
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), c.kind);
        EXPECT_EQ(request->bounds, bounds);
        // The request must lead back to the very item, since a later commit is addressed to it.
        EXPECT_EQ(request->item.lock(), c.item);
    }
    // The measurement's target holds part -1; the constraint's request opens
    // with the current value.
    EXPECT_EQ(images.For(*f.measure).CreateTarget(f.measure, bounds, 3)->partKey, -1);
    vxEditRequestShared request;
    images.For(*f.constraint).CreateTarget(f.constraint, bounds, 1)->Open(request, &f.doc, FigureView());
    EXPECT_EQ(request->text, u"4");
    // An item of another class gets no target from a constraint or
    // annotation image.
    EXPECT_FALSE(images.For(*f.constraint).CreateTarget(f.measure, bounds, 1));
    // The constraint has a value text of its own, yet the annotation image turns it down by class.
    EXPECT_FALSE(images.For(*f.annotation).CreateTarget(f.constraint, bounds, 1));
    EXPECT_EQ(images.For(*f.measure).GetValuePart(), -1);
    EXPECT_EQ(images.For(*f.constraint).GetValuePart(), 1);
}

TEST(ItemImageTest, AValueFailingItsFirstValidatorWithoutReportGivesOneSilently)
{
    ImageFigure f;
    ImageTable images;
    // The hook counts any box and answers it, so an unexpected one fails the test instead of
    // waiting for a click.
    AnsweringDialogs dialogs(wxID_OK);
    vxItemImage& image = images.For(*f.constraint);
    // The pair is no scalar, so the constraint's leading check refuses it; with reporting off, the
    // result 1 is the only sign.
    EXPECT_EQ(image.ValidateValue(&f.doc, f.constraint, vxValue::ConstructFromText(u"(1, 2)", 0), false), 1);
    EXPECT_EQ(image.ValidateValue(&f.doc, f.constraint, vxValue::ConstructFromText(u"5", 0), false), 0);
    EXPECT_EQ(dialogs.shown, 0);
    // Measurement and annotation images accept every value.
    EXPECT_EQ(images.For(*f.measure).ValidateValue(&f.doc, f.measure, vxValue::ConstructFromText(u"-1", 0), true), 0);
    EXPECT_EQ(dialogs.shown, 0);
}

}  // namespace
