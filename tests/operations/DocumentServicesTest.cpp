// Formula edits, unresolved constraints, degree ranges, point expressions,
// snapping, result listings, user values, the stored draw order, applet
// generators and the angle-mode check on opening a file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include <wx/log.h>

#include "DocOpsTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxCoordinate.h"
#include "numeric/s_line.h"
#include "numeric/s_region.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using ops::History;
using standin::LastStepName;

// Test texts are turned into formulas here; results are compared later through ToLinearText, so it
// is the content that counts and not the handle.
MUIObjectHandle Formula(const char16_t* text) { return MUIStringHandleFromText(text); }

// Each case states whether the edit should be taken, and that one flag drives the checks on the
// result, the modified mark and the number of history entries.
TEST(FormulaEdits, OnlyTheKindsShowingAFormulaTakeItEachInAStepOfItsOwn)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4);
    const vxItemShared distance = standin::AddMade(doc, "Add Distance Annotation",
                                                   std::make_shared<vxDistanceAnnotation>(a, b, Formula(u"d")));
    const vxItemShared incidence = standin::Add<vxIncidence>(doc, "Add Incidence", SCGObject());
    const vxItemShared expression = doc.AddAnnotationExpression(s_point(1, 1), Formula(u"e")).lock();
    // The temporary shared pointer dies at the end of this statement, so the weak reference has
    // expired before the first case runs.
    vxItemWeak expired = std::make_shared<vxPoint>(SCGObject());

    struct Case {
        vxItemWeak item;
        MUIObjectHandle content;
        bool taken;
    };
    // Two kinds that show a formula, one that does not, a null formula on a kind that would take a
    // real one, and a good formula for an expired item.
    for (const Case& c : {Case{distance, Formula(u"d+1"), true}, Case{expression, Formula(u"x^2"), true},
                          Case{incidence, Formula(u"q"), false}, Case{distance, MUIObjectHandle(), false},
                          Case{expired, Formula(u"q"), false}}) {
        SCOPED_TRACE(standin::NameOf(c.item));
        // Clears the mark left by the set-up or by the case before; otherwise a refused edit would
        // still find the document modified.
        doc.Modify(false);
        const int entries = History(doc).GetCount();
        EXPECT_EQ(doc.SetItemAnnotation(c.item, c.content, true), c.taken);
        EXPECT_EQ(doc.IsModified(), c.taken);
        EXPECT_EQ(History(doc).GetCount(), entries + (c.taken ? 1 : 0));
        if (c.taken) {
            EXPECT_EQ(LastStepName(doc), "Edit Annotation Value");
            // Both accepted kinds are reached through their common vxAnnotation base, so one
            // comparison serves the distance and the expression.
            const auto* shown = dynamic_cast<const vxAnnotation*>(c.item.lock().get());
            EXPECT_EQ(shown->GetAnnotationObject()->ToLinearText(), c.content->ToLinearText());
        }
    }
}

// The undo must take back the formula and leave the annotation, which was added in the step
// before.
TEST(FormulaEdits, AnEditIsUndoneOnItsOwn)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4);
    const auto distance = standin::AddMade(doc, "Add Distance Annotation",
                                           std::make_shared<vxDistanceAnnotation>(a, b, Formula(u"d")));
    const std::string before = CanonicalDump(doc);
    ASSERT_TRUE(doc.SetItemAnnotation(distance, Formula(u"d+1"), true));
    const std::string after = CanonicalDump(doc);
    // Shows that the dump contains the formula; if it did not, the comparisons after undo and redo
    // would hold without proving anything.
    EXPECT_NE(after, before);
    ASSERT_TRUE(History(doc).Undo());
    EXPECT_EQ(CanonicalDump(doc), before);
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(CanonicalDump(doc), after);
}

