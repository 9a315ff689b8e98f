// Box images through the real document: pictures, plots, tables and texts
// drawn into the test canvas, their selection frame with handles and pin,
// picked as the view picks, opened with scripted dialogs, zoomed, and saved
// and opened again.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/richtext/richtextbuffer.h>

#include "BoxImageTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDocUndo.h"
#include "drawing/images/vxPictureImage.h"
#include "drawing/images/vxPinnedImage.h"
#include "drawing/images/vxPlotBoxImage.h"
#include "drawing/images/vxTextImage.h"
#include "drawing/images/vxViewServices.h"
#include "fileformat/vxDocIO.h"
#include "items/vxExpression.h"
#include "items/vxPicture.h"
#include "items/vxText.h"
#include "toolkit/PixelGeometry.h"
#include "toolkit/SmallControls.h"
#include "toolkit/WxText.h"

namespace {

// One fixed face and size for every text in the figure, so the expected height of a table title
// can be measured with it, and the text editor test can compare the font it receives for equality.
const wxFont kItemFont = wxFont(wxFontInfo(10).FaceName("DejaVu Sans"));

// One image per box kind, as the view holds them.
struct BoxImages {
    vxPictureImage picture;
    vxPlotBoxImage plot;
    vxTableBoxImage table;
    vxTextImage text;
    vxExpressionImage expression;
    vxExpressionAnnotationImage annotation;
    // Stands for whatever is not a box. DrawFigure recognises it by its address and leaves such
    // items undrawn.
    vxItemImage plain{2};

    // Chooses by the item's dynamic type, and the first match wins. The result is a reference to a
    // member, so it is valid only as long as this struct lives, and callers may compare its
    // address.
    vxItemImage& For(const vxItem& item)
    {
        if (dynamic_cast<const vxPicture*>(&item))
            return picture;
        if (dynamic_cast<const vxPlotBox*>(&item))
            return plot;
        if (dynamic_cast<const vxTableBox*>(&item))
            return table;
        if (dynamic_cast<const vxText*>(&item))
            return text;
        if (dynamic_cast<const vxExpression*>(&item))
            return expression;
        if (dynamic_cast<const vxExpressionAnnotation*>(&item))
            return annotation;
        return plain;
    }
};

// A document with one box of each kind at known device rectangles.
struct BoxFigure {
    // Device pixels under FigureView. The four rectangles lie well apart and leave room for the 19
    // pixels that a selected box's pin reaches above and to the left: 60 - 19 = 41 is still on the
    // canvas.
    static inline const wxRect kPlotRect{60, 60, 200, 100};
    static inline const wxRect kTableRect{300, 200, 120, 80};
    static inline const wxRect kTextRect{100, 350, 300, 120};
    static inline const wxRect kPictureRect{500, 60, 80, 60};

    // Declared before the document, so it is constructed earlier and destroyed later than doc and
    // the box pointers.
    BoxMakersScope makers;
    vxDoc doc;
    // Initialised before the constructor body runs, which needs it through Logical. Tests that
    // change it also change what Logical returns from then on.
    vxViewTransform view = FigureView();
    vxItemShared plot, table, text, picture;

    // Builds the variable first, then adds the four boxes inside one vxDocUndo scope that is
    // committed at the end.
    BoxFigure()
    {
        // A distance a between two points: the variable the plot and the
        // table run over.
        const vxItemShared p = doc.AddPointAtPosition(s_point(-1, -1), SCReal(0.0)).lock();
        const vxItemShared q = doc.AddPointAtPosition(s_point(-3, -1), SCReal(0.0)).lock();
        doc.AddDistanceConstraint(p, q, vxValue::ConstructFromText(u"a", 0));
        vxVariable a;
        // The lookup only proves that the constraint has defined the variable; the value found is
        // not used further.
        EXPECT_TRUE(doc.GetVariables().LookupVariable(u"a", a));
        vxDocUndo undo(&doc, "Add Boxes");
        auto plotData = std::make_shared<vxPlotData>();
        plotData->variable = u"a";
        // The box takes its place in logical units and its size in pixels as well. The plot dialog
        // test expects to be handed this same 200 x 100.
        plot = doc.AddItem(std::make_shared<vxPlotBox>(Logical(kPlotRect), plotData, kPlotRect.GetSize()));
        auto tableData = std::make_shared<vxTableData>();
        tableData->variable = u"a";
        table = doc.AddItem(std::make_shared<vxTableBox>(Logical(kTableRect), tableData));
        auto note = std::make_shared<vxText>(Logical(kTextRect));
        vxDisplayProperties style = note->GetDisplayProperties();
        style.SetTextFont(kItemFont);
        note->SetDisplayProperties(style);
        note->SetText("<html><p>First paragraph of the note.</p><p>Second paragraph.</p></html>");
        text = doc.AddItem(note);
        auto photo = std::make_shared<vxPicture>(Logical(kPictureRect));
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 0, 160, 0);
        EXPECT_TRUE(photo->SetImageFromImage(image));
        // Stored again after the image is set, so the box is 80 x 60 whatever setting the image
        // did to it. The 40 x 30 image then fills it at exactly twice its size.
        photo->SetStoredRect(Logical(kPictureRect));
        picture = doc.AddItem(photo);
        undo.Commit();
    }
    wxRect2DDouble Logical(const wxRect& device) const { return view.DeviceRectToLogical(device); }
};

// The cast is to a reference, so an item that is no resizeable box throws std::bad_cast instead of
// yielding a null pointer.
vxResizeableBox& Box(const vxItemShared& item) { return dynamic_cast<vxResizeableBox&>(*item); }

bool IsBlue(const wxImage& image, int x, int y)
{
    // The limits on red and green keep out white, whose blue is also 255; black fails on blue.
    return image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 110 && image.GetGreen(x, y) < 110;
}

