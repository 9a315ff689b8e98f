// The animated GIF export: how many frames each animation mode gives and
// the variable's value in each, a real GIF read back by ImageMagick (frame
// count, delays, loop count, frames against the screen at the same value),
// and the animations that are refused before any file is made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ExportTestSupport.h"
#include "document/vxVariableContainer.h"
#include "toolkit/AnimationEncoder.h"
#include "view/export/vxImageExport.h"

namespace {

int Lines(const std::string& text)
{
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += !line.empty();
    return n;
}

// P at (-1, -2) tied to A = (-3, -2) by |AP| = s: P moves along y = -2 as
// s runs from its minimum to its maximum.
struct AnimatedScene {
    AnimatedScene(int duration, int mode)
    {
        vxDoc& doc = v.Doc();
        traced = AddPoint(doc, -1, -2);
        AddVariableDistance(doc, traced, AddPoint(doc, -3, -2), u"s");
        vxVariable& s = doc.GetVariables().entries.at(u"s");
        s.minimum = SCReal(1.0);
        s.maximum = SCReal(4.0);
        s.stepsDivisor = duration;
        s.animationMode = mode;
        // Locked: the value drives the figure.
        s.flag = true;
        doc.GetVariables().ApplyOne(u"s");
        v.Paint();
    }
    void SetS(double value)
    {
        v.Doc().GetVariables().entries.at(u"s").value = SymScalar::ConstructReal(SCReal(value));
        v.Doc().GetVariables().ApplyOne(u"s");
    }
    double S() { return v.Doc().GetVariables().GetVariable(u"s").value.GetValue().value; }

    FigureView v;
    TempFolder folder;
    vxItemShared traced;
};

}  // namespace

