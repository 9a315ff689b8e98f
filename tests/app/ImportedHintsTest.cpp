// A figure imported into itself, as from the gallery: a triangle with its
// side AB measured exactly. What the drawing shows of the engine's
// parameters is written as results write them (d₀, θ₀), never in the
// internal text with underscores. Screenshots beside the test program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/shapes/ktShapeSet.h"
#include "items/vxDistance.h"
#include "toolkit/WxText.h"
#include "view/modes/vxSelectMode.h"
#include "view/core/vxDrawView.h"

TEST(ImportedHints, AFigureImportedIntoItselfShowsItsParametersAsResultsWriteThem)
{
    Desk d;
    vxDoc& doc = *d.Doc();
    const wxSize size = d.Canvas()->GetClientSize();
    vxViewTransform& view = *d.View()->GetTransform();
    const wxPoint pa(size.x / 2 - 150, size.y / 2 + 60), pb(size.x / 2 + 150, size.y / 2 + 60);
    d.ClickTool("DRAW_POLYGON_MODE");
    d.Click(pa);
    d.Click(pb);
    d.Click(wxPoint(size.x / 2, size.y / 2 - 100));
    d.Click(pa);
    d.ClickTool("EDIT_SELECT_MODE");
    d.Click(pa);
    d.Click(pb, true);
    ASSERT_TRUE(d.Menu('t', "CALC_DISTANCE_SYMBOLIC"));
    d.WaitForResults();
    ASSERT_EQ(d.All<vxDistanceMeasure>().size(), 1u);
    d.Shot("imported_hints_1");
    const std::string path = d.folder.File("triangle.xml");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    {
        // As the gallery's import runs it: inside its own undo step.
        vxDocUndo undo(&doc, "Import Figure");
        ASSERT_TRUE(d.View()->PasteImportedFigure(path));
        undo.Commit();
    }
    d.WaitForResults();
    d.Pause(10);
    d.Shot("imported_hints_2");
    // The measurement of AB selected, as a user clicks its label: the
    // drawing shows where its parameters come from.
    d.Click(wxPoint(size.x / 2 + 40, pa.y + 37));
    d.Pause(6);
    d.Shot("imported_hints_3");
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
    ASSERT_TRUE(std::dynamic_pointer_cast<vxDistanceMeasure>(d.Doc()->GetSingleSelection().lock()));
    auto* select = dynamic_cast<vxDrawView::SelectMode*>(d.View()->GetCurrentMode().get());
    ASSERT_NE(select, nullptr);
    std::set<std::u16string> labels;
    for (const auto& [category, marks] : select->variableHandler.shown)
        for (const auto& mark : marks)
            labels.insert(mark.label);
    ASSERT_FALSE(labels.empty()) << "the parameters are shown";
    for (const std::u16string& label : labels)
        EXPECT_EQ(label.find_first_of(u"_[]"), std::u16string::npos) << ToWxString(label);
    EXPECT_EQ(labels.count(u"d\u2080"), 1u) << "d0 written with its subscript";
    EXPECT_EQ(labels.count(u"\u03B8\u2080"), 1u) << "theta0 written with its subscript";
    (void)view;
}
