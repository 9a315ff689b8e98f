// The coordinate axes as settings of the view (no step, the modified flag
// kept, the choice carried across undo and redo); the undo property over
// random sequences of conversions, relaxing, mechanics inputs and axis
// toggles among the standard edits; loci, envelopes
// and arcs read back from the undo snapshots.
#include <gtest/gtest.h>

#include <regex>

#include "DocOpsTestSupport.h"
#include "engine/graph/CoordinateEdges.h"
#include "items/vxLineInfinite.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxSpringDamperActuator.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

using ops::History;

std::vector<std::shared_ptr<vxLineAxis>> Axes(vxDoc& doc) { return standin::AllOf<vxLineAxis>(doc); }

bool Visible(const vxItemShared& item) { return item->GetDisplayProperties().GetVisible(item->GetDisplayKind()); }

// The linear text of the equation that holds the line, or empty.
std::u16string EquationOf(vxDoc& doc, const SCGObject& line)
{
    std::u16string text;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (const auto* e = dynamic_cast<const SymLineEquation*>(o.Get()); e && o->IsActive() && e->end1 == line.Get())
            text = e->GetEquation().ToLinearText();
    });
    return text;
}

std::u16string Parsed(const char16_t* text)
{
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar().ToLinearText();
}

} // namespace

TEST(Axes, TheAxesAreFixedByTheirEquationsAndAddedOnceWithoutAStep)
{
    vxDoc doc;
    const vxItemShared p = ops::AddPoint(doc, 1, 1);
    doc.Modify(false);
    const int steps = History(doc).GetCount();
    const vxItemShared x = doc.AddXAxis().lock(), y = doc.AddYAxis().lock();
    ASSERT_TRUE(x && y);
    // "Y=0" and "X=0", kept by the engine as their left sides.
    EXPECT_EQ(EquationOf(doc, x->GetEngineObject()), Parsed(u"Y"));
    EXPECT_EQ(EquationOf(doc, y->GetEngineObject()), Parsed(u"X"));
    const s_line xLine = x->GetEngineObject()->as_line(), yLine = y->GetEngineObject()->as_line();
    EXPECT_NEAR(std::fabs(xLine.normal.y.value), 1.0, 1e-12);
    EXPECT_NEAR(xLine.normal.x.value, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(yLine.normal.x.value), 1.0, 1e-12);
    EXPECT_NEAR(yLine.normal.y.value, 0.0, 1e-12);
    EXPECT_EQ(static_cast<vxLineAxis*>(x.get())->GetAxis(), 0);
    EXPECT_EQ(static_cast<vxLineAxis*>(y.get())->GetAxis(), 1);
    doc.AddAxes();
    EXPECT_EQ(Axes(doc).size(), 2u);
    EXPECT_EQ(doc.AddXAxis().lock(), x);
    EXPECT_EQ(doc.AddYAxis().lock(), y);
    EXPECT_EQ(History(doc).GetCount(), steps);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Axes, HidingLeavesTheDocumentUnmodifiedAndAddsNoHistoryEntry)
{
    vxDoc doc;
    ops::AddPoint(doc, 1, 1);
    doc.AddAxes();
    doc.Modify(false);
    const int steps = History(doc).GetCount(), position = History(doc).GetCurrentIndex();
    for (const bool hide : {true, true, false, true}) {
        doc.HideAxes(hide);
        for (const auto& axis : Axes(doc))
            EXPECT_EQ(Visible(axis), !hide);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(History(doc).GetCount(), steps);
        EXPECT_EQ(History(doc).GetCurrentIndex(), position);
    }
    // A modified document stays modified.
    doc.Modify(true);
    doc.HideAxes(false);
    EXPECT_TRUE(doc.IsModified());
}

// A read gives the axes the directions they were made with: an angle
// measured on the y-axis would otherwise come back as its supplement.
TEST(Axes, AnglesMeasuredOnTheAxesKeepTheirValuesAcrossUndo)
{
    vxDoc doc;
    doc.AddAxes();
    const vxItemShared a = ops::AddPoint(doc, 1, 1), b = ops::AddPoint(doc, 4, 3);
    const vxItemShared segment = ops::AddSegment(doc, a, b);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    for (int axis : {0, 1})
        for (int q = 0; q < 4; ++q)
            ASSERT_FALSE(doc.AddAngleMeasure(ktAngleQuadrant((q & 1) != 0, (q & 2) != 0), Axes(doc)[axis], segment, 1,
                                             nullptr, &settings, true)
                             .expired());
    auto values = [&] {
        std::vector<double> v;
        for (const auto& angle : standin::AllOf<vxAngleMeasure>(doc))
            v.push_back(angle->ComputeRealValue().value);
        for (const auto& axis : Axes(doc)) {
            const s_line line = axis->GetEngineObject()->as_line();
            v.push_back(line.normal.x.value);
            v.push_back(line.normal.y.value);
        }
        return v;
    };
    const std::vector<double> before = values();
    ASSERT_EQ(before.size(), 12u);
    ops::AddPoint(doc, 5, 5);
    ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError().ToStdString();
    const std::vector<double> after = values();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i], before[i], 1e-9) << i;
}

