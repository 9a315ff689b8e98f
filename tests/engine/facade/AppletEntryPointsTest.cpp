// The applet export entry points: without a registered applet library no
// model and empty texts; with one, every argument reaches the library as
// given and its texts come back, the JavaScript writer's second and third
// texts through the out parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/facade/FigureEngine.h"

// The facade only passes the model along: any object stands for one here.
class AppletModel {
public:
    explicit AppletModel(FigureEngine* owner) : engine(owner) {}
    FigureEngine* engine;
};

namespace {

// One record serves all four writers. Fields that a writer does not receive keep the defaults
// given here, and `last.writer` stays empty until some writer has run.
struct Call {
    std::string writer;
    AppletModel* model = nullptr;
    int kind = 0;
    std::u16string settings, name;
    // `first` holds the first of JavaScript's two options and also Lua's single option; `second`
    // is set by JavaScript alone.
    bool flag = false, first = false, second = false;
    // Kept for comparison only and never dereferenced, so the test can pass an address that is no
    // real encoder.
    CEURLEncoderInterface* encoder = nullptr;
};

class RecordingWriters : public FigureEngineAppletWriters {
public:
    // Hands out a raw `new`, so the caller must delete the model; the test below puts it in a
    // `unique_ptr`.
    AppletModel* CreateModel(FigureEngine& engine) override { return new AppletModel(&engine); }
    std::u16string WriteMathematica(AppletModel& model) override
    {
        Note("mathematica", model);
        return u"DynamicModule[{}, Panel[]]";
    }
    std::u16string WriteJava(AppletModel& model, const std::u16string& className) override
    {
        Note("java", model).name = className;
        // The class name is part of the result, so the returned text depends on the argument,
        // unlike the fixed texts of the other writers.
        return u"public class " + className;
    }
    std::u16string WriteJavaScript(AppletModel& model, int kind, std::u16string& second, std::u16string& third,
                                   const std::u16string& settings, bool flag, const std::u16string& name,
                                   CEURLEncoderInterface* encoder, bool firstOption, bool secondOption) override
    {
        Call& c = Note("javascript", model);
        c.kind = kind, c.settings = settings, c.flag = flag, c.name = name, c.encoder = encoder;
        c.first = firstOption, c.second = secondOption;
        // The two out texts and the returned one all differ, so a mix-up between them would fail
        // the comparisons.
        second = u"<head>";
        third = u"</body>";
        return u"var x = 0;";
    }
    std::u16string WriteLua(AppletModel& model, int kind, const std::u16string& name, bool option) override
    {
        Call& c = Note("lua", model);
        c.kind = kind, c.name = name, c.first = option;
        return u"x = 0";
    }
    // Holds the latest call only: the next writer call overwrites it, so expectations must be
    // checked before another writer runs.
    Call last;

private:
    Call& Note(const char* writer, AppletModel& model)
    {
        // Clearing first keeps values of an earlier call from passing as arguments of this one.
        // The returned reference is to `last` itself, so the writers fill in their remaining
        // fields after this.
        last = Call();
        last.writer = writer;
        last.model = &model;
        return last;
    }
};

// Registered for one test only: the registration is the program's.
struct Registration {
    std::shared_ptr<RecordingWriters> writers = std::make_shared<RecordingWriters>();
    Registration() { FigureEngine::SetAppletWriters(writers); }
    // Runs also when a failed ASSERT leaves the test early, so later tests that expect no library
    // still find none.
    ~Registration() { FigureEngine::SetAppletWriters(nullptr); }
};

} // namespace

TEST(AppletEntryPoints, WithoutTheAppletLibraryThereIsNoModelAndEveryTextIsEmpty)
{
    FigureEngine f;
    EXPECT_EQ(f.CreateAppletModel(), nullptr);
    // A real model, so the empty texts below come from the absent library and not from a null
    // model.
    AppletModel model(&f);
    // Filled beforehand, so the checks below show that the out parameters are cleared and not
    // merely left alone.
    std::u16string second = u"stale", third = u"stale";
    EXPECT_TRUE(f.WriteMathematicaApplet(&model).empty());
    EXPECT_TRUE(f.WriteJavaApplet(&model, u"Figure").empty());
    EXPECT_TRUE(f.WriteJavaScriptApplet(&model, 1, second, third, u"s", true, u"n", nullptr, true, true).empty());
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(third.empty());
    EXPECT_TRUE(f.WriteLuaApplet(&model, 1, u"n", true).empty());
}

