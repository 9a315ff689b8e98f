// Random figures: renaming results and objects keeps every expression's value
// (the oracle is the value before the rename, bit for bit) and every name
// unique; and the undo property with typed values (some the figure cannot
// take, some of the wrong shape), renames and the shape and selection
// operations among the edits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "DocOpsTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Copies byte by byte, so it is right for ASCII text alone. The narrowing copies
// std::string(name.begin(), name.end()) in these tests have the same limit, which holds for the
// digits, operators and names they build.
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The expression's value with every name replaced by its number.
double Evaluate(const SymExpression& value, const std::map<std::u16string, double>& numbers)
{
    SymScalar s = value.AsSymScalar();
    OrderedSymScalarList list;
    // The variables are listed once, before the loop replaces s with each substituted form.
    // Collecting inside the loop would walk a list that shrinks as names turn into numbers.
    s.CollectVariables(list);
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const SymScalar& v = *list.ItemAt(static_cast<std::size_t>(i));
        // A name without a number counts as 1.0. A rename that failed to reach an expression would
        // leave the old name there, which the new map lacks, so the value would jump to the one
        // computed with 1.0 and the comparison would show it.
        const auto found = numbers.find(VariableNameText(v));
        s = s.SubstituteVariable(v, SymScalar::ConstructReal(SCReal(found == numbers.end() ? 1.0 : found->second)),
                                 false);
    }
    return s.GetValue().value;
}

