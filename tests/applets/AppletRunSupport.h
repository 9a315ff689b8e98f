// What the applet tests that run real tools share: a fresh folder for the
// files they write, the check that a tool is installed, one pixel of a PNG
// read by ImageMagick, the java.applet stand-in for a JDK without it, the
// runtime files from the source tree and the page driver's results.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../ExternalTools.h"
#include "AppletTestSupport.h"
#include "applets/AppletSupportCode.h"
#include "applets/AppletWriter.h"

// A new folder under /tmp (kept for looking at after a failure).
inline std::string MakeTempDir()
{
    char pattern[] = "/tmp/pl_applets_XXXXXX";
    const char* d = mkdtemp(pattern);
    return d != nullptr ? d : "/tmp";
}

inline void RequireTool(const char* tool) { ASSERT_TRUE(HasTool(tool)) << tool << " is needed by this test"; }

// "r,g,b" of one pixel of the PNG.
inline std::string PixelAt(const std::string& png, int x, int y)
{
    const std::string at = std::to_string(x) + "," + std::to_string(y);
    return RunCommand("convert '" + png + "' -format '%[fx:int(255*p{" + at + "}.r+0.5)],%[fx:int(255*p{" + at +
                      "}.g+0.5)],%[fx:int(255*p{" + at + "}.b+0.5)]' info:");
}

// The javac and java options that give a JDK without java.applet the
// stand-in (compiled into dir), or none when the JDK has the package; the
// compiler's output when the stand-in does not compile.
inline std::string JavaAppletPatchOption(const std::string& dir, std::string& failure)
{
    if (std::system("javap java.applet.Applet >/dev/null 2>&1") == 0)
        return "";
    const std::string standin = RunCommand("cd '" + dir + "' && javac --patch-module java.desktop='" +
                                           PL_APPLETS_TEST_DIR "/java/standin' -d standin '" +
                                           PL_APPLETS_TEST_DIR "/java/standin/java/applet/Applet.java' 2>&1; "
                                           "echo exit=$?");
    if (standin.find("exit=0") == std::string::npos)
        failure = standin;
    return " --patch-module java.desktop=standin ";
}

// The applet source `file` of dir and the harness compiled in dir (with
// the java.applet stand-in where the JDK needs it), then the harness run
// with these arguments: the run's output, "exit=0" last when it passed; the
// compiler's output when the source did not compile.
inline std::string CompileAndRunHarness(const std::string& dir, const std::string& file,
                                        const std::string& arguments)
{
    std::string failure;
    const std::string patch = JavaAppletPatchOption(dir, failure);
    if (!failure.empty())
        return failure;
    const std::string compile = RunCommand("cd '" + dir + "' && javac" + patch +
                                           " -nowarn -Xlint:none -Xlint:-removal -d . '" + file + "' '" +
                                           PL_APPLETS_TEST_DIR "/java/AppletHarness.java' 2>&1; echo exit=$?");
    if (compile.find("exit=0") == std::string::npos)
        return compile;
    return RunCommand("cd '" + dir + "' && java" + patch + " -Djava.awt.headless=false -cp . AppletHarness " +
                      arguments + " 2>&1; echo exit=$?");
}

// The model's Java applet of that class name, written with its support
// code into dir, compiled with the driver (a class of the java folder) and
// run by it with the class name and the arguments: the driver's output after
// a line feed, or the writer's or compiler's failure.
inline std::string RunJavaApplet(AppletModel& model, const std::string& dir, const std::string& className,
                                 const std::string& driver, const std::string& arguments = "")
{
    AppletWriter writer(model, Wide(className));
    CodeBuffer buffer;
    std::u16string source;
    if (!writer.WriteJavaApplet(buffer) || !(source = buffer.text, AppendJavaSupportCode(source)))
        return "the applet was not written";
    WriteFileText(dir + "/" + className + ".java", Utf8(source));
    std::string failure;
    const std::string patch = JavaAppletPatchOption(dir, failure);
    if (!failure.empty())
        return failure;
    return "\n" + RunCommand("cd '" + dir + "' && javac" + patch + " -nowarn -Xlint:none -d . '" + className +
                             ".java' '" PL_APPLETS_TEST_DIR "/java/" + driver + ".java' '" PL_APPLETS_TEST_DIR
                             "/java/AppletHarness.java' 2>&1 && java" + patch +
                             " -Djava.awt.headless=false -cp . " + driver + " " + className + " " + arguments +
                             " 2>&1");
}

// The applet started by StartValues: the canvas's numbers as name=value
// lines after init (each after a line feed), or the failure.
inline std::string StartJavaApplet(AppletModel& model, const std::string& dir, const std::string& className)
{
    return RunJavaApplet(model, dir, className, "StartValues");
}

// Lua: a drawing surface that draws nothing, as `surface`, for programs
// started on the shipped runtime.
inline const char* const kLuaQuietSurface =
    "local surface = {}\n"
    "for _, name in ipairs({'setColor', 'setLineWidth', 'setLineStyle', 'beginPath', 'moveTo',\n"
    "    'lineTo', 'closePath', 'stroke', 'fill', 'fillCircle', 'strokeCircle', 'drawText',\n"
    "    'clear'}) do surface[name] = function() end end\n";

// While it lives, the writers read the runtime files from the source
// tree's resource folder.
struct SourceResources {
    SourceResources()
    {
        SetAppletResourceReader([](const std::u16string& name, std::string& bytes) {
            bytes = ReadFileText(PL_SOURCE_ROOT "/res/" + Utf8(name));
            return !bytes.empty();
        });
    }
    ~SourceResources() { SetAppletResourceReader(nullptr); }
};

// The lines of a text.
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The results of a driver run by the command (a JSON object of "errors"
// and "results"), one line each: numbers of a list separated by blanks,
// anything else as JSON; the first line counts the errors and lists them.
inline std::vector<std::string> ResultLines(const std::string& command)
{
    return SplitLines(RunCommand(
        command +
        " | python3 -c 'import json, sys\n"
        "d = json.loads(sys.stdin.read())\n"
        "print(len(d[\"errors\"]), json.dumps(d[\"errors\"]))\n"
        "for r in d[\"results\"]:\n"
        "    print(\" \".join(repr(float(v)) for v in r) if isinstance(r, list) else json.dumps(r))\n' 2>&1"));
}

// The page driver's results (ResultLines) for the page and its steps.
inline std::vector<std::string> DriverLines(const std::string& page, const std::string& steps)
{
    return ResultLines("node '" PL_APPLETS_TEST_DIR "/runtime/page_driver.js' '" + page + "' '" + steps + "'");
}

// The node driver's results (ResultLines) on a page's program and its
// controls, the tail of the page.
inline std::vector<std::string> NodeControlLines(const std::string& program, const std::string& tail,
                                                 const std::string& steps)
{
    return ResultLines("node '" PL_APPLETS_TEST_DIR "/runtime/control_program.js' '" + program + "' '" + tail +
                       "' '" + steps + "'");
}

// The numbers of a line of blank-separated numbers.
inline std::vector<double> LineNumbers(const std::string& line)
{
    std::vector<double> numbers;
    std::istringstream in(line);
    for (double v; in >> v;)
        numbers.push_back(v);
    return numbers;
}