TEST(ConflictMarks, TheConstraintTheSolveLeftOutIsUnresolved)
{
    // A rigid triangle ABC and D held by its distances to A and B: a sixth
    // distance, from D to C, cannot be planned as well.
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4), c = ops::AddPoint(doc, 5, 1);
    const vxItemShared d = ops::AddPoint(doc, 2, 6);
    std::vector<vxItemShared> constraints;
    // ASSERT_NE returns from the lambda and not from the test, which is why the lambda has no
    // result. The hold is declared after the undo step, so it is released first, while the step
    // object still exists.
    auto constrain = [&](const vxItemShared& p, const vxItemShared& q, int value) {
        vxDocUndo undo(&doc, "Add Distance Constraint");
        vxDocResolveConstraints hold(&doc);
        const SCGObject edge = doc.AddDistance(p->GetEngineObject(), q->GetEngineObject(), SymScalar::ConstructInt(value));
        ASSERT_NE(edge.Get(), nullptr);
        constraints.push_back(doc.AddItem(std::make_shared<vxDistanceConstraint>(edge, p, q)));
        undo.Commit();
    };
    // Adds up the true answers over the list as it stands at the time of the call, so the same
    // lambda serves before and after the sixth distance.
    auto unresolved = [&] {
        int count = 0;
        for (const vxItemShared& item : constraints)
            count += doc.IsUnresolvedConstraint(item);
        return count;
    };
    // Four points have eight coordinates; less the three rigid motions of the plane, five
    // distances fix the shape. These five also fit together, so none may be reported.
    constrain(a, b, 5);
    constrain(b, c, 4);
    constrain(c, a, 3);
    constrain(d, a, 6);
    constrain(d, b, 5);
    EXPECT_EQ(unresolved(), 0);
    // D is 6 from A and C is 3 from A, so D and C can be at most 9 apart: 90 is one distance too
    // many and out of reach as well.
    constrain(d, c, 90);
    // A lower bound, because the test does not fix how many of the constraints end up marked.
    EXPECT_GE(unresolved(), 1);
    // Points are no constraints; expired references are nothing.
    EXPECT_FALSE(doc.IsUnresolvedConstraint(a));
    EXPECT_FALSE(doc.IsUnresolvedConstraint(vxItemWeak()));
}

// Sets the program's default angle mode for one test.
struct AngleModeScope {
    // Makes the default records if there are none yet and remembers having done so, then saves the
    // current mode before setting the new one.
    explicit AngleModeScope(int mode)
    {
        // The program makes the kinds' default records at start-up.
        made = vxDisplayProperties::KindDefault(16) == nullptr;
        if (made)
            CreateKindDefaults();
        // Has to follow the creation above, since it dereferences a record that may have been null
        // until then.
        kept = vxDisplayProperties::KindDefault(16)->GetAngleMode(16);
        vxDisplayProperties::SetDefaultAngleMode(mode, 16);
    }
    // Puts the old mode back while the records still exist, then frees them if this scope made
    // them, so the next test finds the state this one found.
    ~AngleModeScope()
    {
        vxDisplayProperties::SetDefaultAngleMode(kept, 16);
        if (made)
            FreeKindDefaults();
    }
    // The mode found on entry, restored by the destructor.
    int kept = 0;
    // True if this scope created the default records and so has to free them.
    bool made = false;
};

