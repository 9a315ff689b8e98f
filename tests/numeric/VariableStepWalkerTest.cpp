#include "numeric/VariableStepWalker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A walker whose verdict on every window is fixed.
class FixedVerdictWalker : public VariableStepWalker {
public:
    FixedVerdictWalker(double start, double end, double step, bool jump, int verdict)
        : VariableStepWalker(SCReal(start), SCReal(end), SCReal(step), jump), verdict(verdict)
    {
        SetSample(2, SCReal(start));
    }
    int Examine() override { return verdict; }
    std::vector<double> Window() const { return {t[0].value, t[1].value, t[2].value}; }

private:
    int verdict;
};

TEST(VariableStepWalkerTest, AcceptedWindowsSlideInEqualSteps)
{
    FixedVerdictWalker w(0.0, 1.0, 0.25, false, 0);
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.Window(), (std::vector<double>{0.0, 0.0, 0.25}));
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.Window(), (std::vector<double>{0.0, 0.25, 0.5}));
    int windows = 2;
    while (w.Walk())
        ++windows;
    // Windows start at 0, 0, 0.25, 0.5, 0.75; the one starting at 1 is past the end.
    EXPECT_EQ(windows, 5);
}

TEST(VariableStepWalkerTest, JumpingWindowsStartWhereTheLastEnded)
{
    FixedVerdictWalker w(0.0, 2.0, 0.25, true, 0);
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.Window(), (std::vector<double>{0.0, 0.25, 0.5}));
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.Window(), (std::vector<double>{0.5, 0.75, 1.0}));
}

TEST(VariableStepWalkerTest, RefiningHalvesFourTimesThenAcceptsAtMinimum)
{
    FixedVerdictWalker w(0.0, 10.0, 1.0, true, -1);
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.GetStep().value, 1.0 / 16.0);
    EXPECT_EQ(w.Window(), (std::vector<double>{0.0, 1.0 / 16.0, 1.0 / 8.0}));
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.GetStep().value, 1.0 / 16.0);
}

TEST(VariableStepWalkerTest, CoarseningDoublesThreeTimesAndNoFurther)
{
    FixedVerdictWalker w(0.0, 1000.0, 1.0, true, 1);
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.GetStep().value, 8.0);
    EXPECT_EQ(w.Window(), (std::vector<double>{0.0, 8.0, 16.0}));
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.GetStep().value, 8.0);
}

TEST(VariableStepWalkerTest, NoDoublingNearTheEnd)
{
    // After the first advance t0 = 0 is not below end - 2 step = 1 - 2.
    FixedVerdictWalker w(0.0, 1.0, 1.0, true, 1);
    w.Walk();
    EXPECT_EQ(w.GetStep().value, 1.0);
}

// A doubling whose window is then judged too coarse is given back.
TEST(VariableStepWalkerTest, BoldDoublingIsUndone)
{
    class WideIsBad : public VariableStepWalker {
    public:
        WideIsBad() : VariableStepWalker(SCReal(0.0), SCReal(100.0), SCReal(1.0), true) { SetSample(2, SCReal(0.0)); }
        int Examine() override { return t[2].value - t[0].value > 3.0 ? -1 : 1; }
    };
    WideIsBad w;
    w.Walk();
    EXPECT_EQ(w.GetStep().value, 1.0);
    EXPECT_EQ(w.SampleT(2).value, 2.0);
}

// Steps that cannot move the window used to loop forever.
TEST(VariableStepWalkerTest, WalkEndsWhenTheStepCannotAdvance)
{
    struct Case {
        const char* name;
        double start, end, step;
    };
    const Case cases[] = {
        {"zero step", 0.0, 1.0, 0.0},
        {"negative step", 0.0, 1.0, -0.1},
        {"NaN step", 0.0, 1.0, std::nan("")},
        {"NaN start", std::nan(""), 1.0, 0.1},
        {"step lost in rounding", 1e20, 2e20, 1.0},
    };
    for (const Case& c : cases) {
        for (int verdict : {-1, 0, 1}) {
            FixedVerdictWalker w(c.start, c.end, c.step, verdict != 0, verdict);
            int windows = 0;
            while (w.Walk() && windows <= kMaxWalkWindows)
                ++windows;
            EXPECT_LE(windows, 1) << c.name << " verdict " << verdict;
        }
    }
}

TEST(VariableStepWalkerTest, WalkEndsAfterTheWindowCap)
{
    // A step that stays representable but would take far too many windows.
    FixedVerdictWalker w(0.0, 1e300, 1.0, true, 0);
    int windows = 0;
    while (w.Walk())
        ++windows;
    EXPECT_EQ(windows, kMaxWalkWindows);
}

}  // namespace
