// The mechanics add commands on a real view: what each adds to the single
// selected item, the fresh names and values it starts from, the value edit
// it opens, and the one entry it records (also when no edit opens).
#include "GeneratorTestSupport.h"
#include "toolkit/WxText.h"

#include "items/vxAngle.h"
#include "items/vxCoordinate.h"
#include "items/vxMechanicsInputs.h"

namespace {

// An expression without an object gives an empty string, so a missing value shows up as an
// ordinary text mismatch instead of a null dereference.
std::u16string Text(const SymExpression& e)
{
    return e.GetObject() != nullptr ? e.GetObject()->ToLinearText(0) : std::u16string();
}

// The names in a value, "(a, b)" giving two.
std::vector<std::u16string> ValueNames(const SymExpression& e)
{
    std::u16string text = Text(e);
    std::vector<std::u16string> names;
    // The brackets go only when both are there, so a single bare name passes through whole.
    if (!text.empty() && text.front() == u'(' && text.back() == u')')
        text = text.substr(1, text.size() - 2);
    std::size_t start = 0;
    // The loop has no end condition because the piece after the last comma must still be stored
    // before the break. For "a, b" the first comma is at 1, giving "a"; the next search starts at
    // 2 and finds none, giving " b", trimmed to "b". Empty text therefore yields one empty name,
    // not zero names.
    for (std::size_t comma = text.find(u','); ; comma = text.find(u',', start)) {
        std::u16string part = text.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        while (!part.empty() && part.front() == u' ')
            part.erase(part.begin());
        names.push_back(part);
        if (comma == std::u16string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

// Ends the value edit the command opened as the select tool does.
void EndEdit(GeneratorScene& s)
{
    // With no edit open this does nothing, so a test that expects an edit has to assert the mode
    // before calling it.
    if (dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()) != nullptr)
        s.view->SetSelectMode();
}

}  // namespace

// For the force and the mass a single point is enough, as the tests below show, so here it is the
// second point that makes them refuse. The selection and both counts are taken anew for each
// command, which keeps one failure from distorting the next.
TEST(MechanicsCommands, TwoSelectedItemsAddNothingAndRecordNothing)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(2, 1);
    for (const char* command : {"MECHANICS_APPLIED_FORCE", "MECHANICS_MASS", "MECHANICS_APPLIED_TORQUE",
                                "MECHANICS_MOMENT", "MECHANICS_VELOCITY_ACCELERATION"}) {
        SCOPED_TRACE(command);
        s.Select({a, b});
        const std::size_t items = s.ItemCount();
        const int steps = StepCount(*s.doc);
        s.RunOpen(command);
        EXPECT_EQ(s.ItemCount(), items);
        EXPECT_EQ(StepCount(*s.doc), steps);
        EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
    }
}

TEST(MechanicsCommands, ForcesGetFreshNamePairsAndOpenTheirValueAtOne)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(3, 1);
    std::vector<std::vector<std::u16string>> seen;
    for (const vxItemShared& point : {a, b}) {
        s.Select({point});
        // Taken before the command runs, so that ItemsSince returns just what the command created.
        const std::uint64_t since = NextCreation();
        const int steps = StepCount(*s.doc);
        s.RunOpen("MECHANICS_APPLIED_FORCE");
        // Checked before EndEdit, which would silently accept a command that opened no edit.
        ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()), nullptr);
        EndEdit(s);
        const std::vector<vxItemShared> made = s.ItemsSince(since);
        ASSERT_EQ(made.size(), 1u);
        const auto force = std::dynamic_pointer_cast<vxMechanicsValueInput>(made[0]);
        ASSERT_TRUE(force);
        const SymExpression value = force->GetValue().GetExpression(0);
        const std::vector<std::u16string> names = ValueNames(value);
        ASSERT_EQ(names.size(), 2u) << ToWxString(Text(value));
        // Both components start at 1.
        EXPECT_EQ(Text(value.GetObject()->NumericExpression()), u"(1,1)");
        EXPECT_NE(names[0], names[1]);
        // Counted after the edit has ended: adding the force and closing its value edit must share
        // one entry.
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), "Add Applied Force");
        // On the first pass nothing has been seen yet; on the second, both new names are looked up
        // among the two names of the first force.
        for (const auto& earlier : seen)
            for (const auto& name : names)
                EXPECT_EQ(std::count(earlier.begin(), earlier.end(), name), 0) << "reused name";
        seen.push_back(names);
    }
}

