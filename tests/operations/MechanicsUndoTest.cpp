// Undo of the mechanics inputs and measurements: one undo brings back an
// item's exact values and the model's members, and random mechanics edits
// undo and redo to exactly the recorded documents. The figures are made of
// what the figure text writes (points, segments, circles, incidences).
#include <gtest/gtest.h>

#include "MechanicsTestSupport.h"
#include <algorithm>
#include <functional>
#include <set>

#include "items/vxCircle.h"
#include "items/vxIncidence.h"

using namespace mech;

namespace {

SymScalar Ratio(int p, int q) { return SymDivide(SymScalar::ConstructInt(p), SymScalar::ConstructInt(q)).Simplify(); }

vxValue ScalarValue(const SymScalar& s) { return vxValue::ConstructExpression(SymExpression(s), 0); }

vxValue PairValue(const SymScalar& x, const SymScalar& y) { return vxValue::ConstructExpression(SymExpression(SymPoint(x, y)), 0); }

std::string Text(const SymScalar& s)
{
    if (s.IsNull())
        return "-";
    const std::u16string t = s.ToLinearText();
    return std::string(t.begin(), t.end());
}

// What a user can read of a mechanics item: its value or its three parts.
std::string Shown(const vxItemShared& item)
{
    if (auto* input = dynamic_cast<vxMechanicsValueInput*>(item.get())) {
        const vxValue v = input->GetValue();
        SymScalar x, y;
        if (SplitMechanicsVector(v.GetExpression(0), x, y))
            return Text(x) + ", " + Text(y);
        return v.GetExpression(0).GetKind() == SymExpressionKind::Scalar ? Text(v.GetExpression(0).AsSymScalar()) : "?";
    }
    if (auto* motion = dynamic_cast<vxVelocityAcceleration*>(item.get())) {
        SymExpression v, a;
        if (!motion->GetVelocityAndAcceleration(v, a) || v.GetKind() != SymExpressionKind::Scalar ||
            a.GetKind() != SymExpressionKind::Scalar)
            return "?";
        return Text(v.AsSymScalar()) + ", " + Text(a.AsSymScalar());
    }
    if (auto* element = dynamic_cast<vxSpringDamperActuator*>(item.get())) {
        vxSpringDamperActuatorParameters r;
        element->GetParameters(r);
        return "spring " + std::to_string(r.springPresent) + " " + Text(r.springConstant) + " " +
               Text(r.springLength) + " damper " + std::to_string(r.damperPresent) + " " +
               Text(r.damperCoefficient) + " actuator " + std::to_string(r.actuatorPresent) + " " +
               Text(r.actuatorForce) + " " + Text(r.actuatorDistance) + " " + Text(r.actuatorVelocity);
    }
    return "?";
}

// The member of the document's item of the same kind at the same place in
// the priority order: undo replaces the items by fresh ones.
template <class Item>
vxItemShared Nth(vxDoc& doc, std::size_t n)
{
    const auto all = standin::AllOf<Item>(doc);
    return n < all.size() ? all[n] : vxItemShared();
}

// Every member of the model is the member of exactly one mechanics item of
// the document, and every such item's member is in the model.
void ExpectMembersMatchItems(vxDoc& doc, const std::string& where)
{
    std::multiset<const MechanicsObject*> fromItems, inModel;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (const auto* m = dynamic_cast<const vxMechanicsItem*>(item.get()); m && m->GetMechanicsMember())
            fromItems.insert(m->GetMechanicsMember().get());
    if (const std::shared_ptr<MechanicsSystem>& system = doc.PeekMechanicsSystem()) {
        for (const auto& f : system->GetForces())
            inModel.insert(f.get());
        for (const auto& m : system->GetMechanicsObjects())
            inModel.insert(m.get());
        for (const auto& m : standin::AllOf<vxResultantAcceleration>(doc))
            fromItems.insert(m->GetFreeConstraint().get());
    }
    EXPECT_EQ(fromItems, inModel) << where;
}

struct Scene {
    Scene()
    {
        a = ops::AddPoint(doc, 0.0, 0.0);
        b = ops::AddPoint(doc, 2.0, 1.0);
        c = ops::AddPoint(doc, -1.0, 3.0);
        d = ops::AddPoint(doc, 1.0, -2.0);
        ab = ops::AddSegment(doc, a, b);
        cd = ops::AddSegment(doc, c, d);
    }
    vxDoc doc;
    vxItemShared a, b, c, d, ab, cd;
};

} // namespace

