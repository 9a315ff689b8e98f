// What the engine tells the document: objects it made by itself become items
// inside the running step, removals take their items along, and variable and
// placement changes reach the document's first view; the facade's lifetime.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "UndoHarness.h"
#include "document/vxDocItemRemover.h"

namespace {

using ops::History;

// The objects are made through the engine facade rather than through the document, so what is
// tested is the notification path: engine object, document handler, item, recorded step.
TEST(EngineNotifications, ASegmentTheEngineMakesBecomesOneItemOfTheRunningStep)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0);
    const std::size_t before = doc.GetItemSet()->priority.Size();
    FigureEngine& f = *doc.GetFigureEngine();
    // Declared outside the blocks because the n-gon part below fills the same list again and reads
    // it after its step is closed.
    vxItemWeakList made;
    {
        vxDocUndo undo(&doc, "Add Curve Approximation");
        vxDoc::StartRecordingCreatedItems();
        // With false the engine makes the segment without telling the document, so no item appears
        // yet. The ObjectCreated call on the next line is what makes the item, and it must fall
        // between the start and the stop of the recording to be listed.
        const SCGObject side = f.AddSegment(a->GetEngineObject(), b->GetEngineObject(), false);
        f.ObjectCreated(side.Get(), nullptr);
        made = vxDoc::StopRecordingCreatedItems();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].lock()->GetEngineObject().Get(), side.Get());
        EXPECT_EQ(made[0].lock()->GetTypeName(), "line segment");
        EXPECT_EQ(doc.FindItemForObject(side, false).lock(), made[0].lock());
        undo.Commit();
    }
    EXPECT_EQ(doc.GetItemSet()->priority.Size(), before + 1);
    ASSERT_EQ(History(doc).GetCount(), 4);
    EXPECT_EQ(static_cast<wxCommand*>(History(doc).GetCommands().GetLast()->GetData())->GetName(),
              "Add Curve Approximation");

    // An n-gon's own points and sides: one item each, recorded; each point
    // comes with its label.
    const std::size_t objectsBefore = doc.GetItemSet()->priority.Size();
    {
        vxDocUndo undo(&doc, "Add N-gon");
        vxDoc::StartRecordingCreatedItems();
        bool ok = false;
        f.AddNgon(a->GetEngineObject(), b->GetEngineObject(), SymScalar::ConstructInt(5), ok);
        made = vxDoc::StopRecordingCreatedItems();
        ASSERT_TRUE(ok);
        undo.Commit();
    }
    // With count 5 the centre a and the first vertex b are given, so the engine adds 5 - 1 = 4
    // points. What is recorded and is not a vxPoint counts as a segment here.
    int points = 0, segments = 0;
    for (const vxItemWeak& w : made) {
        const bool point = dynamic_cast<vxPoint*>(w.lock().get()) != nullptr;
        (point ? points : segments) += 1;
        if (point) {
            EXPECT_TRUE(doc.FindLabelForPoint(w).lock());
        }
    }
    EXPECT_EQ(points, 4);
    EXPECT_GE(segments, 4);
    // The labels are items of the document but are not in the recorded list, so the growth is the
    // recorded items plus one label for each of the 4 points.
    EXPECT_EQ(doc.GetItemSet()->priority.Size(), objectsBefore + made.size() + static_cast<std::size_t>(points));
    // The first stop handed the list over and ended the recording, so a second stop has nothing to
    // give.
    EXPECT_EQ(vxDoc::StopRecordingCreatedItems().size(), 0u);
}

TEST(EngineNotifications, RemovalsTakeTheirItemsAlong)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0), c = ops::AddPoint(doc, 9, 1);
    const vxItemShared ab = ops::AddSegment(doc, a, b);
    FigureEngine& f = *doc.GetFigureEngine();
    // Made with false, so this point exists in the engine but has no item.
    const SCGObject loose = f.AddPoint(9.0, 9.0, false);
    const int entries = History(doc).GetCount();
    const std::string before = CanonicalDump(doc);
    {
        // An object without an item changes nothing, and records nothing.
        auto remover = doc.GetItemRemover();
        EXPECT_TRUE(f.RemoveObject(loose, &doc, false));
        EXPECT_FALSE(remover->HasRemoved());
    }
    // Counted after the block, once the remover has been released.
    EXPECT_EQ(History(doc).GetCount(), entries);

    {
        auto remover = doc.GetItemRemover();
        // While a remover is held, asking again gives the same one, so removals reported in the
        // meantime gather in a single step.
        EXPECT_EQ(doc.GetItemRemover(), remover);
        // The segment ab is built on a, so removing a takes ab out of the engine too, without a
        // call of its own.
        EXPECT_TRUE(f.RemoveObject(a->GetEngineObject(), &doc, false));
    }
    // Every item whose object the engine removed went, the others stayed,
    // in one recorded step.
    EXPECT_EQ(doc.GetItemShared(a.get()), nullptr);
    EXPECT_EQ(doc.GetItemShared(ab.get()), nullptr);
    EXPECT_EQ(doc.GetItemShared(c.get()), c);
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        EXPECT_FALSE(item->GetEngineObject()->IsRemoved());
    // Whether b outlives a is left to the engine; the test demands that item and engine object
    // agree.
    EXPECT_EQ(doc.GetItemShared(b.get()) != nullptr, !b->GetEngineObject()->IsRemoved());
    ASSERT_EQ(History(doc).GetCount(), entries + 1);
    EXPECT_EQ(static_cast<wxCommand*>(History(doc).GetCommands().GetLast()->GetData())->GetName(), "Remove Items");
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_NE(CanonicalDump(doc), before);  // the loose point never had an item
    // Undo brings back the three points a, b and c and the segment ab.
    EXPECT_EQ(doc.GetItemSet()->priority.Size(), 4u);
}