// An angle is a single number, so its velocity has one name and its acceleration is "0"; a
// coordinate is a pair, so it has two names and "(0,0)".
TEST(MechanicsCommands, VelocityAndAccelerationTakeTheShapeOfTheirConstraint)
{
    GeneratorScene s;
    const vxItemShared o = s.Point(0, 0), p = s.Point(3, 0), q = s.Point(0, 3);
    const vxItemShared op = s.Segment(o, p), oq = s.Segment(o, q);
    s.Select({op, oq});
    s.Run("CONSTRAIN_ANGLE");
    const auto angle = s.Newest<vxAngleConstraint>();
    ASSERT_TRUE(angle);
    s.Select({q});
    s.Run("CONSTRAIN_COORDINATE");
    const auto coordinate = s.Newest<vxCoordinateConstraint>();
    ASSERT_TRUE(coordinate);

    struct Case {
        vxItemShared target;
        std::size_t velocityNames;
        const char16_t* acceleration;
    };
    for (const Case& c : {Case{angle, 1, u"0"}, Case{coordinate, 2, u"(0,0)"}}) {
        SCOPED_TRACE(c.target->GetTypeName().ToStdString());
        s.Select({c.target});
        const std::uint64_t since = NextCreation();
        s.RunOpen("MECHANICS_VELOCITY_ACCELERATION");
        ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()), nullptr);
        EndEdit(s);
        const std::vector<vxItemShared> made = s.ItemsSince(since);
        ASSERT_EQ(made.size(), 1u);
        const auto motion = std::dynamic_pointer_cast<vxVelocityAcceleration>(made[0]);
        ASSERT_TRUE(motion);
        SymExpression velocity, acceleration;
        ASSERT_TRUE(motion->GetVelocityAndAcceleration(velocity, acceleration));
        EXPECT_EQ(ValueNames(velocity).size(), c.velocityNames) << ToWxString(Text(velocity));
        EXPECT_EQ(Text(acceleration), c.acceleration);
        EXPECT_EQ(LastStep(*s.doc), "Add Velocity/Acceleration");
    }
    // A point takes no velocity.
    s.Select({p});
    // Read after the loop, so the two items added there are already part of the baseline.
    const std::size_t items = s.ItemCount();
    const int steps = StepCount(*s.doc);
    s.RunOpen("MECHANICS_VELOCITY_ACCELERATION");
    EXPECT_EQ(s.ItemCount(), items);
    EXPECT_EQ(StepCount(*s.doc), steps);
}

TEST(MechanicsCommands, TheAddedItemKeepsItsOwnEntryWithoutAnEditAndEscTakesItBack)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(1, 1);
    // No edit mode for any request: the command's step must still record.
    const vxDrawView::EditModeMaker kept = vxDrawView::editModeMaker;
    // The maker is a static hook, shared beyond this one view. It is put back right after the
    // command, since the second half needs a real edit mode. No ASSERT stands between the swap and
    // the restore: a failed one returns from the test and would leave the replacement active for
    // later tests.
    vxDrawView::editModeMaker = [](vxDrawView*, const std::shared_ptr<vxEditRequest>&, bool) {
        return vxDrawView::ModeShared();
    };
    s.Select({a});
    const std::size_t items = s.ItemCount();
    const int steps = StepCount(*s.doc);
    s.RunOpen("MECHANICS_MASS");
    vxDrawView::editModeMaker = kept;
    EXPECT_EQ(s.ItemCount(), items + 1);
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Mass");
    // Undo gives the figure before the command.
    const std::string dump = CanonicalDump(*s.doc);
    // One Undo must remove the mass and one Redo must bring back exactly the figure dumped just
    // before.
    HistoryOf(*s.doc).Undo();
    EXPECT_EQ(s.ItemCount(), items);
    HistoryOf(*s.doc).Redo();
    EXPECT_EQ(CanonicalDump(*s.doc), dump);

    // With the edit: Esc in it takes the added item back, no entry.
    const vxItemShared b = s.Point(-2, 1);
    s.Select({b});
    const std::string before = CanonicalDump(*s.doc);
    // Taken after the second point was added, so that point's own step is not mistaken for one
    // recorded by the command.
    const int again = StepCount(*s.doc);
    s.RunOpen("MECHANICS_MASS");
    ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()), nullptr);
    // The key goes through the canvas as an event, so the open edit mode receives it the way it
    // would receive typing.
    wxKeyEvent esc = KeyEvent(wxEVT_KEY_DOWN, WXK_ESCAPE);
    SendToCanvas(*s.view->GetCanvas(), esc);
    EXPECT_EQ(StepCount(*s.doc), again);
    EXPECT_EQ(CanonicalDump(*s.doc), before);
}
