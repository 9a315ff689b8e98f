// The construction and mechanics commands the view runs itself: the
// transformation tools, the area under an arc, the spring, damper and
// actuator elements and the enabling rules of the mechanics commands, on a
// figure in a real view.
#include <gtest/gtest.h>

#include <cmath>

#include "DocumentTestEnvironment.h"
#include "ViewCommandsTestSupport.h"
#include "items/DocumentOperations.h"
#include "items/UndoHarness.h"
#include "items/vxArc.h"
#include "items/vxPolygon.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

// An arc of the graph of y = x^2 + 1 from (-1, 2) to (1, 2). The engine
// makes arcs on circles and conics only: the arc item runs on an engine arc
// of the circle through its ends about (0, 2) and names the graph as its
// curve, which is all the command looks at.
struct ArcFigure {
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared graph = AddParabolaGraph(*doc, 1, 1);
    vxItemWeak start, end;
    vxItemShared arc;

    ArcFigure()
    {
        const vxItemWeak centre = doc->AddPointAtPosition(s_point(0.0, 2.0), SCReal(0.0));
        start = doc->AddPointAtPosition(s_point(1.0, 2.0), SCReal(0.0));
        end = doc->AddPointAtPosition(s_point(-1.0, 2.0), SCReal(0.0));
        const vxItemShared circle = doc->AddCircle(centre, start).lock();
        doc->AddIncidence(end, circle);
        vxDocUndo undo(doc, "Add Arc");
        FigureEngine& engine = *doc->GetFigureEngine();
        bool ok = false;
        const SCGObject piece = engine.AddArc(circle->GetEngineObject(), ok);
        engine.AddCurveApproximationPoint(start.lock()->GetEngineObject(), piece, 0);
        engine.AddCurveApproximationPoint(end.lock()->GetEngineObject(), piece, -1);
        arc = doc->AddItem(std::make_shared<vxArc>(piece, graph, start, end));
        doc->Modify(true);
        undo.Commit();
    }
    s_point At(const vxItemWeak& item) const { return item.lock()->GetEngineObject()->as_point(); }
};

TEST(AreaUnderArc, Explore)
{
    ArcFigure f;
    ASSERT_TRUE(f.arc);
    std::printf("start %g %g end %g %g\n", f.At(f.start).x.value, f.At(f.start).y.value, f.At(f.end).x.value, f.At(f.end).y.value);
    SelectOnly(*f.doc, {f.arc});
    EXPECT_TRUE(StateOf(*f.view, &vxDrawView::OnUpdateConstructAreaUnderArc).enabled);
    const int steps = StepCount(*f.doc);
    wxCommandEvent command = Command("CONSTRUCT_AREA_UNDER_ARC");
    f.view->OnConstructAreaUnderArc(command);
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Construct Area Under Arc");
    std::printf("%s\n", CanonicalDump(*f.doc).c_str());
}

}  // namespace