TEST(RenameProperty, RenamingKeepsEveryValueAndEveryNameUnique)
{
    // The seed is printed because every later choice comes from this one generator; the number is
    // what ties a failing trial to its figures.
    const unsigned seed = TestSeed(5701u);
    std::printf("RenameProperty seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int renamed = 0, refused = 0;
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vxDoc doc;
        std::vector<vxItemShared> points, measures;
        for (int i = 0; i < 5; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(uniform(-9, 9), uniform(-9, 9)), 0).lock());
        // Each measurement stands for a number of its own in the oracle.
        std::map<const vxItem*, double> numberOf;
        // Both ends are drawn with replacement, so a pair can be one point twice and is skipped. A
        // trial can therefore hold fewer than four measurements.
        for (int i = 0; i < 4; ++i) {
            const vxItemShared a = points[rng() % points.size()], b = points[rng() % points.size()];
            if (a == b)
                continue;
            const vxItemShared m = doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false).lock();
            // The document may answer with an item it gave before, for instance when a pair is
            // drawn again. The count check keeps one entry and one number for each item, so a
            // number once given is not overwritten.
            if (m && numberOf.count(m.get()) == 0) {
                measures.push_back(m);
                // The number has nothing to do with the measured distance. The oracle tests which
                // result an expression refers to, not what the engine measures.
                numberOf[m.get()] = uniform(-3, 3);
            }
        }
        // Besides making the trial worth running, this guards the draws below, which take rng()
        // modulo measures.size().
        ASSERT_FALSE(measures.empty());
        auto nameOf = [](const vxItemShared& item) {
            return dynamic_cast<vxItemSymbolicResult&>(*item).GetOutputNameText();
        };
        // Rebuilt at each call, because numberOf is keyed by item and stays fixed while the names
        // change. Called before and after a rename, it gives the same number under the old and
        // then the new name.
        auto numbers = [&]() {
            std::map<std::u16string, double> n;
            for (const vxItemShared& m : measures)
                n[nameOf(m)] = numberOf[m.get()];
            return n;
        };
        // Expressions over the results with real constants; plots of them.
        std::vector<std::shared_ptr<LoggedExpression>> expressions;
        for (int i = 0; i < 6; ++i) {
            // The constant gets more digits than a double holds: -2.500000 becomes
            // -2.5000003141592653589793. If a rename wrote the expression out at fewer digits and
            // parsed it again, the last bits would change and the memcmp below would fail.
            std::string text = std::to_string(uniform(-5, 5)).substr(0, 9) + "3141592653589793";
            for (int k = 0; k < 3; ++k) {
                const std::u16string name = nameOf(measures[rng() % measures.size()]);
                text += (rng() % 2 ? "+(" : "*(") + std::string(name.begin(), name.end()) + ")";
            }
            auto e = standin::Add<LoggedExpression>(doc, "Add Expression", doc, U(text));
            // An expression that did not parse would have no names to lose, and its comparisons
            // would prove nothing.
            ASSERT_FALSE(e->GetExpression().GetExpression(0).IsEmpty()) << text;
            expressions.push_back(e);
        }
        std::vector<std::u16string> names;
        for (const vxItemShared& m : measures)
            names.push_back(nameOf(m));
        // The plot shows every measurement, so whichever one is renamed, the plot has a name to
        // follow.
        const auto plot = standin::AddPlot(doc, names);

        for (int step = 0; step < 10; ++step) {
            std::map<const LoggedExpression*, double> before;
            // Taken with the names as they stand before the edit; numbers() called after the
            // rename would no longer match the old expressions.
            for (const auto& e : expressions)
                before[e.get()] = Evaluate(e->GetExpression().GetExpression(0), numbers());
            // About one step in three renames a point, the others a measurement. Point renames are
            // not checked for their answer, since either is allowed; the name sets at the end of
            // the step judge them.
            if (rng() % 3 == 0) {
                const vxItemShared p = points[rng() % points.size()];
                // Half the draws take the name of an existing point, perhaps the point's own, so
                // clashes are common instead of a matter of luck. The rest come from P0 to P19,
                // few enough to collide as well.
                const std::u16string name = rng() % 2 ? points[rng() % points.size()]->GetEngineObject()->GetName()
                                                      : U("P" + std::to_string(rng() % 20));
                // The last argument decides whether names of variables are checked too. Object
                // names have to stay unique with either setting.
                doc.RenameObject(p->GetEngineObject(), name, rng() % 2 == 0);
            } else {
                const vxItemShared m = measures[rng() % measures.size()];
                // A third of the draws reuse a measurement's present name, possibly the item's
                // own, and the r0 to r29 names can be taken as well. These feed the refused count.
                const std::u16string name =
                    rng() % 3 == 0 ? nameOf(measures[rng() % measures.size()]) : U("r" + std::to_string(rng() % 30));
                const std::u16string old = nameOf(m);
                // Both answers are held to their word: true means the item has the new name and
                // the plot has dropped the old one, false means the name has not moved.
                if (doc.SetOutputName(m, name, 1, false)) {
                    ++renamed;
                    EXPECT_EQ(nameOf(m), name);
                    for (const vxResult& plotted : plot->GetPlotData()->results)
                        EXPECT_NE(plotted.GetName().GetText(), old);
                } else {
                    ++refused;
                    EXPECT_EQ(nameOf(m), old);
                }
            }
            for (const auto& e : expressions) {
                const double after = Evaluate(e->GetExpression().GetExpression(0), numbers());
                // Compares bits instead of using ==, so a zero that changed its sign counts as a
                // difference, and a NaN with the same bits does not.
                EXPECT_EQ(std::memcmp(&before[e.get()], &after, sizeof after), 0) << before[e.get()] << " " << after;
            }
            // Measurements and expressions go into one set, because a result's name must be unique
            // across both kinds. Points have a set of their own, so a point sharing a name with a
            // result is not counted here.
            std::set<std::u16string> results, objects;
            for (const vxItemShared& m : measures)
                EXPECT_TRUE(results.insert(nameOf(m)).second) << "two results of one name";
            for (const auto& e : expressions)
                EXPECT_TRUE(results.insert(e->GetOutputNameText()).second) << "two results of one name";
            doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
                if (o->GetTypeId() == GType::Point)
                    EXPECT_TRUE(objects.insert(o->GetName()).second) << "two points of one name";
            });
        }
    }
    // Of the 120 steps about 80 try to rename a result. The two floors keep the test from passing
    // when nearly every rename is refused, or nearly none is.
    EXPECT_GT(renamed, 20);
    EXPECT_GT(refused, 5);
}