TEST(DegreeRanges, ASingleVariableTypedInDegreesRunsOverZeroTo360)
{
    struct Case {
        int mode;
        int factor;  // the value is factor * t degrees
        bool ranged;
    };
    // In mode 1 the bare variable gets the range but 2 * t does not; in mode 0 even the bare
    // variable goes without it.
    for (const Case& c : {Case{1, 1, true}, Case{1, 2, false}, Case{0, 1, false}}) {
        AngleModeScope scope(c.mode);
        vxDoc doc;
        const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(1, 1), 0), {}).lock();
        // The cases look up different names: u in mode 0, t for factor 1 and w for factor 2.
        const std::u16string name = c.mode == 0 ? u"u" : c.factor == 1 ? u"t" : u"w";
        const SymScalar t = SymScalar::ConstructVariableText(name, SCReal(30.0));
        // The variable is worth 30, so factor 1 stands for 30 degrees and factor 2 for 60; the
        // engine receives the angle converted to radians.
        const SymScalar radians = SymDegreesToRadians(SymMultiply(SymScalar::ConstructInt(c.factor), t));
        // The range is requested from the expression before the direction constraint brings the
        // variable into the engine, so it has to last until the refresh below.
        doc.SetDegreeVariableRange(radians);
        bool ok = false;
        ASSERT_NE(doc.GetFigureEngine()->AddDirection(line->GetEngineObject(), radians, ok).Get(), nullptr);
        // Refreshed after the direction is added and before the lookup, so that the table can list
        // the new variable.
        doc.GetVariables().Refresh();
        vxVariable variable;
        ASSERT_TRUE(doc.GetVariables().LookupVariable(name, variable)) << c.mode << " " << c.factor;
        // Both ends must match, so a variable with just one of them at the expected value counts
        // as not ranged.
        const bool ranged = variable.minimum.value == 0 && variable.maximum.value == 360;
        EXPECT_EQ(ranged, c.ranged) << c.mode << " " << c.factor;
    }
}

// Checks the round trip from two scalars to a point and back, then the inputs with which neither
// function can do anything.
TEST(PointExpressions, TwoScalarsMakeAPointAndPointsAndVectorsSplitBack)
{
    const SymExpression x(SymScalar::ConstructInt(3)), y(SymScalar::ConstructVariableText(u"a", SCReal(1.0)));
    const SymExpression point = MakePointExpression(x, y);
    ASSERT_EQ(point.GetKind(), SymExpressionKind::Point);
    SymScalar px, py;
    ASSERT_TRUE(SplitVectorExpression(point, px, py));
    EXPECT_EQ(px.ToLinearText(), u"3");
    EXPECT_EQ(py.ToLinearText(), u"a");
    const SymExpression vector(SymVector(SymScalar::ConstructInt(1), SymScalar::ConstructInt(-2), true));
    // The outputs still hold 3 and a from the point, so reading -2 below shows that they were
    // overwritten.
    ASSERT_TRUE(SplitVectorExpression(vector, px, py));
    EXPECT_EQ(py.GetValue().value, -2);
    // A coordinate must be a scalar: a point in second place, or an empty expression in first
    // place, yields an empty expression.
    EXPECT_TRUE(MakePointExpression(x, point).IsEmpty());
    EXPECT_TRUE(MakePointExpression(SymExpression(), y).IsEmpty());
    // A lone scalar and an empty expression have no two parts to give. The outputs start at 7 and
    // 8 and must keep those values, so a caller's variables survive a failed split.
    for (const SymExpression& other : {x, SymExpression()}) {
        SymScalar keptX = SymScalar::ConstructInt(7), keptY = SymScalar::ConstructInt(8);
        EXPECT_FALSE(SplitVectorExpression(other, keptX, keptY));
        EXPECT_EQ(keptX.ToLinearText(), u"7");
        EXPECT_EQ(keptY.ToLinearText(), u"8");
    }
}