// Axes on lines without their equations: the undo snapshots do not carry
// the axes' equations yet (only texts written before the first undo read
// back), and what is checked here is the setting alone.
void AddAxesOnPlainLines(vxDoc& doc)
{
    FigureEngine& f = *doc.GetFigureEngine();
    for (int kind : {0, 1}) {
        const SCGObject line = f.AddLine(SymScalar::ConstructInt(kind == 1 ? 1 : 0),
                                         SymScalar::ConstructInt(kind == 1 ? 0 : 1), SymScalar::ConstructInt(0), false);
        doc.AddItem(std::make_shared<vxLineAxis>(line, kind));
    }
}

TEST(Axes, UndoAndRedoNeverFlipTheAxes)
{
    vxDoc doc;
    ops::AddPoint(doc, 1, 1);
    {
        vxDocUndo undo(&doc, "Add Axes");
        AddAxesOnPlainLines(doc);
        undo.Commit();
    }
    ops::AddPoint(doc, 2, 2);
    doc.HideAxes(true);
    ops::AddPoint(doc, 3, 3);
    doc.HideAxes(false);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError().ToStdString();
        ASSERT_EQ(Axes(doc).size(), 2u);
        for (const auto& axis : Axes(doc))
            EXPECT_TRUE(Visible(axis));
    }
    doc.HideAxes(true);
    while (History(doc).CanRedo()) {
        ASSERT_TRUE(History(doc).Redo());
        for (const auto& axis : Axes(doc))
            EXPECT_FALSE(Visible(axis));
    }
    // Before the axes there are none to show or hide.
    while (History(doc).CanUndo())
        ASSERT_TRUE(History(doc).Undo());
    EXPECT_TRUE(Axes(doc).empty());
}

namespace {

template <class Item>
vxItemShared RandomOf(UndoHarness& h, bool (*accept)(Item&) = nullptr)
{
    std::vector<vxItemShared> found;
    for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items())
        if (auto* cast = dynamic_cast<Item*>(item.get()); cast && (accept == nullptr || accept(*cast)))
            found.push_back(item);
    return found.empty() ? vxItemShared() : found[h.rng() % found.size()];
}

// Every recorded state shows the axes as the setting now has them: no step
// records the setting, and every restore takes it over.
void SetAxesInRecordedDumps(UndoHarness& h, bool visible)
{
    static const std::regex axisLine("^(axis line [^\\n]* visible )[01]", std::regex::multiline);
    // "$01", not "$1": followed by the digit, "$1" would name group 10 or 11.
    const std::string replacement = std::string("$01") + (visible ? "1" : "0");
    for (std::string& dump : h.recorded)
        dump = std::regex_replace(dump, axisLine, replacement);
}

void AddConversionEdits(UndoHarness& h)
{
    // Hiding a single axis is no command (the axes' style offers no hiding):
    // the standard hide edit leaves them alone.
    for (UndoHarness::Edit& edit : h.edits)
        if (edit.name == "hide or show")
            edit.run = [](UndoHarness& u) {
                const vxItemShared item = u.RandomItem(false);
                return item && item->GetDisplayKind() != 11 &&
                       ops::SetItemHidden(u.doc, item, item->GetDisplayProperties().GetVisible(0));
            };
    auto committed = [](UndoHarness& u, int before) { return u.Position() != before; };
    h.edits.push_back({"constraint to measurement", 3, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           const vxItemShared c = RandomOf<vxDistanceConstraint>(u);
                           return c && u.doc.ConvertConstraintToMeasurement(c) && committed(u, before);
                       }});
    h.edits.push_back({"measurement to constraint", 3, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           const vxItemShared m = RandomOf<vxDistanceMeasure>(u);
                           u.doc.ConvertMeasurementToConstraint(m);
                           return committed(u, before);
                       }});
    h.edits.push_back({"real or symbolic", 3, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           u.doc.ConvertMeasurement(RandomOf<vxValueItem>(u));
                           return committed(u, before);
                       }});
    h.edits.push_back({"relax", 2, [committed](UndoHarness& u) {
                           const int before = u.Position();
                           u.doc.RelaxItem(RandomOf<vxDistanceConstraint>(u));
                           return committed(u, before);
                       }});
    h.edits.push_back({"hide or show axes", 2, [](UndoHarness& u) {
                           const bool hide = u.rng() % 2 == 0;
                           u.doc.HideAxes(hide);
                           SetAxesInRecordedDumps(u, !hide);
                           return false;
                       }});
}

