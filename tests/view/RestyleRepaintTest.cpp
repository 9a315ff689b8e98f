// What the paint keeps between paints (fonts by their data, the selected
// pen, brush, font and text colour, the measures and pictures of texts and
// values) never outlives a style change: a figure restyled after a paint
// paints as a fresh view of the restyled figure paints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/font.h>

#include "FigureViewSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxKindVisitor.h"
#include "items/vxAttachedItem.h"
#include "items/vxLabel.h"

namespace {

// Points with their labels, a segment, a circle and a distance with its
// value label placed above the segment.
void Build(vxDoc& doc)
{
    const vxItemShared p = AddPoint(doc, -3, 0);
    const vxItemShared q = AddPoint(doc, 1, 0);
    const vxItemShared r = AddPoint(doc, 3, 2);
    doc.AddLineSegment(p, q);
    doc.AddCircle(r, q);
    const vxItemShared distance = doc.AddDistanceConstraint(p, q, vxValue::ConstructFromText(u"4", 0)).lock();
    ASSERT_TRUE(distance);
    auto* attached = dynamic_cast<vxAttachedItem*>(distance.get());
    ASSERT_NE(attached, nullptr);
    attached->SetAttachmentPoint(s_point(-1, 0.6), false);
}

template <class Change>
void RestyleEvery(vxDoc& doc, Change change)
{
    vxWalkKind<vxItem>(doc, [&](const vxItemWeak& self) {
        const vxItemShared item = self.lock();
        if (!item)
            return;
        vxDisplayProperties style = item->GetDisplayProperties();
        change(*item, style);
        item->SetDisplayProperties(style);
    });
}

// Pixels in which the pictures differ by more than 2 in some channel.
int Differing(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    int n = 0;
    const unsigned char* x = a.GetData();
    const unsigned char* y = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(x[3 * i + c] - y[3 * i + c]) > 2) {
                ++n;
                break;
            }
    return n;
}

struct Restyle {
    const char* name;
    // Applied to every item's own style.
    void (*change)(vxItem& item, vxDisplayProperties& style);
};

const Restyle kRestyles[] = {
    {"text font",
     [](vxItem&, vxDisplayProperties& style) {
         style.SetTextFont(wxFont(wxFontInfo(15).Family(wxFONTFAMILY_ROMAN).Bold().Italic()));
     }},
    {"text font size",
     [](vxItem& item, vxDisplayProperties& style) {
         wxFont font = style.GetTextFont(item.GetDisplayKind());
         font.SetPointSize(font.GetPointSize() + 6);
         style.SetTextFont(font);
     }},
    {"text colour", [](vxItem&, vxDisplayProperties& style) { style.SetTextColour(wxColour(220, 0, 0)); }},
    {"line colour and width",
     [](vxItem&, vxDisplayProperties& style) {
         style.SetLineColour(wxColour(0, 0, 230));
         style.SetLineWidth(4);
     }},
    {"point colour", [](vxItem&, vxDisplayProperties& style) { style.SetPointColour(wxColour(0, 160, 0)); }},
};

TEST(RestyleRepaint, AStyleChangedAfterAPaintShowsInTheNextPaintAsAFreshViewPaintsIt)
{
    for (const Restyle& restyle : kRestyles) {
        SCOPED_TRACE(restyle.name);
        wxImage before, after, reference;
        {
            FigureView painted;
            Build(painted.Doc());
            painted.Paint();
            before = painted.Paint();
            RestyleEvery(painted.Doc(), restyle.change);
            after = painted.Paint();
        }
        {
            FigureView fresh;
            Build(fresh.Doc());
            RestyleEvery(fresh.Doc(), restyle.change);
            reference = fresh.Paint();
        }

        EXPECT_GT(Differing(before, after), 20) << "the change shows";
        EXPECT_EQ(Differing(after, reference), 0);
        if (HasFailure()) {
            FigureView::Save(after, std::string("restyle_after_") + restyle.name);
            FigureView::Save(reference, std::string("restyle_fresh_") + restyle.name);
        }
    }
}

}  // namespace