TEST(Snapping, OntoObjectsAndOntoMeetingPointsInsideTheRegionOnly)
{
    vxDoc doc;
    FigureEngine& e = *doc.GetFigureEngine();
    // The coefficients are those of a x + b y + c = 0: (0, 1, -2) is y = 2, (1, 0, -3) is x = 3,
    // and (0, 1, 5) is y = -5, parallel to the first.
    auto line = [&](double a, double b, double c) {
        return e.AddLine(SymScalar::ConstructReal(SCReal(a)), SymScalar::ConstructReal(SCReal(b)),
                         SymScalar::ConstructReal(SCReal(c)), false);
    };
    const SCGObject horizontal = line(0, 1, -2), vertical = line(1, 0, -3), parallel = line(0, 1, 5);
    const SCGObject point = e.AddPoint(7, 7);
    const s_region region = s_region::ConstructFromBounds(SCReal(0.0), SCReal(0.0), SCReal(10.0), SCReal(10.0));
    // Leaves out the meeting point (3, 2) of the two lines and also the start position (1, 1).
    const s_region small = s_region::ConstructFromBounds(SCReal(5.0), SCReal(5.0), SCReal(10.0), SCReal(10.0));
    struct Case {
        int mode;
        SCGObject a, b;
        // A reference, which is sound because both regions outlive the loop over the cases.
        const s_region& in;
        double x, y;
    };
    const s_point at(1, 1);
    // From (1, 1), y = 2 gives (1, 2), x = 3 gives (3, 1), and the two lines together give (3, 2).
    // The remaining cases return the position as it was: meeting point outside the region,
    // parallel lines, a second line not given, mode 2 with two lines, no object at all. With the
    // small region this also shows that the position is not pulled into the region.
    for (const Case& c : {Case{1, horizontal, {}, region, 1, 2}, Case{3, vertical, {}, region, 3, 1},
                          Case{5, point, {}, region, 7, 7}, Case{4, horizontal, vertical, region, 3, 2},
                          Case{4, horizontal, vertical, small, 1, 1}, Case{4, horizontal, parallel, region, 1, 1},
                          Case{4, horizontal, {}, region, 1, 1}, Case{2, horizontal, vertical, region, 1, 1},
                          Case{1, {}, {}, region, 1, 1}}) {
        const s_point got = doc.SnapPosition(at, c.in, c.mode, c.a, c.b);
        EXPECT_NEAR(got.x.value, c.x, 1e-9) << "mode " << c.mode;
        EXPECT_NEAR(got.y.value, c.y, 1e-9) << "mode " << c.mode;
    }
}

// A measure whose output name is the one given (no result manager), with a
// finished value.
template <class Measure, class... Args>
std::shared_ptr<Measure> Named(vxDoc& doc, const char16_t* name, int value, Args&&... args)
{
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(name);
    // The stored number need not agree with the drawing; the listing test uses this to tell stored
    // values from measured ones.
    const vxValue initial = vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(value)), 0);
    // The measure's own arguments stand between the settings and the trailing 0 and initial value,
    // so a class used here needs a constructor with that order.
    return standin::AddMade(doc, "Add Measure",
                            std::make_shared<Measure>(nullptr, doc.GetBackgroundEvaluateHandler(), settings,
                                                      std::forward<Args>(args)..., 0, initial));
}

// Reads the value in symbolic form, for the listings that leave it so; the real values of mode 5
// are compared as numbers instead.
std::u16string Text(const vxResult& r) { return r.first.GetExpression(0).AsSymScalar().ToLinearText(); }

