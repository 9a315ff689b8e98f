// Whole figures of dimensions: the shared 300-item figure saved, opened,
// drawn, saved and opened again draws the same picture, and a kept picture
// of the three families side by side.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <wx/filename.h>

#include "DimensionTestSupport.h"
#include "drawing/Figure300.h"
#include "drawing/dc/ktDC.h"
#include "fileformat/vxDocIO.h"

namespace {

// Every item of the document drawn as the view draws it, in draw order.
wxImage DrawFigure(vxDoc& doc, figure300::Images& images, const vxViewTransform& view)
{
    DrawingCanvas canvas;
    for (const vxItemShared& item : figure300::ItemsInDrawOrder(doc))
        DrawRecorded(canvas.DC(), view, images.For(*item), item, doc);
    return canvas.Picture();
}

// How many items of each dimension family the document holds.
std::map<std::string, int> Census(vxDoc& doc)
{
    std::map<std::string, int> count;
    for (const vxItemShared& item : figure300::ItemsInDrawOrder(doc)) {
        ++count["all"];
        if (dynamic_cast<const vxArcDistance*>(item.get()))
            ++count["arc"];
        else if (dynamic_cast<const vxDistanceConstraint*>(item.get()))
            ++count["distance"];
        else if (dynamic_cast<const vxCircleRadiusConstraint*>(item.get()))
            ++count["radius"];
    }
    return count;
}

TEST(DimensionFigures, TheSharedFigureDrawsTheSameAfterSavingAndOpeningTwice)
{
    vxDoc built;
    figure300::Build(built);
    const std::map<std::string, int> census = Census(built);
    EXPECT_EQ(census.at("distance"), 30);
    EXPECT_EQ(census.at("radius"), 20);
    EXPECT_EQ(census.at("arc"), 10);

    // Drawn before it is saved, as a user sees it: the labels have their sizes.
    figure300::Images images;
    const vxViewTransform view = figure300::View();
    const wxImage shown = DrawFigure(built, images, view);
    const wxString first = wxFileName::CreateTempFileName("pl_figure300_a");
    const wxString second = wxFileName::CreateTempFileName("pl_figure300_b");
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(built, first, error)) << error;
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::LoadDocument(opened, first, true));
    EXPECT_EQ(Census(opened), census);
    const wxImage once = DrawFigure(opened, images, view);
    DrawingCanvas::Save(once, "figure300");
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(opened, second, error)) << error;
    vxDoc again;
    ASSERT_TRUE(vxDocIO::LoadDocument(again, second, true));
    EXPECT_EQ(Census(again), census);
    const wxImage twice = DrawFigure(again, images, view);
    DrawingCanvas::Save(twice, "figure300_again");
    wxRemoveFile(first);
    wxRemoveFile(second);
    EXPECT_GT(MarkedPixels(once).size(), 20000u);
    EXPECT_LT(DifferingShare(once, twice), 0.0005);
    // Opened, it draws what was shown before it was saved.
    EXPECT_LT(DifferingShare(shown, once), 0.0005);
}

TEST(DimensionFigures, KeptPictureOfTheThreeFamilies)
{
    DimensionDoc f;
    const vxItemShared a = f.Point(0, -4), b = f.Point(5, -4);
    const vxItemShared constraint = f.doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"5", 0)).lock();
    UseTestFont(constraint);
    PlaceLabel(constraint, s_point(2.5, -3));
    const vxItemShared note = f.doc.AddDistanceAnnotation(a, f.Point(0, 0), MUIStringHandleFromText(u"h")).lock();
    UseTestFont(note);
    PlaceLabel(note, s_point(-1, -2));
    const vxItemShared centre = f.Point(9, 0), rim = f.Point(11, 0);
    const vxItemShared circle = f.doc.AddCircle(centre, rim).lock();
    const vxItemShared radius = f.doc.AddCircleRadiusConstraint(circle, vxValue::ConstructFromText(u"2", 0)).lock();
    UseTestFont(radius);
    PlaceLabel(radius, s_point(9 + 1.1 * std::cos(3.6), 1.1 * std::sin(3.6)));
    vxItemWeak p, q;
    const vxItemShared arc = f.doc.AddArc(circle, SCReal(0.2), SCReal(1.6), p, q).lock();
    const vxItemShared length = f.ArcMeasure(arc);
    PlaceLabel(length, s_point(9 + 3.2 * std::cos(0.9), 3.2 * std::sin(0.9)));
    const vxItemShared outer = f.RadiusMeasure(f.doc.AddCircle(f.Point(4, 3), f.Point(4.8, 3)).lock());
    PlaceLabel(outer, s_point(5.6, 4.2));

    // With the circles, arcs and points they measure.
    figure300::Images images;
    const wxImage picture = DrawFigure(f.doc, images, f.view);
    DrawingCanvas::Save(picture, "dimension_families");
    EXPECT_TRUE(MatchesGolden(picture, "dimension_families"));
}

}  // namespace
