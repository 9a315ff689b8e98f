/*
 * Builds the figure that the image tests share and drives item images as a view would: a fixed
 * transform, one recording per item, and a pick over the recorded parts. DrawDocumentItems walks
 * the document, asks its callback for an image and passes the item to DrawRecorded, whose returned
 * recorder supplies part keys and bounds. Pixels gather in one canvas while the recordings stay
 * separate, so a test can compare either.
 */
#include "ImageTestSupport.h"

#include "DocumentTestEnvironment.h"

#include <gtest/gtest.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "operations/vxDocOperationsRegistration.h"
#include "drawing/dc/ktDC.h"
#include "drawing/validators/Validator.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "toolkit/WxText.h"

ImageFigure::ImageFigure()
{
    // The locked pointers keep the items alive beside the document. Since doc is the first member,
    // they are released before it is destroyed.
    a = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    b = doc.AddPointAtPosition(s_point(4, 0), SCReal(0.0)).lock();
    c = doc.AddPointAtPosition(s_point(0, 3), SCReal(0.0)).lock();
    d = doc.AddPointAtPosition(s_point(8, 3), SCReal(0.0)).lock();
    ab = doc.AddLineSegment(a, b).lock();
    // On separate pairs: the document answers an equivalent item for the same pair.
    constraint = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"4", 0)).lock();
    // A body wide enough to ink whole pixels.
    vxDisplayProperties wide = constraint->GetDisplayProperties();
    // This changes a copy; the constraint takes the width when SetDisplayProperties hands the copy
    // back.
    wide.SetLineWidth(3);
    constraint->SetDisplayProperties(wide);
    measure = doc.AddDistanceMeasure(b, c, 0, nullptr, nullptr, false).lock();
    annotation = doc.AddDistanceAnnotation(c, d, MUIStringHandleFromText(u"d")).lock();
}

vxViewTransform FigureView()
{
    vxViewTransform view;
    view.SetDeviceResolution(96, 96);
    // Converted after the resolution is set, so pixel (100, 300) is read at 96 dpi. At 48 pixels
    // per unit, B at world x = 4 then lands on device x = 100 + 4 * 48 = 292.
    view.SetOriginPosition(view.DeviceToLogical(wxPoint(100, 300)));
    view.SetVisibleDeviceRect(wxRect(0, 0, DrawingCanvas::kWidth, DrawingCanvas::kHeight));
    return view;
}

void TestDistanceImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* distance = dynamic_cast<vxDistanceConstraint*>(locked.get());
    if (dc == nullptr || view == nullptr || distance == nullptr)
        return;
    // The context goes on to draw other items, so its pen and font are kept here and put back at
    // the end.
    const wxPen oldPen = dc->GetDC()->GetPen();
    dc->SetPen(GetItemPen(distance->GetDisplayProperties(), distance->GetDisplayKind(), view));
    const s_point p = view->WorldToDeviceReal(distance->GetEndPoint(0));
    const s_point q = view->WorldToDeviceReal(distance->GetEndPoint(1));
    // A part key applies to the shapes drawn after it, so BeginPart has to come before the
    // segment, and again before the text.
    dc->recorder.BeginPart(0);
    dc->DrawSegment(p, q);

    dc->recorder.BeginPart(1);
    const wxFont oldFont = dc->GetDC()->GetFont();
    dc->SetFont(GetItemFont(*distance, view));
    const wxString text = ToWxString(distance->GetValueText());
    wxCoord w = 0, h = 0;
    dc->GetMultiLineTextExtent(text, &w, &h);
    // Centred on the segment's middle, 20 pixels above its first end; using that end's y alone
    // works because AB is level. With ends at (100, 300) and (292, 300), a text of 20 x 16 gets
    // its corner at (186, 264).
    wxRect box(static_cast<int>((p.x.value + q.x.value) / 2) - w / 2, static_cast<int>(p.y.value) - h - 20, w, h);
    dc->DrawDeviceText(text, box.x, box.y);
    DrawIconBeside(dc, item, box);
    // Stored after the icon call, which may enlarge the box, so the label size covers the icon as
    // well.
    SetLabelWorldSize(*distance, box.GetSize(), *view);
    dc->SetFont(oldFont);
    dc->SetPen(oldPen);
}

