#pragma once

// What later layers of the program register with the application object:
// the command interpreter it creates at start-up and deletes first at exit,
// and functions run once the program has started and when it ends. Nothing
// is registered until those layers exist. GUI thread only.

#include <functional>
#include <memory>

class vxCommandInterpreter {
public:
    virtual ~vxCommandInterpreter() = default;
};

using vxCommandInterpreterFactory = std::function<std::unique_ptr<vxCommandInterpreter>()>;
// Installs the factory (empty: none) and returns the previous one.
vxCommandInterpreterFactory SetCommandInterpreterFactory(vxCommandInterpreterFactory factory);
std::unique_ptr<vxCommandInterpreter> MakeCommandInterpreter();

// Start hooks run after the frame is shown and the files are opened, in
// the order added; exit hooks run first at exit, in reverse order.
struct vxAppLifecycleHook {
    std::function<void()> started;
    std::function<void()> exiting;
};
void AddAppLifecycleHook(vxAppLifecycleHook hook);
void RunAppStartedHooks();
void RunAppExitingHooks();