// A fake view that says it is printing.
class PrintingView : public vxViewServices {
public:
    // Nothing to do here; the test needs only the answer of IsPrinting.
    void DrawAxisTicks(wxDC&, const vxDisplayProperties&, int, bool, int) override {}
    bool IsPrinting() const override { return true; }
};

// The rectangles of the eight handles of a device rectangle, by part key.
std::map<int, wxRect> HandleSquares(const wxRect& r)
{
    // GetRight and GetBottom give the last pixel inside the rectangle. For the text box (100, 350,
    // 300, 120) this makes rt 399, b 469, mx 249 and my 409, both halves rounded down.
    const int l = r.x, t = r.y, rt = r.GetRight(), b = r.GetBottom(), mx = (l + rt) / 2, my = (t + b) / 2;
    // A square of 7 pixels centred on the point, so it reaches 3 pixels beyond the edge it sits
    // on: around x = 100 it covers 97 to 103.
    auto square = [](int x, int y) { return wxRect(x - 3, y - 3, 7, 7); };
    // A key is 16 plus the edges the handle moves: 1 left, 2 right, 4 top, 8 bottom. The top left
    // corner is 16 + 4 + 1 = 21. Keys 19 and 23 would need opposite edges together, so they do not
    // occur.
    return {{17, square(l, my)}, {18, square(rt, my)}, {20, square(mx, t)}, {21, square(l, t)},
            {22, square(rt, t)}, {24, square(mx, b)}, {25, square(l, b)},  {26, square(rt, b)}};
}

// Draws the text box once for each state and compares the recorded parts, then the pixels. The
// decorations need all three conditions at once: selected, frame shown and not printing.
TEST(BoxImages, SelectedBoxesAloneShowOutlineHandlesAndPinAndNeverOnTheClipboardOrInPrint)
{
    struct Case {
        const char* name;
        bool selected, frameShown, printing;
        bool decorated;
    };
    const Case cases[] = {
        {"unselected", false, true, false, false},
        {"selected", true, true, false, true},
        {"for the clipboard", true, false, false, false},
        {"printed", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new figure for each case, so that no selection or frame setting carries over to the
        // next.
        BoxFigure f;
        BoxImages images;
        Box(f.text).SetSelected(c.selected);
        Box(f.text).SetFrameShown(c.frameShown);
        DrawingCanvas canvas;
        PrintingView printing;
        if (c.printing)
            canvas.DC().SetViewServices(&printing);
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, images.text, f.text, f.doc);
        const wxRect r = BoxFigure::kTextRect;
        // The contents area, and the outline's pen when it is drawn.
        const wxRect part16 = recorder.GetPartBounds(16);
        EXPECT_TRUE(part16.Contains(r));
        EXPECT_TRUE(wxRect(r).Inflate(1).Contains(part16));
        if (!c.decorated) {
            // With no outline there is no pen to widen the part, so its bounds must be the box
            // exactly, not merely within a pixel of it.
            EXPECT_EQ(part16, r);
            EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 16}));
            continue;
        }
        // The contents, the eight handles and the pin, besides the key -1 that is recorded for the
        // undecorated box too.
        EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 16, 17, 18, 20, 21, 22, 24, 25, 26, 32}));
        for (const auto& [key, square] : HandleSquares(r))
            EXPECT_EQ(recorder.GetPartBounds(key), square) << "handle " << key;
        // The pin sits above and left of the box, clear by 3 pixels.
        EXPECT_EQ(recorder.GetPartBounds(32), wxRect(r.x - 19, r.y - 19, 16, 16));

        // Pixels: the handles fill their squares, and all ink outside the
        // text lies on a square, the outline or the pin.
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "e07b_box_selected");
        const std::map<int, wxRect> squares = HandleSquares(r);
        for (const auto& [key, square] : squares)
            for (int y = square.y; y <= square.GetBottom(); ++y)
                for (int x = square.x; x <= square.GetRight(); ++x)
                    ASSERT_LT(Grey(picture, x, y), 64) << "handle " << key << " at " << x << ", " << y;
        // Ink of the text is accepted anywhere inside the outline. The outline itself is checked
        // separately below as a line one pixel wide.
        wxRect inner = r;
        inner.Deflate(1);
        // The pin covers r.x - 19 to r.x - 4, and the top left handle begins at r.x - 3, so the
        // two touch but never share a pixel.
        const wxRect pin = recorder.GetPartBounds(32);
        for (const wxPoint& p : InkedPixels(picture)) {
            bool onFrame = inner.Contains(p) || pin.Contains(p);
            onFrame = onFrame || ((p.x == r.x || p.x == r.GetRight()) && p.y >= r.y && p.y <= r.GetBottom());
            onFrame = onFrame || ((p.y == r.y || p.y == r.GetBottom()) && p.x >= r.x && p.x <= r.GetRight());
            for (const auto& [key, square] : squares)
                onFrame = onFrame || square.Contains(p);
            ASSERT_TRUE(onFrame) << p.x << ", " << p.y;
        }
    }
}

