/*
 * Keeps one interpreter factory and one list of lifecycle hooks for the whole process;
 * registration appends to the list, and the run functions walk it forwards at start and backwards
 * at exit.
 */
#include "view/core/vxAppHooks.h"

#include <vector>

#include "view/core/vxFactorySlot.h"

namespace {

vxFactorySlot<vxCommandInterpreterFactory> gInterpreterFactory;

std::vector<vxAppLifecycleHook>& Hooks()
{
    // Built on first use, so a hook added from another source's static initialiser still finds a
    // constructed list.
    static std::vector<vxAppLifecycleHook> hooks;
    return hooks;
}

} // namespace

vxCommandInterpreterFactory SetCommandInterpreterFactory(vxCommandInterpreterFactory factory)
{
    return gInterpreterFactory.Set(std::move(factory));
}

std::unique_ptr<vxCommandInterpreter> MakeCommandInterpreter()
{
    return gInterpreterFactory.Get() ? gInterpreterFactory.Get()() : nullptr;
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
