// A figure with every relation mark, saved and opened again, draws the same
// marks under the same parts; a drag undone gives the picture back.
#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/filename.h>

#include "RelationMarkTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "fileformat/vxDocIO.h"

namespace {

// Holds one item of each of the seven mark kinds that MarkImages::For tells apart; the round trip
// test asserts that number, so the two must change together. The shapes already satisfy their
// relations where they are placed: s1 and s2 are both 3 long, and p1 and p2 both rise 1 over 3.
struct EveryMark : MarkFigure {
    EveryMark()
    {
        const vxItemShared s1 = Segment(0, -4, 3, -4), s2 = Segment(0, -5, 3, -5);
        doc.AddCongruenceConstraint(s1, s2, true);
        const vxItemShared v = Vector(5, -5, 5, -2);
        doc.AddCongruenceAnnotation(v);
        const vxItemShared p1 = Segment(7, -5, 10, -4), p2 = Segment(7, -3, 10, -2);
        doc.AddParallelConstraint(p1, p2, true);
        doc.AddParallelAnnotation(Line(12, -5, 13, 2));
        const vxItemShared a = Segment(0, 1, 3, 1), b = Segment(0, 1, 0, 4);
        doc.AddPerpendicularConstraint(a, b);
        doc.AddPerpendicularAnnotation(Segment(5, 1, 8, 1), Segment(6, 0, 6, 3));
        // The line runs along y = 0 and the circle has centre (10, 2) and radius 2, so they touch
        // at (10, 0) from the start.
        doc.AddTangency(Line(9, 0, 10, 0), Circle(10, 2, 2), vxItemWeak());
    }
};

// Each entry of parts pairs an item's part keys with their bounds. The bounds follow the ascending
// order of the set, so two drawings can be compared with a plain ==.
struct DrawnMarks {
    wxImage picture;
    std::vector<std::pair<std::set<int>, std::vector<wxRect>>> parts;
    int marks = 0;
};

DrawnMarks DrawMarks(vxDoc& doc)
{
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    DrawFigureLines(canvas.DC(), view, doc);
    DrawnMarks drawn;
    for (const vxItemShared& item : DocumentItems(doc)) {
        vxItemImage& image = images.For(*item);
        // typeid matches the exact class, so only the plain fallback image is skipped. A
        // dynamic_cast to vxItemImage would succeed for the mark images as well.
        if (typeid(image) == typeid(vxItemImage))
            continue;
        ++drawn.marks;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, item, doc);
        std::vector<wxRect> bounds;
        for (const int key : recorder.GetPartKeys())
            bounds.push_back(recorder.GetPartBounds(key));
        drawn.parts.emplace_back(recorder.GetPartKeys(), bounds);
    }
    drawn.picture = canvas.Picture();
    return drawn;
}

TEST(RelationMarks, ASavedAndReopenedFigureDrawsTheSameMarks)
{
    EveryMark f;
    const DrawnMarks before = DrawMarks(f.doc);
    ASSERT_EQ(before.marks, 7);
    const wxString path = wxFileName::CreateTempFileName("marks") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
    // The file is gone before the second drawing, so that drawing depends on the loaded document
    // alone.
    wxRemoveFile(path);
    const DrawnMarks after = DrawMarks(reopened);
    DrawingCanvas::Save(after.picture, "marks_reopened");
    EXPECT_EQ(after.marks, before.marks);
    // Entries are compared by position, so the reopened document must also list its marks in the
    // same order.
    EXPECT_EQ(after.parts, before.parts);
    // Two blank pictures would also differ by nothing, so at least one must have ink for the next
    // check to mean something.
    EXPECT_FALSE(InkedPixels(after.picture).empty() && InkedPixels(before.picture).empty());
    EXPECT_EQ(DifferingShare(before.picture, after.picture), 0.0);
}

TEST(RelationMarks, UndoingADragGivesThePictureBack)
{
    EveryMark f;
    const DrawnMarks before = DrawMarks(f.doc);
    // The corner point of the perpendicular segments, dragged away.
    vxItemShared corner;
    // There is no break, so if several points lie at (0, 1) the last one listed is dragged.
    // GetPosition is tested before p is read.
    for (const vxItemShared& item : DocumentItems(f.doc)) {
        s_point p;
        if (item->GetCategory() == 1 && item->GetPosition(p) && std::abs(p.x.value) < 1e-9 &&
            std::abs(p.y.value - 1) < 1e-9)
            corner = item;
    }
    ASSERT_TRUE(corner);
    wxCommandProcessor* commands = f.doc.GetCommandProcessor();
    // Building the figure may have filled the history already. With 10 commands before the drag
    // and 12 after it, exactly 2 are undone and the figure itself stays.
    const size_t steps = commands->GetCommands().GetCount();
    f.doc.ClearSelection();
    corner->SetSelected(true);
    f.doc.DragSelection(s_point(0, 1), s_point(-1, 0.5), s_point(0, 1), s_point(-1, 0.5));
    f.doc.DragSelectedItems();
    f.doc.ClearSelection();
    const DrawnMarks moved = DrawMarks(f.doc);
    DrawingCanvas::Save(moved.picture, "marks_dragged");
    // Shows that the drag changed the picture; otherwise the comparison after the undo would prove
    // nothing.
    EXPECT_GT(DifferingShare(before.picture, moved.picture), 0.0);
    const size_t added = commands->GetCommands().GetCount() - steps;
    ASSERT_GE(added, 1u);
    for (size_t i = 0; i < added; ++i)
        ASSERT_TRUE(commands->Undo());
    const DrawnMarks undone = DrawMarks(f.doc);
    EXPECT_EQ(undone.parts, before.parts);
    EXPECT_EQ(DifferingShare(before.picture, undone.picture), 0.0);
}

}  // namespace