// Arcs and curve approximations on the figure's circles, between new end
// points or points of the figure (the same one for a closed chain).
void AddCurveEdits(UndoHarness& h)
{
    auto end = [](UndoHarness& u) { return u.rng() % 2 == 0 ? vxItemWeak() : vxItemWeak(u.RandomItem(true)); };
    h.edits.push_back({"add arc", 2, [end](UndoHarness& u) {
                           vxItemWeak a = end(u), b = end(u);
                           const SCReal from(u.Uniform(0, 6)), to(u.Uniform(0, 6));
                           const vxItemShared circle = RandomOf<vxCircle>(u);
                           const int before = u.Position();
                           if (circle)
                               u.doc.AddArc(circle, from, to, a, b);
                           return u.Position() != before;
                       }});
    h.edits.push_back({"add curve approximation", 2, [end](UndoHarness& u) {
                           const vxItemWeak a = end(u);
                           const vxItemWeak b = u.rng() % 4 == 0 ? a : end(u);
                           const SCReal from(u.Uniform(0, 3)), to(u.Uniform(3, 6));
                           const SymScalar count = SymScalar::ConstructInt(2 + static_cast<int>(u.rng() % 5));
                           const vxItemShared circle = RandomOf<vxCircle>(u);
                           const int before = u.Position();
                           if (circle)
                               u.doc.AddCurveApproximation(circle, from, to, count, a, b);
                           return u.Position() != before;
                       }});
}

} // namespace

TEST(UndoPropertyWithConversions, UndoAllAndRedoAllGiveTheRecordedDumps)
{
    standin::RunUndoProperty("UndoPropertyWithConversions", 5803u, 10, 40, [](UndoHarness& h) {
        // Half the figures have the axes (no step: the first snapshot holds them).
        if (h.rng() % 2 == 0)
            h.doc.AddAxes();
        AddConversionEdits(h);
        AddCurveEdits(h);
    });
}

namespace {

// The figure starts with the real axes (no step: the first snapshot holds
// them), toggles them among the edits, and the standard hide edit leaves
// them alone (their style offers no hiding).
void WithRealAxes(UndoHarness& h)
{
    h.doc.AddAxes();
    for (UndoHarness::Edit& edit : h.edits)
        if (edit.name == "hide or show")
            edit.run = [](UndoHarness& u) {
                const vxItemShared item = u.RandomItem(false);
                return item && dynamic_cast<vxLineAxis*>(item.get()) == nullptr &&
                       ops::SetItemHidden(u.doc, item, item->GetDisplayProperties().GetVisible(0));
            };
    h.edits.push_back({"hide or show axes", 2, [](UndoHarness& u) {
                           const bool hide = u.rng() % 2 == 0;
                           u.doc.HideAxes(hide);
                           SetAxesInRecordedDumps(u, !hide);
                           return false;
                       }});
}

// Whether the call recorded a step.
template <class Run>
bool Stepped(UndoHarness& h, Run run)
{
    const int before = h.Position();
    run();
    return h.Position() != before;
}

vxValue Number(double x) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0); }

vxValue Vector(double x, double y)
{
    return vxValue::ConstructExpression(
        SymExpression(SymPoint(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)))), 0);
}

