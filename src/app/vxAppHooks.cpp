/*
 * Keeps one replaceable interpreter factory and a list of lifecycle hooks, which run in the order
 * added at start and in reverse at exit.
 */
#include "app/vxAppHooks.h"

#include <vector>

namespace {

vxCommandInterpreterFactory& InterpreterFactory()
{
    // Built on first use, so a call during another source file's static initialization finds it
    // ready.
    static vxCommandInterpreterFactory factory;
    return factory;
}

std::vector<vxAppLifecycleHook>& Hooks()
{
    static std::vector<vxAppLifecycleHook> hooks;
    return hooks;
}

} // namespace

vxCommandInterpreterFactory SetCommandInterpreterFactory(vxCommandInterpreterFactory factory)
{
    vxCommandInterpreterFactory previous = std::move(InterpreterFactory());
    InterpreterFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<vxCommandInterpreter> MakeCommandInterpreter()
{
    // Null when no factory is set, so callers must check the result.
    return InterpreterFactory() ? InterpreterFactory()() : nullptr;
}

void AddAppLifecycleHook(vxAppLifecycleHook hook) { Hooks().push_back(std::move(hook)); }

void RunAppStartedHooks()
{
    for (const vxAppLifecycleHook& hook : Hooks())
        if (hook.started)
            hook.started();
}

void RunAppExitingHooks()
{
    for (auto hook = Hooks().rbegin(); hook != Hooks().rend(); ++hook)
        if (hook->exiting)
            hook->exiting();
}