bool TestDistanceImage::GetConstraintValueText(const vxItem& item, std::u16string& text) const
{
    const auto* distance = dynamic_cast<const vxDistanceConstraint*>(&item);
    if (distance == nullptr)
        return false;
    text = distance->GetValueText();
    return true;
}

void TestDistanceImage::MakeValidators(vxDoc* doc, const vxItemWeak&,
                                       std::vector<std::unique_ptr<Validator>>& chain) const
{
    // The scalar check leads, so a pair such as (1, 2) is stopped before its sign is asked about.
    chain.push_back(std::make_unique<IsScalarValidator>());
    chain.push_back(std::make_unique<IsPositiveValidator>());
    chain.push_back(std::make_unique<IsANumberValidator>());
    chain.push_back(std::make_unique<PositiveScaleValidator>());
    chain.push_back(std::make_unique<ConstraintContentsValidator>(doc));
    chain.push_back(std::make_unique<IsNotEquality>());
}

vxItemImage& ImageTable::For(const vxItem& item)
{
    // Items of one kind share one image object. The reference points into the table, which must
    // outlive it.
    if (dynamic_cast<const vxDistanceConstraint*>(&item))
        return constraint_;
    if (dynamic_cast<const vxDistanceMeasure*>(&item))
        return measure_;
    if (dynamic_cast<const vxDistanceAnnotation*>(&item))
        return annotation_;
    return plain_;
}

ktShapeRecorder DrawRecorded(ktDC& dc, const vxViewTransform& view, vxItemImage& image, const vxItemShared& item,
                             vxDoc& doc)
{
    // Drops the shapes of the item drawn before; otherwise they would be counted among this item's
    // parts. Key -1 holds whatever is drawn before the image begins a part.
    dc.recorder = ktShapeRecorder();
    dc.StartRecording(-1);
    image.DrawItem(&dc, &view, item, doc.GetItemLookup());
    dc.StopRecording();
    return dc.GetRecorder();
}

std::vector<vxItemShared> DocumentItems(vxDoc& doc)
{
    class Collect : public vxItemVisitor {
    public:
        void Visit(vxItem&, const vxItemWeak& self) override
        {
            if (const vxItemShared item = self.lock())
                items.push_back(item);
        }
        std::vector<vxItemShared> items;
    } collect;
    doc.WalkItems(collect, true);
    return collect.items;
}

DrawnItems DrawDocumentItems(vxDoc& doc, const std::function<vxItemImage*(const vxItemShared&)>& imageFor)
{
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    DrawnItems drawn;
    for (const vxItemShared& item : DocumentItems(doc)) {
        vxItemImage* image = imageFor(item);
        // A skipped item adds no entry to parts, so indices there follow the drawn items, not the
        // document's.
        if (image == nullptr)
            continue;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, *image, item, doc);
        std::vector<wxRect> bounds;
        // The key set is ordered, so bounds[i] belongs to the i-th smallest key.
        for (const int key : recorder.GetPartKeys())
            bounds.push_back(recorder.GetPartBounds(key));
        drawn.parts.emplace_back(recorder.GetPartKeys(), bounds);
    }
    drawn.picture = canvas.Picture();
    return drawn;
}

std::set<int> PickedParts(const vxItemImage& image, const vxItemWeak& item, const ktShapeRecorder& recorder,
                          const wxRect& mouse)
{
    std::set<int> hits;
    for (const int key : recorder.GetPartKeys()) {
        if (key < 0)
            continue;  // -1 asks every part at once
        wxRect query = mouse;
        int width = 0;
        // Widening the mouse rectangle stands in for widening the part: with a pen of 2, a 4 x 4
        // query becomes 8 x 8. Without a highlight the width stays 0 and the query is used as it
        // is.
        if (image.GetPenStyle(item, key, &width, nullptr))
            query.Inflate(width);
        if (recorder.Intersects(query, key))
            hits.insert(key);
    }
    return hits;
}