// For each handle, finds a pixel of it, picks there, and selects the resulting target to see which
// edges of the box become active. The pin, the empty surroundings and the pen colours follow.
TEST(BoxImages, HandlesAndPinArePickedAsTheViewPicksAndSelectTheirEdges)
{
    BoxFigure f;
    BoxImages images;
    vxResizeableBox& box = Box(f.plot);
    box.SetSelected(true);
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, images.plot, f.plot, f.doc);
    const wxImage picture = canvas.Picture();
    // Each mask is the key less 16, for example 26 - 16 = 10 = 8 + 2, bottom and right.
    const std::map<int, int> masks = {{17, 1}, {18, 2}, {20, 4}, {21, 5}, {22, 6}, {24, 8}, {25, 9}, {26, 10}};
    for (const auto& [key, mask] : masks) {
        SCOPED_TRACE(key);
        // A 4 x 4 rectangle at an inked pixel of the handle, off the outline.
        const wxRect square = recorder.GetPartBounds(key);
        // The first dark pixel of the square outside the box. Every handle has some: the left one
        // covers x 57 to 63 while the box begins at 60.
        std::optional<wxPoint> ink;
        for (int y = square.y; y <= square.GetBottom() && !ink; ++y)
            for (int x = square.x; x <= square.GetRight() && !ink; ++x)
                if (Grey(picture, x, y) < 128 && !BoxFigure::kPlotRect.Contains(x, y))
                    ink = wxPoint(x, y);
        ASSERT_TRUE(ink);
        // All four edges are set beforehand, so the check below fails if selecting a handle merely
        // adds its edges instead of replacing the old ones.
        box.SetEdgeFlags(15);
        const std::set<int> hits = PickedParts(images.plot, f.plot, recorder, wxRect(ink->x - 2, ink->y - 2, 4, 4));
        // Only membership is asked, since the small rectangle can touch other parts too. At the
        // bottom handle the pixel is in row 160, so the rectangle spans rows 158 to 161 and
        // overlaps the box, whose last row is 159.
        EXPECT_TRUE(hits.count(key)) << "hits " << hits.size();
        const vxItemTargetShared target = images.plot.CreateTarget(f.plot, square, key);
        ASSERT_TRUE(target);
        EXPECT_FALSE(target->OpensInPlace());
        target->SetSelected(true);
        EXPECT_EQ(box.GetEdgeFlags(), mask);
        EXPECT_TRUE(target->IsSelected());
        // The box is selected and one handle is active, yet the target for the contents must not
        // count as selected.
        EXPECT_FALSE(images.plot.CreateTarget(f.plot, square, 16)->IsSelected());
        // Only the active handle (and the outline) takes the highlight.
        EXPECT_TRUE(images.plot.GetPenStyle(f.plot, key, nullptr, nullptr));
        EXPECT_TRUE(images.plot.GetPenStyle(f.plot, 16, nullptr, nullptr));
        // Any handle but the active one will do: 26, or 25 when 26 is the active one.
        EXPECT_FALSE(images.plot.GetPenStyle(f.plot, key == 26 ? 25 : 26, nullptr, nullptr));
        target->SetSelected(false);
        EXPECT_EQ(box.GetEdgeFlags(), 0);
    }
    // The pin gives the pin target; 3 pixels beyond every part and its pen
    // there is nothing.
    box.SetEdgeFlags(15);
    // The 4 x 4 rectangle lies in the middle of the 16 x 16 icon, so this time the pin must be the
    // only hit.
    const wxRect pin = recorder.GetPartBounds(32);
    EXPECT_EQ(PickedParts(images.plot, f.plot, recorder, wxRect(pin.x + 6, pin.y + 6, 4, 4)), (std::set<int>{32}));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxResizeableBoxPinTarget>(images.plot.CreateTarget(f.plot, pin, 32)));
    // Taking the pin's top, 60 - 19 = 41, as the upper bound, y + 20 = 61 falls in rows 57 to 63
    // of the top right handle. A rectangle at right + 4 leaves three free columns; one at right -
    // 1 overlaps the handle.
    const wxRect all = AllPartBounds(recorder);
    EXPECT_TRUE(PickedParts(images.plot, f.plot, recorder, wxRect(all.GetRight() + 4, all.y + 20, 4, 4)).empty());
    EXPECT_FALSE(PickedParts(images.plot, f.plot, recorder, wxRect(all.GetRight() - 1, all.y + 20, 4, 4)).empty());
    // Neither selected nor highlighted: no pen; the highlight kind wins over the selection.
    box.SetSelected(false);
    EXPECT_FALSE(images.plot.GetPenStyle(f.plot, 16, nullptr, nullptr));
    box.SetSelected(true);
    // The box stays selected here, so the colour returned shows which of the two states decides.
    f.plot->highlight = 20;
    wxColour colour;
    ASSERT_TRUE(images.plot.GetPenStyle(f.plot, 16, nullptr, &colour));
    EXPECT_EQ(colour, wxColour(176, 255, 176, 153));
}

