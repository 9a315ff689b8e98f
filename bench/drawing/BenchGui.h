// What the benchmarks that draw share: the toolkit's GUI started once (false
// without a display) and the mean time of a run in milliseconds.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

namespace benchgui {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

inline bool GuiReady()
{
    static const bool ready = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            return false;
        static int argc = 1;
        static char name[] = "pl_bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new BenchApp());
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return false;
        wxInitAllImageHandlers();
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }();
    return ready;
}

inline double Milliseconds(const std::function<void()>& run, int times)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        run();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / times;
}

}  // namespace benchgui