TEST(ResultListings, ByNameInEachModeAndTheLastOfOneNameWins)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4), c = ops::AddPoint(doc, 6, 8);
    // The two measures share the name d and both span a distance of 5, so their stored values 11
    // and 22 are what tells them apart.
    const auto first = Named<vxDistanceMeasure>(doc, u"d", 11, a, b);
    const auto second = Named<vxDistanceMeasure>(doc, u"d", 22, b, c);
    // With an empty name there is nothing to list it under, and the listing must leave it out.
    const auto unnamed = Named<vxDistanceMeasure>(doc, u"", 33, a, c);
    const auto coordinate = Named<vxCoordinateMeasure>(doc, u"p", 44, c);
    // Made without an initial value, unlike the named ones, so it stands for a result that is not
    // complete yet.
    const auto pending = standin::AddMeasure<vxDistanceMeasure>(doc, "Add Measure", a, c, 0);
    const auto expression = doc.AddExpression(s_point(0, 0), Formula(u"1"), 0, nullptr, nullptr, nullptr).lock();

    // The last of one name in priority order is listed.
    std::shared_ptr<vxDistanceMeasure> lastD;
    // There is no break: a later match replaces an earlier one, so lastD follows the actual
    // priority order and does not assume it equals the order of creation.
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (item == first || item == second)
            lastD = std::static_pointer_cast<vxDistanceMeasure>(item);
    vxDoc::ResultMap measurements, expressions;
    // A leftover entry, to show that the listing empties the map it is given before filling it.
    measurements[u"stale"] = vxResult();
    doc.GetMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.count(u"stale"), 0u);
    // Asserted before the value is read, because operator[] would quietly insert an empty result
    // for a missing name.
    ASSERT_EQ(measurements.count(u"d"), 1u);
    EXPECT_EQ(Text(measurements[u"d"]), lastD == first ? u"11" : u"22");
    EXPECT_EQ(measurements.count(u""), 0u);
    EXPECT_EQ(measurements.count(u"p"), 1u);
    // The expression under its output name from the result manager.
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions.begin()->first,
              std::dynamic_pointer_cast<vxExpression>(expression)->GetOutputName().GetText());

    // Mode 5: unflagged kinds only, read as real values; the items stay symbolic.
    doc.GetMeasurementsAndExpressionsMode5(measurements, expressions);
    // The same map held p after the first listing, so its absence shows both the filter and the
    // refill from scratch.
    EXPECT_EQ(measurements.count(u"p"), 0u);
    ASSERT_EQ(measurements.count(u"d"), 1u);
    // Both distances are 5 in the drawing, whatever their stored values.
    EXPECT_NEAR(measurements[u"d"].first.GetExpression(0).AsSymScalar().GetValue().value, 5, 1e-9);
    EXPECT_EQ(first->GetValueType(), 0);
    // Mode 4 lists the symbolic values.
    doc.GetMeasurementsAndExpressionsMode4(measurements, expressions);
    // Still 11 or 22 after the mode 5 listing gave 5, so the real values were not written back
    // into the measures.
    EXPECT_EQ(Text(measurements[u"d"]), lastD == first ? u"11" : u"22");
    // Mode 6: complete results only.
    doc.GetCompleteMeasurementsAndExpressions(measurements, expressions);
    // Asked of the measure itself, since the test did not choose this name.
    const std::u16string pendingName = pending->GetOutputName().GetText();
    EXPECT_EQ(measurements.count(pendingName), 0u);
    EXPECT_EQ(measurements.count(u"d"), 1u);
}

TEST(UserValues, VariablesAndFunctionsReachTheEngineOnlyWhenItExists)
{
    // A document without any figure: handing it empty lists must not bring an engine into being.
    vxDoc fresh;
    SymVariableArray none;
    fresh.SetUserVariables(none);
    fresh.SetUserFunctions({});
    EXPECT_FALSE(fresh.HasFigureEngine());

    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4);
    const SCGObject edge = ops::AddDistance(doc, a, b);
    ASSERT_NE(edge.Get(), nullptr);
    FigureEngine& f = *doc.GetFigureEngine();
    SymVariableArray current;
    doc.GetEngineVariables(current);
    // The one distance constraint accounts for the single variable, so index 0 below is its
    // length.
    ASSERT_EQ(current.GetCount(), 1);
    SymScalar v;
    ASSERT_TRUE(f.variableEngine.FindVariableByText(current.GetName(0).GetText(), &v));
    v.SetNumericValue(SCReal(2.5));
    SymVariableArray variables;
    // The name is taken over unchanged, so the new value reaches the variable that the constraint
    // already uses.
    variables.Append(current.GetName(0), v, 1);
    doc.SetUserVariables(variables);
    // The points were placed 5 apart; measuring 2.5 shows that the new value moved the figure and
    // did not just change a table.
    EXPECT_NEAR(f.MeasureDistanceValue(a->GetEngineObject(), b->GetEngineObject()).value, 2.5, 1e-9);
}