TEST(AnimationFrames, CountsForEachModeAndRate)
{
    struct Case {
        double fps;
        int duration, mode, frames;
    };
    const Case cases[] = {
        {10, 1, kAnimateContinuous, 10},         {10, 1, kAnimateOnce, 11},
        {10, 1, kAnimateContinuousPingPong, 20}, {10, 1, kAnimateOncePingPong, 21},
        {10, 2, kAnimateContinuous, 20},         {10, 2, kAnimateOnce, 21},
        // 30 per second becomes 6 hundredths a frame: 16.67 frames a second.
        {30, 1, kAnimateContinuous, 16},         {30, 3, kAnimateOnce, 51},
        {10, 0, kAnimateOnce, 1},                {10, 0, kAnimateOncePingPong, 1},
        {10, 0, kAnimateContinuous, 0},          {10, 0, kAnimateContinuousPingPong, 0},
        {10, -4, kAnimateOnce, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationFrameCount(wxAnimationGIFEncoder::DelayForFrameRate(c.fps), c.duration, c.mode), c.frames)
            << c.fps << " fps, " << c.duration << " s, mode " << c.mode;
    EXPECT_EQ(wxAnimationGIFEncoder::DelayForFrameRate(30), 6);
}

TEST(AnimationFrames, ValuesRunToTheMaximumAndBack)
{
    // Continuous: min + i (max - min) / frames, never reaching the maximum.
    for (int i = 0; i < 20; ++i)
        EXPECT_DOUBLE_EQ(AnimationFrameValue(i, 20, kAnimateContinuous, 1, 3), 1 + i * 2.0 / 20);
    for (int i = 0; i < 21; ++i)
        EXPECT_DOUBLE_EQ(AnimationFrameValue(i, 21, kAnimateOnce, 1, 3), 1 + i * 2.0 / 21);
    // Ping-pong: up over the first half, the maximum at the middle frame,
    // then down.
    EXPECT_DOUBLE_EQ(AnimationFrameValue(0, 20, kAnimateContinuousPingPong, 1, 3), 1);
    EXPECT_DOUBLE_EQ(AnimationFrameValue(5, 20, kAnimateContinuousPingPong, 1, 3), 2);
    EXPECT_DOUBLE_EQ(AnimationFrameValue(10, 20, kAnimateContinuousPingPong, 1, 3), 3);
    EXPECT_DOUBLE_EQ(AnimationFrameValue(15, 20, kAnimateContinuousPingPong, 1, 3), 2);
    EXPECT_DOUBLE_EQ(AnimationFrameValue(10, 21, kAnimateOncePingPong, 1, 3), 3);
    // No time: the one frame of "once" at the minimum, of "once_pingpong"
    // at the maximum.
    EXPECT_DOUBLE_EQ(AnimationFrameValue(0, 1, kAnimateOnce, 1, 3), 1);
    EXPECT_DOUBLE_EQ(AnimationFrameValue(0, 1, kAnimateOncePingPong, 1, 3), 3);
}

TEST(AnimationExport, GifHasTheFramesDelaysAndLoopAndShowsTheFigure)
{
    if (!HasTool("identify") || !HasTool("compare") || !HasTool("convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    AnimatedScene a(1, kAnimateContinuousPingPong);
    const double before = a.S();
    const wxRect region(100, 150, 500, 300);
    const std::string path = a.folder.File("anim.gif");
    ASSERT_TRUE(a.v.View().ExportAnimation(path, 96, 3, 10, "s", region));
    const std::string delays = Identify("%T\n", path);
    EXPECT_EQ(Lines(delays), 20);
    EXPECT_EQ(delays.substr(0, 3), "10\n");
    // The loop extension repeats 3 times after the first play, which
    // ImageMagick counts as 4 plays.
    const std::string bytes = RunCommand("cat '" + path + "'");
    const std::size_t netscape = bytes.find("NETSCAPE2.0");
    ASSERT_NE(netscape, std::string::npos);
    EXPECT_EQ(bytes.substr(netscape + 11, 4), std::string("\x03\x01\x03\x00", 4));
    EXPECT_NE(RunCommand("identify -verbose '" + path + "' | grep -m1 'Iterations: 4'"), "");
    EXPECT_EQ(Identify("%wx%h\n", path + "[0]"), "500x300\n");
    // The variable and the figure are as they were.
    EXPECT_DOUBLE_EQ(a.S(), before);

    // Frames 0 and 10 show the figure at s = 1 and at the maximum, 4.
    for (const auto& [frame, s] : {std::pair{0, 1.0}, {10, 4.0}}) {
        a.SetS(s);
        const std::string screen = a.folder.File("screen.png"), shown = a.folder.File("frame.png");
        Crop(a.v.Paint(), region).SaveFile(screen, wxBITMAP_TYPE_PNG);
        RunCommand("convert '" + path + "[" + std::to_string(frame) + "]' '" + shown + "'");
        const long differing = DifferingPixels(shown, screen);
        EXPECT_GE(differing, 0) << frame;
        EXPECT_LT(differing, 500 * 300 / 100) << frame;
        if (frame == 10)
            FigureView::Save(wxImage(shown), "export_animation_frame10");
    }
    // The frames differ: the point moved.
    RunCommand("convert '" + path + "[0]' '" + a.folder.File("f0.png") + "'");
    EXPECT_GT(DifferingPixels(a.folder.File("f0.png"), a.folder.File("frame.png")), 20);
}

TEST(AnimationExport, ThirtyFramesASecondBecomeSixHundredths)
{
    if (!HasTool("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    AnimatedScene a(1, kAnimateOnce);
    const std::string path = a.folder.File("fast.gif");
    ASSERT_TRUE(a.v.View().ExportAnimation(path, 30, 0, 30, "s", wxRect(200, 200, 100, 80)));
    const std::string delays = Identify("%T\n", path);
    EXPECT_EQ(Lines(delays), 17);
    EXPECT_EQ(delays.substr(0, 2), "6\n");
}

TEST(AnimationExport, AnimationsWithoutFramesOrVariableAreRefused)
{
    AnimatedScene a(0, kAnimateContinuous);
    struct Case {
        const char* variable;
        const char* mentions;
    };
    for (const Case& c : {Case{"s", "frames"}, Case{"nothing", "nothing"}}) {
        SeenMessage seen;
        bool exported = true;
        wxTEST_DIALOG(exported = a.v.View().ExportAnimation(a.folder.File("none.gif"), 96, 0, 10, c.variable,
                                                            wxRect(0, 0, 50, 50)),
                      Note(seen));
        EXPECT_FALSE(exported) << c.variable;
        EXPECT_EQ(seen.caption, "Export Error");
        EXPECT_TRUE(seen.text.Contains(c.mentions)) << seen.text;
        EXPECT_TRUE(NamesOf(a.folder.Path()).empty()) << c.variable;
    }
    // An unknown name changes no variable, not even the shared empty one.
    EXPECT_EQ(a.v.Doc().GetVariables().entries.count(u"nothing"), 0u);
    EXPECT_EQ(a.v.Doc().GetVariables().GetVariable(u"nothing").value.GetValue().value, 0.0);
}

TEST(AnimationExport, CommandIsEnabledOnlyWithVariablesAndUnlocked)
{
    FigureView v;
    wxUpdateUIEvent update;
    v.View().OnUpdateExportAnimation(update);
    EXPECT_FALSE(update.GetEnabled());
    AddVariableDistance(v.Doc(), AddPoint(v.Doc(), 0, 0), AddPoint(v.Doc(), 1, 0), u"s");
    v.View().OnUpdateExportAnimation(update);
    EXPECT_TRUE(update.GetEnabled());
    v.View().toolsLocked = true;
    v.View().OnUpdateExportAnimation(update);
    EXPECT_FALSE(update.GetEnabled());
    v.View().toolsLocked = false;
}

// A folder the program may not write to: the old file stays, and neither
// the folder nor the system's temporary folder keeps a partial animation.
// (Run as root, the test gives up its rights for the export.)
TEST(AnimationExport, FailedWriteIsReportedAndLeavesTheOldFile)
{
    AnimatedScene a(1, kAnimateContinuous);
    const std::string path = a.folder.File("old.gif");
    { std::ofstream(path) << "old animation"; }
    const std::string leftovers = "ls /tmp | grep -c '^pentaline-animation'";
    const std::string before = RunCommand(leftovers);
    ASSERT_EQ(chmod(a.folder.Path().c_str(), 0555), 0);
    const uid_t user = geteuid();
    if (user == 0) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    SeenMessage seen;
    bool exported = true;
    wxTEST_DIALOG(exported = a.v.View().ExportAnimation(path, 48, 0, 10, "s", wxRect(0, 0, 80, 60)), Note(seen));
    if (user == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(a.folder.Path().c_str(), 0755);
    EXPECT_FALSE(exported);
    EXPECT_EQ(seen.caption, "Export Error");
    EXPECT_TRUE(seen.text.Contains("old.gif")) << seen.text;
    std::ifstream in(path);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "old animation");
    EXPECT_EQ(NamesOf(a.folder.Path()), std::vector<std::string>{"old.gif"});
    EXPECT_EQ(RunCommand(leftovers), before);
}