// Each setter, then one undo: the item shows its earlier values exactly and
// its member in the model holds them; redo gives the new ones back.
TEST(MechanicsUndo, OneUndoRestoresAnInputsValues)
{
    Scene s;
    vxDoc& doc = s.doc;
    ASSERT_FALSE(doc.AddMass(s.a, ScalarValue(Ratio(7, 3))).expired());
    ASSERT_FALSE(doc.AddAppliedForce(s.b, PairValue(Ratio(-1, 2), Ratio(5, 7))).expired());
    ASSERT_FALSE(doc.AddAppliedTorque(s.ab, ScalarValue(Ratio(11, 13))).expired());
    ASSERT_FALSE(doc.AddMoment(s.cd, ScalarValue(Ratio(3, 8))).expired());
    vxSpringDamperActuatorParameters record;
    record.InitAll(doc.GetFigureEngine());
    record.SetSpring(Ratio(5, 2), Ratio(9, 4), true);
    record.SetDamper(Ratio(1, 6), true);
    ASSERT_FALSE(doc.AddSpringDamperActuator(s.c, s.d, record).expired());
    vxSpringDamperActuatorParameters turning;
    turning.InitAll(doc.GetFigureEngine());
    turning.SetDamper(Ratio(2, 9), true);
    ASSERT_FALSE(doc.AddSpringDamperActuator(s.ab, s.cd, turning).expired());

    const vxItemShared distance = doc.AddDistanceConstraint(s.c, s.d, ScalarValue(Ratio(5, 1))).lock();
    ASSERT_TRUE(distance);
    ASSERT_FALSE(doc.AddVelocityAcceleration(distance, ScalarValue(Ratio(1, 4)), ScalarValue(Ratio(-3, 2))).expired());

    vxSpringDamperActuatorParameters all = record;
    all.InitActuator(doc.GetFigureEngine(), true);
    all.SetSpring(Ratio(-4, 5), Ratio(1, 1), true);
    all.SetDamper(Ratio(0, 1), false);
    vxSpringDamperActuatorParameters none;
    none.InitAll(doc.GetFigureEngine());

    const struct {
        const char* what;
        std::function<vxItemShared()> item;
        std::function<bool(const vxItemShared&)> set;
    } cases[] = {
        {"mass", [&] { return Nth<vxMass>(doc, 0); },
         [&](const vxItemShared& i) { return doc.SetMassValue(i, ScalarValue(Ratio(22, 7)), false); }},
        {"force", [&] { return Nth<vxAppliedForce>(doc, 0); },
         [&](const vxItemShared& i) { return doc.SetAppliedForceValue(i, PairValue(Ratio(3, 1), Ratio(-2, 3)), false); }},
        {"torque", [&] { return Nth<vxAppliedTorque>(doc, 0); },
         [&](const vxItemShared& i) { return doc.SetAppliedTorqueValue(i, ScalarValue(Ratio(-1, 9)), false); }},
        {"moment", [&] { return Nth<vxMoment>(doc, 0); },
         [&](const vxItemShared& i) { return doc.SetMomentValue(i, ScalarValue(Ratio(17, 5)), false); }},
        {"motor", [&] { return Nth<vxVelocityAcceleration>(doc, 0); },
         [&](const vxItemShared& i) {
             return doc.SetVelocityAccelerationValues(i, ScalarValue(Ratio(9, 2)), ScalarValue(Ratio(0, 1)), false);
         }},
        {"element gets an actuator", [&] { return Nth<vxSpringDamperActuator>(doc, 0); },
         [&](const vxItemShared& i) { return doc.SetSpringDamperActuatorValues(i, all, false); }},
        {"element loses its parts", [&] { return Nth<vxSpringDamperActuator>(doc, 0); },
         [&](const vxItemShared& i) { return doc.SetSpringDamperActuatorValues(i, none, false); }},
        {"turning element", [&] { return Nth<vxSpringDamperActuator>(doc, 1); },
         [&](const vxItemShared& i) { return doc.SetSpringDamperActuatorValues(i, all, false); }},
    };
    for (const auto& c : cases) {
        const vxItemShared item = c.item();
        ASSERT_TRUE(item) << c.what;
        const std::string before = Shown(item), dumpBefore = CanonicalDump(doc);
        ASSERT_TRUE(c.set(item)) << c.what;
        const std::string after = Shown(c.item()), dumpAfter = CanonicalDump(doc);
        EXPECT_NE(after, before) << c.what;
        ASSERT_TRUE(ops::History(doc).Undo()) << c.what;
        EXPECT_EQ(Shown(c.item()), before) << c.what;
        EXPECT_EQ(CanonicalDump(doc), dumpBefore) << c.what;
        ExpectMembersMatchItems(doc, std::string(c.what) + " undone");
        ASSERT_TRUE(ops::History(doc).Redo()) << c.what;
        EXPECT_EQ(Shown(c.item()), after) << c.what;
        EXPECT_EQ(CanonicalDump(doc), dumpAfter) << c.what;
        ExpectMembersMatchItems(doc, std::string(c.what) + " redone");
    }
}