TEST(DocumentServices, StoredDrawOrderAndAppletGenerators)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 1, 0), c = ops::AddPoint(doc, 2, 0);
    // The number beside each item is its place in the order: b has 0, c has 1 and a has 2, which
    // gives b, c, a.
    doc.RestoreDrawOrder({{a.get(), 2}, {b.get(), 0}, {c.get(), 1}});
    EXPECT_EQ(doc.GetItemSet()->drawOrder.Items(), (std::vector<vxItemShared>{b, c, a}));

    wxString first, second, third, lua;
    // Without generators both calls must report failure, and the output strings are of no
    // interest.
    vxDoc::SetAppletGenerators(nullptr, nullptr);
    EXPECT_FALSE(doc.GenerateJavaScriptApplet(first, second, third, 0, "f", false));
    EXPECT_FALSE(doc.GenerateLuaApplet(lua));
    // A generator fills a list of texts, and its entries come out as first, second and third in
    // that order. Option 3 and the name "fig" reappear in the texts, which shows that they were
    // passed on.
    vxDoc::SetAppletGenerators(
        [](vxDoc&, std::vector<wxString>& texts, int option, const wxString& name, bool) {
            texts = {"body", "head " + name, wxString::Format("tail %d", option)};
        },
        [](vxDoc&, std::vector<wxString>& texts, int, const wxString&, bool) { texts = {"lua"}; });
    EXPECT_TRUE(doc.GenerateJavaScriptApplet(first, second, third, 3, "fig", true));
    EXPECT_EQ(first, "body");
    EXPECT_EQ(second, "head fig");
    EXPECT_EQ(third, "tail 3");
    EXPECT_TRUE(doc.GenerateLuaApplet(lua));
    EXPECT_EQ(lua, "lua");
    // The generators belong to the class and not to this document, so they are cleared for the
    // tests that follow.
    vxDoc::SetAppletGenerators(nullptr, nullptr);
}

TEST(OpeningFiles, TheAngleModeCheckRunsFirstAndAFileItCannotParseIsNotOpened)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("pl-angle-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const wxString path = (folder / "figure.xml").string();
    vxDoc source;
    ops::AddPoint(source, 1, 2);
    ASSERT_TRUE(source.OnSaveDocument(path));

    struct Case {
        bool parses;
        bool keep;
    };
    // One refusal, then two acceptances that differ in the keep flag and must both lead to the
    // same document.
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        std::u16string seen;
        // The check is shared by all documents and captures locals of this round by reference. It
        // is replaced in each round and removed after the loop, before anything could call it with
        // those locals gone.
        vxDoc::SetFileAngleModeCheck([&](vxDoc&, const std::u16string& text, bool& keep) {
            seen = text;
            keep = c.keep;
            return c.parses;
        });
        vxDoc doc;
        // A point that is not in the file, so that an untouched document can be told from a
        // replaced one.
        ops::AddPoint(doc, 9, 9);
        doc.Modify(false);
        const std::string before = CanonicalDump(doc);
        const int entries = History(doc).GetCount();
        // Silences wxWidgets log messages until the end of the round, since one of the opens is
        // meant to fail.
        wxLogNull quiet;
        EXPECT_EQ(doc.OnOpenDocument(path), c.parses);
        // The file's text, in whichever form it was written.
        EXPECT_TRUE(seen.find(u"figure_snapshot") != std::u16string::npos ||
                    seen.find(u"<point ") != std::u16string::npos);
        if (!c.parses) {
            // A refused file leaves both the contents and the history as they were.
            EXPECT_EQ(CanonicalDump(doc), before);
            EXPECT_EQ(History(doc).GetCount(), entries);
        } else {
            EXPECT_EQ(CanonicalDump(doc), CanonicalDump(source));
            // Opening starts the history afresh: the steps made before are gone and one entry
            // remains.
            EXPECT_EQ(History(doc).GetCount(), 1);
        }
    }
    vxDoc::SetFileAngleModeCheck(nullptr);
    fs::remove_all(folder);
}

} // namespace

