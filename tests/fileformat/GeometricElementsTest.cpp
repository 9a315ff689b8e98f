// The geometric object elements: a figure of points, a segment, a vector, an
// infinite line, an axis, a circle and a conic saved, opened into a new
// document and saved again gives the same text, with every object in place.
#include <gtest/gtest.h>

#include <wx/dataobj.h>
#include <wx/mstream.h>

#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "items/vxAttachedItem.h"
#include "items/vxCircle.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "numeric/s_line.h"
#include "toolkit/WxText.h"

namespace {

vxItemShared Point(vxDoc& doc, double x, double y)
{
    return doc.AddPointItem(doc.GetFigureEngine()->AddPoint(x, y)).lock();
}

template <class Item>
vxItemShared Add(vxDoc& doc, const SCGObject& object)
{
    return doc.AddItem(std::make_shared<Item>(object));
}

// The file text, engine places (`index`) included: the objects no item
// stands for (a segment's end edges) keep theirs beside their owners.
std::string Text(vxDoc& doc)
{
    wxMemoryOutputStream memory;
    vxDocIO::SetXmlSwitch(true);
    EXPECT_TRUE(vxDocIO::SaveDocument(doc, memory, false));
    vxDocIO::SetXmlSwitch(false);
    return std::string(ToWxString(Utf16(MemoryBytes(memory), 2)).utf8_str());
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(GeometricElements, FigureRoundTripsThroughAFile)
{
    vxDoc source;
    FigureEngine* engine = source.GetFigureEngine();
    const vxItemShared a = Point(source, 0, 0), b = Point(source, 3, 4), c = Point(source, -1, 2.5);
    const vxItemShared d = Point(source, 1, -2), e = Point(source, 4, 0.5);
    source.AddLineSegmentItem(engine->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b});
    Add<vxVector>(source, engine->AddVector(b->GetEngineObject(), c->GetEngineObject()));
    source.AddLineInfinite(s_line(s_vector(1, -1), SCReal(2.0)), {});
    source.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0);
    const vxItemShared circle = Add<vxCircle>(source, engine->AddCircle(a->GetEngineObject(), c->GetEngineObject()));
    Add<vxConic>(source, engine->AddCentralConic(a->GetEngineObject(), d->GetEngineObject(), e->GetEngineObject(), 0));
    vxDisplayProperties style;
    style.SetLineColour(wxColour(255, 0, 16));
    style.SetLineWidth(3);
    circle->SetDisplayProperties(style);
    // A label moved off its place, in the other attach mode, with a colour.
    const vxItemShared label = source.FindLabelForPoint(b).lock();
    ASSERT_NE(label, nullptr);
    auto* attached = dynamic_cast<vxAttachedItem*>(label.get());
    attached->SetPlacementMode(0, true);
    attached->SetAttachmentPoint(s_point(3.25, 4.75), false);
    vxDisplayProperties labelStyle;
    labelStyle.SetTextColour(wxColour(0, 128, 0));
    label->SetDisplayProperties(labelStyle);
    source.UpdateNumericResults();

    const std::string first = Text(source);
    for (const char* element : {"<point ", "<line_segment ", "<vector ", "<line_infinite ", "<line_axis ", "<circle ",
                                "<conic "})
        EXPECT_GE(Count(first, element), 1u) << element;
    EXPECT_EQ(Count(first, "<point "), 5u);
    EXPECT_EQ(Count(first, "<label "), 5u);
    EXPECT_NE(first.find("<label attach_mode=\"constant_distance\" x=\"3.25\" y=\"4.75\""),
              std::string::npos);
    EXPECT_NE(first.find("<line_properties color=\"ff0010\" width=\"3\"/>"), std::string::npos);

    const wxString path = wxString(testing::TempDir()) + "geometry.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(source, path, error)) << error;
    vxDoc target;
    ASSERT_TRUE(vxDocIO::LoadDocument(target, path, true));
    target.UpdateNumericResults();
    target.SetTitle(source.GetTitle());
    EXPECT_EQ(Text(target), first);

    // Every point in its place.
    std::vector<s_point> before, after;
    for (vxDoc* doc : {&source, &target}) {
        auto& into = doc == &source ? before : after;
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            if (auto* point = dynamic_cast<vxPoint*>(item.get())) {
                s_point p;
                point->GetPosition(p);
                into.push_back(p);
            }
    }
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(before[i].x.value, after[i].x.value, 1e-9);
        EXPECT_NEAR(before[i].y.value, after[i].y.value, 1e-9);
    }
}

// A reference to an id not read yet, or to nothing, makes no item.
TEST(GeometricElements, UnresolvedReferencesCreateNothing)
{
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx><document><line_segment id=\"5\" pt1=\"1\" pt2=\"2\"/><point id=\"1\" x=\"0\" y=\"0\"/>"
        u"<circle id=\"6\" center=\"1\" radius=\"9\"/><conic id=\"7\" type=\"17\" focus0=\"1\" focus1=\"1\" perimeter0=\"1\"/>"
        u"</document></vx>";
    vxDoc doc;
    std::string bytes;
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    wxString message;
    ASSERT_TRUE(vxDocIO::PasteBytes(doc, bytes.data(), bytes.size(), message, true)) << message;
    int points = 0, others = 0;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        (dynamic_cast<vxPoint*>(item.get()) != nullptr ? points : others) += item->GetEngineObject().Get() ? 1 : 0;
    EXPECT_EQ(points, 1);
    EXPECT_EQ(others, 0);
}

// A copy of a selected segment brings its two points; a copy with nothing
// selected writes everything; the selection stays as it was.
TEST(GeometricElements, ClipboardCopyBringsTheSelectionsPoints)
{
    vxDoc doc;
    const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 3, 4), c = Point(doc, -1, 2);
    const vxItemShared segment =
        doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b})
            .lock();
    auto copied = [&doc] {
        wxCustomDataObject data(wxDataFormat("XML"));
        EXPECT_TRUE(vxDocIO::CopyToClipboard(doc, data));
        const std::string bytes(static_cast<const char*>(data.GetData()), data.GetSize());
        return std::string(ToWxString(Utf16(bytes, 0)).utf8_str());
    };
    const std::string all = copied();
    EXPECT_EQ(Count(all, "<point "), 3u);
    EXPECT_EQ(Count(all, "<label "), 3u);
    doc.SetItemsSelected({segment}, true, true);
    doc.SelectionChanged();
    const std::string some = copied();
    EXPECT_EQ(Count(some, "<point "), 2u);
    EXPECT_EQ(Count(some, "<line_segment "), 1u);
    EXPECT_EQ(some.find("name=\"C\""), std::string::npos);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(segment->IsSelected());
}