// Activates the pin twice, checking after each time the command name and the stored flag. The icon
// is read before and after the first time.
TEST(BoxImages, ThePinTogglesInOneStepAndSwitchesItsIcon)
{
    BoxFigure f;
    BoxImages images;
    Box(f.table).SetSelected(true);
    ASSERT_FALSE(f.table->GetDisplayProperties().GetPinned(31));
    // Draws on a new canvas at each call, so the pixel shows the icon of the present state with
    // nothing left from an earlier drawing. The box must be selected, or there is no pin to read.
    const auto pinPixel = [&] {
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, images.table, f.table, f.doc);
        const wxRect pin = recorder.GetPartBounds(32);
        const wxImage picture = canvas.Picture();
        // The icon's head: red on "detach_floating.png", light on "detach.png".
        return wxColour(picture.GetRed(pin.x + 7, pin.y + 4), picture.GetGreen(pin.x + 7, pin.y + 4),
                        picture.GetBlue(pin.x + 7, pin.y + 4));
    };
    const wxColour unpinned = pinPixel();
    EXPECT_GT(unpinned.Green(), 200);
    const size_t steps = StepCount(f.doc);
    images.table.CreateTarget(f.table, wxRect(), 32)->Activate(&f.doc);
    // The count is compared exactly: pinning must leave one undo step, neither none nor several.
    EXPECT_EQ(StepCount(f.doc), steps + 1);
    EXPECT_EQ(f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Pin item");
    EXPECT_TRUE(f.table->GetDisplayProperties().GetPinned(31));
    // Makes sure of the selection before the second reading, because the pin is drawn only on a
    // selected box.
    Box(f.table).SetSelected(true);
    const wxColour pinned = pinPixel();
    EXPECT_GT(pinned.Red(), 150);
    EXPECT_LT(pinned.Green(), 80);
    images.table.CreateTarget(f.table, wxRect(), 32)->Activate(&f.doc);
    EXPECT_EQ(f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Unpin item");
    EXPECT_FALSE(f.table->GetDisplayProperties().GetPinned(31));
}

// The height of the text in the font on the canvas.
int TextHeight(ktDC& dc, const wxFont& font, const wxString& text)
{
    wxCoord w = 0, h = 0;
    // The font is passed as an argument, so the measurement does not depend on the font currently
    // set in the context.
    dc.GetDC()->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    return h;
}

// Searches for a title font of a known height, so that the layout can be given in whole numbers,
// then checks the plot area, the area the plot window drew in, and the pixels of the title.
TEST(BoxImages, APlotTitleTakesItsHeightAndTwoGapsFromThePlot)
{
    // A title font 20 pixels high as the view scales it, found on the canvas.
    DrawingCanvas probe;
    const vxViewTransform view = FigureView();
    // Two fonts for one title: titleFont has the unscaled size and goes into the plot's
    // properties, drawnFont has the size scaled to the view and draws the picture for comparison.
    wxFont titleFont, drawnFont;
    for (const char* face : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"})
        for (int points = 8; points < 30 && !titleFont.IsOk(); ++points) {
            wxFont scaled(wxFontInfo(points).FaceName(face));
            scaled.SetPointSize(ScaledToView(points, &view));
            // The first match sets titleFont, which ends both loops: the inner condition then
            // fails at once for every remaining face.
            if (TextHeight(probe.DC(), scaled, "Title") == 20) {
                titleFont = wxFont(wxFontInfo(points).FaceName(face));
                drawnFont = scaled;
            }
        }
    // Stops here when none of the faces gives exactly 20 pixels, since all numbers below rest on
    // that height.
    ASSERT_TRUE(titleFont.IsOk());
    struct Case {
        const char* name;
        std::u16string title;
        bool frame;
        int height;
        bool titleDrawn;
    };
    // A title of 20 pixels has gaps of 20 / 10 = 2, so it needs a strip of 24. A box 22 high
    // cannot hold it, which is why that case expects no title.
    const Case cases[] = {
        {"fits", u"Title", false, 100, true},
        {"framed", u"Title", true, 100, true},
        {"too wide", u"A title far too wide for a box of two hundred pixels", false, 100, true},
        {"too low", u"Title", false, 22, false},
        {"no title", u"", false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxFigure f;
        BoxImages images;
        images.plot.SetFrameSwitch(c.frame);
        vxPlotBox& plot = dynamic_cast<vxPlotBox&>(*f.plot);
        const wxRect device(BoxFigure::kPlotRect.x, BoxFigure::kPlotRect.y, BoxFigure::kPlotRect.width, c.height);
        plot.SetStoredRect(f.Logical(device));
        vxDisplayProperties style = plot.GetDisplayProperties();
        vxPlotProperties properties = style.GetPlotProperties(30);
        properties.title = c.title;
        properties.titleFont = titleFont;
        style.SetPlotProperties(properties);
        plot.SetDisplayProperties(style);

        DrawingCanvas canvas;
        DrawRecorded(canvas.DC(), f.view, images.plot, f.plot, f.doc);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, std::string("e07b_plot_title_") + (c.frame ? "framed" : "plain"));
        wxRect area = device;
        if (c.frame)
            area.Deflate(5);
        // An empty title takes no height and no gaps, so the plot gets the whole area. Unframed, a
        // title leaves (60, 84, 200, 76); framed, the area shrinks to (65, 65, 190, 90) and the
        // plot to (65, 89, 190, 66).
        const int th = c.title.empty() ? 0 : 20, g = th / 10;
        // The plot gets the area below the title and its two gaps.
        const wxRect expected(area.x, area.y + th + 2 * g, area.width, std::max(0, area.height - th - 2 * g));
        EXPECT_EQ(plot.GetPlotArea(), expected);
        const auto& window = dynamic_cast<SmallPlot&>(*plot.GetPlot());
        // With no height left, the plot window must not be asked to draw at all, not even in an
        // empty rectangle.
        if (expected.height > 0) {
            ASSERT_FALSE(window.areas.empty());
            EXPECT_EQ(window.areas.back(), expected);
        } else {
            EXPECT_TRUE(window.areas.empty());
        }
        // The title as the toolkit draws the shortened text g below the top, centred.
        DrawingCanvas reference;
        // When no title is expected the comparison canvas stays blank, so the same pixel
        // comparison below also proves its absence.
        if (c.titleDrawn) {
            wxDC& dc = *reference.DC().GetDC();
            dc.SetFont(drawnFont);
            // Shortened to the width of the area, 200 pixels or 190 inside the frame. A title that
            // fits is compared through the same path.
            const wxString text = EllipsizeText(ToWxString(c.title), &dc, area.width);
            const wxSize size = dc.GetTextExtent(text);
            EXPECT_LE(size.x, area.width);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(text, area.x + (area.width - size.x) / 2, area.y + g);
        }
        if (!c.title.empty()) {
            // The strip of the title and its gaps. In the framed case it starts 5 pixels inside
            // the box.
            const wxRect band(area.x, area.y, area.width, th + 2 * g);
            const wxImage drawnBand = picture.GetSubImage(band), referenceBand = reference.Picture().GetSubImage(band);
            EXPECT_EQ(InkedPixels(drawnBand).empty(), !c.titleDrawn);
            EXPECT_EQ(DifferingShare(drawnBand, referenceBand), 0.0);
        }
        // True only for the box 22 high, as 22 < 24. There the whole canvas must stay blank, not
        // just the strip.
        if (c.height < th + 2 * g) {
            EXPECT_TRUE(InkedPixels(picture).empty());
        }
    }
}

// Checks where the ink falls for a table and for a text, then that contexts which cannot or must
// not paint leave the canvas blank while still recording the box.
TEST(BoxImages, ATableGridAndATwoParagraphTextLandInsideTheirBoxes)
{
    BoxFigure f;
    BoxImages images;
    // The table, with and without a title.
    for (const std::u16string title : {u"", u"Values"}) {
        SCOPED_TRACE(ToWxString(title));
        vxDisplayProperties style = f.table->GetDisplayProperties();
        vxTableProperties properties = style.GetTableProperties(31);
        properties.title = title;
        properties.titleFont = kItemFont;
        style.SetTableProperties(properties);
        f.table->SetDisplayProperties(style);
        DrawingCanvas canvas;
        DrawRecorded(canvas.DC(), f.view, images.table, f.table, f.doc);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, title.empty() ? "e07b_table" : "e07b_table_titled");
        wxRect inner = BoxFigure::kTableRect;
        // The contents keep 2 pixels from the box's edge, which leaves (302, 202, 116, 76) for
        // title and grid.
        inner.Deflate(2);
        const int th = title.empty() ? 0 : TextHeight(canvas.DC(), kItemFont, "Values");
        // The grid moves down by the title and its two gaps. A title 15 pixels high has gaps of 15
        // / 10 = 1, so the grid would start at 202 + 15 + 2 = 219.
        const int top = inner.y + th + 2 * (th / 10);
        int blue = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                if (IsBlue(picture, x, y)) {
                    ++blue;
                    ASSERT_TRUE(inner.Contains(x, y)) << x << ", " << y;
                }
        // Comes to 4 * (cell width + cell height): enough blue for several cells' borders, so a
        // few stray pixels do not pass as a grid.
        EXPECT_GT(blue, 4 * 2 * (SmallTable::kCellWidth + SmallTable::kCellHeight) / 2);
        // The grid starts at the area's corner: the device origin was moved there.
        EXPECT_TRUE(IsBlue(picture, inner.x + SmallTable::kCellWidth, top + SmallTable::kCellHeight / 2) ||
                    IsBlue(picture, inner.x + SmallTable::kCellWidth - 1, top + SmallTable::kCellHeight / 2));
    }

    // The text on the graphics context: two paragraphs, two bands of ink,
    // at the view's zoom too (the box near the corner, to stay on the canvas).
    Box(f.text).SetStoredRect(f.Logical(wxRect(20, 20, 300, 120)));
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        // Zooms a copy, so each round starts from the figure's own view and the factors do not
        // multiply.
        vxViewTransform view = f.view;
        view.Zoom(zoom);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.text, f.text, f.doc);
        const wxRect box = recorder.GetPartBounds(16);
        EXPECT_EQ(box, view.LogicalRectToDevice(Box(f.text).GetRect(&view)));
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, zoom == 1.0 ? "e07b_text" : "e07b_text_zoomed");
        const std::vector<wxPoint> ink = InkedPixels(picture);
        ASSERT_FALSE(ink.empty());
        std::set<int> rows;
        for (const wxPoint& p : ink) {
            ASSERT_TRUE(box.Contains(p)) << p.x << ", " << p.y;
            rows.insert(p.y);
        }
        // Counts the runs of consecutive inked rows. Rows 30 to 41 and 48 to 59 give one break,
        // hence two bands. Starting at 1 is right because the ink was checked not to be empty.
        int bands = 1;
        for (auto it = std::next(rows.begin()); it != rows.end(); ++it)
            bands += *it > *std::prev(it) + 1 ? 1 : 0;
        EXPECT_GE(bands, 2);
        // The text is laid out at the zoom: its two lines span twice the rows.
        const int span = *rows.rbegin() - *rows.begin();
        EXPECT_GT(span, zoom == 1.0 ? 15 : 35);
        EXPECT_LT(span, zoom == 1.0 ? 40 : 80);
        EXPECT_EQ(recorder.GetPart(16)->GetShapes().size(), 1u);
    }

    // A recording-only pass paints no plot, grid or title.
    for (const vxItemShared& box : {f.plot, f.table}) {
        // The title is set so that a pass which painted one by mistake would leave ink to find.
        vxDisplayProperties style = box->GetDisplayProperties();
        vxTableProperties table = style.GetTableProperties(31);
        table.title = u"Values";
        style.SetTableProperties(table);
        box->SetDisplayProperties(style);
        DrawingCanvas disabled;
        disabled.DC().enabled = false;
        const ktShapeRecorder shapes = DrawRecorded(disabled.DC(), f.view, images.For(*box), box, f.doc);
        EXPECT_EQ(shapes.GetPartBounds(16), f.view.LogicalRectToDevice(Box(box).GetRect(&f.view)));
        EXPECT_TRUE(InkedPixels(disabled.Picture()).empty());
    }
    // The two areas come from the untitled and the titled drawing above; the pass with the context
    // disabled must not have added a third.
    EXPECT_EQ(dynamic_cast<SmallTable&>(*dynamic_cast<vxTableBox&>(*f.table).GetTable()).areas.size(), 2u);

    // On a plain context, or disabled, no text; the box is still recorded.
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "disabled");
        // Each round removes one condition only: first an enabled canvas without the graphics
        // context, then one with it but disabled.
        DrawingCanvas other(!plain);
        other.DC().enabled = plain;
        const ktShapeRecorder shapes = DrawRecorded(other.DC(), f.view, images.text, f.text, f.doc);
        EXPECT_EQ(shapes.GetPartBounds(16), wxRect(20, 20, 300, 120));
        EXPECT_TRUE(InkedPixels(other.Picture()).empty());
    }
}

