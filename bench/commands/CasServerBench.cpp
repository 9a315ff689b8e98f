// The command server of the real program over loopback: the program runs in
// its own process on a display of its own (xvfb-run) with a 30-triangle
// strip (32 points held by distances, the first one the locked variable d)
// and the expression d*2, and clients on 127.0.0.1 ask as a computer-algebra
// system does, one connection per request. Goals: a "Get Input" within 1 ms
// with one client, and 8 clients together at least as many per second.
// Skipped when the program or xvfb-run cannot be started.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <wx/init.h>

#include "commands/CasClient.h"
#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "symbolic/layout/MUIObject.h"

namespace {

bool WriteStrip(const std::string& path)
{
    wxInitializer toolkit;
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    vxDoc doc;
    std::vector<vxItemShared> points;
    {
        vxDocUndo undo(&doc, "Build Strip");
        vxDocResolveConstraints hold(&doc);
        for (int i = 0; i < 32; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(0.5 * i, 0.9 * (i % 2)), 0).lock());
        auto distance = [&](int a, int b, const std::u16string& text) {
            const s_point p = points[a]->GetEngineObject()->as_point(), q = points[b]->GetEngineObject()->as_point();
            const double d = std::hypot(q.x.value - p.x.value, q.y.value - p.y.value);
            const vxValue value = text.empty() ? vxValue::ConstructExpression(
                                                     SymExpression(SymScalar::ConstructReal(SCReal(d))), 0)
                                               : vxValue::ConstructFromText(text, 0);
            return !doc.AddDistanceConstraint(points[a], points[b], value).expired();
        };
        bool all = true;
        for (int i = 0; i + 1 < 32; ++i)
            all = distance(i, i + 1, i == 0 ? u"d" : u"") && all;
        for (int i = 0; i + 2 < 32; ++i)
            all = distance(i, i + 2, u"") && all;
        if (!all)
            return false;
        undo.Commit();
    }
    if (doc.AddExpression(s_point(5, -3), MUIStringHandleFromText(u"d*2"), 0, nullptr, nullptr, nullptr).expired())
        return false;
    auto& variables = doc.GetVariables().entries;
    if (variables.count(u"d") == 0)
        return false;
    variables[u"d"].flag = true;
    doc.GetVariables().ApplyOne(u"d");
    vxDocIO::SetXmlSwitch(true);
    wxString error;
    return vxDocIO::SaveDocumentFile(doc, path, error);
}

// The program, started once for all the benchmarks and stopped at exit.
struct Program {
    int port = 0;
    pid_t group = -1;
    std::string output;  // the expression's output name
    bool ok = false;

    Program()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("pl_cas_bench_" +
                                                                                       std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "settings");
        const std::string figure = (folder / "strip.xml").string();
        if (!WriteStrip(figure))
            return;
        port = FreeCasPort();
        const std::string settings = (folder / "settings").string();
        const std::string portText = std::to_string(port);
        group = ::fork();
        if (group == 0) {
            ::setpgid(0, 0);
            ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
            ::execlp("xvfb-run", "xvfb-run", "-a", PL_PROGRAM, "-s", "-x", "-port", portText.c_str(),
                     figure.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(group, group);
        for (int i = 0; i < 300; ++i) {
            CasConnection probe(port);
            if (probe.connected)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const std::string outputs = AskCas(port, CasCommand("Maple", "Get Outputs"));
        if (outputs.size() < 3 || outputs.front() != '[')
            return;
        output = outputs.substr(1, outputs.size() - 2);
        ok = true;
    }
    ~Program()
    {
        if (group > 0)
            ::kill(-group, SIGTERM);
    }
};

Program& TheProgram()
{
    static Program program;
    return program;
}

// One request, read until the expected reply has come (the server keeps the
// connection open).
bool Exchange(int port, const std::string& request, const std::string& expected)
{
    CasConnection connection(port);
    return connection.connected && connection.Send(request) &&
           connection.Receive(500, 5000, expected.size()) == expected;
}

void CasGetInput(benchmark::State& state)
{
    Program& program = TheProgram();
    if (!program.ok) {
        state.SkipWithError("the program could not be started");
        return;
    }
    const std::string request = CasCommand("Maple", "Get Input", " exprname=\"d\"");
    const std::string expected = AskCas(program.port, request);
    for (auto _ : state)
        if (!Exchange(program.port, request, expected)) {
            state.SkipWithError("a reply differs");
            break;
        }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CasGetInput)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

void CasSetInputThenGetOutput(benchmark::State& state)
{
    Program& program = TheProgram();
    if (!program.ok) {
        state.SkipWithError("the program could not be started");
        return;
    }
    const std::string get = CasCommand("Maple", "Get Output", " exprname=\"" + program.output + "\"");
    const std::string expected = AskCas(program.port, get);
    int n = 0;
    for (auto _ : state) {
        const std::string value = (n++ % 2) ? "0.51" : "0.52";
        if (!Exchange(program.port, CasCommand("Maple", "Set Input", " exprname=\"d\" value=\"" + value + "\""),
                      "Input updated") ||
            !Exchange(program.port, get, expected)) {
            state.SkipWithError("a reply differs");
            break;
        }
    }
}
BENCHMARK(CasSetInputThenGetOutput)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