// Adding a resultant acceleration on an incidence and undoing it, again and
// again, leaves no release; undoing the deletion of a mass brings back one
// member, not two.
TEST(MechanicsUndo, UndoneAdditionsAndDeletionsKeepTheModelInStep)
{
    vxDoc doc;
    const vxItemShared centre = ops::AddPoint(doc, 0.0, 0.0), rim = ops::AddPoint(doc, 2.0, 0.0);
    const vxItemShared circle = ops::AddCircle(doc, centre, rim);
    const vxItemShared bob = ops::AddPoint(doc, 0.5, -2.5);
    ASSERT_TRUE(circle && bob);
    ASSERT_FALSE(doc.AddIncidence(bob, circle).expired());
    const vxItemShared incidence = standin::AllOf<vxIncidence>(doc).at(0);
    ASSERT_FALSE(doc.AddMass(bob, ScalarValue(Ratio(3, 2))).expired());
    for (int cycle = 0; cycle < 3; ++cycle) {
        const vxItemShared found = standin::AllOf<vxIncidence>(doc).at(0);
        ASSERT_FALSE(doc.AddResultantAcceleration(found, 0, nullptr, nullptr, false).expired()) << cycle;
        ExpectMembersMatchItems(doc, "added " + std::to_string(cycle));
        ASSERT_TRUE(ops::History(doc).Undo()) << cycle;
        ExpectMembersMatchItems(doc, "undone " + std::to_string(cycle));
        ASSERT_TRUE(doc.PeekMechanicsSystem());
        EXPECT_TRUE(doc.PeekMechanicsSystem()->GetMechanicsObjects().empty()) << cycle;
        EXPECT_EQ(doc.PeekMechanicsSystem()->GetForces().size(), 1u) << cycle;
    }
    // Redo after the last undo gives the release back, once.
    ASSERT_TRUE(ops::History(doc).Redo());
    ExpectMembersMatchItems(doc, "redone");
    EXPECT_EQ(doc.PeekMechanicsSystem()->GetMechanicsObjects().size(), 1u);
    ASSERT_TRUE(ops::History(doc).Undo());

    // Only the document holds the mass: a deleted item's member leaves the
    // model when the item ends.
    standin::SelectOnly(doc, {Nth<vxMass>(doc, 0)});
    doc.DeleteSelection();
    ExpectMembersMatchItems(doc, "deleted");
    EXPECT_TRUE(doc.PeekMechanicsSystem()->GetForces().empty());
    ASSERT_TRUE(ops::History(doc).Undo());
    ExpectMembersMatchItems(doc, "deletion undone");
    ASSERT_EQ(doc.PeekMechanicsSystem()->GetForces().size(), 1u);
    EXPECT_EQ(Text(doc.PeekMechanicsSystem()->GetForces()[0]->Parameters().at(0)), "3/2");
}