// Contrasts a pinned box with an unpinned one. The picture must keep both place and size, while
// the text keeps its size and moves with its anchor.
TEST(BoxImages, ZoomingTheFigureKeepsABoxsPixelSize)
{
    BoxFigure f;
    BoxImages images;
    DrawingCanvas canvas;
    // Pictures stay on the screen; a text box follows its place in the figure.
    ASSERT_TRUE(f.picture->GetDisplayProperties().GetPinned(22));
    ASSERT_FALSE(f.text->GetDisplayProperties().GetPinned(6));
    const wxRect picture = DrawRecorded(canvas.DC(), f.view, images.picture, f.picture, f.doc).GetPartBounds(16);
    const wxRect text = DrawRecorded(canvas.DC(), f.view, images.text, f.text, f.doc).GetPartBounds(16);
    EXPECT_EQ(picture, BoxFigure::kPictureRect);
    EXPECT_EQ(text, BoxFigure::kTextRect);
    const s_point anchor = Box(f.text).GetPlacement().GetAnchor();
    for (const double factor : {2.0, 0.25}) {
        SCOPED_TRACE(factor);
        // The view is not set back between the rounds, so the second factor acts on the view as
        // the first one left it.
        f.view.ScaleBy(factor);
        EXPECT_EQ(DrawRecorded(canvas.DC(), f.view, images.picture, f.picture, f.doc).GetPartBounds(16), picture);
        const wxRect moved = DrawRecorded(canvas.DC(), f.view, images.text, f.text, f.doc).GetPartBounds(16);
        EXPECT_EQ(moved.GetSize(), text.GetSize());
        EXPECT_EQ(moved.GetTopLeft(), f.view.WorldToDevice(anchor));
    }
    // The picture's own pixels: its green fills the box.
    f.view = FigureView();
    // A canvas of its own, since the first one holds the drawings of every scale tried above.
    DrawingCanvas shown;
    DrawRecorded(shown.DC(), f.view, images.picture, f.picture, f.doc);
    const wxImage pixels = shown.Picture();
    const wxRect r = BoxFigure::kPictureRect;
    // The corners are the first and last pixels inside the box, (500, 60) and (579, 119). The
    // source is one plain green, so scaling it cannot alter the colour.
    for (const wxPoint& p : {r.GetTopLeft(), r.GetBottomRight(), RectCentre(r)})
        EXPECT_EQ(wxColour(pixels.GetRed(p.x, p.y), pixels.GetGreen(p.x, p.y), pixels.GetBlue(p.x, p.y)),
                  wxColour(0, 160, 0));
    // The next column, x = 580, must still be canvas, so the picture ends exactly at the box.
    EXPECT_EQ(pixels.GetGreen(r.GetRight() + 1, r.y), 255);
}