void AddMechanicsEdits(UndoHarness& h)
{
    WithRealAxes(h);
    h.edits.push_back({"mechanics input", 4, [](UndoHarness& u) {
                           const vxItemShared p = u.RandomItem(true), line = RandomOf<vxLine>(u);
                           const double x = u.Uniform(0.5, 4);
                           return Stepped(u, [&] {
                               switch (u.rng() % 6) {
                               case 0: u.doc.AddMass(p, Number(x)); break;
                               case 1: u.doc.AddAppliedForce(p, Vector(x, -x)); break;
                               case 2: u.doc.AddMoment(line, Number(x)); break;
                               case 3: u.doc.AddAppliedTorque(line, Number(x)); break;
                               case 4: {
                                   vxSpringDamperActuatorParameters record;
                                   record.InitAll(u.doc.GetFigureEngine());
                                   record.springPresent = true;
                                   u.doc.AddSpringDamperActuator(p, u.RandomItem(true), record);
                                   break;
                               }
                               default:
                                   u.doc.AddVelocityAcceleration(RandomOf<vxDistanceConstraint>(u), Number(x),
                                                                 Number(0.0));
                               }
                           });
                       }});
    // Mechanics measurements are left out: the figure text reads them after
    // every input, so one measured before a later input comes back ahead of
    // it in the priority order.
}

} // namespace

TEST(UndoPropertyWithRealAxes, MechanicsInputs)
{
    standin::RunUndoProperty("UndoPropertyWithRealAxes.Mechanics", 5813u, 10, 40, AddMechanicsEdits);
}

namespace {

// One more step, then undo and redo across it: the figure comes back
// exactly as it was before the step and after it.
void ExpectUndoAndRedoAcrossAStep(vxDoc& doc)
{
    const std::string before = CanonicalDump(doc);
    ops::AddPoint(doc, 5, 5);
    const std::string after = CanonicalDump(doc);
    ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError().ToStdString();
    EXPECT_EQ(CanonicalDump(doc), before);
    ASSERT_TRUE(History(doc).Redo()) << doc.GetLastRestoreError().ToStdString();
    EXPECT_EQ(CanonicalDump(doc), after);
}

} // namespace

// An arc's end points are tied to its curve by their incidences; the arc is
// read before them and ties them itself, and the incidences take those ties,
// which go back ahead of the arc in the engine. Arcs on conics read back too.
TEST(ArcSnapshots, AnArcOnACircleOrConicComesBackWithTheIncidencesOfItsEnds)
{
    for (const bool onConic : {false, true}) {
        SCOPED_TRACE(onConic ? "conic" : "circle");
        vxDoc doc;
        doc.AddAxes();
        const vxItemShared o = ops::AddPoint(doc, 0, 0), r = ops::AddPoint(doc, 2, 0), g = ops::AddPoint(doc, 1, 2),
                           focus = ops::AddPoint(doc, 2, 0.5);
        const vxItemShared circle = ops::AddCircle(doc, o, r);
        const vxItemShared conic = doc.AddCentralConic(o, focus, g, 0).lock();
        ASSERT_TRUE(conic);
        vxItemWeak a, b;
        ASSERT_TRUE(doc.AddArc(onConic ? conic : circle, SCReal(0.5), SCReal(2.0), a, b).lock());
        ASSERT_EQ(standin::AllOf<vxIncidence>(doc).size(), 2u);
        ExpectUndoAndRedoAcrossAStep(doc);
        EXPECT_EQ(standin::AllOf<vxArc>(doc).size(), 1u);
        EXPECT_EQ(standin::AllOf<vxIncidence>(doc).size(), 2u);
    }
}

// A chain's end points are tied to the curve by the chain itself right after
// their edges, unless incidences tied them before; either way undo and redo
// give the engine its order back.
TEST(CurveApproximationSnapshots, AChainComesBackWithItsEndsTiedWhereTheyWere)
{
    enum Ends { kNew, kOnTheCircle, kOffTheCircle, kClosed };
    for (const Ends ends : {kNew, kOnTheCircle, kOffTheCircle, kClosed}) {
        SCOPED_TRACE(static_cast<int>(ends));
        vxDoc doc;
        const vxItemShared o = ops::AddPoint(doc, 0, 0), r = ops::AddPoint(doc, 2, 0);
        const vxItemShared circle = ops::AddCircle(doc, o, r);
        const vxItemShared p = ops::AddPoint(doc, 1, 2), q = ops::AddPoint(doc, -2, 0.5);
        if (ends == kOnTheCircle) {
            ASSERT_FALSE(doc.AddIncidence(p, circle).expired());
            ASSERT_FALSE(doc.AddIncidence(q, circle).expired());
        }
        const vxItemWeak first = ends == kNew ? vxItemWeak() : vxItemWeak(p);
        const vxItemWeak last = ends == kNew ? vxItemWeak() : ends == kClosed ? vxItemWeak(p) : vxItemWeak(q);
        ASSERT_TRUE(doc.AddCurveApproximation(circle, SCReal(0.5), SCReal(2.5), SymScalar::ConstructInt(5), first, last)
                        .lock());
        ExpectUndoAndRedoAcrossAStep(doc);
    }
}