namespace {

// Random lines at three scales: snapping onto a line lands on it at the foot
// of the perpendicular; snapping onto two lines lands where Cramer's rule
// puts their meeting point, or stays when that lies outside the region.
TEST(Snapping, RandomLinesAgreeWithTheDirectFormulas)
{
    const unsigned seed = TestSeed(1224u);
    // Printed so that a failure can be traced to the numbers that produced it.
    std::printf("Snapping seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const double scale : {1e-3, 1.0, 1e3}) {
        vxDoc doc;
        FigureEngine& e = *doc.GetFigureEngine();
        for (int trial = 0; trial < 40; ++trial) {
            // The normals keep their size while the constants grow with the scale, so the lines
            // pass at distances in proportion to the region.
            const double a1 = unit(rng), b1 = unit(rng), c1 = scale * unit(rng);
            const double a2 = unit(rng), b2 = unit(rng), c2 = scale * unit(rng);
            auto make = [&](double a, double b, double c) {
                return e.AddLine(SymScalar::ConstructReal(SCReal(a)), SymScalar::ConstructReal(SCReal(b)),
                                 SymScalar::ConstructReal(SCReal(c)), false);
            };
            // The lines of all 40 trials stay in one engine; each snap names the lines it uses, so
            // earlier ones must not influence the result.
            const SCGObject l1 = make(a1, b1, c1), l2 = make(a2, b2, c2);
            const s_point at(scale * unit(rng), scale * unit(rng));
            const s_region region =
                s_region::ConstructFromBounds(SCReal(-scale), SCReal(-scale), SCReal(scale), SCReal(scale));
            SCOPED_TRACE("scale " + std::to_string(scale) + " trial " + std::to_string(trial));

            const s_point foot = doc.SnapPosition(at, region, 1, l1, SCGObject());
            // Dividing by the length of the normal turns the residual into a true distance,
            // whatever the size of the random coefficients.
            const double n = std::hypot(a1, b1);
            EXPECT_NEAR((a1 * foot.x.value + b1 * foot.y.value + c1) / n, 0, 1e-9 * scale);
            // The step from the position is along the normal.
            const double dx = foot.x.value - at.x.value, dy = foot.y.value - at.y.value;
            // The cross product of the step with the normal, zero when the two are parallel.
            // Together with the check that the foot lies on the line, this leaves one possible
            // point.
            EXPECT_NEAR((dx * b1 - dy * a1) / n, 0, 1e-9 * scale);

            // For y = 2 and x = 3, that is (0, 1, -2) and (1, 0, -3), the determinant is -1, x =
            // -3 / -1 = 3 and y = -2 / -1 = 2.
            const double det = a1 * b2 - a2 * b1;
            const double x = (b1 * c2 - b2 * c1) / det, y = (a2 * c1 - a1 * c2) / det;
            const bool inside = std::fabs(x) <= scale && std::fabs(y) <= scale;
            const s_point meet = doc.SnapPosition(at, region, 4, l1, l2);
            // The determinant is the product of the two normals' lengths and the sine of the angle
            // between the lines, so this skips pairs whose sine is below 0.001. It also keeps the
            // quotients of a vanishing determinant out of the comparisons.
            if (std::fabs(det) < 1e-3 * n * std::hypot(a2, b2) ||
                std::fabs(std::fabs(x) - scale) < 1e-6 * scale || std::fabs(std::fabs(y) - scale) < 1e-6 * scale)
                continue;  // nearly parallel, or on the region's edge: either answer is fair
            // Looser than the bound for the foot, because dividing by a small determinant
            // magnifies rounding errors.
            EXPECT_NEAR(meet.x.value, inside ? x : at.x.value, 1e-7 * scale);
            EXPECT_NEAR(meet.y.value, inside ? y : at.y.value, 1e-7 * scale);
        }
    }
}

} // namespace