TEST(BoxImages, APictureTakesTheStylesTransparencyAndKeepsItsMask)
{
    wxImage masked(4, 2);
    // Red all over except the first pixel, which gets the mask colour (1, 2, 3) and so counts as
    // fully transparent.
    masked.SetRGB(wxRect(0, 0, 4, 2), 200, 0, 0);
    masked.SetRGB(0, 0, 1, 2, 3);
    masked.SetMaskColour(1, 2, 3);
    wxImage withAlpha(4, 2);
    // With no mask in the image the new alpha channel starts opaque, so every pixel but the first
    // has 255.
    withAlpha.InitAlpha();
    withAlpha.GetAlpha()[0] = 100;
    struct Case {
        const wxImage* image;
        int transparency;
        int first, other;  // the alphas of pixel 0 and pixel 1 afterwards
    };
    // The transparency is a percentage taken off the alpha already there. At 40 an opaque pixel
    // keeps 255 * 60 / 100 = 153, and the masked one stays 0. At 50 the alpha 100 becomes 50, and
    // 255 becomes 127, the half dropped.
    const Case cases[] = {
        {&masked, 0, 0, 255}, {&masked, 40, 0, 153}, {&withAlpha, 50, 50, 127}, {&withAlpha, 100, 0, 0},
    };
    for (const Case& c : cases) {
        // The same size as the source, so pixels 0 and 1 of the result correspond to those
        // prepared above.
        const wxImage out = PrepareBoxPicture(*c.image, wxSize(4, 2), c.transparency);
        ASSERT_TRUE(out.IsOk() && out.HasAlpha());
        EXPECT_EQ(out.GetAlpha(0, 0), c.first);
        EXPECT_EQ(out.GetAlpha(1, 0), c.other);
    }
    // A box without width gives an invalid image, which callers can recognise with IsOk.
    EXPECT_FALSE(PrepareBoxPicture(masked, wxSize(0, 5), 0).IsOk());
    EXPECT_EQ(PrepareBoxPicture(masked, wxSize(8, 6), 0).GetSize(), wxSize(8, 6));
}

TEST(BoxImages, TheRichTextHandlerIsRegisteredOncePerProcess)
{
    // Counts in the handler list of wxRichTextBuffer, which is static and shared by the whole
    // process, including the text images of other tests.
    const auto count = [] {
        int n = 0;
        for (wxObject* handler : wxRichTextBuffer::GetHandlers())
            n += dynamic_cast<wxRichTextXMLHandlerEx*>(handler) != nullptr ? 1 : 0;
        return n;
    };
    { vxTextImage first; }
    // The first image is already destroyed, so the registration must outlast the object that made
    // it.
    EXPECT_EQ(count(), 1);
    // Kept alive together, as several open views would be; none of them may add another handler.
    std::vector<std::unique_ptr<vxTextImage>> views;
    for (int i = 0; i < 4; ++i)
        views.push_back(std::make_unique<vxTextImage>());
    EXPECT_EQ(count(), 1);
}

// ---- the editors ----