// A locus or envelope is drawn just below what it traces; undo and redo
// across a later step bring back that order and every other part of the
// figure exactly (the axes in it).
TEST(LocusSnapshots, LociAndEnvelopesComeBackWhereTheyAreDrawn)
{
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    struct Case {
        const char* what;
        std::function<void(vxDoc&, const vxItemShared& point, const vxItemShared& segment, const vxItemShared& circle)> add;
    };
    const Case cases[] = {
        {"locus of a point", [&](vxDoc& d, auto& p, auto&, auto&) { d.AddLocus(p, t, SCReal(0.0), SCReal(1.0), true); }},
        {"envelope of a segment",
         [&](vxDoc& d, auto&, auto& s, auto&) { d.AddLocus(s, t, SCReal(2.0), SCReal(-1.0), false); }},
        {"both branches of a circle",
         [&](vxDoc& d, auto&, auto&, auto& c) { d.AddLocus(c, t, SCReal(0.0), SCReal(1.0), false); }},
        {"one branch of a circle",
         [&](vxDoc& d, auto&, auto&, auto& c) { d.AddCircleEnvelopeBranch(c, t, 1, SCReal(0.0), SCReal(2.0), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        doc.AddAxes();
        const vxItemShared o = ops::AddPoint(doc, 0, 0), r = ops::AddPoint(doc, 2, 0), p = ops::AddPoint(doc, 3, 1);
        const vxItemShared segment = ops::AddSegment(doc, o, p), circle = ops::AddCircle(doc, o, r);
        ops::AddPoint(doc, -1, 4);
        const int steps = History(doc).GetCount();
        c.add(doc, p, segment, circle);
        ASSERT_EQ(History(doc).GetCount(), steps + 1);
        ASSERT_FALSE(standin::AllOf<vxLocus>(doc).empty());
        ExpectUndoAndRedoAcrossAStep(doc);
    }
}

// A chain from a circle's centre, with the distance from the centre to the
// rim point fixed: the planner takes that distance as the radius by an edge
// of its own, made again by every plan. The undo snapshot leaves that edge
// to the plan, and undo gives the figure back.
TEST(CurveApproximationSnapshots, AChainFromTheCentreOfAHeldCircleUndoes)
{
    vxDoc doc;
    const vxItemShared rim = ops::AddPoint(doc, 3, 4), centre = ops::AddPoint(doc, 0, 0);
    const vxItemShared circle = ops::AddCircle(doc, centre, rim);
    ASSERT_TRUE(ops::AddDistance(doc, rim, centre).Get());
    ASSERT_TRUE(doc.AddCurveApproximation(circle, SCReal(0.5), SCReal(2.5), SymScalar::ConstructInt(4), centre,
                                          vxItemWeak())
                    .lock());
    bool derived = false;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        const auto* e = dynamic_cast<const edge*>(o.Get());
        derived = derived || (e != nullptr && e->temporary != 0);
    });
    EXPECT_TRUE(derived) << "the figure no longer shows what this test is about";
    ExpectUndoAndRedoAcrossAStep(doc);
}

// A point that ends a chain and then an arc on the same circle is tied to it
// once, by the chain; the arc, read first, makes that tie again, and it goes
// back to the chain. The other order ties the point by the arc's incidence.
TEST(CurveApproximationSnapshots, AnEndSharedWithAnArcKeepsItsTieWhereItWasMade)
{
    for (const bool chainFirst : {true, false}) {
        SCOPED_TRACE(chainFirst ? "chain first" : "arc first");
        vxDoc doc;
        const vxItemShared o = ops::AddPoint(doc, 0, 0), r = ops::AddPoint(doc, 2, 0);
        const vxItemShared circle = ops::AddCircle(doc, o, r);
        const vxItemShared p = ops::AddPoint(doc, 1, 2);
        auto chain = [&] {
            return doc.AddCurveApproximation(circle, SCReal(0.5), SCReal(2.5), SymScalar::ConstructInt(4), p,
                                             vxItemWeak())
                .lock();
        };
        auto arc = [&] {
            vxItemWeak start = p, end;
            return doc.AddArc(circle, SCReal(0.5), SCReal(4.0), start, end).lock();
        };
        ASSERT_TRUE(chainFirst ? chain() : arc());
        ASSERT_TRUE(chainFirst ? arc() : chain());
        ExpectUndoAndRedoAcrossAStep(doc);
    }
}