// The results an expression reads, by name, as one comparable text.
std::u16string ListingText(const vxDoc::ResultMap& measurements, const vxDoc::ResultMap& expressions)
{
    // A value without an expression is written as a dash, so an absent value and a present one
    // never look alike to the comparison, and GetExpression(0) is not called on an empty value.
    auto valueText = [](const vxValue& v) { return v.HasExpression() ? v.GetExpression(0).ToText(15) : u"-"; };
    std::u16string text;
    // Each map ends with its own line of dashes, so a result listed among the expressions instead
    // of the measurements changes the text. The map's key and the result's own name are both
    // written, which shows a result filed under the wrong key.
    for (const auto* map : {&measurements, &expressions}) {
        for (const auto& [name, r] : *map)
            text += name + u"|" + r.GetName().GetText() + u"|" + char16_t(u'0' + r.status) + u"|" + valueText(r.first) +
                    u"|" + valueText(r.latest) + (r.settings.spareFlag ? u"|s" : u"|n") + u"\n";
        text += u"--\n";
    }
    return text;
}

// Until no result of the items is under way (the listings compared must see
// one state), for at most a minute.
void SettleResults(const std::vector<vxItemShared>& items)
{
    // One deadline serves all the items together; a slow first item leaves less time for the rest.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (const vxItemShared& item : items) {
        const auto& result = dynamic_cast<const vxItemSymbolicResult&>(*item);
        vxResult r;
        // The result is read again after each sleep, since r is a copy of one moment. When the
        // time runs out the loop ends and the check after it fails, so a stuck evaluation does not
        // hang the run.
        for (result.GetCurrentResult(r); r.status == vxResultPending && std::chrono::steady_clock::now() < end;
             result.GetCurrentResult(r))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_NE(r.status, vxResultPending);
    }
}

// Reading results through the index of a scope gives what a walk over every
// item gives: for random figures of measurements and expressions over them
// and over each other, random name sets (some names nobody has), symbolic
// and numeric, before and after evaluating, and in a nested scope.
TEST(RenameProperty, IndexedResultListingsEqualTheWalk)
{
    const unsigned seed = TestSeed(5703u);
    std::printf("IndexedResultListings seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vxDoc doc;
        std::vector<vxItemShared> points;
        for (int i = 0; i < 4; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(uniform(-9, 9), uniform(-9, 9)), 0).lock());
        // These two names belong to no item. They can be asked for, and the expressions below can
        // also use them, so some formulas read a name that has no result.
        std::vector<std::u16string> names{u"nobody", u"x"};
        std::vector<vxItemShared> results;
        for (int i = 0; i < 3; ++i) {
            const auto m = standin::AddDistanceMeasure(doc, points[i], points[i + 1]);
            names.push_back(m->GetOutputNameText());
            results.push_back(m);
        }
        // An expression's name joins the list after its text is built, so q3 can read q0 to q2 but
        // neither itself nor a later one. The formulas form chains, such as 7+q0*x, and no cycles.
        for (int i = 0; i < 8; ++i) {
            std::string text = std::to_string(1 + rng() % 9);
            for (int k = 0; k < 2; ++k) {
                const std::u16string& used = names[rng() % names.size()];
                text += (rng() % 2 ? "+" : "*") + std::string(used.begin(), used.end());
            }
            const auto e = standin::Add<LoggedExpression>(doc, "Add Expression", doc, U(text), U("q" + std::to_string(i)));
            names.push_back(e->GetOutputNameText());
            results.push_back(e);
        }
        // The first round probes the results as the additions left them, the second after
        // UpdateSymbolicResults.
        for (int round = 0; round < 2; ++round) {
            // A result still pending could finish between the walk and the indexed reading, and
            // the two would then differ for no fault of the index.
            SettleResults(results);
            for (int probe = 0; probe < 10; ++probe) {
                std::set<std::u16string> asked;
                // Up to four names go into a set, so repeats collapse, and a draw of zero asks
                // with an empty set.
                for (std::size_t k = rng() % 5; k > 0; --k)
                    asked.insert(names[rng() % names.size()]);
                const bool numeric = rng() % 2 == 0;
                vxDoc::ResultMap m, e;
                // This call has to come before the scope below is opened: it is the plain walk
                // that the indexed readings are measured against.
                const std::size_t walked = doc.CollectResultsByName(m, e, numeric, asked);
                const std::u16string expected = ListingText(m, e);
                const vxDoc::ResultIndexScope scope(doc);
                EXPECT_EQ(doc.CollectResultsByName(m, e, numeric, asked), walked);
                EXPECT_EQ(ListingText(m, e), expected);
                // The inner scope opens while the outer one is alive and closes first. Both end
                // with the probe, so the next probe starts with a walk again.
                const vxDoc::ResultIndexScope inner(doc);
                EXPECT_EQ(doc.CollectResultsByName(m, e, numeric, asked), walked);
                EXPECT_EQ(ListingText(m, e), expected);
            }
            doc.UpdateSymbolicResults(true);
            JoinStoppedEvaluations();
        }
    }
}