struct Opened {
    // Stays null when an editor runs as a dialog or nothing opens.
    vxEditRequestShared request;
    size_t stepsBefore, stepsAfter;
};

// Opens the box through its contents part, as the tests below all do, and counts the undo steps
// before and after. The scripted dialogs must be installed before this is called.
Opened OpenBox(BoxFigure& f, vxItemImage& image, const vxItemShared& item, const vxViewTransform& view)
{
    // Building the figure has already changed the document. Clearing the flag makes a later
    // IsModified speak for this opening alone.
    f.doc.Modify(false);
    Opened opened{nullptr, StepCount(f.doc), 0};
    const vxItemTargetShared target = image.CreateTarget(item, wxRect(), 16);
    EXPECT_TRUE(target);
    EXPECT_FALSE(target->OpensInPlace());
    target->Open(opened.request, &f.doc, view);
    opened.stepsAfter = StepCount(f.doc);
    return opened;
}

// Opens each kind of box with a scripted editor that cancels, confirms with nothing changed, or
// confirms a change. Only the last may leave a step and alter the box.
TEST(BoxImages, AnEditorRecordsAStepOnlyWhenItChangedTheBox)
{
    // What a scripted plot dialog does: its answer, and a title it enters.
    struct PlotCase {
        const char* name;
        bool registered, confirmed;
        std::u16string title;
        size_t steps;
    };
    const PlotCase plotCases[] = {
        {"no dialog", false, false, u"", 0},
        {"cancelled", true, false, u"Changed", 0},
        {"confirmed unchanged", true, true, u"", 0},
        {"confirmed", true, true, u"Changed", 1},
    };
    for (const PlotCase& c : plotCases) {
        SCOPED_TRACE(c.name);
        BoxFigure f;
        BoxImages images;
        auto& plot = dynamic_cast<vxPlotBox&>(*f.plot);
        const double minimum = plot.GetPlotData()->minimum;
        vxImageDialogs dialogs;
        wxSize sizeSeen;
        // In the first case the function stays empty, and opening must then do nothing.
        if (c.registered)
            dialogs.runPlotEdit = [&](vxDoc*, const std::shared_ptr<vxPlot>& window, const wxSize& size,
                                      const wxString&, vxPlotProperties& properties,
                                      std::shared_ptr<vxPlotData>& data) {
                // Kept for comparison after the dialog: the size must be the box's 200 x 100
                // pixels.
                sizeSeen = size;
                // The dialog edits the box's own window while it is open.
                window->GetPlotData()->minimum = 99;
                if (!c.title.empty())
                    properties.title = c.title;
                // Changed only together with the title, so the case confirmed unchanged hands back
                // its properties and data just as received.
                data->maximum = c.title.empty() ? data->maximum : 20;
                return c.confirmed;
            };
        // Installed for the rest of this round. Declared after the dialogs and sizeSeen, so it
        // ends before the variables its function refers to.
        DialogsScope scope(dialogs);
        const Opened opened = OpenBox(f, images.plot, f.plot, f.view);
        EXPECT_FALSE(opened.request);
        EXPECT_EQ(opened.stepsAfter, opened.stepsBefore + c.steps);
        // Holds in every case, also after confirming: the 99 written into the window's data must
        // not remain in the box.
        EXPECT_EQ(plot.GetPlotData()->minimum, minimum);
        if (c.registered) {
            EXPECT_EQ(sizeSeen, BoxFigure::kPlotRect.GetSize());
        }
        const bool changed = c.steps == 1;
        EXPECT_EQ(plot.GetDisplayProperties().GetPlotProperties(30).title, changed ? c.title : u"");
        // The cancelled dialog has written 20 as well, yet the box must keep 10, so a refused
        // answer may not reach its data.
        EXPECT_EQ(plot.GetPlotData()->maximum, changed ? 20.0 : 10.0);
        EXPECT_EQ(f.doc.IsModified(), changed);
        if (changed) {
            EXPECT_EQ(f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit Plot");
            ASSERT_TRUE(f.doc.GetCommandProcessor()->Undo());
            int plots = 0;
            // Searches the document instead of using f.plot, so the check is on what undo left
            // there. The count also shows that the box was neither lost nor doubled.
            for (const vxItemShared& item : DocumentItems(f.doc))
                if (const vxLockedItem<vxPlotBox> restored(item); restored) {
                    ++plots;
                    EXPECT_EQ(restored->GetDisplayProperties().GetPlotProperties(30).title, u"");
                }
            EXPECT_EQ(plots, 1);
        }
    }

    // Tables: cancelled, and confirmed with a title.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "table confirmed" : "table cancelled");
        BoxFigure f;
        BoxImages images;
        vxImageDialogs dialogs;
        dialogs.runTableEdit = [&](vxDoc*, const std::shared_ptr<vxTable>&, vxTableProperties& properties,
                                   std::shared_ptr<vxTableData>& data) {
            // Title and rows are written before the answer is known, so the cancelled round shows
            // that they are discarded.
            properties.title = u"Values";
            data->rows = 7;
            return confirmed;
        };
        DialogsScope scope(dialogs);
        const Opened opened = OpenBox(f, images.table, f.table, f.view);
        EXPECT_EQ(opened.stepsAfter, opened.stepsBefore + (confirmed ? 1 : 0));
        auto& table = dynamic_cast<vxTableBox&>(*f.table);
        EXPECT_EQ(table.GetDisplayProperties().GetTableProperties(31).title, confirmed ? u"Values" : u"");
        EXPECT_EQ(table.GetTableData()->rows, confirmed ? 7 : 0);
    }

    // Texts: the editor sees the box at scale 1 and unscrolled.
    struct TextCase {
        const char* name;
        bool confirmed;
        bool sameText;
        size_t steps;
    };
    const TextCase textCases[] = {
        {"cancelled", false, false, 0}, {"confirmed unchanged", true, true, 0}, {"confirmed", true, false, 1}};
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.name);
        BoxFigure f;
        BoxImages images;
        vxViewTransform zoomed = f.view;
        // Zoom and scroll are set on a copy and passed to OpenBox, to show that they do not reach
        // the editor's rectangle.
        zoomed.Zoom(2);
        zoomed.Scroll(s_vector(7, 3));
        auto& text = dynamic_cast<vxText&>(*f.text);
        const wxString before = text.GetText();
        wxRect seen;
        vxImageDialogs dialogs;
        dialogs.runTextEditor = [&](const wxRect2DDouble&, const wxRect& device, const wxFont& font, const wxColour&,
                                    const wxString& current, wxString& edited) {
            seen = device;
            EXPECT_EQ(font, kItemFont);
            EXPECT_EQ(current, before);
            // Confirming with the text it was given counts as no change, so no step may follow.
            edited = c.sameText ? current : wxString("<html><p>Edited</p></html>");
            return c.confirmed;
        };
        DialogsScope scope(dialogs);
        const Opened opened = OpenBox(f, images.text, f.text, zoomed);
        EXPECT_EQ(opened.stepsAfter, opened.stepsBefore + c.steps);
        // Still 300 x 120, not the 600 x 240 that a zoom of 2 would make of it.
        EXPECT_EQ(seen.GetSize(), BoxFigure::kTextRect.GetSize());
        EXPECT_EQ(text.GetText() == before, c.steps == 0);
    }

    // A picture opens nothing and leaves no step.
    BoxFigure f;
    BoxImages images;
    const Opened opened = OpenBox(f, images.picture, f.picture, f.view);
    EXPECT_FALSE(opened.request);
    EXPECT_EQ(opened.stepsAfter, opened.stepsBefore);
    EXPECT_FALSE(f.doc.IsModified());
}