namespace {

std::vector<vxItemShared> ItemsWhere(vxDoc& doc, bool (*keep)(const vxItemShared&))
{
    std::vector<vxItemShared> found;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (keep(item))
            found.push_back(item);
    return found;
}

bool IsPointItem(const vxItemShared& i) { return typeid(*i) == typeid(vxPoint); }
bool IsSegmentItem(const vxItemShared& i) { return typeid(*i) == typeid(vxLineSegment); }

template <class T>
bool IsA(const vxItemShared& i)
{
    return dynamic_cast<T*>(i.get()) != nullptr;
}

// An exact small rational, now and then zero or negative.
SymScalar RandomRatio(UndoHarness& h)
{
    return Ratio(static_cast<int>(h.rng() % 19) - 6, 1 + static_cast<int>(h.rng() % 7));
}

vxSpringDamperActuatorParameters RandomParameters(UndoHarness& h)
{
    vxSpringDamperActuatorParameters r;
    r.InitAll(h.doc.GetFigureEngine());
    const unsigned parts = 1 + h.rng() % 7;
    if ((parts & 1) != 0)
        r.SetSpring(RandomRatio(h), RandomRatio(h), true);
    if ((parts & 2) != 0)
        r.SetDamper(RandomRatio(h), true);
    if ((parts & 4) != 0)
        r.SetActuator(RandomRatio(h), RandomRatio(h), RandomRatio(h), true);
    return r;
}

void AddMechanicsEdits(UndoHarness& harness)
{
    auto pick = [](UndoHarness& h, bool (*keep)(const vxItemShared&)) {
        const std::vector<vxItemShared> found = ItemsWhere(h.doc, keep);
        return found.empty() ? vxItemShared() : found[h.rng() % found.size()];
    };
    harness.edits.push_back({"add mass", 3, [pick](UndoHarness& h) {
                                 return !h.doc.AddMass(pick(h, IsPointItem), ScalarValue(RandomRatio(h))).expired();
                             }});
    harness.edits.push_back({"add force", 2, [pick](UndoHarness& h) {
                                 return !h.doc.AddAppliedForce(pick(h, IsPointItem),
                                                               PairValue(RandomRatio(h), RandomRatio(h)))
                                             .expired();
                             }});
    harness.edits.push_back({"add torque or moment", 2, [pick](UndoHarness& h) {
                                 const vxItemShared line = pick(h, IsSegmentItem);
                                 const vxValue v = ScalarValue(RandomRatio(h));
                                 return !(h.rng() % 2 == 0 ? h.doc.AddAppliedTorque(line, v) : h.doc.AddMoment(line, v))
                                             .expired();
                             }});
    harness.edits.push_back({"add spring-damper-actuator", 3, [pick](UndoHarness& h) {
                                 const bool lines = h.rng() % 3 == 0;
                                 const auto kind = lines ? IsSegmentItem : IsPointItem;
                                 return !h.doc.AddSpringDamperActuator(pick(h, kind), pick(h, kind), RandomParameters(h))
                                             .expired();
                             }});
    harness.edits.push_back({"add velocity/acceleration", 3, [pick](UndoHarness& h) {
                                 const vxItemShared distance = pick(h, IsA<vxDistanceConstraint>);
                                 return distance && !h.doc.AddVelocityAcceleration(distance, ScalarValue(RandomRatio(h)),
                                                                                  ScalarValue(RandomRatio(h)))
                                                         .expired();
                             }});
    harness.edits.push_back({"set mechanics value", 4, [pick](UndoHarness& h) {
                                 const vxItemShared item = pick(h, IsA<vxMechanicsItem>);
                                 if (!item)
                                     return false;
                                 const vxValue scalar = ScalarValue(RandomRatio(h));
                                 if (IsA<vxMass>(item))
                                     return h.doc.SetMassValue(item, scalar, false);
                                 if (IsA<vxAppliedTorque>(item))
                                     return h.doc.SetAppliedTorqueValue(item, scalar, false);
                                 if (IsA<vxMoment>(item))
                                     return h.doc.SetMomentValue(item, scalar, false);
                                 if (IsA<vxAppliedForce>(item))
                                     return h.doc.SetAppliedForceValue(item, PairValue(RandomRatio(h), RandomRatio(h)),
                                                                       false);
                                 if (IsA<vxVelocityAcceleration>(item))
                                     return h.doc.SetVelocityAccelerationValues(item, scalar, ScalarValue(RandomRatio(h)),
                                                                                false);
                                 if (IsA<vxSpringDamperActuator>(item))
                                     return h.doc.SetSpringDamperActuatorValues(item, RandomParameters(h), false);
                                 return false;
                             }});
    harness.edits.push_back({"add incidence", 1, [pick](UndoHarness& h) {
                                 // Onto a circle or segment, for a point on nothing yet.
                                 const vxItemShared point = h.RandomItem(true, true);
                                 const vxItemShared on = pick(h, h.rng() % 2 == 0 ? IsA<vxCircle> : IsSegmentItem);
                                 if (!point || !on || !standin::AllOf<vxIncidence>(h.doc).empty())
                                     return false;
                                 // A point already on it (an end, the centre) makes no step.
                                 const int before = h.Position();
                                 h.doc.AddIncidence(point, on);
                                 return h.Position() != before;
                             }});
    harness.edits.push_back({"add mechanics measure", 3, [pick](UndoHarness& h) {
                                 const int type = static_cast<int>(h.rng() % 2);
                                 const vxItemShared incidence = pick(h, IsA<vxIncidence>);
                                 switch (h.rng() % 4) {
                                 case 0:
                                     return !h.doc.AddPinReactionMeasure(pick(h, IsPointItem), pick(h, IsSegmentItem),
                                                                         type, nullptr, nullptr, false)
                                                 .expired();
                                 case 1:
                                     return !h.doc.AddReactionForceMeasure(incidence, type, nullptr, nullptr, false)
                                                 .expired();
                                 case 2:
                                     return !h.doc.AddResultantAcceleration(incidence, type, nullptr, nullptr, false)
                                                 .expired();
                                 default:
                                     return !h.doc.AddVelocityAccelerationMeasure(
                                                      pick(h, h.rng() % 2 == 0 ? IsPointItem : IsSegmentItem), type,
                                                      nullptr, nullptr, nullptr, nullptr, false)
                                                 .expired();
                                 }
                             }});
    harness.edits.push_back({"delete mechanics item", 1, [pick](UndoHarness& h) {
                                 const vxItemShared item = pick(h, IsA<vxMechanicsItem>);
                                 if (!item)
                                     return false;
                                 standin::SelectOnly(h.doc, {item});
                                 h.doc.DeleteSelection();
                                 return true;
                             }});
}

} // namespace