TEST(EngineNotifications, ANewFacadeAfterResetHasTheDocumentsHandlers)
{
    vxDoc doc;
    FigureEngine* first = doc.GetFigureEngine();
    EXPECT_EQ(doc.GetFigureEngine(), first);
    first->AddPoint(1.0, 1.0);
    doc.ResetContents();
    // The reset drops the facade, and first is not used after it. The next GetFigureEngine makes a
    // new, empty one, without the point at (1, 1).
    EXPECT_FALSE(doc.HasFigureEngine());
    FigureEngine& f = *doc.GetFigureEngine();
    int objects = 0;
    f.VisitObjects([&](const SCGObject&) { ++objects; });
    EXPECT_EQ(objects, 0);

    // Object creation reaches the document...
    const SCGObject p = f.AddPoint(0.0, 0.0, false);
    f.ObjectCreated(p.Get(), nullptr);
    EXPECT_TRUE(doc.FindItemForObject(p, false).lock());
    // ...and so do variable changes: the container learns the new variable.
    const SCGObject q = f.AddPoint(3.0, 4.0, false);
    // The value 5 is the distance from (0, 0) to (3, 4) already, so the constraint can be met
    // without moving a point.
    const SymScalar d = SymScalar::ConstructVariable(f.NewObjectName(0, false), SCReal(5.0));
    ASSERT_TRUE(doc.AddDistance(p, q, d).Get());
    f.ResolveConstraints();
    EXPECT_EQ(doc.GetVariables().entries.size(), 1u);
}

// Keeps the payload of both event kinds in the order of arrival, so a test can check how many came
// as well as what they carried.
class RecordingView : public wxView {
public:
    RecordingView()
    {
        Bind(vxEVT_ENGINE_VARIABLES_CHANGED, [this](wxCommandEvent& e) { codes.push_back(e.GetInt()); });
        Bind(vxEVT_FIGURE_TRANSFORM_CHANGED, [this](vxFigureTransformChangedEvent& e) { changes.push_back(e.GetChange()); });
    }
    // wxView declares OnDraw pure virtual, so the class needs a body for it even though nothing is
    // drawn.
    void OnDraw(wxDC*) override {}
    std::vector<int> codes;
    std::vector<vxFigureTransformChange> changes;
};

TEST(EngineNotifications, VariableAndPlacementChangesReachTheFirstView)
{
    // The document goes with its last view, as the toolkit's documents do.
    auto* doc = new vxDoc;
    vxDoc::TransformEventHandler transformHandler(doc);
    vxDoc::VariableChangeHandler variableHandler(doc);
    // Sent before a view is attached. The later check that exactly one change arrived shows that
    // this one was dropped and not kept for the view.
    transformHandler.TransformChanged(UniformScaling(SCReal(2.0)));  // no view: nothing
    RecordingView view;
    view.SetDocument(doc);
    variableHandler.VariablesChanged(2);
    // The scaling applies first and the translation after it, so the offset stays (3, -1). In the
    // other order it would be scaled too and come out as (12, -4).
    const transform placement =
        TransformMultiply(TranslationTransform(s_vector(3.0, -1.0)), UniformScaling(SCReal(4.0)));
    transformHandler.TransformChanged(placement);
    // The handlers queue their events, and no event loop runs in this program, so the queue is
    // emptied by hand before the lists are read.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(view.codes, std::vector<int>{2});
    ASSERT_EQ(view.changes.size(), 1u);
    EXPECT_NEAR(view.changes[0].scale.value, 4.0, 1e-12);
    EXPECT_NEAR(view.changes[0].translation.x.value, 3.0, 1e-12);
    EXPECT_NEAR(view.changes[0].translation.y.value, -1.0, 1e-12);

    vxDoc::VariableChangeHandler orphan(nullptr);
    orphan.VariablesChanged(1);  // no document: nothing happens
}

} // namespace