TEST(AppletEntryPoints, EveryArgumentReachesTheRegisteredWritersUnchanged)
{
    // Must precede `CreateAppletModel`, which gives null while no writers are registered.
    Registration registered;
    FigureEngine f;
    std::unique_ptr<AppletModel> model(f.CreateAppletModel());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->engine, &f);
    RecordingWriters& w = *registered.writers;

    EXPECT_EQ(f.WriteMathematicaApplet(model.get()), u"DynamicModule[{}, Panel[]]");
    EXPECT_EQ(w.last.writer, "mathematica");
    EXPECT_EQ(w.last.model, model.get());

    EXPECT_EQ(f.WriteJavaApplet(model.get(), u"Kreis\u00e4"), u"public class Kreis\u00e4");
    EXPECT_EQ(w.last.writer, "java");
    EXPECT_EQ(w.last.name, u"Kreis\u00e4");

    // Two settings of every pass-through argument, so none is fixed or swapped.
    auto* encoder = reinterpret_cast<CEURLEncoderInterface*>(&w);
    for (int trial = 0; trial < 2; ++trial) {
        const bool on = trial == 0;
        std::u16string second, third;
        // The first trial passes kind 7 with options true and false, the second kind 8 with false
        // and true; since the options always differ, swapping them would show.
        const std::u16string js = f.WriteJavaScriptApplet(model.get(), 7 + trial, second, third,
                                                          on ? u"body{}" : u"style.css", on, on ? u"a" : u"b",
                                                          on ? encoder : nullptr, on, !on);
        EXPECT_EQ(js, u"var x = 0;");
        EXPECT_EQ(second, u"<head>");
        EXPECT_EQ(third, u"</body>");
        EXPECT_EQ(w.last.writer, "javascript");
        EXPECT_EQ(w.last.model, model.get());
        EXPECT_EQ(w.last.kind, 7 + trial);
        EXPECT_EQ(w.last.settings, on ? u"body{}" : u"style.css");
        EXPECT_EQ(w.last.flag, on);
        EXPECT_EQ(w.last.name, on ? u"a" : u"b");
        EXPECT_EQ(w.last.encoder, on ? encoder : nullptr);
        EXPECT_EQ(w.last.first, on);
        EXPECT_EQ(w.last.second, !on);

        // Replaces the JavaScript record, hence its place after those checks. The kind runs 3,
        // then 2.
        EXPECT_EQ(f.WriteLuaApplet(model.get(), 3 - trial, on ? u"lua" : u"", on), u"x = 0");
        EXPECT_EQ(w.last.writer, "lua");
        EXPECT_EQ(w.last.kind, 3 - trial);
        EXPECT_EQ(w.last.name, on ? u"lua" : u"");
        EXPECT_EQ(w.last.first, on);
    }
}

TEST(AppletEntryPoints, AMissingModelWritesNothingEvenWithTheLibrary)
{
    // With writers registered, the null model is the only reason left for empty texts.
    Registration registered;
    FigureEngine f;
    std::u16string second = u"x", third = u"y";
    EXPECT_TRUE(f.WriteMathematicaApplet(nullptr).empty());
    EXPECT_TRUE(f.WriteJavaApplet(nullptr, u"A").empty());
    EXPECT_TRUE(f.WriteJavaScriptApplet(nullptr, 0, second, third, u"", false, u"", nullptr, false, false).empty());
    EXPECT_TRUE(second.empty() && third.empty());
    EXPECT_TRUE(f.WriteLuaApplet(nullptr, 0, u"", false).empty());
    // Every writer that makes a text records its name through `Note`, so an empty name proves that
    // none of the four calls reached the library.
    EXPECT_TRUE(registered.writers->last.writer.empty());
}