// Random mechanics inputs, values and deletions among the standard edits:
// every undo and redo gives exactly the recorded document, the model's
// members included, and the model holds exactly the items' members.
TEST(MechanicsUndo, RandomMechanicsEditsUndoAndRedoExactly)
{
    standin::RunUndoProperty("MechanicsUndo", 6811, 12, 40, [](UndoHarness& h) {
        AddMechanicsEdits(h);
        // The harness's own edits check the dump; this one checks membership
        // after each undo and redo.
        for (UndoHarness::Edit& e : h.edits)
            if (e.name == "undo" || e.name == "redo") {
                auto run = e.run;
                e.run = [run](UndoHarness& hh) {
                    const bool r = run(hh);
                    ExpectMembersMatchItems(hh.doc, hh.log);
                    return r;
                };
            }
    });
}

// The standard distance edit joins free points only where no distance item
// does: "Add Distance Constraint" answers a measurement already there, and
// reading a figure that held both folded them into one item.
TEST(MechanicsUndo, TheDistanceEditAddsNoSecondDistanceOverMeasuredPoints)
{
    UndoHarness h(2734184408u);
    const vxItemShared a = ops::AddPoint(h.doc, 0.0, 0.0), b = ops::AddPointWithLabel(h.doc, 3.0, 4.0);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    ASSERT_FALSE(h.doc.AddDistanceMeasure(a, b, 0, nullptr, &settings, true).expired());
    const auto edit = std::find_if(h.edits.begin(), h.edits.end(),
                                   [](const UndoHarness::Edit& e) { return e.name == "add distance"; });
    ASSERT_NE(edit, h.edits.end());
    const int position = h.Position();
    const std::string dump = CanonicalDump(h.doc);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(edit->run(h)) << i;
    EXPECT_EQ(h.Position(), position);
    EXPECT_EQ(CanonicalDump(h.doc), dump);
    EXPECT_TRUE(standin::AllOf<vxDistanceConstraint>(h.doc).empty());
}

// A circle's centre put on the circle could never be solved: it is refused,
// and a distance changed afterwards moves the figure at once, so a redo reads
// back the points (and the label beside its point) where the edit left them.
TEST(MechanicsUndo, ACentreIsNotPutOnItsOwnCircle)
{
    UndoHarness h(1u);
    const vxItemShared a = ops::AddPoint(h.doc, 0.0, 0.0), b = ops::AddPoint(h.doc, 3.0, 0.0);
    const SCGObject ab = ops::AddDistance(h.doc, a, b);
    const vxItemShared c = ops::AddPointWithLabel(h.doc, 5.0, 5.0);
    const vxItemShared circle = ops::AddCircle(h.doc, c, a);
    ASSERT_TRUE(ab.Get() && c && circle);
    const int position = h.Position();
    EXPECT_TRUE(h.doc.AddIncidence(c, circle).expired());
    EXPECT_EQ(h.Position(), position);
    ASSERT_TRUE(ops::SetDistanceValue(h.doc, ab, 5.0));
    EXPECT_NEAR(h.doc.GetFigureEngine()->MeasureDistanceValue(a->GetEngineObject(), b->GetEngineObject()).value, 5.0,
                1e-9);
    const std::string after = h.Dump();
    ASSERT_TRUE(ops::History(h.doc).Undo());
    ASSERT_TRUE(ops::History(h.doc).Redo());
    EXPECT_EQ(h.Dump(), after);
}