// ---- saved and opened again ----

struct PartsOrder {
    bool operator()(const std::pair<std::set<int>, std::vector<wxRect>>& x,
                    const std::pair<std::set<int>, std::vector<wxRect>>& y) const
    {
        // Joins the part keys and the four numbers of each rectangle into one list, because wxRect
        // has no order of its own. Keys -1 and 16 with the rectangle (60, 60, 200, 100) become -1,
        // 16, 60, 60, 200, 100, and lists compare element by element.
        const auto key = [](const std::pair<std::set<int>, std::vector<wxRect>>& p) {
            std::vector<int> k(p.first.begin(), p.first.end());
            for (const wxRect& r : p.second)
                k.insert(k.end(), {r.x, r.y, r.width, r.height});
            return k;
        };
        return key(x) < key(y);
    }
};

// The boxes and pinned results of the document, selected or not.
DrawnItems DrawFigure(vxDoc& doc, bool select)
{
    // The function below returns pointers into this struct, so it has to outlive the call to
    // DrawDocumentItems.
    BoxImages images;
    return DrawDocumentItems(doc, [&](const vxItemShared& item) -> vxItemImage* {
        vxItemImage& image = images.For(*item);
        if (&image == &images.plain)
            return nullptr;  // the points and the distance the boxes' variable comes from
        // Set just before the item is drawn, so the picture shows every box in the state asked
        // for, whatever it was before.
        item->SetSelected(select);
        return &image;
    });
}

// Draws the figure, saves it, loads it into a second document and draws that, once unselected and
// once selected, then compares parts and pixels.
TEST(BoxImages, AFigureOfBoxesAndPinnedResultsSavedAndOpenedDrawsTheSame)
{
    BoxFigure f;
    vxDisplayProperties style = f.plot->GetDisplayProperties();
    vxPlotProperties properties = style.GetPlotProperties(30);
    properties.title = u"Plot";
    properties.titleFont = kItemFont;
    style.SetPlotProperties(properties);
    f.plot->SetDisplayProperties(style);
    // The result given along with the expression 1+2, so it need not be calculated here.
    const vxValue three = vxValue::ConstructFromText(u"3", 0);
    f.doc.AddExpression(f.view.DeviceToLogical(wxPoint(600, 300)), MUIStringHandleFromText(u"1+2"), 0, &three,
                        nullptr, nullptr);
    f.doc.AddAnnotationExpression(f.view.DeviceToLogical(wxPoint(600, 400)), MUIStringHandleFromText(u"x^2"));
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "unselected");
        // Drawn anew in each round, because the comparison needs the same selection on both sides.
        const DrawnItems before = DrawFigure(f.doc, selected);
        const wxString path = wxFileName::CreateTempFileName("boxes") + ".qv";
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, path, error)) << error;
        vxDoc reopened;
        ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
        wxRemoveFile(path);
        const DrawnItems after = DrawFigure(reopened, selected);
        DrawingCanvas::Save(after.picture, selected ? "e07b_reopened_selected" : "e07b_reopened");
        // The file keeps the items, not their order: plots and tables come
        // last once the variables they run over are read.
        ASSERT_EQ(after.parts.size(), 6u);
        std::multiset<std::pair<std::set<int>, std::vector<wxRect>>, PartsOrder> a(after.parts.begin(),
                                                                                  after.parts.end()),
            b(before.parts.begin(), before.parts.end());
        // Both sides are sorted alike, so the comparison ignores the order of the items but still
        // notices one that is missing or doubled.
        EXPECT_TRUE(a == b);
        // Exact equality is possible although the order of drawing may differ, because the items
        // lie apart and do not cover one another.
        EXPECT_EQ(DifferingShare(before.picture, after.picture), 0.0);
        if (selected) {
            // The selected picture is the one kept, since it also shows outlines, handles and
            // pins.
            EXPECT_TRUE(MatchesGolden(after.picture, "box_images"));
        }
    }
}

}  // namespace