// Typed values (some unsatisfiable or of the wrong shape), renames, and the
// shape and selection operations beside the standard edits.
void AddValueAndNameEdits(UndoHarness& harness)
{
    // The constraints are searched for at each edit, so no item is kept from an earlier edit that
    // may since have been undone.
    auto constraints = [](UndoHarness& h) {
        std::vector<vxItemShared> found;
        for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items())
            if (dynamic_cast<vxDistanceConstraint*>(item.get()) != nullptr)
                found.push_back(item);
        return found;
    };
    // The search is captured by value because the harness keeps this edit after the function has
    // returned, when the local lambda is gone.
    harness.edits.push_back({"typed value", 4, [constraints](UndoHarness& h) {
                                 const auto found = constraints(h);
                                 if (found.empty())
                                     return false;
                                 // The first is not finite, the second is a point where a distance
                                 // is wanted, and the third does not parse. The last two are plain
                                 // numbers that a figure may or may not be able to take.
                                 static const char16_t* texts[] = {u"1/0", u"(1, 2)", u"2*(", u"90", u"0.5"};
                                 const int before = h.Position();
                                 const std::string v = std::to_string(h.Uniform(1, 8));
                                 const vxValue value = h.rng() % 2 ? vxValue::ConstructFromText(U(v), 0)
                                                                   : vxValue::ConstructFromText(texts[h.rng() % 5], 0);
                                 h.doc.SetItemValue(found[h.rng() % found.size()], value, 0, false);
                                 // The edit reports whether the history moved, not what
                                 // SetItemValue answered: a value kept in a figure that stays
                                 // unsolved answers false and still records a step.
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"rename object", 2, [](UndoHarness& h) {
                                 const vxItemShared p = h.RandomItem(true), q = h.RandomItem(true);
                                 if (!p || !q)
                                     return false;
                                 const int before = h.Position();
                                 // p and q are drawn separately and can be the same item, in which
                                 // case the name offered is the one the object has.
                                 const std::u16string name =
                                     h.rng() % 2 ? q->GetEngineObject()->GetName() : U("Q" + std::to_string(h.rng() % 9));
                                 h.doc.RenameObject(p->GetEngineObject(), name, false);
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"add vector or circle", 2, [](UndoHarness& h) {
                                 const vxItemShared p = h.RandomItem(true), q = h.RandomItem(true);
                                 if (!p || !q)
                                     return false;
                                 const int before = h.Position();
                                 if (h.rng() % 2)
                                     h.doc.AddVector(p, q);
                                 else
                                     h.doc.AddCircle(p, q);
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"drag or hide the selection", 2, [](UndoHarness& h) {
                                 const vxItemShared p = h.RandomItem(true);
                                 if (!p)
                                     return false;
                                 const int before = h.Position();
                                 // The three operations below work on the selection, so it is set
                                 // to the one point first and cleared afterwards, leaving nothing
                                 // selected for the next edit.
                                 standin::SelectOnly(h.doc, {p});
                                 // Read before the drag, as the target is an offset of at most 1
                                 // in each direction from where the point stands now.
                                 const s_point from = p->GetEngineObject()->as_point();
                                 const s_point to(from.x.value + h.Uniform(-1, 1), from.y.value + h.Uniform(-1, 1));
                                 switch (h.rng() % 3) {
                                 case 0: h.doc.DragSelection(from, to, from, to); break;
                                 case 1: h.doc.SetSelectionHidden(true); break;
                                 default: h.doc.Arrange(static_cast<int>(h.rng() % 4), 1); break;
                                 }
                                 h.doc.ClearSelection();
                                 return h.Position() != before;
                             }});
}

TEST(ValuesAndNamesProperty, UndoAllAndRedoAllGiveTheRecordedFigures)
{
    // The callback adds its edits to the harness's list, so they are mixed with the standard ones
    // in the random sequences that are undone and redone.
    standin::RunUndoProperty("UndoPropertyWithValuesAndNames", 5702u, 10, 40, AddValueAndNameEdits);
}

} // namespace
